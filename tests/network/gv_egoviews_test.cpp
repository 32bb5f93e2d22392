/*
 * Exercises the ego-view viewer and the group chart on small networks built in the shared graph.
 * Viewer tests place lettered nodes and arcs and call refreshdata to take the list of egos and
 * their distances. They then set the distance settings, run, and read which nodes stay available
 * as a string of labels. Chart tests take snapshots, choose a grouping attribute, check groups and
 * apply, then read the alive flags of nodes and ties. Two cross-checks hold the viewer's results
 * to fixture tables, and its per-ego distances to the all-pairs table of its adjacency list.
 */
#include "network/gv_egoviews.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fixtures/egoviews_crosscheck.h"
#include "graphtext.h"
#include "layoutpicture.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/utimat.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::availablenodes;
using testing::testmessages;

// What a view may change on a node.
struct nodeflags {
    bool active, alive;
    int32_t size;
    TColor color;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of these, so one check proves
    // that no node's flags moved.
    bool operator==(const nodeflags&) const = default;
};

// Node i lands at index i - 1; tests compare a copy taken before a call with one taken after it.
std::vector<nodeflags> flagsofnodes() {
    std::vector<nodeflags> out;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& n = *graph.node(i);
        out.push_back({n.active, n.alive, n.size, n.color});
    }
    return out;
}

// The labels of the available nodes, in node order.
std::string availablelabels() {
    std::string out;
    // Labels are single letters, so the string reads as a set in node order: "abd" means nodes 1,
    // 2 and 4 stay available.
    for (int32_t i : availablenodes()) out += graph.node(i)->labeltext;
    return out;
}

// The checked entries' texts, in list order.
std::string checkedtexts(const std::vector<tcheckentry>& entries) {
    std::string out;
    // Unchecked entries add nothing, so an empty result means no entry is checked.
    for (const tcheckentry& e : entries) out += e.checked ? e.text : "";
    return out;
}

// Holds one viewer; the helpers build the network in the global graph, and the tests call the
// viewer's handlers directly.
class EgoViewsViewer : public testing::layoutpicture {
protected:
    // Nodes labelled by the letters of labels, at spread places.
    static void labelled(const std::string& labels) {
        for (std::size_t k = 0; k < labels.size(); ++k) {
            // The k-th node goes to (20 + 40k, 30 + 20k): for "abc" that is (20, 30), (60, 50),
            // (100, 70). After placing, graph.np is the new node's number, so the label lands on
            // that node.
            placenodes({{int32_t(20 + 40 * k), int32_t(30 + 20 * k)}});
            graph.node(graph.np)->labeltext = std::string(1, labels[k]);
        }
    }

    // Arcs a->b, b->c, d->a, b->a and an isolated e.
    static void fivenodes() {
        labelled("abcde");
        tie(1, 2);
        tie(2, 3);
        tie(4, 1);
        // From a, b lies at 1 and c at 2, while d and e are never reached; b and d each reach a in
        // one step. The distance cases below are traced from these numbers.
        tie(2, 1);
    }

    // Every node active again, as before the viewer's first run.
    static void activateall() {
        // A run hides nodes by clearing active, and refreshdata lists only active nodes, so tests
        // restore every flag before refreshing again.
        for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = true;
    }

    tegoviewer viewer;
};

// ---- Viewer: which nodes the distance tests take in ----------------------------------------------

TEST_F(EgoViewsViewer, DistanceSettingsChooseTheNodesAroundTheEgo) {
    struct setting {
        const char* name;
        int32_t fromop;
        const char* fromvalue;
        int32_t combination;
        const char* available;
    };
    // Unreachable pairs lie beyond every distance: "<=" 5 on five nodes leaves out e, which no
    // path joins to a, and ">" 5 takes it in.
    const std::vector<setting> settings = {
        {"defaults", 3, "1", 1, "abd"},
        {"And", 3, "1", 0, "ab"},
        {"FROM <= 2", 3, "2", 1, "abcd"},
        {"FROM <= 5", 3, "5", 1, "abcd"},
        {"FROM > 5", 0, "5", 1, "abde"},
        {"FROM = 2", 2, "2", 1, "abcd"},
        {"FROM < 1", 4, "1", 1, "abd"},
        {"FROM >= 2 And", 1, "2", 0, "ad"},
        {"no FROM operator", -1, "1", 1, "abd"},
    };
    fivenodes();
    // The defaults row ("abd") and the And row ("ab") together show that the TO side, left at its
    // settings, takes a, b and d. "FROM >= 2" takes c, d and e, at 2 or unreached, so And keeps d.
    // The expected "ad" also keeps the ego a, though its own distance 0 fails the test.
    for (const setting& s : settings) {
        // Each setting starts from the same list; without activateall and refreshdata, the nodes
        // the last run hid would drop out of it.
        activateall();
        viewer.refreshdata();
        viewer.fromop = s.fromop;
        viewer.fromvalue = s.fromvalue;
        viewer.combination = s.combination;
        viewer.run();
        EXPECT_EQ(availablelabels(), s.available) << s.name;
    }
}

