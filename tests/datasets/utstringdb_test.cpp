/*
 * Tests tstringdb, an editable string table whose row 0 holds variable names and column 0 ids,
 * with every cell call taking the column before the row. The tests cover defaults and
 * missing-value words, pattern-based variable lookup, from, to and ego role columns, numbers that
 * follow the global decimal separator, per-column width and decimals, row and column sorts,
 * clipboard copy, cut and paste, key and mouse events that switch editing and range selection,
 * structural edits, conversion to and from tsmat, and transfers to tabrix datasets, text and a
 * spreadsheet. Several tests change globals such as decimalseparator, olderbuild and the
 * text-width hook.
 */
#include "datasets/utstringdb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "datasets/utmatds.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utsmat.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::readbytes;
using testing::tempfolder;
using rows = std::vector<std::vector<std::string>>;

// Sizes the table from cells, taking the column count from the first row, then writes cells[r][c]
// to column c, row r; no row may be longer than the first.
void fill(tstringdb& t, const rows& cells) {
    t.setRowCount(static_cast<int32_t>(cells.size()));
    t.setColCount(static_cast<int32_t>(cells[0].size()));
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            t.setCells(static_cast<int32_t>(c), static_cast<int32_t>(r), cells[r][c]);
        }
    }
}

// Gathers column c from row 1 down, leaving out the header in row 0.
std::vector<std::string> column(const tstringdb& t, int32_t c) {
    std::vector<std::string> out;
    for (int32_t r = 1; r < t.RowCount(); ++r) {
        out.push_back(t.Cells(c, r));
    }
    return out;
}

TEST(TStringDbCreate, NewTableHasOneCellAndItsDefaults) {
    tstringdb t;
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.ColCount(), 1);
    EXPECT_EQ(t.idcol, 0);
    EXPECT_EQ(t.activecol, 1);
    EXPECT_EQ(t.d, -3);
    EXPECT_EQ(t.missing, "@.i|@.a|@na");
    EXPECT_EQ(t.DefaultRowHeight, 17);
    EXPECT_TRUE(t.Options.editing);
    EXPECT_FALSE(t.Options.rowselect);
}

// Empty text and ? count as missing besides the words listed in t.missing, matched regardless of
// case; n/a, 0 and NAN are not missing.
TEST(TStringDbMissing, MissingWordsFollowThePatterns) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},   {"?", true},    {"NA", true}, {"na", true},  {".i", true},
        {".A", true}, {"n/a", false}, {"0", false}, {"NAN", false}};
    tstringdb t;
    for (const auto& [text, expected] : cases) {
        t.setCells(0, 0, text);
        EXPECT_EQ(t.ismissing(0, 0), expected) << "[" << text << "]";
    }
}

// The header cell acts as the pattern and the argument as the text: ID matches id regardless of
// case, i matches id, @id matches ID but not idx, and size/x matches size/y only when the last
// argument is true.
TEST(TStringDbVariables, HeaderIsThePatternOfTheLookup) {
    tstringdb t;
    fill(t, {{"name", "ID"}});
    EXPECT_EQ(t.getvarnum("id", false, "", true), 1);
    fill(t, {{"name", "i"}});
    EXPECT_EQ(t.getvarnum("id", false, "", true), 1);
    fill(t, {{"name", "@id"}});
    EXPECT_EQ(t.getvarnum("ID", false, "", true), 1);
    EXPECT_EQ(t.getvarnum("idx", false, "", true), -1);
    fill(t, {{"name", "size/x"}});
    EXPECT_EQ(t.getvarnum("size/y", false, "", true), 1);
    EXPECT_EQ(t.getvarnum("size/y", false, "", false), -1);
}

