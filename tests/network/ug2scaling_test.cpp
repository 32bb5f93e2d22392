/*
 * Checks the scaling helpers and two layouts: column rescaling, the additive constant, classical
 * scaling and its core decomposition, stress measures, and the Gower and PCA layouts on the
 * program's graph. Many expectations come from numpy results stored in a fixture text file and
 * read into a map by "name key". Matrices are 1-based and built from nested vectors by helpers
 * that return owning pointers. The layout fixture resets program state and points the drawing
 * globals at a recording picture before each test.
 */
#include "network/ug2scaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"

namespace gravlin {
namespace {

using rows = std::vector<std::vector<double>>;

// A Single matrix of the rows' shape; an empty input gives 0 x 0.
std::unique_ptr<tsmat> singles(const rows& r) {
    auto m = std::make_unique<tsmat>();
    const int32_t nr = static_cast<int32_t>(r.size());
    const int32_t nc = nr == 0 ? 0 : static_cast<int32_t>(r[0].size());
    m->allocsize(nr, nc);
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) m->fput(i, j, r[i - 1][j - 1]);
    return m;
}

// An Integer matrix that is n x n, with n taken from the row count; each cell is truncated toward
// zero by the cast.
std::unique_ptr<timat> integers(const rows& r) {
    auto m = std::make_unique<timat>();
    const int32_t n = static_cast<int32_t>(r.size());
    m->allocsize(n, n);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) m->iput(i, j, static_cast<int32_t>(r[i - 1][j - 1]));
    return m;
}

// Cells of m as nested vectors, so they can be compared with expectnear.
rows cellsof(const tsmat& m) {
    rows out(static_cast<std::size_t>(m.nr));
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) out[i - 1].push_back(double(m.fget(i, j)));
    return out;
}

void expectnear(const rows& got, const rows& want, double tol) {
    // Shapes are asserted before any cell is read, so a short row cannot be indexed.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << "row " << i + 1;
        for (std::size_t j = 0; j < got[i].size(); ++j)
            EXPECT_NEAR(got[i][j], want[i][j], tol) << "cell " << i + 1 << "," << j + 1;
    }
}

// Column j of m, rows 1..m.nr.
std::vector<double> column(const tsmat& m, int32_t j) {
    std::vector<double> out;
    for (int32_t i = 1; i <= m.nr; ++i) out.push_back(double(m.fget(i, j)));
    return out;
}

// Whether got equals want or its reflection, within tol.
bool sameuptosign(const std::vector<double>& got, const std::vector<double>& want, double tol) {
    if (got.size() != want.size()) return false;
    // Tracks equality with want and with its negation in one pass; for example, (1, -1) against
    // (-1, 1) fails plus but keeps minus.
    bool plus = true, minus = true;
    for (std::size_t i = 0; i < got.size(); ++i) {
        plus = plus && std::fabs(got[i] - want[i]) <= tol;
        minus = minus && std::fabs(got[i] + want[i]) <= tol;
    }
    return plus || minus;
}

// The values classical.py computed with numpy, by "case key".
std::map<std::string, std::vector<double>> numpyscaling() {
    // The file sits under the directory given by GRAVLIN_FIXTURES. A missing file yields an empty
    // map, which the count checks in the tests then catch.
    std::ifstream in(std::string(GRAVLIN_FIXTURES) + "/scaling/classical_expected.txt");
    std::map<std::string, std::vector<double>> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, key;
        words >> name >> key;
        // Each line is a name, a key and numbers; for example, "path5 dist ..." becomes the entry
        // "path5 dist". A repeated name and key would append to the same entry.
        auto& cells = out[name + " " + key];
        for (std::string w; words >> w;) {
            double x = 0;
            // A word that does not parse leaves x at 0.
            std::from_chars(w.data(), w.data() + w.size(), x);
            cells.push_back(x);
        }
    }
    return out;
}

// The distance matrix of a case, n x n.
rows distancesof(const std::vector<double>& flat) {
    // The side is the rounded square root of the count: 25 values give 5 x 5, and row i takes
    // values i*n up to (i+1)*n.
    const auto n = static_cast<std::size_t>(std::lround(std::sqrt(double(flat.size()))));
    rows out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i].assign(flat.begin() + long(i * n), flat.begin() + long((i + 1) * n));
    return out;
}

