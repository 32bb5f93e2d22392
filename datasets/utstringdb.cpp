/*
 * Keeps a table as text cells: row 0 holds the variable names, column 0 the row labels, and each
 * later row one case. Columns are found by matching headers against keyword lists (id, the two tie
 * ends, ego, active). The found column numbers are stored in fields that addcase, fromnode,
 * tonode, egonode and isactive read, so lookupidcol, getfromcol, gettocol, getegocol or setactive
 * must run first. Bulk edits, sorts and loads run inside a bracket that disables the controls and
 * enables them again on exit. Files, clipboard and matrices are converted to and from cells,
 * mostly through the grid helper functions.
 */
#include "datasets/utstringdb.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "datasets/ugridtools.h"
#include "datasets/utmatds.h"
#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"
#include "lib/utextio.h"
#include "lib/utmat.h"
#include "lib/utsmat.h"

namespace gravlin {

namespace {

// Header keys accepted for the receiving end of a tie, separated by |.
const char* const tokeys = "@to|@alter|@leader|@alter2";

std::string fromkeys() {
    // Under olderbuild, @ego also counts as a sending end; otherwise ego has its own column, found
    // by getegocol.
    return olderbuild ? "@from|@ego|@member|@alter1" : "@from|@member|@alter1";
}

// Brackets a bulk change with the header row's and first column's update.
class controlsbracket {
public:
    // The constructor disables and the destructor enables, so the controls come back even when the
    // bracketed work throws.
    explicit controlsbracket(tstringdb& table) : table_(table) { table_.disablecontrols(); }
    ~controlsbracket() { table_.enablecontrols(); }
    controlsbracket(const controlsbracket&) = delete;
    controlsbracket& operator=(const controlsbracket&) = delete;

private:
    tstringdb& table_;
};

// Sorts positions 1..n by diminishing increments: inorder(k, l) tells whether position k may
// stay before position l (k < l), exchange swaps the two.
template <class InOrder, class Exchange>
void diminishingsort(int32_t n, InOrder inorder, Exchange exchange) {
    // Gaps halve from n / 2 down to 1, and the final gap-1 pass is an insertion sort, so the
    // result is fully ordered whatever the earlier passes left.
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        for (int32_t b = 1; b <= n - gap; ++b) {
            // Steps back by gap while the pair is out of order; k > 0 stops the walk before
            // position 0, which is never touched.
            for (int32_t k = b; k > 0 && !inorder(k, k + gap); k -= gap) {
                exchange(k, k + gap);
            }
        }
    }
}

}  // namespace

tstringdb::tstringdb() {
    // A fresh table has only the corner cell: no variables and no cases.
    setRowCount(1);
    setColCount(1);
    Row = 0;
    DefaultRowHeight = 17;
    Options = tgridoptions{};
    Options.rowsizing = true;
    Options.colsizing = true;
    Options.editing = true;
    Options.tabs = true;
    Options.fixedcolclick = true;
    Options.fixedrowclick = true;
}

// ---- Variables and cases ------------------------------------------------------------------------

int32_t tstringdb::getvarnum(const std::string& varname, bool addifabsent,
                             const std::string& defaultvalue, bool ignoreswitches) {
    // Headers are gathered from row 0 so that findkeyword can match varname against them, with
    // switches ignored or not as asked.
    tstringlist headers;
    for (int32_t c = 0; c < ColCount(); ++c) {
        headers.add(Cells(c, 0));
    }
    const int32_t found = findkeyword(varname, headers, ignoreswitches);
    if (found >= 0 || !addifabsent) {
        return found;
    }
    // The new column is appended last, hence ColCount() - 1.
    addvariable(varname, defaultvalue);
    return ColCount() - 1;
}

int32_t tstringdb::findvariable(const std::string& varname) {
    return getvarnum(varname, false, "", true);
}

int32_t tstringdb::findorcreatevariable(const std::string& varname) {
    const int32_t found = findvariable(varname);
    if (found >= 0) {
        return found;
    }
    addvariable(varname, "");
    return ColCount() - 1;
}

void tstringdb::addvariable(const std::string& varname, const std::string& defaultvalue) {
    const int32_t c = ColCount();
    setColCount(c + 1);
    setCells(c, 0, varname);
    hasvars = true;
    if (!defaultvalue.empty()) {
        for (int32_t r = 1; r < RowCount(); ++r) {
            setCells(c, r, defaultvalue);
        }
    }
}

