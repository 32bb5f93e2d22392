/*
 * Implements the base matrix on a table of 1-based row blocks whose cell size follows dt, and
 * leaves typed reading and writing to the subclass's fget, fput, iget and iput. Storage calls keep
 * the logical size (nr, nc, changed by setsize) apart from the allocated one (allocnr, allocnc),
 * and the byte-level loops are bounded by both. Row and column selections steer listing, saving,
 * copying and compaction; an empty selection counts every position. Results pass through the
 * shared errorcode. A dataset load reads the header for sizes and cell type, checks the data file,
 * allocates and then reads the rows; a save writes the header and then the cells.
 */
#include "lib/umatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

// The number of positions a selection stands for: its length, or all of size without cells.
int32_t selectedcount(const dslvector& selection, int32_t size) {
    return selection.hasval() ? selection.n : size;
}

// errorcode := code, returned: releasing a local vector clears errorcode, so operations that
// hold one settle their result after it is gone.
int16_t settle(int32_t code) {
    errorcode = code;
    return static_cast<int16_t>(code);
}

// Counts digits by repeated division by ten: 345 gives 34, then 3, so 3 digits. Zero and negative
// values give 1.
int32_t decimaldigits(int32_t value) {
    int32_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

// dst takes src's cells, or none when src has none. Returns errorcode.
int32_t takevector(vector& dst, const vector& src) {
    // errorcode is cleared first, so the branch without cells returns 0 with errorcode agreeing;
    // with cells, the copy's own result is returned.
    errorcode = 0;
    if (src.hasval()) return dst.copy(src);
    dst.dealloc();
    return 0;
}

}  // namespace

matrix::matrix() = default;

// The qualified call runs this class's dealloc; in a destructor a subclass's override would not be
// reached anyway.
matrix::~matrix() {
    matrix::dealloc();
}

// ---- Storage ----------------------------------------------------------------------------------

void matrix::done() {
    rdvn.dealloc();
    cdvn.dealloc();
    rdsl.dealloc();
    cdsl.dealloc();
    df.done();
    comment.dealloc();
    // This call is unqualified and goes through the virtual slot, so a subclass's storage is
    // released here as well.
    dealloc();
}

int16_t matrix::alloc(int32_t xnr, int32_t xnc) {
    // Releasing first means a failed allocation leaves no table and both allocated sizes at 0.
    dealloc();
    if (allocrows(celltable, cellbytes(), xnr, xnc) == 0) {
        // Negative requests are recorded as 0. For example, alloc(-3, 4) succeeds with allocnr 0
        // and allocnc 4 and no table.
        allocnr = std::max(xnr, 0);
        allocnc = std::max(xnc, 0);
    }
    return static_cast<int16_t>(errorcode);
}

int64_t matrix::allocbytes(int32_t xnr, int32_t xnc) const {
    // A shape with either side not positive costs 0 bytes, as alloc then allocates nothing.
    return xnr <= 0 || xnc <= 0 ? 0 : rowtablebytes(cellbytes(), xnr, xnc);
}

int16_t matrix::allocsize(int32_t xnr, int32_t xnc) {
    // setsize runs before the allocation, so the labels and selections take the new size even if
    // alloc fails.
    setsize(xnr, xnc);
    return alloc(xnr, xnc);
}

int16_t matrix::reallocsize(int32_t xnr, int32_t xnc) {
    if (celltable == nullptr) return allocsize(xnr, xnc);
    void** fresh = nullptr;
    // The new table is built before the old one is freed, so a failed allocation leaves the old
    // cells and sizes untouched.
    if (allocrows(fresh, cellbytes(), xnr, xnc) != 0) return static_cast<int16_t>(errorcode);
    // Only the overlap is copied, bounded by the old logical and allocated sizes and the new size.
    // Going from 5x4 to 3x6 copies 3 rows of 4 cells; the remaining new cells stay as allocrows
    // zero-filled them.
    const int32_t rows = std::min({nr, allocnr, xnr});
    const int32_t cols = std::min({nc, allocnc, xnc});
    for (int32_t i = 0; i < rows && cols > 0; ++i)
        std::memcpy(fresh[i], celltable[i], static_cast<std::size_t>(cols) * cellbytes());
    // dealloc must run before allocnr and allocnc change, because freerows releases the old table
    // by those sizes.
    dealloc();
    celltable = fresh;
    allocnr = std::max(xnr, 0);
    allocnc = std::max(xnc, 0);
    setsize(xnr, xnc);
    errorcode = 0;
    return 0;
}

