// The drawing edited with real mouse and key events on the shown main window.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "network/graphtext.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "platform/qtmessages.h"
#include "platform/settingsstore.h"
#include "support/pumpingmessages.h"
#include "support/queuedcolorchooser.h"
#include "ui/gv_mainform.h"
#include "ui/gv_nodepropertiesdlg.h"
#include "ui/gv_stopbuttondlg.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::availablenodes;
using gravlin::testing::selectednodes;
using gravlin::testing::tiesof;

// A node position handed to build; the first entry becomes node 1.
struct nodeat {
    int32_t x, y;
};

// The main window shown offscreen with a network built in code: nodes of size 8 without labels
// at known places, relations "r1" and "r2" (r1 checked in the tie selector), drawn.
class MouseEditing : public ::testing::Test {
protected:
    // Points the in-memory settings at the starting folder, which TearDown restores. It waits up
    // to 5 s for the form's first activation to finish, so later events meet a settled window.
    void SetUp() override {
        saved_ = fs::current_path();
        store_.values[{programkey, "DefaultFolder"}] = saved_.string();
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
        // The delete dialogs are replaced by recorders. Nodes are recorded as (which, method) and
        // the ties dialog as (0, 0), so tests can check which dialog a key or button opens, and
        // with what presets, without showing it.
        form.opendeletenodes = [this](int32_t which, int32_t method) {
            deletecalls.emplace_back(which, method);
        };
        form.opendeleteties = [this] { deletecalls.emplace_back(0, 0); };
    }
    void TearDown() override {
        // A popup left open would grab the next test's mouse events.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        fs::current_path(saved_);
    }

    // A (100, 100), B (200, 100), C (300, 200) with the tie A -> C.
    void makeabc() { build({{100, 100}, {200, 100}, {300, 200}}, {{1, 3}}); }
    // Each node gets size 8 and a hidden label, so a hit depends only on the node's position. Each
    // tie gets weight 1 in the first relation, r1, the one checked in the tie selector.
    void build(const std::vector<nodeat>& nodes,
               const std::vector<std::pair<int32_t, int32_t>>& ties) {
        graph.alist.add("ID");
        graph.rlist.add("r1");
        graph.rlist.add("r2");
        graph.nr = 2;
        graph.currentrel = 1;
        for (const nodeat& n : nodes) {
            const int32_t i = graph.addnode(n.x, n.y, "");
            graph.node(i)->size = 8;
            graph.node(i)->labelvisible = false;
        }
        for (const auto& [f, t] : ties) graph.addlink(f, t, 1, 1);
        // The tie selector is refreshed after the relations exist and before drawing, so it lists
        // r1 and r2.
        form.RefreshTieSelector();
        networkloaded = true;
        graph.draw(true);
    }

    QWidget* image() { return form.Image1; }
    void click(Qt::MouseButton button, int x, int y) {
        QTest::mouseClick(image(), button, {}, QPoint(x, y));
    }
    // Press, moves in steps, release.
    void drag(Qt::MouseButton button, QPoint from, QPoint to, int steps = 3) {
        QTest::mousePress(image(), button, {}, from);
        // The intermediate points come from integer scaling. For (102, 102) → (130, 140) with 3
        // steps, the offsets (28, 38) give (111, 115), (121, 127) and then (130, 140), since
        // QPoint division rounds.
        for (int k = 1; k <= steps; ++k) QTest::mouseMove(image(), from + (to - from) * k / steps);
        QTest::mouseRelease(image(), button, {}, to);
    }

