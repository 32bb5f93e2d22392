#include "network/gv_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "layoutpicture.h"
#include "lib/ucommon.h"
#include "network/canvas.h"
#include "network/gv_layoutdlgs.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"

namespace gravlin {
namespace {

// A printer whose page records its figures.
class recordingprinter : public tprinter {
public:
    recordingprinter(int32_t w, int32_t h) : w_(w), h_(h) {}
    void setlandscape() override { calls.push_back("landscape"); }
    bool begindoc() override {
        calls.push_back("begin");
        return startable;
    }
    void enddoc() override { calls.push_back("end"); }
    int32_t pagewidth() const override { return w_; }
    int32_t pageheight() const override { return h_; }
    tcanvas* canvas() override { return &page; }

    trecordcanvas page;
    std::vector<std::string> calls;
    bool startable = true;

private:
    int32_t w_, h_;
};

// What a network's sizes are: per node size, gapx, gapy; per link width, head size.
std::vector<int32_t> sizes() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= graph.np; ++i)
        out.insert(out.end(), {graph.node(i)->size, graph.node(i)->gapx, graph.node(i)->gapy});
    for (int32_t k = 1; k <= graph.nl; ++k)
        out.insert(out.end(), {graph.link(k)->size, graph.link(k)->headsize});
    return out;
}

// The printing fixture on a 400 x 300 picture: A (size 7, label offsets 3 and 5, label shown)
// tied to B (size 1) by a link of width 1 with head 9 and a shown value label.
class Print : public testing::layoutpicture {
protected:
    Print() { build(); }
    static void build() {
        placenodes({{100, 100}, {300, 200}});
        tnode& a = *graph.node(1);
        a.size = 7;
        a.gapx = 3;
        a.gapy = 5;
        a.labeltext = "A";
        a.labelvisible = true;
        graph.node(2)->size = 1;
        tie(1, 2, 4);
        TLink& l = *graph.link(1);
        l.size = 1;
        l.headsize = 9;
        l.style = psDash;
        l.labelvisible = true;
    }
    // The fixture again from the program-wide reset, on the picture.
    void restart() {
        resetprogramstate();
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        build();
    }
    // What the picture records while f runs.
    template <class F>
    std::vector<std::string> onscreen(F f) {
        picture.recorder().clear();
        f();
        return picture.recorder().lines();
    }
    // What the page shows of the fixture with the given sizes, its places in page units (x times
    // w / 400, y times h / 300), fitted to a page of w x h.
    static std::vector<std::string> expectedpage(int32_t w, int32_t h, int32_t a, int32_t b,
                                                 int32_t width, int32_t head, int32_t gx,
                                                 int32_t gy, bool defaultties) {
        resetprogramstate();
        build();
        graph.node(1)->size = a;
        graph.node(1)->gapx = gx;
        graph.node(1)->gapy = gy;
        graph.node(2)->size = b;
        TLink& l = *graph.link(1);
        l.size = width;
        l.headsize = head;
        for (int32_t i = 1; i <= graph.np; ++i) {
            tnode& n = *graph.node(i);
            n.x = int32_t(std::lrint(n.x * double(w) / 400));
            n.y = int32_t(std::lrint(n.y * double(h) / 300));
        }
        if (defaultties) {
            l.style = linkstyle;
            l.labelvisible = linklabelvisible;
            l.weights.clear();
        }
        trecordcanvas page;
        drawcanvas = &page;
        drawrect = TRect{0, 0, w, h};
        graph.repositiontofillscreen(w, h, true);
        graph.draw(true);
        drawcanvas = nullptr;
        return page.lines();
    }
};

TEST_F(Print, ThePageShowsScaledSizesAndTheNetworkKeepsItsOwn) {
    const std::vector<int32_t> before = sizes();
    const auto placed = places();
    recordingprinter printer(1000, 750);
    printnetwork(printer);
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "begin", "end"}));
    EXPECT_EQ(sizes(), before);
    EXPECT_EQ(places(), placed);
    EXPECT_EQ(drawcanvas, picture.canvas());
    EXPECT_EQ(drawrect, (TRect{0, 0, 400, 300}));

    // Ratio 2.5: 17.5 -> 18, 2.5 -> 2, 2.5 -> 2, 22.5 -> 22, 7.5 -> 8, 12.5 -> 12.
    const std::vector<std::string> page = printer.page.lines();
    EXPECT_EQ(page, expectedpage(1000, 750, 18, 2, 2, 22, 8, 12, false));
}

