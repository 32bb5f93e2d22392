#include "network/ug2kinemage.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/uheader.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/usmatrix.h"
#include "lib/utextfile.h"
#include "lib/utivec.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/ug2procrustes.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using real = long double;

tprogramstarter* installedstarter = nullptr;

std::string twodigits(int32_t v) {
    return padleft(intstr(v, 0), 2, U'0');
}

// "dd mmm yy hh:mm:ss" with English month names, whatever the locale.
std::string kinemagedate(const clockdate& c) {
    static const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string month = c.month >= 1 && c.month <= 12 ? months[std::size_t(c.month - 1)] : "";
    return twodigits(c.day) + " " + month + " " + twodigits(((c.year % 100) + 100) % 100) + " " +
           twodigits(c.hour) + ":" + twodigits(c.minute) + ":" + twodigits(c.second);
}

// A label as a point identifier: a brace would end the identifier early and the rest of the
// line would be read as numbers, so braces become parentheses.
std::string safelabel(std::string label) {
    std::replace(label.begin(), label.end(), '{', '(');
    std::replace(label.begin(), label.end(), '}', ')');
    return label;
}

std::string lowercase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The name of the dataset a matrix was read from ("" when none).
const std::string& datasetlabel(const smatrix& m) {
    return m.df.indf.uf.name;
}

// The three coordinates of row i, each as a blank and 4 decimals.
std::string pointtext(const smatrix& crd, int32_t i) {
    std::string text;
    for (int32_t j = 1; j <= 3; ++j) text += " " + realstr(crd.fget(i, j), 0, 4);
    return text;
}

// Every cell of crd mapped onto 0..9 by one minimum and one maximum over all cells; a zero
// range puts every cell in the middle.
void rescaletonine(smatrix& crd) {
    real mn = 1E35L, mx = -1E35L;
    for (int32_t i = 1; i <= crd.nr; ++i) {
        for (int32_t j = 1; j <= crd.nc; ++j) {
            mn = std::min(mn, crd.fget(i, j));
            mx = std::max(mx, crd.fget(i, j));
        }
    }
    for (int32_t i = 1; i <= crd.nr; ++i)
        for (int32_t j = 1; j <= crd.nc; ++j)
            crd.fput(i, j, mx > mn ? (crd.fget(i, j) - mn) * 9 / (mx - mn) : 4.5L);
}

void writeheader(textrec& f, const std::string& fn, const smatrix& adj, const smatrix& crd) {
    f.writeln("@text");
    f.writeln("Mage file " + fn);
    f.writeln(" created on ");
    f.writeln(kinemagedate(currentdate()));
    f.writeln("by Tabrix 5 for Windows");
    f.writeln(lowercase(productname));
    if (!datasetlabel(adj).empty()) f.writeln("Adjacency matrix: " + datasetlabel(adj));
    if (!datasetlabel(crd).empty()) f.writeln("Coordinate matrix: " + datasetlabel(crd));
    f.writeln();
    f.writeln("@kinemage 0");
    f.writeln("@caption");
    f.writeln(adj.title);
    f.writeln("@fontsizelabel " + intstr(20, 0));
    f.writeln("@zoom 1.00");
    f.writeln("@thickline");
    f.writeln("@zclipoff");
    f.writeln("@group {" + fn + "} animate movieview=1");
}

void writepoints(textrec& f, const smatrix& crd) {
    f.writeln("@subgroup {nodes} dominant");
    f.writeln("@balllist 0 color=sky radius=" + realstr(0.15L, 0, 3));
    for (int32_t i = 1; i <= crd.nr; ++i)
        f.writeln("{" + intstr(i, 0) + " " + safelabel(crd.rdvn.sget(i)) + "}" + pointtext(crd, i));
    f.writeln("@subgroup {labels} dominant");
    f.writeln("@labellist 0 color=yellow");
    for (int32_t i = 1; i <= crd.nr; ++i)
        f.writeln("{" + safelabel(crd.rdvn.sget(i)) + "}" + pointtext(crd, i));
}

void writeties(textrec& f, smatrix& adj, const smatrix& crd) {
    bool symmetric = false;
    adj.checksymmetry(symmetric);
    f.writeln("@subgroup {ties} dominant");
    f.writeln(std::string(symmetric ? "@vectorlist" : "@arrowlist") +
              " {ties} color=white radius=" + realstr(0.25L, 0, 3) + " width=" + intstr(2, 0) +
              " angle=" + intstr(20, 0));
    const bool twomode = crd.nr == adj.nr + adj.nc;
    for (int32_t i = 1; i <= adj.nr; ++i) {
        for (int32_t j = symmetric ? i + 1 : 1; j <= adj.nc; ++j) {
            if (i == j || !(adj.fget(i, j) > 0)) continue;
            f.writeln("P " + pointtext(crd, i));
            f.writeln("  " + pointtext(crd, twomode ? adj.nr + j : j));
        }
    }
}

