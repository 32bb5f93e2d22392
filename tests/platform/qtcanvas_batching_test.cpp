// The Qt canvas holds back runs of one-pixel solid lines of one pen and draws them in one call,
// sets the painter's pen and brush only when they change, keeps the last font, keeps the width
// and layout of each text it wrote, and skips figures that cannot reach the picture. Drawn so,
// a network must give the very pixels it gives when every figure is painted on its own, as a
// canvas that ends painting after each figure does, or as the painter draws it directly.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>

#include "network/canvas.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"

namespace gravlin {
namespace {

// Ends painting after every figure, so that nothing is held back or carried over.
class onebyonecanvas : public tqtcanvas {
public:
    using tqtcanvas::tqtcanvas;
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
        tqtcanvas::rectangle(l, t, r, b);
        flush();
    }
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
        tqtcanvas::ellipse(l, t, r, b);
        flush();
    }
    void roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) override {
        tqtcanvas::roundrect(l, t, r, b, w, h);
        flush();
    }
    void polygon(const std::vector<TPoint>& points) override {
        tqtcanvas::polygon(points);
        flush();
    }
    void fillrect(const TRect& rect) override {
        tqtcanvas::fillrect(rect);
        flush();
    }
    void drawfocusrect(const TRect& rect) override {
        tqtcanvas::drawfocusrect(rect);
        flush();
    }
    void textout(int32_t x, int32_t y, const std::string& text) override {
        tqtcanvas::textout(x, y, text);
        flush();
    }

protected:
    void drawline(TPoint from, TPoint to) override {
        tqtcanvas::drawline(from, to);
        flush();
    }
};

QColor qcolorof(TColor c) {
    return QColor(getrvalue(c), getgvalue(c), getbvalue(c));
}

