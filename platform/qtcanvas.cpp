#include "platform/qtcanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPolygon>
#include <QRegion>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/jpegwriter.h"

namespace gravlin {

namespace {

QColor qcolor(TColor c) {
    return QColor(getrvalue(c), getgvalue(c), getbvalue(c));
}

bool drawsoutline(const tpen& pen) {
    return pen.style != psClear;
}

// Pens wider than one pixel are centred on pixel centres, so that their outline lies evenly on
// both sides of the columns and rows a one-pixel pen would paint.
bool wide(const tpen& pen) {
    return pen.width > 1 && pen.style != psAlternate;
}

QPen qpen(const tpen& pen) {
    if (!drawsoutline(pen)) return QPen(Qt::NoPen);
    QPen result(qcolor(pen.color));
    int32_t width = wide(pen) ? pen.width : 1;
    result.setWidth(width);
    result.setJoinStyle(Qt::RoundJoin);
    std::vector<int32_t> pattern = penpattern(pen);
    if (pattern.empty()) {
        // One-pixel lines end with a flat cap so that the end pixel stays out.
        result.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
        return result;
    }
    // Qt measures dash patterns in pen widths.
    QList<qreal> dashes;
    for (int32_t run : pattern) dashes.append(static_cast<qreal>(run) / width);
    result.setDashPattern(dashes);
    result.setCapStyle(Qt::FlatCap);
    return result;
}

QBrush qbrush(const tbrush& brush) {
    static constexpr Qt::BrushStyle styles[] = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    Qt::BrushStyle style = brush.style <= bsDiagCross ? styles[brush.style] : Qt::SolidPattern;
    return QBrush(qcolor(brush.color), style);
}

// The path of a closed figure's outline for the box (l, t, r, b); for a pen that paints
// nothing, the area the fill covers.
QRectF figurebox(const tpen& pen, int32_t l, int32_t t, int32_t r, int32_t b) {
    if (!drawsoutline(pen)) return QRectF(l, t, r - l, b - t);
    if (!wide(pen)) return QRectF(l, t, r - l - 1, b - t - 1);
    if (pen.style == psInsideFrame) {
        qreal half = pen.width / 2.0;
        return QRectF(l + half, t + half, r - l - pen.width, b - t - pen.width);
    }
    return QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
}

QPointF pathpoint(const tpen& pen, TPoint p) {
    qreal shift = wide(pen) ? 0.5 : 0.0;
    return QPointF(p.x + shift, p.y + shift);
}

bool collapsed(int32_t l, int32_t t, int32_t r, int32_t b) {
    return l == r && t == b;
}

bool patterned(const tpen& pen) {
    return drawsoutline(pen) && !penpattern(pen).empty();
}

// The pen's dashes as a band two pixels wider than the pen, with flat ends, so that the band
// covers the whole width of the solid outline along each dash.
QPen dashband(const tpen& pen) {
    int32_t width = (wide(pen) ? pen.width : 1) + 2;
    QPen band(QColor(0, 0, 0));
    band.setWidth(width);
    band.setCapStyle(Qt::FlatCap);
    band.setJoinStyle(Qt::RoundJoin);
    QList<qreal> dashes;
    for (int32_t run : penpattern(pen)) dashes.append(static_cast<qreal>(run) / width);
    band.setDashPattern(dashes);
    return band;
}

// The smallest box holding the points.
QRect spanof(const std::vector<TPoint>& points) {
    int32_t l = points.front().x, r = l, t = points.front().y, b = t;
    for (TPoint p : points) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Horizontal one-pixel spans of the pixels in area for which inside(x, y) holds, in the order
// QRegion::setRects asks for. Each row is looked at from first to last column.
template <class rowrange, class test>
QRegion spanregion(QRect area, rowrange columns, test inside) {
    std::vector<QRect> spans;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto [first, last] = columns(y);
        first = std::max(first, area.left());
        last = std::min(last, area.right());
        int start = -1;
        for (int x = first; x <= last + 1; ++x) {
            bool in = x <= last && inside(x, y);
            if (in && start < 0) start = x;
            if (!in && start >= 0) {
                spans.emplace_back(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QRegion region;
    region.setRects(spans.data(), static_cast<int>(spans.size()));
    return region;
}

// The pixels of area along the dashes of any figure: the figure stroked onto a mask with
// dashband.
QRegion strokeband(const tpen& pen, QRect area, const std::function<void(QPainter&)>& draw) {
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-area.topLeft());
        painter.setPen(dashband(pen));
        painter.setBrush(Qt::NoBrush);
        draw(painter);
    }
    auto wholerow = [&](int) { return std::pair{area.left(), area.right()}; };
    return spanregion(area, wholerow, [&](int x, int y) {
        return qAlpha(mask.pixel(x - area.left(), y - area.top())) != 0;
    });
}

// The pixels of area along the dashes of a straight line, worked out directly: those whose
// centre lies within the dash band's half-width of the line and, measured along it from its
// start, in an on run of the pattern. Only the columns near the line are looked at, so a long
// line costs its length, not its box.
QRegion lineband(const tpen& pen, QLineF line, QRect area) {
    std::vector<int32_t> pattern = penpattern(pen);
    double period = 0;
    for (int32_t run : pattern) period += run;
    double length = line.length();
    double half = ((wide(pen) ? pen.width : 1) + 2) / 2.0;
    if (length <= 0 || period <= 0) return QRegion();
    double ux = line.dx() / length, uy = line.dy() / length;
    auto columns = [&](int y) {
        if (std::abs(uy) < 1e-9) return std::pair{area.left(), area.right()};
        double cy = y + 0.5 - line.y1();
        double p = (cy * ux - half) / uy, q = (cy * ux + half) / uy;
        if (p > q) std::swap(p, q);
        double x0 = std::max(p + line.x1() - 0.5, area.left() - 1.0);
        double x1 = std::min(q + line.x1() - 0.5, area.right() + 1.0);
        return std::pair{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::ceil(x1)) + 1};
    };
    auto inside = [&](int x, int y) {
        double cx = x + 0.5 - line.x1(), cy = y + 0.5 - line.y1();
        if (std::abs(cx * uy - cy * ux) > half) return false;
        double t = cx * ux + cy * uy;
        if (t < 0 || t >= length) return false;
        double phase = std::fmod(t, period);
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (phase < pattern[i]) return i % 2 == 0;
            phase -= pattern[i];
        }
        return false;
    };
    return spanregion(area, columns, inside);
}

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

const QString& dejavusans() {
    static const QString family = [] {
        QString loaded;
        for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
            int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
            QStringList families =
                id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
            if (loaded.isEmpty() && !families.isEmpty()) loaded = families.first();
        }
        return loaded.isEmpty() ? QStringLiteral("DejaVu Sans") : loaded;
    }();
    return family;
}

}  // namespace

