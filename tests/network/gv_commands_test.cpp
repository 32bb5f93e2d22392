/*
 * Exercises the network window's menu and button commands on the picture fixture, with the
 * settings store swapped for an in-memory one. Each test builds a small network through
 * `placenodes` and `tie`, or through `twelvenodes`. It sets program globals such as
 * `networkloaded`, `olderbuild` or `maxiterations` directly, then runs a command. Results are read
 * from node places, the alive and active flags, link fields, the globals, `settings.values`, the
 * scripted message boxes and the host's window counts. Prompts take their answers from
 * `testmessages().promptanswers` in order. The Mage tests also swap in a program starter and a
 * program finder so that no real program runs.
 */
#include "network/gv_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "layoutpicture.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_layoutdlgs.h"
#include "network/gv_registry.h"
#include "network/gv_smalldlgs.h"
#include "network/ug2kinemage.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::testmessages;
using places_t = std::vector<std::pair<int32_t, int32_t>>;

// `settings` is declared before `scopedstore`, which takes its address. Members initialise in
// declaration order, so the store is built before it is installed. Settings writes then land in
// `settings.values`, where tests read and clear them.
class MenuCommands : public testing::layoutpicture {
protected:
    // Nodes keyed and labelled by the given texts, placed apart, size 0 and labels hidden.
    static void labelled(const std::vector<std::string>& labels) {
        int32_t i = 0;
        for (const std::string& l : labels) {
            ++i;
            // Each call adds one node, so node i sits at x = 30i, with y stepping through 20 to 65
            // by i mod 4. For example, node 1 is at (30, 35) and node 4 at (120, 20).
            placenodes({{30 * i, 20 + 15 * (i % 4)}});
            graph.node(i)->labeltext = l;
        }
    }
    // The path a-b-c-d.
    static void path4() {
        labelled({"a", "b", "c", "d"});
        tie(1, 2);
        tie(2, 3);
        tie(3, 4);
    }
    // Takes a pointer to a bool member of `tnode`, so one helper reads either `alive` or `active`
    // for nodes 1 to `np`, in index order.
    static std::vector<bool> flags(bool tnode::*flag) {
        std::vector<bool> out;
        for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->*flag);
        return out;
    }
    static std::vector<std::string> texts(const tkeepdeletelist& list) {
        std::vector<std::string> out;
        // Texts come back in the list's own order, which the list tests compare exactly.
        for (const auto& e : list.entries()) out.push_back(e.text);
        return out;
    }
    tmemorysettings settings;
    scopedsettingsstore scopedstore{&settings};
};

// ---- Guards -------------------------------------------------------------------------------------

TEST_F(MenuCommands, CommandsThatNeedANetworkRefuseBeforeOneIsLoaded) {
    // Two tied nodes exist, so clearing `networkloaded` is the only reason for each refusal.
    placenodes({{10, 10}, {200, 100}});
    tie(1, 2);
    networkloaded = false;
    const places_t before = places();
    tspringoptions options;
    // Each case names a command, runs it and gives the one box text it must show. The three
    // required-checks are called directly with their result discarded.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* text;
    } cases[] = {
        {"Gower", [] { gowercommand(); }, nonetworktext},
        {"MDS", [&] { nonmetricmdscommand(options); }, nonetworktext},
        {"circle button", [] { circlecommand(); }, nonetworktext},
        {"mds layout button", [&] { mdslayoutbuttoncommand(options); }, nonetworktext},
        {"spring embedder", [&] { springembedder1command(options); }, nonetworktext},
        {"node repulsion", [] { mdsnoderepulsioncommand(); }, nonetworktext},
        {"circle menu", [] { (void)networkrequired(); }, nonetworktext},
        {"ordination", [] { (void)dyadicdatarequired(); }, nodyadicdatatext},
        {"coordinates", [] { (void)coordinatesnetworkrequired(); }, nocoordinatesnetworktext},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so each command is expected to show exactly its own single box.
        testmessages().clear();
        c.run();
        EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{c.text});
        EXPECT_EQ(places(), before);
        // No shown host window means no command got as far as opening a progress display.
        EXPECT_EQ(host.shows, 0);
    }
    // Pins the exact wording of the shared refusal texts, so a changed message fails here.
    EXPECT_EQ(std::string(nonetworktext),
              "You need to get some network data before you can analyze it.");
    EXPECT_EQ(std::string(nodyadicdatatext),
              "You need to open some relational (dyadic) data before you can analyze it.");
}

