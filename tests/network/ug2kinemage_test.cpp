/*
 * Tests the kinemage export in three parts: writekinemage's file against golden files and its
 * failure report, the exporttomage command that writes the active part of the global graph and
 * asks the installed program starter to open it, and relationmovie, which writes coordinate
 * listings to test.txt and shows that file through the host. Each test runs in KinemageTest's
 * scratch folder, which SetUp makes current while installing the recording starter, the host and a
 * 400 x 300 recording picture. TearDown undoes these and resets program state so that the global
 * graph and settings do not carry over between tests. Small helpers split CRLF output into lines
 * and words and parse numbers.
 */
#include "network/ug2kinemage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uheader.h"
#include "lib/usmatrix.h"
#include "lib/utivec.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_registry.h"
#include "network/ug2layout.h"
#include "network/utgraph2.h"
#include "nodeplaces.h"
#include "platform/recordcanvas.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::readbytes;
using gravlin::testing::testmessages;
using gravlin::testing::nodeplaces;
using gravlin::testing::places;

struct startcall {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
};

// Records what would be started.
class recordingstarter : public tprogramstarter {
public:
    // Records the request and reports success, so the command under test carries on as if the
    // viewer had started.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override {
        calls.push_back({program, arguments, folder});
        return true;
    }
    std::vector<startcall> calls;
};

// Records the text files the core asks to show.
class recordinghost : public tnetworkhost {
public:
    // Only the file name is kept; MovieTest compares the list against the one file the movie
    // shows.
    void showtextfile(const std::string& fn) override { shown.push_back(fn); }
    std::vector<std::string> shown;
};

// The words of a line and a point-only number.
std::vector<std::string> wordsof(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    // Runs of spaces are skipped, and min turns a missing space (npos) into the line's end so the
    // last word is taken; for example "  1 a" gives {"1", "a"}.
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}
double number(const std::string& text) {
    double v = 0;
    // A text that does not start with a number leaves v at 0, which the range checks in the Mage
    // test then accept.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::vector<std::string> linesof(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Only lines ended by "\r\n" are returned: a bare "\n" does not split, and a trailing piece
    // with no CRLF is dropped, so "a\r\nb" gives {"a"}.
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", start)) {
        out.push_back(bytes.substr(start, at - start));
        start = at + 2;
    }
    return out;
}

// Every test runs in a scratch folder made current, with a fixed clock, a recording starter and
// host, and a picture of 400 x 300.
class KinemageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old folder is saved before switching so that TearDown can return to it.
        saved_ = fs::current_path();
        fs::current_path(folder.dir());
        // A fixed clock makes anything the code under test reads from the clock the same on every
        // run.
        setclockhook([] { return clockdate{2024, 3, 5, 14, 3, 9}; });
        installprogramstarter(&starter);
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }
    void TearDown() override {
        // The starter is uninstalled before the folder is restored, and program state is reset
        // last so that the next test starts from an empty graph.
        installprogramstarter(nullptr);
        fs::current_path(saved_);
        resetprogramstate();
    }

    static void nodes(const std::vector<std::string>& labels) {
        int32_t i = 0;
        for (const auto& l : labels) {
            ++i;
            // Node i sits at x = 40i, y = 30 + 25 * ((3i) mod 5), so places are distinct: i = 1
            // gives (40, 105), i = 2 gives (80, 55), i = 3 gives (120, 130).
            const int32_t k = graph.addnode(40 * i, 30 + 25 * ((i * 3) % 5), "");
            graph.node(k)->labeltext = l;
            graph.node(k)->size = 0;
            graph.node(k)->labelvisible = false;
        }
    }
    static std::string golden(const std::string& name) {
        return readbytes(fs::path(GRAVLIN_FIXTURES) / "kinemage" / name);
    }

    gravlin::testing::tempfolder folder;
    recordingstarter starter;
    recordinghost host;
    tscopedhost installed{host};
    trecordpicture picture{400, 300};

private:
    fs::path saved_;
};

// ---- The file -----------------------------------------------------------------------------------