    // The open popup's item of that caption is clicked; a submenu opens and becomes the popup.
    void chooseitem(const QString& caption) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no popup open for " << caption.toStdString();
        for (QAction* a : menu->actions()) {
            if (a->text() != caption) continue;
            // A submenu is opened with the Right key on its active action; the wait ends when the
            // submenu is the active popup, so the next caption is looked up there.
            if (a->menu() != nullptr) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Right);
                QTRY_VERIFY(QApplication::activePopupWidget() == a->menu());
                return;
            }
            // A plain item is clicked at the centre of its geometry, and the wait ends when no
            // popup remains, so its action has run before the next check.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            return;
        }
        FAIL() << "no item " << caption.toStdString();
    }
    // Right-click at (x, y), then the items along path.
    void popup(int x, int y, std::initializer_list<const char*> path) {
        click(Qt::RightButton, x, y);
        for (const char* caption : path) chooseitem(QString::fromLatin1(caption));
    }

    static nodeat place(int32_t i) { return {graph.node(i)->x, graph.node(i)->y}; }

    // The shown picture equals a fresh drawing of the network: nothing of a band, a drag or a
    // partial redraw stays.
    void expectfreshpicture() {
        // A same-size picture is drawn with drawcanvas pointed at it only inside the guard's
        // scope. Both images are then compared pixel by pixel, so any leftover band, ghost or
        // partial redraw counts as a difference.
        tqtpicture& shown = *form.Image1->picture();
        tqtpicture fresh(shown.clientwidth(), shown.clientheight());
        {
            tdrawtargetguard target(drawcanvas, fresh.canvas());
            graph.draw(true);
        }
        const QImage a = shown.image().copy();
        const QImage& b = fresh.image();
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << "pixels differ from a fresh drawing";
    }

    // Members are built in declaration order: the store is installed before form is constructed
    // and removed only after it is destroyed.
    tmemorysettings store_;
    scopedsettingsstore installed_{&store_};
    fs::path saved_;
    TMainForm form;
    std::vector<std::pair<int32_t, int32_t>> deletecalls;
};

// ---- Creation, click, drag, band ----

TEST_F(MouseEditing, CreationModeMakesOneNodeWhereverTheClickIs) {
    makeabc();
    // SpeedButton7 turns creation mode on for one click only.
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    EXPECT_TRUE(form.creatingnode);
    click(Qt::LeftButton, 50, 60);
    ASSERT_EQ(graph.np, 4);
    EXPECT_EQ(graph.node(4)->x, 50);
    EXPECT_EQ(graph.node(4)->y, 60);
    // The new node's key and label are its number, 4.
    EXPECT_EQ(graph.node(4)->key, "4");
    EXPECT_EQ(graph.node(4)->labeltext, "4");
    EXPECT_FALSE(form.creatingnode);
    EXPECT_EQ(form.nodecounttext(), "4 nodes.");
    expectfreshpicture();

    // Over an existing node it still makes a new one; the next click selects normally.
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    // The click lands on node 1's centre and still makes node 5 there; nothing gets selected.
    click(Qt::LeftButton, 100, 100);
    ASSERT_EQ(graph.np, 5);
    EXPECT_EQ(place(5).x, 100);
    EXPECT_TRUE(selectednodes().empty());
    click(Qt::LeftButton, 200, 100);
    EXPECT_EQ(selectednodes(), std::vector<int32_t>{2});
    expectfreshpicture();
}

TEST_F(MouseEditing, CreationMakesTheFirstNodeOfAnEmptyNetwork) {
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    click(Qt::LeftButton, 70, 80);
    // The first node of an empty network also marks the network as loaded.
    ASSERT_EQ(graph.np, 1);
    EXPECT_EQ(place(1).x, 70);
    EXPECT_TRUE(networkloaded);
    expectfreshpicture();
}

// One row of the table: the selection before the click, the button and point, and the selection
// expected after it.
struct clickrow {
    const char* name;
    Qt::MouseButton button;
    QPoint at;
    std::vector<int32_t> before, after;
};

TEST_F(MouseEditing, ClicksSelectAsTheTableSays) {
    // Node 1 sits at (100, 100) with size 8, so (102, 98) still hits it. (400, 300) hits no node.
    const std::vector<clickrow> rows = {
        {"empty space clears", Qt::LeftButton, {400, 300}, {1, 2}, {}},
        {"an unselected node joins", Qt::LeftButton, {200, 100}, {1}, {1, 2}},
        {"a selected node clears all", Qt::LeftButton, {102, 98}, {1, 2}, {}},
        {"right click keeps", Qt::RightButton, {200, 100}, {1}, {1}},
        {"middle click keeps", Qt::MiddleButton, {300, 200}, {1}, {1}},
    };
    makeabc();
    for (const clickrow& row : rows) {
        SCOPED_TRACE(row.name);
        graph.unselectall(false);
        for (int32_t i : row.before) graph.node(i)->setselected(true);
        // noneselected is set to match the row's starting selection along with the flags.
        graph.noneselected = row.before.empty();
        click(row.button, row.at.x(), row.at.y());
        // Right and middle clicks may open a popup; it is closed so the next row's click reaches
        // the drawing.
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        EXPECT_EQ(selectednodes(), row.after);
        expectfreshpicture();
    }
}

