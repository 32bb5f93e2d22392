// The key-actor measures of the analysis dialogs: alpha attenuation and fragmentation of each
// node (the pivotal metrics), and the runs that store them or the prospects-and-levers scores
// as node attributes of the one network.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

class tadjlist;
class tlongrun;
class tprogressbar;
class tsvec;

// result (sized to adj.nr) := for each node i, the sum over the nodes j <> i that i reaches
// along arcs at distance d > 0 of alpha^d x w[j], stored as a Single. w holds adj.nr cells.
// n breadth-first searches on every core (attenuatedsums), run (nullable) hearing of them;
// false, with result half made, when it asks to stop. O(n (n + arcs)).
bool alphaattenuation(tsvec& result, const tadjlist& adj, const tsvec& w, long double alpha,
                      tlongrun* run = nullptr);

// result (sized to adj.nr) := for each node i, F(G without i's ties) - F(G), each F taken as a
// Single, where F = 1 - (the sum over components of s (s - 1)) / (n (n - 1)). Components are
// weak ones: an arc joins its ends whichever way it points, so a renumbering of the nodes never
// changes a value. With fewer than two nodes every cell is the missing value 1E38.
// O(n + arcs).
void fragmentation(tsvec& result, const tadjlist& adj);

// The pivotal metrics dialog's choices.
struct tpivotaloptions {
    bool alphaattenuation = true;  // "Alpha Attenuation"
    bool fragmentation = true;     // "Fragmentation Potential"
    bool shortening = true;        // "Shortening Potential": listed, computes nothing
    int32_t weightattribute = -1;  // attribute position weighting the nodes; -1: all weigh 1
    std::string alphatext = "0.5";
    int32_t sizeby = -1;  // position of the measure in the list above to size by; -1: none
};

// The chosen metrics of the available network (directed, available ties) as attributes
// "Alpha_Attenuation_" + the alpha text as typed and "Fragmentation" through the row map ("-999"
// elsewhere). Weights read with default 0; alpha reads with default 0.5 and, when alpha
// attenuation is chosen and alpha is not in (0, 1], the plain box "Warning: Alpha parameter
// should be more than 0 and less than 1." is shown and the run goes on. Sizes the nodes 2..22
// by the chosen measure when this run made it, then redraws; ends with a node selector refresh.
// The measures are computed in the window's command run (progress "Alpha attenuation: NN%",
// which bar, when given, follows from 0 and returns to 0 at the end; events let through,
// Stop). Answers whether it stored the measures; a stopped run changes nothing, and one that
// cannot get its memory shows the memory message and changes nothing.
bool runpivotalmetrics(const tpivotaloptions& options, tprogressbar* bar = nullptr);

// The prospects-and-levers dialog's choices.
struct tprospectsoptions {
    bool prospects = true;    // "Prospects"
    bool levers = true;       // "Levers"
    bool alphalevers = true;  // "Alpha Levers"
    int32_t adoption = -1;    // attribute position of adoption; -1: none chosen
    int32_t nonadoption = -1;  // attribute position of non-adoption; -1 (or any position
                               // outside the attributes): 1 minus adoption
    int32_t importance = -1;   // attribute position of importance; -1: all weigh 1
    std::string alphatext = "0.5";
    int32_t direction = 1;  // 0 "i --> j", 1 "i <-- j" (the arcs reversed)
    int32_t sizeby = -1;    // position of the measure in the list above to size by; -1: none
};

// The chosen scores of the available network as "Alpha_Leverage", "Leverage" and
// "Prospectness" (in that order) through the row map. Adoption and non-adoption are rescaled
// onto 0..1 (a range of 0 taken as 1), importance divided by its sum when that is positive.
// Without an adoption attribute the plain box "You did not select an adoption/friendliness
// index" is shown, errorcode is 2 and nothing changes. The alpha warning, sizing and refresh are
// those of runpivotalmetrics, the warning asked for by "Alpha Levers", the progress (and bar)
// that of "Alpha levers". Alpha 0 stores the missing value as every alpha leverage and goes
// on. Answers, stops and fails as runpivotalmetrics.
bool runprospectsandlevers(const tprospectsoptions& options, tprogressbar* bar = nullptr);

}  // namespace gravlin
