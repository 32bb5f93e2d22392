/*
 * Groups the available nodes or links by a value and paints each group a colour. groupsorted sorts
 * members by their upper-cased text and numbers the groups from 1 in that order.
 * getfirstappearancevalues instead follows classesof and numbers classes by node index. Either
 * way, the result lands in a tvaluegroups: one label per group in lablist, and one row per group
 * in nodes. applycolors then hands the k-th colour to the members of group k, and paintmembers
 * writes it to a node's fill, rim or label, or to a link's line.
 */
#include "network/gv_colorsbyattrib.h"

#include <algorithm>
#include <numeric>

#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Sizes the grouping to n empty rows.
void resize(tvaluegroups& groups, int32_t n) {
    groups.nodes.alloc(n, 0);
    groups.nodes.setsize(n);
}

}  // namespace

std::vector<int32_t> tvaluegroups::members(int32_t k) const {
    std::vector<int32_t> list;
    // Group k (0-based, as lablist counts) is held in row k+1 of nodes, because the grouping
    // routines number rows from 1.
    const int32_t n = nodes.getnumalters(k + 1);
    for (int32_t j = 1; j <= n; ++j) list.push_back(nodes.getvalue(k + 1, j));
    return list;
}

void tvaluegroups::clear() {
    lablist.clear();
    resize(*this, 0);
}

void groupsorted(const std::vector<int32_t>& members, const std::vector<std::string>& texts,
                 tvaluegroups& groups) {
    std::vector<std::string> folded;
    folded.reserve(members.size());
    for (int32_t m : members) folded.push_back(upper(texts[static_cast<size_t>(m)]));
    std::vector<size_t> order(members.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so that within one folded text the members stay in index order and the first
    // of them gives the spelling.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return folded[a] < folded[b]; });
    groups.lablist.clear();
    std::vector<int32_t> row(members.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t j = order[k];
        // A new group starts where the folded text changes. Its label is that member's original
        // spelling, so "abc" and "ABC" share one group under whichever comes first.
        if (k == 0 || folded[j] != folded[order[k - 1]]) {
            groups.lablist.push_back(texts[static_cast<size_t>(members[j])]);
        }
        // The count is read after any push, so the first group is 1. For example, folded texts
        // "A", "A", "B" give rows 1, 1, 2.
        row[k] = groups.count();
    }
    resize(groups, groups.count());
    for (size_t k = 0; k < order.size(); ++k) groups.nodes.appendalter(row[k], members[order[k]]);
}

void getnodevalues(const TGraph& g, int32_t a, tvaluegroups& groups) {
    std::vector<int32_t> members;
    std::vector<std::string> texts(static_cast<size_t>(g.np) + 1);
    for (int32_t i = 1; i <= g.np; ++i) {
        if (!g.nodeavail(i)) continue;
        members.push_back(i);
        texts[static_cast<size_t>(i)] = g.getattributestring(i, a);
    }
    groupsorted(members, texts, groups);
}

void gettievalues(TGraph& g, int32_t rel, tvaluegroups& groups) {
    std::vector<int32_t> members;
    std::vector<std::string> texts(static_cast<size_t>(g.nl) + 1);
    for (int32_t i = 1; i <= g.nl; ++i) {
        if (!g.linkavail(i)) continue;
        members.push_back(i);
        // Groups compare these numbers as text, so "10" sorts before "9".
        texts[static_cast<size_t>(i)] =
            FloatToStr(static_cast<long double>(g.getrelationvalue(i, rel)));
    }
    groupsorted(members, texts, groups);
}

void getfirstappearancevalues(const TGraph& g, int32_t a, tvaluegroups& groups) {
    const std::vector<int32_t> cls = classesof(g, a);
    groups.lablist.clear();
    for (int32_t i = 1; i <= g.np; ++i) {
        // The label comes from the lowest-indexed node whose class exceeds the number of labels
        // gathered so far.
        if (cls[static_cast<size_t>(i)] > groups.count()) {
            groups.lablist.push_back(g.getattributestring(i, a));
        }
    }
    resize(groups, groups.count());
    for (int32_t i = 1; i <= g.np; ++i) {
        // Nodes of class 0 join no group.
        if (cls[static_cast<size_t>(i)] > 0) groups.nodes.appendalter(cls[static_cast<size_t>(i)], i);
    }
}

namespace {

void paintnode(tnode& n, TColor c, tcolortarget target) {
    switch (target) {
        case tcolortarget::fill:
            n.color = c;
            break;
        case tcolortarget::rim:
            n.rimcolor = c;
            // A rim colour only shows on a rim, so the rim is widened to at least 2; wider rims
            // are kept.
            n.rimsize = std::max(n.rimsize, 2);
            break;
        case tcolortarget::label:
            n.font.color = c;
            break;
        default:
            break;
    }
}

}  // namespace

void paintmembers(TGraph& g, const std::vector<int32_t>& members, TColor c,
                  tcolortarget target) {
    for (int32_t m : members) {
        if (target == tcolortarget::line) {
            if (TLink* l = g.link(m)) l->color = c;
        } else if (tnode* p = g.node(m)) {
            paintnode(*p, c, target);
        }
    }
}

void applycolors(TGraph& g, const tvaluegroups& groups, const std::vector<TColor>& colors,
                 tcolortarget target) {
    // Groups beyond the last colour stay unpainted, and colours beyond the last group go unused.
    const int32_t n = std::min(groups.count(), static_cast<int32_t>(colors.size()));
    for (int32_t k = 0; k < n; ++k) {
        paintmembers(g, groups.members(k), colors[static_cast<size_t>(k)], target);
    }
}

bool recolorbycurrentattr(TGraph& g) {
    if (g.currentattr <= 0) return false;
    g.colorbyattrib(-1);
    return true;
}

}  // namespace gravlin
