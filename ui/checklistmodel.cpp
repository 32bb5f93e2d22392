/*
 * A list model that holds a reference to a core's vector of check entries and never copies it. The
 * view reads each row's text and check state from the vector; a check written by the view is
 * stored in the vector and reported through checkclicked. After the core changes the vector,
 * reload makes the views read it again.
 */
#include "ui/checklistmodel.h"

namespace gravlin {

checklistmodel::checklistmodel(std::vector<tcheckentry>& entries, QObject* parent)
    : QAbstractListModel(parent), entries_(entries) {}

int checklistmodel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no child rows.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant checklistmodel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(entries_.size())) return {};
    const tcheckentry& e = entries_[std::size_t(index.row())];
    // The side panel is narrower than a long name: the tip shows it whole.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return QString::fromStdString(e.text);
    if (role == Qt::CheckStateRole) return e.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool checklistmodel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= int(entries_.size()))
        return false;
    // Only Qt::Checked counts as checked, so a partially checked state is stored as unchecked.
    entries_[std::size_t(index.row())].checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Emitted after dataChanged, so a receiver sees the view already updated.
    emit checkclicked(index.row());
    return true;
}

Qt::ItemFlags checklistmodel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void checklistmodel::reload() {
    // An empty reset pair makes views re-read every row, including the row count when entries were
    // added or removed.
    beginResetModel();
    endResetModel();
}

}  // namespace gravlin
