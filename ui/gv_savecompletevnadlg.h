// "Save complete VNA file": what to save, the delimiter and the output name, which always
// ends in ".vna"; OK writes the file.
#pragma once

#include <QDialog>
#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gravlin {

class TSaveCompleteVNAdlg : public QDialog {
    Q_OBJECT

public:
    explicit TSaveCompleteVNAdlg(QWidget* parent = nullptr);

    QButtonGroup* WhatToSave = nullptr;  // ids 0..3
    QButtonGroup* Delimiter = nullptr;   // ids 0 spaces, 1 commas
    QLineEdit* OutputFn = nullptr;
    QPushButton* BrowseBtn = nullptr;  // "..."

    // "What to save" preset by the network's relations and the name by the network's own
    // file (none for a network without one); called before each showing.
    void preset();
    // The VNA save browser's choice into the name.
    void BrowseBtnClick();
    // The name without its extension (and enclosing quotes) + ".vna".
    void OutputFnExit();
    // With OK: the name rule, then the file; a file that exists is replaced only when the
    // user says so, and No keeps the dialog open.
    void done(int result) override;
};

}  // namespace gravlin
