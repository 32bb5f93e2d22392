// The circle layout: every available node on one circle, in an order found by simulated
// annealing of a permutation with segment reversals and segment transports (the travelling-
// salesman scheme), so that tied nodes sit close together.
//
// An order is a vector with element 0 unused: entry i (1-based) is the circle slot of node i.
// The random streams (the move-kind register, the acceptance test's ran1 seed and ran3's seed)
// carry over from one layout to the next and restart with the program-wide reset.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace gravlin {

class smatrix;
class tlongrun;

using tcircleorder = std::vector<int32_t>;

// Ties among the entries 1..n of an order, each end a node number, in one flat list: the cost
// of an order. Every cost is a sum of integer slot distances, kept in 64 bits, so it is exact
// and the same in any order of summing.
class tcircleties {
public:
    // n entries and the ties (from, to); ends outside 1..n are left out, repeats count each time.
    // O(n + ties).
    tcircleties(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& ties);

    int32_t entries() const { return n_; }
    // The sum over the ties of the cyclic distance min(|a - b|, n - |a - b|) between the slots
    // a, b of their ends; or, once the ties read so far (a few dozen at a time) sum to limit or
    // more, that partial sum, which lies between limit and the cost. O(ties).
    int64_t cost(const tcircleorder& order,
                 int64_t limit = std::numeric_limits<int64_t>::max()) const;

private:
    int32_t n_ = 0;
    std::vector<int32_t> from_, to_;
};

// The available ties of the program's network among nodes 1..n, in link order. O(links).
tcircleties availablecircleties(int32_t n);

// Cooling factor between temperatures; 0.9 at start, set to 0.95 by circlelayout.
extern float tfactor;

// The layout command: slots on the circle, the order annealed over 25 temperatures over the
// available ties (tfactor 0.95 and left so), the slots fitted onto the picture (an ellipse),
// every available node moved to its slot (nearest integer, halves to even); then the network
// fills the screen (not square) and is drawn. No nodes: nothing happens. Shows the Stop dialog
// with the annealing's progress; a run stopped there leaves every node where it was.
void circlelayout();

// Improves order (entries 1..n) in place by simulated annealing from T = 0.8, at most nsteps
// temperatures, each ended at T < 0.005, 10 n successes or 100 n tries; a temperature without
// success ends the run. Metropolis keeps the last accepted order, not the best. Fewer than 4
// entries: the order stays as it is and no random number is drawn. Each trial order is priced
// over the flat tie list (a reversal in place, undone when refused) until its cost is sure to
// be refused without a draw: a transport shifts nearly every entry, and a reversal half of
// them on average, so a change taken from the moved entries' ties reads about as many ties
// and was slower. run (nullable) hears of every
// 256 tries, out of 100 n tries per temperature; when it asks to stop, order is the last
// accepted one and the result is false. At most nsteps x 100 n tries of O(n + ties) each.
bool anneal(const tcircleties& ties, tcircleorder& order, int32_t nsteps,
            tlongrun* run = nullptr);

// The cost of order over the available ties of the program's network (n the order's length).
// O(links).
long double circlecost(const tcircleorder& order);

// Row i of m (1..m.nr): angle (i - 1) 360 / m.nr degrees, column 1 its sine, column 2 its
// cosine.
void circleslots(smatrix& m);

// The acceptance test: true for de < 0; false when -de / T < -100; otherwise
// exp(-de / T) > ran1 with the unit's own seed (the only case that draws).
bool metropolis(long double t, long double de);

// The next bit of the move-kind register: bit 0 xor bit 2 xor bit 4 xor bit 13, shifted in
// from the right.
int32_t randombit();

// Reverses the cyclic run of entries p1 .. p2 of order in place.
void reversesegment(tcircleorder& order, int32_t p1, int32_t p2);

// trial := the cyclic run p1 .. p2 of order, then the run from after p3 to before p1, then the
// run from after p2 to p3 (trial sized as order).
void transportsegment(const tcircleorder& order, tcircleorder& trial, int32_t p1, int32_t p2,
                      int32_t p3);

}  // namespace gravlin
