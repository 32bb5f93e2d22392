/*
 * Tests the leverage family of node measures over adjacency lists: leverage, prospectness,
 * alphaleverage and alphaattenuation, each filling a tsvec result indexed from 1. Small paths fix
 * the arithmetic and the failure at alpha 0, and a reference table checks alphaleverage within a
 * relative tolerance. literalalphasums recomputes the alpha sums with one breadth-first search per
 * node, and the final test requires both alpha routines to reproduce those sums bit for bit under
 * several sweepthreads and sweepslots plans.
 */
#include "network/uprospects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <queue>
#include <random>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/prospects_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/usourcesweep.h"
#include "lib/utadjlist.h"
#include "lib/utrealvec.h"
#include "network/gv_keyactors.h"

namespace gravlin {
namespace {

using floats = std::vector<float>;

// Fills cells 1 to n and leaves cell 0 unused, matching the 1-based node numbers.
void weights(tsvec& v, const floats& values) {
    v.allocsize(static_cast<int32_t>(values.size()), true);
    for (std::size_t i = 0; i < values.size(); ++i) v.cell[i + 1] = values[i];
}

// Reads cells 1 to n back, skipping cell 0.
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
    // Node 1 reaches 2 at distance 1 and 3 at distance 2, so 0.5 + 0.25 = 0.75, divided by alpha
    // gives 1.5; node 2 reaches both at distance 1, 1.0 / 0.5 = 2; node 4 reaches only 5, giving
    // 1.
    EXPECT_EQ(valuesof(result), (floats{1.5f, 2, 1.5f, 1, 1}));
    EXPECT_EQ(errorcode, 0);
}

TEST(Prospects, AlphaZeroCannotBeDividedBy) {
    tadjlist adj;
    path(adj, 3);
    tsvec ones, result;
    weights(ones, {1, 1, 1});
    // Alpha 0 would be a divisor, so the call fails, every cell is set to 1E38 and errorcode
    // becomes 1.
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
    // Each node sums w1 × w2 over its listed alters and multiplies by its own wself: node 1 gets 2
    // × (2 × 1) = 4, node 2 gets 1 × 1 + 3 × 2 = 7, node 3 gets 2 × 1 = 2.
    EXPECT_EQ(valuesof(result), (floats{4, 7, 2}));
    adj.addarc(1, 2);
    leverage(result, adj, wself, w1, w2);
    // With 2 listed twice among node 1's alters, its sum doubles to 2 × (2 + 2) = 8.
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
    // Nodes 1 and 2 have no one pointing in and get 0.
    EXPECT_EQ(valuesof(result), (floats{0, 0, 4}));
}

TEST(Prospects, AlphaLeverageAgreesWithNetworkxDistances) {
    namespace x = crosscheck::prospects;
    tadjlist adj;
    ASSERT_TRUE(adj.allocsize(x::nodes, x::nodes));
    // The arcs table is flat: the tail at k and the head at k + 1.
    for (std::size_t k = 0; k < std::size(x::arcs); k += 2) adj.addarc(x::arcs[k], x::arcs[k + 1]);
    tsvec wself, w1, w2, result;
    weights(wself, floats(std::begin(x::wself), std::end(x::wself)));
    weights(w1, floats(std::begin(x::w1), std::end(x::w1)));
    weights(w2, floats(std::begin(x::w2), std::end(x::w2)));
    ASSERT_TRUE(alphaleverage(result, adj, wself, x::alpha, w1, w2));
    for (int32_t i = 1; i <= x::nodes; ++i) {
        const double expected = x::alphaleverage[i - 1];
        // The tolerance scales with the expected value, so large and small results are held to the
        // same relative accuracy.
        EXPECT_NEAR(result.cell[static_cast<std::size_t>(i)], expected,
                    1e-5 * std::fabs(expected)) << i;
    }
}

// The alpha sums as one search after the other: breadth-first distances from i along the arcs,
// then alpha^d x w[j] over the nodes j in order, alpha^d made by repeated products, in Extended.
std::vector<long double> literalalphasums(const tadjlist& adj, long double alpha,
                                          const std::vector<long double>& w) {
    // Distances follow the listed alters only, so a one-way arc counts in its own direction and a
    // repeated alter changes nothing.
    const int32_t n = adj.nr;
    std::vector<long double> sums(std::size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        std::vector<int32_t> d(std::size_t(n) + 1, -1);
        std::queue<int32_t> queue;
        d[std::size_t(i)] = 0;
        queue.push(i);
        while (!queue.empty()) {
            const int32_t v = queue.front();
            queue.pop();
            for (int32_t k = 1; k <= adj.nalter(v); ++k) {
                const int32_t j = adj.getalter(v, k);
                if (d[std::size_t(j)] >= 0) continue;
                d[std::size_t(j)] = d[std::size_t(v)] + 1;
                queue.push(j);
            }
        }
        for (int32_t j = 1; j <= n; ++j) {
            // Skips i itself and the unreachable nodes, whose distance stays -1.
            if (j == i || d[std::size_t(j)] <= 0) continue;
            long double power = 1;
            // alpha^d is built by repeated multiplication in long double, fixing one rounding path
            // for the float results derived below.
            for (int32_t step = 0; step < d[std::size_t(j)]; ++step) power *= alpha;
            sums[std::size_t(i)] += power * w[std::size_t(j)];
        }
    }
    return sums;
}

TEST(Prospects, AlphaSumsOnAnyThreadsAreTheLiteralSumsBitForBit) {
    // Isolates, loops, one-way and repeated ties and hidden nodes, through the directed list the
    // dialogs build.
    testing::awkwardnetwork(5, 200, 400);
    tadjlist adj;
    ASSERT_TRUE(graph.buildadjlist(adj, false, false, false, false));
    const int32_t n = adj.nr;
    std::mt19937 random(9);
    std::uniform_real_distribution<float> share(0, 1);
    floats a, b, c;
    for (int32_t i = 1; i <= n; ++i) {
        a.push_back(share(random));
        b.push_back(share(random));
        c.push_back(share(random));
    }
    tsvec wself, w1, w2;
    weights(wself, a);
    weights(w1, b);
    weights(w2, c);
    const float alpha = 0.3f;
    // products holds w1 × w2 per node for leverage; single holds w1 alone for attenuation.
    std::vector<long double> products(std::size_t(n) + 1, 0), single(products);
    for (int32_t j = 1; j <= n; ++j) {
        products[std::size_t(j)] = static_cast<long double>(w1.cell[std::size_t(j)]) * w2.cell[std::size_t(j)];
        single[std::size_t(j)] = w1.cell[std::size_t(j)];
    }
    floats leverage, attenuation;
    const std::vector<long double> levers = literalalphasums(adj, alpha, products);
    const std::vector<long double> attenuated = literalalphasums(adj, alpha, single);
    for (int32_t i = 1; i <= n; ++i) {
        // The sum is rounded to float before being multiplied by wself and divided by alpha; the
        // bit-for-bit check below requires the routine to give exactly the results of this order.
        const float sum = static_cast<float>(levers[std::size_t(i)]);
        leverage.push_back(static_cast<float>(static_cast<long double>(sum) *
                                              wself.cell[std::size_t(i)] / alpha));
        attenuation.push_back(static_cast<float>(static_cast<double>(attenuated[std::size_t(i)])));
    }
    // Each pair sets sweepthreads and sweepslots; the results must be identical however the sweep
    // is split.
    const int32_t plans[][2] = {{1, 1}, {2, 3}, {3, 7}, {8, 5}};
    for (const auto& [threads, slots] : plans) {
        sweepthreads = threads;
        sweepslots = slots;
        tsvec result, attenuationresult;
        ASSERT_TRUE(alphaleverage(result, adj, wself, alpha, w1, w2));
        // memcmp compares the raw float bits from cell 1 onward, so even a last-bit difference
        // fails.
        EXPECT_EQ(std::memcmp(result.cell.data() + 1, leverage.data(), sizeof(float) * n), 0)
            << threads << " threads, " << slots << " slots";
        ASSERT_TRUE(alphaattenuation(attenuationresult, adj, w1, alpha));
        EXPECT_EQ(std::memcmp(attenuationresult.cell.data() + 1, attenuation.data(), sizeof(float) * n),
                  0)
            << threads << " threads, " << slots << " slots";
    }
}

}  // namespace
}  // namespace gravlin