TEST(TStringDbVariables, AddingFillsDataRowsWithTheDefault) {
    tstringdb t;
    t.setRowCount(5);
    // addvariable appends column 1 with the name in row 0 and the default in each of rows 1 to 4.
    t.addvariable("x", "0");
    ASSERT_EQ(t.ColCount(), 2);
    EXPECT_EQ(t.Cells(1, 0), "x");
    EXPECT_EQ(column(t, 1), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_TRUE(t.hasvars);
    // With true a missing variable is created with the given default, here 1 in every data row.
    EXPECT_EQ(t.getvarnum("weight", true, "1", true), 2);
    EXPECT_EQ(t.Cells(2, 4), "1");
    // findorcreatevariable returns an existing column or appends a new one.
    EXPECT_EQ(t.findorcreatevariable("weight"), 2);
    EXPECT_EQ(t.findorcreatevariable("size"), 3);
}

TEST(TStringDbVariables, DeleteNeverRemovesColumnZero) {
    tstringdb t;
    fill(t, {{"id", "a", "b"}});
    // The name in column 0 is not deleted; deleting "a" shifts "b" into column 1.
    t.deletevariable("id");
    EXPECT_EQ(t.ColCount(), 3);
    t.deletevariable("a");
    EXPECT_EQ(t.ColCount(), 2);
    EXPECT_EQ(t.Cells(1, 0), "b");
}

TEST(TStringDbVariables, CasesActiveFlagAndNames) {
    tstringdb t;
    t.addvariable("active", "");
    // The second argument fills the active column; only "Yes" makes case 2 inactive here, and
    // after setactive("Yes") case 2 reports active too.
    EXPECT_TRUE(t.addcase("n1", "Yes"));
    EXPECT_TRUE(t.addcase("n2", "yes"));
    EXPECT_EQ(t.getid(1), "n1");
    EXPECT_TRUE(t.isactive(1));
    EXPECT_FALSE(t.isactive(2));
    t.setactive("Yes");
    EXPECT_TRUE(t.isactive(2));
    t.setvarname(1, "is active");
    // cleanvarnames replaces the space in "is active" with an underscore.
    t.cleanvarnames();
    EXPECT_EQ(t.getvarname(1), "is_active");
}

TEST(TStringDbRoles, KeyListActsAsThePatterns) {
    tstringdb t;
    // Role columns come from their headers: From/x is found as the from column, Alter as the to
    // column and Ego as the ego column.
    fill(t, {{"ID", "Alter", "From/x", "Ego"}, {"1", "b", "a", "e"}});
    // A column 0 header of ID gives 0; the name table below gives back the argument 5.
    EXPECT_EQ(t.lookupidcol(5), 0);
    EXPECT_EQ(t.getfromcol(), 2);
    EXPECT_EQ(t.gettocol(), 1);
    EXPECT_EQ(t.getegocol(), 3);
    EXPECT_EQ(t.fromnode(1), "a");
    EXPECT_EQ(t.tonode(1), "b");
    EXPECT_EQ(t.egonode(1), "e");
    EXPECT_EQ(t.findfromto("a", "b"), 1);
    // findfromto compares exactly, so "B" does not match "b".
    EXPECT_EQ(t.findfromto("a", "B"), -1);
    fill(t, {{"name"}});
    EXPECT_EQ(t.lookupidcol(5), 5);
}

TEST(TStringDbRoles, OlderBuildKeepsTheTieInColumnZero) {
    // Under olderbuild column 0 holds the tie, read as from a/b and to c for "a/b->c/d"; no ego
    // column is found, and "x" without an arrow gives only a from node.
    olderbuild = true;
    tstringdb t;
    fill(t, {{"tie", "ego"}, {"a/b->c/d", "e"}, {"x", ""}});
    EXPECT_EQ(t.getegocol(), -1);
    EXPECT_EQ(t.egonode(1), "");
    EXPECT_EQ(t.fromnode(1), "a/b");
    EXPECT_EQ(t.tonode(1), "c");
    EXPECT_EQ(t.fromnode(2), "x");
    EXPECT_EQ(t.tonode(2), "");
    // Under olderbuild an Ego header in column 1 is returned as the from column.
    fill(t, {{"id", "Ego"}});
    EXPECT_EQ(t.getfromcol(), 1);
}

TEST(TStringDbValues, NumbersFollowTheDecimalSeparator) {
    tstringdb t;
    fill(t, {{"2.5", "abc", "2,5"}});
    // Text that is no number reads as 1e38, as does 2,5 while the separator is a point.
    EXPECT_EQ(t.getreal(0, 0), 2.5L);
    EXPECT_EQ(t.getreal(1, 0), 1e38L);
    EXPECT_EQ(t.getreal(2, 0), 1e38L);
    // With a comma separator 2,5 parses as 2.5 and setreal writes 0.1 as 0,1; the separator is set
    // back to a point afterwards.
    decimalseparator = ',';
    EXPECT_EQ(t.getreal(2, 0), 2.5L);
    t.setreal(0, 0, 0.1L);
    EXPECT_EQ(t.Cells(0, 0), "0,1");
    decimalseparator = '.';
    // A float 1e38 is written as its exact digits rather than as a missing word.
    t.setreal(0, 0, static_cast<float>(1e38));
    EXPECT_EQ(t.Cells(0, 0), "9.99999968028569E37");
}

TEST(TStringDbValues, NumericTestsTakeMissingWordsAsNumbers) {
    tstringdb t;
    // Missing words and empty cells count as numeric; for whole columns the header prefixes
    // decide, so #x is numeric above "abc" and $x is not above numbers only.
    fill(t, {{"v", "#x", "$x"}, {"1", "abc", "1"}, {"NA", "1", "2"}, {"?", "2", "3"}, {"", "3", "4"}});
    EXPECT_TRUE(t.isnumeric(0, 1));
    EXPECT_TRUE(t.isnumeric(0, 2));
    EXPECT_TRUE(t.isnumeric(0, 4));
    EXPECT_FALSE(t.isnumeric(1, 1));
    EXPECT_TRUE(t.isnumericvar(0));
    EXPECT_TRUE(t.isnumericvar(1));
    EXPECT_FALSE(t.isnumericvar(2));
}

TEST(TStringDbValues, UsedDimensionsAndEmptyRows) {
    tstringdb t;
    t.setRowCount(5);
    t.setColCount(5);
    int32_t nr = -1;
    int32_t nc = -1;
    // The corner alone leaves 0 by 0 in use; the cell at column 3, row 2 gives nr 2 and nc 3.
    t.setCells(0, 0, "corner");
    t.getuseddimensions(nr, nc);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(nc, 0);
    t.setCells(3, 2, "x");
    t.getuseddimensions(nr, nc);
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(nc, 3);
    EXPECT_TRUE(t.isemptyrow(1));
    EXPECT_FALSE(t.isemptyrow(2));
    // clear empties the cells but keeps all five rows.
    t.clear();
    EXPECT_TRUE(t.isempty(3, 2));
    EXPECT_EQ(t.RowCount(), 5);
}

TEST(TStringDbDisplay, WidthsComeFromTheMeasurerPlusTen) {
    tstringdb t;
    fill(t, {{"id", "a", "b", "c"},
             {"x", "1.5", std::string(30, 'w'), std::string(30, 'w')},
             {"yy", "22", "", ""}});
    // At 3 units per character widths add 10 to the widest text: column 0's "id" or "yy" gives 6 +
    // 10 = 16, column 1's "1.5" gives 19, and column 3's 30-character text gives 100; at 10 units
    // its 310 still gives 100, so 100 is the limit.
    settextwidthhook([](const std::string& s) { return static_cast<int32_t>(s.size()) * 3; });
    EXPECT_EQ(t.getmaxwidth(0, true), 16);
    EXPECT_EQ(t.getmaxwidth(0, false), 16);
    EXPECT_EQ(t.getmaxwidth(3, false), 100);
    EXPECT_EQ(t.setautowidth(0), 16);
    EXPECT_EQ(t.setautowidth(2), 100);
    EXPECT_EQ(t.setautowidth(1), 19);
    settextwidthhook([](const std::string& s) { return static_cast<int32_t>(s.size()) * 10; });
    EXPECT_EQ(t.setautowidth(1), 40);
    EXPECT_EQ(t.ColWidths(1), 40);
    EXPECT_EQ(t.setautowidth(3), 100);
    t.usenumeric = true;
    EXPECT_EQ(t.getmaxwidth(1, false), 60);  // "22.000"
    // The hook is cleared so later tests measure with the default.
    settextwidthhook(nullptr);
}

TEST(TStringDbDisplay, DecimalsPerColumn) {
    tstringdb t;
    fill(t, {{"id", "a", "b"}, {"x", "1", "2"}, {"y", "1.5", "3"}});
    // A column starts at -3, the default in t.d; setautodec chooses 3 for the column holding 1.5
    // and 0 for whole numbers, and setcoldec sets a value directly.
    EXPECT_EQ(t.getcoldec(1), -3);
    EXPECT_EQ(t.setautodec(1), 3);
    EXPECT_EQ(t.getcoldec(1), 3);
    EXPECT_EQ(t.setautodec(2), 0);
    EXPECT_EQ(t.getcoldec(2), 0);
    t.setcoldec(2, 5);
    EXPECT_EQ(t.getcoldec(2), 5);
}

TEST(TStringDbSort, DiminishingIncrementOrderIsKept) {
    tstringdb t;
    fill(t, {{"id", "key"}, {"a", "1"}, {"b", "2"}, {"c", "1"}, {"d", "1"}});
    // The three rows with key 1 come out as a, d, c, the order the diminishing-increment walk
    // leaves them, not their input order; row 0 stays in place.
    t.sortrows(1, 'a');
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"a", "d", "c", "b"}));
    EXPECT_TRUE(t.sortedascending);
    EXPECT_EQ(t.Cells(0, 0), "id");
}

