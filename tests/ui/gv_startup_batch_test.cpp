// Batch runs without a display: both programs run the bundled script in a copy of examples/
// with no display variables, end by themselves and leave pictures, tables and a log; a script
// that cannot run ends the program with 1. In process: File > Batch saves the picture the window
// shows, the main window's close from the event loop, and a headless window that keeps the
// default folder but not its placement.
#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>
#include <QXmlStreamReader>
#include <filesystem>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/ucolor.h"
#include "platform/metafileparse.h"
#include "platform/qtcanvas.h"
#include "support/qttesting.h"
#include "support/tempfolder.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;

const fs::path examples(GRAVLIN_EXAMPLES);

struct runresult {
    int code = -1;
    std::string errors;  // standard error
};

// Runs program with arguments in folder, as from a shell without a display or a login session:
// no DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or XDG_RUNTIME_DIR, settings of its own, no leak
// check (as the smoke test).
runresult runheadless(const char* program, const QStringList& arguments, const fs::path& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromUtf8(name));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string()));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QString::fromUtf8(program), arguments);
    runresult result;
    // The limit only guards against a hang.
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(30000);
        ADD_FAILURE() << program << " did not end by itself";
        return result;
    }
    result.errors = process.readAllStandardError().toStdString();
    if (process.exitStatus() == QProcess::NormalExit) result.code = process.exitCode();
    return result;
}

// A copy of the sample network and the sample script in a fresh folder.
void copysample(const fs::path& folder) {
    for (const char* name : {"kite.vna", "sample-batch.txt"})
        fs::copy_file(examples / name, folder / name);
}

QSize imagesize(const fs::path& file) {
    return QImage(QString::fromStdString(file.string())).size();
}

bool xmlparses(const fs::path& file) {
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader reader(&f);
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) ++elements;
    }
    return !reader.hasError() && elements > 0;
}

// Runs the sample script with program in a copy of the examples in folder and checks the files
// both programs write and the log, which holds logged. Returns the drawing's size, the
// metafile's bounds + 1.
QSize runsample(const char* program, const fs::path& folder, const std::string& logged) {
    copysample(folder);
    const runresult run = runheadless(program, {"batch", "sample-batch.txt"}, folder);
    EXPECT_EQ(run.code, logged.empty() ? 0 : 1) << run.errors;
    // A run without failures says nothing: Qt's notes of what the session lacks are left out.
    if (logged.empty()) {
        EXPECT_EQ(run.errors, "");
    }
    EXPECT_EQ(testing::readbytes(folder / "sample-batch.log"), logged);
    const testing::parsedwmf wmf = testing::parsewmf(testing::readbytes(folder / "kite.wmf"));
    EXPECT_TRUE(wmf.problems.empty()) << wmf.problems.front();
    for (const char* xml : {"kite-nodes.xml", "kite-ties.xml"})
        EXPECT_TRUE(xmlparses(folder / xml)) << xml;
    EXPECT_TRUE(fs::exists(folder / "kite-attributes.csv"));
    const testing::parsedemf emf = testing::parseemf(testing::readbytes(folder / "kite.emf"));
    EXPECT_TRUE(emf.problems.empty()) << emf.problems.front();
    if (emf.bounds.size() != 4) return QSize();
    const QSize drawn(emf.bounds[2] + 1, emf.bounds[3] + 1);
    EXPECT_EQ(imagesize(folder / "kite.jpg"), drawn);
    return drawn;
}

TEST(BatchHeadless, SampleScriptRunsOffscreenAndEndsByItself) {
    const testing::tempfolder scratch;
    const QSize drawn = runsample(GRAVLIN_PROGRAM, scratch.dir(), "");
    EXPECT_TRUE(drawn.isValid());
    EXPECT_EQ(imagesize(scratch.dir() / "kite.bmp"), drawn);
    // The default folder is kept; a window nobody saw keeps no placement.
    QSettings settings(QString::fromStdString(scratch.path("config/Vantorel/Gravlin.ini")),
                       QSettings::IniFormat);
    EXPECT_TRUE(settings.contains("DefaultFolder"));
    EXPECT_FALSE(settings.contains("Top"));
}

// The older build has no bitmap row: the sample's line is logged, the rest runs, and the run
// ends with 1.
TEST(BatchHeadless, OlderBuildHasNoBitmapRowAndSaysSo) {
    const testing::tempfolder scratch;
    EXPECT_TRUE(runsample(GRAVLIN_CLASSIC_PROGRAM, scratch.dir(), "Unknown command savebmp\r\n")
                    .isValid());
    EXPECT_FALSE(fs::exists(scratch.dir() / "kite.bmp"));
}

