/*
 * Tests the small network dialogs: selecting links by relation and weight cutoff, ego views,
 * symmetrizing, adding links from text lines, and the keep/delete list pair. The SmallDialogs
 * fixture points the drawing globals at a recorded 400 by 300 picture. It also installs a
 * recordinghost for the test's lifetime and resets program state afterwards, so routines that
 * redraw or report can run. Each test rebuilds the global graph with network, selectorfixture or
 * pathfixture and reads the result through activeof, activenodes or arcswith. Several cases
 * compare against precomputed data from smalldlgs_crosscheck.h.
 */
#include "network/gv_smalldlgs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/smalldlgs_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utefficientadjlist.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"

namespace gravlin {
namespace {

using gravlin::testing::recordinghost;
using pairset = std::set<std::pair<int32_t, int32_t>>;

class SmallDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialogs draw as they change the network, so each test gets a picture whose canvas
        // records the figures drawn.
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    // Resets the global graph and settings so the next test starts from the initial state.
    void TearDown() override { resetprogramstate(); }

    // Nodes keyed by keys, relations named by relations, nothing else.
    static void network(const std::vector<std::string>& keys,
                        const std::vector<std::string>& relations) {
        // The graph is rebuilt in place, with the attribute list cut back to ID and the relations
        // taken from the argument.
        graph.dealloc();
        graph.alist.clear();
        graph.alist.add("ID");
        graph.rlist.clear();
        for (const std::string& r : relations) graph.rlist.add(r);
        for (const std::string& k : keys) {
            const int32_t i = graph.addnode(10, 10, k);
            graph.node(i)->key = k;
        }
        // rlist was filled directly, so nr has to be set to match its count.
        graph.nr = graph.rlist.count();
    }

    // A link i -> j with the given weights in relations 1, 2, ...
    static TLink& link(int32_t i, int32_t j, const std::vector<float>& weights) {
        // The link is added in relation 0 with weight 0, so relations get weights only from the
        // loop, where index r goes to relation r + 1.
        const int32_t k = graph.addlink(i, j, 0, 0);
        for (std::size_t r = 0; r < weights.size(); ++r)
            graph.link(k)->safeputweight(int32_t(r) + 1, weights[r]);
        return *graph.link(k);
    }

    // The active flags of the listed links as "1" and "0".
    static std::string activeof(const std::vector<int32_t>& ks) {
        std::string out;
        // One character per listed link, in the order given.
        for (int32_t k : ks) out += graph.link(k)->active ? '1' : '0';
        return out;
    }

    static std::vector<int32_t> activenodes() {
        std::vector<int32_t> out;
        for (int32_t i = 1; i <= graph.np; ++i)
            if (graph.node(i)->active) out.push_back(i);
        return out;
    }

    // The (from ID, to ID) of every available link whose weight in relation rel is w.
    static pairset arcswith(int32_t rel, float w) {
        // A set, so the result ignores link order and repeated arcs.
        pairset out;
        // Only available links count: a hidden or dead tie never appears, whatever its weight.
        for (int32_t k = 1; k <= graph.nl; ++k)
            if (graph.linkavail(k) && graph.link(k)->getweight(rel) == w)
                out.insert({graph.fromid(k), graph.toid(k)});
        return out;
    }

