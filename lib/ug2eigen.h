// Symmetric eigen decomposition on the newer containers (a Single matrix with Extended vectors)
// and the power iterations for the leading eigenvector of an adjacency list in the outgoing and
// the incoming direction.
//
// The decomposition is Householder tridiagonalisation followed by the QL method with implicit
// shifts, in the first published form of those routines. The numeric core below is shared with
// the older containers (lib/ueigen.h): matrix cells are read and written as Single, the
// diagonal, the off-diagonal and every intermediate are Extended. Eigenvector signs and the order
// of equal eigenvalues follow from this exact arithmetic and the Shell sort after it, and every
// scaling layout depends on them, so neither is to be replaced by a library solver.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "lib/ulongrun.h"
#include "lib/unumtext.h"

namespace gravlin {

class tadjlist;
class tevec;
class tsmat;
class tvec;

namespace eigencore {

// The numeric core. A is an accessor of Single cells, a(i, j) -> float&, addressed from 1, whose
// a.row(i) is the singlerow of row i; V one of Extended cells, v[i] -> long double&, addressed
// from 1. n >= 0 is the order.
//
// Every cell and every sum is computed by the same operations in the same order as in the
// routines' published form; only the order in which independent cells and sums are visited
// differs: rows are walked along rather than down, several sums are carried at once in
// registers, and tqli applies a step's rotations a block of rows at a time.

// The cells of one matrix row, stored contiguously, addressed from 1.
struct singlerow {
    float* first;
    float& operator[](int32_t j) const { return first[j - 1]; }
};

// work sized to the scratch tqli needs for order n; false when it cannot be had.
inline bool sizework(std::vector<long double>& work, int32_t n) {
    try {
        work.resize(2 * static_cast<std::size_t>(n) + 2);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// A decomposition's progress through an optional long run: each routine below counts its rows
// (or eigenvalues) one step each; when the run asks to stop, the routine ends at once and its
// cells are left half done.
struct progress {
    tlongrun* run = nullptr;
    int64_t done = 0;
    int64_t total = 0;
    bool stopped = false;
    // One step made; false (and stopped set) when the run is to end.
    bool step() {
        stopped = stopped || (run != nullptr && !run->proceed(++done, total));
        return !stopped;
    }
};

// Sums carried side by side: few enough for the floating-point registers.
constexpr int32_t sumblock = 4;

// Rows of the tqli rotations applied together: their cells at two neighbouring columns stay in
// the first-level cache from one rotation to the next, and the rows' updates are independent.
constexpr int32_t rotationblock = 16;

// sums[b] := the sum over k = 1..l of s(j + b, k) * ai[k], b = 0..W - 1 (j + W - 1 <= l),
// where s is the symmetric matrix whose lower triangle a holds: s(j, k) is a(j, k) up to the
// diagonal and a(k, j) beyond it. Each sum is taken over k in order.
template <int32_t W, class A>
void lowerproducts(A a, singlerow ai, int32_t l, int32_t j, long double* sums) {
    using real = long double;
    real s[W] = {};
    singlerow rows[W];
    for (int32_t b = 0; b < W; ++b) rows[b] = a.row(j + b);
    for (int32_t k = 1; k <= j; ++k)
        for (int32_t b = 0; b < W; ++b) s[b] += static_cast<real>(rows[b][k]) * ai[k];
    for (int32_t k = j + 1; k < j + W; ++k) {
        for (int32_t b = 0; b < W; ++b) {
            const float cell = k <= j + b ? rows[b][k] : a(k, j + b);
            s[b] += static_cast<real>(cell) * ai[k];
        }
    }
    for (int32_t k = j + W; k <= l; ++k) {
        const singlerow ak = a.row(k);
        for (int32_t b = 0; b < W; ++b) s[b] += static_cast<real>(ak[j + b]) * ai[k];
    }
    for (int32_t b = 0; b < W; ++b) sums[b] = s[b];
}

// One step of accumulating the transformation, on columns j..j + W - 1 of rows 1..l: each
// column's sum g over k = 1..l of ai[k] * a(k, column), then a(k, column) -= g * a(k, i).
template <int32_t W, class A>
void accumulatecolumns(A a, singlerow ai, int32_t i, int32_t l, int32_t j) {
    using real = long double;
    real g[W] = {};
    for (int32_t k = 1; k <= l; ++k) {
        const singlerow ak = a.row(k);
        const real x = ai[k];
        for (int32_t b = 0; b < W; ++b) g[b] += x * ak[j + b];
    }
    for (int32_t k = 1; k <= l; ++k) {
        const singlerow ak = a.row(k);
        const real y = ak[i];
        for (int32_t b = 0; b < W; ++b) ak[j + b] = static_cast<float>(ak[j + b] - g[b] * y);
    }
}

// Rows of the reduction's rank-two update taken together: the Extended cells of e are slow to
// load, and each load serves every row of the block.
constexpr int32_t rankblock = 4;

// The rank-two update of rows j..j + R - 1 of a: a(j + r, k) -= f e[k] + g[r] ai[k] with
// f = ai[j + r], over k up to the row's diagonal. Each cell is computed as alone.
template <int32_t R, class A, class V>
void rankupdate(A a, V e, singlerow ai, int32_t j, const long double* g) {
    using real = long double;
    singlerow rows[R];
    for (int32_t r = 0; r < R; ++r) rows[r] = a.row(j + r);
    // f is read from row i at each use: the stores between might reach it as far as the
    // compiler knows, so it stays a memory operand and only g takes a register.
    for (int32_t k = 1; k <= j; ++k) {
        const real ek = e[k];
        for (int32_t r = 0; r < R; ++r)
            rows[r][k] = static_cast<float>(rows[r][k] - ai[j + r] * ek - g[r] * ai[k]);
    }
    for (int32_t k = j + 1; k < j + R; ++k) {
        for (int32_t r = k - j; r < R; ++r)
            rows[r][k] = static_cast<float>(rows[r][k] - ai[j + r] * e[k] - g[r] * ai[k]);
    }
}

// The reduction half of tred2: the Householder reduction of the symmetric matrix a to
// tridiagonal form, the off-diagonal into e[2..n], and into d[i] the h of row i (0 for a row
// that was skipped; d[1] and e[1] are left alone). Each row is scaled by the sum of the
// magnitudes left of its diagonal; a row whose scale is 0 is skipped, its element left of the
// diagonal taken as it is. With vectors the rows' Householder vectors divided by h are kept
// above the diagonal for the accumulation. The diagonal of a is not changed. Counts a step per
// row in made (nullable); false when it stopped the reduction. Time O(n^3).
template <class A, class V>
bool householder(A a, V d, V e, int32_t n, bool vectors, progress* made = nullptr) {
    using real = long double;
    for (int32_t i = n; i >= 2; --i) {
        if (made != nullptr && !made->step()) return false;
        const int32_t l = i - 1;
        const singlerow ai = a.row(i);
        real h = 0;
        real scale = 0;
        if (l > 1) {
            for (int32_t k = 1; k <= l; ++k) scale += std::fabs(static_cast<real>(ai[k]));
        }
        if (l == 1 || scale == 0) {
            e[i] = ai[l];
        } else {
            for (int32_t k = 1; k <= l; ++k) {
                ai[k] = static_cast<float>(ai[k] / scale);
                h += static_cast<real>(ai[k]) * ai[k];
            }
            real f = ai[l];
            real g = -sign(std::sqrt(h), f);
            e[i] = scale * g;
            h -= f * g;
            ai[l] = static_cast<float>(f - g);
            if (vectors) {
                for (int32_t j = 1; j <= l; ++j) a(j, i) = static_cast<float>(ai[j] / h);
            }
            real sums[sumblock];
            int32_t j = 1;
            for (; j + sumblock - 1 <= l; j += sumblock) {
                lowerproducts<sumblock>(a, ai, l, j, sums);
                for (int32_t b = 0; b < sumblock; ++b) e[j + b] = sums[b];
            }
            for (; j <= l; ++j) {
                lowerproducts<1>(a, ai, l, j, sums);
                e[j] = sums[0];
            }
            f = 0;
            for (j = 1; j <= l; ++j) {
                e[j] = e[j] / h;
                f += e[j] * ai[j];
            }
            const real hh = f / (h + h);
            real rowg[rankblock];
            for (j = 1; j <= l;) {
                const int32_t block = j + rankblock - 1 <= l ? rankblock : 1;
                for (int32_t b = 0; b < block; ++b) {
                    rowg[b] = e[j + b] - hh * ai[j + b];
                    e[j + b] = rowg[b];
                }
                if (block == rankblock)
                    rankupdate<rankblock>(a, e, ai, j, rowg);
                else
                    rankupdate<1>(a, e, ai, j, rowg);
                j += block;
            }
        }
        d[i] = h;
    }
    return true;
}

// The second half of tred2 after householder (d[1] taken as 0): d becomes the reduced
// diagonal; with vectors the transformation is accumulated into a. Each column of the
// transformation is built from the Householder vectors and its own cells only, so with wanted
// (addressed from 1; nullptr for all) only the columns j with wanted[j] are accumulated, bit for
// bit as in the full form; the cells of the other columns are then left undefined. Counts a
// step per row in made (nullable); false when it stopped the accumulation. Time O(n^3) with
// vectors, O(n) without.
template <class A, class V>
bool accumulate(A a, V d, int32_t n, bool vectors, const char* wanted,
                progress* made = nullptr) {
    for (int32_t i = 1; i <= n; ++i) {
        if (made != nullptr && !made->step()) return false;
        if (!vectors) {
            d[i] = a(i, i);
            continue;
        }
        const int32_t l = i - 1;
        if (d[i] != 0) {
            const singlerow ai = a.row(i);
            int32_t j = 1;
            while (j <= l) {
                if (wanted != nullptr && wanted[j] == 0) {
                    ++j;
                    continue;
                }
                int32_t last = j;
                while (last < l && (wanted == nullptr || wanted[last + 1] != 0)) ++last;
                for (; j + sumblock - 1 <= last; j += sumblock)
                    accumulatecolumns<sumblock>(a, ai, i, l, j);
                for (; j <= last; ++j) accumulatecolumns<1>(a, ai, i, l, j);
            }
        }
        d[i] = a(i, i);
        a(i, i) = 1;
        for (int32_t j = 1; j <= l; ++j) {
            a(i, j) = 0;
            a(j, i) = 0;
        }
    }
    return true;
}

// Householder reduction of the symmetric matrix a to tridiagonal form: the diagonal into d[1..n],
// the off-diagonal into e[2..n] (e[1] = 0), as householder and accumulate describe. With vectors,
// a becomes the orthogonal transformation; otherwise d takes the reduced diagonal and a keeps the
// partly reduced cells. Counts a step per row of each half in made (nullable); false when it
// stopped the reduction. Time O(n^3).
template <class A, class V>
bool tred2(A a, V d, V e, int32_t n, bool vectors, progress* made = nullptr) {
    if (!householder(a, d, e, n, vectors, made)) return false;
    if (n < 1) return true;
    d[1] = 0;
    e[1] = 0;
    return accumulate(a, d, n, vectors, nullptr, made);
}

// Applies the plane rotations (sines[i], cosines[i]), i = m - 1 down to l, to columns i and
// i + 1 of rows first..first + B - 1 of z, each row receiving them in that order.
template <int32_t B, class A>
void rotaterows(A z, const long double* sines, const long double* cosines, int32_t l, int32_t m,
                int32_t first) {
    using real = long double;
    singlerow rows[B];
    for (int32_t b = 0; b < B; ++b) rows[b] = z.row(first + b);
    for (int32_t i = m - 1; i >= l; --i) {
        const real s = sines[i];
        const real c = cosines[i];
        for (int32_t b = 0; b < B; ++b) {
            const singlerow zk = rows[b];
            const real f = zk[i + 1];
            zk[i + 1] = static_cast<float>(s * zk[i] + c * f);
            zk[i] = static_cast<float>(c * zk[i] - s * f);
        }
    }
}

// The QL steps of one run of tqli: step s rotates columns first[s]..last[s]. A run records
// them when record is set; when lowest is filled, step s applies to the vectors only its
// rotations of columns i and i + 1 with i >= lowest[s].
struct qlsteps {
    bool record = false;
    std::vector<int32_t> first, last, lowest;
};

// The lowest rotation of each recorded step that still reaches one of the columns marked in
// wanted (addressed from 1) at the end of the run, into steps.lowest; wanted becomes the columns
// those rotations read from the start of the run. A rotation of columns i and i + 1 reads and
// writes both, so walking the run backwards, a step's needed rotations are those from just below
// its lowest wanted column up to its last. Time O(steps x n).
inline void neededrotations(qlsteps& steps, std::vector<char>& wanted) {
    steps.lowest.assign(steps.first.size(), 0);
    for (std::size_t s = steps.first.size(); s-- > 0;) {
        const int32_t l = steps.first[s];
        const int32_t m = steps.last[s];
        int32_t low = l;
        while (low <= m && wanted[static_cast<std::size_t>(low)] == 0) ++low;
        low = std::max(l, low - 1);
        steps.lowest[s] = low;
        if (low >= m) continue;
        for (int32_t c = low; c <= m; ++c) wanted[static_cast<std::size_t>(c)] = 1;
    }
}

// Eigenvalues of the tridiagonal matrix (d, e) into d by the QL method with implicit shifts;
// e is shifted down by one first and destroyed. With vectors the plane rotations are applied to
// the columns of z (only those steps allows, when it is given). False when an eigenvalue is
// still unresolved after 30 iterations: the routine ends there, the eigenvalues left as far as
// they were computed. Counts a step per eigenvalue in made (nullable) and ends with false when
// the run asks to stop. Time O(n^3) with vectors, O(n^2) without.
template <class A, class V>
bool tqli(A z, V d, V e, int32_t n, bool vectors, long double* work, qlsteps* steps = nullptr,
          progress* made = nullptr) {
    using real = long double;
    // Each QL step's rotations, kept until the step has made them all.
    real* const sines = work;
    real* const cosines = work + n + 1;
    const bool pruned = steps != nullptr && !steps->lowest.empty();
    std::size_t step = 0;
    for (int32_t i = 2; i <= n; ++i) e[i - 1] = e[i];
    if (n >= 1) e[n] = 0;
    for (int32_t l = 1; l <= n; ++l) {
        if (made != nullptr && !made->step()) return false;
        int32_t iter = 0;
        for (;;) {
            // The first negligible off-diagonal element: one that no longer changes the sum of
            // its two diagonal neighbours.
            int32_t m = l;
            for (; m <= n - 1; ++m) {
                const real dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) + dd == dd) break;
            }
            if (m == l) break;
            if (iter == 30) return false;
            ++iter;
            real g = (d[l + 1] - d[l]) / (2 * e[l]);
            real r = std::sqrt(g * g + 1);
            g = d[m] - d[l] + e[l] / (g + sign(r, g));
            real s = 1;
            real c = 1;
            real p = 0;
            for (int32_t i = m - 1; i >= l; --i) {
                const real f = s * e[i];
                const real b = c * e[i];
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1);
                    e[i + 1] = f * r;
                    s = 1 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1);
                    e[i + 1] = g * r;
                    c = 1 / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                sines[i] = s;
                cosines[i] = c;
            }
            if (steps != nullptr && steps->record) {
                steps->first.push_back(l);
                steps->last.push_back(m);
            }
            const int32_t low = pruned ? steps->lowest[step] : l;
            ++step;
            if (vectors && low < m) {
                int32_t first = 1;
                for (; first + rotationblock - 1 <= n; first += rotationblock)
                    rotaterows<rotationblock>(z, sines, cosines, low, m, first);
                for (; first <= n; ++first) rotaterows<1>(z, sines, cosines, low, m, first);
            }
            d[l] -= p;
            e[l] = g;
            e[m] = 0;
        }
    }
    return true;
}

}  // namespace eigencore