QString fontfamily(const std::string& name) {
    if (QString::fromStdString(name).compare(QStringLiteral("MS Sans Serif"),
                                             Qt::CaseInsensitive) == 0) {
        return dejavusans();
    }
    return QString::fromStdString(name);
}

QFont qtfont(const tfont& f, int32_t dpi) {
    QFont result(fontfamily(f.name));
    int32_t height = fontpixelheight(f.size, dpi);
    result.setPixelSize(height > 0 ? height : 1);
    result.setBold(f.style.contains(fsBold));
    result.setItalic(f.style.contains(fsItalic));
    result.setUnderline(f.style.contains(fsUnderline));
    result.setStrikeOut(f.style.contains(fsStrikeOut));
    // Glyphs in whole pixels of the font colour: erasing a label by writing it again in the
    // background colour then leaves no fringe.
    result.setStyleStrategy(QFont::NoAntialias);
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

tqtcanvas::tqtcanvas(QPaintDevice* device) : device_(device) {}

tqtcanvas::~tqtcanvas() {
    flush();
}

void tqtcanvas::flush() {
    drawheldlines();
    if (painter_) painter_->end();
    painter_.reset();
    painterstate_.reset();
}

QPainter* tqtcanvas::activepainter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        painterstate_.reset();
        // An empty picture cannot be painted on; figures on it are dropped.
        if (device_->width() <= 0 || device_->height() <= 0 || !painter_->begin(device_)) {
            painter_.reset();
            return nullptr;
        }
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setBackgroundMode(Qt::TransparentMode);
        if (onbegin_) onbegin_();
    }
    return painter_.get();
}

