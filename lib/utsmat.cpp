/*
 * Implements the Single matrix over a row array of float rows read through at(i, j), with a cell
 * present while its Double widening stays below 1e37. Sizing goes through allocatecells and
 * resizematrixcells, and vptr is kept pointing at cell whenever cells exist. loadmat and
 * readsparserow read rows from an open file, while savemat, savematdsl and writerow encode them in
 * the file's cell type, most failures being reported through the shared errorcode. Every row and
 * column sort runs diminishingsort with exchangerows or exchangecols, so labels travel with the
 * cells. Transposing a matrix into itself always goes through a temporary tsmat, because the
 * source cells must stay readable while the target is rebuilt.
 */
#include "lib/utsmat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

// A Single cell widened to Double is missing from here on; the Single nearest to this value
// lies just below it and so stays present.
constexpr double singlemissing = 1e37;

// The file cell types whose rows loadtyped converts straight into Single cells.
bool typedrow(datatype t) {
    // Extended and integer cells are among these, converted by loadtyped; sparse rows have their
    // own reader and are deliberately absent here.
    return t == bytedt || t == smallintdt || t == singledt || t == extendeddt || t == integerdt ||
           t == nodelistdt;
}

// The file cell types the writers produce.
bool writable(datatype t) {
    // Extended is readable but not writable, so savemat and savematdsl refuse an Extended file
    // with errorcode 1.
    return t == bytedt || t == smallintdt || t == singledt || t == integerdt || t == nodelistdt;
}

// The diminishing-increment sort of the row and column sorts: gaps count div 2, halved until 0;
// for each position b an insertion walk exchanges the pair (k, k + gap) while it is out of
// order, stepping k back by gap. Equal keys are never exchanged.
template <class OutOfOrder, class Exchange>
void diminishingsort(int32_t count, OutOfOrder outoforder, Exchange exchange) {
    // For count 5 the gaps are 2 then 1; the final gap of 1 is a plain insertion sort, so the
    // order is complete whatever the earlier passes left.
    for (int32_t gap = count / 2; gap > 0; gap /= 2)
        for (int32_t b = 1; b <= count - gap; ++b)
            for (int32_t k = b; k >= 1 && outoforder(k, k + gap); k -= gap) exchange(k, k + gap);
}

// Label k of a label vector as stored; "" where the vector holds none.
const std::string& labeltext(const tstrvec& v, int32_t k) {
    static const std::string none;
    // Returning a static empty string keeps the reference valid; positions beyond the labels give
    // "", which sorts before every non-empty label.
    return !v.cell.empty() && k >= 1 && k <= v.n ? v.cell[static_cast<std::size_t>(k)] : none;
}

// Exchanges labels a and b when the vector holds both.
void swaplabels(tstrvec& v, int32_t a, int32_t b) {
    // A position beyond v.n leaves both labels where they are while the cells still move.
    if (!v.cell.empty() && a >= 1 && b >= 1 && std::max(a, b) <= v.n) v.swap(a, b);
}

