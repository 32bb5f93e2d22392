// Burt's structural-hole measures (degree, density among the contacts, effective size,
// efficiency, constraint, hierarchy) and betweenness, for the whole network or for each node's
// own ego network, stored as node attributes; and the small ego tools that show one node's ego
// network by activating it and its neighbours.
#pragma once

#include <cstdint>

#include "lib/utrealvec.h"
#include "lib/utsmat.h"

namespace gravlin {

class tivec;
class tmat;

class tstructuralholes {
public:
    int32_t n = 0;       // nodes of the last run
    int32_t allocn = 0;  // nodes the matrices and vectors are sized for; 0 until a success
    tsmat con;           // dyadic constraint c[i, j]
    tsmat r;             // redundancy of j for i
    tsmat p;             // proportional tie strength
    tsmat m;             // marginal tie strength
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

    // Sizes p, m, r and con to num x num and the ten vectors to num cells, all zero; allocn :=
    // num on success. Returns errorcode: 1 as soon as one allocation fails, else 0.
    int32_t allocate(int32_t num);
    // Tie strengths of z (square, n x n), both directions summed, the diagonal ignored: deg,
    // indeg, outdeg, p[i, j] = (z[i, j] + z[j, i]) / s[i] and m[i, j] = the same / its row's
    // largest. O(n^2).
    void getpm(const tmat& z);
    // Redundancy, density, effective size and efficiency; in the current build then the listings
    // of p and r into "p.txt" and "r.txt" of the current folder (a file that cannot be created
    // throws std::runtime_error). O(n^3).
    void getredundancy();
    // Dyadic and aggregate constraint and hierarchy (1E38 where it cannot be computed, 1 for a
    // node with one contact). O(n^3).
    void getconstraint();
    // egobet := the betweenness of the node list of z's cells above 0, every ordered pair once
    // (no halving, no bar). Returns its success.
    bool getbetween(const tmat& z);
    // allocate(z.nr), getpm, getredundancy, getconstraint and, in the current build,
    // getbetween, stopping at the first failure; the matrices take z's row and column labels.
    // With sidefiles false "p.txt" and "r.txt" are left for writesidefiles. Returns errorcode.
    int32_t run(const tmat& z, bool sidefiles = true);
    // The listings of p and r into "p.txt" and "r.txt" of the current folder.
    void writesidefiles() const;
    // Node ego's degree, effective size, betweenness, hierarchy, constraint and efficiency (ego
    // 0: node allocn).
    void egoretrieve(int32_t ego, float& degree, float& esize, float& bet, float& hierarchy,
                     float& egoconstraint, float& efficiency) const;

private:
    bool sidefiles_ = true;  // getredundancy writes "p.txt" and "r.txt"
};

// The measures of the whole network over the available nodes (the 0/1 adjacency matrix, a
// symmetric link setting both cells) as "Degree", "Density", "EffSize", "Constraint",
// "rConstraint", "Hierarchy" and (current build) "EgoBetween", through the matrix's row map
// ("-999" elsewhere). No current attribute; nothing stored when the run fails.
void holesattributes();

// The same measures, each available node's computed on its own ego network (its row 1), stored
// for nodes 1..np (empty for the others), then the information box "Structural hole measures
// calculated and added to node attribute database.". "p.txt" and "r.txt" hold the last ego's
// matrices. An ego network that cannot be allocated ends the loop: nothing stored, no box.
void egoholesattributes();

// Every node active exactly when listed; then the other end of every active and alive link
// with a listed end becomes active. False and no change when a listed number is outside 1..np.
bool showegonets(const tivec& list);
// showegonets, then a redraw when it succeeded.
void drawegonets(const tivec& list);
// showegonets of node alone; errorcode 1 when it failed.
bool showegonet(int32_t node);

}  // namespace gravlin
