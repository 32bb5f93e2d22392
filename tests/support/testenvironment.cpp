/*
 * Registers a gtest listener that, before each test, resets program-wide state, installs the
 * shared scripted message double and empties its records and queues.
 */
#include "support/testenvironment.h"

#include <gtest/gtest.h>

#include "lib/ucommon.h"
#include "support/scriptedmessages.h"

namespace gravlin::testing {

namespace {

class resetlistener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        resetprogramstate();
        setmessageservice(&testmessages());
        testmessages().clear();
    }
};

}  // namespace

void installtestenvironment() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new resetlistener);
}

}  // namespace gravlin::testing
