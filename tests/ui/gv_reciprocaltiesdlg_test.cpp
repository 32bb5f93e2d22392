/*
 * Tests the Highlight Reciprocal Ties dialog, which holds a colour and a line thickness for
 * reciprocal ties and for one-way ties, each behind its own check box. A queued colour chooser
 * replaces the real one: answers come from its queue, each opening records its starting colour,
 * and an empty queue acts as a cancel. Clicking a swatch or raising a thickness checks the
 * matching box again. OK applies the choices to the network and keeps them for the next opening.
 */
#include "ui/gv_reciprocaltiesdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/queuedcolorchooser.h"

namespace gravlin {
namespace {

class TReciprocalTiesDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Clicks the up arrow of a spin box.
    static void clickup(QSpinBox* spin) {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        // The option is filled the way the spin box fills it for painting, with both steps
        // enabled, so the style returns the same up-arrow rectangle the user sees.
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        option.frame = spin->hasFrame();
        const QRect up =
            spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
        QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
    }

    // The chooser is installed before the dialog is built and stays installed until after the
    // dialog is destroyed.
    queuedcolorchooser colors;
    scopedcolorchooser installed{&colors};
    TReciprocalTiesDlg dlg;
};

TEST_F(TReciprocalTiesDlgTest, StartsWithBothGroupsChecked) {
    EXPECT_EQ(dlg.windowTitle(), QString("Highlight Reciprocal Ties"));
    EXPECT_EQ(dlg.recipcolor(), clRed);
    EXPECT_EQ(dlg.nonrecipcolor(), clBlue);
    EXPECT_EQ(dlg.Edit1->value(), 1);
    EXPECT_EQ(dlg.Edit2->value(), 2);
    EXPECT_EQ(dlg.Edit1->maximum(), 100);
    for (QCheckBox* box : {dlg.RecipColor, dlg.RecipThick, dlg.NonRecipColor, dlg.NonRecipThick})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
}

TEST_F(TReciprocalTiesDlgTest, ASwatchClickTakesTheChosenColourAndChecksItsBox) {
    // The box is unchecked first, so the swatch click can be seen to check it again.
    QTest::mouseClick(dlg.NonRecipColor, Qt::LeftButton);
    ASSERT_FALSE(dlg.NonRecipColor->isChecked());
    colors.answers.push_back(clGreen);
    QTest::mouseClick(dlg.StaticText2, Qt::LeftButton);
    // The chooser opened once, starting from the current one-way colour, blue.
    EXPECT_EQ(colors.starts, std::vector<TColor>{clBlue});
    EXPECT_EQ(dlg.nonrecipcolor(), clGreen);
    EXPECT_TRUE(dlg.NonRecipColor->isChecked());
    EXPECT_EQ(dlg.recipcolor(), clRed);
}

TEST_F(TReciprocalTiesDlgTest, ACancelledChooserChangesNothing) {
    QTest::mouseClick(dlg.RecipColor, Qt::LeftButton);
    QTest::mouseClick(dlg.StaticText1, Qt::LeftButton);
    // The empty queue cancels the chooser: red stays, and the box stays unchecked.
    EXPECT_EQ(colors.starts.size(), 1u);
    EXPECT_EQ(dlg.recipcolor(), clRed);
    EXPECT_FALSE(dlg.RecipColor->isChecked());
}

TEST_F(TReciprocalTiesDlgTest, TheUpArrowChecksLineThickness) {
    QTest::mouseClick(dlg.RecipThick, Qt::LeftButton);
    ASSERT_FALSE(dlg.RecipThick->isChecked());
    clickup(dlg.Edit1);
    // One step up raises the thickness from 1 to 2.
    EXPECT_EQ(dlg.Edit1->value(), 2);
    EXPECT_TRUE(dlg.RecipThick->isChecked());
}

TEST_F(TReciprocalTiesDlgTest, OkAppliesTheChoicesWhichLastUntilTheNextOpening) {
    for (int32_t i = 1; i <= 2; ++i) graph.addnode(10 * i, 10 * i, "");
    graph.addlink(1, 2, 1, 1);
    // The ties 1->2 and 2->1 form a reciprocal pair, so they take the reciprocal colour and
    // thickness.
    graph.addlink(2, 1, 1, 1);
    colors.answers.push_back(clYellow);
    QTest::mouseClick(dlg.StaticText1, Qt::LeftButton);
    clickup(dlg.Edit1);
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(graph.link(1)->color, clYellow);
    EXPECT_EQ(graph.link(2)->size, 2);
    // Reopening keeps yellow and 2 instead of going back to red and 1.
    dlg.show();
    EXPECT_EQ(dlg.recipcolor(), clYellow);
    EXPECT_EQ(dlg.Edit1->value(), 2);
}

}  // namespace
}  // namespace gravlin
