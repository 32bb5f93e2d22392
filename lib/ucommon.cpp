/*
 * Holds the library's program-wide state and the memory guards that its containers and readers
 * rely on. Every byte count goes through bytesproduct and bytessum, which saturate at the largest
 * int64_t, so allocationallowed refuses any size that overflowed. allocblock and allocrows check
 * the cap before calling calloc. declaredcountallowed weighs a reader's planned load against the
 * cap and the file's size before asking the user. resetprogramstate restores each global to the
 * value its definition gives, then runs the hooks that other layers registered.
 */
#include "lib/ucommon.h"

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <utility>

#include "lib/ucapacity.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

std::array<int32_t, 21> dtsize = {0, 1, 1, 1, 2, 2, 4, 4, 6, 8, 8, 10, 256,
                                  32, 256, 4, 1, 4, 4, 8, 8};

int32_t errorcode = 0;
bool failflag = false;
std::string missingtext;
int32_t defaultdecimals = 3;
int32_t defaultwidth = 0;
int16_t defaultlabelformat = 3;
int32_t defaultheaderversion = 6404;
int32_t pagewidth = 1024;
bool stripdisplaynames = true;
std::string productname = "tabrix";
bool olderbuild = false;
bool unattended = false;
// Constant at first, so that code running before this unit's initialisation is never refused;
// the machine's memory as soon as it is known.
int64_t allocationcap = std::numeric_limits<int64_t>::max();
// The bool exists only so that the comma expression assigns the machine's memory during this
// unit's dynamic initialisation.
const bool allocationcapset = (allocationcap = physicalmemory(), true);

namespace {

charset startdelimiters() {
    charset set;
    for (unsigned char c : std::string("\t\n\r (),;=")) set.set(c);
    return set;
}

charset startstandalone() {
    charset set;
    set.set('/');
    set.set('|');
    return set;
}

std::vector<std::function<void()>>& resethooks() {
    // A function-local static is built on first use, so a hook added from another unit's static
    // initialisation does not depend on the order in which units are initialised.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Each value here must match its global's initialiser, or a reset program would start differently
// from a fresh one.
void resetlibrarystate() {
    errorcode = 0;
    failflag = false;
    missingtext.clear();
    defaultdecimals = 3;
    defaultwidth = 0;
    defaultlabelformat = 3;
    defaultheaderversion = 6404;
    pagewidth = 1024;
    stripdisplaynames = true;
    productname = "tabrix";
    defaultdelimiters = startdelimiters();
    defaultstandalone = startstandalone();
    olderbuild = false;
    unattended = false;
    allocationcap = physicalmemory();
    decimalseparator = '.';
    convstatus = 0;
    randseed = 0;
    setrandomizeclock(nullptr);
}

}  // namespace

charset defaultdelimiters = startdelimiters();
charset defaultstandalone = startstandalone();

// substr keeps shorter text whole and cuts longer text to its first 7 bytes.
void setmissingtext(const std::string& text) {
    missingtext = text.substr(0, 7);
}

int64_t physicalmemory() {
    // The lambda runs once on the first call; later calls and every reset reuse the cached value.
    static const int64_t bytes = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pagesize = sysconf(_SC_PAGESIZE);
        // sysconf gives -1 when the value is unavailable, which leaves the cap effectively
        // unlimited.
        if (pages <= 0 || pagesize <= 0) return std::numeric_limits<int64_t>::max();
        return bytesproduct(pages, pagesize);
    }();
    return bytes;
}

bool allocationallowed(int64_t bytes) {
    // Zero and negative sizes are refused, so callers handle empty requests before asking, as
    // allocblock and enoughmemory do.
    return bytes > 0 && bytes <= allocationcap;
}

