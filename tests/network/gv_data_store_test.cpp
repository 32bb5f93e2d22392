/*
 * Tests the data-store layer, which loads matrix datasets, DL and vector files into the global
 * network, reads two-mode data, attributes and coordinates, writes datasets back, and keeps a
 * stack of active-node sets. The fixture resets all program state around each test and points the
 * drawing globals at a 400 by 300 recording picture, so fitted positions come out between 0 and
 * 396 across and 0 and 297 down. Helpers either write a dataset into a temporary folder or build a
 * network in memory through graph. A test sets the global file name (networkfile, attributefile or
 * coordinatesfile) before it calls a loader, then reads the result back through keysof, tiesof,
 * relationsof and attributeof.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "datasets/utmatds.h"
#include "datasets/uttb5dataset.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/usmatrix.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat3.h"
#include "lib/uvector.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "datasetfiles.h"
#include "graphtext.h"

namespace gravlin {
namespace {

using gravlin::testing::attributeof;
using gravlin::testing::keysof;
using gravlin::testing::relationsof;
using gravlin::testing::tempfolder;
using gravlin::testing::tiesof;
using gravlin::testing::testmessages;
namespace fs = std::filesystem;

using fakehost = gravlin::testing::recordinghost;

using gravlin::testing::cells;

// Every test shares the program's globals (graph, errorcode, file names, messages), so the fixture
// keeps each test's state apart from the others.
class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first, so the drawing globals set below are not wiped out again.
        resetprogramstate();
        // Cleared so that boxtexts() holds only the messages raised by this test.
        testmessages().clear();
        // Fitting scales onto this picture. Without it the expected positions such as 396 and 297
        // would not hold.
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    // A second reset keeps a test's network and flags out of the next test.
    void TearDown() override { resetprogramstate(); }

    // A one-level matrix dataset written by the library's own writer; labels empty: none.
    std::string dataset(const std::string& name, const cells& c,
                        const std::vector<std::string>& rowlabels = {},
                        const std::vector<std::string>& collabels = {}) {
        // The writer is given the bare path and adds its own extensions. The short-file test finds
        // fn + ".##d" next to it.
        const std::string fn = folder.path(name);
        gravlin::testing::writedataset(fn, c, rowlabels, collabels);
        return fn;
    }

    // A dataset of several levels with level labels.
    std::string levelsdataset(const std::string& name, const std::vector<cells>& levels,
                              const std::vector<std::string>& levellabels,
                              const std::vector<std::string>& rowlabels = {}) {
        // Levels are 1-based and chosen through currentmat before each fput. Every level must have
        // the shape of the first one.
        tsmat3ds m;
        const int32_t nm = int32_t(levels.size());
        // Sizes come from levels[0], so levels must not be empty.
        const int32_t nr = int32_t(levels[0].size()), nc = int32_t(levels[0][0].size());
        m.allocate(nr, nc, nm, true, true);
        for (int32_t k = 1; k <= nm; ++k) {
            m.currentmat = k;
            for (int32_t i = 1; i <= nr; ++i)
                for (int32_t j = 1; j <= nc; ++j)
                    m.fput(i, j, levels[std::size_t(k - 1)][std::size_t(i - 1)][std::size_t(j - 1)]);
        }
        // The level labels go into mdvn. The loaders use them as relation names, as in the
        // friend/advice case.
        m.mdvn.allocate(nm, true, true);
        for (int32_t k = 1; k <= nm; ++k) m.mdvn.setvalue(k, levellabels[std::size_t(k - 1)]);
        // Column labels are copied from rowlabels too, so this suits square matrices whose row and
        // column names are the same. rowlabels needs at least nc entries.
        if (!rowlabels.empty()) {
            m.rdvn.allocate(nr, true, true);
            m.cdvn.allocate(nc, true, true);
            for (int32_t i = 1; i <= nr; ++i) m.rdvn.setvalue(i, rowlabels[std::size_t(i - 1)]);
            for (int32_t j = 1; j <= nc; ++j) m.cdvn.setvalue(j, rowlabels[std::size_t(j - 1)]);
        }
        const std::string fn = folder.path(name);
        // The dataset is saved, then m.ds.closeall() is called before the name is handed back to a
        // loader.
        EXPECT_TRUE(m.save(fn));
        m.ds.closeall();
        return fn;
    }

    // A network of the given keys (label = key) and ties (from, to, weight in relation 1).
    void network(const std::vector<std::string>& keys,
                 const std::vector<std::tuple<int32_t, int32_t, float>>& ties) {
        // The third argument is one more than the tie count, so an empty ties list still passes a
        // positive count.
        graph.alloc(int32_t(keys.size()), 1, int32_t(ties.size()) + 1, 1);
        graph.alist.clear();
        graph.rlist.clear();
        // Attribute 0 is "ID" and the only relation is "rel". Tests that expect an unchanged
        // network compare against exactly these.
        graph.alist.add("ID");
        graph.rlist.add("rel");
        // nl starts at 0 so that addlink numbers the ties from 1 in the order given.
        graph.nl = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Key and label text both equal the given string, and attribute 0 holds it as well.
            graph.buildpoint(int32_t(i) + 1, keys[i], keys[i]);
            graph.node(int32_t(i) + 1)->safeputattrib(0, keys[i]);
        }
        for (const auto& [f, t, w] : ties) graph.addlink(f, t, 1, w);
        graph.currentrel = 1;
        // Marks a network as present, as a successful load would.
        networkloaded = true;
    }

    // hascoords starts true, so a success that leaves it set fails the check below. Matrix
    // datasets and DL files never report coordinates here. The default bounds match those the
    // other tests pass to loadnetwork directly.
    bool loadfile(const std::string& fn, float minvalue = 0.00001f, float maxvalue = 1e36f) {
        networkfile = fn;
        bool hascoords = true;
        const bool ok = loadnetwork(hascoords, 1, minvalue, maxvalue);
        if (ok) {
            EXPECT_FALSE(hascoords);
        }
        return ok;
    }

    // 400 by 300 is the size behind every expected 396, 297, 198 and 148.5 in this file.
    trecordpicture picture{400, 300};
    tempfolder folder;
};

// ---- Refresh -----------------------------------------------------------------------------------

TEST_F(DataStoreTest, RefreshUpdatesSelectorsThenCountsAvailableOnly) {
    fakehost host;
    tscopedhost scoped(host);
    network({"a", "b", "c", "d"}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
    // With node 4 hidden, only nodes 1 to 3 and ties 1>2 and 2>3 count, which gives "3 nodes." and
    // "2 ties.".
    graph.node(4)->active = false;  // hides the tie 3>4 too
    // Cleared so the check below shows that datachanged sets the flag again.
    networkloaded = false;
    const int32_t version = networkversion;
    datachanged();
    // The host sees the node and tie selectors refreshed first, then the two count texts.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"nodes", "ties", "3 nodes.", "2 ties."}));
    EXPECT_TRUE(networkloaded);
    EXPECT_EQ(networkversion, version + 1);
}

// ---- One-mode datasets -------------------------------------------------------------------------

struct tiecase {
    const char* name;
    // The one cell under test. All other cells hold 1e38.
    float value;
    // True puts the value on the diagonal cell [0][0] instead of the tie cell [0][1].
    bool diagonal;
    bool ignorezeros;
    float minvalue;
    // Whether the load should produce the tie 1>2.
    bool tie;
};

// The cases show that a value equal to minvalue or to maxvalue makes no tie. 1e37 is missing even
// above a minvalue of -1e37. The diagonal never makes a tie. A zero is dropped under ignorezeros
// even with a minvalue of -1, and with ignorezeros off a zero still has to lie above minvalue.
TEST_F(DataStoreTest, LoadNetworkTieBoundsAreStrictAndSkipMissing) {
    const tiecase cases[] = {
        {"at min", 0.00001f, false, true, 0.00001f, false},
        {"at max", 1e36f, false, true, 0.00001f, false},
        {"missing", 1e37f, false, true, -1e37f, false},
        {"diagonal", 0.5f, true, true, 0.00001f, false},
        {"zero ignored", 0, false, true, -1, false},
        {"zero above min", 0, false, false, 0.00001f, false},
        {"zero kept", 0, false, false, -1, true},
        {"plain", 0.5f, false, true, 0.00001f, true},
    };
    for (const tiecase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts empty. Otherwise the 2-node network from the previous case would be
        // merged into, since a same-size unlabelled load merges.
        resetprogramstate();
        drawimage = &picture;
        ignorezeros = c.ignorezeros;
        // Every other cell is a value no case takes as a tie.
        cells m{{1e38f, 1e38f}, {1e38f, 1e38f}};
        // Row 0 with column 1 is the tie 1>2. Column 0 is the diagonal self-tie.
        m[0][c.diagonal ? 0 : 1] = c.value;
        ASSERT_TRUE(loadfile(dataset("t", m), c.minvalue, 1e36f));
        // nl counts the ties made, so 1 means the cell became a tie and 0 means it was rejected.
        EXPECT_EQ(graph.nl, c.tie ? 1 : 0);
    }
}

TEST_F(DataStoreTest, LoadNetworkNamesRelationsAfterFileOrLevels) {
    fs::create_directories(folder.path("data"));
    // The relation is named after the file, without its folder and extension: "data/net.##h" gives
    // "net". Unlabelled nodes are keyed "1" and "2".
    ASSERT_TRUE(loadfile(dataset("data/net.##h", {{0, 1}, {1, 0}})));
    EXPECT_EQ(relationsof(), std::vector<std::string>{"net"});
    EXPECT_EQ(graph.currentrel, 1);
    EXPECT_EQ(keysof(), (std::vector<std::string>{"1", "2"}));

    ASSERT_TRUE(loadfile(levelsdataset("two", {{{0, 2, 0}, {0, 0, 0}, {0, 0, 0}},
                                               {{0, 0, 0}, {3, 0, 0}, {0, 0, 0}}},
                                       {"friend", "advice"})));
    EXPECT_EQ(relationsof(), (std::vector<std::string>{"friend", "advice"}));
    // One tie is made per ordered pair that is a tie in any level, and its weights are listed per
    // relation. 1>2 weighs 2 in "friend" and 0 in "advice".
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"1>2:2,0", "2>1:0,3"}));
    EXPECT_TRUE(usearrows);  // the matrices are asymmetric
}

TEST_F(DataStoreTest, LoadNetworkReplacesWithPaddedNumericLabelsAndFittedPositions) {
    // A fixed seed makes the random starting positions repeat from run to run.
    randseed = 5;
    // " bob " is trimmed to the key "bob". The numeric label "7" is kept as the label text but is
    // padded to width 10 in attribute 0.
    ASSERT_TRUE(loadfile(dataset("n", {{0, 1}, {1, 0}}, {"7", " bob "})));
    EXPECT_EQ(keysof(), (std::vector<std::string>{"7", "bob"}));
    EXPECT_EQ(graph.node(1)->labeltext, "7");
    EXPECT_EQ(attributeof(0), (std::vector<std::string>{"         7", "bob"}));
    EXPECT_EQ(graph.alist.count(), 1);
    // Two random nodes spread over the whole fitted range 0 .. 0.99 x the picture.
    EXPECT_EQ(std::min(graph.node(1)->x, graph.node(2)->x), 0);
    EXPECT_EQ(std::max(graph.node(1)->x, graph.node(2)->x), 396);
    EXPECT_EQ(std::max(graph.node(1)->y, graph.node(2)->y), 297);
}

TEST_F(DataStoreTest, SecondDatasetWithSameLabelsMergesRelations) {
    ASSERT_TRUE(loadfile(dataset("first", {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {"a", "b", "c"})));
    graph.node(1)->x = 11;
    graph.node(1)->y = 12;
    // Same labels in the same order, so the two levels become relations 2 and 3 of the existing
    // network instead of replacing it.
    ASSERT_TRUE(loadfile(levelsdataset("second",
                                       {{{0, 5, 0}, {0, 0, 0}, {0, 0, 0}},
                                        {{0, 0, 0}, {0, 0, 7}, {0, 0, 0}}},
                                       {"x", "y"}, {"a", "b", "c"})));
    EXPECT_EQ(relationsof(), (std::vector<std::string>{"first", "x", "y"}));
    EXPECT_EQ(graph.nr, 3);
    // currentrel moves to the first added relation.
    EXPECT_EQ(graph.currentrel, 2);
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"a>b:1,5,0", "b>c:0,0,7"}));
    // Positions set by hand survive the merge.
    EXPECT_EQ(graph.node(1)->x, 11);
    EXPECT_EQ(graph.node(1)->y, 12);

    // One label different: a new network.
    ASSERT_TRUE(loadfile(dataset("third", {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {"a", "b", "d"})));
    EXPECT_EQ(relationsof(), std::vector<std::string>{"third"});
    EXPECT_EQ(keysof(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(tiesof(), std::vector<std::string>{"a>b:1"});
}

TEST_F(DataStoreTest, UnlabelledMatrixOfSameSizeMerges) {
    network({"p", "q"}, {{1, 2, 4}});
    // No labels, but the same node count as p and q, so the matrix is merged by position. p>q
    // keeps weight 4 and gains 2, and q>p gets 0 in the old relation.
    ASSERT_TRUE(loadfile(dataset("m", {{0, 2}, {3, 0}})));
    EXPECT_EQ(keysof(), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"p>q:4,2", "q>p:0,3"}));
}

TEST_F(DataStoreTest, ShortDataFileLeavesNetworkAsItWas) {
    fakehost host;
    tscopedhost scoped(host);
    network({"a", "b", "c"}, {{1, 2, 1}, {2, 3, 1}});
    const std::string fn = dataset("cut", {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}});
    ASSERT_TRUE(fs::exists(fn + ".##d"));
    // Cutting the data file to 20 bytes makes the reader fail partway through.
    fs::resize_file(fn + ".##d", 20);
    const int32_t version = networkversion;
    EXPECT_FALSE(loadfile(fn));
    EXPECT_EQ(keysof(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"a>b:1", "b>c:1"}));
    EXPECT_EQ(relationsof(), std::vector<std::string>{"rel"});
    // A failed load leaves the network version unchanged and never calls the host, so no refresh
    // happens.
    EXPECT_EQ(networkversion, version);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DataStoreTest, NonSquareMatrixIsNoNetwork) {
    network({"a", "b"}, {{1, 2, 1}});
    // A 2 by 3 matrix is rejected with errorcode 1 and one message, and the old network stays.
    EXPECT_FALSE(loadfile(dataset("wide", {{0, 1, 1}, {1, 0, 1}})));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"These are not network data. Not a square matrix."});
    EXPECT_EQ(keysof(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(graph.nl, 1);
}

TEST_F(DataStoreTest, DlNetworkAndMissingFile) {
    networkfile = folder.write("net.dl", "dl n=3\nlabels:\nx,y,z\ndata:\n0 1 0\n0 0 1\n1 0 0\n");
    bool hascoords = true;
    // DL files are read through the same loadnetwork call, and the relation is named "net" after
    // the file name.
    ASSERT_TRUE(loadnetwork(hascoords, 3, 0.00001f, 1e36f));
    EXPECT_FALSE(hascoords);
    EXPECT_EQ(keysof(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"x>y:1", "y>z:1", "z>x:1"}));
    EXPECT_EQ(relationsof(), std::vector<std::string>{"net"});

    networkfile = folder.path("absent");
    // A missing file returns false, and the three-node network from the DL load is still there.
    EXPECT_FALSE(loadnetwork(hascoords, 1, 0.00001f, 1e36f));
    EXPECT_EQ(graph.np, 3);
}

// A matrix dataset that is not there is named once, as a missing VNA file is, and the network
// stays as it was.
TEST_F(DataStoreTest, MissingDatasetIsNamedOnceAndChangesNothing) {
    struct loadercase {
        const char* name;
        // Points at the global that the loader reads, so one loop can feed each loader its missing
        // file.
        std::string* file;
        std::function<bool()> load;
    };
    const std::vector<loadercase> loaders = {
        {"loadnetwork", &networkfile,
         [] {
             bool hascoords = false;
             return loadnetwork(hascoords, 1, 0.00001f, 1e36f);
         }},
        {"loadtwomode", &networkfile, [] { return loadtwomode(1); }},
        {"loadattributes", &attributefile, [] { return loadattributes(1); }},
    };
    for (const loadercase& c : loaders) {
        SCOPED_TRACE(c.name);
        testmessages().clear();
        // Rebuilt on each pass so every loader starts from the same two-node network.
        network({"a", "b"}, {{1, 2, 1}});
        const int32_t version = networkversion;
        // The name as the user gave it, without extension.
        *c.file = folder.path("absent");
        // Cleared first, so the check below shows that this loader set errorcode itself.
        errorcode = 0;
        EXPECT_FALSE(c.load());
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(),
                  std::vector<std::string>{"Can't seem to open " + folder.path("absent")});
        EXPECT_EQ(keysof(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(tiesof(), std::vector<std::string>{"a>b:1"});
        EXPECT_EQ(relationsof(), std::vector<std::string>{"rel"});
        EXPECT_EQ(graph.alist.count(), 1);
        EXPECT_EQ(networkversion, version);
    }
}

TEST_F(DataStoreTest, FuzzedDlHeadersEndInTheMemoryMessageAndKeepTheNetwork) {
    // dlold-alloc sizes 8888882 x 8888882 cells from its header, dlold-overflow two billion
    // squared (whose byte count overflowed inside the guard), dlold-pasteof 13244 squared over
    // one number: on a machine of 256 MiB each is refused before any cell is made.
    networkfile = folder.write("net.dl", "dl n=3\nlabels:\nx,y,z\ndata:\n0 1 0\n0 0 1\n1 0 0\n");
    bool hascoords = false;
    // A good network is loaded first, so the checks below can show that each refused file leaves
    // it in place.
    ASSERT_TRUE(loadnetwork(hascoords, 3, 0.00001f, 1e36f));
    // 256 << 20 = 268,435,456 bytes is the most the loaders may request for a matrix here.
    allocationcap = int64_t{256} << 20;
    const struct {
        const char* name;
        const char* sizes;
    } cases[] = {{"dlold-alloc", "8888882 \xC3\x97 8888882"},
                 {"dlold-overflow", "2000000000 \xC3\x97 2000000000"},
                 {"dlold-pasteof", "13244 \xC3\x97 13244"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testmessages().clear();
        // Each case names a file under the fixtures folder, built from the case name.
        networkfile = std::string(GRAVLIN_FIXTURES) + "/fuzz/" + c.name + ".dl";
        EXPECT_FALSE(loadnetwork(hascoords, 3, 0.00001f, 1e36f));
        EXPECT_EQ(errorcode, 1);
        // The header reader's own complaints about the stray bytes come first.
        ASSERT_FALSE(testmessages().boxtexts().empty());
        // Only the last message is checked. The sizes text is compared byte for byte with the text
        // the loader prints.
        EXPECT_EQ(testmessages().boxtexts().back(), "Not enough memory for the matrix of " +
                                                        std::string(c.sizes) + " in " +
                                                        networkfile + ".");
        EXPECT_EQ(keysof(), (std::vector<std::string>{"x", "y", "z"}));
        EXPECT_EQ(tiesof(), (std::vector<std::string>{"x>y:1", "y>z:1", "z>x:1"}));
    }
}

// ---- Fitting -----------------------------------------------------------------------------------

TEST_F(DataStoreTest, FittingMapsOntoPictureAndConstantColumnToMiddle) {
    tsmat m;
    m.allocate(3, 3, 1, true, true);
    const float x[] = {0, 5, 10};
    for (int32_t i = 1; i <= 3; ++i) {
        m.fput(i, 1, x[i - 1]);
        m.fput(i, 2, 4);
        m.fput(i, 3, 77);
    }
    // Column 1 {0, 5, 10} is scaled onto 0 .. 396: 5 / 10 × 396 = 198. The constant column 2 has
    // no range, so it goes to the middle of 0 .. 297, which is 148.5.
    fitcolumnstoimage(m, false);
    EXPECT_FLOAT_EQ(m.fget(1, 1), 0);
    EXPECT_FLOAT_EQ(m.fget(2, 1), 198);
    EXPECT_FLOAT_EQ(m.fget(3, 1), 396);
    EXPECT_FLOAT_EQ(m.fget(2, 2), 148.5f);  // half of 0.99 x 300
    EXPECT_FLOAT_EQ(m.fget(1, 3), 77);      // a third column is left alone

    smatrix s;
    s.setsize(3, 2);
    s.alloc(3, 2);
    // The comma operator runs both fput calls for each row.
    for (int32_t i = 1; i <= 3; ++i) s.fput(i, 1, x[i - 1]), s.fput(i, 2, 1);
    network({"a", "b", "c"}, {});
    graph.node(2)->active = false;
    // With true, the row of inactive node 2 is left unchanged. Its value 5 still counts toward the
    // range, which stays 0 .. 10, so row 3 maps to 396.
    fitsmatrixtoimage(s, true);
    EXPECT_FLOAT_EQ(s.fget(1, 1), 0);
    EXPECT_FLOAT_EQ(s.fget(2, 1), 5);  // not available: unchanged, yet part of the range
    EXPECT_FLOAT_EQ(s.fget(3, 1), 396);
}

// ---- Two-mode ----------------------------------------------------------------------------------

TEST_F(DataStoreTest, TwoModeMarksRowsAndColumns) {
    // Two rows and three columns become five nodes, rows first.
    networkfile = dataset("tm", {{1, 0, 2}, {0, 3, 0}}, {"r1", "r2"}, {"c1", "c2", "c3"});
    ASSERT_TRUE(loadtwomode(1));
    EXPECT_EQ(keysof(), (std::vector<std::string>{"r1", "r2", "c1", "c2", "c3"}));
    EXPECT_EQ(attributeof(1),
              (std::vector<std::string>{"Rows", "Rows", "Columns", "Columns", "Columns"}));
    // The mode attribute is added as attribute 1 and becomes the current attribute.
    EXPECT_EQ(graph.alist[1], "*Mode");
    EXPECT_EQ(graph.currentattr, 1);
    for (int32_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(graph.node(i)->color, i <= 2 ? clRed : clBlue);
        EXPECT_EQ(graph.node(i)->shape, i <= 2 ? shcircle : shsquare);
    }
    // Each nonzero cell gives a tie from the row node to the column node, weighted by the cell.
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"r1>c1:1", "r1>c3:2", "r2>c2:3"}));
    EXPECT_EQ(relationsof(), std::vector<std::string>{"tm"});
    EXPECT_EQ(graph.currentrel, 1);
}

TEST_F(DataStoreTest, TwoModeMissingCellMakesNoTie) {
    // The "?" cell is missing. Unlabelled rows and columns are both keyed from 1, so the key "1"
    // appears on a row and on a column.
    networkfile = folder.write("tm.dl", "dl nr=2 nc=2\nformat=fullmatrix\ndata:\n1 ?\n2 3\n");
    ASSERT_TRUE(loadtwomode(3));
    EXPECT_EQ(graph.nl, 3);
    // No tie carries a missing-value weight: the "?" cell makes no tie at all.
    for (int32_t k = 1; k <= graph.nl; ++k) EXPECT_LT(graph.link(k)->getweight(1), 1e37f);
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"1>1:1", "2>1:2", "2>2:3"}));
}

TEST_F(DataStoreTest, TwoModeDatasetGivesOneRelationPerLevel) {
    networkfile = levelsdataset("tml", {{{1, 0}, {0, 0}}, {{1, 0}, {0, 4}}}, {"k1", "k2"});
    // 2 by 2 levels give 4 nodes and one relation per level label. Row 1 to column 1 is nonzero in
    // both levels, so it weighs 1,1.
    ASSERT_TRUE(loadtwomodedataset(0.00001f, 1e36f));
    EXPECT_EQ(graph.np, 4);
    EXPECT_EQ(relationsof(), (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"1>1:1,1", "2>2:0,4"}));
}

// ---- Attributes --------------------------------------------------------------------------------

TEST_F(DataStoreTest, AttributesByPositionAndByLabel) {
    network({"a", "b", "c"}, {});
    // An unlabelled column is matched to nodes by position. Values print as width-10 with 3
    // decimals, so 0.00042 becomes "0.000", and 1e38 prints as "?".
    attributefile = dataset("age", {{30}, {0.00042f}, {1e38f}});
    ASSERT_TRUE(loadattributes(1));
    EXPECT_EQ(graph.alist[1], "age");
    EXPECT_EQ(attributeof(1), (std::vector<std::string>{"    30.000", "     0.000", "?"}));
    EXPECT_EQ(graph.currentattr, 1);
    EXPECT_TRUE(testmessages().boxtexts().empty());

    // Labels are trimmed before matching, so " c " finds node c. Node b has no row and gets "?",
    // which raises the partial-match warning. Columns x and y become attributes 2 and 3.
    attributefile = dataset("two", {{2, 20}, {1, 10}}, {" c ", "a"}, {"x", "y"});
    ASSERT_TRUE(loadattributes(1));
    EXPECT_EQ(graph.alist[2], "x");
    EXPECT_EQ(graph.alist[3], "y");
    EXPECT_EQ(attributeof(3), (std::vector<std::string>{"    10.000", "?", "    20.000"}));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"The labels in the attribute data do not fully match up "
                                       "with network. Data may be wrong. Danger."});
    testmessages().clear();

    // Every label matches but the order differs, so the values follow the labels: a=1, b=2, c=3.
    // The message tells the user how they were matched.
    attributefile = dataset("shuffled", {{3}, {1}, {2}}, {"c", "a", "b"});
    ASSERT_TRUE(loadattributes(1));
    EXPECT_EQ(attributeof(4), (std::vector<std::string>{"     1.000", "     2.000", "     3.000"}));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{
                  "Attributes loaded by matching row labels with network node labels."});
}

TEST_F(DataStoreTest, AttributesFromVectorAndDlFiles) {
    network({"a", "b", "c", "d"}, {});
    // A vector file that stops short of its count leaves the last node without a value.
    attributefile = folder.write("scores.vec", "*Vertices 4\r\n0.5\r\n12\r\n0.00042\r\n");
    ASSERT_TRUE(loadattributes(2));
    EXPECT_EQ(graph.alist[1], "scores");
    EXPECT_EQ(attributeof(1),
              (std::vector<std::string>{"     0.500", "    12.000", "     0.000", "?"}));

    // A one-column DL file gives one attribute, named after the file, and it becomes the current
    // attribute.
    attributefile = folder.write("ranks.dl", "dl nr=4 nc=1\r\ndata:\r\n4\r\n3\r\n2\r\n1\r\n");
    ASSERT_TRUE(loadattributes(3));
    EXPECT_EQ(graph.alist[2], "ranks");
    EXPECT_EQ(attributeof(2),
              (std::vector<std::string>{"     4.000", "     3.000", "     2.000", "     1.000"}));
    EXPECT_EQ(graph.currentattr, 2);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(DataStoreTest, AttributesWithNoMatchingLabelChangeNothing) {
    network({"a", "b"}, {});
    // Neither label names a node, so the load fails with its message and no attribute is added.
    attributefile = dataset("odd", {{1}, {2}}, {"x", "y"});
    EXPECT_FALSE(loadattributes(1));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{
                  "Node labels in attribute file do not match node labels in network at all."});
    EXPECT_EQ(graph.alist.count(), 1);
}

// ---- Coordinates -------------------------------------------------------------------------------

TEST_F(DataStoreTest, CoordinatesMatchedByNameWithEachWarningOnce) {
    network({"a", "b", "c"}, {});
    graph.node(1)->x = 7;
    // Row "zz" has no node, and node c has no row. Each of the three warnings is raised once.
    // Positions are fitted over all rows: x runs 0..10 and y runs 0..10.
    coordinatesfile = dataset("crd", {{10, 0}, {0, 10}, {5, 5}}, {"b", "a", "zz"});
    ASSERT_TRUE(loadcoordinates(1));
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{
                  "Not every node in the coordinates file had a match to a network node.",
                  "Not every node in the network was found in the coordinates file.",
                  "The nodes in the coordinates file were in a different order, but were "
                  "matched by name."}));
    // b takes row (10, 0), giving x 396 and y 0. a takes (0, 10), giving 0 and 297, which
    // overwrites the x of 7 set above.
    EXPECT_EQ(graph.node(2)->x, 396);
    EXPECT_EQ(graph.node(2)->y, 0);
    EXPECT_EQ(graph.node(1)->x, 0);
    EXPECT_EQ(graph.node(1)->y, 297);
}

TEST_F(DataStoreTest, CoordinateRowsBeyondNodesHaveNoNode) {
    network({"a", "b", "c"}, {{1, 2, 1}});
    // Unlabelled rows are matched by position, and rows 4 and 5 have no node. x runs 0..4, so node
    // 2 gets 1 / 4 × 396 = 99 and node 3 gets 198.
    coordinatesfile = dataset("five", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    ASSERT_TRUE(loadcoordinates(1));
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{
                  "Coordinates file has different number of rows than there are nodes. Just "
                  "saying.",
                  "Nodes in coordinates file do not have labels. Matching by position.",
                  "Not every node in the coordinates file had a match to a network node."}));
    EXPECT_EQ(graph.node(1)->x, 0);
    EXPECT_EQ(graph.node(2)->x, 99);
    EXPECT_EQ(graph.node(3)->x, 198);
    // Extra rows never create nodes.
    EXPECT_EQ(graph.np, 3);

    // A vector file has one column only.
    testmessages().clear();
    coordinatesfile = folder.write("x.vec", "*Vertices 3\n1\n2\n3\n");
    // A vector file supplies only one column, so the load fails and names the file.
    EXPECT_FALSE(loadcoordinates(2));
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"Coordinates file needs two columns: " + coordinatesfile});
}

TEST_F(DataStoreTest, CoordinatesMissingValueKeepsNodeInPlace) {
    network({"a", "b", "c"}, {});
    graph.node(2)->x = 55;
    // b's missing x leaves node 2 at 55. c's x of 10 is the top of the range and maps to 396.
    coordinatesfile = dataset("m", {{0, 0}, {1e38f, 3}, {10, 10}}, {"a", "b", "c"});
    ASSERT_TRUE(loadcoordinates(1));
    EXPECT_EQ(graph.node(2)->x, 55);
    EXPECT_EQ(graph.node(3)->x, 396);
}

TEST_F(DataStoreTest, CoordinatesFileMissingRaisesOrFailsInOlderBuild) {
    network({"a"}, {});
    coordinatesfile = folder.path("none");
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the
    // runtime_error.
    EXPECT_THROW(
        {
            try {
                loadcoordinates(1);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to open " + coordinatesfile);
                throw;
            }
        },
        std::runtime_error);
    // With olderbuild set, the same missing file makes loadcoordinates return false instead of
    // throwing.
    olderbuild = true;
    EXPECT_FALSE(loadcoordinates(1));
}

TEST_F(DataStoreTest, OlderBuildPlacesCoordinatesByPosition) {
    olderbuild = true;
    network({"a", "b"}, {});
    // Under olderbuild, rows go to nodes by position even though the labels differ. Node 1 takes
    // (10, 0), giving 396, and node 2 takes (0, 10), giving 0.
    coordinatesfile = dataset("o", {{10, 0}, {0, 10}, {5, 5}}, {"b", "a", "c"});
    ASSERT_TRUE(loadcoordinates(1));
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{
                  "Coordinates file has different number of rows than there are nodes.It is "
                  "possible that these data refer to a different group of actors.",
                  "Coordinates file has different labels than the network nodes.It is possible "
                  "that these data refer to a different group of actors."}));
    EXPECT_EQ(graph.node(1)->x, 396);
    EXPECT_EQ(graph.node(2)->x, 0);
}

// ---- Dataset writers ---------------------------------------------------------------------------

TEST_F(DataStoreTest, NetworkDatasetRoundTripKeepsAvailableTiesByKey) {
    // Ties are a>b (3), b>c, a>h and c>a (2).
    network({"a", "b", "h", "c"}, {{1, 2, 3}, {2, 4, 1}, {1, 3, 1}, {4, 1, 2}});
    graph.node(3)->active = false;
    // Inactive node h is left out, and so is its tie a>h. The reload shows weight 1 for each
    // remaining tie, so the weights 3 and 2 are not carried over.
    savenetworkdataset(folder.path("net"));
    // Wiped before the reload, so nothing can merge into the saved network.
    resetprogramstate();
    drawimage = &picture;
    ASSERT_TRUE(loadfile(folder.path("net")));
    EXPECT_EQ(keysof(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"a>b:1", "b>c:1", "c>a:1"}));
}

TEST_F(DataStoreTest, ValuedDatasetRoundTripKeepsWeightsOfRelation) {
    network({"a", "b", "c"}, {{1, 2, 3}, {2, 3, 1}});
    graph.rlist.add("second");
    // nr is set by hand to match the relation added to rlist.
    graph.nr = 2;
    graph.link(1)->safeputweight(2, 0.25f);
    graph.link(2)->safeputweight(2, 4);
    // Relation 2 keeps its weights, 0.25 and 4. Saving with 0 reloads as weight 1 on each tie.
    savevalueddataset(folder.path("v2"), 2);
    savevalueddataset(folder.path("v0"), 0);
    resetprogramstate();
    drawimage = &picture;
    ASSERT_TRUE(loadfile(folder.path("v2")));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"a>b:0.25", "b>c:4"}));
    resetprogramstate();
    drawimage = &picture;
    ASSERT_TRUE(loadfile(folder.path("v0")));
    EXPECT_EQ(tiesof(), (std::vector<std::string>{"a>b:1", "b>c:1"}));
}

TEST_F(DataStoreTest, AttributeDatasetCodesTextsAndKeepsNumbers) {
    network({"a", "b", "c"}, {});
    graph.alist.add("sex");
    graph.alist.add("age");
    const char* sex[] = {"m", "f", "m"};
    const char* age[] = {"30", " 2.5", "41"};
    for (int32_t i = 1; i <= 3; ++i) {
        graph.node(i)->safeputattrib(1, sex[i - 1]);
        graph.node(i)->safeputattrib(2, age[i - 1]);
    }
    // Text attributes are coded by order of first appearance, so m=1 and f=2. Numbers are kept,
    // and " 2.5" reads back as 2.5.
    saveattributedataset(folder.path("att"));
    attributefile = folder.path("att");
    ASSERT_TRUE(loadattributes(1));
    // The loaded columns land at 3 and 4, after the three existing entries ID, sex and age.
    EXPECT_EQ(graph.alist[3], "sex");
    EXPECT_EQ(graph.alist[4], "age");
    EXPECT_EQ(attributeof(3), (std::vector<std::string>{"     1.000", "     2.000", "     1.000"}));
    EXPECT_EQ(attributeof(4), (std::vector<std::string>{"    30.000", "     2.500", "    41.000"}));
}

TEST_F(DataStoreTest, AttributeValuesNeedEveryAvailableNodeNumeric) {
    network({"a", "b"}, {});
    graph.alist.add("x");
    graph.node(1)->safeputattrib(1, "1.5");
    graph.node(2)->safeputattrib(1, "no");
    tsvec v;
    // Index 0, index 2 (past the list) and index 1 (with "no" on an available node) all fail.
    EXPECT_FALSE(attributevalues(0, v));
    EXPECT_FALSE(attributevalues(2, v));
    EXPECT_FALSE(attributevalues(1, v));
    graph.node(2)->active = false;
    // Once node 2 is hidden, only available nodes are read, and position 1 holds node 1's 1.5.
    ASSERT_TRUE(attributevalues(1, v));
    EXPECT_FLOAT_EQ(v.fget(1), 1.5f);
}

// ---- Active-node stack -------------------------------------------------------------------------

std::vector<bool> activeflags() {
    std::vector<bool> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->active);
    return out;
}

TEST_F(DataStoreTest, StackRestoresPushedSetAndKeepsDeletions) {
    network({"a", "b", "c", "d"}, {});
    // Popping an empty stack leaves every node active.
    popactivenodes();
    EXPECT_EQ(activeflags(), std::vector<bool>(4, true));

    graph.node(2)->active = false;
    pushactivenodes();
    graph.node(1)->active = false;
    graph.node(2)->active = true;
    // Deleted after the push, so the pop must not bring node 4 back.
    graph.node(4)->alive = false;
    popactivenodes();
    // Flags 1 and 2 return to what was pushed. Node 4 still shows active, yet nodeavail reports it
    // unavailable.
    EXPECT_EQ(activeflags(), (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(graph.nodeavail(4));
    // Each pop removes the set it restored.
    EXPECT_TRUE(activestack.empty());
}

TEST_F(DataStoreTest, PopAfterSmallerNetworkSkipsMissingNodes) {
    std::vector<std::string> ten;
    for (int32_t i = 1; i <= 10; ++i) ten.push_back("n" + std::to_string(i));
    network(ten, {});
    graph.node(2)->active = false;
    pushactivenodes();
    network({"a", "b", "c"}, {});
    // The pushed set has ten flags. Only the first three apply to the new nodes.
    popactivenodes();
    EXPECT_EQ(activeflags(), (std::vector<bool>{true, false, true}));
}

TEST_F(DataStoreTest, OlderBuildHasNoStack) {
    olderbuild = true;
    network({"a", "b"}, {});
    // Under olderbuild, push records nothing and pop changes nothing.
    pushactivenodes();
    EXPECT_TRUE(activestack.empty());
    graph.node(1)->active = false;
    popactivenodes();
    EXPECT_FALSE(graph.node(1)->active);
}

// ---- Helpers -----------------------------------------------------------------------------------

TEST_F(DataStoreTest, TieSelectorReadsHostControls) {
    fakehost host;
    tscopedhost scoped(host);
    host.opindex = 2;
    // Operator index 2 from the host reads as 3.
    EXPECT_EQ(tieselectoroperator(), 3);
    // Empty text gives 1e38, text that is not a number gives 0, and a number is parsed. None of
    // these raises a message.
    const std::pair<std::string, float> cases[] = {{"", 1e38f}, {"abc", 0}, {"2.5", 2.5f}};
    for (const auto& [text, want] : cases) {
        host.cutoff = text;
        EXPECT_FLOAT_EQ(tieselectorcutoff(), want) << text;
    }
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(DataStoreTest, PadNumericPadsNumbersOnly) {
    // Numbers are right-aligned to the width: "-1.5" has four characters and gets two spaces.
    // Anything else, the empty text included, is returned unchanged.
    EXPECT_EQ(padnumeric("7", 10), "         7");
    EXPECT_EQ(padnumeric("-1.5", 6), "  -1.5");
    EXPECT_EQ(padnumeric("a7", 10), "a7");
    EXPECT_EQ(padnumeric("", 10), "");
}

TEST_F(DataStoreTest, AttributesChangedComparesNamesExactly) {
    network({"a"}, {});
    graph.alist.add("Age");
    // Names are compared exactly: case counts, and so does the number of names.
    EXPECT_FALSE(attributeschanged({"ID", "Age"}));
    EXPECT_TRUE(attributeschanged({"ID", "age"}));
    EXPECT_TRUE(attributeschanged({"ID"}));
}

void setlabels(lvector& v, const std::vector<std::string>& labels) {
    // Deallocated and emptied first, so an empty label list leaves a vector with no labels.
    v.dealloc();
    v.n = 0;
    if (labels.empty()) return;
    v.allocsize(int32_t(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) v.sput(int32_t(i) + 1, labels[i]);
}

TEST_F(DataStoreTest, LabelComparisonsAgainstNodes) {
    network({"a", "b", "c"}, {});
    // Node 2 keeps key "b" but shows the label text "Bee".
    graph.node(2)->labeltext = "Bee";
    struct labelcase {
        std::vector<std::string> labels;
        bool match, differ;
        int32_t nmatch;
        std::vector<int32_t> map;
    };
    const labelcase cases[] = {
        {{}, true, false, 0, {0, 0, 0}},
        {{"a", "b", "c"}, true, false, 3, {1, 2, 3}},
        {{"a", "Bee", "c"}, true, false, 2, {1, 0, 3}},
        // labelsdiffer looks at IDs below the label count only: node 3 is never compared.
        {{"A", "BEE", "x"}, false, false, 0, {0, 0, 0}},
        {{"a", "x", "c", "d"}, false, true, 2, {1, 0, 3}},
        {{"c", "a"}, false, false, 2, {2, 0, 1}},
    };
    for (const labelcase& c : cases) {
        SCOPED_TRACE(c.labels.size());
        lvector v;
        setlabels(v, c.labels);
        EXPECT_EQ(rowlabelsmatchnodes(v), c.match);
        EXPECT_EQ(labelsdiffer(v), c.differ);
        std::vector<int32_t> map;
        // Preset to -1 so the check below shows that matchrowlabels wrote it.
        int32_t nmatch = -1;
        matchrowlabels(v, map, nmatch);
        EXPECT_EQ(nmatch, c.nmatch);
        // Entry 0 of the map is unused, so the comparison starts at node 1.
        EXPECT_EQ(std::vector<int32_t>(map.begin() + 1, map.end()), c.map);
    }
}

TEST_F(DataStoreTest, SortByLabelsPermutesRowsAndColumns) {
    smatrix m;
    m.setsize(3, 2);
    m.alloc(3, 2);
    m.alloclabels(0);
    const char* rows[] = {"c", "a", "b"};
    for (int32_t i = 1; i <= 3; ++i) {
        m.rdvn.sput(i, rows[i - 1]);
        m.fput(i, 1, i);
        m.fput(i, 2, 10 * i);
    }
    m.cdvn.sput(1, "y");
    m.cdvn.sput(2, "x");
    // Rows c,a,b become a,b,c, and columns y,x become x,y. Row a was (2, 20) and reads (20, 2)
    // after the column swap. Row c was (1, 10) and ends as row 3 with (10, 1).
    sortbylabels(m);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(m.rdvn.sget(1) + m.rdvn.sget(2) + m.rdvn.sget(3), "abc");
    EXPECT_EQ(m.cdvn.sget(1) + m.cdvn.sget(2), "xy");
    EXPECT_FLOAT_EQ(m.fget(1, 1), 20);
    EXPECT_FLOAT_EQ(m.fget(1, 2), 2);
    EXPECT_FLOAT_EQ(m.fget(3, 1), 10);
}

TEST_F(DataStoreTest, DlMatrixSortsAlphabeticallyWhenAsked) {
    smatrix m;
    const std::string fn =
        folder.write("a.dl", "dl nr=2 nc=1\nrow labels:\nzed\nalf\ndata:\n1\n2\n");
    // Without alpha, rows stay in file order.
    ASSERT_TRUE(loaddlmatrix(fn, m));
    EXPECT_EQ(m.rdvn.sget(1), "zed");
    const std::string fa =
        folder.write("b.dl", "dl nr=2 nc=1 alpha=yes\nrow labels:\nzed\nalf\ndata:\n1\n2\n");
    // alpha=yes sorts the rows, so "alf" moves first and carries its value 2.
    ASSERT_TRUE(loaddlmatrix(fa, m));
    EXPECT_EQ(m.rdvn.sget(1), "alf");
    EXPECT_FLOAT_EQ(m.fget(1, 1), 2);
    EXPECT_FLOAT_EQ(m.fget(2, 1), 1);
}

}  // namespace
}  // namespace gravlin