TEST_F(EgoViewsViewer, SizeAndColourGoToTheEgoAndToEveryOtherPosition) {
    fivenodes();
    viewer.refreshdata();
    viewer.usesize = true;
    viewer.usecolor = true;
    viewer.egocolor = clLime;
    // Only the ego colour is set here; the ego gets size 14 and every other node gets size 8 and
    // red.
    viewer.run();
    EXPECT_EQ(graph.node(1)->size, 14);
    EXPECT_EQ(graph.node(1)->color, clLime);
    for (int32_t i = 2; i <= 5; ++i) {
        // Every position but the ego takes the alter size and colour, even c and e, which this run
        // leaves unavailable.
        EXPECT_EQ(graph.node(i)->size, 8) << i;
        EXPECT_EQ(graph.node(i)->color, clRed) << i;
    }
    EXPECT_FALSE(graph.node(3)->active);
    // A size text that is no integer leaves that size alone.
    viewer.egosize = "x";
    // The alter text is an integer, so nodes 2 to 5 take 5, while the ego keeps the 14 of the last
    // run.
    viewer.altersize = "5";
    viewer.run();
    EXPECT_EQ(graph.node(1)->size, 14);
    EXPECT_EQ(graph.node(2)->size, 5);
}

TEST_F(EgoViewsViewer, WithoutTheSwitchesSizesAndColoursStay) {
    fivenodes();
    graph.node(2)->color = clBlue;
    viewer.refreshdata();
    viewer.run();
    // Sizes stay at 0, the value the nodes had after placing, and b keeps its blue.
    EXPECT_EQ(graph.node(1)->size, 0);
    EXPECT_EQ(graph.node(2)->size, 0);
    EXPECT_EQ(graph.node(2)->color, clBlue);
}

TEST_F(EgoViewsViewer, ValueEditsRunOnlyOnIntegerTexts) {
    fivenodes();
    // FormShow takes the list and runs with the default settings, as the "abd" shows.
    viewer.FormShow();
    EXPECT_EQ(availablelabels(), "abd");
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = false;
    // Neither "x" nor "" is an integer, so neither edit runs, and the nodes hidden by hand stay
    // hidden.
    viewer.FromValueChange("x");
    viewer.FromValueChange("");
    EXPECT_EQ(availablelabels(), "");
    // The empty text reads as 1 at the next run.
    viewer.run();
    EXPECT_EQ(availablelabels(), "abd");
    // An integer text runs at once: with FROM at 2, a reaches c as well.
    viewer.FromValueChange("2");
    EXPECT_EQ(availablelabels(), "abcd");
    // The text is stored as typed, and the result stays "abcd" as before the edit.
    viewer.ToValueChange("$1");
    EXPECT_EQ(viewer.tovalue, "$1");
    EXPECT_EQ(availablelabels(), "abcd");
}

