/*
 * Reads the data section of a DL file into a table, by a format code. dlinput serves the words
 * left on the data keyword's line first, then the rest of the file, as characters, lines, tokens
 * and numbers. dltarget stands for the table, and tmatdltarget maps it onto an older matrix and
 * its label vectors. readdldata resets the global errorcode, reads an optional level-label token
 * and hands the read to a dlreader method chosen by the format. Each reader walks its layout,
 * writes cells and labels, and stops once errorcode turns nonzero. The label formats build a
 * dllabellist, check its count against the declared size, then store the leading labels.
 */
#include "datasets/udlread.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uparsedsl.h"
#include "lib/uparser.h"
#include "lib/uran.h"
#include "lib/uruntime.h"
#include "lib/utextfile.h"
#include "lib/utmat.h"
#include "lib/uvector.h"

namespace gravlin {

// ---- Input ------------------------------------------------------------------------------------

dlinput::dlinput(textrec& f, const std::string& firstline)
    : f_(f), first_(firstline.empty() ? std::string() : firstline + "\n") {}

// Decodes from a copy of pos_, so the pending line keeps its place. Once that line is used up, the
// file's own peek answers.
bool dlinput::peekchar(char32_t& c) {
    if (pos_ < first_.size()) {
        std::size_t p = pos_;
        c = decodeutf8(first_, p);
        return true;
    }
    return f_.peekchar(c);
}

// Moves pos_ past the decoded character's bytes, so a multibyte character is consumed whole.
bool dlinput::readchar(char32_t& c) {
    if (pos_ < first_.size()) {
        c = decodeutf8(first_, pos_);
        return true;
    }
    return f_.readchar(c);
}

// True only when the pending first line is used up and the file is at its end, so a data file
// whose data sit on the keyword line is not empty.
bool dlinput::eof() {
    return pos_ >= first_.size() && f_.eof();
}

// Skips every character up to code 32 (blanks, line ends and controls) in both sources, then
// reports whether anything is left.
bool dlinput::seekeof() {
    char32_t c = 0;
    while (peekchar(c) && c <= 32) readchar(c);
    return eof();
}

// The constructor ends the pending text with a line end, so find always succeeds here. Example:
// first_ "1 2\n" at pos_ 0 gives "1 2" and moves pos_ to 4, the end, so the next call reads the
// file. After readchar calls it returns only the rest of that line.
std::string dlinput::readln() {
    if (pos_ < first_.size()) {
        const std::size_t end = first_.find('\n', pos_);
        std::string line = first_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return line;
    }
    return f_.readln();
}

namespace {

// Any of the three quotes opens or closes a quoted token, so mixed pairs such as a curly open
// quote with a straight close quote match.
bool istokenquote(char32_t c) {
    return c == U'"' || c == U'\u201C' || c == U'\u201D';
}

// Only code points below 256 are looked up in the delimiter set; every other character counts as
// part of a word.
bool isdelimiterchar(char32_t c) {
    return c < 256 && defaultdelimiters.test(c);
}

}  // namespace

// Skips delimiters, then takes either a quoted run, which may hold delimiters, up to the next
// quote of any kind, or a bare run up to the next delimiter or quote. The character that ends the
// token is consumed. At the end of input the result is empty, which the label setters store as an
// empty label.
std::string dlinput::readtoken() {
    std::string token;
    char32_t c = 0;
    do {
        if (!readchar(c)) return token;
    } while (isdelimiterchar(c));
    if (istokenquote(c)) {
        while (readchar(c) && !istokenquote(c)) appendutf8(token, c);
        return token;
    }
    appendutf8(token, c);
    while (readchar(c) && !isdelimiterchar(c) && !istokenquote(c)) appendutf8(token, c);
    return token;
}

namespace {

// Skips characters 1..32, then records whether the input is exhausted: atend means no word was
// left to read. The word runs up to the next character in 1..32.
std::string numberword(dlinput& in, bool& atend) {
    char32_t c = 0;
    while (in.peekchar(c) && c >= 1 && c <= 32) in.readchar(c);
    std::string word;
    atend = in.eof();
    while (in.peekchar(c) && !(c >= 1 && c <= 32)) {
        in.readchar(c);
        appendutf8(word, c);
    }
    return word;
}

}  // namespace

// An absent or unparseable word gives 1E38, the value the readers treat as missing. Reaching the
// end sets ranout_, which number() checks before any later read.
long double dlinput::readreal() {
    bool atend = false;
    const std::string word = numberword(*this, atend);
    if (atend) ranout_ = true;
    long double value = 0;
    if (word.empty() || valreal(word, value) != 0) return 1E38L;
    return value;
}

// An absent or bad word gives 0, which the seed and count readers take as a plain zero.
int32_t dlinput::readint() {
    bool atend = false;
    const std::string word = numberword(*this, atend);
    if (atend) ranout_ = true;
    int32_t value = 0;
    if (word.empty() || valinteger(word, value) != 0) return 0;
    return value;
}

// Skips blank lines. While the line ends in ',' or '-', that character becomes a space and the
// next non-blank line is appended. Example: "1 2 3," then "4 5" gives "1 2 3 4 5". The joining
// stops at the end of input.
std::string dlinput::readcontinuedline() {
    std::string line;
    while (!eof()) {
        line = trim(readln());
        if (!line.empty()) break;
    }
    while (!line.empty() && (line.back() == ',' || line.back() == '-')) {
        line.back() = ' ';
        std::string next;
        while (!eof()) {
            next = trim(readln());
            if (!next.empty()) break;
        }
        if (next.empty()) break;
        line += next;
    }
    return line;
}

// ---- Targets and label lists ------------------------------------------------------------------

int32_t dltarget::n() const {
    // The smaller size when both are positive, else whichever is positive. Examples: 5x3 gives 3,
    // 0x4 gives 4. This is the node count that the one-mode formats check items against.
    if (nr() > 0 && nc() > 0) return std::min(nr(), nc());
    return nr() > 0 ? nr() : nc();
}

// The generic fill, cell by cell through set; it writes nothing when j1 > j2.
void dltarget::setrow(int32_t i, int32_t j1, int32_t j2, long double x) {
    for (int32_t j = j1; j <= j2; ++j) set(i, j, x);
}

// A direct fill of a row of floats. It returns false when it cannot be used (null row, j1 < 1 or
// j2 past the row), so the caller falls back to the cell walk. An empty range returns true without
// writing.
bool fillsinglerow(void* row, int32_t rowlength, int32_t j1, int32_t j2, long double x) {
    if (row == nullptr || j1 < 1 || j2 > rowlength) return false;
    if (j1 <= j2) std::fill(static_cast<float*>(row) + (j1 - 1), static_cast<float*>(row) + j2,
                            static_cast<float>(x));
    return true;
}

int32_t tmatdltarget::nr() const {
    return m_.nr;
}
int32_t tmatdltarget::nc() const {
    return m_.nc;
}

void tmatdltarget::setsize(int32_t xnr, int32_t xnc) {
    m_.setdim(xnr, xnc, -1, true);
}

// Reallocates only when a requested size exceeds the allocation, and never makes the allocation
// smaller; shrinking just sets the logical size. False when the reallocation fails, with the size
// unchanged.
bool tmatdltarget::growto(int32_t xnr, int32_t xnc) {
    if (xnr > m_.allocnr || xnc > m_.allocnc) {
        if (!m_.realloc(std::max(xnr, m_.allocnr), std::max(xnc, m_.allocnc), false)) return false;
    }
    setsize(xnr, xnc);
    return true;
}

long double tmatdltarget::get(int32_t i, int32_t j) const {
    return m_.fget(i, j);
}
void tmatdltarget::set(int32_t i, int32_t j, long double x) {
    m_.fput(i, j, x);
}
void tmatdltarget::add(int32_t i, int32_t j, long double x) {
    m_.faddtona(i, j, x);
}
// The fast fill is used only for single-precision data and for a row inside both the logical and
// the allocated rows. The row length is capped by the allocated columns, and anything else goes
// cell by cell.
void tmatdltarget::setrow(int32_t i, int32_t j1, int32_t j2, long double x) {
    const bool single = m_.dt == singledt && i >= 1 && i <= std::min(m_.nr, m_.allocnr);
    if (!single || !fillsinglerow(m_.rptr(i), std::min(m_.nc, m_.allocnc), j1, j2, x))
        dltarget::setrow(i, j1, j2, x);
}

namespace {

// Takes a 1-based list and ignores element 0; a list of zero or one elements leaves v as it was.
void putlabels(tstrvec& v, const std::vector<std::string>& labels) {
    const int32_t n = static_cast<int32_t>(labels.size()) - 1;
    if (n <= 0) return;
    v.alloc(n, true, true);
    for (int32_t i = 1; i <= n; ++i) v.setvalue(i, labels[static_cast<std::size_t>(i)]);
}

// Positions below 1 are ignored. When v lacks the slot, it grows to at least max(i, size) and n
// becomes the largest of the old n, i and size. Example: label 7 in a 5-row matrix with n 5 makes
// n 7.
void putlabel(tstrvec& v, int32_t i, int32_t size, const std::string& s) {
    if (i < 1) return;
    if (!v.hasval(std::max(i, size))) {
        const int32_t keep = v.n;
        v.reallocate(std::max(i, size), true);
        v.n = std::max({keep, i, size});
    }
    v.setvalue(i, s);
}

}  // namespace

std::vector<std::string> tmatdltarget::rowlabels() const {
    return labeltexts(m_.rdvn);
}
std::vector<std::string> tmatdltarget::collabels() const {
    return labeltexts(m_.cdvn);
}
void tmatdltarget::setrowlabels(const std::vector<std::string>& l) {
    putlabels(m_.rdvn, l);
}
void tmatdltarget::setcollabels(const std::vector<std::string>& l) {
    putlabels(m_.cdvn, l);
}
void tmatdltarget::setrowlabel(int32_t i, const std::string& s) {
    putlabel(m_.rdvn, i, m_.nr, s);
}
void tmatdltarget::setcollabel(int32_t j, const std::string& s) {
    putlabel(m_.cdvn, j, m_.nc, s);
}
// Levels below 1 are stored as level 1.
void tmatdltarget::setlevellabel(int32_t k, const std::string& s) {
    putlabel(m_.mdvn, std::max(k, 1), m_.nm, s);
}

// Only element 0 when v has no value at position 1; otherwise every label 1..n, empty ones
// included.
std::vector<std::string> labeltexts(const tstrvec& v) {
    std::vector<std::string> out{std::string()};
    if (!v.hasval(1)) return out;
    for (int32_t i = 1; i <= v.n; ++i) out.push_back(v.getvalue(i));
    return out;
}

// Row labels when there are any, else column labels: the seed of the one list that one-mode
// formats share between rows and columns.
std::vector<std::string> startlabels(const dltarget& t) {
    std::vector<std::string> rows = t.rowlabels();
    return rows.size() > 1 ? rows : t.collabels();
}

// Element 0 of the input is skipped. Empty labels keep their place but are not indexed, so find
// never returns them. For a repeated label the index keeps its first position, since emplace does
// not overwrite.
dllabellist::dllabellist(const std::vector<std::string>& labels) {
    for (std::size_t i = 1; i < labels.size(); ++i) {
        labels_.push_back(labels[i]);
        if (!labels[i].empty()) index_.emplace(labels[i], static_cast<int32_t>(i));
    }
}

// 0 means not found; positions start at 1.
int32_t dllabellist::find(const std::string& s) const {
    const auto it = index_.find(s);
    return it == index_.end() ? 0 : it->second;
}

// An empty word gives 0 and is never added. A known word returns its stored position. A new word
// is appended and indexed at count() taken after the append, which is also what is returned.
int32_t dllabellist::addifnew(const std::string& s) {
    if (s.empty()) return 0;
    const int32_t at = find(s);
    if (at != 0) return at;
    labels_.push_back(s);
    index_.emplace(s, count());
    return count();
}

// Cuts the list to at most its first n+1 entries, the 1-based form that the label setters take, so
// labels beyond the table's size are dropped.
std::vector<std::string> dllabellist::first(int32_t n) const {
    const auto end = std::min<std::size_t>(labels_.size(), static_cast<std::size_t>(n) + 1);
    return std::vector<std::string>(labels_.begin(), labels_.begin() + static_cast<long>(end));
}

// Accepts only an integer in 1..limit. Anything else shows a warning and gives 0, so the caller
// skips the item. errorcode becomes 1 only when the user cancels, so OK lets the read go on.
// Example: "7" with limit 5 warns and returns 0.
int32_t checkdlitem(const std::string& word, int32_t limit) {
    int32_t value = 0;
    if (isinteger(word) && valinteger(word, value) == 0 && value >= 1 && value <= limit)
        return value;
    if (warningcancelled("ERROR: Item [" + word + "] is not a number between 1 and " +
                         std::to_string(limit) + "."))
        errorcode = 1;
    return 0;
}

// ---- The readers ------------------------------------------------------------------------------

namespace {

// The missing-cell value, the same one readreal gives for a bad word.
constexpr long double missingvalue = 1E38L;

// The words of a line by the comma-text rule; a trailing comma adds no word.
std::vector<std::string> wordsof(const std::string& line) {
    Tquickparser qp;
    qp.setbuffer(line);
    std::vector<std::string> words;
    while (!qp.bufferisempty()) words.push_back(qp.getnextword());
    if (!words.empty() && words.back().empty()) words.pop_back();
    return words;
}

std::string text(int32_t n) {
    return std::to_string(n);
}

// Every label of a node list, one a line, in "Import diagnostics.txt" of the current folder,
// so that the labels a short header dropped can be found. The read's result does not depend on
// whether the file could be written (the open shows its own message).
void writediagnostics(const std::vector<std::string>& labels) {
    // Saved and restored around the file work, since opening or writing the file may change the
    // global errorcode.
    const int32_t keep = errorcode;
    textrec f;
    if (opentext(f, "Import diagnostics.txt", 'W', true) == 0) {
        for (std::size_t k = 1; k < labels.size(); ++k) f.writeln(labels[k]);
        closetext(f);
    }
    errorcode = keep;
}

// One tie of a node list; symmetrized, it is mirrored when the matrix is square.
void addtie(dltarget& t, bool symmetrize, int32_t ego, int32_t alter) {
    // A self-tie is added once even when symmetrized. For a non-square table the mirror is
    // skipped, because (alter, ego) may fall outside it.
    t.add(ego, alter, 1);
    if (symmetrize && ego != alter && t.nr() == t.nc()) t.add(alter, ego, 1);
}

// Where a list reader's items go: a label list in labels mode, else numbers checked against a
// limit.
struct itemsource {
    dllabellist* list = nullptr;
    int32_t limit = 0;
    int32_t largest = 0;  // the largest integer met in numbers mode, refused ones included

