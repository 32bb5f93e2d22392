/*
 * Checks that tqtpicture paints figures, pens, brushes, focus frames and text onto an off-screen
 * white image the way the canvas interface promises. Each test builds a picture, takes its canvas,
 * sets pen, brush or font, draws, and then reads picture.image() pixel by pixel. The helpers runs,
 * inkof and coloursof count as ink anything that is not white. keep writes a picture as PNG for
 * inspection. One test shows that handing out the image marks a point after which the next paint
 * fires the picture's change callback.
 */
#include "platform/qtcanvas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <set>
#include <string>
#include <vector>

namespace gravlin {
namespace {

// The colour of a fresh picture; every helper below treats any other pixel as ink.
const QRgb white = qRgb(255, 255, 255);

// Builds the QRgb that an image pixel holds from the red, green and blue channels of a TColor, so
// expectations compare directly with QImage::pixel.
QRgb qrgb(TColor c) {
    return qRgb(getrvalue(c), getgvalue(c), getbvalue(c));
}

// Rendered pictures go into the build tree, beside the test program.
void keep(tqtpicture& picture, const std::string& name) {
    // mkpath also succeeds when the folder already exists, so repeated runs overwrite the same
    // files.
    QString folder = QCoreApplication::applicationDirPath() + "/pictures";
    QDir().mkpath(folder);
    EXPECT_TRUE(
        picture.savepng((folder + "/" + QString::fromStdString(name) + ".png").toStdString()));
}

// The columns of row y whose pixel is not white, as runs: on, off, on, ... starting at the
// first inked column of [x0, x1).
std::vector<int> runs(const QImage& image, int y, int x0, int x1) {
    // Example: a row white, white, ink, ink, ink, white, ink from x0 = 0 skips to x = 2 and yields
    // {3, 1, 1}. A trailing white run is never pushed, and an all-white row gives an empty vector.
    std::vector<int> result;
    int x = x0;
    while (x < x1 && image.pixel(x, y) == white) ++x;
    bool ink = true;
    int length = 0;
    for (; x < x1; ++x) {
        bool inked = image.pixel(x, y) != white;
        if (inked == ink) {
            ++length;
        } else {
            result.push_back(length);
            ink = inked;
            length = 1;
        }
    }
    // Only a final ink run is kept, which is why repeated() drops a trailing off run too.
    if (ink && length > 0) result.push_back(length);
    return result;
}

// The sentinels let the first inked pixel set all four edges; with no ink, count stays 0 and the
// edges keep their sentinels.
struct inkbox {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1, count = 0;
};

inkbox inkof(const QImage& image) {
    inkbox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == white) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

// QRect's right() and bottom() are inclusive (left + width - 1), hence the <= loops; QRect(8, 8,
// 48, 48) covers columns and rows 8 to 55.
std::set<QRgb> coloursof(const QImage& image, QRect area) {
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
    }
    return colours;
}

// ---- The picture ----

TEST(QtPicture, WhiteRgb32ImageAt96PixelsPerInch) {
    // A new picture is RGB32, reports 96 dots per inch on both axes, and holds no ink.
    tqtpicture picture(40, 30);
    EXPECT_EQ(picture.clientwidth(), 40);
    EXPECT_EQ(picture.clientheight(), 30);
    const QImage& image = picture.image();
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.logicalDpiX(), 96);
    EXPECT_EQ(image.logicalDpiY(), 96);
    EXPECT_EQ(inkof(image).count, 0);
}

TEST(QtPicture, ImageHoldsEveryFigureAndSavesAsPng) {
    tqtpicture picture(40, 30);
    tcanvas* canvas = picture.canvas();
    canvas->setbrushcolor(clHighlight);
    canvas->fillrect({0, 0, 10, 10});
    // The test expects clHighlight to paint as (0x00, 0x78, 0xD7).
    EXPECT_EQ(picture.image().pixel(5, 5), qRgb(0x00, 0x78, 0xD7));
    canvas->fillrect({20, 20, 30, 30});  // painting goes on after the image was handed out
    EXPECT_EQ(picture.image().pixel(25, 25), qRgb(0x00, 0x78, 0xD7));
    keep(picture, "saved");
    QImage back(QCoreApplication::applicationDirPath() + "/pictures/saved.png");
    ASSERT_FALSE(back.isNull());
    // The PNG read back, converted to RGB32, must equal the in-memory image pixel for pixel.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture.image());
    // A save into a folder that does not exist must report failure rather than throw.
    EXPECT_FALSE(picture.savepng("/nonexistent-folder/x.png"));
}

