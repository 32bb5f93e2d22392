/*
 * Lays out the network's nodes by moving one node at a time with a downhill simplex until a stress
 * measure settles between passes. The spring embedder works on Integer breadth-first distances and
 * 1-based typed vectors through g2amoeba. The scaling layout and the refinement build Single
 * distance matrices and run the older amoeba through a closure over a tenergycontext, which names
 * the moved node k, the targets and the coordinates every energy reads. Nodes move in place in
 * turn, so each later node is measured against the earlier ones' new positions. Each driver
 * overwrites the tolerance globals, the reset hook puts them back, and maxiterations bounds the
 * passes of all three drivers.
 */
#include "network/ug2layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "lib/uadjlist.h"
#include "lib/uamoeba.h"
#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/ueigen.h"
#include "lib/ugraphtraversal.h"
#include "lib/usmatrix.h"
#include "lib/utefficientadjlist.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"

namespace gravlin {

// The pass limit that passlimitreached compares with.
int32_t maxiterations = 100;
// The drivers set these two themselves before their passes, so a value stored elsewhere holds only
// until the next layout runs.
long double stresstolerance = 0.0005L;
long double minstep = 0.0001L;

namespace {

using real = long double;

void resetlayoutsettings() {
    maxiterations = 100;
    stresstolerance = 0.0005L;
    minstep = 0.0001L;
}

// The comma expression makes registration run during static initialization; the constant's value
// itself is not read.
const bool resetregistered = (addresethook(resetlayoutsettings), true);

// The largest distance whose square still fits an Integer.
constexpr int32_t largestsquarable = 46340;
constexpr int32_t maxinteger = 2147483647;

// trunc of a picture coordinate, kept inside the Integer range (NaN gives 0).
int32_t truncint(long double v) {
    if (std::isnan(v)) return 0;
    // Values at or past the Integer bounds clamp to them: 3E9 gives 2147483647, while -2.7
    // truncates toward zero to -2.
    if (v >= 2147483647.0L) return maxinteger;
    if (v <= -2147483648.0L) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Reads cell (i, j) 1-based from the zero-based Single storage.
float cellof(const smatrix& m, int32_t i, int32_t j) { return m.cell()[i - 1][j - 1]; }

// Squared distance from the trial point (an older vector) to row j of the older coordinates.
real squaredto(const evector& point, const smatrix& crd, int32_t j, int32_t ndim) {
    // The older evector is zero-based (cell d - 1) while crd is 1-based; point (1, 2) against row
    // j at (4, 6) gives 9 + 16 = 25.
    real s = 0;
    for (int32_t d = 1; d <= ndim; ++d) {
        const real diff = point.cell[d - 1] - real{cellof(crd, j, d)};
        s += diff * diff;
    }
    return s;
}

// The summed misfit over the summed squared distances, under a root; a denominator below 1E-7, as
// when every counted node sits on the trial point, gives 0 instead of a division by almost
// nothing.
real energyresult(real num, real den) { return den < 0.0000001L ? 0 : std::sqrt(num / den); }

// The sums of an energy of the older simplex. A pair counts when j is not the moved node and
// their target distance is below n; term gets the squared distance s, s kept off 0, and the
// target distance.
struct energysums {
    real num = 0;
    real den = 0;

    template <class Term>
    void add(const evector& point, const tenergycontext& c, int32_t j, Term term) {
        if (j == c.k) return;
        const real dkj = cellof(*c.dist, c.k, j);
        // A target of n or more marks a pair with no path and is left out; a NaN target fails the
        // test too.
        if (!(dkj < c.n)) return;
        const real s = squaredto(point, *c.crd, j, c.ndim);
        den += s;
        // den takes the raw square, while term also gets it floored at 0.0001, so terms that take
        // its root or divide by it stay finite when two points coincide.
        num += term(s, std::max(s, 0.0001L), dkj);
    }
    real result() const { return energyresult(num, den); }
};

// The graph-theoretic layout's energies over the move list.
template <class Term>
real overmovelist(const evector& point, const tenergycontext& c, Term term) {
    energysums sums;
    const tivec& moves = *c.movelist;
    // Only nodes on the move list enter the sum, so nodes left off it exert no pull on the moved
    // node.
    for (int32_t m = 1; m <= moves.n; ++m) sums.add(point, c, moves.getvalue(m), term);
    return sums.result();
}

// The refinement's energies over the tied nodes.
template <class Term>
real overtied(const evector& point, const tenergycontext& c, Term term) {
    energysums sums;
    // tied leaves index 0 unused, so its size minus one bounds the nodes it covers; nodes past
    // either bound are not counted.
    const int32_t last = std::min<int32_t>(c.n, static_cast<int32_t>(c.tied.size()) - 1);
    for (int32_t j = 1; j <= last; ++j)
        if (c.tied[std::size_t(j)]) sums.add(point, c, j, term);
    return sums.result();
}

real sq(real x) { return x * x; }

// Working storage of the typed simplex: vertex i is row i of p.
struct typedsimplex {
    int32_t ndim = 0;
    // p holds the ndim + 1 vertices as Single rows, y their energies and psum the column sums the
    // trial points are built from; point and trial are scratch.
    tsmat p;
    tevec y;
    tevec psum;
    tevec point;
    tevec trial;

    // Summed from scratch, which is needed after the start and after a shrink moves every vertex
    // at once.
    void sumcolumns() {
        for (int32_t j = 1; j <= ndim; ++j) {
            real sum = 0;
            for (int32_t i = 1; i <= ndim + 1; ++i) sum += p.cell[std::size_t(i)][std::size_t(j)];
            psum.setvalue(j, sum);
        }
    }
    // The value of vertex i as stored.
    real evaluate(int32_t i, tenergyfunction fn, const tenergycontext& context) {
        for (int32_t j = 1; j <= ndim; ++j) point.setvalue(j, p.cell[std::size_t(i)][std::size_t(j)]);
        return fn(point, context);
    }
};

void sizevector(tevec& v, int32_t n) {
    // The length is set as well as the storage, since g2amotry takes the dimension from psum.n.
    v.allocate(n, true);
    v.n = n;
}

amoebaobjective objectiveof(tolderenergyfunction fn, const tenergycontext& context) {
    // The closure holds context by reference, so context must outlive the objective, and a change
    // of context.k between calls is seen by the energy.
    return [fn, &context](const evector& p) { return fn(p, context); };
}

// Moves node k, row k of crd (which context.crd shows the energy), to where the older simplex
// ends from its current place; point is the working vector of context.ndim cells.
void movenode(const amoebaobjective& objective, tenergycontext& context, smatrix& crd,
              evector& point, int32_t k, real step, int32_t tries) {
    // The search starts from node k's current place; context.k must be set first, because every
    // energy measures from node k, and the result written back into crd is what later nodes are
    // measured against.
    for (int32_t d = 1; d <= context.ndim; ++d) point.cell[d - 1] = crd.fget(k, d);
    context.k = k;
    int32_t nfunk = 0;
    amoeba(objective, point, 1.0L, step, tries, nfunk);
    for (int32_t d = 1; d <= context.ndim; ++d) crd.fput(k, d, point.cell[d - 1]);
}

// Criteria 1 and 2 pick the repulsion and edge forms; any other value falls back to the plain
// distance misfit, and refineenergyof maps them the same way.
tolderenergyfunction mdsenergyof(int32_t criteria) {
    switch (criteria) {
        case 1: return mdsenergyrepulsion;
        case 2: return mdsenergyedge;
        default: return mdsenergydist;
    }
}

tolderenergyfunction refineenergyof(int32_t criteria) {
    switch (criteria) {
        case 1: return refineenergyrepulsion;
        case 2: return refineenergyedge;
        default: return refineenergydist;
    }
}

}  // namespace

// Passes count from 1, so a limit of 100 allows passes 1 to 100; as the test follows each pass, a
// limit of 0 or less still lets one pass run.
bool passlimitreached(int32_t pass) { return pass >= maxiterations; }

// ---- Downhill simplex ------------------------------------------------------------------------

long double g2amotry(tsmat& p, tevec& y, tevec& psum, tevec& ptry, tenergyfunction fn,
                     int32_t ihi, int32_t& nfunk, long double fac,
                     const tenergycontext& context) {
    // The trial lies on the line from the worst vertex through the others' centroid: with ndim 2
    // and fac -1, fac1 = 1 and fac2 = 2, so ptry = a + b - worst, the reflection; fac 0.5 gives
    // fac1 = 0.25 and fac2 = -0.25, the midpoint between worst and centroid.
    const int32_t ndim = psum.n;
    const real fac1 = (1 - fac) / ndim;
    const real fac2 = fac1 - fac;
    auto& worst = p.cell[std::size_t(ihi)];
    for (int32_t j = 1; j <= ndim; ++j)
        ptry.setvalue(j, psum.getvalue(j) * fac1 - real{worst[std::size_t(j)]} * fac2);
    const real ytry = fn(ptry, context);
    ++nfunk;
    // Only an improvement replaces the worst vertex; psum is adjusted by the difference rather
    // than summed again, and the vertex is stored narrowed to Single.
    if (ytry < y.getvalue(ihi)) {
        y.setvalue(ihi, ytry);
        for (int32_t j = 1; j <= ndim; ++j) {
            psum.setvalue(j, psum.getvalue(j) + ptry.getvalue(j) - worst[std::size_t(j)]);
            worst[std::size_t(j)] = static_cast<float>(ptry.getvalue(j));
        }
    }
    return ytry;
}

bool g2amoeba(tenergyfunction fn, tevec& point, int32_t nmax, long double lambda,
              long double ftol, int32_t& nfunk, const tenergycontext& context) {
    typedsimplex s;
    s.ndim = point.n;
    if (s.ndim < 1) return false;
    const int32_t mpts = s.ndim + 1;
    if (!s.p.allocate(mpts, s.ndim, 1, true, true)) return false;
    sizevector(s.y, mpts);
    sizevector(s.psum, s.ndim);
    sizevector(s.point, s.ndim);
    sizevector(s.trial, s.ndim);
    // Vertex 1 is the start point and vertex i > 1 is it shifted by lambda along axis i - 1, so
    // the simplex spans every axis.
    for (int32_t i = 1; i <= mpts; ++i) {
        for (int32_t j = 1; j <= s.ndim; ++j)
            s.p.cell[std::size_t(i)][std::size_t(j)] = static_cast<float>(point.getvalue(j));
        if (i > 1) s.p.cell[std::size_t(i)][std::size_t(i - 1)] += static_cast<float>(lambda);
    }
    for (int32_t i = 1; i <= mpts; ++i) s.y.setvalue(i, s.evaluate(i, fn, context));
    // Reset after the start values, so the ndim + 1 first evaluations do not spend the budget
    // nmax.
    nfunk = 0;
    s.sumcolumns();
    for (;;) {
        int32_t ilo = 1, ihi, inhi;
        // ihi and inhi start as the worse and better of the first two vertices, so one scan finds
        // best, worst and second worst without sorting.
        if (s.y.getvalue(1) < s.y.getvalue(2)) {
            ihi = 2;
            inhi = 1;
        } else {
            ihi = 1;
            inhi = 2;
        }
        for (int32_t i = 1; i <= mpts; ++i) {
            const real yi = s.y.getvalue(i);
            if (yi < s.y.getvalue(ilo)) ilo = i;
            if (yi > s.y.getvalue(ihi)) {
                inhi = ihi;
                ihi = i;
            } else if (yi > s.y.getvalue(inhi) && i != ihi) {
                inhi = i;
            }
        }
        const real yhi = s.y.getvalue(ihi), ylo = s.y.getvalue(ilo);
        const real total = std::fabs(yhi) + std::fabs(ylo);
        // Both ends near 0 stop the search before the relative test divides by their small sum;
        // otherwise a relative spread below ftol stops it, e.g. 1.02 and 1.00 give 2 x 0.02 /
        // 2.02, about 0.0198.
        if (total < 0.0001L) break;
        if (2 * std::fabs(yhi - ylo) / total < ftol) break;
        if (nfunk >= nmax) break;
        // A reflection better than the best is pushed further (fac 2); one still no better than
        // the second worst is contracted, and a contraction not better than the old worst shrinks
        // every vertex halfway toward the best.
        real ytry = g2amotry(s.p, s.y, s.psum, s.trial, fn, ihi, nfunk, -1, context);
        if (ytry <= s.y.getvalue(ilo)) {
            g2amotry(s.p, s.y, s.psum, s.trial, fn, ihi, nfunk, 2, context);
        } else if (ytry >= s.y.getvalue(inhi)) {
            const real ysave = s.y.getvalue(ihi);
            ytry = g2amotry(s.p, s.y, s.psum, s.trial, fn, ihi, nfunk, 0.5L, context);
            if (ytry >= ysave) {
                for (int32_t i = 1; i <= mpts; ++i) {
                    if (i == ilo) continue;
                    for (int32_t j = 1; j <= s.ndim; ++j) {
                        auto& cell = s.p.cell[std::size_t(i)][std::size_t(j)];
                        cell = static_cast<float>(
                            0.5L * (real{cell} + s.p.cell[std::size_t(ilo)][std::size_t(j)]));
                    }
                    s.y.setvalue(i, s.evaluate(i, fn, context));
                }
                // The shrink evaluates ndim vertices itself, so they are counted here; g2amotry
                // counts its own.
                nfunk += s.ndim;
                s.sumcolumns();
            }
        }
    }
    // The answer is the first vertex as it stands when the loop ends.
    for (int32_t j = 1; j <= s.ndim; ++j) point.setvalue(j, s.p.cell[1][std::size_t(j)]);
    return true;
}

bool g2movenodes(tenergyfunction fn, tsmat& x, tevec& point, int32_t nmax, long double ftol,
                 tenergycontext& context, tlongrun* run) {
    for (int32_t k = 1; k <= context.n; ++k) {
        // A stop reported before node k leaves nodes k to n where they were and returns false,
        // which springpasses reads as an incomplete pass.
        if (!proceeds(run, k, context.n)) return false;
        // Only columns 1 and 2 of x are read and written.
        point.setvalue(1, x.cell[std::size_t(k)][1]);
        point.setvalue(2, x.cell[std::size_t(k)][2]);
        context.k = k;
        int32_t nfunk = 0;
        g2amoeba(fn, point, nmax, 1.0L, ftol, nfunk, context);
        x.cell[std::size_t(k)][1] = static_cast<float>(point.getvalue(1));
        x.cell[std::size_t(k)][2] = static_cast<float>(point.getvalue(2));
    }
    return true;
}

// ---- Energies --------------------------------------------------------------------------------

namespace {

// One pair's share of the spring energy: s the squared distance to node j, dkj their target.
inline void springterm(real s, real dkj, real& num, real& den) {
    den += s;
    const real s1 = std::max(s, 0.0001L);
    // s = 9 with target 1 adds (3 - 1)^2 / 1 = 4; s = 4 with target 2 adds 0. A target of 0 adds
    // only to den.
    if (dkj != 0) num += sq(std::sqrt(s1) - dkj) / (dkj * dkj);
}

// The spring energy's pair loop over the targets of row k, of whichever cell type.
template <class Row>
real springsum(const tevec& point, const tenergycontext& c, const Row& drow) {
    real num = 0, den = 0;
    const tsmat& x = *c.icrd;
    // The cells read directly: this loop runs for every pair on every trial point.
    const real* const p = point.cell.data();
    if (c.ndim == 2) {
        // The plane's two coordinates held throughout; the squared distance starts from its
        // first square, which is what adding it to 0 gives.
        const real p1 = p[1], p2 = p[2];
        for (int32_t j = 1; j <= c.n; ++j) {
            if (j == c.k) continue;
            const real dkj = drow[std::size_t(j)];
            // Targets of n or more stand for pairs with no path and are skipped.
            if (dkj >= c.n) continue;
            const float* const xj = x.cell[std::size_t(j)].data();
            const real diff1 = p1 - real{xj[1]};
            const real diff2 = p2 - real{xj[2]};
            springterm(diff1 * diff1 + diff2 * diff2, dkj, num, den);
        }
        return energyresult(num, den);
    }
    for (int32_t j = 1; j <= c.n; ++j) {
        if (j == c.k) continue;
        const real dkj = drow[std::size_t(j)];
        if (dkj >= c.n) continue;
        const float* const xj = x.cell[std::size_t(j)].data();
        real s = 0;
        for (int32_t m = 1; m <= c.ndim; ++m) {
            // A tevec's cells are 1-based, unlike the zero-based evector the older energies take.
            const real diff = p[m] - real{xj[m]};
            s += diff * diff;
        }
        springterm(s, dkj, num, den);
    }
    return energyresult(num, den);
}

}  // namespace

long double springenergy(const tevec& point, const tenergycontext& c) {
    // Row k of the Integer targets; springenergysingle reads the same row from the Single ones.
    return springsum(point, c, c.idist->cell[std::size_t(c.k)]);
}

long double springenergysingle(const tevec& point, const tenergycontext& c) {
    return springsum(point, c, c.sdist->cell[std::size_t(c.k)]);
}

long double mdsenergydist(const evector& point, const tenergycontext& context) {
    // Plain misfit over the move list: a pair 3 apart with target 2 adds 1.
    return overmovelist(point, context,
                        [](real s, real, real d) { return sq(std::sqrt(s) - d); });
}

long double mdsenergyrepulsion(const evector& point, const tenergycontext& c) {
    real num = 0, den = 0;
    // Sums over k's reachable alters only, with no target cut-off; each adds 0.5 / s1, which grows
    // as the two close in, plus the squared misfit of the floored square.
    const adjlist& reach = *c.reachable;
    const int32_t count = reach.nalter(c.k);
    for (int32_t a = 1; a <= count; ++a) {
        const int32_t j = reach.alter(c.k, a);
        const real dkj = cellof(*c.dist, c.k, j);
        const real s1 = std::max(squaredto(point, *c.crd, j, c.ndim), 0.0001L);
        den += s1;
        num += 0.5L / s1 + sq(std::sqrt(s1) - dkj);
    }
    return energyresult(num, den);
}

long double mdsenergyedge(const evector& point, const tenergycontext& context) {
    // Misfit relative to the target, squared: 3 apart with target 2 adds 0.25.
    return overmovelist(point, context,
                        [](real, real s1, real d) { return sq(std::sqrt(s1) - d) / (d * d); });
}

long double refineenergydist(const evector& point, const tenergycontext& context) {
    // The refinement forms sum over movable nodes only; the repulsion and edge forms add 1 / s1 to
    // each pair's misfit.
    return overtied(point, context, [](real s, real, real d) { return sq(std::sqrt(s) - d); });
}

long double refineenergyrepulsion(const evector& point, const tenergycontext& context) {
    return overtied(point, context,
                    [](real s, real s1, real d) { return sq(std::sqrt(s) - d) + 1 / s1; });
}

long double refineenergyedge(const evector& point, const tenergycontext& context) {
    return overtied(point, context, [](real, real s1, real d) {
        return sq(std::sqrt(s1) - d) / (d * d) + 1 / s1;
    });
}

// ---- Tools -----------------------------------------------------------------------------------

void floydwarshall(smatrix& d, int32_t n) {
    // n is cut to the smaller allocated dimension so the zero-based cells stay in range.
    if (n > d.allocnr || n > d.allocnc) n = std::min(d.allocnr, d.allocnc);
    svmatrix c = d.cell();
    // i is the intermediate node and must be the outer loop, so paths through nodes 0..i are
    // settled before i + 1 is tried; a large no-path value only grows when summed with
    // non-negative cells.
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            for (int32_t k = 0; k < n; ++k) {
                const float via = c[j][i] + c[i][k];
                if (via < c[j][k]) c[j][k] = via;
            }
        }
    }
}

