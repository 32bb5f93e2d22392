// The DL header reader against the form it had while its label lists were sized from the
// declared counts and reached the dataset through an older matrix. The old form is kept below
// as the oracle; random headers whose counts all come before their label lists, each list
// with exactly its count of words, must read alike in both: the only differences are the
// deliberate ones (a count after a list, a list the file runs out in), tested on their own.
#include "datasets/udlformat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umatrix.h"
#include "lib/unumtext.h"
#include "lib/uparser.h"
#include "lib/uruntime.h"
#include "lib/usmatrix.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {
namespace oracle {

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

bool beginswithany(const std::string& word, std::initializer_list<const char*> prefixes) {
    const std::string w = upper(word);
    for (const char* p : prefixes)
        if (w.rfind(upper(p), 0) == 0) return true;
    return false;
}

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
    explicit dlwords(textrec& f)
        : f_(f), p_(defaultdelimiters, charset{}, defaultstandalone, newlineset(), false) {
        p_.samequote = true;
    }

    // Reads lines until one is not blank; false at the end of the file.
    bool firstline() {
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
        std::string text = p_.bufferisempty() ? std::string() : p_.getbuffer();
        if (held_) text = heldword_ + (text.empty() ? "" : " " + text);
        held_ = false;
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
    dlheaderreader(textrec& f, matrix& mat, dlrecord& dl) : f_(f), words_(f), mat_(mat), dl_(dl) {}

    int16_t run();

private:
    bool step(const std::string& word);
    bool readcount(int32_t code);
    void readyesno(bool& value);
    bool readlabels(int32_t code);
    bool readlabellist(lvector& v, int32_t count);
    bool readvalue(std::string& value);
    bool fail(const std::string& text) {
        errormsg(text);
        errorcode = 1;
        return false;
    }
    void afterloop();
    int32_t levels() const { return mat_.df.nl; }

    textrec& f_;
    dlwords words_;
    matrix& mat_;
    dlrecord& dl_;
    bool recodinggiven_ = false;
    bool sortinggiven_ = false;
    bool datamet_ = false;
    bool labelsgiven_ = false;
};

int16_t dlheaderreader::run() {
    std::string word;
    if (!words_.firstline() || !words_.next(word) || upper(word) != "DL") {
        errormsg("ERROR: Not a DL file.");
        errorcode = 200;
        return 200;
    }
    while (words_.next(word))
        if (!step(word)) break;
    if (errorcode == 0) afterloop();
    return static_cast<int16_t>(errorcode);
}

void dlheaderreader::afterloop() {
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
            if (readvalue(value)) mat_.title = utf8copy(value, 1, 255);
            return true;
        case kw_comment:
            if (readvalue(value)) mat_.comment.append(&value);
            return true;
        case kw_format: {
            if (!readvalue(value)) return true;
            dl_.format = dlformatcode(value);
            if (dl_.format == 0) return fail("ERROR: Unknown format: [" + value + "]");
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
            dl_.symmet = true;
            return true;
        case kw_unknown:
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
    if (!isinteger(value) || valinteger(value, count) != 0) return true;
    if (count < 1) return fail("ERROR: Bad count [" + value + "] in " + f_.name() + ".");
    if (code == kw_nr || code == kw_n) mat_.nr = count;
    if (code == kw_nc || code == kw_n) mat_.nc = count;
    if (code == kw_nl) mat_.df.nl = count;
    return true;
}

void dlheaderreader::readyesno(bool& value) {
    std::string word;
    value = true;
    if (!words_.next(word)) return;
    if (beginswithany(word, {"pres", "yes", "tru"})) return;
    if (beginswithany(word, {"abs", "mis", "fal", "no"})) {
        value = false;
        return;
    }
    words_.putback(word);
}

bool dlheaderreader::readlabellist(lvector& v, int32_t count) {
    v.dealloc();
    if (v.allocsize(count) != 0)
        return fail("ERROR: Not enough memory for " + std::to_string(count) + " labels.");
    std::string word;
    for (int32_t i = 1; i <= count && words_.next(word); ++i) v.sput(i, word);
    labelsgiven_ = true;
    return true;
}

bool dlheaderreader::readlabels(int32_t code) {
    std::string word;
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
        words_.putback(word);
        bool ok = true;
        if (code == kw_cols)
            ok = readlabellist(mat_.cdvn, mat_.nc);
        else if (code == kw_levels)
            ok = readlabellist(mat_.df.ldvn, levels());
        else
            ok = readlabellist(mat_.rdvn, mat_.nr);
        if (!ok) return false;
    }
    const bool square = mat_.nr == mat_.nc;
    if (code == kw_labels || code == kw_all) {
        if (square && !mat_.cdvn.hasval() && mat_.rdvn.hasval()) mat_.cdvn.copy(mat_.rdvn);
        if (code == kw_labels && square) dl_.ecl = dl_.erl;
    }
    if (code == kw_all) {
        dl_.ecl = dl_.erl;
        dl_.ell = dl_.erl;
        if (levels() == mat_.nr && !mat_.df.ldvn.hasval() && mat_.rdvn.hasval())
            mat_.df.ldvn.copy(mat_.rdvn);
    }
    return true;
}


int16_t importdlheader(textrec& f, matrix& mat, dlrecord& dl) {
    errorcode = 0;
    dl = dlrecord{};
    mat.nr = 1;
    mat.nc = 1;
    mat.df.nl = 1;
    mat.title.clear();
    for (lvector* v : {&mat.rdvn, &mat.cdvn, &mat.df.ldvn, &mat.comment}) {
        v->dealloc();
        v->n = 0;
    }
    try {
        dlheaderreader reader(f, mat, dl);
        reader.run();
    } catch (const std::exception&) {
        errormsg("importdlheader");
        if (errorcode == 0) errorcode = 1;
    }
    if (errorcode != 0) f.close();
    return static_cast<int16_t>(errorcode);
}

int16_t importdlheader(textrec& f, dlheaderdata& h) {
    smatrix mat;
    const int16_t result = oracle::importdlheader(f, mat, h.dl);
    h.nr = mat.nr;
    h.nc = mat.nc;
    h.nl = mat.df.nl;
    h.title = mat.title;
    h.rlab = labeltexts(mat.rdvn);
    h.clab = labeltexts(mat.cdvn);
    h.mlab = labeltexts(mat.df.ldvn);
    return result;
}

}  // namespace oracle

