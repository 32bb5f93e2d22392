// The multi-relation selector: a floating twin of the tie selector. Ties show by the checked
// relations against an operator and a cutoff; "Next" steps through the relations one at a
// time and can lay the network out again at each step.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace gravlin {

// The list position "Next" stands on; 0 after a refresh.
extern int32_t relstep;

class TRelationDlg : public QDialog {
    Q_OBJECT

public:
    explicit TRelationDlg(QWidget* parent = nullptr);

    QListWidget* CheckListBox1 = nullptr;  // "Relations:"
    QPushButton* StepButton = nullptr;     // "Next"
    QPushButton* Button1 = nullptr;        // "Clear"
    QComboBox* ColorBox1 = nullptr;
    QComboBox* pOperator = nullptr;
    QLineEdit* pCutoff = nullptr;
    QToolButton* UpDown1Up = nullptr;  // the up-down's two arrows
    QToolButton* UpDown1Down = nullptr;
    QCheckBox* pReposition = nullptr;
    QRadioButton* andbutton = nullptr;
    QRadioButton* orbutton = nullptr;
    QLineEdit* pIncrement = nullptr;

    // The up-down's own position and step; a click moves the position within -32767..32767.
    int32_t updownposition = 0;
    int32_t updownincrement = 1;

    // With relations: the list refilled from their names, all unchecked (the older build checks
    // the current relation), relstep 0, the operator and the up-down reset (the older build
    // takes them from the network); then, in any case, the network drawn.
    void relrefresh();
    // The cutoff edit as a number (see relationcutoff in network/gv_smalldlgs.h).
    float currentcutoff() const;

    void FormActivate();
    // The network keeps the operator and the cutoff text.
    void FormDeactivate();
    // Applies the checks, the operator and the cutoff to the ties (relationselect).
    void CheckListBox1ClickCheck();
    // Only the next relation checked (wrapping around; none in an empty list), applied, and
    // with "Reposition" the network laid out again (relationreposition).
    void StepButtonClick();
    // None checked, applied; relstep 0.
    void Button1Click();
    // Every available tie takes the colour of item index; drawn.
    void ColorBox1Select(int index);
    // The up-down moved one step up or down, written into the cutoff edit, applied.
    void UpDown1Click(bool up);
    // An integer increment becomes the up-down's step; other text changes nothing.
    void pIncrementChange();
    void pOperatorChange();

protected:
    bool event(QEvent* e) override;

private:
    void build();
    void checkall(bool checked);
    std::vector<bool> checks() const;
    // Runs a handler from a widget event: nothing while the program is busy, errors to the box.
    void command(void (TRelationDlg::*handler)());
    void itemchanged(QListWidgetItem* item);

    bool activated_ = false;
};

}  // namespace gravlin
