/*
 * Classical metric scaling of a distance matrix into coordinates, with raw stress, an additive
 * constant for triangle violations, column rescaling and two layout commands. classicalscalingcore
 * double-centres the squared distances in place and decomposes them. classicalscaling copies a
 * proximity matrix and hands the scaled leading columns to crd. gowerlayout feeds in the network's
 * geodesic distances and imports two columns, while pcalayout decomposes the adjacency matrix and
 * places nodes through placescaledrows. Failures are signalled through the global errorcode.
 */
#include "network/ug2scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ueigen.h"
#include "lib/ug2eigen.h"
#include "lib/ugraphtraversal.h"
#include "lib/ulongrun.h"
#include "lib/unumtext.h"
#include "lib/usmatrix.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using real = long double;

std::size_t at(int32_t i) {
    return static_cast<std::size_t>(i);
}

float& cellof(tsmat& m, int32_t i, int32_t j) {
    return m.cell[at(i)][at(j)];
}
real cellof(const tsmat& m, int32_t i, int32_t j) {
    return m.cell[at(i)][at(j)];
}
real cellof(const timat& m, int32_t i, int32_t j) {
    return m.cell[at(i)][at(j)];
}

// Each column mapped from its extremes onto lo .. hi. The running extremes start at maxstart
// and minstart, which is all that tells the Single and the Double forms apart.
template <class bound>
void rescaleeach(tsmat& m, bound lo, bound hi, bound maxstart, bound minstart) {
    for (int32_t j = 1; j <= m.nc; ++j) {
        bound mx = maxstart;
        bound mn = minstart;
        for (int32_t i = 1; i <= m.nr; ++i) {
            const bound v = cellof(m, i, j);
            if (v > mx) mx = v;
            if (v < mn) mn = v;
        }
        for (int32_t i = 1; i <= m.nr; ++i) {
            float& c = cellof(m, i, j);
            // A column whose values are all equal, or that has no rows, has no span to map, so
            // every cell takes the midpoint: lo 0 and hi 1 give 0.5.
            if (mn < mx)
                c = static_cast<float>(rescalevalue(c, mn, mx, lo, hi));
            else
                c = static_cast<float>((static_cast<real>(lo) + hi) / 2);
        }
    }
}

// crd filled from the scaled square matrix d: the first count columns as scaled, 0.5 beyond.
void fillcoordinates(const tsmat& d, int32_t n, int32_t count, tsmat& crd) {
    // Rows beyond n are skipped, and columns beyond count, which the decomposition did not supply,
    // take 0.5.
    for (int32_t i = 1; i <= crd.nr && i <= n; ++i) {
        for (int32_t j = 1; j <= crd.nc; ++j)
            cellof(crd, i, j) = j <= count ? d.cell[at(i)][at(j)] : 0.5f;
    }
}

template <class matrix>
void scaleintocrd(const matrix& prox, tsmat& crd, tlongrun* run) {
    const int32_t n = prox.n();
    tsmat d;
    // If d cannot be allocated, crd is left untouched.
    if (!d.allocsize(n, n)) return;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) cellof(d, i, j) = static_cast<float>(cellof(prox, i, j));
    }
    tevec eig;
    int32_t count = 0;
    // Only the coordinates crd takes are decomposed for.
    classicalscalingcore(d, eig, count, crd.nc, run);
    // A decomposition that flagged an error but still produced eigenpairs is used. Only one with
    // none leaves crd as it was.
    if (errorcode != 0 && count == 0) return;
    fillcoordinates(d, n, count, crd);
}

// The stress over rows 1..n and columns 1..ndim of crd.
template <class matrix>
real stressof(const matrix& prox, const tsmat& crd, int32_t ndim, int32_t n) {
    real sum = 0;
    real total = 0;
    // Only the lower triangle of prox is read, and distances are compared raw, with no fitted
    // transformation.
    for (int32_t i = 2; i <= n; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            real squares = 0;
            for (int32_t k = 1; k <= ndim; ++k) {
                const real delta = cellof(crd, i, k) - cellof(crd, j, k);
                squares += delta * delta;
            }
            const real d = std::sqrt(squares);
            const real miss = d - cellof(prox, i, j);
            sum += miss * miss;
            total += d * d;
        }
    }
    // All points coincident: stress 1. Example: two points at distance 2 with proximity 1 give sum
    // 1, total 4 and stress 0.5.
    if (total == 0) return 1;
    return std::sqrt(sum / total);
}

}  // namespace

