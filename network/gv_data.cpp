#include "network/gv_data.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datasets/udlformat.h"
#include "datasets/udlreadold.h"
#include "datasets/utbheaderparts.h"
#include "datasets/utdldataset.h"
#include "datasets/utmatds.h"
#include "datasets/utstringdb.h"
#include "datasets/uttb5dataset.h"
#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/uheader.h"
#include "lib/uioresult.h"
#include "lib/ukeys.h"
#include "lib/umatrix.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/usmatrix.h"
#include "lib/ustringlist.h"
#include "lib/utextmap.h"
#include "lib/utextfile.h"
#include "lib/utextio.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/utstrvec.h"
#include "lib/uvector.h"
#include "network/gv_host.h"
#include "network/gv_openfile.h"
#include "network/ustarcommand.h"
#include "network/utgraph2.h"

namespace gravlin {

// Made on the heap and never deleted, so that it outlives every other global that may still
// read it while the program ends.
TGraph& graph = *new TGraph;

std::vector<std::unique_ptr<tdsl>> activestack;
bool networkloaded = false;
bool firstspringlayout = true;
int32_t networkversion = 0;
int32_t movestep = 25;
int32_t bigmovestep = 250;
bool stoprequested = false;
bool ignorereflexive = true;
bool ignoremissing = true;
bool ignorezeros = true;
std::string lastfile;
int32_t componentdistance = 10;
bool squareddistances = false;
std::string defaultfolder;
std::string networkfile;
std::string attributefile;
std::string vnafile;
std::string coordinatesfile;
std::string savedfile;
tnetworkfingerprint savedfingerprint;

namespace {

void resetdatastore() {
    activestack.clear();
    networkloaded = false;
    firstspringlayout = true;
    networkversion = 0;
    movestep = 25;
    bigmovestep = 250;
    stoprequested = false;
    ignorereflexive = true;
    ignoremissing = true;
    ignorezeros = true;
    lastfile.clear();
    componentdistance = 10;
    squareddistances = false;
    defaultfolder.clear();
    networkfile.clear();
    attributefile.clear();
    vnafile.clear();
    coordinatesfile.clear();
    savedfile.clear();
}

void resetgraph() {
    resetdatastore();
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    graph.noneselected = true;
    graph.currentrel = 0;
    graph.currentattr = 0;
    graph.currentop = 1;
    graph.currentcut = "0.0";
    graph.savedactivelinks.dealloc();
    savedfingerprint = networkfingerprint(0);
}

const bool resetregistered = (addresethook(resetgraph), true);

// The end of a load, ok telling whether it loaded. Matrices freed on a loader's way out may
// clear errorcode: a failed load keeps it set, so that its callers (the batch among them) see
// the failure. What a failed load read is freed by now and goes back to the system, so that
// the process is as large as it was before the load.
bool loadended(bool ok) {
    if (ok) return true;
    if (errorcode == 0) errorcode = 1;
    releasefreedmemory();
    return false;
}

}  // namespace

namespace {

std::string numtext(int32_t value) {
    return intstr(value, 0);
}

// The file's name without folder and extension: relation and attribute names of the loaders.
std::string filebasename(const std::string& fn) {
    return datasetbasename(filenamepart(fn));
}

// A value text as Val reads it: leading blanks allowed.
bool numbervalue(const std::string& text, long double& x) {
    const std::size_t start = text.find_first_not_of(' ');
    return start != std::string::npos && valreal(text.substr(start), x) == 0;
}

// The key of a (from, to) pair of node numbers in the tie lookups.
uint64_t pairkey(int32_t from, int32_t to) {
    return (uint64_t(uint32_t(from)) << 32) | uint32_t(to);
}

// Each node's code for its value of attribute a, by node index: values are numbered by their
// first appearance over all nodes, hidden ones included.
std::vector<int32_t> appearancecodes(int32_t a) {
    std::unordered_map<std::string, int32_t> code;
    std::vector<int32_t> codes(std::size_t(graph.np) + 1, 0);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const auto found = code.try_emplace(graph.node(i)->getattrib(a), int32_t(code.size()) + 1);
        codes[std::size_t(i)] = found.first->second;
    }
    return codes;
}

// The largest node ID, at least np: the size of the tables indexed by ID.
int32_t topnodeid() {
    int32_t top = graph.np;
    for (int32_t i = 1; i <= graph.np; ++i) top = std::max(top, graph.node(i)->ID);
    return top;
}

// Whether an output file opened (ioresult 0); when not, errorcode 1 and the box.
bool outputopened(int32_t ioresult, const std::string& fn) {
    if (ioresult == 0) return true;
    errorcode = 1;
    errordlg("Unable to open output file " + fn);
    return false;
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

// ---- Building a loaded network ----------------------------------------------------------------

// The weight of a network a loader builds from what it has read: nodes new nodes (0 when the
// ties join the network there is) and ties ties beside held bytes already in memory, built
// bytes more. The question counts the nodes and ties; the refused-load message names the
// network of its nodes × ties.
loadweight networkweight(int64_t nodes, int64_t newnodes, int64_t ties, int64_t held,
                         int64_t built) {
    return {.what = "the network", .n = nodes, .m = ties, .count = bytessum(newnodes, ties),
            .bytes = bytessum(held, built), .held = held};
}

// The failure of a build that ran out of memory (std::bad_alloc, or an allocation refused on
// the way): the refused-load message for the network of nodes × ties read from fn. Always false.
bool buildfailed(int64_t nodes, int64_t ties, const std::string& fn) {
    return notenoughmemory("the network", nodes, ties, fn);
}

// Builds a network on a network of its own (build answers false when an allocation fails) and,
// once it is whole, makes it g's. A build that runs out of memory ends in buildfailed with g as
// it was.
bool buildaside(TGraph& g, const std::function<bool(TGraph&)>& build, int64_t nodes,
                int64_t ties, const std::string& fn) {
    try {
        TGraph built;
        if (build(built)) {
            g.swapnetwork(built);
            return true;
        }
    } catch (const std::bad_alloc&) {
        // As a refused allocation.
    }
    return buildfailed(nodes, ties, fn);
}

// What adding ties and relations to the network there is changes, kept so that an addition that
// runs out of memory can be taken back: the ties, relations and weights it had, and the
// arrowheads' default, which the ties of an asymmetric matrix switch on.
class additionundo {
public:
    explicit additionundo(const TGraph& g)
        : nl_(g.nl), nr_(g.nr), slots_(g.links.length()), arrows_(usearrows) {
        weights_.resize(std::size_t(nl_) + 1);
        for (int32_t k = 1; k <= nl_; ++k)
            if (const TLink* l = g.links.peek(k)) weights_[std::size_t(k)] = l->weights.size();
    }
    // g as it was when this was made. Shrinking allocates nothing.
    void undo(TGraph& g) const noexcept {
        g.links.setlength(slots_, g.links.premadeweights());
        for (int32_t k = 1; k <= nl_; ++k)
            if (TLink* l = g.links.peek(k)) l->weights.resize(weights_[std::size_t(k)]);
        g.nl = nl_;
        g.nr = nr_;
        usearrows = arrows_;
    }

private:
    int32_t nl_, nr_, slots_;
    bool arrows_;
    std::vector<std::size_t> weights_;
};

// Adds ties to g with add (false when an allocation fails); an addition that runs out of memory
// is taken back and ends in buildfailed.
bool addtonetwork(TGraph& g, const std::function<bool(TGraph&)>& add, int64_t nodes,
                  int64_t ties, const std::string& fn) {
    try {
        const additionundo before(g);
        try {
            if (add(g)) return true;
        } catch (const std::bad_alloc&) {
            // As a refused allocation.
        }
        before.undo(g);
    } catch (const std::bad_alloc&) {
        // Nothing was changed yet.
    }
    return buildfailed(nodes, ties, fn);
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
    // The bytes of labels(), as the readers weigh the vertex count. O(1).
    int64_t labelsbytes() const {
        return bytesproduct(int64_t{n} + 1, sizeof(std::string));
    }
    // The bytes the file holds as read. O(1).
    int64_t readbytes() const {
        return bytessum(bytesproduct(vertices.capacity(), sizeof(pajekvertex)),
                        bytesproduct(ties.capacity(), sizeof(pajektie)));
    }
    // The ties the network is given: an edge both ways. O(ties).
    int64_t networkties() const {
        int64_t count = 0;
        for (const pajektie& t : ties) count += t.sym ? 2 : 1;
        return count;
    }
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

bool isblankbyte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

// The words of a line without quotes, commas and NULs, split at blanks as the comma text reader
// splits them; false for any other line. Nearly every line of a large file is such a line, and
// this spares it the quote folding and the general reader.
bool plainwords(const std::string& line, std::vector<std::string>& words) {
    if (line.find_first_of(std::string_view("\",\0", 3)) != std::string::npos) return false;
    for (std::size_t p = 0; p < line.size();) {
        while (p < line.size() && isblankbyte(line[p])) ++p;
        const std::size_t start = p;
        while (p < line.size() && !isblankbyte(line[p])) ++p;
        if (p == start) continue;
        const std::string_view word(line.data() + start, p - start);
        words.emplace_back(word == emptyword ? std::string_view() : word);
    }
    return true;
}

// The words of a line: blanks and commas separate them, double quotes enclose one.
void pajekwords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    if (plainwords(line, words)) return;
    tstringlist list;
    list.setcommatext(foldquotes(line));
    for (int32_t i = 0; i < list.count(); ++i) words.push_back(list[i] == emptyword ? "" : list[i]);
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

// Whether the lines of a section are read or carry nothing the network needs: the network's
// name carries no ties. Any other section (Pajek's *Matrix among them) loses what it holds.
bool sectionread(pajeksection section, const std::string& word) {
    return section != pajeksection::none || matchkey(word, "*network", true);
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

// The error of a file that holds no network, and why.
std::string nopajeknetworktext(const std::string& fn, const std::string& why) {
    return fn + " holds no Pajek network (" + why + ").";
}

// Reads fn whole into f. Lines outside any section are skipped. An unreadable file, a bad
// vertices header, a first section that no network file has and a file without vertices and
// ties show their error box and give false with errorcode 1, before anything is built.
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
    bool insection = false;
    // The first section whose lines are skipped: told once the file has been read.
    int32_t unreadline = 0;
    std::string unread;
    std::string raw;
    std::vector<std::string> words;
    for (int32_t lineno = 1; sr.readline(raw); ++lineno) {
        const std::string line = trimset(raw, spacechars());
        if (line.empty()) continue;
        pajekwords(line, words);
        if (words.empty()) continue;
        if (line[0] == '*') {
            section = sectionof(words[0]);
            sym = matchkey(words[0], "*edg", true);
            // A file that opens with a section no network file has is some other file.
            if (!insection && !sectionread(section, words[0])) {
                errorcode = 1;
                errordlg(nopajeknetworktext(fn, "its first section, " + utf8copy(words[0], 1, 40) +
                                               " on line " + numtext(lineno) + ", is not one of " +
                                               "*Vertices, *Arcs, *Edges, *Arcslist, *Edgeslist"));
                return false;
            }
            insection = true;
            if (unreadline == 0 && !sectionread(section, words[0])) {
                unreadline = lineno;
                unread = words[0];
            }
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
    if (f.n == 0 && f.ties.empty()) {
        errorcode = 1;
        errordlg(nopajeknetworktext(fn, "no vertices and no ties"));
        return false;
    }
    if (unreadline > 0) {
        warning(fn + ", line " + numtext(unreadline) + ": the " + unread +
                " section is not read; its ties are left out.");
    }
    return true;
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
    // The tie matrix, the largest, is sized first: a count it cannot take costs nothing more.
    const int32_t rows = f.twomode() ? f.q : f.n;
    const int32_t cols = f.twomode() ? f.n - f.q : f.n;
    // Beside the file's own labels, the coordinates' rows and the matrix's rows and columns
    // each hold a copy of them.
    const int64_t copies = bytesproduct(int64_t{f.n} + rows + cols, sizeof(std::string));
    const int64_t needed = bytessum(bytessum(m.allocbytes(rows, cols), c.allocbytes(f.n, 3)),
                                    bytessum(f.labelsbytes(), copies));
    if (!declaredcountallowed(fn, matrixweight(rows, cols, needed))) return false;
    if (m.allocsize(rows, cols) != 0) return notenoughmemory("the matrix", rows, cols, fn);
    if (c.allocsize(f.n, 3) != 0) return notenoughmemory("the coordinates", f.n, 3, fn);
    const std::vector<std::string> labels = f.labels();
    c.alloclabels(2);
    for (int32_t k = 1; k <= f.n; ++k) c.rdvn.sput(k, labels[std::size_t(k)]);
    for (const pajekvertex& v : f.vertices) {
        for (int32_t d = 1; d <= v.ncoords; ++d) c.fput(v.k, d, v.crd[std::size_t(d - 1)]);
        if (v.ncoords > 0) hascoords = true;
    }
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

// False when a tie cannot be made.
bool addpajekties(const pajekfile& f, TGraph& g) {
    for (const pajektie& t : f.ties) {
        // Numbers outside the network would make ties without an end.
        if (t.i < 1 || t.i > g.np || t.j < 1 || t.j > g.np) continue;
        if (g.addlink(t.i, t.j, 1, t.w) == 0) return false;
        if (t.sym && g.addlink(t.j, t.i, 1, t.w) == 0) return false;
    }
    return true;
}

// The memory the network of f takes beside the file as read: its nodes and ties, the vertex
// labels while they are handed out, and in a one-mode file the numbering of the distinct labels
// that colours the nodes (a class number a node, and an entry with its bucket for each label).
int64_t pajekgraphbytes(const pajekfile& f, int64_t ties) {
    const int32_t nattribs = f.twomode() ? 2 : 1;
    using classentry = std::pair<const std::string_view, int32_t>;
    const int64_t entrybytes =
        heapblockbytes(sizeof(void*) + sizeof(classentry) + sizeof(std::size_t)) +
        int64_t{sizeof(void*)};
    const int64_t perclass = int64_t{sizeof(int32_t)} + (f.twomode() ? 0 : entrybytes);
    return bytessum(bytessum(TGraph::nodesbytes(f.n, nattribs), f.labelsbytes()),
                    bytessum(bytesproduct(int64_t{f.n} + 1, perclass),
                             TGraph::linksbytes(ties, f.tiesection ? 1 : 0)));
}

// g, an empty network, becomes the network of f read from fn. False when memory runs out.
bool buildpajekgraph(const std::string& fn, const pajekfile& f, int64_t ties, TGraph& g,
                     bool& placed) {
    const int32_t nattribs = f.twomode() ? 2 : 1;
    const int32_t slots = int32_t(std::clamp<int64_t>(ties, 1, INT32_MAX - 1));
    if (!g.alloc(f.n, f.tiesection ? 1 : 0, slots, nattribs)) return false;
    g.nl = 0;
    g.alist.add("ID");
    if (f.twomode()) g.alist.add("*Mode");
    if (f.tiesection) g.rlist.add(filebasename(fn));
    // Every vertex becomes a node, listed or not: igraph writes no line for an unnamed vertex.
    const std::vector<std::string> labels = f.labels();
    for (int32_t k = 1; k <= f.n; ++k) {
        const std::string& label = labels[std::size_t(k)];
        if (!g.buildpoint(k, label, label)) return false;
        tnode& p = *g.node(k);
        p.safeputattrib(0, label);
        if (f.twomode()) p.safeputattrib(1, k <= f.q ? "1" : "2");
    }
    g.colorandshapebyattrib(f.twomode() ? 1 : 0);
    if (!addpajekties(f, g)) return false;
    // Placed once the ties are in: filling the picture sets every node without a tie aside,
    // which before the ties were read was every node, stacked at the left in file order.
    placed = placepajeknodes(f, g);
    g.currentrel = f.tiesection ? 1 : 0;
    g.currentattr = f.twomode() ? 1 : 0;
    return true;
}

}  // namespace

namespace {

bool readpajekgraphfile(const std::string& fn, TGraph& g, bool& hascoords) {
    hascoords = false;
    pajekfile f;
    try {
        if (!readpajekfile(fn, f)) return false;
    } catch (const std::bad_alloc&) {
        // The file holds more than memory does.
        return buildfailed(f.n, int64_t(f.ties.size()), fn);
    }
    // The network is replaced, as every other loader does: reading into what was there mixed
    // the old nodes and ties into the new network. It is built aside, so that a failure leaves
    // it as it was.
    const int64_t ties = f.networkties();
    // Beyond an Integer count of ties no network holds them, whatever the memory.
    const int64_t built = ties >= INT32_MAX ? std::numeric_limits<int64_t>::max()
                                            : pajekgraphbytes(f, ties);
    if (!declaredcountallowed(fn, networkweight(f.n, f.n, ties, f.readbytes(), built)))
        return false;
    bool placed = false;
    const auto build = [&](TGraph& network) {
        return buildpajekgraph(fn, f, ties, network, placed);
    };
    if (!buildaside(g, build, f.n, ties, fn)) return false;
    hascoords = placed;
    return true;
}

}  // namespace

bool readpajekgraph(const std::string& fn, TGraph& g, bool& hascoords) {
    return loadended(readpajekgraphfile(fn, g, hascoords));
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
            pajekwords(trimset(tf.readln(), spacechars()), words);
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
    const loadweight vector{.what = "the vector", .n = n, .m = 1, .count = n,
                            .bytes = m.allocbytes(n, 1)};
    if (!declaredcountallowed(fn, vector)) {
        closetext(tf);
        return false;
    }
    if (m.allocsize(n, 1) != 0) {
        closetext(tf);
        return notenoughmemory("the vector", n, 1, fn);
    }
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
    return outputopened(w.open(fn, false), fn);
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

// The values savepajekvector writes, by node index: the numbers when attribute a (never 0) is a
// number on every available node, else first-appearance codes over all nodes.
std::vector<long double> vectorvalues(int32_t a) {
    std::vector<long double> v(std::size_t(graph.np) + 1, 0);
    bool numeric = a >= 1 && a < graph.alist.count();
    for (int32_t i = 1; numeric && i <= graph.np; ++i) {
        if (graph.nodeavail(i)) numeric = numbervalue(graph.node(i)->getattrib(a), v[std::size_t(i)]);
    }
    if (numeric) return v;
    const std::vector<int32_t> codes = appearancecodes(a);
    return std::vector<long double>(codes.begin(), codes.end());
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
    return generalfloattext(x, precision, std::clamp(digits, 0, 4), '.');
}


// ---- Data store -------------------------------------------------------------------------------

namespace {

constexpr long double missingcell = 1e37L;

int32_t roundtoint(long double x) {
    if (!(x > -2147483648.0L && x < 2147483647.0L)) return x < 0 ? INT32_MIN : INT32_MAX;
    return int32_t(std::nearbyint(x));
}

// Maps columns 1 and 2 of a matrix onto the picture: x onto 0 .. 0.99 x width, y onto 0 .. 0.99
// x height. A row with a missing x or y takes no part and keeps its values, so one missing cell
// cannot crush the others onto one spot. Further columns are left as they are.
template <class M>
void fitcoordinates(M& m, bool onlyavailable) {
    const auto present = [&](int32_t i) {
        return m.fget(i, 1) < missingcell && m.fget(i, 2) < missingcell;
    };
    const std::array<long double, 2> extent{0.99L * imagewidth(), 0.99L * imageheight()};
    for (int32_t c = 1; c <= 2 && c <= m.nc; ++c) {
        bool any = false;
        long double lo = 0, hi = 0;
        for (int32_t i = 1; i <= m.nr; ++i) {
            if (!present(i)) continue;
            const long double v = m.fget(i, c);
            if (!any || v < lo) lo = v;
            if (!any || v > hi) hi = v;
            any = true;
        }
        const long double target = extent[std::size_t(c - 1)];
        for (int32_t i = 1; i <= m.nr; ++i) {
            if (!present(i) || (onlyavailable && !graph.nodeavail(i))) continue;
            const long double v = m.fget(i, c);
            m.fput(i, c, hi > lo ? (v - lo) / (hi - lo) * target : target / 2);
        }
    }
}

// Node i's key, or its label text when the key is empty.
std::string nodename(const tnode& p) {
    return p.key.empty() ? p.labeltext : p.key;
}

}  // namespace

tnodekeyindex::tnodekeyindex(const TGraph& g) {
    for (int32_t i = 1; i <= g.np; ++i) {
        if (const tnode* p = g.node(i)) first_.try_emplace(trim(p->key), i);
    }
}

int32_t tnodekeyindex::find(const std::string& key) const {
    const auto it = first_.find(trim(key));
    return it == first_.end() ? 0 : it->second;
}

tlinkpairindex::tlinkpairindex(TGraph& g) {
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (!g.linkavail(k)) continue;
        const TLink* l = g.link(k);
        add(l->f->ID, l->t->ID, k);
    }
}

int32_t tlinkpairindex::find(int32_t from, int32_t to) const {
    const auto it = first_.find(pairkey(from, to));
    return it == first_.end() ? 0 : it->second;
}

int64_t tlinkpairindex::bytes(int64_t pairs) {
    // An entry is a block of its own, beside a bucket that may be doubled once.
    using entry = std::pair<const uint64_t, int32_t>;
    const int64_t entrybytes =
        heapblockbytes(sizeof(void*) + sizeof(entry)) + 2 * int64_t{sizeof(void*)};
    return bytesproduct(pairs, entrybytes);
}

void tlinkpairindex::add(int32_t from, int32_t to, int32_t link) {
    first_.try_emplace(pairkey(from, to), link);
}

void pushactivenodes() {
    // The older build keeps no stack of active sets.
    if (olderbuild) return;
    auto set = std::make_unique<tdsl>();
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) set->iappend(i);
    }
    activestack.push_back(std::move(set));
}

void popactivenodes() {
    if (olderbuild || activestack.empty()) return;
    std::unique_ptr<tdsl> set = std::move(activestack.back());
    activestack.pop_back();
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = false;
    // A set pushed before a smaller network was loaded may name nodes that no longer exist.
    for (int32_t k = 1; k <= set->n; ++k) {
        const int32_t i = set->iget(k);
        if (i >= 1 && i <= graph.np) graph.node(i)->active = true;
    }
    graph.draw(true);
}

bool attributeschanged(const std::vector<std::string>& list) {
    if (int32_t(list.size()) != graph.alist.count()) return true;
    for (int32_t i = 0; i < graph.alist.count(); ++i) {
        if (list[std::size_t(i)] != graph.alist[i]) return true;
    }
    return false;
}

int32_t imagewidth() {
    return drawimage == nullptr ? 0 : drawimage->clientwidth();
}

int32_t imageheight() {
    return drawimage == nullptr ? 0 : drawimage->clientheight();
}

void fitsmatrixtoimage(matrix& m, bool onlyavailable) {
    fitcoordinates(m, onlyavailable);
}

void fitcolumnstoimage(tsmat& m, bool onlyavailable) {
    fitcoordinates(m, onlyavailable);
}

bool rowlabelsmatchnodes(const lvector& labels) {
    if (!labels.hasval()) return true;
    for (int32_t i = 1; i <= labels.n; ++i) {
        const tnode* p = graph.node(i);
        const std::string l = labels.sget(i);
        if (p == nullptr || (l != p->key && l != p->labeltext)) return false;
    }
    return true;
}

namespace {

// Sorts a label vector ascending with the library's shell sort, carrying the old positions in
// order; then moves the matrix rows or columns with them.
void sortdimension(lvector& labels, int32_t count, matrix& m, bool rows) {
    if (!labels.hasval() || count <= 1) return;
    evector order;
    if (order.allocsize(count) != 0) return;
    for (int32_t i = 1; i <= count; ++i) order.fput(i, i);
    const int32_t saved = labels.n;
    labels.n = count;
    labels.sort('a', &order);
    labels.n = saved;
    if (rows)
        m.reorderrows(order);
    else
        m.reordercols(order);
}

}  // namespace

void sortbylabels(matrix& m) {
    errorcode = 0;
    try {
        sortdimension(m.rdvn, m.nr, m, true);
        if (errorcode == 0) sortdimension(m.cdvn, m.nc, m, false);
    } catch (const std::exception&) {
        errorcode = 1;
    }
    if (errorcode != 0) errorcode = 1;
}

int32_t shownodecount() {
    const int32_t count = graph.numnodeavail();
    networkhost().shownodecounttext(numtext(count) + " nodes.");
    return count;
}

int32_t showtiecount() {
    int32_t count = 0;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (graph.linkavail(k)) ++count;
    }
    networkhost().showtiecounttext(numtext(count) + " ties.");
    return count;
}

bool analysisoutofmemory() {
    return notenoughmemory("the analysis", graph.np, graph.nl);
}

void datachanged() {
    networkhost().refreshnodeselector();
    networkhost().refreshtieselector();
    networkloaded = true;
    ++networkversion;
    shownodecount();
    showtiecount();
}

void clearnetwork() {
    networkloaded = false;
    clearcanvas();
    graph.dealloc();
    graph.rlist.clear();
    graph.alist.clear();
    // The dialogs' lists and results were of the network that is gone.
    ++networkversion;
    marknetworksaved("");
}

void marknetworksaved(const std::string& fn) {
    savedfile = fn;
    savedfingerprint = networkfingerprint(0);
}

bool networkchanged() {
    return networkloaded && networkfingerprint(savedfingerprint.what) != savedfingerprint;
}

void keepingunchanged(const std::function<void()>& change) {
    const bool unchanged = !networkchanged();
    change();
    if (unchanged) {
        savedfingerprint = networkfingerprint(savedfingerprint.what);
    }
}

namespace {

// Reads a DL file's header and its first matrix into m; square only when asked. errorcode
// tells the outcome.
void readdlfile(const std::string& fn, matrix& m, bool squareonly) {
    errorcode = 0;
    textrec f;
    if (opentext(f, fn, 'I', true) != 0) {
        errorcode = 1;
        return;
    }
    dlrecord dl;
    if (importdlheader(f, m, dl) != 0) {
        if (errorcode == 0) errorcode = 1;
        return;  // the header reader showed its message and closed the file
    }
    if (squareonly && !m.square()) {
        errordlg("These are not network data. Not a square matrix.");
        errorcode = 1;
    } else if (!declaredcountallowed(fn, matrixweight(m.nr, m.nc, m.allocbytes(m.nr, m.nc)))) {
        // Answered No, or refused with its message.
    } else if (m.allocsize(m.nr, m.nc) != 0) {
        notenoughmemory("the matrix", m.nr, m.nc, fn);
    } else if (readdlmatrix(f, m, 1, dl) != 0) {
        errormsg("Problem reading file");
        if (errorcode == 0) errorcode = 1;
    } else if (!squareonly && dl.alpha) {
        sortbylabels(m);
    }
    closetext(f);
}

}  // namespace

bool loaddlnetwork(const std::string& fn, matrix& m) {
    readdlfile(fn, m, true);
    if (errorcode == 0) datachanged();
    return errorcode == 0;
}

bool loaddlmatrix(const std::string& fn, matrix& m) {
    readdlfile(fn, m, false);
    if (errorcode != 0) return false;
    datachanged();
    return errorcode == 0;
}

std::string padnumeric(const std::string& s, int32_t width) {
    long double x = 0;
    if (valreal(s, x) != 0) return s;
    return padleft(s, width, U' ');
}

namespace {

// A value within the tie window: both bounds strict.
bool withinwindow(long double v, float minvalue, float maxvalue) {
    return minvalue < v && v < maxvalue;
}

// A cell that makes a tie in loadnetwork: within the window, missing values never.
bool networktie(int32_t i, int32_t j, long double v, float minvalue, float maxvalue) {
    if (i == j && ignorereflexive) return false;
    if (v >= missingcell) return false;
    if (!withinwindow(v, minvalue, maxvalue)) return false;
    return !(v == 0 && ignorezeros);
}

// The cells of the rows x cols of m that maketie(i, j, value) takes: the ties a build will
// make, counted before the first is added. O(cells).
template <class Matrix, class Tie>
int64_t countties(const Matrix& m, int32_t rows, int32_t cols, Tie maketie) {
    int64_t ties = 0;
    for (int32_t i = 1; i <= rows; ++i)
        for (int32_t j = 1; j <= cols; ++j)
            if (maketie(i, j, m.fget(i, j))) ++ties;
    return ties;
}

// Reads every level of the matrix dataset fn: header into hdr, cells into levels. False, with
// errorcode 1, when any part cannot be read.
bool readdatasetlevels(const std::string& fn, smatrix& hdr,
                       std::vector<std::unique_ptr<smatrix>>& levels) {
    errorcode = 0;
    try {
        if (hdr.loadhdr(fn) != 0) return false;
        const int32_t nlev = std::max(hdr.df.nl, 1);
        if (hdr.openinfile(fn) != 0) {
            errorcode = 1;
            return false;
        }
        ufile& f = hdr.df.indf;
        // The sizes come from the header: a data file too short for them fails before they
        // size anything.
        if (remainingbytes(f) < bytesproduct(datafilebytes(f.dt, hdr.nr, hdr.nc), nlev)) {
            hdr.closeinfile();
            errordlg("Problem reading file " + fn);
            errorcode = 1;
            return false;
        }
        loadweight cells =
            matrixweight(hdr.nr, hdr.nc, bytesproduct(hdr.allocbytes(hdr.nr, hdr.nc), nlev));
        cells.count = bytesproduct(cells.count, nlev);
        if (!declaredcountallowed(fn, cells, datasetbytes(fn))) {
            hdr.closeinfile();
            return false;
        }
        for (int32_t k = 1; k <= nlev; ++k) {
            auto m = std::make_unique<smatrix>();
            m->setsize(hdr.nr, hdr.nc);
            if (m->alloc(hdr.nr, hdr.nc) != 0 || m->loadfile(f) != 0) {
                hdr.closeinfile();
                errorcode = 1;
                return false;
            }
            levels.push_back(std::move(m));
        }
        hdr.closeinfile();
    } catch (const std::exception&) {
        hdr.closeinfile();
        errordlg("Problem reading file " + fn);
        errorcode = 1;
        return false;
    }
    return errorcode == 0;
}

// The dataset readers fail without a word when the dataset is not there at all: the user is
// told, as for a missing VNA file, with the name as given. A dataset that is there but fails
// has had its own message. Always false.
bool datasetfailed(const std::string& fn) {
    if (!datasetexists(fn, false)) {
        errorcode = 1;
        errordlg("Can't seem to open " + fn);
    }
    return false;
}

}  // namespace

namespace {

using levellist = std::vector<std::unique_ptr<smatrix>>;

// Reads networkfile for loadnetwork as format 1 dataset, 2 Pajek, 3 DL: hdr the sizes and row
// labels, levels the cells, crd and filecoords the coordinates of a Pajek file. False when the
// file fails, after its message.
bool readnetworklevels(int32_t format, smatrix& hdr, levellist& levels, smatrix& crd,
                       bool& filecoords) {
    if (format == 1) {
        return readdatasetlevels(networkfile, hdr, levels) || datasetfailed(networkfile);
    }
    if (format != 2 && format != 3) {
        errorcode = 1;
        return false;
    }
    auto m = std::make_unique<smatrix>();
    // The DL matrix is read without loaddlnetwork's refresh: the network is refreshed once it
    // is built, and a load that ends before that leaves it, and its loaded flag, as they were.
    if (format == 3) {
        readdlfile(networkfile, *m, true);
        if (errorcode != 0) return false;
    } else if (!readpajeknet(networkfile, *m, crd, filecoords)) {
        return false;
    }
    hdr.setsize(m->nr, m->nc);
    hdr.rdvn.copy(m->rdvn);
    levels.push_back(std::move(m));
    return true;
}

// The ties the cells of rows x rows levels make, counted before the first is added. O(cells).
int64_t countnetworkties(const levellist& levels, int32_t rows, float minvalue, float maxvalue) {
    int64_t ties = 0;
    for (const auto& m : levels)
        ties += countties(*m, rows, rows, [&](int32_t i, int32_t j, long double v) {
            return networktie(i, j, v, minvalue, maxvalue);
        });
    return ties;
}

// The memory loadnetwork builds beside what it read: rows new nodes (none when the ties join
// the network there is), ties new ties with weights for lastrel relations, the index of pairs
// over the ties there are and the new ones, and the ties there are: their weights grown to the
// new relations, and their weight counts kept to take the growth back.
int64_t onemodebytes(bool merge, int32_t rows, int64_t ties, int32_t lastrel) {
    const int64_t existing = merge ? graph.nl : 0;
    const int64_t weights = heapblockbytes((int64_t{lastrel} + 1) * int64_t{sizeof(float)});
    const int64_t grown =
        bytesproduct(existing, bytessum(weights, int64_t{sizeof(std::size_t)}));
    return bytessum(bytessum(merge ? 0 : TGraph::nodesbytes(rows, 1),
                             TGraph::linksbytes(ties, lastrel)),
                    bytessum(tlinkpairindex::bytes(bytessum(existing, ties)), grown));
}

// g, an empty network, gets a node for each of the rows of hdr, keyed by its row label and
// placed at crd, with room for nlev relations.
bool buildonemodenodes(TGraph& g, const smatrix& hdr, const smatrix& crd, int32_t nlev) {
    const int32_t rows = hdr.nr;
    const int64_t slots = std::clamp<int64_t>(int64_t(rows) * 10, 1, INT32_MAX - 1);
    if (!g.alloc(rows, nlev + 1, int32_t(slots), 1)) return false;
    g.alist.add("ID");
    g.currentattr = 0;
    g.np = rows;
    g.nl = 0;
    g.nr = 0;
    for (int32_t i = 1; i <= rows; ++i) {
        const std::string label = trim(hdr.rdvn.sget(i));
        if (!g.buildpoint(i, label, label)) return false;
        tnode& p = *g.node(i);
        p.safeputattrib(0, padnumeric(label, 10));
        p.x = roundtoint(crd.fget(i, 1));
        p.y = roundtoint(crd.fget(i, 2));
    }
    return true;
}

// The ties of every level, taken row by row, level l in relation firstrel + l - 1: a weight on
// the tie there is for the pair, its weights grown to every relation, or a new tie. An
// asymmetric level switches arrowheads on first. False when a tie cannot be made.
bool addlevelties(TGraph& g, const levellist& levels, int32_t rows, int32_t firstrel,
                  float minvalue, float maxvalue) {
    const int32_t lastrel = firstrel + int32_t(levels.size()) - 1;
    g.nr = lastrel;
    tlinkpairindex table(g);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        smatrix& m = *levels[level];
        const int32_t k = firstrel + int32_t(level);
        bool sym = false;
        m.checksymmetry(sym);
        if (!sym) usearrows = true;
        for (int32_t i = 1; i <= rows; ++i) {
            for (int32_t j = 1; j <= rows; ++j) {
                const long double v = m.fget(i, j);
                if (!networktie(i, j, v, minvalue, maxvalue)) continue;
                const int32_t from = g.node(i)->ID, to = g.node(j)->ID;
                int32_t l = table.find(from, to);
                if (l > 0) {
                    TLink& t = *g.link(l);
                    if (int32_t(t.weights.size()) < lastrel + 1) {
                        t.weights.resize(std::size_t(lastrel) + 1, 0);
                    }
                    t.safeputweight(k, float(v));
                } else {
                    l = g.addlink(i, j, k, float(v));
                    if (l == 0) return false;
                    table.add(from, to, l);
                }
            }
        }
    }
    return true;
}

bool loadnetworkfile(bool& hascoords, int32_t format, float minvalue, float maxvalue) {
    // Everything is read, checked and weighed before the network changes: a failure leaves it
    // as it was.
    smatrix hdr;
    levellist levels;
    smatrix crd;
    bool filecoords = false;
    if (!readnetworklevels(format, hdr, levels, crd, filecoords)) return false;
    const int32_t rows = hdr.nr;
    // A matrix that is not square has columns that are no nodes.
    if (!hdr.square() || rows < 0) {
        errordlg("These are not network data. Not a square matrix.");
        errorcode = 1;
        return false;
    }
    for (const auto& m : levels) {
        bool sym = false;
        if (m->checksymmetry(sym) != 0) return false;
    }
    hascoords = format == 2 && filecoords;
    if (!hascoords) {
        crd.dealloc();
        crd.setsize(rows, 2);
        crd.alloc(rows, 2);
        for (int32_t i = 1; i <= rows; ++i) {
            crd.fput(i, 1, randomreal());
            crd.fput(i, 2, randomreal());
        }
    }
    fitsmatrixtoimage(crd, false);

    const bool merge = networkloaded && graph.allocated && rows == graph.np &&
                       rowlabelsmatchnodes(hdr.rdvn);
    const int32_t nlev = int32_t(levels.size());
    const int32_t firstrel = merge ? graph.nr + 1 : 1;
    const int64_t ties = countnetworkties(levels, rows, minvalue, maxvalue);
    const int64_t held = bytessum(bytesproduct(levels.front()->allocbytes(rows, rows), nlev),
                                  crd.allocbytes(crd.nr, crd.nc));
    const int64_t built = onemodebytes(merge, rows, ties, firstrel + nlev - 1);
    if (!declaredcountallowed(networkfile,
                              networkweight(rows, merge ? 0 : rows, ties, held, built),
                              format == 1 ? datasetbytes(networkfile) : -1)) {
        return false;
    }
    const auto addties = [&](TGraph& g) {
        return addlevelties(g, levels, rows, firstrel, minvalue, maxvalue);
    };
    const auto build = [&](TGraph& g) {
        return buildonemodenodes(g, hdr, crd, nlev) && addties(g);
    };
    if (merge ? !addtonetwork(graph, addties, rows, ties, networkfile)
              : !buildaside(graph, build, rows, ties, networkfile)) {
        return false;
    }
    graph.currentrel = firstrel;
    for (int32_t level = 1; level <= nlev; ++level) {
        graph.rlist.add(nlev == 1 ? filebasename(networkfile) : hdr.df.ldvn.sget(level));
    }
    datachanged();
    return true;
}

}  // namespace

bool loadnetwork(bool& hascoords, int32_t format, float minvalue, float maxvalue) {
    return loadended(loadnetworkfile(hascoords, format, minvalue, maxvalue));
}

namespace {

// g, an empty network, gets the nodes of a two-mode network: rows, then columns, with the look
// of their mode, and room for nrels relations. False when memory runs out.
bool buildtwomodenodes(TGraph& g, const tmat& m, int32_t nrels) {
    const int32_t rows = m.nr, cols = m.nc;
    const int64_t slots = std::clamp<int64_t>(int64_t(rows + cols) * 10, 1, INT32_MAX - 1);
    if (!g.alloc(rows + cols, nrels, int32_t(slots), 0)) return false;
    g.alist.add("ID");
    g.alist.add("*Mode");
    g.currentattr = 1;
    g.np = rows + cols;
    g.nl = 0;
    for (int32_t n = 1; n <= rows + cols; ++n) {
        const bool row = n <= rows;
        const std::string key = row ? m.rdvn.labelget(n) : m.cdvn.labelget(n - rows);
        if (!g.buildpoint(n, key, key)) return false;
        tnode& p = *g.node(n);
        p.safeputattrib(0, padnumeric(key, 10));
        p.safeputattrib(1, row ? "Rows" : "Columns");
        p.shape = row ? shcircle : shsquare;
        p.color = row ? clRed : clBlue;
        p.x = randomint(imagewidth());
        p.y = randomint(imageheight());
    }
    g.repositiontofillscreen(false, true);
    return true;
}

// A cell of a two-mode DL or dataset network that makes a tie: above 0, not missing.
bool twomodetie(long double v) {
    return v > 0 && v < missingcell;
}

// The ties of a two-mode network built from m, counted before the first is added. O(cells).
int64_t counttwomodeties(const tmat& m) {
    return countties(m, m.nr, m.nc, [](int32_t, int32_t, long double v) { return twomodetie(v); });
}

bool loadtwomodefile(int32_t format) {
    tsmatds m;
    tdldataset dl;
    if (format == 1) {
        if (!m.load(networkfile)) return datasetfailed(networkfile);
    } else if (format == 3) {
        if (!dl.load(networkfile, m, '?')) return false;
    } else {
        return false;
    }
    // A node per row and column, and a tie per cell above 0: a long thin matrix costs little
    // beside its nodes, a full one much beside its cells.
    const int64_t filesize = format == 1 ? datasetbytes(networkfile) : -1;
    const int64_t nodes = int64_t{m.nr} + m.nc;
    const int64_t ties = counttwomodeties(m);
    const int64_t built = bytessum(TGraph::nodesbytes(nodes, 2), TGraph::linksbytes(ties, 1));
    if (!declaredcountallowed(networkfile,
                              networkweight(nodes, nodes, ties, m.cellsbytes(), built),
                              filesize)) {
        return false;
    }
    const auto build = [&m](TGraph& g) {
        if (!buildtwomodenodes(g, m, 2)) return false;
        g.nr = 1;
        for (int32_t i = 1; i <= m.nr; ++i) {
            for (int32_t j = 1; j <= m.nc; ++j) {
                const long double v = m.fget(i, j);
                if (twomodetie(v) && g.addlink(i, m.nr + j, 1, float(v)) == 0) return false;
            }
        }
        g.currentrel = 1;
        g.rlist.add(filebasename(networkfile));
        return true;
    };
    if (!buildaside(graph, build, nodes, ties, networkfile)) return false;
    datachanged();
    return true;
}

}  // namespace

bool loadtwomode(int32_t format) {
    return loadended(loadtwomodefile(format));
}

namespace {

using twomodelevels = std::vector<std::unique_ptr<tsmat>>;

// Reads the header of the dataset networkfile into hdr and every level's cells into levels,
// after weighing them with the network's nodes (weighed: their bytes). False when the dataset
// fails, after its message, or the user declines.
bool readtwomodelevels(tsmatds& hdr, twomodelevels& levels, int64_t& weighed) {
    try {
        if (!hdr.loadhdr(networkfile)) return false;
        const int32_t nlev = std::max(hdr.nm, 1);
        hdr.ds.closeall();
        if (hdr.ds.infile.open(datafilename(hdr.ds.infn), 'I') != 0) {
            errorcode = 1;
            return false;
        }
        // The sizes come from the header: a data file too short for them fails before they
        // size anything.
        if (!holdsmatrixcells(hdr.ds.infile, hdr)) throw ioerror(ioresultreadpastend);
        weighed = bytessum(bytesproduct(hdr.cellsbytes(), nlev),
                           TGraph::nodesbytes(int64_t{hdr.nr} + hdr.nc, 2));
        loadweight cells = matrixweight(hdr.nr, hdr.nc, weighed);
        cells.count = hdr.ncells();
        if (!declaredcountallowed(networkfile, cells, datasetbytes(networkfile))) {
            hdr.ds.closeall();
            return false;
        }
        completelabels(hdr);
        for (int32_t k = 1; k <= nlev; ++k) {
            auto m = std::make_unique<tsmat>();
            if (!m->allocate(hdr.nr, hdr.nc, 1, true, true)) return false;
            hdr.ds.infile.seekmatrix(k, hdr.nr, hdr.nc);
            if (!m->loadmat(hdr.ds.infile)) {
                if (errorcode == 0) errorcode = 1;
                hdr.ds.closeall();
                return false;
            }
            levels.push_back(std::move(m));
        }
        hdr.ds.closeall();
    } catch (const std::exception&) {
        hdr.ds.closeall();
        errordlg("Problem reading file " + networkfile);
        errorcode = 1;
        return false;
    }
    return true;
}

// The ties of a two-mode dataset network: the cells within the value window over every level,
// counted before the first is added (an upper bound: a pair of a later level may find its tie
// made). O(cells).
int64_t countwindowties(const twomodelevels& levels, float minvalue, float maxvalue) {
    int64_t ties = 0;
    for (const auto& m : levels)
        ties += countties(*m, m->nr, m->nc, [&](int32_t, int32_t, long double v) {
            return withinwindow(v, minvalue, maxvalue);
        });
    return ties;
}

// g, an empty network, becomes the two-mode network of the levels, level k in relation k.
// False when memory runs out.
bool buildtwomodedataset(TGraph& g, const tsmatds& hdr, const twomodelevels& levels,
                         float minvalue, float maxvalue) {
    const int32_t nlev = int32_t(levels.size());
    if (!buildtwomodenodes(g, hdr, nlev)) return false;
    g.nr = nlev;
    tlinkpairindex table(g);
    for (int32_t k = 1; k <= nlev; ++k) {
        const tsmat& m = *levels[std::size_t(k - 1)];
        for (int32_t i = 1; i <= m.nr; ++i) {
            for (int32_t j = 1; j <= m.nc; ++j) {
                const long double v = m.fget(i, j);
                if (!withinwindow(v, minvalue, maxvalue)) continue;
                const int32_t to = hdr.nr + j;
                const int32_t l = table.find(i, to);
                if (l > 0) {
                    g.link(l)->safeputweight(k, float(v));
                } else {
                    const int32_t made = g.addlink(i, to, k, float(v));
                    if (made == 0) return false;
                    table.add(i, to, made);
                }
            }
        }
    }
    g.currentrel = 1;
    for (int32_t k = 1; k <= nlev; ++k) {
        g.rlist.add(nlev == 1 ? filebasename(networkfile) : hdr.mdvn.labelget(k));
    }
    return true;
}

bool loadtwomodedatasetfile(float minvalue, float maxvalue) {
    tsmatds hdr;
    twomodelevels levels;
    int64_t weighed = 0;
    if (!readtwomodelevels(hdr, levels, weighed)) return false;
    const int64_t nodes = int64_t{hdr.nr} + hdr.nc;
    const int64_t ties = countwindowties(levels, minvalue, maxvalue);
    const int64_t built = bytessum(TGraph::linksbytes(ties, int32_t(levels.size())),
                                   tlinkpairindex::bytes(ties));
    if (!declaredcountallowed(networkfile, networkweight(nodes, nodes, ties, weighed, built),
                              datasetbytes(networkfile))) {
        return false;
    }
    const auto build = [&](TGraph& g) {
        return buildtwomodedataset(g, hdr, levels, minvalue, maxvalue);
    };
    if (!buildaside(graph, build, nodes, ties, networkfile)) return false;
    datachanged();
    return true;
}

}  // namespace

bool loadtwomodedataset(float minvalue, float maxvalue) {
    return loadended(loadtwomodedatasetfile(minvalue, maxvalue));
}

bool labelsdiffer(const lvector& labels) {
    if (!labels.hasval() || labels.n < graph.np) return false;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        if (p.ID >= labels.n || p.ID < 1) continue;
        const std::string l = upper(labels.sget(p.ID));
        if (l != upper(p.key) && l != upper(p.labeltext)) return true;
    }
    return false;
}

