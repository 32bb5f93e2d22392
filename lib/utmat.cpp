/*
 * Gives the base matrix its default behaviour, built only on the virtual cell accessors fget,
 * fput, iget, iput, vget and vput, which the base leaves empty: its gets return 0 or an empty
 * variant and its puts do nothing, so a concrete matrix must replace them before any of this code
 * does useful work. Every matrix shares its dimensions, its row, column and level labels (rdvn,
 * cdvn, mdvn), its selection lists (rdsl, cdsl, mdsl), colformat, comments and the errorcode
 * status that most operations set and then return as their result. Copies move cells through pick
 * and place, and collect them first whenever the source may be the matrix being resized or
 * overwritten. Every alloc, allocsize and realloc entry point ends in the virtual allocate, which
 * the base only reports as an abstract call.
 */
#include "lib/utmat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/ufile.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustats.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

// Texts of a column reference that mean the row labels.
constexpr const char* rowlabelkeys = "alpha|row|lab";

// The box the base shows for operations only a concrete matrix can do.
void mustoverride() {
    // Used by savemat and swaprows. After the box closes, control returns to the caller, which
    // then gives its default result.
    messages().box(boxkind::plain, "must override", boxbuttons::ok);
}

// Whether a label vector holds cells ("has values").
bool holdscells(const tstrvec& v) {
    return v.hasval(0);
}

// Sets the length of a label vector that holds cells; cells it lacks are added empty. A label
// vector without cells is left alone, so that generated labels stay in force.
void setlabellength(tstrvec& v, int32_t len) {
    // A label vector without cells means labels are generated, so giving it a length here would
    // replace them with empty stored labels.
    if (!holdscells(v)) return;
    if (len > v.allocn()) {
        // When growth is refused, len drops to the cells held. Example: 10 cells and len 15 with a
        // refused growth leaves n at 10, never beyond the cells.
        try {
            v.reallocate(len, true);
        } catch (const allocationerror&) {
            len = v.allocn();
        }
    }
    v.n = len;
}

// Sizes a label vector to len labels, keeping those it has; errorcode 1 when refused.
void sizelabels(tstrvec& v, int32_t len) {
    // A false return and an allocationerror both end as errorcode 1. A success leaves errorcode
    // untouched, which is why alloclabels clears it first.
    try {
        if (!v.allocsize(len, false)) errorcode = 1;
    } catch (const allocationerror&) {
        errorcode = 1;
    }
}

// Sizes v to len cells for a copy out of the matrix; false when it cannot be sized.
bool sizetarget(tvec& v, int32_t len) {
    // A refused sizing and an allocationerror both become false, so the extract and copy methods
    // below have a single failure path.
    try {
        return v.allocsize(len, true);
    } catch (const allocationerror&) {
        return false;
    }
}

// Empties a selection list into "all positions": a sized tdsl holds 1..len.
void fillselection(tdsl& list, int32_t len) {
    // A selection that already lists positions is the user's choice and is kept. An
    // allocationerror is not caught here and passes to fillselections.
    if (list.n == 0) list.allocsize(len, true);
}

// Copies a vector that holds cells; a vector without cells leaves the target as it is.
template <class V>
void copyifheld(V& to, const V& from) {
    // A copy onto itself is skipped. An empty source leaves the target's own contents in force.
    if (&to != &from && from.hasval(0)) to.copy(from);
}

// The comment lines of one list into another.
void copycomments(tstringlist& to, const tstringlist& from) {
    // A copy onto itself would clear the list it reads, so it returns first.
    if (&to == &from) return;
    // Cleared first, so to ends with exactly from's lines and none of its own.
    to.clear();
    for (int32_t k = 0; k < from.count(); ++k) to.add(from[k]);
}

// The stored label i of a label vector; "" where it has none.
std::string storedlabel(const tstrvec& v, int32_t i) {
    // Positions outside 1..n and vectors without cells both give "", so appendrowsby can label
    // rows of a matrix that has no stored labels.
    return holdscells(v) && i >= 1 && i <= v.n ? v.getvalue(i) : std::string();
}

// to := from's labels at the positions dsl lists, in dsl's order (a position without a stored
// label gives ""). 0 and nothing changed when from holds no cells; -1 when to cannot be sized;
// else dsl's length. to may be from.
int32_t copyselectedlabels(tstrvec& to, const tstrvec& from, const tdsl& dsl) {
    // Without stored labels in from, to is left as it is, so generated labels stay in force.
    if (!holdscells(from)) return 0;
    // Collected before to is sized, because to may be from and the sizing may change the cells
    // being read. Example: dsl = 3, 1 over labels a, b, c makes to hold c, a and returns 2.
    std::vector<std::string> picked;
    for (int32_t i = 1; i <= dsl.n; ++i) {
        const int32_t p = dsl.iget(i);
        // A position outside 1..allocn gives an empty label rather than a read past the cells.
        picked.push_back(p >= 1 && p <= from.allocn() ? from.getvalue(p) : std::string());
    }
    try {
        to.allocsize(dsl.n, false);
    } catch (const allocationerror&) {
        return -1;
    }
    for (int32_t i = 1; i <= dsl.n; ++i) to.setvalue(i, picked[static_cast<std::size_t>(i - 1)]);
    return dsl.n;
}

// o lists count positions, each within 1..count.
bool isorder(const tivec& o, int32_t count) {
    // Only the first count entries are checked, and only for range: extra entries are ignored, and
    // a repeated position passes, so reorderlines then copies that line more than once.
    if (o.n < count) return false;
    for (int32_t j = 1; j <= count; ++j) {
        const int32_t p = o.iget(j);
        if (p < 1 || p > count) return false;
    }
    return true;
}

// A cell read from a matrix before it is stored into another (or the same) one: its variant
// when the two matrices hold the same cell type, else its value; nothing when the position lies
// outside the source's dimensions.
struct pickedcell {
    // False when the position lies outside the source's dimensions; place then writes nothing.
    bool inside = false;
    // True when both matrices have the same cell type, so the exact variant is carried; otherwise
    // the value passes through long double.
    bool byvariant = false;
    tvariant v;
    long double x = 0;
};
using pickedcells = std::vector<pickedcell>;

// Reads one cell as a variant when the types agree, otherwise as fget's value; a position outside
// the source's dimensions is marked and nothing is read.
pickedcell pick(const tmat& m, int32_t i, int32_t j, bool sametype) {
    pickedcell c;
    c.inside = i >= 1 && i <= m.nr && j >= 1 && j <= m.nc;
    c.byvariant = sametype;
    if (!c.inside) return c;
    if (sametype)
        c.v = m.vget(i, j);
    else
        c.x = m.fget(i, j);
    return c;
}

// A cell marked outside leaves the target cell as it was.
void place(tmat& t, const pickedcell& c, int32_t i, int32_t j) {
    if (!c.inside) return;
    if (c.byvariant)
        t.vput(i, j, c.v);
    else
        t.fput(i, j, c.x);
}

// m's cells at (rows[i], cols[j]), row by row.
pickedcells pickselected(const tmat& m, const tdsl& rows, const tdsl& cols, bool sametype) {
    // Row-major order, rows.n * cols.n entries, the order placeall expects.
    pickedcells picked;
    for (int32_t i = 1; i <= rows.n; ++i)
        for (int32_t j = 1; j <= cols.n; ++j)
            picked.push_back(pick(m, rows.iget(i), cols.iget(j), sametype));
    return picked;
}

// Picked cells into rows 1..rows x columns 1..cols, row by row.
void placeall(tmat& t, const pickedcells& picked, int32_t rows, int32_t cols) {
    // picked must hold at least rows * cols entries in the row-major order pickselected produces.
    std::size_t k = 0;
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j) place(t, picked[k++], i, j);
}

}  // namespace