// Points with labels and an adjacency of n x n (or rows x cols) with the given arcs.
struct kinemageinput {
    smatrix adj;
    smatrix crd;
    // Rows and labels are 1-based: point k fills crd row k, with its label in the row names, and
    // each point needs at least three coordinates; an arc (i, j) puts 1 at adj(i, j), and every
    // other cell is left as allocsize sets it.
    kinemageinput(const std::vector<std::pair<std::string, std::vector<double>>>& points,
                  int32_t rows, int32_t cols, const std::vector<std::pair<int32_t, int32_t>>& arcs) {
        crd.allocsize(static_cast<int32_t>(points.size()), 3);
        for (int32_t i = 1; i <= crd.nr; ++i) {
            crd.rdvn.sput(i, points[std::size_t(i - 1)].first);
            for (int32_t j = 1; j <= 3; ++j) crd.fput(i, j, points[std::size_t(i - 1)].second[std::size_t(j - 1)]);
        }
        adj.allocsize(rows, cols);
        for (const auto& [i, j] : arcs) adj.fput(i, j, 1);
    }
};

const std::vector<std::pair<std::string, std::vector<double>>> abc = {
    {"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {0, 2, 0}}};

TEST_F(KinemageTest, GoldenFilesByteForByte) {
    struct {
        const char* golden;
        kinemageinput input;
    } cases[] = {
        {"arcs.kin", kinemageinput(abc, 3, 3, {{1, 2}, {2, 3}})},
        {"ties.kin", kinemageinput(abc, 3, 3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}})},
        {"onepoint.kin", kinemageinput({{"a", {2, 2, 2}}}, 1, 1, {})},
        {"twomode.kin",
         kinemageinput({{"r1", {0, 0, 0}}, {"r2", {2, 0, 0}}, {"c1", {0, 1, 0}}}, 2, 1,
                       {{1, 1}, {2, 1}})},
        {"braces.kin", kinemageinput({{"a}b{c", {0, 0, 0}}, {"d", {1, 0, 0}}}, 2, 2, {})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Each case overwrites the same kinemagefile, so the comparison reads what this case has
        // just written.
        EXPECT_EQ(writekinemage(kinemagefile, c.input.adj, c.input.crd), 0);
        EXPECT_EQ(readbytes(kinemagefile), golden(c.golden));
    }
}

TEST_F(KinemageTest, ABraceInALabelCannotEndThePointEarly) {
    kinemageinput input({{"a}b{c", {0, 0, 0}}, {"d", {1, 0, 0}}}, 2, 2, {});
    writekinemage(kinemagefile, input.adj, input.crd);
    const auto lines = linesof(readbytes(kinemagefile));
    // The braces of the label appear as parentheses, both in the numbered ball line and in the
    // plain label line.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "{1 a)b(c} 0.0000 0.0000 0.0000"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "{a)b(c} 0.0000 0.0000 0.0000"), lines.end());
}

TEST_F(KinemageTest, AFileThatCannotBeCreatedIsReported) {
    // A folder at the file's path makes the file impossible to create, so the call must return
    // nonzero and show exactly one message box.
    fs::create_directory(kinemagefile);
    kinemageinput input(abc, 3, 3, {});
    EXPECT_NE(writekinemage(kinemagefile, input.adj, input.crd), 0);
    ASSERT_EQ(testmessages().boxtexts().size(), 1u);
}

// ---- The Mage command ---------------------------------------------------------------------------

TEST_F(KinemageTest, NoNetworkShowsTheSighAndStartsNothing) {
    exporttomage();
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"You need to load a network first. <sigh>"});
    EXPECT_FALSE(fs::exists(kinemagefile));
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_NE(errorcode, 0);
}

