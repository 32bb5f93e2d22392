// Counts a file declares but does not back: every reader puts them to the user before it
// allocates, and a No leaves the network as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "datasets/utdldataset.h"
#include "graphtext.h"
#include "datasets/uttb5dataset.h"
#include "datasets/uttbdataset.h"
#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/usmatrix.h"
#include "lib/utsmat.h"
#include "network/gv_batch.h"
#include "network/gv_data.h"
#include "network/gv_openfile.h"
#include "network/utgraph2.h"
#include "support/residentmemory.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::peakgrowth;
using gravlin::testing::statusbytes;
using gravlin::testing::tempfolder;
using gravlin::testing::tiesof;
using gravlin::testing::testmessages;
using strings = std::vector<std::string>;

std::string fuzzfixture(const std::string& name) {
    return std::string(GRAVLIN_FIXTURES) + "/fuzz/" + name;
}

std::string le16(int32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}

std::string le32(int32_t v) {
    return le16(v & 0xFFFF) + le16((v >> 16) & 0xFFFF);
}

// A version 6404 dataset of node-list cells (type 18) declaring nr rows of nc columns, no title
// and no labels. A node-list data file holds a count a row, so 4 * nr zero bytes back every
// cell: the file is a few hundred bytes whatever nc says.
std::string nodelistdataset(const tempfolder& folder, const std::string& name, int32_t nr,
                            int32_t nc) {
    const std::string header = std::string("\x05V6404", 6) + le16(24) + le16(1) + le16(1) +
                               le16(2) + le16(3) + char(18) + le16(2) + le32(nc) + le32(nr) +
                               std::string(3, '\0');
    folder.write(name + ".##h", header);
    folder.write(name + ".##d", std::string(std::size_t(nr) * 4, '\0'));
    return folder.path(name + ".##h");
}

// The same in the valued dataset's version 5000 layout: a date block and 16-bit dimensions.
std::string nodelistdataset5000(const tempfolder& folder, const std::string& name, int32_t nr,
                                int32_t nc) {
    const std::string header = std::string("\x05" "DATE:", 6) + le16(24) + le16(1) + le16(1) +
                               le16(2) + le16(2) + char(18) + le16(2) + le16(nc) + le16(nr) +
                               std::string(3, '\0');
    folder.write(name + ".##h", header);
    folder.write(name + ".##d", std::string(std::size_t(nr) * 4, '\0'));
    return folder.path(name + ".##h");
}

std::vector<std::string> keysof() {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->key);
    return out;
}

std::string question(const std::string& fn, const std::string& count,
                     const std::string& memory) {
    return fn + " declares " + count + " values, which need about " + memory + ". Load it?";
}

class DeclaredCounts : public ::testing::Test {
protected:
    void SetUp() override {
        resetprogramstate();
        drawrect = TRect{0, 0, 800, 600};
        bool hascoords = false;
        ASSERT_TRUE(readpajekgraph(folder.write("two.net", "*Vertices 2\n1 a\n2 b\n*Arcs\n1 2\n"),
                                   graph, hascoords));
        networkloaded = true;
        testmessages().clear();
    }
    void TearDown() override { resetprogramstate(); }

    tempfolder folder;
};

struct readercase {
    const char* reader;
    std::function<std::string(const tempfolder&)> file;  // writes the file; its name
    std::function<bool(const std::string&)> read;
    std::string count;   // as the question gives it
    std::string memory;  // "" where the estimate rests on the size of the network's nodes
};

// errorcode as a reader left it: releasing the matrices a helper made clears it, as every
// release of the older containers does.
int32_t readcode = 0;

bool kept(bool ok) {
    readcode = errorcode;
    return ok;
}

bool readnet(const std::string& fn) {
    smatrix m, c;
    bool hascoords = false;
    return kept(readpajeknet(fn, m, c, hascoords));
}

bool readgraph(const std::string& fn) {
    bool hascoords = false;
    return kept(readpajekgraph(fn, graph, hascoords));
}

bool readvector(const std::string& fn) {
    smatrix m;
    return kept(readpajekvector(fn, m));
}

