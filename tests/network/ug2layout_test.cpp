#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lib/uadjlist.h"
#include "lib/ugraphtraversal.h"
#include "lib/utefficientadjlist.h"
#include "lib/ueigen.h"
#include "lib/usmatrix.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;
using positions = std::vector<std::pair<int32_t, int32_t>>;

// ---- Shared helpers ---------------------------------------------------------------------------

using fakehost = gravlin::testing::recordinghost;

// The recording canvas that also raises the stop flag on every ellipse (the nodes' circles),
// so that a failing node figure leaves the flag set for the clean-up to clear.
class flaggingcanvas : public trecordcanvas {
public:
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
        stoprequested = true;
        trecordcanvas::ellipse(l, t, r, b);
    }
};

class flaggingpicture : public tpicture {
public:
    int32_t clientwidth() const override { return 400; }
    int32_t clientheight() const override { return 300; }
    tcanvas* canvas() override { return &canvas_; }
    flaggingcanvas& recorder() { return canvas_; }

private:
    flaggingcanvas canvas_;
};

// A path of 6, and a 4-cycle with a pendant beside a path of 3.
const std::vector<std::pair<int32_t, int32_t>> path6 = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
const std::vector<std::pair<int32_t, int32_t>> twocomponents = {
    {1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 5}, {6, 7}, {7, 8}};

// Every driver test draws on a recording picture of 400 x 300 under a fake host.
class layoutdrivers : public ::testing::Test {
protected:
    // A fresh picture each time: a canvas keeps the last font it was given, and label sizes
    // enter the filling of the screen.
    void SetUp() override {
        picture = std::make_unique<flaggingpicture>();
        drawimage = picture.get();
        drawcanvas = picture->canvas();
        drawrect = TRect{0, 0, 400, 300};
    }

    // Back to the program's start, with a fresh picture and an empty record.
    void restart() {
        resetprogramstate();
        setmessageservice(&testmessages());
        testmessages().clear();
        host.clear();
        SetUp();
    }

    // The spring passes drawn on the picture: each pass is drawn, then the final picture.
    int32_t springpasses() {
        int32_t drawings = 0;
        for (const std::string& line : picture->recorder().lines())
            if (line.rfind("fillrect", 0) == 0) ++drawings;
        return drawings - 1;
    }

    // The number of older-simplex pumps and the places of one mdslayout run.
    std::pair<int, positions> mdsrun(int32_t limit) {
        restart();
        makenetwork(8, twocomponents);
        maxiterations = limit;
        mdslayout(false, 2, componentdistance, 1);
        return {testmessages().eventpumps, placesnow()};
    }

    // Nodes 1..n placed on a diagonal (distinct, deterministic places), then the ties.
    static void makenetwork(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& ties) {
        for (int32_t i = 1; i <= n; ++i) graph.addnode(20 + 17 * i, 30 + 11 * ((i * 7) % 13), "");
        for (const auto& [f, t] : ties) graph.addlink(f, t, 0, 0);
    }
    static positions placesnow() {
        positions out;
        for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
        return out;
    }

    std::unique_ptr<flaggingpicture> picture;
    fakehost host;
    tscopedhost installed{host};
};


// ---- Energies ---------------------------------------------------------------------------------

// X = (0, 0), (1, 0), (3, 0); path distances 1-2-3; node 1 is moved, its trial point (0, 0).
struct energyfixture {
    timat idist;
    tsmat icrd;
    smatrix dist;
    smatrix crd;
    tivec moves;
    adjlist reach;
    tenergycontext context;

