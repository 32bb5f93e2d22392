// Loading generated VNA and Pajek network files of 10,000, 100,000 and 1,000,000 ties: the load
// time per tie must stay about the same as the files grow (the node list, the tie ends and the
// tie properties are found through indexes, never by scanning). The VNA files carry their tie
// properties in reversed order, so that every row is looked up rather than taken by position.
// Each file has one node for every ten ties. The fitted complexity is reported as well.
// A last case loads a Pajek file of a million vertices (no vertex lines, as igraph writes
// unnamed ones) and a million ties: a count that large is legitimate and stays within memory.
// The question about unsaved changes costs what its fingerprints cost: a load followed by the
// mark a load takes, a VNA save (which takes its fingerprint from the lines it writes) and the
// check the question makes are timed on the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/umessages.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "lib/uquietmessages.h"

namespace {

namespace fs = std::filesystem;

using gravlin::quietmessages;

struct tieends {
    int64_t from, to;
};

// Ties between n/10 nodes, from a fixed stream so that every run reads the same files.
std::vector<tieends> maketies(int64_t n) {
    const int64_t nodes = std::max<int64_t>(n / 10, 2);
    std::vector<tieends> ties;
    ties.reserve(std::size_t(n));
    uint64_t s = 88172645463325252ull;
    const auto draw = [&] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return int64_t(s % uint64_t(nodes));
    };
    for (int64_t k = 0; k < n; ++k) {
        int64_t f = draw(), t = draw();
        if (f == t) t = (t + 1) % nodes;
        ties.push_back({f + 1, t + 1});
    }
    return ties;
}

fs::path benchfolder() {
    const fs::path dir = fs::temp_directory_path() / "gravlin_vnaload_bench";
    fs::create_directories(dir);
    return dir;
}

const std::string& vnafileof(int64_t n) {
    static std::map<int64_t, std::string> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const std::string fn = (benchfolder() / ("ties" + std::to_string(n) + ".vna")).string();
    const std::vector<tieends> ties = maketies(n);
    std::ofstream out(fn, std::ios::binary);
    out << "*Node data\r\nID group\r\n";
    for (int64_t i = 1; i <= std::max<int64_t>(n / 10, 2); ++i) {
        out << "Node" << i << ' ' << (i % 7) << "\r\n";
    }
    out << "*Tie data\r\nFROM TO weight\r\n";
    for (const tieends& t : ties) {
        out << "Node" << t.from << " node" << t.to << ' ' << (t.from % 5) << ".5\r\n";
    }
    out << "*Tie properties\r\nFROM TO color size headcolor headsize active\r\n";
    for (auto r = ties.rbegin(); r != ties.rend(); ++r) {
        out << "node" << r->from << " Node" << r->to << ' ' << (r->to % 255) << " 2 0 9 -1\r\n";
    }
    return made.emplace(n, fn).first->second;
}

const std::string& pajekfileof(int64_t n) {
    static std::map<int64_t, std::string> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const std::string fn = (benchfolder() / ("ties" + std::to_string(n) + ".net")).string();
    const std::vector<tieends> ties = maketies(n);
    const int64_t nodes = std::max<int64_t>(n / 10, 2);
    std::ofstream out(fn, std::ios::binary);
    out << "*Vertices " << nodes << "\r\n";
    for (int64_t i = 1; i <= nodes; ++i) {
        out << i << " \"v" << i << "\" 0." << (i % 9) << " 0." << (i % 7) << "\r\n";
    }
    out << "*Arcs\r\n";
    for (const tieends& t : ties) out << t.from << ' ' << t.to << ' ' << (t.to % 4) << ".25\r\n";
    return made.emplace(n, fn).first->second;
}

void preparedrawing() {
    gravlin::resetprogramstate();
    gravlin::drawrect = gravlin::TRect{0, 0, 800, 600};
}

