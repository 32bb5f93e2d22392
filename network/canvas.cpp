/*
 * Turns colour values into plain 0x00BBGGRR colours, with system colours looked up in a fixed
 * table, and computes font pixel heights and pen dash patterns. It also implements the canvas's
 * non-virtual pen and brush helpers and the picture's default save methods, which always throw.
 * One maker function, held in a function-local static, is shared: setmetafilemaker stores it and
 * makemetafilecanvas calls it, throwing while none is installed.
 */
#include "network/canvas.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace gravlin {

namespace {

// Colours of the system colour indexes, as 0xRRGGBB (written the way colours are usually read).
constexpr std::array<uint32_t, 31> systemcolortable = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};

// The table holds 0xRRGGBB but TColor keeps red lowest, so the bytes are reordered: 0x0078D7
// becomes 0xD77800.
TColor fromrrggbb(uint32_t rrggbb) {
    return rgb(static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
               static_cast<uint8_t>(rrggbb));
}

}  // namespace

TColor colortorgb(TColor c) {
    if (c < 0) {
        // Only the low byte is the index: clHighlight, 0xFF00000D, gives 13.
        uint32_t index = static_cast<uint32_t>(c) & 0xFF;
        return index < systemcolortable.size() ? fromrrggbb(systemcolortable[index]) : clBlack;
    }
    // Masking off the top byte keeps the result non-negative.
    return c & 0x00FFFFFF;
}

uint8_t getrvalue(TColor c) {
    return static_cast<uint8_t>(colortorgb(c));
}
uint8_t getgvalue(TColor c) {
    return static_cast<uint8_t>(colortorgb(c) >> 8);
}
uint8_t getbvalue(TColor c) {
    return static_cast<uint8_t>(colortorgb(c) >> 16);
}

int32_t fontpixelheight(int32_t size, int32_t dpi) {
    // nearbyint under the default rounding mode rounds halves to even; size 8 at 96 dpi gives 768
    // / 72 = 10.67, so 11.
    return static_cast<int32_t>(
        std::nearbyint(static_cast<double>(size) * static_cast<double>(dpi) / 72.0));
}

std::vector<int32_t> penpattern(const tpen& pen) {
    if (pen.style == psAlternate) return {1, 1};
    // Width 0 counts as 1.
    int32_t width = pen.width > 1 ? pen.width : 1;
    if (!pen.geometric) {
        // A plain pen wider than one pixel draws every dashed style solid.
        if (width > 1) return {};
        switch (pen.style) {
            case psDash:
                return {18, 6};
            case psDot:
                return {3, 3};
            case psDashDot:
                return {9, 6, 3, 6};
            case psDashDotDot:
                return {9, 3, 3, 3, 3, 3};
            default:
                return {};
        }
    }
    std::vector<int32_t> units;
    switch (pen.style) {
        case psDash:
            units = {3, 1};
            break;
        case psDot:
            units = {1, 1};
            break;
        case psDashDot:
            units = {3, 1, 1, 1};
            break;
        case psDashDotDot:
            units = {3, 1, 1, 1, 1, 1};
            break;
        default:
            return {};
    }
    // A width-2 dash-dot pen gives 6/2/2/2.
    for (int32_t& u : units) u *= width;
    return units;
}

tcanvas::~tcanvas() = default;

void tcanvas::setbrushcolor(TColor color) {
    brush_.color = color;
    if (brush_.style == bsClear) brush_.style = bsSolid;
}

void tcanvas::lineto(int32_t x, int32_t y) {
    // The start is saved before penpos_ moves, so drawline already sees the new pen position.
    TPoint from = penpos_;
    penpos_ = {x, y};
    drawline(from, {x, y});
}

tpicture::~tpicture() = default;

void tpicture::savebmpfile(const std::string& filename) {
    throw std::runtime_error(unabletowrite(filename));
}

void tpicture::savejpegfile(const std::string& filename, int32_t) {
    throw std::runtime_error(unabletowrite(filename));
}

std::string unabletowrite(const std::string& filename) {
    return "Unable to write file " + filename;
}

namespace {

tmetafilemaker& installedmetafilemaker() {
    // Built on first use.
    static tmetafilemaker maker;
    return maker;
}

}  // namespace

void setmetafilemaker(tmetafilemaker maker) {
    installedmetafilemaker() = std::move(maker);
}

std::unique_ptr<tmetafilecanvas> makemetafilecanvas(int32_t width, int32_t height,
                                                    tcanvas& reference) {
    const tmetafilemaker& maker = installedmetafilemaker();
    if (!maker) throw std::runtime_error("Metafiles are not available.");
    return maker(width, height, reference);
}

}  // namespace gravlin
