/*
 * Splits the network into clusters by the Girvan–Newman method: each step computes the
 * shortest-path betweenness of the remaining ties (Brandes' accumulation), drops every tie whose
 * value, rounded to thousandths, reaches the largest, and renumbers the components. tngworklist
 * holds the arcs in sorted rows with live flags, a walk list that the searches follow, and an
 * incoming list rebuilt from that walk; after a removal, only components holding a touched row are
 * searched again. girvannewman keeps a partition each time the cluster count rises within
 * nmin..nmax. ngreport stores each kept partition as a node attribute with its modularity, and
 * runng joins the two over the active network.
 */
#include "network/ug2girvannewman.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/unumtext.h"
#include "lib/utadjlist.h"
#include "lib/utdmat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using ivec = std::vector<int32_t>;

bool inrange(int32_t v, int32_t n) {
    return v >= 1 && v <= n;
}

// Breadth-first order from s with distances, path counts and predecessors.
void shortestpaths(const tadjlist& adj, int32_t s, ivec& order, ivec& dist,
                   std::vector<long double>& sigma, std::vector<ivec>& pred) {
    // dist, sigma and pred must be sized n + 1 and are reset here on each call. order doubles as
    // the queue: head runs over it while newly reached rows are appended.
    const int32_t n = adj.nr;
    order.clear();
    std::fill(dist.begin(), dist.end(), -1);
    std::fill(sigma.begin(), sigma.end(), 0.0L);
    for (ivec& p : pred) p.clear();
    dist[std::size_t(s)] = 0;
    sigma[std::size_t(s)] = 1;
    order.push_back(s);
    for (std::size_t head = 0; head < order.size(); ++head) {
        const int32_t v = order[head];
        for (int32_t p = 1; p <= adj.nalter(v); ++p) {
            const int32_t w = adj.getalter(v, p);
            if (!inrange(w, n)) continue;
            if (dist[std::size_t(w)] < 0) {
                dist[std::size_t(w)] = dist[std::size_t(v)] + 1;
                order.push_back(w);
            }
            // This also runs right after w is discovered, so its first parent counts; an alter
            // listed twice in v's row adds to sigma and to pred twice.
            if (dist[std::size_t(w)] == dist[std::size_t(v)] + 1) {
                sigma[std::size_t(w)] += sigma[std::size_t(v)];
                pred[std::size_t(w)].push_back(v);
            }
        }
    }
}

// x to the nearest multiple of 0.001, an exact half to the even multiple.
double roundmilli(double x) {
    // Example: 2.0625 x 1000 = 2062.5 exactly, which nearbyint under the default rounding mode
    // takes to 2062, giving 2.062.
    return double(std::nearbyint(static_cast<long double>(x) * 1000.0L) / 1000.0L);
}

// The graph node of list row j (the row map when there is one).
int32_t rownodeof(const tadjlist& adj, int32_t j) {
    // Rows past the row map's length stand for themselves.
    return j <= adj.rdsl.n ? adj.rdsl.getvalue(j) : j;
}

}  // namespace

// Brandes' method over every source row: eb[v][w] sums, for the arc v to w, the dependency share
// that flows back through w; nodebet[w] sums w's dependencies over every source but w itself.
// Alters outside 1..n are skipped, as in shortestpaths.
void edgebetweenness(const tadjlist& adj, tdmat& eb, tdvec& nodebet) {
    const int32_t n = adj.nr;
    eb.allocate(n, n, 1, true, true);
    nodebet.allocsize(n, true);
    ivec order, dist(std::size_t(n) + 1);
    std::vector<long double> sigma(std::size_t(n) + 1), delta(std::size_t(n) + 1);
    std::vector<ivec> pred(std::size_t(n) + 1);
    for (int32_t s = 1; s <= n; ++s) {
        shortestpaths(adj, s, order, dist, sigma, pred);
        std::fill(delta.begin(), delta.end(), 0.0L);
        // Reverse discovery order visits farther rows first, so delta[w] is complete before it is
        // passed on to w's predecessors.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const int32_t w = *it;
            for (int32_t v : pred[std::size_t(w)]) {
                // Each share is narrowed to float before it is added; tngworklist::accumulate
                // narrows the same way, so its sums follow these.
                const float c = float(sigma[std::size_t(v)] / sigma[std::size_t(w)] *
                                      (1 + delta[std::size_t(w)]));
                delta[std::size_t(v)] += c;
                eb.cell[std::size_t(v)][std::size_t(w)] += c;
            }
            if (w != s) nodebet.setvalue(w, double(nodebet.getvalue(w) + delta[std::size_t(w)]));
        }
    }
}

