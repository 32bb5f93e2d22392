/*
 * Implements grid helpers over `tgridmodel`: clipboard copy and paste as tab- and line-separated
 * text, row and column edits, conversion to `tsmat`, text export and a Yes/No prompt. Paste splits
 * the text into lines with `pastelines` and each line into fields with `pastefields`. It writes
 * the fields relative to the current cell, then grows the row and column counts to cover the
 * block. Structural edits and pastes are bracketed by one `gridbeginupdate`/`gridendupdate` pair.
 */
#include "datasets/ugridtools.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/utextio.h"
#include "lib/utsmat.h"

namespace gravlin {

namespace {

// Lines of pasted text; a break at the very end starts no further line.
std::vector<std::string> pastelines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    // `open` marks characters read since the last break, so text ending in a break adds no empty
    // line. For example, "a\n\nb" gives "a", "", "b".
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // CR LF counts as one break; a lone CR or a lone LF each ends a line.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += ch;
            open = true;
        }
    }
    if (open) {
        lines.push_back(line);
    }
    return lines;
}

// Fields of one pasted line; a trailing tab adds no field.
std::vector<std::string> pastefields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // The loop stops once `start` reaches the end. So "a\tb\t" gives two fields, "a\t\tb" keeps
    // its empty middle field, and an empty line gives no fields.
    while (start < line.size()) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return fields;
}

}  // namespace

void gridbeginupdate(tgridmodel& grid) {
    grid.beginupdate();
}

void gridendupdate(tgridmodel& grid) {
    grid.endupdate();
}

std::string gridselectiontext(const tgridmodel& grid) {
    const tgridrect& s = grid.Selection;
    std::string text;
    // Selection bounds are inclusive; with Top above Bottom the result is empty. `Cells` takes
    // column first, then row.
    for (int32_t r = s.Top; r <= s.Bottom; ++r) {
        if (r > s.Top) {
            text += '\r';
        }
        for (int32_t c = s.Left; c <= s.Right; ++c) {
            if (c > s.Left) {
                text += '\t';
            }
            text += grid.Cells(c, r);
        }
    }
    return text;
}

void gridcopyselection(const tgridmodel& grid) {
    setclipboardtext(gridselectiontext(grid));
}

void gridpastetext(tgridmodel& grid, const std::string& text) {
    const auto lines = pastelines(text);
    const int32_t row = grid.Row;
    const int32_t col = grid.Col;
    int32_t widest = 0;
    gridbeginupdate(grid);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto fields = pastefields(lines[l]);
        // `widest` records the longest line's field count, which later sets the column count
        // needed.
        widest = std::max(widest, static_cast<int32_t>(fields.size()));
        for (std::size_t f = 0; f < fields.size(); ++f) {
            grid.setCells(col + static_cast<int32_t>(f), row + static_cast<int32_t>(l), fields[f]);
        }
    }
    const auto nlines = static_cast<int32_t>(lines.size());
    // Counts only grow. For example, with Row 2 and 3 lines at least 5 rows are needed, and a grid
    // that already has more rows is left as is.
    if (grid.RowCount() < row + nlines) {
        grid.setRowCount(row + nlines);
    }
    if (grid.ColCount() < col + widest) {
        grid.setColCount(col + widest);
    }
    gridendupdate(grid);
}

void gridpastefromclipboard(tgridmodel& grid) {
    gridpastetext(grid, getclipboardtext());
}

void gridinsertcolumn(tgridmodel& grid, int32_t c) {
    gridbeginupdate(grid);
    const int32_t last = grid.ColCount();
    // Appending a column and then moving the new last column to `c` shifts columns `c`..last one
    // place right. `c` is clamped to 0..last, so an out-of-range `c` inserts at the nearer edge.
    grid.setColCount(last + 1);
    grid.movecol(last, std::clamp(c, 0, last));
    gridendupdate(grid);
}

void gridinsertrow(tgridmodel& grid, int32_t r) {
    gridbeginupdate(grid);
    const int32_t last = grid.RowCount();
    grid.setRowCount(last + 1);
    // As with columns, the appended row is moved into place, and `r` is clamped to 0..last.
    grid.moverow(last, std::clamp(r, 0, last));
    gridendupdate(grid);
}

void griddeletecolumn(tgridmodel& grid, int32_t c) {
    gridbeginupdate(grid);
    grid.removecol(c == -1 ? grid.Col : c);
    gridendupdate(grid);
}

bool gridtotsmat(const tgridmodel& grid, tsmat& m,
                 const std::function<bool(int32_t, int32_t)>& ismissing) {
    // Row 0 and column 0 hold labels, so the data is one smaller in each dimension. For example, a
    // 4x3 grid gives a 3x2 matrix.
    const int32_t nr = grid.RowCount() - 1;
    const int32_t nc = grid.ColCount() - 1;
    if (!m.allocsize(nr, nc) || !m.alloclabels(0)) {
        return false;
    }
    for (int32_t i = 1; i <= nr; ++i) {
        m.rdvn.sput(i, grid.Cells(0, i), "");
    }
    for (int32_t j = 1; j <= nc; ++j) {
        m.cdvn.sput(j, grid.Cells(j, 0), "");
    }
    for (int32_t i = 1; i <= nr; ++i) {
        for (int32_t j = 1; j <= nc; ++j) {
            // An empty `ismissing` function treats no cell as missing; cells are passed as
            // (column, row).
            const bool missing = ismissing && ismissing(j, i);
            // 1e38 marks a missing value, which `computeformat` in the DL writer skips. Text that
            // does not parse becomes 0.
            m.fput(i, j, missing ? 1e38L : getfloatdef(grid.Cells(j, i), 0));
        }
    }
    return true;
}

void gridtotext(const tgridmodel& grid, tstreamwriter& out) {
    for (int32_t r = 0; r < grid.RowCount(); ++r) {
        std::string line;
        for (int32_t c = 0; c < grid.ColCount(); ++c) {
            line += quote(grid.Cells(c, r));
            // Every cell, including the last in a row, is followed by a tab.
            line += '\t';
        }
        out.writeline(line);
    }
}

bool gridtoexcel(const tgridmodel&, const std::string&) {
    throw std::runtime_error("Unable to start Excel.Application.");
}

bool areyousure(const std::string& text) {
    // True only on a Yes result; any other result gives false.
    return messages().box(boxkind::plain, text + ": Are you sure?", boxbuttons::yesno) ==
           boxresult::yes;
}

}  // namespace gravlin
