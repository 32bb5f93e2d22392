/*
 * Tests the tie selector and node selector cores by setting their fields directly, calling their
 * button and edit handlers, and checking the shared graph, the status counts the host records, the
 * scripted message boxes, and whether anything was painted. The tie fixture builds two relations
 * over four ties, one of them dead. The node fixture builds one text attribute over up to six
 * nodes, the fifth hidden. A selectorhost routes refresh requests to the selectors it owns, so
 * loading a file rebuilds both lists. Tables of rows trace modes, operators, cutoffs and step
 * buttons to the exact active sets, sizes and texts.
 */
#include "network/gv_selectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::recordinghost;
using gravlin::testing::testmessages;

// The main window's part in a refresh: datachanged reaches the cores through it.
class selectorhost : public recordinghost {
public:
    // Each override forwards a program-wide refresh to the selector this host owns, and the two
    // getters let the core read the tie selector's operator index and cutoff text back, so a load
    // or data change reaches the same objects the tests inspect.
    void refreshnodeselector() override { nodes.NS_RefreshButton(); }
    void refreshtieselector() override { ties.RefreshTieSelector(); }
    int32_t tieselectoroperatorindex() const override { return ties.opindex; }
    std::string tieselectorcutofftext() const override { return ties.cutofftext; }
    ttieselector ties;
    tnodeselector nodes;
};

class SelectorTest : public ::testing::Test {
protected:
    // Points the drawing globals at the recorded 400×300 picture, so any painting a handler
    // triggers lands in the recorder that drawn() queries.
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    // Resets program state so globals a test changes, such as the decimal separator or the
    // older-build switch, do not carry into the next test.
    void TearDown() override { resetprogramstate(); }

    // Something was painted since the last forget.
    bool drawn() {
        // Counts both filled figures and stroked lines, so a redraw of lines alone still counts as
        // drawing.
        return picture.recorder().figurecount() > 0 || !picture.recorder().lines().empty();
    }
    void forgetdrawing() { picture.recorder().clear(); }

    trecordpicture picture{400, 300};
    selectorhost host;
    // Declared after host, so the installer is built after the host it refers to and, by reverse
    // member order, destroyed before it.
    tscopedhost installed{host};
};

// ---- Tie selector -------------------------------------------------------------------------------

// Relations r1 and r2; ties L1 (1, 0), L2 (2, 3), L3 dead (5, 5), L4 (0, 0).
void tiefixture() {
    // Clears the graph and both name lists first, so each table row starts from the same four ties
    // whatever the previous row changed.
    graph.dealloc();
    graph.alist.clear();
    graph.alist.add("ID");
    graph.rlist.clear();
    graph.rlist.add("r1");
    graph.rlist.add("r2");
    // Nodes 1 to 5 sit at (10, 10) through (50, 50), named by their number.
    for (int32_t i = 1; i <= 5; ++i) graph.addnode(10 * i, 10 * i, std::to_string(i));
    const float w[4][2] = {{1, 0}, {2, 3}, {5, 5}, {0, 0}};
    for (int32_t k = 0; k < 4; ++k) {
        // Tie k runs from node k to node k + 1, with its relation 1 and relation 2 values taken
        // from row k - 1 of w.
        const int32_t l = graph.addlink(k + 1, k + 2, 0, 0);
        graph.link(l)->safeputweight(1, w[k][0]);
        graph.link(l)->safeputweight(2, w[k][1]);
    }
    // Sets the relation count to match the two names added above.
    graph.nr = 2;
    // Tie 3 is made both dead and inactive, so the tests can check that no selector pass revives
    // it.
    graph.link(3)->alive = false;
    graph.link(3)->active = false;
}

void setchecks(ttieselector& ts, std::vector<bool> checks) {
    // Rebuilds the check list from scratch, pairing each flag with the relation name at the same
    // position.
    ts.entries.clear();
    for (std::size_t i = 0; i < checks.size(); ++i)
        ts.entries.push_back({graph.rlist[int32_t(i)], checks[i]});
}

// "L1(1)" for each active tie, in order.
std::string activeties() {
    std::string out;
    // Walks every tie number up to nl, dead ones included, and lists only those left active, with
    // their combined weight.
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink& l = *graph.link(k);
        if (!l.active) continue;
        out +=
            (out.empty() ? "" : " ") + ("L" + std::to_string(k)) + "(" + FloatToStr(l.weight) + ")";
    }
    return out;
}