    // In labels mode any non-empty word is accepted and grows the list, with no limit; the count
    // is checked after the read. In numbers mode the integer is noted before the range check.
    // Example: limit 5 and "7" sets largest to 7, warns and gives 0.
    int32_t position(const std::string& word) {
        if (list != nullptr) return list->addifnew(word);
        int32_t value = 0;
        if (isinteger(word) && valinteger(word, value) == 0) largest = std::max(largest, value);
        return checkdlitem(word, limit);
    }
};

// One read of one matrix. It holds the target, the symmetrize, embedded-label and diagonal flags,
// the level number, and the one-shot end-of-data warning state that number() keeps.
class dlreader {
public:
    dlreader(dlinput& in, dltarget& t, bool sym, bool ell, bool ecl, bool erl, bool diag,
             int32_t matnum)
        : in_(in),
          t_(t),
          sym_(sym),
          ell_(ell),
          ecl_(ecl),
          erl_(erl),
          diag_(diag),
          matnum_(matnum) {}

    void run(int32_t format);

private:
    long double number();
    // Every reader loop tests this, so a cancelled warning box (errorcode 1) ends the read at the
    // next cell or line.
    bool stopped() const { return errorcode != 0; }
    bool nextline(std::string& line, const std::string& enders);
    void seed16();
    std::vector<int32_t> permutation(int64_t n);
    bool roomforcells(int64_t count, int64_t rows, int64_t cols, std::size_t cellsize);
    void countcheck(dllabellist& list, bool rows, const std::string& few, const std::string& many);

