// The Analysis menu's commands, and the long layout and transform commands, at the scale the
// loaders reach: each runs as its menu handler runs it (the same network-level calls, after the
// dialog's defaults) on a Barabasi-Albert network (three ties per new node) of 1,000, 10,000 or
// 100,000 nodes, opened as File > Open opens a Pajek file without coordinates.
//
// The networks are the ba_<ties>.net files (ties = 3 x nodes) in the folder
// GRAVLIN_BENCH_NETWORKS names; a size whose file is missing is skipped. Every command at every
// size is one benchmark named command/nodes, so that one of them can run as a process of its own
// for its whole-process time and peak memory:
//
//     build/release/bench/analyses_bench --benchmark_filter='^components/100000/'
//
// "load" opens the network and runs nothing: the baseline of the others. Each run's label says
// what the command left: the attributes it stored, whether it moved or restyled nodes or ties,
// and the first box it showed; "nothing stored, said nothing" is a silent failure. The counters
// "stored" (1 when the network changed) and "boxes" hold the same for scripts; a command run
// adds to the label how many progress lines its Stop dialog showed, and the last. With
// GRAVLIN_BENCH_STOPAFTER set to a number of seconds, Stop is pressed at the first event pump
// that late into each command, so the time beyond it is how long Stop takes; with
// GRAVLIN_BENCH_THREADS set, the searches from every node run on that many threads (1: serially)
// instead of every hardware thread. Side files the
// commands write go into the scratch folder every benchmark runs in.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/uprogressbar.h"
#include "lib/uquietmessages.h"
#include "lib/usourcesweep.h"
#include "network/gv_analysisruns.h"
#include "network/gv_batch.h"
#include "network/gv_commands.h"
#include "network/gv_data.h"
#include "network/gv_factions.h"
#include "network/gv_keyactors.h"
#include "network/gv_layoutdlgs.h"
#include "network/gv_polish.h"
#include "network/ucentrality.h"
#include "network/ucomponents.h"
#include "network/ug2anneal.h"
#include "network/ug2girvannewman.h"
#include "network/ug2minissa.h"
#include "network/ug2scaling.h"
#include "network/ug2simmelian.h"
#include "network/uholes.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"

namespace {

namespace fs = std::filesystem;
using namespace gravlin;

// Says nothing, but keeps the text of every box a command shows, and presses Stop once the
// command has run stopafter seconds (never when negative).
class boxrecorder : public quietmessages {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons b) override {
        texts.push_back(text);
        return quietmessages::box(kind, text, b);
    }
    void processevents() override {
        const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - started;
        if (stopafter >= 0 && ran.count() >= stopafter) stoprequested = true;
    }
    void start() {
        texts.clear();
        started = std::chrono::steady_clock::now();
    }
    std::vector<std::string> texts;
    double stopafter = -1;
    std::chrono::steady_clock::time_point started;
};

// The number in environment variable name; fallback when it is not set or no number.
template <class T>
T environmentnumber(const char* name, T fallback) {
    const char* text = std::getenv(name);
    T value = fallback;
    if (text != nullptr) std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// The network a command may change, folded into a few numbers, so that a comparison before and
// after tells what the command stored without keeping a copy (which would raise the peak).
struct tfootprint {
    int32_t attributes = 0;
    int32_t relations = 0;
    uint64_t places = 0;  // node positions
    uint64_t looks = 0;   // node colours, sizes, shapes and flags
    uint64_t ties = 0;    // tie colours, widths, flags and weight counts

    static void mix(uint64_t& h, int64_t v) { h = (h ^ uint64_t(v)) * 1099511628211ull; }

    static tfootprint of(TGraph& g) {
        tfootprint f{g.alist.count(), g.rlist.count(), 14695981039346656037ull,
                     14695981039346656037ull, 14695981039346656037ull};
        for (int32_t i = 1; i <= g.np; ++i) {
            const tnode& n = *g.node(i);
            mix(f.places, n.x);
            mix(f.places, n.y);
            for (int64_t v : {int64_t(n.color), int64_t(n.size), int64_t(n.shape),
                              int64_t(n.active), int64_t(n.alive)})
                mix(f.looks, v);
        }
        for (int32_t k = 1; k <= g.nl; ++k) {
            const TLink& l = *g.link(k);
            for (int64_t v : {int64_t(l.color), int64_t(l.size), int64_t(l.active),
                              int64_t(l.alive), int64_t(l.weights.size())})
                mix(f.ties, v);
        }
        return f;
    }
};

// What the command left, as the run's label; stored tells whether the network changed.
std::string outcome(const tfootprint& before, const tfootprint& after, const boxrecorder& boxes,
                    const gravlin::testing::recordinghost& host, bool& stored) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : "; ") + part;
    };
    if (after.attributes > before.attributes) {
        std::string names = "stored " + graph.alist[before.attributes];
        if (after.attributes - before.attributes > 1)
            names += " and " + std::to_string(after.attributes - before.attributes - 1) + " more";
        add(names);
    }
    if (after.relations > before.relations) add("relations added");
    if (after.places != before.places) add("nodes moved");
    if (after.looks != before.looks) add("nodes restyled");
    if (after.ties != before.ties) add("ties changed");
    stored = !text.empty();
    if (!stored) add("nothing stored");
    add(boxes.texts.empty() ? "said nothing" : "said \"" + boxes.texts.front() + "\"");
    if (host.shows > 0) add("stop dialog");
    if (!host.memo.empty())
        add(std::to_string(host.memo.size()) + " progress lines, the last \"" + host.memo.back() +
            "\"");
    return text;
}

