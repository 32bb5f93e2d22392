/*
 * Implements a family of 1-based typed vectors. The base vector class does its searching, Shell
 * sorting, dense ranking and appending only through virtual get, put, swap and realloc calls, and
 * cellvector<T> supplies those storage calls over one block of T cells. Each subclass then fixes
 * how a cell converts to and from long double, int32 and text, and which comparisons sort and
 * lookup use. The cellvector storage operations call cellschanged after touching cells, which is
 * how lvector learns to drop its label-to-position index. Plain cell types come from the library's
 * block allocator and strings from nothrow new[]; file transfers go through ufile's typed load and
 * save, with labels packed as 256-byte counted cells.
 */
#include "lib/uvector.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utextfile.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

// Values at or above this count as missing in largest, smallest, tbl and standardize.
constexpr long double missingfrom = 1e37L;

// The cell-file type of an in-memory cell of type T, as ufile's typed transfers take it.
template <class T>
constexpr datatype memorytype() {
    if constexpr (std::is_same_v<T, int16_t>) return smallintdt;
    if constexpr (std::is_same_v<T, int32_t>) return integerdt;
    if constexpr (std::is_same_v<T, bool>) return booleandt;
    if constexpr (std::is_same_v<T, long double>) return extendeddt;
    if constexpr (std::is_same_v<T, float>) return singledt;
    // Of the instantiated cell types only std::string falls through to here; loadfile and savefile
    // never hand string cells to ufile directly but pack them into a 256-byte block first.
    return labeldt;
}

// Zero cells of type T through the library's block allocation (texts, which cannot live in a
// raw block, through new[] under the same size limit). Returns errorcode.
template <class T>
int16_t newcells(T*& p, int32_t count) {
    // int16_t, int32_t, bool, long double and float take this branch; std::string cannot live in a
    // raw block.
    if constexpr (std::is_trivially_copyable_v<T>) {
        return allocblock(p, static_cast<int32_t>(sizeof(T)), count);
    } else {
        errorcode = 0;
        p = nullptr;
        // A count of zero or below succeeds with no cells, so hasval is false after alloc(0).
        if (count <= 0) return 0;
        // The byte count is formed in 64 bits so that a count near the int32 limit times sizeof(T)
        // cannot overflow before allocationallowed judges it.
        if (allocationallowed(static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(T))))
            p = new (std::nothrow) T[static_cast<std::size_t>(count)];
        // Both a refusal by the size limit and a null from nothrow new end here as errorcode 1.
        if (p == nullptr) errorcode = 1;
        return static_cast<int16_t>(errorcode);
    }
}

template <class T>
void freecells(T*& p, int32_t count) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        freeblock(p, static_cast<int32_t>(sizeof(T)), count);
    } else {
        delete[] p;
        p = nullptr;
    }
}

// A value rounded to the nearest Integer, halves to even; 2147483647 above the range (and for
// NaN), -2147483648 below it.
int32_t roundinteger(long double x) {
    // Under the default rounding mode nearbyint rounds halves to even, so 2.5 gives 2 and 3.5
    // gives 4.
    const long double r = std::nearbyint(x);
    // The negated test also catches NaN, since every comparison with NaN is false; 3e9 gives
    // 2147483647.
    if (!(r <= 2147483647.0L)) return 2147483647;
    // Written as -2147483647 - 1 because 2147483648 is not an int literal and negating it would
    // not give an int32.
    if (r < -2147483648.0L) return -2147483647 - 1;
    return static_cast<int32_t>(r);
}

// A text's first count characters, without copying when it is short enough in bytes.
std::string firstchars(const std::string& text, int64_t count) {
    // A text of at most count bytes has at most count characters, so it is returned as it is
    // without walking the UTF-8.
    if (static_cast<int64_t>(text.size()) <= count) return text;
    return utf8copy(text, 1, count);
}

// Whether text is a decimal integer (optional sign, digits) and its value.
bool decimalinteger(const std::string& text, int32_t& value) {
    // Texts holding '$' are refused before valinteger sees them, whatever valinteger would make of
    // them.
    if (text.find('$') != std::string::npos) return false;
    return valinteger(text, value) == 0;
}

// A label as a 256-byte counted cell of a cell file: length byte, up to 255 bytes (never
// cutting a character), zero padding.
void putcountedlabel(unsigned char* cell, const std::string& label) {
    std::size_t length = std::min<std::size_t>(label.size(), 255);
    // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so the cut
    // falls on a character start; the length < size test keeps label[length] inside the text.
    while (length > 0 && length < label.size() &&
           (static_cast<unsigned char>(label[length]) & 0xC0u) == 0x80u)
        --length;
    cell[0] = static_cast<unsigned char>(length);
    // Bytes after the label are left as they are; savefile zeroes its whole block first, which
    // supplies the padding.
    std::copy_n(label.data(), length, cell + 1);
}

}  // namespace

