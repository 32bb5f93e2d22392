/*
 * Computes structural-hole measures (degree, ego density, effective size, efficiency, constraint
 * and its negation, hierarchy, betweenness) for every row of a tie list, and stores them as node
 * attributes for the whole network or for each node's ego network. The tie list becomes a compact
 * out-arc graph with in-arc offsets. From that graph each node gets a sorted contact row that
 * merges both directions and counts them. p, m, r and con are sparse tables sharing those
 * contacts, with one value per contact slot and zero elsewhere. run shapes them through allocate
 * and getpm, then fills redundancy, constraint and hierarchy, and finally betweenness unless the
 * older build is selected.
 */
#include "network/uholes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ug2centralitymeasures.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Stored as a hierarchy value, it is at least 1e37, which presentcell counts as missing.
constexpr long double notcomputed = 1E38L;

// The measures stored as attributes, in their order; the last is left out in the older build.
struct measure {
    const char* name;
    // A pointer to member, so one table drives both the whole-network and the per-ego storage
    // loops.
    tsvec tstructuralholes::*values;
};
constexpr std::array<measure, 7> measures{{
    {"Degree", &tstructuralholes::deg},
    {"Density", &tstructuralholes::density},
    {"EffSize", &tstructuralholes::effsize},
    {"Constraint", &tstructuralholes::constraint},
    {"rConstraint", &tstructuralholes::rconstraint},
    {"Hierarchy", &tstructuralholes::hier},
    {"EgoBetween", &tstructuralholes::egobet},
}};

std::size_t storedmeasures() {
    // The older build leaves EgoBetween out, matching run, which skips betweenness there.
    return olderbuild ? measures.size() - 1 : measures.size();
}

// A Single cell of 1e37 or more is missing, as in the Single matrix.
bool presentcell(float x) {
    return static_cast<double>(x) < 1e37;
}

// The arcs of the 0/1 tie matrix z: each row's alters within 1..n other than the row itself,
// ascending, each once. Throws std::bad_alloc when the allocation cap refuses them.
flatgraph tiearcs(const tadjlist& z) {
    const int32_t n = std::max(z.nr, 0);
    int64_t arcs = 0;
    for (int32_t i = 1; i <= n; ++i) arcs += z.nalter(i);
    // The cap covers three int32 arrays (alters, first, infirst), each bounded by arcs + n + 2
    // entries.
    if (!allocationallowed(bytesproduct(bytessum(arcs, int64_t{n} + 2), 3, sizeof(int32_t))))
        throw std::bad_alloc();
    flatgraph g;
    g.n = n;
    g.first.assign(std::size_t(n) + 2, 0);
    g.infirst.assign(std::size_t(n) + 2, 0);
    g.alters.reserve(static_cast<std::size_t>(arcs));
    for (int32_t i = 1; i <= n; ++i) {
        const auto from = static_cast<std::ptrdiff_t>(g.alters.size());
        g.first[std::size_t(i)] = static_cast<int32_t>(from);
        for (int32_t q = 1; q <= z.nalter(i); ++q) {
            const int32_t j = z.getalter(i, q);
            if (j >= 1 && j <= n && j != i) g.alters.push_back(j);
        }
        const auto row = g.alters.begin() + from;
        // Only this row's slice is sorted and deduplicated. Example: alters 3, 2, 3, 1 in row 1
        // keep 2 and 3, since 1 is a loop and was dropped above.
        std::sort(row, g.alters.end());
        g.alters.erase(std::unique(row, g.alters.end()), g.alters.end());
        // Each count is stored one place to the right, so the prefix sums below make infirst[j]
        // the start of j's in-arcs and infirst[n + 1] the total.
        for (auto a = row; a != g.alters.end(); ++a) ++g.infirst[std::size_t(*a) + 1];
    }
    g.first[std::size_t(n) + 1] = static_cast<int32_t>(g.alters.size());
    // Example with n = 3 and in-degrees 1, 0, 2: infirst goes from 0, 0, 1, 0, 2 to 0, 0, 1, 1, 3.
    for (std::size_t w = 1; w + 1 < g.infirst.size(); ++w) g.infirst[w + 1] += g.infirst[w];
    return g;
}

