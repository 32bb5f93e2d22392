/*
 * Nonmetric scaling of paired values into points, and its use to lay out the program's network by
 * geodesic distances. minissa checks the pairs, prepares them (optional value reversal, sort by
 * value, tie blocks, a start from the ranks or the supplied coordinates), then runs phase 1 and at
 * most one phase 2. Each iteration normalises the points, recomputes pair distances, fits them by
 * rank images (phase 1) or monotone regression (phase 2), measures stress and takes gradient
 * steps. A final pass fits both ways and records the final stress and a random-data stress.
 * Per-pair distances, fits and tie blocks live in tmdswork, indexed 1..a alongside the pairs.
 */
#include "network/ug2minissa.h"

#include <cmath>
#include <exception>
#include <utility>

#include "lib/uadjlist.h"
#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ug2eigen.h"
#include "lib/ulongrun.h"
#include "lib/unumtext.h"
#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "lib/utrealvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using real = long double;

std::size_t at(int32_t i) {
    return static_cast<std::size_t>(i);
}


// Diminishing-increment sort of positions lo..hi (gaps half the range, halved): along each gap
// a position moves back while less says it precedes the one a gap before it.
template <class Less, class Swap>
void diminishingsort(int32_t lo, int32_t hi, Less less, Swap swap) {
    // Shell sort: for lo = 1, hi = 8 the gaps are 4, 2 and 1. A range of one position or none
    // gives a first gap of 0, so nothing happens.
    for (int32_t gap = (hi - lo + 1) / 2; gap > 0; gap /= 2) {
        for (int32_t b = lo; b <= hi - gap; ++b) {
            for (int32_t c = b; c >= lo; c -= gap) {
                if (!less(c + gap, c)) break;
                swap(c, c + gap);
            }
        }
    }
}

// Exchanges pairs i and j: value, ends and distance.
void swappairs(tedgelist& pairs, tmdswork& work, int32_t i, int32_t j) {
    // work.dist moves with the pair so distances stay aligned with their pairs; fitted values and
    // blocks are not moved, as both are rebuilt after sorting.
    std::swap(pairs.cell[at(i)], pairs.cell[at(j)]);
    std::swap(pairs.id.cell[at(i)], pairs.id.cell[at(j)]);
    std::swap(pairs.jd.cell[at(i)], pairs.jd.cell[at(j)]);
    std::swap(work.dist[at(i)], work.dist[at(j)]);
}

// Each tie block sorted by distance.
void sortblocks(tedgelist& pairs, tmdswork& work) {
    // blocks[k] counts the further positions of the tie block starting at k. With blocks[3] = 2,
    // positions 3..5 are sorted and k jumps to 5, so the loop's ++k lands on 6, the next block
    // start.
    for (int32_t k = 1; k <= work.a; ++k) {
        const int32_t further = work.blocks[at(k)];
        if (further <= 0) continue;
        diminishingsort(
            k, k + further,
            [&](int32_t i, int32_t j) { return work.dist[at(i)] < work.dist[at(j)]; },
            [&](int32_t i, int32_t j) { swappairs(pairs, work, i, j); });
        k += further;
    }
}

// Every matrix here is allocated through this, rectangular ones included.
bool allocatesquare(tsmat& m, int32_t nr, int32_t nc) {
    return m.allocate(nr, nc, 1, true, true);
}

// The rows 1..n, columns 1..nc of from into to (sized alike).
void copycells(const tsmat& from, tsmat& to, int32_t n, int32_t nc) {
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= nc; ++j) to.setvalue(i, j, from.getvalue(i, j));
}

// Sum of squares of the centred cells; the cells are left centred.
real centrecolumns(tsmat& coords, int32_t n) {
    // Each centred cell is rounded to float before it is squared, so the sum is that of the values
    // actually stored.
    real ss = 0;
    for (int32_t j = 1; j <= coords.nc; ++j) {
        real mean = 0;
        for (int32_t i = 1; i <= n; ++i) mean += coords.getvalue(i, j);
        mean /= n;
        for (int32_t i = 1; i <= n; ++i) {
            const float c = static_cast<float>(coords.getvalue(i, j) - mean);
            coords.setvalue(i, j, c);
            ss += real{c} * c;
        }
    }
    return ss;
}