void tqtcanvas::setstate(QPainter& painter, const tpen& pen, figurekind kind) {
    const paintstate wanted{pen, kind, kind == figurekind::closed ? brush() : tbrush{}};
    if (painterstate_ == wanted) return;
    painter.setCompositionMode(pen.mode == pmXor ? QPainter::RasterOp_SourceXorDestination
                                                 : QPainter::CompositionMode_SourceOver);
    painter.setPen(qpen(pen));
    painter.setBrush(kind == figurekind::closed ? qbrush(brush()) : QBrush(Qt::NoBrush));
    painterstate_ = wanted;
}

QPainter* tqtcanvas::paintwith(figurekind kind) {
    QPainter* painter = activepainter();
    if (!painter) return nullptr;
    drawheldlines();
    setstate(*painter, pen(), kind);
    return painter;
}

bool tqtcanvas::batchable() const {
    const tpen& p = pen();
    const bool solid = p.style == psSolid || p.style == psInsideFrame || p.style == psUserStyle;
    return solid && !wide(p) && p.mode == pmCopy;
}

void tqtcanvas::drawheldlines() {
    if (heldlines_.empty()) return;
    // Lines are only held while the painter is active.
    setstate(*painter_, heldpen_, figurekind::open);
    painter_->drawLines(heldlines_.data(), static_cast<int>(heldlines_.size()));
    heldlines_.clear();
}

void tqtcanvas::pixel(int32_t x, int32_t y) {
    if (!drawsoutline(pen())) return;
    if (QPainter* painter = paintwith(figurekind::open)) {
        painter->fillRect(QRect(x, y, 1, 1), qcolor(pen().color));
    }
}

bool tqtcanvas::outside(QRect bounds) const {
    // No pen reaches further than its width beyond the geometry it strokes.
    const int64_t margin = std::max<int64_t>(pen().width, 1) + 2;
    return int64_t{bounds.right()} + margin < 0 || int64_t{bounds.bottom()} + margin < 0 ||
           int64_t{bounds.left()} - margin >= device_->width() ||
           int64_t{bounds.top()} - margin >= device_->height();
}

void tqtcanvas::paintfigure(figurekind kind, QRect bounds,
                            const std::function<void(QPainter&)>& draw, const QLineF* line) {
    // The painter is begun all the same, so that the picture learns it is being drawn on.
    if (outside(bounds)) {
        activepainter();
        return;
    }
    QPainter* painter = paintwith(kind);
    if (!painter) return;
    // Qt's one-pixel dashed lines lie on its solid ones; its wide and curved dashed strokes do
    // not quite.
    bool clipped = patterned(pen()) && (wide(pen()) || kind == figurekind::closed);
    if (!clipped) return draw(*painter);
    painterstate_.reset();
    if (kind == figurekind::closed && brush().style != bsClear) {
        painter->setPen(Qt::NoPen);
        draw(*painter);
    }
    // So the dashes are the solid outline (the very pixels a solid pen of the same width
    // paints, and so erases) shown only where a band along the dashes lies.
    int32_t margin = pen().width + 2;
    QRect area = bounds.adjusted(-margin, -margin, margin, margin)
                     .intersected(QRect(0, 0, device_->width(), device_->height()));
    if (area.isEmpty()) return;
    tpen solid = pen();
    solid.style = psSolid;
    painter->save();
    painter->setClipRegion(line ? lineband(pen(), *line, area) : strokeband(pen(), area, draw));
    painter->setPen(qpen(solid));
    painter->setBrush(Qt::NoBrush);
    draw(*painter);
    painter->restore();
}

