// The circle layout: every available node on one circle, in an order found by simulated
// annealing of a permutation with segment reversals and segment transports (the travelling-
// salesman scheme), so that tied nodes sit close together.
//
// An order is a vector with element 0 unused: entry i (1-based) is the circle slot of node i.
// The random streams (the move-kind register, the acceptance test's ran1 seed and ran3's seed)
// carry over from one layout to the next and restart with the program-wide reset.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class smatrix;

using tcircleorder = std::vector<int32_t>;
// A cost of an order.
using tordercost = long double (*)(const tcircleorder& order);

// Cooling factor between temperatures; 0.9 at start, set to 0.95 by circlelayout.
extern float tfactor;

// The layout command: slots on the circle, the order annealed over 25 temperatures with
// circlecost (tfactor 0.95 and left so), the slots fitted onto the picture (an ellipse),
// every available node moved to its slot (nearest integer, halves to even); then the network
// fills the screen (not square) and is drawn. No nodes: nothing happens.
void circlelayout();

// Improves order (entries 1..n) in place by simulated annealing from T = 0.8, at most nsteps
// temperatures, each ended at T < 0.005, 10 n successes or 100 n tries; a temperature without
// success ends the run. Metropolis keeps the last accepted order, not the best. Fewer than 4
// entries: the order stays as it is and no random number is drawn. Cost: one full cost per
// trial, at most 100 n trials per temperature.
void anneal(tordercost cost, tcircleorder& order, int32_t nsteps);

// The sum over every available tie of the cyclic distance min(|a - b|, n - |a - b|) between the
// slots a, b of its end nodes (n the order's length). O(ties).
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