// The contacts of g's nodes: the out-arcs and in-arcs of each node merged in node order, with
// 1 for each direction that has an arc.
std::shared_ptr<tcontacts> contactsof(const flatgraph& g) {
    const int32_t n = g.n;
    std::vector<int32_t> in(g.alters.size());
    std::vector<int32_t> next(g.infirst.begin(), g.infirst.end());
    // Sources are visited in increasing order, so each node's in-list ends up ascending, which the
    // merge below needs.
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t a = g.first[std::size_t(i)]; a < g.first[std::size_t(i) + 1]; ++a)
            in[std::size_t(next[std::size_t(g.alters[std::size_t(a)])]++)] = i;
    auto c = std::make_shared<tcontacts>();
    c->n = n;
    c->first.assign(std::size_t(n) + 2, 0);
    // Each arc appears at most once as an out-contact and once as an in-contact, so twice the arc
    // count bounds the rows.
    c->node.reserve(2 * g.alters.size());
    c->both.reserve(2 * g.alters.size());
    for (int32_t i = 1; i <= n; ++i) {
        c->first[std::size_t(i)] = static_cast<int64_t>(c->node.size());
        auto out = g.alters.begin() + g.first[std::size_t(i)];
        const auto outend = g.alters.begin() + g.first[std::size_t(i) + 1];
        auto from = in.begin() + g.infirst[std::size_t(i)];
        const auto fromend = in.begin() + g.infirst[std::size_t(i) + 1];
        while (out != outend || from != fromend) {
            // This takes the smaller head of the two sorted lists, and a node present in both is
            // emitted once with both = 2. Example: out 2, 5 and in 2, 3 give contacts 2 (2), 3
            // (1), 5 (1).
            const int32_t j = from == fromend || (out != outend && *out < *from) ? *out : *from;
            uint8_t both = 0;
            if (out != outend && *out == j) ++both, ++out;
            if (from != fromend && *from == j) ++both, ++from;
            c->node.push_back(j);
            c->both.push_back(both);
        }
    }
    c->first[std::size_t(n) + 1] = static_cast<int64_t>(c->node.size());
    return c;
}

}  // namespace

// ---- Tie tables --------------------------------------------------------------------------------

ttietable::ttietable() {
    dt = singledt;
}

void ttietable::shape(std::shared_ptr<const tcontacts> contacts) {
    contacts_ = std::move(contacts);
    // One Single per contact slot; every cell outside the contacts reads as 0 through fget.
    values_.assign(contacts_->node.size(), 0.0f);
    nr = nc = allocnr = allocnc = contacts_->n;
}

int64_t ttietable::find(int32_t i, int32_t j) const {
    if (contacts_ == nullptr || i < 1 || i > contacts_->n) return -1;
    const auto first = contacts_->node.begin() + contacts_->first[std::size_t(i)];
    const auto last = contacts_->node.begin() + contacts_->first[std::size_t(i) + 1];
    const auto at = std::lower_bound(first, last, j);
    // The result is j's position in the shared contact list, or -1 for a non-contact or a row
    // outside 1..n.
    return at != last && *at == j ? at - contacts_->node.begin() : -1;
}

long double ttietable::fget(int32_t i, int32_t j) const {
    const int64_t s = find(i, j);
    return s < 0 ? 0.0f : slot(s);
}

int32_t ttietable::iget(int32_t i, int32_t j) const {
    const long double x = fget(i, j);
    // A missing cell (1e37 or more) gives the largest int32 in place of a rounded value.
    return presentcell(static_cast<float>(x)) ? roundtodt(integerdt, x) : 2147483647;
}

bool ttietable::isvalid(int32_t i, int32_t j) const {
    return presentcell(static_cast<float>(fget(i, j)));
}

tvariant ttietable::vget(int32_t i, int32_t j) const {
    return tvariant(static_cast<float>(fget(i, j)));
}

