// Switches of the whole drawing: the display options, the diagram properties
// (zoom factors and margins), the arrowhead, node label and link weight
// switches, and the older line widths by tie strength.
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace gravlin {

// "Allow": three three-state items; unchecked turns labels, weights or heads
// off everywhere.
class TDisplayOptions : public QDialog {
    Q_OBJECT

public:
    explicit TDisplayOptions(QWidget* parent = nullptr);
    QListWidget* GlobalOptions = nullptr;  // "Node Labels", "Link Weights", "Arrowheads"
    // The three states into the drawing's display states; draws.
    void GlobalOptionsClickCheck();
};

// "Properties": zoom factors and margins on the "Canvas" page; "Apply" or Enter
// refits.
class TPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPropertiesDlg(QWidget* parent = nullptr);
    QTabWidget* PageControl1 = nullptr;  // "Canvas", "Nodes", "Ties"
    QLineEdit* pZoomFactorX = nullptr;
    QLineEdit* pZoomFactorY = nullptr;
    QLineEdit* pLeftMargin = nullptr;
    QLineEdit* pRightMargin = nullptr;
    QLineEdit* pTopMargin = nullptr;
    QLineEdit* pBottomMargin = nullptr;
    QPushButton* ApplyBtn = nullptr;
    // Zoom factors with three decimals, margins as integers.
    void FormActivate();
    void ApplyBtnClick();
};

// The frame of the three switch dialogs: an "Apply to:" group, an on/off group
// and OK, which applies the switch and closes.
class tswitchdlg : public QDialog {
    Q_OBJECT

public:
    QButtonGroup* applyto = nullptr;  // 0 all, 1 only the available ones
    QButtonGroup* onoff = nullptr;    // 0 on, 1 off
    QPushButton* BitBtn1 = nullptr;   // OK
    // The on/off group set from the main form's tool button (down = on).
    void preset(bool on);
    // Whether the on/off group stands at its first item.
    bool ison() const;
    void BitBtn1Click();

protected:
    tswitchdlg(QWidget* parent, const char* caption, void (*set)(bool, bool));
    void finish();

private:
    void (*set_)(bool, bool);
};

class TArrowHeadsDlg : public tswitchdlg {
    Q_OBJECT

public:
    explicit TArrowHeadsDlg(QWidget* parent = nullptr);
};

class TNodeLabelsDlg : public tswitchdlg {
    Q_OBJECT

public:
    explicit TNodeLabelsDlg(QWidget* parent = nullptr);
};

class TEdgeWeightsDlg : public tswitchdlg {
    Q_OBJECT

public:
    explicit TEdgeWeightsDlg(QWidget* parent = nullptr);
};

// "Line Width Proportional to Tie Strength", of the older build's line size
// command.
class Tlinewidthdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tlinewidthdlg(QWidget* parent = nullptr);
    QComboBox* ComboBox1 = nullptr;  // "Using which relation?"
    QLineEdit* pMinSize = nullptr;   // "Minimum line width:"
    QLineEdit* pMaxSize = nullptr;   // "Maximum line width:"
    QPushButton* OKBtn = nullptr;
    // minlinewidth and maxlinewidth into the edits.
    void FormActivate();
    // "<None>" and the relation names, the current relation chosen.
    void fillrelations();
    // The widths from the chosen relation between the edits' bounds.
    void applywidths();
};

// The older build's line size "Tie Strength": the relations filled, the dialog
// shown modally, and after OK the widths applied.
void runlinewidthdlg(Tlinewidthdlg& dlg);

}  // namespace gravlin
