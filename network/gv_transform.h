// Transforms that change the network itself rather than its looks: a relation tying the nodes
// that share an attribute value, collapsing the nodes of each value into one super-node,
// deleting and restoring nodes and ties by status, reversing tie directions, and the random
// network with the arithmetic that keeps its four figures in step. The dialogs call these; each
// works on graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utvec.h"

namespace gravlin {

// One candidate pair of the random network: node indices i and j and its sort key x.
struct tcell {
    int32_t i = 0;
    int32_t j = 0;
    float x = 0;
};

// A 1-based list of cells (element 0 unused) that sorts by its keys through tvec's Shell sort.
class tCellList : public tvec {
public:
    std::vector<tcell> cell;

    tCellList() = default;
    ~tCellList() override;

    using tvec::allocate;

    // Count 0 and room for num cells; num <= 0 empties the list; cells 1..num zeroed when
    // asked. Throws allocationerror ("Unable to allocate memory.") when allocationcap or the
    // machine refuses. Returns true.
    bool allocate(int32_t num, bool zero) override;
    void dealloc() override;
    int32_t getallocn() const override;
    // Comparisons of the keys of cells i and j.
    bool equal(int32_t i, int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    bool morethan(int32_t i, int32_t j) const override;
    // Exchanges two whole cells.
    void swap(int32_t i, int32_t j) override;

    // Appends the cell (i, j, x), growing the list when full; returns the new count. Throws
    // allocationerror when it cannot grow.
    int32_t addcell(int32_t i, int32_t j, float x);
};

// ---- Attribute to relation ---------------------------------------------------------------------

// For every pair of available nodes i > j (i ascending, then j ascending) whose texts of the
// attribute are exactly equal: weight 1 in the relation (appended when new) on the first
// available link i -> j, a new link when there is none, then the same for j -> i. The relation
// becomes current, the tie selector is refreshed and the network redrawn. An unknown attribute
// name changes nothing. O(np + pairs), links found through an index.
void cattribtorelation(const std::string& attribute, const std::string& relation);

// ---- Collapse nodes by attribute ---------------------------------------------------------------

// Ways of aggregating the weights of the ties between two groups (the dialog's method index).
enum collapsemethod : int32_t { cmsum, cmaverage, cmminimum, cmmaximum, cmfrequency, cmpresent };

// Groups the available nodes by their text of the attribute (empty texts form no group), gives
// each group a super-node at the rounded mean position (the first node keyed "G-" + text not
// already taken in this run, else a new one), and ties super-node a to b in every relation
// with the aggregate (by method) of the non-zero, non-missing weights of the available links
// from group a to group b. Then every node but this run's super-nodes is inactive with
// attribute "SuperNode" "0", the super-nodes active with "1"; datachanged and a redraw. An
// unknown attribute changes nothing. O(np + nr * nl) with hashed lookups.
void collapsenodes(const std::string& attribute, int32_t method);

// ---- Delete and restore ------------------------------------------------------------------------

// Changes the status of nodes (which: 0 selected, 1 available, 2 inactive, 3 dead) to status
// (0 dead, 1 inactive, 2 active), or, for a change that cannot apply, changes nothing and
// returns its "Dude, ..." text (empty otherwise). Either way every node is then unselected, the
// network redrawn and datachanged run.
std::string deleterestorenodes(int32_t which, int32_t status);
// The same over links, their selected flags standing for selected nodes.
std::string deleterestoreties(int32_t which, int32_t status);

// ---- Reverse directions ------------------------------------------------------------------------

// Exchanges the two ends of every link (only the available ones when onlyavailable) and
// redraws; weights and sym stay.
void reversedirections(bool onlyavailable);

// ---- Random network ----------------------------------------------------------------------------

// The relation of a random network's ties.
inline constexpr const char* randomrelation = "*Random";

// Replaces the network (through the host's File > New) by n nodes at random places (y drawn
// before x, each below 400) named by their numbers, and ties the first t pairs of a random
// order: every ordered pair when directed, else every pair i > j with links both ways, each
// with weight 1 in the one relation randomrelation, the current one. A tie
// count above the number of pairs takes every pair. Then the nodes fill the picture, the
// network is drawn without clearing and the refresh of a load runs (datachanged: the selectors,
// networkloaded, networkversion, the counts). Before the pair list is made the host asks about
// unsaved changes (confirmreplace). Negative n or t, or the question cancelled: false and
// nothing changes. Throws allocationerror, with the network as it was, when the pair list
// cannot be had. O(n^2 log n).
bool randomgraph(int32_t n, int32_t t, bool directed);

// The texts of the random network dialog's four edits, its link type and which of ties (2),
// density (3) and average degree (4) was typed last (0 none).
struct trandomfigures {
    std::string nodes = "10";
    std::string ties = "10";
    std::string density = "0";
    std::string degree = "0";
    bool directed = false;
    int32_t last = 0;
};

// Recomputes the figures from the edit named by edited (2, 3 or 4; anything else does
// nothing) and makes it last: ties give density and degree; a density or a degree gives the
// tie count and the other one. Numbers follow the program's decimal separator; a text that is
// not a number (a non-integer count reads 0) leaves the others as they are, and so does a tie
// count outside 0..2147483647.
void randomgraphfigures(trandomfigures& figures, int32_t edited);

}  // namespace gravlin