    trecordpicture picture{400, 300};
    recordinghost host;
    tscopedhost installed{host};
};

// ---- Multi-relation selector -------------------------------------------------------------------

// r1 and r2; L1 1>2 (1, 0), L2 2>3 (2.5, 3), L3 3>4 dead (5, 5), L4 4>5 (0, 2) to a hidden
// node, L5 1>3 (0.5, 1).
void selectorfixture() {
    graph.dealloc();
    graph.alist.clear();
    graph.alist.add("ID");
    graph.rlist.clear();
    graph.rlist.add("r1");
    graph.rlist.add("r2");
    graph.nr = 2;
    for (int32_t i = 1; i <= 5; ++i) graph.addnode(10 * i, 10 * i, std::to_string(i));
    graph.node(5)->active = false;
    // Each entry is from, to, weight in r1, weight in r2.
    const std::vector<std::array<float, 4>> ties = {
        {1, 2, 1, 0}, {2, 3, 2.5f, 3}, {3, 4, 5, 5}, {4, 5, 0, 2}, {1, 3, 0.5f, 1}};
    for (const auto& t : ties) {
        const int32_t k = graph.addlink(int32_t(t[0]), int32_t(t[1]), 0, 0);
        graph.link(k)->safeputweight(1, t[2]);
        graph.link(k)->safeputweight(2, t[3]);
    }
    // L3 is dead, and L4 ends at the hidden node 5.
    graph.link(3)->alive = false;
}

struct selectcase {
    bool andmode;
    // checked[i] ticks relation i + 1; a shorter vector leaves the later relations unticked.
    std::vector<bool> checked;
    // Comparison code; the cases pair 1 with >, 2 with >=, 3 with = and 5 with <, as the table
    // comment lists.
    int32_t op;
    const char* cutoff;
    const char* active;  // L1, L2, L4, L5
};

class RelationSelect : public SmallDialogs, public ::testing::WithParamInterface<selectcase> {};

TEST_P(RelationSelect, ActivatesAliveLinksByTheCheckedRelations) {
    const selectcase& c = GetParam();
    selectorfixture();
    // In andmode every ticked relation must pass; otherwise any one is enough.
    relationselect(c.checked, c.op, c.cutoff, c.andmode);
    // Example: AND, both ticked, > 0. L1 fails r2 (0), L2 passes both, L4 fails r1 (0) and L5
    // passes both, giving 0101. L4's hidden end node does not stop it turning on when its weights
    // pass. With nothing ticked, OR turns every link off and AND turns every one on.
    EXPECT_EQ(activeof({1, 2, 4, 5}), c.active);
    // Dead L3 keeps the active flag it had from creation.
    EXPECT_TRUE(graph.link(3)->active);  // dead: left as it was
    // Selection changes only flags; weights stay as they were.
    EXPECT_EQ(graph.link(2)->getweight(1), 2.5f);
    EXPECT_EQ(graph.currentop, c.op);
    EXPECT_EQ(graph.currentcut, c.cutoff);
}

// Passes by relation: > 0: r1 1101, r2 0111; >= 1: r1 1100, r2 0111; = 2.5: r1 0100, r2 0000;
// < 1: r1 0011, r2 1000.
INSTANTIATE_TEST_SUITE_P(
    SmallDialogs, RelationSelect,
    ::testing::Values(selectcase{false, {}, 1, "0", "0000"}, selectcase{true, {}, 1, "0", "1111"},
                      selectcase{false, {}, 5, "1", "0000"}, selectcase{true, {}, 3, "2.5", "1111"},
                      selectcase{false, {true}, 1, "0", "1101"},
                      selectcase{true, {true}, 1, "0", "1101"},
                      selectcase{false, {true}, 2, "1", "1100"},
                      selectcase{true, {true}, 3, "2.5", "0100"},
                      selectcase{false, {true}, 5, "1", "0011"},
                      selectcase{false, {true, true}, 1, "0", "1111"},
                      selectcase{true, {true, true}, 1, "0", "0101"},
                      selectcase{false, {true, true}, 2, "1", "1111"},
                      selectcase{true, {true, true}, 2, "1", "0100"},
                      selectcase{false, {true, true}, 3, "2.5", "0100"},
                      selectcase{true, {true, true}, 3, "2.5", "0000"},
                      selectcase{false, {true, true}, 5, "1", "1011"},
                      selectcase{true, {true, true}, 5, "1", "0000"},
                      selectcase{false, {false, true}, 5, "1", "1000"},
                      // Not a number counts as 0; an empty text as 1E38.
                      selectcase{false, {true}, 1, "abc", "1101"},
                      selectcase{false, {true, true}, 1, "", "0000"},
                      selectcase{false, {true, true}, 5, "", "1111"}));

TEST_F(SmallDialogs, CurrentRelationOnlyWithOneCheckedAndSomeLinkAlive) {
    selectorfixture();
    relationselect({false, true}, 1, "0", false);
    // Exactly one ticked relation, with some link alive, becomes the current relation.
    EXPECT_EQ(graph.currentrel, 2);
    relationselect({true, true}, 1, "0", false);
    // Two ticked relations, and further down none ticked, both leave currentrel at 0.
    EXPECT_EQ(graph.currentrel, 0);
    relationselect({}, 1, "0", false);
    EXPECT_EQ(graph.currentrel, 0);
    // With every link dead even a single tick no longer sets currentrel.
    for (int32_t k = 1; k <= graph.nl; ++k) graph.link(k)->alive = false;
    relationselect({true}, 1, "0", false);
    EXPECT_EQ(graph.currentrel, 0);
}

TEST_F(SmallDialogs, RelationSelectDraws) {
    selectorfixture();
    // Clears earlier figures so the count covers this call alone.
    picture.recorder().clear();
    relationselect({true}, 1, "0", false);
    EXPECT_GT(picture.recorder().figurecount(), 0);
}

// ---- Ego networks ------------------------------------------------------------------------------

// a -> b -> c -> d.
void pathfixture() {
    graph.dealloc();
    graph.rlist.clear();
    graph.rlist.add("r");
    graph.nr = 1;
    for (const char* k : {"a", "b", "c", "d"}) graph.addnode(10, 10, k);
    // Links 1..3 join consecutive nodes in relation 1 with weight 1.
    for (int32_t i = 1; i <= 3; ++i) graph.addlink(i, i + 1, 1, 1);
}

struct egocase {
    // checked[i] marks node i + 1 as an ego.
    std::vector<bool> checked;
    int32_t distance;
    std::vector<int32_t> active;
};

class EgoSelect : public SmallDialogs, public ::testing::WithParamInterface<egocase> {};

TEST_P(EgoSelect, ShowsTheEgosWithTheirNeighbours) {
    pathfixture();
    int32_t egostep = -1;
    // egostep is passed by reference, starting at -1.
    egoselect(GetParam().checked, GetParam().distance, egostep);
    EXPECT_EQ(activenodes(), GetParam().active);
}

// Neighbours count along ties in both directions: ego c at distance 1 shows b (tie b->c) and d
// (tie c->d), and distance 2 from a reaches c through b. With no ego no node shows.
INSTANTIATE_TEST_SUITE_P(SmallDialogs, EgoSelect,
                         ::testing::Values(egocase{{true}, 1, {1, 2}},
                                           egocase{{true}, 2, {1, 2, 3}},
                                           egocase{{false, false, true, false}, 1, {2, 3, 4}},
                                           egocase{{false, false, true, false}, 2, {1, 2, 3, 4}},
                                           egocase{{}, 1, {}}, egocase{{}, 2, {}}));

TEST_F(SmallDialogs, EgoStepIsTheLastCheckedEntryAndStaysWithNone) {
    pathfixture();
    int32_t egostep = -1;
    egoselect({true, false, true, false}, 1, egostep);
    // egostep becomes the 0-based index of the last ticked entry, here c.
    EXPECT_EQ(egostep, 2);
    egoselect({false, false, false, false}, 1, egostep);
    // Nothing ticked leaves the previous 2 in place.
    EXPECT_EQ(egostep, 2);
}

TEST_F(SmallDialogs, DeletedOrHiddenTieWidensNothing) {
    pathfixture();
    graph.link(2)->alive = false;  // b -> c deleted
    int32_t egostep = -1;
    // Ego b at distance 2 would reach c and d over b->c; with that link dead only a and b show.
    egoselect({false, true}, 2, egostep);
    EXPECT_EQ(activenodes(), (std::vector<int32_t>{1, 2}));
    graph.link(2)->alive = true;
    // Alive but hidden, the tie still does not carry the view on to c.
    graph.link(2)->active = false;
    egoselect({false, true}, 1, egostep);
    EXPECT_EQ(activenodes(), (std::vector<int32_t>{1, 2}));
}

TEST_F(SmallDialogs, EgoViewsMatchTheUnionOfEgoGraphs) {
    std::vector<std::string> keys;
    // egonodes, egoarcs, egoegos, egoview1 and egoview2 come from smalldlgs_crosscheck.h.
    for (int32_t i = 1; i <= egonodes; ++i) keys.push_back(std::to_string(i));
    network(keys, {"r"});
    for (const auto& a : egoarcs) link(a[0], a[1], {1});
    std::vector<bool> checked(egonodes, false);
    for (int32_t e : egoegos) checked[std::size_t(e - 1)] = true;
    int32_t egostep = -1;
    egoselect(checked, 1, egostep);
    // Each view must equal the union of the egos' own neighbourhoods listed there, first at
    // distance 1, then at distance 2.
    EXPECT_EQ(activenodes(), egoview1);
    egoselect(checked, 2, egostep);
    EXPECT_EQ(activenodes(), egoview2);
}

// ---- Symmetrize --------------------------------------------------------------------------------

TEST_F(SmallDialogs, SymmetrizeOneTieByMinimumAndMaximum) {
    network({"A", "B"}, {"r"});
    link(1, 2, {1});
    // Minimum keeps only pairs tied both ways, and A->B alone is none: relation 2 is added, the
    // only link gets 0 there, and no link is added.
    EXPECT_EQ(symmetrizeapply(symminimum, "MinSym"), 2);
    EXPECT_EQ(graph.nl, 1);
    EXPECT_EQ(graph.link(1)->getweight(2), 0);

    // Maximum adds relation 3 and a new B->A link, so both directions carry weight 1.
    EXPECT_EQ(symmetrizeapply(symmaximum, "MaxSym"), 3);
    EXPECT_EQ(graph.nl, 2);
    EXPECT_EQ(arcswith(3, 1), (pairset{{1, 2}, {2, 1}}));
}

TEST_F(SmallDialogs, SymmetrizeIgnoresHiddenLinksAndKeepsSelfLoops) {
    network({"A", "B", "C"}, {"r"});
    link(1, 2, {1});
    link(2, 1, {1}).active = false;
    link(3, 3, {1});
    // Hidden B->A and dead A->C are not available and take no part.
    link(1, 3, {1}).alive = false;
    symmetrizeapply(symminimum, "MinSym");
    // Minimum keeps only the self-loop, which is its own reverse.
    EXPECT_EQ(arcswith(2, 1), (pairset{{3, 3}}));
    // Maximum adds B -> A anew: the hidden one is not among the available links.
    symmetrizeapply(symmaximum, "MaxSym");
    EXPECT_EQ(arcswith(3, 1), (pairset{{1, 2}, {2, 1}, {3, 3}}));
    // The hidden B->A gets 0 in relation 3, and a new fifth link carries B->A instead.
    EXPECT_EQ(graph.link(2)->getweight(3), 0);
    EXPECT_EQ(graph.nl, 5);
}

TEST_F(SmallDialogs, SymmetrizedPairsMatchNetworkx) {
    // Both methods run on a fresh copy of the fixture network, and each expected unordered pair is
    // expanded to both directions.
    for (int32_t method : {symminimum, symmaximum}) {
        std::vector<std::string> keys;
        for (int32_t i = 1; i <= symnodes; ++i) keys.push_back(std::to_string(i));
        network(keys, {"r"});
        for (const auto& a : symarcs) link(a[0], a[1], {1});
        // The returned relation number is the one the comparison reads.
        const int32_t rel = symmetrizeapply(method, symmetrizedname(method));
        pairset expected;
        for (const auto& p : method == symminimum ? std::vector(symminpairs.begin(), symminpairs.end())
                                                  : std::vector(symmaxpairs.begin(), symmaxpairs.end())) {
            expected.insert({p[0], p[1]});
            expected.insert({p[1], p[0]});
        }
        EXPECT_EQ(arcswith(rel, 1), expected) << symmetrizedname(method);
    }
}

TEST_F(SmallDialogs, SymMinTwiceAddsOneRelation) {
    network({"A", "B"}, {"r"});
    link(1, 2, {1});
    link(2, 1, {1});
    EXPECT_EQ(symmetrizeapply(symminimum, "MinSym"), 2);
    // A second run with the same name reuses relation 2, and both directions already exist, so no
    // relation or link is added.
    EXPECT_EQ(symmetrizeapply(symminimum, "MinSym"), 2);
    EXPECT_EQ(graph.rlist.count(), 2);
    EXPECT_EQ(graph.nl, 2);
}

TEST_F(SmallDialogs, SymmetrizeAnswersTheNamedRelationWhenItIsReused) {
    network({"A", "B"}, {"friend", "MinSym", "advice"});
    link(1, 2, {1, 0, 1});
    link(2, 1, {1, 0, 0});
    // MinSym is already relation 2 of three, so it is reused, nr stays 3, and both links get
    // weight 1 there.
    EXPECT_EQ(symmetrizeapply(symminimum, "MinSym"), 2);
    EXPECT_EQ(graph.nr, 3);
    EXPECT_EQ(arcswith(2, 1), (pairset{{1, 2}, {2, 1}}));
}

TEST_F(SmallDialogs, SymmetrizeNamesFollowTheMethod) {
    EXPECT_EQ(symmetrizedname(symminimum), "MinSym");
    EXPECT_EQ(symmetrizedname(symmaximum), "MaxSym");
}

// The pairs Minimum keeps, found with findlink per link as the dialog once did.
pairset minimumbyfindlink() {
    pairset out;
    // Reference result: for every available link findlink looks up the reverse link from t to f,
    // and a nonzero answer keeps both directions of the pair.
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (graph.findlink(t, f) == 0) continue;
        out.insert({t, f});
        out.insert({f, t});
    }
    return out;
}

