/*
 * Stores a directed graph as one alter list per ego, kept in egos with slot 0 allocated while
 * every loop here runs over egos 1..nr, and presents it both as a 0/1 matrix and as editable
 * lists. Construction (alloc, addrows, the Copy methods, loadmat) sizes the lists first and then
 * appends arcs; queries read each list's count n and its cells 1..n. Every distance and reach
 * method goes through search, a breadth-first walk that leaves unreached nodes at the value nr, so
 * callers test against nr. Strongly connected components come from an iterative walk, and listings
 * and file output follow each list in stored order.
 */
#include "lib/utnodelist.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>

#include "lib/ufile.h"
#include "lib/ug2centralitymeasures.h"
#include "lib/umessages.h"
#include "lib/utextio.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"

namespace gravlin {

namespace {

// An attribute value of node v; 0 beyond the vector's cells.
int32_t attrof(const tivec& a, int32_t v) {
    return v >= 1 && v <= a.allocn() ? a.getvalue(v) : 0;
}

// Sizes v to count cells (length count) when it has fewer.
void sizeifshort(tvec& v, int32_t count) {
    if (needscells(v, count)) v.allocsize(count, true);
}

// Sizes d to rows x cols when its allocation is smaller in either dimension.
void sizeifshort(tmat& d, int32_t rows, int32_t cols) {
    if (d.allocnr < rows || d.allocnc < cols) d.allocsize(rows, cols);
}

}  // namespace

// True when v holds fewer than count cells; the sizeifshort helpers use it so vectors already
// large enough are left as they are.
bool needscells(const tvec& v, int32_t count) {
    return v.allocn() < count;
}

tnodelist::tnodelist() = default;

tnodelist::~tnodelist() {
    deallocate();
}

// ---- Storage -------------------------------------------------------------------------------

std::unique_ptr<tivec> tnodelist::newlist(int32_t capacity) {
    // A capacity of zero or less leaves the vector unallocated; addrows relies on this for its
    // spare rows.
    auto v = std::make_unique<tivec>();
    if (capacity > 0) v->allocate(capacity, true);
    return v;
}

bool tnodelist::alloc(int32_t xnr, int32_t xnc) {
    try {
        // Estimates the footprint as xnr+1 lists (slot 0 plus one per ego), each a tivec header
        // plus xnc+1 four-byte cells; for xnr=100, xnc=9 that is 101 x (sizeof(tivec) + 40) bytes.
        // Negative sizes count as 0.
        const int64_t lists = int64_t{std::max(xnr, 0)} + 1;
        const int64_t bytes = lists * (static_cast<int64_t>(sizeof(tivec)) +
                                       (int64_t{std::max(xnc, 0)} + 1) * 4);
        if (!allocationallowed(bytes)) throw std::bad_alloc();
        // The lists are built in a separate vector and swapped in only once all of them exist, so
        // egos is never left half built.
        std::vector<std::unique_ptr<tivec>> made;
        made.reserve(static_cast<std::size_t>(lists));
        for (int64_t i = 0; i < lists; ++i) made.push_back(newlist(xnc));
        egos.swap(made);
    } catch (const std::exception&) {
        // On any failure, including a refused estimate, the old lists are released and the sizes
        // zeroed before rethrowing with the requested sizes as the message, so the object ends up
        // empty rather than as it was.
        std::vector<std::unique_ptr<tivec>>().swap(egos);
        allocnr = allocnc = 0;
        vptr = nullptr;
        throw std::runtime_error(std::to_string(xnr) + " " + std::to_string(xnc));
    }
    allocnr = xnr;
    allocnc = xnc;
    allocnm = 1;
    vptr = &egos;
    return true;
}

bool tnodelist::allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool) {
    // Each list starts with a single cell whatever xnc is; the lists grow as alters are written.
    alloc(xnr, 1);
    if (setsize) setdim(xnr, xnc, xnm, false);
    return true;
}

void tnodelist::deallocate() {
    // Swapping with an empty vector releases the storage, which clear() alone would keep.
    std::vector<std::unique_ptr<tivec>>().swap(egos);
    allocnr = allocnc = 0;
    vptr = nullptr;
}

void tnodelist::addrows(int32_t numrows, int32_t cushion) {
    // nr grows at once, but storage grows only when allocnr falls short, and then to nr+cushion;
    // with nr=allocnr=5, addrows(1,10) gives nr=6 and lists up to slot 16.
    nr += numrows;
    if (allocnr >= nr) return;
    const int32_t rows = nr + cushion;
    while (static_cast<int32_t>(egos.size()) <= rows) egos.push_back(newlist(0));
    allocnr = rows;
    vptr = &egos;
}

void tnodelist::Clear() {
    for (int32_t i = 1; i <= nr; ++i)
        if (tivec* a = list(i)) {
            // Keeps each list's allocation and nr; only the cells, count and cursor are reset.
            std::fill(a->cell.begin(), a->cell.end(), 0);
            a->n = 0;
            a->idx = 0;
        }
}

void tnodelist::zerofill(bool diagok) {
    for (int32_t i = 1; i <= nr; ++i) {
        tivec* a = list(i);
        if (a == nullptr) continue;
        // Every arc is dropped; when diagok is false an ego whose list held itself gets that one
        // self-arc back, so only loops survive.
        const bool loop = !diagok && a->contains(i);
        std::fill(a->cell.begin(), a->cell.end(), 0);
        a->n = 0;
        a->idx = 0;
        if (loop) a->iappend(i);
    }
}