TEST(TStringDbSort, NumbersNumericallyTextsByBytes) {
    tstringdb t;
    fill(t, {{"v"}, {"10"}, {"9"}, {"a"}, {"B"}});
    t.sortrows(0, 'a');
    // Mixed cells compare pairwise, so the walk gives this order.
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"9", "10", "B", "a"}));
    fill(t, {{"v"}, {"10"}, {"9"}, {"100"}});
    t.sortrows(0, 'a');
    // Numeric texts compare by value, so 9 precedes 10 and 100, and descending reverses them.
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"9", "10", "100"}));
    t.sortrows(0, 'd');
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"100", "10", "9"}));
    EXPECT_FALSE(t.sortedascending);
}

TEST(TStringDbSort, HeaderDoubleClicksAlternate) {
    tstringdb t;
    fill(t, {{"v"}, {"2"}, {"3"}, {"1"}});
    t.Row = 0;
    t.Col = 0;
    // A double click on row 0 sorts the current column, alternating ascending and descending; a
    // click on a data row, or with sortondblclick off, leaves the order.
    t.dblclick();
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"1", "2", "3"}));
    t.dblclick();
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"3", "2", "1"}));
    t.dblclick();
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"1", "2", "3"}));
    t.Row = 1;
    t.dblclick();
    t.sortondblclick = false;
    t.Row = 0;
    t.dblclick();
    EXPECT_EQ(column(t, 0), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(TStringDbSort, ColumnsByHeader) {
    tstringdb t;
    fill(t, {{"id", "c", "a", "b"}, {"x", "3", "1", "2"}});
    // Columns 1 onward are reordered by header together with their cells, while column 0 stays
    // first.
    t.sortcolumnsalphabetically();
    EXPECT_EQ(t.Cells(1, 0) + t.Cells(2, 0) + t.Cells(3, 0), "abc");
    EXPECT_EQ(t.Cells(1, 1) + t.Cells(2, 1) + t.Cells(3, 1), "123");
    EXPECT_EQ(t.Cells(0, 0), "id");
}

TEST(TStringDbClipboard, PasteGrowsToHoldTheBlock) {
    tstringdb t;
    t.Row = 1;
    t.Col = 1;
    setclipboardtext("a\tb\r\nc");
    // Key code 22 pastes at the current cell (1,1); the two-row, two-field block grows the table
    // to 3 by 3.
    t.keypress(22);
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.ColCount(), 3);
    EXPECT_EQ(t.Cells(1, 1), "a");
    EXPECT_EQ(t.Cells(2, 1), "b");
    EXPECT_EQ(t.Cells(1, 2), "c");
}

