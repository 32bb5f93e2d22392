// The "Question" prompt: one line of text typed in answer to a prompt, taken with Ok or dropped
// with Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace gravlin {

// The prompt form: a bold prompt label, an edit box emptied whenever the form is shown, and the
// Ok (accept, the default and first focused control) and Cancel (reject, also Esc) buttons.
class TAskStringForm : public QDialog {
    Q_OBJECT

public:
    explicit TAskStringForm(QWidget* parent = nullptr);

    QLabel* Prompt;
    QLineEdit* Response;
    QPushButton* Ok;
    QPushButton* Cancel;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace gravlin