// One case of the tie table: mode, checks per relation, operator index, cutoff text, and the
// expected active list, status text and current relation.
struct tierow {
    bool andmode;
    std::vector<bool> checks;
    int32_t op;
    const char* cutoff;
    const char* active;
    const char* status;
    int32_t currentrel;
};

TEST_F(SelectorTest, TieSelectorAppliesModeRelationsOperatorAndCutoff) {
    // Op 0 with cutoff 0 lets 1 pass and 0 fail. In row 1 (OR), L1 (1, 0) passes on r1 alone and
    // shows 1, and L2 (2, 3) shows the mean 2.5 of its passing values. In AND mode, L2 stays at
    // weight 0. With nothing checked, AND keeps L1, L2 and L4 at 0, while OR keeps none. Op 2 ("
    // =") with cutoff 2 keeps only L2.
    const std::vector<tierow> rows = {
        {false, {true, true}, 0, "0", "L1(1) L2(2.5)", "2 ties.", 0},
        {true, {true, true}, 0, "0", "L2(0)", "1 ties.", 0},
        {true, {false, false}, 0, "0", "L1(0) L2(0) L4(0)", "3 ties.", 0},
        {false, {false, false}, 0, "0", "", "0 ties.", 0},
        {false, {true, false}, 0, "", "", "0 ties.", 1},
        {false, {true, false}, 0, "abc", "L1(1) L2(2)", "2 ties.", 1},
        {false, {true, false}, 1, "0", "L1(1) L2(2) L4(0)", "3 ties.", 1},
        {false, {true, false}, 2, "2", "L2(2)", "1 ties.", 1},
    };
    // Each row rebuilds the fixture and sets every selector field it reads, then checks the stored
    // current relation (0 when two or no relations are checked, 1 when only r1 is), the operator
    // stored one above its index, and the cutoff text copied verbatim.
    for (const tierow& row : rows) {
        SCOPED_TRACE(std::string(row.andmode ? "AND " : "OR ") +
                     tieoperatoritems[std::size_t(row.op)] + " '" + row.cutoff + "'");
        tiefixture();
        ttieselector& ts = host.ties;
        setchecks(ts, row.checks);
        ts.andmode = row.andmode;
        ts.opindex = row.op;
        ts.cutofftext = row.cutoff;
        ts.ts_apply();
        EXPECT_EQ(activeties(), row.active);
        EXPECT_EQ(host.tiecount, row.status);
        EXPECT_EQ(graph.currentrel, row.currentrel);
        EXPECT_EQ(graph.currentop, row.op + 1);
        EXPECT_EQ(graph.currentcut, row.cutoff);
        // The dead tie is never looked at.
        EXPECT_FALSE(graph.link(3)->active);
        EXPECT_EQ(graph.link(3)->weight, 0);
    }
}

// L1 passes on r1 only, so it takes the first partition colour. L2 passes on both relations and
// takes the colour of r2, the later one.
TEST_F(SelectorTest, TieSelectorColoursByTheLastPassingRelation) {
    tiefixture();
    ttieselector& ts = host.ties;
    setchecks(ts, {true, true});
    ts.bycolor = true;
    ts.ts_apply();
    EXPECT_EQ(graph.link(1)->color, partitioncolor(1));
    EXPECT_EQ(graph.link(2)->color, partitioncolor(2));
}

// Each row gives a box state, a mode, and whether labels end up visible with which decimal count.
TEST_F(SelectorTest, TieSelectorLabelsFollowTheThreeStateBox) {
    struct row {
        TCheckBoxState state;
        bool andmode;
        bool visible;
        int32_t decimals;
    };
    // Seeding every tie with 7 decimals shows which rows leave the count alone: grayed, and
    // checked in AND mode.
    const int32_t untouched = 7;
    // Unchecked hides the labels but still writes the 2 decimals from linkwtsdectext, while grayed
    // leaves visibility as it was.
    for (const row& r :
         {row{cbChecked, false, true, 2}, row{cbUnchecked, false, false, 2},
          row{cbGrayed, false, true, untouched}, row{cbChecked, true, true, untouched}}) {
        tiefixture();
        for (int32_t k = 1; k <= graph.nl; ++k) {
            graph.link(k)->labelvisible = true;
            graph.link(k)->labeldecimals = untouched;
        }
        ttieselector& ts = host.ties;
        setchecks(ts, {true, true});
        ts.linkweights = r.state;
        ts.andmode = r.andmode;
        ts.linkwtsdectext = "2";
        ts.ts_apply();
        for (int32_t k : {1, 2}) {
            EXPECT_EQ(graph.link(k)->labelvisible, r.visible) << int(r.state) << " link " << k;
            EXPECT_EQ(graph.link(k)->labeldecimals, r.decimals) << int(r.state) << " link " << k;
        }
    }
}

