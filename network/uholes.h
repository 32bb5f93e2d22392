// Burt's structural-hole measures (degree, density among the contacts, effective size,
// efficiency, constraint, hierarchy) and betweenness, for the whole network or for each node's
// own ego network, stored as node attributes; and the small ego tools that show one node's ego
// network by activating it and its neighbours.
//
// The measures read the network as a 0/1 tie matrix z given by its arcs (the 1 cells). Every
// tie strength, redundancy and dyadic constraint vanishes off a node's contacts (the nodes it
// has a tie with, either way), so the four tables keep only their contacts' cells and the runs
// take memory and time by the ties, not by n x n cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/utmat.h"
#include "lib/utrealvec.h"

namespace gravlin {

class tadjlist;
class tivec;

// The contacts of nodes 1..n: node i's contacts ascending in node[first[i] .. first[i + 1] - 1],
// each with z[i, j] + z[j, i] (1 or 2) in both.
struct tcontacts {
    int32_t n = 0;
    std::vector<int64_t> first;
    std::vector<int32_t> node;
    std::vector<uint8_t> both;
};

// An n x n table of Single cells that holds only the cells of the nodes' contacts, every other
// cell 0: it reads (fget, iget, vget) and lists (displayasmatrix, writecsv) as the dense
// matrix of the same cells does, Single cells of 1e37 or more counting as missing.
class ttietable : public tmat {
public:
    using tmat::vget;

    ttietable();

    // n x n over contacts, every cell 0; the contacts are shared, not copied.
    void shape(std::shared_ptr<const tcontacts> contacts);
    // The cell of contact slot s (row i's slots are contacts.first[i] ..).
    float& slot(int64_t s) { return values_[static_cast<std::size_t>(s)]; }
    float slot(int64_t s) const { return values_[static_cast<std::size_t>(s)]; }

    // Cell (i, j): a binary search of row i's contacts. O(log contacts).
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    bool isvalid(int32_t i, int32_t j) const override;
    tvariant vget(int32_t i, int32_t j) const override;

protected:
    // The format from the contacts' cells and the zero cells beside them. O(contacts).
    void listingformat(int32_t& w, int32_t& d, bool absolutedefault) const override;
    // Row i's text with the zero cells' text made once. O(n).
    std::string listingcells(int32_t i, int32_t first, int32_t last, int32_t w,
                             int32_t d) const override;

private:
    // Row i's slot of column j; -1 when j is not a contact of i.
    int64_t find(int32_t i, int32_t j) const;

    std::shared_ptr<const tcontacts> contacts_;
    std::vector<float> values_;
};

class tstructuralholes {
public:
    int32_t n = 0;       // nodes of the last run
    int32_t allocn = 0;  // nodes the vectors are sized for; 0 until a success
    ttietable con;       // dyadic constraint c[i, j]
    ttietable r;         // redundancy of j for i
    ttietable p;         // proportional tie strength
    ttietable m;         // marginal tie strength
    double btw = 0;      // 1E38 after allocate; no measure reads it
    tsvec egobet;        // betweenness
    tsvec rconstraint;   // minus the aggregate constraint
    tsvec constraint;    // aggregate constraint
    tsvec indeg, outdeg, deg;
    tsvec density;  // density among the contacts
    tsvec effsize;  // effective size
    tsvec effic;    // efficiency: effective size / degree
    tsvec hier;     // hierarchy

    // Allocates for num nodes when num > 0.
    explicit tstructuralholes(int32_t num = 0);

    // Sizes the ten vectors to num cells, all zero, and the four tables to num x num without
    // contacts; allocn := num on success. Returns errorcode: 1 when an allocation fails, else 0.
    int32_t allocate(int32_t num);
    // Tie strengths of z, the arcs of a 0/1 tie matrix over rows 1..z.nr (repeated arcs and
    // loops change nothing): the contacts, deg, indeg, outdeg, p[i, j] = (z[i, j] + z[j, i]) /
    // s[i] and m[i, j] = the same / its row's largest, s[i] being the row's sum. Throws
    // std::bad_alloc when the allocation cap refuses the contacts. O(n + arcs log arcs).
    void getpm(const tadjlist& z);
    // Redundancy, density, effective size and efficiency; in the current build then the listings
    // of p and r into "p.txt" and "r.txt" of the current folder (a file that cannot be created
    // throws std::runtime_error). O(sum over contact pairs of the smaller contact count, log).
    void getredundancy();
    // Dyadic and aggregate constraint and hierarchy (1E38 where it cannot be computed, 1 for a
    // node with one contact). Time as getredundancy.
    void getconstraint();
    // egobet := the betweenness of z's arcs, every ordered pair once (no halving, no bar).
    // Returns its success. O(n (n + arcs)).
    bool getbetween(const tadjlist& z);
    // allocate(z.nr), getpm, getredundancy, getconstraint and, in the current build,
    // getbetween, stopping at the first failure; the tables take z's row and column labels.
    // With sidefiles false "p.txt" and "r.txt" are left for writesidefiles. Returns errorcode
    // (1 also when the cap refuses the contacts).
    int32_t run(const tadjlist& z, bool sidefiles = true);
    // The listings of p and r into "p.txt" and "r.txt" of the current folder.
    void writesidefiles() const;
    // Node ego's degree, effective size, betweenness, hierarchy, constraint and efficiency (ego
    // 0: node allocn).
    void egoretrieve(int32_t ego, float& degree, float& esize, float& bet, float& hierarchy,
                     float& egoconstraint, float& efficiency) const;

private:
    // Row i's contacts: slots contacts_->first[i] .. first[i + 1] - 1.
    int64_t firstslot(int32_t i) const { return contacts_->first[static_cast<std::size_t>(i)]; }
    int64_t endslot(int32_t i) const { return contacts_->first[static_cast<std::size_t>(i) + 1]; }
    // Calls both(slot of k in i's row, slot of k in j's row) for every common contact k of i and
    // j, k ascending.
    template <class F>
    void commoncontacts(int32_t i, int32_t j, F both) const;

    std::shared_ptr<const tcontacts> contacts_;
    bool sidefiles_ = true;  // getredundancy writes "p.txt" and "r.txt"
};

// The measures of the whole network over the available nodes (the 0/1 adjacency matrix, a
// symmetric link setting both cells) as "Degree", "Density", "EffSize", "Constraint",
// "rConstraint", "Hierarchy" and (current build) "EgoBetween", through the row map ("-999"
// elsewhere). No current attribute. Answers whether it stored them; the memory message and
// nothing stored when the lists, or in the current build the n x n listings of p and r (the
// cap asked for an n x n Single table each), cannot be had.
bool holesattributes();

// The same measures, each available node's computed on its own ego network (its row 1), stored
// for nodes 1..np (empty for the others), then the information box "Structural hole measures
// calculated and added to node attribute database.". "p.txt" and "r.txt" hold the last ego's
// tables. An ego network that cannot be allocated ends the loop: the memory message, nothing
// stored, no box. Answers whether it stored them.
bool egoholesattributes();

// Every node active exactly when listed; then the other end of every active and alive link
// with a listed end becomes active. False and no change when a listed number is outside 1..np.
bool showegonets(const tivec& list);
// showegonets, then a redraw when it succeeded.
void drawegonets(const tivec& list);
// showegonets of node alone; errorcode 1 when it failed.
bool showegonet(int32_t node);

}  // namespace gravlin