// Householder tridiagonalisation of the symmetric matrix of order mat.n(): the diagonal into
// d[1..n], the off-diagonal into e[2..n] (e[1] = 0); with vectors the orthogonal transformation
// is accumulated into mat. d and e must hold n cells and mat n x n cells: otherwise errorcode is
// 1 and nothing changes.
void tred2(tsmat& mat, tevec& d, tevec& e, bool vectors);

// Eigenvalues of the tridiagonal matrix (d, as tred2 left it, and e) into d by the QL method
// with implicit shifts; with vectors the rotations are applied to mat, which then holds the
// eigenvectors by column. True when every eigenvalue converged; after 30 iterations on one
// eigenvalue errorcode is 1 and the routine ends, returning false. Cells as for tred2 (errorcode
// 1 and false otherwise).
bool tqli(tsmat& mat, tevec& d, tevec& e, bool vectors);

// Eigen decomposition of the symmetric matrix mat of order n = mat.n(): d becomes the n
// eigenvalues (d.n := n, the cells grown when fewer), sorted descending by the Shell sort with
// an index companion; with vectors every row of mat is then permuted by that index, so column k
// is the eigenvector of the k-th eigenvalue. count := the number of eigenvalues above 1e-7.
// Returns true with errorcode 0. When the QL method does not converge: errorcode 1 and false,
// the eigenvalues left as far as computed (still sorted). When mat lacks n x n cells or a
// working vector (or d) cannot be sized: errorcode 1, count 0, false, nothing computed. run
// (nullable) hears of every row and eigenvalue done, 3 n - 1 steps in all; when it asks to
// stop: errorcode 1, count 0, false, mat and d half done.
bool eigensym(tsmat& mat, tevec& d, int32_t& count, bool vectors, tlongrun* run = nullptr);

