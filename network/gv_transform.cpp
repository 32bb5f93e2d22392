#include "network/gv_transform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "datasets/utfreq.h"
#include "lib/ustats.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"

namespace gravlin {

// ---- tCellList ---------------------------------------------------------------------------------

tCellList::~tCellList() {
    tCellList::dealloc();
}

bool tCellList::allocate(int32_t num, bool zero) {
    n = 0;
    if (num <= 0) {
        dealloc();
        return true;
    }
    resizecells(cell, num);
    if (zero) std::fill(cell.begin() + 1, cell.end(), tcell{});
    return true;
}

void tCellList::dealloc() {
    releasecells(cell);
    n = 0;
}

int32_t tCellList::getallocn() const {
    return cell.empty() ? -1 : static_cast<int32_t>(cell.size()) - 1;
}

bool tCellList::equal(int32_t i, int32_t j) const {
    return cell[std::size_t(i)].x == cell[std::size_t(j)].x;
}

bool tCellList::lessthan(int32_t i, int32_t j) const {
    return cell[std::size_t(i)].x < cell[std::size_t(j)].x;
}

bool tCellList::morethan(int32_t i, int32_t j) const {
    return cell[std::size_t(i)].x > cell[std::size_t(j)].x;
}

void tCellList::swap(int32_t i, int32_t j) {
    std::swap(cell[std::size_t(i)], cell[std::size_t(j)]);
}

int32_t tCellList::addcell(int32_t i, int32_t j, float x) {
    if (n + 1 > getallocn()) resizecells(cell, n + 1);
    ++n;
    cell[std::size_t(n)] = tcell{i, j, x};
    return n;
}

// ---- Attribute to relation ---------------------------------------------------------------------

namespace {

// Weight wt in relation r on the first available link i -> j, or on a new one.
void tieinrelation(tlinkpairindex& index, int32_t i, int32_t j, int32_t r, float wt) {
    const int32_t k = index.find(i, j);
    if (k > 0) {
        graph.links[k].safeputweight(r, wt);
        return;
    }
    const int32_t added = graph.addlink(i, j, r, wt);
    if (added > 0) index.add(graph.fromid(added), graph.toid(added), added);
}

}  // namespace

void cattribtorelation(const std::string& attribute, const std::string& relation) {
    // Looked up without creating it: the combo's prompt is no attribute, and appending it
    // would tie every pair of nodes through a column of empty texts.
    const int32_t a = graph.GetAttributePosition(attribute, false);
    if (a < 0) return;
    const int32_t r = graph.getrelationid(relation, true);
    tlinkpairindex index(graph);
    // Only pairs within one text are tied, so each node meets just the earlier nodes of its own
    // text; visiting them in ascending order keeps the order of the plain pair loop.
    std::unordered_map<std::string, std::vector<int32_t>> earlier;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        std::vector<int32_t>& same = earlier[graph.node(i)->getattrib(a)];
        for (const int32_t j : same) {
            tieinrelation(index, i, j, r, 1);
            tieinrelation(index, j, i, r, 1);
        }
        same.push_back(i);
    }
    graph.currentrel = r;
    networkhost().refreshtieselector();
    graph.draw(true);
}

// ---- Collapse nodes by attribute ---------------------------------------------------------------

namespace {

// The groups of a collapse: the code (1..k) of each available node with a non-empty text and,
// per code, the value text and the sums of the members' positions.
struct tgroups {
    std::unordered_map<const tnode*, int32_t> codeof;
    std::vector<std::string> text;  // by code, 1..k
    std::vector<int64_t> sumx, sumy, count;
    int32_t k = 0;
};

// Codes in order of first appearance over the available nodes.
tgroups groupnodes(int32_t a) {
    tgroups g;
    tfreq freq;
    errorcode = 0;
    std::vector<std::pair<const tnode*, int32_t>> coded;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        const int32_t c = freq.addcase(graph.node(i)->getattrib(a), false);
        if (c > 0) coded.emplace_back(graph.node(i), c);
    }
    g.k = freq.n();
    g.text.assign(std::size_t(g.k) + 1, std::string());
    for (int32_t c = 1; c <= g.k; ++c) g.text[std::size_t(c)] = freq.dvn.getvalue(c);
    g.sumx.assign(std::size_t(g.k) + 1, 0);
    g.sumy = g.count = g.sumx;
    for (const auto& [p, c] : coded) {
        g.codeof.emplace(p, c);
        g.sumx[std::size_t(c)] += p->x;
        g.sumy[std::size_t(c)] += p->y;
        ++g.count[std::size_t(c)];
    }
    return g;
}

