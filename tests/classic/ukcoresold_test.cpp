/*
 * Tests the older k-core routine, kcoresattributeold, which stores each node's core number as text
 * in the "*K-core" attribute. Hand-checked small networks and reference fixtures fix the expected
 * numbers. Random networks with loops, repeated arcs and inactive nodes and links check that it
 * stores the same texts as kcoresattribute. A literal recount checks that peelcores removes nodes
 * in the same batches. A last test lowers the allocation cap and checks that a refused matrix
 * shows a box and changes nothing.
 */
#include "classic/ukcoresold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "classic/utbmat.h"
#include "lib/ucommon.h"
#include "lib/utivec.h"
#include "network/analysisnetworks.h"
#include "network/fixtures/analysis_crosscheck.h"
#include "network/gv_data.h"
#include "network/ukcores.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

namespace cc = testing::crosscheck;
using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::currentattribute;
using testing::edgelist;
using testing::recordinghost;
using testing::testmessages;
using testing::undirectednetwork;
using texts = std::vector<std::string>;

class KcoresOld : public ::testing::Test {
protected:
    recordinghost host;
    // The host is declared first, so it is built before it is installed and outlives the
    // installation.
    tscopedhost installed{host};
};

// Attribute values are compared as texts, so the fixtures' integer core numbers are turned into
// decimal strings first.
texts decimal(const std::vector<int32_t>& values) {
    texts out;
    for (int32_t v : values) out.push_back(std::to_string(v));
    return out;
}

TEST_F(KcoresOld, CoresOfSmallNetworks) {
    struct row {
        const char* what;
        int32_t n;
        edgelist arcs;  // as links, in this order
        texts cores;
    };
    // Expected cores are listed in node order. In "loop only", node 1's only link is to itself, so
    // both nodes end with core 0.
    const row cases[] = {
        {"isolate", 1, {}, {"0"}},
        {"triangle", 3, {{1, 2}, {2, 3}, {3, 1}}, {"2", "2", "2"}},
        {"path of 4", 4, {{1, 2}, {2, 3}, {3, 4}}, {"1", "1", "1", "1"}},
        {"K4", 4, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}, {"3", "3", "3", "3"}},
        {"triangle with a pendant", 4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}}, {"2", "2", "2", "1"}},
        // a <-> b as two arcs is one neighbour: b keeps core 1, not 2.
        {"opposite arcs", 3, {{1, 2}, {2, 1}, {2, 3}}, {"1", "1", "1"}},
        // The loop at 4 gives no second neighbour.
        {"self-loop", 4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 4}}, {"2", "2", "2", "1"}},
        {"loop only", 2, {{1, 1}}, {"0", "0"}},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty program and a cleared host, so the change count covers
        // this row's run only.
        resetprogramstate();
        host.clear();
        addnodes(c.n);
        addarcs(c.arcs);
        kcoresattributeold();
        EXPECT_EQ(attributevalues("*K-core"), c.cores);
        EXPECT_EQ(currentattribute(), "*K-core");
        // One run must report exactly one data change.
        EXPECT_EQ(host.datachanges(), 1);
    }
}

TEST_F(KcoresOld, UnavailableLinksAndNodesCountForNothing) {
    undirectednetwork(4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}});
    // With every link inactive, no node has a neighbour, so every core is 0.
    for (int32_t k = 1; k <= graph.nl; ++k) graph.link(k)->active = false;
    kcoresattributeold();
    EXPECT_EQ(attributevalues("*K-core"), (texts{"0", "0", "0", "0"}));

    resetprogramstate();
    undirectednetwork(4, {{1, 2}, {2, 3}, {3, 1}, {3, 4}});
    // Without node 1, the network is the path 2-3-4: those nodes get core 1, and the inactive node
    // gets 0.
    graph.node(1)->active = false;
    kcoresattributeold();
    EXPECT_EQ(attributevalues("*K-core"), (texts{"0", "1", "1", "1"}));
}

TEST_F(KcoresOld, CoreNumbersMatchNetworkx) {
    struct fixture {
        const char* name;
        int32_t n;
        const edgelist& edges;
        const std::vector<int32_t>& cores;
    };
    for (const fixture& f :
         {fixture{"karate", cc::karate_n, cc::karate_edges, cc::karate_cores},
          fixture{"florentine", cc::florentine_n, cc::florentine_edges, cc::florentine_cores},
          fixture{"sparse", cc::sparse_n, cc::sparse_edges, cc::sparse_cores}}) {
        SCOPED_TRACE(f.name);
        resetprogramstate();
        undirectednetwork(f.n, f.edges);
        kcoresattributeold();
        EXPECT_EQ(attributevalues("*K-core"), decimal(f.cores));
        const texts older = attributevalues("*K-core");
        resetprogramstate();
        undirectednetwork(f.n, f.edges);
        // The newer routine must store the same texts on the same network.
        kcoresattribute();
        EXPECT_EQ(attributevalues("*K-core"), older);
    }
}

