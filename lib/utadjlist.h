// The adjacency list the network analyses work on: a directed graph of n nodes kept as the rows
// of an integer matrix. Row i lists the nodes that node i points to (the alters of ego i): cell
// 0 holds the alter count k, cells 1..k the alters in the order they were added; cells after k
// are free capacity and never read. Duplicates are possible when arcs are added without the
// forms that test first.
//
// The inherited cell readers of timat (the virtual iget, fget, vget) see this raw row layout;
// adjacency is read through the operations below. Alters are expected to be node numbers
// 1..nr; the graph walks skip any other value, so a bad number never indexes outside a row.
//
// Each row is stored as long as the alters it holds (its count cell, then the most alters it
// held since the list was allocated), so a list takes memory for its arcs, not for n x n
// cells; allocate(n, n) is O(n). Every form that adds alters lengthens a row that is full, and
// allocnc becomes the largest count a row had to hold when that exceeds the allocated columns.
// An ego beyond the row array grows the array to that row (allocnr follows). A raw cell beyond
// a row's end reads 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lib/utimat.h"

namespace gravlin {

class simatrix;
class smatrix;
class textrec;
class tsmat;
class tsmat3;

class tadjlist : public timat {
public:
    // Read by no operation here; kept for the network model.
    bool loadsymmetric = false;

    // An empty list: no rows, dt integerdt.
    tadjlist();
    ~tadjlist() override;

    using tmat::istie;

    // ---- Replaced virtual operations ---------------------------------------------------------

    // An arc ego -> alter exists.
    bool adjacent(int32_t ego, int32_t alter) const override;
    // Clears errorcode; rows 0..xnr, every one empty (count 0); allocnr := xnr, allocnc := xnc,
    // allocnm := 1; with setsize nr := xnr, nc := xnc, nm := 1. xnm and zfill are not used.
    // False (errorcode 1, sizes 0, rows freed) when the cap refuses the row array. O(xnr).
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // Reads the relation from an open cell file positioned at the matrix: rows for nr x nc are
    // allocated first when nr > allocnr (false when refused); then Clear. Byte, smallint,
    // Single, Extended and integer files hold nr rows of nc cells and addarc(i, j) is called
    // for each cell above 0 (missing Single values included); a node-list file holds per row a
    // count and that many alters, added in file order with duplicates, alters outside 1..nc
    // skipped. Other cell types add nothing. errorcode 0 and true at the end; false with
    // errorcode 1 when a node list's count is negative (reading stops). Read failures throw
    // ioerror.
    bool loadmat(ufile& f) override;
    // Writes rows 1..nr as nc bytes through savetyped (type bytedt): 1 at the columns of the
    // row's alters, 0 elsewhere. An exception gives errorcode 1 and false.
    bool savemat(ufile& f) override;
    // addedge(ego, alter).
    void addtie(int32_t ego, int32_t alter) override;
    // Counts of rows 1..nr := 0; capacity kept; diagok is not used.
    void zerofill(bool diagok) override;

    // ---- Virtual operations of the adjacency lists -------------------------------------------

    // Counts of rows 1..nr := 0; capacity kept.
    virtual void Clear();
    // Rows 1..a.nr become copies of a's rows (count and alters); rows grow as needed.
    virtual void Copyvalues(const tadjlist& a);
    // When allocnr < m.nr, or allocnc >= 0 and allocnc < m.nc, allocsize(m.nr, m.nc) first
    // (nothing more when refused). Then addarc(i, j), row by row, for every cell with cutoff <
    // m(i, j) < 1e37. Rows are not emptied first when no allocation was needed; sym is not used.
    virtual void copyfromtsmat(const tsmat& m, float cutoff, bool sym);
    // Appends alter to ego's row. Nothing for ego < 1.
    virtual void addarc(int32_t ego, int32_t alter);
    // The same as addarc: the row grows when full.
    virtual void qaddarc(int32_t ego, int32_t alter);
    // Removes every occurrence of alter from ego's row, keeping the order of the rest.
    virtual void removearc(int32_t ego, int32_t alter);
    // Removes the alter at position j (1..count) of row i, keeping the order of the rest.
    virtual void removejth(int32_t i, int32_t j);

    // ---- Rows and arcs -----------------------------------------------------------------------

    int32_t numnodes() const { return nr; }
    // The count of row i; 0 for a row the list does not have.
    int32_t nalter(int32_t i) const { return hasrow(i) ? cell[static_cast<std::size_t>(i)][0] : 0; }
    // The alter at position k (1..nalter(i)) of row i.
    int32_t getalter(int32_t i, int32_t k) const { return at(i, k); }

