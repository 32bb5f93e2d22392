#include "network/gv_egoviews.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

const std::array<const char*, 2> egocombinationitems = {"And", "Or"};

namespace {

// Distances kept per ego, at most this many cells in all: enough for every ego of a large
// network's usual views, without growing into the all-pairs table.
constexpr std::size_t distancebudget = std::size_t(1) << 22;

void plainbox(const std::string& text) {
    messages().box(boxkind::plain, text, boxbuttons::ok);
}

// The integer a value edit holds; fallback when it holds none.
int32_t integerof(const std::string& text, int32_t fallback) {
    int32_t value = 0;
    return valinteger(text, value) == 0 ? value : fallback;
}

// rev := a with every arc turned round, over the same positions.
void reverselist(const tefficientadjlist& a, tefficientadjlist& rev) {
    const int32_t n = a.nr;
    rev.allocate(n, n, 1, true, false);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t k = 1; k <= a.nalter(i); ++k) {
            const int32_t j = a.getalter(i, k);
            if (j >= 1 && j <= n) rev.addarc(j, i);
        }
    }
}

// Node numbers by node, for the ends of the ties.
std::unordered_map<const tnode*, int32_t> nodenumbers() {
    std::unordered_map<const tnode*, int32_t> numbers;
    numbers.reserve(std::size_t(graph.np));
    for (int32_t i = 1; i <= graph.np; ++i) numbers.emplace(graph.node(i), i);
    return numbers;
}

// The numbers of tie k's ends; 0 for an end that is missing or no node of the network.
std::pair<int32_t, int32_t> tieends(int32_t k, const std::unordered_map<const tnode*, int32_t>& numbers) {
    const TLink* l = graph.link(k);
    auto numberof = [&numbers](const tnode* end) {
        const auto found = numbers.find(end);
        return end == nullptr || found == numbers.end() ? 0 : found->second;
    };
    return l == nullptr ? std::pair{0, 0} : std::pair{numberof(l->f), numberof(l->t)};
}

}  // namespace

// ---- Ego network viewer -----------------------------------------------------------------------

tegoviewer::tegoviewer() = default;

void tegoviewer::FormShow() {
    refreshdata();
    if (a.nr > 0)
        run();
    else
        plainbox("No non-isolated nodes to work with.");
}

void tegoviewer::refreshdata() {
    distances_.clear();
    try {
        if (!graph.buildactiveadjlist(a, false)) {
            plainbox("ERROR: Unable to build network adjacency list.");
            return;
        }
        // The searches run per ego when first asked for, along a and along its reverse.
        reverselist(a, reversed_);
        sorted.allocsize(a.nr, false);
        egomin = -1;
        egomax = a.nr;
        Ego = -1;
        populatechecklist(a.rdsl);
    } catch (const std::exception&) {
        // Half-built lists would disagree on the positions: the view runs over none.
        a.allocate(0, 0, 1, true, false);
        reversed_.allocate(0, 0, 1, true, false);
        plainbox("Something went wrong. You might want to exit the program and start again");
    }
}

void tegoviewer::populatechecklist(const tivec& list) {
    if (list.n < 1) return;
    entries.assign(std::size_t(list.n), tcheckentry{});
    for (int32_t p = 1; p <= list.n; ++p) {
        const tnode* node = graph.node(list.getvalue(p));
        if (node != nullptr) entries[std::size_t(p - 1)].text = node->labeltext;
    }
    egocheck();
}

void tegoviewer::egocheck() {
    const int32_t count = static_cast<int32_t>(entries.size());
    // An empty list has no entry to check: the step would land on item -1.
    if (count == 0) return;
    checkall(false);
    if (Ego < 0) Ego = count - 1;
    if (Ego > count - 1) Ego = 0;
    entries[std::size_t(count - Ego - 1)].checked = true;
}

bool tegoviewer::isvalid(int32_t op, int32_t dist, int32_t val, bool reachable) {
    // Unreachable pairs are stored as the node count; compared as numbers they would fall
    // within a large enough bound. They lie beyond every distance instead.
    if (!reachable) return op == 0 || op == 1;
    switch (op) {
        case 0: return dist > val;
        case 1: return dist >= val;
        case 2: return dist == val;
        case 3: return dist <= val;
        case 4: return dist < val;
        default: return false;
    }
}

