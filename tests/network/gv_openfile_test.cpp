#include "network/gv_openfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "datasetfiles.h"
#include "graphtext.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_filedialogs.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "nodeplaces.h"
#include "platform/recordcanvas.h"
#include "support/placedsquare.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::cells;
using gravlin::testing::keysof;
using gravlin::testing::readbytes;
using gravlin::testing::tiesof;
using gravlin::testing::recordinghost;
using gravlin::testing::testmessages;
using gravlin::testing::writedataset;
using strings = std::vector<std::string>;

const std::string pajekfixtures = std::string(GRAVLIN_FIXTURES) + "/pajek/";

class OpenFile : public ::testing::Test {
protected:
    void SetUp() override {
        setprogrampath("/opt/gravlin/gravlin");
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        dlg.layout = [this] { ++layouts; };
        savedfolder = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(savedfolder);
        resetprogramstate();
        setprogrampath("");
    }

    std::string path(const std::string& name) const { return folder.path(name); }
    std::string dataset(const std::string& name, const cells& c, const strings& rows = {},
                        const strings& cols = {}) {
        writedataset(path(name), c, rows, cols);
        return path(name);
    }
    // A browser that must not be asked.
    static std::optional<std::string> nobrowse(const std::string&) {
        ADD_FAILURE() << "browser opened";
        return std::nullopt;
    }
    // Opens name with kind checked, as OK does.
    bool open(const std::string& name, int32_t kind) {
        dlg.setname(name);
        dlg.setkind(kind);
        return dlg.run(nobrowse);
    }
    std::string version() const { return getversiontext(programpath()); }
    std::string lastfilesetting() { return getregstring("LastFile", "<none>"); }

    // A loaded four-node network whose state the failing loads must leave alone.
    void loadbefore() {
        ASSERT_TRUE(
            open(dataset("before", {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}),
                 topenfile::onemode));
        ASSERT_EQ(errorcode, 0);
        host.cutoff = "3";
        testmessages().clear();
        host.clear();
        layouts = 0;
    }

    gravlin::testing::tempfolder folder;
    recordinghost host;
    tscopedhost installed{host};
    tmemorysettings settings;
    scopedsettingsstore store{&settings};
    trecordpicture picture{400, 300};
    topenfile dlg;
    int layouts = 0;
    fs::path savedfolder;
};

// ---- Format guess and kinds ---------------------------------------------------------------------

TEST_F(OpenFile, GuessesTheFormatFromTheExtension) {
    const std::vector<std::pair<std::string, int32_t>> rows = {
        {"net", 0},   {"", 0},           {"net.##D", 0},    {"NET.VNA", 1}, {"a.dl", 2},
        {"a.net", 3}, {"a.network", 3},  {"a.clu", 4},      {"a.vec", 5},   {"a.csv", -1},
        {"net.", -1}, {"dir.v/file", 0}, {"dir\\x.net", 3}, {"a.vnax", 1},
    };
    for (const auto& [name, expected] : rows) EXPECT_EQ(dlg.getfiletype(name), expected) << name;
}

TEST_F(OpenFile, GuessesATextFileByItsFirstLine) {
    const std::vector<std::pair<std::string, int32_t>> rows = {
        {"*Node data\r\nID\r\n", 1},
        {"  *Tie data\n", 1},
        {"\xEF\xBB\xBF*Node data\n", 1},
        {" dl ,\n", 2},
        {"DL\r\n", 2},
        {"DL n=5\n", -1},
        {"", -1},
    };
    int n = 0;
    for (const auto& [text, expected] : rows) {
        const std::string fn = folder.write("t" + std::to_string(++n) + ".txt", text);
        EXPECT_EQ(dlg.getfiletype(fn), expected) << text;
    }
    EXPECT_EQ(dlg.getfiletype(path("new.txt")), -1);
}

