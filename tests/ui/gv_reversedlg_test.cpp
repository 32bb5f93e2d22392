/*
 * Checks the Reverse values dialog: its stored texts, multi-selection list and global pointer, and
 * that running it modally reverses the weights of only the relations picked before OK, while
 * Cancel leaves every weight alone.
 */
#include "ui/gv_reversedlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"

namespace gravlin {
namespace {

using testing::whenmodal;

// Links a->b, b->c, c->a with r1 weights 1, 2, 5 and r2 weights 10, 20, 30.
void network() {
    for (const char* key : {"a", "b", "c"}) graph.addnode(10, 10, key);
    graph.rlist.add("r1");
    graph.rlist.add("r2");
    graph.nr = 2;
    const float r1[] = {1, 2, 5};
    for (int32_t k = 0; k < 3; ++k) {
        // Targets wrap with (k + 1) % 3 + 1, so k = 2 links node 3 back to node 1 and closes the
        // cycle.
        const int32_t l = graph.addlink(k + 1, (k + 1) % 3 + 1, 1, r1[k]);
        // Relation 2 gets 10, 20, 30 so the test can show that a relation left unselected keeps
        // its values.
        graph.link(l)->safeputweight(2, float(10 * (k + 1)));
    }
}

std::vector<float> weights(int32_t r) {
    std::vector<float> out;
    // Links are numbered 1 to nl, so the vector holds one weight per link in link order.
    for (int32_t k = 1; k <= graph.nl; ++k) out.push_back(graph.link(k)->getweight(r));
    return out;
}

std::vector<std::string> labeltexts(const QWidget& w) {
    std::vector<std::string> out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out.push_back(l->text().toStdString());
    return out;
}

TEST(ReverseDlg, ShowsItsTextsAsStored) {
    Treversedlg dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), " Reverse values");
    EXPECT_EQ(labeltexts(dlg), (std::vector<std::string>{"Select relations to reverse:", "Note:",
                                                          "The REVERSE procedure ",
                                                          "only applies to valued ", "relations."}));
    EXPECT_EQ(dlg.ListBox1->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(Reversedlg, &dlg);
}

TEST(ReverseDlg, OKReversesTheSelectedRelationOnly) {
    network();
    Treversedlg dlg;
    // The callback runs while execute() below holds the dialog modal; its OK click is what lets
    // execute() return true.
    whenmodal([&](QWidget*) {
        ASSERT_EQ(dlg.ListBox1->count(), 2);
        EXPECT_EQ(dlg.ListBox1->item(1)->text().toStdString(), "r2");
        const QRect first = dlg.ListBox1->visualItemRect(dlg.ListBox1->item(0));
        QTest::mouseClick(dlg.ListBox1->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(dlg.execute());
    // The expected 5, 4, 1 are 1 + 5 minus each old weight 1, 2, 5.
    EXPECT_EQ(weights(1), (std::vector<float>{5, 4, 1}));
    EXPECT_EQ(weights(2), (std::vector<float>{10, 20, 30}));
}

TEST(ReverseDlg, CancelChangesNothing) {
    network();
    Treversedlg dlg;
    whenmodal([&](QWidget*) {
        dlg.ListBox1->item(0)->setSelected(true);
        QTest::mouseClick(dlg.findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
    });
    EXPECT_FALSE(dlg.execute());
    EXPECT_EQ(weights(1), (std::vector<float>{1, 2, 5}));
}

}  // namespace
}  // namespace gravlin
