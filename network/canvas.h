// The drawing surface the network paints on: colours, pens, brushes and fonts as plain values,
// the abstract canvas with the figures the drawing code needs, the abstract picture that owns a
// canvas, and a guard that points a canvas global elsewhere for one piece of work. The platform
// layer implements the canvas on a painter; tests record it as text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace gravlin {

// ---- Colours ----

// A colour as the 32-bit integer 0x00BBGGRR (red in the lowest byte). Negative values are
// system colours: 0xFF000000 plus an index into the fixed system colour table.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// The class library's four extra named colours.
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// The system colour with the given table index.
constexpr TColor systemcolor(int32_t index) {
    return static_cast<TColor>(static_cast<uint32_t>(0xFF000000u) | static_cast<uint32_t>(index));
}

constexpr TColor clScrollBar = systemcolor(0);
constexpr TColor clBackground = systemcolor(1);
constexpr TColor clActiveCaption = systemcolor(2);
constexpr TColor clInactiveCaption = systemcolor(3);
constexpr TColor clMenu = systemcolor(4);
constexpr TColor clWindow = systemcolor(5);
constexpr TColor clWindowFrame = systemcolor(6);
constexpr TColor clMenuText = systemcolor(7);
constexpr TColor clWindowText = systemcolor(8);
constexpr TColor clCaptionText = systemcolor(9);
constexpr TColor clActiveBorder = systemcolor(10);
constexpr TColor clInactiveBorder = systemcolor(11);
constexpr TColor clAppWorkSpace = systemcolor(12);
constexpr TColor clHighlight = systemcolor(13);
constexpr TColor clHighlightText = systemcolor(14);
constexpr TColor clBtnFace = systemcolor(15);
constexpr TColor clBtnShadow = systemcolor(16);
constexpr TColor clGrayText = systemcolor(17);
constexpr TColor clBtnText = systemcolor(18);
constexpr TColor clInactiveCaptionText = systemcolor(19);
constexpr TColor clBtnHighlight = systemcolor(20);
constexpr TColor cl3DDkShadow = systemcolor(21);
constexpr TColor cl3DLight = systemcolor(22);
constexpr TColor clInfoText = systemcolor(23);
constexpr TColor clInfoBk = systemcolor(24);
constexpr TColor clHotLight = systemcolor(26);
constexpr TColor clGradientActiveCaption = systemcolor(27);
constexpr TColor clGradientInactiveCaption = systemcolor(28);
constexpr TColor clMenuHighlight = systemcolor(29);
constexpr TColor clMenuBar = systemcolor(30);

// The colour of red, green and blue bytes.
constexpr TColor rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// The plain colour (0x00BBGGRR, never negative) that c stands for: a system colour is looked up
// in the fixed table by its low byte (black for an index outside the table); any other value
// keeps its three colour bytes.
TColor colortorgb(TColor c);

// The red, green and blue bytes of c after colortorgb.
uint8_t getrvalue(TColor c);
uint8_t getgvalue(TColor c);
uint8_t getbvalue(TColor c);

// ---- Pens, brushes, fonts ----

// Line styles, codes 0-8 as stored in files and settings.
enum tpenstyle : uint8_t {
    psSolid = 0,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};

enum tpenmode : uint8_t { pmCopy = 0, pmXor };

