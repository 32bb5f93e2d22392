/*
 * Tests the centrality routines against known answers. The undirected and directed commands write
 * node attributes into the shared global graph, and the tests read those attributes back by name.
 * Other tests call the eigenvector, local-eigenvector, sweep and length-betweenness routines
 * directly on adjacency lists built here. Fixture networks from the crosscheck namespace (karate,
 * florentine, women, directed) carry reference values from networkx. The sweep tests compare the
 * threaded sweeps bit for bit with a plain single-threaded Brandes sweep, and tests that run
 * several cases call resetprogramstate between cases so each case starts from an empty graph.
 */
#include "network/ucentrality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/analysis_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ug2eigen.h"
#include "lib/ugraphtraversal.h"
#include "lib/uprogressbar.h"
#include "lib/uruntime.h"
#include "lib/usourcesweep.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "network/gv_data.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

namespace cc = testing::crosscheck;
using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::edgelist;
using testing::expectnear;
using testing::valueof;
using testing::testmessages;
using testing::undirectednetwork;
using texts = std::vector<std::string>;
using values = std::vector<double>;
using floats = std::vector<float>;

// Compared exactly with the message-box texts that testmessages records when an eigenvector
// iteration fails.
const std::string noconvergence = "No convergence in iterative eigenvector procedure.";

// Cells 1..n of a Single vector, widened.
values cellsof(const tsvec& v) {
    // Vectors are 1-based, so cell 0 is skipped; widening to double lets the result compare
    // directly with values literals.
    values out;
    for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.getvalue(i));
    return out;
}

void expectclose(const values& got, const values& expected, double tolerance) {
    // Asserting the sizes first stops the loop from indexing past the shorter vector; each
    // mismatch names its 1-based node.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "node " << i + 1;
}

// A list of n rows from arcs (each edge both ways when symmetric).
void listof(tadjlist& adj, int32_t n, const edgelist& arcs, bool symmetric) {
    // The list is sized before any arcs are added. With symmetric set, edge (1, 2) puts 2 among
    // node 1's alters and 1 among node 2's.
    adj.allocsize(n, n);
    for (const auto& [a, b] : arcs) {
        adj.addarc(a, b);
        if (symmetric) adj.addarc(b, a);
    }
}

// ---- Undirected centrality ---------------------------------------------------------------------

TEST(UndirectedCentrality, PathOfThree) {
    // Path 1-2-3: node 2 lies on the only shortest path from 1 to 3, so its betweenness is 1.
    // Closeness is a sum of distances (node 1: 1 + 2 = 3), and harmonic closeness gives node 1: 1
    // + 1/2 = 1.5. The eigenvector (1/2, 1/√2, 1/2) has unit length.
    undirectednetwork(3, {{1, 2}, {2, 3}});
    undirectedcentrality(nullptr, 0);
    expectnear("Degree", {1, 2, 1});
    expectnear("Betweenness", {0, 1, 0});
    expectnear("Closeness", {3, 2, 3});
    expectnear("HarmonicCloseness", {1.5, 2, 1.5});
    expectnear("2-Local Eigenvector", {2, 2, 2});
    expectnear("Eigenvector", {0.5, 0.707107, 0.5});
    // The command appends its attributes after ID in this order, with Eigenvector ahead of 2-Local
    // Eigenvector.
    const texts order{"ID", "Degree", "Betweenness", "Closeness", "HarmonicCloseness",
                      "Eigenvector", "2-Local Eigenvector"};
    ASSERT_EQ(graph.alist.count(), 7);
    for (int32_t a = 0; a < 7; ++a) EXPECT_EQ(graph.alist[a], order[std::size_t(a)]);
}

