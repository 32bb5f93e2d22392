// The older Single matrix: cells of 32-bit reals (1E38 and above missing) with the products the
// scaling and decomposition routines need (X·Y, XᵀX, XXᵀ) and the transpose.
#pragma once

#include <cstdint>

#include "lib/umatrix.h"

namespace gravlin {

class smatrix : public matrix {
public:
    // dt and the output data file's cell type are singledt.
    smatrix();

    // The row table as Single rows (row i at cell()[i - 1], cell j at [j - 1]).
    svmatrix cell() const { return reinterpret_cast<svmatrix>(celltable); }

    // The cell; 0 outside the allocated cells (every writer below ignores such a cell).
    long double fget(int32_t i, int32_t j) const override;
    // The cell rounded half to even (2147483647 above the Integer range and for NaN,
    // -2147483648 below it).
    int32_t iget(int32_t i, int32_t j) const override;
    // Store the value as Single.
    void fput(int32_t i, int32_t j, long double x) override;
    void iput(int32_t i, int32_t j, int32_t x) override;
    // Cell (i, j) := cell (fromi, fromj).
    void copycell(int32_t i, int32_t j, int32_t fromi, int32_t fromj) override;
    // The cell plus x, summed in Extended.
    void faddto(int32_t i, int32_t j, long double x) override;
    // Adds x to a cell below 1e37; a missing cell gets x.
    void faddtona(int32_t i, int32_t j, long double x) override;
    void iaddto(int32_t i, int32_t j, int32_t x) override;
    // Cells 1..nc of rows 1..nr := 1E38.
    void nafill() override;
    // A cell not below 1e37 := y.
    void recodena(int32_t i, int32_t j, long double y) override;
    // The selected columns of row i (nothing without a column selection) gathered into one
    // Single buffer and written in one call; a column outside the cells writes 0.
    void saverowdsl(ufile& f, int32_t i) override;

    // The receiver := a·b, sized a.nr x b.nc. Each cell sums a(i, k)·b(k, j) in Extended over
    // ascending k, taking only the k where a(i, k) is not 0, and is stored as Single. When
    // a.nc differs from b.nr: errorcode 1, result 1 and the receiver unchanged. Either operand
    // may be the receiver. Returns errorcode.
    int16_t product(const smatrix& a, const smatrix& b);
    // The receiver := XᵀX (x.nc x x.nc): cell (i, j) = cell (j, i) = the sum over rows k of
    // x(k, i)·x(k, j) in Extended over ascending k, products with a zero factor skipped, stored
    // as Single. x may be the receiver. Returns errorcode.
    int16_t xtx(const smatrix& x);
    // The receiver := XXᵀ (x.nr x x.nr), summing over the columns likewise.
    int16_t xxt(const smatrix& x);
    // Becomes nc x nr with cell (i, j) := the old (j, i); labels and selections swap; the
    // title becomes "Transpose" when empty, else "Transpose of " + the old title, cut to 255
    // characters. Returns errorcode.
    int16_t transpose();
    // errorcode := 1 and nothing changed when c lies outside 1..allocnc or v's length differs
    // from nr; otherwise column c := v's values (v.fget). Returns errorcode.
    int32_t copyvecascol(const vector& v, int32_t c);

private:
    float* at(int32_t i, int32_t j) const;
};

}  // namespace gravlin
