// The keep/delete dialog: the available entries (sorted) and the unavailable ones side by side,
// with buttons that move the selected or all entries across. The lists are a headless model
// (tkeepdeletelists) that its caller fills before showing the dialog and reads after OK.
#pragma once

#include <QDialog>

#include "network/gv_smalldlgs.h"

class QListWidget;
class QPushButton;

namespace gravlin {

class TKeepDeleteNodesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TKeepDeleteNodesDlg(QWidget* parent = nullptr);

    QListWidget* SrcList = nullptr;  // "Available"
    QListWidget* DstList = nullptr;  // "Unavailable"
    QPushButton* IncludeBtn = nullptr;  // ">"
    QPushButton* IncAllBtn = nullptr;   // ">>"
    QPushButton* ExcludeBtn = nullptr;  // "<"
    QPushButton* ExAllBtn = nullptr;    // "<<"
    QPushButton* OKBtn = nullptr;

    // What the lists hold; showlists shows it again after a caller changed it.
    tkeepdeletelists lists;
    // Both lists, their selections, the focus and the buttons as the model has them; one
    // repaint per list. Both lists become wide enough for their widest entry, up to half the
    // screen each. O(entries).
    void showlists();

    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();

private:
    void fitentries();
    // The user's selections into the model, the move, and the model shown again.
    void move(void (tkeepdeletelists::*operation)());
};

}  // namespace gravlin
