// Save As offers the network's own name and asks before it replaces a file, as desktop programs
// do, with real clicks on the shown program: the complete VNA save, the Pajek partition and
// vector exports and every save browser of Save Data As, Save Diagram As and Print; a batch
// script replaces files without asking.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/emfcanvas.h"
#include "platform/qtmessages.h"
#include "platform/qtprinter.h"
#include "support/qttesting.h"
#include "support/scriptedbrowser.h"
#include "support/scriptedmessages.h"
#include "support/shownprogram.h"
#include "support/tempfolder.h"
#include "ui/filebrowser.h"
#include "ui/gv_exportvecdlg.h"
#include "ui/gv_savecludlg.h"
#include "ui/gv_savecompletevnadlg.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::buttonof;
using gravlin::testing::readbytes;
using gravlin::testing::testmessages;
using gravlin::testing::whenmodal;

const std::string kite = std::string(GRAVLIN_EXAMPLES) + "/kite.vna";
const std::string oldbytes = "an older file\r\n";

// The whole program shown in a scratch folder holding a copy of the kite network, loaded.
class SaveAs : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(kite, ownfile);
        program.start(scratch.dir());
        openvna(ownfile);
    }
    void TearDown() override { qtbox.reset(); }

    void trigger(const char* action) { program.trigger(action); }
    // File > Open > Vna text file > Complete.
    void openvna(const std::string& fn) { program.openthrough("Complete2", fn); }
    // File > Save Data As > Vna: the name the dialog offers; then, unless name is empty, that
    // name typed over it and OK, else Cancel.
    std::string savevna(const std::string& name) {
        std::string offered;
        whenmodal([&](QWidget* window) {
            auto* dialog = qobject_cast<TSaveCompleteVNAdlg*>(window);
            ASSERT_NE(dialog, nullptr);
            offered = dialog->OutputFn->text().toStdString();
            if (name.empty()) {
                QTest::mouseClick(buttonof(dialog, "Cancel"), Qt::LeftButton);
                return;
            }
            dialog->OutputFn->selectAll();
            QTest::keyClicks(dialog->OutputFn, QString::fromStdString(name));
            QTest::mouseClick(buttonof(dialog, "OK"), Qt::LeftButton);
        });
        trigger("Complete1");
        return offered;
    }
    // The message boxes are the real ones from here on.
    void realboxes() { qtbox.emplace(&qtmessageservice()); }

    gravlin::testing::tempfolder scratch;
    const std::string ownfile = scratch.path("kite.vna");
    gravlin::testing::scriptedbrowser browse;
    scopedfilebrowser installed{&browse};
    gravlin::testing::shownprogram program;
    std::optional<scopedmessageservice> qtbox;
};

// The dialog kept the name last typed into it, so a save after loading another file offered,
// and silently replaced, the other file.
TEST_F(SaveAs, TheVnaSaveOffersTheNetworksOwnName) {
    EXPECT_EQ(savevna(scratch.path("full1")), ownfile);
    ASSERT_TRUE(fs::exists(scratch.path("full1.vna")));
    const std::string full1 = readbytes(scratch.path("full1.vna"));
    EXPECT_EQ(savevna(""), scratch.path("full1.vna"));

    openvna(ownfile);
    EXPECT_EQ(savevna(""), ownfile);
    EXPECT_EQ(readbytes(scratch.path("full1.vna")), full1);

    trigger("Reset1");
    EXPECT_EQ(savevna(""), "");
}

// No keeps the dialog open and the file as it was; Yes replaces it.
TEST_F(SaveAs, TheVnaSaveAsksBeforeItReplacesAFile) {
    realboxes();
    const std::string fn = scratch.write("full1.vna", oldbytes);
    std::vector<std::string> asked;
    bool stayedopen = false;
    std::string kept;
    // Answers the question with reply, noting its text.
    auto answer = [&asked](const QString& reply) {
        whenmodal([&asked, reply](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            asked.push_back(box->text().toStdString());
            QTest::mouseClick(buttonof(box, reply), Qt::LeftButton);
        });
    };
    whenmodal([&](QWidget* window) {
        auto* dialog = qobject_cast<TSaveCompleteVNAdlg*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->OutputFn->selectAll();
        QTest::keyClicks(dialog->OutputFn, QString::fromStdString(fn));
        answer("No");
        QTest::mouseClick(buttonof(dialog, "OK"), Qt::LeftButton);
        stayedopen = dialog->isVisible();
        kept = readbytes(fn);
        answer("Yes");
        QTest::mouseClick(buttonof(dialog, "OK"), Qt::LeftButton);
    });
    trigger("Complete1");
    EXPECT_TRUE(stayedopen);
    EXPECT_EQ(kept, oldbytes);
    EXPECT_EQ(asked, (std::vector<std::string>(2, "full1.vna already exists. Replace it?")));
    EXPECT_NE(readbytes(fn).find("*Node data"), std::string::npos);
    EXPECT_FALSE(networkchanged());
}

