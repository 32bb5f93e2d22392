// The older generation's abstract two-way matrix: a title, a cell type, nr x nc cells held as a
// table of zero-filled row blocks, row and column labels and selections, comment lines, and a
// data-file companion through which the matrix loads and saves itself as a binary dataset
// (NAME.##h and NAME.##d).
//
// The cells live in celltable: row i (1-based) is the block celltable[i - 1] of allocnc cells of
// memorycellsize(dt) bytes (lib/ufile.h), cell j at element j - 1. The storage operations of
// this class (alloc, reallocsize, dealloc, put, copycell, zerofill, nafill) work on those bytes,
// so a subclass only supplies the typed accessors. A subclass with a different storage
// replaces the storage slots.
//
// Results of the int16_t operations are errorcode values (0 success).
#pragma once

#include <cstdint>
#include <string>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uheader.h"
#include "lib/utextio.h"
#include "lib/uvector.h"

namespace gravlin {

// Values at or above this are missing.
constexpr long double oldmatrixmissing = 1e37L;
// The missing value stored by the missing-value fills.
constexpr float matrixna = 1e38f;

class matrix {
public:
    // Empty: no cells, sizes 0, empty title, dt nodt.
    matrix();
    // Releases the cells.
    virtual ~matrix();
    matrix(const matrix&) = delete;
    matrix& operator=(const matrix&) = delete;

    std::string title;  // at most 255 characters
    datatype dt = nodt;
    int32_t nr = 0;
    int32_t nc = 0;
    int32_t allocnr = 0;
    int32_t allocnc = 0;
    lvector rdvn;     // row labels
    lvector cdvn;     // column labels
    lvector comment;  // comment lines
    dslvector rdsl;   // row selection (no cells: every row)
    dslvector cdsl;   // column selection (no cells: every column)
    datafile df;      // levels and the input and output cell files
    int32_t bufsize = 0;
    uint8_t startvalue = 0;
    void** celltable = nullptr;  // allocnr row blocks, nil without cells

    // ---- The 38 virtual operations, in slot order ---------------------------------------------