TEST_F(SmallDialogs, IndexedMinimumEqualsTheLinkByLinkSearch) {
    std::vector<std::string> keys;
    for (int32_t i = 1; i <= 300; ++i) keys.push_back(std::to_string(i));
    network(keys, {"r"});
    // A fixed seed makes the 3000 links and their flags the same on every run.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 134775813u + 1u;
        // The high 32 bits of seed * n give a draw in 0..n-1.
        return uint32_t((uint64_t(seed) * n) >> 32);
    };
    for (int32_t k = 0; k < 3000; ++k) {
        // Ends may coincide and pairs may repeat, so self-loops and parallel links are covered
        // too.
        TLink& l = link(int32_t(next(300)) + 1, int32_t(next(300)) + 1, {1});
        if (next(10) == 0) l.active = false;
        if (next(20) == 0) l.alive = false;
    }
    // Every 37th node, starting with node 1, is hidden.
    for (int32_t i = 1; i <= 300; i += 37) graph.node(i)->active = false;
    const pairset expected = minimumbyfindlink();
    // Guards against a fixture so sparse that two empty sets would match.
    ASSERT_GT(expected.size(), 10u);
    const int32_t rel = symmetrizeapply(symminimum, "MinSym");
    EXPECT_EQ(arcswith(rel, 1), expected);
}

