/*
 * Tests the polishing clustering core. It takes a starting partition from a node attribute or
 * deals groups at random, moves actors between groups over iterations, and stores the result as a
 * Polished attribute and node colors. Tests set core.start through startfrom, then either step
 * buildactors and getstartingpartition by hand or call run, which collects each iteration's total.
 * A fixed randomize clock makes random deals repeatable, and a recording host counts data changes
 * and calls.
 */
#include "network/gv_polish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::edgelist;
using testing::recordinghost;
using testing::testmessages;
using texts = std::vector<std::string>;
using classes = std::vector<int32_t>;

// Two triangles joined by the bridge 3-4.
const edgelist twotriangles = {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}};

// Attribute name with the given texts on nodes 1, 2, ...; its position.
int32_t settexts(const std::string& name, const texts& values) {
    const int32_t a = graph.GetAttributePosition(name, true);
    for (std::size_t i = 0; i < values.size(); ++i)
        graph.setattributestring(static_cast<int32_t>(i) + 1, a, values[i]);
    return a;
}

classes classesof(const tivec& p) {
    classes out;
    for (int32_t i = 1; i <= p.n; ++i) out.push_back(p.getvalue(i));
    return out;
}

class PolishClustering : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed gives the same random start every time, which the random, stop and
        // incremental tests rely on.
        setrandomizeclock([] { return uint64_t{20261214}; });
    }

    // Starts from attribute a (or a random deal of groups when a < 0).
    void startfrom(int32_t a, const std::string& groups = "2") {
        core.start.random = a < 0;
        core.start.attribute = a;
        core.start.groups = groups;
    }

    // A run of maxiterations; the running totals it showed.
    classes run(int32_t maxiterations) {
        classes shown;
        // The callback gets the running total after each iteration, so the list has one entry per
        // iteration.
        core.run(maxiterations, [&shown](int32_t total) { shown.push_back(total); });
        return shown;
    }

    recordinghost host;
    tscopedhost installed{host};
    tpolishcore core;
};

TEST_F(PolishClustering, AttributeStartAndItsAgreement) {
    addnodes(6);
    addarcs(twotriangles);
    startfrom(settexts("start", {"b", "b", "a", "b", "a", "a"}));
    ASSERT_TRUE(core.buildactors());
    ASSERT_TRUE(core.getstartingpartition());
    EXPECT_EQ(core.nactors, 6);
    EXPECT_EQ(core.ngroups, 2);
    // Groups are numbered by first appearance: "b" on node 1 becomes 1 and "a" becomes 2.
    EXPECT_EQ(classesof(core.p), (classes{1, 1, 2, 1, 2, 2}));
    EXPECT_EQ(core.agreement(), 2);
}

