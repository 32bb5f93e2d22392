#include "network/ug2simmelian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/simmelian_crosscheck.h"
#include "lib/utadjlist.h"
#include "network/gv_data.h"

namespace gravlin {
namespace {

using testing::addarcs;
using testing::addnodes;
using testing::recordinghost;

const std::array<std::string, 4> names = {"Simmelian", "Sole-Symmetric", "Asymmetric",
                                          "Simmelian Decomp"};
using weights4 = std::array<float, 4>;

weights4 weightsof(int32_t k) {
    weights4 w{};
    for (std::size_t r = 0; r < names.size(); ++r)
        w[r] = graph.link(k)->getweight(graph.getrelationid(names[r], false));
    return w;
}

const weights4 simm = {1, 0, 0, 3}, sole = {0, 1, 0, 2}, asym = {0, 0, 1, 1}, none = {0, 0, 0, 0};

class Simmelian : public ::testing::Test {
protected:
    recordinghost host;
    tscopedhost installed{host};
};

TEST_F(Simmelian, ClassesEveryLinkOfTheTable) {
    // a, b, c = 1, 2, 3 reciprocal triangle; d = 4 -> a; e, f = 5, 6 alone; a loop on 1.
    addnodes(6);
    addarcs({{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}, {4, 1}, {5, 6}, {6, 5}, {1, 1}});
    simmelianties();
    const std::vector<weights4> expected = {simm, simm, simm, simm, simm,
                                            simm, asym, sole, sole, none};
    for (int32_t k = 1; k <= graph.nl; ++k)
        EXPECT_EQ(weightsof(k), expected[std::size_t(k - 1)]) << k;
    EXPECT_EQ(host.calls, std::vector<std::string>{"ties"});
    EXPECT_EQ(host.datachanges(), 0);
}

// A loop on p is not a partner of the pair p, q: they stay sole-symmetric.
TEST_F(Simmelian, LoopIsNoSharedPartner) {
    addnodes(2);
    addarcs({{1, 2}, {2, 1}, {1, 1}});
    simmelianties();
    EXPECT_EQ(weightsof(1), sole);
    EXPECT_EQ(weightsof(2), sole);
    EXPECT_EQ(weightsof(3), none);
}

// Only available links are arcs: the hidden reverse neither reciprocates nor gets weights,
// and a hidden partner does not embed a pair.
TEST_F(Simmelian, UnavailableLinksTakeNoPart) {
    addnodes(5);
    addarcs({{1, 2}, {2, 1}, {3, 4}, {4, 3}, {3, 5}, {5, 3}, {4, 5}, {5, 4}});
    graph.link(2)->active = false;
    graph.node(5)->active = false;
    simmelianties();
    EXPECT_EQ(weightsof(1), asym);
    EXPECT_EQ(weightsof(2), none);
    EXPECT_EQ(weightsof(3), sole);
    EXPECT_EQ(weightsof(4), sole);
    for (int32_t k = 5; k <= 8; ++k) EXPECT_EQ(weightsof(k), none) << k;
}

// A relation of the same name in other case is reused, and old weights on every link, dead
// ones too, are cleared.
TEST_F(Simmelian, ReusesRelationIgnoringCaseAndZeroesOldWeights) {
    addnodes(3);
    addarcs({{1, 2}, {2, 3}});
    const int32_t old = graph.getrelationid("simmelian", true);
    const int32_t before = graph.getlastrel();
    graph.link(1)->safeputweight(old, 7);
    graph.link(2)->safeputweight(old, 7);
    graph.link(2)->alive = false;
    simmelianties();
    EXPECT_EQ(graph.getrelationid("Simmelian", false), old);
    EXPECT_EQ(graph.getlastrel(), before + 3);
    EXPECT_EQ(weightsof(1), asym);
    EXPECT_EQ(weightsof(2), none);
}

TEST_F(Simmelian, RunningTwiceAppendsNothingAndGivesTheSameWeights) {
    addnodes(3);
    addarcs({{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}});
    simmelianties();
    const int32_t rels = graph.getlastrel();
    simmelianties();
    EXPECT_EQ(graph.getlastrel(), rels);
    for (int32_t k = 1; k <= graph.nl; ++k) EXPECT_EQ(weightsof(k), simm) << k;
}

TEST_F(Simmelian, AgreesWithNetworkxOnRandomDigraph) {
    addnodes(simmeliannodes);
    for (const auto& [a, b, c] : simmelianarcs) graph.addlink(a, b, 1, 1);
    simmelianties();
    const int32_t decomp = graph.getrelationid("Simmelian Decomp", false);
    int32_t k = 0;
    for (const auto& [a, b, c] : simmelianarcs) {
        ++k;
        EXPECT_EQ(graph.link(k)->getweight(decomp), float(c)) << a << " -> " << b;
    }
}

// The stated rule: k scans all rows for arcs a -> k, b -> k, k -> a and k -> b.
bool scanshared(const tadjlist& adj, int32_t a, int32_t b) {
    for (int32_t k = 1; k <= adj.nr; ++k)
        if (k != a && k != b && adj.istie(a, k) && adj.istie(b, k) && adj.istie(k, a) &&
            adj.istie(k, b))
            return true;
    return false;
}

TEST(SimmelianRowSets, MatchTheScanOfAllRows) {
    std::mt19937 rng(7);
    for (int32_t trial = 0; trial < 20; ++trial) {
        const int32_t n = 3 + int32_t(rng() % 20);
        tadjlist adj;
        adj.allocate(n, n, 1, true, false);
        std::bernoulli_distribution arc(0.1 + 0.04 * (trial % 10));
        for (int32_t a = 1; a <= n; ++a)
            for (int32_t b = 1; b <= n; ++b)
                if (arc(rng)) adj.addarc(a, b);  // loops included: they must not count
        const treciprocalsets sets(adj);
        for (int32_t a = 1; a <= n; ++a)
            for (int32_t b = 1; b <= n; ++b) {
                if (a == b) continue;
                ASSERT_EQ(sets.reciprocated(a, b), adj.istie(b, a)) << a << " " << b;
                ASSERT_EQ(sets.sharedpartner(a, b), scanshared(adj, a, b)) << a << " " << b;
            }
    }
}

}  // namespace
}  // namespace gravlin
