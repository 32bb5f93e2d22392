// The delete/restore dialogs: one form class changes the status of nodes ("Delete/Restore
// Nodes") or, as Tdeleteties, of ties ("Remove / Restore Ties"), chosen by which ones to work on
// and the status to give them.
#pragma once

#include "ui/dialogparts.h"

class QLabel;
class QPushButton;

namespace gravlin {

class TDeleteNodes : public tformdialog {
    Q_OBJECT

public:
    explicit TDeleteNodes(QWidget* parent = nullptr);
    ~TDeleteNodes() override;

    QLabel* note = nullptr;
    tradiogroup* selection = nullptr;  // which ones; "Inactive ..." preset
    tradiogroup* Method = nullptr;     // "dead", "inactive", "active" (preset)
    QPushButton* OKBtn = nullptr;

    // Opens the dialog modally with its groups first set to which and method (-1 leaves a
    // group as it is); an activation with a node selected presets over them. The main
    // window's Delete key opens the nodes dialog with (1, 1), "All active nodes" and
    // "inactive", and with Ctrl with (2, 0), "Inactive nodes" and "dead"; its tool buttons
    // with (-1, -1). Returns the dialog's result.
    int open(int32_t which, int32_t method);
    // When any node is selected: "Selected ..." and "inactive".
    void FormActivate() override;
    // Applies the change (a change that cannot apply shows its message instead), sets both
    // groups back to index 2 and closes; every node ends unselected, the network redrawn, and
    // datachanged has run.
    void OKBtnClick();

protected:
    // The ties form.
    explicit TDeleteNodes(bool ties, QWidget* parent);

private:
    bool ties_ = false;
};

// The same form over ties.
class Tdeleteties : public TDeleteNodes {
    Q_OBJECT

public:
    explicit Tdeleteties(QWidget* parent = nullptr);
    ~Tdeleteties() override;
};

// The program's two instances (null while there are none).
extern TDeleteNodes* DeleteNodes;
extern Tdeleteties* deleteties;

}  // namespace gravlin
