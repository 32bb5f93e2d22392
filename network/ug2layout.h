// Iterative layouts that move one node at a time to the place minimising its own energy, a
// comparison of picture distances with geodesic distances: the spring embedder (redrawn after
// every pass, with the Stop dialog), the graph-theoretic layout with a choice of criterion,
// and the refinement of caller-supplied coordinates in any number of dimensions. Also the
// downhill simplex on the typed vectors, the energies the drivers choose from, Floyd-Warshall
// shortest paths and the start configuration of the graph-theoretic layout.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class adjlist;
class evector;
class smatrix;
class tevec;
class timat;
class tivec;
class tlongrun;
class tsmat;

// ---- Program-wide layout settings --------------------------------------------------------------
// Start values as the program-wide reset leaves them.

extern int32_t maxiterations;        // 100: passes after which every driver stops
extern long double stresstolerance;  // 0.0005: a pass changing the stress by less converged
extern long double minstep;          // 0.0001: lower bound of the simplex tolerance

// ---- Energy context ----------------------------------------------------------------------------

// What an energy sees of the layout being run: n nodes in ndim dimensions, node k (1-based) the
// one being moved, its target distances and the current coordinates. The spring embedder uses
// the typed matrices (idist, icrd); the other two drivers the older Single matrices (dist, crd),
// and the graph-theoretic layout also its move list and reachable pairs. tied[i] (1-based) is
// true for a node with at least one tie. Pointers not used by a driver stay null.
struct tenergycontext {
    int32_t n = 0;
    int32_t ndim = 0;
    int32_t k = 1;
    const timat* idist = nullptr;
    const tsmat* sdist = nullptr;  // Single targets of the continuous group layout
    const tsmat* icrd = nullptr;
    const smatrix* dist = nullptr;
    const smatrix* crd = nullptr;
    const tivec* movelist = nullptr;
    const adjlist* reachable = nullptr;
    std::vector<bool> tied;
};

// An energy of the typed simplex: the value of a trial point for node context.k.
using tenergyfunction = long double (*)(const tevec& point, const tenergycontext& context);
// An energy of the older simplex.
using tolderenergyfunction = long double (*)(const evector& point, const tenergycontext& context);

// ---- Passes ------------------------------------------------------------------------------------

// Whether pass (1-based) ends a run by the pass limit maxiterations; a limit of 0 or below
// still allows one pass.
bool passlimitreached(int32_t pass);

// ---- Drivers -----------------------------------------------------------------------------------

// Lays out the end nodes of the available ties of the program's network: the start is their
// current places (usecurrent) or classical scaling of the geodesic distances; unreachable pairs
// are compdist apart; maxit starts the limit of energy evaluations per node and pass; squared
// works on squared distances. Redraws and lets pending events run after every pass; ends on
// the stop flag, after maxiterations passes or after a converged pass. Closes the Stop dialog
// and clears the stop flag in every case, exceptions included. Fewer than 3 tied nodes or a
// complete network: nothing moves. Events also run a few times a second within the scaling
// start and within a pass: Stop during the start leaves every node where it was; Stop within
// a pass ends that pass at the node being moved, and the run then ends as after a pass. When
// the distance tables cannot be had: the memory message and nothing moves.
void springembedding(bool usecurrent, int32_t compdist, int32_t maxit, bool squared);

// The graph-theoretic layout over every node: criteria 0 distances, 1 distances with node
// repulsion, 2 distances weighted for equal edge lengths (any other code as 0); proximities 1
// makes adjacent pairs 0.5 apart and unreachable pairs compdist squared, any other value
// unreachable pairs compdist. Moves the selected nodes, or every tied available node when none
// is selected; isolates are stacked at the left. Draws once at the end; no events are pumped
// between passes. Closes the Stop dialog and clears the stop flag in every case.
void mdslayout(bool usecurrent, int32_t criteria, int32_t compdist, int32_t proximities);

// Refines coords (one row per node of the program's network, ndim columns) in place, with the
// criteria of mdslayout; untied nodes' rows become 0. No drawing, and the stop flag is not
// consulted.
void refinecoordinates(smatrix& coords, int32_t criteria, int32_t ndim);

// ---- Downhill simplex on the typed vectors -----------------------------------------------------

// Minimises fn from point (its length the number of dimensions); vertex i + 1 of the start
// simplex lies lambda further along axis i. Stops on a small or relatively flat simplex
// (ftol) or once nfunk >= nmax; the start simplex's evaluations are not counted. point
// returns vertex 1 of the final simplex, not necessarily the best. The result carries nothing.
bool g2amoeba(tenergyfunction fn, tevec& point, int32_t nmax, long double lambda,
              long double ftol, int32_t& nfunk, const tenergycontext& context);

// One pass over the 2-column configuration x (context.n rows, context.icrd showing it to fn):
// each row k in turn is moved by g2amoeba from its place (offset 1, limit nmax, tolerance ftol)
// before the next row moves; point is the 2-cell working vector. run (nullable) hears of every
// row; when it asks to stop, the pass ends there and the result is false.
bool g2movenodes(tenergyfunction fn, tsmat& x, tevec& point, int32_t nmax, long double ftol,
                 tenergycontext& context, tlongrun* run = nullptr);

// One trial step through the face opposite the worst vertex ihi of simplex p (rows 1..ndim + 1
// with ndim = psum.n, values y, column sums psum), scaled by fac: the trial point is built in
// ptry (ndim cells) and evaluated, adding 1 to nfunk; it replaces vertex ihi when it is lower.
// Returns the trial value.
long double g2amotry(tsmat& p, tevec& y, tevec& psum, tevec& ptry, tenergyfunction fn,
                     int32_t ihi, int32_t& nfunk, long double fac,
                     const tenergycontext& context);

// ---- Energies ----------------------------------------------------------------------------------

// Spring embedder: pairs with a distance of n or more take no part.
long double springenergy(const tevec& point, const tenergycontext& context);
// The same over the Single targets context.sdist.
long double springenergysingle(const tevec& point, const tenergycontext& context);
// Graph-theoretic layout: criteria 0, 1 and 2.
long double mdsenergydist(const evector& point, const tenergycontext& context);
long double mdsenergyrepulsion(const evector& point, const tenergycontext& context);
long double mdsenergyedge(const evector& point, const tenergycontext& context);
// Refinement: criteria 0, 1 and 2.
long double refineenergydist(const evector& point, const tenergycontext& context);
long double refineenergyrepulsion(const evector& point, const tenergycontext& context);
long double refineenergyedge(const evector& point, const tenergycontext& context);

// ---- Tools -------------------------------------------------------------------------------------

// In-place shortest paths over the n x n Single distances d.
void floydwarshall(smatrix& d, int32_t n);

// Start configuration of mdslayout: classical scaling of a copy of d into crd; columns beyond
// the dimensions the scaling returns are 0.5.
void mdsstartcrd(const smatrix& d, smatrix& crd);

}  // namespace gravlin
