#include "lib/ucapacity.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::testmessages;

TEST(CommandMemory, AllTheTablesAreCheckedAtOnceAndTheMessageNamesWhatWasNeeded) {
    allocationcap = 1000;
    errorcode = 0;
    // 10 x 10 cells of 10 bytes fill the cap exactly; one byte more per cell is refused.
    EXPECT_TRUE(enoughmemory("the distances", 10, 10, 10));
    EXPECT_TRUE(enoughmemory("the distances", 0, 0, 10));
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_FALSE(enoughmemory("the distances", 10, 10, 11));
    EXPECT_EQ(errorcode, 1);
    // Counts whose product does not fit are refused, not wrapped round.
    EXPECT_FALSE(enoughmemory("the pairs", int64_t{1} << 40, int64_t{1} << 40, 4));
    ASSERT_EQ(testmessages().record.size(), 2u);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::error);
    EXPECT_EQ(testmessages().record[0].text,
              "Not enough memory for the distances of 10 \xC3\x97 10.");
    EXPECT_EQ(testmessages().record[1].text,
              "Not enough memory for the pairs of 1099511627776 \xC3\x97 1099511627776.");
}

}  // namespace
}  // namespace gravlin
