// The spring embedder from the classical-scaling start on connected networks of 100, 300 and
// 1,000 nodes, and the start's eigen decomposition alone at those sizes, in full and for the two
// columns the start places. The decomposition is cubic in the node count and dominates the
// larger runs.
//
// With GRAVLIN_BENCH_NETWORKS naming a folder, the networks are its layout_<n>.net Pajek files
// (two ties per new node, attached by preference); without it the benchmark grows networks of
// the same kind itself from a fixed stream. Nothing is drawn: no canvas is installed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ugraphtraversal.h"
#include "lib/umessages.h"
#include "lib/utadjlist.h"
#include "lib/utefficientadjlist.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"
#include "lib/uquietmessages.h"

namespace {

using namespace gravlin;


// n nodes, each new one tied to two earlier ones drawn in proportion to their degrees.
void growpreferential(int32_t n) {
    for (int32_t i = 1; i <= n; ++i) {
        std::string name = "v";
        name += std::to_string(i);
        graph.addnode(10 + i % 700, 10 + i % 500, name);
    }
    std::vector<int32_t> ends{1, 2, 2, 3, 1, 3};
    graph.addlink(1, 2, 0, 1);
    graph.addlink(2, 3, 0, 1);
    graph.addlink(1, 3, 0, 1);
    uint64_t s = 88172645463325252ull;
    for (int32_t v = 4; v <= n; ++v) {
        int32_t first = 0;
        for (int tie = 0; tie < 2; ++tie) {
            int32_t to;
            do {
                s ^= s << 13;
                s ^= s >> 7;
                s ^= s << 17;
                to = ends[s % ends.size()];
            } while (to == first);
            first = to;
            graph.addlink(v, to, 0, 1);
            ends.push_back(v);
            ends.push_back(to);
        }
    }
}

// The program's network becomes the n-node layout network, with a drawing area to fill.
void loadnetwork(benchmark::State& state, int32_t n) {
    resetprogramstate();
    drawrect = TRect{0, 0, 1400, 900};
    const char* folder = std::getenv("GRAVLIN_BENCH_NETWORKS");
    if (folder == nullptr) {
        growpreferential(n);
        return;
    }
    const auto fn = std::filesystem::path(folder) / ("layout_" + std::to_string(n) + ".net");
    bool hascoords = false;
    if (!readpajekgraph(fn.string(), graph, hascoords) || graph.np != n)
        state.SkipWithError(("cannot read " + fn.string()).c_str());
}

void springlayout(benchmark::State& state) {
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        loadnetwork(state, n);
        state.ResumeTiming();
        springembedding(false, componentdistance, maxiterations, false);
        benchmark::DoNotOptimize(graph.node(1)->x);
    }
    resetprogramstate();
}

// The double-centred squared distances of the network, decomposed with eigenvectors: all of
// them (columns 0), or only those of the leading columns the spring embedder's start places.
void scalingdecomposition(benchmark::State& state) {
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    const auto n = static_cast<int32_t>(state.range(0));
    loadnetwork(state, n);
    tefficientadjlist adj;
    graph.buildactivenonisolateadjlist(adj, true);
    timat d;
    d.allocate(n, n, 1, true, true);
    int32_t unreachable = 0;
    bfsdistances(adj, d, unreachable, componentdistance);
    tsmat work;
    work.allocsize(n, n);
    tevec eig;
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j)
                work.cell[std::size_t(i)][std::size_t(j)] =
                    static_cast<float>(d.cell[std::size_t(i)][std::size_t(j)]);
        state.ResumeTiming();
        int32_t count = 0;
        if (state.range(1) == 0)
            classicalscalingcore(work, eig, count);
        else
            classicalscalingcore(work, eig, count, static_cast<int32_t>(state.range(1)));
        benchmark::DoNotOptimize(work.cell.data());
    }
    resetprogramstate();
}

}  // namespace

BENCHMARK(springlayout)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(scalingdecomposition)
    ->ArgsProduct({{100, 300, 1000}, {0, 2}})
    ->Unit(benchmark::kMillisecond);