void matchrowlabels(const lvector& labels, std::vector<int32_t>& map, int32_t& nmatch) {
    nmatch = 0;
    map.assign(std::size_t(std::max(topnodeid(), 0)) + 1, 0);
    if (!labels.hasval()) return;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        const std::string name = nodename(p);
        // The label vector keeps an index of its labels: no scan per node.
        const int32_t pos = labels.lookup(&name);
        if (p.ID >= 0) map[std::size_t(p.ID)] = pos;
        if (pos > 0) ++nmatch;
    }
}

namespace {

bool loadattributesfile(int32_t format) {
    smatrix m;
    if (format == 1) {
        try {
            if (m.load(attributefile) != 0) return datasetfailed(attributefile);
        } catch (const ioerror&) {
            errordlg("Problem reading file " + attributefile);
            errorcode = 1;
            return false;
        }
    } else if (format == 2) {
        if (!readpajekvector(attributefile, m)) return false;
    } else if (format == 3) {
        if (!loaddlmatrix(attributefile, m)) return false;
    } else {
        return false;
    }
    const bool haslabels = m.rdvn.hasval();
    if (haslabels) {
        for (int32_t i = 1; i <= m.nr; ++i) m.rdvn.sput(i, trim(m.rdvn.sget(i)));
    }
    // Node ID to row.
    std::vector<int32_t> map;
    if (haslabels && (m.nr != graph.np || labelsdiffer(m.rdvn))) {
        int32_t nmatch = 0;
        matchrowlabels(m.rdvn, map, nmatch);
        if (nmatch == 0) {
            errordlg("Node labels in attribute file do not match node labels in network at all.");
            return false;
        }
        if (nmatch == graph.np)
            warning("Attributes loaded by matching row labels with network node labels.");
        else
            warning("The labels in the attribute data do not fully match up with network. Data "
                    "may be wrong. Danger.");
    } else {
        map.assign(std::size_t(graph.np) + 1, 0);
        for (int32_t i = 1; i <= graph.np; ++i) {
            const int32_t id = graph.node(i)->ID;
            if (id >= int32_t(map.size())) map.resize(std::size_t(id) + 1, 0);
            if (id >= 0) map[std::size_t(id)] = i <= m.nr ? i : 0;
        }
    }
    for (int32_t c = 1; c <= m.nc; ++c) {
        graph.AppendAttributeName(m.nc == 1 ? filebasename(attributefile) : m.cdvn.sget(c));
        const int32_t a = graph.alist.count() - 1;
        for (int32_t i = 1; i <= graph.np; ++i) {
            tnode& p = *graph.node(i);
            const int32_t r =
                p.ID >= 0 && p.ID < int32_t(map.size()) ? map[std::size_t(p.ID)] : 0;
            const long double v = r > 0 ? m.fget(r, c) : missingcell;
            p.safeputattrib(a, r > 0 && v < missingcell
                                   ? padleft(formatdecimals(v, 3), 10, U' ')
                                   : std::string("?"));
        }
        graph.currentattr = a;
    }
    datachanged();
    return errorcode == 0;
}

}  // namespace

