// A small spreadsheet window: a tool bar, a table filling the window, a status bar and a File
// menu. The VNA reader keeps one unseen while it reads; dialogs show text matrices in it.
#pragma once

#include <QMainWindow>

#include "datasets/tgridmodel.h"
#include "ui/ugridview.h"

class QAction;
class QCloseEvent;
class QTableView;

namespace gravlin {

class tstrmat;

class TSimpleSheet : public QMainWindow {
    Q_OBJECT

public:
    explicit TSimpleSheet(QWidget* owner = nullptr);

    QTableView* StringGrid1 = nullptr;  // the view of grid
    QAction* Exit1 = nullptr;           // File > Exit; deliberately bound to nothing

    // The grid the sheet shows.
    tgridmodel& grid() { return grid_; }
    // Caption := s's title; s.nr + 1 rows, s.nc + 1 columns; row labels down column 0,
    // column labels along row 0, every other cell the text of s's cell.
    void copystrmat(const tstrmat& s);
    // Takes s's counts and every cell.
    void copystringgrid(const tgridmodel& s);
    // Empties the grid to one cell; the sheet stays usable and may be shown again.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    tgridmodel grid_;
    tgridtablemodel* adapter_ = nullptr;
};

}  // namespace gravlin
