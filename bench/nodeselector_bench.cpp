// Refreshing and applying the node selector on 10,000, 100,000 and 1,000,000 nodes with
// distinct IDs: the time per node must stay about the same as the network grows (the value
// list is built and searched through an index, never by scanning it). The fitted complexity is
// reported as well.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_selectors.h"
#include "network/utgraph2.h"

namespace {

// n nodes whose ID texts are all different, in no sorted order.
void makenodes(int64_t n) {
    gravlin::resetprogramstate();
    gravlin::graph.alist.add("ID");
    gravlin::graph.allocpoints(int32_t(n), 1);
    for (int32_t i = 1; i <= int32_t(n); ++i) {
        const uint32_t scrambled = uint32_t(i) * 2654435761u;
        gravlin::graph.node(i)->attribs[0] =
            "n" + std::to_string(scrambled) + "_" + std::to_string(i);
    }
}

void refreshandapply(benchmark::State& state) {
    makenodes(state.range(0));
    gravlin::tnodeselector selector;
    for (auto _ : state) {
        selector.NS_RefreshButton();
        selector.NS_Apply();
        benchmark::DoNotOptimize(selector.values.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

}  // namespace

BENCHMARK(refreshandapply)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
