// Polishing a partition of the actors (the end nodes of the available links): each actor in
// turn moves to the group that most raises the agreement, the number of actors whose group is
// the one most of their alters belong to. The result is the attribute "Polished".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/utefficientadjlist.h"
#include "lib/utivec.h"

namespace gravlin {

class tlongrun;

// Where a run starts: an attribute's values, or a random deal of groups.
struct tpolishstart {
    bool random = true;        // "Random initial partition"
    int32_t attribute = -1;    // the chosen attribute's position; -1 when none is chosen
    std::string groups = "2";  // "Num Grps", read when the start is random
};

// The polishing state, made once and rebuilt by each run.
class tpolishcore {
public:
    bool stoppressed = false;  // set by Stop, seen at the start of an iteration
    int32_t nactors = 0;       // rows of adj
    int32_t ngroups = 0;
    tivec p;                // group 1..ngroups of each actor 1..nactors
    tefficientadjlist adj;  // every available link both ways; rdsl maps actors to nodes
    tpolishstart start;
    // Trial agreements follow each move through the tie counts it changes (O(degree x
    // ngroups)) instead of recounting every actor (O(links + nactors x ngroups)); the moves
    // are the same either way.
    bool incremental = true;

    // adj over the end nodes of the available links, numbered by first appearance; nactors.
    // False when the list cannot be built.
    bool buildactors();
    // p and ngroups from start: with random unset and an attribute chosen, the actors' texts
    // numbered by first appearance (an empty text is a value of its own); otherwise ngroups :=
    // the groups text as an integer (0 when it is none), the actors dealt 1, 2, ..., ngroups, 1,
    // ... and randomly permuted after reseeding from the clock. False for an attribute outside
    // the list, or (with the error box "The number of groups must be at least 1.") for fewer
    // than one group.
    bool getstartingpartition();
    // The number of actors whose group is their best group: the group holding most of their
    // alters (a positive count, the lowest group on ties), their own when they have no alter
    // in any group. A self-loop makes an actor its own alter. O(links + nactors x ngroups).
    int32_t agreement() const;
    // The move rule for actor a: an actor alone in its group stays; otherwise every group
    // 1..ngroups is tried and a group wins only with an agreement strictly above the best so
    // far, starting from the actor's own group. True when the actor ended in another group.
    bool moveactor(int32_t a);
    // Actors 1..nactors in order under the move rule; returns the moves made. watch (nullable)
    // hears of every actor.
    int32_t iterate(tlongrun* watch = nullptr);
    // A whole run: stoppressed cleared, actors and start built, up to maxiterations
    // iterations (a Stop seen at the start of one ends the loop), showmoves given the running
    // total after each; then "Polished" (nodes outside the list "-999"), nodes coloured by it,
    // datachanged and one pump of pending events. A failed start stores nothing; datachanged
    // and the pump still run; a group table that cannot be had (actors x groups) fails the
    // start with the memory message. While it runs the window holds input back but for Stop
    // (stoppressed, or the Stop dialog's flag), and events run a few times a second. Returns
    // whether the attribute was stored.
    bool run(int32_t maxiterations, const std::function<void(int32_t)>& showmoves);

private:
    std::vector<int32_t> size_;  // actors per group
    // Incremental form: ties_[i][g] the alters of i in group g, best_[i] i's best group,
    // agree_ the agreement.
    std::vector<int32_t> ties_, best_;
    int32_t agree_ = 0;

    std::size_t cell(int32_t i, int32_t g) const;
    void startcounts();
    // The best group of actor i from its row of tie counts.
    int32_t bestgroup(const int32_t* row, int32_t i) const;
    // Actor a into group g, the counts (and in the incremental form the best groups and the
    // agreement) following.
    void place(int32_t a, int32_t g);
    int32_t currentagreement() const { return incremental ? agree_ : agreement(); }
};

}  // namespace gravlin
