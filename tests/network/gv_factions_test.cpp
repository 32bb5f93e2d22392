/*
 * Tests the faction search at three levels: the fitness values computed from a partition's pair
 * sums over a core graph, the core built from the network with its pendant nodes set aside, and
 * the sweeps that move nodes between groups. Fitness tests set the core directly through setcore,
 * while the other tests build a network with addnodes and addarcs and let buildcore derive the
 * core. The FactionsRun fixture installs a recording host and runs the whole routine, checking the
 * memo line, the *FactionsK attribute, node colours and the refusal of bad group counts. Loops
 * call resetprogramstate so each case starts from an empty program.
 */
#include "network/gv_factions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/factions_crosscheck.h"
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
using testing::currentattribute;
using testing::edgelist;
using testing::recordinghost;
using testing::testmessages;
using texts = std::vector<std::string>;

// Two triangles joined by the bridge 3-4, and the pendant 7 hanging on node 1.
const edgelist f1 = {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6}, {3, 4}, {7, 1}};
// The 4-cycle 1-2-3-4-1, where every node has exactly two neighbours and nodes 1 and 3, and 2 and
// 4, are not tied.
const edgelist c4 = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

// Nodes are added before the arcs so that every endpoint of links, numbered from 1, already
// exists.
void network(int32_t n, const edgelist& links) {
    addnodes(n);
    addarcs(links);
}

// A partition with the given classes of nodes 1, 2, ...
struct partition {
    // The vector is indexed from 1 like the nodes, so classes[i] is stored at i + 1: for {1, 1,
    // 2}, node 3 is in class 2.
    explicit partition(const std::vector<int32_t>& classes) {
        v.allocate(static_cast<int32_t>(classes.size()), true);
        v.n = static_cast<int32_t>(classes.size());
        for (std::size_t i = 0; i < classes.size(); ++i)
            v.setvalue(static_cast<int32_t>(i) + 1, classes[i]);
    }
    // The conversion lets a partition be passed wherever the run expects a tivec, as in
    // pairsums(partition(...)).
    operator const tivec&() const { return v; }
    tivec v;
};

// Reads positions 1..p.n back into a vector indexed from 0, undoing the partition constructor.
std::vector<int32_t> classesof(const tivec& p) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= p.n; ++i) out.push_back(p.getvalue(i));
    return out;
}

// The core set to the graph of edges on nodes 1..n, as the fitness functions see it.
void setcore(tfactionsrun& run, int32_t n, const edgelist& edges) {
    // n is set before the core is allocated, and the distances are built only after every edge is
    // in, so the correlation sees the whole core.
    run.n = n;
    run.core.allocate(n, n, 1, true, false);
    for (const auto& [a, b] : edges) run.core.addedgeifnew(a, b);
    run.builddistances();
}

// One expected case: a core of n nodes with its edges, the classes of nodes 1..n, and the expected
// E, P and r; hasr is false where r is not checked.
struct fitnessrow {
    int32_t n;
    edgelist edges;
    std::vector<int32_t> classes;
    long double e, p, r;
    bool hasr;
};

TEST(FactionsFitness, ErrorsProductAndCorrelationOfGivenPartitions) {
    const edgelist path = {{1, 2}, {2, 3}};
    // The expected values count ordered pairs: E adds untied pairs within a class to tied pairs
    // between classes, and P multiplies the two. For c4 with {1, 2, 1, 2}, the pairs 1-3 and 2-4
    // give 4 untied ordered pairs within classes and all four edges give 8 between, so E = 12 and
    // P = 32.
    const std::vector<fitnessrow> rows = {
        {3, path, {1, 1, 2}, 2, 0, 0, false},
        {4, c4, {1, 1, 2, 2}, 4, 0, -0.5L, true},
        {4, c4, {1, 2, 1, 2}, 12, 32, 1, true},
        {4, c4, {1, 2, 2, 2}, 6, 8, 0, true},
        // One class: E = W - Tin, no tie between classes.
        {3, path, {1, 1, 1}, 6 - 4, 0, 0, true},
        {4, c4, {1, 1, 1, 1}, 12 - 8, 0, 0, true},
    };
    for (const fitnessrow& row : rows) {
        tfactionsrun run(2, true);
        setcore(run, row.n, row.edges);
        const tpairsums s = run.pairsums(partition(row.classes));
        const std::string label =
            "n " + std::to_string(row.n) + " first class " + std::to_string(row.classes[1]);
        EXPECT_EQ(run.fitnessof(tfactionsfitness::errors, s), row.e) << label;
        EXPECT_EQ(run.fitnessof(tfactionsfitness::product, s), row.p) << label;
        // E and P are counts and are compared exactly; r is a ratio and is compared within 1e-12.
        if (row.hasr) {
            EXPECT_NEAR(double(run.fitnessof(tfactionsfitness::correlation, s)), double(row.r),
                        1e-12)
                << label;
        }
    }
}

