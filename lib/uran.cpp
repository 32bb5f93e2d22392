/*
 * Holds the state of two file-local generators. ran1 steps three linear congruential generators:
 * the first two fill a shuffle table of 97 entries, and the third picks which entry is handed out
 * and refilled. A negative seed must start it before the table holds values. ran3 keeps a 55-entry
 * subtractive table, stepped through two indices 31 apart, which its first call builds. The
 * permutation routines draw from the runtime generator instead.
 */
#include "lib/uran.h"

#include <array>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utivec.h"
#include "lib/uvector.h"

namespace gravlin {

namespace {

// ---- ran1: moduli, multipliers and increments of the three generators ----------------------
constexpr int32_t m1 = 259200, ia1 = 7141, ic1 = 54773;
// Each product ia*ix stays below 2^31 because ix is less than its modulus, so the int32 steps
// cannot overflow.
constexpr int32_t m2 = 134456, ia2 = 8121, ic2 = 28411;
constexpr int32_t m3 = 243000, ia3 = 4561, ic3 = 51349;
// Reciprocals of m1 and m2 as published; the table entry is computed in Extended and stored
// as Single.
constexpr long double rm1 = 3.8580247e-6L;
constexpr long double rm2 = 7.4373773e-6L;

// Index 0 of the table is unused, so entries are addressed 1..97 as j is computed.
struct ran1state {
    int32_t ix1 = 0, ix2 = 0, ix3 = 0;
    std::array<float, 98> table{};  // entries 1..97
};
ran1state r1;

// Computes (ix1 + ix2/m2) / m1: ix1 gives the coarse part and ix2 refines it, so the entry lies in
// [0, 1) before it is narrowed to float.
float tableentry() {
    return static_cast<float>((r1.ix1 + r1.ix2 * rm2) * rm1);
}

void startran1(int32_t seed) {
    // The seed is negative here, so ic1 - seed is positive and the remainder lies in [0, m1); the
    // 64-bit cast keeps a seed near the int32 minimum from overflowing the subtraction.
    r1.ix1 = static_cast<int32_t>((static_cast<int64_t>(ic1) - seed) % m1);
    r1.ix1 = (ia1 * r1.ix1 + ic1) % m1;
    // ix2 and ix3 start from two successive ix1 values.
    r1.ix2 = r1.ix1 % m2;
    r1.ix1 = (ia1 * r1.ix1 + ic1) % m1;
    r1.ix3 = r1.ix1 % m3;
    // Every entry 1..97 is filled before ran1 hands one out.
    for (int32_t j = 1; j <= 97; ++j) {
        r1.ix1 = (ia1 * r1.ix1 + ic1) % m1;
        r1.ix2 = (ia2 * r1.ix2 + ic2) % m2;
        r1.table[static_cast<std::size_t>(j)] = tableentry();
    }
}

// ---- ran3 ---------------------------------------------------------------------------------
constexpr int32_t mbig = 1000000000;
constexpr int32_t mseed = 161803398;
constexpr long double fac = 1.0e-9L;
constexpr int32_t ran3startseed = -3267;

// The negative starting seed makes the first ran3 call build the table; index 0 of ma is unused.
struct ran3state {
    int32_t seed = ran3startseed;
    std::array<int32_t, 56> ma{};  // entries 1..55
    int32_t inext = 0, inextp = 0;
};
ran3state r3;

int32_t& ma(int32_t i) {
    return r3.ma[static_cast<std::size_t>(i)];
}

void startran3() {
    // For the starting seed -3267 this is 161800131, which is placed last in the table.
    int32_t mj = (mseed + r3.seed) % mbig;
    ma(55) = mj;
    int32_t mk = 1;
    // 21 and 55 share no factor, so 21*i mod 55 for i = 1..54 visits each position 1..54 once (21,
    // 42, 8, ...); each new value is the difference of the previous two, wrapped into [0, mbig).
    for (int32_t i = 1; i <= 54; ++i) {
        const int32_t ii = (21 * i) % 55;
        ma(ii) = mk;
        mk = mj - mk;
        if (mk < 0) mk += mbig;
        mj = ma(ii);
    }
    // Four passes subtract from each entry the one 31 places on, cyclically, and wrap negatives,
    // to mix the start values.
    for (int32_t k = 1; k <= 4; ++k) {
        for (int32_t i = 1; i <= 55; ++i) {
            ma(i) -= ma(1 + (i + 30) % 55);
            if (ma(i) < 0) ma(i) += mbig;
        }
    }
    // Both indices are advanced before use, so the first step reads positions 1 and 32.
    r3.inext = 0;
    r3.inextp = 31;
    // A nonnegative seed marks the table as built, so later calls skip startran3.
    r3.seed = 1;
}

// Both generators keep their state for the life of the program; a reset starts them afresh.
const bool resetregistered = (addresethook([] {
                                  // The defaults put ran3's seed back at -3267, so its next call
                                  // rebuilds the same table; ran1's table stays zeroed until a
                                  // negative seed restarts it.
                                  r1 = ran1state{};
                                  r3 = ran3state{};
                              }),
                              true);

}  // namespace

float ran1(int32_t& seed) {
    // Only a negative seed restarts the generator; seed becomes 1 so that later calls pass
    // straight through.
    if (seed < 0) {
        startran1(seed);
        seed = 1;
    }
    r1.ix1 = (ia1 * r1.ix1 + ic1) % m1;
    r1.ix2 = (ia2 * r1.ix2 + ic2) % m2;
    r1.ix3 = (ia3 * r1.ix3 + ic3) % m3;
    // ix3 lies in [0, m3), so j runs from 1 (ix3 = 0) to 1 + 97*242999/243000 = 97.
    const int32_t j = 1 + (97 * r1.ix3) / m3;
    if (j < 1 || j > 97) {
        // The arithmetic keeps j in the table; the box only reports a broken state.
        errormsg("Error in routine RAN1");
        return 0;
    }
    // The entry handed out was made earlier and its slot gets a fresh one, which scrambles the
    // order of the first two generators' output.
    const float result = r1.table[static_cast<std::size_t>(j)];
    r1.table[static_cast<std::size_t>(j)] = tableentry();
    return result;
}

float ran3() {
    if (r3.seed < 0) startran3();
    r3.inext = r3.inext == 55 ? 1 : r3.inext + 1;
    r3.inextp = r3.inextp == 55 ? 1 : r3.inextp + 1;
    // The new value is the difference of two entries 31 apart, wrapped into [0, mbig) and stored
    // back, so mj * 10^-9 lies in [0, 1).
    int32_t mj = ma(r3.inext) - ma(r3.inextp);
    if (mj < 0) mj += mbig;
    ma(r3.inext) = mj;
    return static_cast<float>(mj * fac);
}

void randompermutation(dslvector& list) {
    const int32_t n = list.n;
    // Fills in the identity first; with randseed 0 it stays the identity.
    for (int32_t i = 1; i <= n; ++i) list.iput(i, i);
    if (randseed == 0) return;
    // randomint(n) lies in 0..n-1, so each partner position is 1..n; each pass advances randseed
    // once.
    for (int32_t i = 1; i <= n; ++i) list.swap(i, 1 + randomint(n));
}

void randompermutetdsl(tdsl& list) {
    const int32_t n = list.n;
    // Otherwise the current contents are permuted as they stand, without being reset to 1..n
    // first.
    if (randseed == 0) {
        list.one2n(n);
        return;
    }
    for (int32_t i = 1; i <= n; ++i) list.swap(i, 1 + randomint(n));
}

}  // namespace gravlin
