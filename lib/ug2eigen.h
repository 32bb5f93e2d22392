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

#include <cmath>
#include <cstdint>

#include "lib/unumtext.h"

namespace gravlin {

class tadjlist;
class tevec;
class tsmat;
class tvec;

namespace eigencore {

// The numeric core. A is an accessor of Single cells, a(i, j) -> float&; V one of Extended
// cells, v[i] -> long double&; both addressed from 1. n >= 0 is the order.

// Householder reduction of the symmetric matrix a to tridiagonal form: the diagonal into d[1..n],
// the off-diagonal into e[2..n] (e[1] = 0). Each row is scaled by the sum of the magnitudes left
// of its diagonal; a row whose scale is 0 is skipped, its element left of the diagonal taken as
// it is. With vectors, a becomes the orthogonal transformation; otherwise d takes the reduced
// diagonal and a keeps the partly reduced cells.
template <class A, class V>
void tred2(A a, V d, V e, int32_t n, bool vectors) {
    using real = long double;
    for (int32_t i = n; i >= 2; --i) {
        const int32_t l = i - 1;
        real h = 0;
        real scale = 0;
        if (l > 1) {
            for (int32_t k = 1; k <= l; ++k) scale += std::fabs(static_cast<real>(a(i, k)));
        }
        if (l == 1 || scale == 0) {
            e[i] = a(i, l);
        } else {
            for (int32_t k = 1; k <= l; ++k) {
                a(i, k) = static_cast<float>(a(i, k) / scale);
                h += static_cast<real>(a(i, k)) * a(i, k);
            }
            real f = a(i, l);
            real g = -sign(std::sqrt(h), f);
            e[i] = scale * g;
            h -= f * g;
            a(i, l) = static_cast<float>(f - g);
            f = 0;
            for (int32_t j = 1; j <= l; ++j) {
                if (vectors) a(j, i) = static_cast<float>(a(i, j) / h);
                g = 0;
                for (int32_t k = 1; k <= j; ++k) g += static_cast<real>(a(j, k)) * a(i, k);
                for (int32_t k = j + 1; k <= l; ++k) g += static_cast<real>(a(k, j)) * a(i, k);
                e[j] = g / h;
                f += e[j] * a(i, j);
            }
            const real hh = f / (h + h);
            for (int32_t j = 1; j <= l; ++j) {
                f = a(i, j);
                g = e[j] - hh * f;
                e[j] = g;
                for (int32_t k = 1; k <= j; ++k)
                    a(j, k) = static_cast<float>(a(j, k) - f * e[k] - g * a(i, k));
            }
        }
        d[i] = h;
    }
    if (n < 1) return;
    d[1] = 0;
    e[1] = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (!vectors) {
            d[i] = a(i, i);
            continue;
        }
        const int32_t l = i - 1;
        if (d[i] != 0) {
            for (int32_t j = 1; j <= l; ++j) {
                real g = 0;
                for (int32_t k = 1; k <= l; ++k) g += static_cast<real>(a(i, k)) * a(k, j);
                for (int32_t k = 1; k <= l; ++k)
                    a(k, j) = static_cast<float>(a(k, j) - g * a(k, i));
            }
        }
        d[i] = a(i, i);
        a(i, i) = 1;
        for (int32_t j = 1; j <= l; ++j) {
            a(i, j) = 0;
            a(j, i) = 0;
        }
    }
}

// Eigenvalues of the tridiagonal matrix (d, e) into d by the QL method with implicit shifts;
// e is shifted down by one first and destroyed. With vectors the plane rotations are applied to
// the columns of z. False when an eigenvalue is still unresolved after 30 iterations: the
// routine ends there, the eigenvalues left as far as they were computed.
template <class A, class V>
bool tqli(A z, V d, V e, int32_t n, bool vectors) {
    using real = long double;
    for (int32_t i = 2; i <= n; ++i) e[i - 1] = e[i];
    if (n >= 1) e[n] = 0;
    for (int32_t l = 1; l <= n; ++l) {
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
                real f = s * e[i];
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
                if (!vectors) continue;
                for (int32_t k = 1; k <= n; ++k) {
                    f = z(k, i + 1);
                    z(k, i + 1) = static_cast<float>(s * z(k, i) + c * f);
                    z(k, i) = static_cast<float>(c * z(k, i) - s * f);
                }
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
// working vector (or d) cannot be sized: errorcode 1, count 0, false, nothing computed.
bool eigensym(tsmat& mat, tevec& d, int32_t& count, bool vectors);

// The leading eigenvector of adj in the outgoing direction by power iteration: v (which must
// hold adj.nr cells, read and written through fget/fput) starts at 1; each step makes v[i] the
// sum of the previous v over i's alters and divides by the Euclidean length lambda, until no
// cell moves by more than tolerance or maxiter steps were made. A length of 1e-7 or less gives
// lambda 0 and ends at once. iterations := the steps made. When they reach maxiter the warning
// "No convergence in iterative eigenvector procedure." is shown (when showmessage) and lambda
// := 0. True with errorcode 0 when lambda > 0 and the steps stayed below maxiter; otherwise
// false with errorcode 1 (also when v is too short or the working vector cannot be sized, then
// with lambda 0 and iterations 0). Alters outside 1..adj.nr are skipped.
bool adjeigenvector(const tadjlist& adj, tvec& v, long double& lambda, long double tolerance,
                    int32_t maxiter, bool showmessage, int32_t& iterations);

// As adjeigenvector in the incoming direction: each step adds the previous v[i] to v[j] for
// every alter j of i. A length of 1e-4 or less gives lambda 0 and ends the loop; after the loop
// the warning (when showmessage) and lambda := 0 follow when the steps reached maxiter or lambda
// is below 1e-7.
bool mateigenvector(const tadjlist& adj, tvec& v, long double& lambda, long double tolerance,
                    int32_t maxiter, bool showmessage, int32_t& iterations);

// The outgoing loop behind adjeigenvector without its ending (no message, errorcode untouched):
// v starts at 1; each step v[i] := (old[i] when shifted) + the sum of old over i's alters,
// divided by the Euclidean length, until no cell moves by more than tolerance or maxiter steps
// were made. length := the last length (0 when it was 1e-7 or less, which ends the loop);
// iterations := the steps made. Shifting iterates A + I, which has A's eigenvectors and settles
// on bipartite graphs, where A's iterates alternate. False (length and iterations 0, v
// untouched) when v holds fewer than adj.nr cells or the working vector cannot be sized.
bool outgoingpoweriteration(const tadjlist& adj, tvec& v, long double tolerance,
                            int32_t maxiter, bool shifted, long double& length,
                            int32_t& iterations);

}  // namespace gravlin