tivec* tnodelist::list(int32_t ego) const {
    // Out-of-range egos give null, which every caller here treats as an empty list; slot 0 is a
    // real list.
    if (ego < 0 || ego >= static_cast<int32_t>(egos.size())) return nullptr;
    return egos[static_cast<std::size_t>(ego)].get();
}

// ---- Matrix view ---------------------------------------------------------------------------

long double tnodelist::fget(int32_t i, int32_t j) const {
    return iget(i, j);
}

int32_t tnodelist::iget(int32_t i, int32_t j) const {
    // Reads 1 when j appears anywhere in i's list (findalter gives a position above zero), so
    // duplicated alters still read as 1.
    return findalter(i, j) > 0 ? 1 : 0;
}

tvariant tnodelist::vget(int32_t i, int32_t j) const {
    return tvariant(iget(i, j));
}

void tnodelist::fput(int32_t i, int32_t j, long double x) {
    // Any positive value adds the arc once; zero or negative removes it.
    if (x > 0)
        addalter(i, j);
    else
        removealter(i, j);
}

void tnodelist::vput(int32_t i, int32_t j, const tvariant& x) {
    int32_t v = 0;
    // Non-integer values, and integers other than 0 and 1, leave the list unchanged.
    if (!x.tryinteger(v)) return;
    if (v == 0)
        removealter(i, j);
    else if (v == 1)
        addalter(i, j);
}

void tnodelist::recode(int32_t, long double, long double, bool) {}

int32_t tnodelist::getvalue(int32_t i, int32_t j) const {
    const tivec* a = list(i);
    // Here j is a position within i's list, not a node; the bound is the allocation, not the count
    // n, so cells past n are readable too.
    return a != nullptr && j >= 0 && j <= a->allocn() ? a->getvalue(j) : 0;
}

void tnodelist::putvalue(int32_t i, int32_t j, int32_t v) {
    tivec* a = list(i);
    if (a == nullptr || j < 1) return;
    // Grows the list to j cells when needed but leaves the count n alone, so a value written past
    // n stays outside loops over 1..n.
    if (a->allocn() < j) a->allocate(j, false);
    a->setvalue(j, v);
}

bool tnodelist::altertie(int32_t e, int32_t ith, int32_t jth) const {
    // Tests whether e's ith alter has an arc to e's jth alter, that is, a tie between two of e's
    // neighbours.
    return isarc(getvalue(e, ith), getvalue(e, jth));
}

// ---- Alter lists ---------------------------------------------------------------------------

int32_t tnodelist::getnumalters(int32_t ego) const {
    const tivec* a = list(ego);
    return a != nullptr ? a->n : 0;
}

void tnodelist::setnumalters(int32_t ego, int32_t num) {
    tivec* a = list(ego);
    if (a == nullptr || num < 0) return;
    // Raising the count exposes cells between the old and new count with whatever they held.
    if (a->allocn() < num) a->allocate(num, false);
    a->n = num;
}

void tnodelist::setalters(int32_t ego, const tivec& alts) {
    if (tivec* a = list(ego)) a->Assign(alts, laCopy);
}

void tnodelist::copyalters(int32_t ego, tivec& alts) const {
    if (const tivec* a = list(ego)) alts.Assign(*a, laCopy);
}

int32_t tnodelist::appendalter(int32_t ego, int32_t alter) {
    tivec* a = list(ego);
    return a != nullptr ? a->iappend(alter) : 0;
}

int32_t tnodelist::addalter(int32_t ego, int32_t alter) {
    tivec* a = list(ego);
    return a != nullptr ? a->iappendifnew(alter) : 0;
}

void tnodelist::addlist(int32_t ego, const tivec& list) {
    // Adds one row, with room for ten more, before copying, so ego is expected to be the new row
    // nr; any other ego has its list overwritten while nr still grows.
    addrows(1, 10);
    setalters(ego, list);
}

int32_t tnodelist::egosof(tivec& egolist, int32_t alter) const {
    // Finds in-neighbours by testing every ego's list; the count is reset first, so egolist holds
    // only this call's result.
    egolist.n = 0;
    for (int32_t ego = 1; ego <= nr; ++ego)
        if (isarc(ego, alter)) egolist.iappend(ego);
    return egolist.n;
}

int32_t tnodelist::findalter(int32_t ego, int32_t alter) const {
    const tivec* a = list(ego);
    return a != nullptr ? a->ilookup(alter) : 0;
}

bool tnodelist::isedge(int32_t ego, int32_t alter) const {
    return isarc(ego, alter) || isarc(alter, ego);
}

bool tnodelist::reciprocated(int32_t ego, int32_t alter) const {
    return isarc(ego, alter) && isarc(alter, ego);
}

void tnodelist::addedge(int32_t ego, int32_t alter) {
    // Each direction is added only when absent, so with ego equal to alter a single self-arc
    // results.
    addalter(ego, alter);
    addalter(alter, ego);
}

void tnodelist::removealter(int32_t ego, int32_t alter) {
    // Deletes by value, whereas removejth deletes by position in the list.
    if (tivec* a = list(ego)) a->iDeletevalue(alter);
}

void tnodelist::removeedge(int32_t ego, int32_t alter) {
    removealter(ego, alter);
    removealter(alter, ego);
}

void tnodelist::removejth(int32_t ego, int32_t jth) {
    if (tivec* a = list(ego)) a->DeleteJth(jth);
}

