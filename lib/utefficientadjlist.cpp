/*
 * Implements the growable adjacency list: an ego array of per-node rows, each holding its alter
 * count in cell 0 and its alters after it, which appendalter and growego extend in steps of
 * alterinc cells and egoinc rows. allocate builds the first rows, and copyval, Copyvalues and
 * copyfromtsmat refill them through addarc after clearing. Growth is checked by allocationallowed
 * and guarded by a caught std::bad_alloc, so a refusal leaves errorcode 1 and does not throw out
 * of addarc. The distance routines run breadthfirstlevels over these rows and turn its levels into
 * step counts, with the node count standing for "unreachable".
 */
#include "lib/utefficientadjlist.h"

#include <algorithm>
#include <new>
#include <vector>

#include "lib/ugraphtraversal.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"

namespace gravlin {

namespace {

// A cell is an arc only when it exceeds cutoff and is not a missing value (1e37 or more); a
// missing cell never counts, even with a low cutoff.
bool arccell(float x, float cutoff) {
    return x > cutoff && static_cast<long double>(x) < 1e37L;
}

}  // namespace

tefficientadjlist::tefficientadjlist() = default;

tefficientadjlist::~tefficientadjlist() = default;

// A negative alterinc is clamped to 0, so an empty row always has at least its count cell.
arrayofinteger tefficientadjlist::emptyrow() const {
    // Room for alterinc alters after the count cell.
    return arrayofinteger(static_cast<std::size_t>(std::max(alterinc, 0)) + 1, 0);
}

// ---- Replaced virtual operations ---------------------------------------------------------------

bool tefficientadjlist::allocate(int32_t xnr, int32_t xnc, int32_t, bool setsize, bool) {
    // Set before the allocation so the "unbounded rows" marker holds even if the body exits early.
    allocnc = -1;
    errorcode = 0;
    // At least one cell per row, so cell 0 can hold the count even when alterinc is 0 or negative.
    const auto rowcells = static_cast<std::size_t>(std::max(alterinc, 1));
    try {
        // The requested size is checked in bytes (4 per cell) before anything is built, and a
        // refusal takes the same path as a real allocation failure; a negative xnr is refused the
        // same way.
        if (xnr < 0 || !allocationallowed((int64_t{xnr} + 1) * static_cast<int64_t>(rowcells) * 4))
            throw std::bad_alloc();
        // Built aside and then swapped in, so on failure the old rows are not half replaced.
        arrayofarrayofinteger rows(static_cast<std::size_t>(xnr) + 1, arrayofinteger(rowcells, 0));
        cell.swap(rows);
    } catch (const std::bad_alloc&) {
        arrayofarrayofinteger().swap(cell);
        allocationfailed();
        // Whatever allocationfailed does to the sizes, allocnc ends at -1 again.
        allocnc = -1;
        return false;
    }
    if (setsize) {
        nr = xnr;
        nc = xnc;
    }
    allocnr = xnr;
    // Refreshes the base's pointer to the rows, because the swap replaced the storage.
    vptr = &cell;
    return true;
}

bool tefficientadjlist::copyval(const tmat& m) {
    // Self-copy is a no-op: clearing through allocsize first would erase the source.
    if (&m == this) return true;
    if (!allocsize(m.nr, m.nc)) return false;
    const tvariant zero(int32_t{0});
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j)
            if (m.vget(i, j) > zero) addarc(i, j);
    return errorcode == 0;
}

void tefficientadjlist::zerofill(bool) {
    // Stops at the first row the ego array lacks; swapping in a one-cell array also releases each
    // row's capacity, unlike Clear.
    for (int32_t i = 1; i <= nr && hasrow(i); ++i)
        arrayofinteger(1, 0).swap(cell[static_cast<std::size_t>(i)]);
}

void tefficientadjlist::Clear() {
    // Every row of the ego array, including rows addarc added beyond allocnr, so that no arc
    // survives a Clear.
    for (std::size_t i = 1; i < cell.size(); ++i) std::fill(cell[i].begin(), cell[i].end(), 0);
}

