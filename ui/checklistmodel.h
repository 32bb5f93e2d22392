// A list model over a selector core's check list: one row per entry, its text and its check
// box. The core owns the entries; the model shows them and writes a user's check back.
#pragma once

#include <QAbstractListModel>
#include <vector>

#include "network/gv_selectors.h"

namespace gravlin {

class checklistmodel : public QAbstractListModel {
    Q_OBJECT

public:
    // entries must outlive the model.
    explicit checklistmodel(std::vector<tcheckentry>& entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A check state written by the view goes into the entry, then checkclicked(row).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The entries were changed by the core: the view shows them again, in one repaint.
    void reload();

signals:
    void checkclicked(int row);

private:
    std::vector<tcheckentry>& entries_;
};

}  // namespace gravlin
