#include "lib/uamoeba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/usmatrix.h"
#include "lib/uvector.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

void setpoint(evector& x, std::initializer_list<long double> values) {
    ASSERT_EQ(x.allocsize(static_cast<int32_t>(values.size())), 0);
    int32_t j = 0;
    for (long double v : values) x.fput(++j, v);
}

// Records every point the objective is asked for.
struct recorder {
    std::vector<std::vector<long double>> points;
    long double operator()(const evector& p, long double value) {
        std::vector<long double> point;
        for (int32_t j = 1; j <= p.n; ++j) point.push_back(p.fget(j));
        points.push_back(point);
        return value;
    }
};

long double bowl(const evector& p) {
    const long double dx = p.fget(1) - 1, dy = p.fget(2) - 2;
    return 10 + dx * dx + dy * dy;
}

long double squares(const evector& p) {
    return p.fget(1) * p.fget(1) + p.fget(2) * p.fget(2);
}

TEST(Amoeba, FindsTheMinimumOfAShiftedBowl) {
    evector x;
    setpoint(x, {0.3L, -0.2L});
    int32_t nfunk = -1;
    amoeba(bowl, x, 1.0L, 1e-8L, 5000, nfunk);
    EXPECT_NEAR(static_cast<double>(x.fget(1)), 1.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(x.fget(2)), 2.0, 1e-3);
    EXPECT_GT(nfunk, 0);
    EXPECT_LT(nfunk, 5000);
}

TEST(Amoeba, StopsOnceTheVertexValuesCoincide) {
    // Traced by hand. The bowl from (0, 0): reflection to (1, 1), expansion to (1.5, 1.5),
    // reflection to (0.5, 2.5), a failed expansion, a failed reflection and a contraction to
    // (0.5, 1.5) leave three vertices of value 10.5, and the relative test (0 < ftol) stops
    // the search after 6 evaluations far from the minimum. x² + y² from (1, 1) ends the same
    // way on three vertices of value 0.5.
    const struct {
        long double (*funk)(const evector&);
        long double x, y;
        long double endx, endy;
        int32_t nfunk;
    } cases[] = {
        {bowl, 0, 0, 1.5L, 1.5L, 6},
        {squares, 1, 1, 0.5L, 0.5L, 7},
    };
    for (const auto& c : cases) {
        evector x;
        setpoint(x, {c.x, c.y});
        int32_t nfunk = -1;
        amoeba(c.funk, x, 1.0L, 1e-8L, 5000, nfunk);
        EXPECT_EQ(x.fget(1), c.endx);
        EXPECT_EQ(x.fget(2), c.endy);
        EXPECT_EQ(nfunk, c.nfunk);
    }
}

