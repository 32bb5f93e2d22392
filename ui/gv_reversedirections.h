// "Reverse Direction of Arcs": reverses every tie, or only the shown ones.
#pragma once

#include "ui/dialogparts.h"

class QPushButton;

namespace gravlin {

class TReverseDirectionsDlg : public tformdialog {
    Q_OBJECT

public:
    explicit TReverseDirectionsDlg(QWidget* parent = nullptr);
    ~TReverseDirectionsDlg() override;

    tradiogroup* pApplyTo = nullptr;  // "All ties", "Only active ties" (preset)
    QPushButton* OKBtn = nullptr;

    // Reverses the ties pApplyTo names and closes.
    void OKBtnClick();
};

// The program's one instance (null while there is none).
extern TReverseDirectionsDlg* ReverseDirectionsDlg;

}  // namespace gravlin
