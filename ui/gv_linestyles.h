// The line style dialogs: styles by relation (a grid of one style per relation, edited in place,
// and one style for multiplex dyads), one style for every active tie, and two forms the program
// makes but no command opens: the link style editor and the styles by tie strength.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "network/gv_colorsbyattrib.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;

namespace gravlin {

class tgrid;
class tgridtablemodel;

// The six styles the combos offer.
extern const char* const offeredstyles[6];

class TLineStyleByRelation : public QDialog {
    Q_OBJECT

public:
    explicit TLineStyleByRelation(QWidget* parent = nullptr);
    ~TLineStyleByRelation() override;

    QComboBox* Multiplex = nullptr;  // the multiplex dyads' style, "Solid" at start
    QTableView* Grid1 = nullptr;     // row r: relation r's style and name; row 0 the headers
    QComboBox* ComboBox1 = nullptr;  // the in-place style chooser, hidden until a cell is chosen
    QPushButton* BitBtn1 = nullptr;  // "Apply"
    std::unique_ptr<tgrid> grid;
    int32_t currentop = 1;
    float currentcutoff = 0;

    // Rows as tall as the in-place chooser, the chooser hidden, Refresh, then the tie
    // selector's operator and cutoff.
    void FormActivate();
    // The grid's rows for the relations, defaults for the checked ones without a style.
    void Refresh();
    // A style cell (column 0, below the headers): the in-place chooser over it, set to its text.
    void Grid1SelectCell(int32_t column, int32_t row);
    // The chosen style into the cell being edited, the chooser hidden, then apply.
    void ComboBox1Change();
    // Styles the links by the grid and the multiplex style; unselects all; redraws.
    void apply();

private:
    tgridtablemodel* model_ = nullptr;
    int32_t editrow_ = 0;
};

class TLineStyleGeneral : public QDialog {
    Q_OBJECT

public:
    explicit TLineStyleGeneral(QWidget* parent = nullptr);

    QComboBox* LineStyle = nullptr;

    // Shows linkstyle (no item for a style beyond the six offered).
    void FormActivate();
    // linkstyle := the chosen style, every available link takes it; redraws.
    void LineStyleChange();
};

class TLinkStyleEditor : public QDialog {
    Q_OBJECT

public:
    explicit TLinkStyleEditor(QWidget* parent = nullptr);
    ~TLinkStyleEditor() override;

    QComboBox* StyleBox = nullptr;      // the nine pen-style names
    QTableView* Grid1 = nullptr;        // "Based on Tie Strengths", two columns
    QComboBox* AttributeBox = nullptr;  // "Select a Node Attribute"
    std::unique_ptr<tgrid> grid;

    // Fills the attribute names.
    void FormActivate();
};

class TLineStyleByTieStrength : public QDialog {
    Q_OBJECT

public:
    explicit TLineStyleByTieStrength(QWidget* parent = nullptr);

    QComboBox* SelectAttributeBox = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    tvaluegroups groups;              // lablist and the links of each value
    std::vector<QComboBox*> box;      // one style chooser per value
    std::vector<QLabel*> boxlab;      // one label per value

    // Rebuilds the controls when the attribute names changed.
    void FormActivate();
    // The links of value k take chooser k's style; redraws.
    void apply();

private:
    void buildcontrols();
};

}  // namespace gravlin
