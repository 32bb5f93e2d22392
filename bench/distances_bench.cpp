// All-pairs distances on adjacency lists. Each routine runs one breadth-first search per node,
// so its time should grow with nodes x arcs: the reported complexity should be linear in the
// complexity parameter n * m. The ladder lists every row's alters far end first, the order in
// which a depth-first relaxation strays furthest and re-visits most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "lib/ugraphtraversal.h"
#include "lib/utefficientadjlist.h"
#include "lib/utimat.h"

namespace {

using gravlin::tefficientadjlist;

// Two rails of len nodes joined by rungs, each row listed from the highest node down.
void ladder(tefficientadjlist& a, int32_t len) {
    a.allocsize(2 * len, 2 * len);
    for (int32_t v = 1; v <= 2 * len; ++v) {
        const int32_t pos = (v - 1) % len + 1;
        std::vector<int32_t> next;
        if (pos < len) next.push_back(v + 1);
        next.push_back(v <= len ? v + len : v - len);
        if (pos > 1) next.push_back(v - 1);
        std::sort(next.rbegin(), next.rend());
        for (int32_t x : next) a.addarc(v, x);
    }
}

// n nodes with 4 random arcs each.
void sparse(tefficientadjlist& a, int32_t n) {
    std::mt19937 random(1);
    a.allocsize(n, n);
    for (int32_t v = 1; v <= n; ++v)
        for (int k = 0; k < 4; ++k) a.addarc(v, 1 + static_cast<int32_t>(random() % n));
}

int64_t arcs(const tefficientadjlist& a) {
    return a.countties();
}

void run(benchmark::State& state, const std::function<void(tefficientadjlist&, int32_t)>& make,
         bool efficient) {
    tefficientadjlist a;
    make(a, static_cast<int32_t>(state.range(0)));
    gravlin::timat d;
    for (auto _ : state) {
        if (efficient) {
            a.getdistances(d);
        } else {
            int32_t count = 0;
            gravlin::bfsdistances(a, d, count, -2147483647);
        }
        benchmark::DoNotOptimize(d.cell.data());
    }
    state.SetComplexityN(int64_t{a.nr} * arcs(a));
}

void ladderdistances(benchmark::State& state) {
    run(state, ladder, true);
}
void ladderbfsdistances(benchmark::State& state) {
    run(state, ladder, false);
}
void sparsedistances(benchmark::State& state) {
    run(state, sparse, true);
}
void sparsebfsdistances(benchmark::State& state) {
    run(state, sparse, false);
}

}  // namespace

BENCHMARK(ladderdistances)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Complexity(benchmark::oN);
BENCHMARK(ladderbfsdistances)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Complexity(benchmark::oN);
BENCHMARK(sparsedistances)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Complexity(benchmark::oN);
BENCHMARK(sparsebfsdistances)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Complexity(benchmark::oN);