void releasefreedmemory() {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's allocator holds freed blocks in its quarantine and its own pools.
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int64_t bytesproduct(int64_t a, int64_t b) {
    int64_t product = 0;
    // A negative count saturates just like an overflow, so it can never slip under the cap.
    if (a < 0 || b < 0 || __builtin_mul_overflow(a, b, &product))
        return std::numeric_limits<int64_t>::max();
    return product;
}

int64_t bytesproduct(int64_t a, int64_t b, int64_t c) {
    // A saturated inner product stays at the largest int64_t for any c of 1 or more.
    return bytesproduct(bytesproduct(a, b), c);
}

int64_t bytessum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (a < 0 || b < 0 || __builtin_add_overflow(a, b, &sum))
        return std::numeric_limits<int64_t>::max();
    return sum;
}

bool notenoughmemory(const std::string& what, int64_t n, int64_t m, const std::string& file) {
    errorcode = 1;
    errordlg(refusedtext(what, n, m) + " in " + file + ".");
    return false;
}

int64_t filebytes(const std::string& fn) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(resolvefilename(fn), ec);
    // A missing file, a stat error or a size beyond int64_t all read as 0.
    if (ec || size > uintmax_t(std::numeric_limits<int64_t>::max())) return 0;
    return static_cast<int64_t>(size);
}

namespace {

// Below this much memory a load never asks, whatever the file's size.
constexpr int64_t unaskedbytes = int64_t{256} << 20;
// Nor while it needs at most this much memory for each byte of the file: ordinary files
// need well under a hundred.
constexpr int64_t unaskedbytesperbyte = 256;

// Whether a load of bytes needs the question, by the rules above.
bool beyondfile(int64_t bytes, int64_t filebytes) {
    // For a 10,000,000-byte file the limit is 2,560,000,000 bytes, so a 1 GB load is not asked
    // about, while a 300 MB load from a 1,000-byte file is.
    return bytes > unaskedbytes && bytes > bytesproduct(filebytes, unaskedbytesperbyte);
}

}  // namespace

bool declaredcountallowed(const std::string& fn, const loadweight& load, int64_t filebytes) {
    // The largest int64_t stands for a size that does not fit at all, which no cap allows.
    if (load.bytes > allocationcap || load.bytes == std::numeric_limits<int64_t>::max())
        return notenoughmemory(load.what, load.n, load.m, fn);
    // Small loads return here without touching the file system.
    if (load.bytes <= unaskedbytes) return true;
    if (filebytes < 0) filebytes = gravlin::filebytes(fn);
    if (!beyondfile(load.bytes, filebytes)) return true;
    // The held part needed the question, so Yes was the answer: a little more is not asked again.
    const int64_t added = load.bytes - std::min(load.held, load.bytes);
    // For example, with held at 3 GB already approved, a further 1 MB that does not need the
    // question by itself passes without asking again.
    if (beyondfile(load.held, filebytes) && !beyondfile(added, filebytes)) return true;
    const std::string question = fn + " declares " + std::to_string(load.count) +
                                 " values, which need about " + memorytext(load.bytes) +
                                 ". Load it?";
    // The unattended test short-circuits first, so no box is shown during a batch run.
    if (!unattended &&
        messages().box(boxkind::warning, question, boxbuttons::yesno) == boxresult::yes)
        return true;
    errorcode = 1;
    return false;
}

loadweight matrixweight(int64_t nr, int64_t nc, int64_t bytes) {
    return {.what = "the matrix", .n = nr, .m = nc, .count = bytesproduct(nr, nc), .bytes = bytes};
}

std::string memorytext(int64_t bytes) {
    const long double x = static_cast<long double>(bytes);
    // 999,999,999 bytes stay in megabytes; from 10^9 bytes on, gigabytes are shown.
    if (x < 1e9L) return fixedtext(x / 1e6L, 0, '.') + " MB";
    return fixedtext(x / 1e9L, 1, '.') + " GB";
}

int64_t heapblockbytes(int64_t bytes) {
    constexpr int64_t bookkeeping = 8, step = 16, smallest = 32;
    if (bytes == 0) return 0;
    // Adding 23 and then rounding down to 16 rounds the block with its 8 bookkeeping bytes up: 20
    // bytes give 32, 40 give 48, 100 give 112.
    const int64_t block = bytessum(bytes, bookkeeping + step - 1);
    // A saturated sum is returned as it is, since rounding it down would make it look allowable.
    if (block == std::numeric_limits<int64_t>::max()) return block;
    return std::max(smallest, block / step * step);
}