TEST_F(EgoViewsViewer, TheEgoArrowsWalkTheListWithWrapAround) {
    fivenodes();
    viewer.refreshdata();
    EXPECT_EQ(checkedtexts(viewer.entries), "a");
    EXPECT_EQ(viewer.egomin, -1);
    EXPECT_EQ(viewer.egomax, 5);
    // EgoClick(false) moves the check one entry forward and runs. From b, a and c lie at 1, and a
    // reaches b, so a, b and c stay.
    viewer.EgoClick(false);
    EXPECT_EQ(checkedtexts(viewer.entries), "b");
    EXPECT_EQ(availablelabels(), "abc");
    activateall();
    viewer.refreshdata();
    // The fresh refresh checks a again; EgoClick(true) steps back from the first entry and wraps
    // to the last, the isolate e, whose view holds only itself.
    viewer.EgoClick(true);
    EXPECT_EQ(checkedtexts(viewer.entries), "e");
    EXPECT_EQ(availablelabels(), "e");
    viewer.EgoClick(true);
    EXPECT_EQ(checkedtexts(viewer.entries), "d");
}

TEST_F(EgoViewsViewer, ClrHidesEverythingAndAllShowsEveryEgosView) {
    fivenodes();
    viewer.refreshdata();
    // Clr unchecks every entry and hides every node. All then checks every entry and runs, so the
    // union of all views brings back each node, the isolate e included.
    viewer.ClrBtnClick();
    EXPECT_EQ(availablelabels(), "");
    EXPECT_EQ(checkedtexts(viewer.entries), "");
    viewer.AllBtnClick();
    EXPECT_EQ(availablelabels(), "abcde");
}

TEST_F(EgoViewsViewer, TheListAndDistancesFollowTheNetworkOnlyOnRefresh) {
    fivenodes();
    viewer.refreshdata();
    graph.node(2)->active = false;
    // The run uses the list and distances taken at the refresh, so b and the arcs through it still
    // count.
    viewer.run();
    // The list still holds b and its arcs.
    EXPECT_EQ(availablelabels(), "abd");
    activateall();
    graph.node(2)->active = false;
    // Refreshing with b hidden drops it from the list, leaving four entries. Now a reaches nothing
    // and only d reaches a, so a and d stay.
    viewer.RefreshBtnClick();
    ASSERT_EQ(viewer.entries.size(), 4u);
    EXPECT_EQ(checkedtexts(viewer.entries), "a");
    EXPECT_EQ(availablelabels(), "ad");
}

TEST_F(EgoViewsViewer, ShowingWithoutAvailableNodesSaysSo) {
    fivenodes();
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = false;
    viewer.FormShow();
    // No node is active, so the list is empty and FormShow reports this instead of running.
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"No non-isolated nodes to work with."});
    EXPECT_EQ(availablelabels(), "");
}

TEST_F(EgoViewsViewer, ListsThatCannotBeHadAreReportedAndRunOverNothing) {
    fivenodes();
    // A cap of 16 makes building the adjacency list fail; the cap is put back at once so the later
    // calls build normally.
    allocationcap = 16;
    viewer.FormShow();
    allocationcap = physicalmemory();
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{"ERROR: Unable to build network adjacency list.",
                                        "No non-isolated nodes to work with."}));
    // After the failure the list has no rows and All runs over nothing; the next FormShow builds
    // the list again.
    EXPECT_EQ(viewer.a.nr, 0);
    viewer.AllBtnClick();
    viewer.FormShow();
    EXPECT_EQ(availablelabels(), "abd");
}

// ---- Viewer: stale numbers and empty lists ------------------------------------------------------

TEST_F(EgoViewsViewer, ArrowsBeforeAnyListChangeNothing) {
    fivenodes();
    graph.node(3)->active = false;
    const std::vector<nodeflags> before = flagsofnodes();
    // With no refreshdata yet the viewer has no list, so the arrows and egocheck leave every node
    // as it was, including the one hidden by hand.
    viewer.EgoClick(true);
    viewer.EgoClick(false);
    viewer.egocheck();
    EXPECT_EQ(flagsofnodes(), before);
    EXPECT_TRUE(viewer.entries.empty());
}

TEST_F(EgoViewsViewer, ANetworkEmptiedOrShrunkSinceTheRefreshIsLeftAlone) {
    fivenodes();
    viewer.refreshdata();
    // The list still holds five positions while the network is empty, and All and the arrows
    // change nothing.
    graph.dealloc();
    viewer.AllBtnClick();
    viewer.EgoClick(true);
    EXPECT_EQ(graph.np, 0);
    // A smaller network: the positions beyond its nodes are skipped.
    labelled("xyz");
    viewer.usesize = true;
    // All checks every entry again, so x, y and z are all egos and take the ego size 14; positions
    // 4 and 5 have no node.
    viewer.AllBtnClick();
    EXPECT_EQ(availablelabels(), "xyz");
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(graph.node(i)->size, 14) << i;
}