    void fullmatrix();
    void missingfrom(int32_t i, int32_t j);
    void lowerhalf();
    void upperhalf();
    void nodelist1();
    void nodelist1b();
    void edgelist1();
    void edgelist2(bool nodelist);
    void blockmatrix();
    void partition();
    void pairedcomparison();
    void qvector();
    void q1();
    void q2();
    void qpr2();
    void qpr1(bool lower);
    void nodelist2b();
    void rankedlist(bool two);
    void freelist(bool words);
    void pilesort();
    void triads();

    dlinput& in_;
    dltarget& t_;
    bool sym_, ell_, ecl_, erl_, diag_;
    int32_t matnum_;
    bool warned_ = false;
    bool agreed_ = false;  // the user let this read size a table the file does not back
};

// A number of a format whose value count the header fixes; the first read past the end shows
// one warning (Cancel ends the read). Past the end every number is missing without a read, so
// that a header declaring millions of cells over a few bytes costs no parse per cell.
long double dlreader::number() {
    // ranout() is tested before reading, so once the input has run out it is never touched again.
    // The warning fires on the first number that found no word, which itself comes back as 1E38.
    const long double x = in_.ranout() ? missingvalue : in_.readreal();
    if (in_.ranout() && !warned_) {
        warned_ = true;
        if (warningcancelled("WARNING: " + in_.name() +
                             " ends before the data are complete; the remaining cells are "
                             "missing."))
            errorcode = 1;
    }
    return x;
}

// The next line that is not blank, trimmed; false at the end or at a line beginning with one
// of enders.
bool dlreader::nextline(std::string& line, const std::string& enders) {
    // Blank lines are skipped. A line beginning with an ender is consumed and ends the list, so
    // the caller never sees it.
    while (!in_.eof()) {
        line = trim(in_.readln());
        if (line.empty()) continue;
        return enders.find(line[0]) == std::string::npos;
    }
    return false;
}

// Keeps the seed's low 16 bits as a signed value and sign-extends it. Examples: 70000 gives 4464,
// and 40000 gives -25536, stored as 4294941760.
void dlreader::seed16() {
    const int32_t seed = in_.readint();
    randseed = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(seed)));
}

// Positions 1..n shuffled as randompermutation does (identity when the seed is 0), in 32-bit
// cells: SmallInt cells wrapped beyond 32767 positions and sent reads before the pair list.
// Empty, with the memory message shown, when the cap refuses the list.
std::vector<int32_t> dlreader::permutation(int64_t n) {
    // A refused room check leaves errorcode set, so callers that test stopped() never index the
    // empty result.
    if (!roomforcells(n + 1, n, 1, sizeof(int32_t))) return {};
    // roomforcells refuses any count at or above INT32_MAX, so this narrowing keeps the value.
    const int32_t count = static_cast<int32_t>(n);
    std::vector<int32_t> p(static_cast<std::size_t>(count) + 1);
    for (int32_t i = 1; i <= count; ++i) p[static_cast<std::size_t>(i)] = i;
    if (randseed == 0) return p;
    for (int32_t i = 1; i <= count; ++i)
        std::swap(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(1 + randomint(count))]);
    return p;
}

// Whether count cells of cellsize bytes, a rows x cols table sized from the header, may be
// allocated; otherwise the memory message naming the file, and errorcode 1 ends the read. A
// table the file does not back is put to the user first, once a read: the pair list and its
// order come from the same count.
bool dlreader::roomforcells(int64_t count, int64_t rows, int64_t cols, std::size_t cellsize) {
    // A list beyond an Integer count cannot be made, whatever the memory.
    const int64_t bytes = count >= int64_t{INT32_MAX} ? std::numeric_limits<int64_t>::max()
                                                      : bytesproduct(count, cellsize);
    // Once the user let the read size such a table, the next one of the count is covered.
    const loadweight load{.what = "the cell order", .n = rows, .m = cols, .count = count,
                          .bytes = bytes, .held = agreed_ ? bytes : 0};
    if (!declaredcountallowed(in_.name(), load)) return false;
    agreed_ = true;
    return true;
}

// A code without a case (7, 23, 24, anything above 28, zero or negative) reads nothing and leaves
// errorcode 0.
void dlreader::run(int32_t format) {
    switch (format) {
        case 1:
            fullmatrix();
            break;
        case 2:
            lowerhalf();
            break;
        case 3:
            upperhalf();
            break;
        case 4:
            nodelist1();
            break;
        case 5:
            nodelist1b();
            break;
        case 6:
            edgelist1();
            break;
        case 8:
            edgelist2(false);
            break;
        case 9:
            blockmatrix();
            break;
        case 10:
            partition();
            break;
        case 11:
            pairedcomparison();
            break;
        case 12:
            qvector();
            break;
        case 13:
        case 14:
            q1();  // both read alike
            break;
        case 15:
            q2();
            break;
        case 16:
            qpr2();
            break;
        case 17:
        case 18:
            qpr1(format == 18);
            break;
        case 19:
            edgelist2(true);
            break;
        case 20:
            nodelist2b();
            break;
        case 21:
        case 22:
            rankedlist(format == 22);
            break;
        case 25:
        case 27:
            freelist(format == 27);
            break;
        case 26:
            pilesort();
            break;
        case 28:
            triads();
            break;
        default:
            break;  // accepted in a header, read nothing
    }
}

// Column labels come first, nc of them, then each row with an optional label token and nc numbers;
// without the diagonal, (i,i) is neither read nor changed. On the first number that found no word,
// the rest is filled in bulk. Example: a 3x3 with five numbers sets (2,3) to 1E38 on the sixth
// read, then missingfrom(2,4) fills row 3. If the warning was cancelled, nothing more is filled.
void dlreader::fullmatrix() {
    if (ecl_)
        for (int32_t j = 1; j <= t_.nc(); ++j) t_.setcollabel(j, in_.readtoken());
    for (int32_t i = 1; i <= t_.nr() && !stopped(); ++i) {
        if (erl_) t_.setrowlabel(i, in_.readtoken());
        for (int32_t j = 1; j <= t_.nc() && !stopped(); ++j) {
            if (!diag_ && i == j) continue;
            t_.set(i, j, number());
            if (in_.ranout() && !stopped()) return missingfrom(i, j + 1);
        }
    }
}