// Little-endian cell bytes of the data file.
void putle(std::vector<unsigned char>& out, uint32_t v, int width) {
    // Only the low width bytes are written: 0x01020304 at width 2 gives the bytes 04 03, and
    // higher bytes are dropped.
    for (int b = 0; b < width; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
}

int32_t getle32(const unsigned char* p) {
    // The bytes ff ff ff ff give -1, so a count read this way can be negative and must be checked.
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

// dst becomes a copy of src, or holds nothing when src holds nothing.
void takelabels(tstrvec& dst, const tstrvec& src) {
    if (src.hasval(0))
        dst.copy(src);
    else
        dst.dealloc();
}

void takeselection(tdsl& dst, const tdsl& src) {
    // An empty source leaves dst without cells rather than with an empty copy.
    if (src.n > 0)
        dst.copy(src);
    else
        dst.dealloc();
}

}  // namespace

tsmat::tsmat() {
    dt = singledt;
    // Missing is judged against this Double, not against a Single.
    vmissing = tvariant(singlemissing);
}

tsmat::~tsmat() {
    deallocate();
}

float& tsmat::at(int32_t i, int32_t j) {
    // No bounds check: i must lie in 1..allocnr and j in 0..allocnc.
    return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

const float& tsmat::at(int32_t i, int32_t j) const {
    return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

bool tsmat::present(int32_t i, int32_t j) const {
    return static_cast<double>(at(i, j)) < singlemissing;
}

bool tsmat::considered(int32_t i, int32_t j, bool diagok) const {
    // Example: with diagok false, cell (2, 2) is skipped in a 3 x 3 matrix but considered in a 3 x
    // 4 one.
    return i != j || diagok || !IsSquare();
}

// ---- Virtual operations, in slot order -------------------------------------------------------

bool tsmat::allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) {
    return allocatecells(cell, 1, xnr, xnc, xnm, setsize, zfill);
}

bool tsmat::allocateonly(int32_t xnr, int32_t xnc) {
    // On failure the sizes drop to 0 and vptr to nullptr, so no caller sees a half-sized store.
    if (!resizematrixcells(cell, 1, xnr, xnc)) {
        allocnr = allocnc = 0;
        vptr = nullptr;
        return false;
    }
    allocnr = xnr;
    allocnc = xnc;
    vptr = &cell;
    return true;
}

long double tsmat::colsum(int32_t j, bool) const {
    long double sum = 0;
    // A missing cell adds its 1e38 to the sum; diagok is not consulted.
    for (int32_t i = 1; i <= nr; ++i) sum += at(i, j);
    return sum;
}

bool tsmat::copyval(const tmat& m) {
    // Copying onto itself would reallocate the very cells being read.
    if (&m == this) return true;
    const int32_t r = m.nr;
    const int32_t c = m.nc;
    if (!allocsize(r, c)) return false;
    // Only another Single matrix is known to keep its cells as this one does; any other source,
    // a three-way matrix among them, is read through its own cell access.
    if (const auto* s = dynamic_cast<const tsmat*>(&m)) {
        // Another Single matrix is copied row by row as whole blocks of columns 1..c; column 0 is
        // not copied.
        for (int32_t i = 1; i <= r; ++i)
            std::copy_n(s->cell[static_cast<std::size_t>(i)].begin() + 1, c,
                        cell[static_cast<std::size_t>(i)].begin() + 1);
    } else {
        for (int32_t i = 1; i <= r; ++i)
            for (int32_t j = 1; j <= c; ++j) at(i, j) = m.vget(i, j).assingle();
    }
    return errorcode == 0;
}

bool tsmat::copyvaldsl(tmat& m) {
    if (!m.fillselections(false)) return false;
    const int32_t r = m.rdsl.n;
    const int32_t c = m.cdsl.n;
    if ((allocnr < r || allocnc < c) && !allocsize(r, c)) return false;
    // Gathered first: m may be this matrix.
    std::vector<float> picked;
    // The product is formed in size_t so that large r * c cannot overflow 32 bits.
    picked.reserve(static_cast<std::size_t>(r) * static_cast<std::size_t>(c));
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j)
            picked.push_back(static_cast<float>(m.fget(m.rdsl.iget(i), m.cdsl.iget(j))));
    auto next = picked.begin();
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= c; ++j) at(i, j) = *next++;
    errorcode = 0;
    return true;
}

long double tsmat::fget(int32_t i, int32_t j) const {
    return at(i, j);
}

long double tsmat::getvbcn(int32_t i, const std::string& cname) const {
    const int32_t j = cdvn.lookupstr(cname, true);
    // i and j are checked together; lookupstr returns a position that may still fall outside the
    // matrix.
    if (!inrange(i, j)) return matrixmissing;
    return at(i, j);
}

long double tsmat::getvbrn(const std::string& rname, int32_t j) const {
    const int32_t i = rdvn.lookupstr(rname, true);
    if (!inrange(i, j)) return matrixmissing;
    return at(i, j);
}

int32_t tsmat::iget(int32_t i, int32_t j) const {
    // A missing cell reads as the largest 32-bit integer instead of a rounded 1e38.
    if (!present(i, j)) return 2147483647;
    return roundtodt(integerdt, at(i, j));
}

