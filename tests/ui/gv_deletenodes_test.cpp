#include "ui/gv_deletenodes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "support/qttesting.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using testing::testmessages;
using testing::whenmodal;

class TransformDialogsDelete : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t i = 1; i <= 3; ++i) graph.addnode(20 * i, 20, "");
        graph.addlink(1, 2, 0, 0);
    }

    // Opens dlg as the Delete key does (with Ctrl when ctrl), notes the presets the window
    // shows and clicks OK.
    std::pair<int, int> openandok(TDeleteNodes& dlg, bool ctrl) {
        std::pair<int, int> shown{-1, -1};
        whenmodal([&dlg, &shown](QWidget* window) {
            EXPECT_EQ(window, &dlg);
            shown = {dlg.selection->itemindex(), dlg.Method->itemindex()};
            QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        });
        EXPECT_EQ(ctrl ? dlg.open(2, 0) : dlg.open(1, 1), QDialog::Accepted);
        return shown;
    }

    recordinghost host;
    tscopedhost installed{host};
};

TEST_F(TransformDialogsDelete, LooksAsDesigned) {
    TDeleteNodes nodes;
    Tdeleteties ties;
    EXPECT_EQ(nodes.windowTitle(), QString("Delete/Restore Nodes"));
    EXPECT_EQ(ties.windowTitle(), QString("Remove / Restore Ties"));
    EXPECT_EQ(nodes.selection->title(), QString("Which Nodes to Work on:"));
    EXPECT_EQ(ties.selection->button(3)->text(), QString("Dead"));
    EXPECT_TRUE(ties.note->text().endsWith("only be restored here. "));
    EXPECT_EQ(nodes.Method->button(0)->text(), QString("dead"));
    for (TDeleteNodes* dlg : {&nodes, static_cast<TDeleteNodes*>(&ties)}) {
        EXPECT_EQ(dlg->selection->itemindex(), 2);
        EXPECT_EQ(dlg->Method->itemindex(), 2);
    }
    EXPECT_EQ(DeleteNodes, &nodes);
    EXPECT_EQ(deleteties, &ties);
}

// The presets the Delete key asks for, without and with Ctrl.
TEST_F(TransformDialogsDelete, DeleteKeyPresetsAndOkResetsThem) {
    TDeleteNodes dlg;
    EXPECT_EQ(openandok(dlg, false), std::make_pair(1, 1));  // "All active nodes", "inactive"
    EXPECT_EQ(dlg.selection->itemindex(), 2);
    EXPECT_EQ(dlg.Method->itemindex(), 2);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(graph.node(i)->active);
    EXPECT_EQ(host.datachanges(), 1);
    EXPECT_EQ(openandok(dlg, true), std::make_pair(2, 0));  // "Inactive nodes", "dead"
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(graph.node(i)->alive);
}

// An activation with a node selected presets "Selected nodes" and "inactive", over the key's.
TEST_F(TransformDialogsDelete, SelectedNodePresetsSelected) {
    TDeleteNodes dlg;
    for (const bool ctrl : {false, true}) {
        graph.node(2)->setselected(true);
        graph.noneselected = false;
        EXPECT_EQ(openandok(dlg, ctrl), std::make_pair(0, 1)) << ctrl;
        EXPECT_FALSE(graph.node(2)->active);
        EXPECT_TRUE(graph.noneselected);
        EXPECT_FALSE(graph.node(2)->getselected());
        graph.node(2)->active = true;
    }
}

// A change that cannot apply shows its text in the plain box; OK still resets and refreshes.
TEST_F(TransformDialogsDelete, RefusedChangeShowsItsMessage) {
    Tdeleteties dlg;
    whenmodal([&dlg](QWidget*) {
        EXPECT_EQ(dlg.Method->itemindex(), 2);  // the tool button leaves the groups
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    });
    dlg.open(1, -1);
    ASSERT_EQ(testmessages().record.size(), 1U);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);
    EXPECT_EQ(testmessages().record[0].text, "Dude, active ties are already active.");
    EXPECT_EQ(dlg.selection->itemindex(), 2);
    EXPECT_EQ(host.datachanges(), 1);
    EXPECT_TRUE(graph.link(1)->active);
}

}  // namespace
}  // namespace gravlin
