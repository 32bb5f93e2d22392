// Showing the ego network viewer on 5,000, 10,000 and 20,000 nodes with three random ties each:
// the list is rebuilt from the network and the first node's view is found by one search from
// it and one towards it, so the time per node must stay about the same as the network grows (no
// all-pairs distance table, whose memory alone is 4 n^2 bytes). A second benchmark steps the ego
// down the list, the searches of each new ego included.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_egoviews.h"
#include "network/utgraph2.h"

namespace {

// n nodes, each sending three ties to random nodes.
void makenetwork(int64_t n) {
    gravlin::resetprogramstate();
    gravlin::graph.alist.add("ID");
    gravlin::graph.rlist.add("r");
    gravlin::graph.nr = 1;
    gravlin::graph.allocpoints(int32_t(n), 1);
    std::mt19937 random(5);
    for (int32_t i = 1; i <= int32_t(n); ++i) {
        gravlin::graph.node(i)->ID = i;
        for (int k = 0; k < 3; ++k)
            gravlin::graph.addlink(i, 1 + int32_t(random() % uint32_t(n)), 1, 1);
    }
}

void showviewer(benchmark::State& state) {
    makenetwork(state.range(0));
    gravlin::tegoviewer viewer;
    for (auto _ : state) {
        // The view leaves only the ego's neighbourhood active; each showing starts from all.
        for (int32_t i = 1; i <= gravlin::graph.np; ++i) gravlin::graph.node(i)->active = true;
        viewer.FormShow();
        benchmark::DoNotOptimize(viewer.entries.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

void stepego(benchmark::State& state) {
    makenetwork(state.range(0));
    gravlin::tegoviewer viewer;
    viewer.refreshdata();
    for (auto _ : state) {
        viewer.EgoClick(false);
        benchmark::DoNotOptimize(viewer.Ego);
    }
    gravlin::resetprogramstate();
}

}  // namespace

BENCHMARK(showviewer)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(stepego)->Arg(20000)->Unit(benchmark::kMillisecond);
