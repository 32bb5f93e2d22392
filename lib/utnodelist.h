// The node list: a directed graph kept as one integer vector of alters per node (the ego), each
// vector with its own iteration cursor (its idx and current). Seen through the matrix
// interface it is a 0/1 matrix whose cell (i, j) is 1 when j is an alter of i, so the matrix
// operations and the cell files read and write it.
//
// Egos are 0..allocnr; ego 0 is a real list that no measure reads. Alters are whatever was put
// in: numbers outside 1..nr are legal contents (grouping lists keep other numbers there), and
// every graph operation (searches, measures, components, closure, copies to matrices) passes
// them by as absent. Searches run over nodes 1..nr; in a list with more columns than rows the
// positions nr + 1..nc read as unreachable. A search leaves the cursor of every node it expands
// rewound. A result container with fewer cells than an operation writes is sized as if it had
// none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/utivec.h"
#include "lib/utmat.h"

namespace gravlin {

class timat;
class tprogressbar;
class tsvec;

class tnodelist : public tmat {
public:
    std::vector<std::unique_ptr<tivec>> egos;  // entries 0..allocnr
    bool loadsymmetric = false;                // read by no operation
    int32_t currentego = 1;                    // the ego of the operations without one

    tnodelist();
    ~tnodelist() override;

    using tmat::alloc;
    using tmat::vget;
    using tmat::vput;

    // The current value of currentego's cursor; nr read and written as the size.
    int32_t currentalter() const { return getcurrent(currentego); }
    int32_t size() const { return nr; }
    void setsize(int32_t x) { nr = x; }

    // ---- Storage -----------------------------------------------------------------------------

    // Egos 0..xnr become new empty lists with room for xnc alters; allocnr := xnr, allocnc :=
    // xnc, allocnm := 1. When the cap refuses or memory runs out the lists are released,
    // allocnr = allocnc = 0 and std::runtime_error carries xnr and xnc separated by a blank.
    bool alloc(int32_t xnr, int32_t xnc);
    // alloc(xnr, 1); with setsize nr, nc, nm := xnr, xnc, xnm. zfill is not used.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    void deallocate() override;
    // nr := nr + numrows; when allocnr falls below nr the array grows to nr + cushion entries,
    // the lists kept and the new ones empty.
    void addrows(int32_t numrows, int32_t cushion);
    // Empties the lists of egos 1..nr (capacity kept, cells zeroed, cursors rewound).
    virtual void Clear();
    // With diagok Clear; without, egos 1..nr keep one loop each when they had one, nothing else.
    void zerofill(bool diagok) override;

    // ---- Matrix view -------------------------------------------------------------------------

    // 1 when j is an alter of i, else 0 (0 for an ego the list does not have).
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    int32_t cellvalue(int32_t i, int32_t j) const { return iget(i, j); }
    tvariant vget(int32_t i, int32_t j) const override;
    // x > 0 adds j to i's list when new; otherwise removes it.
    void fput(int32_t i, int32_t j, long double x) override;
    // The variant as an Integer: 0 removes j from i's list, 1 adds it when new, any other
    // value (or one that does not convert) does nothing.
    void vput(int32_t i, int32_t j, const tvariant& x) override;
    // Does nothing.
    void recode(int32_t op, long double cut, long double newval, bool diagok) override;

    // Cell j of ego's list (0 beyond its cells).
    int32_t getvalue(int32_t i, int32_t j) const;
    int32_t alter(int32_t ego, int32_t j) const { return getvalue(ego, j); }
    int32_t getjthalter(int32_t ego, int32_t j) const { return getvalue(ego, j); }
    // v into cell j of i's list, the cells lengthened when needed; the length is unchanged.
    void putvalue(int32_t i, int32_t j, int32_t v);
    // e's ith alter has an arc to e's jth alter.
    bool altertie(int32_t e, int32_t ith, int32_t jth) const;

    // ---- Alter lists -------------------------------------------------------------------------

