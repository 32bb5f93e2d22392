/*
 * Tests the Girvan-Newman clustering at three levels. The runng command is run on the program's
 * graph, the girvannewman routine is run on adjacency lists, and its parts (edge betweenness,
 * modularity, the work list) are checked against NetworkX reference values. The GirvanNewman
 * fixture installs a recording host and moves into a scratch folder for each test. It restores the
 * folder and the build flag afterwards. literalremoval and literalclustering recompute betweenness
 * over the whole list at every step. The identity tests require tngworklist and girvannewman to
 * match them bit for bit on shuffled random lists: values, removals, components and partitions.
 */
#include "network/ug2girvannewman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/girvannewman_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/utadjlist.h"
#include "lib/utdmat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "network/gv_data.h"
#include "network/ucomponents.h"
#include "support/stoppingrun.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::attributevalues;
using testing::edgelist;
using testing::recordinghost;
using testing::tempfolder;
using testing::undirectednetwork;
using texts = std::vector<std::string>;

class GirvanNewman : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test runs in a scratch folder because the run may touch ng.txt in the current one.
        // TearDown returns to the saved folder.
        saved = fs::current_path();
        fs::current_path(folder.dir());
    }
    void TearDown() override {
        // Reset because one test switches to the older build.
        olderbuild = false;
        fs::current_path(saved);
    }

    texts run(int32_t nmin, int32_t nmax) {
        texts memo;
        // Collects each line that runng reports, in order.
        runng(nmin, nmax, [&memo](const std::string& line) { memo.push_back(line); });
        return memo;
    }

    recordinghost host;
    // Declared after host, so it is built after it and removed before it.
    tscopedhost installed{host};
    tempfolder folder;
    fs::path saved;
};

// Two triangles, 1-2-3 and 4-5-6, joined by the bridge 3-4: seven edges in all.
const edgelist twotriangles = {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}};

// Two triangles joined by a bridge, isolate 7, node 8 unavailable.
void twotrianglesnetwork() {
    undirectednetwork(8, twotriangles);
    graph.node(8)->active = false;
}

