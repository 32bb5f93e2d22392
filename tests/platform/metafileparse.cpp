/*
 * Reads EMF and WMF bytes into header fields, record lists, problems and figure lines written in
 * the same text form as the recording canvas's lines. Both formats play into one device, which
 * keeps the object table, the selected pen, brush and font, and the background and raster modes;
 * each drawing record becomes "figure | pen … | brush …" or a textout line built from that state.
 * parseemf walks records by their stated sizes and checks the header's counts, while parsewmf
 * first reads the placeable header and its checksum, then the standard header, then the records.
 * Faults are collected as problems rather than thrown, and reading stops at the first malformed
 * record.
 */
#include "metafileparse.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace gravlin::testing {

namespace {

// ---- Reading little-endian values ----

class reader {
public:
    // The reader holds a reference, so the byte string must outlive it. Reads past the end give
    // zeros, so a cut-short record parses as zeros instead of failing.
    reader(const std::string& bytes, std::size_t start) : bytes_(bytes), at_(start) {}
    bool has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    // Past the end this yields 0 without moving the position. A u32 at the last two bytes
    // therefore combines those bytes with zeros.
    uint32_t u8() { return has(1) ? static_cast<uint8_t>(bytes_[at_++]) : 0; }
    uint32_t u16() {
        const uint32_t lo = u8();
        return lo | (u8() << 8);
    }
    uint32_t u32() {
        const uint32_t lo = u16();
        return lo | (u16() << 16);
    }
    // Sign-extends from 16 bits, so 0xFFFF reads as -1.
    int32_t i16() { return static_cast<int16_t>(static_cast<uint16_t>(u16())); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    // A take past the end gives an empty string but still advances, so the position keeps counting
    // as if the bytes were there.
    std::string take(std::size_t n) {
        std::string s = has(n) ? bytes_.substr(at_, n) : std::string();
        at_ += n;
        return s;
    }
    void skip(std::size_t n) { at_ += n; }
    std::size_t at() const { return at_; }

private:
    const std::string& bytes_;
    std::size_t at_;
};

// A COLORREF keeps red in its low byte, and the text is written red, green, blue: 0x00FF0000 gives
// "0000FF", and 0x000000FF gives "FF0000".
std::string hexcolor(uint32_t colorref) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (uint32_t byte : {colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF}) {
        s += digits[byte >> 4];
        s += digits[byte & 15];
    }
    return s;
}

std::string pt(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::string box(int32_t l, int32_t t, int32_t r, int32_t b) {
    return "(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
           std::to_string(b) + ")";
}

// ---- Graphics objects as the published layouts define them ----

const char* penstylename(uint32_t style) {
    // Style 7 has no name here; it and any other value give "psUnknown".
    static const std::map<uint32_t, const char*> names = {
        {0, "psSolid"},      {1, "psDash"},  {2, "psDot"},         {3, "psDashDot"},
        {4, "psDashDotDot"}, {5, "psClear"}, {6, "psInsideFrame"}, {8, "psAlternate"}};
    auto it = names.find(style);
    return it == names.end() ? "psUnknown" : it->second;
}

struct pendesc {
    std::string color;
    int32_t width = 1;
    std::string style;
    bool geometric = false;
};

// Style 0 is solid, 1 clear, and 2 hatched with the hatch index choosing the name. Any other
// style, or a hatch index past the six names, gives "bsUnknown".
std::string brushtext(uint32_t style, uint32_t colorref, uint32_t hatch) {
    static const std::array<const char*, 6> hatches = {"bsHorizontal", "bsVertical", "bsFDiagonal",
                                                       "bsBDiagonal",  "bsCross",    "bsDiagCross"};
    std::string name = style == 0                             ? "bsSolid"
                       : style == 1                           ? "bsClear"
                       : style == 2 && hatch < hatches.size() ? hatches[hatch]
                                                              : "bsUnknown";
    return "brush " + hexcolor(colorref) + " " + name;
}

struct fontdesc {
    std::string name;
    int32_t height = 0;
    uint32_t weight = 400;
    bool italic = false, underline = false, strikeout = false;
    uint32_t charset = 0;
};

// A weight of 700 or more counts as bold. The height in pixels becomes points at 96 per inch, so
// -13 gives 13 × 72 / 96 = 9.75, rounded to 10. With no styles the text shows "-".
std::string fonttext(const fontdesc& f, uint32_t textcolor) {
    std::string styles;
    if (f.weight >= 700) styles += 'B';
    if (f.italic) styles += 'I';
    if (f.underline) styles += 'U';
    if (f.strikeout) styles += 'S';
    const int32_t size = static_cast<int32_t>(std::nearbyint(std::abs(f.height) * 72.0 / 96.0));
    return "font \"" + f.name + "\" " + std::to_string(size) + " " + hexcolor(textcolor) + " " +
           (styles.empty() ? "-" : styles);
}

// Only the member that matches kind is filled; the other two stay default.
struct object {
    enum { pen, brush, font } kind;
    pendesc p;
    std::string b;
    fontdesc f;
};

// The device both formats play into: the object table, the selected objects and the modes.
class device {
public:
    // The problems vector is shared with the caller's result, so the device must not outlive it.
    explicit device(std::vector<std::string>& problems) : problems_(problems) {}

    // Making an object in a live slot is recorded as a problem, but the new object still replaces
    // the old one.
    void create(uint32_t slot, const object& o) {
        if (slot >= table_.size()) table_.resize(slot + 1);
        if (table_[slot]) problems_.push_back("object made in live slot " + std::to_string(slot));
        table_[slot] = o;
    }
    // The lowest free slot, for formats that place objects themselves.
    uint32_t freeslot() const {
        for (uint32_t i = 0; i < table_.size(); ++i) {
            if (!table_[i]) return i;
        }
        return static_cast<uint32_t>(table_.size());
    }
    void select(uint32_t slot) {
        if (slot >= table_.size() || !table_[slot]) {
            problems_.push_back("selected slot " + std::to_string(slot) + " is not live");
            return;
        }
        // The description is copied into the current state, so deleting the slot later leaves the
        // selection as it was.
        const object& o = *table_[slot];
        if (o.kind == object::pen) pen_ = o.p;
        if (o.kind == object::brush) brush_ = o.b;
        if (o.kind == object::font) font_ = o.f;
    }
    void remove(uint32_t slot) {
        if (slot >= table_.size() || !table_[slot]) {
            problems_.push_back("deleted slot " + std::to_string(slot) + " is not live");
            return;
        }
        table_[slot].reset();
    }
    uint32_t tablesize() const { return static_cast<uint32_t>(table_.size()); }

    // bkmode 2 alone counts as opaque, and any other value as transparent. rop2 starts at 13,
    // which shape reads as pmCopy; 7 reads as pmXor.
    uint32_t bkmode = 0, rop2 = 13, textcolor = 0, bkcolor = 0xFFFFFF;

    std::string shape(const std::string& figure) const {
        // For example, "rectangle (0,0,10,10) | pen 000000 1 psSolid pmCopy plain | brush FFFFFF
        // bsSolid".
        return figure + " | pen " + pen_.color + " " + std::to_string(pen_.width) + " " +
               pen_.style +
               (rop2 == 7    ? " pmXor"
                : rop2 == 13 ? " pmCopy"
                             : " pmUnknown") +
               (pen_.geometric ? " geometric" : " plain") + " | " + brush_;
    }
    std::string text(int32_t x, int32_t y, const std::string& utf8) const {
        std::string quoted = "\"";
        // Quotes and backslashes get a backslash, so a"b is written "a\"b", and the closing quote
        // cannot be confused with text.
        for (char c : utf8)
            quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        const std::string background =
            bkmode == 2 ? "background opaque " + hexcolor(bkcolor) : "background transparent";
        return "textout " + pt(x, y) + " " + quoted + "\" | " + background + " | " +
               fonttext(font_, textcolor);
    }

private:
    std::vector<std::string>& problems_;
    std::vector<std::optional<object>> table_;
    // These defaults describe figures drawn before any object is selected.
    pendesc pen_{"000000", 1, "psSolid", false};
    std::string brush_ = "brush FFFFFF bsSolid";
    fontdesc font_{"System", 16};
};

pendesc plainpen(uint32_t style, int32_t width, uint32_t colorref) {
    // Only the low byte of the style names the pen, and a pen made here is never geometric.
    return {hexcolor(colorref), width, penstylename(style & 0xFF), false};
}

// ---- EMF ----

enum emftype : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_EOF = 14,
    EMR_SETBKMODE = 18,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_LINETO = 54,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_EXTCREATEPEN = 95
};

// The bytes are read as UTF-16 units in host order, and an odd trailing byte is dropped.
std::string utf16text(const std::string& bytes) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                              static_cast<qsizetype>(bytes.size() / 2))
        .toStdString();
}

