#include "datasets/tgridmodel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/ucommon.h"

namespace gravlin {
namespace {

class marker : public tgridobject {
public:
    explicit marker(int32_t v) : value(v) {}
    int32_t value;
};

int32_t markof(const tgridmodel& grid, int32_t c) {
    const auto* m = dynamic_cast<const marker*>(grid.Objects(c));
    return m != nullptr ? m->value : -1;
}

TEST(TGridModelCells, OutsideTheGridReadsEmptyAndKeepsWritesUntilItGrows) {
    tgridmodel grid;
    grid.setRowCount(2);
    grid.setColCount(2);
    grid.setCells(3, 4, "far");
    EXPECT_EQ(grid.Cells(3, 4), "");
    EXPECT_EQ(grid.Cells(-1, 0), "");
    EXPECT_EQ(grid.RowCount(), 2);
    grid.setColCount(4);
    grid.setRowCount(5);
    EXPECT_EQ(grid.Cells(3, 4), "far");
}

TEST(TGridModelCells, ShrinkingDropsCellsBeyondTheNewCount) {
    tgridmodel grid;
    grid.setCells(4, 4, "x");
    grid.setCells(0, 0, "keep");
    grid.setRowCount(2);
    grid.setRowCount(5);
    EXPECT_EQ(grid.Cells(4, 4), "");
    EXPECT_EQ(grid.Cells(0, 0), "keep");
    grid.setColCount(0);
    EXPECT_EQ(grid.ColCount(), 1);
}

TEST(TGridModelCells, CurrentCellAndSelectionStayInsideAfterShrinking) {
    tgridmodel grid;
    grid.Row = 4;
    grid.Col = 4;
    grid.Selection = tgridrect{1, 1, 4, 4};
    grid.setRowCount(2);
    grid.setColCount(3);
    EXPECT_EQ(grid.Row, 1);
    EXPECT_EQ(grid.Col, 2);
    EXPECT_EQ(grid.Selection.Right, 2);
    EXPECT_EQ(grid.Selection.Bottom, 1);
}

TEST(TGridModelStructure, RemoveAndMoveColumnsShiftCellsAndHeaderObjects) {
    tgridmodel grid;
    grid.setRowCount(2);
    grid.setColCount(4);
    for (int32_t c = 0; c < 4; ++c) {
        grid.setCells(c, 0, std::string(1, static_cast<char>('a' + c)));
        grid.setObjects(c, std::make_unique<marker>(c));
    }
    grid.removecol(1);
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Cells(0, 0) + grid.Cells(1, 0) + grid.Cells(2, 0), "acd");
    EXPECT_EQ(markof(grid, 1), 2);
    EXPECT_EQ(markof(grid, 2), 3);
    EXPECT_EQ(grid.Objects(3), nullptr);
    grid.movecol(2, 0);
    EXPECT_EQ(grid.Cells(0, 0) + grid.Cells(1, 0) + grid.Cells(2, 0), "dac");
    grid.removecol(7);
    EXPECT_EQ(grid.ColCount(), 3);
}

TEST(TGridModelStructure, RemoveAndExchangeRows) {
    tgridmodel grid;
    grid.setColCount(1);
    grid.setRowCount(3);
    grid.setCells(0, 0, "r0");
    grid.setCells(0, 1, "r1");
    grid.setCells(0, 2, "r2");
    grid.exchangerows(0, 2);
    EXPECT_EQ(grid.Cells(0, 0), "r2");
    grid.removerow(0);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(0, 0), "r1");
    EXPECT_EQ(grid.Cells(0, 1), "r0");
}

TEST(TGridModelSizes, ColumnWidthsDefaultAndSet) {
    tgridmodel grid;
    EXPECT_EQ(grid.ColWidths(2), tgridmodel::defaultcolwidth);
    grid.setColWidths(2, 33);
    EXPECT_EQ(grid.ColWidths(2), 33);
}

TEST(TGridModelRedraw, CountersNestAndNeverGoNegative) {
    tgridmodel grid;
    grid.redrawoff();
    grid.redrawoff();
    EXPECT_EQ(grid.redrawoffcount(), 2);
    grid.redrawon();
    grid.redrawon();
    grid.redrawon();
    EXPECT_EQ(grid.redrawoffcount(), 0);
    EXPECT_EQ(grid.invalidations(), 3);
    grid.beginupdate();
    EXPECT_EQ(grid.updatecount(), 1);
    grid.endupdate();
    grid.endupdate();
    EXPECT_EQ(grid.updatecount(), 0);
}

TEST(TGridModelHooks, ClipboardDefaultsToMemoryAndHooksReplaceIt) {
    setclipboardtext("a\tb");
    EXPECT_EQ(getclipboardtext(), "a\tb");
    std::string outside = "from hook";
    setclipboardhooks([&] { return outside; }, [&](const std::string& t) { outside = t; });
    setclipboardtext("put");
    EXPECT_EQ(outside, "put");
    EXPECT_EQ(getclipboardtext(), "put");
    setclipboardhooks(nullptr, nullptr);
    EXPECT_EQ(getclipboardtext(), "a\tb");
    resetprogramstate();
    EXPECT_EQ(getclipboardtext(), "");
}

TEST(TGridModelHooks, TextWidthDefaultsToSevenPixelsACharacter) {
    EXPECT_EQ(textwidth("abc"), 21);
    EXPECT_EQ(textwidth("café"), 28);
    settextwidthhook([](const std::string& t) { return static_cast<int32_t>(t.size()) * 2; });
    EXPECT_EQ(textwidth("abc"), 6);
    settextwidthhook(nullptr);
    EXPECT_EQ(textwidth(""), 0);
}

}  // namespace
}  // namespace gravlin
