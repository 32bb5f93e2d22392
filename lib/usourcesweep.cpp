#include "lib/usourcesweep.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/ucommon.h"

namespace gravlin {

int32_t sweepthreads = 0;
int32_t sweepbatch = 0;

namespace {

const bool resetregistered = (addresethook([] {
                                  sweepthreads = 0;
                                  sweepbatch = 0;
                              }),
                              true);

// Sweeps whose work, sources times (nodes + arcs), stays below this run serially: starting
// threads would cost more than they save.
constexpr int64_t threadedwork = int64_t{1} << 20;

// The most the slots of one batch may hold (128 MB).
constexpr int64_t slotbudget = int64_t{128} << 20;

// Nodes per range of the fold: a range's cells of every slot of a batch stay in cache.
constexpr int32_t foldrange = 2048;

// One sweep's shared state. Work is handed out as it is asked for, so a thread the system holds
// back delays no other; the counters are reset by the barriers' completions, when no thread
// reads them.
class tsweep {
public:
    tsweep(int32_t n, const tsweepplan& plan, const tsourcework& work)
        : n_(n), batch_(std::max(1, plan.batch)), ranges_((n + foldrange - 1) / foldrange),
          work_(work), sync_(std::max(1, plan.threads), completion{this}) {}

    // Worker k's part of the whole sweep; worker 0 also reports between the batches.
    void run(int32_t k) {
        for (int32_t first = 1; first <= n_; first += batch_) {
            const int32_t count = std::min(batch_, n_ - first + 1);
            guarded([&] { searches(k, first, count); });
            sync_.arrive_and_wait();
            if (ended_) return;
            guarded([&] { folds(first, count); });
            sync_.arrive_and_wait();
            if (ended_) return;
            if (k == 0 && work_.between)
                guarded([&] {
                    if (!work_.between(first + count - 1)) {
                        stopped_ = true;
                        halt_ = true;
                    }
                });
        }
    }

    // A worker that could not be started: it arrives for good, and the others share its work.
    void drop() { sync_.arrive_and_drop(); }

    bool stopped() const { return stopped_; }
    void rethrow() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    // Run by the last thread to arrive, before any is released: the counters are free again,
    // and every thread sees the same answer to whether the sweep has ended.
    struct completion {
        tsweep* sweep;
        void operator()() noexcept {
            sweep->nextsource_ = 0;
            sweep->nextrange_ = 0;
            sweep->ended_ = sweep->halt_.load();
        }
    };

    void searches(int32_t k, int32_t first, int32_t count) {
        for (int32_t j = nextsource_++; j < count && !halt_; j = nextsource_++)
            work_.search(k, j, first + j);
    }

    void folds(int32_t first, int32_t count) {
        if (!work_.fold) return;
        for (int32_t r = nextrange_++; r < ranges_ && !halt_; r = nextrange_++) {
            const int32_t lo = 1 + r * foldrange;
            const int32_t hi = std::min(n_, lo + foldrange - 1);
            for (int32_t j = 0; j < count; ++j) work_.fold(j, first + j, lo, hi);
        }
    }

    // Runs part, keeping the first exception of the sweep and ending it.
    template <class Part>
    void guarded(Part part) {
        try {
            part();
        } catch (...) {
            const std::lock_guard<std::mutex> hold(lock_);
            if (!failure_) failure_ = std::current_exception();
            halt_ = true;
        }
    }

    const int32_t n_;
    const int32_t batch_;
    const int32_t ranges_;
    const tsourcework& work_;
    std::atomic<int32_t> nextsource_{0};
    std::atomic<int32_t> nextrange_{0};
    std::atomic<bool> halt_{false};
    bool ended_ = false;  // written only by the completions
    bool stopped_ = false;
    std::mutex lock_;
    std::exception_ptr failure_;
    std::barrier<completion> sync_;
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
    if (sweepbatch > 0) {
        plan.batch = sweepbatch;
    } else if (plan.threads > 1) {
        const int64_t fits = slotbudget / std::max<int64_t>(slotbytes, 1);
        plan.batch = static_cast<int32_t>(
            std::max<int64_t>(plan.threads, std::min<int64_t>(4 * plan.threads, fits)));
    }
    return plan;
}

bool runsourcesweep(int32_t n, const tsweepplan& plan, const tsourcework& work) {
    tsweep sweep(n, plan, work);
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(std::max(0, plan.threads - 1)));
        for (int32_t k = 1; k < std::max(1, plan.threads); ++k) {
            try {
                helpers.emplace_back([&sweep, k] { sweep.run(k); });
            } catch (...) {
                sweep.drop();
            }
        }
        sweep.run(0);
    }
    sweep.rethrow();
    return !sweep.stopped();
}

}  // namespace gravlin
