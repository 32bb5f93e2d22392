// The abstract base of the one-dimensional containers: cells at positions 1..n of one storage
// type, with a missing value, a name and a label prefix. Concrete vectors supply typed cell
// access; everything else has a generic form here that works through the cell accessors and a
// tvariant, and a concrete vector replaces what it can do better.
//
// For the vectors built on this base: cells live in a std::vector with element 0 unused, sized
// through resizecells (which honours allocationcap and raises allocationerror), and allocn is
// the store's size - 1 (-1 without cells). A class that overrides allocate(num, zero),
// insertbefore, indexoflargest or any other name this base overloads adds
// `using tvec::<name>;` so that the other forms stay visible, and overrides of fput and iput
// repeat the default of def (a default argument follows the static type of the call).
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/tvariant.h"
#include "lib/ucommon.h"
#include "lib/ustats.h"

namespace gravlin {

class ufile;
class tdsl;

// Cells a full vector grows by on an append or insert.
constexpr int32_t growthincrement = 1;

// The missing value of real cells: a cell of this or more is missing.
constexpr long double missingreal = 1E37L;

// Raised when a vector's cells cannot be sized; the text is "Unable to allocate memory.".
class allocationerror : public std::runtime_error {
public:
    allocationerror() : std::runtime_error("Unable to allocate memory.") {}
};

// Raises std::logic_error naming the class and the abstract operation called.
[[noreturn]] void abstractcall(const std::string& classname, const std::string& operation);

// Throws allocationerror unless a store of count cells of cellbytes each is within
// allocationcap (the product is computed in 64 bits).
void checkcellallocation(int64_t count, int64_t cellbytes);

// Resizes a 1-based cell store to num + 1 elements, keeping the contents; new elements are
// value-initialised (0, false, ""). Throws allocationerror when refused or out of memory. The
// store's capacity grows geometrically, so a run of one-cell growths costs linear time.
template <class T>
void resizecells(std::vector<T>& cells, int32_t num) {
    checkcellallocation(int64_t{num} + 1, static_cast<int64_t>(sizeof(T)));
    try {
        cells.resize(static_cast<std::size_t>(num) + 1);
    } catch (const std::bad_alloc&) {
        throw allocationerror();
    } catch (const std::length_error&) {
        throw allocationerror();
    }
}

// Releases a cell store and its memory.
template <class T>
void releasecells(std::vector<T>& cells) {
    std::vector<T>().swap(cells);
}

// Where display writes. Text is appended to the string with CRLF line ends; the two forms of
// display lay it out differently, so each has its own writer type.
struct textfilewriter {
    std::string& text;
};
struct streamwriter {
    std::string& text;
};

class tvec {
public:
    datatype dt = nodt;         // storage type of the cells; set by each class's constructor
    int32_t n = 0;              // length: positions 1..n are in use
    int32_t idx = 0;            // iteration position (0 = before the first)
    std::string name = "Item";  // the vector's name
    std::string prefix;         // prefix of generated labels
    tvariant missingvalue = tvariant(1E38);
    bool returnblank = false;  // generated labels are empty instead of prefix + position

    tvec() = default;
    // Releases the cells (dealloc) in the concrete class's destructor.
    virtual ~tvec() = default;
    tvec(const tvec&) = delete;
    tvec& operator=(const tvec&) = delete;

    // Number of usable cells; -1 without cells.
    int32_t allocn() const { return getallocn(); }

    // ---- Virtual operations, in slot order ---------------------------------------------------

