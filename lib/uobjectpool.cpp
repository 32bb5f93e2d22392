#include "lib/uobjectpool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GRAVLIN_LEAKCHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRAVLIN_LEAKCHECKED 1
#endif
#endif
#ifdef GRAVLIN_LEAKCHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace gravlin {

namespace {

constexpr std::size_t largepage = std::size_t{2} << 20;

std::size_t mappedbytes(std::size_t bytes) {
    return (bytes + largepage - 1) / largepage * largepage;
}

// Mapped blocks given back, kept for the next pool: a network loaded after another takes the
// memory the first one had instead of having new pages cleared for it (as the heap keeps what
// is freed). At most a gibibyte is kept, and the system may reclaim it; the rest goes back.
class keptblocks {
public:
    void* take(std::size_t size) {
        const std::lock_guard<std::mutex> hold(lock_);
        for (std::size_t k = kept_.size(); k-- > 0;) {
            if (kept_[k].second != size) continue;
            void* block = kept_[k].first;
            kept_.erase(kept_.begin() + std::ptrdiff_t(k));
            bytes_ -= size;
            return block;
        }
        return nullptr;
    }
    bool keep(void* block, std::size_t size) {
        const std::lock_guard<std::mutex> hold(lock_);
        if (bytes_ + size > limit) return false;
        try {
            kept_.emplace_back(block, size);
        } catch (const std::bad_alloc&) {
            return false;
        }
        bytes_ += size;
        return true;
    }

private:
    static constexpr std::size_t limit = std::size_t{1} << 30;
    std::mutex lock_;
    std::vector<std::pair<void*, std::size_t>> kept_;
    std::size_t bytes_ = 0;
};

keptblocks& kept() {
    // Never destroyed: blocks may still be given back while the program ends.
    static keptblocks& blocks = *new keptblocks;
    return blocks;
}

// The leak checker scans only the heap and static data by itself: what the objects in a mapped
// block point to would read as leaked while the block lives.
void showtoleakchecker([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef GRAVLIN_LEAKCHECKED
    __lsan_register_root_region(block, size);
#endif
}

void unmapblock(void* block, std::size_t size) {
#ifdef GRAVLIN_LEAKCHECKED
    __lsan_unregister_root_region(block, size);
#endif
    ::munmap(block, size);
}

void* mapblock(std::size_t size) {
    // One large page more than needed, so that an aligned run lies inside; the ends are unmapped.
    void* raw = ::mmap(nullptr, size + largepage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + largepage - 1) / largepage * largepage;
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::size_t tail = start + largepage - aligned;
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only a request: a system without large pages keeps small ones.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    showtoleakchecker(reinterpret_cast<void*>(aligned), size);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

std::size_t nextpoolblock(std::size_t lastcount, std::size_t objectsize) {
    constexpr std::size_t first = 64;
    constexpr std::size_t largest = std::size_t{4} << 20;
    const std::size_t cap = std::max<std::size_t>(first, largest / std::max<std::size_t>(objectsize, 1));
    return lastcount == 0 ? first : std::min(lastcount * 2, cap);
}

void* allocatepoolblock(std::size_t bytes) {
    if (bytes < largepage) return ::operator new(bytes);
    const std::size_t size = mappedbytes(bytes);
    void* block = kept().take(size);
    return block != nullptr ? block : mapblock(size);
}

void freepoolblock(void* block, std::size_t bytes) noexcept {
    if (bytes < largepage) {
        ::operator delete(block);
        return;
    }
    const std::size_t size = mappedbytes(bytes);
    if (!kept().keep(block, size)) {
        unmapblock(block, size);
        return;
    }
    // The system may take the kept pages back when it runs short; until it does, the next
    // network writes into them without faulting them in again.
    ::madvise(block, size, MADV_FREE);
}

}  // namespace gravlin
