/*
 * Implements the generic behaviour of the abstract 1-based vector, building search, insertion,
 * sorting, filling, loading and allocation on the virtual cell accessors (fget/fput, vget/vput,
 * sget/sput) that concrete vectors override, while storage-specific operations fail through
 * abstractcall. Growth goes through reallocate, and the allocation wrappers call the two-argument
 * allocate and then adjust n. insertbefore and DeleteJth move cells with copycell in their own
 * type, and shellsort can permute a companion vector in step so that two vectors stay aligned. A
 * position beyond allocn must be allocated before it is written.
 */
#include "lib/utvec.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "lib/ufile.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"

namespace gravlin {

void abstractcall(const std::string& classname, const std::string& operation) {
    // For example abstractcall("tvec", "allocate") throws "Abstract operation tvec.allocate
    // called".
    throw std::logic_error("Abstract operation " + classname + "." + operation + " called");
}

// A count of 0 or less skips the check, so a release through resizecells with num -1 (count 0) is
// never refused.
void checkcellallocation(int64_t count, int64_t cellbytes) {
    // The product of two 32-bit-sized values cannot overflow 64 bits.
    if (count > 0 && !allocationallowed(count * cellbytes)) throw allocationerror();
}

namespace {

constexpr const char* crlf = "\r\n";

// The last position of a range: hg when positive, else n.
int32_t rangeend(int32_t hg, int32_t n) {
    // For example rangeend(0, 8) and rangeend(-2, 8) give 8, and rangeend(5, 8) gives 5.
    return hg > 0 ? hg : n;
}

// The count fill and zerofill use: num, with -1 meaning n, or allocn when n is 0.
int32_t fillcount(int32_t num, int32_t n, int32_t allocn) {
    // For example fillcount(3, 7, 20) is 3, fillcount(-1, 7, 20) is 7 and fillcount(-1, 0, 20) is
    // 20.
    if (num != -1) return num;
    return n != 0 ? n : allocn;
}

}  // namespace

// ---- Virtual operations -----------------------------------------------------------------------

int32_t tvec::add(const tvariant& x) {
    return append(x);
}

bool tvec::allocate(int32_t, bool) {
    abstractcall("tvec", "allocate");
}

int32_t tvec::append(const tvariant& x) {
    // The vector grows before n is raised so that vput(n, x) writes a cell that exists; one-cell
    // growths stay linear in total because resizecells grows capacity geometrically.
    if (n + 1 > allocn()) reallocate(n + growthincrement, true);
    ++n;
    vput(n, x);
    return n;
}

int32_t tvec::appendifnew(const tvariant& x) {
    // lookup returns 0 when x is absent, so a positive result is an existing position.
    const int32_t position = lookup(x);
    return position > 0 ? position : append(x);
}

bool tvec::copy(const tvec& x) {
    if (!x.hasval(0)) return true;
    // allocsize also sets n to x.n and zero-fills the cells before the copy.
    const bool ok = allocsize(x.n, true);
    for (int32_t j = 1; j <= x.n; ++j) {
        // Text cells are copied through sget/sput with "0" as the fallback, so that text is not
        // converted through a variant.
        if (x.dt == stringdt)
            sput(j, x.sget(j), "0");
        else
            vput(j, x.vget(j));
    }
    return ok;
}

int32_t tvec::copydsl(const tvec& x, const tdsl& dsl) {
    if (!x.hasval(0)) return 0;
    try {
        // A concrete allocate that throws allocationerror gives the same -1 as a false return.
        if (!allocsize(dsl.n, true)) return -1;
    } catch (const allocationerror&) {
        return -1;
    }
    for (int32_t i = 1; i <= dsl.n; ++i) {
        // dsl gives the source position, so a dsl holding 3, 1 makes cell 1 x's cell 3 and cell 2
        // x's cell 1.
        const int32_t from = dsl.iget(i);
        if (x.dt == stringdt)
            sput(i, x.sget(from), "0");
        else
            vput(i, x.vget(from));
    }
    return dsl.n;
}

bool tvec::equal(int32_t, int32_t) const {
    return false;
}

bool tvec::equalsv(int32_t i, const tvariant& x) const {
    return vget(i) == x;
}

long double tvec::fget(int32_t) const {
    return 0;
}

std::string tvec::formatted(int32_t j) const {
    std::string text = formatdecimals(fget(j), 3);
    padleftto(text, 10);
    return text;
}

int32_t tvec::getallocn() const {
    abstractcall("tvec", "getallocn");
}

tstatsrec tvec::getstats() const {
    tunivariate stats;
    for (int32_t j = 1; j <= n; ++j) stats.addcase(fget(j), 1E38L);
    stats.calc();
    return stats.asTstatsRec();
}

tvariant tvec::getsum(int32_t lw, int32_t hg) const {
    tvariant sum(int32_t{0});
    double total = 0;
    bool any = false;
    // Values 2, 1E37, 3.5 over 1..3 give the Double 5.5; a range with only missing values returns
    // the Integer 0.
    for (int32_t j = lw; j <= rangeend(hg, n); ++j) {
        const long double x = fget(j);
        if (x >= missingreal) continue;
        // A variant sum adds each value as a Double.
        total += static_cast<double>(x);
        any = true;
    }
    if (any) sum = tvariant(total);
    return sum;
}

int32_t tvec::getunion(const tvec& a, const tvec& b) {
    // Values already in this vector and repeats within a or b are skipped, and values keep the
    // order in which they first appear.
    for (int32_t j = 1; j <= a.n; ++j) appendifnew(a.vget(j));
    for (int32_t j = 1; j <= b.n; ++j) appendifnew(b.vget(j));
    return n;
}

bool tvec::hasval(int32_t) const {
    return true;
}

int32_t tvec::iget(int32_t) const {
    return 0;
}

int32_t tvec::insertbefore(int32_t k, const tvariant& x) {
    // Taking abs lets a negative insertion point from sortedlookup be passed in directly.
    const int32_t position = std::abs(k);
    if (n >= allocn()) reallocate(n + growthincrement, true);
    // Cells move from the top down so that each one is copied before it is overwritten: with n 3
    // and position 2, cell 3 goes to 4, then cell 2 goes to 3, and x lands at 2.
    for (int32_t j = n; j >= position; --j) copycell(j, j + 1);
    vput(position, x);
    ++n;
    return k;
}

bool tvec::isna(int32_t j) const {
    return vget(j) >= missingvalue;
}

std::string tvec::labelget(int32_t j) const {
    if (hasval(0)) return sget(j);
    if (returnblank) return "";
    return prefix + std::to_string(j);
}

tvariant tvec::lastvalue() const {
    return vget(n);
}

int32_t tvec::indexoflargest(int32_t a, int32_t hg) const {
    int32_t best = a;
    long double bestvalue = fget(a);
    // Only a strictly larger value replaces the best, so with values 4, 9, 9, 1E37 and hg 0 the
    // result is 2.
    for (int32_t j = a + 1; j <= rangeend(hg, n); ++j) {
        const long double x = fget(j);
        if (x < missingreal && x > bestvalue) best = j, bestvalue = x;
    }
    return best;
}

bool tvec::lessthan(int32_t, int32_t) const {
    return false;
}

bool tvec::load(ufile&) {
    return false;
}

bool tvec::loadcol(ufile& f, int32_t c, int32_t nc, int32_t nr) {
    // errorcode is cleared first so that an earlier failure does not turn this read into a
    // failure.
    errorcode = 0;
    try {
        // With enough cells only n changes and the read overwrites the old contents; otherwise
        // allocsize sets n.
        if (allocn() >= nr)
            n = nr;
        else if (!allocsize(nr, false))
            errorcode = 1;
        if (errorcode != 0) return false;
        if (dt == doubledt) {
            // A cell file reads doubledt as 4-byte Single cells: read those and widen them.
            std::vector<float> scratch(static_cast<std::size_t>(std::max(nr, 0)));
            f.loadcol(scratch.data(), c, singledt, nr, nc);
            // scratch is 0-based while cells are 1-based, so cell i takes scratch[i - 1].
            for (int32_t i = 1; i <= nr; ++i) fput(i, scratch[static_cast<std::size_t>(i - 1)]);
        } else {
            // vptr is the address of cell 1, so the file writes straight into the cells.
            f.loadcol(vptr(), c, dt, nr, nc);
        }
    } catch (const std::exception&) {
        errorcode = 1;
    }
    return errorcode == 0;
}

bool tvec::loadrow(ufile& f, int32_t r, int32_t nc) {
    // n follows nc and errorcode starts clear in both branches, as in loadcol: a vector with
    // enough cells must not keep its old length, nor a stale errorcode turn success to failure.
    errorcode = 0;
    try {
        if (allocn() < nc && !allocsize(nc, false)) errorcode = 1;
        if (errorcode != 0) return false;
        n = nc;
        if (dt == doubledt) {
            std::vector<float> scratch(static_cast<std::size_t>(std::max(nc, 0)));
            f.loadrow(scratch.data(), r, singledt, nc);
            if (errorcode == 0)
                for (int32_t i = 1; i <= nc; ++i) fput(i, scratch[static_cast<std::size_t>(i - 1)]);
        } else {
            f.loadrow(vptr(), r, dt, nc);
        }
    } catch (const std::exception&) {
        errorcode = 1;
    }
    return errorcode == 0;
}

int32_t tvec::lookup(const tvariant& x) const {
    // This is a linear scan, and the first equal cell wins.
    for (int32_t j = 1; j <= n; ++j)
        if (equalsv(j, x)) return j;
    return 0;
}

bool tvec::morethan(int32_t, int32_t) const {
    return false;
}

bool tvec::MoveNext() {
    abstractcall("tvec", "MoveNext");
}

bool tvec::realloc(int32_t xn) {
    return reallocate(xn, true);
}

bool tvec::reallocate(int32_t, bool) {
    abstractcall("tvec", "reallocate");
}

uint8_t tvec::sameness(const tvec& v) const {
    // Two empty vectors give 0, not 1.
    if (!hasval(0) || !v.hasval(0) || (n == 0 && v.n == 0)) return 0;
    if (n != v.n) return 1;
    // When either side holds text, both sides are compared through sget.
    const bool astext = dt == stringdt || v.dt == stringdt;
    for (int32_t j = 1; j <= n; ++j) {
        const bool same = astext ? sget(j) == v.sget(j) : vget(j) == v.vget(j);
        if (!same) return 0;
    }
    return 1;
}

std::string tvec::sget(int32_t) const {
    return "";
}

int32_t tvec::smallest(int32_t a, int32_t hg) const {
    int32_t best = a;
    long double bestvalue = fget(a);
    for (int32_t j = a + 1; j <= rangeend(hg, n); ++j) {
        const long double x = fget(j);
        if (x < missingreal && x < bestvalue) best = j, bestvalue = x;
    }
    return best;
}

int32_t tvec::sortedappend(const tvariant& x) {
    // A found value and an insertion point both become a position, so an equal value goes before
    // the existing one: with cells 1, 3, 5, x 3 is inserted at 2 and x 4 (lookup -3) at 3.
    const int32_t position = std::abs(sortedlookup(x));
    insertbefore(position, x);
    return position;
}

int32_t tvec::sortedappendifnew(const tvariant& x) {
    const int32_t found = sortedlookup(x);
    if (found > 0) return found;
    // -found is the positive insertion point.
    insertbefore(-found, x);
    return -found;
}

int32_t tvec::sortedlookup(const tvariant& x) const {
    for (int32_t j = 1; j <= n; ++j) {
        const tvariant cell = vget(j);
        if (cell == x) return j;
        // The scan stops at the first larger cell, which relies on ascending order: with cells 2,
        // 4, 6, x 5 gives -3 and x 7 gives -4.
        if (cell > x) return -j;
    }
    return -(n + 1);
}

tvariant tvec::vget(int32_t) const {
    return tvariant();
}

void* tvec::vptr() const {
    return nullptr;
}

void tvec::AllocateAndPut(int32_t j, const std::string& s) {
    try {
        // reallocate keeps the contents, and the try also catches its allocationerror.
        if (allocn() < j) reallocate(j, true);
        vput(j, tvariant(s));
        // n only grows, so writing inside the current length leaves it unchanged.
        if (j > n) n = j;
    } catch (const std::exception&) {
        // Errors are swallowed: the caller stores labels it may not need.
    }
}

void tvec::dealloc() {
    abstractcall("tvec", "dealloc");
}

void tvec::DeleteJth(int32_t j) {
    // Cells are copied from low to high so that each one is read before it is overwritten.
    for (int32_t i = j; i < n; ++i) copycell(i + 1, i);
    --n;
}

void tvec::display(textfilewriter f, const std::string& title) const {
    if (!title.empty()) f.text += title + crlf + crlf;
    for (int32_t j = 1; j <= n; ++j) f.text += intstr(j, 5) + " " + strfixed(fget(j), 0, 3) + crlf;
    f.text += crlf;
}

void tvec::display(streamwriter w, const std::string& title) const {
    if (!title.empty()) w.text += title + crlf;
    for (int32_t j = 1; j <= n; ++j) w.text += intstr(j, 5) + " " + sget(j);
    w.text += crlf;
}

void tvec::fill(const tvariant& x, int32_t num) {
    const int32_t count = fillcount(num, n, allocn());
    for (int32_t j = 1; j <= count; ++j) vput(j, x);
}

void tvec::fput(int32_t, long double, long double) {}

void tvec::iput(int32_t, int32_t, int32_t) {}

void tvec::labelput(int32_t j, const std::string& s) {
    if (allocn() < j) reallocate(j, true);
    sput(j, s, "0");
    if (j > n) n = j;
}

void tvec::nafill() {
    fill(missingvalue, -1);
}

void tvec::one2n(int32_t num) {
    if (num >= 0) n = num;
    for (int32_t j = 1; j <= n; ++j) iput(j, j);
}

void tvec::put(int32_t, const void*) {}

void tvec::recodena(float newval) {
    for (int32_t j = 1; j <= n; ++j)
        if (isna(j)) vput(j, tvariant(newval));
}

void tvec::reverseorder() {
    // There are n / 2 swaps; for n 5 these are (1,5) and (2,4), and the middle cell stays.
    for (int32_t j = 1; j <= n / 2; ++j) swap(j, n - j + 1);
}

void tvec::setallocn(int32_t) {
    abstractcall("tvec", "setallocn");
}

void tvec::shuffle(bool resetvec, bool resetseed) {
    if (resetseed) randomize();
    if (resetvec)
        for (int32_t j = 1; j <= n; ++j) iput(j, j);
    // This is the Fisher–Yates order: once i has passed a position, that position's value is
    // final.
    for (int32_t i = n; i >= 2; --i) swap(i, 1 + randomint(i));
}

void tvec::sort(char direction, tvec* companion) {
    if (direction == 'D' || direction == 'd')
        sortdescending(companion);
    else
        sortascending(companion);
}

void tvec::sortascending(tvec* companion) {
    shellsort(false, companion);
}

void tvec::sortdescending(tvec* companion) {
    shellsort(true, companion);
}

void tvec::sput(int32_t, const std::string&, const std::string&) {}

// The base moves values as Extended, so a vector whose cells do not survive fget/fput needs its
// own swap.
void tvec::swap(int32_t i, int32_t j) {
    const long double x = fget(i);
    fput(i, fget(j));
    fput(j, x);
}

void tvec::vput(int32_t, const tvariant&) {}

void tvec::zerofill(int32_t num) {
    fill(tvariant(int32_t{0}), num);
}

// ---- Allocation -------------------------------------------------------------------------------

bool tvec::alloc(int32_t num, bool setsize, bool zero) {
    return allocate(num, setsize, zero);
}

bool tvec::allocate(int32_t num, bool setsize, bool zero) {
    // The concrete class does the work through the virtual two-argument form and may throw
    // allocationerror.
    const bool ok = allocate(num, zero);
    // A released vector has length 0: a negative length would send appends to element 0.
    if (ok && setsize) n = std::max(num, 0);
    return ok;
}

bool tvec::allocsize(int32_t num, bool zero) {
    return allocate(num, true, zero);
}

bool tvec::allocsizefill(int32_t num) {
    return allocate(num, true, true);
}

bool tvec::allocfill(int32_t num) {
    return allocate(num, false, true);
}

bool tvec::allocifneeded(int32_t num, bool setsize, bool zero) {
    // Skipping the allocation when the store is large enough keeps the existing cells.
    const bool ok = allocn() < num ? allocate(num, zero) : true;
    if (ok && setsize) n = std::max(num, 0);
    return ok;
}

bool tvec::allocsizedsl(int32_t num) {
    if (!allocsizefill(num)) return false;
    one2n(num);
    return true;
}

bool tvec::reallocsize(int32_t xn) {
    const bool ok = reallocate(xn, true);
    // n follows xn, with negative values clamped to 0.
    n = std::max(xn, 0);
    return ok;
}

void tvec::clear() {
    // All usable cells are zeroed, not only 1..n.
    if (allocn() > 0) zerofill(allocn());
    n = 0;
}

void tvec::empty() {
    n = 0;
}

// ---- Iteration, reordering, values ------------------------------------------------------------

void tvec::DeleteCurrent() {
    DeleteJth(idx);
    // idx steps back so that the advance in MoveNext lands on the cell that moved into idx.
    --idx;
}

int32_t tvec::randomcell() const {
    return 1 + randomint(n);
}

void tvec::sortby(tvec& v, char direction) {
    // v is the vector that gets sorted, and this vector receives the same swaps.
    v.sort(direction, this);
}

void tvec::reversevalues(int32_t lw, int32_t hg) {
    const int32_t last = rangeend(hg, n);
    long double lo = 0;
    long double hi = 0;
    bool any = false;
    // The first pass finds min and max; the second reflects the values, so 2, 5, 1E37, 9 becomes
    // 9, 6, 1E37, 2.
    for (int32_t j = lw; j <= last; ++j) {
        const long double x = fget(j);
        if (x >= missingreal) continue;
        if (!any || x < lo) lo = x;
        if (!any || x > hi) hi = x;
        any = true;
    }
    for (int32_t j = lw; j <= last; ++j) {
        const long double x = fget(j);
        if (x < missingreal) fput(j, lo + hi - x);
    }
}

void tvec::copycell(int32_t from, int32_t to) {
    // Text goes through put with a std::string, because fget/fput would lose the text.
    if (dt == stringdt) {
        const std::string text = sget(from);
        put(to, &text);
    } else {
        fput(to, fget(from));
    }
}

void tvec::shellsort(bool descending, tvec* companion) {
    // For n 10 the gaps are 5, 2 and 1.
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t b = 1; b <= n - gap; ++b) {
            // Each element walks back by gap until it meets an in-order pair; c > 0 keeps it at
            // position 1 or above.
            for (int32_t c = b; c > 0; c -= gap) {
                const bool outoforder = descending ? morethan(c + gap, c) : lessthan(c + gap, c);
                if (!outoforder) break;
                swap(c, c + gap);
                // The companion swaps the same two positions, so it stays aligned with this
                // vector.
                if (companion != nullptr) companion->swap(c, c + gap);
            }
        }
    }
}

}  // namespace gravlin
