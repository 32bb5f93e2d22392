/*
 * Tests the link editor's round trip between its grid and the network. FormActivate copies the
 * links of the graph given to setgraph into Grid1: a header row, then one row per link with its
 * number, its from and to keys and one weight column per relation. Edits go in through setCells
 * followed by Grid1CellChanged, which marks the sheet changed, and Save1Click writes the sheet
 * back to the graph. Checks compare link ends, weight bits and relation names before and after.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_export.h"
#include "network/utgraph2.h"

namespace gravlin {
namespace {

using texts = std::vector<std::string>;

// a -> b (1, 0.1), b -> c (2.5, 0), c -> a (1E38, 3) in relations r1 and r2.
void threelinks() {
    testing::addnodes(3, {"a", "b", "c"});
    graph.getrelationid("r1", true);
    graph.getrelationid("r2", true);
    const struct {
        int32_t f, t;
        float w1, w2;
    } links[] = {{1, 2, 1, 0.1f}, {2, 3, 2.5f, 0}, {3, 1, 1E38f, 3}};
    for (const auto& l : links) {
        // addlink puts w1 under relation 1 and safeputweight puts w2 under relation 2.
        const int32_t k = graph.addlink(l.f, l.t, 1, l.w1);
        graph.link(k)->safeputweight(2, l.w2);
    }
}

texts rowof(const tgridmodel& grid, int32_t r) {
    texts out;
    for (int32_t c = 0; c < grid.ColCount(); ++c) out.push_back(grid.Cells(c, r));
    return out;
}

// Ends and weights of every link, the weights as their bits.
struct linkstate {
    int32_t from, to;
    // Weights kept as raw bits make the round trip exact: a float that differs in its last bit, or
    // 0 against -0, fails the comparison.
    std::vector<uint32_t> bits;
    bool operator==(const linkstate&) const = default;
};

std::vector<linkstate> linksof(TGraph& g) {
    std::vector<linkstate> out;
    for (int32_t k = 1; k <= g.nl; ++k) {
        linkstate s{g.fromid(k), g.toid(k), {}};
        // Relations run from 1 to g.nr, and bit_cast takes the float's bits unchanged.
        for (int32_t r = 1; r <= g.nr; ++r) s.bits.push_back(std::bit_cast<uint32_t>(g.link(k)->getweight(r)));
        out.push_back(s);
    }
    return out;
}

texts relationsof(const TGraph& g) {
    texts out;
    for (int32_t r = 1; r <= g.nr; ++r) out.push_back(g.getrelname(r));
    return out;
}

class LinkEditorCore : public ::testing::Test {
protected:
    void SetUp() override {
        threelinks();
        editor.setgraph(graph);
        editor.FormActivate();
    }
    // Types text into cell (c, r) as the window does.
    void edit(int32_t c, int32_t r, const std::string& text) {
        editor.Grid1.setCells(c, r, text);
        // Without this call the change is not reported and changed stays false, as the closing
        // test shows.
        editor.Grid1CellChanged();
    }
    TEdgeListEditor editor;
};

TEST_F(LinkEditorCore, CopyFromGraphListsLinksWithKeysAndWeights) {
    const tgridmodel& grid = editor.Grid1;
    // A header row plus one row per link.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(rowof(grid, 0), (texts{"LinkID", "From", "To", "r1", "r2"}));
    // 0.1f widened to double is 0.100000001490116..., shown with 15 significant digits; 1E38f
    // likewise shows as 9.99999968028569E37.
    EXPECT_EQ(rowof(grid, 1), (texts{"1", "a", "b", "1", "0.100000001490116"}));
    EXPECT_EQ(rowof(grid, 2), (texts{"2", "b", "c", "2.5", "0"}));
    EXPECT_EQ(rowof(grid, 3), (texts{"3", "c", "a", "9.99999968028569E37", "3"}));
    EXPECT_FALSE(editor.changed);
    // The point stays whatever the separator setting.
    decimalseparator = ',';
    editor.FormActivate();
    // Grid weights keep a point even when the separator is a comma.
    EXPECT_EQ(grid.Cells(4, 1), "0.100000001490116");
}

TEST_F(LinkEditorCore, UpdateWithoutEditsGivesEverythingBackBitForBit) {
    const std::vector<linkstate> before = linksof(graph);
    decimalseparator = ',';
    editor.FormActivate();
    // The 15-digit texts read back to the very same floats, so no bit moves.
    editor.Save1Click();
    EXPECT_EQ(linksof(graph), before);
    EXPECT_EQ(relationsof(graph), (texts{"r1", "r2"}));
    EXPECT_EQ(graph.nl, 3);
}

TEST_F(LinkEditorCore, EditsRenameRelationsAndChangeWeights) {
    edit(3, 0, "trust");
    // "abc" is no number, so the weight becomes 1E38, the value for a missing weight.
    edit(4, 2, "abc");
    edit(3, 1, "7");
    EXPECT_TRUE(editor.changed);
    editor.Save1Click();
    EXPECT_FALSE(editor.changed);
    EXPECT_EQ(relationsof(graph), (texts{"trust", "r2"}));
    EXPECT_EQ(graph.link(1)->getweight(1), 7.0f);
    EXPECT_EQ(graph.link(2)->getweight(2), static_cast<float>(1E38L));
    // The headers of the key columns are written again.
    edit(1, 0, "Source");
    editor.Save1Click();
    // Save1Click writes the key column headers again, undoing the edit.
    EXPECT_EQ(editor.Grid1.Cells(1, 0), "From");
}

TEST_F(LinkEditorCore, EditedKeysMoveLinksAndUnknownKeysLeaveThem) {
    edit(2, 1, "c");  // a -> c
    edit(1, 2, "A");  // keys are found with case: "A" is no node
    edit(1, 3, " b ");  // trimmed
    editor.Save1Click();
    // Link 1 now ends at c. Link 2 keeps b as its start, since "A" finds no node, and link 3
    // starts at b after trimming. No link is removed.
    EXPECT_EQ(graph.toid(1), 3);
    EXPECT_EQ(graph.fromid(2), 2);
    EXPECT_EQ(graph.toid(2), 3);
    EXPECT_EQ(graph.fromid(3), 2);
    EXPECT_EQ(graph.nl, 3);
}

TEST_F(LinkEditorCore, DeletingARelationColumnRemovesTheRelation) {
    editor.Grid1.Col = 4;
    editor.DeleteColumn1Click();
    editor.Save1Click();
    EXPECT_EQ(relationsof(graph), (texts{"r1"}));
    EXPECT_EQ(graph.link(2)->getweight(1), 2.5f);
}

TEST_F(LinkEditorCore, DeletingARelationColumnMovesLaterRelationsDown) {
    editor.Grid1.Col = 3;
    editor.DeleteColumn1Click();
    editor.Save1Click();
    EXPECT_EQ(relationsof(graph), (texts{"r2"}));
    EXPECT_EQ(graph.link(1)->getweight(1), 0.1f);
    // Deleting relation 1 moves r2 down to number 1, so its weights 0.1 and 3 now read under
    // relation 1.
    EXPECT_EQ(graph.link(3)->getweight(1), 3.0f);
    // Nothing of the removed relation is left to reappear under a new one.
    EXPECT_EQ(graph.link(1)->getweight(2), 0.0f);

    editor.FormActivate();
    editor.Grid1.Col = 3;
    editor.DeleteColumn1Click();
    editor.Save1Click();
    // Removing the only relation leaves none, but the links and their ends stay.
    EXPECT_EQ(graph.nr, 0);
    EXPECT_EQ(graph.fromid(2), 2);
}

// Column edits at the key columns must not shift the keys the update reads.
TEST_F(LinkEditorCore, ColumnEditsKeepTheKeyColumns) {
    const std::vector<linkstate> before = linksof(graph);
    editor.Grid1.Col = 1;
    // The delete at the From column is refused: the grid keeps its five columns and the update
    // gives the links back unchanged.
    editor.DeleteColumn1Click();
    EXPECT_EQ(editor.Grid1.ColCount(), 5);
    editor.Save1Click();
    EXPECT_EQ(linksof(graph), before);
    EXPECT_EQ(relationsof(graph), (texts{"r1", "r2"}));

    editor.Grid1.Col = 2;
    // With the To column current, the new column lands after it at column 3, so the keys stay in
    // columns 1 and 2 and the old relations become 2 and 3.
    editor.Yes1Click();
    EXPECT_EQ(rowof(editor.Grid1, 0), (texts{"LinkID", "From", "To", "", "r1", "r2"}));
    editor.Save1Click();
    EXPECT_EQ(relationsof(graph), (texts{"", "r1", "r2"}));
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(graph.fromid(k), before[std::size_t(k - 1)].from);
        EXPECT_EQ(graph.toid(k), before[std::size_t(k - 1)].to);
        // An empty cell is no number: missing.
        EXPECT_EQ(graph.link(k)->getweight(1), static_cast<float>(1E38L));
    }
    EXPECT_EQ(graph.link(1)->getweight(3), 0.1f);
}

TEST_F(LinkEditorCore, AddedRowsBecomeLinksOnlyWhenBothKeysAreFound) {
    editor.SpeedButton1Click();
    editor.SpeedButton1Click();
    // Each click adds one empty row: the header, three links and two new rows.
    EXPECT_EQ(editor.Grid1.RowCount(), 6);
    edit(1, 4, "a");
    edit(2, 4, "c");
    edit(3, 4, "2");
    // "x" is no number, so relation 2 of the new link is missing; row 5, still empty, finds no
    // keys and makes no link.
    edit(4, 4, "x");
    editor.Save1Click();
    EXPECT_EQ(graph.nl, 4);
    EXPECT_EQ(graph.fromid(4), 1);
    EXPECT_EQ(graph.toid(4), 3);
    EXPECT_EQ(graph.link(4)->getweight(1), 2.0f);
    EXPECT_EQ(graph.link(4)->getweight(2), static_cast<float>(1E38L));
    // A second update of the same sheet keeps the link it made.
    editor.Save1Click();
    EXPECT_EQ(graph.nl, 4);
}

TEST_F(LinkEditorCore, ClosingUpdatesOnlyAfterACellChange) {
    editor.Grid1.setCells(3, 1, "9");  // not reported as an edit
    editor.FormClose();
    EXPECT_EQ(graph.link(1)->getweight(1), 1.0f);
    edit(3, 1, "9");
    // After a reported edit, closing updates the graph and clears changed.
    editor.FormClose();
    EXPECT_EQ(graph.link(1)->getweight(1), 9.0f);
    EXPECT_FALSE(editor.changed);
}

TEST_F(LinkEditorCore, BulkBracketRestoresEditingAndFitsTheRowHeight) {
    editor.fitrowheight = [](int32_t r) { return 30 + r; };
    editor.Grid1.Options.editing = true;
    const int32_t invalidations = editor.Grid1.invalidations();
    editor.FormActivate();
    // The hook returned 31, so FormActivate called it with 1 and used the result as the default
    // row height.
    EXPECT_EQ(editor.Grid1.DefaultRowHeight, 31);
    EXPECT_TRUE(editor.Grid1.Options.editing);
    // Redraw was switched back on as often as it was switched off, and the grid was invalidated
    // exactly once.
    EXPECT_EQ(editor.Grid1.redrawoffcount(), 0);
    EXPECT_EQ(editor.Grid1.invalidations(), invalidations + 1);
    editor.Grid1.Options.editing = false;
    editor.SpeedButton1Click();
    // The editing option goes back to what it was before, not forced on.
    EXPECT_FALSE(editor.Grid1.Options.editing);
}

// The key index answers as findid (with case) on repeated and case-variant keys.
TEST(LinkEditorCoreIndex, CopyToGraphFindsTheNodesFindidFinds) {
    std::mt19937 random(4);
    const texts pool{"a", "A", " a", "b ", "B", "ab", "c"};
    testing::addnodes(12);
    // With a fixed seed, keys repeat and differ only in case or spaces.
    for (int32_t i = 1; i <= 12; ++i) graph.node(i)->key = pool[random() % pool.size()];
    TEdgeListEditor editor;
    editor.setgraph(graph);
    editor.FormActivate();
    for (int32_t row = 0; row < 30; ++row) editor.SpeedButton1Click();
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t r = 1; r <= 30; ++r) {
        const std::string f = pool[random() % pool.size()], t = pool[random() % pool.size()];
        editor.Grid1.setCells(1, r, f);
        editor.Grid1.setCells(2, r, t);
        const int32_t fi = graph.findid(f, false), ti = graph.findid(t, false);
        // Rows whose two keys findid finds become links in row order; the other rows make none.
        if (fi > 0 && ti > 0) expected.emplace_back(fi, ti);
    }
    editor.Save1Click();
    ASSERT_EQ(graph.nl, static_cast<int32_t>(expected.size()));
    for (int32_t k = 1; k <= graph.nl; ++k) {
        EXPECT_EQ(graph.fromid(k), expected[std::size_t(k - 1)].first) << k;
        EXPECT_EQ(graph.toid(k), expected[std::size_t(k - 1)].second) << k;
    }
}

}  // namespace
}  // namespace gravlin
