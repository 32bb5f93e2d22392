/*
 * Implements the Double matrix: cells are rows of doubles reached by 1-based row and column
 * numbers, and `at` asserts that each index falls inside the allocated rows. Cell files are
 * written by turning each row into bytes with `encoderow` and `writerow`, and read through one of
 * three row loaders chosen by the file's cell type. `loadmat`, `savemat` and `savematdsl` first
 * allocate nr x nc when the cells do not cover the matrix. Most operations report through the
 * shared `errorcode`, which several of them read back as their result.
 */
#include "lib/utdmat.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/utrealvec.h"

namespace gravlin {

namespace {

using bytebuffer = std::vector<unsigned char>;

// Writes the low width bytes of v, least significant first: v = 0x0102 with width 4 gives 02 01 00
// 00.
void appendle(bytebuffer& out, uint64_t v, int width) {
    for (int b = 0; b < width; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
}

uint64_t readle(const unsigned char* p, int width) {
    uint64_t v = 0;
    // Walks from the last byte down, so p[0] ends as the least significant byte; this reverses
    // `appendle`.
    for (int b = width - 1; b >= 0; --b) v = (v << 8) | p[b];
    return v;
}

// File cell types read through the cell file's conversions into Extended cells.
bool convertedtype(datatype dt) {
    return dt == bytedt || dt == smallintdt || dt == singledt || dt == extendeddt ||
           dt == integerdt || dt == nodelistdt;
}

bool writabletype(datatype dt) {
    // Extended and sparse are not writable; `savemat` throws and `savematdsl` fails for them.
    return dt == bytedt || dt == smallintdt || dt == singledt || dt == doubledt ||
           dt == integerdt || dt == nodelistdt;
}

// One row's cells in the layout of a writable file type; a node list holds the count of the
// cells above 0 followed by their positions within the row (1-based).
bytebuffer encoderow(const std::vector<double>& cells, datatype dt) {
    bytebuffer out;
    // Only cells above 0 are listed: cells {0, 2.5, 0, 1} give count 2, then positions 2 and 4.
    if (dt == nodelistdt) {
        std::vector<uint32_t> positions;
        for (std::size_t p = 0; p < cells.size(); ++p)
            if (cells[p] > 0) positions.push_back(static_cast<uint32_t>(p + 1));
        appendle(out, positions.size(), 4);
        for (uint32_t p : positions) appendle(out, p, 4);
        return out;
    }
    // Byte, smallint and integer cells are rounded by `roundtodt`, and their low `dtsize` bytes
    // are stored.
    out.reserve(cells.size() * static_cast<std::size_t>(dtsize[dt]));
    for (double x : cells) {
        if (dt == singledt)
            appendle(out, std::bit_cast<uint32_t>(static_cast<float>(x)), 4);
        else if (dt == doubledt)
            appendle(out, std::bit_cast<uint64_t>(x), 8);
        else
            appendle(out, static_cast<uint32_t>(roundtodt(dt, x)), dtsize[dt]);
    }
    return out;
}

void writerow(ufile& f, const std::vector<double>& cells) {
    const bytebuffer out = encoderow(cells, f.dt);
    f.saveblock(out.data(), static_cast<int32_t>(out.size()));
}

// A sparse row into cells 1..nc of row: a 32-bit count, then that many 8-byte entries whose
// first 4 bytes are a column number (the other 4 are not used). The row becomes 0 with 1 in the
// listed columns within 1..nc; entries are read in blocks of at most nc, so a crafted count
// costs no more memory than the row. False with errorcode 1 for a negative count.
bool loadsparserow(ufile& f, double* row, int32_t nc) {
    // Zeroed first, so every column the file does not list reads 0.
    std::fill(row, row + nc, 0.0);
    unsigned char head[4];
    f.loadblock(head, 4);
    const auto count = static_cast<int32_t>(readle(head, 4));
    if (count < 0) {
        errorcode = 1;
        return false;
    }
    // The buffer holds at most nc entries: count 10 with nc 4 reads blocks of 4, 4 and 2. Count 0
    // gives an empty buffer and no reads.
    const int32_t piece = std::min(count, std::max(nc, 1));
    bytebuffer entries(static_cast<std::size_t>(piece) * 8);
    for (int32_t left = count; left > 0;) {
        const int32_t take = std::min(left, piece);
        f.loadblock(entries.data(), take * 8);
        for (int32_t e = 0; e < take; ++e) {
            const auto col =
                static_cast<int32_t>(readle(&entries[static_cast<std::size_t>(e) * 8], 4));
            // Columns outside 1..nc are ignored; a repeated column just sets 1 again.
            if (col >= 1 && col <= nc) row[col - 1] = 1.0;
        }
        left -= take;
    }
    return true;
}

// A row of nc 8-byte Doubles into row.
void loaddoublerow(ufile& f, double* row, int32_t nc) {
    bytebuffer raw(static_cast<std::size_t>(nc) * 8);
    f.loadblock(raw.data(), nc * 8);
    for (int32_t j = 0; j < nc; ++j)
        row[j] = std::bit_cast<double>(readle(&raw[static_cast<std::size_t>(j) * 8], 8));
}

// A row in a type the cell file converts, read as Extended cells and stored as Double. False
// when the cell file reports a failure (a node list with a negative count).
bool loadconvertedrow(ufile& f, double* row, int32_t nc) {
    std::vector<long double> values(static_cast<std::size_t>(nc) + 1);
    f.loadtyped(values.data(), extendeddt, nc);
    for (int32_t j = 0; j < nc; ++j)
        row[j] = static_cast<double>(values[static_cast<std::size_t>(j)]);
    // The cell file reports its failure through `errorcode`, so it is checked after the call.
    return errorcode == 0;
}

bool inside(const tdsl& list, int32_t high) {
    // True when every element lies in 1..high; an empty list passes.
    for (int32_t p = 1; p <= list.n; ++p)
        if (list.iget(p) < 1 || list.iget(p) > high) return false;
    return true;
}

// to becomes a copy of from; a from without cells leaves to without cells, so that nothing of
// the receiver's own earlier labels or selection survives.
void takefrom(tvec& to, const tvec& from) {
    if (from.hasval(0))
        to.copy(from);
    else
        to.dealloc();
}

}  // namespace

tdmat::tdmat() {
    // A new matrix has no cells; only its type is set.
    dt = doubledt;
}

tdmat::~tdmat() = default;

double& tdmat::at(int32_t i, int32_t j) {
    // Shares the index assertions of the const form.
    return const_cast<double&>(std::as_const(*this).at(i, j));
}

const double& tdmat::at(int32_t i, int32_t j) const {
    // The assertions check only in debug builds. Column 0 is a valid index and reaches the cell in
    // front of column 1.
    assert(i >= 1 && static_cast<std::size_t>(i) < cell.size());
    const auto& row = cell[static_cast<std::size_t>(i)];
    assert(j >= 0 && static_cast<std::size_t>(j) < row.size());
    return row[static_cast<std::size_t>(j)];
}

// ---- Replaced virtual operations ---------------------------------------------------------------

bool tdmat::allocate(int32_t xnr, int32_t xnc, int32_t, bool setsize, bool zfill) {
    errorcode = 0;
    // The extra xnm argument is not used; allocnm is always 1.
    if (!resizematrixcells(cell, 1, xnr, xnc)) {
        allocationfailed();
        return false;
    }
    allocnr = xnr;
    allocnc = xnc;
    allocnm = 1;
    if (setsize) {
        nr = xnr;
        nc = xnc;
        nm = 1;
    }
    // vptr follows the new row array.
    vptr = cell.data();
    // Clears every cell of rows 1 on, including cell 0 and any columns past xnc.
    if (zfill)
        for (std::size_t i = 1; i < cell.size(); ++i)
            std::fill(cell[i].begin(), cell[i].end(), 0.0);
    return true;
}

bool tdmat::copyval(const tmat& m) {
    if (&m == this) return true;
    if (!allocsize(m.nr, m.nc)) return false;
    // A Double source is copied row by row as raw cells 1..nc; any other matrix goes cell by cell
    // through variants.
    const auto* same = dynamic_cast<const tdmat*>(&m);
    for (int32_t i = 1; i <= m.nr; ++i) {
        if (same != nullptr)
            std::copy(same->cell[i].begin() + 1, same->cell[i].begin() + 1 + m.nc,
                      cell[i].begin() + 1);
        else
            for (int32_t j = 1; j <= m.nc; ++j) vput(i, j, m.vget(i, j));
    }
    return errorcode == 0;
}

long double tdmat::fget(int32_t i, int32_t j) const {
    return at(i, j);
}

int32_t tdmat::iget(int32_t i, int32_t j) const {
    // `nearbyint` follows the current rounding mode, half to even by default: 2.5 gives 2, 3.5
    // gives 4.
    const double r = std::nearbyint(at(i, j));
    // Outside the Integer range (a missing cell among them) the integer missing value stands in
    // for a rounding that cannot be held.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return tivec::missinginteger;
    return static_cast<int32_t>(r);
}

bool tdmat::isvalid(int32_t i, int32_t j) const {
    // The missing value, and anything at or above it, counts as invalid.
    return at(i, j) < missingreal;
}

bool tdmat::loadmat(ufile& f) {
    if (!coversdimensions() && !alloc(nr, nc)) return false;
    errorcode = 0;
    for (int32_t i = 1; i <= nr; ++i) {
        // Points at column 1, so the loaders' positions 0..nc-1 land in columns 1..nc.
        double* row = &at(i, 0) + 1;
        bool ok = true;
        if (convertedtype(f.dt))
            ok = loadconvertedrow(f, row, nc);
        else if (f.dt == doubledt)
            loaddoublerow(f, row, nc);
        else if (f.dt == sparsedt)
            ok = loadsparserow(f, row, nc);
        else
            return true;
        // A failed row leaves every later row misplaced, so reading stops there.
        if (!ok) return false;
    }
    return true;
}

void* tdmat::mptr() const {
    // Null when no row array exists.
    return cell.empty() ? nullptr : const_cast<arrayofdouble*>(cell.data());
}

void* tdmat::rptr(int32_t i) const {
    return const_cast<double*>(&at(i, 0) + 1);
}

bool tdmat::savemat(ufile& f) {
    if (!coversdimensions() && !alloc(nr, nc)) return false;
    // A file with no type yet is written as Double.
    if (f.dt == nodt) f.dt = doubledt;
    if (!writabletype(f.dt)) throw std::runtime_error("unknown datatype");
    errorcode = 0;
    for (int32_t i = 1; i <= nr; ++i)
        writerow(f, std::vector<double>(cell[i].begin() + 1, cell[i].begin() + 1 + nc));
    return true;
}

bool tdmat::savematdsl(ufile& f) {
    if (!coversdimensions() && !alloc(nr, nc)) return false;
    // Writes the rows listed in rdsl and the columns in cdsl, in list order. A selection outside
    // the matrix fails with errorcode 1 before anything is written.
    if (!fillselections(false)) return false;
    if (f.dt == nodt) f.dt = doubledt;
    if (!writabletype(f.dt) || !inside(rdsl, nr) || !inside(cdsl, nc)) {
        errorcode = 1;
        return false;
    }
    errorcode = 0;
    std::vector<double> selected(static_cast<std::size_t>(cdsl.n));
    for (int32_t i = 1; i <= rdsl.n; ++i) {
        for (int32_t j = 1; j <= cdsl.n; ++j)
            selected[static_cast<std::size_t>(j - 1)] = at(rdsl.iget(i), cdsl.iget(j));
        writerow(f, selected);
    }
    return true;
}

tvariant tdmat::vget(int32_t i, int32_t j) const {
    return tvariant(at(i, j));
}

void tdmat::deallocate() {
    // Swapping with an empty array releases the row storage. nr and nc are left as they were.
    arrayofarrayofdouble().swap(cell);
    allocnr = allocnc = 0;
    vptr = nullptr;
}

void tdmat::faddto(int32_t i, int32_t j, long double x) {
    at(i, j) = static_cast<double>(at(i, j) + x);
}

void tdmat::faddtona(int32_t i, int32_t j, long double x) {
    double& c = at(i, j);
    // A missing cell is replaced by x instead of being added to: missing plus 3 gives 3, while 2
    // plus 3 gives 5.
    c = static_cast<double>(c < missingreal ? c + x : x);
}

void tdmat::fput(int32_t i, int32_t j, long double x) {
    at(i, j) = static_cast<double>(x);
}

void tdmat::iaddto(int32_t i, int32_t j, int32_t x) {
    at(i, j) += x;
}

void tdmat::iput(int32_t i, int32_t j, int32_t x) {
    at(i, j) = x;
}

void tdmat::nafill(bool) {
    // Only cells 1..nr x 1..nc are filled; the flag is not used.
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) at(i, j) = static_cast<double>(matrixmissing);
}

bool tdmat::transpose() {
    arrayofarrayofdouble turned;
    // Turns the whole allocation, not just nr x nc, so spare capacity moves with it.
    if (!resizematrixcells(turned, 1, allocnc, allocnr)) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= allocnr; ++i)
        for (int32_t j = 1; j <= allocnc; ++j) turned[j][i] = at(i, j);
    cell.swap(turned);
    vptr = cell.data();
    std::swap(nr, nc);
    std::swap(allocnr, allocnc);
    // Labels swap here; selections stay, and `transposeof` swaps those itself.
    swapcontents(rdvn, cdvn);
    errorcode = 0;
    return true;
}