tmat::tmat() {
    // The names of the three label vectors.
    rdvn.name = "row";
    cdvn.name = "column";
    mdvn.name = "relation";
    // The comment lines are kept with '|' as their delimiter.
    comments.setdelimiter(U'|');
}

tmat::~tmat() {
    // destroyconstituents catches every exception, so the destructor never throws.
    destroyconstituents();
}

void tmat::allocationfailed() {
    // Sets errorcode to 1, zeroes all three allocated dimensions and clears vptr.
    errorcode = 1;
    allocnr = allocnc = allocnm = 0;
    vptr = nullptr;
}

// ---- Virtual operations, in slot order -------------------------------------------------------

bool tmat::addkeypair(const std::string& s, long double v, int32_t i) {
    // Grows to one more row and at least i columns; v then goes into row nr, column i, and s
    // becomes row nr's label. A refused growth returns false with nothing stored.
    if (!realloc(nr + 1, std::max(nc, i), true)) return false;
    fput(nr, i, v);
    try {
        // rdvn is grown to match nr before the label is set, so setvalue never writes past its
        // cells.
        rdvn.reallocsize(nr);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    rdvn.setvalue(nr, s);
    return true;
}

bool tmat::adjacent(int32_t i, int32_t j) const {
    // A tie is any cell whose integer value is above 0; with the base's iget that is never.
    return iget(i, j) > 0;
}

bool tmat::allocate(int32_t, int32_t, int32_t, bool, bool) {
    // Concrete matrices replace this; the base only reports the abstract call.
    abstractcall("tmat", "allocate");
}

bool tmat::allocateonly(int32_t xnr, int32_t xnc) {
    // Keeps the current level count and neither sets the dimensions nor zeroes cells.
    return allocate(xnr, xnc, nm, false, false);
}

long double tmat::colsum(int32_t j, bool) const {
    // Adds fget over every row, missing values included; the flag is ignored.
    long double sum = 0;
    for (int32_t i = 1; i <= nr; ++i) sum += fget(i, j);
    return sum;
}

bool tmat::copy(const tmat& m) {
    // Values are copied only when the definition copy succeeded; the result reflects errorcode
    // after both steps.
    if (copydef(m)) copyval(m);
    return errorcode == 0;
}

bool tmat::copydef(const tmat& m) {
    return copydefinition(m, false);
}

bool tmat::copydefinition(const tmat& m, bool transposed) {
    // errorcode is set to 1 first, so an allocationerror from any piece leaves it at 1. With
    // transposed, row and column pieces are exchanged; levels never are.
    errorcode = 1;
    nr = transposed ? m.nc : m.nr;
    nc = transposed ? m.nr : m.nc;
    nm = m.nm;
    // The cell type is taken from m only when this matrix has none yet.
    if (dt == nodt) dt = m.dt;
    try {
        copyifheld(rdsl, transposed ? m.cdsl : m.rdsl);
        copyifheld(cdsl, transposed ? m.rdsl : m.cdsl);
        copyifheld(mdsl, m.mdsl);
        copyifheld(rdvn, transposed ? m.cdvn : m.rdvn);
        copyifheld(cdvn, transposed ? m.rdvn : m.cdvn);
        copyifheld(mdvn, m.mdvn);
    } catch (const allocationerror&) {
        return false;
    }
    copycomments(comments, m.comments);
    errorcode = 0;
    return true;
}

bool tmat::copydefdsl(tmat& m) {
    errorcode = 0;
    // Fills m's empty selections, relations included, so labels and dimensions follow only the
    // listed positions. Example: m with 5 rows and rdsl = 2, 4 gives nr = 2 and m's labels 2 and 4
    // as rdvn.
    if (!m.fillselections(true)) return false;
    if (copyselectedlabels(rdvn, m.rdvn, m.rdsl) < 0 ||
        copyselectedlabels(cdvn, m.cdvn, m.cdsl) < 0 ||
        copyselectedlabels(mdvn, m.mdvn, m.mdsl) < 0) {
        errorcode = 1;
        return false;
    }
    copycomments(comments, m.comments);
    nr = m.rdsl.n;
    nc = m.cdsl.n;
    nm = m.mdsl.n;
    if (dt == nodt) dt = m.dt;
    return true;
}

bool tmat::copydeftransposed(const tmat& m) {
    // Onto itself, copydefinition would first make rdsl a copy of cdsl and then copy that back, so
    // both lists would end equal; swapping the pieces avoids this.
    if (&m == this) {
        std::swap(nr, nc);
        swapcontents(rdsl, cdsl);
        swapcontents(rdvn, cdvn);
        errorcode = 0;
        return true;
    }
    return copydefinition(m, true);
}

bool tmat::copydsl(tmat& m) {
    // Values are copied only when the definition copy succeeded.
    return copydefdsl(m) && copyvaldsl(m);
}

bool tmat::copyval(const tmat& m) {
    // Copying a matrix onto itself changes nothing, so it returns at once without sizing, which
    // could clear the cells.
    if (&m == this) return true;
    // Sized to m's dimensions, then every cell moved by copycellfrom, by variant when the types
    // agree.
    if (!allocsize(m.nr, m.nc)) return false;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) copycellfrom(m, i, j, i, j);
    return errorcode == 0;
}

bool tmat::copyvaldsl(tmat& m) {
    // Relations are not filled: only rows and columns are selected for values.
    if (!m.fillselections(false)) return false;
    const int32_t rows = m.rdsl.n;
    const int32_t cols = m.cdsl.n;
    // Gathered first: m may be this matrix, which the sizing would clear.
    const pickedcells picked = pickselected(m, m.rdsl, m.cdsl, dt == m.dt);
    errorcode = 0;
    // Only grown when too small, so a large enough matrix keeps its allocation.
    if ((allocnr < rows || allocnc < cols) && !allocsize(rows, cols)) return false;
    placeall(*this, picked, rows, cols);
    return errorcode == 0;
}

bool tmat::copyvaltransposed(const tmat& m) {
    const int32_t mrows = m.nr;
    const int32_t mcols = m.nc;
    // A matrix transposed onto itself is read whole first: its cells are overwritten.
    pickedcells picked;
    // Read column by column, so placing them row by row into mcols x mrows transposes. Example: a
    // 2 x 3 matrix gives (1,1), (2,1), (1,2), ... and row 1 of the result is (1,1), (2,1).
    if (&m == this)
        for (int32_t j = 1; j <= mcols; ++j)
            for (int32_t i = 1; i <= mrows; ++i) picked.push_back(pick(m, i, j, true));
    if ((allocnr < mcols || allocnc < mrows) && !allocsize(mcols, mrows)) return false;
    // Cleared after sizing, so a failure status from an earlier step does not carry into the
    // result.
    errorcode = 0;
    if (&m == this) {
        placeall(*this, picked, mcols, mrows);
        return errorcode == 0;
    }
    // Cell (i, j) of m goes to (j, i) here, converted through long double when the types differ.
    for (int32_t i = 1; i <= mrows; ++i)
        for (int32_t j = 1; j <= mcols; ++j) copycellfrom(m, i, j, j, i);
    return errorcode == 0;
}

long double tmat::correlaterows(int32_t i, int32_t j, bool) const {
    // Pairs rows i and j over every column, missing values included; the flag is ignored.
    tbivariate pairs;
    for (int32_t k = 1; k <= nc; ++k) pairs.addcase(fget(i, k), fget(j, k));
    pairs.calc();
    return pairs.corr();
}

bool tmat::equal(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
    // Compares the two cells' values by fequal, not by their variants as sameas does.
    return fequal(fget(i1, j1), fget(i2, j2));
}

bool tmat::extractcolumn(tvec& c, int32_t wc) const {
    // Sized to nr. An integer target takes iget so its values stay integers; others take the
    // variants.
    if (!sizetarget(c, nr)) return false;
    for (int32_t i = 1; i <= nr; ++i) {
        if (c.dt == integerdt)
            c.iput(i, iget(i, wc));
        else
            c.vput(i, vget(i, wc));
    }
    return true;
}