void mdsstartcrd(const smatrix& d, smatrix& crd) {
    smatrix work;
    // On a failed allocation crd keeps its contents.
    if (work.allocsize(d.nr, d.nc) != 0) return;
    for (int32_t i = 1; i <= d.nr; ++i)
        for (int32_t j = 1; j <= d.nc; ++j) work.fput(i, j, d.fget(i, j));
    evector eigenvalues;
    int32_t count = 0;
    // The decomposition works on the copy, leaving d untouched; the code reads count leading
    // columns of work as coordinates and fills crd's columns beyond them with 0.5.
    metricmds(work, eigenvalues, count);
    for (int32_t i = 1; i <= crd.nr; ++i)
        for (int32_t j = 1; j <= crd.nc; ++j) crd.fput(i, j, j <= count ? work.fget(i, j) : 0.5L);
}

// ---- Drivers ---------------------------------------------------------------------------------

namespace {

// The spring embedder's tables for the n nodes of adj: X (n x 2), D (n x n) with the
// breadth-first distances, unreachable pairs compdist apart (squared when asked), and the
// 2-cell point; cellbytes the bytes per distance cell the whole run needs. False, with the
// memory message, when they cannot be had.
bool springtables(const tefficientadjlist& adj, int32_t compdist, bool squared, int32_t cellbytes,
                  tsmat& x, timat& d, tevec& point) {
    const int32_t n = adj.nr;
    // The size is checked before allocating, and exceptions from allocation end with the same
    // memory message.
    if (!enoughmemory("the distances", n, n, cellbytes)) return false;
    try {
        if (!x.allocate(n, 2, 1, true, true) || !d.allocate(n, n, 1, true, true))
            return notenoughmemory("the distances", n, n);
        sizevector(point, 2);
    } catch (const std::exception&) {
        return notenoughmemory("the distances", n, n);
    }
    int32_t unreachable = 0;
    bfsdistances(adj, d, unreachable, compdist);
    if (!squared) return true;
    // Each off-diagonal pair is squared once and mirrored; values above 46340 saturate at
    // 2147483647, since 46340 squared is 2147395600 and 46341 squared would overflow.
    for (int32_t i = 2; i <= n; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const int64_t v = d.cell[std::size_t(i)][std::size_t(j)];
            const int64_t sqv =
                v > largestsquarable ? maxinteger : std::min<int64_t>(v * v, maxinteger);
            d.cell[std::size_t(i)][std::size_t(j)] = static_cast<int32_t>(sqv);
            d.cell[std::size_t(j)][std::size_t(i)] = static_cast<int32_t>(sqv);
        }
    }
    return true;
}

