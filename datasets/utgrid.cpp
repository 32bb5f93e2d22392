/*
 * Fills the string table from a matrix: matrix cell (i, j) goes to column j, row i, with the
 * column labels in row 0 and the row labels in column 0. It also finds or adds columns by their
 * exact header text.
 */
#include "datasets/utgrid.h"

#include "lib/utmat.h"
#include "lib/utsmat.h"
#include "lib/utsmat3.h"

namespace gravlin {

void tgrid::setformat(const std::string&) {}

void tgrid::setdecimals(int32_t d) {
    // d = 2 gives the pattern "0.00"; a d of 0 or less gives "0".
    setformat(d <= 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(d), '0'));
}

void tgrid::copyfrom(const tmat& m) {
    pushslowstuff();
    setColCount(m.nc + 1);
    setRowCount(m.nr + 1);
    for (int32_t i = 1; i <= m.nr; ++i) {
        for (int32_t j = 1; j <= m.nc; ++j) {
            // Row 0 and column 0 hold labels, so matrix indices from 1 map one-to-one onto grid
            // positions.
            setreal(j, i, m.fget(i, j));
        }
    }
    for (int32_t j = 1; j <= m.nc; ++j) {
        setCells(j, 0, m.cdvn.labelget(j));
    }
    for (int32_t i = 1; i <= m.nr; ++i) {
        setCells(0, i, m.rdvn.labelget(i));
    }
    popslowstuff();
}

void tgrid::CopyFromTsmat(const tsmat& m) {
    copyfrom(m);
}

void tgrid::CopyFromTsmat3(int32_t k, tsmat3& x) {
    // copyfrom reads through the current level, so the level is set before copying.
    x.currentmat = k;
    copyfrom(x);
}

int32_t tgrid::findcolumn(const std::string& s) const {
    // Column 0's header is searched too.
    for (int32_t c = 0; c < ColCount(); ++c) {
        if (Cells(c, 0) == s) {
            return c;
        }
    }
    return -1;
}

int32_t tgrid::addcolumn(const std::string& s) {
    const int32_t found = findcolumn(s);
    if (found >= 0) {
        // An existing header is reused, so a column is never added twice.
        return found;
    }
    const int32_t c = ColCount();
    setColCount(c + 1);
    setCells(c, 0, s);
    return c;
}

}  // namespace gravlin
