#include "ui/formevents.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qtmessages.h"

namespace gravlin {

namespace {

// Marks a window that was given the stay-on-top hint here, not by its own form.
constexpr const char* raisedmark = "gravlinraisedwindow";
// Marks a window whose minimum width fittitle set.
constexpr const char* titlefittedmark = "gravlintitlefitted";

// The form's own windows: those it parents at any depth, and the modal boxes, which only the
// active form's handlers can raise. No window at all means another application took over.
bool ownwindow(const QWidget* form, const QWidget* now) {
    if (now == nullptr || now == QApplication::activeModalWidget()) return true;
    for (const QWidget* w = now->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == form) return true;
    }
    return false;
}

// A window the program places: menus, combo lists and tips place themselves.
QWidget* placedwindow(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || !w->isWindow()) return nullptr;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) return nullptr;
    return w;
}

// True when another shown window of the program stays on top.
bool stayontopshown(const QWidget& besides) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&besides](const QWidget* w) {
        return w != &besides && w->isVisible() && w->windowFlags() & Qt::WindowStaysOnTopHint;
    });
}

void setwindowflags(QWidget& window, Qt::WindowFlags flags) {
    // Shown already (the show is under way): setWindowFlags would hide the window again.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

// A window the program opens beside its main window: a dialog, or a form the main window
// owns. The main window itself never stays on top of other programs.
bool besidemain(const QWidget& window) {
    return window.parentWidget() != nullptr || qobject_cast<const QDialog*>(&window) != nullptr;
}

// A window opens above the program's stay-on-top windows: as one of them while any is shown,
// and as before once none is.
void raiseabovestayontop(QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    const bool raised = window.property(raisedmark).toBool();
    if (stayontopshown(window)) {
        if (flags & Qt::WindowStaysOnTopHint) return;
        setwindowflags(window, flags | Qt::WindowStaysOnTopHint);
        window.setProperty(raisedmark, true);
    } else if (raised) {
        setwindowflags(window, flags & ~Qt::WindowStaysOnTopHint);
        window.setProperty(raisedmark, false);
    }
}

// The watch of watchprogramwindows.
class twindowwatch : public QObject {
public:
    twindowwatch() : QObject(qApp) { qApp->installEventFilter(this); }

    // The forms whose show has filled them and whose activation is still to come.
    std::vector<tactivationwatch*> pending;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
                if (!pending.empty()) pressed(watched);
                break;
            case QEvent::Show:
                if (QWidget* w = placedwindow(watched)) shown(*w, event->spontaneous());
                break;
            case QEvent::WindowTitleChange:
                if (QWidget* w = placedwindow(watched); w != nullptr && w->isVisible()) titled(*w);
                break;
            case QEvent::Expose:
                exposed(watched);
                break;
            default:
                break;
        }
        return false;
    }

private:
    void pressed(QObject* watched) {
        const auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr) return;
        const std::vector<tactivationwatch*> waiting = pending;
        for (tactivationwatch* watch : waiting) watch->userinput(w->window());
    }

    // restored: the user brought the window back from an icon; it is not opened anew.
    void shown(QWidget& window, bool restored) {
        titled(window);
        if (window.isModal() || (besidemain(window) && !restored)) raiseabovestayontop(window);
        // After the form's own show handlers, which may place it themselves and fill it.
        QTimer::singleShot(0, &window, [&window] {
            if (!window.isVisible()) return;
            titled(window);
            keepwithinscreen(window);
        });
        if (std::find(unframed_.begin(), unframed_.end(), &window) == unframed_.end())
            unframed_.emplace_back(&window);
    }

    // A dialog shows its whole title; the main window's names the network, and a long file
    // name must not keep the window from being made narrow.
    static void titled(QWidget& window) {
        if (besidemain(window) && !window.windowTitle().isEmpty()) fittitle(window);
    }

    // The first exposure after a show comes once the window manager has framed the window,
    // so only now does its frame count.
    void exposed(QObject* watched) {
        auto* handle = qobject_cast<QWindow*>(watched);
        if (handle == nullptr || unframed_.empty()) return;
        std::vector<QPointer<QWidget>> waiting;
        std::vector<QWidget*> framed;
        for (const QPointer<QWidget>& w : unframed_) {
            if (w == nullptr) continue;
            if (w->windowHandle() == handle)
                framed.push_back(w);
            else
                waiting.push_back(w);
        }
        unframed_ = std::move(waiting);
        for (QWidget* w : framed) {
            if (w->isVisible()) keepwithinscreen(*w);
        }
    }

    std::vector<QPointer<QWidget>> unframed_;
};

