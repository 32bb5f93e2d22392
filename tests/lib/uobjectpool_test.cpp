#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lib/uobjectpool.h"

namespace gravlin {
namespace {

// Counts the objects alive, so that a leak or a second destruction shows.
struct counted {
    static inline int alive = 0;
    std::string text;
    explicit counted(std::string t) : text(std::move(t)) { ++alive; }
    counted(const counted& other) : text(other.text) { ++alive; }
    ~counted() { --alive; }
};

TEST(ObjectPool, BlocksDoubleUpToAboutFourMebibytes) {
    struct row {
        std::size_t last, size, next;
    };
    const std::vector<row> rows{{0, 208, 64},           {64, 208, 128},      {128, 208, 256},
                                {16384, 208, 20164},    {20164, 208, 20164}, {0, 1 << 23, 64},
                                {64, std::size_t{1} << 23, 64}, {1000, 1, 2000}};
    for (const row& r : rows) {
        EXPECT_EQ(nextpoolblock(r.last, r.size), r.next) << r.last << " " << r.size;
    }
}

TEST(ObjectPool, MakesDistinctObjectsAndReusesWhatIsGivenBack) {
    counted::alive = 0;
    {
        tobjectpool<counted> pool;
        std::vector<counted*> made;
        for (int i = 0; i < 1000; ++i) made.push_back(pool.make(std::to_string(i)));
        EXPECT_EQ(counted::alive, 1000);
        EXPECT_EQ(std::set<counted*>(made.begin(), made.end()).size(), 1000u);
        for (int i = 0; i < 1000; ++i) EXPECT_EQ(made[std::size_t(i)]->text, std::to_string(i));
        counted* gone = made[500];
        pool.giveback(gone);
        EXPECT_EQ(counted::alive, 999);
        // The next object takes the storage given back, made afresh.
        counted* again = pool.make(counted("copy"));
        EXPECT_EQ(again, gone);
        EXPECT_EQ(again->text, "copy");
        made[500] = again;
        for (counted* c : made) pool.giveback(c);
        EXPECT_EQ(counted::alive, 0);
        pool.release();
        counted* last = pool.make("after release");
        tobjectpool<counted> moved(std::move(pool));
        EXPECT_EQ(last->text, "after release");
        moved.giveback(last);
        EXPECT_EQ(counted::alive, 0);
    }
}

}  // namespace
}  // namespace gravlin
