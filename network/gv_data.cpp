#include "network/gv_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umatrix.h"
#include "lib/usmatrix.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"
#include "lib/utextfile.h"
#include "lib/utextio.h"
#include "lib/utsmat.h"

namespace gravlin {

// Made on the heap and never deleted, so that it outlives every other global that may still
// read it while the program ends.
TGraph& graph = *new TGraph;

namespace {

void resetgraph() {
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    graph.noneselected = true;
    graph.currentrel = 0;
    graph.currentattr = 0;
    graph.currentop = 1;
    graph.currentcut = "0.0";
    graph.savedactivelinks.dealloc();
}

const bool resetregistered = (addresethook(resetgraph), true);

}  // namespace

namespace {

std::string numtext(int32_t value) {
    return intstr(value, 0);
}

// Blanks and control characters, trimmed from both ends of every line read.
charset spacecharset() {
    charset s;
    for (int c = 1; c <= 32; ++c) s.set(std::size_t(c));
    return s;
}

const charset& spacechars() {
    static const charset s = spacecharset();
    return s;
}

}  // namespace

// ---- Pajek files ------------------------------------------------------------------------------

namespace {

// A tie as the file gives it, before any range check: lists give one entry of weight 1 per
// listed vertex.
struct pajektie {
    int32_t i = 0;
    int32_t j = 0;
    float w = 1;
    bool sym = false;
    bool list = false;
};

// One vertex line: the vertex, its label and the coordinate words it carries (1E38 for a word
// that is no number).
struct pajekvertex {
    int32_t k = 0;
    std::string label;
    bool haslabel = false;
    int32_t ncoords = 0;
    std::array<float, 3> crd{};
};

// A network file, read whole and checked, so that nothing is built from a file that fails.
struct pajekfile {
    int32_t n = 0;
    int32_t q = 0;  // 0: one-mode; else the first q vertices are the rows of a two-mode file
    std::vector<pajekvertex> vertices;
    std::vector<pajektie> ties;
    bool tiesection = false;  // some arc, edge or list section was met