TEST_F(SmallDialogs, OldSymmetrizeTakesTheSmallerOrLargerValue) {
    // Minimum should give both links the smaller weight 2 and maximum the larger 5.
    for (const auto& [method, value] : {std::pair{symminimum, 2.0f}, std::pair{symmaximum, 5.0f}}) {
        network({"A", "B"}, {"r"});
        link(1, 2, {2});
        link(2, 1, {5});
        // The old form is run with relation 1, where the weights 2 and 5 are, as the current
        // relation.
        graph.currentrel = 1;
        const int32_t rel = symmetrizeoldapply(method, symmetrizedname(method));
        ASSERT_EQ(rel, 2);
        EXPECT_EQ(graph.link(1)->getweight(rel), value);
        EXPECT_EQ(graph.link(2)->getweight(rel), value);
        EXPECT_EQ(graph.nl, 2);
    }
}

// ---- Add link ----------------------------------------------------------------------------------

TEST_F(SmallDialogs, AddLinkLineHasNoBlankBeforeTheValue) {
    // Keys are quoted so spaces survive, and the value follows the closing quote with no blank.
    EXPECT_EQ(addlinkline("A", "B", "2"), "\"A\" \"B\"2");
    EXPECT_EQ(addlinkline("New York", "b c", "0.5"), "\"New York\" \"b c\"0.5");
}

