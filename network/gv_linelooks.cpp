/*
 * Sets how the network's lines look. Each link's dyad status over the checked relations decides
 * its colour row, style or width, and each attribute's node groups split ties into within and
 * between kinds, counted for the E-I index. Functions walk links 1..nl of the graph passed in,
 * mostly skipping unavailable ones. colorlinesbygroup sets g.currentattr, which recolorgroupties
 * reads later. The tie-strength functions set g.currentrel. getrelationgroups fills a
 * trelationgroups that applyrelationcolors then consumes.
 */
#include "network/gv_linelooks.h"

#include <algorithm>
#include <cmath>

#include "datasets/tgridmodel.h"
#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_selectors.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"

namespace gravlin {

// Indexed by pen-style code; refreshstylegrid fills empty cells from entries 1..4 only.
const std::array<std::string, 9> penstylenames = {
    "Solid", "Dash", "Dot", "Dashdot", "Dashdotdot", "Clear", "InsideFrame", "UserStyle",
    "Alternate"};

// The first matching word wins. For example "Dashdot" fails "sol", "@dash" and "@dot" and stops at
// "@dashdot" with 3, while "Alternate" matches none and gives 8.
int32_t penstylecode(const std::string& text) {
    // Order matters: "sol" and "clear" accept longer words, the others only themselves.
    static const std::array<std::pair<const char*, int32_t>, 6> words = {{
        {"sol", 0}, {"@dash", 1}, {"@dot", 2}, {"@dashdot", 3}, {"@dashdotdot", 4}, {"clear", 5}}};
    for (const auto& [pattern, code] : words) {
        if (matchkey(text, pattern, true)) return code;
    }
    // Code 8 means no known style; refreshstylegrid treats such a cell as empty and fills it.
    return 8;
}

// ---- Dyads ----

std::vector<int32_t> checkedrelations(const ttieselector& ts) {
    // Relation numbers are 1-based, so entry k of the selector stands for relation k + 1.
    std::vector<int32_t> checked;
    for (size_t k = 0; k < ts.entries.size(); ++k) {
        if (ts.entries[k].checked) checked.push_back(static_cast<int32_t>(k) + 1);
    }
    return checked;
}

tdyad getdyadstatus(const TLink& l, int32_t i, const std::vector<int32_t>& checked, int32_t op,
                    float cut) {
    tdyad d;
    d.link = i;
    // rel keeps the last checked relation that ties. For checked {2, 5} with ties in both, num is
    // 2 and rel is reset to 0 below.
    for (int32_t r : checked) {
        if (!l.istie(r, op, cut)) continue;
        ++d.num;
        d.rel = r;
    }
    if (d.num != 1) d.rel = 0;
    return d;
}

namespace {

// Both end nodes present and available, whatever the link's own flags.
bool endsavailable(const TLink& l) {
    return l.f != nullptr && l.t != nullptr && l.f->getavailable() && l.t->getavailable();
}

}  // namespace

// ---- Within and between groups ----

bool withingroup(const TLink& l, int32_t a) {
    return l.f != nullptr && l.t != nullptr && l.f->getattrib(a) == l.t->getattrib(a);
}

tgroupties colorlinesbygroup(TGraph& g, int32_t index, bool withinvisible, bool betweenvisible) {
    tgroupties counts;
    // "Select:" is no attribute: taking it as -1 would make later by-attribute commands read
    // attribute -1.
    if (index <= 0) return counts;
    g.currentattr = index - 1;
    // Index 1 leaves currentattr at 0, which recolorgroupties also reads as nothing classified.
    if (g.currentattr < 1) return counts;
    // The saved link activity comes back first, so visibility from an earlier classification does
    // not carry over.
    g.restoreactivelinks();
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (!g.linkavail(k)) continue;
        TLink& l = *g.link(k);
        // A link that lacks an end node fails withingroup and counts as between.
        if (withingroup(l, g.currentattr)) {
            l.active = withinvisible;
            l.color = withincolor;
            ++counts.within;
        } else {
            l.active = betweenvisible;
            l.color = betweencolor;
            ++counts.between;
        }
    }
    return counts;
}