// As eigensym with vectors, when only the eigenvectors of the first wanted eigenvalues are
// used: d and count as eigensym leaves them, and columns 1..min(wanted, n) of mat the same
// eigenvectors bit for bit; the other columns are left undefined. The QL run is made once
// without vectors to learn which columns and rotations those eigenvectors depend on; only those
// are then accumulated and rotated. Errors as for eigensym, also when the store for the run's
// steps (three integers for each of at most 30 n steps) cannot be had. run as for eigensym, with
// 4 n - 1 steps in all.
bool leadingeigensym(tsmat& mat, tevec& d, int32_t& count, int32_t wanted,
                     tlongrun* run = nullptr);

// The leading eigenvector of adj in the outgoing direction by power iteration: v (which must
// hold adj.nr cells, read and written through fget/fput) starts at 1; each step makes v[i] the
// sum of the previous v over i's alters and divides by the Euclidean length lambda, until no
// cell moves by more than tolerance or maxiter steps were made. A length of 1e-7 or less gives
// lambda 0 and ends at once. iterations := the steps made. When they reach maxiter the warning
// "No convergence in iterative eigenvector procedure." is shown (when showmessage) and lambda
// := 0. True with errorcode 0 when lambda > 0 and the steps stayed below maxiter; otherwise
// false with errorcode 1 (also when v is too short or the working vector cannot be sized, then
// with lambda 0 and iterations 0). Alters outside 1..adj.nr are skipped. run (nullable) hears of
// every step (of maxiter); when it asks to stop: no message, lambda 0, errorcode 1 and false.
bool adjeigenvector(const tadjlist& adj, tvec& v, long double& lambda, long double tolerance,
                    int32_t maxiter, bool showmessage, int32_t& iterations,
                    tlongrun* run = nullptr);