bool loadattributes(int32_t format) {
    return loadended(loadattributesfile(format));
}

namespace {

// The older build: row i to node i, within the rows.
bool loadcoordinatesbyposition(tsmat& c) {
    if (c.nr != graph.np) {
        warning("Coordinates file has different number of rows than there are nodes.It is "
                "possible that these data refer to a different group of actors.");
    }
    if (c.rdvn.hasval(0)) {
        bool differ = false;
        for (int32_t i = 1; i <= std::min(c.nr, graph.np) && !differ; ++i) {
            const tnode& p = *graph.node(i);
            const std::string l = trim(c.rdvn.lget(i));
            differ = l != trim(p.key) && l != p.labeltext;
        }
        if (differ) {
            warning("Coordinates file has different labels than the network nodes.It is "
                    "possible that these data refer to a different group of actors.");
        }
    }
    fitcolumnstoimage(c, false);
    for (int32_t i = 1; i <= graph.np && i <= c.nr; ++i) {
        if (!(c.fget(i, 1) < missingcell && c.fget(i, 2) < missingcell)) continue;
        tnode& p = *graph.node(i);
        p.x = roundtoint(c.fget(i, 1));
        p.y = roundtoint(c.fget(i, 2));
    }
    return true;
}

}  // namespace

namespace {

bool loadcoordinatesfile(int32_t format) {
    const std::string& fn = coordinatesfile;
    tsmatds c;
    if (format == 2) {
        smatrix v;
        if (!readpajekvector(fn, v)) return false;
        // A vector file has one value per vertex: x and y need two columns.
        if (v.nc < 2) {
            errordlg("Coordinates file needs two columns: " + fn);
            errorcode = 1;
            return false;
        }
        c.allocate(v.nr, 2, 1, true, true);
        for (int32_t i = 1; i <= v.nr; ++i) {
            c.fput(i, 1, v.fget(i, 1));
            c.fput(i, 2, v.fget(i, 2));
        }
    } else {
        bool loaded = false;
        try {
            loaded = c.load(fn);
        } catch (const std::exception&) {
            loaded = false;
        }
        if (!loaded) {
            if (olderbuild) return false;
            throw std::runtime_error("Unable to open " + fn);
        }
    }
    if (c.nc < 2) {
        errordlg("Coordinates file needs two columns: " + fn);
        errorcode = 1;
        return false;
    }
    if (olderbuild) return loadcoordinatesbyposition(c);
    const bool haslabels = c.rdvn.hasval(0);
    if (c.nr != graph.np) {
        warning("Coordinates file has different number of rows than there are nodes. Just "
                "saying.");
    }
    if (!haslabels) warning("Nodes in coordinates file do not have labels. Matching by position.");
    fitcolumnstoimage(c, false);
    const tnodekeyindex index(graph);
    std::vector<bool> found(std::size_t(graph.np) + 1, false);
    int32_t unmatched = 0, matched = 0, inplace = 0;
    for (int32_t i = 1; i <= c.nr; ++i) {
        // Rows beyond the nodes have no node when matched by position.
        const int32_t k = haslabels ? index.find(c.rdvn.lget(i)) : (i <= graph.np ? i : 0);
        if (k == 0) {
            ++unmatched;
            continue;
        }
        ++matched;
        if (k == i) ++inplace;
        found[std::size_t(k)] = true;
        if (!(c.fget(i, 1) < missingcell && c.fget(i, 2) < missingcell)) continue;
        tnode& p = *graph.node(k);
        p.x = roundtoint(c.fget(i, 1));
        p.y = roundtoint(c.fget(i, 2));
    }
    if (unmatched > 0) warning("Not every node in the coordinates file had a match to a network node.");
    if (std::find(found.begin() + 1, found.end(), false) != found.end()) {
        warning("Not every node in the network was found in the coordinates file.");
    }
    if (inplace < matched) {
        warning("The nodes in the coordinates file were in a different order, but were matched by "
                "name.");
    }
    return true;
}

}  // namespace

