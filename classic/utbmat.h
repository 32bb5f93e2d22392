// The 0/1 matrix of the older build: 32-bit integer cells in the layout of the integer matrix
// (rows 0..allocnr, columns 0..allocnc, data at 1..nr x 1..nc), tagged bytedt and without a
// missing value: every cell is present. Row 0 is given no cells, so it lies outside the matrix;
// column 0 of a row is the spare count cell.
#pragma once

#include <cstdint>

#include "lib/ucommon.h"
#include "lib/utmat.h"

namespace gravlin {

class tbmat : public tmat {
public:
    arrayofarrayofinteger cell;  // element [i][j]: row i, column j

    // The base state with no cells and dt bytedt. The sizes are not used: callers allocate.
    tbmat(int32_t anr = 0, int32_t anc = 0);
    ~tbmat() override;

    using tmat::vaddtona;
    using tmat::vget;
    using tmat::vput;

    // ---- Virtual operations, in slot order ---------------------------------------------------

    // Sizes rows 1..xnr to columns 0..xnc (row 0 holds none), keeping surviving cells and
    // zero-filling new ones whatever zfill says; allocnr, allocnc := xnr, xnc; with setsize
    // also nr, nc. errorcode 0 and true, or errorcode 1, no cells, sizes 0 and false when
    // refused (allocationcap or memory). O(xnr * xnc).
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    // The address of the row array; nullptr without cells.
    void* mptr() const override;
    // The address of cell (i, 1).
    void* rptr(int32_t i) const override;
    // An Integer variant.
    tvariant vget(int32_t i, int32_t j) const override;
    // Frees every row and the row array; allocnr = allocnc = 0.
    void deallocate() override;
    // Adds x rounded to the nearest integer (halves to even).
    void faddto(int32_t i, int32_t j, long double x) override;
    // The same as faddto: an integer cell is never missing.
    void faddtona(int32_t i, int32_t j, long double x) override;
    // x rounded to the nearest integer (halves to even); a value beyond 64 bits or missing
    // stores 0, as the integer cell types' rounding gives.
    void fput(int32_t i, int32_t j, long double x) override;
    void iput(int32_t i, int32_t j, int32_t x) override;
    // Zeros: there is no missing value to fill with.
    void nafill(bool diagok) override;
    // The variant converted to an integer (halves to even). A variant that does not convert
    // throws its conversion error and leaves the cell as it was.
    void vput(int32_t i, int32_t j, const tvariant& x) override;
    // 0 into every cell of 1..nr x 1..nc.
    void zerofill(bool diagok) override;

    // ---- Operations of the 0/1 matrix -------------------------------------------------------

    int32_t getvalue(int32_t i, int32_t j) const { return at(i, j); }
    void setvalue(int32_t i, int32_t j, int32_t x) { at(i, j) = x; }
    // Adds a variant as faddto adds a number; a text that is not a number throws.
    void vaddtona(int32_t i, int32_t j, const tvariant& x) override;
    // Cell (i, 0), the spare count cell.
    int32_t count(int32_t i) const { return at(i, 0); }
    // errorcode := 1 and false when c lies outside 1..nc or v's length differs from nr;
    // otherwise errorcode := 0 and cell (i, c) := v.iget(i). O(nr).
    bool copyvecascol(const tvec& v, int32_t c);
    // The matrix becomes its transpose through a copy: cells, dimensions, row and column labels
    // and selection lists exchanged; the title becomes "Transpose of " + title, or
    // "Transpose" when it was empty. False when the cells cannot be sized. O(nr * nc).
    bool transpose() override;

private:
    int32_t& at(int32_t i, int32_t j) {
        return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    const int32_t& at(int32_t i, int32_t j) const {
        return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
};

}  // namespace gravlin
