// The case-by-variable table: a string grid whose row 0 holds the variable names, column 0 (by
// default) the case identifiers, and every other cell a value as text. The loaders keep node
// and tie tables in it; dialogs show it. Everything here is headless: the mouse and keyboard
// behaviour is a set of operations taking the event's facts, which a view only forwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datasets/tgridmodel.h"

namespace gravlin {

class tmat;
class tsmat;
class tstreamwriter;

// The decimals of one column, hung on the column's header cell by setcoldec.
class tcolinfo : public tgridobject {
public:
    int32_t d = 0;
};

class tstringdb : public tgridmodel {
public:
    std::string missing = "@.i|@.a|@na";  // '|'-separated patterns of missing texts
    int32_t w = 0;                        // display width setting
    int32_t d = -3;                       // default decimals; -k: k, none for whole numbers
    bool sortedascending = false;         // direction of the last header sort
    bool usenumeric = false;              // getmaxwidth measures numbers formatted
    int32_t fromcol = -1;
    int32_t tocol = -1;
    int32_t idcol = 0;
    int32_t egocol = -1;
    int32_t activecol = 1;
    bool hasvars = false;
    bool ctrlclick = false;
    bool columnselect = true;
    bool sortondblclick = true;
    bool symmetricmode = false;

    // One row and one column, row height 17, editing, tabs, row and column sizing and clicks on
    // the fixed cells allowed.
    tstringdb();

    // ---- Variables and cases ----------------------------------------------------------------
    // The first column whose header, taken as '|'-separated patterns, matches varname ignoring
    // case (with ignoreswitches both cut at '/' first); when none and addifabsent, a new last
    // column through addvariable(varname, defaultvalue). -1 when none and not added.
    int32_t getvarnum(const std::string& varname, bool addifabsent, const std::string& defaultvalue,
                      bool ignoreswitches);
    int32_t findvariable(const std::string& varname);
    int32_t findorcreatevariable(const std::string& varname);
    // One more column headed varname; with data rows and a non-empty default, every data row of
    // it gets defaultvalue.
    void addvariable(const std::string& varname, const std::string& defaultvalue);
    // Deletes the column findvariable finds when it is above 0.
    void deletevariable(const std::string& name);
    void setvarname(int32_t j, const std::string& s) { setCells(j, 0, s); }
    std::string getvarname(int32_t j) const { return Cells(j, 0); }
    // Every blank of the header row becomes '_'.
    void cleanvarnames();
    // One more row with idstr in idcol and active in activecol; false when the grid cannot grow.
    bool addcase(const std::string& idstr, const std::string& active);
    void setid(int32_t i, const std::string& s) { setCells(idcol, i, s); }
    std::string getid(int32_t i) const { return Cells(idcol, i); }
    // idcol := the column headed "@id" (or def when none); returns it.
    int32_t lookupidcol(int32_t def);
    // The columns of the tie sender, receiver and ego, kept in fromcol, tocol, egocol. Each key
    // alternative is matched against each header, ignoring case and switches; the first column
    // matching any alternative wins. The older build has no ego column (-1).
    int32_t getfromcol();
    int32_t gettocol();
    int32_t getegocol();
    // The texts of row i in fromcol, tocol and egocol. The older build keeps both ends in
    // column 0 as "from->to": the text before the first "->", and the text after it cut at the
    // first '/'; it has no ego ("").
    std::string fromnode(int32_t i) const;
    std::string tonode(int32_t i) const;
    std::string egonode(int32_t i) const;
    // The first row (from 0) whose from and to texts equal the given ones exactly; -1 when none.
    int32_t findfromto(const std::string& fromstr, const std::string& tostr) const;
    // activecol := the "active" column (added when absent); every data row of it := v.
    void setactive(const std::string& v);
    // Cell (activecol, i) is exactly "Yes".
    bool isactive(int32_t i) const;

