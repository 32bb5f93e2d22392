/*
 * Implements the numeric and boolean cell vectors. tcellvec<T> keeps 1-based cells in a
 * std::vector whose entry 0 is left alone by the cell operations, so allocn is the size minus one
 * and a vector with no store reads as -1. trealvec<T> adds the tvec conversions (float, integer,
 * string, variant) on those cells. tdvec, tsvec, tevec and tbvec set the data type in their
 * constructors and add sums, missing-value handling, scaling and sign flips, where values at or
 * above missingreal count as missing. tedgelist keeps each tie's value in its own cells and the
 * tie's two ends in the parallel vectors id and jd, which allocate and addtie keep in step.
 */
#include "lib/utrealvec.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

// The last position of a range: hg when positive, else n.
int32_t rangeend(int32_t hg, int32_t n) {
    // An hg of 0 or below means through the last used cell, so getsum(1, 0) covers cells 1..n.
    return hg > 0 ? hg : n;
}

// The cell count zerofill and nafill use: num, with -1 meaning n, or allocn when n is 0.
int32_t fillcount(int32_t num, int32_t n, int32_t allocn) {
    // num = 5 gives 5, and num = -1 with n = 3 gives 3; with n = 0 it falls back to allocn, which
    // is -1 for a vector with no store, so the fill loops then run zero times.
    if (num != -1) return num;
    return n != 0 ? n : allocn;
}

// The Euclidean length of the values that pass keep.
template <class T, class Keep>
long double euclidean(const std::vector<T>& cell, int32_t n, Keep keep) {
    long double sum = 0;
    for (int32_t j = 1; j <= n; ++j) {
        const long double x = cell[static_cast<std::size_t>(j)];
        // With a keep that passes everything this is the plain norm: cells 3 and 4 give 5.
        if (keep(x)) sum += x * x;
    }
    return std::sqrt(sum);
}

bool nonmissing(long double x) {
    return x < missingreal;
}

}  // namespace

// ---- tcellvec ---------------------------------------------------------------------------------

template <class T>
tcellvec<T>::~tcellvec() {
    dealloc();
}

template <class T>
std::size_t tcellvec<T>::at(int32_t j) const {
    // Bounds are checked only when assertions are enabled; otherwise the index goes straight to
    // operator[].
    assert(j >= 0 && static_cast<std::size_t>(j) < cell.size());
    return static_cast<std::size_t>(j);
}

template <class T>
bool tcellvec<T>::allocate(int32_t num, bool zero) {
    // A size of zero or less releases the store, resets n and still reports success.
    if (num <= 0) {
        dealloc();
        return true;
    }
    resizecells(cell, num);
    // Only cells 1 onward are zeroed, and entry 0 keeps whatever it held.
    if (zero) std::fill(cell.begin() + 1, cell.end(), T(0));
    return true;
}

template <class T>
int32_t tcellvec<T>::getallocn() const {
    // A store of size s holds s - 1 cells, and -1 marks no store. hasval(0) relies on this to tell
    // an allocated but empty vector from one with no store.
    return cell.empty() ? -1 : static_cast<int32_t>(cell.size()) - 1;
}

template <class T>
bool tcellvec<T>::hasval(int32_t num) const {
    return !cell.empty() && num <= getallocn();
}

template <class T>
bool tcellvec<T>::reallocate(int32_t num, bool zero) {
    // New elements of the store start at 0 whether or not zero is asked for.
    (void)zero;
    return allocate(num, false);
}

template <class T>
void* tcellvec<T>::vptr() const {
    // Gives the address of cell 1 for raw block access, or nullptr when there are no cells.
    return cell.size() > 1 ? const_cast<T*>(&cell[1]) : nullptr;
}

template <class T>
void tcellvec<T>::dealloc() {
    releasecells(cell);
    n = 0;
}

template <class T>
void tcellvec<T>::put(int32_t j, const void* x) {
    // Copies the raw bytes of one T, so x must point at a value of this vector's own cell type.
    std::memcpy(&cell[at(j)], x, sizeof(T));
}

template <class T>
void tcellvec<T>::setallocn(int32_t x) {
    // Zero or a negative size leaves the store as it is, whereas allocate releases it.
    if (x > 0) resizecells(cell, x);
}

template <class T>
void tcellvec<T>::swap(int32_t i, int32_t j) {
    std::swap(cell[at(i)], cell[at(j)]);
}

template <class T>
void tcellvec<T>::zerofill(int32_t num) {
    const int32_t count = fillcount(num, n, getallocn());
    for (int32_t j = 1; j <= count; ++j) cell[at(j)] = T(0);
}

