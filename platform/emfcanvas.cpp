/*
 * Records each drawing call of the metafile canvas as a tmetafigure carrying its pen, brush and
 * font, and turns the list into EMF or placeable WMF bytes on demand. Both formats share
 * tplayback, which walks the figures once. It emits state records only when the background mode,
 * colours or raster mode change. It makes a pen, brush or font in a free object slot only when the
 * wanted one differs from the one selected. temfemitter and twmfemitter each write those records
 * into a tbytes body, and their file() then prepends a header whose sizes and counts come from the
 * finished body, so file() must follow run().
 */
#include "platform/emfcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "lib/uruntime.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

// ---- Windows graphics constants ----

constexpr uint32_t bktransparent = 1, bkopaque = 2;
// The raster modes sent through rop2: a pmXor pen picks ropxor, any other mode ropcopy.
constexpr uint32_t ropcopy = 13, ropxor = 7;
constexpr uint32_t penstylesolid = 0, penstyledot = 2, penstylenull = 5, penstylealternate = 8;
constexpr uint32_t pengeometric = 0x10000;  // round caps and joins are the zero flags
constexpr uint32_t brushsolid = 0, brushnull = 1, brushhatched = 2;
constexpr uint32_t weightnormal = 400, weightbold = 700;
constexpr uint8_t charsetdefault = 1, charsetansi = 0;
constexpr uint8_t qualitynonantialiased = 3;
constexpr int32_t facechars = 32;

// ---- Pens as written ----

struct twrittenpen {
    // style holds a pen style constant, possibly with pengeometric set; extended makes the EMF
    // emitter write an EXTCREATEPEN record instead of a CREATEPEN one.
    uint32_t style = penstylesolid;
    int32_t width = 1;
    TColor color = clBlack;
    bool extended = false;
    // The defaulted equality lets tplayback::use skip remaking a pen whose written fields are
    // unchanged.
    friend bool operator==(const twrittenpen&, const twrittenpen&) = default;
};

bool dashed(tpenstyle style) {
    // Relies on the dash styles lying contiguously from psDash to psDashDotDot in tpenstyle.
    return style >= psDash && style <= psDashDotDot;
}

// The pen as the canvas rules draw it: psUserStyle and the dashes of a wide plain pen solid; a
// geometric pen an extended one with round caps and joins; psAlternate a one-pixel alternate
// pen, which only the extended form has.
twrittenpen writtenpen(const tpen& pen) {
    twrittenpen result;
    result.color = colortorgb(pen.color);
    // A zero or negative width is written as a 1-pixel pen.
    result.width = std::max(pen.width, 1);
    if (pen.style == psClear) {
        result.style = penstylenull;
    } else if (pen.style == psAlternate) {
        result.style = penstylealternate;
        result.width = 1;
        result.extended = true;
    } else if (pen.style == psUserStyle || (!pen.geometric && pen.width > 1 && dashed(pen.style))) {
        result.style = penstylesolid;
    } else {
        result.style = pen.style;
    }
    // psClear and psAlternate are left out so a clear pen stays null and the alternate pen keeps
    // its own form; a geometric solid pen of width 2 becomes style 0x10000, extended.
    if (pen.geometric && pen.style != psClear && pen.style != psAlternate) {
        result.style |= pengeometric;
        result.extended = true;
    }
    return result;
}

// A plain pen for the Windows metafile, which has no extended pens.
twrittenpen plainpen(twrittenpen pen) {
    // Pens that are not extended pass through unchanged.
    if (!pen.extended) return pen;
    // The alternate style becomes dotted; any other style loses every bit above the low byte, so
    // 0x10002 becomes 2.
    pen.style = pen.style == penstylealternate ? penstyledot : pen.style & 0xFF;
    pen.extended = false;
    return pen;
}

uint32_t brushstyleof(const tbrush& brush) {
    // Solid maps to solid and clear to null; every other brush style is written as hatched.
    if (brush.style == bsSolid) return brushsolid;
    if (brush.style == bsClear) return brushnull;
    return brushhatched;
}

uint32_t hatchof(const tbrush& brush) {
    // The hatch index is the style's offset from bsHorizontal, which assumes the hatched styles
    // follow bsHorizontal in order; styles before it get hatch 0.
    return brush.style >= bsHorizontal ? static_cast<uint32_t>(brush.style - bsHorizontal) : 0;
}

int32_t fontheight(const tfont& font) {
    // The negative height follows the Windows font convention of asking for that character height
    // rather than cell height.
    return -fontpixelheight(font.size, picturedpi);
}

// ---- Little-endian records ----