// Components {1,2,3} and {4,5}. Node 1 has distances 1 and 2, plus two unreachable nodes that each
// add infdist: 0 gives 3, 2 gives 3 + 2 + 2 = 7, and -1 counts each one as 5, the node count,
// giving 3 + 5 + 5 = 13.
TEST(UndirectedCentrality, UnreachablePairsCountInfdist) {
    struct infcase {
        int32_t infdist;
        double closeness;
    };
    for (const infcase c : {infcase{0, 3}, infcase{-1, 13}, infcase{2, 7}}) {
        resetprogramstate();
        undirectednetwork(5, {{1, 2}, {2, 3}, {4, 5}});
        undirectedcentrality(nullptr, c.infdist);
        EXPECT_NEAR(valueof(attributevalues("Closeness")[0]), c.closeness, 1e-9) << c.infdist;
    }
}

TEST(UndirectedCentrality, HiddenNodesAndNoTies) {
    // With no ties the eigenvector fails, which leaves the active nodes' cells empty. The hidden
    // node 3 gets -999 in both attributes, and degrees are written with three decimals.
    undirectednetwork(3, {});
    graph.node(3)->active = false;
    undirectedcentrality(nullptr, 0);
    EXPECT_EQ(attributevalues("Eigenvector"), (texts{"", "", "-999"}));
    EXPECT_EQ(attributevalues("Degree"), (texts{"0.000", "0.000", "-999"}));
}

TEST(UndirectedCentrality, MatchesNetworkx) {
    struct fixture {
        const char* name;
        int32_t n;
        // References into the crosscheck data, so the array copies no vectors.
        const edgelist& edges;
        const values &betweenness, &closeness, &harmonic, &local2, &eigenvector;
    };
    const fixture fixtures[] = {
        {"karate", cc::karate_n, cc::karate_edges, cc::karate_betweenness, cc::karate_closeness,
         cc::karate_harmonic, cc::karate_local2, cc::karate_eigenvector},
        {"florentine", cc::florentine_n, cc::florentine_edges, cc::florentine_betweenness,
         cc::florentine_closeness, cc::florentine_harmonic, cc::florentine_local2,
         cc::florentine_eigenvector},
        {"women", cc::women_n, cc::women_edges, cc::women_betweenness, cc::women_closeness,
         cc::women_harmonic, cc::women_local2, cc::women_eigenvector},
    };
    for (const fixture& f : fixtures) {
        // SCOPED_TRACE puts the network's name on each failure, and the reset stops one network's
        // attributes from carrying into the next.
        SCOPED_TRACE(f.name);
        resetprogramstate();
        undirectednetwork(f.n, f.edges);
        undirectedcentrality(nullptr, -1);
        expectnear("Betweenness", f.betweenness);
        expectnear("Closeness", f.closeness);
        expectnear("HarmonicCloseness", f.harmonic);
        expectnear("2-Local Eigenvector", f.local2);
        expectnear("Eigenvector", f.eigenvector);
    }
}

// Checks the stored text itself, rounded to three decimals. Index 0 is node 1 and index 33 is node
// 34.
TEST(UndirectedCentrality, SpotValues) {
    undirectednetwork(cc::karate_n, cc::karate_edges);
    undirectedcentrality(nullptr, 0);
    EXPECT_EQ(attributevalues("Betweenness")[0], "231.071");
    EXPECT_EQ(attributevalues("HarmonicCloseness")[0], "23.167");
    EXPECT_EQ(attributevalues("Closeness")[0], "58.000");
    EXPECT_EQ(attributevalues("Eigenvector")[33], "0.373");
}

// ---- Eigenvector centrality --------------------------------------------------------------------

