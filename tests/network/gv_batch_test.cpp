// Batch scripts: the command table, how lines are cut and matched, every row's effect and log
// line, the files the rows write, the fixed imd recipe, and how a run starts and ends. Each
// script runs in a scratch folder that is the current folder, on a recording picture that is
// the drawing, with a host that records the main window's calls.
#include "network/gv_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "recordeddrawing.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::readbytes;
using testing::tempfolder;
using testing::testmessages;

// The reference outputs for the file rows sit in the batch subfolder of the GRAVLIN_FIXTURES
// folder and are compared byte for byte.
const std::string fixtures = std::string(GRAVLIN_FIXTURES) + "/batch/";

// The main window's batch calls, recorded beside the others.
class batchhost : public testing::recordinghost {
public:
    // Records the two batch calls in host.calls beside the recordinghost's own entries, so tests
    // can check their order and the method number passed.
    void closemainwindow() override { calls.push_back("close window"); }
    void symmetrize(int32_t method) override {
        calls.push_back("symmetrize " + std::to_string(method));
    }
};

// Splits text at CR LF.
std::vector<std::string> crlflines(const std::string& text) {
    // Only CR LF splits, so a lone CR or LF stays inside a line. A trailing CR LF adds no empty
    // line because the loop stops when start reaches the end, and empty text gives no lines, so an
    // empty log equals an empty vector. "a\r\nb" gives {"a", "b"}.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

class batchtest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scratch folder becomes the current folder, so the relative names in scripts, the log
        // and every file a row writes land there; TearDown restores the old folder.
        saved_ = fs::current_path();
        fs::current_path(folder.dir());
    }
    void TearDown() override { fs::current_path(saved_); }

    // Nodes keyed keys in order, "ID" their key, spread over the picture; a network is loaded.
    void nodes(const std::vector<std::string>& keys) {
        // networkloaded is set so that commands needing a network do not refuse; ID is added only
        // when there are no names, so repeated calls share it.
        networkloaded = true;
        if (graph.alist.count() == 0) graph.alist.add("ID");
        for (const std::string& key : keys) {
            // graph.np is the count before the add, so node i sits at x = 40 + 30(i-1), with y
            // cycling through 60, 80 and 100; the second node lands at (70, 80).
            const int32_t i = graph.addnode(40 + 30 * graph.np, 60 + 20 * (graph.np % 3), key);
            graph.node(i)->key = key;
            graph.node(i)->safeputattrib(0, key);
        }
    }
    // Attribute name with the nodes' values in node order.
    void attribute(const std::string& name, const std::vector<std::string>& values) {
        // AppendAttributeName returns the new name's position, and the values go to nodes 1, 2,
        // ... in order.
        const int32_t a = graph.AppendAttributeName(name);
        for (std::size_t i = 0; i < values.size(); ++i)
            graph.node(int32_t(i) + 1)->safeputattrib(a, values[i]);
    }
    // A new link from -> to with weight w in relation rel (added when new).
    int32_t link(int32_t from, int32_t to, const std::string& rel, float w) {
        // getrelationid with true creates the relation when it is missing; addlink returns the
        // link's index, which tests use to reach it later.
        return graph.addlink(from, to, graph.getrelationid(rel, true), w);
    }

    // Runs text as the script "s.txt" of the current folder.
    bool run(const std::string& text) {
        // runbatch answers whether the run succeeded; its log goes to s.log beside the script,
        // which log() reads back split at CR LF.
        folder.write("s.txt", text);
        return runbatch("s.txt");
    }
    std::vector<std::string> log() { return crlflines(readbytes(folder.path("s.log"))); }

    // What value gives for each node, in node order.
    template <class T>
    static std::vector<T> pernode(T (*value)(const tnode&)) {
        // Walks nodes 1..np, so each helper's vector follows node order.
        std::vector<T> out;
        for (int32_t i = 1; i <= graph.np; ++i) out.push_back(value(*graph.node(i)));
        return out;
    }
    static std::vector<TColor> colors() {
        return pernode<TColor>([](const tnode& p) { return p.color; });
    }
    static std::vector<int32_t> shapes() {
        return pernode<int32_t>([](const tnode& p) { return int32_t(p.shape); });
    }
    static std::vector<int32_t> sizes() {
        return pernode<int32_t>([](const tnode& p) { return p.size; });
    }
    static std::vector<bool> actives() {
        return pernode<bool>([](const tnode& p) { return p.active; });
    }
    static std::vector<bool> labels() {
        return pernode<bool>([](const tnode& p) { return p.labelvisible; });
    }

    tempfolder folder;
    testing::recordeddrawing drawing{400, 300};
    // A reference into drawing, valid because drawing is declared, and so built, first.
    trecordpicture& picture = drawing.picture;
    batchhost host;
    // Declared after host, so the host exists before it is installed and is still alive when it is
    // removed.
    tscopedhost scoped{host};

private:
    fs::path saved_;
};

// ---- The command table ------------------------------------------------------------------------

struct wordrow {
    const char* word;
    int32_t row;
};

