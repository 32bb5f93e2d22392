/*
 * Tests the network transforms: the tCellList sort buffer, the random-network figures and
 * generator, attribute-to-relation, collapsing groups into super-nodes, delete/restore and
 * direction reversal. Each test builds the global graph with placenodes, setattribute and addlink,
 * runs one transform, and reads the result through linkends or snapshotof. TransformTest installs
 * a recordinghost so the counts, calls and data changes a transform reports can be checked. The
 * last section runs seeded random fixtures through plain versions of attribute-to-relation and
 * collapse. It expects the same snapshot from the indexed routines.
 */
#include "network/gv_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "datasets/utfreq.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustats.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using testing::testmessages;
using pairs = std::vector<std::pair<int32_t, int32_t>>;

// The (from ID, to ID) of every link, in link order.
pairs linkends() {
    pairs out;
    // Link order is kept so tests can see the order in which transforms append links.
    for (int32_t k = 1; k <= graph.nl; ++k) out.emplace_back(graph.fromid(k), graph.toid(k));
    return out;
}

// Nodes at the given places, keyed by their numbers.
void placenodes(const pairs& places) {
    for (const auto& [x, y] : places) graph.addnode(x, y, "");
}

// Attribute name with the texts of nodes 1, 2, ...
void setattribute(const std::string& name, const std::vector<std::string>& texts) {
    // Creates the attribute when absent; the texts go to nodes 1, 2, ... in order.
    const int32_t a = graph.GetAttributePosition(name, true);
    for (std::size_t i = 0; i < texts.size(); ++i)
        graph.setattributestring(int32_t(i) + 1, a, texts[i]);
}

class TransformTest : public ::testing::Test {
protected:
    // The host records reported calls, counts and data changes for the whole test.
    recordinghost host;
    tscopedhost installed{host};
};

// ---- tCellList ---------------------------------------------------------------------------------

TEST(TransformCellList, AllocateEmptiesOrZeroes) {
    tCellList list;
    for (const int32_t num : {0, -2}) {
        list.addcell(1, 2, 0.5F);
        // A count of 0 or below empties the list (n 0, allocn -1), even after a cell was added.
        list.allocate(num, false);
        EXPECT_EQ(list.n, 0) << num;
        EXPECT_EQ(list.allocn(), -1) << num;
    }
    list.allocate(3, false);
    list.cell[2] = tcell{4, 5, 0.25F};
    // Reallocating with true zeroes the cells, so the cell written at index 2 reads back as zero,
    // and n returns to 0.
    list.allocate(3, true);
    EXPECT_EQ(list.n, 0);
    EXPECT_EQ(list.allocn(), 3);
    EXPECT_EQ(list.cell[2].i, 0);
    EXPECT_EQ(list.cell[2].x, 0.0F);
}

TEST(TransformCellList, AddcellCountsAndGrows) {
    tCellList list;
    list.allocate(1, false);
    // addcell returns the new count and grows past the single allocated cell; cells are numbered
    // from 1.
    EXPECT_EQ(list.addcell(1, 2, 0.1F), 1);
    EXPECT_EQ(list.addcell(2, 3, 0.2F), 2);
    EXPECT_EQ(list.addcell(3, 1, 0.3F), 3);
    EXPECT_EQ(list.cell[3].i, 3);
    EXPECT_EQ(list.cell[3].j, 1);
    list.dealloc();
    EXPECT_EQ(list.n, 0);
    EXPECT_EQ(list.allocn(), -1);
}

TEST(TransformCellList, RefusedAllocationRaises) {
    const int64_t saved = allocationcap;
    // The global cap is lowered so allocate(1000) is refused with allocationerror, then restored
    // for later tests.
    allocationcap = 1024;
    tCellList list;
    EXPECT_THROW(list.allocate(1000, false), allocationerror);
    allocationcap = saved;
}

// The Shell sort exchanges equal keys across a gap: a stable sort would give c, a, b, d.
TEST(TransformCellList, SortsByKeyInShellOrder) {
    tCellList list;
    list.addcell(1, 0, 1);  // a
    list.addcell(2, 0, 1);  // b
    list.addcell(3, 0, 0);  // c
    list.addcell(4, 0, 1);  // d
    list.sortascending(nullptr);
    std::vector<int32_t> tags;
    for (int32_t c = 1; c <= list.n; ++c) tags.push_back(list.cell[std::size_t(c)].i);
    EXPECT_EQ(tags, (std::vector<int32_t>{3, 2, 1, 4}));
    // After the sort cell 1 holds key 0 and cell 2 key 1.
    EXPECT_TRUE(list.equal(1, 1));
    EXPECT_TRUE(list.morethan(2, 1));
    EXPECT_FALSE(list.morethan(1, 2));
}

// ---- Figures kept in step ----------------------------------------------------------------------

struct figurerow {
    std::string nodes;
    bool directed;
    int32_t edited;  // 2 ties, 3 density, 4 degree
    std::string typed;
    std::string ties, density, degree;  // expected
};