void tefficientadjlist::Copyvalues(const tadjlist& a) {
    // Self-copy would clear the source before reading it.
    if (&a == this) return;
    zerofill(true);
    for (int32_t i = 1; i <= a.nr; ++i)
        for (int32_t p = 1; p <= a.nalter(i); ++p) addarc(i, a.getalter(i, p));
}

void tefficientadjlist::copyfromtsmat(const tsmat& m, float cutoff, bool sym) {
    // The dimensions are set here, so allocate is called without setsize and keeps them.
    nr = m.nr;
    nc = m.nc;
    // Reallocates only when the ego array is too short for m.nr nodes; a longer array is reused as
    // it is.
    if (static_cast<int32_t>(cell.size()) < m.nr + 1 && !allocate(m.nr, m.nc, nm, false, false))
        return;
    Clear();
    if (!sym) {
        for (int32_t i = 1; i <= m.nr; ++i)
            for (int32_t j = 1; j <= m.nc; ++j)
                if (arccell(m.getvalue(i, j), cutoff)) addarc(i, j);
        return;
    }
    // Only pairs with i > j inside the square part are visited, so the symmetric case never adds a
    // diagonal arc. Example: cutoff 0 and m(3,1) = 0.5 give arcs 3→1 and 1→3, once each.
    const int32_t square = std::min(m.nr, m.nc);
    for (int32_t i = 2; i <= square; ++i)
        for (int32_t j = 1; j < i; ++j)
            if (arccell(m.getvalue(i, j), cutoff) || arccell(m.getvalue(j, i), cutoff)) {
                addarc(i, j);
                addarc(j, i);
            }
}

void tefficientadjlist::addarc(int32_t ego, int32_t alter) {
    appendalter(ego, alter, false);
}

void tefficientadjlist::qaddarc(int32_t ego, int32_t alter) {
    appendalter(ego, alter, true);
}

void tefficientadjlist::appendalter(int32_t ego, int32_t alter, bool exact) {
    // Row 0 is no node, so ego 0 and negative egos are ignored.
    if (ego < 1) return;
    try {
        // Can throw bad_alloc when the ego array may not grow; that is caught below and only sets
        // errorcode.
        growego(ego);
        arrayofinteger& row = cell[static_cast<std::size_t>(ego)];
        // k is the current count; the new alter goes into cell k + 1, so the row needs k + 2
        // cells.
        const int32_t k = row[0];
        if (exact)
            row.resize(static_cast<std::size_t>(k) + 2);
        else if (static_cast<int32_t>(row.size()) < k + 2)
            row.resize(static_cast<std::size_t>(k) + std::max(alterinc, 0) + 2);
        row[static_cast<std::size_t>(k) + 1] = alter;
        row[0] = k + 1;
    } catch (const std::bad_alloc&) {
        errorcode = 1;
    }
}

void tefficientadjlist::removearc(int32_t ego, int32_t alter) {
    if (!hasrow(ego)) return;
    tadjlist::removearc(ego, alter);
    arrayofinteger& row = cell[static_cast<std::size_t>(ego)];
    // After the base removal has lowered the count, the row is cut to count + 1 cells, giving back
    // the space.
    row.resize(static_cast<std::size_t>(row[0]) + 1);
}

bool tefficientadjlist::hascell(int32_t i, int32_t j) const {
    // Rows have different lengths, so both the row and the cell index within that row are checked.
    return hasrow(i) && j >= 0 && j < static_cast<int32_t>(cell[static_cast<std::size_t>(i)].size());
}

void tefficientadjlist::fput(int32_t i, int32_t j, long double x) {
    if (hascell(i, j)) timat::fput(i, j, x);
}

void tefficientadjlist::faddto(int32_t i, int32_t j, long double x) {
    if (hascell(i, j)) timat::faddto(i, j, x);
}