TEST(QtPicture, TellsWhenTheImageStartsToChangeAfterItWasHandedOut) {
    tqtpicture picture(40, 30);
    int32_t changes = 0;
    // The counter is captured by reference and lives for the whole test, as long as the picture
    // that calls it.
    picture.setonchange([&changes] { ++changes; });
    tcanvas* canvas = picture.canvas();
    canvas->fillrect({0, 0, 10, 10});
    // The first paint fires the callback even though image() was never called.
    EXPECT_EQ(changes, 1);
    canvas->fillrect({10, 10, 20, 20});  // still the same painting
    EXPECT_EQ(changes, 1);
    // Handing out the image fires nothing by itself; it only re-arms the callback for the next
    // paint.
    picture.image();
    EXPECT_EQ(changes, 1);
    canvas->fillrect({20, 20, 30, 30});
    EXPECT_EQ(changes, 2);
}

TEST(QtPicture, AnEmptyPictureTakesFiguresWithoutPainting) {
    // A zero-sized picture must accept figures and text without painting, and its image stays
    // null.
    tqtpicture picture(0, 0);
    picture.canvas()->rectangle(0, 0, 10, 10);
    picture.canvas()->textout(0, 0, "abc");
    EXPECT_TRUE(picture.image().isNull());
}

// ---- Boxes, lines and points ----

TEST(QtCanvasGeometry, BoxesCoverLeftToRightMinusOne) {
    // Box (10, 12, 30, 24) must ink columns 10 to 29 and rows 12 to 23 for each of the three
    // figures: right and bottom are exclusive.
    for (int figure = 0; figure < 3; ++figure) {
        tqtpicture picture(60, 40);
        tcanvas* canvas = picture.canvas();
        canvas->setbrushcolor(clRed);
        if (figure == 0) canvas->rectangle(10, 12, 30, 24);
        if (figure == 1) canvas->ellipse(10, 12, 30, 24);
        if (figure == 2) canvas->roundrect(10, 12, 30, 24, 6, 6);
        inkbox box = inkof(picture.image());
        EXPECT_EQ(box.left, 10) << figure;
        EXPECT_EQ(box.right, 29) << figure;
        EXPECT_EQ(box.top, 12) << figure;
        EXPECT_EQ(box.bottom, 23) << figure;
        EXPECT_EQ(picture.image().pixel(20, 18), qrgb(clRed)) << figure;
    }
}

TEST(QtCanvasGeometry, RectangleOutlineOnTheBoxEdgeFilledInside) {
    tqtpicture picture(40, 40);
    tcanvas* canvas = picture.canvas();
    canvas->setpencolor(clBlue);
    canvas->setbrushcolor(clYellow);
    // The outline lies on columns 10 and 19 and rows 10 and 15; column 20 and row 16 stay white,
    // and the fill lies strictly inside.
    canvas->rectangle(10, 10, 20, 16);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixel(10, 12), qrgb(clBlue));
    EXPECT_EQ(image.pixel(19, 12), qrgb(clBlue));
    EXPECT_EQ(image.pixel(20, 12), white);
    EXPECT_EQ(image.pixel(15, 15), qrgb(clBlue));
    EXPECT_EQ(image.pixel(15, 16), white);
    EXPECT_EQ(image.pixel(11, 11), qrgb(clYellow));
    EXPECT_EQ(image.pixel(18, 14), qrgb(clYellow));
    keep(picture, "rectangle");
}

