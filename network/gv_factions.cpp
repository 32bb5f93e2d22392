/*
 * Splits the core of the network, the nodes joined by a tie whose two ends both have degree two or
 * more, into k classes and stores them as a node attribute. buildcore must run first, and in
 * quality mode builddistances too, since the correlation fitness reads dist, mean and stddev. The
 * tabu search minimises the error count or the correlation, polishing sweeps then minimise the
 * product, and resulttexts maps core classes back to node IDs, pendants copying their neighbour.
 * The fitness callbacks either recompute the pair sums or keep them in a tpairsumcache that
 * follows single-node moves.
 */
#include "network/gv_factions.h"

#include <cmath>
#include <memory>
#include <utility>

#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustats.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"

namespace gravlin {

namespace {

constexpr int32_t tabuvalue = 10;
constexpr int32_t movesperround = 100;
constexpr int32_t maxsweeps = 15;

std::size_t at(int32_t i) {
    return static_cast<std::size_t>(i);
}

// The ID of a link end that names a node of the network; 0 otherwise.
int32_t endid(const tnode* e) {
    // Null ends and IDs outside 1..np give 0, which makes availablelinks drop the link.
    return e != nullptr && e->ID >= 1 && e->ID <= graph.np ? e->ID : 0;
}

// The available links as (from ID, to ID), both ends numbered, in link order.
std::vector<std::pair<int32_t, int32_t>> availablelinks() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t l = 1; l <= graph.nl; ++l) {
        if (!graph.linkavail(l)) continue;
        const TLink* link = graph.links.peek(l);
        const int32_t f = endid(link->f), t = endid(link->t);
        // A self-loop is kept as (f, f); it is numbered once in the core, and pairsums and the
        // cache skip it.
        if (f != 0 && t != 0) out.emplace_back(f, t);
    }
    return out;
}

// The pair sums of a partition kept up to date as single nodes change class: class sizes,
// per node and class the tied neighbours and (quality) the distance sums to that class.
class tpairsumcache {
public:
    tpairsumcache(tfactionsrun& run, tfactionsfitness kind) : run_(run), kind_(kind) {}

    // The first call primes every table from c; later calls compare each node's class with the one
    // remembered and move only those that differ, so a call after one changed node costs the O(n)
    // scan plus that move.
    long double operator()(tivec& c, int32_t /*userdata*/, bool& /*stop*/) {
        if (!primed_) {
            prime(c);
        } else {
            for (int32_t i = 1; i <= run_.n; ++i)
                if (c.getvalue(i) != cls_[at(i)]) move(i, c.getvalue(i));
        }
        return run_.fitnessof(kind_, sums_);
    }

private:
    // A row-major table of n + 1 rows by k + 1 columns; with k = 3, node 2 and class 1 sit at 2 *
    // 4 + 1 = 9.
    std::size_t cell(int32_t i, int32_t g) const { return at(i) * at(run_.k + 1) + at(g); }

