// The metafile canvas: it keeps each figure with the pen, brush and font it was drawn with and
// writes them as an enhanced metafile (EMF) or a placeable Windows metafile (WMF), record by
// record, so that a reader that paints like the Windows graphics interface shows what the
// screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

// One figure as it is written: the box figures keep (l, t) and (r, b) in points, a round
// rectangle its corner size in corner, a line its two ends, a polygon its points, a text its
// cell's top-left corner in points and each character's advance in pixels.
struct tmetafigure {
    enum class figurekind : uint8_t { line, rectangle, ellipse, roundrect, polygon, text };
    figurekind kind = figurekind::line;
    tpen pen;
    tbrush brush;
    tfont font;
    std::vector<TPoint> points;
    TPoint corner;
    std::string text;
    std::vector<int32_t> advances;
    int32_t textheight = 0;
};

// The canvas rules spelled out in figures a Windows-style reader paints alike:
// - a figure collapsed to one point, and fillrect, become rectangles without outline one pixel
//   wider and taller (such rectangles lose their last column and row), filled with the pen
//   colour or the brush;
// - drawfocusrect and empty texts write nothing;
// - colours are resolved (colortorgb) as they are recorded.
// Text is measured on the reference canvas in the canvas's current font.
class temfcanvas : public tmetafilecanvas {
public:
    temfcanvas(int32_t width, int32_t height, tcanvas& reference);

    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
    void roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) override;
    void polygon(const std::vector<TPoint>& points) override;
    void fillrect(const TRect& rect) override;
    void drawfocusrect(const TRect& rect) override;
    void textout(int32_t x, int32_t y, const std::string& text) override;
    int32_t textwidth(const std::string& text) const override;
    int32_t textheight(const std::string& text) const override;

    // The EMF file's bytes: the header (bounds (0, 0, w-1, h-1), a frame of w x h pixels at
    // 96 per inch in 0.01 mm, a reference device of 1920 x 1440 pixels = 508 x 381 mm), a
    // prologue setting transparent background, black text on white, top-left text alignment
    // and copy mode, then the figures, then the end record. Pens, brushes and fonts are made
    // when they change, each selected and the one it replaced deleted.
    std::string emfbytes() const;
    // The placeable WMF file's bytes: the 22-byte placeable header (box (0, 0, w, h), 96 per
    // inch), the metafile header, the window origin (0, 0) and extent (w, h), then the same
    // records in WMF form with coordinates clamped to 16 bits, extended pens as plain pens and
    // text in Windows-1252 ("?" for other characters).
    std::string wmfbytes() const;
    void saveemf(const std::string& filename) const override;
    void savewmf(const std::string& filename) const override;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const std::vector<tmetafigure>& figures() const { return figures_; }

protected:
    void drawline(TPoint from, TPoint to) override;

private:
    tmetafigure figure(tmetafigure::figurekind kind, std::vector<TPoint> points) const;
    void pixel(int32_t x, int32_t y);

    int32_t width_;
    int32_t height_;
    tcanvas* reference_;
    std::vector<tmetafigure> figures_;
};

// Installs temfcanvas as the maker of metafile canvases.
void installemfmaker();

}  // namespace gravlin
