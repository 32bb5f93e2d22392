/*
 * Moves fixed-width cells between caller buffers and a file opened on a raw POSIX descriptor,
 * converting between the file's cell type dt and the caller's in-memory type m. Every typed
 * transfer follows one path: loadtyped or savetyped dispatches on the file type to a per-type
 * reader or writer, which either moves the bytes directly when both types match or converts
 * through a zeroed scratch block and then does one exact read or write. Conversion failures only
 * set errorcode, while failed transfers and bad offsets throw ioerror. The caller must open the
 * file and set dt before any typed transfer or seek, because every offset is a cell count times
 * dtsize[dt].
 */
#include "lib/ufile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iostream>
#include <new>

#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

// Extended cells are the bytes of the x87 type itself, and cells are stored as the machine
// holds them.
static_assert(LDBL_MANT_DIG == 64, "extended cells need the 80-bit x87 long double");
static_assert(std::endian::native == std::endian::little, "cells are stored little-endian");
static_assert(sizeof(off_t) == 8, "cell files need 64-bit offsets");

namespace {

// On disk an extended cell is 10 bytes, while in memory it takes sizeof(long double), so extended
// conversions step through the two buffers with different strides.
constexpr int64_t extendedbytes = 10;
constexpr int64_t setbytes = 32;
// One length byte plus at most 255 characters.
constexpr int64_t labelbytes = 256;
// Readers treat float values above this as not present, and savelabel writes values at or above it
// as "NA".
constexpr long double missingfrom = 1e37L;
// The kernel moves at most about 2 GiB per call; larger blocks go in pieces of this size.
constexpr int64_t iopiece = int64_t{1} << 30;

// The default message for ioerror(result), for example "I/O error 100".
std::string iotext(int32_t result) {
    return "I/O error " + intstr(result, 0);
}

// memcpy rather than a pointer cast, so cell k can sit at any alignment in a byte buffer without
// breaking aliasing rules.
template <class T>
T cellat(const void* p, int64_t k) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + k * int64_t{sizeof(T)}, sizeof(T));
    return v;
}

template <class T>
void putcell(void* p, int64_t k, T v) {
    std::memcpy(static_cast<unsigned char*>(p) + k * int64_t{sizeof(T)}, &v, sizeof(T));
}

// doubledt stands for 4-byte Single cells in every conversion.
datatype conversiontype(datatype m) {
    return m == doubledt ? singledt : m;
}

bool wholetype(datatype t) {
    return t == bytedt || t == worddt || t == smallintdt || t == integerdt;
}

// The cell types a reader can store a number into (Boolean and set have rules of their own).
bool numerictarget(datatype m) {
    return wholetype(m) || m == singledt || m == extendeddt;
}

// Zero for a non-positive n, so every transfer of n <= 0 cells moves no bytes; the product is
// taken in 64 bits so n times the width cannot overflow int32.
int64_t cellbytes(int32_t n, datatype t) {
    return n <= 0 ? 0 : int64_t{n} * dtsize[t];
}

// Cell k of a whole-number block: byte, Boolean and word unsigned, smallint and integer signed.
int64_t wholeat(const void* p, datatype t, int64_t k) {
    switch (t) {
        case bytedt:
        case booleandt:
            return cellat<uint8_t>(p, k);
        case worddt:
            return cellat<uint16_t>(p, k);
        case smallintdt:
            return cellat<int16_t>(p, k);
        default:
            return cellat<int32_t>(p, k);
    }
}

// Stores the low bits of v that fit cell k of a whole-number block.
void putwhole(void* p, datatype t, int64_t k, int64_t v) {
    // Truncation through uint64_t keeps the low bits: 300 into a byte cell stores 44, and -1 into
    // a word cell stores 65535.
    const auto bits = static_cast<uint64_t>(v);
    switch (t) {
        case bytedt:
        case booleandt:
            putcell(p, k, static_cast<uint8_t>(bits));
            break;
        case worddt:
        case smallintdt:
            putcell(p, k, static_cast<uint16_t>(bits));
            break;
        default:
            putcell(p, k, static_cast<uint32_t>(bits));
            break;
    }
}

// Stores v in cell k of a numeric target.
void putnumber(void* p, datatype m, int64_t k, long double v) {
    if (m == singledt)
        putcell(p, k, static_cast<float>(v));
    else if (m == extendeddt)
        putcell(p, k, v);
    else
        putwhole(p, m, k, static_cast<int64_t>(v));
}

