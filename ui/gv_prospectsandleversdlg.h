// The prospects-and-levers dialog: which scores to compute, the adoption, non-adoption and
// importance attributes, alpha, the direction of influence and the score to size the nodes by.
#pragma once

#include <QDialog>
#include <memory>

#include "network/gv_keyactors.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace gravlin {

class tqtprogressbar;

class TProspectsAndLeversDlg : public QDialog {
    Q_OBJECT

public:
    explicit TProspectsAndLeversDlg(QWidget* parent = nullptr);
    ~TProspectsAndLeversDlg() override;

    QListWidget* pMeasures = nullptr;      // "Prospects", "Levers", "Alpha Levers"
    QComboBox* pAdoption = nullptr;        // "Node Adoption or Friendliness Index:"
    QComboBox* pNonAdoption = nullptr;     // "Node non-Adoption or unfriendliness Index:"
    QComboBox* pImportance = nullptr;      // "Node Importance Index:"
    QLineEdit* pAlpha = nullptr;           // "Alpha:", "0.5"
    QComboBox* pDirection = nullptr;       // "Influence direction:", "i <-- j" chosen
    QComboBox* pSizeNodesBy = nullptr;     // "On output, size nodes by:"
    QProgressBar* ProgressBar1 = nullptr;  // follows the run
    QPushButton* OkBtn = nullptr;

    // Checks every measure and refills the combos: non-adoption ends with "*1 minus
    // Adoption*", which is chosen; the others have nothing chosen.
    void FormActivate();
    // The choices as the run takes them.
    tprospectsoptions options() const;
    // Computes and stores the chosen scores.
    void runmeasures();

private:
    std::unique_ptr<tqtprogressbar> progress_;
};

}  // namespace gravlin
