// Free routines over a string grid: the clipboard copy and paste, row and column inserts and
// deletes, conversion to a Single matrix, the tab-separated text and the spreadsheet export
// that the tables build on; and the Yes/No confirmation of the dialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "datasets/tgridmodel.h"

namespace gravlin {

class tsmat;
class tstreamwriter;

// Begin and end an update of the header row's and first column's texts.
void gridbeginupdate(tgridmodel& grid);
void gridendupdate(tgridmodel& grid);

// The selected rectangle as text: the cells of a row joined by tabs, rows separated by one
// carriage return, nothing after the last cell.
std::string gridselectiontext(const tgridmodel& grid);
// Puts gridselectiontext on the clipboard.
void gridcopyselection(const tgridmodel& grid);

// Lays text out from the current cell: lines end at CR, LF or CR LF (a line break at the very
// end starts no line), fields at tabs (an empty field between two tabs is kept, a trailing tab
// adds none); field f of line l goes to cell (Col + f, Row + l). The grid grows to hold the
// block exactly: at least Row + lines rows and Col + widest line columns.
void gridpastetext(tgridmodel& grid, const std::string& text);
// gridpastetext of the clipboard's text.
void gridpastefromclipboard(tgridmodel& grid);

// One more column; columns c..last move right by one; column c is emptied.
void gridinsertcolumn(tgridmodel& grid, int32_t c);
// One more row; rows r..last move down by one; row r is emptied.
void gridinsertrow(tgridmodel& grid, int32_t r);
// Deletes column c, the current column when c = -1.
void griddeletecolumn(tgridmodel& grid, int32_t c);

// Sizes m to (rows - 1) x (columns - 1) with row labels from column 0 and column labels from
// row 0; a cell for which ismissing (column, row) is true becomes 1E38, any other cell the
// separator-following number of its text or 0. True when the sizing succeeded.
bool gridtotsmat(const tgridmodel& grid, tsmat& m,
                 const std::function<bool(int32_t, int32_t)>& ismissing);

// Writes the grid to out: a line per row, row 0 first; every cell in double quotes (an
// enclosing pair already present removed first) followed by a tab, the last cell too.
void gridtotext(const tgridmodel& grid, tstreamwriter& out);

// The spreadsheet export. No spreadsheet program is reachable here: throws std::runtime_error
// "Unable to start Excel.Application." before anything happens.
bool gridtoexcel(const tgridmodel& grid, const std::string& fn);

// The Yes/No box text + ": Are you sure?", No as the default button; true on Yes.
bool areyousure(const std::string& text);

}  // namespace gravlin