TEST(TransformFigures, EachEditRewritesTheOthers) {
    // With 10 undirected nodes there are 45 pairs, so 10 ties give density 10/45 = 0.222 and mean
    // degree 2 * 10/10 = 2.000; directed gives 90 pairs, 0.111 and 1.000. For density 0.5 the
    // degree 0.5 * 9 = 4.500 comes from the density, not 4.4 from the rounded 22 ties. Degree 3
    // gives 15 ties and 15/45 = 0.333, keeping the typed 3. One node or an unreadable count has no
    // pairs, so both derived figures are 0.000.
    const std::vector<figurerow> rows = {
        {"10", false, 2, "10", "10", "0.222", "2.000"},
        {"10", true, 2, "10", "10", "0.111", "1.000"},
        {"10", false, 3, "0.5", "22", "0.5", "4.500"},  // 22.5 to even
        {"10", true, 3, "0.5", "45", "0.5", "4.500"},
        {"10", false, 4, "3", "15", "0.333", "3"},
        {"5", true, 2, "20", "20", "1.000", "4.000"},
        {"1", false, 2, "5", "5", "0.000", "0.000"},
        {"x", false, 2, "5", "5", "0.000", "0.000"},
    };
    for (const figurerow& row : rows) {
        trandomfigures f;
        f.nodes = row.nodes;
        f.directed = row.directed;
        (row.edited == 2 ? f.ties : row.edited == 3 ? f.density : f.degree) = row.typed;
        // The typed text was put in the field named by edited; the others get recomputed.
        randomgraphfigures(f, row.edited);
        // last records which figure was typed, so a later change can repeat that computation.
        EXPECT_EQ(std::tie(f.ties, f.density, f.degree, f.last),
                  std::tie(row.ties, row.density, row.degree, row.edited))
            << row.nodes << " " << row.typed;
    }
}

TEST(TransformFigures, TextsThatAreNoNumberWriteNothing) {
    for (const std::string typed : {"", "abc", "NA"}) {
        trandomfigures f;
        f.density = typed;
        randomgraphfigures(f, 3);
        // Unreadable density leaves ties and degree at their starting 10 and 0.
        EXPECT_EQ(std::tie(f.ties, f.degree), std::make_tuple("10", "0")) << typed;
    }
    trandomfigures one;
    one.nodes = "1";
    one.degree = "2";
    randomgraphfigures(one, 4);
    EXPECT_EQ(one.ties, "10");
    // With one node a typed degree writes no ties, and last stays 0.
    EXPECT_EQ(one.last, 0);
}

TEST(TransformFigures, FollowTheDecimalSeparator) {
    decimalseparator = ',';
    trandomfigures f;
    // With a comma separator 0,5 reads as 0.5, and the degree is printed with a comma too.
    f.density = "0,5";
    randomgraphfigures(f, 3);
    EXPECT_EQ(f.ties, "22");
    EXPECT_EQ(f.degree, "4,500");
}

// Changing the node count or the link type repeats the last edit's computation.
TEST(TransformFigures, LastEditIsRepeated) {
    trandomfigures f;
    f.density = "0.5";
    randomgraphfigures(f, 3);
    f.nodes = "20";
    // Repeating the density edit with 20 nodes: 190 pairs * 0.5 = 95 ties and degree 0.5 * 19 =
    // 9.5.
    randomgraphfigures(f, f.last);
    EXPECT_EQ(f.ties, "95");
    EXPECT_EQ(f.degree, "9.500");
    f.directed = true;
    randomgraphfigures(f, f.last);
    // Directed doubles the pairs to 380, so 190 ties.
    EXPECT_EQ(f.ties, "190");
}

// A typed figure whose tie count leaves an Integer changes nothing else.
TEST(TransformFigures, TieCountOutsideAnIntegerLeavesTheOthers) {
    trandomfigures f;
    // A degree of 1E30 over 10 nodes gives a tie count far beyond an int32, so neither ties nor
    // density change.
    f.degree = "1E30";
    f.density = "0.7";
    randomgraphfigures(f, 4);
    EXPECT_EQ(f.ties, "10");
    EXPECT_EQ(f.density, "0.7");
    // A negative density is turned away the same way, and the degree keeps 1E30.
    f.density = "-1";
    randomgraphfigures(f, 3);
    EXPECT_EQ(f.ties, "10");
    EXPECT_EQ(f.degree, "1E30");
}

// ---- Random network ----------------------------------------------------------------------------

// Expected values: fixtures/randomgraph_crosscheck.py.
TEST_F(TransformTest, RandomUndirectedFromSeedOne) {
    // randseed is a global; seed 1 yields the places and ties listed below.
    randseed = 1;
    ASSERT_TRUE(randomgraph(4, 3, false));
    const pairs places = {{344, 12}, {109, 81}, {127, 268}, {148, 64}};
    ASSERT_EQ(graph.np, 4);
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(graph.node(i)->key, intstr(i, 0));
        EXPECT_EQ(std::make_pair(graph.node(i)->x, graph.node(i)->y), places[std::size_t(i - 1)]);
    }
    // Each undirected tie is stored as two links, the drawn direction followed by its reverse, so
    // 3 ties make 6 links.
    EXPECT_EQ(linkends(), (pairs{{4, 3}, {3, 4}, {4, 1}, {1, 4}, {3, 1}, {1, 3}}));
    // Every tie weighs 1 in the one relation, which a VNA save leaves out as a load's own.
    ASSERT_EQ(graph.nr, 1);
    // The relation is named *Random and becomes the current relation.
    EXPECT_EQ(graph.rlist[0], "*Random");
    EXPECT_EQ(graph.currentrel, 1);
    for (int32_t k = 1; k <= graph.nl; ++k) EXPECT_EQ(graph.link(k)->getweight(1), 1) << k;
}

