#include "ui/formevents.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialog>
#include <QTest>
#include <stdexcept>

#include "lib/umessages.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(FormActivation, OwnWindowsHandingBackAreNoActivationOtherWindowsAre) {
    QDialog form;
    int activations = 0;
    new tactivationwatch(&form, [&] { ++activations; });
    activate(form);
    EXPECT_EQ(activations, 1);

    // The form's own colour dialog, then the form again, as a window manager does.
    testing::whenmodal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    QColorDialog own(&form);
    own.exec();
    activate(form);
    EXPECT_EQ(activations, 1);

    // Another window of the program, then the form.
    QWidget other;
    activate(other);
    activate(form);
    EXPECT_EQ(activations, 2);

    // The own window again, but the user goes elsewhere before coming back.
    testing::whenmodal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    own.exec();
    activate(other);
    activate(form);
    EXPECT_EQ(activations, 3);
}

TEST(FormActivation, WhatAHandlerThrowsGoesToTheErrorBox) {
    guarded([] { throw std::runtime_error("Not a valid integer: 12a"); });
    ASSERT_EQ(testing::testmessages().record.size(), 1u);
    EXPECT_EQ(testing::testmessages().record[0].kind, boxkind::error);
    EXPECT_EQ(testing::testmessages().record[0].text, "Not a valid integer: 12a");
}

}  // namespace
}  // namespace gravlin
