/*
 * Lets the shared DL readers fill an older `matrix`, and gives the older loaders their entry
 * point, which they call once per level. `olddltarget` holds the matrix by reference and passes
 * sizes, cells and labels straight through to it. Its `growto` reallocates only when the current
 * allocation is too small. `readdlmatrix` checks the matrix and sizes an empty level-label vector
 * when level labels are embedded. It then runs `readdldata` through the adapter. A function-local
 * static carries the reader's pending name from one level to the next while the same file stays
 * open.
 */
#include "datasets/udlreadold.h"

#include <algorithm>

#include "datasets/udlformat.h"
#include "lib/ucommon.h"
#include "lib/umatrix.h"
#include "lib/uvector.h"

namespace gravlin {

olddltarget::olddltarget(matrix& m) : m_(m) {
    older = true;
}

int32_t olddltarget::nr() const {
    return m_.nr;
}
int32_t olddltarget::nc() const {
    return m_.nc;
}

void olddltarget::setsize(int32_t xnr, int32_t xnc) {
    m_.setsize(xnr, xnc);
}

// The allocation only ever grows, taking the larger of the request and the current allocation in
// each dimension. For example, allocated 10x10 and asked for 12x5, `reallocsize` gets 12x10 and
// the logical size then becomes 12x5.
bool olddltarget::growto(int32_t xnr, int32_t xnc) {
    if (xnr > m_.allocnr || xnc > m_.allocnc) {
        const int32_t keepnr = m_.nr, keepnc = m_.nc;
        // reallocsize keeps the used overlap; the whole allocation is kept by sizing to it.
        m_.setsize(m_.allocnr, m_.allocnc);
        if (m_.reallocsize(std::max(xnr, m_.allocnr), std::max(xnc, m_.allocnc)) != 0) {
            // On a failed reallocation the logical size from before the call is restored, so the
            // caller sees the matrix unchanged apart from the false result.
            m_.setsize(keepnr, keepnc);
            return false;
        }
    }
    setsize(xnr, xnc);
    return true;
}

long double olddltarget::get(int32_t i, int32_t j) const {
    return m_.fget(i, j);
}
void olddltarget::set(int32_t i, int32_t j, long double x) {
    m_.fput(i, j, x);
}
void olddltarget::add(int32_t i, int32_t j, long double x) {
    m_.faddtona(i, j, x);
}
void olddltarget::setrow(int32_t i, int32_t j1, int32_t j2, long double x) {
    // The direct row fill applies only to single-precision matrices, bounded by the smaller of
    // used and allocated columns. When `fillsinglerow` declines, the generic per-cell `setrow` of
    // `dltarget` does the work.
    const bool single = m_.dt == singledt && i <= m_.nr;
    if (!single || !fillsinglerow(m_.rptr(i), std::min(m_.nc, m_.allocnc), j1, j2, x))
        dltarget::setrow(i, j1, j2, x);
}

namespace {

// Label i of a vector that should hold size labels, grown to hold i.
void putlabel(lvector& v, int32_t i, int32_t size, const std::string& s) {
    // Labels are 1-based, so positions below 1 are ignored.
    if (i < 1) return;
    // `need` covers both the expected count and `i`. For example, with size 5, `i` = 8 reserves 8
    // and `i` = 3 reserves 5.
    const int32_t need = std::max(i, size);
    if (!v.hasval() || v.allocn < need) {
        // A failed reallocation drops the label without reporting it.
        if (v.reallocsize(need) != 0) return;
    } else if (v.n < i) {
        v.setsize(i);
    }
    v.lput(i, s);
}

}  // namespace

std::vector<std::string> olddltarget::rowlabels() const {
    return labeltexts(m_.rdvn);
}
std::vector<std::string> olddltarget::collabels() const {
    return labeltexts(m_.cdvn);
}
void olddltarget::setrowlabels(const std::vector<std::string>& l) {
    putlabels(m_.rdvn, l);
}
void olddltarget::setcollabels(const std::vector<std::string>& l) {
    putlabels(m_.cdvn, l);
}
void olddltarget::setrowlabel(int32_t i, const std::string& s) {
    putlabel(m_.rdvn, i, m_.nr, s);
}
void olddltarget::setcollabel(int32_t j, const std::string& s) {
    putlabel(m_.cdvn, j, m_.nc, s);
}
void olddltarget::setlevellabel(int32_t k, const std::string& s) {
    // Level numbers below 1 are stored as label 1.
    putlabel(m_.df.ldvn, std::max(k, 1), m_.df.nl, s);
}

int16_t readdlmatrix(textrec& f, matrix& mat, int16_t k, int32_t format, bool symmetrize, bool ell,
                     bool ecl, bool erl, bool diagonal, const std::string& firstline) {
    // `errorcode` is shared state that the readers set, so it is cleared before any check.
    errorcode = 0;
    if (!mat.hasval()) {
        errorcode = 1;
        return 1;
    }
    // With embedded level labels the level-label vector must exist before reading. If its
    // allocation fails, the value returned is whatever `errorcode` then holds.
    if (ell && !mat.df.ldvn.hasval() && mat.df.ldvn.allocsize(std::max(mat.df.nl, 1)) != 0)
        return static_cast<int16_t>(errorcode);
    olddltarget target(mat);
    // The older loaders call once per level with the same open file, so what one level's read
    // leaves for the next is kept here; level 1 (or another file) starts afresh.
    static struct {
        const textrec* file = nullptr;
        std::string pendingname;
    } carried;
    // Level 1 or below, or a file other than the last call's, starts afresh: the pending name is
    // cleared and the header's first data line is read. Later levels pass an empty first line
    // because those words were already consumed.
    const bool fresh = k <= 1 || carried.file != &f;
    if (fresh) carried = {&f, ""};
    dlinput in(f, fresh ? firstline : std::string());
    in.pendingname = carried.pendingname;
    const int16_t result = readdldata(in, target, symmetrize, format, ell, ecl, erl, diagonal, k);
    // The reader's leftover name is kept for the next level's call on the same file.
    carried.pendingname = in.pendingname;
    return result;
}

int16_t readdlmatrix(textrec& f, matrix& mat, int16_t k, const dlrecord& dl) {
    return readdlmatrix(f, mat, k, dl.format, dl.symmet, dl.ell, dl.ecl, dl.erl, dl.diagonal,
                        dl.firstdataline);
}

}  // namespace gravlin
