#include "network/gv_keyactors.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/utadjlist.h"
#include "lib/utrealvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/uprospects.h"

namespace gravlin {

namespace {

using neighbours = std::vector<std::vector<int32_t>>;

// Each node's neighbours whichever way the arc points (alters outside 1..n skipped).
neighbours undirected(const tadjlist& adj) {
    const int32_t n = adj.nr;
    neighbours out(std::size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t p = 1; p <= adj.nalter(i); ++p) {
            const int32_t j = adj.getalter(i, p);
            if (j < 1 || j > n || j == i) continue;
            out[std::size_t(i)].push_back(j);
            out[std::size_t(j)].push_back(i);
        }
    }
    return out;
}

// For the network and for each node i cut off from its ties: the sum over the components of
// s (s - 1), exact in 64 bits (entry 0 the network's, entry i node i's). One depth-first search
// with low points: cut off, i leaves every child subtree whose low point does not reach above
// i as a piece of its own, and the rest of its component as one more. O(n + ties).
std::vector<int64_t> pairswithincomponents(const neighbours& nb) {
    const auto n = static_cast<int32_t>(nb.size()) - 1;
    const auto pairs = [](int64_t s) { return s * (s - 1); };
    std::vector<int32_t> disc(nb.size(), 0), low(nb.size(), 0), size(nb.size(), 0);
    std::vector<int32_t> separated(nb.size(), 0), component(nb.size(), 0);
    std::vector<int64_t> pieces(nb.size(), 0), without(nb.size(), 0);
    std::vector<std::pair<int32_t, std::size_t>> stack;  // node and its next neighbour
    std::vector<int32_t> members;
    int32_t timer = 0;
    for (int32_t root = 1; root <= n; ++root) {
        if (disc[std::size_t(root)] != 0) continue;
        members.clear();
        stack.assign(1, {root, 0});
        disc[std::size_t(root)] = low[std::size_t(root)] = ++timer;
        while (!stack.empty()) {
            auto& [v, next] = stack.back();
            const std::vector<int32_t>& around = nb[std::size_t(v)];
            if (next < around.size()) {
                const int32_t w = around[next++];
                if (disc[std::size_t(w)] == 0) {
                    disc[std::size_t(w)] = low[std::size_t(w)] = ++timer;
                    stack.emplace_back(w, 0);
                } else {
                    low[std::size_t(v)] = std::min(low[std::size_t(v)], disc[std::size_t(w)]);
                }
                continue;
            }
            const int32_t c = v;
            ++size[std::size_t(c)];
            members.push_back(c);
            stack.pop_back();
            if (stack.empty()) break;
            const int32_t p = stack.back().first;
            size[std::size_t(p)] += size[std::size_t(c)];
            low[std::size_t(p)] = std::min(low[std::size_t(p)], low[std::size_t(c)]);
            if (low[std::size_t(c)] >= disc[std::size_t(p)]) {
                pieces[std::size_t(p)] += pairs(size[std::size_t(c)]);
                separated[std::size_t(p)] += size[std::size_t(c)];
            }
        }
        const int32_t s = size[std::size_t(root)];
        without[0] += pairs(s);
        for (int32_t v : members) component[std::size_t(v)] = s;
    }
    for (int32_t v = 1; v <= n; ++v) {
        const int64_t s = component[std::size_t(v)];
        const int64_t rest = s - 1 - separated[std::size_t(v)];
        without[std::size_t(v)] = without[0] - pairs(s) + pieces[std::size_t(v)] + pairs(rest);
    }
    return without;
}

// F = 1 - pairs / (n (n - 1)) as a Single.
float fragmentationindex(int64_t pairs, int32_t n) {
    const long double all = static_cast<long double>(n) * (n - 1);
    return static_cast<float>(1.0L - static_cast<long double>(pairs) / all);
}

// The text of attribute a on the node of row i of adj, read as a number (0 when it is none).
long double nodevalue(const tadjlist& adj, int32_t i, int32_t a) {
    return getfloatdef(graph.getattributestring(adj.rdsl.getvalue(i), a), 0);
}

bool isattribute(int32_t a) {
    return a >= 0 && a < graph.alist.count();
}

// v := attribute a's values over the rows of adj; every cell 1 when a is no attribute.
void readvalues(tsvec& v, const tadjlist& adj, int32_t a) {
    v.allocsize(adj.nr, true);
    for (int32_t i = 1; i <= adj.nr; ++i)
        v.setvalue(i, isattribute(a) ? static_cast<double>(nodevalue(adj, i, a)) : 1.0);
}

// v := attribute a's values over the rows of adj mapped onto 0..1 by (x - min) / (max - min), a
// range of 0 counting as 1.
void readrescaled(tsvec& v, const tadjlist& adj, int32_t a) {
    std::vector<long double> raw(std::size_t(adj.nr) + 1, 0);
    long double lo = 0, hi = 0;
    for (int32_t i = 1; i <= adj.nr; ++i) {
        const long double x = nodevalue(adj, i, a);
        raw[std::size_t(i)] = x;
        if (i == 1 || x < lo) lo = x;
        if (i == 1 || x > hi) hi = x;
    }
    const long double range = hi - lo == 0 ? 1 : hi - lo;
    v.allocsize(adj.nr, true);
    for (int32_t i = 1; i <= adj.nr; ++i)
        v.setvalue(i, static_cast<double>((raw[std::size_t(i)] - lo) / range));
}

// a, u and w of a prospects run over the rows of adj: adoption and non-adoption (1 minus adoption
// unless an attribute is chosen) rescaled onto 0..1, importance divided by its sum when an
// attribute is chosen and the sum is positive.
void readweights(tsvec& a, tsvec& u, tsvec& w, const tadjlist& adj,
                 const tprospectsoptions& options) {
    readrescaled(a, adj, options.adoption);
    if (isattribute(options.nonadoption)) {
        readrescaled(u, adj, options.nonadoption);
    } else {
        u.allocsize(adj.nr, true);
        for (int32_t i = 1; i <= adj.nr; ++i) u.setvalue(i, 1.0 - a.getvalue(i));
    }
    readvalues(w, adj, options.importance);
    long double sum = 0;
    for (int32_t i = 1; i <= adj.nr; ++i) sum += w.getvalue(i);
    if (isattribute(options.importance) && sum > 0)
        for (int32_t i = 1; i <= adj.nr; ++i)
            w.setvalue(i, static_cast<double>(w.getvalue(i) / sum));
}

// The alpha edit's value; warns, when the measure that needs it is chosen, of a value outside
// (0, 1]. 1 is accepted although the message says "less than": files made with it exist.
long double readalpha(const std::string& text, bool needed) {
    const long double alpha = getfloatdef(text, 0.5);
    if (needed && (alpha <= 0 || alpha > 1))
        messages().box(boxkind::plain,
                       "Warning: Alpha parameter should be more than 0 and less than 1.",
                       boxbuttons::ok);
    return alpha;
}

// One measure of a run: the attribute it stores and whether this run stored it.
struct tmeasure {
    std::string attribute;
    bool made = false;
};

// Stores values as the measure's attribute through the row map of adj.
void store(tmeasure& measure, const tsvec& values, const tadjlist& adj) {
    graph.addattribute(measure.attribute, &values, adj.rdsl);
    measure.made = true;
}

// Sizes the nodes by the chosen measure when this run made it, then refreshes the node
// selector.
template <std::size_t n>
void sizeandrefresh(const std::array<tmeasure, n>& measures, int32_t sizeby) {
    if (sizeby >= 0 && sizeby < static_cast<int32_t>(n) && measures[std::size_t(sizeby)].made) {
        graph.sizebyattrib(measures[std::size_t(sizeby)].attribute, 2, 20);
        graph.draw(true);
    }
    networkhost().refreshnodeselector();
}

}  // namespace

