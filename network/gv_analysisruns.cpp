/*
 * Runs the analyses on the shared graph and stores or draws what they return: centralities, length
 * betweenness and components. It also sorts links into reciprocal and non-reciprocal in two ways,
 * from the full adjacency matrix or from a hash set of ID pairs. Both ways go through classify, so
 * they mark the same links as untouched. applyreciprocalties uses the hash set and recolours and
 * resizes the links. nodeattributerows turns a node's attributes into key and text rows.
 */
#include "network/gv_analysisruns.h"

#include <algorithm>
#include <unordered_set>

#include "lib/uprogressbar.h"
#include "lib/utimat.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ucentrality.h"
#include "network/ucomponents.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

void resetbar(tprogressbar* bar) {
    if (bar != nullptr) bar->setposition(0);
}

// Tie k when it is available and both its ends are numbered within 1..np; else null.
const TLink* classifiable(int32_t k) {
    // IDs outside 1..np are rejected because the matrix route uses an ID as an index into its row
    // table.
    if (!graph.linkavail(k)) return nullptr;
    const TLink* l = graph.links.peek(k);
    const auto numbered = [](const tnode* v) { return v->ID >= 1 && v->ID <= graph.np; };
    return numbered(l->f) && numbered(l->t) ? l : nullptr;
}

// The classes of the classifiable links, reverse(f, t) telling whether t -> f exists.
template <class Reverse>
std::vector<tieclass> classify(Reverse reverse) {
    // Has nl + 1 cells because links are numbered from 1; cell 0 stays untouched.
    std::vector<tieclass> out(std::size_t(graph.nl) + 1, tieclass::untouched);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (const TLink* l = classifiable(k))
            out[std::size_t(k)] = reverse(l->f->ID, l->t->ID) ? tieclass::reciprocal
                                                              : tieclass::nonreciprocal;
    }
    return out;
}

uint64_t pairkey(int32_t from, int32_t to) {
    // Puts from in the high 32 bits and to in the low 32 bits, so (3, 5) becomes 3 << 32 | 5 and
    // differs from (5, 3).
    return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) |
           static_cast<uint32_t>(to);
}

}  // namespace

void runcentrality(bool directed, int32_t infinityindex, const std::string& sizeby,
                   tprogressbar* bar) {
    resetbar(bar);
    // The dialog's choice is shifted down by one, so 0 is passed as -1 and 1 as 0.
    const bool stored = directed ? directedcentrality(bar, infinityindex - 1)
                                 : undirectedcentrality(bar, infinityindex - 1);
    // Reset after the run whether the centralities were stored or not.
    resetbar(bar);
    if (!stored) return;
    if (!sizeby.empty() && graph.GetAttributePosition(sizeby, false) >= 0)
        graph.sizebyattrib(sizeby, 2, 20);
    graph.draw(true);
    networkhost().refreshnodeselector();
}

void runprecentrality() {
    lengthbetweenness();
    networkhost().refreshnodeselector();
}

void runcomponents(bool color, bool shape) {
    if (!componentsattribute()) return;
    if (color) graph.colorbyattrib(-1);
    if (shape) graph.shapebyattrib(-1);
}

std::vector<tieclass> reciprocaltieclassesbymatrix() {
    timat m;
    if (!graph.getfulladjacencymatrix(m, false)) return {};
    // All nodes are the matrix's rows in index order, so a node's row is its ID's position.
    std::vector<int32_t> row(std::size_t(graph.np) + 1, 0);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const int32_t id = graph.node(i)->ID;
        if (id >= 1 && id <= graph.np) row[std::size_t(id)] = i;
    }
    return classify([&](int32_t f, int32_t t) {
        const int32_t rf = row[std::size_t(f)], rt = row[std::size_t(t)];
        // For an available link the forward cell is 1, so equal cells mean the reverse cell is 1
        // too. A loop compares a cell with itself and is reciprocal.
        return m.iget(rt, rf) == m.iget(rf, rt);
    });
}

std::vector<tieclass> reciprocaltieclasses() {
    std::unordered_set<uint64_t> pairs;
    pairs.reserve(std::size_t(graph.nl) * 2);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (const TLink* l = classifiable(k)) {
            pairs.insert(pairkey(l->f->ID, l->t->ID));
            // A sym link counts in both directions, so its reverse needs no separate link.
            if (l->sym) pairs.insert(pairkey(l->t->ID, l->f->ID));
        }
    }
    return classify([&](int32_t f, int32_t t) { return pairs.count(pairkey(t, f)) > 0; });
}

void applyreciprocalties(const treciprocaloptions& options) {
    const std::vector<tieclass> classes = reciprocaltieclasses();
    // Starts at 1 because cell 0 is unused; classes holds nl + 1 entries.
    for (int32_t k = 1; k < static_cast<int32_t>(classes.size()); ++k) {
        const tieclass c = classes[std::size_t(k)];
        if (c == tieclass::untouched) continue;
        TLink* l = graph.link(k);
        const bool recip = c == tieclass::reciprocal;
        if (recip ? options.userecipcolor : options.usenonrecipcolor)
            l->color = recip ? options.recipcolor : options.nonrecipcolor;
        if (recip ? options.userecipwidth : options.usenonrecipwidth)
            l->size = recip ? options.recipwidth : options.nonrecipwidth;
    }
    graph.draw(true);
}

std::vector<tattributerow> nodeattributerows(int32_t node) {
    std::vector<tattributerow> rows;
    if (node < 1 || node > graph.np) return rows;
    for (int32_t a = 0; a < graph.alist.count(); ++a) {
        // The view keeps keys and values apart with "=", so a name may not carry one.
        std::string key = graph.alist[a];
        std::replace(key.begin(), key.end(), '=', ':');
        rows.push_back({std::move(key), graph.getattributestring(node, a)});
    }
    return rows;
}

}  // namespace gravlin