// ---- Rescaling columns ------------------------------------------------------------------------

TEST(RescaleColumns, MapsEachColumnOntoTheBounds) {
    struct row {
        rows in;
        rows out;
    };
    // Each case is run through both rescalecolumns and rescalecoordinates, which must agree on
    // ordinary values. For example, 0, 5, 10 on -2 .. 2 map linearly to -2, 0, 2.
    const std::vector<row> cases = {
        {{{0}, {5}, {10}}, {{-2}, {0}, {2}}},
        {{{3}, {3}, {3}}, {{0}, {0}, {0}}},
        // Columns are fitted on their own.
        {{{0, 7}, {5, 7}, {10, 1}}, {{-2, 2}, {0, 2}, {2, -2}}},
        {{{-4}, {-1}}, {{-2}, {2}}},
    };
    for (const auto& c : cases) {
        auto ap = singles(c.in);
        tsmat& a = *ap;
        rescalecolumns(a, -2, 2);
        expectnear(cellsof(a), c.out, 1e-6);
        auto bp = singles(c.in);
        tsmat& b = *bp;
        rescalecoordinates(b, -2, 2);
        expectnear(cellsof(b), c.out, 1e-6);
    }
}

TEST(RescaleColumns, ConstantColumnTakesTheMidpoint) {
    auto ap = singles({{4}, {4}});
    tsmat& a = *ap;
    // The midpoint of 10 and 30 is 20, and the tolerance is 0.
    rescalecolumns(a, 10, 30);
    expectnear(cellsof(a), {{20}, {20}}, 0);
}

// The Double form starts its extremes at -1E37 and 1E38, so a column lying wholly below -1E37
// or above 1E38 keeps the start as one of its ends; the Single form starts at the Single
// range's ends and always finds the column's own extremes.
TEST(RescaleColumns, CoordinateFormStartsItsExtremesAtTheMissingValues) {
    const rows low = {{-3e37}, {-2e37}};
    const rows high = {{2e38}, {3e38}};
    auto ap = singles(low);
    tsmat& a = *ap;
    rescalecolumns(a, -2, 2);
    expectnear(cellsof(a), {{-2}, {2}}, 1e-5);
    auto bp = singles(low);
    tsmat& b = *bp;
    rescalecoordinates(b, -2, 2);
    // For the low column, the maximum stays at -1E37: -2e37 lies halfway from -3e37 to -1E37 and
    // so maps to -2 + 4 x 0.5 = 0.
    expectnear(cellsof(b), {{-2}, {0}}, 1e-5);
    auto cp = singles(high);
    tsmat& c = *cp;
    rescalecolumns(c, -2, 2);
    expectnear(cellsof(c), {{-2}, {2}}, 1e-5);
    auto dp = singles(high);
    tsmat& d = *dp;
    rescalecoordinates(d, -2, 2);
    // For the high column, the minimum stays at 1E38, so 2e38 is halfway to 3e38 and maps to 0.
    expectnear(cellsof(d), {{0}, {2}}, 1e-5);
}

// ---- Additive constant ------------------------------------------------------------------------