bool alphaattenuation(tsvec& result, const tadjlist& adj, const tsvec& w, long double alpha,
                      tlongrun* run) {
    const int32_t n = adj.nr;
    result.allocsize(n, true);
    std::vector<long double> weights(std::size_t(std::max(n, 0)) + 1, 0);
    for (int32_t j = 1; j <= n; ++j) weights[std::size_t(j)] = w.getvalue(j);
    return attenuatedsums(
        adj, alpha, weights,
        [&result](int32_t i, long double sum) { result.setvalue(i, static_cast<double>(sum)); },
        run);
}

void fragmentation(tsvec& result, const tadjlist& adj) {
    const int32_t n = adj.nr;
    result.allocsize(n, true);
    if (n < 2) {
        // No pair of nodes to fall apart: the measure cannot be computed.
        for (int32_t i = 1; i <= n; ++i) result.setvalue(i, 1E38);
        return;
    }
    // Reach along the arcs as they point would number groups by node order, so the same
    // network renumbered would give other values; weak components do not.
    const std::vector<int64_t> pairs = pairswithincomponents(undirected(adj));
    const float whole = fragmentationindex(pairs[0], n);
    for (int32_t i = 1; i <= n; ++i)
        result.setvalue(i, fragmentationindex(pairs[std::size_t(i)], n) - whole);
}

