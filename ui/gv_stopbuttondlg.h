// The small Stop panel shown while an iterative layout runs: a memo of progress lines and a
// Stop button that asks the layout to end after its current pass. It lives inside the main
// window, framed and without a title bar, just below the tool bar and above the drawing. A run
// started from a modal dialog would find it there behind the dialog's block on input, so such
// a run shows a panel of its own: a window of the dialog's, at the same place on the screen.
#pragma once

#include <QFrame>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QShowEvent;

namespace gravlin {

class TStopButtonDlg : public QFrame {
    Q_OBJECT

public:
    // mainform becomes the parent (FormCreate); toolbarheight places the panel below the tool
    // bar. The panel starts hidden.
    explicit TStopButtonDlg(QWidget* mainform = nullptr, int toolbarheight = 0);

    QPushButton* BitBtn1 = nullptr;  // "Stop"
    QPlainTextEdit* Memo1 = nullptr;

    // The main window's tool bar height, read by every placement.
    void settoolbarheight(int height) { toolbarheight_ = height; }
    int toolbarheight() const { return toolbarheight_; }

    // Appends one line to the memo.
    void addmemoline(const std::string& line);

    // A new panel for a run begun from the modal window modal (not null): a frameless window
    // of that dialog's own at the place the panel has in mainform, hidden; owned by modal, and
    // deleted by the caller when the run ends. O(1).
    static TStopButtonDlg* overmodal(QWidget* modal, QWidget* mainform, int toolbarheight);

    void FormCreate(QWidget* mainform);
    // Top just below the tool bar, at the left edge, above its siblings (in screen terms when
    // the panel is a window of its own).
    void FormActivate();
    // Asks the running layout to stop.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int toolbarheight_ = 0;
    QWidget* mainform_ = nullptr;
};

}  // namespace gravlin