TEST_F(MouseEditing, DraggingASelectedNodeTakesTheSelectionAlong) {
    makeabc();
    click(Qt::LeftButton, 100, 100);
    click(Qt::LeftButton, 200, 100);
    ASSERT_EQ(selectednodes(), (std::vector<int32_t>{1, 2}));
    // Node 1 lands exactly on the release point (130, 140), while the selected node 2 moves by the
    // mouse's offset (28, 38) to (228, 138). The unselected node 3 stays put.
    drag(Qt::LeftButton, {102, 102}, {130, 140});
    EXPECT_EQ(place(1).x, 130);
    EXPECT_EQ(place(1).y, 140);
    EXPECT_EQ(place(2).x, 228);
    EXPECT_EQ(place(2).y, 138);
    EXPECT_EQ(place(3).x, 300);
    EXPECT_EQ(place(3).y, 200);
    expectfreshpicture();

    // A node outside the selection moves alone.
    drag(Qt::LeftButton, {300, 200}, {320, 240});
    EXPECT_EQ(place(3).x, 320);
    EXPECT_EQ(place(3).y, 240);
    EXPECT_EQ(place(1).x, 130);
    EXPECT_EQ(place(2).x, 228);
    expectfreshpicture();
}

TEST_F(MouseEditing, DraggingWithNothingSelectedMovesTheNodeAndItsTie) {
    makeabc();
    drag(Qt::LeftButton, {300, 200}, {320, 240});
    EXPECT_EQ(place(3).x, 320);
    EXPECT_EQ(place(3).y, 240);
    EXPECT_EQ(place(1).x, 100);
    // The picture is a fresh drawing: the tie A -> C ends at C's new centre.
    expectfreshpicture();
}

TEST_F(MouseEditing, BandSelectsTheSameNodesWhicheverWayItIsDrawn) {
    makeabc();
    // The band (50, 50)–(250, 150) holds nodes 1 and 2 but not node 3 at (300, 200). The second
    // drag starts from the opposite corner, and the third from the other diagonal; all three give
    // the same selection.
    drag(Qt::LeftButton, {50, 50}, {250, 150});
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 2}));
    expectfreshpicture();

    graph.unselectall(true);
    drag(Qt::LeftButton, {250, 150}, {50, 50});
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 2}));
    expectfreshpicture();

    graph.unselectall(true);
    drag(Qt::LeftButton, {250, 50}, {50, 150});
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 2}));
}

TEST_F(MouseEditing, BandShowsWhileDrawnBackwards) {
    makeabc();
    QTest::mousePress(image(), Qt::LeftButton, {}, QPoint(250, 150));
    QTest::mouseMove(image(), QPoint(50, 50));
    // The dotted frame lies along the band's edges.
    const QImage& shown = form.Image1->picture()->image();
    int inked = 0;
    // More than 50 of the 200 pixels along the band's top edge are not white while the band runs
    // backwards. After release, the fresh-picture check shows the frame is gone.
    for (int x = 50; x < 250; ++x) inked += shown.pixel(x, 50) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 50);
    QTest::mouseRelease(image(), Qt::LeftButton, {}, QPoint(50, 50));
    expectfreshpicture();
}

TEST_F(MouseEditing, RightButtonDragSelectsAndMovesNothing) {
    makeabc();
    // A right-button drag over empty space makes no band. Started on node 1, it moves nothing
    // either.
    drag(Qt::RightButton, {50, 50}, {250, 150});
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    EXPECT_TRUE(selectednodes().empty());
    drag(Qt::RightButton, {100, 100}, {150, 150});
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    EXPECT_EQ(place(1).x, 100);
    EXPECT_EQ(place(1).y, 100);
    expectfreshpicture();
}

