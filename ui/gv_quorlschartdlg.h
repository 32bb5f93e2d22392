// The ego/alter chart: the groups of one attribute in a check list; the members of the checked
// groups show as egos, their direct contacts as alters, with the kinds of ties asked for.
#pragma once

#include "network/gv_egoviews.h"
#include "ui/layoutforms.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QToolButton;

namespace gravlin {

class TQuorlsChartDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TQuorlsChartDlg(QWidget* parent = nullptr);
    ~TQuorlsChartDlg() override;

    tquorlschart chart;  // the state the controls show

    QComboBox* ComboBox1 = nullptr;       // "Select grouping variable:"
    QListWidget* CheckListBox1 = nullptr;  // "Select focal groups:"
    QToolButton* AllButton = nullptr;      // "a"
    QToolButton* InverseButton = nullptr;  // "i"
    QToolButton* StepButton = nullptr;     // "s"
    QToolButton* CumStepButton = nullptr;  // "+"
    QCheckBox* pAmongAlters = nullptr;     // "Show ties among alters"
    QCheckBox* pAmongEgos = nullptr;       // "Show ties among egos"
    QCheckBox* pEgos2Alters = nullptr;     // "Show ties from egos to alters"
    QCheckBox* pAlters2egos = nullptr;     // "Show ties from alters to egos"
    QCheckBox* pColorNodes = nullptr;      // "Recolor nodes (black are ego)"

    // Coming from another window of the program: the combo refilled when the attribute names
    // changed, the form moved to the screen's left edge and the availability snapshots taken;
    // the form closes when they cannot be had.
    void FormActivate() override;

private:
    void connectcontrols();
    // Runs a core operation from a control, then shows the groups as the core left them.
    void command(const std::function<void()>& operation);
};

// The chart start-up made; null before and after.
extern TQuorlsChartDlg* QuorlsChartDlg;

}  // namespace gravlin