// Past the end of the data every cell the full-matrix walk has still to visit is missing: the
// rest of row i from column j, then every later row (the diagonal only when it is read). Labels
// embedded in the rows are still taken, as empty ones. A fill per row, not a read per cell.
void dlreader::missingfrom(int32_t i, int32_t j) {
    // Starting past the last column makes row i's fill empty. Without the diagonal, a row whose
    // diagonal lies in first..nc is filled on both sides of it, leaving (row,row) as it was. Label
    // tokens read at the end are empty.
    for (int32_t row = i; row <= t_.nr(); ++row) {
        if (row > i && erl_) t_.setrowlabel(row, in_.readtoken());
        const int32_t first = row == i ? j : 1;
        if (!diag_ && row >= first && row <= t_.nc()) {
            t_.setrow(row, first, row - 1, missingvalue);
            t_.setrow(row, row + 1, t_.nc(), missingvalue);
        } else {
            t_.setrow(row, first, t_.nc(), missingvalue);
        }
    }
}

// Without the diagonal the walk starts at row 2 and takes nc-1 column labels, so the first row's
// label and the last column's label are never read. Row i reads columns 1..i (or 1..i-1), and each
// value is mirrored to (j,i) when that cell exists. Example: 3x3 without the diagonal reads 1
// value in row 2 and 2 in row 3.
void dlreader::lowerhalf() {
    const int32_t labels = diag_ ? t_.nc() : t_.nc() - 1;
    if (ecl_)
        for (int32_t j = 1; j <= labels; ++j) t_.setcollabel(j, in_.readtoken());
    for (int32_t i = diag_ ? 1 : 2; i <= t_.nr() && !stopped(); ++i) {
        if (erl_) t_.setrowlabel(i, in_.readtoken());
        const int32_t last = std::min(diag_ ? i : i - 1, t_.nc());
        for (int32_t j = 1; j <= last && !stopped(); ++j) {
            const long double x = number();
            t_.set(i, j, x);
            if (j <= t_.nr() && i <= t_.nc()) t_.set(j, i, x);
        }
    }
}

// The mirror of lowerhalf: without the diagonal, row i reads from column i+1, the last row is not
// read and the first column's label is skipped.
void dlreader::upperhalf() {
    if (ecl_)
        for (int32_t j = diag_ ? 1 : 2; j <= t_.nc(); ++j) t_.setcollabel(j, in_.readtoken());
    const int32_t rows = diag_ ? t_.nr() : t_.nr() - 1;
    for (int32_t i = 1; i <= rows && !stopped(); ++i) {
        if (erl_) t_.setrowlabel(i, in_.readtoken());
        for (int32_t j = diag_ ? i : i + 1; j <= t_.nc() && !stopped(); ++j) {
            const long double x = number();
            t_.set(i, j, x);
            if (j <= t_.nr() && i <= t_.nc()) t_.set(j, i, x);
        }
    }
}

// Format 5: per row a count k, then up to k column numbers. Out-of-range columns are dropped
// silently, and the column loop stops early at the end of input.
void dlreader::nodelist1b() {
    for (int32_t i = 1; i <= t_.nr() && !stopped(); ++i) {
        const int32_t k = in_.readint();
        for (int32_t m = 1; m <= k && !in_.seekeof(); ++m) {
            const int32_t j = in_.readint();
            if (j >= 1 && j <= t_.nc()) t_.set(i, j, 1);
        }
        // number() is called here only for its warning: ranout_ is already set, so it reads
        // nothing and its value is dropped.
        if (in_.ranout() && !warned_) number();  // the count itself ran past the end
    }
}

// The general node-list reader: an ego and its alters per line, up to a line beginning with
// "!" or ";". Labels share one list; numbers are checked against the number of nodes.
void dlreader::nodelist1() {
    // Labels mode applies when either label flag is set. The list is seeded from the existing
    // labels so that header labels keep their positions, and items are checked against the node
    // count t_.n().
    const bool labels = erl_ || ecl_;
    dllabellist list(labels ? startlabels(t_) : std::vector<std::string>{});
    itemsource items{labels ? &list : nullptr, t_.n()};
    std::string line;
    while (!stopped() && nextline(line, "!;")) {
        const std::vector<std::string> w = wordsof(line);
        if (w.empty()) continue;
        // In labels mode every word of the line goes into the list even when the ego is out of
        // range, so the final count covers all the distinct labels met.
        const int32_t ego = items.position(w[0]);
        if (stopped()) break;
        for (std::size_t k = 1; k < w.size() && !stopped(); ++k) {
            const int32_t alter = items.position(w[k]);
            if (ego < 1 || alter < 1 || ego > t_.nr() || alter > t_.nc()) continue;
            addtie(t_, sym_, ego, alter);
        }
    }
    // After the read, fewer labels than either size shrink the table to count x count; the
    // warning's answer is not used. More labels than nodes leave the size as it is and show a box
    // listing the extra labels, then write every label to the diagnostics file. Example: a 4x4
    // with 6 labels lists labels 5 and 6.
    if (stopped() || !labels) return;
    const int32_t count = list.count();
    if (count < t_.nr() || count < t_.nc()) {
        warningcancelled("Only " + text(count) + " nodes found.");
        t_.setsize(count, count);
    } else if (count > t_.n()) {
        std::string box =
            "Data file contains " + text(count) + " nodes, not " + text(t_.n()) + " |";
        const std::vector<std::string> all = list.first(count);
        for (int32_t k = t_.n() + 1; k <= count; ++k) box += all[static_cast<std::size_t>(k)] + "|";
        errormsg(box);
        writediagnostics(all);
    }
    t_.setrowlabels(list.first(t_.nr()));
    t_.setcollabels(list.first(t_.nc()));
}

// The optional value of an edge: absent 1, missing or bad 1E38.
long double edgevalue(const std::vector<std::string>& words) {
    // Example: "a b" gives 1, "a b 2.5" gives 2.5, "a b x" gives 1E38.
    if (words.size() < 3) return 1;
    long double x = 0;
    return valreal(words[2], x) == 0 ? x : missingvalue;
}

// Lines run up to one beginning with '!', '#' or ';'. Values add, so a repeated edge sums. On an
// older target the mirror is made only when the table is square; on other targets only when the
// mirrored cell exists.
void dlreader::edgelist1() {
    const bool labels = erl_ || ecl_;
    dllabellist list(labels ? startlabels(t_) : std::vector<std::string>{});
    itemsource items{labels ? &list : nullptr, t_.n()};
    std::string line;
    while (nextline(line, "!#;")) {
        const std::vector<std::string> w = wordsof(line);
        if (w.size() < 2) continue;
        const int32_t from = items.position(w[0]);
        // The second item is not looked up once the first one's box was cancelled, so no second
        // box appears.
        const int32_t to = stopped() ? 0 : items.position(w[1]);
        if (stopped()) break;
        if (from < 1 || to < 1 || from > t_.nr() || to > t_.nc()) continue;
        const long double v = edgevalue(w);
        t_.add(from, to, v);
        const bool mirror = !t_.older || t_.nr() == t_.nc();
        if (sym_ && from != to && mirror && to <= t_.nr() && from <= t_.nc()) t_.add(to, from, v);
    }
    if (stopped()) {
        // The message reports the label count in labels mode, or the largest integer met in
        // numbers mode, refused ones included.
        const int32_t count = labels ? list.count() : items.largest;
        errormsg("ERROR: " + text(count) + " nodes in datafile, but only " + text(t_.nr()) +
                 " allocated.");
        return;
    }
    if (!labels) return;
    const int32_t count = list.count();
    if (count < t_.nr() || count < t_.nc()) {
        warningcancelled("Only " + text(count) + " nodes found.");
        // growto with a smaller size only resets the logical size; a count of 0 leaves a 0x0
        // table.
        t_.growto(count, count);
    } else if (count > t_.n()) {
        errormsg("Data file contains " + text(count) + " nodes, not " + text(t_.n()));
    }
    t_.setrowlabels(list.first(t_.nr()));
    t_.setcollabels(list.first(t_.nc()));
}

