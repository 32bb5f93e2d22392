// Integer vectors and what is built on their cells: node lists, partitions, permutations and
// frequency tables (tivec), a circular queue for breadth-first searches (tiqueue), a stack
// (tistack) and the selection list every matrix keeps for its rows, columns and levels (tdsl).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "lib/utvec.h"

namespace gravlin {

// The set operations of Assign, named as the class library's list assignment names them.
enum TListAssignOp : uint8_t { laCopy, laAnd, laOr, laXor, laSrcUnique, laDestUnique };

// A position with a random key.
struct indexvalue {
    int32_t index = 0;
    float value = 0;
};

class tivec : public tvec {
public:
    arrayofinteger cell;                        // element 0 unused
    int32_t current = 0;                        // the value at the iteration position
    std::unordered_map<int32_t, int32_t> dict;  // filled only by hashset, never kept in step

    // The integer missing value.
    static constexpr int32_t missinginteger = 2147483647;

    tivec();
    ~tivec() override;

    using tvec::allocate;
    using tvec::getunion;
    using tvec::indexoflargest;
    using tvec::insertbefore;
    using tvec::sortby;

    // ---- Replaced virtual operations, in slot order ------------------------------------------

    // num <= 0 releases the cells; otherwise num + 1 elements, contents kept, new ones 0; cells
    // 1..num zeroed when asked. Throws allocationerror. Returns true.
    bool allocate(int32_t num, bool zero) override;
    // The variant converted to an Integer (the missing value when it does not convert), then
    // iappend.
    int32_t append(const tvariant& x) override;
    // From an integer vector by copytivec; from any other vector with cells: sized to its
    // allocn, n := its n, every position its iget. Without cells: true and nothing changed.
    bool copy(const tvec& x) override;
    int32_t copydsl(const tvec& x, const tdsl& dsl) override;
    bool equal(int32_t i, int32_t j) const override;
    bool equalsv(int32_t i, const tvariant& x) const override;
    long double fget(int32_t j) const override;
    // The value right-aligned in 7 characters.
    std::string formatted(int32_t j) const override;
    int32_t getallocn() const override;
    // Cells exist, allocn > 0 and num < allocn (0 asks whether any cells exist).
    bool hasval(int32_t num) const override;
    int32_t iget(int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    // Reads n cells (growing to n when needed) stored in f's datatype: byte and smallint
    // widened; single and extended rounded half-to-even, missing values as 0; integer as they
    // are; a node list (count, then positions) gives 1 at each listed position in 1..n and 0
    // elsewhere, positions outside 1..n being skipped. Any other datatype and a negative count
    // read nothing and fail. Returns true with errorcode 0 on success, else errorcode 1.
    // Throws ioerror when the file ends early.
    bool load(ufile& f) override;
    // Column c of an nr x nc block into cells 1..nr, which must already exist: with fewer
    // cells nothing is read and errorcode is 1. n is left as it is. Returns errorcode = 0.
    bool loadcol(ufile& f, int32_t c, int32_t nc, int32_t nr) override;
    int32_t lookup(const tvariant& x) const override;
    bool morethan(int32_t i, int32_t j) const override;
    // When idx < n: idx + 1, current := cell idx, true; otherwise idx := 0, false.
    bool MoveNext() override;
    // allocate(num, false), new cells zeroed when asked.
    bool reallocate(int32_t num, bool zero) override;
    std::string sget(int32_t j) const override;
    tvariant vget(int32_t j) const override;
    void* vptr() const override;
    void dealloc() override;
    void DeleteJth(int32_t j) override;
    // x rounded to the nearest integer (halves to even).
    void fput(int32_t j, long double x, long double def = 0) override;
    void iput(int32_t j, int32_t x, int32_t def = 0) override;
    // num -1 means n, or allocn when n is 0; grows to num when needed; 1..num and n := num.
    void one2n(int32_t num) override;
    void put(int32_t j, const void* x) override;
    // x > 0 resizes to x cells; x <= 0 releases them.
    void setallocn(int32_t x) override;
    // s as an Integer; when s is not one, def instead (a bad def throws "Not a valid integer: ").
    void sput(int32_t j, const std::string& s, const std::string& def) override;
    void swap(int32_t i, int32_t j) override;
    // The variant converted to an Integer; the missing value when it does not convert.
    void vput(int32_t j, const tvariant& x) override;
    // Cells 1..num become 0 (num -1: n, or allocn when n is 0).
    void zerofill(int32_t num) override;

    // ---- Typed access ------------------------------------------------------------------------

    int32_t getvalue(int32_t i) const { return cell[static_cast<std::size_t>(i)]; }
    void setvalue(int32_t i, int32_t x) { cell[static_cast<std::size_t>(i)] = x; }
    // Cell n.
    int32_t last() const;

    // ---- Appending and inserting -------------------------------------------------------------

    // n + 1, growing by one cell when full; stores x; returns n.
    int32_t iappend(int32_t x);
    // Appends x when not 0; returns the new length, or 0 when nothing was appended.
    int32_t addifnonzero(int32_t x);
    // The position of x when present, else iappend(x).
    int32_t iappendifnew(int32_t x);
    // x at position abs(k), growing to n + 1 when full; later cells move up. Returns k.
    int32_t insertbefore(int32_t k, int32_t x);

    // ---- Searching ---------------------------------------------------------------------------

    // First position holding x; 0 when none.
    int32_t ilookup(int32_t x) const;
    int32_t indexof(int32_t x) const { return ilookup(x); }
    bool contains(int32_t x) const { return ilookup(x) > 0; }
    // Same length and the same value at every position.
    bool isidentical(const tivec& b) const;

    // ---- Deleting, iterating, filling, copying -----------------------------------------------

    // Removes every cell equal to v, keeping the order of the rest.
    void iDeletevalue(int32_t v);
    // As MoveNext, returning current (0 at the end).
    int32_t getnextvalue();
    void setdefaultvalues(int32_t num) { one2n(num); }
    // When x holds cells: sized to x's allocn, n := x's n, cells 1..allocn copied as one block.
    // A refused sizing sets errorcode 1 and returns false.
    bool copytivec(const tivec& x);

    // ---- Set operations ----------------------------------------------------------------------

    // With ListB: this vector first becomes a copy of ListA and ListB is the operand; without:
    // ListA is the operand. laCopy: the operand's values; laAnd: values not in it removed; laOr:
    // its new values appended; laXor: values in it removed, then its values not present before
    // appended; laSrcUnique: values in it removed; laDestUnique: its values not present here,
    // taken from its last position to its first.
    void Assign(const tivec& ListA, TListAssignOp op = laCopy, const tivec* ListB = nullptr);
    // The older build's form: mode 0 copies a, mode 2 joins a and b keeping repeats; other
    // modes change nothing.
    void assign(const tivec& a, int32_t mode, const tivec& b);
    // Clears this vector, then appends, when new, every value of a and then of b; returns n.
    int32_t getunion(const tivec& a, const tivec& b);

    // ---- Dictionary --------------------------------------------------------------------------

    // Adds cell i -> i for i = 1..n; a value already a key throws "Duplicates not allowed".
    void hashset();
    // The position stored for x; 0 when x is not a key.
    int32_t hashlookup(int32_t x) const;

    // ---- Partitions and frequencies ----------------------------------------------------------

    // Values replaced by 1..k in ascending order of the old values (into target when given,
    // sized to n); returns k.
    int32_t renumber(tivec* target = nullptr);
    // As renumber; cnt[k] is the size of class k and cnt's length k.
    int32_t renumberandcount(tivec& cnt, tivec* target = nullptr);
    // Values replaced by their class number in order of first appearance; returns the count.
    int32_t simplerenumber();
    // Renumbers by first appearance; when combinesingletons, every class of size 1 joins the
    // class of the first singleton and the vector is renumbered again. Returns the count.
    int32_t renumberandcombine(bool combinesingletons);
    // The distinct values in order of first appearance into value (when given) and their
    // counts into freq; both get length k. Returns true.
    bool frequencies(tivec& freq, tivec* value = nullptr);
    // freq[k] := number of cells equal to l[k]; cells not in l counted at freq[0]; freq's
    // length becomes l's. Returns true.
    bool updatefrequencies(tivec& freq, const tivec& l);
    int32_t numdistinct() const;
    // Sum of v[cell i] over the positions, as a Double (v indexed by the vector's values).
    double Sum(const arrayofsingle& v) const;
    // Position of the largest value other than the missing value; 1 when there is none.
    int32_t indexoflargest() const;

    // ---- Sorting and permuting ---------------------------------------------------------------

    // Shell sort of this vector's values (positions into c) by c's cells at those positions,
    // compared with c's lessthan/morethan; 'D' or 'd' descending.
    void sortby(char direction, const tvec& c);
    // reset reseeds from the clock; then for i = 1..n cell i is swapped with a cell drawn
    // uniformly from i..n.
    void randomlypermute(bool reset);
    // reset reseeds; the vector becomes the positions 1..n ordered by keys drawn in [0, 1),
    // descending.
    void randomlypermute2(bool reset);
    // reset reseeds; a key in [0, 1) is drawn for every value 1..n and the cells are sorted by
    // the keys of their values, descending (the values must lie in 1..n).
    void sortrandomly(bool reset);

private:
    void shellsortbykeys(const std::vector<float>& key, bool descending);
    void removeif(const std::vector<bool>& remove);
};

// A circular first-in-first-out queue in cells 1..allocn; the caller allocates it first. When
// it fills, the cells double (order kept) and full becomes true.
class tiqueue : public tivec {
public:
    int32_t head = 1;
    int32_t tail = 1;
    bool full = false;  // set when the queue had to grow

    tiqueue() = default;

    // 0 when empty; otherwise the value at head, head advancing (wrapping from allocn to 1).
    virtual int32_t dequeue();
    // x at tail, tail advancing (wrapping from allocn to 1).
    virtual void enqueue(int32_t x);

    void empty() { head = tail = 1; }
    bool isempty() const { return head == tail; }

private:
    void grow();
};

// A last-in-first-out stack; its depth is n.
class tistack : public tivec {
public:
    tistack() = default;

    // Cell n, n - 1. Only when not empty.
    virtual int32_t pop();
    // append(x).
    virtual void push(int32_t x);

    bool isempty() const { return n == 0; }
    void empty() { n = 0; }
};

// The selection list of a matrix: an ordered list of positions, all positions in order when
// allocated.
class tdsl : public tivec {
public:
    using tvec::allocate;

    // The integer allocation without zeroing, then one2n(num).
    bool allocate(int32_t num, bool zero) override;
    // Removes position i when 1 <= i <= n.
    void removenth(int32_t i);
    // Removes the first entry equal to x and returns its former position; 0 when absent.
    int32_t FindAndRemove(int32_t x);
};

// Exchanges the contents of two integer vectors.
void swapcontents(tivec& a, tivec& b);

}  // namespace gravlin