bool tefficientadjlist::ensurerows(int32_t rows) {
    try {
        // Grows to index rows, so rows + 1 entries; existing rows are kept and new ones get
        // emptyrow.
        if (rows >= static_cast<int32_t>(cell.size()))
            cell.resize(static_cast<std::size_t>(rows) + 1, emptyrow());
    } catch (const std::bad_alloc&) {
        errorcode = 1;
        return false;
    }
    return true;
}

void tefficientadjlist::growego(int32_t ego) {
    if (ego < static_cast<int32_t>(cell.size())) return;
    // Example: ego 25 with egoinc 10 gives 36 rows (indices 0..35), leaving room for ten more egos
    // before the next growth.
    const int64_t rows = int64_t{ego} + std::max(egoinc, 0) + 1;
    // The check counts the row objects only, not their cells.
    if (!allocationallowed(rows * static_cast<int64_t>(sizeof(arrayofinteger))))
        throw std::bad_alloc();
    cell.resize(static_cast<std::size_t>(rows), emptyrow());
    vptr = &cell;
}

int32_t tefficientadjlist::countties() const {
    int32_t total = 0;
    for (int32_t i = 1; i <= nr; ++i) total += nalter(i);
    return total;
}

// ---- Distances along arcs ----------------------------------------------------------------------

namespace {

// The distance that the search levels give node i (level 0: unreached, the node count n).
int32_t distanceoflevel(int32_t l, int32_t n) {
    // Level 1 maps to distance 0, level 3 to distance 2; level 0 means the search did not reach
    // the node.
    return l > 0 ? l - 1 : n;
}

}  // namespace

void tefficientadjlist::getdistfrom(int32_t ego, tivec& d) const {
    // Sized to max(nr, nc) and zero-filled, so cells beyond nr stay 0.
    d.allocsize(std::max(nr, nc), true);
    std::vector<int32_t> level(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0);
    breadthfirstlevels(*this, nr, ego, level.data());
    for (int32_t i = 1; i <= nr; ++i)
        d.setvalue(i, distanceoflevel(level[static_cast<std::size_t>(i)], nr));
}

void tefficientadjlist::getdistances(tmat& d) const {
    // Nothing is written when d cannot be sized.
    if (!d.allocsize(nr, nc)) return;
    // One level array for every search, and the distances written straight into d: the
    // per-row vector of getdistfrom cost more than the searches on sparse networks. Columns
    // beyond the nodes are 0, as getdistfrom's fresh cells are.
    std::vector<int32_t> level(static_cast<std::size_t>(std::max(nr, 0)) + 1);
    for (int32_t ego = 1; ego <= nr; ++ego) {
        // The level array is shared across searches, so it must be zeroed before each one.
        std::fill(level.begin(), level.end(), 0);
        breadthfirstlevels(*this, nr, ego, level.data());
        for (int32_t i = 1; i <= nc; ++i)
            d.iput(ego, i, i <= nr ? distanceoflevel(level[static_cast<std::size_t>(i)], nr) : 0);
    }
}

int32_t tefficientadjlist::getdistbetween(int32_t ego, int32_t alter) const {
    // Checked before the range test, so equal nodes give 0 even when they lie outside 1..n().
    if (ego == alter) return 0;
    const int32_t count = n();
    if (ego < 1 || ego > count || alter < 1 || alter > count) return count;
    std::vector<int32_t> level(static_cast<std::size_t>(count) + 1, 0);
    breadthfirstlevels(*this, count, ego, level.data(), alter);
    const int32_t l = level[static_cast<std::size_t>(alter)];
    return l > 0 ? l - 1 : count;
}

int32_t tefficientadjlist::getdistance(int32_t ego, int32_t alter) const {
    // Unlike getdistbetween, the range and the "unreachable" value come from nr, and ego = alter
    // goes through the search.
    if (ego < 1 || ego > nr || alter < 1 || alter > nr) return nr;
    std::vector<int32_t> level(static_cast<std::size_t>(nr) + 1, 0);
    breadthfirstlevels(*this, nr, ego, level.data(), alter);
    const int32_t l = level[static_cast<std::size_t>(alter)];
    return l > 0 ? l - 1 : nr;
}

}  // namespace gravlin