bool readdl(const std::string& fn) {
    tdldataset ds;
    tsmat m;
    return kept(ds.load(fn, m, '?'));
}

bool readolddl(const std::string& fn) {
    smatrix m;
    return kept(loaddlmatrix(fn, m));
}

bool readtwomode(const std::string& fn) {
    networkfile = fn;
    return kept(loadtwomode(fn.ends_with(".dl") ? 3 : 1));
}

bool readnetwork(const std::string& fn) {
    networkfile = fn;
    bool hascoords = false;
    return kept(loadnetwork(hascoords, fn.ends_with(".dl") ? 3 : 1, 0.00001f, 1e36f));
}

std::function<std::string(const tempfolder&)> fixture(const std::string& name) {
    return [name](const tempfolder&) { return fuzzfixture(name); };
}

std::function<std::string(const tempfolder&)> text(const std::string& name,
                                                   const std::string& bytes) {
    return [name, bytes](const tempfolder& folder) { return folder.write(name, bytes); };
}

std::function<std::string(const tempfolder&)> wide(const std::string& name) {
    return [name](const tempfolder& folder) {
        return nodelistdataset(folder, name, 100, 10000000);
    };
}

// Memory by hand: n x n Single cells with 24 bytes a row, the n x 3 coordinates likewise, and
// 32 bytes a vertex label; an n x 1 vector of 28 bytes a row; the newer matrices hold rows
// 0..nr of columns 0..nc.
const std::vector<readercase>& readercases() {
    static const std::vector<readercase> rows = {
        {"Pajek network into matrices", fixture("pajeknet-bigcount.net"), readnet, "2029953025",
         "8.1 GB"},
        // 2999999 Single cells, 3 million coordinate rows, and four copies of the labels.
        {"Pajek labels copied into the matrices", text("labels.net", "*Vertices 3000000 1\n"),
         readnet, "2999999", "408 MB"},
        // The vertices and the tie.
        {"Pajek vertices into the network", text("huge.net", "*Vertices 300000000\n*Arcs\n1 2\n"),
         readgraph, "300000001", ""},
        {"Pajek vertex count beyond every memory", fixture("pajeknet-vertices.net"), readgraph,
         "2147483647", ""},
        {"Pajek vector", fixture("pajekvec-alloc.vec"), readvector, "147483647", "4.1 GB"},
        {"Pajek partition", text("p.clu", "*Vertices 20000000\n1\n"), readvector, "20000000",
         "560 MB"},
        {"DL dataset", fixture("dlold-alloc.dl"), readdl, "79012223209924", "316049.2 GB"},
        {"older DL matrix", fixture("dlold-alloc.dl"), readolddl, "79012223209924",
         "316049.1 GB"},
        {"older DL network", fixture("dlold-pasteof.dl"), readnetwork, "175403536", "702 MB"},
        // The nodes of the rows and the column, and the one tie.
        {"DL two-mode network's nodes", text("thin.dl", "dl nr=1000000 nc=1\ndata:\n1\n"),
         readtwomode, "1000002", ""},
        {"dataset", wide("wide"),
         [](const std::string& fn) {
             ttbdataset ds;
             tsmat m;
             return kept(ds.load(fn, m, '?'));
         },
         "1000000000", "4.0 GB"},
        {"valued dataset",
         [](const tempfolder& folder) {
             return nodelistdataset5000(folder, "wide5", 32767, 32767);
         },
         [](const std::string& fn) {
             ttb5dataset ds;
             tsmat m;
             return kept(ds.load(fn, m, '?'));
         },
         "1073676289", "4.3 GB"},
        {"older dataset header", wide("wide"),
         [](const std::string& fn) {
             smatrix m;
             return kept(m.load(fn) == 0);
         },
         "1000000000", "4.0 GB"},
        {"dataset network", wide("wide"), readnetwork, "1000000000", "4.0 GB"},
        {"two-mode dataset network", wide("wide"),
         [](const std::string& fn) {
             networkfile = fn;
             return kept(loadtwomodedataset(0, 1e36f));
         },
         "1000000000", ""},
    };
    return rows;
}