TEST_F(OpenFile, AdjustsTheKindsToTheFormat) {
    struct row {
        int32_t format;
        int32_t before;
        int32_t after;
        std::array<bool, 5> enabled;
    };
    const std::vector<row> rows = {
        {0, topenfile::withattributes, topenfile::onemode, {true, false, true, true, true}},
        {2, topenfile::twomode, topenfile::twomode, {true, false, true, true, true}},
        {1, topenfile::onemode, topenfile::withattributes, {false, true, false, true, true}},
        {1, topenfile::twomode, topenfile::withattributes, {false, true, false, true, true}},
        {3, topenfile::attributes, topenfile::onemode, {true, false, true, false, true}},
        {3, topenfile::twomode, topenfile::twomode, {true, false, true, false, true}},
        {4, topenfile::onemode, topenfile::attributes, {false, false, false, true, true}},
        {5, topenfile::twomode, topenfile::attributes, {false, false, false, true, true}},
        {-1, topenfile::twomode, topenfile::twomode, {true, true, true, true, true}},
    };
    for (const row& r : rows) {
        topenfile d;
        d.setkind(r.before);
        d.setformat(r.format);
        EXPECT_EQ(d.checkedkind(), r.after) << r.format;
        EXPECT_EQ(d.kindenabled, r.enabled) << r.format;
        EXPECT_EQ(d.valuesvisible, r.format == 0) << r.format;
    }
    // The name's guess runs the same rules.
    dlg.setname("x.vna");
    EXPECT_EQ(dlg.format, 1);
    EXPECT_EQ(dlg.checkedkind(), topenfile::withattributes);
    EXPECT_FALSE(dlg.valuesvisible);
}

// ---- One row per format -------------------------------------------------------------------------

TEST_F(OpenFile, DatasetWithoutExtensionLoadsLaysOutAndStoresTheName) {
    const std::string base = path("net");
    dataset("net", {{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}});
    for (const std::string& typed : {base, base + ".##d"}) {
        dlg.format = -1;
        ASSERT_TRUE(open(typed, topenfile::onemode)) << typed;
        EXPECT_EQ(errorcode, 0);
        EXPECT_EQ(dlg.name, base + ".##h");
        EXPECT_EQ(graph.np, 4);
        EXPECT_EQ(host.caption, "Gravlin " + version() + " - " + base);
        EXPECT_EQ(lastfile, base + ".##h");
        EXPECT_EQ(lastfilesetting(), base + ".##h");
    }
    EXPECT_EQ(layouts, 2);
    // Cutoff first; then the node selector, the caption, the layout held from input, the refit.
    EXPECT_EQ(host.calls.front(), "cutoff 0");
    EXPECT_EQ(host.calls.back(), "refit");
    EXPECT_FALSE(version().empty());
}

TEST_F(OpenFile, NonSquareOrMislabelledDatasetLoadsAsTwoMode) {
    const std::string wide = dataset("wide", {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}});
    ASSERT_TRUE(open(wide, topenfile::onemode));
    EXPECT_EQ(graph.np, 7);
    EXPECT_EQ(graph.alist.indexof("*Mode"), 1);
    EXPECT_EQ(layouts, 1);

    const std::string labelled =
        dataset("lab", {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}, {"a", "b", "c"}, {"a", "x", "c"});
    ASSERT_TRUE(open(labelled, topenfile::onemode));
    EXPECT_EQ(graph.np, 6);
}

TEST_F(OpenFile, OlderBuildSwitchesOnlyByShape) {
    olderbuild = true;
    topenfile older;
    older.layout = [this] { ++layouts; };
    EXPECT_EQ(older.mintext, "0.0");
    const std::string labelled =
        dataset("lab", {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}, {"a", "b", "c"}, {"a", "x", "c"});
    older.setname(labelled);
    older.setkind(topenfile::onemode);
    ASSERT_TRUE(older.run(nobrowse));
    EXPECT_EQ(graph.np, 3);
    // Each pass sets the cutoff to the minimum edit; the refit runs once more after the caption.
    EXPECT_EQ(host.cutoff, "0.0");
    int refits = 0;
    for (const std::string& c : host.calls) refits += c == "refit" ? 1 : 0;
    EXPECT_EQ(refits, 2);

    const std::string wide = dataset("wide", {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}});
    older.setname(wide);
    older.setkind(topenfile::onemode);
    ASSERT_TRUE(older.run(nobrowse));
    EXPECT_EQ(graph.np, 7);
}

TEST_F(OpenFile, ValueWindowOfTheCurrentBuild) {
    const std::string ds = dataset("ones", {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}});
    const std::string dl = folder.write("small.dl", "dl n=2\ndata:\n0 0.00005\n0.00005 0\n");
    struct row {
        std::string name;
        int32_t kind;
        std::string maxtext;
        int32_t ties;
    };
    const std::vector<row> rows = {
        {ds, topenfile::onemode, "x", 6},     // a maximum that is no number reads 1E37
        {dl, topenfile::onemode, "1E36", 2},  // the DL minimum is 0.00001
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        topenfile d;
        d.layout = [] {};
        d.mintext = "-99";
        d.maxtext = r.maxtext;
        d.setname(r.name);
        d.setkind(r.kind);
        ASSERT_TRUE(d.run(nobrowse));
        int32_t ties = 0;
        for (int32_t k = 1; k <= graph.nl; ++k) ties += graph.linkavail(k) ? 1 : 0;
        EXPECT_EQ(ties, r.ties);
    }
}