QImage blank() {
    QImage image(320, 240, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// What draw paints on a blank picture through a canvas of the given kind.
template <class canvaskind, class drawing>
QImage drawnon(drawing draw) {
    QImage image = blank();
    {
        canvaskind c(&image);
        draw(c);
    }
    return image;
}

// A crowded network: a hub whose ties cross and meet, ties of several colours, styles and
// widths in runs and alone, arrowheads on both ends, every node shape, labels, a selected node.
void crowded(TGraph& g) {
    const tshape shapes[] = {shcircle, shsquare, shuptriangle, shdowntriangle, shdiamond,
                             shbox,    shcirclebox, shroundedsquare, shplus, shthing};
    const int32_t hub = g.addnode(160, 120, "hub");
    int32_t k = 0;
    for (int32_t i = 0; i < 40; ++i) {
        const int32_t x = 10 + (i * 37) % 300, y = 10 + (i * 53) % 220;
        const int32_t n = g.addnode(x, y, "n" + std::to_string(i));
        g.node(n)->shape = shapes[i % 10];
        g.node(n)->size = 3 + i % 9;
        g.node(n)->color = i % 3 == 0 ? clYellow : clAqua;
        k = g.addlink(hub, n, 0, 1);
        if (i % 7 == 3) g.links[k].color = clRed;
        if (i % 11 == 5) g.links[k].style = psDash;
        if (i % 13 == 6) g.links[k].size = 3;
        if (i % 5 == 2) g.links[k].sym = true;
        if (i > 0) g.addlink(n - 1, n, 0, 1);
    }
    g.node(hub + 4)->setselected(true);
    g.addlink(3, 3, 0, 1);
}

TEST(QtCanvasBatching, WholeNetworkGivesThePixelsOfFiguresPaintedOneByOne) {
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels" : "no labels");
        TGraph g;
        crowded(g);
        shownodelabels = labels ? cbChecked : cbUnchecked;
        drawrect = TRect{0, 0, 320, 240};

        QImage held = blank();
        {
            tqtcanvas c(&held);
            drawcanvas = &c;
            g.draw(false);
            c.flush();
        }
        QImage alone = blank();
        {
            onebyonecanvas c(&alone);
            drawcanvas = &c;
            g.draw(false);
        }
        drawcanvas = nullptr;
        EXPECT_EQ(held, alone);
        // The drawing is not blank: ties, heads and nodes were all painted.
        EXPECT_NE(held, blank());
    }
}

// Lines held back are drawn before any other figure, so a later figure still covers them, and
// by flush; changing the pen ends a run.
TEST(QtCanvasBatching, LaterFiguresCoverHeldLines) {
    auto draw = [](tqtcanvas& c) {
        c.setpen(tpen{clRed, 1, psSolid, pmCopy, false});
        c.moveto(0, 50);
        c.lineto(300, 50);
        c.moveto(0, 60);
        c.lineto(300, 60);
        c.setbrush(tbrush{clBlue, bsSolid});
        c.rectangle(100, 40, 200, 70);
        c.moveto(150, 0);
        c.lineto(150, 200);
        c.setpencolor(clLime);
        c.moveto(0, 55);
        c.lineto(300, 55);
        c.setpenmode(pmXor);
        c.moveto(0, 55);
        c.lineto(300, 55);
        c.setpenmode(pmCopy);
        c.setfontcolor(clBlack);
        c.textout(120, 45, "over");
        c.moveto(110, 40);
        c.lineto(190, 70);
    };
    const QImage held = drawnon<tqtcanvas>(draw);
    EXPECT_EQ(held, drawnon<onebyonecanvas>(draw));
    EXPECT_EQ(held.pixel(150, 50), qRgb(255, 0, 0)) << "the vertical line over the rectangle";
    EXPECT_EQ(held.pixel(20, 50), qRgb(255, 0, 0));
    EXPECT_EQ(held.pixel(120, 65), qRgb(0, 0, 255)) << "the rectangle over the held lines";
}

// A picture learns that it is changing at its first figure, held back or not.
TEST(QtCanvasBatching, AHeldLineStillStartsThePicturesChange) {
    tqtpicture p(50, 50);
    int changes = 0;
    p.setonchange([&changes] { ++changes; });
    tcanvas& c = *p.canvas();
    c.moveto(1, 1);
    c.lineto(40, 40);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p.image().pixel(10, 10), qRgb(0, 0, 0));
}

// Widths of texts are measured once for each text and font and kept: what a canvas that has
// measured texts in other fonts before gives must be what a fresh canvas gives, whatever the
// order of fonts, and a label's cell must be as wide as its text.
TEST(QtCanvasBatching, KeptTextWidthsFollowTheFont) {
    QImage image = blank();
    tqtcanvas kept(&image);
    struct measure {
        int32_t size;
        tfontstyles style;
        TColor color;
        const char* text;
    };
    const measure measures[] = {
        {8, {}, clBlack, "node 12"},        {20, {}, clBlack, "node 12"},
        {8, {fsBold}, clBlack, "node 12"},  {8, {}, clRed, "node 12"},
        {8, {}, clBlack, "Wij"},            {8, {fsItalic}, clBlack, "Wij"},
        {20, {}, clBlack, "Wij"},           {8, {}, clBlack, ""},
        {8, {}, clBlack, "node 12"},        {20, {fsBold}, clBlack, "node 12"},
    };
    for (const measure& m : measures) {
        SCOPED_TRACE(std::string(m.text) + " at " + std::to_string(m.size));
        tfont f;
        f.size = m.size;
        f.style = m.style;
        f.color = m.color;
        kept.setfont(f);
        QImage other = blank();
        tqtcanvas fresh(&other);
        fresh.setfont(f);
        EXPECT_EQ(kept.textwidth(m.text), fresh.textwidth(m.text));
    }
    EXPECT_GT(kept.textwidth("node 12"), kept.textwidth("node 1"));

    // The cell filled under a text written with a solid brush ends where the text's width says.
    tfont big;
    big.size = 20;
    kept.setfont(big);
    kept.setbrush(tbrush{clBlue, bsSolid});
    const int32_t width = kept.textwidth("Wij");
    kept.textout(10, 10, "Wij");
    kept.setfont(tfont{});
    kept.textout(10, 100, "Wij");
    kept.setfont(big);
    kept.textout(10, 150, "Wij");
    kept.flush();
    for (const int32_t top : {10, 150}) {
        EXPECT_EQ(image.pixel(10 + width - 1, top), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(10 + width, top), qRgb(255, 255, 255));
    }
}

