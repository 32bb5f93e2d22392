#include "network/ucolor.h"

#include "lib/ucommon.h"

namespace gravlin {

namespace {

constexpr std::array<TColor, 18> startpalette = {
    clSilver, clRed,  clBlue,   clBlack, clGray,  clFuchsia, clGreen,  clLime, clAqua,
    clYellow, clGray, clMaroon, clNavy,  clOlive, clPurple,  clSilver, clTeal, clWhite};

const bool resetregistered = (addresethook([] { partitionpalette = startpalette; }), true);

void appendhexbyte(std::string& text, uint8_t byte) {
    constexpr char digits[] = "0123456789ABCDEF";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

}  // namespace

std::array<TColor, 18> partitionpalette = startpalette;

TColor partitioncolor(int32_t k) {
    int32_t n = static_cast<int32_t>(partitionpalette.size());
    return partitionpalette[static_cast<size_t>(((k % n) + n) % n)];
}

std::string colortohex(TColor c) {
    std::string text;
    appendhexbyte(text, getrvalue(c));
    appendhexbyte(text, getgvalue(c));
    appendhexbyte(text, getbvalue(c));
    return text;
}

}  // namespace gravlin