// The count check of a list read in one dimension: fewer labels shrink the size, more are
// dropped.
void dlreader::countcheck(dllabellist& list, bool rows, const std::string& few,
                          const std::string& many) {
    // Only the checked dimension shrinks. A surplus shows, for example, "12 egos (rows) found, not
    // 10." and the extra labels are dropped by first().
    const int32_t size = rows ? t_.nr() : t_.nc();
    const int32_t count = list.count();
    if (count < size) {
        warningcancelled("Only " + text(count) + few);
        if (rows)
            t_.setsize(count, t_.nc());
        else
            t_.setsize(t_.nr(), count);
    } else if (count > size) {
        errormsg(text(count) + many + text(size) + ".");
    }
    if (rows)
        t_.setrowlabels(list.first(t_.nr()));
    else
        t_.setcollabels(list.first(t_.nc()));
}

// Two-mode lists: the row and column lists are separate, each seeded from that dimension's labels
// and each in labels mode only under its own flag. Format 8 takes row, column and an optional
// value that adds; format 19 takes a row and any number of columns, each adding 1. Lines run up to
// one beginning with '!'.
void dlreader::edgelist2(bool nodelist) {
    dllabellist rows(t_.rowlabels());
    dllabellist cols(t_.collabels());
    itemsource ritems{erl_ ? &rows : nullptr, t_.nr()};
    itemsource citems{ecl_ ? &cols : nullptr, t_.nc()};
    std::string line;
    while (!stopped() && nextline(line, "!")) {
        const std::vector<std::string> w = wordsof(line);
        // A line with too few words for its format is skipped without a message.
        if (w.size() < (nodelist ? 1u : 2u)) continue;
        const int32_t r = ritems.position(w[0]);
        if (stopped()) break;
        if (!nodelist) {
            const int32_t c = citems.position(w[1]);
            if (!stopped() && r >= 1 && c >= 1 && r <= t_.nr() && c <= t_.nc())
                t_.add(r, c, edgevalue(w));
            continue;
        }
        for (std::size_t k = 1; k < w.size() && !stopped(); ++k) {
            const int32_t c = citems.position(w[k]);
            if (r >= 1 && c >= 1 && r <= t_.nr() && c <= t_.nc()) t_.add(r, c, 1);
        }
    }
    if (stopped()) return;
    if (erl_) countcheck(rows, true, " rows found.", " egos (rows) found, not ");
    if (ecl_) countcheck(cols, false, " columns found.", " alters (columns) found, not ");
}

// Format 21 shares one list and the node limit between rows and columns; format 22 keeps separate
// lists limited by nr and nc. Each line gives an ego, then alters in rank order.
void dlreader::rankedlist(bool two) {
    const bool labels = erl_ || ecl_;
    dllabellist shared(labels ? startlabels(t_) : std::vector<std::string>{});
    dllabellist rows(t_.rowlabels());
    dllabellist cols(t_.collabels());
    itemsource ritems{two ? (erl_ ? &rows : nullptr) : (labels ? &shared : nullptr),
                      two ? t_.nr() : t_.n()};
    itemsource citems{two ? (ecl_ ? &cols : nullptr) : (labels ? &shared : nullptr),
                      two ? t_.nc() : t_.n()};
    std::string line;
    while (!stopped() && nextline(line, "!")) {
        const std::vector<std::string> w = wordsof(line);
        if (w.empty()) continue;
        const int32_t ego = ritems.position(w[0]);
        int32_t rank = 0;
        for (std::size_t k = 1; k < w.size() && !stopped(); ++k) {
            const int32_t alter = citems.position(w[k]);
            // Only alters inside the columns take a rank. Example: "a b x c" with x refused sets b
            // to 1 and c to 2. An out-of-range ego still has its ranks counted but sets nothing.
            if (alter < 1 || alter > t_.nc()) continue;
            ++rank;
            if (ego >= 1 && ego <= t_.nr()) t_.set(ego, alter, rank);
        }
    }
    if (stopped()) return;
    if (!two && labels) {
        t_.setrowlabels(shared.first(t_.nr()));
        t_.setcollabels(shared.first(t_.nc()));
    }
    if (two && erl_) t_.setrowlabels(rows.first(t_.nr()));
    if (two && ecl_) t_.setcollabels(cols.first(t_.nc()));
}

// The members of a selection list within 1..limit; members outside go through the item check.
// False when the list is bad or the check was cancelled.
bool selection(const std::string& members, int32_t low, int32_t high, std::vector<int32_t>& out,
               bool checked) {
    // An unparseable list gives false; an empty one gives true with out empty. Members outside
    // low..high are dropped silently when unchecked. When checked, they go through checkdlitem,
    // which also drops them (after its box) or ends the read on Cancel.
    dslvector list;
    out.clear();
    if (parsedsl(members, list, low, high, 1) != 0) return false;
    if (!list.hasval()) return true;
    for (int32_t k = 1; k <= list.n; ++k) {
        int32_t m = list.iget(k);
        if (m < low || m > high) {
            if (!checked) continue;
            m = checkdlitem(text(m), high);
            if (errorcode != 0) return false;
            if (m == 0) continue;
        }
        out.push_back(m);
    }
    return true;
}

// Statement lines are chosen by the first one or two letters of their first word. R selects rows,
// C columns, and N nodes as both (not on older targets). D, on older targets, or DI selects
// diagonal offsets. V sets a value, and any other D word sets a probability that each selected
// cell is 1. A block is applied when a value or probability line arrives, or, with an error, after
// three lines without one.
void dlreader::blockmatrix() {
    long double value = 0;
    std::vector<int32_t> rows, cols, diags;
    bool hasrows = false, hascols = false, hasdiags = false;
    int32_t lines = 0;
    bool probability = false;
    long double p = 0;
    // Rows with columns fill their crossings, rows alone fill whole rows, and columns alone fill
    // whole columns. Each offset d fills (q, q+d): with nc 4, d 1 gives (1,2),(2,3),(3,4) and d -1
    // gives (2,1),(3,2),(4,3), while |d| >= nc is skipped. The selections, the probability mode
    // and the line count are reset; the value carries over to the next block.
    auto apply = [&] {
        auto put = [&](int32_t i, int32_t j) {
            if (i >= 1 && j >= 1 && i <= t_.nr() && j <= t_.nc())
                t_.set(i, j, probability ? (randomreal() < p ? 1 : 0) : value);
        };
        if (hasrows && hascols) {
            for (int32_t i : rows)
                for (int32_t j : cols) put(i, j);
        } else if (hasrows) {
            for (int32_t i : rows)
                for (int32_t j = 1; j <= t_.nc(); ++j) put(i, j);
        } else if (hascols) {
            for (int32_t j : cols)
                for (int32_t i = 1; i <= t_.nr(); ++i) put(i, j);
        }
        const int32_t nc = t_.nc();
        for (int32_t d : diags) {
            if (std::abs(d) >= nc) continue;
            for (int32_t q = d >= 0 ? 1 : 1 - d; q <= (d >= 0 ? nc - d : nc); ++q) put(q, q + d);
        }
        rows.clear();
        cols.clear();
        diags.clear();
        hasrows = hascols = hasdiags = probability = false;
        lines = 0;
    };
    std::string line;
    while (!stopped() && nextline(line, "!")) {
        parser words;
        words.setbuffer(line);
        words.getnextword();
        const std::string command = words.lasttoken;
        const std::string rest = words.getbuffer();
        const std::string key = upper(command.substr(0, 2));
        ++lines;
        bool complete = false;
        if (key[0] == 'R') {
            hasrows = selection(rest, 1, t_.nr(), rows, true);
        } else if (key[0] == 'C') {
            hascols = selection(rest, 1, t_.nc(), cols, true);
        } else if (key[0] == 'N' && !t_.older) {
            hascols = selection(rest, 1, t_.nc(), cols, true);
            rows.clear();
            for (int32_t m : cols)
                if (m <= t_.nr()) rows.push_back(m);
            hasrows = hascols;
        } else if (key[0] == 'D' && (t_.older || key == "DI")) {
            hasdiags = selection(rest, 1 - t_.nc(), t_.nc() - 1, diags, false);
        } else if (key[0] == 'V' || key[0] == 'D') {
            parser value_words;
            value_words.setbuffer(rest);
            value_words.getnextword();
            long double x = 0;
            // A bad number ends the read with valreal's nonzero result as errorcode.
            const int32_t bad = valreal(value_words.lasttoken, x);
            if (bad != 0) {
                errormsg("ERROR: Bad number [" + value_words.lasttoken + "] in " + in_.name() +
                         ".");
                errorcode = bad;
                return;
            }
            if (key[0] == 'V')
                value = x;
            else {
                probability = true;
                p = x;
            }
            complete = true;
        } else {
            errormsg("ERROR: Unexpected characters (" + command + ") in file.");
        }
        if (stopped()) return;
        if (!complete && lines >= 3) {
            errormsg("ERROR:  Missing VALUE statement.");
            complete = true;
        }
        if (complete) apply();
    }
}

