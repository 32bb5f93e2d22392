/*
 * Tests kcoresattribute, which stores each node's core number as the text attribute *K-core and
 * makes it the current attribute. Small hand-made networks cover a pendant, an isolate, a hidden
 * node and a self-loop, and reference tables cover three known networks. A randomised test
 * compares the attribute with kcores run on a tnodelist filled edge by edge. The KCores fixture
 * installs a recordinghost so the data-change notices sent by a run can be counted.
 */
#include "network/ukcores.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/analysis_crosscheck.h"
#include "lib/utivec.h"
#include "lib/utnodelist.h"
#include "network/gv_data.h"

namespace gravlin {
namespace {

namespace cc = testing::crosscheck;
using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::currentattribute;
using testing::edgelist;
using testing::recordinghost;
using testing::undirectednetwork;
using texts = std::vector<std::string>;

class KCores : public ::testing::Test {
protected:
    // host is declared first, so it is built before installed is constructed from it and destroyed
    // after installed lets it go.
    recordinghost host;
    tscopedhost installed{host};
};

// Turns expected core numbers into the decimal texts the attribute holds.
texts decimal(const std::vector<int32_t>& values) {
    texts out;
    for (int32_t v : values) out.push_back(std::to_string(v));
    return out;
}

TEST_F(KCores, TrianglePendantAndIsolate) {
    // The triangle 1-2-3 gives core 2, node 4 hangs by a single tie for core 1, and the isolate 5
    // gets 0.
    undirectednetwork(5, {{1, 2}, {1, 3}, {2, 3}, {3, 4}});
    kcoresattribute();
    EXPECT_EQ(attributevalues("*K-core"), (texts{"2", "2", "2", "1", "0"}));
    EXPECT_EQ(currentattribute(), "*K-core");
    // A run sends exactly one data-change notice.
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(KCores, HiddenNodeHasCoreZeroAndStarIsAllOnes) {
    undirectednetwork(6, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {5, 6}});
    // With node 6 hidden, node 5 keeps only its tie to node 1, so the whole visible network is a
    // star and every visible node has core 1.
    graph.node(6)->active = false;
    kcoresattribute();
    EXPECT_EQ(attributevalues("*K-core"), (texts{"1", "1", "1", "1", "1", "0"}));
}

// A loop is not a neighbour: it must not lift node 4 into the 2-core beside its one tie.
TEST_F(KCores, SelfLoopDoesNotRaiseTheCore) {
    addnodes(4);
    addarcs({{1, 2}, {1, 3}, {2, 3}, {2, 4}, {4, 4}});
    kcoresattribute();
    EXPECT_EQ(attributevalues("*K-core"), (texts{"2", "2", "2", "1"}));
}

TEST_F(KCores, CoreNumbersMatchNetworkx) {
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
        kcoresattribute();
        EXPECT_EQ(attributevalues("*K-core"), decimal(f.cores));
    }
}

// The marker fill gives the cores a node list filled edge by edge with its duplicate test
// gives.
TEST_F(KCores, MarkerFillMatchesEdgeByEdgeFill) {
    std::mt19937 random(55);
    for (int32_t round = 0; round < 20; ++round) {
        resetprogramstate();
        // Between 2 and 81 nodes and up to 4n arcs, loops and repeats included, drawn from a fixed
        // seed so a failing round can be replayed.
        const int32_t n = 2 + static_cast<int32_t>(random() % 80);
        edgelist arcs;
        for (int32_t e = static_cast<int32_t>(random() % (4 * n)); e > 0; --e)
            arcs.emplace_back(1 + random() % n, 1 + random() % n);
        addnodes(n);
        addarcs(arcs);
        kcoresattribute();
        tnodelist nodes;
        nodes.allocate(n, n, 1, true, false);
        for (const auto& [a, b] : arcs)
            if (a != b) nodes.addedge(a, b);
        tivec core;
        kcores(nodes, core);
        texts expected;
        for (int32_t i = 1; i <= n; ++i) expected.push_back(std::to_string(core.getvalue(i)));
        EXPECT_EQ(attributevalues("*K-core"), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace gravlin