    bool twomode() const { return q > 0; }
    // Vertex labels 1..n: the vertex line's label, else the number.
    std::vector<std::string> labels() const {
        std::vector<std::string> l(std::size_t(n) + 1);
        for (int32_t k = 1; k <= n; ++k) l[std::size_t(k)] = numtext(k);
        for (const pajekvertex& v : vertices) {
            if (v.haslabel) l[std::size_t(v.k)] = v.label;
        }
        return l;
    }
};

enum class pajeksection { none, vertices, lists, ties };

// Stands for a "" word (an empty label) while doubled quotes are folded.
const std::string emptyword = "\xEE\x80\x80";  // U+E000

bool iswordgap(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

// A doubled double quote stands for one quote, except where "" is a word by itself: that is an
// empty label, as this program, igraph and networkx write it.
std::string foldquotes(const std::string& line) {
    std::string out;
    for (std::size_t p = 0; p < line.size();) {
        if (line.compare(p, 2, "\"\"") == 0) {
            const bool before = p == 0 || iswordgap(line[p - 1]);
            const bool after = p + 2 >= line.size() || iswordgap(line[p + 2]);
            out += before && after ? emptyword : "\"";
            p += 2;
        } else {
            out += line[p++];
        }
    }
    return out;
}

std::vector<std::string> pajekwords(const std::string& line) {
    tstringlist list;
    list.setcommatext(foldquotes(line));
    std::vector<std::string> words;
    for (int32_t i = 0; i < list.count(); ++i) words.push_back(list[i] == emptyword ? "" : list[i]);
    return words;
}

bool wholenumber(const std::string& word, int32_t& value) {
    return !word.empty() && valinteger(word, value) == 0;
}

// A weight word: a missing, bad or missing-value weight counts as 1. Pajek writers use the
// point whatever the locale, so the point-only conversion reads it.
float pajekweight(const std::vector<std::string>& words, std::size_t at) {
    float w = 0;
    if (at >= words.size() || valreal(words[at], w) != 0 || w >= 1e37f) return 1;
    return w;
}

pajeksection sectionof(const std::string& word) {
    if (word.empty() || word[0] != '*') return pajeksection::none;
    if (matchkey(word, "*vert", true)) return pajeksection::vertices;
    if (matchkey(word, "*edgeslist|*arcslist", true)) return pajeksection::lists;
    if (matchkey(word, "*arc|*edg", true)) return pajeksection::ties;
    return pajeksection::none;
}

std::string badfiletext(const std::string& fn, int32_t line, const std::string& text,
                        const std::string& what) {
    return "Error in " + fn + ", line " + numtext(line) + ": '" + text + "' is not a valid " +
           what + ".";
}

// The vertices header: n, and q for a two-mode file; false for a bad header.
bool readverticesheader(const std::vector<std::string>& words, pajekfile& f) {
    int32_t n = 0, q = 0;
    if (words.size() < 2 || !wholenumber(words[1], n) || n < 0) return false;
    if (words.size() >= 3 && (!wholenumber(words[2], q) || q < 1 || q > n)) return false;
    f.n = n;
    f.q = q;
    f.vertices.clear();
    return true;
}

void readvertexline(const std::vector<std::string>& words, pajekfile& f) {
    pajekvertex v;
    // Numbers outside 1..n would write outside the coordinates or leave gaps among the nodes.
    if (!wholenumber(words[0], v.k) || v.k < 1 || v.k > f.n) return;
    if (words.size() >= 2) {
        v.label = removechar(words[1], U'"');
        v.haslabel = true;
    }
    for (std::size_t c = 2; c < words.size() && c < 5; ++c) {
        float x = 0;
        v.crd[c - 2] = valreal(words[c], x) == 0 ? x : 1e38f;
        v.ncoords = int32_t(c) - 1;
    }
    f.vertices.push_back(v);
}

void readtieline(const std::vector<std::string>& words, bool sym, pajekfile& f) {
    pajektie t;
    if (words.size() < 2 || !wholenumber(words[0], t.i) || !wholenumber(words[1], t.j)) return;
    t.w = pajekweight(words, 2);
    t.sym = sym;
    f.ties.push_back(t);
}

void readlistline(const std::vector<std::string>& words, bool sym, pajekfile& f) {
    pajektie t;
    if (!wholenumber(words[0], t.i)) return;
    t.sym = sym;
    t.list = true;
    for (std::size_t k = 1; k < words.size(); ++k) {
        if (!wholenumber(words[k], t.j)) return;
        f.ties.push_back(t);
    }
}

// Reads fn whole into f. Lines outside any section are skipped. An unreadable file or a bad
// vertices header shows its error box and gives false with errorcode 1.
bool readpajekfile(const std::string& fn, pajekfile& f) {
    errorcode = 0;
    tstreamreader sr;
    if (sr.open(fn) != 0) {
        errorcode = 1;
        errordlg("Can't seem to open " + fn);
        return false;
    }
    pajeksection section = pajeksection::none;
    bool sym = false;
    std::string raw;
    for (int32_t lineno = 1; sr.readline(raw); ++lineno) {
        const std::string line = trimset(raw, spacechars());
        if (line.empty()) continue;
        const std::vector<std::string> words = pajekwords(line);
        if (words.empty()) continue;
        if (line[0] == '*') {
            section = sectionof(words[0]);
            sym = matchkey(words[0], "*edg", true);
            // Any tie section, lists included, makes the file's relation: lists alone used to
            // add weights to a relation that was never made.
            if (section == pajeksection::lists || section == pajeksection::ties) {
                f.tiesection = true;
            }
            if (section == pajeksection::vertices && !readverticesheader(words, f)) {
                errorcode = 1;
                errordlg(badfiletext(fn, lineno, line, "vertices header"));
                return false;
            }
            continue;
        }
        if (section == pajeksection::vertices) readvertexline(words, f);
        if (section == pajeksection::ties) readtieline(words, sym, f);
        if (section == pajeksection::lists) readlistline(words, sym, f);
    }
    if (sr.ioresult() != 0) {
        errorcode = 1;
        errordlg("Can't seem to open " + fn);
        return false;
    }
    return true;
}

// The file's name without folder and extension.
std::string pajekrelationname(const std::string& fn) {
    const std::size_t cut = fn.find_last_of("/\\");
    return datasetbasename(cut == std::string::npos ? fn : fn.substr(cut + 1));
}

void putcell(matrix& m, int32_t i, int32_t j, long double x) {
    if (m.inrange(i, j)) m.fput(i, j, x);
}

void filltiematrix(const pajekfile& f, matrix& m) {
    const int32_t offset = f.twomode() ? f.q : 0;
    for (const pajektie& t : f.ties) {
        const int32_t j = t.j - offset;
        if (!m.inrange(t.i, j) || (f.twomode() && t.i > f.q)) continue;
        m.fput(t.i, j, t.w);
        // Lists mirror whenever the matrix is square; edges only in a one-mode file, where the
        // mirrored cell is the reverse tie.
        if (t.sym && (t.list ? m.square() : !f.twomode())) putcell(m, j, t.i, t.w);
    }
}

}  // namespace

bool readpajeknet(const std::string& fn, matrix& m, matrix& c, bool& hascoords) {
    hascoords = false;
    pajekfile f;
    if (!readpajekfile(fn, f)) return false;
    const std::vector<std::string> labels = f.labels();
    c.allocsize(f.n, 3);
    c.alloclabels(2);
    for (int32_t k = 1; k <= f.n; ++k) c.rdvn.sput(k, labels[std::size_t(k)]);
    for (const pajekvertex& v : f.vertices) {
        for (int32_t d = 1; d <= v.ncoords; ++d) c.fput(v.k, d, v.crd[std::size_t(d - 1)]);
        if (v.ncoords > 0) hascoords = true;
    }
    const int32_t rows = f.twomode() ? f.q : f.n;
    const int32_t cols = f.twomode() ? f.n - f.q : f.n;
    m.allocsize(rows, cols);
    m.alloclabels(0);
    for (int32_t i = 1; i <= rows; ++i) m.rdvn.sput(i, labels[std::size_t(i)]);
    for (int32_t j = 1; j <= cols; ++j) m.cdvn.sput(j, labels[std::size_t(j + f.n - cols)]);
    filltiematrix(f, m);
    m.title =
        (f.twomode() ? "2-mode matrix from PAJEK file " : "Adjacency matrix from PAJEK file ") + fn;
    c.title = "Point coordinates from PAJEK file " + fn;
    return errorcode == 0;
}

namespace {

// Places the nodes by the file's coordinates when both coordinate ranges are above 0 (a file
// with every vertex on one spot, as networkx writes them, places nothing). True when placed.
bool placepajeknodes(const pajekfile& f, TGraph& g) {
    std::vector<const pajekvertex*> placed;
    for (const pajekvertex& v : f.vertices) {
        if (v.ncoords >= 2 && v.crd[0] < 1e37f && v.crd[1] < 1e37f) placed.push_back(&v);
    }
    if (placed.empty()) return false;
    float lox = placed[0]->crd[0], hix = lox, loy = placed[0]->crd[1], hiy = loy;
    for (const pajekvertex* v : placed) {
        lox = std::min(lox, v->crd[0]), hix = std::max(hix, v->crd[0]);
        loy = std::min(loy, v->crd[1]), hiy = std::max(hiy, v->crd[1]);
    }
    if (!(hix > lox && hiy > loy)) return false;
    tsmat c;
    c.allocate(int32_t(placed.size()), 2, 1, true, true);
    c.rdsl.allocate(int32_t(placed.size()), false);
    for (std::size_t r = 0; r < placed.size(); ++r) {
        const int32_t i = int32_t(r) + 1;
        c.fput(i, 1, placed[r]->crd[0]);
        c.fput(i, 2, placed[r]->crd[1]);
        c.rdsl.setvalue(i, placed[r]->k);
    }
    g.importcoordinates(c);
    return true;
}

void addpajekties(const pajekfile& f, TGraph& g) {
    for (const pajektie& t : f.ties) {
        // Numbers outside the network would make ties without an end.
        if (t.i < 1 || t.i > g.np || t.j < 1 || t.j > g.np) continue;
        g.addlink(t.i, t.j, 1, t.w);
        if (t.sym) g.addlink(t.j, t.i, 1, t.w);
    }
}

}  // namespace

bool readpajekgraph(const std::string& fn, TGraph& g, bool& hascoords) {
    hascoords = false;
    pajekfile f;
    if (!readpajekfile(fn, f)) return false;
    // The network is replaced, as every other loader does: reading into what was there mixed
    // the old nodes and ties into the new network.
    std::size_t nties = 0;
    for (const pajektie& t : f.ties) nties += t.sym ? 2 : 1;
    const int32_t nattribs = f.twomode() ? 2 : 1;
    const std::size_t slots = std::clamp<std::size_t>(nties, 1, INT32_MAX - 1);
    const bool made = g.alloc(f.n, f.tiesection ? 1 : 0, int32_t(slots), nattribs);
    g.alist.clear();
    g.rlist.clear();
    // Out of memory: an empty network rather than a part of one.
    if (!made) {
        g.dealloc();
        return false;
    }
    g.nl = 0;
    g.alist.add("ID");
    if (f.twomode()) g.alist.add("*Mode");
    if (f.tiesection) g.rlist.add(pajekrelationname(fn));
    // Every vertex becomes a node, listed or not: igraph writes no line for an unnamed vertex.
    const std::vector<std::string> labels = f.labels();
    for (int32_t k = 1; k <= f.n; ++k) {
        const std::string& label = labels[std::size_t(k)];
        g.buildpoint(k, label, label);
        tnode& p = *g.node(k);
        p.safeputattrib(0, label);
        if (f.twomode()) p.safeputattrib(1, k <= f.q ? "1" : "2");
    }
    hascoords = placepajeknodes(f, g);
    g.colorbyattrib(f.twomode() ? 1 : 0);
    g.shapebyattrib(f.twomode() ? 1 : 0);
    addpajekties(f, g);
    g.currentrel = f.tiesection ? 1 : 0;
    g.currentattr = f.twomode() ? 1 : 0;
    return true;
}

bool readpajekvector(const std::string& fn, matrix& m) {
    errorcode = 0;
    textrec tf;
    if (opentext(tf, fn, 'I', true) != 0) return false;
    int32_t lineno = 0;
    // The first word of the next non-empty line, with its line number; false at the end.
    const auto nextword = [&](std::vector<std::string>& words) {
        while (!tf.eof()) {
            ++lineno;
            words = pajekwords(trimset(tf.readln(), spacechars()));
            if (!words.empty()) return true;
        }
        return false;
    };
    std::vector<std::string> words;
    int32_t n = 0;
    const bool found = nextword(words);
    if (!found || words.size() < 2 || !wholenumber(words[1], n) || n < 0) {
        throw std::runtime_error(
            badfiletext(fn, lineno, found && words.size() >= 2 ? words[1] : "", "vertex count"));
    }
    m.allocsize(n, 1);
    m.nafill();
    for (int32_t i = 1; i <= n && nextword(words); ++i) {
        long double x = 0;
        if (valreal(words[0], x) != 0) {
            throw std::runtime_error(badfiletext(fn, lineno, words[0], "number"));
        }
        m.fput(i, 1, x);
    }
    closetext(tf);
    return true;
}

namespace {

bool openpajekoutput(tstreamwriter& w, const std::string& fn) {
    errorcode = 0;
    if (w.open(fn, false) == 0) return true;
    errorcode = 1;
    errordlg("Unable to open output file " + fn);
    return false;
}

}  // namespace

void savepajeknet(const std::string& fn) {
    tstreamwriter w;
    if (!openpajekoutput(w, fn)) return;
    // Coordinates over all nodes, hidden and deleted ones too, as the format's files expect.
    smatrix crd;
    graph.xy2crd(crd, 2);
    rescalecrd(crd, 0.1, 0.9);
    std::unordered_map<const tnode*, int32_t> number;
    w.writeline("*Vertices " + numtext(graph.numnodeavail()));
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        const int32_t k = int32_t(number.size()) + 1;
        number[graph.node(i)] = k;
        // An inner quote would end the label early in other readers; ours drops them anyway.
        w.writeline("     " + numtext(k) + " " + quote(removechar(graph.node(i)->labeltext, U'"')) +
                    " " + strfixed(crd.fget(i, 1), 9, 4) + " " +
                    strfixed(crd.fget(i, 2), 9, 4));
    }
    w.writeline("*Arcs");
    for (int32_t l = 1; l <= graph.nl; ++l) {
        if (!graph.linkavail(l)) continue;
        TLink& t = *graph.link(l);
        const std::string weight =
            graph.currentrel == 0 ? " 1" : " " + strfixed(t.getweight(graph.currentrel), 9, 4);
        w.writeline(intstr(number[t.f], 7) + intstr(number[t.t], 7) + weight);
    }
    if (w.close() != 0) errorcode = 1;
}

namespace {

// The value of attribute a on node i when it is a number (leading blanks allowed, as Val reads
// them); false otherwise.
bool attributenumber(int32_t i, int32_t a, long double& x) {
    const std::string text = graph.node(i)->getattrib(a);
    const std::size_t start = text.find_first_not_of(' ');
    return start != std::string::npos && valreal(text.substr(start), x) == 0;
}

// The values savepajekvector writes, by node index: the numbers when attribute a (never 0) is a
// number on every available node, else first-appearance codes over all nodes.
std::vector<long double> vectorvalues(int32_t a) {
    std::vector<long double> v(std::size_t(graph.np) + 1, 0);
    bool numeric = a >= 1 && a < graph.alist.count();
    for (int32_t i = 1; numeric && i <= graph.np; ++i) {
        if (graph.nodeavail(i)) numeric = attributenumber(i, a, v[std::size_t(i)]);
    }
    if (numeric) return v;
    std::unordered_map<std::string, int32_t> code;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const auto found = code.try_emplace(graph.node(i)->getattrib(a), int32_t(code.size()) + 1);
        v[std::size_t(i)] = found.first->second;
    }
    return v;
}

}  // namespace