twindowwatch& windowwatch() {
    static twindowwatch* watch = new twindowwatch;
    return *watch;
}

// The extent the frame adds to the client area.
QSize framesize(const QWidget& form) {
    return form.frameGeometry().size() - form.size();
}

// The start of a span of length size within [low, low + room): moved in, the low edge first.
int within(int start, int size, int low, int room) {
    return std::max(low, std::min(start, low + room - size));
}

}  // namespace

void centreonscreen(QWidget& form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
}

void keepwithinscreen(QWidget& form) {
    const QScreen* screen = form.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    if (form.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QRect area = screen->availableGeometry();
    const QSize extra = framesize(form);
    const QSize fits(std::max(area.width() - extra.width(), form.minimumWidth()),
                     std::max(area.height() - extra.height(), form.minimumHeight()));
    const QSize size = form.size().boundedTo(fits);
    if (size != form.size()) form.resize(size);
    const QRect frame = form.frameGeometry();
    const QPoint topleft(within(frame.left(), frame.width(), area.left(), area.width()),
                         within(frame.top(), frame.height(), area.top(), area.height()));
    if (topleft != frame.topLeft()) form.move(topleft);
}

void fittitle(QWidget& form) {
    int wanted = titlebarwidth(form);
    if (const QScreen* screen = form.screen())
        wanted = std::min(wanted, screen->availableGeometry().width() - framesize(form).width());
    const int contents = form.layout() != nullptr ? form.layout()->totalMinimumSize().width() : 0;
    // A minimum width of the form's own overrides its layout's, so once the title has set one,
    // it follows the layout's as well.
    const bool fitted = form.property(titlefittedmark).toBool();
    if (wanted <= contents && !fitted) return;
    const int width = std::max(wanted, contents);
    if (width <= form.minimumWidth()) return;
    // A form of fixed size grows to the title as well.
    if (form.maximumWidth() < width) form.setMaximumWidth(width);
    form.setMinimumWidth(width);
    form.setProperty(titlefittedmark, true);
}

void placeframe(QWidget& form, const QRect& frame) {
    const QSize size = frame.size() - framesize(form);
    form.move(frame.topLeft());
    form.resize(std::max(size.width(), 1), std::max(size.height(), 1));
}

void watchprogramwindows() {
    windowwatch();
}

tactivationwatch::tactivationwatch(QWidget* form, std::function<void()> activate)
    : QObject(form), form_(form), activate_(std::move(activate)) {
    watchprogramwindows();
    form->installEventFilter(this);
    // Whatever the own window hands the focus to next, once another window of the program has
    // had it, coming back to the form is an activation again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        const QWidget* now = QApplication::activeWindow();
        if (now != nullptr && now != form_ && !ownwindow(form_, now)) awayinown_ = false;
    });
}

tactivationwatch::~tactivationwatch() {
    settleshow();
}

void tactivationwatch::userinput(const QWidget* window) {
    // Input to the form or to its own windows (a message box its show raised) leaves the
    // coming activation the show's; input elsewhere may change what the form shows.
    if (window != form_ && !ownwindow(form_, window)) settleshow();
}

void tactivationwatch::settleshow() {
    if (!showpending_) return;
    showpending_ = false;
    std::vector<tactivationwatch*>& pending = windowwatch().pending;
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
}

bool tactivationwatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Show:
            // A window the window manager brings back from an icon is no new showing.
            if (event->spontaneous()) break;
            awayinown_ = false;
            settleshow();
            showpending_ = true;
            windowwatch().pending.push_back(this);
            guarded(activate_);
            break;
        case QEvent::WindowDeactivate:
            awayinown_ = form_->isVisible() && ownwindow(form_, QApplication::activeWindow());
            break;
        case QEvent::WindowActivate: {
            const bool back = std::exchange(awayinown_, false);
            const bool ofshow = showpending_;
            settleshow();
            if (!back && !ofshow) guarded(activate_);
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace gravlin
