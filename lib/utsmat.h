// The Single matrix: the workhorse two-way matrix of 32-bit floats behind valued networks,
// attribute tables, distance and similarity matrices and coordinates. It fills most slots of
// tmat with direct cell access and adds access by row and column name, appends, transposes,
// row and column sorts, marginals, normalisation, short text listings and the reader and
// writers of its cells in the data file of a binary matrix dataset.
//
// Cells: rows 1..allocnr (row 0 of the row array stays empty), each with columns 0..allocnc.
// A cell is missing when, widened to Double, it is at least the Double 1e37 held in vmissing;
// the Single nearest to 1e37 lies just below and so counts as present. Code that makes a cell
// missing writes 1e38.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utmat.h"

namespace gravlin {

class textrec;

class tsmat : public tmat {
public:
    arrayofarrayofsingle cell;  // element [i][j]: row i, column j

    // The base state with no cells, dt singledt and vmissing the Double 1e37.
    tsmat();
    ~tsmat() override;

    using tmat::copyvaltransposed;
    using tmat::vget;
    using tmat::vput;

    // ---- Virtual operations, in slot order ---------------------------------------------------

    // Clears errorcode; sizes rows 1..xnr to columns 0..xnc (surviving cells kept, new cells 0);
    // allocnr, allocnc := xnr, xnc, allocnm := 1; with setsize setdim(xnr, xnc, xnm, false);
    // with zfill every cell := 0. False (errorcode 1, sizes 0, cells freed) when refused.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // Sizes as allocate, leaving the dimensions, errorcode and the cells' values alone. False,
    // with allocnr = allocnc = 0, when refused.
    bool allocateonly(int32_t xnr, int32_t xnc) override;
    // Sum of the cells of column j, rows 1..nr; missing cells are added like others.
    long double colsum(int32_t j, bool diagok) const override;
    // allocsize(m.nr, m.nc), then every cell of m: directly from another Single matrix, through
    // m.vget converted to Single from any other (a three-way matrix gives its current level).
    bool copyval(const tmat& m) override;
    // Fills m's empty row and column selection lists with all positions; sizes the cells to
    // their lengths when the allocation is smaller in either dimension (dimensions set); then
    // cell (i, j) := m.fget(rdsl[i], cdsl[j]) as Single. True when errorcode is 0.
    bool copyvaldsl(tmat& m) override;
    long double fget(int32_t i, int32_t j) const override;
    // The cell of row i in the column labelled cname (case-sensitive); 1E38 when no label
    // matches a column within nc or i lies outside 1..nr.
    long double getvbcn(int32_t i, const std::string& cname) const override;
    // The cell of the row labelled rname (case-sensitive) in column j; 1E38 when no label
    // matches a row within nr or j lies outside 1..nc.
    long double getvbrn(const std::string& rname, int32_t j) const override;
    // 2147483647 for a missing cell, else the cell rounded (halves to even) to its low 32 bits.
    int32_t iget(int32_t i, int32_t j) const override;
    // The cell widened to Double is below vmissing (1e37).
    bool isvalid(int32_t i, int32_t j) const override;
    // True when some considered present cell differs by 1e-4 or more from both 1 and 0. In a
    // square matrix the cells with i = j are considered only when diagok.
    bool IsValued(bool diagok) override;
    // Reads the cells of an open cell file positioned at the matrix, nr rows in the layout of
    // f.dt: byte, smallint, Single, Extended (rounded to Single) and integer cells as values;
    // a node list or sparse row sets columns 1..nc to 0 and the listed ones to 1 (columns
    // outside 1..nc skipped); other cell types read nothing. First sizes the cells (dimensions
    // set) when the allocation is smaller than nr x nc. False when the cells cannot be sized or
    // a row's count is negative (errorcode 1, that row 0, reading stops). Read failures throw
    // ioerror.
    bool loadmat(ufile& f) override;
    // The address of the row array; nullptr without cells.
    void* mptr() const override;
    // Sum of the cells of row i, columns 1..nc; missing cells are added like others.
    long double rowsum(int32_t i, bool diagok) const override;
    // The address of cell (i, 1).
    void* rptr(int32_t i) const override;
    // Writes rows 1..nr, columns 1..nc in the layout of f.dt (nodt becomes singledt): byte,
    // smallint and integer cells through roundtodt, Single cells as stored, a node list per row
    // (the count of cells above 0, then their column numbers). First sizes the cells when the
    // allocation is smaller than nr x nc (false when refused). Any other f.dt writes nothing:
    // false with errorcode 1. Write failures throw ioerror.
    bool savemat(ufile& f) override;
    // As savemat for the selected cells: for each entry of rdsl, the cells of the columns cdsl
    // lists, in list order (empty lists first filled with all positions); node-list positions
    // count within the column selection.
    bool savematdsl(ufile& f) override;
    // "" for a missing cell; else the cell without decimals when whole, with 3 otherwise.
    std::string sget(int32_t i, int32_t j) const override;
    // A Single variant.
    tvariant vget(int32_t i, int32_t j) const override;
    // nr := nr + x.nr (cells kept); row labels sized to the new nr, appended row r0 + i taking
    // x's stored row label i ("" where x has none) and x's cells of columns 1..nc through vget
    // as Single; columns beyond x.nc become 0. False when the cells or the labels cannot be sized.
    bool appendrows(const tmat& x) override;
    void copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj) override;
    // Frees the cells; allocnr = allocnc = 0.
    void deallocate() override;
    void faddto(int32_t i, int32_t j, long double x) override;
    // A present cell gets cell + x, a missing one x.
    void faddtona(int32_t i, int32_t j, long double x) override;
    // Stores x as Single.
    void fput(int32_t i, int32_t j, long double x) override;
    // Sizes r to nr and c to nc cells, zero-filled (their lengths n left alone), then adds every
    // considered cell (i, j) to r[i] and c[j]; missing cells are not skipped. False (errorcode
    // 1) when a vector cannot be sized.
    bool getmarginals(tvec& r, tvec& c, bool diagok) override;
    void iaddto(int32_t i, int32_t j, int32_t x) override;
    void iput(int32_t i, int32_t j, int32_t x) override;
    // 1E38 into every cell of 1..nr x 1..nc, the cells with i = j only when diagok.
    void nafill(bool diagok) override;
    // Stores x in row i of the column labelled cname when it matches a column within nc and
    // 1 <= i <= nr.
    void setvbcn(int32_t i, const std::string& cname, long double x) override;
    // Stores x in column j (1..nc) of the row labelled rname when it matches a row within nr.
    void setvbrn(const std::string& rname, int32_t j, long double x) override;
    // The columns, each with its label, in ascending ordinal order of the column labels; dir is
    // not consulted.
    void sortcolsbylabel(char dir) override;
    // The rows with their labels in ascending order of v's values, row i's key being v[i]
    // before the sort (positions beyond v's cells count as missing); v is left unchanged and
    // dir is not consulted.
    void sortrowsbyattribute(tvec& v, char dir) override;
    // c = 0: sortrowsbylabel(dir). Otherwise the rows with their labels by the values of column
    // c, ascending for dir 'a' and descending for any other dir.
    void sortrowsbycol(int32_t c, char dir) override;
    // The rows with their labels in ascending ordinal order of the row labels; dir is not
    // consulted.
    void sortrowsbylabel(char dir) override;
    // Exchanges the cells of rows a and b; the row labels stay where they are.
    void swaprows(int32_t a, int32_t b) override;
    // The matrix becomes its transpose: cells, dimensions, labels and selection lists exchanged;
    // the title is kept. True when errorcode is 0.
    bool transpose() override;
    // Stores the variant as Single; a text that is not a number throws std::runtime_error.
    void vput(int32_t i, int32_t j, const tvariant& x) override;
    // 0 into columns 0..nc of rows 1..nr; diagok is not consulted.
    void zerofill(bool diagok) override;

