/*
 * Checks the size, shape and label routines that turn node attributes and link weights into
 * drawing sizes, shapes and label texts, all working on the global graph. Each test builds nodes
 * with nodeswith or links with threelinks and runs one routine. It then reads the affected fields
 * back in node or link order through sizes, linkfield or column1. The sizers take their bounds as
 * texts and are started by apply with an attribute or relation position, where -1 means nothing
 * chosen. Shapes need getnodevalues to group the values before applyshapes, and label edits need
 * fillnodelabelgrid to build the grid before the other grid calls.
 */
#include "network/gv_sizebyattrib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datasets/tgridmodel.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/ushape.h"
#include "network/utgraph2.h"

namespace gravlin {
namespace {

using texts = std::vector<std::string>;
using ints = std::vector<int32_t>;

// Nodes 1..n whose attribute "v" (position 1) holds the given texts.
void nodeswith(const texts& values) {
    // Registering ID first is what leaves v at position 1, the position the tests pass to the
    // routines under test.
    graph.GetAttributePosition("ID", true);
    const int32_t a = graph.GetAttributePosition("v", true);
    for (const std::string& value : values) {
        // Every node sits at 10,10 with an empty key; only its attribute text matters here.
        const int32_t i = graph.addnode(10, 10, "");
        graph.setattributestring(i, a, value);
    }
}

ints sizes() {
    ints out;
    // Nodes are numbered from 1, so the vector's index 0 holds node 1.
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->size);
    return out;
}

// ---- Size family
// ----------------------------------------------------------------------------------

struct sizecase {
    const char* name;
    texts values;
    // Bounds are texts as a user would type them, so unreadable and empty bounds can be tried.
    std::string minsize, maxsize;
    bool reverse;
    // One size per node in node order; 99 marks a node the sizer left alone.
    ints expected;
};

class SymbolSizes : public ::testing::TestWithParam<sizecase> {};

TEST_P(SymbolSizes, ScaleTheAvailableValuesBetweenTheBounds) {
    const sizecase& c = GetParam();
    nodeswith(c.values);
    // Presetting every size to 99 makes any node the sizer skips show up in the expected vector.
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->size = 99;
    tsymbolsizebyattrib core;
    core.minsizetext = c.minsize;
    core.maxsizetext = c.maxsize;
    core.reversevalues = c.reverse;
    core.apply(1);
    EXPECT_EQ(sizes(), c.expected);
}

// Spread maps 1..3 linearly onto 4..24, so 2 gives 4 + 20 * 1/2 = 14. HalfToEven has range 0..8,
// where 1 gives 4 + 20/8 = 6.5 and the expected 6 shows halves rounding to even. RankedTexts ranks
// a, b, C, putting C above b although its byte code is lower, and scales the ranks 0..2 like
// numbers. 1E38 or a text among numbers keeps 99 and the range stays 1..3. An unreadable maximum
// acts as 20 (4, 12, 20) and an empty minimum as 4.
INSTANTIATE_TEST_SUITE_P(
    Table, SymbolSizes,
    ::testing::Values(
        sizecase{"Spread", {"1", "2", "3"}, "4", "24", false, {4, 14, 24}},
        sizecase{"Reversed", {"1", "2", "3"}, "4", "24", true, {24, 14, 4}},
        sizecase{"AllEqual", {"5", "5", "5"}, "4", "24", false, {4, 4, 4}},
        sizecase{"HalfToEven", {"0", "1", "8"}, "4", "24", false, {4, 6, 24}},
        sizecase{"RankedTexts", {"b", "a", "C"}, "4", "24", false, {14, 4, 24}},
        sizecase{"MissingNumber", {"1", "1E38", "3"}, "4", "24", false, {4, 99, 24}},
        sizecase{"MixedLeavesTextsUnsized", {"1", "x", "3"}, "4", "24", false, {4, 99, 24}},
        sizecase{"MaximumNoNumber", {"1", "2", "3"}, "4", "x", false, {4, 12, 20}},
        sizecase{"MinimumEmpty", {"1", "3"}, "", "24", false, {4, 24}},
        // A missing value is neither reversed nor sized.
        sizecase{"ReverseKeepsMissing", {"3", "x", "5"}, "4", "24", true, {24, 99, 4}}),
    [](const ::testing::TestParamInfo<sizecase>& info) { return std::string(info.param.name); });

TEST(SizeFamily, HiddenNodesAndNoChoiceStayUntouched) {
    nodeswith({"1", "2", "3", "100"});
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->size = 99;
    graph.node(4)->active = false;
    tsymbolsizebyattrib core;
    // -1 means no attribute chosen, so nothing is written.
    core.apply(-1);
    EXPECT_EQ(sizes(), (ints{99, 99, 99, 99}));
    core.apply(1);
    // Node 4 is hidden, so its 100 neither gets a size nor widens the range: 1..3 still map to 4,
    // 14, 24.
    EXPECT_EQ(sizes(), (ints{4, 14, 24, 99}));
}

TEST(SizeFamily, ValuesFollowTheDecimalSeparator) {
    // The separator is a global, so 1,5 reads as 1.5; with range 0..3 that gives 4 + 20 * 1.5/3 =
    // 14.
    decimalseparator = ',';
    nodeswith({"1,5", "0", "3"});
    tsymbolsizebyattrib core;
    core.apply(1);
    EXPECT_EQ(sizes(), (ints{14, 4, 24}));
}

TEST(SizeFamily, LabelAndRimSizesWriteOnlyTheirField) {
    nodeswith({"1", "2", "3"});
    // A copy taken before either sizer runs is the reference for the fields that must not move.
    const tnode before = *graph.node(2);
    tlabelsizebyattrib labels;
    labels.apply(1);
    trimsizebyattrib rims;
    rims.apply(1);
    const tnode& n = *graph.node(2);
    // With their default bounds both sizers put the middle of three values at 14.
    EXPECT_EQ(n.font.size, 14);
    EXPECT_EQ(n.rimsize, 14);
    EXPECT_EQ(n.size, before.size);
    EXPECT_EQ(n.font.color, before.font.color);
    EXPECT_EQ(n.rimcolor, before.rimcolor);
}

TEST(SizeFamily, ChooserListsAttributesOrRelations) {
    nodeswith({"1"});
    graph.getrelationid("R1", true);
    // Node sizers offer attribute names in list order, ID included, while link sizers offer
    // relation names; the prompt says which.
    EXPECT_EQ(tsymbolsizebyattrib().fillattributebox(), (texts{"ID", "v"}));
    EXPECT_EQ(tsymbolsizebyattrib().prompt(), "Select Attribute:");
    EXPECT_EQ(tlinesizebyrelation().fillattributebox(), (texts{"R1"}));
    EXPECT_EQ(theadsizebyrelation().prompt(), "Select Relation:");
}

// Three nodes and ties 1->2, 2->3, 3->1 of weights 1, 2, 3 in relation 1 with the given widths
// and heads.
void threelinks(const ints& widths, const ints& heads) {
    for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10, "");
    graph.getrelationid("R1", true);
    for (int32_t i = 1; i <= 3; ++i) {
        // Link i runs from node i to i % 3 + 1, so the third closes the cycle back to node 1, and
        // it carries weight i in relation 1.
        const int32_t l = graph.addlink(i, i % 3 + 1, 1, float(i));
        graph.link(l)->size = widths[std::size_t(i - 1)];
        graph.link(l)->headsize = heads[std::size_t(i - 1)];
    }
}

