// Ordination of one relation's tie values: the proximities, their metric scaling by moving one
// node at a time with the downhill simplex, and the stress of one node's place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gravlin {

class evector;
class tlongrun;
class tprogressbar;
class tsmat;

// Where the run writes its lines (the dialog's memo).
using tmemosink = std::function<void(const std::string&)>;

// The proximities of relation relnum over the available nodes (rows listed in p.rdsl): the
// union-symmetrised weights rescaled onto 0..1 by their range over every cell below 1E37,
// turned round for similarities; cells of 1E37 or more become 0 on the diagonal and the
// middle value elsewhere; with useted the additive constant follows. False when the matrix
// cannot be had, or when run (nullable) asked to stop the additive constant. O(n^2), O(n^3)
// with useted.
bool ordinationproximities(tsmat& p, int32_t relnum, bool similarities, bool useted,
                           tlongrun* run = nullptr);

// The stress of row k placed at c (2 cells) against the proximities p and the other rows of
// crd: sqrt(sum (d - p)^2 / sum d^2) over the rows whose proximity is below 1E37, 0 when the
// squared distances sum below 1e-7. O(n).
long double pointstress(const evector& c, const tsmat& p, const tsmat& crd, int32_t k);

// Iterative metric scaling of relation relnum into the places of the available nodes: a
// classical start, then passes of one simplex per node until 100 passes, 6 calm passes in all
// or the stop flag. memo gets "Iteration:  Stress" and one line per pass; progress (nullable)
// starts at 0, steps once a pass up to 100 and shows its maximum once the run is done (a
// stopped run leaves it where it stopped). Fewer than 2 available nodes, or no such relation:
// nothing changes. Shows the Stop dialog, and clears the stop flag at the end; Stop during the
// proximities or the classical start changes nothing, during the passes it ends them and the
// places so far are taken. When the proximities and the start's copy cannot be had: the
// memory message and nothing changes. configuration (nullable) receives the final
// coordinates, row k the k-th available node. O(passes * n^2 * evaluations).
void runmetric(int32_t relnum, bool similarities, bool useted, const tmemosink& memo,
               tprogressbar* progress, tsmat* configuration = nullptr);

}  // namespace gravlin
