/*
 * Computes the prospects-and-levers scores from caller weights. alphaleverage multiplies each
 * node's two weights once. attenuatedsums then runs one breadth-first search per node across
 * worker threads and hands each discounted sum to a callback that writes only that node's result
 * cell. leverage and prospectness make a single pass over the adjacency lists. Every public
 * function sets the global errorcode before returning.
 */
#include "network/uprospects.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ugraphtraversal.h"
#include "lib/ulongrun.h"
#include "lib/usourcesweep.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"

namespace gravlin {

namespace {

// result holding n cells; the weights' contract checked in debug builds.
void prepare(tsvec& result, int32_t n, std::initializer_list<const tsvec*> weights) {
    // The loop variable is unused in release builds, where assert expands to nothing.
    for ([[maybe_unused]] const tsvec* w : weights) assert(w->allocn() >= n);
    if (result.allocn() < n) result.allocsize(n, true);
}

long double weight(const tsvec& w, int32_t i) {
    return w.cell[static_cast<std::size_t>(i)];
}

}  // namespace

namespace {

// The sum, in Extended, over the nodes j <> i at a distance d > 0 in d (a distance vector from
// i, -1 for unreached) of alpha^d x weights[j]. O(n).
long double attenuatedsum(const tivec& d, int32_t i, long double alpha,
                          const std::vector<long double>& weights) {
    // alpha^steps by the same products, step after step, made once per distance.
    std::vector<long double> power{1};
    long double sum = 0;
    for (int32_t j = 1; j <= d.n; ++j) {
        // The power table grows only to the largest distance seen. With alpha 0.5 and distances 1
        // and 3 it becomes 1, 0.5, 0.25, 0.125.
        const int32_t steps = d.getvalue(j);
        if (j == i || steps <= 0) continue;
        while (static_cast<int32_t>(power.size()) <= steps) power.push_back(power.back() * alpha);
        sum += power[static_cast<std::size_t>(steps)] * weights[static_cast<std::size_t>(j)];
    }
    return sum;
}

}  // namespace

bool attenuatedsums(const tadjlist& adj, long double alpha,
                    const std::vector<long double>& weights,
                    const std::function<void(int32_t, long double)>& store, tlongrun* run) {
    const int32_t n = std::max(adj.nr, 0);
    const tsweepplan plan = sweepplan(n, adj.arccount(), 0);
    // One distance vector per worker thread, picked by the worker index, so concurrent searches
    // never write the same vector.
    std::vector<tivec> distances(static_cast<std::size_t>(plan.threads));
    for (tivec& d : distances) d.allocsize(n, true);
    tsourcework work;
    work.search = [&](int32_t worker, int32_t, int32_t i) {
        tivec& d = distances[static_cast<std::size_t>(worker)];
        bfsdistfrom(adj, d, i, true);
        store(i, attenuatedsum(d, i, alpha, weights));
    };
    work.between = [&](int32_t done) { return proceeds(run, done, n); };
    return runsourcesweep(n, plan, work);
}

bool alphaleverage(tsvec& result, const tadjlist& adj, const tsvec& wself, float alpha,
                   const tsvec& w1, const tsvec& w2, tlongrun* run) {
    const int32_t n = adj.nr;
    prepare(result, n, {&wself, &w1, &w2});
    if (alpha == 0) {
        for (int32_t i = 1; i <= n; ++i) result.cell[static_cast<std::size_t>(i)] = 1E38f;
        errorcode = 1;
        return false;
    }
    // Each node's w1 x w2 is formed once, in Extended, rather than once per search that reaches
    // it.
    std::vector<long double> products(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    for (int32_t j = 1; j <= n; ++j)
        products[static_cast<std::size_t>(j)] = weight(w1, j) * weight(w2, j);
    const bool done = attenuatedsums(
        adj, alpha, products,
        [&](int32_t i, long double sum) {
            auto& cell = result.cell[static_cast<std::size_t>(i)];
            // The sum is rounded to Single before the scaling. For alpha 0.5, a node at distance 1
            // with product 2 and one at distance 2 with product 4 give 0.5 x 2 + 0.25 x 4 = 2.
            // With wself 3 that becomes 2 x 3 / 0.5 = 12.
            cell = static_cast<float>(sum);
            cell = static_cast<float>(static_cast<long double>(cell) * weight(wself, i) / alpha);
        },
        run);
    errorcode = done ? 0 : 1;
    return done;
}

bool leverage(tsvec& result, const tadjlist& adj, const tsvec& wself, const tsvec& w1,
              const tsvec& w2) {
    const int32_t n = adj.nr;
    prepare(result, n, {&wself, &w1, &w2});
    for (int32_t i = 1; i <= n; ++i) {
        long double sum = 0;
        for (int32_t p = 1; p <= adj.nalter(i); ++p) {
            const int32_t j = adj.getalter(i, p);
            if (j >= 1 && j <= n) sum += weight(w1, j) * weight(w2, j);
        }
        result.cell[static_cast<std::size_t>(i)] = static_cast<float>(weight(wself, i) * sum);
    }
    errorcode = 0;
    return true;
}

bool prospectness(tsvec& result, const tadjlist& adj, const tsvec& w1, const tsvec& w2) {
    const int32_t n = adj.nr;
    prepare(result, n, {&w1, &w2});
    std::vector<long double> sum(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    std::vector<int32_t> count(sum.size(), 0);
    // Each arc i -> j credits its target j: j's sum gains the source's w1 and j's count gains one.
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t p = 1; p <= adj.nalter(i); ++p) {
            const int32_t j = adj.getalter(i, p);
            if (j < 1 || j > n) continue;
            sum[static_cast<std::size_t>(j)] += weight(w1, i);
            ++count[static_cast<std::size_t>(j)];
        }
    for (int32_t j = 1; j <= n; ++j) {
        const auto x = static_cast<std::size_t>(j);
        // Arcs into j from nodes with w1 2 and 4, with w2[j] 3, give (2 + 4) x 3 / 2 = 9. The
        // count test keeps a node without in-arcs from dividing by zero.
        result.cell[x] =
            count[x] > 0 ? static_cast<float>(sum[x] * weight(w2, j) / count[x]) : 0.0f;
    }
    errorcode = 0;
    return true;
}

}  // namespace gravlin
