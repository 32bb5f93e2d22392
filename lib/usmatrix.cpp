/*
 * Implements cell access and matrix products for a matrix whose rows hold 32-bit floats. Every
 * accessor goes through at, which returns a pointer only for an allocated cell, so reads outside
 * the cells give 0 and writes outside do nothing. Sums are formed in long double and narrowed to
 * float only when stored. product, xtx and xxt first copy any operand that is also the receiver,
 * because the receiver is re-sized before the operand's cells are read; gram does the work for
 * both xtx and xxt.
 */
#include "lib/usmatrix.h"

#include <cmath>
#include <vector>

#include "lib/uruntime.h"

namespace gravlin {

namespace {

// Rounds with std::nearbyint under the current rounding mode (half to even by default), then
// clamps to the int32 range; e.g. 2.5 gives 2 and 3e9 gives 2147483647.
int32_t roundinteger(long double x) {
    const long double r = std::nearbyint(x);
    // The negated test is also true for NaN, so NaN clamps to the top of the range.
    if (!(r <= 2147483647.0L)) return 2147483647;
    // Written as -2147483647 - 1 so that no literal lies outside the int range.
    if (r < -2147483648.0L) return -2147483647 - 1;
    return static_cast<int32_t>(r);
}

// The operand itself, or a copy of it in holder when it is the receiver that is about to be
// re-sized. Returns nullptr when the copy cannot be made.
const smatrix* operand(const smatrix& m, const smatrix& receiver, smatrix& holder) {
    if (&m != &receiver) return &m;
    return holder.copyval(m) == 0 ? &holder : nullptr;
}

// The receiver := XᵀX (overrows: sums over the rows of x) or XXᵀ (over its columns).
int16_t gram(smatrix& receiver, const smatrix& x, bool overrows) {
    errorcode = 0;
    smatrix holder;
    const smatrix* px = operand(x, receiver, holder);
    if (px == nullptr) return static_cast<int16_t>(errorcode);
    // For XᵀX the result is nc x nc and each cell sums over the nr rows; e.g. a 5 x 3 x gives a 3
    // x 3 receiver with 5 terms per cell.
    const int32_t size = overrows ? px->nc : px->nr, terms = overrows ? px->nr : px->nc;
    // Cell k of line i: (k, i) of x for XᵀX, (i, k) for XXᵀ.
    const auto cellof = [px, overrows](int32_t i, int32_t k) {
        return overrows ? px->fget(k, i) : px->fget(i, k);
    };
    // Sizing comes after x has been secured in holder, since x may be this very receiver.
    if (receiver.allocsize(size, size) != 0) return static_cast<int16_t>(errorcode);
    for (int32_t i = 1; i <= size; ++i) {
        // Only j <= i is summed, and each sum is stored at both (i, j) and (j, i), which halves
        // the work of a symmetric result.
        for (int32_t j = 1; j <= i; ++j) {
            long double sum = 0;
            for (int32_t k = 1; k <= terms; ++k) {
                const long double u = cellof(i, k), v = cellof(j, k);
                if (u != 0 && v != 0) sum += u * v;
            }
            receiver.fput(i, j, sum);
            receiver.fput(j, i, sum);
        }
    }
    return 0;
}

}  // namespace

smatrix::smatrix() {
    dt = singledt;
    df.outdf.dt = singledt;
}

float* smatrix::at(int32_t i, int32_t j) const {
    // Rows and columns count from 1, so cell j sits at index j - 1 of the row.
    return allocated(i, j) ? &rowcells<float>(i)[j - 1] : nullptr;
}

long double smatrix::fget(int32_t i, int32_t j) const {
    const float* p = at(i, j);
    return p != nullptr ? *p : 0.0L;
}

int32_t smatrix::iget(int32_t i, int32_t j) const {
    return roundinteger(fget(i, j));
}

void smatrix::fput(int32_t i, int32_t j, long double x) {
    if (float* p = at(i, j)) *p = static_cast<float>(x);
}

void smatrix::iput(int32_t i, int32_t j, int32_t x) {
    if (float* p = at(i, j)) *p = static_cast<float>(x);
}

void smatrix::copycell(int32_t i, int32_t j, int32_t fromi, int32_t fromj) {
    float* to = at(i, j);
    const float* from = at(fromi, fromj);
    if (to != nullptr && from != nullptr) *to = *from;
}

void smatrix::faddto(int32_t i, int32_t j, long double x) {
    if (float* p = at(i, j)) *p = static_cast<float>(*p + x);
}

void smatrix::faddtona(int32_t i, int32_t j, long double x) {
    // A cell at or above oldmatrixmissing counts as missing, so it takes x instead of having x
    // added to it.
    if (float* p = at(i, j)) *p = static_cast<float>(*p < oldmatrixmissing ? *p + x : x);
}

void smatrix::iaddto(int32_t i, int32_t j, int32_t x) {
    if (float* p = at(i, j)) *p = static_cast<float>(*p + static_cast<long double>(x));
}

void smatrix::nafill() {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (float* p = at(i, j)) *p = matrixna;
}

void smatrix::recodena(int32_t i, int32_t j, long double y) {
    float* p = at(i, j);
    if (p != nullptr && *p >= oldmatrixmissing) *p = static_cast<float>(y);
}

void smatrix::saverowdsl(ufile& f, int32_t i) {
    if (!cdsl.hasval()) return;
    // cdsl.iget(j) names the column of the j-th selected entry, so the buffer follows the
    // selection's order.
    std::vector<float> buffer(static_cast<std::size_t>(cdsl.n));
    for (int32_t j = 1; j <= cdsl.n; ++j)
        buffer[static_cast<std::size_t>(j - 1)] = static_cast<float>(fget(i, cdsl.iget(j)));
    f.savetyped(buffer.data(), singledt, cdsl.n);
}

int16_t smatrix::product(const smatrix& a, const smatrix& b) {
    if (a.nc != b.nr) {
        errorcode = 1;
        return 1;
    }
    errorcode = 0;
    smatrix acopy, bcopy;
    const smatrix* pa = operand(a, *this, acopy);
    // b is copied only when a's copy succeeded; a null pb covers both kinds of failure.
    const smatrix* pb = pa != nullptr ? operand(b, *this, bcopy) : nullptr;
    if (pb == nullptr) return static_cast<int16_t>(errorcode);
    const int32_t rows = pa->nr, inner = pa->nc, cols = pb->nc;
    if (allocsize(rows, cols) != 0) return static_cast<int16_t>(errorcode);
    std::vector<int32_t> nonzero;
    std::vector<long double> row(static_cast<std::size_t>(cols > 0 ? cols : 0));
    for (int32_t i = 1; i <= rows; ++i) {
        nonzero.clear();
        // The nonzero k of row i are found once and reused for every column; e.g. a row (0, 2, 0)
        // turns each cell into the single product 2·b(2, j).
        for (int32_t k = 1; k <= inner; ++k)
            if (pa->fget(i, k) != 0) nonzero.push_back(k);
        for (int32_t j = 1; j <= cols; ++j) {
            long double sum = 0;
            for (int32_t k : nonzero) sum += pa->fget(i, k) * pb->fget(k, j);
            row[static_cast<std::size_t>(j - 1)] = sum;
        }
        for (int32_t j = 1; j <= cols; ++j) fput(i, j, row[static_cast<std::size_t>(j - 1)]);
    }
    return 0;
}

int16_t smatrix::xtx(const smatrix& x) {
    return gram(*this, x, true);
}

int16_t smatrix::xxt(const smatrix& x) {
    return gram(*this, x, false);
}

int16_t smatrix::transpose() {
    smatrix old;
    // transposefrom reads from old, a full copy, so the receiver can be reshaped without losing
    // its cells.
    if (old.copy(*this) != 0) return static_cast<int16_t>(errorcode);
    if (const int16_t result = transposefrom(old); result != 0) return result;
    title = title.empty() ? "Transpose" : utf8copy("Transpose of " + title, 1, 255);
    errorcode = 0;
    return 0;
}

int32_t smatrix::copyvecascol(const vector& v, int32_t c) {
    // c is checked against the allocated column count, not against nc.
    if (c < 1 || c > allocnc || v.n != nr) {
        errorcode = 1;
        return 1;
    }
    errorcode = 0;
    for (int32_t i = 1; i <= nr; ++i) fput(i, c, v.fget(i));
    return 0;
}

}  // namespace gravlin