void tnodelist::isolatenode(int32_t node) {
    // Empties the node's own list, then strips it from every ego 1..calcn(), dropping both its
    // out- and in-arcs; the slot itself remains.
    if (tivec* a = list(node)) a->n = 0;
    for (int32_t ego = 1; ego <= calcn(); ++ego) removealter(ego, node);
}

void tnodelist::removeego(int32_t ego) {
    if (list(ego) == nullptr) return;
    // Erasing shifts every later list down one slot, so egos above ego are renumbered while alter
    // numbers inside lists keep their old values; removenode isolates first so no list still names
    // the removed node.
    egos.erase(egos.begin() + ego);
    --nr;
    --allocnr;
}

void tnodelist::removenode(int32_t node) {
    isolatenode(node);
    removeego(node);
}

void tnodelist::removereflexiveties() {
    for (int32_t ego = 1; ego <= nr; ++ego) removealter(ego, ego);
}

std::unique_ptr<tivec> tnodelist::getcombinedalters(int32_t i, int32_t j) const {
    auto r = std::make_unique<tivec>();
    // Union, intersection and symmetric difference are all built with tivec's Assign; when either
    // list is missing the result is empty, even for the union.
    if (list(i) && list(j)) r->Assign(*list(i), laOr, list(j));
    return r;
}

std::unique_ptr<tivec> tnodelist::getcommonalters(int32_t i, int32_t j) const {
    auto r = std::make_unique<tivec>();
    if (list(i) && list(j)) r->Assign(*list(i), laAnd, list(j));
    return r;
}

std::unique_ptr<tivec> tnodelist::getexclusivealters(int32_t i, int32_t j) const {
    auto r = std::make_unique<tivec>();
    if (list(i) && list(j)) r->Assign(*list(i), laXor, list(j));
    return r;
}

// ---- Cursors -------------------------------------------------------------------------------

void tnodelist::resetnextalter(int32_t ego) {
    if (tivec* a = list(ego)) a->idx = 0;
}

bool tnodelist::hasnextalter(int32_t ego) {
    // Only calls movenextalter, so it changes the cursor exactly as movenextalter does.
    return movenextalter(ego);
}

bool tnodelist::movenextalter(int32_t ego) {
    // A negative ego selects currentego.
    tivec* a = list(ego < 0 ? currentego : ego);
    return a != nullptr && a->MoveNext();
}

int32_t tnodelist::getnextalter(int32_t ego) {
    tivec* a = list(ego);
    return a != nullptr ? a->getnextvalue() : 0;
}

int32_t tnodelist::getcurrent(int32_t ego) const {
    const tivec* a = list(ego);
    return a != nullptr ? a->current : 0;
}

// ---- Copies --------------------------------------------------------------------------------

namespace {

// The cell test of the copies: strictly between the cutoff and 1e37, in Extended.
bool arcvalue(long double x, float cutoff) {
    // Values at or above 1e37 never count as arcs; the float cutoff is widened before comparing,
    // so with cutoff 0 a cell of 0.5 is an arc and a cell of 0 is not.
    return static_cast<long double>(cutoff) < x && x < 1e37L;
}

}  // namespace

void tnodelist::CopyFromTmat(const tmat& d, float cutoff, bool symmetrize) {
    // Clears and sizes to the matrix's n by n, so arcs from an earlier graph are dropped.
    Clear();
    const int32_t n = d.calcn();
    allocsize(n, n);
    // Each cell is read once, so appending gives the same lists as adding when new.
    if (!symmetrize) {
        for (int32_t ego = 1; ego <= n; ++ego)
            for (int32_t alter = 1; alter <= n; ++alter)
                if (arcvalue(d.fget(ego, alter), cutoff)) appendalter(ego, alter);
        return;
    }
    // Each unordered pair is tested once in both directions; for n=3 with d(2,1)=1 and d(1,3)=1
    // the lists become 1:{2,3}, 2:{1}, 3:{1}.
    for (int32_t ego = 2; ego <= n; ++ego)
        for (int32_t alter = 1; alter < ego; ++alter)
            if (arcvalue(d.fget(ego, alter), cutoff) || arcvalue(d.fget(alter, ego), cutoff)) {
                appendalter(ego, alter);
                appendalter(alter, ego);
            }
    // Loops are added after all pairs, so a self-arc ends its list; addedge with equal ends adds
    // it once.
    for (int32_t ego = 1; ego <= n; ++ego)
        if (arcvalue(d.fget(ego, ego), cutoff)) addedge(ego, ego);
}

