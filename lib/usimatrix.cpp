/*
 * Gives the SmallInt matrix its 16-bit cell access on top of the matrix row table, with every read
 * and write first checked by allocated so that cells outside it read 0 and ignore writes. fput and
 * iput store 0 for values outside -32768..32767, while iaddto wraps instead. symmetrize and
 * binarize work cell by cell through iget and iput, so their writes keep the same range rule.
 * transpose copies the matrix into a temporary and rebuilds itself from that copy.
 */
#include "lib/usimatrix.h"

#include <algorithm>
#include <cmath>

namespace gravlin {

simatrix::simatrix() {
    dt = smallintdt;
    df.outdf.dt = smallintdt;
}

long double simatrix::fget(int32_t i, int32_t j) const {
    return iget(i, j);
}

int32_t simatrix::iget(int32_t i, int32_t j) const {
    return allocated(i, j) ? rowcells<int16_t>(i)[j - 1] : 0;
}

void simatrix::fput(int32_t i, int32_t j, long double x) {
    if (!allocated(i, j)) return;
    // The range is tested before rounding, so 32767.4 is out of range; NaN is too.
    const bool fits = x >= -32768.0L && x <= 32767.0L;
    // nearbyint in the default rounding mode rounds half to even: 2.5 stores 2, and 32766.6 stores
    // 32767.
    rowcells<int16_t>(i)[j - 1] = fits ? static_cast<int16_t>(std::nearbyint(x)) : int16_t{0};
}

void simatrix::iput(int32_t i, int32_t j, int32_t x) {
    if (!allocated(i, j)) return;
    rowcells<int16_t>(i)[j - 1] = x >= -32768 && x <= 32767 ? static_cast<int16_t>(x) : int16_t{0};
}

void simatrix::iaddto(int32_t i, int32_t j, int32_t x) {
    if (!allocated(i, j)) return;
    int16_t& cell = rowcells<int16_t>(i)[j - 1];
    // Adding as unsigned 16 bits wraps the sum: a cell of 32767 plus 1 becomes -32768.
    cell = static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<uint16_t>(cell) + static_cast<uint16_t>(x)));
}

int16_t simatrix::symmetrize(float& sym, uint8_t method) {
    if (!square()) return 1;
    if (method < 1 || method > 3) return 2;
    int32_t pairs = 0;
    int32_t equal = 0;
    for (int32_t i = 2; i <= nr; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const int32_t a = iget(i, j);
            const int32_t b = iget(j, i);
            ++pairs;
            if (a == b) ++equal;
            const int32_t v = method == 1   ? std::max(a, b)
                              : method == 2 ? std::min(a, b)
                                            : static_cast<int32_t>(std::nearbyint((a + b) / 2.0));
            iput(i, j, v);
            iput(j, i, v);
        }
    }
    // pairs counts the cells below the diagonal, so it is 0 only when nr is below 2.
    sym = pairs > 0 ? static_cast<float>(static_cast<long double>(equal) / pairs) : 0.0f;
    return 0;
}

void simatrix::binarize(bool& bin, bool diagok) {
    bin = true;
    for (int32_t i = 1; i <= nr; ++i) {
        for (int32_t j = 1; j <= nc; ++j) {
            if (i == j && !diagok) continue;
            const int32_t v = iget(i, j);
            if (v != 0 && v != 1) bin = false;
            if (v > 1)
                iput(i, j, 1);
            else if (v < 0)
                iput(i, j, 0);
        }
    }
}

int16_t simatrix::transpose() {
    int32_t result = 0;
    {
        simatrix old;
        // The copy must finish first because transposefrom reads the old cells while this matrix
        // is rebuilt.
        result = old.copy(*this);
        // Cells of -32768..32767 pass fget and fput unchanged.
        if (result == 0) result = transposefrom(old);
    }
    // Releasing the copy clears errorcode; the result stands.
    errorcode = result;
    return static_cast<int16_t>(result);
}

}  // namespace gravlin
