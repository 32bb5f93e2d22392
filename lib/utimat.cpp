/*
 * Implements the Integer matrix timat on rows of 32-bit cells addressed from 1, with entry 0 of
 * each row left unused, plus helpers that read and write rows of a ufile. Loading reads each row
 * in pieces through readcellrow, or through the file's node-list reader, and converts values by
 * the file's cell type. Saving turns each row into one block of little-endian bytes or into a node
 * list. Floating values are rounded into cells, and anything outside the Integer range becomes
 * missinginteger; failures return false with errorcode set.
 */
#include "lib/utimat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/uran.h"

namespace gravlin {

namespace {

// Cells a row reader takes from the file at a time.
constexpr int32_t rowpiece = 65536;

// Bytes of one stored Extended cell, handed whole to decodeextended.
constexpr int64_t extendedwidth = 10;

// Bytes one stored cell of the cell types a row holds; 0 for the others.
int64_t rowcellwidth(datatype ft) {
    // A width of 0 makes readcellrow refuse the row and makes savemat refuse the file type.
    switch (ft) {
        case bytedt:
            return 1;
        case smallintdt:
            return 2;
        case singledt:
        case integerdt:
            return 4;
        case extendeddt:
            return extendedwidth;
        default:
            return 0;
    }
}

template <class T>
T cellfrom(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The exact value of one stored cell.
long double storedvalue(datatype ft, const unsigned char* p) {
    switch (ft) {
        case bytedt:
            return p[0];
        case smallintdt:
            return cellfrom<int16_t>(p);
        case singledt:
            return cellfrom<float>(p);
        case extendeddt:
            return decodeextended(p);
        default:
            return cellfrom<int32_t>(p);
    }
}

// x rounded to the nearest integer; 2147483647 for anything outside the Integer range (a
// missing value and NaN among them), so no conversion is ever undefined.
int32_t roundedcell(long double x) {
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2 and 3.5 gives 4. The negated test also catches NaN, for which every comparison is
    // false; 3e9 gives missinginteger.
    const long double r = std::nearbyint(x);
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) return timat::missinginteger;
    return static_cast<int32_t>(r);
}

// Little-endian bytes of the low width bytes of v.
void putbytes(std::vector<unsigned char>& out, uint32_t v, int width) {
    // Lowest byte first; with width 1 the value 300 writes the single byte 44, since 300 - 256 =
    // 44.
    for (int b = 0; b < width; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
}

// a + b in 32-bit two's complement, as Integer sums without overflow checking give it.
int32_t wrappedsum(int32_t a, int32_t b) {
    // The addition is done on unsigned values, which wrap, so 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Reads count cells in pieces of at most rowpiece into one reused buffer, and passes each value on
// with its column counted from 1. Example: count 100000 reads 65536 cells, then 34464. A count of
// 0 or less reads nothing and still gives true.
bool readcellrow(ufile& f, datatype ft, int32_t count,
                 const std::function<void(int32_t col, long double x)>& put) {
    const int64_t width = rowcellwidth(ft);
    if (width == 0) return false;
    std::vector<unsigned char> piece(
        static_cast<std::size_t>(std::min(std::max(count, 0), rowpiece) * width));
    for (int32_t first = 1; first <= count; first += rowpiece) {
        const int32_t take = std::min(rowpiece, count - first + 1);
        f.loadblock(piece.data(), static_cast<int32_t>(take * width));
        for (int32_t k = 0; k < take; ++k)
            put(first + k, storedvalue(ft, piece.data() + k * width));
    }
    return true;
}

// Reads a 32-bit count, then that many 32-bit column numbers in pieces, and passes on only those
// within 1..nc. A negative count gives false after only the count has been read.
bool readnodelistrow(ufile& f, int32_t nc, const std::function<void(int32_t alter)>& put) {
    constexpr int32_t listpiece = 65536;
    int32_t count = 0;
    f.loadblock(&count, 4);
    if (count < 0) return false;
    std::vector<int32_t> piece(static_cast<std::size_t>(std::min(count, listpiece)));
    for (int32_t left = count; left > 0;) {
        const int32_t take = std::min(left, listpiece);
        f.loadblock(piece.data(), take * 4);
        for (int32_t k = 0; k < take; ++k) {
            const int32_t a = piece[static_cast<std::size_t>(k)];
            if (a >= 1 && a <= nc) put(a);
        }
        left -= take;
    }
    return true;
}

bool savealterrows(ufile& f, int32_t nr, int32_t nc,
                   const std::function<void(int32_t row,
                                            const std::function<void(int32_t alter)>& mark)>& alters) {
    try {
        std::vector<uint8_t> row(static_cast<std::size_t>(std::max(nc, 0)) + 1);
        const std::function<void(int32_t)> mark = [&row, nc](int32_t a) {
            if (a >= 1 && a <= nc) row[static_cast<std::size_t>(a)] = 1;
        };
        for (int32_t i = 1; i <= nr; ++i) {
            std::fill(row.begin(), row.end(), uint8_t{0});
            alters(i, mark);
            f.savetyped(row.data() + 1, bytedt, nc);
        }
    } catch (const std::exception&) {
        errorcode = 1;
        return false;
    }
    return true;
}

bool copyvecintocolumn(tmat& m, arrayofarrayofinteger& cell, const tvec& v, int32_t c) {
    errorcode = 0;
    if (c < 1 || c > m.nc || v.n != m.nr) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= m.nr; ++i) cell[std::size_t(i)][std::size_t(c)] = v.iget(i);
    return true;
}

bool transposeintegercells(tmat& m, arrayofarrayofinteger& cell) {
    const int32_t oldnr = m.nr;
    const int32_t oldnc = m.nc;
    // Every cell is copied out first because writing cell[j][i] in place would overwrite cells not
    // yet read; the buffer is row-major and is read back in the same order.
    std::vector<int32_t> old;
    old.reserve(static_cast<std::size_t>(std::max(oldnr, 0)) *
                static_cast<std::size_t>(std::max(oldnc, 0)));
    for (int32_t i = 1; i <= oldnr; ++i)
        for (int32_t j = 1; j <= oldnc; ++j) old.push_back(cell[std::size_t(i)][std::size_t(j)]);
    if (!m.allocsize(oldnc, oldnr)) return false;
    auto next = old.begin();
    for (int32_t i = 1; i <= oldnr; ++i)
        for (int32_t j = 1; j <= oldnc; ++j) cell[std::size_t(j)][std::size_t(i)] = *next++;
    // rdvn trades places with cdvn, and rdsl with cdsl, following the swap of rows and columns.
    swapcontents(m.rdvn, m.cdvn);
    swapcontents(m.rdsl, m.cdsl);
    // An empty title gives "Transpose"; "Flows" gives "Transpose of Flows".
    m.title = m.title.empty() ? "Transpose" : "Transpose of " + m.title;
    return errorcode == 0;
}

const int32_t timat::zerocell = 0;

// A row of j + 1 entries holds cells 1..j, since entry 0 is unused.
void timat::lengthen(arrayofinteger& row, int32_t j) {
    row.resize(static_cast<std::size_t>(j) + 1);
}

timat::timat() {
    dt = integerdt;
    vmissing = tvariant(missinginteger);
}

timat::~timat() {
    deallocate();
}

// ---- Virtual operations, in slot order -------------------------------------------------------

bool timat::adjacent(int32_t i, int32_t j) const {
    // Any positive cell counts as a tie; 0 and negative values do not.
    return at(i, j) > 0;
}

bool timat::allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) {
    return allocatecells(cell, 0, xnr, xnc, xnm, setsize, zfill);
}

bool timat::equal(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
    return at(i1, j1) == at(i2, j2);
}

long double timat::fget(int32_t i, int32_t j) const {
    return at(i, j);
}

int32_t timat::iget(int32_t i, int32_t j) const {
    return at(i, j);
}

// First checks that p maps every node 1..n() to a position inside the allocation, so no cell read
// below falls out of range. Then every pair (i, j) must equal the pair p maps it to: with n() 2
// and p = (2, 1), cell (1,2) must equal cell (2,1).
bool timat::isautomorphism(const tivec& p) const {
    const int32_t count = n();
    if (count > 0 && p.allocn() < count) return false;
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t pi = p.getvalue(i);
        if (pi < 1 || pi > allocnr || pi > allocnc) return false;
    }
    for (int32_t i = 1; i <= count; ++i)
        for (int32_t j = 1; j <= count; ++j)
            if (at(p.getvalue(i), p.getvalue(j)) != at(i, j)) return false;
    return true;
}

bool timat::isvalid(int32_t i, int32_t j) const {
    return at(i, j) != missinginteger;
}

bool timat::loadmat(ufile& f) {
    if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
    errorcode = 0;
    const datatype ft = f.dt;
    for (int32_t i = 1; i <= nr; ++i) {
        // row points at cell 1, so column col is row[col - 1]; this needs a row's cells to be
        // contiguous.
        int32_t* row = &at(i, 1);
        switch (ft) {
            case singledt:
            case extendeddt:
                readcellrow(f, ft, nc, [row](int32_t col, long double x) {
                    row[col - 1] = roundtodt(integerdt, x);
                });
                break;
            case bytedt:
            case smallintdt:
            case integerdt:
                readcellrow(f, ft, nc, [row](int32_t col, long double x) {
                    // Byte, SmallInt and Integer values all fit an Integer, so the cast is exact.
                    row[col - 1] = static_cast<int32_t>(x);
                });
                break;
            case nodelistdt:
                // The cell file's reader skips columns outside 1..nc and never sizes a buffer
                // by the count it reads.
                f.loadnodelist(row, integerdt, nc);
                if (errorcode != 0) return false;
                break;
            // Any other file type stops reading at once and reports success, leaving the rows
            // unread.
            default:
                return true;
        }
    }
    return true;
}

void* timat::mptr() const {
    return cell.empty() ? nullptr : const_cast<arrayofarrayofinteger*>(&cell);
}

// Lengthens each present row among 1..nr to newnc + 1 entries, asking allocationallowed about the
// 4-byte cells first. Example: newnc 10 grows a 6-entry row to 11 and leaves a 20-entry row at 20.
// nc changes only with changenc, and only after every row has succeeded.
bool timat::resizerowsto(int32_t newnc, bool changenc) {
    if (newnc < 0) return false;
    for (int32_t i = 1; i <= nr && i < static_cast<int32_t>(cell.size()); ++i) {
        auto& row = cell[static_cast<std::size_t>(i)];
        // A row is never made shorter: the allocation, and an adjacency list's alters, stay.
        const int64_t cells = std::max<int64_t>(int64_t{newnc} + 1, row.size());
        try {
            if (!allocationallowed(cells * 4)) return false;
            row.resize(static_cast<std::size_t>(cells));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    if (changenc) nc = newnc;
    return true;
}

void* timat::rptr(int32_t i) const {
    return const_cast<int32_t*>(&at(i, 1));
}

bool timat::savemat(ufile& f) {
    if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
    if (f.dt == nodt) f.dt = dt;
    errorcode = 0;
    // The writer produces no Extended cells.
    const bool writable = f.dt == nodelistdt || (rowcellwidth(f.dt) > 0 && f.dt != extendeddt);
    // Byte, SmallInt, Single, Integer and node-list files pass; any other type sets errorcode 1
    // before anything is written.
    if (!writable) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i) writerow(f, i);
    return errorcode == 0;
}

void timat::writerow(ufile& f, int32_t i) {
    std::vector<unsigned char> out;
    const auto word = [](int32_t v) { return static_cast<uint32_t>(v); };
    // A node-list row is its count, followed by the columns whose cell is 1 or more: cells (0, 3,
    // 1, -2) give 2, then 2 and 3.
    if (f.dt == nodelistdt) {
        std::vector<int32_t> listed;
        for (int32_t j = 1; j <= nc; ++j)
            if (at(i, j) >= 1) listed.push_back(j);
        putbytes(out, word(static_cast<int32_t>(listed.size())), 4);
        for (int32_t j : listed) putbytes(out, word(j), 4);
    } else {
        out.reserve(static_cast<std::size_t>(int64_t{nc} * rowcellwidth(f.dt)));
        for (int32_t j = 1; j <= nc; ++j) {
            const int32_t v = at(i, j);
            switch (f.dt) {
                // Byte and SmallInt cells keep only their low bytes, so -1 stored as a SmallInt
                // writes 255, 255.
                case bytedt:
                    putbytes(out, word(v), 1);
                    break;
                case smallintdt:
                    putbytes(out, word(v), 2);
                    break;
                case singledt: {
                    // A float holds integers exactly only up to 2^24, so 16777217 is stored as
                    // 16777216.
                    const float x = static_cast<float>(v);
                    uint32_t bits;
                    std::memcpy(&bits, &x, sizeof bits);
                    putbytes(out, bits, 4);
                    break;
                }
                default:
                    putbytes(out, word(v), 4);
                    break;
            }
        }
    }
    f.saveblock(out.data(), static_cast<int32_t>(out.size()));
}

tvariant timat::vget(int32_t i, int32_t j) const {
    return tvariant(at(i, j));
}

void timat::addtie(int32_t i, int32_t j) {
    addedge(i, j);
}

void timat::copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj) {
    at(toi, toj) = at(fromi, fromj);
}

bool timat::copyvec2col(const tvec& v, int32_t c) {
    // A column of 0 or less means a new column after the last one.
    if (c <= 0) c = nc + 1;
    // The cells are also sized when dimensions were set beyond the allocation.
    if ((nc < c || allocnc < c || allocnr < nr) && !allocate(nr, std::max(nc, c), nm, true, false))
        return false;
    for (int32_t i = 1; i <= nr; ++i) at(i, c) = v.iget(i);
    return true;
}

void timat::deallocate() {
    // Swapping with an empty array releases the memory, which clear alone would keep as capacity.
    arrayofarrayofinteger().swap(cell);
    allocnr = allocnc = 0;
    vptr = nullptr;
}

void timat::faddto(int32_t i, int32_t j, long double x) {
    // The sum is taken in long double and rounded: 5 + 2.5 gives 8 under the default half-to-even
    // mode, and a result past the Integer range becomes missinginteger.
    at(i, j) = roundedcell(at(i, j) + x);
}

void timat::faddtona(int32_t i, int32_t j, long double x) {
    faddto(i, j, x);
}

void timat::fput(int32_t i, int32_t j, long double x) {
    at(i, j) = roundedcell(x);
}

void timat::iput(int32_t i, int32_t j, int32_t x) {
    at(i, j) = x;
}

void timat::nafill(bool diagok) {
    zerofill(diagok);
}

void timat::vput(int32_t i, int32_t j, const tvariant& x) {
    int32_t value = 0;
    // A value that tryinteger accepts is stored as it is; any other numeric value becomes
    // missinginteger.
    if (x.tryinteger(value))
        at(i, j) = value;
    else if (x.isnumeric())
        at(i, j) = missinginteger;
    else
        at(i, j) = x.asinteger();  // throws the conversion error
}

void timat::zerofill(bool) {
    // Clears only the cells inside both the set size and the allocated size, starting at column 1;
    // entry 0 stays as it is.
    const int32_t rows = std::min(nr, allocnr);
    const int32_t cols = std::min(nc, allocnc);
    for (int32_t i = 1; i <= rows; ++i)
        std::fill_n(cell[static_cast<std::size_t>(i)].begin() + 1, std::max(cols, 0), 0);
}

// ---- Operations of the integer matrix ---------------------------------------------------------

bool timat::sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
    return at(i1, j1) == at(i2, j2);
}