    // Releases the labels, selections, comment, data-file companion and cells.
    virtual void done();
    // xnr zero-filled rows of xnc cells (releasing any held); allocnr, allocnc follow on
    // success. A non-positive size allocates nothing and succeeds.
    virtual int16_t alloc(int32_t xnr, int32_t xnc);
    // setsize, then alloc.
    virtual int16_t allocsize(int32_t xnr, int32_t xnc);
    // binary: no cell below 1e37 other than 0 and 1; symmetric: |c(i,j) - c(j,i)| <= 1e-7 for
    // every pair (false for a non-square matrix, which is checked whole). The diagonal is
    // skipped unless diagok; the scan stops once both are false. Returns 0.
    virtual int16_t checkbinsym(bool& binary, bool& symmetric, bool diagok);
    // 1 and sym false when not square; else sym: every pair differs by less than 1e-4; 0.
    virtual int16_t checksymmetry(bool& sym);
    // Without cells allocsize(m.nr, m.nc) first; then every cell both matrices have allocated,
    // over the larger of the two sizes, := m.fget through fput. Returns errorcode.
    virtual int16_t copyval(const matrix& m);
    // The address of cell (i, j); nullptr outside the allocated cells.
    virtual void* cptr(int32_t i, int32_t j);
    virtual long double fget(int32_t i, int32_t j) const = 0;
    // A row table exists or an allocated size is positive.
    virtual bool hasval() const;
    virtual int32_t iget(int32_t i, int32_t j) const = 0;
    // fget is not below 1e37.
    virtual bool isna(int32_t i, int32_t j) const;
    // errorcode := 0; allocates nr x nc without cells; reads rows 1..nr from f, stopping at the
    // first error. Returns errorcode.
    virtual int16_t loadfile(ufile& f);
    // Reads the header of dataset fn into the sizes, labels, title, level side and input cell
    // type; a dimension without labels in the header leaves the matrix without labels there.
    // 1 without a message when the dataset does not exist; else the header's result.
    virtual int16_t loadhdr(const std::string& fn);
    // The row table.
    virtual void* mptr();
    // Reads a point-only real number (the next blank-delimited word) from f into cell (i, j)
    // through fput; a read error stores 1E38 (singledt) or 0 and returns 1.
    virtual int16_t readcell(textrec& f, int32_t i, int32_t j);
    // Without cells allocsize; otherwise rows and columns resized keeping the overlap, new
    // cells zero. Returns errorcode.
    virtual int16_t reallocsize(int32_t xnr, int32_t xnc);
    // New column j := old column o.iget(j), row by row through an Extended buffer.
    virtual int16_t reordercols(vector& o);
    // New row i := old row o.iget(i), column by column through an Extended buffer.
    virtual int16_t reorderrows(vector& o);
    // Row block i; nullptr outside the allocated rows.
    virtual void* rptr(int32_t i);
    // errorcode := 0; writes the selected rows, each with its selected columns or whole.
    virtual int16_t savefile(ufile& f);
    // Writes the header of the selected part to fn (headerfilename applied by the header):
    // ndim 3 with more than one level or level labels, else 2; the output cell type is the
    // output file's, else dt. Returns the header's result (1 for a size above 32767).
    virtual int16_t savehdr(const std::string& fn);
    // 1 when not square, 2 for a method other than 1 (larger), 2 (smaller), 3 (mean); else
    // every pair i > j made equal (a pair with a cell above 1e37 becomes 1E38, 1E38 and is not
    // counted); sym := the fraction of counted pairs that differed by less than 1e-4, 1E38
    // when none counted. Returns 0.
    virtual int16_t symmetrize(float& sym, uint8_t method);
    // Cells below 1e37 above 0 := 1, negative := 0 (diagonal skipped unless diagok); bin: no
    // cell had a value other than 0 and 1.
    virtual void binarize(bool& bin, bool diagok);
    // Cell (i, j) := cell (fromi, fromj).
    virtual void copycell(int32_t i, int32_t j, int32_t fromi, int32_t fromj);
    // Frees the rows, last first, and the table; allocnr := allocnc := 0.
    virtual void dealloc();
    // fput(fget + x).
    virtual void faddto(int32_t i, int32_t j, long double x);
    // Adds x to a cell below 1e37; a missing cell gets x.
    virtual void faddtona(int32_t i, int32_t j, long double x);
    virtual void fput(int32_t i, int32_t j, long double x) = 0;
    // Over the selected cells below 1e37: the largest (from -1e37) and smallest (from 1E38);
    // whole when every such value is within 1e-9 of an integer, false when both extremes are
    // below 1 in magnitude.
    virtual void getmaxminwhole(long double& ma, long double& mi, bool& whole);
    // iput(iget + x).
    virtual void iaddto(int32_t i, int32_t j, int32_t x);
    virtual void iput(int32_t i, int32_t j, int32_t x) = 0;
    // Reads nc cells of row i, converted from the file's cell type.
    virtual void loadrow(ufile& f, int32_t i);
    // The base: zero bytes over the used cells.
    virtual void nafill();
    // Cell (i, j) := the cell-typed value at x.
    virtual void put(int32_t i, int32_t j, const void* x);
    // A cell not below 1e37 := y.
    virtual void recodena(int32_t i, int32_t j, long double y);
    // Writes row i's nc cells in the file's cell type.
    virtual void saverow(ufile& f, int32_t i);
    // Writes the selected columns of row i one cell at a time (nothing without a selection).
    virtual void saverowdsl(ufile& f, int32_t i);
    // Zero bytes over cells 1..nc of rows 1..nr.
    virtual void zerofill();

    // ---- Sizes --------------------------------------------------------------------------------

    // nr, nc := xnr, xnc; the label and selection lengths follow.
    void setsize(int32_t xnr, int32_t xnc);
    // dim 0 or 1 sizes the column labels to nc, 0 or 2 the row labels to nr.
    int16_t alloclabels(int32_t dim);
    bool inrange(int32_t xnr, int32_t xnc) const;
    int16_t n() const { return static_cast<int16_t>(nc); }
    bool square() const { return nr == nc; }
    // bufsize := 2147450879.
    void setmaxbuffer() { bufsize = 2147450879; }

    // ---- Searching ----------------------------------------------------------------------------

