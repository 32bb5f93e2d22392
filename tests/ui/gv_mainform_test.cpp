/*
 * Tests of the main form. Table rows feed the form's command-line handler with a fake set of
 * outside actions and compare the recorded calls, the message boxes, the spin box, node colours,
 * drawing and caption. Further tests drive the real loaders and batch scripts on scratch files.
 * Others check that the drawing surface repaints only on change, and what the shown window does on
 * first and later activation, resize and close. The last tests cover status-bar texts and progress
 * lines. Each test resets the globals it reads, because the form and the fakes share the global
 * graph and file names.
 */
#include "ui/gv_mainform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "platform/recordcanvas.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::testmessages;

// The one plain OK box a row with unknownmessage expects; any other row expects no box at all.
constexpr const char* unknowntype =
    "Unable to ascertain filetype -- make sure to use std extensions.";

// A network of n nodes with only "ID", as a matrix dataset gives it, spread over the drawing.
void makenetwork(int32_t n) {
    // Emptying the graph and both lists first means a second call never adds to an earlier
    // network.
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    graph.alist.add("ID");
    // Positions spread over x 20..719 and y 20..419; node 1 lands at (57, 73) and node 2 at (94,
    // 126).
    for (int32_t i = 1; i <= n; ++i) graph.addnode(20 + (i * 37) % 700, 20 + (i * 53) % 400, "");
    // Ties form a chain over nodes 1..4 at most: n=4 gives 1-2, 2-3, 3-4, and n=300 still gives
    // only those three. The resize test relies on this when it checks just nodes 1..4.
    for (int32_t i = 1; i < n && i < 4; ++i) graph.addlink(i, i + 1, 0, 1);
    // Marks a network as present, as a real load would.
    networkloaded = true;
}

// count attribute columns as an attribute file adds them; column c holds two classes.
void addattributes(int32_t count) {
    for (int32_t c = 1; c <= count; ++c) {
        // Values go into the column AppendAttributeName returns, whatever its position.
        const int32_t at = graph.AppendAttributeName("col" + std::to_string(c));
        for (int32_t i = 1; i <= graph.np; ++i) {
            // Even nodes get "even" and odd nodes "odd", so node 3 reads "odd".
            graph.setattributestring(i, at, i % 2 == 0 ? "even" : "odd");
        }
    }
}

// Turns the minimum the loader receives into text so a row can tell the builds apart: the newer
// build passes 0.00001 and the older 0.0001. Any other value gives "other", and the row's compare
// fails.
std::string mintext(float value) {
    if (value == 0.00001f) return "0.00001";
    if (value == 0.0001f) return "0.0001";
    return "other";
}

// Replaces every outside call of the command line by one that records it. The loaders do
// what their row says: a network of nodes nodes, attrcolumns attribute columns.
struct fakeworld {
    // Every action appends one line here, in call order; rows compare the whole list.
    std::vector<std::string> calls;
    int32_t nodes = 4;
    int32_t attrcolumns = 0;
    bool loadfails = false;

    // Starting from the defaults keeps any action not replaced here as the program's own.
    tcommandlineactions actions() {
        tcommandlineactions a = defaultcommandlineactions();
        a.loadnetwork = [this](bool& hascoords, int32_t format, float minvalue, float maxvalue) {
            // The fake dataset never brings coordinates.
            hascoords = false;
            // The file name comes from the global networkfile that the form sets before the call,
            // not from a parameter.
            calls.push_back("loadnetwork " + networkfile + " " + std::to_string(format) + " " +
                            mintext(minvalue) + (maxvalue == 1E36f ? " 1E36" : " other"));
            // A failing load returns before building a network, so the graph stays empty and the
            // rows expect no later call.
            if (loadfails) return false;
            makenetwork(nodes);
            return true;
        };
        a.loadvna = [this](const std::string& fn) {
            calls.push_back("loadvna " + fn);
            if (loadfails) return false;
            makenetwork(nodes);
            return true;
        };
        a.loadattributes = [this](int32_t format) {
            calls.push_back("loadattributes " + attributefile + " " + std::to_string(format));
            // Attribute loads never fail; they add attrcolumns columns to whatever network is
            // loaded.
            addattributes(attrcolumns);
            return true;
        };
        a.loadcoordinates = [this](int32_t format) {
            // Coordinates are only recorded; node positions stay where makenetwork put them.
            calls.push_back("loadcoordinates " + coordinatesfile + " " + std::to_string(format));
            return true;
        };
        a.mdslayout = [this](bool usecurrent, int32_t criteria, int32_t compdist,
                             int32_t proximities) {
            // Rows expect "false 1 3 0" up to 300 nodes and "true 1 3 0" at 301.
            calls.push_back("mdslayout " + std::string(usecurrent ? "true" : "false") + " " +
                            std::to_string(criteria) + " " + std::to_string(compdist) + " " +
                            std::to_string(proximities));
        };
        a.runbatch = [this](const std::string& fn) {
            // The script always reports success; no file is read.
            calls.push_back("runbatch " + fn);
            return true;
        };
        // Deletion is only recorded here; TabrixScriptIsRemovedFromTheDisk checks that a real file
        // goes away.
        a.deletefile = [this](const std::string& fn) { calls.push_back("delete " + fn); };
        // The message box stays the program's own: the message double records it.
        return a;
    }
};

