/*
 * Exercises the drawing geometry and network views of a TGraph: hulls, zoom, recentring and
 * fill-the-area repositioning, coordinate exchange through matrices, looks taken from attributes,
 * rubber-band selection, degrees, valued and adjacency views, and the node-properties table with
 * its XML form. Each test builds nodes in the fixture's graph g or a local TGraph, usually through
 * place or buildviews. It then calls graph methods and compares positions or built structures with
 * exact values. SetUp points the shared drawimage, drawcanvas and drawrect at a 400 x 300
 * recording picture, so area-sized methods see that area. Matrix views are compared with values
 * read from a fixture text file keyed by view name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lib/uadjlist.h"
#include "lib/ucommon.h"
#include "lib/ugraphtraversal.h"
#include "lib/uruntime.h"
#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"
#include "network/clientdataset.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::readbytes;
using gravlin::testing::tempfolder;
using gravlin::testing::testmessages;

// Every test works on a recording picture of 400 x 300 whose canvas font is 11 points.
class geometry : public ::testing::Test {
protected:
    // Runs before every test; the picture member is already constructed, so its canvas can be
    // taken and given font size 11, which the label hull sizes below depend on.
    void SetUp() override {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawcanvas->setfontsize(11);
        drawrect = TRect{0, 0, 400, 300};
    }
    // A node at (x, y) of size s with its label hidden.
    int32_t place(int32_t x, int32_t y, int32_t s = 0) {
        // Nodes are numbered from 1 in the order added; the empty text and hidden label keep hull
        // and hit expectations down to the marker alone.
        const int32_t i = g.addnode(x, y, "");
        g.node(i)->size = s;
        g.node(i)->labelvisible = false;
        return i;
    }
    // Gathers (x, y) of nodes 1..np in index order whatever their flags, so hidden nodes appear in
    // every expectation list.
    std::vector<std::pair<int32_t, int32_t>> positions() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 1; i <= g.np; ++i) out.emplace_back(g.node(i)->x, g.node(i)->y);
        return out;
    }
    using xy = std::vector<std::pair<int32_t, int32_t>>;
    // Its 400 x 300 size matches the drawrect given in SetUp.
    trecordpicture picture{400, 300};
    TGraph g;
};

// ---- Hulls, zoom, filling ---------------------------------------------------------------------

TEST_F(geometry, NodeHullJoinsItsLabel) {
    const int32_t i = g.addnode(100, 100, "");
    tnode& n = *g.node(i);
    n.labeltext = "Bob";
    n.gapx = -3;
    n.gapy = -4;
    trectangle r;
    n.getrectangularhull(r);
    // The shown label widens the hull beyond the marker's 96..104: left reaches 68 and bottom 119,
    // while right and top stay the marker's.
    EXPECT_EQ(r, (trectangle{68, 104, 96, 119}));
    n.labelvisible = false;
    n.getrectangularhull(r);
    // With the label hidden only the marker remains, 4 units each way around (100, 100).
    EXPECT_EQ(r, (trectangle{96, 104, 96, 104}));
    // The label's own hull is still computed while the label is hidden.
    n.labelgetrectangularhull(r);
    EXPECT_EQ(r, (trectangle{68, 68, 104, 104}));
}

// Node 3 has no tie, so only nodes 1 and 2 (each padded by half of size 8) make up the hull: x
// 96..304, y 96..204.
TEST_F(geometry, NetworkHullCoversOnlyTiedAvailableNodes) {
    place(100, 100, 8);
    place(300, 200, 8);
    place(10, 10, 8);
    g.addlink(1, 2, 0, 0);
    trectangle r;
    g.getrectangularhull(r, true);
    EXPECT_EQ(r, (trectangle{96, 304, 96, 204}));
    int32_t cx = -1, cy = -1;
    g.getcenter(cx, cy, false);
    EXPECT_EQ(cx, 200);
    EXPECT_EQ(cy, 150);
    g.links[1].active = false;
    g.getrectangularhull(r, true);
    // With the only tie inactive no node counts, and the hull keeps its empty starting values,
    // right and bottom at 0.
    EXPECT_EQ(r, (trectangle{2147483647, 0, 2147483647, 0}));
    g.getcenter(cx, cy, false);
    EXPECT_EQ(cx, 200);
}

// place uses size 0 here, so no marker padding enters the hull.
TEST_F(geometry, ZoomGrowsTiedNodesAndShiftsIsolates) {
    place(100, 100);
    place(300, 100);
    place(50, 50);
    g.addlink(1, 2, 0, 0);
    g.zoom(0.1);
    // Tied nodes spread by 10% about their hull centre x 200: 100 becomes 90 and 300 becomes 310;
    // untied node 3 moves from (50, 50) to (30, 40).
    EXPECT_EQ(positions(), (xy{{90, 100}, {310, 100}, {30, 40}}));
    g.links[1].active = false;
    // With no available tie a second zoom leaves every position unchanged.
    g.zoom(0.1);
    EXPECT_EQ(positions(), (xy{{90, 100}, {310, 100}, {30, 40}}));
}

TEST_F(geometry, RecenterMovesTiedNodesOnly) {
    place(100, 100);
    place(300, 200);
    place(5, 5);
    g.addlink(1, 2, 0, 0);
    // Nodes 1 and 2 both shift by (-20, -20) so the hull centre meets the area centre; untied node
    // 3 keeps (5, 5).
    g.recenter();
    // canvas 360 x 260: centre (180, 130); hull centre (200, 150).
    EXPECT_EQ(positions(), (xy{{80, 80}, {280, 180}, {5, 5}}));
}

TEST_F(geometry, RepositionFillsTheAreaAndStacksIsolates) {
    place(100, 100);
    place(300, 200);
    g.addlink(1, 2, 0, 0);
    for (int32_t k = 0; k < 2; ++k) {
        const int32_t i = place(150, 150, 8);
        g.node(i)->gapy = 5;
        g.node(i)->font.size = 11;
    }
    // Tied nodes are stretched onto the corners inside a 20-unit margin (20..380, 20..280); the
    // two untied nodes stack down the left margin at x 20, first at 44, then 24 further, a step
    // equal to size 8 + gapy 5 + font size 11.
    g.repositiontofillscreen(400, 300, true);
    EXPECT_EQ(positions(), (xy{{20, 20}, {380, 280}, {20, 44}, {20, 68}}));
}

TEST_F(geometry, RepositionWithoutWidthCentresThatAxis) {
    place(100, 100);
    place(100, 200);
    g.addlink(1, 2, 0, 0);
    // Both tied nodes share x 100, a zero width, so x goes to the middle 200 while y still fills
    // 20..280.
    g.repositiontofillscreen(400, 300, true);
    EXPECT_EQ(positions(), (xy{{200, 20}, {200, 280}}));
}

TEST_F(geometry, RepositionOfTielessAndSingleNodeNetworks) {
    place(100, 100);
    // A single untied node is left where it is.
    g.repositiontofillscreen(400, 300, true);
    EXPECT_EQ(positions(), (xy{{100, 100}}));
    place(300, 250);
    // With two untied nodes both are stacked aside, each at the margin x 20.
    g.repositiontofillscreen(400, 300, true);
    for (auto [x, y] : positions()) EXPECT_EQ(x, 20);
    g.repositiontofillscreen(true, true);
    // With no picture set, this form of the call leaves node 1's x at 7.
    drawimage = nullptr;
    g.node(1)->x = 7;
    g.repositiontofillscreen(true, true);
    EXPECT_EQ(g.node(1)->x, 7);
}

TEST_F(geometry, MoveIsolatesAsideGrowsYFirst) {
    place(100, 100, 8);
    g.node(1)->gapy = 5;
    g.node(1)->font.size = 11;
    // The single isolate goes to the left margin and one step of 24 below the 20 margin, as in the
    // fill test.
    g.moveisolatesaside(true);
    EXPECT_EQ(positions(), (xy{{20, 44}}));
}

// ---- Coordinates ------------------------------------------------------------------------------

TEST_F(geometry, SetCoordinatesRandomlyFollowsTheRuntimeGenerator) {
    place(0, 0);
    place(0, 0);
    place(0, 0);
    g.node(2)->active = false;
    // randseed is set and a copy of it stepped by next, so the test draws the same numbers in the
    // same order as the graph does.
    randseed = 12345;
    uint32_t seed = 12345;
    // Each draw advances the seed and scales it to 0..n-1 through the top 32 bits of the 64-bit
    // product.
    const auto next = [&seed](uint32_t n) {
        seed = seed * 134775813u + 1u;
        return int32_t((uint64_t{seed} * n) >> 32);
    };
    // Node 1 then node 3 each take one x draw over 360 and one y draw over 260, plus the margin
    // 20; hidden node 2 takes no draw and keeps (0, 0).
    const int32_t x1 = next(360) + 20, y1 = next(260) + 20;
    const int32_t x3 = next(360) + 20, y3 = next(260) + 20;
    g.setcoordinatesrandomly();
    EXPECT_EQ(positions(), (xy{{x1, y1}, {0, 0}, {x3, y3}}));

    // An empty area still takes its draw.
    drawrect = TRect{0, 0, 40, 300};
    randseed = 12345;
    seed = 12345;
    // A width-40 area leaves an x range of 0, yet one draw is still used; next(1) always yields 0
    // because the 64-bit product is shifted down by 32 bits.
    next(1);
    const int32_t yy1 = next(260) + 20;
    g.setcoordinatesrandomly();
    EXPECT_EQ(g.node(1)->x, 20);
    EXPECT_EQ(g.node(1)->y, yy1);
}

TEST_F(geometry, SetCoordinatesMapsColumnsOntoTheCanvas) {
    place(0, 0);
    place(0, 0);
    place(0, 0);
    g.node(3)->active = false;
    tsmat c;
    c.allocate(2, 2, 1, true, true);
    c.fput(1, 1, 1);
    c.fput(1, 2, 5);
    c.fput(2, 1, 3);
    c.fput(2, 2, 5);
    tdsl dsl;
    dsl.iappend(3);
    dsl.iappend(1);
    zoomx = 0.5;
    // Row p goes to the node dsl names at p: row 1 (1, 5) to hidden node 3 and row 2 (3, 5) to
    // node 1, while node 2, named by no row, keeps (0, 0). Node 1's x traces as 20 + (3 - 1) / 2 *
    // 260 * zoomx 0.5 = 150.
    g.setcoordinates(c, true, &dsl);
    // square: 260 x 260; column 1 range 2, column 2 range 0 (counts as 1).
    EXPECT_EQ(positions(), (xy{{150, 20}, {0, 0}, {20, 20}}));
}

TEST_F(geometry, ImportCoordinatesThenFitsTheSquare) {
    place(0, 0);
    place(0, 0);
    g.addlink(1, 2, 0, 0);
    tsmat c;
    c.allocate(2, 2, 1, true, true);
    c.fput(1, 1, 0);
    c.fput(1, 2, 0);
    c.fput(2, 1, 2);
    c.fput(2, 2, 1);
    // The matrix's two rows become nodes 1 and 2, and importing fills its row list with two
    // entries.
    g.importcoordinates(c);
    EXPECT_EQ(c.rdsl.n, 2);
    // Mapped onto (0,0)-(400,300), then fitted into 300 x 300 less the margins.
    EXPECT_EQ(positions(), (xy{{20, 20}, {280, 280}}));
}

TEST_F(geometry, CentroidAndCoalesce) {
    place(0, 0);
    place(10, 3);
    place(5, 100);
    tivec ids;
    ids.iappend(1);
    ids.iappend(2);
    int32_t x = 0, y = 0;
    // The centroid of nodes 1 and 2 is ((0 + 10) / 2, (0 + 3) / 2) = (5, 1.5).
    g.getcentroid(ids, x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 2);  // 1.5 rounds to 2
    // Each listed node moves halfway toward the centroid; node 3, not listed, stays; 2.5 to 2 and
    // 7.5 to 8 follow round-half-to-even.
    g.coalesce(ids, 0.5);
    // (0 + 5) / 2 = 2.5 -> 2, (0 + 2) / 2 = 1; (10 + 5) / 2 = 7.5 -> 8, (3 + 2) / 2 = 2.5 -> 2.
    EXPECT_EQ(positions(), (xy{{2, 1}, {8, 2}, {5, 100}}));
}

// ---- Older-generation coordinate matrices ----------------------------------------------------

// The rows of an older Single matrix, columns 1..nc.
std::vector<std::vector<float>> rowsof(const smatrix& m) {
    // Cells are read 1-based; a matrix with no rows yields an empty list.
    std::vector<std::vector<float>> out;
    for (int32_t i = 1; i <= m.nr; ++i) {
        std::vector<float> row;
        for (int32_t j = 1; j <= m.nc; ++j) row.push_back(static_cast<float>(m.fget(i, j)));
        out.push_back(row);
    }
    return out;
}

using crdrows = std::vector<std::vector<float>>;

TEST_F(geometry, Xy2crdPutsNodeIIntoRowI) {
    struct xycase {
        const char* name;
        int32_t allocrows, alloccols;  // 0: the matrix holds no cells
        int32_t ndim;
        crdrows expected;
    };
    // Node 2 is hidden and still copied; node 1 has z = 7.
    const std::vector<xycase> cases = {
        {"fresh, two columns", 0, 0, 2, {{3, 4}, {10, -2}, {5, 5}}},
        {"fresh, three columns", 0, 0, 3, {{3, 4, 7}, {10, -2, 0}, {5, 5, 0}}},
        {"allocated 3 x 3, two columns: column 3 untouched",
         3,
         3,
         2,
         {{3, 4, 9}, {10, -2, 9}, {5, 5, 9}}},
        {"allocated smaller than np", 2, 2, 2, {{3, 4}, {10, -2}}},
    };
    place(3, 4);
    place(10, -2);
    place(5, 5);
    g.node(1)->z = 7;
    g.node(2)->active = false;
    // Each case starts from a fresh matrix, either empty or pre-filled with 9 so untouched cells
    // stay visible.
    for (const xycase& c : cases) {
        smatrix crd;
        if (c.allocrows > 0) {
            crd.allocsize(c.allocrows, c.alloccols);
            for (int32_t i = 1; i <= c.allocrows; ++i) {
                for (int32_t j = 1; j <= c.alloccols; ++j) crd.fput(i, j, 9);
            }
        }
        // A fresh matrix gets np rows and ndim columns with a third column from z; a pre-sized
        // matrix keeps its shape, so extra columns keep 9 and rows beyond its size drop node 3.
        g.xy2crd(crd, c.ndim);
        EXPECT_EQ(rowsof(crd), c.expected) << c.name;
    }
}

TEST_F(geometry, Crd2xyRoundsHalfToEven) {
    struct crdcase {
        float x, y;
        std::pair<int32_t, int32_t> expected;
    };
    const std::vector<crdcase> cases = {{2.5F, 3.5F, {2, 4}},
                                        {-2.5F, 7.4F, {-2, 7}},
                                        {0.5F, 1.5F, {0, 2}},
                                        {99.6F, -0.4F, {100, 0}}};
    const int32_t n = static_cast<int32_t>(cases.size());
    // One more node than there are rows, so the last node shows what happens beyond the matrix.
    for (int32_t i = 1; i <= n + 1; ++i) place(-1, -1);
    g.node(2)->active = false;  // set whatever its flags
    smatrix crd;
    crd.allocsize(n, 2);
    for (int32_t i = 1; i <= n; ++i) {
        crd.fput(i, 1, cases[std::size_t(i - 1)].x);
        crd.fput(i, 2, cases[std::size_t(i - 1)].y);
    }
    // Row i sets node i, hidden ones included; halves round to even: 2.5 to 2, 3.5 to 4, -2.5 to
    // -2.
    g.crd2xy(crd);
    xy expected;
    for (const crdcase& c : cases) expected.push_back(c.expected);
    expected.emplace_back(-1, -1);  // beyond crd's rows: kept
    EXPECT_EQ(positions(), expected);

    // Through a matrix and back, whole positions come out unchanged.
    g.node(1)->x = 17;
    g.node(1)->y = -30;
    const xy before = positions();
    smatrix round;
    g.xy2crd(round, 2);
    // Whole numbers pass through the matrix exactly, so writing and reading back restores every
    // position.
    g.crd2xy(round);
    EXPECT_EQ(positions(), before);
}

TEST_F(geometry, RescalecrdMapsEachColumnOntoTheRange) {
    struct rescalecase {
        const char* name;
        std::vector<float> column;
        double lo, hi;
        std::vector<float> expected;
    };
    const std::vector<rescalecase> cases = {
        {"onto -2..2", {0, 5, 10}, -2, 2, {-2, 0, 2}},
        {"unsorted onto 0.1..0.9", {3, 1, 2}, 0.1, 0.9, {0.9F, 0.1F, 0.5F}},
        {"negative values", {-4, -1, -2}, 0, 3, {0, 3, 2}},
        {"reversed bounds", {0, 10, 5}, 2, -2, {2, -2, 0}},
        {"constant onto -2..2", {7, 7, 7}, -2, 2, {0, 0, 0}},
        {"constant onto 0.1..0.9", {1, 1, 1}, 0.1, 0.9, {0.5F, 0.5F, 0.5F}},
        {"constant onto 1..4", {-3, -3, -3}, 1, 4, {2.5F, 2.5F, 2.5F}},
    };
    // Every case is one column of a single matrix: columns are rescaled each on its own.
    for (const rescalecase& c : cases) {
        smatrix crd;
        crd.allocsize(3, 2);
        for (int32_t i = 1; i <= 3; ++i) {
            crd.fput(i, 1, c.column[std::size_t(i - 1)]);
            crd.fput(i, 2, 100.0L * i);  // rescaled to lo, mid, hi on its own
        }
        // Each column is mapped linearly from its own min..max onto lo..hi; for {3, 1, 2} onto
        // 0.1..0.9, min 1 and max 3 give 0.9, 0.1 and 0.5. Reversed bounds flip the order, and a
        // constant column goes to the midpoint, as (0.1 + 0.9) / 2 = 0.5.
        rescalecrd(crd, c.lo, c.hi);
        for (int32_t i = 1; i <= 3; ++i) {
            EXPECT_FLOAT_EQ(static_cast<float>(crd.fget(i, 1)), c.expected[std::size_t(i - 1)])
                << c.name << " row " << i;
        }
        EXPECT_FLOAT_EQ(static_cast<float>(crd.fget(1, 2)), static_cast<float>(c.lo)) << c.name;
        EXPECT_FLOAT_EQ(static_cast<float>(crd.fget(3, 2)), static_cast<float>(c.hi)) << c.name;
    }
    smatrix empty;
    // An empty matrix passes through with no rows.
    rescalecrd(empty, -2, 2);
    EXPECT_EQ(empty.nr, 0);
}

// ---- Looks by attribute -----------------------------------------------------------------------

struct sizecase {
    std::vector<std::string> values;
    int32_t lo, hi;
    std::vector<int32_t> sizes;
};

TEST_F(geometry, SizeByAttribute) {
    // Taken as they stand: bounds 6 and 20 turn 0, 5, 10 into 6, 16, 26, swapping the bounds
    // reverses that, a constant attribute leaves each size at the 1 set when the node was added,
    // and the non-number "abc" ends at 6 as 0 does.
    const sizecase cases[] = {
        {{"0", "5", "10"}, 6, 20, {6, 16, 26}},   {{"0", "5", "10"}, 20, 6, {26, 16, 6}},
        {{"0", "1", "2"}, 0, 5, {0, 2, 5}},       {{"3", "3", "3"}, 6, 20, {1, 1, 1}},
        {{"abc", "5", "10"}, 6, 20, {6, 16, 26}},
    };
    for (const sizecase& c : cases) {
        TGraph h;
        for (const std::string& v : c.values) {
            const int32_t i = h.addnode(0, 0, "");
            h.node(i)->size = 1;
            h.setattributestring(i, h.GetAttributePosition("v", true), v);
        }
        // currentattr names the only attribute before the call with -1.
        h.currentattr = 1;
        h.sizebyattrib(-1, c.lo, c.hi);
        std::vector<int32_t> sizes;
        for (int32_t i = 1; i <= h.np; ++i) sizes.push_back(h.node(i)->size);
        EXPECT_EQ(sizes, c.sizes) << c.values[0] << " " << c.lo << " " << c.hi;
    }
    TGraph h;
    h.addnode(0, 0, "");
    h.addnode(0, 0, "");
    h.GetAttributePosition("v", true);
    h.setattributestring(2, 1, "4");
    // The name "V" finds attribute "v" regardless of case, giving node 2 size 5; an unknown name
    // changes no size.
    h.sizebyattrib("V", 2, 3);
    EXPECT_EQ(h.node(2)->size, 5);
    h.sizebyattrib("absent", 9, 9);
    EXPECT_EQ(h.node(2)->size, 5);
}

TEST_F(geometry, ColourAndShapeByAttributeNumberFirstAppearances) {
    for (const char* v : {"b", "a", "b", "c", "a"}) {
        const int32_t i = g.addnode(0, 0, "");
        g.setattributestring(i, g.GetAttributePosition("v", true), v);
    }
    g.node(5)->active = false;
    // Distinct values are numbered by first appearance (b, a, c), so nodes with equal values share
    // a colour and shape, while hidden node 5 gets a look of its own.
    g.colorbyattrib(1);
    g.shapebyattrib(1);
    std::vector<TColor> colours;
    std::vector<tshape> shapes;
    for (int32_t i = 1; i <= 5; ++i) {
        colours.push_back(g.node(i)->color);
        shapes.push_back(g.node(i)->shape);
    }
    EXPECT_EQ(colours, (std::vector<TColor>{clRed, clBlue, clRed, clBlack, clHighlight}));
    EXPECT_EQ(shapes,
              (std::vector<tshape>{shcircle, shsquare, shcircle, shuptriangle, shroundedsquare}));
}

TEST_F(geometry, LabelByAttribute) {
    for (const char* v : {"1", "2.5"}) {
        const int32_t i = g.addnode(0, 0, "");
        g.setattributestring(i, g.GetAttributePosition("v", true), v);
    }
    // With only numbers present, labels show two decimals.
    g.labelbyattrib(1, 2);
    EXPECT_EQ(g.node(1)->labeltext, "1.00");
    EXPECT_EQ(g.node(2)->labeltext, "2.50");
    const int32_t i = g.addnode(0, 0, "");
    g.setattributestring(i, 1, " x ");
    // Once a non-number is among the values, each label is the text as stored with spaces trimmed.
    g.labelbyattrib(1, 2);
    EXPECT_EQ(g.node(1)->labeltext, "1");
    EXPECT_EQ(g.node(2)->labeltext, "2.5");
    EXPECT_EQ(g.node(3)->labeltext, "x");
    // An attribute number past the last leaves labels as they were.
    g.labelbyattrib(5, 2);
    EXPECT_EQ(g.node(3)->labeltext, "x");
}

// ---- Selection --------------------------------------------------------------------------------

TEST_F(geometry, OnpointFindsTheLowestIndexWhateverItsFlags) {
    place(100, 100, 8);
    place(104, 100, 8);
    g.node(1)->active = false;
    // Point 103 lies on both markers and node 1, the lowest index, wins although it is hidden; 111
    // reaches only node 2 and 113 neither.
    EXPECT_EQ(g.onpoint(103, 100), 1);
    EXPECT_EQ(g.onpoint(111, 100), 2);
    EXPECT_EQ(g.onpoint(113, 100), 0);
    // With no ties online gives the same value as nl.
    EXPECT_EQ(g.online(0, 0), g.nl);
}

TEST_F(geometry, RubberBandSelection) {
    place(10, 10);
    place(50, 50);
    place(90, 90);
    g.node(3)->active = false;
    // The band holds nodes 1 and 2; hidden node 3 lies outside it, and selected nodes take the
    // bsDiagCross style.
    EXPECT_TRUE(g.selectnodesinrect(TRect{0, 0, 60, 60}));
    EXPECT_FALSE(g.noneselected);
    tivec ids;
    g.getlistofselected(ids);
    EXPECT_EQ(ids.n, 2);
    EXPECT_EQ(g.node(1)->style, bsDiagCross);
    // An empty band unselects all but leaves noneselected false.
    g.selectnodesinrect(TRect{200, 200, 210, 210});
    EXPECT_FALSE(g.noneselected);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(g.nodeavailorselected(i)) << i;
    EXPECT_FALSE(g.getanyselected());
    EXPECT_TRUE(g.noneselected);
    // Once noneselected is true the same call reports availability, so node 1 counts and hidden
    // node 3 does not.
    EXPECT_TRUE(g.nodeavailorselected(1));
    EXPECT_FALSE(g.nodeavailorselected(3));
    g.selectnodesinrect(TRect{0, 0, 60, 60});
    // unselectall also restores the solid style and sets noneselected.
    g.unselectall(false);
    EXPECT_TRUE(g.noneselected);
    EXPECT_EQ(g.node(1)->style, bsSolid);
    tivec avail;
    g.getavailablenodes(avail);
    EXPECT_EQ(avail.n, 2);
    // Available nodes are listed by ID, here 1 and 2.
    EXPECT_EQ(avail.getvalue(2), 2);
}

// ---- Degrees and matrix views -----------------------------------------------------------------

// Seven nodes (4 hidden) with a dead tie, a self-loop, a sym tie, a repeated tie, a tie to the
// hidden node and a tie with a missing end; see fixtures/matrixviews.py.
void buildviews(TGraph& g) {
    // Ties are numbered 1..10 in order added, and later tests use those numbers: 3 is the dead 3
    // -> 1, 4 the loop, 5 sym, 6 the repeat of 1 -> 2, 7 goes to hidden node 4, 8 is 6 -> 1, 9
    // goes to absent node 99.
    for (int32_t i = 1; i <= 7; ++i) g.addnode(10 * i, 10, "");
    g.node(4)->active = false;
    g.getrelationid("r", true);
    g.addlink(1, 2, 1, 2);
    g.addlink(2, 3, 1, 3);
    g.addlink(3, 1, 1, 1.5F);
    g.links[3].alive = false;
    g.addlink(3, 3, 1, 4);
    g.addlink(5, 6, 1, 2);
    g.links[5].sym = true;
    g.addlink(1, 2, 1, 5);
    g.addlink(2, 4, 1, 1);
    g.addlink(6, 1, 1, 0.5F);
    g.addlink(5, 99, 1, 1);
    g.addlink(6, 5, 1, 3);
}

std::map<std::string, std::vector<double>> expectedviews() {
    // Each line is a key followed by numbers; an unreadable file gives an empty map, which the
    // count check below catches and at() lookups elsewhere throw on.
    std::ifstream in(std::string(GRAVLIN_FIXTURES) + "/matrixviews_expected.txt");
    std::map<std::string, std::vector<double>> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        // Ego lines carry the ego's ID as a second word, so keys read like "ego 3".
        if (key == "ego") {
            std::string ego;
            words >> ego;
            key += " " + ego;
        }
        for (std::string w; words >> w;) out[key].push_back(std::stod(w));
    }
    return out;
}

TEST_F(geometry, DegreesAgainstNetworkx) {
    buildviews(g);
    const auto expected = expectedviews();
    ASSERT_EQ(expected.count("deg"), 1u);
    tivec d;
    g.getdegree(d);
    ASSERT_EQ(d.n, 7);
    // Degrees of all seven nodes, hidden node 4 included, must equal the fixture's.
    for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(d.getvalue(i), expected.at("deg")[i - 1]) << i;
}

TEST_F(geometry, ValuedMatrixAgainstNumpy) {
    buildviews(g);
    const auto expected = expectedviews();
    // Both rules give a 6 x 6 matrix over available nodes, so position 4 is node 5 after hidden
    // node 4 is skipped.
    for (auto [name, rule] : {std::pair{"union", sy_union}, std::pair{"sum", sy_sum}}) {
        tsmat m;
        ASSERT_TRUE(g.buildactivevaluedmatrix(m, 1, rule));
        ASSERT_EQ(m.nr, 6);
        EXPECT_EQ(m.rdsl.getvalue(4), 5);
        for (int32_t i = 1; i <= 6; ++i) {
            for (int32_t j = 1; j <= 6; ++j) {
                EXPECT_FLOAT_EQ(m.fget(i, j), expected.at(name)[std::size_t((i - 1) * 6 + j - 1)])
                    << name << " " << i << "," << j;
            }
        }
    }
    // Hidden and dead ties between available nodes count in the full form.
    tsmat all;
    // The full form includes dead tie 3 -> 1 with its value 1.5.
    ASSERT_TRUE(g.buildvaluedmatrix(all, 1, sy_none));
    EXPECT_EQ(all.fget(3, 1), 1.5F);
    tsmat none;
    // The active form drops the dead tie, and the two 1 -> 2 ties, valued 2 and 5, give 5.
    g.buildactivevaluedmatrix(none, 1, sy_none);
    EXPECT_EQ(none.fget(3, 1), 0);
    EXPECT_EQ(none.fget(1, 2), 5);
}

TEST_F(geometry, EgoNetworksAgainstNetworkx) {
    buildviews(g);
    const auto expected = expectedviews();
    // Members are sorted before comparison, since the fixture lists them as a set while the net
    // orders them by discovery.
    for (int32_t ego : {1, 2, 3, 5, 6, 7}) {
        timat m;
        ASSERT_TRUE(g.getegonet(m, ego, false));
        std::vector<double> members;
        for (int32_t p = 1; p <= m.rdsl.n; ++p) members.push_back(m.rdsl.getvalue(p));
        EXPECT_EQ(m.nr, m.rdsl.n);
        EXPECT_EQ(m.rdsl.getvalue(1), ego);
        std::vector<double> sorted = members;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected.at("ego " + std::to_string(ego))) << ego;
    }
    // Ego 1: itself, then 2 (tie 1), then 6 (tie 8); ties among them by position.
    timat m;
    // Ego 1 reaches 2 through tie 1 and 6 through tie 8; rdvn carries each member's ID as text.
    g.getegonet(m, 1, false);
    EXPECT_EQ(m.rdsl.getvalue(2), 2);
    EXPECT_EQ(m.rdsl.getvalue(3), 6);
    EXPECT_EQ(m.rdvn.getvalue(3), "6");
    EXPECT_EQ(m.iget(1, 2), 1);
    EXPECT_EQ(m.iget(2, 1), 0);
    EXPECT_EQ(m.iget(3, 1), 1);
    // With true the 1 -> 2 arc is mirrored, so cell (2, 1) becomes 1.
    g.getegonet(m, 1, true);
    EXPECT_EQ(m.iget(2, 1), 1);
    timat iso;
    // An ego with no ties gives a 1 x 1 zero matrix.
    g.getegonet(iso, 7, true);
    EXPECT_EQ(iso.nr, 1);
    EXPECT_EQ(iso.nc, 1);
    EXPECT_EQ(iso.iget(1, 1), 0);
}

TEST_F(geometry, AdjacencyMatricesUseKeysAndTheTiesOwnSym) {
    buildviews(g);
    timat m;
    // Rows and columns cover the six available nodes and are labelled with their IDs, so index 4
    // is node 5 and index 5 is node 6.
    ASSERT_TRUE(g.getadjacencymatrix(m, false));
    ASSERT_EQ(m.nr, 6);
    EXPECT_EQ(m.rdvn.getvalue(4), "5");
    EXPECT_EQ(m.cdvn.getvalue(5), "6");
    EXPECT_EQ(m.iget(4, 5), 1);  // 5 -> 6
    EXPECT_EQ(m.iget(5, 4), 1);  // its sym cell (and 6 -> 5)
    EXPECT_EQ(m.iget(2, 1), 0);
    EXPECT_EQ(m.iget(3, 3), 1);
    timat full;
    // The full form keeps all seven IDs as indices, yet the tie to hidden node 4 still adds no
    // cell.
    g.getfulladjacencymatrix(full, true);
    EXPECT_EQ(full.nr, 7);
    EXPECT_EQ(full.iget(2, 4), 0);  // the hidden node's tie is not available
    EXPECT_EQ(full.iget(5, 6), 1);
}

// The alters of each row of an adjacency list, rows 1..nr.
template <class list, class alterfn>
std::vector<std::vector<int32_t>> altersof(const list& adj, alterfn alter) {
    // Rows are 1..nr; alter reads the k-th neighbour through whichever accessor the list type
    // offers.
    std::vector<std::vector<int32_t>> out;
    for (int32_t i = 1; i <= adj.nr; ++i) {
        std::vector<int32_t> row;
        for (int32_t k = 1; k <= adj.nalter(i); ++k) row.push_back(alter(adj, i, k));
        out.push_back(row);
    }
    return out;
}

TEST_F(geometry, OlderSymmetricAdjacencyEqualsTheNewer) {
    buildviews(g);
    // Ties in order: 1-2, 2-3, the loop 3-3, 5-6, 6-1; the dead tie, the repeat, the tie to the
    // hidden node and the end-less tie add nothing.
    const std::vector<std::vector<int32_t>> expected = {{2, 6}, {1, 3}, {2, 3}, {},
                                                        {6},    {5, 1}, {}};
    tadjlist newer;
    ASSERT_TRUE(g.buildsymadj(newer));
    adjlist older;
    // The older list is pre-filled with nine rows and an 8 -> 1 entry that the rebuild must clear.
    older.alloc(9, 9);
    older.nr = 9;
    older.addlink(8, 1);  // stale content from earlier use goes
    errorcode = 3;        // and so does a stale error code
    ASSERT_TRUE(g.buildsymadj(older));
    // The rebuild resizes to the seven nodes.
    EXPECT_EQ(older.nr, 7);
    EXPECT_EQ(older.nc, 7);
    const auto oldalter = [](const adjlist& a, int32_t i, int32_t k) { return a.alter(i, k); };
    const auto newalter = [](const tadjlist& a, int32_t i, int32_t k) { return a.getalter(i, k); };
    EXPECT_EQ(altersof(older, oldalter), expected);
    EXPECT_EQ(altersof(newer, newalter), expected);
    // Row 8 lies beyond the new nr of 7 and reports no alters, so the stale entry is gone.
    EXPECT_EQ(older.nalter(8), 0);
    // The degrees the older list gives are those networkx gives.
    const auto deg = expectedviews().at("deg");
    for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(older.nalter(i), deg[std::size_t(i - 1)]) << i;
}

TEST_F(geometry, AdjacencyListFlags) {
    buildviews(g);
    struct flagcase {
        bool needsym, transpose, allnodes, allties;
        int32_t n;
        std::vector<std::vector<int32_t>> rows;
    };
    // Positions over available nodes 1 2 3 5 6 7 -> 1..6; over all nodes -> IDs.
    const flagcase cases[] = {
        {false, false, false, false, 6, {{2, 2}, {3}, {}, {5}, {1, 4}, {}}},
        {false, true, false, false, 6, {{5}, {1, 1}, {2}, {5}, {4}, {}}},
        {true, false, false, false, 6, {{2, 5}, {1, 3}, {2}, {5}, {4, 1}, {}}},
        {false, false, true, false, 7, {{2, 2}, {3}, {}, {}, {6}, {1, 5}, {}}},
        {false, false, true, true, 7, {{2, 2}, {3, 4}, {1}, {}, {6}, {1, 5}, {}}},
        {false, false, false, true, 6, {{2, 2}, {3}, {1}, {5}, {1, 4}, {}}},
    };
    for (const flagcase& c : cases) {
        tadjlist adj;
        ASSERT_TRUE(g.buildadjlist(adj, c.needsym, c.transpose, c.allnodes, c.allties));
        ASSERT_EQ(adj.nr, c.n);
        std::vector<std::vector<int32_t>> rows;
        for (int32_t i = 1; i <= adj.nr; ++i) {
            std::vector<int32_t> row;
            for (int32_t k = 1; k <= adj.nalter(i); ++k) row.push_back(adj.getalter(i, k));
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.rows) << c.needsym << c.transpose << c.allnodes << c.allties;
    }
}

TEST_F(geometry, AdjacencyListWithAllTiesSkipsTiesLeavingTheNumbering) {
    buildviews(g);
    TGraph h;
    buildviews(h);
    h.links[7].t = h.links[7].f;  // 2 -> hidden 4 becomes a loop, which adds no arc
    tadjlist with, without;
    g.buildadjlist(with, false, false, false, true);
    h.buildadjlist(without, false, false, false, true);
    // Equal lists show that tie 2 -> hidden 4 adds no arc under available-node numbering, and no
    // alter comes out as position 0.
    ASSERT_EQ(with.nr, without.nr);
    for (int32_t i = 1; i <= with.nr; ++i) {
        ASSERT_EQ(with.nalter(i), without.nalter(i)) << i;
        for (int32_t k = 1; k <= with.nalter(i); ++k) {
            EXPECT_NE(with.getalter(i, k), 0);
            EXPECT_EQ(with.getalter(i, k), without.getalter(i, k));
        }
    }
}

TEST_F(geometry, ActiveAdjacencyListsNumberTheirNodes) {
    buildviews(g);
    tadjlist adj;
    // Hidden node 4 and untied node 7 are left out; rdsl maps each position back to its ID.
    ASSERT_TRUE(g.buildactivenonisolateadjlist(adj, false));
    std::vector<int32_t> order;
    for (int32_t p = 1; p <= adj.rdsl.n; ++p) order.push_back(adj.rdsl.getvalue(p));
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 5, 6}));
    EXPECT_EQ(adj.nalter(1), 2);  // 1 -> 2 twice
    EXPECT_EQ(adj.nalter(3), 1);  // the loop
    tadjlist sym;
    // This form keeps untied node 7, at position 6, and row 1 holds 2 and 6.
    g.buildactiveadjlist(sym, true);
    EXPECT_EQ(sym.nr, 6);
    EXPECT_EQ(sym.nalter(1), 2);
    EXPECT_EQ(sym.rdsl.getvalue(6), 7);
}

TEST_F(geometry, GetdistEqualsBreadthFirstDistances) {
    // A fixed seed keeps the random graphs the same on every run.
    std::mt19937 gen(7);
    for (int32_t round = 0; round < 20; ++round) {
        TGraph h;
        const int32_t n = 5 + round;
        for (int32_t i = 1; i <= n; ++i) h.addnode(0, 0, "");
        std::uniform_int_distribution<int32_t> pick(1, n);
        // Picks may repeat and coincide, so loops and repeated ties occur.
        for (int32_t k = 0; k < 2 * n; ++k) h.addlink(pick(gen), pick(gen), 0, 0);
        for (int32_t k = 1; k <= h.nl; k += 5) h.links[k].active = false;
        h.node(2)->active = false;
        bool allones = false;
        // Each available tie gets a dist, and allones reports whether all of them are 1.
        h.getdist(allones);
        tadjlist adj;
        h.buildsymadj(adj);
        timat d;
        int32_t count = 0;
        // Breadth-first distances over the same available ties serve as the reference for each
        // tie's ends.
        bfsdistances(adj, d, count, -1);
        bool ones = true;
        for (int32_t k = 1; k <= h.nl; ++k) {
            if (!h.linkavail(k)) continue;
            EXPECT_EQ(h.links[k].dist, d.iget(h.fromid(k), h.toid(k))) << round << " " << k;
            ones = ones && h.links[k].dist == 1;
        }
        EXPECT_EQ(allones, ones);
    }
    TGraph loop;
    loop.addnode(0, 0, "");
    loop.addnode(0, 0, "");
    loop.addlink(1, 2, 0, 0);
    bool allones = false;
    loop.getdist(allones);
    EXPECT_TRUE(allones);
    // A loop's distance is not 1, so one loop turns allones false.
    loop.addlink(2, 2, 0, 0);
    loop.getdist(allones);
    EXPECT_FALSE(allones);
}

// ---- Faults of the model seen through the views -----------------------------------------------

TEST_F(geometry, DeletedNodeLeavesEveryViewSound) {
    for (int32_t i = 1; i <= 3; ++i) place(10 * i, 10);
    g.addlink(1, 2, 0, 0);
    g.addlink(2, 3, 0, 0);
    g.addlink(1, 3, 0, 0);
    // Deleting node 2 makes ties 1 and 2 unavailable.
    g.deletenode(2);
    EXPECT_FALSE(g.linkavail(1));
    EXPECT_FALSE(g.linkavail(2));
    // Each following view must build after the deletion; node 1's only tie then counts for
    // nothing.
    g.draw(true);
    g.setdeg();
    EXPECT_EQ(g.node(1)->deg, 0);  // node 3's ID is now beyond np
    tadjlist adj;
    EXPECT_TRUE(g.buildsymadj(adj));
    adjlist older;
    EXPECT_TRUE(g.buildsymadj(older));
    EXPECT_EQ(older.nalter(1), 0);
    simatrix m;
    EXPECT_TRUE(g.buildsymadjmat(m));
    EXPECT_EQ(m.iget(1, 2), 0);
    bool allones = false;
    g.getdist(allones);
    // With no tie measured, allones stays true.
    EXPECT_TRUE(allones);
}

TEST_F(geometry, PlaceholderNodesLeaveEveryViewSound) {
    // buildpoint on an empty graph with index 5 succeeds, and drawing, the hull and degrees then
    // work over the result.
    EXPECT_TRUE(g.buildpoint(5, "e", "E"));
    g.draw(true);
    trectangle r;
    g.getrectangularhull(r, true);
    // No node counts toward the hull, so its right edge stays 0.
    EXPECT_EQ(r.right, 0);
    g.setdeg();
    EXPECT_EQ(g.node(5)->deg, 0);
}

// ---- Node-properties table --------------------------------------------------------------------

TEST_F(geometry, NodePropertiesTable) {
    g.addnode(0, 0, "Ann");
    g.addnode(0, 0, "Bob");
    g.addnode(0, 0, "Cy");
    g.node(2)->active = false;
    tclientdataset ds;
    // The table has one record per available node; hidden node 2 is left out.
    ASSERT_TRUE(g.buildNodepropertiesdataset(ds));
    std::vector<std::string> names;
    for (const tfielddef& f : ds.fields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"NodeKey", "UserId", "CoordsX", "CoordsY",
                                               "MarkerSize", "MarkerColor", "MarkerShape",
                                               "RimSize", "RimColor", "CaptionSize", "CaptionColor",
                                               "CaptionOffsetX", "CaptionOffsetY"}));
    EXPECT_EQ(ds.fields()[1].kind, ftString);
    EXPECT_EQ(ds.fields()[1].size, 25);
    EXPECT_EQ(ds.fields()[4].kind, ftInteger);
    EXPECT_EQ(ds.indexfield(), "NodeKey");
    ASSERT_EQ(ds.recordcount(), 2);
    // Records count from 0, so record 1 is node 3, whose UserId is its name after "G-"; its
    // CoordsX is left empty.
    EXPECT_EQ(std::get<int32_t>(*ds.value(1, 0)), 3);
    EXPECT_EQ(std::get<std::string>(*ds.value(1, 1)), "G-Cy");
    EXPECT_FALSE(ds.value(1, 2).has_value());
}

// The attributes of each <row .../> element of an XML text, as written (entities kept).
std::vector<std::map<std::string, std::string>> xmlrows(const std::string& text) {
    std::vector<std::map<std::string, std::string>> rows;
    // Each "<row " starts a record, ending at the next "/>".
    for (std::size_t at = text.find("<row "); at != std::string::npos;
         at = text.find("<row ", at + 1)) {
        const std::size_t end = text.find("/>", at);
        std::map<std::string, std::string> values;
        std::size_t p = at + 4;
        while (true) {
            const std::size_t eq = text.find("=\"", p);
            // An attribute found beyond the row's end belongs to a later row, so the scan stops.
            if (eq == std::string::npos || eq > end) break;
            // The attribute name runs from the space before =" up to it.
            const std::size_t name = text.rfind(' ', eq) + 1;
            const std::size_t close = text.find('"', eq + 2);
            values[text.substr(name, eq - name)] = text.substr(eq + 2, close - eq - 2);
            p = close + 1;
        }
        rows.push_back(values);
    }
    return rows;
}

TEST_F(geometry, NodePropertiesSavedAsXmlReadBack) {
    g.addnode(0, 0, "A&B");
    g.addnode(0, 0, "");
    const tempfolder folder;
    const std::string fn = folder.path("nodeproperties.xml");
    // The file is read back as raw bytes so line endings survive.
    g.saveasxml(fn);
    const std::string text = readbytes(fn);
    const std::vector<std::map<std::string, std::string>> rows = xmlrows(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (std::map<std::string, std::string>{{"NodeKey", "1"}, {"UserId", "G-A&amp;B"}}));
    EXPECT_EQ(rows[1], (std::map<std::string, std::string>{{"NodeKey", "2"}, {"UserId", "2"}}));
    // Lines end in CR LF.
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST_F(geometry, UncalledOlderMatrixFormAndGeodesicLayout) {
    buildviews(g);
    simatrix m;
    m.allocsize(2, 2);
    m.iput(1, 1, 5);
    // The pre-sized 2 x 2 matrix with a stale 5 is resized to 7 x 7 and every cell rewritten.
    ASSERT_TRUE(g.buildsymadjmat(m));
    ASSERT_EQ(m.nr, 7);
    ASSERT_EQ(m.nc, 7);
    // 1 -> 2, 2 -> 3, 3 -> 3, 5 -> 6, 6 -> 1, 6 -> 5; no reverse cells, nothing else.
    const std::set<std::pair<int32_t, int32_t>> ones = {{1, 2}, {2, 3}, {3, 3},
                                                        {5, 6}, {6, 1}, {6, 5}};
    for (int32_t i = 1; i <= 7; ++i) {
        for (int32_t j = 1; j <= 7; ++j) {
            EXPECT_EQ(m.iget(i, j), ones.count({i, j}) ? 1 : 0) << i << "," << j;
        }
    }

    const xy before = positions();
    for (int32_t k = 1; k <= g.nl; ++k) g.links[k].dist = 9;
    for (int32_t i = 1; i <= g.np; ++i) g.node(i)->deg = 9;
    // The layout call leaves positions as they were but measures ties again and restores degrees.
    g.geodesiclayout(true, 1);
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(g.links[1].dist, 1);
    EXPECT_EQ(g.links[4].dist, 0);  // the loop
    // The dead tie keeps the 9 given above.
    EXPECT_EQ(g.links[3].dist, 9);  // dead: not measured
    const auto deg = expectedviews().at("deg");
    for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(g.node(i)->deg, deg[std::size_t(i - 1)]) << i;
}

TEST_F(geometry, UncalledMatrixFormsAndHullCorners) {
    buildviews(g);
    timat a;
    // Five rows for the available nodes with ties (1, 2, 3, 5, 6); true mirrors arcs, so 1 -> 2
    // also fills (2, 1).
    ASSERT_TRUE(g.buildactivenonisolateadjacencymatrix(a, true));
    EXPECT_EQ(a.nr, 5);
    EXPECT_EQ(a.iget(2, 1), 1);
    EXPECT_EQ(a.iget(3, 3), 1);
    EXPECT_EQ(a.rdsl.getvalue(4), 5);
    tivec ids;
    ids.iappend(2);
    ids.iappend(1);
    ids.iappend(3);
    timat m;
    // Rows follow the list's order: position 1 is node 2, position 2 node 1 and position 3 node 3.
    ASSERT_TRUE(g.getadjacencymatrix(m, ids));
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.iget(2, 1), 1);  // 1 -> 2
    EXPECT_EQ(m.iget(1, 3), 1);  // 2 -> 3
    EXPECT_EQ(m.iget(3, 2), 1);  // 3 -> 1 is dead but active
    EXPECT_EQ(m.iget(3, 1), 0);
    for (int32_t i = 1; i <= g.np; ++i) g.node(i)->labelvisible = false;
    trectangle r;
    std::array<int32_t, 4> pts{};
    // Untied node 7 at x 70 is outside; the right edge 64 is node 6's x 60 plus half its size. pts
    // comes back holding nodes 1 and 6.
    g.getrectangularhull(r, pts, true);
    EXPECT_EQ(r, (trectangle{6, 64, 6, 14}));
    EXPECT_EQ(pts, (std::array<int32_t, 4>{1, 6, 6, 6}));
}

}  // namespace
}  // namespace gravlin