void matrix::dealloc() {
    // freerows is given the current cell size, so it matches the allocation only while dt is the
    // one alloc saw.
    freerows(celltable, cellbytes(), allocnr, allocnc);
    allocnr = 0;
    allocnc = 0;
}

bool matrix::hasval() const {
    // This is also true with no table when only an allocated size is positive, as after alloc(0,
    // 4).
    return celltable != nullptr || allocnr > 0 || allocnc > 0;
}

void* matrix::mptr() {
    return celltable;
}

void* matrix::rptr(int32_t i) {
    // Row i is celltable[i - 1], and the bound is the allocated row count, not nr.
    return celltable != nullptr && i >= 1 && i <= allocnr ? celltable[i - 1] : nullptr;
}

void* matrix::cptr(int32_t i, int32_t j) {
    if (!allocated(i, j)) return nullptr;
    // Cell j lies (j - 1) cell widths into its row block. With 8-byte cells, cell (2, 3) is 16
    // bytes into celltable[1].
    return static_cast<char*>(celltable[i - 1]) + static_cast<std::size_t>(j - 1) * cellbytes();
}

void matrix::setsize(int32_t xnr, int32_t xnc) {
    // Only the logical size changes and nothing is reallocated, so nr and nc may exceed allocnr
    // and allocnc; cptr and rptr guard against this.
    nr = xnr;
    nc = xnc;
    rdvn.setsize(xnr);
    cdvn.setsize(xnc);
    rdsl.setsize(xnr);
    cdsl.setsize(xnc);
}

int16_t matrix::alloclabels(int32_t dim) {
    errorcode = 0;
    // Column labels are sized first, and a failure there skips the row labels. A row-label failure
    // is reported only through errorcode.
    if ((dim == 0 || dim == 1) && cdvn.allocsize(nc) != 0) return static_cast<int16_t>(errorcode);
    if (dim == 0 || dim == 2) rdvn.allocsize(nr);
    return static_cast<int16_t>(errorcode);
}

bool matrix::inrange(int32_t xnr, int32_t xnc) const {
    return xnr >= 1 && xnr <= nr && xnc >= 1 && xnc <= nc;
}

// ---- Cells ------------------------------------------------------------------------------------

void matrix::put(int32_t i, int32_t j, const void* x) {
    // A write outside the allocated cells is dropped, because cptr then returns nullptr.
    if (void* p = cptr(i, j)) std::memcpy(p, x, cellbytes());
}

void matrix::copycell(int32_t i, int32_t j, int32_t fromi, int32_t fromj) {
    void* to = cptr(i, j);
    const void* from = cptr(fromi, fromj);
    // The to != from test skips copying a cell onto itself, since memcpy's source and target must
    // not overlap.
    if (to != nullptr && from != nullptr && to != from) std::memcpy(to, from, cellbytes());
}

bool matrix::isna(int32_t i, int32_t j) const {
    return fget(i, j) >= oldmatrixmissing;
}

void matrix::faddto(int32_t i, int32_t j, long double x) {
    fput(i, j, fget(i, j) + x);
}

void matrix::faddtona(int32_t i, int32_t j, long double x) {
    const long double old = fget(i, j);
    // A missing cell is replaced rather than added to: an old 1E38 with x 2 becomes 2, while an
    // old 3 becomes 5.
    fput(i, j, old < oldmatrixmissing ? old + x : x);
}

void matrix::iaddto(int32_t i, int32_t j, int32_t x) {
    iput(i, j, static_cast<int32_t>(static_cast<int64_t>(iget(i, j)) + x));
}

void matrix::recodena(int32_t i, int32_t j, long double y) {
    if (fget(i, j) >= oldmatrixmissing) fput(i, j, y);
}

void matrix::zerofill() {
    if (celltable == nullptr) return;
    // Both the logical and the allocated sizes bound the fill, because setsize can leave either
    // one larger.
    const int32_t rows = std::min(nr, allocnr);
    const int32_t cols = std::min(nc, allocnc);
    for (int32_t i = 0; i < rows && cols > 0; ++i)
        std::memset(celltable[i], 0, static_cast<std::size_t>(cols) * cellbytes());
}

void matrix::nafill() {
    // The qualified call keeps nafill as zero bytes even when a subclass overrides zerofill.
    matrix::zerofill();
}

// ---- Searching and checks ---------------------------------------------------------------------

int16_t matrix::nextalter(int16_t ego, int16_t& alter) const {
    // The search starts after alter, so repeated calls walk a row. If the cells above 0 in row ego
    // are in columns 2 and 5, calls starting from 0 return 2, then 5, then 0. A missing cell (1e37
    // or above) is also above 0 and is returned.
    for (int32_t j = alter + 1; j <= nc; ++j) {
        if (fget(ego, j) > 0) {
            alter = static_cast<int16_t>(j);
            return alter;
        }
    }
    alter = 0;
    return 0;
}