TEST_F(MouseEditing, FileNewEmptiesTheNetworkTheDrawingAndBothSelectors) {
    makeabc();
    // The node selector, the cutoff and graph.list are filled first, so the reset has something to
    // empty in each.
    form.NS_RefreshButtonClick();
    form.settiecutofftext("3");
    graph.list = {1};
    ASSERT_FALSE(form.tieselector.entries.empty());
    ASSERT_FALSE(form.nodeselector.attributes.empty());
    form.Reset1Click();
    EXPECT_FALSE(networkloaded);
    EXPECT_EQ(graph.np, 0);
    EXPECT_EQ(graph.nl, 0);
    EXPECT_EQ(graph.nr, 0);
    EXPECT_EQ(graph.rlist.count(), 0);
    EXPECT_EQ(graph.alist.count(), 0);
    EXPECT_TRUE(graph.list.empty());
    EXPECT_EQ(form.pCutoff->text(), "0");
    EXPECT_TRUE(form.tieselector.entries.empty());
    EXPECT_TRUE(form.nodeselector.attributes.empty());
    EXPECT_TRUE(form.nodeselector.values.empty());
    EXPECT_EQ(form.NS_ComboBox1->count(), 0);
    EXPECT_EQ(form.CheckListBox1->model()->rowCount(), 0);
    // Where node A was drawn, the picture is white again.
    EXPECT_EQ(form.Image1->picture()->image().pixel(100, 100), qRgb(255, 255, 255));
}

// A press on an emptied network leaves the node number of an earlier press behind.
TEST_F(MouseEditing, NodeNumberOfAnEarlierNetworkActsOnNothing) {
    makeabc();
    // A press on node 3 records it in popnode, and the reset keeps that number.
    click(Qt::LeftButton, 300, 200);
    ASSERT_EQ(popnode, 3);
    form.Reset1Click();
    EXPECT_EQ(graph.np, 0);
    EXPECT_FALSE(networkloaded);
    // With creation mode off, a click on the empty drawing makes no node.
    click(Qt::LeftButton, 30, 30);
    EXPECT_EQ(graph.np, 0);

    // The window's popup outside the drawing keeps the number; its items act on no node.
    for (const char* item : {"Si&ze", "&Label visible"}) {
        // The context menu is asked for at (5, 5), outside the drawing, on the page control and
        // then on the form itself. popnode still holds 3, yet choosing Size, Label visible and
        // Select same / Color leaves the empty network empty.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  form.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form.PageControl1, &request);
        EXPECT_EQ(popnode, 3);
        chooseitem(QString::fromLatin1(item));
    }
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              form.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&form, &request);
    chooseitem("&Select same ..");
    chooseitem("Color");
    EXPECT_EQ(graph.np, 0);
}

// ---- Popup menu ----

TEST_F(MouseEditing, PopupItemsAreInTheirOrder) {
    QStringList captions;
    // The captions carry their & accelerators, which chooseitem matches exactly.
    for (QAction* a : form.PopupMenu1->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&Attributes", "Si&ze", "&Color", "&Label visible", "&Egonet",
                                     "Coalesce", "&Delete", "&Select same ..", "Add &Tie",
                                     "Delete line(s)"}));
    QStringList same;
    for (QAction* a : form.Selectsame1->actions()) same << a->text();
    EXPECT_EQ(same, (QStringList{"Color", "Shape"}));
}

TEST_F(MouseEditing, AttributesShowsTheViewOfTheNodeUnderTheMouse) {
    makeabc();
    // Attribute g gets different values on nodes 1 and 2, so the view shows which node it reads.
    const int32_t g = graph.AppendAttributeName("g");
    graph.setattributestring(1, g, "x");
    graph.setattributestring(2, g, "y");
    TNodePropertiesDlg view(&form);
    form.nodepropertiesdlg = &view;
    // Node 2 is selected, but the popup over node 1 shows node 1: the view's popnode is 1, and its
    // grid lists ID = 1 and g = x in columns 0 and 1.
    click(Qt::LeftButton, 200, 100);
    popup(100, 100, {"&Attributes"});
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.popnode, 1);
    EXPECT_EQ(view.values().Cells(0, 1), "ID");
    EXPECT_EQ(view.values().Cells(1, 1), "1");
    EXPECT_EQ(view.values().Cells(0, 2), "g");
    EXPECT_EQ(view.values().Cells(1, 2), "x");
    // Over empty space the view closes and stays closed, whatever is selected.
    popup(400, 300, {"&Attributes"});
    EXPECT_FALSE(view.isVisible());
}