// ---- Viewer: cross-checks ------------------------------------------------------------------------

TEST_F(EgoViewsViewer, FromTwoOrToOneAgreesWithNetworkx) {
    namespace x = egoviewscrosscheck;
    struct crosscase {
        std::vector<int32_t> egos;
        std::vector<int32_t> available;
    };
    const std::vector<crosscase> cases = {
        {{std::begin(x::egos1), std::end(x::egos1)}, {std::begin(x::available1), std::end(x::available1)}},
        {{std::begin(x::egos2), std::end(x::egos2)}, {std::begin(x::available2), std::end(x::available2)}},
        {{std::begin(x::egos3), std::end(x::egos3)}, {std::begin(x::available3), std::end(x::available3)}},
        {{std::begin(x::egos4), std::end(x::egos4)}, {std::begin(x::available4), std::end(x::available4)}},
    };
    // All nodes share one place, since positions play no part in distances.
    std::vector<std::pair<int32_t, int32_t>> at(x::nodecount, {100, 100});
    placenodes(at);
    for (const x::arc& a : x::arcs) tie(a.from, a.to);
    viewer.refreshdata();
    viewer.fromvalue = "2";
    for (const crosscase& c : cases) {
        for (tcheckentry& e : viewer.entries) e.checked = false;
        // Entry k holds node k + 1 because the list was taken with every node active, so ego
        // number e selects entry e - 1.
        for (int32_t e : c.egos) viewer.entries[std::size_t(e - 1)].checked = true;
        viewer.run();
        EXPECT_EQ(availablenodes(), c.available) << "first ego " << c.egos[0];
    }
}

TEST_F(EgoViewsViewer, PerEgoSearchesAgreeWithTheAllPairsTable) {
    // A fixed seed makes the random networks the same on every run.
    std::mt19937 random(7);
    for (int32_t n : {1, 2, 9, 40}) {
        resetprogramstate();
        std::vector<std::pair<int32_t, int32_t>> at(std::size_t(n), {50, 50});
        placenodes(at);
        // Arcs among the first two thirds only, so that the rest are isolates; repeats stay.
        const int32_t joined = std::max(1, 2 * n / 3);
        for (int32_t k = 0; k < 2 * n; ++k) {
            const int32_t f = 1 + int32_t(random() % uint32_t(joined));
            const int32_t t = 1 + int32_t(random() % uint32_t(joined));
            tie(f, t);
            // Every fifth arc (k = 0, 5, 10, ...) is tied twice, so repeated arcs are in the
            // network too.
            if (k % 5 == 0) tie(f, t);
        }
        // A hidden node and a hidden tie take no part.
        if (n > 2) graph.node(2)->active = false;
        if (graph.nl > 0) graph.link(1)->active = false;
        tegoviewer v;
        v.refreshdata();
        timat d;
        // d holds the all-pairs distances over the list's rows, indexed from 1 like the rows.
        v.a.getdistances(d);
        for (int32_t e = 1; e <= v.a.nr; ++e) {
            const tegoviewer::egodistances& ed = v.distancesof(e);
            for (int32_t j = 1; j <= v.a.nr; ++j) {
                // An ego's from distances must equal its row of the table, and its to distances
                // its column.
                EXPECT_EQ(ed.from.getvalue(j), d.cell[std::size_t(e)][std::size_t(j)]) << n << " " << e << " " << j;
                EXPECT_EQ(ed.to.getvalue(j), d.cell[std::size_t(j)][std::size_t(e)]) << n << " " << e << " " << j;
            }
        }
    }
}

// ---- Chart ----------------------------------------------------------------------------------------

