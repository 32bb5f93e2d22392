// The canvas on Qt: a QPainter over any paint device (a picture's image now, a printer later),
// and the picture the main window shows, an RGB32 image of 96 pixels per inch with its canvas.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

// Paints on the device without antialiasing. The painter starts with the first figure and ends
// with flush (or the canvas's end), so the device holds every figure only after a flush. The
// device must outlive the canvas. Text needs a QGuiApplication.
class tqtcanvas : public tcanvas {
public:
    explicit tqtcanvas(QPaintDevice* device);
    ~tqtcanvas() override;

    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override;
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override;
    void roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) override;
    void polygon(const std::vector<TPoint>& points) override;
    void fillrect(const TRect& rect) override;
    void drawfocusrect(const TRect& rect) override;
    void textout(int32_t x, int32_t y, const std::string& text) override;
    int32_t textwidth(const std::string& text) const override;
    int32_t textheight(const std::string& text) const override;

    // Ends painting so that the device holds everything drawn so far.
    void flush();
    // Called each time painting starts: the first figure after the canvas was made or flushed.
    void setonbegin(std::function<void()> onbegin) { onbegin_ = std::move(onbegin); }

protected:
    void drawline(TPoint from, TPoint to) override;

private:
    enum class figurekind { open, closed };
    // The active painter, begun on the device at the first figure; null when the device cannot
    // be painted on.
    QPainter* activepainter();
    // The active painter with the pen, brush and mode of the canvas state (no brush for open
    // figures), after the lines held back were drawn; null when the device cannot be painted
    // on. The painter's pen, brush and mode are set only when they change.
    QPainter* paintwith(figurekind kind);
    // The painter's pen, brush and mode as pen, brush (none for open figures) and pen's mode.
    void setstate(QPainter& painter, const tpen& pen, figurekind kind);
    // Whether a line with the current pen may be held back and drawn with its neighbours in one
    // call: a solid one-pixel pen that copies, whose pixels do not depend on what lies beneath
    // or on the lines drawn with it.
    bool batchable() const;
    // Draws the lines held back, in one call, with the pen they were given.
    void drawheldlines();
    // Paints a figure whose geometry lies in bounds (device pixels) by calling draw with the
    // painter set up: fill and outline as the canvas state says. line: the figure when it is a
    // straight line, whose dashes are then worked out without a mask.
    void paintfigure(figurekind kind, QRect bounds, const std::function<void(QPainter&)>& draw,
                     const QLineF* line = nullptr);
    // Paints one pixel with the pen, for figures collapsed to a point.
    void pixel(int32_t x, int32_t y);
    // Whether a figure of the current pen whose geometry lies in bounds (device pixels) lies so
    // far outside the device that it cannot paint any of its pixels, in any mode.
    bool outside(QRect bounds) const;
    // The current font for Qt and its metrics on the device, made again only when the font
    // changed.
    const QFont& qfont() const;
    const QFontMetrics& metrics() const;
    // The advance of the text in the current font, measured once for each text and font: the
    // program writes the same labels again on every drawing.
    int32_t advance(const std::string& text) const;
    // The text laid out once in the current font, for texts whose drawing from a layout gives
    // the pixels drawText gives: printable ASCII, neither underlined nor struck out; null for
    // others.
    const QTextLayout* laidout(const std::string& text);

    QPaintDevice* device_;
    std::unique_ptr<QPainter> painter_;
    std::function<void()> onbegin_;
    // What setstate last gave the painter, so that runs of figures of one look set it once;
    // empty when unknown (after the painter was begun or set directly).
    struct paintstate {
        tpen pen;
        figurekind kind;
        tbrush brush;
        friend bool operator==(const paintstate&, const paintstate&) = default;
    };
    std::optional<paintstate> painterstate_;
    // Consecutive lines of one batchable pen not yet drawn; later figures of any other kind or
    // look draw them first, so every figure still covers the ones before it.
    std::vector<QLineF> heldlines_;
    tpen heldpen_;
    // The last font asked for (its colour left out) and the device's resolution, as Qt draws
    // and measures it, with the advances of the texts measured in it.
    mutable std::optional<std::pair<tfont, int32_t>> fontkey_;
    mutable QFont qfont_;
    mutable std::optional<QFontMetrics> metrics_;
    mutable std::unordered_map<std::string, int32_t> advances_;
    mutable std::unordered_map<std::string, std::unique_ptr<QTextLayout>> layouts_;
};

// A picture of a fixed size: an RGB32 image at 96 pixels per inch, white at first, with its
// canvas.
class tqtpicture : public tpicture {
public:
    tqtpicture(int32_t width, int32_t height);

    int32_t clientwidth() const override { return image_.width(); }
    int32_t clientheight() const override { return image_.height(); }
    tcanvas* canvas() override { return &canvas_; }

    // The image with every figure drawn so far.
    const QImage& image();
    // Called when the image starts to change after it was last handed out by image().
    void setonchange(std::function<void()> onchange) { canvas_.setonbegin(std::move(onchange)); }
    // Writes the image as a PNG file; false when it cannot be written.
    bool savepng(const std::string& filename);
    // A 24-bit bottom-up Windows bitmap of 96 pixels per inch.
    void savebmpfile(const std::string& filename) override;
    void savejpegfile(const std::string& filename, int32_t quality) override;

private:
    QImage image_;
    tqtcanvas canvas_;
};

// A white RGB32 image of 96 pixels per inch (empty for a size below 1).
QImage blankimage(int32_t width, int32_t height);

// Writes image as a 24-bit Windows bitmap file, or as a JPEG file through libjpeg; both raise
// std::runtime_error "Unable to write file " + filename when the file cannot be written.
void savebmpimage(const QImage& image, const std::string& filename);
void savejpegimage(const QImage& image, const std::string& filename, int32_t quality);

// The font Qt draws and measures text of f with on a device of dpi pixels per inch: glyphs in
// whole pixels, fully hinted.
QFont qtfont(const tfont& f, int32_t dpi);

// The family that draws the font name: "MS Sans Serif" (in any case) is drawn with DejaVu Sans,
// loaded from its file when it is there, so that text looks the same on every machine; any other
// name is left to Qt's font matching.
QString fontfamily(const std::string& name);

}  // namespace gravlin