void timat::addarc(int32_t i, int32_t j) {
    at(i, j) = 1;
}

// An edge sets both directions and an arc sets one; removal mirrors this with 0.
void timat::addedge(int32_t i, int32_t j) {
    at(i, j) = 1;
    at(j, i) = 1;
}

void timat::removearc(int32_t i, int32_t j) {
    at(i, j) = 0;
}

void timat::removeedge(int32_t i, int32_t j) {
    at(i, j) = 0;
    at(j, i) = 0;
}

// With sym the mirrored pair is swapped too, which keeps a symmetric matrix symmetric.
void timat::swapcells(int32_t ai, int32_t aj, int32_t bi, int32_t bj, bool sym) {
    std::swap(at(ai, aj), at(bi, bj));
    if (sym) std::swap(at(aj, ai), at(bj, bi));
}

bool timat::copyvecascol(const tvec& v, int32_t c) {
    return copyvecintocolumn(*this, cell, v, c);
}

bool timat::icopyvaldsl(timat& m) {
    if (!m.fillselections(false)) return false;
    const int32_t r = m.rdsl.n;
    const int32_t c = m.cdsl.n;
    // Gathered first: m may be this matrix.
    std::vector<int32_t> picked;
    picked.reserve(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    // A listed position outside m's cells reads as missing.
    const auto source = [&m](int32_t i, int32_t j) {
        const bool inside = i >= 1 && i <= m.allocnr && j >= 1 && j <= m.allocnc;
        return inside ? m.at(i, j) : missinginteger;
    };
    // Cells are picked row by row in selection order: rows (3, 1) with column (2) give m(3,2) then
    // m(1,2), which land in column 1 of rows 1 and 2.
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j)
            picked.push_back(source(m.rdsl.getvalue(i), m.cdsl.getvalue(j)));
    // The cells are reallocated only when the allocation is too small for r by c.
    if ((allocnr < r || allocnc < c) && !allocsize(r, c)) return false;
    auto next = picked.begin();
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j) at(i, j) = *next++;
    errorcode = 0;
    return true;
}

bool timat::transpose() {
    return transposeintegercells(*this, cell);
}

bool timat::randomlypermutenodes() {
    errorcode = 0;
    try {
        // rdsl is sized to the node count before randompermutetdsl shuffles it; a failed
        // allocation sets errorcode 1.
        rdsl.allocsize(n(), true);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    randompermutetdsl(rdsl);
    return errorcode == 0;
}

// Adds each cell to its row total in r and its column total in c with 32-bit wraparound; a row of
// (1, 2) adds 3 to its row total.
bool timat::getmarginals(tivec& r, tivec& c) {
    errorcode = 0;
    try {
        r.allocsize(nr, false);
        c.allocsize(nc, false);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            r.setvalue(i, wrappedsum(r.getvalue(i), at(i, j)));
            c.setvalue(j, wrappedsum(c.getvalue(j), at(i, j)));
        }
    return true;
}

}  // namespace gravlin
