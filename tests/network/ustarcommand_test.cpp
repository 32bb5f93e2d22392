/*
 * Tests the reader for text files split into sections by star lines. starcommandof maps a heading
 * to its section, splitstarfields and splitstarviews split a row into fields, getfiletype maps a
 * file name to a type number, and readvnatables reads the chosen sections into four string grids
 * or hands tie rows to a sink. The table-driven tests run each case under both settings of the
 * global olderbuild flag and put it back to false, because the flag changes both the section map
 * and the field rules. The VnaReader fixture resets the program state around each test and gives
 * it a temporary folder for its input files.
 */
#include "network/ustarcommand.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "datasets/tgridmodel.h"
#include "datasets/utstringdb.h"
#include "lib/ucommon.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::tempfolder;
using gravlin::testing::testmessages;

class VnaReader : public ::testing::Test {
protected:
    void SetUp() override { resetprogramstate(); }
    void TearDown() override { resetprogramstate(); }

    tempfolder folder;
};

// Copies row r of a grid into strings; Cells takes the column first, then the row.
std::vector<std::string> row(const tgridmodel& g, int32_t r) {
    std::vector<std::string> out;
    for (int32_t c = 0; c < g.ColCount(); ++c) out.push_back(g.Cells(c, r));
    return out;
}

using strings = std::vector<std::string>;

// ---- Keyword table ------------------------------------------------------------------------------

TEST(VnaKeywords, SectionOfEachHeading) {
    // Case does not matter; in the current build ego headings fold into node data and alter
    // headings into tie data, while the older build gives them sections of their own; an unknown
    // heading gives stnone and an empty line steof.
    const std::vector<std::tuple<std::string, tstarcommand, tstarcommand>> cases = {
        // line, current build, older build
        {"*Node data", stnodedata, stnodedata},
        {"*nodes", stnodedata, stnodedata},
        {"*EGO data", stnodedata, strespdata},
        {"*ego ties", stnodedata, strespties},
        {"*Node properties", stnodeproperties, stnodeproperties},
        {"*node variables", stnodevars, stnodevars},
        {"*Tie data", sttiedata, sttiedata},
        {"*ties", sttiedata, sttiedata},
        {"*Alter ties", sttiedata, stalterties},
        {"*ALTER-a x", sttiedata, stalterties},
        {"*alter data", sttiedata, stalterdata},
        {"*Tie properties", sttieproperties, sttieproperties},
        {"*dyad values", sttievars, sttievars},
        {"*relations", sttievars, sttievars},
        {"*resp ties", strespties, strespties},
        {"*resp data", strespdata, strespdata},
        {"*title x", stnodevars, stnone},
        {"*foo", stnone, stnone},
        {"", steof, steof},
    };
    for (const auto& [line, current, older] : cases) {
        olderbuild = false;
        EXPECT_EQ(starcommandof(line), current) << line;
        olderbuild = true;
        EXPECT_EQ(starcommandof(line), older) << line << " (older build)";
    }
    // olderbuild is global, so it is set back for the tests that follow.
    olderbuild = false;
}

// ---- Field table --------------------------------------------------------------------------------

TEST(VnaFields, SplitInEachBuild) {
    // In the current build commas, semicolons, spaces and tabs all separate, runs of them give no
    // empty field, and a single quote holds text together up to the next one or the line's end,
    // quotes kept; the older build keeps the empty field between two commas, does not split at a
    // semicolon, and splits single-quoted text at its spaces; double quotes group and are dropped
    // in both, and an empty quoted pair still gives a field.
    const std::vector<std::tuple<std::string, strings, strings>> cases = {
        // line, current build, older build
        {"a,,b", {"a", "b"}, {"a", "", "b"}},
        {"a;b c\td", {"a", "b", "c", "d"}, {"a;b", "c", "d"}},
        {"\"x y\"", {"x y"}, {"x y"}},
        {"\"\"", {""}, {""}},
        {"'p q'", {"'p q'"}, {"'p", "q'"}},
        {"O'Br ien", {"O'Br ien"}, {"O'Br", "ien"}},
        {"\xE2\x80\x9C" "a b\xE2\x80\x9D c", {"\xE2\x80\x9C" "a", "b\xE2\x80\x9D", "c"}, {"a b", "c"}},
        {"\"ab\" \"\" 3", {"ab", "", "3"}, {"ab", "", "3"}},
    };
    for (const auto& [line, current, older] : cases) {
        olderbuild = false;
        EXPECT_EQ(splitstarfields(line, 0), current) << line;
        olderbuild = true;
        EXPECT_EQ(splitstarfields(line, 0), older) << line << " (older build)";
    }
    olderbuild = false;
}

