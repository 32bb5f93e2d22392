// The transforms whose plain forms grow with the square of the network: a relation from an
// attribute on 5,000 nodes in 50 groups, collapsing 20,000 nodes by "ID" (one group per node),
// and random networks of 1,000 and 2,000 nodes. The network is rebuilt outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "lib/ucommon.h"
#include "lib/uquietmessages.h"
#include "lib/uruntime.h"
#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/gv_transform.h"
#include "network/utgraph2.h"

namespace {

using namespace gravlin;

// n nodes in a row, attribute "g" cycling through groups values, each node tied to the next.
void buildnetwork(int32_t n, int32_t groups) {
    resetprogramstate();
    for (int32_t i = 1; i <= n; ++i) graph.addnode(i % 400, i / 400, "");
    const int32_t g = graph.GetAttributePosition("g", true);
    for (int32_t i = 1; i <= n; ++i) graph.setattributestring(i, g, intstr(i % groups, 0));
    graph.getrelationid("r", true);
    for (int32_t i = 1; i < n; ++i) graph.addlink(i, i + 1, 1, 1);
}

// Times run, each time on a network that build makes untimed.
template <class Build, class Run>
void timed(benchmark::State& state, Build build, Run run) {
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        build();
        state.ResumeTiming();
        run();
    }
}

void BM_AttribToRelation(benchmark::State& state) {
    timed(state, [] { buildnetwork(5000, 50); }, [] { cattribtorelation("g", "Same g"); });
}
BENCHMARK(BM_AttribToRelation)->Unit(benchmark::kMillisecond);

void BM_CollapseById(benchmark::State& state) {
    timed(state, [] { buildnetwork(20000, 1); }, [] { collapsenodes("ID", cmsum); });
}
BENCHMARK(BM_CollapseById)->Unit(benchmark::kMillisecond);

void BM_RandomNetwork(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    timed(
        state,
        [] {
            resetprogramstate();
            randseed = 1;
        },
        [n] { randomgraph(n, 2 * n, false); });
}
BENCHMARK(BM_RandomNetwork)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
