/*
 * Carries out the main window's commands on the global graph and settings. Guards show an error
 * box and answer false. Dialog edits and prompts are read through strictinteger, which turns a
 * conversion error into the error box and an empty optional. Small loops over available or all
 * nodes and links set one field and then redraw. Layout commands first copy dialog values into the
 * shared globals maxiterations and componentdistance, which the layout routines then read. The
 * k-core command chooses between a routine installed from outside and the current one.
 */
#include "network/gv_commands.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <utility>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_layoutdlgs.h"
#include "network/gv_registry.h"
#include "network/gv_smalldlgs.h"
#include "network/ucomponents.h"
#include "network/ug2anneal.h"
#include "network/ug2kinemage.h"
#include "network/ug2layout.h"
#include "network/ug2minissa.h"
#include "network/ug2scaling.h"
#include "network/ukcores.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Gower's scaling needs the full distance matrix; above this many nodes the spring button
// starts from the places as they are.
constexpr int32_t gowernodelimit = 300;

// Shows text and answers false, so each guard reads as "test || refused(text)"; when the test
// holds, no box appears.
bool refused(const char* text) {
    errordlg(text);
    return false;
}

// text by the strict integer conversion; its error text in the error box and nothing when it
// is no integer.
std::optional<int32_t> strictinteger(const std::string& text) {
    // Only runtime_error is caught, the conversion failure, which is shown as its own text; any
    // other exception reaches the caller.
    try {
        return strtoint(text);
    } catch (const std::runtime_error& e) {
        errordlg(e.what());
        return std::nullopt;
    }
}

// The titled size prompt starting at value; the integer typed on OK.
std::optional<int32_t> promptinteger(const char* title, const char* prompt, int32_t value) {
    // The current value is offered as the starting text; Cancel gives nullopt without an error
    // box, while a typed non-integer shows one.
    const std::optional<std::string> answer = messages().inputquery(title, prompt, intstr(value, 0));
    if (!answer) return std::nullopt;
    return strictinteger(*answer);
}

// Node numbers run from 1 to np inclusive, and f sees only available nodes.
template <class F>
void eachavailablenode(F f) {
    for (int32_t i = 1; i <= graph.np; ++i)
        if (graph.nodeavail(i)) f(*graph.node(i));
}

template <class F>
void eachavailablelink(F f) {
    for (int32_t k = 1; k <= graph.nl; ++k)
        if (graph.linkavail(k)) f(*graph.link(k));
}

// Visits every node whatever its availability, so restore-style commands can reach hidden nodes
// too.
template <class F>
void eachnode(F f) {
    for (int32_t i = 1; i <= graph.np; ++i) f(*graph.node(i));
}

template <class F>
void eachlink(F f) {
    for (int32_t k = 1; k <= graph.nl; ++k) f(*graph.link(k));
}

void redraw() {
    graph.draw(true);
}

// Fresh degrees, then each available node of degree deg handled by f; redraw.
template <class F>
void bydegree(int32_t deg, F f) {
    // Degrees are recomputed before the test, so deletions made since the last count are reflected
    // in which nodes match deg.
    graph.setdeg();
    eachavailablenode([&](tnode& n) {
        if (n.deg == deg) f(n);
    });
    redraw();
}

// Reads both ends without a check; filltielists drops links with a missing end before calling it.
std::string labeloftie(const TLink& l) {
    return l.f->labeltext + " - " + l.t->labeltext;
}

}  // namespace

// ---- Guards ------------------------------------------------------------------------------------

bool networkrequired() {
    return networkloaded || refused(nonetworktext);
}

bool dyadicdatarequired() {
    return networkloaded || refused(nodyadicdatatext);
}

bool coordinatesnetworkrequired() {
    return networkloaded || refused(nocoordinatesnetworktext);
}

// Tests the link count, not networkloaded, so a loaded network with no links is refused too.
bool linksrequired() {
    return graph.nl >= 1 || refused(nonetworktext);
}

// ---- Layouts -----------------------------------------------------------------------------------

