// The network drawn offscreen on the Qt picture: pixels that follow from the drawing rules,
// and dragging a node that leaves no stray ink.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "network/canvas.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"

namespace gravlin {
namespace {

// Background colour that resetdrawingoptions sets and every probe compares against.
const QRgb white = qRgb(255, 255, 255);

// The drawing options each picture starts from.
void resetdrawingoptions() {
    // These are program-wide globals that tests change (families change the background, label
    // tests change nodelabelontop), so each picture resets them.
    backgroundcolor = clWhite;
    nodelabelontop = true;
}

QRgb qrgb(TColor c) {
    // Splits a TColor into channels so it compares directly with QImage pixels.
    return qRgb(getrvalue(c), getgvalue(c), getbvalue(c));
}

class picturetest : public ::testing::Test {
protected:
    // Each test draws into the fixture's picture unless it switches with use.
    void SetUp() override { use(picture); }
    static void use(tqtpicture& p) {
        // Drawing goes through these three globals, so all three must move together; drawrect
        // spans the whole client area.
        drawimage = &p;
        drawcanvas = p.canvas();
        drawrect = TRect{0, 0, p.clientwidth(), p.clientheight()};
    }
    // Saves the picture into the build tree, beside the test program.
    void keep(tqtpicture& p, const std::string& name) {
        // Pictures are kept for inspection by eye; the path is not checked in.
        const QString folder = QCoreApplication::applicationDirPath() + "/pictures";
        QDir().mkpath(folder);
        EXPECT_TRUE(
            p.savepng((folder + "/" + QString::fromStdString(name) + ".png").toStdString()));
    }
    // Labels are hidden so text ink does not disturb the pixel probes; every node is filled red.
    int32_t addnode(TGraph& g, int32_t x, int32_t y, tshape shape) {
        const int32_t i = g.addnode(x, y, "");
        g.node(i)->shape = shape;
        g.node(i)->labelvisible = false;
        g.node(i)->color = clRed;
        return i;
    }
    tqtpicture picture{300, 200};
    TGraph g;
};

TEST_F(picturetest, NodeShapesProbe) {
    addnode(g, 50, 50, shcircle);
    const int32_t box = addnode(g, 150, 50, shcirclebox);
    g.node(box)->rimcolor = clBlue;
    const int32_t hatched = addnode(g, 250, 50, shsquare);
    g.node(hatched)->size = 20;
    g.node(hatched)->setselected(true);
    g.draw(true);
    const QImage& image = picture.image();
    keep(picture, "network_probe_shapes");
    EXPECT_EQ(image.pixel(50, 50), qrgb(clRed));
    // The probes at x 40 and y 60 lie just outside the red circle and must be background.
    EXPECT_EQ(image.pixel(50 - 8 - 2, 50), white);
    EXPECT_EQ(image.pixel(50, 50 + 8 + 2), white);
    EXPECT_EQ(image.pixel(143, 43), qrgb(clBlue));  // corner inside the box, outside the circle
    EXPECT_EQ(image.pixel(150, 50), qrgb(clRed));
    // In a 30 by 30 window around the selected square, more than 50 pixels of each colour means a
    // hatched mix rather than a solid fill or nothing.
    int red = 0, background = 0;
    for (int y = 35; y < 65; ++y) {
        for (int x = 235; x < 265; ++x) {
            red += image.pixel(x, y) == qrgb(clRed);
            background += image.pixel(x, y) == white;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(background, 50);
}

TEST_F(picturetest, TieStylesProbe) {
    // shnoshape nodes put no ink of their own near the ties.
    const int32_t a = addnode(g, 20, 50, shnoshape), b = addnode(g, 280, 50, shnoshape);
    const int32_t c = addnode(g, 20, 150, shnoshape), d = addnode(g, 280, 150, shnoshape);
    const int32_t dashed = g.addlink(a, b, 0, 0);
    g.links[dashed].size = 3;
    g.links[dashed].style = psDash;
    g.links[dashed].usearrows = false;
    // A psClear tie must draw nothing, which the scan of band y 140 to 159 checks.
    const int32_t clear = g.addlink(c, d, 0, 0);
    g.links[clear].style = psClear;
    g.links[clear].usearrows = false;
    g.draw(true);
    const QImage& image = picture.image();
    keep(picture, "network_probe_ties");
    int gaps = 0, ink = 0;
    // The scan stops 10 pixels short of each end node.
    for (int x = 30; x < 270; ++x) {
        if (image.pixel(x, 50) == white) {
            ++gaps;
        } else {
            ++ink;
        }
    }
    EXPECT_GT(gaps, 30);  // a geometric dash of 9 on and 3 off
    EXPECT_GT(ink, 120);
    for (int x = 0; x < 300; ++x) {
        for (int y = 140; y < 160; ++y) ASSERT_EQ(image.pixel(x, y), white) << x << "," << y;
    }
}

TEST_F(picturetest, OpaqueLabelHidesTheTieUnderItsBox) {
    // Each mode gets a fresh picture and graph so the first drawing cannot leak into the second.
    for (bool ontop : {true, false}) {
        tqtpicture p(300, 200);
        use(p);
        TGraph h;
        const int32_t a = addnode(h, 20, 60, shnoshape), b = addnode(h, 280, 60, shnoshape);
        h.addlink(a, b, 0, 0);
        // links[1] is the tie just added.
        h.links[1].usearrows = false;
        const int32_t n = addnode(h, 100, 80, shnoshape);
        h.node(n)->labelvisible = true;
        h.node(n)->labeltext = "WWWWWWWWWW";
        h.node(n)->gapy = 30;  // the label's cell straddles the tie at y = 60
        // Size 0 leaves only the label, so any black at y 60 comes from the tie.
        h.node(n)->size = 0;
        nodelabelontop = ontop;
        h.draw(true);
        const QImage& image = p.image();
        keep(p, ontop ? "network_probe_label_opaque" : "network_probe_label_transparent");
        // Black tie pixels are counted over the first 20 columns of the label cell: an opaque
        // label must hide them all, and a transparent one must let some through.
        const int32_t left = h.node(n)->labelxpos();
        int tieink = 0;
        for (int x = left; x < left + 20; ++x) tieink += image.pixel(x, 60) == qRgb(0, 0, 0);
        if (ontop) {
            EXPECT_EQ(tieink, 0);
        } else {
            EXPECT_GT(tieink, 0);
        }
    }
}

// ---- Dragging ---------------------------------------------------------------------------------

struct dragcase {
    tpenstyle style;
    int32_t width;
    tshape shape;
    // Mode 2 hides node labels and shows the tie's value label instead.
    int labels;  // 0 opaque node labels, 1 transparent, 2 value label shown
};

// Node 1 sits at (fx, fy) and node 2 at (200, 100); the bystander is node 3. The symmetric tie
// links 1 and 2 with weight 12.5.
void buildpair(TGraph& g, const dragcase& c, int32_t fx, int32_t fy) {
    for (auto [x, y] : {std::pair{fx, fy}, std::pair{200, 100}}) {
        const int32_t i = g.addnode(x, y, "");
        g.node(i)->shape = c.shape;
        g.node(i)->labeltext = "Node";
        g.node(i)->labelvisible = c.labels != 2;
    }
    g.addnode(120, 160, "");  // a bystander
    // Nodes 1 and 2 are the first two added above.
    const int32_t k = g.addlink(1, 2, 0, 0);
    g.links[k].style = c.style;
    g.links[k].size = c.width;
    g.links[k].sym = true;
    g.links[k].labelvisible = c.labels == 2;
    g.links[k].weight = 12.5F;
}

// 4 pen cases times 3 shapes times 3 label modes give 36 cases. Each drags node 1 from (60, 60) to
// (120, 60) and compares with a fresh drawing made at (120, 60).
TEST_F(picturetest, DraggingLeavesNoStrayInk) {
    int count = 0;
    for (auto [style, width] :
         {std::pair{psSolid, 1}, std::pair{psDash, 1}, std::pair{psDash, 3}, std::pair{psDot, 4}}) {
        for (tshape shape : {shcircle, shbox, shthing}) {
            for (int labels : {0, 1, 2}) {
                const dragcase c{style, width, shape, labels};
                // Only mode 0 draws opaque node labels.
                nodelabelontop = labels == 0;
                tqtpicture dragged(300, 200), fresh(300, 200);
                use(dragged);
                TGraph h;
                buildpair(h, c, 60, 60);
                h.draw(true);
                // Node 1 is put in the graph's list before the move.
                h.list = {1};
                h.movepoint(1, 120, 60);
                use(fresh);
                TGraph f;
                buildpair(f, c, 120, 60);
                f.draw(true);
                const QImage& a = dragged.image();
                const QImage& b = fresh.image();
                int stray = 0;
                for (int y = 0; y < 200; ++y) {
                    for (int x = 0; x < 300; ++x) {
                        // Only ink that the fresh drawing lacks counts as stray, so leftovers from
                        // erasing fail while missing ink does not.
                        stray += a.pixel(x, y) != white && b.pixel(x, y) == white;
                    }
                }
                const std::string name = "network_drag_" + std::to_string(count++);
                // Only failing cases are saved, numbered by count so the file matches the case
                // order.
                if (stray > 0) keep(dragged, name);
                EXPECT_EQ(stray, 0) << "style " << int(style) << " width " << width << " shape "
                                    << int(shape) << " labels " << labels;
            }
        }
    }
}

// ---- Whole drawings against reference pictures ------------------------------------------------

// The reference pictures are rendered once, checked by eye and kept beside the tests; setting
// GRAVLIN_UPDATE_PICTURES writes them again.
QString referencepath(const std::string& name) {
    return QString(GRAVLIN_FIXTURES) + "/" + QString::fromStdString(name) + ".png";
}

bool differs(QRgb a, QRgb b) {
    // Any channel off by more than 64 of 255 counts. For example, 200 against 255 is 55 and still
    // matches, so antialiasing is tolerated.
    return std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
           std::abs(qBlue(a) - qBlue(b)) > 64;
}

// At most 0.5 % of the pixels outside the skipped cells may differ by more than 64 in a channel.
void comparewithreference(const QImage& image, const std::string& name,
                          const std::vector<QRect>& skipped = {}) {
    // In update mode the reference is rewritten from this image first, so the comparison below
    // then passes.
    if (std::getenv("GRAVLIN_UPDATE_PICTURES") != nullptr) {
        ASSERT_TRUE(image.save(referencepath(name), "PNG"));
    }
    QImage reference(referencepath(name));
    ASSERT_FALSE(reference.isNull()) << name;
    // Converting lets pixel() on the reference compare like for like, whatever format the PNG
    // loaded in.
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size()) << name;
    int counted = 0, different = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bool skip = false;
            for (const QRect& r : skipped) skip = skip || r.contains(x, y);
            if (skip) continue;
            ++counted;
            different += differs(image.pixel(x, y), reference.pixel(x, y));
        }
    }
    // counted / 200 is the 0.5 % allowance: a 300 by 200 picture with no skipped cells allows 300
    // pixels.
    EXPECT_LE(different, counted / 200) << name << ": " << different << " of " << counted;
}

struct family {
    std::string name;
    std::function<void(TGraph&)> build;
};

// Like the fixture's addnode, but with a chosen colour.
int32_t shaped(TGraph& g, int32_t x, int32_t y, tshape shape, TColor color) {
    const int32_t i = g.addnode(x, y, "");
    g.node(i)->shape = shape;
    g.node(i)->color = color;
    g.node(i)->labelvisible = false;
    return i;
}

TEST_F(picturetest, FamiliesMatchTheirReferences) {
    const family families[] = {
        {"network_ellipses",
         [](TGraph& g) {
             shaped(g, 40, 60, shcircle, clRed);
             const int32_t b = shaped(g, 110, 60, shcirclebox, clYellow);
             g.node(b)->rimcolor = clNavy;
             g.node(b)->size = 15;
             const int32_t l = shaped(g, 180, 80, shcircle, clLime);
             // A self-loop on node l.
             g.addlink(l, l, 0, 0);
             const int32_t z = shaped(g, 250, 60, shcircle, clRed);
             g.node(z)->size = 0;
         }},
        {"network_rectangles",
         [](TGraph& g) {
             shaped(g, 40, 60, shsquare, clAqua);
             shaped(g, 110, 60, shbox, clYellow);
             const int32_t r = shaped(g, 180, 60, shroundedsquare, clFuchsia);
             g.node(r)->size = 16;
             const int32_t w = shaped(g, 250, 60, shsquare, clLime);
             g.node(w)->rimsize = 3;
             g.node(w)->size = 12;
         }},
        {"network_polygons",
         [](TGraph& g) {
             for (auto [x, shape] : {std::pair{30, shuptriangle}, std::pair{80, shdowntriangle},
                                     std::pair{130, shdiamond}, std::pair{180, shthing}}) {
                 g.node(shaped(g, x, 50, shape, clTeal))->size = 14;
             }
             const int32_t a = shaped(g, 40, 150, shnoshape, clRed);
             const int32_t b = shaped(g, 260, 150, shnoshape, clRed);
             const int32_t k = g.addlink(a, b, 0, 0);
             g.links[k].sym = true;
             g.links[k].headsize = 14;
         }},
        {"network_lines",
         [](TGraph& g) {
             // Styles 0 to 8 each get a width-1 and a width-3 line: y = 10 + 18 * style, plus 8
             // for width 3, so style 8 at width 3 lies at y 162.
             for (int32_t style = 0; style <= 8; ++style) {
                 for (int32_t width : {1, 3}) {
                     const int32_t y = 10 + 18 * style + (width == 3 ? 8 : 0);
                     const int32_t a = shaped(g, 10, y, shnoshape, clRed);
                     const int32_t b = shaped(g, 230, y, shnoshape, clRed);
                     const int32_t k = g.addlink(a, b, 0, 0);
                     g.links[k].style = static_cast<tpenstyle>(style);
                     g.links[k].size = width;
                     g.links[k].usearrows = false;
                 }
             }
             const int32_t p = shaped(g, 265, 100, shplus, clBlue);
             g.node(p)->size = 15;
             g.node(p)->rimsize = 3;
         }},
        {"network_brushes",
         [](TGraph& g) {
             // Changes a global; resetdrawingoptions restores it before the next family.
             backgroundcolor = clSilver;
             shaped(g, 60, 100, shsquare, clGreen);
             const int32_t a = shaped(g, 130, 100, shnoshape, clRed);
             const int32_t b = shaped(g, 270, 100, shnoshape, clRed);
             g.addlink(a, b, 0, 0);
             g.links[1].size = 3;
             const int32_t h = shaped(g, 200, 100, shsquare, clRed);
             g.node(h)->size = 25;
             g.node(h)->setselected(true);
         }},
    };
    for (const family& f : families) {
        // Each family starts from the same options and a fresh 300 by 200 picture.
        resetdrawingoptions();
        tqtpicture p(300, 200);
        use(p);
        TGraph h;
        f.build(h);
        h.draw(true);
        keep(p, f.name);
        comparewithreference(p.image(), f.name);
    }
}

TEST_F(picturetest, TextMatchesItsReferenceOutsideTheGlyphs) {
    TGraph h;
    const int32_t a = h.addnode(20, 100, "");
    const int32_t b = h.addnode(280, 100, "");
    h.node(a)->labeltext = "Left";
    h.node(a)->gapy = 8;
    h.node(b)->labeltext = "Right";
    h.node(b)->gapx = -3;
    h.node(b)->gapy = 8;
    h.node(a)->font.color = clRed;
    h.node(b)->font.color = clRed;
    const int32_t k = h.addlink(a, b, 0, 0);
    h.links[k].labelvisible = true;
    h.links[k].weight = 3.25F;
    h.links[k].labeldecimals = 2;
    h.links[k].color = clBlue;
    // Opaque labels first, then the same drawing with transparent ones lower down.
    const int32_t c = h.addnode(20, 170, ""), d = h.addnode(280, 170, "");
    h.node(c)->labeltext = "Under";
    h.node(c)->gapy = -2;
    h.node(c)->gapx = 40;
    h.node(c)->font.color = clRed;
    h.node(d)->labelvisible = false;
    h.addlink(c, d, 0, 0);
    h.links[2].usearrows = false;
    // The whole drawing goes out with opaque labels, then label c alone is redrawn transparent
    // over it.
    nodelabelontop = true;
    h.draw(true);
    nodelabelontop = false;
    h.node(c)->drawlabel();
    keep(picture, "network_text");
    // The glyph cells, as the canvas measures them.
    std::vector<QRect> cells;
    // Cells are measured on the same canvas and font sizes used to draw, so they cover the glyphs.
    tcanvas& canvas = *drawcanvas;
    for (int32_t i : {a, b, c}) {
        const tnode& n = *h.node(i);
        canvas.setfontsize(n.font.size);
        cells.emplace_back(n.labelxpos(), n.labelypos(), canvas.textwidth(n.labeltext),
                           canvas.textheight(n.labeltext));
    }
    canvas.setfontsize(linklabelfontsize);
    // The tie value's cell: lx = (60 + 280 + 2) / 4 + 1 + 5 = 85 + 6 = 91, and ly = 100 - 1 - 15 =
    // 84.
    const int32_t lx = (3 * 20 + 280 + 2) / 4 + 1 + 5, ly = 100 - 1 - 15;
    cells.emplace_back(lx, ly, canvas.textwidth("3.25"), canvas.textheight("3.25"));
    const QImage& image = picture.image();
    // Glyph cells are skipped because font rendering varies between systems; the rest must match.
    comparewithreference(image, "network_text", cells);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The first three cells are red node labels; the fourth is the blue tie value.
        const QRgb colour = i < 3 ? qrgb(clRed) : qrgb(clBlue);
        int ink = 0;
        // QRect's bottom and right are inclusive, hence the <= loops.
        for (int y = cells[i].top(); y <= cells[i].bottom(); ++y) {
            for (int x = cells[i].left(); x <= cells[i].right(); ++x) {
                ink += !differs(image.pixel(x, y), colour);
            }
        }
        // More than 5 pixels near the label's colour shows the text was drawn where the cell was
        // measured.
        EXPECT_GT(ink, 5) << "label " << i;
    }
}

}  // namespace
}  // namespace gravlin
