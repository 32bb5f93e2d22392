#include "network/gv_batch.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uparser.h"
#include "lib/uruntime.h"
#include "lib/utextfile.h"
#include "lib/utadjlist.h"
#include "network/gv_commands.h"
#include "network/gv_data.h"
#include "network/gv_export.h"
#include "network/gv_host.h"
#include "network/gv_openfile.h"
#include "network/ucentrality.h"
#include "network/ucolor.h"
#include "network/ug2layout.h"
#include "network/uholes.h"
#include "network/ushape.h"
#include "network/utgraph2.h"

namespace gravlin {

textrec batchlog;
const std::string batchcaption;

bool changefolder(const std::string& dir) {
    if (dir.empty()) return false;
    const std::filesystem::path folder(resolvefilename(dir));
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    std::filesystem::current_path(folder, ec);
    if (ec) return false;
    defaultfolder = dir;
    return true;
}

// ---- The command table ------------------------------------------------------------------------

const std::vector<std::string>& batchcommands() {
    static const std::vector<std::string> current{
        "unk",
        "loadv|openv",
        "savemeta",
        "nodesize",
        "nodeshape",
        "nodecolor",
        "labelsize",
        "imd",
        "savetabrixnet|@savetabrix",
        "savetbxatt|savetabrixatt",
        "lay|runlay",
        "colorbyattr|colornodebyattr|colornodesbyattr|color_node_by_attr",
        "close|exit|quit",
        "savejpg",
        "selectrel",
        "drawego",
        "egomeas|egonetmeas",
        "outattr|outputattr",
        "dyadiccon|outputcon|outcon|outputdyadic",
        "centrality",
        "@labels",
        "limitnodesto|filternodesto",
        "sizebyattr|sizenodebyattr|sizenodesbyattr",
        "savevna",
        "saveties|savelinks",
        "savenodes",
        "shapebyattr|shapenodeby|shapenodesby",
        "labelbyattr|labelnodesby|labelnodeby",
        "defaultfolder|folder|dir|defaultdir",
        "savebmp",
        "sym",
        "loadtbx",
    };
    static const std::vector<std::string> older = [] {
        std::vector<std::string> rows(current.begin(), current.begin() + 29);
        rows[8] = "savetabrixnet";
        return rows;
    }();
    return olderbuild ? older : current;
}

int32_t batchcommandindex(const std::string& word) {
    const std::vector<std::string>& rows = batchcommands();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (matchkey(word, rows[k], true)) return static_cast<int32_t>(k);
    }
    return 0;
}

std::string batchlogname(const std::string& fn) {
    const std::string log = datasetbasename(fn) + ".log";
    std::error_code ec;
    const bool isscript =
        std::filesystem::equivalent(resolvefilename(log), resolvefilename(fn), ec);
    return isscript ? fn + ".log" : log;
}

// ---- The rows ---------------------------------------------------------------------------------

namespace {

constexpr int32_t closerow = 12;

// Whether a command of the running script failed: the run then answers false at its end.
bool batchfailed = false;

void logline(const std::string& text) {
    batchlog.writeln(text);
}

// A command that failed: its reason goes to the log and the run will answer false.
void logfailure(const std::string& text) {
    logline(text);
    batchfailed = true;
}

// The argument text of a line: what follows the command word, without surrounding blanks (the
// original platform ignored trailing blanks in file names).
std::string restof(const parser& words) {
    return trim(words.getbuffer());
}

// The next word as an Integer; def when there is none or it is not one.
int32_t nextintegerword(parser& words, int32_t def) {
    const std::string word = words.nextword();
    int32_t value = 0;
    return !word.empty() && valinteger(word, value) == 0 ? value : def;
}

// The attribute the name (double quotes removed) names, ignoring case; -1, with the log line,
// when there is none.
int32_t batchattribute(const std::string& text) {
    const std::string name = removechar(text, U'"');
    const int32_t a = graph.GetAttributePosition(name, false);
    if (a < 0) logfailure("Can't find attribute " + name);
    return a;
}

void batchloadvna(parser& words) {
    const std::string name = restof(words);
    vnafile = name;
    if (loadvna(name)) {
        marknetworksaved(name);
        networkhost().setcaption(loadedcaption(name, ""));
    } else {
        logfailure("Unable to load " + name);
    }
}

void batchsavemeta(parser& words) {
    const std::string name = restof(words);
    savemetafile(name.empty() ? vnafile + ".emf" : name, vnafile);
}

void batchsavetabrixnet(parser& words) {
    savenetworkdataset(restof(words));
}

void batchsavetabrixatt(parser& words) {
    saveattributedataset(restof(words));
}

void batchlay(parser&) {
    springembedding(true, componentdistance, maxiterations, squareddistances);
}

// The available nodes take the look of their value's class (first appearance among them, as
// colorbyattrib and shapebyattrib number them); the others the given look.
void batchlookbyattribute(parser& words, bool shapes) {
    const int32_t a = batchattribute(restof(words));
    if (a < 0) {
        errorcode = 1;
        return;
    }
    if (shapes) {
        graph.shapebyattrib(a);
    } else {
        graph.colorbyattrib(a);
    }
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) continue;
        if (shapes) {
            graph.node(i)->shape = shplus;
        } else {
            graph.node(i)->color = clWhite;
        }
    }
}