void tqtcanvas::drawline(TPoint from, TPoint to) {
    if (from == to) return pixel(from.x, from.y);
    if (!drawsoutline(pen())) return;
    QLineF line(pathpoint(pen(), from), pathpoint(pen(), to));
    if (batchable() && outside(spanof({from, to}))) {
        activepainter();
        return;
    }
    if (batchable()) {
        if (!heldlines_.empty() && !(heldpen_ == pen())) drawheldlines();
        if (!activepainter()) return;
        heldpen_ = pen();
        heldlines_.push_back(line);
        return;
    }
    paintfigure(
        figurekind::open, spanof({from, to}), [&](QPainter& p) { p.drawLine(line); }, &line);
}

void tqtcanvas::rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    if (collapsed(l, t, r, b)) return pixel(l, t);
    QRectF box = figurebox(pen(), l, t, r, b);
    paintfigure(figurekind::closed, spanof({{l, t}, {r, b}}),
                [&](QPainter& p) { p.drawRect(box); });
}

void tqtcanvas::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    if (collapsed(l, t, r, b)) return pixel(l, t);
    QRectF box = figurebox(pen(), l, t, r, b);
    paintfigure(figurekind::closed, spanof({{l, t}, {r, b}}),
                [&](QPainter& p) { p.drawEllipse(box); });
}

void tqtcanvas::roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
    if (collapsed(l, t, r, b)) return pixel(l, t);
    QRectF box = figurebox(pen(), l, t, r, b);
    // The corner ellipse is w × h, so its radii are half of that.
    paintfigure(figurekind::closed, spanof({{l, t}, {r, b}}),
                [&](QPainter& p) { p.drawRoundedRect(box, w / 2.0, h / 2.0); });
}

void tqtcanvas::polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    bool allsame = true;
    for (TPoint p : points) allsame = allsame && p == points.front();
    if (allsame) return pixel(points.front().x, points.front().y);
    QPolygonF shape;
    for (TPoint p : points) shape << pathpoint(pen(), p);
    paintfigure(figurekind::closed, spanof(points),
                [&](QPainter& p) { p.drawPolygon(shape, Qt::OddEvenFill); });
}

void tqtcanvas::fillrect(const TRect& rect) {
    if (QPainter* painter = paintwith(figurekind::closed)) {
        painter->fillRect(
            QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
            qbrush(brush()));
    }
}

void tqtcanvas::drawfocusrect(const TRect& rect) {
    int32_t l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
    if (r < l || b < t) return;
    // Every other pixel of the frame, each exactly once, so that a second frame undoes the first.
    QPolygon dots;
    auto add = [&](int32_t x, int32_t y) {
        if ((x + y) % 2 == 0) dots << QPoint(x, y);
    };
    for (int32_t x = l; x <= r; ++x) {
        add(x, t);
        if (b != t) add(x, b);
    }
    for (int32_t y = t + 1; y < b; ++y) {
        add(l, y);
        if (r != l) add(r, y);
    }
    QPainter* painter = paintwith(figurekind::open);
    if (!painter) return;
    painterstate_.reset();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen dotpen(QColor(255, 255, 255));
    dotpen.setWidth(1);
    painter->setPen(dotpen);
    painter->drawPoints(dots);
}

const QFont& tqtcanvas::qfont() const {
    tfont f = font();
    // The colour does not change how text is shaped or measured.
    f.color = clBlack;
    const int32_t dpi = device_->logicalDpiY();
    if (fontkey_ && fontkey_->first == f && fontkey_->second == dpi) return qfont_;
    qfont_ = qtfont(f, dpi);
    metrics_.emplace(qfont_, device_);
    fontkey_.emplace(f, dpi);
    advances_.clear();
    layouts_.clear();
    return qfont_;
}

