// Simmelian ties: each available tie classed by whether it is reciprocated and whether its two
// ends also share a partner they are reciprocally tied to, stored as four relations.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class tadjlist;

// The reciprocated neighbours of every row of a directed list, kept sorted so that the
// Simmelian tests need no scan over all rows.
class treciprocalsets {
public:
    // Rows 1..adj.nr; loops and alters outside 1..nr are left out. Throws std::bad_alloc when
    // the allocation cap refuses the sets. O(arcs log arcs) time, O(n + arcs) memory.
    explicit treciprocalsets(const tadjlist& adj);
    // The arc b -> a exists (a and b within 1..nr).
    bool reciprocated(int32_t a, int32_t b) const;
    // Some node k other than a and b has arcs both ways with a and both ways with b: the
    // shorter of the two neighbour sets is walked against the longer. O(d log d).
    bool sharedpartner(int32_t a, int32_t b) const;

private:
    std::vector<std::vector<int32_t>> out_;     // sorted alters of each row
    std::vector<std::vector<int32_t>> mutual_;  // sorted reciprocated alters of each row
};

// Finds or appends (ignoring case) the relations "Simmelian", "Sole-Symmetric", "Asymmetric"
// and "Simmelian Decomp", sets all four weights of every link to 0, then for every available
// link a -> b with a <> b: reciprocated and sharing a partner: Simmelian 1, Decomp 3;
// reciprocated only: Sole-Symmetric 1, Decomp 2; otherwise Asymmetric 1, Decomp 1. Only
// available links count as arcs. Refreshes the tie selector. When the lists cannot get their
// memory: the memory message, no relation added or changed, and false.
bool simmelianties();

}  // namespace gravlin
