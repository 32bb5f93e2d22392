// Common types of the library: cell datatypes and their stored sizes, the program-wide status
// values and listing settings, zero-filled block allocation for the older containers, the
// message boxes, the build variant and the program-wide reset.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gravlin {

// Storage type of a cell in vectors, matrices and dataset files; one byte wherever stored.
enum datatype : uint8_t {
    nodt = 0, bytedt, booleandt, shortintdt, worddt, smallintdt, longintdt, singledt, realdt,
    doubledt, compdt, extendeddt, labeldt, setdt, stringdt, pointerdt, chardt, integerdt,
    nodelistdt, sparsedt, int64dt
};

// How a pair of cells (i, j) and (j, i) is made symmetric: leave, larger, smaller, mean, sum.
enum symtype : uint8_t { sy_none = 0, sy_union, sy_inter, sy_avg, sy_sum };

// Bytes one stored cell of each datatype takes in a dataset data file.
extern std::array<int32_t, 21> dtsize;

// A set of 8-bit characters (code points 0 to 255).
using charset = std::bitset<256>;
using byteset = std::bitset<256>;

// Cell stores of the typed vectors and matrices; element 0 of a vector is allocated, unused.
using arrayofsingle = std::vector<float>;
using arrayofdouble = std::vector<double>;
using arrayofinteger = std::vector<int32_t>;
using arrayofextended = std::vector<long double>;
using arrayofarrayofinteger = std::vector<arrayofinteger>;
using arrayofarrayofsingle = std::vector<arrayofsingle>;
using arrayofarrayofdouble = std::vector<arrayofdouble>;
using int2way = std::vector<std::vector<int32_t>>;
using intarray = std::vector<int32_t>;

struct pairofextended {
    long double x = 0;
    long double y = 0;
};

// Cell blocks of the older containers. They come from allocblock in any size; the element
// pointer is the block.
using SmallintVector = int16_t*;
using trueintegervector = int32_t*;
using SingleVector = float*;
using ExtendedVector = long double*;
using BooleanVector = bool*;
using LabelVector = std::string**;
using sivmatrix = int16_t**;
using svmatrix = float**;
using bvmatrix = bool**;

// Program-wide status and settings.
extern int32_t errorcode;           // 0 success; set by every library operation
extern bool failflag;               // failure flag of the grid-to-matrix conversions
extern std::string missingtext;     // shown for a missing number; at most 7 characters
extern int32_t defaultdecimals;
extern int32_t defaultwidth;
extern int16_t defaultlabelformat;
extern int32_t defaultheaderversion;
extern int32_t pagewidth;
extern bool stripdisplaynames;
extern std::string productname;
extern charset defaultdelimiters;
extern charset defaultstandalone;

// Sets missingtext, keeping at most 7 characters.
void setmissingtext(const std::string& text);

// True in the older build; set once by that program's main.
extern bool olderbuild;

// The largest block, in bytes, that one library allocation may ask for; a larger request is an
// allocation failure. It starts (and is reset) at the machine's physical memory, so that no count
// read from a file can ask for more than the machine has; tests lower it to reach the failure
// paths.
extern int64_t allocationcap;

// The machine's physical memory in bytes, read once; the largest int64_t when it cannot be read.
int64_t physicalmemory();

// Whether a block of the given size (in bytes, computed in 64 bits) may be allocated.
bool allocationallowed(int64_t bytes);

// Gives the memory the process has freed but still holds back to the system. The allocator
// keeps freed blocks of many small allocations (the rows of a matrix) for later use, so a large
// read that came to nothing would otherwise stay resident until the next one. O(heap).
void releasefreedmemory();

// Byte counts for the allocation checks: the product and the sum of non-negative counts, or the
// largest int64_t (which no cap allows) when the result does not fit or a count is negative. O(1).
int64_t bytesproduct(int64_t a, int64_t b);
int64_t bytesproduct(int64_t a, int64_t b, int64_t c);
int64_t bytessum(int64_t a, int64_t b);

// Whether count elements of T may be allocated in one block under allocationcap.
template <class T>
bool elementsallowed(int64_t count) {
    return count >= 0 && (count == 0 || allocationallowed(bytesproduct(count, sizeof(T))));
}

// The failure of a load that allocationcap refused: shows the error box "Not enough memory for
// <what> of <n> × <m> in <file>." and sets errorcode 1. Always false, for `return`.
bool notenoughmemory(const std::string& what, int64_t n, int64_t m, const std::string& file);

// True while no one is there to answer a question (a batch script runs): declaredcountallowed
// then answers No itself. Start value false.
extern bool unattended;

// Sets unattended for the life of the guard, then puts the previous value back.
class unattendedscope {
public:
    unattendedscope() : previous_(unattended) { unattended = true; }
    ~unattendedscope() { unattended = previous_; }
    unattendedscope(const unattendedscope&) = delete;
    unattendedscope& operator=(const unattendedscope&) = delete;

private:
    bool previous_;
};

// The size in bytes of the file a reader opens for fn (resolvefilename's choice); 0 when there
// is none. O(1).
int64_t filebytes(const std::string& fn);