void batchcolorbyattr(parser& words) {
    batchlookbyattribute(words, false);
}

void batchshapebyattr(parser& words) {
    batchlookbyattribute(words, true);
}

void batchclose(parser&) {
    networkhost().closemainwindow();
}

void batchsavejpg(parser& words) {
    savejpeg(restof(words), batchcaption);
}

void batchsavebmp(parser& words) {
    savebitmap(restof(words), batchcaption);
}

void batchselectrel(parser& words) {
    const std::string name = words.nextword();
    const int32_t r = graph.getrelationid(name, false);
    if (r == 0) {
        errorcode = 1;
        logfailure("Can't find relation " + name);
        return;
    }
    int32_t available = 0;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = graph.link(k);
        l->setavailable(l->istie(r, 1, 0));
        if (graph.linkavail(k)) ++available;
    }
    logline("Number of ties in relation " + name + ": " + intstr(available, 0));
}

void batchdrawego(parser& words) {
    const std::string key = restof(words);
    const int32_t ego = graph.findnode(key, false);
    if (ego == 0) {
        logfailure("could not find egonet " + key + " perhaps case is wrong?");
        return;
    }
    if (showegonet(ego)) graph.draw(true);
}

void batchegomeas(parser&) {
    holesattributes();
}

// The listing's name: the first word, ".vna" added when its file name has no extension.
std::string listingname(const std::string& word) {
    return datasetbasename(word) == word ? word + ".vna" : word;
}

void batchoutattr(parser& words) {
    Tquickparser items;
    items.setbuffer(words.getbuffer());
    const std::string name = listingname(items.getnextword());
    std::vector<int32_t> listed;
    const bool named = !items.bufferisempty();
    while (!items.bufferisempty()) {
        const int32_t a = graph.GetAttributePosition(items.getnextword(), false);
        if (a >= 0) listed.push_back(a);
    }
    for (int32_t a = 0; !named && a < graph.alist.count(); ++a) listed.push_back(a);
    textrec f;
    if (opentext(f, name, 'w', false) != 0) {
        logfailure("Unable to open file " + name);
        return;
    }
    std::string header = csvfield("ID");
    for (int32_t a : listed) header += "," + csvfield(graph.alist[a]);
    f.writeln(header);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        std::string line = csvfield(p.key) + ", ";
        for (std::size_t k = 0; k < listed.size(); ++k)
            line += (k > 0 ? "," : "") + csvfield(p.getattrib(listed[k]));
        f.writeln(line);
    }
    closetext(f);
}

void batchdyadiccon(parser& words) {
    const std::string word = words.nextword();
    const std::string name = word.empty() ? "DyadicConstraint.txt" : word;
    tadjlist z;
    if (!graph.getadjacencyarcs(z)) {
        analysisoutofmemory();
        return;
    }
    if (!enoughmemory("the dyadic constraint table", z.nr, z.nr, sizeof(float))) return;
    tstructuralholes holes;
    if (holes.run(z) != 0) {
        analysisoutofmemory();
        return;
    }
    textrec f;
    if (opentext(f, name, 'w', false) != 0) {
        logfailure("Unable to open file " + name);
        return;
    }
    holes.con.writecsv(f);
    closetext(f);
}

void batchcentrality(parser& words) {
    if (matchkey(words.nextword(), "dir|asym|nonsym", true)) {
        directedcentrality(nullptr, 0);
    } else {
        undirectedcentrality(nullptr, 0);
    }
}

void batchlabels(parser& words) {
    const bool show = matchkey(words.nextword(), "on|yes|true", true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& p = *graph.node(i);
        if (p.active) p.labelvisible = show;
    }
}

void batchlimitnodesto(parser& words) {
    const bool all = restof(words).empty();
    for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->active = all;
    while (!restof(words).empty()) {
        const std::string key = words.nextword();
        const int32_t i = key.empty() ? 0 : graph.findnode(key, true);
        if (i > 0) graph.node(i)->active = true;
    }
}

void batchsizebyattr(parser& words) {
    const int32_t a = batchattribute(words.nextword());
    if (a < 0) return;
    const int32_t minimum = nextintegerword(words, 6);
    const int32_t maximum = nextintegerword(words, 20);
    graph.sizebyattrib(a, minimum, maximum);
}

