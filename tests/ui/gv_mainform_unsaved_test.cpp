// Work on the network is not lost without a question: File > New, the New button, opening
// another network, File > Random, File > Batch and closing the window ask to save a changed
// network, with real clicks on the shown program. Every change a VNA save keeps counts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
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
#include "network/gv_openfile.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "platform/qtmessages.h"
#include "support/qttesting.h"
#include "support/scriptedmessages.h"
#include "support/shownprogram.h"
#include "support/tempfolder.h"
#include "ui/gv_centralitydlg.h"
#include "ui/gv_colorsbyattrib.h"
#include "ui/gv_edgelisteditor.h"
#include "ui/gv_mainform.h"
#include "ui/gv_openfiledlg.h"
#include "ui/gv_randomgraph.h"
#include "ui/gv_savecompletevnadlg.h"
#include "ui/gv_startup.h"
#include "ui/gv_symmetrizedlg.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::buttonof;
using gravlin::testing::testmessages;
using gravlin::testing::whenmodal;

const std::string sample = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";
const std::string question = "Save changes to kite.vna?";

// What the user does in the VNA save dialog: nothing (it is not expected), OK with a name, or
// Cancel.
enum class tsave { none, ok, cancel };

// The whole program shown in a scratch folder with the sample loaded from the command line.
class UnsavedChanges : public ::testing::Test {
protected:
    void SetUp() override {
        olderbuild = older;
        program.start(scratch.dir());
        loadsample();
    }
    void TearDown() override { qtbox.reset(); }

    TMainForm& form() { return program.form(); }
    void press(const char* name) { program.press(name); }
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

