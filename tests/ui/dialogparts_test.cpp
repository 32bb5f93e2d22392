/*
 * Checks that tformdialog runs FormActivate when activation comes from another window but not on
 * the return from its own modal box, and that tradiogroup reports and sets its choice by index,
 * with -1 for none.
 */
#include "ui/dialogparts.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/qttesting.h"

namespace gravlin {
namespace {

using testing::whenmodal;

// Counts FormActivate calls so the test sees exactly when the activation handler runs.
class countingdialog : public tformdialog {
public:
    int activations = 0;

protected:
    void FormActivate() override { ++activations; }
};

// FormActivate runs when the user comes from another window, not back from the dialog's own
// message box.
TEST(DialogParts, FormActivateOnlyFromAnotherWindow) {
    countingdialog dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.activations, 1);
    // Set up before exec because exec blocks; whenmodal clicks Ok from inside the box's own event
    // loop.
    whenmodal([](QWidget* box) {
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    {
        QMessageBox box(QMessageBox::NoIcon, "Box", "text", QMessageBox::Ok);
        box.exec();
    }
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.activations, 1);
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The other window took activation in between, so this activation comes from another window
    // and must count.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.activations, 2);
}

TEST(DialogParts, RadioGroupByIndex) {
    tradiogroup group("Caption", {"a", "b", "c"}, 1, 2, nullptr);
    EXPECT_EQ(group.count(), 3);
    EXPECT_EQ(group.itemindex(), 1);
    // -1 clears the choice, so no button is reported as chosen.
    group.setitemindex(-1);
    EXPECT_EQ(group.itemindex(), -1);
    int clicked = -1;
    QObject::connect(&group, &tradiogroup::clicked, [&clicked](int index) { clicked = index; });
    group.resize(300, 100);
    group.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&group));
    QTest::mouseClick(group.button(2), Qt::LeftButton, {}, QPoint(4, group.button(2)->height() / 2));
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(group.itemindex(), 2);
    EXPECT_FALSE(group.button(1)->isChecked());
}

}  // namespace
}  // namespace gravlin
