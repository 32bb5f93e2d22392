#include "network/utabu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utivec.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::testmessages;
using ints = std::vector<int32_t>;

ints cellsof(const tivec& v) {
    return ints(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

tivec& partition(tivec& v, const ints& classes) {
    v.allocsize(static_cast<int32_t>(classes.size()), true);
    for (std::size_t i = 0; i < classes.size(); ++i)
        v.setvalue(static_cast<int32_t>(i) + 1, classes[i]);
    return v;
}

// A fitness function that records every partition it is shown.
struct recorder {
    explicit recorder(std::function<long double(const ints&)> v) : value(std::move(v)) {}
    std::function<long double(const ints&)> value;
    std::vector<ints> calls;
    int stopat = 0;

    tfitnessfunction callback() {
        return [this](tivec& p, int32_t, bool& stop) {
            calls.push_back(cellsof(p));
            if (static_cast<int>(calls.size()) == stopat) stop = true;
            return value(calls.back());
        };
    }
};

// Pairs 1-2 and 3-4 each count 1 while split.
long double splitpairs(const ints& p) {
    return (p[0] != p[1] ? 1 : 0) + (p[2] != p[3] ? 1 : 0);
}

// The trial calls that follow a move to p: every node whose class holds two or more, into every
// other class.
int trialsafter(const ints& p, int32_t k) {
    int trials = 0;
    for (int32_t own : p) {
        int32_t size = 0;
        for (int32_t x : p) size += x == own;
        if (size >= 2) trials += k - 1;
    }
    return trials;
}

// The moves a run made: after the start and its trials, each move is one call followed by the
// trials of its partition.
int movesof(const std::vector<ints>& calls, int32_t k) {
    std::size_t at = 1 + static_cast<std::size_t>(trialsafter(calls[0], k));
    int moves = 0;
    while (at < calls.size()) {
        at += 1 + static_cast<std::size_t>(trialsafter(calls[at], k));
        ++moves;
    }
    EXPECT_EQ(at, calls.size());
    return moves;
}

TEST(Tabu, InvalidStartsAndShortcuts) {
    for (const ints& start : {ints{1, 0, 2}, ints{1, 3, 2}}) {
        recorder r{[](const ints&) { return 0.0L; }};
        tivec part;
        partition(part, start);
        float best = 0;
        EXPECT_FALSE(tabusearch(part, best, 3, 0, r.callback(), 10, 100, 2, -1));
        EXPECT_EQ(best, 1E38f);
        EXPECT_EQ(cellsof(part), start);
        EXPECT_TRUE(r.calls.empty());
    }
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>(2, "ERROR: Starting partition in TABU procedure is invalid.")));
    recorder one{[](const ints&) { return 7.0L; }};
    tivec part;
    float best = 0;
    EXPECT_FALSE(tabusearch(partition(part, {5, 0}), best, 2, 0, one.callback(), 10, 100, 1, -1));
    EXPECT_EQ(best, 7);
    EXPECT_EQ(one.calls.size(), 1u);
    recorder flat{[](const ints&) { return 0.0L; }};
    tabusearch(partition(part, {1, 2, 1, 2}), best, 4, 0, flat.callback(), 10, 100, 2, 1);
    EXPECT_EQ(cellsof(part), (ints{1, 2, 1, 2}));
    EXPECT_EQ(best, 0);
    EXPECT_EQ(flat.calls.size(), 5u);
}

TEST(Tabu, JoiningThePairs) {
    recorder r{splitpairs};
    tivec part;
    float best = 0;
    EXPECT_FALSE(tabusearch(partition(part, {1, 2, 1, 2}), best, 4, 0, r.callback(), 10, 100, 2,
                            0.5f));
    EXPECT_EQ(cellsof(part), (ints{2, 2, 1, 1}));
    EXPECT_EQ(best, 0);
    EXPECT_EQ(r.calls.size(), 14u);
    EXPECT_EQ(r.calls[5], (ints{1, 2, 1, 1}));  // node 4 to class 1 first
    recorder again{splitpairs};
    tabusearch(partition(part, {1, 2, 1, 2}), best, 4, 0, again.callback(), 10, 100, 2, -1);
    EXPECT_EQ(cellsof(part), (ints{2, 2, 1, 1}));
    EXPECT_EQ(best, 0);
    EXPECT_EQ(movesof(again.calls, 2), 200);  // a block that improves, then one that does not
}

TEST(Tabu, StopEndsAtOnce) {
    recorder r{splitpairs};
    r.stopat = 3;
    tivec part;
    float best = 0;
    EXPECT_TRUE(tabusearch(partition(part, {1, 2, 1, 2}), best, 4, 0, r.callback(), 10, 100, 2,
                           -1));
    EXPECT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(cellsof(part), (ints{1, 2, 1, 2}));
    EXPECT_EQ(best, 1E38f);
}

TEST(Tabu, AClassIsNeverEmptied) {
    recorder r{[](const ints& p) {
        long double size = 0;
        for (int32_t x : p) size += x == 2;
        return size;
    }};
    tivec part;
    float best = 0;
    tabusearch(partition(part, {1, 2, 2}), best, 3, 0, r.callback(), 10, 100, 2, -1);
    EXPECT_EQ(cellsof(part), (ints{1, 2, 1}));
    EXPECT_EQ(best, 1);
    for (const ints& p : r.calls) EXPECT_NE(p, (ints{1, 1, 1}));
}

TEST(Tabu, EmptyClassesAreFilledWithoutEmptyingAnother) {
    recorder r{[](const ints&) { return 0.0L; }};
    tivec part;
    float best = 0;
    tabusearch(partition(part, {1, 1, 2, 2, 2}), best, 5, 0, r.callback(), 10, 100, 4, 1E30f);
    ASSERT_GE(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[1], (ints{3, 1, 4, 1, 2}));
    EXPECT_EQ(cellsof(part), (ints{1, 1, 2, 2, 2}));  // below target at once: the start
    EXPECT_EQ(best, 0);
}

TEST(Tabu, FitnessThatRoundsUpToItsBestStillEnds) {
    // 1/3 narrows to a Single above it, so a search that returns to its best partition would
    // see a new best in every block; a cap on the calls stands in for the hang.
    recorder r{[](const ints& p) { return splitpairs(p) + 1.0L / 3; }};
    r.stopat = 100000;
    tivec part;
    partition(part, {1, 2, 1, 2});
    float best = 0;
    EXPECT_FALSE(tabusearch(part, best, 4, 0, r.callback(), 10, 100, 2, -1));
    EXPECT_LT(r.calls.size(), 100000u);
    EXPECT_EQ(best, static_cast<float>(1.0L / 3));
    EXPECT_EQ(splitpairs(cellsof(part)), 0);
}

TEST(Tabu, NoNodesTouchesNothing) {
    recorder r{[](const ints&) { return 0.0L; }};
    tivec part;
    float best = 5;
    EXPECT_FALSE(tabusearch(part, best, 0, 0, r.callback(), 10, 100, 2, -1));
    EXPECT_EQ(best, 0);
    EXPECT_EQ(part.n, 0);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST(Tabu, ARefusedAllocationEndsSilently) {
    recorder r{splitpairs};
    tivec part;
    partition(part, {1, 2, 1, 2});
    allocationcap = 16;
    float best = 0;
    EXPECT_FALSE(tabusearch(part, best, 4, 0, r.callback(), 10, 100, 2, -1));
    EXPECT_EQ(best, 1E38f);
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

}  // namespace
}  // namespace gravlin
