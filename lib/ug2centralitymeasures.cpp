#include "lib/ug2centralitymeasures.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <new>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/uprogressbar.h"
#include "lib/usourcesweep.h"
#include "lib/utadjlist.h"
#include "lib/utnodelist.h"
#include "lib/utrealvec.h"

namespace gravlin {

namespace {

void plainbox(const std::string& text) {
    messages().box(boxkind::plain, text, boxbuttons::ok);
}

// The search state of one worker: every array indexed by node, only the nodes the last source
// reached dirty, so a source resets what it touched instead of all n.
struct workspace {
    std::vector<long double> sigma;
    std::vector<int64_t> dist;
    std::vector<int32_t> order;  // the queue, which is also the stack of finished nodes
    std::vector<int32_t> predcount;
    std::vector<int32_t> pred;  // w's predecessors in pred[infirst[w] ..]
    int32_t reached = 0;

    explicit workspace(const flatgraph& g)
        : sigma(static_cast<std::size_t>(g.n) + 1, 0),
          dist(static_cast<std::size_t>(g.n) + 1, -1),
          order(static_cast<std::size_t>(g.n) + 1, 0),
          predcount(static_cast<std::size_t>(g.n) + 1, 0),
          pred(g.alters.size(), 0) {}
};

// One source: path counts and predecessors breadth-first, then the dependencies of source s
// propagated into delta, which holds 0 for every node on entry. The arithmetic follows the
// literal form step by step: sigma[w] grows by sigma[v] per arc occurrence in dequeue order, a
// node becomes w's predecessor once (v can only repeat as the last one appended), and delta[v]
// grows by sigma[v] / sigma[w] * (1 + delta[w]) in stack order.
void sourcepass(const flatgraph& g, int32_t s, workspace& ws, long double* delta) {
    for (int32_t i = 0; i < ws.reached; ++i) {
        const auto v = static_cast<std::size_t>(ws.order[static_cast<std::size_t>(i)]);
        ws.sigma[v] = 0;
        ws.dist[v] = -1;
        ws.predcount[v] = 0;
    }
    ws.sigma[static_cast<std::size_t>(s)] = 1;
    ws.dist[static_cast<std::size_t>(s)] = 0;
    ws.order[0] = s;
    int32_t tail = 1;
    for (int32_t head = 0; head < tail; ++head) {
        const int32_t v = ws.order[static_cast<std::size_t>(head)];
        const int64_t next = ws.dist[static_cast<std::size_t>(v)] + 1;
        const long double sv = ws.sigma[static_cast<std::size_t>(v)];
        for (int32_t e = g.first[static_cast<std::size_t>(v)];
             e < g.first[static_cast<std::size_t>(v) + 1]; ++e) {
            const auto w = static_cast<std::size_t>(g.alters[static_cast<std::size_t>(e)]);
            if (ws.dist[w] < 0) {
                ws.order[static_cast<std::size_t>(tail++)] = static_cast<int32_t>(w);
                ws.dist[w] = next;
            }
            if (ws.dist[w] != next) continue;
            ws.sigma[w] += sv;
            const int32_t count = ws.predcount[w];
            const auto base = static_cast<std::size_t>(g.infirst[w]);
            if (count == 0 || ws.pred[base + static_cast<std::size_t>(count) - 1] != v) {
                ws.pred[base + static_cast<std::size_t>(count)] = v;
                ws.predcount[w] = count + 1;
            }
        }
    }
    ws.reached = tail;
    for (int32_t i = tail - 1; i >= 0; --i) {
        const auto w = static_cast<std::size_t>(ws.order[static_cast<std::size_t>(i)]);
        const long double sw = ws.sigma[w];
        const long double onedw = 1 + delta[w];
        const auto base = static_cast<std::size_t>(g.infirst[w]);
        for (int32_t p = 0; p < ws.predcount[w]; ++p) {
            const auto v = static_cast<std::size_t>(ws.pred[base + static_cast<std::size_t>(p)]);
            delta[v] += ws.sigma[v] / sw * onedw;
        }
    }
}

// The bar's step at the start of source s.
void stepbar(tprogressbar* bar, int32_t s) {
    if (bar != nullptr && s % 100 == 0) bar->stepby(100);
}

// The node's betweenness after source s: one Single rounding of the Extended sum.
void addsource(float& b, long double d) {
    b = static_cast<float>(static_cast<long double>(b) + d);
}

// Every source's search on the sweep's threads, each into its slot of dependencies, the slots
// added to the nodes in source order, so every node sees exactly the serial sequence of
// additions. The bar steps as the sources are added, on the calling thread.
void passes(const flatgraph& g, std::vector<float>& bet, tprogressbar* bar,
            const tsweepplan& plan) {
    const auto width = static_cast<std::size_t>(g.n) + 1;
    std::vector<long double> slots(static_cast<std::size_t>(plan.slots) * width, 0);
    std::vector<workspace> spaces;
    spaces.reserve(static_cast<std::size_t>(plan.threads));
    for (int32_t k = 0; k < plan.threads; ++k) spaces.emplace_back(g);
    tsourcework work;
    work.search = [&](int32_t worker, int32_t slot, int32_t s) {
        sourcepass(g, s, spaces[static_cast<std::size_t>(worker)],
                   &slots[static_cast<std::size_t>(slot) * width]);
    };
    work.fold = [&](int32_t slot, int32_t s) {
        long double* delta = &slots[static_cast<std::size_t>(slot) * width];
        for (int32_t w = 1; w <= g.n; ++w) {
            const auto x = static_cast<std::size_t>(w);
            if (w != s) addsource(bet[x], delta[x]);
            delta[x] = 0;
        }
    };
    work.between = [bar](int32_t s) {
        stepbar(bar, s);
        return true;
    };
    runsourcesweep(g.n, plan, work);
}

// Whether every alter of egos 1..n is a node; otherwise the one box.
bool altersinrange(const tnodelist& nodes, int32_t n) {
    for (int32_t ego = 1; ego <= n && ego <= nodes.allocnr; ++ego) {
        const tivec& a = *nodes.egos[static_cast<std::size_t>(ego)];
        for (int32_t j = 1; j <= a.n; ++j) {
            const int32_t w = a.getvalue(j);
            if (w < 1 || w > n) {
                plainbox("can't be!");
                return false;
            }
        }
    }
    return true;
}

// Steps 4 to 6: halving, normalising (divisor in 64 bits, arithmetic in Extended, one Single
// rounding each), the bar back to 0, errorcode 0.
void finish(std::vector<float>& bet, int32_t n, bool undir, bool norm, tprogressbar* bar) {
    if (undir)
        for (int32_t i = 1; i <= n; ++i) {
            auto& b = bet[static_cast<std::size_t>(i)];
            b = static_cast<float>(static_cast<long double>(b) / 2);
        }
    if (norm) {
        const int64_t m = n;
        const int64_t divisor = undir ? (m * m + 2 - 3 * m) / 2 : (m - 1) * (m - 2);
        if (divisor > 0)
            for (int32_t i = 1; i <= n; ++i) {
                auto& b = bet[static_cast<std::size_t>(i)];
                b = static_cast<float>(static_cast<long double>(b) /
                                       static_cast<long double>(divisor));
            }
    }
    if (bar != nullptr) bar->setposition(0);
    errorcode = 0;
}

// Step 1 for bet: n zeroed cells (step 2), or false when they cannot be had.
bool sizebet(tsvec& bet, int32_t n) {
    try {
        bet.allocsize(n, true);
        for (int32_t i = 1; i <= n; ++i) bet.cell[static_cast<std::size_t>(i)] = 0;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Cells 1..n of the sums into bet.
void storeresult(const std::vector<float>& sums, tsvec& bet) {
    for (std::size_t i = 1; i < sums.size(); ++i) bet.cell[i] = sums[i];
}

void startbar(tprogressbar* bar, int32_t n) {
    if (bar == nullptr) return;
    bar->setmax(n);
    bar->setposition(0);
}

// Whether count cells of T may be allocated (nothing to allocate always may).
template <class T>
bool allowed(int64_t count) {
    return count <= 0 || allocationallowed(count * static_cast<int64_t>(sizeof(T)));
}

}  // namespace

namespace {

// Rows 1..n in flat arrays: count(v) alters of v, alter(v, j) the j-th.
flatgraph flattenrows(int32_t n, const std::function<int32_t(int32_t)>& count,
                      const std::function<int32_t(int32_t, int32_t)>& alter) {
    flatgraph g;
    g.n = std::max(n, 0);
    g.first.assign(static_cast<std::size_t>(g.n) + 2, 0);
    g.infirst.assign(static_cast<std::size_t>(g.n) + 2, 0);
    for (int32_t v = 1; v <= g.n; ++v) {
        g.first[static_cast<std::size_t>(v)] = static_cast<int32_t>(g.alters.size());
        for (int32_t j = 1; j <= count(v); ++j) {
            const int32_t w = alter(v, j);
            if (w < 1 || w > g.n) continue;
            g.alters.push_back(w);
            ++g.infirst[static_cast<std::size_t>(w) + 1];
        }
    }
    g.first[static_cast<std::size_t>(g.n) + 1] = static_cast<int32_t>(g.alters.size());
    for (std::size_t w = 1; w + 1 < g.infirst.size(); ++w) g.infirst[w + 1] += g.infirst[w];
    return g;
}

}  // namespace

flatgraph flatten(const tnodelist& nodes) {
    return flattenrows(
        nodes.nr, [&nodes](int32_t v) { return nodes.getnumalters(v); },
        [&nodes](int32_t v, int32_t j) { return nodes.getvalue(v, j); });
}

flatgraph flatten(const tadjlist& adj) {
    return flattenrows(
        adj.nr, [&adj](int32_t v) { return adj.nalter(v); },
        [&adj](int32_t v, int32_t j) { return adj.getalter(v, j); });
}

bool betweennesscentrality(tsvec& bet, tnodelist& nodes, bool undir, bool norm,
                           tprogressbar* bar) {
    errorcode = 1;
    const int32_t n = std::max(nodes.nr, 0);
    if (!altersinrange(nodes, n)) return false;
    try {
        return betweennesscentrality(bet, flatten(nodes), undir, norm, bar);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool betweennesscentrality(tsvec& bet, const flatgraph& g, bool undir, bool norm,
                           tprogressbar* bar) {
    errorcode = 1;
    const int32_t n = g.n;
    const int64_t cells = int64_t{n} + 1;
    const tsweepplan plan = sweepplan(n, static_cast<int64_t>(g.alters.size()),
                                      cells * static_cast<int64_t>(sizeof(long double)));
    if (!allowed<long double>(cells) || !allowed<long double>(cells * plan.slots) ||
        !allowed<int32_t>(static_cast<int64_t>(g.alters.size())) || !sizebet(bet, n))
        return false;
    std::vector<float> sums(static_cast<std::size_t>(n) + 1, 0.0f);
    try {
        startbar(bar, n);
        passes(g, sums, bar, plan);
    } catch (const std::bad_alloc&) {
        return false;
    }
    finish(sums, n, undir, norm, bar);
    storeresult(sums, bet);
    return true;
}

bool betweennesscentralityreference(tsvec& bet, tnodelist& nodes, bool undir, bool norm,
                                    tprogressbar* bar) {
    errorcode = 1;
    const int32_t n = std::max(nodes.nr, 0);
    if (!altersinrange(nodes, n)) return false;
    const int64_t cells = int64_t{n} + 1;
    tistack S;
    tiqueue Q;
    tnodelist P;
    std::vector<long double> sigma, delta;
    std::vector<int64_t> dist;
    try {
        if (!allowed<long double>(cells)) return false;
        P.allocsize(n, n);
        sigma.assign(static_cast<std::size_t>(cells), 0);
        delta.assign(static_cast<std::size_t>(cells), 0);
        dist.assign(static_cast<std::size_t>(cells), -1);
        S.allocate(n, false);
        Q.allocate(2 * n + 1, false);
        if (!sizebet(bet, n)) return false;
    } catch (const std::exception&) {
        return false;
    }
    std::vector<float> sums(static_cast<std::size_t>(cells), 0.0f);
    startbar(bar, n);
    for (int32_t s = 1; s <= n; ++s) {
        stepbar(bar, s);
        S.empty();
        P.Clear();
        std::fill(sigma.begin() + 1, sigma.end(), 0.0L);
        sigma[static_cast<std::size_t>(s)] = 1;
        std::fill(dist.begin() + 1, dist.end(), -1);
        dist[static_cast<std::size_t>(s)] = 0;
        Q.empty();
        Q.enqueue(s);
        try {
            while (!Q.isempty()) {
                const int32_t v = Q.dequeue();
                if (v == 0) {
                    plainbox("v bad");
                    break;
                }
                S.push(v);
                nodes.resetnextalter(v);
                while (nodes.movenextalter(v)) {
                    const int32_t w = nodes.getcurrent(v);
                    if (w == 0) plainbox("can't be!");
                    const auto x = static_cast<std::size_t>(w);
                    if (dist[x] < 0) {
                        Q.enqueue(w);
                        if (Q.full) plainbox("full");
                        if (Q.isempty()) plainbox("empty");
                        dist[x] = dist[static_cast<std::size_t>(v)] + 1;
                    }
                    if (dist[x] == dist[static_cast<std::size_t>(v)] + 1) {
                        sigma[x] = sigma[x] + sigma[static_cast<std::size_t>(v)];
                        P.addalter(w, v);
                    }
                }
            }
        } catch (const std::exception& e) {
            errordlg(e.what());
        }
        std::fill(delta.begin() + 1, delta.end(), 0.0L);
        while (!S.isempty()) {
            const int32_t w = S.pop();
            const auto x = static_cast<std::size_t>(w);
            const tivec& preds = P.getalters(w);
            for (int32_t j = 1; j <= preds.n; ++j) {
                const auto v = static_cast<std::size_t>(preds.getvalue(j));
                delta[v] = delta[v] + sigma[v] / sigma[x] * (1 + delta[x]);
            }
            if (w != s) addsource(sums[x], delta[x]);
        }
    }
    finish(sums, n, undir, norm, bar);
    storeresult(sums, bet);
    return true;
}

}  // namespace gravlin