void tnodelist::CopyFromTmatDsl(tmat& d, float cutoff, bool symmetrize) {
    Clear();
    d.fillselections(false);
    const int32_t rows = d.rdsl.n;
    const int32_t cols = d.cdsl.n;
    allocsize(rows, cols);
    // Ego i reads matrix row rdsl[i] and alter j reads column cdsl[j], so the lists are numbered
    // by selection position, not by matrix row.
    auto cell = [&d](int32_t i, int32_t j) {
        return d.fget(d.rdsl.getvalue(i), d.cdsl.getvalue(j));
    };
    // Labels are copied only when the matrix has any, mapped through the same selection.
    if (d.rdvn.n > 0) {
        rdvn.allocsize(rows, true);
        for (int32_t i = 1; i <= rows; ++i) rdvn.setvalue(i, d.rdvn.lget(d.rdsl.getvalue(i)));
    }
    if (d.cdvn.n > 0) {
        cdvn.allocsize(cols, true);
        for (int32_t j = 1; j <= cols; ++j) cdvn.setvalue(j, d.cdvn.lget(d.cdsl.getvalue(j)));
    }
    // Symmetrizing needs a square matrix; otherwise each selected cell is copied as a one-way arc.
    if (!symmetrize || !d.IsSquare()) {
        for (int32_t ego = 1; ego <= rows; ++ego)
            for (int32_t alter = 1; alter <= cols; ++alter)
                if (arcvalue(cell(ego, alter), cutoff)) appendalter(ego, alter);
        return;
    }
    // Pairing is limited to the common square block of the selection; cells outside it are not
    // copied.
    const int32_t n = std::min(rows, cols);
    for (int32_t ego = 2; ego <= n; ++ego)
        for (int32_t alter = 1; alter < ego; ++alter)
            if (arcvalue(cell(ego, alter), cutoff) || arcvalue(cell(alter, ego), cutoff)) {
                appendalter(ego, alter);
                appendalter(alter, ego);
            }
    for (int32_t ego = 1; ego <= n; ++ego)
        if (arcvalue(cell(ego, ego), cutoff)) addedge(ego, ego);
}

void tnodelist::CopyToTmat(tmat& d, bool symmetrize) const {
    // Writes 1 for each arc whose alter lies in 1..nc; with symmetrize the mirror cell is also
    // written when it falls inside the nr by nc matrix. Cells without arcs are not written here.
    d.allocsize(nr, nc);
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t k = 1; k <= getnumalters(i); ++k) {
            const int32_t j = getvalue(i, k);
            if (j < 1 || j > nc) continue;
            d.iput(i, j, 1);
            if (symmetrize && j <= nr && i <= nc) d.iput(j, i, 1);
        }
}

void tnodelist::CopyTotimat(timat& m) const {
    CopyToTmat(m, false);
}

void tnodelist::Copyvalues(const tnodelist& a) {
    // Egos whose list is missing in a keep their current lists here.
    allocsize(a.nr, a.nc);
    for (int32_t i = 1; i <= a.nr; ++i)
        if (a.list(i) != nullptr) setalters(i, *a.list(i));
}

void tnodelist::transposeof(const tnodelist& a) {
    // Every arc x to b in a becomes b to x here, added once, and row and column labels swap; a
    // with 1:{2,3} gives 2:{1} and 3:{1}.
    allocsize(a.nc, a.nr);
    for (int32_t x = 1; x <= a.nr; ++x)
        for (int32_t k = 1; k <= a.getnumalters(x); ++k) {
            const int32_t b = a.getvalue(x, k);
            if (b >= 1 && b <= a.nc) addarc(b, x);
        }
    rdvn.copytstrvec(a.cdvn);
    cdvn.copytstrvec(a.rdvn);
}

// ---- Symmetry ------------------------------------------------------------------------------

bool tnodelist::symunion() {
    // Adds the reverse of every arc whose alter is a node; the result is always true.
    for (int32_t x = 1; x <= nr; ++x)
        for (int32_t k = 1; k <= getnumalters(x); ++k) {
            const int32_t b = getvalue(x, k);
            if (isnode(b)) addarc(b, x);
        }
    return true;
}

bool tnodelist::symintersection() {
    // Works only on square graphs; an alter is kept only when it lists ego back, and survivors
    // move to the front in their order, so 1:{2,3}, 2:{1}, 3:{} becomes 1:{2}.
    if (nr != nc) return false;
    for (int32_t ego = 1; ego <= nr; ++ego) {
        tivec* a = list(ego);
        if (a == nullptr) continue;
        std::vector<int32_t> kept;
        for (int32_t k = 1; k <= a->n; ++k)
            if (isarc(a->getvalue(k), ego)) kept.push_back(a->getvalue(k));
        for (std::size_t k = 0; k < kept.size(); ++k)
            a->setvalue(static_cast<int32_t>(k) + 1, kept[k]);
        a->n = static_cast<int32_t>(kept.size());
    }
    return true;
}

bool tnodelist::symmetrize(const std::string& method) {
    // Only the first character matters, in either case; an empty or other method changes nothing
    // and returns false.
    const char c = method.empty() ? ' ' : method[0];
    if (c == 'I' || c == 'i') return symintersection();
    if (c == 'U' || c == 'u') return symunion();
    return false;
}

bool tnodelist::issymmetric() const {
    for (int32_t x = 1; x <= nr; ++x)
        for (int32_t k = 1; k <= getnumalters(x); ++k) {
            const int32_t b = getvalue(x, k);
            // Alters that are not nodes are ignored by the test.
            if (isnode(b) && !isarc(b, x)) return false;
        }
    return true;
}

bool tnodelist::isidentical(const tnodelist& b) const {
    if (nr != b.nr) return false;
    for (int32_t i = 1; i <= nr; ++i) {
        const tivec* x = list(i);
        const tivec* y = b.list(i);
        // Lists are compared slot by slot, so the same arcs in another order or a different nc can
        // still give a different answer than the matrix view.
        if ((x == nullptr) != (y == nullptr)) return false;
        if (x != nullptr && !x->isidentical(*y)) return false;
    }
    return true;
}

// ---- Degrees and whole-graph measures ------------------------------------------------------

int32_t tnodelist::countarcs() const {
    // Counts list entries, so duplicates and self-arcs each count.
    int32_t count = 0;
    for (int32_t i = 1; i <= nr; ++i) count += getnumalters(i);
    return count;
}