TEST(QtCanvasGeometry, LinetoLeavesOutItsEndPixel) {
    tqtpicture picture(40, 40);
    tcanvas* canvas = picture.canvas();
    canvas->moveto(5, 5);
    canvas->lineto(15, 5);
    canvas->moveto(5, 10);
    canvas->lineto(5, 20);
    canvas->moveto(20, 20);
    canvas->lineto(30, 30);
    const QImage& image = picture.image();
    // From (5, 5) to (15, 5) the ink covers columns 5 to 14, a single run of 10.
    EXPECT_EQ(runs(image, 5, 0, 40), std::vector<int>{10});
    EXPECT_NE(image.pixel(5, 19), white);
    EXPECT_EQ(image.pixel(5, 20), white);
    EXPECT_NE(image.pixel(29, 29), white);
    EXPECT_EQ(image.pixel(30, 30), white);
    // Three lines of 10 pixels each, every end pixel left out.
    EXPECT_EQ(inkof(image).count, 10 + 10 + 10);
}

// A box, polygon or line shrunk to the single point (7, 8) must ink exactly that pixel, in the pen
// colour rather than the brush colour.
TEST(QtCanvasGeometry, AFigureCollapsedToAPointPaintsThatPixelWithThePen) {
    for (int figure = 0; figure < 5; ++figure) {
        tqtpicture picture(20, 20);
        tcanvas* canvas = picture.canvas();
        canvas->setpencolor(clGreen);
        canvas->setbrushcolor(clRed);
        if (figure == 0) canvas->rectangle(7, 8, 7, 8);
        if (figure == 1) canvas->ellipse(7, 8, 7, 8);
        if (figure == 2) canvas->roundrect(7, 8, 7, 8, 0, 0);
        if (figure == 3) canvas->polygon({{7, 8}, {7, 8}, {7, 8}});
        if (figure == 4) {
            canvas->moveto(7, 8);
            canvas->lineto(7, 8);
        }
        const QImage& image = picture.image();
        EXPECT_EQ(inkof(image).count, 1) << figure;
        EXPECT_EQ(image.pixel(7, 8), qrgb(clGreen)) << figure;
    }
}

// ---- Pens ----

// Runs along the centre of a horizontal line from x = 10 to 210 at y = 20.
std::vector<int> linerun(const tpen& pen) {
    tqtpicture picture(240, 40);
    tcanvas* canvas = picture.canvas();
    canvas->setpen(pen);
    canvas->moveto(10, 20);
    canvas->lineto(210, 20);
    return runs(picture.image(), 20, 0, 240);
}

// Builds the runs() result expected when pattern repeats over total pixels: on and off runs
// alternate, the last run is cut at total, and an off run that reaches the end is dropped. Example
// with {3, 3}: total 8 gives {3, 3, 2}, and total 6 gives only {3}, because the off run ends
// exactly at 6.
std::vector<int> repeated(std::vector<int> pattern, size_t total) {
    std::vector<int> result;
    int length = 0;
    for (size_t i = 0; length < static_cast<int>(total); ++i) {
        int run = pattern[i % pattern.size()];
        // Caps the run so the running length never passes total.
        run = std::min(run, static_cast<int>(total) - length);
        if (i % 2 == 0) {
            result.push_back(run);
        } else if (length + run < static_cast<int>(total)) {
            result.push_back(run);
        }
        length += run;
    }
    return result;
}

TEST(QtCanvasPen, PlainOnePixelPensDrawTheirPatterns) {
    struct entry {
        tpenstyle style;
        std::vector<int> pattern;
    };
    // On and off lengths of each dashed style for a one-pixel plain pen; the loop expects width 0
    // to draw the same as width 1.
    const entry table[] = {
        {psDash, {18, 6}},         {psDot, {3, 3}},
        {psDashDot, {9, 6, 3, 6}}, {psDashDotDot, {9, 3, 3, 3, 3, 3}},
        {psAlternate, {1, 1}},
    };
    for (const entry& e : table) {
        EXPECT_EQ(linerun({clBlack, 1, e.style}), repeated(e.pattern, 200)) << int(e.style);
        EXPECT_EQ(linerun({clBlack, 0, e.style}), repeated(e.pattern, 200)) << int(e.style);
    }
}

