#include "lib/utmat.h"

#include <algorithm>
#include <cmath>

#include "lib/ufile.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/ustats.h"

namespace gravlin {

namespace {

// Texts of a column reference that mean the row labels.
constexpr const char* rowlabelkeys = "alpha|row|lab";

// The box the base shows for operations only a concrete matrix can do.
void mustoverride() {
    messages().box(boxkind::plain, "must override", boxbuttons::ok);
}

// Whether a label vector holds cells ("has values").
bool holdscells(const tstrvec& v) {
    return v.hasval(0);
}

// Sets the length of a label vector that holds cells; cells it lacks are added empty. A label
// vector without cells is left alone, so that generated labels stay in force.
void setlabellength(tstrvec& v, int32_t len) {
    if (!holdscells(v)) return;
    if (len > v.allocn()) {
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
    try {
        if (!v.allocsize(len, false)) errorcode = 1;
    } catch (const allocationerror&) {
        errorcode = 1;
    }
}

// Sizes v to len cells for a copy out of the matrix; false when it cannot be sized.
bool sizetarget(tvec& v, int32_t len) {
    try {
        return v.allocsize(len, true);
    } catch (const allocationerror&) {
        return false;
    }
}

// Empties a selection list into "all positions": a sized tdsl holds 1..len.
void fillselection(tdsl& list, int32_t len) {
    if (list.n == 0) list.allocsize(len, true);
}

}  // namespace

tmat::tmat() {
    rdvn.name = "row";
    cdvn.name = "column";
    mdvn.name = "relation";
    comments.setdelimiter(U'|');
}

tmat::~tmat() {
    destroyconstituents();
}

void tmat::notimplemented(const char* operation) const {
    throw std::logic_error(std::string("not implemented: ") + operation);
}

void tmat::allocationfailed() {
    errorcode = 1;
    allocnr = allocnc = allocnm = 0;
    vptr = nullptr;
}

// ---- Virtual operations, in slot order -------------------------------------------------------

bool tmat::addkeypair(const std::string& s, long double v, int32_t i) {
    if (!realloc(nr + 1, std::max(nc, i), true)) return false;
    fput(nr, i, v);
    try {
        rdvn.reallocsize(nr);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    rdvn.setvalue(nr, s);
    return true;
}

bool tmat::adjacent(int32_t i, int32_t j) const {
    return iget(i, j) > 0;
}

bool tmat::allocate(int32_t, int32_t, int32_t, bool, bool) {
    abstractcall("tmat", "allocate");
}

bool tmat::allocateonly(int32_t xnr, int32_t xnc) {
    return allocate(xnr, xnc, nm, false, false);
}

long double tmat::colsum(int32_t j, bool) const {
    long double sum = 0;
    for (int32_t i = 1; i <= nr; ++i) sum += fget(i, j);
    return sum;
}

bool tmat::copy(const tmat& m) {
    if (copydef(m)) copyval(m);
    return errorcode == 0;
}

bool tmat::copydef(const tmat&) {
    notimplemented("copydef");
}

bool tmat::copydefdsl(tmat&) {
    notimplemented("copydefdsl");
}

bool tmat::copydeftransposed(const tmat&) {
    notimplemented("copydeftransposed");
}

bool tmat::copydsl(tmat& m) {
    return copydefdsl(m) && copyvaldsl(m);
}

bool tmat::copyval(const tmat&) {
    notimplemented("copyval");
}

bool tmat::copyvaldsl(tmat&) {
    notimplemented("copyvaldsl");
}

bool tmat::copyvaltransposed(const tmat&) {
    notimplemented("copyvaltransposed");
}

long double tmat::correlaterows(int32_t i, int32_t j, bool) const {
    tbivariate pairs;
    for (int32_t k = 1; k <= nc; ++k) pairs.addcase(fget(i, k), fget(j, k));
    pairs.calc();
    return pairs.corr();
}

bool tmat::equal(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
    return fequal(fget(i1, j1), fget(i2, j2));
}

bool tmat::extractcolumn(tvec& c, int32_t wc) const {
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
    if (!sizetarget(v, nc)) return false;
    for (int32_t j = 1; j <= nc; ++j) v.vput(j, vget(w, j));
    return true;
}

long double tmat::fget(int32_t, int32_t) const {
    return 0;
}

long double tmat::getvbcn(int32_t i, const std::string& cname) const {
    const int32_t j = cdvn.lookupstr(cname, true);
    if (j < 1 || j > nc || i < 1 || i > nr) return matrixmissing;
    return fget(i, j);
}

long double tmat::getvbrn(const std::string& rname, int32_t j) const {
    const int32_t i = rdvn.lookupstr(rname, true);
    if (i < 1 || i > nr) return matrixmissing;
    return fget(i, j);
}

bool tmat::hasval() const {
    return mptr() != nullptr || allocnr > 0 || allocnc > 0;
}

int32_t tmat::iget(int32_t, int32_t) const {
    return 0;
}

bool tmat::isautomorphism(const tivec& p) const {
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
    if (!IsSquare()) return false;
    for (int32_t a = 2; a <= nr; ++a)
        for (int32_t b = 1; b < a; ++b)
            if (!equal(a, b, b, a)) return false;
    return true;
}

bool tmat::istie(int32_t i, int32_t j, int32_t op, long double cut) const {
    if (isna(i, j)) return false;
    const long double x = fget(i, j);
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

bool tmat::isvalid(int32_t i, int32_t j) const {
    return vget(i, j) < vmissing;
}

bool tmat::IsValued(bool) {
    notimplemented("IsValued");
}

bool tmat::loadmat(ufile& f) {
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

void* tmat::mptr() const {
    return nullptr;
}

bool tmat::product(const tmat&, const tmat&, bool) {
    notimplemented("product");
}

bool tmat::realloc(int32_t xnr, int32_t xnc, bool size) {
    return allocate(xnr, xnc, nm, size, false);
}

bool tmat::reordercols(const tivec&) {
    notimplemented("reordercols");
}

bool tmat::reorderrows(const tivec&) {
    notimplemented("reorderrows");
}

int32_t tmat::replacecol(int32_t, const tvec*, const std::string&, const std::string&) {
    notimplemented("replacecol");
}

bool tmat::resizerowsto(int32_t, bool) {
    return false;
}

long double tmat::rowsum(int32_t i, bool) const {
    long double sum = 0;
    for (int32_t j = 1; j <= nc; ++j) sum += fget(i, j);
    return sum;
}

void* tmat::rptr(int32_t) const {
    return nullptr;
}

bool tmat::sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const {
    return vget(i1, j1) == vget(i2, j2);
}

bool tmat::savemat(ufile&) {
    mustoverride();
    return false;
}

bool tmat::savematdsl(ufile& f) {
    try {
        fillselection(rdsl, nr);
        fillselection(cdsl, nc);
        fillselection(mdsl, nm);
    } catch (const allocationerror&) {
        errorcode = 1;
        return false;
    }
    return savemat(f);
}

std::string tmat::sget(int32_t i, int32_t j) const {
    const long double x = fget(i, j);
    return x < missingreal ? realstr(x, 0, 3) : std::string();
}

bool tmat::transposesquarematrix() {
    notimplemented("transposesquarematrix");
}

tvariant tmat::vget(int32_t, int32_t) const {
    return tvariant();
}

tvariant tmat::vget(int32_t, int32_t, int32_t) const {
    return tvariant();
}

void tmat::addtie(int32_t i, int32_t j) {
    iput(i, j, 1);
}

bool tmat::appendrows(const tmat&) {
    notimplemented("appendrows");
}

void tmat::clear() {
    nr = nc = nm = 0;
    nd = 2;
    zerofill(true);
}

void tmat::copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj) {
    vput(toi, toj, vget(fromi, fromj));
}

bool tmat::copycol2vec(tvec& v, int32_t c) const {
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
    if (c <= 0) c = nc + 1;
    if (c > allocnc && !realloc(std::max(allocnr, nr), c, false)) return false;
    nc = std::max(nc, c);
    for (int32_t i = 1; i <= nr; ++i) fput(i, c, v.fget(i));
    return true;
}

bool tmat::copyvec2row(const tvec& v, int32_t r) {
    if (r > nr && !realloc(r, nc, true)) return false;
    for (int32_t j = 1; j <= nc; ++j) vput(r, j, v.vget(j));
    return true;
}

void tmat::deallocate() {
    abstractcall("tmat", "deallocate");
}

void tmat::deletecol(int32_t c) {
    const int32_t oldnc = nc;
    --nc;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = c + 1; j <= oldnc; ++j) copycell(i, j - 1, i, j);
    if (holdscells(cdvn) && c >= 1 && c <= cdvn.n) cdvn.DeleteJth(c);
}

void tmat::deleterow(int32_t r) {
    const int32_t oldnr = nr;
    --nr;
    for (int32_t j = 1; j <= nc; ++j)
        for (int32_t i = r + 1; i <= oldnr; ++i) copycell(i - 1, j, i, j);
    if (holdscells(rdvn) && r >= 1 && r <= rdvn.n) rdvn.DeleteJth(r);
}

void tmat::destroyconstituents() {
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

bool tmat::emult(const tmat&, const tmat&) {
    notimplemented("emult");
}

void tmat::faddto(int32_t i, int32_t j, long double x) {
    fput(i, j, fget(i, j) + x);
}

void tmat::faddtona(int32_t i, int32_t j, long double x) {
    const long double cell = fget(i, j);
    fput(i, j, cell < missingreal ? cell + x : x);
}

void tmat::fill(long double filler, bool diagok) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (i != j || diagok) fput(i, j, filler);
}

void tmat::fput(int32_t, int32_t, long double) {}

bool tmat::getmarginals(tvec&, tvec&, bool) {
    notimplemented("getmarginals");
}

void tmat::iaddto(int32_t i, int32_t j, int32_t x) {
    fput(i, j, fget(i, j) + x);
}

void tmat::iput(int32_t, int32_t, int32_t) {}

void tmat::meancenter(bool) {
    notimplemented("meancenter");
}

void tmat::nafill(bool diagok) {
    fill(matrixmissing, diagok);
}

void tmat::recode(int32_t, long double, long double, bool) {
    notimplemented("recode");
}

void tmat::recodena(float newval, bool diagok) {
    const bool skipdiagonal = IsSquare() && !diagok;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (!(skipdiagonal && i == j) && isna(i, j)) fput(i, j, newval);
}

void tmat::reversecols() {
    for (int32_t a = 1, b = nc; a < b; ++a, --b) swapcols(a, b);
}

void tmat::setvbcn(int32_t i, const std::string& cname, long double x) {
    const int32_t j = cdvn.lookupstr(cname, true);
    if (j >= 1 && j <= nc && i >= 1 && i <= nr) fput(i, j, x);
}

void tmat::setvbrn(const std::string& rname, int32_t j, long double x) {
    const int32_t i = rdvn.lookupstr(rname, true);
    if (i >= 1 && i <= nr) fput(i, j, x);
}

void tmat::sortcolsbylabel(char) {}

void tmat::sortrowsbyattribute(tvec&, char) {}

void tmat::sortrowsbycol(int32_t, char) {}

void tmat::sortrowsbylabel(char) {}

void tmat::standardize(bool) {
    notimplemented("standardize");
}

bool tmat::submatrix() {
    notimplemented("submatrix");
}

void tmat::swapcells(int32_t i, int32_t j, int32_t ii, int32_t jj) {
    const tvariant first = vget(i, j);
    const tvariant second = vget(ii, jj);
    vput(i, j, second);
    vput(ii, jj, first);
}

void tmat::swapcols(int32_t a, int32_t b) {
    for (int32_t i = 1; i <= nr; ++i) swapcells(i, a, i, b);
    if (holdscells(cdvn) && a >= 1 && b >= 1 && std::max(a, b) <= cdvn.allocn()) cdvn.swap(a, b);
}

void tmat::swaprows(int32_t, int32_t) {
    mustoverride();
}

bool tmat::transpose() {
    abstractcall("tmat", "transpose");
}

void tmat::vaddtona(int32_t i, int32_t j, const tvariant& x) {
    const tvariant cell = vget(i, j);
    if (!cell.isnull() && cell < tvariant(missingreal))
        vput(i, j, tvariant(cell.asreal() + x.asreal()));
    else
        vput(i, j, x);
}

void tmat::vaddtona(int32_t k, int32_t i, int32_t j, const tvariant& x) {
    const tvariant cell = vget(k, i, j);
    if (!cell.isnull() && cell < tvariant(missingreal))
        vput(k, i, j, tvariant(cell.asreal() + x.asreal()));
    else
        vput(k, i, j, x);
}

void tmat::vput(int32_t, int32_t, const tvariant&) {}

void tmat::vput(int32_t, int32_t, int32_t, const tvariant&) {}

void tmat::zerofill(bool diagok) {
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t j = 1; j <= nc; ++j)
            if (i != j || diagok) iput(i, j, 0);
}

// ---- Allocation entry points -------------------------------------------------------------------

bool tmat::alloc(int32_t xnr, int32_t xnc) {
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
    return allocate(xnr, xnc < 0 ? xnr : xnc, nm, true, true);
}

bool tmat::allocsize(int32_t xnr, int32_t xnc, int32_t xnm) {
    return allocate(xnr, xnc, xnm, true, true);
}

bool tmat::reallocsize(int32_t xnr, int32_t xnc) {
    return allocate(xnr, xnc, nm, true, false);
}

bool tmat::allocateatleast(int32_t xnr, int32_t xnc) {
    if (allocnr >= xnr && allocnc >= xnc) return true;
    return allocateonly(std::max(allocnr, xnr), std::max(allocnc, xnc));
}

void tmat::dealloc() {
    deallocate();
}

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
    if (nr > 0 && nc > 0) return std::min(nr, nc);
    if (nr > 0) return nr;
    return nc;
}

bool tmat::inrange(int32_t xnr, int32_t xnc) const {
    return xnr >= 1 && xnr <= nr && xnc >= 1 && xnc <= nc;
}

int64_t tmat::ncells() const {
    return int64_t{nr} * nc * nm;
}

bool tmat::smallenoughtodisplay() const {
    return nr <= 250 && nc <= 250 && nm <= 250;
}

// ---- Cell helpers ----------------------------------------------------------------------------

void tmat::safeiput(int32_t i, int32_t j, int32_t x) {
    if (i <= 0 || j <= 0) return;
    if ((i > allocnr || j > allocnc) && !realloc(std::max(nr, i), std::max(nc, j), true)) return;
    iput(i, j, x);
}

bool tmat::nonzero(int32_t i, int32_t j) const {
    return std::fabs(fget(i, j)) >= 1e-7L;
}

// ---- Labels ----------------------------------------------------------------------------------

std::string tmat::getrowlabel(int32_t i) const {
    return rdvn.getlabel(i, 0);
}

std::string tmat::getcollabel(int32_t j) const {
    return cdvn.getlabel(j, 0);
}

std::string tmat::getmatlabel(int32_t k) const {
    return mdvn.getlabel(k, 0);
}

bool tmat::copylabels(const tmat& m) {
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

bool tmat::trygetcol(const std::string& colstr, int32_t& col) const {
    col = 0;
    if (matchkey(colstr, rowlabelkeys, true)) return true;
    int32_t number = 0;
    if (parseinteger(colstr, number, false, 0) == 0) {
        col = number;
        if (!holdscells(cdvn)) return col <= cdvn.n;
    }
    const int32_t found = cdvn.lookupstr(colstr, false);
    if (found > 0) col = found;
    return col > 0;
}

}  // namespace gravlin