std::vector<int32_t> tnodelist::getoutdegrees() const {
    // Slot 0 stays 0 so deg[i] is node i's out-degree.
    std::vector<int32_t> deg(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0);
    for (int32_t i = 1; i <= nr; ++i) deg[static_cast<std::size_t>(i)] = getnumalters(i);
    return deg;
}

void tnodelist::getoutdegree(tivec& deg) const {
    sizeifshort(deg, nr);
    const std::vector<int32_t> d = getoutdegrees();
    for (int32_t i = 1; i <= nr; ++i) deg.setvalue(i, d[static_cast<std::size_t>(i)]);
    deg.n = nr;
}

int32_t tnodelist::getindegreeof(int32_t ego) const {
    int32_t count = 0;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t k = 1; k <= getnumalters(i); ++k)
            if (getvalue(i, k) == ego) ++count;
    return count;
}

void tnodelist::getindegree(tivec& deg) const {
    sizeifshort(deg, nr);
    deg.zerofill(nr);
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t k = 1; k <= getnumalters(i); ++k) {
            const int32_t a = getvalue(i, k);
            // Each arc counts once for its alter; alters that are not nodes are skipped.
            if (isnode(a)) deg.setvalue(a, deg.getvalue(a) + 1);
        }
}

void tnodelist::getindegree(tsvec& deg) const {
    tivec counts;
    getindegree(counts);
    sizeifshort(deg, nr);
    for (int32_t i = 1; i <= nr; ++i)
        deg.cell[static_cast<std::size_t>(i)] = static_cast<float>(counts.getvalue(i));
}

std::vector<float> tnodelist::getwtdindegree(const std::vector<float>& v) const {
    // Sums the weight v[i] of every in-neighbour i; egos past the end of v contribute nothing.
    // With arcs 1 to 3 and 2 to 3, v[1]=0.5 and v[2]=2 give sum[3]=2.5.
    std::vector<float> sum(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0.0f);
    for (int32_t i = 1; i <= nr && static_cast<std::size_t>(i) < v.size(); ++i)
        for (int32_t k = 1; k <= getnumalters(i); ++k) {
            const int32_t a = getvalue(i, k);
            if (isnode(a)) sum[static_cast<std::size_t>(a)] += v[static_cast<std::size_t>(i)];
        }
    return sum;
}

float tnodelist::getavgdegree() const {
    // Below two nodes the result is 0; otherwise arcs / nr, so 4 nodes with 6 arcs give 1.5 and a
    // density of 1.5 / 3 = 0.5.
    if (nr < 2) return 0;
    return static_cast<float>(static_cast<long double>(countarcs()) / nr);
}

float tnodelist::getdensity() const {
    if (nr < 2) return 0;
    return static_cast<float>(static_cast<long double>(getavgdegree()) / (nr - 1));
}

namespace {

int32_t largest(const std::vector<int32_t>& deg) {
    return deg.empty() ? 0 : *std::max_element(deg.begin(), deg.end());
}

// (max x n - arcs) / divisor in Extended, as a Single.
float centralization(int32_t maxdeg, int32_t n, int32_t arcs, long double divisor) {
    return static_cast<float>((static_cast<long double>(maxdeg) * n - arcs) / divisor);
}

}  // namespace

float tnodelist::getdegcentralization() const {
    if (nr < 3) return 0;
    // For a symmetric four-node star (6 arcs, largest degree 3) this gives (3 x 4 - 6) / (4 x 1 +
    // 2) = 1.
    const long double divisor = static_cast<long double>(nr) * (nr - 3) + 2;
    return centralization(largest(getoutdegrees()), nr, countarcs(), divisor);
}

// Writes out- and in-degree centralization with an (n-1)^2 divisor and returns the other measure,
// which is 0 for two nodes; below two nodes the outputs are left untouched. A four-node out-star
// (3 arcs, max 3) gives (12 - 3) / 9 = 1.
float tnodelist::getdegcentralization(float& outcent, float& incent) const {
    if (nr < 2) return 0;
    tivec in;
    getindegree(in);
    std::vector<int32_t> indeg(in.cell.begin(), in.cell.begin() + nr + 1);
    const long double square = static_cast<long double>(nr - 1) * (nr - 1);
    outcent = centralization(largest(getoutdegrees()), nr, countarcs(), square);
    incent = centralization(largest(indeg), nr, countarcs(), square);
    return getdegcentralization();
}

int32_t tnodelist::getdegreeh() const {
    tivec in;
    getindegree(in);
    // Takes the h-index of the in-degrees: sorted {3,2,2,1} gives h=1 at 3, h=2 at the second 2,
    // and 2 fails at rank 3, so h=2.
    std::vector<int32_t> deg(in.cell.begin() + 1, in.cell.begin() + 1 + std::max(nr, 0));
    std::sort(deg.begin(), deg.end(), std::greater<>());
    int32_t h = 0;
    for (std::size_t i = 0; i < deg.size(); ++i)
        if (deg[i] >= static_cast<int32_t>(i) + 1) h = static_cast<int32_t>(i) + 1;
    return h;
}