TEST_F(MouseEditing, SizeAndLabelActOnTheNodeUnderTheMouseAndTheSelection) {
    makeabc();
    click(Qt::LeftButton, 200, 100);
    // Size acts on node 1 under the mouse and on the selected node 2, taking both from 8 to 12;
    // node 3 is untouched.
    popup(100, 100, {"Si&ze"});
    EXPECT_EQ(graph.node(1)->size, 12);
    EXPECT_EQ(graph.node(2)->size, 12);
    EXPECT_EQ(graph.node(3)->size, 8);
    popup(100, 100, {"&Label visible"});
    EXPECT_TRUE(graph.node(1)->labelvisible);
    EXPECT_TRUE(graph.node(2)->labelvisible);
    // Label visible toggles, so choosing it twice hides the label again.
    popup(100, 100, {"&Label visible"});
    EXPECT_FALSE(graph.node(1)->labelvisible);
}

TEST_F(MouseEditing, DeleteHidesTheTargets) {
    makeabc();
    click(Qt::LeftButton, 200, 100);
    // The delete must bump networkversion by exactly one.
    const int32_t version = networkversion;
    // Delete hides node 1 under the mouse and the selected node 2, leaving only node 3 available.
    // It also empties the selection and sets noneselected.
    popup(100, 100, {"&Delete"});
    EXPECT_EQ(availablenodes(), std::vector<int32_t>{3});
    EXPECT_TRUE(selectednodes().empty());
    EXPECT_TRUE(graph.noneselected);
    EXPECT_EQ(networkversion, version + 1);
}

