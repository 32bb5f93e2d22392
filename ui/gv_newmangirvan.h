// The Girvan-Newman clustering dialog: the range of cluster counts to record, a Run button and
// the memo the clustering writes its log to.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "ui/dialogparts.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

namespace gravlin {

class TNewmanGirvan : public QDialog {
    Q_OBJECT

public:
    explicit TNewmanGirvan(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;  // "# of Clusters Desired"
    QLineEdit* pMinimum = nullptr;   // "Minimum: ", "2"
    QLineEdit* pMaximum = nullptr;   // "Maximum: ", "10"
    QPushButton* BitBtn1 = nullptr;  // "Run", the default button
    QPushButton* BitBtn2 = nullptr;  // "Done", closes
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;  // "Type of Data:", hidden and never read

    // Clears the memo, reads both edits as integers (a bad text throws std::runtime_error
    // "Not a valid integer: " + text, after the memo is cleared), runs the clustering and
    // closes the log with a note on the colouring; the caret goes to the start. A run stopped
    // from the Stop dialog ends its log with "Stopped.".
    void BitBtn1Click();
    // The clustering of the network for nmin..nmax clusters, logged in Memo1; false when it
    // was stopped.
    bool runng(int32_t nmin, int32_t nmax);

protected:
    // A log of another network is not shown again.
    void showEvent(QShowEvent* event) override;

private:
    void addline(const std::string& line);

    std::unique_ptr<tresultlog> log_;
};

}  // namespace gravlin