    explicit energyfixture(int32_t d13 = 2) {
        const int32_t d[3][3] = {{0, 1, d13}, {1, 0, 1}, {d13, 1, 0}};
        const float x[3][2] = {{0, 0}, {1, 0}, {3, 0}};
        idist.allocate(3, 3, 1, true, true);
        icrd.allocate(3, 2, 1, true, true);
        dist.allocsize(3, 3);
        crd.allocsize(3, 2);
        reach.alloc(3, 0);
        reach.nr = 3;
        for (int32_t i = 1; i <= 3; ++i) {
            moves.iappend(i);
            for (int32_t j = 1; j <= 3; ++j) {
                idist.cell[std::size_t(i)][std::size_t(j)] = d[i - 1][j - 1];
                dist.fput(i, j, d[i - 1][j - 1]);
                if (i != j) reach.addlink(i, j);
            }
            for (int32_t j = 1; j <= 2; ++j) {
                icrd.cell[std::size_t(i)][std::size_t(j)] = x[i - 1][j - 1];
                crd.fput(i, j, x[i - 1][j - 1]);
            }
        }
        context.n = 3;
        context.ndim = 2;
        context.k = 1;
        context.idist = &idist;
        context.icrd = &icrd;
        context.dist = &dist;
        context.crd = &crd;
        context.movelist = &moves;
        context.reachable = &reach;
        context.tied = {false, true, true, true};
    }
};

// The trial point (0, 0) in either vector kind.
struct typedorigin : tevec {
    typedorigin() {
        allocate(2, true);
        n = 2;
    }
};
struct olderorigin : evector {
    olderorigin() { allocsize(2); }
};

TEST(layoutenergies, ValuesOnThreeNodesOfAPath) {
    energyfixture f;
    const olderorigin p;
    struct row {
        const char* name;
        long double value;
        long double expected;
    };
    const row rows[] = {
        {"springenergy", springenergy(typedorigin(), f.context), 0.158114L},
        {"mdsenergydist", mdsenergydist(p, f.context), 0.316228L},
        {"mdsenergyrepulsion", mdsenergyrepulsion(p, f.context), 0.394405L},
        {"mdsenergyedge", mdsenergyedge(p, f.context), 0.158114L},
        {"refineenergydist", refineenergydist(p, f.context), 0.316228L},
        {"refineenergyrepulsion", refineenergyrepulsion(p, f.context), 0.459468L},
        {"refineenergyedge", refineenergyedge(p, f.context), 0.368932L},
    };
    for (const row& r : rows) EXPECT_NEAR(double(r.value), double(r.expected), 1e-6) << r.name;
}

TEST(layoutenergies, SpringLeavesOutPairsAsFarAsTheNodeCount) {
    // Only the pair 1-2 remains, and it sits at its target distance.
    energyfixture atn(3);
    EXPECT_EQ(springenergy(typedorigin(), atn.context), 0.0L);
    // Squared component distance 10 is 100, beyond any network of at most 100 nodes.
    energyfixture squared(100);
    EXPECT_EQ(springenergy(typedorigin(), squared.context), 0.0L);
    // One below the node count still counts.
    energyfixture counted(2);
    EXPECT_GT(springenergy(typedorigin(), counted.context), 0.1L);
}

// The spring energy as first written, one coordinate at a time from a zero sum, kept here as
// the reference for the loop that holds the plane's coordinates.
template <class Row>
long double referencespring(const tevec& point, const tenergycontext& c, const Row& drow) {
    long double num = 0, den = 0;
    for (int32_t j = 1; j <= c.n; ++j) {
        if (j == c.k) continue;
        const long double dkj = drow[std::size_t(j)];
        if (dkj >= c.n) continue;
        long double s = 0;
        for (int32_t m = 1; m <= c.ndim; ++m) {
            const long double diff =
                point.getvalue(m) - c.icrd->cell[std::size_t(j)][std::size_t(m)];
            s += diff * diff;
        }
        den += s;
        const long double s1 = std::max(s, 0.0001L);
        if (dkj != 0) {
            const long double miss = std::sqrt(s1) - dkj;
            num += miss * miss / (dkj * dkj);
        }
    }
    return den < 0.0000001L ? 0 : std::sqrt(num / den);
}

std::vector<unsigned char> extendedbits(long double x) {
    std::vector<unsigned char> out(10);
    std::memcpy(out.data(), &x, 10);
    return out;
}