TEST(QtCanvasPen, PlainWidePensDrawDashedStylesSolidGeometricOnesScaled) {
    for (tpenstyle style : {psDash, psDot, psDashDot, psDashDotDot}) {
        // A plain pen three pixels wide draws dashed styles solid: one run, at least 200 pixels
        // long, since the wide line may reach past its ends.
        std::vector<int> plain = linerun({clBlack, 3, style});
        ASSERT_EQ(plain.size(), 1u) << int(style);
        EXPECT_GE(plain[0], 200) << int(style);
        // With the geometric flag the line must follow exactly the pattern penpattern gives for
        // that pen.
        std::vector<int> pattern = penpattern({clBlack, 3, style, pmCopy, true});
        EXPECT_EQ(linerun({clBlack, 3, style, pmCopy, true}),
                  repeated({pattern.begin(), pattern.end()}, 200))
            << int(style);
    }
}

TEST(QtCanvasPen, SolidStylesAndClear) {
    // psUserStyle and psInsideFrame draw a solid line at width 1, and psClear draws nothing at any
    // width.
    EXPECT_EQ(linerun({clBlack, 1, psUserStyle}), std::vector<int>{200});
    EXPECT_EQ(linerun({clBlack, 1, psInsideFrame}), std::vector<int>{200});
    EXPECT_TRUE(linerun({clBlack, 1, psClear}).empty());
    EXPECT_TRUE(linerun({clBlack, 5, psClear}).empty());
}

TEST(QtCanvasPen, ClearPenLeavesTheFillWithoutOutline) {
    tqtpicture picture(40, 40);
    tcanvas* canvas = picture.canvas();
    canvas->setpen({clBlack, 1, psClear});
    canvas->setbrushcolor(clRed);
    canvas->rectangle(10, 10, 20, 20);
    canvas->polygon({{25, 5}, {35, 5}, {35, 15}});
    canvas->moveto(0, 30);
    canvas->lineto(40, 30);
    const QImage& image = picture.image();
    // Only white and the fill colour appear anywhere, so neither the outlines nor the clear-pen
    // line left a trace.
    EXPECT_EQ(coloursof(image, QRect(0, 0, 40, 40)), (std::set<QRgb>{white, qrgb(clRed)}));
    // The copy stops at column 21, before the polygon at columns 25 and above, so only the
    // rectangle's 10 by 10 fill is counted.
    inkbox box = inkof(image.copy(0, 0, 22, 22));
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 19);
    EXPECT_EQ(box.count, 100);
}

TEST(QtCanvasPen, InsideFrameKeepsAWideOutlineInsideTheBox) {
    for (tpenstyle style : {psSolid, psInsideFrame}) {
        tqtpicture picture(60, 60);
        tcanvas* canvas = picture.canvas();
        canvas->setpen({clBlack, 5, style});
        canvas->setbrushstyle(bsClear);
        canvas->rectangle(20, 20, 40, 40);
        inkbox box = inkof(picture.image());
        // psInsideFrame keeps the 5-pixel outline within columns 20 to 39 and rows 20 to 39, its
        // band filling columns 20 to 24.
        if (style == psInsideFrame) {
            EXPECT_EQ(box.left, 20);
            EXPECT_EQ(box.right, 39);
            EXPECT_EQ(box.top, 20);
            EXPECT_EQ(box.bottom, 39);
            EXPECT_NE(picture.image().pixel(24, 30), white);
            EXPECT_EQ(picture.image().pixel(25, 30), white);
        } else {
            // psSolid centres the 5-pixel outline on the edge pixels, so it spreads 2 pixels past
            // them: 20 - 2 = 18 and 39 + 2 = 41.
            EXPECT_EQ(box.left, 18);
            EXPECT_EQ(box.right, 41);
        }
    }
}