// Newman's Q for partition number row (1-based): e[r][s] counts arcs from a row of component r to
// one of component s, and Q sums e[r][r]/arcs - a b over the components, where a and b are the row
// and column fractions. Example: two separate ties a-b and c-d, each its own component, give 4
// arcs and e11 = e22 = 2, so a = b = 0.5 for each and Q = 2 x (0.5 - 0.25) = 0.5.
double modularity(const tadjlist& adj, const tngpartitions& parts, int32_t row) {
    if (row < 1 || row > static_cast<int32_t>(parts.size())) return 0;
    const ivec& c = parts[std::size_t(row - 1)].component;
    const int32_t n = std::min<int32_t>(adj.nr, static_cast<int32_t>(c.size()) - 1);
    int32_t k = 0;
    for (int32_t i = 1; i <= n; ++i) k = std::max(k, c[std::size_t(i)]);
    const std::size_t side = std::size_t(k) + 1;
    std::vector<long double> e(side * side, 0.0L);
    long double arcs = 0;
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t p = 1; p <= adj.nalter(i); ++p) {
            const int32_t j = adj.getalter(i, p);
            if (!inrange(j, n)) continue;
            e[std::size_t(c[std::size_t(i)]) * side + std::size_t(c[std::size_t(j)])] += 1;
            arcs += 1;
        }
    // Arcs of rows labelled 0 count in the total, but component 0 is left out of the sum.
    if (arcs == 0) return 0;
    long double q = 0;
    for (std::size_t r = 1; r < side; ++r) {
        long double a = 0, b = 0;
        for (std::size_t s = 1; s < side; ++s) {
            a += e[r * side + s] / arcs;
            b += e[s * side + r] / arcs;
        }
        q += e[r * side + r] / arcs - a * b;
    }
    return double(q);
}

// Each row's in-range alters are kept twice: sorted and deduplicated as the arcs (start_, alter_)
// that carry live_ and value_, and in their given order, repeats included, as the walk the first
// searches follow, with each walk entry pointing at its arc. canonical_ is cleared when any row's
// given order differs from its sorted form. Every row starts stale and in component 1, so the
// first update searches from every row.
tngworklist::tngworklist(const tadjlist& adj) : n_(adj.nr) {
    const std::size_t size = std::size_t(std::max(n_, 0)) + 1;
    start_.assign(size + 1, 0);
    walkstart_.assign(size + 1, 0);
    walkcount_.assign(size, 0);
    std::vector<int32_t> given;
    for (int32_t i = 1; i <= n_; ++i) {
        given.clear();
        for (int32_t p = 1; p <= adj.nalter(i); ++p)
            if (inrange(adj.getalter(i, p), n_)) given.push_back(adj.getalter(i, p));
        std::vector<int32_t> sorted = given;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        if (sorted != given) canonical_ = false;
        alter_.insert(alter_.end(), sorted.begin(), sorted.end());
        tail_.insert(tail_.end(), sorted.size(), i);
        start_[std::size_t(i) + 1] = static_cast<int64_t>(alter_.size());
        walkstart_[std::size_t(i)] = static_cast<int64_t>(walkto_.size());
        walkcount_[std::size_t(i)] = static_cast<int32_t>(given.size());
        for (const int32_t j : given) {
            walkto_.push_back(j);
            walkarc_.push_back(arcindex(i, j));
        }
    }
    walkstart_[size] = static_cast<int64_t>(walkto_.size());
    live_.assign(alter_.size(), 1);
    value_.assign(alter_.size(), 0.0);
    stale_.assign(size, 1);
    rebuildincoming();
    comp_.allocsize(n_, false);
    for (int32_t i = 1; i <= n_; ++i) comp_.setvalue(i, 1);
    dist_.assign(size, -1);
    sigma_.assign(size, 0.0L);
    delta_.resize(size);
}

// Binary search in row i's sorted alters; the result is -1 when j is not among them. i must lie in
// 0..n.
int64_t tngworklist::arcindex(int32_t i, int32_t j) const {
    const auto first = alter_.begin() + start_[std::size_t(i)];
    const auto last = alter_.begin() + start_[std::size_t(i) + 1];
    const auto at = std::lower_bound(first, last, j);
    return at != last && *at == j ? at - alter_.begin() : -1;
}