// The box the page's figures cover, the background left out: boxes and points as recorded, a
// text from its point as wide and high as the recording canvas measures it.
TRect pageextent(const std::vector<std::string>& lines) {
    TRect e{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    auto cover = [&e](int32_t x, int32_t y) {
        e.Left = std::min(e.Left, x);
        e.Top = std::min(e.Top, y);
        e.Right = std::max(e.Right, x);
        e.Bottom = std::max(e.Bottom, y);
    };
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::string figure = line.substr(0, line.find('|'));
        std::vector<int32_t> numbers;
        std::size_t at = 0;
        while ((at = figure.find_first_of("-0123456789", at)) != std::string::npos) {
            if (figure[at] == '-' && (at + 1 >= figure.size() || !std::isdigit(figure[at + 1]))) {
                ++at;
                continue;
            }
            std::size_t used = 0;
            numbers.push_back(std::stoi(figure.substr(at), &used));
            at += used;
            if (figure.rfind("textout", 0) == 0 && numbers.size() == 2) break;
        }
        // A rounded box's corner sizes are no place.
        if (figure.rfind("roundrect", 0) == 0) numbers.resize(4);
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) cover(numbers[i], numbers[i + 1]);
        if (figure.rfind("textout", 0) != 0) continue;
        const std::size_t open = figure.find('"'), close = figure.rfind('"');
        const std::size_t sizeat = line.find('"', line.find("| font \"") + 8) + 2;
        const auto h = int32_t(std::nearbyint(std::stoi(line.substr(sizeat)) * 4.0 / 3.0));
        const auto chars = int32_t(close - open - 1);
        cover(numbers[0] + h / 2 * chars, numbers[1] + h);
    }
    return e;
}

// Sizes, label offsets and ties are ten times larger on a page ten times the picture; with the
// places still in screen units they would count ten times over and leave much of the page
// empty. A network that fills the picture fills the page: what lies at the page's edges
// reaches them, less the margins.
TEST_F(Print, ThePrintedNetworkFillsThePage) {
    graph.node(1)->size = 10;
    graph.node(2)->size = 10;
    graph.node(2)->labeltext = "Beta";
    graph.node(2)->labelvisible = true;
    graph.repositiontofillscreen(false, true);
    recordingprinter printer(4000, 3000);
    printnetwork(printer);
    const TRect e = pageextent(printer.page.lines());
    // The fit places the nodes, not their sizes and labels: allow 2% at each edge.
    const int32_t slackx = 4000 / 50, slacky = 3000 / 50;
    EXPECT_LE(e.Left, leftmargin + slackx);
    EXPECT_GE(e.Right, 4000 - rightmargin - slackx);
    EXPECT_LE(e.Top, topmargin + slacky);
    EXPECT_GE(e.Bottom, 3000 - bottommargin - slacky);
}

TEST_F(Print, ASmallerPageLosesNoSize) {
    recordingprinter printer(200, 100);
    printnetwork(printer);
    EXPECT_EQ(sizes(), (std::vector<int32_t>{7, 3, 5, 1, labelgapx, labelgapy, 1, 9}));
    // Ratio 1/3: A 2, B 0, width 0, head 3, offsets 1 and 2 on the page.
    EXPECT_EQ(printer.page.lines(), expectedpage(200, 100, 2, 0, 0, 3, 1, 2, false));
}

TEST_F(Print, AFailedDrawingStillRestoresEverythingAndEndsTheDocument) {
    const std::vector<int32_t> before = sizes();
    recordingprinter printer(1000, 750);
    // Figure 4 is the arrowhead: a failing tie line or value label is reported by the drawing
    // itself, the heads and nodes are not.
    printer.page.throwonfigure(4);
    const auto placed = places();
    EXPECT_THROW(printnetwork(printer), std::runtime_error);
    EXPECT_EQ(sizes(), before);
    EXPECT_EQ(places(), placed);
    EXPECT_EQ(printer.calls.back(), "end");
    EXPECT_EQ(drawcanvas, picture.canvas());
    EXPECT_EQ(drawrect, (TRect{0, 0, 400, 300}));
}