class EgoViewsChart : public testing::layoutpicture {
protected:
    // Nodes 1-6 in groups X, X, Y, Y, Z, Z; ties 1->2, 1->3, 4->2, 3->4, 5->6, 3->5.
    int32_t sixnodes() {
        placenodes({{20, 20}, {60, 20}, {100, 20}, {140, 20}, {180, 20}, {220, 20}});
        // attribute returns the new attribute's number, which choose passes on as the grouping.
        const int32_t g = attribute("g", {"X", "X", "Y", "Y", "Z", "Z"});
        for (auto [f, t] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {1, 3}, {4, 2}, {3, 4}, {5, 6}, {3, 5}})
            tie(f, t);
        return g;
    }

    // Activation, then the grouping attribute chosen.
    void choose(int32_t attr) {
        // Snapshots are taken before the attribute is chosen; a failed take stops the test here.
        ASSERT_TRUE(chart.takesnapshots());
        chart.ComboBox1Change(attr);
    }

    // Only the named groups checked, then apply.
    void only(const std::string& names) {
        // A group is checked when its text occurs in names: "XZ" checks X and Z, and "" checks
        // none. A group whose text is empty would match any names, since find of an empty text
        // returns 0.
        for (tcheckentry& g : chart.groups) g.checked = names.find(g.text) != std::string::npos;
        chart.apply();
    }

    static std::string alivenodes() {
        std::string out;
        // Numbers of alive nodes run together, e.g. "1234" for nodes 1 to 4.
        for (int32_t i = 1; i <= graph.np; ++i) out += graph.node(i)->alive ? intstr(i, 0) : "";
        return out;
    }

    static std::vector<bool> aliveties() {
        std::vector<bool> out;
        for (int32_t k = 1; k <= graph.nl; ++k) out.push_back(graph.link(k)->alive);
        return out;
    }

    tquorlschart chart;
};

TEST_F(EgoViewsChart, CheckedGroupsAreEgosAndTheirContactsAlters) {
    choose(sixnodes());
    ASSERT_EQ(checkedtexts(chart.groups), "XYZ");
    // X makes nodes 1 and 2 egos, and 1->3 and 4->2 make 3 and 4 alters. Ties 5->6 and 3->5 touch
    // node 5, which is neither, so they die.
    only("X");
    EXPECT_EQ(alivenodes(), "1234");
    for (int32_t i : {1, 2}) EXPECT_EQ(graph.node(i)->color, clBlack) << i;
    for (int32_t i : {3, 4}) EXPECT_EQ(graph.node(i)->color, clRed) << i;
    // The chart hides through alive and leaves active as it was.
    for (int32_t i = 1; i <= 6; ++i) EXPECT_TRUE(graph.node(i)->active) << i;
    EXPECT_EQ(aliveties(), (std::vector<bool>{true, true, true, true, false, false}));
    for (int32_t i : {1, 2}) EXPECT_TRUE(chart.isego.getvalue(i)) << i;
    for (int32_t i : {3, 4}) EXPECT_TRUE(chart.isalter.getvalue(i)) << i;
}

TEST_F(EgoViewsChart, EachBoxShowsItsKindOfTie) {
    struct boxcase {
        const char* name;
        bool tquorlschart::*box;
        std::vector<bool> ties;  // 1->2, 1->3, 4->2, 3->4, 5->6, 3->5
    };
    const std::vector<boxcase> cases = {
        {"among alters", &tquorlschart::amongalters, {true, true, true, false, false, false}},
        {"among egos", &tquorlschart::amongegos, {false, true, true, true, false, false}},
        {"egos to alters", &tquorlschart::egos2alters, {true, false, true, true, false, false}},
        {"alters to egos", &tquorlschart::alters2egos, {true, true, false, true, false, false}},
    };
    choose(sixnodes());
    for (const boxcase& c : cases) {
        // Each case turns off one kind, so exactly one of the first four ties dies: 3->4 among
        // alters, 1->2 among egos, 1->3 egos to alters, 4->2 alters to egos. Restoring the box
        // keeps the cases from adding up, and the nodes never change.
        chart.*c.box = false;
        only("X");
        EXPECT_EQ(aliveties(), c.ties) << c.name;
        EXPECT_EQ(alivenodes(), "1234") << c.name;
        chart.*c.box = true;
    }
}

TEST_F(EgoViewsChart, WithoutRecolouringTheColoursStay) {
    choose(sixnodes());
    for (int32_t i = 1; i <= 6; ++i) graph.node(i)->color = clBlue;
    chart.colornodes = false;
    only("X");
    // With colornodes off every colour stays, egos and alters included.
    for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(graph.node(i)->color, clBlue) << i;
}