bool tmat::extractrow(tvec& v, int32_t w) const {
    // Sized to nc; every cell of row w goes in as a variant.
    if (!sizetarget(v, nc)) return false;
    for (int32_t j = 1; j <= nc; ++j) v.vput(j, vget(w, j));
    return true;
}

// The base holds no cells, so every value read is 0.
long double tmat::fget(int32_t, int32_t) const {
    return 0;
}

long double tmat::getvbcn(int32_t i, const std::string& cname) const {
    // The column is found by label; an unknown label or a position outside the matrix gives
    // matrixmissing.
    const int32_t j = cdvn.lookupstr(cname, true);
    if (j < 1 || j > nc || i < 1 || i > nr) return matrixmissing;
    return fget(i, j);
}

long double tmat::getvbrn(const std::string& rname, int32_t j) const {
    // The row is found by label; only the row is range-checked, and j is passed through as given.
    const int32_t i = rdvn.lookupstr(rname, true);
    if (i < 1 || i > nr) return matrixmissing;
    return fget(i, j);
}

bool tmat::hasval() const {
    // True when cell storage exists or any allocated dimension is positive.
    return mptr() != nullptr || allocnr > 0 || allocnc > 0;
}

int32_t tmat::iget(int32_t, int32_t) const {
    return 0;
}

bool tmat::isautomorphism(const tivec& p) const {
    // Checks that cell (p[i], p[j]) equals cell (i, j) for every pair. Example: p = 2, 1 on a 2 x
    // 2 matrix requires cell(1,1) = cell(2,2) and cell(1,2) = cell(2,1).
    const int32_t count = n();
    for (int32_t i = 1; i <= count; ++i)
        for (int32_t j = 1; j <= count; ++j)
            if (fnotequal(fget(p.iget(i), p.iget(j)), fget(i, j))) return false;
    return true;
}

bool tmat::isna(int32_t i, int32_t j) const {
    return !isvalid(i, j);
}

bool tmat::IsSymmetric() const {
    // Only the pairs below the diagonal are compared, each with its mirror, by value.
    if (!IsSquare()) return false;
    for (int32_t a = 2; a <= nr; ++a)
        for (int32_t b = 1; b < a; ++b)
            if (!equal(a, b, b, a)) return false;
    return true;
}

// Operator codes: 0 greater, 1 at least, 2 equal, 3 at most, 4 less, 5 not equal; any other code
// gives false.
bool tiebyoperator(long double x, int32_t op, long double cut) {
    switch (op) {
        case 0:
            return x > cut;
        case 1:
            return x >= cut;
        case 2:
            return fequal(x, cut);
        case 3:
            return x <= cut;
        case 4:
            return x < cut;
        case 5:
            return fnotequal(x, cut);
        default:
            return false;
    }
}

bool tmat::istie(int32_t i, int32_t j, int32_t op, long double cut) const {
    // A missing cell is never a tie, whatever the operator.
    return !isna(i, j) && tiebyoperator(fget(i, j), op, cut);
}

bool tmat::isvalid(int32_t i, int32_t j) const {
    // A cell is valid when its variant sorts below vmissing.
    return vget(i, j) < vmissing;
}

// Sets currentmat to each level in turn; it is left at the level where a value other than 0 or 1
// was found, or at nm.
bool tmat::IsValued(bool diagok) {
    for (int32_t k = 1; k <= nm; ++k) {
        currentmat = k;
        for (int32_t i = 1; i <= nr; ++i)
            for (int32_t j = 1; j <= nc; ++j) {
                if (!considered(i, j, diagok) || !present(i, j)) continue;
                const long double x = fget(i, j);
                if (fnotequal(x, 1) && fnotequal(x, 0)) return true;
            }
    }
    return false;
}

bool tmat::loadmat(ufile& f) {
    // Grown, zeroed, only when the stored dimensions exceed the allocation. Each row is read raw
    // into its row storage in the matrix's own cell type.
    if ((allocnr < nr || allocnc < nc) && !alloc(nr, nc)) return false;
    errorcode = 0;
    for (int32_t i = 1; i <= nr; ++i) {
        void* row = rptr(i);
        if (row == nullptr) {
            errorcode = 1;
            return false;
        }
        // A row that fails would leave every later row misplaced, so reading stops there.
        f.loadtyped(row, dt, nc);
        if (errorcode != 0) return false;
    }
    return true;
}

// The base has no block of cells.
void* tmat::mptr() const {
    return nullptr;
}

bool tmat::product(const tmat& a, const tmat& b, bool diagok) {
    // Inner dimensions that do not agree release the cells and fail with errorcode 1.
    if (a.nc != b.nr) {
        deallocate();
        errorcode = 1;
        return false;
    }
    const int32_t rows = a.nr;
    const int32_t cols = b.nc;
    const int32_t inner = a.nc;
    // Each cell is summed in the order l = 1..inner and stored once, so a product of this
    // matrix with itself needs the results kept apart until the end.
    std::vector<long double> result;
    // Aliased when either factor is this matrix, whose sizing and zero fill would destroy a factor
    // before it is read.
    const bool aliased = &a == this || &b == this;
    const auto cellof = [&](int32_t e, int32_t f) {
        long double sum = 0;
        int32_t leftout = 0;
        for (int32_t l = 1; l <= inner; ++l) {
            // A term with a missing factor is skipped; when every term is skipped the cell is
            // missing rather than 0.
            if (a.isna(e, l) || b.isna(l, f)) {
                ++leftout;
                continue;
            }
            sum += a.fget(e, l) * b.fget(l, f);
        }
        return leftout == inner ? matrixmissing : sum;
    };
    const bool square = rows == cols;
    // The diagonal of a square product is left out unless diagok. Example: a 2 x 3 times a 3 x 2
    // gives a 2 x 2 whose cells (1,1) and (2,2) stay 0 from the zero fill.
    const auto takespart = [&](int32_t e, int32_t f) { return e != f || diagok || !square; };
    if (aliased) {
        result.reserve(static_cast<std::size_t>(std::max(rows, 0)) *
                       static_cast<std::size_t>(std::max(cols, 0)));
        for (int32_t e = 1; e <= rows; ++e)
            for (int32_t f = 1; f <= cols; ++f)
                result.push_back(takespart(e, f) ? cellof(e, f) : 0);
    }
    // Sized to rows x cols and then zeroed, so every cell left out reads as 0.
    if (!allocsize(rows, cols)) return false;
    zerofill(true);
    std::size_t k = 0;
    for (int32_t e = 1; e <= rows; ++e)
        for (int32_t f = 1; f <= cols; ++f) {
            const bool part = takespart(e, f);
            const long double x = aliased ? result[k++] : (part ? cellof(e, f) : 0);
            if (part) fput(e, f, x);
        }
    return true;
}

// Keeps the level count; the cells are not zeroed.
bool tmat::realloc(int32_t xnr, int32_t xnc, bool size) {
    return allocate(xnr, xnc, nm, size, false);
}

bool tmat::reordercols(const tivec& o) {
    return reorderlines(o, false);
}

bool tmat::reorderrows(const tivec& o) {
    return reorderlines(o, true);
}

bool tmat::reorderlines(const tivec& o, bool rows) {
    // New line k becomes old line o[k]. Example: rows with o = 3, 1, 2 make row 1 the old row 3
    // and row 2 the old row 1.
    const int32_t count = rows ? nr : nc;
    if (!isorder(o, count)) {
        errorcode = 1;
        return false;
    }
    // Each line across the order (a column when rows move, a row when columns move) is read
    // whole before it is rewritten.
    std::vector<tvariant> old(static_cast<std::size_t>(count) + 1);
    for (int32_t line = 1; line <= (rows ? nc : nr); ++line) {
        for (int32_t k = 1; k <= count; ++k)
            old[static_cast<std::size_t>(k)] = rows ? vget(k, line) : vget(line, k);
        for (int32_t k = 1; k <= count; ++k) {
            const tvariant& x = old[static_cast<std::size_t>(o.iget(k))];
            rows ? vput(k, line, x) : vput(line, k, x);
        }
    }
    errorcode = 0;
    return true;
}