TEST(layoutenergies, SpringEnergyKeepsEveryBitOfThePairLoop) {
    // 23 nodes: targets from 0 to beyond the node count, coordinates over many binades, some
    // nodes on top of each other and some trial points on a node, so that every branch of the
    // pair loop is taken.
    constexpr int32_t n = 23;
    uint32_t seed = 2024;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    timat idist;
    tsmat sdist;
    idist.allocate(n, n, 1, true, true);
    sdist.allocate(n, n, 1, true, true);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) {
            const auto d = static_cast<int32_t>(next() % (n + 4));
            idist.cell[std::size_t(i)][std::size_t(j)] = d;
            sdist.cell[std::size_t(i)][std::size_t(j)] = static_cast<float>(d) + 0.25f;
        }
    for (const int32_t ndim : {2, 3, 1}) {
        tsmat x;
        x.allocate(n, ndim, 1, true, true);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t m = 1; m <= ndim; ++m)
                x.cell[std::size_t(i)][std::size_t(m)] =
                    i % 5 == 0 ? 1.5f
                               : std::ldexp(static_cast<float>(next() >> 8) / 16777216.0f - 0.5f,
                                            static_cast<int>(next() % 13) - 6);
        tenergycontext c;
        c.n = n;
        c.ndim = ndim;
        c.idist = &idist;
        c.sdist = &sdist;
        c.icrd = &x;
        tevec point;
        point.allocate(ndim, true);
        point.n = ndim;
        for (int32_t k = 1; k <= n; ++k) {
            c.k = k;
            for (int32_t trial = 0; trial < 3; ++trial) {
                for (int32_t m = 1; m <= ndim; ++m)
                    point.setvalue(m, trial == 0 ? 1.5L
                                                 : x.cell[std::size_t(k)][std::size_t(m)] +
                                                       0.1L * trial * m);
                SCOPED_TRACE(std::to_string(ndim) + " dimensions, node " + std::to_string(k) +
                             ", trial " + std::to_string(trial));
                EXPECT_EQ(extendedbits(springenergy(point, c)),
                          extendedbits(referencespring(point, c, idist.cell[std::size_t(k)])));
                EXPECT_EQ(extendedbits(springenergysingle(point, c)),
                          extendedbits(referencespring(point, c, sdist.cell[std::size_t(k)])));
            }
        }
    }
}

TEST(layoutenergies, NoCountedPartnerGivesZero) {
    energyfixture f;
    f.context.tied = {false, true, false, false};
    EXPECT_EQ(refineenergydist(olderorigin(), f.context), 0.0L);
    tivec alone;
    alone.iappend(1);
    f.context.movelist = &alone;
    EXPECT_EQ(mdsenergydist(olderorigin(), f.context), 0.0L);
}

// ---- Downhill simplex -------------------------------------------------------------------------

long double bowl12(const tevec& p, const tenergycontext&) {
    const long double a = p.getvalue(1) - 1, b = p.getvalue(2) - 2;
    return a * a + b * b;
}
long double bowl10(const tevec& p, const tenergycontext&) {
    const long double a = p.getvalue(1) - 1, b = p.getvalue(2);
    return a * a + b * b;
}

TEST(g2amoeba, FindsTheMinimumOfABowl) {
    // With ftol 0 only the absolute test (|y[ihi]| + |y[ilo]| < 1e-4) or the limit ends it.
    typedorigin p;
    tenergycontext none;
    int32_t nfunk = -1;
    g2amoeba(bowl12, p, 1000, 1.0L, 0.0L, nfunk, none);
    EXPECT_LT(bowl12(p, none), 1e-4L);
    EXPECT_NEAR(double(p.getvalue(1)), 1.0, 1e-2);
    EXPECT_NEAR(double(p.getvalue(2)), 2.0, 1e-2);
    EXPECT_GT(nfunk, 0);
    EXPECT_LT(nfunk, 1000);
}