class tbytes {
public:
    // Values are appended little-endian; u8 keeps only the low 8 bits.
    void u8(uint32_t v) { data_.push_back(static_cast<char>(v & 0xFF)); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void i16(int32_t v) {
        // Out-of-range values are clamped rather than wrapped: 40000 writes 32767 and -40000
        // writes -32768, which is how WMF coordinates are held to 16 bits.
        const int32_t clamped = std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max());
        u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(clamped))));
    }
    // Writes the two's-complement bit pattern of v.
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void bytes(const std::string& b) { data_ += b; }
    void zeros(std::size_t n) { data_.append(n, '\0'); }
    std::size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }
    // Overwrites the 32-bit value at offset.
    void put32(std::size_t offset, uint32_t v) {
        for (int k = 0; k < 4; ++k) data_[offset + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }

private:
    std::string data_;
};

// The UTF-16 code units of text with each unit's advance: a character's advance goes with its
// first unit, and the second unit of a pair advances 0.
void utf16withadvances(const std::string& text, const std::vector<int32_t>& characteradvances,
                       std::u16string& units, std::vector<int32_t>& advances) {
    // pos is the byte offset that decodeutf8 advances; k counts characters to index
    // characteradvances.
    std::size_t pos = 0, k = 0;
    while (pos < text.size()) {
        char32_t c = decodeutf8(text, pos);
        // A character with no advance supplied gets 0.
        const int32_t advance = k < characteradvances.size() ? characteradvances[k] : 0;
        ++k;
        // Code points beyond Unicode and lone surrogates become U+FFFD, so each still yields
        // exactly one unit.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c > 0xFFFF) {
            // Example: U+1F600 gives c - 0x10000 = 0xF600, so the high unit is 0xD800 + 0x3D =
            // 0xD83D and the low unit 0xDC00 + 0x200 = 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            advances.push_back(advance);
            advances.push_back(0);
        } else {
            units.push_back(static_cast<char16_t>(c));
            advances.push_back(advance);
        }
    }
}

TRect boundsof(const std::vector<TPoint>& points) {
    // points must not be empty; temfcanvas::polygon drops empty lists before any reach the
    // emitters.
    TRect r{points.front().x, points.front().y, points.front().x, points.front().y};
    for (TPoint p : points) {
        r.Left = std::min(r.Left, p.x);
        r.Top = std::min(r.Top, p.y);
        r.Right = std::max(r.Right, p.x);
        r.Bottom = std::max(r.Bottom, p.y);
    }
    return r;
}

int32_t textwidthof(const tmetafigure& f) {
    // The sum of the per-character advances, used for the EMF text bounds.
    int32_t width = 0;
    for (int32_t a : f.advances) width += a;
    return width;
}

// ---- Playback: the state records and objects both formats share ----

// Receives the records of a drawing in order; each format writes them its own way.
class temitter {
public:
    virtual ~temitter() = default;
    virtual void bkmode(uint32_t mode) = 0;
    virtual void textcolor(TColor color) = 0;
    virtual void bkcolor(TColor color) = 0;
    virtual void textalign() = 0;
    virtual void rop2(uint32_t mode) = 0;
    // Slot numbers come from tplayback; twmfemitter ignores them because WMF records carry no
    // index, and freeslot's lowest-free choice from 0 matches the slot a WMF reader fills.
    virtual void createpen(int32_t slot, const twrittenpen& pen) = 0;
    virtual void createbrush(int32_t slot, const tbrush& brush) = 0;
    virtual void createfont(int32_t slot, const tfont& font) = 0;
    virtual void select(int32_t slot) = 0;
    virtual void remove(int32_t slot) = 0;
    virtual void figure(const tmetafigure& f) = 0;
    // Pens as the format can hold them.
    virtual twrittenpen penfor(const twrittenpen& pen) const { return pen; }
};

// One kind of object (pen, brush or font) selected into the device: remade only on change.
template <class value>
struct tselected {
    // slot -1 means nothing has been selected yet, so the first use always creates an object.
    value current{};
    int32_t slot = -1;
};

class tplayback {
public:
    // EMF passes firstslot 1 because handle 0 is reserved for the metafile in that format; WMF
    // passes 0.
    tplayback(temitter& out, int32_t firstslot) : out_(out), firstslot_(firstslot) {}