// One run's moving parts beyond the shared work.
struct mdsrun {
    // work is sized by pairs.n as it stands on entry (the a pairs); prepare later raises pairs.n
    // to a + 2, but work.a stays a.
    mdsrun(tedgelist& p, tsmat& coords, int32_t points, int32_t dims, tmdsoptions& o)
        : pairs(p), x(coords), n(points), ndim(dims), options(o), work(p.n) {}

    tedgelist& pairs;
    tsmat& x;
    int32_t n;
    int32_t ndim;
    tmdsoptions& options;
    tmdswork work;
    tmdsgradient gradient;
    tsmat best;
    // Phase 1 fits by rank images, phase 2 by monotone regression; bestiter is the iteration whose
    // configuration best holds.
    int32_t phase = 1;
    int32_t bestiter = 0;
    int32_t laststep = 0;  // iteration number of the last gradient step (0: none yet)
    tlongrun* run = nullptr;
};

void fit(mdsrun& r, int32_t kind) {
    // Kind 1 is rank images; any other kind monotone regression.
    if (kind == 1)
        rankimages(r.pairs, r.work);
    else
        monotoneregression(r.pairs, r.work);
}

// Gradient of the stress at the current distances and fitted values into r.gradient.grad.
void computegradient(mdsrun& r, real e) {
    // With e = 1 each term is (1 - fitted / d) times the coordinate difference, half the
    // derivative of (d - fitted)² with respect to point p. Pairs at distance 0 and coordinate
    // differences below 1E-7 add nothing, which keeps the division by d finite.
    tsmat& g = r.gradient.grad;
    for (int32_t i = 1; i <= r.n; ++i)
        for (int32_t j = 1; j <= r.ndim; ++j) g.setvalue(i, j, 0);
    for (int32_t k = 1; k <= r.work.a; ++k) {
        const real d = r.work.dist[at(k)];
        if (!(std::fabs(d) > 0.0000001L)) continue;
        const real kk = e - r.work.fitted[at(k)] / d;
        const int32_t p = r.pairs.id.getvalue(k), q = r.pairs.jd.getvalue(k);
        for (int32_t j = 1; j <= r.ndim; ++j) {
            const real diff = real{r.x.getvalue(p, j)} - r.x.getvalue(q, j);
            if (!(std::fabs(diff) > 0.0000001L)) continue;
            g.setvalue(p, j, static_cast<float>(g.getvalue(p, j) + kk * diff));
            g.setvalue(q, j, static_cast<float>(g.getvalue(q, j) - kk * diff));
        }
    }
}

real rawstress(const tmdswork& work) {
    real raw = 0;
    for (int32_t k = 1; k <= work.a; ++k) {
        const real diff = real{work.dist[at(k)]} - work.fitted[at(k)];
        raw += diff * diff;
    }
    return raw;
}