void matrix::findlargest(int32_t& imax, int32_t& jmax, bool diagok) const {
    imax = 1;
    jmax = diagok ? 1 : 2;
    // Only a strictly larger value replaces best, so ties keep the first cell in row-major order.
    long double best = fget(imax, jmax);
    for (int32_t i = 1; i <= nr; ++i) {
        for (int32_t j = 1; j <= nc; ++j) {
            if (i == j && !diagok) continue;
            const long double v = fget(i, j);
            if (v < oldmatrixmissing && v > best) {
                best = v;
                imax = i;
                jmax = j;
            }
        }
    }
}

void matrix::getmaxminwhole(long double& ma, long double& mi, bool& whole) {
    // These bounds let any non-missing value replace them; with no such cell, ma stays -1e37 and
    // mi stays 1E38.
    ma = -1e37L;
    mi = 1e38L;
    whole = true;
    const int32_t rows = selectedcount(rdsl, nr);
    const int32_t cols = selectedcount(cdsl, nc);
    for (int32_t i = 1; i <= rows; ++i) {
        for (int32_t j = 1; j <= cols; ++j) {
            const long double v = fget(rdsl.iget(i), cdsl.iget(j));
            if (v >= oldmatrixmissing) continue;
            ma = std::max(ma, v);
            mi = std::min(mi, v);
            if (std::fabs(v - std::trunc(v)) > 1e-9L) whole = false;
        }
    }
    // When all cells are 0, ma and mi are both 0, so whole becomes false even though every value
    // is an integer.
    if (std::fabs(ma) < 1 && std::fabs(mi) < 1) whole = false;
}

int16_t matrix::checksymmetry(bool& sym) {
    sym = false;
    if (!square()) {
        errorcode = 1;
        return 1;
    }
    sym = true;
    // Only the lower triangle is walked, so each pair is compared once, and the walk stops at the
    // first pair differing by 1e-4 or more.
    for (int32_t i = 2; i <= nr && sym; ++i)
        for (int32_t j = 1; j < i && sym; ++j)
            if (std::fabs(fget(i, j) - fget(j, i)) >= 1e-4L) sym = false;
    errorcode = 0;
    return 0;
}

int16_t matrix::checkbinary(bool& binary, bool diagok) const {
    binary = true;
    for (int32_t i = 1; i <= nr && binary; ++i) {
        for (int32_t j = 1; j <= nc && binary; ++j) {
            if (i == j && !diagok) continue;
            // The value is narrowed to float before the tests, so 1.0000000001 rounds to 1 and
            // still counts as binary.
            const float v = static_cast<float>(fget(i, j));
            if (v < 1e37f && v != 0 && v != 1) binary = false;
        }
    }
    return 0;
}

int16_t matrix::checkbinsym(bool& binary, bool& symmetric, bool diagok) {
    binary = true;
    // symmetric starts false for a non-square matrix, so fget(j, i) below is never read outside a
    // square.
    symmetric = square();
    for (int32_t i = 1; i <= nr && (binary || symmetric); ++i) {
        for (int32_t j = 1; j <= nc && (binary || symmetric); ++j) {
            if (i == j && !diagok) continue;
            const long double v = fget(i, j);
            if (v < oldmatrixmissing && v != 0 && v != 1) binary = false;
            // Each pair is visited from both sides. The tolerance here is 1e-7, tighter than
            // checksymmetry's 1e-4.
            if (symmetric && std::fabs(v - fget(j, i)) > 1e-7L) symmetric = false;
        }
    }
    return 0;
}

// ---- Transformations --------------------------------------------------------------------------

int16_t matrix::symmetrize(float& sym, uint8_t method) {
    // These early returns leave errorcode as it was.
    if (!square()) return 1;
    if (method < 1 || method > 3) return 2;
    int32_t counted = 0;
    int32_t agreed = 0;
    for (int32_t i = 2; i <= nr; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            const long double a = fget(i, j);
            const long double b = fget(j, i);
            long double v = matrixna;
            if (a <= oldmatrixmissing && b <= oldmatrixmissing) {
                ++counted;
                if (std::fabs(a - b) < 1e-4L) ++agreed;
                // Both cells present: with a = 2 and b = 5, method 1 gives 5, method 2 gives 2 and
                // method 3 gives 3.5. Otherwise both cells become matrixna. The diagonal is never
                // touched.
                v = method == 1 ? std::max(a, b) : method == 2 ? std::min(a, b) : (a + b) / 2;
            }
            fput(i, j, v);
            fput(j, i, v);
        }
    }
    // If 10 pairs were counted and 7 agreed, sym becomes 0.7.
    sym = counted > 0 ? static_cast<float>(static_cast<long double>(agreed) / counted) : matrixna;
    return 0;
}