    void run(const std::vector<tmetafigure>& figures) {
        // The prologue writes the same values the cached fields start with, so later comparisons
        // against bkmode_, rop2_, textcolor_ and bkcolor_ match what the reader holds.
        out_.bkmode(bktransparent);
        out_.textcolor(clBlack);
        out_.bkcolor(clWhite);
        out_.textalign();
        out_.rop2(ropcopy);
        for (const tmetafigure& f : figures) {
            if (f.kind == tmetafigure::figurekind::text) {
                prepare(f.font);
                // Only a solid brush makes text opaque, and then its resolved colour becomes the
                // background colour; transparent text leaves the background colour as it was.
                const bool opaque = f.brush.style == bsSolid;
                setbk(opaque ? bkopaque : bktransparent);
                if (opaque && bkcolor_ != colortorgb(f.brush.color)) {
                    bkcolor_ = colortorgb(f.brush.color);
                    out_.bkcolor(bkcolor_);
                }
                if (textcolor_ != colortorgb(f.font.color)) {
                    textcolor_ = colortorgb(f.font.color);
                    out_.textcolor(textcolor_);
                }
            } else {
                // The pen goes through penfor before comparison, so in WMF two pens that differ
                // only in their extended form share one plain pen object.
                prepare(out_.penfor(writtenpen(f.pen)), f.brush);
                // Shapes are always drawn with a transparent background so the gaps of dashed pens
                // and hatched brushes are not painted in the background colour.
                setbk(bktransparent);
                const uint32_t rop = f.pen.mode == pmXor ? ropxor : ropcopy;
                // The assignment inside the call updates the cached mode as the record is written.
                if (rop != rop2_) out_.rop2(rop2_ = rop);
            }
            // Every state record for a figure is written before the figure itself, so the reader
            // applies it to that figure.
            out_.figure(f);
        }
    }
    // The most slots in use at once, as a count from slot 0.
    int32_t slotsused() const { return static_cast<int32_t>(slots_.size()); }

private:
    void setbk(uint32_t mode) {
        if (mode != bkmode_) out_.bkmode(bkmode_ = mode);
    }
    int32_t freeslot() {
        // Scanning from firstslot reuses the lowest slot that an earlier remove freed.
        for (std::size_t i = static_cast<std::size_t>(firstslot_); i < slots_.size(); ++i) {
            if (!slots_[i]) {
                slots_[i] = true;
                return static_cast<int32_t>(i);
            }
        }
        // On first growth slots_ is padded with free entries up to firstslot, which the scan never
        // hands out. Example: firstslot 1 and no slots gives size 1, then the push returns slot 1.
        slots_.resize(std::max<std::size_t>(slots_.size(), static_cast<std::size_t>(firstslot_)));
        slots_.push_back(true);
        return static_cast<int32_t>(slots_.size() - 1);
    }
    template <class value, class make>
    void use(tselected<value>& selected, const value& wanted, make create) {
        // An identical object already selected is not made again.
        if (selected.slot >= 0 && selected.current == wanted) return;
        const int32_t slot = freeslot();
        // The new object is made and selected before the old one is deleted, so the old one is no
        // longer selected when deleted; its slot is still marked used, so the new one cannot land
        // on it.
        create(slot);
        out_.select(slot);
        if (selected.slot >= 0) {
            out_.remove(selected.slot);
            // The freed slot is offered by the next freeslot call.
            slots_[static_cast<std::size_t>(selected.slot)] = false;
        }
        selected = {wanted, slot};
    }
    void prepare(const twrittenpen& pen, const tbrush& brush) {
        use(pen_, pen, [&](int32_t slot) { out_.createpen(slot, pen); });
        // The colour is resolved before comparison, so colours that resolve to the same RGB share
        // one brush, and the emitter receives the resolved colour.
        tbrush written{colortorgb(brush.color), brush.style};
        use(brush_, written, [&](int32_t slot) { out_.createbrush(slot, written); });
    }
    void prepare(const tfont& font) {
        use(font_, font, [&](int32_t slot) { out_.createfont(slot, font); });
    }

    temitter& out_;
    int32_t firstslot_;
    std::vector<bool> slots_;
    tselected<twrittenpen> pen_;
    tselected<tbrush> brush_;
    tselected<tfont> font_;
    // These cached values mirror the prologue written at the start of run.
    uint32_t bkmode_ = bktransparent;
    uint32_t rop2_ = ropcopy;
    TColor textcolor_ = clBlack;
    TColor bkcolor_ = clWhite;
};

// ---- Enhanced metafile ----

namespace emr {
// EMF record types; each EMF record starts with its type and its size in bytes, written by start.
constexpr uint32_t header = 1, polygon = 3, eof = 14, setbkmode = 18, setrop2 = 20,
                   settextalign = 22, settextcolor = 24, setbkcolor = 25, movetoex = 27,
                   selectobject = 37, createpen = 38, createbrushindirect = 39, deleteobject = 40,
                   ellipse = 42, rectangle = 43, roundrect = 44, lineto = 54, exttextoutw = 84,
                   polygon16 = 86, extcreatefontindirectw = 82, extcreatepen = 95;
// The header fields written in file add up to this: 8 for type and size, 32 for bounds and frame,
// 12 for signature, version and bytes, 8 for records, handles and reserved, 12 zeros, 16 for
// device and millimetres, 12 zeros and 8 for micrometres.
constexpr std::size_t headersize = 108;
constexpr uint32_t signature = 0x464D4520;
// A font record holds a full LOGFONTW with its panose extension, 320 bytes.
constexpr std::size_t logfontpanose = 320, logfontw = 92;
// Offset of the string from the record start: 8 head, 16 bounds, 4 graphics mode, 8 scales, then
// 40 bytes of reference point, count, string offset, options, clipping box and dx offset.
constexpr std::size_t textstart = 76;
}  // namespace emr