    int32_t getnumalters(int32_t ego) const;
    void setnumalters(int32_t ego, int32_t num);
    // The ego's own vector (ego within 0..allocnr, a caller contract).
    tivec& getalters(int32_t ego) { return *egos[static_cast<std::size_t>(ego)]; }
    // ego's list := alts; alts := ego's list.
    void setalters(int32_t ego, const tivec& alts);
    void copyalters(int32_t ego, tivec& alts) const;
    // Appends without a test; the new length (0 for an ego the list does not have).
    int32_t appendalter(int32_t ego, int32_t alter);
    // The position of alter when present, else appended and the new length.
    int32_t addalter(int32_t ego, int32_t alter);
    int32_t addarc(int32_t ego, int32_t alter) { return addalter(ego, alter); }
    // addrows(1, 10), then setalters(ego, list).
    void addlist(int32_t ego, const tivec& list);
    // egolist := the egos 1..nr whose lists hold alter, in order; its length.
    int32_t egosof(tivec& egolist, int32_t alter) const;
    // The position of alter in ego's list; 0 when absent.
    int32_t findalter(int32_t ego, int32_t alter) const;
    bool isarc(int32_t ego, int32_t alter) const { return findalter(ego, alter) > 0; }
    bool isedge(int32_t ego, int32_t alter) const;
    bool notedge(int32_t ego, int32_t alter) const { return !isedge(ego, alter); }
    bool reciprocated(int32_t ego, int32_t alter) const;
    void addedge(int32_t ego, int32_t alter);
    // Every occurrence removed, the rest in order.
    void removealter(int32_t ego, int32_t alter);
    void removeedge(int32_t ego, int32_t alter);
    // Removes position jth of ego's list.
    void removejth(int32_t ego, int32_t jth);
    // Empties node's list, then removealter(ego, node) for ego = 1..calcn().
    void isolatenode(int32_t node);
    // Drops ego's list; the later lists move down one place, nr and allocnr shrink by one.
    // Alters held in other lists are not renumbered.
    void removeego(int32_t ego);
    void removenode(int32_t node);
    void removereflexiveties();
    // New vectors: i's alters united with, intersected with, or symmetrically differing from
    // j's (tivec::Assign with laOr, laAnd, laXor).
    std::unique_ptr<tivec> getcombinedalters(int32_t i, int32_t j) const;
    std::unique_ptr<tivec> getcommonalters(int32_t i, int32_t j) const;
    std::unique_ptr<tivec> getexclusivealters(int32_t i, int32_t j) const;

    // ---- Cursors -----------------------------------------------------------------------------

    void resetnextalter(int32_t ego);
    void resetcurrentalter() { resetnextalter(currentego); }
    // Both advance ego's cursor (a negative ego means currentego); false,
    // rewound, at the end.
    bool hasnextalter(int32_t ego);
    bool movenextalter(int32_t ego);
    // Advances; the alter, or 0 at the end.
    int32_t getnextalter(int32_t ego);
    int32_t getcurrent(int32_t ego) const;
    int32_t getcurrentalter() const { return getcurrent(currentego); }

    // ---- Copies ------------------------------------------------------------------------------

    // The arcs of d's cells x with cutoff < x < 1e37 (compared in long double, so a Single
    // 1e37 makes an arc) over d's node count: without symmetrize row by row; with it, for
    // ego = 2..n and alter = 1..ego - 1 an edge when either cell is in range, then a loop for
    // each diagonal cell in range.
    void CopyFromTmat(const tmat& d, float cutoff, bool symmetrize);
    // The same over d's selected rows and columns (empty selections become all positions),
    // the selected labels copied; the symmetrized form only when d is square.
    void CopyFromTmatDsl(tmat& d, float cutoff, bool symmetrize);
    // d sized nr x nc; d(i, j) := 1 for every arc (and d(j, i) with symmetrize).
    void CopyToTmat(tmat& d, bool symmetrize) const;
    void CopyTotimat(timat& m) const;
    void Copyvalues(const tnodelist& a);
    // The reverse of a, its row and column labels exchanged.
    void transposeof(const tnodelist& a);

    // ---- Symmetry ----------------------------------------------------------------------------

    bool symunion();
    // False without change when nr <> nc; else only reciprocated arcs remain.
    bool symintersection();
    // "I..." intersection, "U..." union (first letter, either case); any other changes nothing
    // and gives false.
    bool symmetrize(const std::string& method);
    bool issymmetric() const;
    bool isidentical(const tnodelist& b) const;

    // ---- Degrees and whole-graph measures ------------------------------------------------------

    // Sum of the list lengths of egos 1..nr.
    int32_t countarcs() const;
    // Entries 1..nr the list lengths (entry 0 holds 0).
    std::vector<int32_t> getoutdegrees() const;
    void getoutdegree(tivec& deg) const;
    int32_t getindegreeof(int32_t ego) const;
    // deg sized nr when smaller, cells 1..nr zeroed, + 1 at every arc's alter.
    void getindegree(tivec& deg) const;
    void getindegree(tsvec& deg) const;
    // Entry a (0..nr): the sum of v[ego] over the arcs ego -> a (v holds nr + 1 entries).
    std::vector<float> getwtdindegree(const std::vector<float>& v) const;
    // 0 for fewer than 2 nodes, else countarcs / nr; density divides that by nr - 1.
    float getavgdegree() const;
    float getdensity() const;
    // (max out-degree x nr - countarcs) / ((nr - 1)(nr - 2)); 0 for fewer than 3 nodes.
    float getdegcentralization() const;
    // Also outcent and incent over (nr - 1)^2 from 2 nodes on (untouched below).
    float getdegcentralization(float& outcent, float& incent) const;
    // The largest h such that h nodes have an in-degree of h or more.
    int32_t getdegreeh() const;
    // Over the two-step paths i -> j -> k with i, j, k distinct: the fraction closed by i -> k;
    // 1E38 without such a path.
    double countclosure() const;
    // t n x n, zero-filled, t(i, k) := 1 for every such path.
    void getclosure(tmat& t) const;

