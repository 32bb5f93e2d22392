// Breadth-first distances on an adjacency list: the distance vector from one node and the
// geodesic distance matrices the scaling layouts and the clustering of distances read.
//
// Nodes are 1..n with n the list's nr; alters outside 1..n are skipped, so a bad node number
// never indexes outside a target. Each all-pairs procedure runs one search per source, n times
// O(n + arcs).
#pragma once

#include <cstdint>

namespace gravlin {

class tadjlist;
class timat;
class tivec;
class tsmat;

// Breadth-first levels along the rows of adj over nodes 1..n: level[source] := 1, then every
// node reached gets the level of the node it was reached from + 1. Nodes whose level is not 0
// count as visited and are never entered. level holds cells 0..n. The search stops as soon as
// node stop gets a level (stop 0: never). Nothing for a source outside 1..n.
void breadthfirstlevels(const tadjlist& adj, int32_t n, int32_t source, int32_t* level,
                        int32_t stop = 0);

// Distances from source into d's cells 1..n (n = adj.nr): source 0, each step + 1, unreachable
// nodes -1. d is sized to n cells when it holds fewer (its length becomes n); with reset it is
// zero-filled first, without reset the caller passes a zero-filled vector (cells that are not
// 0 count as visited). A source outside 1..n reaches nothing.
void bfsdistfrom(const tadjlist& adj, tivec& d, int32_t source, bool reset);

// All-pairs distances into d (sized n x n when its allocation is smaller; nothing happens when
// that fails): d(i, j) the distance from i to j, the diagonal 0, unreach for every unreachable
// pair, -2147483647 standing for n. count := the number of unreachable ordered pairs.
void bfsdistances(const tadjlist& adj, timat& d, int32_t& count, int32_t unreach);

// The same into Single cells; unreachable pairs get unreach as it is.
void bfsdistancestsmat(const tadjlist& adj, tsmat& d, int32_t& count, float unreach);

}  // namespace gravlin
