// Shows and edits a headless string grid in a Qt item view. The adapter only mirrors cells;
// key and mouse behaviour belongs to the table the grid is part of.
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "datasets/tgridmodel.h"

class QAbstractItemView;
class QTableView;
class QWidget;

namespace gravlin {

// How the adapter treats the grid's fixed rows and columns.
enum class fixedcells {
    asothers,  // shown and edited like every other cell
    locked,    // shaded, neither editable nor current
    shaded,    // shaded, but edited like every other cell
};

class tgridtablemodel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Shows grid, which must outlive the adapter.
    explicit tgridtablemodel(tgridmodel& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text for the display and edit roles; fixed cells unless shown as others get a
    // grey background and black text.
    QVariant data(const QModelIndex& index, int role) const override;
    // Stores an edited text in the cell.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Cells are editable while the grid's editing option is on; locked fixed cells never are,
    // and cannot become current.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // asothers until set.
    void setfixedcells(fixedcells mode) { fixed_ = mode; }

    tgridmodel& grid() const { return grid_; }
    // Tells the views that the grid changed as a whole (counts or many cells).
    void refresh();

private:
    bool isfixed(const QModelIndex& index) const;

    tgridmodel& grid_;
    fixedcells fixed_ = fixedcells::asothers;
};

// A table view of adapter's grid as the editors show one, named name: no headers of its own
// (the grid's fixed rows and columns stand for them), contiguous selection, and a typed key
// starts an edit.
QTableView* editorgridview(tgridtablemodel& adapter, QWidget* parent, const char* name);

// Widens every column of view that is narrower than its text in row, so that a column's title
// shows whole; wider columns stay. O(columns).
void fitcolumnstotitles(QTableView& view, int row);

// The grid's current cell and selected rectangle := the view's (the current cell alone when
// nothing is selected).
void takeviewcursor(const QAbstractItemView& view, tgridmodel& grid);
// The view's current cell := the grid's, or the nearest beyond the fixed margin when the
// grid's cannot be current.
void showgridcursor(QAbstractItemView& view, const tgridmodel& grid);
// Commits and closes the view's open cell editor, if any, so that the grid holds what is typed.
void commitcelleditor(QAbstractItemView& view);
// Runs a command of the table that view shows through adapter on what the user sees: the open
// cell editor committed and the view's cursor handed to the grid first, the view refreshed and
// its cursor set from the grid after.
void gridviewcommand(QAbstractItemView& view, tgridtablemodel& adapter,
                     const std::function<void()>& command);

}  // namespace gravlin