// A bipartite network whose sides weigh differently makes the plain iterates alternate; the
// iteration on A + I settles on the leading eigenvector.
TEST(EigenvectorCentrality, BipartiteNetworksConverge) {
    // A path has eigenvalue √2. A star has eigenvalue √3, with the hub at 1/√2 ≈ 0.707107 and each
    // leaf at 1/√6 ≈ 0.408248.
    struct bipartitecase {
        const char* name;
        int32_t n;
        edgelist edges;
        values expected;
        double eigenvalue;
    };
    const bipartitecase cases[] = {
        {"path", 3, {{1, 2}, {2, 3}}, {0.5, 0.707107, 0.5}, std::sqrt(2.0)},
        {"star", 4, {{1, 2}, {1, 3}, {1, 4}}, {0.707107, 0.408248, 0.408248, 0.408248},
         std::sqrt(3.0)},
    };
    for (const bipartitecase& c : cases) {
        SCOPED_TRACE(c.name);
        tadjlist adj;
        listof(adj, c.n, c.edges, true);
        tsvec ev;
        long double eigenvalue = 0;
        // errorcode is set to 1 first so that the check below proves the call resets it to 0.
        errorcode = 1;
        EXPECT_TRUE(eigenvectorcentrality(adj, ev, eigenvalue, 0, 1000));
        EXPECT_EQ(errorcode, 0);
        EXPECT_NEAR(static_cast<double>(eigenvalue), c.eigenvalue, 1e-6);
        expectclose(cellsof(ev), c.expected, 1e-6);
    }
}

// The women network is two-mode, which makes it bipartite. The tolerance allows for the Single
// cells.
TEST(EigenvectorCentrality, TwoModeFixtureMatchesNetworkx) {
    tadjlist adj;
    listof(adj, cc::women_n, cc::women_edges, true);
    tsvec ev;
    long double eigenvalue = 0;
    EXPECT_TRUE(eigenvectorcentrality(adj, ev, eigenvalue, 0, 1000));
    expectclose(cellsof(ev), cc::women_eigenvector, 1e-5);
}

// A network whose plain iterates converge gets exactly the plain result.
TEST(EigenvectorCentrality, ConvergingNetworkIsUnchangedByTheFallback) {
    tadjlist adj;
    listof(adj, cc::karate_n, cc::karate_edges, true);
    tsvec ev;
    long double eigenvalue = 0;
    EXPECT_TRUE(eigenvectorcentrality(adj, ev, eigenvalue, 0, 1000));
    // The plain power iteration is run directly at 1e-7. Fewer than 1000 steps proves it
    // converged, so the routine's eigenvalue and every cell (as float) must equal it exactly.
    tevec plain;
    plain.allocsize(cc::karate_n, false);
    long double length = 0;
    int32_t steps = 0;
    ASSERT_TRUE(outgoingpoweriteration(adj, plain, 1e-7L, 1000, false, length, steps));
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(eigenvalue, length);
    for (int32_t i = 1; i <= cc::karate_n; ++i)
        EXPECT_EQ(ev.getvalue(i), static_cast<float>(plain.getvalue(i))) << i;
    expectclose(cellsof(ev), cc::karate_eigenvector, 1e-5);
}

TEST(EigenvectorCentrality, NoTiesGivesMissingCells) {
    tadjlist adj;
    listof(adj, 3, {}, true);
    tsvec ev;
    // Starting the eigenvalue at 1 shows that the failing call sets it to 0 and marks every cell
    // 1E38F.
    long double eigenvalue = 1;
    EXPECT_FALSE(eigenvectorcentrality(adj, ev, eigenvalue, 0, 1000));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(eigenvalue, 0);
    EXPECT_EQ(cellsof(ev), (values{1E38F, 1E38F, 1E38F}));
}

TEST(LocalEigenvector, CountsWalksOfLengthK) {
    tadjlist adj;
    listof(adj, 4, {{1, 2}, {2, 3}, {3, 4}}, true);
    tsvec v;
    // On the path 1-2-3-4, cells count walks of length k. For k = 2, node 1 has 1-2-1 and 1-2-3,
    // giving 2, and node 2 has 2-1-2, 2-3-2 and 2-3-4, giving 3. For k = 0 every cell is 1.
    for (const auto& [k, expected] :
         std::vector<std::pair<int32_t, values>>{{0, {1, 1, 1, 1}}, {1, {1, 2, 2, 1}},
                                                 {2, {2, 3, 3, 2}}, {3, {3, 5, 5, 3}}}) {
        EXPECT_TRUE(localeigenvector(adj, v, k));
        EXPECT_EQ(cellsof(v), expected) << k;
    }
}