// ---- vector ----------------------------------------------------------------------------------

int32_t vector::allocsize(int32_t size) {
    // On failure n keeps its old value while alloc has left allocn at 0, so callers test the
    // result before touching cells.
    if (alloc(size) == 0) n = size;
    return errorcode;
}

int32_t vector::reallocsize(int32_t size) {
    if (realloc(size) == 0) n = size;
    return errorcode;
}

long double vector::fget(int32_t) const {
    return 0;
}
void vector::fput(int32_t, long double) {}
int32_t vector::iget(int32_t) const {
    return 0;
}
void vector::iput(int32_t, int32_t) {}
std::string vector::sget(int32_t) const {
    return "";
}
void vector::sput(int32_t, const std::string&) {}

bool vector::morethan(int32_t i, int32_t j) const {
    return fget(i) > fget(j);
}

bool vector::lessthan(int32_t i, int32_t j) const {
    return fget(i) < fget(j);
}

bool vector::morethanval(int32_t, const void*) const {
    return false;
}

bool vector::lessthanval(int32_t, const void*) const {
    return false;
}

bool vector::equal(int32_t i, int32_t j) const {
    return std::fabs(fget(i) - fget(j)) < 1e-7L;
}

bool vector::equalto(int32_t, const void*) const {
    return false;
}

// With the base equalto, which is always false, this finds nothing; subclasses supply equalto and
// lvector replaces lookup with an index.
int32_t vector::lookup(const void* x) const {
    for (int32_t i = 1; i <= n; ++i)
        if (equalto(i, x)) return i;
    return 0;
}

int32_t vector::largest(int32_t lw, int32_t hg) const {
    if (hg == 0) hg = n;
    int32_t found = 0;
    long double best = -1e36L;
    // A lw below 1 is lifted to 1, so largest(0, 0) scans the whole vector.
    for (int32_t i = std::max(lw, 1); i <= hg; ++i) {
        const long double v = fget(i);
        // Missing cells are skipped. For cells 5, 1e38, 7 largest gives 3; when every value is
        // missing or at most -1e36 nothing beats the start value and the result is 0.
        if (v < missingfrom && v > best) {
            best = v;
            found = i;
        }
    }
    return found;
}

int32_t vector::smallest(int32_t lw, int32_t hg) const {
    if (hg == 0) hg = n;
    int32_t found = 0;
    long double best = 1e36L;
    for (int32_t i = std::max(lw, 1); i <= hg; ++i) {
        const long double v = fget(i);
        if (v < missingfrom && v < best) {
            best = v;
            found = i;
        }
    }
    return found;
}

int32_t vector::append(const void* x) {
    errorcode = 0;
    // Growth happens only when no spare cell is left; from n = allocn = 0 the first append
    // allocates 200 cells and leaves n at 1.
    if (n >= allocn && realloc(n + 200) != 0) return errorcode;
    ++n;
    // n is raised before put because put checks its position against the allocated cells and would
    // otherwise write one short.
    put(n, x);
    return errorcode;
}

int32_t vector::appendifnew(const void* x, int32_t& i) {
    errorcode = 0;
    i = lookup(x);
    // i stays 0 when the append fails.
    if (i == 0 && append(x) == 0) i = n;
    return errorcode;
}

void vector::sort(char direction, vector* dsl) {
    const bool descending = direction == 'd' || direction == 'D';
    // For n = 10 the gaps are 5, 2 and 1; the final gap-1 pass is an insertion sort, so the result
    // is fully ordered.
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t b = 1; b <= n - gap; ++b) {
            for (int32_t c = b; c >= 1; c -= gap) {
                // The backward walk stops at the first pair already in order, since everything a
                // gap further back was ordered by earlier steps.
                if (!(descending ? morethan(c + gap, c) : lessthan(c + gap, c))) break;
                swap(c, c + gap);
                // Mirroring each swap on a freshly numbered dsl (1..n) leaves dsl holding, at each
                // position, the original position of the cell now there.
                if (dsl != nullptr) dsl->swap(c, c + gap);
            }
        }
    }
}

