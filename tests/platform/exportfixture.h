// The drawing the picture and metafile exports are checked on, 400 x 300: the eleven node shapes
// with labels on opaque boxes, a hatch-selected node, ties with a value label, the nine pen
// styles at widths 1 and 3, a geometric and an exclusive-or pen, transparent and opaque texts,
// the caption "abc" at (10, 10), and a black frame along the picture's edge, which shows where
// the picture lies when a reader places it on a page.
#pragma once

#include <cstdint>
#include <string>

#include "network/canvas.h"
#include "network/utgraph2.h"

namespace gravlin::testing {

constexpr int32_t fixturewidth = 400, fixtureheight = 300;

// The node k (0-10) of the fixture: shape k, centred at nodecentre(k).
inline TPoint nodecentre(int32_t k) {
    return {30 + 34 * k, 40};
}
// Fill colours that a reader's picture can be probed for, one per shape.
inline TColor nodefill(int32_t k) {
    constexpr TColor fills[] = {clRed, clBlue, clLime, clRed, clBlue, clLime,
                                clRed, clBlue, clLime, clRed, clBlue};
    return fills[k];
}

// Draws the fixture on canvas through the network's drawing code and the canvas itself; the
// caption as given, for the tests whose export writes it.
inline void drawfixture(tcanvas& canvas, const std::string& caption = "abc") {
    tcanvas* saved = drawcanvas;
    drawcanvas = &canvas;
    drawrect = TRect{0, 0, fixturewidth, fixtureheight};
    backgroundcolor = clWhite;
    nodelabelontop = true;
    TGraph g;
    for (int32_t k = 0; k < 11; ++k) {
        const TPoint c = nodecentre(k);
        const int32_t i = g.addnode(c.x, c.y, std::string(1, static_cast<char>('a' + k)));
        g.node(i)->shape = static_cast<tshape>(k);
        g.node(i)->color = nodefill(k);
        g.node(i)->size = 10;
    }
    g.node(11)->setselected(true);
    const int32_t valued = g.addlink(1, 3, 1, 2.5f);
    g.link(valued)->labelvisible = true;
    g.link(valued)->weight = 2.5f;
    g.addlink(5, 9, 1, 1);
    g.draw(true);
    for (int32_t style = psSolid; style <= psAlternate; ++style) {
        for (int32_t width : {1, 3}) {
            canvas.setpen({clBlack, width, static_cast<tpenstyle>(style), pmCopy, false});
            const int32_t x = width == 1 ? 20 : 210, y = 100 + 16 * style;
            canvas.moveto(x, y);
            canvas.lineto(x + 170, y);
        }
    }
    canvas.setpen({clNavy, 4, psDash, pmCopy, true});
    canvas.moveto(20, 250);
    canvas.lineto(190, 250);
    canvas.setpen({clTeal, 1, psSolid, pmXor, false});
    canvas.moveto(210, 250);
    canvas.lineto(380, 250);
    canvas.setpen({clBlack, 1, psSolid, pmCopy, false});
    canvas.setbrush({clWhite, bsClear});
    canvas.setfont({"MS Sans Serif", 10, clPurple, {fsBold}});
    canvas.textout(20, 270, "clear");
    canvas.setbrush({clYellow, bsSolid});
    canvas.setfont({"MS Sans Serif", 10, clBlack, {fsItalic, fsUnderline}});
    canvas.textout(200, 270, "Zo\xC3\xAB");
    canvas.setbrush({clWhite, bsSolid});
    canvas.setfont(tfont());
    canvas.fillrect({300, 200, 320, 210});
    canvas.drawfocusrect({300, 200, 320, 210});
    g.putstr(10, 10, caption);
    canvas.setbrush({clWhite, bsClear});
    canvas.rectangle(0, 0, fixturewidth, fixtureheight);
    drawcanvas = saved;
}

}  // namespace gravlin::testing
