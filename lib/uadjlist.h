// The older adjacency list: a graph kept as rows of alters on the older matrix interface, its
// conversions from and to the older matrices, the breadth-first distance procedures over it,
// and a few tiny Boolean functions and the empty callback other units pass around.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/umatrix.h"

namespace gravlin {

class simatrix;
class smatrix;

// Row i (1-based) holds its alter count k in cell 0 and the alters (node numbers, in the order
// added) in cells 1..k. A row is allocated with nc + 1 cells and grows when more alters come;
// the row table grows when a row beyond it is written. The typed cell readers give 0: the graph
// is read through the rows.
class adjlist : public matrix {
public:
    // dt and the output data file's cell type are integerdt.
    adjlist();

    // ---- Replaced operations of the older matrix ----------------------------------------------

    // Row table of xnr + 1 rows; rows 1..xnr empty with room for xnc alters. allocnr and
    // allocnc are not recorded, so callers that compare them allocate again. On failure no
    // rows are kept and errorcode is 1. Returns errorcode.
    int16_t alloc(int32_t xnr, int32_t xnc) override;
    // Releases the rows and the table.
    void dealloc() override;
    // Rows are held.
    bool hasval() const override;
    // The address of cell j of row i (j = 0 is the count); nullptr outside the row.
    void* cptr(int32_t i, int32_t j) override;
    // The row table (an array of std::vector<int32_t>, row 0 unused); nullptr without rows.
    void* mptr() override;
    // The cells of row i; nullptr outside the table.
    void* rptr(int32_t i) override;
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    void fput(int32_t i, int32_t j, long double x) override;
    void iput(int32_t i, int32_t j, int32_t x) override;
    // Reads nc cells converted to SmallInt; row i's alters become the columns above 0, in
    // column order. A failed conversion leaves the row as it was.
    void loadrow(ufile& f, int32_t i) override;
    // Writes row i as SmallInt values, 1 at its alters and 0 elsewhere: nc of them, or, when
    // the column selection has cells, the selected columns' values in selection order.
    void saverow(ufile& f, int32_t i) override;
    // The cells are alters, not values, so a column selection is written by saverow.
    void saverowdsl(ufile& f, int32_t i) override;
    // The counts of rows 1..nr := 0.
    void zerofill() override;

    // ---- Rows ---------------------------------------------------------------------------------

    // The number of alters in row i; 0 outside the table.
    int32_t nalter(int32_t i) const;
    // Alter k (1..nalter(i)) of row i; 0 outside the row.
    int32_t alter(int32_t i, int32_t k) const;
    // Appends j to row i (no duplicate test); the row grows as needed. Nothing for i < 1.
    void addlink(int32_t i, int32_t j);
    // addlink unless j is already in row i.
    void addlinkifnew(int32_t i, int32_t j);
    // addlinkifnew(i, j) and addlinkifnew(j, i).
    void addlinksym(int32_t i, int32_t j);
    // Row i's count := 0 (its room is kept).
    void clearrow(int32_t i);

    // ---- Conversions --------------------------------------------------------------------------

    // Rows 1..m.nr := the columns k with m(i, k) > cutoff, in column order. sym: m is square
    // and m(i, k) = m(k, i) for every cell. Only m's own cells are read.
    void CopyFromSimatrix(const simatrix& m, bool& sym, int32_t cutoff);
    // The same on Single cells (a missing cell is above any cutoff).
    void CopyFromSmatrix(const smatrix& m, bool& sym, int32_t cutoff);
    // Counts of rows 1..d.nr := 0; then for every pair i > j of d's square part where d(i, j)
    // or d(j, i) lies strictly between cutoff and 1e37, j is appended to row i and i to row j.
    void CopyFromSmatrixSym(const smatrix& d, float cutoff);
    // Zero-fills m, then m(i, alter) := 1 for every alter of every row.
    void CopyToSimatrix(simatrix& m) const;

private:
    // Row i, with the table grown to hold it and room for one more alter. i >= 1.
    std::vector<int32_t>& writablerow(int32_t i);

    std::vector<std::vector<int32_t>> rows_;  // rows_[0] unused
};

// ---- Breadth-first levels and distances -------------------------------------------------------
// Node numbers are held in 32 bits; alters outside 1..n are skipped.

// levels 1..n := 0 (levels grows to n + 1 elements when shorter; element 0 unused),
// levels[source] := 1, then a breadth-first search along adj's rows: every reached node gets
// its predecessor's level + 1; unreached nodes keep 0. A source outside 1..n reaches nothing.
// When the queue cannot be allocated, nothing is computed.
void bfslevels(const adjlist& adj, int32_t n, std::vector<int32_t>& levels, int32_t source);
// With n = d.nr (d sized by the caller): count := 0; for each source i, d(i, j) := the number
// of steps to j (the diagonal 0), or n for an unreached j, each of which adds 1 to count.
void bfsdistancessimatrix(const adjlist& adj, simatrix& d, int32_t& count);
// The same into Single cells.
void bfsdistancessmatrix(const adjlist& adj, smatrix& d, int32_t& count);

// ---- Boolean functions and the empty callback -------------------------------------------------

bool iszero(int32_t x);
bool isnonzero(int32_t x);
bool boolnot(bool b);
// Does nothing; passed where a callback is required and none is wanted.
void donothing();

}  // namespace gravlin