void tdmat::vput(int32_t i, int32_t j, const tvariant& x) {
    at(i, j) = x.asdouble();
}

void tdmat::zerofill(bool) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) at(i, j) = 0;
}

// ---- Operations of the Double matrix -----------------------------------------------------------

float tdmat::getvalue(int32_t i, int32_t j) const {
    // Narrowed to float, so precision beyond float is lost.
    return static_cast<float>(at(i, j));
}

void tdmat::setvalue(int32_t i, int32_t j, float x) {
    at(i, j) = x;
}

bool tdmat::copyvalues(const tmat& m) {
    if (&m == this) return true;
    if (!allocsize(m.nr, m.nc)) return false;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) fput(i, j, m.fget(i, j));
    return errorcode == 0;
}

bool tdmat::copyvaltransposed(const tdmat& m) {
    // Transposing onto itself swaps in place through `transpose`.
    if (&m == this) return transpose();
    // Allocates only when the present allocation is too small for m.nc x m.nr.
    if ((allocnr < m.nc || allocnc < m.nr) && !allocsize(m.nc, m.nr)) return false;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) at(j, i) = m.at(i, j);
    errorcode = 0;
    return true;
}

bool tdmat::transposeof(const tmat& t) {
    if (&t == this) {
        if (!transpose()) return false;
        swapcontents(rdsl, cdsl);
        title = title.empty() ? "Transpose" : "Transpose of " + title;
        return true;
    }
    if (!allocsize(t.nc, t.nr)) return false;
    for (int32_t i = 1; i <= t.nc; ++i)
        for (int32_t j = 1; j <= t.nr; ++j) at(i, j) = static_cast<double>(t.fget(j, i));
    // The crossed labels and selections are copied after the cells; an allocation failure among
    // them gives errorcode 1 and false.
    try {
        takefrom(rdvn, t.cdvn);
        takefrom(cdvn, t.rdvn);
        takefrom(rdsl, t.cdsl);
        takefrom(cdsl, t.rdsl);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    title = t.title.empty() ? "Transpose" : "Transpose of " + t.title;
    return errorcode == 0;
}

int32_t tdmat::copyvecascol(const tvec& v, int32_t c) {
    // v must have exactly nr elements and c must lie within the allocated columns. The result is
    // the `errorcode` value.
    if (c < 1 || c > allocnc || v.n != nr) {
        errorcode = 1;
        return errorcode;
    }
    for (int32_t i = 1; i <= nr; ++i) at(i, c) = static_cast<double>(v.fget(i));
    errorcode = 0;
    return errorcode;
}

void tdmat::add(const tmat& x) {
    // Adds over the shared part only: a 3x4 matrix plus a 2x5 one changes rows 1..2 and columns
    // 1..4.
    const int32_t rows = std::min(nr, x.nr), cols = std::min(nc, x.nc);
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j) at(i, j) = static_cast<double>(at(i, j) + x.fget(i, j));
}

bool tdmat::getmarginals(tsvec& r, tsvec& c) {
    // r and c need at least nr and nc cells. They are added into, not cleared, so earlier contents
    // are part of the sums.
    if (r.allocn() < nr || c.allocn() < nc) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            r.setvalue(i, r.getvalue(i) + at(i, j));
            c.setvalue(j, c.getvalue(j) + at(i, j));
        }
    return true;
}

}  // namespace gravlin