bool tsmat::isvalid(int32_t i, int32_t j) const {
    return present(i, j);
}

bool tsmat::IsValued(bool diagok) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            if (!considered(i, j, diagok) || !present(i, j)) continue;
            const long double x = at(i, j);
            // Example: a matrix holding only 0 and 1 gives false; one present 0.5 off the excluded
            // diagonal gives true.
            if (fnotequal(x, 1) && fnotequal(x, 0)) return true;
        }
    return false;
}

bool tsmat::loadmat(ufile& f) {
    // nr and nc must already be set; the cells are only grown, never shrunk.
    if ((allocnr < nr || allocnc < nc) && !allocate(nr, nc, nm, true, false)) return false;
    errorcode = 0;
    // Any other cell type consumes nothing from the file and still counts as success.
    if (!typedrow(f.dt) && f.dt != sparsedt) return true;
    for (int32_t i = 1; i <= nr; ++i) {
        if (f.dt == sparsedt)
            readsparserow(f, i);
        else
            f.loadtyped(cell[static_cast<std::size_t>(i)].data() + 1, singledt, nc);
        // A row whose count cannot be read leaves every later row misplaced.
        if (errorcode != 0) return false;
    }
    return true;
}

// A sparse row: a 32-bit count, then per entry a 32-bit column number and 4 bytes that play no
// part. Columns 1..nc become 0, then each listed column within them 1. Entries are read in
// pieces of at most nc, so a crafted count costs no more memory than the row itself.
void tsmat::readsparserow(ufile& f, int32_t i) {
    unsigned char head[4];
    f.loadblock(head, 4);
    const int32_t count = getle32(head);
    // The row is cleared before the count is checked, so a negative count leaves it at 0.
    std::fill_n(cell[static_cast<std::size_t>(i)].begin() + 1, nc, 0.f);
    if (count < 0) {
        errorcode = 1;
        return;
    }
    // Example: count 10 with nc 4 reads pieces of 4, 4 and 2 entries through one 32-byte buffer;
    // count 0 reads nothing and leaves the row at 0.
    const int32_t piece = std::min(count, std::max(nc, 1));
    std::vector<unsigned char> entries(static_cast<std::size_t>(piece) * 8);
    for (int32_t left = count; left > 0;) {
        const int32_t take = std::min(left, piece);
        // take never exceeds max(nc, 1), so take * 8 stays far from overflow.
        f.loadblock(entries.data(), take * 8);
        for (int32_t k = 0; k < take; ++k) {
            const int32_t col =
                getle32(entries.data() + std::size_t{8} * static_cast<std::size_t>(k));
            // Only the first four bytes of each entry are used; out-of-range columns are skipped
            // silently.
            if (col >= 1 && col <= nc) at(i, col) = 1;
        }
        left -= take;
    }
}

void* tsmat::mptr() const {
    return cell.empty() ? nullptr : const_cast<arrayofarrayofsingle*>(&cell);
}

long double tsmat::rowsum(int32_t i, bool) const {
    long double sum = 0;
    for (int32_t j = 1; j <= nc; ++j) sum += at(i, j);
    return sum;
}

void* tsmat::rptr(int32_t i) const {
    // The row data starts at column 0, so + 1 puts the pointer on column 1, which savemat writes
    // as a raw block.
    return const_cast<float*>(cell[static_cast<std::size_t>(i)].data() + 1);
}