TEST_F(OpenFile, AttributesNeedANetworkAndJoinTheCaption) {
    const std::string attrs =
        dataset("attrs", {{1}, {2}, {3}, {4}}, {"1", "2", "3", "4"}, {"score"});
    EXPECT_FALSE(open(attrs, topenfile::attributes));
    EXPECT_EQ(testmessages().boxtexts(), strings{"Need to open a network dataset first."});

    const std::string net =
        dataset("net", {{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}});
    ASSERT_TRUE(open(net, topenfile::onemode));
    const int32_t before = graph.alist.count();
    ASSERT_TRUE(open(attrs, topenfile::attributes));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(graph.alist.count(), before + 1);
    EXPECT_EQ(host.caption, "Gravlin " + version() + " - " + net + " and " + path("attrs"));
    // A network load forgets the attribute file.
    ASSERT_TRUE(open(net, topenfile::onemode));
    EXPECT_EQ(attributefile, "");
}

TEST_F(OpenFile, VnaLoadsWithoutLayout) {
    const std::string vna =
        folder.write("net.vna", "*Node data\nID g\na 1\nb 2\n*Tie data\nfrom to r\na b 1\n");
    ASSERT_TRUE(open(vna, topenfile::onemode));
    EXPECT_EQ(keysof(), (strings{"a", "b"}));
    const std::string txt = folder.write("net.txt", "*Node data\nID\nx\ny\nz\n");
    ASSERT_TRUE(open(txt, topenfile::withattributes));
    EXPECT_EQ(keysof(), (strings{"x", "y", "z"}));
    EXPECT_EQ(layouts, 0);

    const std::string table = folder.write("attrs.vna", "*Node data\nID colour\nx red\ny blue\n");
    ASSERT_TRUE(open(table, topenfile::attributes));
    EXPECT_EQ(graph.alist.indexof("colour"), 1);
    EXPECT_EQ(graph.node(1)->getattrib(1), "red");
}

TEST_F(OpenFile, DlNetworkIgnoresTheValueWindow) {
    const std::string dl =
        folder.write("net.dl", "dl n=3\nlabels:\nx,y,z\ndata:\n0 1 0\n0 0 1\n1 0 0\n");
    dlg.mintext = "5";
    dlg.maxtext = "6";
    ASSERT_TRUE(open(dl, topenfile::onemode));
    EXPECT_EQ(graph.nl, 3);
    EXPECT_EQ(layouts, 1);

    const std::string two =
        folder.write("tm.dl", "dl nr=2 nc=2\nformat=fullmatrix\ndata:\n1 0\n2 3\n");
    ASSERT_TRUE(open(two, topenfile::twomode));
    EXPECT_EQ(graph.np, 4);
    const std::string ranks =
        folder.write("ranks.dl", "dl nr=4 nc=1\r\ndata:\r\n4\r\n3\r\n2\r\n1\r\n");
    ASSERT_TRUE(open(ranks, topenfile::attributes));
    EXPECT_EQ(graph.alist.count(), 3);
}

TEST_F(OpenFile, PajekNetworksLayOutOnlyWithoutCoordinatesAndBelow300Nodes) {
    ASSERT_TRUE(open(pajekfixtures + "networkx_directed.net", topenfile::onemode));
    EXPECT_EQ(graph.np, 4);
    EXPECT_EQ(layouts, 1);

    ASSERT_TRUE(open(pajekfixtures + "gravlin_written.net", topenfile::onemode));
    EXPECT_EQ(graph.np, 3);
    EXPECT_EQ(layouts, 1);

    std::string big = "*Vertices 300\r\n*Arcs\r\n1 2\r\n";
    const std::string fn = folder.write("big.net", big);
    ASSERT_TRUE(open(fn, topenfile::onemode));
    EXPECT_EQ(graph.np, 300);
    EXPECT_EQ(layouts, 1);
    bool moved = false;
    for (int32_t i = 1; i <= graph.np; ++i) moved = moved || graph.node(i)->x != graph.node(1)->x;
    EXPECT_TRUE(moved);
}

