#include "lib/usourcesweep.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/ucommon.h"

namespace gravlin {

int32_t sweepthreads = 0;
int32_t sweepslots = 0;

namespace {

const bool resetregistered = (addresethook([] {
                                  sweepthreads = 0;
                                  sweepslots = 0;
                              }),
                              true);

// Sweeps whose work, sources times (nodes + arcs), stays below this run serially: starting
// threads would cost more than they save.
constexpr int64_t threadedwork = int64_t{1} << 20;

// The most the slots of one sweep may hold (128 MB).
constexpr int64_t slotbudget = int64_t{128} << 20;

// The sources one after the other on the calling thread.
bool serialsweep(int32_t n, int32_t slots, const tsourcework& work) {
    for (int32_t s = 1; s <= n; ++s) {
        const int32_t slot = (s - 1) % slots;
        work.search(0, slot, s);
        if (work.fold) work.fold(slot, s);
        if (work.between && !work.between(s)) return false;
    }
    return true;
}

// One threaded sweep's shared state. A worker takes the next source and searches it once the
// slot's last source is folded; the calling thread folds and reports the sources in order as
// their searches end. Every wait ends when the sweep halts (stopped, or an exception).
class tsweep {
public:
    tsweep(int32_t n, int32_t slots, const tsourcework& work)
        : n_(n), slots_(slots), work_(work), searched_(std::size_t(slots), 0) {}

    void search(int32_t worker) {
        for (int32_t s = next_++; s <= n_; s = next_++) {
            const int32_t slot = (s - 1) % slots_;
            if (!waitfor([&] { return folded_ >= s - slots_; })) return;
            if (!guarded([&] { work_.search(worker, slot, s); })) return;
            settle([&] { searched_[std::size_t(slot)] = s; });
        }
    }

    void fold() {
        for (int32_t s = 1; s <= n_; ++s) {
            const int32_t slot = (s - 1) % slots_;
            if (!waitfor([&] { return searched_[std::size_t(slot)] == s; })) return;
            bool goon = true;
            if (!guarded([&] {
                    if (work_.fold) work_.fold(slot, s);
                    if (work_.between) goon = work_.between(s);
                }))
                return;
            settle([&] {
                folded_ = s;
                stopped_ = !goon;
                halted_ = halted_ || !goon;
            });
            if (!goon) return;
        }
    }

    // Ends every wait; a worker still searching ends after its search.
    void halt() {
        settle([&] { halted_ = true; });
    }

    bool stopped() const { return stopped_; }
    void rethrow() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    // Waits until ready() holds; false when the sweep halted first.
    template <class Ready>
    bool waitfor(Ready ready) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return halted_ || ready(); });
        return !halted_;
    }

    // Changes the shared state and wakes every wait.
    template <class Change>
    void settle(Change change) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            change();
        }
        changed_.notify_all();
    }

    // Runs part; on an exception keeps the sweep's first one, halts, and answers false.
    template <class Part>
    bool guarded(Part part) {
        try {
            part();
            return true;
        } catch (...) {
            settle([&] {
                if (!failure_) failure_ = std::current_exception();
                halted_ = true;
            });
            return false;
        }
    }

    const int32_t n_;
    const int32_t slots_;
    const tsourcework& work_;
    std::atomic<int32_t> next_{1};
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<int32_t> searched_;  // the source whose search each slot holds
    int32_t folded_ = 0;             // sources 1..folded_ are folded
    bool halted_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace

tsweepplan sweepplan(int32_t n, int64_t arcs, int64_t slotbytes) {
    tsweepplan plan;
    if (n <= 0) return plan;
    int32_t threads = sweepthreads;
    if (threads <= 0)
        threads = int64_t{n} * (n + arcs) < threadedwork
                      ? 1
                      : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    plan.threads = std::clamp(threads, 1, n);
    if (sweepslots > 0) {
        plan.slots = sweepslots;
    } else if (plan.threads > 1) {
        const int64_t fits = slotbudget / std::max<int64_t>(slotbytes, 1);
        plan.slots = static_cast<int32_t>(
            std::max<int64_t>(plan.threads, std::min<int64_t>(8 * int64_t{plan.threads}, fits)));
    }
    return plan;
}

bool runsourcesweep(int32_t n, const tsweepplan& plan, const tsourcework& work) {
    const int32_t slots = std::max(1, plan.slots);
    if (plan.threads <= 1) return serialsweep(n, slots, work);
    tsweep sweep(n, slots, work);
    {
        std::vector<std::jthread> workers;
        workers.reserve(std::size_t(plan.threads));
        for (int32_t k = 0; k < plan.threads; ++k) {
            try {
                workers.emplace_back([&sweep, k] { sweep.search(k); });
            } catch (...) {
                // The workers already started share the sources; with none the calling
                // thread does it all.
                break;
            }
        }
        if (workers.empty()) return serialsweep(n, slots, work);
        sweep.fold();
        sweep.halt();
    }
    sweep.rethrow();
    return !sweep.stopped();
}

}  // namespace gravlin