void randomlayout() {
    const int32_t w = imagewidth();
    const int32_t h = imageheight();
    eachavailablenode([&](tnode& n) {
        n.x = randomint(w);
        n.y = randomint(h);
    });
    redraw();
}

void gowercommand() {
    if (!networkrequired()) return;
    {
        // The run lives in its own block, so its destructor closes the Stop dialog and resets the
        // bar before the redraw.
        tcommandrun run;
        run.phase("Scaling");
        gowerlayout(&run);
    }
    redraw();
}

void circlecommand() {
    if (networkrequired()) circlelayout();
}

void springpreset(tspringoptions& options) {
    // For example, startingconfig 2 with one node selected becomes 0, and so does -1 with nothing
    // selected.
    if (graph.getanyselected() || options.startingconfig < 0) options.startingconfig = 0;
}

bool readspringedits(const tspringoptions& options, int32_t& maxit, int32_t& compdist) {
    // The distance edit is read only after the iteration edit converts, so at most one error box
    // shows.
    const std::optional<int32_t> it = strictinteger(options.maxit);
    if (!it) return false;
    const std::optional<int32_t> cd = strictinteger(options.compdist);
    if (!cd) return false;
    // Outputs are written only after both reads succeed, so a failure leaves maxit and compdist as
    // the caller set them.
    maxit = *it;
    compdist = *cd;
    return true;
}

bool springembeddingcommand(const tspringoptions& options) {
    int32_t maxit = 0, compdist = 0;
    if (!readspringedits(options, maxit, compdist)) return false;
    maxiterations = maxit;
    componentdistance = compdist;
    // Only proximities item 1 turns squared distances on; any other item, including a negative
    // one, turns them off.
    squareddistances = options.proximities == 1;
    // The run lets events through, so the panel paints, at its first report.
    networkhost().showstopdialog();
    springembedding(options.startingconfig == 0, componentdistance, maxiterations,
                    squareddistances);
    return true;
}

void nonmetricmdscommand(tspringoptions& options) {
    if (!networkrequired()) return;
    springpreset(options);
    // Defaults fill only unchosen (negative) items and are set before the edits are read, so a
    // failed read still leaves them in options.
    if (options.criteria < 0) options.criteria = 1;
    if (options.proximities < 0) options.proximities = 0;
    int32_t maxit = 0, compdist = 0;
    if (!readspringedits(options, maxit, compdist)) return;
    maxiterations = maxit;
    componentdistance = compdist;
    // True, meaning start from current places, only for starting configuration item 0.
    nonmetricmdslayout(options.startingconfig == 0);
}

void mdslayoutbuttoncommand(const tspringoptions& options) {
    if (!networkrequired()) return;
    networkhost().showstopdialog();
    mdslayout(true, options.criteria, componentdistance, options.proximities);
}

void springembedder1command(const tspringoptions& options) {
    if (!networkrequired()) return;
    int32_t maxit = 0, compdist = 0;
    if (!readspringedits(options, maxit, compdist)) return;
    componentdistance = compdist;
    // The criterion is fixed at 3 here, whatever the dialog shows; only componentdistance is taken
    // from the edits.
    mdslayout(true, 3, componentdistance, options.proximities);
}

void mdsnoderepulsioncommand() {
    if (networkrequired()) mdslayout(true, 1, 3, 0);
}

void springbuttoncommand() {
    if (!linksrequired()) return;
    networkhost().showstopdialog();
    // The flag is cleared whatever the node count, so a network of 300 or more nodes on the first
    // press never gets the Gower start on later presses either.
    if (firstspringlayout) {
        firstspringlayout = false;
        if (!olderbuild && graph.np < gowernodelimit) gowerlayout();
    }
    springembedding(true, componentdistance, maxiterations, squareddistances);
}

// ---- Drawing area ------------------------------------------------------------------------------

void fittopicture() {
    // Without a picture, drawrect keeps its old rectangle and the nodes are still fitted to it.
    if (drawimage != nullptr) drawrect = TRect{0, 0, imagewidth(), imageheight()};
    sizenodes();
}