TEST_F(EgoViewsChart, NothingCheckedHidesEveryNode) {
    choose(sixnodes());
    only("");
    EXPECT_EQ(alivenodes(), "");
    EXPECT_EQ(aliveties(), std::vector<bool>(6, false));
}

TEST_F(EgoViewsChart, StepButtonsWalkTheGroups) {
    choose(sixnodes());
    std::vector<std::string> steps;
    for (int k = 0; k < 4; ++k) {
        // Each step checks only the next group in list order and wraps from Z back to X; the last
        // step, X, leaves the same nodes as only("X").
        chart.StepButtonClick();
        steps.push_back(checkedtexts(chart.groups));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"X", "Y", "Z", "X"}));
    EXPECT_EQ(alivenodes(), "1234");
    // A new choice starts the steps again.
    const int32_t w = attribute("w", {"P", "Q", "R", "S", "P", "Q"});
    // Choosing w, with groups P, Q, R and S, starts the steps from the first group again.
    chart.ComboBox1Change(w);
    steps.clear();
    for (int k = 0; k < 3; ++k) {
        // Cumulative steps add the next group to those already checked, and after all four the
        // next step goes back to P alone.
        chart.CumStepButtonClick();
        steps.push_back(checkedtexts(chart.groups));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"P", "PQ", "PQR"}));
    chart.CumStepButtonClick();
    EXPECT_EQ(checkedtexts(chart.groups), "PQRS");
    chart.CumStepButtonClick();
    EXPECT_EQ(checkedtexts(chart.groups), "P");
}

TEST_F(EgoViewsChart, AllAndInverseSetEveryCheck) {
    choose(sixnodes());
    only("Y");
    // Inverse flips each check to X and Z and applies: X brings nodes 1 to 4, and Z adds 5 and 6,
    // with 3 an alter through 3->5.
    chart.InverseButtonClick();
    EXPECT_EQ(checkedtexts(chart.groups), "XZ");
    EXPECT_EQ(alivenodes(), "123456");
    chart.AllButtonClick();
    EXPECT_EQ(checkedtexts(chart.groups), "XYZ");
}

TEST_F(EgoViewsChart, GroupsSortIgnoringCaseAndKeepTheirChecks) {
    placenodes({{20, 20}, {60, 20}, {100, 20}});
    const int32_t g = attribute("g", {"b", "A", "a"});
    graph.node(3)->active = false;
    choose(g);
    ASSERT_EQ(chart.groups.size(), 3u);
    // Upper-cased, "A" and "a" are equal keys and keep their first-seen order (nodes 2 and 3). A
    // group is checked when one of its nodes is available, so "a", whose only node is hidden, is
    // not.
    EXPECT_EQ(chart.groups[0], (tcheckentry{"A", true}));
    EXPECT_EQ(chart.groups[1], (tcheckentry{"a", false}));
    EXPECT_EQ(chart.groups[2], (tcheckentry{"b", true}));
}

// The groups as a plain walk finds them: each node's text looked up in the list so far, then an
// insertion sort on the upper-case texts that never passes an equal key.
std::vector<tcheckentry> literalgroups(int32_t attr) {
    std::vector<tcheckentry> list;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const std::string text = graph.node(i)->getattrib(attr);
        std::size_t k = 0;
        while (k < list.size() && list[k].text != text) ++k;
        if (k == list.size()) list.push_back({text, false});
        // An unavailable node still creates its group; the check comes from any available node
        // with the text.
        if (graph.nodeavail(i)) list[k].checked = true;
    }
    for (std::size_t k = 1; k < list.size(); ++k) {
        // The strict < stops at an equal key, so texts equal once upper-cased, like "x" and "X",
        // keep their first-seen order.
        for (std::size_t j = k; j > 0 && upper(list[j].text) < upper(list[j - 1].text); --j)
            std::swap(list[j], list[j - 1]);
    }
    return list;
}