TEST(TStringDbClipboard, PasteFieldsAndLineBreaks) {
    tstringdb t;
    t.setRowCount(4);
    t.setColCount(4);
    // Tabs split fields and \r, \n or \r\n each end a row; an empty field leaves an empty cell,
    // and the block fits in 4 by 4, so the row count stays 4.
    setclipboardtext("p\t\tq\t\rr\ns\r\n");
    t.pastefromclipboard();
    EXPECT_EQ(t.Cells(0, 0), "p");
    EXPECT_EQ(t.Cells(1, 0), "");
    EXPECT_EQ(t.Cells(2, 0), "q");
    EXPECT_EQ(t.Cells(0, 1), "r");
    EXPECT_EQ(t.Cells(0, 2), "s");
    EXPECT_EQ(t.RowCount(), 4);
}

TEST(TStringDbClipboard, CopyJoinsByTabsAndCarriageReturns) {
    tstringdb t;
    fill(t, {{"h", "h"}, {"x", "y"}, {"z", "w"}});
    // setselection takes left, top, right, bottom, here columns 0 to 1 of rows 1 to 2; key code 3
    // copies them with tabs between cells and \r between rows.
    t.setselection(0, 1, 1, 2);
    t.keypress(3);
    EXPECT_EQ(getclipboardtext(), "x\ty\rz\tw");
    // Cutting copies the same text, then empties the selected cells and leaves row 0.
    t.CutSelectionToClipboard();
    EXPECT_EQ(getclipboardtext(), "x\ty\rz\tw");
    EXPECT_EQ(t.Cells(0, 1) + t.Cells(1, 2), "");
    EXPECT_EQ(t.Cells(1, 0), "h");
}

