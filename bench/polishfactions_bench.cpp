// Polishing and factions (quality mode) on a random network of 1,000 nodes and about 2,000
// links: the polish with its incremental agreement against the recount of every trial, and the
// factions search with the cached fitness (the plain one recomputes O(n^2) distances per call
// and is far out of reach at this size).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/uquietmessages.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_factions.h"
#include "network/gv_polish.h"

namespace {

using namespace gravlin;

constexpr int32_t nodes = 1000;

// The network emptied and refilled with n nodes and about 2n random links.
void randomnetwork(int32_t n) {
    resetprogramstate();
    setrandomizeclock([] { return uint64_t{1000}; });
    std::mt19937 random(1000);
    std::uniform_int_distribution<int32_t> node(1, n);
    for (int32_t i = 1; i <= n; ++i) graph.addnode(i, i, "");
    for (int32_t l = 0; l < 2 * n; ++l) graph.addlink(node(random), node(random), 1, 1);
}

void polish(benchmark::State& state, bool incremental) {
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        randomnetwork(nodes);
        tpolishcore core;
        core.incremental = incremental;
        core.start.groups = std::to_string(state.range(0));
        state.ResumeTiming();
        if (!core.run(100, {})) state.SkipWithError("polish failed");
    }
    resetprogramstate();
}

void polishincremental(benchmark::State& state) {
    polish(state, true);
}
void polishrecount(benchmark::State& state) {
    polish(state, false);
}

void factionsquality(benchmark::State& state) {
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        randomnetwork(nodes);
        state.ResumeTiming();
        runfactions(static_cast<int32_t>(state.range(0)), true, {});
    }
    resetprogramstate();
}

}  // namespace

BENCHMARK(polishincremental)->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(polishrecount)->Arg(2)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(factionsquality)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
