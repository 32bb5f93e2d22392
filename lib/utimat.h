// The integer matrix: 32-bit signed cells for adjacency matrices (arcs and edges as 1 and 0),
// geodesic distances, partitions and counts. It fills the cell slots of tmat with direct
// integer access and adds the arc and edge edits of the network code, an in-place transpose,
// marginals, an automorphism test, a random node order, and the reader and writer of its cells
// in the data file of a binary matrix dataset. The adjacency lists derive from it.
//
// Cells: rows 0..allocnr, each with columns 0..allocnc (the adjacency lists keep shorter rows,
// whose missing cells read 0). Data live at 1..nr x 1..nc; column 0 of a row is a spare cell
// that the adjacency lists use as their alter count. A cell holding 2147483647 is missing; every
// other value is valid.
#pragma once

#include <cstdint>
#include <functional>

#include "lib/utmat.h"

namespace gravlin {

class ufile;

// Reads one row of count cells of the file cell type ft (byte, smallint, Single, Extended or
// integer, little-endian) from f and hands each cell to put with its column (1..count) and its
// exact value: whole types as their value (bytes unsigned), Single widened, Extended decoded.
// The row is read in bounded pieces, so a long row never asks for a buffer of its own size.
// False, reading nothing, for any other cell type. Read failures throw ioerror.
bool readcellrow(ufile& f, datatype ft, int32_t count,
                 const std::function<void(int32_t col, long double x)>& put);

// Reads one node-list row from f: a 32-bit count, then that many 32-bit alters, handing put
// each alter within 1..nc in file order (the others are skipped). The alters come in bounded
// pieces, so a count past the end of the file ends in the cell file's read error, never in a
// buffer of the size it claims. False, reading nothing more, for a negative count. Read
// failures throw ioerror.
bool readnodelistrow(ufile& f, int32_t nc, const std::function<void(int32_t alter)>& put);

// Writes rows 1..nr of a list-shaped relation as nc bytes each through savetyped (type bytedt):
// alters(i, mark) marks row i's alters, and the marked columns within 1..nc hold 1, the others
// 0. An exception gives errorcode 1 and false.
bool savealterrows(ufile& f, int32_t nr, int32_t nc,
                   const std::function<void(int32_t row,
                                            const std::function<void(int32_t alter)>& mark)>& alters);

// The column copy and the transpose over the integer cells of m (rows 1..m.nr, columns
// 1..m.nc), which the integer matrix and the older build's 0/1 matrix share.
//
// errorcode := 1 and false when c lies outside 1..m.nc or v's length differs from m.nr;
// otherwise errorcode := 0 and cell (i, c) := v.iget(i). O(nr).
bool copyvecintocolumn(tmat& m, arrayofarrayofinteger& cell, const tvec& v, int32_t c);
// m becomes its transpose through a copy: m.allocsize(nc, nr) sizes the cells, then cells,
// row and column labels and selection lists are exchanged and the title becomes
// "Transpose of " + title, or "Transpose" when it was empty. True when errorcode is 0; false
// when the cells cannot be sized. O(nr * nc).
bool transposeintegercells(tmat& m, arrayofarrayofinteger& cell);

class timat : public tmat {
public:
    // The integer missing value.
    static constexpr int32_t missinginteger = 2147483647;

    arrayofarrayofinteger cell;  // element [i][j]: row i, column j

    // The base state with no cells, dt integerdt and vmissing the Integer 2147483647.
    timat();
    ~timat() override;

    using tmat::getmarginals;
    using tmat::swapcells;
    using tmat::vget;
    using tmat::vput;

    // ---- Virtual operations, in slot order ---------------------------------------------------