// Each continued line gives one group's members as a selection list. Members are sorted and
// deduplicated, and every pair in the group, self included, gets 1 added, so (a,a) counts a's
// groups. Lines beginning with '"' are skipped. A '#' line names the partition and ends it, and a
// trailing '#', ';' or '|' marks the last group. A bad selection ends the walk.
void dlreader::partition() {
    const int32_t n = t_.n();
    std::vector<int32_t> groups(static_cast<std::size_t>(n) + 1, 0);
    std::string name;
    bool end = false;
    while (!end && !stopped() && !in_.eof()) {
        std::string line = in_.readcontinuedline();
        if (line.empty() || line[0] == '"') continue;
        line = trimset(line, defaultdelimiters);
        if (line.empty()) continue;
        if (line[0] == '#') {
            name = trim(line.substr(1));
            break;
        }
        const char last = line.back();
        if (last == '#' || last == ';' || last == '|') {
            line.pop_back();
            end = true;
        }
        std::vector<int32_t> members;
        if (!selection(line, 1, n, members, true)) break;
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        for (int32_t a : members) {
            ++groups[static_cast<std::size_t>(a)];
            for (int32_t b : members) t_.add(a, b, 1);
        }
    }
    // Any node in no group makes every off-diagonal cell of its row and column missing. Example:
    // with n 5 and groups "1 2 3" and "3 4", node 5 is out and (3,3) is 2.
    bool someout = false;
    for (int32_t i = 1; i <= n; ++i) someout = someout || groups[static_cast<std::size_t>(i)] == 0;
    if (someout)
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j)
                if (i != j && (groups[static_cast<std::size_t>(i)] == 0 ||
                               groups[static_cast<std::size_t>(j)] == 0))
                    t_.set(i, j, missingvalue);
    // The name becomes the level label only when both level and row labels are embedded.
    if (ell_ && erl_ && !name.empty()) t_.setlevellabel(matnum_, name);
}

// The draw that decides whether a pair is taken in reverse; none when the seed is 0.
bool reversed(bool seeded) {
    // No draw is made when unseeded, so an unseeded read leaves the random stream as it is.
    return seeded && randomint(2) == 1;
}

// Format 11: after the column labels and a seed, the table is made n x n over the columns. The
// pairs (a,b) with a > b, in the order (2,1),(3,1),(3,2)..., are asked in permuted order, and each
// answer of 1 or 2 marks a winner. Example: answer 2 with no reversal sets (b,a) to 1.
void dlreader::pairedcomparison() {
    const int32_t n = t_.nc();
    if (ecl_)
        for (int32_t j = 1; j <= n; ++j) t_.setcollabel(j, in_.readtoken());
    seed16();
    const bool seeded = randseed != 0;
    if (t_.nr() != n && !t_.growto(n, n)) return;
    const int64_t npairs = int64_t{n} * (n - 1) / 2;
    if (!roomforcells(npairs, n, n, sizeof(std::pair<int32_t, int32_t>))) return;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(static_cast<std::size_t>(npairs));
    for (int32_t a = 2; a <= n; ++a)
        for (int32_t b = 1; b < a; ++b) pairs.emplace_back(a, b);
    const std::vector<int32_t> p = permutation(npairs);
    for (std::size_t k = 1; k <= pairs.size() && !stopped(); ++k) {
        const auto [a, b] = pairs[static_cast<std::size_t>(p[k]) - 1];
        // The answer is capped at 1E9 before rounding, so a missing 1E38 stays in lrint's range
        // and simply matches neither 1 nor 2.
        const int32_t answer = static_cast<int32_t>(std::lrint(std::min(number(), 1E9L)));
        // Answers past the end are missing and set no cell.
        if (in_.ranout()) break;
        // The reversal draw is made for every answer read, valid or not, so the draws stay in step
        // with the pair order.
        const bool rev = reversed(seeded);
        if (answer != 1 && answer != 2) continue;
        const bool first = (answer == 1) != rev;
        if (first)
            t_.set(a, b, 1);
        else
            t_.set(b, a, 1);
    }
}

// Format 12: each row reads its own seed and column permutation, and its k-th number goes to
// column perm[k]. Without the diagonal, the cell that permutation lands on (i,i) is neither read
// nor set.
void dlreader::qvector() {
    if (ecl_)
        for (int32_t j = 1; j <= t_.nc(); ++j) t_.setcollabel(j, in_.readtoken());
    for (int32_t i = 1; i <= t_.nr() && !stopped(); ++i) {
        if (erl_) t_.setrowlabel(i, in_.readtoken());
        seed16();
        const std::vector<int32_t> perm = permutation(t_.nc());
        for (int32_t j = 1; j <= t_.nc() && !stopped(); ++j)
            if (diag_ || perm[static_cast<std::size_t>(j)] != i)
                t_.set(i, perm[static_cast<std::size_t>(j)], number());
    }
}

// Formats 13 and 14: one column permutation also orders the rows. A row index beyond nc keeps its
// own position, and a permuted row beyond nr has its numbers read but not stored.
void dlreader::q1() {
    seed16();
    const int32_t nc = t_.nc();
    const std::vector<int32_t> p = permutation(nc);
    if (stopped()) return;
    auto at = [&](int32_t k) { return k <= nc ? p[static_cast<std::size_t>(k)] : k; };
    if (ecl_)
        for (int32_t k = 1; k <= nc; ++k) t_.setcollabel(at(k), in_.readtoken());
    for (int32_t i = 1; i <= t_.nr() && !stopped(); ++i) {
        if (erl_) t_.setrowlabel(at(i), in_.readtoken());
        for (int32_t j = 1; j <= nc && !stopped(); ++j) {
            const long double x = number();
            if (at(i) <= t_.nr()) t_.set(at(i), at(j), x);
        }
    }
}

// Format 15: a row permutation and then a column permutation are drawn in turn from one seed. The
// diagonal is judged on the permuted positions.
void dlreader::q2() {
    seed16();
    const std::vector<int32_t> pr = permutation(t_.nr());
    const std::vector<int32_t> pc = permutation(t_.nc());
    if (stopped()) return;
    if (ecl_)
        for (int32_t k = 1; k <= t_.nc(); ++k)
            t_.setcollabel(pc[static_cast<std::size_t>(k)], in_.readtoken());
    for (int32_t i = 1; i <= t_.nr() && !stopped(); ++i) {
        const int32_t row = pr[static_cast<std::size_t>(i)];
        if (erl_) t_.setrowlabel(row, in_.readtoken());
        for (int32_t j = 1; j <= t_.nc() && !stopped(); ++j) {
            const int32_t col = pc[static_cast<std::size_t>(j)];
            if (diag_ || col != row) t_.set(row, col, number());
        }
    }
}