TEST_F(GirvanNewman, TwoTrianglesWithBridgeGiveTwoPartitions) {
    twotrianglesnetwork();
    const TColor eight = graph.node(8)->color;
    // With m = 7, each triangle has 3 inner edges and a degree sum of 7, so Q = 2 × (3/7 −
    // (7/14)²) = 0.357. As singletons, the six nodes give −(4+4+9+9+4+4)/196 = −0.173. Once the
    // bridge goes, the six triangle edges tie and leave together, so no partition lies between 2
    // and 6.
    EXPECT_EQ(run(2, 10), (texts{"Thinking ...", " ",
                                 "Partition information:", "Partition w/ 2 clusters: Q = 0.357",
                                 "Partition w/ 6 clusters: Q = -0.173"}));
    const std::string p = "    1", q = "    2";
    // Isolate 7 and unavailable node 8 both read 0 in each column.
    EXPECT_EQ(attributevalues("*ngPart_2 (Q=0.357)"), (texts{p, p, p, q, q, q, "0", "0"}));
    EXPECT_EQ(attributevalues("*ngPart_6 (Q=-0.173)"),
              (texts{p, q, "    3", "    4", "    5", "    6", "0", "0"}));
    // Colours follow the two-cluster partition: node 7 goes black and node 8 keeps its colour.
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(graph.node(i)->color, clRed) << i;
    for (int32_t i = 4; i <= 6; ++i) EXPECT_EQ(graph.node(i)->color, clBlue) << i;
    EXPECT_EQ(graph.node(7)->color, clBlack);
    EXPECT_EQ(graph.node(8)->color, eight);
    // The whole run reports a single data change.
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(GirvanNewman, PartitionAboveMaximumEndsTheRunUnrecorded) {
    twotrianglesnetwork();
    // With a maximum of 5, the jump to 6 clusters ends the run without storing that partition.
    run(2, 5);
    EXPECT_FALSE(attributevalues("*ngPart_2 (Q=0.357)").empty());
    EXPECT_TRUE(attributevalues("*ngPart_6 (Q=-0.173)").empty());
}

// Three triangles in a ring: the three bridges tie for the largest value and go together.
TEST_F(GirvanNewman, TiedBridgesJumpStraightToThreeClusters) {
    const edgelist ring = {{1, 2}, {2, 3}, {1, 3}, {4, 5}, {5, 6}, {4, 6},
                           {7, 8}, {8, 9}, {7, 9}, {3, 4}, {6, 7}, {9, 1}};
    // Nodes 1, 3, 4, 6, 7 and 9 have degree 3 and the others degree 2, with m = 12. The three
    // triangles give 3 × (3/12 − (8/24)²) = 0.417, and nine singletons give −66/576 = −0.115.
    undirectednetwork(9, ring);
    run(2, 10);
    // Rows follow the first appearance of link ends (node 9 through link 1-9), and so do the
    // component numbers.
    EXPECT_EQ(
        attributevalues("*ngPart_3 (Q=0.417)"),
        (texts{"    1", "    1", "    1", "    3", "    3", "    3", "    2", "    2", "    2"}));
    EXPECT_FALSE(attributevalues("*ngPart_9 (Q=-0.115)").empty());
}

TEST_F(GirvanNewman, JumpPastMinimumRecordsOnlyLaterPartition) {
    undirectednetwork(9, {{1, 2},
                          {2, 3},
                          {1, 3},
                          {4, 5},
                          {5, 6},
                          {4, 6},
                          {7, 8},
                          {8, 9},
                          {7, 9},
                          {3, 4},
                          {6, 7},
                          {9, 1}});
    // With a minimum of 4, the step to 3 clusters is passed over, and the next count, 9, is the
    // only one kept.
    EXPECT_EQ(run(4, 10), (texts{"Thinking ...", " ",
                                 "Partition information:", "Partition w/ 9 clusters: Q = -0.115"}));
    EXPECT_TRUE(attributevalues("*ngPart_3 (Q=0.417)").empty());
}

TEST_F(GirvanNewman, ProgressLineEveryHundredSteps) {
    std::mt19937 rng(35);
    std::bernoulli_distribution tie(0.35);
    edgelist edges;
    for (int32_t a = 1; a <= 30; ++a)
        for (int32_t b = a + 1; b <= 30; ++b)
            if (tie(rng)) edges.emplace_back(a, b);
    undirectednetwork(30, edges);
    // Thirty nodes allow at most 30 × 29 / 2 = 435 removal steps, the maximum the progress line
    // names.
    const texts memo = run(2, 30);
    EXPECT_NE(std::find(memo.begin(), memo.end(), "100 of a maximum of 435 iterations completed."),
              memo.end());
}

// A file of the user's that happens to bear the name of the one the run once made keeps its
// bytes, and the run makes no file of its own, in either build.
TEST_F(GirvanNewman, LeavesTheCurrentFolderAsItWas) {
    twotrianglesnetwork();
    for (const bool older : {false, true}) {
        // Neither build may leave an ng.txt behind or overwrite one the user wrote.
        olderbuild = older;
        run(2, 10);
        EXPECT_FALSE(fs::exists("ng.txt")) << older;
        folder.write("ng.txt", "notes of mine\r\n");
        EXPECT_EQ(run(2, 10).back(), "Partition w/ 6 clusters: Q = -0.173") << older;
        EXPECT_EQ(testing::readbytes("ng.txt"), "notes of mine\r\n") << older;
        fs::remove("ng.txt");
    }
}

TEST(EdgeBetweenness, MatchesNetworkxUnnormalized) {
    tadjlist adj;
    adj.allocate(30, 30, 1, true, false);
    for (const ngedge& e : ngbetweenness) adj.addedge(e.a, e.b);
    tdmat eb;
    tdvec nodebet;
    edgebetweenness(adj, eb, nodebet);
    for (const ngedge& e : ngbetweenness) {
        // The matrix is checked both ways round, since each edge's value must be symmetric.
        EXPECT_NEAR(eb.fget(e.a, e.b), e.eb, 1e-4) << e.a << "-" << e.b;
        EXPECT_NEAR(eb.fget(e.b, e.a), e.eb, 1e-4) << e.a << "-" << e.b;
    }
}

TEST(Modularity, MatchesNetworkx) {
    tadjlist adj;
    adj.allocate(20, 20, 1, true, false);
    for (const auto& [a, b] : ngmodularityedges) adj.addedge(a, b);
    tngpartitions parts;
    for (const ngpartitioncase& c : ngmodularity) {
        // Slot 0 is unused. Labels fill slots 1 to 20, and the cluster count stays 0.
        tngpartition p{0, std::vector<int32_t>(21, 0)};
        for (int32_t i = 1; i <= 20; ++i) p.component[std::size_t(i)] = c.label[std::size_t(i - 1)];
        parts.push_back(p);
    }
    for (std::size_t r = 0; r < parts.size(); ++r)
        EXPECT_NEAR(modularity(adj, parts, int32_t(r) + 1), ngmodularity[r].q, 1e-12) << r;
}

// The routine empties "ng.txt" in the current folder: it runs in the scratch one.
class GirvanNewmanSplits : public GirvanNewman {};

TEST_F(GirvanNewmanSplits, MatchNetworkxWhereNoStepIsTied) {
    tadjlist adj;
    adj.allocate(40, 40, 1, true, false);
    for (const auto& [a, b] : ngsplitedges) adj.addedge(a, b);
    tngpartitions parts;
    // With no tied step, row r must hold r + 2 clusters, from 2 up to 5.
    girvannewman(adj, parts, 2, 5, nullptr);
    ASSERT_EQ(parts.size(), ngsplits.size());
    for (std::size_t r = 0; r < parts.size(); ++r) {
        EXPECT_EQ(parts[r].clusters, int32_t(r) + 2);
        const std::vector<int32_t> expected(ngsplits[r].begin(), ngsplits[r].end());
        // Slot 0 of each component vector is dropped before comparing.
        EXPECT_EQ(std::vector<int32_t>(parts[r].component.begin() + 1, parts[r].component.end()),
                  expected) << parts[r].clusters << " clusters";
    }
}

// The removal loop as first written: all-pairs betweenness over the whole live list every
// step, the ties in an n x n flag matrix, rows rebuilt in ascending order.
class literalremoval {
public:
    // The (n + 1)² flag matrix lets node numbers 1 to n index it directly. Flags start as every
    // arc in adj, with duplicates folded into one flag.
    explicit literalremoval(const tadjlist& adj) : n(adj.nr), tie((n + 1) * (n + 1), 0) {
        work.allocate(n, n, 1, true, false);
        work.Copyvalues(adj);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t p = 1; p <= adj.nalter(i); ++p) flag(i, adj.getalter(i, p)) = 1;
    }
    void betweenness() { edgebetweenness(work, eb, nodebet); }
    double rounded(int32_t i, int32_t j) const {
        // Rounded to three decimals through long double, so values that differ only past the third
        // place count as tied.
        return double(std::nearbyint(static_cast<long double>(eb.cell[i][j]) * 1000.0L) / 1000.0L);
    }
    double largest() const {
        // Only off-diagonal cells are scanned. The search starts from 0, so a list with no arcs
        // gives 0.
        double mx = 0;
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j)
                if (i != j) mx = std::max(mx, rounded(i, j));
        return mx;
    }
    int32_t remove(double mx) {
        int32_t arcs = 0;
        // The working list is rebuilt from the flags in ascending row and column order, not
        // patched.
        work.Clear();
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) {
                char& t = flag(i, j);
                // A tie is dropped when either direction reaches the largest value, so both arcs
                // of an edge go together. A self-loop is never dropped by this test and is
                // re-added each time.
                if (t && i != j && (rounded(i, j) >= mx || rounded(j, i) >= mx)) t = 0;
                if (!t) continue;
                work.addarc(i, j);
                ++arcs;
            }
        // Returns the number of arcs left.
        return arcs;
    }
    char& flag(int32_t i, int32_t j) { return tie[std::size_t(i * (n + 1) + j)]; }

    int32_t n;
    std::vector<char> tie;
    tadjlist work;
    tdmat eb;
    tdvec nodebet;
};