struct browsersave {
    const char* action;
    const char* file;
};

// Each save browser asks in the program's words; No opens the browser again on that name and
// Cancel there leaves the file byte for byte; Yes writes it.
TEST_F(SaveAs, EverySaveBrowserAsksBeforeItReplacesAFile) {
    installemfmaker();
    std::vector<browsersave> rows = {
        {"NetworkCoords1", "x.net"},      {"LaunchPajek1", "y.net"},
        {"Metafile1", "x.emf"},           {"Savebitmap1", "x.bmp"},
        {"SaveJpeg1", "x.jpg"},           {"MenuZavavaZivwork", "binary.##h"},
        {"ValuedNetwork1", "valued.##h"}, {"Attributes3", "attributes.##h"},
    };
    if (!printerinstalled()) rows.push_back({"Print1", "x.pdf"});
    for (const browsersave& row : rows) {
        SCOPED_TRACE(row.action);
        const std::string fn = scratch.write(row.file, oldbytes);
        testmessages().clear();
        browse.asked.clear();
        browse.answers = {fn};
        testmessages().boxanswers = {boxresult::no};
        trigger(row.action);
        EXPECT_EQ(testmessages().boxtexts(),
                  std::vector<std::string>{std::string(row.file) + " already exists. Replace it?"});
        ASSERT_EQ(browse.asked.size(), 2u);
        EXPECT_EQ(browse.asked[1].filename, fn);
        EXPECT_EQ(readbytes(fn), oldbytes);

        browse.answers = {fn};
        testmessages().boxanswers = {boxresult::yes};
        trigger(row.action);
        EXPECT_NE(readbytes(fn), oldbytes);
    }
}

// The partition and vector exports: No keeps the dialog open and the file as it was, Yes writes
// it; a name the partition's browser had the user confirm is not asked about again.
TEST_F(SaveAs, ThePajekExportsAskBeforeTheyReplaceAFile) {
    for (const auto& [action, file] : {std::pair{"Clufile1", "sex.clu"}, {"Vecfile1", "sex.vec"}}) {
        SCOPED_TRACE(action);
        const std::string fn = scratch.write(file, oldbytes);
        testmessages().clear();
        testmessages().boxanswers = {boxresult::no, boxresult::yes};
        bool stayedopen = false, closed = false;
        std::string kept;
        whenmodal([&](QWidget* window) {
            auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            // The extension comes with the first letter.
            QTest::keyClicks(edit, QStringLiteral("sex"));
            QTest::mouseClick(buttonof(window, "OK"), Qt::LeftButton);
            stayedopen = window->isVisible();
            kept = readbytes(fn);
            QTest::mouseClick(buttonof(window, "OK"), Qt::LeftButton);
            closed = !window->isVisible();
        });
        trigger(action);
        EXPECT_TRUE(stayedopen);
        EXPECT_EQ(kept, oldbytes);
        EXPECT_TRUE(closed);
        EXPECT_EQ(testmessages().boxtexts(),
                  std::vector<std::string>(2, std::string(file) + " already exists. Replace it?"));
        EXPECT_EQ(readbytes(fn).rfind("*Vertices 10", 0), 0u);
    }

    const std::string fn = scratch.write("browsed.clu", oldbytes);
    testmessages().clear();
    testmessages().boxanswers = {boxresult::yes};
    browse.answers = {fn};
    whenmodal([](QWidget* window) {
        auto* dialog = qobject_cast<TSaveCluDlg*>(window);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseDClick(dialog->Edit1, Qt::LeftButton);
        QTest::mouseClick(buttonof(dialog, "OK"), Qt::LeftButton);
    });
    trigger("Clufile1");
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"browsed.clu already exists. Replace it?"});
    EXPECT_EQ(readbytes(fn).rfind("*Vertices 10", 0), 0u);
}

TEST_F(SaveAs, ABatchScriptReplacesFilesWithoutAsking) {
    const std::string fn = scratch.write("out.vna", oldbytes);
    browse.answers = {scratch.write("script.txt", "savevna " + fn + "\r\n")};
    testmessages().clear();
    trigger("Batch1");
    EXPECT_TRUE(testmessages().boxtexts().empty());
    EXPECT_NE(readbytes(fn).find("*Node data"), std::string::npos);
}

}  // namespace
}  // namespace gravlin
