// The label position dialog: where labels sit beside their nodes, as horizontal and vertical
// offsets in pixels, for the available nodes or, from the default properties, for new ones.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class Tlabelpositiondlg : public QDialog {
    Q_OBJECT

public:
    explicit Tlabelpositiondlg(QWidget* parent = nullptr);
    ~Tlabelpositiondlg() override;

    QLineEdit* LabeledEdit1 = nullptr;  // "Horizontal offset:"
    QLineEdit* LabeledEdit2 = nullptr;  // "Vertical offset:"
    QCheckBox* SaveAsDefault = nullptr; // "Save as default"
    QPushButton* OKBtn = nullptr;

    // Properties > Labels > Position: the edits show labelgapx and labelgapy and the dialog
    // is opened; OK applies them to the available nodes (setlabelposition, written as the
    // default when checked). Defaults > Labels > Position (asdefault): OK only changes and
    // writes the defaults, whatever the check box says. An entry that is no integer shows the
    // conversion error and keeps the dialog open. True after OK.
    bool execute(bool asdefault);

private:
    void OKBtnClick();
    bool asdefault_ = false;
};

extern Tlabelpositiondlg* Labelpositiondlg;

}  // namespace gravlin