void matrix::binarize(bool& bin, bool diagok) {
    bin = true;
    for (int32_t i = 1; i <= nr; ++i) {
        for (int32_t j = 1; j <= nc; ++j) {
            if (i == j && !diagok) continue;
            const long double v = fget(i, j);
            if (v >= oldmatrixmissing) continue;
            // bin reports the values before the change: 0.4 clears bin and becomes 1, while
            // missing cells are skipped and left as they are.
            if (v != 0 && v != 1) bin = false;
            if (v > 0)
                fput(i, j, 1);
            else if (v < 0)
                fput(i, j, 0);
        }
    }
}

void matrix::transposesquare() {
    if (!square()) {
        errorcode = 1;
        return;
    }
    for (int32_t i = 2; i <= nr; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            void* a = cptr(i, j);
            void* b = cptr(j, i);
            // Raw cell bytes are swapped, with no conversion through fget and fput. Walking only i
            // > j swaps each pair once; walking both triangles would undo the swap.
            if (a != nullptr && b != nullptr) swapblock(a, b, cellbytes());
        }
    }
    errorcode = 0;
}

int16_t matrix::reorderrows(vector& o) {
    // The buffer is indexed 1..nr (slot 0 unused), so a whole column is read before any of it is
    // written. Working in place would read cells already replaced. With o = (3, 1, 2), new row 1
    // is old row 3. o must give a row for each of 1..nr.
    std::vector<long double> buffer(static_cast<std::size_t>(std::max(nr, 0)) + 1);
    for (int32_t j = 1; j <= nc; ++j) {
        for (int32_t i = 1; i <= nr; ++i) buffer[i] = fget(o.iget(i), j);
        for (int32_t i = 1; i <= nr; ++i) fput(i, j, buffer[i]);
    }
    errorcode = 0;
    return 0;
}

int16_t matrix::reordercols(vector& o) {
    // This mirrors reorderrows: a whole row is buffered before it is written back in the new
    // column order.
    std::vector<long double> buffer(static_cast<std::size_t>(std::max(nc, 0)) + 1);
    for (int32_t i = 1; i <= nr; ++i) {
        for (int32_t j = 1; j <= nc; ++j) buffer[j] = fget(i, o.iget(j));
        for (int32_t j = 1; j <= nc; ++j) fput(i, j, buffer[j]);
    }
    errorcode = 0;
    return 0;
}

int16_t matrix::sortrows(int32_t c, char dir) {
    // An empty row selection is first given its default values for nr rows. The sort then reorders
    // rdsl alongside the key column, and the cells never move.
    if (rdsl.setdefaultvalues(nr) != 0) return static_cast<int16_t>(errorcode);
    int32_t result = 0;
    {
        svector column;
        result = column.allocsize(rdsl.n);
        for (int32_t i = 1; i <= rdsl.n && result == 0; ++i) column.fput(i, fget(rdsl.iget(i), c));
        if (result == 0) column.sort(dir, &rdsl);
    }
    return settle(result);
}

// ---- Copies -----------------------------------------------------------------------------------

int16_t matrix::copydef(const matrix& m) {
    errorcode = 0;
    nr = m.nr;
    nc = m.nc;
    // A receiver that already has a cell type keeps it, so its existing storage keeps its cell
    // size.
    if (dt == nodt) dt = m.dt;
    const std::pair<vector*, const vector*> parts[] = {
        {&rdsl, &m.rdsl}, {&cdsl, &m.cdsl}, {&rdvn, &m.rdvn}, {&cdvn, &m.cdvn}};
    for (const auto& [to, from] : parts)
        if (from->hasval() && to->copy(*from) != 0) return static_cast<int16_t>(errorcode);
    if (comment.copy(m.comment) != 0) return static_cast<int16_t>(errorcode);
    return df.copy(m.df);
}

