/*
 * Tests the Qt message service: the question form behind askstring, message boxes and their
 * default and escape answers, the wait pointer during busy work, re-entry into the event pump, and
 * progress lines. Each blocking call is preceded by whenmodal, which is given the steps to take on
 * the modal window once it appears, such as typing, clicking or closing. The call then returns
 * that window's answer. The fixture makes the Qt service the one messages() reaches and clears its
 * progress handler after each test.
 */
#include "platform/qtmessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <utility>

#include "lib/ucommon.h"
#include "platform/askstringform.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::whenmodal;

// Keys go where the user's keys would: to the window's focused control.
QWidget* focused(QWidget* window) {
    // Falls back to the window itself when no control has focus, so key clicks still reach the
    // dialog.
    QWidget* control = window->focusWidget();
    return control != nullptr ? control : window;
}

template <class T>
T* part(QWidget* window, const char* name) {
    // A missing child records a test failure and returns null; IsBuiltAsDesigned asserts all four
    // parts before using them.
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Counts question forms still open, to prove a prompt closes once it is answered.
int openprompts() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TAskStringForm*>(window) != nullptr) ++count;
    return count;
}

class QtMessages : public ::testing::Test {
protected:
    // The handler set in a test captures that test's locals, so it must not stay on the shared
    // service.
    void TearDown() override { qtmessageservice().setprogresshandler({}); }

    qtmessages& service = qtmessageservice();
    // Puts the Qt service in force for the test, so messages() and the free functions reach it.
    scopedmessageservice use{&qtmessageservice()};
};

TEST(AskStringForm, IsBuiltAsDesigned) {
    TAskStringForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Question");
    // The form must keep its designed size of 442 by 138 and start with focus on Ok.
    EXPECT_EQ(form.size(), QSize(442, 138));
    auto* prompt = part<QLabel>(&form, "Prompt");
    auto* response = part<QLineEdit>(&form, "Response");
    auto* ok = part<QPushButton>(&form, "Ok");
    auto* cancel = part<QPushButton>(&form, "Cancel");
    ASSERT_TRUE(prompt && response && ok && cancel);
    EXPECT_EQ(prompt->text(), "Prompt:");
    EXPECT_TRUE(prompt->font().bold());
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(form.focusWidget(), ok);
}

TEST(AskStringForm, ShowingAgainEmptiesTheEditAndFocusesOk) {
    TAskStringForm form;
    form.show();
    QTest::mouseClick(form.Response, Qt::LeftButton);
    QTest::keyClicks(form.Response, "old");
    form.hide();
    form.show();
    // Text typed before hiding is gone when the form shows again, and focus is back on Ok.
    EXPECT_EQ(form.Response->text(), "");
    EXPECT_EQ(form.focusWidget(), form.Ok);
}

TEST_F(QtMessages, PromptShowsAFreshQuestionFormEachCall) {
    // The second, empty, answer shows that each call starts with an empty edit and that Ok with
    // nothing typed returns "".
    for (const char* typed : {"abc", ""}) {
        SCOPED_TRACE(typed);
        QString title, label, edit;
        bool okfocused = false;
        whenmodal([&](QWidget* window) {
            title = window->windowTitle();
            label = part<QLabel>(window, "Prompt")->text();
            edit = part<QLineEdit>(window, "Response")->text();
            okfocused = focused(window) == part<QPushButton>(window, "Ok");
            QTest::keyClicks(part<QLineEdit>(window, "Response"), typed);
            QTest::mouseClick(part<QPushButton>(window, "Ok"), Qt::LeftButton);
        });
        EXPECT_EQ(askstring("Name of the relation:"), typed);
        EXPECT_EQ(title, "Question");
        EXPECT_EQ(label, "Name of the relation:");
        EXPECT_EQ(edit, "");
        EXPECT_TRUE(okfocused);
        // After each answer no question form remains open.
        EXPECT_EQ(openprompts(), 0);
    }
}

struct promptcase {
    const char* how;
    std::function<void(QWidget* window)> finish;
    std::optional<std::string> answer;
};