TEST_F(SelectorTest, TieSelectorWidthScalesTheCombinedValue) {
    tiefixture();
    // Tie 3 is revived so all four ties take part. Every size starts at 9 so that an untouched tie
    // stands out, and only r1 is checked.
    const float r1[4] = {0, 1, 5, 8};
    for (int32_t k = 1; k <= 4; ++k) {
        graph.link(k)->alive = true;
        graph.link(k)->safeputweight(1, r1[k - 1]);
        graph.link(k)->size = 9;
    }
    ttieselector& ts = host.ties;
    setchecks(ts, {true, false});
    ts.bywidth = true;
    ts.ts_apply();
    EXPECT_EQ(graph.link(1)->size, 9);  // weight 0 fails "> 0" and stays as it was
    EXPECT_EQ(graph.link(2)->size, 1);  // 0.5 rounds to 0
    EXPECT_EQ(graph.link(3)->size, 3);  // 2.5 rounds to 2
    EXPECT_EQ(graph.link(4)->size, 5);

    // Every passing tie with one value: no range, sizes stay.
    for (int32_t k = 1; k <= 4; ++k) graph.link(k)->safeputweight(1, 7);
    ts.ts_apply();
    EXPECT_EQ(graph.link(1)->size, 9);
    EXPECT_EQ(graph.link(2)->size, 1);
    EXPECT_EQ(graph.link(3)->size, 3);
    EXPECT_EQ(graph.link(4)->size, 5);

    // AND mode leaves every weight 0: all available ties get width 1.
    ts.andmode = true;
    ts.ts_apply();
    for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(graph.link(k)->size, 1) << k;
}

// Three relations with current relation 0 and stored operator 3. The refresh checks r1 alone, maps
// the operator to index 2, and resets the step position rdx to 0.
TEST_F(SelectorTest, TieSelectorRefreshAndStepButtons) {
    tiefixture();
    graph.rlist.add("r3");
    graph.nr = 3;
    graph.currentrel = 0;
    graph.currentop = 3;
    ttieselector& ts = host.ties;
    ts.cutofftext = "7";
    ts.RefreshTieSelector();
    ASSERT_EQ(ts.entries.size(), 3u);
    EXPECT_EQ(ts.entries, (std::vector<tcheckentry>{{"r1", true}, {"r2", false}, {"r3", false}}));
    EXPECT_EQ(ts.opindex, 2);
    EXPECT_EQ(std::string(tieoperatoritems[std::size_t(ts.opindex)]), "  =");
    EXPECT_EQ(ts.cutofftext, "7");  // the refresh keeps the edit's text
    EXPECT_EQ(ts.rdx, 0);

    // Concatenates the names of the checked entries in list order, so "r1r2" means the first two
    // are checked.
    auto checked = [&ts] {
        std::string out;
        for (const tcheckentry& e : ts.entries)
            if (e.checked) out += e.text;
        return out;
    };
    // A step moves the single check to the next relation and stores its 1-based number as current.
    // From r3, a step wraps back to r1.
    ts.StepButton();
    EXPECT_EQ(checked(), "r2");
    EXPECT_EQ(ts.rdx, 1);
    EXPECT_EQ(graph.currentrel, 2);
    ts.StepButton();
    ts.StepButton();
    EXPECT_EQ(checked(), "r1");
    // The up button steps backwards, wrapping from the first relation to the last.
    ts.ts_UpBtn();
    EXPECT_EQ(checked(), "r3");
    // Clear and all both set rdx to -1, since no single relation is then stepped to.
    ts.ts_ClearBtn();
    EXPECT_EQ(checked(), "");
    EXPECT_EQ(ts.rdx, -1);
    ts.ts_AllBtn();
    EXPECT_EQ(checked(), "r1r2r3");
    EXPECT_EQ(ts.rdx, -1);
    ts.entries[2].checked = false;
    // A click on entry 2 makes it the step position. The click handler does not change the checks
    // it reports.
    ts.CheckListBox1ClickCheck(2);
    EXPECT_EQ(ts.rdx, 2);
    EXPECT_EQ(checked(), "r1r2");

    // A current relation beyond the list and an operator outside 1..5.
    graph.currentrel = 9;
    graph.currentop = 8;
    // A current relation past the list falls back to checking r1, and an operator outside 1..5
    // falls back to index 0.
    ts.RefreshTieSelector();
    EXPECT_EQ(checked(), "r1");
    EXPECT_EQ(ts.opindex, 0);
}