int16_t matrix::copydefdsl(matrix& m) {
    errorcode = 0;
    // m's empty selections are filled in place, which is why m is not const here.
    if (m.rdsl.setdefaultvalues(m.nr) != 0 || m.cdsl.setdefaultvalues(m.nc) != 0)
        return static_cast<int16_t>(errorcode);
    if (m.rdvn.hasval() && rdvn.copydsl(m.rdvn, m.rdsl) != 0)
        return static_cast<int16_t>(errorcode);
    if (m.cdvn.hasval() && cdvn.copydsl(m.cdvn, m.cdsl) != 0)
        return static_cast<int16_t>(errorcode);
    if (comment.copy(m.comment) != 0) return static_cast<int16_t>(errorcode);
    // The size is set after the label copies, to the lengths of m's selections.
    setsize(m.rdsl.n, m.cdsl.n);
    if (dt == nodt) dt = m.dt;
    return df.copy(m.df);
}

int16_t matrix::copyval(const matrix& m) {
    errorcode = 0;
    // The receiver allocates only when it has no table; an existing table is reused at its
    // allocated size.
    if (celltable == nullptr && allocsize(m.nr, m.nc) != 0) return static_cast<int16_t>(errorcode);
    // Only cells both matrices hold: the larger size may reach past either allocation.
    const int32_t rows = std::min({std::max(nr, m.nr), allocnr, m.allocnr});
    // A receiver allocated 3x3 copying from a 5x5 m gets 3 rows of 3 cells, each converted through
    // fget and fput.
    const int32_t cols = std::min({std::max(nc, m.nc), allocnc, m.allocnc});
    for (int32_t a = 1; a <= rows; ++a)
        for (int32_t b = 1; b <= cols; ++b) fput(a, b, m.fget(a, b));
    return 0;
}

int16_t matrix::copyvaldsl(matrix& m) {
    errorcode = 0;
    if (m.rdsl.setdefaultvalues(m.nr) != 0 || m.cdsl.setdefaultvalues(m.nc) != 0)
        return static_cast<int16_t>(errorcode);
    if (celltable == nullptr && allocsize(m.rdsl.n, m.cdsl.n) != 0)
        return static_cast<int16_t>(errorcode);
    for (int32_t i = 1; i <= m.rdsl.n; ++i)
        for (int32_t j = 1; j <= m.cdsl.n; ++j) fput(i, j, m.fget(m.rdsl.iget(i), m.cdsl.iget(j)));
    return 0;
}

int16_t matrix::copy(const matrix& m) {
    if (copydef(m) != 0) return static_cast<int16_t>(errorcode);
    return copyval(m);
}

int16_t matrix::copyd(matrix& m) {
    if (copydefdsl(m) != 0) return static_cast<int16_t>(errorcode);
    return copyvaldsl(m);
}

int16_t matrix::transposefrom(const matrix& old) {
    const int32_t rows = old.nr;
    const int32_t cols = old.nc;
    // alloc releases this matrix's cells first, so old must be a different matrix.
    if (alloc(cols, rows) != 0) return static_cast<int16_t>(errorcode);
    for (int32_t i = 1; i <= cols; ++i)
        for (int32_t j = 1; j <= rows; ++j) fput(i, j, old.fget(j, i));
    // The chain stops at the first failing copy. setsize comes afterwards because it resizes the
    // labels and selections just taken.
    if (takevector(rdvn, old.cdvn) != 0 || takevector(cdvn, old.rdvn) != 0 ||
        takevector(rdsl, old.cdsl) != 0 || takevector(cdsl, old.rdsl) != 0)
        return static_cast<int16_t>(errorcode);
    setsize(cols, rows);
    return 0;
}

int16_t matrix::submatrix() {
    errorcode = 0;
    rdsl.sort('A');
    cdsl.sort('A');
    // The counts are taken after sorting, and an empty selection keeps every position.
    const int32_t rows = selectedcount(rdsl, nr);
    const int32_t cols = selectedcount(cdsl, nc);
    // Ascending selections never read a cell already overwritten: (rdsl[i], cdsl[j]) >= (i, j).
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j) copycell(i, j, rdsl.iget(i), cdsl.iget(j));
    // Labels are compacted in place the same way; ascending order means the label at rdsl[i] has
    // not yet been overwritten.
    if (rdvn.hasval())
        for (int32_t i = 1; i <= rows; ++i) rdvn.sput(i, rdvn.sget(rdsl.iget(i)));
    if (cdvn.hasval())
        for (int32_t j = 1; j <= cols; ++j) cdvn.sput(j, cdvn.sget(cdsl.iget(j)));
    // The selections are released only after the loops above have used them; from then on every
    // position counts as selected.
    rdsl.dealloc();
    cdsl.dealloc();
    // Only the logical size shrinks: the table keeps its allocated rows and columns.
    setsize(rows, cols);
    return 0;
}

// ---- Files ------------------------------------------------------------------------------------