// Rows are built by position, so the member order below is the order each row lists its values in.
// Trailing members keep their defaults when a row stops early.
struct commandlinerow {
    const char* name;
    std::vector<std::string> args;
    bool older = false;
    int32_t nodes = 4;
    int32_t attrcolumns = 0;
    bool loadfails = false;
    // Expected calls, in order, as fakeworld records them.
    std::vector<std::string> calls;
    bool unknownmessage = false;
    bool spinboxset = false;  // the spin box shows componentdistance
    bool coloured = false;    // the nodes were coloured by attribute 2
    bool drawn = false;
    // The caption names what was loaded as File > Open does ("Gravlin <version> - " and this);
    // null: the caption stays as it was.
    const char* named = nullptr;
};

// Lets gtest print a failing row by its name.
void PrintTo(const commandlinerow& row, std::ostream* os) {
    *os << row.name;
}

class CommandLine : public ::testing::TestWithParam<commandlinerow> {};

TEST_P(CommandLine, CallsWhatTheArgumentsName) {
    const commandlinerow& row = GetParam();
    // Set before the form is built, since the older build's form has no spacing edit to check.
    olderbuild = row.older;
    scopedsettingsstore store(nullptr);
    TMainForm form;
    fakeworld world;
    world.nodes = row.nodes;
    world.attrcolumns = row.attrcolumns;
    world.loadfails = row.loadfails;
    form.actions = world.actions();
    trecordcanvas canvas;
    // Drawing goes to a recording canvas; it is cleared to null at the end because the canvas dies
    // with the test.
    drawcanvas = &canvas;
    // A known lastfile shows whether a batch row cleared it. Distance 12 shows whether the spin
    // box took componentdistance; otherwise it keeps 5.
    lastfile = "previous.##h";
    componentdistance = 12;
    // With no nodes, a row that loads nothing can show no colour change.
    graph.dealloc();
    // A node counts as coloured when its colour differs from the node colour in force before the
    // call.
    const TColor before = nodecolor;
    const QString caption = form.windowTitle();

    form.handlecommandline(row.args);

    EXPECT_EQ(world.calls, row.calls);
    if (row.unknownmessage) {
        ASSERT_EQ(testmessages().record.size(), 1u);
        EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);
        EXPECT_EQ(testmessages().record[0].buttons, boxbuttons::ok);
        EXPECT_EQ(testmessages().record[0].text, unknowntype);
    } else {
        EXPECT_TRUE(testmessages().record.empty());
    }
    // The older build has no spacing edit.
    if (row.older) {
        EXPECT_EQ(form.ComponentSpacing, nullptr);
    } else {
        EXPECT_EQ(form.ComponentSpacing->value(), row.spinboxset ? 12 : 5);
    }
    bool anycoloured = false;
    for (int32_t i = 1; i <= graph.np; ++i) anycoloured |= graph.node(i)->color != before;
    EXPECT_EQ(anycoloured, row.coloured);
    // Drawing clears the picture first.
    EXPECT_EQ(!canvas.lines().empty(), row.drawn) << canvas.text();
    // A batch command line is any whose first argument starts with b or B, as "BATCH" or
    // "batchrun" do.
    const bool batch = !row.args.empty() && (row.args[0][0] == 'b' || row.args[0][0] == 'B');
    EXPECT_EQ(lastfile, batch ? "" : "previous.##h");
    if (!batch && !row.args.empty()) {
        // The global file name keeps the argument whole, folder included, as in "data.v2/net".
        EXPECT_EQ(networkfile, row.args[0]);
    }
    if (row.named != nullptr) {
        // The caption drops the extension: "net.##h" shows as "net", and an attribute file adds "
        // and attrs".
        EXPECT_EQ(form.windowTitle().toStdString(),
                  "Gravlin " + getversiontext(programpath()) + " - " + row.named);
    } else {
        EXPECT_EQ(form.windowTitle().toStdString(), caption.toStdString());
    }
    drawcanvas = nullptr;
}