    // append(x); returns the position.
    virtual int32_t add(const tvariant& x);
    // Abstract: num usable cells, zero-filled when asked; throws allocationerror on failure.
    virtual bool allocate(int32_t num, bool zero);
    // n + 1 (growing the cells by one when full), vput(n, x); returns n.
    virtual int32_t append(const tvariant& x);
    // The position of x (lookup), else append(x).
    virtual int32_t appendifnew(const tvariant& x);
    // True and nothing changed when x holds no cells; otherwise sized to x's length and every
    // position copied (as text when x holds texts, as variants otherwise). Returns the
    // allocation's success.
    virtual bool copy(const tvec& x);
    // This vector becomes x's cells at the positions dsl lists, in dsl's order. Returns dsl's
    // length; 0 when x holds no cells; -1 when the cells cannot be sized.
    virtual int32_t copydsl(const tvec& x, const tdsl& dsl);
    // Cell i equals cell j. The base has no cells to compare: false.
    virtual bool equal(int32_t i, int32_t j) const;
    // The variant value of cell i equals x.
    virtual bool equalsv(int32_t i, const tvariant& x) const;
    // Cell j as Extended (base 0).
    virtual long double fget(int32_t j) const;
    // fget(j) in fixed notation, width 10, 3 decimals, with the program's decimal separator.
    virtual std::string formatted(int32_t j) const;
    // Abstract: the number of usable cells, -1 without cells.
    virtual int32_t getallocn() const;
    // Statistics of fget(1..n) (values of 1E37 or more counted as missing).
    virtual tstatsrec getstats() const;
    // Sum of the fget values of lw..hg below 1E37 (hg 0 means n): Integer 0 when there are
    // none, else a Double.
    virtual tvariant getsum(int32_t lw, int32_t hg) const;
    // Appends, when new, every value of a and then every value of b; returns n.
    virtual int32_t getunion(const tvec& a, const tvec& b);
    // Whether the vector holds cells (base: always).
    virtual bool hasval(int32_t num) const;
    // Cell j as Integer (base 0).
    virtual int32_t iget(int32_t j) const;
    // Inserts x at position abs(k), growing by one cell when full; later cells move up. Returns
    // k.
    virtual int32_t insertbefore(int32_t k, const tvariant& x);
    // vget(j) >= missingvalue.
    virtual bool isna(int32_t j) const;
    // The text of cell j when the vector holds cells; otherwise "" when returnblank, else
    // prefix + j.
    virtual std::string labelget(int32_t j) const;
    // vget(n).
    virtual tvariant lastvalue() const;
    // Position of the largest value of a..hg (hg 0 means n), starting from a's value; later
    // values of 1E37 or more are skipped; the first of equal values wins.
    virtual int32_t indexoflargest(int32_t a, int32_t hg) const;
    // Cell i < cell j. The base has no cells to compare: false.
    virtual bool lessthan(int32_t i, int32_t j) const;
    // Reads the cells from a dataset cell file. The base reads nothing and returns false.
    virtual bool load(ufile& f);
    // Column c of an nr x nc block of f into cells 1..nr (n := nr, sizing when needed),
    // converted to dt. errorcode 0 on success, 1 on any failure; returns errorcode = 0. The
    // cell file reads doubledt as Single cells, so a Double vector reads those and widens them
    // (here and in loadrow).
    virtual bool loadcol(ufile& f, int32_t c, int32_t nc, int32_t nr);
    // Row r of nc cells of f into cells 1..nc (n := nc, sizing when needed). errorcode 0 on
    // success, 1 on any failure; returns errorcode = 0.
    virtual bool loadrow(ufile& f, int32_t r, int32_t nc);
    // First position whose cell equals x (equalsv); 0 when none.
    virtual int32_t lookup(const tvariant& x) const;
    // Cell i > cell j. The base has no cells to compare: false.
    virtual bool morethan(int32_t i, int32_t j) const;
    // Abstract: advances idx and loads the current value; false (idx back to 0) at the end.
    virtual bool MoveNext();
    // reallocate(xn, true).
    virtual bool realloc(int32_t xn);
    // Abstract: resizes to num cells keeping the contents; new cells zeroed when asked.
    virtual bool reallocate(int32_t num, bool zero);
    // 0 when either vector holds no cells or both are empty; 1 when the lengths differ;
    // otherwise 1 when every position holds the same value, 0 at the first difference.
    virtual uint8_t sameness(const tvec& v) const;
    // Cell j as text (base "").
    virtual std::string sget(int32_t j) const;
    // As indexoflargest, for the smallest value.
    virtual int32_t smallest(int32_t a, int32_t hg) const;
    // Inserts x before the first cell that is not smaller; returns its position.
    virtual int32_t sortedappend(const tvariant& x);
    // As sortedappend, but returns the position of an equal cell instead of inserting.
    virtual int32_t sortedappendifnew(const tvariant& x);
    // In a vector sorted ascending: the position of the first cell equal to x; when none, -p
    // where p is the position x belongs at (-(n + 1) after the last).
    virtual int32_t sortedlookup(const tvariant& x) const;
    // Cell j as a variant (base Null).
    virtual tvariant vget(int32_t j) const;
    // Address of cell 1, for block transfers (nullptr without cells).
    virtual void* vptr() const;
    // Grows the cells to at least j, vput(j, s), n := j when j > n. Errors are swallowed.
    virtual void AllocateAndPut(int32_t j, const std::string& s);
    // Abstract: releases the cells; n 0.
    virtual void dealloc();
    // Removes position j (1 <= j <= n): later cells move down by one; n - 1.
    virtual void DeleteJth(int32_t j);
    // Title and an empty line (when title is not empty), one line per position (position in 5
    // characters, a blank, fget with 3 decimals), then an empty line.
    virtual void display(textfilewriter f, const std::string& title) const;
    // Title line (when not empty), then one line of position (5 characters), blank and sget
    // for every position.
    virtual void display(streamwriter w, const std::string& title) const;
    // (The "done" slot has no counterpart: owners release vectors by destroying them.)
    // vput(j, x) for j = 1..num; num -1 means n, or allocn when n is 0.
    virtual void fill(const tvariant& x, int32_t num);
    // Stores an Extended into cell j (def: the fallback of the text vector's formatting).
    virtual void fput(int32_t j, long double x, long double def = 0);
    // Stores an Integer into cell j (def: unused by the numeric vectors).
    virtual void iput(int32_t j, int32_t x, int32_t def = 0);
    // Grows the cells to at least j, sput(j, s, "0"), n := j when j > n.
    virtual void labelput(int32_t j, const std::string& s);
    // fill(missingvalue, -1).
    virtual void nafill();
    // num >= 0 sets n to num; positions 1..n get 1..n.
    virtual void one2n(int32_t num);
    // Stores a raw value of the cell type, read from *x (std::string for text cells).
    virtual void put(int32_t j, const void* x);
    // Every cell 1..n for which isna holds gets newval.
    virtual void recodena(float newval);
    // Reverses positions 1..n in place.
    virtual void reverseorder();
    // Abstract: resizes the cells to x (see the concrete classes for x <= 0).
    virtual void setallocn(int32_t x);
    // resetseed reseeds the runtime generator from the clock; resetvec first fills 1..n; then
    // for i = n down to 2 position i is swapped with a position drawn uniformly from 1..i.
    virtual void shuffle(bool resetvec, bool resetseed);
    // Descending for 'D' or 'd', ascending otherwise; companion (nullable, at least n long)
    // is permuted in step.
    virtual void sort(char direction, tvec* companion);
    // Shell sort, gaps n div 2, n div 4, ..., 1; not stable.
    virtual void sortascending(tvec* companion);
    virtual void sortdescending(tvec* companion);
    // Stores a text into cell j, def being used when s does not convert (base: nothing).
    virtual void sput(int32_t j, const std::string& s, const std::string& def);
    // Exchanges two cells (base: through fget/fput).
    virtual void swap(int32_t i, int32_t j);
    // Stores a variant into cell j (base: nothing).
    virtual void vput(int32_t j, const tvariant& x);
    // fill(0, num).
    virtual void zerofill(int32_t num);

