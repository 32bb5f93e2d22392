// Heavy commands in the window: their runs let events through and report progress, and every
// command whose n x n tables the allocation cap refuses says so and changes nothing.
#include "network/gv_commandrun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysisnetworks.h"
#include "lib/ucommon.h"
#include "lib/ug2eigen.h"
#include "lib/usourcesweep.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_keyactors.h"
#include "network/ucentrality.h"
#include "network/ucomponents.h"
#include "network/ug2layout.h"
#include "network/ug2minissa.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordingbar.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/stoppingrun.h"

namespace gravlin {
namespace {

using testing::edgelist;
using testing::recordinghost;
using testing::stopat;
using testing::testmessages;
using testing::undirectednetwork;

class CommandRun : public ::testing::Test {
protected:
    recordinghost host;
    tscopedhost installed{host};
};

TEST_F(CommandRun, ShowsTheStopDialogPumpsAtOnceAndClosesWhateverHappens) {
    stoprequested = true;
    {
        tcommandrun run;
        EXPECT_EQ(host.shows, 1);
        EXPECT_FALSE(stoprequested);
        EXPECT_TRUE(run.proceed(1, 10));
        EXPECT_EQ(testmessages().eventpumps, 1);
        // Within 50 ms of a pump the next report lets no events run.
        EXPECT_TRUE(run.proceed(2, 10));
        EXPECT_EQ(testmessages().eventpumps, 1);
        stoprequested = true;
        EXPECT_FALSE(run.proceed(3, 10));
        EXPECT_TRUE(run.stopped());
    }
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(stoprequested);
    try {
        tcommandrun run(false);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.closes, 2);
}

TEST_F(CommandRun, AfterASecondTheMemoShowsThePhaseAndHowFarItIs) {
    tcommandrun run;
    run.phase("Profiles");
    EXPECT_TRUE(run.proceed(1, 4));
    EXPECT_TRUE(host.memo.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(1010));
    EXPECT_TRUE(run.proceed(3, 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(1010));
    run.phase("Merges");
    EXPECT_TRUE(run.proceed(7, 0));
    EXPECT_EQ(host.memo, (std::vector<std::string>{"Profiles: 75%", "Merges: 7"}));
}

// A dialog's bar shows what the reports of known length say, in percent, and is at 0 again
// however the run ends.
TEST_F(CommandRun, ABarFollowsTheReportsAndIsBackAtZeroWhateverHappens) {
    testing::recordingbar bar;
    bar.setmax(7);
    bar.setposition(5);
    bar.positions.clear();
    try {
        tcommandrun run(false, &bar);
        EXPECT_EQ(bar.max(), 100);
        EXPECT_EQ(bar.position(), 0);
        bar.positions.clear();
        EXPECT_TRUE(run.proceed(1, 4));
        EXPECT_TRUE(run.proceed(3, 4));
        EXPECT_TRUE(run.proceed(7, 0));  // of no known length: the bar stays
        EXPECT_EQ(bar.positions, (std::vector<int32_t>{25, 75}));
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(bar.positions.back(), 0);
}

TEST_F(CommandRun, AStoppedDecompositionReportsNothing) {
    tsmat m;
    m.allocsize(3, 3);
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) m.setvalue(i, j, i == j ? 2 : 1);
    tevec d;
    int32_t count = 5;
    // Two rows to reduce, three to accumulate, three eigenvalues: eight steps.
    for (int64_t at : {1, 3, 5, 8}) {
        tsmat copy;
        copy.copyval(m);
        stopat run(at);
        errorcode = 0;
        EXPECT_FALSE(eigensym(copy, d, count, true, &run)) << at;
        EXPECT_EQ(count, 0);
        EXPECT_EQ(errorcode, 1);
    }
    // Reports that go on change nothing: eigenvalues 4, 1, 1.
    stopat never(1000);
    EXPECT_TRUE(eigensym(m, d, count, true, &never));
    EXPECT_NEAR(double(d.getvalue(1)), 4.0, 1e-6);
    EXPECT_EQ(count, 3);
}

// ---- Sweeps in the command run ----------------------------------------------------------------

// The test's message double, except that the first pumps take a while, as slow repaints would,
// and one pump sets the stop flag, as a click on Stop would.
class scriptedpumps : public testing::scriptedmessages {
public:
    scriptedpumps(std::chrono::milliseconds pause, int paused, int stopat)
        : pause_(pause), paused_(paused), stopat_(stopat) {}
    void processevents() override {
        scriptedmessages::processevents();
        if (eventpumps <= paused_) std::this_thread::sleep_for(pause_);
        if (eventpumps == stopat_) stoprequested = true;
    }

private:
    std::chrono::milliseconds pause_;
    int paused_, stopat_;
};

struct sweepcommand {
    const char* name;
    std::string line;  // the memo's line at the second report
    std::function<bool()> command;
};

class StoppedSweeps : public CommandRun, public ::testing::WithParamInterface<sweepcommand> {
protected:
    void SetUp() override {
        // A path of 40 with a triangle at its end, every node available, and an adoption index.
        edgelist edges;
        for (int32_t i = 1; i < 40; ++i) edges.emplace_back(i, i + 1);
        edges.emplace_back(38, 40);
        undirectednetwork(40, edges);
        const int32_t a = graph.GetAttributePosition("Adoption", true);
        for (int32_t i = 1; i <= 40; ++i) graph.setattributestring(i, a, std::to_string(i % 7));
        networkloaded = true;
        // Two threads, searching at most three sources ahead; a report follows every source.
        sweepthreads = 2;
        sweepslots = 3;
    }
};

// Every node's attribute texts and size.
std::vector<std::string> networktexts() {
    std::vector<std::string> out;
    for (int32_t a = 0; a < graph.alist.count(); ++a) out.push_back(graph.alist[a]);
    for (int32_t i = 1; i <= graph.np; ++i) {
        out.push_back(std::to_string(graph.node(i)->size));
        for (int32_t a = 0; a < graph.alist.count(); ++a) out.push_back(graph.node(i)->getattrib(a));
    }
    return out;
}

TEST_P(StoppedSweeps, ShowProgressInTheStopDialogAndStopWithTheNetworkAsItWas) {
    const std::vector<std::string> before = networktexts();
    // A second's pause at the first report; Stop at the second, which adds the memo's line.
    scriptedpumps messages(std::chrono::milliseconds(1010), 1, 2);
    {
        scopedmessageservice installed(&messages);
        EXPECT_FALSE(GetParam().command());
    }
    EXPECT_EQ(host.memo, std::vector<std::string>{GetParam().line});
    EXPECT_EQ(messages.eventpumps, 2);
    EXPECT_TRUE(messages.boxtexts().empty());
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(stoprequested);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(networktexts(), before);
}

TEST_F(CommandRun, CentralitiesStoppedDuringThePowerIterationsStoreNothing) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    sweepthreads = 2;
    const std::vector<std::string> before = networktexts();
    for (const bool directed : {false, true}) {
        // Each pause lets the next report pump: three for the three sources, the fourth for
        // the power iteration's first step, where Stop comes.
        scriptedpumps messages(std::chrono::milliseconds(60), 3, 4);
        scopedmessageservice installed(&messages);
        EXPECT_FALSE(directed ? directedcentrality(nullptr, 0) : undirectedcentrality(nullptr, 0));
        EXPECT_EQ(messages.eventpumps, 4);
        EXPECT_TRUE(messages.boxtexts().empty());
        EXPECT_EQ(networktexts(), before);
        EXPECT_FALSE(stoprequested);
    }
}

tprospectsoptions adoptionoptions() {
    tprospectsoptions options;
    options.adoption = graph.GetAttributePosition("Adoption", false);
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Centralities, StoppedSweeps,
    ::testing::Values(
        sweepcommand{"Undirected", "Centrality: 5%", [] { return undirectedcentrality(nullptr, -1); }},
        sweepcommand{"Directed", "Centrality: 5%", [] { return directedcentrality(nullptr, 0); }},
        sweepcommand{"PivotalMetrics", "Alpha attenuation: 5%",
                     [] { return runpivotalmetrics(tpivotaloptions{}); }},
        sweepcommand{"ProspectsAndLevers", "Alpha levers: 5%",
                     [] { return runprospectsandlevers(adoptionoptions()); }}),
    [](const ::testing::TestParamInfo<sweepcommand>& info) { return std::string(info.param.name); });

// ---- Refused tables --------------------------------------------------------------------------

struct refusal {
    const char* name;
    std::function<void()> command;
};

class RefusedTables : public CommandRun, public ::testing::WithParamInterface<refusal> {
protected:
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        // A path of 40 with a triangle at its end: every command below has work to do.
        edgelist edges;
        for (int32_t i = 1; i < 40; ++i) edges.emplace_back(i, i + 1);
        edges.emplace_back(38, 40);
        undirectednetwork(40, edges);
        networkloaded = true;
    }
    trecordpicture picture{400, 300};
};

std::vector<std::pair<int32_t, int32_t>> placesnow() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
    return out;
}

