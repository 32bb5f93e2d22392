// The polishing dialog: the initial partition (an attribute or a random deal of groups), the
// iteration limit, Run, Stop and Exit, and the running number of moves. It owns the polishing
// state, which each run rebuilds.
#pragma once

#include <QDialog>

#include "network/gv_polish.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gravlin {

class TPolishClustering : public QDialog {
    Q_OBJECT

public:
    explicit TPolishClustering(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;       // "Initial Partition:", the attribute names
    QCheckBox* RandomInitial = nullptr;   // "Random initial partition", checked
    QLineEdit* NumberOfGroups = nullptr;  // "Num Grps", "2"
    QLabel* NumberOfGroupsLabel = nullptr;
    QLineEdit* MaxIterations = nullptr;  // "Maximum Iterations", "100"
    QPushButton* BitBtn1 = nullptr;      // "&Run"
    QPushButton* BitBtn3 = nullptr;      // "&Stop"
    QPushButton* BitBtn2 = nullptr;      // "E&xit"
    QGroupBox* GroupBox1 = nullptr;      // "Output"
    QLabel* MovesMade = nullptr;         // "0"
    QCheckBox* Recolornodes = nullptr;   // "Recolor nodes when done", checked, not consulted

    tpolishcore core;

    // Clears the stop flag, applies RandomInitialClick and refills ComboBox1 with the attribute
    // names, nothing selected (an item's index is the attribute's position).
    void FormActivate();
    // When checked: no attribute selected (the combo shows "Select:") and "Num Grps" shown.
    void RandomInitialClick();
    // An attribute picked: the random start is unchecked and "Num Grps" hidden.
    void ComboBox1Change();
    // One polishing run with the dialog's choices; MovesMade follows each iteration. The
    // dialog stays open.
    void BitBtn1Click();
    // Asks the run to stop; seen only once control is back in the event loop.
    void BitBtn3Click();

private:
    void showgroupcount(bool visible);
};

}  // namespace gravlin