void refreshdrawing() {
    clearcanvas();
    sizenodes();
}

void recenterdrawing() {
    graph.recenter();
    redraw();
}

void arrowmove(int32_t xsign, int32_t ysign, bool big) {
    // With xsign -1, ysign 0 and big set, every available node shifts left by bigmovestep; signs
    // beyond ±1 multiply the step.
    const int32_t step = big ? bigmovestep : movestep;
    shiftnodes(xsign * step, ysign * step);
}

// ---- Deleting and restoring --------------------------------------------------------------------

void isolatesbutton() {
    // Isolates become inactive but stay alive, whereas the pendant and killisolates buttons set
    // alive false, which the restore/delete lists then show as deleted.
    bydegree(0, [](tnode& n) { n.active = false; });
}

void pendantsbutton() {
    bydegree(1, [](tnode& n) { n.alive = false; });
}

void killisolates() {
    bydegree(0, [](tnode& n) { n.alive = false; });
}

void selfloopsbutton(bool down) {
    eachlink([&](TLink& l) {
        // Links without a from-end are passed by; the flag is set in both directions, so releasing
        // the button shows every self-loop.
        if (l.f != nullptr && l.f == l.t) l.active = !down;
    });
    redraw();
}

void restorealldeletions() {
    // setavailable(true) restores both the active and alive flags, while activateall below touches
    // only active.
    eachnode([](tnode& n) { n.setavailable(true); });
    eachlink([](TLink& l) { l.setavailable(true); });
    redraw();
}

void activateall() {
    eachnode([](tnode& n) { n.active = true; });
    eachlink([](TLink& l) { l.active = true; });
    redraw();
}

void fillnodelists(tkeepdeletelists& lists) {
    std::vector<tkeepdeleteentry> alive, dead;
    // Every node is listed, available or not, and split only by alive; the text puts the 1-based
    // number first, such as "7) A".
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode* n = graph.node(i);
        tkeepdeleteentry e;
        e.text = intstr(i, 0) + ") " + n->labeltext;
        e.node = n;
        (n->alive ? alive : dead).push_back(std::move(e));
    }
    lists.fill(std::move(alive), std::move(dead));
}

void filltielists(tkeepdeletelists& lists) {
    std::vector<tkeepdeleteentry> alive, dead;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = graph.link(k);
        // A tie with a missing end is left out because its text needs both end labels.
        if (l->f == nullptr || l->t == nullptr) continue;
        tkeepdeleteentry e;
        e.text = labeloftie(*l);
        e.link = l;
        (l->alive ? alive : dead).push_back(std::move(e));
    }
    lists.fill(std::move(alive), std::move(dead));
}

void applykeepdelete(const tkeepdeletelists& lists) {
    // An entry carries either a node or a link, so both pointers are checked and one routine
    // serves both dialogs.
    const auto setalive = [](const tkeepdeletelist& list, bool alive) {
        for (const tkeepdeleteentry& e : list.entries()) {
            if (e.node != nullptr) e.node->alive = alive;
            if (e.link != nullptr) e.link->alive = alive;
        }
    };
    // Destination entries die first and source entries come alive second, so an item found in both
    // lists ends alive.
    setalive(lists.DstList, false);
    setalive(lists.SrcList, true);
}

// ---- Values and looks --------------------------------------------------------------------------

void reversevalues(const std::vector<int32_t>& relations) {
    for (int32_t r : relations) graph.reverseweights(r);
    redraw();
}

namespace {

// Both offsets read strictly; nothing when either is no integer (error box shown).
std::optional<std::pair<int32_t, int32_t>> readoffsets(const std::string& xtext,
                                                        const std::string& ytext) {
    // y is read only after x converts, so at most one error box shows, and either failure leaves
    // everything unchanged.
    const std::optional<int32_t> x = strictinteger(xtext);
    if (!x) return std::nullopt;
    const std::optional<int32_t> y = strictinteger(ytext);
    if (!y) return std::nullopt;
    return std::pair{*x, *y};
}

void writelabelgaps() {
    putreginteger("LabelGapX", labelgapx);
    putreginteger("LabelGapY", labelgapy);
}

}  // namespace

