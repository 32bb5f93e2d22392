/*
 * Stores a graph as adjacency lists: cell holds one integer vector per row, with element 0 the
 * count of alters and elements 1..count the alter numbers in the order added; rows and positions
 * start at 1. addarc grows rows and the row array on demand and reports allocation failure through
 * errorcode instead of throwing. The matrix-style operations (allocate, loadmat, savemat, fget,
 * zerofill) get list meanings: fget gives 1 for an arc and 0 otherwise, and allocnc is raised to
 * the longest row. Conversions copy cells above a cutoff as arcs, and the graph measures walk the
 * lists directly.
 */
#include "lib/utadjlist.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <vector>

#include "lib/ufile.h"
#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "lib/utextio.h"
#include "lib/utsmat.h"
#include "lib/utsmat3.h"

namespace gravlin {

namespace {

// Bytes of a row array for rows 0..rows, each an empty row (its count cell alone).
int64_t rowarraybytes(int32_t rows) {
    // Each of rows + 1 rows (row 0 included) costs a vector header and its single count cell; rows
    // = 3 asks for the product of 4 and sizeof(arrayofinteger) + 4.
    return bytesproduct(int64_t{rows} + 1, sizeof(arrayofinteger) + sizeof(int32_t));
}

// A Single cell makes an arc when it lies strictly between the cutoff and the missing values.
bool arccell(float x, float cutoff) {
    // Values of 1e37 or more never form arcs, whatever the cutoff.
    return x > cutoff && static_cast<long double>(x) < 1e37L;
}

}  // namespace

tadjlist::tadjlist() = default;

tadjlist::~tadjlist() = default;

// ---- Replaced virtual operations ---------------------------------------------------------------

bool tadjlist::adjacent(int32_t ego, int32_t alter) const {
    return findarc(ego, alter) > 0;
}

// The unnamed parameters are ignored, and every row, old or new, is reset to a lone count of 0, so
// allocating also empties the list.
bool tadjlist::allocate(int32_t xnr, int32_t xnc, int32_t, bool setsize, bool) {
    errorcode = 0;
    try {
        // A negative row count or a refused size goes through the same handler as a real
        // allocation failure.
        if (xnr < 0 || !allocationallowed(rowarraybytes(xnr))) throw std::bad_alloc();
        cell.resize(static_cast<std::size_t>(xnr) + 1);
        for (arrayofinteger& row : cell) row.assign(1, 0);
    } catch (const std::bad_alloc&) {
        // Swapping with an empty array releases the rows, so cell is never left half built.
        arrayofarrayofinteger().swap(cell);
        allocationfailed();
        return false;
    }
    allocnr = xnr;
    allocnc = xnc;
    allocnm = 1;
    if (setsize) {
        nr = xnr;
        nc = xnc;
        nm = 1;
    }
    vptr = &cell;
    return true;
}

bool tadjlist::loadmat(ufile& f) {
    // Rows are grown only when nr exceeds the allocation; Clear then empties the existing rows
    // without freeing them.
    if (nr > allocnr && !alloc(nr, nc)) return false;
    Clear();
    const datatype ft = f.dt;
    for (int32_t i = 1; i <= nr; ++i) {
        if (ft == nodelistdt) {
            // Node-list rows give alter numbers directly; other types give cells, and each cell
            // above 0 becomes an arc to its column.
            if (!readnodelistrow(f, nc, [this, i](int32_t a) { addarc(i, a); })) {
                errorcode = 1;
                return false;
            }
        } else if (!readcellrow(f, ft, nc, [this, i](int32_t col, long double x) {
                       if (x > 0) addarc(i, col);
                   })) {
            // A failed cell row stops reading but the method still returns true with errorcode 0,
            // keeping the rows read so far; a failed node-list row returns false.
            break;
        }
    }
    errorcode = 0;
    return true;
}

bool tadjlist::savemat(ufile& f) {
    return savealterrows(f, nr, nc, [this](int32_t i, const std::function<void(int32_t)>& mark) {
        for (int32_t p = 1; p <= nalter(i); ++p) mark(at(i, p));
    });
}

void tadjlist::addtie(int32_t ego, int32_t alter) {
    // A tie is stored as two arcs, one each way.
    addedge(ego, alter);
}

void tadjlist::zerofill(bool) {
    Clear();
}

// ---- Virtual operations of the adjacency lists -------------------------------------------------

void tadjlist::Clear() {
    // Only counts are zeroed, so rows keep their capacity; the loop stops at the first i for which
    // hasrow is false.
    for (int32_t i = 1; i <= nr && hasrow(i); ++i) at(i, 0) = 0;
}

void tadjlist::Copyvalues(const tadjlist& a) {
    // A self-copy would clear each row before reading it. Rows beyond a.nr keep their arcs.
    if (&a == this) return;
    for (int32_t i = 1; i <= a.nr; ++i) {
        if (hasrow(i)) at(i, 0) = 0;
        const int32_t k = a.nalter(i);
        for (int32_t p = 1; p <= k; ++p) addarc(i, a.at(i, p));
    }
}

void tadjlist::copyfromtsmat(const tsmat& m, float cutoff, bool) {
    // allocnc < 0 skips the column check. When no reallocation is needed, existing arcs stay and
    // new ones are appended, possibly as duplicates.
    if ((allocnr < m.nr || (allocnc >= 0 && allocnc < m.nc)) && !allocsize(m.nr, m.nc)) return;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j)
            if (arccell(m.getvalue(i, j), cutoff)) addarc(i, j);
}

