/*
 * Tests betweenness centrality on node lists against hand-worked small graphs, networkx reference
 * values and random graphs. Each case builds a tnodelist from rows or edge pairs, runs a form and
 * reads the result back from a 1-based cell array. The reference form and the sweep form must
 * agree bit for bit at every tried thread and slot count. The tests set the globals sweepthreads,
 * sweepslots and allocationcap, and they read errorcode. The remaining cases cover progress bar
 * calls, refused allocations, alters outside the node range and flattening an adjacency list.
 */
#include "lib/ug2centralitymeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fixtures/betweenness_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/usourcesweep.h"
#include "lib/uprogressbar.h"
#include "lib/utadjlist.h"
#include "lib/utnodelist.h"
#include "lib/utrealvec.h"
#include "nodelistrows.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::fill;
using testing::nodelistrows;
using testing::randomrows;
using testing::testmessages;
using floats = std::vector<float>;

// Cell 0 is unused, so node values sit in cells 1..n. For example, n=3 with cell {0,7,8,9} yields
// {7,8,9}.
floats valuesof(const tsvec& v) {
    return floats(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// Runs the sweep form without a bar. EXPECT rather than ASSERT lets the values still come back on
// failure, so the comparison reports them.
floats betweenness(tnodelist& a, bool undir, bool norm) {
    tsvec bet;
    EXPECT_TRUE(betweennesscentrality(bet, a, undir, norm, nullptr));
    return valuesof(bet);
}

floats betweenness(const nodelistrows& rows, bool undir, bool norm) {
    tnodelist a;
    fill(a, rows);
    return betweenness(a, undir, norm);
}

TEST(Betweenness, SmallGraphsByHand) {
    struct smallcase {
        const char* name;
        nodelistrows rows;
        bool undir, norm;
        floats expected;
    };
    // Star of four leaves: the centre lies on all C(4,2)=6 leaf pairs, and undirected
    // normalisation divides by (n-1)(n-2)/2=6, giving 1. The directed divisor is (n-1)(n-2), which
    // is 2 for three nodes. With two nodes the divisor would be 0, and the values are left as they
    // are. In the diamond, 1→4 has two shortest paths, so nodes 2 and 3 each get half. The
    // duplicate arc 2→3 doubles the path count into node 3.
    const smallcase cases[] = {
        {"symmetric path", {{2}, {1, 3}, {2}}, true, false, {0, 1, 0}},
        {"symmetric path, norm divides by 1", {{2}, {1, 3}, {2}}, true, true, {0, 1, 0}},
        {"directed path", {{2}, {3}, {}}, false, false, {0, 1, 0}},
        {"directed path, norm divides by 2", {{2}, {3}, {}}, false, true, {0, 0.5f, 0}},
        {"star of four leaves", {{2, 3, 4, 5}, {1}, {1}, {1}, {1}}, true, false, {6, 0, 0, 0, 0}},
        {"star, norm", {{2, 3, 4, 5}, {1}, {1}, {1}, {1}}, true, true, {1, 0, 0, 0, 0}},
        {"two nodes, norm leaves them", {{2}, {1}}, true, true, {0, 0}},
        {"directed diamond splits the pair", {{2, 3}, {4}, {4}, {}}, false, false,
         {0, 0.5f, 0.5f, 0}},
        {"duplicate arc counts twice in the paths", {{2}, {3, 3, 4}, {5}, {5}, {}}, false, false,
         {0, static_cast<float>(13.0L / 6), static_cast<float>(4.0L / 3),
          static_cast<float>(2.0L / 3), 0}},
    };
    for (const smallcase& c : cases)
        EXPECT_EQ(betweenness(c.rows, c.undir, c.norm), c.expected) << c.name;
}

// Logs every bar call as text and records errorcode at each step, then forwards the call to the
// base bar so its clamping still applies.
class recordingbar : public tprogressbar {
public:
    std::vector<std::string> calls;
    std::vector<int32_t> errorcodes;
    void setmax(int32_t x) override {
        calls.push_back("max " + std::to_string(x));
        tprogressbar::setmax(x);
    }
    void setposition(int32_t x) override {
        calls.push_back("position " + std::to_string(x));
        tprogressbar::setposition(x);
    }
    void stepby(int32_t x) override {
        calls.push_back("step " + std::to_string(x));
        errorcodes.push_back(errorcode);
        tprogressbar::stepby(x);
    }
};

// For 250 sources the bar steps at the 100th and 200th source only; the last 50 bring no step, and
// the position returns to 0 at the end. errorcode reads 1 during the steps and 0 afterwards. The
// sequence must be the same with one thread or three.
TEST(Betweenness, TheBarStepsEveryHundredSources) {
    for (int32_t threads : {1, 3}) {
        sweepthreads = threads;
        sweepslots = 7;
        tnodelist a;
        ASSERT_TRUE(a.allocsize(250, 250));
        recordingbar bar;
        tsvec bet;
        ASSERT_TRUE(betweennesscentrality(bet, a, false, false, &bar));
        EXPECT_EQ(bar.calls, (std::vector<std::string>{"max 250", "position 0", "step 100",
                                                       "step 100", "position 0"}));
        EXPECT_EQ(bar.errorcodes, (std::vector<int32_t>{1, 1}));
        EXPECT_EQ(errorcode, 0);
    }
}

// The position stays within [0, max]. Overshooting clamps it to max, lowering max pulls it down,
// and negative values become 0.
TEST(Betweenness, ProgressBarKeepsItsPositionInRange) {
    recordingbar bar;
    bar.setmax(250);
    bar.stepby(300);
    EXPECT_EQ(bar.position(), 250);
    bar.setmax(100);
    EXPECT_EQ(bar.position(), 100);
    bar.setposition(-5);
    EXPECT_EQ(bar.position(), 0);
}

TEST(Betweenness, ARefusedAllocationFails) {
    tnodelist a;
    fill(a, {{2}, {3}, {}});
    // The allocation cap of 8 makes the run's allocation fail, so both forms report failure.
    // Single-node lookup then returns the 1E38 marker.
    allocationcap = 8;
    tsvec bet;
    EXPECT_FALSE(betweennesscentrality(bet, a, false, false, nullptr));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(betweennesscentralityreference(bet, a, false, false, nullptr));
    EXPECT_EQ(a.getbetweennessof(2, false, false, nullptr), 1E38);
}

TEST(Betweenness, AnAlterOutsideTheNodesFailsOnce) {
    tnodelist a;
    fill(a, {{2}, {3}, {}});
    // Alters 4 and 0 both lie outside nodes 1..3. Each form must show exactly one message box for
    // them and must leave the preset values 7, 8, 9 in bet untouched.
    a.appendalter(1, 4);
    a.appendalter(2, 0);
    tsvec bet;
    bet.allocsize(3, true);
    bet.cell = {0, 7, 8, 9};
    for (auto form : {betweennesscentrality, betweennesscentralityreference}) {
        testmessages().clear();
        EXPECT_FALSE(form(bet, a, false, false, nullptr));
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(), (std::vector<std::string>{"can't be!"}));
        EXPECT_EQ(valuesof(bet), (floats{7, 8, 9}));
    }
    EXPECT_EQ(a.getbetweennessof(2, false, false, nullptr), 1E38);
}

// ---- Against networkx ----

void expectnear(const floats& got, const double* expected, std::size_t n, const char* what) {
    // The tolerance is relative, 1e-4 of the expected value, with a floor of 1e-4 absolute for
    // values below 1.
    ASSERT_EQ(got.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_NEAR(got[i], expected[i], 1e-4 * std::max(std::fabs(expected[i]), 1.0))
            << what << " node " << i + 1;
}

// pairs holds flat (from, to) pairs, so count is twice the number of edges. With both set, the
// reverse arc is appended too, which makes the graph symmetric for undirected runs.
void fromedges(tnodelist& a, int32_t n, const int32_t* pairs, std::size_t count, bool both) {
    ASSERT_TRUE(a.allocsize(n, n));
    for (std::size_t k = 0; k < count; k += 2) {
        a.appendalter(pairs[k], pairs[k + 1]);
        if (both) a.appendalter(pairs[k + 1], pairs[k]);
    }
}

// Every form on the same list: the literal one, serial, and parallel at several thread and
// slot counts, all bit for bit; the result.
floats identicalforms(tnodelist& a, bool undir, bool norm) {
    tsvec ref;
    EXPECT_TRUE(betweennesscentralityreference(ref, a, undir, norm, nullptr));
    const floats expected = valuesof(ref);
    for (int32_t threads : {1, 2, 3, 8})
        for (int32_t slots : {1, 7, 64}) {
            // A single thread has no slots to vary, so only threads 1 with slots 1 runs; that
            // gives 1 + 3×3 = 10 sweep runs.
            if (threads == 1 && slots > 1) continue;
            sweepthreads = threads;
            sweepslots = slots;
            tsvec bet;
            EXPECT_TRUE(betweennesscentrality(bet, a, undir, norm, nullptr));
            // memcmp compares raw bytes, so even rounding in the last bit counts as a difference.
            // The offset of 1 skips the unused cell 0.
            EXPECT_EQ(std::memcmp(bet.cell.data() + 1, ref.cell.data() + 1,
                                  sizeof(float) * expected.size()),
                      0)
                << threads << " threads, " << slots << " slots";
        }
    return expected;
}

TEST(Betweenness, AgreesWithNetworkxAndEveryFormIsIdentical) {
    namespace x = crosscheck::betweenness;
    tnodelist ba;
    fromedges(ba, x::banodes, x::baedges, std::size(x::baedges), true);
    expectnear(identicalforms(ba, true, false), x::baraw, x::banodes, "BA raw");
    // Normalised values are checked on the sweep form only; the raw values already showed that all
    // forms are identical.
    expectnear(betweenness(ba, true, true), x::banormed, x::banodes, "BA normalised");
    tnodelist di;
    fromedges(di, x::dinodes, x::diarcs, std::size(x::diarcs), false);
    expectnear(identicalforms(di, false, false), x::diraw, x::dinodes, "digraph raw");
    expectnear(betweenness(di, false, true), x::dinormed, x::dinodes, "digraph normalised");
}

TEST(Betweenness, SmallRandomGraphsAndDuplicatesAreIdenticalInEveryForm) {
    std::mt19937 rng(5);
    for (int round = 0; round < 30; ++round) {
        nodelistrows rows = randomrows(8 + round, 0.15, rng);
        // Every third round, each non-empty row repeats its first alter and gains a self-loop. Row
        // index plus one is that row's own node number.
        if (round % 3 == 0)  // duplicates and loops
            for (auto& row : rows)
                if (!row.empty()) {
                    row.push_back(row.front());
                    row.push_back(static_cast<int32_t>(&row - rows.data()) + 1);
                }
        tnodelist a;
        fill(a, rows);
        // undir is set on even rounds, and norm is set when round % 4 is 0 or 1, so all four flag
        // pairs occur.
        identicalforms(a, round % 2 == 0, round % 4 < 2);
    }
}

TEST(Betweenness, PathCountsBeyondSixtyFourBits) {
    // 60 layers of 5 nodes, each tied to 3 random nodes of the next layer: the path counts
    // pass 2^64, so the additions round, and in the same order in every form.
    std::mt19937 rng(60);
    const int32_t layers = 60, width = 5;
    nodelistrows rows(static_cast<std::size_t>(layers * width));
    for (int32_t l = 0; l + 1 < layers; ++l)
        for (int32_t k = 0; k < width; ++k) {
            std::vector<int32_t> next{1, 2, 3, 4, 5};
            std::shuffle(next.begin(), next.end(), rng);
            for (int32_t t = 0; t < 3; ++t)
                rows[static_cast<std::size_t>(l * width + k)].push_back((l + 1) * width +
                                                                        next[static_cast<std::size_t>(t)]);
        }
    tnodelist a;
    fill(a, rows);
    const floats bet = identicalforms(a, false, false);
    // Index 150 is the first node of layer 30, the middle layer, reached through the overflowing
    // path counts.
    EXPECT_GT(bet[static_cast<std::size_t>(30 * width)], 0);
}

TEST(Betweenness, FlatGraphFromAnAdjacencyListKeepsListOrder) {
    tadjlist adj;
    ASSERT_TRUE(adj.allocsize(3, 3));
    adj.addarc(1, 3);
    adj.addarc(1, 2);
    adj.addarc(1, 3);
    adj.addarc(2, 7);
    // Alters keep list order, including the duplicate 1→3, while the arc to 7, outside the three
    // nodes, is dropped. first gives node v's out-arcs as [first[v], first[v+1]). infirst counts
    // in-arcs cumulatively: none into 1, one into 2, two into 3.
    const flatgraph g = flatten(adj);
    EXPECT_EQ(g.alters, (std::vector<int32_t>{3, 2, 3}));
    EXPECT_EQ(g.first, (std::vector<int32_t>{0, 0, 3, 3, 3}));
    EXPECT_EQ(g.infirst, (std::vector<int32_t>{0, 0, 0, 1, 3}));
}

}  // namespace
}  // namespace gravlin