int32_t tmat::replacecol(int32_t col, const tvec* data, const std::string& format,
                         const std::string& name) {
    // A column of 0 or less means a new column after the last.
    if (col <= 0) col = nc + 1;
    // The rows grow to the data's length, never shrink.
    const int32_t rows = data != nullptr ? std::max(nr, data->n) : nr;
    const int32_t cols = std::max(nc, col);
    if (!allocateatleast(rows, cols)) {
        errorcode = 1;
        return col;
    }
    nr = rows;
    nc = cols;
    if (data != nullptr) storecolumndata(*data, col);
    try {
        // An empty format or name leaves the stored one unchanged.
        if (!format.empty()) colformat.safesetvalue(col, format);
        if (!name.empty()) cdvn.safesetvalue(col, name);
    } catch (const allocationerror&) {
        errorcode = 1;
    }
    return col;
}

// The base cannot resize rows and reports failure.
bool tmat::resizerowsto(int32_t, bool) {
    return false;
}

// Adds fget over every column, missing values included; the flag is ignored.
long double tmat::rowsum(int32_t i, bool) const {
    long double sum = 0;
    for (int32_t j = 1; j <= nc; ++j) sum += fget(i, j);
    return sum;
}

void* tmat::rptr(int32_t) const {
    return nullptr;
}

bool tmat::sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
    // Compares the variants, so values of different kinds differ even where equal would call them
    // equal.
    return vget(i1, j1) == vget(i2, j2);
}

bool tmat::savemat(ufile&) {
    mustoverride();
    return false;
}

bool tmat::savematdsl(ufile& f) {
    // Empty selections, relations too, are filled first so that the save sees full position lists.
    if (!fillselections(true)) return false;
    return savemat(f);
}

std::string tmat::sget(int32_t i, int32_t j) const {
    // A value at or above missingreal gives an empty text.
    const long double x = fget(i, j);
    return x < missingreal ? realstr(x, 0, 3) : std::string();
}

bool tmat::transposesquarematrix() {
    // Swaps every cell below the diagonal with its mirror in place, then swaps the row and column
    // labels and selections and renames the title.
    if (nr != nc) throw std::runtime_error("Not square");
    for (int32_t a = 2; a <= nr; ++a)
        for (int32_t b = 1; b < a; ++b) swapcells(a, b, b, a);
    swapcontents(rdvn, cdvn);
    swapcontents(rdsl, cdsl);
    title = title.empty() ? std::string("Transpose") : "Transpose of " + title;
    return true;
}

void tmat::transposedefinition() {
    // Only the definition moves: dimensions, allocated dimensions, labels and selections are
    // swapped and the cells are not touched.
    std::swap(nr, nc);
    std::swap(allocnr, allocnc);
    swapcontents(rdvn, cdvn);
    swapcontents(rdsl, cdsl);
    title = title.empty() ? "Transpose" : "Transpose of " + title;
    errorcode = 0;
}

tvariant tmat::vget(int32_t, int32_t) const {
    return tvariant();
}

tvariant tmat::vget(int32_t, int32_t, int32_t) const {
    return tvariant();
}

void tmat::addtie(int32_t i, int32_t j) {
    // A tie is stored as 1.
    iput(i, j, 1);
}

bool tmat::appendrows(const tmat& x) {
    // Columns of this matrix beyond x's width get 0 in the appended rows.
    return appendrowsby(x, [&](int32_t from, int32_t to, int32_t xcols) {
        // Columns beyond x's own are not read: they belong to no cell of x.
        for (int32_t j = 1; j <= nc; ++j) {
            if (j <= xcols)
                copycellfrom(x, from, j, to, j);
            else
                iput(to, j, 0);
        }
    });
}

bool tmat::appendrowsby(const tmat& x,
                        const std::function<void(int32_t, int32_t, int32_t)>& copyrow) {
    // Taken before the sizing, which changes them when x is this matrix.
    const int32_t r0 = nr;
    const int32_t xrows = x.nr;
    const int32_t xcols = x.nc;
    // Grows to r0 + xrows rows keeping the existing cells.
    if (!reallocsize(r0 + xrows, nc)) return false;
    try {
        rdvn.reallocsize(nr);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= xrows; ++i) {
        // Labels come from x's stored labels, "" where x has none.
        rdvn.setvalue(r0 + i, storedlabel(x.rdvn, i));
        copyrow(i, r0 + i, xcols);
    }
    return errorcode == 0;
}

void tmat::clear() {
    // Dimensions are cleared first, so the zero fill that follows touches no cell.
    nr = nc = nm = 0;
    nd = 2;
    zerofill(true);
}

void tmat::copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj) {
    // Copied as a variant, so the exact value and kind are kept.
    vput(toi, toj, vget(fromi, fromj));
}

bool tmat::copycol2vec(tvec& v, int32_t c) const {
    // Sized to nr; every cell of column c goes in as a variant.
    if (!sizetarget(v, nr)) return false;
    for (int32_t i = 1; i <= nr; ++i) v.vput(i, vget(i, c));
    return true;
}

bool tmat::copyrow2vec(tvec& v, int32_t r) const {
    if (!sizetarget(v, nc)) return false;
    for (int32_t j = 1; j <= nc; ++j) v.vput(j, vget(r, j));
    return true;
}

bool tmat::copyvec2col(const tvec& v, int32_t c) {
    // c of 0 or less appends a column; only the column allocation grows, and v must supply nr
    // values, moved through long double.
    if (c <= 0) c = nc + 1;
    if (c > allocnc && !realloc(std::max(allocnr, nr), c, false)) return false;
    nc = std::max(nc, c);
    for (int32_t i = 1; i <= nr; ++i) fput(i, c, v.fget(i));
    return true;
}

bool tmat::copyvec2row(const tvec& v, int32_t r) {
    // A row beyond nr grows the matrix to r rows; v must supply nc values, moved as variants.
    if (r > nr && !realloc(r, nc, true)) return false;
    for (int32_t j = 1; j <= nc; ++j) vput(r, j, v.vget(j));
    return true;
}

void tmat::deallocate() {
    // Concrete matrices replace this; the base only reports the abstract call.
    abstractcall("tmat", "deallocate");
}

void tmat::deletecol(int32_t c) {
    // Cells to the right move one column left in every row; the stored label of c is removed when
    // it exists.
    const int32_t oldnc = nc;
    --nc;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = c + 1; j <= oldnc; ++j) copycell(i, j - 1, i, j);
    if (holdscells(cdvn) && c >= 1 && c <= cdvn.n) cdvn.DeleteJth(c);
}

void tmat::deleterow(int32_t r) {
    // Cells below move one row up in every column; the stored label of r is removed when it
    // exists.
    const int32_t oldnr = nr;
    --nr;
    for (int32_t j = 1; j <= nc; ++j)
        for (int32_t i = r + 1; i <= oldnr; ++i) copycell(i - 1, j, i, j);
    if (holdscells(rdvn) && r >= 1 && r <= rdvn.n) rdvn.DeleteJth(r);
}

void tmat::destroyconstituents() {
    // Labels, formats, selections and comments are released; the cells themselves belong to the
    // concrete matrix.
    try {
        rdvn.dealloc();
        cdvn.dealloc();
        mdvn.dealloc();
        colformat.dealloc();
        rdsl.dealloc();
        cdsl.dealloc();
        mdsl.dealloc();
        comments.clear();
    } catch (...) {
        // Freeing must never stop the release of the matrix.
    }
}

