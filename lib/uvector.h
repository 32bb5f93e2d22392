// The older generation of vectors: one block of typed cells addressed 1..n (cell i is element
// i - 1 of the block), with get and put operations that convert between the cell type and
// Extended, Integer and text. The older matrices take their labels (lvector) and selections
// (dslvector) from here, the breadth-first searches their queue (iqueue), and the numeric
// routines their Extended results (evector, whose cells they read directly).
//
// Cells are typed (int16_t, one-byte bool, long double, float, std::string), so an untyped
// cell argument ("var x") is the address of one value of the vector's cell type. Accessors
// treat a position outside the allocated cells as absent: reads give 0 (or ""), writes store
// nothing. Integer results are errorcode (0 success).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "lib/ucommon.h"

namespace gravlin {

class ufile;

class vector {
public:
    vector() = default;
    virtual ~vector() = default;
    vector(const vector&) = delete;
    vector& operator=(const vector&) = delete;

    datatype dt = nodt;  // the cell type
    int32_t n = 0;       // the used length; operations trust n <= allocn
    int32_t allocn = 0;  // the number of allocated cells

    // ---- Storage (each cell type supplies these) ----------------------------------------------

    // Releases the cells, then allocates num zero cells; allocn := num on success. A failure
    // leaves no cells and allocn 0. Returns errorcode.
    virtual int32_t alloc(int32_t num) = 0;
    // alloc(size), and n := size on success. Returns errorcode.
    virtual int32_t allocsize(int32_t size);
    // Releases the cells; allocn := 0, n stays.
    virtual void dealloc() = 0;
    // Grows or shrinks the cells to xn keeping the first n (through alloc, so a selection list
    // numbers its new cells). When the new block cannot be had the old cells stay, with
    // errorcode 1. Returns errorcode.
    virtual int32_t realloc(int32_t xn) = 0;
    // realloc(size), and n := size on success. Returns errorcode.
    int32_t reallocsize(int32_t size);
    void setsize(int32_t xn) { n = xn; }
    // Whether cells are allocated.
    virtual bool hasval() const = 0;
    // The address of the cell reference (a pointer to the first cell, nil without cells).
    virtual void* vptr() = 0;
    // The address of cell i; nullptr outside the allocated cells.
    virtual void* cptr(int32_t i) = 0;
    // Cell j := the value of the cell type at x.
    virtual void put(int32_t j, const void* x) = 0;
    // Cell j := cell k.
    virtual void putcell(int32_t j, int32_t k) = 0;
    // Exchanges cells i and j.
    virtual void swap(int32_t i, int32_t j) = 0;
    // Cells 1..n := zero (empty texts for labels).
    virtual void zerofill() = 0;
    // The receiver becomes a copy of x's n cells: errorcode 1, the receiver unchanged, when x
    // has no cells; errorcode 1 when the allocation fails. Returns errorcode.
    virtual int32_t copy(const vector& x) = 0;
    // The receiver becomes dsl.n cells, cell i := x's cell dsl.iget(i) (0 when that is no
    // cell of x); errorcode 1, the receiver unchanged, when x or dsl has no cells. Returns
    // errorcode.
    virtual int32_t copydsl(const vector& x, const vector& dsl) = 0;
    // Reads n cells (sizing the vector to n when it holds fewer) through f.loadtyped,
    // converting from the file's cell type. Returns errorcode; read failures throw ioerror.
    virtual int32_t loadfile(ufile& f) = 0;
    // Writes n cells through f.savetyped; a file without a cell type takes dt. A vector
    // holding fewer than n cells writes nothing, errorcode 1. Returns errorcode.
    virtual int32_t savefile(ufile& f) = 0;

    // ---- Typed access (the base reads 0 and stores nothing) -----------------------------------

    virtual long double fget(int32_t j) const;
    virtual void fput(int32_t j, long double x);
    virtual int32_t iget(int32_t j) const;
    virtual void iput(int32_t j, int32_t x);
    virtual std::string sget(int32_t j) const;
    virtual void sput(int32_t j, const std::string& x);

    // ---- Comparison and search ----------------------------------------------------------------