// The passes of the spring embedder from X, each drawn and followed by one pump of events; a
// Stop seen within a pass ends it at the node being moved.
void springpasses(const tefficientadjlist& adj, const timat& d, tsmat& x, tevec& point,
                  int32_t maxit, tcommandrun& run) {
    tenergycontext context;
    context.n = adj.nr;
    context.ndim = 2;
    context.idist = &d;
    context.icrd = &x;
    real stress = 1E38L;
    // These overwrite the global settings, so they outlast this run.
    stresstolerance = 0.0005L;
    minstep = 0.00005L;
    real step = 0.5L;
    int32_t tries = maxit;
    networkhost().addstopmemoline("Begin iterations");
    stoprequested = false;
    run.phase("Pass 1");
    for (int32_t pass = 1;; ++pass) {
        // tries grows by 10 per pass while below 100: from maxit 50 it goes 60, 70 up to 100 and
        // stays; from 95 it becomes 105.
        if (tries < 100) tries += 10;
        // step also serves as g2amoeba's tolerance; halving from 0.5 it passes 0.000061 after 13
        // passes and stops at about 0.0000305 after 14.
        if (step > minstep) step /= 2;
        const bool whole = g2movenodes(springenergy, x, point, tries, step, context, &run);
        const real old = stress;
        stress = g2stress(d, x);
        // A stopped pass never counts as converged, even if the stress barely changed.
        const bool converged = whole && std::fabs(old - stress) < stresstolerance;

        graph.setcoordinates(x, true, &adj.rdsl);
        graph.repositiontofillscreen(true, true);
        graph.draw(true);
        run.pump();
        // The next pass's name is shown before the break test, so a finished run leaves the
        // following pass number on display.
        run.phase("Pass " + std::to_string(pass + 1));

        if (stoprequested || passlimitreached(pass) || converged) break;
    }
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
}

}  // namespace