// Membership of cell i (from 1) in a 32-byte set block; cells above 255 are never members.
bool member(const void* set, int64_t i) {
    // Member i is bit i % 8 of byte i / 8, so member 10 is bit 2 of byte 1; bit 0 of byte 0 is
    // never used because cells count from 1.
    if (i < 0 || i > 255) return false;
    return (static_cast<const unsigned char*>(set)[i / 8] >> (i % 8)) & 1u;
}

// The set block of the cells 1..n for which present(k) holds, k being the 0-based cell.
template <class Present>
void putset(void* block, int64_t n, Present present) {
    // Built in a local block and copied at the end; only cells 1..255 can be set, and cells beyond
    // 255 are dropped.
    unsigned char bits[setbytes] = {};
    for (int64_t i = 1; i <= std::min<int64_t>(n, 255); ++i)
        if (present(i - 1)) bits[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
    std::memcpy(block, bits, setbytes);
}

// A float cell read into a whole-number target. Single and Extended cells have slightly
// different limits; stored files and loaded values depend on both.
int64_t wholenumber(long double v, datatype m, bool extended) {
    // The checks run in order: first the cutoff above missingfrom, then the target's limits, then
    // rounding. For a byte target, 300 gives 255 from an Extended cell but 254 from a Single cell.
    if (v > missingfrom) return 0;
    switch (m) {
        case bytedt:
            if (v > 255) return extended ? 255 : 254;
            if (v <= 0) return 0;
            break;
        case worddt:
            if (v > 65535) return 65534;
            if (v < 0) return 0;
            break;
        case smallintdt:
            if (extended ? v > 32767 : v >= 32767) return 32766;
            if (extended ? v < -32768 : v <= -32768) return -32767;
            break;
        default:
            if (v > 2147483647.0L) return 2147483646;
            if (v < -2147483648.0L) return -2147483647;
            break;
    }
    // Values above 0.5 round with the current rounding mode, so 2.5 gives 2 under the default
    // mode; values in (1e-7, 0.5] give 1 (0.3 gives 1), and all others give 0.
    if (v > 0.5L) return static_cast<int64_t>(std::nearbyint(v));
    if (v > 1e-7L) return 1;
    return 0;
}

// A Single source cell written into a whole-number file: rounded halves to even, 0 above the
// file's range or outside 64 bits, low bits kept.
int64_t singletowhole(float v, datatype ft) {
    // Word files take the default branch, and putwhole then keeps the low 16 bits of the integer
    // result. A byte file gets 0 for 300.0.
    switch (ft) {
        case bytedt:
            return v > 255 ? 0 : roundtodt(bytedt, v);
        case smallintdt:
            return v > 32767 ? 0 : roundtodt(smallintdt, v);
        default:
            if (v > 2147483647.0L) return 0;
            // Mirrors the reader's lower limit.
            if (v < -2147483648.0L) return -2147483647;
            return roundtodt(integerdt, v);
    }
}

// Whether source cell k counts as a present (non-zero, positive or valid) cell for the set and
// node-list writers; false with ok cleared for a source they do not handle.
bool presentcell(const void* x, datatype m, int64_t k, bool& ok) {
    // Whole cells follow loadwholecells' rule: unsigned types are present when non-zero, signed
    // types when positive. Single cells are present in (0, missingfrom). Extended and set sources
    // clear ok on their first cell.
    switch (m) {
        case bytedt:
        case booleandt:
        case worddt:
            return wholeat(x, m, k) != 0;
        case smallintdt:
        case integerdt:
            return wholeat(x, m, k) > 0;
        case singledt: {
            const long double v = cellat<float>(x, k);
            return v > 0 && v < missingfrom;
        }
        default:
            ok = false;
            return false;
    }
}

// The length is capped at 255 and only length plus one bytes are written, so the remaining bytes
// of the 256-byte cell keep whatever the block held; every caller passes a zeroed scratch block.
void putlabel(void* block, int64_t k, const std::string& text) {
    auto* cell = static_cast<unsigned char*>(block) + k * labelbytes;
    const size_t length = std::min<size_t>(text.size(), labelbytes - 1);
    cell[0] = static_cast<unsigned char>(length);
    std::memcpy(cell + 1, text.data(), length);
}

// A zeroed block for a conversion; false, with errorcode 1, when it cannot be had.
bool makescratch(std::vector<unsigned char>& scratch, int64_t bytes) {
    // A request of zero or fewer bytes succeeds without allocating, leaving scratch empty, which
    // readexact and writeexact accept for a zero count.
    if (bytes <= 0) return true;
    try {
        // allocationallowed is consulted before asking the heap; a refusal takes the same path as
        // a failed allocation, so both end as errorcode 1 rather than an exception.
        if (!allocationallowed(bytes)) throw std::bad_alloc();
        scratch.assign(static_cast<size_t>(bytes), 0);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    errorcode = 1;
    return false;
}

// Overflow while building an offset throws ioerror(EOVERFLOW) instead of seeking to a wrapped
// position.
int64_t checkedmul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) throw ioerror(EOVERFLOW);
    return r;
}

