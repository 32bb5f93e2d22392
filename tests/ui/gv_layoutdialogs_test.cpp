/*
 * Exercises the layout dialogs by clicking their widgets and then checking node positions, global
 * settings and the message boxes that testmessages records. The fixture points the global draw
 * image, canvas and rectangle at a 400 by 300 recording picture and installs a recording host, so
 * redraws never reach a screen. placenodes builds zero-size unlabeled nodes at given points, and
 * places reads them back in node order for exact comparison. Tests that act while a run is in
 * progress swap in the Qt message service and queue clicks with QTimer::singleShot(0), so the
 * clicks fire inside the run.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/umessages.h"
#include "lib/utsmat.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_layoutdlgs.h"
#include "network/ug2anneal.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "ui/gv_attriblayoutdlg.h"
#include "ui/gv_circledlg.h"
#include "ui/gv_groupbyattributedlg.h"
#include "ui/gv_groupbycontattribute.h"
#include "ui/gv_mainform.h"
#include "ui/gv_mdsdlg.h"
#include "ui/gv_ordinationdlg.h"
#include "ui/gv_rotatedlg.h"
#include "ui/gv_stopbuttondlg.h"

namespace gravlin {
namespace {

using testing::recordinghost;
using testing::testmessages;
using placelist = std::vector<std::pair<int32_t, int32_t>>;

placelist places() {
    placelist out;
    // Nodes are numbered 1 to graph.np, so list index i holds node i+1.
    for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
    return out;
}

void placenodes(const placelist& at) {
    // One attribute column named "ID" is added if none exists, which is why later tests expect
    // alist.count() to be 1.
    if (graph.alist.count() == 0) graph.alist.add("ID");
    for (const auto& [x, y] : at) {
        const int32_t k = graph.addnode(x, y, "");
        graph.node(k)->size = 0;
        graph.node(k)->labelvisible = false;
    }
}

// Lets events run until done() holds or two seconds pass; paints come when the loaded machine
// gets to them.
bool eventually(const std::function<bool()>& done) {
    // Polls every 10 ms with qWait so queued paints get handled, and returns the final check so
    // that a timeout yields false to the caller's assertion.
    for (int waited = 0; !done() && waited < 2000; waited += 10) QTest::qWait(10);
    return done();
}

class LayoutDialogsUi : public ::testing::Test {
protected:
    LayoutDialogsUi() {
        // Every test draws into the same recording picture through these globals.
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }

    trecordpicture picture{400, 300};
    recordinghost host;
    tscopedhost installed{host};
};

TEST_F(LayoutDialogsUi, TypingNinetyAndPlusTurnsTheTiedNodes) {
    // Nodes 1 and 2 are tied; node 3 has no tie.
    placenodes({{250, 150}, {150, 150}, {50, 50}});
    graph.addlink(1, 2, 0, 1);
    TRotateDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QString("Move all points"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg.pshiftamt->text(), QString("10"));
    EXPECT_EQ(dlg.pzoomratio->text(), QString("0.10"));
    dlg.pdegrees->clear();
    QTest::keyClicks(dlg.pdegrees, "90");
    QTest::mouseClick(dlg.ApplyButton, Qt::LeftButton);
    // A 90-degree turn about the tied pair's midpoint (200,150) takes (250,150) to (200,100) and
    // (150,150) to (200,200); untied node 3 stays at (50,50).
    EXPECT_EQ(places(), (placelist{{200, 100}, {200, 200}, {50, 50}}));
    QTest::mouseClick(dlg.UpDown2Up, Qt::LeftButton);
    // Unlike the turn, Up and Right move every node, node 3 included, by the shift amount of 10.
    EXPECT_EQ(places(), (placelist{{200, 90}, {200, 190}, {50, 40}}));
    QTest::mouseClick(dlg.UpDown3Right, Qt::LeftButton);
    EXPECT_EQ(places(), (placelist{{210, 90}, {210, 190}, {60, 40}}));
}

TEST_F(LayoutDialogsUi, TheShiftEditReportsTextThatIsNoInteger) {
    TRotateDlg dlg;
    dlg.show();
    dlg.pshiftamt->clear();
    // keyClicks types one key at a time, so the lone "-" is checked first and reported as no
    // integer; after "5" shiftstep is -5.
    QTest::keyClicks(dlg.pshiftamt, "-5");
    EXPECT_EQ(shiftstep, -5);
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Not a valid integer: -"});
}

TEST_F(LayoutDialogsUi, SpringOptionsShowTheSettingsOnActivation) {
    componentdistance = 7;
    maxiterations = 50;
    squareddistances = true;
    TMdsDlg dlg;
    // These two combos are set before show; the edits and the proximities combo are checked only
    // once the window is active, with index 1 here matching squareddistances being true.
    EXPECT_EQ(dlg.pCriteria->currentIndex(), 2);
    EXPECT_EQ(dlg.pstartingconfig->currentIndex(), 0);
    dlg.show();
    dlg.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.pcompdist->text(), QString("7"));
    EXPECT_EQ(dlg.pMaxit->text(), QString("50"));
    EXPECT_EQ(dlg.pProximities->currentIndex(), 1);
}

TEST_F(LayoutDialogsUi, OtherScalingMethodsAreNotYetImplemented) {
    placenodes({{10, 10}, {50, 20}, {30, 60}});
    graph.rlist.add("r");
    graph.nr = 1;
    graph.addlink(1, 2, 1, 1);
    graph.addlink(2, 3, 1, 2);
    const placelist before = places();
    TOrdinationDlg dlg;
    dlg.show();
    dlg.updaterelations();
    auto* gower = dlg.RadioGroup2->findChildren<QRadioButton*>().at(0);
    // Clicking at x=5, half way down, lands on the radio button itself.
    QTest::mouseClick(gower, Qt::LeftButton, {}, QPoint(5, gower->height() / 2));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    // This method only shows the message: relnum stays 1, no node moves and the memo stays empty.
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Not yet implemented."});
    EXPECT_EQ(dlg.relnum, 1);
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(dlg.Memo1->toPlainText().isEmpty());
}

TEST_F(LayoutDialogsUi, OrdinationOkWritesThePassesInTheMemo) {
    placenodes({{10, 10}, {50, 20}, {30, 60}});
    graph.rlist.add("r");
    graph.nr = 1;
    graph.addlink(1, 2, 1, 1);
    graph.addlink(2, 3, 1, 2);
    TOrdinationDlg dlg;
    dlg.show();
    dlg.updaterelations();
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    // The memo holds a header line, then one line per pass starting with its number.
    const QStringList lines = dlg.Memo1->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QString("Iteration:  Stress"));
    EXPECT_TRUE(lines[1].startsWith("1:  "));
    // A finished run shows its bar in full rather than back at 0.
    EXPECT_EQ(dlg.ProgressBar1->value(), dlg.ProgressBar1->maximum());
}

TEST_F(LayoutDialogsUi, DuringARunTheHandlersWaitAndEscapeOnlyAsksToStop) {
    placenodes({{10, 10}, {50, 20}, {30, 60}, {70, 40}});
    graph.rlist.add("r");
    graph.nr = 1;
    for (const auto& [f, t] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 3}, {3, 4}})
        graph.addlink(f, t, 1, 1);
    // The Qt message service replaces testmessages for this scope, so queued events can run while
    // the ordination is busy.
    scopedmessageservice pump(&qtmessageservice());
    TOrdinationDlg dlg;
    dlg.show();
    dlg.updaterelations();
    bool flagged = false;
    // Runs inside the ordination started by the click below: the second Go and the BitBtn2 click
    // must start or close nothing, and Escape sets stoprequested, read here before the run clears
    // it.
    QTimer::singleShot(0, &dlg, [&] {
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        flagged = stoprequested;
    });
    const placelist before = places();
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(flagged);
    // Once the run has ended, stoprequested is false again and the dialog is still open.
    EXPECT_FALSE(stoprequested);
    EXPECT_TRUE(dlg.isVisible());
    // Escape came during the proximities, before any pass: nothing moved.
    EXPECT_TRUE(dlg.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(places(), before);
}

TEST_F(LayoutDialogsUi, OrdinationWithoutRelationsDoesNothing) {
    TOrdinationDlg dlg;
    dlg.show();
    dlg.updaterelations();
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    // Without relations no message box appears at all and relnum stays 0.
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_EQ(dlg.relnum, 0);
}

TEST_F(LayoutDialogsUi, OptimizationDisablesTheAttributeCombo) {
    TCircleDlg dlg;
    dlg.show();
    const QPoint at(5, dlg.OptimizationBtn->height() / 2);
    QTest::mouseClick(dlg.OptimizationBtn, Qt::LeftButton, {}, at);
    EXPECT_FALSE(dlg.ComboBox1->isEnabled());
    QTest::mouseClick(dlg.AttributeBtn, Qt::LeftButton, {}, at);
    EXPECT_TRUE(dlg.ComboBox1->isEnabled());
}

TEST_F(LayoutDialogsUi, OptimizationRunsTheAnnealedCircle) {
    const placelist start = {{10, 10}, {90, 30}, {40, 80}, {70, 60}, {20, 50}};
    const std::vector<std::pair<int32_t, int32_t>> ties = {{1, 3}, {3, 5}, {5, 2}, {2, 4}, {4, 1}};
    placenodes(start);
    for (const auto& [f, t] : ties) graph.addlink(f, t, 0, 1);
    // Computes the expected places by calling circlelayout directly; resetprogramstate clears the
    // globals, so the message service and draw target are set again before the same nodes and ties
    // are rebuilt.
    circlelayout();
    const placelist direct = places();
    resetprogramstate();
    setmessageservice(&testmessages());
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    placenodes(start);
    for (const auto& [f, t] : ties) graph.addlink(f, t, 0, 1);
    TCircleDlg dlg;
    dlg.show();
    QTest::mouseClick(dlg.OptimizationBtn, Qt::LeftButton, {}, QPoint(5, dlg.OptimizationBtn->height() / 2));
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    // The dialog's optimization must give exactly the direct layout's places and leave the dialog
    // open.
    EXPECT_EQ(places(), direct);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(LayoutDialogsUi, AttributeLayoutChecksTheAxisChosen) {
    placenodes({{5, 5}, {6, 6}});
    graph.addlink(1, 2, 0, 1);
    TAttribLayoutDlg dlg;
    dlg.show();
    dlg.updateattributes();
    // With no axis chosen the combo shows index -1 with its placeholder; pressing Down picks the
    // first attribute, and that checks xbox but not ybox.
    EXPECT_EQ(dlg.xaxis->currentIndex(), -1);
    EXPECT_EQ(dlg.xaxis->placeholderText(), QString("Select:"));
    EXPECT_FALSE(dlg.xbox->isChecked());
    dlg.xaxis->setFocus();
    QTest::keyClick(dlg.xaxis, Qt::Key_Down);
    EXPECT_TRUE(dlg.xbox->isChecked());
    EXPECT_FALSE(dlg.ybox->isChecked());
}

TEST_F(LayoutDialogsUi, PaintingRefillsTheCombosOnlyWhenTheNamesChanged) {
    placenodes({{5, 5}, {6, 6}});
    TAttribLayoutDlg dlg;
    dlg.show();
    // Painting fills the combos; the single "ID" attribute gives a count of 1.
    ASSERT_TRUE(eventually([&] { return dlg.xaxis->count() == 1; }));
    dlg.xbox->setChecked(true);
    // A repaint with the same names keeps xbox checked, since the combos are not refilled.
    dlg.update();
    QTest::qWait(50);
    EXPECT_TRUE(dlg.xbox->isChecked());
    // Adding "age" changes the names, so the next paint refills both combos: count 2, "age" at
    // index 1, and xbox cleared.
    graph.GetAttributePosition("age", true);
    dlg.update();
    EXPECT_TRUE(eventually([&] { return dlg.xaxis->count() == 2; }));
    EXPECT_EQ(dlg.yaxis->itemText(1), QString("age"));
    EXPECT_FALSE(dlg.xbox->isChecked());

    TOrdinationDlg ordination;
    ordination.show();
    QTest::qWait(20);
    // With no relation the combo stays empty; once "friends" is added, a repaint selects it.
    EXPECT_EQ(ordination.ComboBox1->count(), 0);
    graph.rlist.add("friends");
    ordination.update();
    EXPECT_TRUE(eventually([&] { return ordination.ComboBox1->currentText() == "friends"; }));
}

TEST_F(LayoutDialogsUi, GoWithThePromptLeavesEverythingAsItWas) {
    placenodes({{10, 10}, {50, 20}, {30, 60}});
    graph.addlink(1, 2, 0, 1);
    const placelist before = places();
    TGroupByAttributeDlg dlg;
    dlg.show();
    dlg.FormActivate();
    // Go with the prompt still chosen adds no attribute, moves no node and leaves stresstolerance
    // and minstep as they were.
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(graph.alist.count(), 1);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(stresstolerance, 0.0005L);
    EXPECT_EQ(minstep, 0.0001L);

    Tgroupbycontattribute cont;
    // exec blocks, so the activation and click are queued to run inside it; the test relies on
    // that click ending exec.
    QTimer::singleShot(0, &cont, [&cont] {
        cont.FormActivate();
        QTest::mouseClick(cont.BitBtn1, Qt::LeftButton);
    });
    cont.exec();
    EXPECT_EQ(graph.alist.count(), 1);
    EXPECT_EQ(places(), before);
    EXPECT_FALSE(stoprequested);
}

TEST(LayoutDialogsUiMain, GoShowsTheStopPanelAndEscapeEndsTheRun) {
    TMainForm form;
    TStopButtonDlg panel(&form, TMainForm::toolbarheight);
    form.stopbuttondlg = &panel;
    form.show();
    QTest::qWait(20);
    scopedmessageservice pump(&qtmessageservice());
    placenodes({{121, 278}, {66, 189}, {309, 242}, {320, 297}, {33, 6}, {240, 132}, {282, 119},
                {98, 240}});
    const int32_t g = graph.GetAttributePosition("g", true);
    // Nodes 1 to 4 get "A" and 5 to 8 get "B", giving two groups to lay out.
    for (int32_t i = 1; i <= 8; ++i) graph.node(i)->safeputattrib(g, i <= 4 ? "A" : "B");
    TGroupByAttributeDlg dlg(&form);
    dlg.show();
    dlg.FormActivate();
    dlg.attrib->setCurrentIndex(g);
    bool shownduringrun = false;
    // Fires inside the group layout started by the Go click, records that the stop panel shows
    // while the layout runs, and then presses Escape on the form.
    QTimer::singleShot(0, &form, [&] {
        shownduringrun = panel.isVisible() && form.layoutrunning();
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(shownduringrun);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(form.layoutrunning());
    EXPECT_FALSE(stoprequested);
    // After the stop the panel is hidden, no layout is running, stoprequested is cleared, and the
    // panel memo holds only "Begin iterations".
    EXPECT_EQ(panel.Memo1->toPlainText(), QString("Begin iterations"));
}

}  // namespace
}  // namespace gravlin