bool loadcoordinates(int32_t format) {
    return loadended(loadcoordinatesfile(format));
}

namespace {

// The available nodes in index order.
std::vector<int32_t> availablenodes() {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) v.push_back(i);
    }
    return v;
}

// Row and column labels of the available nodes: their keys, so that loading the file again
// finds the same nodes.
void labelnodes(tmat& m, const std::vector<int32_t>& nodes) {
    const int32_t k = int32_t(nodes.size());
    m.rdvn.allocate(k, true, true);
    m.cdvn.allocate(k, true, true);
    for (int32_t r = 1; r <= k; ++r) {
        const std::string& key = graph.node(nodes[std::size_t(r - 1)])->key;
        m.rdvn.setvalue(r, key);
        m.cdvn.setvalue(r, key);
    }
}

// Position of each available node among them, by node index (0 for the others).
std::vector<int32_t> positions(const std::vector<int32_t>& nodes) {
    std::vector<int32_t> pos(std::size_t(graph.np) + 1, 0);
    for (std::size_t r = 0; r < nodes.size(); ++r) pos[std::size_t(nodes[r])] = int32_t(r) + 1;
    return pos;
}

// Index of a tie's end node, 0 when it has none.
int32_t endindex(const tnode* p) {
    if (p == nullptr) return 0;
    if (p->ID >= 1 && p->ID <= graph.np && graph.node(p->ID) == p) return p->ID;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.node(i) == p) return i;
    }
    return 0;
}

