/*
 * Tests for tswatchpanel and tcolorlist. The panel stacks rows of a colour swatch beside a text
 * label. A left click on a swatch asks the installed colorchooser, starting from the swatch
 * colour, and stores and signals the answer through colorchanged(row, colour). Labels answer
 * clicks only after setlabelsclickable(true), which signals labelcolorchanged. clear removes rows
 * with deferred deletion and restarts the numbering. tcolorlist offers a Default entry and then
 * named colours.
 */
#include "ui/gv_colorwidgets.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "support/qttesting.h"
#include "support/queuedcolorchooser.h"
#include "ui/colorchooser.h"

namespace gravlin {
namespace {

// A panel of three rows, shown so that clicks reach it.
struct threerows : ::testing::Test {
    tswatchpanel panel;
    queuedcolorchooser queued;
    // The guard installs queued as the chooser for the fixture's lifetime and, declared last, is
    // destroyed first.
    scopedcolorchooser guard{&queued};

    void SetUp() override {
        panel.resize(200, 120);
        panel.addrow(clRed, "a");
        panel.addrow(clBlue, "b");
        // The optional third argument is a caption drawn inside the swatch.
        panel.addrow(clYellow, "c", "  3  ");
        panel.show();
    }
};

TEST_F(threerows, RowsStandTwentyThreePixelsApartWithTheTextBeside) {
    ASSERT_EQ(panel.count(), 3);
    // Row k's swatch sits at y = 1 + 23k and its label 5 pixels lower at x 31, so row 1 is at 24
    // and 29 and row 2's label at 52.
    EXPECT_EQ(panel.swatch(0)->geometry(), QRect(1, 1, 25, 22));
    EXPECT_EQ(panel.swatch(1)->geometry(), QRect(1, 24, 25, 22));
    EXPECT_EQ(panel.label(1)->geometry(), QRect(31, 29, 100, 22));
    EXPECT_EQ(panel.label(2)->geometry(), QRect(31, 52, 100, 22));
    EXPECT_EQ(panel.label(1)->text(), QString("b"));
    EXPECT_EQ(panel.color(1), clBlue);
    EXPECT_EQ(panel.swatch(1)->palette().color(QPalette::Window), QColor(0, 0, 255));
    // A caption is drawn inside the swatch and leaves clicks to it.
    const QList<QLabel*> captions = panel.swatch(2)->findChildren<QLabel*>();
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->text(), QString("  3  "));
    EXPECT_TRUE(panel.swatch(0)->findChildren<QLabel*>().isEmpty());
}

TEST_F(threerows, ASwatchClickChoosesFromItsOwnColourAndKeepsTheChoice) {
    QSignalSpy changed(&panel, &tswatchpanel::colorchanged);
    // nullopt stands for a cancelled chooser, used by the second click.
    queued.answers = {clLime, std::nullopt};
    QTest::mouseClick(panel.swatch(1), Qt::LeftButton);
    EXPECT_EQ(queued.starts, std::vector<TColor>{clBlue});
    EXPECT_EQ(panel.color(1), clLime);
    EXPECT_EQ(panel.swatch(1)->palette().color(QPalette::Window), QColor(0, 255, 0));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 1);
    // The signal carries the row and then the colour as an int.
    EXPECT_EQ(changed[0][1].toInt(), clLime);
    EXPECT_EQ(panel.color(0), clRed);

    // A cancelled chooser changes nothing and reports nothing.
    QTest::mouseClick(panel.swatch(1), Qt::LeftButton);
    // The second choice starts from lime, the colour kept from the first.
    EXPECT_EQ(queued.starts, (std::vector<TColor>{clBlue, clLime}));
    EXPECT_EQ(panel.color(1), clLime);
    EXPECT_EQ(changed.size(), 1);

    // The right button and a click on the caption's swatch through its caption.
    QTest::mouseClick(panel.swatch(0), Qt::RightButton);
    EXPECT_EQ(queued.starts.size(), 2u);
    queued.answers = {clAqua};
    // The point (12, 11) lies inside swatch 2, where its caption is; the click still reaches the
    // swatch.
    QTest::mouseClick(panel.swatch(2), Qt::LeftButton, {}, QPoint(12, 11));
    EXPECT_EQ(panel.color(2), clAqua);
}

