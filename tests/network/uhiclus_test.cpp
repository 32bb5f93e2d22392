/*
 * Tests johnsonhiclus, which merges items of a symmetric tsmat step by step and writes one label
 * column per merge into part and the merge level into levels. lower fills the matrix from its
 * lower triangle, and run collects each column with its level. The tests check hand-worked
 * three-item results for methods 1 to 4, as distances and as similarities, then edge cases and
 * failing calls. They also check agreement with scipy linkage, and that johnsonhiclus matches
 * johnsonhiclusreference on random ties, down to the matrix each leaves behind.
 */
#include "network/uhiclus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "fixtures/hiclus_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"

namespace gravlin {
namespace {

using ints = std::vector<int32_t>;
using floats = std::vector<float>;

// A symmetric n x n matrix with the given cells below the diagonal, row by row.
void lower(tsmat& d, int32_t n, const floats& cells) {
    // ASSERT_TRUE in a void helper only returns from lower on failure; the calling test keeps
    // running.
    ASSERT_TRUE(d.allocsize(n, n));
    std::size_t k = 0;
    // Cells are taken in the order (2,1), (3,1), (3,2), (4,1) and so on, so for n = 3 the list {1,
    // 4, 6} gives d12 = 1, d13 = 4 and d23 = 6; k advances only after both mirror cells are
    // written.
    for (int32_t i = 2; i <= n; ++i)
        for (int32_t j = 1; j < i; ++j) {
            d.setvalue(i, j, cells[k]);
            d.setvalue(j, i, cells[k++]);
        }
}

// Column c of part holds each item's label after merge step c, read from top to bottom.
ints column(const timat& part, int32_t c) {
    ints out;
    for (int32_t i = 1; i <= part.nr; ++i) out.push_back(part.getvalue(i, c));
    return out;
}

struct clustering {
    floats levels;
    std::vector<ints> columns;
};

// levels is read from index 1, matching the part columns 1..part.nc; EXPECT_TRUE still lets a
// failed call return what it left.
clustering run(tsmat& d, bool similarities, int32_t method) {
    timat part;
    tsvec levels;
    EXPECT_TRUE(johnsonhiclus(d, part, similarities, levels, method));
    clustering c;
    for (int32_t r = 1; r <= part.nc; ++r) {
        c.levels.push_back(levels.cell[static_cast<std::size_t>(r)]);
        c.columns.push_back(column(part, r));
    }
    return c;
}

TEST(Hiclus, ThreeItemsByEveryMethod) {
    // d12 = 1, d13 = 4, d23 = 6.
    const float second[] = {4, 6, static_cast<float>(16.0L / 3), 5};
    for (int32_t method = 1; method <= 4; ++method) {
        tsmat d;
        lower(d, 3, {1, 4, 6});
        const clustering c = run(d, false, method);
        EXPECT_EQ(c.levels, (floats{1, second[method - 1]})) << method;
        EXPECT_EQ(c.columns, (std::vector<ints>{{2, 2, 3}, {3, 3, 3}})) << method;
        EXPECT_EQ(d.getvalue(2, 3), second[method - 1]);
        EXPECT_EQ(d.getvalue(3, 2), second[method - 1]);
    }
    // As similarities, the largest value merges first: d23 = 6 joins items 2 and 3, labelled {1,
    // 3, 3}. The pair's values toward item 1 are 1 and 4, giving 4, 1, 3 and 2.5 for methods 1 to
    // 4.
    const float similar[] = {4, 1, 3, 2.5f};
    for (int32_t method = 1; method <= 4; ++method) {
        tsmat d;
        lower(d, 3, {1, 4, 6});
        const clustering c = run(d, true, method);
        EXPECT_EQ(c.levels, (floats{6, similar[method - 1]})) << method;
        EXPECT_EQ(c.columns, (std::vector<ints>{{1, 3, 3}, {3, 3, 3}})) << method;
    }
}

TEST(Hiclus, EdgeCases) {
    tsmat two;
    lower(two, 2, {5});
    // Two items give a single merge column, with both labelled 2.
    EXPECT_EQ(run(two, false, 3).columns, (std::vector<ints>{{2, 2}}));
    tsmat equal;
    // Three equal values merge all items in one step, so there is only one column and one level.
    lower(equal, 3, {1, 1, 1});
    const clustering e = run(equal, false, 3);
    EXPECT_EQ(e.levels, (floats{1}));
    EXPECT_EQ(e.columns, (std::vector<ints>{{3, 3, 3}}));
    // Cell (5,3) = 1 is the ninth value of the list, so item 3 takes label 5 and the other items
    // keep their own numbers.
    tsmat five;  // the unique minimum lies between items 3 and 5
    lower(five, 5, {7, 8, 9, 8, 7, 9, 8, 9, 1, 9});
    EXPECT_EQ(run(five, false, 1).columns.front(), (ints{1, 2, 5, 4, 5}));
    tsmat far;  // nothing below 1E38: the first pair is taken all the same
    lower(far, 3, {3e38f, 3e38f, 3e38f});
    const clustering f = run(far, false, 3);
    EXPECT_EQ(f.levels, (floats{3e38f}));
    EXPECT_EQ(f.columns, (std::vector<ints>{{3, 3, 3}}));
    // A single item returns true with no columns.
    tsmat one;
    ASSERT_TRUE(one.allocsize(1, 1));
    timat part;
    tsvec levels;
    EXPECT_TRUE(johnsonhiclus(one, part, false, levels, 3));
    EXPECT_EQ(part.nc, 0);
}

TEST(Hiclus, FailuresLeaveTheMatrix) {
    tsmat d;
    lower(d, 3, {1, 4, 6});
    timat part;
    tsvec levels;
    // Method 5 is refused with errorcode 1, and cell (2,1) keeps its 1.
    EXPECT_FALSE(johnsonhiclus(d, part, false, levels, 5));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(d.getvalue(2, 1), 1);
    // With allocationcap at 16 the call fails, and cell (3,2) still holds the original 6.
    allocationcap = 16;
    EXPECT_FALSE(johnsonhiclus(d, part, false, levels, 3));
    EXPECT_EQ(d.getvalue(3, 2), 6);
}

// Whether two labelings split the items alike.
bool samepartition(const ints& a, const ints& b) {
    // Each pair of labels is recorded; the splits agree only when the distinct pairs are as many
    // as the distinct labels on each side. For example, {1,1,2} against {5,5,7} gives 2 pairs with
    // 2 and 2 labels, which is true, while against {5,7,7} it gives 3 pairs, which is false.
    std::set<std::pair<int32_t, int32_t>> pairs;
    for (std::size_t i = 0; i < a.size(); ++i) pairs.emplace(a[i], b[i]);
    std::set<int32_t> left(a.begin(), a.end()), right(b.begin(), b.end());
    return pairs.size() == left.size() && pairs.size() == right.size();
}

TEST(Hiclus, AgreesWithScipyLinkage) {
    namespace x = crosscheck::hiclus;
    // Only methods 1, 2 and 4 are compared; heights[m] and partitions[m] are indexed by position
    // in this array. Labels are compared up to renaming, and heights within a relative 1e-6.
    const int32_t methods[] = {1, 2, 4};
    for (int32_t m = 0; m < 3; ++m) {
        tsmat d;
        lower(d, x::items, floats(std::begin(x::lowercells), std::end(x::lowercells)));
        const clustering c = run(d, false, methods[m]);
        ASSERT_EQ(c.levels.size(), static_cast<std::size_t>(x::items - 1));
        for (int32_t r = 0; r < x::items - 1; ++r) {
            const double h = x::heights[m][r];
            EXPECT_NEAR(c.levels[static_cast<std::size_t>(r)], h, 1e-6 * h) << methods[m];
            const ints expected(x::partitions[m][r], x::partitions[m][r] + x::items);
            EXPECT_TRUE(samepartition(c.columns[static_cast<std::size_t>(r)], expected))
                << methods[m] << " level " << r + 1;
        }
    }
}

// Cells drawn from 1 to 3 force many ties, which are the cases where two search orders could pick
// different pairs; both copies are compared for columns, levels and every final matrix cell.
TEST(Hiclus, CachedSearchEqualsTheFullScan) {
    std::mt19937 rng(3);
    for (int32_t n : {2, 3, 7, 20, 60})
        for (bool similarities : {false, true})
            for (int32_t method = 1; method <= 4; ++method) {
                floats cells;
                for (int32_t k = 0; k < n * (n - 1) / 2; ++k)
                    cells.push_back(static_cast<float>(1 + rng() % 3));
                tsmat a, b;
                lower(a, n, cells);
                lower(b, n, cells);
                timat pa, pb;
                tsvec la, lb;
                ASSERT_TRUE(johnsonhiclus(a, pa, similarities, la, method));
                ASSERT_TRUE(johnsonhiclusreference(b, pb, similarities, lb, method));
                ASSERT_EQ(pa.nc, pb.nc);
                for (int32_t r = 1; r <= pa.nc; ++r) {
                    EXPECT_EQ(column(pa, r), column(pb, r)) << n << " " << method;
                    EXPECT_EQ(la.cell[static_cast<std::size_t>(r)],
                              lb.cell[static_cast<std::size_t>(r)]);
                }
                for (int32_t i = 1; i <= n; ++i)
                    for (int32_t j = 1; j <= n; ++j) ASSERT_EQ(a.getvalue(i, j), b.getvalue(i, j));
            }
}

}  // namespace
}  // namespace gravlin
