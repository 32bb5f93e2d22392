// The string matrix: a text in every cell, for tables whose cells mix numbers and words (the
// batch language builds its attribute tables in one). Numeric access converts the texts; a cell
// whose text is not a number (or is a missing word, or empty) reads as missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utmat.h"

namespace gravlin {

class tstrmat : public tmat {
public:
    // Rows 1..allocnr of columns 0..allocnc; row 0 stays empty.
    std::vector<std::vector<std::string>> cell;

    // No cells, dt stringdt.
    tstrmat();
    ~tstrmat() override;

    // The string matrix's own sizing entry (the overloads of the base are not used on it):
    // rows 1..xnr of columns 0..xnc, keeping surviving texts (new cells empty); allocnr,
    // allocnc := xnr, xnc; with size nr, nc := xnr, xnc. errorcode 0 and true; when the cells
    // cannot be had: freed, errorcode 1, sizes 0, false.
    bool alloc(int32_t xnr, int32_t xnc, bool size);

    // ---- Replaced virtual operations, in slot order ------------------------------------------
    // Cell access is a caller contract: the cell lies within the allocation.

    // alloc(xnr, xnc, setsize), then with zfill zerofill(true) (every cell "0"); xnm is not
    // used.
    bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill) override;
    // The text as a number (getnumber): missing words, empty and bad texts give 1e38.
    long double fget(int32_t i, int32_t j) const override;
    // The text as an Integer; throws std::runtime_error "Not a valid integer: " + text.
    int32_t iget(int32_t i, int32_t j) const override;
    // fget(i, j) < 1e37: a text that is not a number is missing, and the test never throws.
    bool isvalid(int32_t i, int32_t j) const override;
    void* mptr() const override;
    // Address of cell (i, 1).
    void* rptr(int32_t i) const override;
    // A text variant.
    tvariant vget(int32_t i, int32_t j) const override;
    // Frees the cells; allocnr = allocnc = 0.
    void deallocate() override;
    // The general float text of x.
    void fput(int32_t i, int32_t j, long double x) override;
    // The decimal text of x.
    void iput(int32_t i, int32_t j, int32_t x) override;
    // "NA" into every cell of 1..nr x 1..nc (diagok is not consulted).
    void nafill(bool diagok) override;
    // The matrix becomes its transpose: cells, nr and nc, the allocated rows and columns, the
    // row and column labels and selection lists are exchanged; the title becomes
    // "Transpose of " + title, or "Transpose" when it was empty. False (errorcode 1, nothing
    // changed) when the new cells cannot be had.
    bool transpose() override;
    // The variant's text.
    void vput(int32_t i, int32_t j, const tvariant& x) override;

    // ---- Operations of the string matrix -----------------------------------------------------

    const std::string& getvalue(int32_t i, int32_t j) const;
    void setvalue(int32_t i, int32_t j, const std::string& x);
    // errorcode 1 when c lies outside 1..nc or v's length differs from nr; otherwise cell (i, c)
    // := the text of v.vget(i) for i = 1..nr and errorcode 0. True when errorcode is 0.
    bool copyvecascol(const tvec& v, int32_t c);

private:
    std::string& at(int32_t i, int32_t j);
    const std::string& at(int32_t i, int32_t j) const;
};

}  // namespace gravlin