template <class T>
int32_t tcellvec<T>::appendcell(T x) {
    // The store's capacity doubles underneath, so allocn still grows by exactly one here.
    if (n >= getallocn()) resizecells(cell, n + growthincrement);
    // n only advances once the store has room, so the write to cell n stays inside the cells.
    ++n;
    cell[at(n)] = x;
    return n;
}

template <class T>
template <class Value>
bool tcellvec<T>::copycells(const tvec& x, Value value) {
    // A source with no store is refused, and copying onto itself succeeds without doing anything.
    if (!x.hasval(0)) return false;
    if (&x == this) return true;
    const int32_t count = x.n;
    // The target is sized to the source's capacity rather than its count, so spare room carries
    // over; n is then set to the source's count.
    allocate(x.allocn(), false);
    n = count;
    for (int32_t j = 1; j <= count; ++j) cell[at(j)] = value(j);
    return true;
}

template <class T>
template <class Value>
int32_t tcellvec<T>::copycellsdsl(const tvec& x, const tdsl& dsl, Value value) {
    if (!x.hasval(0)) return 0;
    // Gathered first: x may be this vector.
    std::vector<T> picked;
    // Cell i of the result is x's value at the ith selected position, so a selection of 4 then 2
    // takes x(4) then x(2).
    for (int32_t i = 1; i <= dsl.n; ++i) picked.push_back(value(dsl.iget(i)));
    try {
        allocsize(dsl.n, false);
    } catch (const allocationerror&) {
        // The result is -1 on an allocation failure, 0 for a source with no store, and otherwise
        // the number of cells written.
        return -1;
    }
    std::copy(picked.begin(), picked.end(), cell.begin() + (picked.empty() ? 0 : 1));
    return dsl.n;
}

// ---- trealvec ---------------------------------------------------------------------------------

template <class T>
int32_t trealvec<T>::append(const tvariant& x) {
    return this->appendcell(static_cast<T>(x.asreal()));
}

template <class T>
bool trealvec<T>::copy(const tvec& x) {
    return this->copycells(x, [&x](int32_t j) { return static_cast<T>(x.fget(j)); });
}

template <class T>
int32_t trealvec<T>::copydsl(const tvec& x, const tdsl& dsl) {
    return this->copycellsdsl(x, dsl, [&x](int32_t j) { return static_cast<T>(x.fget(j)); });
}

template <class T>
bool trealvec<T>::equal(int32_t i, int32_t j) const {
    return this->cell[this->at(i)] == this->cell[this->at(j)];
}

template <class T>
long double trealvec<T>::fget(int32_t j) const {
    return this->cell[this->at(j)];
}

template <class T>
int32_t trealvec<T>::iget(int32_t j) const {
    // The value is rounded by roundtodt to the integer type, not truncated.
    return roundtodt(integerdt, this->cell[this->at(j)]);
}

template <class T>
bool trealvec<T>::lessthan(int32_t i, int32_t j) const {
    return this->cell[this->at(i)] < this->cell[this->at(j)];
}

template <class T>
int32_t trealvec<T>::lookup(const tvariant& x) const {
    long double value = 0;
    if (!x.tryreal(value)) return 0;
    // The query is converted to T before comparing. The first matching position is returned, or 0
    // when nothing matches or x is not numeric.
    const T target = static_cast<T>(value);
    for (int32_t j = 1; j <= this->n; ++j)
        if (this->cell[this->at(j)] == target) return j;
    return 0;
}

template <class T>
bool trealvec<T>::morethan(int32_t i, int32_t j) const {
    return this->cell[this->at(i)] > this->cell[this->at(j)];
}

template <class T>
std::string trealvec<T>::sget(int32_t j) const {
    return FloatToStr(this->cell[this->at(j)]);
}

template <class T>
tvariant trealvec<T>::vget(int32_t j) const {
    return tvariant(this->cell[this->at(j)]);
}

template <class T>
void trealvec<T>::fput(int32_t j, long double x, long double) {
    this->cell[this->at(j)] = static_cast<T>(x);
}

template <class T>
void trealvec<T>::iput(int32_t j, int32_t x, int32_t) {
    this->cell[this->at(j)] = static_cast<T>(x);
}

template <class T>
void trealvec<T>::sput(int32_t j, const std::string& s, const std::string& def) {
    long double value = 0;
    // When s does not parse, the value falls back to def, read through StrToFloat.
    if (!trystrtofloat(s, value)) value = StrToFloat(def);
    this->cell[this->at(j)] = static_cast<T>(value);
}

template <class T>
void trealvec<T>::vput(int32_t j, const tvariant& x) {
    this->cell[this->at(j)] = static_cast<T>(x.asreal());
}

