// The simple ego-network dialog: one check box per node; the checked nodes show with their
// neighbours at distance 1 or 2, and step buttons walk the egos one at a time.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QEvent;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace gravlin {

// The list position the step buttons stand on; -1 at start.
extern int32_t egostep;
// The list has been filled once.
extern bool egolistfilled;

class TEgonetDlg : public QDialog {
    Q_OBJECT

public:
    explicit TEgonetDlg(QWidget* parent = nullptr);

    QListWidget* CheckListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "Clr"
    QToolButton* DownButton = nullptr;    // "D"
    QToolButton* UpButton = nullptr;      // "U"
    QToolButton* SpeedButton3 = nullptr;  // "All"
    QComboBox* Distance = nullptr;        // "1", "2"

    // The network changes the list has caught up with.
    int32_t mymatrixread = 0;

    // The filled size on screen: 130 x 400 design pixels.
    static constexpr int filledwidth = 104;
    static constexpr int filledheight = 320;

    // With nodes, the list refilled with every node's label in node order, each entry
    // checked, dead nodes' entries disabled. One repaint. O(np).
    void fillegolist();

    void FormCreate();
    // Catches up one network change (or fills the list the first time): sized, filled, drawn.
    void FormActivate();
    // The checked egos with their neighbours shown (egoselect), then drawn.
    void CheckListBox1ClickCheck();
    void DistanceChange();
    // Only the next (previous) enabled entry checked, wrapping around; none in a list without
    // one; applied.
    void DownButtonClick();
    void UpButtonClick();
    // None (all) checked; applied.
    void SpeedButton1Click();
    void SpeedButton3Click();
    // Bound to no control.
    void StepButtonClick() {}
    void Button1Click() {}
    void Button2Click() {}

private:
    void build();
    void checkall(bool checked);
    void stepby(int32_t delta);
    void command(void (TEgonetDlg::*handler)());
    void itemchanged(QListWidgetItem* item);
};

}  // namespace gravlin
