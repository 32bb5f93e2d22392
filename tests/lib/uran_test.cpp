/*
 * Checks the library's random sources against fixed expectations: ran1, whose state is the seed
 * passed by reference; ran3, which keeps its own state and restarts only through
 * resetprogramstate; and two shuffles that draw from the global randseed. The ran1 and ran3
 * outputs are compared bit for bit with tables from the crosscheck fixture. The shuffle tests set
 * randseed before each call. They then check the resulting order and how far randseed moved,
 * because that count shows how many draws were made.
 */
#include "lib/uran.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "fixtures/uran_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/uvector.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

// Copies the 1-based cells 1..n into a 0-based std::vector so a whole list can be compared in one
// expectation. An n of 0 gives an empty vector.
std::vector<int32_t> cells(const vector& v) {
    std::vector<int32_t> out;
    for (int32_t j = 1; j <= v.n; ++j) out.push_back(v.iget(j));
    return out;
}

std::vector<int32_t> cells(const tdsl& v) {
    std::vector<int32_t> out;
    for (int32_t j = 1; j <= v.n; ++j) out.push_back(v.iget(j));
    return out;
}

// Sizes the list to the number of values and writes them into positions 1..size, so values[0]
// lands in cell 1.
void settdsl(tdsl& list, const std::vector<int32_t>& values) {
    list.allocsize(static_cast<int32_t>(values.size()), true);
    for (std::size_t j = 0; j < values.size(); ++j)
        list.iput(static_cast<int32_t>(j + 1), values[j]);
}

// ---- ran1 -------------------------------------------------------------------------------------

TEST(Ran1, FromSeedMinusOneMatchesTheIndependentScriptBitForBit) {
    // After the first call the negative seed reads 1, and later calls leave it at 1, so the check
    // holds on every draw.
    int32_t seed = -1;
    for (std::size_t k = 0; k < ran1values.size(); ++k) {
        const float x = ran1(seed);
        // bit_cast compares the exact float bit pattern, so even a difference in the last bit
        // fails the test.
        ASSERT_EQ(std::bit_cast<uint32_t>(x), ran1values[k].bits) << "value " << k + 1;
        ASSERT_EQ(seed, 1);
    }
    EXPECT_TRUE(testing::testmessages().record.empty());
}

TEST(Ran1, FirstValuesAndTheirSlots) {
    // Rounded to 7 digits as published; the slots are where the shuffle table served them.
    const float first[] = {0.3900425f, 0.1711484f, 0.6423839f, 0.8688523f, 0.1705670f};
    const int32_t slots[] = {23, 97, 65, 62, 50};
    int32_t seed = -1;
    for (int k = 0; k < 5; ++k) {
        // A tolerance of 6e-8 is just above half a unit in the 7th decimal place (5e-8), which
        // covers the rounding of the published values.
        EXPECT_NEAR(ran1(seed), first[k], 6e-8) << k;
        // This reads only the fixture table; it records which shuffle slot served each of the
        // first five values.
        EXPECT_EQ(ran1values[static_cast<std::size_t>(k)].slot, slots[k]);
    }
}

TEST(Ran1, ANegativeSeedRestartsTheSameSequence) {
    int32_t seed = -1;
    std::vector<float> first;
    for (int k = 0; k < 50; ++k) first.push_back(ran1(seed));
    // A negative seed reinitialises the generator, so the next 50 draws must repeat exactly.
    seed = -1;
    for (int k = 0; k < 50; ++k) EXPECT_EQ(ran1(seed), first[static_cast<std::size_t>(k)]) << k;
}

