// Metric scaling tools shared by the layouts (classical scaling, the additive constant, linear
// rescaling of coordinate columns, stress) and the two one-shot layouts built on eigen
// decompositions: the Gower layout (classical scaling of the geodesic distances) and the
// principal-components layout (eigenvectors of the adjacency matrix with its diagonal set).
//
// Coordinates are one row per node and one column per dimension. Cells stay Single; every sum
// and product is taken in Extended.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class smatrix;
class tevec;
class tlongrun;
class timat;
class tsmat;

// Every column of m (rows 1..nr, columns 1..nc) mapped linearly so that its minimum goes to lo
// and its maximum to hi. The running extremes start at the Single range's ends; a column whose
// minimum is not below its maximum (a constant one) becomes (lo + hi) / 2 throughout.
void rescalecolumns(tsmat& m, float lo, float hi);

// As rescalecolumns with Double bounds; the running maximum starts at -1E37 and the minimum at
// 1E38.
void rescalecoordinates(tsmat& m, double lo, double hi);

// c := the largest d[i, j] - (d[i, k] + d[k, j]) over all distinct i, j, k of 1..n (n the
// matrix's node count), and c is added to every cell, the diagonal included. c may be negative,
// which lowers every cell. A matrix of fewer than three nodes has no such triple and stays as
// it is. run (nullable) hears of every row i; when it asks to stop, d stays as it was and the
// result is false. O(n^3).
bool additiveconstant(tsmat& d, tlongrun* run = nullptr);

// Torgerson scaling of the square matrix d (order n = d.n()) in place: cells squared, double
// centred (-1/2 (d2 - row mean - column mean + grand mean)), then decomposed with eigenvectors
// (eigensym; eig gets the n eigenvalues in descending order, count the number above 1e-7).
// Each column 1..count whose eigenvalue exceeds 1e-7 is multiplied by the square root of that
// eigenvalue, so columns 1..count of d are the coordinates; later columns hold the unscaled
// eigenvectors. When the working sums cannot be sized: errorcode 1, count 0, d unchanged.
void classicalscalingcore(tsmat& d, tevec& eig, int32_t& count);

// The same when only the first columns (columns < n) of d are used: eig and count as above,
// columns 1..min(columns, n) of d the same coordinates bit for bit, later columns undefined
// (leadingeigensym in place of eigensym). run (nullable) hears of the decomposition's rows;
// when it asks to stop: errorcode 1, count 0, d half done.
void classicalscalingcore(tsmat& d, tevec& eig, int32_t& count, int32_t columns,
                          tlongrun* run = nullptr);

// Classical scaling of a copy of the n x n matrix prox (n = prox.n()) into the existing rows and
// columns of crd (crd.nr x crd.nc): crd[i, j] := the scaled value when j <= count, else 0.5.
// Rows of crd beyond n are left alone. run as for classicalscalingcore; a stopped scaling
// leaves crd as it was.
void classicalscaling(const tsmat& prox, tsmat& crd, tlongrun* run = nullptr);
void classicalscaling(const timat& prox, tsmat& crd, tlongrun* run = nullptr);

// Stress of the configuration crd against the targets prox: over the pairs i = 2..crd.nr,
// j < i, d := the Euclidean distance of rows i and j over all columns of crd;
// sqrt(sum (d - prox[i, j])^2 / sum d^2), or 1 when sum d^2 is 0.
long double g2stress(const tsmat& prox, const tsmat& crd);
long double g2stress(const timat& prox, const tsmat& crd);

// The same over the first n rows and the first ndim columns of crd.
long double coordstress(const tsmat& prox, const tsmat& crd, int32_t ndim, int32_t n);

// Gower layout of the program's network: classical scaling of the breadth-first distances among
// the ends of the available ties, imported onto the drawing area, isolates moved aside.
// Pairs in different components take the largest distance, and componentdistance is raised to
// it (rounded) when that is at least its value. With fewer than two tied nodes nothing
// changes. The caller redraws. Only the two imported columns are decomposed for. When the
// distance table cannot be had, the memory message and nothing changes; run (nullable) hears
// of the decomposition, and a stopped scaling changes nothing.
void gowerlayout(tlongrun* run = nullptr);

// Node i of the program's network from row i of crd, already fitted onto the picture: a tied
// (tied[i]) available node takes trunc of columns 1 and 2; an untied active node, dead ones
// too, is stacked at x = 15 from y = 15 down, twice each node's size apart. Others stay.
void placescaledrows(const smatrix& crd, const std::vector<bool>& tied);

// Principal-components layout of the program's network: the first two eigenvectors (unscaled)
// of the adjacency matrix with 1 on the diagonal, fitted onto the picture; tied available nodes
// take them, untied active nodes are stacked down the left edge; then the network fills the
// screen and is drawn. Nothing changes when the decomposition fails or when there are fewer
// than two nodes. Shows the Stop dialog with the decomposition's progress; a stopped run
// changes nothing. When the n x n matrix cannot be had: the memory message and no change.
void pcalayout();

}  // namespace gravlin