double tnodelist::countclosure() const {
    // Counts two-step paths i to j to k through distinct nodes and how many have the arc i to k;
    // duplicated alters count their paths again.
    int64_t paths = 0;
    int64_t closed = 0;
    for (int32_t i = 1; i <= nr; ++i)
        for (int32_t p = 1; p <= getnumalters(i); ++p) {
            const int32_t j = getvalue(i, p);
            if (!isnode(j) || j == i) continue;
            for (int32_t q = 1; q <= getnumalters(j); ++q) {
                const int32_t k = getvalue(j, q);
                if (!isnode(k) || k == i || k == j) continue;
                ++paths;
                if (isarc(i, k)) ++closed;
            }
        }
    // With no two-step paths at all the result is 1E38, not a ratio.
    if (paths == 0) return 1E38;
    return static_cast<double>(closed) / static_cast<double>(paths);
}

void tnodelist::getclosure(tmat& t) const {
    const int32_t n = calcn();
    t.allocsize(n, n);
    // Marks i to k wherever a two-step path through a third node exists, whether or not the arc i
    // to k is present.
    t.zerofill(true);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t p = 1; p <= getnumalters(i); ++p) {
            const int32_t j = getvalue(i, p);
            if (j < 1 || j > n || j == i) continue;
            for (int32_t q = 1; q <= getnumalters(j); ++q) {
                const int32_t k = getvalue(j, q);
                if (k >= 1 && k <= n && k != i && k != j) t.iput(i, k, 1);
            }
        }
}

// ---- Distances -----------------------------------------------------------------------------

void tnodelist::search(const std::vector<int32_t>& sources, std::vector<int32_t>& dist,
                       const tivec* same, int32_t stop) {
    // nr marks a node not reached yet: no distance within nodes 1..nr reaches it.
    dist.assign(static_cast<std::size_t>(std::max(nr, 0)) + 1, nr);
    std::vector<int32_t> queue;
    // Sources that are not nodes, or are repeated, are skipped, so each starts the walk once.
    for (int32_t s : sources)
        if (isnode(s) && dist[static_cast<std::size_t>(s)] != 0) {
            dist[static_cast<std::size_t>(s)] = 0;
            queue.push_back(s);
        }
    int32_t v = 0;
    int32_t w = 0;
    try {
        for (std::size_t head = 0; head < queue.size(); ++head) {
            v = queue[head];
            tivec* a = list(v);
            if (a == nullptr) continue;
            // Resets the cursor of every list it expands.
            a->idx = 0;
            for (int32_t k = 1; k <= a->n; ++k) {
                w = a->getvalue(k);
                // A node takes its distance the first time it is reached; queue order makes that
                // the shortest distance.
                if (!isnode(w) || dist[static_cast<std::size_t>(w)] != nr) continue;
                // With same, a step is allowed only between equal attribute values; nodes beyond
                // the attribute vector read 0 and so match each other.
                if (same != nullptr && attrof(*same, v) != attrof(*same, w)) continue;
                dist[static_cast<std::size_t>(w)] = dist[static_cast<std::size_t>(v)] + 1;
                // Returns as soon as stop gets its distance, so nodes not yet reached stay at nr.
                if (w == stop) return;
                queue.push_back(w);
            }
        }
    } catch (const std::exception&) {
        // On an exception the last pair tried is shown and the walk ends with the distances found
        // so far.
        messages().box(boxkind::plain,
                       "Problem with " + std::to_string(v) + " " + std::to_string(w),
                       boxbuttons::ok);
    }
}

namespace {

// dist[1..nr] into d's cells 1..nr (d sized nr when it has fewer cells).
void distancesinto(const std::vector<int32_t>& dist, int32_t nr, tivec& d) {
    sizeifshort(d, nr);
    for (int32_t i = 1; i <= nr; ++i) d.setvalue(i, dist[static_cast<std::size_t>(i)]);
}

std::vector<int32_t> members(const tivec& list) {
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= list.n; ++i) m.push_back(list.getvalue(i));
    return m;
}

}  // namespace

void tnodelist::getdistfrom(int32_t ego, tivec& d) {
    std::vector<int32_t> dist;
    search({ego}, dist);
    distancesinto(dist, nr, d);
}

void tnodelist::getdistfrom(const tivec& egolist, tivec& d) {
    std::vector<int32_t> dist;
    search(members(egolist), dist);
    distancesinto(dist, nr, d);
}

void tnodelist::getattrdistfrom(int32_t ego, tivec& d, const tivec& a) {
    std::vector<int32_t> dist;
    search({ego}, dist, &a);
    distancesinto(dist, nr, d);
}

void tnodelist::getdistfromset(const tivec& grp, tivec& d) {
    std::vector<int32_t> dist;
    search(members(grp), dist);
    sizeifshort(d, nr);
    for (int32_t i = 1; i <= nr; ++i) {
        const int32_t x = dist[static_cast<std::size_t>(i)];
        // Unreached nodes get d's count n instead of nr.
        d.setvalue(i, x == nr ? d.n : x);
    }
}

void tnodelist::allpairs(tmat& d, const tivec* same) {
    // Columns beyond nr cannot be nodes, so they are written as unreached (nr).
    sizeifshort(d, nr, nc);
    std::vector<int32_t> dist;
    for (int32_t ego = 1; ego <= nr; ++ego) {
        search({ego}, dist, same);
        for (int32_t i = 1; i <= nc; ++i)
            d.iput(ego, i, i <= nr ? dist[static_cast<std::size_t>(i)] : nr);
    }
}

namespace {

int32_t countcells(const tmat& d, int32_t rows, int32_t cols, int32_t value) {
    int32_t count = 0;
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j)
            if (d.iget(i, j) == value) ++count;
    return count;
}

}  // namespace