    // ---- Values (column j, row i unless named otherwise) --------------------------------------
    std::string getvalue(int32_t i, int32_t j) const { return Cells(i, j); }
    void setvalue(int32_t i, int32_t j, const std::string& x) { setCells(i, j, x); }
    // The separator-following number of the cell; 1E38 when it is not a number.
    long double getreal(int32_t j, int32_t i) const;
    // The cell := the general float text of r.
    void setreal(int32_t j, int32_t i, long double r);
    bool isempty(int32_t c, int32_t r) const { return Cells(c, r).empty(); }
    void setempty(int32_t j, int32_t i, bool b);
    bool isemptyrow(int32_t r) const;
    // Empty, exactly "?", or matching the missing patterns ignoring case.
    bool ismissing(int32_t j, int32_t i) const;
    // The point-only parser accepts the cell, its missing words counting as numbers.
    bool isnumeric(int32_t j, int32_t i) const;
    // '#' heading: numeric; '$': not; else every data row isnumeric.
    bool isnumericvar(int32_t j) const;
    bool validrow(int32_t i) const { return i >= 0 && i < RowCount(); }
    bool validcol(int32_t j) const { return j >= 0 && j < ColCount(); }
    // nc, nr := the largest column and row indexes holding a non-empty cell; 0 and 0 when
    // nothing beyond cell (0, 0) is filled.
    void getuseddimensions(int32_t& nr, int32_t& nc) const;
    // Empties every cell; the grid keeps its size.
    void clear();

    // ---- Column display ----------------------------------------------------------------------
    void setcoldec(int32_t c, int32_t decimals);
    // The column's own decimals, else d.
    int32_t getcoldec(int32_t c) const;
    void setcolwidth(int32_t c, int32_t width) { setColWidths(c, width); }
    // The widest text of column c (row 0 only when includefirst), at least 1, plus 10 pixels;
    // with usenumeric and c > 0 a number is measured in its fixed form with d decimals.
    virtual int32_t getmaxwidth(int32_t c, bool includefirst) const;
    // getmaxwidth(c, true), at most 100 for c > 1, as the column's width; returns it.
    int32_t setautowidth(int32_t c);
    // |d| when a data cell holds a number with a fraction (the first such decides), else 0;
    // attached with setcoldec and returned.
    int32_t setautodec(int32_t c);

    // ---- Structure edits ----------------------------------------------------------------------
    void insertcol(int32_t c);
    void insertrow(int32_t r);
    // Deletes column c (-1: the current column).
    void deletecol(int32_t c);
    void deleterow(int32_t r);
    void swapcolumns(int32_t i, int32_t j);
    void swaprows(int32_t i, int32_t j);
    // Takes grid's counts and all its cells.
    void copygrid(const tgridmodel& grid);
    // Every column of src, whole, into the column findorcreatevariable gives for its header.
    void mergefrom(const tgridmodel& src);
    // Appends the selected columns (1..last when the selection is one column wide; a left edge
    // <= 0 counts as 1) as new last columns of grid; they stay here.
    void moveselectionto(tgridmodel& grid) const;

    // ---- Redraw control ----------------------------------------------------------------------
    void disableredraw() { redrawoff(); }
    void enableredraw() { redrawon(); }
    void disablecontrols() { beginupdate(); }
    void enablecontrols() { endupdate(); }

    // ---- Matrices ----------------------------------------------------------------------------
    // m.currentmat := k; cell (c + j, r + i) := m's text of (i, j); when r = 0 the header cells
    // of columns 1..nc get m's column labels, when c = 0 column 0 of rows 1..nr its row labels.
    // The grid is not resized.
    void copyfromtmat(tmat& m, int32_t k, int32_t c, int32_t r);
    // m sized to (rows - 1) x (columns - 1) with the labels; missing cells become 1E38, other
    // cells their number or 0. True when the sizing succeeded.
    bool converttotsmat(tsmat& m) const;