    // ---- Allocation (each returns success; the concrete allocate throws allocationerror) ----

    // allocate(num, zero); then n := num when setsize (n never below 0).
    bool alloc(int32_t num, bool setsize, bool zero);
    bool allocate(int32_t num, bool setsize, bool zero);
    bool allocsize(int32_t num, bool zero);
    // Zero-filled, n := num / n unchanged.
    bool allocsizefill(int32_t num);
    bool allocfill(int32_t num);
    // Allocates only when allocn < num; then n := num when setsize.
    bool allocifneeded(int32_t num, bool setsize, bool zero);
    // Zero-filled, n := num, then one2n(num).
    bool allocsizedsl(int32_t num);
    // reallocate(xn, true), then n := xn.
    bool reallocsize(int32_t xn);
    // Zero-fills all allocn cells; n := 0.
    void clear();
    // n := 0, cells kept.
    void empty();

    // ---- Iteration ---------------------------------------------------------------------------

    void resetcurrent() { idx = 0; }
    // DeleteJth(idx), then idx - 1 so that the next MoveNext reaches the cell that moved up.
    void DeleteCurrent();
    // A position drawn uniformly from 1..n.
    int32_t randomcell() const;

    // ---- Reordering and values ---------------------------------------------------------------

    // Sorts v ('D' or 'd' descending) with this vector as its companion.
    void sortby(tvec& v, char direction);
    // With min and max over the cells of lw..hg below 1E37 (hg <= 0 means n), every such cell
    // x becomes min + max - x; missing cells stay.
    void reversevalues(int32_t lw, int32_t hg);

protected:
    // Cell from is copied to cell to in the cell's own type (fget/fput, or the text for text
    // cells), as the moving loops of insertbefore and DeleteJth need.
    void copycell(int32_t from, int32_t to);

private:
    void shellsort(bool descending, tvec* companion);
};

}  // namespace gravlin