int64_t checkedadd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) throw ioerror(EOVERFLOW);
    return r;
}

bool hasdotinfilename(const std::string& fn) {
    // Only the part after the last '/', '\\' or ':' is searched, so "run.v2/data" counts as having
    // no dot and gets datafilename applied.
    const size_t start = fn.find_last_of("/\\:");
    return fn.find('.', start == std::string::npos ? 0 : start + 1) != std::string::npos;
}

}  // namespace

// Delegates to the two-argument form with iotext's default message.
ioerror::ioerror(int32_t result) : ioerror(result, iotext(result)) {}

ioerror::ioerror(int32_t result, const std::string& text)
    : std::runtime_error(text), result_(result) {}

void encodeextended(long double value, unsigned char* bytes) {
    // Copies the low 10 bytes of the object, which on a little-endian x87 long double hold the
    // significand, sign and exponent; any padding bytes are left out.
    std::memcpy(bytes, &value, extendedbytes);
}

long double decodeextended(const unsigned char* bytes) {
    long double value = 0;
    // The padding beyond the 10 copied bytes is zeroed first, so the returned object has no
    // indeterminate bytes.
    std::memset(&value, 0, sizeof value);
    std::memcpy(&value, bytes, extendedbytes);
    return value;
}

// In-memory width, distinct from dtsize on disk: extended takes sizeof(long double), and setdt
// falls to 0 because a set is one 32-byte block for the whole call.
int32_t memorycellsize(datatype m) {
    switch (m) {
        case bytedt:
        case booleandt:
        case shortintdt:
        case chardt:
            return 1;
        case worddt:
        case smallintdt:
            return 2;
        case longintdt:
        case integerdt:
        case singledt:
        case doubledt:
            return 4;
        case extendeddt:
            return static_cast<int32_t>(sizeof(long double));
        case labeldt:
        case stringdt:
            return static_cast<int32_t>(labelbytes);
        default:
            return 0;
    }
}

ufile::~ufile() {
    closeufile();
}

// ---- Opening and closing ----------------------------------------------------------------------

int32_t ufile::open(const std::string& fn, char mode) {
    // result starts at 0, so an exception thrown before the descriptor is opened reports code 0.
    std::string name = fn;
    int32_t result = 0;
    try {
        if (!hasdotinfilename(name)) name = datafilename(name);
        // Closing comes before uf.name is replaced, so a failed open leaves no earlier descriptor
        // behind and isopen false.
        closeufile();
        uf.name = name;
        // The stored name uses forward slashes; the input path then replaces it with what
        // resolvefilename finds for the name as given.
        std::replace(uf.name.begin(), uf.name.end(), '\\', '/');
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(mode)));
        const bool output = letter == 'A' || letter == 'O' || letter == 'W';
        const bool input = letter == 'I' || letter == 'R';
        if (input) uf.name = resolvefilename(name);
        const int flags = output ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY;
        // An unrecognised mode letter never reaches the system and yields result 1. Output opens
        // read-write with O_CREAT | O_TRUNC, while input opens read-only.
        result = output || input ? openfiledescriptor(uf.name, flags, output, uf.fd) : 1;
        errorcode = result;
        if (result != 0) {
            errormsg("ERROR: Unable to open file " + name + " for " +
                     (output ? "OUTPUT" : "INPUT") + ".");
            return result;
        }
        isopen = true;
        return 0;
    } catch (const std::exception&) {
        throw ioerror(result, "Unable to open file " + name + ": code " + intstr(result, 0));
    }
}