// A Pajek file's own places survive the open: placed before the ties were read, every node
// counted as an isolate and was stacked in one column at the left margin, in file order.
TEST_F(OpenFile, PajekPlacesSurviveTheOpen) {
    const std::string square = folder.write("square.net", testing::placedsquare);
    for (const std::string& fn : {square, pajekfixtures + "networkx_placed.net"}) {
        SCOPED_TRACE(fn);
        ASSERT_TRUE(open(fn, topenfile::onemode));
        testing::expectplacedsquare();
    }
    // The program's own save: b lies halfway between a and c on both axes.
    ASSERT_TRUE(open(pajekfixtures + "gravlin_written.net", topenfile::onemode));
    const testing::places p = testing::nodeplaces();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_LT(p[0].first, p[1].first);
    EXPECT_LT(p[1].first, p[2].first);
    EXPECT_LT(p[0].second, p[1].second);
    EXPECT_LT(p[1].second, p[2].second);
    EXPECT_NEAR(p[1].first, (p[0].first + p[2].first) / 2.0, 1.0);
    EXPECT_NEAR(p[1].second, (p[0].second + p[2].second) / 2.0, 1.0);
    EXPECT_EQ(layouts, 0);
}

TEST_F(OpenFile, TwoModePajekNetworkOpensAsTwoMode) {
    const std::string fn = folder.write(
        "tm.net", "*Vertices 3 1\r\n1 \"r\"\r\n2 \"c1\"\r\n3 \"c2\"\r\n*Edges\r\n1 2\r\n1 3\r\n");
    dlg.setname(fn);
    EXPECT_TRUE(dlg.kindenabled[topenfile::twomode]);
    dlg.setkind(topenfile::twomode);
    ASSERT_TRUE(dlg.run(nobrowse));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(keysof(), (strings{"r", "c1", "c2"}));
    EXPECT_EQ(graph.alist.indexof("*Mode"), 1);
}

TEST_F(OpenFile, PartitionAndVectorFilesBecomeAttributes) {
    ASSERT_TRUE(open(dataset("net", {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}), topenfile::onemode));
    ASSERT_TRUE(
        open(folder.write("sex.clu", "*Vertices 3\r\n1\r\n2\r\n1\r\n"), topenfile::attributes));
    ASSERT_TRUE(
        open(folder.write("score.vec", "*Vertices 3\r\n0.5\r\n2\r\n3\r\n"), topenfile::attributes));
    EXPECT_EQ(graph.alist.indexof("sex"), 1);
    EXPECT_EQ(graph.alist.indexof("score"), 2);
    EXPECT_EQ(graph.node(1)->getattrib(2), "     0.500");
    EXPECT_EQ(layouts, 1);
}

TEST_F(OpenFile, TwoModeNetworksLayOutBelow300Nodes) {
    for (int32_t cols : {150, 151}) {
        cells c(149, std::vector<float>(std::size_t(cols), 0));
        c[0][0] = 1;
        layouts = 0;
        ASSERT_TRUE(open(dataset("tm" + std::to_string(cols), c), topenfile::twomode));
        EXPECT_EQ(graph.np, 149 + cols);
        EXPECT_EQ(layouts, graph.np < 300 ? 1 : 0) << graph.np;
    }
}

TEST_F(OpenFile, RealSpringLayoutKeepsNodesInTheDrawing) {
    topenfile real;
    real.setname(dataset(
        "five",
        {{0, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 0}}));
    ASSERT_TRUE(real.run(nobrowse));
    ASSERT_EQ(graph.np, 5);
    for (int32_t i = 1; i <= 5; ++i) {
        EXPECT_GE(graph.node(i)->x, 0);
        EXPECT_LE(graph.node(i)->x, 400);
        EXPECT_GE(graph.node(i)->y, 0);
        EXPECT_LE(graph.node(i)->y, 300);
    }
    EXPECT_GE(host.closes, 1);
}

// ---- Bad files ----------------------------------------------------------------------------------

struct badfile {
    std::string name;
    int32_t kind;
    std::string message;  // the box expected; "" when any loader box will do
};

