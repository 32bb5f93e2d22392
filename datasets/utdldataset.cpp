/*
 * Implements the DL dataset. `loadhdr` parses a header with `importdlheader` into the fields and
 * leaves a `dlinput` at the data. `loadmat` reads the next matrix through a `tmatdltarget`. The
 * save methods write the header from the fields, then the matrix through `writedlmatrix`. `input_`
 * reads from `infile.f`, so it is reset before the file is closed. `loadmat` recovers a closed
 * file by rereading the header. Label positions use codes 0 to 3 that combine header and embedded
 * labels. The writer picks dense rows, node lists or edge lists by format and wraps lines at the
 * page width.
 */
#include "datasets/utdldataset.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

uint8_t labelposition(bool embedded, bool given) {
    // For example, labels both embedded and listed in the header give 3, and header-only labels
    // give 1.
    if (embedded) return given ? 3 : 2;
    return given ? 1 : 0;
}

bool haslabels(const tstrvec& v) {
    // Only the last position is checked: an empty vector or an unset last label counts as having
    // no labels.
    return v.n > 0 && v.hasval(v.n);
}

// The header's labels (1-based) become a label vector's texts, moved rather than copied; none
// leaves the vector empty.
void takelabels(tstrvec& target, std::vector<std::string>& labels) {
    // Header labels are 1-based with slot 0 unused, so a size below 2 means none. After the move,
    // n is size - 1, and `labels` is left moved-from.
    if (labels.size() < 2) return;
    target.cell = std::move(labels);
    target.n = static_cast<int32_t>(target.cell.size()) - 1;
}

void joinmessages(std::vector<std::string>& msgs) {
    if (msgs.empty()) return;
    std::string text;
    // All messages go into one error box, separated by newlines; with no messages nothing is
    // shown.
    for (const std::string& m : msgs) text += (text.empty() ? "" : "\n") + m;
    errormsg(text);
}

}  // namespace

bool lvectortostrvec(tstrvec& target, const lvector& source) {
    if (!source.hasval()) return true;
    try {
        target.alloc(source.allocn, true, true);
    } catch (const std::exception&) {
        return false;
    }
    // Copies up to whichever of n and `allocn` is smaller.
    for (int32_t i = 1; i <= source.n && i <= source.allocn; ++i)
        target.setvalue(i, source.sget(i));
    return true;
}

bool tdldataset::loadhdr(const std::string& fn) {
    // Labels are cleared first so a failed load leaves none from the previous file.
    for (tstrvec* v : {&rlab, &clab, &mlab}) {
        v->dealloc();
        v->n = 0;
    }
    // `input_` reads from `infile.f`, so it is destroyed before the file is closed or reopened.
    input_.reset();
    infile.close();
    if (!infile.open(fn, 'R', true)) return false;
    dlheaderdata header;
    if (importdlheader(infile.f, header) != 0) {
        // Marking the file closed makes a later `loadmat` reread the header rather than read from
        // a half-parsed file.
        infile.isopen = false;
        return false;
    }
    const dlrecord& dl = header.dl;
    diagonalpresent = dl.diagonal;
    format = dl.format;
    rec2zero = dl.rec2zero;
    symmetrize = dl.symmet;
    sortalphabetically = dl.alpha;
    // The header's embedded flag is combined with whether the header listed labels. The test is
    // size > 1 because slot 0 is unused.
    rlabpos = labelposition(dl.erl, header.rlab.size() > 1);
    clabpos = labelposition(dl.ecl, header.clab.size() > 1);
    mlabpos = labelposition(dl.ell, header.mlab.size() > 1);
    nrow = header.nr;
    ncol = header.nc;
    nmat = header.nl;
    title = header.title;
    takelabels(rlab, header.rlab);
    takelabels(clab, header.clab);
    takelabels(mlab, header.mlab);
    // The words the header found after its data keyword are the first input the data reader sees.
    input_ = std::make_unique<dlinput>(infile.f, dl.firstdataline);
    // The header reader may set `errorcode` without failing outright, so success is judged by it.
    return errorcode == 0;
}