// ---- Directed centrality -----------------------------------------------------------------------

TEST(DirectedCentrality, UnreachablePairsCountInfdist) {
    // Only the arc 1→2 exists. Node 1's out-closeness is 1 plus infdist for the unreachable node
    // 3: 0 gives 1, and -1 counts it as 3, giving 4. Node 2's in-closeness mirrors this.
    for (const auto& [infdist, expected] : std::vector<std::pair<int32_t, double>>{{0, 1}, {-1, 4}}) {
        resetprogramstate();
        addnodes(3);
        addarcs({{1, 2}});
        directedcentrality(nullptr, infdist);
        EXPECT_NEAR(valueof(attributevalues("OutCloseness")[0]), expected, 1e-9);
        EXPECT_NEAR(valueof(attributevalues("InCloseness")[1]), expected, 1e-9);
    }
}

// On a chain neither eigenvector converges. Neither eigenvector attribute has values, one message
// box appears for both failures, and the list holds 10 attribute names.
TEST(DirectedCentrality, ChainStoresNoEigenvectorAndWarnsOnce) {
    addnodes(3);
    addarcs({{1, 2}, {2, 3}});
    directedcentrality(nullptr, 0);
    EXPECT_TRUE(attributevalues("InEigenVector").empty());
    EXPECT_TRUE(attributevalues("OutEigenVector").empty());
    EXPECT_EQ(testmessages().boxtexts(), texts{noconvergence});
    EXPECT_EQ(graph.alist.count(), 10);
}

// On a 3-cycle every node is equal, so each cell is 1/√3 ≈ 0.57735 and no message appears. The
// eigenvector names take positions 10 and 11.
TEST(DirectedCentrality, CycleStoresBothEigenvectors) {
    addnodes(3);
    addarcs({{1, 2}, {2, 3}, {3, 1}});
    directedcentrality(nullptr, 0);
    expectnear("InEigenVector", {0.57735, 0.57735, 0.57735});
    expectnear("OutEigenVector", {0.57735, 0.57735, 0.57735});
    EXPECT_TRUE(testmessages().boxtexts().empty());
    EXPECT_EQ(graph.alist[10], "InEigenVector");
    EXPECT_EQ(graph.alist[11], "OutEigenVector");
}

TEST(DirectedCentrality, MatchesNetworkx) {
    addnodes(cc::directed_n);
    addarcs(cc::directed_arcs);
    directedcentrality(nullptr, -1);
    expectnear("Betweenness-Dir", cc::directed_betweenness);
    expectnear("InHarmonicCloseness", cc::directed_inharmonic);
    expectnear("OutHarmonicCloseness", cc::directed_outharmonic);
    expectnear("InCloseness", cc::directed_incloseness);
    expectnear("OutCloseness", cc::directed_outcloseness);
    expectnear("In2Local", cc::directed_in2local);
    expectnear("Out2Local", cc::directed_out2local);
    expectnear("InEigenVector", cc::directed_ineigenvector);
    expectnear("OutEigenVector", cc::directed_outeigenvector);
}

// Two identical arcs count as two separate ties in both degrees.
TEST(DirectedCentrality, ParallelLinksCountTwice) {
    addnodes(2);
    addarcs({{1, 2}, {1, 2}});
    directedcentrality(nullptr, 0);
    expectnear("OutDegree", {2, 0});
    expectnear("Indegree", {0, 2});
}

// ---- Sweeps ------------------------------------------------------------------------------------

// Records what a sweep asks of its bar.
class recordingbar : public tprogressbar {
public:
    // Each step is recorded and then passed on to the base class, so the bar's position still
    // moves.
    void stepby(int32_t delta) override {
        steps.push_back(delta);
        tprogressbar::stepby(delta);
    }
    std::vector<int32_t> steps;
};