void matrix::loadrow(ufile& f, int32_t i) {
    void* row = rptr(i);
    // A row must exist and hold all nc cells; otherwise errorcode becomes 1 and nothing is read.
    if (row == nullptr || nc > allocnc) {
        errorcode = 1;
        return;
    }
    f.loadtyped(row, dt, nc);
}

void matrix::saverow(ufile& f, int32_t i) {
    const void* row = rptr(i);
    if (row == nullptr || nc > allocnc) {
        errorcode = 1;
        return;
    }
    f.savetyped(row, dt, nc);
}

void matrix::saverowdsl(ufile& f, int32_t i) {
    if (!cdsl.hasval()) return;
    // One zeroed cell (at least 1 byte) is written for a selected column outside the allocation,
    // so the file still gets one cell per selected column.
    const std::vector<unsigned char> zero(static_cast<std::size_t>(std::max(cellbytes(), 1)));
    for (int32_t j = 1; j <= cdsl.n; ++j) {
        const void* p = cptr(i, cdsl.iget(j));
        f.savetyped(p != nullptr ? p : zero.data(), dt, 1);
    }
}

int16_t matrix::loadfile(ufile& f) {
    errorcode = 0;
    // The table is allocated only if absent, at the nr and nc already set (by the header in load).
    if (celltable == nullptr && alloc(nr, nc) != 0) return static_cast<int16_t>(errorcode);
    for (int32_t i = 1; i <= nr && errorcode == 0; ++i) loadrow(f, i);
    return static_cast<int16_t>(errorcode);
}

int16_t matrix::savefile(ufile& f) {
    errorcode = 0;
    const int32_t rows = selectedcount(rdsl, nr);
    for (int32_t i = 1; i <= rows; ++i) {
        // A row is written whole when there is no column selection. The loop does not stop on
        // errorcode.
        if (cdsl.hasval())
            saverowdsl(f, rdsl.iget(i));
        else
            saverow(f, rdsl.iget(i));
    }
    return static_cast<int16_t>(errorcode);
}

int16_t matrix::loadhdr(const std::string& fn) {
    // A missing dataset returns 1 and sets errorcode through settle.
    if (!datasetexists(fn, false)) return settle(1);
    int32_t result = 0;
    {
        header h;
        result = h.load(fn);
        if (result == 0) result = takeheader(h);
    }
    return settle(result);
}

int16_t matrix::takeheader(const header& h) {
    // A dimension without labels in the header drops any the matrix held from before, so
    // they never stand beside cells they do not belong to.
    const std::pair<vector*, int32_t> parts[] = {{&cdvn, 1}, {&rdvn, 2}, {&df.ldvn, 3}};
    for (const auto& [to, d] : parts) {
        if (!h.labels[d]->hasval())
            to->dealloc();
        else if (to->copy(*h.labels[d]) != 0)
            return static_cast<int16_t>(errorcode);
    }
    df.idim = h.idim;
    // The header's idim[1] counts columns and idim[2] rows, so idim[1] 4 and idim[2] 6 give a 6x4
    // matrix. This runs after the labels, so they take this size.
    setsize(h.idim[2], h.idim[1]);
    df.nl = h.idim[3];
    title = h.title;
    df.indf.dt = h.indt;
    return 0;
}

int16_t matrix::savehdr(const std::string& fn) {
    int32_t result = 0;
    {
        header h;
        result = fillheader(h);
        if (result == 0) result = h.savedsl(fn);
    }
    return settle(result);
}

int16_t matrix::fillheader(header& h) const {
    // Dimension 1 holds columns, 2 rows and 3 levels, both here and in the labels below.
    const std::pair<const vector*, int32_t> selections[] = {{&cdsl, 1}, {&rdsl, 2}, {&df.ldsl, 3}};
    for (const auto& [from, d] : selections)
        if (from->hasval() && h.dsls[d]->copy(*from) != 0) return static_cast<int16_t>(errorcode);
    const std::pair<const vector*, int32_t> labels[] = {{&cdvn, 1}, {&rdvn, 2}, {&df.ldvn, 3}};
    for (const auto& [from, d] : labels)
        if (from->hasval() && h.labels[d]->copy(*from) != 0) return static_cast<int16_t>(errorcode);
    h.idim[1] = nc;
    h.idim[2] = nr;
    h.idim[3] = df.nl;
    // With one level and no level labels the header is two-way; nl 4 makes it three-way.
    h.ndim = df.nl > 1 || df.ldvn.hasval() ? 3 : 2;
    h.title = title;
    h.outdt = df.outdf.dt != nodt ? df.outdf.dt : dt;
    return 0;
}