bool tmat::emult(const tmat& a, const tmat& b) {
    // Different shapes throw rather than set errorcode.
    if (a.nr != b.nr || a.nc != b.nc)
        throw std::runtime_error("Matrices must same size for elementwise multiplication");
    const int32_t rows = a.nr;
    const int32_t cols = a.nc;
    const auto cellof = [&](int32_t i, int32_t j) {
        // A missing cell in either factor makes the product cell missing.
        if (a.isna(i, j) || b.isna(i, j)) return matrixmissing;
        return a.fget(i, j) * b.fget(i, j);
    };
    // The allocation zero-fills, so a factor that is this matrix is read first.
    std::vector<long double> result;
    const bool aliased = &a == this || &b == this;
    if (aliased)
        for (int32_t i = 1; i <= rows; ++i)
            for (int32_t j = 1; j <= cols; ++j) result.push_back(cellof(i, j));
    // Sized with zeroing, keeping the level count.
    if (!allocate(rows, cols, nm, true, true)) return false;
    std::size_t k = 0;
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j) fput(i, j, aliased ? result[k++] : cellof(i, j));
    return true;
}

void tmat::faddto(int32_t i, int32_t j, long double x) {
    // The cell's value is used as it is, so unlike faddtona a missing cell is not replaced.
    fput(i, j, fget(i, j) + x);
}

void tmat::faddtona(int32_t i, int32_t j, long double x) {
    // A missing cell takes x itself. Example: a missing cell with x = 2 becomes 2; a cell of 3
    // becomes 5.
    const long double cell = fget(i, j);
    fput(i, j, cell < missingreal ? cell + x : x);
}

void tmat::fill(long double filler, bool diagok) {
    // The diagonal is skipped whenever diagok is false, even in a non-square matrix, unlike
    // considered.
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (i != j || diagok) fput(i, j, filler);
}

void tmat::fput(int32_t, int32_t, long double) {}

bool tmat::getmarginals(tvec& r, tvec& c, bool diagok) {
    // Both vectors are allocated and zeroed, then take the row and column sums of the considered
    // cells, missing values included.
    try {
        r.allocate(nr, true);
        c.allocate(nc, true);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            if (!considered(i, j, diagok)) continue;
            const long double x = fget(i, j);
            r.fput(i, r.fget(i) + x);
            c.fput(j, c.fget(j) + x);
        }
    errorcode = 0;
    return true;
}

void tmat::iaddto(int32_t i, int32_t j, int32_t x) {
    fput(i, j, fget(i, j) + x);
}

void tmat::iput(int32_t, int32_t, int32_t) {}

void tmat::meancenter(bool diagok) {
    // The mean is over present cells, the diagonal left out unless diagok; only present cells are
    // shifted.
    const long double mean = centringstats(diagok).mean;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if ((i != j || diagok) && present(i, j)) fput(i, j, fget(i, j) - mean);
}

void tmat::nafill(bool diagok) {
    fill(matrixmissing, diagok);
}

void tmat::recode(int32_t op, long double cut, long double newval, bool diagok) {
    // Operator codes as in tiebyoperator; any other code changes nothing.
    if (op < 0 || op > 5) return;
    const auto passes = [&](long double x) {
        switch (op) {
            case 0:
                return x > cut;
            case 1:
                return x >= cut;
            case 2:
                return fequal(x, cut);
            case 3:
                return x <= cut;
            case 4:
                return x < cut;
            default:
                // Code 5 compares with plain inequality, not fnotequal as tiebyoperator does.
                return x != cut;
        }
    };
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (considered(i, j, diagok) && passes(fget(i, j))) fput(i, j, newval);
}

void tmat::recodena(float newval, bool diagok) {
    // The diagonal is protected only in a square matrix.
    const bool skipdiagonal = IsSquare() && !diagok;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (!(skipdiagonal && i == j) && isna(i, j)) fput(i, j, newval);
}

void tmat::reversecols() {
    // Columns swap pairwise from the outside in; labels follow through swapcols.
    for (int32_t a = 1, b = nc; a < b; ++a, --b) swapcols(a, b);
}

void tmat::setvbcn(int32_t i, const std::string& cname, long double x) {
    // An unknown label or a position outside the matrix stores nothing.
    const int32_t j = cdvn.lookupstr(cname, true);
    if (j >= 1 && j <= nc && i >= 1 && i <= nr) fput(i, j, x);
}

void tmat::setvbrn(const std::string& rname, int32_t j, long double x) {
    // An unknown row label stores nothing; j is not range-checked here.
    const int32_t i = rdvn.lookupstr(rname, true);
    if (i >= 1 && i <= nr) fput(i, j, x);
}

// The base sorts change nothing.
void tmat::sortcolsbylabel(char) {}

void tmat::sortrowsbyattribute(tvec&, char) {}

void tmat::sortrowsbycol(int32_t, char) {}

void tmat::sortrowsbylabel(char) {}

void tmat::standardize(bool diagok) {
    const tstatsrec stats = centringstats(diagok);
    // A spread that is not positive or is missing leaves the cells as they are, avoiding a
    // division by zero.
    if (!(stats.sd > 0) || stats.sd >= missingreal) return;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if ((i != j || diagok) && present(i, j))
                fput(i, j, (fget(i, j) - stats.mean) / stats.sd);
}

bool tmat::submatrix() {
    // Selections are sorted ascending first, so the kept rows and columns stay in their old order.
    rdsl.sort('a', nullptr);
    cdsl.sort('a', nullptr);
    const int32_t rows = rdsl.n;
    const int32_t cols = cdsl.n;
    // Gathered first: with repeated positions a cell moved early would be read again.
    const pickedcells picked = pickselected(*this, rdsl, cdsl, true);
    errorcode = 0;
    if (!allocateatleast(rows, cols)) return false;
    placeall(*this, picked, rows, cols);
    // Labels follow the same sorted selections.
    if (copyselectedlabels(rdvn, rdvn, rdsl) < 0 || copyselectedlabels(cdvn, cdvn, cdsl) < 0)
        errorcode = 1;
    nr = rows;
    nc = cols;
    // The selections are released afterwards, so the smaller matrix has no selection left.
    rdsl.dealloc();
    cdsl.dealloc();
    return errorcode == 0;
}

void tmat::swapcells(int32_t i, int32_t j, int32_t ii, int32_t jj) {
    // Both cells are read before either is written.
    const tvariant first = vget(i, j);
    const tvariant second = vget(ii, jj);
    vput(i, j, second);
    vput(ii, jj, first);
}

void tmat::swapcols(int32_t a, int32_t b) {
    for (int32_t i = 1; i <= nr; ++i) swapcells(i, a, i, b);
    // Stored labels swap too, when both positions lie within the label cells.
    if (holdscells(cdvn) && a >= 1 && b >= 1 && std::max(a, b) <= cdvn.allocn()) cdvn.swap(a, b);
}

void tmat::swaprows(int32_t, int32_t) {
    // The base cannot swap rows; it shows the box and changes nothing.
    mustoverride();
}

bool tmat::transpose() {
    abstractcall("tmat", "transpose");
}

void tmat::vaddtona(int32_t i, int32_t j, const tvariant& x) {
    const tvariant cell = vget(i, j);
    // A null or missing cell takes x itself; otherwise both are added as reals.
    if (!cell.isnull() && cell < tvariant(missingreal))
        vput(i, j, tvariant(cell.asreal() + x.asreal()));
    else
        vput(i, j, x);
}

void tmat::vaddtona(int32_t k, int32_t i, int32_t j, const tvariant& x) {
    // The same rule on level k.
    const tvariant cell = vget(k, i, j);
    if (!cell.isnull() && cell < tvariant(missingreal))
        vput(k, i, j, tvariant(cell.asreal() + x.asreal()));
    else
        vput(k, i, j, x);
}