class temfemitter : public temitter {
public:
    void bkmode(uint32_t mode) override { value(emr::setbkmode, mode); }
    void textcolor(TColor color) override { value(emr::settextcolor, colortorgb(color)); }
    void bkcolor(TColor color) override { value(emr::setbkcolor, colortorgb(color)); }
    void textalign() override { value(emr::settextalign, 0); }
    void rop2(uint32_t mode) override { value(emr::setrop2, mode); }
    void createpen(int32_t slot, const twrittenpen& pen) override {
        // maxslot_ tracks the highest handle for the header's handle count.
        maxslot_ = std::max(maxslot_, slot);
        if (pen.extended) {
            // 52 bytes: 8 head, 4 slot, 16 zero bitmap fields and six 32-bit pen fields.
            start(emr::extcreatepen, 52);
            body_.u32(static_cast<uint32_t>(slot));
            body_.zeros(16);  // no brush bitmap
            body_.u32(pen.style);
            body_.i32(pen.width);
            body_.u32(brushsolid);
            body_.u32(static_cast<uint32_t>(pen.color));
            body_.u32(0);  // hatch
            body_.u32(0);  // style entries
            return;
        }
        // 28 bytes: 8 head, 4 slot, 4 style, an 8-byte width point and 4 colour.
        start(emr::createpen, 28);
        body_.u32(static_cast<uint32_t>(slot));
        body_.u32(pen.style);
        body_.i32(pen.width);
        // The pen width is written as a point whose unused y part is 0.
        body_.i32(0);
        body_.u32(static_cast<uint32_t>(pen.color));
    }
    void createbrush(int32_t slot, const tbrush& brush) override {
        maxslot_ = std::max(maxslot_, slot);
        // 24 bytes: 8 head and four 32-bit fields.
        start(emr::createbrushindirect, 24);
        body_.u32(static_cast<uint32_t>(slot));
        body_.u32(brushstyleof(brush));
        body_.u32(static_cast<uint32_t>(brush.color));
        body_.u32(hatchof(brush));
    }
    void createfont(int32_t slot, const tfont& font) override {
        maxslot_ = std::max(maxslot_, slot);
        // 8 bytes of head plus 4 of slot, then the 320-byte font block.
        start(emr::extcreatefontindirectw, 12 + emr::logfontpanose);
        body_.u32(static_cast<uint32_t>(slot));
        body_.i32(fontheight(font));
        body_.zeros(12);  // width, escapement, orientation
        body_.u32(font.style.contains(fsBold) ? weightbold : weightnormal);
        body_.u8(font.style.contains(fsItalic));
        body_.u8(font.style.contains(fsUnderline));
        body_.u8(font.style.contains(fsStrikeOut));
        body_.u8(charsetdefault);
        body_.u8(0);
        body_.u8(0);
        body_.u8(qualitynonantialiased);
        body_.u8(0);
        std::u16string face;
        std::vector<int32_t> unused;
        utf16withadvances(font.name, {}, face, unused);
        // The name keeps at most 31 units, so the 32-unit face field always ends in a zero.
        face.resize(std::min<std::size_t>(face.size(), facechars - 1));
        for (char16_t c : face) body_.u16(c);
        // With the 28 bytes before it and the 64-byte face field, the LOGFONTW part is exactly
        // logfontw = 92 bytes; the rest of the 320 is zero.
        body_.zeros(2 * (facechars - face.size()));
        body_.zeros(emr::logfontpanose - emr::logfontw);
    }
    void select(int32_t slot) override { value(emr::selectobject, static_cast<uint32_t>(slot)); }
    void remove(int32_t slot) override { value(emr::deleteobject, static_cast<uint32_t>(slot)); }

    void figure(const tmetafigure& f) override {
        switch (f.kind) {
            case tmetafigure::figurekind::line:
                // A line is two records: move to the first end, then draw to the second.
                point(emr::movetoex, f.points[0]);
                point(emr::lineto, f.points[1]);
                break;
            case tmetafigure::figurekind::rectangle:
                box(emr::rectangle, f, 24);
                break;
            case tmetafigure::figurekind::ellipse:
                box(emr::ellipse, f, 24);
                break;
            case tmetafigure::figurekind::roundrect:
                // 24 bytes of box plus 8 for the corner size.
                box(emr::roundrect, f, 32);
                body_.i32(f.corner.x);
                body_.i32(f.corner.y);
                break;
            case tmetafigure::figurekind::polygon:
                polygon(f.points);
                break;
            case tmetafigure::figurekind::text:
                text(f);
                break;
        }
    }