void tadjlist::addarc(int32_t ego, int32_t alter) {
    // ego below 1 is ignored; a missing row is created first, and a failure there leaves errorcode
    // 1.
    if (ego < 1 || !ensurerows(ego)) return;
    arrayofinteger& row = cell[static_cast<std::size_t>(ego)];
    // Example: row {2, 5, 7} and alter 9 give {3, 5, 7, 9}, resizing to 4 cells if needed.
    const int32_t k = row[0] + 1;
    try {
        // The row's vector grows by doubling, so a row filled one alter at a time is copied
        // O(log k) times.
        if (static_cast<std::size_t>(k) >= row.size()) {
            // A refusal and a real bad_alloc both set errorcode 1 and leave the row as it was.
            if (!allocationallowed(bytesproduct(int64_t{k} + 1, 2 * sizeof(int32_t))))
                throw std::bad_alloc();
            row.resize(static_cast<std::size_t>(k) + 1);
        }
    } catch (const std::bad_alloc&) {
        errorcode = 1;
        return;
    }
    row[static_cast<std::size_t>(k)] = alter;
    row[0] = k;
    // allocnc only rises, tracking the longest row's count.
    allocnc = std::max(allocnc, k);
}

void tadjlist::qaddarc(int32_t ego, int32_t alter) {
    addarc(ego, alter);
}

void tadjlist::removearc(int32_t ego, int32_t alter) {
    compactrow(ego, [alter](int32_t, int32_t a) { return a == alter; });
}

void tadjlist::removejth(int32_t i, int32_t j) {
    compactrow(i, [j](int32_t p, int32_t) { return p == j; });
}

// ---- Row storage -------------------------------------------------------------------------------

bool tadjlist::ensurerows(int32_t rows) {
    // cell.size() is rows + 1 with row 0, so size 4 holds rows 0..3: ensurerows(3) returns at once
    // and ensurerows(4) grows to 5.
    if (rows < static_cast<int32_t>(cell.size())) return true;
    try {
        if (!allocationallowed(rowarraybytes(rows))) throw std::bad_alloc();
        cell.resize(static_cast<std::size_t>(rows) + 1, arrayofinteger(1, 0));
    } catch (const std::bad_alloc&) {
        errorcode = 1;
        return false;
    }
    // allocnr follows the row array; nr is not changed here.
    allocnr = rows;
    vptr = &cell;
    return true;
}

