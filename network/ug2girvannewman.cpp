#include "network/ug2girvannewman.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/utadjlist.h"
#include "lib/utdmat.h"
#include "lib/utextio.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "network/gv_data.h"
#include "network/ucomponents.h"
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
            if (dist[std::size_t(w)] == dist[std::size_t(v)] + 1) {
                sigma[std::size_t(w)] += sigma[std::size_t(v)];
                pred[std::size_t(w)].push_back(v);
            }
        }
    }
}

// x to the nearest multiple of 0.001, an exact half to the even multiple.
double roundmilli(double x) {
    return double(std::nearbyint(static_cast<long double>(x) * 1000.0L) / 1000.0L);
}

// Rounds eb's off-diagonal cells and answers the largest of them (0 without cells).
double roundedmaximum(tdmat& eb, int32_t n) {
    double mx = 0;
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) {
            if (i == j) continue;
            eb.cell[std::size_t(i)][std::size_t(j)] =
                roundmilli(eb.cell[std::size_t(i)][std::size_t(j)]);
            mx = std::max(mx, eb.cell[std::size_t(i)][std::size_t(j)]);
        }
    return mx;
}

// Every tie with a cell of the largest value, in either direction, goes; the rows are rebuilt
// from the tie flags in ascending node order. Answers the number of arcs left.
int32_t removelargest(tadjlist& work, std::vector<char>& tie, const tdmat& eb, double mx,
                      int32_t n) {
    int32_t arcs = 0;
    work.Clear();
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) {
            char& t = tie[std::size_t(i) * std::size_t(n + 1) + std::size_t(j)];
            if (t && (eb.cell[std::size_t(i)][std::size_t(j)] >= mx ||
                      eb.cell[std::size_t(j)][std::size_t(i)] >= mx))
                t = 0;
            if (!t) continue;
            work.addarc(i, j);
            ++arcs;
        }
    return arcs;
}

// "ng.txt" is made empty in the current folder; it carries nothing, so a failure is ignored.
void emptyngfile() {
    if (olderbuild) return;
    textrec f;
    f.assign("ng.txt");
    if (f.rewrite() == 0) f.close();
}

// The graph node of list row j (the row map when there is one).
int32_t rownodeof(const tadjlist& adj, int32_t j) {
    return j <= adj.rdsl.n ? adj.rdsl.getvalue(j) : j;
}

}  // namespace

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
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const int32_t w = *it;
            for (int32_t v : pred[std::size_t(w)]) {
                const float c = float(sigma[std::size_t(v)] / sigma[std::size_t(w)] *
                                      (1 + delta[std::size_t(w)]));
                delta[std::size_t(v)] += c;
                eb.cell[std::size_t(v)][std::size_t(w)] += c;
            }
            if (w != s) nodebet.setvalue(w, double(nodebet.getvalue(w) + delta[std::size_t(w)]));
        }
    }
}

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

void girvannewman(const tadjlist& adj, tngpartitions& parts, int32_t nmin, int32_t nmax,
                  const linesink& memo) {
    const auto say = [&memo](const std::string& line) {
        if (memo) memo(line);
    };
    const int32_t n = adj.nr;
    const int64_t steps = int64_t{n} * (n - 1) / 2;
    emptyngfile();
    tadjlist work;
    work.allocate(n, n, 1, true, false);
    work.Copyvalues(adj);
    std::vector<char> tie((std::size_t(n) + 1) * (std::size_t(n) + 1), 0);
    int32_t arcs = 0;
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t p = 1; p <= adj.nalter(i); ++p) {
            const int32_t j = adj.getalter(i, p);
            if (!inrange(j, n)) continue;
            tie[std::size_t(i) * std::size_t(n + 1) + std::size_t(j)] = 1;
            ++arcs;
        }
    parts.clear();
    int32_t last = 0, clusters = 0;
    say("Thinking ...");
    tdmat eb;
    tdvec nodebet;
    tivec comp;
    for (int64_t step = 1; step <= steps; ++step) {
        if (step % 100 == 0)
            say(std::to_string(step) + " of a maximum of " + std::to_string(steps) +
                " iterations completed.");
        if (clusters >= n || arcs < 2 || clusters >= nmax) break;
        edgebetweenness(work, eb, nodebet);
        const double mx = roundedmaximum(eb, n);
        if (mx < 0.0001) break;
        arcs = removelargest(work, tie, eb, mx, n);
        adjcomponents(work, comp, clusters);
        if (clusters > last && clusters <= nmax && clusters >= nmin) {
            tngpartition part{clusters, ivec(std::size_t(n) + 1, 0)};
            for (int32_t i = 1; i <= n; ++i) part.component[std::size_t(i)] = comp.getvalue(i);
            parts.push_back(std::move(part));
            last = clusters;
        }
        if (clusters > nmax) break;
    }
}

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

void runng(int32_t nmin, int32_t nmax, const linesink& memo) {
    tadjlist adj;
    graph.buildactivenonisolateadjlist(adj, true);
    adj.symunion();
    tngpartitions parts;
    girvannewman(adj, parts, nmin, nmax, memo);
    ngreport(adj, parts, memo);
    datachanged();
}

}  // namespace gravlin