template class tcellvec<double>;
template class tcellvec<float>;
template class tcellvec<long double>;
template class tcellvec<uint8_t>;
template class trealvec<double>;
template class trealvec<float>;
template class trealvec<long double>;

// ---- tdvec ------------------------------------------------------------------------------------

tdvec::tdvec() {
    dt = doubledt;
}

bool tdvec::copy(const tvec& x) {
    if (!x.hasval(0)) return false;
    if (&x == this) return true;
    try {
        // The target is sized to the source's count and then filled by copyvals.
        allocsize(x.n, false);
    } catch (const allocationerror&) {
        return false;
    }
    copyvals(x);
    return true;
}

tvariant tdvec::getsum(int32_t lw, int32_t hg) const {
    double total = 0;
    for (int32_t j = lw; j <= rangeend(hg, n); ++j) {
        const double x = cell[at(j)];
        // Missing cells are skipped, so a range holding only missing values sums to 0.
        if (nonmissing(x)) total += x;
    }
    return tvariant(total);
}

void tdvec::copyvals(const tvec& x) {
    if (&x == this) return;
    // When the source is also a tdvec, cells 1..x.n are block-copied, and this vector must already
    // have room for them.
    if (const auto* doubles = dynamic_cast<const tdvec*>(&x)) {
        assert(allocn() >= x.n);
        if (x.n > 0) std::copy_n(doubles->cell.begin() + 1, x.n, cell.begin() + 1);
        return;
    }
    // Other source types are read through their variants, over this vector's own n cells.
    for (int32_t i = 1; i <= n; ++i) cell[at(i)] = x.vget(i).asdouble();
}

void tdvec::positivize() {
    int32_t negative = 0;
    for (int32_t j = 1; j <= n; ++j)
        if (cell[at(j)] < 0) ++negative;
    // Every sign is flipped only when a strict majority is negative: n = 5 with 3 negatives flips,
    // but n = 4 with 2 does not.
    if (negative <= n / 2) return;
    for (int32_t j = 1; j <= n; ++j) cell[at(j)] = -cell[at(j)];
}

// ---- tsvec ------------------------------------------------------------------------------------

tsvec::tsvec() {
    dt = singledt;
}

bool tsvec::equal(int32_t i, int32_t j) const {
    // fequal, not ==, decides whether two single values are equal.
    return fequal(cell[at(i)], cell[at(j)]);
}

bool tsvec::isna(int32_t j) const {
    return !nonmissing(cell[at(j)]);
}

void tsvec::nafill() {
    const int32_t count = fillcount(-1, n, allocn());
    for (int32_t j = 1; j <= count; ++j) cell[at(j)] = 1E38F;
}

void tsvec::recodena(float newval) {
    for (int32_t j = 1; j <= n; ++j)
        if (!nonmissing(cell[at(j)])) cell[at(j)] = newval;
}

std::string tsvec::sget(int32_t j) const {
    return realstr(cell[at(j)], 0, 3);
}

void tsvec::normalize(long double desired) {
    const long double length = euclidean(cell, n, nonmissing);
    // When all cells are zero or missing, the vector is left untouched rather than divided by
    // zero.
    if (length == 0) return;
    // Cells 3 and 4 with desired 1 give length 5, factor 0.2 and cells 0.6 and 0.8. Missing cells
    // keep their value and add nothing to the length.
    const long double factor = desired / length;
    for (int32_t j = 1; j <= n; ++j)
        if (nonmissing(cell[at(j)])) cell[at(j)] = static_cast<float>(cell[at(j)] * factor);
}

void tsvec::max1() {
    bool any = false;
    long double largest = 0;
    for (int32_t j = 1; j <= n; ++j) {
        const long double x = cell[at(j)];
        if (nonmissing(x) && (!any || x > largest)) largest = x, any = true;
    }
    // Scaling happens only when the largest usable value is positive: 2, 4, -1 become 0.5, 1,
    // -0.25, and an all-negative vector is left as it is.
    if (!any || largest <= 0) return;
    for (int32_t j = 1; j <= n; ++j)
        if (nonmissing(cell[at(j)])) cell[at(j)] = static_cast<float>(cell[at(j)] / largest);
}

int32_t tsvec::negcount() const {
    int32_t negative = 0;
    for (int32_t j = 1; j <= n; ++j)
        if (cell[at(j)] < 0) ++negative;
    return negative;
}

bool tsvec::mostlynegative() const {
    // This is the same strict-majority test that tdvec::positivize uses.
    return negcount() > n / 2;
}

