// The older generation's dataset header and data-file companion, and the byte routines every
// dataset header reader and writer shares: counted strings, the four label forms, the date
// block and the clock it is stamped from.
//
// A header file NAME.##h is little-endian. 8-bit text (counted strings, labels of forms 0-2)
// is Windows-1252 on disk and UTF-8 in memory; form 3 labels are UTF-16LE on disk. Reads past
// the end of a file throw ioerror (lib/ufile.h) from the block read underneath.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "lib/ucommon.h"
#include "lib/ufile.h"
// The 8-bit and UTF-16 text conversions of headers (utf8towindows1252 and its reverse).
#include "lib/utextio.h"
#include "lib/uvector.h"

namespace gravlin {

// ---- Little-endian integers ------------------------------------------------------------------

// Read failures throw ioerror; a written value keeps its low 16 or 32 bits.
int16_t readi16(ufile& f);
int32_t readi32(ufile& f);
void writei16(ufile& f, int32_t value);
void writei32(ufile& f, int32_t value);
void writebyte(ufile& f, uint8_t b);

// ---- Counted strings --------------------------------------------------------------------------

// Reads a length byte and that many Windows-1252 bytes; returns the text as UTF-8.
std::string readcountedstring(ufile& f);
// Writes the first min(maxchars, 255) characters of text as a length byte and Windows-1252
// bytes.
void writecountedstring(ufile& f, const std::string& text, int32_t maxchars = 255);
// Reads the 6-byte leading word of a header (a counted string in a 6-byte field, such as
// "DATE:" or "V6404") and returns its text: the length byte, capped at 5, counts the
// characters kept. The bytes are taken as they are, so a header without a leading block gives
// a text its caller will not recognise.
std::string readleadingword(ufile& f);

// ---- Labels -----------------------------------------------------------------------------------

// Label forms, numbered as the date block's labtype.
enum labelform : uint16_t {
    lf_cell10 = 0,  // a 10-byte cell: length byte, up to 9 characters, zero padding
    lf_cell20 = 1,  // a 20-byte cell: length byte, up to 19 characters, zero padding
    lf_ansi = 2,    // u16 byte count n, then n Windows-1252 bytes
    lf_utf16 = 3,   // u16 byte count 2n, then n UTF-16LE code units
};

// Whether labtype names one of the four forms.
bool validlabelform(int32_t labtype);
// The fewest bytes one label of the form takes (10, 20, 2, 2); 0 for no form.
int32_t labelminbytes(int32_t labtype);

// Reads one label in the form labtype (which must be valid) and returns it as UTF-8.
// Cells: a length byte above 9 (19) reads 9 (19) characters. Form 2 keeps the first 255
// characters. Form 3: an odd byte count decodes count / 2 units and still consumes every
// declared byte; an unpaired surrogate becomes U+FFFD.
std::string readlabel(ufile& f, int32_t labtype);
// Writes one label in the form labtype (which must be valid). Cells hold at most 9 (19)
// characters. Form 2 writes at most 65535 bytes, form 3 at most 32767 code units, never
// splitting a surrogate pair. Unmappable 8-bit characters become "?".
void writelabel(ufile& f, const std::string& label, int32_t labtype);

// The bytes from the file's position to its end (0 when closed or at the end).
int64_t remainingbytes(ufile& f);
// Bytes the data file of one nr x nc matrix of cell type dt takes at least, for the checks
// that keep a header's sizes from allocating what its data file cannot fill: a node list holds
// a 4-byte count per row. A zero size still makes rows and a cell type of no bytes still makes
// cells, so each counts as one. The largest int64_t when the count overflows. O(1).
int64_t datafilebytes(datatype dt, int32_t nr, int32_t nc);
// count, lowered to the number of labels of the form that the rest of the file can hold, so
// that a corrupt count never sizes a large vector; negative counts give 0.
int32_t labelcountbound(ufile& f, int32_t labtype, int32_t count);

// ---- Date block -------------------------------------------------------------------------------

// The date block of a header: five u16 in this order.
struct drec {
    uint16_t year = 0;  // the last two digits of the year
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t dow = 0;  // day of the week, 1 = Sunday .. 7 = Saturday
    uint16_t labtype = 0;
    bool operator==(const drec&) const = default;
};

// Reads or writes the 10 bytes of a date block.
void readdateblock(ufile& f, drec& d);
void writedateblock(ufile& f, const drec& d);

// A calendar date and time of day as the clock gives it (year in full, month 1..12, day 1..31,
// hour 0..23, minute and second 0..59).
struct clockdate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// The clock headers and other stamped files read: by default the local date and time
// (std::chrono). Tests install their own; an empty function, or resetprogramstate, brings back
// the default.
using clockhook = std::function<clockdate()>;
void setclockhook(clockhook hook);
// The date and time by the clock.
clockdate currentdate();
// The date block for today: year mod 100, month, day, day of the week and labtype.
drec currentdrec(uint16_t labtype);
// Day of the week of a date, 1 = Sunday .. 7 = Saturday (proleptic Gregorian calendar).
uint16_t dayofweek(const clockdate& date);

// ---- Older header -----------------------------------------------------------------------------

// A dataset header as the older matrices exchange it; one dimension per slot 1..255 (1
// columns, 2 rows, 3 levels). Results are errorcode values, 0 = success.
class header {
public:
    // Every label vector and selection list created empty, ndim 0, empty title, types nodt.
    header();
    ~header() = default;
    header(const header&) = delete;
    header& operator=(const header&) = delete;

