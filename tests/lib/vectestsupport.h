// Test support for the vector and matrix suites: cell files built byte by byte (little-endian,
// never through the cell-file writer), the bytes a writer leaves, and small test-only vectors of
// Single, Double and text cells, so that the generic operations of tvec can be tested on more
// than one kind of cell.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/ufile.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/utvec.h"
#include "support/tempfolder.h"

namespace gravlin::testing {

using bytes = std::vector<uint8_t>;

inline bytes le(uint64_t v, int width) {
    bytes b;
    for (int i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}
inline bytes i16(int16_t v) {
    return le(static_cast<uint16_t>(v), 2);
}
inline bytes i32(int32_t v) {
    return le(static_cast<uint32_t>(v), 4);
}
inline bytes f32(float v) {
    return le(std::bit_cast<uint32_t>(v), 4);
}
inline bytes cat(std::initializer_list<bytes> parts) {
    bytes all;
    for (const bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A file of the given bytes in a folder of its own, removed with the object; open() gives a
// cell file of type dt reading it.
class cellfixture {
public:
    // Writes the bytes to cells.dat and opens them for reading as cells of type dt.
    ufile& open(const bytes& content, datatype dt) {
        const std::string name = folder_.path("cells.dat");
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        file_.open(name, 'I');
        file_.dt = dt;
        return file_;
    }

private:
    tempfolder folder_;
    ufile file_;
};

// What a writer puts into a new cell file opened as type dt: its result, the file's type after
// the write and the bytes.
struct saved {
    bool result = false;
    datatype filetype = nodt;
    bytes content;
};

template <class Write>
saved savewith(datatype dt, Write write) {
    tempfolder folder;
    const std::string name = folder.path("cells.dat");
    ufile f;
    f.open(name, 'W');
    f.dt = dt;
    saved out;
    out.result = write(f);
    out.filetype = f.dt;
    f.closeufile();
    const std::string text = readbytes(name);
    out.content = bytes(text.begin(), text.end());
    return out;
}

// A minimal concrete vector of real cells: typed access only, so that every other operation
// runs through the generic forms of tvec.
template <class T, datatype D>
class realtestvec : public tvec {
public:
    std::vector<T> cell;

    realtestvec() { dt = D; }
    ~realtestvec() override { dealloc(); }
    using tvec::allocate;

    bool allocate(int32_t num, bool zero) override {
        if (num <= 0) {
            dealloc();
            return true;
        }
        resizecells(cell, num);
        if (zero) std::fill(cell.begin() + 1, cell.end(), T(0));
        return true;
    }
    bool equal(int32_t i, int32_t j) const override { return cell[at(i)] == cell[at(j)]; }
    long double fget(int32_t j) const override { return cell[at(j)]; }
    int32_t getallocn() const override {
        return cell.empty() ? -1 : static_cast<int32_t>(cell.size()) - 1;
    }
    bool hasval(int32_t num) const override { return !cell.empty() && num <= getallocn(); }
    int32_t iget(int32_t j) const override {
        return static_cast<int32_t>(std::nearbyint(cell[at(j)]));
    }
    bool lessthan(int32_t i, int32_t j) const override { return cell[at(i)] < cell[at(j)]; }
    bool morethan(int32_t i, int32_t j) const override { return cell[at(i)] > cell[at(j)]; }
    bool reallocate(int32_t num, bool) override { return allocate(num, false); }
    std::string sget(int32_t j) const override { return FloatToStr(cell[at(j)]); }
    tvariant vget(int32_t j) const override { return tvariant(cell[at(j)]); }
    void* vptr() const override { return cell.size() > 1 ? const_cast<T*>(&cell[1]) : nullptr; }
    void dealloc() override {
        releasecells(cell);
        n = 0;
    }
    void fput(int32_t j, long double x, long double = 0) override {
        cell[at(j)] = static_cast<T>(x);
    }
    void iput(int32_t j, int32_t x, int32_t = 0) override { cell[at(j)] = static_cast<T>(x); }
    void put(int32_t j, const void* x) override { std::memcpy(&cell[at(j)], x, sizeof(T)); }
    void setallocn(int32_t x) override {
        if (x > 0) resizecells(cell, x);
    }
    void sput(int32_t j, const std::string& s, const std::string&) override {
        cell[at(j)] = static_cast<T>(StrToFloat(s));
    }
    void vput(int32_t j, const tvariant& x) override {
        long double v = 1E38L;
        cell[at(j)] = static_cast<T>(x.tryreal(v) ? v : 1E38L);
    }

    static std::size_t at(int32_t j) { return static_cast<std::size_t>(j); }
};

using testsvec = realtestvec<float, singledt>;
using testdvec = realtestvec<double, doubledt>;

// A minimal vector of text cells.
class testtextvec : public tvec {
public:
    std::vector<std::string> cell;

    testtextvec() { dt = stringdt; }
    ~testtextvec() override { dealloc(); }
    using tvec::allocate;

    bool allocate(int32_t num, bool) override {
        if (num <= 0) {
            dealloc();
            return true;
        }
        resizecells(cell, num);
        return true;
    }
    bool equal(int32_t i, int32_t j) const override { return cell[at(i)] == cell[at(j)]; }
    int32_t getallocn() const override {
        return cell.empty() ? -1 : static_cast<int32_t>(cell.size()) - 1;
    }
    bool hasval(int32_t num) const override { return !cell.empty() && num <= getallocn(); }
    bool lessthan(int32_t i, int32_t j) const override { return cell[at(i)] < cell[at(j)]; }
    bool morethan(int32_t i, int32_t j) const override { return cell[at(i)] > cell[at(j)]; }
    bool reallocate(int32_t num, bool zero) override { return allocate(num, zero); }
    std::string sget(int32_t j) const override { return cell[at(j)]; }
    tvariant vget(int32_t j) const override { return tvariant(cell[at(j)]); }
    void dealloc() override {
        releasecells(cell);
        n = 0;
    }
    void put(int32_t j, const void* x) override {
        cell[at(j)] = *static_cast<const std::string*>(x);
    }
    void setallocn(int32_t x) override {
        if (x > 0) resizecells(cell, x);
    }
    void sput(int32_t j, const std::string& s, const std::string&) override { cell[at(j)] = s; }
    void swap(int32_t i, int32_t j) override { std::swap(cell[at(i)], cell[at(j)]); }
    void vput(int32_t j, const tvariant& x) override { cell[at(j)] = x.asstring(); }

    static std::size_t at(int32_t j) { return static_cast<std::size_t>(j); }
};

// Fills a vector with values through vput, sizing it first.
template <class V, class T>
void setvalues(V& v, std::initializer_list<T> values) {
    v.allocsize(static_cast<int32_t>(values.size()), true);
    int32_t j = 0;
    for (const T& x : values) v.vput(++j, tvariant(x));
}

// Sizes an integer vector to the values and stores them.
inline void setints(tivec& v, std::initializer_list<int32_t> values) {
    v.allocsize(static_cast<int32_t>(values.size()), true);
    int32_t j = 0;
    for (int32_t x : values) v.setvalue(++j, x);
}

// The cells 1..n of an integer vector; empty when it has none.
inline std::vector<int32_t> intsof(const tivec& v) {
    return v.n <= 0 ? std::vector<int32_t>{}
                    : std::vector<int32_t>(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// The cells 1..n of a vector as reals.
inline std::vector<long double> realsof(const tvec& v) {
    std::vector<long double> values;
    for (int32_t j = 1; j <= v.n; ++j) values.push_back(v.fget(j));
    return values;
}

}  // namespace gravlin::testing
