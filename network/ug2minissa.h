// Non-metric multidimensional scaling by the smallest-space scheme (MINISSA): a configuration
// of n points whose distances follow the order of a list of pair dissimilarities. A start from
// the ranks of the pairs, a first phase fitted to rank images, a second fitted by monotone
// regression, and a final pass that reports the stress. The layout command runs it on the
// geodesic distances of the network in two dimensions.
//
// Per-pair distances and fitted values are Single, as are the configurations and gradients;
// every sum and scalar is Extended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/usvd.h"
#include "lib/utsmat.h"

namespace gravlin {

class tedgelist;
class tlongrun;

// Settings and results of one run.
class tmdsoptions {
public:
    long double fstress = 0;      // stress of the final pass (result)
    long double crit = 0.0005L;   // a stress below this ends the iterations
    long double spstrs = 0;       // stress estimate of random data of the same size (result)
    long double stcrit = 0.001L;  // below this no further gradient step within an iteration
    long double eps = 1e-15L;     // values within eps of a block's first value are tied
    int32_t iter = 0;             // number of the last iteration (result)
    int32_t mint = 6;             // iterations a phase runs before its stopping tests apply
    int32_t maxt = 25;            // iterations after which a phase ends
    int32_t lastit = 50;          // iteration after which the final pass follows
    bool needtorank = true;       // sort the pairs by value first
    bool needstart = true;        // build the start (otherwise the given coordinates are it)
    linesink memo;                // receives "Stress = ..." once per iteration when set

    explicit tmdsoptions(linesink existingmemoobject = {});
};

// What the steps of one run share: a pairs (positions 1..a of the caller's list), for each
// position the tie-block length (further pairs tied with a block's first one, 0 inside a block
// and for an untied pair), the distance and the fitted value.
struct tmdswork {
    int32_t a = 0;
    std::vector<int32_t> blocks;  // 1..a
    std::vector<float> dist;      // 1..a
    std::vector<float> fitted;    // 1..a

    // Sized for a pairs, every cell 0.
    explicit tmdswork(int32_t pairs);
};

// The stress of one fit: raw := sum (d - fitted)^2, norm := sum d^2, s := sqrt(raw / norm) (1
// when norm is 0), halfsquare := s^2 / 2 and alienation := s sqrt(1 - s^2 / 4) (0 for s >= 1).
struct tmdsstress {
    long double raw = 0;
    long double norm = 0;
    long double s = 0;
    long double halfsquare = 0;
    long double alienation = 0;
};

// Gradient state carried from step to step: the previous gradient, its squared norm and the
// step factor.
struct tmdsgradient {
    tsmat grad;
    tsmat previous;
    long double previousg = 0;
    long double factor = 1;
};

// Non-metric scaling of the pairs (cell k the value of pair k joining points id[k] and jd[k],
// 1..n) into coords (n x ndim, sized when it has no cells and a start is built). datatype 1
// reflects similarities first. The list is grown by two cells (a sentinel after the last pair
// and one spare) and returns sorted as the fits left it. options receives fstress, spstrs and
// iter. True when errorcode is 0 at the end. n < 2, ndim < 1, no pairs, or an end outside
// 1..n: false with errorcode 1 and coords untouched. Without needstart and without cells in
// coords: false at once. Cost: O(pairs x ndim) per iteration plus the block sorts; at most
// lastit + 1 iterations. run (nullable) hears of the start's decomposition and of every
// iteration; when it asks to stop: errorcode 1, false, coords half made.
bool minissa(tedgelist& pairs, tsmat& coords, int32_t n, int32_t ndim, int32_t datatype,
             tmdsoptions& options, tlongrun* run = nullptr);

// The layout command: minissa in two dimensions on the geodesic distances of the available
// ties, started from the current places (usecurrent) or from the ranks, fitted onto the
// picture; tied nodes take the result, untied active nodes are stacked at the left; then the
// network fills the screen, is drawn and the stop flag is cleared. Fewer than two nodes, or a
// failed scaling: no node moves. Shows the Stop dialog with the iterations' stress; a run
// stopped there moves no node. When the pairs and tables cannot be had: the memory message and
// no node moves.
void nonmetricmdslayout(bool usecurrent);

// ---- Steps ---------------------------------------------------------------------------------

// Pairs 1..a ascending by value: diminishing increments (a div 2, halved), equal values never
// exchanged, the endpoint numbers moving along.
void sortpairs(tedgelist& pairs, int32_t a);

// Cell a + 1 := |eps| + cell a + 1 (the list must hold a + 1 cells); then work.blocks from the
// values in order: every pair within eps of its block's first value joins the block, whose
// first position records the number of further pairs.
void tieblocks(tedgelist& pairs, tmdswork& work, long double eps);

// The Guttman-Lingoes start from the ranks of pairs 1..work.a into coords (sized n x ndim
// when it holds fewer cells): C := n x n of 1, pair of rank d moves d / a from (i, j) and
// (j, i) onto (i, i) and (j, j); dimension k takes sqrt(eigenvalue k + 1) times eigenvector
// k + 1, or (k + 1) j 0.002 when that eigenvalue is not positive or k + 1 > n. False with
// errorcode 1 when a working matrix cannot be had, or when run (nullable) asked to stop the
// decomposition. O(n^3).
bool minissastart(const tedgelist& pairs, int32_t a, tsmat& coords, int32_t n, int32_t ndim,
                  tlongrun* run = nullptr);

// Centres every column of coords (columns 1..coords.nc) over rows 1..n and scales all cells by
// sqrt(n / sum of squares). False, the cells only centred, when that sum is 0.
bool normalizecoords(tsmat& coords, int32_t n);

// work.dist[k] := the Euclidean distance of points id[k] and jd[k] over coords' columns.
void pairdistances(const tedgelist& pairs, const tsmat& coords, tmdswork& work);

// Sorts each tie block by distance (values, ends and distances together), then fitted[k] :=
// the k-th smallest distance.
void rankimages(tedgelist& pairs, tmdswork& work);

// Sorts each tie block by distance, then fitted := the non-decreasing least-squares fit of the
// distances in pair order (adjacent violating blocks pooled into their mean).
void monotoneregression(tedgelist& pairs, tmdswork& work);

// The stress of the current distances against the fitted values.
tmdsstress mdsstressvalues(const tmdswork& work);

// g := the squared norm of state.grad (rows 1..n, columns 1..ndim). When follows: cos := the
// cosine of grad and previous (0 when g x previousg is 0) and factor := 4^(cos^3) factor^(1/3);
// otherwise factor := 1. grad then becomes previous. Returns the factor.
long double stepfactor(tmdsgradient& state, int32_t n, int32_t ndim, bool follows);

// x in fixed notation, width w and d decimals; missingtext at 1E37 or more.
std::string formatvalue(int32_t w, int32_t d, long double x);

// The stress expected of random data of n points in ndim dimensions:
// (588.35 sqrt(ln n) - 307.26 sqrt(ln ndim) - 2.54 n + 33.8 ndim - 524.25) / 1000 for
// 10 <= n <= 60 and ndim <= 5, else 99.
long double randomdatastress(int32_t n, int32_t ndim);

}  // namespace gravlin
