// Shows and edits a headless string grid in a Qt item view. The adapter only mirrors cells;
// key and mouse behaviour belongs to the table the grid is part of.
#pragma once

#include <QAbstractTableModel>

#include "datasets/tgridmodel.h"

namespace gravlin {

class tgridtablemodel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Shows grid, which must outlive the adapter.
    explicit tgridtablemodel(tgridmodel& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The cell's text for the display and edit roles.
    QVariant data(const QModelIndex& index, int role) const override;
    // Stores an edited text in the cell.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Cells are editable while the grid's editing option is on.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    tgridmodel& grid() const { return grid_; }
    // Tells the views that the grid changed as a whole (counts or many cells).
    void refresh();

private:
    tgridmodel& grid_;
};

}  // namespace gravlin
