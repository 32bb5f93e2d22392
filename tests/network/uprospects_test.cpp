#include "network/uprospects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "fixtures/prospects_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utadjlist.h"
#include "lib/utrealvec.h"

namespace gravlin {
namespace {

using floats = std::vector<float>;

void weights(tsvec& v, const floats& values) {
    v.allocsize(static_cast<int32_t>(values.size()), true);
    for (std::size_t i = 0; i < values.size(); ++i) v.cell[i + 1] = values[i];
}

floats valuesof(const tsvec& v) {
    return floats(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// The path a - b - c as symmetric lists, with n nodes in all.
void path(tadjlist& adj, int32_t n) {
    ASSERT_TRUE(adj.allocsize(n, n));
    adj.addedge(1, 2);
    adj.addedge(2, 3);
}

TEST(Prospects, AlphaLeverageOnAPath) {
    tadjlist adj;
    path(adj, 5);
    adj.addedge(4, 5);  // a second component adds nothing to the first
    tsvec ones, result;
    weights(ones, {1, 1, 1, 1, 1});
    EXPECT_TRUE(alphaleverage(result, adj, ones, 0.5f, ones, ones));
    EXPECT_EQ(valuesof(result), (floats{1.5f, 2, 1.5f, 1, 1}));
    EXPECT_EQ(errorcode, 0);
}

TEST(Prospects, AlphaZeroCannotBeDividedBy) {
    tadjlist adj;
    path(adj, 3);
    tsvec ones, result;
    weights(ones, {1, 1, 1});
    EXPECT_FALSE(alphaleverage(result, adj, ones, 0, ones, ones));
    EXPECT_EQ(valuesof(result), (floats{1E38f, 1E38f, 1E38f}));
    EXPECT_EQ(errorcode, 1);
}

TEST(Prospects, LeverageCountsAltersAsListed) {
    tadjlist adj;
    path(adj, 3);
    tsvec wself, w1, w2, result;
    weights(wself, {2, 1, 1});
    weights(w1, {1, 2, 3});
    weights(w2, {1, 1, 2});
    EXPECT_TRUE(leverage(result, adj, wself, w1, w2));
    EXPECT_EQ(valuesof(result), (floats{4, 7, 2}));
    adj.addarc(1, 2);
    leverage(result, adj, wself, w1, w2);
    EXPECT_EQ(result.cell[1], 8);
}

TEST(Prospects, ProspectnessIsTheMeanWeightOfThoseWhoPointIn) {
    tadjlist adj;
    ASSERT_TRUE(adj.allocsize(3, 3));
    adj.addarc(1, 3);
    adj.addarc(2, 3);
    tsvec w1, w2, result;
    weights(w1, {1, 3, 0});
    weights(w2, {5, 5, 2});
    EXPECT_TRUE(prospectness(result, adj, w1, w2));
    EXPECT_EQ(valuesof(result), (floats{0, 0, 4}));
}

TEST(Prospects, AlphaLeverageAgreesWithNetworkxDistances) {
    namespace x = crosscheck::prospects;
    tadjlist adj;
    ASSERT_TRUE(adj.allocsize(x::nodes, x::nodes));
    for (std::size_t k = 0; k < std::size(x::arcs); k += 2) adj.addarc(x::arcs[k], x::arcs[k + 1]);
    tsvec wself, w1, w2, result;
    weights(wself, floats(std::begin(x::wself), std::end(x::wself)));
    weights(w1, floats(std::begin(x::w1), std::end(x::w1)));
    weights(w2, floats(std::begin(x::w2), std::end(x::w2)));
    ASSERT_TRUE(alphaleverage(result, adj, wself, x::alpha, w1, w2));
    for (int32_t i = 1; i <= x::nodes; ++i) {
        const double expected = x::alphaleverage[i - 1];
        EXPECT_NEAR(result.cell[static_cast<std::size_t>(i)], expected,
                    1e-5 * std::fabs(expected)) << i;
    }
}

}  // namespace
}  // namespace gravlin