void ufile::closeufile() {
    // The close result is ignored; fd = -1 marks the file closed for descriptor(), which later
    // transfers rely on.
    if (uf.fd >= 0) ::close(uf.fd);
    uf.fd = -1;
    isopen = false;
}

void ufile::resetufile() {
    // An empty name means the object was never opened, which is reported as ioresultnotassigned.
    if (uf.name.empty()) throw ioerror(ioresultnotassigned);
    if (uf.fd >= 0) ::close(uf.fd);
    // Reopening gives a fresh descriptor positioned at offset 0; the previous one is already
    // closed, whatever this open returns.
    const int32_t result = openfiledescriptor(uf.name, O_RDONLY, false, uf.fd);
    if (result != 0) throw ioerror(result);
}

void ufile::done() {
    closeufile();
}

// ---- Raw transfers ----------------------------------------------------------------------------

int ufile::descriptor() const {
    if (uf.fd < 0) throw ioerror(ioresultnotopen);
    return uf.fd;
}

void ufile::readexact(void* p, int64_t bytes) {
    // Reads loop until every byte has arrived, in pieces of at most iopiece so each count fits the
    // kernel's limit.
    if (bytes <= 0) return;
    const int fd = descriptor();
    auto* at = static_cast<unsigned char*>(p);
    while (bytes > 0) {
        const ssize_t got = ::read(fd, at, static_cast<size_t>(std::min(bytes, iopiece)));
        // A read interrupted by a signal is retried; any other error throws errno.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ioerror(errno);
        // A zero-byte read means end of file before the block was complete. The bytes read so far
        // remain in p and the position has moved past them.
        if (got == 0) throw ioerror(ioresultreadpastend);
        at += got;
        bytes -= got;
    }
}

void ufile::writeexact(const void* p, int64_t bytes) {
    if (bytes <= 0) return;
    const int fd = descriptor();
    const auto* at = static_cast<const unsigned char*>(p);
    while (bytes > 0) {
        const int64_t piece = std::min(bytes, iopiece);
        const ssize_t put = ::write(fd, at, static_cast<size_t>(piece));
        if (put < 0 && errno == EINTR) continue;
        // A full disk maps to ioresultwritefailed, the same code as a short write, so callers see
        // one result for both.
        if (put < 0) throw ioerror(errno == ENOSPC ? ioresultwritefailed : errno);
        // Unbuffered: a short write is a full disk now, not data lost at close.
        if (put < piece) throw ioerror(ioresultwritefailed);
        at += put;
        bytes -= put;
    }
}

void ufile::seekto(int64_t offset) {
    if (::lseek(descriptor(), offset, SEEK_SET) < 0) throw ioerror(errno);
}

bool ufile::readscratch(std::vector<unsigned char>& scratch, int64_t bytes) {
    if (!makescratch(scratch, bytes)) return false;
    readexact(scratch.data(), bytes);
    return true;
}

void ufile::loadblock(void* x, int32_t n) {
    readexact(x, n);
}

void ufile::saveblock(const void* x, int32_t n) {
    writeexact(x, n);
}

// ---- Typed reads ------------------------------------------------------------------------------

void ufile::loadtyped(void* x, datatype m, int32_t n) {
    // Cleared here so that the per-type readers only ever need to set it to 1; the switch is on
    // dt, the file's type, and not on m.
    errorcode = 0;
    switch (dt) {
        case bytedt:
            loadbyte(x, m, n);
            break;
        case booleandt:
            loadboolean(x, m, n);
            break;
        case smallintdt:
            loadsmallint(x, m, n);
            break;
        case singledt:
            loadsingle(x, m, n);
            break;
        case extendeddt:
            loadextended(x, m, n);
            break;
        case setdt:
            loadset(x, m, n);
            break;
        case integerdt:
            loadinteger(x, m, n);
            break;
        case nodelistdt:
            loadnodelist(x, m, n);
            break;
        default:
            errorcode = 1;
            errormsg("Illegal datatype");
            break;
    }
}

void ufile::loadbyte(void* x, datatype m, int32_t n) {
    loadwholecells(x, m, n, bytedt);
}

void ufile::loadboolean(void* x, datatype m, int32_t n) {
    loadwholecells(x, m, n, booleandt);
}

void ufile::loadsmallint(void* x, datatype m, int32_t n) {
    loadwholecells(x, m, n, smallintdt);
}

