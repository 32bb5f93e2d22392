// The whole program shown on the sample network, as a user starts it with a file: a scratch
// folder is the current folder, the settings live in memory, and the main window is active
// and past its first activation when a test begins.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "support/shownprogram.h"
#include "support/tempfolder.h"

namespace gravlin::testing {

class sampleprogram : public ::testing::Test {
protected:
    static inline const std::string sample = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";

    void SetUp() override {
        program.start(scratch.dir(), {sample});
        ASSERT_EQ(graph.np, 10);
    }

    TMainForm& form() { return program.form(); }
    // The menu item named action, chosen.
    void trigger(const char* action) { program.trigger(action); }

    tempfolder scratch;
    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    shownprogram program;
};

}  // namespace gravlin::testing