enum tbrushstyle : uint8_t {
    bsSolid = 0,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

enum tfontstyle : uint8_t { fsBold = 0, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles; bits() numbers them bold 1, italic 2, underline 4, strikeout 8.
class tfontstyles {
public:
    constexpr tfontstyles() = default;
    constexpr tfontstyles(std::initializer_list<tfontstyle> styles) {
        for (tfontstyle s : styles) include(s);
    }
    constexpr bool contains(tfontstyle s) const { return (bits_ >> s) & 1u; }
    constexpr void include(tfontstyle s) { bits_ = static_cast<uint8_t>(bits_ | (1u << s)); }
    constexpr void exclude(tfontstyle s) { bits_ = static_cast<uint8_t>(bits_ & ~(1u << s)); }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr uint8_t bits() const { return bits_; }
    static constexpr tfontstyles frombits(uint8_t bits) {
        tfontstyles result;
        result.bits_ = static_cast<uint8_t>(bits & 0x0F);
        return result;
    }
    friend constexpr bool operator==(const tfontstyles&, const tfontstyles&) = default;

private:
    uint8_t bits_ = 0;
};

// States of a check box that can be grayed; only cbUnchecked switches a display option off.
enum TCheckBoxState : uint8_t { cbUnchecked = 0, cbChecked, cbGrayed };

// The font name new canvases and node fonts start with.
constexpr const char* defaultfontname = "MS Sans Serif";

// The resolution of pictures, in pixels per inch.
constexpr int32_t picturedpi = 96;

// A pen: width 0 or 1 draws one pixel wide. A geometric pen scales its dash pattern with its
// width; a plain pen wider than one pixel draws every dashed style solid.
struct tpen {
    TColor color = clBlack;
    int32_t width = 1;
    tpenstyle style = psSolid;
    tpenmode mode = pmCopy;
    bool geometric = false;
    friend bool operator==(const tpen&, const tpen&) = default;
};

struct tbrush {
    TColor color = clWhite;
    tbrushstyle style = bsSolid;
    friend bool operator==(const tbrush&, const tbrush&) = default;
};

// A font: size in points.
struct tfont {
    std::string name = defaultfontname;
    int32_t size = 8;
    TColor color = clBlack;
    tfontstyles style;
    friend bool operator==(const tfont&, const tfont&) = default;
};

// The names the network model's tables use for the same types.
using TPenStyle = tpenstyle;
using TBrushStyle = tbrushstyle;
using TFontStyles = tfontstyles;
using TFont = tfont;

// The pixel height of a font of size points at dpi pixels per inch: round(size × dpi / 72),
// halves to even.
int32_t fontpixelheight(int32_t size, int32_t dpi);

// The dash pattern the pen draws, as alternating on and off run lengths in pixels starting with
// an on run; empty when the pen draws solid (psSolid, psInsideFrame, psUserStyle, and the dashed
// styles of a plain pen wider than one pixel) and for psClear, which draws nothing.
// Plain pens: dash 18/6, dot 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3; geometric pens:
// 3/1, 1/1, 3/1/1/1, 3/1/1/1/1/1 times the width; psAlternate is 1/1 for every pen.
std::vector<int32_t> penpattern(const tpen& pen);

// ---- Geometry ----

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A box covering columns Left..Right-1 and rows Top..Bottom-1.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// ---- Canvas ----

// A surface with a current pen, brush and font. Every implementation keeps these rules:
// - a box (l, t, r, b) covers columns l..r-1 and rows t..b-1; lineto leaves out its end pixel;
// - a figure collapsed to one point paints that pixel with the pen;
// - psClear paints no outline, though fills are still painted; psInsideFrame draws solid and
//   keeps a wide outline inside the box of closed figures; psUserStyle draws solid;
//   psAlternate sets every other pixel; other patterns as penpattern says;
// - solid pens wider than one pixel have round caps and joins;
// - hatch brushes paint only their lines, 8 × 8 pixels a tile, in the brush colour and leave
//   the gaps as they were;
// - text is transparent unless the brush is solid; then the text cell is filled with the brush
//   colour first;
// - pmXor combines the pen colour with the pixels by exclusive or.
class tcanvas {
public:
    tcanvas() = default;
    tcanvas(const tcanvas&) = delete;
    tcanvas& operator=(const tcanvas&) = delete;
    virtual ~tcanvas();

    const tpen& pen() const { return pen_; }
    const tbrush& brush() const { return brush_; }
    const tfont& font() const { return font_; }
    void setpen(const tpen& pen) { pen_ = pen; }
    void setbrush(const tbrush& brush) { brush_ = brush; }
    void setfont(const tfont& font) { font_ = font; }

    void setpencolor(TColor color) { pen_.color = color; }
    void setpenwidth(int32_t width) { pen_.width = width; }
    void setpenstyle(tpenstyle style) { pen_.style = style; }
    void setpenmode(tpenmode mode) { pen_.mode = mode; }
    // Setting the colour of a clear brush makes it solid.
    void setbrushcolor(TColor color);
    void setbrushstyle(tbrushstyle style) { brush_.style = style; }
    void setfontcolor(TColor color) { font_.color = color; }
    void setfontsize(int32_t size) { font_.size = size; }

