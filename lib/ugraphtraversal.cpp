#include "lib/ugraphtraversal.h"

#include <algorithm>
#include <vector>

#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"

namespace gravlin {

namespace {

// The value bfsdistances stores for an unreachable pair.
int32_t unreachablevalue(int32_t unreach, int32_t n) {
    return unreach == -2147483647 ? n : unreach;
}

// The all-pairs distances of both cell types, one search per source: d(i, j) := the distance
// from i to j, missing for every unreachable pair (their number into count). Nothing when d
// lacks n x n cells and cannot be sized.
template <class M, class T>
void alldistances(const tadjlist& adj, M& d, int32_t& count, T missing) {
    const int32_t n = adj.nr;
    if ((d.allocnr < n || d.allocnc < n) && !d.allocsize(n, n)) return;
    count = 0;
    std::vector<int32_t> level(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        std::fill(level.begin(), level.end(), 0);
        breadthfirstlevels(adj, n, i, level.data());
        for (int32_t j = 1; j <= n; ++j) {
            const int32_t l = level[static_cast<std::size_t>(j)];
            if (l > 0) {
                d.setvalue(i, j, static_cast<T>(l - 1));
            } else {
                d.setvalue(i, j, missing);
                ++count;
            }
        }
    }
}

}  // namespace

void breadthfirstlevels(const tadjlist& adj, int32_t n, int32_t source, int32_t* level,
                        int32_t stop) {
    if (source < 1 || source > n) return;
    // Every node is queued at most once, when it gets its level; levels leave the queue in
    // non-decreasing order, so each alter's level is the dequeued node's level + 1.
    std::vector<int32_t> queue;
    queue.reserve(static_cast<std::size_t>(n));
    level[source] = 1;
    if (source == stop) return;
    queue.push_back(source);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int32_t c = queue[head];
        const int32_t next = level[c] + 1;
        const int32_t k = adj.nalter(c);
        for (int32_t p = 1; p <= k; ++p) {
            const int32_t a = adj.getalter(c, p);
            if (a < 1 || a > n || level[a] != 0) continue;
            level[a] = next;
            if (a == stop) return;
            queue.push_back(a);
        }
    }
}

void bfsdistfrom(const tadjlist& adj, tivec& d, int32_t source, bool reset) {
    const int32_t n = adj.nr;
    if (n <= 0) return;
    if (d.allocn() < n) d.allocsize(n, true);
    int32_t* level = d.cell.data();
    if (reset) std::fill(level + 1, level + n + 1, 0);
    breadthfirstlevels(adj, n, source, level);
    for (int32_t i = 1; i <= n; ++i) --level[i];
}

void bfsdistances(const tadjlist& adj, timat& d, int32_t& count, int32_t unreach) {
    alldistances(adj, d, count, unreachablevalue(unreach, adj.nr));
}

void bfsdistancestsmat(const tadjlist& adj, tsmat& d, int32_t& count, float unreach) {
    alldistances(adj, d, count, unreach);
}

}  // namespace gravlin
