/*
 * Implements the three-way Single matrix. Cells are kept as levels of rows of columns, with level
 * 0 and row 0 left empty and column 0 unused. Sizing goes through sizelevels, which checks the
 * whole request against the allocation cap before anything is resized. Two-way access, and the
 * listing rows built on it, read the level named by currentmat, so the listings set currentmat
 * level by level. File output encodes one row at a time through encoderow and writerow. Selected
 * copies first gather every source value into a buffer and only then resize and write, so a matrix
 * can copy from itself.
 */
#include "lib/utsmat3.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

using bytebuffer = std::vector<unsigned char>;

// Appends the low width bytes of v, least significant first.
void appendle(bytebuffer& out, uint32_t v, int width) {
    // Example: v = 0x01020304 with width 2 appends the bytes 04 then 03; bits above 8 * width are
    // dropped.
    for (int b = 0; b < width; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
}

// Whether a writer knows the file cell type.
bool writabletype(datatype dt) {
    return dt == bytedt || dt == smallintdt || dt == singledt || dt == integerdt ||
           dt == nodelistdt;
}

// Whether the reader knows the file cell type.
bool readabletype(datatype dt) {
    return dt == bytedt || dt == smallintdt || dt == singledt || dt == extendeddt ||
           dt == integerdt || dt == nodelistdt;
}

// One row's cells in the layout of a writable file type; a node list holds the count of the
// cells above 0 followed by their positions within the row (1-based).
bytebuffer encoderow(const std::vector<float>& cells, datatype dt) {
    bytebuffer out;
    // Example: cells {0, 2.5, -1, 3} give positions 2 and 4, so the 12 bytes are the count 2, then
    // 2, then 4, each as 4 bytes; a cell equal to 0 or below is left out.
    if (dt == nodelistdt) {
        std::vector<uint32_t> positions;
        for (std::size_t p = 0; p < cells.size(); ++p)
            if (cells[p] > 0) positions.push_back(static_cast<uint32_t>(p + 1));
        appendle(out, static_cast<uint32_t>(positions.size()), 4);
        for (uint32_t p : positions) appendle(out, p, 4);
        return out;
    }
    // Each non-list cell takes dtsize[dt] bytes, so the whole row is reserved at once.
    out.reserve(cells.size() * static_cast<std::size_t>(dtsize[dt]));
    for (float x : cells) {
        // A Single is written as its raw bit pattern; the other types are rounded to an integer
        // and cut to their byte width.
        if (dt == singledt)
            appendle(out, std::bit_cast<uint32_t>(x), 4);
        else
            appendle(out, static_cast<uint32_t>(roundtodt(dt, x)), dtsize[dt]);
    }
    return out;
}

// Builds the row in the file's cell type and writes it as one block.
void writerow(ufile& f, const std::vector<float>& cells) {
    const bytebuffer out = encoderow(cells, f.dt);
    f.saveblock(out.data(), static_cast<int32_t>(out.size()));
}

// Sizes a store to levels 1..xnm of rows 1..xnr of columns 0..xnc, keeping surviving values.
// The whole request is checked against the allocation cap first.
bool sizelevels(arrayofarrayofarrayofsingle& cells, int32_t xnr, int32_t xnc, int32_t xnm) {
    // Each failure path swaps in an empty store, so a refused request leaves no cells rather than
    // a partly sized store.
    const auto release = [&cells] {
        arrayofarrayofarrayofsingle().swap(cells);
        return false;
    };
    if (xnr < 0 || xnc < 0 || xnm < 0) return release();
    // Counted in long double first: the product of three sizes can pass the 64-bit range.
    const long double level = (xnr + 1.0L) * sizeof(arrayofsingle) + xnr * (xnc + 1.0L) * 4;
    const long double bytes = (xnm + 1.0L) * sizeof(arrayofarrayofsingle) + xnm * level;
    // The 2^62 bound keeps the cast to int64_t in range before the cap is asked.
    if (bytes > 0x1p62L || !allocationallowed(static_cast<int64_t>(bytes))) return release();
    try {
        cells.resize(static_cast<std::size_t>(xnm) + 1);
        // Level 0 is emptied so that only levels 1..xnm hold rows.
        arrayofarrayofsingle().swap(cells[0]);
        for (std::size_t k = 1; k < cells.size(); ++k)
            if (!resizematrixcells(cells[k], 1, xnr, xnc)) return release();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return release();
}

// Sizes an empty selection list to all positions 1..len.
void fillselection(tdsl& list, int32_t len) {
    // A list that already holds positions is kept as it is, even when it is shorter than len.
    if (list.n == 0) list.allocsize(len, true);
}

// The listing's decimals: d < 0 gives 0 for a whole-numbered level, else fallback.
int32_t listingdecimals(const tmat& m, int32_t d, int32_t fallback) {
    if (d >= 0) return d;
    // Asks whether the current level is whole-numbered; the caller sets currentmat before this.
    return m.isintegervalued(true) ? 0 : fallback;
}

// The listing's width: w < 0 gives defaultwidth, then 0 the minimum width of the data.
int32_t listingwidth(const tmat& m, int32_t w, int32_t d) {
    if (w < 0) w = defaultwidth;
    // The minimum width is measured on the current level's nc columns with d decimals.
    if (w == 0) w = m.getminwidth(d, m.nc, true);
    return w;
}

std::string dimensionsline(const tmat& m) {
    return std::to_string(m.nr) + " rows, " + std::to_string(m.nc) + " columns, " +
           std::to_string(m.nm) + " levels.";
}

}  // namespace

// Level 1 is the default current level, since level 0 never holds rows.
tsmat3::tsmat3() {
    dt = singledt;
    currentmat = 1;
    mt = mt_tsmat3;
}

tsmat3::~tsmat3() = default;

float& tsmat3::at(int32_t k, int32_t i, int32_t j) {
    // The writable form forwards to the const form, so both share the same bound checks.
    return const_cast<float&>(std::as_const(*this).at(k, i, j));
}

const float& tsmat3::at(int32_t k, int32_t i, int32_t j) const {
    // These checks hold only in builds with assertions; otherwise an index outside the store is
    // not caught here.
    assert(k >= 1 && static_cast<std::size_t>(k) < cell.size());
    const auto& level = cell[static_cast<std::size_t>(k)];
    assert(i >= 1 && static_cast<std::size_t>(i) < level.size());
    const auto& row = level[static_cast<std::size_t>(i)];
    assert(j >= 0 && static_cast<std::size_t>(j) < row.size());
    return row[static_cast<std::size_t>(j)];
}

bool tsmat3::coversdimensions() const {
    return allocnr >= nr && allocnc >= nc && allocnm >= nm;
}

// ---- Replaced virtual operations ---------------------------------------------------------------

bool tsmat3::allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) {
    // alloc3 has already released the cells on failure, so no partial store is left behind.
    if (!alloc3(xnr, xnc, xnm)) {
        allocationfailed();
        return false;
    }
    allocnr = xnr;
    allocnc = xnc;
    allocnm = xnm;
    if (setsize) {
        nr = xnr;
        nc = xnc;
        nm = xnm;
    }
    // Column 0 is skipped: the fill starts one past the beginning of each row.
    if (zfill)
        for (int32_t k = 1; k <= xnm; ++k)
            for (int32_t i = 1; i <= xnr; ++i)
                std::fill(cell[k][i].begin() + 1, cell[k][i].end(), 0.0f);
    // The level array may have moved, so the pointer handed out through vptr is refreshed.
    vptr = cell.data();
    errorcode = 0;
    return true;
}

