// Binary matrix datasets: the exchange format with the Tabrix analysis program. A dataset is a
// header file NAME.##h (cell type, dimensions, title, labels) beside a data file NAME.##d that
// holds nothing but the cells; a single file NAME.tbxdb (header, then cells) is recognised by
// name and can be written, not read.
//
// Header layouts, all little-endian (the byte routines live in lib/uheader.h):
//   4010  cell type @0, ndim (i16) @1, dims (i16 each) @3; labels in 10-byte cells
//   4020  "DATE:" + date block (labtype 1), cell type @16, ndim @17, i16 dims @19; 20-byte cells
//   5000  as 4020 with labtype 2; labels u16 byte count + Windows-1252 bytes
//   6000  as 4020 with labtype 3; labels u16 byte count + UTF-16LE units
//   6404  "V6404" + date block (labtype 3), then as 6000 with i32 dims
// After the dims: the counted title, one label flag byte per dimension, then the labels of each
// flagged dimension in order (1 columns, 2 rows, 3 levels, 4+ extra label sets).
//
// Data file: nm matrices of nr rows of nc cells; cell (i, j, k) lies at byte
// w * (((k - 1) * nr + (i - 1)) * nc + (j - 1)), w being dtsize of the header's cell type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/uheader.h"
#include "lib/ustringlist.h"
#include "lib/utstrvec.h"

namespace gravlin {

class tmat;
class tvec;

// When on, savehdr picks the version from the sizes: 6404 when nr, nc or nm exceeds 32766, else
// 6000. Off at start; nothing in the program turns it on.
extern bool autoheaderversion;

class ttbdataset {
public:
    std::vector<bool> haslab;              // label flags read last, 1..ndim
    std::vector<int32_t> dims;             // dimensions read last, 1..ndim
    std::unique_ptr<tstringlist> tbxlist;  // owned; no operation uses it
    tstrvec xlab;                          // labels of the extra dimensions 4..ndim
    ufile infile;                          // the file being read
    ufile outfile;                         // the file being written; its cell type persists
    char filetype = 'P';                   // 'P' header and data pair, 'U' single file, '?' detect
    int32_t headerversion = 0;             // version of the header read last
    std::string infn;                      // name read last
    std::string outfn;                     // name written last
    bool hasread = false;
    bool mustdestroy = false;
    int32_t ndim = 0;   // dimensions of the header read last
    drec datemodified;  // date block read or written last

    ttbdataset() = default;
    // Closes both files.
    ~ttbdataset();
    ttbdataset(const ttbdataset&) = delete;
    ttbdataset& operator=(const ttbdataset&) = delete;

    // ---- Reading ---------------------------------------------------------------------------

    // loadhdr, then, when it succeeded, loadmat from the data file of the name read. Both files
    // are closed at the end, also when an exception passes. True when errorcode is 0.
    bool load(const std::string& fn, tmat& mat, char ft);

    // Reads a header of any version into mat: sizes, title and labels (no cells).
    // ".##h" is appended to fn unless its file name's extension is ".##h" or ".##d" (any
    // case). A missing header or data file, a single-file dataset, a 'V' word without a number
    // or a "DATE:" block with a labtype outside 0..3 give false, errorcode 1, no message.
    // Throws std::runtime_error "Unable to open file " + fn when the header exists but cannot
    // be opened, and "Unable to identify this type of file (" + fn + ") . Was it created by a
    // later version of Tabrix?" for a version number other than 4010, 4020, 5000, 6000, 6404.
    // The version goes to headerversion; errorcode is 0 on success, else 1.
    // In the older build there is no version dispatch: see loadhdrold (without "tbx61").
    bool loadhdr(const std::string& fn, tmat& mat, char ft);

    // The reader of one version: headerfilename of the trimmed fn becomes infn and is read
    // (false, after the cell file's error box, when it cannot be opened). A leading "DATE:" or
    // 'V' word is skipped with its date block (into datemodified); without one the header
    // starts with the cell type. The cell type goes to infile's dt. Unless ft is 'U' (any
    // case) the header file is closed. errorcode 0 and true on success.
    // Throws: the later-version text for a cell type above 20; "Problems reading data
    // dimensions in header file" (readdimensions); ioerror for a truncated fixed part. A
    // truncated label block keeps the labels read and still succeeds.
    bool loadhdr4010(const std::string& fn, tmat& mat, char ft);
    bool loadhdr4020(const std::string& fn, tmat& mat, char ft);
    bool loadhdr5000(const std::string& fn, tmat& mat, char ft);
    bool loadhdr6000(const std::string& fn, tmat& mat, char ft);
    // Also takes headerversion from the 'V' word (6404 when it holds no number).
    bool loadhdr6404(const std::string& fn, tmat& mat, char ft);

    // Reads the ndim dimensions (16-bit when small, else 32-bit) into dims and sets mat's sizes:
    // nc = dims[1], nr = dims[2] and nm = dims[3] (1 for ndim 2 and below 1), a dimension past
    // ndim counting as 1. Throws std::runtime_error "Problems reading data dimensions in header
    // file" when ndim lies outside 1..255, a dimension is negative or the file ends.
    void readdimensions(tmat& mat, bool small);

