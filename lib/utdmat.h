// The Double matrix: a two-way matrix of 64-bit floats for computations that need the
// precision. A cell of 1e37 or more is missing.
#pragma once

#include <cstdint>
#include <string>

#include "lib/utmat.h"

namespace gravlin {

class tsvec;
class ufile;

class tdmat : public tmat {
public:
    // Rows 1..allocnr of columns 0..allocnc; row 0 stays empty.
    arrayofarrayofdouble cell;

    // No cells, dt doubledt.
    tdmat();
    ~tdmat() override;

    using tmat::copyvaltransposed;
    using tmat::getmarginals;

    // ---- Replaced virtual operations, in slot order ------------------------------------------
    // Cell access is a caller contract: the cell lies within the allocation.

    // Sizes rows 1..xnr to columns 0..xnc, keeping surviving values (new cells 0); allocnr,
    // allocnc := xnr, xnc and allocnm := 1; with setsize nr, nc := xnr, xnc and nm := 1 (xnm is
    // not used); with zfill every cell := 0; errorcode 0 and true. When the cells cannot be had:
    // freed, errorcode 1, sizes 0, false.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // allocsize(m.nr, m.nc); from another Double matrix the cells are copied directly, from any
    // other matrix through m.vget (std::runtime_error for a text that is not a number).
    bool copyval(const tmat& m) override;
    long double fget(int32_t i, int32_t j) const override;
    // The cell rounded (halves to even); 2147483647 when that lies outside the Integer range.
    int32_t iget(int32_t i, int32_t j) const override;
    // The cell is below 1e37, so the cells nafill writes read as missing.
    bool isvalid(int32_t i, int32_t j) const override;
    // Reads nr rows from an open cell file positioned at the matrix, first zero-filling
    // alloc(nr, nc) when the cells do not cover the dimensions. Rows in the file's type: byte,
    // smallint, single, extended, integer and double cells; a node list (a count and column
    // numbers) or a sparse row (a count and 8-byte entries whose first 4 bytes are a column
    // number) gives 0 with 1 in the listed columns, columns outside 1..nc skipped. Other types
    // read nothing. False when the cells cannot be sized or a count is negative (errorcode 1,
    // that row 0); read failures throw ioerror.
    bool loadmat(ufile& f) override;
    void* mptr() const override;
    // Address of cell (i, 1).
    void* rptr(int32_t i) const override;
    // Writes rows 1..nr, columns 1..nc in the file's type (doubledt when it is nodt): byte,
    // smallint and integer through roundtodt, single as 4 bytes, double as 8 bytes, a node list
    // as the count of cells above 0 and their column numbers. Any other type throws
    // std::runtime_error "unknown datatype". The cells are first sized as loadmat sizes them
    // (false when that fails). Write failures throw ioerror.
    bool savemat(ufile& f) override;
    // Fills the empty row and column selection lists with all positions, then writes the cells
    // of the listed rows and columns in savemat's layouts (a node list numbering positions
    // within the column selection). Another type, or a listed position outside the dimensions,
    // writes nothing and gives false with errorcode 1.
    bool savematdsl(ufile& f) override;
    // A Double variant of the cell.
    tvariant vget(int32_t i, int32_t j) const override;
    // Frees the cells; allocnr = allocnc = 0.
    void deallocate() override;
    void faddto(int32_t i, int32_t j, long double x) override;
    // Adds x to a present cell; a missing cell gets x.
    void faddtona(int32_t i, int32_t j, long double x) override;
    void fput(int32_t i, int32_t j, long double x) override;
    void iaddto(int32_t i, int32_t j, int32_t x) override;
    void iput(int32_t i, int32_t j, int32_t x) override;
    // 1e38 into every cell of 1..nr x 1..nc (diagok is not consulted).
    void nafill(bool diagok) override;
    // The matrix becomes its transpose: nr and nc, the cells and the row and column labels are
    // exchanged; the title and the selection lists stay. False (errorcode 1, nothing changed)
    // when the new cells cannot be had.
    bool transpose() override;
    // The variant as Double (std::runtime_error when it does not convert).
    void vput(int32_t i, int32_t j, const tvariant& x) override;
    // 0 into every cell of 1..nr x 1..nc (diagok is not consulted).
    void zerofill(bool diagok) override;

    // ---- Operations of the Double matrix -----------------------------------------------------

    // The cell as Single; stores the Single x.
    float getvalue(int32_t i, int32_t j) const;
    void setvalue(int32_t i, int32_t j, float x);
    // allocsize(m.nr, m.nc), then every cell of m through fget.
    bool copyvalues(const tmat& m);
    // allocsize(m.nc, m.nr) only when the allocation is smaller, then cell (j, i) := m (i, j);
    // the dimensions are left to copydeftransposed.
    bool copyvaltransposed(const tdmat& m);
    // allocsize(t.nc, t.nr), cell (i, j) := t (j, i), the row labels and selection list from
    // t's column ones and the column ones from t's row ones, title "Transpose of " + t's title
    // ("Transpose" when empty). True when errorcode is 0.
    bool transposeof(const tmat& t);
    // errorcode 1 when c lies outside 1..allocnc or v's length differs from nr; otherwise cell
    // (i, c) := v.fget(i) for i = 1..nr and errorcode 0. Returns errorcode.
    int32_t copyvecascol(const tvec& v, int32_t c);
    // Cell (i, j) += x.fget(i, j) over the cells both matrices have (missing values not
    // tested).
    void add(const tmat& x);
    // Adds every cell (i, j) to r[i] and c[j]; the caller sizes and clears them. False
    // (errorcode 1) and nothing added when r holds fewer than nr or c fewer than nc cells.
    bool getmarginals(tsvec& r, tsvec& c);

private:
    double& at(int32_t i, int32_t j);
    const double& at(int32_t i, int32_t j) const;
    bool coversdimensions() const { return allocnr >= nr && allocnc >= nc; }
};

}  // namespace gravlin