void springembedding(bool usecurrent, int32_t compdist, int32_t maxit, bool squared) {
    tcommandrun run(false);
    tefficientadjlist adj;
    graph.buildactivenonisolateadjlist(adj, true);
    const int32_t n = adj.nr;
    // Fewer than 3 nodes give nothing to lay out; a mean degree of n - 1, every node tied to every
    // other, returns too: 3 nodes with 2 ties each give 6 / 3 = 2.
    if (n < 3) return;
    int64_t degrees = 0;
    // Column 0 of each row holds its count of alters.
    for (int32_t i = 1; i <= n; ++i) degrees += adj.cell[std::size_t(i)][0];
    if (!(real(degrees) / n < n - 1)) return;

    tsmat x;
    timat d;
    tevec point;
    // The scaling start decomposes a Single copy of the distances.
    const int32_t cellbytes = usecurrent ? sizeof(int32_t) : sizeof(int32_t) + sizeof(float);
    if (!springtables(adj, compdist, squared, cellbytes, x, d, point)) return;
    if (usecurrent) {
        for (int32_t i = 1; i <= n; ++i) {
            const tnode* p = graph.node(adj.rdsl.getvalue(i));
            if (p == nullptr) continue;
            x.cell[std::size_t(i)][1] = static_cast<float>(p->x);
            x.cell[std::size_t(i)][2] = static_cast<float>(p->y);
        }
        rescalecolumns(x, -2, 2);
    } else {
        run.phase("Scaling start");
        classicalscaling(d, x, &run);
        // A stop during the scaling start returns before any node moves.
        if (run.stopped()) return;
    }
    springpasses(adj, d, x, point, maxit, run);
}

