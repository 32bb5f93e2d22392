// The table as a control of the dialogs: column lookup by exact header, and copies from Single
// matrices with their labels along the header row and the first column.
#pragma once

#include <cstdint>
#include <string>

#include "datasets/utstringdb.h"

namespace gravlin {

class tsmat;
class tsmat3;
class tmat;

class tgrid : public tstringdb {
public:
    bool ssenabled = false;  // spreadsheet editing switch; nothing changes it

    // Bracket slow bulk work: disablecontrols and enablecontrols.
    void pushslowstuff() { disablecontrols(); }
    void popslowstuff() { enablecontrols(); }
    // Number display is the view's business: the pattern is accepted and changes no cell.
    void setformat(const std::string& s);
    // setformat("0." followed by d zeros, or "0" when d <= 0).
    void setdecimals(int32_t d);
    // m.nr + 1 rows and m.nc + 1 columns; cell (j, i) := the general float text of m's cell
    // (i, j), missing values included; row 0 := m's column labels, column 0 := its row labels
    // (generated ones where m has none).
    void CopyFromTsmat(const tsmat& m);
    // The same for level k of x.
    void CopyFromTsmat3(int32_t k, tsmat3& x);
    // The first column whose header equals s exactly (case-sensitive); -1 when none.
    int32_t findcolumn(const std::string& s) const;
    // findcolumn(s); when absent a new last column headed s. Returns the column.
    int32_t addcolumn(const std::string& s);

private:
    void copyfrom(const tmat& m);
};

}  // namespace gravlin