TEST(FactionsFitness, SelfLoopAddsNoTiedPair) {
    tfactionsrun plain(2, true), looped(2, true);
    setcore(plain, 4, c4);
    // The loop on node 2 must leave every pair sum unchanged, whatever the partition.
    setcore(looped, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 2}});
    for (const std::vector<int32_t>& classes :
         {std::vector<int32_t>{1, 1, 2, 2}, {1, 2, 1, 2}, {2, 2, 2, 1}})
        EXPECT_EQ(plain.pairsums(partition(classes)), looped.pairsums(partition(classes)));
}

// Checks the correlation on a larger graph against the value stored in the fixture.
TEST(FactionsFitness, CorrelationMatchesNumpy) {
    tfactionsrun run(3, true);
    setcore(run, crosscheck::factionsnodes, crosscheck::factionsedges);
    const tpairsums s = run.pairsums(partition(crosscheck::factionspartition));
    EXPECT_NEAR(double(run.fitnessof(tfactionsfitness::correlation, s)),
                crosscheck::factionscorrelation, 1e-12);
}

// In f1, nodes 1 to 6 each have at least two neighbours and enter the core; node 7 has only node
// 1.
TEST(FactionsCore, DegreeTwoNodesInOrderOfAppearanceAndPendantsOnce) {
    network(7, f1);
    tfactionsrun run(2, false);
    run.buildcore();
    EXPECT_EQ(run.n, 6);
    // corenode maps each core index to its network node; position 0 is unused, so the core indices
    // match the nodes here.
    EXPECT_EQ(run.corenode, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(run.pendants, (std::vector<int32_t>{7}));
    EXPECT_EQ(run.core.nalter(1), 2);  // the pendant's tie stays out
}

// Node 4 is neither in the core nor a pendant, so it appears in neither list.
TEST(FactionsCore, SelfLoopCountsTowardsTheDegreeButAddsNoPair) {
    // Node 2 has one neighbour and a self-loop: degree 2, so it enters the core. Node 3 is a
    // pendant of node 1; the star centre 4 has no neighbour of degree 2 and stays out.
    network(6, {{3, 1}, {1, 2}, {2, 2}, {4, 5}, {4, 6}});
    tfactionsrun run(2, false);
    run.buildcore();
    EXPECT_EQ(run.corenode, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(run.pendants, (std::vector<int32_t>{3, 5, 6}));
    // The single tie 1-2 counts in both directions, which gives the 2s; the loop on node 2 adds
    // nothing.
    EXPECT_EQ(run.pairsums(partition({1, 1})), (tpairsums{2, 2, 0, 0}));
    EXPECT_EQ(run.pairsums(partition({1, 2})), (tpairsums{0, 0, 2, 0}));
}

// The P values of the moves a sweep accepts: the running minima of the calls.
std::vector<float> acceptedproducts(tfactionsrun& run, tivec& part, int32_t& sweeps) {
    std::vector<float> values;
    const tfitnessfunction product = run.fitnessfunction(tfactionsfitness::product, false);
    // polish returns the number of sweeps it made, which the caller compares.
    sweeps = run.polish(part, [&](tivec& c, int32_t u, bool& stop) {
        const long double f = product(c, u, stop);
        if (values.empty() || float(f) < values.back()) values.push_back(float(f));
        return f;
    });
    return values;
}

// Each row gives a start partition, the partition the sweeps must reach, the accepted P values in
// order and the sweep count.
TEST(FactionsSweeps, FirstImprovementFromTwoStarts) {
    struct row {
        int32_t k;
        std::vector<int32_t> start, result;
        std::vector<float> products;
        int32_t sweeps;
    };
    const std::vector<row> rows = {
        {2, {1, 1, 2, 1, 2, 2}, {1, 1, 1, 2, 2, 2}, {80, 16, 0}, 2},
        // A best-of-scan reading would end in (3,3,3,1,1,1).
        {3, {1, 3, 3, 3, 1, 3}, {2, 1, 2, 3, 3, 3}, {64, 48, 40, 20, 0}, 2},
    };
    for (const row& r : rows) {
        // Each row rebuilds f1 from an empty program so that the rows do not share nodes.
        resetprogramstate();
        network(7, f1);
        tfactionsrun run(r.k, false);
        run.buildcore();
        partition part(r.start);
        int32_t sweeps = 0;
        EXPECT_EQ(acceptedproducts(run, part.v, sweeps), r.products) << "k " << r.k;
        EXPECT_EQ(classesof(part), r.result) << "k " << r.k;
        EXPECT_EQ(sweeps, r.sweeps) << "k " << r.k;
    }
}

// The fixture collects each memo line that runfactions reports and returns them in order.
class FactionsRun : public ::testing::Test {
protected:
    texts run(int32_t k, bool quality) {
        texts memo;
        runfactions(k, quality, [&memo](const std::string& line) { memo.push_back(line); });
        return memo;
    }

    recordinghost host;
    // The recording host is declared first, so it exists before tscopedhost installs it for the
    // length of the test.
    tscopedhost installed{host};
};

TEST_F(FactionsRun, SpeedSplitsTheTrianglesAndThePendantFollowsItsNeighbour) {
    network(7, f1);
    const int32_t version = networkversion;
    // Splitting at the bridge leaves both triangles complete and only the tie 3-4 between the
    // groups, counted in both directions: E = 2.
    EXPECT_EQ(run(2, false), texts{"Fitness =   2.000"});
    const texts v = attributevalues("*Factions2");
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0], v[1]);
    EXPECT_EQ(v[0], v[2]);
    EXPECT_EQ(v[3], v[4]);
    EXPECT_EQ(v[3], v[5]);
    EXPECT_NE(v[0], v[3]);
    // Pendant 7 takes the class of node 1, its only neighbour.
    EXPECT_EQ(v[6], v[0]);
    EXPECT_EQ(currentattribute(), "*Factions2");
    EXPECT_EQ(graph.node(1)->color, partitioncolor(v[0] == "1" ? 1 : 2));
    EXPECT_EQ(graph.node(4)->color, partitioncolor(v[3] == "1" ? 1 : 2));
    // A run must raise the network version and report exactly one data change to the host.
    EXPECT_GT(networkversion, version);
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(FactionsRun, OneGroupCountsTheMissingTies) {
    network(7, f1);
    // With one group, E counts the missing ties among the 6 core nodes: 30 ordered pairs less the
    // 14 tied ones gives 16.
    EXPECT_EQ(run(1, false), texts{"Fitness =  16.000"});
    EXPECT_EQ(attributevalues("*Factions1"), texts(7, "1"));
}

TEST_F(FactionsRun, QualityCorrelatesWithDistances) {
    network(7, f1);
    EXPECT_EQ(run(2, true), texts{"Fitness =  -0.784"});
    const texts v = attributevalues("*Factions2");
    EXPECT_EQ(v, (texts{v[0], v[0], v[0], v[3], v[3], v[3], v[0]}));
    EXPECT_NE(v[0], v[3]);
}

// The result matches the fitness row for c4 with {1, 1, 2, 2}, where r = -0.5: opposite nodes
// part, and each node shares its group with one neighbour.
TEST_F(FactionsRun, QualityOnACycleSplitsNeighbours) {
    network(4, c4);
    EXPECT_EQ(run(2, true), texts{"Fitness =  -0.500"});
    const texts v = attributevalues("*Factions2");
    EXPECT_NE(v[0], v[2]);
    EXPECT_TRUE(v[0] == v[1] || v[0] == v[3]) << v[0] << v[1] << v[2] << v[3];
}

TEST_F(FactionsRun, IsolatedDyadGivesZeroAtBothEnds) {
    network(7, f1);
    addnodes(2);
    // Nodes 8 and 9 each have one neighbour and neither has a core neighbour, so they get class 0,
    // read at positions 7 and 8.
    graph.addlink(8, 9, 1, 1);
    run(2, false);
    const texts v = attributevalues("*Factions2");
    EXPECT_EQ(v[7], "0");
    EXPECT_EQ(v[8], "0");
}

TEST_F(FactionsRun, ClockDoesNotChangeTheResult) {
    network(7, f1);
    // Two different clock values must give the same partition, so the result does not depend on
    // the clock.
    setrandomizeclock([] { return uint64_t{12345}; });
    run(3, true);
    const texts first = attributevalues("*Factions3");
    setrandomizeclock([] { return uint64_t{987654321}; });
    run(3, true);
    EXPECT_EQ(attributevalues("*Factions3"), first);
}

// A refused count writes no memo line and no attribute, and shows a single message box.
TEST_F(FactionsRun, GroupCountBelowOneIsRefused) {
    for (const int32_t k : {0, -2}) {
        network(7, f1);
        testmessages().clear();
        const int32_t attributes = graph.alist.count();
        EXPECT_TRUE(run(k, false).empty()) << k;
        EXPECT_EQ(testmessages().boxtexts(), texts{"The number of groups must be at least 1."});
        EXPECT_EQ(graph.alist.count(), attributes) << k;
        resetprogramstate();
    }
}

TEST_F(FactionsRun, NetworkWithoutCoreGivesZeroEverywhere) {
    for (const bool quality : {false, true}) {
        // A star has no core node, so every node, the centre included, gets 0 and the fitness is 0
        // without any message.
        network(4, {{1, 2}, {1, 3}, {1, 4}});
        EXPECT_EQ(run(2, quality), texts{"Fitness =   0.000"}) << quality;
        EXPECT_EQ(attributevalues("*Factions2"), texts(4, "0")) << quality;
        EXPECT_TRUE(testmessages().boxtexts().empty());
        resetprogramstate();
    }
}

// A random network of n nodes, each pair tied with probability density.
void randomnetwork(std::mt19937& random, int32_t n, double density) {
    // Each unordered pair i < j is drawn once, so no pair is tied twice.
    addnodes(n);
    std::bernoulli_distribution tie(density);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = i + 1; j <= n; ++j)
            if (tie(random)) graph.addlink(i, j, 1, 1);
}