using testing::tempfolder;
using testing::testmessages;
using texts = std::vector<std::string>;

// Everything a header read leaves in an older matrix and the record, and the boxes it showed.
struct matrixread {
    int16_t result = 0;
    int32_t nr = 0, nc = 0, nl = 0;
    std::string title;
    std::vector<std::pair<bool, texts>> lists;  // rows, columns, levels, comments
    texts record;
    texts boxes;
    std::string nextline;
    bool operator==(const matrixread&) const = default;
};

texts recordof(const dlrecord& dl) {
    return {std::to_string(dl.erl),      std::to_string(dl.ecl),     std::to_string(dl.ell),
            std::to_string(dl.diagonal), std::to_string(dl.rec2zero), std::to_string(dl.symmet),
            std::to_string(dl.alpha),    std::to_string(dl.format),   dl.dfn,
            dl.igfn,                     dl.designfn,                 dl.firstdataline};
}

std::pair<bool, texts> listof(const lvector& v) {
    texts all;
    for (int32_t i = 1; i <= v.n; ++i) all.push_back(v.sget(i));
    return {v.hasval(), all};
}

template <class Reader>
matrixread readmatrix(const std::string& path, bool cancelfirst, Reader reader) {
    testmessages().clear();
    if (cancelfirst) testmessages().boxanswers.push_back(boxresult::cancel);
    textrec f;
    f.assign(path);
    EXPECT_EQ(f.reset(), 0);
    smatrix mat;
    dlrecord dl;
    matrixread r;
    r.result = reader(f, mat, dl);
    r.nr = mat.nr;
    r.nc = mat.nc;
    r.nl = mat.df.nl;
    r.title = mat.title;
    for (const lvector* v : {&mat.rdvn, &mat.cdvn, &mat.df.ldvn, &mat.comment})
        r.lists.push_back(listof(*v));
    r.record = recordof(dl);
    r.boxes = testmessages().boxtexts();
    if (r.result == 0) {
        r.nextline = f.readln();
        f.close();
    }
    return r;
}

template <class Reader>
std::tuple<int16_t, int32_t, int32_t, int32_t, std::string, texts, texts, texts, texts> readdata(
    const std::string& path, bool cancelfirst, Reader reader) {
    testmessages().clear();
    if (cancelfirst) testmessages().boxanswers.push_back(boxresult::cancel);
    textrec f;
    f.assign(path);
    EXPECT_EQ(f.reset(), 0);
    dlheaderdata h;
    const int16_t result = reader(f, h);
    if (result == 0) f.close();
    return {result, h.nr, h.nc, h.nl, h.title, h.rlab, h.clab, h.mlab, recordof(h.dl)};
}