// One row of the selected columns in the layout of f.dt. A position outside the cells writes
// as a missing value.
void tsmat::writerow(ufile& f, int32_t i, const std::vector<int32_t>& cols) {
    const auto value = [&](int32_t j) -> long double {
        // Bounds are tested against the allocation, not nr and nc.
        if (i < 1 || i > allocnr || j < 1 || j > allocnc) return matrixmissing;
        return at(i, j);
    };
    std::vector<unsigned char> out;
    if (f.dt == nodelistdt) {
        std::vector<int32_t> listed;
        for (std::size_t k = 0; k < cols.size(); ++k)
            if (value(cols[k]) > 0) listed.push_back(static_cast<int32_t>(k) + 1);
        putle(out, static_cast<uint32_t>(listed.size()), 4);
        for (int32_t p : listed) putle(out, static_cast<uint32_t>(p), 4);
    } else {
        for (int32_t j : cols) {
            const long double x = value(j);
            if (f.dt == singledt) {
                uint32_t bits = 0;
                const float s = static_cast<float>(x);
                // The float's bit pattern is copied out and then written byte by byte in
                // little-endian order.
                std::memcpy(&bits, &s, 4);
                putle(out, bits, 4);
            } else {
                // byte cells take 1 byte, smallint 2, integer 4.
                const int width = f.dt == bytedt ? 1 : (f.dt == smallintdt ? 2 : 4);
                putle(out, static_cast<uint32_t>(roundtodt(f.dt, x)), width);
            }
        }
    }
    // Each row goes out as a single block.
    f.saveblock(out.data(), static_cast<int32_t>(out.size()));
}

bool tsmat::savemat(ufile& f) {
    // Growing keeps the cells there are: the ones beyond them are written as 0.
    if ((allocnr < nr || allocnc < nc) && !allocateatleast(nr, nc)) {
        errorcode = 1;
        return false;
    }
    // With no type given, the file takes the matrix's own, singledt from the constructor.
    if (f.dt == nodt) f.dt = dt;
    if (!writable(f.dt)) {
        errorcode = 1;
        return false;
    }
    // All columns 1..nc in order, so writerow's positions match the column numbers.
    std::vector<int32_t> cols(static_cast<std::size_t>(std::max(nc, 0)));
    for (int32_t j = 1; j <= nc; ++j) cols[static_cast<std::size_t>(j - 1)] = j;
    for (int32_t i = 1; i <= nr; ++i) {
        // Single rows skip writerow and are written as nc raw floats from rptr.
        if (f.dt == singledt)
            f.saveblock(rptr(i), 4 * nc);
        else
            writerow(f, i, cols);
    }
    errorcode = 0;
    return true;
}

bool tsmat::savematdsl(ufile& f) {
    if ((allocnr < nr || allocnc < nc) && !allocateatleast(nr, nc)) {
        errorcode = 1;
        return false;
    }
    if (f.dt == nodt) f.dt = dt;
    // fillselections comes before the type check, so even a refused save fills empty lists.
    if (!fillselections(true)) return false;
    if (!writable(f.dt)) {
        errorcode = 1;
        return false;
    }
    std::vector<int32_t> cols;
    for (int32_t k = 1; k <= cdsl.n; ++k) cols.push_back(cdsl.iget(k));
    for (int32_t k = 1; k <= rdsl.n; ++k) writerow(f, rdsl.iget(k), cols);
    errorcode = 0;
    return true;
}

std::string tsmat::sget(int32_t i, int32_t j) const {
    return present(i, j) ? realstr(at(i, j), 0, -3) : std::string();
}

tvariant tsmat::vget(int32_t i, int32_t j) const {
    return tvariant(at(i, j));
}

bool tsmat::appendrows(const tmat& x) {
    return appendrowsby(x, [&](int32_t from, int32_t to, int32_t xcols) {
        // Columns beyond xcols become 0 instead of carrying stale values.
        for (int32_t j = 1; j <= nc; ++j) at(to, j) = j <= xcols ? x.vget(from, j).assingle() : 0.f;
    });
}

void tsmat::copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj) {
    at(toi, toj) = at(fromi, fromj);
}

void tsmat::deallocate() {
    // Swapping with an empty array releases the memory; clearing would keep the capacity.
    arrayofarrayofsingle().swap(cell);
    allocnr = allocnc = 0;
    vptr = nullptr;
}

void tsmat::faddto(int32_t i, int32_t j, long double x) {
    // The sum is formed in long double and rounded to Single once.
    at(i, j) = static_cast<float>(at(i, j) + x);
}

void tsmat::faddtona(int32_t i, int32_t j, long double x) {
    at(i, j) = static_cast<float>(present(i, j) ? at(i, j) + x : x);
}

