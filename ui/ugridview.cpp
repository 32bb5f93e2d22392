/*
 * Bridges a tgridmodel to Qt views. tgridtablemodel reads and writes cells by (column, row) in a
 * grid it does not own, and shades or locks the fixed margin according to its fixedcells mode. It
 * announces whole changes only through refresh's model reset. The free functions build the
 * editors' table view and widen columns to fit a title row. They also copy the current cell and
 * selection between view and grid. gridviewcommand chains these steps in order: commit the editor,
 * take the view's cursor, run the command, refresh, and set the cursor from the grid.
 */
#include "ui/ugridview.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QString>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace gravlin {

tgridtablemodel::tgridtablemodel(tgridmodel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int tgridtablemodel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : grid_.RowCount();
}

int tgridtablemodel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColCount();
}

bool tgridtablemodel::isfixed(const QModelIndex& index) const {
    // With FixedRows and FixedCols both 1, cells (row 0, col 5) and (row 3, col 0) are fixed,
    // while (1, 1) is not.
    return index.row() < grid_.FixedRows || index.column() < grid_.FixedCols;
}

QVariant tgridtablemodel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // QModelIndex gives the row first, but the grid takes the column first.
        return QString::fromStdString(grid_.Cells(index.column(), index.row()));
    }
    // The colour of the grids' fixed margin; black text also where a locked cell is disabled.
    if (fixed_ != fixedcells::asothers && isfixed(index)) {
        if (role == Qt::BackgroundRole) return QBrush(QColor(0xF0, 0xF0, 0xF0));
        if (role == Qt::ForegroundRole) return QBrush(Qt::black);
    }
    return {};
}

bool tgridtablemodel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    grid_.setCells(index.column(), index.row(), value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags tgridtablemodel::flags(const QModelIndex& index) const {
    // A disabled cell is one the view neither edits nor moves its current cell to.
    if (index.isValid() && fixed_ == fixedcells::locked && isfixed(index)) {
        // With no flags at all the cell is not even enabled, which is what showgridcursor tests to
        // steer away from it.
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The editing option is read each time flags is asked, so changing it takes effect without a
    // refresh.
    if (index.isValid() && grid_.Options.editing) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

void tgridtablemodel::refresh() {
    // An empty reset pair makes every view re-query the counts and all cells.
    beginResetModel();
    endResetModel();
}

QTableView* editorgridview(tgridtablemodel& adapter, QWidget* parent, const char* name) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(&adapter);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    return view;
}

void fitcolumnstotitles(QTableView& view, int row) {
    const QAbstractItemModel* model = view.model();
    // A title row past the model's end leaves every column as it is.
    if (model == nullptr || row >= model->rowCount()) return;
    // A cell's text stands within the focus frame's margin and a pixel on each side, left of
    // the grid line.
    const int margin =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) +
        (view.showGrid() ? 1 : 0);
    // With a focus-frame margin of 2 and the grid shown, margin is 2·(2+1)+1 = 7 pixels added to
    // each title's width.
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->data(model->index(row, c)).toString();
        // The text is laid out to fractions of a pixel; a column a fraction short elides it.
        const int wanted =
            int(std::ceil(QFontMetricsF(view.font()).horizontalAdvance(title))) + margin;
        if (view.columnWidth(c) < wanted) view.setColumnWidth(c, wanted);
    }
}

void takeviewcursor(const QAbstractItemView& view, tgridmodel& grid) {
    const QModelIndex current = view.currentIndex();
    if (current.isValid()) {
        grid.Col = current.column();
        grid.Row = current.row();
    }
    // Without a valid current index, the grid keeps its own Col and Row as the single-cell
    // rectangle.
    tgridrect rect{grid.Col, grid.Row, grid.Col, grid.Row};
    const QItemSelectionModel* selection = view.selectionModel();
    if (selection != nullptr && selection->hasSelection()) {
        // The rectangle starts inverted so that the first range replaces it: ranges (1,1)-(2,2)
        // and (4,3)-(4,5) give Left 1, Top 1, Right 4, Bottom 5.
        rect = tgridrect{grid.ColCount(), grid.RowCount(), -1, -1};
        for (const QItemSelectionRange& range : selection->selection()) {
            rect.Left = std::min(rect.Left, range.left());
            rect.Top = std::min(rect.Top, range.top());
            rect.Right = std::max(rect.Right, range.right());
            rect.Bottom = std::max(rect.Bottom, range.bottom());
        }
    }
    grid.Selection = rect;
}

void showgridcursor(QAbstractItemView& view, const tgridmodel& grid) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    QModelIndex cell = model->index(grid.Row, grid.Col);
    // A cell that cannot be current gives way to the nearest one beyond the fixed margin.
    if (!(model->flags(cell) & Qt::ItemIsEnabled)) {
        // Row and column are raised to at least the fixed counts: with one fixed row and column, a
        // current (0,0) becomes (1,1).
        cell = model->index(std::max(grid.Row, grid.FixedRows), std::max(grid.Col, grid.FixedCols));
    }
    // An index past the grid, or one still disabled, leaves the view's current cell unchanged.
    if (cell.isValid() && (model->flags(cell) & Qt::ItemIsEnabled)) view.setCurrentIndex(cell);
}

void commitcelleditor(QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    QWidget* editor = view.indexWidget(current);
    // The view keeps an open editor as the current cell's index widget.
    if (editor == nullptr) return;
    QAbstractItemDelegate* delegate = view.itemDelegateForIndex(current);
    // Emitting the delegate's signals makes the view store the editor's text through setData and
    // then close the editor, as when the user leaves the cell.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void gridviewcommand(QAbstractItemView& view, tgridtablemodel& adapter,
                     const std::function<void()>& command) {
    // Committing first puts typed text into the grid before the command reads it, and the cursor
    // is taken before the command so that the command acts on the current selection.
    commitcelleditor(view);
    takeviewcursor(view, adapter.grid());
    command();
    // The model reset drops the view's current index, which is why the cursor is set again from
    // the grid afterwards.
    adapter.refresh();
    showgridcursor(view, adapter.grid());
}

}  // namespace gravlin
