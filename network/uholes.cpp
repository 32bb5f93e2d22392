#include "network/uholes.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ug2centralitymeasures.h"
#include "lib/umessages.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utnodelist.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

constexpr long double notcomputed = 1E38L;

// The measures stored as attributes, in their order; the last is left out in the older build.
struct measure {
    const char* name;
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
    return olderbuild ? measures.size() - 1 : measures.size();
}

float cell(const tsmat& a, int32_t i, int32_t j) {
    return a.cell[std::size_t(i)][std::size_t(j)];
}

void setcell(tsmat& a, int32_t i, int32_t j, long double x) {
    a.cell[std::size_t(i)][std::size_t(j)] = static_cast<float>(x);
}

void takelabels(tsmat& a, const tmat& z) {
    a.rdvn.copy(z.rdvn);
    a.cdvn.copy(z.cdvn);
}

}  // namespace

tstructuralholes::tstructuralholes(int32_t num) {
    if (num > 0) allocate(num);
}

int32_t tstructuralholes::allocate(int32_t num) {
    errorcode = 0;
    try {
        for (tsmat* a : {&p, &m}) {
            if (!a->allocsize(num, num)) return errorcode = 1;
        }
        for (tsvec* v : {&deg, &density, &indeg, &outdeg}) v->allocsize(num, true);
        if (!r.allocsize(num, num)) return errorcode = 1;
        for (tsvec* v : {&effsize, &effic, &hier}) v->allocsize(num, true);
        if (!con.allocsize(num, num)) return errorcode = 1;
        for (tsvec* v : {&constraint, &rconstraint, &egobet}) v->allocsize(num, true);
    } catch (const allocationerror&) {
        return errorcode = 1;
    }
    btw = 1E38;
    allocn = num;
    return errorcode;
}

void tstructuralholes::getpm(const tmat& z) {
    n = z.nr;
    std::vector<long double> s(std::size_t(n) + 1, 0), x(std::size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            const long double both = z.fget(i, j) + z.fget(j, i);
            s[std::size_t(i)] += both;
            if (both > x[std::size_t(i)]) x[std::size_t(i)] = both;
            if (both > 0) deg.setvalue(i, deg.getvalue(i) + 1);
            if (z.fget(i, j) > 0) {
                outdeg.setvalue(i, outdeg.getvalue(i) + 1);
                indeg.setvalue(j, indeg.getvalue(j) + 1);
            }
        }
    }
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            const long double both = z.fget(i, j) + z.fget(j, i);
            if (s[std::size_t(i)] > 0) setcell(p, i, j, both / s[std::size_t(i)]);
            if (x[std::size_t(i)] > 0) setcell(m, i, j, both / x[std::size_t(i)]);
        }
    }
}

void tstructuralholes::getredundancy() {
    for (int32_t i = 1; i <= n; ++i) {
        long double pairs = 0, size = 0;
        for (int32_t j = 1; j <= n; ++j) {
            if (cell(p, i, j) <= 0) continue;
            long double redundancy = 0;
            for (int32_t k = 1; k <= n; ++k) {
                if (k == i || k == j || cell(p, i, k) <= 0 || cell(m, j, k) <= 0) continue;
                redundancy += static_cast<long double>(cell(p, i, k)) * cell(m, j, k);
                pairs += 1;
            }
            setcell(r, i, j, redundancy);
            size += 1 - static_cast<long double>(cell(r, i, j));
        }
        effsize.setvalue(i, static_cast<float>(size));
        const long double d = deg.getvalue(i);
        if (d > 0) effic.setvalue(i, static_cast<float>(size / d));
        density.setvalue(i, static_cast<float>(d > 1 ? pairs / (d * (d - 1)) : pairs));
    }
    if (!olderbuild && sidefiles_) writesidefiles();
}

