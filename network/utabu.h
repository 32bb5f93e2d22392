// Tabu search over partitions: a partition of n nodes into k classes that minimises a fitness
// function the caller supplies, one node moving per step to the class with the best change,
// recently left classes forbidden for a while.
#pragma once

#include <cstdint>
#include <functional>

namespace gravlin {

class tivec;

// The fitness of a partition (lower is better); setting stop ends the search at once. The
// search calls it in a fixed order, so a callback may keep state: the start, then the move
// changes by node 1..n and class 1..k.
using tfitnessfunction =
    std::function<long double(tivec& partition, int32_t userdata, bool& stop)>;

// Searches from the start partition part (entries 1..k for nodes 1..n) in blocks of patience
// moves, a node that cannot improve kept from returning to the class it left for tenure moves,
// until a block finds no new best, the fitness falls below target, or the callback stops. part
// receives the best partition found and best its fitness (1E38 when none). A class is never
// emptied by a move. With k = 1 best is the start's fitness. A start entry outside 1..k (or a
// part with fewer than n cells) shows the error box "ERROR: Starting partition in TABU
// procedure is invalid." and changes nothing. When the start's fitness is below target already
// it is returned unchanged. A refused allocation ends the search silently. Each move costs
// n x k fitness calls. Returns the stop flag as the callback last set it.
bool tabusearch(tivec& part, float& best, int32_t n, int32_t userdata,
                const tfitnessfunction& fitness, int32_t tenure, int32_t patience, int32_t k,
                float target);

}  // namespace gravlin