// Random networks with loops, opposite arcs and hidden nodes and ties.
void randomnetwork(std::mt19937& random, int32_t n) {
    addnodes(n);
    edgelist arcs;
    // Draws between 0 and 3n arcs with endpoints uniform in 1..n, so loops and repeated or
    // opposite arcs occur.
    for (int32_t e = static_cast<int32_t>(random() % (3 * n + 1)); e > 0; --e)
        arcs.emplace_back(1 + random() % n, 1 + random() % n);
    addarcs(arcs);
    // About one node in ten and one link in twelve are made inactive.
    for (int32_t i = 1; i <= n; ++i)
        if (random() % 10 == 0) graph.node(i)->active = false;
    for (int32_t k = 1; k <= graph.nl; ++k)
        if (random() % 12 == 0) graph.link(k)->active = false;
}

TEST_F(KcoresOld, StoresTheCurrentBuildsTextsOnRandomNetworks) {
    std::mt19937 random(23);
    for (int32_t round = 0; round < 20; ++round) {
        // Each round draws its own seed, so both builds below can replay the same draws in the
        // same order and get the same network.
        const auto seed = static_cast<uint32_t>(random());
        const int32_t n = 1 + static_cast<int32_t>(random() % 60);
        std::mt19937 build(seed);
        resetprogramstate();
        randomnetwork(build, n);
        kcoresattribute();
        const texts current = attributevalues("*K-core");
        // Reseeding replays the draws, so the old routine sees the network the current one saw.
        build.seed(seed);
        resetprogramstate();
        randomnetwork(build, n);
        kcoresattributeold();
        EXPECT_EQ(attributevalues("*K-core"), current) << "round " << round;
    }
}

// The routine as first written: every peeling step counts each candidate's neighbours among
// the candidates again.
void literalpeeling(const tbmat& a, int32_t np, std::vector<int32_t>& core,
                    tpeelingsteps& steps) {
    // Node indexes start at 1. j is the shell under test. Each pass removes the remaining nodes
    // with fewer than j remaining neighbours, until a pass removes none. A triangle keeps degree 2
    // through j = 1 and j = 2, then loses all three nodes at j = 3 with core 2.
    core.assign(std::size_t(np) + 1, 0);
    std::vector<int32_t> remaining(std::size_t(np) + 1, 1), degree(std::size_t(np) + 1, 0);
    int32_t j = 0;
    bool goon = true;
    while (goon) {
        ++j;
        std::vector<int32_t> removals;
        do {
            std::vector<int32_t> candidates;
            for (int32_t u = 1; u <= np; ++u)
                if (remaining[std::size_t(u)] == 1) candidates.push_back(u);
            goon = false;
            for (int32_t u : candidates) {
                degree[std::size_t(u)] = 0;
                for (int32_t v : candidates)
                    if (v != u && a.getvalue(u, v) > 0) ++degree[std::size_t(u)];
                // The outer loop stops after a j whose last pass found no remaining node with a
                // neighbour.
                if (degree[std::size_t(u)] > 0) goon = true;
            }
            removals.clear();
            for (int32_t u : candidates)
                if (degree[std::size_t(u)] < j) removals.push_back(u);
            for (int32_t u : removals) {
                remaining[std::size_t(u)] = 0;
                // A node removed while shell j is tested had fewer than j neighbours left, so its
                // core is j - 1.
                core[std::size_t(u)] = j - 1;
            }
            // Each nonempty batch is recorded, so the steps keep the order of removal as well as
            // its grouping.
            if (!removals.empty()) steps.push_back(removals);
        } while (!removals.empty());
    }
}

TEST_F(KcoresOld, IncrementalDegreesPeelAsTheLiteralRecount) {
    std::mt19937 random(8);
    for (const int32_t np : {1, 2, 5, 17, 60, 150, 300}) {
        for (int32_t round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::to_string(np) + " nodes, round " + std::to_string(round));
            tbmat a;
            ASSERT_TRUE(a.alloc(np, np, true));
            // Dense and sparse rounds, with some loops.
            const uint32_t per = round == 0 ? 2 : round == 1 ? 8 : 40;
            for (int32_t u = 1; u <= np; ++u)
                for (int32_t v = u; v <= np; ++v)
                    if (random() % per == 0) {
                        a.setvalue(u, v, 1);
                        a.setvalue(v, u, 1);
                    }
            std::vector<int32_t> expectedcore;
            tpeelingsteps expectedsteps, steps;
            literalpeeling(a, np, expectedcore, expectedsteps);
            tivec core;
            peelcores(a, np, core, &steps);
            // Batches must match one for one, not only the final core numbers.
            EXPECT_EQ(steps, expectedsteps);
            for (int32_t u = 1; u <= np; ++u)
                ASSERT_EQ(core.getvalue(u), expectedcore[std::size_t(u)]) << "node " << u;
        }
    }
}

TEST_F(KcoresOld, RefusedMatrixShowsTheBoxAndStoresNothing) {
    undirectednetwork(600, {{1, 2}, {2, 3}});
    const int32_t attributes = graph.alist.count();
    const int32_t version = networkversion;
    // The cap is lowered so the matrix for 600 nodes cannot be allocated.
    allocationcap = 1024;
    kcoresattributeold();
    // The cap is restored at once, so later code and tests allocate normally.
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(testmessages().boxtexts(), (texts{"Unable to allocate memory."}));
    // A refused run adds no attribute, leaves the network version as it was, and reports no data
    // change.
    EXPECT_EQ(graph.alist.count(), attributes);
    EXPECT_EQ(graph.GetAttributePosition("*K-core", false), -1);
    EXPECT_EQ(networkversion, version);
    EXPECT_EQ(host.datachanges(), 0);
}

}  // namespace
}  // namespace gravlin
