// The spring embedding options. The dialog keeps nothing itself: the Layout command reads its
// choices and edits after OK.
#pragma once

#include "ui/layoutforms.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class TMdsDlg : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TMdsDlg(QWidget* parent = nullptr);

    QComboBox* pCriteria = nullptr;        // index 2 at creation
    QComboBox* pstartingconfig = nullptr;  // index 0 at creation
    QLineEdit* pMaxit = nullptr;           // "No. of iterations:"
    QLineEdit* pcompdist = nullptr;        // "Distance between components:"
    QComboBox* pProximities = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The edits and the proximity choice from the layout settings.
    void FormActivate() override;
};

}  // namespace gravlin
