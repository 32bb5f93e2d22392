/*
 * Implements the 0/1 matrix's operations as direct reads and writes of its integer cell rows
 * through the private at(i, j) accessor. That accessor checks no bounds, so callers must keep i
 * and j inside the allocated rows and columns. Real values are rounded by roundtodt to the integer
 * type before they are stored, and additions wrap in 32-bit two's complement. Sizing, column
 * copies and transposition are passed to shared integer-cell helpers that take this matrix and its
 * cell array.
 */
#include "classic/utbmat.h"

#include <algorithm>

#include "lib/unumtext.h"
#include "lib/utimat.h"

namespace gravlin {

namespace {

// a + b in 32-bit two's complement, so that no sum is undefined.
int32_t wrappedsum(int32_t a, int32_t b) {
    // The unsigned addition is modular, so 2147483647 + 1 becomes -2147483648 after the cast back
    // instead of overflowing a signed int.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

tbmat::tbmat(int32_t, int32_t) {
    dt = bytedt;
}

tbmat::~tbmat() {
    deallocate();
}

// ---- Virtual operations, in slot order -------------------------------------------------------

bool tbmat::allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool) {
    // The zfill argument is unused here; the helper always receives false for its last flag.
    return allocatecells(cell, 1, xnr, xnc, xnm, setsize, false);
}

long double tbmat::fget(int32_t i, int32_t j) const {
    return at(i, j);
}

int32_t tbmat::iget(int32_t i, int32_t j) const {
    return at(i, j);
}

void* tbmat::mptr() const {
    return cell.empty() ? nullptr : const_cast<arrayofarrayofinteger*>(&cell);
}

void* tbmat::rptr(int32_t i) const {
    // Column 1 is the first data cell, since column 0 is the count cell; row i must already have
    // cells.
    return const_cast<int32_t*>(&at(i, 1));
}

tvariant tbmat::vget(int32_t i, int32_t j) const {
    return tvariant(at(i, j));
}

void tbmat::deallocate() {
    // Swapping with an empty temporary releases the rows' storage, which clear() would not be
    // required to do.
    arrayofarrayofinteger().swap(cell);
    allocnr = allocnc = 0;
    vptr = nullptr;
}

void tbmat::faddto(int32_t i, int32_t j, long double x) {
    at(i, j) = wrappedsum(at(i, j), roundtodt(integerdt, x));
}

void tbmat::faddtona(int32_t i, int32_t j, long double x) {
    faddto(i, j, x);
}

void tbmat::fput(int32_t i, int32_t j, long double x) {
    at(i, j) = roundtodt(integerdt, x);
}

void tbmat::iput(int32_t i, int32_t j, int32_t x) {
    at(i, j) = x;
}

void tbmat::nafill(bool diagok) {
    zerofill(diagok);
}

void tbmat::vput(int32_t i, int32_t j, const tvariant& x) {
    at(i, j) = x.asinteger();
}

void tbmat::zerofill(bool) {
    // Taking the smaller of the logical and allocated sizes keeps the fill inside the cells that
    // exist; starting at begin() + 1 leaves the count cell in column 0 untouched.
    const int32_t rows = std::min(nr, allocnr);
    const int32_t cols = std::max(std::min(nc, allocnc), 0);
    for (int32_t i = 1; i <= rows; ++i)
        std::fill_n(cell[static_cast<std::size_t>(i)].begin() + 1, cols, 0);
}

// ---- Operations of the 0/1 matrix -------------------------------------------------------------

void tbmat::vaddtona(int32_t i, int32_t j, const tvariant& x) {
    faddto(i, j, x.asreal());
}

bool tbmat::copyvecascol(const tvec& v, int32_t c) {
    return copyvecintocolumn(*this, cell, v, c);
}

bool tbmat::transpose() {
    return transposeintegercells(*this, cell);
}

}  // namespace gravlin