TEST(BatchCommands, WordsFindTheFirstMatchingRow) {
    // Row 0 means no row. The pairs show that several words reach one row (openvna and LOADVNA
    // reach 1, closeness and quit reach 12), that case does not matter, and that savetabrixes and
    // labelsall match nothing while savetabrixatt reaches 9.
    const std::vector<wordrow> table{
        {"LOADVNA", 1},       {"openvna", 1},      {"load", 0},          {"savemeta", 2},
        {"nodesizes", 3},     {"imdx", 7},         {"savetabrix", 8},    {"savetabrixes", 0},
        {"savetabrixatt", 9}, {"layout", 10},      {"color_node_by_attr", 11},
        {"closeness", 12},    {"quit", 12},        {"selectrel", 14},    {"drawego", 15},
        {"egonetmeas", 16},   {"outputattr", 17},  {"outcon", 18},       {"centrality", 19},
        {"LABELS", 20},       {"labelsall", 0},    {"filternodesto", 21}, {"sizebyattr", 22},
        {"savevna", 23},      {"savelinks", 24},   {"savenodes", 25},    {"shapenodesby", 26},
        {"labelbyattr", 27},  {"directory", 28},   {"savebmp", 29},      {"symmetrize", 30},
        {"loadtbx", 31},      {"", 0},
    };
    // The current table has 32 rows; with olderbuild set it has 29.
    ASSERT_EQ(batchcommands().size(), 32u);
    for (const wordrow& c : table) EXPECT_EQ(batchcommandindex(c.word), c.row) << c.word;
}

TEST(BatchCommands, OlderBuildHasRowsUpTo28AndOnlySavetabrixnet) {
    // With olderbuild set, savebmp, sym and loadtbx have no row, savetabrix matches nothing, and
    // row 8 answers to savetabrixnet instead.
    olderbuild = true;
    ASSERT_EQ(batchcommands().size(), 29u);
    const std::vector<wordrow> table{
        {"savebmp", 0}, {"sym", 0}, {"loadtbx", 0}, {"savetabrix", 0}, {"savetabrixnet", 8},
        {"folder", 28},
    };
    for (const wordrow& c : table) EXPECT_EQ(batchcommandindex(c.word), c.row) << c.word;
}

// ---- Lines ------------------------------------------------------------------------------------

class BatchLines : public batchtest {};

TEST_F(BatchLines, FirstWordEndsAtBlankCommaOrTab) {
    nodes({"a"});
    // Blank, comma and tab each end the word, so all three lines reach selectrel with Q, and each
    // logs the same failure.
    EXPECT_FALSE(run("selectrel Q\nselectrel,Q\nselectrel\tQ\n"));
    EXPECT_EQ(log(), std::vector<std::string>(3, "Can't find relation Q"));
}

TEST_F(BatchLines, LeadingSeparatorOrEmptyLineDoesNothing) {
    // A line starting with a separator has an empty first word, which reaches no row and, unlike
    // an unknown word, logs nothing and leaves the run successful.
    EXPECT_TRUE(run(" selectrel Q\n,selectrel Q\n\tselectrel Q\n\n"));
    EXPECT_TRUE(log().empty());
}

TEST_F(BatchLines, AnyLineEndEndsALine) {
    nodes({"a"});
    // CR LF, a lone CR, a lone LF and the end of the text each end a line, so four lookups are
    // logged.
    EXPECT_FALSE(run("selectrel A\r\nselectrel B\rselectrel C\nselectrel D"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't find relation A", "Can't find relation B",
                                               "Can't find relation C", "Can't find relation D"}));
}

TEST_F(BatchLines, CapitalWordMatchesAndTheRestIsTheName) {
    // The word is matched without regard to case, and everything after the separator, drive colon
    // and backslash included, is the file name; vnafile keeps it although the load fails.
    EXPECT_FALSE(run("LOADVNA c:\\x.vna\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't seem to open c:\\x.vna",
                                               "Unable to load c:\\x.vna"}));
    EXPECT_EQ(vnafile, "c:\\x.vna");
}

TEST_F(BatchLines, WordBeforeACommaPicksTheRow) {
    nodes({"a", "b", "c", "d"});
    // The word before the comma picks the layout row.
    EXPECT_TRUE(run("lay,now\n"));
    // The layout ran: it closes its Stop dialog in every case.
    EXPECT_EQ(host.closes, 1);
}

TEST_F(BatchLines, RowsThatDoNothingAndCommentsWriteNothing) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    // None of these lines logs or changes anything: the size stays at nodesize, and the commented
    // labels line leaves the label hidden whether or not a blank follows the #.
    EXPECT_TRUE(run("nodesizes 5\nnodecolor red\nunk\n# labels yes\n#labels yes\n"));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(labels(), std::vector<bool>{false});
    EXPECT_EQ(graph.node(1)->size, nodesize);
}

// A word that matches no row does nothing, says so in the log and fails the run; the script
// goes on.
TEST_F(BatchLines, UnknownWordsAreLoggedAndFailTheRun) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    // labelsall and foo each log "Unknown command" and fail the run, yet labels yes between them
    // still shows the label.
    EXPECT_FALSE(run("labelsall yes\nfoo bar\nlabels yes\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Unknown command labelsall",
                                               "Unknown command foo"}));
    EXPECT_EQ(labels(), std::vector<bool>{true});
}