// m sized to the available nodes (zero-filled) and labelled with them; tie(i, j, t) for each
// available tie t between the nodes at positions i and j.
void fillbyavailableties(tmat& m, const std::function<void(int32_t, int32_t, const TLink&)>& tie) {
    const std::vector<int32_t> nodes = availablenodes();
    const std::vector<int32_t> pos = positions(nodes);
    const int32_t k = int32_t(nodes.size());
    m.allocate(k, k, 1, true, true);
    labelnodes(m, nodes);
    for (int32_t l = 1; l <= graph.nl; ++l) {
        if (!graph.linkavail(l)) continue;
        const TLink& t = *graph.link(l);
        const int32_t i = pos[std::size_t(endindex(t.f))], j = pos[std::size_t(endindex(t.t))];
        if (i > 0 && j > 0) tie(i, j, t);
    }
}

}  // namespace

void savenetworkdataset(const std::string& fn) {
    timatds m;
    fillbyavailableties(m, [&m](int32_t i, int32_t j, const TLink&) { m.iput(i, j, 1); });
    if (m.ds.savehdr(fn, m, 6404, nodt)) m.ds.savemat(m, false);
    m.ds.closeall();
}

void savevalueddataset(const std::string& fn, int32_t rel) {
    tsmat m;
    fillbyavailableties(m, [&m, rel](int32_t i, int32_t j, const TLink& t) {
        m.fput(i, j, rel == 0 ? 1.0f : t.getweight(rel));
    });
    ttb5dataset ds;
    ds.save(fn, m, nodt);
    ds.closeall();
}

void saveattributedataset(const std::string& fn) {
    const std::vector<int32_t> nodes = availablenodes();
    const int32_t rows = int32_t(nodes.size());
    const int32_t cols = graph.alist.count() - 1;
    smatrix m;
    m.setsize(rows, cols);
    m.alloc(rows, cols);
    m.alloclabels(0);
    for (int32_t r = 1; r <= rows; ++r) m.rdvn.sput(r, graph.node(nodes[std::size_t(r - 1)])->key);
    for (int32_t a = 1; a <= cols; ++a) {
        m.cdvn.sput(a, graph.alist[a]);
        tsvec v;
        if (attributevalues(a, v)) {
            for (int32_t r = 1; r <= rows; ++r) {
                m.fput(r, a, v.fget(graph.node(nodes[std::size_t(r - 1)])->ID));
            }
            continue;
        }
        const std::vector<int32_t> codes = appearancecodes(a);
        for (int32_t r = 1; r <= rows; ++r) m.fput(r, a, codes[std::size_t(nodes[std::size_t(r - 1)])]);
    }
    m.save(fn);
}

bool attributevalues(int32_t a, tsvec& v) {
    if (a < 1 || a >= graph.alist.count()) return false;
    const int32_t top = topnodeid();
    if (v.n < top) v.allocate(top, true, true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        long double x = 0;
        if (!numbervalue(graph.node(i)->getattrib(a), x)) return false;
        v.fput(graph.node(i)->ID, x);
    }
    return true;
}

int32_t tieselectoroperator() {
    return networkhost().tieselectoroperatorindex() + 1;
}

float tieselectorcutoff() {
    float value = 0;
    parsesingle(networkhost().tieselectorcutofftext(), value, false, 0);
    return value;
}

}  // namespace gravlin

// ---- VNA files -----------------------------------------------------------------------------------
// VNA files: the loader and writer of the program's own network format, and the VNA-format
// attribute table reader. The sections are read by network/ustarcommand.h.

namespace gravlin {

namespace {

// ---- Texts and conversions --------------------------------------------------------------------

// The form IDs are compared in: trimmed, then upper-cased. The node list is ordered and
// de-duplicated in this form, and tie ends are found through it, so both agree.
std::string vnafold(const std::string& s) {
    return upper(trim(s));
}

// The whole-number conversion of node and row-aligned tie properties.
bool vnatoint(const std::string& text, int32_t& value) {
    int32_t v = 0;
    if (valinteger(trim(text), v) != 0) return false;
    value = v;
    return true;
}

// true and false in any case, or any number (non-zero is true).
bool vnatobool(const std::string& text, bool& value) {
    const std::string t = upper(trim(text));
    if (t == "TRUE") return value = true, true;
    if (t == "FALSE") return value = false, true;
    long double x = 0;
    if (valreal(t, x) != 0) return false;
    value = x != 0;
    return true;
}

// A coordinate: a number with the point, rounded half to even into an Integer.
bool vnatocoordinate(const std::string& text, int32_t& value) {
    long double x = 0;
    if (valreal(trim(text), x) != 0) return false;
    const long double r = std::nearbyint(x);
    if (!(r >= INT32_MIN && r <= INT32_MAX)) return false;
    value = int32_t(r);
    return true;
}

// A relation value as stored in a Single; a value beyond its range cannot be stored and gives 0.
float vnaweight(long double w) {
    if (w > FLT_MAX || w < -FLT_MAX) return 0;
    return float(w);
}

// The writers' number text of a weight: 5 significant digits, always with the point, so that
// the reader, which splits fields at commas, reads it back whatever the decimal separator.
std::string vnaweighttext(float w) {
    return pajekgeneraltext(w, 5, 0);
}

struct vnabadcell {
    std::string text;
    std::string kind;
};

std::string vnabadcelltext(const std::string& fn, const vnabadcell& bad) {
    return "Error in " + fn + ": '" + bad.text + "' is not a valid " + bad.kind + " value.";
}

// ---- The tie data table -----------------------------------------------------------------------

// The file relation's name: "*" + the file name without its folder.
std::string vnafilerelation(const std::string& fn) {
    return "*" + filenamepart(fn);
}

// The tie data table as the load needs it, kept as its rows come rather than as a grid of texts
// (a million rows made millions of cells): the header as the load completes it, each row's two
// IDs and its relation values, converted as the load converts them. Reads as that grid would.
class vnatietable : public tstarrowsink {
public:
    explicit vnatietable(std::string file) : file_(std::move(file)) { start(); }

    void start() override {
        ids_.clear();
        idends_.clear();
        values_.clear();
        present_.clear();
        sethead({""});
    }
    void header(std::vector<std::string>&& names) override {
        if (names.empty()) names.emplace_back();
        sethead(std::move(names));
    }
    void row(std::vector<std::string_view>& fields) override;

