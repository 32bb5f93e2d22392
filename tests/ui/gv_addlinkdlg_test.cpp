/*
 * Builds a two-node graph and drives the add-link dialog by its keys and buttons. The test checks
 * that Add only records the typed line in the memo, and that Apply then adds the link and draws
 * it.
 */
#include "ui/gv_addlinkdlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/toolwindowclicks.h"

namespace gravlin {
namespace {

TEST(AddLinkDlg, AddListsTheLineAndApplyAddsTheLink) {
    trecordpicture picture{200, 200};
    drawimage = &picture;
    drawcanvas = picture.canvas();
    // The shared graph is emptied and given two relations and nodes keyed A and B. The keys typed
    // later therefore resolve to ids 1 and 2.
    graph.dealloc();
    graph.rlist.clear();
    graph.rlist.add("r1");
    graph.rlist.add("r2");
    graph.nr = 2;
    for (const char* k : {"A", "B"}) graph.node(graph.addnode(20, 20, k))->key = k;

    TAddLinkDlg dlg;
    gravlin::testing::activate(dlg);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Add Link");
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "1");
    EXPECT_TRUE(dlg.ComboBox1->isEditable());
    EXPECT_EQ(dlg.ComboBox1->count(), 0);
    QTest::keyClicks(dlg.ComboBox1, "A");
    QTest::keyClicks(dlg.ComboBox2, "B");
    dlg.Edit1->clear();
    QTest::keyClicks(dlg.Edit1, "2");
    // Add writes the quoted keys followed by the weight into the memo. The graph must still have
    // no link until Apply is clicked.
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    EXPECT_EQ(dlg.Memo1->toPlainText().toStdString(), "\"A\" \"B\"2");
    EXPECT_EQ(graph.nl, 0);

    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(graph.nl, 1);
    EXPECT_EQ(graph.fromid(1), 1);
    EXPECT_EQ(graph.toid(1), 2);
    EXPECT_EQ(graph.link(1)->getweight(2), 2);
    // The recording canvas shows that Apply also drew something.
    EXPECT_GT(picture.recorder().figurecount(), 0);
    resetprogramstate();
}

}  // namespace
}  // namespace gravlin