void ttietable::listingformat(int32_t& w, int32_t& d, bool absolutedefault) const {
    // Every table has zero cells beside its contacts' (the diagonal at least).
    long double mi = nr > 0 ? 0 : 1, ma = 0;
    bool whole = true;
    for (float x : values_) {
        if (!presentcell(x)) continue;
        mi = std::min<long double>(mi, x);
        ma = std::max<long double>(ma, x);
        // whole stays true only when every present value is a whole number, and then the decimals
        // default to 0.
        whole = whole && wholevalue(x);
    }
    if (d < 0) d = whole ? 0 : absolutedefault ? std::abs(defaultdecimals) : defaultdecimals;
    if (w < 0) w = defaultwidth;
    // Width 0 asks for the narrowest width that shows both extremes with d decimals.
    if (w == 0) w = minwidthof(mi, ma, d, nc);
}

std::string ttietable::listingcells(int32_t i, int32_t first, int32_t last, int32_t w,
                                    int32_t d) const {
    // The row starts as its zero cells, each w + 1 characters, and a contact's text takes its
    // cell's place; should a text not fit w, the row goes on cell by cell from that cell.
    const std::string zero = realstr(0.0L, w, d) + ' ';
    // fixed means every zero cell takes exactly w + 1 characters, so column k starts at offset (k
    // - first)(w + 1).
    bool fixed = static_cast<int32_t>(zero.size()) == w + 1;
    std::string text;
    int32_t j = first;  // the first column the text lacks
    if (fixed && first <= last) {
        // Doubled up to the row's length: a few copies instead of a piece per cell.
        const std::size_t length = zero.size() * static_cast<std::size_t>(last - first + 1);
        text.reserve(length);
        text = zero;
        // Each append copies the text's own prefix. Example: four columns grow the text from one
        // copy to two and then to four.
        while (text.size() < length)
            text.append(text, 0, std::min(text.size(), length - text.size()));
        j = last + 1;
    }
    for (int64_t s = contacts_->first[std::size_t(i)]; s < contacts_->first[std::size_t(i) + 1];
         ++s) {
        const int32_t k = contacts_->node[std::size_t(s)];
        if (k < first || k > last) continue;
        const std::string cell =
            presentcell(slot(s)) ? realstr(slot(s), w, d) : std::string(std::size_t(w), ' ');
        if (fixed && static_cast<int32_t>(cell.size()) == w) {
            text.replace(std::size_t(k - first) * zero.size(), cell.size(), cell);
            continue;
        }
        if (fixed) {
            // A cell of another width breaks the fixed layout, so the text is cut back to the
            // cells before k and the rest is appended one cell at a time. Contacts come in
            // ascending order, so nothing already placed lies past k.
            text.resize(std::size_t(k - first) * zero.size());
            j = k;
            fixed = false;
        }
        for (; j < k; ++j) text += zero;
        text += cell + ' ';
        j = k + 1;
    }
    // This appends the zero cells after the last contact when the row was built cell by cell; in
    // the fixed layout j is already past last.
    for (; j <= last; ++j) text += zero;
    return text;
}

// ---- The measures ------------------------------------------------------------------------------

tstructuralholes::tstructuralholes(int32_t num) {
    if (num > 0) allocate(num);
}

int32_t tstructuralholes::allocate(int32_t num) {
    errorcode = 0;
    try {
        for (tsvec* v : {&deg, &density, &indeg, &outdeg, &effsize, &effic, &hier, &constraint,
                         &rconstraint, &egobet})
            v->allocsize(num, true);
        // Every contact row is empty, so the four tables are shaped to num rows with no slots
        // until getpm replaces them.
        auto none = std::make_shared<tcontacts>();
        none->n = num;
        none->first.assign(std::size_t(std::max(num, 0)) + 2, 0);
        contacts_ = none;
        for (ttietable* a : {&p, &m, &r, &con}) a->shape(contacts_);
    } catch (const allocationerror&) {
        return errorcode = 1;
    } catch (const std::bad_alloc&) {
        return errorcode = 1;
    }
    btw = 1E38;
    allocn = num;
    return errorcode;
}

