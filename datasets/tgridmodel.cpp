/*
 * Keeps a windowless string grid as column vectors of text, cells_[c][r], which grow only when
 * written and are cut back when a count drops. Column widths and header objects live in sparse
 * maps keyed by column. The count setters trim storage beyond a smaller count and then clamp the
 * current cell and selection. Removing a row or column first rotates it to the end, then clears
 * it, then lowers the count. File-level hooks can replace the clipboard and text measuring;
 * without them, the clipboard text lives in memory and width is 7 pixels per character.
 */
#include "datasets/tgridmodel.h"

#include <algorithm>
#include <utility>

#include "lib/ucommon.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

// The clipboard text passes through the get/set callbacks when they are installed, and through
// memory when they are empty.
struct cliphooks {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    std::string memory;
};

cliphooks& clipboard() {
    // A function-local static is built on first use, so the reset registered below can reach it
    // even during static initialisation.
    static cliphooks hooks;
    return hooks;
}

std::function<int32_t(const std::string&)>& widthhook() {
    static std::function<int32_t(const std::string&)> hook;
    return hook;
}

// The comma expression registers the reset hook at static initialisation; the bool exists only so
// the call runs.
const bool resetregistered = (addresethook([] { clipboard().memory.clear(); }), true);

}  // namespace

tgridmodel::tgridmodel() = default;

tgridmodel::~tgridmodel() = default;

void tgridmodel::setRowCount(int32_t n) {
    const int32_t old = rowcount_;
    // A count below 1 becomes 1, so the 0..count-1 ranges that keepinside clamps to are never
    // empty; std::clamp needs lo <= hi.
    rowcount_ = std::max(n, 1);
    // Storage is trimmed only when the count shrinks; growing leaves cells_ alone, because reads
    // past the stored vectors already return "".
    if (rowcount_ < old) {
        trimrows();
    }
    keepinside();
}

void tgridmodel::setColCount(int32_t n) {
    const int32_t old = colcount_;
    colcount_ = std::max(n, 1);
    if (colcount_ < old) {
        trimcols();
    }
    keepinside();
}

std::string tgridmodel::Cells(int32_t c, int32_t r) const {
    if (c < 0 || r < 0 || c >= colcount_ || r >= rowcount_) {
        return "";
    }
    const auto uc = static_cast<std::size_t>(c);
    const auto ur = static_cast<std::size_t>(r);
    // Inside the counts, a column vector may still be shorter than the row count, because vectors
    // grow only on write.
    if (uc >= cells_.size() || ur >= cells_[uc].size()) {
        return "";
    }
    return cells_[uc][ur];
}

void tgridmodel::setCells(int32_t c, int32_t r, const std::string& s) {
    setCells(c, r, std::string(s));
}

void tgridmodel::setCells(int32_t c, int32_t r, std::string&& s) {
    if (c < 0 || r < 0) {
        return;
    }
    const auto uc = static_cast<std::size_t>(c);
    const auto ur = static_cast<std::size_t>(r);
    // Writing "" where nothing is stored would read back the same as before, so nothing is
    // allocated.
    if (s.empty() && (uc >= cells_.size() || ur >= cells_[uc].size())) {
        return;
    }
    // Writes are not limited by the counts: a position beyond them is stored and becomes visible
    // once the grid grows to cover it.
    if (uc >= cells_.size()) {
        cells_.resize(uc + 1);
    }
    if (ur >= cells_[uc].size()) {
        cells_[uc].resize(ur + 1);
    }
    cells_[uc][ur] = std::move(s);
}

void tgridmodel::clearcells() {
    cells_.clear();
}

void tgridmodel::exchangecols(int32_t a, int32_t b) {
    if (a < 0 || b < 0 || a == b) {
        return;
    }
    // Both columns are created before the swap; for example, exchanging 2 and 7 on a 3-column
    // store grows it to 8 columns.
    const auto need = static_cast<std::size_t>(std::max(a, b)) + 1;
    if (cells_.size() < need) {
        cells_.resize(need);
    }
    std::swap(cells_[static_cast<std::size_t>(a)], cells_[static_cast<std::size_t>(b)]);
}

void tgridmodel::exchangerows(int32_t a, int32_t b) {
    if (a < 0 || b < 0 || a == b) {
        return;
    }
    const auto need = static_cast<std::size_t>(std::max(a, b)) + 1;
    // Each column vector is extended on its own, because columns can differ in length.
    for (auto& column : cells_) {
        if (column.size() < need) {
            column.resize(need);
        }
        std::swap(column[static_cast<std::size_t>(a)], column[static_cast<std::size_t>(b)]);
    }
}

void tgridmodel::removecol(int32_t c) {
    if (c < 0 || c >= colcount_) {
        return;
    }
    // Rotating c to the last column moves each later column one place left. Clearing the last
    // column matters when the count cannot drop: on a 1-column grid, removecol(0) keeps the count
    // at 1 and only empties the column.
    movecol(c, colcount_ - 1);
    if (static_cast<std::size_t>(colcount_ - 1) < cells_.size()) {
        cells_[static_cast<std::size_t>(colcount_ - 1)].clear();
    }
    // Object slots are re-keyed: the removed column's object is destroyed with the moved-from map,
    // and later keys drop by one. For example, keys {1, 3, 4} with c = 3 become {1, 3}.
    auto moved = std::move(objects_);
    for (auto& [col, object] : moved) {
        if (col != c) {
            objects_[col > c ? col - 1 : col] = std::move(object);
        }
    }
    setColCount(colcount_ - 1);
}

