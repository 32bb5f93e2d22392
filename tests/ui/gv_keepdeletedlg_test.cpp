/*
 * Drives the keep/delete node dialog with real mouse clicks and checks what its two list widgets
 * and move buttons show afterwards. Entries are handed to dlg.lists.fill, and showlists then
 * builds the widgets from them. The helpers read item texts back and Ctrl-click rows, so several
 * rows can be selected at once. The second test checks that both lists and the dialog frame leave
 * the longest label whole on the primary screen.
 */
#include "ui/gv_keepdeletedlg.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "network/utgraph2.h"
#include "support/toolwindowclicks.h"

namespace gravlin {
namespace {

// Reads the visible texts top to bottom, so comparisons see the order the widget shows.
std::vector<std::string> textsof(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
    return out;
}

void ctrlclick(QListWidget& list, int row) {
    const QRect r = list.visualItemRect(list.item(row));
    // The Ctrl modifier adds the row to the current selection instead of replacing it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
}

TEST(KeepDeleteDlg, CtrlClickedEntriesMoveAcrossReversed) {
    TKeepDeleteNodesDlg dlg;
    tnode a, b, c;
    std::vector<tkeepdeleteentry> available;
    // Entries go in unsorted, and the source list is expected to show them sorted by text as e0 to
    // e4.
    for (const char* t : {"e4", "e2", "e1", "e3", "e0"}) available.push_back({t});
    // available[2] is "e1", [1] is "e2" and [3] is "e3"; the node pointers let the test follow
    // those entries after the move whatever their text.
    available[2].node = &a;
    available[1].node = &b;
    available[3].node = &c;
    dlg.lists.fill(std::move(available), {});
    dlg.showlists();
    gravlin::testing::activate(dlg);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Keep/Delete Nodes");
    EXPECT_EQ(textsof(*dlg.SrcList), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
    EXPECT_FALSE(dlg.ExcludeBtn->isEnabled());
    EXPECT_FALSE(dlg.ExAllBtn->isEnabled());

    // In the sorted list rows 1, 2 and 3 are e1, e2 and e3.
    for (int row : {1, 2, 3}) ctrlclick(*dlg.SrcList, row);
    QTest::mouseClick(dlg.IncludeBtn, Qt::LeftButton);
    // Moved entries arrive in reverse of their source order, so e3 (node c) is first and e1 (node
    // a) last.
    EXPECT_EQ(textsof(*dlg.DstList), (std::vector<std::string>{"e3", "e2", "e1"}));
    EXPECT_EQ(dlg.lists.DstList.entries()[0].node, &c);
    EXPECT_EQ(dlg.lists.DstList.entries()[2].node, &a);
    EXPECT_EQ(textsof(*dlg.SrcList), (std::vector<std::string>{"e0", "e4"}));
    // The selection passes to the row after the moved block, e4, now at row 1, and focus stays on
    // the source list.
    EXPECT_TRUE(dlg.SrcList->item(1)->isSelected());
    EXPECT_FALSE(dlg.SrcList->item(0)->isSelected());
    EXPECT_TRUE(dlg.SrcList->hasFocus());
    EXPECT_TRUE(dlg.ExcludeBtn->isEnabled());

    QTest::mouseClick(dlg.IncAllBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.SrcList->count(), 0);
    EXPECT_FALSE(dlg.IncludeBtn->isEnabled());
    EXPECT_FALSE(dlg.IncAllBtn->isEnabled());

    QTest::mouseClick(dlg.ExAllBtn, Qt::LeftButton);
    // Exclude-all brings every entry back sorted again, and focus moves to the now empty
    // destination list.
    EXPECT_EQ(textsof(*dlg.SrcList), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
    EXPECT_EQ(dlg.DstList->count(), 0);
    EXPECT_TRUE(dlg.DstList->hasFocus());
}

// Ties are listed by both labels: the lists widen so that a long pair shows whole.
TEST(KeepDeleteDlg, ListsAreWideEnoughForTheirLongestEntry) {
    TKeepDeleteNodesDlg dlg;
    const std::string longest = "Fernando Guadagni - Lamberteschi Castellani";
    std::vector<tkeepdeleteentry> available, unavailable;
    for (const char* t : {"Ed - Ike", "Andre - Beverly"}) available.push_back({t});
    unavailable.push_back({longest});
    dlg.lists.fill(std::move(available), std::move(unavailable));
    dlg.showlists();
    gravlin::testing::activate(dlg);
    for (const QListWidget* list : {dlg.SrcList, dlg.DstList}) {
        // Each text must fit the viewport with 4 pixels to spare; the object name tells which list
        // failed.
        EXPECT_LE(list->fontMetrics().horizontalAdvance(QString::fromStdString(longest)),
                  list->viewport()->width() - 4)
            << list->objectName().toStdString();
    }
    // Widening must not push the dialog past the usable area of the primary screen.
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(dlg.frameGeometry()));
}

}  // namespace
}  // namespace gravlin