void tstructuralholes::getpm(const tadjlist& z) {
    n = z.nr;
    // g holds no loops or repeated arcs, so the degrees count distinct alters.
    const flatgraph g = tiearcs(z);
    contacts_ = contactsof(g);
    for (ttietable* a : {&p, &m, &r, &con}) a->shape(contacts_);
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t out = g.first[std::size_t(i) + 1] - g.first[std::size_t(i)];
        const int32_t in = g.infirst[std::size_t(i) + 1] - g.infirst[std::size_t(i)];
        outdeg.setvalue(i, static_cast<float>(out));
        indeg.setvalue(i, static_cast<float>(in));
        // deg counts distinct neighbours in either direction, not out plus in.
        deg.setvalue(i, static_cast<float>(endslot(i) - firstslot(i)));
        long double s = 0, x = 0;
        for (int64_t q = firstslot(i); q < endslot(i); ++q) {
            const long double both = contacts_->both[std::size_t(q)];
            s += both;
            x = std::max(x, both);
        }
        for (int64_t q = firstslot(i); q < endslot(i); ++q) {
            const long double both = contacts_->both[std::size_t(q)];
            // p is each contact's share of the node's both-counts, and m is its ratio to the
            // largest. Example: both 2, 1, 1 give s = 4 and p = 0.5, 0.25, 0.25; x = 2 gives m =
            // 1, 0.5, 0.5. A node without contacts skips both loops, so s = 0 is never a divisor.
            p.slot(q) = static_cast<float>(both / s);
            m.slot(q) = static_cast<float>(both / x);
        }
    }
}

template <class F>
void tstructuralholes::commoncontacts(int32_t i, int32_t j, F both) const {
    const std::vector<int32_t>& node = contacts_->node;
    // The shorter row is walked and each of its contacts sought in the longer, from where the
    // last one was found.
    const bool iwalks = endslot(i) - firstslot(i) <= endslot(j) - firstslot(j);
    const int32_t walker = iwalks ? i : j, other = iwalks ? j : i;
    auto from = node.begin() + firstslot(other);
    const auto end = node.begin() + endslot(other);
    // Both rows are ascending, so each search resumes from the last match and the walk stops once
    // the longer row is used up. A row never holds its own node, so each common contact differs
    // from i and j.
    for (int64_t q = firstslot(walker); q < endslot(walker) && from != end; ++q) {
        from = std::lower_bound(from, end, node[std::size_t(q)]);
        if (from == end || *from != node[std::size_t(q)]) continue;
        const int64_t found = from - node.begin();
        // The callback always receives i's slot first, whichever row is walked.
        if (iwalks)
            both(q, found);
        else
            both(found, q);
        ++from;
    }
}

void tstructuralholes::getredundancy() {
    for (int32_t i = 1; i <= n; ++i) {
        long double pairs = 0, size = 0;
        for (int64_t q = firstslot(i); q < endslot(i); ++q) {
            const int32_t j = contacts_->node[std::size_t(q)];
            long double redundancy = 0;
            commoncontacts(i, j, [&](int64_t ik, int64_t jk) {
                // r[i, j] sums p[i, k] * m[j, k] over the contacts k that i and j share.
                redundancy += static_cast<long double>(p.slot(ik)) * m.slot(jk);
                // pairs counts ordered pairs (j, k) of i's contacts that are in contact with each
                // other, so each tie between two contacts counts twice, matching the d(d - 1)
                // denominator.
                pairs += 1;
            });
            r.slot(q) = static_cast<float>(redundancy);
            size += 1 - static_cast<long double>(r.slot(q));
        }
        effsize.setvalue(i, static_cast<float>(size));
        const long double d = deg.getvalue(i);
        // With no contacts, efficiency is not written.
        if (d > 0) effic.setvalue(i, static_cast<float>(size / d));
        // With degree 0 or 1 no such pair exists, so density is 0.
        density.setvalue(i, static_cast<float>(d > 1 ? pairs / (d * (d - 1)) : pairs));
    }
    // The side files need p and r complete, so they are written after the last row.
    if (!olderbuild && sidefiles_) writesidefiles();
}

