/*
 * Clusters a square proximity matrix agglomeratively: it repeatedly joins the closest pair of
 * active items and records a partition whenever the merge value changes. A merger holds the active
 * items in increasing order, with each cluster's size and each item's label. It overwrites d's
 * rows with the linkage function's new proximities and can cache, for each row, its closest
 * earlier item, so that a merge need not rescan every pair. hiclus sizes the results, drives the n
 * - 1 merges and turns runs of equal merge values into levels. The two public entry points differ
 * only in the cache and in progress reporting.
 */
#include "network/uhiclus.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"

namespace gravlin {

float linkmax(int32_t, int32_t, float dpk, float dqk) {
    // Comparing in long double holds Single inputs exactly, so the result is always one of the two
    // arguments.
    return static_cast<float>(std::max<long double>(dpk, dqk));
}

float linkmin(int32_t, int32_t, float dpk, float dqk) {
    return static_cast<float>(std::min<long double>(dpk, dqk));
}

float linksizeweighted(int32_t sizep, int32_t sizeq, float dpk, float dqk) {
    const long double p = sizep;
    const long double q = sizeq;
    // sizep is already the merged size. Example: sizes 3 and 1 with dpk 2 and dqk 6 give (3*2 +
    // 1*6) / 4 = 3.
    return static_cast<float>((p * dpk + q * dqk) / (p + q));
}

float linkmean(int32_t, int32_t, float dpk, float dqk) {
    return static_cast<float>((static_cast<long double>(dpk) + dqk) / 2);
}

namespace {

// Methods 1 and 2 take the other extreme for similarities.
tlinkfunction linkof(int32_t method, bool similarities) {
    switch (method) {
        // For distances, single link keeps the smaller proximity and complete link the larger. For
        // similarities a larger value is closer, so the two swap.
        case 1: return similarities ? linkmax : linkmin;
        case 2: return similarities ? linkmin : linkmax;
        case 3: return linksizeweighted;
        case 4: return linkmean;
        default: return nullptr;
    }
}

// The merging state: d, the active items in increasing order, sizes and labels.
class merger {
public:
    merger(tsmat& d, int32_t n, bool similarities, tlinkfunction link, bool cached)
        : d_(d), n_(n), sim_(similarities), link_(link), cached_(cached),
          size_(static_cast<std::size_t>(n) + 1, 1), label_(static_cast<std::size_t>(n) + 1),
          best_(static_cast<std::size_t>(n) + 1), bestarg_(static_cast<std::size_t>(n) + 1, 0) {
        for (int32_t i = 1; i <= n; ++i) {
            active_.push_back(i);
            label_[static_cast<std::size_t>(i)] = i;
        }
        // Row active_[0] has no earlier item, so the cache starts at a = 1.
        if (cached_)
            for (std::size_t a = 1; a < active_.size(); ++a) recompute(a);
    }