    // ---- Operations of the Single matrix only --------------------------------------------------
    //
    // swapcells, sameas, istie and vaddtona hide the base slots of the same name without
    // overriding them: through a tmat reference the base versions run.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    // Exchanges cells (i, j) and (ii, jj).
    void swapcells(int32_t i, int32_t j, int32_t ii, int32_t jj, hidesslot = {});
    // The two cells agree within 1e-4.
    bool sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2, hidesslot = {}) const;
    // The tie test of tmat::istie on the Single cell.
    bool istie(int32_t i, int32_t j, int32_t op, long double cut, hidesslot = {}) const;
    // A present cell gets cell + x, a missing one x.
    void vaddtona(int32_t i, int32_t j, const tvariant& x, hidesslot = {});
#pragma GCC diagnostic pop

    // The cell as stored, and the Single x into it.
    float getvalue(int32_t i, int32_t j) const;
    void setvalue(int32_t i, int32_t j, float x);
    // Cells (1..nr, c) into arr[1..nr]; the caller sizes arr.
    void copycoltoarrayofsingle(arrayofsingle& arr, int32_t c) const;
    // The position of column label s (case-sensitive); 0 when absent.
    int32_t findcol(const std::string& s) const;

    // allocsize(m.nr, m.nc), then every cell of m. True when errorcode is 0.
    bool copyvalues(const tsmat& m);
    // Cell (j, i) := m's cell (i, j) for all of m's cells, sizing the cells to m.nc x m.nr
    // (dimensions set) only when the allocation is smaller in either dimension; otherwise the
    // dimensions are left to copydeftransposed.
    bool copyvaltransposed(const tsmat& m);
    // The matrix becomes t's transpose: cells, dimensions, labels and selection lists from t
    // exchanged, titled "Transpose of " + t's title ("Transpose" when t's is empty). True when
    // errorcode is 0.
    bool transposeof(const tsmat& t);
    // Cell (i, j) += x's cell (i, j) over 1..nr x 1..nc where x has that cell (missing values
    // are not tested).
    void add(const tmat& x);
    // True when every cell of 1..nr x 1..nc other than one holding the Single nearest to 1e37
    // has a fractional part of at most 1e-9.
    bool wholenumbers() const;
    // Divides the considered present cells (below 1e37) of each row by their sum and stores them
    // in y's cells (y nullptr: this matrix; y holds at least nr x nc cells). A zero sum stores
    // those cells unchanged. In a non-square matrix every cell is considered.
    void normrows(tsmat* y, bool diagok);
    // The same by columns.
    void normcols(tsmat* y, bool diagok);

    // ---- Text listings -------------------------------------------------------------------------

    // Short listing to a text file open for output: w < 1 becomes 0, d < 0 becomes 3. The title,
    // an empty line, then per row: the row number in 5 characters, a blank, the first ten
    // characters of the row label right-aligned in 10, a blank, and per column the cell with w
    // and d (blanks of width w when missing) and a blank; then an empty line.
    void display(textrec& f, int32_t w, int32_t d) const;
    // Appends to memo the title, an empty line, per row the row number, a blank, the first ten
    // characters of the row label, a blank and per column a blank, the cell with 3 decimals and
    // a tab; then an empty line.
    void displaytomemo(std::vector<std::string>& memo) const;

private:
    float& at(int32_t i, int32_t j);
    const float& at(int32_t i, int32_t j) const;
    bool present(int32_t i, int32_t j) const;
    bool considered(int32_t i, int32_t j, bool diagok) const;
    void exchangerows(int32_t a, int32_t b, bool withlabels);
    void exchangecols(int32_t a, int32_t b);
    void readsparserow(ufile& f, int32_t i);
    void writerow(ufile& f, int32_t i, const std::vector<int32_t>& cols);
};

}  // namespace gravlin
