#include "lib/usourcesweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace gravlin {
namespace {

using floats = std::vector<float>;

// What source s gives node w: values of very different sizes and signs, so that a Single sum
// taken in any other order than the sources' rounds differently.
long double contribution(int32_t s, int32_t w) {
    const long double scale = (s % 5 == 0) ? 1e7L : (s % 3 == 0 ? 1e-3L : 1);
    return scale * ((s * 7919 + w * 104729) % 1000 - 500) / 7.0L;
}

// The sums of n nodes as one loop over sources 1..last gives them: each node's Single sum grows
// source by source, the source itself left out.
floats serialsums(int32_t n, int32_t last) {
    floats sums(std::size_t(n) + 1, 0.0f);
    for (int32_t s = 1; s <= last; ++s)
        for (int32_t w = 1; w <= n; ++w)
            if (w != s) sums[std::size_t(w)] = float(sums[std::size_t(w)] + contribution(s, w));
    return sums;
}

// A sweep of contribution over n nodes: each search fills its slot, each fold adds a slot into
// the sums and clears it. The sources searched and the reports heard are kept; the report
// numbered stopafter says stop.
struct tallysweep {
    explicit tallysweep(int32_t n, const tsweepplan& plan)
        : n(n), plan(plan), sums(std::size_t(n) + 1, 0.0f),
          slots(std::size_t(plan.slots) * (std::size_t(n) + 1), 0), searched(std::size_t(n) + 1) {
        work.search = [this](int32_t worker, int32_t slot, int32_t s) {
            if (worker < 0 || worker >= this->plan.threads) ++badworkers;
            ++searched[std::size_t(s)];
            long double* cells = slotof(slot);
            for (int32_t w = 1; w <= this->n; ++w) cells[w] = contribution(s, w);
        };
        work.fold = [this](int32_t slot, int32_t s) {
            long double* cells = slotof(slot);
            for (int32_t w = 1; w <= this->n; ++w) {
                if (w != s) sums[std::size_t(w)] = float(sums[std::size_t(w)] + cells[w]);
                cells[w] = 0;
            }
        };
        work.between = [this](int32_t done) {
            if (std::this_thread::get_id() != caller) ++offthread;
            reports.push_back(done);
            return stopafter == 0 || done < stopafter;
        };
    }

    long double* slotof(int32_t slot) { return &slots[std::size_t(slot) * (std::size_t(n) + 1)]; }
    bool run() { return runsourcesweep(n, plan, work); }