TEST_F(PolishClustering, OneIterationSettlesTheTriangles) {
    addnodes(6);
    addarcs(twotriangles);
    startfrom(settexts("start", {"b", "b", "a", "b", "a", "a"}));
    // Starting from 1,1,2,1,2,2, actors 3 and 4 change class to match their triangles, and the
    // total stays at 2 for the second iteration.
    EXPECT_EQ(run(2), (classes{2, 2}));
    EXPECT_EQ(classesof(core.p), (classes{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(attributevalues("Polished"), (texts{"1", "1", "1", "2", "2", "2"}));
    EXPECT_EQ(graph.node(1)->color, partitioncolor(1));
    EXPECT_EQ(graph.node(6)->color, partitioncolor(2));
    EXPECT_EQ(host.datachanges(), 1);
    // Events ran during the run, with input held back, and once more after it.
    EXPECT_GE(testmessages().eventpumps, 2);
    // The host must record a "hold input" call among its calls, and exactly one close.
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "hold input"), host.calls.end());
    EXPECT_EQ(host.closes, 1);
}

TEST_F(PolishClustering, AlternatingStartEndsWithTheLoneActor) {
    addnodes(6);
    addarcs(twotriangles);
    startfrom(settexts("start", {"1", "2", "1", "2", "1", "2"}));
    EXPECT_EQ(run(5).back(), 2);
    EXPECT_EQ(classesof(core.p), (classes{1, 1, 1, 1, 1, 2}));
}

TEST_F(PolishClustering, RandomStartDealsGroupsThenPermutes) {
    addnodes(7);
    addarcs(twotriangles);
    graph.addlink(7, 1, 1, 1);
    startfrom(-1, "3");
    ASSERT_TRUE(core.buildactors());
    ASSERT_TRUE(core.getstartingpartition());
    tivec dealt;
    dealt.allocate(7, true);
    dealt.n = 7;
    // The expected deal cycles 1, 2, 3 over seven actors and is permuted under the same fixed
    // seed. core.p must equal it and differ from the unpermuted cycle.
    const classes deal = {1, 2, 3, 1, 2, 3, 1};
    for (int32_t i = 1; i <= 7; ++i) dealt.setvalue(i, deal[std::size_t(i - 1)]);
    dealt.randomlypermute(true);
    EXPECT_EQ(core.ngroups, 3);
    EXPECT_EQ(classesof(core.p), classesof(dealt));
    EXPECT_NE(classesof(core.p), deal);
}

TEST_F(PolishClustering, HiddenGroupCountIsReadWithoutAnAttribute) {
    addnodes(6);
    addarcs(twotriangles);
    core.start.random = false;
    core.start.attribute = -1;
    core.start.groups = "3";
    ASSERT_TRUE(core.buildactors());
    ASSERT_TRUE(core.getstartingpartition());
    EXPECT_EQ(core.ngroups, 3);
}

TEST_F(PolishClustering, IsolatesGetTheMissingCode) {
    addnodes(7);
    addarcs(twotriangles);
    startfrom(settexts("start", {"b", "b", "a", "b", "a", "a", "a"}));
    run(3);
    // Node 7 has no ties, so it gets -999 instead of a group.
    EXPECT_EQ(attributevalues("Polished"), (texts{"1", "1", "1", "2", "2", "2", "-999"}));
}

TEST_F(PolishClustering, UnusableStartStoresNothingYetRefreshes) {
    struct row {
        int32_t attribute;
        std::string groups;
        texts boxes;
    };
    // Attribute 99 does not exist and fails without a box, while group counts of 0 or "abc" raise
    // one. In each case nothing is stored, yet the host sees one data change.
    const std::vector<row> rows = {
        {99, "2", {}},
        {-1, "0", {"The number of groups must be at least 1."}},
        {-1, "abc", {"The number of groups must be at least 1."}},
    };
    for (const row& r : rows) {
        resetprogramstate();
        testmessages().clear();
        host.clear();
        addnodes(6);
        addarcs(twotriangles);
        startfrom(r.attribute, r.groups);
        EXPECT_FALSE(core.run(10, {})) << r.groups;
        EXPECT_EQ(graph.GetAttributePosition("Polished", false), -1) << r.groups;
        EXPECT_EQ(host.datachanges(), 1) << r.groups;
        EXPECT_EQ(testmessages().boxtexts(), r.boxes) << r.groups;
    }
}

TEST_F(PolishClustering, StopBeforeTheRunDoesNotEndIt) {
    addnodes(6);
    addarcs(twotriangles);
    startfrom(-1, "2");
    const classes plain = run(10);
    const classes partition = classesof(core.p);
    // A stop pressed beforehand is cleared when the run starts. The run then repeats the plain
    // one, since the fixed seed gives the same start.
    core.stoppressed = true;
    EXPECT_EQ(run(10), plain);
    EXPECT_EQ(classesof(core.p), partition);
    EXPECT_FALSE(core.stoppressed);
}

TEST_F(PolishClustering, EmptyTextsAreAGroupOfTheirOwn) {
    addnodes(5);
    addarcs({{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    startfrom(settexts("start", {"a", "", "b", "a", ""}));
    ASSERT_TRUE(core.buildactors());
    ASSERT_TRUE(core.getstartingpartition());
    // Empty text forms its own group, numbered 2 by first appearance. It is not treated as
    // missing, so no actor gets -999.
    EXPECT_EQ(classesof(core.p), (classes{1, 2, 3, 1, 2}));
    EXPECT_EQ(core.ngroups, 3);
    run(3);
    for (const std::string& text : attributevalues("Polished")) EXPECT_NE(text, "-999");
}

TEST_F(PolishClustering, IncrementalAgreementMakesTheSameMoves) {
    std::mt19937 random(7835);
    for (int trial = 0; trial < 6; ++trial) {
        resetprogramstate();
        setrandomizeclock([trial] { return uint64_t(1000 + trial); });
        // Random digraphs of 20 to 60 nodes, with about five outgoing ties per node and occasional
        // self-loops. The seed changes per trial and the group count cycles from 2 to 5.
        const int32_t n = std::uniform_int_distribution<int32_t>(20, 60)(random);
        addnodes(n);
        std::bernoulli_distribution tie(5.0 / n), loop(0.05);
        for (int32_t i = 1; i <= n; ++i) {
            if (loop(random)) graph.addlink(i, i, 1, 1);
            for (int32_t j = 1; j <= n; ++j)
                if (j != i && tie(random)) graph.addlink(i, j, 1, 1);
        }
        const std::string groups = std::to_string(2 + trial % 4);
        std::vector<classes> trails, partitions;
        // Both modes start from the same seeded deal, so their totals and final partitions must
        // match exactly.
        for (const bool incremental : {false, true}) {
            core.incremental = incremental;
            startfrom(-1, groups);
            trails.push_back(run(20));
            partitions.push_back(classesof(core.p));
        }
        EXPECT_EQ(trails[0], trails[1]) << "trial " << trial;
        EXPECT_EQ(partitions[0], partitions[1]) << "trial " << trial;
        EXPECT_GT(trails[0].back(), 0) << "trial " << trial;
    }
}

}  // namespace
}  // namespace gravlin