    // fget(i) > fget(j) and fget(i) < fget(j).
    virtual bool morethan(int32_t i, int32_t j) const;
    virtual bool lessthan(int32_t i, int32_t j) const;
    // Cell i against the value of the cell type at x (the base: false).
    virtual bool morethanval(int32_t i, const void* x) const;
    virtual bool lessthanval(int32_t i, const void* x) const;
    // |fget(i) - fget(j)| < 1e-7.
    virtual bool equal(int32_t i, int32_t j) const;
    // Cell i equals the value at x (the base: false).
    virtual bool equalto(int32_t i, const void* x) const;
    // The first position 1..n with equalto(i, x); 0 when none.
    virtual int32_t lookup(const void* x) const;
    // The position of the largest / smallest value below 1e37 among cells lw..hg (hg 0 means
    // n); the running extreme starts at -1e36 / 1e36 and ties keep the first; 0 when hg < lw
    // or no value qualifies.
    virtual int32_t largest(int32_t lw, int32_t hg) const;
    virtual int32_t smallest(int32_t lw, int32_t hg) const;

    // ---- Growth -------------------------------------------------------------------------------

    // When full, the cells first grow by exactly 200 (realloc(n + 200)); then n + 1 and
    // put(n, x). The value is not stored when growing fails. Returns errorcode.
    virtual int32_t append(const void* x);
    // i := lookup(x); when 0, append(x) and i := n on success. Returns errorcode.
    virtual int32_t appendifnew(const void* x, int32_t& i);

    // ---- Order --------------------------------------------------------------------------------

    // Shell sort of cells 1..n: gaps n / 2, n / 4, ..., 1; along each gap a cell moves back
    // while it is less (more, for direction 'd' or 'D') than the one a gap before it, so equal
    // cells never pass each other within one pass. Every swap is repeated on dsl when given.
    void sort(char direction, vector* dsl = nullptr);
    // The same sort of a vector of positions by c's values at the positions in the cells.
    virtual void sortby(char direction, const vector& c);
    // Swaps cell i with cell n - i + 1 for i = 1..n / 2.
    void reverseorder();
    // Dense ranks: the cells are sorted in direction dir carrying their positions, each cell
    // not equal to the last distinct value starts a new rank, the ranks go back to the first
    // order; nb := the number of distinct values. Returns errorcode.
    virtual int32_t rank(int16_t& nb, char dir);

    // ---- Output and ownership -----------------------------------------------------------------

    // Rewrites "tbl.txt" in the current folder with one line: for each cell a blank and the
    // value with 3 decimals, or a blank and "NA" for 1e37 or more.
    virtual void tbl();
    // x gives up its cells (x.dealloc); the receiver is unchanged.
    void become(vector& x);
};

// The cells of one C++ type and the storage operations on them.
template <class T>
class cellvector : public vector {
public:
    cellvector() = default;
    ~cellvector() override;

    T* cell = nullptr;  // cells 1..allocn at cell[0..allocn - 1]; nil without cells

    int32_t alloc(int32_t num) override;
    void dealloc() override;
    int32_t realloc(int32_t xn) override;
    bool hasval() const override { return cell != nullptr; }
    void* vptr() override;
    void* cptr(int32_t i) override;
    void put(int32_t j, const void* x) override;
    void putcell(int32_t j, int32_t k) override;
    void swap(int32_t i, int32_t j) override;
    void zerofill() override;
    // Cells of the same C++ type are copied as they are; any other vector's through fget.
    int32_t copy(const vector& x) override;
    int32_t copydsl(const vector& x, const vector& dsl) override;
    int32_t loadfile(ufile& f) override;
    int32_t savefile(ufile& f) override;

protected:
    bool inrange(int32_t j) const { return cell != nullptr && j >= 1 && j <= allocn; }
    // Called after anything may have changed the cells (handing out a cell's address
    // included, since the caller may write through it).
    virtual void cellschanged() {}
};

// SmallInt behaviour over cells of type T: fput rounds halves to even and every store keeps
// the low bits that fit T (the low 16 bits for int16_t).
template <class T>
class smallintcells : public cellvector<T> {
public:
    smallintcells() { this->dt = smallintdt; }