// The gradient steps of one iteration (step 7), iter already advanced.
void gradientsteps(mdsrun& r, real s, real raw) {
    // Phase 1 in two or more dimensions allows up to 5 steps; otherwise one. In phase 2 with s =
    // 0.2, e = d = 0.96; in one dimension with n = 10, c = 1.25 and d = 1 - 1.25 * 0.04 = 0.95.
    const int32_t steps = (r.phase == 1 && r.ndim != 1) ? 5 : 1;
    const real c = (r.phase == 2 && r.ndim == 1) ? real(r.n) / (r.n - 2) : 1;
    const real e = r.phase == 1 ? 1 : 1 - s * s;
    const real d = r.phase == 1 ? 1 : 1 - c * s * s;
    const int32_t iter = r.options.iter;
    for (int32_t step = 1; step <= steps; ++step) {
        computegradient(r, e);
        // A step follows when the previous step was taken in this or the preceding iteration;
        // stepfactor is called either way so the previous gradient is always stored.
        const bool follows = r.laststep > 0 && iter - r.laststep <= 1;
        real factor = stepfactor(r.gradient, r.n, r.ndim, follows);
        r.laststep = iter;
        // The adapted factor is kept only when the best stress came from the preceding iteration;
        // otherwise both the used and the stored factor fall back to 1.
        if (!(follows && r.bestiter == iter - 1)) {
            factor = 1;
            r.gradient.factor = 1;
        }
        // With n = 10, d = 1 and factor 1, each coordinate moves by 0.1 times its gradient cell.
        const real move = factor / (d * r.n);
        for (int32_t i = 1; i <= r.n; ++i)
            for (int32_t j = 1; j <= r.ndim; ++j)
                r.x.setvalue(i, j, static_cast<float>(r.x.getvalue(i, j) -
                                                      move * r.gradient.grad.getvalue(i, j)));
        // Phase 1 recomputes distances against the same fitted values; a further step is taken
        // only while s is at least stcrit and each step cuts the raw stress to 99% or less.
        if (r.phase == 2) return;
        pairdistances(r.pairs, r.x, r.work);
        const real after = rawstress(r.work);
        const bool improved = after <= 0.99L * raw;
        raw = after;
        if (!(s >= r.options.stcrit && improved)) return;
    }
}

// nextphase ends a phase, finalpass goes straight to the closing fit, stopped abandons the run.
enum class phaseend { nextphase, finalpass, stopped };

// One phase's iterations; iter runs on from its current value.
phaseend runphase(mdsrun& r) {
    tmdsoptions& o = r.options;
    // best starts far above any stress, so the first iteration of a phase is always its best.
    real best = 1E37L;
    // mint and maxt count from the iteration at which the phase starts: from iter 1 with mint 3,
    // checks begin at iteration 3.
    const int32_t earliest = o.mint + o.iter - 1;
    const int32_t latest = o.maxt + o.iter - 1;
    for (;;) {
        // When proceeds says no, the run ends as stopped with x wherever the last step left it.
        if (!proceeds(r.run, o.iter, o.lastit + 1)) return phaseend::stopped;
        // A start that cannot be scaled was replaced before the run, and a step keeps the
        // points apart, so the scaling cannot divide by zero here.
        normalizecoords(r.x, r.n);
        pairdistances(r.pairs, r.x, r.work);
        fit(r, r.phase);
        const tmdsstress st = mdsstressvalues(r.work);
        const real s = st.s;
        if (s < o.crit) return phaseend::finalpass;
        const real diff = best - s;
        // A stress within a relative 1E-5 of the phase's best ends the phase.
        if (std::fabs(diff) / s < 0.00001L) return phaseend::nextphase;
        bool isbest = false;
        int32_t m = 0;
        // diff >= 0 means no worse than the best; m is the number of iterations since the previous
        // best.
        if (diff >= 0) {
            m = o.iter - r.bestiter;
            r.bestiter = o.iter;
            best = s;
            copycells(r.x, r.best, r.n, r.ndim);
            isbest = true;
        }
        if (o.iter >= earliest) {
            if (o.iter > o.lastit) return phaseend::finalpass;
            // At the phase's limit, or 4 iterations without a new best, the best configuration is
            // restored and iter rewound to it.
            if (o.iter >= latest || o.iter - 4 >= r.bestiter) {
                copycells(r.best, r.x, r.n, r.ndim);
                o.iter = r.bestiter;
                return phaseend::nextphase;
            }
            // A new best that gains little ends the phase: with s = 0.1 and m = 1 the bar is
            // 0.00002.
            if (isbest && diff < 0.0002L * m * m * s) return phaseend::nextphase;
        }
        // iter advances before the steps, so gradientsteps sees the new number.
        ++o.iter;
        if (o.memo) o.memo("Stress = " + formatvalue(10, 3, s));
        gradientsteps(r, s, st.raw);
    }
}