// `networkloaded` is true but there is no link, so `linksrequired` refuses.
TEST_F(MenuCommands, TheSpringCommandsNeedALinkEvenWithANetworkLoaded) {
    placenodes({{10, 10}, {200, 100}});
    networkloaded = true;
    EXPECT_FALSE(linksrequired());
    springbuttoncommand();
    // The direct check and the button each show one box.
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{nonetworktext, nonetworktext}));
    // The flag stays set after the refusal, so the next press still counts as the first.
    EXPECT_TRUE(firstspringlayout);
    EXPECT_EQ(host.shows, 0);
    // One tie is enough for the check to pass without a box.
    tie(1, 2);
    testmessages().clear();
    EXPECT_TRUE(linksrequired());
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(MenuCommands, NoCommandFaultsOnTheEmptyProgram) {
    tkeepdeletelists lists;
    // Commands that need arguments are wrapped in lambdas so that every command runs from one
    // list.
    const std::function<void()> commands[] = {
        randomlayout, isolatesbutton, pendantsbutton, killisolates, [] { selfloopsbutton(true); },
        restorealldeletions, activateall, [&] { fillnodelists(lists); },
        [&] { filltielists(lists); }, [&] { applykeepdelete(lists); }, [] { reversevalues({}); },
        [] { (void)togglelinklabels(); }, repaintlabels, [] { changelabelsizes(1); },
        [] { changesymbolsizes(-1); }, [] { arrowmove(1, 0, true); }, fittopicture,
        refreshdrawing, recenterdrawing, isolatescommand, blockscutpointscommand,
        [] { (void)setlabelposition("1", "2", false); }, [] { setlinecolorgeneral(clRed); },
        [] { setheadcolorgeneral(clRed); }, [] { setbackground(clWhite); },
    };
    // Each must return without a fault on a program with no nodes or links, and none may add any.
    for (const auto& command : commands) command();
    EXPECT_EQ(graph.np, 0);
    EXPECT_EQ(graph.nl, 0);
}

// ---- Iso, Pen, Self -----------------------------------------------------------------------------

TEST_F(MenuCommands, PenTwiceOnAPathKillsTheEndsThenTheMiddle) {
    path4();
    // Nodes a and d have degree one and die first.
    pendantsbutton();
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>{false, true, true, false}));
    // On the second press, b and c have only each other among the live nodes, so they die too.
    pendantsbutton();
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>{false, false, false, false}));
    // Pen changes only aliveness and leaves every node active.
    EXPECT_EQ(flags(&tnode::active), (std::vector<bool>{true, true, true, true}));
}

TEST_F(MenuCommands, IsoMakesIsolatesInactiveAndLeavesALoopOnlyNode) {
    labelled({"a", "b", "c", "loop", "alone"});
    tie(1, 2);
    tie(2, 3);
    // Node 4 has only a self-loop; the test expects Iso to leave it active, unlike the tieless
    // node 5.
    tie(4, 4);
    // Cleared so that a nonzero figure count afterwards proves Iso redrew.
    picture.recorder().clear();
    isolatesbutton();
    EXPECT_EQ(flags(&tnode::active), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>(5, true)));
    EXPECT_GT(picture.recorder().figurecount(), 0) << "Iso redraws";
    // `killisolates` leaves node 5 alive because it is now inactive and so not available.
    killisolates();
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>(5, true)))
        << "the inactive isolate is no longer available";
}

TEST_F(MenuCommands, IsoWithoutIsolatesChangesNothing) {
    path4();
    isolatesbutton();
    // A path has no tieless node, so every node stays active.
    EXPECT_EQ(flags(&tnode::active), (std::vector<bool>(4, true)));
}

TEST_F(MenuCommands, BitBtn3KillsDegreeZeroNodes) {
    labelled({"a", "b", "c"});
    tie(1, 2);
    // Node c has no tie, so it dies; `active` is left as it was.
    killisolates();
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(flags(&tnode::active), (std::vector<bool>(3, true)));
}

TEST_F(MenuCommands, SelfDownHidesExactlyTheSelfLoopsAndUpShowsThemAgain) {
    labelled({"a", "b"});
    tie(1, 1);
    tie(1, 2);
    tie(2, 2);
    // Link 2 is the ordinary tie 1-2, so it must stay active while the loops are hidden.
    graph.link(2)->active = true;
    selfloopsbutton(true);
    EXPECT_FALSE(graph.link(1)->active);
    EXPECT_TRUE(graph.link(2)->active);
    EXPECT_FALSE(graph.link(3)->active);
    // A dead loop is still made active again by Self's up state, and its death is kept.
    graph.link(3)->alive = false;
    selfloopsbutton(false);
    EXPECT_TRUE(graph.link(1)->active);
    EXPECT_TRUE(graph.link(3)->active);
    EXPECT_FALSE(graph.link(3)->alive) << "aliveness is not Self's business";
}

