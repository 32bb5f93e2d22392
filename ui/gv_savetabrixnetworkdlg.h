// "Save network as TABRIX dataset": made at start-up, shown by no command; its OK reads the
// chosen format and writes nothing.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class Tsavetabrixnetworkdlg : public QDialog {
    Q_OBJECT

public:
    explicit Tsavetabrixnetworkdlg(QWidget* parent = nullptr);

    QLineEdit* NameEdit = nullptr;
    QButtonGroup* FileFormat = nullptr;  // "File format:"
    QCheckBox* IncludeStrengths = nullptr;
    QCheckBox* SingleRelation = nullptr;
    QPushButton* BrowseBtn = nullptr;

    // The chosen format, read when OK closes the dialog.
    int lastformat = -1;
    void OKBtnClick();
    // A dataset save browser's choice into the name.
    void BrowseBtnClick();
};

}  // namespace gravlin