void tstringdb::deletevariable(const std::string& name) {
    const int32_t c = findvariable(name);
    // c > 0 keeps column 0, the label column, from being deleted; an absent name gives -1 and
    // changes nothing.
    if (c > 0) {
        griddeletecolumn(*this, c);
    }
}

void tstringdb::cleanvarnames() {
    for (int32_t c = 0; c < ColCount(); ++c) {
        std::string name = Cells(c, 0);
        // Blanks in every header, column 0's included, become underscores: "first name" becomes
        // "first_name".
        std::replace(name.begin(), name.end(), ' ', '_');
        setCells(c, 0, name);
    }
}

bool tstringdb::addcase(const std::string& idstr, const std::string& active) {
    try {
        // idcol and activecol must already name columns, as set by lookupidcol and setactive. A
        // failed allocation while growing returns false.
        const int32_t r = RowCount();
        setRowCount(r + 1);
        setCells(idcol, r, idstr);
        setCells(activecol, r, active);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int32_t tstringdb::lookupidcol(int32_t def) {
    // When no header matches "@id", def is used and stored instead.
    idcol = findcolumnmatching("@id");
    if (idcol == -1) {
        idcol = def;
    }
    return idcol;
}

int32_t tstringdb::findcolumnmatching(const std::string& keys) const {
    for (int32_t c = 0; c < ColCount(); ++c) {
        // Switches are stripped from the header before matching, and the first matching column
        // wins.
        if (matchkey(stripswitches(Cells(c, 0)), keys, true)) {
            return c;
        }
    }
    return -1;
}

int32_t tstringdb::getfromcol() {
    fromcol = findcolumnmatching(fromkeys());
    return fromcol;
}

int32_t tstringdb::gettocol() {
    tocol = findcolumnmatching(tokeys);
    return tocol;
}

int32_t tstringdb::getegocol() {
    // Under olderbuild no ego column is looked up, and egonode returns "".
    egocol = olderbuild ? -1 : findcolumnmatching("@ego");
    return egocol;
}

std::string tstringdb::fromnode(int32_t i) const {
    if (olderbuild) {
        // Under olderbuild the tie is one text in column 0: for "a->b/2" the sender is the part
        // before "->", here a, or the whole text when there is no arrow.
        const std::string tie = Cells(0, i);
        return tie.substr(0, tie.find("->"));
    }
    return Cells(fromcol, i);
}

std::string tstringdb::tonode(int32_t i) const {
    if (olderbuild) {
        const std::string tie = Cells(0, i);
        const std::size_t arrow = tie.find("->");
        if (arrow == std::string::npos) {
            return "";
        }
        const std::string rest = tie.substr(arrow + 2);
        // The receiver runs from after the arrow to the first '/': "a->b/2" and "a->b" both give
        // b.
        return rest.substr(0, rest.find('/'));
    }
    return Cells(tocol, i);
}

std::string tstringdb::egonode(int32_t i) const {
    return olderbuild ? "" : Cells(egocol, i);
}

int32_t tstringdb::findfromto(const std::string& fromstr, const std::string& tostr) const {
    // Row 0 is compared too; the first row whose two ends both match exactly is returned.
    for (int32_t i = 0; i < RowCount(); ++i) {
        if (fromnode(i) == fromstr && tonode(i) == tostr) {
            return i;
        }
    }
    return -1;
}

void tstringdb::setactive(const std::string& v) {
    // Creates the "active" column when absent and records it in activecol for isactive and
    // addcase.
    activecol = getvarnum("active", true, "", true);
    for (int32_t r = 1; r < RowCount(); ++r) {
        setCells(activecol, r, v);
    }
}

bool tstringdb::isactive(int32_t i) const {
    // Only the exact text Yes counts as active.
    return Cells(activecol, i) == "Yes";
}

// ---- Values -------------------------------------------------------------------------------------

long double tstringdb::getreal(int32_t j, int32_t i) const {
    long double value = 0;
    // A cell that does not parse as a number returns 1e38L.
    return trystrtofloat(Cells(j, i), value) ? value : 1e38L;
}

void tstringdb::setreal(int32_t j, int32_t i, long double r) {
    setCells(j, i, FloatToStr(r));
}

void tstringdb::setempty(int32_t j, int32_t i, bool) {
    setCells(j, i, "");
}

bool tstringdb::isemptyrow(int32_t r) const {
    for (int32_t c = 0; c < ColCount(); ++c) {
        if (!Cells(c, r).empty()) {
            return false;
        }
    }
    return true;
}

bool tstringdb::ismissing(int32_t j, int32_t i) const {
    const std::string text = Cells(j, i);
    // A cell is missing when it is empty, a question mark, or accepted by matchkey against the
    // missing keys.
    return text.empty() || text == "?" || matchkey(text, missing, true);
}

bool tstringdb::isnumeric(int32_t j, int32_t i) const {
    long double value = 0;
    return parseextended(Cells(j, i), value, false, 1e38L) == 0;
}

// The header's first character overrides the cells: # declares the column numeric and $ declares
// it text. Otherwise every case cell must parse, and a column without cases counts as numeric.
bool tstringdb::isnumericvar(int32_t j) const {
    const std::string header = Cells(j, 0);
    if (!header.empty() && header[0] == '#') {
        return true;
    }
    if (!header.empty() && header[0] == '$') {
        return false;
    }
    for (int32_t r = 1; r < RowCount(); ++r) {
        if (!isnumeric(j, r)) {
            return false;
        }
    }
    return true;
}

void tstringdb::getuseddimensions(int32_t& nr, int32_t& nc) const {
    // The result is the largest row index and the largest column index holding text, so a table
    // with text only in the corner gives 0 and 0.
    nr = 0;
    nc = 0;
    for (int32_t c = 0; c < ColCount(); ++c) {
        for (int32_t r = 0; r < RowCount(); ++r) {
            if (!Cells(c, r).empty()) {
                nr = std::max(nr, r);
                nc = std::max(nc, c);
            }
        }
    }
}

void tstringdb::clear() {
    clearcells();
}

// ---- Column display -----------------------------------------------------------------------------

void tstringdb::setcoldec(int32_t c, int32_t decimals) {
    // Each column's decimals live in an object attached to that column; setting them replaces any
    // earlier object.
    auto info = std::make_unique<tcolinfo>();
    info->d = decimals;
    setObjects(c, std::move(info));
}

int32_t tstringdb::getcoldec(int32_t c) const {
    const auto* info = dynamic_cast<const tcolinfo*>(Objects(c));
    // Columns without an attached tcolinfo fall back to the table-wide d.
    return info != nullptr ? info->d : d;
}

int32_t tstringdb::getmaxwidth(int32_t c, bool includefirst) const {
    int32_t widest = 1;
    for (int32_t r = includefirst ? 0 : 1; r < RowCount(); ++r) {
        std::string text = Cells(c, r);
        long double value = 0;
        // When usenumeric is set, numbers outside column 0 are measured as they would appear with
        // d decimals.
        if (usenumeric && c > 0 && trystrtofloat(text, value)) {
            text = formatfixed(d, value);
        }
        widest = std::max(widest, textwidth(text));
    }
    // Example: a widest text of 40 gives 50; since widest starts at 1, the result is at least 11.
    return widest + 10;
}

int32_t tstringdb::setautowidth(int32_t c) {
    int32_t width = getmaxwidth(c, true);
    // Columns from 2 onward are capped at 100; columns 0 and 1 keep their full width.
    if (c > 1) {
        width = std::min(width, 100);
    }
    setcolwidth(c, width);
    return width;
}

int32_t tstringdb::setautodec(int32_t c) {
    int32_t decimals = 0;
    for (int32_t r = 1; r < RowCount(); ++r) {
        long double value = 0;
        // One value with a fraction is enough: a cell 2.5 gives abs(d) decimals, while a column of
        // whole numbers or text gets 0.
        if (trystrtofloat(Cells(c, r), value) && value != std::trunc(value)) {
            decimals = std::abs(d);
            break;
        }
    }
    setcoldec(c, decimals);
    return decimals;
}

// ---- Structure edits ----------------------------------------------------------------------------

void tstringdb::insertcol(int32_t c) {
    gridinsertcolumn(*this, c);
}

void tstringdb::insertrow(int32_t r) {
    gridinsertrow(*this, r);
}

void tstringdb::deletecol(int32_t c) {
    griddeletecolumn(*this, c);
}

void tstringdb::deleterow(int32_t r) {
    // Bracketed so the controls are updated once, after the row is gone.
    controlsbracket bracket(*this);
    removerow(r);
}

void tstringdb::swapcolumns(int32_t i, int32_t j) {
    exchangecols(i, j);
}

void tstringdb::swaprows(int32_t i, int32_t j) {
    exchangerows(i, j);
}

void tstringdb::copygrid(const tgridmodel& grid) {
    controlsbracket bracket(*this);
    // Old cells are cleared before resizing, so nothing of this table survives outside the copied
    // area.
    clearcells();
    setRowCount(grid.RowCount());
    setColCount(grid.ColCount());
    for (int32_t c = 0; c < grid.ColCount(); ++c) {
        for (int32_t r = 0; r < grid.RowCount(); ++r) {
            setCells(c, r, grid.Cells(c, r));
        }
    }
}

void tstringdb::mergefrom(const tgridmodel& src) {
    controlsbracket bracket(*this);
    for (int32_t c = 0; c < src.ColCount(); ++c) {
        // Source columns are matched to existing variables by header, switches ignored, and
        // unmatched ones are appended. The source's cells then overwrite rows from 0 on, header
        // cell included.
        const int32_t target = findorcreatevariable(src.Cells(c, 0));
        for (int32_t r = 0; r < src.RowCount(); ++r) {
            setCells(target, r, src.Cells(c, r));
        }
    }
}

void tstringdb::moveselectionto(tgridmodel& grid) const {
    // Column 0 is never copied; a selection with Left == Right takes every column from 1 instead.
    int32_t left = std::max(Selection.Left, 1);
    int32_t right = Selection.Right;
    if (Selection.Left == Selection.Right) {
        left = 1;
        right = ColCount() - 1;
    }
    grid.beginupdate();
    for (int32_t c = left; c <= right; ++c) {
        // Each column is appended after grid's last column and filled from row 0 to this table's
        // last row; this table's own cells stay as they are.
        const int32_t target = grid.ColCount();
        grid.setColCount(target + 1);
        for (int32_t r = 0; r < RowCount(); ++r) {
            grid.setCells(target, r, Cells(c, r));
        }
    }
    grid.endupdate();
}

// ---- Matrices -----------------------------------------------------------------------------------

void tstringdb::copyfromtmat(tmat& m, int32_t k, int32_t c, int32_t r) {
    controlsbracket bracket(*this);
    // Chooses the level of m that sget and the label getters read.
    m.currentmat = k;
    for (int32_t i = 1; i <= m.nr; ++i) {
        for (int32_t j = 1; j <= m.nc; ++j) {
            // The block lands at offset (c, r): matrix cell (i, j) goes to column c + j, row r +
            // i.
            setCells(c + j, r + i, m.sget(i, j));
        }
    }
    // Labels are written only at the table's edge: column labels when r is 0, row labels when c is
    // 0.
    if (r == 0) {
        for (int32_t j = 1; j <= m.nc; ++j) {
            setCells(j, 0, m.getcollabel(j));
        }
    }
    if (c == 0) {
        for (int32_t i = 1; i <= m.nr; ++i) {
            setCells(0, i, m.getrowlabel(i));
        }
    }
}

bool tstringdb::converttotsmat(tsmat& m) const {
    // Cells for which ismissing holds become missing values in m.
    return gridtotsmat(*this, m, [this](int32_t j, int32_t i) { return ismissing(j, i); });
}

// ---- Sorting ------------------------------------------------------------------------------------

int32_t tstringdb::comparecells(const std::string& a, const std::string& b) const {
    long double x = 0;
    long double y = 0;
    // Cells compare by value only when both parse, so "9" sorts before "10"; otherwise both
    // compare as text byte by byte, where "10" comes before "9".
    if (trystrtofloat(a, x) && trystrtofloat(b, y)) {
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void tstringdb::sortrows(int32_t c, char dir) {
    controlsbracket bracket(*this);
    // Only 'd' sorts descending; any other character sorts ascending.
    const int32_t sign = dir == 'd' ? -1 : 1;
    // Positions are rows 1 to RowCount() - 1, so the header row stays on top. The sign reverses
    // the order, and equal cells count as in order.
    diminishingsort(
        RowCount() - 1,
        [&](int32_t k, int32_t l) { return sign * comparecells(Cells(c, l), Cells(c, k)) >= 0; },
        [&](int32_t k, int32_t l) { exchangerows(k, l); });
    sortedascending = dir != 'd';
}

void tstringdb::sortcolumnsalphabetically() {
    controlsbracket bracket(*this);
    // Column 0 stays in place; columns from 1 on are ordered by their header text, numeric headers
    // by value.
    diminishingsort(
        ColCount() - 1,
        [&](int32_t k, int32_t l) { return comparecells(Cells(l, 0), Cells(k, 0)) >= 0; },
        [&](int32_t k, int32_t l) { exchangecols(k, l); });
}

// ---- Selection and clipboard --------------------------------------------------------------------

void tstringdb::setselection(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
    Selection = tgridrect{ALeft, ATop, ARight, ABottom};
}

void tstringdb::selectall() {
    // The selection includes row 0 and column 0.
    setselection(0, 0, ColCount() - 1, RowCount() - 1);
}

void tstringdb::copytoclipboard() const {
    gridcopyselection(*this);
}

void tstringdb::copyselectiontoclipboard() const {
    gridcopyselection(*this);
}

void tstringdb::CutSelectionToClipboard() {
    copyselectiontoclipboard();
    // The selection is copied before Deleteselection removes or blanks it.
    Deleteselection();
}

void tstringdb::copyfromclipboard() {
    gridpastefromclipboard(*this);
}

void tstringdb::pastefromclipboard() {
    gridpastefromclipboard(*this);
}

void tstringdb::Deleteselection() {
    const tgridrect s = Selection;
    controlsbracket bracket(*this);
    // A selection spanning every row counts as whole columns. They are deleted from right to left,
    // so a deletion does not shift the columns still to go; column 0 is blanked instead of
    // deleted.
    if (s.Top == 0 && s.Bottom == RowCount() - 1) {
        for (int32_t c = s.Right; c >= s.Left; --c) {
            if (c > 0) {
                griddeletecolumn(*this, c);
            } else {
                for (int32_t r = 0; r < RowCount(); ++r) {
                    setCells(0, r, "");
                }
            }
        }
        return;
    }
    // Any other selection only blanks its cells, leaving the table's shape unchanged.
    for (int32_t c = s.Left; c <= s.Right; ++c) {
        for (int32_t r = s.Top; r <= s.Bottom; ++r) {
            setCells(c, r, "");
        }
    }
}

std::vector<std::string> tstringdb::copyToMemo() const {
    std::vector<std::string> lines;
    for (int32_t r = 0; r < RowCount(); ++r) {
        std::string line;
        for (int32_t c = 0; c < ColCount(); ++c) {
            // Each cell is followed by a tab, so every line ends with one.
            line += Cells(c, r) + '\t';
        }
        lines.push_back(line);
    }
    return lines;
}

void tstringdb::copyalltoclipboard() const {
    std::string text;
    for (const auto& line : copyToMemo()) {
        // Lines are joined by CR LF, with none after the last.
        text += (text.empty() ? "" : "\r\n") + line;
    }
    setclipboardtext(text);
}

// ---- Events -------------------------------------------------------------------------------------

void tstringdb::keydown(int32_t key) {
    // Delete clears the selection; any other key returns to editing with range selection off.
    if (key == vk_delete) {
        Deleteselection();
        return;
    }
    Options.rangeselect = false;
    Options.editing = true;
}

void tstringdb::keyup(int32_t key, int32_t caret, int32_t textlength, bool editoropen) {
    if (!editoropen) {
        return;
    }
    // With the editor open, the arrow keys leave the cell when the caret is at its start or end,
    // moving to the neighbouring column when there is one.
    if (key == vk_left && caret == 0 && Col > 0) {
        --Col;
    } else if (key == vk_right && caret == textlength && Col < ColCount() - 1) {
        ++Col;
    }
}

void tstringdb::keypress(char key) {
    // Character codes 1, 3 and 22 run select all, copy and paste; other characters are ignored
    // here.
    if (key == 1) {
        selectall();
    } else if (key == 3) {
        copytoclipboard();
    } else if (key == 22) {
        pastefromclipboard();
    }
}

void tstringdb::mousedown(bool leftbutton) {
    if (leftbutton) {
        // A left-button press or drag turns editing off and range selection on, the reverse of
        // keydown.
        Options.editing = false;
        Options.rangeselect = true;
    }
}

void tstringdb::mousemove(bool leftbutton) {
    mousedown(leftbutton);
}

void tstringdb::click() {
    // In symmetric mode on a square table, the clicked cell's text is copied to its mirror across
    // the diagonal: a click on column 2, row 5 sets column 5, row 2.
    if (symmetricmode && RowCount() == ColCount()) {
        setCells(Row, Col, Cells(Col, Row));
    }
}

void tstringdb::fixedcellclick(int32_t c, int32_t r) {
    if (r == 0) {
        // A click on the header row toggles it between fixed and scrolling, and a click on column
        // 0 does the same for the label column; a click on the corner toggles both.
        FixedRows = FixedRows == 1 ? 0 : 1;
    }
    if (c == 0) {
        FixedCols = FixedCols == 1 ? 0 : 1;
    }
}

void tstringdb::dblclick() {
    if (sortondblclick && Row == 0) {
        // sortrows records the direction, so successive clicks alternate.
        sortrows(Col, sortedascending ? 'd' : 'a');
    }
}

// ---- Files and spreadsheet ----------------------------------------------------------------------

bool tstringdb::loadfromtext(const std::string& fn, const std::string& delims, int32_t, int32_t,
                             void*) {
    tstreamreader in;
    // A file that cannot be opened throws instead of returning false.
    if (in.open(fn) != 0) {
        throw std::runtime_error("ERROR: Unable to open file " + fn + " for INPUT.");
    }
    // Without delims the blank splits fields, joined by ';' when the decimal separator is a comma
    // and by ',' otherwise.
    const std::string cutters = !delims.empty() ? delims : (decimalseparator == ',' ? " ;" : " ,");
    controlsbracket bracket(*this);
    clearcells();
    setRowCount(1);
    setColCount(1);
    // n counts stored lines; the first one becomes row 0, the header.
    int32_t n = 0;
    std::string line;
    while (in.readline(line)) {
        tstringlist fields;
        splitdelimited(fields, line, cutters);
        // Lines that yield no field, such as empty lines, are skipped and take no row.
        if (fields.count() == 0) {
            continue;
        }
        // The table widens to the longest line so far; a shorter line fills only its own fields.
        setColCount(std::max(ColCount(), fields.count()));
        setRowCount(n + 1);
        for (int32_t f = 0; f < fields.count(); ++f) {
            setCells(f, n, fields[f]);
        }
        ++n;
    }
    // Success is judged by the reader's I/O result after the last line.
    return in.ioresult() == 0;
}

bool tstringdb::loadfromcsv(const std::string& fn, int32_t maxnr, int32_t maxnc, void* pb) {
    // A comma decimal separator selects blank and semicolon; otherwise only the comma splits, so
    // blanks stay inside fields.
    return loadfromtext(fn, decimalseparator == ',' ? " ;" : ",", maxnr, maxnc, pb);
}

bool tstringdb::loadfromtabrix(const std::string& fn, int32_t mat, int32_t, int32_t, void*) {
    tsmat3ds x;
    // A failed load, or a level outside 1..nm, returns false before the table is cleared.
    if (!x.load(fn) || mat < 1 || mat > x.nm) {
        return false;
    }
    // Selects the level that fget and the label getters read.
    x.currentmat = mat;
    controlsbracket bracket(*this);
    clearcells();
    setColCount(x.nc + 1);
    setRowCount(x.nr + 1);
    for (int32_t i = 1; i <= x.nr; ++i) {
        for (int32_t j = 1; j <= x.nc; ++j) {
            setCells(j, i, FloatToStr(x.fget(i, j)));
        }
        setCells(0, i, x.getrowlabel(i));
    }
    for (int32_t j = 1; j <= x.nc; ++j) {
        setCells(j, 0, x.getcollabel(j));
    }
    // The corner cell takes the level's label.
    setCells(0, 0, x.getmatlabel(mat));
    return true;
}

bool tstringdb::SaveToTABRIX(const std::string& fn) const {
    tsmatds m;
    // The conversion must succeed before anything is written.
    return converttotsmat(m) && m.save(fn, nodt);
}

bool tstringdb::SaveToText(const std::string& fn) const {
    tstreamwriter out;
    if (out.open(fn, false) != 0) {
        throw std::runtime_error("ERROR: Unable to open file " + fn + " for OUTPUT.");
    }
    SaveToStream(out);
    // The result is the writer's close status, after SaveToStream has written the cells.
    return out.close() == 0;
}

void tstringdb::SaveToStream(tstreamwriter& s) const {
    gridtotext(*this, s);
}

bool tstringdb::savetoexcel(const std::string& fn) const {
    return gridtoexcel(*this, fn);
}

void tstringdb::transferToExcel(const std::string&) const {
    throw std::runtime_error("Unable to start Excel.Application.");
}

bool tstringdb::loadfromexcel(const std::string&, const std::string&, int32_t, int32_t, void*) {
    throw std::runtime_error("Unable to start Excel.Application.");
}

}  // namespace gravlin