int16_t matrix::openinfile(const std::string& fn) {
    return static_cast<int16_t>(df.indf.open(datafilename(fn), 'R'));
}

int16_t matrix::openoutfile(const std::string& fn) {
    return static_cast<int16_t>(df.outdf.open(datafilename(fn), 'W'));
}

int16_t matrix::loaddata(const std::string& fn) {
    // The file is opened only when not already open, so the one load opens is reused.
    if (!df.indf.isopen && openinfile(fn) != 0) return static_cast<int16_t>(errorcode);
    return loadfile(df.indf);
}

int16_t matrix::savedata(const std::string& fn) {
    errorcode = 0;
    if (!df.outdf.isopen && openoutfile(fn) != 0) return static_cast<int16_t>(errorcode);
    // An output file without a cell type takes dt, so the cells are written in their in-memory
    // type.
    if (df.outdf.dt == nodt) df.outdf.dt = dt;
    return savefile(df.outdf);
}

namespace {

// Closes a cell file when the scope ends, whatever way it ends.
struct closeonexit {
    ufile& file;
    ~closeonexit() { file.closeufile(); }
};

}  // namespace

int16_t matrix::load(const std::string& fn) {
    errorcode = 0;
    // The closer exists before the first step, so every return and the throw below close the input
    // file.
    closeonexit closer{df.indf};
    // The header sets nr, nc and df.indf.dt, which the size check and alloc below rely on.
    if (loadhdr(headerfilename(fn)) != 0) return static_cast<int16_t>(errorcode);
    if (!df.indf.isopen && openinfile(fn) != 0) return static_cast<int16_t>(errorcode);
    // The header's sizes come from outside: a file too short for them fails here, before
    // they size an allocation.
    if (remainingbytes(df.indf) < datafilebytes(df.indf.dt, nr, nc)) throw ioerror(100);
    // If declaredcountallowed refuses the declared size, load stops with errorcode as it leaves
    // it.
    if (!declaredcountallowed(fn, matrixweight(nr, nc, allocbytes(nr, nc)), datasetbytes(fn)))
        return static_cast<int16_t>(errorcode);
    if (alloc(nr, nc) != 0) return static_cast<int16_t>(errorcode);
    return loaddata(fn);
}

int16_t matrix::save(const std::string& fn) {
    closeonexit closer{df.outdf};
    // The header goes first; savedata opens the output file only after it succeeds.
    if (savehdr(headerfilename(fn)) != 0) return static_cast<int16_t>(errorcode);
    return savedata(fn);
}

// ---- Text -------------------------------------------------------------------------------------

int16_t matrix::readcell(textrec& f, int32_t i, int32_t j) {
    std::string word;
    char32_t c = 0;
    while (f.peekchar(c) && c <= U' ') f.readchar(c);
    // A word is the run of characters above space, after the leading ones at or below space have
    // been skipped.
    while (f.peekchar(c) && c > U' ') {
        f.readchar(c);
        appendutf8(word, c);
    }
    long double value = 0;
    // An empty word, as at the end of input, fails like an unreadable one.
    if (!word.empty() && valreal(word, value) == 0) {
        fput(i, j, value);
        errorcode = 0;
        return 0;
    }
    // singledt stores matrixna, while other cell types store 0.
    fput(i, j, dt == singledt ? matrixna : 0);
    errorcode = 1;
    return 1;
}

namespace {

// The column numbers of one block, written in fields of w; vertically, one digit a line and
// aligned on the last digit, when the widest number does not fit.
void writecolumnnumbers(textrec& f, const std::string& indent, const std::vector<int32_t>& columns,
                        int32_t w, int32_t digits) {
    // Numbers go on one line when w is 0 or the widest number fits w. Otherwise, with digits 3 and
    // w 2, column 123 puts 1, 2 and 3 on three lines, and shorter numbers, padded by intstr, end
    // on the last line.
    if (w == 0 || w >= digits) {
        std::string line = indent;
        for (const int32_t c : columns) line += w == 0 ? " " + intstr(c, 0) : intstr(c, w);
        f.writeln(line);
        return;
    }
    for (int32_t k = 0; k < digits; ++k) {
        std::string line = indent;
        for (const int32_t c : columns) {
            const std::string number = intstr(c, digits);
            line += padleft(number.substr(static_cast<std::size_t>(k), 1), w, U' ');
        }
        f.writeln(line);
    }
}

}  // namespace