// The call the newer build makes for the plain argument "net".
const std::string net = "loadnetwork net 1 0.00001 1E36";

// In the rows, batch arguments after the first are joined with a blank: "C:\my" and
// "scripts\run.txt" run as one name. Only a script named exactly lowercase "tabrix.txt" is
// deleted, and a backslash folder is passed to delete with a forward slash. A coordinates file
// takes the place of the layout. A failing load stops after its first call. The last argument
// names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    BothBuilds, CommandLine,
    ::testing::Values(
        commandlinerow{"BatchScriptNameWithBlanksIsJoinedAndKept",
                       {"BATCH", "C:\\my", "scripts\\run.txt"}, false, 4, 0, false,
                       {"runbatch C:\\my scripts\\run.txt"}},
        commandlinerow{"BatchTabrixScriptIsDeletedAfterItsRun", {"batch", "x/tabrix.txt"},
                       false, 4, 0, false, {"runbatch x/tabrix.txt", "delete x/tabrix.txt"}},
        commandlinerow{"BatchTabrixInOtherCaseStays", {"batchrun", "Tabrix.txt"}, false, 4, 0,
                       false, {"runbatch Tabrix.txt"}},
        commandlinerow{"BatchTabrixInBackslashFolderIsDeleted", {"Batch", "in\\tabrix.txt"},
                       false, 4, 0, false, {"runbatch in\\tabrix.txt", "delete in/tabrix.txt"}},
        commandlinerow{"DatasetWithoutExtensionIsLaidOut", {"net"}, false, 4, 0, false,
                       {net, "mdslayout false 1 3 0"}, false, true, false, true, "net"},
        commandlinerow{"PointInFolderNameLeavesADataset", {"data.v2/net"}, false, 4, 0, false,
                       {"loadnetwork data.v2/net 1 0.00001 1E36", "mdslayout false 1 3 0"},
                       false, true, false, true, "data.v2/net"},
        commandlinerow{"OlderBuildDatasetMinimumAndSpinBoxUntouched", {"net"}, true, 4, 0,
                       false, {"loadnetwork net 1 0.0001 1E36", "mdslayout false 1 3 0"},
                       false, false, false, true, "net"},
        commandlinerow{"DatasetOf300NodesStartsAfresh", {"net.##h"}, false, 300, 0, false,
                       {"loadnetwork net.##h 1 0.00001 1E36", "mdslayout false 1 3 0"}, false,
                       true, false, true, "net"},
        commandlinerow{"DatasetOf301NodesStartsFromLoadedPlaces", {"net.##h"}, false, 301, 0,
                       false,
                       {"loadnetwork net.##h 1 0.00001 1E36", "mdslayout true 1 3 0"}, false,
                       true, false, true, "net"},
        commandlinerow{"VnaFileIsLoadedWithoutLayout", {"x.vna"}, false, 4, 0, false,
                       {"loadvna x.vna"}, false, true, false, true, "x"},
        commandlinerow{"VnaExtensionInUpperCase", {"X.VNA"}, false, 4, 0, false,
                       {"loadvna X.VNA"}, false, true, false, true, "X"},
        commandlinerow{"DlFileIsOfUnknownType", {"net.dl"}, false, 4, 0, false, {}, true, true,
                       false, true},
        commandlinerow{"TrailingPointIsOfUnknownType", {"net."}, false, 4, 0, false, {}, true,
                       true, false, true},
        commandlinerow{"UnknownTypeStillLoadsAttributesAndCoordinates",
                       {"net.dl", "attrs", "coords"}, false, 4, 1, false,
                       {"loadattributes attrs 1", "loadcoordinates coords 1"}, true, true, false,
                       true},
        commandlinerow{"OneColumnAttributeFileColoursNothing", {"net", "attrs"}, false, 4, 1,
                       false, {net, "mdslayout false 1 3 0", "loadattributes attrs 1"}, false,
                       true, false, true, "net and attrs"},
        commandlinerow{"ThreeColumnAttributeFileColoursByTheSecondAttribute", {"net", "attrs"},
                       false, 4, 3, false,
                       {net, "mdslayout false 1 3 0", "loadattributes attrs 1"}, false, true,
                       true, true, "net and attrs"},
        commandlinerow{"CoordinatesFileReplacesTheLayout", {"net", "attrs", "coords"}, false, 4,
                       1, false, {net, "loadattributes attrs 1", "loadcoordinates coords 1"},
                       false, true, false, true, "net and attrs"},
        commandlinerow{"FailingDatasetLoadEndsTheCommandLine", {"net", "attrs", "coords"},
                       false, 4, 1, true, {net}},
        commandlinerow{"FailingVnaLoadEndsTheCommandLine", {"x.vna", "attrs"}, false, 4, 1,
                       true, {"loadvna x.vna"}}),
    [](const ::testing::TestParamInfo<commandlinerow>& info) { return info.param.name; });