int32_t roundedmean(int64_t sum, int64_t count) {
    return static_cast<int32_t>(std::nearbyint(static_cast<long double>(sum) / count));
}

// The super-node of each code. A value's super-node is keyed "G-" + its text, as a new one is
// named; looking up the bare text would take an original node keyed by that text (nodes keyed
// by number collapsed by a numeric attribute) and never find an earlier run's super-node. A
// node already serving another value of this run is passed over.
std::vector<int32_t> supernodes(const tgroups& g) {
    std::unordered_map<std::string, std::vector<int32_t>> bykey;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode* p = graph.node(i);
        if (p != nullptr) bykey[trim(p->key)].push_back(i);
    }
    std::vector<int32_t> super(std::size_t(g.k) + 1, 0);
    std::unordered_set<int32_t> taken;
    for (int32_t c = 1; c <= g.k; ++c) {
        const auto found = bykey.find(trim("G-" + trimleft(g.text[std::size_t(c)])));
        int32_t s = 0;
        if (found != bykey.end()) {
            for (const int32_t i : found->second) {
                if (taken.count(i) == 0) {
                    s = i;
                    break;
                }
            }
        }
        if (s == 0) {
            s = graph.addnode(roundedmean(g.sumx[std::size_t(c)], g.count[std::size_t(c)]),
                              roundedmean(g.sumy[std::size_t(c)], g.count[std::size_t(c)]),
                              g.text[std::size_t(c)]);
        }
        taken.insert(s);
        super[std::size_t(c)] = s;
        // Inactive while the ties are added, so that no link to it counts as a member's tie.
        graph.node(s)->active = false;
    }
    return super;
}

float aggregate(tunivariate& u, int32_t method) {
    switch (method) {
        case cmsum: return static_cast<float>(u.sum());
        case cmaverage: return static_cast<float>(u.mean());
        case cmminimum: return static_cast<float>(u.min());
        case cmmaximum: return static_cast<float>(u.max());
        case cmfrequency: return static_cast<float>(u.n());
        default: return 1;
    }
}

uint64_t cellkey(int32_t a, int32_t b) {
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

// The link of each pair of super-nodes: the first alive and active link between them. Their
// own inactivity during the collapse is not counted, so that every relation, and every later
// collapse, reaches the same link instead of adding one per relation and run.
class tsuperlinks {
public:
    tsuperlinks(const std::vector<int32_t>& super) {
        for (std::size_t c = 1; c < super.size(); ++c) codeof_.emplace(graph.node(super[c]), int32_t(c));
        for (int32_t k = 1; k <= graph.nl; ++k) {
            const TLink* l = graph.links.peek(k);
            if (l == nullptr || !l->alive || !l->active) continue;
            const auto a = codeof_.find(l->f), b = codeof_.find(l->t);
            if (a != codeof_.end() && b != codeof_.end()) first_.try_emplace(cellkey(a->second, b->second), k);
        }
    }
    // Weight wt in relation r on the link from the super-node of a to that of b.
    void put(const std::vector<int32_t>& super, int32_t a, int32_t b, int32_t r, float wt) {
        const auto found = first_.find(cellkey(a, b));
        if (found != first_.end()) {
            graph.links[found->second].safeputweight(r, wt);
            return;
        }
        const int32_t k = graph.addlink(super[std::size_t(a)], super[std::size_t(b)], r, wt);
        if (k > 0) first_.emplace(cellkey(a, b), k);
    }

private:
    std::unordered_map<const tnode*, int32_t> codeof_;
    std::unordered_map<uint64_t, int32_t> first_;
};

// Relation r's aggregates between the groups, in row order of the pairs of codes; only pairs
// that receive a weight are kept. A weight of 0 is no tie, and 1E37 or more is missing.
std::map<std::pair<int32_t, int32_t>, tunivariate> accumulate(const tgroups& g, int32_t r) {
    std::map<std::pair<int32_t, int32_t>, tunivariate> cells;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const TLink* l = graph.links.peek(k);
        const auto a = g.codeof.find(l->f), b = g.codeof.find(l->t);
        if (a == g.codeof.end() || b == g.codeof.end()) continue;
        const float wt = l->getweight(r);
        if (wt == 0 || wt >= missingreal) continue;
        cells[{a->second, b->second}].addcase(wt);
    }
    return cells;
}

}  // namespace