void tmat::vput(int32_t, int32_t, const tvariant&) {}

void tmat::vput(int32_t, int32_t, int32_t, const tvariant&) {}

void tmat::zerofill(bool diagok) {
    // The diagonal is skipped whenever diagok is false, even in a non-square matrix.
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (i != j || diagok) iput(i, j, 0);
}

// ---- Allocation entry points -------------------------------------------------------------------

bool tmat::alloc(int32_t xnr, int32_t xnc) {
    // The alloc forms zero the cells and keep the level count unless one is given.
    return allocate(xnr, xnc, nm, false, true);
}

bool tmat::alloc(int32_t xnr, int32_t xnc, bool size) {
    return allocate(xnr, xnc, nm, size, true);
}

bool tmat::alloc(int32_t xnr, int32_t xnc, int32_t xnm) {
    return allocate(xnr, xnc, xnm, false, true);
}

bool tmat::alloc(int32_t xnr, int32_t xnc, int32_t xnm, bool size) {
    return allocate(xnr, xnc, xnm, size, true);
}

bool tmat::alloc(int32_t xn) {
    return allocate(xn, xn, nm, false, true);
}

bool tmat::allocsize(int32_t xnr, int32_t xnc) {
    // A negative column count makes the matrix square.
    return allocate(xnr, xnc < 0 ? xnr : xnc, nm, true, true);
}

bool tmat::allocsize(int32_t xnr, int32_t xnc, int32_t xnm) {
    return allocate(xnr, xnc, xnm, true, true);
}

bool tmat::reallocsize(int32_t xnr, int32_t xnc) {
    // Sets the dimensions without zeroing, so existing cells stay.
    return allocate(xnr, xnc, nm, true, false);
}

bool tmat::allocateatleast(int32_t xnr, int32_t xnc) {
    // Never shrinks: each dimension grows to the larger of what is held and what is asked.
    if (allocnr >= xnr && allocnc >= xnc) return true;
    return allocateonly(std::max(allocnr, xnr), std::max(allocnc, xnc));
}

void tmat::dealloc() {
    deallocate();
}

// dim 0 sizes all three label vectors, 1 columns, 2 rows, 3 levels; a failure stops the rest.
bool tmat::alloclabels(int32_t dim) {
    // A status left over from an earlier operation must not stop the sizing.
    errorcode = 0;
    if (dim == 0 || dim == 1) sizelabels(cdvn, nc);
    if (errorcode == 0 && (dim == 0 || dim == 2)) sizelabels(rdvn, nr);
    if (errorcode == 0 && (dim == 0 || dim == 3)) sizelabels(mdvn, nm);
    return errorcode == 0;
}

// ---- Dimensions ------------------------------------------------------------------------------

void tmat::setdim(int32_t xnr, int32_t xnc, int32_t xnm, bool labelstoo) {
    // A negative dimension is left as it is.
    if (xnr >= 0) {
        nr = xnr;
        if (labelstoo) setlabellength(rdvn, xnr);
    }
    if (xnc >= 0) {
        nc = xnc;
        if (labelstoo) setlabellength(cdvn, xnc);
    }
    if (xnm >= 0) {
        nm = xnm;
        if (labelstoo) setlabellength(mdvn, xnm);
    }
}

int32_t tmat::calcn() const {
    // Both positive gives the smaller. Example: nr 5 and nc 3 give 3; nr 0 and nc 4 give 4.
    if (nr > 0 && nc > 0) return std::min(nr, nc);
    if (nr > 0) return nr;
    return nc;
}

bool tmat::inrange(int32_t xnr, int32_t xnc) const {
    return xnr >= 1 && xnr <= nr && xnc >= 1 && xnc <= nc;
}

int64_t tmat::ncells() const {
    // Computed in 64 bits: 2000 x 2000 x 1000 cells is 4e9, beyond 32 bits.
    return int64_t{nr} * nc * nm;
}

bool tmat::smallenoughtodisplay() const {
    // Every dimension must be at most 250.
    return nr <= 250 && nc <= 250 && nm <= 250;
}

// ---- Cell helpers ----------------------------------------------------------------------------

void tmat::safeiput(int32_t i, int32_t j, int32_t x) {
    // A position of 0 or less is ignored; a larger one grows the matrix, and a refused growth
    // stores nothing.
    if (i <= 0 || j <= 0) return;
    if ((i > allocnr || j > allocnc) && !realloc(std::max(nr, i), std::max(nc, j), true)) return;
    iput(i, j, x);
}

bool tmat::nonzero(int32_t i, int32_t j) const {
    // Any value within 1e-7 of 0 counts as zero.
    return std::fabs(fget(i, j)) >= 1e-7L;
}

// ---- Whole-matrix operations -----------------------------------------------------------------

bool tmat::considered(int32_t i, int32_t j, bool diagok) const {
    // In a non-square matrix every cell is considered, the diagonal too.
    return i != j || diagok || !IsSquare();
}

bool tmat::present(int32_t i, int32_t j) const {
    // Present means not missing by isna and below missingreal.
    return !isna(i, j) && fget(i, j) < missingreal;
}

void tmat::copycellfrom(const tmat& m, int32_t fromi, int32_t fromj, int32_t toi, int32_t toj) {
    place(*this, pick(m, fromi, fromj, dt == m.dt), toi, toj);
}

void tmat::storecolumndata(const tvec& data, int32_t col) {
    // Only rows that exist in both get a value: the data's allocated length, not its n, limits the
    // copy.
    const int32_t rows = std::min(nr, data.allocn());
    for (int32_t i = 1; i <= rows; ++i) fput(i, col, data.fget(i));
}

int32_t tmat::storecol(int32_t col, const tvec* data, const std::string& format,
                       const std::string& name) {
    // A column below 1 means a new column after the last.
    if (col < 1) col = nc + 1;
    try {
        const int32_t rows = data != nullptr ? std::max(nr, data->n) : nr;
        // A refused sizing is thrown so that every failure ends in the one message below.
        if (!allocateatleast(rows, col)) throw allocationerror();
        nr = rows;
        if (data != nullptr) storecolumndata(*data, col);
        if (!format.empty()) colformat.safesetvalue(col, format);
        if (!name.empty()) cdvn.safesetvalue(col, name);
        // nc grows only after every step succeeded; col is returned even after a failure.
        nc = std::max(nc, col);
    } catch (const std::exception&) {
        errordlg("Unable to store results for " + name);
    }
    return col;
}

int32_t tmat::storevariable(const std::string& name, const tvec* data, const std::string& format) {
    // A column whose label already equals name is overwritten; otherwise a new one is appended.
    const int32_t col = holdscells(cdvn) ? cdvn.lookup(tvariant(name)) : 0;
    return storecol(col > 0 ? col : nc + 1, data, format, name);
}

int32_t tmat::appendcol(const std::string& name, const tvec* data, const std::string& format) {
    return storecol(nc + 1, data, format, name);
}

int32_t tmat::insertcol(int32_t k, const std::string& name, const tvec* data,
                        const std::string& format) {
    // A position of 0 or less inserts nothing and returns 0.
    if (k <= 0) return 0;
    const std::string label = name.empty() ? cdvn.prefix + std::to_string(k) : name;
    // Both lists must reach the column before which the new one goes.
    const int32_t reach = std::max(nc, k - 1);
    try {
        for (tstrvec* v : {&cdvn, &colformat}) {
            if (v->n < reach) v->reallocsize(reach);
        }
        cdvn.insertbefore(k, tvariant(label));
        colformat.insertbefore(k, tvariant(format));
    } catch (const allocationerror&) {
        errorcode = 1;
        return 0;
    }
    // The cells are grown to the new column count before they are shifted.
    if (!realloc(nr, std::max(cdvn.n, allocnc), false)) return 0;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = nc; j >= k; --j) copycell(i, j + 1, i, j);
    nc = std::max(nc, cdvn.n);
    if (data != nullptr) storecolumndata(*data, k);
    return k;
}