// A load's memory as its reader weighs it before it allocates: bytes is everything the load
// holds once this part of it is made (what it already holds, what it is about to make and what
// is built from that); held is the part of it an earlier weighing of the same load covered (the
// matrix a network's ties are then counted in). count is the number of values the question
// names; what, n and m name the part in the refused-load message.
struct loadweight {
    std::string what;
    int64_t n = 0;
    int64_t m = 0;
    int64_t count = 0;
    int64_t bytes = 0;
    int64_t held = 0;
};

// Whether a reader may go on to allocate what load weighs for values that the file fn declares
// (a vertex count, matrix dimensions, the ties the cells of a matrix make), asked before the
// allocation. A load beyond allocationcap (the largest int64_t stands for a size that does not
// fit at all) is refused at once: notenoughmemory(what, n, m, fn) shows its message and the
// answer is false, also while unattended. A count that the file does not back, a load that
// needs more than 256 MB and more than 256 bytes of memory for each byte of the file
// (filebytes; the size of fn when negative), is put to the user through the message service as
// the Yes/No question "<fn> declares <count> values, which need about <memory>. Load it?";
// while unattended the answer is No without a question. A load whose held part already needed
// the question is asked again only when what it adds needs it by itself. No gives false with
// errorcode 1 and no further message, for the reader to end the load with what it holds as it
// was; anything else gives true. O(1) (one file-system query when filebytes < 0).
bool declaredcountallowed(const std::string& fn, const loadweight& load, int64_t filebytes = -1);

// The weight of an nr x nc matrix that takes bytes: nr × nc values, refused as "the matrix" of
// nr × nc. O(1).
loadweight matrixweight(int64_t nr, int64_t nc, int64_t bytes);

// The memory of the question above: "300 MB" below 10^9 bytes, else gigabytes with one decimal
// ("5.6 GB"), decimal units as file sizes are shown. O(1).
std::string memorytext(int64_t bytes);

// The memory the heap takes for a block of bytes: the block with the allocator's bookkeeping,
// rounded up to its 16-byte steps, and never less than its smallest block; 0 for no bytes. The
// largest int64_t when that does not fit. O(1).
int64_t heapblockbytes(int64_t bytes);

// The bytes a table of nrows rows of ncols cells of cellbytes each takes when every row is a
// block of its own: the cells, and per row its pointer and the allocator's bookkeeping.
// allocrows weighs its requests with it; the readers' estimates for tables of rows use it too.
// The largest int64_t when that does not fit or a size is negative. O(1).
int64_t rowtablebytes(int64_t cellbytes, int64_t nrows, int64_t ncols);

// Block allocation for the older containers. Each returns errorcode (0 success, 1 failure).
//
// allocblock: p becomes a zero-filled block of elemsize * count bytes, or nil when count <= 0
// (success) or when the product is not positive, above allocationcap or refused (failure).
int16_t allocblock(void*& p, int32_t elemsize, int32_t count);
// freeblock: releases p when not nil and sets it to nil.
void freeblock(void*& p, int32_t elemsize, int32_t count);
// allocrows: a table of nrows zero-filled rows of ncols cells, rows numbered from 0. Nil and
// success when nrows or ncols is not positive. On any failure everything made is released and
// the table is nil.
int16_t allocrows(void**& table, int32_t elemsize, int32_t nrows, int32_t ncols);
// freerows: frees the rows, last first, then the table; nothing when the table is nil.
void freerows(void**& table, int32_t elemsize, int32_t nrows, int32_t ncols);
// swapblock: exchanges the first count bytes of a and b; nothing when count <= 0.
void swapblock(void* a, void* b, int32_t count);

template <class T>
int16_t allocblock(T*& p, int32_t elemsize, int32_t count) {
    void* raw = nullptr;
    int16_t result = allocblock(raw, elemsize, count);
    p = static_cast<T*>(raw);
    return result;
}

template <class T>
void freeblock(T*& p, int32_t elemsize, int32_t count) {
    void* raw = p;
    freeblock(raw, elemsize, count);
    p = static_cast<T*>(raw);
}

template <class T>
int16_t allocrows(T**& table, int32_t elemsize, int32_t nrows, int32_t ncols) {
    void** raw = nullptr;
    int16_t result = allocrows(raw, elemsize, nrows, ncols);
    table = reinterpret_cast<T**>(raw);
    return result;
}

template <class T>
void freerows(T**& table, int32_t elemsize, int32_t nrows, int32_t ncols) {
    void** raw = reinterpret_cast<void**>(table);
    freerows(raw, elemsize, nrows, ncols);
    table = reinterpret_cast<T**>(raw);
}

// Message boxes, shown through the installed message service (lib/umessages.h).
void errormsg(const std::string& text);
void errordlg(const std::string& text);
// True when OK was not pressed (Cancel, or the box closed otherwise).
bool warningcancelled(const std::string& text);
bool warning(const std::string& text);
// The "Question" prompt: the typed text on OK, "" on Cancel.
std::string askstring(const std::string& prompt);

// Program-wide reset: every global of the program back to its start value. Each layer that
// keeps program-wide state registers its own reset here once; tests start from this routine.
void resetprogramstate();
void addresethook(std::function<void()> hook);

}  // namespace gravlin
