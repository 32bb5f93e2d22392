// Johnson's agglomerative hierarchical clustering of a square matrix of proximities: n - 1
// merges of the two closest clusters, each distinct merge value opening a level whose
// partition and value are recorded.
#pragma once

#include <cstdint>

namespace gravlin {

class timat;
class tlongrun;
class tsmat;
class tsvec;

// The proximity of a merged cluster to another cluster k, from the survivor's size (already
// the merged size), the absorbed cluster's size and their two proximities to k; computed in
// Extended, returned as a Single.
using tlinkfunction = float (*)(int32_t sizep, int32_t sizeq, float dpk, float dqk);

float linkmax(int32_t sizep, int32_t sizeq, float dpk, float dqk);
float linkmin(int32_t sizep, int32_t sizeq, float dpk, float dqk);
// (sizep dpk + sizeq dqk) / (sizep + sizeq).
float linksizeweighted(int32_t sizep, int32_t sizeq, float dpk, float dqk);
// (dpk + dqk) / 2.
float linkmean(int32_t sizep, int32_t sizeq, float dpk, float dqk);

// Clusters the n items of d (n = d's node count; similarities: larger values are closer) with
// method 1 single link, 2 complete link, 3 size-weighted mean, 4 mean. Each merge joins the
// first closest pair (p, q) in the scan a = 2..m, b = 1..a - 1 of the active items, p the later
// one, which survives as the cluster's label; d's rows and columns p are overwritten with the
// merged proximities (d is changed). Each merge value that differs from the last opens a
// level: levels[r] := the value and column r - 1 of part := the partition before the merge;
// the last column holds one cluster and part's column count becomes the number of levels.
// part (n x n) and levels (n) are sized when they have fewer cells. True with errorcode 0;
// a method outside 1..4 gives errorcode 1 and false with d unchanged, as does a refused
// allocation. Fewer than 2 items: nothing merged, part's column count 0, true. Each row keeps
// its closest earlier item, so a merge costs O(n) beyond the rows it disturbs, typically
// O(n^2) in all. run (nullable) hears of every merge; when it asks to stop: errorcode 1, false,
// d and part half done.
bool johnsonhiclus(tsmat& d, timat& part, bool similarities, tsvec& levels, int32_t method,
                   tlongrun* run = nullptr);

// The same with every merge scanning all active pairs, O(n^3): the reference the cached search
// is checked against, for tests and benchmarks.
bool johnsonhiclusreference(tsmat& d, timat& part, bool similarities, tsvec& levels,
                            int32_t method);

}  // namespace gravlin
