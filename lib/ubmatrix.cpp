#include "lib/ubmatrix.h"

#include <cmath>

namespace gravlin {

bmatrix::bmatrix() {
    dt = bytedt;
    df.outdf.dt = bytedt;
}

uint8_t* bmatrix::at(int32_t i, int32_t j) const {
    return allocated(i, j) ? &rowcells<uint8_t>(i)[j - 1] : nullptr;
}

long double bmatrix::fget(int32_t i, int32_t j) const {
    return iget(i, j);
}

int32_t bmatrix::iget(int32_t i, int32_t j) const {
    const uint8_t* p = at(i, j);
    return p != nullptr ? *p : 0;
}

void bmatrix::fput(int32_t i, int32_t j, long double x) {
    uint8_t* p = at(i, j);
    if (p == nullptr) return;
    // 255.5 rounds to 256, which keeps only its low 8 bits, as a byte store does.
    *p = x >= 0 && x < 256 ? static_cast<uint8_t>(static_cast<int32_t>(std::nearbyint(x))) : 0;
}

void bmatrix::iput(int32_t i, int32_t j, int32_t x) {
    if (uint8_t* p = at(i, j)) *p = x >= 0 && x <= 255 ? static_cast<uint8_t>(x) : 0;
}

int16_t bmatrix::transpose() {
    bmatrix old;
    if (old.copy(*this) != 0) return static_cast<int16_t>(errorcode);
    // Cells of 0..255 pass fget and fput unchanged.
    if (const int16_t result = transposefrom(old); result != 0) return result;
    errorcode = 0;
    return 0;
}

}  // namespace gravlin