void ufile::loadinteger(void* x, datatype m, int32_t n) {
    loadwholecells(x, m, n, integerdt);
}

void ufile::loadsingle(void* x, datatype m, int32_t n) {
    loadrealcells(x, m, n, singledt);
}

void ufile::loadextended(void* x, datatype m, int32_t n) {
    loadrealcells(x, m, n, extendeddt);
}

void ufile::loadwholecells(void* x, datatype m, int32_t n, datatype ft) {
    // doubledt targets are handled as Single cells from here on.
    m = conversiontype(m);
    const int64_t bytes = cellbytes(n, ft);
    // Matching types read straight into x. A Boolean file is then rewritten in place so each cell
    // is 0 or 1, so a stored 7 becomes 1.
    if (m == ft) {
        readexact(x, bytes);
        if (ft == booleandt)
            for (int64_t k = 0; k < n; ++k)
                putwhole(x, booleandt, k, wholeat(x, booleandt, k) != 0);
        return;
    }
    std::vector<unsigned char> scratch;
    if (!readscratch(scratch, bytes)) return;
    // Byte and Boolean cells are present when non-zero, and signed cells only when positive, so a
    // smallint -3 gives false or a missing set member.
    const bool unsignedcells = ft == bytedt || ft == booleandt;
    auto present = [&](int64_t k) {
        const int64_t v = wholeat(scratch.data(), ft, k);
        return unsignedcells ? v != 0 : v > 0;
    };
    if (m == booleandt) {
        for (int64_t k = 0; k < n; ++k) putwhole(x, booleandt, k, present(k));
    } else if (m == setdt) {
        putset(x, n, present);
    } else if (numerictarget(m) && !(m == bytedt && ft == booleandt)) {
        for (int64_t k = 0; k < n; ++k) putnumber(x, m, k, wholeat(scratch.data(), ft, k));
    } else {
        // The block has already been read, so the file position advances even though x is left
        // unwritten.
        errorcode = 1;
    }
}

void ufile::loadrealcells(void* x, datatype m, int32_t n, datatype ft) {
    m = conversiontype(m);
    const int64_t bytes = cellbytes(n, ft);
    // Only Single to Single is copied straight, because extended cells differ in width between
    // file and memory and must be rearranged.
    if (m == singledt && ft == singledt) {
        readexact(x, bytes);
        return;
    }
    std::vector<unsigned char> scratch;
    if (!readscratch(scratch, bytes)) return;
    // value(k) widens either stored form to long double, so every later branch works on one type.
    const bool extended = ft == extendeddt;
    auto value = [&](int64_t k) -> long double {
        return extended ? decodeextended(scratch.data() + k * extendedbytes)
                        : cellat<float>(scratch.data(), k);
    };
    if (wholetype(m)) {
        for (int64_t k = 0; k < n; ++k) putwhole(x, m, k, wholenumber(value(k), m, extended));
    } else if (m == booleandt) {
        for (int64_t k = 0; k < n; ++k) {
            const long double v = value(k);
            // The upper bound includes missingfrom here, whereas the set branch below excludes it.
            putwhole(x, booleandt, k, v > 0 && v <= missingfrom);
        }
    } else if (m == setdt) {
        putset(x, n, [&](int64_t k) {
            const long double v = value(k);
            return v > 0 && v < missingfrom;
        });
    } else if (m == extendeddt && extended) {
        // The stored bytes themselves, so that no bit pattern is normalised on the way.
        for (int64_t k = 0; k < n; ++k) {
            // Each in-memory cell is zeroed first so its padding beyond the 10 stored bytes is
            // defined.
            unsigned char cell[sizeof(long double)] = {};
            std::memcpy(cell, scratch.data() + k * extendedbytes, extendedbytes);
            std::memcpy(static_cast<unsigned char*>(x) + k * int64_t{sizeof cell}, cell,
                        sizeof cell);
        }
    } else if (m == singledt || m == extendeddt) {
        for (int64_t k = 0; k < n; ++k) putnumber(x, m, k, value(k));
    } else {
        errorcode = 1;
    }
}

