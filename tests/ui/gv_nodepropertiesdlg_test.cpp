/*
 * Tests the read-only attribute values dialog, which lists one row per attribute, with its name
 * and its value for node popnode, each time the dialog is shown. The fixture creates three nodes
 * with the attributes ID, x=y and age. The shown helper reads the view's model cell by cell, so
 * the checks compare what the table displays, headers included. An out-of-range popnode keeps the
 * previous rows, and before any node is chosen the table holds only the titles and one empty row.
 */
#include "ui/gv_nodepropertiesdlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {
namespace {

using texts = std::vector<std::string>;

class TNodePropertiesDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(10 * i, 10 * i, "");
        // Passing true creates each missing attribute, so ID, x=y and age take positions 0, 1 and
        // 2, matching the column indices used below.
        for (const char* name : {"ID", "x=y", "age"}) graph.GetAttributePosition(name, true);
        for (int32_t i = 1; i <= 3; ++i) {
            graph.setattributestring(i, 0, std::to_string(i));
            graph.setattributestring(i, 1, "v" + std::to_string(i));
            graph.setattributestring(i, 2, std::to_string(20 + i));
        }
    }

    // The table's cells as the view shows them, row by row.
    texts shown() const {
        texts out;
        const QAbstractItemModel* m = dlg.ValueListEditor1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                out.push_back(m->index(r, c).data().toString().toStdString());
        return out;
    }

    TNodePropertiesDlg dlg;
};

TEST_F(TNodePropertiesDlgTest, ShowingListsThePopNodesAttributes) {
    EXPECT_EQ(dlg.windowTitle(), QString("Attribute Values"));
    dlg.popnode = 2;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // For node 2, the rows are ID 2, x=y v2 and age 22. The name containing "=" is displayed as
    // "x:y".
    EXPECT_EQ(shown(), (texts{"Key", "Value", "ID", "2", "x:y", "v2", "age", "22"}));
}

TEST_F(TNodePropertiesDlgTest, TheTableCannotBeEdited) {
    dlg.popnode = 1;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QModelIndex cell = dlg.ValueListEditor1->model()->index(1, 1);
    EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable);
    dlg.ValueListEditor1->setCurrentIndex(cell);
    QTest::keyClicks(dlg.ValueListEditor1, "zz");
    QTest::keyClick(dlg.ValueListEditor1, Qt::Key_Return);
    // Typing and Return on a non-editable cell change nothing, so the underlying values still hold
    // node 1's ID.
    EXPECT_EQ(dlg.values().Cells(1, 1), "1");
}

TEST_F(TNodePropertiesDlgTest, OutOfRangeNodeKeepsTheRowsShownBefore) {
    dlg.popnode = 3;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.hide();
    const texts before = shown();
    // Nodes 0 and 4 lie outside 1..3, so showing the dialog for them leaves node 3's rows in
    // place. before[3] is the value cell of the ID row, which is why it is "3".
    for (int32_t node : {0, 4}) {
        dlg.popnode = node;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_EQ(shown(), before) << node;
        dlg.hide();
    }
    EXPECT_EQ(before[3], "3");
}

TEST_F(TNodePropertiesDlgTest, BeforeAnyNodeOnlyTheTitlesShow) {
    // popnode was never set, so only the header and one empty row appear.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(shown(), (texts{"Key", "Value", "", ""}));
}

}  // namespace
}  // namespace gravlin