TEST_F(SelectorTest, TieSelectorPlusAndMinusStepTheCutoff) {
    tiefixture();
    ttieselector& ts = host.ties;
    struct row {
        const char* cutoff;
        const char* increment;
        int32_t sign;
        const char* expected;
    };
    // Each row adds or subtracts the increment from the cutoff and expects the text written back
    // both to the edit and to the graph's current cutoff. 0.1 + 0.2 is expected to print as "0.3".
    for (const row& r :
         {row{"0", "1", 1, "1"}, row{"0.1", "0.2", 1, "0.3"}, row{"5", "0.5", -1, "4.5"}}) {
        ts.cutofftext = r.cutoff;
        ts.incrementtext = r.increment;
        r.sign > 0 ? ts.ts_plusbtn() : ts.ts_minusbtn();
        EXPECT_EQ(ts.cutofftext, r.expected) << r.cutoff << " " << r.increment;
        EXPECT_EQ(graph.currentcut, r.expected);
    }
    EXPECT_TRUE(testmessages().record.empty());
    // A cutoff that is not a number leaves the text as it was and shows one plain box, the only
    // message recorded in this test.
    ts.cutofftext = "abc";
    ts.ts_plusbtn();
    EXPECT_EQ(ts.cutofftext, "abc");
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Either the cutoff value or the increment value is not a "
                                       "number. Might try adjusting regional settings."});
    EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);

    // With ',' as separator, "0,5" parses and the sum is written with ',' too.
    decimalseparator = ',';
    ts.cutofftext = "0,5";
    ts.incrementtext = "1";
    ts.ts_plusbtn();
    EXPECT_EQ(ts.cutofftext, "1,5");
}

TEST_F(SelectorTest, TieSelectorOlderBuildStepsSilentlyWithTheProgramSeparator) {
    // In the older build, "abc" reads as 0 without any message, so 0 + 1 gives "1". Results are
    // written with three decimals.
    olderbuild = true;
    tiefixture();
    ttieselector& ts = host.ties;
    ts.cutofftext = "abc";
    ts.incrementtext = "1";
    ts.ts_plusbtn();
    EXPECT_EQ(ts.cutofftext, "1");
    ts.cutofftext = "0.5";
    ts.ts_plusbtn();
    EXPECT_EQ(ts.cutofftext, "1.500");
    EXPECT_TRUE(testmessages().record.empty());

    // The step writes what the next step reads back.
    decimalseparator = ',';
    ts.cutofftext = "0,5";
    ts.ts_plusbtn();
    EXPECT_EQ(ts.cutofftext, "1,500");
    ts.ts_plusbtn();
    EXPECT_EQ(ts.cutofftext, "2,500");
}

TEST_F(SelectorTest, TieSelectorEdits) {
    tiefixture();
    ttieselector& ts = host.ties;
    // An invalid increment is replaced by "1" and reported. An empty increment is left empty
    // without any message.
    ts.incrementtext = "abc";
    ts.pIncrementExit();
    EXPECT_EQ(ts.incrementtext, "1");
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Not a valid floating point value: abc"});
    testmessages().clear();
    ts.incrementtext = "";
    ts.pIncrementExit();
    EXPECT_EQ(ts.incrementtext, "");
    EXPECT_TRUE(testmessages().record.empty());

    // A non-integer decimals text throws instead of showing a box, and the global decimal count
    // keeps its previous value.
    linklabeldecimals = 4;
    try {
        ts.pLinkWtsDecChange("x");
        ADD_FAILURE() << "no conversion error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Not a valid integer: x");
    }
    EXPECT_EQ(linklabeldecimals, 4);
    ts.pLinkWtsDecChange("2");
    EXPECT_EQ(linklabeldecimals, 2);

    // A valid width sets the global and every live tie, skipping dead tie 3. "0" and "x" are
    // rejected without changing sizes or redrawing.
    ts.ts_linesizeChange("3");
    EXPECT_EQ(linksize, 3);
    for (int32_t k : {1, 2, 4}) EXPECT_EQ(graph.link(k)->size, 3) << k;
    graph.link(1)->size = 6;
    for (const char* text : {"0", "x"}) {
        forgetdrawing();
        ts.ts_linesizeChange(text);
        EXPECT_EQ(linksize, 3) << text;
        EXPECT_EQ(graph.link(1)->size, 6) << text;
        EXPECT_FALSE(drawn()) << text;
    }

    // The colour reaches the live ties 1, 2 and 4 only.
    ts.ColorBox1Select(clRed);
    for (int32_t k : {1, 2, 4}) EXPECT_EQ(graph.link(k)->color, clRed) << k;
    EXPECT_NE(graph.link(3)->color, clRed);
    ts.SelfLoopsBox(false);
    EXPECT_FALSE(drawselfloops);
}

