/*
 * Checks swatchcolor against a table of standard colours and edge cases: index 0 or equal to the
 * modulus, a negative index, and modulus 0. It then checks each later entry of the 161-entry
 * palette against its named web colour.
 */
#include "network/ucolor.h"

#include <gtest/gtest.h>

#include "fixtures/swatchcolors_crosscheck.h"

namespace gravlin {
namespace {

TEST(SwatchColor, StandardColoursFirstThenTheWebColours) {
    struct entry {
        int32_t i, m;
        TColor color;
    };
    const entry table[] = {
        {0, 15, clFuchsia},  {15, 15, clFuchsia}, {11, 15, 0x0000FF},  {14, 15, 0xFF0000},
        {16, 15, 0xF0CAA6},  {1, 161, 0xF0CAA6},  {21, 161, 0xA4A0A0}, {22, 161, 0xFAFAFF},
        {160, 161, 0xA9A9A9}, {161, 161, clFuchsia}, {2, 161, clBlack}, {19, 161, clMoneyGreen},
        {20, 161, clCream},  {15, 161, clAqua},   {-1, 15, clBlue},    {3, 0, clWhite},
    };
    for (const entry& e : table) {
        EXPECT_EQ(swatchcolor(e.i, e.m), e.color) << e.i << " mod " << e.m;
    }
}

TEST(SwatchColor, EveryEntryAfterTheStandardOnesIsANamedWebColour) {
    // The fixture entries must run 22, 23, ... in order, and ending at 161 shows that none of
    // 22..160 is missing.
    int32_t checked = 22;
    for (const swatchcrosscheck& c : swatchcrosschecks) {
        ASSERT_EQ(c.entry, checked++);
        EXPECT_EQ(swatchcolor(c.entry, 161), c.color) << c.entry << " " << c.name;
    }
    EXPECT_EQ(checked, 161);
}

}  // namespace
}  // namespace gravlin
