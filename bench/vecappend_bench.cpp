// Building vectors one append at a time. Each append grows a vector by exactly one cell, so
// the time per cell must stay flat as the vector grows: the reported complexity should be
// linear in the number of cells.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "lib/utivec.h"
#include "lib/utstrvec.h"

namespace {

void tivecappend(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        gravlin::tivec v;
        for (int32_t i = 1; i <= count; ++i) v.iappend(i);
        benchmark::DoNotOptimize(v.cell.data());
    }
    state.SetComplexityN(state.range(0));
}

void tivecvariantappend(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        gravlin::tivec v;
        for (int32_t i = 1; i <= count; ++i) v.append(gravlin::tvariant(i));
        benchmark::DoNotOptimize(v.cell.data());
    }
    state.SetComplexityN(state.range(0));
}

void tstrvecappend(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const std::string text = "label";
    for (auto _ : state) {
        gravlin::tstrvec v;
        for (int32_t i = 1; i <= count; ++i) v.appendstr(text);
        benchmark::DoNotOptimize(v.cell.data());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(tivecappend)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN);
BENCHMARK(tivecvariantappend)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN);
BENCHMARK(tstrvecappend)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN);
