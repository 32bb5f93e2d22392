/*
 * Checks the network drawing code against a recording canvas. Each test points the global drawing
 * image, canvas and rectangle at a 400 x 300 recording picture, draws nodes, ties, labels or a
 * whole TGraph, and compares the recorded figure lines and their pen, brush and font fields with
 * expected text. Several tests flip global switches such as nodelabelontop, shownodelabels,
 * drawselfloops, showlinkweights, showarrowheads or drawcanvas before drawing. The last tests
 * build one fixture network and compare its full record with a golden file, or make one figure
 * throw and check that drawing carries on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "network/canvas.h"
#include "network/ucolor.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;

// Every test draws on a recording picture of 400 x 300.
class drawing : public ::testing::Test {
protected:
    // Drawing code reads these globals rather than taking a canvas, so they must point at the
    // recorder before anything is drawn.
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    trecordcanvas& rec() { return picture.recorder(); }
    // The figures recorded, without the pen, brush and font.
    std::vector<std::string> figures() {
        std::vector<std::string> out;
        // Each recorded line reads "figure | pen ... | brush ... | font ..."; cutting at the first
        // " | " keeps only the figure, and a line without one is kept whole.
        for (const std::string& l : rec().lines()) out.push_back(l.substr(0, l.find(" | ")));
        return out;
    }
    // Field "pen ...", "brush ..." or "font ..." of recorded line i.
    std::string part(std::size_t i, const std::string& name) {
        const std::string& l = rec().lines().at(i);
        // The match starts at "| " so that a name inside the figure text cannot be found; the
        // field runs from just after "| " up to the next " |".
        const std::size_t b = l.find("| " + name + " ");
        return l.substr(b + 2, l.find(" |", b + 2) - b - 2);
    }
    // Declared last, so it is built after the base fixture, and SetUp can take its canvas.
    trecordpicture picture{400, 300};
};

// ---- Shapes -----------------------------------------------------------------------------------

struct shapecase {
    tshape shape;
    std::vector<std::string> figures;
};

TEST_F(drawing, ShapeTable) {
    // With the default node size the figures span 8 units each side of (100,100); only the diamond
    // reaches 9.
    const shapecase cases[] = {
        {shnoshape, {}},
        {shcircle, {"ellipse (92,92,108,108)"}},
        {shsquare, {"rectangle (92,92,108,108)"}},
        {shuptriangle, {"polygon (92,108) (100,92) (108,108)"}},
        {shbox,
         {"rectangle (92,92,108,108)", "line (92,100)-(108,100)", "line (100,92)-(100,108)"}},
        {shdowntriangle, {"polygon (92,92) (100,108) (108,92)"}},
        {shcirclebox, {"rectangle (92,92,108,108)", "ellipse (93,93,107,107)"}},
        {shdiamond, {"polygon (91,100) (100,91) (109,100) (100,109)"}},
        {shplus, {"line (92,100)-(108,100)", "line (100,92)-(100,108)"}},
        {shthing, {"polygon (92,108) (100,92) (108,108)", "polygon (92,92) (100,108) (108,92)"}},
        {shroundedsquare, {"roundrect (92,92,108,108) 4x4"}},
    };
    for (const shapecase& c : cases) {
        rec().clear();
        tnode n;
        n.x = n.y = 100;
        n.shape = c.shape;
        n.color = clRed;
        n.rimcolor = clBlue;
        n.rimsize = 2;
        n.labelvisible = false;
        n.draw();
        EXPECT_EQ(figures(), c.figures) << shapenames[c.shape];
        // The cross of a box is drawn with the rim pen, blue and 2 wide.
        if (c.shape == shbox) {
            EXPECT_EQ(part(1, "pen"), "pen 0000FF 2 psSolid pmCopy plain");
        }
        // A circlebox fills its square with the rim colour and its circle, inset by 1, with the
        // node colour.
        if (c.shape == shcirclebox) {
            EXPECT_EQ(part(0, "brush"), "brush 0000FF bsSolid");
            EXPECT_EQ(part(1, "brush"), "brush FF0000 bsSolid");
        }
        // A plus has no fill, so its lines take the node colour rather than the rim colour.
        if (c.shape == shplus) {
            EXPECT_EQ(part(0, "pen"), "pen FF0000 2 psSolid pmCopy plain");
        }
        if (c.shape == shcircle) {
            EXPECT_EQ(part(0, "pen"), "pen 0000FF 2 psSolid pmCopy plain");
            EXPECT_EQ(part(0, "brush"), "brush FF0000 bsSolid");
        }
    }
}

TEST_F(drawing, SelectedUnavailableAndZeroSizeNodes) {
    tnode n;
    n.x = n.y = 50;
    n.size = 0;
    n.shape = shcircle;
    n.labelvisible = false;
    n.setselected(true);
    n.draw();
    // Size 0 gives a degenerate ellipse at the centre, and drawing still takes place.
    ASSERT_EQ(figures(), (std::vector<std::string>{"ellipse (50,50,50,50)"}));
    // A selected node is filled with the highlight colour in a cross-hatch, not its own colour.
    EXPECT_EQ(part(0, "brush"), "brush 0078D7 bsDiagCross");
    rec().clear();
    n.labelvisible = true;
    n.labeltext = "x";
    n.active = false;
    n.draw();
    // An inactive node draws neither shape nor label.
    EXPECT_TRUE(figures().empty());
    drawcanvas = nullptr;
    n.active = true;
    n.draw();
    // With no canvas nothing is drawn, but the label position is still computed: x 50 plus half
    // size 0 plus the gap of 3 gives 53.
    EXPECT_EQ(n.labelxpos(), 53);
}

// ---- Labels -----------------------------------------------------------------------------------

struct labelcase {
    int32_t gapx, gapy;
    std::string corner;
};

TEST_F(drawing, LabelCorners) {
    // Positive gaps put the label to the right and above: x 100+8+3 = 111, y 100-8-5 = 87. A gap
    // of 0 puts the text corner at the node's upper right, (108,92).
    const labelcase cases[] = {{3, 5, "(111,87)"}, {-3, -4, "(68,104)"}, {0, 0, "(108,92)"}};
    for (const labelcase& c : cases) {
        rec().clear();
        tnode n;
        n.x = n.y = 100;
        n.shape = shnoshape;
        n.labeltext = "Bob";
        n.gapx = c.gapx;
        n.gapy = c.gapy;
        n.draw();
        ASSERT_EQ(figures(), (std::vector<std::string>{"textout " + c.corner + " \"Bob\""}));
        // The node label uses the grey default font of size 11 on a white brush.
        EXPECT_EQ(part(0, "font"), "font \"MS Sans Serif\" 11 808080 -");
        EXPECT_EQ(part(0, "brush"), "brush FFFFFF bsSolid");
    }
}

TEST_F(drawing, LabelTakesSizeAndColourButNotStyleAndCanBeTransparent) {
    nodelabelontop = false;
    tnode n;
    n.shape = shnoshape;
    n.labeltext = "a";
    // The bold style is dropped in the recorded font ("-"), while size and colour carry through.
    n.font.style = {fsBold};
    n.font.color = clRed;
    n.font.size = 20;
    n.draw();
    EXPECT_EQ(part(0, "font"), "font \"MS Sans Serif\" 20 FF0000 -");
    // Offset 13 skips "brush " and the six hex digits with their space; labels not on top get a
    // clear brush.
    EXPECT_EQ(part(0, "brush").substr(13), "bsClear");
    rec().clear();
    // With node labels switched off globally, draw records nothing for a shapeless node.
    shownodelabels = cbUnchecked;
    n.draw();
    EXPECT_TRUE(figures().empty());
    // drawlabel also honours the node's own visibility flag.
    n.labelvisible = false;
    n.drawlabel();
    EXPECT_TRUE(figures().empty());
}

// ---- Ties -------------------------------------------------------------------------------------

class tiedrawing : public drawing {
protected:
    // Two shapeless, unlabelled nodes at (100,100) and (200,100), so only tie figures are
    // recorded.
    void SetUp() override {
        drawing::SetUp();
        g.addnode(100, 100, "");
        g.addnode(200, 100, "");
        for (int32_t i = 1; i <= g.np; ++i) {
            g.points[std::size_t(i)]->labelvisible = false;
            g.points[std::size_t(i)]->shape = shnoshape;
        }
    }
    TGraph g;
};

TEST_F(tiedrawing, ArrowheadGeometry) {
    g.addlink(2, 1, 0, 0);
    g.links[1].drawarrowheads();
    // The head sits at node 1, the target: its tip 8 units from the centre at x 108, its base 8
    // further on at 116, 3 either side of the axis.
    ASSERT_EQ(figures(), (std::vector<std::string>{"polygon (116,103) (108,100) (116,97)"}));
    EXPECT_EQ(part(0, "pen"), "pen 000000 1 psSolid pmCopy plain");
    EXPECT_EQ(part(0, "brush"), "brush 000000 bsSolid");
    rec().clear();
    // Along the direction (30,40)/50, 8 units from (100,100) gives the tip (104.8,106.4), recorded
    // as (105,106).
    g.points[2]->x = 130;
    g.points[2]->y = 140;
    g.links[1].drawarrowheads();
    EXPECT_EQ(figures(), (std::vector<std::string>{"polygon (108,115) (105,106) (113,111)"}));
    rec().clear();
    // When both ends coincide there is no direction, and no head is drawn.
    g.points[2]->x = g.points[2]->y = 100;
    g.links[1].drawarrowheads();
    EXPECT_TRUE(figures().empty());
    g.links[1].usearrows = false;
    g.points[2]->x = 300;
    g.links[1].drawarrowheads();
    EXPECT_TRUE(figures().empty());
}

TEST_F(tiedrawing, SymTieHasTwoHeads) {
    g.addlink(1, 2, 0, 0);
    g.links[1].sym = true;
    g.links[1].headcolor = clRed;
    g.links[1].drawarrowheads();
    // A sym tie gets a head at each end, the target end first; the second head uses headcolor for
    // its fill.
    EXPECT_EQ(figures(), (std::vector<std::string>{"polygon (184,97) (192,100) (184,103)",
                                                   "polygon (116,103) (108,100) (116,97)"}));
    EXPECT_EQ(part(1, "brush"), "brush FF0000 bsSolid");
}

TEST_F(tiedrawing, SelfLoopIsAnOutlinedEllipse) {
    g.points[1]->x = g.points[1]->y = 50;
    g.addlink(1, 1, 0, 0);
    g.links[1].draw(false, true);
    // The loop is drawn as an unfilled ellipse above and around the node at (50,50).
    ASSERT_EQ(figures(), (std::vector<std::string>{"ellipse (33,33,67,49)"}));
    EXPECT_EQ(part(0, "brush").substr(13), "bsClear");
    rec().clear();
    drawselfloops = false;
    g.links[1].draw(false, true);
    EXPECT_TRUE(figures().empty());
}

TEST_F(tiedrawing, ValueLabel) {
    g.points[1]->x = g.points[1]->y = 0;
    g.points[2]->x = 100;
    g.points[2]->y = 40;
    g.addlink(1, 2, 0, 0);
    TLink& l = g.links[1];
    l.usearrows = false;
    l.labelvisible = true;
    l.weight = 2.5;
    l.color = clGreen;
    l.draw(false, false);
    ASSERT_EQ(figures(),
              (std::vector<std::string>{"line (0,0)-(100,40)", "textout (31,-6) \"2.5\""}));
    EXPECT_EQ(part(1, "font"), "font \"MS Sans Serif\" 10 008000 -");
    EXPECT_EQ(part(1, "brush").substr(13), "bsClear");
    rec().clear();
    // Label text, when set, replaces the weight.
    l.labeltext = "strong";
    l.drawlabel();
    EXPECT_EQ(figures(), (std::vector<std::string>{"textout (31,-6) \"strong\""}));
    rec().clear();
    l.labeltext.clear();
    // A weight of 1E38 is shown as empty text, whatever the decimals.
    l.weight = 1E38F;
    l.labeldecimals = 2;
    l.drawlabel();
    EXPECT_EQ(figures(), (std::vector<std::string>{"textout (31,-6) \"\""}));
    rec().clear();
    // With weights switched off only the line is drawn.
    showlinkweights = cbUnchecked;
    l.draw(false, false);
    EXPECT_EQ(figures(), (std::vector<std::string>{"line (0,0)-(100,40)"}));
}

TEST_F(tiedrawing, WideDashesUseAGeometricPenAndThePenIsPutBack) {
    g.addlink(1, 2, 0, 0);
    TLink& l = g.links[1];
    l.usearrows = false;
    l.style = psDash;
    l.draw(false, false);
    l.size = 3;
    l.draw(false, false);
    l.style = psSolid;
    l.draw(false, false);
    EXPECT_EQ(part(0, "pen"), "pen 000000 1 psDash pmCopy plain");
    // Dashes wider than 1 switch to a geometric pen; a solid wide pen stays plain.
    EXPECT_EQ(part(1, "pen"), "pen 000000 3 psDash pmCopy geometric");
    EXPECT_EQ(part(2, "pen"), "pen 000000 3 psSolid pmCopy plain");
    // After drawing, the canvas pen is back to its default state.
    EXPECT_EQ(drawcanvas->pen(), tpen{});
}

TEST_F(tiedrawing, AllocatedTiesWithoutEndsDrawNothing) {
    TGraph h;
    // Five allocated nodes and one tie with no ends set: only the five nodes, in their default
    // rounded squares, are drawn.
    ASSERT_TRUE(h.alloc(5, 1, 0, 0));
    for (int32_t i = 1; i <= 5; ++i) h.points[std::size_t(i)]->labelvisible = false;
    h.draw(false);
    for (const std::string& f : figures()) EXPECT_EQ(f.substr(0, 9), "roundrect");
    EXPECT_EQ(figures().size(), 5u);
}

// With no canvas, draw, erasenode and putstr all record nothing.
TEST_F(tiedrawing, UnsetCanvasDrawsNothing) {
    drawcanvas = nullptr;
    g.addlink(1, 2, 0, 0);
    g.draw(true);
    g.erasenode(1);
    g.putstr(1, 1, "x");
    EXPECT_TRUE(rec().lines().empty());
}

TEST_F(tiedrawing, EraseNodeCollectsItsTiesOnce) {
    g.addnode(300, 100, "");
    g.points[3]->shape = shnoshape;
    g.addlink(1, 2, 0, 0);
    g.addlink(2, 3, 0, 0);
    g.addlink(2, 2, 0, 0);
    g.list = {1, 2, 3};
    // All three ties touch node 2, and the self-loop twice, yet the list stays 1, 2, 3 with no
    // repeats.
    g.erasenode(2);
    EXPECT_EQ(g.list, (std::vector<int32_t>{1, 2, 3}));
    // The list is rebuilt for node 1, which has only tie 1.
    g.erasenode(1);
    EXPECT_EQ(g.list, (std::vector<int32_t>{1}));
    rec().clear();
    g.movepoint(1, 150, 150);
    const std::vector<std::string> f = figures();
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0], "line (100,100)-(200,100)");
    // movepoint first erases the ties in the list by drawing them in white.
    EXPECT_EQ(part(0, "pen"), "pen FFFFFF 1 psSolid pmCopy plain");
    EXPECT_EQ(g.points[1]->x, 150);
    // Then it redraws them from the new position; the last figure is tie 1's head at node 2, aimed
    // from (150,150).
    EXPECT_EQ(f.back(), "polygon (186,110) (194,106) (190,114)");
}

TEST_F(tiedrawing, MovetowardGoesHalfwayRoundingToEven) {
    // From (100,100), half the way to (103,105) is (101.5,102.5); rounding halves to even gives
    // (102,102).
    g.points[1]->movetoward(103, 105, 0.5);
    EXPECT_EQ(g.points[1]->x, 102);
    EXPECT_EQ(g.points[1]->y, 102);
}

TEST_F(tiedrawing, FindanddeletenodeErasesAndDeletes) {
    g.addlink(1, 2, 0, 0);
    // Node 2 is found by the text "2" and its number returned; erasing it first redraws its tie in
    // white.
    EXPECT_EQ(g.findanddeletenode("2", false), 2);
    EXPECT_FALSE(g.points[2]->alive);
    EXPECT_EQ(figures().front(), "line (100,100)-(200,100)");
    // Text that matches no node returns 0.
    EXPECT_EQ(g.findanddeletenode("9", false), 0);
}

// putstr takes its font size from the canvas and writes in black.
TEST_F(tiedrawing, PutstrUsesTheCanvasFont) {
    drawcanvas->setfontsize(14);
    g.putstr(5, 6, "caption");
    EXPECT_EQ(figures(), (std::vector<std::string>{"textout (5,6) \"caption\""}));
    EXPECT_EQ(part(0, "font"), "font \"MS Sans Serif\" 14 000000 -");
}

TEST_F(tiedrawing, DrawselectedOutlinesSevenShapesInBlack) {
    tnode& n = *g.points[1];
    n.shape = shcircle;
    n.labelvisible = true;
    n.labeltext = "a";
    // The outline uses a black pen of width 1 on a white brush, and the label is drawn again.
    n.drawselected();
    ASSERT_EQ(figures(),
              (std::vector<std::string>{"ellipse (92,92,108,108)", "textout (111,87) \"a\""}));
    EXPECT_EQ(part(0, "pen").substr(0, 12), "pen 000000 1");
    EXPECT_EQ(part(0, "brush"), "brush FFFFFF bsSolid");
    rec().clear();
    // A rounded square gets no outline here, only its label.
    n.shape = shroundedsquare;
    n.drawselected();
    EXPECT_EQ(figures(), (std::vector<std::string>{"textout (111,87) \"a\""}));
}

TEST_F(tiedrawing, DrawnodesLeavesOutTheLines) {
    g.points[1]->shape = shcircle;
    g.addlink(1, 2, 0, 0);
    // drawnodes draws the arrowheads and the nodes but no tie lines.
    g.drawnodes(true);
    EXPECT_EQ(figures(), (std::vector<std::string>{"polygon (184,97) (192,100) (184,103)",
                                                   "ellipse (92,92,108,108)"}));
    rec().clear();
    // With arrowheads switched off, draw gives the line and the node only.
    showarrowheads = cbUnchecked;
    g.draw(false);
    EXPECT_EQ(figures(),
              (std::vector<std::string>{"line (100,100)-(200,100)", "ellipse (92,92,108,108)"}));
}

// ---- Tables -----------------------------------------------------------------------------------

TEST(PartitionTables, ColoursShapesAndHex) {
    EXPECT_EQ(partitioncolor(1), clRed);
    EXPECT_EQ(partitioncolor(18), clSilver);
    // Numbers out of range fall back to white and to no shape.
    EXPECT_EQ(partitioncolor(-1), clWhite);
    EXPECT_EQ(partitionshape(1), shcircle);
    EXPECT_EQ(partitionshape(11), shnoshape);
    EXPECT_EQ(colortohex(clHighlight), "0078D7");
    EXPECT_EQ(colortohex(clRed), "FF0000");
    EXPECT_EQ(colortohex(clBlue), "0000FF");
    // Colours are stored with red in the low byte: 0x00123456 prints its low byte 56 first, giving
    // "563412".
    EXPECT_EQ(colortohex(0x00123456), "563412");
}

// ---- The whole network ------------------------------------------------------------------------

// Every shape, ties in every pen style at widths 1 and 3, a sym tie, a self-loop, a value
// label, a hidden tie, a tie with a missing end and a selected node.
void buildfixture(TGraph& g) {
    // Eleven nodes, one per shape 0 to 10, numbered 1 to 11, spread 35 apart with y in 40, 50, 60;
    // the gaps alternate their signs so every label corner is used.
    for (int32_t s = 0; s <= 10; ++s) {
        const int32_t i = g.addnode(30 + 35 * s, 40 + 10 * (s % 3), "");
        tnode& n = *g.points[std::size_t(i)];
        n.shape = static_cast<tshape>(s);
        n.color = partitioncolor(s + 1);
        n.gapx = s % 2 == 0 ? 3 : -3;
        n.gapy = s % 3 == 0 ? 5 : -4;
    }
    g.points[3]->setselected(true);
    g.points[5]->rimsize = 3;
    g.getrelationid("r", true);
    // Nine pen styles, each at widths 1 and 3, make 18 ties between neighbouring nodes, weighted
    // style plus width.
    for (int32_t style = 0; style <= 8; ++style) {
        for (int32_t width : {1, 3}) {
            const int32_t k = g.addlink(1 + style, 2 + style, 1, float(style + width));
            g.links[k].style = static_cast<tpenstyle>(style);
            g.links[k].size = width;
            g.links[k].color = partitioncolor(style + 2);
        }
    }
    const int32_t sym = g.addlink(11, 1, 1, 1);
    g.links[sym].sym = true;
    g.addlink(4, 4, 1, 1);
    const int32_t valued = g.addlink(6, 10, 1, 2.25F);
    g.links[valued].labelvisible = true;
    g.links[valued].labeldecimals = 2;
    g.links[valued].weight = 2.25F;
    const int32_t hidden = g.addlink(2, 9, 1, 1);
    g.links[hidden].active = false;
    // Node 12 does not exist; adding this tie leaves the message "3 12" checked by the golden
    // test.
    g.addlink(3, 12, 1, 1);
}

std::string goldenpath() {
    // GRAVLIN_FIXTURES must be defined at build time as the fixture directory.
    return std::string(GRAVLIN_FIXTURES) + "/network_drawing.txt";
}

TEST_F(drawing, FixtureDrawingMatchesTheGoldenRecord) {
    TGraph g;
    buildfixture(g);
    EXPECT_EQ(testmessages().boxtexts(), (std::vector<std::string>{"3 12"}));
    std::string record;
    // One drawing for each nodelabeltime, each headed by a marker line, so all three modes end up
    // in one record.
    for (int32_t time : {0, 1, 2}) {
        rec().clear();
        nodelabeltime = time;
        g.draw(true);
        record += "# nodelabeltime " + std::to_string(time) + "\n" + rec().text();
    }
    rec().clear();
    // movepoint only erases and redraws the ties in the list, so those touching node 6 are
    // gathered first.
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (g.fromid(k) == 6 || g.toid(k) == 6) g.list.push_back(k);
    }
    g.movepoint(6, 230, 150);
    record += "# movepoint 6\n" + rec().text();

    // With the variable set the record is written first, so the comparison that follows passes on
    // the new file.
    if (std::getenv("GRAVLIN_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(goldenpath(), std::ios::binary) << record;
    }
    std::ifstream in(goldenpath(), std::ios::binary);
    ASSERT_TRUE(in) << goldenpath();
    std::vector<std::string> expected, actual;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    std::istringstream got(record);
    for (std::string line; std::getline(got, line);) actual.push_back(line);
    // Lines are compared one by one, and each failure names its line number counted from 1.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << i + 1;
}

TEST_F(drawing, FailingTieIsReportedAndDrawingGoesOn) {
    TGraph g;
    buildfixture(g);
    // Clears the "3 12" message from building, so only the failure of the tie is left.
    testmessages().clear();
    // Figure 1 clears the picture; the next are link 1's line and link 2's line.
    rec().throwonfigure(3);
    g.draw(true);
    // The throwing figure is link 2's line, and its message gives the tie number.
    EXPECT_EQ(testmessages().boxtexts(), (std::vector<std::string>{"2"}));
    const std::vector<std::string> f = figures();
    EXPECT_EQ(f[1], "line (30,40)-(65,50)");
    EXPECT_EQ(f[2], "line (65,50)-(100,60)");
    // Drawing went on after the failure, through to node 11's label: x 380+8+3 = 391, and with a
    // gap of -4, y 50+8-4 = 54.
    EXPECT_EQ(f.back(), "textout (391,54) \"11\"");
}

}  // namespace
}  // namespace gravlin