    void prime(const tivec& c) {
        const int32_t n = run_.n, k = run_.k;
        // pairsums also refills the run's classcount here; later moves do not update classcount.
        sums_ = run_.pairsums(c);
        cls_.assign(at(n) + 1, 0);
        size_.assign(at(k) + 1, 0);
        // tied_[i][g] counts i's arcs to neighbours in class g and dsum_[i][g] sums i's distances
        // to the other nodes of class g; i itself and self-loops are left out.
        tied_.assign((at(n) + 1) * (at(k) + 1), 0);
        if (run_.quality) dsum_.assign((at(n) + 1) * (at(k) + 1), 0);
        for (int32_t i = 1; i <= n; ++i) {
            cls_[at(i)] = c.getvalue(i);
            ++size_[at(cls_[at(i)])];
        }
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t p = 1; p <= run_.core.nalter(i); ++p) {
                const int32_t j = run_.core.getalter(i, p);
                if (j != i) ++tied_[cell(i, cls_[at(j)])];
            }
            if (!run_.quality) continue;
            for (int32_t j = 1; j <= n; ++j)
                if (j != i) dsum_[cell(i, cls_[at(j)])] += run_.dist.getvalue(i, j);
        }
        primed_ = true;
    }

    // Node v moves to class b: every sum follows from the pairs that hold v.
    void move(int32_t v, int32_t b) {
        const int32_t a = cls_[at(v)];
        // w is the sum of s(s - 1); moving from a of size sa to b of size sb changes it by 2sb -
        // 2(sa - 1). Example: sizes 3 and 1 give 6 + 0 before and 2 + 2 after, a change of 2 * (1
        // - 2) = -2. The sizes must still be the old ones here, and a differs from b because
        // operator() moves only changed nodes.
        sums_.w += 2 * (size_[at(b)] - (size_[at(a)] - 1));
        --size_[at(a)];
        ++size_[at(b)];
        // Each tie is held both ways, so each of v's ties into b adds two ordered within pairs and
        // each into a removes two; tout takes the opposite change because the number of arcs stays
        // the same.
        const int64_t tinchange = 2 * (tied_[cell(v, b)] - tied_[cell(v, a)]);
        sums_.tin += tinchange;
        sums_.tout -= tinchange;
        for (int32_t p = 1; p <= run_.core.nalter(v); ++p) {
            const int32_t j = run_.core.getalter(v, p);
            if (j == v) continue;
            // v's neighbours now see one tie fewer in a and one more in b; v's own row stays valid
            // because its neighbours kept their classes.
            --tied_[cell(j, a)];
            ++tied_[cell(j, b)];
        }
        if (run_.quality) {
            // The same doubling for distances, which holds because the core's ties run both ways
            // and so its distances are symmetric.
            sums_.sd += 2 * (dsum_[cell(v, b)] - dsum_[cell(v, a)]);
            for (int32_t j = 1; j <= run_.n; ++j) {
                if (j == v) continue;
                const int64_t d = run_.dist.getvalue(j, v);
                dsum_[cell(j, a)] -= d;
                dsum_[cell(j, b)] += d;
            }
        }
        // The class is updated last because a was read from it above.
        cls_[at(v)] = b;
    }

    tfactionsrun& run_;
    tfactionsfitness kind_;
    bool primed_ = false;
    tpairsums sums_;
    std::vector<int32_t> cls_;
    std::vector<int64_t> size_, tied_, dsum_;
};

// fitness, also reporting every call to run (nullable); when run asks to stop, so does the
// search.
tfitnessfunction watched(tfitnessfunction fitness, tlongrun* run) {
    return [fitness = std::move(fitness), run, calls = int64_t{0}](
               tivec& c, int32_t userdata, bool& stop) mutable {
        // When proceeds refuses, stop is set, but this call's fitness is still computed and
        // returned.
        if (!proceeds(run, ++calls, 0)) stop = true;
        return fitness(c, userdata, stop);
    };
}

}  // namespace

tfactionsrun::tfactionsrun(int32_t groups, bool qualitymode) : k(groups), quality(qualitymode) {}

void tfactionsrun::buildcore() {
    tivec degree;
    graph.getdegree(degree);
    // IDs beyond the degree vector count as degree 0.
    const auto deg = [&degree](int32_t id) { return id <= degree.n ? degree.getvalue(id) : 0; };
    // coreindex 0 means not yet numbered; core indices start at 1 because corenode holds a
    // placeholder at 0.
    std::vector<int32_t> coreindex(at(graph.np) + 1, 0);
    std::vector<bool> pendant(at(graph.np) + 1, false);
    std::vector<std::pair<int32_t, int32_t>> edges;
    corenode.assign(1, 0);
    pendants.clear();
    for (const auto& [f, t] : availablelinks()) {
        // Example: on the path 1-2-3-4 with degrees 1, 2, 2, 1 the tie 1-2 makes 1 a pendant, 2-3
        // numbers 2 and 3 as core nodes 1 and 2, and 3-4 makes 4 a pendant, so n = 2. A node whose
        // ties all lead to pendants, like a star's centre, never enters the core.
        if (deg(f) >= 2 && deg(t) >= 2) {
            for (const int32_t e : {f, t}) {
                if (coreindex[at(e)] != 0) continue;
                corenode.push_back(e);
                coreindex[at(e)] = static_cast<int32_t>(corenode.size()) - 1;
            }
            edges.emplace_back(coreindex[at(f)], coreindex[at(t)]);
            continue;
        }
        for (const int32_t e : {f, t}) {
            if (deg(e) != 1 || pendant[at(e)]) continue;
            pendant[at(e)] = true;
            pendants.push_back(e);
        }
    }
    n = static_cast<int32_t>(corenode.size()) - 1;
    core.allocate(n, n, 1, true, false);
    for (const auto& [f, t] : edges) core.addedgeifnew(f, t);
}