TEST_F(OpenFile, BadFilesLeaveTheNetworkNamesAndCutoffAsTheyWere) {
    loadbefore();
    const strings keys = keysof();
    const std::string caption = host.caption, last = lastfile, netfile = networkfile;
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (int32_t i = 1; i <= graph.np; ++i)
        positions.push_back({graph.node(i)->x, graph.node(i)->y});

    const std::string nodata = dataset("nodata", {{0, 1}, {1, 0}});
    fs::remove(nodata + ".##d");
    const std::string cut = dataset("cut", {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}});
    fs::resize_file(cut + ".##d", 20);
    const std::string cuttwo = dataset("cuttwo", {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}});
    fs::resize_file(cuttwo + ".##d", 20);
    // A header whose cell type only a later version knows.
    const std::string later = path("later");
    for (const char* ext : {".##h", ".##d"})
        fs::copy_file(std::string(GRAVLIN_FIXTURES) + "/../../datasets/fixtures/celltype99" + ext,
                      later + ext);
    const std::string pajekbad = folder.write("bad.net", "*Vertices x\r\n");
    // Twenty million labels declared: the words run out, taking the data keyword with them.
    const std::string labelcount = folder.write(
        "labelcount.dl", "DL n=20000000 format=edgelist1\nlabels:\na b c\ndata:\na b 1\n");
    const std::vector<badfile> rows = {
        {nodata, topenfile::onemode, "ERROR: Unable to open file " + nodata + ".##d for INPUT."},
        {nodata, topenfile::twomode, "Unable to load " + nodata + ".##h"},
        {cut, topenfile::onemode, "Problem reading file " + cut + ".##h"},
        {cuttwo, topenfile::twomode, ""},
        {later, topenfile::onemode, ""},
        {folder.write("notdl.dl", "hello\n"), topenfile::onemode, "ERROR: Not a DL file."},
        {folder.write("wide.dl", "dl nr=2 nc=3\ndata:\n1 0 1\n0 1 0\n"), topenfile::onemode,
         "These are not network data. Not a square matrix."},
        {pajekbad, topenfile::onemode, ""},
        {labelcount, topenfile::onemode, "ERROR: File contains no DATA or DATAFILE statements."},
        {labelcount, topenfile::twomode, "ERROR: File contains no DATA or DATAFILE statements."},
        {folder.write("rim.vna", "*Node properties\nID rimsize\nq abc\n"),
         topenfile::withattributes,
         "Error in " + path("rim.vna") + ": 'abc' is not a valid integer value."},
        {folder.write("x.clu", "*Vertices 2\r\nx\r\n"), topenfile::attributes, ""},
        {dataset("noone", {{1}, {2}}, {"zz", "yy"}, {"v"}), topenfile::attributes, ""},
        {folder.write("noone.vna", "*Node data\nID v\nzz 1\n"), topenfile::attributes, ""},
    };
    for (const badfile& row : rows) {
        SCOPED_TRACE(row.name + " kind " + std::to_string(row.kind));
        testmessages().clear();
        host.cutoff = "3";
        dlg.setname(row.name);
        dlg.setkind(row.kind);
        EXPECT_TRUE(dlg.run(nobrowse));
        EXPECT_NE(errorcode, 0);
        const strings boxes = testmessages().boxtexts();
        ASSERT_FALSE(boxes.empty());
        if (!row.message.empty()) {
            EXPECT_EQ(boxes.back(), row.message);
        }
        EXPECT_EQ(keysof(), keys);
        for (int32_t i = 1; i <= graph.np; ++i)
            EXPECT_EQ(std::make_pair(graph.node(i)->x, graph.node(i)->y),
                      positions[std::size_t(i - 1)]);
        EXPECT_EQ(host.caption, caption);
        EXPECT_EQ(lastfile, last);
        EXPECT_EQ(networkfile, netfile);
        EXPECT_EQ(attributefile, "");
        EXPECT_EQ(host.cutoff, "3");
        EXPECT_EQ(layouts, 0);
    }
}

TEST_F(OpenFile, ANetworkLoadIsAskedForAndCountsAsSaved) {
    loadbefore();
    const std::string before = path("before.##h");
    EXPECT_EQ(savedfile, before);
    EXPECT_FALSE(networkchanged());

    // Attributes join the network: nothing is replaced, and the file no longer holds it all.
    const std::string attrs =
        dataset("attrs", {{1}, {2}, {3}, {4}}, {"1", "2", "3", "4"}, {"score"});
    ASSERT_TRUE(open(attrs, topenfile::attributes));
    EXPECT_EQ(host.replaceasks, 0);
    EXPECT_EQ(savedfile, before);
    EXPECT_TRUE(networkchanged());

    // A load that fails changes no mark.
    EXPECT_TRUE(open(folder.write("bad.net", "*Vertices x\r\n"), topenfile::onemode));
    EXPECT_EQ(host.replaceasks, 1);
    EXPECT_EQ(savedfile, before);

    // Cancelled at the question: the dialog closes and nothing is read.
    const strings keys = keysof();
    const std::string netfile = networkfile, last = lastfile;
    host.replaceanswer = false;
    const std::string other = folder.write("other.vna", "*Node data\nID\nx\ny\n");
    EXPECT_TRUE(open(other, topenfile::onemode));
    EXPECT_EQ(host.replaceasks, 2);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(keysof(), keys);
    EXPECT_EQ(networkfile, netfile);
    EXPECT_EQ(lastfile, last);
    EXPECT_TRUE(networkchanged());

    host.replaceanswer = true;
    ASSERT_TRUE(open(other, topenfile::onemode));
    EXPECT_EQ(keysof(), (strings{"x", "y"}));
    EXPECT_EQ(savedfile, other);
    EXPECT_FALSE(networkchanged());
}