// A random header: counts first, then keywords, label lists with exactly their count of
// words, unexpected words and options, then (usually) the data keyword.
std::string randomheader(std::mt19937& rng) {
    auto pick = [&rng](const texts& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto chance = [&rng](int percent) {
        return std::uniform_int_distribution<int>(1, 100)(rng) <= percent;
    };
    const texts separators = {" ", "\n", ", ", "\r\n", " ; "};
    std::string text = chance(10) ? "dl" : "DL";
    int32_t nr = 1, nc = 1, nl = 1;
    const int counts = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int k = 0; k < counts; ++k) {
        const int32_t value = std::uniform_int_distribution<int32_t>(1, 4)(rng);
        const std::string v = std::to_string(value);
        switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
            case 0: text += " n=" + v; nr = nc = value; break;
            case 1: text += " nr=" + v; nr = value; break;
            case 2: text += " nc = " + v; nc = value; break;
            case 3: text += " nm=" + v; nl = value; break;
            case 4: text += " N " + v; nr = nc = value; break;
            case 5: text += " n = x"; break;
            default: text += " nrows = " + v; break;
        }
    }
    const texts words = {"a", "b", "x1", "\"Ann Lee\"", "'q r'", "data", "7", "abs", "yes"};
    auto labels = [&](int32_t count) {
        std::string out;
        for (int32_t k = 0; k < count; ++k) out += pick(separators) + pick(words);
        return out;
    };
    const int keywords = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int k = 0; k < keywords; ++k) {
        text += pick(separators);
        switch (std::uniform_int_distribution<int>(0, 11)(rng)) {
            case 0: text += "labels:" + labels(nr); break;
            case 1: text += "row labels:" + labels(nr); break;
            case 2: text += "col labels:" + labels(nc); break;
            case 3: text += "all labels:" + labels(nr); break;
            case 4: text += "matrix labels:" + labels(nl); break;
            case 5:
                text += pick({"labels embedded", "row labels embedded", "col labels embedded",
                              "matrix labels embedded", "all labels embedded"});
                break;
            case 6: text += "format=" + pick({"fm", "lh", "el1", "el2", "nl1", "edgelist1b", "zz"});
                break;
            case 7: text += pick({"title=T", "title = \"Two words\"", "comment=\"c d\""}); break;
            case 8:
                text += pick({"diagonal absent", "diagonal", "symmetric", "symmetric no",
                              "alpha yes", "recode no", "undirected", "alpha"});
                break;
            case 9: text += pick({"foo", "datafile=x.txt", "ignore=i.txt"}); break;
            default: text += "rem=\"note\""; break;
        }
    }
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0: return text;                       // no data keyword
        case 1: return text + "\ndata:";            // only on the last line
        case 2: return text + " data: 5 6\n7 8\n";   // words after the keyword
        default: return text + "\ndata:\n1 2\n3 4\n";
    }
}

TEST(DlHeaderIdentity, RandomHeadersReadAsTheyDidIntoTheMatrixAndTheDataset) {
    resetprogramstate();
    tempfolder folder;
    std::mt19937 rng(20261213);
    const std::string path = folder.path("h.dl");
    for (int run = 0; run < 250; ++run) {
        const std::string text = randomheader(rng);
        const bool cancelfirst = run % 7 == 3;
        folder.write("h.dl", text);
        SCOPED_TRACE(text);
        const matrixread expected = readmatrix(
            path, cancelfirst,
            [](textrec& f, matrix& m, dlrecord& dl) { return oracle::importdlheader(f, m, dl); });
        const matrixread got = readmatrix(
            path, cancelfirst,
            [](textrec& f, matrix& m, dlrecord& dl) { return importdlheader(f, m, dl); });
        ASSERT_EQ(got, expected);
        EXPECT_EQ(readdata(path, cancelfirst,
                           [](textrec& f, dlheaderdata& h) { return importdlheader(f, h); }),
                  readdata(path, cancelfirst, [](textrec& f, dlheaderdata& h) {
                      return oracle::importdlheader(f, h);
                  }));
    }
}

}  // namespace
}  // namespace gravlin
