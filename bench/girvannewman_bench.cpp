// Girvan-Newman clustering of sparse random graphs (mean degree about 4) down to n / 10
// clusters, and the Simmelian classing of the ties of a random digraph with many reciprocated
// ties (mean out-degree about 8).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "lib/ucommon.h"
#include "lib/uquietmessages.h"
#include "lib/utadjlist.h"
#include "network/gv_data.h"
#include "network/ug2girvannewman.h"
#include "network/ug2simmelian.h"
#include "network/utgraph2.h"

namespace {

using namespace gravlin;

// Builds a random undirected graph in which each of the n(n-1)/2 pairs is tied with chance
// meandegree / (n - 1), so each node expects meandegree ties: for 250 nodes, each pair has a
// chance of 4 / 249, about 0.016. The fixed seed gives every run the same graph.
void randomlist(tadjlist& adj, int32_t n, double meandegree) {
    std::mt19937 random(1214);
    std::bernoulli_distribution tied(meandegree / (n - 1));
    adj.allocate(n, n, 1, true, false);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = i + 1; j <= n; ++j)
            if (tied(random)) adj.addedge(i, j);
}

void clustering(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    tadjlist adj;
    randomlist(adj, n, 4);
    for (auto _ : state) {
        tngpartitions parts;
        // The partitions are made inside the loop, so each run starts empty; n / 10 is the target
        // cluster count, 25 for 250 nodes.
        girvannewman(adj, parts, 2, n / 10, nullptr);
        benchmark::DoNotOptimize(parts.data());
    }
}

void simmelian(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    // Clears the program-wide network so it holds only the nodes added below; the quiet service
    // keeps simmelianties from showing boxes.
    resetprogramstate();
    std::mt19937 random(77);
    // Each pair is tied lower to higher with chance 8 / n, and half of those ties get a returned
    // tie.
    std::bernoulli_distribution tied(8.0 / n), back(0.5);
    for (int32_t i = 1; i <= n; ++i) graph.addnode(10, 10, "v" + std::to_string(i));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = i + 1; j <= n; ++j)
            if (tied(random)) {
                graph.addlink(i, j, 0, 1);
                if (back(random)) graph.addlink(j, i, 0, 1);
            }
    // simmelianties reads the program-wide network built above, so this benchmark has no separate
    // input of its own.
    for (auto _ : state) simmelianties();
}

}  // namespace

BENCHMARK(clustering)->Arg(250)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(simmelian)->Arg(2000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);