bool tdldataset::loadhdr(const std::string& fn, tmat& mat, char) {
    if (!loadhdr(fn)) return false;
    infn = fn;
    mat.setdim(nrow, ncol, -1, false);
    mat.title = title;
    if (haslabels(rlab)) mat.rdvn.copytstrvec(rlab);
    if (haslabels(clab)) mat.cdvn.copytstrvec(clab);
    return true;
}

bool tdldataset::load(const std::string& fn, tmat& mat, char ft) {
    if (!loadhdr(fn, mat, ft)) return false;
    return loadmat(mat);
}

void tdldataset::copyheadertomat(tmat& mat) {
    mat.setdim(nrow, ncol, nmat, false);
    mat.title = title;
    if (haslabels(rlab)) mat.rdvn.copytstrvec(rlab);
    if (haslabels(clab)) mat.cdvn.copytstrvec(clab);
    if (haslabels(mlab)) mat.mdvn.copytstrvec(mlab);
}

bool tdldataset::loadmat(tmat& mat) {
    // Reopening means reading the header again: the data follow it.
    if ((!infile.isopen || !input_) && !loadhdr(infn)) return false;
    errorcode = 0;
    // A matrix with no rows takes its sizes, title and labels from the header.
    if (mat.nr < 1) copyheadertomat(mat);
    // A large-enough allocation is zeroed and reused. Otherwise the declared size is weighed
    // against the file before cells are allocated.
    if (mat.allocnr >= mat.nr && mat.allocnc >= mat.nc && mat.hasval())
        mat.zerofill(true);
    else if (!declaredcountallowed(infn, matrixweight(mat.nr, mat.nc, mat.cellsbytes())))
        return false;
    else if (!mat.allocsize(mat.nr, mat.nc))
        return notenoughmemory("the matrix", mat.nr, mat.nc, infn);
    tmatdltarget target(mat);
    msgs.clear();
    // Format 4 is read as a node list. Embedded labels, position 2 or 3, choose the label-based
    // reader over the numeric one.
    if (format == 4) {
        if (rlabpos > 1 || clabpos > 1)
            readnodelistlabels(*input_, target, symmetrize, rlabpos > 1, clabpos > 1, msgs);
        else
            readnodelistnumbers(*input_, target, symmetrize, msgs);
        joinmessages(msgs);
    } else {
        readdldata(*input_, target, symmetrize, format, mlabpos > 1, clabpos > 1, rlabpos > 1,
                   diagonalpresent, 0);
    }
    return errorcode == 0;
}

bool tdldataset::savehdr(const std::string& fn) {
    outfn = fn;
    // The output file stays open so `savemat` writes its data after the header.
    if (!outfile.isopen && !outfile.open(fn, 'W', true)) return false;
    dlheaderinfo h;
    h.nrow = nrow;
    h.ncol = ncol;
    h.nmat = nmat;
    h.title = title;
    h.format = format;
    h.diagonalpresent = diagonalpresent;
    h.symmetrize = symmetrize;
    h.sortalphabetically = sortalphabetically;
    h.rec2zero = rec2zero;
    h.rlab = labeltexts(rlab);
    h.clab = labeltexts(clab);
    h.mlab = labeltexts(mlab);
    h.rlabpos = rlabpos;
    h.clabpos = clabpos;
    h.mlabpos = mlabpos;
    for (const std::string& line : dlheaderlines(h)) outfile.f.writeln(line);
    return outfile.f.ioresult() == 0;
}

