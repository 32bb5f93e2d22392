// The three-way Single matrix: a stack of Single matrices of equal size, levels x rows x
// columns, holding the relations of a multi-relational network or the matrices of a valued
// dataset. Two-way cell access works on the level `currentmat`; three-way access names the
// level. A cell is missing when it is at least the Single nearest 1e37, so a cell set to 1e37
// is missing here (unlike the two-way Single matrix).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utmat.h"

namespace gravlin {

class textrec;
class tstreamwriter;
class ufile;

// Levels of rows of Single cells.
using arrayofarrayofarrayofsingle = std::vector<arrayofarrayofsingle>;

class tsmat3 : public tmat {
public:
    // Levels 1..allocnm, each with rows 1..allocnr of columns 0..allocnc; level 0 and row 0 of
    // every level stay empty.
    arrayofarrayofarrayofsingle cell;
    // A cell at or above this Single is missing.
    float missingvalue = 1e37f;

    // No cells, dt singledt, currentmat 1, mt mt_tsmat3.
    tsmat3();
    ~tsmat3() override;

    using tmat::dichotomize;
    using tmat::vaddtona;

    // ---- Replaced virtual operations, in slot order ------------------------------------------
    // Two-way cell access reads and writes level currentmat (a caller contract: the level and
    // the cell lie within the allocation).

    // alloc3(xnr, xnc, xnm), then allocnr, allocnc, allocnm := xnr, xnc, xnm; with setsize also
    // nr, nc, nm; with zfill every cell of levels 1..xnm, rows 1..xnr, columns 1..xnc := 0;
    // errorcode 0 and true. When the cells cannot be had: freed, errorcode 1, sizes 0, false.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // copyvaldsl(m): the source's empty selection lists are filled with all positions.
    bool copyval(const tmat& m) override;
    // A three-way source (mt_tsmat3) through copyvaldsl3; any other through the generic
    // selected copy into the current level.
    bool copyvaldsl(tmat& m) override;
    long double fget(int32_t i, int32_t j) const override;
    // 2147483647 for a missing cell, else the cell rounded (halves to even).
    int32_t iget(int32_t i, int32_t j) const override;
    bool isna(int32_t i, int32_t j) const override;
    // The cell is below missingvalue, compared as Singles.
    bool isvalid(int32_t i, int32_t j) const override;
    // Reads levels 1..nm of nr rows from an open cell file positioned at the matrix, first
    // sizing the cells (allocsize(nr, nc, nm)) when they do not cover the dimensions. Rows in
    // the file's type: byte, smallint, single, extended and integer cells are stored as Single;
    // a node list (a count and column numbers) gives 0 with 1 in the listed columns, columns
    // outside 1..nc skipped. Other types read nothing. False when the cells cannot be sized or
    // a node list's count is negative (errorcode 1, that row 0); read failures throw ioerror.
    bool loadmat(ufile& f) override;
    // The level array; nullptr without cells.
    void* mptr() const override;
    // Address of cell (currentmat, i, 1).
    void* rptr(int32_t i) const override;
    // Writes levels 1..nm, rows 1..nr, the nc cells of each row in the file's type: byte,
    // smallint and integer through roundtodt, single as 4 bytes, a node list as the count of
    // cells above 0 and their column numbers. True; any other type (nodt too) writes nothing
    // and gives false with errorcode 1. Write failures throw ioerror.
    bool savemat(ufile& f) override;
    // Fills each empty selection list with all positions, then writes, for each listed level
    // and listed row, the cells of the listed columns in the file's type as savemat does (a
    // node list numbering positions within the column selection). Another type, or a listed
    // position outside the dimensions, writes nothing and gives false with errorcode 1.
    bool savematdsl(ufile& f) override;
    // The general float text of the cell (missing values included).
    std::string sget(int32_t i, int32_t j) const override;
    // A Single variant of the cell; the three-way form reads level k.
    tvariant vget(int32_t i, int32_t j) const override;
    tvariant vget(int32_t k, int32_t i, int32_t j) const override;
    // Frees every level; allocnr = allocnc = allocnm = 0.
    void deallocate() override;
    // The base release of labels, selection lists and comments.
    void destroyconstituents() override;
    // Every cell of levels 1..nm, rows 1..nr, columns 1..nc := filler, the cells with i = j
    // only when diagok.
    void fill(long double filler, bool diagok) override;
    // Stores x as Single.
    void fput(int32_t i, int32_t j, long double x) override;
    // Stores x as Single.
    void iput(int32_t i, int32_t j, int32_t x) override;
    // fill(1e38, diagok).
    void nafill(bool diagok) override;
    // Every level becomes its transpose; nr and nc, the allocated rows and columns, the row and
    // column labels and the row and column selection lists are exchanged; the title becomes
    // "Transpose of " + title, or "Transpose" when it was empty. False (errorcode 1, nothing
    // changed) when the new cells cannot be had.
    bool transpose() override;
    // Adds x to a present cell of level k; a missing cell gets x.
    void vaddtona(int32_t k, int32_t i, int32_t j, const tvariant& x) override;
    // The variant as Single (std::runtime_error when it does not convert); the three-way form
    // writes level k.
    void vput(int32_t i, int32_t j, const tvariant& x) override;
    void vput(int32_t k, int32_t i, int32_t j, const tvariant& x) override;
    // fill(0, diagok).
    void zerofill(bool diagok) override;

