// The real and Boolean vectors: tdvec (Double), tsvec (Single: node attributes, most layout and
// centrality results), tevec (Extended: eigenvalues and the eigen routines' work vectors) and
// tbvec (Boolean, one byte per cell), and tedgelist, a Single vector of tie values with the two
// endpoints of every tie. They differ only in their cell type and in a few conversions, so the
// cell store and the numeric conversions live in two templates they share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utivec.h"
#include "lib/utvec.h"

namespace gravlin {

// A store of cells of type T at positions 1..allocn (element 0 unused): the allocation, raw
// access and reordering that every member of the family shares.
template <class T>
class tcellvec : public tvec {
public:
    std::vector<T> cell;

    ~tcellvec() override;

    using tvec::allocate;

    // num <= 0 releases the cells; otherwise num + 1 elements, contents kept; cells 1..num set
    // to 0 when asked. Throws allocationerror. Returns true.
    bool allocate(int32_t num, bool zero) override;
    int32_t getallocn() const override;
    // Cells exist and num <= allocn.
    bool hasval(int32_t num) const override;
    // allocate(num, false); new cells are always 0.
    bool reallocate(int32_t num, bool zero) override;
    // Address of cell 1 (nullptr without cells).
    void* vptr() const override;
    void dealloc() override;
    // Stores the raw T at x.
    void put(int32_t j, const void* x) override;
    // x > 0 resizes to x cells; x <= 0 does nothing.
    void setallocn(int32_t x) override;
    void swap(int32_t i, int32_t j) override;
    // Cells 1..num become 0 (num -1: n, or allocn when n is 0).
    void zerofill(int32_t num) override;

protected:
    // A cell position within the store (a caller contract, checked in debug builds).
    std::size_t at(int32_t j) const;
    // n + 1, first growing by one cell when n has reached allocn; x into cell n; returns n.
    int32_t appendcell(T x);
    // Sized to x's allocn, n := x's n, cell i := value(i) for i = 1..n. False when x holds no
    // cells.
    template <class Value>
    bool copycells(const tvec& x, Value value);
    // Cell i becomes value(dsl[i]), sized to dsl's length. dsl's length; 0 when x holds no
    // cells; -1 when the cells cannot be sized.
    template <class Value>
    int32_t copycellsdsl(const tvec& x, const tdsl& dsl, Value value);
};

// The numeric members: real conversions of cells of type T.
template <class T>
class trealvec : public tcellvec<T> {
public:
    // The variant converted to a real (std::runtime_error when it does not convert), appended.
    int32_t append(const tvariant& x) override;
    // False when x holds no cells; otherwise sized to x's allocn, n := x's n and cell i := x's
    // fget(i).
    bool copy(const tvec& x) override;
    // Cell i := x's fget(dsl[i]).
    int32_t copydsl(const tvec& x, const tdsl& dsl) override;
    // Exact.
    bool equal(int32_t i, int32_t j) const override;
    long double fget(int32_t j) const override;
    // Rounded half-to-even, cut to 32 bits; 0 for a missing value.
    int32_t iget(int32_t j) const override;
    bool lessthan(int32_t i, int32_t j) const override;
    // First position whose cell equals x converted to T; 0 when none or x does not convert.
    int32_t lookup(const tvariant& x) const override;
    bool morethan(int32_t i, int32_t j) const override;
    // FloatToStr of the cell.
    std::string sget(int32_t j) const override;
    tvariant vget(int32_t j) const override;
    void fput(int32_t j, long double x, long double def = 0) override;
    void iput(int32_t j, int32_t x, int32_t def = 0) override;
    // s as a real (following the decimal separator); when s is not a number, def instead (a
    // bad def throws "Not a valid floating point value: " + def).
    void sput(int32_t j, const std::string& s, const std::string& def) override;
    // The variant converted to a real; std::runtime_error when it does not convert.
    void vput(int32_t j, const tvariant& x) override;
};

extern template class tcellvec<double>;
extern template class tcellvec<float>;
extern template class tcellvec<long double>;
extern template class tcellvec<uint8_t>;
extern template class trealvec<double>;
extern template class trealvec<float>;
extern template class trealvec<long double>;

// Double cells; a cell of 1E38 or more is missing (isna).
class tdvec : public trealvec<double> {
public:
    tdvec();

    // False when x holds no cells or the cells cannot be sized; otherwise sized to x's length
    // and filled by copyvals.
    bool copy(const tvec& x) override;
    // The Double sum of the cells of lw..hg below 1E37 (hg 0 means n), a Double variant even
    // when there are none.
    tvariant getsum(int32_t lw, int32_t hg) const override;

    double getvalue(int32_t i) const { return cell[at(i)]; }
    void setvalue(int32_t i, double x) { cell[at(i)] = x; }