std::string eiindextext(const tgroupties& t) {
    const int32_t total = t.between + t.within;
    if (total < 1) return std::string();
    // For between 6 and within 2: (6 - 2) / 8 = 0.5, shown as "E-I Index =   0.500" after padding
    // to 7 characters.
    const long double index = static_cast<long double>(t.between - t.within) / total;
    return "E-I Index = " + padleft(formatdecimals(index, 3), 7, U' ');
}

bool recolorgroupties(TGraph& g, bool within, TColor c) {
    // Relies on the attribute stored by colorlinesbygroup. Only links of the requested kind change
    // colour.
    if (g.currentattr <= 0) return false;
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (g.linkavail(k) && withingroup(*g.link(k), g.currentattr) == within) g.link(k)->color = c;
    }
    return true;
}

// ---- By relation ----

void getrelationgroups(TGraph& g, const std::vector<int32_t>& checked, int32_t op, float cut,
                       trelationgroups& groups) {
    // Label k matches row k of nodes: row 0 is the multiplex row, and rows 1.. follow checked
    // order.
    groups.lablist = {"Multiplex"};
    for (int32_t r : checked) groups.lablist.push_back(g.getrelname(r));
    const int32_t rows = static_cast<int32_t>(checked.size());
    groups.nodes.alloc(rows, 0);
    groups.nodes.setsize(rows);
    groups.dyads.clear();
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (!g.linkavail(k)) continue;
        const tdyad d = getdyadstatus(*g.link(k), k, checked, op, cut);
        groups.dyads.push_back(d);
        // A single-relation tie goes to that relation's place in checked plus 1. For checked {3,
        // 7}, a tie only in 7 lands in row 2; rel 0 lands in row 0.
        const auto at = std::find(checked.begin(), checked.end(), d.rel);
        const int32_t row = d.rel == 0 ? 0 : static_cast<int32_t>(at - checked.begin()) + 1;
        groups.nodes.appendalter(row, k);
    }
}

void applyrelationcolors(TGraph& g, const trelationgroups& groups,
                         const std::vector<TColor>& colors, bool proportional) {
    // Rows 0..size() are coloured, one more than the checked relations to include the multiplex
    // row. A shorter colour list leaves the later rows untouched.
    const int32_t rows = std::min(groups.nodes.size() + 1, static_cast<int32_t>(colors.size()));
    for (int32_t k = 0; k < rows; ++k) {
        const int32_t n = groups.nodes.getnumalters(k);
        for (int32_t j = 1; j <= n; ++j) {
            if (TLink* l = g.link(groups.nodes.getvalue(k, j))) l->color = colors[static_cast<size_t>(k)];
        }
    }
    if (!proportional) return;
    for (const tdyad& d : groups.dyads) {
        // The width is the number of checked relations the link ties in, so a link tying in none
        // gets width 0.
        if (TLink* l = g.link(d.link)) l->size = d.num;
    }
}

// ---- Styles ----

void refreshstylegrid(const TGraph& g, tgridmodel& grid, const std::vector<int32_t>& checked) {
    const int32_t nr = g.rlist.count();
    grid.setColCount(2);
    grid.setRowCount(nr + 1);
    grid.setCells(0, 0, "Style");
    grid.setCells(1, 0, "Relation");
    int32_t counter = 0;
    // Column 0 keeps its existing text; only checked relations whose cell names no known style are
    // filled.
    for (int32_t r = 1; r <= nr; ++r) {
        grid.setCells(1, r, g.getrelname(r));
        if (std::find(checked.begin(), checked.end(), r) == checked.end()) continue;
        // The counter cycles 1, 2, 3, 4, 1 over the checked relations and advances even when a
        // cell already names a style.
        counter = counter % 4 + 1;
        if (penstylecode(grid.Cells(0, r)) == 8) {
            grid.setCells(0, r, penstylenames[static_cast<size_t>(counter)]);
        }
    }
}