// A failed command ends the run with 1 once the script went on to its end; the log says why.
TEST(BatchHeadless, FailedCommandsEndWithOneAndTheirReasonsInTheLog) {
    const testing::tempfolder scratch;
    copysample(scratch.dir());
    scratch.write("failing.txt",
                  "loadvna kite.vna\nsavevna missing/x.vna\noutattr missing/attrs\n"
                  "loadvna gone.vna\nsavejpg after.jpg\n");
    const runresult run = runheadless(GRAVLIN_PROGRAM, {"batch", "failing.txt"}, scratch.dir());
    EXPECT_EQ(run.code, 1) << run.errors;
    EXPECT_EQ(testing::readbytes(scratch.dir() / "failing.log"),
              "Unable to open output file missing/x.vna\r\nUnable to save missing/x.vna\r\n"
              "Unable to open file missing/attrs.vna\r\nCan't seem to open gone.vna\r\n"
              "Unable to load gone.vna\r\n");
    EXPECT_TRUE(fs::exists(scratch.dir() / "after.jpg"));
}

TEST(BatchHeadless, MissingScriptEndsWithOneAndSaysWhy) {
    const testing::tempfolder scratch;
    const runresult run = runheadless(GRAVLIN_PROGRAM, {"batch", "missing.txt"}, scratch.dir());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.errors.find("Unable to open file missing.txt for INPUT."), std::string::npos)
        << run.errors;
}

TEST(BatchHeadless, ScriptEndedByAnErrorEndsWithOne) {
    const testing::tempfolder scratch;
    copysample(scratch.dir());
    scratch.write("bad.txt", "loadvna kite.vna\nsavejpg missing/x.jpg\n");
    const runresult run = runheadless(GRAVLIN_PROGRAM, {"batch", "bad.txt"}, scratch.dir());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.errors.find("Unable to write file missing/x.jpg"), std::string::npos)
        << run.errors;
    EXPECT_EQ(testing::readbytes(scratch.dir() / "bad.log"),
              "Unable to write file missing/x.jpg\r\n");
}

TEST(BatchHeadless, CommandOnNoNetworkEndsWithOneAndLogsTheWindowsText) {
    const testing::tempfolder scratch;
    scratch.write("empty.txt", "centrality\nsavevna out.vna\n");
    const runresult run = runheadless(GRAVLIN_PROGRAM, {"batch", "empty.txt"}, scratch.dir());
    EXPECT_EQ(run.code, 1);
    const std::string text = "You need to get some network data before you can analyze it.";
    EXPECT_EQ(testing::readbytes(scratch.dir() / "empty.log"), text + "\r\n");
    EXPECT_FALSE(fs::exists(scratch.dir() / "out.vna"));
}

// ---- In process -------------------------------------------------------------------------------

// File > Batch runs the script the user picks in the open dialog; the picture it saves after
// the looks commands is the one the window shows: nodes coloured, sized and labelled by their
// attributes, not the default blue squares.
TEST(BatchFromTheMenu, TheSavedPictureShowsTheLooksAsTheWindowDoes) {
    const testing::tempfolder scratch;
    copysample(scratch.dir());
    scratch.write("looks.txt",
                  "loadvna kite.vna\ncolorbyattr dept\nsizebyattr years 6 30\n"
                  "labelbyattr years 0\nsavebmp looks.bmp\n");
    const fs::path start = fs::current_path();
    fs::current_path(scratch.dir());
    {
        scopedsettingsstore store(nullptr);
        TMainForm form;
        form.show();
        testing::whenmodal([&scratch](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, QString::fromStdString(scratch.path("looks.txt")));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        form.MainMenu->findChild<QAction*>(QStringLiteral("Batch1"))->trigger();
        const QImage saved = QImage(QString::fromStdString(scratch.path("looks.bmp")))
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(saved.isNull());
        ASSERT_EQ(graph.node(1)->labeltext, "4");
        graph.draw(true);
        EXPECT_EQ(saved, form.Image1->picture()->image().convertToFormat(QImage::Format_RGB32));
        const TColor first = partitioncolor(1);
        bool coloured = false;
        for (int y = 0; y < saved.height() && !coloured; ++y) {
            for (int x = 0; x < saved.width() && !coloured; ++x)
                coloured =
                    saved.pixel(x, y) == qRgb(getrvalue(first), getgvalue(first), getbvalue(first));
        }
        EXPECT_TRUE(coloured) << "no node in the first department's colour";
    }
    fs::current_path(start);
}

TEST(BatchHeadless, CloseRequestWaitsForTheEventLoop) {
    scopedsettingsstore store(nullptr);
    TMainForm form;
    form.show();
    networkhost().closemainwindow();
    EXPECT_TRUE(form.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 5000);
}

TEST(BatchHeadless, HeadlessWindowStoresTheFolderButNoPlacement) {
    tmemorysettings store;
    scopedsettingsstore installed(&store);
    defaultfolder = "/some/folder";
    TMainForm form;
    form.headless = true;
    form.show();
    EXPECT_TRUE(form.close());
    const auto stored = [&store](const char* name) {
        const auto found = store.values.find({programkey, name});
        return found == store.values.end() ? std::string("(absent)") : found->second;
    };
    EXPECT_EQ(stored("DefaultFolder"), "/some/folder");
    EXPECT_EQ(stored("Top"), "(absent)");
}

}  // namespace
}  // namespace gravlin