    // ---- Three-way access --------------------------------------------------------------------

    bool isna(int32_t k, int32_t i, int32_t j) const;
    bool isvalid(int32_t k, int32_t i, int32_t j) const;
    // The cell of level k, row i, in the column labelled cname (case-sensitive); 1e38 when no
    // label matches or the level, row or column lies outside the dimensions.
    long double getbyname(int32_t k, int32_t i, const std::string& cname) const;
    // Stores x there when the label matches and the cell lies within the dimensions.
    void setbyname(int32_t k, int32_t i, const std::string& cname, float x);

    // ---- Allocation and copies ---------------------------------------------------------------

    // Sizes the cells to levels 1..xnm, rows 1..xnr, columns 0..xnc, keeping the values of
    // surviving cells (new cells 0). Sizes and dimensions are not touched. False, with the
    // cells freed, when a size is negative, the allocation cap refuses or memory runs out.
    bool alloc3(int32_t xnr, int32_t xnc, int32_t xnm);
    // When the allocation is smaller than m.nr, m.nc or m.nm, allocsize(m.nr, m.nc, m.nm); then
    // every cell of m's levels, rows and columns is copied to the same position. False when
    // the cells cannot be sized.
    bool copyval3(const tsmat3& m);
    // Fills each of m's empty selection lists with all positions; when the allocation is smaller
    // than the three list lengths, allocsize to them; then cell (k, i, j) := m's cell (mdsl[k],
    // rdsl[i], cdsl[j]) (1e38 for a listed position outside m's cells). True when errorcode
    // is 0.
    bool copyvaldsl3(tmat& m);

    // ---- Whole-matrix operations -------------------------------------------------------------

    // Every missing cell of every level, the cells with i = j only when diagok, := filler;
    // returns how many were replaced.
    int32_t replacena(float filler, bool diagok);
    // Every present cell of every level := 1 when it is greater than cutoff, else 0.
    void dichotomize(float cutoff);
    // Square, and in every level each pair (a, b), a > b, agrees within 1e-4.
    bool issymmetric() const;
    // The column labelled name (appended to the column labels when new); when the labels then
    // outnumber nc, the cells grow to that many columns in every level and nc follows. With
    // data, column col of level r gets data's cells 1..nr (as far as data reaches). A failure
    // shows "Unable to store results for " + name + " for matrix " + r. Returns the column.
    int32_t storecolumn(int32_t r, const std::string& name, const tvec* data);

    // ---- Listings ----------------------------------------------------------------------------

    // Level by level to an open text file: title, an empty line, then per level "Matrix: " +
    // its label, an empty line, one line per row (number, row label in 10 characters, the
    // cells in w characters with d decimals, missing cells blank), an empty line. Width and
    // decimals are decided at the first level (d < 0: 0 for whole numbers, else
    // defaultdecimals; w < 0: defaultwidth; w = 0: the minimum width). Leaves currentmat at nm.
    void displayasmatrix(textrec& f, int32_t w, int32_t d);
    // Level by level to a text writer, each level in blocks of columns that fit pagewidth, each
    // block with a heading of column numbers, labels and a rule; "Matrix: " lines only when
    // nm > 1; ends with an empty line and the dimensions line. Width and decimals are decided
    // again for each level. Leaves currentmat at nm.
    void displayasmatrix(tstreamwriter& f, int32_t xw, int32_t xd);

private:
    float& at(int32_t k, int32_t i, int32_t j);
    const float& at(int32_t k, int32_t i, int32_t j) const;
    bool missing(float x) const { return !(x < missingvalue); }
    // Whether the cells cover levels 1..nm, rows 1..nr and columns 1..nc.
    bool coversdimensions() const;
    // The rows and cells of one level's listing.
    void writelevelrows(textrec& f, int32_t w, int32_t d);
    void writeblock(tstreamwriter& f, int32_t first, int32_t last, int32_t w, int32_t d,
                    int32_t labelwidth);
};

}  // namespace gravlin
