// The about box: the program's icon, name, version, makers and a short description.
#pragma once

#include <QDialog>

class QEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace gravlin {

class TAboutBoxDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBoxDlg(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;  // "Gravlin"
    QLabel* Version = nullptr;      // the version text, set on every activation
    QLabel* Copyright = nullptr;    // "Vantorel"
    QLabel* Comments = nullptr;     // "Visual network analysis software"
    QLabel* ReleaseLabel = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OKButton = nullptr;

    // The icon: the application's window icon.
    void FormCreate();
    // Version := the version text of the program's executable.
    void FormActivate();
};

}  // namespace gravlin