TEST(CommandLineFile, TabrixScriptIsRemovedFromTheDisk) {
    // The tempfolder lives for the whole test.
    const testing::tempfolder scratch;
    const fs::path tabrix = scratch.write("tabrix.txt", "close\n");
    const fs::path other = scratch.write("Tabrix.txt", "close\n");
    scopedsettingsstore store(nullptr);
    TMainForm form;
    std::vector<std::string> ran;
    form.actions.runbatch = [&ran](const std::string& fn) {
        ran.push_back(fn);
        return true;
    };

    // Both scripts are run, but only the lowercase name is removed from the disk.
    form.handlecommandline({"batch", tabrix.string()});
    form.handlecommandline({"batch", other.string()});

    EXPECT_EQ(ran, (std::vector<std::string>{tabrix.string(), other.string()}));
    EXPECT_FALSE(fs::exists(tabrix));
    EXPECT_TRUE(fs::exists(other));
}

// The program's own loaders: a dataset network holds only "ID", so a one-column attribute file
// leaves no attribute at position 2 and the nodes keep their colour.
TEST(CommandLineFile, DatasetWithOneAttributeColumnKeepsItsColours) {
    const testing::tempfolder scratch;
    const std::string netname = scratch.path("net");
    const std::string attrname = scratch.path("attrs");
    // The files are written with the program's own savers from a network built here;
    // resetprogramstate then clears it so the command line loads it anew.
    makenetwork(4);
    const int32_t at = graph.AppendAttributeName("group");
    for (int32_t i = 1; i <= 4; ++i) graph.setattributestring(i, at, std::to_string(i % 2 + 1));
    savenetworkdataset(netname);
    saveattributedataset(attrname);
    resetprogramstate();

    scopedsettingsstore store(nullptr);
    TMainForm form;
    form.handlecommandline({netname, attrname});

    ASSERT_EQ(graph.np, 4);
    // After loading, the network holds "ID" and "group" and nothing more.
    ASSERT_EQ(graph.alist.count(), 2);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(graph.node(i)->color, nodecolor) << i;
    EXPECT_TRUE(testmessages().record.empty());
}

TEST(CommandLineFile, MissingBatchScriptIsReportedOnceAndNotRun) {
    const testing::tempfolder scratch;
    const std::string script = scratch.path("missing.txt");
    scopedsettingsstore store(nullptr);
    TMainForm form;
    form.handlecommandline({"batch", script});
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{"ERROR: Unable to open file " + script + " for INPUT."}));
    EXPECT_FALSE(form.batchran);
    EXPECT_FALSE(fs::exists(scratch.path("missing.log")));
}

TEST(CommandLineFile, BatchScriptThatRunsIsRecorded) {
    const testing::tempfolder scratch;
    // The log is expected beside the script under the same stem, "run.log".
    const std::string script = scratch.write(
        "run.txt", "loadv " + std::string(GRAVLIN_EXAMPLES) + "/kite.vna\nlabels yes\n");
    scopedsettingsstore store(nullptr);
    TMainForm form;
    form.handlecommandline({"batch", script});
    EXPECT_TRUE(form.batchran);
    EXPECT_TRUE(fs::exists(scratch.path("run.log")));
    EXPECT_TRUE(testmessages().record.empty());
}

// ---- The drawing surface ----------------------------------------------------------------------

// Counts the paint events of the widget it watches.
class paintcounter : public QObject {
public:
    int32_t paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false lets every event, paints included, still reach the image.
        return false;
    }
};

