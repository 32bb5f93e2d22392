// The ordination (scaling) of one relation's tie values into the nodes' places.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/layoutforms.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace gravlin {

class TOrdinationDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TOrdinationDlg(QWidget* parent = nullptr);
    ~TOrdinationDlg() override;

    QComboBox* ComboBox1 = nullptr;       // "Select tie variable:"
    QGroupBox* RadioGroup1 = nullptr;     // "Treat data as:"
    QButtonGroup* datakind = nullptr;     // 0 similarities, 1 dissimilarities
    QGroupBox* RadioGroup2 = nullptr;     // "Scaling method:"
    QButtonGroup* method = nullptr;       // 1 "Iterative metric MDS"
    QCheckBox* pTed = nullptr;            // "Adjust to nearest Euclidean"
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;       // OK
    QPushButton* BitBtn2 = nullptr;       // Close
    int32_t relnum = 0;                   // the chosen relation, from 1

    // The relation names again, the first chosen.
    void updaterelations();
    // Whether the combo's items differ from the relation names.
    bool relationshavechanged() const;
    bool similarities() const;
    bool useted() const;
    void FormActivate() override;
    void FormPaint() override;
    // The chosen method on the chosen relation; only the iterative metric scaling is built.
    void BitBtn1Click();
    // Not bound to any event: it would hide the memo.
    void FormClose();

private:
    std::unique_ptr<tqtprogressbar> progress_;
};

}  // namespace gravlin
