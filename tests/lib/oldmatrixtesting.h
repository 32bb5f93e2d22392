// Helpers of the older header and matrix tests: header bytes written as hex text, the dataset
// files of the golden 2 x 3 matrix, a fixed clock and a Single matrix built on the older base.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "lib/uheader.h"
#include "lib/umatrix.h"
#include "texttesting.h"

namespace gravlin::testing {

// The bytes of hex text such as "05 44 0A"; blanks are ignored.
inline std::string hex(const std::string& text) {
    std::string bytes;
    std::string digits;
    for (const char c : text) {
        if (c == ' ') continue;
        digits.push_back(c);
        if (digits.size() == 2) {
            bytes.push_back(static_cast<char>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

// The clock the golden headers were stamped with: 2024-03-05, a Tuesday.
inline void setgoldenclock() {
    setclockhook([] { return clockdate{2024, 3, 5}; });
}

// The golden 2 x 3 Single matrix titled "T" with columns a, b, c and rows r1, r2, as the 6000
// layout holds it (51 bytes), and its data file holding cells 1..6.
inline std::string golden6000() {
    return hex(
        "05 44 41 54 45 3A 18 00 03 00 05 00 03 00 03 00 07 02 00 03 00 02 00 01 54 01 01"
        "02 00 61 00 02 00 62 00 02 00 63 00 04 00 72 00 31 00 04 00 72 00 32 00");
}
inline std::string goldendata() {
    return hex("00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40 00 00 A0 40 00 00 C0 40");
}

// A Single matrix on the older base, standing in for the older Single matrix.
class singlematrix : public matrix {
public:
    singlematrix() {
        dt = singledt;
        df.outdf.dt = singledt;
    }
    long double fget(int32_t i, int32_t j) const override {
        return allocated(i, j) ? rowcells<float>(i)[j - 1] : 0;
    }
    int32_t iget(int32_t i, int32_t j) const override {
        const long double v = fget(i, j);
        return v < 2147483647.0L ? static_cast<int32_t>(std::nearbyint(v)) : 2147483647;
    }
    void fput(int32_t i, int32_t j, long double x) override {
        if (allocated(i, j)) rowcells<float>(i)[j - 1] = static_cast<float>(x);
    }
    void iput(int32_t i, int32_t j, int32_t x) override { fput(i, j, x); }
};

// Fills m (allocated to the size of values) row by row.
template <class M>
void fillrows(M& m, std::initializer_list<std::initializer_list<long double>> values) {
    const int32_t rows = static_cast<int32_t>(values.size());
    const int32_t cols = static_cast<int32_t>(values.begin()->size());
    ASSERT_EQ(m.allocsize(rows, cols), 0);
    int32_t i = 0;
    for (const auto& row : values) {
        ++i;
        int32_t j = 0;
        for (const long double v : row) m.fput(i, ++j, v);
    }
}

// Sets labels 1..count of v from texts.
inline void setlabels(lvector& v, std::initializer_list<const char*> texts) {
    ASSERT_EQ(v.allocsize(static_cast<int32_t>(texts.size())), 0);
    int32_t i = 0;
    for (const char* t : texts) v.sput(++i, t);
}

}  // namespace gravlin::testing
