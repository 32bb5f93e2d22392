// Girvan-Newman clustering: the ties of largest edge betweenness are removed step by step, the
// partitions into components met on the way are recorded, scored by modularity and stored as
// node attributes.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/usvd.h"

namespace gravlin {

class tdmat;
class tdvec;
class tlongrun;

// One recorded partition: its number of clusters and the component of every list row
// (entries 1..n; entry 0 unused).
struct tngpartition {
    int32_t clusters = 0;
    std::vector<int32_t> component;
};
using tngpartitions = std::vector<tngpartition>;

// Brandes' edge betweenness of the list adj (n rows): eb is made n x n of zeros, then for every
// source s and every predecessor v of w on a shortest path from s, c := sigma(v) / sigma(w) x
// (1 + delta(w)), narrowed to Single, is added to delta(v) and eb[v, w]; delta(w) is added to
// nodebet[w] for w <> s (nodebet sized to n, zeroed). On a symmetric list eb[v, w] = eb[w, v].
// Path counts are long double. O(n x arcs) time, O(n^2) memory.
void edgebetweenness(const tadjlist& adj, tdmat& eb, tdvec& nodebet);

// The removal loop's working network over a list adj: the live ties as arcs in ascending order
// per row, each with its edge betweenness. A value sums only the sources of its own component,
// in ascending order, so recomputing just the components that lost ties in the last removal
// gives every value that edgebetweenness gives over the live list, bit for bit. The first
// values follow adj's own row order (and duplicates), as edgebetweenness over adj does; after
// a removal rows are in ascending order. The searches walk flat rows of the live arcs and take
// the predecessors of a node from its incoming arcs, which gives each arc and each dependency
// the same sums in the same order as predecessor lists would. O(n + arcs) memory.
class tngworklist {
public:
    explicit tngworklist(const tadjlist& adj);

    // Brings the values up to date: Brandes' accumulation from every source of each component
    // that lost ties (every component at first). run (nullable) hears of every source, out of
    // n; when it asks to stop the values are left half made and the result is false.
    // O(sources x arcs) of those components.
    bool updatebetweenness(tlongrun* run = nullptr);
    // The value of live arc i -> j; 0 when there is none.
    double value(int32_t i, int32_t j) const;
    // The largest value over live arcs other than self-loops, rounded to 0.001 (halves to
    // even); 0 without such arcs.
    double largestrounded() const;
    // Removes every tie whose rounded value, or its reverse arc's, is at least mx, finds the
    // components of the live list (numbered as adjcomponents numbers them) and marks those that
    // hold an end of a removed tie for recomputation. Answers the live arcs left (self-loops
    // included). O(n + arcs log arcs).
    int32_t removelargest(double mx);
    // The live arcs.
    int32_t livearcs() const;
    // The components found by the last removal, and their number (0 before any removal).
    const tivec& components() const { return comp_; }
    int32_t clusters() const { return clusters_; }

private:
    int64_t arcindex(int32_t i, int32_t j) const;
    void accumulate(int32_t s);
    // Row i of the walk: its live arcs in ascending order.
    void rebuildwalk(int32_t i);
    // The incoming arcs of every node, from the walk.
    void rebuildincoming();
    // comp_ and clusters_ from the walk.
    void findcomponents();

    int32_t n_ = 0;
    // Distinct in-range arcs, row i in start_[i] .. start_[i + 1] - 1, alters ascending.
    std::vector<int64_t> start_;
    std::vector<int32_t> alter_;
    std::vector<int32_t> tail_;  // the row of each arc
    std::vector<char> live_;
    std::vector<double> value_;
    // The arcs the searches walk: row i in walkstart_[i] .. + walkcount_[i] - 1, adj's rows at
    // first (duplicates as often as adj names them), the live arcs after a removal.
    std::vector<int64_t> walkstart_;
    std::vector<int32_t> walkcount_, walkto_;
    std::vector<int64_t> walkarc_;
    // The walk's arcs by head: node w's in instart_[w] .. instart_[w + 1] - 1, each its tail
    // and arc.
    std::vector<int64_t> instart_;
    std::vector<int32_t> infrom_;
    std::vector<int64_t> inarc_;
    std::vector<char> stale_;  // per node: its component must be recomputed
    bool canonical_ = true;    // adj's rows already were the live arcs in ascending order
    tivec comp_;  // components of the live list after the last removal; all 1 before
    int32_t clusters_ = 0;
    // Scratch of the searches.
    std::vector<int32_t> order_, dist_;
    std::vector<long double> sigma_, delta_;
};

// Newman's Q of partition row (1-based) of parts over the arcs of adj: e[c(i), c(j)] counts
// the arcs i -> j over their number L; Q := sum over clusters r of e[r, r] - a[r] b[r], a and
// b the row and column sums of e. 0 for a list without arcs or a row outside parts.
double modularity(const tadjlist& adj, const tngpartitions& parts, int32_t row);

// Removes from a working copy of the symmetric list adj, step by step, every tie whose rounded
// (to 0.001, halves to even) edge betweenness equals the largest, and appends to parts each
// partition into components whose cluster count exceeds the last one recorded and lies within
// nmin..nmax. Stops after n (n - 1) / 2 steps, when clusters >= n, arcs < 2, clusters >= nmax,
// the largest value is below 0.0001, or clusters > nmax. Writes no file. The memo gets "Thinking ..." and a
// progress line every 100 steps. run (nullable) is told each step as the phase "Step " + step
// and hears of every source the step searches from, out of n; when it asks to stop, parts is
// emptied and the result is false. O(steps x n x arcs).
bool girvannewman(const tadjlist& adj, tngpartitions& parts, int32_t nmin, int32_t nmax,
                  const linesink& memo, tlongrun* run = nullptr);

// Writes " ", "Partition information:" and one line per partition to memo and stores each as
// the attribute "*ngPart_" + clusters + " (Q=" + Q + ")" over all nodes: the padded component
// ("%5d") for the nodes of adj's rows, "0" for the others. Q keeps its previous value (0 at
// first) when adj has at most one row. The first partition of 2 or more clusters colours the
// nodes and the network is drawn again.
void ngreport(const tadjlist& adj, const tngpartitions& parts, const linesink& memo);

// The clustering of the available links' end nodes (symmetric union), reported as ngreport
// does, then datachanged. Shows the Stop dialog while the ties are removed; a run stopped there
// writes "Stopped." to memo, stores nothing and returns false.
bool runng(int32_t nmin, int32_t nmax, const linesink& memo);

}  // namespace gravlin