void tsmat::fput(int32_t i, int32_t j, long double x) {
    at(i, j) = static_cast<float>(x);
}

bool tsmat::getmarginals(tvec& r, tvec& c, bool diagok) {
    errorcode = 0;
    try {
        // Both vectors are sized and zero-filled before any sum; allocate throws allocationerror
        // on refusal, which is turned into errorcode 1 here.
        r.allocate(nr, true);
        c.allocate(nc, true);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            if (!considered(i, j, diagok)) continue;
            const long double x = at(i, j);
            // Sums accumulate through fget and fput, so they keep the precision of r's own cell
            // type.
            r.fput(i, r.fget(i) + x);
            c.fput(j, c.fget(j) + x);
        }
    return errorcode == 0;
}

void tsmat::iaddto(int32_t i, int32_t j, int32_t x) {
    at(i, j) = static_cast<float>(at(i, j) + static_cast<long double>(x));
}

void tsmat::iput(int32_t i, int32_t j, int32_t x) {
    at(i, j) = static_cast<float>(x);
}

void tsmat::nafill(bool diagok) {
    // Only cells within both the dimensions and the allocation are written.
    const int32_t rows = std::min(nr, allocnr);
    const int32_t cols = std::min(nc, allocnc);
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j)
            if (i != j || diagok) at(i, j) = static_cast<float>(matrixmissing);
}

void tsmat::setvbcn(int32_t i, const std::string& cname, long double x) {
    const int32_t j = cdvn.lookupstr(cname, true);
    if (inrange(i, j)) at(i, j) = static_cast<float>(x);
}

void tsmat::setvbrn(const std::string& rname, int32_t j, long double x) {
    const int32_t i = rdvn.lookupstr(rname, true);
    if (inrange(i, j)) at(i, j) = static_cast<float>(x);
}

void tsmat::exchangerows(int32_t a, int32_t b, bool withlabels) {
    // Exchanging the row vectors moves whole rows without copying a cell.
    std::swap(cell[static_cast<std::size_t>(a)], cell[static_cast<std::size_t>(b)]);
    if (withlabels) swaplabels(rdvn, a, b);
}

void tsmat::exchangecols(int32_t a, int32_t b) {
    // Columns have no single block, so every row is visited.
    for (int32_t i = 1; i <= nr; ++i) std::swap(at(i, a), at(i, b));
    swaplabels(cdvn, a, b);
}

void tsmat::sortcolsbylabel(char) {
    diminishingsort(
        nc, [&](int32_t k, int32_t l) { return labeltext(cdvn, l) < labeltext(cdvn, k); },
        [&](int32_t k, int32_t l) { exchangecols(k, l); });
}

void tsmat::sortrowsbyattribute(tvec& v, char) {
    // The keys move with the rows; v itself stays as the caller aligned it.
    std::vector<long double> key(static_cast<std::size_t>(std::max(nr, 0)) + 1);
    // Element 0 stays unused; a position beyond v counts as missing (1e38) and so sorts after
    // every present key.
    for (int32_t i = 1; i <= nr; ++i)
        key[static_cast<std::size_t>(i)] = i <= v.allocn() ? v.fget(i) : matrixmissing;
    diminishingsort(
        nr,
        [&](int32_t k, int32_t l) {
            return key[static_cast<std::size_t>(l)] < key[static_cast<std::size_t>(k)];
        },
        [&](int32_t k, int32_t l) {
            exchangerows(k, l, true);
            // The keys are exchanged with the rows so that later comparisons see the moved keys; v
            // itself is never touched.
            std::swap(key[static_cast<std::size_t>(k)], key[static_cast<std::size_t>(l)]);
        });
}

void tsmat::sortrowsbycol(int32_t c, char dir) {
    if (c == 0) {
        sortrowsbylabel(dir);
        return;
    }
    // Any dir but 'a' sorts descending; missing cells (1e38) come last ascending and first
    // descending.
    const bool ascending = dir == 'a';
    diminishingsort(
        nr,
        [&](int32_t k, int32_t l) { return ascending ? at(l, c) < at(k, c) : at(l, c) > at(k, c); },
        [&](int32_t k, int32_t l) { exchangerows(k, l, true); });
}

