// All-pairs distances on adjacency lists. Each routine runs one breadth-first search per node,
// so its time should grow with nodes x arcs: the reported complexity should be linear in the
// complexity parameter n * m. The ladder lists every row's alters far end first, the order in
// which a depth-first relaxation strays furthest and re-visits most.
//
// With GRAVLIN_BENCH_NETWORKS naming a folder, the network benchmarks read its dist_<n>.net
// Pajek files (connected, three ties per new node, attached by preference) and run both routines
// on their symmetric adjacency lists; without it they are skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ugraphtraversal.h"
#include "lib/umessages.h"
#include "lib/utefficientadjlist.h"
#include "lib/utimat.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "lib/uquietmessages.h"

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

// Times one all-pairs routine on a: the efficient list's own, or the breadth-first one.
void timedistances(benchmark::State& state, const tefficientadjlist& a, bool efficient) {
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
}

void run(benchmark::State& state, const std::function<void(tefficientadjlist&, int32_t)>& make,
         bool efficient) {
    tefficientadjlist a;
    make(a, static_cast<int32_t>(state.range(0)));
    timedistances(state, a, efficient);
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

// The symmetric adjacency list of the folder's dist_<n>.net; false when there is none.
bool readnetwork(tefficientadjlist& a, int32_t n) {
    const char* folder = std::getenv("GRAVLIN_BENCH_NETWORKS");
    if (folder == nullptr) return false;
    gravlin::quietmessages quiet;
    gravlin::scopedmessageservice guard(&quiet);
    gravlin::resetprogramstate();
    const auto fn = std::filesystem::path(folder) / ("dist_" + std::to_string(n) + ".net");
    bool hascoords = false;
    const bool read = gravlin::readpajekgraph(fn.string(), gravlin::graph, hascoords) &&
                      gravlin::graph.buildactivenonisolateadjlist(a, true);
    gravlin::resetprogramstate();
    return read;
}

void runnetwork(benchmark::State& state, bool efficient) {
    tefficientadjlist a;
    if (!readnetwork(a, static_cast<int32_t>(state.range(0)))) {
        state.SkipWithError("no dist_<n>.net: set GRAVLIN_BENCH_NETWORKS");
        return;
    }
    timedistances(state, a, efficient);
}

void networkdistances(benchmark::State& state) {
    runnetwork(state, true);
}
void networkbfsdistances(benchmark::State& state) {
    runnetwork(state, false);
}

}  // namespace

BENCHMARK(networkdistances)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(networkbfsdistances)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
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