// Reads one int32 field of every link through a pointer to member, in link order.
ints linkfield(int32_t TLink::*field) {
    ints out;
    for (int32_t l = 1; l <= graph.nl; ++l) out.push_back(graph.link(l)->*field);
    return out;
}

TEST(LineSizes, WidthsFromTheWeightsWithHeadsScaledAlike) {
    threelinks({0, 2, 2}, {9, 9, 3});
    tlinesizebyrelation core;
    EXPECT_EQ(core.minsizetext, "1");
    EXPECT_EQ(core.maxsizetext, "7");
    // apply(0) picks R1, the first entry of the relation list, where threelinks put the weights.
    core.apply(0);
    EXPECT_EQ(linkfield(&TLink::size), (ints{1, 4, 7}));
    // Old width 0 keeps its head; 9 * 4 / 2 = 18; 3 * 7 / 2 = 10.5 rounds to 10.
    EXPECT_EQ(linkfield(&TLink::headsize), (ints{9, 18, 10}));
}

TEST(LineSizes, UncheckedKeepsTheHeads) {
    threelinks({0, 2, 2}, {9, 9, 3});
    tlinesizebyrelation core;
    // With changeheadsize off the widths still scale but the heads keep 9, 9, 3.
    core.changeheadsize = false;
    core.apply(0);
    EXPECT_EQ(linkfield(&TLink::size), (ints{1, 4, 7}));
    EXPECT_EQ(linkfield(&TLink::headsize), (ints{9, 9, 3}));
}

TEST(LineSizes, HeadSizesWriteOnlyTheHeads) {
    threelinks({5, 5, 5}, {1, 1, 1});
    theadsizebyrelation core;
    core.apply(0);
    // Heads alone scale weights 1..3 onto 8, 12, 16 while the widths keep 5.
    EXPECT_EQ(linkfield(&TLink::headsize), (ints{8, 12, 16}));
    EXPECT_EQ(linkfield(&TLink::size), (ints{5, 5, 5}));
}

