// The forms' event plumbing: where the program's windows stand on the screen, and the one rule
// for a form's activation. A form fills itself when it is shown and when the user comes to it
// from another window of the program, not when one of the form's own windows (its colour
// chooser, a message box it raised, an in-place editor) hands the focus back, nor when the
// program as a whole comes back from another application.
#pragma once

#include <QObject>
#include <functional>

#include "ui/dialogparts.h"

class QRect;
class QWidget;

namespace gravlin {

// Moves form, frame included, to the centre of the primary screen's work area. O(1).
void centreonscreen(QWidget& form);

// Keeps form, frame included, within the work area of its screen: a window reaching past an
// edge is moved in, and made smaller only where it is larger than the area (never below its
// minimum size). Maximised, minimised and full-screen windows stay as they are. O(1).
void keepwithinscreen(QWidget& form);

// Makes form at least wide enough that a window manager's title bar, with its icon and
// buttons, shows the whole caption, or as wide as its screen allows; a form of fixed width
// widens too. O(caption length).
void fittitle(QWidget& form);

// Places form so that its frame covers frame: the client size is frame's size less the frame
// the window manager has given the window (none before it is first shown). O(1).
void placeframe(QWidget& form, const QRect& frame);

// Starts, once, the program-wide watch over its windows: every window is kept within its
// screen when it is shown and again once the window manager has framed it; every window but
// the main window is made wide enough for its title (fittitle) when it is shown and when its
// title changes while it shows; a modal window, and
// any window the program opens beside its main window, opens above every window of the
// program, also above those that stay on top; and the user's
// presses and keys reach the activation watches waiting for a show's activation. Called by
// every tactivationwatch.
void watchprogramwindows();

class tactivationwatch : public QObject {
    Q_OBJECT

public:
    // Watches form (which owns the watch) and runs activate when form is shown and on each
    // activation as above. The activation that follows a show belongs to the show and does
    // not run it again, unless the user pressed a key or button in another window of the
    // program in between.
    tactivationwatch(QWidget* form, std::function<void()> activate);
    ~tactivationwatch() override;

    // For the program-wide watch: the user pressed a key or button in window.
    void userinput(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The show's activation is no longer to come.
    void settleshow();

    QWidget* form_;
    std::function<void()> activate_;
    bool awayinown_ = false;    // the last deactivation went to one of the form's own windows
    bool showpending_ = false;  // a show filled the form; its activation is still to come
};

}  // namespace gravlin