TEST(AdditiveConstant, AddsTheLargestTriangleExcessToEveryCell) {
    struct row {
        const char* what;
        rows in;
        rows out;
    };
    const std::vector<row> cases = {
        // d12 = 10 against the path 1-3-2 of length 2: c = 8, the diagonal too.
        {"violated", {{0, 10, 1}, {10, 0, 1}, {1, 1, 0}}, {{8, 18, 9}, {18, 8, 9}, {9, 9, 8}}},
        // Equal sides: every excess is 1 - 2 = -1, which lowers every cell.
        {"equilateral", {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
        {"collinear", {{0, 1, 3}, {1, 0, 2}, {3, 2, 0}}, {{0, 1, 3}, {1, 0, 2}, {3, 2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dp = singles(c.in);
        tsmat& d = *dp;
        additiveconstant(d);
        expectnear(cellsof(d), c.out, 1e-6);
    }
}

TEST(AdditiveConstant, FewerThanThreeNodesLeaveTheMatrixUnchanged) {
    // Two nodes, one node, and an empty matrix.
    for (const rows& in : {rows{{0, 5}, {5, 0}}, rows{{0}}, rows{}}) {
        auto dp = singles(in);
        tsmat& d = *dp;
        additiveconstant(d);
        expectnear(cellsof(d), in, 0);
    }
}

// ---- Classical scaling ------------------------------------------------------------------------

TEST(ClassicalScaling, TwoPointsGiveOneDimensionAndHalvesBeyond) {
    const rows prox = {{0, 2}, {2, 0}};
    tsmat a;
    a.allocsize(2, 2);
    // Two points at distance 2 give ±(1, -1), which keeps their separation. With only one positive
    // eigenvalue, column 2 is filled with 0.5.
    classicalscaling(*singles(prox), a);
    EXPECT_TRUE(sameuptosign(column(a, 1), {1, -1}, 1e-5));
    EXPECT_EQ(column(a, 2), (std::vector<double>{0.5, 0.5}));

    tsmat b;
    b.allocsize(2, 2);
    classicalscaling(*integers(prox), b);
    // A tolerance of 0: Integer input must give exactly the same cells as Single input.
    expectnear(cellsof(b), cellsof(a), 0);
}

TEST(ClassicalScaling, ColumnsBeyondThePositiveEigenvaluesAreHalf) {
    // Three collinear points: one positive eigenvalue, so columns 2 and 3 are filled.
    tsmat crd;
    crd.allocsize(3, 3);
    classicalscaling(*singles({{0, 1, 3}, {1, 0, 2}, {3, 2, 0}}), crd);
    // The points 0, 1, 3 centred on their mean 4/3 give -4/3, -1/3, 5/3.
    EXPECT_TRUE(sameuptosign(column(crd, 1), {-4.0 / 3, -1.0 / 3, 5.0 / 3}, 1e-5));
    EXPECT_EQ(column(crd, 2), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(column(crd, 3), (std::vector<double>{0.5, 0.5, 0.5}));
}

TEST(ClassicalScaling, CoreMatchesNumpyOnGeodesicDistances) {
    const auto expected = numpyscaling();
    for (const char* name : {"path5", "branch7", "twocomp"}) {
        SCOPED_TRACE(name);
        const std::string k = name;
        // Each case must appear exactly once under the dist key.
        ASSERT_EQ(expected.count(k + " dist"), 1u);
        auto dp = singles(distancesof(expected.at(k + " dist")));
        tsmat& d = *dp;
        tevec eig;
        // -1 shows whether the core sets count.
        int32_t count = -1;
        // The core writes the eigenvectors into the columns of d, which are compared with col1 and
        // col2 below.
        classicalscalingcore(d, eig, count);
        const auto& want = expected.at(k + " eig");
        ASSERT_EQ(eig.n, static_cast<int32_t>(want.size()));
        int32_t positive = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(double(eig.getvalue(int32_t(i) + 1)), want[i], 1e-4) << i + 1;
            if (want[i] > 1e-3) ++positive;
        }
        // Zero eigenvalues come out as rounding noise of the Single cells, which may lie above
        // the 1e-7 that count uses: count is at least the true rank and counts exactly the
        // eigenvalues above 1e-7.
        EXPECT_GE(count, positive);
        for (int32_t i = 1; i <= eig.n; ++i) {
            // Exactly the first count eigenvalues lie above 1e-7, so the values come out ordered
            // from largest down.
            EXPECT_EQ(i <= count, eig.getvalue(i) > 1e-7L) << i << " " << double(eig.getvalue(i));
        }
        EXPECT_TRUE(sameuptosign(column(d, 1), expected.at(k + " col1"), 1e-4));
        // The path's second eigenvalue is 0 and repeated: its vector is not determined.
        if (k != "path5") {
            EXPECT_TRUE(sameuptosign(column(d, 2), expected.at(k + " col2"), 1e-4));
        }
    }
}

TEST(ClassicalScaling, SingleAndIntegerInputsAgreeWithNumpy) {
    const auto expected = numpyscaling();
    const rows prox = distancesof(expected.at("branch7 dist"));
    tsmat a;
    a.allocsize(7, 2);
    classicalscaling(*singles(prox), a);
    EXPECT_TRUE(sameuptosign(column(a, 1), expected.at("branch7 col1"), 1e-4));
    EXPECT_TRUE(sameuptosign(column(a, 2), expected.at("branch7 col2"), 1e-4));
    tsmat b;
    b.allocsize(7, 2);
    classicalscaling(*integers(prox), b);
    // Integer and Single input must give the same cells, with a tolerance of 0.
    expectnear(cellsof(b), cellsof(a), 0);
}

// Geodesic distances of a ring of ringsize nodes and of a w x h grid (Manhattan distances) as
// two components, 10 apart: the kind of matrix the spring embedder starts from.
std::unique_ptr<timat> ringandgrid(int32_t ringsize, int32_t w, int32_t h) {
    // Nodes 0 .. ringsize-1 form the ring and the rest form the grid.
    const int32_t n = ringsize + w * h;
    auto m = std::make_unique<timat>();
    m->allocate(n, n, 1, true, true);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            int32_t d = 10;
            if (i < ringsize && j < ringsize) {
                // Ring distance is the shorter way round: in a ring of 70, nodes 0 and 65 are 5
                // apart.
                d = std::min(std::abs(i - j), ringsize - std::abs(i - j));
            } else if (i >= ringsize && j >= ringsize) {
                const int32_t a = i - ringsize, b = j - ringsize;
                // Grid node a sits at column a % w and row a / w, and the distance sums the
                // differences in both.
                d = std::abs(a % w - b % w) + std::abs(a / w - b / w);
            }
            // Cell indices are shifted by one for the 1-based matrix.
            m->cell[std::size_t(i + 1)][std::size_t(j + 1)] = d;
        }
    }
    return m;
}

TEST(ClassicalScaling, FewColumnsKeepEveryBitOfTheFullDecomposition) {
    // The scaling into crd decomposes only for the columns crd takes; they must be the cells
    // the full decomposition gives, to the bit.
    for (const auto& [ringsize, w, h] : {std::tuple{70, 6, 8}, std::tuple{150, 1, 1},
                                         std::tuple{3, 9, 9}, std::tuple{40, 1, 2}}) {
        const auto prox = ringandgrid(ringsize, w, h);
        const int32_t n = prox->n();
        for (const int32_t dims : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(ringsize) + " " + std::to_string(w) + "x" +
                         std::to_string(h) + ", " + std::to_string(dims) + " columns");
            tsmat full;
            full.allocsize(n, n);
            for (int32_t i = 1; i <= n; ++i)
                for (int32_t j = 1; j <= n; ++j)
                    full.cell[std::size_t(i)][std::size_t(j)] =
                        static_cast<float>(prox->cell[std::size_t(i)][std::size_t(j)]);
            tevec eig;
            int32_t count = -1;
            // The full decomposition of a Single copy of the same distances is the reference.
            classicalscalingcore(full, eig, count);
            // The error state after the full decomposition must match the one the column-limited
            // scaling leaves.
            const int32_t fullerror = errorcode;
            tsmat crd;
            crd.allocsize(n, dims);
            classicalscaling(*prox, crd);
            EXPECT_EQ(errorcode, fullerror);
            for (int32_t i = 1; i <= n; ++i) {
                for (int32_t j = 1; j <= dims; ++j) {
                    // Columns beyond the count of positive eigenvalues are expected to hold 0.5.
                    const float want =
                        j <= count ? full.cell[std::size_t(i)][std::size_t(j)] : 0.5f;
                    // The float bit patterns are compared, so even the last bit must agree.
                    EXPECT_EQ(std::bit_cast<uint32_t>(crd.cell[std::size_t(i)][std::size_t(j)]),
                              std::bit_cast<uint32_t>(want))
                        << i << ", " << j;
                }
            }
        }
    }
}

// ---- Stress -----------------------------------------------------------------------------------

TEST(Stress, ExactCoincidentAndMismatchedConfigurations) {
    const rows line = {{0}, {1}, {2}};
    struct row {
        const char* what;
        rows prox;
        rows crd;
        double stress;
    };
    // Each case is checked through g2stress with Single and with Integer distances, and through
    // coordstress over all columns and rows.
    const std::vector<row> cases = {
        {"exact", {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}, line, 0},
        {"coincident", {{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}, {{3, 3}, {3, 3}, {3, 3}}, 1},
        {"targets all 1", {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}, line, 0.408248},
        {"exact in two columns", {{0, 5}, {5, 0}}, {{0, 0}, {3, 4}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto crdp = singles(c.crd);
        const tsmat& crd = *crdp;
        const auto proxp = singles(c.prox);
        const tsmat& prox = *proxp;
        EXPECT_NEAR(double(g2stress(prox, crd)), c.stress, 1e-6);
        EXPECT_NEAR(double(g2stress(*integers(c.prox), crd)), c.stress, 1e-6);
        EXPECT_NEAR(double(coordstress(prox, crd, crd.nc, crd.nr)), c.stress, 1e-6);
    }
}

TEST(Stress, CoordinateStressReadsOnlyTheFirstRowsAndColumns) {
    const auto proxp = singles({{0, 1, 9}, {1, 0, 9}, {9, 9, 0}});
    const tsmat& prox = *proxp;
    // Rows 1-2 in column 1 are exact; column 2 and row 3 would spoil it.
    const auto crdp = singles({{0, 50}, {1, -50}, {100, 100}});
    const tsmat& crd = *crdp;
    // One column and two rows: points 0 and 1 are exactly 1 apart, as the target requires.
    EXPECT_NEAR(double(coordstress(prox, crd, 1, 2)), 0, 1e-9);
    EXPECT_GT(double(coordstress(prox, crd, 2, 2)), 0.5);
    EXPECT_GT(double(coordstress(prox, crd, 1, 3)), 0.5);
    EXPECT_GT(double(g2stress(prox, crd)), 0.5);
}

// ---- The two layouts --------------------------------------------------------------------------

// Both layouts work on the program's network and a recording picture of 400 x 300.
class ScalingLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset happens first, so the graph starts empty before the globals are set.
        resetprogramstate();
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    void TearDown() override { resetprogramstate(); }

    // n nodes of size 4, labels hidden, placed along a diagonal so that each starts apart.
    void nodes(int32_t n) {
        for (int32_t i = 1; i <= n; ++i) {
            // Node i is placed at (10i, 7i), so no two nodes start on one spot.
            const int32_t k = graph.addnode(10 * i, 7 * i, "");
            graph.node(k)->size = 4;
            graph.node(k)->labelvisible = false;
        }
    }
    void ties(const std::vector<std::pair<int32_t, int32_t>>& list) {
        for (const auto& [f, t] : list) graph.addlink(f, t, 0, 1);
    }
    void path(int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) graph.addlink(i, i + 1, 0, 1);
    }
    // (x, y) of every node, in node order.
    std::vector<std::pair<int32_t, int32_t>> positions() const {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 1; i <= graph.np; ++i)
            out.emplace_back(graph.node(i)->x, graph.node(i)->y);
        return out;
    }
    std::vector<double> xs(int32_t n) const {
        std::vector<double> out;
        for (int32_t i = 1; i <= n; ++i) out.push_back(graph.node(i)->x);
        return out;
    }
    std::vector<double> ys(int32_t n) const {
        std::vector<double> out;
        for (int32_t i = 1; i <= n; ++i) out.push_back(graph.node(i)->y);
        return out;
    }

    trecordpicture picture{400, 300};
};

// Values brought onto 0 .. 1 by their own extremes.
std::vector<double> unitrange(const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::vector<double> out;
    for (double x : v) out.push_back((x - *lo) / (*hi - *lo));
    return out;
}

// Pixel positions are a linear image of the scaled coordinates, possibly reflected.
bool linearimage(const std::vector<double>& pixels, const std::vector<double>& crd) {
    const auto p = unitrange(pixels);
    const auto c = unitrange(crd);
    std::vector<double> reflected;
    for (double x : c) reflected.push_back(1 - x);
    return sameuptosign(p, c, 0.01) || sameuptosign(p, reflected, 0.01);
}

TEST_F(ScalingLayout, GowerPlacesComponentsByNumpyScalingAndKeepsComponentDistance) {
    // A path of 5 and the edge 6-7, the ties given out of node order so that the distance
    // matrix's rows reach the nodes only through its row list; node 8 is an isolate.
    nodes(8);
    ties({{6, 7}, {4, 5}, {3, 4}, {2, 3}, {1, 2}});
    gowerlayout();
    // Here the component distance stays at 10.
    EXPECT_EQ(componentdistance, 10);
    const auto expected = numpyscaling();
    EXPECT_TRUE(linearimage(xs(7), expected.at("twocomp col1")));
    EXPECT_TRUE(linearimage(ys(7), expected.at("twocomp col2")));
    // The isolate, node 8, goes to the left margin, and every placed node lies to its right.
    EXPECT_EQ(graph.node(8)->x, leftmargin);
    for (int32_t i = 1; i <= 7; ++i) EXPECT_GT(graph.node(i)->x, leftmargin) << i;
}

TEST_F(ScalingLayout, GowerRaisesComponentDistanceToTheLongestPath) {
    nodes(15);
    path(1, 13);
    ties({{14, 15}});
    gowerlayout();
    // The path 1 to 13 has a longest geodesic of 12, above 10, so the component distance is raised
    // to 12.
    EXPECT_EQ(componentdistance, 12);
}

TEST_F(ScalingLayout, GowerOrdersAPathAsNumpyDoes) {
    const auto expected = numpyscaling();
    for (const char* name : {"path5", "branch7"}) {
        SCOPED_TRACE(name);
        resetprogramstate();
        drawimage = &picture;
        drawrect = TRect{0, 0, 400, 300};
        // The edges entry is a flat list of end pairs, and the node count is the length of col1.
        const auto& e = expected.at(std::string(name) + " edges");
        const auto n = static_cast<int32_t>(expected.at(std::string(name) + " col1").size());
        nodes(n);
        for (std::size_t k = 0; k + 1 < e.size(); k += 2)
            graph.addlink(int32_t(e[k]), int32_t(e[k + 1]), 0, 1);
        gowerlayout();
        EXPECT_TRUE(linearimage(xs(n), expected.at(std::string(name) + " col1")));
    }
}

TEST_F(ScalingLayout, PcaMirrorsAPathAndStacksTheIsolate) {
    nodes(5);
    path(1, 4);
    pcalayout();
    const auto p = positions();
    // The path is placed symmetrically: x of nodes 1 and 4 and of nodes 2 and 3 agree within a
    // pixel, while 1 and 2 differ.
    EXPECT_LE(std::abs(p[0].first - p[3].first), 1);
    EXPECT_LE(std::abs(p[1].first - p[2].first), 1);
    EXPECT_NE(p[0].first, p[1].first);
    const bool down =
        p[0].second < p[1].second && p[1].second < p[2].second && p[2].second < p[3].second;
    const bool up =
        p[0].second > p[1].second && p[1].second > p[2].second && p[2].second > p[3].second;
    // Along y the path runs monotonically, in either direction.
    EXPECT_TRUE(down || up);
    EXPECT_EQ(p[4].first, leftmargin);
    EXPECT_GT(picture.recorder().figurecount(), 0);
}

TEST_F(ScalingLayout, PcaIsNotStoppedByAnEarlierFailure) {
    nodes(4);
    path(1, 4);
    const auto before = positions();
    // A failure left over from earlier must not stop pcalayout.
    errorcode = 1;
    pcalayout();
    EXPECT_NE(positions(), before);
    EXPECT_LE(std::abs(graph.node(1)->x - graph.node(4)->x), 1);
}

TEST_F(ScalingLayout, FewerThanTwoNodesToPlaceChangeNothing) {
    enum which { gower, pca };
    struct row {
        const char* what;
        int32_t n;
        bool selfloop;
        which layout;
    };
    const std::vector<row> cases = {
        {"empty", 0, false, gower},
        {"empty", 0, false, pca},
        {"one node", 1, false, gower},
        {"one node", 1, false, pca},
        {"one node with a self-loop", 1, true, gower},
        {"one node with a self-loop", 1, true, pca},
        // Gower places only the ends of ties: here a single one.
        {"self-loop beside an isolate", 2, true, gower},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.layout == pca ? " (pca)" : " (gower)"));
        resetprogramstate();
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        // The recording is cleared so figures drawn by earlier cases do not count.
        picture.recorder().clear();
        nodes(c.n);
        if (c.selfloop) ties({{1, 1}});
        const auto before = positions();
        if (c.layout == pca)
            pcalayout();
        else
            gowerlayout();
        // Each case leaves the positions unchanged, keeps the component distance at 10 and draws
        // nothing.
        EXPECT_EQ(positions(), before);
        EXPECT_EQ(componentdistance, 10);
        EXPECT_EQ(picture.recorder().figurecount(), 0);
    }
}

}  // namespace
}  // namespace gravlin
