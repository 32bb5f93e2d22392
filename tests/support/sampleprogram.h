// The whole program shown on the sample network, as a user starts it with a file: a scratch
// folder is the current folder, the settings live in memory, and the main window is active
// and past its first activation when a test begins.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "support/tempfolder.h"
#include "ui/gv_mainform.h"
#include "ui/gv_startup.h"

namespace gravlin::testing {

class sampleprogram : public ::testing::Test {
protected:
    static inline const std::string sample = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";

    void SetUp() override {
        std::filesystem::current_path(scratch.dir());
        forms = startprogram({sample});
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
        ASSERT_EQ(graph.np, 10);
    }
    void TearDown() override {
        forms.reset();
        std::filesystem::current_path(start);
    }

    TMainForm& form() { return *forms->mainform; }
    // The menu item named action, chosen.
    void trigger(const char* action) {
        form().MainMenu->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }

    const std::filesystem::path start = std::filesystem::current_path();
    tempfolder scratch;
    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    std::unique_ptr<tprogramforms> forms;
};

}  // namespace gravlin::testing