// The views of a row split as the general splitter splits it, for plain lines (read in place)
// and for the lines handed to the general splitter alike.
strings viewsplit(const std::string& line, char delimchar) {
    // The views may point into line or into store, so both must still exist while the strings
    // below are copied out of them.
    std::vector<std::string> store;
    std::vector<std::string_view> views;
    splitstarviews(line, delimchar, store, views);
    return strings(views.begin(), views.end());
}

TEST(VnaFields, ViewsSplitAsTheFields) {
    // Covers empty and blank-only lines, line-break characters, a zero byte kept by the length-5
    // constructor, quote characters and a dot given as the extra delimiter, and lines with high
    // bytes.
    const std::vector<std::pair<std::string, char>> cases = {
        {"", 0}, {"   ", 0}, {"a", 0}, {" a ,; b\t\tc ", 0}, {"a,,b;;c", 0}, {",a,", 0},
        {"a\rb\nc", 0}, {"a|b c", '|'}, {"a|b c", 0}, {"a\"b c\"d", '|'}, {"\"x y\" z", 0},
        {"'p q' r", 0}, {"\"\" 1", 0}, {"a b", '"'}, {"a'b c", '\''},
        {"\xE2\x80\x9C" "a b", 0}, {"caf\xC3\xA9,1", 0}, {"\xC3,1", 0},
        {std::string("a\0b c", 5), 0}, {"1.5 2.5", '.'},
    };
    for (const bool older : {false, true}) {
        olderbuild = older;
        for (const auto& [line, delim] : cases) {
            EXPECT_EQ(viewsplit(line, delim), splitstarfields(line, delim)) << line << older;
        }
    }
    olderbuild = false;
}

TEST(VnaFields, RandomLinesSplitAsTheFields) {
    // A fixed seed replays any failure; every third line also gets '|' as its extra delimiter, and
    // ASSERT stops at the first mismatching line.
    std::mt19937_64 draw(1214);
    const std::vector<std::string> pieces = {"a", "b7", " ", "\t", ",", ";", "|", "\"", "'",
                                             "\xE2\x80\x9D", "\xC3\xA9", "\r", "?"};
    for (int k = 0; k < 20000; ++k) {
        std::string line;
        for (uint64_t n = draw() % 12; n > 0; --n) line += pieces[draw() % pieces.size()];
        const char delim = k % 3 == 0 ? '|' : 0;
        ASSERT_EQ(viewsplit(line, delim), splitstarfields(line, delim)) << line;
    }
}

TEST(VnaFields, ExtraDelimiterOnlyInCurrentBuild) {
    EXPECT_EQ(splitstarfields("a|b c", '|'), (strings{"a", "b", "c"}));
    olderbuild = true;
    EXPECT_EQ(splitstarfields("a|b c", '|'), (strings{"a|b", "c"}));
    olderbuild = false;
}

// ---- File types ---------------------------------------------------------------------------------

TEST(VnaFileType, ByExtension) {
    // Case is ignored and only the last path part counts, with either slash as separator: a dot in
    // a folder name, no extension or an unknown one gives 2, while .vnax gives 5 like .vec rather
    // than the 6 of .vna.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"a.vna", 6}, {"A.VNA", 6}, {"a.vec", 5},   {"a.net", 3},       {"a.clu", 4},
        {"a.csv", 4}, {"a.dl", 1},  {"a.dat", 1},   {"a.##h", 2},       {"a", 2},
        {"a.txt", 0}, {"dir.v/file", 2}, {"dir\\x.net", 3}, {"a.vnax", 5}, {"x/y.Net", 3},
    };
    for (const auto& [fn, type] : cases) EXPECT_EQ(getfiletype(fn), type) << fn;
}

// ---- Reading sections ---------------------------------------------------------------------------

