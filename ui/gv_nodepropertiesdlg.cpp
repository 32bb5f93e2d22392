/*
 * Fills a read-only two-column view with one node's attribute key and value pairs. The dialog
 * keeps its own grid model and shows it through a table adapter. Each activation rebuilds the grid
 * from nodeattributerows, then refreshes the adapter so the view reads the new cells.
 */
#include "ui/gv_nodepropertiesdlg.h"

#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "network/gv_analysisruns.h"
#include "network/gv_data.h"
#include "ui/formevents.h"
#include "ui/ugridview.h"

namespace gravlin {

namespace {

// An empty table: the title row and one blank row, as the value list shows with no values.
void cleartable(tgridmodel& grid) {
    // Cells are addressed column first, then row, so (1, 0) is the "Value" title.
    grid.clearcells();
    grid.setColCount(2);
    grid.setRowCount(2);
    grid.setCells(0, 0, "Key");
    grid.setCells(1, 0, "Value");
}

}  // namespace

TNodePropertiesDlg::TNodePropertiesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("NodePropertiesDlg");
    setWindowTitle(QStringLiteral("Attribute Values"));
    new tactivationwatch(this, [this] { FormActivate(); });
    resize(240, 260);
    grid_.Options.editing = false;
    grid_.FixedCols = 0;
    cleartable(grid_);
    adapter_ = new tgridtablemodel(grid_, this);
    ValueListEditor1 = new QTableView(this);
    ValueListEditor1->setObjectName("ValueListEditor1");
    ValueListEditor1->setModel(adapter_);
    ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueListEditor1->horizontalHeader()->hide();
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ValueListEditor1);
}

void TNodePropertiesDlg::FormActivate() {
    if (popnode < 1 || popnode > graph.np) return;
    const std::vector<tattributerow> rows = nodeattributerows(popnode);
    cleartable(grid_);
    // One row per attribute plus the title row, never fewer than two: three attributes give four
    // rows, and none gives the title and one blank row.
    grid_.setRowCount(std::max<int32_t>(2, static_cast<int32_t>(rows.size()) + 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto r = static_cast<int32_t>(i) + 1;
        grid_.setCells(0, r, rows[i].key);
        grid_.setCells(1, r, rows[i].value);
    }
    // The grid is written directly, so the adapter must be refreshed for the view to pick up the
    // new row count and cells.
    adapter_->refresh();
}

}  // namespace gravlin
