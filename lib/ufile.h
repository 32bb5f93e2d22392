// The typed binary cell file: a file of fixed-width little-endian cells of one datatype, through
// which every matrix, vector and dataset moves its cells. Block reads and writes serve headers;
// typed reads and writes convert between the file's cell type and the caller's in-memory cells;
// seeks position at a matrix, a row, a column or the diagonal of matrices stored one after
// another.
//
// Cell widths on disk are those of dtsize. In memory, a buffer of n cells of type m holds the
// C++ types of the library: byte, Boolean, shortint and char 1 byte; word and smallint 2;
// integer 4; single and doubledt a float (doubledt stands for 4-byte Single cells in every
// conversion); extended a long double; label and string a 256-byte counted string (length
// byte, characters, padding); a set is one 32-byte block for the whole call, member i being
// bit (i mod 8) of byte (i div 8), cell i mapping to member i and cells above 255 never members.
//
// Every transfer is one unbuffered call on a POSIX descriptor; offsets are 64-bit.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
// The I/O results a cell file reports, for its users too.
#include "lib/uioresult.h"

namespace gravlin {

// A failed read, write, seek or reopen of a cell file, carrying the I/O result.
class ioerror : public std::runtime_error {
public:
    // The text "I/O error " + result.
    explicit ioerror(int32_t result);
    ioerror(int32_t result, const std::string& text);
    int32_t result() const noexcept { return result_; }

private:
    int32_t result_;
};

// The 10 stored bytes of an x87 extended value (significand, then sign and exponent), and the
// value of 10 stored bytes. The bytes are copied, never recomputed, so every bit pattern
// survives a round trip.
void encodeextended(long double value, unsigned char* bytes);
long double decodeextended(const unsigned char* bytes);

// Bytes one in-memory cell of type m takes in a cell-file buffer (0 for setdt, whose block is
// 32 bytes whatever the count, and for types that hold no cells).
int32_t memorycellsize(datatype m);

// The platform's untyped file: the open descriptor (-1 when closed) and the assigned name.
struct untypedfile {
    int fd = -1;
    std::string name;
};

class ufile {
public:
    // Closed, with no cell type.
    ufile() = default;
    // Closes the file.
    ~ufile();
    ufile(const ufile&) = delete;
    ufile& operator=(const ufile&) = delete;

    untypedfile uf;
    // The file's cell type; the owner sets it after opening, before typed transfers.
    datatype dt = nodt;
    // True between a successful open and closeufile.
    bool isopen = false;

    // Opens fn and returns the I/O result (0 success), also left in errorcode. A file name
    // without "." becomes datafilename(fn) (".##d" appended; "" becomes "SCRATCH.##D"). An open
    // file is closed first. Mode letters (any case): "A", "O", "W" create the file anew,
    // truncating it; "I", "R" open an existing file read-only, by the letter-case fallback of
    // resolvefilename. Results: 2 file missing, 3 folder missing, 5 access denied, 1 for any
    // other letter, else errno. A failure shows the error box "ERROR: Unable to open file " +
    // fn + " for OUTPUT." (or "INPUT.") and leaves the file closed. An exception raised on the
    // way becomes an ioerror "Unable to open file " + fn + ": code " + result.
    int32_t open(const std::string& fn, char mode);

    // Reads or writes n raw bytes at the current position; nothing for n <= 0. Throws ioerror:
    // 100 when the file ends first, 101 on a short or full write, 103 when closed, else errno.
    void loadblock(void* x, int32_t n);
    void saveblock(const void* x, int32_t n);

    // Reads n cells of the file's type dt into x as type m, after setting errorcode to 0.
    // File types byte, Boolean, smallint, single, extended, set, integer and node list are read;
    // any other (label included) sets errorcode 1, shows the error box "Illegal datatype" and
    // reads nothing. A target the reader does not handle sets errorcode 1 and leaves x unwritten,
    // the position still advancing by the block. Read failures throw ioerror.
    void loadtyped(void* x, datatype m, int32_t n);

    // Writes n cells of type m from x in the file's type: dt, or m when dt is nodt. With both
    // nodt, "error: no datatype specified" goes to standard error, ioerror 105 is thrown and
    // nothing is written. File types byte, smallint, single, extended, label, set and integer
    // are written; any other sets errorcode 1 and shows the error box "Internal error in
    // SAVETYPED". A source the writer does not handle sets errorcode 1 and zero cells (empty
    // labels, the empty set) are written all the same. errorcode is only ever set to 1 here: a
    // successful write leaves it as it was, so callers that report it clear it first. Write
    // failures throw ioerror.
    void savetyped(const void* x, datatype m, int32_t n);