TEST_F(VnaReader, ReadsTheFourTablesAndSkipsOthers) {
    // Text before the first star line is skipped, sections outside the read set are passed over,
    // and CR LF, LF and lone CR line ends all appear.
    const std::string fn = folder.write("t.vna",
                                        "ignored before the first star line\r\n"
                                        "*title My network\r\n"
                                        "whatever\r\n"
                                        "*Node data\r\n"
                                        "ID age\r\n"
                                        "// a comment inside a section\r\n"
                                        "\r\n"
                                        "  a 30  \r\n"
                                        "b 40 extra\r\n"
                                        "c\r\n"
                                        "*foo\r\n"
                                        "x y\r\n"
                                        "*Tie data\n"
                                        "FROM TO w\n"
                                        "a b 1\n"
                                        "*Tie properties\r"
                                        "FROM TO color\r"
                                        "a b 5\r");
    tstringdb nodes, props, ties, tieprops;
    tfoundsections found{};
    const setofstarcommand readset{stnodedata, stnodeproperties, sttiedata, sttieproperties};
    ASSERT_TRUE(readvnatables(fn, nodes, props, ties, tieprops, found, readset, 0,
                              &testmessages()));
    EXPECT_TRUE(found[stnodedata]);
    EXPECT_FALSE(found[stnodeproperties]);
    EXPECT_TRUE(found[sttiedata]);
    EXPECT_TRUE(found[sttieproperties]);
    EXPECT_FALSE(found[stnone]);
    EXPECT_FALSE(found[stnodevars]);

    // A header and three data rows: the comment line and the blank line are skipped, and the
    // blanks around a 30 are trimmed.
    ASSERT_EQ(nodes.RowCount(), 4);
    ASSERT_EQ(nodes.ColCount(), 2);
    EXPECT_EQ(row(nodes, 0), (strings{"ID", "age"}));
    EXPECT_EQ(row(nodes, 1), (strings{"a", "30"}));
    EXPECT_EQ(row(nodes, 2), (strings{"b", "40"}));  // a longer row is cut to the header
    EXPECT_EQ(row(nodes, 3), (strings{"c", ""}));    // a shorter one leaves cells empty
    // A section absent from the file leaves its grid with one row holding one empty cell.
    EXPECT_EQ(props.RowCount(), 1);
    EXPECT_EQ(props.Cells(0, 0), "");
    EXPECT_EQ(row(ties, 1), (strings{"a", "b", "1"}));
    EXPECT_EQ(row(tieprops, 1), (strings{"a", "b", "5"}));

    // Each star line reports progress, including *title and *foo, which are not read; the text
    // before them does not.
    EXPECT_EQ(testmessages().progresslines,
              (strings{"Reading file " + fn, "Processing *title My network",
                       "Processing *Node data", "Processing *foo", "Processing *Tie data",
                       "Processing *Tie properties"}));
}

TEST_F(VnaReader, OnlyTheSectionsOfTheReadSet) {
    // One grid serves all four slots; only node data is in the read set, so the tie section
    // neither fills it nor counts as found.
    const std::string fn = folder.write("t.vna", "*Tie data\nFROM TO\na b\n*Node data\nID\nz\n");
    tstringdb grid;
    tfoundsections found{};
    ASSERT_TRUE(readvnatables(fn, grid, grid, grid, grid, found, setofstarcommand{stnodedata}, 0,
                              nullptr));
    EXPECT_FALSE(found[sttiedata]);
    EXPECT_TRUE(found[stnodedata]);
    EXPECT_EQ(row(grid, 0), (strings{"ID"}));
    EXPECT_EQ(row(grid, 1), (strings{"z"}));
    // With no message sink given, no progress is recorded.
    EXPECT_TRUE(testmessages().progresslines.empty());
}

TEST_F(VnaReader, StarLineInPlaceOfHeaderStartsTheNextSection) {
    // A star line right after the heading ends the node section with no header: the grid holds one
    // empty cell, yet the section still counts as found.
    const std::string fn = folder.write("t.vna", "*Node data\n*Tie data\nFROM TO\na b\n");
    tstringdb nodes, props, ties, tieprops;
    tfoundsections found{};
    ASSERT_TRUE(readvnatables(fn, nodes, props, ties, tieprops, found,
                              setofstarcommand{stnodedata, sttiedata}, 0, nullptr));
    EXPECT_TRUE(found[stnodedata]);
    EXPECT_EQ(nodes.RowCount(), 1);
    EXPECT_EQ(nodes.Cells(0, 0), "");
    EXPECT_TRUE(found[sttiedata]);
    EXPECT_EQ(ties.RowCount(), 2);
    EXPECT_EQ(row(ties, 1), (strings{"a", "b"}));
}

