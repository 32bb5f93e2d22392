// The annealing of the circle order against the form that priced every trial order in full
// through the network's links: the same random networks, the same random streams, and the
// orders and costs compared exactly.
#include "network/ug2anneal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uran.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {
namespace {

// ---- The earlier form ------------------------------------------------------------------------

using real = long double;

std::size_t at(int32_t i) { return static_cast<std::size_t>(i); }

int32_t oldentries(const tcircleorder& order) {
    return order.empty() ? 0 : static_cast<int32_t>(order.size()) - 1;
}

int32_t oldbelow(int32_t k) {
    const auto v = static_cast<int32_t>(std::trunc(real{ran3()} * k));
    return std::min(v, k - 1);
}

real oldcost(const tcircleorder& order) {
    const int32_t n = oldentries(order);
    real total = 0;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f < 1 || f > n || t < 1 || t > n) continue;
        const int32_t d = std::abs(order[at(f)] - order[at(t)]);
        total += std::min(d, n - d);
    }
    return total;
}

void oldanneal(tcircleorder& order, int32_t nsteps) {
    const int32_t n = oldentries(order);
    if (n < 4) return;
    real c = oldcost(order);
    real t = 0.8L;
    tcircleorder trial;
    for (int32_t step = 1; step <= nsteps; ++step) {
        int32_t successes = 0, tries = 0;
        do {
            int32_t p1 = 0, p2 = 0, m = 0;
            do {
                p1 = 1 + oldbelow(n);
                p2 = 1 + oldbelow(n - 1);
                if (p2 >= p1) ++p2;
                m = ((p1 - p2 + n - 1) % n) + 1;
            } while (m < 3);
            if (randombit() == 1) {
                trial = order;
                reversesegment(trial, p1, p2);
            } else {
                const int32_t p3 = ((p2 + oldbelow(m - 2)) % n) + 1;
                transportsegment(order, trial, p1, p2, p3);
            }
            const real trialcost = oldcost(trial);
            if (metropolis(t, trialcost - c)) {
                order.swap(trial);
                c = trialcost;
                ++successes;
            }
            ++tries;
        } while (!(t < 0.005L || successes >= 10 * n || tries >= 100 * n));
        if (successes == 0) return;
        t *= real{tfactor};
    }
}

// ---- Networks --------------------------------------------------------------------------------

// n nodes with random ties among them: repeated and one-way ties, self-loops, hidden and dead
// nodes, dead and inactive ties, and a few links to nodes beyond the order's length.
void randomnetwork(uint32_t seed, int32_t n) {
    std::mt19937 gen(seed);
    for (int32_t i = 1; i <= n + 2; ++i) graph.addnode(i, i, "");
    std::uniform_int_distribution<int32_t> node(1, n + 2), coin(0, 9);
    const int32_t ties = 2 * n;
    for (int32_t k = 0; k < ties; ++k) {
        const int32_t f = node(gen), t = coin(gen) == 0 ? f : node(gen);
        graph.addlink(f, t, 0, 1);
        if (coin(gen) == 1) graph.addlink(f, t, 0, 1);
        if (coin(gen) == 2) graph.links.peek(graph.nl)->alive = false;
        if (coin(gen) == 3) graph.links.peek(graph.nl)->active = false;
    }
    graph.node(1 + int32_t(seed % uint32_t(n)))->active = false;
    graph.node(1 + int32_t((seed / 7) % uint32_t(n)))->alive = false;
}

tcircleorder identity(int32_t n) {
    tcircleorder order(at(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) order[at(i)] = i;
    return order;
}

// What a run leaves: the order of each of two annealings in a row, and the next draws of the
// three random streams.
struct outcome {
    tcircleorder first, second;
    float nextran3 = 0;
    int32_t nextbit = 0;
    bool nextaccept = false;
    bool operator==(const outcome&) const = default;
};

template <class Anneal>
outcome annealtwice(uint32_t seed, int32_t n, int32_t nsteps, Anneal anneal) {
    resetprogramstate();
    randomnetwork(seed, n);
    tfactor = 0.95F;
    outcome o{identity(n), identity(n)};
    anneal(o.first, nsteps);
    anneal(o.second, nsteps);
    o.nextran3 = ran3();
    o.nextbit = randombit();
    o.nextaccept = metropolis(1, 0.5L);
    return o;
}

TEST(AnnealIdentity, OrdersAndStreamsMatchTheFullPricingOnRandomNetworks) {
    // The last seeds give a few hundred ties, so that pricing is cut short after one or more
    // blocks of them.
    for (uint32_t seed = 1; seed <= 26; ++seed) {
        const int32_t n = seed <= 24 ? 4 + int32_t(seed * 5 % 37) : 90 + int32_t(seed);
        const int32_t nsteps = seed > 24 ? 2 : seed % 3 == 0 ? 25 : 6;
        const outcome old = annealtwice(seed, n, nsteps, oldanneal);
        const outcome now = annealtwice(seed, n, nsteps, [n](tcircleorder& order, int32_t s) {
            EXPECT_TRUE(anneal(availablecircleties(n), order, s));
        });
        EXPECT_EQ(now, old) << "seed " << seed << ", n " << n;
    }
}

TEST(AnnealIdentity, TheFlatCostEqualsTheLinksCostOfAnyOrder) {
    std::mt19937 gen(5);
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        resetprogramstate();
        const int32_t n = 4 + int32_t(seed * 3 % 20);
        randomnetwork(seed, n);
        const tcircleties ties = availablecircleties(n);
        tcircleorder order = identity(n);
        for (int32_t k = 0; k < 20; ++k) {
            std::shuffle(order.begin() + 1, order.end(), gen);
            EXPECT_EQ(real(ties.cost(order)), oldcost(order)) << "seed " << seed;
        }
    }
}

TEST(AnnealIdentity, APricingCutShortLiesBetweenItsLimitAndTheCost) {
    std::mt19937 gen(8);
    resetprogramstate();
    const int32_t n = 60;
    randomnetwork(3, n);
    const tcircleties ties = availablecircleties(n);
    tcircleorder order = identity(n);
    for (int32_t k = 0; k < 20; ++k) {
        std::shuffle(order.begin() + 1, order.end(), gen);
        const int64_t whole = ties.cost(order);
        for (const int64_t limit : {int64_t{0}, whole / 3, whole - 1, whole, whole + 1}) {
            const int64_t part = ties.cost(order, limit);
            if (limit > whole) {
                EXPECT_EQ(part, whole);
            } else {
                EXPECT_GE(part, limit);
                EXPECT_LE(part, whole);
            }
        }
    }
}

}  // namespace
}  // namespace gravlin