TEST(QtCanvasPen, WideSolidEraseCoversWhatWasDrawn) {
    // Round caps and joins: the same figures in the background colour leave no trace, also
    // over a dashed geometric pen of the same width.
    for (tpen drawn : {tpen{clRed, 4, psSolid}, tpen{clRed, 3, psDash, pmCopy, true},
                       tpen{clRed, 5, psDashDot, pmCopy, true}, tpen{clRed, 7, psSolid}}) {
        tqtpicture picture(120, 120);
        tcanvas* canvas = picture.canvas();
        // The lambda draws the same polyline and clear-brush ellipse for both pens, so the white
        // pass repeats every pixel of the first.
        auto figures = [&] {
            canvas->moveto(10, 10);
            canvas->lineto(100, 37);
            canvas->lineto(60, 110);
            canvas->setbrushstyle(bsClear);
            canvas->ellipse(30, 30, 70, 50);
        };
        canvas->setpen(drawn);
        figures();
        EXPECT_GT(inkof(picture.image()).count, 0);
        // Same width and geometric flag as the drawn pen, solid and white.
        canvas->setpen({clWhite, drawn.width, psSolid, pmCopy, drawn.geometric});
        figures();
        EXPECT_EQ(inkof(picture.image()).count, 0) << drawn.width;
    }
}

TEST(QtCanvasPen, ErasingWithASolidPenLeavesNoTraceOfAnyPattern) {
    // Ties at many angles and loops of many sizes in every dashed style, plain at width 1 and
    // geometric at widths 2 to 7, then the same figures with a solid pen of the same width in
    // the background colour.
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator, so every run draws the same figures. next(n)
    // keeps the high 32 bits of seed * n, which is always below n, giving 0 to n - 1.
    auto next = [&](int n) {
        seed = seed * 134775813u + 1u;
        return static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint64_t>(n)) >> 32);
    };
    for (int round = 0; round < 40; ++round) {
        tqtpicture picture(160, 160);
        tcanvas* canvas = picture.canvas();
        tpenstyle style = static_cast<tpenstyle>(1 + round % 4);
        // The first 8 rounds use width 1, the rest a width from 2 to 7 that is drawn geometric
        // because it exceeds 1.
        int width = round < 8 ? 1 : 2 + next(6);
        TPoint a{next(160), next(160)}, b{next(160), next(160)};
        int32_t s = next(20);
        auto figures = [&] {
            canvas->moveto(a.x, a.y);
            canvas->lineto(b.x, b.y);
            canvas->setbrushstyle(bsClear);
            // The ellipse's box is 2s + 18 wide and ends on the row above a, so the loop touches
            // the line's start point; it may run off the picture.
            canvas->ellipse(a.x - s - 9, a.y - s - 9, a.x + s + 9, a.y - 1);
        };
        // Style 1 + round % 4 cycles through tpenstyle values 1 to 4.
        canvas->setpen({clRed, width, style, pmCopy, width > 1});
        figures();
        canvas->setpen({clWhite, width, psSolid, pmCopy, width > 1});
        figures();
        ASSERT_EQ(inkof(picture.image()).count, 0) << "round " << round;
    }
}

TEST(QtCanvasPen, DashedCurvesKeepTheShareOfTheirPattern) {
    struct entry {
        tpen pen;
        double share;  // on length / pattern length
    };
    // Each share is the pattern's on length over its whole length: psDash 18 / 24 = 0.75,
    // psDashDotDot (9 + 3 + 3) / 24 = 0.625, psDot 3 / 6 = 0.5.
    const entry table[] = {
        {{clBlack, 1, psDot}, 0.5},
        {{clBlack, 1, psDash}, 0.75},
        {{clBlack, 1, psDashDotDot}, 0.625},
        {{clBlack, 3, psDash, pmCopy, true}, 0.75},
        {{clBlack, 4, psDot, pmCopy, true}, 0.5},
    };
    auto ink = [](tpen pen) {
        tqtpicture picture(200, 140);
        tcanvas* canvas = picture.canvas();
        canvas->setpen(pen);
        canvas->setbrushstyle(bsClear);
        canvas->ellipse(20, 20, 180, 120);
        return inkof(picture.image()).count;
    };
    for (const entry& e : table) {
        tpen solid = e.pen;
        solid.style = psSolid;
        // The same ellipse drawn solid gives the pen's full ink count, so the ratio is the share
        // of the outline the pattern leaves inked, allowed to miss by 0.1.
        double share = static_cast<double>(ink(e.pen)) / ink(solid);
        EXPECT_NEAR(share, e.share, 0.1) << int(e.pen.style) << " width " << e.pen.width;
    }
}