// Keeps what a row sink is handed, each start marked, so that the calls' order shows.
struct recordedrows : tstarrowsink {
    std::vector<strings> calls;
    void start() override { calls.push_back({"start"}); }
    // names arrives as an rvalue and gets a header marker in front, so a header stands out from
    // the rows in calls.
    void header(std::vector<std::string>&& names) override {
        names.insert(names.begin(), "header");
        calls.push_back(std::move(names));
    }
    void row(std::vector<std::string_view>& fields) override {
        // The fields are views into the reader's line, so they are copied into strings before the
        // call returns.
        calls.emplace_back(fields.begin(), fields.end());
    }
    void finish() override { calls.push_back({"finish"}); }
};

// The tie data go to the sink, as the grid would get them: rows cut to the header but not
// padded, blank and comment lines skipped, a header-less table started and nothing more, a
// second table started afresh; the grid given for the ties stays empty.
TEST_F(VnaReader, TieRowsGoToTheirSink) {
    const std::string fn = folder.write("t.vna",
                                        "*Tie data\n*Node data\nID\nn\n*Tie data\r\n"
                                        "FROM \"TO\" w\r\n// note\r\n\r\na b 1 extra\r\nc\r\n"
                                        "\"d e\",\"\",2\r\n*Tie properties\nFROM TO\na b\n");
    tstringdb nodes, props, ties, tieprops;
    tfoundsections found{};
    recordedrows sink;
    ASSERT_TRUE(readvnatables(fn, nodes, props, ties, tieprops, found, setofstarcommand{stall},
                              0, nullptr, &sink));
    EXPECT_TRUE(found[sttiedata]);
    EXPECT_TRUE(found[stnodedata]);
    EXPECT_EQ(row(tieprops, 1), (strings{"a", "b"}));
    // The tie rows went to the sink, so the tie grid is left with one empty cell.
    EXPECT_EQ(ties.RowCount(), 1);
    EXPECT_EQ(ties.Cells(0, 0), "");
    // Only the table with a header is finished; a row longer than the header is cut, the short row
    // c stays a single field, and quoted fields arrive without quotes, the empty pair as an empty
    // field.
    EXPECT_EQ(sink.calls, (std::vector<strings>{{"start"},
                                                 {"start"},
                                                 {"start"},
                                                 {"header", "FROM", "TO", "w"},
                                                 {"a", "b", "1"},
                                                 {"c"},
                                                 {"d e", "", "2"},
                                                 {"finish"}}));
}

TEST_F(VnaReader, SecondSectionOfTheSameKindReplacesTheFirst) {
    // The later *nodes section replaces the earlier one outright: one column and two rows, and the
    // empty Cells(1, 1) shows nothing of the three-column table is left.
    const std::string fn =
        folder.write("t.vna", "*Node data\nID x y\n1 2 3\n4 5 6\n*nodes\nID\nq\n");
    tstringdb nodes, other;
    tfoundsections found{};
    ASSERT_TRUE(readvnatables(fn, nodes, other, other, other, found, setofstarcommand{stnodedata},
                              0, nullptr));
    EXPECT_EQ(nodes.ColCount(), 1);
    EXPECT_EQ(nodes.RowCount(), 2);
    EXPECT_EQ(nodes.Cells(0, 1), "q");
    EXPECT_EQ(nodes.Cells(1, 1), "");
}

TEST_F(VnaReader, DelimiterAppliesToNodeDataOnly) {
    // With '|' as the delimiter the node rows split at it, while the tie header keeps it as part
    // of one field.
    const std::string fn = folder.write("t.vna", "*Node data\nID|age\na|30\n*Tie data\nFROM|TO\n");
    tstringdb nodes, props, ties, tieprops;
    tfoundsections found{};
    ASSERT_TRUE(readvnatables(fn, nodes, props, ties, tieprops, found,
                              setofstarcommand{stnodedata, sttiedata}, '|', nullptr));
    EXPECT_EQ(row(nodes, 1), (strings{"a", "30"}));
    EXPECT_EQ(row(ties, 0), (strings{"FROM|TO"}));
}

