/*
 * Classes each available link by whether its reverse arc exists and whether its two ends share a
 * reciprocal partner, and writes the class into four link relations. treciprocalsets turns the
 * adjacency list into sorted out-rows and, from them, sorted rows of reciprocated alters.
 * simmelianties builds these sets before it touches any relation, maps node IDs to rows and zeroes
 * the four relations on every link. It then sets the weights of each available link from
 * reciprocated and sharedpartner.
 */
#include "network/ug2simmelian.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>

#include "lib/ucommon.h"
#include "lib/utadjlist.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

bool holds(const std::vector<int32_t>& sorted, int32_t x) {
    return std::binary_search(sorted.begin(), sorted.end(), x);
}

void sortunique(std::vector<int32_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

enum { simmelian, solesymmetric, asymmetric, decomp };

const std::array<const char*, 4> relationnames = {"Simmelian", "Sole-Symmetric", "Asymmetric",
                                                  "Simmelian Decomp"};

}  // namespace

treciprocalsets::treciprocalsets(const tadjlist& adj) {
    const int32_t n = std::max(adj.nr, 0);
    int64_t arcs = 0;
    for (int32_t a = 1; a <= n; ++a) arcs += adj.nalter(a);
    // Each arc in out_ and at most once in mutual_, behind a row head in each.
    if (!allocationallowed(bytessum(bytesproduct(int64_t{n} + 1, 2 * sizeof(out_[0])),
                                    bytesproduct(arcs, 2 * sizeof(int32_t)))))
        throw std::bad_alloc();
    // Row 0 of each set is never filled, so rows are indexed 1..n directly.
    out_.resize(std::size_t(n) + 1);
    mutual_.resize(out_.size());
    for (int32_t a = 1; a <= n; ++a) {
        for (int32_t p = 1; p <= adj.nalter(a); ++p) {
            const int32_t b = adj.getalter(a, p);
            if (b >= 1 && b <= n && b != a) out_[std::size_t(a)].push_back(b);
        }
        // Sorting and deduplicating here lets reciprocated and sharedpartner binary-search a row,
        // and a repeated arc a -> b counts once.
        sortunique(out_[std::size_t(a)]);
    }
    // This is a second pass because the test needs b's out-row already sorted. mutual_[a] comes
    // out sorted because out_[a] is walked in order. Example: out_[1] = {2, 3}, out_[2] = {1} and
    // out_[3] = {} give mutual_[1] = {2} and mutual_[2] = {1}.
    for (int32_t a = 1; a <= n; ++a)
        for (int32_t b : out_[std::size_t(a)])
            if (holds(out_[std::size_t(b)], a)) mutual_[std::size_t(a)].push_back(b);
}

bool treciprocalsets::reciprocated(int32_t a, int32_t b) const {
    return holds(out_[std::size_t(b)], a);
}

bool treciprocalsets::sharedpartner(int32_t a, int32_t b) const {
    const std::vector<int32_t>* shorter = &mutual_[std::size_t(a)];
    const std::vector<int32_t>* longer = &mutual_[std::size_t(b)];
    if (shorter->size() > longer->size()) std::swap(shorter, longer);
    // mutual_[a] may hold b itself, and mutual_[b] may hold a, so both ends are excluded; a lone
    // reciprocated pair has no shared partner.
    for (int32_t k : *shorter)
        if (k != a && k != b && holds(*longer, k)) return true;
    return false;
}

bool simmelianties() {
    tadjlist adj;
    // Every node is a row, so that a node's index is its row in the sets.
    if (!graph.buildadjlist(adj, false, false, true, false) || adj.nr != graph.np)
        return analysisoutofmemory();
    // The sets are built before any relation is looked up, so a refused allocation returns with no
    // relation appended or zeroed.
    std::optional<treciprocalsets> built;
    try {
        built.emplace(adj);
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    const treciprocalsets& sets = *built;
    // Every node is a row, in index order; links name their ends by ID.
    std::vector<int32_t> row(std::size_t(graph.np) + 1, 0);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const int32_t id = graph.node(i)->ID;
        // An ID outside 1..np leaves row 0, and links that name it are skipped below.
        if (id >= 1 && id <= graph.np) row[std::size_t(id)] = i;
    }
    std::array<int32_t, 4> rel{};
    for (std::size_t r = 0; r < rel.size(); ++r)
        rel[r] = graph.getrelationid(relationnames[r], true);
    // Every link, available or not, is cleared first, so weights left by an earlier call cannot
    // survive on links the next loop skips.
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = graph.link(k);
        if (l == nullptr) continue;
        for (int32_t r : rel) l->safeputweight(r, 0);
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f < 1 || t < 1 || f > graph.np || t > graph.np) continue;
        const int32_t a = row[std::size_t(f)], b = row[std::size_t(t)];
        if (a == 0 || b == 0 || a == b) continue;
        TLink* l = graph.link(k);
        // The link a -> b is itself an arc, so only b -> a is tested. The Decomp weight orders the
        // classes 1 < 2 < 3, from asymmetric to Simmelian.
        if (!sets.reciprocated(a, b)) {
            l->safeputweight(rel[asymmetric], 1);
            l->safeputweight(rel[decomp], 1);
        } else if (sets.sharedpartner(a, b)) {
            l->safeputweight(rel[simmelian], 1);
            l->safeputweight(rel[decomp], 3);
        } else {
            l->safeputweight(rel[solesymmetric], 1);
            l->safeputweight(rel[decomp], 2);
        }
    }
    networkhost().refreshtieselector();
    return true;
}

}  // namespace gravlin