TEST(QtCanvasPen, XorPenTwiceRestores) {
    tqtpicture picture(60, 60);
    tcanvas* canvas = picture.canvas();
    canvas->setbrushcolor(clTeal);
    canvas->fillrect({5, 5, 40, 40});
    // copy() takes a detached snapshot, so later painting cannot change the state compared
    // against.
    QImage before = picture.image().copy();
    canvas->setpen({clRed, 1, psSolid, pmXor});
    for (int pass = 0; pass < 2; ++pass) {
        canvas->moveto(0, 0);
        canvas->lineto(55, 33);
        if (pass == 0) {
            // The first XOR pass must alter pixels, otherwise restoring on the second pass would
            // prove nothing.
            EXPECT_NE(picture.image(), before);
        }
    }
    EXPECT_EQ(picture.image(), before);
}

TEST(QtCanvasPen, SystemColoursAreResolvedWhenUsed) {
    tqtpicture picture(20, 20);
    tcanvas* canvas = picture.canvas();
    canvas->setpen({clHighlight, 1});
    canvas->setbrushcolor(clInfoBk);
    canvas->rectangle(2, 2, 12, 12);
    // Pen and brush take system colours; the test expects clHighlight as (0x00, 0x78, 0xD7) and
    // clInfoBk as (0xFF, 0xFF, 0xE1).
    EXPECT_EQ(picture.image().pixel(2, 5), qRgb(0x00, 0x78, 0xD7));
    EXPECT_EQ(picture.image().pixel(6, 6), qRgb(0xFF, 0xFF, 0xE1));
}

// ---- Brushes ----