    // ---- Sorting -----------------------------------------------------------------------------
    // Sorts rows 1..last by column c by diminishing increments: descending for dir 'd', else
    // ascending. Cells compare as numbers when both convert, else by bytes.
    // sortedascending := (dir != 'd').
    void sortrows(int32_t c, char dir);
    // Columns 1..last ascending by their header texts, the same way.
    void sortcolumnsalphabetically();

    // ---- Selection and clipboard -------------------------------------------------------------
    void setselection(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom);
    void selectall();
    void copytoclipboard() const;
    void copyselectiontoclipboard() const;
    void CutSelectionToClipboard();
    void copyfromclipboard();
    void pastefromclipboard();
    // Whole columns selected (row 0 to the last): those columns are deleted, rightmost first,
    // column 0 only emptied; otherwise every selected cell is emptied.
    void Deleteselection();
    // One line a row, every cell followed by a tab.
    std::vector<std::string> copyToMemo() const;
    // copyToMemo's lines joined by CR LF, to the clipboard.
    void copyalltoclipboard() const;

    // ---- Events forwarded by a view ----------------------------------------------------------
    // Delete: Deleteselection; any other key: range selection off, editing on.
    void keydown(int32_t key);
    // With the editor open: left arrow with the caret at 0 moves to the previous column, right
    // arrow with the caret at the text's end to the next.
    void keyup(int32_t key, int32_t caret, int32_t textlength, bool editoropen);
    // Ctrl+A (1) selects all, Ctrl+C (3) copies, Ctrl+V (22) pastes.
    void keypress(char key);
    // With the left button held: editing off, range selection on.
    void mousedown(bool leftbutton);
    void mousemove(bool leftbutton);
    // In symmetricmode on a square grid the current cell is mirrored into its transpose.
    void click();
    // A click on row 0 toggles the fixed row, on column 0 the fixed column.
    void fixedcellclick(int32_t c, int32_t r);
    // On the header row with sortondblclick: sorts the current column, ascending and
    // descending by turns.
    void dblclick();
    void OneClick() {}

    // ---- Files and spreadsheet ---------------------------------------------------------------
    // Reads fn line by line into a fresh grid, fields split at any of delims (empty: " ;" when
    // the decimal separator is ',', else " ,"); a line with no field is skipped. Throws
    // std::runtime_error "ERROR: Unable to open file " + fn + " for INPUT." when fn cannot be
    // opened; false when a read fails.
    bool loadfromtext(const std::string& fn, const std::string& delims, int32_t maxnr,
                      int32_t maxnc, void* pb);
    bool loadfromcsv(const std::string& fn, int32_t maxnr, int32_t maxnc, void* pb);
    // The level mat of the binary matrix dataset fn: cells as float text, labels in row 0 and
    // column 0, the level's label in cell (0, 0). False, the table unchanged, when it fails.
    bool loadfromtabrix(const std::string& fn, int32_t mat, int32_t maxnr, int32_t maxnc, void* pb);
    // converttotsmat, saved as the binary matrix dataset fn; true on success.
    bool SaveToTABRIX(const std::string& fn) const;
    // The tab-separated text in a new file fn. Throws std::runtime_error "ERROR: Unable to
    // open file " + fn + " for OUTPUT." when it cannot be created; false when writing fails.
    bool SaveToText(const std::string& fn) const;
    void SaveToStream(tstreamwriter& s) const;
    // No spreadsheet program is reachable: each throws std::runtime_error "Unable to start
    // Excel.Application." before any effect.
    bool savetoexcel(const std::string& fn) const;
    void transferToExcel(const std::string& sheetname) const;
    bool loadfromexcel(const std::string& fn, const std::string& sheet, int32_t maxnr,
                       int32_t maxnc, void* pb);

private:
    int32_t findcolumnmatching(const std::string& keys) const;
    int32_t comparecells(const std::string& a, const std::string& b) const;
};

}  // namespace gravlin