// Format 16: all nr x nc cells are permuted, and the k-th number goes to cell p[k]-1, counted row
// by row. Example: with nc 3, p[k] 5 is cell 4, i.e. row 2, column 2. permutation does the room
// check itself.
void dlreader::qpr2() {
    seed16();
    const int32_t nc = t_.nc();
    const std::vector<int32_t> p = permutation(int64_t{t_.nr()} * nc);
    for (std::size_t k = 1; k < p.size() && !stopped(); ++k) {
        const int32_t cell = p[static_cast<std::size_t>(k)] - 1;
        t_.set(cell / nc + 1, cell % nc + 1, number());
    }
}

// Formats 17 (all cells) and 18 (lower half, mirrored). The pair count is the most there can be,
// and the diagonal is left out without diagonal data. Each value is read before its reversal draw.
// A pair beyond the rows is read but skipped, and in the lower half a reversal only reorders the
// two equal writes.
void dlreader::qpr1(bool lower) {
    seed16();
    const bool seeded = randseed != 0;
    const int32_t n = t_.nc();
    const int64_t npairs = lower ? int64_t{n} * (n + 1) / 2 : int64_t{n} * n;
    if (!roomforcells(npairs, n, n, sizeof(std::pair<int32_t, int32_t>))) return;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(static_cast<std::size_t>(npairs));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= (lower ? i : n); ++j)
            if (i != j || diag_) pairs.emplace_back(i, j);
    const std::vector<int32_t> p = permutation(static_cast<int64_t>(pairs.size()));
    for (std::size_t k = 1; k <= pairs.size() && !stopped(); ++k) {
        auto [a, b] = pairs[static_cast<std::size_t>(p[k]) - 1];
        const long double x = number();
        if (reversed(seeded)) std::swap(a, b);
        if (a > t_.nr() || b > t_.nr()) continue;
        t_.set(a, b, x);
        if (lower) t_.set(b, a, x);
    }
}

// Format 20: a head line names a row, and the text lines after it, up to "#" or "NEXT ROW", give
// its column words, each adding 1. New column labels stop at 3276 distinct words; later new words
// are dropped with one error at the end. The table then shrinks to the rows and columns found, and
// never grows.
void dlreader::nodelist2b() {
    constexpr int32_t wordlimit = 3276;
    dllabellist rows(t_.rowlabels());
    dllabellist cols(t_.collabels());
    itemsource ritems{erl_ ? &rows : nullptr, t_.nr()};
    int32_t maxrow = 0;
    bool limited = false;
    std::string line;
    while (!stopped() && nextline(line, "!")) {
        const std::vector<std::string> head = wordsof(line);
        const int32_t r = head.empty() ? 0 : ritems.position(head[0]);
        maxrow = std::max(maxrow, r);
        while (!stopped() && !in_.eof()) {
            const std::string textline = trimset(in_.readln(), charset().set(' ').set('\t'));
            if (textline == "#" || textline == "NEXT ROW") break;
            for (const std::string& w : wordsof(textline)) {
                int32_t c = 0;
                if (ecl_) {
                    c = cols.find(w);
                    if (c == 0 && cols.count() >= wordlimit) {
                        limited = true;
                        continue;
                    }
                    if (c == 0) c = cols.addifnew(w);
                } else {
                    c = checkdlitem(w, t_.nc());
                }
                if (r >= 1 && c >= 1 && r <= t_.nr() && c <= t_.nc()) t_.add(r, c, 1);
            }
        }
    }
    if (stopped()) return;
    if (limited) errormsg("ERROR: Program limited to 3276 words. Additional words ignored.");
    // Without row labels the row count is the largest row position met.
    const int32_t nrow = erl_ ? rows.count() : maxrow;
    const int32_t ncol = ecl_ ? cols.count() : t_.nc();
    auto info = [](const std::string& s) {
        messages().box(boxkind::information, s, boxbuttons::ok);
    };
    if (nrow > t_.nr())
        info("WARNING: " + text(nrow) + " rows found in data file. Extra rows ignored.");
    if (ncol > t_.nc())
        info("WARNING: " + text(ncol) + " cols found in data file. Extra cols ignored.");
    info("INFO: " + text(nrow) + " rows and " + text(ncol) + " cols found in data file.");
    t_.setsize(std::min(nrow, t_.nr()), std::min(ncol, t_.nc()));
    if (erl_) t_.setrowlabels(rows.first(t_.nr()));
    if (ecl_) t_.setcollabels(cols.first(t_.nc()));
}

void dlreader::freelist(bool words) {
    // A 1x1 table is grown to 500 x 2000 before a free list; a refused growth ends the read.
    if (t_.nr() == 1 && t_.nc() == 1 && !t_.growto(500, 2000)) return;
    dllabellist rows(t_.rowlabels());
    dllabellist cols(t_.collabels());
    int32_t respondent = 0;
    int32_t mention = 0;
    bool newrespondent = true;
    bool last = false;
    // A line ';' starts a new respondent, a trailing ';' ends the respondent after that line, and
    // a trailing '!' ends the list after it. A leading '!' ends the list at once.
    while (!last && !in_.eof()) {
        std::string line = trimleftset(in_.readln(), charset().set(' '));
        line = trimrightset(line, charset().set(' ').set(',').set('\t').set('\r'));
        if (line.empty()) continue;
        if (line[0] == '!') break;
        if (line[0] == ';') {
            newrespondent = true;
            continue;
        }
        bool breakafter = false;
        if (line.back() == '!') {
            line.pop_back();
            last = true;
        } else if (line.back() == ';') {
            line.pop_back();
            breakafter = true;
        }
        // The first line of a respondent, or any line beginning with '#', names a respondent. An
        // empty name becomes "R" plus the next row number, and a known name continues that row.
        if (newrespondent || line[0] == '#') {
            std::string name = trim(line[0] == '#' ? line.substr(1) : line);
            if (name.empty()) name = "R" + text(rows.count() + 1);
            respondent = rows.addifnew(name);
            mention = 0;
            newrespondent = breakafter;
            continue;
        }
        newrespondent = breakafter;
        if (words && line[0] == '/') continue;
        // Format 27 counts each word of a line, skipping lines that begin with '/'. Format 25
        // takes the whole line as one item and stores its mention order. Example: "dog" then "cat"
        // give 1 and 2, and a repeat overwrites with the newer order.
        const std::vector<std::string> items = words ? wordsof(line) : std::vector{trim(line)};
        for (const std::string& item : items) {
            const int32_t c = cols.addifnew(item);
            if (respondent < 1 || respondent > t_.nr() || c < 1 || c > t_.nc()) continue;
            // Older targets round the stored count before adding one.
            if (words && t_.older)
                t_.set(respondent, c, std::nearbyint(t_.get(respondent, c)) + 1);
            else if (words)
                t_.add(respondent, c, 1);
            else
                t_.set(respondent, c, ++mention);
        }
    }
    countcheck(rows, true, " respondents (rows) found.", " respondents (rows) found, not ");
    countcheck(cols, false, " items (columns) found.", " items (columns) found, not ");
}