void tfactionsrun::builddistances() {
    dist.allocate(n, n, 1, true, true);
    uestimator est;
    tivec d;
    for (int32_t i = 1; i <= n; ++i) {
        core.getdistfrom(i, d);
        for (int32_t j = 1; j <= n; ++j) {
            dist.setvalue(i, j, d.getvalue(j));
            if (j != i) est.addcase(d.getvalue(j));
        }
    }
    est.calc();
    mean = static_cast<double>(est.mean);
    stddev = static_cast<double>(est.stddev);
}

void tfactionsrun::startpartition(tivec& part) const {
    part.allocate(n, true);
    part.n = n;
    // Round robin: with k = 3 and n = 5 the classes are 1, 2, 3, 1, 2, so every class is used when
    // n >= k.
    for (int32_t j = 1; j <= n; ++j) part.setvalue(j, (j - 1) % k + 1);
}

tpairsums tfactionsrun::pairsums(const tivec& c) {
    tpairsums s;
    classcount.assign(at(k) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) ++classcount[at(c.getvalue(i))];
    // Ordered pairs within classes: sizes 3 and 2 give 3 * 2 + 2 * 1 = 8. Class numbers must lie
    // in 1..k, since classcount is indexed by them.
    for (int32_t g = 1; g <= k; ++g) s.w += int64_t{classcount[at(g)]} * (classcount[at(g)] - 1);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t p = 1; p <= core.nalter(i); ++p) {
            const int32_t j = core.getalter(i, p);
            if (j == i) continue;
            // Each stored arc of i counts once, so a tie held both ways adds 2 to tin or tout.
            ++(c.getvalue(i) == c.getvalue(j) ? s.tin : s.tout);
        }
        if (!quality) continue;
        for (int32_t j = 1; j <= n; ++j)
            if (j != i && c.getvalue(i) == c.getvalue(j)) s.sd += dist.getvalue(i, j);
    }
    return s;
}

long double tfactionsrun::fitnessof(tfactionsfitness kind, const tpairsums& s) const {
    switch (kind) {
        case tfactionsfitness::errors:
            // Every term runs over ordered pairs, so each tie between classes and each missing tie
            // within a class counts twice.
            return static_cast<long double>(s.tout + s.w - s.tin);
        case tfactionsfitness::product:
            return static_cast<float>((s.w - s.tin) * s.tout);
        case tfactionsfitness::correlation:
            break;
    }
    const long double pairs = static_cast<long double>(n) * (n - 1);
    if (pairs <= 0) return 0;
    // R is the Pearson correlation of the same-class indicator with the distance over all ordered
    // pairs: p is the indicator's mean and d the mean of indicator times distance, so d - p * mean
    // is their covariance and sqrt(p(1 - p)) the indicator's standard deviation. Negative R means
    // classmates lie close together.
    const long double p = s.w / pairs, d = s.sd / pairs;
    const long double spread = std::sqrt(p * (1 - p));
    // The negated tests also catch NaN; with every node in one class p = 1 and the spread is 0.
    if (!(spread > 0) || !(stddev > 0)) return 0;
    return (d - p * mean) / (spread * stddev);
}

tfitnessfunction tfactionsrun::fitnessfunction(tfactionsfitness kind, bool cached) {
    if (cached) {
        // The shared_ptr lets copies of the returned std::function share one cache; the cache
        // refers to this run, which must outlive the callback.
        auto cache = std::make_shared<tpairsumcache>(*this, kind);
        return
            [cache](tivec& c, int32_t userdata, bool& stop) { return (*cache)(c, userdata, stop); };
    }
    return [this, kind](tivec& c, int32_t, bool&) { return fitnessof(kind, pairsums(c)); };
}

void tfactionsrun::search(tivec& part, const tfitnessfunction& fitness) {
    if (n == 0) return;
    float best = 0;
    stopped =
        tabusearch(part, best, n, 0, fitness, tabuvalue, movesperround, k, quality ? -1.0f : 0.0f);
}

