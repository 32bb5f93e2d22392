/*
 * Reads the header of a DL text file into dlheaderdata, and builds the header lines that such a
 * file begins with. dlwords splits the file into words, and dlheaderreader::step acts on each word
 * by its dlkeywordcode until the data keyword, an error or the end of the file. afterloop then
 * applies the format's default recoding and sorting and requires that data were found.
 * importdlheader resets the global errorcode, runs the reader and closes the file on failure; its
 * matrix overload copies the result into a matrix's sizes, title and label vectors. dlformatcode
 * and dlformatname map format words to codes and back.
 */
#include "datasets/udlformat.h"

#include <array>
#include <chrono>
#include <exception>
#include <utility>

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uparser.h"
#include "lib/uruntime.h"
#include "lib/umatrix.h"
#include "lib/uvector.h"

namespace gravlin {

namespace {

struct formatgroup {
    const char* alternatives;
    uint8_t code;
};

// Order matters: the first group that matches wins, and alternatives match by prefix.
constexpr std::array<formatgroup, 32> formatgroups{{
    {"fm|full", 1},
    {"lh|low", 2},
    {"uh|up", 3},
    {"lt|lowert", 2},
    {"ut|uppert", 3},
    {"nodelist1b|nlistb|nlb|nl1b|tbx2|al2|llb", 5},
    {"nodelist2b|nlist2b|nl2b|ll2b|link2b|alt2b|text", 20},
    {"rankedlist2|rlist2|rl2|", 22},
    {"rankedlist1|rlist|rl|rl1", 21},
    {"nodelist2|nodelist 2|nlist2|nl2|ll2|link2|alt2", 19},
    {"node|nlist|nl|ll|link|tbx4|alt", 4},
    {"ea1|edgearray1|multipleedgelist1|me1", 23},
    {"ea2|edge2|edgearray2|multipleedgelist2|me2", 24},
    {"el3|edgelist3|elist3", 30},
    {"el2|edgelist2|elist2", 8},
    {"el1|edgelist1|edge|e1", 6},
    {"bm|bl", 9},
    {"pt|par", 10},
    {"pi|ps|sp", 26},
    {"v|qv", 12},
    {"pc|pa|@qpc", 11},
    {"q1lh", 13},
    {"q1fm", 14},
    {"q2", 15},
    {"qpr2", 16},
    {"qpr1lh", 18},
    {"qpr1fm", 17},
    {"ne|edgelist1b|el1b|edgel1b|1b", 7},
    {"fr|fl", 25},
    {"wo|wl", 27},
    {"tr", 28},
    {"morva", 29},
}};

// Indexed directly by format code; dlformatname keeps the index within 0..30.
constexpr std::array<const char*, 31> formatnames{
    "UNKNOWN",   "FULLMATRIX", "LOWERHALF",  "UPPERHALF",   "NODELIST1",   "NODELIST1B",
    "EDGELIST1", "EDGELIST1B", "EDGELIST2",  "BLOCKMATRIX", "PARTITION",   "PAIREDCOMPARISON",
    "QVECTOR",   "Q1LH",       "Q1FM",       "Q2",          "QPR2",        "QPR1FM",
    "QPR1LH",    "NODELIST2",  "NODELIST2B", "RANKEDLIST1", "RANKEDLIST2", "EDGEARRAY1",
    "UNKNOWN",   "FREELIST",   "PILESORT",   "WORDLIST",    "TRIADS",      "MORVA",
    "EDGELIST3"};

// Keyword codes 1..28 by their alternatives; an empty word is 29.
constexpr std::array<const char*, 28> keywords{"@dl",
                                               "rlid",
                                               "clid",
                                               "llid",
                                               "@nr|@nrow|ni",
                                               "@nc|@ncol",
                                               "@nl|@nm|nmat|nrel|nresp",
                                               "@n",
                                               "@data|@data:|@begin|@start",
                                               "dataf",
                                               "form|fmt",
                                               "tit",
                                               "com|rem",
                                               "lab",
                                               "dim",
                                               "all",
                                               "row|item",
                                               "col",
                                               "mat|lev|rel|net|resp",
                                               "diag",
                                               "emb|ind",
                                               "rec|na2",
                                               "sym|undir",
                                               "alph",
                                               "typ|que",
                                               "ign|stop",
                                               "@dsn|@design",
                                               "undir"};

// Only codes that step treats specially are named; the others, such as 2..4, 15, 21 and 25, fall
// to its default branch and are ignored.
enum keyword : int32_t {
    kw_unknown = 0,
    kw_dl = 1,
    kw_nr = 5,
    kw_nc = 6,
    kw_nl = 7,
    kw_n = 8,
    kw_data = 9,
    kw_datafile = 10,
    kw_format = 11,
    kw_title = 12,
    kw_comment = 13,
    kw_labels = 14,
    kw_all = 16,
    kw_rows = 17,
    kw_cols = 18,
    kw_levels = 19,
    kw_diagonal = 20,
    kw_recode = 22,
    kw_symmetric = 23,
    kw_alpha = 24,
    kw_ignore = 26,
    kw_design = 27,
    kw_undirected = 28,
    kw_empty = 29
};

// Both sides are upper-cased, and rfind(p, 0) == 0 tests for a prefix, so "Yes" and "YESTERDAY"
// both match "yes".
bool beginswithany(const std::string& word, std::initializer_list<const char*> prefixes) {
    const std::string w = upper(word);
    for (const char* p : prefixes)
        if (w.rfind(upper(p), 0) == 0) return true;
    return false;
}

// Covers the node-list, edge-list, edge-array, free-list, word-list, MORVA and EDGELIST3 codes;
// without explicit labels or an Alpha keyword, these default to alphabetic label order.
bool implieslabelsorting(int32_t format) {
    return (format >= 4 && format <= 8) || format == 19 || format == 20 || format == 23 ||
           format == 24 || format == 25 || format == 27 || format == 29 || format == 30;
}

// The list formats recode missing values, and so does BLOCKMATRIX.
bool impliesrecoding(int32_t format) {
    return implieslabelsorting(format) || format == 9;
}

// The header's words, one line of the file at a time, with a put-back slot that keeps a word
// whole (re-scanning it would split a quoted label).
class dlwords {
public:
    // The parser holds one line of the file in its buffer at a time; samequote is set once here,
    // for every line it reads.
    explicit dlwords(textrec& f)
        : f_(f), p_(defaultdelimiters, charset{}, defaultstandalone, newlineset(), false) {
        p_.samequote = true;
    }