TEST(SizeFamily, ExtremeBoundsDoNotOverflow) {
    nodeswith({"0", "1"});
    tsymbolsizebyattrib core;
    core.minsizetext = "-2147483648";
    core.maxsizetext = "2147483647";
    core.apply(1);
    // The bounds span 2^32 - 1, more than an int32 holds, yet the two ends must land exactly on
    // INT32_MIN and INT32_MAX.
    EXPECT_EQ(sizes(), (ints{INT32_MIN, INT32_MAX}));
}

// ---- Shapes
// -----------------------------------------------------------------------------------------

TEST(AttribShapes, TwelveValuesPresetByPositionModEleven) {
    EXPECT_EQ(presetshape(1), shcircle);
    EXPECT_EQ(presetshape(10), shroundedsquare);
    EXPECT_EQ(presetshape(11), shnoshape);
    // Position 12 gives the circle of position 1 again, so the presets repeat every eleven
    // positions.
    EXPECT_EQ(presetshape(12), shcircle);
}

TEST(AttribShapes, ChosenShapeReachesTheAvailableMembersOfItsValue) {
    nodeswith({"b", "a", "B", "c", "b"});
    graph.node(5)->active = false;
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->shape = shplus;
    tvaluegroups groups;
    // B falls into b's group and lablist comes out sorted.
    getnodevalues(graph, 1, groups);
    EXPECT_EQ(groups.lablist, (texts{"a", "b", "c"}));
    applyshapes(groups, {shcircle, shdiamond, shsquare});
    std::vector<tshape> shapes;
    for (int32_t i = 1; i <= graph.np; ++i) shapes.push_back(graph.node(i)->shape);
    // Each node takes its group's shape: a circle, b diamond, c square. Node 3's B gets b's
    // diamond, and hidden node 5 keeps its plus.
    EXPECT_EQ(shapes, (std::vector<tshape>{shdiamond, shcircle, shdiamond, shsquare, shplus}));
}

TEST(AttribShapes, AStaleGroupingAfterANewNetworkIsSafe) {
    nodeswith({"a", "b"});
    tvaluegroups groups;
    getnodevalues(graph, 1, groups);
    // resetprogramstate empties the graph, so the groups now describe nodes that no longer exist;
    // neither apply may add nodes.
    resetprogramstate();
    applyshapes(groups, {shdiamond, shdiamond});
    applyshapes(groups, {});
    EXPECT_EQ(graph.np, 0);
}

TEST(AttribShapes, ManyNodesFewValuesMakeFewGroups) {
    graph.GetAttributePosition("ID", true);
    const int32_t a = graph.GetAttributePosition("v", true);
    // Only three values occur: char('x' + i % 3) gives node 3 x, node 1 y and node 20000 z, since
    // 20000 % 3 is 2.
    graph.allocpoints(20000, 2);
    for (int32_t i = 1; i <= graph.np; ++i)
        graph.setattributestring(i, a, std::string(1, char('x' + i % 3)));
    tvaluegroups groups;
    getnodevalues(graph, a, groups);
    ASSERT_EQ(groups.count(), 3);
    applyshapes(groups, {shbox, shthing, shplus});
    // The groups list x, y, z in that order, so box, thing and plus follow them.
    EXPECT_EQ(graph.node(3)->shape, shbox);
    EXPECT_EQ(graph.node(1)->shape, shthing);
    EXPECT_EQ(graph.node(20000)->shape, shplus);
}

TEST(AttribShapes, TemplateChoiceGoesToThePartitionShapeAtTheHint) {
    // The hint text picks the slot: 12 writes slot 2, a non-number writes none, and -1 writes slot
    // 9.
    setpartitionshapefromhint("12", shdiamond);
    EXPECT_EQ(partitionshapes[2], shdiamond);
    const auto before = partitionshapes;
    setpartitionshapefromhint("x", shthing);
    EXPECT_EQ(partitionshapes, before);
    setpartitionshapefromhint("-1", shthing);
    EXPECT_EQ(partitionshapes[9], shthing);
}

// ---- Label texts
// ------------------------------------------------------------------------------------

texts column1(const tgridmodel& grid) {
    texts out;
    // Row 0 is the header; each later row holds one node in node order, with the label in column
    // 1.
    for (int32_t i = 1; i < grid.RowCount(); ++i) out.push_back(grid.Cells(1, i));
    return out;
}