void tsmat::sortrowsbylabel(char) {
    diminishingsort(
        nr, [&](int32_t k, int32_t l) { return labeltext(rdvn, l) < labeltext(rdvn, k); },
        [&](int32_t k, int32_t l) { exchangerows(k, l, true); });
}

void tsmat::swaprows(int32_t a, int32_t b) {
    exchangerows(a, b, false);
}

bool tsmat::transpose() {
    tsmat temp;
    // The copy carries labels and selections; values come across transposed first, then
    // copydeftransposed exchanges dimensions and labels.
    if (!temp.copy(*this)) return false;
    if (!copyvaltransposed(temp)) return false;
    copydeftransposed(temp);
    return errorcode == 0;
}

void tsmat::vput(int32_t i, int32_t j, const tvariant& x) {
    at(i, j) = x.assingle();
}

void tsmat::zerofill(bool) {
    const int32_t rows = std::min(nr, allocnr);
    // The count includes column 0, since filling starts at begin().
    const auto cols = static_cast<std::ptrdiff_t>(std::min(nc, allocnc)) + 1;
    for (int32_t i = 1; i <= rows; ++i)
        std::fill_n(cell[static_cast<std::size_t>(i)].begin(), cols, 0.f);
}

// ---- Operations of the Single matrix only ------------------------------------------------------

void tsmat::swapcells(int32_t i, int32_t j, int32_t ii, int32_t jj, hidesslot) {
    std::swap(at(i, j), at(ii, jj));
}

bool tsmat::sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2, hidesslot) const {
    return fequal(at(i1, j1), at(i2, j2));
}

bool tsmat::istie(int32_t i, int32_t j, int32_t op, long double cut, hidesslot) const {
    return present(i, j) && tiebyoperator(at(i, j), op, cut);
}

void tsmat::vaddtona(int32_t i, int32_t j, const tvariant& x, hidesslot) {
    faddtona(i, j, x.asreal());
}

float tsmat::getvalue(int32_t i, int32_t j) const {
    return at(i, j);
}

void tsmat::setvalue(int32_t i, int32_t j, float x) {
    at(i, j) = x;
}

void tsmat::copycoltoarrayofsingle(arrayofsingle& arr, int32_t c) const {
    // arr must hold at least nr + 1 elements; element 0 is not written.
    for (int32_t i = 1; i <= nr; ++i) arr[static_cast<std::size_t>(i)] = at(i, c);
}

int32_t tsmat::findcol(const std::string& s) const {
    return cdvn.lookupstr(s, true);
}

bool tsmat::copyvalues(const tsmat& m) {
    if (&m == this) return true;
    if (!allocsize(m.nr, m.nc)) return false;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) at(i, j) = m.at(i, j);
    return errorcode == 0;
}

bool tsmat::copyvaltransposed(const tsmat& m) {
    if (&m == this) {
        tsmat temp;
        // A copy is made first because writing (j, i) while reading (i, j) in the same cells would
        // overwrite values not yet read.
        return temp.copyvalues(m) && copyvaltransposed(temp);
    }
    // A larger allocation is reused as it is, without setting dimensions.
    if ((allocnr < m.nc || allocnc < m.nr) && !allocsize(m.nc, m.nr)) return false;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) at(j, i) = m.at(i, j);
    return true;
}

