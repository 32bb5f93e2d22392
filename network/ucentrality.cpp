#include "network/ucentrality.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ug2centralitymeasures.h"
#include "lib/ug2eigen.h"
#include "lib/ulongrun.h"
#include "lib/ugraphtraversal.h"
#include "lib/uprogressbar.h"
#include "lib/usourcesweep.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

constexpr int32_t barstep = 500;

void zeroed(tvec& v, int32_t n) {
    v.allocsize(n, true);
}

void addto(tvec& v, int32_t i, long double x) {
    v.fput(i, v.fget(i) + x);
}

// One Single sum: the rounding of every addition that a Single vector's fput gives.
void addto(float& sum, long double x) {
    sum = static_cast<float>(sum + x);
}

// One breadth-first search per source with Brandes' dependencies, over flat arrays. A worker's
// own state; the dependencies go to the caller's slot.
class brandessweep {
public:
    explicit brandessweep(const flatgraph& g)
        : g_(g), dist_(std::size_t(g.n) + 1, -1), sigma_(std::size_t(g.n) + 1, 0),
          predcount_(std::size_t(g.n) + 1, 0), preds_(g.alters.size() + 1, 0) {
        order_.reserve(std::size_t(g.n));
    }

    // Distance from the last source, -1 when it was not reached.
    int32_t distance(int32_t t) const { return dist_[std::size_t(t)]; }
    const int32_t* distances() const { return dist_.data(); }

    // Searches from s and adds every node's dependency on s to delta, which holds 0 for every
    // node on entry.
    void search(int32_t s, long double* delta) {
        reset();
        dist_[std::size_t(s)] = 0;
        sigma_[std::size_t(s)] = 1;
        order_.push_back(s);
        for (std::size_t head = 0; head < order_.size(); ++head) {
            const int32_t v = order_[head];
            const int32_t dv = dist_[std::size_t(v)];
            for (int32_t a = g_.first[std::size_t(v)]; a < g_.first[std::size_t(v) + 1]; ++a) {
                const int32_t w = g_.alters[std::size_t(a)];
                if (dist_[std::size_t(w)] < 0) {
                    dist_[std::size_t(w)] = dv + 1;
                    order_.push_back(w);
                }
                // One predecessor entry per arc occurrence, as the path counts take it.
                if (dist_[std::size_t(w)] == dv + 1) {
                    sigma_[std::size_t(w)] += sigma_[std::size_t(v)];
                    preds_[std::size_t(g_.infirst[std::size_t(w)] + predcount_[std::size_t(w)]++)] = v;
                }
            }
        }
        // The queue's visiting order is the stack's pushing order.
        for (std::size_t k = order_.size(); k-- > 0;) {
            const int32_t w = order_[k];
            const int32_t first = g_.infirst[std::size_t(w)];
            for (int32_t q = first; q < first + predcount_[std::size_t(w)]; ++q) {
                const int32_t u = preds_[std::size_t(q)];
                delta[u] += sigma_[std::size_t(u)] / sigma_[std::size_t(w)] * (1 + delta[w]);
            }
        }
    }

private:
    void reset() {
        for (int32_t v : order_) {
            dist_[std::size_t(v)] = -1;
            sigma_[std::size_t(v)] = 0;
            predcount_[std::size_t(v)] = 0;
        }
        order_.clear();
    }

    const flatgraph& g_;
    std::vector<int32_t> dist_;
    std::vector<long double> sigma_;
    std::vector<int32_t> predcount_;
    std::vector<int32_t> preds_;
    std::vector<int32_t> order_;
};

// The bar over n sources: position at its minimum, maximum n.
void startbar(tprogressbar* bar, int32_t n) {
    if (bar == nullptr) return;
    bar->setposition(bar->min());
    bar->setmax(n);
}

void stepbar(tprogressbar* bar, int32_t s) {
    if (bar != nullptr && s % barstep == 0) bar->stepby(barstep);
}

void endbar(tprogressbar* bar) {
    if (bar != nullptr) bar->setposition(bar->max());
}

// Single sums, one cell per node, as the sweep's vectors would hold them.
using singlesums = std::vector<float>;

// What one source leaves for the fold: its dependencies (returned to 0 by the fold) and, when
// sums over the sources are made, its distances.
struct sourceslots {
    int32_t width;
    std::vector<long double> delta;
    std::vector<int32_t> dist;

    sourceslots(int32_t n, int32_t slots, bool distances) : width(n + 1) {
        const int64_t cells = int64_t{slots} * width;
        checkcellallocation(cells, sizeof(long double) + (distances ? sizeof(int32_t) : 0));
        delta.assign(std::size_t(cells), 0);
        if (distances) dist.assign(std::size_t(cells), -1);
    }
    long double* deltaof(int32_t slot) { return &delta[std::size_t(slot) * std::size_t(width)]; }
    int32_t* distof(int32_t slot) { return &dist[std::size_t(slot) * std::size_t(width)]; }
};