TEST(g2amoeba, StopsWhenTheVertexValuesTie) {
    // By hand: reflection to (1, 1), expansion to (1.5, 1.5) (replacing vertex 1), reflection
    // to (0.5, 2.5), a failed expansion, a failed reflection and a contraction to (0.5, 1.5):
    // all three vertices are worth 0.5, so the relative test ends the run after 6 evaluations.
    typedorigin p;
    tenergycontext none;
    int32_t nfunk = -1;
    g2amoeba(bowl12, p, 1000, 1.0L, 1e-10L, nfunk, none);
    EXPECT_EQ(p.getvalue(1), 1.5L);
    EXPECT_EQ(p.getvalue(2), 1.5L);
    EXPECT_EQ(nfunk, 6);
}

TEST(g2amoeba, ReturnsTheFirstVertexNotTheBest) {
    // Vertex 2, (1, 0), is the minimum; with no evaluations allowed vertex 1 comes back.
    typedorigin p;
    tenergycontext none;
    int32_t nfunk = -1;
    g2amoeba(bowl10, p, 0, 1.0L, 1e-10L, nfunk, none);
    EXPECT_EQ(p.getvalue(1), 0.0L);
    EXPECT_EQ(p.getvalue(2), 0.0L);
    EXPECT_EQ(nfunk, 0);
}

TEST(g2amoeba, StopsOnTheEvaluationLimit) {
    typedorigin p;
    tenergycontext none;
    int32_t nfunk = 0;
    g2amoeba(bowl12, p, 5, 1.0L, 1e-12L, nfunk, none);
    // The limit is checked before each step; a step takes at most 2 + a shrink's 2 evaluations.
    EXPECT_GE(nfunk, 5);
    EXPECT_LE(nfunk, 5 + 4);
}

// ---- Floyd-Warshall ---------------------------------------------------------------------------

TEST(floydwarshall, MatchesScipyOnADirectedFixture) {
    std::ifstream in(std::string(GRAVLIN_FIXTURES) + "/layout/floydwarshall.txt");
    ASSERT_TRUE(in.good());
    std::string word;
    smatrix d;
    ASSERT_EQ(d.allocsize(4, 4), 0);
    double expected[4][4] = {};
    in >> word;
    ASSERT_EQ(word, "input");
    // The fixture's numbers are short decimal fractions; read them without the C locale.
    auto readnumber = [&in]() {
        std::string t;
        in >> t;
        std::istringstream s(t);
        s.imbue(std::locale::classic());
        double v = 0;
        s >> v;
        return v;
    };
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) d.fput(i, j, readnumber());
    in >> word;
    ASSERT_EQ(word, "expected");
    for (auto& row : expected)
        for (double& v : row) v = readnumber();
    floydwarshall(d, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(double(d.fget(i, j)), expected[i - 1][j - 1]) << i << "," << j;
}

// ---- Start configuration ----------------------------------------------------------------------

TEST(mdsstartcrd, ScalesAndFillsMissingDimensions) {
    // Points 0, 1, 3 on a line: one dimension, eigenvector ±(-4/3, -1/3, 5/3).
    smatrix d, crd;
    d.allocsize(3, 3);
    const float v[3][3] = {{0, 1, 3}, {1, 0, 2}, {3, 2, 0}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) d.fput(i, j, v[i - 1][j - 1]);
    crd.allocsize(3, 2);
    mdsstartcrd(d, crd);
    const double sign = crd.fget(1, 1) < 0 ? 1 : -1;
    EXPECT_NEAR(double(crd.fget(1, 1)), sign * -4.0 / 3, 1e-5);
    EXPECT_NEAR(double(crd.fget(2, 1)), sign * -1.0 / 3, 1e-5);
    EXPECT_NEAR(double(crd.fget(3, 1)), sign * 5.0 / 3, 1e-5);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(crd.fget(i, 2), 0.5L);
    EXPECT_EQ(d.fget(1, 3), 3.0L);  // the caller's matrix stays
}