// On a 1200-node ring, one step of 500 arrives per 500 sources: the 1200 sources give two, and the
// last 200 give none. The bar starts at 7 to show that the sweep resets its range to 0..n, and
// since the position ends at n, it gets there other than through stepby alone.
TEST(CentralitySweep, BarStepsEveryFiveHundredSources) {
    const int32_t n = 1200;
    edgelist ring;
    for (int32_t i = 1; i <= n; ++i) ring.emplace_back(i, i % n + 1);
    tadjlist adj;
    listof(adj, n, ring, true);
    recordingbar bar;
    bar.setposition(7);
    tsvec bet, dist, harm, bet0, dist0, harm0;
    centralitysweep(adj, bet, dist, 0, &bar, harm);
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), n);
    EXPECT_EQ(bar.steps, (std::vector<int32_t>{500, 500}));
    EXPECT_EQ(bar.position(), n);
    // Running again without a bar must give the same cells, so reporting progress does not alter
    // the sums.
    centralitysweep(adj, bet0, dist0, 0, nullptr, harm0);
    EXPECT_EQ(cellsof(bet), cellsof(bet0));
    EXPECT_EQ(cellsof(dist), cellsof(dist0));
    EXPECT_EQ(cellsof(harm), cellsof(harm0));
}

// The sweep as the text gives it: a queue, a stack and a predecessor list per node, one source
// after the other. Cells 1..n of each Single sum.
struct literalsums {
    // Each vector holds n entries, and entry i - 1 is node i.
    floats bet, outdist, outharm, indist, inharm;
};

// Brandes' method: a breadth-first search from each source counts shortest paths in sigma and
// records predecessors, then the nodes are unwound in reverse visit order to accumulate
// dependencies. Each addition is rounded to float at once, in source order, so the result matches
// a Single running sum bit for bit.
literalsums literalsweep(const tadjlist& adj, float infdist) {
    const int32_t n = adj.nr;
    std::vector<float> bet(std::size_t(n) + 1, 0), outdist(bet), outharm(bet), indist(bet),
        inharm(bet);
    const auto add = [](std::vector<float>& v, int32_t i, long double x) {
        v[std::size_t(i)] = static_cast<float>(v[std::size_t(i)] + x);
    };
    for (int32_t s = 1; s <= n; ++s) {
        std::vector<int32_t> d(std::size_t(n) + 1, -1);
        std::vector<long double> sigma(std::size_t(n) + 1, 0), delta(sigma);
        std::vector<std::vector<int32_t>> preds(std::size_t(n) + 1);
        std::queue<int32_t> queue;
        std::vector<int32_t> stack;
        d[s] = 0;
        sigma[s] = 1;
        queue.push(s);
        while (!queue.empty()) {
            const int32_t v = queue.front();
            queue.pop();
            stack.push_back(v);
            // An alter listed twice is visited twice, which adds sigma[v] twice and records v
            // twice as a predecessor, so repeated ties count as separate paths.
            for (int32_t k = 1; k <= adj.nalter(v); ++k) {
                const int32_t w = adj.getalter(v, k);
                if (d[w] < 0) {
                    d[w] = d[v] + 1;
                    queue.push(w);
                }
                // This also runs for a node just discovered. A loop v→v never passes it, since
                // d[v] is not d[v] + 1.
                if (d[w] == d[v] + 1) {
                    sigma[w] += sigma[v];
                    preds[w].push_back(v);
                }
            }
        }
        // The stack pops nodes in non-increasing distance, so delta[w] is complete before it flows
        // back to w's predecessors.
        while (!stack.empty()) {
            const int32_t w = stack.back();
            stack.pop_back();
            for (int32_t u : preds[w]) delta[u] += sigma[u] / sigma[w] * (1 + delta[w]);
            // The source gains no betweenness from its own search.
            if (w != s) add(bet, w, delta[w]);
        }
        for (int32_t t = 1; t <= n; ++t) {
            if (t == s) continue;
            // An unreachable pair adds infdist to the source's out-sum and the target's in-sum.
            // Harmonic sums grow only for reachable pairs, by 1/d.
            if (d[t] < 0) {
                add(outdist, s, infdist);
                add(indist, t, infdist);
            } else {
                add(outdist, s, d[t]);
                add(indist, t, d[t]);
                add(outharm, s, 1.0L / d[t]);
                add(inharm, t, 1.0L / d[t]);
            }
        }
    }
    // Drops the unused cell 0.
    const auto cells = [](const std::vector<float>& v) { return floats(v.begin() + 1, v.end()); };
    return {cells(bet), cells(outdist), cells(outharm), cells(indist), cells(inharm)};
}