TEST_F(threerows, ValueTextsTakeAFontColourOnlyWhenMadeClickable) {
    QSignalSpy labelchanged(&panel, &tswatchpanel::labelcolorchanged);
    queued.answers = {clGreen, clGreen};
    // Labels are not clickable by default, so nothing opens and the label keeps clWindowText.
    QTest::mouseClick(panel.label(0), Qt::LeftButton);
    EXPECT_TRUE(queued.starts.empty());
    EXPECT_EQ(panel.labelcolor(0), clWindowText);

    panel.setlabelsclickable(true);
    QTest::mouseClick(panel.label(0), Qt::LeftButton);
    EXPECT_EQ(queued.starts, std::vector<TColor>{clWindowText});
    EXPECT_EQ(panel.labelcolor(0), clGreen);
    // clGreen is Qt's (0, 128, 0).
    EXPECT_EQ(panel.label(0)->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(panel.color(0), clRed);  // the swatch keeps its colour
    EXPECT_EQ(panel.labelcolor(1), clWindowText);
    ASSERT_EQ(labelchanged.size(), 1);
    EXPECT_EQ(labelchanged[0][0].toInt(), 0);
}

// A chooser that rebuilds the panel while it is open, as an activation could.
class rebuildingchooser : public colorchooser {
public:
    std::function<void()> during;
    // Runs during inside the chooser call, as a panel rebuild could happen while the chooser is
    // open, then answers green.
    std::optional<TColor> choose(TColor, QWidget*) override {
        during();
        return clGreen;
    }
};

TEST_F(threerows, AChoiceForARowRebuiltMeanwhileIsDropped) {
    rebuildingchooser rebuilding;
    scopedcolorchooser inner(&rebuilding);
    QSignalSpy changed(&panel, &tswatchpanel::colorchanged);
    rebuilding.during = [this] {
        panel.clear();
        panel.addrow(clNavy, "x");
        panel.addrow(clNavy, "y");
    };
    QTest::mouseClick(panel.swatch(1), Qt::LeftButton);
    // Posting DeferredDelete destroys the widgets that clear released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(panel.count(), 2);
    // The green answer was for a row that no longer exists, so the rebuilt row 1 keeps navy and no
    // signal fires.
    EXPECT_EQ(panel.color(1), clNavy);
    EXPECT_TRUE(changed.isEmpty());
    // The new rows answer clicks as the old ones did.
    rebuilding.during = [] {};
    QTest::mouseClick(panel.swatch(1), Qt::LeftButton);
    EXPECT_EQ(panel.color(1), clGreen);
}

TEST_F(threerows, ClearRemovesEveryRowAndNumberingStartsAgain) {
    panel.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel.count(), 0);
    EXPECT_TRUE(panel.widget()->findChildren<tswatch*>().isEmpty());
    EXPECT_TRUE(panel.widget()->findChildren<QLabel*>().isEmpty());
    // addrow returns the new row's index, which starts again at 0 in the top position.
    EXPECT_EQ(panel.addrow(clBlack, "z"), 0);
    EXPECT_EQ(panel.swatch(0)->geometry(), QRect(1, 1, 25, 22));
}

TEST(tswatchpanel, TheQtColourDialogFillsTheSwatch) {
    tswatchpanel panel;
    panel.addrow(clRed, "a");
    panel.show();
    // With no chooser installed, the swatch click opens a QColorDialog.
    testing::whenmodal([](QWidget* window) {
        auto* dialog = qobject_cast<QColorDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));
        dialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        dialog->accept();
    });
    QTest::mouseClick(panel.swatch(0), Qt::LeftButton);
    // Red 11, green 22 and blue 33 come back as 0x332211, with red in the low byte.
    EXPECT_EQ(panel.color(0), 0x332211);
}

TEST(tcolorlist, DefaultThenTheNamedColours) {
    tcolorlist list;
    // Default, black, comes first and is followed by twenty named colours.
    const std::vector<std::pair<const char*, TColor>> expected{
        {"Default", clBlack},  {"Black", clBlack},     {"Maroon", clMaroon},
        {"Green", clGreen},    {"Olive", clOlive},     {"Navy", clNavy},
        {"Purple", clPurple},  {"Teal", clTeal},       {"Gray", clGray},
        {"Silver", clSilver},  {"Red", clRed},         {"Lime", clLime},
        {"Yellow", clYellow},  {"Blue", clBlue},       {"Fuchsia", clFuchsia},
        {"Aqua", clAqua},      {"White", clWhite},     {"MoneyGreen", 0xC0DCC0},
        {"SkyBlue", 0xF0CAA6}, {"Cream", 0xF0FBFF},    {"MedGray", 0xA4A0A0},
    };
    ASSERT_EQ(list.count(), static_cast<int>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(expected[k].first);
        EXPECT_EQ(list.item(static_cast<int>(k))->text(), QString(expected[k].first));
        EXPECT_EQ(list.colorat(static_cast<int32_t>(k)), expected[k].second);
    }
    // Each entry shows its colour.
    const QImage box = list.item(10)->icon().pixmap(16, 12).toImage();
    EXPECT_EQ(box.pixelColor(8, 6), QColor(255, 0, 0));
}

TEST(tcolorlist, TheDefaultEntryStandsForTheColourItIsPaintedIn) {
    tcolorlist list;
    list.setdefaultcolor(clHighlight);
    EXPECT_EQ(list.defaultcolor(), clHighlight);
    // With nothing chosen, selected returns the default colour.
    EXPECT_EQ(list.selected(), clHighlight);  // nothing chosen yet
    const QImage box = list.item(0)->icon().pixmap(16, 12).toImage();
    EXPECT_EQ(box.pixelColor(8, 6), toqcolor(clHighlight));

    list.resize(200, 500);
    list.show();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(10)).center());
    EXPECT_EQ(list.selected(), clRed);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(0)).center());
    EXPECT_EQ(list.selected(), clHighlight);
    list.setdefaultcolor(clBlue);
    // Once entry 0 is chosen, selected follows later default changes, because entry 0 stands for
    // whatever the default currently is.
    EXPECT_EQ(list.selected(), clBlue);
}

}  // namespace
}  // namespace gravlin