void tstructuralholes::getconstraint() {
    // Each node's strength: the sum of its row of z + z transposed, as getpm divides by it.
    std::vector<long double> strength(std::size_t(n) + 1, 0);
    for (int32_t k = 1; k <= n; ++k)
        for (int64_t q = firstslot(k); q < endslot(k); ++q)
            strength[std::size_t(k)] += contacts_->both[std::size_t(q)];
    for (int32_t i = 1; i <= n; ++i) {
        long double total = 0;
        for (int64_t q = firstslot(i); q < endslot(i); ++q) {
            const int32_t j = contacts_->node[std::size_t(q)];
            long double d = p.slot(q);
            // p[k, j], the tie j -> k seen from k, holds the both of j's row over k's strength.
            commoncontacts(i, j, [&](int64_t ik, int64_t jk) {
                const int32_t k = contacts_->node[std::size_t(ik)];
                // The value is rounded to Single like the stored p. j's count for k equals k's
                // count for j, so this is the table's p[k, j].
                const auto pkj = static_cast<float>(
                    static_cast<long double>(contacts_->both[std::size_t(jk)]) /
                    strength[std::size_t(k)]);
                d += static_cast<long double>(p.slot(ik)) * pkj;
            });
            // c[i, j] = (p[i, j] + sum over k of p[i, k] * p[k, j])^2, and the node's constraint
            // is the sum of these.
            con.slot(q) = static_cast<float>(d * d);
            total += con.slot(q);
        }
        constraint.setvalue(i, static_cast<float>(total));
        rconstraint.setvalue(i, -constraint.getvalue(i));
        const long double degree = deg.getvalue(i);
        long double h = notcomputed;
        if (constraint.getvalue(i) > 0 && degree > 1) {
            long double sum = 0;
            for (int64_t q = firstslot(i); q < endslot(i); ++q) {
                // x compares each contact's constraint with the mean share C / N. Terms with x <=
                // 0.0001 are dropped, so the log is never taken of 0.
                const long double x = con.slot(q) * degree / constraint.getvalue(i);
                if (x > 0.0001L) sum += x * std::log(x);
            }
            // N ln N is positive here because degree > 1.
            h = sum / (degree * std::log(degree));
        }
        // A single contact gives hierarchy 1. Degree 0, or constraint 0 with more contacts, keeps
        // notcomputed.
        if (degree == 1) h = 1;
        hier.setvalue(i, static_cast<float>(h));
    }
}