TEST_F(SelectorTest, TieSelectorSavesTheShownTiesAsARelation) {
    tiefixture();
    // Relation 1 is renamed "Friend" and tie 2 is hidden. The answer "friend" matches it despite
    // the case, so no relation is added and relation 1 is overwritten: 1 on shown ties (1 and 4)
    // and 0 on hidden or dead ones (2 and 3).
    graph.rlist.setstrings(0, "Friend");
    graph.link(2)->active = false;
    ttieselector& ts = host.ties;
    testmessages().promptanswers.push_back("friend");
    ts.SaveAsNewRelationBtn();
    ASSERT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(testmessages().record[0].what, gravlin::testing::recordedmessage::prompt);
    EXPECT_EQ(testmessages().record[0].title, "Create Relation");
    EXPECT_EQ(testmessages().record[0].text, "Name of New Relation:");
    EXPECT_EQ(graph.nr, 2);
    EXPECT_EQ(graph.link(1)->getweight(1), 1);
    EXPECT_EQ(graph.link(2)->getweight(1), 0);
    EXPECT_EQ(graph.link(3)->getweight(1), 0);
    EXPECT_EQ(graph.link(4)->getweight(1), 1);

    // A new name adds relation 3, and the tie selector's list is rebuilt to three entries.
    testmessages().promptanswers.push_back("new one");
    ts.SaveAsNewRelationBtn();
    EXPECT_EQ(graph.nr, 3);
    EXPECT_EQ(graph.rlist[2], "new one");
    EXPECT_EQ(ts.entries.size(), 3u);

    // A cancelled prompt, an empty answer, or blanks alone add no relation.
    for (std::optional<std::string> answer :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"  "}}) {
        testmessages().promptanswers.push_back(answer);
        ts.SaveAsNewRelationBtn();
        EXPECT_EQ(graph.nr, 3);
        EXPECT_EQ(graph.rlist.count(), 3);
    }
}

// ---- Node selector ------------------------------------------------------------------------------

// Attribute "g": "b", "a", "A", "c", "x" on nodes 1-5; node 5 hidden.
void nodefixture(const std::vector<std::string>& values = {"b", "a", "A", "c", "x"}) {
    // Attribute 0 is ID and attribute 1 is g, holding one value per node. Node 5 is hidden only
    // when there are at least five values.
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    graph.alist.add("ID");
    graph.alist.add("g");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int32_t n = graph.addnode(10, 10, std::to_string(i + 1));
        graph.node(n)->safeputattrib(1, values[i]);
    }
    if (values.size() >= 5) graph.node(5)->active = false;
}

std::string activenodes() {
    std::string out;
    // One character per node in number order: '1' for active, '0' for inactive.
    for (int32_t i = 1; i <= graph.np; ++i) out += graph.node(i)->active ? '1' : '0';
    return out;
}

void checkonly(tnodeselector& ns, const std::vector<std::string>& texts) {
    // Checks exactly the entries whose text, compared case-sensitively, appears in texts, and
    // unchecks all others.
    for (tcheckentry& e : ns.values)
        e.checked = std::find(texts.begin(), texts.end(), e.text) != texts.end();
}

TEST_F(SelectorTest, NodeSelectorListsDistinctValuesIgnoringCase) {
    nodefixture();
    tnodeselector& ns = host.nodes;
    // The refresh lists the attribute names and starts on attribute 0. Choosing g builds one entry
    // per case-insensitive value.
    ns.NS_RefreshButton();
    EXPECT_EQ(ns.attributes, (std::vector<std::string>{"ID", "g"}));
    EXPECT_EQ(ns.attribute, 0);
    ns.NS_ComboBox1Change(1);
    // "A" merges into "a", the spelling seen first. "x" is unchecked because its only holder, node
    // 5, is hidden. No step has happened yet, so stepindex is -1.
    EXPECT_EQ(ns.values,
              (std::vector<tcheckentry>{{"a", true}, {"b", true}, {"c", true}, {"x", false}}));
    EXPECT_EQ(ns.stepindex, -1);
    // The choice survives a refresh.
    ns.NS_RefreshButton();
    EXPECT_EQ(ns.attribute, 1);
}

