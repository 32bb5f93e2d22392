/*
 * Reads and writes binary matrix datasets in five header versions, plus an older generation's
 * reader and writer. Loading finds the header beside the name, sniffs its version from the leading
 * word or the date block's labtype, and passes it to one shared reader. That reader fills mat's
 * sizes, title and labels and leaves infile open only for single-file kinds. Saving writes the
 * header through writeheader and writebody, then savemat writes the cells into the data file, or
 * into the still-open single file. infile, outfile, errorcode and the last-read dims, ndim and
 * haslab are shared between these steps.
 */
#include "datasets/uttbdataset.h"

#include <fcntl.h>

#include <exception>
#include <stdexcept>

#include "datasets/utbheaderparts.h"
#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utmat.h"
#include "lib/utsmat.h"

namespace gravlin {

bool autoheaderversion = false;

namespace {

// Hands addresethook a lambda that clears autoheaderversion; the comma expression lets this
// registration run while the namespace-scope constant is initialised.
const bool resetregistered = (addresethook([] { autoheaderversion = false; }), true);

// The extension of the file name (never of a folder): from its last "." on; "" without one.
std::string filenameextension(const std::string& name) {
    // Example: "data/set.v1/file" has its dot at 8 and its last slash at 11, so the dot lies in a
    // folder and the result is "". For "a/b.##h" the result is ".##h".
    const std::size_t folder = name.find_last_of("/\\:");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return "";
    return name.substr(dot);
}

bool isversionword(const std::string& upperword) {
    return !upperword.empty() && upperword[0] == 'V';
}

// The number in characters 2 to 5 of a 'V' word; fallback when they are no number.
int32_t versionofword(const std::string& word, int32_t fallback) {
    int32_t value = 0;
    // Example: "V6404" gives substr "6404" and so 6404; "VX" is no number and gives the fallback.
    return valinteger(word.substr(1, 4), value) == 0 ? value : fallback;
}

bool writableversion(int32_t version) {
    return version == 4010 || version == 4020 || version == 5000 || version == 6000 ||
           version == 6404;
}

// The label form of each version's labels (also the labtype of its date block).
int32_t labelformof(int32_t version) {
    switch (version) {
        case 4010:
            return lf_cell10;
        case 4020:
            return lf_cell20;
        case 5000:
            return lf_ansi;
        default:
            return lf_utf16;
    }
}

// The version a header announces: its leading word, or the labtype of its "DATE:" block; 4010
// for the form without a leading block; -1 for a 'V' word without a number or an unknown
// labtype. The probe never shows the cell file's error box: an existing header that cannot be
// opened is an exception.
int32_t sniffversion(const std::string& headername, const std::string& fn) {
    ufile probe;
    // The probe is opened without the error box (the false argument), so an unreadable existing
    // header becomes the exception below instead of a dialog.
    probe.uf.name = resolvefilename(headername);
    if (openfiledescriptor(probe.uf.name, O_RDONLY, false, probe.uf.fd) != 0)
        throw std::runtime_error("Unable to open file " + fn);
    probe.isopen = true;
    const std::string word = asciiupper(readleadingword(probe));
    if (isversionword(word)) return versionofword(word, -1);
    // Any first word other than a 'V' word or "DATE:" belongs to the block-less 4010 body.
    if (word != "DATE:") return 4010;
    drec block;
    readdateblock(probe, block);
    switch (block.labtype) {
        case 0:
            return 4010;
        case 1:
            return 4020;
        case 2:
            return 5000;
        case 3:
            return 6000;
        default:
            return -1;
    }
}

// Closes a file when the block it guards is left by an exception.
class closeonthrow {
public:
    explicit closeonthrow(ufile& f) : f_(f) {}
    ~closeonthrow() {
        // A count above the one taken at construction means the scope is being left by an
        // exception. A normal exit keeps the file open so the caller can decide, for example
        // leaving a single file open for its cells.
        if (std::uncaught_exceptions() > uncaught_) f_.closeufile();
    }
    closeonthrow(const closeonthrow&) = delete;
    closeonthrow& operator=(const closeonthrow&) = delete;

private:
    ufile& f_;
    int uncaught_ = std::uncaught_exceptions();
};

}  // namespace

ttbdataset::~ttbdataset() {
    closeall();
}

void ttbdataset::closeall() {
    infile.closeufile();
    outfile.closeufile();
}

// ---- Reading -------------------------------------------------------------------------------

bool ttbdataset::load(const std::string& fn, tmat& mat, char ft) {
    try {
        // loadmat is called with an empty name, so it reads the data file of the infn set by
        // loadhdr.
        const bool ok = loadhdr(fn, mat, ft) && loadmat(mat, "");
        // Both paths close the files, so no handle outlives a load even when a reader throws.
        closeall();
        return ok;
    } catch (...) {
        closeall();
        throw;
    }
}

bool ttbdataset::loadhdr(const std::string& fn, tmat& mat, char ft) {
    // The older build skips sniffing entirely; readold's result alone sets errorcode.
    if (olderbuild) {
        const bool ok = readold(fn, mat, ft, false);
        errorcode = ok ? 0 : 1;
        return ok;
    }
    std::string name = fn;
    // Example: "survey" becomes "survey.##h", while "survey.##D" stays as given because the match
    // ignores case.
    if (!matchkey(filenameextension(name), ".##h|.##d", true)) name += ".##h";
    tbfilerec rec;
    getdatasetfile(name, rec);
    // Only an existing header of a pair is probed. A single-file or missing dataset leaves the
    // version at -1, which yields false without a message.
    const bool pair = rec.exists && rec.extension == ".##h";
    headerversion = pair ? sniffversion(rec.filename, name) : -1;
    bool ok = false;
    // -1 covers a missing header, a 'V' word without a number and an unknown labtype. Any version
    // number not listed here throws the later-version text.
    switch (headerversion) {
        case -1:
            break;
        case 4010:
            ok = loadhdr4010(name, mat, ft);
            break;
        case 4020:
            ok = loadhdr4020(name, mat, ft);
            break;
        case 5000:
            ok = loadhdr5000(name, mat, ft);
            break;
        case 6000:
            ok = loadhdr6000(name, mat, ft);
            break;
        case 6404:
            ok = loadhdr6404(name, mat, ft);
            break;
        default:
            throw std::runtime_error(laterversiontext(name));
    }
    errorcode = ok ? 0 : 1;
    return ok;
}

bool ttbdataset::loadhdr4010(const std::string& fn, tmat& mat, char ft) {
    return readversion(fn, mat, ft, 4010);
}

bool ttbdataset::loadhdr4020(const std::string& fn, tmat& mat, char ft) {
    return readversion(fn, mat, ft, 4020);
}

bool ttbdataset::loadhdr5000(const std::string& fn, tmat& mat, char ft) {
    return readversion(fn, mat, ft, 5000);
}

bool ttbdataset::loadhdr6000(const std::string& fn, tmat& mat, char ft) {
    return readversion(fn, mat, ft, 6000);
}

bool ttbdataset::loadhdr6404(const std::string& fn, tmat& mat, char ft) {
    return readversion(fn, mat, ft, 6404);
}

bool ttbdataset::readversion(const std::string& fn, tmat& mat, char ft, int32_t version) {
    // errorcode is set to 1 first, so the early return on an open failure reports it.
    errorcode = 1;
    infn = headerfilename(trim(fn));
    if (infile.open(infn, 'I') != 0) return false;
    {
        closeonthrow guard(infile);
        // One reader serves the three 4010 forms: no leading block, a "DATE:" block with
        // labtype 0 and the word V4010; the version, not the block, decides the layout.
        const std::string word = asciiupper(readleadingword(infile));
        if (isversionword(word) || word == "DATE:") {
            // Only the 6404 reader takes its version from the word; the others keep the version
            // they were dispatched with.
            if (version == 6404) headerversion = versionofword(word, 6404);
            readdateblock(infile, datemodified);
        } else {
            // The bytes read as a word belong to the body, so the file is reset before readbody
            // reads the cell type.
            infile.resetufile();
        }
        // Dimensions are 16-bit in every version but 6404, and the version alone picks the label
        // form.
        readbody(fn, mat, version != 6404, labelformof(version));
    }
    // A single-file kind keeps infile open so loadmat can go on to the cells in the same file.
    if (!singlefilekind(ft)) infile.closeufile();
    errorcode = 0;
    return true;
}

bool ttbdataset::loadhdrold(const std::string& fn, tmat& mat, char ft) {
    return readold(fn, mat, ft, true);
}

bool ttbdataset::readold(const std::string& fn, tmat& mat, char ft, bool tbx61) {
    datemodified = drec{};
    infn = trim(fn);
    filetype = ft == '?' ? datasetkind(infn) : ft;
    const std::string name = singlefilekind(filetype) ? dbfilename(infn) : headerfilename(infn);
    if (infile.open(name, 'I') != 0) {
        errorcode = 1;
        return false;
    }
    {
        closeonthrow guard(infile);
        const std::string raw = readleadingword(infile);
        const std::string word = asciiupper(raw);
        bool small = true;
        int32_t labtype = lf_cell10;
        if (word == "DATE:") {
            readdateblock(infile, datemodified);
            labtype = datemodified.labtype;
        } else if (tbx61 && raw == "tbx61") {
            small = false;
        } else if (isversionword(word)) {
            // A versioned header read as one without a leading block would give garbage sizes.
            throw std::runtime_error(laterversiontext(fn));
        } else {
            infile.resetufile();
        }
        if (!validlabelform(labtype)) {
            // The guard closes only on an exception, so this early return has to close the file
            // itself.
            infile.closeufile();
            errorcode = 1;
            return false;
        }
        readbody(fn, mat, small, labtype);
    }
    if (!singlefilekind(filetype)) infile.closeufile();
    errorcode = 0;
    return true;
}

void ttbdataset::readbody(const std::string& fn, tmat& mat, bool small, int32_t labtype) {
    unsigned char celltype = 0;
    infile.loadblock(&celltype, 1);
    // The cell type is checked before it is cast, so an unknown type never reaches infile.dt.
    if (celltype > int64dt) throw std::runtime_error(laterversiontext(fn));
    infile.dt = static_cast<datatype>(celltype);
    ndim = readi16(infile);
    readdimensions(mat, small);
    mat.title = readcountedstring(infile);
    std::vector<unsigned char> flags(static_cast<std::size_t>(ndim));
    infile.loadblock(flags.data(), ndim);
    // haslab is numbered 1..ndim to match dims, so slot 0 is unused; the flag bytes are copied
    // from 0-based positions.
    haslab.assign(static_cast<std::size_t>(ndim) + 1, false);
    for (int32_t d = 1; d <= ndim; ++d) haslab[d] = flags[d - 1] != 0;
    // Labels are cleared first so that an unflagged dimension ends empty instead of keeping an
    // earlier matrix's labels.
    mat.cdvn.dealloc();
    mat.rdvn.dealloc();
    mat.mdvn.dealloc();
    for (int32_t d = 1; d <= ndim; ++d) {
        if (!haslab[d]) continue;
        switch (d) {
            case 1:
                readlabelblock(infile, mat.cdvn, mat.nc, labtype);
                break;
            case 2:
                readlabelblock(infile, mat.rdvn, mat.nr, labtype);
                break;
            case 3:
                readlabelblock(infile, mat.mdvn, mat.nm, labtype);
                break;
            default:
                // Every dimension past the third reads into the same xlab, so only the last
                // flagged block remains.
                readlabelblock(infile, xlab, dims[d], labtype);
                break;
        }
    }
}

void ttbdataset::readdimensions(tmat& mat, bool small) {
    readdimensionblock(infile, ndim, small, dims);
    const auto dim = [this](int32_t d) { return d <= ndim ? dims[d] : 1; };
    // Example: ndim 3 with dims 40, 30, 0 gives setdim(30 rows, 40 columns, 1), because the level
    // count is raised to at least 1. For ndim 1, dim(2) and dim(3) both count as 1.
    const int32_t nm = ndim == 2 ? 1 : dim(3);
    mat.setdim(dim(2), dim(1), nm < 1 ? 1 : nm, false);
}

bool ttbdataset::loadmat(tmat& mat, const std::string& fn) {
    if (!fn.empty()) infn = fn;
    if (!infile.isopen && infile.open(datafilename(infn), 'I') != 0) return false;
    // The size check comes before completelabels and the cell read, so mat is not touched when the
    // file is too short.
    if (!holdsmatrixcells(infile, mat)) throw ioerror(ioresultreadpastend);
    completelabels(mat);
    if (!mat.loadmat(infile) && errorcode == 0) errorcode = 1;
    return errorcode == 0;
}

bool ttbdataset::loadcolvec(tvec& vec, int32_t w, const std::string& fn) {
    tsmat temporary;
    // load with '?' lets the dataset kind be detected and closes its files before the row or
    // column is extracted.
    const bool ok = load(fn, temporary, '?') && temporary.extractcolumn(vec, w);
    errorcode = ok ? 0 : 1;
    return ok;
}

bool ttbdataset::loadrowvec(tvec& vec, int32_t w, const std::string& fn) {
    tsmat temporary;
    const bool ok = load(fn, temporary, '?') && temporary.extractrow(vec, w);
    errorcode = ok ? 0 : 1;
    return ok;
}

void ttbdataset::seekinputmatrix(tmat& mat, int32_t k) {
    infile.seekmatrix(k, mat.nr, mat.nc);
}

// ---- Writing -------------------------------------------------------------------------------

bool ttbdataset::savehdr(const std::string& fn, tmat& mat, int32_t version, datatype outdt) {
    if (olderbuild) return oldsavehdr(fn, mat, outdt);
    return writeheader(fn, mat, version, outdt, false);
}

bool ttbdataset::savehdr(const std::string& fn, tmat& mat, datatype outdt) {
    return savehdr(fn, mat, defaultheaderversion, outdt);
}

bool ttbdataset::oldsavehdr(const std::string& fn, tmat& mat, datatype outdt) {
    return writeheader(fn, mat, 6000, outdt, true);
}

bool ttbdataset::writeheader(const std::string& fn, tmat& mat, int32_t version, datatype outdt,
                             bool older) {
    errorcode = 0;
    outfn = trim(fn);
    const std::string name = singlefilekind(filetype) ? dbfilename(outfn) : headerfilename(outfn);
    // The older writer ignores autoheaderversion. Example: nr 40000 picks 6404; nr 30000, nc 200,
    // nm 1 pick 6000.
    if (autoheaderversion && !older)
        version = mat.nr > 32766 || mat.nc > 32766 || mat.nm > 32766 ? 6404 : 6000;
    // Example: nm 1 with a first level label gives 3 dimensions; nm 1 without one gives 2, and nm
    // 0 always gives 2.
    const int32_t nd = mat.nm > 1 || (mat.nm > 0 && mat.mdvn.hasval(0)) ? 3 : 2;
    // The 16-bit layouts cannot hold a larger size; refusing before anything is opened keeps a
    // header from disagreeing with its data.
    const bool toolarge = mat.nc > largest16bitdim || mat.nr > largest16bitdim ||
                          (nd == 3 && mat.nm > largest16bitdim);
    // The level count is checked only when it is written. 6404 stores 32-bit sizes, so it is
    // exempt from the size limit.
    if (!writableversion(version) || (version != 6404 && toolarge)) {
        errorcode = 1;
        throw std::runtime_error("Problem saving header file " + name);
    }
    try {
        // A failed create returns false without throwing; only failures inside writebody are
        // turned into the exception below.
        if (outfile.open(name, 'W') != 0) return false;
        writebody(mat, version, outdt, older, nd);
    } catch (const std::exception&) {
        outfile.closeufile();
        errorcode = 1;
        throw std::runtime_error("Problem saving header file " + name);
    }
    // The older writer closes only for 'P'; the current one closes for every kind that
    // singlefilekind rejects.
    if (older ? filetype == 'P' : !singlefilekind(filetype)) outfile.closeufile();
    return true;
}

void ttbdataset::writebody(tmat& mat, int32_t version, datatype outdt, bool older, int32_t nd) {
    const int32_t labtype = older ? lf_utf16 : labelformof(version);
    // 4010 has no leading block. 6404 starts with the word "V6404" and the others with "DATE:",
    // each followed by a date block whose labtype is the version's label form.
    if (version > 4010) {
        writecountedstring(outfile, version == 6404 ? "V6404" : "DATE:");
        datemodified = currentdrec(static_cast<uint16_t>(older ? defaultlabelformat : labtype));
        writedateblock(outfile, datemodified);
    }
    // The cell type set here persists in outfile, so savemat writes cells in the same type that
    // the header names.
    if (outdt != nodt) outfile.dt = outdt;
    if (outfile.dt == nodt) outfile.dt = singledt;
    const unsigned char celltype = outfile.dt;
    outfile.saveblock(&celltype, 1);
    writei16(outfile, nd);
    // The order matches dimension numbering 1 columns, 2 rows, 3 levels, so nd 2 writes only nc
    // and nr.
    const int32_t sizes[3] = {mat.nc, mat.nr, mat.nm};
    for (int32_t d = 0; d < nd; ++d) {
        if (version == 6404)
            writei32(outfile, sizes[d]);
        else
            writei16(outfile, sizes[d]);
    }
    writecountedstring(outfile, mat.title, 255);
    const tstrvec* labels[3] = {&mat.cdvn, &mat.rdvn, &mat.mdvn};
    for (int32_t d = 0; d < nd; ++d) {
        // A dimension is flagged, and later written, only when its first label holds a value; each
        // label 1..count is then written.
        const unsigned char flag = labels[d]->hasval(0) ? 1 : 0;
        outfile.saveblock(&flag, 1);
    }
    for (int32_t d = 0; d < nd; ++d) {
        if (!labels[d]->hasval(0)) continue;
        for (int32_t i = 1; i <= sizes[d]; ++i) {
            const std::string label = labels[d]->lget(i);
            // The current writer passes tabs through replacechar with 0, while the older writer
            // keeps them.
            writelabel(outfile, older ? label : replacechar(label, U'\t', 0), labtype);
        }
    }
}

bool ttbdataset::savehdrdsl(const std::string& fn, tmat& mat, datatype outdt) {
    tsmat temporary;
    // The header describes the Single copy of the selected part, so its sizes and labels are those
    // of the selection.
    return temporary.copydefdsl(mat) && savehdr(fn, temporary, outdt);
}

bool ttbdataset::savemat(tmat& mat, bool respectdsl) {
    errorcode = 1;
    if (!outfile.isopen && outfile.open(datafilename(outfn), 'W') != 0) return false;
    // savehdr has normally set the type already; this matters only when savemat runs without a
    // header written first.
    if (outfile.dt == nodt) outfile.dt = mat.dt;
    errorcode = 0;
    const bool ok = respectdsl ? mat.savematdsl(outfile) : mat.savemat(outfile);
    // A writer that fails without setting errorcode still yields false.
    if (!ok && errorcode == 0) errorcode = 1;
    return errorcode == 0;
}

bool ttbdataset::save(const std::string& fn, tmat& mat, datatype outdt) {
    errorcode = 0;
    try {
        // The cells are written only after a successful header; a header that returned false
        // leaves errorcode as the open left it.
        if (savehdr(fn, mat, outdt)) savemat(mat, false);
    } catch (...) {
        outfile.closeufile();
        throw;
    }
    outfile.closeufile();
    return errorcode == 0;
}

bool ttbdataset::savedsl(const std::string& fn, tmat& mat, datatype) {
    try {
        // The header is always written with singledt, whatever outdt was given.
        if (savehdrdsl(fn, mat, singledt)) savematdsl(mat);
    } catch (...) {
        outfile.closeufile();
        throw;
    }
    outfile.closeufile();
    return errorcode == 0;
}

bool ttbdataset::savetbx(const std::string& fn, tmat& mat, datatype outdt) {
    // filetype stays 'U' on the object, so later saves and loads through it also use the single
    // file.
    filetype = 'U';
    return savehdr(fn, mat, outdt) && savemat(mat, false);
}

}  // namespace gravlin