bool tdldataset::savehdr(const std::string& fn, const tmat& mat, bool twodim) {
    nrow = mat.nr;
    ncol = mat.nc;
    rlab.copytstrvec(mat.rdvn);
    clab.copytstrvec(mat.cdvn);
    // Labels present in the matrix but marked as absent are switched to header position, so they
    // are written.
    if (haslabels(rlab) && rlabpos == 0) rlabpos = 1;
    if (haslabels(clab) && clabpos == 0) clabpos = 1;
    if (twodim) {
        nmat = 1;
        mlab.dealloc();
        mlab.n = 0;
    }
    return savehdr(fn);
}

bool tdldataset::savehdr(const std::string& fn, const tmat& mat, int32_t nl, const tstrvec& ldvn) {
    nmat = nl;
    mlab.copytstrvec(ldvn);
    if (haslabels(mlab) && mlabpos == 0) mlabpos = 1;
    return savehdr(fn, mat, false);
}

bool tdldataset::savemat(const tmat& mat, int32_t matnum) {
    if (!outfile.isopen && !outfile.open(outfn, 'W', true)) return false;
    writedlmatrix(outfile.f, mat, matnum, symmetrize, format, fdecimals, fwidth, pwidth, " ",
                  mlabpos > 1, clabpos > 1, rlabpos > 1, diagonalpresent);
    return outfile.f.ioresult() == 0;
}

bool tdldataset::save(const std::string& fn, const tmat& mat, int32_t matnum) {
    return savehdr(fn, mat, true) && savemat(mat, matnum);
}

void tdldataset::closeall() {
    input_.reset();
    infile.close();
    outfile.close();
}

// ---- The writer ---------------------------------------------------------------------------------

namespace {

// Writes items on lines no wider than the page: a new line starts before an item that would
// pass it, and at each end of row.
class dlline {
public:
    dlline(textrec& f, int32_t pagewidth) : f_(f), pagewidth_(pagewidth) {}
    void put(const std::string& item) {
        const auto width = static_cast<int64_t>(utf8length(item));
        // A new line starts only when the line already holds something. So an item wider than the
        // page still goes out, alone on a line. For example, with page 10 and length 8, a 4-wide
        // item starts a new line.
        if (length_ > 0 && length_ + width > pagewidth_) endline();
        f_.write(item);
        length_ += width;
    }
    void endline() {
        f_.writeln();
        length_ = 0;
    }

private:
    textrec& f_;
    int64_t pagewidth_;
    int64_t length_ = 0;
};

void computeformat(const tmat& m, int32_t& decimals, int32_t& width) {
    // The starting extremes lie outside any valid value; cells at or above 1e37 are missing and
    // ignored.
    long double hi = -1e37L, lo = 1e38L;
    bool whole = true;
    for (int32_t i = 1; i <= m.nr; ++i)
        for (int32_t j = 1; j <= m.nc; ++j) {
            const long double x = m.fget(i, j);
            if (x >= 1e37L) continue;
            hi = std::max(hi, x);
            lo = std::min(lo, x);
            whole = whole && iswhole(x);
        }
    // With no valid cells `hi` stays below `lo`, so both become 0.
    if (hi < lo) hi = lo = 0;
    const bool allsmall = hi < 1 && lo > -1;
    // Whole numbers get 0 decimals unless every value lies strictly between -1 and 1. For example,
    // 3 and 12 give 0 decimals, while 0 and 0.5 give 2.
    if (decimals < 0) decimals = whole && !allsmall ? 0 : 2;
    if (width < 1) width = rangewidth(decimals, hi, lo) - 1;
}

std::string identifier(const tstrvec& labels, bool embedded, int32_t k, int32_t width) {
    // An embedded label that is present is quoted and left-padded to `width`; otherwise the number
    // `k` is written.
    if (embedded && labels.hasval(k)) return padleft(quote(labels.getvalue(k)), width, U' ');
    return intstr(k, width);
}

}  // namespace