// As adjeigenvector in the incoming direction: each step adds the previous v[i] to v[j] for
// every alter j of i. A length of 1e-4 or less gives lambda 0 and ends the loop; after the loop
// the warning (when showmessage) and lambda := 0 follow when the steps reached maxiter or lambda
// is below 1e-7.
bool mateigenvector(const tadjlist& adj, tvec& v, long double& lambda, long double tolerance,
                    int32_t maxiter, bool showmessage, int32_t& iterations,
                    tlongrun* run = nullptr);

// The outgoing loop behind adjeigenvector without its ending (no message, errorcode untouched):
// v starts at 1; each step v[i] := (old[i] when shifted) + the sum of old over i's alters,
// divided by the Euclidean length, until no cell moves by more than tolerance or maxiter steps
// were made. length := the last length (0 when it was 1e-7 or less, which ends the loop);
// iterations := the steps made. Shifting iterates A + I, which has A's eigenvectors and settles
// on bipartite graphs, where A's iterates alternate. False (length and iterations 0, v
// untouched) when v holds fewer than adj.nr cells or the working vector cannot be sized. run
// (nullable) hears of every step; when it asks to stop: length 0 and false.
bool outgoingpoweriteration(const tadjlist& adj, tvec& v, long double tolerance,
                            int32_t maxiter, bool shifted, long double& length,
                            int32_t& iterations, tlongrun* run = nullptr);

}  // namespace gravlin
