/*
 * Implements the integer vector tivec: values sit at cells 1..n of the store cell, element 0 is a
 * spare, and allocn is the store size minus one. The file supplies the typed slots of tvec, file
 * reading in bounded pieces, appending and searching, set operations, partition renumbering and
 * frequency counts, and Shell sorts that reorder cells by another vector's values or by random
 * keys. Operations that may read their own operand first copy its values out through valuesof.
 * tiqueue runs a circular buffer over cells 1..allocn with head and tail, tistack pushes and pops
 * at n, and tdsl keeps a selection list that allocation refills with 1..num.
 */
#include "lib/utivec.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

// Cells of a file read per block by tivec::load, so that a long vector needs no file-sized
// buffer.
constexpr int32_t loadchunk = 65536;

// The values of cells 1..n, taken before an operation that may overwrite its own operand.
std::vector<int32_t> valuesof(const tivec& v) {
    // Returns an independent copy, so later writes to v's cells leave the values unchanged; an
    // empty or negative count gives an empty list.
    if (v.n <= 0) return {};
    return std::vector<int32_t>(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// A cell position within the store (a caller contract, checked in debug builds).
inline std::size_t cellindex(const arrayofinteger& cell, int32_t j) {
    // Only the assert checks the range, and only in debug builds; release builds index unchecked.
    assert(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    (void)cell;
    return static_cast<std::size_t>(j);
}

// Reads count cells of type T from f, in blocks, passing each to store(position, value).
template <class Convert>
void readcells(ufile& f, int32_t count, int32_t width, tivec& v, Convert convert) {
    // One buffer is reused for every piece of at most loadchunk cells; for count 150000 the pieces
    // are 65536, 65536 and 18928 cells. Piece k lands at cells first..first+cells-1, so v must
    // already hold count cells.
    std::vector<unsigned char> block;
    for (int32_t first = 1; first <= count; first += loadchunk) {
        const int32_t cells = std::min(loadchunk, count - first + 1);
        block.resize(static_cast<std::size_t>(cells) * static_cast<std::size_t>(width));
        f.loadblock(block.data(), cells * width);
        for (int32_t i = 0; i < cells; ++i)
            v.cell[static_cast<std::size_t>(first + i)] =
                convert(block.data() + static_cast<std::size_t>(i) * width);
    }
}

// Copies the bytes into a T with memcpy, so the input needs no alignment; the bytes are taken in
// the machine's own order.
template <class T>
T readraw(const unsigned char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

// The missing value is the Integer 2147483647, the value that vput and append store for a
// non-integer variant.
tivec::tivec() {
    dt = integerdt;
    missingvalue = tvariant(missinginteger);
}

tivec::~tivec() {
    dealloc();
}

// ---- Replaced virtual operations --------------------------------------------------------------

bool tivec::allocate(int32_t num, bool zero) {
    // A count of zero or less frees the store and sets n to 0, yet still reports success.
    if (num <= 0) {
        dealloc();
        return true;
    }
    resizecells(cell, num);
    // Zeroing covers cells 1 to the end of the store, never element 0; n is not changed here.
    if (zero) std::fill(cell.begin() + 1, cell.end(), 0);
    return true;
}

int32_t tivec::append(const tvariant& x) {
    int32_t value = missinginteger;
    // A variant that is not an integer is appended as 2147483647; the result is the new position
    // n.
    if (!x.tryinteger(value)) value = missinginteger;
    return iappend(value);
}

bool tivec::copy(const tvec& x) {
    // An integer source is copied store to store; any other kind goes cell by cell through iget,
    // which rounds or converts.
    if (const auto* integers = dynamic_cast<const tivec*>(&x)) return copytivec(*integers);
    // A source with no cells leaves this vector untouched and still reports success.
    if (!x.hasval(0)) return true;
    const int32_t count = x.n;
    allocate(x.allocn(), false);
    n = count;
    for (int32_t j = 1; j <= count; ++j) cell[cellindex(cell, j)] = x.iget(j);
    return true;
}

// Gathers x at the positions listed in dsl, in dsl order. For dsl (3, 1) and x (10, 20, 30) the
// result is (30, 10). Returns dsl.n, 0 when x has no cells, and -1 when sizing throws
// allocationerror.
int32_t tivec::copydsl(const tvec& x, const tdsl& dsl) {
    if (!x.hasval(0)) return 0;
    // Gathered first: x may be this vector.
    std::vector<int32_t> picked(static_cast<std::size_t>(std::max(dsl.n, 0)));
    for (int32_t i = 1; i <= dsl.n; ++i)
        picked[static_cast<std::size_t>(i - 1)] = x.iget(dsl.cell[cellindex(dsl.cell, i)]);
    try {
        allocsize(dsl.n, false);
    } catch (const allocationerror&) {
        return -1;
    }
    std::copy(picked.begin(), picked.end(), cell.begin() + 1);
    return dsl.n;
}

bool tivec::equal(int32_t i, int32_t j) const {
    return cell[cellindex(cell, i)] == cell[cellindex(cell, j)];
}

bool tivec::equalsv(int32_t i, const tvariant& x) const {
    return tvariant(cell[cellindex(cell, i)]) == x;
}

long double tivec::fget(int32_t j) const {
    return cell[cellindex(cell, j)];
}

std::string tivec::formatted(int32_t j) const {
    return intstr(cell[cellindex(cell, j)], 7);
}

int32_t tivec::getallocn() const {
    // An empty store gives -1; a store of 5 elements gives 4, because element 0 is not counted.
    return cell.empty() ? -1 : static_cast<int32_t>(cell.size()) - 1;
}

bool tivec::hasval(int32_t num) const {
    const int32_t cells = getallocn();
    // hasval(0) therefore asks whether the store holds any usable cell at all.
    return cells > 0 && num < cells;
}

int32_t tivec::iget(int32_t j) const {
    return cell[cellindex(cell, j)];
}

bool tivec::lessthan(int32_t i, int32_t j) const {
    return cell[cellindex(cell, i)] < cell[cellindex(cell, j)];
}

bool tivec::load(ufile& f) {
    errorcode = 0;
    // The store grows before the read because readcells writes cells 1..n unchecked.
    if (n > allocn()) reallocate(n, true);
    const int32_t count = std::max(n, 0);
    switch (f.dt) {
        case bytedt:
            readcells(f, count, 1, *this, [](const unsigned char* p) { return int32_t{p[0]}; });
            break;
        case smallintdt:
            readcells(f, count, 2, *this,
                      [](const unsigned char* p) { return int32_t{readraw<int16_t>(p)}; });
            break;
        case integerdt:
            readcells(f, count, 4, *this,
                      [](const unsigned char* p) { return readraw<int32_t>(p); });
            break;
        case singledt:
            readcells(f, count, 4, *this, [](const unsigned char* p) {
                return roundtodt(integerdt, readraw<float>(p));
            });
            break;
        case extendeddt:
            readcells(f, count, 10, *this, [](const unsigned char* p) {
                return roundtodt(integerdt, decodeextended(p));
            });
            break;
        case nodelistdt:
            // The cell file's node-list reader clears the cells, skips positions outside 1..n
            // and fails on a negative count, so a crafted file cannot write outside the vector.
            f.loadnodelist(vptr(), integerdt, count);
            break;
        default:
            // Reading nothing is not a success.
            errorcode = 1;
            break;
    }
    // errorcode is set only by the default branch, so an unknown cell type is the one way this
    // returns false.
    return errorcode == 0;
}

// Reads column c of an nr x nc matrix into cells 1..nr, refusing with errorcode 1 when the store
// holds fewer than nr cells.
bool tivec::loadcol(ufile& f, int32_t c, int32_t nc, int32_t nr) {
    errorcode = 0;
    if (allocn() < nr) {
        // Too few cells: reading would run past the store.
        errorcode = 1;
        return false;
    }
    f.loadcol(vptr(), c, integerdt, nr, nc);
    return errorcode == 0;
}

int32_t tivec::lookup(const tvariant& x) const {
    int32_t value = 0;
    // A variant that is not an integer finds nothing (0); otherwise the first position holding the
    // value.
    return x.tryinteger(value) ? ilookup(value) : 0;
}

bool tivec::morethan(int32_t i, int32_t j) const {
    return cell[cellindex(cell, i)] > cell[cellindex(cell, j)];
}

// Steps idx through 1..n and sets current. With n = 2 it gives true, true, then false; the false
// resets idx to 0, so the next loop starts again from cell 1.
bool tivec::MoveNext() {
    if (idx < n) {
        ++idx;
        current = cell[cellindex(cell, idx)];
        return true;
    }
    idx = 0;
    return false;
}

bool tivec::reallocate(int32_t num, bool zero) {
    // New elements of the store start at 0 whether or not zero is asked for. The integer
    // allocation itself: a selection list's would refill the cells it is to keep.
    (void)zero;
    // Routed past any override of allocate, so a subclass's refilling allocate is not run on a
    // resize.
    return tivec::allocate(num, false);
}

std::string tivec::sget(int32_t j) const {
    return std::to_string(cell[cellindex(cell, j)]);
}

tvariant tivec::vget(int32_t j) const {
    return tvariant(cell[cellindex(cell, j)]);
}

void* tivec::vptr() const {
    // With no cell past element 0 there is no data to point to, so the result is nullptr.
    return cell.size() > 1 ? const_cast<int32_t*>(&cell[1]) : nullptr;
}

void tivec::dealloc() {
    releasecells(cell);
    n = 0;
}

void tivec::DeleteJth(int32_t j) {
    assert(j >= 1 && j <= n);
    // Cells j+1..n move down by one; the old cell n keeps its value but now lies past the count.
    std::copy(cell.begin() + j + 1, cell.begin() + n + 1, cell.begin() + j);
    --n;
}

// The third argument is ignored; x is rounded by roundtodt into the Integer range.
void tivec::fput(int32_t j, long double x, long double) {
    cell[cellindex(cell, j)] = roundtodt(integerdt, x);
}

void tivec::iput(int32_t j, int32_t x, int32_t) {
    cell[cellindex(cell, j)] = x;
}

void tivec::one2n(int32_t num) {
    // -1 means the count n, or the whole allocation when n is 0. For example, with n 0 and allocn
    // 3 the cells become 1, 2, 3 and n becomes 3.
    if (num == -1) num = n != 0 ? n : allocn();
    num = std::max(num, 0);
    if (num > 0 && num > allocn()) reallocate(num, false);
    for (int32_t j = 1; j <= num; ++j) cell[static_cast<std::size_t>(j)] = j;
    n = num;
}

void tivec::put(int32_t j, const void* x) {
    std::memcpy(&cell[cellindex(cell, j)], x, sizeof(int32_t));
}

// Zero or a negative size frees the store and also resets n to 0 through dealloc.
void tivec::setallocn(int32_t x) {
    if (x > 0)
        resizecells(cell, x);
    else
        dealloc();
}

void tivec::sput(int32_t j, const std::string& s, const std::string& def) {
    int32_t value = 0;
    // Falls back to def when s does not parse (a nonzero result from valinteger counts as
    // failure); when def fails too it throws, naming def.
    if (valinteger(s, value) != 0 && valinteger(def, value) != 0)
        throw std::runtime_error("Not a valid integer: " + def);
    cell[cellindex(cell, j)] = value;
}

void tivec::swap(int32_t i, int32_t j) {
    std::swap(cell[cellindex(cell, i)], cell[cellindex(cell, j)]);
}

void tivec::vput(int32_t j, const tvariant& x) {
    int32_t value = missinginteger;
    if (!x.tryinteger(value)) value = missinginteger;
    cell[cellindex(cell, j)] = value;
}

// Same -1 rule as one2n, but nothing grows here, so num must lie within the allocation; n is
// unchanged.
void tivec::zerofill(int32_t num) {
    if (num == -1) num = n != 0 ? n : allocn();
    for (int32_t j = 1; j <= num; ++j) cell[cellindex(cell, j)] = 0;
}

// ---- Typed access, appending, searching -------------------------------------------------------

int32_t tivec::last() const {
    return cell[cellindex(cell, n)];
}

int32_t tivec::iappend(int32_t x) {
    // The store's capacity doubles underneath, so allocn still grows by exactly one here.
    if (n + 1 > allocn()) resizecells(cell, n + 1);
    ++n;
    cell[static_cast<std::size_t>(n)] = x;
    return n;
}

int32_t tivec::addifnonzero(int32_t x) {
    // 0 is never stored: nothing is appended and the result is 0, the same as "no position".
    return x != 0 ? iappend(x) : 0;
}

// A linear search, so building a set this way costs O(n^2); an existing value gives its first
// position.
int32_t tivec::iappendifnew(int32_t x) {
    const int32_t position = ilookup(x);
    return position > 0 ? position : iappend(x);
}

// Inserts at position |k|, moving cells position..n up one. For (a, b, c) with k = 2 the result is
// (a, x, b, c). It returns k with its sign kept.
int32_t tivec::insertbefore(int32_t k, int32_t x) {
    const int32_t position = std::abs(k);
    assert(position >= 1 && position <= n + 1);
    // copy_backward writes up to cell n+1, so the store must hold at least n+1 cells first.
    if (n >= allocn()) setallocn(n + 1);
    std::copy_backward(cell.begin() + position, cell.begin() + n + 1, cell.begin() + n + 2);
    cell[static_cast<std::size_t>(position)] = x;
    ++n;
    return k;
}

int32_t tivec::ilookup(int32_t x) const {
    for (int32_t j = 1; j <= n; ++j)
        if (cell[static_cast<std::size_t>(j)] == x) return j;
    return 0;
}

bool tivec::isidentical(const tivec& b) const {
    // Compares count and cells 1..n only; allocation and cells past n do not matter.
    if (n != b.n) return false;
    for (int32_t j = 1; j <= n; ++j)
        if (cell[static_cast<std::size_t>(j)] != b.cell[static_cast<std::size_t>(j)]) return false;
    return true;
}

// ---- Deleting, iterating, copying -------------------------------------------------------------

void tivec::iDeletevalue(int32_t v) {
    // Every cell equal to v is dropped, and the rest keep their order.
    std::vector<bool> remove(static_cast<std::size_t>(std::max(n, 0)) + 1, false);
    for (int32_t j = 1; j <= n; ++j)
        remove[static_cast<std::size_t>(j)] = cell[cellindex(cell, j)] == v;
    removeif(remove);
}

int32_t tivec::getnextvalue() {
    // Returns 0 once the iteration ends, which MoveNext also restarts.
    return MoveNext() ? current : 0;
}

bool tivec::copytivec(const tivec& x) {
    // Self-copy and a source with no cells change nothing and report success.
    if (&x == this || !x.hasval(0)) return true;
    try {
        allocate(x.allocn(), false);
    } catch (const allocationerror&) {
        errorcode = 1;
        throw;
    }
    n = x.n;
    // Copies x's whole store from cell 1, so cells past x.n come along too; allocate(x.allocn())
    // has made this store as long.
    std::copy(x.cell.begin() + 1, x.cell.end(), cell.begin() + 1);
    return true;
}

// ---- Set operations ---------------------------------------------------------------------------

void tivec::Assign(const tivec& ListA, TListAssignOp op, const tivec* ListB) {
    // Without ListB the operation combines this vector with ListA; with ListB this first becomes a
    // copy of ListA and then combines with ListB. For this (1, 2, 3) and operand (3, 4, 5): And
    // gives (3), Or (1, 2, 3, 4, 5), Xor (1, 2, 4, 5), SrcUnique (1, 2), DestUnique (5, 4).
    const tivec& operand = ListB != nullptr ? *ListB : ListA;
    const int32_t operandallocn = operand.allocn();
    // Taken first: the operand may be this vector, or be overwritten by the copy of ListA.
    const std::vector<int32_t> b = valuesof(operand);
    if (ListB != nullptr) Assign(ListA, laCopy);
    const std::unordered_set<int32_t> inb(b.begin(), b.end());
    // Built after the copy of ListA, so it holds the values the operation starts from; empty when
    // n is 0.
    std::unordered_set<int32_t> present(cell.begin() + (n > 0 ? 1 : 0),
                                        cell.begin() + (n > 0 ? n + 1 : 0));
    std::vector<bool> remove(static_cast<std::size_t>(std::max(n, 0)) + 1, false);
    switch (op) {
        case laCopy:
            clear();
            // The allocation follows the operand's; an operand with no store frees this one.
            setallocn(operandallocn);
            for (int32_t x : b) iappend(x);
            break;
        case laAnd:
            for (int32_t j = 1; j <= n; ++j)
                remove[static_cast<std::size_t>(j)] = !inb.contains(cell[j]);
            removeif(remove);
            break;
        case laOr:
            // A value repeated in the operand is appended only once, because present records every
            // append.
            for (int32_t x : b)
                if (present.insert(x).second) iappend(x);
            break;
        case laXor: {
            std::vector<int32_t> added;
            for (int32_t x : b)
                if (!present.contains(x)) added.push_back(x);
            for (int32_t j = 1; j <= n; ++j)
                remove[static_cast<std::size_t>(j)] = inb.contains(cell[j]);
            removeif(remove);
            for (int32_t x : added) iappend(x);
            break;
        }
        case laSrcUnique:
            for (int32_t j = 1; j <= n; ++j)
                remove[static_cast<std::size_t>(j)] = inb.contains(cell[j]);
            removeif(remove);
            break;
        case laDestUnique: {
            std::vector<int32_t> kept;
            // Walks the operand backwards, so the kept values come out in reverse operand order.
            for (auto it = b.rbegin(); it != b.rend(); ++it)
                if (!present.contains(*it)) kept.push_back(*it);
            n = 0;
            for (int32_t x : kept) iappend(x);
            break;
        }
    }
}

void tivec::assign(const tivec& a, int32_t mode, const tivec& b) {
    // Only mode 0 (copy a) and mode 2 (a followed by b) do anything; other modes leave the vector
    // unchanged.
    if (mode != 0 && mode != 2) return;
    const std::vector<int32_t> first = valuesof(a);
    const std::vector<int32_t> second = valuesof(b);
    n = 0;
    for (int32_t x : first) iappend(x);
    if (mode == 2)
        for (int32_t x : second) iappend(x);
}

// The distinct values of a, then those of b not yet seen, in order of first appearance. For a (2,
// 2, 1) and b (1, 3) the result is (2, 1, 3) and the return is 3.
int32_t tivec::getunion(const tivec& a, const tivec& b) {
    const std::vector<int32_t> first = valuesof(a);
    const std::vector<int32_t> second = valuesof(b);
    clear();
    std::unordered_set<int32_t> present;
    for (int32_t x : first)
        if (present.insert(x).second) iappend(x);
    for (int32_t x : second)
        if (present.insert(x).second) iappend(x);
    return n;
}

// ---- Dictionary -------------------------------------------------------------------------------

void tivec::hashset() {
    // dict is not cleared, so a value already entered by an earlier call also counts as a
    // duplicate; entries made before the throw stay.
    for (int32_t j = 1; j <= n; ++j)
        if (!dict.emplace(cell[static_cast<std::size_t>(j)], j).second)
            throw std::runtime_error("Duplicates not allowed");
}

int32_t tivec::hashlookup(int32_t x) const {
    // Answers from dict as hashset last built it; later edits to the cells are not seen.
    const auto found = dict.find(x);
    return found == dict.end() ? 0 : found->second;
}

// ---- Partitions and frequencies ---------------------------------------------------------------
// The classes are found through a hash index from value to class number; classes are numbered
// in the order they are first met, as a linear search of the class list would number them.

int32_t tivec::renumber(tivec* target) {
    // The class sizes are gathered into a throwaway vector and discarded.
    tivec dummy;
    return renumberandcount(dummy, target);
}

int32_t tivec::renumberandcount(tivec& cnt, tivec* target) {
    tivec order;
    order.one2n(n);
    // Positions are visited in ascending value order, so the smallest value becomes class 1. For
    // (30, 10, 30, 20) the classes are (3, 1, 3, 2), cnt is (1, 1, 2), and the return is 3.
    order.sortby('A', *this);
    // With a target the classes go there and this vector's values stay; the target is sized to n
    // cells first.
    tivec& out = target != nullptr ? *target : *this;
    if (target != nullptr && target != this) target->allocsize(n, false);
    std::unordered_map<int32_t, int32_t> classof;
    cnt.n = 0;
    for (int32_t k = 1; k <= order.n; ++k) {
        const int32_t position = order.cell[static_cast<std::size_t>(k)];
        const auto [entry, isnew] = classof.emplace(cell[static_cast<std::size_t>(position)],
                                                    static_cast<int32_t>(classof.size()) + 1);
        if (isnew) cnt.iappend(0);
        ++cnt.cell[static_cast<std::size_t>(entry->second)];
        out.cell[static_cast<std::size_t>(position)] = entry->second;
    }
    return static_cast<int32_t>(classof.size());
}

int32_t tivec::simplerenumber() {
    // Classes are numbered by first appearance: (30, 10, 30, 20) becomes (1, 2, 1, 3) and the
    // return is 3.
    std::unordered_map<int32_t, int32_t> classof;
    for (int32_t j = 1; j <= n; ++j) {
        int32_t& value = cell[static_cast<std::size_t>(j)];
        value = classof.emplace(value, static_cast<int32_t>(classof.size()) + 1).first->second;
    }
    return static_cast<int32_t>(classof.size());
}

// Optionally merges every one-member class into the first singleton's class, then renumbers. For
// (5, 7, 5, 9): renumbered to (1, 2, 1, 3), classes 2 and 3 are singletons, giving (1, 2, 1, 2),
// and the return is 2.
int32_t tivec::renumberandcombine(bool combinesingletons) {
    int32_t classes = simplerenumber();
    if (!combinesingletons) return classes;
    std::vector<int32_t> size(static_cast<std::size_t>(classes) + 1, 0);
    for (int32_t j = 1; j <= n; ++j) ++size[static_cast<std::size_t>(cell[j])];
    int32_t firstsingleton = 0;
    for (int32_t j = 1; j <= n; ++j) {
        int32_t& value = cell[static_cast<std::size_t>(j)];
        if (size[static_cast<std::size_t>(value)] != 1) continue;
        if (firstsingleton == 0) firstsingleton = value;
        value = firstsingleton;
    }
    return simplerenumber();
}

// freq[k] counts the k-th distinct value in order of first appearance, and value, when given,
// lists those values. For (4, 6, 4): freq is (2, 1) and value is (4, 6). Always true.
bool tivec::frequencies(tivec& freq, tivec* value) {
    std::unordered_map<int32_t, int32_t> classof;
    std::vector<int32_t> distinct;
    std::vector<int32_t> counts;
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t x = cell[static_cast<std::size_t>(j)];
        const auto [entry, isnew] = classof.emplace(x, static_cast<int32_t>(distinct.size()));
        if (isnew) distinct.push_back(x), counts.push_back(0);
        ++counts[static_cast<std::size_t>(entry->second)];
    }
    const auto k = static_cast<int32_t>(distinct.size());
    freq.allocsize(k, true);
    // With no distinct values the offset stays 0, so nothing is written into a possibly empty
    // store.
    std::copy(counts.begin(), counts.end(), freq.cell.begin() + (k > 0 ? 1 : 0));
    if (value != nullptr) {
        value->allocsize(k, true);
        std::copy(distinct.begin(), distinct.end(), value->cell.begin() + (k > 0 ? 1 : 0));
    }
    return true;
}

bool tivec::updatefrequencies(tivec& freq, const tivec& l) {
    // Position of each value's first appearance in l, as a search of l would find it.
    std::unordered_map<int32_t, int32_t> positionof;
    for (int32_t k = 1; k <= l.n; ++k) positionof.emplace(l.cell[static_cast<std::size_t>(k)], k);
    const std::vector<int32_t> values = valuesof(*this);
    // At least one cell, so that element 0, which counts the values not in l, exists.
    freq.allocate(std::max(l.n, 1), true);
    freq.n = l.n;
    // allocate zeroes only from cell 1, so element 0, the count of values not in l, is cleared
    // here.
    freq.cell[0] = 0;
    for (int32_t x : values) {
        const auto found = positionof.find(x);
        ++freq.cell[static_cast<std::size_t>(found == positionof.end() ? 0 : found->second)];
    }
    return true;
}

int32_t tivec::numdistinct() const {
    const std::vector<int32_t> values = valuesof(*this);
    return static_cast<int32_t>(std::unordered_set<int32_t>(values.begin(), values.end()).size());
}

// Each cell is used as an index into v; the debug assert alone checks it lies within v.
double tivec::Sum(const arrayofsingle& v) const {
    double total = 0;
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t at = cell[static_cast<std::size_t>(j)];
        assert(at >= 0 && static_cast<std::size_t>(at) < v.size());
        total += v[static_cast<std::size_t>(at)];
    }
    return total;
}

int32_t tivec::indexoflargest() const {
    // Returns the first position of the largest non-missing value, since ties keep the earlier
    // one: (3, 2147483647, 7, 7) gives 3. With no valid value, n = 0 included, it gives 1.
    int32_t best = 1;
    bool found = false;
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t x = cell[static_cast<std::size_t>(j)];
        if (x == missinginteger) continue;
        if (!found || x > cell[static_cast<std::size_t>(best)]) best = j;
        found = true;
    }
    return best;
}

// ---- Sorting and permuting --------------------------------------------------------------------

void tivec::sortby(char direction, const tvec& c) {
    // The cells are positions into c, and they are ordered by c's values there. 'D' or 'd' sorts
    // descending; any other character sorts ascending.
    const bool descending = direction == 'D' || direction == 'd';
    // A Shell sort with gaps n/2, n/4, ..., 1; each gap runs an insertion pass backwards while a
    // pair is out of order. Equal keys may change order.
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t b = 1; b <= n - gap; ++b) {
            for (int32_t p = b; p > 0; p -= gap) {
                const int32_t upper = cell[cellindex(cell, p + gap)];
                const int32_t lower = cell[cellindex(cell, p)];
                const bool outoforder =
                    descending ? c.morethan(upper, lower) : c.lessthan(upper, lower);
                if (!outoforder) break;
                swap(p, p + gap);
            }
        }
    }
}