TEST(Amoeba, StopsNearZeroByTheAbsoluteTest) {
    // Near a minimum value of 0 the relative spread of the values does not shrink, so no
    // tolerance ends the search; the best and worst values adding up to less than 1e-4 do.
    std::vector<int32_t> counts;
    for (long double ftol : {1e-8L, 1e-30L}) {
        recorder calls;
        evector x;
        setpoint(x, {1, 0.7L});
        int32_t nfunk = 0;
        amoeba([&](const evector& p) { return calls(p, squares(p)); }, x, 1.0L, ftol, 100000,
               nfunk);
        EXPECT_LT(squares(x), 1e-4L);
        EXPECT_GT(squares(x), 1e-6L);  // stopped early, not converged further
        EXPECT_EQ(static_cast<int32_t>(calls.points.size()), nfunk + 3);
        counts.push_back(nfunk);
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_LT(counts[0], 100);
}

TEST(Amoeba, MaxevalsZeroEvaluatesOnlyTheStartingSimplex) {
    recorder calls;
    evector x;
    setpoint(x, {0.25L, -3.5L, 7});
    int32_t nfunk = -1;
    amoeba([&](const evector& p) { return calls(p, p.fget(1) + p.fget(2) + p.fget(3)); }, x, 0.5L,
           1e-8L, 0, nfunk);
    EXPECT_EQ(nfunk, 0);
    EXPECT_EQ(x.fget(1), 0.25L);
    EXPECT_EQ(x.fget(2), -3.5L);
    EXPECT_EQ(x.fget(3), 7.0L);
    EXPECT_EQ(calls.points,
              (std::vector<std::vector<long double>>{
                  {0.25L, -3.5L, 7}, {0.75L, -3.5L, 7}, {0.25L, -3, 7}, {0.25L, -3.5L, 7.5L}}));
    EXPECT_TRUE(testing::testmessages().record.empty());
}

TEST(Amoeba, EvaluatesExtendedPointsAndKeepsSingleVertices) {
    // 0.1 is not a Single: the objective sees the Extended start, the result is vertex 1 as
    // stored, the Single nearest 0.1.
    recorder calls;
    evector x;
    setpoint(x, {0.1L});
    int32_t nfunk = -1;
    amoeba([&](const evector& p) { return calls(p, 5); }, x, 1, 1e-8L, 0, nfunk);
    EXPECT_EQ(calls.points.front().front(), 0.1L);
    EXPECT_EQ(calls.points.back().front(), 1.1L);
    EXPECT_EQ(x.fget(1), static_cast<long double>(0.1f));
}

TEST(Amoeba, ReturnsVertexOneNotTheBest) {
    // One step on a line: f(0) = 4 and f(1) = 1 stop at once with ftol 2 (2·3/5 < 2), and
    // vertex 1 is the start point although vertex 2 is lower.
    evector x;
    setpoint(x, {0});
    int32_t nfunk = -1;
    amoeba([](const evector& p) { return (p.fget(1) - 2) * (p.fget(1) - 2); }, x, 1, 2.0L, 100,
           nfunk);
    EXPECT_EQ(nfunk, 0);
    EXPECT_EQ(x.fget(1), 0);
}

TEST(Amoeba, MaxevalsBoundsTheCount) {
    evector x;
    setpoint(x, {0.3L, -0.2L});
    int32_t nfunk = 0;
    int32_t calls = 0;
    amoeba(
        [&](const evector& p) {
            ++calls;
            return bowl(p);
        },
        x, 1, 1e-30L, 10, nfunk);
    // The count is tested before each step, a step adding up to 2 + n evaluations.
    EXPECT_GE(nfunk, 10);
    EXPECT_LE(nfunk, 10 + 3);
    EXPECT_EQ(calls, nfunk + 3);
}

TEST(Amoeba, FailedAllocationLeavesThePoint) {
    evector x;
    setpoint(x, {0.3L, 0.6L});
    int32_t nfunk = 42;
    int32_t calls = 0;
    allocationcap = 8;  // enough for nothing the simplex needs
    amoeba(
        [&](const evector& p) {
            ++calls;
            return bowl(p);
        },
        x, 1, 1e-8L, 100, nfunk);
    allocationcap = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(nfunk, 42);
    EXPECT_EQ(x.fget(1), 0.3L);
    EXPECT_EQ(x.fget(2), 0.6L);
}

TEST(Amoeba, EmptyPointDoesNothing) {
    evector x;
    int32_t nfunk = 42;
    int32_t calls = 0;
    amoeba(
        [&](const evector&) {
            ++calls;
            return 0.0L;
        },
        x, 1, 1e-8L, 100, nfunk);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(nfunk, 42);
}

TEST(Amotry, ReflectsTheWorstVertexAndKeepsABetterPoint) {
    // Simplex (0, 0), (1, 0), (0, 1) on x + y: the worst vertex is 2 (or 3); reflecting vertex
    // 2 through the opposite face gives (-1, 1).
    smatrix p;
    ASSERT_EQ(p.allocsize(3, 2), 0);
    p.fput(2, 1, 1);
    p.fput(3, 2, 1);
    evector y, psum, ptry;
    setpoint(y, {0, 1, 1});
    setpoint(psum, {1, 1});
    ASSERT_EQ(ptry.allocsize(2), 0);
    int32_t nfunk = 0;
    const auto sum = [](const evector& v) { return v.fget(1) + v.fget(2) + 0.5L; };
    EXPECT_EQ(amotry(p, y, psum, ptry, sum, 2, nfunk, -1), 0.5L);
    EXPECT_EQ(nfunk, 1);
    EXPECT_EQ(p.fget(2, 1), -1);
    EXPECT_EQ(p.fget(2, 2), 1);
    EXPECT_EQ(y.fget(2), 0.5L);
    EXPECT_EQ(psum.fget(1), -1);
    EXPECT_EQ(psum.fget(2), 2);
    // A worse trial point leaves the simplex alone.
    EXPECT_EQ(amotry(
                  p, y, psum, ptry, [](const evector&) { return 9.0L; }, 2, nfunk, 0.5L),
              9);
    EXPECT_EQ(nfunk, 2);
    EXPECT_EQ(p.fget(2, 1), -1);
    EXPECT_EQ(y.fget(2), 0.5L);
}

// ---- Pumping events ---------------------------------------------------------------------------

// Counts event pumps; each pump tries to pump again, as a handler starting a second command
// from inside the loop would.
class reentrantevents : public testing::scriptedmessages {
public:
    void processevents() override {
        ++pumps;
        checkstop();
    }
    int pumps = 0;
};

TEST(Checkstop, PumpsEventsOncePerStepWithoutReentry) {
    reentrantevents events;
    scopedmessageservice installed(&events);
    checkstop();
    EXPECT_EQ(events.pumps, 1);

    evector x;
    setpoint(x, {0.3L, -0.2L});
    int32_t nfunk = 0;
    int32_t steps = 0;
    int32_t before = events.pumps;
    amoeba(
        [&](const evector& p) {
            if (events.pumps != before) {
                ++steps;
                before = events.pumps;
            }
            return bowl(p);
        },
        x, 1, 1e-8L, 5000, nfunk);
    EXPECT_GT(events.pumps, 1);
    EXPECT_EQ(events.pumps - 1, steps);
}

}  // namespace
}  // namespace gravlin