// Labels are laid out once for each text and font and drawn from the layout afterwards. Drawn
// so, every text must give the pixels QPainter::drawText gives it at the same baseline, in the
// font the canvas makes, in every look: several families, sizes and styles, opaque cells, an
// XOR pen, texts partly outside the picture, and each text drawn again from what was kept.
// Underlined, struck out and other than printable ASCII texts are drawn as they always were.

// A label written the way a painter writes text: its cell filled first when the brush is
// solid, then drawText at the font's ascent below the top.
void drawtextdirectly(QImage& image, const tfont& f, int32_t x, int32_t y, const std::string& text,
                      const tbrush& brush, tpenmode mode) {
    const QFont qf = qtfont(f, 96);
    QPainter painter(&image);
    const QFontMetrics fm(qf, &image);
    const QString s = QString::fromStdString(text);
    if (brush.style == bsSolid) {
        painter.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), qcolorof(brush.color));
    }
    painter.setCompositionMode(mode == pmXor ? QPainter::RasterOp_SourceXorDestination
                                             : QPainter::CompositionMode_SourceOver);
    painter.setFont(qf);
    painter.setPen(qcolorof(f.color));
    painter.drawText(QPoint(x, y + fm.ascent()), s);
}

TEST(QtCanvasBatching, KeptLabelLayoutsGiveThePixelsOfDrawText) {
    std::vector<std::string> texts = {"v1", "node 12", "AVAToWaYoffiflffl", "  spaced  out  ",
                                      "Wij.,;:!?'\"", "x", "{[(<_|~^`@#$%&*+=>)]}", "0.75",
                                      "-3.25E+04", "\\/", "é ü ß", "tab\there", "tail\n",
                                      "Gravlin ß€"};
    std::string printable;
    for (char c = 0x20; c < 0x7F; ++c) printable += c;
    texts.push_back(printable);
    struct look {
        const char* name;
        tfontstyles style;
        tbrush brush;
        tpenmode mode;
    };
    const look looks[] = {
        {"plain", {}, tbrush{clWhite, bsClear}, pmCopy},
        {"bold", {fsBold}, tbrush{clWhite, bsClear}, pmCopy},
        {"italic", {fsItalic}, tbrush{clWhite, bsClear}, pmCopy},
        {"bold italic on a cell", {fsBold, fsItalic}, tbrush{clAqua, bsSolid}, pmCopy},
        {"xor", {}, tbrush{clWhite, bsClear}, pmXor},
        {"underlined", {fsUnderline}, tbrush{clWhite, bsClear}, pmCopy},
        {"struck out", {fsStrikeOut}, tbrush{clWhite, bsClear}, pmCopy},
    };
    for (const char* family : {"MS Sans Serif", "Courier New", "Times New Roman"}) {
        for (const int32_t size : {6, 8, 11, 20}) {
            for (const look& l : looks) {
                SCOPED_TRACE(std::string(family) + " " + std::to_string(size) + " " + l.name);
                tfont f;
                f.name = family;
                f.size = size;
                f.style = l.style;
                f.color = clMaroon;
                QImage kept(640, 480, QImage::Format_RGB32);
                kept.fill(Qt::white);
                QImage direct = kept;
                {
                    tqtcanvas c(&kept);
                    c.setfont(f);
                    c.setbrush(l.brush);
                    c.setpen(tpen{clBlack, 1, psSolid, l.mode, false});
                    for (int pass = 0; pass < 2; ++pass) {
                        int32_t y = -5 + pass * 7;
                        for (const std::string& text : texts) {
                            c.textout(pass * 300 - 20, y, text);
                            y += 2 * size;
                        }
                    }
                }
                for (int pass = 0; pass < 2; ++pass) {
                    int32_t y = -5 + pass * 7;
                    for (const std::string& text : texts) {
                        drawtextdirectly(direct, f, pass * 300 - 20, y, text, l.brush, l.mode);
                        y += 2 * size;
                    }
                }
                EXPECT_EQ(kept, direct);
            }
        }
    }
}