TEST(TStringDbClipboard, WholeTableCopyEndsEveryCellWithATab) {
    tstringdb t;
    fill(t, {{"a", "b"}, {"1", "2"}});
    // Each row string carries a tab after every cell; the whole-table clipboard copy joins rows
    // with \r\n, not the \r of a selection copy.
    EXPECT_EQ(t.copyToMemo(), (std::vector<std::string>{"a\tb\t", "1\t2\t"}));
    t.copyalltoclipboard();
    EXPECT_EQ(getclipboardtext(), "a\tb\t\r\n1\t2\t");
}

TEST(TStringDbDelete, SelectAllThenDeleteKeepsColumnZeroEmptied) {
    tstringdb t;
    fill(t, {{"id", "a", "b"}, {"1", "2", "3"}});
    // Key code 1 selects all; deleting then removes every column but 0 and empties column 0,
    // keeping both rows.
    t.keypress(1);
    t.keydown(vk_delete);
    EXPECT_EQ(t.ColCount(), 1);
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(t.Cells(0, 0) + t.Cells(0, 1), "");
}

TEST(TStringDbDelete, WholeColumnsGoAndASmallerBlockIsEmptied) {
    tstringdb t;
    const rows table = {
        {"id", "a", "b", "c", "d"}, {"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "0"}};
    fill(t, table);
    // Columns 2 and 3 selected over all rows 0 to 2 are removed, so "d" moves to column 2; the
    // same columns selected from row 1 only have their cells emptied.
    t.setselection(2, 0, 3, 2);
    t.Deleteselection();
    ASSERT_EQ(t.ColCount(), 3);
    EXPECT_EQ(t.Cells(2, 0), "d");
    EXPECT_EQ(t.Cells(2, 2), "0");
    fill(t, table);
    t.setselection(2, 1, 3, 2);
    t.keydown(vk_delete);
    EXPECT_EQ(t.ColCount(), 5);
    EXPECT_EQ(t.Cells(2, 0), "b");
    EXPECT_EQ(t.Cells(2, 1) + t.Cells(3, 2), "");
    EXPECT_EQ(t.Cells(4, 1), "5");
}

TEST(TStringDbEvents, KeysAndMouseSwitchEditingAndRangeSelection) {
    tstringdb t;
    // mousedown(false) leaves editing on, mousedown(true) turns editing off and range selection
    // on, a key turns editing back on, and mousemove(true) sets range selection again.
    t.mousedown(false);
    EXPECT_TRUE(t.Options.editing);
    t.mousedown(true);
    EXPECT_FALSE(t.Options.editing);
    EXPECT_TRUE(t.Options.rangeselect);
    t.keydown('A');
    EXPECT_TRUE(t.Options.editing);
    EXPECT_FALSE(t.Options.rangeselect);
    t.mousemove(true);
    EXPECT_TRUE(t.Options.rangeselect);
}

TEST(TStringDbEvents, ArrowsLeaveTheEditorOnlyAtTheTextEdges) {
    tstringdb t;
    t.setColCount(3);
    t.Col = 1;
    // The column changes only when the last flag is true and the caret sits at the text edge in
    // the arrow's direction; it stops at the last column, 2, and at column 0.
    t.keyup(vk_left, 0, 3, false);
    EXPECT_EQ(t.Col, 1);
    t.keyup(vk_left, 1, 3, true);
    EXPECT_EQ(t.Col, 1);
    t.keyup(vk_right, 3, 3, true);
    EXPECT_EQ(t.Col, 2);
    t.keyup(vk_right, 3, 3, true);
    EXPECT_EQ(t.Col, 2);
    t.keyup(vk_left, 0, 3, true);
    t.keyup(vk_left, 0, 3, true);
    t.keyup(vk_left, 0, 3, true);
    EXPECT_EQ(t.Col, 0);
}

TEST(TStringDbEvents, SymmetricClickAndFixedCellToggles) {
    tstringdb t;
    fill(t, {{"", "", ""}, {"", "", "v"}, {"", "", ""}});
    t.Row = 1;
    t.Col = 2;
    // In symmetric mode a click at row 1, column 2 copies its value to the mirror cell at column
    // 1, row 2; without it the mirror stays empty.
    t.click();
    EXPECT_EQ(t.Cells(1, 2), "");
    t.symmetricmode = true;
    t.click();
    EXPECT_EQ(t.Cells(1, 2), "v");
    t.setColCount(2);
    t.setCells(1, 0, "h");
    t.Row = 0;
    t.Col = 1;
    // A click on header cell h at column 1, row 0 does not copy it to column 0, row 1.
    t.click();
    EXPECT_EQ(t.Cells(0, 1), "");
    // fixedcellclick(2,0) leaves 0 fixed rows and 1 fixed column; (0,0) gives 1 fixed row and none
    // fixed.
    t.fixedcellclick(2, 0);
    EXPECT_EQ(t.FixedRows, 0);
    EXPECT_EQ(t.FixedCols, 1);
    t.fixedcellclick(0, 0);
    EXPECT_EQ(t.FixedRows, 1);
    EXPECT_EQ(t.FixedCols, 0);
}

TEST(TStringDbStructure, InsertDeleteSwapAndMerge) {
    tstringdb t;
    fill(t, {{"id", "a", "b"}, {"1", "2", "3"}});
    // insertcol(1) adds an empty column 1 and shifts a right; insertrow(1) likewise shifts row 1
    // down.
    t.insertcol(1);
    EXPECT_EQ(t.ColCount(), 4);
    EXPECT_EQ(t.Cells(1, 0) + "|" + t.Cells(2, 0), "|a");
    t.insertrow(1);
    EXPECT_EQ(t.Cells(0, 1) + "|" + t.Cells(0, 2), "|1");
    t.deleterow(1);
    t.Col = 1;
    // -1 deletes the current column, here the empty one inserted at Col 1.
    t.deletecol(-1);
    EXPECT_EQ(t.Cells(1, 0) + t.Cells(2, 0), "ab");
    t.swapcolumns(1, 2);
    t.swaprows(0, 1);
    EXPECT_EQ(t.Cells(1, 1) + t.Cells(2, 1) + t.Cells(1, 0), "ba3");
    tstringdb src;
    fill(src, {{"b", "new"}, {"x", "y"}});
    fill(t, {{"id", "a", "b"}, {"1", "2", "3"}});
    // Columns are matched by header, src's column 0 included: its b fills t's b with x, and new is
    // appended with y as column 3.
    t.mergefrom(src);
    ASSERT_EQ(t.ColCount(), 4);
    EXPECT_EQ(t.Cells(2, 1), "x");
    EXPECT_EQ(t.Cells(3, 0) + t.Cells(3, 1), "newy");
    tstringdb copy;
    copy.copygrid(t);
    EXPECT_EQ(copy.ColCount(), 4);
    EXPECT_EQ(copy.Cells(3, 1), "y");
}

TEST(TStringDbStructure, MoveSelectionAppendsColumnsElsewhere) {
    tstringdb t;
    fill(t, {{"id", "a", "b", "c"}, {"1", "2", "3", "4"}});
    tstringdb target;
    target.setRowCount(2);
    t.setselection(0, 0, 2, 1);
    // Columns 0 to 2 of rows 0 to 1 are selected, but only a and b are appended to target after
    // its column 0; t keeps all four columns.
    t.moveselectionto(target);
    ASSERT_EQ(target.ColCount(), 3);
    EXPECT_EQ(target.Cells(1, 0) + target.Cells(2, 0), "ab");
    EXPECT_EQ(t.ColCount(), 4);
    tstringdb second;
    t.setselection(2, 0, 2, 1);
    t.moveselectionto(second);
    EXPECT_EQ(second.ColCount(), 4);
}

TEST(TStringDbMatrix, CopyFromAMatrixPlacesLabelsAtTheEdges) {
    tsmat m;
    m.allocsize(2, 2);
    m.alloclabels(0);
    m.fput(1, 1, 1.5);
    m.fput(2, 2, 7);
    m.rdvn.sput(1, "r1", "");
    m.rdvn.sput(2, "r2", "");
    m.cdvn.sput(1, "c1", "");
    m.cdvn.sput(2, "c2", "");
    tstringdb t;
    t.setRowCount(3);
    t.setColCount(3);
    // With offsets 0,0 cells keep their matrix index and labels go to row 0 and column 0; with 1,1
    // the cell (1,1) appears at (2,2) once the table is resized, and no labels are written.
    t.copyfromtmat(m, 1, 0, 0);
    EXPECT_EQ(t.Cells(1, 1), m.sget(1, 1));
    EXPECT_EQ(t.Cells(2, 2), m.sget(2, 2));
    EXPECT_NE(t.Cells(1, 1), "");
    EXPECT_EQ(t.Cells(0, 2) + t.Cells(2, 0), "r2c2");
    tstringdb shifted;
    shifted.copyfromtmat(m, 1, 1, 1);
    EXPECT_EQ(shifted.RowCount(), 1);
    shifted.setRowCount(4);
    shifted.setColCount(4);
    EXPECT_EQ(shifted.Cells(2, 2), m.sget(1, 1));
    EXPECT_EQ(shifted.Cells(0, 1) + shifted.Cells(1, 0), "");
}

TEST(TStringDbMatrix, MissingCellsBecomeMissingValues) {
    tstringdb t;
    fill(t, {{"", "v1", "v2", "v3", "v4", "v5"}, {"r1", "?", "", "NA", "abc", "2.5"}});
    tsmat m;
    // ?, empty text and NA become 1e38 and abc becomes 0, while row 0 and column 0 supply the
    // labels.
    ASSERT_TRUE(t.converttotsmat(m));
    ASSERT_EQ(m.nr, 1);
    ASSERT_EQ(m.nc, 5);
    const std::vector<long double> expected = {1e38L, 1e38L, 1e38L, 0, 2.5L};
    for (int32_t j = 1; j <= 5; ++j) {
        EXPECT_EQ(m.fget(1, j), static_cast<float>(expected[static_cast<std::size_t>(j - 1)])) << j;
    }
    EXPECT_EQ(m.getrowlabel(1), "r1");
    EXPECT_EQ(m.getcollabel(5), "v5");
}

TEST(TStringDbFiles, SaveToTabrixKeepsMissingValues) {
    tempfolder folder;
    tstringdb t;
    fill(t, {{"", "a", "b"}, {"x", "?", "1.5"}, {"y", "", "abc"}});
    // Missing words load as values of at least 1e37, and abc as 0.
    ASSERT_TRUE(t.SaveToTABRIX(folder.path("grid")));
    tsmatds m;
    ASSERT_TRUE(m.load(folder.path("grid")));
    EXPECT_GE(m.fget(1, 1), 1e37f);
    EXPECT_EQ(m.fget(1, 2), 1.5f);
    EXPECT_GE(m.fget(2, 1), 1e37f);
    EXPECT_EQ(m.fget(2, 2), 0.0f);
    tstringdb back;
    // loadfromtabrix puts labels back at the edges; the failed load returns false and leaves the
    // cells as they were.
    ASSERT_TRUE(back.loadfromtabrix(folder.path("grid"), 1, 0, 0, nullptr));
    EXPECT_EQ(back.RowCount(), 3);
    EXPECT_EQ(back.ColCount(), 3);
    EXPECT_EQ(back.Cells(2, 1), "1.5");
    EXPECT_EQ(back.Cells(0, 2) + back.Cells(2, 0), "yb");
    EXPECT_FALSE(back.loadfromtabrix(folder.path("absent"), 1, 0, 0, nullptr));
    EXPECT_EQ(back.Cells(2, 1), "1.5");
}

TEST(TStringDbFiles, SaveToTextQuotesEveryCellWithATabAfterIt) {
    tempfolder folder;
    tstringdb t;
    fill(t, {{"a", "\"b\""}, {"1", "2"}});
    // Every cell is quoted and followed by a tab, with CRLF after each row; the cell "b" that
    // already has quotes is written with one pair only.
    ASSERT_TRUE(t.SaveToText(folder.path("t.txt")));
    EXPECT_EQ(readbytes(folder.path("t.txt")), "\"a\"\t\"b\"\t\r\n\"1\"\t\"2\"\t\r\n");
    EXPECT_THROW(
        {
            try {
                // The path under an absent folder throws runtime_error with the message checked,
                // rethrown so EXPECT_THROW sees it.
                t.SaveToText(folder.path("none/t.txt"));
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "ERROR: Unable to open file " +
                                                     folder.path("none/t.txt") + " for OUTPUT.");
                throw;
            }
        },
        std::runtime_error);
}

TEST(TStringDbFiles, LoadFromTextSplitsAtEveryDelimiter) {
    tempfolder folder;
    // The input starts with a UTF-8 byte-order mark that does not reach the first cell; the blank
    // line gives no row, "1, 2" gives three fields because space and comma both split, and "a b"
    // stays one quoted field.
    folder.write("in.txt", "\xEF\xBB\xBFid,x\r\n\r\n1, 2\r\n\"a b\",c,d\n");
    tstringdb t;
    t.setRowCount(9);
    t.setCells(5, 5, "old");
    ASSERT_TRUE(t.loadfromtext(folder.path("in.txt"), "", 0, 0, nullptr));
    ASSERT_EQ(t.RowCount(), 3);
    ASSERT_EQ(t.ColCount(), 3);
    EXPECT_EQ(t.Cells(0, 0) + "|" + t.Cells(1, 0), "id|x");
    EXPECT_EQ(t.Cells(0, 1) + "|" + t.Cells(1, 1) + "|" + t.Cells(2, 1), "1||2");
    EXPECT_EQ(t.Cells(0, 2) + "|" + t.Cells(2, 2), "a b|d");
    // Growing the table again shows the earlier "old" cell was cleared by the load.
    t.setRowCount(6);
    t.setColCount(6);
    EXPECT_EQ(t.Cells(5, 5), "");
    EXPECT_THROW(t.loadfromtext(folder.path("absent.txt"), "", 0, 0, nullptr), std::runtime_error);
}

TEST(TStringDbFiles, CommaSeparatorSwitchesTheDefaultDelimiters) {
    tempfolder folder;
    folder.write("in.txt", "1,5;2\n");
    // With a comma separator the default delimiters keep 1,5 whole and split at ";", and CSV
    // loading keeps 1,5 too; with a point CSV splits at the comma and keeps 5;2 together.
    decimalseparator = ',';
    tstringdb t;
    ASSERT_TRUE(t.loadfromtext(folder.path("in.txt"), "", 0, 0, nullptr));
    EXPECT_EQ(t.ColCount(), 2);
    EXPECT_EQ(t.Cells(0, 0) + "|" + t.Cells(1, 0), "1,5|2");
    ASSERT_TRUE(t.loadfromcsv(folder.path("in.txt"), 0, 0, nullptr));
    EXPECT_EQ(t.Cells(0, 0), "1,5");
    decimalseparator = '.';
    ASSERT_TRUE(t.loadfromcsv(folder.path("in.txt"), 0, 0, nullptr));
    EXPECT_EQ(t.Cells(0, 0) + "|" + t.Cells(1, 0), "1|5;2");
}

TEST(TStringDbFiles, SpreadsheetTransfersRaiseBeforeAnyEffect) {
    tstringdb t;
    fill(t, {{"a"}});
    setclipboardtext("before");
    // Each spreadsheet transfer throws the message checked, and afterwards the clipboard, the cell
    // and the file system are unchanged.
    for (const auto& transfer : std::vector<std::function<void()>>{
             [&] { t.savetoexcel("x.xls"); }, [&] { t.transferToExcel("Sheet"); },
             [&] { t.loadfromexcel("x.xls", "Sheet", 0, 0, nullptr); }}) {
        try {
            transfer();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unable to start Excel.Application.");
        }
    }
    EXPECT_EQ(getclipboardtext(), "before");
    EXPECT_EQ(t.Cells(0, 0), "a");
    EXPECT_FALSE(fs::exists("x.xls"));
}

}  // namespace
}  // namespace gravlin
