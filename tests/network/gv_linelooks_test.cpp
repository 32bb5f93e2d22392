/*
 * Checks the link-look operations on the shared global graph: pen style words to codes, link
 * colours by node group with the E-I index, colours and sizes by relation, line styles from a
 * style grid, and colours and arrow heads by tie strength. Each test builds its network with
 * fixtures that add nodes with an attribute, then adds links and relations directly. The functions
 * change link color, size, style, headsize or active flags, and some set graph.currentattr or
 * graph.currentrel, which recolorgroupties then reads.
 */
#include "network/gv_linelooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datasets/tgridmodel.h"
#include "network/gv_data.h"
#include "network/gv_selectors.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"

namespace gravlin {
namespace {

using testing::nodeswithattribute;

TEST(PenStyleCode, WordsInTheirOrderOfTests) {
    struct entry {
        const char* word;
        int32_t code;
    };
    // Case and surrounding spaces or commas do not matter and some longer words still match, yet
    // Dashed gives 8, the code for anything unmatched, empty text included.
    const entry table[] = {
        {"Solid", 0},     {"SOLID", 0},      {"sol", 0},        {"Solidly", 0},
        {"dash", 1},      {" DASH ", 1},     {",dash,", 1},     {"Dashed", 8},
        {"dot", 2},       {"DashDot", 3},    {"Dashdot", 3},    {"dashdotdot", 4},
        {"clear", 5},     {"Clearly", 5},    {"", 8},           {"InsideFrame", 8},
        {"Alternate", 8}, {"xyz", 8},        {"UserStyle", 8},
    };
    for (const entry& e : table) EXPECT_EQ(penstylecode(e.word), e.code) << '"' << e.word << '"';
    // penstylenames is indexed by the same codes.
    EXPECT_EQ(penstylenames[3], "Dashdot");
    EXPECT_EQ(penstylenames[8], "Alternate");
}

using testing::groupednetwork;

TEST(LineColorsByGroup, WithinBlueBetweenRedAndTheIndex) {
    groupednetwork();
    // Entry 2 is the first attribute, so currentattr becomes 1; two ties within groups and one
    // between give E-I = (1 - 2) / 3 = -0.333, printed with three decimals in a padded field.
    const tgroupties t = colorlinesbygroup(graph, 2, true, true);
    EXPECT_EQ(graph.currentattr, 1);
    EXPECT_EQ(t.within, 2);
    EXPECT_EQ(t.between, 1);
    EXPECT_EQ(eiindextext(t), "E-I Index =  -0.333");
    EXPECT_EQ(graph.link(1)->color, clBlue);
    EXPECT_EQ(graph.link(2)->color, clBlue);
    EXPECT_EQ(graph.link(3)->color, clRed);
}

TEST(LineColorsByGroup, HiddenKindsComeBackOnTheNextApply) {
    groupednetwork();
    // The third flag false hides the within ties; a second call with it true makes them active
    // again.
    const tgroupties hidden = colorlinesbygroup(graph, 2, false, true);
    EXPECT_FALSE(graph.link(1)->active);
    EXPECT_FALSE(graph.link(2)->active);
    EXPECT_TRUE(graph.link(3)->active);
    // E and I count the classified ties whatever is shown.
    EXPECT_EQ(hidden.within, 2);
    colorlinesbygroup(graph, 2, true, true);
    EXPECT_TRUE(graph.link(1)->active);
    EXPECT_TRUE(graph.link(2)->active);
}

TEST(LineColorsByGroup, ASwatchRecoloursItsKindAtOnceOnlyByAnAttribute) {
    groupednetwork();
    colorlinesbygroup(graph, 2, true, true);
    // true recolours the within kind; with currentattr 0 it returns false and changes nothing.
    EXPECT_TRUE(recolorgroupties(graph, true, clGreen));
    EXPECT_EQ(graph.link(1)->color, clGreen);
    EXPECT_EQ(graph.link(2)->color, clGreen);
    EXPECT_EQ(graph.link(3)->color, clRed);
    graph.currentattr = 0;
    EXPECT_FALSE(recolorgroupties(graph, false, clLime));
    EXPECT_EQ(graph.link(3)->color, clRed);
}

TEST(LineColorsByGroup, TheIdAndTheSelectEntryChangeNoLink) {
    groupednetwork();
    // Entry 1 selects no attribute: currentattr 0, no index text, default link colours.
    const tgroupties id = colorlinesbygroup(graph, 1, true, true);
    EXPECT_EQ(graph.currentattr, 0);
    EXPECT_EQ(eiindextext(id), "");
    EXPECT_EQ(graph.link(1)->color, linkcolor);

    // "Select:" leaves the current attribute alone.
    graph.currentattr = 1;
    const tgroupties none = colorlinesbygroup(graph, 0, false, false);
    EXPECT_EQ(graph.currentattr, 1);
    EXPECT_EQ(eiindextext(none), "");
    EXPECT_TRUE(graph.link(1)->active);
    EXPECT_EQ(graph.link(1)->color, linkcolor);
}

TEST(LineColorsByGroup, TheIndexRunsFromAllWithinToAllBetween) {
    // Fields are within, between: (0 - 3) / 3 = -1 and (2 - 0) / 2 = 1.
    EXPECT_EQ(eiindextext({3, 0}), "E-I Index =  -1.000");
    EXPECT_EQ(eiindextext({0, 2}), "E-I Index =   1.000");
    EXPECT_EQ(eiindextext({1, 1}), "E-I Index =   0.000");
}

// Relations R1 and R2, links with the given weights in each.
void tworelations(const std::vector<std::pair<float, float>>& weights) {
    // Four nodes; each weight pair adds a link from node 1 to nodes 2, 3, 4 in turn, with w1 in R1
    // through addlink and w2 put in R2.
    nodeswithattribute({"", "", "", ""});
    graph.rlist.add("R1");
    graph.rlist.add("R2");
    int32_t to = 2;
    for (const auto& [w1, w2] : weights) {
        const int32_t k = graph.addlink(1, to++, 1, w1);
        graph.link(k)->safeputweight(2, w2);
    }
}

TEST(LineColorsByRelation, MultiplexFirstThenEachCheckedRelation) {
    tworelations({{1, 1}, {1, 0}, {0, 0}});
    trelationgroups groups;
    // Dyads tied in both checked relations or in neither go to group 0, Multiplex, and one tied in
    // a single relation goes to that relation's group: links 1 and 3 land in Multiplex, link 2 in
    // R1, and R2 stays empty; num counts the relations a dyad is tied in.
    getrelationgroups(graph, {1, 2}, 1, 0, groups);
    EXPECT_EQ(groups.lablist, (std::vector<std::string>{"Multiplex", "R1", "R2"}));
    EXPECT_EQ(groups.nodes.getnumalters(0), 2);
    EXPECT_EQ(groups.nodes.getvalue(0, 1), 1);
    EXPECT_EQ(groups.nodes.getvalue(0, 2), 3);
    EXPECT_EQ(groups.nodes.getnumalters(1), 1);
    EXPECT_EQ(groups.nodes.getvalue(1, 1), 2);
    EXPECT_EQ(groups.nodes.getnumalters(2), 0);
    ASSERT_EQ(groups.dyads.size(), 3u);
    EXPECT_EQ(groups.dyads[1].rel, 1);
    EXPECT_EQ(groups.dyads[0].num, 2);

    const std::vector<TColor> colors{swatchcolor(0, 15), swatchcolor(1, 15), swatchcolor(2, 15)};
    // Sizes change only when the last flag is true; each link then takes its group's swatch as
    // colour and its num as size.
    applyrelationcolors(graph, groups, colors, false);
    EXPECT_EQ(graph.link(1)->size, linksize);
    applyrelationcolors(graph, groups, colors, true);
    EXPECT_EQ(graph.link(1)->color, clFuchsia);
    EXPECT_EQ(graph.link(1)->size, 2);
    EXPECT_EQ(graph.link(2)->color, 0xF0CAA6);
    EXPECT_EQ(graph.link(2)->size, 1);
    EXPECT_EQ(graph.link(3)->color, clFuchsia);
    EXPECT_EQ(graph.link(3)->size, 0);
}

TEST(LineColorsByRelation, TheTieTestUsesTheSelectorsOperatorAndCutoff) {
    tworelations({{3, 1}});
    trelationgroups groups;
    // Weights 3 and 1 against >= 3 tie the link in R1 only.
    getrelationgroups(graph, {1, 2}, 2, 3, groups);  // >= 3
    EXPECT_EQ(groups.dyads[0].rel, 1);
    ttieselector ts;
    ts.entries = {{"R1", false}, {"R2", true}, {"R3", true}};
    // Returns the 1-based positions of the checked entries.
    EXPECT_EQ(checkedrelations(ts), (std::vector<int32_t>{2, 3}));
}

// Relations R1..R4 and the style grid.
struct stylegrid : ::testing::Test {
    tgridmodel grid;
    void SetUp() override {
        // Row 0 holds the headers and rows 1..4 the relations, style in column 0 and name in
        // column 1.
        nodeswithattribute({"", "", "", ""});
        for (const char* r : {"R1", "R2", "R3", "R4"}) graph.rlist.add(r);
    }
    std::vector<std::string> styles() const {
        std::vector<std::string> out;
        for (int32_t r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cells(0, r));
        return out;
    }
};

TEST_F(stylegrid, CheckedRelationsWithoutAStyleGetOneByTheirPlace) {
    // Checked relations without a style are numbered by their place among the checked ones, so R1,
    // R2, R4 get Dash, Dot, Dashdot, and unchecked R3 gets empty text.
    refreshstylegrid(graph, grid, {1, 2, 4});
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(0, 0), "Style");
    EXPECT_EQ(grid.Cells(1, 0), "Relation");
    EXPECT_EQ(grid.Cells(1, 3), "R3");
    EXPECT_EQ(styles(), (std::vector<std::string>{"Dash", "Dot", "", "Dashdot"}));

