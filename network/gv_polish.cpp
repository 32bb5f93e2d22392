/*
 * Polishes a partition of the actors in the available links. buildactors makes the adjacency list,
 * and getstartingpartition deals the first groups from an attribute or at random. Then each
 * iteration runs moveactor over every actor, keeping a trial move only when it raises the
 * agreement. In the incremental form startcounts builds per-actor tie counts, best groups and the
 * agreement once. place keeps them current on every move, so moveactor's trials cost only the
 * mover's neighbourhood. run wraps this with Stop handling and stores the result as the "Polished"
 * attribute.
 */
#include "network/gv_polish.h"

#include <algorithm>
#include <unordered_map>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/utstrvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/gv_host.h"

namespace gravlin {

namespace {

// Every index passed here is non-negative: actors, groups and counts.
std::size_t at(int32_t i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

bool tpolishcore::buildactors() {
    // nactors follows the list, and is 0 when it cannot be built, so later loops do nothing.
    const bool built = graph.buildactivenonisolateadjlist(adj, true);
    nactors = built ? adj.nr : 0;
    return built;
}

bool tpolishcore::getstartingpartition() {
    // p is sized before either start path fills it.
    p.allocate(nactors, true);
    p.n = nactors;
    if (!start.random && start.attribute >= 0) {
        // Positions at or past the attribute count are rejected rather than read.
        if (start.attribute >= graph.alist.count()) return false;
        tstrvec texts;
        graph.exportattribute(texts, start.attribute, &adj.rdsl);
        // Every actor needs a group, so an empty text is numbered like any other value (a
        // frequency table would skip it and leave the later actors without theirs).
        std::unordered_map<std::string, int32_t> group;
        for (int32_t i = 1; i <= nactors; ++i) {
            // emplace keeps the first number given to a text. Example: texts "a","b","a","" give
            // groups 1,2,1,3.
            const auto [it, added] =
                group.emplace(texts.getvalue(i), static_cast<int32_t>(group.size()) + 1);
            p.setvalue(i, it->second);
        }
        ngroups = static_cast<int32_t>(group.size());
        startcounts();
        return true;
    }
    // A text that is not an integer reads as 0 and is rejected below.
    ngroups = getintdef(start.groups, 0);
    if (ngroups < 1) {
        errormsg("The number of groups must be at least 1.");
        return false;
    }
    // Every actor's tie count in every group.
    if (!enoughmemory("the groups", nactors, int64_t{ngroups} + 1, sizeof(int32_t))) return false;
    // A round-robin deal keeps group sizes within one of each other before the permutation mixes
    // them.
    for (int32_t i = 1; i <= nactors; ++i) p.setvalue(i, (i - 1) % ngroups + 1);
    p.randomlypermute(true);
    startcounts();
    return true;
}

std::size_t tpolishcore::cell(int32_t i, int32_t g) const {
    // Rows have ngroups+1 cells so that row[g] works for g in 1..ngroups; column 0 is unused.
    // Example: ngroups 2, cell(3,1) = 3*3+1 = 10.
    return at(i) * at(ngroups + 1) + at(g);
}

int32_t tpolishcore::bestgroup(const int32_t* row, int32_t i) const {
    int32_t best = 0, most = 0;
    for (int32_t g = 1; g <= ngroups; ++g)
        if (row[g] > most) best = g, most = row[g];
    return best != 0 ? best : p.getvalue(i);
}

int32_t tpolishcore::agreement() const {
    std::vector<int32_t> row(at(ngroups) + 1);
    int32_t agree = 0;
    for (int32_t i = 1; i <= nactors; ++i) {
        std::fill(row.begin(), row.end(), 0);
        // A full recount of every actor's row, used when the incremental form is off.
        for (int32_t k = 1; k <= adj.nalter(i); ++k) ++row[at(p.getvalue(adj.getalter(i, k)))];
        if (bestgroup(row.data(), i) == p.getvalue(i)) ++agree;
    }
    return agree;
}

void tpolishcore::startcounts() {
    // Group sizes are kept in both forms, since moveactor needs them.
    size_.assign(at(ngroups) + 1, 0);
    for (int32_t i = 1; i <= nactors; ++i) ++size_[at(p.getvalue(i))];
    if (!incremental) return;
    ties_.assign((at(nactors) + 1) * (at(ngroups) + 1), 0);
    best_.assign(at(nactors) + 1, 0);
    agree_ = 0;
    for (int32_t i = 1; i <= nactors; ++i) {
        for (int32_t k = 1; k <= adj.nalter(i); ++k)
            ++ties_[cell(i, p.getvalue(adj.getalter(i, k)))];
        // &ties_[cell(i,0)] passes i's row so that bestgroup can index it by group.
        best_[at(i)] = bestgroup(&ties_[cell(i, 0)], i);
        if (best_[at(i)] == p.getvalue(i)) ++agree_;
    }
}

void tpolishcore::place(int32_t a, int32_t g) {
    const int32_t from = p.getvalue(a);
    // A move to the actor's own group changes nothing, which also makes moveactor's restore step
    // free.
    if (from == g) return;
    --size_[at(from)];
    ++size_[at(g)];
    if (!incremental) {
        p.setvalue(a, g);
        return;
    }
    // Only a's alters count a among their ties; a itself changes group.
    const bool selfalter = adj.findarc(a, a) > 0;
    const auto agrees = [this](int32_t i) { return best_[at(i)] == p.getvalue(i) ? 1 : 0; };
    // Only a's alters can change their best group or agreement, and a itself changes group. Their
    // contributions are removed before the move and added back after it.
    for (int32_t k = 1; k <= adj.nalter(a); ++k) agree_ -= agrees(adj.getalter(a, k));
    // With a self-loop, a is already among its alters, and counting it here too would count it
    // twice.
    if (!selfalter) agree_ -= agrees(a);
    p.setvalue(a, g);
    for (int32_t k = 1; k <= adj.nalter(a); ++k) {
        const int32_t i = adj.getalter(a, k);
        --ties_[cell(i, from)];
        ++ties_[cell(i, g)];
        // The adjacency holds each link both ways, so a's alters are exactly the rows holding a
        // tie to a.
        best_[at(i)] = bestgroup(&ties_[cell(i, 0)], i);
    }
    best_[at(a)] = bestgroup(&ties_[cell(a, 0)], a);
    for (int32_t k = 1; k <= adj.nalter(a); ++k) agree_ += agrees(adj.getalter(a, k));
    if (!selfalter) agree_ += agrees(a);
}

bool tpolishcore::moveactor(int32_t a) {
    const int32_t own = p.getvalue(a);
    // An actor alone in its group stays, so no group is ever emptied.
    if (size_[at(own)] == 1) return false;
    int32_t best = own, most = currentagreement();
    for (int32_t g = 1; g <= ngroups; ++g) {
        // Each trial is undone before the next, so every group is scored from the same partition.
        place(a, g);
        const int32_t trial = currentagreement();
        place(a, own);
        if (trial > most) best = g, most = trial;
    }
    // The move is made for real only after all trials; best stays own unless some group scored
    // strictly higher.
    place(a, best);
    return best != own;
}

int32_t tpolishcore::iterate(tlongrun* watch) {
    int32_t moves = 0;
    for (int32_t a = 1; a <= nactors; ++a) {
        // Events run, so a Stop is heard, but it ends the loop only between iterations.
        proceeds(watch, a, nactors);
        if (moveactor(a)) ++moves;
    }
    return moves;
}

bool tpolishcore::run(int32_t maxiterations, const std::function<void(int32_t)>& showmoves) {
    // A Stop clicked while no run was going would otherwise end this run before it began.
    stoppressed = false;
    bool stored = false;
    // Only Stop takes input while the run lets events through.
    networkhost().holdinput();
    tcommandrun watch(false);
    watch.phase("Polishing");
    if (buildactors() && getstartingpartition()) {
        int32_t total = 0;
        for (int32_t it = 1; it <= maxiterations; ++it) {
            // The flag is cleared on the way out, so the next run starts clear.
            if (stoppressed || watch.stopped()) {
                stoppressed = false;
                break;
            }
            // total sums moves over all iterations, and showmoves sees that running total.
            total += iterate(&watch);
            if (showmoves) showmoves(total);
        }
        // adj.rdsl maps actors back to nodes for the stored attribute.
        const int32_t a = graph.addattribute("Polished", &p, adj.rdsl);
        if (a >= 0) graph.colorbyattrib(a);
        stored = a >= 0;
    }
    // Runs even when the start failed.
    datachanged();
    messages().processevents();
    return stored;
}

}  // namespace gravlin
