#include "network/gv_print.h"

#include <cmath>
#include <optional>
#include <vector>

#include "lib/ucommon.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

tprinter::~tprinter() = default;

namespace {

int32_t scaled(int32_t value, double ratio) {
    return int32_t(std::lrint(value * ratio));
}

// The sizes and places printing scales, as they were before, put back when printing ends: the
// screen shows the network where it stood, and the next save writes those places.
class tsavedsizes {
public:
    explicit tsavedsizes(TGraph& g) : g_(g) {
        for (int32_t i = 1; i <= g.np; ++i) {
            const tnode& n = *g.node(i);
            nodes_.push_back({n.size, n.gapx, n.gapy, n.x, n.y});
        }
        for (int32_t k = 1; k <= g.nl; ++k) {
            const TLink& l = *g.link(k);
            links_.push_back({l.size, l.headsize});
        }
    }
    tsavedsizes(const tsavedsizes&) = delete;
    tsavedsizes& operator=(const tsavedsizes&) = delete;
    ~tsavedsizes() {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            tnode& n = *g_.node(int32_t(i) + 1);
            n.size = nodes_[i].size;
            n.gapx = nodes_[i].gapx;
            n.gapy = nodes_[i].gapy;
            n.x = nodes_[i].x;
            n.y = nodes_[i].y;
        }
        for (std::size_t k = 0; k < links_.size(); ++k) {
            TLink& l = *g_.link(int32_t(k) + 1);
            l.size = links_[k].width;
            l.headsize = links_[k].headsize;
        }
    }

private:
    struct nodesizes {
        int32_t size, gapx, gapy, x, y;
    };
    struct linksizes {
        int32_t width, headsize;
    };
    TGraph& g_;
    std::vector<nodesizes> nodes_;
    std::vector<linksizes> links_;
};

// Node sizes (with the label offsets when offsetstoo) and link widths and head sizes times
// ratio, rounded.
void scalesizes(TGraph& g, double ratio, bool offsetstoo) {
    for (int32_t i = 1; i <= g.np; ++i) {
        tnode& n = *g.node(i);
        n.size = scaled(n.size, ratio);
        if (!offsetstoo) continue;
        n.gapx = scaled(n.gapx, ratio);
        n.gapy = scaled(n.gapy, ratio);
    }
    for (int32_t k = 1; k <= g.nl; ++k) {
        TLink& l = *g.link(k);
        l.size = scaled(l.size, ratio);
        l.headsize = scaled(l.headsize, ratio);
    }
}

// The nodes' places in page units, each axis scaled by page / picture. The fit to the page
// measures the hull from the places, the scaled sizes and the label widths the page's canvas
// gives: in screen places beside page-sized labels the labels would count many times over, and
// the network would fill only part of the page.
void placesonpage(TGraph& g, int32_t pagewidth, int32_t pageheight) {
    const int32_t w = imagewidth(), h = imageheight();
    const double fx = w == 0 ? 1.0 : double(pagewidth) / w;
    const double fy = h == 0 ? 1.0 : double(pageheight) / h;
    for (int32_t i = 1; i <= g.np; ++i) {
        tnode& n = *g.node(i);
        n.x = scaled(n.x, fx);
        n.y = scaled(n.y, fy);
    }
}

// One printed page: drawcanvas on the printer and drawrect on the page while it lives; the
// document ends when it goes, whatever happened in between.
class tpage {
public:
    explicit tpage(tprinter& printer) : printer_(printer), savedrect_(drawrect) {
        printer.setlandscape();
        begun_ = printer.begindoc();
        if (!begun_) return;
        target_.emplace(drawcanvas, printer.canvas());
        drawrect = TRect{0, 0, printer.pagewidth(), printer.pageheight()};
    }
    tpage(const tpage&) = delete;
    tpage& operator=(const tpage&) = delete;
    ~tpage() {
        drawrect = savedrect_;
        if (begun_) printer_.enddoc();
    }
    bool begun() const { return begun_; }

private:
    tprinter& printer_;
    std::optional<tdrawtargetguard> target_;
    TRect savedrect_;
    bool begun_ = false;
};

// The network drawn on the picture again where it stands: drawing the page left the page's
// arrowhead corners in the ties, and erasing a tie on the screen paints its heads there.
void backtoscreen() {
    graph.draw(true);
}

// Runs print on a page, then draws the network on the screen again, also when print throws.
template <class F>
void onpage(tprinter& printer, F print) {
    try {
        tpage page(printer);
        if (!page.begun()) return;
        print(printer);
    } catch (...) {
        backtoscreen();
        throw;
    }
    backtoscreen();
}

}  // namespace

double printratio(int32_t pageheight) {
    const int32_t h = imageheight();
    return h == 0 ? 1.0 : double(pageheight) / h;
}

void printnetwork(tprinter& printer) {
    onpage(printer, [](tprinter& p) {
        const tsavedsizes saved(graph);
        scalesizes(graph, printratio(p.pageheight()), true);
        placesonpage(graph, p.pagewidth(), p.pageheight());
        graph.repositiontofillscreen(p.pagewidth(), p.pageheight(), true);
        graph.draw(true);
    });
}

void printnetworkcopy(tprinter& printer) {
    onpage(printer, [](tprinter& p) {
        TGraph copy;
        copy.assign(graph);
        scalesizes(copy, printratio(p.pageheight()), false);
        placesonpage(copy, p.pagewidth(), p.pageheight());
        copy.repositiontofillscreen(p.pagewidth(), p.pageheight(), true);
        copy.draw(true);
    });
}

void printcommand(tprinter& printer) {
    if (olderbuild)
        printnetworkcopy(printer);
    else
        printnetwork(printer);
}

}  // namespace gravlin