void collapsenodes(const std::string& attribute, int32_t method) {
    const int32_t a = graph.GetAttributePosition(attribute, false);
    if (a < 0) return;
    const tgroups g = groupnodes(a);
    const std::vector<int32_t> super = supernodes(g);
    tsuperlinks superlinks(super);
    for (int32_t r = 1; r <= graph.nr; ++r) {
        for (auto& [cell, u] : accumulate(g, r)) superlinks.put(super, cell.first, cell.second, r, aggregate(u, method));
    }
    std::vector<bool> issuper(std::size_t(graph.np) + 1, false);
    for (std::size_t c = 1; c < super.size(); ++c) issuper[std::size_t(super[c])] = true;
    const int32_t s = graph.GetAttributePosition("SuperNode", true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        graph.node(i)->active = issuper[std::size_t(i)];
        graph.setattributestring(i, s, issuper[std::size_t(i)] ? "1" : "0");
    }
    datachanged();
    graph.draw(true);
}

// ---- Delete and restore ------------------------------------------------------------------------

namespace {

enum : int32_t { wselected, wavailable, winactive, wdead };
enum : int32_t { sdead, sinactive, sactive };

bool isselected(const tnode& p) { return p.getselected(); }
bool isselected(const TLink& l) { return l.selected; }
void unselect(tnode& p) { p.setselected(false); }
void unselect(TLink& l) { l.selected = false; }

template <class Item>
bool chosen(const Item& item, int32_t which) {
    switch (which) {
        case wselected: return isselected(item);
        case wavailable: return item.getavailable();
        case winactive: return !item.active;
        case wdead: return !item.alive;
        default: return false;
    }
}

template <class Item>
void setstatus(Item& item, int32_t which, int32_t status) {
    if (status == sdead) item.alive = false;
    if (status == sinactive) {
        item.active = false;
        // Dead ones come back, but hidden.
        if (which == wdead) item.alive = true;
    }
    if (status == sactive) item.active = item.alive = true;
    if (which == wselected) unselect(item);
}

// The status table over items 1..count (by item(i)): texts name, by which, the changes that
// cannot apply (selected or available made active, inactive made inactive, dead made dead).
template <class Item, class Items>
std::string changestatus(int32_t count, Items item, int32_t which, int32_t status,
                         const std::vector<std::string>& texts) {
    const bool refused = (status == sactive && (which == wselected || which == wavailable)) ||
                         (status == sinactive && which == winactive) ||
                         (status == sdead && which == wdead);
    for (int32_t i = 1; !refused && i <= count; ++i) {
        Item& x = item(i);
        if (chosen(x, which)) setstatus(x, which, status);
    }
    graph.unselectall(false);
    graph.draw(true);
    datachanged();
    return refused ? texts[std::size_t(which)] : std::string();
}

}  // namespace

std::string deleterestorenodes(int32_t which, int32_t status) {
    return changestatus<tnode>(
        graph.np, [](int32_t i) -> tnode& { return *graph.node(i); }, which, status,
        {"Dude, the selected nodes are already active.", "Dude, active nodes are already active.",
         "Dude, inactive nodes are already inactive.", "Dude, dead nodes are already dead."});
}

std::string deleterestoreties(int32_t which, int32_t status) {
    return changestatus<TLink>(
        graph.nl, [](int32_t k) -> TLink& { return *graph.link(k); }, which, status,
        {"Dude, the selected ties are already active.", "Dude, active ties are already active.",
         "Dude, inactive ties are already inactive.", "Dude, dead ties are already dead."});
}

// ---- Reverse directions ------------------------------------------------------------------------

void reversedirections(bool onlyavailable) {
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (onlyavailable && !graph.linkavail(k)) continue;
        if (TLink* l = graph.links.peek(k)) std::swap(l->f, l->t);
    }
    graph.draw(true);
}

// ---- Random network ----------------------------------------------------------------------------