    long double fget(int32_t j) const override;
    void fput(int32_t j, long double x) override;
    int32_t iget(int32_t j) const override;
    void iput(int32_t j, int32_t x) override;
    // The decimal text.
    std::string sget(int32_t j) const override;
    // Val of the text; the cell is unchanged when the text is no integer.
    void sput(int32_t j, const std::string& x) override;
    bool morethan(int32_t i, int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    bool morethanval(int32_t i, const void* x) const override;
    bool lessthanval(int32_t i, const void* x) const override;
    bool equalto(int32_t i, const void* x) const override;
    // Releases the cells, allocsize(x.n), cell i := x.iget(i). Returns errorcode.
    int32_t copy(const vector& x) override;
    // allocsize(dsl.n), then copyelementsdsl. Returns errorcode.
    int32_t copydsl(const vector& x, const vector& dsl) override;
    // Cell i := source.iget(dsl.iget(i)) for i = 1..dsl.n.
    void copyelementsdsl(const vector& source, const vector& dsl);
};

extern template class cellvector<int16_t>;
extern template class cellvector<int32_t>;
extern template class cellvector<bool>;
extern template class cellvector<long double>;
extern template class cellvector<float>;
extern template class cellvector<std::string>;
extern template class smallintcells<int16_t>;
extern template class smallintcells<int32_t>;

// SmallInt cells.
class sivector : public smallintcells<int16_t> {
public:
    sivector() = default;
};

// A first-in-first-out queue in a ring over the allocated cells, sized by the caller with
// allocsize. Its cells hold 32 bits (node numbers above 32767 fit); dt stays smallintdt.
class iqueue : public smallintcells<int32_t> {
public:
    iqueue() = default;

    int32_t head = 1;   // the next position to take from
    int32_t tail = 1;   // the next position to store at
    bool full = false;  // set when the queue had to grow

    void empty() { head = tail = 1; }
    bool isempty() const { return head == tail; }
    // Stores a at tail. When the ring is full (its next position is head), or has no cells,
    // the cells first double (at least 2), the queued values keeping their order, and full
    // becomes true; a failed growth stores nothing (errorcode 1).
    void enqueue(int32_t a);
    // The value at head, head moving on. Callers test isempty first: on an empty queue debug
    // builds assert; others return 0 and change nothing.
    int32_t dequeue();

private:
    int32_t after(int32_t p) const { return p >= allocn ? 1 : p + 1; }
    void grow();
};

// A last-in-first-out stack of SmallInt; its depth is n.
class istack : public sivector {
public:
    istack() = default;

    // append of x's low 16 bits.
    void push(int32_t a);
    // Cell n, then n - 1. Callers test isempty first: on an empty stack debug builds assert;
    // others return 0 and change nothing.
    int32_t pop();
    bool isempty() const { return n == 0; }
    void empty() { n = 0; }
};

// A selection list of 1-based positions; a list without cells stands for all positions.
class dslvector : public sivector {
public:
    dslvector() = default;

    // As the base, then cells 1..num := 1..num (every position, in order).
    int32_t alloc(int32_t num) override;
    // The cell; j itself when the list has no cells.
    long double fget(int32_t j) const override;
    int32_t iget(int32_t j) const override;
    // When the list has no cells, allocsize(xn) (1..xn); a list with cells stays. Returns
    // errorcode.
    int32_t setdefaultvalues(int32_t xn);
};

// One-byte Boolean cells.
class blvector : public cellvector<bool> {
public:
    blvector() { dt = booleandt; }

    // 1 or 0.
    long double fget(int32_t j) const override;
    int32_t iget(int32_t j) const override;
    // Store x > 0.
    void fput(int32_t j, long double x) override;
    void iput(int32_t j, int32_t x) override;
    bool bget(int32_t j) const { return inrange(j) && cell[j - 1]; }
    void bput(int32_t j, bool x) {
        if (inrange(j)) cell[j - 1] = x;
    }
    bool morethan(int32_t i, int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    bool equalto(int32_t i, const void* x) const override;
};

// Extended cells; the numeric routines read cell directly.
class evector : public cellvector<long double> {
public:
    evector() { dt = extendeddt; }

    long double fget(int32_t j) const override;
    // Stores x.
    void fput(int32_t j, long double x) override;
    // The cell rounded to the nearest integer, halves to even (2147483647 beyond the Integer
    // range, NaN included; -2147483648 below it).
    int32_t iget(int32_t j) const override;
    void iput(int32_t j, int32_t x) override;
    bool morethan(int32_t i, int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    bool morethanval(int32_t i, const void* x) const override;
    bool lessthanval(int32_t i, const void* x) const override;
    // |cell - x| < 1e-15.
    bool equalto(int32_t i, const void* x) const override;
};

// Single cells.
class svector : public cellvector<float> {
public:
    svector() { dt = singledt; }

