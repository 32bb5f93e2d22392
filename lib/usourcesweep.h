// Whole-network sweeps made of one search per source node, run on the hardware's threads with
// results identical to the serial sweep, bit for bit. Worker threads take the sources in order,
// each search writing only its own slot (one of a ring of slots, so the searches may run ahead
// of the fold by as many sources as there are slots); the calling thread folds the slots into
// the results strictly in source order, so every result cell sees exactly the serial sequence
// of additions, and after each source reports how far the sweep is and may stop it. Worker
// threads run nothing but the searches.
#pragma once

#include <cstdint>
#include <functional>

namespace gravlin {

// Worker threads of the sweeps: 0 every hardware thread, 1 serial (no thread is started).
// Slots: 0 chosen from the thread count and the size of a slot. Both are reset to 0.
extern int32_t sweepthreads;
extern int32_t sweepslots;

// How a sweep runs: its worker threads and the number of slots the caller holds.
struct tsweepplan {
    int32_t threads = 1;
    int32_t slots = 1;
};

// The plan for n sources over arcs arcs with slots of slotbytes bytes: serial with one slot
// when the work, n (n + arcs), is too small to gain from threads; otherwise every hardware
// thread (at most n) and eight slots per thread, fewer when they would pass 128 MB, but at
// least one per thread. sweepthreads and sweepslots, when set, replace the choices. O(1).
tsweepplan sweepplan(int32_t n, int64_t arcs, int64_t slotbytes);

// What a sweep does with each source.
struct tsourcework {
    // The search from source s into slot (0 .. slots - 1) on worker (0 .. threads - 1).
    // Workers search concurrently; a worker's own state is never shared.
    std::function<void(int32_t worker, int32_t slot, int32_t s)> search;
    // Adds what slot holds for source s to the results and readies the slot for its next
    // source; on the calling thread, in source order. Empty when each search stores its own
    // results.
    std::function<void(int32_t slot, int32_t s)> fold;
    // On the calling thread once sources 1..done are folded; false ends the sweep. Empty: the
    // sweep goes on.
    std::function<bool(int32_t done)> between;
};

// Sources 1..n by plan. False when between asked to end (the results then hold the sources
// folded so far). An exception from a search, fold or report ends the sweep and is thrown again
// here once every worker has stopped.
bool runsourcesweep(int32_t n, const tsweepplan& plan, const tsourcework& work);

}  // namespace gravlin