    // The closest pair: the first in scan order whose value is strictly closer than every
    // earlier one, starting from the first pair itself.
    void closest(int32_t& p, int32_t& q, float& v) const {
        if (cached_) {
            std::size_t at = 1;
            // Rows are compared strictly, so the earliest row with the closest cached value wins,
            // and within that row recompute has already kept the earliest column. This is the same
            // pair the full scan below finds first. hiclus only calls this while at least two
            // items are active.
            for (std::size_t a = 2; a < active_.size(); ++a)
                if (closer(best_[idx(active_[a])], best_[idx(active_[at])])) at = a;
            p = active_[at];
            q = bestarg_[idx(p)];
            v = best_[idx(p)];
            return;
        }
        p = active_[1];
        q = active_[0];
        v = cell(p, q);
        // The scan is row-major over the lower triangle in active order. p is always the later
        // item because active_ stays increasing.
        for (std::size_t a = 1; a < active_.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                if (closer(cell(active_[a], active_[b]), v)) {
                    p = active_[a];
                    q = active_[b];
                    v = cell(p, q);
                }
    }

    // Merges q into p: sizes, labels, the active list, then the proximities of the new cluster.
    void merge(int32_t p, int32_t q) {
        size_[idx(p)] += size_[idx(q)];
        // Every original item labelled q now carries p. This O(n) pass keeps writelabels a plain
        // copy.
        for (int32_t i = 1; i <= n_; ++i)
            if (label_[idx(i)] == q) label_[idx(i)] = p;
        // erase keeps active_ sorted, which both the scan order and refresh's x > p test rely on.
        active_.erase(std::find(active_.begin(), active_.end(), q));
        for (int32_t k : active_) {
            if (k == p) continue;
            // Row q can still be read here, because only row and column p are overwritten and q is
            // no longer active.
            const float x = link_(size_[idx(p)], size_[idx(q)], cell(p, k), cell(q, k));
            d_.setvalue(p, k, x);
            d_.setvalue(k, p, x);
        }
        if (cached_) refresh(p, q);
    }

    void writelabels(timat& part, int32_t column) const {
        for (int32_t i = 1; i <= n_; ++i) part.setvalue(i, column, label_[idx(i)]);
    }

private:
    static std::size_t idx(int32_t i) { return static_cast<std::size_t>(i); }
    float cell(int32_t i, int32_t j) const { return d_.getvalue(i, j); }
    bool closer(float x, float than) const { return sim_ ? x > than : x < than; }

    // Row active_[a]'s closest earlier item, the first on ties.
    void recompute(std::size_t a) {
        const int32_t x = active_[a];
        // The search starts from the first active item and replaces the best only on a strictly
        // closer value, so ties keep the earliest column.
        int32_t arg = active_[0];
        float v = cell(x, arg);
        for (std::size_t b = 1; b < a; ++b)
            if (closer(cell(x, active_[b]), v)) {
                arg = active_[b];
                v = cell(x, arg);
            }
        best_[idx(x)] = v;
        bestarg_[idx(x)] = arg;
    }

    // After q joined p: row p is new, rows that pointed at p or q look again, and the later
    // rows compare their new proximity to p.
    void refresh(int32_t p, int32_t q) {
        for (std::size_t a = 1; a < active_.size(); ++a) {
            const int32_t x = active_[a];
            const int32_t arg = bestarg_[idx(x)];
            // Row p's proximities may have moved either way and q is gone, so these rows cannot be
            // patched and are rescanned.
            if (x == p || arg == p || arg == q) {
                recompute(a);
            } else if (x > p) {
                const float v = cell(x, p);
                if (closer(v, best_[idx(x)]) || (v == best_[idx(x)] && p < arg)) {
                    best_[idx(x)] = v;
                    bestarg_[idx(x)] = p;
                }
            }
        }
    }

    tsmat& d_;
    int32_t n_;
    bool sim_;
    tlinkfunction link_;
    bool cached_;
    std::vector<int32_t> active_;
    std::vector<int32_t> size_;
    std::vector<int32_t> label_;
    std::vector<float> best_;
    std::vector<int32_t> bestarg_;
};

// part n x n and levels n when they have fewer cells; false when that is refused.
bool sizeresults(timat& part, tsvec& levels, int32_t n) {
    try {
        // Existing allocations that are large enough are reused, and a false from allocsize counts
        // as a refusal.
        if ((part.allocnr < n || part.allocnc < n) && !part.allocsize(n, n)) return false;
        if (levels.allocn() < n) levels.allocsize(n, true);
        // The work lists: sizes, labels, closest items and their values.
        return allocationallowed(int64_t{n} * 4 * static_cast<int64_t>(sizeof(int32_t)));
    } catch (const std::exception&) {
        return false;
    }
}

bool hiclus(tsmat& d, timat& part, bool similarities, tsvec& levels, int32_t method,
            bool cached, tlongrun* run) {
    const tlinkfunction link = linkof(method, similarities);
    const int32_t n = d.calcn();
    // The method is checked before d is read or changed, so a bad method leaves d untouched.
    if (link == nullptr) {
        errorcode = 1;
        return false;
    }
    errorcode = 0;
    if (n < 2) {
        part.nc = 0;
        return true;
    }
    if (!sizeresults(part, levels, n)) {
        errorcode = 1;
        return false;
    }
    merger m(d, n, similarities, link, cached);
    int32_t r = 0;
    float last = 0;
    for (int32_t step = 1; step < n; ++step) {
        // The check comes before each merge. A stop leaves the merges done so far in d and part.
        if (!proceeds(run, step, n - 1)) {
            errorcode = 1;
            return false;
        }
        int32_t p = 0, q = 0;
        float v = 0;
        m.closest(p, q, v);
        // The comparison is exact on Singles, so only identical merge values share a level.
        // Example with merge values 1, 1, 2: r = 1 at the first merge. At the third merge r = 2,
        // column 1 gets the partition after both merges at 1, and levels[2] = 2. After the loop
        // column 2 holds the single cluster and part.nc = 2.
        if (r == 0 || v != last) {
            ++r;
            if (r > 1) m.writelabels(part, r - 1);
            levels.cell[static_cast<std::size_t>(r)] = v;
            last = v;
        }
        m.merge(p, q);
    }
    m.writelabels(part, r);
    part.nc = r;
    return errorcode == 0;
}

}  // namespace

bool johnsonhiclus(tsmat& d, timat& part, bool similarities, tsvec& levels, int32_t method,
                   tlongrun* run) {
    return hiclus(d, part, similarities, levels, method, true, run);
}

bool johnsonhiclusreference(tsmat& d, timat& part, bool similarities, tsvec& levels,
                            int32_t method) {
    return hiclus(d, part, similarities, levels, method, false, nullptr);
}

}  // namespace gravlin