    grid.setCells(0, 2, "Solid");
    grid.setCells(0, 4, "InsideFrame");
    // A recognised style is kept; InsideFrame, code 8, counts as none and is replaced.
    refreshstylegrid(graph, grid, {1, 2, 4});
    EXPECT_EQ(styles(), (std::vector<std::string>{"Dash", "Solid", "", "Dashdot"}));

    graph.rlist.add("R5");
    grid.setCells(0, 1, "");
    refreshstylegrid(graph, grid, {1, 2, 3, 4, 5});
    // R3, now the third checked relation, gets Dashdot, and R1, emptied, gets Dash again.
    EXPECT_EQ(styles(), (std::vector<std::string>{"Dash", "Solid", "Dashdot", "Dashdot", "Dash"}));
}

TEST_F(stylegrid, ATieInOneCheckedRelationTakesItsStyleOthersTheMultiplexOne) {
    auto link = [](int32_t to, std::vector<float> w) {
        const int32_t k = graph.addlink(1, to, 1, w[0]);
        for (int32_t r = 2; r <= 4; ++r) graph.link(k)->safeputweight(r, w[r - 1]);
        return k;
    };
    const int32_t onlyr2 = link(2, {0, 1, 0, 0});
    const int32_t r1andr4 = link(3, {1, 0, 0, 1});
    const int32_t inactive = link(4, {0, 1, 0, 0});
    const int32_t hiddenend = link(4, {0, 1, 0, 0});
    // The inactive link is redirected to visible node 2 and still takes its style; the link whose
    // end node 4 is hidden keeps the default linkstyle.
    graph.link(inactive)->active = false;
    graph.node(4)->active = false;
    graph.link(inactive)->t = graph.node(2);
    graph.node(1)->setselected(true);
    refreshstylegrid(graph, grid, {1, 2, 4});
    // A tie in R1 and R4 takes the multiplex style given as text, Clear; applying also clears node
    // 1's selection.
    applystylesbyrelation(graph, grid, {1, 2, 4}, 1, 0, "Clear");
    EXPECT_EQ(graph.link(onlyr2)->style, psDot);
    EXPECT_EQ(graph.link(r1andr4)->style, psClear);
    EXPECT_EQ(graph.link(inactive)->style, psDot);
    EXPECT_EQ(graph.link(hiddenend)->style, linkstyle);
    EXPECT_FALSE(graph.node(1)->getselected());
}

TEST(LineStyleGeneral, SetsTheDefaultAndEveryAvailableLink) {
    nodeswithattribute({"", "", ""});
    graph.addlink(1, 2, 0, 0);
    graph.addlink(2, 3, 0, 0);
    graph.link(2)->active = false;
    // Code 2 is Dot: the default and every active link take it, and the inactive link keeps Solid.
    applygeneralstyle(graph, 2);
    EXPECT_EQ(linkstyle, psDot);
    EXPECT_EQ(graph.link(1)->style, psDot);
    EXPECT_EQ(graph.link(2)->style, psSolid);
}

TEST(ColorLinesByRelationType, MultiplexAndNoRelationDyadsTakeTheSwatch) {
    tworelations({{1, 1}, {1, 0}, {0, 0}});
    // Multiplex link 1 and no-relation link 3 take the swatch for line and head plus size 2 from
    // the text; R1-only link 2 keeps the defaults. Size text x leaves sizes alone.
    colormultiplexlinks(graph, {1, 2}, 1, 0, clTeal, "2");
    EXPECT_EQ(graph.link(1)->color, clTeal);
    EXPECT_EQ(graph.link(1)->headcolor, clTeal);
    EXPECT_EQ(graph.link(1)->size, 2);
    EXPECT_EQ(graph.link(3)->size, 2);
    EXPECT_EQ(graph.link(2)->color, linkcolor);
    EXPECT_EQ(graph.link(2)->size, linksize);
    graph.link(1)->size = 5;
    colormultiplexlinks(graph, {1, 2}, 1, 0, clTeal, "x");
    EXPECT_EQ(graph.link(1)->size, 5);
}

TEST(TieStrengthColors, RoundedWeightModNineteen) {
    nodeswithattribute({"", "", "", "", "", "", "", ""});
    graph.rlist.add("r");
    const std::vector<float> weights{1, 2.5F, 18, 20, -1, 1E38F};
    for (size_t k = 0; k < weights.size(); ++k) {
        graph.addlink(1, static_cast<int32_t>(k) + 2, 1, weights[k]);
    }
    colorlinesbytiestrength(graph, 1);
    EXPECT_EQ(graph.currentrel, 1);
    // The rounded weight mod 19 picks the colour: 1 and 20 both give red, and -1 lands with 18 on
    // silver; 1E38 keeps linkcolor.
    const std::vector<TColor> expected{clRed, clBlue, clSilver, clRed, clSilver, linkcolor};
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(graph.link(static_cast<int32_t>(k) + 1)->color, expected[k]) << weights[k];
    }
    // Relation 0 resets colours to linkcolor but leaves currentrel.
    colorlinesbytiestrength(graph, 0);
    EXPECT_EQ(graph.link(1)->color, linkcolor);
    EXPECT_EQ(graph.currentrel, 1);
    EXPECT_EQ(tiestrengthcolor(39.0F), clRed);
    // A weight far beyond any integer type: 2999999894026671207801419726848 mod 19 = 17.
    EXPECT_EQ(tiestrengthcolor(3E30F), clWhite);
}