bool tstructuralholes::getbetween(const tadjlist& z) {
    try {
        // The arcs are rebuilt from z because getpm's flat graph is local to it. A refused
        // allocation gives false.
        return betweennesscentrality(egobet, tiearcs(z), false, false, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int32_t tstructuralholes::run(const tadjlist& z, bool sidefiles) {
    // allocate sets errorcode and resets the tables to empty contacts before any measure is
    // computed.
    if (allocate(z.nr) != 0) return errorcode;
    try {
        getpm(z);
    } catch (const std::bad_alloc&) {
        return errorcode = 1;
    }
    // Every table takes z's row and column names for its listing.
    for (ttietable* a : {&p, &m, &r, &con}) {
        a->rdvn.copy(z.rdvn);
        a->cdvn.copy(z.cdvn);
    }
    // This must be set before getredundancy, which writes the side files when it finishes.
    sidefiles_ = sidefiles;
    getredundancy();
    getconstraint();
    if (!olderbuild && !getbetween(z)) return errorcode = 1;
    return errorcode = 0;
}

void tstructuralholes::writesidefiles() const {
    p.displayasmatrix("p.txt", -1, -1);
    r.displayasmatrix("r.txt", -1, -1);
}

void tstructuralholes::egoretrieve(int32_t ego, float& degree, float& esize, float& bet,
                                   float& hierarchy, float& egoconstraint,
                                   float& efficiency) const {
    // An ego of 0 reads the last allocated row.
    const int32_t e = ego == 0 ? allocn : ego;
    degree = deg.getvalue(e);
    esize = effsize.getvalue(e);
    bet = egobet.getvalue(e);
    hierarchy = hier.getvalue(e);
    egoconstraint = constraint.getvalue(e);
    efficiency = effic.getvalue(e);
}

// ---- Menu routines ----------------------------------------------------------------------------

bool holesattributes() {
    try {
        tadjlist z;
        if (!graph.getadjacencyarcs(z)) return analysisoutofmemory();
        // Listing p.txt and r.txt takes room for n x n Single cells, so the memory check happens
        // before any measure is run.
        if (!olderbuild &&
            !enoughmemory("the tables of p.txt and r.txt", z.nr, z.nr, sizeof(float)))
            return false;
        tstructuralholes holes;
        if (holes.run(z) != 0) return analysisoutofmemory();
        // Only the measures kept by storedmeasures become attributes.
        for (std::size_t k = 0; k < storedmeasures(); ++k)
            graph.addattribute(measures[k].name, &(holes.*measures[k].values), z.rdsl);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    }
    return true;
}

namespace {

// Each available node's measures on its own ego network, row 1 of each run, into values (the
// others missing); "p.txt" and "r.txt" once, from the last run. False when an ego network
// cannot be allocated.
bool runegonetworks(std::array<tsvec, measures.size()>& values) {
    for (tsvec& v : values) {
        // Every node starts missing, so unavailable nodes stay missing.
        v.allocsize(graph.np, false);
        v.nafill();
    }
    const tegonetworks egonets(graph);
    tstructuralholes holes;
    tadjlist z;
    bool ran = false;
    for (int32_t e = 1; e <= graph.np; ++e) {
        if (!graph.nodeavail(e)) continue;
        // Each ego network is its own tie list, and its row 1 gives the ego's values. Side files
        // are suppressed per ego and written once after the loop, so they show the last ego
        // network. One failed ego network ends the whole pass with false.
        if (!egonets.build(z, e, false) || holes.run(z, false) != 0) return false;
        ran = true;
        for (std::size_t k = 0; k < measures.size(); ++k)
            values[k].setvalue(e, (holes.*measures[k].values).getvalue(1));
    }
    if (ran && !olderbuild) holes.writesidefiles();
    return true;
}

}  // namespace

bool egoholesattributes() {
    std::array<tsvec, measures.size()> values;
    try {
        if (!runegonetworks(values)) return analysisoutofmemory();
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    // All seven measures are read per ego, but only the stored ones become attributes.
    for (std::size_t k = 0; k < storedmeasures(); ++k)
        graph.addattribute(measures[k].name, &values[k]);
    messages().box(boxkind::information,
                   "Structural hole measures calculated and added to node attribute database.",
                   boxbuttons::ok);
    return true;
}

// ---- Ego tools --------------------------------------------------------------------------------

bool showegonets(const tivec& list) {
    std::vector<uint8_t> listed(std::size_t(graph.np) + 1, 0);
    for (int32_t k = 1; k <= list.n; ++k) {
        const int32_t v = list.getvalue(k);
        // A value outside 1..np returns false before any node's flag changes.
        if (v < 1 || v > graph.np) return false;
        listed[std::size_t(v)] = 1;
    }
    // Listed nodes become active and all others inactive. Each active, alive link then activates
    // the other end of a listed node, leaving the listed nodes and their neighbours active.
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = listed[std::size_t(i)] != 0;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink* l = graph.link(k);
        if (l == nullptr || !l->active || !l->alive) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f == 0 || t == 0 || f > graph.np || t > graph.np) continue;
        if (listed[std::size_t(f)]) graph.node(t)->active = true;
        if (listed[std::size_t(t)]) graph.node(f)->active = true;
    }
    return true;
}

void drawegonets(const tivec& list) {
    // Drawing happens only when the list was valid; otherwise nothing is drawn or changed.
    if (showegonets(list)) graph.draw(true);
}

bool showegonet(int32_t node) {
    tivec list;
    list.iappend(node);
    const bool shown = showegonets(list);
    // errorcode 1 marks a node outside 1..np.
    if (!shown) errorcode = 1;
    return shown;
}

}  // namespace gravlin
