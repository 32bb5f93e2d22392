/*
 * Implements the downhill simplex minimiser. amoeba keeps the Single vertex matrix and its
 * Extended vectors in a local simplex, and ranks the vertices on each step. It then calls amotry
 * with fac -1, 2 or 0.5 to reflect, expand or contract the worst vertex, and shrinks toward the
 * best vertex when contraction fails. amotry keeps psum current when it moves a vertex, and
 * sumcolumns rebuilds psum after a shrink. checkstop runs once per step, and a file-level flag
 * stops it from reentering.
 */
#include "lib/uamoeba.h"

#include <cmath>

#include "lib/umessages.h"
#include "lib/usmatrix.h"
#include "lib/uvector.h"

namespace gravlin {

namespace {

using real = long double;

bool pumping = false;

// The working storage of one minimisation; vertex i of the simplex is row i of p.
struct simplex {
    int32_t n;
    smatrix p;
    evector y;      // the value at each vertex, 1..n + 1
    evector psum;   // the sum of each coordinate over the vertices
    evector point;  // a point being evaluated

    bool allocate() {
        return psum.allocsize(n) == 0 && p.allocsize(n + 1, n) == 0 && y.allocsize(n + 1) == 0 &&
               point.allocsize(n) == 0;
    }
    real& value(int32_t i) { return y.cell[i - 1]; }
    real& at(evector& v, int32_t j) { return v.cell[j - 1]; }
    float& vertex(int32_t i, int32_t j) { return p.cell()[i - 1][j - 1]; }

    void sumcolumns() {
        for (int32_t j = 1; j <= n; ++j) {
            real sum = 0;
            for (int32_t i = 1; i <= n + 1; ++i) sum += vertex(i, j);
            at(psum, j) = sum;
        }
    }
    // Vertex i := point, stored as Single, and its value.
    void setvertex(int32_t i, const amoebaobjective& funk) {
        // The value comes from the Extended point before it is stored as Single, so it can differ
        // slightly from the value of the stored vertex.
        value(i) = funk(point);
        for (int32_t j = 1; j <= n; ++j) vertex(i, j) = static_cast<float>(at(point, j));
    }
};

// Every vertex other than ilo moves halfway towards it and is evaluated.
void shrink(simplex& s, int32_t ilo, const amoebaobjective& funk) {
    for (int32_t i = 1; i <= s.n + 1; ++i) {
        if (i == ilo) continue;
        for (int32_t j = 1; j <= s.n; ++j)
            s.at(s.point, j) = 0.5L * (real{s.vertex(i, j)} + s.vertex(ilo, j));
        s.setvertex(i, funk);
    }
}

}  // namespace

void checkstop() {
    if (pumping) return;
    struct guard {
        guard() { pumping = true; }
        ~guard() { pumping = false; }
    } g;
    messages().processevents();
}

long double amotry(smatrix& p, evector& y, evector& psum, evector& ptry,
                   const amoebaobjective& funk, int32_t ihi, int32_t& nfunk, long double fac) {
    const int32_t n = psum.n;
    // With c the centroid of the other vertices: fac -1 gives 2·c - worst (reflection), fac 2
    // gives c + 2·(worst - c), expanding the just-replaced vertex, and fac 0.5 gives (c +
    // worst)/2.
    const real fac1 = (1 - fac) / n;
    const real fac2 = fac1 - fac;
    float* worst = p.cell()[ihi - 1];
    for (int32_t j = 1; j <= n; ++j)
        ptry.cell[j - 1] = psum.cell[j - 1] * fac1 - worst[j - 1] * fac2;
    const real ytry = funk(ptry);
    ++nfunk;
    if (ytry < y.cell[ihi - 1]) {
        y.cell[ihi - 1] = ytry;
        for (int32_t j = 1; j <= n; ++j) {
            psum.cell[j - 1] += ptry.cell[j - 1] - worst[j - 1];
            worst[j - 1] = static_cast<float>(ptry.cell[j - 1]);
        }
    }
    return ytry;
}

void amoeba(const amoebaobjective& funk, evector& x, long double step, long double ftol,
            int32_t maxevals, int32_t& nfunk) {
    simplex s{x.n, {}, {}, {}, {}};
    if (s.n < 1 || x.cell == nullptr || x.allocn < s.n || !s.allocate()) return;
    const int32_t mpts = s.n + 1;
    for (int32_t i = 1; i <= mpts; ++i) {
        for (int32_t j = 1; j <= s.n; ++j) s.at(s.point, j) = s.at(x, j);
        // Vertex i > 1 moves coordinate i - 1 by step: n = 2, x = (1, 1) and step 0.5 give (1, 1),
        // (1.5, 1) and (1, 1.5).
        if (i > 1) s.at(s.point, i - 1) += step;
        s.setvertex(i, funk);
    }
    nfunk = 0;
    s.sumcolumns();
    for (;;) {
        int32_t ilo = 1, ihi = 1, inhi = 2;
        // Seeds ihi and inhi from the first two vertices so that the scan can find the second
        // highest.
        if (s.value(1) <= s.value(2)) {
            ihi = 2;
            inhi = 1;
        }
        for (int32_t i = 1; i <= mpts; ++i) {
            if (s.value(i) < s.value(ilo)) ilo = i;
            if (s.value(i) > s.value(ihi)) {
                inhi = ihi;
                ihi = i;
            } else if (s.value(i) > s.value(inhi) && i != ihi) {
                inhi = i;
            }
        }
        const real total = std::fabs(s.value(ihi)) + std::fabs(s.value(ilo));
        if (total < 1e-4L) break;
        // For example, values 1.02 and 1.00 give 2·0.02/2.02 ≈ 0.0198, so an ftol of 0.05 stops
        // the search.
        if (ftol > 2 * std::fabs(s.value(ihi) - s.value(ilo)) / total) break;
        if (nfunk >= maxevals) break;
        checkstop();
        real ytry = amotry(s.p, s.y, s.psum, s.point, funk, ihi, nfunk, -1);
        // The reflection reached the best value, so the same direction is tried twice as far.
        if (ytry <= s.value(ilo)) {
            amotry(s.p, s.y, s.psum, s.point, funk, ihi, nfunk, 2);
        } else if (ytry >= s.value(inhi)) {
            const real ysave = s.value(ihi);
            ytry = amotry(s.p, s.y, s.psum, s.point, funk, ihi, nfunk, 0.5L);
            if (ytry >= ysave) {
                shrink(s, ilo, funk);
                // shrink evaluates n vertices without counting them, so they are added here.
                nfunk += s.n;
                s.sumcolumns();
            }
        }
    }
    for (int32_t j = 1; j <= s.n; ++j) s.at(x, j) = s.vertex(1, j);
}

}  // namespace gravlin
