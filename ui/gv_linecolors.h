// The line colour dialogs: colours within and between the groups of a node attribute with the
// E-I index, colours and widths by relation, and the older build's colours by tie strength and
// by relation type.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "network/canvas.h"
#include "network/gv_linelooks.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace gravlin {

class tswatch;
class tswatchpanel;

// The relations checked in the main window's tie selector (none without a main window).
std::vector<int32_t> tieselectorchecked();

class TAttribLineColorDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAttribLineColorDlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // "Select:", then the attribute names
    tswatch* pWithinColor = nullptr;
    QCheckBox* WithinCheckBox = nullptr;
    tswatch* pBetweenColor = nullptr;
    QCheckBox* BetweenCheckBox = nullptr;
    QPushButton* Button1 = nullptr;  // "Refresh"
    QLabel* pEI = nullptr;

    // Refills the combo when the attribute names changed.
    void FormActivate();
    // Classifies and colours the links by the chosen attribute and shows the E-I index.
    void apply();
    // A swatch clicked: the chooser, then the global, the swatch and (by an attribute) the
    // links of that kind.
    void SwatchClick(bool within);

protected:
    // Empties pEI.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// The attribute combo's items: "Select:" and the attribute names.
std::vector<std::string> linecoloritems();

class TLineColorsByRelation : public QDialog {
    Q_OBJECT

public:
    explicit TLineColorsByRelation(QWidget* parent = nullptr);

    tswatchpanel* ScrollBox1 = nullptr;
    QRadioButton* ThicknessKeep = nullptr;          // "Don't change"
    QRadioButton* ThicknessProportional = nullptr;  // "Make proportion to no. of ties"
    QPushButton* BitBtn1 = nullptr;                 // "Apply"
    trelationgroups groups;
    int32_t currentop = 1;
    float currentcutoff = 0;

    // Takes the tie selector's operator and cutoff, then buildboxes.
    void FormActivate();
    // The groups over the checked relations, one swatch each.
    void buildboxes();
    // Colours (and with proportional thickness widths) the links; redraws.
    void apply();
    // The "Multiplex" swatch's colour through the chooser; no control calls it.
    void MultiplexClick();
};

// Older build: "Line color based on tie strength".
class Trelationtiecolordlg : public QDialog {
    Q_OBJECT

public:
    explicit Trelationtiecolordlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // "<None>" and the relation names (the command fills it)
    QPushButton* ColorsBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// The older build's "Tie strength" command: the dialog with "<None>" and the relations, the
// current relation chosen; after OK the links coloured by the chosen relation's weights.
void showrelationtiecolors(Trelationtiecolordlg& dlg);

// Older build: "Color Lines by Relation Type".
class Tcolorlinesbyrelationdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tcolorlinesbyrelationdlg(QWidget* parent = nullptr);

    tswatch* Multiplex = nullptr;
    QLineEdit* MultiplexSize = nullptr;  // "2"
    QPushButton* ApplyBtn = nullptr;

    // Colours the multiplex and no-relation dyads; redraws.
    void apply();
};

}  // namespace gravlin