TEST_F(DeclaredCounts, EveryReaderAsksBeforeItAllocatesAndNoKeepsTheNetwork) {
    // As on a machine with room for every count, so that each is asked about.
    allocationcap = std::numeric_limits<int64_t>::max();
    for (const readercase& row : readercases()) {
        SCOPED_TRACE(row.reader);
        testmessages().clear();
        errorcode = 0;
        readcode = 0;
        const std::string fn = row.file(folder);
        const std::clock_t start = std::clock();
        // The scripted service answers a question with its default button, No.
        try {
            EXPECT_FALSE(row.read(fn));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Asked first: the allocation would have taken seconds, or met the cap's message.
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 2.0);
        EXPECT_EQ(readcode, 1);
        const strings boxes = testmessages().boxtexts();
        ASSERT_FALSE(boxes.empty());
        // The older DL header complains of the stray bytes of dlold-alloc first.
        const std::string& asked = boxes.back();
        if (row.memory.empty()) {
            EXPECT_TRUE(asked.starts_with(question(fn, row.count, "").substr(0, asked.find("about"))))
                << asked;
            EXPECT_TRUE(asked.ends_with(" GB. Load it?") || asked.ends_with(" MB. Load it?"))
                << asked;
        } else {
            EXPECT_EQ(asked, question(fn, row.count, row.memory));
        }
        EXPECT_EQ(testmessages().record.back().buttons, boxbuttons::yesno);
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
        EXPECT_EQ(graph.nl, 1);
    }
}

// Answers Yes to a question, after the memory the user counted on has gone meanwhile (all but a
// kilobyte); records every box in the test double.
class yesbutshort : public messageservice {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        testmessages().box(kind, text, buttons);
        if (buttons != boxbuttons::yesno) return boxresult::ok;
        allocationcap = 1024;
        return boxresult::yes;
    }
    std::optional<std::string> askstring(const std::string& prompt) override {
        return testmessages().askstring(prompt);
    }
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string& text) override {
        return testmessages().inputquery(title, prompt, text);
    }
    void progress(const std::string&) override {}
    void processevents() override {}
};

TEST_F(DeclaredCounts, YesGoesOnToTheAllocationWhichTheCapStillGuards) {
    const std::string fn = fuzzfixture("pajekvec-alloc.vec");
    allocationcap = std::numeric_limits<int64_t>::max();
    yesbutshort user;
    const scopedmessageservice installed(&user);
    smatrix m;
    EXPECT_FALSE(readpajekvector(fn, m));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(),
              (strings{question(fn, "147483647", "4.1 GB"),
                       "Not enough memory for the vector of 147483647 \xC3\x97 1 in " + fn + "."}));
}

TEST_F(DeclaredCounts, OrdinaryFilesLoadWithoutAQuestion) {
    // 20,000 nodes of a DL edge list: a 1.6 GB matrix that a file of a million ties backs, as
    // the 630 MB of a ten-megabyte Pajek network of a million ties: neither asks. Only the
    // weighing is run here; the sizes are those of the readers' estimates.
    EXPECT_TRUE(declaredcountallowed("ties.dl", matrixweight(20000, 20000, 1600000000), 10000000));
    EXPECT_TRUE(declaredcountallowed("ties.net", matrixweight(1000000, 1, 630000000), 10000000));
    EXPECT_TRUE(readvector(folder.write("small.vec", "*Vertices 3\n1\n2\n3\n")));
    EXPECT_TRUE(testmessages().record.empty());
}

// ---- The whole load ----------------------------------------------------------------------------

// A 40-byte DL file of one group of n: every cell of the n x n matrix is 1, and a tie.
std::string onegroup(const tempfolder& folder, int32_t n) {
    const std::string count = std::to_string(n);
    return folder.write("group.dl", "DL n=" + count + " format=partition\ndata:\n1-" + count + "\n");
}