int32_t tfactionsrun::polish(tivec& part, const tfitnessfunction& fitness) {
    if (n == 0) return 0;
    bool stop = false;
    float best = static_cast<float>(fitness(part, 0, stop));
    int32_t sweeps = 0;
    bool moved = true;
    while (moved && sweeps < maxsweeps) {
        ++sweeps;
        moved = false;
        // Each trial changes one node's class, so a cached callback makes a single move per call.
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t own = part.getvalue(i);
            for (int32_t g = 1; g <= k; ++g) {
                if (g == own) continue;
                part.setvalue(i, g);
                const float trial = static_cast<float>(fitness(part, 0, stop));
                if (stop) {
                    part.setvalue(i, own);
                    stopped = true;
                    return sweeps;
                }
                // First improvement: the node keeps the new class, the loop goes on to the next
                // node, and any move in a sweep forces another sweep.
                if (trial < best) {
                    best = trial;
                    moved = true;
                    break;
                }
                part.setvalue(i, own);
            }
        }
    }
    return sweeps;
}

long double tfactionsrun::finalfitness(const tivec& part) {
    if (n == 0) return 0;
    // Recomputed from scratch, independent of any cache, with the search's fitness rather than the
    // polish's product.
    return fitnessof(quality ? tfactionsfitness::correlation : tfactionsfitness::errors,
                     pairsums(part));
}

std::vector<std::string> tfactionsrun::resulttexts(const tivec& part) {
    // Nodes that are neither in the core nor pendants keep "0".
    std::vector<std::string> text(at(graph.np) + 1, "0");
    for (int32_t j = 1; j <= n; ++j) text[at(corenode[at(j)])] = std::to_string(part.getvalue(j));
    // The other end of the first available link of every node.
    std::vector<int32_t> other(at(graph.np) + 1, 0);
    for (const auto& [f, t] : availablelinks()) {
        if (other[at(f)] == 0) other[at(f)] = t;
        if (other[at(t)] == 0) other[at(t)] = f;
    }
    // Runs after every core text is set; a pendant whose neighbour is outside the core, such as a
    // star's leaf or either end of an isolated pair, gets "0".
    for (const int32_t p : pendants)
        if (other[at(p)] != 0) text[at(p)] = text[at(other[at(p)])];
    return text;
}

bool tfactionsrun::run(const linesink& memo, bool cached, tlongrun* watch) {
    buildcore();
    // The class tables of the fitness callbacks, and in quality mode the core's distances.
    if (!enoughmemory("the groups", n, int64_t{k} + 1, 2 * sizeof(int64_t)) ||
        (quality && !enoughmemory("the distances", n, n, sizeof(int32_t))))
        return false;
    // The generator is reseeded as the analysis always did, though nothing here draws from it.
    randomize();
    tivec part;
    startpartition(part);
    // Without a core there is nothing to search: the empty partition's fitness is 0.
    if (n > 0) {
        if (quality) builddistances();
        const tfactionsfitness kind =
            quality ? tfactionsfitness::correlation : tfactionsfitness::errors;
        // Every fitness call of search and polish passes through watched, so the Stop dialog can
        // end either phase.
        search(part, watched(fitnessfunction(kind, cached), watch));
        if (!stopped)
            polish(part, watched(fitnessfunction(tfactionsfitness::product, cached), watch));
        if (stopped) {
            if (memo) memo("Stopped.");
            return false;
        }
    }
    if (memo) memo("Fitness = " + padleft(formatdecimals(finalfitness(part), 3), 7, U' '));
    const std::vector<std::string> text = resulttexts(part);
    tstrvec values;
    values.allocate(graph.np, false);
    values.n = graph.np;
    for (int32_t i = 1; i <= graph.np; ++i) values.setvalue(i, text[at(i)]);
    // The attribute is added only after a finished run, with one text per node ID 1..np.
    const int32_t a = graph.addattribute("*Factions" + std::to_string(k), &values);
    graph.colorbyattrib(a);
    graph.currentattr = a;
    graph.draw(true);
    datachanged();
    return true;
}

void runfactions(int32_t k, bool quality, const linesink& memo) {
    // With no group a class number has nothing to be taken modulo, and a negative count
    // would give classes outside 1..k.
    if (k < 1) {
        errormsg("The number of groups must be at least 1.");
        return;
    }
    tcommandrun watch;
    watch.phase("Searching");
    // The result is not passed on; a stopped run has already written "Stopped." to the memo.
    tfactionsrun(k, quality).run(memo, true, &watch);
}

}  // namespace gravlin
