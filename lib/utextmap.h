// A map from texts to Integers for the large lookups of the loaders: hundreds of thousands of
// node IDs, each met several times. Entries lie in one array in the order they were added and
// are found through a flat table of hash tags, so that a lookup reads two places in memory
// rather than walking a chain of separately allocated nodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gravlin {

class ttextmap {
public:
    // The entry of key, added with value when key is absent: its position (from 0, in the order
    // the entries were added) and whether it was added. Amortised O(length of key).
    std::pair<int32_t, bool> insert(std::string key, int32_t value);
    // The same for a key whose hashof is known.
    std::pair<int32_t, bool> insert(std::string key, uint64_t hash, int32_t value);
    // The hash the map files key under.
    static uint64_t hashof(std::string_view key);
    // Asks for the memory a lookup of a key with this hash reads first, so that a caller who
    // knows its next keys can have it fetched while it works on the current one. O(1).
    void prefetch(uint64_t hash) const;
    // The second step, once the first has had time: asks for the entry that slot names.
    void prefetchentry(uint64_t hash) const;
    // The position of key's entry, or -1 when absent. O(length of key) on average.
    int32_t find(std::string_view key) const;
    int32_t size() const { return int32_t(entries_.size()); }
    // The key and the value of entry e (0 <= e < size()).
    const std::string& key(int32_t e) const { return entries_[std::size_t(e)].key; }
    int32_t value(int32_t e) const { return entries_[std::size_t(e)].value; }
    void setvalue(int32_t e, int32_t v) { entries_[std::size_t(e)].value = v; }

private:
    struct entry {
        std::string key;
        int32_t value;
    };
    // The slot holding key's entry, or the empty slot where it would go.
    std::size_t slotof(std::string_view key, uint64_t hash) const;
    void grow();

    std::vector<entry> entries_;
    std::vector<uint64_t> slots_;  // 0 empty, else the hash's upper half << 32 | (entry + 1)
};

}  // namespace gravlin
