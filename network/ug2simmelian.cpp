#include "network/ug2simmelian.h"

#include <algorithm>
#include <array>
#include <string>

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

treciprocalsets::treciprocalsets(const tadjlist& adj)
    : out_(std::size_t(std::max(adj.nr, 0)) + 1), mutual_(out_.size()) {
    const int32_t n = adj.nr;
    for (int32_t a = 1; a <= n; ++a) {
        for (int32_t p = 1; p <= adj.nalter(a); ++p) {
            const int32_t b = adj.getalter(a, p);
            if (b >= 1 && b <= n && b != a) out_[std::size_t(a)].push_back(b);
        }
        sortunique(out_[std::size_t(a)]);
    }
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
    for (int32_t k : *shorter)
        if (k != a && k != b && holds(*longer, k)) return true;
    return false;
}

void simmelianties() {
    tadjlist adj;
    graph.buildadjlist(adj, false, false, true, false);
    const treciprocalsets sets(adj);
    // Every node is a row, in index order; links name their ends by ID.
    std::vector<int32_t> row(std::size_t(graph.np) + 1, 0);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const int32_t id = graph.node(i)->ID;
        if (id >= 1 && id <= graph.np) row[std::size_t(id)] = i;
    }
    std::array<int32_t, 4> rel{};
    for (std::size_t r = 0; r < rel.size(); ++r)
        rel[r] = graph.getrelationid(relationnames[r], true);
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
}

}  // namespace gravlin