    void addalter(int32_t ego, int32_t alter) { addarc(ego, alter); }
    // addarc(ego, alter), then addarc(alter, ego).
    void addedge(int32_t ego, int32_t alter);
    // The position of alter in ego's row when present; otherwise addarc and the new count.
    int32_t addarcifnew(int32_t ego, int32_t alter);
    void addedgeifnew(int32_t ego, int32_t alter);
    void removeedge(int32_t ego, int32_t alter);
    // Empties row j, then removearc(i, j) for i = 1..n().
    void isolatenode(int32_t j);
    // removeedge(b, node) for b = 1..nr.
    void ZeroOutNode(int32_t node);
    // removearc(i, i) for i = 1..nr.
    void removereflexiveties();

    // ---- Tests (linear scans of one row) -----------------------------------------------------

    // Position of the first occurrence of alter in ego's row; 0 when absent.
    int32_t findarc(int32_t ego, int32_t alter) const;
    bool istie(int32_t ego, int32_t alter) const { return findarc(ego, alter) > 0; }
    int32_t adj(int32_t ego, int32_t alter) const { return findarc(ego, alter) > 0 ? 1 : 0; }
    // An arc in either direction; notedge is its negation.
    bool isedge(int32_t ego, int32_t alter) const;
    bool notedge(int32_t ego, int32_t alter) const { return !isedge(ego, alter); }
    // Arcs in both directions.
    bool reciprocatedtie(int32_t ego, int32_t alter) const;
    // The arc alter -> ego exists.
    bool reciprocated(int32_t ego, int32_t alter) const { return istie(alter, ego); }
    // q is among i's alters.
    bool amongalters(int32_t q, int32_t i) const { return istie(i, q); }
    // By edge number: e numbers the pairs (i, j), i < j, row by row over nc nodes (1 is (1, 2),
    // nc - 1 is (1, nc), nc is (2, 3), ...); true when the arc i -> j exists. False for a
    // number outside 1..nc(nc - 1)/2.
    bool istie(int32_t e) const;
    // The first row 1..nr whose alters include alter; 0 when none.
    int32_t findfirsttieto(int32_t alter) const;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    // 1 when j is among i's alters, else 0. It hides the raw cell reader without overriding
    // it: through a tmat or timat reference the raw row layout is read.
    long double fget(int32_t i, int32_t j, hidesslot = {}) const;
#pragma GCC diagnostic pop

    // ---- Neighbourhoods (results in a tdsl) --------------------------------------------------

    // av := v's alters in row order; returns av's length.
    int32_t getalters(tdsl& av, int32_t v) const;
    // av := v's alters other than v, then every ego 1..nr other than v with an arc to v, each
    // only when new; returns av's length.
    int32_t getneighbors(tdsl& av, int32_t v) const;
    // s := i's alters, then j's alters not yet in s, each only when new; returns s's length.
    int32_t getalterunion(tdsl& s, int32_t i, int32_t j) const;
    // s := the alters of the longer row (i's when count(j) < count(i), else j's) that the other
    // node's row contains, in the walked row's order; returns s's length.
    int32_t getalterintersection(tdsl& s, int32_t i, int32_t j) const;

    // ---- Whole-graph measures ----------------------------------------------------------------

    // The sum of the counts of rows 1..nr: every arc, loops and duplicates included. O(nr).
    int64_t arccount() const;
    // The sum of the counts of rows 1..nr over nr * nc - nr (loops and duplicates count like
    // any arc); 1E38 when that is below 1.
    void getdensity(double& density) const;
    // The sum of the counts over nr; 0 for fewer than 2 nodes.
    float getavgdegree() const;
    // Whether every node 1..nr is reached from node 1 along arcs (connectedness of a symmetric
    // list); true without nodes. errorcode is 1 while it runs and 0 afterwards.
    bool isconnected();
    // c[i] := the number of the group of node i: for each node j = 1..nr in order that has no
    // number yet, num := num + 1 and every unnumbered node reached from j along arcs gets num.
    // On a symmetric list these are the components, numbered in the order of their smallest
    // node. c is sized to nr when it holds fewer cells; false when that fails.
    bool getcomponents(int32_t& num, tivec& c);

    // ---- Symmetrizing (false with no change when nr <> nc) -----------------------------------

    // addarcifnew(a, ego) for every arc ego -> a, egos in order. True when errorcode is 0.
    bool symunion();
    // Keeps an arc ego -> a only when a -> ego exists (every occurrence of a removed otherwise).
    bool symintersection();
    // The first character of method, upper-cased: "I" symintersection, "U" symunion; an empty
    // method or any other letter changes nothing and gives false.
    bool symmetrize(const std::string& method);

