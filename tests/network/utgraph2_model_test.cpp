/*
 * Exercises the graph model: tie tests against a cut, lazily made tie slots, pooled node storage,
 * node naming and lookup, relations built from matrices and adjacency lists, weight reversal, node
 * attributes, saving and restoring activity, and field-by-field copying. Most tests build small
 * graphs through makenodes, so node i has key "i". They then check the counts np, nl and nr and
 * each tie's ends and weights. Some tests set the globals errorcode, nodesize, linkcolor and
 * fontsize, or fill the shared graph, and resetprogramstate puts the defaults and that graph back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"
#include "lib/utstrvec.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;

// n nodes made with empty names, so that node i has key "i".
void makenodes(TGraph& g, int32_t n) {
    // Positions run 10, 20, 30 and so on, and the empty name makes addnode use the node's number
    // as its key.
    for (int32_t i = 1; i <= n; ++i) g.addnode(10 * i, 10 * i, "");
}

// Collects each tie's weight for relation rel in tie order, 1 through nl, so a whole relation can
// be compared in one EXPECT.
std::vector<float> relationweights(TGraph& g, int32_t rel) {
    std::vector<float> w;
    for (int32_t k = 1; k <= g.nl; ++k) w.push_back(g.links[k].getweight(rel));
    return w;
}

// ---- Tie test ---------------------------------------------------------------------------------

struct tiecase {
    // One istie call: the tie's weight for relation 1, the cut it is compared to, the operator
    // code, and the expected answer.
    float weight, cut;
    int32_t op;
    bool expected;
};

TEST(TLinkIstie, OperatorsAndWholeCutRounding) {
    // With weight and cut both 5, operator codes 2, 3 and 4 hold, 1 and 5 don't, and 0 and 6 are
    // never ties. With code 3 and a whole cut, the weight is rounded first: 2.4 and 2.00005 match
    // 2, 2.5 matches 2 and 3.5 matches 4, so halves go to the even number. The cut 2.5 is not
    // whole, so 2.4 misses it.
    const tiecase cases[] = {
        {2.4F, 2, 3, true},     {2.4F, 2.5F, 3, false}, {2.5F, 2, 3, true}, {3.5F, 4, 3, true},
        {3.5F, 3, 3, false},    {5, 5, 1, false},       {5, 5, 2, true},    {5, 5, 3, true},
        {5, 5, 4, true},        {5, 5, 5, false},       {5, 5, 6, false},   {5, 5, 0, false},
        {2.00005F, 2, 3, true},
    };
    for (const tiecase& c : cases) {
        TLink l;
        // safeputweight grows the weights to hold index 1, so relation 1 exists on this tie.
        l.safeputweight(1, c.weight);
        EXPECT_EQ(l.istie(1, c.op, c.cut), c.expected)
            << c.weight << " op " << c.op << " cut " << c.cut;
    }
}

TEST(TLinkIstie, NoRelationIsNeverATie) {
    TLink l;
    l.safeputweight(1, 5);
    for (int32_t op = 1; op <= 5; ++op) {
        // Relation 0, a relation past the weights vector and a negative relation all read as no
        // tie, even though the stored 5 would meet the cut.
        EXPECT_FALSE(l.istie(0, op, 5)) << op;
        EXPECT_FALSE(l.istie(2, op, 5)) << op;
        EXPECT_FALSE(l.istie(-1, op, 5)) << op;
    }
}

// ---- Making, freeing, naming ------------------------------------------------------------------

TEST(TGraphAlloc, PremadeTiesHaveNoEndsAndStayUnavailable) {
    TGraph g;
    // alloc makes room for every ordered pair of nodes, so 5 nodes give 25 tie slots.
    ASSERT_TRUE(g.alloc(5, 1, 0, 0));
    EXPECT_TRUE(g.allocated);
    EXPECT_EQ(g.np, 5);
    EXPECT_EQ(g.nl, 25);
    EXPECT_EQ(g.nr, 1);
    // Pre-made slots have no from end, hold weights for relations 0 and 1 only, and stay
    // unavailable.
    for (int32_t k = 1; k <= g.nl; ++k) {
        EXPECT_FALSE(g.linkavail(k)) << k;
        EXPECT_EQ(g.fromid(k), 0);
        EXPECT_EQ(g.links[k].weights.size(), 2u);
    }
    // The five nodes are available even though no tie is.
    EXPECT_EQ(g.numnodeavail(), 5);
}

TEST(TGraphAlloc, StaleErrorCodeDoesNotFailIt) {
    TGraph g;
    // A nonzero errorcode left from earlier must not be read as this call failing; alloc sets it
    // back to 0.
    errorcode = 7;
    EXPECT_TRUE(g.alloc(2, 1, 3, 2));
    EXPECT_EQ(errorcode, 0);
    // Each node gets two attribute entries, each holding a single space.
    EXPECT_EQ(g.points[1]->attribs, (std::vector<std::string>{" ", " "}));
}

TEST(TGraphAlloc, NodeCountWhoseSquareOverflowsIsRefused) {
    TGraph g;
    makenodes(g, 3);
    // 46341 squared is 2,147,488,281, past the int32_t maximum of 2,147,483,647. The refusal sets
    // errorcode 1 and also clears the three nodes made beforehand.
    EXPECT_FALSE(g.alloc(46341, 1, 0, 0));
    EXPECT_EQ(errorcode, 1);
    EXPECT_FALSE(g.allocated);
    EXPECT_EQ(g.np, 0);
    EXPECT_EQ(g.nl, 0);
}

TEST(TGraphAlloc, LargestSquareIsAcceptedWithoutMakingTheTies) {
    TGraph g;
    // 46340 squared is 2,147,395,600, just under the int32_t maximum, so the count is accepted.
    ASSERT_TRUE(g.alloc(46340, 1, 0, 0));
    EXPECT_EQ(g.nl, 46340 * 46340);
    EXPECT_FALSE(g.linkavail(g.nl));
    // Reading the last slot makes only that one, so just a handful of ties exist after alloc.
    EXPECT_LT(g.links.made(), 10u);
}

TEST(TGraphAlloc, PremadeTiesAreMadeOnFirstUse) {
    TGraph g;
    ASSERT_TRUE(g.alloc(20000, 1, 0, 0));
    EXPECT_EQ(g.nl, 400000000);
    EXPECT_FALSE(g.linkavail(123456789));
    // Indexing an unmade slot builds a pre-made tie with zero weights for relations 0 and 1 and no
    // ends, and made() counts exactly that one.
    EXPECT_EQ(g.links[123456789].weights, (std::vector<float>{0, 0}));
    EXPECT_EQ(g.fromid(123456789), 0);
    EXPECT_EQ(g.links.made(), 1u);
    // The loaders set nl back and add their ties one by one over the pre-made slots.
    g.nl = 0;
    // addlink returns the new tie's number; using slot 1 makes it, so two slots are made.
    EXPECT_EQ(g.addlink(1, 2, 1, 3), 1);
    EXPECT_TRUE(g.linkavail(1));
    EXPECT_EQ(g.links.made(), 2u);
}

// The ties live in pooled storage: a replaced, cut or cleared slot must come back as a fresh
// tie, never as what was stored there before.
TEST(TLinkArray, ReplacedAndCutSlotsComeBackFresh) {
    tlinkarray a;
    a.setlength(6, 3);
    // make builds a fresh tie in the slot and returns it, and a second make on the same slot
    // replaces the first.
    TLink& first = a.make(2);
    first.color = 77;
    first.ID = "old";
    first.safeputweight(1, 5);
    TLink& second = a.make(2);
    // The replacement has the global default colour and no ID or weights; nothing is left from the
    // first.
    EXPECT_EQ(second.color, linkcolor);
    EXPECT_TRUE(second.ID.empty());
    EXPECT_TRUE(second.weights.empty());
    auto given = std::make_unique<TLink>();
    given->labeltext = "given";
    given->safeputweight(2, 4);
    // put takes ownership of a tie built elsewhere and keeps its fields and weights as they are.
    a.put(3, std::move(given));
    EXPECT_EQ(a.peek(3)->labeltext, "given");
    EXPECT_EQ(a.peek(3)->weights, (std::vector<float>{0, 0, 4}));
    // operator[] on an unmade slot builds it, so slot 5 counts toward made() along with slots 2
    // and 3.
    a[5].size = 9;
    EXPECT_EQ(a.made(), 3u);
    // Cut below slot 3, then grown back: slots 3 and 5 read as pre-made ties again.
    a.setlength(3, 2);
    a.setlength(6, 2);
    // peek returns nullptr for an unmade slot and does not make it.
    EXPECT_EQ(a.peek(3), nullptr);
    EXPECT_EQ(a.peek(5), nullptr);
    // Reading slot 5 now builds a fresh pre-made tie with the default size, not the 9 set before
    // the cut.
    EXPECT_EQ(a[5].size, linksize);
    EXPECT_EQ(a[5].weights, (std::vector<float>{0, 0}));
    EXPECT_EQ(a.peek(2)->color, linkcolor);
    // Reached out of order, then moved into another array whole.
    a.setlength(100, 1);
    a[90].color = 5;
    tlinkarray b(std::move(a));
    // The moved-from array is left with length 0. The new one keeps the length, the made slots and
    // their fields.
    EXPECT_EQ(a.length(), 0);
    EXPECT_EQ(b.length(), 100);
    EXPECT_EQ(b.peek(90)->color, 5);
    // The made slots are 2, 5 and 90.
    EXPECT_EQ(b.made(), 3u);
    // Slot 100 equals the length, one past the last valid slot.
    EXPECT_THROW(b.make(100), std::out_of_range);
    b.clear();
    EXPECT_EQ(b.made(), 0u);
}

// Nodes share pooled storage: made, deleted in a scattered order and made again, each keeps
// its own fields, no two share storage, and a node made once all are gone starts afresh.
TEST(TNodeStorage, NodesMadeAndDeletedInAnyOrderStayApart) {
    std::mt19937 draw(7);
    std::vector<std::unique_ptr<tnode>> nodes;
    const auto make = [&](int32_t id) {
        auto p = std::make_unique<tnode>();
        p->ID = id;
        // Each key holds the node's own ID, so a node whose storage was handed out twice would
        // show another node's text.
        p->key = "node " + std::to_string(id) + " with a key longer than a short text";
        nodes.push_back(std::move(p));
    };
    for (int32_t i = 0; i < 5000; ++i) make(i);
    // Keeping 2000 of the shuffled nodes deletes 3000 in a scattered order before 3000 more are
    // made.
    std::shuffle(nodes.begin(), nodes.end(), draw);
    nodes.resize(2000);
    for (int32_t i = 5000; i < 8000; ++i) make(i);
    std::set<const tnode*> places;
    for (const auto& p : nodes) {
        // insert fails on a repeated address, which catches any two live nodes sharing storage.
        EXPECT_TRUE(places.insert(p.get()).second);
        EXPECT_EQ(p->key, "node " + std::to_string(p->ID) + " with a key longer than a short text");
    }
    nodes.clear();
    // With every node gone, the next one must start with the default size and no attributes.
    make(1);
    EXPECT_EQ(nodes[0]->size, tnode().size);
    EXPECT_TRUE(nodes[0]->attribs.empty());
}

TEST(TGraphAlloc, DeallocKeepsNamesAndEmptiesWorkingList) {
    TGraph g;
    makenodes(g, 2);
    g.getrelationid("r", true);
    g.addlink(1, 2, 1, 1);
    g.list = {1};
    // dealloc drops the nodes, the ties, the relation count and the working list. The names stay:
    // alist still holds "ID" and rlist holds "r".
    g.dealloc();
    EXPECT_EQ(g.np, 0);
    EXPECT_EQ(g.nl, 0);
    EXPECT_EQ(g.nr, 0);
    EXPECT_TRUE(g.list.empty());
    EXPECT_EQ(g.alist.count(), 1);
    EXPECT_EQ(g.rlist.count(), 1);
}

TEST(TGraphNaming, AddnodeNamesAndFindnode) {
    TGraph g;
    makenodes(g, 5);
    EXPECT_EQ(g.alist.count(), 1);
    // The first addnode adds "ID" as attribute 0.
    EXPECT_EQ(g.alist[0], "ID");
    EXPECT_EQ(g.points[5]->key, "5");
    // A given name is trimmed and prefixed "G-", and the result becomes the key, the label, idstr
    // and attribute 0.
    const int32_t bob = g.addnode(0, 0, "  Bob");
    EXPECT_EQ(bob, 6);
    const tnode& b = *g.points[6];
    EXPECT_EQ(b.key, "G-Bob");
    EXPECT_EQ(b.labeltext, "G-Bob");
    EXPECT_EQ(b.idstr, "G-Bob");
    EXPECT_EQ(b.attribs[0], "G-Bob");
    EXPECT_EQ(b.ID, 6);
    EXPECT_EQ(g.addnode(0, 0, ""), 7);
    EXPECT_EQ(g.points[7]->key, "7");
    // With true the lookup ignores surrounding spaces and case. With false it needs an exact
    // match, so "g-bob" finds nothing.
    EXPECT_EQ(g.findnode(" g-bob ", true), 6);
    EXPECT_EQ(g.findnode("g-bob", false), 0);
    g.points[7]->key = "G-Bob";
    // When two nodes share a key, the lower number, 6, is found.
    EXPECT_EQ(g.findnode("G-Bob", false), 6);
}

TEST(TGraphNaming, AddnodeifnewLooksUpTheBareName) {
    TGraph g;
    // addnodeifnew searches for "Ann" as given, which never matches the stored "G-Ann", so the
    // second call makes another node. Passing the stored form finds the first.
    const int32_t a = g.addnodeifnew(0, 0, "Ann");
    const int32_t b = g.addnodeifnew(0, 0, "Ann");
    EXPECT_NE(a, b);
    EXPECT_EQ(g.addnodeifnew(0, 0, "G-Ann"), a);
}

TEST(TGraphNaming, NewNodesAndTiesTakeTheDisplayDefaults) {
    // The display globals are read when a node or tie is built, so these values show up in the
    // defaults below.
    nodesize = 12;
    linkcolor = clRed;
    fontsize = 14;
    tnode n;
    TLink l;
    EXPECT_EQ(n.size, 12);
    EXPECT_EQ(n.color, clHighlight);
    EXPECT_EQ(n.shape, shroundedsquare);
    EXPECT_EQ(n.font.size, 14);
    EXPECT_EQ(n.font.name, "MS Sans Serif");
    EXPECT_EQ(l.color, clRed);
    EXPECT_EQ(l.headsize, 9);
    EXPECT_EQ(l.sharpness, 20);
    EXPECT_TRUE(l.usearrows);
    // resetprogramstate puts node size 8 and black ties back for the tests that follow.
    resetprogramstate();
    EXPECT_EQ(nodesize, 8);
    EXPECT_EQ(linkcolor, clBlack);
}

// ---- Ties -------------------------------------------------------------------------------------

TEST(TGraphAddlink, MissingEndIsReportedAndLeavesTieUnavailable) {
    TGraph g;
    makenodes(g, 5);
    // Node 9 doesn't exist. The message box names both ends, yet the tie is still made and
    // counted, with its from end and weight set, no to end, and unavailable.
    EXPECT_EQ(g.addlink(1, 9, 1, 2), 1);
    EXPECT_EQ(testmessages().boxtexts(), (std::vector<std::string>{"1 9"}));
    EXPECT_EQ(g.nl, 1);
    EXPECT_FALSE(g.linkavail(1));
    EXPECT_EQ(g.fromid(1), 1);
    EXPECT_EQ(g.toid(1), 0);
    EXPECT_EQ(g.fromid(2), 0);
    EXPECT_EQ(g.links[1].getweight(1), 2);
}

TEST(TGraphAddlink, FindlinkSeesOnlyAvailableTies) {
    TGraph g;
    makenodes(g, 3);
    // Two ties with the same ends; findlink returns the lowest-numbered available one.
    g.addlink(1, 2, 0, 0);
    g.addlink(1, 2, 0, 0);
    EXPECT_EQ(g.findlink(1, 2), 1);
    g.links[1].active = false;
    // The inactive tie 1 is skipped, so its duplicate is found, and isactivetie still reports a
    // tie between the nodes.
    EXPECT_EQ(g.findlink(1, 2), 2);
    EXPECT_TRUE(g.isactivetie(1, 2));
    g.points[2]->alive = false;
    // A dead end node hides every tie to it.
    EXPECT_EQ(g.findlink(1, 2), 0);
    // A tie to a deleted node is not found, so a second one is made.
    EXPECT_EQ(g.addlinkifnew(2, 3, 1, 4), 3);
    EXPECT_EQ(g.addlinkifnew(2, 3, 1, 4), 4);
    g.points[2]->alive = true;
    // With node 2 alive again, tie 3 is found first, so the call only sets its weight to 5 and
    // makes no tie.
    EXPECT_EQ(g.addlinkifnew(2, 3, 1, 5), 3);
    EXPECT_EQ(g.links[3].getweight(1), 5);
    EXPECT_EQ(g.nl, 4);
}

TEST(TGraphBuildpoint, SkippedPositionsGetPlaceholders) {
    TGraph g;
    // Building position 5 first fills positions 1 to 4 with placeholders. Each has its ID and an
    // empty key but is not available, so only node 5 counts.
    EXPECT_TRUE(g.buildpoint(5, "e", "E"));
    EXPECT_EQ(g.np, 5);
    EXPECT_EQ(g.numnodeavail(), 1);
    for (int32_t i = 1; i <= 4; ++i) {
        ASSERT_NE(g.node(i), nullptr);
        EXPECT_EQ(g.node(i)->ID, i);
        EXPECT_TRUE(g.node(i)->key.empty());
    }
    EXPECT_EQ(g.node(5)->key, "e");
    EXPECT_EQ(g.node(5)->labeltext, "E");
    EXPECT_FALSE(g.buildpoint(0, "x", "X"));
    // Building an existing position overwrites it and leaves np alone.
    EXPECT_TRUE(g.buildpoint(2, "b", "B"));
    EXPECT_EQ(g.np, 5);
    EXPECT_EQ(g.node(2)->key, "b");
}

TEST(TGraphDeletenode, TiesOfTheRemovedNodeLoseThatEnd) {
    TGraph g;
    makenodes(g, 3);
    g.addlink(1, 2, 0, 0);
    g.addlink(2, 3, 0, 0);
    g.addlink(1, 3, 0, 0);
    // Node 3 moves down to position 2 and keeps ID 3. Tie 1 (1 to 2) loses its to end and tie 2 (2
    // to 3) its from end, and both become unavailable. Tie 3 (1 to 3) is untouched.
    g.deletenode(2);
    EXPECT_EQ(g.np, 2);
    EXPECT_EQ(g.node(2)->ID, 3);
    EXPECT_FALSE(g.linkavail(1));
    EXPECT_FALSE(g.linkavail(2));
    EXPECT_TRUE(g.linkavail(3));
    EXPECT_EQ(g.toid(1), 0);
    EXPECT_EQ(g.fromid(2), 0);
    EXPECT_EQ(g.findlink(1, 3), 3);
}

// ---- Relations --------------------------------------------------------------------------------

class TGraphRelation : public ::testing::Test {
protected:
    void SetUp() override {
        // Three nodes, tie 1 from node 1 to node 2 with no relation, and a 3-by-3 matrix with
        // (1,2)=2, (2,1)=0.5 and the diagonal (3,3)=4.
        makenodes(g, 3);
        g.addlink(1, 2, 0, 0);
        m.allocate(3, 3, 1, true, true);
        m.fput(1, 2, 2);
        m.fput(2, 1, 0.5);
        m.fput(3, 3, 4);
    }
    TGraph g;
    tsmat m;
};

TEST_F(TGraphRelation, MatrixReusesAvailableTiesAndAddsTheRest) {
    // Available tie 1 takes weight 2 for (1,2) and a new tie 2 carries 0.5 for (2,1). The diagonal
    // makes no tie, so nl is 2, and relation names match regardless of case.
    EXPECT_TRUE(g.addrelation("Friends", m));
    EXPECT_EQ(g.rlist.count(), 1);
    EXPECT_EQ(g.nr, 1);
    ASSERT_EQ(g.nl, 2);
    EXPECT_EQ(g.links[1].getweight(1), 2);
    EXPECT_EQ(g.fromid(2), 2);
    EXPECT_EQ(g.toid(2), 1);
    EXPECT_EQ(g.links[2].getweight(1), 0.5F);
    EXPECT_EQ(g.getrelationid("FRIENDS", false), 1);
}

TEST_F(TGraphRelation, HiddenTieGetsASecondLink) {
    // The inactive tie 1 is not found, so (1,2) goes to a new tie 2 and (2,1) to tie 3, while tie
    // 1 gets no weight and reads 0.
    g.links[1].active = false;
    EXPECT_TRUE(g.addrelation("Friends", m));
    ASSERT_EQ(g.nl, 3);
    EXPECT_EQ(g.fromid(2), 1);
    EXPECT_EQ(g.toid(2), 2);
    EXPECT_EQ(g.links[2].getweight(1), 2);
    EXPECT_EQ(g.links[1].getweight(1), 0);
}

TEST_F(TGraphRelation, WeightBeyondAnOlderTieReadsZero) {
    g.getrelationid("a", true);
    // Tie 2 is made while only relation 1 exists, so it has no entry for relation 2, which is
    // added next.
    g.addlink(2, 3, 1, 7);
    g.getrelationid("b", true);
    // A relation the tie has no entry for reads 0, and istie says no. Tie 0, or a relation past
    // nr, gives 1E38.
    EXPECT_EQ(g.getrelationvalue(2, 2), 0);
    EXPECT_FALSE(g.links[2].istie(2, 2, 0));
    EXPECT_EQ(g.getrelationvalue(0, 1), 1E38F);
    EXPECT_EQ(g.getrelationvalue(2, 3), 1E38F);
    // Setting the value grows the tie's weights to hold it.
    g.setrelationvalue(2, 2, 6);
    EXPECT_EQ(g.getrelationvalue(2, 2), 6);
    g.setrelationvalue(9, 1, 6);
    EXPECT_EQ(g.getrelname(2), "b");
    EXPECT_EQ(g.getlastrel(), 2);
}

TEST_F(TGraphRelation, AdjacencyListGivesWeightOne) {
    tadjlist adj;
    adj.allocate(3, 3, 1, true, true);
    adj.addarc(1, 2);
    adj.addarc(3, 1);
    // Each arc becomes weight 1: arc 1 to 2 reuses tie 1, and arc 3 to 1 adds tie 2.
    EXPECT_TRUE(g.addrelation("adj", adj));
    ASSERT_EQ(g.nl, 2);
    EXPECT_EQ(g.links[1].getweight(1), 1);
    EXPECT_EQ(g.fromid(2), 3);
    EXPECT_EQ(g.toid(2), 1);
}

// The stated form: one linear findlink per cell.
void addrelationlinear(TGraph& g, const std::string& name, const tsmat& mat) {
    const int32_t k = g.getrelationid(name, true);
    for (int32_t i = 1; i <= mat.nr; ++i) {
        for (int32_t j = 1; j <= mat.nc; ++j) {
            const long double v = mat.fget(i, j);
            // The diagonal and every cell that is not positive, NaN included, give no tie.
            if (i == j || !(v > 0)) continue;
            // findlink sees only available ties, so a hidden or dead tie gets a new one beside it.
            const int32_t found = g.findlink(i, j);
            if (found > 0) {
                g.links[found].safeputweight(k, float(v));
            } else {
                g.addlink(i, j, k, float(v));
            }
        }
    }
}

void randomnetwork(TGraph& g, std::mt19937& gen, int32_t n) {
    makenodes(g, n);
    std::uniform_int_distribution<int32_t> pick(1, n);
    // Makes 3n ties between random nodes, self-loops and repeats included. Then every fourth tie
    // from 1 becomes inactive, every ninth from 2 dead, and node n/2 inactive, so the build meets
    // every case findlink skips.
    for (int32_t k = 0; k < 3 * n; ++k) g.addlink(pick(gen), pick(gen), 0, 0);
    for (int32_t k = 1; k <= g.nl; k += 4) g.links[k].active = false;
    for (int32_t k = 2; k <= g.nl; k += 9) g.links[k].alive = false;
    g.points[std::size_t(n / 2)]->active = false;
}

TEST(TGraphAddrelation, IndexedBuildEqualsTheLinearForm) {
    std::mt19937 gen(20261213);
    TGraph a, b;
    randomnetwork(a, gen, 200);
    // A second generator with the same seed gives b the same network as a.
    std::mt19937 same(20261213);
    randomnetwork(b, same, 200);
    tsmat m;
    m.allocate(200, 200, 1, true, true);
    std::uniform_real_distribution<float> cell(-1, 3);
    for (int32_t i = 1; i <= 200; ++i) {
        // A cell is nonzero with chance 1 in 8 and takes a second draw from -1 to 3, so some
        // stored values are not positive and must be skipped.
        for (int32_t j = 1; j <= 200; ++j) m.fput(i, j, cell(gen) > 2.5F ? cell(gen) : 0);
    }
    ASSERT_TRUE(a.addrelation("r", m));
    addrelationlinear(b, "r", m);
    ASSERT_EQ(a.nl, b.nl);
    for (int32_t k = 1; k <= a.nl; ++k) {
        EXPECT_EQ(a.fromid(k), b.fromid(k)) << k;
        EXPECT_EQ(a.toid(k), b.toid(k)) << k;
        EXPECT_EQ(a.links[k].weights, b.links[k].weights) << k;
    }
}

TEST(TGraphReverseweights, MinPlusMaxMinusWeight) {
    TGraph g;
    makenodes(g, 2);
    g.getrelationid("r", true);
    for (float w : {1.0F, 2.0F, 5.0F}) g.addlink(1, 2, 1, w);
    // Each weight becomes min + max - w. With 1, 2 and 5 that is 6 - w, giving 5, 4 and 1.
    g.reverseweights(1);
    EXPECT_EQ(relationweights(g, 1), (std::vector<float>{5, 4, 1}));
    g.reverseweights(0);
    EXPECT_EQ(relationweights(g, 1), (std::vector<float>{5, 4, 1}));
}

TEST(TGraphReverseweights, DeadTiesCountAndMissingWeightsStayOut) {
    TGraph g;
    makenodes(g, 2);
    g.getrelationid("r", true);
    for (float w : {1.0F, 2.0F, 5.0F, 10.0F}) g.addlink(1, 2, 1, w);
    g.links[4].alive = false;
    // The dead tie 4 still counts: min 1 and max 10 give 11 - w, so 1, 2, 5, 10 become 10, 9, 6,
    // 1.
    g.reverseweights(1);
    EXPECT_EQ(relationweights(g, 1), (std::vector<float>{10, 9, 6, 1}));

    TGraph h;
    makenodes(h, 2);
    h.getrelationid("r", true);
    for (float w : {1.0F, 2.0F, 5.0F, 1E38F}) h.addlink(1, 2, 1, w);
    h.links[1].weights.resize(1);  // no entry for relation 1: left out, not created
    // Tie 1 has no entry and 1E38 marks a missing weight, so only 2 and 5 count. 7 - w turns them
    // into 5 and 2, and neither left-out tie changes.
    h.reverseweights(1);
    EXPECT_EQ(h.links[1].weights.size(), 1u);
    EXPECT_EQ(h.links[2].getweight(1), 5);
    EXPECT_EQ(h.links[3].getweight(1), 2);
    EXPECT_EQ(h.links[4].getweight(1), 1E38F);
}

TEST(TGraphReverseweights, MissingWeightIsKept) {
    TGraph g;
    makenodes(g, 2);
    g.getrelationid("r", true);
    for (float w : {1.0F, 2.0F, 5.0F, 1E38F}) g.addlink(1, 2, 1, w);
    g.reverseweights(1);
    EXPECT_EQ(relationweights(g, 1), (std::vector<float>{5, 4, 1, 1E38F}));
}

// ---- Attributes -------------------------------------------------------------------------------

TEST(TGraphAttributes, MapFormFillsMissingAndOtherFormEmpty) {
    TGraph g;
    makenodes(g, 3);
    tstrvec v;
    v.sput(1, "x", "");
    v.sput(2, "y", "");
    tivec map;
    map.iappend(3);
    map.iappend(1);
    errorcode = 5;
    // The map sends value i to node map[i]: "x" goes to node 3 and "y" to node 1, so node 2 gets
    // "-999". The stale errorcode does not fail the call, and A becomes attribute 1, after "ID".
    const int32_t a = g.addattribute("A", &v, map);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(g.getattributestring(1, a), "y");
    EXPECT_EQ(g.getattributestring(2, a), "-999");
    EXPECT_EQ(g.getattributestring(3, a), "x");
    // Without a map, value i goes to node i, and node 3, past the two values, gets an empty
    // string.
    const int32_t b = g.addattribute("B", &v);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(g.getattributestring(1, b), "x");
    EXPECT_EQ(g.getattributestring(2, b), "y");
    EXPECT_EQ(g.getattributestring(3, b), "");
    tstrvec out;
    // The name matches regardless of case, and through the map the first value read comes from
    // node 3, "x".
    EXPECT_TRUE(g.getattribute(out, "a", &map));
    EXPECT_EQ(out.n, 2);
    EXPECT_EQ(out.getvalue(1), "x");
    // Attribute 0 is ID: one entry per node, holding the node number.
    EXPECT_TRUE(g.exportattribute(out, 0, nullptr));
    EXPECT_EQ(out.n, 3);
    EXPECT_EQ(out.getvalue(2), "2");
    // Only attributes 0 to 2 exist.
    EXPECT_FALSE(g.exportattribute(out, 3, nullptr));
}

TEST(TGraphAttributes, RemoveKeepsIdAndAbsentNamesAndEmptiesTheFreedEntry) {
    TGraph g;
    makenodes(g, 2);
    g.addattribute("A", nullptr);
    g.addattribute("B", nullptr);
    for (int32_t i = 1; i <= 2; ++i) {
        g.setattributestring(i, 1, "a" + std::to_string(i));
        g.setattributestring(i, 2, "b" + std::to_string(i));
    }
    // "ID" can't be removed and an absent name is ignored, so the list is unchanged.
    g.removeattribute("ID");
    g.removeattribute("nothing");
    EXPECT_EQ(g.alist.commatext(), "ID,A,B");
    // Removal matches regardless of case and shifts B down to position 1 on every node.
    g.removeattribute("a");
    EXPECT_EQ(g.alist.commatext(), "ID,B");
    // C takes the freed position 2 and reads empty, not the old "b" values.
    const int32_t c = g.AppendAttributeName("C");
    EXPECT_EQ(c, 2);
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(g.getattributestring(i, 1), "b" + std::to_string(i));
        EXPECT_EQ(g.getattributestring(i, c), "");
    }
}

TEST(TGraphAttributes, ValuesAndBounds) {
    TGraph g;
    makenodes(g, 2);
    const int32_t a = g.GetAttributePosition("V", true);
    // A negative attribute or a node past np reads as an empty string.
    EXPECT_EQ(g.getattributestring(1, -1), "");
    EXPECT_EQ(g.getattributestring(3, 0), "");
    g.setattributevalue(1, a, 2.5);
    EXPECT_EQ(g.getattributestring(1, a), "2.5");
    EXPECT_EQ(g.getattributevalue(1, a), 2.5);
    // This form finds the node by key and the attribute by name, ignoring case.
    g.setattributevalue("2", "v", "abc");
    EXPECT_EQ(g.getattributestring(2, a), "abc");
    // Text that is not a number reads as 1E38.
    EXPECT_EQ(g.getattributevalue(2, a), 1E38);
    // isnumericattr looks only at active nodes, so it fails while node 2 holds "abc" and passes
    // once that node is inactive. Attribute 0 and a position past the list never count.
    EXPECT_FALSE(g.isnumericattr(a));
    g.points[2]->active = false;
    EXPECT_TRUE(g.isnumericattr(a));
    EXPECT_FALSE(g.isnumericattr(0));
    EXPECT_FALSE(g.isnumericattr(2));
    // Setting an attribute past the list does not grow the node's entries.
    g.setattributestring(1, 5, "x");
    EXPECT_EQ(g.points[1]->attribs.size(), 2u);
}

// ---- Activity, copies -------------------------------------------------------------------------

TEST(TGraphActivity, RestoreNeedsTheSameTieCount) {
    TGraph g;
    makenodes(g, 2);
    g.addlink(1, 2, 0, 0);
    g.addlink(2, 1, 0, 0);
    ASSERT_TRUE(g.saveactivelinks());
    g.links[1].active = false;
    EXPECT_TRUE(g.restoreactivelinks());
    EXPECT_TRUE(g.links[1].active);
    g.links[1].active = false;
    g.addlink(1, 1, 0, 0);
    // After a third tie is added, the saved flags no longer match nl, so restore refuses and
    // changes nothing.
    EXPECT_FALSE(g.restoreactivelinks());
    EXPECT_FALSE(g.links[1].active);
}

TEST(TGraphActivity, ActivateByWeightLeavesDeadTiesAlone) {
    TGraph g;
    makenodes(g, 2);
    g.getrelationid("r", true);
    for (float w : {1.0F, 2.0F, 3.0F, 1.0F}) g.addlink(1, 2, 1, w);
    g.links[4].alive = false;
    // Relation 1, operator 2, cut 2: tie 1 with weight 1 is made inactive, ties 2 and 3 with
    // weights 2 and 3 stay active, and dead tie 4 keeps its flag.
    g.activatebywgt(1, 2, 2);
    EXPECT_FALSE(g.links[1].active);
    EXPECT_TRUE(g.links[2].active);
    EXPECT_TRUE(g.links[3].active);
    EXPECT_TRUE(g.links[4].active);
    // Relation 0 makes tie 1 active again.
    g.activatebywgt(0, 2, 2);
    EXPECT_TRUE(g.links[1].active);
}

TEST(TGraphCopy, CopiesNodesTiesAndEndsButNoNamesOrWeights) {
    TGraph s;
    makenodes(s, 3);
    s.getrelationid("r", true);
    s.addlink(3, 1, 1, 4);
    s.list = {1};
    s.points[2]->labeltext = "two";
    TGraph c;
    // copy brings over nodes, tie ends, relation names, the working list and labels, but leaves
    // weights at 0, keys empty and the attribute list empty.
    ASSERT_TRUE(c.copy(s));
    EXPECT_EQ(c.np, 3);
    EXPECT_EQ(c.nl, 1);
    EXPECT_EQ(c.fromid(1), 3);
    EXPECT_EQ(c.toid(1), 1);
    EXPECT_EQ(c.links[1].getweight(1), 0);
    EXPECT_EQ(c.rlist.commatext(), "r");
    EXPECT_EQ(c.alist.count(), 0);
    EXPECT_EQ(c.list, (std::vector<int32_t>{1}));
    EXPECT_EQ(c.node(2)->labeltext, "two");
    EXPECT_TRUE(c.node(2)->key.empty());

    TGraph bare;
    makenodes(bare, 3);
    TGraph d;
    // A graph with no ties copies too.
    ASSERT_TRUE(d.copy(bare));
    EXPECT_EQ(d.np, 3);
    EXPECT_EQ(d.nl, 0);
}

TEST(TnodeAssign, CopiedAndKeptFields) {
    tnode s;
    s.x = 1, s.y = 2, s.z = 3, s.dx = 4, s.dy = 5;
    s.color = clRed, s.rimcolor = clBlue, s.size = 6, s.rimsize = 2, s.shape = shbox;
    s.active = false, s.alive = false, s.ID = 9, s.deg = 4;
    s.key = "k", s.idstr = "i", s.gapx = -3, s.gapy = 7;
    s.labelvisible = false, s.labeltype = 2, s.labeltext = "L";
    s.attribs = {"a", "b"};
    s.font.name = "Other", s.font.size = 20, s.font.color = clGreen, s.font.style = {fsBold};
    s.setselected(true);
    tnode d;
    // assign copies x and y, the looks, the flags, the selection, ID, degree, gaps, the label
    // fields, the attributes and the font size, colour and style. It does not copy z, dx, key,
    // idstr or the font name.
    d.assign(s);
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.y, 2);
    EXPECT_EQ(d.z, 0);
    EXPECT_EQ(d.dx, 0);
    EXPECT_EQ(d.color, clRed);
    EXPECT_EQ(d.rimcolor, clBlue);
    EXPECT_EQ(d.size, 6);
    EXPECT_EQ(d.rimsize, 2);
    EXPECT_EQ(d.shape, shbox);
    EXPECT_FALSE(d.active);
    EXPECT_FALSE(d.alive);
    EXPECT_TRUE(d.getselected());
    EXPECT_EQ(d.style, bsDiagCross);
    EXPECT_EQ(d.ID, 9);
    EXPECT_EQ(d.deg, 4);
    EXPECT_EQ(d.key, "");
    EXPECT_EQ(d.idstr, "");
    EXPECT_EQ(d.gapx, -3);
    EXPECT_EQ(d.gapy, 7);
    EXPECT_FALSE(d.labelvisible);
    EXPECT_EQ(d.labeltype, 2);
    EXPECT_EQ(d.labeltext, "L");
    EXPECT_EQ(d.attribs, s.attribs);
    EXPECT_EQ(d.font.name, "MS Sans Serif");
    EXPECT_EQ(d.font.size, 20);
    EXPECT_EQ(d.font.color, clGreen);
    EXPECT_EQ(d.font.style, tfontstyles{fsBold});
}

TEST(TLinkAssign, CopiedAndKeptFields) {
    tnode a, b;
    TLink s;
    s.f = &a, s.t = &b;
    s.active = false, s.alive = false, s.size = 3, s.color = clRed, s.usearrows = false;
    s.headcolor = clBlue, s.headsize = 4, s.sharpness = 30;
    s.style = psDot, s.labelvisible = true, s.labeltext = "x", s.sym = true;
    s.safeputweight(2, 5);
    TLink d;
    // assign copies the flags, size, colours and arrow settings, but not the ends, line style,
    // label, sym flag or weights.
    d.assign(s);
    EXPECT_FALSE(d.active);
    EXPECT_FALSE(d.alive);
    EXPECT_EQ(d.size, 3);
    EXPECT_EQ(d.color, clRed);
    EXPECT_FALSE(d.usearrows);
    EXPECT_EQ(d.headcolor, clBlue);
    EXPECT_EQ(d.headsize, 4);
    EXPECT_EQ(d.sharpness, 30);
    EXPECT_EQ(d.f, nullptr);
    EXPECT_EQ(d.style, psSolid);
    EXPECT_FALSE(d.labelvisible);
    EXPECT_EQ(d.labeltext, "");
    EXPECT_FALSE(d.sym);
    EXPECT_TRUE(d.weights.empty());
}

TEST(TnodeSelection, SelectedSetsTheBrushAndAvailableBothFlags) {
    tnode n;
    n.setselected(true);
    EXPECT_EQ(n.style, bsDiagCross);
    n.setselected(false);
    EXPECT_EQ(n.style, bsSolid);
    n.setavailable(false);
    EXPECT_FALSE(n.active);
    EXPECT_FALSE(n.alive);
    // Entries below the one written are padded with empty strings.
    n.safeputattrib(2, "z");
    EXPECT_EQ(n.attribs, (std::vector<std::string>{"", "", "z"}));
}

TEST(GlobalGraph, StartsEmptyAfterTheReset) {
    makenodes(graph, 2);
    graph.getrelationid("r", true);
    graph.currentattr = 3;
    // The reset empties the shared graph and its name lists and sets currentattr to 0 and
    // currentcut to "0.0".
    resetprogramstate();
    EXPECT_EQ(graph.np, 0);
    EXPECT_EQ(graph.alist.count(), 0);
    EXPECT_EQ(graph.rlist.count(), 0);
    EXPECT_EQ(graph.currentattr, 0);
    EXPECT_EQ(graph.currentcut, "0.0");
}

}  // namespace
}  // namespace gravlin