TEST_F(SmallDialogs, SetEdgesAddsLinksInTheLastRelation) {
    network({"A", "B", "c", "New York"}, {"r1", "r2"});
    // Lines go back into links in the last relation, r2. The repeated A-B line with value 0,
    // unknown keys Z and Q, and lower-case a add nothing, so three links result.
    EXPECT_EQ(setedges({"\"A\" \"B\"2", "\"A\" \"B\"0", "\"Z\" \"B\"1", "\"A\" \"Q\"1",
                        "\"a\" \"B\"1", "\"c\" \"A\"1.5", "\"New York\" \"c\"3"}),
              3);
    ASSERT_EQ(graph.nl, 3);
    EXPECT_EQ(graph.fromid(1), 1);
    EXPECT_EQ(graph.toid(1), 2);
    EXPECT_EQ(graph.link(1)->getweight(2), 2);
    // Relation 1 stays 0 on the new link.
    EXPECT_EQ(graph.link(1)->getweight(1), 0);
    EXPECT_EQ(graph.fromid(2), 3);
    EXPECT_EQ(graph.link(2)->getweight(2), 1.5f);
    EXPECT_EQ(graph.fromid(3), 4);
    EXPECT_EQ(graph.toid(3), 3);
}

TEST_F(SmallDialogs, SetEdgesWithoutARelationAddsNothing) {
    network({"A", "B"}, {});
    // With no relation there is nowhere to put a weight, so no link is added.
    EXPECT_EQ(setedges({"\"A\" \"B\"2"}), 0);
    EXPECT_EQ(graph.nl, 0);
}