void batchsavevna(parser& words) {
    const std::string name = restof(words);
    vnafile = name;
    errorcode = 0;
    savevna(name, 0, 1);
    if (errorcode != 0) logfailure("Unable to save " + name);
}

void batchsaveties(parser& words) {
    savetiesxml(restof(words), 0);
}

void batchsavenodes(parser& words) {
    savenodesxml(restof(words), 0);
}

void batchlabelbyattr(parser& words) {
    const int32_t a = batchattribute(words.nextword());
    if (a < 0) return;
    graph.labelbyattrib(a, nextintegerword(words, 2));
}

void batchfolder(parser& words) {
    const std::string name = restof(words);
    if (!changefolder(name)) logfailure("Can't find folder " + name);
}

void batchsym(parser& words) {
    networkhost().symmetrize(matchkey(words.nextword(), "min|int", true) ? 0 : 1);
}

void batchloadtbx(parser& words) {
    const std::string name = restof(words);
    networkfile = name;
    bool hascoords = false;
    if (loadnetwork(hascoords, 1, 0.00001f, 1E36f)) {
        marknetworksaved(name);
        networkhost().setcaption(loadedcaption(name, ""));
    } else {
        logfailure("Unable to load " + name);
    }
}

void batchimd(parser&) {
    imdrecipe();
}

using batchroutine = void (*)(parser& words);

// A row of the command table: its routine (null where it does nothing), whether it acts on the
// network (on an empty one it fails with the window's text and ends the script), whether it
// changes the looks, so that the picture is drawn anew after it and a picture saved next shows
// what the window would, and whether the network the script found is gone after it.
struct batchrow {
    batchroutine routine = nullptr;
    bool needsnetwork = false;
    bool redraws = false;
    bool dropsnetwork = false;
};

constexpr batchrow noop{};
// A load: it needs no network, replaces the one there is, and the picture shows what it read.
constexpr batchrow loads(batchroutine r) { return {r, false, true, true}; }
// Changes the network's looks, places or shown parts.
constexpr batchrow restyles(batchroutine r) { return {r, true, true}; }
// Reads the network (analyses, files, pictures) without changing what the picture shows.
constexpr batchrow uses(batchroutine r) { return {r, true, false}; }
// Acts on the program, not the network.
constexpr batchrow sets(batchroutine r) { return {r, false, false}; }
// Ends the program, and the network with it.
constexpr batchrow ends(batchroutine r) { return {r, false, false, true}; }

// Row k of the command table.
constexpr std::array<batchrow, 32> batchrows{
    noop,                          // 0 unk
    loads(batchloadvna),           // 1
    uses(batchsavemeta),           // 2
    noop,                          // 3 nodesize
    noop,                          // 4 nodeshape
    noop,                          // 5 nodecolor
    noop,                          // 6 labelsize
    restyles(batchimd),            // 7
    uses(batchsavetabrixnet),      // 8
    uses(batchsavetabrixatt),      // 9
    restyles(batchlay),            // 10
    restyles(batchcolorbyattr),    // 11
    ends(batchclose),              // 12
    uses(batchsavejpg),            // 13
    restyles(batchselectrel),      // 14
    restyles(batchdrawego),        // 15
    uses(batchegomeas),            // 16
    uses(batchoutattr),            // 17
    uses(batchdyadiccon),          // 18
    uses(batchcentrality),         // 19
    restyles(batchlabels),         // 20
    restyles(batchlimitnodesto),   // 21
    restyles(batchsizebyattr),     // 22
    uses(batchsavevna),            // 23
    uses(batchsaveties),           // 24
    uses(batchsavenodes),          // 25
    restyles(batchshapebyattr),    // 26
    restyles(batchlabelbyattr),    // 27
    sets(batchfolder),             // 28
    uses(batchsavebmp),            // 29
    restyles(batchsym),            // 30
    loads(batchloadtbx),           // 31
};

// The row of a script line, words left at its argument text; -1 when its command word matches
// no row. An empty word, and a comment (a word beginning with "#"), are row 0, which does
// nothing.
int32_t batchrowof(const std::string& line, parser& words) {
    words.setbuffer(line);
    words.getnextword();
    const std::string& word = words.lasttoken;
    if (word.empty() || word[0] == '#') return 0;
    const int32_t index = batchcommandindex(word);
    if (index == 0 && !matchkey(word, batchcommands()[0], true)) return -1;
    return index;
}

// Runs one line; false once the script is to stop.
bool runbatchline(const std::string& line) {
    parser words;
    const int32_t index = batchrowof(line, words);
    if (index < 0) {
        logfailure("Unknown command " + words.lasttoken);
        return true;
    }
    const batchrow& row = batchrows[static_cast<std::size_t>(index)];
    if (row.routine == nullptr) return true;
    // The window refuses these commands with the same text; here the script ends on it.
    if (row.needsnetwork && (!networkloaded || graph.np == 0))
        throw std::runtime_error(nonetworktext);
    row.routine(words);
    if (row.redraws) graph.draw(true);
    return index != closerow;
}