    // The next column after alter whose cell in row ego is above 0; 0 when none.
    int16_t nextalter(int16_t ego, int16_t& alter) const;
    // The first cell with the largest value below 1e37, from (1, 1) with diagok, else (1, 2).
    void findlargest(int32_t& imax, int32_t& jmax, bool diagok) const;
    // binary, as checkbinsym. Returns 0.
    int16_t checkbinary(bool& binary, bool diagok) const;

    // ---- Copies -------------------------------------------------------------------------------

    // Sizes, dt when the receiver has none, m's selections and labels when they hold cells,
    // comment and data-file definition; stops at the first failing copy.
    int16_t copydef(const matrix& m);
    // The selected part's definition of m (m's empty selections are first filled).
    int16_t copydefdsl(matrix& m);
    int16_t copydsl(matrix& m) { return copydefdsl(m); }
    // cell (i, j) := m(rdsl[i], cdsl[j]) over m's selections.
    int16_t copyvaldsl(matrix& m);
    // copydef, then copyval.
    int16_t copy(const matrix& m);
    // copydefdsl, then copyvaldsl.
    int16_t copyd(matrix& m);
    // Moves the selected cells and labels to the front and releases both selections.
    int16_t submatrix();
    // Sorts the row selection by column c (direction 'D' descending); the cells stay.
    int16_t sortrows(int32_t c, char dir);
    // Transposes a square matrix in place; errorcode 1 when not square.
    void transposesquare();

    // ---- Dataset files ------------------------------------------------------------------------

    // Opens the data file for reading unless open, then loadfile.
    int16_t loaddata(const std::string& fn);
    // errorcode := 0; opens the data file for writing unless open; the file takes dt when it
    // has no cell type; then savefile.
    int16_t savedata(const std::string& fn);
    // loadhdr, a check that the data file holds the cells, the user's answer when the files do
    // not back the cells (declaredcountallowed), alloc and loaddata, stopping at the first
    // failing step; the input file is closed in every case. Returns errorcode.
    int16_t load(const std::string& fn);
    // savehdr, then savedata, stopping at the first failing step; the output file is closed.
    // Returns errorcode.
    int16_t save(const std::string& fn);
    int16_t openinfile(const std::string& fn);
    int16_t openoutfile(const std::string& fn);
    void closeinfile() { df.indf.closeufile(); }
    void closeoutfile() { df.outdf.closeufile(); }

    // ---- Listing ------------------------------------------------------------------------------

    // The selected cells as a text table: pw page width, w field width, d decimals (negative
    // for the defaults), titled heading when heading is not empty.
    void display(textrec& f, int32_t pw, const std::string& heading, int32_t w, int32_t d);
    // display to a rewritten fn with the matrix title. Returns the I/O result.
    int32_t displaytofile(const std::string& fn, int32_t pw, int32_t w, int32_t d);
    // display to standard output, page width 10000, default width and decimals.
    void tbl();

    // The bytes alloc(xnr, xnc) asks for: rowtablebytes of the in-memory cells, 0 for an empty
    // shape. For a reader to weigh a declared size before it allocates. O(1).
    int64_t allocbytes(int32_t xnr, int32_t xnc) const;

protected:
    // Bytes of one in-memory cell.
    int32_t cellbytes() const { return memorycellsize(dt); }
    // The allocated row i's block as cells of T (valid positions only).
    template <class T>
    T* rowcells(int32_t i) const {
        return static_cast<T*>(celltable[i - 1]);
    }
    bool allocated(int32_t i, int32_t j) const {
        return celltable != nullptr && i >= 1 && i <= allocnr && j >= 1 && j <= allocnc;
    }
    // The transposes' common part: alloc(old.nc, old.nr), cell (i, j) := old's (j, i) through
    // fget and fput, the row labels and selection from old's column ones and the other way
    // round (one old lacks is released), then setsize. 0, or errorcode at the first failing
    // step. errorcode and the title are the caller's.
    int16_t transposefrom(const matrix& old);

private:
    // The matrix's side of a header read (labels, sizes, title, levels, input cell type) and
    // of a header write. Return errorcode.
    int16_t takeheader(const header& h);
    int16_t fillheader(header& h) const;
};

}  // namespace gravlin
