// Work on the network is not lost without a question: File > New, the New button, opening
// another network and closing the window ask to save a changed network, with real clicks on the
// shown program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "ui/gv_mainform.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_startup.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::testmessages;
using gravlin::testing::whenmodal;

const std::string sample = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";
const std::string question = "Save changes to kite.vna?";

// The button of a message box or dialog that shows text.
QPushButton* buttonof(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (b->text().remove('&') == text) return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// What the user does in the VNA save dialog: nothing (it is not expected), OK with a name, or
// Cancel.
enum class tsave { none, ok, cancel };

// The whole program shown in a scratch folder with the sample loaded from the command line.
class UnsavedChanges : public ::testing::Test {
protected:
    void SetUp() override {
        fs::current_path(scratch.dir());
        forms = startprogram({});
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
        loadsample();
    }
    void TearDown() override {
        qtbox.reset();
        forms.reset();
        fs::current_path(start);
    }

    TMainForm& form() { return *forms->mainform; }
    QToolButton* button(const char* name) {
        return form().ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Clicks a tool button, or presses it where the narrow window hides it in the overflow.
    void press(const char* name) {
        QToolButton* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            b->click();
        }
    }
    void loadsample() {
        form().handlecommandline({sample});
        ASSERT_FALSE(networkchanged());
    }
    // A node made with the mouse: the network has changed.
    void addnode() {
        press("SpeedButton7");
        QTest::mouseClick(form().Image1, Qt::LeftButton, {}, QPoint(30, 30));
        ASSERT_TRUE(networkchanged());
    }
    // The message boxes are the real ones from here on.
    void realboxes() { qtbox.emplace(&qtmessageservice()); }
    // Answers the next box with the button captioned answer, noting its text; after Yes the
    // VNA save dialog is answered as save says.
    void answer(const QString& reply, tsave save = tsave::none) {
        whenmodal([this, reply, save](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            asked = box->text().toStdString();
            if (save != tsave::none) savewith(save);
            QTest::mouseClick(buttonof(box, reply), Qt::LeftButton);
        });
    }
    void savewith(tsave save) {
        whenmodal([this, save](QWidget* window) {
            auto* dialog = qobject_cast<TSaveCompleteVNAdlg*>(window);
            ASSERT_NE(dialog, nullptr);
            if (save == tsave::cancel) {
                QTest::mouseClick(buttonof(dialog, "Cancel"), Qt::LeftButton);
                return;
            }
            dialog->OutputFn->clear();
            QTest::keyClicks(dialog->OutputFn, QString::fromStdString(scratch.path("kept")));
            QTest::mouseClick(buttonof(dialog, "OK"), Qt::LeftButton);
        });
    }

    const fs::path start = fs::current_path();
    gravlin::testing::tempfolder scratch;
    std::unique_ptr<tprogramforms> forms;
    std::optional<scopedmessageservice> qtbox;
    std::string asked;
};

struct answerrow {
    const char* reply;
    tsave save;
    bool emptied;  // File > New went on
    bool saved;    // kept.vna was written
};

TEST_F(UnsavedChanges, NewButtonAsksAndEachAnswerDoesWhatItSays) {
    realboxes();
    const std::vector<answerrow> rows = {
        {"No", tsave::none, true, false},
        {"Cancel", tsave::none, false, false},
        {"Yes", tsave::cancel, false, false},
        {"Yes", tsave::ok, true, true},
    };
    for (const answerrow& row : rows) {
        SCOPED_TRACE(std::string(row.reply) + (row.save == tsave::cancel ? " then Cancel" : ""));
        loadsample();
        const QString caption = form().windowTitle();
        addnode();
        const int32_t nodes = graph.np;
        asked.clear();
        answer(row.reply, row.save);
        press("SpeedButton4");
        EXPECT_EQ(asked, question);
        EXPECT_EQ(graph.np, row.emptied ? 0 : nodes);
        EXPECT_EQ(form().windowTitle().toStdString(),
                  row.emptied ? programcaption() : caption.toStdString());
        EXPECT_EQ(fs::exists(scratch.path("kept.vna")), row.saved);
    }
}

TEST_F(UnsavedChanges, FileNewFromTheMenuAsksAndANewNetworkIsUntitled) {
    realboxes();
    addnode();
    answer("No");
    QTest::keyClick(&form(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_N);
    QTRY_COMPARE(graph.np, 0);
    EXPECT_EQ(asked, question);
    EXPECT_FALSE(networkchanged());

    addnode();
    answer("Cancel");
    press("SpeedButton4");
    EXPECT_EQ(asked, "Save changes to Untitled?");
    EXPECT_EQ(graph.np, 1);
}

TEST_F(UnsavedChanges, ClosingTheWindowAsksAndCancelKeepsItOpen) {
    realboxes();
    addnode();
    answer("Cancel");
    EXPECT_FALSE(form().close());
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(asked, question);
    answer("No");
    EXPECT_TRUE(form().close());
    EXPECT_FALSE(form().isVisible());
}

// While a layout runs the window holds input back; the question a close asks is answered all
// the same, and the close then ends the run.
TEST_F(UnsavedChanges, ClosingDuringALayoutAsksAndTheAnswerIsHeard) {
    realboxes();
    addnode();
    form().showstopdialog();
    bool closed = false, stopping = false;
    QTimer::singleShot(0, &form(), [&] {
        answer("No");
        closed = form().close();
        stopping = stoprequested;
    });
    springembedding(true, componentdistance, 2000, squareddistances);
    form().closestopdialog();
    EXPECT_EQ(asked, question);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(stopping);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(UnsavedChanges, OpeningAnotherNetworkAsksAndCancelLoadsNothing) {
    realboxes();
    addnode();
    const int32_t nodes = graph.np;
    const std::string other = std::string(GRAVLIN_EXAMPLES) + "/kite.net";
    bool opened = false;
    whenmodal([&](QWidget* window) {
        auto* dialog = qobject_cast<TOpenFileDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        opened = true;
        dialog->pFilename->selectAll();
        QTest::keyClicks(dialog->pFilename, QString::fromStdString(other));
        answer("Cancel");
        QTest::mouseClick(dialog->okbutton, Qt::LeftButton);
    });
    press("OpenFileBtn");
    EXPECT_TRUE(opened);
    EXPECT_EQ(asked, question);
    EXPECT_EQ(graph.np, nodes);
    EXPECT_TRUE(networkchanged());
    EXPECT_FALSE(OpenFileDlg->isVisible());
}

TEST_F(UnsavedChanges, NothingIsAskedUnchangedAfterASaveOrForABatchOrHeadlessClose) {
    // The message double answers without a window and records what was asked.
    press("SpeedButton4");
    EXPECT_EQ(graph.np, 0) << "nothing changed";

    loadsample();
    addnode();
    savewith(tsave::ok);
    form().Complete1Click();
    ASSERT_TRUE(fs::exists(scratch.path("kept.vna")));
    EXPECT_FALSE(networkchanged());

    addnode();
    networkhost().closemainwindow();
    QTRY_VERIFY_WITH_TIMEOUT(!form().isVisible(), 5000);

    form().show();
    form().headless = true;
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

}  // namespace
}  // namespace gravlin
