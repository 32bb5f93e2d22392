// K-cores of the older build: core numbers by peeling a dense 0/1 adjacency matrix, stored as
// the "*K-core" attribute the current build's routine also stores.
#pragma once

#include <cstdint>
#include <vector>

namespace gravlin {

class tbmat;
class tivec;

// The removals of each peeling step that removed something, in order; each step's nodes in
// node order.
using tpeelingsteps = std::vector<std::vector<int32_t>>;

// Core numbers of nodes 1..np of the symmetric 0/1 matrix a (np x np; a cell above 0 is a tie,
// the diagonal is never read) into core (sized to np). At threshold j = 1, 2, ... every
// remaining node with fewer than j remaining neighbours is removed at once with core j - 1,
// and the step repeats until it removes nothing; the next threshold follows while nodes remain.
// Degrees are counted once and lowered by each step's removals, so the whole run is O(np^2).
// With steps, each step's removals are appended to it. Throws allocationerror when the work
// vectors cannot be sized.
void peelcores(const tbmat& a, int32_t np, tivec& core, tpeelingsteps* steps = nullptr);

// "*K-core" of every node from the undirected graph of the available links (opposite arcs are
// one neighbour; a loop is none): made the current attribute, then datachanged. When the matrix
// or a work vector cannot be had, the error box "Unable to allocate memory." shows and nothing
// is stored. O(np^2 + nl) time, np^2 cells of memory.
void kcoresattributeold();

// Fills the K-cores command's slot for the older build with kcoresattributeold.
void installolderkcores();

}  // namespace gravlin