// ---- Settings ---------------------------------------------------------------------------------

TEST(layoutsettings, EachDriverLeavesItsOwnTolerances) {
    EXPECT_EQ(maxiterations, 100);
    EXPECT_EQ(stresstolerance, 0.0005L);
    EXPECT_EQ(minstep, 0.0001L);
    fakehost host;
    tscopedhost installed(host);
    graph.addnode(0, 0, "");
    graph.addnode(10, 0, "");
    graph.addlink(1, 2, 0, 0);
    smatrix c;
    c.allocsize(2, 2);
    refinecoordinates(c, 0, 2);
    EXPECT_EQ(stresstolerance, 0.0001L);
    EXPECT_EQ(minstep, 0.000001L);
    resetprogramstate();
    EXPECT_EQ(stresstolerance, 0.0005L);
    EXPECT_EQ(minstep, 0.0001L);
}

// ---- Spring embedding -------------------------------------------------------------------------

TEST_F(layoutdrivers, SpringLeavesCliquesAndPairsAlone) {
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> networks = {
        {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},  // K4
        {{1, 2}},                                         // two tied nodes (and two isolates)
    };
    for (const auto& ties : networks) {
        restart();
        makenetwork(4, ties);
        host.clear();
        stoprequested = true;
        const positions before = placesnow();
        const int32_t version = networkversion;
        springembedding(false, componentdistance, maxiterations, false);
        EXPECT_EQ(placesnow(), before);
        EXPECT_EQ(host.closes, 1);
        EXPECT_TRUE(host.memo.empty());
        EXPECT_FALSE(stoprequested);
        EXPECT_EQ(networkversion, version);
        EXPECT_EQ(testmessages().eventpumps, 0);
        EXPECT_EQ(picture->recorder().figurecount(), 0);
    }
}

TEST_F(layoutdrivers, SpringRunsPassesWithMemoPumpAndDrawing) {
    makenetwork(6, path6);
    maxiterations = 3;
    springembedding(false, componentdistance, maxiterations, false);
    EXPECT_EQ(host.memo, std::vector<std::string>{"Begin iterations"});
    EXPECT_GE(testmessages().eventpumps, 1);
    EXPECT_LE(testmessages().eventpumps, 3);
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(stoprequested);
    EXPECT_EQ(stresstolerance, 0.0005L);
    EXPECT_EQ(minstep, 0.00005L);
    EXPECT_GT(picture->recorder().figurecount(), 0);
    // The path is laid out: its two ends are the farthest apart.
    const positions p = placesnow();
    auto dist2 = [&p](int a, int b) {
        const double dx = p[a - 1].first - p[b - 1].first, dy = p[a - 1].second - p[b - 1].second;
        return dx * dx + dy * dy;
    };
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b) {
            if (a != 1 || b != 6) {
                EXPECT_LE(dist2(a, b), dist2(1, 6)) << a << "-" << b;
            }
        }
}

TEST_F(layoutdrivers, SpringPassLimitOfOneOrLessGivesOnePass) {
    for (const int32_t limit : {1, 0, -5}) {
        restart();
        makenetwork(6, path6);
        maxiterations = limit;
        springembedding(false, componentdistance, 100, false);
        EXPECT_EQ(springpasses(), 1) << limit;
    }
}

TEST_F(layoutdrivers, SpringEndsAtTheFirstConvergedPass) {
    makenetwork(8, twocomponents);
    springembedding(false, componentdistance, maxiterations, false);
    const int passes = springpasses();
    const positions converged = placesnow();
    ASSERT_GT(passes, 1);
    ASSERT_LT(passes, maxiterations);

    // Stopping by the limit on that same pass gives the same picture; one pass fewer does not
    // (the stress was still changing).
    auto rerun = [&](int32_t limit) {
        restart();
        makenetwork(8, twocomponents);
        maxiterations = limit;
        springembedding(false, componentdistance, 100, false);
        return std::make_pair(springpasses(), placesnow());
    };
    EXPECT_EQ(rerun(passes), std::make_pair(passes, converged));
    const auto fewer = rerun(passes - 1);
    EXPECT_EQ(fewer.first, passes - 1);
}