bool randomgraph(int32_t n, int32_t t, bool directed) {
    if (n < 0 || t < 0) return false;
    // Formed in 64 bits and had before the network goes, so that a count too large for the
    // list ends with the network as it was.
    const int64_t pairs = directed ? int64_t{n} * (n - 1) : int64_t{n} * (n - 1) / 2;
    if (pairs > INT32_MAX) throw allocationerror();
    if (!networkhost().confirmreplace()) return false;
    tCellList cells;
    cells.allocate(static_cast<int32_t>(pairs), false);
    networkhost().newnetwork();
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t y = randomint(400);
        graph.addnode(randomint(400), y, "");
    }
    for (int32_t i = directed ? 1 : 2; i <= n; ++i) {
        const int32_t last = directed ? n : i - 1;
        for (int32_t j = 1; j <= last; ++j) {
            if (j != i) cells.addcell(i, j, static_cast<float>(randomreal()));
        }
    }
    cells.sortascending(nullptr);
    // The ties are one relation, as a VNA load's ties without strengths are: the tie selector
    // lists it and keeps them shown; its "*" keeps it out of a VNA save.
    const int32_t r = graph.getrelationid(randomrelation, true);
    graph.currentrel = r;
    // A count above the number of pairs takes them all rather than reading past the list.
    const int32_t take = std::min(t, cells.n);
    for (int32_t c = 1; c <= take; ++c) {
        const tcell& p = cells.cell[std::size_t(c)];
        graph.addlink(p.i, p.j, r, 1);
        if (!directed) graph.addlink(p.j, p.i, r, 1);
    }
    graph.repositiontofillscreen(false, true);
    graph.draw(false);
    // As after a load: the selectors list the new network and the status line counts it.
    datachanged();
    return true;
}

namespace {

// A count as the dialog reads it: 0 when the text is no integer.
int32_t countof(const std::string& text) {
    int32_t value = 0;
    return parseinteger(text, value, false, 0) == 0 ? value : 0;
}

// Ties for a density over n nodes, rounded halves to even; false when outside an Integer.
bool tiesfor(float density, int32_t n, bool directed, int32_t& ties) {
    long double t = static_cast<long double>(n) * density * (n - 1);
    if (!directed) t /= 2;
    t = std::nearbyint(t);
    if (!(t >= 0 && t <= INT32_MAX)) return false;
    ties = static_cast<int32_t>(t);
    return true;
}

// The edit's text as a Single by the separator-following conversion; false when it is empty or
// no number.
bool numberof(const std::string& text, float& value) {
    return !text.empty() && parsesingle(text, value, false, 0) == 0;
}

void fromties(trandomfigures& f, int32_t n) {
    const long double t = countof(f.ties);
    float density = 0, degree = 0;
    if (n >= 2) {
        const long double pairs = static_cast<long double>(n) * (n - 1);
        density = static_cast<float>(f.directed ? t / pairs : 2 * t / pairs);
        degree = static_cast<float>(f.directed ? t / n : (n - 1) * static_cast<long double>(density));
    }
    f.density = formatfixed(3, density);
    f.degree = formatfixed(3, degree);
    f.last = 2;
}

void fromdensity(trandomfigures& f, int32_t n) {
    float density = 0;
    if (n < 2 || !numberof(f.density, density) || density >= missingreal) return;
    f.last = 3;
    int32_t ties = 0;
    if (!tiesfor(density, n, f.directed, ties)) return;
    f.ties = intstr(ties, 0);
    f.degree = formatfixed(3, static_cast<float>((n - 1) * static_cast<long double>(density)));
}

void fromdegree(trandomfigures& f, int32_t n) {
    float degree = 0;
    if (n <= 1 || !numberof(f.degree, degree)) return;
    f.last = 4;
    const float density = static_cast<float>(degree / static_cast<long double>(n - 1));
    int32_t ties = 0;
    if (!tiesfor(density, n, f.directed, ties)) return;
    f.ties = intstr(ties, 0);
    f.density = formatfixed(3, density);
}

}  // namespace

void randomgraphfigures(trandomfigures& figures, int32_t edited) {
    const int32_t n = countof(figures.nodes);
    if (edited == 2) fromties(figures, n);
    if (edited == 3) fromdensity(figures, n);
    if (edited == 4) fromdegree(figures, n);
}

}  // namespace gravlin