TEST(DrawingImage, RepaintsOnceThePictureChangesAndOnlyThen) {
    TDrawingImage image;
    image.resize(60, 40);
    tqtpicture& picture = image.makepicture(60, 40);
    image.show();
    // Waiting for exposure and then draining events keeps the paints of the first show out of the
    // count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    QCoreApplication::processEvents();
    paintcounter counter;
    image.installEventFilter(&counter);

    // Nothing drawn: the surface stays idle.
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0);

    // Each change shows with the next round of events, the second after a repaint too.
    picture.canvas()->setbrushcolor(clHighlight);
    for (const TRect& r : {TRect{0, 0, 10, 10}, TRect{20, 20, 30, 30}}) {
        // The count restarts for each rectangle, so each change must bring its own paint.
        counter.paints = 0;
        picture.canvas()->fillrect(r);
        QCoreApplication::processEvents();
        EXPECT_GE(counter.paints, 1) << r.Left;
    }
    // Converting to RGB32 makes pixel() comparable with qRgb values.
    const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // This is the colour the test expects clHighlight to show as.
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0x00, 0x78, 0xD7));
    EXPECT_EQ(shown.pixel(25, 25), qRgb(0x00, 0x78, 0xD7));
}

// ---- The shown window ------------------------------------------------------------------------

// Shows the form and waits for its first activation.
void showandactivate(TMainForm& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Polls for up to 5000 ms until the form's first-activation work has cleared firstactivation.
    QTRY_VERIFY_WITH_TIMEOUT(!firstactivation, 5000);
}

QImage pictureof(TMainForm& form) {
    // The copy keeps the snapshot fixed when the picture is drawn on later.
    return form.Image1->picture()->image().copy();
}

bool bannerpainted(const QImage& image) {
    // The banner counts as painted if any pixel in x 3..199, y 5..59 is not white.
    for (int y = 5; y < 60; ++y) {
        for (int x = 3; x < 200; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        }
    }
    return false;
}

class ShownMainForm : public ::testing::Test {
protected:
    void SetUp() override {
        // The form is given the starting folder as its default folder; TearDown restores the
        // working folder whatever the test leaves.
        saved_ = fs::current_path();
        store_.values[{programkey, "DefaultFolder"}] = saved_.string();
    }
    void TearDown() override { fs::current_path(saved_); }

    // store_ is declared before installed_, so it is built first and outlives the scope that
    // installs it.
    tmemorysettings store_;
    scopedsettingsstore installed_{&store_};
    fs::path saved_;
};

TEST_F(ShownMainForm, FirstActivationPaintsTheBannerAndSeedsWithoutArguments) {
    TMainForm form;
    // A zero seed before showing proves that the first activation sets one.
    randseed = 0;
    showandactivate(form);
    EXPECT_EQ(form.windowTitle().toStdString(),
              "Gravlin " + getversiontext(programpath()) + " - Network Visualization Software");
    EXPECT_TRUE(bannerpainted(pictureof(form)));
    EXPECT_FALSE(form.Memo1->isVisible());
    EXPECT_EQ(form.ComponentSpacing->value(), 5);
    // The global distance is 10 while the spin box shows 5.
    EXPECT_EQ(componentdistance, 10);
    EXPECT_NE(randseed, 0u);
}

TEST_F(ShownMainForm, FailingLoadStillSeedsAndPaintsTheBanner) {
    TMainForm form;
    fakeworld world;
    world.loadfails = true;
    form.actions = world.actions();
    form.arguments = {"net", "attrs"};
    randseed = 0;
    showandactivate(form);
    // The failing load stops the command line after the network call, yet seeding and the banner
    // still happen.
    EXPECT_EQ(world.calls, (std::vector<std::string>{net}));
    EXPECT_NE(randseed, 0u);
    EXPECT_TRUE(bannerpainted(pictureof(form)));
}

TEST_F(ShownMainForm, LaterActivationReadsNothingAndKeepsTheBanner) {
    TMainForm form;
    showandactivate(form);
    const QImage banner = pictureof(form);
    // With the log emptied, any settings access on a later activation would show up here.
    store_.log.clear();
    popnode = 7;
    form.creatingnode = true;

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    EXPECT_TRUE(store_.log.empty());
    // Reactivation resets popnode to 0 and ends node creation, but leaves the picture alone.
    EXPECT_EQ(popnode, 0);
    EXPECT_FALSE(form.creatingnode);
    EXPECT_EQ(pictureof(form), banner);
}