// ---- Layout > Random ----------------------------------------------------------------------------

TEST_F(MenuCommands, RandomPlacesAvailableNodesXThenYAndSkipsHiddenOnes) {
    placenodes({{5, 5}, {6, 6}, {7, 7}});
    graph.node(2)->active = false;
    // A fixed seed makes the random draws repeat, so the exact places can be pinned.
    randseed = 1;
    randomlayout();
    // Node 2 is inactive and keeps (6, 6), while the available nodes take new places.
    EXPECT_EQ(places(), (places_t{{12, 258}, {6, 6}, {81, 81}}));
}

// ---- Zoom buttons -------------------------------------------------------------------------------

TEST_F(MenuCommands, TheZoomButtonsStepByTheMoveToolsRatioAndAreNoExactInverses) {
    placenodes({{100, 100}, {300, 100}, {50, 50}});
    tie(1, 2);
    // Zoom in spreads the nodes and zoom out draws them together.
    zoomstep(true);
    EXPECT_EQ(places(), (places_t{{90, 100}, {310, 100}, {30, 40}}));
    zoomstep(false);
    // In then out lands node 1 at (101, 100) rather than back at (100, 100).
    EXPECT_EQ(places(), (places_t{{101, 100}, {299, 100}, {50, 50}}));
}

// ---- Restore ------------------------------------------------------------------------------------

TEST_F(MenuCommands, RestoreAllAndActivateAllDifferOnDeadNodes) {
    labelled({"a", "b", "c"});
    tie(1, 2);
    // The same mix of hidden (inactive) and deleted (dead) nodes and links is applied before each
    // command, so the two can be compared.
    const auto hide = [] {
        graph.node(1)->active = false;
        graph.node(2)->alive = false;
        graph.link(1)->active = false;
        graph.link(1)->alive = false;
    };
    hide();
    // Activate all sets `active` on nodes and links but leaves node 2 and link 1 dead.
    activateall();
    EXPECT_EQ(flags(&tnode::active), (std::vector<bool>(3, true)));
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(graph.link(1)->active);
    EXPECT_FALSE(graph.link(1)->alive);
    hide();
    // Restore all also brings back the dead, so the link is available again.
    restorealldeletions();
    EXPECT_EQ(flags(&tnode::active), (std::vector<bool>(3, true)));
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>(3, true)));
    EXPECT_TRUE(graph.link(1)->getavailable());
}

// ---- Restore/delete lists -----------------------------------------------------------------------