// A load's reading pumps no events: the program shows itself busy while it reads, so the
// question of a large file comes while it is busy, and the layout after the load does not.
TEST_F(OpenFile, TheProgramIsBusyWhileALoadReads) {
    int busyatlayout = -1;
    dlg.layout = [&busyatlayout] { busyatlayout = testmessages().busydepth; };
    testmessages().clear();
    ASSERT_TRUE(open(dataset("pair", {{0, 1}, {1, 0}}), topenfile::onemode));
    EXPECT_EQ(testmessages().busyspells, 1);
    EXPECT_EQ(busyatlayout, 0);
    EXPECT_EQ(testmessages().busydepth, 0);

    // 8200 x 8200 cells from 38 bytes: asked while busy; No ends the load and the busy spell.
    allocationcap = std::numeric_limits<int64_t>::max();
    testmessages().clear();
    testmessages().boxanswers.push_back(boxresult::no);
    EXPECT_TRUE(open(folder.write("sparse.dl", "DL n=8200 format=edgelist1\ndata:\n1 2\n"),
                     topenfile::onemode));
    EXPECT_NE(errorcode, 0);
    ASSERT_FALSE(testmessages().record.empty());
    EXPECT_TRUE(testmessages().record[0].text.ends_with(". Load it?"));
    EXPECT_TRUE(testmessages().record[0].whilebusy);
    EXPECT_EQ(testmessages().busyspells, 1);
    EXPECT_EQ(testmessages().busydepth, 0);
}

TEST_F(OpenFile, PairsWithoutALoaderAreRefused) {
    loadbefore();
    const strings keys = keysof();
    const std::string caption = host.caption, last = lastfile;
    const std::string ds = dataset("ds", {{0, 1}, {1, 0}});
    const std::string dl = folder.write("n.dl", "dl n=2\ndata:\n0 1\n1 0\n");
    const std::string vna = folder.write("n.vna", "*Node data\nID\na\n");
    const std::string net = folder.write("n.net", "*Vertices 2\r\n*Arcs\r\n1 2\r\n");
    const std::string clu = folder.write("n.clu", "*Vertices 2\r\n1\r\n2\r\n");
    const std::string vec = folder.write("n.vec", "*Vertices 2\r\n1\r\n2\r\n");
    const std::string csv = folder.write("n.csv", "a,b\n");
    struct refusal {
        std::string name;
        int32_t kind;
        std::string message;
    };
    auto cannot = [](int32_t format, int32_t kind) {
        return std::string("Cannot open a ") + fileformatitems[std::size_t(format)] + " file as " +
               filekindcaptions[std::size_t(kind)] + ".";
    };
    const std::vector<refusal> rows = {
        {csv, topenfile::onemode,
         "Unable to ascertain filetype -- make sure to use std extensions."},
        {ds, topenfile::withattributes, cannot(0, 1)},
        {dl, topenfile::withattributes, cannot(2, 1)},
        {net, topenfile::withattributes, cannot(3, 1)},
        {net, topenfile::attributes,
         "Cannot open a Pajek Network (*.net) file as Node Attribute(s)."},
        {clu, topenfile::onemode, cannot(4, 0)},
        {vec, topenfile::twomode, cannot(5, 2)},
        {vna, topenfile::coordinates, "Programmer error 4"},
        {ds, topenfile::coordinates, cannot(0, 4)},
    };
    for (const refusal& r : rows) {
        SCOPED_TRACE(r.name);
        testmessages().clear();
        dlg.setname(r.name);
        dlg.setkind(r.kind);
        EXPECT_FALSE(dlg.run(nobrowse));
        EXPECT_EQ(errorcode, 2);
        EXPECT_EQ(testmessages().boxtexts(), strings{r.message});
        EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);
        EXPECT_EQ(keysof(), keys);
        EXPECT_EQ(host.caption, caption);
        EXPECT_EQ(lastfile, last);
        EXPECT_EQ(host.cutoff, "3");
    }
}