    std::string file(int32_t width, int32_t height) {
        // The end record is 20 bytes: 8 head and three 32-bit fields.
        start(emr::eof, 20);
        body_.u32(0);   // no palette,
        body_.u32(16);  // which would start here
        body_.u32(20);
        tbytes head;
        head.u32(emr::header);
        head.u32(emr::headersize);
        // The bounds are inclusive pixels, so a 100-pixel width ends at 99.
        head.i32(0), head.i32(0), head.i32(width - 1), head.i32(height - 1);
        // The frame is in 0.01 mm: at 96 per inch a width of 96 pixels is 2540.
        head.i32(0), head.i32(0), head.i32(hundredthsmm(width)), head.i32(hundredthsmm(height));
        head.u32(emr::signature);
        head.u32(0x10000);
        // Total bytes cover header and body, so nothing may be appended after file().
        head.u32(static_cast<uint32_t>(emr::headersize + body_.size()));
        // records_ already counts the end record through start; the +1 is the header record.
        head.u32(records_ + 1);
        // The handle count includes reserved handle 0; with no objects maxslot_ stays 0 and the
        // count is 1.
        head.u16(static_cast<uint32_t>(maxslot_ + 1));
        head.u16(0);
        head.zeros(12);  // no description, no palette
        head.i32(1920), head.i32(1440);
        head.i32(508), head.i32(381);
        head.zeros(12);  // no pixel format, no OpenGL
        // The reference device size again, in micrometres.
        head.i32(508000), head.i32(381000);
        return head.data() + body_.data();
    }

private:
    static int32_t hundredthsmm(int32_t pixels) {
        // Example: 100 pixels at 96 per inch is 2645.83, which rounds to 2646.
        return static_cast<int32_t>(std::nearbyint(pixels * 2540.0 / picturedpi));
    }
    void start(uint32_t type, std::size_t size) {
        // Every EMF record passes through start, so records_ counts them all.
        ++records_;
        body_.u32(type);
        body_.u32(static_cast<uint32_t>(size));
    }
    void value(uint32_t type, uint32_t v) {
        start(type, 12);
        body_.u32(v);
    }
    void point(uint32_t type, TPoint p) {
        start(type, 16);
        body_.i32(p.x);
        body_.i32(p.y);
    }
    void box(uint32_t type, const tmetafigure& f, std::size_t size) {
        start(type, size);
        body_.i32(f.points[0].x), body_.i32(f.points[0].y);
        body_.i32(f.points[1].x), body_.i32(f.points[1].y);
    }
    void bounds(const TRect& r) {
        body_.i32(r.Left), body_.i32(r.Top), body_.i32(r.Right), body_.i32(r.Bottom);
    }
    void polygon(const std::vector<TPoint>& points) {
        // When every coordinate fits 16 bits the POLYGON16 form halves each point to 4 bytes.
        const bool small = std::all_of(points.begin(), points.end(), [](TPoint p) {
            auto fits = [](int32_t v) { return v >= -32768 && v <= 32767; };
            return fits(p.x) && fits(p.y);
        });
        const std::size_t each = small ? 4 : 8;
        // 28 bytes of head, bounds and count, then the points: three small points give 28 + 12 =
        // 40.
        start(small ? emr::polygon16 : emr::polygon, 28 + each * points.size());
        bounds(boundsof(points));
        body_.u32(static_cast<uint32_t>(points.size()));
        for (TPoint p : points) {
            if (small) {
                body_.i16(p.x), body_.i16(p.y);
            } else {
                body_.i32(p.x), body_.i32(p.y);
            }
        }
    }
    void text(const tmetafigure& f) {
        std::u16string units;
        std::vector<int32_t> advances;
        utf16withadvances(f.text, f.advances, units, advances);
        // The string is padded to a multiple of 4 bytes: 3 units take 6 bytes, rounded up to 8.
        const std::size_t stringbytes = (2 * units.size() + 3) / 4 * 4;
        const std::size_t dxstart = emr::textstart + stringbytes;
        // One 32-bit advance per unit follows the string.
        start(emr::exttextoutw, dxstart + 4 * units.size());
        const TPoint at = f.points[0];
        // Inclusive bounds from the summed advances and the measured text height.
        bounds({at.x, at.y, at.x + textwidthof(f) - 1, at.y + f.textheight - 1});
        body_.u32(1);                // compatible graphics mode
        body_.u32(0), body_.u32(0);  // no scaling
        body_.i32(at.x), body_.i32(at.y);
        body_.u32(static_cast<uint32_t>(units.size()));
        // The string offset is counted from the start of the record.
        body_.u32(static_cast<uint32_t>(emr::textstart));
        body_.u32(0);  // no options: the background mode fills the cell
        body_.i32(0), body_.i32(0), body_.i32(-1), body_.i32(-1);  // no clipping box
        body_.u32(static_cast<uint32_t>(dxstart));
        for (char16_t c : units) body_.u16(c);
        body_.zeros(stringbytes - 2 * units.size());
        // One advance per unit; the second unit of a surrogate pair carries 0.
        for (int32_t a : advances) body_.i32(a);
    }