// The older build lacks the last three rows: a script written for the current one says which
// of its lines did nothing.
TEST_F(BatchLines, OlderBuildLogsTheRowsItLacks) {
    olderbuild = true;
    // savetabrixnet still writes n.##h with olderbuild set, and no bitmap is written.
    nodes({"a", "b"});
    link(1, 2, "R", 1);
    EXPECT_FALSE(run("savebmp p.bmp\nsym max\nloadtbx net\nsavetabrix n\nsavetabrixnet n\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Unknown command savebmp", "Unknown command sym",
                                               "Unknown command loadtbx",
                                               "Unknown command savetabrix"}));
    EXPECT_FALSE(fs::exists("p.bmp"));
    EXPECT_TRUE(fs::exists("n.##h"));
}

// ---- Rows: log lines --------------------------------------------------------------------------

class BatchRows : public batchtest {};

// The loader's error box says why; the row's own line follows it.
TEST_F(BatchRows, LoadFailureIsLoggedWithItsReason) {
    // The loader's reason comes first, then the row's own line.
    EXPECT_FALSE(run("loadv missing.vna\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't seem to open missing.vna",
                                               "Unable to load missing.vna"}));
}

TEST_F(BatchRows, MissingAttributeIsLoggedWithErrorCode) {
    // A missing attribute also sets errorcode to 1, with the name logged as written.
    nodes({"a"});
    EXPECT_FALSE(run("colorbyattr Foo\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't find attribute Foo"}));
    EXPECT_EQ(errorcode, 1);
}

TEST_F(BatchRows, MissingAttributeOfEveryAttributeRow) {
    nodes({"a"});
    // The quoted name is unquoted before the lookup, so all three rows log the same name.
    EXPECT_FALSE(run("shapebyattr Foo\nsizebyattr \"Foo\"\nlabelbyattr Foo 2\n"));
    EXPECT_EQ(log(), std::vector<std::string>(3, "Can't find attribute Foo"));
}

TEST_F(BatchRows, SelectrelKeepsTheTiesAboveZero) {
    nodes({"a", "b", "c", "d"});
    // Link 2 has weight 0, link 3 is unavailable with weight 2 and link 4 has weight -1; the
    // script names the relation in lower case though it was made as R, and only links 1 and 3 are
    // counted.
    link(1, 2, "R", 1);
    link(2, 3, "R", 0);
    const int32_t dead = link(3, 4, "R", 2);
    graph.link(dead)->setavailable(false);
    link(4, 1, "R", -1);
    EXPECT_TRUE(run("selectrel r\n"));
    // Ties above 0 come alive again; the others die.
    EXPECT_EQ(log(), (std::vector<std::string>{"Number of ties in relation r: 2"}));
    EXPECT_TRUE(graph.linkavail(1));
    EXPECT_FALSE(graph.link(2)->alive);
    EXPECT_TRUE(graph.linkavail(3));
    EXPECT_FALSE(graph.link(4)->alive);
}

TEST_F(BatchRows, SelectrelOfAMissingRelationIsLoggedWithErrorCode) {
    nodes({"a", "b"});
    link(1, 2, "R", 1);
    // A missing relation logs, sets errorcode and leaves every link as it was.
    EXPECT_FALSE(run("selectrel Q\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't find relation Q"}));
    EXPECT_EQ(errorcode, 1);
    EXPECT_TRUE(graph.linkavail(1));
}