int32_t tnodelist::getdistances(tmat& d) {
    allpairs(d, nullptr);
    // Returns how many cells hold calcn(), which is the unreached marker whenever calcn() equals
    // nr.
    return countcells(d, nr, nc, calcn());
}

int32_t tnodelist::getattrdistances(tmat& d, const tivec& a) {
    allpairs(d, &a);
    return countcells(d, nr, nc, calcn());
}

void tnodelist::getwithindist(tmat& d, int32_t maxdist) {
    sizeifshort(d, nr, nc);
    std::vector<int32_t> dist;
    for (int32_t ego = 1; ego <= nr; ++ego) {
        search({ego}, dist);
        for (int32_t i = 1; i <= nc; ++i) {
            // Ego's own cell is 1, since its distance is 0.
            const bool within = i <= nr && dist[static_cast<std::size_t>(i)] < nr &&
                                dist[static_cast<std::size_t>(i)] <= maxdist;
            d.iput(ego, i, within ? 1 : 0);
        }
    }
}

void tnodelist::getreachabilities(tmat& d) {
    // Every distance below nr passes a limit of nr, so this marks all reached pairs, diagonal
    // included.
    getwithindist(d, nr);
}

void tnodelist::getreachabilities(tnodelist& r) {
    // r is sized only when short, and arcs are added to what r already holds, including ego to
    // itself.
    if (r.allocnr < nr) r.allocsize(nr, nc);
    std::vector<int32_t> dist;
    for (int32_t ego = 1; ego <= nr; ++ego) {
        search({ego}, dist);
        for (int32_t i = 1; i <= nc && i <= nr; ++i)
            if (dist[static_cast<std::size_t>(i)] < nr) r.addarc(ego, i);
    }
}

void tnodelist::getreach(tivec& r, int32_t maxdist) {
    // A negative limit means calcn()-1. The count includes ego itself at distance 0, unlike
    // getreachfrom: on the path 1 to 2 to 3 with limit 1, node 1 gets 2 here and 1 there.
    if (maxdist < 0) maxdist = calcn() - 1;
    sizeifshort(r, nr);
    std::vector<int32_t> dist;
    for (int32_t ego = 1; ego <= nr; ++ego) {
        search({ego}, dist);
        int32_t count = 0;
        for (int32_t j = 1; j <= nc && j <= nr; ++j) {
            const int32_t x = dist[static_cast<std::size_t>(j)];
            if (x < nr && x <= maxdist) ++count;
        }
        r.setvalue(ego, count);
    }
}

int32_t tnodelist::getreachfrom(int32_t ego, int32_t maxdist) {
    if (maxdist < 0) maxdist = calcn() - 1;
    std::vector<int32_t> dist;
    search({ego}, dist);
    int32_t count = 0;
    for (int32_t i = 1; i <= calcn() && i <= nr; ++i) {
        const int32_t x = dist[static_cast<std::size_t>(i)];
        if (i != ego && x < nr && x <= maxdist) ++count;
    }
    return count;
}

int32_t tnodelist::getdistbetween(int32_t ego, int32_t alter) {
    // The same node gives 0 without a walk; non-nodes and unreached alters give calcn(), and the
    // walk stops early at alter.
    if (isnode(ego) && ego == alter) return 0;
    if (!isnode(ego) || !isnode(alter)) return calcn();
    std::vector<int32_t> dist;
    search({ego}, dist, nullptr, alter);
    const int32_t x = dist[static_cast<std::size_t>(alter)];
    return x < nr ? x : calcn();
}

int32_t tnodelist::getdistance(int32_t ego, int32_t alter) {
    // Unlike getdistbetween, an unreached alter returns the raw marker nr.
    if (!isnode(ego) || !isnode(alter)) return nr;
    std::vector<int32_t> dist;
    search({ego}, dist, nullptr, alter);
    return dist[static_cast<std::size_t>(alter)];
}

int32_t tnodelist::getsamecolordistance(int32_t ego, int32_t alter, const tivec& color) {
    if (!isnode(ego) || !isnode(alter)) return nr;
    std::vector<int32_t> dist;
    // Only steps between nodes of equal colour count toward the path.
    search({ego}, dist, &color, alter);
    return dist[static_cast<std::size_t>(alter)];
}

double tnodelist::getbetweennessof(int32_t ego, bool undir, bool norm, tprogressbar* progress) {
    tsvec bet;
    // Betweenness is computed for every node on each call; 1E38 means the computation failed or
    // ego is out of range.
    if (!betweennesscentrality(bet, *this, undir, norm, progress)) return 1E38;
    if (ego < 1 || ego > bet.n) return 1E38;
    return bet.cell[static_cast<std::size_t>(ego)];
}

// ---- Components ----------------------------------------------------------------------------