TEST(QtCanvasBrush, HatchesPaintTheirLinesAndLeaveTheGaps) {
    for (tbrushstyle style :
         {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
        tqtpicture picture(64, 64);
        tcanvas* canvas = picture.canvas();
        canvas->setbrushcolor(clYellow);
        // The yellow ground shows whether a hatch leaves its gaps unpainted or fills them.
        canvas->fillrect({0, 0, 64, 64});
        canvas->setbrush({clNavy, style});
        canvas->fillrect({8, 8, 56, 56});
        const QImage& image = picture.image();
        // Inside the hatched area only the hatch colour and the yellow gaps appear, and the band
        // above it stays plain yellow.
        EXPECT_EQ(coloursof(image, QRect(8, 8, 48, 48)),
                  (std::set<QRgb>{qrgb(clYellow), qrgb(clNavy)}))
            << int(style);
        EXPECT_EQ(coloursof(image, QRect(0, 0, 64, 8)), std::set<QRgb>{qrgb(clYellow)});
        // Every hatch repeats every 8 pixels across and down; the loops stop at 47 so x + 8 and y
        // + 8 stay inside the hatched area.
        for (int y = 8; y < 48; ++y) {
            for (int x = 8; x < 48; ++x) {
                ASSERT_EQ(image.pixel(x, y), image.pixel(x + 8, y)) << int(style);
                ASSERT_EQ(image.pixel(x, y), image.pixel(x, y + 8)) << int(style);
            }
        }
    }
}

TEST(QtCanvasBrush, SelectionHatchOnANode) {
    tqtpicture picture(40, 40);
    tcanvas* canvas = picture.canvas();
    canvas->setbrushcolor(clHighlight);
    canvas->setbrushstyle(bsDiagCross);
    canvas->ellipse(12, 12, 28, 28);
    std::set<QRgb> inside = coloursof(picture.image(), QRect(16, 16, 8, 8));
    // A diagonal-cross hatch inside an ellipse shows both the highlight lines and the white below
    // them.
    EXPECT_TRUE(inside.count(qRgb(0x00, 0x78, 0xD7)));
    EXPECT_TRUE(inside.count(white));
    keep(picture, "hatch");
}

TEST(QtCanvasBrush, ClearBrushLeavesTheInside) {
    tqtpicture picture(40, 40);
    tcanvas* canvas = picture.canvas();
    canvas->setbrushcolor(clRed);
    canvas->fillrect({0, 0, 40, 40});
    canvas->setbrushstyle(bsClear);
    canvas->ellipse(5, 5, 35, 35);
    EXPECT_EQ(picture.image().pixel(20, 20), qrgb(clRed));
    // With a clear brush the inside keeps the red fill, while the default pen still outlines the
    // ellipse in black at its left edge.
    EXPECT_EQ(picture.image().pixel(5, 20), qrgb(clBlack));
}

// ---- Focus frame ----

TEST(QtCanvasFocus, DrawingTheFrameTwiceRestoresEveryPixel) {
    tqtpicture picture(80, 60);
    tcanvas* canvas = picture.canvas();
    canvas->setbrushcolor(clHighlight);
    canvas->ellipse(10, 10, 50, 40);
    canvas->setpen({clRed, 3, psDash, pmCopy, true});
    canvas->moveto(0, 30);
    canvas->lineto(80, 25);
    QImage before = picture.image().copy();
    // A large frame, one only a pixel wide, and one collapsed to a point; each drawn twice must
    // leave the image exactly as before.
    for (TRect frame : {TRect{5, 5, 60, 45}, TRect{20, 20, 21, 50}, TRect{3, 7, 3, 7}}) {
        canvas->drawfocusrect(frame);
        QImage once = picture.image().copy();
        canvas->drawfocusrect(frame);
        EXPECT_EQ(picture.image(), before) << frame.Left;
        if (frame.Left == 5) {
            // Dotted: every other pixel along each edge changes, nothing off the edge.
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 80; ++x) {
                    // The frame's edges are columns 5 and 59 and rows 5 and 44, right and bottom
                    // being exclusive.
                    bool onedge = (x == 5 || x == 59 || y == 5 || y == 44) && x >= 5 && x <= 59 &&
                                  y >= 5 && y <= 44;
                    if (!onedge) {
                        ASSERT_EQ(once.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                    }
                }
            }
            // Along the top edge, changed and unchanged pixels must alternate; the loop below
            // checks the right edge the same way.
            for (int x = 5; x < 59; ++x) {
                EXPECT_NE(once.pixel(x, 5) != before.pixel(x, 5),
                          once.pixel(x + 1, 5) != before.pixel(x + 1, 5))
                    << x;
            }
            for (int y = 5; y < 44; ++y) {
                EXPECT_NE(once.pixel(59, y) != before.pixel(59, y),
                          once.pixel(59, y + 1) != before.pixel(59, y + 1))
                    << y;
            }
        }
    }
}

// ---- Text ----