// The fitness values the search and the sweeps received, the partition and the memo line.
struct tracedrun {
    std::vector<long double> calls;
    std::vector<int32_t> classes;
    std::string memo;
    texts attribute;
};

// Repeats the steps of a run one by one: the core, the distances when quality is on, the start
// partition, the search with errors or correlation, then the polish with P, recording every
// fitness value.
tracedrun traced(int32_t k, bool quality, bool cached) {
    tracedrun out;
    tfactionsrun run(k, quality);
    run.buildcore();
    if (quality) run.builddistances();
    tivec part;
    run.startpartition(part);
    const auto record = [&out](tfitnessfunction f) {
        return [&out, f](tivec& c, int32_t u, bool& stop) {
            out.calls.push_back(f(c, u, stop));
            return out.calls.back();
        };
    };
    run.search(part,
               record(run.fitnessfunction(
                   quality ? tfactionsfitness::correlation : tfactionsfitness::errors, cached)));
    run.polish(part, record(run.fitnessfunction(tfactionsfitness::product, cached)));
    out.classes = classesof(part);
    // A fresh run on the same network supplies the memo line and the attribute for comparison.
    tfactionsrun(k, quality).run([&out](const std::string& line) { out.memo = line; }, cached);
    out.attribute = attributevalues("*Factions" + std::to_string(k));
    return out;
}

TEST_F(FactionsRun, CachedFitnessGivesTheSameRunsAsThePlainOne) {
    std::mt19937 random(4126);
    std::uniform_int_distribution<int32_t> size(30, 80), groups(2, 5);
    for (int trial = 0; trial < 6; ++trial) {
        const int32_t n = size(random), k = groups(random);
        const bool quality = trial % 2 == 1;
        resetprogramstate();
        std::mt19937 links(static_cast<uint32_t>(trial));
        // The density 4/n gives each node about four ties on average, whatever the size.
        randomnetwork(links, n, 4.0 / n);
        const tracedrun plain = traced(k, quality, false);
        const tracedrun cached = traced(k, quality, true);
        const std::string label = "n " + std::to_string(n) + " k " + std::to_string(k);
        // More calls than nodes shows that the search actually ran before the two traces are
        // compared.
        EXPECT_GT(plain.calls.size(), std::size_t(n)) << label;
        EXPECT_EQ(plain.calls, cached.calls) << label;
        EXPECT_EQ(plain.classes, cached.classes) << label;
        EXPECT_EQ(plain.memo, cached.memo) << label;
        EXPECT_EQ(plain.attribute, cached.attribute) << label;
    }
}

}  // namespace
}  // namespace gravlin
