// The dialogs' event plumbing: placement in the middle of the screen, and a form's activation
// as the dialogs expect it: it runs when the user comes to the form from another window of the
// program, not when one of the form's own windows (its colour chooser, a message box it raised,
// an in-place editor) hands the focus back, nor when the program as a whole comes back from
// another application.
#pragma once

#include <QObject>
#include <functional>

#include "ui/dialogparts.h"

class QWidget;

namespace gravlin {

// Moves form, frame included, to the centre of the primary screen's work area.
void centreonscreen(QWidget& form);

class tactivationwatch : public QObject {
    Q_OBJECT

public:
    // Watches form (which owns the watch) and runs activate, guarded, on each activation as above.
    tactivationwatch(QWidget* form, std::function<void()> activate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    std::function<void()> activate_;
    bool awayinown_ = false;  // the last deactivation went to one of the form's own windows
};

}  // namespace gravlin