TEST_F(TransformTest, RandomDirectedFromSeedOne) {
    randseed = 1;
    ASSERT_TRUE(randomgraph(3, 4, true));
    // Directed ties are single links.
    EXPECT_EQ(linkends(), (pairs{{3, 2}, {2, 3}, {1, 2}, {1, 3}}));
}

TEST_F(TransformTest, RandomNetworkReplacesTheOldOneAndIsRefreshedAsALoad) {
    placenodes({{1, 1}, {2, 2}});
    graph.getrelationid("old", true);
    setattribute("g", {"a", "b"});
    graph.addlink(1, 2, 1, 5);
    // Kept to check that the network version grows.
    const int32_t version = networkversion;
    ASSERT_TRUE(randomgraph(10, 10, false));
    EXPECT_EQ(graph.np, 10);
    // 10 undirected ties give 20 links; below they must form 10 distinct unordered pairs with no
    // self-loop.
    EXPECT_EQ(graph.nl, 20);
    EXPECT_EQ(graph.rlist.count(), 1);  // the random ties' own, not "old"
    EXPECT_EQ(graph.alist.count(), 1);  // "ID" again, from the first new node
    std::set<std::pair<int32_t, int32_t>> distinct;
    for (const auto& [f, t] : linkends()) {
        EXPECT_NE(f, t);
        distinct.insert({std::min(f, t), std::max(f, t)});
    }
    EXPECT_EQ(distinct.size(), 10U);
    EXPECT_TRUE(networkloaded);
    // The refresh of a load: the selectors and the counts follow the new network.
    EXPECT_GT(networkversion, version);
    EXPECT_EQ(host.datachanges(), 1);
    EXPECT_EQ(host.nodecount, "10 nodes.");
    EXPECT_EQ(host.tiecount, "20 ties.");
}

// A VNA save keeps the random ties and leaves their relation out, as it does a load's own;
// loaded again, the file's ties come back in a relation named after the file.
TEST_F(TransformTest, RandomNetworkSavesAsVnaWithoutItsRelation) {
    // The temporary folder gives the saved file a place for the length of the test.
    const testing::tempfolder folder;
    ASSERT_TRUE(randomgraph(5, 4, true));
    const std::string fn = folder.path("random.vna");
    savevna(fn, 0, 1);
    ASSERT_TRUE(loadvna(fn));
    EXPECT_EQ(graph.nl, 4);
    ASSERT_EQ(graph.nr, 1);
    // Reloaded, the 4 ties come back under a relation named after the file with a leading *.
    EXPECT_EQ(graph.rlist[0], "*random.vna");
}

// More ties asked than there are pairs: every pair once.
TEST_F(TransformTest, RandomTieCountAbovePairsTakesEveryPair) {
    // 5 directed nodes have 5 * 4 = 20 ordered pairs, so asking for 25 yields 20, each pair once.
    ASSERT_TRUE(randomgraph(5, 25, true));
    std::set<std::pair<int32_t, int32_t>> distinct;
    for (const auto& end : linkends()) distinct.insert(end);
    EXPECT_EQ(graph.nl, 20);
    EXPECT_EQ(distinct.size(), 20U);
}

TEST_F(TransformTest, RandomNegativeCountsChangeNothing) {
    placenodes({{1, 1}});
    // A negative node or tie count returns false, and the one existing node stays.
    EXPECT_FALSE(randomgraph(-3, 10, false));
    EXPECT_FALSE(randomgraph(3, -1, false));
    EXPECT_EQ(graph.np, 1);
}

// The pair list is had before the network goes: a refused list leaves everything.
TEST_F(TransformTest, RandomPairListRefusedKeepsTheNetwork) {
    placenodes({{1, 1}, {2, 2}, {3, 3}});
    graph.getrelationid("r", true);
    graph.addlink(1, 2, 1, 2);
    networkloaded = true;
    const int64_t saved = allocationcap;
    // Under the lowered cap the 1000 * 999 = 999000 pairs for 1000 directed nodes are refused, and
    // nodes, link, weight and networkloaded must all survive.
    allocationcap = 1 << 20;
    EXPECT_THROW(randomgraph(1000, 10, true), allocationerror);
    allocationcap = saved;
    EXPECT_EQ(graph.np, 3);
    EXPECT_EQ(graph.nl, 1);
    EXPECT_EQ(graph.rlist.count(), 1);
    EXPECT_EQ(graph.link(1)->getweight(1), 2.0F);
    EXPECT_TRUE(networkloaded);
    // 70000 * 69999 = 4899930000 ordered pairs exceed 2147483647, so this count is refused too.
    EXPECT_THROW(randomgraph(70000, 10, true), allocationerror);  // pairs beyond an Integer
    EXPECT_EQ(graph.np, 3);
}

