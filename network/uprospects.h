// The prospects-and-levers scores of the nodes of an adjacency list, from node weights the
// caller supplies: alpha leverage (weighted reach discounted by distance), leverage (weighted
// reach of the direct alters) and prospectness (the mean weight of those who point at a node).
//
// Each result vector is sized to n (the list's node count) when it has fewer cells; the weight
// vectors hold n cells (a caller contract, asserted in debug builds). Sums run in Extended in
// node order; alters outside 1..n are skipped. Each returns true when errorcode is 0.
#pragma once

#include <cstdint>
#include <functional>

namespace gravlin {

class tadjlist;
class tivec;
class tsvec;

// The sum, in Extended, over the nodes j <> i at a distance d > 0 in d (a distance vector from
// i, as bfsdistfrom gives it, -1 for unreached) of alpha^d x weight(j). O(n).
long double attenuatedsum(const tivec& d, int32_t i, long double alpha,
                          const std::function<long double(int32_t)>& weight);

// result[i] := (the sum over nodes j <> i reached from i at distance d of alpha^d w1[j] w2[j],
// stored as a Single) x wself[i] / alpha. Unreachable nodes add nothing. alpha = 0 cannot be
// divided by: every cell 1E38, errorcode 1, false. n breadth-first searches, O(n (n + arcs)).
bool alphaleverage(tsvec& result, const tadjlist& adj, const tsvec& wself, float alpha,
                   const tsvec& w1, const tsvec& w2);
// result[i] := wself[i] x the sum over i's alters j (as listed, duplicates and loops included)
// of w1[j] w2[j].
bool leverage(tsvec& result, const tadjlist& adj, const tsvec& wself, const tsvec& w1,
              const tsvec& w2);
// result[j] := w2[j] x the mean of w1[i] over the arcs i -> j; 0 without such an arc.
bool prospectness(tsvec& result, const tadjlist& adj, const tsvec& w1, const tsvec& w2);

}  // namespace gravlin