    long double fget(int32_t j) const override;
    void fput(int32_t j, long double x) override;
    // Rounded as evector.iget.
    int32_t iget(int32_t j) const override;
    void iput(int32_t j, int32_t x) override;
    // The general float text of the widened cell (FloatToStr), cut to 20 characters.
    std::string sget(int32_t j) const override;
    // The text converted with the program-wide decimal separator; the cell is unchanged when
    // the text is no number of Single range.
    void sput(int32_t j, const std::string& x) override;
    bool morethan(int32_t i, int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    bool morethanval(int32_t i, const void* x) const override;
    bool lessthanval(int32_t i, const void* x) const override;
    // |cell - x| < 1e-7.
    bool equalto(int32_t i, const void* x) const override;

    // Cells 1..n := 1E38 (missing).
    void nafill();
    // idx := 1 and maxval := cell 1, then every later cell that is greater replaces them (no
    // missing-value test).
    void getlargest(int32_t& idx, float& maxval) const;
    // With mean and population standard deviation sd of the cells below 1e37 (one pass,
    // running mean): sd < 1e-7 gives errorcode 1 and every cell := cell - mean + m; otherwise
    // every cell below 1e37 := (cell - mean + m) * s / sd. Returns errorcode.
    int32_t standardize(long double m, long double s);
};

// Text labels. Without labels, sget numbers the positions (prefix + i) or, with returnblank,
// gives "".
class lvector : public cellvector<std::string> {
public:
    lvector() { dt = labeldt; }

    std::string prefix;  // at most its first 10 characters are used
    bool returnblank = false;

    // The label when labels exist ("" outside them); otherwise "" with returnblank, else
    // prefix + i in decimal.
    std::string sget(int32_t i) const override;
    std::string lget(int32_t i) const { return sget(i); }
    // Without labels, n empty labels are allocated first; label i := the first 256 characters
    // of s. A position outside the labels writes nothing.
    void sput(int32_t i, const std::string& s) override;
    void lput(int32_t i, const std::string& s) { sput(i, s); }
    // Ordinal, case-sensitive comparisons (UTF-8 byte order).
    bool morethan(int32_t i, int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    bool morethanval(int32_t i, const void* x) const override;
    bool lessthanval(int32_t i, const void* x) const override;
    // Label i equals the text at x, both compared on their first 255 characters.
    bool equalto(int32_t i, const void* x) const override;
    // The first position 1..n whose label is exactly the text at x; 0 when none. Answered from
    // an index of the labels, with the same result as scanlookup.
    int32_t lookup(const void* x) const override;
    // The same by a linear scan.
    int32_t scanlookup(const std::string& x) const;
    int32_t append(const void* x) override;
    // Releases the labels; n := x.n; when x has cells and n > 0, allocsize(n) and label i :=
    // x.sget(i) (a copy of a vector without cells keeps n and numbers its labels). Returns
    // errorcode.
    int32_t copy(const vector& x) override;

    // Appends each of x's labels (x.sget) that no label equals exactly. Returns errorcode.
    int32_t addifnew(const vector& x);
    // allocsize(xn); label i := i in decimal when numeric, else "". Returns errorcode.
    int32_t setdefaultvalues(int32_t xn, bool numeric);
    // Nothing unless every label is a decimal integer; labels exactly 1..n in order are
    // released (sget numbers them again), others get "N" in front. Returns 0.
    int32_t removenumericlabels();
    // Opens fn for reading (opentext, with its message); when it opens and the vector has
    // cells or allocsize(num) succeeds, n := 0 and, until only blanks remain, each non-empty
    // line is appended without its tab characters (leading blanks are skipped with the end
    // test). Returns errorcode.
    int32_t readtextfile(const std::string& fn, int32_t num);
    // Writes "|" and each label to standard output, then a line end.
    void tbl() override;

protected:
    void cellschanged() override { indexed_ = false; }

private:
    const std::string& label(int32_t i) const;
    void buildindex() const;

    // First position of each label over 1..indexn_, valid while indexed_ and n = indexn_.
    mutable std::unordered_map<std::string, int32_t> index_;
    mutable bool indexed_ = false;
    mutable int32_t indexn_ = 0;
};

// One label vector or selection list per dimension, 1..255 (element 0 unused).
using lvectorarray = std::array<std::unique_ptr<lvector>, 256>;
using dslvectorarray = std::array<std::unique_ptr<dslvector>, 256>;

}  // namespace gravlin
