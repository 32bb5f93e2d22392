/*
 * Implements adjlist as a table of growable int32_t rows, where cell 0 counts the alters that
 * follow. It also provides the conversions from and to the older matrices and the breadth-first
 * distances. Rows are written through addlink, which makes room via writablerow, and read through
 * nalter and alter, which check bounds so that rows outside the table read as empty. Conversions
 * clear counts before adding links, so rows keep their room between uses. Each distance call
 * allocates one queue of n + 1 cells and shares it across all sources.
 */
#include "lib/uadjlist.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "lib/uvector.h"

namespace gravlin {

adjlist::adjlist() {
    dt = integerdt;
    df.outdf.dt = integerdt;
}

// ---- Replaced operations of the older matrix --------------------------------------------------

int16_t adjlist::alloc(int32_t xnr, int32_t xnc) {
    // Releasing first means a failure below leaves no rows rather than the old ones.
    dealloc();
    errorcode = 0;
    // Negative sizes count as 0. For example, xnr = 3 and xnc = 4 give a table of 4 vectors: row 0
    // is empty, and rows 1..3 have 5 zero cells, the count plus room for 4 alters.
    const int64_t rows = std::max(xnr, 0);
    const int64_t cells = static_cast<int64_t>(std::max(xnc, 0)) + 1;
    if (!allocationallowed((rows + 1) * static_cast<int64_t>(sizeof(std::vector<int32_t>))) ||
        !allocationallowed(cells * static_cast<int64_t>(sizeof(int32_t)))) {
        errorcode = 1;
        return 1;
    }
    try {
        rows_.resize(static_cast<std::size_t>(rows + 1));
        for (int64_t i = 1; i <= rows; ++i)
            rows_[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(cells), 0);
    } catch (const std::bad_alloc&) {
        dealloc();
        errorcode = 1;
    } catch (const std::length_error&) {
        dealloc();
        errorcode = 1;
    }
    return static_cast<int16_t>(errorcode);
}

void adjlist::dealloc() {
    // Swapping with an empty table releases the capacity, which clear would keep.
    std::vector<std::vector<int32_t>>().swap(rows_);
}

bool adjlist::hasval() const {
    return !rows_.empty();
}

void* adjlist::cptr(int32_t i, int32_t j) {
    if (rptr(i) == nullptr || j < 0) return nullptr;
    std::vector<int32_t>& row = rows_[static_cast<std::size_t>(i)];
    // The bound is the row's size, not its count, so cells of unused room are addressable too.
    return static_cast<std::size_t>(j) < row.size() ? &row[static_cast<std::size_t>(j)] : nullptr;
}

void* adjlist::mptr() {
    return rows_.empty() ? nullptr : rows_.data();
}

void* adjlist::rptr(int32_t i) {
    if (i < 1 || static_cast<std::size_t>(i) >= rows_.size()) return nullptr;
    std::vector<int32_t>& row = rows_[static_cast<std::size_t>(i)];
    // Row 0 and rows created only by table growth are empty and give nullptr.
    return row.empty() ? nullptr : row.data();
}

long double adjlist::fget(int32_t, int32_t) const {
    return 0;
}

int32_t adjlist::iget(int32_t, int32_t) const {
    return 0;
}

void adjlist::fput(int32_t, int32_t, long double) {}

void adjlist::iput(int32_t, int32_t, int32_t) {}

void adjlist::loadrow(ufile& f, int32_t i) {
    if (i < 1) {
        errorcode = 1;
        return;
    }
    std::vector<int16_t> values(static_cast<std::size_t>(std::max(nc, 0)));
    f.loadtyped(values.data(), smallintdt, nc);
    // A nonzero errorcode after the read leaves the row untouched.
    if (errorcode != 0) return;
    clearrow(i);
    // For example, nc = 4 and values 0, 3, -1, 1 give alters 2 and 4.
    for (int32_t k = 1; k <= nc; ++k)
        if (values[static_cast<std::size_t>(k - 1)] > 0) addlink(i, k);
}

void adjlist::saverow(ufile& f, int32_t i) {
    std::vector<int16_t> flags(static_cast<std::size_t>(std::max(nc, 0)) + 1);
    // flags marks each alter once, so duplicate alters still write a single 1, and alters outside
    // 1..nc are ignored.
    for (int32_t k = 1; k <= nalter(i); ++k) {
        const int32_t a = alter(i, k);
        if (a >= 1 && a <= nc) flags[static_cast<std::size_t>(a)] = 1;
    }
    const bool selected = cdsl.hasval();
    const int32_t count = selected ? cdsl.n : nc;
    std::vector<int16_t> values(static_cast<std::size_t>(std::max(count, 0)));
    // For example, alters 3 and 1 with nc = 4 write 1, 0, 1, 0; with the selection 4, 3 they write
    // 0, 1.
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t c = selected ? cdsl.iget(k) : k;
        if (c >= 1 && c <= nc)
            values[static_cast<std::size_t>(k - 1)] = flags[static_cast<std::size_t>(c)];
    }
    f.savetyped(values.data(), smallintdt, count);
}