// The reader starts after the record's type and size. The fields are bounds, frame, signature,
// version, byte and record counts, then the handle count.
void emfheader(reader& r, parsedemf& m) {
    for (int k = 0; k < 4; ++k) m.bounds.push_back(r.i32());
    for (int k = 0; k < 4; ++k) m.frame.push_back(r.i32());
    m.signature = r.u32();
    m.version = r.u32();
    m.bytes = r.u32();
    m.records = r.u32();
    m.handles = r.u16();
    r.skip(2 + 12);  // reserved, description, palette entries
    m.device = {r.i32(), r.i32()};
    m.millimetres = {r.i32(), r.i32()};
    r.skip(12);  // pixel format, OpenGL
    m.micrometres = {r.i32(), r.i32()};
}

// The reader is taken by value at the record's payload. start is the record's offset in the file,
// which the text record needs because its offsets count from the record start. curx and cury carry
// the current position from one record to the next.
void emfrecord(uint32_t type, reader r, std::size_t start, const std::string& file, device& dc,
               parsedemf& m, int32_t& curx, int32_t& cury) {
    // Handle 0 and handles at or past the header's count are recorded as problems but still used.
    // The highest handle seen feeds the test that the table is sized exactly.
    auto handle = [&](uint32_t h) {
        if (h == 0 || h >= m.handles) {
            m.problems.push_back("handle " + std::to_string(h) + " outside the table");
        }
        m.highesthandle = std::max(m.highesthandle, h);
        return h;
    };
    switch (type) {
        case EMR_HEADER:
            return emfheader(r, m);
        case EMR_SETBKMODE:
            dc.bkmode = r.u32();
            return;
        case EMR_SETROP2:
            dc.rop2 = r.u32();
            return;
        case EMR_SETTEXTCOLOR:
            dc.textcolor = r.u32();
            return;
        case EMR_SETBKCOLOR:
            dc.bkcolor = r.u32();
            return;
        case EMR_SELECTOBJECT:
            return dc.select(handle(r.u32()));
        case EMR_DELETEOBJECT:
            return dc.remove(handle(r.u32()));
        case EMR_CREATEPEN: {
            const uint32_t h = handle(r.u32());
            const uint32_t style = r.u32();
            const int32_t width = r.i32();
            // The width is stored as a point, and only its x is used.
            r.skip(4);
            dc.create(h, {object::pen, plainpen(style, width, r.u32()), {}, {}});
            return;
        }
        case EMR_EXTCREATEPEN: {
            const uint32_t h = handle(r.u32());
            // Skips the four bitmap offset and size fields before the pen style.
            r.skip(16);
            const uint32_t style = r.u32();
            const int32_t width = r.i32();
            // The brush style is skipped, and a hatch after the colour is not read.
            r.skip(4);
            pendesc p = plainpen(style & 0x0F, width, r.u32());
            p.geometric = (style & 0x10000) != 0;
            // Any end-cap bit in 0xF00 or join bit in 0xF000 means a cap or join other than round,
            // which is reported.
            if ((style & 0xF00) != 0 || (style & 0xF000) != 0) {
                m.problems.push_back("extended pen without round caps and joins");
            }
            dc.create(h, {object::pen, p, {}, {}});
            return;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            const uint32_t h = handle(r.u32());
            const uint32_t style = r.u32(), color = r.u32(), hatch = r.u32();
            dc.create(h, {object::brush, {}, brushtext(style, color, hatch), {}});
            return;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            const uint32_t h = handle(r.u32());
            fontdesc f;
            f.height = r.i32();
            // Skips width, escapement and orientation.
            r.skip(12);
            f.weight = r.u32();
            f.italic = r.u8(), f.underline = r.u8(), f.strikeout = r.u8();
            f.charset = r.u8();
            // Skips the four precision, quality and pitch bytes.
            r.skip(4);
            std::string face = utf16text(r.take(64));
            // The face is 32 UTF-16 characters, cut at the first NUL.
            f.name = face.substr(0, face.find('\0'));
            dc.create(h, {object::font, {}, {}, f});
            return;
        }
        case EMR_MOVETOEX:
            curx = r.i32(), cury = r.i32();
            return;
        case EMR_LINETO: {
            const int32_t x = r.i32(), y = r.i32();
            // A line runs from the current position and then moves it, so moves and lines must be
            // played in file order.
            m.figures.push_back(dc.shape("line " + pt(curx, cury) + "-" + pt(x, y)));
            curx = x, cury = y;
            return;
        }
        case EMR_RECTANGLE:
        case EMR_ELLIPSE:
        case EMR_ROUNDRECT: {
            const int32_t l = r.i32(), t = r.i32(), rr = r.i32(), b = r.i32();
            std::string f = (type == EMR_RECTANGLE ? "rectangle "
                             : type == EMR_ELLIPSE ? "ellipse "
                                                   : "roundrect ") +
                            box(l, t, rr, b);
            if (type == EMR_ROUNDRECT) {
                const int32_t w = r.i32();
                // The corner size follows the box, written width x height.
                f += " " + std::to_string(w) + "x" + std::to_string(r.i32());
            }
            m.figures.push_back(dc.shape(f));
            return;
        }
        case EMR_POLYGON:
        case EMR_POLYGON16: {
            // Skips the bounds, which are not compared.
            r.skip(16);
            const uint32_t n = r.u32();
            std::string f = "polygon";
            for (uint32_t k = 0; k < n; ++k) {
                // x is read in its own statement because the order in which a call's arguments are
                // evaluated is unspecified, and reading y first would swap the coordinates.
                const int32_t x = type == EMR_POLYGON ? r.i32() : r.i16();
                f += " " + pt(x, type == EMR_POLYGON ? r.i32() : r.i16());
            }
            m.figures.push_back(dc.shape(f));
            return;
        }
        case EMR_EXTTEXTOUTW: {
            // Skips the bounds, the graphics mode and the two scales.
            r.skip(16 + 12);
            const int32_t x = r.i32(), y = r.i32();
            const uint32_t n = r.u32(), offstring = r.u32();
            // Skips the options and the clipping rectangle.
            r.skip(4 + 16);
            const uint32_t offdx = r.u32();
            const std::string text = utf16text(file.substr(start + offstring, 2 * n));
            reader dx(file, start + offdx);
            int32_t width = 0;
            // The advances are summed, so three characters of 5 pixels give 15.
            for (uint32_t k = 0; k < n; ++k) width += dx.i32();
            m.textwidths.push_back(width);
            m.figures.push_back(dc.text(x, y, text));
            return;
        }
        default:
            return;
    }
}