    // ---- Distances (breadth-first; O(nodes + arcs) per source) --------------------------------

    // d[i] := distance from ego; unreachable nr. Cells 1..nr.
    void getdistfrom(int32_t ego, tivec& d);
    // The same from every node of egolist at once.
    void getdistfrom(const tivec& egolist, tivec& d);
    // Along arcs whose ends have equal values in a.
    void getattrdistfrom(int32_t ego, tivec& d, const tivec& a);
    // Distance from the nearest member of grp; unreachable: d's length.
    void getdistfromset(const tivec& grp, tivec& d);
    // d(ego, i) for i = 1..nc; the number of cells equal to calcn().
    int32_t getdistances(tmat& d);
    int32_t getattrdistances(tmat& d, const tivec& a);
    // d(ego, i) := 1 when i is reached within maxdist steps, else 0.
    void getwithindist(tmat& d, int32_t maxdist);
    // 1 (an arc) for every reachable pair, the diagonal included.
    void getreachabilities(tmat& d);
    void getreachabilities(tnodelist& r);
    // r[i] := the nodes j = 1..nc reached from i within maxdist (< 0: n - 1), i included.
    void getreach(tivec& r, int32_t maxdist);
    // The nodes other than ego (1..n) reached within maxdist (< 0: n - 1).
    int32_t getreachfrom(int32_t ego, int32_t maxdist);
    // The distance; n when unreachable, 0 for ego = alter.
    int32_t getdistbetween(int32_t ego, int32_t alter);
    // The length of a shortest path; nr when there is none.
    int32_t getdistance(int32_t ego, int32_t alter);
    // The same along arcs whose ends have equal color values.
    int32_t getsamecolordistance(int32_t ego, int32_t alter, const tivec& color);
    // Node ego's betweenness (betweennesscentrality on this list); 1E38 when it fails.
    double getbetweennessof(int32_t ego, bool undir, bool norm, tprogressbar* progress);

    // ---- Components --------------------------------------------------------------------------

    // Strong components (Tarjan; iterative, alters in list order): entries 1..nr the component
    // of each node, numbered in order of completion; num their number.
    std::vector<int32_t> getcomponents(int32_t& num) const;
    int32_t countcomponents() const;
    // At most one strong component (an empty list is connected).
    bool isconnected() const { return countcomponents() <= 1; }

    // ---- Order -------------------------------------------------------------------------------

    // Sorts every ego's list (the ego argument does not restrict it).
    void sortalters(int32_t ego, char dir);
    // Exchanges the lists and, when the row labels hold them, the labels; no renumbering.
    void swapegos(int32_t a, int32_t b);
    // Shell sort of the egos by v ascending (gap nr div 2, halved; equal keys stay); v's cells
    // move with their egos. v must hold nr cells.
    void sortegosby(tvec& v);

    // ---- Files and text ----------------------------------------------------------------------

    // allocate(nr, nc, nm, true), Clear, then the arcs of the file: dense byte, smallint,
    // Single, Extended and integer rows give arcs at cells above 0 and below 1e37; node-list
    // rows give their alters within 1..nc. Other types add nothing. True with errorcode 0;
    // false (errorcode 1, list left empty) for a negative node-list count. Read failures throw
    // ioerror.
    bool loadmat(ufile& f) override;
    // Rows 1..nr as nc bytes, 1 at the alters; false (errorcode 1) on an exception.
    bool savemat(ufile& f) override;
    // The title, a blank line, per ego "  " + row label + ": " and separator + column label
    // for each alter, and a blank line at the end.
    void displayaslist(textrec& f, const std::string& separator) const;
    void displayaslist(tstreamwriter& sw, const std::string& s) const;

private:
    // ego's list when the array has it, else nullptr.
    tivec* list(int32_t ego) const;
    bool isnode(int32_t v) const { return v >= 1 && v <= nr; }
    // A new empty list with room for capacity alters.
    static std::unique_ptr<tivec> newlist(int32_t capacity);
    // Breadth-first distances from the sources into dist (cells 1..nr, unreachable nr); when
    // follow is given only arcs it accepts are walked; the search ends once stop is reached.
    void search(const std::vector<int32_t>& sources, std::vector<int32_t>& dist,
                const tivec* same = nullptr, int32_t stop = 0);
    // The distance rows of getdistances and its kin: cell(ego, i, dist) for i = 1..nc.
    void allpairs(tmat& d, const tivec* same);
    std::vector<std::string> listinglines(const std::string& separator) const;
};

// Whether value sizes a result vector: fewer than count cells.
bool needscells(const tvec& v, int32_t count);

}  // namespace gravlin
