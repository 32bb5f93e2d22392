// The older build's two attribute colour dialogs. Both number the values of the chosen
// attribute by first appearance among the available nodes, as the colouring by attribute does,
// and start value k (from 1) at partition colour k. Tattribcolorsdlg2 colours the nodes as soon
// as an attribute is chosen; TattriblabelcolorsDlg colours the labels on Apply.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/canvas.h"
#include "network/gv_colorsbyattrib.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace gravlin {

class tgrid;
class tgridtablemodel;
class tswatchpanel;

class Tattribcolorsdlg2 : public QDialog {
    Q_OBJECT

public:
    explicit Tattribcolorsdlg2(QWidget* parent = nullptr);
    ~Tattribcolorsdlg2() override;

    QComboBox* ComboBox1 = nullptr;  // the attribute names, prompt "Select Attribute:"
    QTableView* Grid1 = nullptr;     // column 0 the value's colour, column 1 the value
    std::unique_ptr<tgrid> grid;     // the cells Grid1 shows
    tvaluegroups groups;
    std::vector<TColor> colors;      // value k's colour

    // Refills the attribute names when they changed; the first activation also places the
    // form with its right edge on the main window's right edge, tops aligned.
    void FormActivate();
    // Colours the nodes by the chosen attribute, lists its values and fits the form to them.
    void ComboBox1Change();
    // A click in row r's colour cell: the colour chooser, then that value's nodes painted.
    void Grid1Click(int32_t r);
    // Closes the form (File > New does).
    void closeform();

private:
    tgridtablemodel* model_ = nullptr;
    bool placed_ = false;
};

// The one made at start-up; nullptr before and after.
extern Tattribcolorsdlg2* Attribcolorsdlg2;

class TattriblabelcolorsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TattriblabelcolorsDlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // the attribute names, prompt "Select Attribute:"
    tswatchpanel* ScrollBox1 = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    tvaluegroups groups;

    // Refills the attribute names when they changed.
    void FormActivate();
    // One swatch per value, captioned with its number, in its partition colour.
    void ComboBox1Change();
    // Swatch k (from 0, number k + 1) changed: palette entry (k + 1) mod 18 takes the colour.
    void SwatchChange(int32_t k, TColor c);
    // Each value's nodes take its swatch's colour as their label colour; redraws.
    void ApplyBtnClick();
};

}  // namespace gravlin