TEST_F(BatchRows, DrawegoShowsTheEgoAndItsNeighbours) {
    nodes({"a", "b", "c", "d"});
    link(1, 2, "R", 1);
    link(2, 3, "R", 1);
    link(3, 4, "R", 1);
    // The trailing blank after b is dropped; b and its neighbours a and c stay active, and d, two
    // steps away, is hidden.
    EXPECT_TRUE(run("drawego b \n"));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(actives(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(BatchRows, DrawegoComparesKeysWithCase) {
    nodes({"a", "b"});
    // Keys compare with case, so B does not find b; each failure logs, and every node stays
    // active.
    EXPECT_FALSE(run("drawego zed\ndrawego B\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"could not find egonet zed perhaps case is wrong?",
                                               "could not find egonet B perhaps case is wrong?"}));
    EXPECT_EQ(actives(), (std::vector<bool>{true, true}));
}

TEST_F(BatchRows, SavevnaIntoAMissingFolderIsLogged) {
    nodes({"a"});
    // The save opens its output file first, so a missing folder logs both lines; vnafile still
    // takes the name.
    EXPECT_FALSE(run("savevna missing/x.vna\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Unable to open output file missing/x.vna",
                                               "Unable to save missing/x.vna"}));
    EXPECT_EQ(vnafile, "missing/x.vna");
}

TEST_F(BatchRows, SavevnaThenLoadvBringsTheNetworkBack) {
    nodes({"a", "b"});
    attribute("grp", {"x", "y"});
    link(1, 2, "R", 3);
    // After the round trip the saved name is kept, the network counts as unchanged and node 2's
    // grp is back.
    EXPECT_TRUE(run("savevna net.vna\nloadv net.vna\n"));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(savedfile, "net.vna");
    EXPECT_FALSE(networkchanged());
    EXPECT_EQ(graph.np, 2);
    EXPECT_EQ(graph.nl, 1);
    EXPECT_EQ(graph.node(2)->getattrib(1), "y");
}

// The window's caption follows a load, named as File > Open names it; a failed load leaves it.
TEST_F(BatchRows, LoadsNameTheNetworkInTheCaption) {
    nodes({"a", "b"});
    link(1, 2, "R", 3);
    // The failed load of a missing file leaves the caption of the last network loaded.
    EXPECT_FALSE(run("savevna net.vna\nloadv net.vna\nloadv missing.vna\n"));
    // The caption is the program name, the version text read from programpath, and the base name
    // of the last file loaded.
    EXPECT_EQ(host.caption, "Gravlin " + getversiontext(programpath()) + " - net");
}

TEST_F(BatchRows, LoadtbxFailureIsLogged) {
    // networkfile takes the name even when loadtbx fails.
    EXPECT_FALSE(run("loadtbx missing\n"));
    EXPECT_EQ(log(),
              (std::vector<std::string>{"Can't seem to open missing", "Unable to load missing"}));
    EXPECT_EQ(networkfile, "missing");
}

// ---- Rows: effects ----------------------------------------------------------------------------

class BatchEffects : public batchtest {
protected:
    // b, a, b, c and a hidden fifth node.
    void groups() {
        // Node 5 shares class a with node 2 but is inactive.
        nodes({"n1", "n2", "n3", "n4", "n5"});
        attribute("grp", {"b", "a", "b", "c", "a"});
        graph.node(5)->active = false;
    }
};

TEST_F(BatchEffects, ColorbyattrColoursClassesAndWhitensTheRest) {
    groups();
    // The attribute name may be quoted and in another case. The active classes get red, blue and
    // black for b, a and c; the inactive node gets white although its value is a.
    EXPECT_TRUE(run("colorbyattr \"GRP\"\n"));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(colors(), (std::vector<TColor>{clRed, clBlue, clRed, clBlack, clWhite}));
}

TEST_F(BatchEffects, ShapebyattrShapesClassesAndMarksTheRestPlus) {
    groups();
    // The classes get circle, square and up-triangle, and the inactive node gets plus.
    EXPECT_TRUE(run("shapebyattr grp\n"));
    EXPECT_EQ(shapes(), (std::vector<int32_t>{shcircle, shsquare, shcircle, shuptriangle, shplus}));
}

TEST_F(BatchEffects, LabelsShowAndHide) {
    nodes({"a", "b"});
    graph.node(1)->labelvisible = false;
    // yes and True show every label, no hides them, and a bare labels hides them too.
    EXPECT_TRUE(run("labels yes\n"));
    EXPECT_EQ(labels(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(run("labels no\n"));
    EXPECT_EQ(labels(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(run("LABELS True\n"));
    EXPECT_EQ(labels(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(run("labels\n"));
    EXPECT_EQ(labels(), (std::vector<bool>{false, false}));
}

TEST_F(BatchEffects, LimitnodestoAloneActivatesEveryNode) {
    // With no names given, every node becomes active again, node 2 included.
    nodes({"a", "b", "c"});
    graph.node(2)->active = false;
    EXPECT_TRUE(run("limitnodesto\n"));
    EXPECT_EQ(actives(), (std::vector<bool>{true, true, true}));
}

TEST_F(BatchEffects, LimitnodestoKeepsTheNamedNodesIgnoringCase) {
    nodes({"a", "b", "c"});
    // Names match keys ignoring case; zz matches nothing and logs nothing.
    EXPECT_TRUE(run("limitnodesto A b zz\n"));
    EXPECT_EQ(actives(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(log().empty());
}

TEST_F(BatchEffects, SizebyattrTakesItsBoundsOrTheDefaults) {
    nodes({"a", "b", "c"});
    attribute("Degree", {"0", "5", "10"});
    // Values 0 to 10 map linearly from the first bound across a span given by the second: the
    // defaults 6 and 20 give 6, 16, 26; "1 10" gives 1, 6, 11; an unreadable span keeps 20, so "2
    // x" gives 2, 12, 22.
    EXPECT_TRUE(run("sizebyattr degree\n"));
    EXPECT_EQ(sizes(), (std::vector<int32_t>{6, 16, 26}));
    EXPECT_TRUE(run("sizebyattr Degree 2 x\n"));
    EXPECT_EQ(sizes(), (std::vector<int32_t>{2, 12, 22}));
    EXPECT_TRUE(run("sizebyattr Degree 1 10\n"));
    EXPECT_EQ(sizes(), (std::vector<int32_t>{1, 6, 11}));
}

TEST_F(BatchEffects, LabelbyattrTakesItsDecimalsOrTwo) {
    nodes({"a", "b"});
    attribute("Degree", {"0", "5"});
    // Two decimals by default, the given count when it reads as a number, and two again for x.
    EXPECT_TRUE(run("labelbyattr Degree\n"));
    EXPECT_EQ(graph.node(2)->labeltext, "5.00");
    EXPECT_TRUE(run("labelbyattr Degree 1\n"));
    EXPECT_EQ(graph.node(2)->labeltext, "5.0");
    EXPECT_TRUE(run("labelbyattr Degree x\n"));
    EXPECT_EQ(graph.node(2)->labeltext, "5.00");
}

TEST_F(BatchEffects, SymChoosesTheMethodThroughTheHost) {
    nodes({"a"});
    // min and INT both pass 0; max and a bare sym both pass 1.
    EXPECT_TRUE(run("sym min\nsym INT\nsymmetrize max\nsym\n"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"symmetrize 0", "symmetrize 0",
                                                    "symmetrize 1", "symmetrize 1"}));
}

TEST_F(BatchEffects, AnalysesStoreTheirAttributes) {
    nodes({"a", "b", "c"});
    link(1, 2, "R", 1);
    link(2, 3, "R", 1);
    // Together the three lines store Constraint, Closeness and Indegree as node attributes.
    EXPECT_TRUE(run("egomeas\ncentrality\ncentrality dir\n"));
    for (const char* name : {"Constraint", "Closeness", "Indegree"})
        EXPECT_GE(graph.GetAttributePosition(name, false), 0) << name;
}

// ---- Rows: files and folders ------------------------------------------------------------------

class BatchFiles : public batchtest {
protected:
    void listed() {
        nodes({"a", "b"});
        attribute("Degree", {"0", "5"});
        attribute("grp", {"x", "y"});
    }
};

TEST_F(BatchFiles, OutattrAloneListsEveryAttributeIntoAVnaFile) {
    listed();
    // With no attribute names, outattr writes every attribute and adds .vna to a name that has no
    // extension.
    EXPECT_TRUE(run("outattr result\n"));
    EXPECT_EQ(readbytes("result.vna"), readbytes(fixtures + "outattr-all.vna"));
}

TEST_F(BatchFiles, OutattrListsTheNamedAttributesThatExist) {
    listed();
    // Foo does not exist and is skipped silently, and since result.csv has an extension, no .vna
    // is added.
    EXPECT_TRUE(run("outattr result.csv Degree Foo\n"));
    EXPECT_EQ(readbytes("result.csv"), readbytes(fixtures + "outattr-degree.csv"));
    EXPECT_FALSE(fs::exists("result.csv.vna"));
}

TEST_F(BatchFiles, OutattrDoublesQuotesInsideValues) {
    nodes({"a"});
    attribute("say", {"say \"hi\""});
    EXPECT_TRUE(run("outattr q.csv say\n"));
    // Each field is quoted and an inner quote is doubled, so say "hi" is written as "say ""hi""".
    EXPECT_EQ(readbytes("q.csv"), "\"ID\",\"say\"\r\n\"a\", \"say \"\"hi\"\"\"\r\n");
}

TEST_F(BatchFiles, OutattrJudgesTheExtensionOnTheFileNameOnly) {
    listed();
    fs::create_directory("d.x");
    // The dot in the folder name d.x is not taken as an extension, so .vna is still added.
    EXPECT_TRUE(run("outattr d.x/result Degree\n"));
    EXPECT_TRUE(fs::exists("d.x/result.vna"));
}

TEST_F(BatchFiles, OutattrThatCannotWriteIsLogged) {
    listed();
    // The log names the file with .vna already added.
    EXPECT_FALSE(run("outattr missing/result\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{"Unable to open file missing/result.vna"}));
}

// The dyadic constraint file as cells by (row label, column label).
std::map<std::string, double> csvcells(const std::string& text) {
    // Keys the cells by "row label,column label", for example "c,l1", taking each field from
    // between a pair of quotes; the header's first field and each row's first field are labels,
    // not values.
    std::map<std::string, double> cells;
    const std::vector<std::string> lines = crlflines(text);
    auto fields = [](const std::string& line) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while ((at = line.find('"', at)) != std::string::npos) {
            const std::size_t end = line.find('"', at + 1);
            out.push_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
        }
        return out;
    };
    const std::vector<std::string> header = fields(lines.at(0));
    for (std::size_t r = 1; r < lines.size(); ++r) {
        const std::vector<std::string> row = fields(lines[r]);
        for (std::size_t c = 1; c < row.size(); ++c)
            cells[row[0] + "," + header.at(c)] = StrToFloat(row[c]);
    }
    return cells;
}

TEST_F(BatchFiles, DyadicconWritesTheConstraintOfAStar) {
    // c with three leaves: c spends a third on each leaf, (1/3)^2 = 1/9; a leaf all on c.
    nodes({"c", "l1", "l2", "l3"});
    for (int32_t leaf = 2; leaf <= 4; ++leaf) {
        link(1, leaf, "R", 1);
        link(leaf, 1, "R", 1);
    }
    EXPECT_TRUE(run("dyadiccon\n"));
    const std::map<std::string, double> cells = csvcells(readbytes("DyadicConstraint.txt"));
    // Four nodes give a 4 by 4 table; the leaf-to-leaf cells are 0 because the leaves share no
    // tie.
    ASSERT_EQ(cells.size(), 16u);
    for (const char* leaf : {"l1", "l2", "l3"}) {
        EXPECT_NEAR(cells.at(std::string("c,") + leaf), 1.0 / 9, 1e-6) << leaf;
        EXPECT_NEAR(cells.at(std::string(leaf) + ",c"), 1.0, 1e-6) << leaf;
        for (const char* other : {"l1", "l2", "l3"})
            EXPECT_NEAR(cells.at(std::string(leaf) + "," + other), 0.0, 1e-6) << leaf << other;
    }
    // dyadiccon also writes p.txt and r.txt, and outcon writes its table under the name it is
    // given.
    EXPECT_TRUE(fs::exists("p.txt"));
    EXPECT_TRUE(fs::exists("r.txt"));
    EXPECT_TRUE(run("outcon named.csv\n"));
    EXPECT_TRUE(fs::exists("named.csv"));
}

TEST_F(BatchFiles, SavemetaWithoutNameWritesTheVnaNamePlusEmf) {
    nodes({"a", "b"});
    link(1, 2, "R", 1);
    // The first savemeta takes vnafile plus .emf, so after loading net.vna it writes net.vna.emf;
    // the second writes pic.wmf. Only each file's first four bytes are compared.
    EXPECT_TRUE(run("savevna net.vna\nloadv net.vna\nsavemeta\nsavemeta pic.wmf\n"));
    EXPECT_TRUE(log().empty());
    const std::string emf = readbytes("net.vna.emf");
    ASSERT_GE(emf.size(), 4u);
    EXPECT_EQ(emf.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
    const std::string wmf = readbytes("pic.wmf");
    ASSERT_GE(wmf.size(), 4u);
    EXPECT_EQ(wmf.substr(0, 4), "\xD7\xCD\xC6\x9A");
}

TEST_F(BatchFiles, PicturesAndTablesAreWritten) {
    nodes({"a", "b"});
    link(1, 2, "R", 1);
    EXPECT_TRUE(run("savejpg p.jpg\nsavebmp p.bmp\nsavenodes n.xml\nsaveties t.xml\n"
                    "savetabrix net\nsavetbxatt att\n"));
    // Only the leading bytes of each picture and table are checked; savetabrix and savetbxatt each
    // write their name plus .##h.
    EXPECT_EQ(readbytes("p.jpg").substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(readbytes("p.bmp").substr(0, 2), "BM");
    for (const char* xml : {"n.xml", "t.xml"}) EXPECT_EQ(readbytes(xml).substr(0, 5), "<?xml");
    EXPECT_TRUE(fs::exists("net.##h"));
    EXPECT_TRUE(fs::exists("att.##h"));
}

TEST_F(BatchFiles, FolderChangesOnlyToAFolderThatExists) {
    const fs::path start = fs::current_path();
    defaultfolder = "before";
    // A missing folder logs, fails the run and leaves both the current folder and defaultfolder as
    // they were.
    EXPECT_FALSE(run("folder /missing/folder\n"));
    EXPECT_EQ(fs::current_path(), start);
    EXPECT_EQ(defaultfolder, "before");
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't find folder /missing/folder"}));
    fs::create_directory("sub");
    nodes({"a"});
    EXPECT_TRUE(run("dir sub\nlabels yes\n"));
    // dir reaches the folder row and moves both the current folder and defaultfolder to sub.
    EXPECT_EQ(fs::current_path(), start / "sub");
    EXPECT_EQ(defaultfolder, "sub");
    // The second run opened its log in the starting folder before dir moved, so the log is read
    // from there, and it is empty.
    EXPECT_EQ(readbytes(start / "s.log"), "");
}

// ---- The imd recipe ---------------------------------------------------------------------------

class BatchImd : public batchtest {};

TEST_F(BatchImd, AttributesEightSevenAndThreeGiveSizesColoursAndShapes) {
    nodes({"n1", "n2", "n3", "n4", "n5", "n6", "n7"});
    // Only a8, a7 and a3 carry values; every other attribute stays empty.
    for (int32_t a = 1; a <= 8; ++a) {
        std::vector<std::string> values(7, "");
        // a8 sets the sizes, a7 the colours and a3 the shapes. A size is 8 plus 12 times the value
        // over the largest value, 4, rounded: 1 gives 11, "         4" with its leading blanks
        // gives 20, and a non-numeric x gives 0.
        if (a == 8) values = {"0", "0.5", "1", "         4", "x", "x", "x"};
        if (a == 7) values = {"1", "2", "3", "4", "5", "6", "x"};
        if (a == 3) values = {"1", "2", "5", "x", "x", "x", "x"};
        attribute("a" + std::to_string(a), values);
    }
    link(1, 2, "R", 0);
    link(2, 3, "R", 0.5f);
    link(3, 4, "R", 1);
    // vnafile is the text imd draws at (100,100) as a caption.
    vnafile = "cap.vna";
    EXPECT_TRUE(run("imd\n"));
    // 12 x 0.5 / 4 = 1.5 rounds to 2.
    EXPECT_EQ(sizes(), (std::vector<int32_t>{8, 10, 11, 20, 0, 0, 0}));
    // The codes 1 to 6 in a7 pick six different colours; x gives white.
    EXPECT_EQ(colors(), (std::vector<TColor>{0x0000FF, 0x00FFFF, 0x008000, 0xFF0000, 0x800080,
                                             0xFFFFFF, 0xFFFFFF}));
    // In a3 the values 1 and 2 give shapes 1 and 2, while 5 and x both give 3.
    EXPECT_EQ(shapes(), (std::vector<int32_t>{1, 2, 3, 3, 3, 3, 3}));
    std::vector<int32_t> widths;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        widths.push_back(graph.link(k)->size);
        EXPECT_FALSE(graph.link(k)->usearrows);
    }
    // The weights 0, 0.5 and 1 give widths 1, 3 and 4, with arrows off on every link.
    EXPECT_EQ(widths, (std::vector<int32_t>{1, 3, 4}));
    // imd sets the global fontsize and every node's font to 18.
    EXPECT_EQ(fontsize, 18);
    for (int32_t i = 1; i <= graph.np; ++i) EXPECT_EQ(graph.node(i)->font.size, 18);
    const std::vector<std::string>& drawn = picture.recorder().lines();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const std::string& line) {
        return line.rfind("textout (100,100) \"cap.vna\"", 0) == 0;
    }));
}

TEST_F(BatchImd, OnlyIdGivesTheDefaults) {
    nodes({"n1", "n2", "n3"});
    link(1, 2, "R", 2);
    link(2, 3, "R", 2);
    graph.node(1)->size = 3;
    graph.link(1)->size = 7;
    EXPECT_TRUE(run("imd\n"));
    // With only ID, imd sets sizes, colours, shapes and link widths to their defaults, overriding
    // the sizes set above.
    EXPECT_EQ(sizes(), std::vector<int32_t>(3, nodesize));
    EXPECT_EQ(colors(), std::vector<TColor>(3, clWhite));
    EXPECT_EQ(shapes(), std::vector<int32_t>(3, shuptriangle));
    EXPECT_EQ(graph.link(1)->size, linksize);
}

// ---- How a run ends ---------------------------------------------------------------------------

class BatchEndings : public batchtest {};

TEST_F(BatchEndings, CloseAsksTheHostAndStopsTheScript) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    // close calls the host and stops the script, so labels no never runs; the run still succeeds
    // and the log is closed.
    EXPECT_TRUE(run("labels yes\nclose\nlabels no\n"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close window"}));
    EXPECT_EQ(labels(), std::vector<bool>{true});
    EXPECT_FALSE(batchlog.isopen());
}

// Each failing command logs its reason and the script goes on; the run then answers false.
TEST_F(BatchEndings, FailedCommandsFailTheRunAfterTheScriptWentOn) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    EXPECT_FALSE(run("savevna missing/x.vna\noutattr missing/r\nloadvna gone.vna\nlabels yes\n"));
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Unable to open output file missing/x.vna", "Unable to save missing/x.vna",
                         "Unable to open file missing/r.vna", "Can't seem to open gone.vna",
                         "Unable to load gone.vna"}));
    EXPECT_EQ(labels(), std::vector<bool>{true});
    EXPECT_FALSE(batchlog.isopen());

    // Each run answers for itself.
    EXPECT_TRUE(run("labels no\n"));
    EXPECT_TRUE(log().empty());
}

TEST_F(BatchEndings, ErrorEndsTheRunAfterTheRedrawAndTheLog) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    // selectrel Q logs without stopping; savejpg into a missing folder throws, so labels yes has
    // run and labels no has not.
    folder.write("s.txt", "selectrel Q\nlabels yes\nsavejpg missing/x.jpg\nlabels no\n");
    try {
        runbatch("s.txt");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write file missing/x.jpg");
    }
    EXPECT_EQ(labels(), std::vector<bool>{true});
    EXPECT_FALSE(batchlog.isopen());
    EXPECT_EQ(log(), (std::vector<std::string>{"Can't find relation Q",
                                               "Unable to write file missing/x.jpg"}));
    // The redraw clears the picture last.
    const std::vector<std::string>& drawn = picture.recorder().lines();
    // Finds the last full-picture clear; no text at (10,10) may be drawn after it.
    const auto cleared = std::find_if(drawn.rbegin(), drawn.rend(), [](const std::string& line) {
        return line.rfind("fillrect (0,0,400,300)", 0) == 0;
    });
    ASSERT_NE(cleared, drawn.rend());
    EXPECT_TRUE(std::none_of(drawn.rbegin(), cleared, [](const std::string& line) {
        return line.rfind("textout (10,10)", 0) == 0;
    }));
}

// Without a network the window refuses these commands; a script ends on them with the same
// text in its log, writes no file and makes no relation.
TEST_F(BatchEndings, CommandsOnNoNetworkEndTheScriptWithTheWindowsText) {
    const std::vector<std::string> lines = {
        "centrality",    "outattr o.csv", "savevna o.vna",       "savejpg o.jpg",
        "savebmp o.bmp", "sym max",       "savenodes o.xml",     "saveties o.xml",
        "savemeta o.emf", "savetabrix o", "dyadiccon o.txt",     "lay",
        "imd",           "egomeas",       "colorbyattr ID",      "labels on",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        // The loadv line after each command would log its own failure if it ran; the single log
        // line shows the script ended at the command.
        folder.write("s.txt", line + "\nloadv missing.vna\n");
        try {
            runbatch("s.txt");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "You need to get some network data before you can analyze it.");
        }
        EXPECT_EQ(log(), (std::vector<std::string>{
                             "You need to get some network data before you can analyze it."}));
        std::vector<std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(folder.dir()))
            files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"s.log", "s.txt"}));
        // No relation was made, and the host was never called.
        EXPECT_EQ(graph.nr, 0);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST_F(BatchEndings, ANetworkWithoutNodesIsNoNetwork) {
    // networkloaded alone is not enough: with no nodes the command still refuses.
    networkloaded = true;
    EXPECT_THROW(run("centrality\n"), std::runtime_error);
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "You need to get some network data before you can analyze it."}));
}

