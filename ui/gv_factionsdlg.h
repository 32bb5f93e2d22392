// The factions dialog: the number of groups, speed or quality, a Go! button and a memo of the
// fitness lines. It lives docked in the main window, framed, with a caption row and a close
// button that hides it.
#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>

#include "ui/dialogparts.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace gravlin {

class TFactionsDlg : public QFrame {
    Q_OBJECT

public:
    // mainform becomes the parent, which owns the panel; it starts hidden.
    explicit TFactionsDlg(QWidget* mainform = nullptr);

    QLineEdit* pNGroups = nullptr;         // "No. of groups desired:", "2"
    QPushButton* Button1 = nullptr;        // "Go!"
    QGroupBox* GroupBox1 = nullptr;        // "Priority"
    QRadioButton* RadioButton1 = nullptr;  // "Speed", checked
    QRadioButton* pquality = nullptr;      // "Quality"
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* CloseButton = nullptr;  // hides the panel

    // Reads the group count by the strict integer conversion (a bad text throws
    // std::runtime_error "Not a valid integer: " + text before anything runs), runs the
    // factions analysis into Memo1 and gives the focus back to pNGroups.
    void Button1Click();
    void pNGroupsClick();
    // The menu command: at the left edge (1) just below the main window's tool bar, shown and
    // raised, the focus on pNGroups; the memo is emptied when its lines were found on a network
    // that has changed since.
    void showdocked();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<tresultlog> log_;
};

}  // namespace gravlin
