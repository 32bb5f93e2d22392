/*
 * Tests the link editor sheet on nodes a, b, c, relations r1 and r2, and the links a-b and b-c.
 * Each test queues a handler with whenmodal, which runs while editlinks(graph) holds the form
 * open. The handler edits the sheet and closes it, and the graph is checked once editlinks
 * returns. type() reaches cells through the current index and keystrokes, so every edit goes
 * through the cell editor as a user's would. The recording host logs what the main window is asked
 * to do after the editor closes.
 */
#include "ui/gv_edgelisteditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/recordinghost.h"

namespace gravlin {
namespace {

using testing::whenmodal;
using texts = std::vector<std::string>;

class LinkEditorUi : public ::testing::Test {
protected:
    void SetUp() override {
        // addnode returns the new node's index; the key is then set on that node.
        for (const char* key : {"a", "b", "c"}) graph.node(graph.addnode(10, 10, key))->key = key;
        graph.getrelationid("r1", true);
        graph.getrelationid("r2", true);
        graph.addlink(1, 2, 1, 1);
        // Link 2's first weight, 2.5, should survive the edit of link 1 in the first test.
        graph.addlink(2, 3, 1, 2.5f);
    }
    // Types text into cell (row, column) of the sheet and presses Enter.
    void type(int row, int column, const char* text) {
        // The cell has to be current before keyClicks, because typing starts the editor on the
        // current cell.
        const QModelIndex cell = form.Grid1->model()->index(row, column);
        form.Grid1->setCurrentIndex(cell);
        QTest::keyClicks(form.Grid1, text);
        // The editor has to exist before Return can commit the text, so a missing editor ends the
        // test.
        QWidget* editor = form.Grid1->indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    testing::recordinghost host;
    tscopedhost installed{host};
    TEdgeListEditorForm form;
};

TEST_F(LinkEditorUi, TypingAWeightAndClosingTheWindowUpdatesIt) {
    // Snapshot, so that the test can check the editor's close bumps the network version exactly
    // once.
    const int32_t version = networkversion;
    whenmodal([this](QWidget* window) {
        EXPECT_EQ(window, &form);
        EXPECT_EQ(form.windowTitle().toStdString(), "Link Editor");
        // Row 1 is link 1, and column 3 holds its first-relation weight, shown as "1".
        EXPECT_EQ(form.Grid1->model()->data(form.Grid1->model()->index(1, 3)).toString(), "1");
        type(1, 3, "7");
        // Closing through e&Xit writes the typed 7 into the graph.
        form.exit1->trigger();
    });
    form.editlinks(graph);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(graph.link(1)->getweight(1), 7.0f);
    EXPECT_EQ(graph.link(2)->getweight(1), 2.5f);
    // The main window's part after the editor closed.
    EXPECT_EQ(networkversion, version + 1);
    EXPECT_EQ(host.calls, (texts{"ties"}));
}

TEST_F(LinkEditorUi, ClosingWithoutEditsWritesNothing) {
    whenmodal([this](QWidget*) {
        // A change the sheet does not know of: an update would put the sheet's 1 back.
        graph.link(1)->safeputweight(1, 5);
        // Escape closes the sheet without any edit, so nothing is written and the 5 set behind its
        // back stays.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    form.editlinks(graph);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(graph.link(1)->getweight(1), 5.0f);
}

TEST_F(LinkEditorUi, MenusAndButtonWorkOnTheCurrentCell) {
    QMenuBar* menus = form.findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    texts captions;
    for (QAction* menu : menus->actions()) {
        captions.push_back(menu->text().toStdString());
        for (QAction* item : menu->menu()->actions())
            captions.push_back(item->objectName().toStdString() + " " + item->text().toStdString());
    }
    // Each menu caption is followed by its items, as object name plus text.
    EXPECT_EQ(captions, (texts{"&File", "Open1 &Open", "OpenInsert1 Open && &Insert",
                               "Save1 &Update", "UpdateRedraw1 Update & Redraw", "exit1 e&Xit",
                               "&Edit", "Yes1 Insert Column", "DeleteColumn1 Delete Column"}));
    EXPECT_EQ(form.SpeedButton1->text().toStdString(), "Add Link");

    whenmodal([this](QWidget*) {
        QAbstractItemModel* sheet = form.Grid1->model();
        // Link numbers are read only; the header row is editable.
        EXPECT_FALSE(sheet->flags(sheet->index(1, 0)) & Qt::ItemIsEditable);
        EXPECT_TRUE(sheet->flags(sheet->index(0, 3)) & Qt::ItemIsEditable);
        // Add Link gives a fourth row: the header plus three links.
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(sheet->rowCount(), 4);
        // Columns 1 and 2 take the end keys, so the new link goes from c to a.
        type(3, 1, "c");
        type(3, 2, "a");
        form.Grid1->setCurrentIndex(sheet->index(1, 1));
        // With columns number, from, to, r1 and r2, deleting while column 1 is current leaves five
        // columns; deleting column 3 (r1) leaves four, and r2 moves into column 3.
        form.DeleteColumn1->trigger();
        EXPECT_EQ(sheet->columnCount(), 5);
        form.Grid1->setCurrentIndex(sheet->index(1, 3));
        form.DeleteColumn1->trigger();
        EXPECT_EQ(sheet->columnCount(), 4);
        EXPECT_EQ(sheet->data(sheet->index(0, 3)).toString(), "r2");
        // Update writes the sheet into the graph before reject closes it, so the graph ends with
        // one relation, r2, and three links, the third one from node 3 to node 1.
        form.Save1->trigger();
        form.reject();
    });
    form.editlinks(graph);
    EXPECT_EQ(graph.nr, 1);
    EXPECT_EQ(graph.getrelname(1), "r2");
    EXPECT_EQ(graph.nl, 3);
    EXPECT_EQ(graph.fromid(3), 3);
    EXPECT_EQ(graph.toid(3), 1);
}

}  // namespace
}  // namespace gravlin
