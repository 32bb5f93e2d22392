/*
 * Applies one look to many nodes or links of the single network `graph` at once. Each node setter
 * stores the value in its global, writes it to every target node, draws, and only then writes the
 * setting when setasdefault is true. The target rule depends on graph.getanyselected() having
 * refreshed the selection before istarget or nodeavailorselected are consulted. The zoom and
 * margin readers pass the old value as the parser's fallback, so text that cannot be read leaves
 * it as it was. linewidthsbytiestrength maps each present relation weight linearly into
 * minlinewidth..maxlinewidth through scaledwidth.
 */
#include "network/gv_setlooks.h"

#include <algorithm>
#include <cmath>

#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Runs change on every target node.
template <typename F>
void eachtargetnode(F change) {
    // Runs before the loop so that the selection state the target test reads is current for this
    // call.
    graph.getanyselected();
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavailorselected(i)) change(*graph.node(i));
    }
}

// A missing end is never a target. With nothing selected, every available node counts; otherwise
// only the selected ones do. getanyselected must already have run.
bool istarget(const tnode* n) {
    if (n == nullptr) return false;
    return graph.noneselected ? n->getavailable() : n->getselected();
}

// The in-memory value has already changed by the time this runs; the flag only decides whether the
// setting is written as well.
void storecolor(const char* name, TColor c, bool setasdefault) {
    if (setasdefault) putregstring(name, intstr(c, 0));
}

void storeinteger(const char* name, int32_t value, bool setasdefault) {
    if (setasdefault) putreginteger(name, value);
}

// Runs change on every link, or only on the available ones.
template <typename F>
void eachlink(bool onlyactive, F change) {
    for (int32_t l = 1; l <= graph.nl; ++l) {
        if (!onlyactive || graph.linkavail(l)) change(*graph.link(l));
    }
}

// The width of a weight offset above the lowest, between minlinewidth and maxlinewidth, in
// wide arithmetic so that extreme bounds cannot overflow.
int32_t scaledwidth(double offset, double range) {
    // Example: with minlinewidth 1, maxlinewidth 7, range 10 and offset 5, nearbyint(5 * 6 / 10) =
    // 3, plus 1 gives 4. The clamp keeps the double inside int32_t before the cast.
    const double span = double(maxlinewidth) - double(minlinewidth);
    const double width = std::nearbyint(offset * span / range) + minlinewidth;
    return int32_t(std::clamp(width, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

void setnodecolor(TColor c, bool setasdefault) {
    // The global changes even when no node is a target.
    nodecolor = c;
    eachtargetnode([c](tnode& n) { n.color = c; });
    graph.draw(true);
    storecolor("NodeColor", c, setasdefault);
}

void setnodesize(int32_t size, bool setasdefault) {
    nodesize = size;
    eachtargetnode([size](tnode& n) { n.size = size; });
    graph.draw(true);
    storeinteger("NodeSize", size, setasdefault);
}

void setnodeshape(tshape shape, bool setasdefault) {
    nodeshape = shape;
    eachtargetnode([shape](tnode& n) { n.shape = shape; });
    graph.draw(true);
    storeinteger("NodeShape", shape, setasdefault);
}

void setlabelcolor(TColor c, bool setasdefault) {
    fontcolor = c;
    eachtargetnode([c](tnode& n) { n.font.color = c; });
    graph.draw(true);
    storecolor("FontColor", c, setasdefault);
}

void setlabelsize(int32_t size, bool setasdefault) {
    fontsize = size;
    eachtargetnode([size](tnode& n) { n.font.size = size; });
    graph.draw(true);
    storeinteger("FontSize", size, setasdefault);
}

void setrimcolor(TColor c, bool setasdefault) {
    noderimcolor = c;
    // Unlike the other node setters, this loop ignores the selection and reaches every available
    // node.
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) graph.node(i)->rimcolor = c;
    }
    graph.draw(true);
    storecolor("NodeRimColor", c, setasdefault);
}

void setlinesize(int32_t size, bool setasdefault) {
    linksize = size;
    // Refreshes the selection that istarget reads below.
    graph.getanyselected();
    for (int32_t l = 1; l <= graph.nl; ++l) {
        if (!graph.linkavail(l)) continue;
        TLink& link = *graph.link(l);
        // Both ends must be targets, so a link with only one selected end keeps its width.
        if (istarget(link.f) && istarget(link.t)) link.size = size;
    }
    graph.draw(true);
    storeinteger("LinkSize", size, setasdefault);
}

void setlabelstyle(int32_t ontopindex, int32_t timeindex, bool ontopdefault, bool timedefault) {
    // Only index 0 means on top; every other index turns it off. The setting is stored as 1 or 0.
    nodelabelontop = ontopindex == 0;
    nodelabeltime = timeindex;
    graph.draw(true);
    storeinteger("NodeLabelOnTop", nodelabelontop ? 1 : 0, ontopdefault);
    storeinteger("NodeLabelTime", nodelabeltime, timedefault);
}

void setarrowheads(bool onlyactive, bool on) {
    usearrows = true;
    eachlink(onlyactive, [on](TLink& link) { link.usearrows = on; });
    graph.draw(true);
}

void setnodelabels(bool onlyactive, bool on) {
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!onlyactive || graph.nodeavail(i)) graph.node(i)->labelvisible = on;
    }
    graph.draw(true);
}