// Whether cells 1..n of v hold exactly the bits of expected.
bool samebits(const tsvec& v, const floats& expected) {
    // memcmp compares raw bit patterns, so even a rounding difference in the last bit fails. The
    // tsvec cells start at index 1.
    return v.n == int32_t(expected.size()) &&
           std::memcmp(v.cell.data() + 1, expected.data(), sizeof(float) * expected.size()) == 0;
}

// Both sweeps of adj on the threads and slots given, against the literal sweep, bit for bit.
void expectliteralsums(const tadjlist& adj, float infdist, const std::string& what) {
    const literalsums expected = literalsweep(adj, infdist);
    // Pairs of (threads, slots), ranging from one of each to more threads than slots and more
    // slots than threads. The globals are set before each call and are not restored here.
    const int32_t plans[][2] = {{1, 1}, {1, 5}, {2, 1}, {2, 3}, {3, 7}, {8, 5}, {8, 64}};
    for (const auto& [threads, slots] : plans) {
        SCOPED_TRACE(what + ", " + std::to_string(threads) + " threads, " +
                     std::to_string(slots) + " slots");
        sweepthreads = threads;
        sweepslots = slots;
        tsvec bet, dist, harm;
        // The undirected sweep gives only out-sums, while the directed sweep also gives in-sums.
        // Both are checked against the same literal sums.
        ASSERT_TRUE(centralitysweep(adj, bet, dist, infdist, nullptr, harm));
        EXPECT_TRUE(samebits(bet, expected.bet));
        EXPECT_TRUE(samebits(dist, expected.outdist));
        EXPECT_TRUE(samebits(harm, expected.outharm));
        tsvec dbet, outdist, inharm, outharm, indist;
        ASSERT_TRUE(
            directedcentralitysweep(adj, dbet, outdist, infdist, nullptr, inharm, outharm, indist));
        EXPECT_TRUE(samebits(dbet, expected.bet));
        EXPECT_TRUE(samebits(outdist, expected.outdist));
        EXPECT_TRUE(samebits(outharm, expected.outharm));
        EXPECT_TRUE(samebits(indist, expected.indist));
        EXPECT_TRUE(samebits(inharm, expected.inharm));
    }
}

TEST(CentralitySweep, AnyThreadsAndSlotsGiveTheLiteralSumsBitForBit) {
    // A fixed seed makes the rounds repeatable. Each round has 1 to 60 nodes and fewer than 3n
    // random arcs, which may include loops and repeats. Even rounds are symmetric, and infdist
    // cycles through 0, 1 and 2.
    std::mt19937 random(127);
    for (int32_t round = 0; round < 12; ++round) {
        const int32_t n = 1 + static_cast<int32_t>(random() % 60);
        edgelist arcs;
        for (int32_t e = static_cast<int32_t>(random() % (3 * n)); e > 0; --e)
            arcs.emplace_back(1 + random() % n, 1 + random() % n);
        tadjlist adj;
        listof(adj, n, arcs, round % 2 == 0);
        expectliteralsums(adj, static_cast<float>(round % 3), "round " + std::to_string(round));
    }
}