    // Reads lines until one is not blank; false at the end of the file.
    bool firstline() {
        // Blank lines before the first word are skipped, so the DL word need not be on the file's
        // first line.
        while (!f_.seekeof()) {
            p_.readbufferfromfile(f_);
            if (!p_.bufferisempty()) return true;
        }
        return false;
    }
    // The next word: a put-back one first, then the current line's, then the next line's.
    // False when nothing is left.
    bool next(std::string& word) {
        if (held_) {
            word = std::move(heldword_);
            held_ = false;
            return true;
        }
        // Empty lines are skipped here too, so a keyword and its value may sit on different lines.
        while (p_.bufferisempty()) {
            if (f_.seekeof()) return false;
            p_.readbufferfromfile(f_);
        }
        word = p_.nexttoken();
        return true;
    }
    void putback(const std::string& word) {
        heldword_ = word;
        held_ = true;
    }
    // The rest of the current line; the buffer empties.
    std::string rest() {
        // A held word goes back in front, so a word peeked by readyesno is not lost from the first
        // data line. For example, held "1" with buffer "0 1" gives "1 0 1".
        std::string text = p_.bufferisempty() ? std::string() : p_.getbuffer();
        if (held_) text = heldword_ + (text.empty() ? "" : " " + text);
        held_ = false;
        // Emptying the buffer makes the next call to next() start on the following line.
        p_.setbuffer("");
        return text;
    }
    bool atend() { return !held_ && p_.bufferisempty() && f_.seekeof(); }

private:
    static charset newlineset() {
        charset s;
        s.set('\n');
        s.set('\r');
        return s;
    }
    textrec& f_;
    parser p_;
    std::string heldword_;
    bool held_ = false;
};

// The reader's state between keywords.
class dlheaderreader {
public:
    dlheaderreader(textrec& f, dlheaderdata& h) : f_(f), words_(f), h_(h) {}

