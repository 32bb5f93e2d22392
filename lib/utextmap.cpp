/*
 * Keeps entries in the order they were added and finds them through an open-addressing slot table
 * with linear probing, whose size is a power of two. Each slot packs the upper 32 bits of the
 * key's hash as a tag with the entry position plus one, so 0 means empty and most mismatches are
 * rejected without comparing keys. insert grows the table before probing, so slotof always meets
 * an empty slot.
 */
#include "lib/utextmap.h"

#include <algorithm>
#include <functional>

namespace gravlin {

namespace {

uint32_t tagof(uint64_t hash) {
    return uint32_t(hash >> 32);
}

}  // namespace

uint64_t ttextmap::hashof(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

void ttextmap::prefetch(uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[std::size_t(hash) & (slots_.size() - 1)]);
}

void ttextmap::prefetchentry(uint64_t hash) const {
    if (slots_.empty()) return;
    const uint64_t s = slots_[std::size_t(hash) & (slots_.size() - 1)];
    // Only the home slot is checked, so a key that was pushed further along the probe run gets no
    // entry prefetch.
    if (s != 0 && uint32_t(s >> 32) == tagof(hash)) __builtin_prefetch(&entries_[uint32_t(s) - 1]);
}

std::size_t ttextmap::slotof(std::string_view key, uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
        const uint64_t s = slots_[i];
        if (s == 0) return i;
        if (uint32_t(s >> 32) == tagof(hash) && entries_[uint32_t(s) - 1].key == key) return i;
    }
}

// Doubles the table (at least 16 slots), keeping it at most half full so that probes stay short.
void ttextmap::grow() {
    std::vector<uint64_t> old(std::max<std::size_t>(16, 2 * slots_.size()), 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const uint64_t s : old) {
        if (s == 0) continue;
        // A slot keeps only the tag, so the full hash is recomputed from the key; the slot value
        // itself moves unchanged.
        const uint64_t hash = hashof(entries_[uint32_t(s) - 1].key);
        std::size_t i = std::size_t(hash) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

std::pair<int32_t, bool> ttextmap::insert(std::string key, int32_t value) {
    const uint64_t hash = hashof(key);
    return insert(std::move(key), hash, value);
}

std::pair<int32_t, bool> ttextmap::insert(std::string key, uint64_t hash, int32_t value) {
    // This grows even when key is already present: with 16 slots an 8th entry gives 16, which is
    // not over 16, but a 9th gives 18, so the table doubles to 32.
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    const std::size_t i = slotof(key, hash);
    if (slots_[i] != 0) return {int32_t(uint32_t(slots_[i]) - 1), false};
    entries_.push_back({std::move(key), value});
    slots_[i] = (uint64_t(tagof(hash)) << 32) | uint64_t(entries_.size());
    return {int32_t(entries_.size()) - 1, true};
}

int32_t ttextmap::find(std::string_view key) const {
    if (slots_.empty()) return -1;
    const uint64_t s = slots_[slotof(key, hashof(key))];
    return s == 0 ? -1 : int32_t(uint32_t(s) - 1);
}

}  // namespace gravlin