// The receiver's cells are positions into c; only the receiver is permuted, c is read and left as
// it is.
void vector::sortby(char direction, const vector& c) {
    const bool descending = direction == 'd' || direction == 'D';
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t b = 1; b <= n - gap; ++b) {
            for (int32_t k = b; k >= 1; k -= gap) {
                const int32_t later = iget(k + gap);
                const int32_t earlier = iget(k);
                if (!(descending ? c.morethan(later, earlier) : c.lessthan(later, earlier))) break;
                swap(k, k + gap);
            }
        }
    }
}

void vector::reverseorder() {
    // For n = 5 this swaps 1 with 5 and 2 with 4; the middle cell stays.
    for (int32_t i = 1; i <= n / 2; ++i) swap(i, n - i + 1);
}

int32_t vector::rank(int16_t& nb, char dir) {
    dslvector positions;
    // dslvector::alloc numbers the cells 1..n, which is what lets the sort record the permutation.
    if (positions.allocsize(n) != 0) return errorcode;
    sort(dir, &positions);
    // The ranks are found on the sorted cells before any is overwritten, so that each cell is
    // compared with the last distinct value itself.
    std::vector<int32_t> ranks(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    nb = n > 0 ? 1 : 0;
    int32_t lastdistinct = 1;
    for (int32_t i = 1; i <= n; ++i) {
        // Each cell is compared with the first cell of the current run, so a chain of values each
        // within 1e-7 of the next cannot drift into one rank.
        if (i > 1 && !equal(i, lastdistinct)) {
            ++nb;
            lastdistinct = i;
        }
        ranks[static_cast<std::size_t>(i)] = nb;
    }
    // Example: cells 3, 1, 3, 2 ascending sort to 1, 2, 3, 3 with positions 2, 4, 1, 3; the ranks
    // 1, 2, 3, 3 overwrite them and nb is 3.
    for (int32_t i = 1; i <= n; ++i) fput(i, ranks[static_cast<std::size_t>(i)]);
    // Sorting the distinct positions back to 1..n while mirroring every swap on this vector puts
    // each rank back at its cell's first place: 3, 1, 3, 2 in the example.
    positions.sort('A', this);
    return errorcode;
}

void vector::tbl() {
    tstreamwriter out;
    // A file that cannot be opened writes nothing and reports nothing.
    if (out.open("tbl.txt", false) != 0) return;
    std::string line;
    for (int32_t i = 1; i <= n; ++i) {
        const long double v = fget(i);
        line += v >= missingfrom ? std::string(" NA") : " " + strfixed(v, 0, 3);
    }
    out.writeline(line);
    out.close();
}

void vector::become(vector& x) {
    // Only x changes: its cells are released and its n stays.
    x.dealloc();
}

// ---- cellvector ------------------------------------------------------------------------------

template <class T>
cellvector<T>::~cellvector() {
    freecells(cell, allocn);
}

template <class T>
int32_t cellvector<T>::alloc(int32_t num) {
    // Releasing first means alloc never leaks the old block; realloc detaches its old block before
    // calling alloc for this reason.
    dealloc();
    // After a failure dealloc has already set allocn to 0, and a num of zero or below also leaves
    // 0.
    if (newcells(cell, num) == 0) allocn = std::max(num, 0);
    // Lets lvector drop its index, which no longer matches the new cells.
    cellschanged();
    return errorcode;
}

template <class T>
void cellvector<T>::dealloc() {
    if (cell != nullptr) freecells(cell, allocn);
    allocn = 0;
    cellschanged();
}

template <class T>
int32_t cellvector<T>::realloc(int32_t xn) {
    if (cell == nullptr) return alloc(xn);
    T* old = cell;
    const int32_t oldn = allocn;
    // The old block is detached so that alloc's dealloc does not free it; for a dslvector, alloc
    // also numbers every new cell before the old values overwrite the first ones.
    cell = nullptr;
    allocn = 0;
    if (alloc(xn) != 0) {
        // Losing the cells along with the memory would lose the caller's data.
        cell = old;
        allocn = oldn;
        return errorcode;
    }
    // Only cells that exist on both sides and are in use move; shrinking 10 used cells to xn = 5
    // keeps the first 5 while n stays 10.
    const int32_t keep = std::min({n, oldn, allocn});
    // Moving instead of copying lets string cells hand over their buffers.
    if (keep > 0) std::move(old, old + keep, cell);
    freecells(old, oldn);
    cellschanged();
    return errorcode;
}

template <class T>
void* cellvector<T>::vptr() {
    cellschanged();
    // Returns the address of the pointer member itself, not of the first cell; the change signal
    // is sent because the caller may write through it.
    return &cell;
}

template <class T>
void* cellvector<T>::cptr(int32_t i) {
    cellschanged();
    return inrange(i) ? &cell[i - 1] : nullptr;
}

template <class T>
void cellvector<T>::put(int32_t j, const void* x) {
    if (!inrange(j)) return;
    // x has to point to a value of exactly type T; the cast does not convert.
    cell[j - 1] = *static_cast<const T*>(x);
    cellschanged();
}

template <class T>
void cellvector<T>::putcell(int32_t j, int32_t k) {
    if (!inrange(j) || !inrange(k)) return;
    cell[j - 1] = cell[k - 1];
    cellschanged();
}

template <class T>
void cellvector<T>::swap(int32_t i, int32_t j) {
    if (!inrange(i) || !inrange(j)) return;
    std::swap(cell[i - 1], cell[j - 1]);
    cellschanged();
}

template <class T>
void cellvector<T>::zerofill() {
    if (cell == nullptr) return;
    // Clamping n to 0..allocn keeps the fill inside the block when n is negative or beyond the
    // cells; T{} gives zero or an empty string.
    std::fill(cell, cell + std::clamp(n, 0, allocn), T{});
    cellschanged();
}

template <class T>
int32_t cellvector<T>::copy(const vector& x) {
    errorcode = 0;
    // Copying onto itself returns at once, because allocsize would first release the very cells to
    // be copied.
    if (&x == this) return errorcode;
    if (!x.hasval()) {
        errorcode = 1;
        return errorcode;
    }
    if (allocsize(x.n) != 0) return errorcode;
    // A source with the same cell type has its cells copied as they are (strings verbatim, integer
    // bits unchanged); any other source is converted through its fget and this vector's fput.
    const auto* same = dynamic_cast<const cellvector<T>*>(&x);
    // The raw copy stops at the source's allocated cells; later cells keep the zero value from
    // allocation.
    const int32_t count = same != nullptr ? std::min(x.n, same->allocn) : x.n;
    for (int32_t i = 1; i <= count; ++i) {
        if (same != nullptr)
            cell[i - 1] = same->cell[i - 1];
        else
            fput(i, x.fget(i));
    }
    cellschanged();
    return errorcode;
}

template <class T>
int32_t cellvector<T>::copydsl(const vector& x, const vector& dsl) {
    errorcode = 0;
    if (&x == this || &dsl == this) return errorcode;
    if (!x.hasval() || !dsl.hasval()) {
        errorcode = 1;
        return errorcode;
    }
    if (allocsize(dsl.n) != 0) return errorcode;
    // A same-typed source at a position outside its cells leaves that cell zero as allocated,
    // while other sources go through fget, which reads 0 there.
    const auto* same = dynamic_cast<const cellvector<T>*>(&x);
    for (int32_t i = 1; i <= n; ++i) {
        // dsl must have cells (tested above), so this is a stored position, not the position
        // itself.
        const int32_t p = dsl.iget(i);
        if (same == nullptr)
            fput(i, x.fget(p));
        else if (same->inrange(p))
            cell[i - 1] = same->cell[p - 1];
    }
    cellschanged();
    return errorcode;
}

template <class T>
int32_t cellvector<T>::loadfile(ufile& f) {
    errorcode = 0;
    // Existing cells that already cover n are reused as they are; otherwise the vector is resized
    // to n and n stays.
    if (!(cell != nullptr && allocn >= n) && allocsize(n) != 0) return errorcode;
    if (n <= 0) return errorcode;
    if constexpr (std::is_same_v<T, std::string>) {
        // Labels arrive as n counted cells of 256 bytes each: a length byte followed by that many
        // text bytes.
        std::vector<unsigned char> block(static_cast<std::size_t>(n) * 256, 0);
        f.loadtyped(block.data(), labeldt, n);
        if (errorcode == 0) {
            for (int32_t i = 0; i < n; ++i) {
                const unsigned char* c = block.data() + static_cast<std::size_t>(i) * 256;
                // Only the counted bytes are taken, so the zero padding after them never enters
                // the label.
                cell[i] = decodetextline(std::string(reinterpret_cast<const char*>(c + 1), c[0]));
            }
        }
    } else {
        // ufile writes straight into the cells, converting from the file's cell type to
        // memorytype<T>().
        f.loadtyped(cell, memorytype<T>(), n);
    }
    // Signalled whatever the outcome, since a failed load may already have written some cells.
    cellschanged();
    return errorcode;
}

template <class T>
int32_t cellvector<T>::savefile(ufile& f) {
    errorcode = 0;
    // The file adopts the vector's type before the size test, so even an empty vector gives it
    // one.
    if (f.dt == nodt) f.dt = dt;
    if (n <= 0) return errorcode;
    if (cell == nullptr || allocn < n) {
        errorcode = 1;
        return errorcode;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        std::vector<unsigned char> block(static_cast<std::size_t>(n) * 256, 0);
        for (int32_t i = 0; i < n; ++i)
            putcountedlabel(block.data() + static_cast<std::size_t>(i) * 256, cell[i]);
        f.savetyped(block.data(), labeldt, n);
    } else {
        f.savetyped(cell, memorytype<T>(), n);
    }
    return errorcode;
}

template class cellvector<int16_t>;
template class cellvector<int32_t>;
template class cellvector<bool>;
template class cellvector<long double>;
template class cellvector<float>;
template class cellvector<std::string>;

// ---- smallintcells ---------------------------------------------------------------------------

namespace {

// The bits of x that a cell of type T keeps.
template <class T>
T keepbits(int64_t x) {
    // The conversion keeps the low bits: 70000 stored in an int16_t cell reads back as 4464 (70000
    // - 65536).
    return static_cast<T>(x);
}

}  // namespace

template <class T>
long double smallintcells<T>::fget(int32_t j) const {
    return iget(j);
}

template <class T>
void smallintcells<T>::fput(int32_t j, long double x) {
    // The rounding range follows the cell width, so the 32-bit cells of iqueue round with
    // integerdt and int16_t cells with smallintdt.
    iput(j, roundtodt(sizeof(T) == 2 ? smallintdt : integerdt, x));
}

template <class T>
int32_t smallintcells<T>::iget(int32_t j) const {
    // int16_t cells widen to int32 with their sign kept.
    return this->inrange(j) ? this->cell[j - 1] : 0;
}

template <class T>
void smallintcells<T>::iput(int32_t j, int32_t x) {
    if (!this->inrange(j)) return;
    this->cell[j - 1] = keepbits<T>(x);
}

template <class T>
std::string smallintcells<T>::sget(int32_t j) const {
    return intstr(iget(j), 0);
}

template <class T>
void smallintcells<T>::sput(int32_t j, const std::string& x) {
    int32_t v = 0;
    // Text that valinteger rejects leaves the cell unchanged.
    if (valinteger(x, v) == 0) iput(j, v);
}

template <class T>
bool smallintcells<T>::morethan(int32_t i, int32_t j) const {
    return iget(i) > iget(j);
}

template <class T>
bool smallintcells<T>::lessthan(int32_t i, int32_t j) const {
    return iget(i) < iget(j);
}

template <class T>
bool smallintcells<T>::morethanval(int32_t i, const void* x) const {
    return iget(i) > *static_cast<const T*>(x);
}

template <class T>
bool smallintcells<T>::lessthanval(int32_t i, const void* x) const {
    return iget(i) < *static_cast<const T*>(x);
}

template <class T>
bool smallintcells<T>::equalto(int32_t i, const void* x) const {
    return iget(i) == *static_cast<const T*>(x);
}

template <class T>
int32_t smallintcells<T>::copy(const vector& x) {
    errorcode = 0;
    if (&x == this) return errorcode;
    // Unlike the cellvector copy, values come through x.iget, so a dslvector without cells and n =
    // 3 copies as 1, 2, 3.
    this->dealloc();
    if (this->allocsize(x.n) != 0) return errorcode;
    for (int32_t i = 1; i <= this->n; ++i) iput(i, x.iget(i));
    return errorcode;
}

template <class T>
int32_t smallintcells<T>::copydsl(const vector& x, const vector& dsl) {
    errorcode = 0;
    if (&x == this || &dsl == this) return errorcode;
    if (this->allocsize(dsl.n) != 0) return errorcode;
    copyelementsdsl(x, dsl);
    return errorcode;
}

template <class T>
void smallintcells<T>::copyelementsdsl(const vector& source, const vector& dsl) {
    // The receiver must already hold dsl.n cells; copydsl sizes it first.
    for (int32_t i = 1; i <= dsl.n; ++i) iput(i, source.iget(dsl.iget(i)));
}

template class smallintcells<int16_t>;
template class smallintcells<int32_t>;

// ---- iqueue, istack, dslvector ---------------------------------------------------------------

void iqueue::enqueue(int32_t a) {
    // A vector without cells fails this test (head 1 is above allocn 0), which sends the first
    // enqueue into grow.
    const bool ringok = head >= 1 && head <= allocn && tail >= 1 && tail <= allocn;
    // One cell is always left free so that head == tail means empty; with allocn 4, head 1 and
    // tail 4, after(4) is 1, so the ring grows before storing.
    if (!ringok || after(tail) == head) grow();
    // After a failed growth there is still no cell at tail, so nothing is stored.
    if (!inrange(tail)) return;
    cell[tail - 1] = a;
    tail = after(tail);
}

void iqueue::grow() {
    // The queued values in order, so that a ring that has wrapped keeps its order.
    std::vector<int32_t> waiting;
    if (head >= 1 && head <= allocn && tail >= 1 && tail <= allocn)
        for (int32_t p = head; p != tail; p = after(p)) waiting.push_back(cell[p - 1]);
    // The cells double: 4 become 8, and a queue without cells starts with 2.
    if (realloc(std::max(2 * allocn, 2)) != 0) return;
    std::copy(waiting.begin(), waiting.end(), cell);
    head = 1;
    tail = static_cast<int32_t>(waiting.size()) + 1;
    // full stays set after this; nothing in this code clears it.
    full = true;
}

int32_t iqueue::dequeue() {
    assert(!isempty());
    if (isempty() || !inrange(head)) return 0;
    const int32_t a = cell[head - 1];
    head = after(head);
    return a;
}

void istack::push(int32_t a) {
    // The value is cut to its low 16 bits first, since append's put copies exactly one int16_t
    // cell.
    const auto cellvalue = static_cast<int16_t>(a);
    append(&cellvalue);
}

int32_t istack::pop() {
    assert(n > 0);
    if (n <= 0) return 0;
    // The cell is read before n drops; its storage is kept for later pushes.
    const int32_t a = iget(n);
    --n;
    return a;
}

int32_t dslvector::alloc(int32_t num) {
    if (sivector::alloc(num) == 0)
        for (int32_t i = 1; i <= allocn; ++i) cell[i - 1] = static_cast<int16_t>(i);
    return errorcode;
}

long double dslvector::fget(int32_t j) const {
    return iget(j);
}

int32_t dslvector::iget(int32_t j) const {
    // A list without cells stands for every position, so position j maps to j.
    return hasval() ? sivector::iget(j) : j;
}

int32_t dslvector::setdefaultvalues(int32_t xn) {
    errorcode = 0;
    // A list that already has cells keeps them and its n.
    if (!hasval()) allocsize(xn);
    return errorcode;
}

// ---- blvector --------------------------------------------------------------------------------

long double blvector::fget(int32_t j) const {
    // bget is false outside the cells, so those read 0.
    return bget(j) ? 1 : 0;
}

int32_t blvector::iget(int32_t j) const {
    return bget(j) ? 1 : 0;
}

void blvector::fput(int32_t j, long double x) {
    // Only positive values store true; -1 and 0.5 store true and false respectively only when
    // above 0, so -1 stores false and 0.5 stores true.
    bput(j, x > 0);
}

void blvector::iput(int32_t j, int32_t x) {
    bput(j, x > 0);
}

bool blvector::morethan(int32_t i, int32_t j) const {
    return iget(i) > iget(j);
}

bool blvector::lessthan(int32_t i, int32_t j) const {
    return iget(i) < iget(j);
}

bool blvector::equalto(int32_t i, const void* x) const {
    return bget(i) == *static_cast<const bool*>(x);
}

// ---- evector ---------------------------------------------------------------------------------

long double evector::fget(int32_t j) const {
    return inrange(j) ? cell[j - 1] : 0;
}

void evector::fput(int32_t j, long double x) {
    if (inrange(j)) cell[j - 1] = x;
}

int32_t evector::iget(int32_t j) const {
    return roundinteger(fget(j));
}

void evector::iput(int32_t j, int32_t x) {
    fput(j, x);
}

bool evector::morethan(int32_t i, int32_t j) const {
    return fget(i) > fget(j);
}

bool evector::lessthan(int32_t i, int32_t j) const {
    return fget(i) < fget(j);
}

bool evector::morethanval(int32_t i, const void* x) const {
    return fget(i) > *static_cast<const long double*>(x);
}

bool evector::lessthanval(int32_t i, const void* x) const {
    return fget(i) < *static_cast<const long double*>(x);
}

bool evector::equalto(int32_t i, const void* x) const {
    // The tolerance is absolute, so for values far from zero this amounts to an exact match.
    return std::fabs(fget(i) - *static_cast<const long double*>(x)) < 1e-15L;
}

// ---- svector ---------------------------------------------------------------------------------

long double svector::fget(int32_t j) const {
    return inrange(j) ? cell[j - 1] : 0;
}

void svector::fput(int32_t j, long double x) {
    if (inrange(j)) cell[j - 1] = static_cast<float>(x);
}

int32_t svector::iget(int32_t j) const {
    return roundinteger(fget(j));
}

void svector::iput(int32_t j, int32_t x) {
    fput(j, x);
}

std::string svector::sget(int32_t j) const {
    // The widened value goes to FloatToStr and the text is cut to its first 20 characters.
    return firstchars(FloatToStr(fget(j)), 20);
}

void svector::sput(int32_t j, const std::string& x) {
    float v = 0;
    if (trystrtofloat(x, v)) fput(j, v);
}

bool svector::morethan(int32_t i, int32_t j) const {
    return fget(i) > fget(j);
}

bool svector::lessthan(int32_t i, int32_t j) const {
    return fget(i) < fget(j);
}

bool svector::morethanval(int32_t i, const void* x) const {
    return fget(i) > *static_cast<const float*>(x);
}

bool svector::lessthanval(int32_t i, const void* x) const {
    return fget(i) < *static_cast<const float*>(x);
}

bool svector::equalto(int32_t i, const void* x) const {
    // An absolute tolerance of 1e-7, wider than evector's 1e-15.
    return std::fabs(fget(i) - *static_cast<const float*>(x)) < 1e-7L;
}

void svector::nafill() {
    // 1e38 fits in a float and reads back at or above 1e37, so the other routines treat these
    // cells as missing.
    for (int32_t i = 1; i <= n; ++i) fput(i, 1e38L);
}

void svector::getlargest(int32_t& idx, float& maxval) const {
    idx = 1;
    maxval = static_cast<float>(fget(1));
    for (int32_t i = 2; i <= n; ++i) {
        // Only a strictly greater value replaces the current one, so ties keep the first position.
        if (fget(i) > maxval) {
            idx = i;
            maxval = static_cast<float>(fget(i));
        }
    }
}

int32_t svector::standardize(long double m, long double s) {
    errorcode = 0;
    long double mean = 0;
    long double squares = 0;
    int32_t count = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const long double x = fget(i);
        if (!(x < missingfrom)) continue;
        ++count;
        const long double delta = x - mean;
        // Welford's running mean: for cells 2 and 4, the first gives mean 2 and squares 0, the
        // second gives delta 2, mean 3 and squares 0 + 2 * (4 - 3) = 2, so sd = sqrt(2 / 2) = 1.
        mean += delta / count;
        squares += delta * (x - mean);
    }
    const long double sd = count > 0 ? std::sqrt(squares / count) : 0;
    // With all cells equal no scale can be derived, so the cells are only shifted to mean m; cells
    // 5, 5, 5 with m = 0 become 0, 0, 0.
    if (sd < 1e-7L) {
        errorcode = 1;
        for (int32_t i = 1; i <= n; ++i) fput(i, fget(i) - mean + m);
        return errorcode;
    }
    for (int32_t i = 1; i <= n; ++i) {
        const long double x = fget(i);
        // m is added before scaling, so the new mean is m * s / sd: cells 2 and 4 with m = 10 and
        // s = 2 give 18 and 22.
        if (x < missingfrom) fput(i, (x - mean + m) * s / sd);
    }
    return errorcode;
}

