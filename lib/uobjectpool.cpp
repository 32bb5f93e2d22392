#include "lib/uobjectpool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace gravlin {

namespace {

constexpr std::size_t largepage = std::size_t{2} << 20;

std::size_t mappedbytes(std::size_t bytes) {
    return (bytes + largepage - 1) / largepage * largepage;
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
    // One large page more than needed, so that an aligned run lies inside; the ends are unmapped.
    void* raw = ::mmap(nullptr, size + largepage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + largepage - 1) / largepage * largepage;
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::size_t tail = start + largepage - aligned;
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only a request: a system without large pages keeps small ones.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void freepoolblock(void* block, std::size_t bytes) noexcept {
    if (bytes < largepage) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, mappedbytes(bytes));
}

}  // namespace gravlin