    tbytes body_;
    uint32_t records_ = 0;
    // Starting at 0 makes the header's handle count at least 1.
    int32_t maxslot_ = 0;
};

// ---- Windows metafile ----

namespace wmf {
constexpr uint32_t eof = 0x0000, setbkcolor = 0x0201, setbkmode = 0x0102, setrop2 = 0x0104,
                   settextalign = 0x012E, settextcolor = 0x0209, setwindoworg = 0x020B,
                   setwindowext = 0x020C, selectobject = 0x012D, deleteobject = 0x01F0,
                   createpenindirect = 0x02FA, createbrushindirect = 0x02FC,
                   createfontindirect = 0x02FB, moveto = 0x0214, lineto = 0x0213,
                   rectangle = 0x041B, ellipse = 0x0418, roundrect = 0x061C, polygon = 0x0324,
                   exttextout = 0x0A32;
constexpr uint32_t placeablekey = 0x9AC6CDD7;
// The WMF header is 18 bytes: four 16-bit fields, two 32-bit fields and one trailing 16-bit field.
constexpr uint32_t headerwords = 9;
}  // namespace wmf

class twmfemitter : public temitter {
public:
    void bkmode(uint32_t mode) override { word(wmf::setbkmode, mode); }
    void textcolor(TColor color) override { colour(wmf::settextcolor, color); }
    void bkcolor(TColor color) override { colour(wmf::setbkcolor, color); }
    void textalign() override { word(wmf::settextalign, 0); }
    void rop2(uint32_t mode) override { word(wmf::setrop2, mode); }
    twrittenpen penfor(const twrittenpen& pen) const override { return plainpen(pen); }
    void createpen(int32_t, const twrittenpen& pen) override {
        // 5 words: style, the 2-word width point and the 2-word colour.
        start(wmf::createpenindirect, 5);
        body_.u16(pen.style);
        body_.i16(pen.width);
        body_.i16(0);
        body_.u32(static_cast<uint32_t>(pen.color));
    }
    void createbrush(int32_t, const tbrush& brush) override {
        // 4 words: style, 2-word colour and hatch.
        start(wmf::createbrushindirect, 4);
        body_.u16(brushstyleof(brush));
        body_.u32(static_cast<uint32_t>(brush.color));
        body_.u16(hatchof(brush));
    }
    void createfont(int32_t, const tfont& font) override {
        // 25 words, 50 bytes: height, 6 zero bytes, weight, 8 single bytes and the 32-byte face.
        start(wmf::createfontindirect, 25);
        body_.i16(fontheight(font));
        body_.zeros(6);  // width, escapement, orientation
        body_.u16(font.style.contains(fsBold) ? weightbold : weightnormal);
        body_.u8(font.style.contains(fsItalic));
        body_.u8(font.style.contains(fsUnderline));
        body_.u8(font.style.contains(fsStrikeOut));
        body_.u8(charsetansi);
        body_.u8(0);
        body_.u8(0);
        body_.u8(qualitynonantialiased);
        body_.u8(0);
        // The name in Windows-1252 keeps at most 31 bytes and is zero-padded to 32, so a
        // terminating zero always fits.
        std::string face = utf8towindows1252(font.name).substr(0, facechars - 1);
        body_.bytes(face);
        body_.zeros(facechars - face.size());
    }
    void select(int32_t slot) override { word(wmf::selectobject, static_cast<uint32_t>(slot)); }
    void remove(int32_t slot) override { word(wmf::deleteobject, static_cast<uint32_t>(slot)); }

    void figure(const tmetafigure& f) override {
        switch (f.kind) {
            case tmetafigure::figurekind::line:
                point(wmf::moveto, f.points[0]);
                point(wmf::lineto, f.points[1]);
                break;
            case tmetafigure::figurekind::rectangle:
                // 4 words: the four coordinates written by boxcorners.
                box(wmf::rectangle, f, 4);
                break;
            case tmetafigure::figurekind::ellipse:
                box(wmf::ellipse, f, 4);
                break;
            case tmetafigure::figurekind::roundrect:
                // 6 words: corner height and width, then the corners, all in the reverse order WMF
                // parameters take.
                start(wmf::roundrect, 6);
                body_.i16(f.corner.y), body_.i16(f.corner.x);
                boxcorners(f);
                break;
            case tmetafigure::figurekind::polygon:
                // 1 + 2n words: the count, then an (x, y) pair per point.
                start(wmf::polygon, 1 + 2 * f.points.size());
                body_.i16(static_cast<int32_t>(f.points.size()));
                for (TPoint p : f.points) body_.i16(p.x), body_.i16(p.y);
                break;
            case tmetafigure::figurekind::text:
                text(f);
                break;
        }
    }