std::string refused(const std::string& sizes, const std::string& fn) {
    return "Not enough memory for the network of " + sizes + " in " + fn + ".";
}

double secondssince(std::clock_t start) {
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

TEST_F(DeclaredCounts, ANetworkWhoseNodesFitButWholeLoadDoesNotIsRefusedBeforeAnythingIsMade) {
    // The nodes alone fit the cap, as the network's own allocation weighs them; with their
    // labels and the colouring by label the load does not: on a machine of 24 GB a two-mode
    // header of 74876470 vertices in 16 bytes took it all. Here the cap is lowered to the
    // nodes of a million vertices.
    const struct {
        const char* what;
        const char* header;
        int32_t nattribs;
    } rows[] = {{"two-mode", "*Vertices 1000000 3\n", 2}, {"one-mode", "*Vertices 1000000\n", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testmessages().clear();
        allocationcap = TGraph::nodesbytes(1000000, row.nattribs);
        ASSERT_TRUE(TGraph::allocfits(1000000, 1, row.nattribs));
        const std::string fn = folder.write("gap.net", row.header);
        const std::clock_t start = std::clock();
        EXPECT_FALSE(readgraph(fn));
        EXPECT_LT(secondssince(start), 1.0);
        EXPECT_EQ(readcode, 1);
        EXPECT_EQ(testmessages().boxtexts(), strings{refused("1000000 \xC3\x97 0", fn)});
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
        EXPECT_EQ(graph.nl, 1);
        // Opened as the user opens it, the same.
        testmessages().clear();
        topenfile dialog;
        dialog.setname(fn);
        errorcode = 0;
        EXPECT_TRUE(dialog.run([](const std::string&) { return std::optional<std::string>(); }));
        EXPECT_NE(errorcode, 0);
        EXPECT_EQ(testmessages().boxtexts(), strings{refused("1000000 \xC3\x97 0", fn)});
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
        EXPECT_EQ(graph.nl, 1);
    }
}

TEST_F(DeclaredCounts, ALoadDeclinedOnceItsMatrixIsReadLeavesNoNetworkLoaded) {
    resetprogramstate();
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_FALSE(readnetwork(onegroup(folder, 2000)));
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);
    EXPECT_FALSE(networkloaded);
    EXPECT_EQ(networkversion, 0);
    EXPECT_EQ(graph.np, 0);
}

TEST_F(DeclaredCounts, TheTiesAMatrixMakesAreWeighedBeforeTheFirstIsAdded) {
    // 2000 x 2000 cells take 16 MB, below every threshold; every cell becomes a tie of about
    // 300 bytes: 1.2 GB of a 1-mode network (the diagonal left out), 1.0 GB of a 2-mode one.
    const std::string fn = onegroup(folder, 2000);
    const struct {
        const char* what;
        bool (*read)(const std::string&);
        const char* count;  // nodes and ties
        const char* memory;
        const char* sizes;  // nodes by ties
    } rows[] = {{"1-mode", readnetwork, "4000000", "1.2 GB", "2000 \xC3\x97 3998000"},
                {"2-mode", readtwomode, "4004000", "1.0 GB", "4000 \xC3\x97 4000000"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Room for everything: the user is asked, and No keeps the network.
        allocationcap = std::numeric_limits<int64_t>::max();
        testmessages().clear();
        EXPECT_FALSE(row.read(fn));
        EXPECT_EQ(readcode, 1);
        EXPECT_EQ(testmessages().boxtexts(), strings{question(fn, row.count, row.memory)});
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
        EXPECT_EQ(graph.nl, 1);
        // Room for the cells but not the ties: refused at once.
        allocationcap = int64_t{64} << 20;
        testmessages().clear();
        const std::clock_t start = std::clock();
        EXPECT_FALSE(row.read(fn));
        EXPECT_LT(secondssince(start), 2.0);
        EXPECT_EQ(readcode, 1);
        EXPECT_EQ(testmessages().boxtexts(), strings{refused(row.sizes, fn)});
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
        EXPECT_EQ(graph.nl, 1);
    }
}

TEST_F(DeclaredCounts, ALoadRefusedOnceItsMatrixIsReadGivesTheMatrixBackToTheSystem) {
    // 3000 x 3000 cells take 36 MB, read row by row; the ties they make are refused. Once the
    // message is shown the process is about as large as before the load (it kept all 36 MB).
    constexpr int64_t megabyte = int64_t{1} << 20;
    const std::string fn = onegroup(folder, 3000);
    for (bool (*read)(const std::string&) : {readnetwork, readtwomode}) {
        allocationcap = 64 * megabyte;
        releasefreedmemory();
        const int64_t before = statusbytes("VmRSS");
        testmessages().clear();
        const int64_t grown = peakgrowth([&] { EXPECT_FALSE(read(fn)); });
        ASSERT_EQ(testmessages().boxtexts().size(), 1u);
        EXPECT_TRUE(testmessages().boxtexts()[0].starts_with("Not enough memory for the network"));
        EXPECT_GT(grown, 30 * megabyte);
        // Under the address sanitizer the shadow of the freed cells, an eighth, stays.
        EXPECT_LT(statusbytes("VmRSS") - before, grown / 4);
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
    }
}

TEST_F(DeclaredCounts, AMatrixTheUserLetLoadIsNotAskedAboutAgainForItsFewTies) {
    // 8200 x 8200 cells (269 MB) from 38 bytes: asked once; the one tie adds little.
    allocationcap = std::numeric_limits<int64_t>::max();
    testmessages().boxanswers.push_back(boxresult::yes);
    const std::string fn = folder.write("sparse.dl", "DL n=8200 format=edgelist1\ndata:\n1 2\n");
    EXPECT_TRUE(readnetwork(fn));
    EXPECT_EQ(testmessages().boxtexts(), strings{question(fn, "67240000", "269 MB")});
    EXPECT_EQ(graph.np, 8200);
    EXPECT_EQ(graph.nl, 1);
}

TEST_F(DeclaredCounts, AnAllocationRefusedDuringTheBuildEndsInTheMessageWithTheNetworkAsItWas) {
    const struct {
        const char* what;
        std::function<std::string(const tempfolder&)> file;
        bool (*read)(const std::string&);
        const char* sizes;
    } rows[] = {
        {"Pajek network", text("big.net", "*Vertices 1000000\n*Arcs\n1 2\n"), readgraph,
         "1000000 \xC3\x97 1"},
        {"DL network", [](const tempfolder& f) { return onegroup(f, 2000); }, readnetwork,
         "2000 \xC3\x97 3998000"},
        {"DL two-mode network", [](const tempfolder& f) { return onegroup(f, 2000); },
         readtwomode, "4000 \xC3\x97 4000000"},
    };
    yesbutshort user;
    const scopedmessageservice installed(&user);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        allocationcap = std::numeric_limits<int64_t>::max();
        testmessages().clear();
        const std::string fn = row.file(folder);
        EXPECT_FALSE(row.read(fn));
        EXPECT_EQ(readcode, 1);
        const strings boxes = testmessages().boxtexts();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(boxes[0].ends_with(". Load it?")) << boxes[0];
        EXPECT_EQ(boxes[1], refused(row.sizes, fn));
        EXPECT_EQ(keysof(), (strings{"a", "b"}));
        EXPECT_EQ(tiesof(), strings{"a>b:1"});
    }
}

TEST_F(DeclaredCounts, ABatchRunAnswersNoWithoutAsking) {
    const std::string ds = nodelistdataset(folder, "wide", 100, 10000000);
    const std::string script =
        folder.write("run.txt", "loadtbx " + ds.substr(0, ds.size() - 4) + "\n");
    // The refused load is a failed command: the run answers false.
    EXPECT_FALSE(runbatch(script));
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_EQ(testing::readbytes(folder.path("run.log")),
              "Unable to load " + ds.substr(0, ds.size() - 4) + "\r\n");
    EXPECT_EQ(keysof(), (strings{"a", "b"}));
    EXPECT_FALSE(unattended);
}

}  // namespace
}  // namespace gravlin