TEST_F(BatchEndings, OldLogIsReplaced) {
    // The old log is replaced, and labels yes logs nothing, so s.log ends empty.
    folder.write("s.log", "old lines\r\n");
    nodes({"a"});
    EXPECT_TRUE(run("labels yes\n"));
    EXPECT_EQ(readbytes("s.log"), "");
}

TEST_F(BatchEndings, MissingScriptRunsNothingAndWritesNoLog) {
    // The failure shows as a message box, since no log was opened.
    EXPECT_FALSE(runbatch("missing.txt"));
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{"ERROR: Unable to open file missing.txt for INPUT."}));
    EXPECT_FALSE(fs::exists("missing.log"));
}

TEST_F(BatchEndings, LogThatCannotBeWrittenRunsNothing) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    // A folder named s.log cannot be opened as the log, so the script is not run and the label
    // stays hidden.
    fs::create_directory("s.log");
    EXPECT_FALSE(run("labels yes\n"));
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{"ERROR: Unable to open file s.log for OUTPUT."}));
    EXPECT_EQ(labels(), std::vector<bool>{false});
}

TEST_F(BatchEndings, ScriptNamedLikeItsLogKeepsItsBytes) {
    nodes({"a"});
    graph.node(1)->labelvisible = false;
    folder.write("run.log", "labels yes\n");
    // Here the log takes run.log.log, so the script is not overwritten: its bytes stay the same
    // and its line still runs.
    EXPECT_TRUE(runbatch("run.log"));
    EXPECT_EQ(readbytes("run.log"), "labels yes\n");
    EXPECT_TRUE(fs::exists("run.log.log"));
    EXPECT_EQ(labels(), std::vector<bool>{true});
}