// ---- Rows and arcs -----------------------------------------------------------------------------

void tadjlist::addedge(int32_t ego, int32_t alter) {
    addarc(ego, alter);
    addarc(alter, ego);
}

int32_t tadjlist::addarcifnew(int32_t ego, int32_t alter) {
    // Returns the arc's 1-based position in ego's row, whether found or just appended.
    const int32_t found = findarc(ego, alter);
    if (found > 0) return found;
    addarc(ego, alter);
    return nalter(ego);
}

void tadjlist::addedgeifnew(int32_t ego, int32_t alter) {
    addarcifnew(ego, alter);
    addarcifnew(alter, ego);
}

void tadjlist::removeedge(int32_t ego, int32_t alter) {
    removearc(ego, alter);
    removearc(alter, ego);
}

// Row j is emptied, then each row 1..n() loses its arcs to j.
void tadjlist::isolatenode(int32_t j) {
    if (hasrow(j)) at(j, 0) = 0;
    const int32_t count = n();
    for (int32_t i = 1; i <= count; ++i) removearc(i, j);
}

void tadjlist::ZeroOutNode(int32_t node) {
    // Removes arcs both ways between node and each row b, so node's own alters above nr stay.
    for (int32_t b = 1; b <= nr; ++b) removeedge(b, node);
}

void tadjlist::removereflexiveties() {
    for (int32_t i = 1; i <= nr; ++i) removearc(i, i);
}

// ---- Tests -------------------------------------------------------------------------------------

int32_t tadjlist::findarc(int32_t ego, int32_t alter) const {
    // Returns the first position, so with duplicate arcs the earliest wins; 0 means absent since
    // positions start at 1.
    const int32_t k = nalter(ego);
    for (int32_t p = 1; p <= k; ++p)
        if (at(ego, p) == alter) return p;
    return 0;
}

bool tadjlist::isedge(int32_t ego, int32_t alter) const {
    return istie(ego, alter) || istie(alter, ego);
}

bool tadjlist::reciprocatedtie(int32_t ego, int32_t alter) const {
    return istie(ego, alter) && istie(alter, ego);
}

bool tadjlist::istie(int32_t e) const {
    // The walk below only ends for a number that names a pair.
    if (e < 1 || int64_t{e} > int64_t{nc} * (nc - 1) / 2) return false;
    // Pairs i < j are numbered row by row in the upper triangle. Example with nc = 4: e = 5 gives
    // i = 1, e = 2, then i = 2, j = 4, e = 0, so the arc i -> j tested is 2 -> 4.
    int32_t i = 0;
    int32_t j = 0;
    while (e > 0) {
        ++i;
        j = i + e;
        e -= nc - i;
    }
    return findarc(i, j) > 0;
}

int32_t tadjlist::findfirsttieto(int32_t alter) const {
    for (int32_t i = 1; i <= nr; ++i)
        if (findarc(i, alter) > 0) return i;
    return 0;
}

long double tadjlist::fget(int32_t i, int32_t j, hidesslot) const {
    // Duplicate arcs still give 1; the third argument is ignored.
    return findarc(i, j) > 0 ? 1 : 0;
}

// ---- Neighbourhoods ----------------------------------------------------------------------------

int32_t tadjlist::getalters(tdsl& av, int32_t v) const {
    const int32_t k = nalter(v);
    // Alters are copied in row order with duplicates and self-loops kept.
    av.allocsize(k, false);
    for (int32_t p = 1; p <= k; ++p) av.setvalue(p, at(v, p));
    return av.n;
}

int32_t tadjlist::getneighbors(tdsl& av, int32_t v) const {
    // Collects alters and nodes with an arc to v, skipping v itself and repeats; the second pass
    // searches every row.
    av.empty();
    const int32_t k = nalter(v);
    for (int32_t p = 1; p <= k; ++p)
        if (at(v, p) != v) av.iappendifnew(at(v, p));
    for (int32_t ego = 1; ego <= nr; ++ego)
        if (ego != v && findarc(ego, v) > 0) av.iappendifnew(ego);
    return av.n;
}