const QFontMetrics& tqtcanvas::metrics() const {
    qfont();
    return *metrics_;
}

int32_t tqtcanvas::advance(const std::string& text) const {
    const QFontMetrics& fm = metrics();
    if (const auto found = advances_.find(text); found != advances_.end()) return found->second;
    // A bound on what is kept, for programs that write ever new texts.
    constexpr std::size_t keptadvances = 1 << 16;
    if (advances_.size() >= keptadvances) advances_.clear();
    const int32_t width = fm.horizontalAdvance(qtext(text));
    advances_.emplace(text, width);
    return width;
}

const QTextLayout* tqtcanvas::laidout(const std::string& text) {
    const QFont& qf = qfont();
    if (text.empty() || qf.underline() || qf.strikeOut()) return nullptr;
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) return nullptr;
    }
    if (const auto found = layouts_.find(text); found != layouts_.end()) return found->second.get();
    // Layouts take far more room than widths; past this many texts they are made afresh.
    constexpr std::size_t keptlayouts = 1 << 15;
    if (layouts_.size() >= keptlayouts) layouts_.clear();
    auto layout = std::make_unique<QTextLayout>(qtext(text), qf, device_);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layouts_.emplace(text, std::move(layout)).first->second.get();
}

void tqtcanvas::textout(int32_t x, int32_t y, const std::string& text) {
    const QFont& qf = qfont();
    const QFontMetrics& fm = metrics();
    QPainter* painter = paintwith(figurekind::open);
    if (!painter) return;
    if (brush().style == bsSolid) {
        painter->fillRect(QRect(x, y, advance(text), fm.height()), qcolor(brush().color));
    }
    painterstate_.reset();
    painter->setPen(qcolor(font().color));
    const int32_t baseline = y + fm.ascent();
    if (const QTextLayout* layout = laidout(text)) {
        // A layout puts its baseline its line's ascent below the point it is drawn at; that
        // ascent is a whole number of Qt's 1/64 pixels, so the baseline lands exactly on
        // drawText's and the glyphs on the same pixels.
        layout->draw(painter, QPointF(x, baseline - layout->lineAt(0).ascent()));
        return;
    }
    painter->setFont(qf);
    painter->drawText(QPoint(x, baseline), qtext(text));
}

int32_t tqtcanvas::textwidth(const std::string& text) const {
    return advance(text);
}

int32_t tqtcanvas::textheight(const std::string&) const {
    return metrics().height();
}

QImage blankimage(int32_t width, int32_t height) {
    QImage image(width > 0 ? width : 0, height > 0 ? height : 0, QImage::Format_RGB32);
    // 96 pixels per inch.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(QColor(255, 255, 255));
    return image;
}

tqtpicture::tqtpicture(int32_t width, int32_t height)
    : image_(blankimage(width, height)), canvas_(&image_) {}

const QImage& tqtpicture::image() {
    canvas_.flush();
    return image_;
}

bool tqtpicture::savepng(const std::string& filename) {
    return image().save(QString::fromStdString(filename), "PNG");
}

void tqtpicture::savebmpfile(const std::string& filename) {
    savebmpimage(image(), filename);
}

void tqtpicture::savejpegfile(const std::string& filename, int32_t quality) {
    savejpegimage(image(), filename, quality);
}

void savebmpimage(const QImage& image, const std::string& filename) {
    // Qt writes every image that is not paletted as 24 bits a pixel, bottom row first.
    if (!image.save(QString::fromStdString(filename), "BMP")) {
        throw std::runtime_error(unabletowrite(filename));
    }
}

void savejpegimage(const QImage& image, const std::string& filename, int32_t quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    writejpeg(filename, rgb.width(), rgb.height(), rgb.constBits(),
              static_cast<std::size_t>(rgb.bytesPerLine()), quality);
}

}  // namespace gravlin