void rescalecolumns(tsmat& m, float lo, float hi) {
    rescaleeach<float>(m, lo, hi, -std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::max());
}

void rescalecoordinates(tsmat& m, double lo, double hi) {
    rescaleeach<double>(m, lo, hi, -1e37, 1e38);
}

bool additiveconstant(tsmat& d, tlongrun* run) {
    const int32_t n = d.n();
    // Without three distinct nodes there is no triangle to measure, and adding the start value
    // would wipe out every distance.
    if (n < 3) return true;
    // c becomes the largest excess d(i,j) - d(i,k) - d(k,j) over distinct triples, and is negative
    // when every triangle holds strictly.
    real c = -1e37L;
    for (int32_t i = 1; i <= n; ++i) {
        // A stop request returns before any cell changes, so d stays intact.
        if (!proceeds(run, i, n)) return false;
        for (int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            for (int32_t k = 1; k <= n; ++k) {
                if (k == i || k == j) continue;
                const real excess =
                    cellof(std::as_const(d), i, j) -
                    (cellof(std::as_const(d), i, k) + cellof(std::as_const(d), k, j));
                if (excess > c) c = excess;
            }
        }
    }
    // Every cell, the diagonal included, gains c. Example: d(1,2) = 5 and d(1,3) = d(3,2) = 1 give
    // c = 3, so d(1,2) becomes 8, the short sides 4 and the diagonal 3.
    for (int32_t i = 1; i <= d.nr; ++i) {
        for (int32_t j = 1; j <= d.nc; ++j) {
            float& cell = cellof(d, i, j);
            cell = static_cast<float>(cell + c);
        }
    }
    return true;
}

void classicalscalingcore(tsmat& d, tevec& eig, int32_t& count) {
    classicalscalingcore(d, eig, count, d.n());
}

void classicalscalingcore(tsmat& d, tevec& eig, int32_t& count, int32_t columns,
                          tlongrun* run) {
    count = 0;
    const int32_t n = d.n();
    std::vector<real> rowmean;
    std::vector<real> colmean;
    // On allocation failure errorcode is 1 and d is untouched.
    try {
        rowmean.assign(at(n) + 1, 0);
        colmean.assign(at(n) + 1, 0);
    } catch (const std::bad_alloc&) {
        errorcode = 1;
        return;
    }
    real grand = 0;
    // d is overwritten in place, each cell first by its square, while row, column and grand sums
    // are gathered.
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            float& c = cellof(d, i, j);
            c = static_cast<float>(static_cast<real>(c) * c);
            rowmean[at(i)] += c;
            colmean[at(j)] += c;
            grand += c;
        }
    }
    if (n > 0) {
        for (int32_t i = 1; i <= n; ++i) {
            rowmean[at(i)] /= n;
            colmean[at(i)] /= n;
        }
        grand /= static_cast<real>(n) * n;
    }
    // Example: n = 2 with d(1,2) = 2 gives squares 0 and 4 and every mean 2, so B = [1 -1; -1 1].
    // Its eigenvalue 2 with vector (1, -1)/sqrt 2 scales to coordinates +1 and -1, which are
    // distance 2 apart.
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            float& c = cellof(d, i, j);
            c = static_cast<float>(-0.5L * (c - rowmean[at(i)] - colmean[at(j)] + grand));
        }
    }
    // A full decomposition when every column is wanted, otherwise only the leading ones. The loop
    // below scales column j of d by the root of eigenvalue j.
    if (columns >= n)
        eigensym(d, eig, count, true, run);
    else
        leadingeigensym(d, eig, count, columns, run);
    for (int32_t j = 1; j <= std::min(count, columns); ++j) {
        const real lambda = eig.getvalue(j);
        // Eigenvalues at or below 1e-7, or NaN, leave their column unscaled, so the root is taken
        // only of a positive value.
        if (!(lambda > 1e-7L)) continue;
        const real root = std::sqrt(lambda);
        for (int32_t i = 1; i <= n; ++i) {
            float& c = cellof(d, i, j);
            c = static_cast<float>(c * root);
        }
    }
}

void classicalscaling(const tsmat& prox, tsmat& crd, tlongrun* run) {
    scaleintocrd(prox, crd, run);
}

void classicalscaling(const timat& prox, tsmat& crd, tlongrun* run) {
    scaleintocrd(prox, crd, run);
}

long double g2stress(const tsmat& prox, const tsmat& crd) {
    return stressof(prox, crd, crd.nc, crd.nr);
}