// const_cast is needed because copyvaldsl writes into the source's selection lists.
bool tsmat3::copyval(const tmat& m) {
    // The copy takes the selected cells, and like every selected copy fills the source's empty
    // selection lists: the source changes although the slot's signature promises otherwise.
    return copyvaldsl(const_cast<tmat&>(m));
}

bool tsmat3::copyvaldsl(tmat& m) {
    // Only an mt_tsmat3 source goes through the three-way copy; any other type goes through the
    // base class's selected copy.
    if (m.mt == mt_tsmat3) return copyvaldsl3(m);
    return tmat::copyvaldsl(m);
}

long double tsmat3::fget(int32_t i, int32_t j) const {
    return at(currentmat, i, j);
}

int32_t tsmat3::iget(int32_t i, int32_t j) const {
    const float x = at(currentmat, i, j);
    // The missing test comes first: a value near 1e37 cannot be rounded into an int32_t.
    if (missing(x)) return tivec::missinginteger;
    return roundtodt(integerdt, x);
}

bool tsmat3::isna(int32_t i, int32_t j) const {
    return !isvalid(i, j);
}

bool tsmat3::isvalid(int32_t i, int32_t j) const {
    return !missing(at(currentmat, i, j));
}

bool tsmat3::loadmat(ufile& f) {
    // Cells are sized only when they fall short; a larger allocation is kept.
    if (!coversdimensions() && !allocsize(nr, nc, nm)) return false;
    errorcode = 0;
    // A file type the reader does not know reads nothing and still reports success.
    if (!readabletype(f.dt)) return true;
    for (int32_t k = 1; k <= nm; ++k)
        for (int32_t i = 1; i <= nr; ++i) {
            // The + 1 skips column 0, so the nc values land in columns 1..nc of row i.
            f.loadtyped(&at(k, i, 0) + 1, singledt, nc);
            // Only a node list with a negative count fails; the rows after it would be read
            // from the wrong place.
            if (errorcode != 0) return false;
        }
    return true;
}