    // From a Double vector: its cells 1..x.n as one block (this vector must have that many
    // cells). From any other: cell i := x's value as a real for i = 1..n of this vector.
    void copyvals(const tvec& x);
    // Every cell 1..n changes sign when more than n div 2 of them are negative.
    void positivize();
};

// Single cells; a cell of 1E37 or more is missing, and cells within 1e-4 are equal.
class tsvec : public trealvec<float> {
public:
    tsvec();

    // Within 1e-4 (fequal).
    bool equal(int32_t i, int32_t j) const override;
    // The cell >= 1E37.
    bool isna(int32_t j) const override;
    // Cells 1..n (1..allocn when n is 0) become 1E38.
    void nafill() override;
    // Cells 1..n of 1E37 or more become newval.
    void recodena(float newval) override;
    // The cell with 3 decimals and a point, no padding; missingtext for a missing cell.
    std::string sget(int32_t j) const override;

    double getvalue(int32_t i) const { return cell[at(i)]; }
    // x rounded to Single.
    void setvalue(int32_t i, double x) { cell[at(i)] = static_cast<float>(x); }

    // Scales the cells 1..n below 1E37 to Euclidean length desired; nothing when it is 0.
    void normalize(long double desired);
    // Divides the cells 1..n below 1E37 by the largest of them, when that is positive.
    void max1();
    // The number of negative cells among 1..n; mostlynegative: more than n div 2.
    int32_t negcount() const;
    bool mostlynegative() const;
    // Copies cells 1..num (num 0 means this vector's n) of x as one block; both vectors must
    // have num cells.
    void movefrom(const tsvec& x, int32_t num);
    // j beyond allocn: the cells grow to j, n is raised to j, and cell j := s. Otherwise s is
    // added to cell j.
    void AllocateAndAdd(int32_t j, float s);
};

// Extended cells (the full 80 bits); a cell of 1E38 or more is missing (isna).
class tevec : public trealvec<long double> {
public:
    tevec();

    // Cells 1..n of 1E37 or more become newval.
    void recodena(float newval) override;

    long double getvalue(int32_t i) const { return cell[at(i)]; }
    void setvalue(int32_t i, long double x) { cell[at(i)] = x; }

    // Divides cells 1..n by their Euclidean length, unless it is 1e-9 or less.
    void norm2unitlength();
};

// Boolean cells, one byte (0 or 1) each, so that block reads and vptr work.
class tbvec : public tcellvec<uint8_t> {
public:
    tbvec();

    // The variant converted to a Boolean (std::runtime_error when it does not convert),
    // appended.
    int32_t append(const tvariant& x) override;
    // False when x holds no cells; otherwise sized to x's allocn, n := x's n and cell i := x's
    // iget(i) <> 0.
    bool copy(const tvec& x) override;
    // Cell i := x's iget(dsl[i]) <> 0.
    int32_t copydsl(const tvec& x, const tdsl& dsl) override;
    bool equal(int32_t i, int32_t j) const override;
    // 1 for true, 0 for false.
    long double fget(int32_t j) const override;
    int32_t iget(int32_t j) const override;
    // False before true.
    bool lessthan(int32_t i, int32_t j) const override;
    // First position holding x converted to a Boolean; 0 when none or x does not convert.
    int32_t lookup(const tvariant& x) const override;
    bool morethan(int32_t i, int32_t j) const override;
    // "True" or "False".
    std::string sget(int32_t j) const override;
    tvariant vget(int32_t j) const override;
    // x > 0.
    void fput(int32_t j, long double x, long double def = 0) override;
    void iput(int32_t j, int32_t x, int32_t def = 0) override;
    // True for "TRUE" or "YES" in any case, false for anything else; def is not used.
    void sput(int32_t j, const std::string& s, const std::string& def) override;
    // The variant converted to a Boolean; std::runtime_error when it does not convert.
    void vput(int32_t j, const tvariant& x) override;

    bool getvalue(int32_t i) const { return cell[at(i)] != 0; }
    void setvalue(int32_t i, bool x) { cell[at(i)] = x ? 1 : 0; }
};

// A list of weighted ties: tie i joins id[i] and jd[i] with the value in Single cell i.
class tedgelist : public tsvec {
public:
    tivec id;  // first endpoints
    tivec jd;  // second endpoints

    tedgelist() = default;

    using tvec::allocate;

    // Sizes the values and both endpoint vectors the same way; true when all three succeed.
    bool allocate(int32_t num, bool zero) override;
    // Releases the cells of all three.
    void dealloc() override;
    // n := 0, cells kept.
    void clear() { n = 0; }
    // n + 1; id[n] := i, jd[n] := j, cell n := x. The list must already have the cells.
    void addtie(int32_t i, int32_t j, float x);
};

}  // namespace gravlin