void writedlmatrix(textrec& f, const tmat& m, int32_t, bool symmetrize, int32_t format,
                   int32_t decimals, int32_t width, int32_t pagewidth, const std::string& delim,
                   bool, bool ecl, bool erl, bool diagonal) {
    // `missingtext` is global, so it is set to "?" for the write and restored at the end.
    const std::string saved = missingtext;
    setmissingtext("?");
    if (width < 1 || decimals < 0) computeformat(m, decimals, width);
    auto value = [&](int32_t i, int32_t j) {
        return delim + realstr(m.fget(i, j), width, decimals);
    };
    auto rowlabel = [&](int32_t i) {
        return m.rdvn.hasval(i) ? m.rdvn.getvalue(i) : std::string();
    };
    dlline line(f, pagewidth);
    switch (format) {
        case 1:
        case 2:
        case 3: {
            // Only format 1 writes a column-label row, indented by the longest row label.
            if (ecl && format == 1) {
                int32_t longest = 0;
                for (int32_t i = 1; i <= m.nr; ++i)
                    longest =
                        std::max<int32_t>(longest, static_cast<int32_t>(utf8length(rowlabel(i))));
                line.put(std::string(static_cast<std::size_t>(longest), ' '));
                for (int32_t j = 1; j <= m.nc; ++j)
                    line.put(delim + quote(m.cdvn.hasval(j) ? m.cdvn.getvalue(j) : ""));
                line.endline();
            }
            for (int32_t i = 1; i <= m.nr; ++i) {
                int32_t first = 1, last = m.nc;
                // Format 2 writes the lower triangle and format 3 the upper, each with the
                // diagonal only when `diagonal` is set. For example, without the diagonal, row 1
                // in format 2 has no cells and is skipped.
                if (format == 2) last = std::min(diagonal ? i : i - 1, m.nc);
                if (format == 3) first = diagonal ? i : i + 1;
                if (first > last) continue;
                if (erl) line.put(quote(rowlabel(i)));
                for (int32_t j = first; j <= last; ++j)
                    if (diagonal || i != j) line.put(value(i, j));
                line.endline();
            }
            break;
        }
        case 4:
        case 19:
            // Each row gives its identifier, then the identifiers of columns whose value is
            // positive and not missing, with "!" ending the list.
            for (int32_t i = 1; i <= m.nr; ++i) {
                std::string text = identifier(m.rdvn, erl, i, width);
                for (int32_t j = 1; j <= m.nc; ++j)
                    if (m.fget(i, j) > 0 && m.fget(i, j) < 1e37L)
                        text += delim + identifier(m.cdvn, ecl, j, width);
                f.writeln(text);
            }
            f.writeln("!");
            break;
        case 5:
            // Each row gives the count of its positive, non-missing cells, then their column
            // numbers.
            for (int32_t i = 1; i <= m.nr; ++i) {
                int32_t count = 0;
                for (int32_t j = 1; j <= m.nc; ++j)
                    count += m.fget(i, j) > 0 && m.fget(i, j) < 1e37L;
                line.put(std::to_string(count) + " ");
                for (int32_t j = 1; j <= m.nc; ++j)
                    if (m.fget(i, j) > 0 && m.fget(i, j) < 1e37L)
                        line.put(delim + std::to_string(j));
                line.endline();
            }
            break;
        case 6:
        case 8:
            for (int32_t i = 1; i <= m.nr; ++i)
                for (int32_t j = 1; j <= m.nc; ++j) {
                    // With `symmetrize`, format 6 writes each pair once, from the lower triangle.
                    if (format == 6 && symmetrize && (j > i || (j == i && !diagonal))) continue;
                    // `!(x > 0)` also skips a NaN value.
                    if (!(m.fget(i, j) > 0)) continue;
                    f.writeln(delim + identifier(m.rdvn, erl, i, width) + delim +
                              identifier(m.cdvn, ecl, j, width) + value(i, j));
                }
            if (format == 6) f.writeln("!");
            break;
        default:
            f.writeln("Selected matrix format not yet implemented.");
    }
    setmissingtext(saved);
}

}  // namespace gravlin