// ---- Attribute to relation ---------------------------------------------------------------------

class TransformAttribToRelation : public TransformTest {
protected:
    // g = A, A, B, B, B on nodes 1-5; node 6 B but hidden.
    void SetUp() override {
        placenodes({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
        setattribute("g", {"A", "A", "B", "B", "B", "B"});
        // Node 6 shares B but is hidden, so it gets no tie.
        graph.node(6)->active = false;
    }
};

TEST_F(TransformAttribToRelation, TiesEqualTextsBothWaysInPairOrder) {
    cattribtorelation("g", "Same g");
    EXPECT_EQ(graph.rlist.count(), 1);
    EXPECT_EQ(graph.rlist[0], "Same g");
    EXPECT_EQ(graph.currentrel, 1);
    // Pairs come in order of i, then of j < i, with i->j appended before j->i: 2-1, 4-3, 5-3, 5-4.
    EXPECT_EQ(linkends(),
              (pairs{{2, 1}, {1, 2}, {4, 3}, {3, 4}, {5, 3}, {3, 5}, {5, 4}, {4, 5}}));
    for (int32_t k = 1; k <= graph.nl; ++k) EXPECT_EQ(graph.link(k)->getweight(1), 1.0F);
    // Only the tie count is reported, and no data change is signalled.
    EXPECT_EQ(host.calls, std::vector<std::string>{"ties"});
    EXPECT_EQ(host.datachanges(), 0);
}

TEST_F(TransformAttribToRelation, AvailableLinkGetsTheWeightHiddenOneADouble) {
    graph.getrelationid("R", true);
    graph.addlink(2, 1, 1, 7);
    graph.addlink(4, 3, 1, 7);
    // R holds an available 2->1 and a hidden 4->3, both of weight 7; Same g becomes relation 2.
    graph.link(2)->active = false;
    cattribtorelation("g", "Same g");
    // Of the 8 directed pairs, 2->1 reuses the available link, so 7 links are added.
    EXPECT_EQ(graph.nl, 2 + 7);
    EXPECT_EQ(graph.link(1)->getweight(2), 1.0F);
    EXPECT_EQ(graph.link(1)->getweight(1), 7.0F);
    // The hidden 4->3 gets nothing in relation 2, and a new 4->3 is appended as the fourth link.
    EXPECT_EQ(graph.link(2)->getweight(2), 0.0F);
    EXPECT_EQ(linkends()[2], std::make_pair(1, 2));
    EXPECT_EQ(linkends()[3], std::make_pair(4, 3));
}

TEST_F(TransformAttribToRelation, AllTextsEmptyTiesEveryPair) {
    graph.dealloc();
    placenodes({{0, 0}, {1, 0}, {2, 0}});
    graph.GetAttributePosition("empty", true);
    // Every node's text is the same empty text, so all three pairs are tied both ways.
    cattribtorelation("empty", "Same empty");
    EXPECT_EQ(linkends(), (pairs{{2, 1}, {1, 2}, {3, 1}, {1, 3}, {3, 2}, {2, 3}}));
}

// The combo's prompt is no attribute: nothing is appended and no pair is tied.
TEST_F(TransformAttribToRelation, UnknownAttributeChangesNothing) {
    graph.getrelationid("R", true);
    graph.currentrel = 1;
    const int32_t attributes = graph.alist.count();
    for (const std::string name : {"Select:", "nope"}) {
        // Select: is the combo's prompt; neither name exists, so no attribute, relation, link or
        // host call may appear.
        cattribtorelation(name, "Same " + name);
        EXPECT_EQ(graph.alist.count(), attributes);
        EXPECT_EQ(graph.rlist.count(), 1);
        EXPECT_EQ(graph.nl, 0);
        EXPECT_EQ(graph.currentrel, 1);
    }
    EXPECT_TRUE(host.calls.empty());
}

// ---- Collapse ----------------------------------------------------------------------------------

class TransformCollapse : public TransformTest {
protected:
    void SetUp() override {
        placenodes({{0, 0}, {10, 0}, {20, 10}, {25, 13}, {40, 40}});
        // Node 5 has an empty g and joins no group; the groups are A (nodes 1, 2) and B (nodes 3,
        // 4).
        setattribute("g", {"A", "A", "B", "B", ""});
        r1 = graph.getrelationid("R1", true);
        graph.addlink(1, 3, r1, 2);
        graph.addlink(2, 3, r1, 3);
        graph.addlink(1, 2, r1, 1);
        // R1 holds A to B twice (2 and 3), one tie inside A (1), and one from B to the ungrouped
        // node 5 (7).
        graph.addlink(4, 5, r1, 7);
    }
    // The members shown again and the super-nodes hidden, for the next collapse.
    static void showmembers() {
        // Nodes above 5 are the super-nodes of an earlier run and are hidden again.
        for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = i <= 5;
    }
    // The weight in r of the first link from node a to node b; -1 when there is none.
    static float weightof(int32_t a, int32_t b, int32_t r) {
        for (int32_t k = 1; k <= graph.nl; ++k)
            if (graph.fromid(k) == a && graph.toid(k) == b) return graph.link(k)->getweight(r);
        // -1 is no expected weight in these tests, so a missing link fails the comparison.
        return -1;
    }
    int32_t r1 = 0;
};

TEST_F(TransformCollapse, AggregatesByMethod) {
    // From the A->B weights 2 and 3 and the single A->A weight 1: sum 5, mean 2.5, min 2, max 3,
    // count 2, present 1, while the loop gives 1 each time. The vector is indexed by the method
    // value itself.
    const std::vector<std::pair<float, float>> expected = {{5, 1}, {2.5F, 1}, {2, 1},
                                                           {3, 1}, {2, 1},    {1, 1}};
    for (int32_t method = cmsum; method <= cmpresent; ++method) {
        showmembers();
        collapsenodes("g", method);
        EXPECT_EQ(std::make_pair(weightof(6, 7, r1), weightof(6, 6, r1)),
                  expected[std::size_t(method)])
            << method;
    }
    // The 4->5 tie has no group at node 5 and adds nothing.
    EXPECT_EQ(graph.np, 7);  // every run reuses the two super-nodes
    EXPECT_EQ(graph.nl, 6);
}

TEST_F(TransformCollapse, SuperNodesTakeTheGroupsAndHideTheMembers) {
    collapsenodes("g", cmfrequency);
    ASSERT_EQ(graph.np, 7);
    EXPECT_EQ(graph.node(6)->key, "G-A");
    EXPECT_EQ(graph.node(7)->key, "G-B");
    EXPECT_EQ(std::make_pair(graph.node(6)->x, graph.node(6)->y), std::make_pair(5, 0));
    // G-B sits at the rounded mean of (20,10) and (25,13): 22.5 and 11.5 become 22 and 12, with
    // halves going to even.
    EXPECT_EQ(std::make_pair(graph.node(7)->x, graph.node(7)->y), std::make_pair(22, 12));
    const int32_t s = graph.GetAttributePosition("SuperNode", false);
    for (int32_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(graph.node(i)->active, i >= 6) << i;
        // SuperNode is 1 on the super-nodes and 0 on members, and only the super-nodes stay shown.
        EXPECT_EQ(graph.getattributestring(i, s), i >= 6 ? "1" : "0") << i;
    }
    EXPECT_EQ(linkends(), (pairs{{1, 3}, {2, 3}, {1, 2}, {4, 5}, {6, 6}, {6, 7}}));
    EXPECT_EQ(host.datachanges(), 1);
}

// A zero weight is no tie; a missing one takes no part.
TEST_F(TransformCollapse, ZeroAndMissingWeightsAreNoTies) {
    const int32_t r2 = graph.getrelationid("R2", true);
    graph.link(1)->safeputweight(r2, 0);
    graph.link(2)->safeputweight(r2, 4);
    // In R2: 1->3 has zero, 2->3 four, and 1->2 1E38, which counts as missing.
    graph.link(3)->safeputweight(r2, 1E38F);
    collapsenodes("g", cmsum);
    EXPECT_EQ(weightof(6, 7, r2), 4.0F);
    // The loop 6->6 exists through R1 but gets 0 in R2, since its only R2 weight is the missing
    // one.
    EXPECT_EQ(weightof(6, 6, r2), 0.0F);  // the R1 loop, nothing in R2
    showmembers();
    collapsenodes("g", cmfrequency);
    // Frequency counts only 2->3 in R2 because a zero weight is no tie, while R1 counts both ties.
    EXPECT_EQ(weightof(6, 7, r2), 1.0F);
    EXPECT_EQ(weightof(6, 7, r1), 2.0F);
}

TEST_F(TransformCollapse, UnknownAttributeChangesNothing) {
    collapsenodes("Select:", cmsum);
    EXPECT_EQ(graph.np, 5);
    // An unknown attribute must not create SuperNode.
    EXPECT_EQ(graph.alist.indexof("SuperNode"), -1);
    EXPECT_EQ(host.datachanges(), 0);
}

// Two relations reach the same link of a pair; a repeat reuses it with the new aggregates.
TEST_F(TransformCollapse, OneLinkPerPairOverRelationsAndRuns) {
    const int32_t r2 = graph.getrelationid("R2", true);
    graph.link(1)->safeputweight(r2, 6);
    collapsenodes("g", cmsum);
    // The R2 weight rides on the same 6->7 link as R1, so nl stays 6.
    EXPECT_EQ(graph.nl, 6);
    EXPECT_EQ(weightof(6, 7, r1), 5.0F);
    EXPECT_EQ(weightof(6, 7, r2), 6.0F);
    showmembers();
    graph.link(2)->safeputweight(r1, 10);
    collapsenodes("g", cmsum);
    EXPECT_EQ(graph.np, 7);
    EXPECT_EQ(graph.nl, 6);
    // The rerun with 2->3 now 10 reuses both super-nodes and the link: 2 + 10 = 12.
    EXPECT_EQ(weightof(6, 7, r1), 12.0F);
}

// Nodes keyed by number collapsed by a numeric attribute: the originals keyed like a value
// are no super-nodes.
TEST_F(TransformTest, CollapseByNumbersMakesNewSuperNodes) {
    placenodes({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    setattribute("*Components", {"1", "1", "2", "2"});
    collapsenodes("*Components", cmsum);
    ASSERT_EQ(graph.np, 6);
    // The super-node key is G- plus the value, so the nodes keyed 1 and 2 are not taken as
    // super-nodes and two new ones are added.
    EXPECT_EQ(graph.node(5)->key, "G-1");
    EXPECT_EQ(graph.node(6)->key, "G-2");
    const int32_t s = graph.GetAttributePosition("SuperNode", false);
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_FALSE(graph.node(i)->active) << i;
        EXPECT_EQ(graph.getattributestring(i, s), "0");
    }
    for (int32_t i = 1; i <= 4; ++i) graph.node(i)->active = true;
    graph.node(5)->active = graph.node(6)->active = false;
    // With the members shown again, the second run finds G-1 and G-2 by key, reuses them and shows
    // them again.
    collapsenodes("*Components", cmsum);
    EXPECT_EQ(graph.np, 6);
    EXPECT_TRUE(graph.node(5)->active);
    EXPECT_TRUE(graph.node(6)->active);
}

// ---- Delete and restore ------------------------------------------------------------------------

struct statusrow {
    // which picks the items: 0 selected, 1 available, 2 inactive, 3 dead. status 0 deletes, 1
    // hides and 2 restores and shows.
    int32_t which, status;
    std::string message;  // for nodes; ties read "ties"
    std::vector<int32_t> changed;
    bool alive, active;  // of the changed ones afterwards
};

const std::vector<statusrow>& statusrows() {
    // An empty message means the call acted; otherwise nothing changes and the message says why.
    static const std::vector<statusrow> rows = {
        {0, 0, "", {1}, false, true},
        {0, 1, "", {1}, true, false},
        {0, 2, "Dude, the selected nodes are already active.", {}, true, true},
        {1, 0, "", {1, 2}, false, true},
        {1, 1, "", {1, 2}, true, false},
        {1, 2, "Dude, active nodes are already active.", {}, true, true},
        {2, 0, "", {3, 5}, false, false},
        {2, 1, "Dude, inactive nodes are already inactive.", {}, true, true},
        {2, 2, "", {3, 5}, true, true},
        {3, 0, "Dude, dead nodes are already dead.", {}, true, true},
        {3, 1, "", {4, 5}, true, false},
        {3, 2, "", {4, 5}, true, true},
    };
    return rows;
}

// Flags (alive, active) of the five items: 1 available, 2 available, 3 inactive, 4 dead and
// active, 5 dead and inactive.
const std::vector<std::pair<bool, bool>> startflags = {
    {true, true}, {true, true}, {true, false}, {false, true}, {false, false}};

std::string tiestext(std::string text) {
    const std::size_t at = text.find("nodes");
    // Swaps the first occurrence of nodes for ties, so the node messages serve the tie table.
    return at == std::string::npos ? text : text.replace(at, 5, "ties");
}

TEST_F(TransformTest, DeleteRestoreNodesTable) {
    for (const statusrow& row : statusrows()) {
        graph.dealloc();
        placenodes({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
        for (int32_t i = 1; i <= 5; ++i)
            std::tie(graph.node(i)->alive, graph.node(i)->active) = startflags[std::size_t(i - 1)];
        // Node 1 is the only selected node; afterwards none may be selected and noneselected must
        // be true.
        graph.node(1)->setselected(true);
        graph.noneselected = false;
        host.clear();
        EXPECT_EQ(deleterestorenodes(row.which, row.status), row.message);
        for (int32_t i = 1; i <= 5; ++i) {
            const bool changed = std::find(row.changed.begin(), row.changed.end(), i) != row.changed.end();
            const auto want = changed ? std::make_pair(row.alive, row.active) : startflags[std::size_t(i - 1)];
            EXPECT_EQ(std::make_pair(graph.node(i)->alive, graph.node(i)->active), want)
                << row.which << " " << row.status << " node " << i;
            EXPECT_FALSE(graph.node(i)->getselected());
        }
        EXPECT_TRUE(graph.noneselected);
        // One data change is reported per call, even when nothing changed.
        EXPECT_EQ(host.datachanges(), 1);
    }
}

TEST_F(TransformTest, DeleteRestoreTiesTable) {
    placenodes({{0, 0}, {1, 0}});
    for (const statusrow& row : statusrows()) {
        // Only the links are cleared, so the two nodes stay across rows.
        graph.links.clear();
        graph.nl = 0;
        for (int32_t k = 1; k <= 5; ++k) {
            graph.addlink(1, 2, 0, 0);
            std::tie(graph.link(k)->alive, graph.link(k)->active) = startflags[std::size_t(k - 1)];
        }
        graph.link(1)->selected = true;
        host.clear();
        EXPECT_EQ(deleterestoreties(row.which, row.status), tiestext(row.message));
        for (int32_t k = 1; k <= 5; ++k) {
            const bool changed = std::find(row.changed.begin(), row.changed.end(), k) != row.changed.end();
            const auto want = changed ? std::make_pair(row.alive, row.active) : startflags[std::size_t(k - 1)];
            EXPECT_EQ(std::make_pair(graph.link(k)->alive, graph.link(k)->active), want)
                << row.which << " " << row.status << " link " << k;
        }
        // The selection is checked only when the selected tie was actually changed.
        if (row.which == 0 && row.message.empty()) {
            EXPECT_FALSE(graph.link(1)->selected);
        }
        EXPECT_EQ(host.datachanges(), 1);
    }
}

// ---- Reverse -----------------------------------------------------------------------------------

TEST_F(TransformTest, ReverseSwapsEndsOfAllOrOfAvailableLinks) {
    placenodes({{0, 0}, {1, 0}, {2, 0}});
    graph.addlink(1, 2, 0, 0);
    graph.addlink(2, 3, 0, 0);
    graph.link(2)->active = false;
    graph.link(1)->sym = true;
    // true reverses only available links, so hidden link 2 keeps 2->3.
    reversedirections(true);
    EXPECT_EQ(linkends(), (pairs{{2, 1}, {2, 3}}));
    // false reverses every link, turning link 1 back and link 2 to 3->2.
    reversedirections(false);
    EXPECT_EQ(linkends(), (pairs{{1, 2}, {3, 2}}));
    // The sym flag survives reversal, and no data change is reported.
    EXPECT_TRUE(graph.link(1)->sym);
    EXPECT_EQ(host.datachanges(), 0);
}

// ---- Identity of the indexed forms with the plain ones -----------------------------------------

// The state a transform leaves: every node's key, place, flags and attribute texts, every
// link's ends, flags and weights.
using snapshot = std::vector<std::string>;

snapshot snapshotof() {
    snapshot out;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        std::string line = p.key + " " + intstr(p.x, 0) + "," + intstr(p.y, 0) + " " +
                           (p.active ? "a" : "-") + (p.alive ? "l" : "-");
        for (const std::string& text : p.attribs) line += "|" + text;
        out.push_back(line);
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink& l = *graph.link(k);
        std::string line = intstr(graph.fromid(k), 0) + ">" + intstr(graph.toid(k), 0) + " " +
                           (l.active ? "a" : "-") + (l.alive ? "l" : "-");
        // Weights print from index 1, matching relations numbered from 1.
        for (std::size_t r = 1; r < l.weights.size(); ++r) line += " " + FloatToStr(l.weights[r]);
        out.push_back(line);
    }
    return out;
}

// 60 nodes with repeated texts, two relations, hidden nodes and links and zero weights.
void randomfixture(uint32_t seed) {
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    std::mt19937 draw(seed);
    // Drawing in a fixed sequence from mt19937 makes each seed give the same network to both the
    // plain and the indexed run.
    for (int32_t i = 1; i <= 60; ++i) graph.addnode(int32_t(draw() % 400), int32_t(draw() % 400), "");
    const int32_t g = graph.GetAttributePosition("g", true);
    for (int32_t i = 1; i <= 60; ++i) {
        const uint32_t v = draw() % 8;
        // v 0 gives an empty text and 1..7 give b..h, so texts repeat and some are empty.
        graph.setattributestring(i, g, v == 0 ? "" : std::string(1, char('a' + v)));
        // About one node in ten is hidden.
        graph.node(i)->active = draw() % 10 != 0;
    }
    graph.getrelationid("R1", true);
    graph.getrelationid("R2", true);
    for (int32_t k = 1; k <= 200; ++k) {
        // R1 weights run 0..3 and R2 0..2, so zero weights occur; ends may coincide.
        graph.addlink(int32_t(1 + draw() % 60), int32_t(1 + draw() % 60), 1, float(draw() % 4));
        graph.link(k)->safeputweight(2, float(draw() % 3));
        graph.link(k)->active = draw() % 8 != 0;
    }
}

// The originals shown again and the super-nodes hidden, for a second collapse.
void reopen() {
    // Nodes 1..60 except every tenth are shown, and the super-nodes above 60 are hidden.
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = i <= 60 && i % 10 != 0;
}

// Plain attribute-to-relation: every available pair with equal texts, i above j, gets i->j then
// j->i through addlinkifnew, and that is the order the indexed form must reproduce.
void plainattribtorelation(const std::string& attribute, const std::string& relation) {
    const int32_t a = graph.GetAttributePosition(attribute, false);
    const int32_t r = graph.getrelationid(relation, true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            if (!graph.nodeavail(i) || !graph.nodeavail(j)) continue;
            if (graph.node(i)->getattrib(a) != graph.node(j)->getattrib(a)) continue;
            graph.addlinkifnew(i, j, r, 1);
            graph.addlinkifnew(j, i, r, 1);
        }
    }
    graph.currentrel = r;
}

// The collapse as a dense table of accumulators per relation and a linear link search.
void plaincollapse(const std::string& attribute, int32_t method) {
    const int32_t a = graph.GetAttributePosition(attribute, false);
    tfreq freq;
    std::vector<int32_t> code(std::size_t(graph.np) + 1, 0);
    for (int32_t i = 1; i <= graph.np; ++i)
        if (graph.nodeavail(i)) code[std::size_t(i)] = std::max(0, freq.addcase(graph.node(i)->getattrib(a), false));
    // np is fixed before super-nodes are added, so the codes cover only the original nodes.
    const int32_t k = freq.n(), np = graph.np;
    std::vector<int32_t> super(std::size_t(k) + 1, 0);
    std::unordered_set<int32_t> taken;
    for (int32_t c = 1; c <= k; ++c) {
        long double sx = 0, sy = 0, m = 0;
        for (int32_t i = 1; i <= np; ++i)
            if (code[std::size_t(i)] == c) sx += graph.node(i)->x, sy += graph.node(i)->y, ++m;
        // The key sought for group c is G- plus its value, trimmed.
        const std::string want = trim("G-" + trimleft(freq.dvn.getvalue(c)));
        for (int32_t i = 1; i <= graph.np && super[std::size_t(c)] == 0; ++i)
            if (trim(graph.node(i)->key) == want && taken.count(i) == 0) super[std::size_t(c)] = i;
        if (super[std::size_t(c)] == 0)
            super[std::size_t(c)] = graph.addnode(int32_t(std::nearbyint(sx / m)), int32_t(std::nearbyint(sy / m)),
                                                  freq.dvn.getvalue(c));
        taken.insert(super[std::size_t(c)]);
        graph.node(super[std::size_t(c)])->active = false;
    }
    auto codeof = [&](const tnode* p) {
        for (int32_t i = 1; i <= np; ++i)
            if (graph.node(i) == p) return code[std::size_t(i)];
        // Nodes beyond np, the super-nodes, get code 0, so links touching them are not aggregated.
        return 0;
    };
    for (int32_t r = 1; r <= graph.nr; ++r) {
        // One accumulator per ordered pair of groups, rebuilt for each relation.
        std::vector<std::vector<tunivariate>> table(std::size_t(k) + 1, std::vector<tunivariate>(std::size_t(k) + 1));
        for (int32_t l = 1; l <= graph.nl; ++l) {
            if (!graph.linkavail(l)) continue;
            const int32_t ca = codeof(graph.link(l)->f), cb = codeof(graph.link(l)->t);
            const float wt = graph.link(l)->getweight(r);
            // Zero weights and weights of 1E37 or more are skipped.
            if (ca > 0 && cb > 0 && wt != 0 && wt < 1E37F) table[std::size_t(ca)][std::size_t(cb)].addcase(wt);
        }
        for (int32_t ca = 1; ca <= k; ++ca) {
            for (int32_t cb = 1; cb <= k; ++cb) {
                tunivariate& u = table[std::size_t(ca)][std::size_t(cb)];
                if (u.n() == 0) continue;
                // Indexed by method in the order sum, mean, min, max, count, present.
                const long double values[] = {u.sum(), u.mean(), u.min(), u.max(), u.n(), 1};
                const float value = float(values[method]);
                int32_t found = 0;
                // The first alive, active link between the two super-nodes is reused; failing
                // that, a link is added.
                for (int32_t l = 1; l <= graph.nl && found == 0; ++l) {
                    const TLink& t = *graph.link(l);
                    if (t.alive && t.active && t.f == graph.node(super[std::size_t(ca)]) &&
                        t.t == graph.node(super[std::size_t(cb)]))
                        found = l;
                }
                if (found > 0)
                    graph.link(found)->safeputweight(r, value);
                else
                    graph.addlink(super[std::size_t(ca)], super[std::size_t(cb)], r, value);
            }
        }
    }
    const int32_t s = graph.GetAttributePosition("SuperNode", true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        // A node is a super-node when it appears in super from index 1 on.
        const bool issuper = std::find(super.begin() + 1, super.end(), i) != super.end();
        graph.node(i)->active = issuper;
        graph.setattributestring(i, s, issuper ? "1" : "0");
    }
}

TEST_F(TransformTest, IdentityOfIndexedAttribToRelation) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        randomfixture(seed);
        // The plain form runs first, then the indexed one on the same seed's fixture; the
        // snapshots must match exactly, link order included.
        plainattribtorelation("g", "Same g");
        const snapshot plain = snapshotof();
        randomfixture(seed);
        cattribtorelation("g", "Same g");
        EXPECT_EQ(snapshotof(), plain) << seed;
    }
}

TEST_F(TransformTest, IdentityOfIndexedCollapse) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        // Every method runs twice per seed, so the reuse of super-nodes is compared as well.
        for (int32_t method = cmsum; method <= cmpresent; ++method) {
            randomfixture(seed);
            plaincollapse("g", method);
            reopen();
            plaincollapse("g", method);  // a second run reuses the super-nodes
            const snapshot plain = snapshotof();
            randomfixture(seed);
            collapsenodes("g", method);
            reopen();
            collapsenodes("g", method);
            EXPECT_EQ(snapshotof(), plain) << seed << " " << method;
        }
    }
}

}  // namespace
}  // namespace gravlin