void finalpass(mdsrun& r) {
    normalizecoords(r.x, r.n);
    pairdistances(r.pairs, r.x, r.work);
    // The last fit is the phase's own kind: phase 1 fits monotone then rank images, phase 2 the
    // reverse.
    const int32_t first = r.phase == 1 ? 2 : 1;
    fit(r, first);
    fit(r, 3 - first);
    r.options.fstress = mdsstressvalues(r.work).s;
    r.options.spstrs = randomdatastress(r.n, r.ndim);
}

bool endsinrange(const tedgelist& pairs, int32_t a, int32_t n) {
    for (int32_t k = 1; k <= a; ++k) {
        const int32_t i = pairs.id.getvalue(k), j = pairs.jd.getvalue(k);
        if (i < 1 || i > n || j < 1 || j > n) return false;
    }
    return true;
}

bool hascells(const tsmat& coords, int32_t n, int32_t ndim) {
    return coords.allocnr >= n && coords.allocnc >= ndim;
}

// Steps 1-4 of the preparation. False ends the run (errorcode tells why).
bool prepare(mdsrun& r, int32_t datatype) {
    tedgelist& pairs = r.pairs;
    const int32_t a = r.work.a;
    if (datatype == 1) pairs.reversevalues(1, a);
    // Two cells beyond a: tieblocks writes a sentinel into cell a + 1.
    pairs.allocate(a + 2, false);
    pairs.n = a + 2;
    if (r.options.needtorank) sortpairs(pairs, a);
    if (r.options.needstart) {
        if (!minissastart(pairs, a, r.x, r.n, r.ndim, r.run)) return false;
    } else {
        if (!hascells(r.x, r.n, r.ndim)) return false;
        r.x.nr = r.n;
        r.x.nc = r.ndim;
        // A start whose points all sit on one spot cannot be scaled (a division by zero): the
        // start from the ranks stands in for it.
        tsmat probe;
        // The probe is centred instead of r.x, so a usable start reaches the run as supplied.
        if (!allocatesquare(probe, r.n, r.ndim)) return false;
        copycells(r.x, probe, r.n, r.ndim);
        if (!(centrecolumns(probe, r.n) > 0) &&
            !minissastart(pairs, a, r.x, r.n, r.ndim, r.run))
            return false;
    }
    // Tie blocks are built after sorting, so equal values are adjacent.
    tieblocks(pairs, r.work, r.options.eps);
    return allocatesquare(r.best, r.n, r.ndim) && allocatesquare(r.gradient.grad, r.n, r.ndim) &&
           allocatesquare(r.gradient.previous, r.n, r.ndim);
}

}  // namespace

tmdsoptions::tmdsoptions(linesink existingmemoobject) : memo(std::move(existingmemoobject)) {}

// Sized a + 1 so 1-based positions index directly; cell 0 is unused.
tmdswork::tmdswork(int32_t pairs)
    : a(pairs),
      blocks(at(pairs) + 1, 0),
      dist(at(pairs) + 1, 0.0F),
      fitted(at(pairs) + 1, 0.0F) {}

// ---- Steps -------------------------------------------------------------------------------------

void sortpairs(tedgelist& pairs, int32_t a) {
    // scratch gives swappairs a distance vector to swap; its contents are discarded. Pairs end in
    // ascending value.
    tmdswork scratch(a);
    diminishingsort(
        1, a, [&](int32_t i, int32_t j) { return pairs.cell[at(i)] < pairs.cell[at(j)]; },
        [&](int32_t i, int32_t j) { swappairs(pairs, scratch, i, j); });
}

void tieblocks(tedgelist& pairs, tmdswork& work, long double eps) {
    const int32_t a = work.a;
    if (a < 1) return;
    // The sentinel exceeds cell a by more than eps: with eps 0.01 and a last value of 5 it is
    // 6.01.
    pairs.cell[at(a + 1)] = static_cast<float>(std::fabs(eps) + pairs.cell[at(a)] + 1);
    int32_t k = 1;
    while (k <= a) {
        // Values join a block by closeness to its first value, not to their neighbour: with eps
        // 0.01, values 1.0, 1.008 and 1.016 give a block of two, then a new block.
        const real first = pairs.cell[at(k)];
        int32_t j = k + 1;
        while (j <= a && std::fabs(pairs.cell[at(j)] - first) <= eps) ++j;
        work.blocks[at(k)] = j - k - 1;
        for (int32_t i = k + 1; i < j; ++i) work.blocks[at(i)] = 0;
        k = j;
    }
}

