#include "network/gv_colorsbyattrib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"

namespace gravlin {
namespace {

using testing::nodeswithattribute;

std::vector<std::vector<int32_t>> rowsof(const tvaluegroups& groups) {
    std::vector<std::vector<int32_t>> rows;
    for (int32_t k = 0; k < groups.count(); ++k) rows.push_back(groups.members(k));
    return rows;
}

using rows = std::vector<std::vector<int32_t>>;
using texts = std::vector<std::string>;

TEST(ColorsByAttribute, ValuesSortCaseMergedKeepingTheFirstSpelling) {
    nodeswithattribute({"b", "a", "A", "c", "z"});
    graph.node(5)->active = false;
    tvaluegroups groups;
    getnodevalues(graph, 1, groups);
    EXPECT_EQ(groups.lablist, (texts{"a", "b", "c"}));
    EXPECT_EQ(rowsof(groups), (rows{{2, 3}, {1}, {4}}));

    const std::vector<TColor> colors{swatchcolor(0, 15), swatchcolor(1, 15), swatchcolor(2, 15)};
    applycolors(graph, groups, colors, tcolortarget::fill);
    EXPECT_EQ(graph.node(2)->color, clFuchsia);
    EXPECT_EQ(graph.node(3)->color, clFuchsia);
    EXPECT_EQ(graph.node(1)->color, 0xF0CAA6);
    EXPECT_EQ(graph.node(4)->color, clBlack);
    EXPECT_EQ(graph.node(5)->color, nodecolor);
}

TEST(ColorsByAttribute, OrderIsTheOrdinalOrderOfTheUpperCaseText) {
    // Upper-cased, "_" (0x5F) sorts after the letters: AA < A_B < B.
    nodeswithattribute({"a_b", "B", "aa", " b"});
    tvaluegroups groups;
    getnodevalues(graph, 1, groups);
    EXPECT_EQ(groups.lablist, (texts{" b", "aa", "a_b", "B"}));
}

TEST(ColorsByAttribute, SortingAgreesWithSortedInsertionIgnoringDuplicates) {
    std::mt19937 random(7);
    const std::string letters = "aAbBcC_z";
    texts values{""};
    std::vector<int32_t> members;
    for (int32_t m = 1; m <= 1000; ++m) {
        std::string t;
        for (int32_t len = static_cast<int32_t>(random() % 4); len > 0; --len) {
            t += letters[random() % letters.size()];
        }
        values.push_back(t);
        members.push_back(m);
    }
    tvaluegroups groups;
    groupsorted(members, values, groups);
    // The reference: insert each text in turn into a sorted list unless an equal one is in.
    texts sorted;
    for (int32_t m : members) {
        const std::string key = upper(values[static_cast<size_t>(m)]);
        auto at = std::lower_bound(sorted.begin(), sorted.end(), key,
                                   [](const std::string& a, const std::string& k) {
                                       return upper(a) < k;
                                   });
        if (at == sorted.end() || upper(*at) != key) sorted.insert(at, values[static_cast<size_t>(m)]);
    }
    EXPECT_EQ(groups.lablist, sorted);
    int32_t total = 0;
    for (int32_t k = 0; k < groups.count(); ++k) {
        const std::vector<int32_t> row = groups.members(k);
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
        for (int32_t m : row) EXPECT_EQ(upper(values[static_cast<size_t>(m)]), upper(sorted[k]));
        total += static_cast<int32_t>(row.size());
    }
    EXPECT_EQ(total, 1000);
}

TEST(ColorsByAttribute, NoAvailableNodeGivesNoValues) {
    nodeswithattribute({"a", "b"});
    graph.node(1)->active = false;
    graph.node(2)->alive = false;
    tvaluegroups groups;
    getnodevalues(graph, 1, groups);
    EXPECT_EQ(groups.count(), 0);
    applycolors(graph, groups, {clRed}, tcolortarget::fill);
    EXPECT_EQ(graph.node(1)->color, nodecolor);
}

TEST(ColorsByAttribute, EachTargetPaintsItsOwnField) {
    nodeswithattribute({"x", "x", "x", "x"});
    for (int32_t i = 1; i <= 4; ++i) graph.node(i)->rimsize = i - 1;
    tvaluegroups groups;
    getnodevalues(graph, 1, groups);
    const TColor fill = graph.node(1)->color;
    const int32_t fontsize = graph.node(1)->font.size;

    applycolors(graph, groups, {clGreen}, tcolortarget::rim);
    std::vector<int32_t> widths;
    for (int32_t i = 1; i <= 4; ++i) {
        widths.push_back(graph.node(i)->rimsize);
        EXPECT_EQ(graph.node(i)->rimcolor, clGreen);
    }
    EXPECT_EQ(widths, (std::vector<int32_t>{2, 2, 2, 3}));
    EXPECT_EQ(graph.node(1)->color, fill);

    applycolors(graph, groups, {clLime}, tcolortarget::label);
    EXPECT_EQ(graph.node(1)->font.color, clLime);
    EXPECT_EQ(graph.node(1)->color, fill);
    EXPECT_EQ(graph.node(1)->rimcolor, clGreen);
    EXPECT_EQ(graph.node(1)->font.size, fontsize);

    applycolors(graph, groups, {clAqua}, tcolortarget::none);
    EXPECT_EQ(graph.node(1)->color, fill);
}

TEST(ColorsByAttribute, MembersOfAStaleListArePassedBy) {
    nodeswithattribute({"a", "b", "c"});
    tvaluegroups groups;
    getnodevalues(graph, 1, groups);
    // A new, smaller network arrives before the list is rebuilt.
    graph.np = 1;
    applycolors(graph, groups, {clRed, clBlue, clLime}, tcolortarget::fill);
    EXPECT_EQ(graph.node(1)->color, clRed);
}

TEST(ColorsByAttribute, TieStrengthsAreTheirFloatTextsInTextOrder) {
    nodeswithattribute({"", "", ""});
    graph.rlist.add("r");
    graph.addlink(1, 2, 1, 2);
    graph.addlink(2, 3, 1, 10);
    graph.addlink(3, 1, 1, 2);
    graph.addlink(1, 3, 1, 7);
    graph.link(4)->active = false;
    tvaluegroups groups;
    gettievalues(graph, 1, groups);
    EXPECT_EQ(groups.lablist, (texts{"10", "2"}));
    EXPECT_EQ(rowsof(groups), (rows{{2}, {1, 3}}));
    applycolors(graph, groups, {swatchcolor(0, 15), swatchcolor(1, 15)}, tcolortarget::line);
    EXPECT_EQ(graph.link(2)->color, clFuchsia);
    EXPECT_EQ(graph.link(1)->color, 0xF0CAA6);
    EXPECT_EQ(graph.link(3)->color, 0xF0CAA6);
    EXPECT_EQ(graph.link(4)->color, linkcolor);
    EXPECT_EQ(graph.node(1)->color, nodecolor);
}

TEST(ColorsByAttribute, SingleWeightsAreWidenedBeforeTheirText) {
    nodeswithattribute({"", ""});
    graph.rlist.add("r");
    graph.addlink(1, 2, 1, 0.1F);
    graph.addlink(2, 1, 1, 2.5F);
    tvaluegroups groups;
    gettievalues(graph, 1, groups);
    EXPECT_EQ(groups.lablist, (texts{"0.100000001490116", "2.5"}));
}

TEST(ColorsByAttribute, FirstAppearanceNumbersAsTheColouringByAttribute) {
    nodeswithattribute({"b", "a", "b", "B", "c"});
    graph.node(5)->active = false;
    tvaluegroups groups;
    getfirstappearancevalues(graph, 1, groups);
    EXPECT_EQ(groups.lablist, (texts{"b", "a", "B"}));
    EXPECT_EQ(rowsof(groups), (rows{{1, 3}, {2}, {4}}));
    // Value k is class k + 1 of the colouring.
    graph.colorbyattrib(1);
    for (int32_t k = 0; k < groups.count(); ++k) {
        for (int32_t m : groups.members(k)) EXPECT_EQ(graph.node(m)->color, partitioncolor(k + 1));
    }
}

TEST(ColorsByAttribute, ThePaletteRecoloursOnlyByAnAttributeAfterTheId) {
    nodeswithattribute({"p", "q"});
    graph.currentattr = 0;
    EXPECT_FALSE(recolorbycurrentattr(graph));
    EXPECT_EQ(graph.node(1)->color, nodecolor);
    graph.currentattr = 1;
    partitionpalette[2] = clLime;
    EXPECT_TRUE(recolorbycurrentattr(graph));
    EXPECT_EQ(graph.node(1)->color, clRed);
    EXPECT_EQ(graph.node(2)->color, clLime);
}

}  // namespace
}  // namespace gravlin
