/*
 * Checks the drawing layer's colour, palette, shape, pen and font helpers, the draw-target guard,
 * and the recording canvas that turns each figure into a line of text. Colours are packed with red
 * in the lowest byte, and system colours are resolved through a lookup before they become RGB or
 * hex. The partition palette and shape tables are globals that a test may edit, so
 * resetprogramstate has to restore them before later readers run. The recording canvas keeps pen,
 * brush and font state and writes that state beside every figure, so a test can compare drawing
 * output as plain strings.
 */
#include "network/canvas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "lib/ucommon.h"
#include "network/ucolor.h"
#include "network/ushape.h"
#include "platform/recordcanvas.h"

namespace gravlin {
namespace {

// ---- Colours ----

TEST(CanvasColour, SystemColoursResolveThroughTheFixedTable) {
    // Pairs a colour with the RGB value colortorgb must give for it.
    struct entry {
        TColor color;
        TColor rgbvalue;
    };
    // The three systemcolor indexes outside the named constants all resolve to black, which is
    // also what clWindowText gives.
    const entry table[] = {
        {clHighlight, rgb(0x00, 0x78, 0xD7)},
        {clScrollBar, rgb(0xC8, 0xC8, 0xC8)},
        {clActiveCaption, rgb(0x99, 0xB4, 0xD1)},
        {clWindow, clWhite},
        {clBtnFace, rgb(0xF0, 0xF0, 0xF0)},
        {clGrayText, rgb(0x6D, 0x6D, 0x6D)},
        {clInfoBk, rgb(0xFF, 0xFF, 0xE1)},
        {clHotLight, rgb(0x00, 0x66, 0xCC)},
        {clMenuHighlight, rgb(0x33, 0x99, 0xFF)},
        {clMenuBar, rgb(0xF0, 0xF0, 0xF0)},
        {systemcolor(25), clBlack},
        {systemcolor(31), clBlack},
        {systemcolor(0xFF), clBlack},
        {clWindowText, clBlack},
    };
    for (const entry& e : table) {
        // Streams the colour in hex on failure so the failing entry can be identified.
        EXPECT_EQ(colortorgb(e.color), e.rgbvalue) << std::hex << e.color;
    }
}

// Plain colours pass through colortorgb unchanged, and the getters read red from bits 0-7, green
// from 8-15 and blue from 16-23, so 0x00123456 has red 0x56, green 0x34 and blue 0x12.
TEST(CanvasColour, PlainColoursKeepTheirBytesRedLowest) {
    // clHighlight is the packed value 0xFF00000D, yet the blue getter below resolves it rather
    // than reading its raw third byte.
    EXPECT_EQ(clHighlight, static_cast<TColor>(0xFF00000D));
    EXPECT_EQ(colortorgb(clRed), 0x0000FF);
    EXPECT_EQ(colortorgb(0x00123456), 0x00123456);
    EXPECT_EQ(getrvalue(0x00123456), 0x56);
    EXPECT_EQ(getgvalue(0x00123456), 0x34);
    EXPECT_EQ(getbvalue(0x00123456), 0x12);
    // getbvalue resolves the system colour first: the raw value's third byte is 0x00, while the
    // resolved 0x0078D7 gives 0xD7.
    EXPECT_EQ(getbvalue(clHighlight), 0xD7);
    // rgb packs its arguments red-lowest, so the triple 0x12, 0x34, 0x56 reads back as 0x563412.
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x00563412);
}

// colortohex writes red, green and then blue, which reverses the packed byte order. Packed
// 0x00123456 becomes 563412, and clRed, packed 0x0000FF, becomes FF0000.
TEST(CanvasColour, ColortohexResolvesSystemColoursAndWritesRedFirst) {
    // A system colour is resolved before it is formatted, so clHighlight gives the table's 0078D7.
    EXPECT_EQ(colortohex(clHighlight), "0078D7");
    EXPECT_EQ(colortohex(clRed), "FF0000");
    EXPECT_EQ(colortohex(clBlue), "0000FF");
    EXPECT_EQ(colortohex(0x00123456), "563412");
    EXPECT_EQ(colortohex(clInfoBk), "FFFFE1");
    EXPECT_EQ(colortohex(clBlack), "000000");
}

// partitioncolor indexes an 18-entry palette cyclically with a non-negative remainder. Class 18
// maps back to entry 0, and negative classes wrap from the end.
TEST(CanvasColour, PartitionPaletteByClass) {
    const TColor start[18] = {clSilver, clRed,   clBlue,   clBlack,  clGray, clFuchsia,
                              clGreen,  clLime,  clAqua,   clYellow, clGray, clMaroon,
                              clNavy,   clOlive, clPurple, clSilver, clTeal, clWhite};
    for (int32_t k = 0; k < 18; ++k) EXPECT_EQ(partitioncolor(k), start[k]) << k;
    EXPECT_EQ(partitioncolor(1), clRed);
    EXPECT_EQ(partitioncolor(18), clSilver);
    EXPECT_EQ(partitioncolor(19), clRed);
    // -1 wraps to entry 17, the last one (clWhite), and -18 wraps to entry 0.
    EXPECT_EQ(partitioncolor(-1), clWhite);
    EXPECT_EQ(partitioncolor(-18), clSilver);
    // The remainder of INT32_MIN by 18 is -2, and shifting it by 18 gives entry 16 (clTeal), with
    // no overflow on the way.
    EXPECT_EQ(partitioncolor(INT32_MIN), start[((INT32_MIN % 18) + 18) % 18]);
}

// partitionpalette and partitionshapes are writable globals read by partitioncolor and
// partitionshape, and resetprogramstate puts both back to their starting entries.
TEST(CanvasColour, EditedPaletteReturnsToItsStartOnReset) {
    partitionpalette[1] = clTeal;
    partitionshapes[1] = shthing;
    EXPECT_EQ(partitioncolor(1), clTeal);
    // partitionshape(12) reads slot 1 because the 11-entry shape table also wraps (12 mod 11 = 1).
    EXPECT_EQ(partitionshape(12), shthing);
    resetprogramstate();
    EXPECT_EQ(partitioncolor(1), clRed);
    EXPECT_EQ(partitionshape(12), shcircle);
}

TEST(CanvasShape, PartitionShapesAndNames) {
    const char* names[11] = {"No Shape", "Circle",        "Square",        "Up Triangle",
                             "Box",      "Down Triangle", "Circle-in-Box", "Diamond",
                             "Plus",     "Thing",         "Rounded Square"};
    for (int32_t k = 0; k <= 10; ++k) {
        EXPECT_EQ(partitionshape(k), static_cast<tshape>(k));
        EXPECT_EQ(shapenames[static_cast<size_t>(k)], names[k]);
    }
    EXPECT_EQ(static_cast<int>(shroundedsquare), 10);
    EXPECT_EQ(partitionshape(1), shcircle);
    EXPECT_EQ(partitionshape(11), shnoshape);
    // -1 wraps to 10 and -11 wraps to 0, the same rule the palette uses.
    EXPECT_EQ(partitionshape(-1), shroundedsquare);
    EXPECT_EQ(partitionshape(-11), shnoshape);
}

// ---- Pens, brushes, fonts ----

TEST(CanvasState, SettingTheColourOfAClearBrushMakesItSolid) {
    // Setting a colour while the style is bsClear switches the style to bsSolid, and any other
    // style is kept. setbrush stores both fields as given and skips that rule.
    trecordcanvas canvas;
    canvas.setbrushstyle(bsClear);
    canvas.setbrushcolor(clRed);
    EXPECT_EQ(canvas.brush(), (tbrush{clRed, bsSolid}));
    canvas.setbrushstyle(bsDiagCross);
    canvas.setbrushcolor(clBlue);
    EXPECT_EQ(canvas.brush(), (tbrush{clBlue, bsDiagCross}));
    canvas.setbrush({clGreen, bsClear});
    EXPECT_EQ(canvas.brush(), (tbrush{clGreen, bsClear}));
}

TEST(CanvasState, NewCanvasStartsWithBlackPenWhiteBrushAndTheDefaultFont) {
    trecordcanvas canvas;
    // The pen fields are, in order: colour, width, style, mode and the geometric flag.
    EXPECT_EQ(canvas.pen(), (tpen{clBlack, 1, psSolid, pmCopy, false}));
    EXPECT_EQ(canvas.brush(), (tbrush{clWhite, bsSolid}));
    EXPECT_EQ(canvas.font().name, "MS Sans Serif");
    EXPECT_EQ(canvas.font().size, 8);
}

// penpattern gives alternating dash and gap lengths. Plain pens of width 0 or 1 use fixed lengths
// (18,6 for a dash), wider plain pens draw solid and give none, and geometric pens multiply a base
// pattern by the width (dash 3,1 gives 9,3 at width 3, dot 1,1 gives 3,3). psAlternate is 1,1 at
// any width.
TEST(CanvasState, PenPatternsOfPlainAndGeometricPens) {
    struct entry {
        tpen pen;
        std::vector<int32_t> pattern;
    };
    const entry table[] = {
        {{clBlack, 1, psSolid}, {}},
        {{clBlack, 1, psDash}, {18, 6}},
        {{clBlack, 0, psDash}, {18, 6}},
        {{clBlack, 1, psDot}, {3, 3}},
        {{clBlack, 1, psDashDot}, {9, 6, 3, 6}},
        {{clBlack, 1, psDashDotDot}, {9, 3, 3, 3, 3, 3}},
        {{clBlack, 3, psDash}, {}},
        {{clBlack, 3, psDashDotDot}, {}},
        {{clBlack, 3, psDash, pmCopy, true}, {9, 3}},
        {{clBlack, 3, psDot, pmCopy, true}, {3, 3}},
        {{clBlack, 4, psDashDot, pmCopy, true}, {12, 4, 4, 4}},
        {{clBlack, 2, psDashDotDot, pmCopy, true}, {6, 2, 2, 2, 2, 2}},
        {{clBlack, 1, psDash, pmCopy, true}, {3, 1}},
        {{clBlack, 3, psSolid, pmCopy, true}, {}},
        {{clBlack, 1, psClear}, {}},
        {{clBlack, 3, psInsideFrame}, {}},
        {{clBlack, 1, psUserStyle}, {}},
        {{clBlack, 1, psAlternate}, {1, 1}},
        {{clBlack, 3, psAlternate}, {1, 1}},
    };
    for (const entry& e : table) {
        EXPECT_EQ(penpattern(e.pen), e.pattern) << "style " << int(e.pen.style) << " width "
                                                << e.pen.width << " geometric " << e.pen.geometric;
    }
}

// Points become pixels as size × resolution / 72, with halves rounded to even. For example, 8 at
// 96 is 10.67, giving 11, and 11 at 96 is 14.67, giving 15.
TEST(CanvasState, FontPixelHeightRoundsPointsAtTheResolution) {
    EXPECT_EQ(fontpixelheight(8, 96), 11);
    EXPECT_EQ(fontpixelheight(9, 96), 12);
    EXPECT_EQ(fontpixelheight(10, 96), 13);
    EXPECT_EQ(fontpixelheight(11, 96), 15);
    EXPECT_EQ(fontpixelheight(12, 96), 16);
    EXPECT_EQ(fontpixelheight(3, 60), 2);  // 2.5 rounds to even
    EXPECT_EQ(fontpixelheight(9, 60), 8);  // 7.5 rounds to even
    EXPECT_EQ(fontpixelheight(10, 600), 83);
}

// tfontstyles is a bit set in which bold is 1, underline 4 and strike-out 8. Bold plus underline
// is therefore 5, and underline plus strike-out is 12.
TEST(CanvasState, FontStylesAsASet) {
    tfontstyles styles{fsBold, fsUnderline};
    EXPECT_TRUE(styles.contains(fsBold));
    EXPECT_FALSE(styles.contains(fsItalic));
    EXPECT_EQ(styles.bits(), 5);
    styles.exclude(fsBold);
    styles.include(fsStrikeOut);
    EXPECT_EQ(styles, tfontstyles::frombits(12));
    EXPECT_TRUE(tfontstyles().empty());
}

// ---- Draw-target guard ----

TEST(CanvasGuard, PointsTheTargetElsewhereAndRestoresIt) {
    // A guard points the given pointer at a new target and restores the previous value when it is
    // destroyed, so nested guards unwind in reverse order.
    trecordcanvas picture, metafile, printer;
    tcanvas* target = &picture;
    {
        tdrawtargetguard outer(target, &metafile);
        EXPECT_EQ(target, &metafile);
        {
            tdrawtargetguard inner(target, &printer);
            EXPECT_EQ(target, &printer);
        }
        EXPECT_EQ(target, &metafile);
    }
    EXPECT_EQ(target, &picture);
}

TEST(CanvasGuard, RestoresTheTargetWhenAnExceptionPasses) {
    trecordcanvas picture, metafile;
    tcanvas* target = &picture;
    auto drawonmetafile = [&] {
        tdrawtargetguard guard(target, &metafile);
        // The figure drawn before the throw stays on the metafile's recorder; only the pointer is
        // restored.
        target->rectangle(0, 0, 10, 10);
        throw std::runtime_error("disk full");
    };
    EXPECT_THROW(drawonmetafile(), std::runtime_error);
    EXPECT_EQ(target, &picture);
    EXPECT_EQ(metafile.lines().size(), 1u);
    EXPECT_TRUE(picture.lines().empty());
}

// Once the guard is destroyed, a null target is null again.
TEST(CanvasGuard, AnUnsetTargetStaysUnset) {
    trecordcanvas metafile;
    tcanvas* target = nullptr;
    { tdrawtargetguard guard(target, &metafile); }
    EXPECT_EQ(target, nullptr);
}

// ---- Recording canvas ----

TEST(RecordCanvas, OneLinePerFigureWithPenBrushAndFont) {
    // Each figure becomes one line. It holds the figure with its coordinates, then the pen (hex
    // colour, width, style, mode, geometric or plain), the brush (hex colour and style), and the
    // font (quoted name with backslash-escaped quotes, size, hex colour, and style letters or -
    // for none).
    trecordcanvas canvas;
    canvas.setpen({clHighlight, 3, psDash, pmCopy, true});
    canvas.setbrush({clBlue, bsDiagCross});
    canvas.setfont({"MS Sans Serif", 11, clRed, {fsBold, fsItalic}});
    canvas.rectangle(92, 92, 108, 108);
    canvas.setpen({clBlack, 1, psDot, pmXor, false});
    // bsClear keeps the earlier brush colour (blue), and the clear style is written into the line
    // rather than leaving the brush out.
    canvas.setbrushstyle(bsClear);
    canvas.setfont({"Arial \"Narrow\"", 8, clInfoBk, {}});
    canvas.ellipse(33, 33, 67, 49);
    EXPECT_EQ(canvas.text(),
              "rectangle (92,92,108,108) | pen 0078D7 3 psDash pmCopy geometric"
              " | brush 0000FF bsDiagCross | font \"MS Sans Serif\" 11 FF0000 BI\n"
              "ellipse (33,33,67,49) | pen 000000 1 psDot pmXor plain"
              " | brush 0000FF bsClear | font \"Arial \\\"Narrow\\\"\" 8 FFFFE1 -\n");
}

// moveto sets the pen position without recording anything. Each lineto records a segment from the
// current position and moves the pen to its end, so the second segment starts where the first
// ended and penpos finishes at (100,92).
TEST(RecordCanvas, FigureCoordinates) {
    trecordcanvas canvas;
    canvas.moveto(92, 100);
    canvas.lineto(108, 100);
    canvas.lineto(100, 92);
    canvas.roundrect(92, 92, 108, 108, 4, 4);
    canvas.polygon({{92, 108}, {100, 92}, {108, 108}});
    canvas.fillrect({0, 0, 400, 300});
    canvas.drawfocusrect({1, 2, 3, 4});
    // Quotes, backslashes and the newline in the text are each written backslash-escaped, with the
    // newline as \n.
    canvas.textout(111, 87, "Bob \"B\"\\\n");
    std::vector<std::string> figures;
    for (const std::string& line : canvas.lines())
        figures.push_back(line.substr(0, line.find(" |")));
    EXPECT_EQ(figures, (std::vector<std::string>{
                           "line (92,100)-(108,100)",
                           "line (108,100)-(100,92)",
                           "roundrect (92,92,108,108) 4x4",
                           "polygon (92,108) (100,92) (108,108)",
                           "fillrect (0,0,400,300)",
                           "focusrect (1,2,3,4)",
                           "textout (111,87) \"Bob \\\"B\\\"\\\\\\n\"",
                       }));
    EXPECT_EQ(canvas.penpos(), (TPoint{100, 92}));
}

// Text is measured without a real font. The heights equal fontpixelheight of the size at 96, and
// the width is a per-character advance that grows with size times the character count: 5 pixels at
// 8 points, 6 at 10 and 7 at 11.
TEST(RecordCanvas, FixedTextMetrics) {
    trecordcanvas canvas;
    struct entry {
        int32_t size;
        std::string text;
        int32_t height, width;
    };
    const entry table[] = {
        {11, "Bob", 15, 21},  // 7 pixels a character at 11 points
        {8, "Bob", 11, 15},
        {10, "abcd", 13, 24},
        {9, "", 12, 0},
        {11, "G-\xC3\xA9t\xC3\xA9", 15, 35},  // UTF-8 sequences count as one character
    };
    for (const entry& e : table) {
        canvas.setfontsize(e.size);
        EXPECT_EQ(canvas.textheight(e.text), e.height) << e.size;
        EXPECT_EQ(canvas.textwidth(e.text), e.width) << e.size << " " << e.text;
    }
}

// throwonfigure(2) makes the second figure throw. The failed figure still counts in figurecount
// but records no line, and later figures draw normally; moveto is not a figure, so lineto is the
// third.
TEST(RecordCanvas, ThrowsOnTheFigureItWasToldTo) {
    trecordcanvas canvas;
    canvas.throwonfigure(2);
    canvas.rectangle(1, 1, 2, 2);
    EXPECT_THROW(canvas.ellipse(1, 1, 2, 2), std::runtime_error);
    canvas.moveto(0, 0);
    canvas.lineto(5, 5);
    EXPECT_EQ(canvas.figurecount(), 3);
    ASSERT_EQ(canvas.lines().size(), 2u);
    EXPECT_EQ(canvas.lines()[0].rfind("rectangle", 0), 0u);
    EXPECT_EQ(canvas.lines()[1].rfind("line", 0), 0u);
    // clear resets the count and the lines but keeps the throw setting. After clearing, textout
    // "a" is figure 1 and "b", as figure 2, throws again.
    canvas.clear();
    EXPECT_EQ(canvas.figurecount(), 0);
    EXPECT_TRUE(canvas.lines().empty());
    canvas.textout(0, 0, "a");
    EXPECT_THROW(canvas.textout(0, 0, "b"), std::runtime_error);
}

// A recording picture reports its given size as client width and height, and canvas() returns its
// own recorder, so drawing through the canvas lands in recorder().lines().
TEST(RecordCanvas, PictureOfAGivenSizeOverItsCanvas) {
    trecordpicture picture(400, 300);
    EXPECT_EQ(picture.clientwidth(), 400);
    EXPECT_EQ(picture.clientheight(), 300);
    tcanvas* canvas = picture.canvas();
    ASSERT_EQ(canvas, &picture.recorder());
    canvas->fillrect({0, 0, 400, 300});
    EXPECT_EQ(picture.recorder().lines().size(), 1u);
}

}  // namespace
}  // namespace gravlin