bool minissastart(const tedgelist& pairs, int32_t a, tsmat& coords, int32_t n, int32_t ndim,
                  tlongrun* run) {
    // c starts as ones; pair d (1-based position) moves weight d / a off its two off-diagonal
    // cells onto its two diagonal cells, so later pairs weigh more.
    errorcode = 0;
    tsmat c;
    tevec eig;
    if (!allocatesquare(c, n, n)) return false;
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) c.setvalue(i, j, 1);
    for (int32_t d = 1; d <= a; ++d) {
        const int32_t i = pairs.id.getvalue(d), j = pairs.jd.getvalue(d);
        const real f = real(d) / a;
        c.setvalue(i, j, static_cast<float>(c.getvalue(i, j) - f));
        c.setvalue(j, i, static_cast<float>(c.getvalue(j, i) - f));
        c.setvalue(i, i, static_cast<float>(c.getvalue(i, i) + f));
        c.setvalue(j, j, static_cast<float>(c.getvalue(j, j) + f));
    }
    int32_t count = 0;
    if (!eigensym(c, eig, count, true, run)) return false;
    if (!hascells(coords, n, ndim) && !allocatesquare(coords, n, ndim)) return false;
    coords.nr = n;
    coords.nc = ndim;
    // Dimension k takes eigenvalue and column k + 1 of c as eigensym returns them, skipping the
    // first. A missing or non-positive eigenvalue gives (k + 1) * j * 0.002 instead: 0.02 for k =
    // 1, j = 5.
    for (int32_t k = 1; k <= ndim; ++k) {
        const bool usable = k + 1 <= n && eig.getvalue(k + 1) > 0;
        for (int32_t j = 1; j <= n; ++j) {
            const real v = usable ? std::sqrt(eig.getvalue(k + 1)) * c.getvalue(j, k + 1)
                                  : real(k + 1) * j * 0.002L;
            coords.setvalue(j, k, static_cast<float>(v));
        }
    }
    return true;
}

bool normalizecoords(tsmat& coords, int32_t n) {
    const real ss = centrecolumns(coords, n);
    if (!(ss > 0)) return false;
    // The scale makes the sum of squares n: with n = 4 and ss = 16 it is 0.5, and the sum becomes
    // 4. When the sum is not positive the cells stay centred and unscaled.
    const real scale = std::sqrt(n / ss);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= coords.nc; ++j)
            coords.setvalue(i, j, static_cast<float>(coords.getvalue(i, j) * scale));
    return true;
}

void pairdistances(const tedgelist& pairs, const tsmat& coords, tmdswork& work) {
    for (int32_t k = 1; k <= work.a; ++k) {
        const int32_t i = pairs.id.getvalue(k), j = pairs.jd.getvalue(k);
        real s = 0;
        // Runs over every column coords carries (coords.nc), not a separate dimension count.
        for (int32_t m = 1; m <= coords.nc; ++m) {
            const real diff = real{coords.getvalue(i, m)} - coords.getvalue(j, m);
            s += diff * diff;
        }
        work.dist[at(k)] = static_cast<float>(std::sqrt(s));
    }
}

void rankimages(tedgelist& pairs, tmdswork& work) {
    sortblocks(pairs, work);
    // After sorting tied blocks by distance, the k-th pair by value receives the k-th smallest
    // distance.
    std::vector<float> sorted(work.dist);
    diminishingsort(
        1, work.a, [&](int32_t i, int32_t j) { return sorted[at(i)] < sorted[at(j)]; },
        [&](int32_t i, int32_t j) { std::swap(sorted[at(i)], sorted[at(j)]); });
    for (int32_t k = 1; k <= work.a; ++k) work.fitted[at(k)] = sorted[at(k)];
}