struct dropsrow {
    const char* script;
    bool current;  // whether the script drops the network, in the current build
    bool older;    // and in the older one
};

// File > Batch asks about unsaved changes before a script that loads a network or closes the
// window; the lines are read as a run reads them.
TEST_F(BatchEndings, ScriptsThatLoadOrCloseDropTheNetwork) {
    // The first script only analyses and saves. LOADVNA, openv, quit, closeness and exit drop the
    // network in both modes, loadtbx only with olderbuild off, and lines starting with #, a blank
    // or a comma count for nothing.
    const std::vector<dropsrow> rows = {
        {"centrality\nsavevna x.vna\nlabels on\n", false, false},
        {"lay\nLOADVNA x.vna\n", true, true},
        {"openv x.vna\n", true, true},
        {"loadtbx x\n", true, false},
        {"colorbyattr dept\nquit\n", true, true},
        {"closeness\n", true, true},
        {"# loadvna x.vna\n loadvna x.vna\n,close\n", false, false},
        {"savejpg x.jpg\r\nexit", true, true},
    };
    for (const dropsrow& row : rows) {
        SCOPED_TRACE(row.script);
        folder.write("s.txt", row.script);
        olderbuild = false;
        EXPECT_EQ(batchdropsnetwork("s.txt"), row.current);
        olderbuild = true;
        EXPECT_EQ(batchdropsnetwork("s.txt"), row.older);
    }
    // A missing script drops nothing, and the check writes no log.
    EXPECT_FALSE(batchdropsnetwork("missing.txt"));
    EXPECT_FALSE(fs::exists("s.log"));
}

TEST(BatchLogName, ExtensionComesOffTheFileNameOnly) {
    // Only the last path part's extension is replaced: a dot in a folder name stays, and a name
    // without an extension gets .log added.
    EXPECT_EQ(batchlogname("run.txt"), "run.log");
    EXPECT_EQ(batchlogname("d.x/run"), "d.x/run.log");
    EXPECT_EQ(batchlogname("d.x\\run.bat"), "d.x\\run.log");
}

}  // namespace
}  // namespace gravlin