void adjlist::saverowdsl(ufile& f, int32_t i) {
    saverow(f, i);
}

void adjlist::zerofill() {
    for (int32_t i = 1; i <= nr; ++i) clearrow(i);
}

// ---- Rows -------------------------------------------------------------------------------------

int32_t adjlist::nalter(int32_t i) const {
    if (i < 1 || static_cast<std::size_t>(i) >= rows_.size()) return 0;
    const std::vector<int32_t>& row = rows_[static_cast<std::size_t>(i)];
    return row.empty() ? 0 : row[0];
}

int32_t adjlist::alter(int32_t i, int32_t k) const {
    if (k < 1 || k > nalter(i)) return 0;
    return rows_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
}

std::vector<int32_t>& adjlist::writablerow(int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    if (index >= rows_.size()) rows_.resize(index + 1);
    std::vector<int32_t>& row = rows_[index];
    // The row needs cell 0, the current alters and one new alter.
    const std::size_t wanted = static_cast<std::size_t>(row.empty() ? 0 : row[0]) + 2;
    if (row.size() < wanted) {
        // Growth takes the largest of that need, double the size and nc + 1 (at least 2). For
        // example, with nc = 5 a new row gets 6 cells; the sixth alter then needs 7 and gets 12.
        const std::size_t room = std::max<std::size_t>(static_cast<std::size_t>(nc) + 1, 2);
        row.resize(std::max({wanted, 2 * row.size(), room}), 0);
    }
    return row;
}

void adjlist::clearrow(int32_t i) {
    if (rptr(i) != nullptr) rows_[static_cast<std::size_t>(i)][0] = 0;
}

void adjlist::addlink(int32_t i, int32_t j) {
    if (i < 1) return;
    try {
        std::vector<int32_t>& row = writablerow(i);
        // The count is raised only after writablerow has made room, and the new alter goes into
        // the cell the count now names.
        row[static_cast<std::size_t>(++row[0])] = j;
    } catch (const std::bad_alloc&) {
        errorcode = 1;
    } catch (const std::length_error&) {
        errorcode = 1;
    }
}

void adjlist::addlinkifnew(int32_t i, int32_t j) {
    for (int32_t k = 1; k <= nalter(i); ++k)
        if (alter(i, k) == j) return;
    addlink(i, j);
}

void adjlist::addlinksym(int32_t i, int32_t j) {
    // When i = j, the second call finds the first link, so a self-loop is stored once.
    addlinkifnew(i, j);
    addlinkifnew(j, i);
}

// ---- Conversions ------------------------------------------------------------------------------

namespace {

// Rows 1..m.nr of adj := the columns whose cell passes, in column order; sym as CopyFromSimatrix.
template <class M, class Pass>
void copyrows(adjlist& adj, const M& m, bool& sym, Pass passes) {
    sym = m.nr == m.nc;
    for (int32_t i = 1; i <= m.nr; ++i) {
        adj.clearrow(i);
        for (int32_t k = 1; k <= m.nc; ++k) {
            const auto v = m.fget(i, k);
            if (passes(v)) adj.addlink(i, k);
            // sym is tested first, so m.fget(k, i) is read only while m is square, and once a pair
            // differs sym stays false. For example, m(1, 2) = 1 with m(2, 1) = 0 gives false.
            if (sym && v != m.fget(k, i)) sym = false;
        }
    }
}

}  // namespace

void adjlist::CopyFromSimatrix(const simatrix& m, bool& sym, int32_t cutoff) {
    copyrows(*this, m, sym, [cutoff](long double v) { return v > cutoff; });
}

