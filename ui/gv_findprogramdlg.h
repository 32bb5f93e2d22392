// "Find ... program": asks where a helper program is; the answer is the edit's text.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace gravlin {

class TFindProgramDlg : public QDialog {
    Q_OBJECT

public:
    explicit TFindProgramDlg(QWidget* parent = nullptr);
    ~TFindProgramDlg() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BrowseBtn = nullptr;  // "Browse"
    QPushButton* ExitBtn = nullptr;    // "Exit"

    // Shows the dialog modally for program name; returns the edit's text however it closed.
    // The caller checks that the file exists.
    std::string findprogram(const std::string& name);
    // An open browser starting in "/usr/bin"; its choice into the edit.
    void BrowseBtnClick();
};

// The program's one find-program dialog (null while there is none).
extern TFindProgramDlg* FindProgramDlg;

// FindProgramDlg's findprogram; name itself when there is no dialog.
std::string findprogram(const std::string& name);

}  // namespace gravlin
