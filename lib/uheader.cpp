/*
 * Reads and writes a data set's binary header file and copies header and datafile objects.
 * Integers are little-endian and counted strings are Windows-1252, converted to and from UTF-8;
 * labels come in four forms. load reads a six-byte leading word: "V6404" or "DATE:" is followed by
 * a date block whose labtype picks the label form, and "V6404" also switches sizes to 32 bits. Any
 * other word beginning with V fails, and anything else is read from the start as the oldest layout
 * with ten-byte label cells. save always writes the "DATE:" form with 16-bit sizes and UTF-16
 * labels. Failures are reported through the shared errorcode.
 */
#include "lib/uheader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utextio.h"

namespace gravlin {

namespace {

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
uint16_t readu16(ufile& f) {
    unsigned char b[2];
    f.loadblock(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void writeu16(ufile& f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF),
                                static_cast<unsigned char>(v >> 8)};
    f.saveblock(b, 2);
}

uint8_t readbyte(ufile& f) {
    uint8_t b = 0;
    f.loadblock(&b, 1);
    return b;
}

std::string readbytes(ufile& f, int32_t count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    // A count of 0 gives an empty string and leaves the file untouched.
    if (count > 0) f.loadblock(bytes.data(), count);
    return bytes;
}

// The label in a fixed cell: a length byte, up to cellsize - 1 characters, zero padding.
std::string readcell(ufile& f, int32_t cellsize) {
    const std::string cell = readbytes(f, cellsize);
    // The length byte is clamped to cellsize - 1, so a corrupt length never reaches past the cell:
    // with cellsize 10 and a length byte of 200, 9 characters are taken. The whole cell has
    // already been read, so the padding is consumed either way.
    const auto length = std::min<std::size_t>(static_cast<unsigned char>(cell[0]), cellsize - 1);
    return windows1252toutf8(cell.substr(1, length));
}

void writecell(ufile& f, const std::string& label, int32_t cellsize) {
    // Only the first cellsize - 1 characters are taken, so the text fits after the length byte;
    // the rest of the cell stays zero.
    const std::string text = utf8towindows1252(utf8copy(label, 1, cellsize - 1));
    std::string cell(static_cast<std::size_t>(cellsize), '\0');
    cell[0] = static_cast<char>(text.size());
    std::copy(text.begin(), text.end(), cell.begin() + 1);
    f.saveblock(cell.data(), cellsize);
}

std::string readansi(ufile& f) {
    // Every counted byte is read, so the file moves past the whole label, but only the first 255
    // bytes are kept.
    const std::string bytes = readbytes(f, readu16(f));
    return windows1252toutf8(bytes.substr(0, 255));
}

void writeansi(ufile& f, const std::string& label) {
    std::string bytes = utf8towindows1252(label);
    // Cut to 65535 bytes so the length fits the 16-bit count.
    if (bytes.size() > 65535) bytes.resize(65535);
    writeu16(f, static_cast<uint16_t>(bytes.size()));
    f.saveblock(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::string readutf16(ufile& f) {
    const std::string bytes = readbytes(f, readu16(f));
    // The byte count is halved into UTF-16 units, so an odd trailing byte is dropped.
    return utf16toutf8(bytes.data(), bytes.size() / 2, false);
}

void writeutf16(ufile& f, const std::string& label) {
    std::vector<char16_t> units;
    for (const char32_t c : toutf32(label)) {
        // Code points above 0xFFFF become surrogate pairs: U+1F600 less 0x10000 is 0xF600, giving
        // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        const bool pair = c > 0xFFFF && c <= 0x10FFFF;
        // At most 32767 units, so twice that in bytes fits the 16-bit count; a pair that would
        // cross the limit ends the label instead of being split.
        if (units.size() + (pair ? 2 : 1) > 32767) break;
        if (pair) {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            // Lone surrogate values and values beyond U+10FFFF are written as U+FFFD.
            units.push_back(c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)
                                ? char16_t(0xFFFD)
                                : static_cast<char16_t>(c));
        }
    }
    std::string bytes;
    for (const char16_t u : units) {
        // Each unit is stored low byte first.
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    writeu16(f, static_cast<uint16_t>(bytes.size()));
    f.saveblock(bytes.data(), static_cast<int32_t>(bytes.size()));
}

clockdate localclock() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    // tm counts months from 0 and years from 1900; both are corrected below.
    localtime_r(&now, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// A function-local static exists from its first use on, whatever order the statics are initialised
// in.
clockhook& installedclock() {
    static clockhook hook;
    return hook;
}

// The comma expression makes the registration run while this constant is initialised; after a
// reset, currentdate falls back to the local clock.
const bool resetregistered = (addresethook([] { installedclock() = nullptr; }), true);

// Sets the shared errorcode and returns 1, so callers can end with return fail().
int16_t fail() {
    errorcode = 1;
    return 1;
}

}  // namespace

// ---- Integers and counted strings -----------------------------------------------------------

int16_t readi16(ufile& f) {
    // The 16 bits are taken as two's complement: 0xFFFF gives -1.
    return static_cast<int16_t>(readu16(f));
}

int32_t readi32(ufile& f) {
    unsigned char b[4];
    f.loadblock(b, 4);
    // Assembled unsigned and then cast, so a set top bit gives a negative value.
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) |
                                (static_cast<uint32_t>(b[3]) << 24));
}

void writei16(ufile& f, int32_t value) {
    // Only the low 16 bits are kept: 70000 is written as 4464.
    writeu16(f, static_cast<uint16_t>(value));
}

void writei32(ufile& f, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    f.saveblock(b, 4);
}

void writebyte(ufile& f, uint8_t b) {
    f.saveblock(&b, 1);
}

std::string readcountedstring(ufile& f) {
    return windows1252toutf8(readbytes(f, readbyte(f)));
}

void writecountedstring(ufile& f, const std::string& text, int32_t maxchars) {
    const std::string bytes =
        utf8towindows1252(utf8copy(text, 1, std::clamp<int32_t>(maxchars, 0, 255)));
    writebyte(f, static_cast<uint8_t>(bytes.size()));
    f.saveblock(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::string readleadingword(ufile& f) {
    // Always consumes six bytes, a length byte and up to five characters, so load must rewind when
    // no leading word is present.
    const std::string word = readbytes(f, 6);
    return word.substr(1, std::min<std::size_t>(static_cast<unsigned char>(word[0]), 5));
}

// ---- Labels -----------------------------------------------------------------------------------

bool validlabelform(int32_t labtype) {
    return labtype >= lf_cell10 && labtype <= lf_utf16;
}

int32_t labelminbytes(int32_t labtype) {
    // The fewest bytes a label of each form occupies: a whole cell, or just the 16-bit count of an
    // empty label. Unknown forms give 0, which labelcountbound turns into no labels.
    switch (labtype) {
        case lf_cell10:
            return 10;
        case lf_cell20:
            return 20;
        case lf_ansi:
        case lf_utf16:
            return 2;
        default:
            return 0;
    }
}

std::string readlabel(ufile& f, int32_t labtype) {
    // Any form other than the three named ones is read as UTF-16.
    switch (labtype) {
        case lf_cell10:
            return readcell(f, 10);
        case lf_cell20:
            return readcell(f, 20);
        case lf_ansi:
            return readansi(f);
        default:
            return readutf16(f);
    }
}

void writelabel(ufile& f, const std::string& label, int32_t labtype) {
    switch (labtype) {
        case lf_cell10:
            writecell(f, label, 10);
            break;
        case lf_cell20:
            writecell(f, label, 20);
            break;
        case lf_ansi:
            writeansi(f, label);
            break;
        default:
            writeutf16(f, label);
            break;
    }
}

int64_t remainingbytes(ufile& f) {
    // 0 when the file is not open; otherwise the file size less the descriptor's current offset.
    if (!f.isopen || f.uf.fd < 0) return 0;
    struct stat info {};
    const off_t here = lseek(f.uf.fd, 0, SEEK_CUR);
    if (fstat(f.uf.fd, &info) != 0 || here < 0) return 0;
    // Never negative, even when the offset lies past the end of the file.
    return std::max<int64_t>(0, static_cast<int64_t>(info.st_size) - here);
}

int64_t datafilebytes(datatype dt, int32_t nr, int32_t nc) {
    // At least one row, one column and one byte per cell are counted; a node list takes 4 bytes
    // per row whatever nc is.
    const int32_t rows = std::max(nr, 1);
    if (dt == nodelistdt) return bytesproduct(4, rows);
    return bytesproduct(std::max(dtsize[dt], 1), rows, std::max(nc, 1));
}

int32_t labelcountbound(ufile& f, int32_t labtype, int32_t count) {
    const int32_t each = labelminbytes(labtype);
    if (count <= 0 || each == 0) return 0;
    // With 1000 ten-byte cell labels claimed but only 500 bytes left, the bound is 500 / 10 = 50.
    return static_cast<int32_t>(std::min<int64_t>(count, remainingbytes(f) / each));
}

// ---- Date block and clock ---------------------------------------------------------------------

void readdateblock(ufile& f, drec& d) {
    // Five 16-bit fields in this order; writedateblock writes them in the same order.
    d.year = readu16(f);
    d.month = readu16(f);
    d.day = readu16(f);
    d.dow = readu16(f);
    d.labtype = readu16(f);
}

void writedateblock(ufile& f, const drec& d) {
    for (const uint16_t v : {d.year, d.month, d.day, d.dow, d.labtype}) writeu16(f, v);
}

void setclockhook(clockhook hook) {
    installedclock() = std::move(hook);
}

clockdate currentdate() {
    // An installed hook wins; an empty hook, after a reset or an empty setclockhook, falls back to
    // the local clock.
    return installedclock() ? installedclock()() : localclock();
}

uint16_t dayofweek(const clockdate& date) {
    using namespace std::chrono;
    const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                             day{static_cast<unsigned>(date.day)}};
    // c_encoding gives Sunday as 0, so the stored day of the week runs 1..7 with Sunday 1.
    return static_cast<uint16_t>(weekday{sys_days{ymd}}.c_encoding() + 1);
}

drec currentdrec(uint16_t labtype) {
    const clockdate today = currentdate();
    drec d;
    // Two digits, kept in 0..99 even for a negative year: -5 % 100 is -5, then (-5 + 100) % 100
    // gives 95.
    d.year = static_cast<uint16_t>(((today.year % 100) + 100) % 100);
    d.month = static_cast<uint16_t>(today.month);
    d.day = static_cast<uint16_t>(today.day);
    d.dow = dayofweek(today);
    d.labtype = labtype;
    return d;
}

// ---- header -----------------------------------------------------------------------------------

header::header() {
    // One label vector and one selection vector for each possible dimension, 1..255; index 0 is
    // not filled.
    for (int32_t d = 1; d <= 255; ++d) {
        labels[d] = std::make_unique<lvector>();
        dsls[d] = std::make_unique<dslvector>();
    }
}

void header::dealloc() {
    for (int32_t d = 1; d <= 255; ++d) {
        labels[d]->dealloc();
        labels[d]->n = 0;
        dsls[d]->dealloc();
        dsls[d]->n = 0;
    }
}

namespace {

// The fixed part after the leading block: cell type, ndim and the sizes. False for a cell
// type above 20, ndim outside 1..255 or a negative size.
bool readfixedpart(ufile& f, header& h, bool widedims) {
    const uint8_t celltype = readbyte(f);
    if (celltype > int64dt) return false;
    h.indt = static_cast<datatype>(celltype);
    const int16_t ndim = readi16(f);
    if (ndim < 1 || ndim > 255) return false;
    h.ndim = ndim;
    for (int32_t d = 1; d <= ndim; ++d) {
        if (widedims) {
            h.idim[d] = readi32(f);
        } else {
            h.smalldim[d] = readi16(f);
            // The 16-bit size is also kept in smalldim.
            h.idim[d] = h.smalldim[d];
        }
        if (h.idim[d] < 0) return false;
    }
    return true;
}

// The title, the flags and each flagged dimension's labels. Returns errorcode.
int16_t readlabelpart(ufile& f, header& h, int32_t labtype) {
    h.title = readcountedstring(f);
    // One flag byte per dimension; a non-zero flag means that dimension's labels follow, in
    // dimension order.
    const std::string flags = readbytes(f, h.ndim);
    for (int32_t d = 1; d <= h.ndim; ++d) {
        if (flags[d - 1] == 0) continue;
        lvector& target = *h.labels[d];
        // A corrupt count must not size a huge vector; the labels the file cannot hold end
        // in the end-of-file error of the read below.
        if (target.allocsize(labelcountbound(f, labtype, h.idim[d])) != 0) return errorcode;
        for (int32_t i = 1; i <= h.idim[d]; ++i) target.sput(i, readlabel(f, labtype));
    }
    errorcode = 0;
    return 0;
}

}  // namespace

int16_t header::load(const std::string& fn) {
    ufile f;
    const int32_t opened = f.open(headerfilename(fn), 'R');
    if (opened != 0) return static_cast<int16_t>(opened);
    // Dimensions beyond ndim keep size 1.
    idim.fill(1);
    smalldim.fill(1);
    const std::string word = upper(readleadingword(f));
    int32_t labtype = lf_cell10;
    const bool wide = word == "V6404";
    if (wide || word == "DATE:") {
        drec block;
        readdateblock(f, block);
        labtype = block.labtype;
        if (!validlabelform(labtype)) return fail();
    } else if (!word.empty() && word[0] == 'V') {
        // A later version's header: its layout is unknown, so nothing of it can be trusted.
        return fail();
    } else {
        // The oldest layout has no leading word, so the fixed part is read from the start of the
        // file.
        f.resetufile();
    }
    if (!readfixedpart(f, *this, wide)) return fail();
    const int16_t result = readlabelpart(f, *this, labtype);
    f.closeufile();
    return result;
}

int16_t header::save(const std::string& fn) {
    // The layout stores sizes in 16 bits: a larger size would be written wrong, so nothing is.
    if (ndim < 1 || ndim > 255) return fail();
    for (int32_t d = 1; d <= ndim; ++d)
        if (idim[d] < 0 || idim[d] > 32767) return fail();
    ufile f;
    const int32_t opened = f.open(headerfilename(fn), 'W');
    if (opened != 0) return static_cast<int16_t>(opened);
    writecountedstring(f, "DATE:");
    // The date block carries the current date from currentdate, so an installed clock hook decides
    // it.
    writedateblock(f, currentdrec(static_cast<uint16_t>(defaultlabelformat)));
    writebyte(f, outdt);
    writeu16(f, static_cast<uint16_t>(ndim));
    for (int32_t d = 1; d <= ndim; ++d) {
        // smalldim is brought in line with the size written.
        smalldim[d] = static_cast<int16_t>(idim[d]);
        writeu16(f, static_cast<uint16_t>(smalldim[d]));
    }
    writecountedstring(f, title);
    // All flag bytes come before any label, the order readlabelpart expects.
    for (int32_t d = 1; d <= ndim; ++d) writebyte(f, labels[d]->hasval() ? 1 : 0);
    for (int32_t d = 1; d <= ndim; ++d) {
        if (!labels[d]->hasval()) continue;
        for (int32_t i = 1; i <= idim[d]; ++i) writelabel(f, labels[d]->lget(i), lf_utf16);
    }
    f.closeufile();
    errorcode = 0;
    return 0;
}

int16_t header::savedsl(const std::string& fn) {
    int16_t result = 0;
    {
        // A temporary header takes the labels cut to each dimension's selection and is saved in
        // place of this one.
        header selected;
        result = selected.copydsl(*this);
        if (result == 0) result = selected.save(fn);
    }
    // Releasing the temporary's labels clears errorcode; the result stands.
    errorcode = result;
    return result;
}

int16_t header::copy(const header& x) {
    errorcode = 0;
    idim = x.idim;
    smalldim = x.smalldim;
    ndim = x.ndim;
    title = x.title;
    indt = x.indt;
    outdt = x.outdt;
    for (int32_t d = 1; d <= 255; ++d)
        if (x.labels[d]->hasval() && labels[d]->copy(*x.labels[d]) != 0) return errorcode;
    return 0;
}

int16_t header::copydsl(const header& x) {
    errorcode = 0;
    ndim = x.ndim;
    title = x.title;
    indt = x.indt;
    outdt = x.outdt;
    idim = x.idim;
    for (int32_t d = 1; d <= 255; ++d) {
        const dslvector& selection = *x.dsls[d];
        // A selection replaces the dimension's size with the number of its entries.
        if (selection.hasval()) idim[d] = selection.n;
        if (!x.labels[d]->hasval()) continue;
        const int32_t result = selection.hasval() ? labels[d]->copydsl(*x.labels[d], selection)
                                                  : labels[d]->copy(*x.labels[d]);
        if (result != 0) return errorcode;
    }
    return 0;
}

void header::swapdim(int16_t i, int16_t j) {
    if (i < 1 || j < 1) return;
    std::swap(idim[i], idim[j]);
    // Indices below 1 do nothing; only the sizes and the label vectors are exchanged.
    std::swap(labels[i], labels[j]);
}

// ---- datafile ---------------------------------------------------------------------------------

void datafile::done() {
    indf.closeufile();
    outdf.closeufile();
    ldvn.dealloc();
    ldsl.dealloc();
}

int16_t datafile::copy(const datafile& ds) {
    errorcode = 0;
    nl = ds.nl;
    indf.dt = ds.indf.dt;
    outdf.dt = ds.outdf.dt;
    if (ldvn.copy(ds.ldvn) != 0) return errorcode;
    if (ds.ldsl.hasval()) {
        if (ldsl.copy(ds.ldsl) != 0) return errorcode;
    } else {
        ldsl.dealloc();
        // Without values, only the length is taken over, so both vectors report the same n.
        ldsl.n = ds.ldsl.n;
    }
    idim = ds.idim;
    return 0;
}

void datafile::setnl(int32_t n) {
    nl = n;
    // Vectors without values follow the new length, and idim[3] tracks nl.
    if (!ldvn.hasval()) ldvn.n = n;
    if (!ldsl.hasval()) ldsl.n = n;
    idim[3] = n;
}

}  // namespace gravlin
