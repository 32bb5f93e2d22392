#include "lib/utextmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace gravlin {
namespace {

TEST(TextMap, EntriesAreNumberedAsAddedAndFoundByTheirWholeKey) {
    ttextmap map;
    EXPECT_EQ(map.find("a"), -1);
    EXPECT_EQ(map.insert("a", 10), (std::pair<int32_t, bool>{0, true}));
    EXPECT_EQ(map.insert("", 20), (std::pair<int32_t, bool>{1, true}));
    EXPECT_EQ(map.insert("A", 30), (std::pair<int32_t, bool>{2, true}));
    EXPECT_EQ(map.insert(std::string("a\0b", 3), 40), (std::pair<int32_t, bool>{3, true}));
    // A key met again keeps its entry and its value.
    EXPECT_EQ(map.insert("a", 99), (std::pair<int32_t, bool>{0, false}));
    EXPECT_EQ(map.value(0), 10);
    EXPECT_EQ(map.size(), 4);
    const std::vector<std::pair<std::string, int32_t>> finds{
        {"a", 0},  {"", 1},   {"A", 2}, {std::string("a\0b", 3), 3},
        {"a ", -1}, {"ab", -1}, {"b", -1}};
    for (const auto& [key, at] : finds) EXPECT_EQ(map.find(key), at) << key;
    map.setvalue(2, -7);
    EXPECT_EQ(map.value(2), -7);
    EXPECT_EQ(map.key(2), "A");
}

// Many keys, so that the table grows many times: every key keeps its entry and value, as a
// standard hash map holds them, and keys never added are not found; asking ahead for a key's
// memory changes nothing.
TEST(TextMap, AgreesWithAStandardMapThroughGrowth) {
    ttextmap map;
    std::unordered_map<std::string, int32_t> want;
    uint64_t s = 88172645463325252ull;
    for (int32_t k = 0; k < 200000; ++k) {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        const std::string key = "v" + std::to_string(s % 150000);
        // Half the keys come with their hash, asked for ahead as the loaders ask.
        const uint64_t hash = ttextmap::hashof(key);
        map.prefetch(hash);
        map.prefetchentry(hash);
        const auto [at, added] = k % 2 == 0 ? map.insert(key, k) : map.insert(key, hash, k);
        const auto [it, fresh] = want.try_emplace(key, int32_t(want.size()));
        ASSERT_EQ(added, fresh) << key;
        ASSERT_EQ(at, it->second) << key;
    }
    ASSERT_EQ(map.size(), int32_t(want.size()));
    for (const auto& [key, at] : want) {
        ASSERT_EQ(map.find(key), at) << key;
        ASSERT_EQ(map.key(at), key);
    }
    for (int32_t k = 150000; k < 151000; ++k) EXPECT_EQ(map.find("v" + std::to_string(k)), -1);
}

}  // namespace
}  // namespace gravlin