struct twomodelabels {
    std::string name;
    std::string text;
    strings keys;
    strings ties;
};

TEST_F(OpenFile, TwoModeDlWithFewerLabelsThanRowsNumbersTheRest) {
    // The labels are read while the size is still 1; n=3 follows. Rows, then columns.
    const std::vector<twomodelabels> rows = {
        {"short-labels.dl", "DL lab/n=3\ndata\n4", {"/", "2", "3", "/", "2", "3"}, {"/>/:4"}},
        {"labels-before-n.dl",
         "DL labels a b n=3\ndata:\n0 1 0\n0 0 2\n0 0 0\n",
         {"a", "2", "3", "a", "2", "3"},
         {"a>2:1", "2>3:2"}},
    };
    for (const twomodelabels& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(open(folder.write(row.name, row.text), topenfile::twomode));
        EXPECT_EQ(errorcode, 0);
        EXPECT_EQ(keysof(), row.keys);
        EXPECT_EQ(tiesof(), row.ties);
        EXPECT_EQ(graph.node(5)->labeltext, "2");
        EXPECT_EQ(graph.node(6)->getattrib(1), "Columns");
    }
}

TEST_F(OpenFile, DatasetWithItsRowLabelsCutShortOpensWithTheRowsNumbered) {
    const std::string cut = dataset("cutrows", {{1, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}},
                                    {"r1", "r2", "r3", "r4", "r5"}, {"x", "y"});
    // Cut where the second row label starts: the rest of the header could hold at most three
    // labels, fewer than the five rows.
    const std::string header = readbytes(cut + ".##h");
    const std::size_t second = header.find(std::string("\x04\x00r\x00" "2\x00", 6));
    ASSERT_NE(second, std::string::npos);
    fs::resize_file(cut + ".##h", second);
    // A plain open: the non-square header switches the dialog to two modes.
    dlg.mintext = "0";
    ASSERT_TRUE(open(cut, topenfile::onemode));
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(keysof(), (strings{"r1", "2", "3", "4", "5", "x", "y"}));
    EXPECT_EQ(tiesof(), (strings{"r1>x:1", "2>y:1", "3>x:1", "3>y:1", "5>x:1"}));
}

TEST_F(OpenFile, ShortTwoModeDatasetLeavesThePreviousNetwork) {
    loadbefore();
    const int32_t np = graph.np, nl = graph.nl;
    const std::string cut = dataset("cuttwo", {{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}});
    fs::resize_file(cut + ".##d", 20);
    networkfile = cut + ".##h";
    EXPECT_FALSE(loadtwomodedataset(-99, 1E36f));
    EXPECT_EQ(graph.np, np);
    EXPECT_EQ(graph.nl, nl);
}

// ---- Folder fallback and browse -----------------------------------------------------------------

TEST_F(OpenFile, AFolderNameOpensTheBrowserThere) {
    fs::create_directory(path("sub"));
    const std::string chosen = folder.write("sub/x.vna", "*Node data\nID\na\nb\n");
    std::string asked;
    dlg.setname(path("sub"));
    dlg.setformat(1);
    dlg.setkind(topenfile::withattributes);
    ASSERT_TRUE(dlg.run([&](const std::string& f) -> std::optional<std::string> {
        asked = f;
        return chosen;
    }));
    EXPECT_EQ(asked, path("sub") + "/");
    EXPECT_EQ(fs::current_path(), fs::path(path("sub")));
    EXPECT_EQ(dlg.browserfolder, path("sub") + "/");
    EXPECT_EQ(keysof(), (strings{"a", "b"}));

    // Cancel closes with nothing changed.
    dlg.setname(path("sub"));
    EXPECT_TRUE(dlg.run([](const std::string&) { return std::optional<std::string>{}; }));
    EXPECT_EQ(keysof(), (strings{"a", "b"}));

    // Neither a file nor a folder: the folder form in the message, the dialog stays.
    testmessages().clear();
    fs::current_path(folder.dir());
    dlg.setname("missing");
    EXPECT_FALSE(dlg.run(nobrowse));
    EXPECT_EQ(testmessages().boxtexts(), strings{"File not found: " + path("missing") + "/"});
    EXPECT_EQ(dlg.name, path("missing") + "/");
}