long double g2stress(const timat& prox, const tsmat& crd) {
    return stressof(prox, crd, crd.nc, crd.nr);
}

long double coordstress(const tsmat& prox, const tsmat& crd, int32_t ndim, int32_t n) {
    return stressof(prox, crd, ndim, n);
}

void gowerlayout(tlongrun* run) {
    tadjlist adj;
    // The matrix covers only active nodes with ties, so its rows follow adj's order, and adj's
    // rdsl is copied into d below.
    if (!graph.buildactivenonisolateadjlist(adj, true)) {
        notenoughmemory("the adjacency list", graph.np, graph.np);
        return;
    }
    const int32_t n = adj.nr;
    // Two columns are imported; a lone tied node (a self-loop) has only one.
    if (n < 2 || !enoughmemory("the distances", n, n, sizeof(float))) return;
    tsmat d;
    int32_t unreachable = 0;
    // Unreachable pairs are written as -1 and counted in unreachable.
    bfsdistancestsmat(adj, d, unreachable, -1);
    if (d.nr < n || d.nc < n) {
        notenoughmemory("the distances", n, n);
        return;
    }
    d.rdsl.copytivec(adj.rdsl);
    // Pairs in different components take the largest distance found, so the decomposition sees no
    // -1. componentdistance is raised to that value when the value is at least the current one.
    if (unreachable > 0) {
        float mx = cellof(std::as_const(d), 1, 1);
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t j = 1; j <= n; ++j) mx = std::max(mx, cellof(d, i, j));
        }
        if (mx >= componentdistance) componentdistance = static_cast<int32_t>(std::lrint(mx));
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t j = 1; j <= n; ++j) {
                float& c = cellof(d, i, j);
                if (c == -1) c = mx;
            }
        }
    }
    tevec eig;
    int32_t count = 0;
    classicalscalingcore(d, eig, count, 2, run);
    if (errorcode != 0 && count == 0) return;
    graph.importcoordinates(d);
    graph.moveisolatesaside(true);
}

void placescaledrows(const smatrix& crd, const std::vector<bool>& tied) {
    int32_t h = 0;
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode* p = graph.node(i);
        // tied may be shorter than np + 1; nodes past its end count as untied.
        const bool istied = i < static_cast<int32_t>(tied.size()) && tied[at(i)];
        // Untied active nodes are stacked at x = 15 from y = 15 down, each step twice the node's
        // size. Tied unavailable nodes and untied inactive ones keep their place.
        if (!istied && p->active) {
            p->x = 15;
            p->y = 15 + h;
            h += 2 * p->size;
        } else if (istied && p->getavailable()) {
            p->x = static_cast<int32_t>(std::trunc(crd.fget(i, 1)));
            p->y = static_cast<int32_t>(std::trunc(crd.fget(i, 2)));
        }
    }
}

void pcalayout() {
    const int32_t np = graph.np;
    // Two eigenvector columns are placed; fewer than two nodes do not have them.
    if (np < 2 || !enoughmemory("the adjacency matrix", np, np, sizeof(float))) return;
    smatrix m;
    if (m.allocsize(np, np) != 0) {
        notenoughmemory("the adjacency matrix", np, np);
        return;
    }
    std::vector<bool> tied(at(np) + 1, false);
    // Unit diagonal, plus 1 in both cells for each available link whose ends are in range. A node
    // counts as tied once it ends such a link.
    for (int32_t i = 1; i <= np; ++i) m.fput(i, i, 1);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t i = graph.fromid(k);
        const int32_t j = graph.toid(k);
        if (i < 1 || i > np || j < 1 || j > np) continue;
        m.fput(i, j, 1);
        m.fput(j, i, 1);
        tied[at(i)] = true;
        tied[at(j)] = true;
    }
    evector eig;
    int32_t count = 0;
    {
        // The run exists only for the decomposition. A failed decomposition returns before any
        // node moves.
        tcommandrun run;
        run.phase("Eigenvectors");
        if (eigensmatrix(m, eig, count, true, &run) != 0) return;
    }
    smatrix xy;
    if (xy.allocsize(np, 2) != 0) return;
    for (int32_t i = 1; i <= np; ++i) {
        xy.fput(i, 1, m.fget(i, 1));
        xy.fput(i, 2, m.fget(i, 2));
    }
    fitsmatrixtoimage(xy, true);
    placescaledrows(xy, tied);
    graph.repositiontofillscreen(true, true);
    graph.draw(true);
}

}  // namespace gravlin