bool setlabelposition(const std::string& xtext, const std::string& ytext, bool savedefault) {
    const auto offsets = readoffsets(xtext, ytext);
    if (!offsets) return false;
    // The globals change only after both texts convert.
    std::tie(labelgapx, labelgapy) = *offsets;
    // Only available nodes take the new gaps; unavailable ones keep their old offsets.
    eachavailablenode([](tnode& n) {
        n.gapx = labelgapx;
        n.gapy = labelgapy;
    });
    redraw();
    if (savedefault) writelabelgaps();
    return true;
}

bool setdefaultlabelposition(const std::string& xtext, const std::string& ytext) {
    const auto offsets = readoffsets(xtext, ytext);
    if (!offsets) return false;
    std::tie(labelgapx, labelgapy) = *offsets;
    writelabelgaps();
    return true;
}

bool promptrimsize() {
    const auto size = promptinteger("Node Rim Properties", "Size of rims around nodes (in points):",
                                    noderimsize);
    if (!size) return false;
    // Only the nodes change; noderimsize, the prompt's starting value, stays, so the next prompt
    // offers the old default again.
    eachavailablenode([&](tnode& n) { n.rimsize = *size; });
    redraw();
    return true;
}

bool promptheadsize() {
    const auto size = promptinteger("Arrow Properties", "Size of arrowhead (in points):", headsize);
    if (!size) return false;
    // Unlike promptrimsize, the default changes too, so the next prompt starts at the new size.
    headsize = *size;
    eachavailablelink([](TLink& l) { l.headsize = headsize; });
    redraw();
    return true;
}

bool promptsharpness() {
    const auto degrees = promptinteger("Arrowhead Properties",
                                       "Sharpness of arrow head (in degrees):", sharpness);
    if (!degrees) return false;
    sharpness = *degrees;
    eachavailablelink([](TLink& l) { l.sharpness = sharpness; });
    redraw();
    return true;
}

namespace {

// A default-property prompt: target := the answer, written under setting when one is named.
bool promptdefault(const char* title, const char* prompt, int32_t& target,
                   const char* setting = nullptr) {
    const auto value = promptinteger(title, prompt, target);
    if (!value) return false;
    target = *value;
    // The rim, link, head and sharpness defaults pass no setting name and so are not saved.
    if (setting != nullptr) putreginteger(setting, target);
    return true;
}

}  // namespace

bool promptdefaultnodesize() {
    return promptdefault("Node Properties", "Size of nodes (in points):", nodesize, "NodeSize");
}

bool promptdefaultfontsize() {
    return promptdefault("Label Properties", "Size of font (in points):", fontsize, "FontSize");
}

bool promptdefaultrimsize() {
    return promptdefault("Node Rim Properties", "Size of rims around nodes (in points):",
                         noderimsize);
}

bool promptdefaultlinksize() {
    return promptdefault("Link Properties", "Width of line (in points):", linksize);
}

bool promptdefaultheadsize() {
    return promptdefault("Arrow Properties", "Size of arrowhead (in points):", headsize);
}

bool promptdefaultsharpness() {
    return promptdefault("Arrowhead Properties", "Sharpness of arrow head (in degrees):",
                         sharpness);
}

void setlinecolorgeneral(TColor color) {
    eachavailablelink([&](TLink& l) { l.color = color; });
    redraw();
}

void setheadcolorgeneral(TColor color) {
    eachavailablelink([&](TLink& l) { l.headcolor = color; });
    redraw();
}

void setbackground(TColor color) {
    backgroundcolor = color;
    redraw();
}

void setdefaultnodecolor(TColor color) {
    nodecolor = color;
    // The colour is stored through the integer setting writer.
    putreginteger("NodeColor", color);
}