std::vector<int32_t> tnodelist::getcomponents(int32_t& num) const {
    // Tarjan's search with an explicit call stack: frame (v, k) resumes v's walk at its k-th
    // alter, so alters are entered in list order exactly as the recursive form enters them.
    const auto size = static_cast<std::size_t>(std::max(nr, 0)) + 1;
    std::vector<int32_t> comp(size, 0), index(size, -1), low(size, 0);
    std::vector<bool> onstack(size, false);
    std::vector<int32_t> stack;
    std::vector<std::pair<int32_t, int32_t>> frames;
    int32_t counter = 0;
    num = 0;
    // Gives v its discovery index and a frame that resumes at its first alter.
    auto enter = [&](int32_t v) {
        index[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
        stack.push_back(v);
        onstack[static_cast<std::size_t>(v)] = true;
        frames.emplace_back(v, 1);
    };
    for (int32_t root = 1; root <= nr; ++root) {
        if (index[static_cast<std::size_t>(root)] >= 0) continue;
        enter(root);
        while (!frames.empty()) {
            // These are references into frames; enter may reallocate it, which is why that branch
            // goes straight to continue without using v or k again.
            auto& [v, k] = frames.back();
            const auto x = static_cast<std::size_t>(v);
            if (k <= getnumalters(v)) {
                const int32_t a = getvalue(v, k++);
                if (!isnode(a)) continue;
                const auto y = static_cast<std::size_t>(a);
                if (index[y] < 0)
                    enter(a);
                else if (onstack[y])
                    low[x] = std::min(low[x], index[y]);
                continue;
            }
            // v is a component root: everything stacked above it forms one component, numbered in
            // completion order. With 1:{2}, 2:{1,3}, 3:{} node 3 gets 1 and nodes 1 and 2 get 2,
            // num 2.
            if (low[x] == index[x]) {
                ++num;
                int32_t w = 0;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onstack[static_cast<std::size_t>(w)] = false;
                    comp[static_cast<std::size_t>(w)] = num;
                } while (w != v);
            }
            // v is copied first because it refers to the frame about to be popped.
            const int32_t done = v;
            frames.pop_back();
            if (!frames.empty()) {
                const auto p = static_cast<std::size_t>(frames.back().first);
                // Passes the finished child's low value to its parent, as a recursive return
                // would.
                low[p] = std::min(low[p], low[static_cast<std::size_t>(done)]);
            }
        }
    }
    return comp;
}

int32_t tnodelist::countcomponents() const {
    int32_t num = 0;
    getcomponents(num);
    return num;
}

// ---- Order ---------------------------------------------------------------------------------

void tnodelist::sortalters(int32_t, char dir) {
    for (int32_t ego = 1; ego <= nr; ++ego)
        if (tivec* a = list(ego)) a->sort(dir, nullptr);
}

void tnodelist::swapegos(int32_t a, int32_t b) {
    if (list(a) == nullptr || list(b) == nullptr) return;
    // Swaps the lists and row labels; alter numbers stored in lists are not renumbered.
    std::swap(egos[static_cast<std::size_t>(a)], egos[static_cast<std::size_t>(b)]);
    if (rdvn.allocn() >= std::max(a, b) && a >= 1 && b >= 1) rdvn.swap(a, b);
}

void tnodelist::sortegosby(tvec& v) {
    // Shell sort with gaps nr/2, nr/4, ... 1 into ascending v, moving lists and labels with each
    // value; nr=5 uses gaps 2 and 1.
    for (int32_t gap = nr / 2; gap > 0; gap /= 2)
        for (int32_t i = gap + 1; i <= nr; ++i)
            for (int32_t j = i - gap; j >= 1 && v.fget(j) > v.fget(j + gap); j -= gap) {
                swapegos(j, j + gap);
                v.swap(j, j + gap);
            }
}

// ---- Files and text ------------------------------------------------------------------------

bool tnodelist::loadmat(ufile& f) {
    // Uses the sizes already set on the object, then empties every list before reading.
    allocate(nr, nc, nm, true, false);
    Clear();
    const datatype ft = f.dt;
    for (int32_t i = 1; i <= nr; ++i) {
        if (ft == nodelistdt) {
            // A bad node-list row clears all arcs read so far and sets errorcode 1.
            if (!readnodelistrow(f, nc, [this, i](int32_t a) { addarc(i, a); })) {
                Clear();
                errorcode = 1;
                return false;
            }
        } else if (!readcellrow(f, ft, nc, [this, i](int32_t col, long double x) {
                       // Columns come in order, so appending adds each arc once.
                       if (x > 0 && x < 1e37L) appendalter(i, col);
                   })) {
            // In cell formats a row that fails to read ends loading; rows read so far are kept and
            // the result is still true with errorcode 0.
            break;
        }
    }
    errorcode = 0;
    return true;
}

bool tnodelist::savemat(ufile& f) {
    // Each row's alters are handed to mark in stored order.
    return savealterrows(f, nr, nc, [this](int32_t i, const std::function<void(int32_t)>& mark) {
        for (int32_t k = 1; k <= getnumalters(i); ++k) mark(getvalue(i, k));
    });
}

std::vector<std::string> tnodelist::listinglines(const std::string& separator) const {
    // Lines are the title, a blank, one line per ego and a trailing blank; with separator " " a
    // row reads "  A:  B C".
    std::vector<std::string> lines{title, ""};
    for (int32_t i = 1; i <= nr; ++i) {
        std::string line = "  " + rdvn.lget(i) + ": ";
        for (int32_t k = 1; k <= getnumalters(i); ++k)
            line += separator + cdvn.lget(getvalue(i, k));
        lines.push_back(line);
    }
    lines.emplace_back();
    return lines;
}

void tnodelist::displayaslist(textrec& f, const std::string& separator) const {
    // Both overloads write the same lines, only to different writers.
    for (const auto& line : listinglines(separator)) f.writeln(line);
}

void tnodelist::displayaslist(tstreamwriter& sw, const std::string& s) const {
    for (const auto& line : listinglines(s)) sw.writeline(line);
}

}  // namespace gravlin