TEST_F(KinemageTest, OnlyAvailableNodesAndTiesAreWrittenAndTheViewerStarts) {
    nodes({"n1", "n2", "n3", "n4"});
    graph.addlink(1, 2, 0, 1);
    graph.addlink(1, 3, 0, 1);
    graph.addlink(3, 4, 0, 1);
    // Node 2 is made inactive, so tie 1-2 drops out and the remaining nodes are renumbered 1 to 3
    // in the file.
    graph.node(2)->active = false;
    mageprogram = "/opt/mage/mage";
    const places before = nodeplaces();
    exporttomage();
    EXPECT_EQ(errorcode, 0);
    EXPECT_EQ(nodeplaces(), before);
    const auto lines = linesof(readbytes(kinemagefile));
    std::vector<std::string> balls, labels, points;
    // Each "@subgroup" line opens the next section: 1 holds the balls, 2 the labels and 3 the tie
    // points; '@' lines and empty lines are skipped.
    int32_t section = 0;
    for (const auto& l : lines) {
        if (l.rfind("@subgroup", 0) == 0) ++section;
        if (l.empty() || l[0] == '@') continue;
        if (section == 1) balls.push_back(l.substr(0, l.find('}') + 1));
        if (section == 2) labels.push_back(l.substr(0, l.find('}') + 1));
        if (section == 3) points.push_back(l);
        // Ball and label coordinates must lie within 0 .. 9, the range the export scales to.
        if (section >= 1 && section <= 2) {
            for (const auto& v : wordsof(l.substr(l.find('}') + 1))) {
                const double d = number(v);
                EXPECT_GE(d, 0);
                EXPECT_LE(d, 9);
            }
        }
    }
    EXPECT_EQ(balls, (std::vector<std::string>{"{1 n1}", "{2 n3}", "{3 n4}"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"{n1}", "{n3}", "{n4}"}));
    EXPECT_EQ(points.size(), 4u);  // the ties 1-3 and 3-4, each a pair of lines
    const std::string all = readbytes(kinemagefile);
    // Both ends of the range occur, so the scaling stretches the coordinates to their full extent
    // rather than merely staying inside it.
    EXPECT_NE(all.find(" 0.0000"), std::string::npos);
    EXPECT_NE(all.find(" 9.0000"), std::string::npos);
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].program, "/opt/mage/mage");
    EXPECT_EQ(starter.calls[0].arguments, std::vector<std::string>{"FromGravlin.kin"});
    EXPECT_EQ(fs::path(starter.calls[0].folder), fs::current_path());
}