// ---- Keep/delete lists -------------------------------------------------------------------------

std::vector<tkeepdeleteentry> entriesof(const std::vector<std::string>& texts) {
    std::vector<tkeepdeleteentry> out;
    // Entries get only their text; node stays at its default.
    for (const std::string& t : texts) out.push_back({t});
    return out;
}

std::vector<std::string> textsof(const tkeepdeletelist& list) {
    std::vector<std::string> out;
    for (const tkeepdeleteentry& e : list.entries()) out.push_back(e.text);
    return out;
}

std::vector<int32_t> selectedof(const tkeepdeletelist& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.entries()[std::size_t(i)].selected) out.push_back(i);
    return out;
}

TEST(SmallDialogsKeepDelete, AvailableListSortsByUpperCaseKeepingArrivalOrder) {
    tkeepdeletelists lists;
    // The source list is sorted by upper-cased text with equal texts in arrival order, so A
    // (third) precedes a (fourth), and _x follows C because _ sorts after the letters. The
    // destination keeps its given order.
    lists.fill(entriesof({"b", "a2", "A", "a", "C", "_x"}), entriesof({"z", "y"}));
    EXPECT_EQ(textsof(lists.SrcList), (std::vector<std::string>{"A", "a", "a2", "b", "C", "_x"}));
    EXPECT_EQ(textsof(lists.DstList), (std::vector<std::string>{"z", "y"}));
    // With both lists filled all four move buttons are enabled.
    EXPECT_TRUE(lists.includeenabled && lists.incallenabled);
    EXPECT_TRUE(lists.excludeenabled && lists.exallenabled);
}

