#include "lib/ubmatrix.h"

#include <cmath>

namespace gravlin {

namespace {

// dst takes src's cells, or none when src has none. Returns errorcode.
int32_t takevector(vector& dst, const vector& src) {
    errorcode = 0;
    if (src.hasval()) return dst.copy(src);
    dst.dealloc();
    return 0;
}

}  // namespace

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
    const int32_t rows = nr;
    const int32_t cols = nc;
    if (alloc(cols, rows) != 0) return static_cast<int16_t>(errorcode);
    for (int32_t i = 1; i <= cols; ++i)
        for (int32_t j = 1; j <= rows; ++j) iput(i, j, old.iget(j, i));
    if (takevector(rdvn, old.cdvn) != 0 || takevector(cdvn, old.rdvn) != 0 ||
        takevector(rdsl, old.cdsl) != 0 || takevector(cdsl, old.rdsl) != 0)
        return static_cast<int16_t>(errorcode);
    setsize(cols, rows);
    errorcode = 0;
    return 0;
}

}  // namespace gravlin
