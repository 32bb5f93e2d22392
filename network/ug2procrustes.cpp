/*
 * Rotates a configuration x onto a target: rotation forms the cross product x' target, decomposes
 * it and builds T from the singular vector pairs whose singular value is positive. procrustesfit
 * multiplies x by T and scores how much closer p is to target than x was. When the decomposition
 * fails, p is a plain copy of x.
 */
#include "network/ug2procrustes.h"

#include <cstdint>

#include "lib/ucommon.h"
#include "lib/usmatrix.h"
#include "lib/usvd.h"
#include "lib/uvector.h"

namespace gravlin {

namespace {

using real = long double;

// Sum over all cells of (a - b)^2.
real squareddifference(const smatrix& a, const smatrix& b) {
    real s = 0;
    for (int32_t i = 1; i <= a.nr; ++i) {
        for (int32_t j = 1; j <= a.nc; ++j) {
            const real d = a.fget(i, j) - b.fget(i, j);
            s += d * d;
        }
    }
    return s;
}

// p := x (cell by cell).
void copyinto(smatrix& p, const smatrix& x) {
    p.allocsize(x.nr, x.nc);
    for (int32_t i = 1; i <= x.nr; ++i)
        for (int32_t j = 1; j <= x.nc; ++j) p.fput(i, j, x.fget(i, j));
}

// The rotation T of x onto target, or false when the decomposition fails.
bool rotation(const smatrix& target, const smatrix& x, smatrix& t) {
    const int32_t n = x.nr, k = x.nc, m = target.nc;
    smatrix c, v;
    if (c.allocsize(k, m) != 0) return false;
    for (int32_t a = 1; a <= k; ++a) {
        for (int32_t b = 1; b <= m; ++b) {
            real s = 0;
            for (int32_t r = 1; r <= n; ++r) s += x.fget(r, a) * target.fget(r, b);
            c.fput(a, b, s);
        }
    }
    evector w;
    int16_t rank = 0;
    // Cleared so that an error left by an earlier call is not read as a failure of this
    // decomposition.
    errorcode = 0;
    if (svd(c, v, w, rank) != 0 || errorcode != 0) return false;
    if (t.allocsize(k, m) != 0) return false;
    for (int32_t a = 1; a <= k; ++a) {
        for (int32_t b = 1; b <= m; ++b) {
            real s = 0;
            for (int32_t h = 1; h <= m; ++h)
                if (w.cell[h - 1] > 0) s += c.fget(a, h) * v.fget(b, h);
            t.fput(a, b, s);
        }
    }
    return true;
}

}  // namespace

void procrustesfit(smatrix& p, const smatrix& target, const smatrix& x, double& fit) {
    smatrix t;
    if (!rotation(target, x, t)) {
        copyinto(p, x);
        return;
    }
    const int32_t n = x.nr, k = x.nc, m = target.nc;
    p.allocsize(n, m);
    for (int32_t r = 1; r <= n; ++r) {
        for (int32_t b = 1; b <= m; ++b) {
            real s = 0;
            for (int32_t a = 1; a <= k; ++a) s += x.fget(r, a) * t.fget(a, b);
            p.fput(r, b, s);
        }
    }
    // Without matching sizes there is no cell-by-cell comparison with x, so fit keeps the caller's
    // value.
    if (x.nr != target.nr || x.nc != target.nc) return;
    const real s = squareddifference(x, target);
    // Example: sum (x - target)^2 = 8 and sum (p - target)^2 = 2 give fit 0.75, and landing
    // exactly on target gives 1. When x already equals target, s is 0 and fit is unchanged.
    if (s > 0) fit = static_cast<double>(1 - squareddifference(p, target) / s);
}

void procrustes(smatrix& p, const smatrix& target, const smatrix& x) {
    // The fit goes into a local and is discarded.
    double unused = 0;
    procrustesfit(p, target, x, unused);
}

}  // namespace gravlin