void tgridmodel::removerow(int32_t r) {
    if (r < 0 || r >= rowcount_) {
        return;
    }
    // As with columns: the row is rotated to the end and cleared, and the only row of a 1-row grid
    // is just emptied.
    moverow(r, rowcount_ - 1);
    for (auto& column : cells_) {
        if (static_cast<std::size_t>(rowcount_ - 1) < column.size()) {
            column[static_cast<std::size_t>(rowcount_ - 1)].clear();
        }
    }
    setRowCount(rowcount_ - 1);
}

void tgridmodel::movecol(int32_t from, int32_t to) {
    if (from < 0 || to < 0 || from == to) {
        return;
    }
    const auto need = static_cast<std::size_t>(std::max(from, to)) + 1;
    if (cells_.size() < need) {
        cells_.resize(need);
    }
    // Moving forward rotates [min, max] left by one; moving back rotates it right by one. For
    // example, columns A B C D with from 1, to 3 become A C D B.
    const auto first = cells_.begin() + std::min(from, to);
    const auto last = cells_.begin() + std::max(from, to) + 1;
    if (from < to) {
        std::rotate(first, first + 1, last);
    } else {
        std::rotate(first, last - 1, last);
    }
}

// This is movecol applied within each column vector, each extended first to cover both rows.
void tgridmodel::moverow(int32_t from, int32_t to) {
    if (from < 0 || to < 0 || from == to) {
        return;
    }
    const auto need = static_cast<std::size_t>(std::max(from, to)) + 1;
    for (auto& column : cells_) {
        if (column.size() < need) {
            column.resize(need);
        }
        const auto first = column.begin() + std::min(from, to);
        const auto last = column.begin() + std::max(from, to) + 1;
        if (from < to) {
            std::rotate(first, first + 1, last);
        } else {
            std::rotate(first, last - 1, last);
        }
    }
}

int32_t tgridmodel::ColWidths(int32_t c) const {
    const auto found = colwidths_.find(c);
    // Only columns given a width have an entry; all others report defaultcolwidth.
    return found == colwidths_.end() ? defaultcolwidth : found->second;
}

void tgridmodel::setColWidths(int32_t c, int32_t w) {
    colwidths_[c] = w;
}

tgridobject* tgridmodel::Objects(int32_t c) const {
    const auto found = objects_.find(c);
    // The pointer does not own the object; it is valid until the slot is replaced, or its column
    // is removed or trimmed.
    return found == objects_.end() ? nullptr : found->second.get();
}

void tgridmodel::setObjects(int32_t c, std::unique_ptr<tgridobject> object) {
    // Assigning to the slot destroys any object already held for column c.
    objects_[c] = std::move(object);
}

void tgridmodel::endupdate() {
    // The guard keeps an unmatched endupdate from driving the counter below 0.
    if (updatecount_ > 0) {
        --updatecount_;
    }
}

void tgridmodel::redrawon() {
    if (redrawoffcount_ > 0) {
        --redrawoffcount_;
    }
    // An invalidation is counted on every call, even when redraw stays off or the counter was
    // already 0.
    ++invalidations_;
}

void tgridmodel::keepinside() {
    // These clamps rely on both counts being at least 1, which the count setters ensure.
    Row = std::clamp(Row, 0, rowcount_ - 1);
    Col = std::clamp(Col, 0, colcount_ - 1);
    Selection.Left = std::clamp(Selection.Left, 0, colcount_ - 1);
    Selection.Right = std::clamp(Selection.Right, 0, colcount_ - 1);
    Selection.Top = std::clamp(Selection.Top, 0, rowcount_ - 1);
    Selection.Bottom = std::clamp(Selection.Bottom, 0, rowcount_ - 1);
}

void tgridmodel::trimrows() {
    for (auto& column : cells_) {
        if (column.size() > static_cast<std::size_t>(rowcount_)) {
            column.resize(static_cast<std::size_t>(rowcount_));
        }
    }
}

void tgridmodel::trimcols() {
    if (cells_.size() > static_cast<std::size_t>(colcount_)) {
        cells_.resize(static_cast<std::size_t>(colcount_));
    }
    for (auto it = objects_.begin(); it != objects_.end();) {
        // erase returns the following iterator, so removing entries while walking the map keeps
        // the loop valid.
        it = it->first >= colcount_ ? objects_.erase(it) : std::next(it);
    }
}

std::string getclipboardtext() {
    auto& hooks = clipboard();
    return hooks.get ? hooks.get() : hooks.memory;
}

void setclipboardtext(const std::string& text) {
    auto& hooks = clipboard();
    // While a set hook is installed, memory is not updated, so removing the hooks later brings
    // back the older in-memory text.
    if (hooks.set) {
        hooks.set(text);
    } else {
        hooks.memory = text;
    }
}

void setclipboardhooks(std::function<std::string()> get,
                       std::function<void(const std::string&)> set) {
    // Both callbacks are replaced together; a null get with a non-null set would write to the
    // system but read from memory.
    clipboard().get = std::move(get);
    clipboard().set = std::move(set);
}

int32_t textwidth(const std::string& text) {
    const auto& hook = widthhook();
    // The default is 7 times utf8length; for example, a text whose utf8length is 3 measures 21
    // pixels.
    return hook ? hook(text) : 7 * static_cast<int32_t>(utf8length(text));
}

void settextwidthhook(std::function<int32_t(const std::string&)> hook) {
    widthhook() = std::move(hook);
}

}  // namespace gravlin
