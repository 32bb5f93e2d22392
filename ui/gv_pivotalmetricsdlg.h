// The pivotal metrics dialog: which key-actor measures to compute (alpha attenuation,
// fragmentation), the node weights, alpha and the measure to size the nodes by.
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

class TPivotalMetricsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPivotalMetricsDlg(QWidget* parent = nullptr);
    ~TPivotalMetricsDlg() override;

    QListWidget* pMeasures = nullptr;      // "Alpha Attenuation", "Fragmentation Potential", ...
    QComboBox* pAttribute = nullptr;       // "Attribute weighting vector:"
    QLineEdit* pAlpha = nullptr;           // "Alpha:", "0.5"
    QComboBox* pSizeNodesBy = nullptr;     // "On output, size nodes by:"
    QProgressBar* ProgressBar1 = nullptr;  // follows the run
    QPushButton* OkBtn = nullptr;

    // Checks every measure and refills both combos, nothing chosen.
    void FormActivate();
    // The choices as the run takes them.
    tpivotaloptions options() const;
    // Computes and stores the chosen measures.
    void runmeasures();

private:
    std::unique_ptr<tqtprogressbar> progress_;
};

}  // namespace gravlin