TEST_F(MenuCommands, NodeListsShowAliveAndDeadNodesAndOKAppliesThem) {
    labelled({"a", "b", "c"});
    graph.node(2)->alive = false;
    tkeepdeletelists lists;
    fillnodelists(lists);
    // The source list holds live nodes as "index) label" and the destination list holds dead ones.
    EXPECT_EQ(texts(lists.SrcList), (std::vector<std::string>{"1) a", "3) c"}));
    EXPECT_EQ(texts(lists.DstList), (std::vector<std::string>{"2) b"}));
    // Selecting entry 0 ("1) a") and including it moves a to the destination list.
    lists.SrcList.select(0, true);
    lists.IncludeBtnClick();
    // Applying kills a, keeps b dead and leaves c alive.
    applykeepdelete(lists);
    EXPECT_EQ(flags(&tnode::alive), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuCommands, TieListsReadFromDashTo) {
    labelled({"a", "b", "c"});
    tie(1, 2);
    tie(2, 3);
    graph.link(2)->alive = false;
    tkeepdeletelists lists;
    filltielists(lists);
    // Ties are listed by their end labels as "from - to", split by aliveness as for nodes.
    EXPECT_EQ(texts(lists.SrcList), (std::vector<std::string>{"a - b"}));
    EXPECT_EQ(texts(lists.DstList), (std::vector<std::string>{"b - c"}));
    // Moving every destination entry back to the source list makes applying revive link 2.
    lists.ExcAllBtnClick();
    applykeepdelete(lists);
    EXPECT_TRUE(graph.link(1)->alive);
    EXPECT_TRUE(graph.link(2)->alive);
}

// ---- Reverse values -----------------------------------------------------------------------------

TEST_F(MenuCommands, ReverseValuesTurnsTheSelectedRelationOnly) {
    labelled({"a", "b", "c"});
    tie(1, 2, 1);
    tie(2, 3, 2);
    tie(3, 1, 5);
    // A second relation is added so the test can show that reversing touches only relation 1.
    graph.rlist.add("r2");
    graph.nr = 2;
    for (int32_t k = 1; k <= 3; ++k) graph.link(k)->safeputweight(2, float(10 * k));
    // Each value w of relation 1 becomes min + max − w. With min 1 and max 5, the weights 1, 2, 5
    // become 5, 4, 1.
    reversevalues({1});
    EXPECT_EQ(graph.link(1)->getweight(1), 5.0f);
    EXPECT_EQ(graph.link(2)->getweight(1), 4.0f);
    EXPECT_EQ(graph.link(3)->getweight(1), 1.0f);
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(graph.link(k)->getweight(2), float(10 * k));
}

// ---- Label position -----------------------------------------------------------------------------

TEST_F(MenuCommands, LabelPositionSetsTheNodesAndWritesOnlyWhenAsked) {
    labelled({"a", "b", "c"});
    graph.node(3)->active = false;
    // The inactive node 3 gets its own offsets, which must survive the change.
    graph.node(3)->gapx = graph.node(3)->gapy = 1;
    EXPECT_TRUE(setlabelposition("4", "6", true));
    EXPECT_EQ(labelgapx, 4);
    EXPECT_EQ(labelgapy, 6);
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(graph.node(i)->gapx, 4);
        EXPECT_EQ(graph.node(i)->gapy, 6);
    }
    EXPECT_EQ(graph.node(3)->gapx, 1) << "an unavailable node keeps its offsets";
    // With the last argument true, both gaps are written under the program key as decimal text.
    EXPECT_EQ((settings.values[{programkey, "LabelGapX"}]), "4");
    EXPECT_EQ((settings.values[{programkey, "LabelGapY"}]), "6");

    // After clearing, a call with false still changes the nodes but must write nothing.
    settings.clear();
    EXPECT_TRUE(setlabelposition("-2", "3", false));
    EXPECT_EQ(graph.node(1)->gapx, -2);
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(MenuCommands, LabelPositionRefusesAnythingButIntegers) {
    labelled({"a"});
    const int32_t gapx = labelgapx;
    // Each pair has one text that is not an integer: a letter, a decimal or an empty text. The box
    // names that text.
    for (const auto& [x, y, bad] : {std::tuple{"x", "6", "x"}, {"4", "2.5", "2.5"}, {"", "1", ""}}) {
        testmessages().clear();
        EXPECT_FALSE(setlabelposition(x, y, true));
        // Both setters give the same message, so every pair adds two boxes.
        EXPECT_FALSE(setdefaultlabelposition(x, y));
        EXPECT_EQ(testmessages().boxtexts(),
                  (std::vector<std::string>(2, std::string("Not a valid integer: ") + bad)));
    }
    // `labelgapx` is unchanged even in the "4", "2.5" case, so a valid x is not applied while y
    // fails.
    EXPECT_EQ(labelgapx, gapx);
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(MenuCommands, DefaultLabelPositionWritesAndLeavesTheNodes) {
    labelled({"a"});
    const int32_t gx = graph.node(1)->gapx;
    // The default setter changes the globals and the stored settings but not the existing node.
    EXPECT_TRUE(setdefaultlabelposition("7", "-1"));
    EXPECT_EQ(labelgapx, 7);
    EXPECT_EQ(labelgapy, -1);
    EXPECT_EQ(graph.node(1)->gapx, gx);
    EXPECT_EQ((settings.values[{programkey, "LabelGapX"}]), "7");
    EXPECT_EQ((settings.values[{programkey, "LabelGapY"}]), "-1");
}

// ---- Prompts and defaults -----------------------------------------------------------------------

TEST_F(MenuCommands, RimSizePromptSetsAvailableNodesAndKeepsTheDefault) {
    labelled({"a", "b"});
    graph.node(2)->alive = false;
    // Node 2 is dead, so it is not available and must keep its rim size.
    const int32_t rim2 = graph.node(2)->rimsize;
    const int32_t before = noderimsize;
    testmessages().promptanswers = {"3"};
    EXPECT_TRUE(promptrimsize());
    EXPECT_EQ(graph.node(1)->rimsize, 3);
    EXPECT_EQ(graph.node(2)->rimsize, rim2);
    // The prompt sets the nodes only; the default rim size for new nodes stays.
    EXPECT_EQ(noderimsize, before);
    ASSERT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(testmessages().record[0].title, "Node Rim Properties");
    EXPECT_EQ(testmessages().record[0].text, "Size of rims around nodes (in points):");

    testmessages().clear();
    // A decimal answer is refused with the integer message and leaves the rim sizes at 3.
    testmessages().promptanswers = {"3.5"};
    EXPECT_FALSE(promptrimsize());
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Not a valid integer: 3.5"});
    EXPECT_EQ(graph.node(1)->rimsize, 3);
    // A cancelled prompt (no answer) returns false and changes nothing.
    testmessages().promptanswers = {std::nullopt};
    EXPECT_FALSE(promptrimsize());
    EXPECT_EQ(graph.node(1)->rimsize, 3);
}

TEST_F(MenuCommands, HeadSizeAndSharpnessSetTheDefaultAndEveryAvailableLink) {
    labelled({"a", "b", "c"});
    tie(1, 2);
    tie(2, 3);
    graph.link(2)->active = false;
    // Answers are taken in order, "12" by the head-size prompt and "30" by the sharpness prompt.
    testmessages().promptanswers = {"12", "30"};
    EXPECT_TRUE(promptheadsize());
    EXPECT_TRUE(promptsharpness());
    EXPECT_EQ(headsize, 12);
    EXPECT_EQ(sharpness, 30);
    EXPECT_EQ(graph.link(1)->headsize, 12);
    EXPECT_EQ(graph.link(1)->sharpness, 30);
    // The inactive link 2 keeps the head size 9 and sharpness 20 it had.
    EXPECT_EQ(graph.link(2)->headsize, 9);
    EXPECT_EQ(graph.link(2)->sharpness, 20);
}

TEST_F(MenuCommands, DefaultPromptsChangeOnlyDefaultsAndWriteNodeAndFontSize) {
    labelled({"a"});
    tie(1, 1);
    const tnode nodebefore = *graph.node(1);
    // Each row gives a default prompt, the global it sets, and the settings key it writes, or null
    // where it writes none.
    const struct {
        std::function<bool()> prompt;
        int32_t* global;
        const char* setting;
    } cases[] = {
        {promptdefaultnodesize, &nodesize, "NodeSize"},
        {promptdefaultfontsize, &fontsize, "FontSize"},
        {promptdefaultrimsize, &noderimsize, nullptr},
        {promptdefaultlinksize, &linksize, nullptr},
        {promptdefaultheadsize, &headsize, nullptr},
        {promptdefaultsharpness, &sharpness, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared per row so that each row's writes are checked alone.
        settings.clear();
        testmessages().promptanswers = {"12"};
        EXPECT_TRUE(c.prompt());
        EXPECT_EQ(*c.global, 12);
        if (c.setting != nullptr) {
            EXPECT_EQ(settings.values, (decltype(settings.values){{{programkey, c.setting}, "12"}}));
        } else {
            EXPECT_TRUE(settings.values.empty());
        }
    }
    // Default prompts change only the values for new items, so the existing node and loop keep
    // theirs.
    EXPECT_EQ(graph.node(1)->size, nodebefore.size);
    EXPECT_EQ(graph.node(1)->rimsize, nodebefore.rimsize);
    EXPECT_EQ(graph.node(1)->font.size, nodebefore.font.size);
    EXPECT_EQ(graph.link(1)->headsize, 9);
}

TEST_F(MenuCommands, DefaultColoursWriteOnlyNodeAndFontColour) {
    labelled({"a"});
    const TColor fill = graph.node(1)->color;
    setdefaultnodecolor(clRed);
    EXPECT_EQ(nodecolor, clRed);
    EXPECT_EQ(graph.node(1)->color, fill);
    // Colours are written as their decimal value, so `clRed` is stored as "255".
    EXPECT_EQ((settings.values[{programkey, "NodeColor"}]), "255");
    settings.clear();
    setdefaultfontcolor(clBlue);
    EXPECT_EQ((settings.values[{programkey, "FontColor"}]), std::to_string(clBlue));
    settings.clear();
    // The rim, link and head colour defaults change their globals but write no setting.
    setdefaultrimcolor(clRed);
    setdefaultlinkcolor(clRed);
    setdefaultheadcolor(clRed);
    EXPECT_EQ(noderimcolor, clRed);
    EXPECT_EQ(linkcolor, clRed);
    EXPECT_EQ(headcolor, clRed);
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(MenuCommands, GeneralColoursChangeAvailableLinksNotTheDefaults) {
    labelled({"a", "b"});
    tie(1, 2);
    tie(2, 1);
    // Link 2 (2-1) is dead, so the general colour setters skip it.
    graph.link(2)->alive = false;
    const TColor line = linkcolor, head = headcolor;
    setlinecolorgeneral(clRed);
    setheadcolorgeneral(clBlue);
    EXPECT_EQ(graph.link(1)->color, clRed);
    EXPECT_EQ(graph.link(1)->headcolor, clBlue);
    EXPECT_NE(graph.link(2)->color, clRed);
    // General colours recolour existing links only and leave the defaults for new links.
    EXPECT_EQ(linkcolor, line);
    EXPECT_EQ(headcolor, head);
}

TEST_F(MenuCommands, LinkLabelsToggleTheGlobalAndTheAvailableLinks) {
    labelled({"a", "b"});
    tie(1, 2);
    const bool start = linklabelvisible;
    // The toggle returns the new state and copies it to every available link.
    EXPECT_EQ(togglelinklabels(), !start);
    EXPECT_EQ(graph.link(1)->labelvisible, !start);
    EXPECT_EQ(togglelinklabels(), start);
    EXPECT_EQ(graph.link(1)->labelvisible, start);
}

TEST_F(MenuCommands, SizeButtonsStepAvailableNodes) {
    labelled({"a", "b"});
    graph.node(2)->active = false;
    const int32_t font = graph.node(1)->font.size;
    // Label sizes step by +1 and symbol sizes by −1, applied to available nodes only.
    changelabelsizes(1);
    changesymbolsizes(-1);
    EXPECT_EQ(graph.node(1)->font.size, font + 1);
    // Node 1's size goes from 0 to −1, while the inactive node 2 stays at 0.
    EXPECT_EQ(graph.node(1)->size, -1);
    EXPECT_EQ(graph.node(2)->size, 0);
}

// ---- Analyses and files -------------------------------------------------------------------------

TEST_F(MenuCommands, IsolatesAndCutpointsColourByTheirNewAttribute) {
    labelled({"a", "b", "c", "d"});
    tie(1, 2);
    tie(2, 3);
    // The analysis adds "*Isolates", makes it current and colours by it: tied a and c match, while
    // the isolate d differs.
    isolatescommand();
    EXPECT_EQ(graph.alist[graph.currentattr], "*Isolates");
    EXPECT_EQ(graph.node(1)->color, graph.node(3)->color);
    EXPECT_NE(graph.node(1)->color, graph.node(4)->color);
    // The cutpoint analysis then does the same with "*Cutpoints", where only b joins two parts.
    blockscutpointscommand();
    EXPECT_EQ(graph.alist[graph.currentattr], "*Cutpoints");
    EXPECT_NE(graph.node(2)->color, graph.node(1)->color) << "b is the cutpoint";
    EXPECT_EQ(graph.node(1)->color, graph.node(3)->color);
}

TEST_F(MenuCommands, FilesChosenInTheBrowsersAreReadAsTheirFormats) {
    testing::tempfolder folder;
    labelled({"a", "b", "c"});
    const places_t before = places();
    const std::string missing = folder.path("none.##h");
    // Reading a missing coordinates file throws, yet the file name is already recorded and no node
    // has moved.
    EXPECT_THROW(readcoordinatesfile(missing), std::runtime_error);
    EXPECT_EQ(coordinatesfile, missing);
    EXPECT_EQ(places(), before);

    // A Pajek vector of three values, one per node, with CRLF line ends.
    const std::string vec = folder.write("scores.vec", "*Vertices 3\r\n1\r\n2\r\n3\r\n");
    EXPECT_TRUE(readpajekattributes(vec));
    EXPECT_EQ(attributefile, vec);
    // The new attribute is named after the file without its extension and is appended last.
    EXPECT_EQ(graph.alist[graph.alist.count() - 1], "scores");
}

// ---- Unbound handlers ---------------------------------------------------------------------------

TEST_F(MenuCommands, ArrowsMoveAvailableNodesByTheSteps) {
    placenodes({{1000, 1000}, {0, 0}});
    graph.node(2)->active = false;
    const struct {
        int32_t xs, ys;
        bool big;
        std::pair<int32_t, int32_t> at;
    } cases[] = {
        {-1, 0, false, {975, 1000}}, {1, 0, false, {1025, 1000}}, {0, -1, false, {1000, 975}},
        {0, 1, false, {1000, 1025}}, {-1, 0, true, {750, 1000}},  {1, 0, true, {1250, 1000}},
        {0, -1, true, {1000, 750}},  {0, 1, true, {1000, 1250}},
    };
    for (const auto& c : cases) {
        // Node 1 is put back at (1000, 1000) before each case so that every step is measured from
        // the same place.
        graph.node(1)->x = graph.node(1)->y = 1000;
        arrowmove(c.xs, c.ys, c.big);
        // The inactive node 2 stays at the origin in every case.
        EXPECT_EQ(places(), (places_t{c.at, {0, 0}}));
    }
}

TEST_F(MenuCommands, AMovedSplitterRefitsToThePicture) {
    placenodes({{1, 1}, {2, 2}});
    tie(1, 2);
    // A small drawing area is set first so that fitting visibly changes it.
    drawrect = TRect{0, 0, 50, 50};
    fittopicture();
    // Fitting takes the picture's own 400 × 300 size.
    EXPECT_EQ(drawrect, (TRect{0, 0, 400, 300}));
    const places_t fitted = places();
    // Repositioning to fill the screen right after fitting moves nothing, showing that fitting
    // already filled it.
    graph.repositiontofillscreen(false, true);
    EXPECT_EQ(places(), fitted);
    // The second node lands in the right half.
    EXPECT_GT(fitted[1].first, 200);
}

// ---- Spring commands ----------------------------------------------------------------------------

// Twelve nodes: a ring with two chords, at fixed places.
void twelvenodes() {
    // Adds the "ID" attribute only if the network has no attributes yet.
    if (graph.alist.count() == 0) graph.alist.add("ID");
    for (int32_t i = 1; i <= 12; ++i) {
        // Node i sits at x = 20 + 29i and y = 30 + (37i mod 240). For example, node 12 is at (368,
        // 234).
        const int32_t k = graph.addnode(20 + 29 * i, 30 + (i * 37) % 240, "");
        graph.node(k)->size = 0;
        graph.node(k)->labelvisible = false;
    }
    graph.rlist.add("r");
    graph.nr = 1;
    // `i % 12 + 1` closes the ring with the link 12-1, giving twelve ring links before the two
    // chords.
    for (int32_t i = 1; i <= 12; ++i) graph.addlink(i, i % 12 + 1, 1, 1);
    graph.addlink(1, 7, 1, 1);
    graph.addlink(3, 10, 1, 1);
    networkloaded = true;
}

TEST_F(MenuCommands, SpringEmbeddingTakesTheDialogsSettings) {
    twelvenodes();
    maxiterations = 2;
    tspringoptions options;
    // The dialog's iteration and distance fields are text, parsed by the command.
    options.maxit = "50";
    options.compdist = "7";
    options.proximities = 1;
    options.startingconfig = -1;
    // The preset turns a starting configuration of −1 into 0.
    springpreset(options);
    EXPECT_EQ(options.startingconfig, 0);
    EXPECT_TRUE(springembeddingcommand(options));
    EXPECT_EQ(maxiterations, 50);
    EXPECT_EQ(componentdistance, 7);
    // `proximities` 1 selects squared distances.
    EXPECT_TRUE(squareddistances);
    // One show and one close of the host window, with events pumped while the layout runs.
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(testmessages().eventpumps > 0, true);
}

TEST_F(MenuCommands, SpringSettingsThatAreNoIntegersChangeNothing) {
    twelvenodes();
    const places_t before = places();
    const int32_t maxit = maxiterations, compdist = componentdistance;
    tspringoptions options;
    // Each pair makes one of the two fields unparsable.
    for (const auto& [it, cd] : {std::pair{"abc", "7"}, {"50", "abc"}}) {
        SCOPED_TRACE(std::string(it) + " " + cd);
        options.maxit = it;
        options.compdist = cd;
        testmessages().clear();
        // All three commands refuse with the same box before they change a global, move a node or
        // open a window.
        EXPECT_FALSE(springembeddingcommand(options));
        nonmetricmdscommand(options);
        springembedder1command(options);
        EXPECT_EQ(testmessages().boxtexts(),
                  std::vector<std::string>(3, std::string("Not a valid integer: abc")));
        EXPECT_EQ(maxiterations, maxit);
        EXPECT_EQ(componentdistance, compdist);
        EXPECT_EQ(places(), before);
        EXPECT_EQ(host.shows, 0);
    }
}

TEST_F(MenuCommands, SpringButtonRunsGowerFirstOnlyOnItsFirstPress) {
    twelvenodes();
    maxiterations = 3;
    // The expected places come from running Gower and then two spring rounds directly on the same
    // network.
    gowerlayout();
    springembedding(true, componentdistance, maxiterations, squareddistances);
    const places_t expectedfirst = places();
    springembedding(true, componentdistance, maxiterations, squareddistances);
    const places_t expectedsecond = places();

    // The reset is followed by setting the picture globals again, so the button draws into the
    // fixture's picture.
    resetprogramstate();
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    twelvenodes();
    maxiterations = 3;
    // The first press runs Gower and then a spring round; the second press runs only a spring
    // round.
    springbuttoncommand();
    EXPECT_FALSE(firstspringlayout);
    EXPECT_EQ(places(), expectedfirst);
    springbuttoncommand();
    EXPECT_EQ(places(), expectedsecond);
}

TEST_F(MenuCommands, TheOlderSpringButtonSkipsGowerButClearsTheFlag) {
    twelvenodes();
    maxiterations = 3;
    // Expected: one spring round straight from the `twelvenodes` places, with no Gower step.
    springembedding(true, componentdistance, maxiterations, squareddistances);
    const places_t expected = places();

    resetprogramstate();
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    olderbuild = true;
    twelvenodes();
    maxiterations = 3;
    springbuttoncommand();
    EXPECT_FALSE(firstspringlayout);
    // In the older build, the first press skips Gower yet still clears `firstspringlayout`.
    EXPECT_EQ(places(), expected);
}

TEST_F(MenuCommands, MdsTakesTheCriterionAndProximityPresets) {
    twelvenodes();
    tspringoptions options;
    // A starting configuration of 1 is asked for, but the selected node makes the command start
    // from the current places (0).
    options.startingconfig = 1;
    options.criteria = -1;
    options.proximities = -1;
    options.maxit = "5";
    options.compdist = "4";
    graph.node(2)->setselected(true);
    nonmetricmdscommand(options);
    EXPECT_EQ(options.startingconfig, 0) << "a selection starts from the current places";
    // Criteria −1 becomes 1 and proximities −1 becomes 0; the text fields set the globals.
    EXPECT_EQ(options.criteria, 1);
    EXPECT_EQ(options.proximities, 0);
    EXPECT_EQ(maxiterations, 5);
    EXPECT_EQ(componentdistance, 4);
}

// ---- Mage ---------------------------------------------------------------------------------------

class magestarts : public tprogramstarter {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override {
        // Records the program, its first argument and the folder as one text and reports success
        // without starting anything.
        calls.push_back(program + " " + (arguments.empty() ? "" : arguments[0]) + " " + folder);
        return true;
    }
    std::vector<std::string> calls;
};

class MenuCommandsMage : public MenuCommands {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        // The working folder becomes the temporary folder, so the kinemage file is written there.
        fs::current_path(folder.dir());
        installprogramstarter(&starter);
        // An executable-looking file for the finder's answer to point at.
        program = folder.write("mageviewer", "#!/bin/sh\n");
    }
    void TearDown() override {
        // Undone in the reverse order of `SetUp`.
        installprogramstarter(nullptr);
        fs::current_path(saved_);
    }
    std::string findprogram(const std::string& name) {
        // Records each name asked for and returns whatever `answer` holds.
        asked.push_back(name);
        return answer;
    }
    tprogramfinder finder() {
        return [this](const std::string& name) { return findprogram(name); };
    }
    testing::tempfolder folder;
    magestarts starter;
    std::string program;
    std::string answer;
    std::vector<std::string> asked;

private:
    fs::path saved_;
};

TEST_F(MenuCommandsMage, AProgramThatCannotBeFoundEndsSilently) {
    labelled({"a", "b"});
    tie(1, 2);
    // Neither the stored program nor the finder's answer exists.
    mageprogram = folder.path("missing");
    answer = folder.path("still-missing");
    magecommand(finder());
    // The finder is asked once for "MAGE". Then the command ends with no box, no start, no file
    // and no setting.
    EXPECT_EQ(asked, std::vector<std::string>{"MAGE"});
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_FALSE(fs::exists(kinemagefile));
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(MenuCommandsMage, AFoundProgramIsRegisteredExportedAndAnnounced) {
    labelled({"a", "b"});
    tie(1, 2);
    // An empty stored program makes the command ask the finder, whose answer exists.
    mageprogram = "";
    answer = program;
    magecommand(finder());
    EXPECT_EQ(mageprogram, program);
    EXPECT_TRUE(fs::exists(kinemagefile));
    ASSERT_EQ(starter.calls.size(), 1u);
    // The found program is stored under the shared key and becomes `mageprogram`.
    EXPECT_EQ((settings.values[{sharedkey, "Mage"}]), program);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Saved mage file FromGravlin.kin in folder " +
                                       fs::current_path().string()});
    asked.clear();
    // A second run finds the stored program existing and does not ask the finder again.
    magecommand(finder());
    EXPECT_TRUE(asked.empty()) << "a program that exists is not asked for again";
}

TEST_F(MenuCommandsMage, AFailedExportIsNotAnnouncedAsSaved) {
    mageprogram = program;
    magecommand(finder());
    // With no nodes the command refuses with its own message.
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"You need to load a network first. <sigh>"});

    labelled({"a", "b"});
    tie(1, 2);
    // A directory with the kinemage file's name makes the export fail.
    fs::create_directory(kinemagefile);
    testmessages().clear();
    magecommand(finder());
    ASSERT_EQ(testmessages().boxtexts().size(), 1u);
    // The one box shown after the failed export is not the saved announcement, and nothing is
    // started.
    EXPECT_EQ(testmessages().boxtexts()[0].find("Saved mage file"), std::string::npos);
    EXPECT_TRUE(starter.calls.empty());
}

}  // namespace
}  // namespace gravlin