TEST_F(QtMessages, PromptAnswersTheTypedTextOnlyOnOk) {
    const promptcase cases[] = {
        {"click Ok",
         [](QWidget* w) { QTest::mouseClick(part<QPushButton>(w, "Ok"), Qt::LeftButton); }, "abc"},
        {"Enter", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Return); }, "abc"},
        {"click Cancel",
         [](QWidget* w) { QTest::mouseClick(part<QPushButton>(w, "Cancel"), Qt::LeftButton); },
         std::nullopt},
        {"Esc", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Escape); }, std::nullopt},
        {"close", [](QWidget* w) { w->close(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        bool clickfocusededit = false;
        whenmodal([&](QWidget* window) {
            // Clicking the edit must move focus to it; after that, typed keys and Enter go to the
            // edit.
            QTest::mouseClick(part<QLineEdit>(window, "Response"), Qt::LeftButton);
            clickfocusededit = focused(window) == part<QLineEdit>(window, "Response");
            QTest::keyClicks(focused(window), "abc");
            c.finish(window);
        });
        // Ok and Enter return the typed "abc"; Cancel, Esc and closing the window return no value.
        EXPECT_EQ(messages().askstring("p"), c.answer);
        EXPECT_TRUE(clickfocusededit);
    }
}

TEST_F(QtMessages, EmptyAnswerOnOkIsNotACancel) {
    whenmodal([](QWidget* w) { QTest::mouseClick(part<QPushButton>(w, "Ok"), Qt::LeftButton); });
    // Ok with an empty edit returns an empty string, which differs from the empty optional of a
    // cancel.
    EXPECT_EQ(messages().askstring("p"), std::optional<std::string>(""));
}

struct shapecase {
    boxkind kind;
    boxbuttons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton preset;
    boxresult onescape;
};

TEST_F(QtMessages, BoxShowsItsIconButtonsAndDefault) {
    // Each case gives the icon, buttons and default button a kind and button set must show, and
    // the answer Esc must produce: with Ok alone Esc answers ok.
    const shapecase cases[] = {
        {boxkind::error, boxbuttons::ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
         boxresult::ok},
        {boxkind::warning, boxbuttons::okcancel, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, boxresult::cancel},
        {boxkind::information, boxbuttons::ok, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::Ok, boxresult::ok},
        {boxkind::plain, boxbuttons::yesno, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, boxresult::no},
        {boxkind::plain, boxbuttons::yesnocancel, QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         boxresult::cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton preset = QMessageBox::NoButton;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        whenmodal([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            shown = box->standardButtons();
            preset = box->standardButton(box->defaultButton());
            text = box->text();
            format = box->textFormat();
            QTest::keyClick(focused(box), Qt::Key_Escape);
        });
        EXPECT_EQ(messages().box(c.kind, "<b>a</b> < b", c.buttons), c.onescape);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(preset, c.preset);
        // The text is shown as plain text, so the markup and the bare "<" appear literally.
        EXPECT_EQ(text, "<b>a</b> < b");
        EXPECT_EQ(format, Qt::PlainText);
    }
}

// A short question under the program's long name: the window manager would cut the title of a
// box sized to its text alone.
TEST_F(QtMessages, ABoxIsWideEnoughForItsWholeTitle) {
    const QString name = QApplication::applicationName();
    // A long program name makes the title need more than 300 pixels; the name is restored after
    // the box.
    QApplication::setApplicationName("Gravlin visual network analysis software");
    int width = 0;
    int wanted = 0;
    whenmodal([&](QWidget* window) {
        width = window->width();
        wanted = titlebarwidth(*window);
        QTest::keyClick(focused(window), Qt::Key_Escape);
    });
    messages().box(boxkind::plain, "Save changes to kite.vna?", boxbuttons::yesnocancel);
    QApplication::setApplicationName(name);
    EXPECT_GT(wanted, 300);
    // The box must be at least as wide as its title bar needs.
    EXPECT_GE(width, wanted);
}

void clickbutton(QWidget* window, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    // Clicks the box's own standard button, failing the test if the window is not a QMessageBox.
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

struct answercase {
    const char* how;
    std::function<void(QWidget* window)> act;
    bool cancelled;
};

TEST_F(QtMessages, WarningIsTrueUnlessOkWasPressed) {
    const answercase cases[] = {
        {"click OK", [](QWidget* w) { clickbutton(w, QMessageBox::Ok); }, false},
        {"Enter", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Return); }, false},
        {"click Cancel", [](QWidget* w) { clickbutton(w, QMessageBox::Cancel); }, true},
        {"Esc", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Escape); }, true},
        {"close", [](QWidget* w) { w->close(); }, true},
    };
    // warning and warningcancelled are each checked with the same window steps; only OK, by click
    // or Enter, makes them return false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        whenmodal(c.act);
        EXPECT_EQ(warning("w"), c.cancelled);
        whenmodal(c.act);
        EXPECT_EQ(warningcancelled("w"), c.cancelled);
    }
}

struct yesnocase {
    const char* how;
    std::function<void(QWidget* window)> act;
    boxresult answer;
};

TEST_F(QtMessages, YesNoBoxLeansToNo) {
    const yesnocase cases[] = {
        {"click Yes", [](QWidget* w) { clickbutton(w, QMessageBox::Yes); }, boxresult::yes},
        {"Enter", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Return); }, boxresult::no},
        {"close", [](QWidget* w) { w->close(); }, boxresult::no},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        whenmodal(c.act);
        // On a yes/no box Enter picks No, the default, and closing the window answers no.
        EXPECT_EQ(messages().box(boxkind::plain, "Are you sure?", boxbuttons::yesno), c.answer);
    }
}

