// The places the user sees are the places the network keeps, in both programs, with real
// clicks on the shown program: a Pajek file opened through File > Open stands where its
// coordinates put it, a Pajek file the program saved reopens as it was drawn, and printing
// moves nothing, so the next save writes what the screen showed.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtprinter.h"
#include "support/placedsquare.h"
#include "support/scriptedbrowser.h"
#include "support/shownprogram.h"
#include "support/tempfolder.h"
#include "ui/filebrowser.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::readbytes;
using places = std::vector<std::pair<int32_t, int32_t>>;

const std::string placedfixture =
    std::string(GRAVLIN_FIXTURES) + "/../../network/fixtures/pajek/networkx_placed.net";

places nodeplaces() {
    places out;
    for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
    return out;
}

// Every place within a pixel of the one expected: a save writes places as fractions of four
// decimals.
void expectnear(const places& got, const places& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1) << "node " << i + 1;
        EXPECT_NEAR(got[i].second, expected[i].second, 1) << "node " << i + 1;
    }
}

// got is shown stretched on each axis: the axis's first and last nodes in shown span it in got,
// and every other node stands at the same fraction of that span, within the whole pixels the
// fits round to.
void expectsameshape(const places& got, const places& shown) {
    ASSERT_EQ(got.size(), shown.size());
    for (int32_t places::value_type::*axis :
         {&places::value_type::first, &places::value_type::second}) {
        const auto [lo, hi] =
            std::minmax_element(shown.begin(), shown.end(),
                                [axis](const auto& p, const auto& q) { return p.*axis < q.*axis; });
        const auto at = [&](const places& p, places::const_iterator i) {
            return double(p[std::size_t(i - shown.begin())].*axis);
        };
        ASSERT_LT(at(shown, lo), at(shown, hi));
        const double scale = (at(got, hi) - at(got, lo)) / (at(shown, hi) - at(shown, lo));
        EXPECT_GT(scale, 0);
        for (std::size_t i = 0; i < got.size(); ++i) {
            const double expected = at(got, lo) + (shown[i].*axis - at(shown, lo)) * scale;
            EXPECT_NEAR(got[i].*axis, expected, 2.0) << "node " << i + 1;
        }
    }
}

// The whole program shown in a scratch folder; the parameter says whether it is the older one.
class Places : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        olderbuild = GetParam();
        program.start(scratch.dir());
    }

    TMainForm& form() { return program.form(); }
    // File > Open > Pajek text file > Network data.
    void openpajek(const std::string& fn) { program.openthrough("Networkdata2", fn); }
    // File > Save Data As > Pajek > Net file, the browser answering fn.
    void savepajek(const std::string& fn) {
        browse.answers.push_back(fn);
        program.trigger("NetworkCoords1");
        ASSERT_TRUE(fs::exists(fn));
    }
    // Drags the node at from to to on the drawing.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(form().Image1, Qt::LeftButton, {}, from);
        for (int k = 1; k <= 3; ++k) QTest::mouseMove(form().Image1, from + (to - from) * k / 3);
        QTest::mouseRelease(form().Image1, Qt::LeftButton, {}, to);
    }

    gravlin::testing::tempfolder scratch;
    gravlin::testing::scriptedbrowser browse;
    scopedfilebrowser installed{&browse};
    gravlin::testing::shownprogram program;
};

TEST_P(Places, APajekFileOpensWhereItsCoordinatesPutTheNodes) {
    for (const std::string& fn :
         {scratch.write("square.net", testing::placedsquare), placedfixture}) {
        SCOPED_TRACE(fn);
        openpajek(fn);
        testing::expectplacedsquare();
        // Fitted to the picture: the corners span most of it.
        EXPECT_GT(graph.node(2)->x - graph.node(1)->x, form().Image1->width() / 2);
        EXPECT_GT(graph.node(3)->y - graph.node(2)->y, form().Image1->height() / 2);
    }
}

// The centre dragged to a new place inside the square (the picture's fit stays the same) is
// saved and read back there.
TEST_P(Places, APajekFileTheProgramSavedReopensAsItWasDrawn) {
    openpajek(placedfixture);
    const tnode &a = *graph.node(1), &c = *graph.node(3), &e = *graph.node(5);
    const QPoint to(a.x + (c.x - a.x) / 4, a.y + (c.y - a.y) * 3 / 4);
    drag(QPoint(e.x, e.y), to);
    ASSERT_EQ(std::pair(e.x, e.y), std::pair(to.x(), to.y()));
    const places drawn = nodeplaces();
    const std::string fn = scratch.path("drawn.net");
    savepajek(fn);
    program.trigger("Reset1");
    ASSERT_EQ(graph.np, 0);
    openpajek(fn);
    expectnear(nodeplaces(), drawn);
}

// A zoomed-out network does not fill the picture: printing fitted it back to the picture, so
// its nodes stood elsewhere and the next save wrote the moved places.
TEST_P(Places, PrintingMovesNothingAndTheNextSaveWritesWhatTheScreenShowed) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is set up on this machine";
    openpajek(placedfixture);
    program.press("SpeedButton2");
    const places shown = nodeplaces();
    const TRect rect = drawrect;
    const std::string before = scratch.path("before.net");
    savepajek(before);

    const std::string pdf = scratch.path("out.pdf");
    browse.answers.push_back(pdf);
    program.trigger("Print1");
    ASSERT_EQ(readbytes(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(nodeplaces(), shown);
    EXPECT_EQ(drawrect, rect);

    const std::string after = scratch.path("after.net");
    savepajek(after);
    EXPECT_EQ(readbytes(after), readbytes(before));
    // Reopened, the shown places come back fitted to the picture.
    openpajek(after);
    expectsameshape(nodeplaces(), shown);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Places, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Classic" : "Current";
                         });

}  // namespace
}  // namespace gravlin
