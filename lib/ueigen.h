// Symmetric eigen decomposition on the older containers (smatrix with evector), classical
// metric scaling of a distance matrix and the stress of a configuration.
//
// The decomposition runs the numeric core of lib/ug2eigen.h on these containers: Single cells,
// Extended diagonal and off-diagonal. The older generation differs from the newer one in its
// count (negative eigenvalues included) and in returning errorcode.
#pragma once

#include <cstdint>

namespace gravlin {

class evector;
class smatrix;
class tlongrun;

// Householder tridiagonalisation of the symmetric mat of order n = mat.nr: the diagonal into
// d[1..n], the off-diagonal into e[2..n] (e[1] = 0); with vectors the orthogonal transformation
// is accumulated into mat. d and e must hold n cells and mat n x n cells: otherwise errorcode is
// 1 and nothing changes.
void tred2(smatrix& mat, evector& d, evector& e, bool vectors);

// The QL method with implicit shifts on (d, e) as tred2 left them; with vectors the rotations
// are applied to mat. True when every eigenvalue converged; after 30 iterations on one
// eigenvalue errorcode is 1 and the routine ends, returning false. Cells as for tred2.
bool tqli(smatrix& mat, evector& d, evector& e, bool vectors);

// Eigen decomposition of the symmetric mat of order n = mat.nr: errorcode := 0; d becomes the n
// eigenvalues (d.n := n, its cells made when fewer), sorted descending by the older vectors'
// Shell sort with a SmallInt index companion; with vectors the rows of mat are permuted by the
// index, so column k is the eigenvector of the k-th eigenvalue. count := the number of
// eigenvalues whose magnitude is at least 1e-4 (negative ones included). Returns errorcode: 1
// when the QL method did not converge (eigenvalues as far as computed, sorted), or, with count 0
// and nothing computed, when mat lacks n x n cells, n is above 32767 (the index cannot hold it)
// or a working vector or d cannot be sized.
// run (nullable) hears of every row and eigenvalue done, 3 n - 1 steps in all; when it asks to
// stop: result and errorcode 1, count 0, mat and d half done.
int16_t eigensmatrix(smatrix& mat, evector& d, int32_t& count, bool vectors,
                     tlongrun* run = nullptr);

// Classical metric scaling of the n x n distance matrix dist (n = dist.nr), in place: cells below
// 1E37 are squared and give the row, column and grand sums; row and column means divide by n and
// the grand mean by n^2, whether or not cells were missing; then missing cells (1E37 or more)
// take the mean of the squared present cells (0 when none is present), and every cell becomes
// -1/2 (d2[i][j] - rowmean[i] - colmean[j] + grandmean). eigensmatrix with eigenvectors gives
// eigenvalues and count; each of the first count columns whose eigenvalue is above 1e-7 is
// multiplied by its square root, so the first columns are the coordinates. When dist lacks n x n
// cells or the sums cannot be sized: errorcode 1, count 0, nothing changed.
// run as for eigensmatrix.
void metricmds(smatrix& dist, evector& eigenvalues, int32_t& count, tlongrun* run = nullptr);

// The stress of a configuration: over the pairs i > j of 1..n, d := the Euclidean distance of
// rows i and j of config over its first ndims columns; sqrt(sum (d - dist[i][j])^2 / sum d^2),
// or 1 when every d is 0. Cells outside the matrices read as 0.
long double mdsstress(const smatrix& dist, const smatrix& config, int32_t ndims, int32_t n);

}  // namespace gravlin