TEST_F(Print, APictureWithoutHeightPrintsAtRatioOne) {
    drawimage = nullptr;
    EXPECT_EQ(printratio(750), 1.0);
    drawimage = &picture;
    EXPECT_EQ(printratio(750), 2.5);
}

TEST_F(Print, ACancelledDocumentPrintsNothingAndMovesNothing) {
    const auto placed = places();
    recordingprinter printer(1000, 750);
    printer.startable = false;
    printnetwork(printer);
    printnetworkcopy(printer);
    EXPECT_EQ(printer.calls,
              (std::vector<std::string>{"landscape", "begin", "landscape", "begin"}));
    EXPECT_TRUE(printer.page.lines().empty());
    EXPECT_EQ(drawcanvas, picture.canvas());
    EXPECT_EQ(places(), placed);
}

// Printing leaves the screen as it was, in both builds: a zoomed network, which does not fill
// the picture, keeps its places (fitted back to the picture, the nodes stood elsewhere and the
// next save wrote the moved places), the picture shows it where it stands, and erasing a tie
// there paints its arrowhead on the screen, not where the page had it.
TEST_F(Print, AZoomedNetworkStaysAsTheScreenShowsIt) {
    zoomstep(true);
    zoomstep(true);
    const auto placed = places();
    const std::vector<std::string> drawn = onscreen([] { graph.draw(true); });
    const std::vector<std::string> erased = onscreen([] { graph.link(1)->erase(); });
    ASSERT_TRUE(std::any_of(erased.begin(), erased.end(),
                            [](const std::string& line) { return line.rfind("polygon", 0) == 0; }));
    for (const bool older : {false, true}) {
        olderbuild = older;
        graph.draw(true);
        recordingprinter printer(1000, 750);
        EXPECT_EQ(onscreen([&printer] { printcommand(printer); }), drawn) << older;
        EXPECT_FALSE(printer.page.lines().empty()) << older;
        EXPECT_EQ(places(), placed) << older;
        EXPECT_EQ(drawrect, (TRect{0, 0, 400, 300})) << older;
        EXPECT_EQ(onscreen([] { graph.link(1)->erase(); }), erased) << older;
    }
}

TEST_F(Print, TheOlderPrintDrawsAScaledCopyWithDefaultTies) {
    const std::vector<int32_t> before = sizes();
    const auto placed = places();
    recordingprinter printer(1000, 750);
    printnetworkcopy(printer);
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "begin", "end"}));
    EXPECT_EQ(sizes(), before);
    EXPECT_EQ(places(), placed);
    EXPECT_EQ(graph.link(1)->style, psDash);
    EXPECT_EQ(graph.link(1)->getweight(1), 4.0f);
    EXPECT_EQ(printer.page.lines(), expectedpage(1000, 750, 18, 2, 2, 22, 3, 5, true));
}

TEST_F(Print, ThePrintCommandFollowsTheBuild) {
    olderbuild = true;
    recordingprinter older(1000, 750);
    printcommand(older);
    EXPECT_EQ(older.page.lines(), expectedpage(1000, 750, 18, 2, 2, 22, 3, 5, true));
    restart();
    recordingprinter current(1000, 750);
    printcommand(current);
    EXPECT_EQ(current.page.lines(), expectedpage(1000, 750, 18, 2, 2, 22, 8, 12, false));
}

TEST(PrintEmpty, AnEmptyNetworkPrintsAPageWithOnlyTheBackground) {
    for (const bool older : {false, true}) {
        recordingprinter printer(1000, 750);
        if (older)
            printnetworkcopy(printer);
        else
            printnetwork(printer);
        EXPECT_EQ(printer.calls, (std::vector<std::string>{"landscape", "begin", "end"}));
        ASSERT_EQ(printer.page.lines().size(), 1u);
        EXPECT_EQ(printer.page.lines()[0].rfind("fillrect (0,0,1000,750)", 0), 0u);
    }
}

}  // namespace
}  // namespace gravlin