void tstructuralholes::getconstraint() {
    for (int32_t i = 1; i <= n; ++i) {
        long double total = 0;
        for (int32_t j = 1; j <= n; ++j) {
            if (cell(p, i, j) <= 0) continue;
            long double d = cell(p, i, j);
            for (int32_t k = 1; k <= n; ++k)
                if (k != i && k != j)
                    d += static_cast<long double>(cell(p, i, k)) * cell(p, k, j);
            setcell(con, i, j, d * d);
            total += cell(con, i, j);
        }
        constraint.setvalue(i, static_cast<float>(total));
        rconstraint.setvalue(i, -constraint.getvalue(i));
        const long double degree = deg.getvalue(i);
        long double h = notcomputed;
        if (constraint.getvalue(i) > 0 && degree > 1) {
            long double sum = 0;
            for (int32_t j = 1; j <= n; ++j) {
                if (cell(p, i, j) <= 0) continue;
                const long double q = cell(con, i, j) * degree / constraint.getvalue(i);
                if (q > 0.0001L) sum += q * std::log(q);
            }
            h = sum / (degree * std::log(degree));
        }
        if (degree == 1) h = 1;
        hier.setvalue(i, static_cast<float>(h));
    }
}

bool tstructuralholes::getbetween(const tmat& z) {
    tnodelist nodes;
    nodes.CopyFromTmat(z, 0, false);
    return betweennesscentrality(egobet, nodes, false, false, nullptr);
}

int32_t tstructuralholes::run(const tmat& z, bool sidefiles) {
    if (allocate(z.nr) != 0) return errorcode;
    for (tsmat* a : {&p, &m, &r, &con}) takelabels(*a, z);
    getpm(z);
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
    const int32_t e = ego == 0 ? allocn : ego;
    degree = deg.getvalue(e);
    esize = effsize.getvalue(e);
    bet = egobet.getvalue(e);
    hierarchy = hier.getvalue(e);
    egoconstraint = constraint.getvalue(e);
    efficiency = effic.getvalue(e);
}

// ---- Menu routines ----------------------------------------------------------------------------

void holesattributes() {
    try {
        timat z;
        if (!graph.getadjacencymatrix(z, false)) return;
        tstructuralholes holes;
        if (holes.run(z) != 0) return;
        for (std::size_t k = 0; k < storedmeasures(); ++k)
            graph.addattribute(measures[k].name, &(holes.*measures[k].values), z.rdsl);
    } catch (const allocationerror&) {
        return;
    }
}

namespace {

// Each available node's measures on its own ego network, row 1 of each run, into values (the
// others missing); "p.txt" and "r.txt" once, from the last run. False when an ego network
// cannot be allocated.
bool runegonetworks(std::array<tsvec, measures.size()>& values) {
    for (tsvec& v : values) {
        v.allocsize(graph.np, false);
        v.nafill();
    }
    tstructuralholes holes;
    bool ran = false;
    for (int32_t e = 1; e <= graph.np; ++e) {
        if (!graph.nodeavail(e)) continue;
        timat z;
        if (!graph.getegonet(z, e, false) || holes.run(z, false) != 0) return false;
        ran = true;
        for (std::size_t k = 0; k < measures.size(); ++k)
            values[k].setvalue(e, (holes.*measures[k].values).getvalue(1));
    }
    if (ran && !olderbuild) holes.writesidefiles();
    return true;
}

}  // namespace

void egoholesattributes() {
    std::array<tsvec, measures.size()> values;
    try {
        if (!runegonetworks(values)) return;
    } catch (const allocationerror&) {
        return;
    }
    for (std::size_t k = 0; k < storedmeasures(); ++k)
        graph.addattribute(measures[k].name, &values[k]);
    messages().box(boxkind::information,
                   "Structural hole measures calculated and added to node attribute database.",
                   boxbuttons::ok);
}

// ---- Ego tools --------------------------------------------------------------------------------

bool showegonets(const tivec& list) {
    std::vector<uint8_t> listed(std::size_t(graph.np) + 1, 0);
    for (int32_t k = 1; k <= list.n; ++k) {
        const int32_t v = list.getvalue(k);
        if (v < 1 || v > graph.np) return false;
        listed[std::size_t(v)] = 1;
    }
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
    if (showegonets(list)) graph.draw(true);
}

bool showegonet(int32_t node) {
    tivec list;
    list.iappend(node);
    const bool shown = showegonets(list);
    if (!shown) errorcode = 1;
    return shown;
}

}  // namespace gravlin