// The question before work is dropped: Enter saves, only Cancel, Esc and closing the box keep
// the command from going on.
TEST_F(QtMessages, YesNoCancelBoxLeansToYesAndClosingCancels) {
    const yesnocase cases[] = {
        {"click Yes", [](QWidget* w) { clickbutton(w, QMessageBox::Yes); }, boxresult::yes},
        {"click No", [](QWidget* w) { clickbutton(w, QMessageBox::No); }, boxresult::no},
        {"click Cancel", [](QWidget* w) { clickbutton(w, QMessageBox::Cancel); },
         boxresult::cancel},
        {"Enter", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Return); }, boxresult::yes},
        {"Esc", [](QWidget* w) { QTest::keyClick(focused(w), Qt::Key_Escape); }, boxresult::cancel},
        {"close", [](QWidget* w) { w->close(); }, boxresult::cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        whenmodal(c.act);
        EXPECT_EQ(messages().box(boxkind::plain, "Save changes to a.vna?", boxbuttons::yesnocancel),
                  c.answer);
    }
    // Where nobody can be asked, the command goes on without saving, as it did before it asked.
    EXPECT_EQ(defaultbutton(boxbuttons::yesnocancel), boxresult::no);
}

// The pointer every window of the program shows over the one its own widgets set.
std::optional<Qt::CursorShape> pointer() {
    // With no override cursor set the result is empty, which means no program-wide pointer is in
    // force.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) return std::nullopt;
    return cursor->shape();
}

// Long work shows the wait pointer until its outermost end; a box or prompt shown meanwhile has
// the ordinary pointer, and the wait pointer is back once it is answered.
TEST_F(QtMessages, BusyShowsTheWaitPointerAndWhatAsksMeanwhileTheOrdinaryOne) {
    const std::pair<const char*, std::function<void()>> asks[] = {
        {"box", [] { messages().box(boxkind::warning, "Load it?", boxbuttons::yesno); }},
        {"prompt", [] { messages().askstring("Name?"); }},
        {"titled prompt", [] { messages().inputquery("Create Relation", "Name:", ""); }},
    };
    EXPECT_EQ(pointer(), std::nullopt);
    {
        // busyscope nests: the wait pointer stays while any scope lives, and busydepth counts the
        // live scopes.
        const busyscope outer;
        EXPECT_EQ(pointer(), Qt::WaitCursor);
        for (const auto& [what, ask] : asks) {
            SCOPED_TRACE(what);
            const busyscope inner;
            std::optional<Qt::CursorShape> shown;
            whenmodal([&shown](QWidget* w) {
                shown = pointer();
                w->close();
            });
            ask();
            // While the window asks, the pointer is the ordinary arrow; after the answer the wait
            // pointer is back.
            EXPECT_EQ(shown, Qt::ArrowCursor);
            EXPECT_EQ(pointer(), Qt::WaitCursor);
        }
        // Each inner scope ended with its loop pass, leaving only the outer one.
        EXPECT_EQ(service.busydepth(), 1);
    }
    EXPECT_EQ(pointer(), std::nullopt);
    EXPECT_EQ(service.busydepth(), 0);

    // Not busy, a box leaves the pointer alone.
    std::optional<Qt::CursorShape> shown = Qt::WaitCursor;
    whenmodal([&shown](QWidget* w) {
        shown = pointer();
        w->close();
    });
    // Outside any busy scope, a box sets no override pointer at all.
    messages().box(boxkind::plain, "Done.", boxbuttons::ok);
    EXPECT_EQ(shown, std::nullopt);
}

TEST_F(QtMessages, PumpEnteredFromAnEventHandlerReturnsAtOnce) {
    std::vector<int> depths;
    bool nestedran = false;
    // The queued lambda runs inside the first outer processevents at pump depth 1, queues a second
    // lambda, and pumps again. That nested pump returns at once, so the second lambda has not run
    // and nestedran stays false.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            depths.push_back(service.pumpdepth());
            QMetaObject::invokeMethod(
                qApp, [&] { depths.push_back(service.pumpdepth()); }, Qt::QueuedConnection);
            messages().processevents();
            nestedran = depths.size() > 1;
        },
        Qt::QueuedConnection);
    messages().processevents();
    // The second outer pump runs the queued lambda, again at depth 1, giving {1, 1}.
    messages().processevents();
    EXPECT_FALSE(nestedran);
    EXPECT_EQ(depths, std::vector<int>({1, 1}));
    EXPECT_EQ(service.pumpdepth(), 0);
}

TEST_F(QtMessages, ProgressGoesToTheHandlerWhenOneIsSet) {
    // With no handler set, a progress line is dropped and not collected later.
    messages().progress("dropped");
    std::vector<std::string> lines;
    service.setprogresshandler([&](const std::string& line) { lines.push_back(line); });
    messages().progress("Iteration 1");
    messages().progress("Iteration 2");
    EXPECT_EQ(lines, std::vector<std::string>({"Iteration 1", "Iteration 2"}));
}

TEST(QtMessagesInstall, InstallsTheQtService) {
    // Holds the test service around the install, so the global service is put back once this test
    // ends.
    scopedmessageservice keep(&testing::testmessages());
    installqtmessages();
    // After installation messages() returns the Qt service object itself.
    EXPECT_EQ(&messages(), &qtmessageservice());
}

}  // namespace
}  // namespace gravlin