TEST_F(layoutdrivers, SpringSquaredHugeComponentDistanceStaysFinite) {
    makenetwork(8, twocomponents);
    maxiterations = 5;
    springembedding(false, 46341, maxiterations, true);
    for (const auto& [x, y] : placesnow()) {
        EXPECT_GT(x, -100000);
        EXPECT_LT(x, 100000);
        EXPECT_GT(y, -100000);
        EXPECT_LT(y, 100000);
    }
    EXPECT_EQ(host.closes, 1);
}

TEST_F(layoutdrivers, SpringFromCurrentPlacesFillsTheScreen) {
    makenetwork(6, path6);
    maxiterations = 2;
    springembedding(true, componentdistance, maxiterations, false);
    int32_t minx = 1 << 30, maxx = -(1 << 30);
    for (const auto& [x, y] : placesnow()) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        EXPECT_GE(y, topmargin);
        EXPECT_LE(y, 300 - bottommargin);
    }
    EXPECT_GE(minx, leftmargin);
    EXPECT_LE(maxx, 400 - rightmargin);
}

// The first figure of a node in a picture of the current network (after the ties' lines).
int32_t firstnodefigure(trecordcanvas& rec) {
    rec.clear();
    graph.draw(true);
    const auto& lines = rec.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("ellipse", 0) == 0) return static_cast<int32_t>(i) + 1;
    return 0;
}

TEST_F(layoutdrivers, DrawingFailureStillCleansUp) {
    struct driver {
        const char* name;
        void (*run)();
    };
    const driver drivers[] = {
        {"springembedding", [] { springembedding(false, componentdistance, 3, false); }},
        {"mdslayout", [] { mdslayout(false, 0, componentdistance, 0); }},
    };
    for (const driver& d : drivers) {
        restart();
        makenetwork(6, path6);
        for (int32_t i = 1; i <= graph.np; ++i) graph.node(i)->shape = shcircle;
        maxiterations = 3;
        const int32_t figure = firstnodefigure(picture->recorder());
        ASSERT_GT(figure, 1) << d.name;
        picture->recorder().clear();
        picture->recorder().throwonfigure(figure);
        EXPECT_THROW(d.run(), std::runtime_error) << d.name;
        EXPECT_EQ(host.closes, 1) << d.name;
        EXPECT_FALSE(stoprequested) << d.name;
        picture->recorder().throwonfigure(0);
    }
}

