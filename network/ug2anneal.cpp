#include "network/ug2anneal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/uran.h"
#include "lib/usmatrix.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

float tfactor = 0.9F;

namespace {

using real = long double;

uint32_t movekinds = 111;  // the move-kind register
int32_t acceptseed = -1;   // ran1's seed for the acceptance test

void resetanneal() {
    tfactor = 0.9F;
    movekinds = 111;
    acceptseed = -1;
}

const bool resetregistered = (addresethook(resetanneal), true);

std::size_t at(int32_t i) {
    return static_cast<std::size_t>(i);
}

int32_t entries(const tcircleorder& order) {
    return order.empty() ? 0 : static_cast<int32_t>(order.size()) - 1;
}

// trunc(ran3 x k) kept below k: ran3 rounded to Single can be exactly 1.0, which would name a
// position past the end. The same draw is consumed either way.
int32_t randombelow(int32_t k) {
    const auto v = static_cast<int32_t>(std::trunc(real{ran3()} * k));
    return std::min(v, k - 1);
}

// Position p + steps, cyclic over 1..n.
int32_t cyclic(int32_t p, int32_t steps, int32_t n) {
    return ((p - 1 + steps) % n + n) % n + 1;
}

// Positions p1, p2 of a segment leaving at least two entries outside it; m is the formula's
// "one more than the entries outside".
struct segment {
    int32_t p1 = 0;
    int32_t p2 = 0;
    int32_t m = 0;
};

segment choosesegment(int32_t n) {
    segment s;
    do {
        s.p1 = 1 + randombelow(n);
        s.p2 = 1 + randombelow(n - 1);
        if (s.p2 >= s.p1) ++s.p2;
        s.m = ((s.p1 - s.p2 + n - 1) % n) + 1;
    } while (s.m < 3);
    return s;
}

// The least rise in cost that the acceptance test at temperature t refuses without a draw;
// every larger rise is refused so too, as the division rounds monotonically.
int64_t surelyrefused(real t) {
    const auto refused = [t](int64_t rise) { return -real(rise) / t < -100; };
    int64_t rise = std::max<int64_t>(1, static_cast<int64_t>(100 * t));
    while (!refused(rise)) ++rise;
    while (rise > 1 && refused(rise - 1)) --rise;
    return rise;
}

// The cyclic distance of two slots on a circle of n.
int32_t slotdistance(int32_t a, int32_t b, int32_t n) {
    const int32_t d = std::abs(a - b);
    return std::min(d, n - d);
}

}  // namespace

int32_t randombit() {
    const uint32_t b = (movekinds ^ (movekinds >> 2) ^ (movekinds >> 4) ^ (movekinds >> 13)) & 1U;
    movekinds = (movekinds << 1) | b;
    return static_cast<int32_t>(b);
}

bool metropolis(long double t, long double de) {
    if (de < 0) return true;
    if (-de / t < -100) return false;
    return std::exp(-de / t) > real{ran1(acceptseed)};
}

void reversesegment(tcircleorder& order, int32_t p1, int32_t p2) {
    const int32_t n = entries(order);
    const int32_t length = ((p2 - p1 + n) % n) + 1;
    // The two ends walk towards each other, each wrapping round the circle.
    int32_t i = ((p1 - 1) % n) + 1, j = ((p2 - 1 + n) % n) + 1;
    for (int32_t k = 0; k < length / 2; ++k) {
        std::swap(order[at(i)], order[at(j)]);
        i = i == n ? 1 : i + 1;
        j = j == 1 ? n : j - 1;
    }
}

void transportsegment(const tcircleorder& order, tcircleorder& trial, int32_t p1, int32_t p2,
                      int32_t p3) {
    const int32_t n = entries(order);
    trial.assign(order.size(), 0);
    // Counted runs: however the positions fall, no more than n entries are written.
    const int32_t moved = ((p2 - p1 + n) % n) + 1;
    const int32_t tail = (p3 - p2 + n) % n;
    const int32_t middle = std::max(0, n - moved - tail);
    int32_t k = 1;
    // A cyclic run is at most two straight pieces, the second from entry 1.
    const auto copyrun = [&](int32_t from, int32_t count) {
        count = std::min(count, n + 1 - k);
        const int32_t first = std::min(count, n + 1 - from);
        std::copy_n(order.begin() + from, first, trial.begin() + k);
        std::copy_n(order.begin() + 1, count - first, trial.begin() + k + first);
        k += count;
    };
    copyrun(p1, moved);
    copyrun(cyclic(p3, 1, n), middle);
    copyrun(cyclic(p2, 1, n), tail);
}