TEST(LabelTexts, GridShowsKeysAndTheAvailableLabels) {
    nodeswith({"1.5", "2", "7"});
    graph.node(3)->active = false;
    graph.node(1)->labeltext = "one";
    graph.node(3)->labeltext = "three";
    tgridmodel grid;
    fillnodelabelgrid(grid);
    // One row per node, hidden ones included, plus the header.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), "Label");
    EXPECT_EQ(grid.Cells(0, 1), graph.node(1)->key);
    // Hidden node 3 shows an empty label although its labeltext is three.
    EXPECT_EQ(column1(grid), (texts{"one", graph.node(2)->labeltext, ""}));
}

struct labelcase {
    const char* name;
    texts values;
    std::string decimals;
    texts expected;
};

class LabelTexts : public ::testing::TestWithParam<labelcase> {};

TEST_P(LabelTexts, FromTheAttribute) {
    const labelcase& c = GetParam();
    nodeswith(c.values);
    tgridmodel grid;
    fillnodelabelgrid(grid);
    // decimals is a text: 0 rounds 1.5 to 2, an unreadable one falls back to two places, and
    // non-numeric values are only trimmed.
    labelgridfromattribute(grid, 1, c.decimals);
    EXPECT_EQ(column1(grid), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelTexts,
    ::testing::Values(labelcase{"NoDecimals", {"1.5", "2"}, "0", {"2", "2"}},
                      labelcase{"DecimalsNoNumber", {"1.5", "2"}, "x", {"1.50", "2.00"}},
                      labelcase{"TextsTrimmed", {" ab ", "2"}, "0", {"ab", "2"}}),
    [](const ::testing::TestParamInfo<labelcase>& info) { return std::string(info.param.name); });

TEST(LabelTextsUnderComma, NumbersAreReadByThePointThatJudgedThem) {
    decimalseparator = ',';
    // Values written with a point stay numbers although the separator is a comma, and both the
    // grid and labelbyattrib print them as 1.50.
    nodeswith({"1.5", "2"});
    tgridmodel grid;
    fillnodelabelgrid(grid);
    labelgridfromattribute(grid, 1, "2");
    EXPECT_EQ(column1(grid), (texts{"1.50", "2.00"}));
    graph.labelbyattrib(1, 2);
    EXPECT_EQ(graph.node(1)->labeltext, "1.50");
}

TEST(LabelTexts, ApplyWritesOnlyAvailableNodes) {
    nodeswith({"a", "b", "c"});
    graph.node(2)->active = false;
    graph.node(2)->labeltext = "kept";
    tgridmodel grid;
    fillnodelabelgrid(grid);
    labelgridfromattribute(grid, 1, "0");
    // Hidden node 2 shows empty in the grid, yet its kept label must survive the apply.
    EXPECT_EQ(column1(grid), (texts{"a", "", "c"}));
    // Row 2 belongs to hidden node 2, so this edit must not reach it.
    grid.setCells(1, 1, "edited");
    grid.setCells(1, 2, "ignored");
    grid.setRowCount(3);  // node 3's row gone: it reads as empty
    applynodelabelgrid(grid);
    EXPECT_EQ(graph.node(1)->labeltext, "edited");
    EXPECT_EQ(graph.node(2)->labeltext, "kept");
    EXPECT_EQ(graph.node(3)->labeltext, "");
}

// ---- Older label font sizes
// -------------------------------------------------------------------------

struct fontcase {
    const char* name;
    texts values;
    int32_t attribute;
    ints expected;
};

class OlderLabelSizes : public ::testing::TestWithParam<fontcase> {};

TEST_P(OlderLabelSizes, ScaleFromTheLowestValue) {
    const fontcase& c = GetParam();
    nodeswith(c.values);
    // With 4 and 16 the expected 4, 12, 20 fit 4 + 16 * (v - lowest) / (highest - lowest).
    labelsizesbyattribute(c.attribute, 4, 16);
    ints out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->font.size);
    EXPECT_EQ(out, c.expected);
}

// UnreadableCountsZero reads x as 0, so 0, 2, 4 scale like 1, 2, 3. Attribute 0, which is ID, and
// -1 both give every node 10.
INSTANTIATE_TEST_SUITE_P(
    Table, OlderLabelSizes,
    ::testing::Values(fontcase{"Numbers", {"1", "2", "3"}, 1, {4, 12, 20}},
                      fontcase{"UnreadableCountsZero", {"x", "2", "4"}, 1, {4, 12, 20}},
                      fontcase{"FirstAttributeGivesTen", {"1", "2", "3"}, 0, {10, 10, 10}},
                      fontcase{"NoChoiceGivesTen", {"1", "2", "3"}, -1, {10, 10, 10}}),
    [](const ::testing::TestParamInfo<fontcase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gravlin
