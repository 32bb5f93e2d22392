/*
 * Maps class numbers and swatch indices to colours and writes a colour as hexadecimal text.
 * partitioncolor and swatchcolor both wrap their index into a table with a non-negative remainder:
 * the first into the editable partitionpalette, the second into a fixed table of packed colour
 * values that it splits into bytes for rgb. partitionpalette starts as a copy of startpalette, and
 * a registered reset hook copies it back. colortohex appends two digits for each channel through
 * appendhexbyte.
 */
#include "network/ucolor.h"

#include "lib/ucommon.h"

namespace gravlin {

namespace {

constexpr std::array<TColor, 18> startpalette = {
    clSilver, clRed,  clBlue,   clBlack, clGray,  clFuchsia, clGreen,  clLime, clAqua,
    clYellow, clGray, clMaroon, clNavy,  clOlive, clPurple,  clSilver, clTeal, clWhite};

// The comma expression makes addresethook run during static initialisation; the bool only gives
// the call a variable to initialise.
const bool resetregistered = (addresethook([] { partitionpalette = startpalette; }), true);

// Red, green and blue bytes, red first, as the colours are usually written.
constexpr std::array<uint32_t, 161> swatchrgb = {
    0xFF00FF, 0xA6CAF0, 0x000000, 0xFFFFFF, 0x008000, 0x808000, 0x000080, 0x800080,
    0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0x00FFFF,
    0xC0C0C0, 0x808080, 0x800000, 0xC0DCC0, 0xFFFBF0, 0xA0A0A4, 0xFFFAFA, 0xFFFAF0,
    0xFFF0F5, 0xFDF5E6, 0xFFFFF0, 0xFFF8DC, 0xF5F5DC, 0xFAEBD7, 0xF5DEB3, 0xF0F8FF,
    0xF8F8FF, 0xE6E6FA, 0xFFF5EE, 0xFFFFE0, 0xFFEFD5, 0xFFDEAD, 0xFFE4B5, 0xDEB887,
    0xF0FFFF, 0xF5FFFA, 0xF0FFF0, 0xFAF0E6, 0xFFFACD, 0xFFEBCD, 0xFFE4C4, 0xFFDAB9,
    0xD2B48C, 0xFFFF00, 0xFF8C00, 0xFF0000, 0x8B0000, 0x800000, 0xCD5C5C, 0xFA8072,
    0xFF7F50, 0xFFD700, 0xFF6347, 0xDC143C, 0xA52A2A, 0xD2691E, 0xF4A460, 0xFFA07A,
    0xF08080, 0xFFA500, 0xFF4500, 0xB22222, 0x8B4513, 0xA0522D, 0xCD853F, 0xE9967A,
    0xBC8F8F, 0xEEE8AA, 0xFAFAD2, 0x808000, 0x228B22, 0xADFF2F, 0x7FFF00, 0x90EE90,
    0x7FFFD4, 0x2E8B57, 0xDAA520, 0xF0E68C, 0x6B8E23, 0x008000, 0x9ACD32, 0x7CFC00,
    0x98FB98, 0x66CDAA, 0x3CB371, 0xB8860B, 0xBDB76B, 0x556B2F, 0x006400, 0x32CD32,
    0x00FF00, 0x00FF7F, 0x00FA9A, 0x8FBC8F, 0x20B2AA, 0xAFEEEE, 0xE0FFFF, 0xADD8E6,
    0x87CEFA, 0x6495ED, 0x00008B, 0x4B0082, 0x48D1CC, 0x40E0D0, 0x00FFFF, 0x00FFFF,
    0xB0E0E6, 0x87CEEB, 0x4169E1, 0x0000CD, 0x191970, 0x00CED1, 0x5F9EA0, 0x008B8B,
    0x008080, 0x00BFFF, 0x1E90FF, 0x0000FF, 0x000080, 0x9400D3, 0x9932CC, 0xFF00FF,
    0xFF00FF, 0x8B008B, 0xC71585, 0xDB7093, 0x8A2BE2, 0xBA55D3, 0x9370DB, 0x800080,
    0xFF1493, 0xFFB6C1, 0xEE82EE, 0xDA70D6, 0xDDA0DD, 0xD8BFD8, 0xFF69B4, 0xFFC0CB,
    0xB0C4DE, 0x7B68EE, 0x778899, 0xFFFFFF, 0xD3D3D3, 0x808080, 0x4682B4, 0x6A5ACD,
    0x708090, 0xF5F5F5, 0xC0C0C0, 0x696969, 0xFFE4E1, 0x483D8B, 0x2F4F4F, 0xDCDCDC,
    0xA9A9A9,
};

void appendhexbyte(std::string& text, uint8_t byte) {
    constexpr char digits[] = "0123456789ABCDEF";
    // The high nibble goes first and the digits are upper case, so byte 0x3C appends "3C".
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

}  // namespace

std::array<TColor, 18> partitionpalette = startpalette;

TColor partitioncolor(int32_t k) {
    int32_t n = static_cast<int32_t>(partitionpalette.size());
    // Adding n before the second remainder keeps negative k in range: k = -1 gives (-1 + 18) % 18
    // = 17, and k = 20 gives 2.
    return partitionpalette[static_cast<size_t>(((k % n) + n) % n)];
}

TColor swatchcolor(int32_t i, int32_t m) {
    // An m of 0 or less falls back to 161, so the remainder below never divides by zero.
    const int32_t n = m >= 1 && m <= static_cast<int32_t>(swatchrgb.size())
                          ? m
                          : static_cast<int32_t>(swatchrgb.size());
    // With m = 15, i = -16 gives -1, then (-1 + 15) % 15 = 14.
    const uint32_t v = swatchrgb[static_cast<size_t>(((i % n) + n) % n)];
    // Each cast keeps only the lowest byte after the shift: bits 16 to 23 give red, bits 8 to 15
    // give green, and bits 0 to 7 give blue.
    return rgb(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
               static_cast<uint8_t>(v));
}

std::string colortohex(TColor c) {
    std::string text;
    appendhexbyte(text, getrvalue(c));
    appendhexbyte(text, getgvalue(c));
    appendhexbyte(text, getbvalue(c));
    return text;
}

}  // namespace gravlin