// Format 26 reads one respondent's piles per call. The name comes from pendingname, left by the
// previous call, or from this call's first line. Each later line is a pile: its distinct in-range
// members, labels or integers, get 1 added for every ordered pair, self included. A '#' line met
// after the name is kept for the next call and ends this one.
void dlreader::pilesort() {
    const bool labels = erl_ || ecl_;
    dllabellist list(labels ? startlabels(t_) : std::vector<std::string>{});
    bool named = !in_.pendingname.empty();
    if (named) t_.setlevellabel(matnum_, in_.pendingname);
    in_.pendingname.clear();
    while (!in_.eof()) {
        std::string line = in_.readcontinuedline();
        if (line.empty()) continue;
        // A leading '!' or ';' ends the respondent; a trailing one ends it after that line's pile.
        if (line[0] == '!' || line[0] == ';') break;
        if (line[0] == '/') continue;
        bool last = false;
        bool close = false;
        if (line.back() == '!') {
            line.pop_back();
            last = true;
        } else if (line.back() == ';') {
            line.pop_back();
            close = true;
        }
        if (!named || line[0] == '#') {
            const std::string name = trim(line[0] == '#' ? line.substr(1) : line);
            if (named) {
                in_.pendingname = name;  // the next respondent's
                break;
            }
            t_.setlevellabel(matnum_, name);
            named = true;
        } else {
            std::vector<int32_t> pile;
            for (const std::string& w : wordsof(line)) {
                int32_t m = 0;
                if (labels)
                    m = list.addifnew(w);
                else if (isinteger(w))
                    valinteger(w, m);
                if (m >= 1 && m <= t_.nr() && std::find(pile.begin(), pile.end(), m) == pile.end())
                    pile.push_back(m);
            }
            for (int32_t a : pile)
                for (int32_t b : pile)
                    if (b <= t_.nc()) t_.add(a, b, 1);
        }
        if (last || close) break;
    }
    if (labels) {
        t_.setrowlabels(list.first(t_.nr()));
        t_.setcollabels(list.first(t_.nc()));
    }
}

// Format 28: per row an optional label and a full 32-bit seed, unlike seed16, then a column order.
// For each column, a fresh permutation of 1..3 is drawn and the next digit, ASCII letter or '?' is
// read. Example: with three = [_,2,3,1], '3' stores 1; any other such character stores 0.
void dlreader::triads() {
    for (int32_t i = 1; i <= t_.nr() && !stopped(); ++i) {
        if (erl_) t_.setrowlabel(i, in_.readtoken());
        randseed = static_cast<uint32_t>(in_.readint());
        const std::vector<int32_t> order = permutation(t_.nc());
        for (int32_t k = 1; k <= t_.nc() && !stopped(); ++k) {
            const std::vector<int32_t> three = permutation(3);
            char32_t c = 0;
            bool found = false;
            while (in_.readchar(c)) {
                if ((c >= U'0' && c <= U'9') || (c < 128 && std::isalpha(static_cast<int>(c))) ||
                    c == U'?') {
                    found = true;
                    break;
                }
            }
            // At the end the one warning is shown through number() and the row stops; later rows
            // find no character again, and with warned_ set they show no further box.
            if (!found) {
                number();  // past the end: the warning once
                break;
            }
            const int32_t j = order[static_cast<std::size_t>(k)];
            t_.set(i, j, c >= U'1' && c <= U'3' ? three[static_cast<std::size_t>(c - U'0')] : 0);
        }
    }
}

}  // namespace

// ---- Format 4 -------------------------------------------------------------------------------

int16_t readnodelistlabels(dlinput& in, dltarget& t, bool symmetrize, bool erl, bool ecl,
                           std::vector<std::string>& msgs) {
    // Format 4 read on its own: errorcode is reset and messages are collected in msgs rather than
    // shown. A non-square target is first made n x n.
    errorcode = 0;
    if (t.nr() != t.nc()) {
        msgs.push_back(
            "ERROR: Unequal number of rows and columns -- impossible for nodelist1 "
            "format.");
        t.setsize(t.n(), t.n());
    }
    dllabellist list(startlabels(t));
    // Only the dimension whose flag is set looks words up in the list; the other takes the word as
    // a plain integer, with 0 for a non-integer.
    auto position = [&](const std::string& w, bool labels) {
        if (labels) return list.addifnew(w);
        int32_t v = 0;
        return isinteger(w) && valinteger(w, v) == 0 ? v : 0;
    };
    while (!in.eof()) {
        const std::string line = trim(in.readln());
        if (line.empty()) continue;
        if (line[0] == '!') break;
        const std::vector<std::string> w = wordsof(line);
        const int32_t ego = position(w[0], erl);
        // An ego outside the rows drops the whole line, and its alters are neither added nor
        // listed.
        if (ego < 1 || ego > t.nr()) continue;
        for (std::size_t k = 1; k < w.size(); ++k) {
            const int32_t alter = position(w[k], ecl);
            if (alter >= 1 && alter <= t.nc()) addtie(t, symmetrize, ego, alter);
        }
    }
    // The final count is the seeded list plus any labels added. Fewer than n shrink the table to
    // count x count; more only add a warning to msgs.
    const int32_t count = list.count();
    const int32_t size = t.n();
    if (count < size) {
        msgs.push_back("WARNING: Only " + text(count) + " nodes found.");
        t.setsize(count, count);
    } else if (count > size) {
        msgs.push_back("WARNING: Data file contains " + text(count) + " nodes, not " + text(size));
    }
    t.setrowlabels(list.first(t.nr()));
    t.setcollabels(list.first(t.nc()));
    return static_cast<int16_t>(errorcode);
}

// Format 4 with numbers: each id must be in 1..nr. A refused id, with a non-integer recorded as 0,
// is noted once in first-seen order and listed in msgs after the read. Alters are also checked
// against nc before a tie is added.
int16_t readnodelistnumbers(dlinput& in, dltarget& t, bool symmetrize,
                            std::vector<std::string>& msgs) {
    errorcode = 0;
    std::vector<int32_t> bad;
    auto check = [&](const std::string& w) {
        int32_t v = 0;
        if (!isinteger(w) || valinteger(w, v) != 0) v = 0;
        if (v >= 1 && v <= t.nr()) return v;
        if (std::find(bad.begin(), bad.end(), v) == bad.end()) bad.push_back(v);
        return 0;
    };
    while (!in.eof()) {
        const std::string line = trim(in.readln());
        // The writer ends a node list with "!", as the labels variant expects.
        if (!line.empty() && line[0] == '!') break;
        const std::vector<std::string> w = wordsof(line);
        if (w.empty()) continue;
        const int32_t ego = check(w[0]);
        if (ego == 0) continue;
        for (std::size_t k = 1; k < w.size(); ++k) {
            const int32_t alter = check(w[k]);
            if (alter >= 1 && alter <= t.nc()) addtie(t, symmetrize, ego, alter);
        }
    }
    if (!bad.empty()) {
        msgs.push_back("ERROR: File contains the following bad IDs:");
        for (int32_t b : bad) msgs.push_back(text(b));
    }
    return static_cast<int16_t>(errorcode);
}

// errorcode is reset for the read, and a target with no rows fails at once with 1. matnum names
// the level whose label is set.
int16_t readdldata(dlinput& in, dltarget& t, bool symmetrize, int32_t format, bool ell, bool ecl,
                   bool erl, bool diagonal, int32_t matnum) {
    errorcode = 0;
    if (t.nr() < 1) {
        errorcode = 1;
        return 1;
    }
    // With embedded level labels, one token is read as this level's label before the data, except
    // for formats 25 to 27.
    if (ell && (format < 25 || format > 27)) t.setlevellabel(matnum, in.readtoken());
    dlreader reader(in, t, symmetrize, ell, ecl, erl, diagonal, matnum);
    reader.run(format);
    return static_cast<int16_t>(errorcode);
}

}  // namespace gravlin
