/*
 * Tests the Symmetrize dialog against a three-node network that the fixture rebuilds in the global
 * graph before each test. A method is chosen with a radio button or choosemethod (0 for minimum, 1
 * for maximum), which also sets the relation name in vname. apply, oldapply or the host's
 * symmetrize then writes that relation and leaves it as the only one checked in the main form's
 * tie selector.
 */
#include "ui/gv_symmetrizedlg.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/toolwindowclicks.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

class SymmetrizeDlgTest : public ::testing::Test {
protected:
    // Resets the global program state so the graph and selectors one test leaves never reach the
    // next.
    void TearDown() override { resetprogramstate(); }

    // A <-> B and A -> C in the given relations, every weight 1 in the first.
    static void network(const std::vector<std::string>& relations) {
        // Empties the global graph and its lists first, so each test starts with just the
        // relations it names.
        graph.dealloc();
        graph.alist.clear();
        graph.alist.add("ID");
        graph.rlist.clear();
        for (const std::string& r : relations) graph.rlist.add(r);
        // nr is kept equal to the number of relation names.
        graph.nr = graph.rlist.count();
        for (const char* k : {"A", "B", "C"}) graph.addnode(50, 50, k);
        graph.addlink(1, 2, 1, 1);
        graph.addlink(2, 1, 1, 1);
        graph.addlink(1, 3, 1, 1);
    }

    std::vector<std::string> checkedrelations() const {
        std::vector<std::string> out;
        // Reads the selector in its entry order, so the expected vectors list names in that order.
        for (const tcheckentry& e : form.tieselector.entries)
            if (e.checked) out.push_back(e.text);
        return out;
    }

    TMainForm form;
    TSymmetrizeDlg dlg{&form};
};

TEST_F(SymmetrizeDlgTest, LooksAsDesigned) {
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Symmetrize");
    EXPECT_EQ(dlg.Method->title().toStdString(), "Method of Symmetrizing");
    EXPECT_EQ(dlg.MinimumItem->text().toStdString(), "Minimum (intersection)");
    EXPECT_TRUE(dlg.MaximumItem->isChecked());
    EXPECT_EQ(dlg.vname->text().toStdString(), "MaxSym");
}

TEST_F(SymmetrizeDlgTest, MinimumNamesMinSymAndOkShowsItAloneInTheTieSelector) {
    network({"friend"});
    gravlin::testing::activate(dlg);
    QTest::mouseClick(dlg.MinimumItem, Qt::LeftButton);
    EXPECT_EQ(dlg.vname->text().toStdString(), "MinSym");
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    // MinSym is added after "friend" as relation 2.
    ASSERT_EQ(graph.rlist.count(), 2);
    EXPECT_EQ(checkedrelations(), (std::vector<std::string>{"MinSym"}));
    // Only the reciprocated pair is in the relation, and only it shows.
    EXPECT_TRUE(graph.link(1)->active && graph.link(2)->active);
    EXPECT_FALSE(graph.link(3)->active);
    QTest::mouseClick(dlg.MaximumItem, Qt::LeftButton);
    EXPECT_EQ(dlg.vname->text().toStdString(), "MaxSym");
}

TEST_F(SymmetrizeDlgTest, ReusedRelationIsTheOneChecked) {
    network({"friend", "MinSym", "advice"});
    // Method 0 is minimum, named MinSym; since MinSym already exists, apply reuses it and the
    // count stays 3.
    dlg.choosemethod(0);
    dlg.apply();
    EXPECT_EQ(graph.rlist.count(), 3);
    EXPECT_EQ(checkedrelations(), (std::vector<std::string>{"MinSym"}));
}

TEST_F(SymmetrizeDlgTest, HostRunsTheDialogWithTheBatchsMethod) {
    network({"friend"});
    form.symmetrizedlg = &dlg;
    form.symmetrize(0);
    // The second minimum run reuses MinSym, so only one relation is added.
    form.symmetrize(0);
    EXPECT_EQ(dlg.vname->text().toStdString(), "MinSym");
    EXPECT_EQ(graph.rlist.count(), 2);
    // Showing MinSym alone hid A -> C, so the union is A <-> B only.
    form.symmetrize(1);
    EXPECT_EQ(graph.rlist.count(), 3);
    EXPECT_EQ(checkedrelations(), (std::vector<std::string>{"MaxSym"}));
    // Symmetrizing changes link weights and visibility but adds no links.
    EXPECT_EQ(graph.nl, 3);
    // Cleared because the dialog member is destroyed before the form, in reverse declaration
    // order.
    form.symmetrizedlg = nullptr;
}

TEST_F(SymmetrizeDlgTest, OldApplyTakesTheCurrentRelationsValues) {
    network({"friend"});
    // Link 2 (B to A) gets weight 5 in relation 1, so the maximum over the pair is 5 for both
    // links.
    graph.link(2)->safeputweight(1, 5);
    graph.currentrel = 1;
    dlg.choosemethod(1);
    dlg.oldapply();
    EXPECT_EQ(graph.link(1)->getweight(2), 5);
    EXPECT_EQ(graph.link(2)->getweight(2), 5);
    EXPECT_EQ(checkedrelations(), (std::vector<std::string>{"MaxSym"}));
}

}  // namespace
}  // namespace gravlin
