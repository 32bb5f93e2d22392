// The add-link dialog: links typed as from, to and value are listed, then added to the network
// together.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace gravlin {

class TAddLinkDlg : public QDialog {
    Q_OBJECT

public:
    explicit TAddLinkDlg(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // "From:", editable
    QComboBox* ComboBox2 = nullptr;  // "To:", editable
    QLineEdit* Edit1 = nullptr;      // "Value:", "1"
    QPlainTextEdit* Memo1 = nullptr;  // the links to add, one line each
    QPushButton* Button1 = nullptr;   // "&Add"
    QPushButton* BitBtn1 = nullptr;   // "A&pply"
    QPushButton* OKBtn = nullptr;     // "&OK"
    QPushButton* CancelBtn = nullptr;  // "&Cancel"

    // "&Add": the line for the two names and the value appended to Memo1 (addlinkline).
    void Button1Click();
    // "A&pply": the memo's lines added as links (setedges), then the network drawn.
    void BitBtn1Click();
};

}  // namespace gravlin
