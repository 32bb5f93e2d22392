// Helpers for the tests that drive Qt windows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace gravlin::testing {

// A modal box blocks the test until it closes, so the test acts on it from the event loop the
// box runs: once a modal window is up and active (its activation handlers have run, which on a
// loaded machine can be some ticks after it shows), action gets it. A window still open long after the
// action is rejected and the test fails, so a missed event cannot hang the suite.
inline void whenmodal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, ticks = 0]() mutable {
        QWidget* window = QApplication::activeModalWidget();
        const bool ready = window != nullptr && window->isActiveWindow();
        if (!ready && ++ticks < 500) return;
        poll->stop();
        poll->deleteLater();
        if (window == nullptr) {
            ADD_FAILURE() << "no modal window came up";
            return;
        }
        auto* watchdog = new QTimer(window);
        watchdog->setSingleShot(true);
        QObject::connect(watchdog, &QTimer::timeout, window, [window] {
            // A form that lives on may be closed by now, or open again for a later action.
            if (!window->isVisible() || QApplication::activeModalWidget() != window) return;
            ADD_FAILURE() << "the modal window was left open";
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
        });
        watchdog->start(5000);
        action(window);
    });
    poll->start(10);
}

// Every value bar took while action ran, in order.
inline std::vector<int> barvalues(QProgressBar& bar, const std::function<void()>& action) {
    std::vector<int> shown;
    const QMetaObject::Connection watch = QObject::connect(
        &bar, &QProgressBar::valueChanged, [&shown](int value) { shown.push_back(value); });
    action();
    QObject::disconnect(watch);
    return shown;
}

}  // namespace gravlin::testing