TEST(CentralitySweep, NetworksWithEveryAwkwardCaseGiveTheLiteralSumsOnAnyThreads) {
    // Isolates, loops, one-way, two-way and repeated ties, hidden nodes, dead and switched-off
    // ties, through the lists the centrality commands build.
    for (uint32_t seed : {3u, 4u}) {
        resetprogramstate();
        testing::awkwardnetwork(seed, 150, 300);
        for (const bool symmetric : {true, false}) {
            tadjlist adj;
            // The list is built the way the centrality commands build it, once symmetric and once
            // directed.
            ASSERT_TRUE(graph.buildadjlist(adj, symmetric, false, false, false));
            expectliteralsums(adj, 150, "seed " + std::to_string(seed) +
                                            (symmetric ? ", symmetric" : ", directed"));
        }
    }
}

// ---- Length betweenness ------------------------------------------------------------------------

TEST(LengthBetweenness, StarAndPath) {
    // The star's hub scores 3 and its leaves 0. On the path the middle node scores 2/3.
    undirectednetwork(4, {{1, 2}, {1, 3}, {1, 4}});
    lengthbetweenness();
    expectnear("Length Betweenness", {3, 0, 0, 0});
    resetprogramstate();
    undirectednetwork(3, {{1, 2}, {2, 3}});
    lengthbetweenness();
    expectnear("Length Betweenness", {0, 2.0 / 3, 0});
}

TEST(LengthBetweenness, MatchesTheFormulaOnNetworkxDistances) {
    undirectednetwork(cc::karate_n, cc::karate_edges);
    // Setting currentattr to 0 and checking it afterwards shows the command leaves the current
    // attribute where it was.
    graph.currentattr = 0;
    lengthbetweenness();
    expectnear("Length Betweenness", cc::karate_lengthbetweenness);
    EXPECT_EQ(attributevalues("Length Betweenness")[0], "318.635");
    EXPECT_EQ(graph.currentattr, 0);
}

// Every ordered pair searched again without k: the form the skipping one must equal.
values fulllengthbetweenness(const tadjlist& adj) {
    const int32_t n = adj.nr;
    timat d, dk;
    int32_t count = 0;
    // First all-pairs distances on the whole network, then again with each node k removed.
    // distanceincrease turns the two tables into k's score.
    bfsdistances(adj, d, count, n);
    values out;
    for (int32_t k = 1; k <= n; ++k) {
        tadjlist minusk;
        EXPECT_TRUE(adj.copywithout(minusk, k));
        bfsdistances(minusk, dk, count, n);
        out.push_back(distanceincrease(dk, d, k));
    }
    return out;
}

TEST(LengthBetweenness, SkippingSourcesGivesTheSameBits) {
    std::mt19937 random(129);
    for (int32_t round = 0; round < 30; ++round) {
        const int32_t n = 1 + static_cast<int32_t>(random() % 40);
        edgelist edges;
        const bool tree = round % 2 == 0;
        if (tree) {
            // Even rounds build a tree by joining each node to a random earlier one, so it is
            // connected. Odd rounds use random edges without loops, which may repeat or leave the
            // network disconnected.
            for (int32_t v = 2; v <= n; ++v) edges.emplace_back(1 + random() % (v - 1), v);
        } else {
            for (int32_t e = static_cast<int32_t>(random() % (2 * n)); e > 0; --e) {
                const int32_t a = 1 + static_cast<int32_t>(random() % n);
                const int32_t b = 1 + static_cast<int32_t>(random() % n);
                if (a != b) edges.emplace_back(a, b);
            }
        }
        tadjlist adj;
        listof(adj, n, edges, true);
        tsvec lb;
        ASSERT_TRUE(lengthbetweennessof(adj, lb));
        // Exact equality: skipping sources must reproduce the full recomputation bit for bit.
        EXPECT_EQ(cellsof(lb), fulllengthbetweenness(adj)) << "round " << round;
    }
}

}  // namespace
}  // namespace gravlin