// A pair at distance d (-1 when not reached) in a distance sum (infdist when not reached) and
// a harmonic sum.
void adddistance(float& dist, float& harm, float infdist, int32_t d) {
    if (d < 0) {
        addto(dist, infdist);
    } else {
        addto(dist, d);
        addto(harm, 1.0L / d);
    }
}

// The sums of a sweep, one Single cell per node: outdist and outharm over the nodes each
// source reaches; indist and inharm, when asked for, over the sources that reach each node.
struct sweepsums {
    singlesums bet, outdist, outharm, indist, inharm;
};

// The searches from every source s as a source sweep: its dependencies into bet, every t other
// than s at its distance from s into the out sums of s (in t order, by s's search) and, with
// in sums, into those of t (in s order, by the fold). The bar and run hear of each source on
// the calling thread. False when run asks to stop.
bool sweepall(const tadjlist& adj, float infdist, sweepsums& sums, bool insums,
              tprogressbar* bar, tlongrun* run) {
    const flatgraph g = flatten(adj);
    const int32_t n = g.n;
    const int64_t slotbytes =
        (int64_t{n} + 1) * int64_t(sizeof(long double) + (insums ? sizeof(int32_t) : 0));
    const tsweepplan plan = sweepplan(n, int64_t(g.alters.size()), slotbytes);
    sourceslots slots(n, plan.slots, insums);
    std::vector<brandessweep> sweeps;
    sweeps.reserve(std::size_t(plan.threads));
    for (int32_t k = 0; k < plan.threads; ++k) sweeps.emplace_back(g);
    for (singlesums* c : {&sums.bet, &sums.outdist, &sums.outharm, &sums.indist, &sums.inharm})
        c->assign(std::size_t(n) + 1, 0.0f);
    tsourcework work;
    work.search = [&](int32_t worker, int32_t slot, int32_t s) {
        brandessweep& sweep = sweeps[std::size_t(worker)];
        sweep.search(s, slots.deltaof(slot));
        float dist = 0, harm = 0;
        for (int32_t t = 1; t <= n; ++t)
            if (t != s) adddistance(dist, harm, infdist, sweep.distance(t));
        sums.outdist[std::size_t(s)] = dist;
        sums.outharm[std::size_t(s)] = harm;
        if (insums) std::copy_n(sweep.distances(), n + 1, slots.distof(slot));
    };
    work.fold = [&](int32_t slot, int32_t s) {
        long double* delta = slots.deltaof(slot);
        for (int32_t w = 1; w <= n; ++w) {
            if (w != s) addto(sums.bet[std::size_t(w)], delta[w]);
            delta[w] = 0;
        }
        if (!insums) return;
        const int32_t* dist = slots.distof(slot);
        for (int32_t t = 1; t <= n; ++t)
            if (t != s)
                adddistance(sums.indist[std::size_t(t)], sums.inharm[std::size_t(t)], infdist,
                            dist[t]);
    };
    work.between = [&](int32_t s) {
        stepbar(bar, s);
        return proceeds(run, s, n);
    };
    startbar(bar, n);
    if (!runsourcesweep(n, plan, work)) return false;
    endbar(bar);
    return true;
}

// v := cells 1..n of sums.
void storesums(tsvec& v, const singlesums& sums, int32_t n) {
    zeroed(v, n);
    for (int32_t i = 1; i <= n; ++i) v.fput(i, sums[std::size_t(i)]);
}

// Extended iterate into Single cells.
void storesingle(const tevec& from, tsvec& to, int32_t n) {
    to.allocsize(n, false);
    for (int32_t i = 1; i <= n; ++i) to.fput(i, from.getvalue(i));
}

// Stores attribute name through the row map of adj.
void store(const std::string& name, const tvec& values, const tadjlist& adj) {
    graph.addattribute(name, &values, adj.rdsl);
}

// Whether a shortest path from i passes through k: some alter of k lies one step beyond it.
bool onashortestpath(const tadjlist& adj, const timat& d, int32_t i, int32_t k) {
    const int32_t beyond = d.iget(i, k) + 1;
    for (int32_t p = 1; p <= adj.nalter(k); ++p) {
        const int32_t j = adj.getalter(k, p);
        if (j >= 1 && j <= adj.nr && d.iget(i, j) == beyond) return true;
    }
    return false;
}

// The sweep, then the power iterations, in the window's command run (progress "Centrality: NN%",
// then "Eigenvector: NN%", events let through, Stop); false when it was stopped.
bool computeinrun(const std::function<bool(tlongrun*)>& sweep,
                  const std::function<void(tlongrun*)>& eigenvectors) {
    tcommandrun run;
    run.phase("Centrality");
    if (!sweep(&run)) return false;
    run.phase("Eigenvector");
    eigenvectors(&run);
    return !run.stopped();
}