TEST(SmallDialogsKeepDelete, MovedBlockArrivesReversedAndTheSelectionStays) {
    tkeepdeletelists lists;
    tnode n1, n2;
    std::vector<tkeepdeleteentry> src = entriesof({"e0", "e1", "e2", "e3", "e4"});
    src[1].node = &n1;
    src[3].node = &n2;
    // Node pointers travel with the entries they belong to.
    lists.fill(std::move(src), {});
    // An empty destination disables both exclude buttons.
    EXPECT_FALSE(lists.excludeenabled || lists.exallenabled);
    for (int32_t i : {1, 2, 3}) lists.SrcList.select(i, true);
    // Entries at positions 1..3 move as one block and arrive in reverse order.
    lists.IncludeBtnClick();
    EXPECT_EQ(textsof(lists.DstList), (std::vector<std::string>{"e3", "e2", "e1"}));
    EXPECT_EQ(lists.DstList.entries()[0].node, &n2);
    EXPECT_EQ(lists.DstList.entries()[2].node, &n1);
    EXPECT_EQ(textsof(lists.SrcList), (std::vector<std::string>{"e0", "e4"}));
    // The first selected position was 1: the entry now there is selected.
    EXPECT_EQ(selectedof(lists.SrcList), (std::vector<int32_t>{1}));
    EXPECT_TRUE(selectedof(lists.DstList).empty());
    EXPECT_EQ(lists.focused, &lists.SrcList);
    EXPECT_TRUE(lists.excludeenabled && lists.exallenabled);
}

TEST(SmallDialogsKeepDelete, SelectionFallsBackToTheLastOrTheFirstEntry) {
    tkeepdeletelists lists;
    lists.fill(entriesof({"a", "b", "c"}), {});
    lists.SrcList.select(2, true);
    lists.IncludeBtnClick();
    // Position 2 no longer exists in a two-entry list, so the last entry is selected.
    EXPECT_EQ(selectedof(lists.SrcList), (std::vector<int32_t>{1}));  // beyond: the last
    lists.SrcList.select(1, false);
    lists.IncludeBtnClick();  // nothing selected: nothing moves, the first is selected
    EXPECT_EQ(textsof(lists.SrcList), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selectedof(lists.SrcList), (std::vector<int32_t>{0}));
}

TEST(SmallDialogsKeepDelete, MoveAllEmptiesTheSourceAndBackIntoTheSortedListSorts) {
    tkeepdeletelists lists;
    lists.fill(entriesof({"b", "d"}), entriesof({"c", "a"}));
    // Moving all appends the source, in its order, after the destination's c, a; the destination
    // is not sorted.
    lists.IncAllBtnClick();
    EXPECT_EQ(lists.SrcList.count(), 0);
    EXPECT_EQ(textsof(lists.DstList), (std::vector<std::string>{"c", "a", "b", "d"}));
    EXPECT_FALSE(lists.includeenabled || lists.incallenabled);
    EXPECT_TRUE(lists.excludeenabled && lists.exallenabled);
    EXPECT_EQ(lists.focused, &lists.SrcList);

    lists.DstList.select(0, true);
    lists.DstList.select(3, true);
    // Positions 0 and 3 (c and d) go back and are sorted into the source, and position 0 of the
    // destination is then selected.
    lists.ExcludeBtnClick();
    EXPECT_EQ(textsof(lists.SrcList), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(textsof(lists.DstList), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selectedof(lists.DstList), (std::vector<int32_t>{0}));

    lists.ExcAllBtnClick();
    // With every entry back, the source holds all four sorted.
    EXPECT_EQ(textsof(lists.SrcList), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(lists.DstList.entries().empty());
    EXPECT_FALSE(lists.excludeenabled || lists.exallenabled);
}

}  // namespace
}  // namespace gravlin