    std::array<int32_t, 256> idim{};      // sizes, 1..255
    std::array<int16_t, 256> smalldim{};  // the 16-bit copy used by the 16-bit layouts
    int16_t ndim = 0;
    lvectorarray labels;  // labels of each dimension, 1..255
    dslvectorarray dsls;  // selection of each dimension, 1..255
    std::string title;    // at most 255 characters
    int16_t temp = 0;
    datatype indt = nodt;   // the cell type read
    datatype outdt = nodt;  // the cell type to write

    // Releases the cells of every label vector and selection list.
    void dealloc();
    void done() { dealloc(); }

    // Reads headerfilename(fn): the 6000/5000/4020 "DATE:" forms, the 6404 form and the 4010
    // form without a leading block. Every size is preset to 1. Returns the open's I/O result
    // when the file cannot be opened; 1 for a 'V' word other than V6404, a labtype outside
    // 0..3, a cell type above 20, ndim outside 1..255 or a negative size; a failed label
    // allocation's code. Truncation throws ioerror.
    int16_t load(const std::string& fn);
    // Writes headerfilename(fn) in the 6000 layout ("DATE:", labtype defaultlabelformat
    // (3): any other value is written as the block says but labels stay UTF-16). Returns 1 and
    // opens nothing when ndim is outside 1..255 or a size lies outside 0..32767; else the
    // open's I/O result or errorcode.
    int16_t save(const std::string& fn);
    // Saves the selected part: a temporary header takes copydsl of this one and is saved.
    int16_t savedsl(const std::string& fn);
    // Sizes, ndim, title, types and the label vectors of the dimensions whose labels in x
    // hold values; stops at the first failing copy.
    int16_t copy(const header& x);
    // ndim, title, types and sizes from x; a dimension whose selection in x holds values takes
    // its length as size; labels holding values come through the selection when it has one,
    // else whole. Stops at the first failing copy.
    int16_t copydsl(const header& x);
    // Exchanges the sizes and label vectors of dimensions i and j (selections stay).
    void swapdim(int16_t i, int16_t j);
};

// ---- Data-file companion ----------------------------------------------------------------------

// The level side of an older matrix and its input and output cell files.
class datafile {
public:
    datafile() = default;
    virtual ~datafile() = default;
    datafile(const datafile&) = delete;
    datafile& operator=(const datafile&) = delete;

    int32_t nl = 1;                   // number of levels
    lvector ldvn;                     // level labels
    dslvector ldsl;                   // level selection
    ufile indf;                       // input cells
    ufile outdf;                      // output cells
    std::array<int32_t, 256> idim{};  // sizes, 1..255

    // Releases both files, the labels and the selection.
    virtual void done();
    // nl, both files' cell types, the level labels, the level selection and idim from ds,
    // stopping at the first failing copy. Returns errorcode.
    int16_t copy(const datafile& ds);
    // nl := n; an empty level-label vector or selection gets length n; idim[3] := n.
    void setnl(int32_t n);
};

}  // namespace gravlin