TEST_P(RefusedTables, TheCommandSaysWhatItNeededAndChangesNothing) {
    const auto before = placesnow();
    const int32_t attributes = graph.alist.count();
    // Room for the lists and vectors, not for 40 x 40 cells of 4 bytes.
    allocationcap = 5000;
    GetParam().command();
    const std::vector<std::string> boxes = testmessages().boxtexts();
    ASSERT_EQ(boxes.size(), 1u);
    // What a command names first depends on which of its tables it makes first.
    EXPECT_EQ(boxes[0].rfind("Not enough memory for the ", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(" of 40 \xC3\x97 40."), std::string::npos) << boxes[0];
    EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
    EXPECT_EQ(placesnow(), before);
    EXPECT_EQ(graph.alist.count(), attributes);
}

INSTANTIATE_TEST_SUITE_P(
    HeavyCommands, RefusedTables,
    ::testing::Values(
        refusal{"Hiclus", hiclusgeodesic}, refusal{"Minissa", [] { nonmetricmdslayout(false); }},
        refusal{"Gower", [] { gowerlayout(); }},
        refusal{"SpringScalingStart", [] { springembedding(false, 5, 100, false); }},
        refusal{"SpringFromCurrentPlaces", [] { springembedding(true, 5, 100, false); }},
        refusal{"GraphTheoretic", [] { mdslayout(true, 1, 3, 0); }},
        refusal{"PrincipalComponents", pcalayout}, refusal{"LengthBetweenness", lengthbetweenness}),
    [](const ::testing::TestParamInfo<refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gravlin