tcircleties::tcircleties(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& ties)
    : n_(std::max(n, 0)) {
    for (const auto& [f, t] : ties) {
        if (f < 1 || f > n_ || t < 1 || t > n_) continue;
        from_.push_back(f);
        to_.push_back(t);
    }
}

int64_t tcircleties::cost(const tcircleorder& order, int64_t limit) const {
    constexpr std::size_t block = 64;
    int64_t total = 0;
    for (std::size_t k = 0; k < from_.size() && total < limit;) {
        const std::size_t end = std::min(from_.size(), k + block);
        for (; k < end; ++k) total += slotdistance(order[at(from_[k])], order[at(to_[k])], n_);
    }
    return total;
}

tcircleties availablecircleties(int32_t n) {
    std::vector<std::pair<int32_t, int32_t>> ties;
    for (int32_t k = 1; k <= graph.nl; ++k)
        if (graph.linkavail(k)) ties.emplace_back(graph.fromid(k), graph.toid(k));
    return tcircleties(n, ties);
}

bool anneal(const tcircleties& ties, tcircleorder& order, int32_t nsteps, tlongrun* run) {
    const int32_t n = entries(order);
    if (n < 4) return true;
    // Costs are exact integers, so the Extended sums and differences of the scheme are these.
    int64_t c = ties.cost(order);
    real t = 0.8L;
    tcircleorder trial;
    const int64_t triesperstep = 100 * int64_t{n};
    for (int32_t step = 1; step <= nsteps; ++step) {
        int32_t successes = 0, tries = 0;
        // A trial is priced only until it is sure to be refused: its partial cost, as large as
        // that rise, is refused by the acceptance test just as the whole would be.
        const int64_t rise = surelyrefused(t);
        do {
            if (tries % 256 == 0 &&
                !proceeds(run, (step - 1) * triesperstep + tries, nsteps * triesperstep))
                return false;
            const segment s = choosesegment(n);
            if (randombit() == 1) {
                // Reversed in place and back again when refused: no copy of the order.
                reversesegment(order, s.p1, s.p2);
                const int64_t trialcost = ties.cost(order, c + rise);
                if (metropolis(t, real(trialcost - c))) {
                    c = trialcost;
                    ++successes;
                } else {
                    reversesegment(order, s.p1, s.p2);
                }
            } else {
                const int32_t p3 = ((s.p2 + randombelow(s.m - 2)) % n) + 1;
                transportsegment(order, trial, s.p1, s.p2, p3);
                const int64_t trialcost = ties.cost(trial, c + rise);
                if (metropolis(t, real(trialcost - c))) {
                    order.swap(trial);
                    c = trialcost;
                    ++successes;
                }
            }
            ++tries;
        } while (!(t < 0.005L || successes >= 10 * n || tries >= 100 * n));
        if (successes == 0) return true;
        t *= real{tfactor};
    }
    return true;
}

long double circlecost(const tcircleorder& order) {
    return real(availablecircleties(entries(order)).cost(order));
}

void circleslots(smatrix& m) {
    const int32_t n = m.nr;
    for (int32_t i = 1; i <= n; ++i) {
        const real a = real(i - 1) * 360 / n * std::numbers::pi_v<real> / 180;
        m.fput(i, 1, std::sin(a));
        m.fput(i, 2, std::cos(a));
    }
}

void circlelayout() {
    const int32_t n = graph.np;
    if (n < 1) return;
    smatrix slots;
    if (slots.allocsize(n, 2) != 0) {
        notenoughmemory("the circle's slots", n, 2);
        return;
    }
    circleslots(slots);
    tcircleorder order(at(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) order[at(i)] = i;
    tfactor = 0.95F;
    {
        tcommandrun run;
        run.phase("Annealing");
        if (!anneal(availablecircleties(n), order, 25, &run)) return;
    }
    fitsmatrixtoimage(slots, false);
    for (int32_t i = 1; i <= n; ++i) {
        if (!graph.nodeavail(i)) continue;
        tnode* p = graph.node(i);
        p->x = static_cast<int32_t>(std::nearbyint(slots.fget(order[at(i)], 1)));
        p->y = static_cast<int32_t>(std::nearbyint(slots.fget(order[at(i)], 2)));
    }
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
}

}  // namespace gravlin