TEST(Ran1, ValuesLieStrictlyBetweenZeroAndOne) {
    int32_t seed = -7;
    for (int k = 0; k < 20000; ++k) {
        const float x = ran1(seed);
        ASSERT_GT(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}

// ---- ran3 -------------------------------------------------------------------------------------

TEST(Ran3, FirstCallsMatchTheIndependentScriptBitForBit) {
    for (std::size_t k = 0; k < ran3values.size(); ++k) {
        const float x = ran3();
        ASSERT_EQ(std::bit_cast<uint32_t>(x), ran3values[k].bits) << "value " << k + 1;
    }
}

TEST(Ran3, PublishedFirstStatesScaledToSingle) {
    const int32_t states[] = {513451816, 347571258, 874364421, 702341338, 592676140};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(ran3values[static_cast<std::size_t>(k)].mj, states[k]);
        // The state is scaled in long double before the cast; for example, 513451816 × 1e-9
        // becomes 0.513451816, rounded to float.
        EXPECT_EQ(ran3(), static_cast<float>(states[k] * 1e-9L)) << k;
    }
}

TEST(Ran3, EveryRunStartsTheSameSequence) {
    std::vector<float> first;
    for (int k = 0; k < 100; ++k) first.push_back(ran3());
    // ran3 keeps its own state, and only this reset makes the next call start the sequence again.
    resetprogramstate();  // a fresh run of the program
    for (int k = 0; k < 100; ++k) EXPECT_EQ(ran3(), first[static_cast<std::size_t>(k)]) << k;
}

// ---- random permutations ----------------------------------------------------------------------

TEST(RandomPermutation, SeedZeroKeepsTheOrderAndOverwritesTheCells) {
    dslvector list;
    ASSERT_EQ(list.allocsize(4), 0);
    for (int32_t j = 1; j <= 4; ++j) list.iput(j, 9);
    // With seed 0 no draws happen. The cells become 1..n, overwriting the 9s, and randseed stays
    // 0.
    randseed = 0;
    randompermutation(list);
    EXPECT_EQ(cells(list), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(randseed, 0u);
}

TEST(RandomPermutation, SwapsWithAnyPositionOfTheRuntimeGenerator) {
    struct row {
        uint32_t seed;
        int32_t n;
        std::vector<int32_t> expected;
    };
    // Draws from the runtime generator computed by hand: seed 1 gives 0, 2, 0 for n = 3.
    const row rows[] = {
        {1, 3, {2, 3, 1}},
        {1, 5, {1, 4, 5, 2, 3}},
        {1, 1, {1}},
        {1, 0, {}},
    };
    // Each row starts from a fresh list and the given seed. n of 1 gives a single cell and n of 0
    // an empty list.
    for (const row& r : rows) {
        dslvector list;
        ASSERT_EQ(list.allocsize(r.n), 0);
        randseed = r.seed;
        randompermutation(list);
        EXPECT_EQ(cells(list), r.expected) << "n " << r.n;
    }
}

TEST(RandomPermutation, DrawsOncePerPosition) {
    dslvector list;
    ASSERT_EQ(list.allocsize(6), 0);
    randseed = 77;
    uint32_t expected = 77;
    // Steps the 32-bit generator x·134775813+1 once per position. The first step gives
    // 77·134775813+1 = 10377737602, and modulo 2^32 that is 1787803010.
    for (int k = 0; k < 6; ++k) expected = expected * 134775813u + 1u;
    randompermutation(list);
    EXPECT_EQ(randseed, expected);
    std::vector<int32_t> sorted = cells(list);
    // Sorting removes the order, so this checks only that the result is a permutation of 1..6.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(RandomPermuteTdsl, SeedZeroResetsTheListToOneToN) {
    tdsl list;
    settdsl(list, {3, 1, 2});
    randseed = 0;
    // Seed 0 discards the current contents 3, 1, 2 and writes 1..n in order.
    randompermutetdsl(list);
    EXPECT_EQ(cells(list), (std::vector<int32_t>{1, 2, 3}));
}

TEST(RandomPermuteTdsl, PermutesTheCurrentContents) {
    tdsl list;
    settdsl(list, {10, 20, 30, 40, 50});
    randseed = 1;
    // The seed-1 order for n = 5 is 1, 4, 5, 2, 3. Each result cell takes the content at that
    // position, so the second cell gets 40.
    randompermutetdsl(list);
    // The same swaps as randompermutation of 5 at seed 1, applied to the contents.
    EXPECT_EQ(cells(list), (std::vector<int32_t>{10, 40, 50, 20, 30}));
}

}  // namespace
}  // namespace gravlin