// ---- lvector ---------------------------------------------------------------------------------

const std::string& lvector::label(int32_t i) const {
    // A static empty string lets an outside position still return a reference.
    static const std::string none;
    return inrange(i) ? cell[i - 1] : none;
}

std::string lvector::sget(int32_t i) const {
    if (hasval()) return label(i);
    if (returnblank) return "";
    // With prefix "Item", position 3 gives "Item3"; only the first 10 characters of prefix count.
    return utf8copy(prefix, 1, 10) + intstr(i, 0);
}

void lvector::sput(int32_t i, const std::string& s) {
    // alloc keeps n, so a vector without labels gets n empty ones before the first label is
    // written.
    if (!hasval() && alloc(n) != 0) return;
    if (!inrange(i)) return;
    cell[i - 1] = firstchars(s, 256);
    cellschanged();
}

bool lvector::morethan(int32_t i, int32_t j) const {
    return label(i) > label(j);
}

bool lvector::lessthan(int32_t i, int32_t j) const {
    return label(i) < label(j);
}

bool lvector::morethanval(int32_t i, const void* x) const {
    return label(i) > *static_cast<const std::string*>(x);
}

bool lvector::lessthanval(int32_t i, const void* x) const {
    return label(i) < *static_cast<const std::string*>(x);
}

