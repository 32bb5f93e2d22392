#include "ui/ugridview.h"

#include <QString>

namespace gravlin {

tgridtablemodel::tgridtablemodel(tgridmodel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int tgridtablemodel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.RowCount();
}

int tgridtablemodel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant tgridtablemodel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return QString::fromStdString(grid_.Cells(index.column(), index.row()));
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
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && grid_.Options.editing) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

void tgridtablemodel::refresh() {
    beginResetModel();
    endResetModel();
}

}  // namespace gravlin