int32_t tadjlist::getalterunion(tdsl& s, int32_t i, int32_t j) const {
    s.empty();
    for (int32_t p = 1; p <= nalter(i); ++p) s.iappendifnew(at(i, p));
    for (int32_t p = 1; p <= nalter(j); ++p) s.iappendifnew(at(j, p));
    return s.n;
}

int32_t tadjlist::getalterintersection(tdsl& s, int32_t i, int32_t j) const {
    s.empty();
    // Walks the shorter row and searches the longer: i with 10 alters and j with 3 walks j's 3. A
    // repeated alter in the walked row is appended each time.
    const bool walki = nalter(j) < nalter(i);
    const int32_t walked = walki ? i : j;
    const int32_t other = walki ? j : i;
    for (int32_t p = 1; p <= nalter(walked); ++p)
        if (findarc(other, at(walked, p)) > 0) s.iappend(at(walked, p));
    return s.n;
}

// ---- Whole-graph measures ----------------------------------------------------------------------

void tadjlist::getdensity(double& density) const {
    // Ordered pairs without self-pairs, in 64 bits: nr = nc = 5 gives 20. Fewer than one pair
    // gives 1E38.
    const int64_t pairs = int64_t{nr} * nc - nr;
    if (pairs < 1) {
        density = 1E38;
        return;
    }
    density = static_cast<double>(arccount()) / static_cast<double>(pairs);
}

float tadjlist::getavgdegree() const {
    // Arcs per row, so self-loops and duplicate arcs count; fewer than two rows give 0.
    if (nr < 2) return 0;
    return static_cast<float>(static_cast<double>(arccount()) / nr);
}

int64_t tadjlist::arccount() const {
    int64_t arcs = 0;
    for (int32_t i = 1; i <= nr; ++i) arcs += nalter(i);
    return arcs;
}

namespace {

// Gives every node reached from start along the rows of list, through nodes whose mark is 0,
// the mark value; the nodes are 1..n, and alters outside them are skipped. An explicit stack
// stands in for the recursion, so any depth is safe; the set of nodes marked is the one the
// recursive walk marks.
void markreached(const tadjlist& list, int32_t n, int32_t start, std::vector<int32_t>& mark,
                 int32_t value) {
    // Each node is marked as it is pushed, so it enters the stack at most once.
    std::vector<int32_t> stack{start};
    mark[static_cast<std::size_t>(start)] = value;
    while (!stack.empty()) {
        const int32_t node = stack.back();
        stack.pop_back();
        const int32_t k = list.nalter(node);
        for (int32_t p = 1; p <= k; ++p) {
            const int32_t a = list.getalter(node, p);
            if (a < 1 || a > n || mark[static_cast<std::size_t>(a)] != 0) continue;
            mark[static_cast<std::size_t>(a)] = value;
            stack.push_back(a);
        }
    }
}

}  // namespace

bool tadjlist::isconnected() {
    errorcode = 1;
    bool all = true;
    if (nr > 0) {
        std::vector<int32_t> reached(static_cast<std::size_t>(nr) + 1, 0);
        markreached(*this, nr, 1, reached, 1);
        // Arcs are followed forward from node 1, so this tests that every node is reachable from
        // node 1; an empty graph counts as connected.
        all = std::count(reached.begin() + 1, reached.end(), 1) == nr;
    }
    errorcode = 0;
    return all;
}

bool tadjlist::getcomponents(int32_t& num, tivec& c) {
    if (c.allocn() < nr) {
        try {
            // Only a too-small c is resized; an allocationerror returns false with num unchanged.
            c.allocsize(nr, true);
        } catch (const allocationerror&) {
            return false;
        }
    }
    num = 0;
    std::vector<int32_t> group(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0);
    for (int32_t j = 1; j <= nr; ++j)
        if (group[static_cast<std::size_t>(j)] == 0) markreached(*this, nr, j, group, ++num);
    for (int32_t i = 1; i <= nr; ++i) c.setvalue(i, group[static_cast<std::size_t>(i)]);
    return true;
}

