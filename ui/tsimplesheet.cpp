#include "ui/tsimplesheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QString>
#include <QTableView>
#include <QToolBar>

#include "lib/utstrmat.h"

namespace gravlin {

// A main window that shows a grid it owns through a table adapter in a central table view.
// copystrmat and copystringgrid replace the grid's contents from a text matrix or from another
// grid. FormClose, run on each close, shrinks the grid to one cell. Each of these ends with the
// adapter's refresh, so the view resets to the new counts and cells.
TSimpleSheet::TSimpleSheet(QWidget* owner) : QMainWindow(owner) {
    setWindowTitle(QStringLiteral(" Spreadsheet"));
    grid_.setRowCount(1);
    grid_.setColCount(1);
    addToolBar(QStringLiteral("Tools"))->setObjectName(QStringLiteral("ToolBar1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    Exit1 = menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    adapter_ = new tgridtablemodel(grid_, this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(adapter_);
    setCentralWidget(StringGrid1);
}

void TSimpleSheet::copystrmat(const tstrmat& s) {
    setWindowTitle(QString::fromStdString(s.title));
    grid_.clearcells();
    // Row 0 and column 0 hold the labels, so a 3-row, 2-column matrix needs 4 rows and 3 columns;
    // s is indexed from 1.
    grid_.setRowCount(s.nr + 1);
    grid_.setColCount(s.nc + 1);
    for (int32_t i = 1; i <= s.nr; ++i) {
        // setCells takes the column before the row, while s.cell is read as [row][column]; row
        // label i goes to column 0 of row i.
        grid_.setCells(0, i, s.rdvn.sget(i));
        for (int32_t j = 1; j <= s.nc; ++j) {
            grid_.setCells(j, i, s.cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
        }
    }
    for (int32_t j = 1; j <= s.nc; ++j) {
        grid_.setCells(j, 0, s.cdvn.sget(j));
    }
    // A model reset is needed because the row and column counts changed, not just cell texts.
    adapter_->refresh();
}

void TSimpleSheet::copystringgrid(const tgridmodel& s) {
    grid_.clearcells();
    grid_.setRowCount(s.RowCount());
    grid_.setColCount(s.ColCount());
    for (int32_t r = 0; r < s.RowCount(); ++r) {
        for (int32_t c = 0; c < s.ColCount(); ++c) {
            grid_.setCells(c, r, s.Cells(c, r));
        }
    }
    adapter_->refresh();
}

void TSimpleSheet::FormClose() {
    // The grid stays alive: the loader that owns the sheet may still fill it after a close.
    grid_.clearcells();
    grid_.setRowCount(1);
    grid_.setColCount(1);
    adapter_->refresh();
}

void TSimpleSheet::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

}  // namespace gravlin
