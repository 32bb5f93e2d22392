#include "platform/qtmessages.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTimer>

#include "platform/askstringform.h"

namespace gravlin {

namespace {

QMessageBox::Icon iconof(boxkind kind) {
    switch (kind) {
        case boxkind::error:
            return QMessageBox::Critical;
        case boxkind::warning:
            return QMessageBox::Warning;
        case boxkind::information:
            return QMessageBox::Information;
        case boxkind::plain:
            break;
    }
    return QMessageBox::NoIcon;
}

QString titleof(boxkind kind) {
    switch (kind) {
        case boxkind::error:
            return QStringLiteral("Error");
        case boxkind::warning:
            return QStringLiteral("Warning");
        case boxkind::information:
            return QStringLiteral("Information");
        case boxkind::plain:
            break;
    }
    return QApplication::applicationName();
}

struct buttonset {
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton preset;  // the default button
    QMessageBox::StandardButton escape;  // what Esc and closing the box press
};

buttonset buttonsof(boxbuttons buttons) {
    switch (buttons) {
        case boxbuttons::ok:
            break;
        case boxbuttons::okcancel:
            return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
        case boxbuttons::yesno:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No};
        case boxbuttons::yesnocancel:
            return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                    QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

boxresult resultof(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return boxresult::ok;
        case QMessageBox::Yes:
            return boxresult::yes;
        case QMessageBox::No:
            return boxresult::no;
        default:
            return boxresult::cancel;
    }
}

// Keeps the pump depth right however the pump is left.
class pumpguard {
public:
    explicit pumpguard(int& depth) : depth_(depth) { ++depth_; }
    ~pumpguard() { --depth_; }
    pumpguard(const pumpguard&) = delete;
    pumpguard& operator=(const pumpguard&) = delete;

private:
    int& depth_;
};

// A message box sizes itself to its text alone; a spacer across its grid keeps it as wide as
// its title, which is longer than most messages.
void widentotitle(QMessageBox& dialog) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) return;
    grid->addItem(new QSpacerItem(titlebarwidth(dialog), 0, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// How long an answered box waits for the windows it covered to be repainted. Their expose events
// come back from the window system a few milliseconds after the box is gone.
constexpr int settlemilliseconds = 100;

}  // namespace

bool onheadlessplatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

int titlebarwidth(const QWidget& window) {
    // Title bars draw their caption bold, between an icon and three buttons of about 24 px,
    // with margins: openbox's default theme cuts a caption of a window less wide than this.
    constexpr int decorations = 4 * 24 + 24;
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + decorations;
}

boxresult qtmessages::box(boxkind kind, const std::string& text, boxbuttons buttons) {
    const buttonset set = buttonsof(buttons);
    QMessageBox dialog(iconof(kind), titleof(kind), QString::fromStdString(text), set.shown);
    // Texts come from files and users: a "<" must show as itself.
    dialog.setTextFormat(Qt::PlainText);
    dialog.setDefaultButton(set.preset);
    dialog.setEscapeButton(set.escape);
    widentotitle(dialog);
    answer(dialog);
    QAbstractButton* pressed = dialog.clickedButton();
    return resultof(pressed != nullptr ? dialog.standardButton(pressed) : set.escape);
}

std::optional<std::string> qtmessages::askstring(const std::string& prompt) {
    TAskStringForm form;
    form.Prompt->setText(QString::fromStdString(prompt));
    if (answer(form) != QDialog::Accepted) return std::nullopt;
    return form.Response->text().toStdString();
}

std::optional<std::string> qtmessages::inputquery(const std::string& title,
                                                 const std::string& prompt,
                                                 const std::string& text) {
    QInputDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(text));
    if (answer(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void qtmessages::progress(const std::string& text) {
    if (progresshandler_) progresshandler_(text);
}

void qtmessages::processevents() {
    if (pumpdepth_ > 0) return;
    pumpguard guard(pumpdepth_);
    QCoreApplication::processEvents();
}

void qtmessages::busy(bool on) {
    if (on) {
        if (busydepth_++ > 0) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The work pumps no events: the pointer must reach the screen now.
        if (!onheadlessplatform()) flush();
    } else if (busydepth_ > 0 && --busydepth_ == 0) {
        QGuiApplication::restoreOverrideCursor();
    }
}

int qtmessages::answer(QDialog& dialog) {
    const bool overbusy = busydepth_ > 0;
    if (overbusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (overbusy) QGuiApplication::restoreOverrideCursor();
    // The answer often starts work that pumps no events: without this the closed box would stay
    // on the screen until that work ends. Offscreen there is nothing to repaint.
    if (!onheadlessplatform()) settle();
    return result;
}

void qtmessages::flush() {
    if (pumpdepth_ > 0) return;
    pumpguard guard(pumpdepth_);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void qtmessages::settle() {
    // Inside a pump, the pump that runs repaints them.
    if (pumpdepth_ > 0) return;
    pumpguard guard(pumpdepth_);
    QEventLoop loop;
    QTimer::singleShot(settlemilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void qtmessages::setprogresshandler(std::function<void(const std::string&)> handler) {
    progresshandler_ = std::move(handler);
}

qtmessages& qtmessageservice() {
    static qtmessages service;
    return service;
}

void installqtmessages() {
    setmessageservice(&qtmessageservice());
}

}  // namespace gravlin
