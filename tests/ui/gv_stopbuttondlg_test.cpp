#include "ui/gv_stopbuttondlg.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>

#include "lib/umessages.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "platform/recordcanvas.h"

namespace gravlin {
namespace {

TEST(TStopButtonDlg, LivesInsideTheMainWindowBelowTheToolBar) {
    QWidget mainform;
    mainform.resize(600, 400);
    TStopButtonDlg dlg(&mainform, 18);
    EXPECT_EQ(dlg.parentWidget(), &mainform);
    EXPECT_FALSE(dlg.isWindow());
    EXPECT_TRUE(dlg.isHidden());
    // 217 x 89 design pixels at 0.8.
    EXPECT_EQ(dlg.size(), QSize(174, 71));
    EXPECT_EQ(dlg.BitBtn1->text(), QString("Stop"));
    EXPECT_EQ(dlg.BitBtn1->geometry(), QRect(99, 6, 60, 30));
    EXPECT_EQ(dlg.Memo1->geometry(), QRect(6, 6, 84, 58));
    EXPECT_EQ(dlg.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    mainform.show();
    dlg.show();
    EXPECT_EQ(dlg.pos(), QPoint(0, 19));
    // Every show places it again, after the tool bar's current height.
    dlg.hide();
    dlg.move(50, 50);
    dlg.settoolbarheight(30);
    dlg.show();
    EXPECT_EQ(dlg.pos(), QPoint(0, 31));
}

TEST(TStopButtonDlg, StopAndEscapeAskTheLayoutToStop) {
    QWidget mainform;
    TStopButtonDlg dlg(&mainform, 22);
    mainform.show();
    mainform.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainform));
    dlg.show();
    ASSERT_FALSE(stoprequested);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(stoprequested);

    stoprequested = false;
    dlg.Memo1->setFocus();
    QTest::keyClick(dlg.Memo1, Qt::Key_Escape);
    EXPECT_TRUE(stoprequested);
}

// The main window's part in a layout run: it shows, closes and writes the panel.
class panelhost : public tnetworkhost {
public:
    explicit panelhost(TStopButtonDlg& dlg) : dlg_(dlg) {}
    void showstopdialog() override { dlg_.show(); }
    void closestopdialog() override { dlg_.hide(); }
    void addstopmemoline(const std::string& line) override { dlg_.addmemoline(line); }

private:
    TStopButtonDlg& dlg_;
};

TEST(TStopButtonDlg, StopEndsASpringRunAfterItsPass) {
    QWidget mainform;
    mainform.resize(600, 400);
    TStopButtonDlg dlg(&mainform, 22);
    mainform.show();
    panelhost host(dlg);
    tscopedhost installed(host);
    scopedmessageservice pump(&qtmessageservice());

    trecordpicture picture(400, 300);
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, 400, 300};
    // A 4-cycle with a pendant, a path of 3 beside it, and an isolate.
    for (int32_t i = 1; i <= 9; ++i) graph.addnode(20 + 17 * i, 30 + 11 * ((i * 7) % 13), "");
    for (const auto& [f, t] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 5}, {6, 7}, {7, 8}})
        graph.addlink(f, t, 0, 0);

    networkhost().showstopdialog();
    ASSERT_TRUE(dlg.isVisible());
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton); });
    springembedding(true, componentdistance, maxiterations, squareddistances);

    // The click came in the first pass's pump: one pass drawn, then the final picture.
    int32_t pictures = 0;
    for (const std::string& line : picture.recorder().lines())
        if (line.rfind("fillrect", 0) == 0) ++pictures;
    EXPECT_EQ(pictures, 2);
    EXPECT_FALSE(stoprequested);
    EXPECT_TRUE(dlg.isHidden());
    EXPECT_EQ(dlg.Memo1->toPlainText(), QString("Begin iterations"));

    // The final refit maps the tied nodes' hull onto the picture's width within the margins
    // (the hull's own edges reach a little beyond the centres it was mapped by), and the
    // isolate goes to the left margin.
    trectangle hull;
    graph.getrectangularhull(hull, true);
    EXPECT_NEAR(hull.left, leftmargin, 1);
    EXPECT_LE(hull.right, 400 - rightmargin);
    EXPECT_GE(hull.right, 400 - rightmargin - 20);
    for (int32_t i = 1; i <= 8; ++i) {
        EXPECT_GE(graph.node(i)->x, leftmargin);
        EXPECT_LE(graph.node(i)->x, 400 - rightmargin);
    }
    EXPECT_EQ(graph.node(9)->x, leftmargin);
}

}  // namespace
}  // namespace gravlin