tvariant tmat::getrowsum(int32_t i, bool diagok) const {
    // Without any present, considered cell the result is an integer 0 rather than a Double.
    double total = 0;
    bool any = false;
    for (int32_t j = 1; j <= nc; ++j) {
        if (!considered(i, j, diagok) || !present(i, j)) continue;
        // A variant sum adds each value as a Double.
        total += static_cast<double>(fget(i, j));
        any = true;
    }
    return any ? tvariant(total) : tvariant(int32_t{0});
}

tvariant tmat::getweightedrowsum(int32_t i, const tvec& w, bool diagok) const {
    double total = 0;
    bool any = false;
    // Columns beyond the weights' allocated length are left out.
    const int32_t cols = std::min(nc, w.allocn());
    for (int32_t j = 1; j <= cols; ++j) {
        if (!considered(i, j, diagok) || !present(i, j)) continue;
        total += static_cast<double>(fget(i, j) * w.fget(j));
        any = true;
    }
    return any ? tvariant(total) : tvariant(int32_t{0});
}

tstatsrec tmat::getstats(bool diagok) const {
    // Every considered cell, missing ones entering as 1E38.
    return blockstats(1, nr, 1, nc, diagok);
}

tstatsrec tmat::getrowstats(int32_t i, bool diagok) const {
    return blockstats(i, i, 1, nc, diagok);
}

tstatsrec tmat::getcolstats(int32_t j, bool diagok) const {
    return blockstats(1, nr, j, j, diagok);
}

tstatsrec tmat::blockstats(int32_t firstrow, int32_t lastrow, int32_t firstcol, int32_t lastcol,
                           bool diagok) const {
    tunivariate stats;
    for (int32_t i = firstrow; i <= lastrow; ++i)
        for (int32_t j = firstcol; j <= lastcol; ++j)
            if (considered(i, j, diagok)) stats.addcase(present(i, j) ? fget(i, j) : 1E38L, 1E38L);
    stats.calc();
    return stats.asTstatsRec();
}

tstatsrec tmat::centringstats(bool diagok) const {
    // Only present cells, the diagonal left out unless diagok even in a non-square matrix.
    tunivariate stats;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if ((i != j || diagok) && present(i, j)) stats.addcase(fget(i, j), 1E38L);
    stats.calc();
    return stats.asTstatsRec();
}

pairofextended tmat::getminmax(long double& mi, long double& ma, bool lowerhalfonly,
                               bool diagok) const {
    // A non-square matrix is always scanned whole, diagonal included.
    if (!IsSquare()) {
        lowerhalfonly = false;
        diagok = true;
    }
    // With no cell taken, mi stays above ma; minwidthof depends on that to spot it.
    mi = std::numeric_limits<long double>::max();
    ma = -mi;
    // The lower half scans j < i from row 2.
    for (int32_t i = lowerhalfonly ? 2 : 1; i <= nr; ++i) {
        const int32_t last = lowerhalfonly ? i - 1 : nc;
        for (int32_t j = 1; j <= last; ++j) {
            if ((i == j && !diagok) || isna(i, j)) continue;
            const long double x = fget(i, j);
            if (x > ma) ma = x;
            if (x < mi) mi = x;
        }
    }
    return pairofextended{mi, ma};
}

void tmat::setdiagonal(long double diag) {
    // Only a square matrix has a diagonal set.
    if (!IsSquare()) return;
    for (int32_t i = 1; i <= nr; ++i) fput(i, i, diag);
}

void tmat::dichotomize(int32_t op, long double cutoff, int32_t diags, long double thenval,
                       long double elseval) {
    const bool square = IsSquare();
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            // Missing cells, diagonal ones too, are left missing.
            if (isna(i, j)) continue;
            const long double tested = istie(i, j, op, cutoff) ? thenval : elseval;
            if (i != j || !square) {
                fput(i, j, tested);
                continue;
            }
            // Diagonal codes: 1 missing, 2 thenval, 3 elseval, 4 the tested value as off the
            // diagonal, any other 0. Example: op 0, cut 0.5, thenval 1, elseval 0 turn 0.7 into 1.
            switch (diags) {
                case 1:
                    fput(i, j, matrixmissing);
                    break;
                case 2:
                    fput(i, j, thenval);
                    break;
                case 3:
                    fput(i, j, elseval);
                    break;
                case 4:
                    fput(i, j, tested);
                    break;
                default:
                    fput(i, j, 0);
                    break;
            }
        }
}

void tmat::symmetrize(symtype method) {
    // Only a square matrix with at least two rows is symmetrized.
    if (!IsSquare() || nr <= 1) return;
    for (int32_t a = 2; a <= nr; ++a)
        for (int32_t b = 1; b < a; ++b) {
            const double x = static_cast<double>(fget(a, b));
            const double y = static_cast<double>(fget(b, a));
            const bool xpresent = x < missingreal;
            const bool ypresent = y < missingreal;
            if (xpresent && ypresent) {
                double both = 0;
                // Example: sy_avg with 2 and 4 stores 3 in both cells; an unknown method leaves
                // the pair as it is.
                switch (method) {
                    case sy_union:
                        both = std::max(x, y);
                        break;
                    case sy_inter:
                        both = std::min(x, y);
                        break;
                    case sy_avg:
                        both = (x + y) / 2;
                        break;
                    case sy_sum:
                        both = x + y;
                        break;
                    default:
                        continue;
                }
                fput(a, b, both);
                fput(b, a, both);
            } else if (xpresent) {
                // Only (a, b) is present, so its value is mirrored.
                fput(b, a, x);
            } else {
                // With (b, a) present it is copied; with both missing (a, b) takes its missing
                // value.
                fput(a, b, y);
            }
        }
}

bool tmat::isintegervalued(bool diagok) const {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j) {
            if (!considered(i, j, diagok) || !present(i, j)) continue;
            // Any considered, present value that is not whole makes the matrix non-integer.
            if (!wholevalue(fget(i, j))) return false;
        }
    return true;
}

bool tmat::wholevalue(long double x) {
    // A value within 1e-6 of its truncation counts as whole. Example: 2.0000005 does.
    return !(std::fabs(x - std::trunc(x)) > 1e-6L);
}

bool tmat::Is1mode() const {
    // One-mode means square with every row label equal to the column label at the same position.
    if (!IsSquare()) return false;
    for (int32_t i = 1; i <= nr; ++i)
        if (getrowlabel(i) != getcollabel(i)) return false;
    return true;
}

int32_t tmat::getmodes() const {
    // Counts the label pairs whose sameness is 1: one pair gives 2, two pairs -1, none or all
    // three 1.
    const int32_t same =
        (cdvn.sameness(rdvn) == 1) + (cdvn.sameness(mdvn) == 1) + (rdvn.sameness(mdvn) == 1);
    switch (same) {
        case 1:
            return 2;
        case 2:
            return -1;
        default:
            return 1;
    }
}

// ---- Text output -----------------------------------------------------------------------------

