/*
 * Tests the sheet-style node attribute editor, which is bound to the global graph through setgraph
 * before it is activated. In the current build, edits and pastes are held in the editor's core and
 * marked as changed, then written back to the graph when ExitBtn closes the window. Closing
 * reports only "nodes" to the host. When olderbuild is set, each committed cell edit goes straight
 * to the graph, and exec runs the editor modally. Prompt answers and clipboard text are queued
 * before the click or key that consumes them.
 */
#include "ui/gv_nodeattributeeditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "datasets/tgridmodel.h"
#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/attributenetwork.h"
#include "support/gridviewclicks.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "support/toolwindowclicks.h"

namespace gravlin {
namespace {

using testing::clickcell;
using testing::gridcell;
using testing::keyedattributenetwork;
using testing::showntext;
using testing::testmessages;
using testing::tooldialogtest;
using testing::typeincell;

class AttribEditorsUiSheet : public tooldialogtest {
protected:
    void SetUp() override {
        tooldialogtest::SetUp();
        keyedattributenetwork();
    }
};

// The queued answer supplies the name for the prompt opened by AddAttribBtn. The host is cleared
// just before closing, so calls records only what the close reports. The graph's attribute list is
// still ID,age,sex afterwards.
TEST_F(AttribEditorsUiSheet, AddAttribMakesTheNewColumnCurrentAndTheCloseOnlyRefreshes) {
    TNodeAttributeEditor editor;
    editor.setgraph(graph);
    activatefromother(editor);
    EXPECT_EQ(editor.windowTitle(), " Node Attribute Editor");
    EXPECT_EQ(showntext(*editor.grid1, 0, 1), "a");
    testmessages().promptanswers = {std::string("new")};
    QTest::mouseClick(editor.AddAttribBtn, Qt::LeftButton);
    EXPECT_EQ(showntext(*editor.grid1, 3, 0), "new");
    EXPECT_EQ(editor.grid1->currentIndex().column(), 3);
    host.clear();
    QTest::mouseClick(editor.ExitBtn, Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(host.calls, std::vector<std::string>{"nodes"});
    EXPECT_EQ(graph.alist.commatext(), "ID,age,sex");
}

TEST_F(AttribEditorsUiSheet, CtrlVPastesAndTheCloseWritesBack) {
    TNodeAttributeEditor editor;
    editor.setgraph(graph);
    activatefromother(editor);
    clickcell(*editor.grid1, 1, 2);
    // The text holds two values separated by a tab, so Ctrl+V fills the current cell and its
    // neighbour. After closing, only those two graph values have changed; node 3's age stays 25.
    setclipboardtext("44\tx");
    QTest::keyClick(editor.grid1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(showntext(*editor.grid1, 1, 2), "44");
    EXPECT_EQ(showntext(*editor.grid1, 2, 2), "x");
    EXPECT_TRUE(editor.core().changed);
    QTest::mouseClick(editor.ExitBtn, Qt::LeftButton);
    EXPECT_EQ(graph.getattributestring(2, 1), "44");
    EXPECT_EQ(graph.getattributestring(2, 2), "x");
    EXPECT_EQ(graph.getattributestring(3, 1), "25");
}

TEST_F(AttribEditorsUiSheet, TheOlderBuildWritesEachCellEditAtOnce) {
    // The global flag is set before the editor is constructed and activated.
    olderbuild = true;
    TNodeAttributeEditor editor;
    editor.setgraph(graph);
    activatefromother(editor);
    clickcell(*editor.grid1, 1, 1);
    typeincell(*editor.grid1, "31");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The view commits a Return-ended edit from the event loop.
    QApplication::processEvents();
    EXPECT_EQ(graph.getattributestring(1, 1), "31");
    EXPECT_TRUE(editor.core().changed);
    // The key column takes edits there.
    EXPECT_TRUE(editor.grid1->model()->flags(gridcell(*editor.grid1, 0, 1)) & Qt::ItemIsEditable);
}

TEST_F(AttribEditorsUiSheet, TheOlderBuildOpensItModallyOverTheNetwork) {
    olderbuild = true;
    TNodeAttributeEditor editor;
    editor.setgraph(graph);
    // exec blocks, so the checks run in a callback once the editor is the modal window. BitBtn2
    // adds a fourth row, shown with key "4". ExitBtn closes the editor, which returns control from
    // exec. The new node then holds "?" for attribute 2.
    testing::whenmodal([&editor](QWidget* window) {
        ASSERT_EQ(window, &editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QTest::mouseClick(editor.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(showntext(*editor.grid1, 0, 4), "4");
        QTest::mouseClick(editor.ExitBtn, Qt::LeftButton);
    });
    host.clear();
    editor.exec();
    ASSERT_EQ(graph.np, 4);
    EXPECT_EQ(graph.getattributestring(4, 2), "?");
    EXPECT_EQ(host.calls, std::vector<std::string>{"nodes"});
}

}  // namespace
}  // namespace gravlin
