/*
 * Moves, turns, flips, zooms and lays out the nodes of the one graph on the picture, and places
 * them from attributes or round a circle in attribute order. Zoomratio and shiftstep are the
 * shared settings: the text setters change them and a registered reset hook restores 0.10 and 10.
 * Most steps change node pixel coordinates and then redraw. Rotation needs degrees from setdeg
 * before it tests which nodes turn.
 */
#include "network/gv_layoutdlgs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"
#include "lib/utstrvec.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"

namespace gravlin {

// Read by zoomstep and set by setzoomtext; shiftstep is set by setshifttext.
double zoomratio = 0.10;
int32_t shiftstep = 10;

namespace {

constexpr double defaultzoomratio = 0.10;
// A getnumber result at or above this counts as no number here.
constexpr long double nonumber = 1E37L;

void resetmovesettings() {
    zoomratio = defaultzoomratio;
    shiftstep = 10;
}

// Runs the registration during static initialization; the bool exists only so that the call is
// made.
const bool resetregistered = (addresethook(resetmovesettings), true);

int32_t roundtoint(long double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Only available nodes with a degree above 0 are turned and brought back. Deg is the value from
// the last setdeg.
bool rotates(const tnode& p) { return p.getavailable() && p.deg > 0; }

// A hull with no positive right or bottom is one recenter cannot move: bring the tied nodes
// back by whole pixels so the smallest coordinate on such an axis becomes 1.
void bringbackontopicture() {
    bool anyx = false, anyy = false, seen = false;
    int32_t minx = 0, miny = 0;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode* p = graph.node(i);
        if (!rotates(*p)) continue;
        anyx = anyx || p->x > 0;
        anyy = anyy || p->y > 0;
        // The first node seen sets the minimum; later nodes lower it.
        minx = seen ? std::min(minx, p->x) : p->x;
        miny = seen ? std::min(miny, p->y) : p->y;
        seen = true;
    }
    if (!seen) return;
    // Example: x values of -5 and -2 with none positive give dx = 6, so they become 1 and 4. If
    // any x is positive, dx is 0.
    const int32_t dx = anyx ? 0 : 1 - minx, dy = anyy ? 0 : 1 - miny;
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode* p = graph.node(i);
        if (!rotates(*p)) continue;
        p->x += dx;
        p->y += dy;
    }
}

}  // namespace

// Copies the dialog's texts and check box into the layout settings compdist, maxit and
// proximities.
void tspringoptions::activate() {
    compdist = intstr(componentdistance, 0);
    maxit = intstr(maxiterations, 0);
    proximities = squareddistances ? 1 : 0;
}

// Degrees holds getnumber's value even when the answer is false.
bool readdegrees(const std::string& text, long double& degrees) {
    degrees = getnumber(text);
    return degrees < nonumber;
}

void rotatenodes(long double degrees) {
    // Turns about the origin: x' = x cos + y sin, y' = -x sin + y cos. For 90 degrees, (10, 0)
    // becomes (0, -10), so negative coordinates are brought back before the second recenter.
    const long double a = degrees * std::numbers::pi_v<long double> / 180;
    const long double c = std::cos(a), s = std::sin(a);
    graph.setdeg();
    graph.recenter(imagewidth(), imageheight(), true);
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode* p = graph.node(i);
        if (!rotates(*p)) continue;
        const long double x = p->x, y = p->y;
        p->x = roundtoint(x * c + y * s);
        p->y = roundtoint(-x * s + y * c);
    }
    bringbackontopicture();
    graph.recenter(imagewidth(), imageheight(), true);
    graph.draw(true);
}

// Sign picks the direction. Text that is no number turns nothing.
void rotatebytext(const std::string& text, int32_t sign) {
    long double degrees = 0;
    if (readdegrees(text, degrees)) rotatenodes(sign * degrees);
}

// Moves every available node, tied or not, by dx and dy pixels.
void shiftnodes(int32_t dx, int32_t dy) {
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        graph.node(i)->x += dx;
        graph.node(i)->y += dy;
    }
    graph.draw(true);
}

namespace {

// Mirrors one axis of every available node on the picture, then recenters on the degrees last
// computed.
void flip(bool vertical) {
    const int32_t extent = vertical ? imageheight() : imagewidth();
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        int32_t& v = vertical ? graph.node(i)->y : graph.node(i)->x;
        // For example, with a width of 400, x = 100 becomes 300.
        v = extent - v;
    }
    graph.recenter(imagewidth(), imageheight(), false);
    graph.draw(true);
}

}  // namespace