// ---- WMF ----

enum wmffunction : uint32_t {
    META_EOF = 0x0000,
    META_SETBKCOLOR = 0x0201,
    META_SETBKMODE = 0x0102,
    META_SETROP2 = 0x0104,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_MOVETO = 0x0214,
    META_LINETO = 0x0213,
    META_RECTANGLE = 0x041B,
    META_ELLIPSE = 0x0418,
    META_ROUNDRECT = 0x061C,
    META_POLYGON = 0x0324,
    META_EXTTEXTOUT = 0x0A32
};

void wmfrecord(uint32_t function, reader r, device& dc, parsedwmf& m, int32_t& curx,
               int32_t& cury) {
    // Each object goes to the lowest free slot, and the largest table size ever reached is kept
    // for the header check.
    auto placed = [&](const object& o) {
        dc.create(dc.freeslot(), o);
        m.mostobjects = std::max(m.mostobjects, dc.tablesize());
    };
    switch (function) {
        case META_SETWINDOWORG:
        case META_SETWINDOWEXT: {
            // WMF parameters come in reverse order, so y is read before x. The conditional picks
            // which of the two pairs receives the point.
            const int32_t y = r.i16();
            (function == META_SETWINDOWORG ? m.windoworg : m.windowext) = {r.i16(), y};
            return;
        }
        case META_SETBKMODE:
            dc.bkmode = r.u16();
            return;
        case META_SETROP2:
            dc.rop2 = r.u16();
            return;
        case META_SETTEXTCOLOR:
            dc.textcolor = r.u32();
            return;
        case META_SETBKCOLOR:
            dc.bkcolor = r.u32();
            return;
        case META_SELECTOBJECT:
            return dc.select(r.u16());
        case META_DELETEOBJECT:
            return dc.remove(r.u16());
        case META_CREATEPENINDIRECT: {
            const uint32_t style = r.u16();
            const int32_t width = r.i16();
            r.skip(2);
            return placed({object::pen, plainpen(style, width, r.u32()), {}, {}});
        }
        case META_CREATEBRUSHINDIRECT: {
            const uint32_t style = r.u16(), color = r.u32(), hatch = r.u16();
            return placed({object::brush, {}, brushtext(style, color, hatch), {}});
        }
        case META_CREATEFONTINDIRECT: {
            fontdesc f;
            f.height = r.i16();
            r.skip(6);
            f.weight = r.u16();
            f.italic = r.u8(), f.underline = r.u8(), f.strikeout = r.u8();
            f.charset = r.u8();
            r.skip(4);
            const std::string face = r.take(32);
            f.name = QString::fromLatin1(face.substr(0, face.find('\0'))).toStdString();
            // A face name in any character set other than 0 is reported.
            if (f.charset != 0) m.problems.push_back("font without the ANSI character set");
            return placed({object::font, {}, {}, f});
        }
        case META_MOVETO:
            // Reversed as well: y, then x.
            cury = r.i16(), curx = r.i16();
            return;
        case META_LINETO: {
            const int32_t y = r.i16(), x = r.i16();
            m.figures.push_back(dc.shape("line " + pt(curx, cury) + "-" + pt(x, y)));
            curx = x, cury = y;
            return;
        }
        case META_RECTANGLE:
        case META_ELLIPSE:
        case META_ROUNDRECT: {
            int32_t h = 0, w = 0;
            // A rounded rectangle stores the corner height and width first, then the box from
            // bottom to left.
            if (function == META_ROUNDRECT) h = r.i16(), w = r.i16();
            const int32_t b = r.i16(), rr = r.i16(), t = r.i16(), l = r.i16();
            std::string f = (function == META_RECTANGLE ? "rectangle "
                             : function == META_ELLIPSE ? "ellipse "
                                                        : "roundrect ") +
                            box(l, t, rr, b);
            if (function == META_ROUNDRECT) f += " " + std::to_string(w) + "x" + std::to_string(h);
            m.figures.push_back(dc.shape(f));
            return;
        }
        case META_POLYGON: {
            const int32_t n = r.i16();
            std::string f = "polygon";
            // Unlike the other records, the points run forward as x, y pairs, and x is read in its
            // own statement to keep that order.
            for (int32_t k = 0; k < n; ++k) {
                const int32_t x = r.i16();
                f += " " + pt(x, r.i16());
            }
            m.figures.push_back(dc.shape(f));
            return;
        }
        case META_EXTTEXTOUT: {
            const int32_t y = r.i16(), x = r.i16(), n = r.i16();
            const uint32_t options = r.u16();
            // When either bit of 0x0006 is set, an 8-byte rectangle comes before the string.
            if (options & 0x0006) r.skip(8);
            // The raw bytes are kept for the code-page check. The figure reads them as Latin-1,
            // and any spacing array after them is not read.
            const std::string bytes = r.take(static_cast<std::size_t>(n));
            m.textbytes.push_back(bytes);
            m.figures.push_back(dc.text(x, y, QString::fromLatin1(bytes).toStdString()));
            return;
        }
        default:
            return;
    }
}

}  // namespace

