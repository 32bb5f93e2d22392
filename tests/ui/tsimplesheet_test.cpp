/*
 * Tests the sheet window that shows a text matrix in a grid view, the table model that passes
 * edits to a grid only while editing is on, the Qt clipboard hook, the are-you-sure box and a file
 * browser that fills a line edit. Each test that opens a modal window first queues a handler with
 * whenmodal, then makes the call that shows the window; the handler acts on the window while that
 * call waits for it. The file dialog fixture keeps the dialog non-native so that its child widgets
 * can be found by object name.
 */
#include "ui/tsimplesheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <string>

#include "datasets/tgridmodel.h"
#include "datasets/ugridtools.h"
#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/utstrmat.h"
#include "platform/qtclipboard.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/tempfolder.h"
#include "ui/ubrowsefile.h"
#include "ui/ugridview.h"

namespace gravlin {
namespace {

using testing::whenmodal;

// Builds a 2 by 3 matrix with 1-based rows and columns: row labels n1 and n2, column labels c1 to
// c3, and cell i,j set to "v" followed by i and j, so row 2, column 3 holds "v23".
void fillstrmat(tstrmat& s) {
    ASSERT_TRUE(s.alloc(2, 3, true));
    ASSERT_TRUE(s.alloclabels(0));
    s.title = "Attributes";
    for (int32_t i = 1; i <= 2; ++i) {
        s.rdvn.sput(i, "n" + std::to_string(i), "");
        for (int32_t j = 1; j <= 3; ++j) {
            s.cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                "v" + std::to_string(i) + std::to_string(j);
        }
    }
    for (int32_t j = 1; j <= 3; ++j) {
        s.cdvn.sput(j, "c" + std::to_string(j), "");
    }
}

// Reads the text the view's model displays rather than the matrix, so the test checks what the
// user sees; row 0 and column 0 of the model hold the labels.
QString shown(const TSimpleSheet& sheet, int row, int col) {
    const auto* model = sheet.StringGrid1->model();
    return model->data(model->index(row, col), Qt::DisplayRole).toString();
}

// The 2 by 3 matrix becomes 3 rows and 4 columns because of the label row and column; the matrix
// title replaces the default caption, and the corner cell (0, 0) stays empty.
TEST(TSimpleSheetWindow, CaptionAndCellsOfATextMatrix) {
    TSimpleSheet sheet;
    EXPECT_EQ(sheet.windowTitle(), " Spreadsheet");
    tstrmat s;
    fillstrmat(s);
    sheet.copystrmat(s);
    EXPECT_EQ(sheet.windowTitle(), "Attributes");
    ASSERT_EQ(sheet.StringGrid1->model()->rowCount(), 3);
    ASSERT_EQ(sheet.StringGrid1->model()->columnCount(), 4);
    EXPECT_EQ(shown(sheet, 0, 3), "c3");
    EXPECT_EQ(shown(sheet, 2, 0), "n2");
    EXPECT_EQ(shown(sheet, 2, 3), "v23");
    EXPECT_EQ(shown(sheet, 0, 0), "");
}

// Closing shrinks the grid to a single cell, and a second copystrmat fills it again;
// copystringgrid from a 2 by 2 tgridmodel then gives 2 rows, with its cell set to "z" shown at (1,
// 1).
TEST(TSimpleSheetWindow, ClosingEmptiesTheGridAndTheSheetStaysUsable) {
    TSimpleSheet sheet;
    tstrmat s;
    fillstrmat(s);
    sheet.copystrmat(s);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.close();
    EXPECT_EQ(sheet.StringGrid1->model()->rowCount(), 1);
    EXPECT_EQ(sheet.grid().ColCount(), 1);
    sheet.copystrmat(s);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_EQ(shown(sheet, 1, 1), "v11");
    tgridmodel other;
    other.setRowCount(2);
    other.setColCount(2);
    other.setCells(1, 1, "z");
    sheet.copystringgrid(other);
    EXPECT_EQ(shown(sheet, 1, 1), "z");
    EXPECT_EQ(sheet.StringGrid1->model()->rowCount(), 2);
    sheet.close();
}

// Triggering Exit1 leaves the window visible, so nothing bound to it hides the window.
TEST(TSimpleSheetWindow, ExitIsBoundToNothing) {
    TSimpleSheet sheet;
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    sheet.Exit1->trigger();
    EXPECT_TRUE(sheet.isVisible());
    sheet.close();
}

// Cells takes the column first and the row second: model row 1, column 0 is written to
// grid.Cells(0, 1).
TEST(GridTableModel, EditsReachTheGridOnlyWhileEditingIsOn) {
    tgridmodel grid;
    grid.setRowCount(2);
    grid.setColCount(2);
    grid.Options.editing = true;
    tgridtablemodel model(grid);
    const QModelIndex cell = model.index(1, 0);
    EXPECT_TRUE(model.flags(cell).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.setData(cell, QStringLiteral("typed"), Qt::EditRole));
    EXPECT_EQ(grid.Cells(0, 1), "typed");
    grid.Options.editing = false;
    EXPECT_FALSE(model.flags(cell).testFlag(Qt::ItemIsEditable));
}

TEST(QtClipboardHook, TablesCopyThroughTheSystemClipboard) {
    installqtclipboard();
    tgridmodel grid;
    grid.setRowCount(1);
    grid.setColCount(2);
    grid.setCells(0, 0, "x");
    grid.setCells(1, 0, "y");
    // The selection covers both cells of the one row, and the copy separates them with a tab,
    // giving "x\ty".
    grid.Selection = tgridrect{0, 0, 1, 0};
    gridcopyselection(grid);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\ty");
    QGuiApplication::clipboard()->setText("p\tq");
    EXPECT_EQ(getclipboardtext(), "p\tq");
    setclipboardhooks(nullptr, nullptr);
}

TEST(AreYouSureBox, EnterAnswersNo) {
    scopedmessageservice qt(&qtmessageservice());
    whenmodal([](QWidget* w) {
        // Return goes to the widget holding focus, or to the box itself when nothing has focus, so
        // the answer is the button the box focuses by default.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : w;
        QTest::keyClick(target, Qt::Key_Return);
    });
    EXPECT_FALSE(areyousure("Delete all nodes"));
}

// ExistingFile mode accepts only a file that exists, which is why SetUp writes pick.txt into the
// scratch folder.
class BrowseFile : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.write("pick.txt", "x");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    testing::tempfolder scratch;
    QFileDialog dialog;
    QLineEdit edit;
};

TEST_F(BrowseFile, EditSeedsTheNameAndAPickedFileLandsInTheEdit) {
    const QString target = QString::fromStdString((scratch.dir() / "pick.txt").string());
    stripdisplaynames = false;
    edit.setText(QStringLiteral("seed.txt"));
    QString seeded;
    whenmodal([&](QWidget*) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        seeded = name->text();
        name->setText(target);
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    EXPECT_TRUE(browsefile(dialog, edit));
    EXPECT_EQ(seeded, "seed.txt");
    EXPECT_EQ(edit.text(), target);
    // After a pick, the cursor sits at the end of the new text.
    EXPECT_EQ(edit.cursorPosition(), target.size());
}

TEST_F(BrowseFile, CancelLeavesTheEdit) {
    edit.setText(QStringLiteral("keep.txt"));
    // Escape cancels the dialog, so browsefile returns false and the edit keeps its text.
    whenmodal([&](QWidget*) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(browsefile(dialog, edit));
    EXPECT_EQ(edit.text(), "keep.txt");
}

}  // namespace
}  // namespace gravlin