    std::string file(int32_t width, int32_t height, int32_t objects) {
        // The end record is the 3-word head with function 0 and no parameters.
        start(wmf::eof, 0);
        tbytes placeable;
        placeable.u32(wmf::placeablekey);
        placeable.u16(0);
        // The box is in pixels and the units per inch are picturedpi, so one unit is one pixel.
        placeable.i16(0), placeable.i16(0), placeable.i16(width), placeable.i16(height);
        placeable.u16(static_cast<uint32_t>(picturedpi));
        placeable.u32(0);
        uint32_t checksum = 0;
        // The checksum is the XOR of the ten 16-bit words before it, making the placeable header
        // 22 bytes.
        for (std::size_t k = 0; k < 20; k += 2) {
            checksum ^= static_cast<uint8_t>(placeable.data()[k]) |
                        (static_cast<uint8_t>(placeable.data()[k + 1]) << 8);
        }
        placeable.u16(checksum);
        tbytes head;
        head.u16(1);
        head.u16(wmf::headerwords);
        head.u16(0x0300);
        // The file size is in words: 9 header words plus the body, which start and the padding in
        // text keep to whole words.
        head.u32(static_cast<uint32_t>(wmf::headerwords + body_.size() / 2));
        // objects comes from tplayback::slotsused.
        head.u16(static_cast<uint32_t>(objects));
        // The largest record in words, tracked by start.
        head.u32(maxrecord_);
        head.u16(0);
        return placeable.data() + head.data() + body_.data();
    }

    // The window the figures are drawn in: origin (0, 0), extent (w, h).
    void window(int32_t width, int32_t height) {
        // These records land ahead of the figures only if window is called before tplayback::run,
        // as wmfbytes does.
        point(wmf::setwindoworg, {0, 0});
        point(wmf::setwindowext, {width, height});
    }

private:
    // A record of params 16-bit words after its 3-word head.
    void start(uint32_t function, std::size_t params) {
        // The size in words includes the 3-word head: the 32-bit size and the function word.
        const uint32_t words = static_cast<uint32_t>(3 + params);
        maxrecord_ = std::max(maxrecord_, words);
        body_.u32(words);
        body_.u16(function);
    }
    void word(uint32_t function, uint32_t v) {
        start(function, 1);
        body_.u16(v);
    }
    void colour(uint32_t function, TColor c) {
        start(function, 2);
        body_.u32(static_cast<uint32_t>(colortorgb(c)));
    }
    // Points are written y first.
    void point(uint32_t function, TPoint p) {
        start(function, 2);
        body_.i16(p.y), body_.i16(p.x);
    }
    void boxcorners(const tmetafigure& f) {
        // Boxes are written bottom-right before top-left, y before x, the reverse order of WMF
        // parameters.
        body_.i16(f.points[1].y), body_.i16(f.points[1].x);
        body_.i16(f.points[0].y), body_.i16(f.points[0].x);
    }
    void box(uint32_t function, const tmetafigure& f, std::size_t params) {
        start(function, params);
        boxcorners(f);
    }
    void text(const tmetafigure& f) {
        const std::string bytes = utf8towindows1252(f.text);
        // The string is padded to whole words: 5 bytes take 3 words.
        const std::size_t stringwords = (bytes.size() + 1) / 2;
        // 4 words for position, count and options, the string words, then one 16-bit advance per
        // byte: 5 bytes give 4 + 3 + 5 = 12.
        start(wmf::exttextout, 4 + stringwords + bytes.size());
        body_.i16(f.points[0].y), body_.i16(f.points[0].x);
        body_.i16(static_cast<int32_t>(bytes.size()));
        body_.u16(0);  // no options
        body_.bytes(bytes);
        body_.zeros(2 * stringwords - bytes.size());
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            // Windows-1252 gives one byte per character, so byte k takes the k-th character's
            // advance.
            body_.i16(k < f.advances.size() ? f.advances[k] : 0);
        }
    }

    tbytes body_;
    uint32_t maxrecord_ = 0;
};

void writefile(const std::string& filename, const std::string& bytes) {
    // Truncation replaces any earlier content of the file.
    std::ofstream file(filename, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();
    // A failure at open, write or close removes the partial file and throws.
    if (!file) {
        std::remove(filename.c_str());
        throw std::runtime_error(unabletowrite(filename));
    }
}

bool collapsed(int32_t l, int32_t t, int32_t r, int32_t b) {
    // Both corners coincide.
    return l == r && t == b;
}

}  // namespace

// The reference canvas is held by pointer, so it must outlive this canvas.
temfcanvas::temfcanvas(int32_t width, int32_t height, tcanvas& reference)
    : width_(width), height_(height), reference_(&reference) {}

tmetafigure temfcanvas::figure(tmetafigure::figurekind kind, std::vector<TPoint> points) const {
    // Each figure is a snapshot of the pen, brush and font current when it was drawn.
    tmetafigure f;
    f.kind = kind;
    f.pen = pen();
    f.brush = brush();
    f.font = font();
    f.points = std::move(points);
    return f;
}