// The spring embedder's classical-scaling start and its final places on a 100-node network
// grown by preference (two ties per new node), recorded from the decomposition's cell-by-cell
// form before its loops were reordered. The start's cells must keep every bit, and so must the
// places. No canvas: nothing is drawn, and label sizes do not enter the filling of the screen.
TEST(springembeddingidentity, StartAndPlacesKeepTheRecordedBits) {
    const std::string folder = std::string(GRAVLIN_FIXTURES) + "/layout/";
    drawcanvas = nullptr;
    drawimage = nullptr;
    drawrect = TRect{0, 0, 1400, 900};
    bool hascoords = false;
    ASSERT_TRUE(readpajekgraph(folder + "spring100.net", graph, hascoords));

    // Each line: "s i x y" with the start's Single cells in hexadecimal bits, or "p i x y" with a
    // node's final place.
    std::vector<std::pair<uint32_t, uint32_t>> start;
    positions places;
    std::ifstream in(folder + "spring100_places.txt");
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string w; split >> w;) words.push_back(w);
        ASSERT_EQ(words.size(), 4u) << line;
        const int base = words[0] == "s" ? 16 : 10;
        int64_t values[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const std::string& w = words[std::size_t(k) + 2];
            ASSERT_EQ(std::from_chars(w.data(), w.data() + w.size(), values[k], base).ec, std::errc())
                << line;
        }
        if (words[0] == "s")
            start.emplace_back(uint32_t(values[0]), uint32_t(values[1]));
        else
            places.emplace_back(int32_t(values[0]), int32_t(values[1]));
    }
    ASSERT_EQ(start.size(), 100u);
    ASSERT_EQ(places.size(), 100u);

    tefficientadjlist adj;
    graph.buildactivenonisolateadjlist(adj, true);
    timat d;
    ASSERT_TRUE(d.allocate(adj.nr, adj.nr, 1, true, true));
    int32_t unreachable = 0;
    bfsdistances(adj, d, unreachable, componentdistance);
    tsmat x;
    ASSERT_TRUE(x.allocate(adj.nr, 2, 1, true, true));
    classicalscaling(d, x);
    std::vector<std::pair<uint32_t, uint32_t>> startnow;
    for (int32_t i = 1; i <= adj.nr; ++i)
        startnow.emplace_back(std::bit_cast<uint32_t>(x.cell[std::size_t(i)][1]),
                              std::bit_cast<uint32_t>(x.cell[std::size_t(i)][2]));
    EXPECT_EQ(startnow, start);

    springembedding(false, componentdistance, maxiterations, false);
    positions now;
    for (int32_t i = 1; i <= graph.np; ++i) now.emplace_back(graph.node(i)->x, graph.node(i)->y);
    EXPECT_EQ(now, places);
}

// ---- Graph-theoretic layout -------------------------------------------------------------------

TEST_F(layoutdrivers, MdsCriterionThreeActsAsZero) {
    auto run = [&](int32_t criteria) {
        restart();
        makenetwork(8, twocomponents);
        graph.addnode(5, 5, "");  // an isolate
        maxiterations = 4;
        mdslayout(false, criteria, componentdistance, 0);
        return placesnow();
    };
    const positions zero = run(0);
    EXPECT_EQ(run(3), zero);
    EXPECT_EQ(run(-7), zero);
    EXPECT_NE(run(1), zero);
}

TEST_F(layoutdrivers, MdsDrawsOnceWithoutPumpingAndCleansUp) {
    makenetwork(6, path6);
    graph.addnode(5, 5, "");  // an isolate
    maxiterations = 3;
    stoprequested = false;
    mdslayout(false, 0, componentdistance, 0);
    EXPECT_EQ(host.closes, 1);
    EXPECT_FALSE(stoprequested);
    EXPECT_EQ(stresstolerance, 0.0001L);
    EXPECT_EQ(minstep, 0.000001L);
    EXPECT_GT(picture->recorder().figurecount(), 0);
    // The isolate ends at the left margin; the tied nodes fill the picture.
    EXPECT_EQ(graph.node(7)->x, leftmargin);
    for (int32_t i = 1; i <= 6; ++i) {
        EXPECT_GE(graph.node(i)->x, leftmargin);
        EXPECT_LE(graph.node(i)->x, 400 - rightmargin);
    }
}

TEST_F(layoutdrivers, MdsMovesOnlyTheSelectedNodesRelativeToEachOther) {
    // Criterion 0 with two selected nodes: their configuration rows move, the others keep the
    // start configuration, so running again from the same start gives the same result and
    // differs from the run over every tied node.
    auto run = [&](bool select) {
        restart();
        makenetwork(8, twocomponents);
        if (select) {
            graph.node(2)->setselected(true);
            graph.node(5)->setselected(true);
        }
        maxiterations = 3;
        mdslayout(false, 0, componentdistance, 0);
        return placesnow();
    };
    const positions selected = run(true);
    EXPECT_EQ(run(true), selected);
    EXPECT_NE(run(false), selected);
}

