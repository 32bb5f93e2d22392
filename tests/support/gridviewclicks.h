// Helpers for the tests that drive a grid shown in a table view: cells addressed column first,
// as the grids address them, clicked and typed into as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTableView>
#include <QTest>

namespace gravlin::testing {

inline QModelIndex gridcell(const QTableView& view, int col, int row) {
    return view.model()->index(row, col);
}

// The text cell (col, row) shows.
inline QString showntext(const QTableView& view, int col, int row) {
    return view.model()->data(gridcell(view, col, row), Qt::DisplayRole).toString();
}

inline void clickcell(QTableView& view, int col, int row) {
    view.scrollTo(gridcell(view, col, row));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(gridcell(view, col, row)).center());
}

// Types text into the current cell: the first key opens the cell editor, which takes the rest.
inline void typeincell(QTableView& view, const QString& text) {
    QTest::keyClicks(&view, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &view);
    QTest::keyClicks(editor, text.mid(1));
}

}  // namespace gravlin::testing