std::string csvfield(const std::string& text) {
    // A quote inside a field is doubled, or every reader would end the field there.
    std::string quoted = "\"";
    // Every field is quoted. Example: a"b becomes "a""b".
    for (char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

void tmat::writecsv(textrec& f) const {
    // The header starts with an ID field, then the column labels.
    std::string line = csvfield("ID") + ",";
    for (int32_t j = 1; j <= nc; ++j) line += csvfield(getcollabel(j)) + (j < nc ? "," : "");
    f.writeln(line);
    for (int32_t i = 1; i <= nr; ++i) {
        // Each row starts with its label, followed by a comma and a space, then the cells as
        // variant texts.
        line = csvfield(getrowlabel(i)) + ", ";
        for (int32_t j = 1; j <= nc; ++j)
            line += csvfield(vget(i, j).asstring()) + (j < nc ? "," : "");
        f.writeln(line);
    }
}

void tmat::displayasmatrix(textrec& f, int32_t w, int32_t d) const {
    // The text form omits the writer form's extra blank lines and its least label width of 1.
    writelisting(w, d, false, [&f](const std::string& line) { f.writeln(line); });
}

void tmat::displayasmatrix(tstreamwriter& f, int32_t w, int32_t d) const {
    writelisting(w, d, true, [&f](const std::string& line) { f.writeline(line); });
}

void tmat::displayasmatrix(const std::string& fn, int32_t w, int32_t d) const {
    tstreamwriter f;
    // A file that cannot be opened throws before anything is written.
    if (f.open(fn, false) != 0)
        throw std::runtime_error("ERROR: Unable to open file " + fn + " for OUTPUT.");
    displayasmatrix(f, w, d);
    f.close();
}

int32_t tmat::getminwidth(int32_t d, int32_t num, bool diagok) const {
    long double mi = 0;
    long double ma = 0;
    // Scans the whole matrix, so the width fits the widest value shown.
    getminmax(mi, ma, false, diagok);
    return minwidthof(mi, ma, d, num);
}

int32_t tmat::minwidthof(long double mi, long double ma, int32_t d, int32_t num) {
    // Without any present value the extremes are still their start values, whose logarithm
    // would make columns thousands of characters wide.
    if (mi > ma) mi = ma = 0;
    const long double m = std::max(std::fabs(mi), std::fabs(ma));
    // Example: mi -3.5, ma 120, d 2: trunc(log10 120) = 2, so width = 1 + 2 + 2 + 1 = 6, and 7
    // with the minus sign.
    int32_t width = (d != 0 ? 1 : 0) + static_cast<int32_t>(std::trunc(log10(m))) + std::abs(d) + 1;
    if (mi < 0 || realstr(mi, 0, 3).find('-') != std::string::npos) ++width;
    // The width also fits num's digits.
    return std::max(width, static_cast<int32_t>(std::trunc(log10(num))) + 1);
}

void tmat::listingformat(int32_t& w, int32_t& d, bool absolutedefault) const {
    // A negative d becomes 0 for an integer-valued matrix, else defaultdecimals, made positive
    // when absolutedefault.
    if (d < 0) {
        if (isintegervalued(true))
            d = 0;
        else
            d = absolutedefault ? std::abs(defaultdecimals) : defaultdecimals;
    }
    if (w < 0) w = defaultwidth;
    // A width of 0 asks for the least width that fits the values.
    if (w == 0) w = getminwidth(d, nc, true);
}

int32_t tmat::listinglabelwidth() const {
    // The longest stored label, or the digits of the row count when labels are generated.
    if (holdscells(rdvn)) return nr > 0 ? rdvn.getmaxlength(nr) : 0;
    return static_cast<int32_t>(intstr(nr, 0).size());
}

std::vector<std::string> tmat::listingheading(int32_t first, int32_t last, int32_t margin,
                                              int32_t w, bool colnumbers) const {
    std::vector<std::string> lines;
    const std::string left(static_cast<std::size_t>(std::max(margin, 0)), ' ');
    // One line per piece of w characters of the longest text, each piece right-aligned.
    const auto addpieces = [&](const auto& textof) {
        if (w < 1) return;
        int64_t longest = 0;
        for (int32_t j = first; j <= last; ++j)
            longest = std::max(longest, static_cast<int64_t>(utf8length(textof(j))));
        // Example: w 4 and a longest label of 10 characters give 3 lines, with characters 1-4, 5-8
        // and 9-10.
        const int64_t pieces = (longest + w - 1) / w;
        for (int64_t b = 0; b < pieces; ++b) {
            std::string line = left;
            for (int32_t j = first; j <= last; ++j)
                line += padleft(utf8copy(textof(j), b * w + 1, w), w, U' ') + ' ';
            lines.push_back(line);
        }
    };
    const auto label = [&](int32_t j) { return getcollabel(j); };
    // Column numbers are written only when stored labels exist and colnumbers is set.
    if (holdscells(cdvn) && colnumbers) addpieces([](int32_t j) { return std::to_string(j); });
    addpieces(label);
    std::string rule = left;
    for (int32_t j = first; j <= last; ++j) rule += dashes(w) + ' ';
    lines.push_back(rule);
    return lines;
}

std::string tmat::listingcells(int32_t i, int32_t first, int32_t last, int32_t w, int32_t d) const {
    std::string text;
    for (int32_t j = first; j <= last; ++j) {
        // A missing cell shows as w blanks.
        if (isna(i, j))
            text += std::string(static_cast<std::size_t>(std::max(w, 0)), ' ');
        else
            text += realstr(fget(i, j), w, d);
        text += ' ';
    }
    return text;
}

void tmat::writelisting(int32_t w, int32_t d, bool writerform,
                        const std::function<void(const std::string&)>& line) const {
    listingformat(w, d, false);
    int32_t labelwidth = listinglabelwidth();
    if (writerform) labelwidth = std::max(labelwidth, 1);
    line(title);
    line("");
    // The margin, 5 + 1 + labelwidth + 1, matches each row's 5-character number, a space, the
    // label and a space.
    for (const std::string& heading :
         listingheading(1, nc, 5 + 1 + labelwidth + 1, w, writecolnumbers))
        line(heading);
    const bool numbered = holdscells(rdvn) && writerownumbers;
    for (int32_t i = 1; i <= nr; ++i)
        line((numbered ? intstr(i, 5) : std::string(5, ' ')) + ' ' +
             rdvn.getlabel(i, labelwidth) + ' ' + listingcells(i, 1, nc, w, d));
    line("");
    if (!writerform) line("");
    if (writedimensions)
        line(std::to_string(nr) + " rows, " + std::to_string(nc) + " columns, " +
             std::to_string(nm) + " levels.");
    if (writerform) line("");
}

// ---- Labels ----------------------------------------------------------------------------------

std::string tmat::getrowlabel(int32_t i) const {
    // Width 0 asks for the label as it is.
    return rdvn.getlabel(i, 0);
}

std::string tmat::getcollabel(int32_t j) const {
    return cdvn.getlabel(j, 0);
}

std::string tmat::getmatlabel(int32_t k) const {
    return mdvn.getlabel(k, 0);
}

bool tmat::copylabels(const tmat& m) {
    // Unlike copyifheld, empty label vectors are copied too; the level labels then take the length
    // nm.
    try {
        rdvn.copy(m.rdvn);
        cdvn.copy(m.cdvn);
        mdvn.copy(m.mdvn);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    setlabellength(mdvn, nm);
    return true;
}

bool tmat::fillselections(bool relationstoo) {
    // An allocationerror from any list ends as errorcode 1 and false.
    try {
        fillselection(rdsl, nr);
        fillselection(cdsl, nc);
        if (relationstoo) fillselection(mdsl, nm);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    return true;
}

bool tmat::trygetcol(const std::string& colstr, int32_t& col) const {
    col = 0;
    // A row-label key gives true with col 0.
    if (matchkey(colstr, rowlabelkeys, true)) return true;
    int32_t number = 0;
    if (parseinteger(colstr, number, false, 0) == 0) {
        col = number;
        // Without stored labels a number is accepted when it is at most cdvn.n; otherwise a label
        // match found by lookupstr replaces it. Example: "3" with no such label keeps col 3.
        if (!holdscells(cdvn)) return col <= cdvn.n;
    }
    const int32_t found = cdvn.lookupstr(colstr, false);
    if (found > 0) col = found;
    return col > 0;
}

}  // namespace gravlin
