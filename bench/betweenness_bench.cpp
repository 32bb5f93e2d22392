// Betweenness of a 20,000-node Barabasi-Albert graph (bench/data, made by betweenness_bench.py):
// the literal form once, the serial flat form, and the parallel form at 1, 2, 4 and 8 threads
// and at every hardware thread. Each result is checked against igraph's values (1e-4
// relative), the parallel ones against the serial one bit for bit; a mismatch fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "lib/ug2centralitymeasures.h"
#include "lib/usourcesweep.h"
#include "lib/utnodelist.h"
#include "lib/utrealvec.h"

namespace {

using gravlin::tnodelist;
using gravlin::tsvec;

constexpr int32_t nodes = 20000;

std::string wholefile(const std::string& name) {
    std::ifstream in(std::string(GRAVLIN_BENCH_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The numbers of a text of blank- and line-separated fields.
template <class T>
std::vector<T> numbers(const std::string& text) {
    std::vector<T> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r')) ++p;
        if (p == end) break;
        T x{};
        const auto [next, ec] = std::from_chars(p, end, x);
        if (ec != std::errc()) break;
        out.push_back(x);
        p = next;
    }
    return out;
}

// The graph, each edge entered in both directions in file order.
tnodelist& graph() {
    static tnodelist a;
    if (a.nr == 0) {
        a.allocsize(nodes, nodes);
        const std::vector<int32_t> ends = numbers<int32_t>(wholefile("ba20000_edges.txt"));
        for (std::size_t k = 0; k + 1 < ends.size(); k += 2) {
            a.appendalter(ends[k], ends[k + 1]);
            a.appendalter(ends[k + 1], ends[k]);
        }
    }
    return a;
}

const std::vector<double>& igraphvalues() {
    static const std::vector<double> values = numbers<double>(wholefile("ba20000_betweenness.txt"));
    return values;
}

std::vector<float>& serialresult() {
    static std::vector<float> result;
    return result;
}

// An error text when bet differs from igraph, or (when given) from the serial result's bits.
std::string mismatch(const tsvec& bet, const std::vector<float>* serial) {
    const std::vector<double>& ref = igraphvalues();
    if (ref.size() != static_cast<std::size_t>(nodes) || bet.n != nodes)
        return "bench data missing or incomplete";
    for (int32_t i = 1; i <= nodes; ++i) {
        const double x = bet.cell[static_cast<std::size_t>(i)];
        const double r = ref[static_cast<std::size_t>(i - 1)];
        if (std::fabs(x - r) > 1e-4 * std::max(std::fabs(r), 1.0))
            return "node " + std::to_string(i) + " differs from igraph";
    }
    if (serial != nullptr && !serial->empty() &&
        std::memcmp(serial->data(), bet.cell.data() + 1, sizeof(float) * nodes) != 0)
        return "parallel result differs from the serial one";
    return "";
}

void run(benchmark::State& state, bool literal, int32_t threads) {
    tnodelist& a = graph();
    gravlin::sweepthreads = threads;
    gravlin::sweepslots = 0;
    tsvec bet;
    for (auto _ : state) {
        const bool ok = literal ? gravlin::betweennesscentralityreference(bet, a, true, false, nullptr)
                                : gravlin::betweennesscentrality(bet, a, true, false, nullptr);
        if (!ok) state.SkipWithError("betweenness failed");
    }
    const bool serial = !literal && threads == 1;
    const std::string error = mismatch(bet, literal || serial ? nullptr : &serialresult());
    if (!error.empty()) state.SkipWithError(error.c_str());
    if (serial) serialresult().assign(bet.cell.begin() + 1, bet.cell.begin() + 1 + bet.n);
}

void literal(benchmark::State& state) {
    run(state, true, 1);
}
void flat(benchmark::State& state) {
    run(state, false, static_cast<int32_t>(state.range(0)));
}

}  // namespace

BENCHMARK(literal)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// 1 is the serial form; 0 every hardware thread.
BENCHMARK(flat)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Iterations(1)->Unit(
    benchmark::kSecond)->UseRealTime();
