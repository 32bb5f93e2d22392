// Storage for many objects of one type made one after another, as a loader makes the ties of a
// large network: blocks that double in size, so that a million objects cost a few dozen
// allocations instead of one each, lie close together in memory and are freed at once. The
// storage of an object given back is reused by the next one made.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace gravlin {

// Objects in the next block: twice the last, from 64 up to a block of about 4 MiB. O(1).
std::size_t nextpoolblock(std::size_t lastcount, std::size_t objectsize);

// Storage for a block of bytes, aligned for any object. A block of 2 MiB or more is mapped
// whole, on a 2 MiB boundary, and asks the system for large pages: a million ties fault in a
// few hundred pages instead of a hundred thousand. A mapped block given back earlier with the
// same size is taken first. Throws std::bad_alloc when memory runs out.
void* allocatepoolblock(std::size_t bytes);
// Frees what allocatepoolblock gave for the same byte count; mapped blocks are kept for the
// next pools, up to a gibibyte in all (the system may reclaim their pages when it runs short),
// and unmapped beyond it.
void freepoolblock(void* block, std::size_t bytes) noexcept;

template <class T>
class tobjectpool {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "pool blocks are aligned as new aligns");

public:
    tobjectpool() = default;
    tobjectpool(const tobjectpool&) = delete;
    tobjectpool& operator=(const tobjectpool&) = delete;
    tobjectpool(tobjectpool&& other) noexcept { swap(other); }
    tobjectpool& operator=(tobjectpool&& other) noexcept {
        tobjectpool moved(std::move(other));
        swap(moved);
        return *this;
    }
    // Frees the storage; objects still made are not destroyed (give them back first).
    ~tobjectpool() { freeblocks(); }

    // A new object made from args in pooled storage. Throws std::bad_alloc as new does.
    template <class... A>
    T* make(A&&... args) {
        void* at = place();
        try {
            return ::new (at) T(std::forward<A>(args)...);
        } catch (...) {
            free_.push_back(static_cast<T*>(at));
            throw;
        }
    }
    // Destroys an object this pool made and keeps its storage for the next one.
    void giveback(T* object) {
        object->~T();
        free_.push_back(object);
    }
    // Frees every block; every object must have been given back.
    void release() {
        freeblocks();
        blocks_.clear();
        free_.clear();
        used_ = 0;
    }

private:
    struct block {
        T* first;
        std::size_t count;
    };

    void* place() {
        if (!free_.empty()) {
            T* at = free_.back();
            free_.pop_back();
            return at;
        }
        if (blocks_.empty() || used_ == blocks_.back().count) {
            const std::size_t n = nextpoolblock(blocks_.empty() ? 0 : blocks_.back().count, sizeof(T));
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back({static_cast<T*>(allocatepoolblock(n * sizeof(T))), n});
            used_ = 0;
        }
        return blocks_.back().first + used_++;
    }
    void freeblocks() {
        for (const block& b : blocks_) freepoolblock(b.first, b.count * sizeof(T));
    }
    void swap(tobjectpool& other) noexcept {
        blocks_.swap(other.blocks_);
        free_.swap(other.free_);
        std::swap(used_, other.used_);
    }

    std::vector<block> blocks_;
    std::vector<T*> free_;
    std::size_t used_ = 0;  // objects placed in the last block
};

}  // namespace gravlin