void tivec::randomlypermute(bool reset) {
    if (reset) randomize();
    // Each position i is exchanged with one chosen by randomint(n - i + 1) steps further on; reset
    // reseeds first through randomize.
    for (int32_t i = 1; i <= n; ++i) swap(i, i + randomint(n - i + 1));
}

void tivec::randomlypermute2(bool reset) {
    if (reset) randomize();
    // Pairs (position, key) ordered by key: the cells hold the positions, sorted by their keys.
    std::vector<float> key(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    // The old cells are overwritten with 1..n, so the result is a random order of 1..n whatever
    // the vector held.
    for (int32_t i = 1; i <= n; ++i) {
        indexvalue pair{i, static_cast<float>(randomreal())};
        cell[cellindex(cell, i)] = pair.index;
        key[static_cast<std::size_t>(i)] = pair.value;
    }
    shellsortbykeys(key, true);
}

void tivec::sortrandomly(bool reset) {
    if (reset) randomize();
    // Keys are indexed by cell value, so every cell must hold a value within 1..n; the values are
    // reordered, not replaced.
    std::vector<float> key(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    for (int32_t v = 1; v <= n; ++v)
        key[static_cast<std::size_t>(v)] = static_cast<float>(randomreal());
    shellsortbykeys(key, true);
}

void tivec::shellsortbykeys(const std::vector<float>& key, bool descending) {
    // A cell's key is looked up by the value it holds, not by its position.
    const auto keyat = [&](int32_t position) {
        const int32_t value = cell[cellindex(cell, position)];
        assert(value >= 1 && static_cast<std::size_t>(value) < key.size());
        return key[static_cast<std::size_t>(value)];
    };
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t b = 1; b <= n - gap; ++b) {
            for (int32_t p = b; p > 0; p -= gap) {
                const float upper = keyat(p + gap);
                const float lower = keyat(p);
                if (!(descending ? upper > lower : upper < lower)) break;
                swap(p, p + gap);
            }
        }
    }
}