void setlinkweights(bool onlyactive, bool visible) {
    eachlink(onlyactive, [visible](TLink& link) { link.labelvisible = visible; });
    graph.draw(true);
}

// Only the three global states change here; the per-link and per-node flags stay as they are.
void setdisplaystates(TCheckBoxState labels, TCheckBoxState weights, TCheckBoxState arrows) {
    shownodelabels = labels;
    showlinkweights = weights;
    showarrowheads = arrows;
    graph.draw(true);
}

std::string zoomtext(float zoom) {
    return formatfixed(3, zoom);
}

void readzoom(const std::string& text, float& zoom) {
    // The old zoom is also passed as the fallback, and zoom is assigned only when the parse
    // returns 0.
    float value = 0;
    // A missing word reads as the valid 1E38, which would overflow the next coordinate mapping.
    if (parsesingle(text, value, false, zoom) == 0 && value < 1E37f) zoom = value;
}

void readmargin(const std::string& text, int32_t& margin) {
    // margin is both the target and the fallback, so a failed parse leaves it unchanged.
    parseinteger(text, margin, false, margin);
}

void refitdrawing() {
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
}

void linewidthsbytiestrength(int32_t rel, const std::string& mintext, const std::string& maxtext) {
    // The return codes are ignored, so an edit that is not an integer keeps its previous bound.
    valinteger(mintext, minlinewidth);
    valinteger(maxtext, maxlinewidth);
    // Relation 0 or below resets every alive link, including unavailable ones, and returns before
    // any weight is read.
    if (rel <= 0) {
        eachlink(false, [](TLink& link) {
            if (link.alive) link.size = linksize;
        });
        graph.draw(true);
        return;
    }
    // Unavailable links read as 1E38 and are skipped, so only present weights of available links
    // set the bounds. With none, the range comes out negative and the second loop changes nothing.
    double lowest = 1E38, highest = -1E38;
    for (int32_t l = 1; l <= graph.nl; ++l) {
        const double w = graph.linkavail(l) ? graph.getrelationvalue(l, rel) : 1E38;
        if (w >= 1E37) continue;
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    const double range = highest - lowest;
    for (int32_t l = 1; l <= graph.nl; ++l) {
        if (!graph.linkavail(l)) continue;
        const double w = graph.getrelationvalue(l, rel);
        if (w >= 1E37) continue;
        // Example: weights 2 to 12 give range 10, and weight 7 passes offset 5 to scaledwidth.
        // Equal weights (range at most 1e-7) all get linksize.
        graph.link(l)->size = range <= 1e-7 ? linksize : scaledwidth(w - lowest, range);
    }
    graph.draw(true);
}

}  // namespace gravlin