void* tsmat3::mptr() const {
    // An empty store has no level array to point at.
    return cell.empty() ? nullptr : const_cast<arrayofarrayofsingle*>(cell.data());
}

void* tsmat3::rptr(int32_t i) const {
    // Points past column 0, at the first real cell of row i in the current level.
    return const_cast<float*>(&at(currentmat, i, 0) + 1);
}

bool tsmat3::savemat(ufile& f) {
    if (!writabletype(f.dt)) {
        errorcode = 1;
        return false;
    }
    // Cells that do not cover the dimensions would be read outside the store.
    if (!coversdimensions() && !allocate(nr, nc, nm, false, false)) return false;
    errorcode = 0;
    for (int32_t k = 1; k <= nm; ++k)
        for (int32_t i = 1; i <= nr; ++i) {
            const auto& row = cell[k][i];
            // Column 0 is left out, so exactly nc cells per row reach the file.
            writerow(f, std::vector<float>(row.begin() + 1, row.begin() + 1 + nc));
        }
    return true;
}

bool tsmat3::savematdsl(ufile& f) {
    try {
        // The matrix's own empty lists are filled and stay filled after the write.
        fillselection(mdsl, nm);
        fillselection(rdsl, nr);
        fillselection(cdsl, nc);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    // Each listed position must lie within 1..high, because at() reads the store without checking
    // in release builds.
    const auto inside = [](const tdsl& list, int32_t high) {
        for (int32_t p = 1; p <= list.n; ++p)
            if (list.iget(p) < 1 || list.iget(p) > high) return false;
        return true;
    };
    if (!writabletype(f.dt) || !coversdimensions() || !inside(mdsl, nm) || !inside(rdsl, nr) ||
        !inside(cdsl, nc)) {
        errorcode = 1;
        return false;
    }
    errorcode = 0;
    // The buffer is indexed from 0, so a node-list row numbers its columns by place in the column
    // selection, not by matrix column.
    std::vector<float> selected(static_cast<std::size_t>(cdsl.n));
    for (int32_t k = 1; k <= mdsl.n; ++k)
        for (int32_t i = 1; i <= rdsl.n; ++i) {
            for (int32_t j = 1; j <= cdsl.n; ++j)
                selected[static_cast<std::size_t>(j - 1)] =
                    at(mdsl.iget(k), rdsl.iget(i), cdsl.iget(j));
            writerow(f, selected);
        }
    return true;
}

std::string tsmat3::sget(int32_t i, int32_t j) const {
    return FloatToStr(at(currentmat, i, j));
}

tvariant tsmat3::vget(int32_t i, int32_t j) const {
    return tvariant(at(currentmat, i, j));
}

tvariant tsmat3::vget(int32_t k, int32_t i, int32_t j) const {
    return tvariant(at(k, i, j));
}

void tsmat3::deallocate() {
    // Swapping with an empty store releases the memory; clear() alone would keep the capacity.
    arrayofarrayofarrayofsingle().swap(cell);
    allocnr = allocnc = allocnm = 0;
    vptr = nullptr;
}

void tsmat3::destroyconstituents() {
    tmat::destroyconstituents();
}

void tsmat3::fill(long double filler, bool diagok) {
    const auto value = static_cast<float>(filler);
    for (int32_t k = 1; k <= nm; ++k)
        for (int32_t i = 1; i <= nr; ++i)
            for (int32_t j = 1; j <= nc; ++j)
                if (i != j || diagok) at(k, i, j) = value;
}

void tsmat3::fput(int32_t i, int32_t j, long double x) {
    at(currentmat, i, j) = static_cast<float>(x);
}

void tsmat3::iput(int32_t i, int32_t j, int32_t x) {
    at(currentmat, i, j) = static_cast<float>(x);
}

void tsmat3::nafill(bool diagok) {
    fill(matrixmissing, diagok);
}

bool tsmat3::transpose() {
    // The transpose is built apart from cell, so a refused allocation leaves the matrix unchanged.
    arrayofarrayofarrayofsingle turned;
    // Rows and columns are swapped in the request. Example: allocnr = 2, allocnc = 3 gives rows
    // 1..3 of columns 0..2.
    if (!sizelevels(turned, allocnc, allocnr, allocnm)) {
        errorcode = 1;
        return false;
    }
    // The whole allocation is copied, not just nr x nc, so cells beyond the dimensions survive the
    // transpose.
    for (int32_t k = 1; k <= allocnm; ++k)
        for (int32_t i = 1; i <= allocnr; ++i)
            for (int32_t j = 1; j <= allocnc; ++j) turned[k][j][i] = at(k, i, j);
    cell.swap(turned);
    vptr = cell.data();
    // Called only after the cells are swapped, so the definition change follows a successful
    // transpose.
    transposedefinition();
    return true;
}

void tsmat3::vaddtona(int32_t k, int32_t i, int32_t j, const tvariant& x) {
    float& c = at(k, i, j);
    // A missing cell is replaced rather than added to, since adding to a value at or above
    // missingvalue would leave it missing.
    c = missing(c) ? x.assingle() : static_cast<float>(c + x.asreal());
}

void tsmat3::vput(int32_t i, int32_t j, const tvariant& x) {
    at(currentmat, i, j) = x.assingle();
}

void tsmat3::vput(int32_t k, int32_t i, int32_t j, const tvariant& x) {
    at(k, i, j) = x.assingle();
}

void tsmat3::zerofill(bool diagok) {
    fill(0, diagok);
}

// ---- Three-way access --------------------------------------------------------------------------

bool tsmat3::isna(int32_t k, int32_t i, int32_t j) const {
    return missing(at(k, i, j));
}

bool tsmat3::isvalid(int32_t k, int32_t i, int32_t j) const {
    return !missing(at(k, i, j));
}

long double tsmat3::getbyname(int32_t k, int32_t i, const std::string& cname) const {
    const int32_t j = cdvn.lookupstr(cname, true);
    // The level is checked here; the row and the looked-up column are checked by inrange.
    if (k < 1 || k > nm || !inrange(i, j)) return matrixmissing;
    return at(k, i, j);
}

void tsmat3::setbyname(int32_t k, int32_t i, const std::string& cname, float x) {
    const int32_t j = cdvn.lookupstr(cname, true);
    if (k >= 1 && k <= nm && inrange(i, j)) at(k, i, j) = x;
}

// ---- Allocation and copies ---------------------------------------------------------------------

bool tsmat3::alloc3(int32_t xnr, int32_t xnc, int32_t xnm) {
    return sizelevels(cell, xnr, xnc, xnm);
}

bool tsmat3::copyval3(const tsmat3& m) {
    // Copying onto itself would change nothing, so it returns at once.
    if (&m == this) return true;
    // The store grows only when it is short in some dimension; a larger store keeps its size and
    // the cells beyond m's.
    const bool smaller = allocnr < m.nr || allocnc < m.nc || allocnm < m.nm;
    if (smaller && !allocsize(m.nr, m.nc, m.nm)) return false;
    for (int32_t k = 1; k <= m.nm; ++k)
        for (int32_t i = 1; i <= m.nr; ++i)
            std::copy(m.cell[k][i].begin() + 1, m.cell[k][i].begin() + 1 + m.nc,
                      cell[k][i].begin() + 1);
    errorcode = 0;
    return true;
}

bool tsmat3::copyvaldsl3(tmat& m) {
    // Fills m's empty lists with all positions, so the counts below are the full sizes of the
    // lists.
    if (!m.fillselections(true)) return false;
    // The source is read before any cell is written: it may be this matrix.
    const int32_t levels = m.mdsl.n, rows = m.rdsl.n, cols = m.cdsl.n;
    // A three-way source is read directly, which skips the variant round trip.
    const auto* direct = dynamic_cast<const tsmat3*>(&m);
    std::vector<float> values;
    // The buffer follows the level, row, column order of the write loop below, one value per
    // target cell.
    values.reserve(static_cast<std::size_t>(levels) * rows * cols);
    for (int32_t k = 1; k <= levels; ++k)
        for (int32_t i = 1; i <= rows; ++i)
            for (int32_t j = 1; j <= cols; ++j) {
                // Example: mdsl {2}, rdsl {1, 3}, cdsl {2} buffer m(2,1,2) and m(2,3,2), which
                // become cells (1,1,1) and (1,2,1).
                const int32_t kk = m.mdsl.iget(k), ii = m.rdsl.iget(i), jj = m.cdsl.iget(j);
                // A selection may come from a file: positions outside the source's cells read
                // as missing instead of outside its store.
                const bool inside = kk >= 1 && kk <= m.allocnm && ii >= 1 && ii <= m.allocnr &&
                                    jj >= 1 && jj <= m.allocnc;
                if (!inside)
                    values.push_back(static_cast<float>(matrixmissing));
                else if (direct != nullptr)
                    values.push_back(direct->at(kk, ii, jj));
                else
                    values.push_back(m.vget(kk, ii, jj).assingle());
            }
    errorcode = 0;
    const bool smaller = allocnr < rows || allocnc < cols || allocnm < levels;
    // Resizing only after the buffer is full is what lets m be this matrix.
    if (smaller && !allocsize(rows, cols, levels)) return false;
    auto next = values.begin();
    for (int32_t k = 1; k <= levels; ++k)
        for (int32_t i = 1; i <= rows; ++i)
            for (int32_t j = 1; j <= cols; ++j) at(k, i, j) = *next++;
    return errorcode == 0;
}

// ---- Whole-matrix operations -------------------------------------------------------------------

int32_t tsmat3::replacena(float filler, bool diagok) {
    int32_t replaced = 0;
    for (int32_t k = 1; k <= nm; ++k)
        for (int32_t i = 1; i <= nr; ++i)
            for (int32_t j = 1; j <= nc; ++j)
                if ((i != j || diagok) && missing(at(k, i, j))) {
                    at(k, i, j) = filler;
                    ++replaced;
                }
    return replaced;
}

void tsmat3::dichotomize(float cutoff) {
    for (int32_t k = 1; k <= nm; ++k)
        for (int32_t i = 1; i <= nr; ++i)
            for (int32_t j = 1; j <= nc; ++j) {
                float& c = at(k, i, j);
                // The test is strict: a cell equal to cutoff becomes 0. Missing cells stay
                // missing.
                if (!missing(c)) c = c > cutoff ? 1.0f : 0.0f;
            }
}

bool tsmat3::issymmetric() const {
    if (!IsSquare()) return false;
    for (int32_t k = 1; k <= nm; ++k)
        for (int32_t a = 2; a <= nr; ++a)
            for (int32_t b = 1; b < a; ++b)
                if (!fequal(at(k, a, b), at(k, b, a))) return false;
    return true;
}

int32_t tsmat3::storecolumn(int32_t r, const std::string& name, const tvec* data) {
    int32_t col = 0;
    try {
        // A name already present returns its existing column, so a repeated name adds no column.
        col = cdvn.appendifnew(tvariant(name));
        if (cdvn.n > nc) {
            // Grown in every dimension to at least what is allocated, so that no row or level
            // the allocated sizes promise is lost.
            const int32_t rows = std::max(nr, allocnr), levels = std::max(nm, allocnm);
            const int32_t cols = std::max(cdvn.n, allocnc);
            if (!alloc3(rows, cols, levels)) {
                allocationfailed();
                throw allocationerror();
            }
            allocnr = rows;
            allocnc = cols;
            allocnm = levels;
            vptr = cell.data();
            // nc follows the label count, so the new column becomes part of the dimensions.
            nc = cdvn.n;
        }
        if (data != nullptr) {
            // Here r names a level, not a row.
            if (r < 1 || r > nm) throw std::out_of_range("no such level");
            const int32_t rows = std::min(nr, data->n);
            // Rows beyond data's length keep their old values; rows beyond nr are not written.
            for (int32_t i = 1; i <= rows; ++i) at(r, i, col) = static_cast<float>(data->fget(i));
        }
    } catch (const std::exception&) {
        // On any failure col is still returned: the column from the label lookup, or 0 when the
        // lookup itself failed.
        errormsg("Unable to store results for " + name + " for matrix " + std::to_string(r));
    }
    return col;
}

// ---- Listings ----------------------------------------------------------------------------------

void tsmat3::writelevelrows(textrec& f, int32_t w, int32_t d) {
    for (int32_t i = 1; i <= nr; ++i) {
        // Uses the two-way isna and fget, so the row lines come from level currentmat.
        std::string line = intstr(i, 5) + " " + rdvn.getlabel(i, 10) + " ";
        for (int32_t j = 1; j <= nc; ++j)
            line += (isna(i, j) ? std::string(static_cast<std::size_t>(std::max(w, 0)), ' ')
                                : realstr(fget(i, j), w, d)) +
                    " ";
        f.writeln(line);
    }
}

void tsmat3::displayasmatrix(textrec& f, int32_t w, int32_t d) {
    f.writeln(title);
    f.writeln();
    for (int32_t k = 1; k <= nm; ++k) {
        currentmat = k;
        // Width and decimals are fixed from level 1; later levels reuse the same w and d.
        if (k == 1) {
            d = listingdecimals(*this, d, defaultdecimals);
            w = listingwidth(*this, w, d);
        }
        f.writeln("Matrix: " + getmatlabel(k));
        f.writeln();
        writelevelrows(f, w, d);
        f.writeln();
    }
}

void tsmat3::writeblock(tstreamwriter& f, int32_t first, int32_t last, int32_t w, int32_t d,
                        int32_t labelwidth) {
    // The margin matches the row prefix: a 5-character number, a space, the label, then two
    // spaces.
    const std::string margin(static_cast<std::size_t>(5 + 1 + labelwidth + 2), ' ');
    const int32_t count = last - first + 1;
    // The heading texts of the block's columns, each cut into pieces of w characters that
    // stand one above the other.
    const auto writepieces = [&](const auto& textof) {
        tstrvec texts;
        texts.allocsize(count, true);
        for (int32_t j = first; j <= last; ++j) texts.setvalue(j - first + 1, textof(j));
        std::vector<std::unique_ptr<tstrvec>> pieces;
        // binbywidth splits each heading into pieces of at most w characters; each piece becomes
        // one heading line.
        texts.binbywidth(pieces, w, count);
        for (const auto& piece : pieces) {
            std::string line = margin;
            for (int32_t p = 1; p <= count; ++p) line += padleft(piece->getvalue(p), w, U' ') + " ";
            f.writeline(line);
        }
    };
    // Column numbers are shown only when column label 0 has a value.
    if (cdvn.hasval(0)) writepieces([](int32_t j) { return std::to_string(j); });
    writepieces([this](int32_t j) { return getcollabel(j); });
    std::string rule = margin;
    for (int32_t p = 1; p <= count; ++p) rule += dashes(w) + " ";
    f.writeline(rule);

    // Row numbers are printed only when row label 0 has a value; otherwise their 5 places are
    // blank.
    const bool labelled = rdvn.hasval(0);
    for (int32_t i = 1; i <= nr; ++i) {
        std::string line = (labelled ? intstr(i, 5) : std::string(5, ' ')) + " " +
                           rdvn.getlabel(i, labelwidth) + "  ";
        for (int32_t j = first; j <= last; ++j)
            line += (isna(i, j) ? std::string(static_cast<std::size_t>(std::max(w, 0)), ' ')
                                : realstr(fget(i, j), w, d)) +
                    " ";
        f.writeline(line);
    }
    f.writeline();
}

void tsmat3::displayasmatrix(tstreamwriter& f, int32_t xw, int32_t xd) {
    f.writeline(title);
    f.writeline();
    // Without row label 0, the label column is as wide as the digits of nr.
    const int32_t labelwidth =
        rdvn.hasval(0) ? rdvn.getmaxlength(0) : static_cast<int32_t>(std::to_string(nr).size());
    for (int32_t k = 1; k <= nm; ++k) {
        currentmat = k;
        // Decimals and width are worked out again per level, so levels may be listed differently.
        const int32_t d = listingdecimals(*this, xd, std::abs(defaultdecimals));
        const int32_t w = listingwidth(*this, xw, d);
        if (nm > 1) {
            f.writeline("Matrix: " + getmatlabel(k));
            f.writeline();
        }
        // A block of no column would never end: at least one column a block.
        const int32_t fit = (pagewidth - labelwidth - 8) / (std::abs(w) + 1);
        const int32_t block = std::max(1, std::min(nc, fit));
        // The last block is cut at nc, so it may be narrower than the others.
        for (int32_t first = 1; first <= nc; first += block)
            writeblock(f, first, std::min(nc, first + block - 1), w, d, labelwidth);
    }
    f.writeline();
    f.writeline(dimensionsline(*this));
}

}  // namespace gravlin