TEST_F(EgoViewsChart, DistinctTextsAgreeWithAPlainWalk) {
    std::mt19937 random(11);
    // The words mix case variants, surrounding spaces, the empty text and accented letters,
    // testing exact matching and the case-blind sort together.
    const std::vector<std::string> words = {"x", "X", "y", "Y", "", " x", "x ", "Zed", "zed", "ZED", "é", "É"};
    std::vector<std::pair<int32_t, int32_t>> at(300, {10, 10});
    placenodes(at);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < 300; ++i) texts.push_back(words[random() % words.size()]);
    const int32_t g = attribute("g", texts);
    // Each node is hidden with odds one in three, so some groups are listed unchecked.
    for (int32_t i = 1; i <= 300; ++i) graph.node(i)->active = random() % 3 != 0;
    choose(g);
    EXPECT_EQ(chart.groups, literalgroups(g));
}

TEST_F(EgoViewsChart, NodesHiddenAtActivationStayHidden) {
    const int32_t g = sixnodes();
    // Node 6 and its tie 5->6 are dead when the snapshots are taken.
    graph.node(6)->alive = false;
    graph.link(5)->alive = false;
    choose(g);
    // All brings back nodes 1 to 5 but not 6, which the snapshot holds as hidden.
    chart.AllButtonClick();
    EXPECT_EQ(alivenodes(), "12345");
    // The next activation sees only what the chart left alive.
    only("X");
    EXPECT_EQ(alivenodes(), "1234");
    // Taking snapshots again records what only("X") left alive, so All now gives back only nodes 1
    // to 4 and their ties.
    ASSERT_TRUE(chart.takesnapshots());
    chart.AllButtonClick();
    EXPECT_EQ(alivenodes(), "1234");
    EXPECT_EQ(aliveties(), (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(EgoViewsChart, AllWithoutAChosenAttributeHidesEveryNode) {
    sixnodes();
    ASSERT_TRUE(chart.takesnapshots());
    // Groups set by hand without ComboBox1Change leave no attribute chosen, so All matches no node
    // and hides them all.
    chart.groups = {{"X", true}};
    chart.AllButtonClick();
    EXPECT_EQ(alivenodes(), "");
}

TEST_F(EgoViewsChart, StepsWithoutGroupsChangeNothing) {
    sixnodes();
    graph.node(2)->active = false;
    graph.node(5)->alive = false;
    ASSERT_TRUE(chart.takesnapshots());
    const std::vector<nodeflags> before = flagsofnodes();
    // With no groups there is nothing to step to: the flags set by hand stay, and stepindex keeps
    // -1.
    chart.StepButtonClick();
    chart.CumStepButtonClick();
    EXPECT_EQ(flagsofnodes(), before);
    EXPECT_EQ(chart.stepindex, -1);
}

TEST_F(EgoViewsChart, SnapshotsOfALargerNetworkAreCutToTheNetwork) {
    choose(sixnodes());
    // The snapshots still cover six nodes and six ties; apply uses only as many as the new network
    // has.
    clearnetwork();
    placenodes({{20, 20}, {60, 20}, {100, 20}});
    attribute("g", {"X", "Y", "X"});
    tie(1, 2);
    // Nodes 1 and 3 are X egos and 2 is an alter through 1->2, so all three live and 2 turns red.
    only("X");
    EXPECT_EQ(alivenodes(), "123");
    EXPECT_EQ(aliveties(), std::vector<bool>{true});
    EXPECT_EQ(graph.node(2)->color, clRed);
}

TEST_F(EgoViewsChart, SnapshotsThatCannotBeHadAreReported) {
    sixnodes();
    // A cap of 4 makes the snapshots fail; the cap is restored at once for the later tests.
    allocationcap = 4;
    EXPECT_FALSE(chart.takesnapshots());
    allocationcap = physicalmemory();
}

TEST_F(EgoViewsChart, TheNamesCheckComparesWithTheAttributes) {
    sixnodes();
    // Names that match the attributes exactly count as unchanged; a shorter list counts as a
    // change.
    EXPECT_FALSE(tquorlschart::variableshavechanged({"ID", "g"}));
    EXPECT_TRUE(tquorlschart::variableshavechanged({"ID"}));
    chart.stepindex = 2;
    chart.attr = 1;
    // refreshcontents drops the step position and the chosen attribute, both back to -1.
    chart.refreshcontents();
    EXPECT_EQ(chart.stepindex, -1);
    EXPECT_EQ(chart.attr, -1);
}

}  // namespace
}  // namespace gravlin