TEST_F(MouseEditing, SelectSameShapeIncludesHiddenNodes) {
    build({{100, 100}, {200, 100}, {300, 200}, {400, 200}}, {});
    // Nodes 1 and 4 share one shape, and node 4 is inactive yet still gets selected by Select same
    // Shape.
    graph.node(1)->shape = graph.node(4)->shape = shdiamond;
    graph.node(2)->shape = graph.node(3)->shape = shcircle;
    graph.node(4)->active = false;
    graph.draw(true);
    click(Qt::LeftButton, 200, 100);
    popup(100, 100, {"&Select same ..", "Shape"});
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 4}));
    // build gives no node a colour of its own, so all four match node 3 and Select same Color
    // selects them all.
    popup(300, 200, {"&Select same ..", "Color"});
    EXPECT_EQ(selectednodes(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(MouseEditing, CoalesceDrawsTheSelectionTogether) {
    makeabc();
    click(Qt::LeftButton, 100, 100);
    click(Qt::LeftButton, 200, 100);
    // The popup opens over node 3, yet only the selected nodes 1 and 2 move: each goes halfway to
    // their centre at x 150, 100 → 125 and 200 → 175.
    popup(300, 200, {"Coalesce"});
    EXPECT_EQ(place(1).x, 125);
    EXPECT_EQ(place(1).y, 100);
    EXPECT_EQ(place(2).x, 175);
    EXPECT_EQ(place(3).x, 300);
}

TEST_F(MouseEditing, DeleteLinesKillsTheTiesInsideTheSelection) {
    // Links: 1 is 1→3, 2 is 1→2 and 3 is 2→3. With nodes 1 and 3 selected, only link 1 has both
    // ends in the selection.
    build({{100, 100}, {200, 100}, {300, 200}}, {{1, 3}, {1, 2}, {2, 3}});
    click(Qt::LeftButton, 100, 100);
    click(Qt::LeftButton, 300, 200);
    popup(400, 300, {"Delete line(s)"});
    EXPECT_FALSE(graph.link(1)->alive);
    EXPECT_TRUE(graph.link(2)->alive);
    EXPECT_TRUE(graph.link(3)->alive);
    EXPECT_TRUE(selectednodes().empty());
}

TEST_F(MouseEditing, ColorTakesTheChoiceForTheTargetsAndNewNodes) {
    makeabc();
    queuedcolorchooser colours;
    // The second answer, nullopt, acts as the Cancel in the chooser.
    colours.answers = {clRed, std::nullopt};
    scopedcolorchooser installed(&colours);
    const TColor before = nodecolor;
    popup(100, 100, {"&Color"});
    ASSERT_EQ(colours.starts.size(), 1u);
    // The chooser is started from the default node colour, converted by colortorgb.
    EXPECT_EQ(colours.starts[0], colortorgb(before));
    EXPECT_EQ(graph.node(1)->color, clRed);
    // Red goes to node 1 under the mouse and also becomes the default colour for new nodes; the
    // unselected node 2 keeps its colour.
    EXPECT_EQ(nodecolor, clRed);
    EXPECT_NE(graph.node(2)->color, clRed);
    // Cancel changes nothing.
    popup(200, 100, {"&Color"});
    EXPECT_NE(graph.node(2)->color, clRed);
}

// a (1) -> b (2) and c (3) -> a alive and active, a -> f (6) inactive, d (4) -> e (5), dead g (7)
// with the alive, active tie g -> a.
class MouseEditingEgonet : public MouseEditing {
protected:
    // Link numbers follow the list: link 3 is a→f, made inactive, and link 5 is g→a.
    void SetUp() override {
        MouseEditing::SetUp();
        build({{100, 100}, {200, 100}, {100, 200}, {300, 300}, {400, 300}, {50, 300}, {200, 200}},
              {{1, 2}, {3, 1}, {1, 6}, {4, 5}, {7, 1}});
        graph.link(3)->active = false;
        graph.node(7)->alive = false;
        graph.draw(true);
    }
};

TEST_F(MouseEditingEgonet, EgonetShowsTheNeighboursAndCtrlZGoesBack) {
    const std::vector<int32_t> before = availablenodes();
    // The popup opens over node a at (100, 100).
    popup(100, 100, {"&Egonet"});
    // As networkx.ego_graph(G, a, radius=1) over the alive, active ties between alive nodes.
    EXPECT_EQ(availablenodes(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(graph.node(7)->alive);
    // Ctrl+Z on the drawing restores the nodes that were available before, and node 7 stays dead.
    QTest::keyClick(image(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(availablenodes(), before);
    EXPECT_FALSE(graph.node(7)->alive);
    expectfreshpicture();
    // The stack is empty now: nothing changes.
    QTest::keyClick(image(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(availablenodes(), before);
}

TEST_F(MouseEditingEgonet, OlderBuildKeepsNoStackAndFollowsDeadTies) {
    // Link 1 (a→b) is killed, yet the older build still reaches b through it. It pushes nothing
    // onto activestack and leaves node 7 active though dead, so Ctrl+Z has nothing to undo.
    olderbuild = true;
    graph.link(1)->alive = false;
    popup(100, 100, {"&Egonet"});
    EXPECT_TRUE(activestack.empty());
    EXPECT_EQ(availablenodes(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(graph.node(7)->active);
    EXPECT_FALSE(graph.node(7)->alive);
    QTest::keyClick(image(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(availablenodes(), (std::vector<int32_t>{1, 2, 3}));
}

// ---- Add Tie ----

TEST_F(MouseEditing, AddTieJoinsTheSelectionInTheCheckedRelations) {
    build({{100, 100}, {200, 100}, {300, 200}}, {});
    networkloaded = false;
    // Both networkloaded and the count text are cleared so the test can see that Add Tie sets them
    // again.
    form.shownodecounttext("");
    // Nodes are selected in the order 3, 1, 2; the expected ties do not follow that order.
    for (QPoint p : {QPoint(300, 200), QPoint(100, 100), QPoint(200, 100)})
        click(Qt::LeftButton, p.x(), p.y());
    popup(400, 300, {"Add &Tie"});
    // Each ordered pair of the three selected nodes gets one tie: weight 1 in the checked r1 and 0
    // in r2. A relation "Tie" is appended to rlist while nr stays 2.
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"2>1:1,0", "1>2:1,0", "3>1:1,0", "1>3:1,0",
                                                  "3>2:1,0", "2>3:1,0"}));
    EXPECT_TRUE(networkloaded);
    EXPECT_EQ(graph.rlist.count(), 3);
    EXPECT_EQ(graph.rlist[2], "Tie");
    EXPECT_EQ(graph.nr, 2);
    EXPECT_EQ(form.nodecounttext(), "3 nodes.");  // the node selector was applied

    // Repeating adds six more ties (12 in all) and one more relation name.
    popup(400, 300, {"Add &Tie"});
    EXPECT_EQ(graph.nl, 12);
    EXPECT_EQ(graph.rlist.count(), 4);

    // With no relation checked the new ties carry no weight.
    QTest::mouseClick(form.ts_ClearBtn, Qt::LeftButton);
    popup(400, 300, {"Add &Tie"});
    ASSERT_EQ(graph.nl, 18);
    EXPECT_EQ(tiesof()[17], "2>3:0,0");
}

TEST_F(MouseEditing, AddTieWithOneNodeOnlyNamesARelation) {
    makeabc();
    // A single selected node forms no pair: makeabc's one tie remains, but a relation name is
    // still appended.
    click(Qt::LeftButton, 100, 100);
    popup(400, 300, {"Add &Tie"});
    EXPECT_EQ(graph.nl, 1);
    EXPECT_EQ(graph.rlist.count(), 3);
}

TEST_F(MouseEditing, OlderBuildAddTieOnlyAddsTheTies) {
    olderbuild = true;
    makeabc();
    networkloaded = false;
    click(Qt::LeftButton, 100, 100);
    click(Qt::LeftButton, 200, 100);
    form.shownodecounttext("");
    // Two selected nodes add the two ties of their pair to makeabc's one. The older build leaves
    // rlist, networkloaded and the count text as they were.
    popup(400, 300, {"Add &Tie"});
    EXPECT_EQ(graph.nl, 3);
    EXPECT_FALSE(networkloaded);
    EXPECT_EQ(graph.rlist.count(), 2);
    EXPECT_EQ(form.nodecounttext(), "");
}

// ---- Keys and tool buttons ----

TEST_F(MouseEditing, DeleteKeysOpenTheNodesDialogWithTheirPresets) {
    makeabc();
    QTest::keyClick(image(), Qt::Key_Delete);
    // Delete records (1, 1) and Ctrl+Delete records (2, 0).
    QTest::keyClick(image(), Qt::Key_Delete, Qt::ControlModifier);
    // Aimed at an edit of the side panel, the window takes the key first and uses it up.
    form.pCutoff->setFocus();
    form.pCutoff->setCursorPosition(0);
    // The cutoff text "0" survives the Delete, and a third (1, 1) is recorded.
    QTest::keyClick(form.pCutoff, Qt::Key_Delete);
    EXPECT_EQ(form.pCutoff->text(), "0");
    EXPECT_EQ(deletecalls, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {2, 0}, {1, 1}}));
    // The Stop panel docked in the window is a form of its own: its keys are its own.
    auto* stop = new TStopButtonDlg(&form, TMainForm::toolbarheight);
    stop->show();
    QTest::keyClick(stop->Memo1, Qt::Key_Delete);
    EXPECT_EQ(deletecalls.size(), 3u);

    // The tool buttons open the two dialogs as they stand.
    deletecalls.clear();
    QTest::mouseClick(form.SpeedButton8, Qt::LeftButton);
    QTest::mouseClick(form.RestoreAllButton, Qt::LeftButton);
    // The node button records (-1, -1) and the tie button records the ties dialog's (0, 0).
    EXPECT_EQ(deletecalls, (std::vector<std::pair<int32_t, int32_t>>{{-1, -1}, {0, 0}}));
    EXPECT_EQ(form.SpeedButton8->text(), "~Node");
    EXPECT_EQ(form.SpeedButton8->toolTip(), "Remove/restore nodes");
    EXPECT_EQ(form.RestoreAllButton->text(), "~Tie");
    EXPECT_EQ(form.RestoreAllButton->toolTip(), "Remove/restore ties");
    EXPECT_EQ(form.SpeedButton7->toolTip(), "Turn node creation mode on");
}

TEST_F(MouseEditing, KeysOfOtherWindowsAreTheirOwn) {
    QWidget other;
    auto* edit = new QLineEdit(QStringLiteral("abc"), &other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    edit->setCursorPosition(0);
    // A window outside the form edits normally ("abc" → "bc") and opens no delete dialog.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "bc");
    EXPECT_TRUE(deletecalls.empty());
}

TEST_F(MouseEditing, EscapeAsksToStopAndGoesOn) {
    // Escape only sets stoprequested; the drawing is not otherwise changed.
    QTest::keyClick(image(), Qt::Key_Escape);
    EXPECT_TRUE(stoprequested);
}

TEST_F(MouseEditing, CtrlZIsTheControlsOwnInTheOlderBuild) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older" : "current");
        olderbuild = older;
        form.pCutoff->setFocus();
        form.pCutoff->clear();
        QTest::keyClicks(form.pCutoff, "5");
        // In the current build, Ctrl+Z goes to the window and the typed "5" stays. In the older
        // build the line edit undoes its own typing and ends empty.
        QTest::keyClick(form.pCutoff, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form.pCutoff->text().toStdString(), older ? "" : "5");
    }
}

// ---- Busy rule ----

TEST_F(MouseEditing, DuringALayoutOnlyEscapeActs) {
    build({{100, 100}, {200, 100}, {300, 200}, {200, 300}},
          {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}});
    testing::pumpingmessages pumping;
    scopedmessageservice installed(&pumping);
    // Showing the Stop panel is what makes layoutrunning() true for the layout that follows.
    auto* stop = new TStopButtonDlg(&form, TMainForm::toolbarheight);
    form.stopbuttondlg = stop;
    networkhost().showstopdialog();
    ASSERT_TRUE(form.layoutrunning());
    // Queued with delay 0, these events run inside the layout's message pumps. The press, drag and
    // Delete must do nothing there, while Escape stops the layout.
    QTimer::singleShot(0, &form, [this] {
        const QPoint a(graph.node(1)->x, graph.node(1)->y);
        QTest::mousePress(image(), Qt::LeftButton, {}, a);
        QTest::mouseMove(image(), a + QPoint(40, 40));
        QTest::mouseRelease(image(), Qt::LeftButton, {}, a + QPoint(40, 40));
        QTest::keyClick(image(), Qt::Key_Delete);
        QTest::keyClick(image(), Qt::Key_Escape);
    });
    springembedding(true, componentdistance, maxiterations, squareddistances);
    networkhost().closestopdialog();
    // At least one pump ran the queued events, and fewer pumps than maxiterations show that Escape
    // ended the layout early.
    EXPECT_GE(pumping.pumps, 1);
    EXPECT_LT(pumping.pumps, maxiterations);
    EXPECT_TRUE(selectednodes().empty());
    EXPECT_EQ(popnode, 0);
    EXPECT_FALSE(mousedown);
    EXPECT_TRUE(deletecalls.empty());
}

TEST_F(MouseEditing, DuringAPumpWithoutTheStopPanelPressesAndKeysAreIgnored) {
    makeabc();
    // Queued so that the clicks, drag, Delete and right click all arrive inside processevents with
    // no Stop panel shown. All of them must be ignored: no selection, no move of node 2, no
    // popnode, no delete dialog and no popup.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            click(Qt::LeftButton, 100, 100);
            drag(Qt::LeftButton, {200, 100}, {230, 130});
            QTest::keyClick(image(), Qt::Key_Delete);
            click(Qt::RightButton, 100, 100);
        },
        Qt::QueuedConnection);
    qtmessageservice().processevents();
    EXPECT_TRUE(selectednodes().empty());
    EXPECT_EQ(place(2).x, 200);
    EXPECT_EQ(popnode, 0);
    EXPECT_TRUE(deletecalls.empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Once the pump is over the drawing answers again.
    click(Qt::LeftButton, 100, 100);
    EXPECT_EQ(selectednodes(), std::vector<int32_t>{1});
}

}  // namespace
}  // namespace gravlin