// A symmetric random list whose rows are in the order the pairs were drawn, with the odd
// duplicate and self-loop, as a list from the links may be.
void shuffledlist(tadjlist& adj, int32_t n, double density, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> draw(0, 1);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = i + 1; j <= n; ++j)
            if (draw(random) < density) pairs.emplace_back(i, j);
    // Shuffled, so rows are filled in draw order rather than ascending order.
    std::shuffle(pairs.begin(), pairs.end(), random);
    adj.allocate(n, n, 1, true, false);
    for (const auto& [i, j] : pairs) adj.addedge(i, j);
    // A repeat of the first pair and a self-loop at node 1 supply the duplicate and the self-loop.
    if (!pairs.empty()) adj.addedge(pairs[0].first, pairs[0].second);
    adj.addarc(1, 1);
}

TEST(GirvanNewmanWorkList, ComponentOnlyValuesEqualTheFullRecomputationBitForBit) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const int32_t n = 8 + int32_t(seed) * 4;
        tadjlist adj;
        shuffledlist(adj, n, 3.0 / n + 0.02 * (seed % 3), seed);
        tngworklist fast(adj);
        literalremoval plain(adj);
        // At most one step per possible edge, n(n − 1)/2 in all.
        for (int32_t step = 1; step <= n * (n - 1) / 2; ++step) {
            fast.updatebetweenness();
            plain.betweenness();
            for (int32_t i = 1; i <= n; ++i)
                for (int32_t j = 1; j <= n; ++j)
                    ASSERT_EQ(fast.value(i, j), plain.eb.cell[i][j])
                        << "seed " << seed << " step " << step << " cell " << i << "," << j;
            const double mx = plain.largest();
            ASSERT_EQ(fast.largestrounded(), mx);
            // Once all betweenness rounds below 0.0001, nothing is left to remove.
            if (mx < 0.0001) break;
            // Both forms are given the literal loop's largest value and must leave the same arc
            // count.
            ASSERT_EQ(fast.removelargest(mx), plain.remove(mx));
            tivec comp;
            int32_t clusters = 0;
            adjcomponents(plain.work, comp, clusters);
            ASSERT_EQ(fast.clusters(), clusters);
            for (int32_t i = 1; i <= n; ++i) ASSERT_EQ(fast.components().getvalue(i), comp.getvalue(i));
        }
    }
}