parsedemf parseemf(const std::string& file) {
    parsedemf m;
    device dc(m.problems);
    int32_t curx = 0, cury = 0;
    std::size_t at = 0;
    while (at < file.size()) {
        reader head(file, at);
        // Fewer than 8 bytes left cannot hold a type and a size, so the walk stops.
        if (!head.has(8)) {
            m.problems.push_back("record head cut short at " + std::to_string(at));
            break;
        }
        const uint32_t type = head.u32(), size = head.u32();
        // A record must be at least its own 8-byte head, a multiple of 4 bytes and wholly inside
        // the file; otherwise the walk stops, since no later record can be found.
        if (size < 8 || size % 4 != 0 || at + size > file.size()) {
            m.problems.push_back("bad record size " + std::to_string(size) + " at " +
                                 std::to_string(at));
            break;
        }
        // Only the first record is checked for being the header.
        if (m.types.empty() && type != EMR_HEADER) m.problems.push_back("no header first");
        m.types.push_back(type);
        emfrecord(type, reader(file, at + 8), at, file, dc, m, curx, cury);
        at += size;
        // Reading stops at the end record, so anything after it is caught by the check below.
        if (type == EMR_EOF) break;
    }
    if (at != file.size()) m.problems.push_back("bytes after the end record");
    if (m.types.empty() || m.types.back() != EMR_EOF) m.problems.push_back("no end record");
    // The header's counts are checked against what the walk found. Without a header they stay at
    // their initial values and are compared as such.
    if (m.bytes != file.size()) m.problems.push_back("header's byte count differs");
    if (m.records != m.types.size()) m.problems.push_back("header's record count differs");
    return m;
}