void applystylesbyrelation(TGraph& g, const tgridmodel& grid, const std::vector<int32_t>& checked,
                           int32_t op, float cut, const std::string& multiplex) {
    const auto multiplexstyle = static_cast<tpenstyle>(penstylecode(multiplex));
    for (int32_t k = 1; k <= g.nl; ++k) {
        TLink& l = *g.link(k);
        // This uses the availability of the end nodes, not linkavail, so the link's own flags are
        // ignored.
        if (!endsavailable(l)) continue;
        const tdyad d = getdyadstatus(l, k, checked, op, cut);
        l.style = d.num == 1 ? static_cast<tpenstyle>(penstylecode(grid.Cells(0, d.rel)))
                             : multiplexstyle;
    }
    g.unselectall(false);
}

void applygeneralstyle(TGraph& g, int32_t style) {
    linkstyle = static_cast<tpenstyle>(style);
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (g.linkavail(k)) g.link(k)->style = linkstyle;
    }
}

void colormultiplexlinks(TGraph& g, const std::vector<int32_t>& checked, int32_t op, float cut,
                         TColor c, const std::string& sizetext) {
    int32_t width = 0;
    // valinteger returns 0 on success; otherwise widths are left as they are.
    const bool sized = valinteger(sizetext, width) == 0;
    for (int32_t k = 1; k <= g.nl; ++k) {
        TLink& l = *g.link(k);
        // Ties in exactly one checked relation are skipped; the rest are multiplex.
        if (!endsavailable(l) || getdyadstatus(l, k, checked, op, cut).num == 1) continue;
        l.color = c;
        l.headcolor = c;
        if (sized) l.size = width;
    }
    g.unselectall(false);
}

// ---- By tie strength ----

TColor tiestrengthcolor(float weight) {
    constexpr double classes = 19;
    // The remainder is taken in floating point, exact for every Single, so a large weight
    // cannot overflow an integer; a negative class wraps to the end as partitioncolor does.
    double k = std::fmod(std::nearbyint(static_cast<double>(weight)), classes);
    if (k < 0) k += classes;
    const auto index = static_cast<int32_t>(k);
    return index < static_cast<int32_t>(partitionpalette.size()) ? partitioncolor(index) : clSilver;
}

void colorlinesbytiestrength(TGraph& g, int32_t rel) {
    // "<None>" (rel <= 0) leaves currentrel unchanged and resets available links to linkcolor.
    if (rel > 0) g.currentrel = rel;
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (!g.linkavail(k)) continue;
        if (rel <= 0) {
            g.link(k)->color = linkcolor;
            continue;
        }
        const float w = g.getrelationvalue(k, rel);
        // A missing weight has no class.
        if (w < 1E37F) g.link(k)->color = tiestrengthcolor(w);
    }
}

void arrowsizebytiestrength(TGraph& g, int32_t rel, int32_t thin, int32_t fat) {
    // "<None>" tests only alive, not availability, so inactive links also get the default head
    // size.
    if (rel <= 0) {
        for (int32_t k = 1; k <= g.nl; ++k) {
            if (g.link(k)->alive) g.link(k)->headsize = headsize;
        }
        return;
    }
    g.currentrel = rel;
    std::vector<int32_t> sized;
    double lowest = 0, highest = 0;
    for (int32_t k = 1; k <= g.nl; ++k) {
        const double w = g.getrelationvalue(k, rel);
        if (!g.linkavail(k) || w >= 1E37) continue;
        // The first kept weight sets both bounds, so negative weights are handled.
        if (sized.empty() || w < lowest) lowest = w;
        if (sized.empty() || w > highest) highest = w;
        sized.push_back(k);
    }
    const double range = highest - lowest;
    for (int32_t k : sized) {
        const double w = g.getrelationvalue(k, rel);
        // Example: thin 1, fat 5, weights 2..10, w = 6 gives round(4 x 4 / 8) + 1 = 3. Equal
        // weights give headsize to every link.
        g.link(k)->headsize =
            range <= 1e-7 ? headsize
                          : static_cast<int32_t>(std::nearbyint((w - lowest) * (fat - thin) / range)) +
                                thin;
    }
}

}  // namespace gravlin