void ufile::loadset(void* x, datatype m, int32_t n) {
    m = conversiontype(m);
    // A set file is always one 32-byte block, whatever n is.
    if (m == setdt) {
        readexact(x, setbytes);
        return;
    }
    std::vector<unsigned char> scratch;
    if (!readscratch(scratch, setbytes)) return;
    // Target cell k receives 0 or 1 for member k + 1; Boolean cells are written as 1-byte whole
    // cells through putnumber. Byte targets take the errorcode path.
    if (m == booleandt || (numerictarget(m) && m != bytedt)) {
        for (int64_t k = 0; k < n; ++k) putnumber(x, m, k, member(scratch.data(), k + 1) ? 1 : 0);
    } else {
        errorcode = 1;
    }
}

void ufile::loadlabel(void* x, datatype m, int32_t n) {
    const int64_t bytes = cellbytes(n, labeldt);
    if (m == labeldt) {
        readexact(x, bytes);
        return;
    }
    std::vector<unsigned char> scratch;
    // A non-label target still reads the block, so the position moves past it, and then errorcode
    // is set to 1.
    if (readscratch(scratch, bytes)) errorcode = 1;
}

void ufile::loadnodelist(void* x, datatype m, int32_t n) {
    m = conversiontype(m);
    int32_t count = 0;
    // The count is read before anything else, so a negative count still consumes its four bytes.
    readexact(&count, sizeof count);
    const bool handled = m == booleandt || numerictarget(m);
    // The target is cleared before the count is checked, so a negative count still leaves n zero
    // cells.
    if (handled && n > 0) std::memset(x, 0, static_cast<size_t>(int64_t{n} * memorycellsize(m)));
    if (count < 0) {
        errorcode = 1;
        return;
    }
    // Positions come in blocks of at most n, so a crafted count costs no more memory than the
    // caller's own cells and ends in a short read where the file does.
    const int64_t piece = std::min<int64_t>(count, std::max(n, 1));
    std::vector<unsigned char> scratch;
    // A count of 0 gives a piece of 0, which needs no allocation and leaves the loop below unrun.
    if (!makescratch(scratch, piece * 4)) return;
    for (int64_t left = count; left > 0;) {
        const int64_t take = std::min(left, piece);
        readexact(scratch.data(), take * 4);
        // For n = 10 and count = 25 the blocks are 10, 10 and 5 positions. An unhandled target
        // still reads every block but stores nothing.
        for (int64_t k = 0; k < take && handled; ++k) {
            const int32_t p = cellat<int32_t>(scratch.data(), k);
            if (p >= 1 && p <= n) {
                if (m == booleandt)
                    putwhole(x, booleandt, p - 1, 1);
                else
                    putnumber(x, m, p - 1, 1);
            }
        }
        left -= take;
    }
    if (!handled) errorcode = 1;
}

// ---- Typed writes -----------------------------------------------------------------------------

void ufile::savetyped(const void* x, datatype m, int32_t n) {
    // dt takes precedence; m becomes the file type only when dt is nodt.
    const datatype ft = dt != nodt ? dt : m;
    switch (ft) {
        case nodt:
            // The windowed program has no console: writing to it is an I/O failure.
            std::cerr << "error: no datatype specified\n";
            throw ioerror(ioresultnotforoutput);
        case bytedt:
            savebyte(x, m, n);
            break;
        case smallintdt:
            savesmallint(x, m, n);
            break;
        case singledt:
            savesingle(x, m, n);
            break;
        case extendeddt:
            saveextended(x, m, n);
            break;
        case labeldt:
            savelabel(x, m, n);
            break;
        case setdt:
            saveset(x, m, n);
            break;
        case integerdt:
            saveinteger(x, m, n);
            break;
        default:
            errorcode = 1;
            errormsg("Internal error in SAVETYPED");
            break;
    }
}

void ufile::savebyte(const void* x, datatype m, int32_t n) {
    savewholecells(x, m, n, bytedt);
}

void ufile::savesmallint(const void* x, datatype m, int32_t n) {
    savewholecells(x, m, n, smallintdt);
}

void ufile::saveinteger(const void* x, datatype m, int32_t n) {
    savewholecells(x, m, n, integerdt);
}

void ufile::savesingle(const void* x, datatype m, int32_t n) {
    saverealcells(x, m, n, singledt);
}

void ufile::saveextended(const void* x, datatype m, int32_t n) {
    saverealcells(x, m, n, extendeddt);
}