// ---- Symmetrizing ------------------------------------------------------------------------------

bool tadjlist::symunion() {
    if (nr != nc) return false;
    // errorcode is cleared first so the result reflects only failures during this pass.
    errorcode = 0;
    for (int32_t ego = 1; ego <= nr; ++ego)
        for (int32_t p = 1; p <= nalter(ego); ++p) addarcifnew(at(ego, p), ego);
    return errorcode == 0;
}

bool tadjlist::symintersection() {
    if (nr != nc) return false;
    for (int32_t ego = 1; ego <= nr; ++ego) {
        int32_t p = 1;
        // p stays put after a removal and nalter is re-read, relying on the removal to shorten the
        // row.
        while (p <= nalter(ego)) {
            const int32_t a = at(ego, p);
            if (findarc(a, ego) > 0)
                ++p;
            else
                removearc(ego, a);
        }
    }
    return true;
}

bool tadjlist::symmetrize(const std::string& method) {
    if (method.empty()) return false;
    char first = method[0];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    if (first == 'I') return symintersection();
    if (first == 'U') return symunion();
    return false;
}

// ---- Copies between representations ------------------------------------------------------------

void tadjlist::copyfromtimat(const timat& m, bool& sym, int32_t cutoff) {
    if ((allocnr < m.nr || (allocnc >= 0 && allocnc < m.nc)) && !allocsize(m.nr, m.nc)) return;
    rowsabove(
        m.nr, m.nc, [&m](int32_t i, int32_t k) { return m.getvalue(i, k); }, cutoff, sym);
}

void tadjlist::rowsabove(int32_t r, int32_t c,
                         const std::function<long double(int32_t, int32_t)>& value,
                         long double cutoff, bool& sym) {
    // A non-square source is never symmetric, and its mirror cells are never read.
    sym = r == c;
    for (int32_t i = 1; i <= r; ++i) {
        // Each row is emptied before its arcs are added; rows beyond r keep theirs.
        if (hasrow(i)) at(i, 0) = 0;
        for (int32_t k = 1; k <= c; ++k) {
            const long double x = value(i, k);
            if (x > cutoff) addarc(i, k);
            // Example: a 2 x 2 source with (1, 2) = 3 and (2, 1) = 0 clears sym at i = 1, k = 2,
            // and the mirror is no longer read.
            if (sym && x != value(k, i)) sym = false;
        }
    }
}

void tadjlist::symmetricrows(int32_t r, int32_t c,
                             const std::function<bool(int32_t, int32_t)>& arc) {
    if (!ensurerows(r)) return;
    for (int32_t i = 1; i <= r; ++i) at(i, 0) = 0;
    const int32_t square = std::min(r, c);
    // Only the lower triangle of the square part is scanned, adding both arcs when either cell
    // qualifies, so the diagonal gives no self-loops and cells outside min(r, c) are ignored.
    for (int32_t i = 2; i <= square; ++i)
        for (int32_t j = 1; j < i; ++j)
            if (arc(i, j) || arc(j, i)) {
                addarc(i, j);
                addarc(j, i);
            }
}

void tadjlist::copyfromtsmat3(const tsmat3& m, int32_t k, bool& sym, int32_t cutoff) {
    // Unlike the other copies this always calls allocsize, and an out-of-range layer k leaves sym
    // false with no arcs added.
    if (!allocsize(m.nr, m.nc)) return;
    sym = false;
    if (k < 1 || k > m.allocnm) return;
    const auto x = [&m, k](int32_t i, int32_t j) {
        return m.cell[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]
                     [static_cast<std::size_t>(j)];
    };
    sym = m.nr == m.nc;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t l = 1; l <= m.nc; ++l) {
            const float v = x(i, l);
            // The arccell test, with the integer cutoff turned into float.
            if (v > static_cast<float>(cutoff) && static_cast<long double>(v) < 1e37L) addarc(i, l);
            if (sym && v != x(l, i)) sym = false;
        }
}