void setdefaultfontcolor(TColor color) {
    fontcolor = color;
    putreginteger("FontColor", color);
}

void setdefaultrimcolor(TColor color) {
    noderimcolor = color;
}

void setdefaultlinkcolor(TColor color) {
    linkcolor = color;
}

void setdefaultheadcolor(TColor color) {
    headcolor = color;
}

bool togglelinklabels() {
    linklabelvisible = !linklabelvisible;
    // Every available link takes the new global state, so links whose label visibility differed
    // before now all match.
    eachavailablelink([](TLink& l) { l.labelvisible = linklabelvisible; });
    redraw();
    return linklabelvisible;
}

void repaintlabels() {
    // Each label is drawn over the current picture with no redraw, so nothing is cleared first.
    eachavailablenode([](tnode& n) { n.drawlabel(); });
}

void changelabelsizes(int32_t delta) {
    eachavailablenode([&](tnode& n) { n.font.size += delta; });
    redraw();
}

void changesymbolsizes(int32_t delta) {
    eachavailablenode([&](tnode& n) { n.size += delta; });
    redraw();
}

// ---- Analyses and files ------------------------------------------------------------------------

namespace {

void colorbycurrentattribute() {
    // -1 names the current attribute, the one the analysis has just stored.
    graph.colorbyattrib(-1);
    redraw();
}

}  // namespace

void isolatescommand() {
    // The analysis answers whether it stored a result; on false the colours and picture stay as
    // they are.
    if (isolatesattribute()) colorbycurrentattribute();
}

void blockscutpointscommand() {
    if (blockscutpoints()) colorbycurrentattribute();
}

bool readcoordinatesfile(const std::string& fn) {
    // The name is stored in the global that loadcoordinates reads, and it stays set even when the
    // load fails.
    coordinatesfile = fn;
    if (!loadcoordinates(1)) return false;
    redraw();
    return true;
}

bool readpajekattributes(const std::string& fn) {
    attributefile = fn;
    // No redraw follows; the answer is loadattributes' own.
    return loadattributes(2);
}

// ---- Mage --------------------------------------------------------------------------------------

namespace {

bool programexists(const std::string& name) {
    std::error_code error;
    // An empty name is refused before the filesystem call; the error_code overload makes a bad
    // path answer false instead of throwing.
    return !name.empty() && std::filesystem::is_regular_file(resolvefilename(name), error);
}

}  // namespace

void magecommand(const tprogramfinder& findprogram) {
    if (!programexists(mageprogram)) {
        // The finder runs only when the stored path is no regular file; its answer replaces
        // mageprogram even when it too is missing.
        mageprogram = findprogram("MAGE");
        if (!programexists(mageprogram)) return;
    }
    registermagepath(mageprogram);
    // errorcode is cleared first so a value left by an earlier command cannot be taken as this
    // export's failure.
    errorcode = 0;
    exporttomage();
    // The export reports its own failures (no network, a file that cannot be written); only a
    // clean export is announced.
    if (graph.np > 0 && errorcode == 0)
        messages().box(boxkind::plain,
                       std::string("Saved mage file ") + kinemagefile + " in folder " +
                           currentfolder(),
                       boxbuttons::ok);
}

// ---- K-cores --------------------------------------------------------------------------------

namespace {

// Starts empty and is consulted only when olderbuild is set.
kcoresroutine olderkcoresslot = nullptr;

}  // namespace

void setolderkcores(kcoresroutine routine) {
    olderkcoresslot = routine;
}

kcoresroutine olderkcores() {
    return olderkcoresslot;
}

void kcorescommand() {
    if (olderbuild && olderkcoresslot == nullptr) {
        errordlg("The older k-core routine is not installed.");
        return;
    }
    // Both routines end in datachanged only once the attribute is stored.
    const int32_t before = networkversion;
    if (olderbuild)
        olderkcoresslot();
    else
        kcoresattribute();
    if (networkversion == before) return;
    graph.colorbyattrib(-1);
    graph.sizebyattrib(-1, 6, 20);
}

}  // namespace gravlin
