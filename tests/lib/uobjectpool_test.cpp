#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// Blocks from 2 MiB up are mapped on a 2 MiB boundary (where large pages can back them); every
// size gives storage whose first and last bytes can be written and read back.
TEST(ObjectPool, BlockStorageIsWholeAndLargeBlocksAreAligned) {
    constexpr std::size_t mib2 = std::size_t{2} << 20;
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, mib2 - 1, mib2, mib2 + 1,
                                    std::size_t{4} << 20, (std::size_t{4} << 20) + 3}) {
        auto* p = static_cast<unsigned char*>(allocatepoolblock(bytes));
        ASSERT_NE(p, nullptr) << bytes;
        if (bytes >= mib2) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % mib2, 0u) << bytes;
        }
        std::memset(p, 0xA5, bytes);
        EXPECT_EQ(p[0], 0xA5) << bytes;
        EXPECT_EQ(p[bytes - 1], 0xA5) << bytes;
        freepoolblock(p, bytes);
    }
}

// A mapped block given back is handed out again for the next block of its size, so that a
// network loaded after another reuses its memory; a block of another size is mapped anew.
TEST(ObjectPool, MappedBlocksGivenBackAreTakenAgain) {
    constexpr std::size_t bytes = (std::size_t{4} << 20) - 100;
    void* first = allocatepoolblock(bytes);
    static_cast<char*>(first)[0] = 1;
    freepoolblock(first, bytes);
    void* other = allocatepoolblock(std::size_t{6} << 20);
    EXPECT_NE(other, first);
    void* again = allocatepoolblock(bytes);
    EXPECT_EQ(again, first);
    freepoolblock(other, std::size_t{6} << 20);
    freepoolblock(again, bytes);
}

// Enough objects of a tie's size to fill several mapped blocks: each keeps its own value, and
// storage given back is taken again before the blocks grow.
TEST(ObjectPool, ObjectsAcrossMappedBlocksKeepTheirValues) {
    struct wide {
        std::int64_t value;
        char fill[200];
    };
    tobjectpool<wide> pool;
    std::vector<wide*> made;
    for (std::int64_t i = 0; i < 60000; ++i) {  // about 12 MB
        wide* w = pool.make();
        w->value = i;
        std::memset(w->fill, int(i & 0x7F), sizeof w->fill);
        made.push_back(w);
    }
    for (std::int64_t i = 0; i < 60000; ++i) {
        const wide* w = made[std::size_t(i)];
        ASSERT_EQ(w->value, i);
        ASSERT_EQ(w->fill[199], char(i & 0x7F));
    }
    wide* gone = made[12345];
    pool.giveback(gone);
    EXPECT_EQ(pool.make(), gone);
    for (wide* w : made) pool.giveback(w);
    pool.release();
}

}  // namespace
}  // namespace gravlin