void savepajekvector(const std::string& fn, int32_t attr, int32_t digits) {
    const int32_t a = attr < 0 ? graph.currentattr : attr;
    tstreamwriter w;
    if (!openpajekoutput(w, fn)) return;
    const std::vector<long double> v = vectorvalues(a);
    w.writeline("*Vertices " + numtext(graph.numnodeavail()));
    for (int32_t i = 1; i <= graph.np; ++i) {
        // The point whatever the decimal separator: the readers split words at commas.
        if (graph.nodeavail(i)) w.writeline(pajekgeneraltext(v[std::size_t(i)], 4, digits));
    }
    if (w.close() != 0) errorcode = 1;
}

std::string pajekgeneraltext(long double x, int32_t precision, int32_t digits) {
    if (x == 0) return "0";
    precision = std::clamp(precision, 1, 18);
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x,
                                   std::chars_format::scientific, precision - 1);
    const std::string sci(buf.data(), res.ptr);
    const std::size_t epos = sci.find('e');
    int32_t e = 0;
    std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    e);
    const bool negative = sci[0] == '-';
    std::string mant;  // the significant digits, trailing zeros dropped
    for (std::size_t p = negative ? 1 : 0; p < epos; ++p) {
        if (sci[p] != '.') mant += sci[p];
    }
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    std::string out = negative ? "-" : "";
    if (e > -5 && e < precision) {
        if (e < 0) {
            out += "0." + std::string(std::size_t(-e - 1), '0') + mant;
        } else if (std::size_t(e) + 1 >= mant.size()) {
            out += mant + std::string(std::size_t(e) + 1 - mant.size(), '0');
        } else {
            out += mant.substr(0, std::size_t(e) + 1) + "." + mant.substr(std::size_t(e) + 1);
        }
        return out;
    }
    out += mant.substr(0, 1);
    if (mant.size() > 1) out += "." + mant.substr(1);
    std::string exp = numtext(e < 0 ? -e : e);
    const std::size_t width = std::size_t(std::clamp(digits, 0, 4));
    if (exp.size() < width) exp.insert(0, width - exp.size(), '0');
    return out + "E" + (e < 0 ? "-" : "") + exp;
}

}  // namespace gravlin