bool lvector::equalto(int32_t i, const void* x) const {
    // Equality on the first 255 characters is looser than lookup, which matches whole labels
    // exactly.
    return firstchars(label(i), 255) == firstchars(*static_cast<const std::string*>(x), 255);
}

void lvector::buildindex() const {
    index_.clear();
    const int32_t count = std::min(n, allocn);
    // try_emplace keeps the first position of a repeated label, the same answer scanlookup gives.
    for (int32_t i = 1; i <= count; ++i) index_.try_emplace(cell[i - 1], i);
    indexn_ = n;
    indexed_ = true;
}

int32_t lvector::lookup(const void* x) const {
    // The index is rebuilt on demand when cellschanged has cleared it or when n has been changed
    // directly, as setsize does.
    if (!indexed_ || indexn_ != n) buildindex();
    const auto found = index_.find(*static_cast<const std::string*>(x));
    return found == index_.end() ? 0 : found->second;
}

int32_t lvector::scanlookup(const std::string& x) const {
    for (int32_t i = 1; i <= n; ++i)
        if (inrange(i) && cell[i - 1] == x) return i;
    return 0;
}

int32_t lvector::append(const void* x) {
    // Appending one label extends a current index instead of dropping it, so that building a
    // label set by appendifnew stays linear.
    const bool current = indexed_ && indexn_ == n && n <= allocn;
    // vector::append runs realloc and put, both of which signal cellschanged and clear the index,
    // so it is restored below.
    vector::append(x);
    if (current && errorcode == 0) {
        // A label that is already present keeps its earlier position.
        index_.try_emplace(cell[n - 1], n);
        indexn_ = n;
        indexed_ = true;
    }
    return errorcode;
}

