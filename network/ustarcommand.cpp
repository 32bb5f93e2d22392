#include "network/ustarcommand.h"

#include <algorithm>
#include <exception>

#include "datasets/tgridmodel.h"
#include "datasets/utstringdb.h"
#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uparser.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"

namespace gravlin {

namespace {

struct keywordrow {
    const char* keys;
    tstarcommand section;
};

// Tried in order; the first row with a matching alternative names the section. Because of the
// order a line beginning "*ego" is always node data and one beginning "*alter" always tie data.
constexpr std::array<keywordrow, 11> currentkeywords = {{
    {"*title", stnodevars},
    {"*node v", stnodevars},
    {"*node p", stnodeproperties},
    {"*node d|*nodes|*ego", stnodedata},
    {"*dyadic v|*dyad v|*rel", sttievars},
    {"*dyadic p|*dyad p|*tie p", sttieproperties},
    {"*dyadic d|*dyad d|*tie d|*ties|*alter", sttiedata},
    {"*resp t|*ego t", strespties},
    {"*resp d|*resp a|*ego d|*ego a|*ego v", strespdata},
    {"*alter t|*alter-a", stalterties},
    {"*alter d|*alter a|*alter v", stalterdata},
}};

constexpr std::array<keywordrow, 10> olderkeywords = {{
    {"*node v", stnodevars},
    {"*node p", stnodeproperties},
    {"*node d|*nodes", stnodedata},
    {"*dyadic v|*dyad v|*rel", sttievars},
    {"*dyadic p|*dyad p|*tie p", sttieproperties},
    {"*dyadic d|*dyad d|*tie d|*ties", sttiedata},
    {"*resp t|*ego t", strespties},
    {"*resp d|*resp a|*ego d|*ego a|*ego v", strespdata},
    {"*alter t|*alter-a", stalterties},
    {"*alter d|*alter a|*alter v", stalterdata},
}};

template <std::size_t N>
tstarcommand lookupkeyword(const std::string& line, const std::array<keywordrow, N>& table) {
    for (const keywordrow& row : table) {
        if (matchkey(line, row.keys, true)) return row.section;
    }
    return stnone;
}

bool istablesection(tstarcommand s) {
    return s == stnodedata || s == stnodeproperties || s == sttiedata || s == sttieproperties;
}

void emptygrid(tgridmodel& g) {
    g.setRowCount(1);
    g.setColCount(1);
    g.clearcells();
}

std::vector<std::string> commatextfields(const std::string& line) {
    Tquickparser qp;
    qp.setbuffer(line);
    const tstringlist& words = qp.buffer();
    std::vector<std::string> out;
    out.reserve(std::size_t(words.count()));
    for (int32_t i = 0; i < words.count(); ++i) out.push_back(words[i]);
    return out;
}

}  // namespace

tstarcommand starcommandof(const std::string& line) {
    if (line.empty()) return steof;
    // Every keyword begins with "*" and the matcher skips only blanks and commas in front of a
    // word, so any other first character matches no row; table rows take this path, which
    // keeps reading a large file from running the matcher on every line.
    const std::size_t first = line.find_first_not_of(" ,");
    if (first == std::string::npos || line[first] != '*') return stnone;
    return olderbuild ? lookupkeyword(line, olderkeywords) : lookupkeyword(line, currentkeywords);
}

std::vector<std::string> splitstarfields(const std::string& line, char delimchar) {
    if (olderbuild) {
        std::string s = replacechar(line, U'\t', U' ');
        s = replacechar(s, U'\u201C', U'"');
        s = replacechar(s, U'\u201D', U'"');
        return commatextfields(s);
    }
    tparser p;
    if (delimchar != 0) p.seps.set(static_cast<unsigned char>(delimchar));
    p.setbuffer(line);
    std::vector<std::string> out;
    out.reserve(std::size_t(p.ntokens()));
    for (int32_t i = 0; i < p.ntokens(); ++i) {
        std::string field = p.token(i);
        // Two double quotes alone are how an empty value is written; read them back as empty.
        if (field == "\"\"") field.clear();
        out.push_back(std::move(field));
    }
    return out;
}

namespace {

// Whether the current build splits line at separators alone: quotes, NUL and multi-byte
// characters are what the general splitter treats specially.
bool plainline(const std::string& line, char delimchar) {
    const auto plain = [](unsigned char c) { return c != 0 && c < 0x80 && c != '"' && c != '\''; };
    if (olderbuild || (delimchar != 0 && !plain(static_cast<unsigned char>(delimchar)))) {
        return false;
    }
    return std::all_of(line.begin(), line.end(), [&](char c) { return plain(c); });
}

}  // namespace

void splitstarviews(const std::string& line, char delimchar, std::vector<std::string>& store,
                    std::vector<std::string_view>& fields) {
    fields.clear();
    if (!plainline(line, delimchar)) {
        store = splitstarfields(line, delimchar);
        fields.assign(store.begin(), store.end());
        return;
    }
    // Separators and line ends only divide: runs of them make no empty fields.
    const auto divides = [delimchar](char c) {
        return c == '\t' || c == ' ' || c == ',' || c == ';' || c == '\r' || c == '\n' ||
               (delimchar != 0 && c == delimchar);
    };
    const std::string_view text(line);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && divides(text[i])) ++i;
        const std::size_t head = i;
        while (i < text.size() && !divides(text[i])) ++i;
        if (i > head) fields.push_back(text.substr(head, i - head));
    }
}

// ---- tstarprocessor -----------------------------------------------------------------------------

bool tstarprocessor::open(const std::string& fn) {
    starline.clear();
    starcom = stnone;
    return stream.open(fn) == 0;
}