void adjlist::CopyFromSmatrix(const smatrix& m, bool& sym, int32_t cutoff) {
    copyrows(*this, m, sym, [cutoff](long double v) { return v > cutoff; });
}

void adjlist::CopyFromSmatrixSym(const smatrix& d, float cutoff) {
    for (int32_t i = 1; i <= d.nr; ++i) clearrow(i);
    // Values at or above oldmatrixmissing count as missing and never link.
    const auto linked = [cutoff](long double v) { return v > cutoff && v < oldmatrixmissing; };
    const int32_t size = std::min(d.nr, d.nc);
    // Each pair i > j is visited once and the diagonal never, so no row gets a duplicate or a
    // self-loop.
    for (int32_t i = 2; i <= size; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            if (linked(d.fget(i, j)) || linked(d.fget(j, i))) {
                addlink(i, j);
                addlink(j, i);
            }
        }
    }
}

void adjlist::CopyToSimatrix(simatrix& m) const {
    m.zerofill();
    // Every row of the table is copied, not only rows 1..nr.
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        const auto row = static_cast<int32_t>(i);
        for (int32_t k = 1; k <= nalter(row); ++k) m.iput(row, alter(row, k), 1);
    }
}

// ---- Breadth-first levels and distances -------------------------------------------------------

namespace {

// The search of bfslevels on a queue of at least n + 1 cells.
void searchlevels(const adjlist& adj, int32_t n, std::vector<int32_t>& levels, int32_t source,
                  iqueue& queue) {
    if (levels.size() < static_cast<std::size_t>(n) + 1)
        levels.resize(static_cast<std::size_t>(n) + 1);
    std::fill(levels.begin() + 1, levels.begin() + n + 1, 0);
    if (source < 1 || source > n) return;
    queue.empty();
    levels[static_cast<std::size_t>(source)] = 1;
    queue.enqueue(source);
    int32_t level = 1;
    while (!queue.isempty()) {
        const int32_t c = queue.dequeue();
        // Nodes leave the queue in level order, so a dequeued node is at the current level or the
        // next one. The counter follows it, and the node's new alters get its level + 1.
        if (levels[static_cast<std::size_t>(c)] != level) ++level;
        for (int32_t k = 1; k <= adj.nalter(c); ++k) {
            const int32_t a = adj.alter(c, k);
            // Marking a node before enqueueing it puts each node in the queue at most once, so n +
            // 1 cells suffice.
            if (a < 1 || a > n || levels[static_cast<std::size_t>(a)] != 0) continue;
            levels[static_cast<std::size_t>(a)] = level + 1;
            queue.enqueue(a);
        }
    }
}

// d(i, j) := the distance, or n when unreached (counted), for every source i of d's rows.
template <class M>
void distances(const adjlist& adj, M& d, int32_t& count) {
    // For example, n = 3 with the single link 1 → 2 gives rows 0 1 3, 3 0 3 and 3 3 0, with count
    // 5. The value n exceeds any real distance, which is at most n - 1.
    count = 0;
    const int32_t n = d.nr;
    iqueue queue;
    // Without a queue, d is left untouched and count stays 0.
    if (n < 1 || queue.allocsize(n + 1) != 0) return;
    std::vector<int32_t> levels(static_cast<std::size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        searchlevels(adj, n, levels, i, queue);
        for (int32_t j = 1; j <= n; ++j) {
            const int32_t level = levels[static_cast<std::size_t>(j)];
            if (level > 0) {
                d.iput(i, j, level - 1);
            } else {
                d.iput(i, j, n);
                ++count;
            }
        }
    }
}

}  // namespace

void bfslevels(const adjlist& adj, int32_t n, std::vector<int32_t>& levels, int32_t source) {
    iqueue queue;
    if (n < 0 || queue.allocsize(n + 1) != 0) return;
    searchlevels(adj, n, levels, source, queue);
}

void bfsdistancessimatrix(const adjlist& adj, simatrix& d, int32_t& count) {
    distances(adj, d, count);
}

void bfsdistancessmatrix(const adjlist& adj, smatrix& d, int32_t& count) {
    distances(adj, d, count);
}

// ---- Boolean functions and the empty callback -------------------------------------------------

bool iszero(int32_t x) {
    return x == 0;
}

bool isnonzero(int32_t x) {
    return x != 0;
}

bool boolnot(bool b) {
    return !b;
}

void donothing() {}

}  // namespace gravlin