void ufile::savewholecells(const void* x, datatype m, int32_t n, datatype ft) {
    m = conversiontype(m);
    const int64_t bytes = cellbytes(n, ft);
    // Matching types write x unchanged; every other case writes the converted scratch block, even
    // when the conversion is refused.
    if (m == ft) {
        writeexact(x, bytes);
        return;
    }
    std::vector<unsigned char> scratch;
    if (!makescratch(scratch, bytes)) return;
    void* cells = scratch.data();
    // Whole-to-whole keeps the low bits: integer 70000 in a smallint file stores 4464. Boolean
    // sources are not whole types and take the errorcode path.
    if (wholetype(m)) {
        for (int64_t k = 0; k < n; ++k) putwhole(cells, ft, k, wholeat(x, m, k));
    } else if (m == singledt) {
        for (int64_t k = 0; k < n; ++k)
            putwhole(cells, ft, k, singletowhole(cellat<float>(x, k), ft));
    } else if (m == setdt) {
        // Cell k becomes 1 when member k + 1 is in the set and 0 otherwise.
        for (int64_t k = 0; k < n; ++k) putwhole(cells, ft, k, member(x, k + 1));
    } else {
        errorcode = 1;
    }
    // A refused conversion still writes zero cells, so the file keeps its layout of n cells per
    // call.
    writeexact(cells, bytes);
}

void ufile::saverealcells(const void* x, datatype m, int32_t n, datatype ft) {
    m = conversiontype(m);
    const bool extended = ft == extendeddt;
    const int64_t bytes = cellbytes(n, ft);
    // Single to Single writes x as is; an extended file always goes through scratch because of its
    // 10-byte cells.
    if (m == singledt && !extended) {
        writeexact(x, bytes);
        return;
    }
    std::vector<unsigned char> scratch;
    if (!makescratch(scratch, bytes)) return;
    unsigned char* cells = scratch.data();
    auto put = [&](int64_t k, long double v) {
        if (extended)
            encodeextended(v, cells + k * extendedbytes);
        else
            putcell(cells, k, static_cast<float>(v));
    };
    if (wholetype(m)) {
        for (int64_t k = 0; k < n; ++k) put(k, wholeat(x, m, k));
    } else if (m == singledt) {
        for (int64_t k = 0; k < n; ++k) put(k, cellat<float>(x, k));
    } else if (m == extendeddt && extended) {
        for (int64_t k = 0; k < n; ++k)
            std::memcpy(cells + k * extendedbytes,
                        static_cast<const unsigned char*>(x) + k * int64_t{sizeof(long double)},
                        extendedbytes);
    } else if (m == extendeddt) {
        // Extended values narrow to float through the put helper when the file is Single.
        for (int64_t k = 0; k < n; ++k) put(k, cellat<long double>(x, k));
    } else if (m == setdt) {
        for (int64_t k = 0; k < n; ++k) put(k, member(x, k + 1) ? 1 : 0);
    } else {
        errorcode = 1;
    }
    writeexact(cells, bytes);
}

void ufile::savelabel(const void* x, datatype m, int32_t n) {
    m = conversiontype(m);
    const int64_t bytes = cellbytes(n, labeldt);
    if (m == labeldt) {
        writeexact(x, bytes);
        return;
    }
    std::vector<unsigned char> scratch;
    if (!makescratch(scratch, bytes)) return;
    void* cells = scratch.data();
    // Whole values are written as decimal text of their int32 value, such as "-12".
    if (wholetype(m)) {
        for (int64_t k = 0; k < n; ++k)
            putlabel(cells, k, intstr(static_cast<int32_t>(wholeat(x, m, k)), 0));
    } else if (m == singledt) {
        for (int64_t k = 0; k < n; ++k) {
            const float v = cellat<float>(x, k);
            // Values at or above missingfrom become the label "NA"; all others go through
            // strfixed.
            putlabel(cells, k, v >= missingfrom ? "NA" : strfixed(v, 0, 8));
        }
    } else if (m == setdt) {
        // Absent members become an empty label: a length byte of 0.
        for (int64_t k = 0; k < n; ++k) putlabel(cells, k, member(x, k + 1) ? "1" : "");
    } else {
        errorcode = 1;
    }
    writeexact(cells, bytes);
}

