// The valued and three-way dataset: a second reader and writer of binary matrix datasets that
// keeps the header (title, sizes, four label vectors) in fields of its own and serves two-way
// matrices and three-way Single matrices alike. Its writer always produces header version
// 5000: "DATE:", a date block with labtype 2, 16-bit dimensions and labels as a u16 byte count
// followed by Windows-1252 bytes, tabs kept. The valued-network writer saves tie weights
// through create, save and destruction.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/utstrvec.h"

namespace gravlin {

class textrec;
class tmat;
class tsmat3;

class ttb5dataset {
public:
    std::string title;    // never set by a save: a fresh object writes an empty title
    int32_t nc = 1;       // columns
    int32_t nr = 1;       // rows
    int32_t nm = 1;       // matrices (levels)
    tstrvec clab;         // column labels
    tstrvec rlab;         // row labels
    tstrvec mlab;         // matrix labels; generated labels are numbered, not blank
    tstrvec xlab;         // labels of the dimensions past the third
    ufile infile;         // the file being read; its cell type is the header's
    ufile outfile;        // the file being written; its cell type persists between saves
    char filetype = 'P';  // 'P' header and data pair, 'U' single file, '?' detect
    std::string infn;
    std::string outfn;

    ttb5dataset();
    // Closes both files.
    ~ttb5dataset();
    ttb5dataset(const ttb5dataset&) = delete;
    ttb5dataset& operator=(const ttb5dataset&) = delete;

    // ---- Writing -----------------------------------------------------------------------------

    // savehdr(fn, mat, outdt), then, when it succeeded, savemat(mat). The data file stays open
    // until closeall or destruction. True when errorcode is 0.
    bool save(const std::string& fn, tmat& mat, datatype outdt);
    // save3 for a three-way matrix: savehdr3, then savemat3.
    bool save3(const std::string& fn, tsmat3& mat, datatype outdt);
    // The single file NAME.tbxdb: filetype := 'U', then as save; the file stays open.
    bool savetbx(const std::string& fn, tmat& mat, datatype outdt);

    // A given outdt (not nodt) becomes the output cell type; an output file still without one
    // takes mat's dt. nr, nc, nm := mat's; rlab, clab := copies of mat's row and column labels
    // (mlab stays as it is); then savehdr(fn).
    bool savehdr(const std::string& fn, tmat& mat, datatype outdt);
    // As above, also copying mat's level labels into mlab.
    bool savehdr3(const std::string& fn, tsmat3& mat, datatype outdt);
    // mlab := a copy of ldvn, then savehdr(fn, mat, outdt); nm is mat's, whatever nl says.
    bool savehdr(const std::string& fn, tmat& mat, int32_t nl, const tstrvec& ldvn, datatype outdt);
    // Writes the 5000 header from the fields to NAME.##h (NAME.tbxdb when filetype is 'U'),
    // outfn := fn. An output file without a cell type gets singledt. The date block is today's
    // (the clock of lib/uheader.h). ndim is 3 when nm > 1, or nm = 1 with matrix labels; else 2.
    // Labels of clab, rlab, mlab that hold values, counts nc, nr, nm, characters outside
    // Windows-1252 written as "?". The file is closed when filetype is 'P'.
    // False after the cell file's error box when the file cannot be created. Throws
    // std::runtime_error "Problem saving header file " + the header's name, with errorcode 1 and
    // nothing opened, when a written size lies outside 0..32767; ioerror for a failed write.
    bool savehdr(const std::string& fn);

    // When outfile is not open, datafilename(outfn) is created (false after its error box when
    // that fails); then the matrix's own writer puts all cells in the file's cell type. True
    // when errorcode is 0.
    bool savemat(tmat& mat);
    bool savemat3(tsmat3& mat);

    // ---- Reading -----------------------------------------------------------------------------

    // Header, then cells. True when errorcode is 0.
    bool load(const std::string& fn, tmat& mat, char ft);
    bool load3(const std::string& fn, tsmat3& mat, char ft);

    // Reads a header into the fields: infn := trimmed fn; filetype := ft, '?' becoming
    // datasetkind. Kind 'U' reads NAME.tbxdb, any other NAME.##h (false, errorcode 1, when it
    // cannot be opened). A "DATE:" word brings a date block whose labtype (0..3, else false
    // with errorcode 1) gives the label form; any other start is the 4010 form with 10-byte
    // cells; dimensions are always 16-bit. nm is dims[3] for ndim 3 or more, else 1, and at
    // least 1. Labels of dimensions 1, 2, 3 go to clab, rlab, mlab, further ones to xlab (each
    // block replacing the last). The header file is closed when the kind is 'P'.
    // Throws: "Unable to identify this type of file (" + fn + ") . Was it created by a later
    // version of Tabrix?" for a versioned header ('V' word) or a cell type above 20; "Problems
    // reading data dimensions in header file" for ndim outside 1..255, a negative size or a cut
    // dimension block; ioerror for a truncated fixed part. A cut label block keeps what it read.
    bool loadhdr(const std::string& fn, char ft);
    // loadhdr(fn, ft), then copyheadertomat(mat) when it succeeded.
    bool loadhdr(const std::string& fn, tmat& mat, char ft);
    bool loadhdr3(const std::string& fn, tsmat3& mat, char ft);

    // mat's nr, nc, nm, title, row and column labels := the object's.
    void copyheadertomat(tmat& mat) const;
    // Also the level labels.
    void copyheadertomat(tsmat3& mat) const;

    // Opens datafilename(infn) when infile is not open (false after its error box); a matrix
    // without rows first takes the header (copyheadertomat); then the matrix's own reader. The
    // file must hold the cells the sizes call for, else ioerror 100 is thrown before mat is
    // read; cells the files do not back are put to the user (datasetcellsallowed), and No gives
    // false. True when errorcode is 0.
    bool loadmat(tmat& mat);
    // The same without the header copy.
    bool loadmat3(tsmat3& mat);

    // ---- Other ---------------------------------------------------------------------------------

    // Empties rlab (1), clab (2), mlab (3), xlab (4) for the members of items.
    void dealloc(const std::set<int32_t>& items);
    // Positions infile at matrix k of nr x nc cells.
    void seekinputmatrix(int32_t k);
    // Closes both files.
    void closeall();
    // Writes the line "Matrix: " + label k of mlab to f when there are several matrices, or one
    // with matrix labels; otherwise nothing.
    void writematrixlabel(textrec& f, int32_t k) const;

private:
    void setoutputtype(const tmat& mat, datatype outdt);
    void readbody(const std::string& fn, int32_t labtype);
    bool readcells(tmat& mat);
};

}  // namespace gravlin