    int16_t run();

private:
    bool step(const std::string& word);
    bool readcount(int32_t code);
    void readyesno(bool& value);
    bool readlabels(int32_t code);
    void readlabellist(std::vector<std::string>& v, int32_t count);
    bool readvalue(std::string& value);
    // Sets the global errorcode to 1 and returns false, so `return fail(...)` in step ends the
    // header loop.
    bool fail(const std::string& text) {
        errormsg(text);
        errorcode = 1;
        return false;
    }
    void afterloop();

    textrec& f_;
    dlwords words_;
    dlheaderdata& h_;
    // This reference binds to h_.dl during construction, so it must stay declared after h_;
    // members are initialised in declaration order.
    dlrecord& dl_ = h_.dl;
    // These record explicit Recode and Alpha keywords, so the format defaults in step and
    // afterloop do not override them.
    bool recodinggiven_ = false;
    bool sortinggiven_ = false;
    bool datamet_ = false;
    bool labelsgiven_ = false;
};

// Whether a 1-based label list holds labels.
bool given(const std::vector<std::string>& labels) {
    // Index 0 is a placeholder, so a list holding only that element has no labels.
    return labels.size() > 1;
}

// A count given after a label list sizes it as one given before would have: labels beyond the
// count go. A shorter list stays as read; its missing labels are the positions' own.
void fitlabels(std::vector<std::string>& labels, int32_t count) {
    // For example, five labels read (size 6) followed by n = 3 shrink the list to size 4, keeping
    // labels 1..3.
    if (labels.size() > static_cast<std::size_t>(count) + 1)
        labels.resize(static_cast<std::size_t>(count) + 1);
}

int16_t dlheaderreader::run() {
    std::string word;
    // The first word of the first non-blank line must be DL in any case; otherwise errorcode is
    // 200 and nothing else is read.
    if (!words_.firstline() || !words_.next(word) || upper(word) != "DL") {
        errormsg("ERROR: Not a DL file.");
        errorcode = 200;
        return 200;
    }
    while (words_.next(word))
        if (!step(word)) break;
    // afterloop runs only without an error, so a failed header keeps the errorcode that its step
    // set.
    if (errorcode == 0) afterloop();
    return static_cast<int16_t>(errorcode);
}

void dlheaderreader::afterloop() {
    // The format's defaults apply only when the file gave no Recode or Alpha (or labels) of its
    // own.
    if (!recodinggiven_ && impliesrecoding(dl_.format)) dl_.rec2zero = true;
    if (implieslabelsorting(dl_.format) && !labelsgiven_ && !sortinggiven_) dl_.alpha = true;
    if (datamet_) return;
    if (!dl_.dfn.empty()) {
        fail("ERROR: Data in a separate file (" + dl_.dfn +
             ") cannot be read; put them after "
             "DATA: in " +
             f_.name() + ".");
        return;
    }
    fail("ERROR: File contains no DATA or DATAFILE statements.");
}

// Acts on one header word; false ends the header.
bool dlheaderreader::step(const std::string& word) {
    const int32_t code = dlkeywordcode(word);
    std::string value;
    switch (code) {
        case kw_nr:
        case kw_nc:
        case kw_nl:
        case kw_n:
            return readcount(code);
        case kw_data:
            // The rest of the data keyword's line is kept as the first data line, and the header
            // ends here.
            dl_.firstdataline = words_.rest();
            // A data keyword with nothing after it on the file's last line has no data.
            datamet_ = !(dl_.firstdataline.empty() && f_.seekeof());
            return false;
        case kw_datafile:
            return readvalue(dl_.dfn);
        case kw_ignore:
            return readvalue(dl_.igfn);
        case kw_design:
            return readvalue(dl_.designfn);
        case kw_title:
            if (readvalue(value)) h_.title = utf8copy(value, 1, 255);
            return true;
        case kw_comment:
            if (readvalue(value)) h_.comments.push_back(std::move(value));
            return true;
        case kw_format: {
            // A Format keyword at the end of the file is ignored; reading goes on.
            if (!readvalue(value)) return true;
            dl_.format = dlformatcode(value);
            if (dl_.format == 0) return fail("ERROR: Unknown format: [" + value + "]");
            // EDGELIST1 and EDGELIST2 turn recoding on at once unless Recode came earlier; a later
            // Recode still overrides it, since readyesno writes rec2zero.
            if ((dl_.format == 6 || dl_.format == 8) && !recodinggiven_) dl_.rec2zero = true;
            return true;
        }
        case kw_labels:
        case kw_all:
        case kw_rows:
        case kw_cols:
        case kw_levels:
            return readlabels(code);
        case kw_diagonal:
            readyesno(dl_.diagonal);
            return true;
        case kw_recode:
            recodinggiven_ = true;
            readyesno(dl_.rec2zero);
            return true;
        case kw_symmetric:
            readyesno(dl_.symmet);
            return true;
        case kw_alpha:
            sortinggiven_ = true;
            readyesno(dl_.alpha);
            return true;
        case kw_undirected:
            // Undirected sets symmetry without reading a yes/no word after it.
            dl_.symmet = true;
            return true;
        case kw_unknown:
            // When warningcancelled returns false, the word is skipped and reading goes on; when
            // it returns true, the header ends with errorcode 1.
            if (!warningcancelled("ERROR: The word [" + word + "] was unexpectedly" +
                                  " encountered and is being ignored."))
                return true;
            errorcode = 1;
            return false;
        default:
            return true;  // ignored keywords, the DL word and empty words
    }
}

bool dlheaderreader::readvalue(std::string& value) {
    return words_.next(value);
}

bool dlheaderreader::readcount(int32_t code) {
    std::string value;
    if (!words_.next(value)) return true;
    int32_t count = 0;
    // A value that is not an integer is consumed and ignored without an error; only a count below
    // 1 fails.
    if (!isinteger(value) || valinteger(value, count) != 0) return true;
    if (count < 1) return fail("ERROR: Bad count [" + value + "] in " + f_.name() + ".");
    if (code == kw_nr || code == kw_n) {
        h_.nr = count;
        // The N keyword sets both the row and column counts and fits both label lists.
        fitlabels(h_.rlab, count);
    }
    if (code == kw_nc || code == kw_n) {
        h_.nc = count;
        fitlabels(h_.clab, count);
    }
    if (code == kw_nl) {
        h_.nl = count;
        fitlabels(h_.mlab, count);
    }
    return true;
}

void dlheaderreader::readyesno(bool& value) {
    std::string word;
    // Defaults to yes, so a keyword with no word after it, or with an unrecognised one, turns the
    // setting on. For example, "Diagonal absent" gives false, while in "Diagonal Format
    // fullmatrix" the word Format is put back and read as the next keyword.
    value = true;
    if (!words_.next(word)) return;
    if (beginswithany(word, {"pres", "yes", "tru"})) return;
    if (beginswithany(word, {"abs", "mis", "fal", "no"})) {
        value = false;
        return;
    }
    words_.putback(word);
}

// Up to count words become labels 1, 2, ...: the list grows as they are read, so a count that
// the file does not back reserves nothing.
void dlheaderreader::readlabellist(std::vector<std::string>& v, int32_t count) {
    v.assign(1, std::string());
    std::string word;
    // At most count words are taken, using the count known at this point, so a dimension must come
    // before its label list for that list to be read.
    for (int32_t i = 1; i <= count && words_.next(word); ++i) v.push_back(std::move(word));
    labelsgiven_ = true;
}

bool dlheaderreader::readlabels(int32_t code) {
    std::string word;
    // For the row, col, level and all keywords, the next word (such as "labels" in "row labels")
    // is consumed unchecked; a plain "labels" has no such word.
    if (code != kw_labels && !words_.next(word)) return true;  // "labels" after the dimension
    if (!words_.next(word)) return true;
    if (beginswithany(word, {"embedded"})) {
        if (code == kw_cols)
            dl_.ecl = true;
        else if (code == kw_levels)
            dl_.ell = true;
        else
            dl_.erl = true;
    } else {
        // The word was not "embedded", so it is put back to become label 1.
        words_.putback(word);
        if (code == kw_cols)
            readlabellist(h_.clab, h_.nc);
        else if (code == kw_levels)
            readlabellist(h_.mlab, h_.nl);
        else
            readlabellist(h_.rlab, h_.nr);
    }
    const bool square = h_.nr == h_.nc;
    if (code == kw_labels || code == kw_all) {
        // On a square matrix, labels read through "labels" or "all" also serve as column labels
        // when none were given.
        if (square && !given(h_.clab) && given(h_.rlab)) h_.clab = h_.rlab;
        if (code == kw_labels && square) dl_.ecl = dl_.erl;
    }
    // "all" makes column and level embedding follow the row setting, and reuses the row labels as
    // level labels when nl equals nr and no level labels were given.
    if (code == kw_all) {
        dl_.ecl = dl_.erl;
        dl_.ell = dl_.erl;
        if (h_.nl == h_.nr && !given(h_.mlab) && given(h_.rlab)) h_.mlab = h_.rlab;
    }
    return true;
}

std::string isodate() {
    const auto now = std::chrono::system_clock::now();
    // system_clock counts UTC and no time zone is applied, so this is the UTC calendar day.
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return intstr(static_cast<int32_t>(ymd.year()), 4) + "-" +
           padleft(std::to_string(static_cast<unsigned>(ymd.month())), 2, U'0') + "-" +
           padleft(std::to_string(static_cast<unsigned>(ymd.day())), 2, U'0');
}

dldatetexthook& datehook() {
    static dldatetexthook hook;
    return hook;
}

void addlabellines(std::vector<std::string>& lines, const std::string& name,
                   const std::vector<std::string>& labels, int32_t pos) {
    // Size 1 holds only the placeholder, so no lines are written.
    if (labels.size() < 2) return;
    // pos 1 writes the label list, pos 2 the embedded line, pos 3 both; any other value writes
    // nothing.
    if (pos == 1 || pos == 3) {
        lines.push_back(name + " labels:");
        for (std::size_t i = 1; i < labels.size(); ++i) lines.push_back(quote(labels[i]));
    }
    // The name keeps an embedded-labels line from reading back as row labels.
    if (pos == 2 || pos == 3) lines.push_back(name + " labels embedded");
}

}  // namespace

uint8_t dlformatcode(const std::string& word) {
    // An empty word means format 1, FULLMATRIX.
    if (word.empty()) return 1;
    for (const formatgroup& g : formatgroups)
        if (matchkey(word, g.alternatives, true)) return g.code;
    return 0;
}

std::string dlformatname(int32_t code) {
    if (code < 1 || code > 30) return "UNKNOWN";
    return formatnames[static_cast<std::size_t>(code)];
}

int32_t dlkeywordcode(const std::string& word) {
    if (word.empty()) return kw_empty;
    // The scan runs from the highest code down, so a word listed under two codes gets the higher
    // one: "undir" appears under 23 and 28 and returns 28.
    for (int32_t code = static_cast<int32_t>(keywords.size()); code >= 1; --code)
        if (matchkey(word, keywords[static_cast<std::size_t>(code - 1)], true)) return code;
    return kw_unknown;
}

int16_t importdlheader(textrec& f, dlheaderdata& h) {
    errorcode = 0;
    // Resetting h and errorcode first keeps an earlier read's labels or error from passing for
    // this header's.
    h = dlheaderdata{};
    try {
        dlheaderreader reader(f, h);
        reader.run();
    } catch (const std::exception&) {
        errormsg("importdlheader");
        // An exception always leaves errorcode nonzero, keeping any code already set.
        if (errorcode == 0) errorcode = 1;
    }
    // On any error the file is closed; callers keep an open file only on success.
    if (errorcode != 0) f.close();
    return static_cast<int16_t>(errorcode);
}

int16_t importdlheader(textrec& f, matrix& mat, dlrecord& dl) {
    dlheaderdata h;
    importdlheader(f, h);
    // The result is saved because the allocations in putlabels can change errorcode; it is
    // restored at the end.
    const int16_t result = static_cast<int16_t>(errorcode);
    // The header fields are moved in even after a failed read, so mat and dl then hold whatever
    // part was read.
    dl = std::move(h.dl);
    mat.nr = h.nr;
    mat.nc = h.nc;
    mat.df.nl = h.nl;
    mat.title = std::move(h.title);
    // Labels left from an earlier read would pass for the header's own.
    for (lvector* v : {&mat.rdvn, &mat.cdvn, &mat.df.ldvn, &mat.comment}) {
        v->dealloc();
        v->n = 0;
    }
    for (std::string& c : h.comments) mat.comment.append(&c);
    const std::pair<lvector*, const std::vector<std::string>*> lists[] = {
        {&mat.rdvn, &h.rlab}, {&mat.cdvn, &h.clab}, {&mat.df.ldvn, &h.mlab}};
    for (const auto& [v, labels] : lists)
        if (putlabels(*v, *labels) != 0) {
            errormsg("ERROR: Not enough memory for " + std::to_string(labels->size() - 1) +
                     " labels.");
            // A failed header read has already closed the file, so it is closed here only after a
            // successful one.
            if (result == 0) f.close();
            errorcode = 1;
            return 1;
        }
    errorcode = result;
    return result;
}

std::vector<std::string> labeltexts(const lvector& v) {
    // The result is 1-based with an empty element 0; a vector without values yields only that
    // element.
    std::vector<std::string> out{std::string()};
    if (v.hasval())
        for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.sget(i));
    return out;
}