// The unreachable distance: infdist, or the node count when negative.
float unreachable(int32_t infdist, int32_t n) {
    return static_cast<float>(infdist < 0 ? n : infdist);
}

}  // namespace

// ---- Sweeps -----------------------------------------------------------------------------------

bool centralitysweep(const tadjlist& adj, tsvec& bet, tsvec& dist, float infdist,
                     tprogressbar* bar, tsvec& harm, tlongrun* run) {
    sweepsums sums;
    if (!sweepall(adj, infdist, sums, false, bar, run)) return false;
    storesums(bet, sums.bet, adj.nr);
    storesums(dist, sums.outdist, adj.nr);
    storesums(harm, sums.outharm, adj.nr);
    return true;
}

bool directedcentralitysweep(const tadjlist& adj, tsvec& bet, tsvec& outdist, float infdist,
                             tprogressbar* bar, tsvec& inharm, tsvec& outharm, tsvec& indist,
                             tlongrun* run) {
    sweepsums sums;
    if (!sweepall(adj, infdist, sums, true, bar, run)) return false;
    storesums(bet, sums.bet, adj.nr);
    storesums(outdist, sums.outdist, adj.nr);
    storesums(inharm, sums.inharm, adj.nr);
    storesums(outharm, sums.outharm, adj.nr);
    storesums(indist, sums.indist, adj.nr);
    return true;
}

// ---- Eigenvectors -----------------------------------------------------------------------------

bool eigenvectorcentrality(const tadjlist& adj, tsvec& ev, long double& eigenvalue, float tol,
                           int32_t maxit, tlongrun* run) {
    const long double tolerance = tol <= 0 ? 0.0000001L : tol;
    const int32_t n = adj.nr;
    tevec v;
    v.allocsize(n, false);
    int32_t steps = 0;
    if (!outgoingpoweriteration(adj, v, tolerance, maxit, false, eigenvalue, steps, run)) {
        eigenvalue = 0;
        return (errorcode = 1) == 0;
    }
    bool converged = steps < maxit;
    if (!converged && eigenvalue > 0) {
        tevec shifted;
        shifted.allocsize(n, false);
        long double length = 0;
        if (outgoingpoweriteration(adj, shifted, tolerance, maxit, true, length, steps, run) &&
            steps < maxit && length > 0) {
            for (int32_t i = 1; i <= n; ++i) v.setvalue(i, shifted.getvalue(i));
            eigenvalue = length - 1;
            converged = true;
        }
    }
    storesingle(v, ev, n);
    if (eigenvalue == 0) ev.fill(1E38, n);
    errorcode = eigenvalue == 0 || !converged ? 1 : 0;
    return errorcode == 0;
}

bool localeigenvector(const tadjlist& adj, tsvec& v, int32_t k) {
    const int32_t n = adj.nr;
    try {
        v.allocsize(n, false);
    } catch (const allocationerror&) {
        return false;
    }
    std::vector<long double> current(std::size_t(n) + 1, 1), next(std::size_t(n) + 1, 0);
    for (int32_t step = 0; step < k; ++step) {
        for (int32_t i = 1; i <= n; ++i) {
            long double sum = 0;
            for (int32_t p = 1; p <= adj.nalter(i); ++p) {
                const int32_t j = adj.getalter(i, p);
                if (j >= 1 && j <= n) sum += current[std::size_t(j)];
            }
            next[std::size_t(i)] = sum;
        }
        current.swap(next);
    }
    for (int32_t i = 1; i <= n; ++i) v.fput(i, current[std::size_t(i)]);
    return true;
}

// ---- Length betweenness -----------------------------------------------------------------------

float distanceincrease(const timat& dminus, const timat& d, int32_t k) {
    long double sum = 0;
    for (int32_t i = 1; i <= dminus.nr; ++i) {
        if (i == k) continue;
        for (int32_t j = 1; j <= dminus.nc; ++j) {
            if (j == k || dminus.fget(i, j) <= 0) continue;
            sum += (dminus.fget(i, j) - d.fget(i, j)) / dminus.fget(i, j);
        }
    }
    return static_cast<float>(sum);
}

bool lengthbetweennessof(const tadjlist& adj, tsvec& lb, tlongrun* run) {
    const int32_t n = adj.nr;
    timat d;
    int32_t count = 0;
    bfsdistances(adj, d, count, n);
    if (n > 0 && d.allocnr < n) return false;
    lb.allocsize(n, true);
    tivec dk;
    for (int32_t k = 1; k <= n; ++k) {
        if (!proceeds(run, k, n)) return false;
        tadjlist minusk;
        if (!adj.copywithout(minusk, k)) return false;
        long double sum = 0;
        for (int32_t i = 1; i <= n; ++i) {
            if (i == k || !onashortestpath(adj, d, i, k)) continue;
            bfsdistfrom(minusk, dk, i, true);
            for (int32_t j = 1; j <= n; ++j) {
                const int32_t dm = dk.getvalue(j) < 0 ? n : dk.getvalue(j);
                if (j == k || dm <= 0) continue;
                sum += (static_cast<long double>(dm) - d.fget(i, j)) / dm;
            }
        }
        lb.fput(k, sum);
    }
    return true;
}

