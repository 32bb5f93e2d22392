// The adjacency list that grows on demand: rows of individual lengths and an ego array that
// grow in steps, so that a list can be filled arc by arc without knowing the degrees in
// advance, and give memory back when arcs are removed. It adds the distance routines the
// layouts and analyses read.
//
// allocnc is -1 once allocated: rows are unbounded. Row i holds its count in cell 0 and its
// alters after it, as in tadjlist; an ego array may reach beyond allocnr after addarc.
#pragma once

#include <cstdint>

#include "lib/utadjlist.h"

namespace gravlin {

class tefficientadjlist : public tadjlist {
public:
    int32_t egoinc = 10;    // rows added when an arc names an ego beyond the ego array
    int32_t alterinc = 10;  // cells added when a row is full

    tefficientadjlist();
    ~tefficientadjlist() override;

    // ---- Replaced virtual operations ---------------------------------------------------------

    // allocnc := -1; clears errorcode; an ego array of rows 0..xnr, each alterinc cells long
    // with count 0; allocnr := xnr; with setsize nr := xnr, nc := xnc. False (errorcode 1,
    // rows freed) when refused.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // allocsize(m.nr, m.nc) (false when refused), then addarc(i, j) for every cell of m whose
    // variant is greater than 0. True when errorcode is 0.
    bool copyval(const tmat& m) override;
    // Rows 1..nr shrink to the count cell alone, with count 0; diagok is not used.
    void zerofill(bool diagok) override;
    // Every cell of every row := 0; capacity kept.
    void Clear() override;
    // zerofill, then addarc(i, alter) for every arc of a.
    void Copyvalues(const tadjlist& a) override;
    // nr := m.nr, nc := m.nc; rows for m.nr nodes are allocated (the sizes kept) when the ego
    // array is shorter; then Clear. Without sym addarc(i, j) for every cell with cutoff <
    // m(i, j) < 1e37; with sym, for every pair i > j of m's square part where either cell
    // lies there, addarc(i, j) and addarc(j, i).
    void copyfromtsmat(const tsmat& m, float cutoff, bool sym) override;
    // An ego beyond the ego array grows it to ego + egoinc + 1 rows, each new row empty with
    // room for alterinc alters; a row with fewer than count + 2 cells grows to count + alterinc
    // + 2 cells; then the alter is appended. Nothing for ego < 1.
    void addarc(int32_t ego, int32_t alter) override;
    // As addarc, the row made exactly count + 2 cells long.
    void qaddarc(int32_t ego, int32_t alter) override;
    // Removes every occurrence of alter, keeping the order of the rest; the row shrinks to
    // count + 1 cells.
    void removearc(int32_t ego, int32_t alter) override;

    // The raw cell writers of timat, kept within the rows: rows have their own lengths, so a
    // cell (i, j) beyond row i's end (or a row outside the ego array) is not written. Otherwise
    // as timat (x rounded, halves to even).
    void fput(int32_t i, int32_t j, long double x) override;
    void faddto(int32_t i, int32_t j, long double x) override;

    // Sum of the counts of rows 1..nr.
    int32_t countties() const;

    // ---- Distances along arcs ----------------------------------------------------------------

    // d sized to nc (at least nr cells); d[i] := the length of a shortest path from ego to i
    // for i = 1..nr, nr when there is none, and 0 in any cell beyond nr. Breadth-first; alters
    // outside 1..nr are skipped.
    void getdistfrom(int32_t ego, tivec& d) const;
    // d.allocsize(nr, nc); row ego := getdistfrom(ego) over columns 1..nc through iput.
    void getdistances(tmat& d) const;
    // The number of steps from ego to alter (0 for ego = alter); n() when alter is never
    // reached or either node lies outside 1..n().
    int32_t getdistbetween(int32_t ego, int32_t alter) const;
    // The length of a shortest path from ego to alter; nr when there is none.
    int32_t getdistance(int32_t ego, int32_t alter) const;

protected:
    bool ensurerows(int32_t rows) override;

private:
    // Whether row i has a cell j.
    bool hascell(int32_t i, int32_t j) const;
    void growego(int32_t ego);
    // addarc (a full row grows by alterinc) and, with exact, qaddarc (the row made exactly
    // count + 2 cells long).
    void appendalter(int32_t ego, int32_t alter, bool exact);
    arrayofinteger emptyrow() const;
};

}  // namespace gravlin
