// A canvas that paints nothing and writes one line of text per figure instead, for tests that
// check what the drawing code asks for. Its text metrics are fixed, so recorded coordinates do
// not depend on the installed fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

// Each figure appends one line: the figure's name and coordinates, then the pen, brush and font
// in effect, colours as six hexadecimal digits red first (system colours resolved):
//   rectangle (92,92,108,108) | pen 000000 1 psSolid pmCopy plain | brush 0078D7 bsSolid
//     | font "MS Sans Serif" 8 000000 -
// (one line). Figures: line (x1,y1)-(x2,y2); rectangle, ellipse, fillrect and focusrect
// (l,t,r,b); roundrect (l,t,r,b) wxh; polygon (x,y) (x,y) ...; textout (x,y) "text" with
// backslash, quote and line breaks escaped. Font styles are written as the letters B, I, U, S,
// or "-" for none.
class trecordcanvas : public tcanvas {
public:
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
    void roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) override;
    void polygon(const std::vector<TPoint>& points) override;
    void fillrect(const TRect& rect) override;
    void drawfocusrect(const TRect& rect) override;
    void textout(int32_t x, int32_t y, const std::string& text) override;
    // h = round(size × 4 / 3) for the current font size; every text is h high and (h div 2)
    // pixels a character (a UTF-8 sequence counts as one character).
    int32_t textwidth(const std::string& text) const override;
    int32_t textheight(const std::string& text) const override;

    // The lines recorded so far, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines joined, each ended by "\n".
    std::string text() const;
    // Forgets the lines and the figure count.
    void clear();
    // How many figures were asked for since the start or the last clear, including a failed one.
    int32_t figurecount() const { return figures_; }
    // The figure that makes figurecount n throws std::runtime_error instead of being recorded;
    // n = 0 never throws.
    void throwonfigure(int32_t n) { throwat_ = n; }

protected:
    void drawline(TPoint from, TPoint to) override;

private:
    void record(const std::string& figure);

    std::vector<std::string> lines_;
    int32_t figures_ = 0;
    int32_t throwat_ = 0;
};

// A picture of a fixed size whose canvas records. Since it paints nothing, its bitmap and JPEG
// files are white pictures of its size.
class trecordpicture : public tpicture {
public:
    trecordpicture(int32_t width, int32_t height) : width_(width), height_(height) {}

    int32_t clientwidth() const override { return width_; }
    int32_t clientheight() const override { return height_; }
    tcanvas* canvas() override { return &canvas_; }
    void savebmpfile(const std::string& filename) override;
    void savejpegfile(const std::string& filename, int32_t quality) override;
    trecordcanvas& recorder() { return canvas_; }

private:
    int32_t width_;
    int32_t height_;
    trecordcanvas canvas_;
};

}  // namespace gravlin