// ---- Menu and batch routines ------------------------------------------------------------------

bool undirectedcentrality(tprogressbar* bar, int32_t infdist) {
    try {
        tadjlist adj;
        if (!graph.buildadjlist(adj, true, false, false, false)) return analysisoutofmemory();
        const int32_t n = adj.nr;
        tsvec degree, bet, dist, harm, ev, local;
        long double eigenvalue = 0;
        if (!computeinrun(
                [&](tlongrun* run) {
                    return centralitysweep(adj, bet, dist, unreachable(infdist, n), bar, harm,
                                           run);
                },
                [&](tlongrun* run) {
                    eigenvectorcentrality(adj, ev, eigenvalue, 0.0000001F, 1000, run);
                }))
            return false;
        if (!localeigenvector(adj, local, 2)) return analysisoutofmemory();
        degree.allocsize(n, true);
        for (int32_t i = 1; i <= n; ++i) {
            if (bet.getvalue(i) > 0) bet.fput(i, bet.fget(i) / 2);
            degree.fput(i, adj.nalter(i));
        }
        store("Degree", degree, adj);
        store("Betweenness", bet, adj);
        store("Closeness", dist, adj);
        store("HarmonicCloseness", harm, adj);
        store("Eigenvector", ev, adj);
        store("2-Local Eigenvector", local, adj);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    return true;
}

bool directedcentrality(tprogressbar* bar, int32_t infdist) {
    try {
        tadjlist adj;
        if (!graph.buildadjlist(adj, false, false, false, false)) return analysisoutofmemory();
        const int32_t n = adj.nr;
        tsvec bet, outdist, inharm, outharm, indist;
        tevec outev, inev;
        outev.allocsize(n, false);
        inev.allocsize(n, false);
        long double outvalue = 0, invalue = 0;
        if (!computeinrun(
                [&](tlongrun* run) {
                    return directedcentralitysweep(adj, bet, outdist, unreachable(infdist, n),
                                                   bar, inharm, outharm, indist, run);
                },
                [&](tlongrun* run) {
                    int32_t steps = 0;
                    adjeigenvector(adj, outev, outvalue, 0.00001L, 1000, true, steps, run);
                    mateigenvector(adj, inev, invalue, 0.00001L, 1000, true, steps, run);
                }))
            return false;
        tsvec indeg, outdeg, in2, out2;
        for (tsvec* v : {&indeg, &outdeg, &in2, &out2}) zeroed(*v, n);
        for (int32_t i = 1; i <= n; ++i) {
            outdeg.fput(i, adj.nalter(i));
            for (int32_t p = 1; p <= adj.nalter(i); ++p) addto(indeg, adj.getalter(i, p), 1);
        }
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t p = 1; p <= adj.nalter(i); ++p) {
                const int32_t j = adj.getalter(i, p);
                addto(out2, i, outdeg.fget(j));
                addto(in2, j, indeg.fget(i));
            }
        }
        store("Indegree", indeg, adj);
        store("OutDegree", outdeg, adj);
        store("In2Local", in2, adj);
        store("Out2Local", out2, adj);
        store("Betweenness-Dir", bet, adj);
        store("InCloseness", indist, adj);
        store("OutCloseness", outdist, adj);
        store("InHarmonicCloseness", inharm, adj);
        store("OutHarmonicCloseness", outharm, adj);
        tsvec ev;
        if (invalue > 0) {
            storesingle(inev, ev, n);
            store("InEigenVector", ev, adj);
        }
        if (outvalue > 0) {
            storesingle(outev, ev, n);
            store("OutEigenVector", ev, adj);
        }
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    return true;
}

void lengthbetweenness() {
    try {
        tadjlist adj;
        if (!graph.buildadjlist(adj, true, false, false, false)) {
            notenoughmemory("the adjacency list", graph.np, graph.np);
            return;
        }
        if (!enoughmemory("the distances", adj.nr, adj.nr, sizeof(int32_t))) return;
        tsvec lb;
        {
            tcommandrun run;
            run.phase("Length betweenness");
            if (!lengthbetweennessof(adj, lb, &run)) {
                if (!run.stopped()) notenoughmemory("the distances", adj.nr, adj.nr);
                return;
            }
        }
        store("Length Betweenness", lb, adj);
    } catch (const allocationerror&) {
        return;
    }
}

}  // namespace gravlin