void tivec::removeif(const std::vector<bool>& remove) {
    int32_t kept = 0;
    // Keeps the cells whose flag is false, in order; remove is indexed by position and must hold
    // n+1 entries.
    for (int32_t j = 1; j <= n; ++j)
        if (!remove[static_cast<std::size_t>(j)])
            cell[static_cast<std::size_t>(++kept)] = cell[static_cast<std::size_t>(j)];
    n = kept;
}

// ---- tiqueue ----------------------------------------------------------------------------------

int32_t tiqueue::dequeue() {
    // The buffer wraps over cells 1..allocn: head goes from allocn back to 1.
    if (isempty()) return 0;
    const int32_t x = cell[static_cast<std::size_t>(head)];
    head = head >= allocn() ? 1 : head + 1;
    return x;
}

void tiqueue::enqueue(int32_t x) {
    const int32_t next = tail >= allocn() ? 1 : tail + 1;
    // The buffer grows before tail could advance onto head, and also when it has fewer than two
    // cells.
    if (allocn() < 2 || next == head) grow();
    cell[static_cast<std::size_t>(tail)] = x;
    // Recomputed after the write, because grow may have changed allocn and moved tail.
    tail = tail >= allocn() ? 1 : tail + 1;
}

void tiqueue::grow() {
    // Unwraps the waiting items into cell 1 onward in a store at least twice as large. For allocn
    // 4, head 3 and tail 2, cells 3, 4, 1 move to 1..3, head becomes 1, tail 4 and allocn 8.
    std::vector<int32_t> waiting;
    for (int32_t p = head; p != tail && allocn() > 0; p = p >= allocn() ? 1 : p + 1)
        waiting.push_back(cell[static_cast<std::size_t>(p)]);
    setallocn(std::max(2 * allocn(), 2));
    std::copy(waiting.begin(), waiting.end(), cell.begin() + 1);
    head = 1;
    tail = static_cast<int32_t>(waiting.size()) + 1;
    full = true;
}