// Pooling adjacent violators: fitted values become the means of pooled runs, non-decreasing in
// pair order. Distances 3, 1, 2: 3 and 1 pool to mean 2, then 2 does not fall below it, so all
// three fit 2.
void monotoneregression(tedgelist& pairs, tmdswork& work) {
    sortblocks(pairs, work);
    // Pooled blocks on a stack: first position, size and sum of each.
    struct pool {
        int32_t first;
        int32_t size;
        real sum;
    };
    std::vector<pool> pools;
    for (int32_t k = 1; k <= work.a; ++k) {
        pools.push_back({k, 1, work.dist[at(k)]});
        while (pools.size() > 1) {
            const pool& last = pools.back();
            const pool& before = pools[pools.size() - 2];
            if (before.sum / before.size <= last.sum / last.size) break;
            const pool merged{before.first, before.size + last.size, before.sum + last.sum};
            pools.pop_back();
            pools.back() = merged;
        }
    }
    for (const pool& p : pools) {
        const float mean = static_cast<float>(p.sum / p.size);
        for (int32_t k = p.first; k < p.first + p.size; ++k) work.fitted[at(k)] = mean;
    }
}

tmdsstress mdsstressvalues(const tmdswork& work) {
    tmdsstress st;
    for (int32_t k = 1; k <= work.a; ++k) {
        const real d = work.dist[at(k)];
        const real diff = d - work.fitted[at(k)];
        st.raw += diff * diff;
        st.norm += d * d;
    }
    // A zero norm gives stress 1. With s = 0.2, halfsquare is 0.02 and alienation 0.2 *
    // sqrt(0.99), about 0.199; s of 1 or more gives alienation 0.
    st.s = st.norm > 0 ? std::sqrt(st.raw / st.norm) : 1;
    st.halfsquare = st.s * st.s / 2;
    st.alienation = st.s >= 1 ? 0 : st.s * std::sqrt(1 - st.s * st.s / 4);
    return st;
}

long double stepfactor(tmdsgradient& state, int32_t n, int32_t ndim, bool follows) {
    real g = 0, dot = 0;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= ndim; ++j) {
            const real v = state.grad.getvalue(i, j);
            g += v * v;
            dot += v * state.previous.getvalue(i, j);
        }
    }
    // cos is the cosine between this and the previous gradient: 1 takes an old factor of 1 to 4, 0
    // leaves the cube root of the old factor, -1 gives a quarter of it. A zero gradient counts as
    // cos 0.
    if (follows) {
        const real product = g * state.previousg;
        const real cos = product == 0 ? 0 : dot / std::sqrt(product);
        state.factor = std::pow(4.0L, cos * cos * cos) * std::cbrt(state.factor);
    } else {
        state.factor = 1;
    }
    copycells(state.grad, state.previous, n, ndim);
    state.previousg = g;
    return state.factor;
}

std::string formatvalue(int32_t w, int32_t d, long double x) {
    return realstr(x, w, d);
}

long double randomdatastress(int32_t n, int32_t ndim) {
    // Outside 10..60 points or 1..5 dimensions the value is 99. For n = 10, ndim = 2: (892.77 -
    // 255.81 - 25.4 + 67.6 - 524.25) / 1000, about 0.155.
    if (n < 10 || n > 60 || ndim > 5 || ndim < 1) return 99;
    return (588.35L * std::sqrt(std::log(real(n))) - 307.26L * std::sqrt(std::log(real(ndim))) -
            2.54L * n + 33.8L * ndim - 524.25L) /
           1000;
}

// ---- Scaling -----------------------------------------------------------------------------------