TEST_F(SelectorTest, NodeSelectorSortsByUpperCaseBytes) {
    // Entries sort by comparing their upper-cased bytes: "_" follows letters, and the UTF-8 bytes
    // of "ë" and "É" follow every ASCII letter, so "É" sorts last.
    nodefixture({"b", "a_b", "aa", "Zoë", "zoe", "É"});
    tnodeselector& ns = host.nodes;
    ns.attribute = 1;
    ns.NS_setcheckboxes();
    std::vector<std::string> texts;
    for (const tcheckentry& e : ns.values) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"aa", "a_b", "b", "zoe", "Zoë", "É"}));
}

TEST_F(SelectorTest, NodeSelectorModesCombineWithTheCurrentActivity) {
    nodefixture();
    tnodeselector& ns = host.nodes;
    ns.NS_RefreshButton();
    ns.NS_ComboBox1Change(1);

    checkonly(ns, {"a"});
    // In the default mode, the checks replace activity: nodes 1, 4 and 5 go off, node 2 goes on,
    // and the status counts the two active nodes.
    ns.NS_Apply();
    // Node 3 holds "A", which differs from the entry "a" in case: it keeps its activity.
    EXPECT_EQ(activenodes(), "01100");
    EXPECT_EQ(host.nodecount, "2 nodes.");

    for (int32_t i = 1; i <= 5; ++i) graph.node(i)->active = true;
    // AND mode keeps a node active only if it was active and its value is checked, so node 4 ("c")
    // goes off.
    ns.mode = tnodeselector::andmode;
    checkonly(ns, {"a", "b"});
    ns.NS_Apply();
    EXPECT_EQ(activenodes(), "11100");

    // OR mode turns on node 5 ("x") and leaves the others as they were, giving four active nodes.
    // The apply also pumps events at least once.
    ns.mode = tnodeselector::ormode;
    checkonly(ns, {"x"});
    ns.NS_Apply();
    EXPECT_EQ(activenodes(), "11101");
    EXPECT_EQ(host.nodecount, "4 nodes.");
    EXPECT_GE(testmessages().eventpumps, 1);
}

TEST_F(SelectorTest, NodeSelectorColoursShapesAndLabels) {
    // The padded value tests sorting and label trimming: the label drops the blanks. The colour
    // and shape are those of partition k + 1, where k is the node's entry index.
    nodefixture({"  a  ", "b", "c"});
    tnodeselector& ns = host.nodes;
    ns.attribute = 1;
    ns.NS_setcheckboxes();
    ns.bycolor = ns.byshape = ns.autolabel = true;
    ns.NS_Apply();
    // Entries "  a  ", "B", "C" sort by their upper case: the blanks first.
    for (int32_t i = 1; i <= 3; ++i) {
        const int32_t k = ns.findvalue(graph.node(i)->getattrib(1));
        EXPECT_EQ(graph.node(i)->color, partitioncolor(k + 1)) << i;
        EXPECT_EQ(graph.node(i)->shape, partitionshape(k + 1)) << i;
    }
    EXPECT_EQ(graph.node(1)->labeltext, "a");
    EXPECT_EQ(graph.node(2)->labeltext, "b");
}

TEST_F(SelectorTest, NodeSelectorSizesByValue) {
    struct row {
        std::vector<std::string> values;
        bool zerobase;
        std::vector<int32_t> sizes;
    };
    // Sizes span 4 to 34. In row 2, 4 + 30 × (2 − 1)/(3 − 1) = 19. With zero base, 4 + 30 × 1/3 =
    // 14. In row 1, 4 + 30 × 1/12 = 6.5 gives 6. Equal values give the default node size, and a
    // non-number keeps its seeded 77.
    const std::vector<row> rows = {
        {{"0", "1", "12"}, false, {4, 6, 34}},
        {{"1", "2", "3"}, false, {4, 19, 34}},
        {{"1", "2", "3"}, true, {14, 24, 34}},
        {{"5", "5", "5"}, false, {nodesize, nodesize, nodesize}},
        {{"1", "x", "3"}, false, {4, 77, 34}},
        {{"-5", "-1"}, false, {4, 28}},
    };
    for (const row& r : rows) {
        nodefixture(r.values);
        for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->size = 77;
        tnodeselector& ns = host.nodes;
        ns.attribute = 1;
        ns.NS_setcheckboxes();
        ns.bysize = true;
        ns.zerobase = r.zerobase;
        ns.NS_Apply();
        std::vector<int32_t> sizes;
        for (int32_t i = 1; i <= graph.np; ++i) sizes.push_back(graph.node(i)->size);
        EXPECT_EQ(sizes, r.sizes) << r.values[0] << " zero base " << r.zerobase;
    }
}