TEST(ArrowSizeByTieStrength, HeadsBetweenThinAndFat) {
    nodeswithattribute({"", "", "", ""});
    graph.rlist.add("r");
    graph.addlink(1, 2, 1, 1);
    graph.addlink(1, 3, 1, 2);
    graph.addlink(1, 4, 1, 5);
    graph.addlink(2, 3, 1, 1E38F);
    graph.link(4)->headsize = 3;
    // Heads scale linearly from thin 8 at the least weight 1 to fat 16 at the greatest 5, so
    // weight 2 gets 8 + 8 * 1/4 = 10; the 1E38 link is passed over.
    arrowsizebytiestrength(graph, 1, 8, 16);
    EXPECT_EQ(graph.currentrel, 1);
    EXPECT_EQ(graph.link(1)->headsize, 8);
    EXPECT_EQ(graph.link(2)->headsize, 10);
    EXPECT_EQ(graph.link(3)->headsize, 16);
    EXPECT_EQ(graph.link(4)->headsize, 3);

    for (int32_t k = 1; k <= 3; ++k) graph.setrelationvalue(k, 1, 4);
    arrowsizebytiestrength(graph, 1, 8, 16);
    // With every weight 4 there is no range, and heads return to the default headsize.
    EXPECT_EQ(graph.link(2)->headsize, headsize);

    graph.link(4)->alive = false;
    graph.link(1)->headsize = 1;
    // Relation 0 resets heads to headsize but passes over the link with alive false.
    arrowsizebytiestrength(graph, 0, 8, 16);
    EXPECT_EQ(graph.link(1)->headsize, headsize);
    EXPECT_EQ(graph.link(4)->headsize, 3);
}

}  // namespace
}  // namespace gravlin