    // The pen position: moveto sets it; lineto draws from it to (x, y), leaving out the end
    // pixel, and leaves it at (x, y).
    TPoint penpos() const { return penpos_; }
    void moveto(int32_t x, int32_t y) { penpos_ = {x, y}; }
    void lineto(int32_t x, int32_t y);

    // Outlined with the pen and filled with the brush, inside the box (l, t, r, b).
    virtual void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) = 0;
    virtual void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) = 0;
    // Corners are quarters of an ellipse w wide and h high.
    virtual void roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) = 0;
    // Closed polygon through the points, filled with the brush and outlined with the pen.
    virtual void polygon(const std::vector<TPoint>& points) = 0;
    // The box filled with the brush; no outline.
    virtual void fillrect(const TRect& rect) = 0;
    // A dotted frame along the box's edge combined by exclusive or: drawing it twice restores
    // every pixel.
    virtual void drawfocusrect(const TRect& rect) = 0;
    // Text in the font colour with (x, y) the top-left corner of its cell.
    virtual void textout(int32_t x, int32_t y, const std::string& text) = 0;
    // The size of the text's cell in the current font, in pixels.
    virtual int32_t textwidth(const std::string& text) const = 0;
    virtual int32_t textheight(const std::string& text) const = 0;

protected:
    // Draws the line lineto asked for.
    virtual void drawline(TPoint from, TPoint to) = 0;

private:
    tpen pen_;
    tbrush brush_;
    tfont font_;
    TPoint penpos_;
};

// A picture of a fixed size with its canvas.
class tpicture {
public:
    tpicture() = default;
    tpicture(const tpicture&) = delete;
    tpicture& operator=(const tpicture&) = delete;
    virtual ~tpicture();

    virtual int32_t clientwidth() const = 0;
    virtual int32_t clientheight() const = 0;
    // The picture's own canvas; never null, owned by the picture.
    virtual tcanvas* canvas() = 0;
    // Write everything drawn so far as a Windows bitmap file, or as a JPEG file of the given
    // quality (1-100). std::runtime_error "Unable to write file " + filename when the file
    // cannot be written; a picture without pixels of its own cannot write either.
    virtual void savebmpfile(const std::string& filename);
    virtual void savejpegfile(const std::string& filename, int32_t quality);
};

// The message of a picture or metafile that could not be written.
std::string unabletowrite(const std::string& filename);

// A canvas that keeps what is drawn on it and saves it as a metafile of its size, in pixels at
// picturedpi. Text is measured on the reference canvas it was made with, so that labels sit
// where they sit there.
class tmetafilecanvas : public tcanvas {
public:
    // Writes an enhanced metafile (EMF) of the drawing so far.
    // std::runtime_error unabletowrite(filename) when the file cannot be written.
    virtual void saveemf(const std::string& filename) const = 0;
    // Writes a placeable Windows metafile (WMF) of the drawing so far; errors as saveemf.
    virtual void savewmf(const std::string& filename) const = 0;
};

// Makes a metafile canvas width x height pixels that measures text on reference (not owned;
// it must outlive the canvas).
using tmetafilemaker = std::function<std::unique_ptr<tmetafilecanvas>(int32_t width, int32_t height,
                                                                      tcanvas& reference)>;

// Installs the maker the platform layer provides; an empty function removes it. The maker is a
// platform service: the program-wide reset keeps it.
void setmetafilemaker(tmetafilemaker maker);
// A new metafile canvas from the installed maker; std::runtime_error "Metafiles are not
// available." when none is installed.
std::unique_ptr<tmetafilecanvas> makemetafilecanvas(int32_t width, int32_t height,
                                                    tcanvas& reference);

// Points a canvas global (drawcanvas) at another canvas while it lives and puts the previous one
// back when it ends, also when an exception passes.
class tdrawtargetguard {
public:
    tdrawtargetguard(tcanvas*& target, tcanvas* canvas) : target_(target), saved_(target) {
        target_ = canvas;
    }
    tdrawtargetguard(const tdrawtargetguard&) = delete;
    tdrawtargetguard& operator=(const tdrawtargetguard&) = delete;
    ~tdrawtargetguard() { target_ = saved_; }

private:
    tcanvas*& target_;
    tcanvas* saved_;
};

}  // namespace gravlin