TEST(QtCanvasText, MsSansSerifIsDrawnWithDejaVuSans) {
    // fontfamily maps "MS Sans Serif" to "DejaVu Sans" regardless of case and returns other names
    // unchanged; the last check needs that font installed.
    EXPECT_EQ(fontfamily("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(fontfamily("ms sans serif"), "DejaVu Sans");
    EXPECT_EQ(fontfamily("Courier"), "Courier");
    EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
}

TEST(QtCanvasText, MetricsFollowTheFontSizeAt96PixelsPerInch) {
    tqtpicture picture(100, 100);
    tcanvas* canvas = picture.canvas();
    canvas->setfontsize(8);
    int32_t small = canvas->textheight("Bob");
    // At 8 points the text height lies between fontpixelheight(8, 96) and 4 pixels more.
    EXPECT_GE(small, fontpixelheight(8, 96));
    EXPECT_LE(small, fontpixelheight(8, 96) + 4);
    canvas->setfontsize(11);
    EXPECT_GE(canvas->textheight("Bob"), fontpixelheight(11, 96));
    EXPECT_GT(canvas->textheight("Bob"), small);
    EXPECT_GT(canvas->textwidth("Bobby"), canvas->textwidth("Bob"));
    // An empty string measures zero wide.
    EXPECT_EQ(canvas->textwidth(""), 0);
}

TEST(QtCanvasText, TransparentTextInksOnlyInTheFontColourInsideItsCell) {
    tqtpicture picture(120, 60);
    tcanvas* canvas = picture.canvas();
    canvas->setpen({clBlack, 1});
    canvas->moveto(0, 25);
    canvas->lineto(120, 25);
    canvas->setfont({"MS Sans Serif", 11, clRed, {}});
    canvas->setbrushstyle(bsClear);
    canvas->textout(20, 15, "Bob");
    // The cell is the text's measured box starting at the textout point.
    QRect cell(20, 15, canvas->textwidth("Bob"), canvas->textheight("Bob"));
    const QImage& image = picture.image();
    std::set<QRgb> colours = coloursof(image, cell);
    EXPECT_TRUE(colours.count(qrgb(clRed)));
    // With a clear brush the cell holds only white, glyph red and the black line under it, so no
    // background was painted.
    EXPECT_EQ(colours, (std::set<QRgb>{white, qrgb(clRed), qrgb(clBlack)}));
    // The tie under the text still shows between the glyphs.
    EXPECT_TRUE(coloursof(image, QRect(cell.left(), 25, cell.width(), 1)).count(qrgb(clBlack)));
    // Nothing outside the cell but the line.
    QImage outside = image.copy();
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) outside.setPixel(x, y, white);
    }
    // Once the cell is blanked, only the line's 120 pixels outside the cell's columns stay inked,
    // which assumes row 25 falls within the cell.
    EXPECT_EQ(inkof(outside).count, 120 - cell.width());
    keep(picture, "text-transparent");
}

TEST(QtCanvasText, SolidBrushFillsTheTextCellFirst) {
    tqtpicture picture(120, 60);
    tcanvas* canvas = picture.canvas();
    canvas->moveto(0, 25);
    canvas->lineto(120, 25);
    canvas->setfont({"MS Sans Serif", 11, clRed, {}});
    canvas->setbrushcolor(clYellow);
    canvas->textout(20, 15, "Bob");
    QRect cell(20, 15, canvas->textwidth("Bob"), canvas->textheight("Bob"));
    const QImage& image = picture.image();
    // The solid brush fills the cell in yellow before the red glyphs, hiding the black line in it
    // completely.
    EXPECT_EQ(coloursof(image, cell), (std::set<QRgb>{qrgb(clYellow), qrgb(clRed)}));
    // The pixels just past the cell's right and bottom edges stay white, so the fill is exactly
    // the measured cell.
    EXPECT_EQ(image.pixel(cell.right() + 1, 15), white);
    EXPECT_EQ(image.pixel(cell.left(), cell.bottom() + 1), white);
    keep(picture, "text-opaque");
}

TEST(QtCanvasText, WritingTheTextAgainInTheBackgroundLeavesNoTrace) {
    tqtpicture picture(200, 60);
    tcanvas* canvas = picture.canvas();
    // The same picture is reused for each size; each pass starts from a blank image because the
    // one before erased itself.
    for (int32_t size : {8, 10, 11}) {
        canvas->setfont({"MS Sans Serif", size, clRed, {}});
        canvas->setbrushstyle(bsClear);
        canvas->textout(10, 10, "Gravlin 2.5 xyz");
        EXPECT_GT(inkof(picture.image()).count, 0);
        // White glyphs over white must cover every pixel the red glyphs inked.
        canvas->setfontcolor(clWhite);
        canvas->setbrushcolor(clWhite);
        canvas->textout(10, 10, "Gravlin 2.5 xyz");
        EXPECT_EQ(inkof(picture.image()).count, 0) << size;
    }
}

}  // namespace
}  // namespace gravlin