// The available nodes' rows of crd (labels their label texts) and the adjacency of the
// available ties among them.
void availablepart(const smatrix& crd, smatrix& kept, smatrix& adj) {
    std::vector<int32_t> row(std::size_t(graph.np) + 1, 0);
    int32_t m = 0;
    for (int32_t i = 1; i <= graph.np; ++i)
        if (graph.nodeavail(i)) row[std::size_t(i)] = ++m;
    kept.allocsize(m, 3);
    adj.allocsize(m, m);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const int32_t r = row[std::size_t(i)];
        if (r == 0) continue;
        for (int32_t j = 1; j <= 3; ++j) kept.fput(r, j, crd.fget(i, j));
        kept.rdvn.sput(r, graph.node(i)->labeltext);
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        if (f < 1 || f > graph.np || t < 1 || t > graph.np) continue;
        if (row[std::size_t(f)] > 0 && row[std::size_t(t)] > 0)
            adj.fput(row[std::size_t(f)], row[std::size_t(t)], 1);
    }
}

// The listing of one layout into the movie's file.
void listlayout(textrec& f, smatrix& crd) {
    crd.display(f, 80, "", -1, 3);
}

// The network's positions refined in three dimensions, its available part written to the
// kinemage file. Returns the writer's result.
int32_t refineandwrite() {
    smatrix crd, kept, adj;
    crd.allocsize(graph.np, 3);
    graph.xy2crd(crd, 2);
    refinecoordinates(crd, 2, 3);
    availablepart(crd, kept, adj);
    return writekinemage(kinemagefile, adj, kept);
}

void showlayout(const smatrix& crd) {
    graph.crd2xy(crd);
    graph.draw(true);
}

}  // namespace

// ---- Starting another program ------------------------------------------------------------------

tprogramstarter::~tprogramstarter() = default;

tprogramstarter* programstarter() {
    return installedstarter;
}

void installprogramstarter(tprogramstarter* starter) {
    installedstarter = starter;
}

void launchprogram(const std::string& program, const std::string& parameters,
                   const std::string& folder, int32_t show) {
    (void)show;
    if (installedstarter == nullptr || program.empty()) return;
    std::error_code error;
    const std::filesystem::path resolved =
        std::filesystem::absolute(std::filesystem::path(resolvefilename(program)), error);
    if (error) return;
    std::vector<std::string> arguments;
    if (!parameters.empty()) arguments.push_back(parameters);
    installedstarter->start(resolved.string(), arguments, folder);
}

// ---- Kinemage ------------------------------------------------------------------------------------

int32_t writekinemage(const std::string& fn, smatrix& adj, smatrix& crd) {
    textrec f;
    if (opentext(f, fn, 'w', true) != 0) return errorcode;
    rescaletonine(crd);
    writeheader(f, fn, adj, crd);
    writepoints(f, crd);
    writeties(f, adj, crd);
    errorcode = closetext(f);
    return errorcode;
}

void exporttomage() {
    if (graph.np < 1) {
        errormsg("You need to load a network first. <sigh>");
        errorcode = 1;
        return;
    }
    // Releasing the working matrices clears errorcode, so the result is set again after them.
    const int32_t result = refineandwrite();
    errorcode = result;
    // Without the file the viewer would open nothing, and the command would report success.
    if (result != 0) return;
    launchprogram(mageprogram, kinemagefile, currentfolder(), showmaximized);
}

// ---- The relation movie --------------------------------------------------------------------------

void relationmovie(const tivec& rels) {
    if (rels.n < 1) return;
    const std::string fn = "test.txt";
    textrec f;
    if (opentext(f, fn, 'w', true) != 0) return;
    graph.currentrel = rels.getvalue(1);
    smatrix crd;
    crd.allocsize(graph.np, 2);
    graph.xy2crd(crd, 2);
    refinecoordinates(crd, 0, 2);
    listlayout(f, crd);
    showlayout(crd);
    for (int32_t i = 2; i <= rels.n; ++i) {
        const int32_t rel = rels.getvalue(i);
        graph.currentrel = rel;
        graph.activatebywgt(rel, 1, 0);
        smatrix crd2, p;
        crd2.copy(crd);
        refinecoordinates(crd2, 0, 2);
        showlayout(crd2);
        listlayout(f, crd2);
        procrustes(p, crd, crd2);
        crd.copy(p);
        listlayout(f, p);
        showlayout(p);
    }
    closetext(f);
    networkhost().showtextfile(fn);
}

}  // namespace gravlin
