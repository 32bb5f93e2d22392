// Sizing the network for many nodes without ties, as a node-data-only file asks: np squared
// end-less ties are announced but made only when read, so time and peak memory stay those of
// the nodes. The peak resident size is reported as the counter peak_kb.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>

#include "network/utgraph2.h"

namespace {

void graphallocnodesonly(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        gravlin::TGraph g;
        benchmark::DoNotOptimize(g.alloc(count, 1, 0, 0));
        benchmark::DoNotOptimize(g.linkavail(g.nl / 2));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_kb"] = static_cast<double>(usage.ru_maxrss);
}

}  // namespace

BENCHMARK(graphallocnodesonly)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