// The file picked in the folder's browser is named as if typed: its own format loads it.
TEST_F(OpenFile, AFileChosenInTheFoldersBrowserLoadsByItsOwnFormat) {
    fs::create_directory(path("sub"));
    const std::vector<std::pair<std::string, strings>> rows = {
        {folder.write("sub/x.vna", "*Node data\nID\na\nb\n"), {"a", "b"}},
        {folder.write("sub/y.net", "*Vertices 2\n1 \"p\"\n2 \"q\"\n*Arcs\n1 2 1\n"),
         {"p", "q"}},
    };
    for (const auto& [chosen, keys] : rows) {
        dlg.setname(path("sub"));
        ASSERT_EQ(dlg.format, 0);
        ASSERT_TRUE(dlg.run([&chosen](const std::string&) { return std::optional{chosen}; }));
        EXPECT_EQ(errorcode, 0) << chosen;
        EXPECT_EQ(keysof(), keys) << chosen;
        EXPECT_EQ(lastfile, chosen);
    }
}

TEST_F(OpenFile, BrowseSetsTheNameAndTheDefaultFolder) {
    const std::string chosen = folder.write("picked.vna", "*Node data\nID\na\n");
    ASSERT_TRUE(
        dlg.browsebutton([&](const std::string&) { return std::optional<std::string>{chosen}; }));
    EXPECT_EQ(dlg.name, chosen);
    EXPECT_EQ(dlg.format, 1);
    EXPECT_EQ(defaultfolder, folder.dir().string() + "/");
    EXPECT_EQ(getregstring("DefaultFolder", ""), folder.dir().string() + "/");
    EXPECT_EQ(dlg.browserfolder, folder.dir().string() + "/");
}

TEST_F(OpenFile, FolderFormIsAbsoluteNormalAndWithoutExtension) {
    fs::current_path(folder.dir());
    EXPECT_EQ(folderform("a\\b\\..\\c.v"), path("a/c") + "/");
    EXPECT_EQ(folderform("dir.v/file"), path("dir.v/file") + "/");
    EXPECT_EQ(folderform("/x/y/"), "/x/y/");
}

// ---- Small file dialogs -------------------------------------------------------------------------

TEST_F(OpenFile, FileDialogsNameRules) {
    EXPECT_EQ(withextension("sex", ".clu"), "sex.clu");
    EXPECT_EQ(withextension("my.data", ".clu"), "my.data");
    EXPECT_EQ(withextension("dir.v/out", ".vec"), "dir.v/out");
    EXPECT_EQ(vnaoutputname("out"), "out.vna");
    EXPECT_EQ(vnaoutputname("out.txt"), "out.vna");
    EXPECT_EQ(vnaoutputname("\"my out.vna\""), "my out.vna");
    EXPECT_EQ(vnaoutputname("dir.v/out"), "dir.v/out.vna");
    EXPECT_EQ(vnasavepreset(1), 3);
    EXPECT_EQ(vnasavepreset(2), 0);
    EXPECT_EQ(findprogramcaption("MAGE"), "Find MAGE program");
    EXPECT_EQ(findprogramlabel("MAGE"),
              "Please identify the folder and filename of the MAGE program.");
}

TEST_F(OpenFile, FileDialogsDefaultFolder) {
    fs::create_directory(path("d1"));
    fs::create_directory(path("d2"));
    std::string start;
    ASSERT_TRUE(choosefolder(path("d1"), true, start));
    EXPECT_EQ(fs::current_path(), fs::path(path("d1")));
    EXPECT_EQ(start, path("d1"));
    EXPECT_EQ(defaultfolder, path("d1"));
    EXPECT_EQ(getregstring("DefaultFolder", ""), path("d1"));

    ASSERT_TRUE(choosefolder(path("d2"), false, start));
    EXPECT_EQ(fs::current_path(), fs::path(path("d2")));
    EXPECT_EQ(start, path("d2"));
    EXPECT_EQ(defaultfolder, path("d1"));
    EXPECT_EQ(getregstring("DefaultFolder", ""), path("d1"));

    fs::remove(path("d1"));
    fs::current_path(folder.dir());
    EXPECT_FALSE(choosefolder(path("d1"), true, start));
    EXPECT_EQ(testmessages().boxtexts(), strings{"Unable to change to folder " + path("d1")});
    EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
    EXPECT_EQ(start, path("d2"));
    EXPECT_EQ(fs::current_path(), folder.dir());
}

}  // namespace
}  // namespace gravlin