    // Data rows (the grid's rows less the header).
    int32_t rows() const { return int32_t(idends_.size() / 2); }
    // Columns, the file relation's included: at least FROM, TO and one relation.
    int32_t columns() const { return int32_t(names_.size()); }
    // The header text of column c; "" beyond the columns.
    std::string name(int32_t c) const {
        return c >= 0 && c < columns() ? names_[std::size_t(c)] : std::string();
    }
    // The FROM (end 0) or TO (end 1) ID of row r (1..rows()), "?" made "Unknown".
    std::string_view id(int32_t r, int end) const {
        const std::size_t k = 2 * std::size_t(r - 1) + std::size_t(end);
        const std::size_t begin = k == 0 ? 0 : idends_[k - 1];
        return std::string_view(ids_).substr(begin, idends_[k] - begin);
    }
    // Relation rel's value in row r; false for an empty cell or an ignored missing value.
    bool value(int32_t r, int32_t rel, float& w) const {
        const std::size_t k = std::size_t(r - 1) * std::size_t(nrels_) + std::size_t(rel - 1);
        w = values_[k];
        return present_[k];
    }
    int32_t relations() const { return nrels_; }

private:
    void sethead(std::vector<std::string> names);

    std::string file_;
    std::vector<std::string> names_;
    int32_t added_ = -1;  // the file relation's column, -1 when the header ends with the file
    int32_t from_ = 0, to_ = 1, nrels_ = 1;
    std::string ids_;                  // every row's FROM and TO, one after another
    std::vector<std::size_t> idends_;  // where each ID ends in ids_
    std::vector<float> values_;        // nrels_ per row
    std::vector<bool> present_;
};

// The header as the load completes it: two columns at least, then a relation named after the
// file in which every tie has 1, so that a table of FROM and TO alone gives one relation.
void vnatietable::sethead(std::vector<std::string> names) {
    if (names.size() < 2) names.resize(2);
    added_ = -1;
    if (names.back() != file_ && names.back() != "*" + file_) {
        names.push_back(vnafilerelation(file_));
        added_ = int32_t(names.size()) - 1;
    }
    names_ = std::move(names);
    tstringlist list;
    for (const std::string& n : names_) list.add(n);
    const int32_t f = findkeyword("from", list, false);
    const int32_t t = findkeyword("to", list, false);
    from_ = f >= 0 ? f : 0;
    to_ = t >= 0 ? t : 1;
    nrels_ = std::max(columns() - 2, 1);
}

void vnatietable::row(std::vector<std::string_view>& fields) {
    fields.resize(names_.size());
    if (added_ >= 0) fields[std::size_t(added_)] = "1";
    for (const int32_t c : {from_, to_}) {
        std::string_view& id = fields[std::size_t(c)];
        if (id.find('?') != std::string_view::npos && trim(std::string(id)) == "?") {
            id = "Unknown";
        }
    }
    for (int32_t rel = 1; rel <= nrels_; ++rel) {
        const std::size_t c = std::size_t(rel) + 1;
        const std::string_view cell = c < fields.size() ? fields[c] : std::string_view();
        long double x = 0;
        const bool set = !cell.empty() && !((x = getnumber(cell)) >= 1E37L && ignoremissing);
        values_.push_back(set ? vnaweight(x) : 0);
        present_.push_back(set);
    }
    for (const int32_t c : {from_, to_}) {
        ids_ += fields[std::size_t(c)];
        idends_.push_back(ids_.size());
    }
}

// ---- The four tables --------------------------------------------------------------------------

struct vnatables {
    explicit vnatables(const std::string& file) : ties(file) {}
    tstringdb nodes, nodeprops, tieprops;
    vnatietable ties;
    tfoundsections found{};
};

int32_t vnarows(const tgridmodel& g) {
    return g.RowCount() - 1;
}

// The column getvarnum finds for name, or fallback when none.
int32_t vnacolumn(tstringdb& t, const std::string& name, int32_t fallback) {
    const int32_t c = t.getvarnum(name, false, "", false);
    return c >= 0 ? c : fallback;
}

// The column whose header is exactly key, ignoring case; -1 when none.
int32_t vnakeycolumn(const tgridmodel& t, const std::string& key) {
    const std::string want = upper(key);
    for (int32_t c = 0; c < t.ColCount(); ++c) {
        if (upper(t.Cells(c, 0)) == want) return c;
    }
    return -1;
}

void vnaunknownids(tgridmodel& t, int32_t col) {
    for (int32_t r = 1; r <= vnarows(t); ++r) {
        if (trim(t.Cells(col, r)) == "?") t.setCells(col, r, "Unknown");
    }
}

// ---- Node properties --------------------------------------------------------------------------

enum class vnanodekey : uint8_t {
    x, y, color, shape, size, labeltext, labelsize, labelcolor, gapx, gapy, active, rimsize,
    rimcolor
};

struct vnanodecolumn {
    vnanodekey key;
    int32_t col;
};

struct vnanodesetting {
    vnanodekey key;
    int32_t value = 0;
    std::string text;
};

struct vnanodelook {
    int32_t node = 0;
    std::vector<vnanodesetting> settings;
};

std::vector<vnanodecolumn> vnanodecolumns(const tgridmodel& t) {
    static const std::pair<const char*, vnanodekey> keys[] = {
        {"x", vnanodekey::x},           {"y", vnanodekey::y},
        {"color", vnanodekey::color},   {"shape", vnanodekey::shape},
        {"size", vnanodekey::size},     {"labelsize", vnanodekey::labelsize},
        {"labelcolor", vnanodekey::labelcolor}, {"gapx", vnanodekey::gapx},
        {"gapy", vnanodekey::gapy},     {"active", vnanodekey::active},
        {"rimsize", vnanodekey::rimsize}, {"rimcolor", vnanodekey::rimcolor}};
    std::vector<vnanodecolumn> out;
    for (const auto& [name, key] : keys) {
        const int32_t c = vnakeycolumn(t, name);
        if (c >= 0) out.push_back({key, c});
    }
    int32_t label = vnakeycolumn(t, "labeltext");
    if (label < 0) label = vnakeycolumn(t, "shortlabel");
    if (label >= 0) out.push_back({vnanodekey::labeltext, label});
    return out;
}

// Converts one non-empty property cell; false with bad filled when it does not convert.
bool vnaconvertnodecell(vnanodekey key, const std::string& cell, vnanodesetting& s,
                        vnabadcell& bad) {
    s.key = key;
    switch (key) {
        case vnanodekey::labeltext:
            s.text = cell;
            return true;
        case vnanodekey::x:
        case vnanodekey::y:
            if (vnatocoordinate(cell, s.value)) return true;
            bad = {cell, "number"};
            return false;
        case vnanodekey::active: {
            bool b = false;
            if (vnatobool(cell, b)) return s.value = b ? 1 : 0, true;
            bad = {cell, "boolean"};
            return false;
        }
        default:
            if (vnatoint(cell, s.value)) return true;
            bad = {cell, "integer"};
            return false;
    }
}

void vnaapplynodesetting(tnode& p, const vnanodesetting& s) {
    switch (s.key) {
        case vnanodekey::x: p.x = s.value; break;
        case vnanodekey::y: p.y = s.value; break;
        case vnanodekey::color: p.color = s.value; break;
        case vnanodekey::shape:
            // Only the shape codes exist; another number leaves the node's shape.
            if (s.value >= shnoshape && s.value <= shroundedsquare) p.shape = tshape(s.value);
            break;
        case vnanodekey::size: p.size = s.value; break;
        case vnanodekey::labeltext: p.labeltext = s.text; break;
        case vnanodekey::labelsize: p.font.size = s.value; break;
        case vnanodekey::labelcolor: p.font.color = s.value; break;
        case vnanodekey::gapx: p.gapx = s.value; break;
        case vnanodekey::gapy: p.gapy = s.value; break;
        case vnanodekey::active: p.active = s.value != 0; break;
        case vnanodekey::rimsize: p.rimsize = s.value; break;
        case vnanodekey::rimcolor: p.rimcolor = s.value; break;
    }
}

// ---- Tie properties ---------------------------------------------------------------------------

struct vnatielook {
    int32_t link = 0;  // by tie number (1.. in the order the ties are made)
    std::optional<int32_t> color, size, headcolor, headsize;
    std::optional<bool> active;
};

struct vnatiecolumns {
    int32_t color = -1, size = -1, headcolor = -1, headsize = -1, active = -1;
};

vnatiecolumns vnatiecolumnsof(const tgridmodel& t) {
    return {vnakeycolumn(t, "color"), vnakeycolumn(t, "size"), vnakeycolumn(t, "headcolor"),
            vnakeycolumn(t, "headsize"), vnakeycolumn(t, "active")};
}

// A whole-number cell of a row-aligned tie property; nothing for an empty cell.
bool vnatieint(const tgridmodel& t, int32_t col, int32_t r, std::optional<int32_t>& out,
               vnabadcell& bad) {
    if (col < 0) return true;
    const std::string cell = t.Cells(col, r);
    if (cell.empty()) return true;
    int32_t v = 0;
    if (!vnatoint(cell, v)) {
        bad = {cell, "integer"};
        return false;
    }
    out = v;
    return true;
}

// ---- The load plan ----------------------------------------------------------------------------
// Everything the load will do, worked out and checked before the network is touched.

struct vnaplan {
    std::vector<std::string> keys;                  // node i's key at keys[i - 1]
    ttextmap index;                                 // folded ID -> node number
    std::vector<vnanodelook> looks;
    std::vector<int32_t> tiefrom, tieto;  // per tie data row: its nodes, 0 for a row without tie
    std::vector<int32_t> rowlink;         // per tie data row: the tie it makes, 0 for none
    int32_t nlinks = 0;
    std::vector<vnatielook> tielooks;
    bool rowaligned = false;
    int32_t tpfrom = 0, tpto = 1;  // FROM and TO columns of the tie properties
};

int32_t vnanodeof(const vnaplan& plan, const std::string& id) {
    const int32_t e = plan.index.find(vnafold(id));
    return e < 0 ? 0 : plan.index.value(e);
}

// The node list as the IDs are met: each ID is trimmed, folded and hashed once, and the first
// spelling of each folded form is kept. finish() sorts the list by the folded forms and
// numbers the nodes in that order; code(k) is then the node of the k-th ID met.
class vnanodelist {
public:
    explicit vnanodelist(vnaplan& plan) : plan_(plan) {}

    // An ID made ready to be met: trimmed, folded and hashed.
    struct preparedid {
        std::string id, folded;
        uint64_t hash = 0;
    };
    static preparedid prepare(std::string_view cell) {
        preparedid p;
        p.id = trim(std::string(cell));
        p.folded = upper(p.id);
        p.hash = ttextmap::hashof(p.folded);
        return p;
    }

    // Meets the ID in cell; column tells the ID columns apart (0 or 1), so that an ID repeated
    // down its column, as the first column of a tie list mostly is, needs no lookup.
    void meet(std::string_view cell, std::size_t column) { meet(prepare(cell), column); }

    // Meets both IDs of every tie row, FROM before TO. Each row is prepared a few rows ahead and
    // its lookup's memory asked for then: over hundreds of thousands of IDs nearly every lookup
    // would otherwise wait for memory.
    void meetties(const vnatietable& ties) {
        constexpr int32_t ahead = 8;
        std::array<preparedid, 2 * ahead> ring;
        const auto load = [&](int32_t r) {
            for (int end = 0; end < 2; ++end) {
                preparedid& p = ring[std::size_t(2 * r + end) % ring.size()];
                p = prepare(ties.id(r, end));
                plan_.index.prefetch(p.hash);
            }
        };
        for (int32_t r = 1; r <= std::min(ahead, ties.rows()); ++r) load(r);
        for (int32_t r = 1; r <= ties.rows(); ++r) {
            meet(std::move(ring[std::size_t(2 * r) % ring.size()]), 0);
            meet(std::move(ring[std::size_t(2 * r + 1) % ring.size()]), 1);
            if (r + ahead <= ties.rows()) load(r + ahead);
            // Halfway, the slot has come: the entry it names is asked for in turn.
            if (r + ahead / 2 <= ties.rows()) {
                for (int end = 0; end < 2; ++end) {
                    const std::size_t k = std::size_t(2 * (r + ahead / 2) + end) % ring.size();
                    plan_.index.prefetchentry(ring[k].hash);
                }
            }
        }
    }