void tsvec::movefrom(const tsvec& x, int32_t num) {
    // A num of 0 means the used length, and both vectors must hold num cells. Only cells move; n
    // is unchanged.
    if (num == 0) num = n;
    if (num <= 0 || &x == this) return;
    assert(num <= allocn() && num <= x.allocn());
    std::copy_n(x.cell.begin() + 1, num, cell.begin() + 1);
}

void tsvec::AllocateAndAdd(int32_t j, float s) {
    assert(j >= 1);
    if (j > allocn()) {
        // Beyond capacity, the store grows to j with new cells starting at 0, and n is raised to
        // j. Within capacity, s is added to cell j and n stays as it is even when j > n.
        reallocate(j, true);
        if (n < j) n = j;
        cell[at(j)] = s;
    } else {
        cell[at(j)] += s;
    }
}

// ---- tevec ------------------------------------------------------------------------------------

tevec::tevec() {
    dt = extendeddt;
}

void tevec::recodena(float newval) {
    for (int32_t j = 1; j <= n; ++j)
        if (!nonmissing(cell[at(j)])) cell[at(j)] = newval;
}

void tevec::norm2unitlength() {
    const long double length = euclidean(cell, n, [](long double) { return true; });
    // Unlike tsvec::normalize, every cell counts, missing ones included. A length of 1e-9 or less
    // leaves the vector unchanged.
    if (length <= 1e-9L) return;
    for (int32_t j = 1; j <= n; ++j) cell[at(j)] /= length;
}

// ---- tbvec ------------------------------------------------------------------------------------

tbvec::tbvec() {
    dt = booleandt;
}

int32_t tbvec::append(const tvariant& x) {
    return appendcell(x.asboolean() ? 1 : 0);
}

bool tbvec::copy(const tvec& x) {
    // Any nonzero integer value is stored as 1.
    return copycells(x, [&x](int32_t j) -> uint8_t { return x.iget(j) != 0 ? 1 : 0; });
}

int32_t tbvec::copydsl(const tvec& x, const tdsl& dsl) {
    return copycellsdsl(x, dsl, [&x](int32_t j) -> uint8_t { return x.iget(j) != 0 ? 1 : 0; });
}

bool tbvec::equal(int32_t i, int32_t j) const {
    return cell[at(i)] == cell[at(j)];
}

long double tbvec::fget(int32_t j) const {
    return getvalue(j) ? 1 : 0;
}

int32_t tbvec::iget(int32_t j) const {
    return getvalue(j) ? 1 : 0;
}

bool tbvec::lessthan(int32_t i, int32_t j) const {
    // false sorts before true, and equal values compare as neither less nor more.
    return !getvalue(i) && getvalue(j);
}

int32_t tbvec::lookup(const tvariant& x) const {
    bool value = false;
    if (!x.tryboolean(value)) return 0;
    for (int32_t j = 1; j <= n; ++j)
        if (getvalue(j) == value) return j;
    return 0;
}

bool tbvec::morethan(int32_t i, int32_t j) const {
    return getvalue(i) && !getvalue(j);
}

std::string tbvec::sget(int32_t j) const {
    return getvalue(j) ? "True" : "False";
}

tvariant tbvec::vget(int32_t j) const {
    return tvariant(getvalue(j));
}

void tbvec::fput(int32_t j, long double x, long double) {
    // Only positive values set true; zero and negatives give false.
    setvalue(j, x > 0);
}

void tbvec::iput(int32_t j, int32_t x, int32_t) {
    setvalue(j, x > 0);
}

void tbvec::sput(int32_t j, const std::string& s, const std::string&) {
    const std::string word = upper(s);
    // TRUE or YES in any case give true. Any other text, including "1", gives false, and def is
    // ignored.
    setvalue(j, word == "TRUE" || word == "YES");
}

void tbvec::vput(int32_t j, const tvariant& x) {
    setvalue(j, x.asboolean());
}

// ---- tedgelist --------------------------------------------------------------------------------

bool tedgelist::allocate(int32_t num, bool zero) {
    // All three parts are allocated even when one of them fails, and the result is true only when
    // all three succeeded.
    const bool values = tsvec::allocate(num, zero);
    const bool first = id.allocate(num, zero);
    const bool second = jd.allocate(num, zero);
    return values && first && second;
}

void tedgelist::dealloc() {
    tsvec::dealloc();
    id.dealloc();
    jd.dealloc();
}

void tedgelist::addtie(int32_t i, int32_t j, float x) {
    // Nothing grows here, so allocate must already have given the values, id and jd room for the
    // new n. The tie's ends and value share position n.
    ++n;
    assert(n <= allocn() && n <= id.allocn() && n <= jd.allocn());
    id.setvalue(n, i);
    jd.setvalue(n, j);
    cell[at(n)] = x;
}

}  // namespace gravlin