TEST_F(VnaReader, UnopenableFileLeavesEmptyGrids) {
    tstringdb nodes, props, ties, tieprops;
    // A stale cell and a stale found flag are set first, to show that a failed open clears both
    // and reports no progress.
    nodes.setCells(0, 0, "stale");
    tfoundsections found{};
    found[sttiedata] = true;
    EXPECT_FALSE(readvnatables(folder.path("missing.vna"), nodes, props, ties, tieprops, found,
                               setofstarcommand{stall}, 0, &testmessages()));
    EXPECT_FALSE(found[sttiedata]);
    EXPECT_EQ(nodes.Cells(0, 0), "");
    EXPECT_TRUE(testmessages().progresslines.empty());
}

TEST_F(VnaReader, TableGrowsPastItsFirstHundredRows) {
    // 250 data rows run past the first hundred, so the grid must grow and keep the earlier rows;
    // row 0 is the header.
    std::string text = "*Tie data\nFROM TO\n";
    for (int i = 1; i <= 250; ++i) text += "n" + std::to_string(i) + " m\n";
    text += "*Tie properties\nFROM TO\n";
    const std::string fn = folder.write("t.vna", text);
    tstringdb nodes, props, ties, tieprops;
    tfoundsections found{};
    ASSERT_TRUE(readvnatables(fn, nodes, props, ties, tieprops, found, setofstarcommand{stall}, 0,
                              nullptr));
    EXPECT_EQ(ties.RowCount(), 251);
    EXPECT_EQ(ties.Cells(0, 100), "n100");
    EXPECT_EQ(ties.Cells(0, 101), "n101");
    EXPECT_EQ(ties.Cells(0, 250), "n250");
    EXPECT_EQ(tieprops.RowCount(), 1);
}

TEST_F(VnaReader, ProcessorStepsThroughStarLines) {
    // The file starts with escaped bytes and a comment line; the processor reports UTF-8 and stops
    // at the first star line.
    const std::string fn =
        folder.write("t.vna", "\xEF\xBB\xBF// head\n*Node data\nID\na\n*Node properties\nID x\n");
    tstarprocessor sp;
    EXPECT_EQ(sp.starcom, stnone);
    ASSERT_TRUE(sp.open(fn));
    EXPECT_EQ(sp.readnextstarcommand(), stnodedata);
    EXPECT_EQ(sp.starline, "*Node data");
    EXPECT_EQ(sp.encoding(), textencoding::utf8);
    // oktoread is true when the current section is in the set, and stall matches any section.
    EXPECT_TRUE(sp.oktoread(setofstarcommand{stnodedata}));
    EXPECT_TRUE(sp.oktoread(setofstarcommand{stall}));
    EXPECT_FALSE(sp.oktoread(setofstarcommand{sttiedata}));
    EXPECT_EQ(sp.readnextstarcommand(), stnodeproperties);
    // At the end of the file readnextstarcommand gives steof and empties starline.
    EXPECT_EQ(sp.readnextstarcommand(), steof);
    EXPECT_EQ(sp.starline, "");
    EXPECT_FALSE(sp.open(folder.path("none.vna")));
}

TEST_F(VnaReader, SeekStarCommandFindsByPattern) {
    const std::string fn = folder.write("t.vna", "*Node data\nID\n*Tie data\nFROM TO\n");
    tstarprocessor sp;
    ASSERT_TRUE(sp.open(fn));
    // The pattern matches a heading's start regardless of case; the search only moves forward, so
    // the node heading already passed is not found.
    ASSERT_TRUE(sp.seekstarcommand("*tie"));
    EXPECT_EQ(sp.starcom, sttiedata);
    EXPECT_FALSE(sp.seekstarcommand("*node"));
}

TEST_F(VnaReader, ReadStringDbSplitsByCommaText) {
    const std::string fn = folder.write("t.vna", "*Node data\nID,age\na,,3\n\"b c\",4\n");
    tstarprocessor sp;
    ASSERT_TRUE(sp.open(fn));
    sp.readnextstarcommand();
    tstringdb db;
    // Unlike splitstarfields in the current build, the empty field between two commas is kept, so
    // a,,3 gives a and an empty cell, with 3 cut at the two-column header; reading to the end
    // leaves starcom at steof.
    ASSERT_TRUE(sp.readstringdb(db));
    EXPECT_EQ(db.RowCount(), 3);
    EXPECT_EQ(row(db, 1), (strings{"a", ""}));
    EXPECT_EQ(row(db, 2), (strings{"b c", "4"}));
    EXPECT_EQ(sp.starcom, steof);
}

}  // namespace
}  // namespace gravlin
