// The thin analysis runs behind the analysis dialogs: each collects what its dialog chose, calls
// the analysis on the one network and stores or shows the result. No window is reached except
// through the network host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

class tprogressbar;

// The directed (or undirected) centralities of the available network with the bar moved to 0
// before and after; infinityindex is the "Infinite distances" choice (0: an unreachable pair
// counts the node count, 1: distances within components). When sizeby names an existing
// attribute (looked up as sizebyattrib looks names up) the nodes are sized 2..22 by it. Then
// the drawing is redrawn and the node selector refreshed; none of this when the centralities
// could not be stored. bar may be null.
void runcentrality(bool directed, int32_t infinityindex, const std::string& sizeby,
                   tprogressbar* bar);

// "Length Betweenness" of the available nodes, then a node selector refresh.
void runprecentrality();

// "*Components" (made current) and "*Component Size", then, when they were stored, the available
// nodes coloured and/or shaped by the components as asked.
void runcomponents(bool color, bool shape);

// How apply treats a link.
enum class tieclass : int8_t {
    untouched,     // not available (or an end outside the node numbering)
    reciprocal,    // its reverse exists: an available reverse link, a sym link, or a loop
    nonreciprocal  // no reverse
};

// The class of every link 1..nl (cell 0 unused), from the 0/1 matrix of all nodes, where a sym
// link also sets its reverse cell. np^2 cells; kept as the reference for reciprocaltieclasses.
std::vector<tieclass> reciprocaltieclassesbymatrix();

// The same classes from a hash set of the available (from, to) pairs and the reverses of sym
// links: O(nl) expected time and memory.
std::vector<tieclass> reciprocaltieclasses();

// The choices of the two groups of the reciprocal ties dialog.
struct treciprocaloptions {
    TColor recipcolor = clRed;
    bool userecipcolor = true;  // "Line color:"
    int32_t recipwidth = 1;
    bool userecipwidth = true;  // "Line thickness:"
    TColor nonrecipcolor = clBlue;
    bool usenonrecipcolor = true;
    int32_t nonrecipwidth = 2;
    bool usenonrecipwidth = true;
};

// Every available link takes its group's colour and width (each only when its box is checked);
// other links stay as they are. Then the drawing is redrawn.
void applyreciprocalties(const treciprocaloptions& options);

// One row of a node's attribute view.
struct tattributerow {
    std::string key;    // the attribute name, every "=" shown as ":"
    std::string value;  // the node's text of that attribute
};

// The rows of the attribute view of node (1 <= node <= np): one per attribute name in order
// ("ID" first). Empty when node is out of range. O(number of attributes).
std::vector<tattributerow> nodeattributerows(int32_t node);

}  // namespace gravlin