TEST_F(SelectorTest, NodeSelectorDichotomisesNumbers) {
    // With ">=" and cutoff 2, the numeric values 2, 3.5 and the blank-padded 7 are checked, while
    // "x" and "?" are not.
    nodefixture({"1", "2", "3.5", "x", "?", "         7"});
    tnodeselector& ns = host.nodes;
    ns.attribute = 1;
    ns.NS_setcheckboxes();
    ns.opindex = 1;  // >=
    ns.cutofftext = "2";
    ns.NS_pDichBtn();
    for (const tcheckentry& e : ns.values) {
        const bool expected = e.text == "2" || e.text == "3.5" || e.text == "         7";
        EXPECT_EQ(e.checked, expected) << e.text;
    }
    // A missing value is no number, also against a missing cutoff.
    ns.opindex = 0;
    ns.NS_pDichBtn();
    EXPECT_FALSE(ns.values[std::size_t(ns.findvalue("?"))].checked);
    ns.opindex = 1;
    ns.cutofftext = "";
    ns.NS_pDichBtn();
    EXPECT_FALSE(ns.values[std::size_t(ns.findvalue("?"))].checked);

    // A cutoff that is no number changes nothing.
    for (tcheckentry& e : ns.values) e.checked = true;
    ns.cutofftext = "x";
    forgetdrawing();
    ns.NS_pDichBtn();
    for (const tcheckentry& e : ns.values) EXPECT_TRUE(e.checked) << e.text;
    EXPECT_FALSE(drawn());
}

TEST_F(SelectorTest, NodeSelectorStepButtons) {
    // A plain step checks only the next value, and activity follows: only node 1 ("a") stays
    // active.
    nodefixture({"a", "b", "c", "d"});
    tnodeselector& ns = host.nodes;
    ns.NS_RefreshButton();
    ns.NS_ComboBox1Change(1);
    auto checked = [&ns] {
        std::string out;
        for (const tcheckentry& e : ns.values) out += e.checked ? e.text : "";
        return out;
    };
    ns.NS_StepButton();
    EXPECT_EQ(checked(), "a");
    EXPECT_EQ(activenodes(), "1000");
    // From -1, each cumulative step adds the next value. After all four are checked, the next one
    // wraps to "a" alone.
    ns.stepindex = -1;
    ns.NS_CumStepButton();
    ns.NS_CumStepButton();
    ns.NS_CumStepButton();
    EXPECT_EQ(checked(), "abc");
    ns.NS_CumStepButton();
    EXPECT_EQ(checked(), "abcd");
    ns.NS_CumStepButton();
    EXPECT_EQ(checked(), "a");
    // Inverse flips every check and applies it, and All checks every value and makes each node
    // active.
    ns.NS_InverseButton();
    EXPECT_EQ(checked(), "bcd");
    EXPECT_EQ(activenodes(), "0111");
    ns.NS_AllButton();
    EXPECT_EQ(checked(), "abcd");
    EXPECT_EQ(activenodes(), "1111");
}

TEST_F(SelectorTest, NodeSelectorControlDeleteKillsHiddenNodesWithoutDrawing) {
    // Only the hidden node 5 is killed. The four shown nodes stay alive, one box explains the
    // result, and nothing is redrawn.
    nodefixture();
    tnodeselector& ns = host.nodes;
    forgetdrawing();
    ns.ControlDeleteButton();
    EXPECT_FALSE(graph.node(5)->alive);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_TRUE(graph.node(i)->alive) << i;
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{
                  "Nodes \"permanently\" deleted. Need to press ~Del button to restore them."});
    EXPECT_FALSE(drawn());
    EXPECT_EQ(std::string(controldeletehint),
              "\"permanently\" delete nodes not currently visible - use ~Del button to restore");
}