int32_t lvector::copy(const vector& x) {
    errorcode = 0;
    if (&x == this) return errorcode;
    dealloc();
    // n is set before the labels exist, so a source without cells leaves n labels that sget
    // numbers.
    n = x.n;
    if (x.hasval() && n > 0 && allocsize(n) == 0) {
        // x.sget turns any vector's cells into text; from a label vector without cells this gives
        // x's own prefix and positions.
        for (int32_t i = 1; i <= n; ++i) cell[i - 1] = x.sget(i);
        cellschanged();
    }
    return errorcode;
}

int32_t lvector::addifnew(const vector& x) {
    errorcode = 0;
    for (int32_t i = 1; i <= x.n; ++i) {
        const std::string s = x.sget(i);
        // Since append keeps the index current, a label repeated within x is added only once; the
        // loop stops at the first failed append.
        if (lookup(&s) == 0 && append(&s) != 0) break;
    }
    return errorcode;
}

int32_t lvector::setdefaultvalues(int32_t xn, bool numeric) {
    if (allocsize(xn) != 0) return errorcode;
    for (int32_t i = 1; i <= n; ++i) cell[i - 1] = numeric ? intstr(i, 0) : std::string();
    cellschanged();
    return errorcode;
}

int32_t lvector::removenumericlabels() {
    if (!hasval()) return 0;
    const int32_t count = std::min(n, allocn);
    bool inorder = true;
    for (int32_t i = 1; i <= count; ++i) {
        int32_t v = 0;
        // One non-integer label leaves all labels as they are.
        if (!decimalinteger(cell[i - 1], v)) return 0;
        // Labels "1", "2", "3" are in order and are released; labels "2", "1" become "N2", "N1".
        inorder = inorder && v == i;
    }
    if (inorder) {
        dealloc();
    } else {
        for (int32_t i = 1; i <= count; ++i) cell[i - 1] = "N" + cell[i - 1];
        cellschanged();
    }
    return 0;
}

int32_t lvector::readtextfile(const std::string& fn, int32_t num) {
    textrec f;
    if (opentext(f, fn, 'R', true) != 0) return errorcode;
    // Existing cells are reused; otherwise num cells are allocated. The count restarts at 0, and
    // once the lines outnumber the cells, append grows them by 200 at a time.
    if (hasval() || allocsize(num) == 0) {
        n = 0;
        while (!f.seekeof()) {
            const std::string line = removechar(f.readln(), U'\t');
            if (line.empty()) continue;
            // The first failed append stops the reading; the lines read so far stay.
            if (append(&line) != 0) break;
        }
    }
    closetext(f);
    return errorcode;
}

void lvector::tbl() {
    textrec out;
    out.assignstdout();
    if (out.rewrite() != 0) return;
    std::string line;
    // A bar precedes every label, the first included: labels a and b give "|a|b".
    for (int32_t i = 1; i <= n; ++i) line += "|" + sget(i);
    out.writeln(line);
    out.close();
}

}  // namespace gravlin
