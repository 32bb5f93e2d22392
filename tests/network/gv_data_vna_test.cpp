/*
 * Exercises the VNA reader and writer (loadvna, savevna) and the attribute-table loader against
 * files written into a temporary folder, checking the global graph and program settings they
 * change. Each test starts from a reset program state with a fixed 800 by 600 drawing area,
 * 20-pixel margins and random seed 1, so random node placement repeats exactly. The networkstate
 * snapshot lets failure tests show that a failed load changes nothing, and lets round-trip tests
 * compare a saved network with its reload. Later fixtures load attribute tables on top of a small
 * network, and build large, randomly spelled networks whose loaded nodes, ties and properties are
 * checked against plain linear scans.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"
#include "graphtext.h"

namespace gravlin {
namespace {

using gravlin::testing::attributeof;
using gravlin::testing::keysof;
using gravlin::testing::readbytes;
using gravlin::testing::relationsof;
using gravlin::testing::tempfolder;
using gravlin::testing::testmessages;
using gravlin::testing::tiesof;
namespace fs = std::filesystem;
using strings = std::vector<std::string>;

// Fixture files are read from the vna subfolder of the directory the build supplies in
// GRAVLIN_FIXTURES; the trailing slash lets tests append a bare file name.
const std::string fixtures = std::string(GRAVLIN_FIXTURES) + "/vna/";

// Base fixture for every test here; the graph and settings it touches are program-wide globals, so
// it resets them before and after each test to keep tests independent.
class VnaFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that the drawing area, margins and seed set below are not
        // overwritten by it.
        resetprogramstate();
        // Node positions in the loading tests are checked to the pixel, and those pixels follow
        // from this area, the 20-pixel margins and seed 1 together; changing any of them changes
        // the expected coordinates.
        drawrect = TRect{0, 0, 800, 600};
        leftmargin = rightmargin = topmargin = bottommargin = 20;
        randseed = 1;
    }
    // Resetting again after the test keeps settings a test changed, such as ignoremissing,
    // ignorereflexive or olderbuild, from reaching the next test even when the test stopped early.
    void TearDown() override { resetprogramstate(); }

    // Each test gets its own folder; write returns the full path of the file it writes, while path
    // only builds a path, which lets tests name files that do not exist.
    tempfolder folder;
};

// Lists attribute names in graph.alist order, index 0 first, so they compare directly with a
// header row.
strings attributenamesof() {
    strings out;
    for (int32_t a = 0; a < graph.alist.count(); ++a) out.push_back(graph.alist[a]);
    return out;
}

// Everything a load gives that a save and load again must give back.
struct networkstate {
    // Keys, ties and relations come from the shared test helpers as strings; labels, attributes
    // and the look vectors hold one entry per node or tie in index order.
    strings keys, labels, attribnames, ties, relations;
    std::vector<strings> attributes;
    // Each inner vector is a fixed sequence of drawing fields, so two states match only when every
    // field matches in the same position.
    std::vector<std::vector<int32_t>> nodelooks, tielooks;
    int32_t np = 0, nl = 0, nr = 0;
};

// Builds a snapshot from the global graph, walking nodes 1 to np and links 1 to nl, since both are
// numbered from 1.
networkstate stateof() {
    networkstate s;
    s.keys = keysof();
    s.ties = tiesof();
    s.relations = relationsof();
    s.attribnames = attributenamesof();
    s.np = graph.np;
    s.nl = graph.nl;
    s.nr = graph.nr;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        s.labels.push_back(p.labeltext);
        strings attrs;
        // Every column in alist is read for every node, so each inner vector's length equals the
        // attribute count.
        for (int32_t a = 0; a < graph.alist.count(); ++a) {
            std::string v = p.getattrib(a);
            // Values are kept padded and saved trimmed.
            const auto b = v.find_first_not_of(' ');
            // Only leading blanks are removed, and an all-blank value becomes the empty string;
            // for example "        12" becomes "12" and " " becomes "".
            attrs.push_back(b == std::string::npos ? "" : v.substr(b));
        }
        s.attributes.push_back(attrs);
        // The field order must stay the same between snapshots; shape is an enum and is cast, and
        // active is stored as 1 or 0 so it fits the integer vector.
        s.nodelooks.push_back({p.x, p.y, p.color, int32_t(p.shape), p.size, p.font.size,
                               p.font.color, p.gapx, p.gapy, p.active ? 1 : 0, p.rimsize,
                               p.rimcolor});
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink& l = *graph.link(k);
        // Same idea for ties: colour, size, head colour, head size and active as 1 or 0.
        s.tielooks.push_back({l.color, l.size, l.headcolor, l.headsize, l.active ? 1 : 0});
    }
    return s;
}

// Uses EXPECT rather than ASSERT so a mismatch reports every differing part, not only the first
// one.
void expectsamestate(const networkstate& a, const networkstate& b) {
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.attribnames, b.attribnames);
    EXPECT_EQ(a.attributes, b.attributes);
    EXPECT_EQ(a.nodelooks, b.nodelooks);
    EXPECT_EQ(a.ties, b.ties);
    EXPECT_EQ(a.tielooks, b.tielooks);
    EXPECT_EQ(a.relations, b.relations);
    EXPECT_EQ(a.np, b.np);
    EXPECT_EQ(a.nl, b.nl);
    EXPECT_EQ(a.nr, b.nr);
}

// ---- Loading ------------------------------------------------------------------------------------

TEST_F(VnaFile, MinimalTieFileGivesNodesTiesAndFileRelation) {
    // With only a tie section, nodes are made from the FROM and TO columns, and one relation named
    // after the file with a leading asterisk gives each tie weight 1.
    const std::string fn = folder.write("net.vna", "*Tie data\nFROM TO\na b\nb c\n");
    ASSERT_TRUE(loadvna(fn));
    EXPECT_EQ(keysof(), (strings{"a", "b", "c"}));
    EXPECT_EQ(tiesof(), (strings{"a>b:1", "b>c:1"}));
    EXPECT_EQ(relationsof(), (strings{"*net.vna"}));
    EXPECT_EQ(graph.nr, 1);
    EXPECT_EQ(graph.currentrel, 1);
    // vnafile keeps the path just loaded; the empty-name reload below depends on it.
    EXPECT_EQ(vnafile, fn);
    // The random draws within the picture less its 20-pixel margins, moved inside them.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{43, 502}, {173, 172}, {530, 198}};
    // Nodes sort as a, b, c, so node i has the i-th key and ID i; with no node data each label is
    // its key.
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(graph.node(i)->x, expected[std::size_t(i) - 1].first) << i;
        EXPECT_EQ(graph.node(i)->y, expected[std::size_t(i) - 1].second) << i;
        EXPECT_EQ(graph.node(i)->labeltext, graph.node(i)->key);
        EXPECT_EQ(graph.node(i)->ID, i);
    }
    // Without node data, attribute 0 holds each node's key.
    EXPECT_EQ(attributeof(0), (strings{"a", "b", "c"}));
    // Once for the ties, once for the refresh.
    EXPECT_EQ(networkversion, 2);
    EXPECT_TRUE(networkloaded);
    // Progress lines name the file first and then each section as it is processed.
    EXPECT_EQ(testmessages().progresslines,
              (strings{"Reading file " + fn, "Processing *Tie data"}));
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(VnaFile, EmptyNameReloadsTheStoredFile) {
    vnafile = folder.write("net.vna", "*Tie data\nFROM TO\nx y\n");
    // An empty name makes loadvna read the path already stored in vnafile.
    ASSERT_TRUE(loadvna(""));
    EXPECT_EQ(keysof(), (strings{"x", "y"}));
}

// Keys sort as text ignoring letter case, so "10" comes before "2" and "A1" before "a_" because
// '1' sorts before '_'; IDs that differ only in case collapse into one node keeping the first
// spelling, so Bob, bob and BOB give one "Bob".
TEST_F(VnaFile, NodesOrderedByIdIgnoringCase) {
    const std::vector<std::pair<std::string, strings>> cases = {
        {"1\n2\n10\n", {"1", "10", "2"}},
        {"9\n10\nb\nA1\na_\nB2\n", {"10", "9", "A1", "a_", "b", "B2"}},
        {"Bob\nbob\n BOB \nann\n", {"ann", "Bob"}},
    };
    // Each case writes the same file name again, and each load replaces the previous network.
    for (const auto& [ids, keys] : cases) {
        ASSERT_TRUE(loadvna(folder.write("n.vna", "*Node data\nID\n" + ids)));
        EXPECT_EQ(keysof(), keys) << ids;
    }
}

// The tie's "bob" finds the node "Bob" from the node data, so the tie uses that spelling and no
// new node is made; "a" sorts before "Bob".
TEST_F(VnaFile, TieRowInAnotherCaseFindsTheNode) {
    ASSERT_TRUE(loadvna(folder.write("n.vna", "*Node data\nID\nBob\n*Tie data\nFROM TO\nbob a\n")));
    EXPECT_EQ(keysof(), (strings{"a", "Bob"}));
    EXPECT_EQ(tiesof(), (strings{"Bob>a:1"}));
}

// A "?" ID becomes the key "Unknown" in both sections; Unknown sorts after b, so it is node 2, and
// its numeric value 1 is right-aligned in ten characters.
TEST_F(VnaFile, QuestionMarkIdsBecomeUnknown) {
    ASSERT_TRUE(loadvna(folder.write("n.vna", "*Node data\nID v\n? 1\n*Tie data\nFROM TO\n? b\n")));
    EXPECT_EQ(keysof(), (strings{"b", "Unknown"}));
    EXPECT_EQ(tiesof(), (strings{"Unknown>b:1"}));
    EXPECT_EQ(graph.node(2)->getattrib(1), "         1");
}

// Numeric cells are stored right-aligned to width 10, text cells as written; the quoted cell keeps
// its inner blank.
TEST_F(VnaFile, NodeDataBecomesPaddedAttributes) {
    ASSERT_TRUE(loadvna(
        folder.write("n.vna", "*Node data\nID name\n12 \"Ann Lee\"\n*Tie data\nFROM TO\n12 z\n")));
    EXPECT_EQ(attributenamesof(), (strings{"ID", "name"}));
    // currentattr points at the last attribute column, index 1 here.
    EXPECT_EQ(graph.currentattr, 1);
    EXPECT_EQ(graph.node(1)->key, "12");
    EXPECT_EQ(graph.node(1)->getattrib(0), "        12");
    EXPECT_EQ(graph.node(1)->getattrib(1), "Ann Lee");
    // A node without a node data row keeps its padded key and blank attributes.
    EXPECT_EQ(graph.node(2)->getattrib(0), "z");
    // The blank value is a single space, which the snapshot's trimming turns into an empty string.
    EXPECT_EQ(graph.node(2)->getattrib(1), " ");
}

// Header names match without regard to case, so "Age" fills the same attribute as "age" and the
// later column's 31 replaces 30; currentattr is 2, the last of the three attributes.
TEST_F(VnaFile, RepeatedHeadersFillOneAttributeEach) {
    ASSERT_TRUE(loadvna(folder.write("n.vna", "*Node data\nID age Age sex\np 30 31 m\n")));
    EXPECT_EQ(attributenamesof(), (strings{"ID", "age", "sex"}));
    EXPECT_EQ(graph.currentattr, 2);
    EXPECT_EQ(graph.node(1)->getattrib(1), "        31");
    EXPECT_EQ(graph.node(1)->getattrib(2), "m");
}

// When ID is not the first column, attributes keep header order, name as 0 and ID as 1, while
// nodes are still sorted by key, so "3" with Ben comes before "7" with Ann.
TEST_F(VnaFile, AttributesFollowHeaderOrderWhenIdIsNotFirst) {
    ASSERT_TRUE(loadvna(folder.write("n.vna", "*Node data\nname ID\nAnn 7\nBen 3\n")));
    EXPECT_EQ(attributenamesof(), (strings{"name", "ID"}));
    EXPECT_EQ(keysof(), (strings{"3", "7"}));
    EXPECT_EQ(attributeof(0), (strings{"Ben", "Ann"}));
    EXPECT_EQ(attributeof(1), (strings{"         3", "         7"}));
}

// Property headers match regardless of case and order, and "id" names the key column; each other
// column sets one node field.
TEST_F(VnaFile, NodePropertiesAppliedByHeader) {
    ASSERT_TRUE(
        loadvna(folder.write("n.vna",
                             "*Node properties\n"
                             "SIZE id shortlabel Y x color shape active rimsize rimcolor gapx gapy "
                             "labelsize labelcolor\n"
                             "12 a first 10.5 7.5 255 2 false 4 65280 -3 6 14 16711680\n"
                             "\"\" b second \"\" 1 \"\" \"\" 0 \"\" \"\" \"\" \"\" \"\" \"\"\n")));
    const tnode& a = *graph.node(1);
    EXPECT_EQ(a.size, 12);
    EXPECT_EQ(a.labeltext, "first");
    EXPECT_EQ(a.x, 8);   // 7.5 rounds to even
    EXPECT_EQ(a.y, 10);  // 10.5 rounds to even
    EXPECT_EQ(a.color, 255);
    // Shape code 2 gives shsquare.
    EXPECT_EQ(a.shape, shsquare);
    EXPECT_FALSE(a.active);
    EXPECT_EQ(a.rimsize, 4);
    EXPECT_EQ(a.rimcolor, 65280);
    EXPECT_EQ(a.gapx, -3);
    EXPECT_EQ(a.gapy, 6);
    EXPECT_EQ(a.font.size, 14);
    EXPECT_EQ(a.font.color, 16711680);
    // Empty cells leave the node's own values.
    const tnode& b = *graph.node(2);
    // A default-made node supplies the values that empty cells leave unchanged.
    const tnode fresh;
    EXPECT_EQ(b.size, fresh.size);
    EXPECT_EQ(b.labeltext, "second");
    // The given x of 1 is kept even though it lies inside the 20-pixel margin.
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 172);  // drawn at random within the margins
    EXPECT_EQ(b.color, fresh.color);
    // "0" reads as false for active.
    EXPECT_FALSE(b.active);
    EXPECT_EQ(b.rimcolor, fresh.rimcolor);
}

// With both columns present, labeltext sets the label even though shortlabel comes first in the
// header.
TEST_F(VnaFile, LabeltextWinsOverShortlabel) {
    ASSERT_TRUE(
        loadvna(folder.write("n.vna", "*Node properties\nID shortlabel labeltext\na s L\n")));
    EXPECT_EQ(graph.node(1)->labeltext, "L");
}

// Relations named in the header come first and the file relation last; each tie string lists its
// weights in that relation order.
TEST_F(VnaFile, RelationValuesMissingAndShifted) {
    const std::string text = "*Tie data\nFROM TO r1 r2\na b 2 abc\na c \"\" 1E38\nb c,,4\n";
    ASSERT_TRUE(loadvna(folder.write("n.vna", text)));
    EXPECT_EQ(relationsof(), (strings{"r1", "r2", "*n.vna"}));
    // A value that is no number reads as missing and is not stored; ",," makes no empty field.
    EXPECT_EQ(tiesof(), (strings{"a>b:2,0,1", "a>c:0,0,1", "b>c:4,0,1"}));
    // With ignoremissing off, link 1's "abc" is stored as 1E38, the same value link 2 reads from
    // its literal "1E38".
    ignoremissing = false;
    ASSERT_TRUE(loadvna(folder.write("n.vna", text)));
    EXPECT_EQ(graph.link(1)->getweight(2), 1E38f);
    EXPECT_EQ(graph.link(2)->getweight(2), 1E38f);
}

// At the reset value of ignorereflexive a row from a node to itself is dropped; turning it off
// keeps a>a as its own tie.
TEST_F(VnaFile, ReflexiveRowsSkippedWhileIgnored) {
    const std::string text = "*Tie data\nFROM TO\na a\na b\n";
    ASSERT_TRUE(loadvna(folder.write("n.vna", text)));
    EXPECT_EQ(tiesof(), (strings{"a>b:1"}));
    ignorereflexive = false;
    ASSERT_TRUE(loadvna(folder.write("n.vna", text)));
    EXPECT_EQ(tiesof(), (strings{"a>a:1", "a>b:1"}));
}

// With node data only, no relation and no ties are made, and networkversion rises only once.
TEST_F(VnaFile, WithoutTieDataNoRelation) {
    ASSERT_TRUE(loadvna(folder.write("n.vna", "*Node data\nID\na\nb\nc\n")));
    EXPECT_EQ(graph.np, 3);
    EXPECT_EQ(graph.nl, 0);
    EXPECT_EQ(graph.nr, 0);
    EXPECT_EQ(graph.currentrel, 0);
    EXPECT_TRUE(relationsof().empty());
    // No tie slots for every pair of nodes.
    EXPECT_LE(graph.links.length(), 2);
    EXPECT_EQ(networkversion, 1);
}

// Tie property rows that follow the tie data row for row apply every column, head colour and head
// size included.
TEST_F(VnaFile, RowAlignedTiePropertiesApplyHeadLooks) {
    ASSERT_TRUE(
        loadvna(folder.write("n.vna",
                             "*Tie data\nFROM TO\na b\nc c\nb c\n"
                             "*Tie properties\nFROM TO color size headcolor headsize active\n"
                             "a b 255 3 65280 12 0\nc c 1 1 1 1 0\nb c \"\" 2 \"\" 7 -1\n")));
    // The reflexive c c row makes no tie, so two ties remain and the c c property row has nothing
    // to set.
    ASSERT_EQ(graph.nl, 2);
    const TLink& ab = *graph.link(1);
    EXPECT_EQ(ab.color, 255);
    EXPECT_EQ(ab.size, 3);
    EXPECT_EQ(ab.headcolor, 65280);
    EXPECT_EQ(ab.headsize, 12);
    EXPECT_FALSE(ab.active);
    const TLink& bc = *graph.link(2);
    const TLink fresh;
    EXPECT_EQ(bc.color, fresh.color);
    EXPECT_EQ(bc.size, 2);
    EXPECT_EQ(bc.headcolor, fresh.headcolor);
    EXPECT_EQ(bc.headsize, 7);
    // An active value of -1 reads as true.
    EXPECT_TRUE(bc.active);
}

// Property rows in another order or spelling are matched by their two ends ignoring case, and each
// goes to the last tie with those ends.
TEST_F(VnaFile, ReorderedTiePropertiesApplyToTheLastMatchingTie) {
    ASSERT_TRUE(
        loadvna(folder.write("n.vna",
                             "*Tie data\nFROM TO\na b\nb c\na b\nc c\n"
                             "*Tie properties\nFROM TO color size headcolor headsize active\n"
                             "c c 5 5 5 5 0\nB C 77 4 1 1 0\nA b 255 x 65280 12 false\n")));
    // Three ties: a>b, b>c and a second a>b; the reflexive c c row is dropped.
    ASSERT_EQ(graph.nl, 3);
    const TLink fresh;
    const TLink& first = *graph.link(1);
    // The first a>b gets nothing, because the "A b" row goes to the later duplicate, link 3.
    EXPECT_EQ(first.color, fresh.color);
    EXPECT_TRUE(first.active);
    const TLink& bc = *graph.link(2);
    EXPECT_EQ(bc.color, 77);
    EXPECT_EQ(bc.size, 4);
    // The writer's 0 is a number: the tie stays inactive.
    EXPECT_FALSE(bc.active);
    // Head looks are not applied in this form.
    EXPECT_EQ(bc.headcolor, fresh.headcolor);
    EXPECT_EQ(bc.headsize, fresh.headsize);
    const TLink& last = *graph.link(3);
    EXPECT_EQ(last.color, 255);
    EXPECT_EQ(last.size, fresh.size);  // "x" keeps the size
    EXPECT_FALSE(last.active);
}

// In reordered rows active accepts any number, where only zero is false, and words, where "no" is
// false and an unknown word such as "maybe" is true; the row-aligned form rejects such words, as
// the bad-cell test shows.
TEST_F(VnaFile, TolerantActiveWordsInReorderedRows) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"0", false}, {"-1", true}, {"2.5", true}, {"no", false}, {"TRUE", true}, {"maybe", true}};
    for (const auto& [text, active] : cases) {
        ASSERT_TRUE(loadvna(folder.write("n.vna",
                                         "*Tie data\nFROM TO\na b\nb a\n*Tie properties\n"
                                         "FROM TO active\nb a " +
                                             text + "\na b 0\n")));
        // Link 2 is b>a, which only the first property row sets; the trailing "a b 0" row keeps
        // the rows out of tie order.
        EXPECT_EQ(graph.link(2)->active, active) << text;
    }
}

// ---- Failures leave the network as it was ------------------------------------------------------

TEST_F(VnaFile, UnopenableFileLeavesTheNetwork) {
    ASSERT_TRUE(loadvna(folder.write("old.vna", "*Tie data\nFROM TO\na b\nb c\n")));
    const networkstate before = stateof();
    const int32_t version = networkversion;
    testmessages().clear();
    const std::string missing = folder.path("missing.vna");
    // A path that cannot be opened fails with one box message and leaves the graph, its snapshot
    // and networkversion as they were.
    EXPECT_FALSE(loadvna(missing));
    EXPECT_EQ(testmessages().boxtexts(), (strings{"Can't seem to open " + missing}));
    expectsamestate(before, stateof());
    EXPECT_EQ(networkversion, version);
}

// A file without any table section the loader reads is no network, however it is named.
TEST_F(VnaFile, FileWithoutVnaSectionIsAnErrorAndChangesNothing) {
    // Arbitrary binary bytes; sizeof junk - 1 drops the array's terminating zero while keeping the
    // embedded zero bytes in the string.
    const char junk[] = "\x7f" "ELF\x02\x01\x01\x00\x00\x00\x2a\x00\xff\x10\x80*\x00";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"binary", std::string(junk, sizeof junk - 1)},
        {"plain text", "a b\nb c\n"},
        {"comments only", "// *Node data\n//*Tie data\n"},
        {"unknown section", "*Network kite\n*Matrix\n0 1\n1 0\n"},
        {"section without a table", "*Title\nkite\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Each case loads a good network first so the failed load has something to leave alone.
        ASSERT_TRUE(loadvna(folder.write("old.vna", "*Node data\nID v\na 1\n*Tie data\nFROM TO\na b\n")));
        const networkstate before = stateof();
        const int32_t version = networkversion;
        testmessages().clear();
        // errorcode is zeroed so that the check below shows this failed load set it to 1.
        errorcode = 0;
        const std::string fn = folder.write("bad.vna", text);
        EXPECT_FALSE(loadvna(fn));
        EXPECT_EQ(errorcode, 1);
        EXPECT_EQ(testmessages().boxtexts(),
                  (strings{fn + " holds no VNA data (no *node data or *tie data section)."}));
        // Exactly one message is shown, and it is an error box.
        ASSERT_EQ(testmessages().record.size(), 1u);
        EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
        expectsamestate(before, stateof());
        EXPECT_EQ(networkversion, version);
    }
}

// A cell that cannot be read as its column's type ends the load with one message before the graph
// changes, for node properties and for row-aligned tie properties alike.
TEST_F(VnaFile, BadCellEndsTheLoadBeforeAnyChange) {
    const std::vector<std::tuple<std::string, std::string>> cases = {
        {"*Node properties\nID rimsize\nq abc\n", "'abc' is not a valid integer value."},
        {"*Node properties\nID x\nq 1.5.2\n", "'1.5.2' is not a valid number value."},
        {"*Node properties\nID active\nq maybe\n", "'maybe' is not a valid boolean value."},
        {"*Tie data\nFROM TO\nq r\n*Tie properties\nFROM TO size\nq r z\n",
         "'z' is not a valid integer value."},
        {"*Tie data\nFROM TO\nq r\n*Tie properties\nFROM TO active\nq r yes\n",
         "'yes' is not a valid boolean value."},
    };
    for (const auto& [text, error] : cases) {
        ASSERT_TRUE(
            loadvna(folder.write("old.vna", "*Node data\nID v\na 1\n*Tie data\nFROM TO\na b\n")));
        const networkstate before = stateof();
        const int32_t version = networkversion;
        testmessages().clear();
        const std::string fn = folder.write("bad.vna", text);
        EXPECT_FALSE(loadvna(fn)) << text;
        EXPECT_EQ(testmessages().boxtexts(), (strings{"Error in " + fn + ": " + error}));
        expectsamestate(before, stateof());
        EXPECT_EQ(networkversion, version);
    }
}

// ---- Text encodings -----------------------------------------------------------------------------

TEST_F(VnaFile, Windows1252FileReadsAsUtf8) {
    // The fixture is in a single-byte code page, and its keys and values come back as UTF-8.
    ASSERT_TRUE(loadvna(fixtures + "cp1252.vna"));
    EXPECT_EQ(keysof(), (strings{"bob", "Zo\xC3\xAB"}));
    EXPECT_EQ(graph.node(2)->getattrib(1), "Ren\xC3\xA9" "e");
    // The tie's "zoË" finds "Zoë" through the code page's letter case.
    EXPECT_EQ(tiesof(), (strings{"Zo\xC3\xAB>bob:1"}));
}

// Builds a UTF-16 little-endian file: the FF FE signature, then each code point as two bytes, low
// byte first, which holds for code points below 0x10000 such as these.
TEST_F(VnaFile, Utf16FileWithSignatureReads) {
    const std::string text = "*Tie data\r\nFROM TO\r\nZo\xC3\xAB b\r\n";
    std::string bytes = "\xFF\xFE";
    for (char32_t c : toutf32(text)) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    ASSERT_TRUE(loadvna(folder.write("u16.vna", bytes)));
    EXPECT_EQ(keysof(), (strings{"b", "Zo\xC3\xAB"}));
}

// ---- Saving -------------------------------------------------------------------------------------

TEST_F(VnaFile, SaveLayoutUnderBothDelimiters) {
    // Both saves must match stored fixtures byte for byte; the third savevna argument chooses
    // blank or comma separation, as the fixture names show.
    ASSERT_TRUE(loadvna(fixtures + "twonodes.vna"));
    savevna(folder.path("blank.vna"), 0, 0);
    savevna(folder.path("comma.vna"), 0, 1);
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(readbytes(folder.path("blank.vna")),
              readbytes(fixtures + "twonodes_saved_blank.vna"));
    EXPECT_EQ(readbytes(folder.path("comma.vna")),
              readbytes(fixtures + "twonodes_saved_comma.vna"));
}

TEST_F(VnaFile, OlderBuildWritesActiveAsWords) {
    ASSERT_TRUE(loadvna(fixtures + "twonodes.vna"));
    // olderbuild changes how active is written; it is cleared right after the save so the reload
    // below runs with it off.
    olderbuild = true;
    savevna(folder.path("older.vna"), 0, 0);
    olderbuild = false;
    EXPECT_EQ(readbytes(folder.path("older.vna")),
              readbytes(fixtures + "twonodes_saved_older.vna"));
    // Those words read back.
    graph.node(1)->active = false;
    ASSERT_TRUE(loadvna(folder.path("older.vna")));
    EXPECT_TRUE(graph.node(1)->active);
}

TEST_F(VnaFile, SaveLoadSaveRoundTrip) {
    // The whole round trip runs once per delimiter, blank then comma.
    for (int32_t delimiter : {0, 1}) {
        ASSERT_TRUE(
            loadvna(folder.write("src.vna",
                                 "*Node data\nID name age\n"
                                 "a \"Ann Lee\" 30\nb \"\" 41\n\"c d\" Zo\xC3\xAB 7\n"
                                 "*Node properties\nID x y color shape size labeltext active\n"
                                 "a 10 20 255 3 9 A 0\n"
                                 "*Tie data\nFROM TO friend advice\n"
                                 "a b 0.123456 1\nb \"c d\" 2.5 \"\"\na \"c d\" 123456 -1E-7\n"
                                 "*Tie properties\nFROM TO color size headcolor headsize active\n"
                                 "a b 1 2 3 4 0\nb \"c d\" 5 6 7 8 -1\na \"c d\" 9 1 2 3 -1\n")));
        // The label is emptied before saving to check that an empty label is written and read back
        // as empty rather than replaced by the key.
        graph.node(1)->labeltext.clear();
        const std::string first = folder.path("first.vna"), second = folder.path("second.vna");
        savevna(first, 0, delimiter);
        // The snapshot is taken after the save, from the network that was saved.
        const networkstate saved = stateof();
        ASSERT_TRUE(loadvna(first));
        networkstate loaded = stateof();
        // The file relation takes the new file's name; the weights come back with 5 digits.
        EXPECT_EQ(loaded.relations, (strings{"friend", "advice", "*first.vna"}));
        EXPECT_EQ(loaded.ties, (strings{"a>b:0.123460002243519,1,1",
                                        "b>c d:2.5,0,1", "a>c d:123460,-1.0000000116861E-7,1"}));
        // Relations and ties are checked above, so they are copied over before comparing
        // everything else.
        loaded.relations = saved.relations;
        loaded.ties = saved.ties;
        expectsamestate(saved, loaded);
        EXPECT_EQ(graph.node(2)->getattrib(1), "");   // an empty value stays empty
        EXPECT_EQ(graph.node(1)->labeltext, "");      // and so does an empty label
        EXPECT_EQ(graph.node(3)->getattrib(1), "Zo\xC3\xAB");
        savevna(second, 0, delimiter);
        // A second save of the reloaded network gives the same bytes, so the format is stable
        // after one round trip.
        EXPECT_EQ(readbytes(first), readbytes(second)) << delimiter;
    }
}

// The second savevna argument chooses what is written: 0 keeps every node and all four ties, 1
// leaves out the inactive node h with its tie, 2 writes those nodes and no ties, and 3 also leaves
// out the inactive and the dead tie.
TEST_F(VnaFile, WhatChoosesNodesAndTies) {
    const std::vector<std::tuple<int32_t, strings, strings>> cases = {
        {0, {"a", "b", "c", "h"}, {"a>b:1", "b>h:2", "a>c:3", "c>a:4"}},
        {1, {"a", "b", "c"}, {"a>b:1", "a>c:3", "c>a:4"}},
        {2, {"a", "b", "c"}, {}},
        {3, {"a", "b", "c"}, {"a>b:1"}},
    };
    const std::string out = folder.path("out.vna");
    for (const auto& [what, keys, ties] : cases) {
        ASSERT_TRUE(
            loadvna(folder.write("src.vna", "*Tie data\nFROM TO w\na b 1\nb h 2\na c 3\nc a 4\n")));
        // h hidden; tie a>c inactive; tie c>a deleted.
        graph.node(4)->active = false;
        graph.link(3)->active = false;
        graph.link(4)->alive = false;
        savevna(out, what, 0);
        ASSERT_TRUE(loadvna(out));
        EXPECT_EQ(keysof(), keys) << what;
        strings got;
        for (int32_t k = 1; k <= graph.nl; ++k) {
            TLink& l = *graph.link(k);
            // Each tie is rebuilt as from>to:weight of relation 1 so the expectations can be
            // written as text.
            got.push_back(l.f->key + ">" + l.t->key + ":" + FloatToStr(l.getweight(1)));
        }
        EXPECT_EQ(got, ties) << what;
    }
}

TEST_F(VnaFile, WeightsWrittenWithThePointWhateverTheSeparator) {
    ASSERT_TRUE(loadvna(folder.write("src.vna", "*Tie data\nFROM TO w\na b 2.5\nb a 0.5\n")));
    // With a comma decimal separator and the comma delimiter, weights must still be written with a
    // point, so 2.5 appears after the quoted ends and reads back as one value.
    decimalseparator = ',';
    savevna(folder.path("out.vna"), 0, 1);
    ASSERT_TRUE(loadvna(folder.path("out.vna")));
    decimalseparator = '.';
    EXPECT_NE(readbytes(folder.path("out.vna")).find("\"a\",\"b\",2.5\r\n"), std::string::npos);
    EXPECT_EQ(tiesof(), (strings{"a>b:2.5,1", "b>a:0.5,1"}));
}

// Weights are written with at most five significant digits, no trailing zeros and a capital E
// exponent for large values; for example 123456 becomes 1.2346E5 and 0.123456 becomes 0.12346.
TEST_F(VnaFile, WeightTexts) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.123456f, "0.12346"}, {2.5f, "2.5"}, {123456.0f, "1.2346E5"}, {1E38f, "1E38"},
        {-3.0f, "-3"}, {0.0f, "0"}};
    for (const auto& [w, text] : cases) {
        ASSERT_TRUE(loadvna(folder.write("src.vna", "*Tie data\nFROM TO w\na b 1\n")));
        graph.link(1)->safeputweight(1, w);
        savevna(folder.path("out.vna"), 0, 0);
        EXPECT_NE(readbytes(folder.path("out.vna")).find("\"a\" \"b\" " + text + "\r\n"),
                  std::string::npos)
            << text;
    }
}

// When the only relation is the file relation, ties are saved with an empty relation list in the
// header and no weight column; reloading gives weight 1 under the new file's name.
TEST_F(VnaFile, NoRelationToWriteKeepsTheTies) {
    ASSERT_TRUE(loadvna(folder.write("src.vna", "*Tie data\nFROM TO\na b\n")));
    ASSERT_EQ(relationsof(), (strings{"*src.vna"}));
    savevna(folder.path("out.vna"), 0, 1);
    const std::string text = readbytes(folder.path("out.vna"));
    EXPECT_NE(text.find("*Tie data\r\nFROM TO \r\n\"a\",\"b\"\r\n"), std::string::npos);
    ASSERT_TRUE(loadvna(folder.path("out.vna")));
    EXPECT_EQ(tiesof(), (strings{"a>b:1"}));
    EXPECT_EQ(relationsof(), (strings{"*out.vna"}));
}

// Saving into a folder that does not exist sets errorcode to 1, shows one message and creates no
// file; with olderbuild the message has other wording and errorcode is only checked to be nonzero.
TEST_F(VnaFile, UncreatableFileWritesNothing) {
    ASSERT_TRUE(loadvna(folder.write("src.vna", "*Tie data\nFROM TO\na b\n")));
    testmessages().clear();
    const std::string fn = folder.path("no/such/folder/out.vna");
    savevna(fn, 0, 0);
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(testmessages().boxtexts(), (strings{"Unable to open output file " + fn}));
    EXPECT_FALSE(fs::exists(fn));
    testmessages().clear();
    olderbuild = true;
    savevna(fn, 0, 0);
    olderbuild = false;
    EXPECT_NE(errorcode, 0);
    EXPECT_EQ(testmessages().boxtexts(),
              (strings{"ERROR: Unable to open file " + fn + " for OUTPUT."}));
}

// ---- Attribute tables ---------------------------------------------------------------------------

class VnaAttributeTable : public VnaFile {
protected:
    // Loads the chain a, b, c before each attribute test and clears the messages that load left.
    void SetUp() override {
        VnaFile::SetUp();
        ASSERT_TRUE(loadvna(folder.write("net.vna", "*Tie data\nFROM TO\na b\nb c\n")));
        testmessages().clear();
    }
};

// Rows in the same order as the nodes are read by position with no message; the lowercase id
// column is taken as the ID and not kept as an attribute.
TEST_F(VnaAttributeTable, ByPositionWhenLabelsAgree) {
    attributefile = folder.write("attr.vna", "*Node data\nid age\na 30\nb 40\nc 50\n");
    ASSERT_TRUE(loadattributetable());
    EXPECT_EQ(attributenamesof(), (strings{"age"}));
    EXPECT_EQ(attributeof(0), (strings{"30", "40", "50"}));
    EXPECT_EQ(graph.currentattr, 0);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(VnaAttributeTable, ByLabelWhenShuffled) {
    attributefile = folder.write("attr.vna", "*Node data\nID age\nc 50\na 30\nb 40\n");
    ASSERT_TRUE(loadattributetable());
    EXPECT_EQ(attributeof(0), (strings{"30", "40", "50"}));
    EXPECT_EQ(testmessages().boxtexts(),
              (strings{"Attributes loaded by matching row labels with network node labels."}));
}

// Node b has no row, so its value is "?", and a warning box is shown while the load still
// succeeds.
TEST_F(VnaAttributeTable, PartlyMatchingLabelsWarnAndMarkMissingRows) {
    attributefile = folder.write("attr.vna", "*Node data\nID age\nc 50\na 30\n");
    ASSERT_TRUE(loadattributetable());
    EXPECT_EQ(attributeof(0), (strings{"30", "?", "50"}));
    EXPECT_EQ(testmessages().boxtexts(),
              (strings{"The labels in the attribute data do not wholly match up with network. "
                       "Data may be wrong. Danger."}));
}

// With no label matching, the load fails and no attribute is added.
TEST_F(VnaAttributeTable, NoMatchingLabelFails) {
    attributefile = folder.write("attr.vna", "*Node data\nID age\nx 1\ny 2\n");
    EXPECT_FALSE(loadattributetable());
    EXPECT_EQ(testmessages().boxtexts(),
              (strings{"Labels in attribute file do not match labels in network at all."}));
    EXPECT_TRUE(attributenamesof().empty());
}

// Every column but the ID column becomes an attribute in header order, and rows are placed by
// label: Ben's row has ID a, so node a gets "Ben".
TEST_F(VnaAttributeTable, EveryColumnButTheIdColumn) {
    attributefile =
        folder.write("attr.vna", "*Node data\nname id age\nAnn c 50\nBen a 30\nCat b 40\n");
    ASSERT_TRUE(loadattributetable());
    EXPECT_EQ(attributenamesof(), (strings{"name", "age"}));
    EXPECT_EQ(attributeof(0), (strings{"Ben", "Cat", "Ann"}));
    EXPECT_EQ(attributeof(1), (strings{"30", "40", "50"}));
    EXPECT_EQ(graph.currentattr, 1);
}

TEST_F(VnaAttributeTable, PromptsForTheIdColumn) {
    attributefile = folder.write("attr.vna", "*Node data\nage who\n50 c\n30 a\n40 b\n");
    // The queued answer "WHO" names the who column ignoring case; two messages are recorded, the
    // prompt first.
    testmessages().promptanswers.push_back(std::string("WHO"));
    ASSERT_TRUE(loadattributetable());
    ASSERT_EQ(testmessages().record.size(), 2u);
    EXPECT_EQ(testmessages().record[0].text,
              "Can't find ID column -- which is it? (enter variable label)");
    EXPECT_EQ(attributenamesof(), (strings{"age"}));
    EXPECT_EQ(attributeof(0), (strings{"30", "40", "50"}));
}

TEST_F(VnaAttributeTable, CancelledPromptTakesTheSecondColumn) {
    // No prompt answer is queued here, so the prompt gets none and the second column is used as
    // the ID.
    attributefile = folder.write("attr.vna", "*Node data\nage who\n50 c\n30 a\n40 b\n");
    ASSERT_TRUE(loadattributetable());
    EXPECT_EQ(attributenamesof(), (strings{"age"}));
    EXPECT_EQ(attributeof(0), (strings{"30", "40", "50"}));
}

TEST_F(VnaAttributeTable, UnopenableFileChangesNothing) {
    // A missing attribute file fails with one box message and adds no attribute.
    attributefile = folder.path("missing.vna");
    EXPECT_FALSE(loadattributetable());
    EXPECT_EQ(testmessages().boxtexts(), (strings{"Can't seem to open " + attributefile}));
    EXPECT_TRUE(attributenamesof().empty());
}

// ---- Indexes against the linear lookups they replace --------------------------------------------

class LargeNetworkVna : public VnaFile {
protected:
    // A small deterministic stream, independent of the program's generators.
    uint32_t next(uint32_t n) {
        // One step of a 32-bit multiply-add generator, wrapping on overflow as unsigned arithmetic
        // does; the result drops the lowest eight bits and is reduced below n, and every caller
        // passes n of at least 2.
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) % n;
    }
    // One of 300 names in a random letter case, sometimes with blanks around it (quoted, so
    // the blanks stay in the field).
    std::string variant() {
        // IDs come from only 300 names, so with hundreds of rows many repeat in other spellings
        // and must merge into one node.
        std::string id = "node" + std::to_string(next(300));
        for (char& c : id) {
            if (next(2) == 0) c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        // One ID in four is quoted with one blank before and two after, so the loader must strip
        // blanks inside the quotes to find the node.
        if (next(4) == 0) id = "\" " + id + "  \"";
        return id;
    }
    // Writes node data, tie data and reordered tie properties to large.vna, recording each written
    // value in ids_, rows_ and props_ so tests can work out the expected result on their own.
    void writenetwork(int32_t nodes, int32_t ties) {
        std::string text = "*Node data\nID\n";
        for (int32_t i = 0; i < nodes; ++i) {
            ids_.push_back(variant());
            text += ids_.back() + "\n";
        }
        text += "*Tie data\nFROM TO\n";
        for (int32_t k = 0; k < ties; ++k) {
            rows_.push_back({variant(), variant()});
            text += rows_.back().first + " " + rows_.back().second + "\n";
        }
        // Tie properties in reverse order, in other spellings, so that rows are looked up.
        text += "*Tie properties\nFROM TO color\n";
        for (int32_t k = ties - 1; k >= 0; --k) {
            props_.push_back({rows_[std::size_t(k)].first, rows_[std::size_t(k)].second,
                              int32_t(next(1000))});
            // Only the FROM end is case-swapped; quotes and blanks stay, since swapcase only
            // changes letters.
            text += swapcase(rows_[std::size_t(k)].first) + " " + rows_[std::size_t(k)].second +
                    " " + std::to_string(props_.back().color) + "\n";
        }
        fn_ = folder.write("large.vna", text);
    }
    static std::string swapcase(std::string s) {
        for (char& c : s) {
            const auto u = static_cast<unsigned char>(c);
            c = char(std::isupper(u) ? std::tolower(u) : std::toupper(u));
        }
        return s;
    }
    static std::string unquoted(const std::string& s) {
        // Removes the outer quotes and then the surrounding blanks; a bare ID passes through
        // unchanged, and variant never gives an ID without a non-blank character.
        const std::string t = s.size() > 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s;
        const auto b = t.find_first_not_of(' ');
        const auto e = t.find_last_not_of(' ');
        return t.substr(b, e - b + 1);
    }

    struct proprow {
        std::string from, to;
        int32_t color;
    };
    // The fixed starting state makes the generated file the same on every run.
    uint32_t state_ = 12345;
    strings ids_;
    std::vector<std::pair<std::string, std::string>> rows_;
    std::vector<proprow> props_;
    std::string fn_;
};

TEST_F(LargeNetworkVna, NodeListMatchesSortedInsertion) {
    writenetwork(500, 1500);
    ASSERT_TRUE(loadvna(fn_));
    // The list as inserting each ID into a sorted array builds it, keeping the first spelling.
    strings met;
    for (const std::string& id : ids_) met.push_back(unquoted(id));
    for (const auto& [f, t] : rows_) {
        met.push_back(unquoted(f));
        met.push_back(unquoted(t));
    }
    strings sorted;
    // Each ID goes before the first entry that compares greater after upper, and is skipped when
    // an equal entry is already there, so the first spelling stays.
    for (const std::string& id : met) {
        std::size_t pos = 0;
        while (pos < sorted.size() && upper(sorted[pos]) < upper(id)) ++pos;
        if (pos < sorted.size() && upper(sorted[pos]) == upper(id)) continue;
        sorted.insert(sorted.begin() + std::ptrdiff_t(pos), id);
    }
    EXPECT_EQ(keysof(), sorted);
}

TEST_F(LargeNetworkVna, TieEndsMatchLinearFindnode) {
    writenetwork(200, 2000);
    ASSERT_TRUE(loadvna(fn_));
    int32_t k = 0;
    for (const auto& [from, to] : rows_) {
        // Only quoted IDs are unquoted; bare IDs go to findnode as written, in their random letter
        // case.
        const int32_t f = graph.findnode(from.front() == '"' ? unquoted(from) : from, true);
        const int32_t t = graph.findnode(to.front() == '"' ? unquoted(to) : to, true);
        ASSERT_GT(f, 0) << from;
        ASSERT_GT(t, 0) << to;
        // Reflexive rows make no tie, so only the other rows advance the tie counter k.
        if (f == t) continue;  // reflexive rows are ignored
        ++k;
        ASSERT_LE(k, graph.nl);
        EXPECT_EQ(graph.link(k)->f, graph.node(f)) << k;
        EXPECT_EQ(graph.link(k)->t, graph.node(t)) << k;
    }
    EXPECT_EQ(k, graph.nl);
}

TEST_F(LargeNetworkVna, ReorderedTiePropertiesMatchLinearScan) {
    writenetwork(100, 2000);
    ASSERT_TRUE(loadvna(fn_));
    // Each row's colour goes to the last tie between its two nodes, found by scanning.
    std::vector<int32_t> color(std::size_t(graph.nl) + 1, TLink().color);
    // Rows are applied in written order, so when two rows name the same ends, the later row's
    // colour wins.
    for (const proprow& row : props_) {
        const tnode* f = graph.node(graph.findnode(unquoted(row.from), true));
        const tnode* t = graph.node(graph.findnode(unquoted(row.to), true));
        int32_t last = 0;
        for (int32_t k = 1; k <= graph.nl; ++k) {
            if (graph.link(k)->f == f && graph.link(k)->t == t) last = k;
        }
        if (last > 0) color[std::size_t(last)] = row.color;
    }
    // Counting mismatches gives one failure with a count instead of one failure per tie.
    int32_t differing = 0;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (graph.link(k)->color != color[std::size_t(k)]) ++differing;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace gravlin
