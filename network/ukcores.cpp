/*
 * Computes each node's core number by the bin-sort peeling method and stores it as a node
 * attribute. kcoresattribute builds a loop-free undirected neighbour list from the available
 * links, kcores peels it, and the numbers become the current attribute. datachanged follows only
 * when no step threw.
 */
#include "network/ukcores.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "lib/utivec.h"
#include "lib/utnodelist.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using index = std::vector<int32_t>;

// Counts only alters inside 1..nr, so the degree matches the alters kcores later visits.
int32_t degreeof(const tnodelist& nodes, int32_t v) {
    int32_t d = 0;
    for (int32_t j = 1; j <= nodes.getnumalters(v); ++j) {
        const int32_t u = nodes.getvalue(v, j);
        if (u >= 1 && u <= nodes.nr) ++d;
    }
    return d;
}

// The undirected graph of the available links without loops, each node's alters distinct:
// a marker per node replaces the list's linear duplicate test.
void fillavailable(tnodelist& nodes) {
    const int32_t np = graph.np;
    std::vector<index> neighbours(std::size_t(np) + 1);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f < 1 || t < 1 || f > np || t > np || f == t) continue;
        neighbours[std::size_t(f)].push_back(t);
        neighbours[std::size_t(t)].push_back(f);
    }
    // marker[w] == v means w is already in v's list. Markers start at 0 and v is at least 1, so
    // the first sight of each alter always passes.
    index marker(std::size_t(np) + 1, 0);
    for (int32_t v = 1; v <= np; ++v) {
        for (int32_t w : neighbours[std::size_t(v)]) {
            if (marker[std::size_t(w)] == v) continue;
            marker[std::size_t(w)] = v;
            nodes.appendalter(v, w);
        }
    }
}

}  // namespace

void kcores(const tnodelist& nodes, tivec& core) {
    const int32_t n = nodes.nr;
    index deg(std::size_t(n) + 1, 0), pos(deg), vert(deg);
    int32_t md = 0;
    for (int32_t v = 1; v <= n; ++v) {
        deg[std::size_t(v)] = degreeof(nodes, v);
        if (deg[std::size_t(v)] > md) md = deg[std::size_t(v)];
    }
    index bin(std::size_t(md) + 1, 0);
    for (int32_t v = 1; v <= n; ++v) ++bin[std::size_t(deg[std::size_t(v)])];
    // Turns the per-degree counts into each degree's first slot in vert, 1-based. Degrees 3, 2, 2,
    // 1 give starts 1, 1, 2, 4 for degrees 0..3.
    int32_t start = 1;
    for (int32_t d = 0; d <= md; ++d) {
        const int32_t num = bin[std::size_t(d)];
        bin[std::size_t(d)] = start;
        start += num;
    }
    for (int32_t v = 1; v <= n; ++v) {
        const auto d = std::size_t(deg[std::size_t(v)]);
        pos[std::size_t(v)] = bin[d];
        vert[std::size_t(pos[std::size_t(v)])] = v;
        ++bin[d];
    }
    // Placing the nodes advanced every bin start; shifting them down one restores each bin's first
    // slot.
    for (int32_t d = md; d >= 1; --d) bin[std::size_t(d)] = bin[std::size_t(d) - 1];
    bin[0] = 1;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t v = vert[std::size_t(i)];
        for (int32_t j = 1; j <= nodes.getnumalters(v); ++j) {
            const int32_t u = nodes.getvalue(v, j);
            // Only a neighbour still above v's current degree loses one. Swapping it to the front
            // of its bin and advancing that bin's start moves it into the bin one lower, keeping
            // vert sorted by degree. For a triangle 1-2-3 with node 4 hanging on 1, processing 4
            // lowers node 1 from 3 to 2, so the cores end as 2, 2, 2, 1.
            if (u < 1 || u > n || deg[std::size_t(u)] <= deg[std::size_t(v)]) continue;
            const int32_t du = deg[std::size_t(u)];
            const int32_t pu = pos[std::size_t(u)];
            const int32_t pw = bin[std::size_t(du)];
            const int32_t w = vert[std::size_t(pw)];
            if (u != w) {
                pos[std::size_t(u)] = pw;
                vert[std::size_t(pu)] = w;
                pos[std::size_t(w)] = pu;
                vert[std::size_t(pw)] = u;
            }
            ++bin[std::size_t(du)];
            --deg[std::size_t(u)];
        }
    }
    core.allocsize(n, true);
    for (int32_t v = 1; v <= n; ++v) core.setvalue(v, deg[std::size_t(v)]);
}

void kcoresattribute() {
    try {
        tnodelist nodes;
        nodes.allocate(graph.np, graph.np, 1, true, false);
        fillavailable(nodes);
        tivec core;
        kcores(nodes, core);
        graph.currentattr = graph.addattribute("*K-core", &core);
    } catch (const std::runtime_error&) {
        // Covers allocationerror and the node list's refused allocation.
        return;
    }
    datachanged();
}

}  // namespace gravlin