void temfcanvas::pixel(int32_t x, int32_t y) {
    // A clear pen leaves no pixel.
    if (pen().style == psClear) return;
    // The pixel becomes a box from (x, y) to (x + 2, y + 2) filled with the pen colour and without
    // outline; the pen mode is kept, so an xor pen still xors.
    tmetafigure f = figure(tmetafigure::figurekind::rectangle, {{x, y}, {x + 2, y + 2}});
    f.brush = {pen().color, bsSolid};
    f.pen = {pen().color, 1, psClear, pen().mode, false};
    figures_.push_back(std::move(f));
}

void temfcanvas::drawline(TPoint from, TPoint to) {
    // A zero-length line is drawn as one pixel.
    if (from == to) return pixel(from.x, from.y);
    figures_.push_back(figure(tmetafigure::figurekind::line, {from, to}));
}

void temfcanvas::rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
    // A box whose corners coincide is drawn as one pixel.
    if (collapsed(l, t, r, b)) return pixel(l, t);
    figures_.push_back(figure(tmetafigure::figurekind::rectangle, {{l, t}, {r, b}}));
}

void temfcanvas::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
    if (collapsed(l, t, r, b)) return pixel(l, t);
    figures_.push_back(figure(tmetafigure::figurekind::ellipse, {{l, t}, {r, b}}));
}

void temfcanvas::roundrect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
    if (collapsed(l, t, r, b)) return pixel(l, t);
    tmetafigure f = figure(tmetafigure::figurekind::roundrect, {{l, t}, {r, b}});
    f.corner = {w, h};
    figures_.push_back(std::move(f));
}

void temfcanvas::polygon(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    // A polygon whose points are all equal becomes one pixel; any other is kept as given.
    if (std::all_of(points.begin(), points.end(), [&](TPoint p) { return p == points.front(); })) {
        return pixel(points.front().x, points.front().y);
    }
    figures_.push_back(figure(tmetafigure::figurekind::polygon, points));
}

void temfcanvas::fillrect(const TRect& rect) {
    // An empty or inverted rectangle writes nothing; otherwise (0, 0, 10, 5) is written as the
    // corners (0, 0) and (11, 6).
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    tmetafigure f = figure(tmetafigure::figurekind::rectangle,
                           {{rect.Left, rect.Top}, {rect.Right + 1, rect.Bottom + 1}});
    // The outline is removed and the brush kept, so only the fill is drawn.
    f.pen.style = psClear;
    f.pen.width = 1;
    f.pen.geometric = false;
    figures_.push_back(std::move(f));
}

// Focus rectangles are not recorded.
void temfcanvas::drawfocusrect(const TRect&) {}

void temfcanvas::textout(int32_t x, int32_t y, const std::string& text) {
    if (text.empty()) return;
    tmetafigure f = figure(tmetafigure::figurekind::text, {{x, y}});
    f.text = text;
    // Each character's advance is what it adds to the width of the text before it.
    int32_t before = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        decodeutf8(text, pos);
        // Measuring whole prefixes makes the advances sum to the measured width of the whole text.
        // Example: prefix widths 7 and 15 for "ab" give advances 7 and 8.
        const int32_t upto = textwidth(text.substr(0, pos));
        f.advances.push_back(upto - before);
        before = upto;
    }
    f.textheight = textheight(text);
    figures_.push_back(std::move(f));
}

int32_t temfcanvas::textwidth(const std::string& text) const {
    // The reference canvas measures in this canvas's font, then gets its own font back.
    const tfont saved = reference_->font();
    reference_->setfont(font());
    const int32_t width = reference_->textwidth(text);
    reference_->setfont(saved);
    return width;
}

int32_t temfcanvas::textheight(const std::string& text) const {
    const tfont saved = reference_->font();
    reference_->setfont(font());
    const int32_t height = reference_->textheight(text);
    reference_->setfont(saved);
    return height;
}

std::string temfcanvas::emfbytes() const {
    temfemitter out;
    // EMF object slots start at 1.
    tplayback(out, 1).run(figures_);
    return out.file(width_, height_);
}

std::string temfcanvas::wmfbytes() const {
    twmfemitter out;
    // The window records are written before playback so they precede every figure.
    out.window(width_, height_);
    tplayback playback(out, 0);
    playback.run(figures_);
    // slotsused is read after run, when the high-water mark is final.
    return out.file(width_, height_, playback.slotsused());
}

void temfcanvas::saveemf(const std::string& filename) const {
    writefile(filename, emfbytes());
}

void temfcanvas::savewmf(const std::string& filename) const {
    writefile(filename, wmfbytes());
}

void installemfmaker() {
    // Every metafile canvas made after this call is a temfcanvas measuring text on the given
    // reference canvas.
    setmetafilemaker([](int32_t width, int32_t height, tcanvas& reference) {
        return std::make_unique<temfcanvas>(width, height, reference);
    });
}

}  // namespace gravlin