    int32_t n;
    tsweepplan plan;
    floats sums;
    std::vector<long double> slots;
    std::vector<std::atomic<int32_t>> searched;
    std::atomic<int32_t> badworkers{0};
    std::thread::id caller = std::this_thread::get_id();
    int32_t offthread = 0;
    int32_t stopafter = 0;  // the source whose report says stop; 0: none does
    std::vector<int32_t> reports;
    tsourcework work;
};

TEST(SourceSweep, AnyThreadsAndSlotsGiveTheSerialSumsBitForBit) {
    struct plancase {
        int32_t n, threads, slots;
    };
    // Slot counts that divide n and counts that do not, fewer slots than threads, more threads
    // than nodes.
    const plancase cases[] = {{1, 1, 1},  {2, 8, 3},  {37, 1, 1}, {37, 1, 5}, {37, 2, 1},
                              {37, 2, 3}, {37, 3, 7}, {37, 8, 5}, {37, 8, 64}, {500, 3, 9}};
    for (const plancase& c : cases) {
        tallysweep sweep(c.n, {c.threads, c.slots});
        ASSERT_TRUE(sweep.run());
        const floats expected = serialsums(c.n, c.n);
        EXPECT_EQ(std::memcmp(sweep.sums.data(), expected.data(), sizeof(float) * expected.size()),
                  0)
            << c.n << " nodes, " << c.threads << " threads, " << c.slots << " slots";
        for (int32_t s = 1; s <= c.n; ++s) ASSERT_EQ(sweep.searched[std::size_t(s)].load(), 1) << s;
        EXPECT_EQ(sweep.badworkers.load(), 0);
    }
}

// Reports 1..n, one after each source.
std::vector<int32_t> upto(int32_t n) {
    std::vector<int32_t> out;
    for (int32_t s = 1; s <= n; ++s) out.push_back(s);
    return out;
}

TEST(SourceSweep, EachSourceIsReportedOnTheCallingThreadOnceItIsFolded) {
    for (int32_t threads : {1, 3}) {
        tallysweep sweep(23, {threads, 5});
        ASSERT_TRUE(sweep.run());
        EXPECT_EQ(sweep.reports, upto(23)) << threads << " threads";
        EXPECT_EQ(sweep.offthread, 0);
    }
}

TEST(SourceSweep, AReportThatSaysStopEndsTheSweepWithTheSourcesFoldedSoFar) {
    for (int32_t threads : {1, 4}) {
        tallysweep sweep(40, {threads, 6});
        sweep.stopafter = 12;
        EXPECT_FALSE(sweep.run());
        EXPECT_EQ(sweep.reports, upto(12));
        // The searches run at most as many sources ahead as there are slots, and nothing more
        // is folded: the sums are those of the first twelve sources.
        for (int32_t s = 19; s <= 40; ++s) EXPECT_EQ(sweep.searched[std::size_t(s)].load(), 0) << s;
        const floats expected = serialsums(40, 12);
        EXPECT_EQ(std::memcmp(sweep.sums.data(), expected.data(), sizeof(float) * 41), 0)
            << threads << " threads";
    }
}

TEST(SourceSweep, AFailingSearchEndsTheSweepAndIsThrownToTheCaller) {
    for (int32_t threads : {1, 3}) {
        tallysweep sweep(50, {threads, 4});
        const auto search = sweep.work.search;
        sweep.work.search = [&search](int32_t worker, int32_t slot, int32_t s) {
            if (s == 17) throw std::runtime_error("source 17");
            search(worker, slot, s);
        };
        EXPECT_THROW(sweep.run(), std::runtime_error) << threads << " threads";
        // Source 17 and those after it are never folded or reported.
        ASSERT_LE(sweep.reports.size(), 16u);
        EXPECT_EQ(sweep.reports, upto(int32_t(sweep.reports.size())));
    }
}

TEST(SourceSweep, ThePlanIsSerialForSmallWorkAndKeepsTheSlotsWithinTheirBudget) {
    // 100 nodes of 3 ties each: too little work for threads.
    tsweepplan plan = sweepplan(100, 600, 1616);
    EXPECT_EQ(plan.threads, 1);
    EXPECT_EQ(plan.slots, 1);
    sweepthreads = 8;
    // Eight slots per thread when they fit in 128 MB ...
    plan = sweepplan(100000, 600000, 16 * 100001);
    EXPECT_EQ(plan.threads, 8);
    EXPECT_EQ(plan.slots, 64);
    // ... fewer when they would not (134217728 / 8000016 = 16), but one per thread at least.
    EXPECT_EQ(sweepplan(500000, 3000000, 16 * 500001).slots, 16);
    EXPECT_EQ(sweepplan(4000000, 3000000, 16 * 4000001).slots, 8);
    // Never more threads than sources.
    EXPECT_EQ(sweepplan(3, 0, 64).threads, 3);
    sweepslots = 5;
    EXPECT_EQ(sweepplan(100000, 600000, 16 * 100001).slots, 5);
    EXPECT_EQ(sweepplan(0, 0, 0).threads, 1);
}

TEST(SourceSweep, ThePlanOfALargeSweepUsesEveryHardwareThread) {
    const auto hardware = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(sweepplan(100000, 600000, 16 * 100001).threads, hardware);
}

}  // namespace
}  // namespace gravlin