    // The menu item named name, chosen.
    void menu(const char* name) { program.trigger(name); }
    // Node i dragged with the mouse by (dx, dy).
    void drag(int32_t i, int dx, int dy) {
        const QPoint from(graph.node(i)->x, graph.node(i)->y), to = from + QPoint(dx, dy);
        QTest::mousePress(form().Image1, Qt::LeftButton, {}, from);
        for (int k = 1; k <= 3; ++k) QTest::mouseMove(form().Image1, from + (to - from) * k / 3);
        QTest::mouseRelease(form().Image1, Qt::LeftButton, {}, to);
        ASSERT_EQ(graph.node(i)->x, to.x());
    }
    // The file dialog of File > Batch answered with script.
    void choosescript(const std::string& script, const QString& reply = {}) {
        whenmodal([this, script, reply](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromStdString(script));
            if (!reply.isEmpty()) answer(reply);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    // Save As under a new name: the title names the new file, and so does the question the
    // next change makes a close ask.
    void saveasnamesthenewfile() {
        realboxes();
        savewith(tsave::ok);
        menu("Complete1");
        EXPECT_EQ(form().windowTitle().toStdString(),
                  loadedcaption(scratch.path("kept.vna"), ""));
        addnode();
        answer("Cancel");
        EXPECT_FALSE(form().close());
        EXPECT_EQ(asked, "Save changes to kept.vna?");
    }

    bool older = false;
    gravlin::testing::tempfolder scratch;
    gravlin::testing::shownprogram program;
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

struct changerow {
    const char* what;
    std::function<void()> change;
};

// The changes, each made as a user makes it on the loaded sample, then File > New: the question
// comes, and No lets the network go.
TEST_F(UnsavedChanges, EveryKindOfChangeMakesFileNewAsk) {
    realboxes();
    const std::vector<changerow> rows = {
        {"centrality measures",
         [this] {
             whenmodal([](QWidget* window) {
                 auto* dialog = qobject_cast<TCentralityDlg*>(window);
                 ASSERT_NE(dialog, nullptr);
                 QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
             });
             const int32_t attributes = graph.alist.count();
             menu("Centralitymeasures1");
             QTRY_VERIFY_WITH_TIMEOUT(graph.alist.count() > attributes, 10000);
         }},
        {"a node dragged", [this] { drag(1, 40, 30); }},
        {"pendants deleted", [this] { press("PendantsButton"); }},
        {"colours by attribute",
         [this] {
             menu("ColorClasses1");
             TSymbolColorsByAttrib& dialog = *program.forms().symbolcolorsbyattrib;
             QTRY_VERIFY(dialog.isVisible());
             dialog.SelectAttributeBox->setFocus();
             QTest::keyClick(dialog.SelectAttributeBox, Qt::Key_Down);
             QTest::keyClick(dialog.SelectAttributeBox, Qt::Key_Down);
             ASSERT_EQ(dialog.SelectAttributeBox->currentText(), "dept");
             QTest::mouseClick(dialog.ApplyBtn, Qt::LeftButton);
             dialog.close();
         }},
        {"symmetrized",
         [this] {
             whenmodal([](QWidget* window) {
                 auto* dialog = qobject_cast<TSymmetrizeDlg*>(window);
                 ASSERT_NE(dialog, nullptr);
                 QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
             });
             menu("Symmetrize1");
         }},
        {"a random layout", [this] { menu("Random2"); }},
        {"a new relation",
         [this] {
             whenmodal([](QWidget* window) {
                 auto* prompt = qobject_cast<QInputDialog*>(window);
                 ASSERT_NE(prompt, nullptr);
                 auto* edit = prompt->findChild<QLineEdit*>();
                 QTest::keyClicks(edit, "close");
                 QTest::keyClick(edit, Qt::Key_Return);
             });
             menu("CreateNewRelation1");
             ASSERT_EQ(graph.getrelname(graph.nr), "close");
         }},
    };
    for (const changerow& row : rows) {
        SCOPED_TRACE(row.what);
        loadsample();
        row.change();
        EXPECT_TRUE(networkchanged());
        asked.clear();
        answer("No");
        press("SpeedButton4");
        EXPECT_EQ(asked, question);
        EXPECT_EQ(graph.np, 0);
    }
}

class UnsavedChangesOlder : public UnsavedChanges {
protected:
    UnsavedChangesOlder() { older = true; }
};

TEST_F(UnsavedChanges, SaveAsNamesTheNewFileInTheTitle) {
    saveasnamesthenewfile();
}

TEST_F(UnsavedChangesOlder, SaveAsNamesTheNewFileInTheTitle) {
    saveasnamesthenewfile();
}

// The older build's link editor renames a relation by its header cell.
TEST_F(UnsavedChangesOlder, ARelationRenamedMakesFileNewAsk) {
    realboxes();
    whenmodal([this](QWidget* window) {
        auto* editor = qobject_cast<TEdgeListEditorForm*>(window);
        ASSERT_NE(editor, nullptr);
        const QModelIndex header = editor->Grid1->model()->index(0, 3);
        ASSERT_EQ(header.data().toString(), "friend");
        editor->Grid1->setCurrentIndex(header);
        // The first key opens the cell's editor, which takes the rest.
        QTest::keyClick(editor->Grid1, Qt::Key_P);
        QWidget* cell = editor->Grid1->indexWidget(header);
        ASSERT_NE(cell, nullptr);
        QTest::keyClicks(cell, "als");
        QTest::keyClick(cell, Qt::Key_Return);
        editor->exit1->trigger();
    });
    menu("LinkEditor1");
    ASSERT_EQ(graph.getrelname(1), "pals");
    answer("Cancel");
    press("SpeedButton4");
    EXPECT_EQ(asked, question);
    EXPECT_EQ(graph.np, 10);
}

// Nothing a save keeps has changed: a node dragged away and back, the window resized (the
// network refits to it, as every load does). File > New asks nothing.
TEST_F(UnsavedChanges, AChangeUndoneOrAResizedWindowAsksNothing) {
    drag(1, 40, 30);
    drag(1, -40, -30);
    const QSize size = form().Image1->size();
    form().resize(form().size() - QSize(120, 80));
    QTRY_VERIFY(form().Image1->size() != size);
    EXPECT_FALSE(networkchanged());
    press("SpeedButton4");
    EXPECT_EQ(graph.np, 0);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(UnsavedChanges, RandomAsksBeforeItReplacesAChangedNetwork) {
    realboxes();
    drag(1, 40, 30);
    for (const QString& reply : {QStringLiteral("Cancel"), QStringLiteral("No")}) {
        SCOPED_TRACE(reply.toStdString());
        asked.clear();
        whenmodal([this, reply](QWidget* window) {
            auto* dialog = qobject_cast<Trandomgraphfrm*>(window);
            ASSERT_NE(dialog, nullptr);
            answer(reply);
            QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
        });
        menu("Random1");
        EXPECT_EQ(asked, question);
        EXPECT_EQ(graph.node(1)->key == "Andre", reply == "Cancel");
    }
    // The random network is work of its own.
    EXPECT_TRUE(networkchanged());
    EXPECT_EQ(savedfile, "");
}

TEST_F(UnsavedChanges, BatchAsksBeforeAScriptThatLoadsAndCancelRunsNothing) {
    realboxes();
    const std::string script = scratch.write("load.txt", "loadvna " + sample + "\n");
    drag(1, 40, 30);
    choosescript(script, "Cancel");
    menu("Batch1");
    EXPECT_EQ(asked, question);
    EXPECT_FALSE(fs::exists(scratch.path("load.log")));
    EXPECT_TRUE(networkchanged());

    asked.clear();
    choosescript(script, "No");
    menu("Batch1");
    EXPECT_EQ(asked, question);
    EXPECT_TRUE(fs::exists(scratch.path("load.log")));
    EXPECT_FALSE(networkchanged()) << "the script loaded the sample anew";
}

// A script that keeps the network asks nothing before it runs; a batch run from the command
// line never asks, whatever it does.
TEST_F(UnsavedChanges, BatchThatKeepsTheNetworkAndCommandLineBatchesAskNothing) {
    drag(1, 40, 30);
    choosescript(scratch.write("looks.txt", "labels off\n"));
    menu("Batch1");
    EXPECT_TRUE(fs::exists(scratch.path("looks.log")));
    EXPECT_EQ(graph.np, 10);

    const std::string script = scratch.write("load.txt", "loadvna " + sample + "\nlay\n");
    form().handlecommandline({"batch", script});
    EXPECT_TRUE(fs::exists(scratch.path("load.log")));
    EXPECT_TRUE(testmessages().boxtexts().empty());
    EXPECT_EQ(savedfile, sample);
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
