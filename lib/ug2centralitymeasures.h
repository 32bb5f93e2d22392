// Betweenness centrality of a node list by Brandes' method: one breadth-first search per source
// counting shortest paths (sigma, Extended), then the dependencies (delta, Extended) propagated
// back in order of decreasing distance, each source's dependencies added to the Single
// betweenness once, in source order. The order of every addition is fixed, so each form below
// gives the same bits: the working form (flat arrays, serial or on threads) and the
// literal form kept beside it as the reference for tests and benchmarks.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class tadjlist;
class tnodelist;
class tprogressbar;
class tsvec;

// A graph in flat arrays: node v's alters are alters[first[v] .. first[v + 1] - 1] in list
// order, duplicates kept; infirst[w] .. infirst[w + 1] - 1 are slots for w's in-arcs. Nodes are
// 1..n; alters outside 1..n are left out.
struct flatgraph {
    int32_t n = 0;
    std::vector<int32_t> first;
    std::vector<int32_t> alters;
    std::vector<int32_t> infirst;
};
flatgraph flatten(const tnodelist& nodes);
flatgraph flatten(const tadjlist& adj);

// bet (n = nodes.nr cells) := the betweenness of every node, following each ego's alters in
// list order (a duplicate arc counts twice in the path counts). undir halves the values (the
// caller passes symmetric lists); norm then divides them by (n - 1)(n - 2), halved with undir,
// when n >= 3. A bar gets maximum n and position 0, a step of 100 at each source that is a
// multiple of 100, and position 0 at the end. errorcode is 1 while the procedure runs and 0
// after it succeeds. An alter of egos 1..n outside 1..n shows the box "can't be!" once and
// gives false with bet untouched; a refused allocation gives false. O(n (n + arcs)); the
// searches run as a source sweep (lib/usourcesweep) on the threads its plan gives.
bool betweennesscentrality(tsvec& bet, tnodelist& nodes, bool undir, bool norm,
                           tprogressbar* bar);
// The same over a graph in flat arrays, every alter within 1..g.n. A search too small to gain
// from threads runs serially.
bool betweennesscentrality(tsvec& bet, const flatgraph& g, bool undir, bool norm,
                           tprogressbar* bar);

// The literal form of the same procedure (stack, circular queue, predecessor node list, every
// array reset per source), with its invariant boxes "v bad", "full" and "empty"; for tests and
// benchmarks. Walks the cursors of nodes.
bool betweennesscentralityreference(tsvec& bet, tnodelist& nodes, bool undir, bool norm,
                                    tprogressbar* bar);

}  // namespace gravlin