bool tstarprocessor::readnextvalidline() {
    std::string line;
    while (stream.readline(line)) {
        fencoding = stream.currentencoding();
        line = trim(line);
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        starline = std::move(line);
        return true;
    }
    starline.clear();
    starcom = steof;
    return false;
}

tstarcommand tstarprocessor::whichstarcommand() {
    starcom = starcommandof(starline);
    return starcom;
}

bool tstarprocessor::isstarcommand() {
    whichstarcommand();
    return !starline.empty() && starline.front() == '*';
}

tstarcommand tstarprocessor::readnextstarcommand() {
    while (readnextvalidline()) {
        if (isstarcommand()) return starcom;
    }
    return steof;
}

bool tstarprocessor::seekstarcommand(const std::string& s) {
    while (readnextvalidline()) {
        if (starline.front() == '*' && matchkey(starline, s, true)) {
            whichstarcommand();
            return true;
        }
    }
    return false;
}

bool tstarprocessor::oktoread(const setofstarcommand& readset) const {
    return readset.contains(stall) || readset.contains(starcom);
}

namespace {

// A grid filled row by row: the header is row 0; the row count grows in steps of 100 while the
// cells behind it grow geometrically, and ends at the rows read.
class gridsink : public tstarrowsink {
public:
    explicit gridsink(tgridmodel& g) : grid_(g) {}
    void start() override { emptygrid(grid_); }
    void header(std::vector<std::string>&& names) override {
        grid_.setColCount(int32_t(std::max<std::size_t>(names.size(), 1)));
        grid_.setRowCount(101);
        for (std::size_t c = 0; c < names.size(); ++c) {
            grid_.setCells(int32_t(c), 0, std::move(names[c]));
        }
    }
    void row(std::vector<std::string_view>& fields) override {
        ++rows_;
        if (rows_ >= grid_.RowCount()) grid_.setRowCount(grid_.RowCount() + 100);
        for (std::size_t c = 0; c < fields.size(); ++c) {
            grid_.setCells(int32_t(c), rows_, std::string(fields[c]));
        }
    }
    void finish() override { grid_.setRowCount(rows_ + 1); }

private:
    tgridmodel& grid_;
    int32_t rows_ = 0;
};

}  // namespace

bool tstarprocessor::readstringgrid(tgridmodel& sg, char delimchar) {
    gridsink sink(sg);
    return readtable(sink, delimchar, false);
}

bool tstarprocessor::readstringdb(tstringdb& sg) {
    gridsink sink(sg);
    return readtable(sink, 0, true);
}

bool tstarprocessor::readrows(tstarrowsink& sink, char delimchar) {
    return readtable(sink, delimchar, false);
}

bool tstarprocessor::readtable(tstarrowsink& sink, char delimchar, bool commatext) {
    try {
        sink.start();
        if (!readnextvalidline()) return true;
        // A star line in place of the header: the section is empty and that line opens the next.
        if (isstarcommand()) return true;
        std::vector<std::string> header =
            commatext ? commatextfields(starline) : splitstarfields(starline, delimchar);
        const std::size_t ncols = std::max<std::size_t>(header.size(), 1);
        sink.header(std::move(header));
        // Reused from row to row, so that a plain row costs no allocation.
        std::vector<std::string> store;
        std::vector<std::string_view> fields;
        while (readnextvalidline()) {
            if (isstarcommand()) break;
            if (commatext) {
                store = commatextfields(starline);
                fields.assign(store.begin(), store.end());
            } else {
                splitstarviews(starline, delimchar, store, fields);
            }
            if (fields.size() > ncols) fields.resize(ncols);
            sink.row(fields);
        }
        sink.finish();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Sections of a file -------------------------------------------------------------------------

bool readvnatables(const std::string& fn, tgridmodel& nodegrid, tgridmodel& nodepropgrid,
                   tgridmodel& tiegrid, tgridmodel& tiepropgrid, tfoundsections& found,
                   const setofstarcommand& readset, char delimchar, messageservice* memo,
                   tstarrowsink* tierows) {
    found.fill(false);
    for (tgridmodel* g : {&nodegrid, &nodepropgrid, &tiegrid, &tiepropgrid}) emptygrid(*g);
    if (tierows != nullptr) tierows->start();
    tstarprocessor sp;
    sp.memo = memo;
    if (!sp.open(fn)) return false;
    sp.readnextstarcommand();
    if (memo != nullptr) memo->progress("Reading file " + fn);
    while (sp.starcom != steof) {
        if (memo != nullptr) memo->progress("Processing " + sp.starline);
        // Only the table sections are read; any other section is passed over whatever the set
        // says, so that the loop always moves on.
        if (istablesection(sp.starcom) && sp.oktoread(readset)) {
            const tstarcommand section = sp.starcom;
            tgridmodel& grid = section == stnodedata         ? nodegrid
                               : section == stnodeproperties ? nodepropgrid
                               : section == sttiedata        ? tiegrid
                                                             : tiepropgrid;
            const char delim = section == stnodedata ? delimchar : char(0);
            const bool read = section == sttiedata && tierows != nullptr
                                  ? sp.readrows(*tierows, 0)
                                  : sp.readstringgrid(grid, delim);
            if (!read) break;
            found[section] = true;
        } else {
            sp.readnextstarcommand();
        }
    }
    return true;
}

// ---- File types ---------------------------------------------------------------------------------

int32_t getfiletype(const std::string& fn) {
    const std::string name = filenamepart(fn);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return 2;
    const std::string ext = upper(name.substr(dot));
    if (ext.size() < 2) return 0;
    switch (ext[1]) {
        case '#': return 2;
        case 'C': return 4;
        case 'D': return 1;
        case 'N': return 3;
        case 'V': return ext == ".VNA" ? 6 : 5;
        default: return 0;
    }
}

}  // namespace gravlin