bool tsmat::transposeof(const tsmat& t) {
    if (&t == this) {
        // Built aside, then taken over: t's cells are read while this matrix is rebuilt.
        tsmat temp;
        if (!temp.transposeof(t)) return false;
        cell.swap(temp.cell);
        std::swap(allocnr, temp.allocnr);
        std::swap(allocnc, temp.allocnc);
        // vptr is reset because this matrix may have had no cells before, leaving it nullptr.
        vptr = &cell;
        nr = temp.nr;
        nc = temp.nc;
        swapcontents(rdvn, temp.rdvn);
        swapcontents(cdvn, temp.cdvn);
        swapcontents(rdsl, temp.rdsl);
        swapcontents(cdsl, temp.cdsl);
        title = temp.title;
        return true;
    }
    // allocsize sets the dimensions to t's swapped ones.
    if (!allocsize(t.nc, t.nr)) return false;
    for (int32_t i = 1; i <= t.nc; ++i)
        for (int32_t j = 1; j <= t.nr; ++j) at(i, j) = t.at(j, i);
    try {
        takelabels(rdvn, t.cdvn);
        takelabels(cdvn, t.rdvn);
        takeselection(rdsl, t.cdsl);
        takeselection(cdsl, t.rdsl);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    // t.title is read after the cells and labels, while this matrix still differs from t.
    title = t.title.empty() ? "Transpose" : "Transpose of " + t.title;
    return errorcode == 0;
}

void tsmat::add(const tmat& x) {
    const int32_t rows = std::min(nr, x.nr);
    const int32_t cols = std::min(nc, x.nc);
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j) at(i, j) = static_cast<float>(at(i, j) + x.fget(i, j));
}

bool tsmat::wholenumbers() const {
    constexpr float nearest = static_cast<float>(singlemissing);
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            const float x = at(i, j);
            // Only the Single nearest to 1e37 is skipped; 1e38 is a whole float, so a cell written
            // as missing passes as well.
            if (x == nearest) continue;
            const long double frac =
                static_cast<long double>(x) - std::trunc(static_cast<long double>(x));
            // Example: 2.5 leaves a fraction of 0.5 and the result is false.
            if (std::fabs(frac) > 1e-9L) return false;
        }
    return true;
}

void tsmat::normrows(tsmat* y, bool diagok) {
    tsmat& out = y != nullptr ? *y : *this;
    for (int32_t i = 1; i <= nr; ++i) {
        long double sum = 0;
        for (int32_t j = 1; j <= nc; ++j)
            if (considered(i, j, diagok) && present(i, j)) sum += at(i, j);
        for (int32_t j = 1; j <= nc; ++j)
            if (considered(i, j, diagok) && present(i, j))
                out.at(i, j) = sum == 0 ? at(i, j) : static_cast<float>(at(i, j) / sum);
    }
}

void tsmat::normcols(tsmat* y, bool diagok) {
    tsmat& out = y != nullptr ? *y : *this;
    for (int32_t j = 1; j <= nc; ++j) {
        long double sum = 0;
        for (int32_t i = 1; i <= nr; ++i)
            if (considered(i, j, diagok) && present(i, j)) sum += at(i, j);
        for (int32_t i = 1; i <= nr; ++i)
            if (considered(i, j, diagok) && present(i, j))
                out.at(i, j) = sum == 0 ? at(i, j) : static_cast<float>(at(i, j) / sum);
    }
}

// ---- Text listings -----------------------------------------------------------------------------

void tsmat::display(textrec& f, int32_t w, int32_t d) const {
    // A missing cell then gets blanks of width w.
    if (w < 1) w = 0;
    if (d < 0) d = 3;
    f.writeln(title);
    f.writeln();
    for (int32_t i = 1; i <= nr; ++i) {
        std::string line = intstr(i, 5) + " " + rdvn.getlabel(i, 10) + " ";
        for (int32_t j = 1; j <= nc; ++j) {
            line += present(i, j) ? strfixed(at(i, j), w, d)
                                  : std::string(static_cast<std::size_t>(w), ' ');
            line += ' ';
        }
        f.writeln(line);
    }
    f.writeln();
}

void tsmat::displaytomemo(std::vector<std::string>& memo) const {
    memo.push_back(title);
    memo.emplace_back();
    for (int32_t i = 1; i <= nr; ++i) {
        // utf8copy keeps the first ten characters of the row label.
        std::string line = intstr(i, 0) + " " + utf8copy(rdvn.getlabel(i, 0), 1, 10) + " ";
        // Missing cells are not tested here and print their stored value.
        for (int32_t j = 1; j <= nc; ++j) line += " " + formatfixed(3, at(i, j)) + "\t";
        memo.push_back(std::move(line));
    }
    memo.emplace_back();
}

}  // namespace gravlin