    // Cell > 0.
    bool adjacent(int32_t i, int32_t j) const override;
    // Clears errorcode; sizes rows 0..xnr to columns 0..xnc (surviving cells kept, new cells 0);
    // allocnr, allocnc := xnr, xnc, allocnm := 1; with setsize setdim(xnr, xnc, xnm, false);
    // with zfill every cell of rows 0..xnr, columns 0..xnc := 0. False (errorcode 1, sizes 0,
    // cells freed) when refused.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // The two cells are equal.
    bool equal(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const override;
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    // True when cell (p[i], p[j]) equals cell (i, j) for all i, j in 1..n(). False when p holds
    // fewer than n() cells or a value of p lies outside the matrix.
    bool isautomorphism(const tivec& p) const override;
    // The cell is not 2147483647.
    bool isvalid(int32_t i, int32_t j) const override;
    // Reads nr rows from an open cell file positioned at the matrix, first allocating nr x nc
    // (zero-filled, dimensions kept) when the allocation is smaller. By the file's cell type:
    // bytes (unsigned), smallints and integers as values; Single and Extended cells rounded to
    // the nearest integer (halves to even), 1e37 or more giving 0; a node list (a count, then
    // column numbers) gives 0 with 1 in each listed column, columns outside 1..nc skipped. Any
    // other cell type reads nothing. False when the allocation fails, or, with errorcode 1,
    // when a node list's count is negative (that row 0, reading stops). Read failures throw
    // ioerror.
    bool loadmat(ufile& f) override;
    // The address of the row array; nullptr without cells.
    void* mptr() const override;
    // Lengthens rows 1..nr to columns 0..newnc, keeping their values; allocnc is not changed
    // and a row is never made shorter, so every allocated cell stays in place. With changenc
    // nc := newnc. False when a row cannot be resized.
    bool resizerowsto(int32_t newnc, bool changenc) override;
    // The address of cell (i, 1).
    void* rptr(int32_t i) const override;
    // Writes nr rows in the layout of f.dt (nodt becomes integerdt): bytes the low 8 bits of
    // each cell, smallints the low 16 bits, Single cells as floats, integers as they are, a
    // node list per row (the count of cells >= 1, then their columns in ascending order). First
    // allocates nr x nc when the allocation is smaller (false when refused). Any other type
    // writes nothing: false with errorcode 1. Write failures throw ioerror.
    bool savemat(ufile& f) override;
    // An Integer variant.
    tvariant vget(int32_t i, int32_t j) const override;
    // addedge(i, j).
    void addtie(int32_t i, int32_t j) override;
    void copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj) override;
    // c <= 0 means nc + 1. When nc < c (or the cells do not reach nr x c), allocate(nr,
    // max(nc, c), nm, true, false); then cell (i, c) := v.iget(i) for i = 1..nr (v holds at
    // least nr cells). False when the allocation fails.
    bool copyvec2col(const tvec& v, int32_t c) override;
    // Frees the cells; allocnr = allocnc = 0.
    void deallocate() override;
    // cell + x rounded, as fput stores it.
    void faddto(int32_t i, int32_t j, long double x) override;
    // The same as faddto: every Integer cell counts as present.
    void faddtona(int32_t i, int32_t j, long double x) override;
    // x rounded to the nearest integer (halves to even); a value outside the Integer range,
    // a missing value among them, stores 2147483647.
    void fput(int32_t i, int32_t j, long double x) override;
    void iput(int32_t i, int32_t j, int32_t x) override;
    // A zero fill: Integer cells have no missing fill.
    void nafill(bool diagok) override;
    // The variant converted to an Integer (halves to even); a number outside the Integer range
    // stores 2147483647; a text that is not a number (or Null) throws std::runtime_error.
    void vput(int32_t i, int32_t j, const tvariant& x) override;
    // 0 into every cell of 1..nr x 1..nc; diagok is not consulted.
    void zerofill(bool diagok) override;

    // ---- Operations of the integer matrix -------------------------------------------------------

    int32_t getvalue(int32_t i, int32_t j) const { return at(i, j); }
    void setvalue(int32_t i, int32_t j, int32_t x) { at(i, j) = x; }
    // The two cells are equal.
    bool sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const override;
    // Cell (i, 0), the spare cell the adjacency lists keep their alter count in.
    int32_t count(int32_t i) const { return at(i, 0); }
    // Always true.
    bool wholenumbers() const { return true; }

    // cell (i, j) := 1; addedge also (j, i).
    void addarc(int32_t i, int32_t j);
    void addedge(int32_t i, int32_t j);
    // cell (i, j) := 0; removeedge also (j, i).
    void removearc(int32_t i, int32_t j);
    void removeedge(int32_t i, int32_t j);
    // Exchanges (ai, aj) and (bi, bj); with sym also (aj, ai) and (bj, bi).
    void swapcells(int32_t ai, int32_t aj, int32_t bi, int32_t bj, bool sym);

    // errorcode := 1 when c lies outside 1..nc or v's length differs from nr; otherwise
    // errorcode := 0 and cell (i, c) := v.iget(i). True when errorcode is 0.
    bool copyvecascol(const tvec& v, int32_t c);
    // The selected copy of another integer matrix: m's empty row and column selection lists
    // are first filled with all positions; when the allocation is smaller than their lengths,
    // allocsize to them; then cell (i, j) := m's cell (rdsl[i], cdsl[j]), 2147483647 for a
    // listed position outside m's cells. True when errorcode is 0.
    bool icopyvaldsl(timat& m);
    // The matrix becomes its transpose: cells, dimensions, row and column labels and row and
    // column selection lists exchanged; the title becomes "Transpose of " + title, or
    // "Transpose" when it was empty. True when errorcode is 0.
    bool transpose() override;
    // Sizes rdsl to n() (holding 1..n) and puts it in random order with randompermutetdsl; the
    // cells are not moved. True when errorcode is 0.
    bool randomlypermutenodes();
    // Sizes r to nr and c to nc cells (existing values kept, new cells 0), then adds every cell
    // (i, j) to r[i] and c[j]; no cell is skipped. False (errorcode 1) when a vector cannot be
    // sized.
    bool getmarginals(tivec& r, tivec& c);

protected:
    // Cell (i, j) of an existing row i. A row may be shorter than its columns (an adjacency
    // list keeps each row as long as its alters): a cell beyond its end reads 0, and writing
    // one first lengthens the row with zero cells.
    int32_t& at(int32_t i, int32_t j) {
        arrayofinteger& row = cell[static_cast<std::size_t>(i)];
        if (static_cast<std::size_t>(j) >= row.size()) lengthen(row, j);
        return row[static_cast<std::size_t>(j)];
    }
    const int32_t& at(int32_t i, int32_t j) const {
        const arrayofinteger& row = cell[static_cast<std::size_t>(i)];
        return static_cast<std::size_t>(j) < row.size() ? row[static_cast<std::size_t>(j)]
                                                        : zerocell;
    }

private:
    static const int32_t zerocell;
    // row holds cells 0..j (throws std::bad_alloc when memory runs out).
    static void lengthen(arrayofinteger& row, int32_t j);
    void writerow(ufile& f, int32_t i);
};

}  // namespace gravlin