// The program's network becomes the generated network of n nodes, opened as File > Open opens a
// Pajek file without coordinates: read, datachanged, and random places in the picture.
bool opennetwork(benchmark::State& state, int32_t n) {
    resetprogramstate();
    sweepthreads = environmentnumber<int32_t>("GRAVLIN_BENCH_THREADS", 0);
    drawrect = TRect{0, 0, 1400, 900};
    const char* folder = std::getenv("GRAVLIN_BENCH_NETWORKS");
    const fs::path fn = folder == nullptr
                            ? fs::path()
                            : fs::path(folder) / ("ba_" + std::to_string(3 * int64_t(n)) + ".net");
    bool hascoords = false;
    if (folder == nullptr || !fs::exists(fn) || !readpajekgraph(fn.string(), graph, hascoords)) {
        state.SkipWithError("set GRAVLIN_BENCH_NETWORKS to the folder of ba_<3 x nodes>.net");
        return false;
    }
    datachanged();
    if (!hascoords) graph.setcoordinatesrandomly();
    return true;
}

// A node attribute of values 0..99 spread over the nodes, for the prospects' adoption index.
int32_t adoptionattribute() {
    const int32_t a = graph.GetAttributePosition("Adoption", true);
    for (int32_t i = 1; i <= graph.np; ++i)
        graph.setattributestring(i, a, std::to_string(int64_t(i) * 7919 % 100));
    return a;
}

void memoline(const std::string&) {}

// The spring dialog as it opens: its edits from the program-wide settings.
tspringoptions springdialog() {
    tspringoptions options;
    options.activate();
    return options;
}

struct tcommand {
    const char* name;  // the benchmark's name, for --benchmark_filter
    std::function<void()> run;
    bool adoption = false;  // the network needs the attribute "Adoption" first
};

// Each command as its handler runs it once the dialog (if any) is confirmed with its defaults.
const std::vector<tcommand>& commands() {
    static const std::vector<tcommand> table = {
        {"load", [] {}},
        {"isolates", [] { isolatescommand(); }},
        {"components",
         [] {
             runcomponents(true, false);
             graph.draw(true);
         }},
        {"maincomponent", [] { maincomponent(); }},
        {"blocks", [] { blockscutpointscommand(); }},
        {"blockgroups",
         [] {
             blockgroups();
             graph.draw(true);
         }},
        {"centrality_undirected",
         [] {
             tprogressbar bar;
             runcentrality(false, 0, "", &bar);
         }},
        {"centrality_directed",
         [] {
             tprogressbar bar;
             runcentrality(true, 0, "", &bar);
         }},
        {"pivotal", [] { runpivotalmetrics(tpivotaloptions{}); }},
        {"prospects",
         [] {
             tprospectsoptions options;
             options.adoption = graph.GetAttributePosition("Adoption", false);
             runprospectsandlevers(options);
         },
         true},
        {"pre", [] { runprecentrality(); }},
        {"simmelian", [] { simmelianties(); }},
        {"holes_whole", [] { holesattributes(); }},
        {"holes_ego", [] { egoholesattributes(); }},
        {"factions", [] { runfactions(2, false, memoline); }},
        {"hiclus",
         [] {
             hiclusgeodesic();
             graph.draw(true);
         }},
        {"minissa",
         [] {
             tspringoptions options = springdialog();
             nonmetricmdscommand(options);
         }},
        {"annealing",
         [] {
             circlelayout();
             graph.draw(true);
         }},
        {"kcores",
         [] {
             kcorescommand();
             graph.draw(true);
         }},
        {"reciprocal", [] { applyreciprocalties(treciprocaloptions{}); }},
        {"polish",
         [] {
             tpolishcore core;
             core.run(100, [](int32_t) {});
         }},
        {"girvannewman", [] { runng(2, 10, memoline); }},
        {"mds", [] { imdlayout(); }},
        {"gower", [] { gowercommand(); }},
        {"spring",
         [] {
             tspringoptions options = springdialog();
             options.startingconfig = 1;  // "Gower scaling"
             springembeddingcommand(options);
         }},
    };
    return table;
}

void runcommand(benchmark::State& state, const tcommand& command) {
    boxrecorder boxes;
    boxes.stopafter = environmentnumber<double>("GRAVLIN_BENCH_STOPAFTER", -1);
    scopedmessageservice guard(&boxes);
    gravlin::testing::recordinghost host;
    tscopedhost hosted(host);
    bool stored = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!opennetwork(state, static_cast<int32_t>(state.range(0)))) break;
        if (command.adoption) adoptionattribute();
        host.clear();
        const tfootprint before = tfootprint::of(graph);
        boxes.start();
        state.ResumeTiming();
        command.run();
        state.PauseTiming();
        state.SetLabel(outcome(before, tfootprint::of(graph), boxes, host, stored));
        state.ResumeTiming();
    }
    state.counters["stored"] = stored ? 1 : 0;
    state.counters["boxes"] = double(boxes.texts.size());
    resetprogramstate();
}

const bool registered = [] {
    for (const tcommand& command : commands()) {
        auto* b = benchmark::RegisterBenchmark(command.name, runcommand, command)
                      ->Iterations(1)
                      ->Unit(benchmark::kMillisecond);
        for (int32_t n = 1000; n <= 100000; n *= 10) b->Arg(n);
    }
    return true;
}();

}  // namespace
