#include "ui/toolwindow.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QListWidgetItem>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QSignalBlocker>
#include <cmath>
#include <exception>

#include "lib/ucommon.h"

#include "platform/qtmessages.h"

namespace gravlin {

namespace {

// Remembers, for the activation being delivered, which window of the program was active
// before it. An application filter sees the event before the window's own handler does.
class activationwatch : public QObject {
public:
    activationwatch() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w != nullptr && w->isWindow() && w->windowType() != Qt::Popup) {
                camefrom = current;
                current = w;
            }
        }
        return false;
    }

    QPointer<QWidget> camefrom;
    QPointer<QWidget> current;
};

activationwatch& watch() {
    static activationwatch* installed = new activationwatch;
    return *installed;
}

}  // namespace

void maketoolwindow(QWidget& form) {
    form.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    watch();
}

bool activatedfromanotherwindow(const QWidget& form) {
    return watch().camefrom != &form;
}

bool programbusy() {
    return qtmessageservice().pumpdepth() > 0;
}

void guardedcommand(const std::function<void()>& handler) {
    if (!programbusy()) guarded(handler);
}

bool undocheckifbusy(QListWidgetItem& item) {
    if (!programbusy()) return false;
    const QSignalBlocker block(item.listWidget());
    item.setCheckState(item.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

}  // namespace gravlin