    // The readers behind loadtyped, one per file cell type, and loadlabel (no route from
    // loadtyped). Each reads its block at the current position and converts into x as type m;
    // they only ever set errorcode to 1 (loadtyped clears it first). A set file is one 32-byte
    // block whatever n. A scratch buffer that cannot be had sets errorcode 1 and reads nothing.
    void loadbyte(void* x, datatype m, int32_t n);
    void loadboolean(void* x, datatype m, int32_t n);
    void loadsmallint(void* x, datatype m, int32_t n);
    void loadinteger(void* x, datatype m, int32_t n);
    void loadsingle(void* x, datatype m, int32_t n);
    void loadextended(void* x, datatype m, int32_t n);
    void loadset(void* x, datatype m, int32_t n);
    void loadlabel(void* x, datatype m, int32_t n);
    // A node list: a 32-bit count c, then c 32-bit positions of the cells that are 1. Numeric
    // targets (byte, Boolean, word, smallint, integer, single, extended) are cleared over n cells
    // and the listed positions within 1..n become 1, positions outside 1..n being skipped; any
    // other target is left alone with errorcode 1, the list still read. A negative count sets
    // errorcode 1 and clears the target. Positions are read in blocks of at most n, so a count
    // above n never overruns x nor asks for more memory; a count past the end throws ioerror.
    void loadnodelist(void* x, datatype m, int32_t n);

    // The writers behind savetyped, one per file cell type, and savenodelist (no route from
    // savetyped: a 32-bit count and the positions of the present cells). Each writes n cells of
    // its file type from x of type m; a set file is one 32-byte block whatever n.
    void savebyte(const void* x, datatype m, int32_t n);
    void savesmallint(const void* x, datatype m, int32_t n);
    void saveinteger(const void* x, datatype m, int32_t n);
    void savesingle(const void* x, datatype m, int32_t n);
    void saveextended(const void* x, datatype m, int32_t n);
    void savelabel(const void* x, datatype m, int32_t n);
    void saveset(const void* x, datatype m, int32_t n);
    void savenodelist(const void* x, datatype m, int32_t n);

    // Positions at the first cell of matrix k (from 1) of a file of nr x nc matrices.
    void seekmatrix(int64_t k, int64_t nr, int64_t nc);
    // Positions at row i of matrix k (nm is not used).
    void seekrow(int32_t i, int32_t k, int32_t nr, int32_t nc, int32_t nm);
    // Reads row i (rows of nc cells) of the first matrix into x as type m.
    void loadrow(void* x, int32_t i, datatype m, int32_t nc);
    // Reads column j of the nr x nc first matrix into x's cells 1..nr, one seek and read per
    // row. Targets byte, smallint, single, doubledt, integer and extended; any other sets
    // errorcode 1 and skips the rows. errorcode is 0 when every cell was read and converted.
    void loadcol(void* x, int32_t j, datatype m, int32_t nr, int32_t nc);
    // Reads the min(nr, nc) diagonal cells of the first matrix into x, one seek and read per
    // cell. Targets byte, smallint and single only; any other sets errorcode 1.
    void loaddiag(void* x, datatype m, int32_t nr, int32_t nc);

    // Closes the file, ignoring any failure; the file is closed afterwards in every case.
    void closeufile();
    // Reopens the assigned file read-only at its start. Throws ioerror (102 when no name was
    // ever assigned, else the open's result). isopen is left as it was.
    void resetufile();
    // closeufile, before the owner frees the object.
    void done();

private:
    int descriptor() const;
    void readexact(void* p, int64_t bytes);
    void writeexact(const void* p, int64_t bytes);
    void seekto(int64_t offset);
    bool readscratch(std::vector<unsigned char>& scratch, int64_t bytes);
    void loadwholecells(void* x, datatype m, int32_t n, datatype ft);
    void loadrealcells(void* x, datatype m, int32_t n, datatype ft);
    void savewholecells(const void* x, datatype m, int32_t n, datatype ft);
    void saverealcells(const void* x, datatype m, int32_t n, datatype ft);
    void loadcells(void* x, datatype m, int32_t count, int64_t first, int64_t step, bool handled);
};

}  // namespace gravlin