// Numbered as adjcomponents numbers the components of a list holding the walk's rows: each node
// not yet reached opens the next number, given to everything reachable from it.
void tngworklist::findcomponents() {
    // A component number of 0 marks a row not yet reached. After a removal the walk holds only
    // live arcs, so removed ties no longer join components.
    comp_.allocsize(n_, true);
    clusters_ = 0;
    std::vector<int32_t> stack;
    for (int32_t i = 1; i <= n_; ++i) {
        if (comp_.getvalue(i) != 0) continue;
        comp_.setvalue(i, ++clusters_);
        stack.push_back(i);
        while (!stack.empty()) {
            const int32_t v = stack.back();
            stack.pop_back();
            const int64_t first = walkstart_[std::size_t(v)];
            for (int64_t e = first; e < first + walkcount_[std::size_t(v)]; ++e) {
                const int32_t w = walkto_[std::size_t(e)];
                if (comp_.getvalue(w) != 0) continue;
                comp_.setvalue(w, clusters_);
                stack.push_back(w);
            }
        }
    }
}

// A counting sort of the walk by its heads. instart_[w + 1] first counts the walk entries into w,
// and the prefix sums turn those counts into starts. next then places each entry, so w's incoming
// tails run in ascending order, with repeats kept and each arc recorded in inarc_.
void tngworklist::rebuildincoming() {
    const std::size_t size = std::size_t(std::max(n_, 0)) + 1;
    instart_.assign(size + 1, 0);
    for (int32_t v = 1; v <= n_; ++v)
        for (int64_t e = walkstart_[std::size_t(v)];
             e < walkstart_[std::size_t(v)] + walkcount_[std::size_t(v)]; ++e)
            ++instart_[std::size_t(walkto_[std::size_t(e)]) + 1];
    for (std::size_t w = 1; w <= size; ++w) instart_[w] += instart_[w - 1];
    infrom_.resize(std::size_t(instart_[size]));
    inarc_.resize(std::size_t(instart_[size]));
    std::vector<int64_t> next(instart_.begin(), instart_.end() - 1);
    for (int32_t v = 1; v <= n_; ++v)
        for (int64_t e = walkstart_[std::size_t(v)];
             e < walkstart_[std::size_t(v)] + walkcount_[std::size_t(v)]; ++e) {
            const int64_t at = next[std::size_t(walkto_[std::size_t(e)])]++;
            infrom_[std::size_t(at)] = v;
            inarc_[std::size_t(at)] = walkarc_[std::size_t(e)];
        }
}

// Brandes' accumulation from source s into the values of the arcs it walks; the same steps,
// narrowing and order as edgebetweenness. A predecessor v of w is the tail of an incoming arc
// one step nearer to s; the order in which w's predecessors are met does not matter, since
// each adds once to its own dependency and its own arc.
void tngworklist::accumulate(int32_t s) {
    // Requires dist_ at -1 and sigma_ at 0 on every row on entry; the reset at the end keeps that.
    order_.clear();
    dist_[std::size_t(s)] = 0;
    sigma_[std::size_t(s)] = 1;
    order_.push_back(s);
    for (std::size_t head = 0; head < order_.size(); ++head) {
        const int32_t v = order_[head];
        const int32_t next = dist_[std::size_t(v)] + 1;
        const long double paths = sigma_[std::size_t(v)];
        const int64_t first = walkstart_[std::size_t(v)];
        const int64_t last = first + walkcount_[std::size_t(v)];
        for (int64_t e = first; e < last; ++e) {
            const int32_t w = walkto_[std::size_t(e)];
            if (dist_[std::size_t(w)] < 0) {
                dist_[std::size_t(w)] = next;
                order_.push_back(w);
            }
            if (dist_[std::size_t(w)] == next) sigma_[std::size_t(w)] += paths;
        }
    }
    for (const int32_t w : order_) delta_[std::size_t(w)] = 0;
    // k stops at 1: the source, at position 0, passes nothing on.
    for (std::size_t k = order_.size(); k-- > 1;) {
        const int32_t w = order_[k];
        const int32_t before = dist_[std::size_t(w)] - 1;
        const long double paths = sigma_[std::size_t(w)];
        const long double share = 1 + delta_[std::size_t(w)];
        for (int64_t e = instart_[std::size_t(w)]; e < instart_[std::size_t(w) + 1]; ++e) {
            const int32_t v = infrom_[std::size_t(e)];
            // Incoming tails at any other distance are not predecessors on a shortest path from s;
            // an unreached tail has -1.
            if (dist_[std::size_t(v)] != before) continue;
            const float c = float(sigma_[std::size_t(v)] / paths * share);
            delta_[std::size_t(v)] += c;
            value_[std::size_t(inarc_[std::size_t(e)])] += c;
        }
    }
    // Only what this search reached is put back, so a small component costs no pass over n.
    for (const int32_t w : order_) {
        dist_[std::size_t(w)] = -1;
        sigma_[std::size_t(w)] = 0;
    }
}