void mdslayout(bool usecurrent, int32_t criteria, int32_t compdist, int32_t proximities) {
    tcommandrun cleanup(false);
    const int32_t np = graph.np;
    // The Single distances and the reachable pairs.
    if (np < 1 || !enoughmemory("the distances", np, np, sizeof(float) + sizeof(int32_t))) return;
    smatrix x, xf, d;
    adjlist reachable;
    tivec movelist;
    if (x.allocsize(np, 2) != 0 || xf.allocsize(np, 2) != 0 || d.allocsize(np, np) != 0 ||
        reachable.alloc(np, 0) != 0)
        return;
    reachable.nr = np;

    adjlist adj;
    graph.buildsymadj(adj);
    graph.setdeg();
    std::vector<bool> tied(std::size_t(np) + 1, false);
    bool complete = true;
    for (int32_t i = 1; i <= np; ++i) {
        tied[std::size_t(i)] = adj.nalter(i) > 0;
        // One node short of np - 1 alters makes the network incomplete.
        if (adj.nalter(i) < np - 1) complete = false;
    }
    int32_t unreachable = 0;
    bfsdistancessmatrix(adj, d, unreachable);

    // A complete network also starts from its current positions, rescaled onto -2..2.
    if (usecurrent || complete) {
        for (int32_t i = 1; i <= np; ++i) {
            x.fput(i, 1, graph.node(i)->x);
            x.fput(i, 2, graph.node(i)->y);
        }
        rescalecrd(x, -2, 2);
    } else {
        mdsstartcrd(d, x);
    }

    // With a selection only the selected nodes move; otherwise every tied, available node does.
    if (!graph.getanyselected()) {
        for (int32_t i = 1; i <= np; ++i)
            if (tied[std::size_t(i)] && graph.nodeavail(i)) movelist.iappend(i);
    } else {
        graph.getlistofselected(movelist);
    }

    // With compdist 3 and proximities 1, pairs with no path get 9 and direct ties 0.5; otherwise
    // they get 3 and ties stay 1.
    const real far = proximities == 1 ? real(compdist) * compdist : real(compdist);
    for (int32_t i = 1; i <= np; ++i) {
        for (int32_t j = 1; j <= np; ++j) {
            const float v = cellof(d, i, j);
            // Once far is below np, pairs that had no path pass the energies' target cut-off and
            // the reachable test below.
            if (v >= np)
                d.fput(i, j, far);
            else if (proximities == 1 && v == 1)
                d.fput(i, j, 0.5L);
        }
    }
    for (int32_t i = 1; i <= np; ++i) reachable.clearrow(i);
    // reachable lists, for each tied available node, the other tied available nodes whose adjusted
    // target is below np.
    for (int32_t i = 1; i <= np; ++i) {
        if (!tied[std::size_t(i)] || !graph.nodeavail(i)) continue;
        for (int32_t j = 1; j <= np; ++j) {
            if (j == i || !tied[std::size_t(j)] || !graph.nodeavail(j)) continue;
            if (cellof(d, i, j) < np) reachable.addlink(i, j);
        }
    }

    tenergycontext context;
    context.n = np;
    context.ndim = 2;
    context.dist = &d;
    context.crd = &x;
    context.movelist = &movelist;
    context.reachable = &reachable;
    context.tied = tied;
    const tolderenergyfunction energy = mdsenergyof(criteria);
    evector point;
    if (point.allocsize(2) != 0) return;

    real stress = 1E38L;
    stresstolerance = 0.0001L;
    minstep = 0.000001L;
    real step = 0.5L;
    constexpr int32_t tries = 100;
    stoprequested = false;
    // Captures context by reference; both live until the function ends.
    const amoebaobjective objective = objectiveof(energy, context);

    for (int32_t pass = 1;; ++pass) {
        // Divided by 5 from 0.5: 0.1, 0.02 and so on, down to 0.000000256 after 9 passes, where it
        // stops.
        if (step > minstep) step /= 5;
        for (int32_t m = 1; m <= movelist.n; ++m) {
            const int32_t k = movelist.getvalue(m);
            // Move list entries outside 1..np are skipped.
            if (k >= 1 && k <= np) movenode(objective, context, x, point, k, step, tries);
        }
        const real old = stress;
        stress = mdsstress(d, x, 2, np);
        // Unlike the spring embedder, convergence needs no unbroken pass.
        const bool converged = std::fabs(old - stress) < stresstolerance;

        // The picture is fitted from a copy, so x keeps the working scale the energies compare
        // with the targets.
        for (int32_t i = 1; i <= np; ++i)
            for (int32_t j = 1; j <= 2; ++j) xf.fput(i, j, x.fget(i, j));
        rescalecrd(xf, -2, 2);
        fitsmatrixtoimage(xf, true);
        int32_t h = 0;
        for (int32_t i = 1; i <= np; ++i) {
            tnode* p = graph.node(i);
            // Tied available nodes take the fitted positions; other active nodes stack at x 15,
            // each 2 x size below the previous one.
            if (tied[std::size_t(i)] && p->getavailable()) {
                p->x = truncint(xf.fget(i, 1));
                p->y = truncint(xf.fget(i, 2));
            } else if (p->active) {
                p->x = 15;
                p->y = 15 + h;
                h += 2 * p->size;
            }
        }
        graph.repositiontofillscreen(false, true);

        if (stoprequested || passlimitreached(pass) || converged) break;
    }
    graph.draw(true);
}