// Figures wholly outside the picture are not handed to the painter at all; those are figures
// whose pen, however wide, cannot reach the picture, in any mode. Drawing them among others
// must change no pixel, and the picture must still learn that it is being drawn on.
void outsidefigures(tcanvas& c) {
    for (const int32_t width : {1, 4, 9}) {
        for (const tpenmode mode : {pmCopy, pmXor}) {
            c.setpen(tpen{clRed, width, width == 4 ? psDash : psSolid, mode, false});
            c.setbrush(tbrush{clBlue, bsSolid});
            const int32_t gap = width + 3;
            c.moveto(-gap, -100);
            c.lineto(-gap, 400);
            c.moveto(320 + gap, 10);
            c.lineto(900, 10);
            c.ellipse(-50, 10, -gap, 40);
            c.rectangle(10, 240 + gap, 40, 300);
            c.roundrect(-60, -60, -gap, -gap, 6, 6);
            c.polygon({{-20, -gap}, {300, -gap}, {150, -90}});
            c.polygon({{320 + gap, 100}, {340, 120}, {330 + gap, 140}});
        }
    }
}

void insidefigures(tcanvas& c) {
    c.setpen(tpen{clBlack, 1, psSolid, pmCopy, false});
    c.moveto(0, 0);
    c.lineto(319, 239);
    c.setbrush(tbrush{clYellow, bsSolid});
    c.ellipse(100, 100, 140, 130);
    c.setpen(tpen{clGreen, 3, psSolid, pmXor, false});
    c.rectangle(0, 0, 320, 240);
}

TEST(QtCanvasBatching, FiguresWhollyOutsideThePictureChangeNothing) {
    const QImage plain = drawnon<tqtcanvas>(insidefigures);
    const QImage among = drawnon<tqtcanvas>([](tcanvas& c) {
        outsidefigures(c);
        insidefigures(c);
        outsidefigures(c);
    });
    EXPECT_NE(plain, blank());
    EXPECT_EQ(among, plain);

    tqtpicture picture(320, 240);
    int changes = 0;
    picture.setonchange([&changes] { ++changes; });
    outsidefigures(*picture.canvas());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.image(), blank());
}

// A figure whose geometry lies outside but whose wide pen reaches in paints its part.
TEST(QtCanvasBatching, FiguresReachingIntoThePicturePaintTheirPart) {
    QImage image = blank();
    {
        tqtcanvas c(&image);
        c.setbrushstyle(bsClear);
        // Pen widths centred half a pixel on, so a width-9 line on column -4 covers -8 to 0.
        c.setpen(tpen{clRed, 9, psSolid, pmCopy, false});
        c.moveto(-4, -50);
        c.lineto(-4, 60);
        c.moveto(323, 40);
        c.lineto(323, 60);
        c.setpen(tpen{clBlue, 6, psSolid, pmCopy, false});
        c.ellipse(-20, 70, -1, 90);
        c.setpen(tpen{clLime, 4, psSolid, pmCopy, false});
        c.polygon({{-1, 100}, {-1, 140}, {-30, 120}});
        c.setpen(tpen{clBlue, 5, psSolid, pmXor, false});
        c.rectangle(-30, 200, -1, 220);
    }
    EXPECT_EQ(image.pixel(0, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(319, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 80), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 120), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 210), qRgb(255, 255, 0)) << "white XOR blue";
}

}  // namespace
}  // namespace gravlin