    // ---- Copies between representations ------------------------------------------------------

    // When allocnr < m.nr, or allocnc >= 0 and allocnc < m.nc, allocsize(m.nr, m.nc) first
    // (nothing more when refused). Row i (1..m.nr) becomes, in column order, every k with
    // m(i, k) > cutoff. sym: m is square and m(i, k) = m(k, i) for all cells.
    void copyfromtimat(const timat& m, bool& sym, int32_t cutoff);
    // allocsize(m.nr, m.nc) (nothing more when refused); row i gets, in column order, the
    // columns l with cutoff < x < 1e37 at level k of m. sym: level k is symmetric (false when m
    // is not square or k is not one of its levels).
    void copyfromtsmat3(const tsmat3& m, int32_t k, bool& sym, int32_t cutoff);
    // Counts of rows 1..d.nr := 0; then for every pair i > j of d's square part with d(i, j) >
    // cutoff or d(j, i) > cutoff, j is appended to row i and i to row j.
    void CopyFromTimatSym(const timat& d, float cutoff);
    // When m's allocation is smaller than nr x nc, m.allocsize(nr, nc) (nothing more when
    // refused); otherwise m.nr := nr, m.nc := nc and m is zero-filled. Then m(i, j) := 1 for
    // every arc i -> j (alters outside 1..nc skipped).
    void CopyToTimat(timat& m) const;

    // When the list has no cells, allocsize(m.nr, m.nc) first (nothing more when refused).
    // Row i (1..m.nr) becomes, in column order, every k with m(i, k) > cutoff. sym: m is square
    // and m(i, k) = m(k, i) for all cells.
    void copyfromsimatrix(const simatrix& m, bool& sym, int32_t cutoff);
    // The same on Single cells, without allocating (rows grow as needed) and with no
    // missing-value test: a missing cell makes an arc.
    void CopyFromSmatrix(const smatrix& m, bool& sym, int32_t cutoff);
    // As CopyFromTimatSym, each of the two cells lying strictly between cutoff and 1e37.
    void CopyFromSmatrixSym(const smatrix& d, float cutoff);
    // m.allocsize(nr, nc) when m has no cells; m zero-filled; then m(i, j) := 1 for every arc
    // i -> j that falls in m's cells.
    void CopyToSimatrix(simatrix& m) const;

    // minusk := this list without node k: minusk.allocsize(nr, nc) (false when refused), its
    // zerofill, then every row i other than k gets the alters other than k. True when
    // errorcode is 0.
    bool copywithout(tadjlist& minusk, int32_t k) const;

    // ---- Text --------------------------------------------------------------------------------

    // The title, an empty line, then per row: two blanks, the row label, ": ", and for each
    // alter the separator and the alter's column label; an empty line at the end.
    void display(textrec& f, const std::string& separator) const;
    // As display, a row shown as a path: two blanks, the row label, ": ", the first alter's
    // column label, then " -> " and the label of each further alter.
    void displaypaths(textrec& f) const;

protected:
    // Whether row i exists in the row array.
    bool hasrow(int32_t i) const {
        return i >= 1 && i < static_cast<int32_t>(cell.size());
    }
    // Grows the row array to rows 0..rows (new rows empty, allocnr := rows). False (errorcode
    // 1) when refused.
    virtual bool ensurerows(int32_t rows);
    // Removes every alter of row i for which drop holds, keeping the order of the rest.
    template <class Drop>
    void compactrow(int32_t i, Drop drop);

private:
    // Row i (1..r) becomes the columns k (1..c) with value(i, k) > cutoff, in column order;
    // sym: r = c and value(i, k) = value(k, i) for all cells.
    void rowsabove(int32_t r, int32_t c, const std::function<long double(int32_t, int32_t)>& value,
                   long double cutoff, bool& sym);
    // Counts of rows 1..r := 0; then for every pair i > j of the square part where arc(i, j) or
    // arc(j, i) holds, j is appended to row i and i to row j.
    void symmetricrows(int32_t r, int32_t c, const std::function<bool(int32_t, int32_t)>& arc);
    void alterlabels(textrec& f, const std::string& first, const std::string& between) const;
};

template <class Drop>
void tadjlist::compactrow(int32_t i, Drop drop) {
    if (!hasrow(i)) return;
    int32_t kept = 0;
    const int32_t k = at(i, 0);
    for (int32_t p = 1; p <= k; ++p) {
        const int32_t a = at(i, p);
        if (!drop(p, a)) at(i, ++kept) = a;
    }
    at(i, 0) = kept;
}

}  // namespace gravlin