bool tegoviewer::checked(int32_t p) const {
    return p >= 1 && p <= static_cast<int32_t>(entries.size()) && entries[std::size_t(p - 1)].checked;
}

int32_t tegoviewer::nodeat(int32_t p) const {
    if (p < 1 || p > a.rdsl.n) return 0;
    // The list keeps its node numbers until "Refresh"; the network may have shrunk meanwhile.
    const int32_t node = a.rdsl.getvalue(p);
    return node >= 1 && node <= graph.np ? node : 0;
}

void tegoviewer::markpositions(int32_t from, int32_t to) {
    int32_t egosizevalue = 0, altersizevalue = 0;
    const bool egosized = usesize && valinteger(egosize, egosizevalue) == 0;
    const bool altersized = usesize && valinteger(altersize, altersizevalue) == 0;
    for (int32_t p = 1; p <= a.nr; ++p) {
        const int32_t k = nodeat(p);
        if (k == 0) continue;
        tnode& node = *graph.node(k);
        const bool ego = checked(p);
        node.active = ego;
        if (ego ? egosized : altersized) node.size = ego ? egosizevalue : altersizevalue;
        if (usecolor) node.color = ego ? egocolor : altercolor;
    }
    const int32_t n = a.nr;
    for (int32_t e = 1; e <= n; ++e) {
        if (!checked(e)) continue;
        const egodistances& d = distancesof(e);
        for (int32_t j = 1; j <= n; ++j) {
            if (j == e) continue;
            const int32_t dfrom = d.from.getvalue(j), dto = d.to.getvalue(j);
            const bool fromok = isvalid(fromop, dfrom, from, dfrom < n);
            const bool took = isvalid(toop, dto, to, dto < n);
            const bool within = combination == 0 ? fromok && took : fromok || took;
            const int32_t k = nodeat(j);
            if (within && k != 0) graph.node(k)->active = true;
        }
    }
}

void tegoviewer::run() {
    markpositions(integerof(fromvalue, 1), integerof(tovalue, 1));
    graph.draw(true);
}

const tegoviewer::egodistances& tegoviewer::distancesof(int32_t ego) {
    auto found = distances_.find(ego);
    if (found != distances_.end()) return found->second;
    if ((distances_.size() + 1) * 2 * std::size_t(a.nr + 1) > distancebudget) distances_.clear();
    egodistances& d = distances_[ego];
    a.getdistfrom(ego, d.from);
    reversed_.getdistfrom(ego, d.to);
    return d;
}

void tegoviewer::checkall(bool on) {
    for (tcheckentry& e : entries) e.checked = on;
}

void tegoviewer::ClrBtnClick() {
    checkall(false);
    run();
}

void tegoviewer::AllBtnClick() {
    checkall(true);
    run();
}

void tegoviewer::EgoClick(bool up) {
    if (entries.empty()) return;
    Ego = std::clamp(Ego + (up ? 1 : -1), egomin, std::max(egomin, egomax));
    egocheck();
    run();
}

void tegoviewer::RefreshBtnClick() {
    refreshdata();
    run();
}

void tegoviewer::valuechanged(std::string& value, const std::string& text) {
    value = text;
    int32_t number = 0;
    if (valinteger(text, number) == 0) run();
}

void tegoviewer::FromValueChange(const std::string& text) {
    valuechanged(fromvalue, text);
}

void tegoviewer::ToValueChange(const std::string& text) {
    valuechanged(tovalue, text);
}

// ---- Ego/alter chart --------------------------------------------------------------------------

bool tquorlschart::variableshavechanged(const std::vector<std::string>& items) {
    return attributeschanged(items);
}

void tquorlschart::refreshcontents() {
    stepindex = -1;
    attr = -1;
}

bool tquorlschart::takesnapshots() {
    try {
        linkavail.allocsize(graph.nl, true);
        for (int32_t k = 1; k <= graph.nl; ++k) linkavail.setvalue(k, graph.linkavail(k));
        nodeavail.allocsize(graph.np, true);
        for (int32_t i = 1; i <= graph.np; ++i) nodeavail.setvalue(i, graph.nodeavail(i));
        return true;
    } catch (const allocationerror&) {
        return false;
    }
}

void tquorlschart::ComboBox1Change(int32_t index) {
    stepindex = -1;
    attr = index;
    if (index >= 0) setcheckboxes();
}