// The whole removal loop with the literal form as its working network, partitions recorded as
// girvannewman records them.
tngpartitions literalclustering(const tadjlist& adj, int32_t nmin, int32_t nmax) {
    const int32_t n = adj.nr;
    literalremoval plain(adj);
    int32_t arcs = 0;
    for (int32_t i = 1; i <= n; ++i) arcs += adj.nalter(i);
    tngpartitions parts;
    int32_t last = 0, clusters = 0;
    for (int64_t step = 1; step <= int64_t{n} * (n - 1) / 2; ++step) {
        // Stops when every node stands alone, fewer than two arcs remain, or the maximum is
        // reached.
        if (clusters >= n || arcs < 2 || clusters >= nmax) break;
        plain.betweenness();
        const double mx = plain.largest();
        if (mx < 0.0001) break;
        arcs = plain.remove(mx);
        tivec comp;
        adjcomponents(plain.work, comp, clusters);
        // Only a count above the last recorded one and within nmin to nmax is stored. A jump past
        // nmax ends the loop below.
        if (clusters > last && clusters <= nmax && clusters >= nmin) {
            tngpartition part{clusters, std::vector<int32_t>(std::size_t(n) + 1, 0)};
            for (int32_t i = 1; i <= n; ++i) part.component[std::size_t(i)] = comp.getvalue(i);
            parts.push_back(std::move(part));
            last = clusters;
        }
        if (clusters > nmax) break;
    }
    return parts;
}