bool minissa(tedgelist& pairs, tsmat& coords, int32_t n, int32_t ndim, int32_t datatype,
             tmdsoptions& options, tlongrun* run) {
    errorcode = 0;
    // pairs.n is read before prepare raises it, so a is the caller's pair count; the ends are
    // checked before anything is changed.
    const int32_t a = pairs.n;
    if (n < 2 || ndim < 1 || a < 1 || !endsinrange(pairs, a, n)) {
        errorcode = 1;
        return false;
    }
    try {
        mdsrun r(pairs, coords, n, ndim, options);
        r.run = run;
        if (!prepare(r, datatype)) {
            if (errorcode == 0) errorcode = 1;
            return false;
        }
        options.iter = 1;
        r.phase = 1;
        phaseend end = phaseend::nextphase;
        // Phase 1 ending normally starts phase 2 one iteration on; phase 2 ending normally, or
        // either phase reaching finalpass, leads to the closing fit.
        while ((end = runphase(r)) == phaseend::nextphase && r.phase == 1) {
            r.phase = 2;
            ++options.iter;
        }
        if (end == phaseend::stopped) {
            errorcode = 1;
            return false;
        }
        finalpass(r);
    } catch (const std::exception&) {
        errorcode = 1;
    }
    return errorcode == 0;
}

// ---- Layout ------------------------------------------------------------------------------------

namespace {

// The geodesic distances of the available ties as pairs (j, k), j = 2..np, k < j; tied[i]
// marks the ends of available ties.
bool geodesicpairs(tedgelist& pairs, std::vector<bool>& tied) {
    // Pairs run j ascending, then k below j: np = 5 gives 10 pairs, (2,1), (3,1), (3,2), and so
    // on. Only available links in the node range mark nodes as tied.
    const int32_t np = graph.np;
    adjlist adj;
    graph.buildsymadj(adj);
    graph.setdeg();
    simatrix d;
    if (d.allocsize(np, np) != 0) return false;
    int32_t unreachable = 0;
    bfsdistancessimatrix(adj, d, unreachable);
    bool allones = true;
    graph.getdist(allones);
    const int64_t count = int64_t{np} * (np - 1) / 2;
    if (count > 2147483647 || !pairs.allocate(static_cast<int32_t>(count), true)) return false;
    pairs.clear();
    for (int32_t j = 2; j <= np; ++j)
        for (int32_t k = 1; k < j; ++k) pairs.addtie(j, k, static_cast<float>(d.iget(j, k)));
    tied.assign(at(np) + 1, false);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f >= 1 && f <= np) tied[at(f)] = true;
        if (t >= 1 && t <= np) tied[at(t)] = true;
    }
    return true;
}

}  // namespace

void nonmetricmdslayout(bool usecurrent) {
    const int32_t np = graph.np;
    // Per pair of nodes: the distance (2 bytes), the pair with its value, distance, fit and
    // block (18 bytes for two pairs), and the start's Single cell.
    if (np < 2 || !enoughmemory("the distances", np, np, 2 + 18 + 4)) return;
    tedgelist pairs;
    std::vector<bool> tied;
    if (!geodesicpairs(pairs, tied)) {
        notenoughmemory("the distances", np, np);
        return;
    }
    tcommandrun run;
    tmdsoptions options(
        [](const std::string& line) { networkhost().addstopmemoline(line); });
    // With usecurrent the node positions are the start; otherwise the start comes from the ranks.
    options.needstart = !usecurrent;
    tsmat x;
    if (usecurrent) {
        if (!allocatesquare(x, np, 2)) return;
        for (int32_t j = 1; j <= np; ++j) {
            x.setvalue(j, 1, static_cast<float>(graph.node(j)->x));
            x.setvalue(j, 2, static_cast<float>(graph.node(j)->y));
        }
    }
    // A failed scaling leaves no usable configuration: nothing moves.
    if (!minissa(pairs, x, np, 2, 0, options, &run)) return;
    smatrix xy;
    if (xy.allocsize(np, 2) != 0) return;
    for (int32_t i = 1; i <= np; ++i)
        for (int32_t j = 1; j <= 2; ++j) xy.fput(i, j, x.getvalue(i, j));
    // The stop flag is cleared only on this path, after the configuration is fitted to the image,
    // placed and drawn; earlier returns leave it as it was.
    fitsmatrixtoimage(xy, true);
    placescaledrows(xy, tied);
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
    stoprequested = false;
}

}  // namespace gravlin