// With marked, each load is followed by the mark the open dialog and the batch take, so that
// the network counts as saved.
void loadvnafile(benchmark::State& state, bool marked) {
    quietmessages quiet;
    gravlin::scopedmessageservice guard(&quiet);
    const std::string& fn = vnafileof(state.range(0));
    preparedrawing();
    for (auto _ : state) {
        if (!gravlin::loadvna(fn)) state.SkipWithError("loadvna failed");
        if (marked) gravlin::marknetworksaved(fn);
        benchmark::DoNotOptimize(gravlin::graph.nl);
    }
    state.counters["ties"] = double(gravlin::graph.nl);
    state.counters["nodes"] = double(gravlin::graph.np);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

// The network of the argument's file loaded and counted as saved, as the open dialog leaves it.
bool loadmarked(benchmark::State& state) {
    preparedrawing();
    const std::string& fn = vnafileof(state.range(0));
    if (!gravlin::loadvna(fn)) return false;
    gravlin::marknetworksaved(fn);
    return true;
}

// The loaded network saved as VNA (everything, comma-delimited, as the batch saves).
void savevnafile(benchmark::State& state) {
    quietmessages quiet;
    gravlin::scopedmessageservice guard(&quiet);
    if (!loadmarked(state)) state.SkipWithError("loadvna failed");
    const std::string out = (benchfolder() / "saved.vna").string();
    for (auto _ : state) gravlin::savevna(out, 0, 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

// The check File > New, Random, Batch, a load and the close make before they go on.
void checkunsaved(benchmark::State& state) {
    quietmessages quiet;
    gravlin::scopedmessageservice guard(&quiet);
    if (!loadmarked(state)) state.SkipWithError("loadvna failed");
    for (auto _ : state) {
        if (gravlin::networkchanged()) state.SkipWithError("the loaded network counts as changed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

// "*Vertices n" without vertex lines, then n ties among the n vertices.
const std::string& pajekverticesfileof(int64_t n) {
    static std::map<int64_t, std::string> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const std::string fn = (benchfolder() / ("vertices" + std::to_string(n) + ".net")).string();
    std::ofstream out(fn, std::ios::binary);
    out << "*Vertices " << n << "\r\n*Arcs\r\n";
    for (int64_t k = 1; k <= n; ++k) out << k << ' ' << (k * 7919 % n) + 1 << "\r\n";
    return made.emplace(n, fn).first->second;
}

// Loads the file fileof makes for the argument, straight into the network.
void loadpajekfile(benchmark::State& state, const std::string& (*fileof)(int64_t)) {
    quietmessages quiet;
    gravlin::scopedmessageservice guard(&quiet);
    const std::string& fn = fileof(state.range(0));
    preparedrawing();
    for (auto _ : state) {
        bool hascoords = false;
        if (!gravlin::readpajekgraph(fn, gravlin::graph, hascoords)) {
            state.SkipWithError("readpajekgraph failed");
        }
        benchmark::DoNotOptimize(gravlin::graph.nl);
    }
    state.counters["nodes"] = double(gravlin::graph.np);
    state.counters["ties"] = double(gravlin::graph.nl);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

// The Barabasi-Albert networks of the side-by-side measurements (ba_<ties>.net by igraph's
// writer and ba_<ties>.vna), read from the folder GRAVLIN_BENCH_NETWORKS names; skipped without
// it.
void loadgenerated(benchmark::State& state, const std::string& extension) {
    const char* folder = std::getenv("GRAVLIN_BENCH_NETWORKS");
    const fs::path fn = folder == nullptr ? fs::path()
        : fs::path(folder) / ("ba_" + std::to_string(state.range(0)) + extension);
    if (folder == nullptr || !fs::exists(fn)) {
        state.SkipWithError("set GRAVLIN_BENCH_NETWORKS to the folder of the generated networks");
        return;
    }
    quietmessages quiet;
    gravlin::scopedmessageservice guard(&quiet);
    preparedrawing();
    for (auto _ : state) {
        bool hascoords = false;
        const bool ok = extension == ".vna"
            ? gravlin::loadvna(fn.string())
            : gravlin::readpajekgraph(fn.string(), gravlin::graph, hascoords);
        if (!ok) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(gravlin::graph.nl);
    }
    state.counters["nodes"] = double(gravlin::graph.np);
    state.counters["ties"] = double(gravlin::graph.nl);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gravlin::resetprogramstate();
}

}  // namespace

BENCHMARK_CAPTURE(loadgenerated, pajek, std::string(".net"))
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadgenerated, vna, std::string(".vna"))
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadvnafile, plain, false)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(loadvnafile, marked, true)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(savevnafile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(checkunsaved)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadpajekfile, ties, pajekfileof)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(loadpajekfile, vertices, pajekverticesfileof)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
