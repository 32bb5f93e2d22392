// Factions: the nodes of the core network (ties between nodes of degree two or more) split
// into k groups by tabu search and polishing sweeps, so that ties fall within groups and not
// between them; pendants join the group of their neighbour. The result is the attribute
// "*Factions" + k.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/usvd.h"
#include "lib/utefficientadjlist.h"
#include "lib/utimat.h"
#include "network/utabu.h"

namespace gravlin {

class tivec;
class tlongrun;

// The integers every fitness is made of, over the ordered pairs of distinct core nodes: w the
// pairs within classes (sum of s(s - 1)), tin and tout the tied pairs within and between
// classes, sd the sum of the distances of the pairs within classes (quality mode only).
struct tpairsums {
    int64_t w = 0, tin = 0, tout = 0, sd = 0;
    friend bool operator==(const tpairsums&, const tpairsums&) = default;
};

// The fitness functions; lower is better.
enum class tfactionsfitness {
    errors,       // E = tout + w - tin: ties between groups plus missing ties within them
    product,      // P = (w - tin) x tout, rounded once to Single
    correlation,  // R: the same-class indicator against the distances over all pairs
};

// One factions run: its settings and working state. The network is read from graph.
class tfactionsrun {
public:
    // k groups; quality selects the correlation search (with distances) over the error count.
    tfactionsrun(int32_t groups, bool qualitymode);

    int32_t k = 0;
    bool quality = false;
    int32_t n = 0;                    // core nodes
    tefficientadjlist core;           // the core network, every edge both ways, each arc once
    std::vector<int32_t> corenode;    // core index 1..n -> node ID (entry 0 unused)
    std::vector<int32_t> pendants;    // node IDs of degree 1, in the order found
    timat dist;                       // core distances (quality), unreachable = n
    double mean = 0, stddev = 0;      // of the n(n - 1) off-diagonal distances
    std::vector<int32_t> classcount;  // 1..k: nodes per class of the last partition counted
    bool stopped = false;             // the last search or polish was stopped by its callback

    // Degrees over the available links (distinct neighbours either way, a self-loop counting
    // its own node); the core numbered by first appearance over the available links, from
    // node first; the pendants remembered once each. O(nodes + links).
    void buildcore();
    // All-pairs breadth-first distances of the core, unreachable pairs n, and their mean and
    // standard deviation (dividing by the count). O(n (n + core arcs)).
    void builddistances();
    // Core node j in class ((j - 1) mod k) + 1.
    void startpartition(tivec& part) const;

    // The pair sums of partition c (1..n) computed afresh; also fills classcount.
    // O(n + core arcs), plus O(n^2) for sd in quality mode.
    tpairsums pairsums(const tivec& c);
    // The fitness of kind from the pair sums, as Extended (P already rounded to Single; R is
    // 0 when there are no pairs or the indicator or the distances do not vary).
    long double fitnessof(tfactionsfitness kind, const tpairsums& s) const;

    // The fitness callback of kind for tabusearch: plain recomputes the sums on every call;
    // cached keeps them for the last partition seen and follows the nodes that changed since,
    // in O(n) (O(degree) for E and P) per changed node. Both give the same values. The
    // callback never stops the search. The returned callback refers to this run.
    tfitnessfunction fitnessfunction(tfactionsfitness kind, bool cached);

    // The tabu search from part: E with goal 0 (speed) or R with goal -1 (quality), tabu
    // value 10, 100 moves per round. Nothing when there is no core. stopped := whether the
    // callback stopped it.
    void search(tivec& part, const tfitnessfunction& fitness);
    // The polishing sweeps minimising P through fitness (a product callback): each core node in
    // turn takes the first other class, in increasing order, whose P is strictly below the best
    // so far; at most 15 sweeps, ending after one without a move. Returns the sweeps made. A
    // callback that stops ends the sweeps at once with the trial move undone and stopped set.
    int32_t polish(tivec& part, const tfitnessfunction& fitness);
    // The fitness of the final partition: R (quality) or E (speed); 0 without a core.
    long double finalfitness(const tivec& part);
    // The texts by node ID (entry 0 unused): "0", a core node's class, a pendant the text of
    // the other end of its first available link, pendants in the order found.
    std::vector<std::string> resulttexts(const tivec& part);

    // Steps after the checks: core, search, sweeps, the memo line "Fitness = " + "%7.3f", the
    // attribute "*Factions" + k on every node, colouring, current attribute, redraw and
    // datachanged. cached selects the fitness callbacks' form. watch (nullable) hears of every
    // fitness call; when it asks to stop, the memo gets "Stopped." and nothing is stored. When
    // the class tables (n x (k + 1)) or, in quality mode, the distances cannot be had: the
    // memory message and nothing stored. True when the attribute was stored.
    bool run(const linesink& memo, bool cached = true, tlongrun* watch = nullptr);
};

// The factions analysis of the network into k groups (quality: correlation with distances).
// k below 1 shows the error box "The number of groups must be at least 1." and changes
// nothing. Shows the Stop dialog while it searches; a run stopped there stores nothing. Time:
// tabu moves x n x (k - 1) fitness updates of O(n).
void runfactions(int32_t k, bool quality, const linesink& memo);

}  // namespace gravlin