void refinecoordinates(smatrix& coords, int32_t criteria, int32_t ndim) {
    const int32_t np = graph.np;
    // coords must hold at least np rows and ndim columns.
    if (np < 1 || ndim < 1 || coords.allocnr < np || coords.allocnc < ndim) return;
    smatrix d;
    if (d.allocsize(np, np) != 0) return;
    for (int32_t i = 1; i <= np; ++i)
        for (int32_t j = 1; j <= np; ++j) d.fput(i, j, np);
    std::vector<bool> tied(std::size_t(np) + 1, false);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f < 1 || f > np || t < 1 || t > np) continue;
        d.fput(f, t, 1);
        d.fput(t, f, 1);
        tied[std::size_t(f)] = true;
        tied[std::size_t(t)] = true;
    }
    // An untied node is put at the origin, np / 2 (integer division, 3 for np = 7) from every tied
    // node and 1 from other untied nodes and itself.
    for (int32_t u = 1; u <= np; ++u) {
        if (tied[std::size_t(u)]) continue;
        for (int32_t m = 1; m <= ndim; ++m) coords.fput(u, m, 0);
        for (int32_t v = 1; v <= np; ++v) {
            const long double dist = tied[std::size_t(v)] ? np / 2 : 1;
            d.fput(u, v, dist);
            d.fput(v, u, dist);
        }
    }
    floydwarshall(d, np);
    real sum = 0;
    int32_t counted = 0;
    // The mean is over every cell below np, diagonal included; e.g. 40 over 20 cells sets the
    // remaining pairs to 3.
    for (int32_t i = 1; i <= np; ++i) {
        for (int32_t j = 1; j <= np; ++j) {
            const float v = cellof(d, i, j);
            if (v < np) {
                sum += v;
                ++counted;
            }
        }
    }
    if (counted > 0) {
        const real m = sum / counted + 1;
        for (int32_t i = 1; i <= np; ++i)
            for (int32_t j = 1; j <= np; ++j)
                if (cellof(d, i, j) >= np) d.fput(i, j, m);
    }

    std::vector<bool> movable(std::size_t(np) + 1, false);
    // Only tied, available nodes move, and the energies count only them, so fixed nodes exert no
    // pull.
    for (int32_t i = 1; i <= np; ++i) movable[std::size_t(i)] = tied[std::size_t(i)] && graph.nodeavail(i);
    tenergycontext context;
    context.n = np;
    context.ndim = ndim;
    context.dist = &d;
    context.crd = &coords;
    context.tied = movable;
    const amoebaobjective objective = objectiveof(refineenergyof(criteria), context);
    stresstolerance = 0.0001L;
    minstep = 0.000001L;
    real step = 0.5L;
    constexpr int32_t tries = 100;
    // The start is rescaled onto -2..2 before the first pass.
    rescalecrd(coords, -2, 2);
    evector point;
    if (point.allocsize(ndim) != 0) return;

    real stress = 1E38L;
    // Unlike the other drivers, this loop neither draws nor heeds a stop request.
    for (int32_t pass = 1;; ++pass) {
        if (step > minstep) step /= 5;
        for (int32_t k = 1; k <= np; ++k)
            if (movable[std::size_t(k)]) movenode(objective, context, coords, point, k, step, tries);
        const real old = stress;
        stress = mdsstress(d, coords, ndim, np);
        if (passlimitreached(pass) || std::fabs(old - stress) < stresstolerance) break;
    }
}

}  // namespace gravlin
