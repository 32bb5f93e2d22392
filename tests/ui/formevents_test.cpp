#include "ui/formevents.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "lib/umessages.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "ui/colorchooser.h"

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

TEST(FormActivation, AShownFormFillsAtOnceAndTheActivationOfTheShowAddsNothing) {
    QDialog form;
    int fills = 0;
    new tactivationwatch(&form, [&] { ++fills; });
    form.show();
    // Filled before any activation could reach it: a window manager may give it none.
    EXPECT_EQ(fills, 1);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(fills, 1);

    form.hide();
    form.show();
    EXPECT_EQ(fills, 2);
}

TEST(FormActivation, AnActivationAfterTheUsersInputFillsAgain) {
    QWidget other;
    activate(other);
    QDialog form;
    int fills = 0;
    new tactivationwatch(&form, [&] { ++fills; });
    form.show();
    // The user types into the other window before the form's activation arrives.
    QTest::keyClick(&other, Qt::Key_A);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(fills, 2);
}

// A form that says, as it fills, that there is nothing to fill it with: the user's OK on that
// box hands the focus back, and the form's activation that follows does not say it again.
TEST(FormActivation, ABoxRaisedByTheShowIsNotRaisedAgainByItsActivation) {
    QWidget main;
    activate(main);
    QDialog form(&main);
    int fills = 0;
    new tactivationwatch(&form, [&] {
        // A loop of boxes ends here at the latest.
        if (++fills > 3) return;
        testing::whenmodal([](QWidget* box) {
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::Ok),
                              Qt::LeftButton);
        });
        QMessageBox::information(&form, QStringLiteral("Gravlin"),
                                 QStringLiteral("No network data available."));
    });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::qWait(200);
    EXPECT_EQ(fills, 1);
}

TEST(FormActivation, WhatAHandlerThrowsGoesToTheErrorBox) {
    guarded([] { throw std::runtime_error("Not a valid integer: 12a"); });
    ASSERT_EQ(testing::testmessages().record.size(), 1u);
    EXPECT_EQ(testing::testmessages().record[0].kind, boxkind::error);
    EXPECT_EQ(testing::testmessages().record[0].text, "Not a valid integer: 12a");
}

// ---- Placement
// -----------------------------------------------------------------------------------

// The offscreen screen's work area and the frame it puts around each window.
const QRect workarea(0, 0, 800, 800);
constexpr int frameside = 2;

struct placementrow {
    const char* what;
    QRect client;  // as placed: frame position, client size
    QRect frame;   // the frame once shown
};

TEST(WindowPlacement, EveryWindowShowsWithinTheWorkAreaFrameIncluded) {
    watchprogramwindows();
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), workarea);
    const std::vector<placementrow> rows = {
        {"inside", QRect(100, 100, 200, 100), QRect(100, 100, 204, 104)},
        {"past the right edge", QRect(700, 50, 200, 100), QRect(596, 50, 204, 104)},
        {"past the left and bottom edges", QRect(-30, 760, 100, 100), QRect(0, 696, 104, 104)},
        {"wider than the area", QRect(10, 10, 1000, 300), QRect(0, 10, 800, 304)},
        {"the area's size as client", QRect(0, 0, 800, 800), QRect(0, 0, 800, 800)},
    };
    for (const placementrow& row : rows) {
        QDialog window;
        window.move(row.client.topLeft());
        window.resize(row.client.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        EXPECT_EQ(window.frameGeometry(), row.frame) << row.what;
        EXPECT_EQ(window.geometry(),
                  row.frame.marginsRemoved(QMargins(frameside, frameside, frameside, frameside)))
            << row.what;
    }
}

TEST(WindowPlacement, AFormPlacedByItsFrameKeepsThatFrame) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    placeframe(window, QRect(2, 2, 798, 798));
    EXPECT_EQ(window.frameGeometry(), QRect(2, 2, 798, 798));
    EXPECT_EQ(window.size(), QSize(794, 794));
}

// ---- Titles
// ---------------------------------------------------------------------------------------

