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
#include <vector>

namespace gravlin {

class tadjlist;
class tlongrun;
class tsvec;

// For every node i of adj, the sum in Extended over the nodes j <> i at a distance d > 0 from i
// along the arcs of alpha^d x weights[j] (cells 1..n; unreachable nodes add nothing), handed to
// store(i, sum). The searches run as a source sweep on every core: store runs on a worker
// thread and may touch only what belongs to node i. run (nullable) hears of each node on the
// calling thread; false when it asks to stop. n breadth-first searches, O(n (n + arcs)).
bool attenuatedsums(const tadjlist& adj, long double alpha,
                    const std::vector<long double>& weights,
                    const std::function<void(int32_t, long double)>& store,
                    tlongrun* run = nullptr);

// result[i] := (the sum over nodes j <> i reached from i at distance d of alpha^d w1[j] w2[j],
// stored as a Single) x wself[i] / alpha. Unreachable nodes add nothing. alpha = 0 cannot be
// divided by: every cell 1E38, errorcode 1, false. The searches as attenuatedsums, run hearing
// of them; a stopped run leaves result half made, errorcode 1 and false.
bool alphaleverage(tsvec& result, const tadjlist& adj, const tsvec& wself, float alpha,
                   const tsvec& w1, const tsvec& w2, tlongrun* run = nullptr);
// result[i] := wself[i] x the sum over i's alters j (as listed, duplicates and loops included)
// of w1[j] w2[j].
bool leverage(tsvec& result, const tadjlist& adj, const tsvec& wself, const tsvec& w1,
              const tsvec& w2);
// result[j] := w2[j] x the mean of w1[i] over the arcs i -> j; 0 without such an arc.
bool prospectness(tsvec& result, const tadjlist& adj, const tsvec& w1, const tsvec& w2);

}  // namespace gravlin
