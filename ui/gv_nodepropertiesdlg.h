// The read-only view of one node's attribute values: a two-column table of "Key" and "Value"
// rows, one per attribute, filled for the node in popnode each time the dialog shows.
#pragma once

#include <QDialog>
#include <cstdint>

#include "datasets/tgridmodel.h"

class QTableView;

namespace gravlin {

class tgridtablemodel;

class TNodePropertiesDlg : public QDialog {
    Q_OBJECT

public:
    explicit TNodePropertiesDlg(QWidget* parent = nullptr);

    // The node shown (1..np); set by whoever opens the dialog.
    int32_t popnode = 0;

    QTableView* ValueListEditor1 = nullptr;

    // The table's cells: row 0 holds the titles, rows 1.. the attributes.
    const tgridmodel& values() const { return grid_; }

    // With popnode in 1..np the table is emptied and refilled with popnode's attribute rows;
    // otherwise the rows stay as they were.
    void FormActivate();

private:
    tgridmodel grid_;
    tgridtablemodel* adapter_ = nullptr;
};

}  // namespace gravlin