void tquorlschart::setcheckboxes() {
    groups.clear();
    std::unordered_map<std::string, std::size_t> seen;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& node = *graph.node(i);
        const std::string text = node.getattrib(attr);
        auto [at, added] = seen.try_emplace(text, groups.size());
        if (added) groups.push_back({text, false});
        if (graph.nodeavail(i)) groups[at->second].checked = true;
    }
    std::vector<std::string> keys;
    keys.reserve(groups.size());
    for (const tcheckentry& g : groups) keys.push_back(upper(g.text));
    std::vector<std::size_t> order(groups.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Equal keys keep the order in which their texts first appeared.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
    std::vector<tcheckentry> sortedgroups;
    sortedgroups.reserve(groups.size());
    for (std::size_t k : order) sortedgroups.push_back(std::move(groups[k]));
    groups = std::move(sortedgroups);
}

void tquorlschart::AllButtonClick() {
    for (tcheckentry& g : groups) g.checked = true;
    apply();
}

void tquorlschart::InverseButtonClick() {
    for (tcheckentry& g : groups) g.checked = !g.checked;
    apply();
}

void tquorlschart::setchecks(int32_t upto, bool cumulative) {
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const int32_t at = static_cast<int32_t>(k);
        groups[k].checked = cumulative ? at <= upto : at == upto;
    }
}

void tquorlschart::StepButtonClick() {
    // Without groups there is nothing to step onto.
    if (groups.empty()) return;
    stepindex = stepindex + 1 >= static_cast<int32_t>(groups.size()) ? 0 : stepindex + 1;
    setchecks(stepindex, false);
    apply();
}

void tquorlschart::CumStepButtonClick() {
    if (groups.empty()) return;
    stepindex = stepindex + 1 >= static_cast<int32_t>(groups.size()) ? 0 : stepindex + 1;
    setchecks(stepindex, true);
    apply();
}

void tquorlschart::makealter(int32_t i) {
    tnode& node = *graph.node(i);
    node.alive = true;
    isalter.setvalue(i, true);
    if (colornodes) node.color = clRed;
}

void tquorlschart::showegotie(int32_t k, std::pair<int32_t, int32_t> ends) {
    TLink* l = graph.link(k);
    if (l == nullptr) return;
    l->alive = false;
    const auto [f, t] = ends;
    if (f == 0 || t == 0) return;
    const bool egof = isego.getvalue(f), egot = isego.getvalue(t);
    if (egof && egot) {
        l->alive = amongegos;
    } else if (egof) {
        makealter(t);
        l->alive = egos2alters;
    } else if (egot) {
        makealter(f);
        l->alive = alters2egos;
    }
}

void tquorlschart::apply() {
    isego.allocsize(graph.np, true);
    isalter.allocsize(graph.np, true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        graph.node(i)->active = true;
        graph.node(i)->alive = false;
    }
    // Group texts are distinct; a text listed twice would take its last check, as a walk over
    // the items in order leaves it.
    std::unordered_map<std::string, bool> groupcheck;
    for (const tcheckentry& g : groups) groupcheck[g.text] = g.checked;
    // The snapshots were taken at activation; the network may have shrunk since.
    const int32_t nodes = std::min(graph.np, nodeavail.n);
    for (int32_t i = 1; i <= nodes; ++i) {
        if (!nodeavail.getvalue(i)) continue;
        tnode& node = *graph.node(i);
        const auto found = groupcheck.find(node.getattrib(attr));
        if (found == groupcheck.end()) continue;
        isego.setvalue(i, found->second);
        node.alive = found->second;
        if (colornodes) node.color = clBlack;
    }
    // Snapshot ties beyond the network's ties now are gone.
    const int32_t ties = std::min(graph.nl, linkavail.n);
    const auto numbers = nodenumbers();
    for (int32_t k = 1; k <= ties; ++k) {
        if (linkavail.getvalue(k)) showegotie(k, tieends(k, numbers));
    }
    if (!amongalters) return graph.draw(true);
    for (int32_t k = 1; k <= ties; ++k) {
        if (!linkavail.getvalue(k)) continue;
        const auto [f, t] = tieends(k, numbers);
        if (f != 0 && t != 0 && isalter.getvalue(f) && isalter.getvalue(t)) graph.link(k)->alive = true;
    }
    graph.draw(true);
}

}  // namespace gravlin
