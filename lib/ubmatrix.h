// The older Boolean matrix: one byte a cell (0..255), used for adjacency tests.
#pragma once

#include <cstdint>

#include "lib/umatrix.h"

namespace gravlin {

class bmatrix : public matrix {
public:
    // dt and the output data file's cell type are bytedt.
    bmatrix();

    // The cell; 0 outside the allocated cells (the writers ignore such a cell).
    long double fget(int32_t i, int32_t j) const override;
    int32_t iget(int32_t i, int32_t j) const override;
    // x rounded half to even, kept to its low 8 bits, when 0 <= x < 256; otherwise 0.
    void fput(int32_t i, int32_t j, long double x) override;
    // x; 0 outside 0..255.
    void iput(int32_t i, int32_t j, int32_t x) override;

    // The cell is 1.
    bool adj(int32_t i, int32_t j) const { return iget(i, j) == 1; }
    // The cell is not 0.
    bool tied(int32_t i, int32_t j) const { return iget(i, j) != 0; }

    // Becomes nc x nr with cell (i, j) := the old (j, i); labels and selections swap. Returns
    // errorcode.
    int16_t transpose();

private:
    uint8_t* at(int32_t i, int32_t j) const;
};

}  // namespace gravlin
