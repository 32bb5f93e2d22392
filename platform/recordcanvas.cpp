/*
 * Implements the recording canvas and picture. Each drawing call formats its figure as text and
 * hands it to record. record counts the figure, throws at the chosen count, and otherwise appends
 * the figure with the current pen, brush and font. Text metrics come from the font size alone. The
 * picture's image files are saved from a blank image of its size.
 */
#include "platform/recordcanvas.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "network/ucolor.h"
#include "platform/qtcanvas.h"

namespace gravlin {

namespace {

constexpr std::array<const char*, 9> penstylenames = {
    "psSolid", "psDash",        "psDot",       "psDashDot",  "psDashDotDot",
    "psClear", "psInsideFrame", "psUserStyle", "psAlternate"};
constexpr std::array<const char*, 2> penmodenames = {"pmCopy", "pmXor"};
constexpr std::array<const char*, 8> brushstylenames = {"bsSolid",    "bsClear",     "bsHorizontal",
                                                        "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                                        "bsCross",    "bsDiagCross"};

template <size_t n>
std::string nameof(const std::array<const char*, n>& names, size_t code) {
    // Looks a code up in a name table. A code past the table's end is written as its number, so
    // pen style 12 becomes "12".
    return code < n ? names[code] : std::to_string(code);
}

std::string box(int32_t l, int32_t t, int32_t r, int32_t b) {
    return "(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
           std::to_string(b) + ")";
}

std::string point(TPoint p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// Escaping backslash, quote, newline and carriage return keeps each record on one line: the text
// a"b is written as "a\"b".
std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        switch (c) {
            case '\\':
                result += "\\\\";
                break;
            case '"':
                result += "\\\"";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            default:
                result += c;
        }
    }
    return result + "\"";
}

// The letters always come in B, I, U, S order. Bold with italic gives "BI", and no style gives
// "-".
std::string styleletters(tfontstyles styles) {
    std::string letters;
    constexpr std::array<std::pair<tfontstyle, char>, 4> codes = {
        {{fsBold, 'B'}, {fsItalic, 'I'}, {fsUnderline, 'U'}, {fsStrikeOut, 'S'}}};
    for (auto [style, letter] : codes) {
        if (styles.contains(style)) letters += letter;
    }
    return letters.empty() ? "-" : letters;
}

int32_t characters(const std::string& text) {
    int32_t count = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are not counted, so the
        // two-byte "é" counts as one character.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

void trecordcanvas::record(const std::string& figure) {
    ++figures_;
    // The count rises before the check, so a refused figure still counts but adds no line. A
    // throwat_ of 0 never matches, because figures_ is at least 1 here.
    if (figures_ == throwat_) {
        throw std::runtime_error("figure " + std::to_string(figures_) + " refused");
    }
    // Pen, brush and font are read at the call, so each line shows the state in effect when its
    // figure was drawn.
    const tpen& p = pen();
    const tbrush& b = brush();
    const tfont& f = font();
    lines_.push_back(figure + " | pen " + colortohex(p.color) + " " + std::to_string(p.width) +
                     " " + nameof(penstylenames, p.style) + " " + nameof(penmodenames, p.mode) +
                     (p.geometric ? " geometric" : " plain") + " | brush " + colortohex(b.color) +
                     " " + nameof(brushstylenames, b.style) + " | font " + quoted(f.name) + " " +
                     std::to_string(f.size) + " " + colortohex(f.color) + " " +
                     styleletters(f.style));
}

void trecordcanvas::drawline(TPoint from, TPoint to) {
    record("line " + point(from) + "-" + point(to));
}

void trecordcanvas::rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    record("rectangle " + box(l, t, r, b));
}

void trecordcanvas::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    record("ellipse " + box(l, t, r, b));
}

void trecordcanvas::roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
    record("roundrect " + box(l, t, r, b) + " " + std::to_string(w) + "x" + std::to_string(h));
}

void trecordcanvas::polygon(const std::vector<TPoint>& points) {
    std::string figure = "polygon";
    for (TPoint p : points) figure += " " + point(p);
    record(figure);
}

void trecordcanvas::fillrect(const TRect& rect) {
    record("fillrect " + box(rect.Left, rect.Top, rect.Right, rect.Bottom));
}

void trecordcanvas::drawfocusrect(const TRect& rect) {
    record("focusrect " + box(rect.Left, rect.Top, rect.Right, rect.Bottom));
}

void trecordcanvas::textout(int32_t x, int32_t y, const std::string& text) {
    record("textout " + point({x, y}) + " " + quoted(text));
}

int32_t trecordcanvas::textheight(const std::string&) const {
    // For font size 8: 8 × 4 / 3 = 10.67, which rounds to 11.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(font().size) * 4.0 / 3.0));
}

int32_t trecordcanvas::textwidth(const std::string& text) const {
    // Halving comes first: size 8 gives 11 / 2 = 5, so "abc" is 15 pixels wide.
    return textheight(text) / 2 * characters(text);
}

std::string trecordcanvas::text() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
}

void trecordpicture::savebmpfile(const std::string& filename) {
    savebmpimage(blankimage(width_, height_), filename);
}

void trecordpicture::savejpegfile(const std::string& filename, int32_t quality) {
    savejpegimage(blankimage(width_, height_), filename, quality);
}

void trecordcanvas::clear() {
    lines_.clear();
    // throwat_ is kept, so a chosen failure still applies after a clear.
    figures_ = 0;
}

}  // namespace gravlin