void fliptopbottom() { flip(true); }

void flipleftright() { flip(false); }

void zoomstep(bool enlarge) {
    graph.zoom(enlarge ? zoomratio : -zoomratio);
    graph.draw(true);
}

void centernodes() {
    graph.recenter(imagewidth(), imageheight(), true);
    graph.draw(true);
}

void sizenodes() {
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
}

// Empty text keeps the step. Text that strtoint rejects shows its message and also keeps the step.
void setshifttext(const std::string& text) {
    if (text.empty()) return;
    try {
        shiftstep = strtoint(text);
    } catch (const std::runtime_error& e) {
        errormsg(e.what());
    }
}

void setzoomtext(const std::string& text) {
    if (text.empty()) return;
    const long double v = getnumber(text);
    // Text that is no number puts back the default ratio of 0.10.
    zoomratio = v < nonumber ? static_cast<double>(v) : defaultzoomratio;
}

// ---- Attributes as coordinates ----------------------------------------------------------------

namespace {

bool validattribute(int32_t a) { return a >= 0 && a < graph.alist.count(); }

// The node's coordinate from attribute a, or false when its text is no number.
bool coordinatefrom(int32_t node, int32_t a, long double& v) {
    float single = 0;
    // The text is parsed as a Single, so a value beyond float precision is rounded first.
    if (!trystrtofloat(graph.getattributestring(node, a), single) || !(single < nonumber))
        return false;
    v = single;
    return true;
}

}  // namespace

// A chosen axis takes the attribute's value, and y is negated. An axis that is not chosen keeps
// the node's pixel coordinate. Nodes whose text is no number are made inactive and left out.
void attriblayout(int32_t xattr, bool xbox, int32_t yattr, bool ybox) {
    const bool fromx = xbox && validattribute(xattr), fromy = ybox && validattribute(yattr);
    tsmat c;
    // Allocates at least one row so that an empty graph still gets a matrix. Nr is cut to the rows
    // filled later.
    if (!c.allocate(std::max(graph.np, 1), 2, 1, true, true)) return;
    int32_t rows = 0;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        tnode* p = graph.node(i);
        long double x = p->x, y = p->y;
        if ((fromx && !coordinatefrom(i, xattr, x)) || (fromy && !coordinatefrom(i, yattr, y))) {
            p->active = false;
            continue;
        }
        if (fromy) y = -y;
        ++rows;
        c.rdsl.iappend(i);
        c.fput(rows, 1, x);
        c.fput(rows, 2, y);
    }
    c.nr = rows;
    // Coordinates are imported only when a row was kept. The refit and redraw always run.
    if (rows > 0) graph.importcoordinates(c);
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
}

// ---- Circle ordered by an attribute -------------------------------------------------------------

void runattributesort(int32_t attr) {
    // Puts the available nodes on evenly spaced slots round a circle, in ascending order of
    // attribute text. It does not redraw.
    tivec available;
    graph.getavailablenodes(available);
    const int32_t a = available.n;
    if (a < 1) return;
    tsmat slots;
    if (!slots.allocate(a, 2, 1, true, true)) return;
    for (int32_t k = 0; k < a; ++k) {
        // Slot k has angle k·360/a, with x = sin and y = cos. For a = 4 this gives (0,1), (1,0),
        // (0,-1), (-1,0) before fitcolumnstoimage scales the slots to the picture.
        const long double angle = k * 360.0L / a * std::numbers::pi_v<long double> / 180;
        slots.fput(k + 1, 1, std::sin(angle));
        slots.fput(k + 1, 2, std::cos(angle));
    }
    fitcolumnstoimage(slots, false);

    tstrvec texts;
    tivec order;
    texts.allocate(a, true);
    texts.n = a;
    order.allocate(a, true);
    order.n = a;
    for (int32_t m = 1; m <= a; ++m) {
        const int32_t node = available.getvalue(m);
        texts.cell[std::size_t(m)] = graph.getattributestring(node, attr);
        order.setvalue(m, node);
    }
    // Order is permuted with the texts, so order[m] is the node holding the m-th text.
    texts.sort('a', &order);
    for (int32_t m = 1; m <= a; ++m) {
        tnode* p = graph.node(order.getvalue(m));
        p->x = roundtoint(slots.fget(m, 1));
        p->y = roundtoint(slots.fget(m, 2));
    }
    graph.repositiontofillscreen(false, true);
}

}  // namespace gravlin