// ---- tistack ----------------------------------------------------------------------------------

int32_t tistack::pop() {
    // Returns cell n and shrinks the count; an empty stack is checked only in debug builds.
    assert(n > 0);
    return cell[static_cast<std::size_t>(n--)];
}

void tistack::push(int32_t x) {
    append(tvariant(x));
}

// ---- tdsl -------------------------------------------------------------------------------------

bool tdsl::allocate(int32_t num, bool) {
    // Any allocation makes the list the identity selection 1..num with n = num; the zero flag is
    // ignored.
    tivec::allocate(num, false);
    one2n(num);
    return true;
}

void tdsl::removenth(int32_t i) {
    // A position outside 1..n is ignored.
    if (i >= 1 && i <= n) DeleteJth(i);
}

int32_t tdsl::FindAndRemove(int32_t x) {
    // Removes only the first occurrence; returns its former position, or 0 when x is absent.
    const int32_t position = ilookup(x);
    if (position > 0) DeleteJth(position);
    return position;
}

void swapcontents(tivec& a, tivec& b) {
    // The cell stores are exchanged whole: a copy through a temporary vector would leave a
    // vector without cells unchanged and so duplicate the other vector into both.
    std::swap(a.cell, b.cell);
    // Only the stores and counts are exchanged; dict and the iteration state stay with each
    // vector.
    std::swap(a.n, b.n);
}

}  // namespace gravlin