void matrix::display(textrec& f, int32_t pw, const std::string& heading, int32_t w, int32_t d) {
    f.writeln();
    if (!heading.empty()) {
        f.writeln(heading);
        f.writeln();
    }
    const int32_t rows = selectedcount(rdsl, nr);
    const int32_t cols = selectedcount(cdsl, nc);
    // A negative w or d takes the defaults first. The data range is consulted only if the result
    // is still w < 1 or d < 0.
    if (w < 0) w = defaultwidth;
    if (d < 0) d = defaultdecimals;
    if (w < 1 || d < 0) {
        long double ma = 0;
        long double mi = 0;
        bool whole = false;
        getmaxminwhole(ma, mi, whole);
        // With d of -2, non-integer cells get 2 decimals and all-integer cells get 0.
        if (d < 0) d = whole ? 0 : -d;
        if (w < 1) w = std::max(defaultwidth, rangewidth(d, ma, mi));
    }
    // Without row labels the label area is 1 column; otherwise it is the longest shown label plus
    // 2.
    int32_t labelwidth = 1;
    if (rdvn.hasval()) {
        int32_t longest = 0;
        for (int32_t i = 1; i <= rows; ++i)
            longest = std::max<int32_t>(longest, utf8length(rdvn.lget(rdsl.iget(i))));
        labelwidth = longest + 2;
    }
    // The row number fills 5 columns. With the longest label of 6, labelwidth is 8 and indent is
    // 13; a row line is also 5 + 1 + 7 = 13 columns before the cells.
    const std::string indent(static_cast<std::size_t>(5 + labelwidth), ' ');
    // This is how many fields fit after the label area and 4 more columns, clamped to between 1
    // and cols. With pw 80, labelwidth 8 and w 10, a block holds 6 columns.
    const int32_t perblock =
        w == 0 ? cols : std::clamp((pw - labelwidth - 4) / w, 1, std::max(cols, 1));
    int32_t largestcolumn = 0;
    for (int32_t j = 1; j <= cols; ++j) largestcolumn = std::max(largestcolumn, cdsl.iget(j));
    // The digit count comes from the largest column number shown, so column 120 gives 3.
    const int32_t digits = decimaldigits(largestcolumn);
    for (int32_t first = 1; first <= cols; first += perblock) {
        std::vector<int32_t> columns;
        for (int32_t j = first; j < first + perblock && j <= cols; ++j)
            columns.push_back(cdsl.iget(j));
        writecolumnnumbers(f, indent, columns, w, digits);
        if (cdvn.hasval()) {
            std::string line = indent;
            for (const int32_t c : columns) {
                // Column labels are cut to w - 1 characters, so a space still separates the
                // fields.
                const std::string label = w == 0 ? cdvn.lget(c) : utf8copy(cdvn.lget(c), 1, w - 1);
                line += w == 0 ? " " + label : padleft(label, w, U' ');
            }
            f.writeln(line);
        }
        std::string rule = indent;
        for (std::size_t k = 0; k < columns.size(); ++k) rule += " " + dashes(w - 1);
        f.writeln(rule);
        for (int32_t i = 1; i <= rows; ++i) {
            const int32_t r = rdsl.iget(i);
            std::string line = intstr(r, 5) + " ";
            if (rdvn.hasval()) {
                const std::string label = rdvn.lget(r);
                line += label;
                // max keeps the unsigned subtraction from wrapping if a label were longer than
                // labelwidth - 1.
                line += std::string(
                    std::max<std::size_t>(labelwidth - 1, utf8length(label)) - utf8length(label),
                    ' ');
            }
            for (const int32_t c : columns) {
                const long double v = fget(r, c);
                const std::string cell = v >= oldmatrixmissing ? missingtext : realstr(v, w, d);
                line += w == 0 ? " " + cell : padleft(cell, w, U' ');
            }
            f.writeln(line);
        }
        f.writeln();
    }
    // The comment lines follow all the blocks, one output line each.
    if (comment.hasval())
        for (int32_t k = 1; k <= comment.n; ++k) f.writeln(comment.lget(k));
}

int32_t matrix::displaytofile(const std::string& fn, int32_t pw, int32_t w, int32_t d) {
    textrec f;
    f.assign(fn);
    // A failed rewrite returns its I/O result before anything is written; otherwise close gives
    // the result.
    if (f.rewrite() != 0) return f.ioresult();
    display(f, pw, title, w, d);
    return f.close();
}

void matrix::tbl() {
    textrec f;
    f.assignstdout();
    f.rewrite();
    // A page width of 10000 puts (10000 - labelwidth - 4) / w columns in one block, so most tables
    // list in a single block.
    display(f, 10000, title, defaultwidth, defaultdecimals);
    f.close();
}

}  // namespace gravlin