// A component is redone when any of its rows is stale: its arcs are zeroed and searched again from
// each of its rows. Other components keep their values, since no shortest path leaves a component.
// When run asks to stop, the result is false, the stale flags stay set and the redone values are
// partial.
bool tngworklist::updatebetweenness(tlongrun* run) {
    std::vector<char> redo(std::size_t(std::max(n_, 0)) + 1, 0);
    const auto redone = [this, &redo](int32_t v) -> char& {
        return redo[std::size_t(comp_.getvalue(v))];
    };
    for (int32_t v = 1; v <= n_; ++v)
        if (stale_[std::size_t(v)]) redone(v) = 1;
    for (int32_t v = 1; v <= n_; ++v) {
        if (!redone(v)) continue;
        for (int64_t a = start_[std::size_t(v)]; a < start_[std::size_t(v) + 1]; ++a)
            value_[std::size_t(a)] = 0;
    }
    for (int32_t s = 1; s <= n_; ++s) {
        if (!redone(s)) continue;
        if (!proceeds(run, s, n_)) return false;
        accumulate(s);
    }
    std::fill(stale_.begin(), stale_.end(), 0);
    return true;
}

// Gives 0 for a row outside 1..n, an absent arc or a removed one.
double tngworklist::value(int32_t i, int32_t j) const {
    if (!inrange(i, n_)) return 0;
    const int64_t a = arcindex(i, j);
    return a >= 0 && live_[std::size_t(a)] ? value_[std::size_t(a)] : 0;
}

// Loops are left out; the result is 0 when no live arc between two different rows remains.
double tngworklist::largestrounded() const {
    double mx = 0;
    for (int32_t i = 1; i <= n_; ++i)
        for (int64_t a = start_[std::size_t(i)]; a < start_[std::size_t(i) + 1]; ++a)
            if (live_[std::size_t(a)] && alter_[std::size_t(a)] != i)
                mx = std::max(mx, roundmilli(value_[std::size_t(a)]));
    return mx;
}

void tngworklist::rebuildwalk(int32_t i) {
    int64_t e = walkstart_[std::size_t(i)];
    for (int64_t a = start_[std::size_t(i)]; a < start_[std::size_t(i) + 1]; ++a) {
        if (!live_[std::size_t(a)]) continue;
        walkto_[std::size_t(e)] = alter_[std::size_t(a)];
        walkarc_[std::size_t(e)] = a;
        ++e;
    }
    walkcount_[std::size_t(i)] = static_cast<int32_t>(e - walkstart_[std::size_t(i)]);
}

int32_t tngworklist::removelargest(double mx) {
    // Decide on the values before any arc goes: the test is symmetric in the two directions.
    std::vector<int64_t> gone;
    // gone is filled in ascending arc order, which the binary searches below rely on. An arc goes
    // when its own rounded value or its reverse's reaches mx, so a tie leaves in both directions.
    for (int32_t i = 1; i <= n_; ++i)
        for (int64_t a = start_[std::size_t(i)]; a < start_[std::size_t(i) + 1]; ++a) {
            const int32_t j = alter_[std::size_t(a)];
            if (!live_[std::size_t(a)] || j == i) continue;
            if (roundmilli(value_[std::size_t(a)]) >= mx || roundmilli(value(j, i)) >= mx)
                gone.push_back(a);
        }
    for (const int64_t a : gone) live_[std::size_t(a)] = 0;
    // The first values followed adj's own rows; from now on every search walks the live arcs
    // in ascending order, which changes sums wherever the rows differed.
    const bool everyrow = !canonical_;
    canonical_ = true;
    // A row is rebuilt and made stale when it lost an arc, or every row is on the first removal
    // from a non-canonical list. Each head of a lost arc is made stale too, so the components on
    // both sides are redone.
    for (int32_t i = 1; i <= n_; ++i) {
        bool touched = everyrow;
        for (int64_t a = start_[std::size_t(i)]; a < start_[std::size_t(i) + 1] && !touched; ++a)
            touched = std::binary_search(gone.begin(), gone.end(), a);
        if (!touched) continue;
        rebuildwalk(i);
        stale_[std::size_t(i)] = 1;
        for (int64_t a = start_[std::size_t(i)]; a < start_[std::size_t(i) + 1]; ++a)
            if (std::binary_search(gone.begin(), gone.end(), a))
                stale_[std::size_t(alter_[std::size_t(a)])] = 1;
    }
    rebuildincoming();
    findcomponents();
    // Counts directed live arcs, loops included.
    return livearcs();
}

int32_t tngworklist::livearcs() const {
    return static_cast<int32_t>(std::count(live_.begin(), live_.end(), char{1}));
}

