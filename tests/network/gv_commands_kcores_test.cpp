/*
 * Tests the k-cores command, which stores a "*K-core" value for each node and then sizes and
 * colours the nodes by it. In the current build the command computes the attribute itself. When
 * `olderbuild` is set, it instead calls whatever routine `setolderkcores` put in the slot. The
 * fixture builds a five-node network, and `olderruns` counts how often a slot routine ran.
 * `TearDown` empties the slot so that a routine installed by one test never runs in the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "lib/ucommon.h"
#include "network/gv_commands.h"
#include "network/gv_data.h"
#include "network/ukcores.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::attributevalues;
using testing::testmessages;
using texts = std::vector<std::string>;

// Reset to 0 in `SetUp` and raised by both slot routines, so a test can tell whether the command
// used the slot.
int32_t olderruns = 0;

// Stands in for the older build's routine: the current one, counted.
void countedkcores() {
    ++olderruns;
    // Computing the attribute here makes the older-build path end with the same values as the
    // current path, which the second test checks.
    kcoresattribute();
}

// Counts the call but stores no attribute, so the command has nothing to size or colour by.
void failedkcores() {
    ++olderruns;
}

class KcoresCommand : public ::testing::Test {
protected:
    void SetUp() override {
        olderruns = 0;
        // Triangle 1-2-3, pendant 4, isolate 5.
        testing::undirectednetwork(5, {{1, 2}, {1, 3}, {2, 3}, {3, 4}});
    }
    void TearDown() override { setolderkcores(nullptr); }
    std::vector<int32_t> sizes() const {
        std::vector<int32_t> out;
        for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->size);
        return out;
    }
    testing::recordinghost host;
    tscopedhost installed{host};
};

TEST_F(KcoresCommand, CurrentBuildColoursAndSizesByTheNewAttribute) {
    setolderkcores(countedkcores);
    kcorescommand();
    EXPECT_EQ(olderruns, 0);
    // The triangle nodes lie in the 2-core, the pendant in the 1-core and the isolate in the
    // 0-core.
    EXPECT_EQ(attributevalues("*K-core"), (texts{"2", "2", "2", "1", "0"}));
    // Sizes run from 6 for the smallest core to 6 + 20 for the largest.
    EXPECT_EQ(sizes(), (std::vector<int32_t>{26, 26, 26, 16, 6}));
    EXPECT_EQ(graph.node(1)->color, graph.node(2)->color);
    EXPECT_NE(graph.node(1)->color, graph.node(4)->color);
    EXPECT_NE(graph.node(4)->color, graph.node(5)->color);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(KcoresCommand, OlderBuildRunsTheRoutineInTheSlot) {
    olderbuild = true;
    setolderkcores(countedkcores);
    kcorescommand();
    EXPECT_EQ(olderruns, 1);
    EXPECT_EQ(attributevalues("*K-core"), (texts{"2", "2", "2", "1", "0"}));
    EXPECT_EQ(sizes(), (std::vector<int32_t>{26, 26, 26, 16, 6}));
}

TEST_F(KcoresCommand, EmptySlotOrFailedRoutineChangesNothing) {
    const std::vector<int32_t> before = sizes();
    // An unchanged `networkversion` after the refusal shows the command stopped before touching
    // the network.
    const int32_t version = networkversion;
    olderbuild = true;
    kcorescommand();
    EXPECT_EQ(testmessages().boxtexts(), (texts{"The older k-core routine is not installed."}));
    EXPECT_EQ(networkversion, version);
    // A routine that stores nothing leaves the looks as they were.
    setolderkcores(failedkcores);
    kcorescommand();
    EXPECT_EQ(olderruns, 1);
    EXPECT_EQ(sizes(), before);
    // -1 means no attribute of that name was created.
    EXPECT_EQ(graph.GetAttributePosition("*K-core", false), -1);
}

}  // namespace
}  // namespace gravlin