int64_t rowtablebytes(int64_t cellbytes, int64_t nrows, int64_t ncols) {
    // Each row is a block of its own, with the allocator's bookkeeping beside it.
    constexpr int64_t rowoverhead = sizeof(void*) + 16;
    // With 8-byte pointers, 10 rows of 5 four-byte cells come to 200 + 24 × 10 = 440 bytes.
    return bytessum(bytesproduct(nrows, ncols, cellbytes), bytesproduct(rowoverhead, nrows));
}

int16_t allocblock(void*& p, int32_t elemsize, int32_t count) {
    errorcode = 0;
    p = nullptr;
    if (count <= 0) return 0;
    // The product is taken in 64 bits so that two int32 sizes cannot wrap, and a negative elemsize
    // gives a negative size that allocationallowed refuses.
    const int64_t bytes = int64_t{elemsize} * count;
    if (!allocationallowed(bytes) || (p = std::calloc(1, static_cast<size_t>(bytes))) == nullptr)
        errorcode = 1;
    return static_cast<int16_t>(errorcode);
}

// The size arguments are unused; they only match the allocblock signature.
void freeblock(void*& p, int32_t, int32_t) {
    errorcode = 0;
    std::free(p);
    p = nullptr;
}

int16_t allocrows(void**& table, int32_t elemsize, int32_t nrows, int32_t ncols) {
    errorcode = 0;
    table = nullptr;
    if (nrows <= 0 || ncols <= 0) return 0;
    // The whole table is weighed before anything is made, so a refusal allocates nothing.
    if (!allocationallowed(rowtablebytes(elemsize, nrows, ncols))) {
        errorcode = 1;
        return 1;
    }
    void* raw = nullptr;
    if (allocblock(raw, static_cast<int32_t>(sizeof(void*)), nrows) != 0) return 1;
    table = static_cast<void**>(raw);
    for (int32_t i = 0; i < nrows; ++i) {
        if (allocblock(table[i], elemsize, ncols) != 0) {
            // A table with nil rows would be read through later: release what was made.
            freerows(table, elemsize, i, ncols);
            // freeblock resets errorcode to 0 while it releases, so the failure has to be set
            // again afterwards.
            errorcode = 1;
            return 1;
        }
    }
    return 0;
}

void freerows(void**& table, int32_t elemsize, int32_t nrows, int32_t ncols) {
    if (table == nullptr) return;
    for (int32_t i = nrows - 1; i >= 0; --i) freeblock(table[i], elemsize, ncols);
    void* raw = table;
    freeblock(raw, static_cast<int32_t>(sizeof(void*)), nrows);
    table = nullptr;
}

void swapblock(void* a, void* b, int32_t count) {
    auto* x = static_cast<unsigned char*>(a);
    auto* y = static_cast<unsigned char*>(b);
    for (int32_t i = 0; i < count; ++i) std::swap(x[i], y[i]);
}

void errormsg(const std::string& text) {
    messages().box(boxkind::error, text, boxbuttons::ok);
}

void errordlg(const std::string& text) {
    errormsg(text);
}

bool warningcancelled(const std::string& text) {
    // Any result other than OK, including a closed box, counts as cancelled.
    return messages().box(boxkind::warning, text, boxbuttons::okcancel) != boxresult::ok;
}

bool warning(const std::string& text) {
    return warningcancelled(text);
}

std::string askstring(const std::string& prompt) {
    return messages().askstring(prompt).value_or("");
}

void addresethook(std::function<void()> hook) {
    resethooks().push_back(std::move(hook));
}

void resetprogramstate() {
    resetlibrarystate();
    // Hooks run after the library's own reset, in the order they were registered.
    for (const auto& hook : resethooks()) hook();
}

}  // namespace gravlin
