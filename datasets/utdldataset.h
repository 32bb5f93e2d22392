// The DL dataset: reads a DL file's header into its own fields and the data into a matrix of
// the tmat family, and writes matrices as DL text.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "datasets/udlformat.h"
#include "datasets/udlread.h"
#include "lib/utextfile.h"
#include "lib/utmat.h"
#include "lib/utstrvec.h"
#include "lib/uvector.h"

namespace gravlin {

class tdldataset {
public:
    tdldataset() = default;
    tdldataset(const tdldataset&) = delete;
    tdldataset& operator=(const tdldataset&) = delete;

    std::string title;
    std::vector<std::string> msgs;  // the node-list readers' messages of the last read
    int32_t ncol = 0, nrow = 0, nmat = 0;
    tstrvec clab, rlab, mlab, xlab;
    // 0 none, 1 in the header, 2 embedded in the data only, 3 both.
    uint8_t rlabpos = 1, clabpos = 1, mlabpos = 1;
    int32_t pwidth = std::numeric_limits<int32_t>::max();
    int32_t fwidth = 7;
    int32_t fdecimals = 3;
    bool sortalphabetically = false, symmetrize = false, rec2zero = false, diagonalpresent = true;
    ttextfile infile, outfile;
    int32_t format = 1;
    char filetype = 'P';
    std::string infn, outfn;

    // loadhdr(fn, mat, ft), then loadmat(mat) when that succeeded. True when errorcode is 0.
    bool load(const std::string& fn, tmat& mat, char ft);
    // Reads the header of fn into the fields; the file stays open at the data. True when
    // errorcode is 0 (the open and the header reader show their messages).
    bool loadhdr(const std::string& fn);
    // The same, then infn := fn and mat's sizes, title, row and column labels from the fields.
    bool loadhdr(const std::string& fn, tmat& mat, char ft);
    // Reads the next matrix of the data into mat (sized or zero-filled first; a size the file
    // does not back is put to the user first, declaredcountallowed, and No gives false). The
    // node-list readers' messages are shown in one error box. True when errorcode is 0.
    bool loadmat(tmat& mat);
    // mat's sizes, title and the three label vectors := the fields.
    void copyheadertomat(tmat& mat);

    // Writes the header text from the fields into the output file (created first when not
    // open); outfn := fn. True when the file could be written.
    bool savehdr(const std::string& fn);
    // Sizes and labels from mat (with twodim one matrix, no matrix labels), then savehdr(fn).
    bool savehdr(const std::string& fn, const tmat& mat, bool twodim);
    // Matrix count nl and matrix labels ldvn, then the above with twodim false.
    bool savehdr(const std::string& fn, const tmat& mat, int32_t nl, const tstrvec& ldvn);
    // Writes matrix matnum of mat as DL data in the dataset's format.
    bool savemat(const tmat& mat, int32_t matnum);
    // savehdr(fn, mat, true), then savemat.
    bool save(const std::string& fn, const tmat& mat, int32_t matnum);
    void closeall();

private:
    std::unique_ptr<dlinput> input_;
};

// Copies an older label vector into a tstrvec: a source without labels leaves the target and
// gives true; otherwise the target is sized to the source's allocated length and labels 1..n
// are copied. False when sizing fails.
bool lvectortostrvec(tstrvec& target, const lvector& source);

// Writes matrix m as DL data in format (1-6, 8, 19; others write a note), with missing values
// as "?". A width below 1 or negative decimals are computed from the matrix's values.
void writedlmatrix(textrec& f, const tmat& m, int32_t matnum, bool symmetrize, int32_t format,
                   int32_t decimals, int32_t width, int32_t pagewidth, const std::string& delim,
                   bool ell, bool ecl, bool erl, bool diagonal);

}  // namespace gravlin
