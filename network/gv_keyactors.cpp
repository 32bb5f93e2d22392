#include "network/gv_keyactors.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ugraphtraversal.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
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

// The sum over the components of the network, node skip cut off from its ties (0: none), of
// s (s - 1). Exact in 64 bits for any node count an Integer holds.
int64_t pairswithincomponents(const neighbours& nb, int32_t skip) {
    const auto n = static_cast<int32_t>(nb.size()) - 1;
    std::vector<char> seen(nb.size(), 0);
    std::vector<int32_t> queue;
    int64_t sum = 0;
    for (int32_t s = 1; s <= n; ++s) {
        if (s == skip || seen[std::size_t(s)]) continue;
        queue.assign(1, s);
        seen[std::size_t(s)] = 1;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (int32_t j : nb[std::size_t(queue[head])]) {
                if (j == skip || seen[std::size_t(j)]) continue;
                seen[std::size_t(j)] = 1;
                queue.push_back(j);
            }
        }
        const auto size = static_cast<int64_t>(queue.size());
        sum += size * (size - 1);
    }
    return sum;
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

void alphaattenuation(tsvec& result, const tadjlist& adj, const tsvec& w, long double alpha) {
    const int32_t n = adj.nr;
    result.allocsize(n, true);
    tivec d;
    for (int32_t i = 1; i <= n; ++i) {
        bfsdistfrom(adj, d, i, true);
        const long double sum =
            attenuatedsum(d, i, alpha, [&w](int32_t j) { return w.getvalue(j); });
        result.setvalue(i, static_cast<double>(sum));
    }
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
    const neighbours nb = undirected(adj);
    const float whole = fragmentationindex(pairswithincomponents(nb, 0), n);
    for (int32_t i = 1; i <= n; ++i) {
        const float without = fragmentationindex(pairswithincomponents(nb, i), n);
        result.setvalue(i, without - whole);
    }
}

namespace {

// Computes each chosen measure k of order (compute[k] with chosen[k]) into its own vector, then
// stores them in that order, sizes by measure sizeby and refreshes: a run that cannot get its
// memory shows the memory message and changes nothing.
template <std::size_t n>
bool computeandstore(std::array<tmeasure, n>& measures, const std::array<bool, n>& chosen,
                     const std::array<std::function<void(tsvec&)>, n>& compute,
                     const std::array<std::size_t, n>& order, const tadjlist& adj,
                     int32_t sizeby) {
    std::array<tsvec, n> values;
    try {
        for (std::size_t k : order)
            if (chosen[k]) compute[k](values[k]);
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

bool runpivotalmetrics(const tpivotaloptions& options) {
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
        {[&](tsvec& v) { alphaattenuation(v, adj, w, alpha); },
         [&](tsvec& v) { fragmentation(v, adj); }, nullptr},
        {0, 1, 2}, adj, options.sizeby);
}

bool runprospectsandlevers(const tprospectsoptions& options) {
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
        {[&](tsvec& v) { prospectness(v, adj, a, u); },
         [&](tsvec& v) { leverage(v, adj, a, u, w); },
         [&](tsvec& v) { alphaleverage(v, adj, a, static_cast<float>(alpha), u, w); }},
        {2, 1, 0}, adj, options.sizeby);
}

}  // namespace gravlin