int32_t putlabels(lvector& v, const std::vector<std::string>& labels) {
    const int32_t n = static_cast<int32_t>(labels.size()) - 1;
    if (n <= 0) return 0;
    // An allocation failure returns whatever errorcode allocsize left.
    if (v.allocsize(n) != 0) return errorcode;
    for (int32_t i = 1; i <= n; ++i) v.lput(i, labels[static_cast<std::size_t>(i)]);
    return 0;
}

void setdldatetext(dldatetexthook hook) {
    datehook() = std::move(hook);
}

std::string dldatetext() {
    // An installed hook supplies the date text in place of the current UTC date.
    return datehook() ? datehook()() : isodate();
}

std::vector<std::string> dlheaderlines(const dlheaderinfo& h) {
    std::vector<std::string> lines{"DL"};
    // For example, 4 by 4 gives "n = 4" and 3 by 5 gives "nr = 3, nc = 5"; "nm" is added only when
    // nmat is at least 2.
    std::string sizes = h.nrow == h.ncol ? "n = " + std::to_string(h.nrow)
                                         : "nr = " + std::to_string(h.nrow) + "," +
                                               " nc = " + std::to_string(h.ncol);
    if (h.nmat >= 2) sizes += " nm = " + std::to_string(h.nmat);
    lines.push_back(sizes);
    if (!h.title.empty()) lines.push_back("Title = \"" + h.title + "\"");
    lines.push_back("Comment = \"File created " + dldatetext() + "\"");
    std::string format = "Format = " + dlformatname(h.format);
    // "Diagonal absent" is written only for the matrix formats 1..3 (full, lower half, upper
    // half).
    if (h.format >= 1 && h.format <= 3 && !h.diagonalpresent) format += " Diagonal absent";
    lines.push_back(format);
    // "Sym = yes" is written only for formats that imply label sorting, whatever symmetrize says
    // for the others.
    const bool sym = h.symmetrize && implieslabelsorting(h.format);
    lines.push_back(std::string(sym ? "Sym = yes" : "Sym = no") +
                    (h.sortalphabetically ? " Alpha = yes" : " Alpha = no") +
                    (h.rec2zero ? " Recodena = yes" : " RecodeNA = no"));
    addlabellines(lines, "Row", h.rlab, h.rlabpos);
    addlabellines(lines, "Col", h.clab, h.clabpos);
    addlabellines(lines, "Mat", h.mlab, h.mlabpos);
    // DATA: ends the lines, matching the reader, which stops at the data keyword and takes what
    // follows as data.
    lines.push_back("DATA:");
    return lines;
}

}  // namespace gravlin
