// The whole program started and shown in a scratch folder, for tests that drive it as a user
// does: menu commands, tool buttons, and files opened by typing their names into the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "support/qttesting.h"
#include "ui/gv_mainform.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_startup.h"

namespace gravlin::testing {

// The button of a message box or dialog that shows text.
inline QPushButton* buttonof(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (b->text().remove('&') == text) return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

class shownprogram {
public:
    shownprogram() = default;
    shownprogram(const shownprogram&) = delete;
    shownprogram& operator=(const shownprogram&) = delete;
    ~shownprogram() {
        forms_.reset();
        std::filesystem::current_path(start_);
    }

    // Starts the program in folder with the command line args and waits until its window is
    // active and its first activation has run.
    void start(const std::filesystem::path& folder, const std::vector<std::string>& args = {}) {
        std::filesystem::current_path(folder);
        forms_ = startprogram(args);
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
    }

    TMainForm& form() { return *forms_->mainform; }
    tprogramforms& forms() { return *forms_; }

    // The menu command whose component is action.
    void trigger(const char* action) {
        QAction* a = form().MainMenu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    // Clicks a tool button, or presses it where the narrow window hides it in the overflow.
    void press(const char* name) {
        auto* b = form().ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        if (b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            b->click();
        }
    }
    // The open-file dialog that the menu command action opens: fn typed into its name, then OK;
    // the load must succeed.
    void openthrough(const char* action, const std::string& fn) {
        bool opened = false;
        whenmodal([&opened, fn](QWidget* window) {
            auto* dialog = qobject_cast<TOpenFileDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            dialog->pFilename->selectAll();
            QTest::keyClicks(dialog->pFilename, QString::fromStdString(fn));
            QTest::mouseClick(dialog->okbutton, Qt::LeftButton);
        });
        trigger(action);
        ASSERT_TRUE(opened);
        ASSERT_EQ(errorcode, 0);
    }

private:
    const std::filesystem::path start_ = std::filesystem::current_path();
    std::unique_ptr<tprogramforms> forms_;
};

}  // namespace gravlin::testing
