// The structural entries of the Analysis menu: isolates, components and the main component,
// blocks and cutpoints, block-based groups and the clustering of geodesic profiles. Each routine
// builds an adjacency structure from the one network, runs its graph algorithm and stores the
// result as node attributes of `graph`; the graph algorithms are public for the other analyses.
//
// The routines of isolates, components, the main component, blocks and block-based groups work
// on adjacency lists, in memory linear in the nodes and ties; each answers whether it stored its
// result. When one cannot get its memory it shows the memory message and stores nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class smatrix;
class tadjlist;
class tivec;
class tlongrun;
class tsmat;

// "*Isolates" over all nodes, without a map: "isolate" for a node without alters in the
// symmetric list of the available ties (so a node that is not available is an isolate), "other"
// otherwise (a loop makes a node its own alter). Made current; datachanged.
bool isolatesattribute();

// "*Components" (made current) and "*Component Size" over the available nodes through the row
// map, "-999" elsewhere. Components are numbered by their first row; a row without alters then
// gets component 0 (numbers keep their gaps) and size 1. When there is one component the
// information box "All nodes contained in the same component." is shown and the routine goes
// on. datachanged.
bool componentsattribute();

// "*Main Component" over the available nodes through the row map: 1 in the component at the
// head of the descending diminishing-increment sort of the component sizes, 0 in the others
// (their nodes are made inactive). Made current; redraw; datachanged. Without an available
// node every node gets "-999" and none is hidden.
bool maincomponent();

// "*Cutpoints" ("Cutpoint" for a row in two or more blocks, "Other"; made current) and one
// "*Block " + b ("member"/"non-member") per block, over the available nodes through the row
// map. datachanged. The memory message, and nothing stored, when the block attributes over all
// nodes would pass the allocation cap.
bool blockscutpoints();

// "*Groups" over all nodes, without a map: each cutpoint gets the block its neighbours vote
// for (a neighbour in exactly one block votes for it), the block count + 1 when two blocks tie;
// every other node the empty text. Made current; datachanged.
bool blockgroups();

// Clusters the nodes (all np, without a map) by their geodesic-distance profiles (the
// symmetric list of the available ties; unreachable pairs at distance np): size-weighted mean
// linkage of geoprofiledistances. Every level but the last (all in one) stores
// "*Hiclus_" + k + "_clusters" (k clusters, the labels of the clustering); the level with the
// lowest E-I index, the later one on ties, becomes current. datachanged. Fewer than two
// nodes: nothing. Shows the Stop dialog with the progress of the distances, the profiles and
// the merges; a run stopped there stores nothing. When the three n x n tables cannot be had:
// the memory message and nothing stored. O(n^3).
void hiclusgeodesic();

// The Consensus entry: performs no analysis and changes nothing.
void consensusstub();

// c[i] := the component of row i of the symmetric list adj, numbered 1..num in the order their
// first row is met; c is sized to adj.nr. Alters outside 1..nr are skipped. Iterative, so chains
// of any length are safe. O(rows + arcs).
void adjcomponents(const tadjlist& adj, tivec& c, int32_t& num);

// The members of each block, one list per block.
using blocklist = std::vector<std::vector<int32_t>>;

// blocks := the blocks (biconnected components) of the symmetric list adj over rows 1..n, in
// the order they close (deepest first); a block lists the rows discovered from its first row on,
// latest first, then the row it hangs from. An isolated row is in no block; the root of a later
// component never closes a block. Iterative depth-first search, O(n + arcs) time and memory.
void bicomponents(const tadjlist& adj, blocklist& blocks, int32_t n);

// P[i, j] := sqrt(1 + sum over k other than i and j of (D[i, k] - D[j, k])^2), less 1 when
// D[i, j] = 1; the diagonal 0. p is sized d.nr x d.nr. run (nullable) hears of every row;
// when it asks to stop, p is left half made and the result is false. O(n^3).
bool geoprofiledistances(const smatrix& d, tsmat& p, tlongrun* run = nullptr);

// (external - internal) / (external + internal) over the ordered pairs i <> j with D[i, j] = 1,
// a pair internal when part gives both the same label; 1E38 when no pair is adjacent.
long double eiindex(const smatrix& d, const tivec& part);

}  // namespace gravlin
