/*
 * Keeps a text in every cell of a store whose rows 1..allocnr each hold columns 0..allocnc. It
 * serves the numeric matrix interface by converting texts on each read and writing numbers as
 * text. Every access goes through the private at pair, which asserts the bounds. alloc and
 * transpose rebuild the store, so both must reset vptr afterwards.
 */
#include "lib/utstrmat.h"

#include <cassert>
#include <stdexcept>
#include <utility>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

tstrmat::tstrmat() {
    dt = stringdt;
}

tstrmat::~tstrmat() = default;

// Reuses the const overload's bounds checks; casting away const is sound because this object is
// itself non-const.
std::string& tstrmat::at(int32_t i, int32_t j) {
    return const_cast<std::string&>(std::as_const(*this).at(i, j));
}

const std::string& tstrmat::at(int32_t i, int32_t j) const {
    assert(i >= 1 && static_cast<std::size_t>(i) < cell.size());
    const auto& row = cell[static_cast<std::size_t>(i)];
    assert(j >= 0 && static_cast<std::size_t>(j) < row.size());
    return row[static_cast<std::size_t>(j)];
}

bool tstrmat::alloc(int32_t xnr, int32_t xnc, bool size) {
    errorcode = 0;
    if (!resizematrixcells(cell, 1, xnr, xnc)) {
        allocationfailed();
        return false;
    }
    allocnr = xnr;
    allocnc = xnc;
    if (size) {
        nr = xnr;
        nc = xnc;
    }
    // Resizing may move the row vector, so vptr is refreshed on every success.
    vptr = cell.data();
    return true;
}

// ---- Replaced virtual operations ---------------------------------------------------------------

bool tstrmat::allocate(int32_t xnr, int32_t xnc, int32_t, bool setsize, bool zfill) {
    if (!alloc(xnr, xnc, setsize)) return false;
    if (zfill) zerofill(true);
    return true;
}

long double tstrmat::fget(int32_t i, int32_t j) const {
    return getnumber(at(i, j));
}

int32_t tstrmat::iget(int32_t i, int32_t j) const {
    return strtoint(at(i, j));
}

bool tstrmat::isvalid(int32_t i, int32_t j) const {
    // A text that is not a number reads as a value not below missingreal, so it counts as missing.
    return fget(i, j) < missingreal;
}

void* tstrmat::mptr() const {
    return cell.empty() ? nullptr : const_cast<std::vector<std::string>*>(cell.data());
}

void* tstrmat::rptr(int32_t i) const {
    // Computed from column 0, so the bounds assertion covers only that column; the result is the
    // address just after it.
    return const_cast<std::string*>(&at(i, 0) + 1);
}

tvariant tstrmat::vget(int32_t i, int32_t j) const {
    return tvariant(at(i, j));
}

void tstrmat::deallocate() {
    // Swapping with an empty vector also releases the capacity, which clear would keep.
    std::vector<std::vector<std::string>>().swap(cell);
    allocnr = allocnc = 0;
    vptr = nullptr;
}

void tstrmat::fput(int32_t i, int32_t j, long double x) {
    at(i, j) = FloatToStr(x);
}

void tstrmat::iput(int32_t i, int32_t j, int32_t x) {
    at(i, j) = std::to_string(x);
}

void tstrmat::nafill(bool) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) at(i, j) = "NA";
}

bool tstrmat::transpose() {
    std::vector<std::vector<std::string>> turned;
    // The new store is built aside, so on failure the matrix is left as it was.
    if (!resizematrixcells(turned, 1, allocnc, allocnr)) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= allocnr; ++i)
        for (int32_t j = 1; j <= allocnc; ++j) turned[j][i] = std::move(at(i, j));
    cell.swap(turned);
    // The swap replaced the row storage, so vptr must follow it.
    vptr = cell.data();
    transposedefinition();
    return true;
}

void tstrmat::vput(int32_t i, int32_t j, const tvariant& x) {
    at(i, j) = x.asstring();
}

// ---- Operations of the string matrix -----------------------------------------------------------

const std::string& tstrmat::getvalue(int32_t i, int32_t j) const {
    return at(i, j);
}

void tstrmat::setvalue(int32_t i, int32_t j, const std::string& x) {
    at(i, j) = x;
}

bool tstrmat::copyvecascol(const tvec& v, int32_t c) {
    if (c < 1 || c > nc || v.n != nr) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i) at(i, c) = v.vget(i).asstring();
    errorcode = 0;
    return true;
}

}  // namespace gravlin
