/*
 * Tests the Pajek readers and writers. readpajeknet fills an adjacency matrix and a coordinate
 * matrix, readpajekgraph fills a TGraph, readpajekvector fills a one-column matrix, and
 * savepajeknet and savepajekvector write out the global graph. Each test starts from
 * resetprogramstate with a fixed drawing area and its own temporary folder, and reads files
 * written there or taken from the fixture folders. Results are compared as ties and keys turned
 * into strings, as matrix cells, and as the message boxes recorded by testmessages. Several tests
 * load a good network first so that a later failing load can be shown to leave it untouched, and
 * the fuzz cases set allocationcap so that memory refusals happen on any machine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/usmatrix.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::readbytes;
using gravlin::testing::tempfolder;
using gravlin::testing::testmessages;
namespace fs = std::filesystem;

// Checked-in Pajek files; paths are built by appending a file name, so the trailing slash is
// needed.
const std::string fixtures = std::string(GRAVLIN_FIXTURES) + "/pajek/";

// Fixture shared by most tests here; the parameterised unread-section suite derives from it, so it
// gets the same reset and folder.
class Pajek : public ::testing::Test {
protected:
    void SetUp() override {
        resetprogramstate();
        // Every test sees the same 800 by 600 drawing area, whatever the previous test left in
        // drawrect.
        drawrect = TRect{0, 0, 800, 600};
    }
    // Resetting again after the test keeps the global graph, errorcode, separator, allocationcap
    // and recorded boxes from reaching the next test.
    void TearDown() override { resetprogramstate(); }

    // write(name, text) creates a file and returns its path, while path(name) only builds the
    // path; the missing-file tests rely on the latter.
    tempfolder folder;
};

// Ties of g as "from key>to key:weight in relation 1".
std::vector<std::string> tiesof(TGraph& g) {
    // Example: a tie from the node keyed "c" to the one keyed "a" with relation-1 weight 0.5 gives
    // "c>a:0.5"; a tie lacking an end shows "?" there.
    std::vector<std::string> out;
    for (int32_t k = 1; k <= g.nl; ++k) {
        TLink& l = *g.link(k);
        std::ostringstream s;
        // Default stream formatting prints at most six significant digits, so 2.5 appears as "2.5"
        // and not "2.500000".
        s << (l.f ? l.f->key : "?") << ">" << (l.t ? l.t->key : "?") << ":" << l.getweight(1);
        out.push_back(s.str());
    }
    return out;
}

// Node keys in node order 1..np, for comparison with an expected list.
std::vector<std::string> keysof(const TGraph& g) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= g.np; ++i) out.push_back(g.node(i)->key);
    return out;
}

// ---- Reading into matrices --------------------------------------------------------------------

struct netcase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* name;
    std::string text;
    int32_t n;
    // Listed as (row, column, value); if a cell is listed twice, the later entry wins, because the
    // expected-value loop keeps overwriting.
    std::vector<std::tuple<int32_t, int32_t, float>> cells;  // every other cell is 0
};

// Each case goes through readpajeknet, and every cell of the n by n matrix is compared, so a stray
// cell fails as surely as a missing one. Weights that are absent, unreadable or 1E38 all read as
// 1. Edges and Edgeslist mirror, Arcs and Arcslist do not. A list line is a source followed by
// targets and stops at the first bad word.
TEST_F(Pajek, ReadNetTieSectionsSetExactlyTheirCells) {
    const netcase cases[] = {
        {"edges weighted", "*Vertices 5\n*Edges\n3 5 2.5\n", 5, {{3, 5, 2.5F}, {5, 3, 2.5F}}},
        {"edges no weight", "*Vertices 5\n*Edges\n3 5\n", 5, {{3, 5, 1}, {5, 3, 1}}},
        {"edges bad weight", "*Vertices 5\n*Edges\n3 5 abc\n", 5, {{3, 5, 1}, {5, 3, 1}}},
        {"edges missing weight", "*Vertices 5\n*Edges\n3 5 1E38\n", 5, {{3, 5, 1}, {5, 3, 1}}},
        {"arcs one way", "*Vertices 3\n*Arcs\n1 2 0.5\n", 3, {{1, 2, 0.5F}}},
        {"arcslist is a list", "*Vertices 3\n*Arcslist\n1 2 3\n", 3, {{1, 2, 1}, {1, 3, 1}}},
        {"edgeslist mirrors", "*Vertices 2\n*Edgeslist\n1 2\n", 2, {{1, 2, 1}, {2, 1, 1}}},
        {"list ends at a bad word", "*Vertices 4\n*Arcslist\n1 2 x 4\n", 4, {{1, 2, 1}}},
        {"lines outside sections",
         "*Network x\n\n*Vertices 3\n\n*Arcs\n\n1 2 4\r\n",
         3,
         {{1, 2, 4}}},
        {"lower case, CR lines", "*vertices 2\r*arcs\r2 1 7\r", 2, {{2, 1, 7}}},
    };
    for (const netcase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is rewritten for each case, so no case depends on the previous one's
        // file.
        const std::string fn = folder.write("t.net", c.text);
        smatrix m, crd;
        // Starts true so that the reader has to clear it: none of these files carries coordinates.
        bool hascoords = true;
        ASSERT_TRUE(readpajeknet(fn, m, crd, hascoords));
        EXPECT_FALSE(hascoords);
        ASSERT_EQ(m.nr, c.n);
        ASSERT_EQ(m.nc, c.n);
        for (int32_t i = 1; i <= c.n; ++i) {
            for (int32_t j = 1; j <= c.n; ++j) {
                float want = 0;
                for (const auto& [r, k, v] : c.cells) {
                    if (r == i && k == j) want = v;
                }
                EXPECT_EQ(float(m.fget(i, j)), want) << i << "," << j;
            }
        }
        // Titles name the full path, which holds the temporary folder and so differs between runs.
        EXPECT_EQ(m.title, "Adjacency matrix from PAJEK file " + fn);
        EXPECT_EQ(crd.title, "Point coordinates from PAJEK file " + fn);
        // None of these inputs, odd ones included, may raise a message box.
        EXPECT_TRUE(testmessages().boxtexts().empty());
    }
}

// With "*Vertices 9 4", vertices 1..4 are rows and 5..9 are the five columns, so column j maps to
// j - 4. The arc "2 6 3" therefore sets cell (2,2) to 3, and the list "1 5 7" sets (1,1) and
// (1,3).
TEST_F(Pajek, ReadNetTwoModeRowsAreTheFirstVertices) {
    const std::string fn = folder.write("two.net",
                                        "*Vertices 9 4\n2 \"r2\"\n6 \"c6\"\n*Arcs\n2 6 3\n"
                                        "*Edgeslist\n1 5 7\n");
    smatrix m, crd;
    bool hascoords = false;
    ASSERT_TRUE(readpajeknet(fn, m, crd, hascoords));
    ASSERT_EQ(m.nr, 4);
    ASSERT_EQ(m.nc, 5);
    EXPECT_EQ(m.fget(2, 2), 3);
    // List lines map like arcs: column j - q, no mirror in a matrix that is not square.
    EXPECT_EQ(m.fget(1, 1), 1);
    EXPECT_EQ(m.fget(1, 3), 1);
    // Rows and columns without a vertex line are labelled with their vertex number, as "1", "4",
    // "5" and "9" show.
    EXPECT_EQ(m.rdvn.sget(1), "1");
    EXPECT_EQ(m.rdvn.sget(2), "r2");
    EXPECT_EQ(m.rdvn.sget(4), "4");
    EXPECT_EQ(m.cdvn.sget(1), "5");
    EXPECT_EQ(m.cdvn.sget(2), "c6");
    EXPECT_EQ(m.cdvn.sget(5), "9");
    EXPECT_EQ(m.title, "2-mode matrix from PAJEK file " + fn);
    // The coordinate matrix has one row for every vertex of both modes, 9 here.
    EXPECT_EQ(crd.nr, 9);
}

// A label written with doubled quotes loses them, an empty quoted label stays empty, and a third
// number fills the third coordinate column. One vertex line with coordinates is enough to set
// hascoords.
TEST_F(Pajek, ReadNetVertexLinesGiveLabelsAndCoordinates) {
    const std::string fn = folder.write(
        "v.net", "*Vertices 7\n7 \"\"abc\"\" 0.1 0.2\n1 \"\" 0.5 0.5\n3 \"c d\" 1 2 3\n");
    smatrix m, crd;
    bool hascoords = false;
    ASSERT_TRUE(readpajeknet(fn, m, crd, hascoords));
    EXPECT_TRUE(hascoords);
    EXPECT_EQ(crd.rdvn.sget(7), "abc");
    EXPECT_EQ(crd.fget(7, 1), 0.1F);
    EXPECT_EQ(crd.fget(7, 2), 0.2F);
    EXPECT_EQ(crd.rdvn.sget(1), "");
    EXPECT_EQ(crd.fget(1, 1), 0.5F);
    EXPECT_EQ(crd.fget(3, 3), 3);
    EXPECT_EQ(m.rdvn.sget(3), "c d");
    EXPECT_EQ(m.cdvn.sget(3), "c d");
    EXPECT_EQ(m.rdvn.sget(2), "2");  // no vertex line: its number
}

TEST_F(Pajek, ReadNetFailures) {
    const std::string missing = folder.path("none.net");
    smatrix m, crd;
    bool hascoords = false;
    EXPECT_FALSE(readpajeknet(missing, m, crd, hascoords));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Can't seem to open " + missing});

    testmessages().clear();
    const std::string bad = folder.write("bad.net", "*Network n\n*Vertices x\n1 a\n");
    EXPECT_FALSE(readpajeknet(bad, m, crd, hascoords));
    EXPECT_EQ(errorcode, 1);
    ASSERT_EQ(testmessages().boxtexts().size(), 1U);
    const std::string text = testmessages().boxtexts()[0];
    EXPECT_NE(text.find(bad), std::string::npos) << text;
    EXPECT_NE(text.find("line 2"), std::string::npos) << text;

    for (const char* header : {"*Vertices -1\n", "*Vertices 4 5\n", "*Vertices 4 0\n"}) {
        testmessages().clear();
        // A fresh box record for each header; the boxes themselves are not checked here, only the
        // refusal.
        EXPECT_FALSE(readpajeknet(folder.write("h.net", header), m, crd, hascoords)) << header;
    }
}

// vertex and tie numbers outside 1..n were used unchecked.
TEST_F(Pajek, NumbersOutsideTheVerticesAreSkipped) {
    // Vertex 12 lies beyond the 10 vertices, so its line and its coordinates are dropped, which is
    // why hascoords stays false. The arcs "0 3" and "3 99" are dropped, "11 1" drops its whole
    // list line, and "2 11 5" keeps only 2 to 5.
    const std::string fn =
        folder.write("r.net",
                     "*Vertices 10\n12 far 1 1\n3 c\n*Arcs\n0 3\n3 99\n3 4 2\n*Arcslist\n"
                     "11 1\n2 11 5\n");
    smatrix m, crd;
    bool hascoords = false;
    ASSERT_TRUE(readpajeknet(fn, m, crd, hascoords));
    EXPECT_FALSE(hascoords);
    EXPECT_EQ(crd.nr, 10);
    EXPECT_EQ(m.fget(3, 4), 2);
    EXPECT_EQ(m.fget(2, 5), 1);
    float sum = 0;
    for (int32_t i = 1; i <= 10; ++i) {
        for (int32_t j = 1; j <= 10; ++j) sum += float(m.fget(i, j));
    }
    // Only the two kept cells add up: 2 from the arc 3 to 4 plus 1 from the list tie 2 to 5.
    EXPECT_EQ(sum, 3);

    TGraph g;
    // The network reader skips the same numbers, and also raises no box.
    ASSERT_TRUE(readpajekgraph(fn, g, hascoords));
    EXPECT_TRUE(testmessages().boxtexts().empty());
    EXPECT_EQ(g.np, 10);
    EXPECT_EQ(g.node(3)->key, "c");
    EXPECT_EQ(tiesof(g), (std::vector<std::string>{"c>4:2", "2>5:1"}));
}

// ---- Reading into the network -----------------------------------------------------------------

// a second file was mixed into the network the first one left.
TEST_F(Pajek, ReadGraphReplacesTheNetwork) {
    // The first load leaves 5 ties: three arcs plus the one edge stored in both directions.
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(
        folder.write("five.net", "*Vertices 5\n*Arcs\n1 2\n2 3\n4 5\n*Edges\n1 5 2\n"), graph,
        hascoords));
    ASSERT_EQ(graph.np, 5);
    ASSERT_EQ(graph.nl, 5);
    ASSERT_TRUE(
        readpajekgraph(folder.write("three.net", "*Vertices 3\n1 a\n2 b\n3 c\n*Arcs\n3 1 0.5\n"),
                       graph, hascoords));
    EXPECT_EQ(graph.np, 3);
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tiesof(graph), std::vector<std::string>{"c>a:0.5"});
    ASSERT_EQ(graph.rlist.count(), 1);
    // A relation is named after the file's stem, "three" for three.net.
    EXPECT_EQ(graph.rlist[0], "three");
    EXPECT_EQ(graph.nr, 1);
    EXPECT_EQ(graph.currentrel, 1);
    EXPECT_EQ(graph.alist.count(), 1);

    // A file that fails to parse must leave the previous network, keys, ties and relation name,
    // exactly as they were.
    EXPECT_FALSE(readpajekgraph(folder.write("x.net", "*Vertices x\n1 q\n"), graph, hascoords));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tiesof(graph), std::vector<std::string>{"c>a:0.5"});
    EXPECT_EQ(graph.rlist[0], "three");

    // A missing file also leaves the network as it was.
    EXPECT_FALSE(readpajekgraph(folder.path("missing.net"), graph, hascoords));
    EXPECT_EQ(graph.np, 3);
}

// A section the readers do not know (Pajek writes dense and two-mode networks as *Matrix) was
// skipped in silence: its ties were lost and the load looked complete.
struct unreadcase {
    const char* name;
    std::string text;
    // Holds only the text after the file name, because the test prefixes the temporary path.
    std::string warned;  // the expected box after the file name; empty: none
};

// gtest prints a parameter through this on failure, so a failing case shows its name and not a
// byte dump.
void PrintTo(const unreadcase& c, std::ostream* os) {
    *os << c.name;
}

// Parameter cases reuse the Pajek fixture's reset and temporary folder.
class PajekUnreadSection : public Pajek, public ::testing::WithParamInterface<unreadcase> {};

// Only the first unknown section is named, in a single warning; the ties of known sections around
// it still load. Both readers must give the same single box, and the matrix gets only the cell
// (2,3) = 2.
TEST_P(PajekUnreadSection, OneWarningNamesTheFirstAndTheRestLoads) {
    const unreadcase& c = GetParam();
    const std::string fn = folder.write("dense.net", c.text);
    const std::vector<std::string> warned =
        c.warned.empty() ? std::vector<std::string>{} : std::vector<std::string>{fn + c.warned};

    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(fn, graph, hascoords));
    EXPECT_EQ(testmessages().boxtexts(), warned);
    if (!warned.empty()) {
        // The box must be a warning, not an error: the load itself succeeds.
        EXPECT_EQ(testmessages().record[0].kind, boxkind::warning);
    }
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tiesof(graph), std::vector<std::string>{"b>c:2"});

    testmessages().clear();
    smatrix m, crd;
    ASSERT_TRUE(readpajeknet(fn, m, crd, hascoords));
    EXPECT_EQ(testmessages().boxtexts(), warned);
    ASSERT_EQ(m.nr, 3);
    for (int32_t i = 1; i <= 3; ++i) {
        // fget returns a long double, so both expected values are given in that type.
        for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(m.fget(i, j), i == 2 && j == 3 ? 2.0L : 0.0L);
    }
}

// Three labelled vertices that take four lines; the line numbers in the expected warnings count
// them.
const std::string verticesabc = "*Vertices 3\n1 \"a\"\n2 \"b\"\n3 \"c\"\n";

INSTANTIATE_TEST_SUITE_P(
    Sections, PajekUnreadSection,
    ::testing::Values(
        unreadcase{"MatrixAfterArcs",
                   "*Network dense\n" + verticesabc + "*Arcs\n2 3 2\n*Matrix\n0 1 0\n0 0 1\n1 0 0\n",
                   ", line 8: the *Matrix section is not read; its ties are left out."},
        unreadcase{"SeveralRelationsNameOnlyTheFirst",
                   verticesabc + "*matrix :1 \"knows\"\n0 1 1\n0 0 0\n0 0 0\n*Arcs\n2 3 2\n"
                                 "*Matrix :2 \"likes\"\n0 0 0\n1 0 0\n0 0 0\n",
                   ", line 5: the *matrix section is not read; its ties are left out."},
        unreadcase{"NetworkNameAndCommentsAreSilent",
                   "% written by hand\n*Network dense\n" + verticesabc +
                       "% the ties\n*Arcs\n% one\n2 3 2\n",
                   ""}),
    [](const ::testing::TestParamInfo<unreadcase>& info) { return std::string(info.param.name); });

struct nonetworkcase {
    const char* name;
    std::string text;
    // Only the reason inside the parentheses; the test builds the rest of the message around it.
    std::string why;  // inside the message's parentheses
};

// An empty or binary .net emptied the network without a word, or after one warning.
TEST_F(Pajek, AFileWithoutANetworkEndsInItsMessageBeforeAnythingChanges) {
    // Every row must end in a single error box and a false return before the network changes, so a
    // known two-node network is loaded first.
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(folder.write("two.net", "*Vertices 2\n1 a\n2 b\n*Arcs\n1 2\n"),
                               graph, hascoords));
    // An extra relation added by hand must also survive, so a rejected file cannot even rebuild
    // the relation list.
    graph.rlist.add("second");
    // Sections that count as the start of a network; any other first section is named in the
    // message.
    const std::string known = "one of *Vertices, *Arcs, *Edges, *Arcslist, *Edgeslist";
    const nonetworkcase rows[] = {
        {"empty", "", "no vertices and no ties"},
        {"blank lines", "\r\n  \r\n\t\r\n", "no vertices and no ties"},
        {"no vertices", "*Vertices 0\r\n", "no vertices and no ties"},
        {"a name only", "*Network kite\n", "no vertices and no ties"},
        {"ties that are no ties", "*Arcs\nx y\n1\n", "no vertices and no ties"},
        {"text without sections", "Hello\nworld\n", "no vertices and no ties"},
        {"another section first", "*Dyads\n1 2\n" + verticesabc + "*Arcs\n2 3 2\n",
         "its first section, *Dyads on line 1, is not " + known},
        {"a name, then a matrix", "*Network n\ntitle\n*Matrix\n0 1\n1 0\n",
         "no vertices and no ties"},
        {"binary", std::string("\x7F" "ELF\x02\x01\n*\xFF\xFE \0\x03\n*\x01 x\n", 19),
         "its first section, *\xC3\xBF\xC3\xBE on line 2, is not " + known},
        {"a long first word is cut",
         "*" + std::string(60, 'w') + "\n",
         "its first section, *" + std::string(39, 'w') + " on line 1, is not " + known},
    };
    for (const nonetworkcase& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string fn = folder.write("bad.net", row.text);
        // Both readers must give this exact text, so a change in wording has to go through both.
        const std::vector<std::string> message{fn + " holds no Pajek network (" + row.why + ")."};
        testmessages().clear();
        EXPECT_FALSE(readpajekgraph(fn, graph, hascoords));
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(), message);
        EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
        EXPECT_EQ(keysof(graph), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(tiesof(graph), std::vector<std::string>{"a>b:1"});
        EXPECT_EQ(graph.rlist.commatext(), "two,second");

        testmessages().clear();
        smatrix m, crd;
        EXPECT_FALSE(readpajeknet(fn, m, crd, hascoords));
        EXPECT_EQ(testmessages().boxtexts(), message);
        // The matrix reader must not leave a partly filled matrix behind.
        EXPECT_FALSE(m.hasval());
    }
}

// A vertex count with no ties still counts as a network; unlisted vertices get their numbers as
// keys, and no box at all is raised.
TEST_F(Pajek, NetworksOfVerticesAloneOrAfterANameStillLoad) {
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(folder.write("lone.net", "*Network lone\n*Vertices 3\n"), graph,
                               hascoords));
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(testmessages().record.empty());
}

// vertices without a vertex line made no node, and ties to them a box each.
TEST_F(Pajek, UnlistedVerticesBecomeNodes) {
    // Vertices with no vertex line still become nodes whose key, label and first attribute are
    // their number, so ties to vertex 4 load without a box.
    bool hascoords = true;
    ASSERT_TRUE(readpajekgraph(fixtures + "igraph_plain.net", graph, hascoords));
    EXPECT_FALSE(hascoords);
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(graph.node(4)->labeltext, "4");
    EXPECT_EQ(graph.node(4)->getattrib(0), "4");
    EXPECT_EQ(tiesof(graph), (std::vector<std::string>{"1>2:1", "2>3:1", "4>1:1"}));
    EXPECT_EQ(graph.rlist[0], "igraph_plain");
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

// coordinates that place every node on one spot counted as coordinates.
TEST_F(Pajek, CoordinatesCountOnlyWhenTheyPlaceNodes) {
    // The network reader counts coordinates only when they place the nodes apart. This networkx
    // file's coordinates do not, so hascoords stays false, while the file written by this program
    // counts.
    bool hascoords = true;
    ASSERT_TRUE(readpajekgraph(fixtures + "networkx_directed.net", graph, hascoords));
    EXPECT_FALSE(hascoords);
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"a", "b", "c d", "iso"}));
    EXPECT_EQ(tiesof(graph), (std::vector<std::string>{"a>b:2.5", "b>c d:1"}));
    EXPECT_EQ(graph.rlist[0], "networkx_directed");

    ASSERT_TRUE(readpajekgraph(fixtures + "gravlin_written.net", graph, hascoords));
    EXPECT_TRUE(hascoords);
    // The matrix reader still reports any coordinate word.
    smatrix m, crd;
    // The matrix reader sets hascoords on any coordinate word, so the two readers differ here on
    // purpose of the assertions.
    ASSERT_TRUE(readpajeknet(fixtures + "networkx_directed.net", m, crd, hascoords));
    EXPECT_TRUE(hascoords);
}

// list sections added weights to a relation that did not exist.
TEST_F(Pajek, ListOnlyFileNamesItsRelation) {
    // A file whose only ties are in list sections still gets a relation named after its stem; each
    // tie ends up with two weight entries.
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(folder.write("lists.net", "*Vertices 3\n*Arcslist\n1 2 3\n"), graph,
                               hascoords));
    ASSERT_EQ(graph.rlist.count(), 1);
    EXPECT_EQ(graph.rlist[0], "lists");
    EXPECT_EQ(graph.nr, 1);
    EXPECT_EQ(tiesof(graph), (std::vector<std::string>{"1>2:1", "1>3:1"}));
    for (int32_t k = 1; k <= graph.nl; ++k) EXPECT_EQ(graph.link(k)->weights.size(), 2U);

    // A file with vertices and no ties makes no relation at all, and currentrel drops to 0.
    ASSERT_TRUE(readpajekgraph(folder.write("novertex.net", "*Vertices 2\n"), graph, hascoords));
    EXPECT_EQ(graph.rlist.count(), 0);
    EXPECT_EQ(graph.currentrel, 0);
    EXPECT_EQ(graph.nl, 0);
}

// "*Vertices 5 2" adds a "*Mode" attribute that becomes current: nodes 1 and 2 get mode "1" and
// the partition colour 1, nodes 3 to 5 get "2". Edges are stored in both directions.
TEST_F(Pajek, ReadGraphTwoModeAndEdges) {
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(folder.write("two.net", "*Vertices 5 2\n*Edges\n1 3 2\n2 5\n"),
                               graph, hascoords));
    ASSERT_EQ(graph.alist.count(), 2);
    EXPECT_EQ(graph.alist[1], "*Mode");
    EXPECT_EQ(graph.currentattr, 1);
    const char* modes[] = {"1", "1", "2", "2", "2"};
    for (int32_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(graph.node(i)->getattrib(1), modes[i - 1]);
        EXPECT_EQ(graph.node(i)->color, partitioncolor(i <= 2 ? 1 : 2)) << i;
    }
    EXPECT_EQ(tiesof(graph), (std::vector<std::string>{"1>3:2", "3>1:2", "2>5:1", "5>2:1"}));
}

// In a one-mode file, nodes are coloured by label class in order of first appearance: both "a"
// nodes get colour 1 and "b" gets colour 2; no attribute becomes current.
TEST_F(Pajek, ReadGraphOneModeColoursByLabel) {
    bool hascoords = false;
    ASSERT_TRUE(
        readpajekgraph(folder.write("c.net", "*Vertices 3\n1 a\n2 b\n3 a\n"), graph, hascoords));
    EXPECT_EQ(graph.node(1)->color, partitioncolor(1));
    EXPECT_EQ(graph.node(2)->color, partitioncolor(2));
    EXPECT_EQ(graph.node(3)->color, partitioncolor(1));
    EXPECT_EQ(graph.currentattr, 0);
}

// The same fixture through both readers: the mirrored edges in the network must match the
// symmetric matrix cell by cell.
TEST_F(Pajek, IgraphEdgesFixtureBothReaders) {
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(fixtures + "igraph_edges.net", graph, hascoords));
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(tiesof(graph), (std::vector<std::string>{"x>y:3", "y>x:3", "y>z:4", "z>y:4"}));
    smatrix m, crd;
    ASSERT_TRUE(readpajeknet(fixtures + "igraph_edges.net", m, crd, hascoords));
    const float want[3][3] = {{0, 3, 0}, {3, 0, 4}, {0, 4, 0}};
    for (int32_t i = 1; i <= 3; ++i) {
        for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(m.fget(i, j), want[i - 1][j - 1]);
    }
}

// hascoords starts true, so the reader must clear it for a file without usable coordinates.
TEST_F(Pajek, NetworkxUndirectedFixture) {
    bool hascoords = true;
    ASSERT_TRUE(readpajekgraph(fixtures + "networkx_undirected.net", graph, hascoords));
    EXPECT_FALSE(hascoords);
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(tiesof(graph), (std::vector<std::string>{"1>2:1", "2>1:1", "2>3:0.5", "3>2:0.5"}));
}

// ---- Writing a network ------------------------------------------------------------------------

// Node i of graph at (x, y) with key and label.
void putnode(int32_t i, const std::string& label, int32_t x, int32_t y) {
    // The label serves as both key and label text.
    graph.buildpoint(i, label, label);
    graph.node(i)->x = x;
    graph.node(i)->y = y;
}

// The network whose save is gravlin_written.net: node 3 ("h") hidden.
void buildwrittennetwork() {
    // Hidden node 3 carries a tie from node 1, so the written file shows what happens to hidden
    // nodes and their ties. The non-ASCII label checks that UTF-8 bytes pass through.
    graph.alist.add("ID");
    graph.rlist.add("r");
    graph.nr = 1;
    putnode(1, "a", 100, 50);
    putnode(2, "b c", 300, 250);
    putnode(3, "h", 0, 0);
    putnode(4, "Zo\xC3\xAB", 500, 450);
    graph.node(3)->active = false;
    graph.addlink(1, 2, 1, 2.5F);
    graph.addlink(2, 4, 1, 0.25F);
    graph.addlink(1, 3, 1, 1);
    graph.currentrel = 1;
}

// The saved bytes must equal the checked-in file exactly, line ends included. With currentrel set
// to 0 the ties are written with weight 1 and hidden node 3 is left out, so node 4 is written as
// vertex 3. The tie 2 to 4 thus appears as "2 3", in numbers right-aligned to seven places and
// lines ended by CR LF.
TEST_F(Pajek, WriteMatchesTheCheckedInFile) {
    buildwrittennetwork();
    const std::string fn = folder.path("out.net");
    savepajeknet(fn);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(readbytes(fn), readbytes(fixtures + "gravlin_written.net"));

    graph.currentrel = 0;
    savepajeknet(fn);
    const std::string text = readbytes(fn);
    EXPECT_NE(text.find("*Arcs\r\n      1      2 1\r\n      2      3 1\r\n"), std::string::npos)
        << text;
}

// What networkx made of gravlin_written.net and gravlin_quote.net, checked in beside them.
struct otherreading {
    std::vector<std::string> vertices;
    // Kept in tiesof's form so the two lists compare directly.
    std::vector<std::string> arcs;  // "from>to:weight"
};

// Parses the tab-separated record of another program's reading: "vertex" lines give labels and
// "arc" lines give from, to and weight. Shorter lines and other kinds are ignored, and a missing
// file yields an empty record.
otherreading readrecord(const std::string& name) {
    otherreading r;
    std::ifstream in(fixtures + name);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string w; std::getline(s, w, '\t');) f.push_back(w);
        if (f.size() >= 2 && f[0] == "vertex") r.vertices.push_back(f[1]);
        if (f.size() >= 4 && f[0] == "arc") {
            // Weights as this program shows them, for comparison with tiesof.
            std::ostringstream t;
            // Going through stof and the default stream formatting turns a weight written as
            // "2.50" into "2.5", the same text tiesof makes.
            t << f[1] << ">" << f[2] << ":" << std::stof(f[3]);
            r.arcs.push_back(t.str());
        }
    }
    return r;
}

// What networkx read from the written file must equal the available part of the network: labels of
// available nodes only and ties for which linkavail holds, in order. The program's own reader must
// agree with both.
TEST_F(Pajek, OtherReadersSeeTheAvailablePart) {
    buildwrittennetwork();
    const otherreading nx = readrecord("gravlin_written_networkx.txt");
    std::vector<std::string> labels;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) labels.push_back(graph.node(i)->labeltext);
    }
    EXPECT_EQ(nx.vertices, labels);
    std::vector<std::string> available;
    const std::vector<std::string> all = tiesof(graph);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (graph.linkavail(k)) available.push_back(all[std::size_t(k - 1)]);
    }
    EXPECT_EQ(nx.arcs, available);

    // And our own reader of the checked-in file agrees with both.
    bool hascoords = false;
    TGraph g;
    ASSERT_TRUE(readpajekgraph(fixtures + "gravlin_written.net", g, hascoords));
    EXPECT_EQ(keysof(g), labels);
    EXPECT_EQ(tiesof(g), available);
}

// Inner quotes are dropped on writing, so the label "say "hi"" comes back as "say hi" from both
// networkx and this reader.
TEST_F(Pajek, WriteDropsInnerQuotes) {
    putnode(1, "say \"hi\"", 0, 0);
    putnode(2, "b", 10, 10);
    graph.rlist.add("r");
    graph.nr = 1;
    graph.addlink(1, 2, 1, 1);
    graph.currentrel = 1;
    const std::string fn = folder.path("q.net");
    savepajeknet(fn);
    EXPECT_EQ(readbytes(fn), readbytes(fixtures + "gravlin_quote.net"));
    EXPECT_EQ(readrecord("gravlin_quote_networkx.txt").vertices,
              (std::vector<std::string>{"say hi", "b"}));
    TGraph g;
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(fn, g, hascoords));
    EXPECT_EQ(g.node(1)->labeltext, "say hi");
}

// Weights must survive within 0.00005, since the file holds them as text. Coordinates are compared
// only as the pairwise order of x and of y, not as values; the relation takes the new file's stem,
// "round".
TEST_F(Pajek, SaveThenReadGivesTheSameNetwork) {
    putnode(1, "n1", 40, 300);
    putnode(2, "n2", 200, 10);
    putnode(3, "n3", 120, 500);
    putnode(4, "n4", 700, 90);
    graph.rlist.add("r");
    graph.nr = 1;
    graph.addlink(1, 2, 1, 0.12345F);
    graph.addlink(3, 1, 1, 7);
    graph.addlink(4, 2, 1, -2.5F);
    graph.currentrel = 1;
    const std::string fn = folder.path("round.net");
    savepajeknet(fn);
    TGraph g;
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(fn, g, hascoords));
    EXPECT_TRUE(hascoords);
    EXPECT_EQ(keysof(g), keysof(graph));
    ASSERT_EQ(g.nl, 3);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(g.link(k)->f->key, graph.link(k)->f->key);
        EXPECT_EQ(g.link(k)->t->key, graph.link(k)->t->key);
        EXPECT_NEAR(g.link(k)->getweight(1), graph.link(k)->getweight(1), 0.00005);
    }
    ASSERT_EQ(g.rlist.count(), 1);
    EXPECT_EQ(g.rlist[0], "round");
    for (int32_t i = 1; i <= 4; ++i) {
        for (int32_t j = 1; j <= 4; ++j) {
            EXPECT_EQ(g.node(i)->x < g.node(j)->x, graph.node(i)->x < graph.node(j)->x);
            EXPECT_EQ(g.node(i)->y < g.node(j)->y, graph.node(i)->y < graph.node(j)->y);
        }
    }
}

// Both writers must report a file they cannot create with the same box, set errorcode 1 and leave
// no file behind.
TEST_F(Pajek, WritersReportAFileTheyCannotCreate) {
    putnode(1, "a", 0, 0);
    graph.alist.add("ID");
    const std::string fn = folder.path("no/such/folder/x.net");
    savepajeknet(fn);
    EXPECT_EQ(errorcode, 1);
    savepajekvector(fn, 0, 0);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>(2, "Unable to open output file " + fn));
    EXPECT_FALSE(fs::exists(fn));
}

// ---- Partition and vector files ---------------------------------------------------------------

// Nodes 1..values.size() with attribute "v" := values; the listed nodes hidden.
void buildattributenetwork(const std::vector<std::string>& values, std::vector<int32_t> hidden) {
    // Attribute 0 is "ID" and attribute 1 is "v", the one the vector tests write.
    graph.alist.add("ID");
    graph.alist.add("v");
    for (int32_t i = 1; i <= int32_t(values.size()); ++i) {
        putnode(i, "n" + std::to_string(i), 0, 0);
        graph.node(i)->safeputattrib(1, values[std::size_t(i - 1)]);
    }
    for (int32_t h : hidden) graph.node(h)->active = false;
}

// Text values are numbered by first appearance over all nodes, hidden ones included, while only
// available nodes are written. With "m", "f", "x", "m" and node 2 hidden, the codes are m=1, f=2,
// x=3, so the file holds 1, 3, 1. An attribute index of -1 takes currentattr and gives the same
// file.
TEST_F(Pajek, VectorCodesTextsByFirstAppearanceOverAllNodes) {
    buildattributenetwork({"m", "f", "x", "m"}, {2});
    const std::string fn = folder.path("p.clu");
    savepajekvector(fn, 1, 0);
    EXPECT_EQ(readbytes(fn), "*Vertices 3\r\n1\r\n3\r\n1\r\n");
    graph.currentattr = 1;
    savepajekvector(fn, -1, 0);
    EXPECT_EQ(readbytes(fn), "*Vertices 3\r\n1\r\n3\r\n1\r\n");
}

// Numeric values are written as they stand, without the leading blanks and without reformatting,
// so "1E-6" stays "1E-6"; reading the file back gives the same floats.
TEST_F(Pajek, VectorNumbersKeepTheirValues) {
    buildattributenetwork({"0.5", "-3", "     0.125", "1E-6", "250"}, {});
    const std::string fn = folder.path("v.vec");
    savepajekvector(fn, 1, 0);
    EXPECT_EQ(readbytes(fn), "*Vertices 5\r\n0.5\r\n-3\r\n0.125\r\n1E-6\r\n250\r\n");
    smatrix m;
    ASSERT_TRUE(readpajekvector(fn, m));
    ASSERT_EQ(m.nr, 5);
    ASSERT_EQ(m.nc, 1);
    const float want[] = {0.5F, -3, 0.125F, 1e-6F, 250};
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(float(m.fget(i, 1)), want[i - 1]);
}

// the vector and network writers followed the decimal separator, which the readers
// split words at.
TEST_F(Pajek, WritersUseThePointWhateverTheSeparator) {
    // With ',' as the decimal separator the writers still write '.', so the files read back right
    // whether the reader runs under '.' or ','.
    buildattributenetwork({"0.5", "2"}, {});
    graph.rlist.add("r");
    graph.nr = 1;
    graph.addlink(1, 2, 1, 2.5F);
    graph.currentrel = 1;
    decimalseparator = ',';
    const std::string vec = folder.path("s.vec"), net = folder.path("s.net");
    savepajekvector(vec, 1, 0);
    savepajeknet(net);
    decimalseparator = '.';
    smatrix v;
    ASSERT_TRUE(readpajekvector(vec, v));
    EXPECT_EQ(v.fget(1, 1), 0.5F);
    EXPECT_EQ(v.fget(2, 1), 2);
    decimalseparator = ',';
    TGraph g;
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(net, g, hascoords));
    decimalseparator = '.';
    EXPECT_EQ(tiesof(g), std::vector<std::string>{"n1>n2:2.5"});
}

// A blank line before the header is allowed and blank value lines are skipped, so 1.5, 2 and 3
// fill rows 1 to 3. Row 4 keeps the missing-value mark, a number of at least 1e37.
TEST_F(Pajek, ReadVectorShortFileLeavesRowsMissing) {
    const std::string fn = folder.write("short.vec", "\n*Vertices 4\n1.5\n\n2\n3\n");
    smatrix m;
    ASSERT_TRUE(readpajekvector(fn, m));
    ASSERT_EQ(m.nr, 4);
    EXPECT_EQ(m.fget(1, 1), 1.5);
    EXPECT_EQ(m.fget(3, 1), 3);
    EXPECT_GE(m.fget(4, 1), 1e37);
}

TEST_F(Pajek, ReadVectorBadFiles) {
    smatrix m;
    const std::string missing = folder.path("none.vec");
    EXPECT_FALSE(readpajekvector(missing, m));
    ASSERT_EQ(testmessages().boxtexts().size(), 1U);
    EXPECT_NE(testmessages().boxtexts()[0].find(missing), std::string::npos);

    const struct {
        std::string text, where;
    } cases[] = {
        {"*Vertices x\n1\n", "line 1"},
        {"*Vertices -2\n", "line 1"},
        {"*Vertices\n", "line 1"},
        {"\n\n", "line 2"},
        {"\n*Vertices 3\n1\n\nabc\n", "line 5"},
    };
    for (const auto& c : cases) {
        const std::string fn = folder.write("bad.vec", c.text);
        try {
            readpajekvector(fn, m);
            // Reached only if no exception was thrown, which is itself the failure.
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(fn), std::string::npos) << what;
            EXPECT_NE(what.find(c.where), std::string::npos) << what;
        }
    }
}

// ---- Counts from fuzzed files ------------------------------------------------------------------

// The memory message of a refused load.
std::vector<std::string> memorymessage(const std::string& what, const std::string& sizes,
                                       const std::string& fn) {
    // The sizes text is built by each test, with the multiplication sign in UTF-8 between the two
    // counts.
    return {"Not enough memory for " + what + " of " + sizes + " in " + fn + "."};
}

// Fuzz fixtures sit in their own folder, outside the Pajek fixtures.
std::string fuzzfixture(const std::string& name) {
    return std::string(GRAVLIN_FIXTURES) + "/fuzz/" + name;
}

TEST_F(Pajek, AVertexCountBeyondMemoryEndsInTheMessageAndKeepsTheNetwork) {
    // pajeknet-vertices: *Vertices 2147483647 asked for 64 GiB of labels. On a machine of
    // 1 GiB both readers refuse their whole load, the matrix and the network; the network stays
    // as it was.
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(folder.write("two.net", "*Vertices 2\n1 a\n2 b\n*Arcs\n1 2\n"),
                               graph, hascoords));
    // A cap of 1 GiB makes the refusal the same on any machine, however much memory it has.
    allocationcap = int64_t{1} << 30;
    const std::string fn = fuzzfixture("pajeknet-vertices.net");
    smatrix m, crd;
    EXPECT_FALSE(readpajeknet(fn, m, crd, hascoords));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(),
              memorymessage("the matrix", "2147483647 \xC3\x97 2147483647", fn));
    testmessages().clear();
    EXPECT_FALSE(readpajekgraph(fn, graph, hascoords));
    EXPECT_EQ(testmessages().boxtexts(),
              memorymessage("the network", "2147483647 \xC3\x97 0", fn));
    EXPECT_EQ(keysof(graph), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tiesof(graph), std::vector<std::string>{"a>b:1"});
}

// The matrix reader refuses the 45055 by 45055 matrix under the cap, while the network reader must
// load the same count within ten seconds and raise no box.
TEST_F(Pajek, ALargeCountSizesTheMatrixOnlyWithinMemoryAndTheGraphQuickly) {
    // pajeknet-bigcount: *Vert 45055 in 11 bytes took 14 s and 1.5 GB. The n x n matrix is
    // refused on a machine of 1 GiB; the network of 45055 unlisted vertices is legitimate and
    // loads at once.
    allocationcap = int64_t{1} << 30;
    const std::string fn = fuzzfixture("pajeknet-bigcount.net");
    smatrix m, crd;
    bool hascoords = false;
    EXPECT_FALSE(readpajeknet(fn, m, crd, hascoords));
    EXPECT_EQ(testmessages().boxtexts(),
              memorymessage("the matrix", "45055 \xC3\x97 45055", fn));
    testmessages().clear();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(readpajekgraph(fn, graph, hascoords));
    // The ten-second bound is loose on purpose against slow machines; it still catches the
    // slowness the comment above records.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(graph.np, 45055);
    EXPECT_TRUE(testmessages().record.empty());
}

TEST_F(Pajek, AVectorCountBeyondMemoryEndsInTheMessage) {
    // pajekvec-alloc: a count of 147483647 (after a control character that separates words)
    // sized an n x 1 matrix, one allocation a row.
    allocationcap = int64_t{1} << 30;
    const std::string fn = fuzzfixture("pajekvec-alloc.vec");
    smatrix m;
    EXPECT_FALSE(readpajekvector(fn, m));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(), memorymessage("the vector", "147483647 \xC3\x97 1", fn));
    // A refused vector leaves the matrix holding no values.
    EXPECT_FALSE(m.hasval());
}

// Four significant digits, with the third argument setting the least number of exponent digits:
// 12346 gives "1.235E4" with 0, "1.235E04" with 2 and "1.235E0004" with 7. Very small or large
// values switch to exponent form, 0.00001 to "1E-5" while 0.0001 stays plain, and 9999.6 rounds up
// to "1E4".
TEST(PajekGeneralText, FourSignificantDigits) {
    const struct {
        long double x;
        int32_t digits;
        const char* text;
    } cases[] = {
        {0.123456L, 0, "0.1235"}, {1234.56L, 0, "1235"},    {2.5L, 0, "2.5"},
        {12346, 0, "1.235E4"},    {12346, 7, "1.235E0004"}, {12346, 2, "1.235E04"},
        {12345, 0, "1.234E4"},  // an exact half rounds to even, as the general float text does
        {0.00001L, 0, "1E-5"},    {0.0001L, 0, "0.0001"},   {0, 7, "0"},
        {-0.5L, 0, "-0.5"},       {1e38L, 0, "1E38"},       {3, 7, "3"},
        {9999.6L, 0, "1E4"},      {100, 0, "100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pajekgeneraltext(c.x, 4, c.digits), c.text) << double(c.x);
    }
}

}  // namespace
}  // namespace gravlin