TEST(GirvanNewmanIdentity, PartitionsEqualTheLiteralLoopOnRandomLists) {
    tempfolder folder;
    const fs::path saved = fs::current_path();
    // girvannewman may empty ng.txt in the current folder, so it runs in a scratch one until the
    // end.
    fs::current_path(folder.dir());
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        const int32_t n = 10 + int32_t(seed) * 3;
        tadjlist adj;
        shuffledlist(adj, n, 2.5 / n + 0.03 * (seed % 4), seed + 100);
        // Across the seeds, nmin runs from 1 to 3 and nmax from 3 to 11.
        const int32_t nmin = 1 + int32_t(seed % 3), nmax = 3 + int32_t(seed % 9);
        tngpartitions fast;
        ASSERT_TRUE(girvannewman(adj, fast, nmin, nmax, nullptr));
        const tngpartitions plain = literalclustering(adj, nmin, nmax);
        ASSERT_EQ(fast.size(), plain.size()) << "seed " << seed;
        for (std::size_t r = 0; r < plain.size(); ++r) {
            EXPECT_EQ(fast[r].clusters, plain[r].clusters) << "seed " << seed;
            EXPECT_EQ(fast[r].component, plain[r].component) << "seed " << seed;
            const int32_t row = int32_t(r) + 1;
            // Equal partitions must also score equal modularity.
            EXPECT_EQ(modularity(adj, fast, row), modularity(adj, plain, row));
        }
    }
    fs::current_path(saved);
}

// What a runner hears: each report under the phase last named.
class recordingrun : public tlongrun {
public:
    bool proceed(int64_t done, int64_t total) override {
        // Each report is heard as the phase, then done/total. Returning true lets the run go on.
        heard.push_back(phase_ + " " + std::to_string(done) + "/" + std::to_string(total));
        return true;
    }
    void phase(const std::string& name) override { phase_ = name; }

    texts heard;

private:
    std::string phase_;
};

TEST_F(GirvanNewman, EachRemovalStepCountsItsSourcesUnderItsOwnNumber) {
    tadjlist adj;
    adj.allocate(6, 6, 1, true, false);
    for (const auto& [a, b] : twotriangles) adj.addedge(a, b);
    tngpartitions parts;
    recordingrun run;
    // With six nodes, each step reports six sources, and the run ends after step 2.
    ASSERT_TRUE(girvannewman(adj, parts, 2, 10, nullptr, &run));
    // Step 1 takes the bridge; step 2 searches both triangles again and takes all their ties.
    EXPECT_EQ(run.heard, (texts{"Step 1 1/6", "Step 1 2/6", "Step 1 3/6", "Step 1 4/6",
                                "Step 1 5/6", "Step 1 6/6", "Step 2 1/6", "Step 2 2/6",
                                "Step 2 3/6", "Step 2 4/6", "Step 2 5/6", "Step 2 6/6"}));
}

TEST_F(GirvanNewman, AStoppedRunRecordsAndStoresNothing) {
    tadjlist adj;
    adj.allocate(6, 6, 1, true, false);
    for (const auto& [a, b] : twotriangles) adj.addedge(a, b);
    // Starts non-empty to show that a stopped run clears the list.
    tngpartitions parts{{3, {}}};
    // The first step's sources pass; the stop comes within the second step.
    testing::stopat run(8);
    EXPECT_FALSE(girvannewman(adj, parts, 2, 10, nullptr, &run));
    EXPECT_TRUE(parts.empty());

    twotrianglesnetwork();
    const int32_t attributes = graph.alist.count();
    stoprequested = true;
    // The flag is cleared as the run starts: only a Stop during the run counts.
    EXPECT_TRUE(runng(2, 10, nullptr));
    // The completed run adds partition attributes, and shows and closes the host once each.
    EXPECT_GT(graph.alist.count(), attributes);
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.closes, 1);
}

}  // namespace
}  // namespace gravlin