// Every window but the main one is as wide as its title bar needs when it shows: one that its
// contents would make narrow, one of fixed size, one whose title grows while it shows; a title
// longer than the screen is wide makes the window as wide as the screen. The main window,
// whose title names the network, keeps its own width.
TEST(WindowTitles, EveryWindowButTheMainOneShowsItsWholeTitle) {
    watchprogramwindows();
    QWidget main;
    main.setWindowTitle(QString(60, QLatin1Char('M')));
    main.resize(200, 100);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.minimumWidth(), 0);
    EXPECT_LT(main.width(), titlebarwidth(main));

    QDialog narrow(&main);
    narrow.setWindowTitle(QStringLiteral("Layout by Node Variables"));
    (new QVBoxLayout(&narrow))->addWidget(new QLabel(QStringLiteral("X:"), &narrow));
    QDialog fixed(&main);
    fixed.setWindowTitle(QStringLiteral("Create Relation"));
    fixed.setFixedSize(120, 60);
    QDialog renamed(&main);
    renamed.setWindowTitle(QStringLiteral("R"));
    for (QDialog* d : {&narrow, &fixed, &renamed}) {
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    }
    renamed.setWindowTitle(QStringLiteral("Set label colors by attribute"));
    for (QDialog* d : {&narrow, &fixed, &renamed}) {
        EXPECT_GT(titlebarwidth(*d), 200) << d->windowTitle().toStdString();
        EXPECT_GE(d->width(), titlebarwidth(*d)) << d->windowTitle().toStdString();
        EXPECT_GE(d->minimumWidth(), titlebarwidth(*d)) << d->windowTitle().toStdString();
    }
    EXPECT_EQ(fixed.height(), 60);

    QDialog long_(&main);
    long_.setWindowTitle(QString(200, QLatin1Char('W')));
    long_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&long_));
    QTest::qWait(20);
    EXPECT_EQ(long_.frameGeometry().width(), workarea.width());
}

// Once the title has set a dialog's width, contents that grow wider still widen it.
TEST(WindowTitles, ADialogWidenedForItsTitleStillGrowsWithItsContents) {
    watchprogramwindows();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Layout by Node Variables"));
    auto* label = new QLabel(QStringLiteral("X:"), &dialog);
    (new QVBoxLayout(&dialog))->addWidget(label);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_GE(dialog.width(), titlebarwidth(dialog));
    label->setText(QString(80, QLatin1Char('x')));
    dialog.hide();
    dialog.show();
    QTest::qWait(20);
    EXPECT_GE(dialog.width(), label->fontMetrics().horizontalAdvance(label->text()));
}

// ---- Modal windows
// --------------------------------------------------------------------------------

// Whether the modal window that opens next stays on top, by the flags its window carries.
bool nextmodalstaysontop(const std::function<void()>& open) {
    bool ontop = false;
    testing::whenmodal([&ontop](QWidget* w) {
        ontop = w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) &&
                w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        static_cast<QDialog*>(w)->reject();
    });
    open();
    return ontop;
}

TEST(ModalWindows, OpenAboveTheProgramsStayOnTopWindows) {
    watchprogramwindows();
    QWidget main;
    activate(main);
    QDialog modal(&main);
    const auto openmodal = [&modal] { modal.exec(); };
    const auto opencolours = [&main] { chooser().choose(0, &main); };
    EXPECT_FALSE(nextmodalstaysontop(openmodal));

    QDialog tool(&main);
    tool.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    tool.show();
    EXPECT_TRUE(nextmodalstaysontop(openmodal));
    EXPECT_TRUE(nextmodalstaysontop(opencolours));

    // Once no window stays on top, the same dialog opens as a plain one again.
    tool.hide();
    EXPECT_FALSE(nextmodalstaysontop(openmodal));
}

// Whether w's window stays on top, by the flags it carries.
bool staysontop(const QWidget& w) {
    return w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) &&
           w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A form opened beside the main window (without waiting) while a stay-on-top window shows opens
// above it, and as a plain form once none shows; a window without an owner, as the main window
// is, never stays on top of other programs.
TEST(ModalWindows, FormsOpenedBesideAStayOnTopWindowOpenAboveIt) {
    watchprogramwindows();
    QWidget main;
    activate(main);
    QDialog tool(&main);
    tool.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    tool.show();
    QDialog beside(&main);
    QWidget owned(&main, Qt::Window);
    QMainWindow unowned;
    for (QWidget* w : std::vector<QWidget*>{&beside, &owned, &unowned}) w->show();
    EXPECT_TRUE(staysontop(beside));
    EXPECT_TRUE(staysontop(owned));
    EXPECT_FALSE(staysontop(unowned));

    // The forms raised above it count as staying on top while they show.
    tool.hide();
    beside.hide();
    beside.show();
    EXPECT_TRUE(staysontop(beside));
    owned.hide();
    beside.hide();
    beside.show();
    EXPECT_FALSE(staysontop(beside));
}

}  // namespace
}  // namespace gravlin