    void finish() {
        std::vector<int32_t> order(spelling_.size());
        for (std::size_t u = 0; u < order.size(); ++u) order[u] = int32_t(u);
        // The folded forms are distinct, so the order has no ties to keep.
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            return plan_.index.key(a) < plan_.index.key(b);
        });
        std::vector<int32_t> node(order.size());
        plan_.keys.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const auto u = std::size_t(order[k]);
            node[u] = int32_t(k) + 1;
            plan_.keys.push_back(std::move(spelling_[u]));
        }
        for (int32_t e = 0; e < plan_.index.size(); ++e) {
            plan_.index.setvalue(e, node[std::size_t(e)]);
        }
        for (int32_t& m : met_) m = node[std::size_t(m)];
    }

    int32_t code(std::size_t k) const { return met_[k]; }

private:
    void meet(preparedid&& p, std::size_t column) {
        lastmet& last = last_[column];
        if (last.code >= 0 && p.id == last.id) {
            met_.push_back(last.code);
            return;
        }
        // Entries are numbered as they are added, first meetings in order.
        const auto [code, added] = plan_.index.insert(std::move(p.folded), p.hash, 0);
        if (added) spelling_.push_back(p.id);
        last = {std::move(p.id), code};
        met_.push_back(code);
    }

    vnaplan& plan_;
    std::vector<std::string> spelling_;         // by first meeting
    std::vector<int32_t> met_;                  // per ID met: its first meeting, then its node
    struct lastmet {
        std::string id;  // trimmed
        int32_t code = -1;
    };
    std::array<lastmet, 2> last_;  // by column
};

bool vnaplanload(vnatables& t, vnaplan& plan, vnabadcell& bad) {
    const bool hasnodes = t.found[stnodedata];
    const bool hasprops = t.found[stnodeproperties];
    const bool hasties = t.found[sttiedata];
    const bool hastieprops = t.found[sttieproperties];

    const int32_t nodeid = vnacolumn(t.nodes, "id", 0);
    const int32_t propid = vnacolumn(t.nodeprops, "id", 0);
    const int32_t tpfrom = plan.tpfrom = vnacolumn(t.tieprops, "from", 0);
    const int32_t tpto = plan.tpto = vnacolumn(t.tieprops, "to", 1);
    // The tie table's own IDs were made "Unknown" as its rows were read.
    vnaunknownids(t.nodes, nodeid);
    vnaunknownids(t.nodeprops, propid);
    vnaunknownids(t.tieprops, tpfrom);
    vnaunknownids(t.tieprops, tpto);

    // Node list: node data (or node properties) rows, then tie rows, FROM before TO.
    vnanodelist list(plan);
    std::size_t tieends = 0;  // where the tie rows' IDs begin among those met
    if (hasnodes || hasprops) {
        const tgridmodel& src = hasnodes ? t.nodes : t.nodeprops;
        const int32_t col = hasnodes ? nodeid : propid;
        for (int32_t r = 1; r <= vnarows(src); ++r) list.meet(src.Cells(col, r), 0);
        tieends = std::size_t(std::max(vnarows(src), 0));
    }
    if (hasties) {
        list.meetties(t.ties);
    }
    list.finish();

    if (hasprops) {
        const std::vector<vnanodecolumn> cols = vnanodecolumns(t.nodeprops);
        for (int32_t r = 1; r <= vnarows(t.nodeprops); ++r) {
            const int32_t node = vnanodeof(plan, t.nodeprops.Cells(propid, r));
            if (node == 0) continue;
            vnanodelook look{node, {}};
            for (const vnanodecolumn& c : cols) {
                const std::string cell = t.nodeprops.Cells(c.col, r);
                // An empty cell leaves a number as it is; a label may be empty, and the writer
                // writes an empty label as "", which must read back empty.
                if (cell.empty() && c.key != vnanodekey::labeltext) continue;
                vnanodesetting s;
                if (!vnaconvertnodecell(c.key, cell, s, bad)) return false;
                look.settings.push_back(std::move(s));
            }
            plan.looks.push_back(std::move(look));
        }
    }

    if (!hasties) return true;
    const int32_t rows = t.ties.rows();
    plan.tiefrom.assign(std::size_t(rows) + 1, 0);
    plan.tieto.assign(std::size_t(rows) + 1, 0);
    plan.rowlink.assign(std::size_t(rows) + 1, 0);
    for (int32_t r = 1; r <= rows; ++r) {
        // Tie ends are the nodes the node list merged their IDs into, so a tie row spelt in
        // another case than the node's key still finds its node.
        const std::size_t at = tieends + 2 * std::size_t(r - 1);
        const int32_t f = list.code(at);
        const int32_t to = list.code(at + 1);
        if (f == to && ignorereflexive) continue;
        plan.tiefrom[std::size_t(r)] = f;
        plan.tieto[std::size_t(r)] = to;
        plan.rowlink[std::size_t(r)] = ++plan.nlinks;
    }

    if (!hastieprops) return true;
    const vnatiecolumns cols = vnatiecolumnsof(t.tieprops);
    plan.rowaligned = vnarows(t.tieprops) == rows;
    for (int32_t r = 1; plan.rowaligned && r <= rows; ++r) {
        plan.rowaligned = t.tieprops.Cells(tpfrom, r) == t.ties.id(r, 0) &&
                          t.tieprops.Cells(tpto, r) == t.ties.id(r, 1);
    }
    if (plan.rowaligned) {
        for (int32_t r = 1; r <= rows; ++r) {
            const int32_t link = plan.rowlink[std::size_t(r)];
            if (link == 0) continue;
            vnatielook look;
            look.link = link;
            if (!vnatieint(t.tieprops, cols.color, r, look.color, bad) ||
                !vnatieint(t.tieprops, cols.size, r, look.size, bad) ||
                !vnatieint(t.tieprops, cols.headcolor, r, look.headcolor, bad) ||
                !vnatieint(t.tieprops, cols.headsize, r, look.headsize, bad)) {
                return false;
            }
            if (cols.active >= 0) {
                const std::string cell = t.tieprops.Cells(cols.active, r);
                bool b = false;
                if (!cell.empty()) {
                    if (!vnatobool(cell, b)) {
                        bad = {cell, "boolean"};
                        return false;
                    }
                    look.active = b;
                }
            }
            plan.tielooks.push_back(look);
        }
    }
    return true;
}

// Lookup-mode tie properties: each row goes to the last tie made between its two nodes, with the
// tolerant conversions; head colour and size are not applied in this mode.
void vnaapplylookupties(const vnatables& t, const vnaplan& plan) {
    const int32_t fromcol = plan.tpfrom, tocol = plan.tpto;
    const vnatiecolumns cols = vnatiecolumnsof(t.tieprops);
    // (from, to) -> the last tie of that pair; a scan per row would be quadratic.
    std::unordered_map<uint64_t, int32_t> lastlink;
    lastlink.reserve(std::size_t(plan.nlinks));
    for (std::size_t r = 1; r < plan.rowlink.size(); ++r) {
        if (plan.rowlink[r] != 0) lastlink[pairkey(plan.tiefrom[r], plan.tieto[r])] = plan.rowlink[r];
    }
    for (int32_t r = 1; r <= vnarows(t.tieprops); ++r) {
        const int32_t f = vnanodeof(plan, t.tieprops.Cells(fromcol, r));
        const int32_t to = vnanodeof(plan, t.tieprops.Cells(tocol, r));
        if (f == 0 || to == 0) continue;
        const auto it = lastlink.find(pairkey(f, to));
        if (it == lastlink.end()) continue;
        TLink& l = *graph.link(it->second);
        if (cols.color >= 0) l.color = getintdef(t.tieprops.Cells(cols.color, r), l.color);
        if (cols.size >= 0) parseinteger(t.tieprops.Cells(cols.size, r), l.size, false, 2147483647);
        if (cols.active >= 0) {
            const std::string cell = t.tieprops.Cells(cols.active, r);
            long double x = 0;
            // A number reads as in the row-aligned form (0 false, any other true), so the
            // writer's 0 keeps a tie inactive; words go through the Boolean word lists.
            if (valreal(trim(cell), x) == 0) {
                l.active = x != 0;
            } else {
                bool b = true;
                parseboolean(cell, b, false, true);
                l.active = b;
            }
        }
    }
}

// ---- Writing ----------------------------------------------------------------------------------

std::string vnabooltext(bool b) {
    if (olderbuild) return b ? "TRUE" : "FALSE";
    return b ? "-1" : "0";
}

bool vnaopenoutput(textrec& f, const std::string& fn) {
    if (olderbuild) return opentext(f, fn, 'O', true) == 0;
    errorcode = 0;
    f.assign(fn);
    return outputopened(f.rewrite(), fn);
}

}  // namespace

// ---- Loading ----------------------------------------------------------------------------------

namespace {

bool loadvnafile(const std::string& fn) {
    if (!fn.empty()) vnafile = fn;
    const std::string file = vnafile;
    auto t = std::make_unique<vnatables>(file);
    const setofstarcommand readset{stnodedata, stnodeproperties, sttiedata, sttieproperties};
    // The original reads an unopenable file as one without sections and loads an empty network;
    // the user would not know the name was wrong, and a batch would log success. The tie data
    // go to their own table, so the tie properties' grid stands in for theirs.
    if (!readvnatables(file, t->nodes, t->nodeprops, t->tieprops, t->tieprops, t->found, readset,
                       0, &messages(), &t->ties)) {
        errorcode = 1;
        errordlg("Can't seem to open " + file);
        return false;
    }
    const bool hasnodes = t->found[stnodedata];
    const bool hasprops = t->found[stnodeproperties];
    const bool hasties = t->found[sttiedata];
    const bool hastieprops = t->found[sttieproperties];
    // A file without a table (empty, binary, another format) loaded as an empty network and
    // answered success.
    if (!hasnodes && !hasprops && !hasties && !hastieprops) {
        errorcode = 1;
        errordlg(file + " holds no VNA data (no *node data or *tie data section).");
        return false;
    }

    // Every table is checked before the network changes: a bad cell leaves the old network.
    vnaplan plan;
    vnabadcell bad;
    if (!vnaplanload(*t, plan, bad)) {
        errorcode = 1;
        errordlg(vnabadcelltext(file, bad));
        return false;
    }

    const auto np = int32_t(plan.keys.size());
    const int32_t tiecols = hasties ? t->ties.columns() : 0;
    const int32_t tierows = hasties ? t->ties.rows() : 0;
    const int32_t nodecols = hasnodes ? t->nodes.ColCount() : 0;
    graph.alist.clear();
    graph.rlist.clear();
    // At least one tie slot: none would mean np x np slots.
    if (!graph.alloc(np, tiecols, std::max(tierows, 1), nodecols)) return false;
    graph.np = np;
    graph.nl = 0;
    graph.nr = 0;
    graph.currentrel = 0;
    graph.currentattr = 0;

    for (int32_t i = 1; i <= np; ++i) {
        tnode& p = *graph.node(i);
        p.ID = i;
        p.key = plan.keys[std::size_t(i) - 1];
        p.labeltext = p.key;
        p.safeputattrib(0, padnumeric(p.key, 10));
    }
    // Within the margins, as every other random placement: drawn from the picture's edge, the
    // nodes near 0 were cut by it and a band on the far sides stayed empty.
    graph.setcoordinatesrandomly();

    if (hasnodes) {
        const tstringdb& nodes = t->nodes;
        const int32_t idcol = vnacolumn(t->nodes, "id", 0);
        // Each column goes to the attribute its header names; a repeated name is one attribute,
        // filled by the later column.
        std::vector<int32_t> position(std::size_t(nodes.ColCount()));
        for (int32_t c = 0; c < nodes.ColCount(); ++c) {
            position[std::size_t(c)] = graph.GetAttributePosition(nodes.Cells(c, 0), true);
        }
        graph.currentattr = graph.alist.count() - 1;
        for (int32_t r = 1; r <= vnarows(nodes); ++r) {
            const int32_t node = vnanodeof(plan, nodes.Cells(idcol, r));
            if (node == 0) continue;
            tnode& p = *graph.node(node);
            for (int32_t c = 0; c < nodes.ColCount(); ++c) {
                p.safeputattrib(position[std::size_t(c)], padnumeric(nodes.Cells(c, r), 10));
            }
        }
    }

    if (hasprops) {
        for (const vnanodelook& look : plan.looks) {
            tnode& p = *graph.node(look.node);
            for (const vnanodesetting& s : look.settings) vnaapplynodesetting(p, s);
        }
    }

    if (hasties) {
        const vnatietable& ties = t->ties;
        graph.nr = ties.relations();
        ++networkversion;
        networkloaded = true;
        for (int32_t r = 1; r <= tierows; ++r) {
            const int32_t k = plan.rowlink[std::size_t(r)];
            if (k == 0) continue;
            TLink& l = graph.links[k];
            l.setendpoints(graph.node(plan.tiefrom[std::size_t(r)]),
                           graph.node(plan.tieto[std::size_t(r)]));
            for (int32_t rel = 1; rel <= graph.nr; ++rel) {
                float w = 0;
                if (ties.value(r, rel, w)) l.safeputweight(rel, w);
            }
        }
        graph.nl = plan.nlinks;
        for (int32_t rel = 1; rel <= graph.nr; ++rel) graph.rlist.add(ties.name(rel + 1));
        graph.currentrel = 1;

        if (hastieprops) {
            if (plan.rowaligned) {
                for (const vnatielook& look : plan.tielooks) {
                    TLink& l = *graph.link(look.link);
                    if (look.color) l.color = *look.color;
                    if (look.size) l.size = *look.size;
                    if (look.active) l.active = *look.active;
                    if (look.headcolor) l.headcolor = *look.headcolor;
                    if (look.headsize) l.headsize = *look.headsize;
                }
            } else {
                vnaapplylookupties(*t, plan);
            }
        }
    }

    datachanged();
    return true;
}

}  // namespace