TEST_F(layoutdrivers, MdsPassLimitOfOneOrLessGivesOnePass) {
    const auto one = mdsrun(1);
    const auto two = mdsrun(2);
    ASSERT_GT(two.first, one.first);  // a second pass pumps again inside the simplex
    for (const int32_t limit : {0, -5}) {
        EXPECT_EQ(mdsrun(limit), one) << limit;
    }
}

// ---- Refinement -------------------------------------------------------------------------------

// Refines the 6-node path's starting coordinates with the given pass limit; the cells of the
// result, row by row, and with targets its stress against them.
std::vector<float> refined(int32_t limit, int32_t criteria, int32_t ndim,
                           const smatrix* targets = nullptr, long double* stress = nullptr) {
    resetprogramstate();
    for (int32_t i = 1; i <= 6; ++i) graph.addnode(0, 0, "");
    for (const auto& [f, t] : path6) graph.addlink(f, t, 0, 0);
    smatrix c;
    c.allocsize(6, ndim);
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t m = 1; m <= ndim; ++m) c.fput(i, m, (i * (3 + m)) % 7);
    maxiterations = limit;
    refinecoordinates(c, criteria, ndim);
    if (targets != nullptr) *stress = mdsstress(*targets, c, ndim, 6);
    std::vector<float> out;
    for (int32_t i = 1; i <= c.nr; ++i)
        for (int32_t j = 1; j <= c.nc; ++j) out.push_back(float(c.fget(i, j)));
    return out;
}

TEST(refinecoordinates, PassLimitOfOneOrLessGivesOnePass) {
    fakehost host;
    tscopedhost installed(host);
    const std::vector<float> one = refined(1, 0, 3);
    EXPECT_NE(refined(2, 0, 3), one);
    EXPECT_EQ(refined(0, 0, 3), one);
    EXPECT_EQ(refined(-5, 0, 3), one);
    EXPECT_EQ(testmessages().boxtexts().size(), 0U);
    EXPECT_EQ(host.closes, 0);  // it never touches the Stop dialog
}

TEST(refinecoordinates, EndsAtTheFirstPassWhoseStressSettles) {
    fakehost host;
    tscopedhost installed(host);
    // The path's geodesic distances are the targets (every pair is reachable).
    smatrix d;
    d.allocsize(6, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) d.fput(i, j, std::abs(i - j));
    long double previous = 1E38L;
    int first = 0;
    for (int pass = 1; pass <= 60 && first == 0; ++pass) {
        long double stress = 0;
        refined(pass, 0, 2, &d, &stress);
        if (std::fabs(previous - stress) < 0.0001L) first = pass;
        previous = stress;
    }
    ASSERT_GT(first, 1);
    EXPECT_EQ(refined(100, 0, 2), refined(first, 0, 2));
}

TEST(refinecoordinates, UntiedNodesGoToTheOriginAndTheStopFlagIsIgnored) {
    fakehost host;
    tscopedhost installed(host);
    for (int32_t i = 1; i <= 5; ++i) graph.addnode(0, 0, "");
    graph.addlink(1, 2, 0, 0);
    graph.addlink(2, 3, 0, 0);
    graph.addlink(3, 4, 0, 0);
    smatrix c;
    c.allocsize(5, 2);
    for (int32_t i = 1; i <= 5; ++i) {
        c.fput(i, 1, i);
        c.fput(i, 2, i * i);
    }
    stoprequested = true;
    maxiterations = 5;
    refinecoordinates(c, 1, 2);
    EXPECT_TRUE(stoprequested);
    // Node 5 was zeroed before the per-column rescale onto -2 .. 2 and then never moved.
    EXPECT_LT(std::fabs(double(c.fget(5, 1) - c.fget(5, 2))), 4.0);
    EXPECT_EQ(c.fget(5, 1), -2.0L);  // the smallest value of column 1
    EXPECT_EQ(c.fget(5, 2), -2.0L);
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_TRUE(std::isfinite(double(c.fget(i, 1))));
        EXPECT_TRUE(std::isfinite(double(c.fget(i, 2))));
    }
}

}  // namespace
}  // namespace gravlin