void tadjlist::CopyFromTimatSym(const timat& d, float cutoff) {
    symmetricrows(d.nr, d.nc, [&d, cutoff](int32_t i, int32_t j) {
        return static_cast<float>(d.getvalue(i, j)) > cutoff;
    });
}

void tadjlist::copyfromsimatrix(const simatrix& m, bool& sym, int32_t cutoff) {
    // Allocates only when hasval() is false; rowsabove then empties rows 1..m.nr before filling
    // them.
    if (!hasval() && !allocsize(m.nr, m.nc)) return;
    rowsabove(
        m.nr, m.nc, [&m](int32_t i, int32_t k) { return m.fget(i, k); }, cutoff, sym);
}

void tadjlist::CopyFromSmatrix(const smatrix& m, bool& sym, int32_t cutoff) {
    // No allocation step: addarc creates missing rows as needed.
    rowsabove(
        m.nr, m.nc, [&m](int32_t i, int32_t k) { return m.fget(i, k); }, cutoff, sym);
}

void tadjlist::CopyFromSmatrixSym(const smatrix& d, float cutoff) {
    symmetricrows(d.nr, d.nc, [&d, cutoff](int32_t i, int32_t j) {
        return arccell(static_cast<float>(d.fget(i, j)), cutoff);
    });
}

void tadjlist::CopyToSimatrix(simatrix& m) const {
    if (!m.hasval() && m.allocsize(nr, nc) != 0) return;
    m.zerofill();
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t p = 1; p <= nalter(i); ++p) m.iput(i, at(i, p), 1);
}

void tadjlist::CopyToTimat(timat& m) const {
    // A matrix that is large enough is reused with nr and nc set to the list's and zeroed; a
    // smaller one is sized by allocsize with no zerofill following.
    if (m.allocnr < nr || m.allocnc < nc) {
        if (!m.allocsize(nr, nc)) return;
    } else {
        m.nr = nr;
        m.nc = nc;
        m.zerofill(true);
    }
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t p = 1; p <= nalter(i); ++p) {
            const int32_t a = at(i, p);
            // Alters outside 1..nc are skipped.
            if (a >= 1 && a <= nc) m.setvalue(i, a, 1);
        }
}

bool tadjlist::copywithout(tadjlist& minusk, int32_t k) const {
    // Node k's row and every arc to k are left out, but k keeps its number, so minusk has the same
    // size.
    if (!minusk.allocsize(nr, nc)) return false;
    minusk.zerofill(true);
    for (int32_t i = 1; i <= nr; ++i) {
        if (i == k) continue;
        for (int32_t p = 1; p <= nalter(i); ++p)
            if (at(i, p) != k) minusk.addarc(i, at(i, p));
    }
    return errorcode == 0;
}

// ---- Text --------------------------------------------------------------------------------------

void tadjlist::alterlabels(textrec& f, const std::string& first, const std::string& between) const {
    f.writeln(title);
    f.writeln();
    for (int32_t i = 1; i <= nr; ++i) {
        // Example: alters b and c of row a give "  a: , b, c" from display with ", " and "  a: b
        // -> c" from displaypaths.
        std::string line = "  " + rdvn.lget(i) + ": ";
        for (int32_t p = 1; p <= nalter(i); ++p)
            line += (p == 1 ? first : between) + cdvn.lget(at(i, p));
        f.writeln(line);
    }
    f.writeln();
}

void tadjlist::display(textrec& f, const std::string& separator) const {
    alterlabels(f, separator, separator);
}

void tadjlist::displaypaths(textrec& f) const {
    alterlabels(f, "", " -> ");
}

}  // namespace gravlin
