// The older SmallInt matrix: cells of 16 bits; values outside -32768..32767 are stored as 0.
#pragma once

#include <cstdint>

#include "lib/umatrix.h"

namespace gravlin {

class simatrix : public matrix {
public:
    // dt and the output data file's cell type are smallintdt.
    simatrix();

    // The row table as SmallInt rows (row i at cell()[i - 1]).
    sivmatrix cell() const { return reinterpret_cast<sivmatrix>(celltable); }

    // The cell; 0 outside the allocated cells.
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    // x rounded half to even; 0 when x lies outside -32768..32767 (tested before rounding).
    void fput(int32_t i, int32_t j, long double x) override;
    // x; 0 outside -32768..32767.
    void iput(int32_t i, int32_t j, int32_t x) override;
    // The cell plus x in 16-bit arithmetic (the sum wraps).
    void iaddto(int32_t i, int32_t j, int32_t x) override;
    // 1 when not square, 2 for a method other than 1, 2, 3; every pair i > j gets the larger,
    // the smaller or the mean rounded half to even; sym := the fraction of pairs that were
    // equal (0 below 2 rows). Returns 0.
    int16_t symmetrize(float& sym, uint8_t method) override;
    // Cells above 1 := 1, negative := 0 (diagonal skipped unless diagok); bin: no cell had a
    // value other than 0 and 1.
    void binarize(bool& bin, bool diagok) override;

    // Becomes nc x nr with cell (i, j) := the old (j, i); labels and selections swap. Returns
    // errorcode.
    int16_t transpose();
};

}  // namespace gravlin
