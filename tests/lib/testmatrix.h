// A minimal concrete matrix for the suites of the matrix base: Single cells in rows 1..allocnr
// (row 0 empty), columns 0..allocnc, a missing value of 1e37, and nothing beyond allocation and
// typed cell access, so that every other operation runs through the generic forms of tmat.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/utmat.h"

namespace gravlin::testing {

class testmat : public tmat {
public:
    arrayofarrayofsingle cell;

    testmat() {
        dt = singledt;
        vmissing = tvariant(1e37);
    }
    ~testmat() override { deallocate(); }

    using tmat::vget;
    using tmat::vput;

    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override {
        errorcode = 0;
        if (!resizematrixcells(cell, 1, xnr, xnc)) {
            allocationfailed();
            return false;
        }
        allocnr = xnr;
        allocnc = xnc;
        allocnm = 1;
        if (setsize) setdim(xnr, xnc, xnm, false);
        vptr = cell.data();
        if (zfill)
            for (std::size_t i = 1; i < cell.size(); ++i)
                std::fill(cell[i].begin(), cell[i].end(), 0.0f);
        return true;
    }
    void deallocate() override {
        arrayofarrayofsingle().swap(cell);
        allocnr = allocnc = 0;
        vptr = nullptr;
    }
    long double fget(int32_t i, int32_t j) const override { return at(i, j); }
    int32_t iget(int32_t i, int32_t j) const override {
        return static_cast<int32_t>(std::nearbyint(at(i, j)));
    }
    tvariant vget(int32_t i, int32_t j) const override { return tvariant(at(i, j)); }
    void* mptr() const override {
        return cell.empty() ? nullptr : const_cast<void*>(static_cast<const void*>(cell.data()));
    }
    void* rptr(int32_t i) const override { return const_cast<float*>(&at(i, 1)); }
    void fput(int32_t i, int32_t j, long double x) override { at(i, j) = static_cast<float>(x); }
    void iput(int32_t i, int32_t j, int32_t x) override { at(i, j) = static_cast<float>(x); }
    void vput(int32_t i, int32_t j, const tvariant& x) override { at(i, j) = x.assingle(); }

    // Sizes the matrix to the rows given (dimensions set) and stores them.
    void setrows(std::initializer_list<std::initializer_list<float>> rows) {
        const auto width = rows.size() == 0 ? 0 : rows.begin()->size();
        allocsize(static_cast<int32_t>(rows.size()), static_cast<int32_t>(width));
        int32_t i = 0;
        for (const auto& row : rows) {
            ++i;
            int32_t j = 0;
            for (float x : row) at(i, ++j) = x;
        }
    }

    // Cells 1..nr x 1..nc row by row.
    std::vector<std::vector<float>> rows() const {
        std::vector<std::vector<float>> all;
        for (int32_t i = 1; i <= nr; ++i)
            all.emplace_back(cell[static_cast<std::size_t>(i)].begin() + 1,
                             cell[static_cast<std::size_t>(i)].begin() + 1 + nc);
        return all;
    }

private:
    float& at(int32_t i, int32_t j) {
        return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    const float& at(int32_t i, int32_t j) const {
        return cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
};

// Sets the labels of a label vector.
inline void setlabels(tstrvec& v, std::initializer_list<const char*> labels) {
    v.allocsize(static_cast<int32_t>(labels.size()), true);
    int32_t j = 0;
    for (const char* s : labels) v.setvalue(++j, s);
}

// Texts 1..n of a label vector.
inline std::vector<std::string> labelsof(const tstrvec& v) {
    std::vector<std::string> texts;
    for (int32_t j = 1; j <= v.n; ++j) texts.push_back(v.getvalue(j));
    return texts;
}

}  // namespace gravlin::testing