// Runs at most n(n - 1)/2 steps. Example with nmin 2 and nmax 4: counts of 1, 2, 2, 3 and 5 after
// successive steps keep 2 and 3, then 5 ends the run. A stop asked by run clears parts and returns
// false.
bool girvannewman(const tadjlist& adj, tngpartitions& parts, int32_t nmin, int32_t nmax,
                  const linesink& memo, tlongrun* run) {
    const auto say = [&memo](const std::string& line) {
        if (memo) memo(line);
    };
    const int32_t n = adj.nr;
    const int64_t steps = int64_t{n} * (n - 1) / 2;
    tngworklist work(adj);
    int32_t arcs = work.livearcs();
    parts.clear();
    int32_t last = 0, clusters = 0;
    say("Thinking ...");
    for (int64_t step = 1; step <= steps; ++step) {
        if (step % 100 == 0)
            say(std::to_string(step) + " of a maximum of " + std::to_string(steps) +
                " iterations completed.");
        // clusters starts at 0, so the first step runs whenever two or more arcs remain.
        if (clusters >= n || arcs < 2 || clusters >= nmax) break;
        // Each step searches from its sources anew, so its reports count within the step.
        if (run != nullptr) run->phase("Step " + std::to_string(step));
        if (!work.updatebetweenness(run)) {
            parts.clear();
            return false;
        }
        const double mx = work.largestrounded();
        // No live tie between different rows carries betweenness, so removing more would change
        // nothing.
        if (mx < 0.0001) break;
        arcs = work.removelargest(mx);
        clusters = work.clusters();
        const tivec& comp = work.components();
        if (clusters > last && clusters <= nmax && clusters >= nmin) {
            // Entry 0 of component is unused, matching the 1-based rows.
            tngpartition part{clusters, ivec(std::size_t(n) + 1, 0)};
            for (int32_t i = 1; i <= n; ++i) part.component[std::size_t(i)] = comp.getvalue(i);
            parts.push_back(std::move(part));
            last = clusters;
        }
        if (clusters > nmax) break;
    }
    return true;
}

// Stores each partition as the attribute "*ngPart_" + clusters + " (Q=" + Q to three places + ")"
// over every graph node. The node of each list row gets its component number, and nodes no row
// maps to get "0". With one list row or fewer, Q is reported as 0. The first partition with two or
// more clusters colours the network before it is redrawn; without one, nothing is recoloured.
void ngreport(const tadjlist& adj, const tngpartitions& parts, const linesink& memo) {
    const auto say = [&memo](const std::string& line) {
        if (memo) memo(line);
    };
    say(" ");
    say("Partition information:");
    double q = 0;
    int32_t colouring = -1;
    for (std::size_t r = 0; r < parts.size(); ++r) {
        const tngpartition& part = parts[r];
        // modularity numbers partitions from 1.
        if (adj.nr > 1) q = modularity(adj, parts, static_cast<int32_t>(r) + 1);
        const std::string label = std::to_string(part.clusters), qtext = formatfixed(3, q);
        say("Partition w/ " + label + " clusters: Q = " + qtext);
        std::vector<std::string> value(std::size_t(graph.np) + 1, "0");
        for (int32_t j = 1; j <= adj.nr && j < static_cast<int32_t>(part.component.size()); ++j) {
            const int32_t v = rownodeof(adj, j);
            if (inrange(v, graph.np))
                value[std::size_t(v)] = intstr(part.component[std::size_t(j)], 5);
        }
        const int32_t a =
            graph.GetAttributePosition("*ngPart_" + label + " (Q=" + qtext + ")", true);
        for (int32_t v = 1; v <= graph.np; ++v)
            graph.setattributestring(v, a, value[std::size_t(v)]);
        if (colouring < 0 && part.clusters >= 2) colouring = a;
    }
    if (colouring < 0) return;
    graph.colorbyattrib(colouring);
    graph.draw(true);
}

bool runng(int32_t nmin, int32_t nmax, const linesink& memo) {
    tadjlist adj;
    // The symmetric list of the active, non-isolate nodes.
    graph.buildactivenonisolateadjlist(adj, true);
    adj.symunion();
    tngpartitions parts;
    {
        // The command run closes before the report; a stopped run writes "Stopped.", stores
        // nothing and skips datachanged.
        tcommandrun run;
        if (!girvannewman(adj, parts, nmin, nmax, memo, &run)) {
            if (memo) memo("Stopped.");
            return false;
        }
    }
    ngreport(adj, parts, memo);
    datachanged();
    return true;
}

}  // namespace gravlin