TEST_F(KinemageTest, EachAvailableNodeKeepsItsOwnRefinedRow) {
    nodes({"n1", "n2", "n3", "n4", "n5"});
    for (int32_t i = 1; i < 5; ++i) graph.addlink(i, i + 1, 0, 1);
    graph.node(1)->active = false;
    // The refined rows as the command computes them, rows 2..5 kept.
    smatrix crd;
    // Rebuilds the command's coordinates from the node places with the same calls; only rows 2..5
    // enter the minimum and maximum, because node 1 is inactive.
    crd.allocsize(graph.np, 3);
    graph.xy2crd(crd, 2);
    refinecoordinates(crd, 2, 3);
    long double mn = 1E35L, mx = -1E35L;
    for (int32_t i = 2; i <= 5; ++i)
        for (int32_t j = 1; j <= 3; ++j) {
            mn = std::min(mn, crd.fget(i, j));
            mx = std::max(mx, crd.fget(i, j));
        }
    exporttomage();
    const auto lines = linesof(readbytes(kinemagefile));
    for (int32_t i = 2; i <= 5; ++i) {
        // With node 1 left out, node i is written as number i - 1; node 2 gives the prefix "{1
        // n2}".
        const std::string prefix = "{" + std::to_string(i - 1) + " n" + std::to_string(i) + "}";
        const auto hit = std::find_if(lines.begin(), lines.end(),
                                      [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        ASSERT_NE(hit, lines.end()) << prefix;
        const auto values = wordsof(hit->substr(prefix.size()));
        ASSERT_EQ(values.size(), 3u);
        for (int32_t j = 1; j <= 3; ++j) {
            const double v = number(values[std::size_t(j - 1)]);
            // Each value is (v - mn) * 9 / (mx - mn), so mn maps to 0 and mx to 9; the tolerance
            // of 6e-5 allows for rounding to four decimals.
            EXPECT_NEAR(v, double((crd.fget(i, j) - mn) * 9 / (mx - mn)), 6e-5) << i << "," << j;
        }
    }
}

TEST_F(KinemageTest, AFileThatCannotBeWrittenStartsNoViewer) {
    nodes({"a", "b"});
    graph.addlink(1, 2, 0, 1);
    mageprogram = "/opt/mage/mage";
    fs::create_directory(kinemagefile);
    exporttomage();
    EXPECT_EQ(testmessages().boxtexts().size(), 1u);
    EXPECT_TRUE(starter.calls.empty());
    EXPECT_NE(errorcode, 0);
}

TEST_F(KinemageTest, TheViewerPathIsMadeAbsoluteAgainstTheCurrentFolder) {
    nodes({"a", "b"});
    graph.addlink(1, 2, 0, 1);
    // The backslash must act as a separator, and the relative path is joined to the current
    // folder.
    mageprogram = "tools\\mage";
    exporttomage();
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(fs::path(starter.calls[0].program), fs::current_path() / "tools" / "mage");
}

// ---- The relation movie -------------------------------------------------------------------------

// Pairs of coordinates per listing of the movie's file (a line of dashes opens one).
std::vector<std::vector<std::pair<double, double>>> listings(const std::string& bytes) {
    std::vector<std::vector<std::pair<double, double>>> out;
    for (const auto& l : linesof(bytes)) {
        const auto words = wordsof(l);
        // A line whose first word is all dashes opens a new listing; lines before the first such
        // line are ignored.
        if (!words.empty() && words[0].find_first_not_of('-') == std::string::npos) {
            out.emplace_back();
            continue;
        }
        if (out.empty()) continue;
        // A coordinate row has three words, a first made only of digits and a second with a point;
        // "3 1.250 0.500" gives (1.25, 0.5).
        if (words.size() == 3 && words[0].find_first_not_of("0123456789") == std::string::npos &&
            words[1].find('.') != std::string::npos)
            out.back().emplace_back(number(words[1]), number(words[2]));
    }
    return out;
}

double distance(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return std::hypot(a.first - b.first, a.second - b.second);
}

class MovieTest : public KinemageTest {
protected:
    // Six nodes, relation 1 a path, relation 2 a star from node 1.
    void twotierelations() {
        nodes({"a", "b", "c", "d", "e", "f"});
        graph.getrelationid("path", true);
        graph.getrelationid("star", true);
        // Relation 1 ties 1-2-3-4-5-6 as a path; relation 2 ties node 1 to nodes 3 through 6.
        for (int32_t i = 1; i < 6; ++i) graph.addlink(i, i + 1, 1, 1);
        for (int32_t i = 3; i <= 6; ++i) graph.addlink(1, i, 2, 1);
    }
    static std::unique_ptr<tivec> relations(const std::vector<int32_t>& r) {
        auto v = std::make_unique<tivec>();
        for (int32_t x : r) v->iappend(x);
        return v;
    }
};

TEST_F(MovieTest, TwoRelationsListThreeLayoutsAndEndOnTheSecond) {
    twotierelations();
    relationmovie(*relations({1, 2}));
    const auto l = listings(readbytes("test.txt"));
    // Two relations give three listings, and the movie leaves relation 2 current with only its
    // ties active.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(graph.currentrel, 2);
    for (int32_t k = 1; k <= graph.nl; ++k)
        EXPECT_EQ(graph.link(k)->active, graph.getrelationvalue(k, 2) > 0) << k;
    // The rotation keeps the second layout's shape (listed with 3 decimals).
    for (std::size_t i = 0; i < l[1].size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NEAR(distance(l[2][i], l[2][j]), distance(l[1][i], l[1][j]), 2e-3);
    // The listing file is shown exactly once.
    EXPECT_EQ(host.shown, std::vector<std::string>{"test.txt"});
    EXPECT_GT(picture.recorder().figurecount(), 0);
}

TEST_F(MovieTest, NoRelationsDoNothing) {
    nodes({"a", "b", "c"});
    graph.addlink(1, 2, 0, 1);
    const places before = nodeplaces();
    // With an empty list, no node moves, no file is written and nothing is shown.
    relationmovie(*relations({}));
    EXPECT_EQ(nodeplaces(), before);
    EXPECT_FALSE(fs::exists("test.txt"));
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(MovieTest, TheLoopRunsOverTheListedRelationsOnly) {
    nodes({"a", "b", "c", "d"});
    for (const char* r : {"r1", "r2", "r3"}) graph.getrelationid(r, true);
    for (int32_t i = 1; i < 4; ++i) graph.addlink(i, i + 1, 2, 1);
    // Only relation 2 is listed, although three exist, so a single listing is expected and
    // relation 2 is left current.
    relationmovie(*relations({2}));
    EXPECT_EQ(listings(readbytes("test.txt")).size(), 1u);
    EXPECT_EQ(graph.currentrel, 2);
}

}  // namespace
}  // namespace gravlin