void ufile::saveset(const void* x, datatype m, int32_t n) {
    m = conversiontype(m);
    if (m == setdt) {
        writeexact(x, setbytes);
        return;
    }
    unsigned char block[setbytes] = {};
    // Only word, smallint, integer and single sources are accepted; byte and Boolean sources write
    // the empty set with errorcode 1. The presence rules are presentcell's.
    if (m == worddt || m == smallintdt || m == integerdt || m == singledt) {
        bool ok = true;
        putset(block, n, [&](int64_t k) { return presentcell(x, m, k, ok); });
    } else {
        errorcode = 1;
    }
    writeexact(block, setbytes);
}

void ufile::savenodelist(const void* x, datatype m, int32_t n) {
    m = conversiontype(m);
    // Slot 0 holds the count, which is filled in once the positions are known.
    std::vector<int32_t> list(1, 0);
    bool ok = true;
    for (int32_t k = 0; k < n && ok; ++k)
        if (presentcell(x, m, k, ok)) list.push_back(k + 1);
    if (!ok) {
        errorcode = 1;
        // An unhandled source cuts the list back to a count of 0, which is still written. With n =
        // 0, no cell is tested and the count is 0 without an error.
        list.resize(1);
    }
    // For smallint cells {0, 3, 0, 5} the list written is 2, 2, 4: the count, then the 1-based
    // positions.
    list[0] = static_cast<int32_t>(list.size() - 1);
    writeexact(list.data(), static_cast<int64_t>(list.size()) * 4);
}

// ---- Positioning ------------------------------------------------------------------------------

void ufile::seekmatrix(int64_t k, int64_t nr, int64_t nc) {
    // (k - 1) * nr * nc cells precede matrix k: for k = 3, nr = 2 and nc = 4, that is 16 cells,
    // times dtsize[dt] bytes.
    const int64_t cells = checkedmul(checkedmul(checkedadd(k, -1), nr), nc);
    seekto(checkedmul(cells, dtsize[dt]));
}

void ufile::seekrow(int32_t i, int32_t k, int32_t nr, int32_t nc, int32_t) {
    // Adds (i - 1) * nc cells within the matrix: row 2 of matrix 1 with nc = 4 starts after 4
    // cells.
    const int64_t before = checkedmul(checkedmul(int64_t{k} - 1, nr), nc);
    seekto(checkedmul(checkedadd(before, checkedmul(int64_t{i} - 1, nc)), dtsize[dt]));
}

void ufile::loadrow(void* x, int32_t i, datatype m, int32_t nc) {
    // Offsets are counted from the start of the file, so only rows of the first matrix are
    // reachable.
    seekto(checkedmul(checkedmul(int64_t{i} - 1, nc), dtsize[dt]));
    loadtyped(x, m, nc);
}

void ufile::loadcol(void* x, int32_t j, datatype m, int32_t nr, int32_t nc) {
    const bool handled = m == bytedt || m == smallintdt || m == singledt || m == doubledt ||
                         m == integerdt || m == extendeddt;
    // Column j sits at file cells j - 1, j - 1 + nc, j - 1 + 2nc and so on, one per row.
    loadcells(x, m, nr, int64_t{j} - 1, nc, handled);
}

void ufile::loaddiag(void* x, datatype m, int32_t nr, int32_t nc) {
    const bool handled = m == bytedt || m == smallintdt || m == singledt;
    // A step of nc + 1 walks the diagonal: with nc = 3 it reads cells 0, 4 and 8.
    loadcells(x, m, std::min(nr, nc), 0, int64_t{nc} + 1, handled);
}

// Reads count single cells, cell k from the file cell first + k * step, into x's cell k.
void ufile::loadcells(void* x, datatype m, int32_t count, int64_t first, int64_t step,
                      bool handled) {
    // An unhandled target fails only when there is at least one cell to read; with count 0 the
    // result is errorcode 0.
    bool failed = !handled && count > 0;
    for (int64_t k = 0; k < count && handled; ++k) {
        seekto(checkedmul(checkedadd(first, checkedmul(k, step)), dtsize[dt]));
        // Each cell is one loadtyped call into x at a stride of memorycellsize(m) bytes.
        loadtyped(static_cast<unsigned char*>(x) + k * memorycellsize(m), m, 1);
        // loadtyped clears errorcode on every call, so a failure on any cell is kept here instead.
        failed = failed || errorcode != 0;
    }
    // The final errorcode reflects the whole walk, not only the last cell.
    errorcode = failed ? 1 : 0;
}

}  // namespace gravlin
