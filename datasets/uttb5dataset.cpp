/*
 * Reads and writes a matrix dataset as a header (date block, cell type, dimension count and sizes,
 * title, one label flag per dimension, then labels) followed by the cells, in one file or a header
 * and a data file as filetype decides. Saving runs savehdr then savemat, and loading runs loadhdr
 * then loadmat. The header step leaves outfile or infile open so the data step continues in the
 * same stream. For filetype 'P' it closes it instead, and the data step opens datafilename. The
 * fields nr, nc, nm, title and rlab, clab, mlab carry the header between the steps and into the
 * matrix.
 */
#include "datasets/uttb5dataset.h"

#include <stdexcept>
#include <vector>

#include "datasets/utbheaderparts.h"
#include "lib/uheader.h"
#include "lib/ukeys.h"
#include "lib/uruntime.h"
#include "lib/utextio.h"
#include "lib/utmat.h"
#include "lib/utsmat3.h"

namespace gravlin {

namespace {

// to := a copy of from's texts: no cells when from has none.
void copylabels(tstrvec& to, const tstrvec& from) {
    // Emptied first so that `to` ends up holding only what copy gives it.
    to.dealloc();
    to.copy(from);
}

// A copy that also generates the labels it lacks as from does, so that the header holds what
// the matrix would show.
void copylabelsforwriting(tstrvec& to, const tstrvec& from) {
    copylabels(to, from);
    to.prefix = from.prefix;
    to.returnblank = from.returnblank;
}

bool inrange16(int32_t size) {
    // Negative sizes are refused as well as ones above largest16bitdim.
    return size >= 0 && size <= largest16bitdim;
}

}  // namespace

ttb5dataset::ttb5dataset() {
    mlab.returnblank = false;
}

ttb5dataset::~ttb5dataset() {
    // Closes both streams, so a step left half done keeps no file open.
    closeall();
}

void ttb5dataset::closeall() {
    infile.closeufile();
    outfile.closeufile();
}

// ---- Writing -------------------------------------------------------------------------------

bool ttb5dataset::save(const std::string& fn, tmat& mat, datatype outdt) {
    // Header first, and only when it succeeds: savemat writes into the stream savehdr left open or
    // opens the data file.
    return savehdr(fn, mat, outdt) && savemat(mat);
}

bool ttb5dataset::save3(const std::string& fn, tsmat3& mat, datatype outdt) {
    return savehdr3(fn, mat, outdt) && savemat3(mat);
}

bool ttb5dataset::savetbx(const std::string& fn, tmat& mat, datatype outdt) {
    // Set before save so savehdr chooses the file name and closing by this kind.
    filetype = 'U';
    return save(fn, mat, outdt);
}

void ttb5dataset::setoutputtype(const tmat& mat, datatype outdt) {
    // Precedence: an explicit outdt wins, then a type already set on outfile, then the matrix's
    // own type; e.g. outdt nodt with outfile.dt already set leaves it unchanged.
    if (outdt != nodt)
        outfile.dt = outdt;
    else if (outfile.dt == nodt)
        outfile.dt = mat.dt;
    nr = mat.nr;
    nc = mat.nc;
    nm = mat.nm;
    copylabelsforwriting(rlab, mat.rdvn);
    copylabelsforwriting(clab, mat.cdvn);
}

bool ttb5dataset::savehdr(const std::string& fn, tmat& mat, datatype outdt) {
    setoutputtype(mat, outdt);
    return savehdr(fn);
}

bool ttb5dataset::savehdr3(const std::string& fn, tsmat3& mat, datatype outdt) {
    setoutputtype(mat, outdt);
    // setoutputtype leaves mlab alone, so the level labels are copied here before the header is
    // written.
    copylabels(mlab, mat.mdvn);
    return savehdr(fn);
}

bool ttb5dataset::savehdr(const std::string& fn, tmat& mat, int32_t nl, const tstrvec& ldvn,
                          datatype outdt) {
    nm = nl;
    copylabels(mlab, ldvn);
    return savehdr(fn, mat, outdt);
}

bool ttb5dataset::savehdr(const std::string& fn) {
    // Single precision when neither caller nor matrix chose a type.
    if (outfile.dt == nodt) outfile.dt = singledt;
    outfn = fn;
    const std::string name = singlefilekind(filetype) ? dbfilename(outfn) : headerfilename(outfn);
    // Three dimensions when there are several levels or one labelled level; e.g. nm 1 with no
    // label gives 2, and the level size and flag are not written.
    const int32_t nd = nm > 1 || (nm == 1 && mlab.hasval(0)) ? 3 : 2;
    // The 16-bit fields cannot hold a larger size; refusing before anything is opened keeps a
    // header from disagreeing with its data.
    if (!inrange16(nc) || !inrange16(nr) || (nd == 3 && !inrange16(nm))) {
        errorcode = 1;
        throw std::runtime_error("Problem saving header file " + name);
    }
    // An open failure returns false without touching errorcode.
    if (outfile.open(name, 'W') != 0) return false;
    writecountedstring(outfile, "DATE:");
    writedateblock(outfile, currentdrec(lf_ansi));
    writebyte(outfile, outfile.dt);
    writei16(outfile, nd);
    const int32_t sizes[3] = {nc, nr, nm};
    // Sizes and labels go in the order columns, rows, levels.
    for (int32_t d = 0; d < nd; ++d) writei16(outfile, sizes[d]);
    writecountedstring(outfile, title, 255);
    const tstrvec* labels[3] = {&clab, &rlab, &mlab};
    // One flag byte per dimension, then the texts 1..size only for flagged dimensions.
    for (int32_t d = 0; d < nd; ++d) writebyte(outfile, labels[d]->hasval(0) ? 1 : 0);
    for (int32_t d = 0; d < nd; ++d) {
        if (!labels[d]->hasval(0)) continue;
        for (int32_t i = 1; i <= sizes[d]; ++i) writelabel(outfile, labels[d]->lget(i), lf_ansi);
    }
    // The header file is closed here, so savemat opens the separate data file.
    if (filetype == 'P') outfile.closeufile();
    errorcode = 0;
    return true;
}

bool ttb5dataset::savemat(tmat& mat) {
    // Reuses the stream the header left open, else opens the data file.
    if (!outfile.isopen && outfile.open(datafilename(outfn), 'W') != 0) return false;
    errorcode = 0;
    // A failed write that left errorcode at 0 still reports 1.
    if (!mat.savemat(outfile) && errorcode == 0) errorcode = 1;
    return errorcode == 0;
}

bool ttb5dataset::savemat3(tsmat3& mat) {
    return savemat(mat);
}

// ---- Reading -------------------------------------------------------------------------------

bool ttb5dataset::load(const std::string& fn, tmat& mat, char ft) {
    return loadhdr(fn, mat, ft) && loadmat(mat);
}

bool ttb5dataset::load3(const std::string& fn, tsmat3& mat, char ft) {
    return loadhdr3(fn, mat, ft) && loadmat3(mat);
}

bool ttb5dataset::loadhdr(const std::string& fn, char ft) {
    infn = trim(fn);
    // '?' asks for the kind to be detected from the name.
    filetype = ft == '?' ? datasetkind(infn) : ft;
    const std::string name = singlefilekind(filetype) ? dbfilename(infn) : headerfilename(infn);
    if (infile.open(name, 'I') != 0) {
        errorcode = 1;
        return false;
    }
    // Kept at 1 while parsing, so an early return or an exception leaves the failure recorded.
    errorcode = 1;
    try {
        // "DATE:" starts a block that gives the label format; a word starting with 'V' is refused;
        // anything else rewinds and reads with lf_cell10 labels.
        const std::string word = asciiupper(readleadingword(infile));
        int32_t labtype = lf_cell10;
        if (word == "DATE:") {
            drec block;
            readdateblock(infile, block);
            labtype = block.labtype;
        } else if (!word.empty() && word[0] == 'V') {
            // A versioned header read as one without a leading block would give garbage sizes.
            throw std::runtime_error(laterversiontext(fn));
        } else {
            infile.resetufile();
        }
        if (!validlabelform(labtype)) {
            infile.closeufile();
            return false;
        }
        readbody(fn, labtype);
    } catch (...) {
        // Closes the input on any exception, then passes it on.
        infile.closeufile();
        throw;
    }
    if (filetype == 'P') infile.closeufile();
    errorcode = 0;
    return true;
}

void ttb5dataset::readbody(const std::string& fn, int32_t labtype) {
    unsigned char celltype = 0;
    infile.loadblock(&celltype, 1);
    // A cell-type code beyond int64dt is treated as a later format.
    if (celltype > int64dt) throw std::runtime_error(laterversiontext(fn));
    infile.dt = static_cast<datatype>(celltype);
    const int32_t ndim = readi16(infile);
    std::vector<int32_t> dims;
    readdimensionblock(infile, ndim, true, dims);
    // dims is indexed from 1; absent row and level sizes count as 1, and nm is at least 1.
    nc = dims[1];
    nr = ndim >= 2 ? dims[2] : 1;
    nm = ndim >= 3 ? dims[3] : 1;
    if (nm < 1) nm = 1;
    title = readcountedstring(infile);
    std::vector<unsigned char> flags(static_cast<std::size_t>(ndim));
    infile.loadblock(flags.data(), ndim);
    clab.dealloc();
    rlab.dealloc();
    mlab.dealloc();
    for (int32_t d = 1; d <= ndim; ++d) {
        if (flags[d - 1] == 0) continue;
        // Dimensions past the third share xlab.
        tstrvec& target = d == 1 ? clab : d == 2 ? rlab : d == 3 ? mlab : xlab;
        // The level dimension uses nm, already raised to at least 1, as its label count.
        readlabelblock(infile, target, d == 3 ? nm : dims[d], labtype);
    }
}

bool ttb5dataset::loadhdr(const std::string& fn, tmat& mat, char ft) {
    if (!loadhdr(fn, ft)) return false;
    copyheadertomat(mat);
    return true;
}

bool ttb5dataset::loadhdr3(const std::string& fn, tsmat3& mat, char ft) {
    if (!loadhdr(fn, ft)) return false;
    copyheadertomat(mat);
    return true;
}

void ttb5dataset::copyheadertomat(tmat& mat) const {
    mat.setdim(nr, nc, nm, false);
    mat.title = title;
    copylabels(mat.rdvn, rlab);
    copylabels(mat.cdvn, clab);
}

void ttb5dataset::copyheadertomat(tsmat3& mat) const {
    copyheadertomat(static_cast<tmat&>(mat));
    copylabels(mat.mdvn, mlab);
}

bool ttb5dataset::loadmat(tmat& mat) {
    if (!infile.isopen && infile.open(datafilename(infn), 'I') != 0) return false;
    // A matrix with no rows takes the header's shape first.
    if (mat.nr == 0) copyheadertomat(mat);
    return readcells(mat);
}

bool ttb5dataset::loadmat3(tsmat3& mat) {
    if (!infile.isopen && infile.open(datafilename(infn), 'I') != 0) return false;
    return readcells(mat);
}

bool ttb5dataset::readcells(tmat& mat) {
    // A stream too short for the matrix's cells is reported as a read past the end.
    if (!holdsmatrixcells(infile, mat)) throw ioerror(ioresultreadpastend);
    completelabels(mat);
    errorcode = 0;
    if (!mat.loadmat(infile) && errorcode == 0) errorcode = 1;
    return errorcode == 0;
}

// ---- Other ---------------------------------------------------------------------------------

void ttb5dataset::dealloc(const std::set<int32_t>& items) {
    // Item numbers: 1 rows, 2 columns, 3 levels, 4 the extra dimensions.
    if (items.count(1)) rlab.dealloc();
    if (items.count(2)) clab.dealloc();
    if (items.count(3)) mlab.dealloc();
    if (items.count(4)) xlab.dealloc();
}

void ttb5dataset::seekinputmatrix(int32_t k) {
    // The seek position comes from the header's row and column counts.
    infile.seekmatrix(k, nr, nc);
}

void ttb5dataset::writematrixlabel(textrec& f, int32_t k) const {
    // Same test as the three-dimension choice in savehdr, so only level datasets print a matrix
    // line.
    if (nm > 1 || (nm == 1 && mlab.hasval(0))) f.writeln("Matrix: " + mlab.lget(k));
}

}  // namespace gravlin