    // Reads the data file into mat: a non-empty fn replaces infn; when infile is not open,
    // datafilename(infn) is opened (false after its error box when that fails). Before mat is
    // touched, the file must hold w * nm * nr * nc bytes (at least 4 * nr * nm for a node
    // list), else ioerror 100 is thrown at once; cells the files do not back are put to the
    // user (datasetcellsallowed), and No gives false. True when errorcode is 0.
    bool loadmat(tmat& mat, const std::string& fn);

    // Reads the dataset fn into a temporary Single matrix and copies its column (row) w into
    // vec. True on success, errorcode 1 otherwise.
    bool loadcolvec(tvec& vec, int32_t w, const std::string& fn);
    bool loadrowvec(tvec& vec, int32_t w, const std::string& fn);

    // Positions infile at matrix k of matrices of mat's nr x nc cells.
    void seekinputmatrix(tmat& mat, int32_t k);

    // The older generation's reader: datemodified cleared, infn := trimmed fn, filetype := ft
    // ('?' becomes datasetkind). Kind 'U' reads NAME.tbxdb, any other NAME.##h (false, errorcode
    // 1, when it cannot be opened). A "DATE:" word brings a date block whose labtype (0..3,
    // else false with errorcode 1) gives the label form; the word "tbx61" brings 32-bit
    // dimensions and 10-byte cells; a 'V' word raises the later-version text; anything else is
    // the form without a leading block. The rest as the version readers.
    bool loadhdrold(const std::string& fn, tmat& mat, char ft);

    // ---- Writing ---------------------------------------------------------------------------

    // Writes mat's header in version 4010, 4020, 5000, 6000 or 6404 (autoheaderversion may pick
    // 6000 or 6404 instead) to NAME.tbxdb when filetype is 'U', else NAME.##h, NAME being the
    // trimmed fn (kept in outfn). The block is stamped with today's date (the clock of
    // lib/uheader.h) and also becomes datemodified. A given outdt (not nodt) becomes the output
    // cell type; an output file still without one gets singledt. ndim is 3 when nm > 1, or
    // nm > 0 with level labels; else 2. The title keeps 255 characters; labels 1..count are
    // lget(i) with tabs removed; extra label sets are never written. Unless filetype is 'U' the
    // file is closed.
    // False, with the I/O result in errorcode, when the file cannot be created. Throws
    // std::runtime_error "Problem saving header file " + the file's name, with errorcode 1, for
    // any other version, for a written dimension above 32767 in a 16-bit layout (both before
    // anything is opened) and for any failure while writing.
    // In the older build this is oldsavehdr whatever the version.
    bool savehdr(const std::string& fn, tmat& mat, int32_t version, datatype outdt);
    // savehdr in defaultheaderversion.
    bool savehdr(const std::string& fn, tmat& mat, datatype outdt);
    // The header of mat's selected part (a temporary Single matrix takes copydefdsl of mat),
    // in defaultheaderversion.
    bool savehdrdsl(const std::string& fn, tmat& mat, datatype outdt);

    // Writes mat's cells: when outfile is not open, datafilename(outfn) is created (false after
    // its error box when that fails); an output file without a cell type takes mat's dt. With
    // respectdsl only the selected rows, columns and levels. True when the matrix's writer
    // succeeded.
    bool savemat(tmat& mat, bool respectdsl);
    bool savematdsl(tmat& mat) { return savemat(mat, true); }

    // savehdr in defaultheaderversion, then, when it succeeded, savemat of the whole matrix;
    // the output file is closed in any case. True when errorcode is 0.
    bool save(const std::string& fn, tmat& mat, datatype outdt);
    // savehdrdsl with singledt (outdt is not used: the selected part is always written as
    // Single cells), then savematdsl; the output file is closed in any case.
    bool savedsl(const std::string& fn, tmat& mat, datatype outdt);
    // The single file NAME.tbxdb: filetype := 'U', the header and then the cells; the file stays
    // open until closeall or destruction.
    bool savetbx(const std::string& fn, tmat& mat, datatype outdt);

    // The older generation's writer: always the 6000 layout ("DATE:", labtype
    // defaultlabelformat, 16-bit dimensions, UTF-16 labels with their tabs kept), closing the
    // file when filetype is 'P'. Fails as savehdr does.
    bool oldsavehdr(const std::string& fn, tmat& mat, datatype outdt);

    // Closes both files.
    void closeall();

private:
    bool readversion(const std::string& fn, tmat& mat, char ft, int32_t version);
    bool readold(const std::string& fn, tmat& mat, char ft, bool tbx61);
    void readbody(const std::string& fn, tmat& mat, bool small, int32_t labtype);
    bool writeheader(const std::string& fn, tmat& mat, int32_t version, datatype outdt, bool older);
    void writebody(tmat& mat, int32_t version, datatype outdt, bool older, int32_t nd);
};

}  // namespace gravlin
