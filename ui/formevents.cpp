#include "ui/formevents.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <exception>
#include <utility>

#include "lib/ucommon.h"

namespace gravlin {

namespace {

// The form's own windows: those it parents at any depth, and the modal boxes, which only the
// active form's handlers can raise. No window at all means another application took over.
bool ownwindow(const QWidget* form, const QWidget* now) {
    if (now == nullptr || now == QApplication::activeModalWidget()) return true;
    for (const QWidget* w = now->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == form) return true;
    }
    return false;
}

}  // namespace

void centreonscreen(QWidget& form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
}

tactivationwatch::tactivationwatch(QWidget* form, std::function<void()> activate)
    : QObject(form), form_(form), activate_(std::move(activate)) {
    form->installEventFilter(this);
    // Whatever the own window hands the focus to next, once another window of the program has
    // had it, coming back to the form is an activation again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        const QWidget* now = QApplication::activeWindow();
        if (now != nullptr && now != form_ && !ownwindow(form_, now)) awayinown_ = false;
    });
}

bool tactivationwatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::WindowDeactivate) {
            awayinown_ = form_->isVisible() && ownwindow(form_, QApplication::activeWindow());
        } else if (event->type() == QEvent::WindowActivate) {
            const bool back = awayinown_;
            awayinown_ = false;
            if (!back) guarded(activate_);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace gravlin