namespace {

// One measure's computation into its vector; one that searches from every node reports to run.
using tcompute = std::function<void(tsvec&, tlongrun*)>;

// Computes each chosen measure k of order (compute[k] with chosen[k]) into its own vector in the
// window's command run, bar following it, then stores them in that order, sizes by measure
// sizeby and refreshes: a run that is stopped, or that cannot get its memory (then with the
// memory message), changes nothing.
template <std::size_t n>
bool computeandstore(std::array<tmeasure, n>& measures, const std::array<bool, n>& chosen,
                     const std::array<tcompute, n>& compute,
                     const std::array<std::size_t, n>& order, const tadjlist& adj, int32_t sizeby,
                     tprogressbar* bar) {
    std::array<tsvec, n> values;
    try {
        tcommandrun run(true, bar);
        for (std::size_t k : order) {
            if (!chosen[k]) continue;
            compute[k](values[k], &run);
            if (run.stopped()) return false;
        }
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    for (std::size_t k : order)
        if (chosen[k]) store(measures[k], values[k], adj);
    sizeandrefresh(measures, sizeby);
    return true;
}

}  // namespace

bool runpivotalmetrics(const tpivotaloptions& options, tprogressbar* bar) {
    tadjlist adj;
    tsvec w;
    try {
        if (!graph.buildadjlist(adj, false, false, false, false)) return analysisoutofmemory();
        readvalues(w, adj, options.weightattribute);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    }
    const long double alpha = readalpha(options.alphatext, options.alphaattenuation);
    std::array<tmeasure, 3> measures{tmeasure{"Alpha_Attenuation_" + options.alphatext},
                                     tmeasure{"Fragmentation"}, tmeasure{}};
    return computeandstore<3>(
        measures, {options.alphaattenuation, options.fragmentation, false},
        {[&](tsvec& v, tlongrun* run) {
             run->phase("Alpha attenuation");
             alphaattenuation(v, adj, w, alpha, run);
         },
         [&](tsvec& v, tlongrun*) { fragmentation(v, adj); }, nullptr},
        {0, 1, 2}, adj, options.sizeby, bar);
}

bool runprospectsandlevers(const tprospectsoptions& options, tprogressbar* bar) {
    if (!isattribute(options.adoption)) {
        messages().box(boxkind::plain, "You did not select an adoption/friendliness index",
                       boxbuttons::ok);
        errorcode = 2;
        return false;
    }
    tadjlist adj;
    tsvec a, u, w;
    try {
        if (!graph.buildadjlist(adj, false, options.direction == 1, false, false))
            return analysisoutofmemory();
        readweights(a, u, w, adj, options);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    }
    const long double alpha = readalpha(options.alphatext, options.alphalevers);
    std::array<tmeasure, 3> measures{tmeasure{"Prospectness"}, tmeasure{"Leverage"},
                                     tmeasure{"Alpha_Leverage"}};
    // Computed and stored in the order alpha levers, levers, prospects. Alpha 0 gives the
    // missing value on every node (alphaleverage never divides by it); that result is stored
    // and the run goes on.
    return computeandstore<3>(
        measures, {options.prospects, options.levers, options.alphalevers},
        {[&](tsvec& v, tlongrun*) { prospectness(v, adj, a, u); },
         [&](tsvec& v, tlongrun*) { leverage(v, adj, a, u, w); },
         [&](tsvec& v, tlongrun* run) {
             run->phase("Alpha levers");
             alphaleverage(v, adj, a, static_cast<float>(alpha), u, w, run);
         }},
        {2, 1, 0}, adj, options.sizeby, bar);
}

}  // namespace gravlin
