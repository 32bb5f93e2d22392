// Johnson's hierarchical clustering on random dissimilarities: the cached closest-pair search
// against the full scan of every merge (O(n^3)), both with the size-weighted mean linkage.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "network/uhiclus.h"

namespace {

// Fills the matrix symmetrically with values from 1 to 100 and leaves the diagonal unset. The
// fixed seed gives both forms the same data.
void randomdissimilarities(gravlin::tsmat& d, int32_t n) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> value(1, 100);
    d.allocsize(n, n);
    for (int32_t i = 2; i <= n; ++i)
        for (int32_t j = 1; j < i; ++j) {
            const float x = value(random);
            d.setvalue(i, j, x);
            d.setvalue(j, i, x);
        }
}

void run(benchmark::State& state, bool cached) {
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // A fresh matrix is built each run with the timer paused, so only the clustering is timed.
        state.PauseTiming();
        gravlin::tsmat d;
        randomdissimilarities(d, n);
        gravlin::timat part;
        gravlin::tsvec levels;
        state.ResumeTiming();
        // Both forms get identical arguments, so the two benchmarks differ only in how they find
        // the closest pair.
        const bool ok = cached ? gravlin::johnsonhiclus(d, part, false, levels, 3)
                               : gravlin::johnsonhiclusreference(d, part, false, levels, 3);
        if (!ok) state.SkipWithError("clustering failed");
    }
}

void cachedsearch(benchmark::State& state) {
    run(state, true);
}
void fullscan(benchmark::State& state) {
    run(state, false);
}

}  // namespace

// One iteration per size, because the full scan grows as n cubed.
BENCHMARK(cachedsearch)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(fullscan)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);