parsedwmf parsewmf(const std::string& file) {
    parsedwmf m;
    // Placeable header: the key, a 2-byte handle that is skipped, the box, units per inch, 4
    // reserved bytes, then the checksum at byte 20.
    reader p(file, 0);
    m.key = p.u32();
    p.skip(2);
    for (int k = 0; k < 4; ++k) m.box.push_back(p.i16());
    m.inch = p.u16();
    p.skip(4);
    m.checksum = p.u16();
    reader words(file, 0);
    // The checksum is the XOR of the ten 16-bit words before it, bytes 0 to 19.
    for (int k = 0; k < 10; ++k) m.computedchecksum ^= words.u16();
    // The standard header starts right after the 22-byte placeable header.
    reader h(file, 22);
    m.type = h.u16();
    m.headerwords = h.u16();
    m.version = h.u16();
    m.sizewords = h.u32();
    m.objects = h.u16();
    m.maxrecord = h.u32();
    device dc(m.problems);
    int32_t curx = 0, cury = 0;
    uint32_t largest = 0;
    // Records begin after the standard header; at the 9 words the tests expect, that is byte 22 +
    // 18 = 40.
    std::size_t at = 22 + 2 * static_cast<std::size_t>(m.headerwords);
    while (at < file.size()) {
        reader head(file, at);
        const uint32_t words = head.u32(), function = head.u16();
        // A record's size counts 16-bit words and includes its 3-word head, so fewer than 3 words,
        // or a record running past the file, stops the walk.
        if (words < 3 || at + 2 * std::size_t(words) > file.size()) {
            m.problems.push_back("bad record size at " + std::to_string(at));
            break;
        }
        largest = std::max(largest, words);
        m.functions.push_back(function);
        // The parameters start 6 bytes in, after the size and the function.
        wmfrecord(function, reader(file, at + 6), dc, m, curx, cury);
        at += 2 * std::size_t(words);
        if (function == META_EOF) break;
    }
    if (at != file.size()) m.problems.push_back("bytes after the end record");
    if (m.functions.empty() || m.functions.back() != META_EOF)
        m.problems.push_back("no end record");
    if (22 + 2 * std::size_t(m.sizewords) != file.size())
        m.problems.push_back("header's size differs");
    // The header's largest record, in words, must equal the largest one found.
    if (largest != m.maxrecord) m.problems.push_back("header's largest record differs");
    return m;
}

}  // namespace gravlin::testing