// While a script runs, the text of every error box also goes to its log: a loader or writer
// that fails says why in a box, and a run without a window has no other witness of it.
class tloggederrors : public forwardingmessages {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        if (kind == boxkind::error) logfailure(text);
        return forwardingmessages::box(kind, text, buttons);
    }
};

// The end of every run, also one that an error ends; the log is closed even when the redraw
// fails.
void finishbatch() {
    struct logcloser {
        ~logcloser() { closetext(batchlog); }
    } closer;
    graph.draw(true);
}

}  // namespace

bool batchdropsnetwork(const std::string& fn) {
    textrec script;
    script.assign(fn);
    if (script.reset() != 0) return false;
    while (!script.eof()) {
        parser words;
        const int32_t index = batchrowof(script.readln(), words);
        if (index >= 0 && batchrows[static_cast<std::size_t>(index)].dropsnetwork) return true;
    }
    return false;
}

bool runbatch(const std::string& fn) {
    textrec script;
    if (opentext(script, fn, 'r', true) != 0) return false;
    if (opentext(batchlog, batchlogname(fn), 'w', true) != 0) return false;
    batchfailed = false;
    // No one is there to answer a reader's question.
    const unattendedscope nobody;
    tloggederrors errors;
    const scopedmessageservice logging(&errors);
    try {
        while (!script.eof()) {
            if (!runbatchline(script.readln())) break;
        }
    } catch (const std::exception& e) {
        // The reason goes to the log too: a script run without a window has no other witness.
        logline(e.what());
        finishbatch();
        throw;
    } catch (...) {
        finishbatch();
        throw;
    }
    finishbatch();
    return !batchfailed;
}

// ---- The imd recipe ---------------------------------------------------------------------------

namespace {

// Attribute a of node p trimmed: VNA values carry the blanks that pad numbers.
std::string trimmedattribute(const tnode& p, int32_t a) {
    return trim(p.getattrib(a));
}

// base + span x (v - mn) / (mx - mn), rounded half to even.
int32_t scaled(long double v, long double mn, long double mx, int32_t span, int32_t base) {
    return static_cast<int32_t>(std::lrint(span * (v - mn) / (mx - mn))) + base;
}

}  // namespace

void imdcaption() {
    graph.putstr(100, 100, vnafile);
}

void imdfontsize() {
    fontsize = 18;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) graph.node(i)->font.size = 18;
    }
}

void imdlayout() {
    mdslayout(true, 2, 3, 0);
}

void imdnoarrows() {
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (graph.linkavail(k)) graph.link(k)->usearrows = false;
    }
}

void imdsizes() {
    std::vector<long double> value(std::size_t(graph.np) + 1, 1E38L);
    long double mn = 1E36L, mx = -1E36L;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        if (!p.alive) continue;
        const long double v = getfloatdef(trimmedattribute(p, 8), 1E38L);
        value[std::size_t(i)] = v;
        if (v >= 1E37L) continue;
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    const bool spread = mx - mn > 0;
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& p = *graph.node(i);
        if (!p.alive) continue;
        const long double v = value[std::size_t(i)];
        if (!spread) {
            p.size = nodesize;
        } else if (v < 1E37L) {
            p.size = scaled(v, mn, mx, 12, 8);
        } else {
            p.size = 0;
        }
    }
}

void imdcolors() {
    static constexpr std::array<TColor, 5> colors{clRed, clYellow, clGreen, clBlue, clPurple};
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& p = *graph.node(i);
        if (!p.alive) continue;
        const int32_t k = getintdef(trimmedattribute(p, 7), 0);
        p.color = k >= 1 && k <= 5 ? colors[std::size_t(k - 1)] : clWhite;
    }
}

void imdshapes() {
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& p = *graph.node(i);
        if (!p.alive) continue;
        const int32_t k = getintdef(trimmedattribute(p, 3), 0);
        p.shape = k == 1 ? shcircle : k == 2 ? shsquare : shuptriangle;
    }
}

void imdlinkwidths() {
    long double mn = 0, mx = 0;
    bool any = false;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const long double w = graph.link(k)->getweight(1);
        mn = any ? std::min(mn, w) : w;
        mx = any ? std::max(mx, w) : w;
        any = true;
    }
    const bool spread = mx - mn > 0.0000001L;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        TLink& l = *graph.link(k);
        l.size = spread ? scaled(l.getweight(1), mn, mx, 3, 1) : linksize;
    }
}

void imdrecipe() {
    imdcaption();
    imdfontsize();
    imdlayout();
    imdnoarrows();
    imdsizes();
    imdcolors();
    imdshapes();
    imdlinkwidths();
}

}  // namespace gravlin
