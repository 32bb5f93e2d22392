// A headless string grid: the cells, counts, fixed header row and column, current cell,
// selection, options and sizes that the tables of the program keep, without any window. A view
// in ui/ shows one and forwards its events to the table's event operations; the table itself
// never draws.
//
// Cells are addressed column first, as Cells(column, row). A cell outside the counts reads as
// ""; a write there is kept and shows once the grid grows to cover it. Lowering the row (column)
// count drops the rows (columns) beyond it, so a shrunk grid grows back empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gravlin {

// Something a grid keeps in the object slot of a header cell.
class tgridobject {
public:
    virtual ~tgridobject() = default;
};

// A rectangle of cells, edges included: columns Left..Right, rows Top..Bottom.
struct tgridrect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The grid's behaviour switches.
struct tgridoptions {
    bool fixedvertline = true;
    bool fixedhorzline = true;
    bool vertline = true;
    bool horzline = true;
    bool rangeselect = false;
    bool rowsizing = false;
    bool colsizing = false;
    bool editing = false;
    bool tabs = false;
    bool rowselect = false;
    bool fixedcolclick = false;
    bool fixedrowclick = false;
};

// Key codes the table's key operations recognise (the platform's virtual-key numbers).
enum gridkey : int32_t { vk_left = 37, vk_up = 38, vk_right = 39, vk_down = 40, vk_delete = 46 };

class tgridmodel {
public:
    static constexpr int32_t defaultcolwidth = 64;

    tgridmodel();
    virtual ~tgridmodel();
    tgridmodel(const tgridmodel&) = delete;
    tgridmodel& operator=(const tgridmodel&) = delete;

    // ---- Counts and cells -------------------------------------------------------------------
    int32_t RowCount() const { return rowcount_; }
    int32_t ColCount() const { return colcount_; }
    // Sets a count (at least 1); cells beyond a smaller count are dropped, the current cell and
    // the selection are kept inside the grid.
    void setRowCount(int32_t n);
    void setColCount(int32_t n);
    // The text of cell (c, r); "" outside the grid.
    std::string Cells(int32_t c, int32_t r) const;
    // Stores s in cell (c, r); negative positions are ignored.
    void setCells(int32_t c, int32_t r, const std::string& s);
    // The same, taking the text over (a reader filling a large table).
    void setCells(int32_t c, int32_t r, std::string&& s);
    // Empties every cell; the counts stay.
    void clearcells();
    // Exchanges all cells of two columns, or of two rows.
    void exchangecols(int32_t a, int32_t b);
    void exchangerows(int32_t a, int32_t b);
    // Removes column c (or row r); later ones move one back and the count drops by one (never
    // below 1). Out-of-range positions do nothing.
    void removecol(int32_t c);
    void removerow(int32_t r);
    // Moves column from to position to (or row from to row to), the ones between shifting.
    void movecol(int32_t from, int32_t to);
    void moverow(int32_t from, int32_t to);

    // ---- Fixed header row and column ----------------------------------------------------------
    int32_t FixedRows = 1;
    int32_t FixedCols = 1;

    // ---- Current cell and selection ---------------------------------------------------------
    int32_t Row = 0;
    int32_t Col = 0;
    tgridrect Selection;
    // Whether the cell editor is open (the view reports it).
    bool EditorMode = false;

    // ---- Options and sizes ------------------------------------------------------------------
    tgridoptions Options;
    int32_t DefaultRowHeight = 24;
    // Width of column c in pixels (defaultcolwidth until set).
    int32_t ColWidths(int32_t c) const;
    void setColWidths(int32_t c, int32_t w);

    // ---- Object slots of the header cells ---------------------------------------------------
    // The object on the header cell of column c, or nullptr; the grid owns it.
    tgridobject* Objects(int32_t c) const;
    void setObjects(int32_t c, std::unique_ptr<tgridobject> object);

    // ---- Update brackets and redraw ---------------------------------------------------------
    // Begin and end an update of the header row's and first column's texts; nested.
    void beginupdate() { ++updatecount_; }
    void endupdate();
    int32_t updatecount() const { return updatecount_; }
    // Redraw off and on: a counter the view honours; each "on" also counts an invalidation.
    void redrawoff() { ++redrawoffcount_; }
    void redrawon();
    int32_t redrawoffcount() const { return redrawoffcount_; }
    int32_t invalidations() const { return invalidations_; }

private:
    void keepinside();
    void trimrows();
    void trimcols();

    int32_t rowcount_ = 5;
    int32_t colcount_ = 5;
    std::vector<std::vector<std::string>> cells_;  // cells_[c][r]
    std::map<int32_t, int32_t> colwidths_;
    std::map<int32_t, std::unique_ptr<tgridobject>> objects_;
    int32_t updatecount_ = 0;
    int32_t redrawoffcount_ = 0;
    int32_t invalidations_ = 0;
};

// ---- Clipboard text and text width hooks -------------------------------------------------------
// The clipboard's text. The default keeps it in memory; platform/ installs the system clipboard.
std::string getclipboardtext();
void setclipboardtext(const std::string& text);
// Installs both clipboard functions (empty functions restore the in-memory default).
void setclipboardhooks(std::function<std::string()> get,
                       std::function<void(const std::string&)> set);

// Width in pixels of a text as the grid's canvas draws it. The default counts 7 pixels a
// character; a view installs its font metrics.
int32_t textwidth(const std::string& text);
// Installs the measurer (an empty function restores the default).
void settextwidthhook(std::function<int32_t(const std::string&)> hook);

}  // namespace gravlin