// ---- Empty lists and refreshes without names --------------------------------------------------

TEST_F(SelectorTest, StepButtonsOnEmptyListsDoNothing) {
    // After both resets, the lists are empty and the step handlers neither change them nor paint.
    ttieselector& ts = host.ties;
    tnodeselector& ns = host.nodes;
    ts.ts_reset();
    ns.ns_reset();
    forgetdrawing();
    ts.StepButton();
    ts.ts_UpBtn();
    ns.NS_StepButton();
    ns.NS_CumStepButton();
    EXPECT_FALSE(drawn());
    EXPECT_TRUE(ts.entries.empty());
    EXPECT_TRUE(ns.values.empty());
}

TEST_F(SelectorTest, RefreshWithoutNamesEmptiesTheLists) {
    // Loading a file with two relations fills one tie entry per relation and two node values.
    // Loading one without tie data empties the tie list through the host's refresh.
    gravlin::testing::tempfolder folder;
    const std::string two =
        folder.write("two.vna",
                     "*Node data\r\nID\r\na\r\nb\r\n*Tie data\r\nfrom to r1 r2\r\n"
                     "a b 1 2\r\n");
    const std::string plain = folder.write("plain.vna", "*Node data\r\nID\r\na\r\nb\r\n");
    ASSERT_TRUE(loadvna(two));
    EXPECT_EQ(host.ties.entries.size(), std::size_t(graph.rlist.count()));
    EXPECT_EQ(host.nodes.values.size(), 2u);
    ASSERT_FALSE(host.ties.entries.empty());
    ASSERT_TRUE(loadvna(plain));
    EXPECT_TRUE(host.ties.entries.empty());

    // With no attribute names, a refresh leaves both the attribute list and the value list empty.
    graph.alist.clear();
    host.nodes.NS_RefreshButton();
    EXPECT_TRUE(host.nodes.values.empty());
    EXPECT_TRUE(host.nodes.attributes.empty());
}

// ---- Value list identity with the linear search -------------------------------------------------

// The list as a linear search over a growing list builds it: first spelling kept, checked when
// an available node holds it, then sorted by upper case.
std::vector<tcheckentry> linearvaluelist(int32_t a) {
    // Looks up each node's value against the list by upper case. A new value appends an unchecked
    // entry, and any available node holding a value checks its entry.
    std::vector<tcheckentry> list;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const std::string text = graph.node(i)->getattrib(a);
        std::size_t k = 0;
        while (k < list.size() && upper(list[k].text) != upper(text)) ++k;
        if (k == list.size()) list.push_back({text, false});
        if (graph.node(i)->getavailable()) list[k].checked = true;
    }
    // Insertion sort: equal keys never occur, so any correct sort agrees.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && upper(list[j].text) < upper(list[j - 1].text); --j)
            std::swap(list[j], list[j - 1]);
    return list;
}

TEST_F(SelectorTest, NodeSelectorValueListMatchesTheLinearSearch) {
    // The values mix case pairs, leading blanks, two empty strings, non-ASCII letters and
    // "1"/"01". Hiding node 2 and killing node 7 show that only available nodes check entries.
    const std::vector<std::string> values = {"b", "B",     " b",    "",  "é",  "É", "x y", "X Y",
                                             "",  "Ärger", "ärger", "z", "  ", "1", "01",  "Ñ"};
    nodefixture(values);
    graph.node(2)->active = false;
    graph.node(7)->alive = false;
    tnodeselector& ns = host.nodes;
    ns.attribute = 1;
    ns.NS_setcheckboxes();
    EXPECT_EQ(ns.values, linearvaluelist(1));

    // Applying finds the same entries the linear search finds.
    ns.values[1].checked = !ns.values[1].checked;
    std::vector<tcheckentry> linear = ns.values;
    std::vector<bool> expected;
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& n = *graph.node(i);
        bool active = n.active;
        if (n.alive) {
            const std::string text = n.getattrib(1);
            for (const tcheckentry& e : linear)
                if (upper(e.text) == upper(text)) {
                    if (text == e.text) active = e.checked;
                    break;
                }
        }
        expected.push_back(active);
    }
    ns.NS_Apply();
    for (int32_t i = 1; i <= graph.np; ++i)
        EXPECT_EQ(graph.node(i)->active, expected[std::size_t(i - 1)]) << i;
}

}  // namespace
}  // namespace gravlin
