// The DL text format: the format codes and their names, the header keywords, the header reader
// that fills an older matrix and a header record, and the header text the DL writer emits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/utextio.h"

namespace gravlin {

class lvector;
class matrix;

// What a DL header says about its data.
struct dlrecord {
    bool erl = false;  // row labels embedded in the data
    bool ecl = false;  // column labels embedded
    bool ell = false;  // level (matrix) labels embedded
    bool diagonal = true;
    bool rec2zero = false;
    bool symmet = false;
    bool alpha = false;
    int32_t format = 1;
    std::string dfn;       // data-file name, recorded only
    std::string igfn;      // ignore-file name, recorded only
    std::string designfn;  // design-file name, recorded only
    // The words that followed the data keyword on its own line (trimmed): the data's first
    // line, which the data readers take before the file's next line.
    std::string firstdataline;
};

// The format code of a format word: groups tried in a fixed order, each alternative matching
// every word it begins (an "@" alternative only itself), ignoring case; "" gives 1, no match 0.
uint8_t dlformatcode(const std::string& word);
// The name of a format code; "UNKNOWN" for 24 and every code outside 1..30.
std::string dlformatname(int32_t code);
// The keyword code of a header word (the table tried from its last entry down); "" gives 29,
// an unknown word 0.
int32_t dlkeywordcode(const std::string& word);

// What a header read gives: labels 1-based (element 0 unused; only element 0 when the header
// gave none), the comment lines in order.
struct dlheaderdata {
    int32_t nr = 1;
    int32_t nc = 1;
    int32_t nl = 1;
    std::string title;
    std::vector<std::string> rlab{std::string()}, clab{std::string()}, mlab{std::string()};
    std::vector<std::string> comments;
    dlrecord dl;
};

// Reads a DL header from f, which is open at its start, up to and including the data keyword,
// into h. A label list grows as its words are read: a count reserves nothing, and a count
// given after a list cuts it to that count. Returns errorcode (0 success; 200 not a DL file;
// 1 for a bad count, an unknown format, a cancelled unexpected-word box, no data keyword, a
// data file named without data). On failure the message is shown, f is closed and h holds
// what was read. Time linear in the header's length.
int16_t importdlheader(textrec& f, dlheaderdata& h);

// The same into an older matrix: sizes, levels (mat.df.nl), title, labels and comments go into
// mat, the rest into dl. A label list that cannot be stored ends the read with the memory
// message (errorcode 1).
int16_t importdlheader(textrec& f, matrix& mat, dlrecord& dl);

// The labels 1..n of an older label vector, 1-based (element 0 empty); only element 0 when v
// holds no labels.
std::vector<std::string> labeltexts(const lvector& v);

// Sizes v to the labels 1..n of a 1-based list and stores them; nothing for an empty list.
// Returns errorcode (1 when v cannot be sized).
int32_t putlabels(lvector& v, const std::vector<std::string>& labels);

// ---- The header text ------------------------------------------------------------------------

// Today's date in the short date format. The default gives ISO yyyy-mm-dd from the clock; the
// platform layer installs the locale's short date, tests a fixed text. An empty hook restores
// the default.
using dldatetexthook = std::function<std::string()>;
void setdldatetext(dldatetexthook hook);
std::string dldatetext();

// What the header writer needs of a dataset. Label vectors are 1-based (element 0 unused); a
// label position is 0 none, 1 in the header, 2 embedded only, 3 both.
struct dlheaderinfo {
    int32_t nrow = 0;
    int32_t ncol = 0;
    int32_t nmat = 1;
    std::string title;
    int32_t format = 1;
    bool diagonalpresent = true;
    bool symmetrize = false;
    bool sortalphabetically = false;
    bool rec2zero = false;
    std::vector<std::string> rlab, clab, mlab;
    int32_t rlabpos = 1, clabpos = 1, mlabpos = 1;
};

// The header lines, "DL" to "DATA:", without line ends.
std::vector<std::string> dlheaderlines(const dlheaderinfo& h);

}  // namespace gravlin