TEST_F(ShownMainForm, ResizeBeforeAnyLoadKeepsTheBanner) {
    TMainForm form;
    showandactivate(form);
    const QImage banner = pictureof(form);
    tqtpicture* picture = form.Image1->picture();
    // The picture of the first activation: the drawing area as the window was shown.
    const TRect shown{0, 0, form.Image1->width(), form.Image1->height()};
    EXPECT_EQ(drawrect, shown);

    // Before any load, a resize keeps the same picture object and the first-activation drawing
    // rect.
    form.resize(form.width() - 120, form.height() - 80);
    QTest::qWait(50);

    EXPECT_EQ(form.Image1->picture(), picture);
    EXPECT_EQ(pictureof(form), banner);
    EXPECT_EQ(drawrect, shown);
}

TEST_F(ShownMainForm, ResizeAfterLoadFitsTheNodesToTheNewArea) {
    TMainForm form;
    showandactivate(form);
    // Only after a network exists does a resize rebuild the picture at the new size and refit the
    // nodes.
    makenetwork(6);

    form.resize(form.width() - 150, form.height() - 100);
    QTest::qWait(50);

    const int32_t w = form.Image1->width();
    const int32_t h = form.Image1->height();
    EXPECT_EQ(drawrect, (TRect{0, 0, w, h}));
    ASSERT_NE(form.Image1->picture(), nullptr);
    EXPECT_EQ(form.Image1->picture()->clientwidth(), w);
    EXPECT_EQ(form.Image1->picture()->clientheight(), h);
    EXPECT_EQ(drawimage, form.Image1->picture());
    int32_t minx = w, maxx = 0, miny = h, maxy = 0;
    for (int32_t i = 1; i <= 4; ++i) {  // the tied nodes fill the area within the margins
        const tnode& n = *graph.node(i);
        minx = std::min(minx, n.x);
        maxx = std::max(maxx, n.x);
        miny = std::min(miny, n.y);
        maxy = std::max(maxy, n.y);
    }
    EXPECT_GE(minx, leftmargin);
    EXPECT_LE(maxx, w - rightmargin);
    EXPECT_GE(miny, topmargin);
    EXPECT_LE(maxy, h - bottommargin);
    // The tied nodes must span more than half the usable width, so they fit the area rather than
    // keeping their old spots.
    EXPECT_GT(maxx - minx, (w - leftmargin - rightmargin) / 2);
}

TEST_F(ShownMainForm, CloseStoresPlacementAndDefaultFolder) {
    TMainForm form;
    showandactivate(form);
    store_.log.clear();
    form.close();
    // The six keys are written in this order: placement first, then the default folder.
    const std::vector<std::string> expected = {
        "write Software\\Vantorel\\Gravlin\\Top", "write Software\\Vantorel\\Gravlin\\Left",
        "write Software\\Vantorel\\Gravlin\\Width", "write Software\\Vantorel\\Gravlin\\Height",
        "write Software\\Vantorel\\Gravlin\\State",
        "write Software\\Vantorel\\Gravlin\\DefaultFolder"};
    EXPECT_EQ(store_.log, expected);
    EXPECT_EQ((store_.values[{programkey, "Width"}]), std::to_string(form.width()));
    EXPECT_EQ((store_.values[{programkey, "DefaultFolder"}]), defaultfolder);
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(ShownMainForm, HostShowsCountsInTheStatusBars) {
    TMainForm form;
    networkhost().shownodecounttext("7 nodes.");
    networkhost().showtiecounttext("12 ties.");
    EXPECT_EQ(form.nodecounttext(), "7 nodes.");
    EXPECT_EQ(form.tiecounttext(), "12 ties.");
    // With no selection made, the host reports operator index 0 and cutoff "0".
    EXPECT_EQ(networkhost().tieselectoroperatorindex(), 0);
    EXPECT_EQ(networkhost().tieselectorcutofftext(), "0");
}

TEST_F(ShownMainForm, ProgressLinesGoToTheHiddenMemo) {
    TMainForm form;
    messages().progress("Reading file x.vna");
    // Progress lines reach the memo, which stays hidden, and the message double alike.
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "Reading file x.vna");
    EXPECT_EQ(testmessages().progresslines, (std::vector<std::string>{"Reading file x.vna"}));
}

}  // namespace
}  // namespace gravlin