bool loadvna(const std::string& fn) {
    return loadended(loadvnafile(fn));
}

// ---- Saving -----------------------------------------------------------------------------------

namespace {

// What the VNA writer hands on, row by row: a row is a literal prefix, then fields joined by
// the row's separator; texts are quoted on writing. Fixed lines go as they are.
class tvnarows {
public:
    virtual ~tvnarows() = default;
    virtual void line(const std::string& text) = 0;
    virtual void beginrow(const std::string& prefix, const std::string& separator) = 0;
    virtual void text(const std::string& s) = 0;
    virtual void number(int32_t v) = 0;
    virtual void flag(bool b) = 0;
    virtual void weight(float w) = 0;
    virtual void endrow() = 0;
};

// The rows hashed as they come, by their values rather than their text (64-bit FNV-1a over the
// bytes, each value tagged by its kind and texts by their length), so that no number is
// formatted: any value that would change the written text changes the hash.
class tvnahash : public tvnarows {
public:
    void line(const std::string& text) override { tagged('L', text.data(), text.size()); }
    void beginrow(const std::string&, const std::string&) override { tag('R'); }
    void text(const std::string& s) override { tagged('T', s.data(), s.size()); }
    void number(int32_t v) override { tagged('N', &v, sizeof v); }
    void flag(bool b) override { tag(b ? 'Y' : 'F'); }
    void weight(float w) override { tagged('W', &w, sizeof w); }
    void endrow() override { tag('E'); }
    void tag(char c) { add(&c, 1); }
    uint64_t hash() const { return hash_; }

private:
    void tagged(char c, const void* data, std::size_t size) {
        tag(c);
        const uint64_t n = size;
        add(&n, sizeof n);
        add(data, size);
    }
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t k = 0; k < size; ++k) {
            hash_ ^= bytes[k];
            hash_ *= 1099511628211ULL;
        }
    }

    uint64_t hash_ = 14695981039346656037ULL;
};

// The rows written to a file, and hashed on the way so that a save has its fingerprint without
// a second pass over the network.
class tvnafile : public tvnahash {
public:
    explicit tvnafile(textrec& f) : f_(f) {}
    void line(const std::string& text) override {
        tvnahash::line(text);
        f_.writeln(text);
    }
    void beginrow(const std::string& prefix, const std::string& separator) override {
        tvnahash::beginrow(prefix, separator);
        row_ = prefix;
        separator_ = separator;
        first_ = true;
    }
    void text(const std::string& s) override {
        tvnahash::text(s);
        field(quote(s));
    }
    void number(int32_t v) override {
        tvnahash::number(v);
        field(numtext(v));
    }
    void flag(bool b) override {
        tvnahash::flag(b);
        field(vnabooltext(b));
    }
    void weight(float w) override {
        tvnahash::weight(w);
        field(vnaweighttext(w));
    }
    void endrow() override {
        tvnahash::endrow();
        f_.writeln(row_);
    }

private:
    void field(const std::string& s) {
        if (!first_) row_ += separator_;
        row_ += s;
        first_ = false;
    }

    textrec& f_;
    std::string row_;
    std::string separator_;
    bool first_ = true;
};

// The fingerprint of a save whose rows went through rows: which nodes and ties are deleted
// joins them, since what the other choices of a save write depends on it.
tnetworkfingerprint fingerprintof(tvnahash& rows, int32_t what) {
    rows.tag('D');
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode* p = graph.node(i);
        rows.tag(p == nullptr ? '-' : p->alive ? '1' : '0');
    }
    rows.tag('|');
    for (int32_t k = 1; k <= graph.nl; ++k) rows.tag(graph.link(k)->alive ? '1' : '0');
    return {what, rows.hash()};
}

std::vector<int32_t> vnanodeschosen(int32_t what) {
    std::vector<int32_t> nodes;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.node(i) == nullptr) continue;
        if (what == 0 || graph.nodeavail(i)) nodes.push_back(i);
    }
    return nodes;
}

std::vector<int32_t> vnatieschosen(int32_t what) {
    std::vector<int32_t> ties;
    for (int32_t k = 1; k <= graph.nl && what != 2; ++k) {
        const TLink& l = *graph.link(k);
        bool chosen = true;
        if (what == 1) {
            chosen = l.f != nullptr && l.t != nullptr && l.f->getavailable() && l.t->getavailable();
        } else if (what == 3) {
            chosen = graph.linkavail(k);
        }
        if (chosen) ties.push_back(k);
    }
    return ties;
}

void writevnanodedata(tvnarows& f, const std::vector<int32_t>& nodes, const std::string& d) {
    const int32_t nattr = graph.alist.count();
    if (nattr == 0) return;
    f.line("*Node data");
    f.beginrow("", ", ");
    for (int32_t a = 0; a < nattr; ++a) f.text(graph.alist[a]);
    f.endrow();
    for (int32_t i : nodes) {
        const tnode& p = *graph.node(i);
        f.beginrow("", d);
        for (int32_t a = 0; a < nattr; ++a) f.text(trim(p.getattrib(a)));
        f.endrow();
    }
}

void writevnanodeproperties(tvnarows& f, const std::vector<int32_t>& nodes) {
    f.line("*Node properties");
    f.line("ID x y color shape size labeltext labelsize labelcolor gapx gapy active rimsize "
           "rimcolor");
    for (int32_t i : nodes) {
        const tnode& p = *graph.node(i);
        f.beginrow("", " ");
        f.text(trim(p.key));
        for (int32_t v : {p.x, p.y, p.color, int32_t(p.shape), p.size}) f.number(v);
        f.text(trim(p.labeltext));
        for (int32_t v : {p.font.size, p.font.color, p.gapx, p.gapy}) f.number(v);
        f.flag(p.active);
        f.number(p.rimsize);
        f.number(p.rimcolor);
        f.endrow();
    }
}

void writevnatiedata(tvnarows& f, const std::vector<int32_t>& ties, const std::string& d) {
    // The file relation a load appends is not saved: loading the file again appends it anew.
    int32_t k = graph.rlist.count();
    if (k > 0 && graph.rlist[k - 1].rfind('*', 0) == 0) --k;
    f.line("*Tie data");
    f.beginrow("FROM TO ", d);
    for (int32_t r = 0; r < k; ++r) f.text(graph.rlist[r]);
    f.endrow();
    for (int32_t link : ties) {
        const TLink& l = *graph.link(link);
        if (l.f == nullptr || l.t == nullptr) continue;
        // Without a relation to write the row holds the two ends only; a load gives them the
        // file relation.
        f.beginrow("", d);
        f.text(trim(l.f->key));
        f.text(trim(l.t->key));
        for (int32_t r = 1; r <= k; ++r) f.weight(l.getweight(r));
        f.endrow();
    }
}

void writevnatieproperties(tvnarows& f, const std::vector<int32_t>& ties) {
    f.line("*Tie properties");
    f.line("FROM TO color size headcolor headsize active");
    for (int32_t link : ties) {
        const TLink& l = *graph.link(link);
        f.beginrow("", " ");
        if (l.f != nullptr && l.t != nullptr) {
            f.text(trim(l.f->key));
            f.text(trim(l.t->key));
            for (int32_t v : {l.color, l.size, l.headcolor, l.headsize}) f.number(v);
            f.flag(l.active);
        }
        f.endrow();
    }
}

// The rows of a VNA file of the network, what and delimiter as savevna takes them.
void writevna(tvnarows& f, int32_t what, int32_t delimiter) {
    const std::string d = delimiter == 1 ? "," : " ";
    const std::vector<int32_t> nodes = vnanodeschosen(what);
    const std::vector<int32_t> ties = vnatieschosen(what);
    writevnanodedata(f, nodes, d);
    writevnanodeproperties(f, nodes);
    writevnatiedata(f, ties, d);
    writevnatieproperties(f, ties);
}

}  // namespace

void savevna(const std::string& fn, int32_t what, int32_t delimiter) {
    textrec f;
    if (!vnaopenoutput(f, fn)) return;
    tvnafile rows(f);
    writevna(rows, what, delimiter);
    if (f.close() != 0) {
        errorcode = 1;
    } else if (errorcode == 0) {
        savedfile = fn;
        savedfingerprint = fingerprintof(rows, what);
        // The window names the file the network is now kept in, as the save question does.
        networkhost().setcaption(loadedcaption(fn, ""));
    }
}

tnetworkfingerprint networkfingerprint(int32_t what) {
    tvnahash rows;
    // The delimiter changes no value written.
    writevna(rows, what, 0);
    return fingerprintof(rows, what);
}

// ---- Attribute table --------------------------------------------------------------------------

namespace {

bool loadattributetablefile() {
    const std::string fn = attributefile;
    tstringdb t;
    tfoundsections found{};
    if (!readvnatables(fn, t, t, t, t, found, setofstarcommand{stnodedata}, 0, &messages())) {
        errordlg("Can't seem to open " + fn);
        return false;
    }
    int32_t idcol = t.getvarnum("id", false, "", false);
    if (idcol < 0) {
        const std::string name = askstring("Can't find ID column -- which is it? (enter variable label)");
        idcol = name.empty() ? -1 : t.getvarnum(name, false, "", false);
        if (idcol < 0) idcol = 1;
    }

    const int32_t rows = vnarows(t);
    lvector labels;
    if (rows > 0) {
        labels.setdefaultvalues(rows, false);
        for (int32_t r = 1; r <= rows; ++r) labels.sput(r, trim(t.Cells(idcol, r)));
    }
    // rowof[i]: the row of node i, 0 for none.
    std::vector<int32_t> rowof(std::size_t(graph.np) + 1, 0);
    if (t.RowCount() != graph.np + 1 || labelsdiffer(labels)) {
        std::vector<int32_t> map;
        int32_t nmatch = 0;
        matchrowlabels(labels, map, nmatch);
        if (nmatch == 0) {
            errordlg("Labels in attribute file do not match labels in network at all.");
            return false;
        }
        if (nmatch >= graph.np) {
            warning("Attributes loaded by matching row labels with network node labels.");
        } else {
            warning("The labels in the attribute data do not wholly match up with network. Data "
                    "may be wrong. Danger.");
        }
        for (int32_t i = 1; i <= graph.np; ++i) {
            const int32_t id = graph.node(i)->ID;
            if (id >= 0 && std::size_t(id) < map.size()) rowof[std::size_t(i)] = map[std::size_t(id)];
        }
    } else {
        for (int32_t i = 1; i <= graph.np; ++i) rowof[std::size_t(i)] = i;
    }

    // Every column but the one holding the IDs, wherever that is.
    for (int32_t c = 0; c < t.ColCount(); ++c) {
        if (c == idcol) continue;
        const int32_t a = graph.GetAttributePosition(t.Cells(c, 0), true);
        for (int32_t i = 1; i <= graph.np; ++i) {
            const int32_t r = rowof[std::size_t(i)];
            graph.node(i)->safeputattrib(a, r >= 1 && r <= rows ? t.Cells(c, r) : "?");
        }
    }
    graph.currentattr = graph.alist.count() - 1;
    datachanged();
    return true;
}

}  // namespace

bool loadattributetable() {
    return loadended(loadattributetablefile());
}

}  // namespace gravlin
