/*
 * Exercises tnodelist, a directed graph kept as one alter list per ego, with nodes numbered from
 * 1. The tests cover storage calls, per-ego cursors, distance, reach, degree and closure measures,
 * strong components, symmetrizing, matrix copies, and binary and text I/O. Most tests build a
 * graph with fill from rows, where row k lists the alters of ego k, and compare listsof against
 * expected rows. A local depth-first relaxation and a recursive Tarjan search serve as references
 * for randomized graphs from seeded generators. A fixture of networkx results checks the same
 * measures on one fixed graph.
 */
#include "lib/utnodelist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/nodelist_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/utextio.h"
#include "lib/utimat.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "nodelistrows.h"
#include "scratchcells.h"
#include "support/scriptedmessages.h"
#include "vectestsupport.h"

namespace gravlin {
namespace {

using testing::altersof;
using testing::cat;
using testing::f32;
using testing::fill;
using testing::i32;
using testing::listsof;
using testing::nodelistrows;
using testing::randomrows;
using testing::scratchcells;
using bytes = std::vector<uint8_t>;
using ints = std::vector<int32_t>;

// Vectors keep their values in cells 1..n with cell 0 unused, so this skips cell 0; cell {0, 1, 2}
// with n 2 gives {1, 2}.
ints cellsof(const tivec& v) {
    return ints(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// ---- Storage and alter lists ----

TEST(NodeList, AddingTestsFirstAppendingDoesNot) {
    tnodelist a;
    fill(a, {{}, {}});
    // addarc and addalter skip an alter already listed and return the ego's alter count, so the
    // second call still gives 1.
    EXPECT_EQ(a.addarc(1, 2), 1);
    EXPECT_EQ(a.addarc(1, 2), 1);
    EXPECT_EQ(a.addalter(1, 1), 2);
    // appendalter adds without that check, so ego 2 ends with alter 1 listed twice.
    EXPECT_EQ(a.appendalter(2, 1), 1);
    EXPECT_EQ(a.appendalter(2, 1), 2);
    EXPECT_EQ(listsof(a), (nodelistrows{{2, 1}, {1, 1}}));
    // Both copies of alter 1 go, as the count of 0 below shows.
    a.removealter(2, 1);
    a.putvalue(2, 4, 7);  // cells lengthened, length kept
    EXPECT_EQ(a.getnumalters(2), 0);
    EXPECT_EQ(a.getvalue(2, 4), 7);
}

TEST(NodeList, MatrixViewReadsAndWritesArcs) {
    tnodelist a;
    fill(a, {{2}, {}});
    EXPECT_EQ(a.fget(1, 2), 1);
    EXPECT_EQ(a.iget(2, 1), 0);
    a.vput(2, 1, tvariant(2));  // neither 0 nor 1: nothing
    EXPECT_EQ(a.iget(2, 1), 0);
    a.vput(2, 1, tvariant(1));
    a.vput(1, 2, tvariant(0));
    EXPECT_EQ(listsof(a), (nodelistrows{{}, {1}}));
    // Unlike vput, any nonzero value counts as an arc here, so 0.5 adds the loop 1->1 and 0 drops
    // 2->1.
    a.fput(1, 1, 0.5);
    a.fput(2, 1, 0);
    EXPECT_EQ(listsof(a), (nodelistrows{{1}, {}}));
}

TEST(NodeList, ZerofillKeepsOneLoopUnlessDiagonalsGo) {
    tnodelist a;
    fill(a, {{2, 1, 1}, {1}});
    // Arcs between distinct nodes go and the duplicate loops 1->1 collapse to one; true also drops
    // that loop.
    a.zerofill(false);
    EXPECT_EQ(listsof(a), (nodelistrows{{1}, {}}));
    a.zerofill(true);
    EXPECT_EQ(listsof(a), (nodelistrows{{}, {}}));
}

TEST(NodeList, RemovingAnEgoRenumbersNoAlter) {
    tnodelist a;
    fill(a, {{3}, {1}, {2}});
    // Later rows move up but alter numbers are not renumbered: the old ego 1 still lists 3
    // although nr is now 2.
    a.removeego(2);
    EXPECT_EQ(a.nr, 2);
    EXPECT_EQ(listsof(a), (nodelistrows{{3}, {2}}));
    tnodelist b;
    fill(b, {{2, 3}, {3, 1}, {1}});
    // Both the arcs out of node 1 and the arcs into it go: 2->1 and 3->1 vanish along with ego 1's
    // list.
    b.isolatenode(1);
    EXPECT_EQ(listsof(b), (nodelistrows{{}, {3}, {}}));
}

TEST(NodeList, AllocationRefusedNamesBothSizes) {
    tnodelist a;
    fill(a, {{2}, {}});
    // A small cap so the request for 100000 by 5 is refused; the message carries both sizes.
    allocationcap = 4096;
    try {
        a.alloc(100000, 5);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "100000 5");
    }
    // The refused call leaves the list empty rather than keeping the earlier two-node graph.
    EXPECT_EQ(a.allocnr, 0);
    EXPECT_EQ(a.allocnc, 0);
    EXPECT_TRUE(a.egos.empty());
}

TEST(NodeList, SetOperationsOnTwoAlterLists) {
    tnodelist a;
    fill(a, {{1, 2, 3}, {3, 4}, {}, {}});
    // Union, intersection and symmetric difference of the alter lists {1, 2, 3} and {3, 4}.
    EXPECT_EQ(cellsof(*a.getcombinedalters(1, 2)), (ints{1, 2, 3, 4}));
    EXPECT_EQ(cellsof(*a.getcommonalters(1, 2)), (ints{3}));
    EXPECT_EQ(cellsof(*a.getexclusivealters(1, 2)), (ints{1, 2, 4}));
    tivec egos;
    // Returns the count of egos listing alter 3 and fills egos with them.
    EXPECT_EQ(a.egosof(egos, 3), 2);
    EXPECT_EQ(cellsof(egos), (ints{1, 2}));
}

TEST(NodeList, SortingEgosMovesListsAndKeys) {
    tnodelist a;
    fill(a, {{9}, {8}, {7}});
    tsvec v;
    v.allocsize(3, true);
    v.cell = {0, 3, 1, 2};
    // Egos are ordered by ascending key: keys 3, 1, 2 put old ego 2 first, then 3, then 1, and the
    // keys come out sorted as well.
    a.sortegosby(v);
    EXPECT_EQ(listsof(a), (nodelistrows{{8}, {7}, {9}}));
    EXPECT_EQ(v.cell, (std::vector<float>{0, 1, 2, 3}));
}

// ---- Cursors ----

TEST(NodeList, CursorsAdvanceAndRewind) {
    tnodelist a;
    fill(a, {{2, 3}, {3}, {}});
    EXPECT_TRUE(a.hasnextalter(1));  // moves the cursor too
    EXPECT_EQ(a.getcurrent(1), 2);
    // After the last alter the call gives 0 and rewinds, so the next hasnextalter on ego 1 starts
    // again at 2.
    EXPECT_EQ(a.getnextalter(1), 3);
    EXPECT_EQ(a.getnextalter(1), 0);  // the end rewinds
    a.currentego = 2;
    // With -1 the call works on currentego, here ego 2, whose only alter is 3.
    EXPECT_TRUE(a.movenextalter(-1));
    EXPECT_EQ(a.currentalter(), 3);
    EXPECT_TRUE(a.hasnextalter(1));
    tivec d;
    a.getdistfrom(1, d);  // the search leaves every expanded cursor rewound
    // The hasnextalter call above moved ego 1's cursor onto alter 2; only the rewind done by
    // getdistfrom lets this land on 2 again.
    EXPECT_TRUE(a.movenextalter(1));
    EXPECT_EQ(a.getcurrent(1), 2);
}

// ---- Measures ----

TEST(NodeList, WholeGraphMeasures) {
    tnodelist one;
    fill(one, {{1}});
    // A single node whose only arc is a loop gives 0 for both measures.
    EXPECT_EQ(one.getdensity(), 0);
    EXPECT_EQ(one.getavgdegree(), 0);
    tnodelist star;
    fill(star, {{2, 3, 4, 5}, {}, {}, {}, {}});
    // Out-degrees 4, 0, 0, 0, 0 give a sum of gaps to the maximum of 16, and 16 / ((5 - 1)(5 - 2))
    // is 4/3. The 4 arcs over 5 * 4 ordered pairs give density 0.2.
    EXPECT_FLOAT_EQ(star.getdegcentralization(), 4.0f / 3);
    EXPECT_FLOAT_EQ(star.getdensity(), 0.2f);
    tnodelist pair;  // (nr - 1)(nr - 2) is 0: no centralization, but the two forms are there
    fill(pair, {{2}, {}});
    float out = -1, in = -1;
    EXPECT_EQ(pair.getdegcentralization(out, in), 0);
    EXPECT_EQ(pair.getdegcentralization(), 0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(in, 1);
    tnodelist h;  // in-degrees 3, 3, 1, 0
    fill(h, {{2}, {1, 3}, {1, 2}, {1, 2}});
    // Two nodes have in-degree at least 2, but fewer than three have in-degree at least 3, so h is
    // 2.
    EXPECT_EQ(h.getdegreeh(), 2);
    tnodelist tri;
    fill(tri, {{2, 3}, {1, 3}, {1, 2, 4}, {3}});
    // Every tie is mutual, so this is the triangle 1-2-3 with node 4 hanging off node 3.
    EXPECT_DOUBLE_EQ(tri.countclosure(), 0.6);
    // With no two-step path to close, the result is 1E38, the value the matrix tests below treat
    // as missing.
    EXPECT_EQ(pair.countclosure(), 1E38);
    timat t;
    pair.getclosure(t);
    EXPECT_EQ(t.nr, 2);
    tivec deg;
    tri.getindegree(deg);
    EXPECT_EQ(cellsof(deg), (ints{2, 2, 3, 1}));
    EXPECT_EQ(tri.getindegreeof(3), 3);
}

TEST(NodeList, UnreachableNodesAreNeverWithinReach) {
    tnodelist a;
    fill(a, {{}, {}});
    timat d;
    // An unreachable pair gets distance nr, here 2, rather than a separate marker.
    EXPECT_EQ(a.getdistances(d), 2);
    EXPECT_EQ(d.iget(1, 2), 2);
    tivec r;
    a.getreach(r, 5);
    // getreach counts each node as reaching itself, while getreachfrom leaves the ego out and
    // gives 0.
    EXPECT_EQ(cellsof(r), (ints{1, 1}));
    EXPECT_EQ(a.getreachfrom(1, 5), 0);
    timat w;
    a.getwithindist(w, 5);
    EXPECT_EQ(w.iget(1, 1), 1);
    EXPECT_EQ(w.iget(1, 2), 0);
    EXPECT_EQ(w.iget(2, 1), 0);
    EXPECT_EQ(w.iget(2, 2), 1);
    EXPECT_EQ(a.getdistbetween(1, 2), 2);
    EXPECT_EQ(a.getdistance(1, 2), 2);
}

TEST(NodeList, DistancesAlongAPath) {
    tnodelist a;
    fill(a, {{2}, {3}, {}});
    tivec r;
    // A limit of -1 sets no bound on the distance; node 1 reaches 1, 2 and 3.
    a.getreach(r, -1);
    EXPECT_EQ(cellsof(r), (ints{3, 2, 1}));
    tivec d;
    a.getdistfrom(1, d);
    EXPECT_EQ(cellsof(d), (ints{0, 1, 2}));
    EXPECT_EQ(a.getdistbetween(1, 3), 2);
    // Node 1 is unreachable from 3, so the distance is nr, 3.
    EXPECT_EQ(a.getdistbetween(3, 1), 3);
    tivec grp;
    grp.iappend(2);
    a.getdistfromset(grp, d);
    // Distances are from the nearest node of the set {2}; node 1 is unreachable from it and gets
    // 3.
    EXPECT_EQ(cellsof(d), (ints{3, 0, 1}));
    tivec color;
    color.allocsize(3, true);
    color.cell = {0, 1, 1, 2};
    // Nodes 1 and 2 have colour 1 and node 3 colour 2, so only the arc 1->2 may be used; 3 is then
    // unreachable at distance nr.
    EXPECT_EQ(a.getsamecolordistance(1, 3, color), 3);
    EXPECT_EQ(a.getsamecolordistance(1, 2, color), 1);
    tnodelist reach;
    a.getreachabilities(reach);
    // Each node's reachability list holds itself and every node it can reach.
    EXPECT_EQ(listsof(reach), (nodelistrows{{1, 2, 3}, {2, 3}, {3}}));
}

TEST(NodeList, AltersOutsideTheNodesAreLeftAlone) {
    tnodelist a;
    // Alters 0 and 9 lie outside 1..nr and are skipped by the searches and by the in-degree count.
    fill(a, {{0, 2, 9}, {1}});
    tivec d;
    a.getdistfrom(1, d);
    EXPECT_EQ(cellsof(d), (ints{0, 1}));
    EXPECT_EQ(a.getdegreeh(), 1);
    int32_t num = 0;
    a.getcomponents(num);
    EXPECT_EQ(num, 1);
}

// The text's depth-first relaxation: the reference the breadth-first distances must equal.
int32_t relaxed(const tnodelist& a, int32_t ego, int32_t alter, const tivec* color) {
    // Unreached nodes keep distance nr, the same value the tested distance calls return.
    std::vector<int32_t> dist(static_cast<std::size_t>(a.nr) + 1, a.nr);
    std::function<void(int32_t, int32_t)> visit = [&](int32_t v, int32_t depth) {
        dist[static_cast<std::size_t>(v)] = depth;
        // Stops at the target, since paths through it cannot shorten its own distance.
        if (v == alter) return;
        for (int32_t w : altersof(a, v)) {
            if (color && color->getvalue(v) != color->getvalue(w)) continue;
            // A node is visited again whenever a shorter depth reaches it, so the final values are
            // shortest distances, bought with repeat visits.
            if (dist[static_cast<std::size_t>(w)] > depth + 1) visit(w, depth + 1);
        }
    };
    visit(ego, 0);
    return dist[static_cast<std::size_t>(alter)];
}

TEST(NodeList, BreadthFirstDistanceEqualsTheRelaxation) {
    // Fixed seeds make every round repeatable; graphs grow from 12 to 31 nodes, and each node gets
    // colour 0 or 1.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        const int32_t n = 12 + round;
        tnodelist a;
        fill(a, randomrows(n, 0.12, rng));
        tivec color;
        color.allocsize(n, true);
        for (int32_t i = 1; i <= n; ++i) color.setvalue(i, static_cast<int32_t>(rng() % 2));
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) {
                ASSERT_EQ(a.getdistance(i, j), relaxed(a, i, j, nullptr)) << i << " " << j;
                ASSERT_EQ(a.getsamecolordistance(i, j, color), relaxed(a, i, j, &color));
            }
    }
}

TEST(NodeList, LadderListedFarEndFirst) {
    // Two rails of 30 rungs; each node lists its far-side neighbours first.
    const int32_t n = 60;
    // Nodes 1..30 form the top rail and 31..60 the bottom one, with a rung from k to k + 30.
    nodelistrows rows(n);
    for (int32_t k = 1; k <= 30; ++k) {
        auto& top = rows[static_cast<std::size_t>(k - 1)];
        auto& bottom = rows[static_cast<std::size_t>(k + 29)];
        for (int32_t nb : {k + 1, k - 1})
            if (nb >= 1 && nb <= 30) {
                top.push_back(nb);
                bottom.push_back(nb + 30);
            }
        top.push_back(k + 30);
        bottom.push_back(k);
    }
    tnodelist a;
    fill(a, rows);
    EXPECT_EQ(a.getdistance(30, 1), 29);
    // One rung and then 29 steps along a rail, by either order, give 30.
    EXPECT_EQ(a.getdistance(30, 31), 30);
    EXPECT_EQ(a.getdistance(60, 1), 30);
}

// ---- Components ----

// The text's recursive Tarjan search, for the identity test.
std::vector<int32_t> recursivecomponents(const tnodelist& a, int32_t& num) {
    const auto size = static_cast<std::size_t>(a.nr) + 1;
    // index -1 marks an unvisited node, and low is the smallest index reachable while the node is
    // still on the stack.
    std::vector<int32_t> comp(size, 0), index(size, -1), low(size, 0), stack;
    std::vector<bool> on(size, false);
    int32_t counter = 0;
    num = 0;
    std::function<void(int32_t)> visit = [&](int32_t v) {
        const auto x = static_cast<std::size_t>(v);
        index[x] = low[x] = counter++;
        stack.push_back(v);
        on[x] = true;
        for (int32_t w : altersof(a, v)) {
            const auto y = static_cast<std::size_t>(w);
            if (index[y] < 0) {
                visit(w);
                low[x] = std::min(low[x], low[y]);
            } else if (on[y]) {
                low[x] = std::min(low[x], index[y]);
            }
        }
        // A node whose low equals its own index is the root of a component; everything above it on
        // the stack is popped into that component.
        if (low[x] == index[x]) {
            // Components are numbered in order of completion, so a sink component gets 1 first.
            ++num;
            int32_t w = 0;
            do {
                w = stack.back();
                stack.pop_back();
                on[static_cast<std::size_t>(w)] = false;
                comp[static_cast<std::size_t>(w)] = num;
            } while (w != v);
        }
    };
    for (int32_t v = 1; v <= a.nr; ++v)
        if (index[static_cast<std::size_t>(v)] < 0) visit(v);
    return comp;
}

TEST(NodeList, StrongComponentsInOrderOfCompletion) {
    tnodelist a;
    fill(a, {{2}, {1, 3}, {}});
    int32_t num = 0;
    // Node 3 is a sink and completes first as component 1, then the cycle 1<->2 becomes 2; cell 0
    // stays 0.
    EXPECT_EQ(a.getcomponents(num), (ints{0, 2, 2, 1}));
    EXPECT_EQ(num, 2);
    tnodelist cycle, path, none;
    fill(cycle, {{2}, {3}, {1}});
    fill(path, {{2}, {3}, {}});
    EXPECT_TRUE(cycle.isconnected());
    EXPECT_FALSE(path.isconnected());
    // A graph with no nodes counts as connected.
    EXPECT_TRUE(none.isconnected());
}

TEST(NodeList, IterativeComponentsEqualTheRecursiveSearch) {
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        tnodelist a;
        fill(a, randomrows(25, 0.02 + 0.004 * round, rng));
        int32_t num = 0, expectednum = 0;
        EXPECT_EQ(a.getcomponents(num), recursivecomponents(a, expectednum));
        EXPECT_EQ(num, expectednum);
    }
}

TEST(NodeList, ALongDirectedPathNeedsNoDeepRecursion) {
    // A recursive search would nest 200000 calls deep on this path.
    const int32_t n = 200000;
    tnodelist a;
    ASSERT_TRUE(a.allocsize(n, n));
    for (int32_t i = 1; i < n; ++i) a.appendalter(i, i + 1);
    int32_t num = 0;
    const std::vector<int32_t> comp = a.getcomponents(num);
    EXPECT_EQ(num, n);
    for (int32_t i = 1; i <= n; ++i)
        ASSERT_EQ(comp[static_cast<std::size_t>(i)], n - i + 1) << i;
}

// ---- Symmetry and copies ----

TEST(NodeList, SymmetrizingByTheFirstLetter) {
    tnodelist a;
    fill(a, {{2, 3}, {}, {1}});
    // Only the first letter is read, in either case: 'i' and 'U' are accepted, while 'x' matches
    // neither and returns false.
    EXPECT_FALSE(a.symmetrize("x"));
    EXPECT_TRUE(a.symmetrize("intersection"));
    // Intersection keeps the mutual pair 1<->3 and drops 1->2, which has no reverse.
    EXPECT_EQ(listsof(a), (nodelistrows{{3}, {}, {1}}));
    fill(a, {{2}, {3}, {}});
    EXPECT_TRUE(a.symmetrize("U"));
    // Union appends each missing reverse arc after the existing alters, giving ego 2 the list {3,
    // 1}.
    EXPECT_EQ(listsof(a), (nodelistrows{{2}, {3, 1}, {2}}));
    EXPECT_TRUE(a.issymmetric());
}

TEST(NodeList, CopiesFromAMatrixTestBelowTheMissingValue) {
    tsmat m;
    ASSERT_TRUE(m.allocsize(3, 3));
    m.fput(1, 2, 0.5);
    // 1e38 is the missing value, so the cell (1, 3) gives no arc.
    m.fput(1, 3, 1e38);
    m.fput(2, 1, 1e37f);  // the Single 1e37 lies below the Extended 1e37: an arc
    m.fput(3, 3, 2);
    tnodelist a;
    a.CopyFromTmat(m, 0, false);
    EXPECT_EQ(listsof(a), (nodelistrows{{2}, {1}, {3}}));
    m.fput(3, 1, 1);
    // With the last argument true each arc also yields its reverse, so 3->1 adds 1->3 although
    // cell (1, 3) is missing.
    a.CopyFromTmat(m, 0, true);
    // Pairs ego > alter first, then the loops.
    EXPECT_EQ(listsof(a), (nodelistrows{{2, 3}, {1}, {1, 3}}));
    timat back;
    a.CopyToTmat(back, false);
    EXPECT_EQ(back.iget(3, 1), 1);
    EXPECT_EQ(back.iget(2, 3), 0);
    tnodelist t;
    a.removealter(3, 1);
    // After 3->1 is removed, the graph is {2, 3}, {1}, {3}, whose transpose gives node 3 the
    // alters 1 and 3.
    t.transposeof(a);
    EXPECT_EQ(listsof(t), (nodelistrows{{2}, {1}, {1, 3}}));
}

// ---- Against networkx ----

void crosscheck(tnodelist& a, const int32_t* distances, const int32_t* reach2,
                const int32_t* component, double density, double closure) {
    namespace x = crosscheck::nodelist;
    timat d;
    a.getdistances(d);
    for (int32_t i = 1; i <= x::nodes; ++i)
        for (int32_t j = 1; j <= x::nodes; ++j)
            ASSERT_EQ(d.iget(i, j), distances[(i - 1) * x::nodes + j - 1]) << i << " " << j;
    tivec r;
    a.getreach(r, 2);
    for (int32_t i = 1; i <= x::nodes; ++i) EXPECT_EQ(r.getvalue(i), reach2[i - 1]) << i;
    int32_t num = 0;
    const std::vector<int32_t> comp = a.getcomponents(num);
    std::map<int32_t, int32_t> same;  // our component -> networkx's label, one to one
    std::set<int32_t> labels;
    for (int32_t i = 1; i <= x::nodes; ++i) {
        // emplace keeps the first networkx label seen for each of our components, so a later node
        // with another label fails. The labels set catches two of our components mapped to one
        // label.
        const auto [it, fresh] = same.emplace(comp[static_cast<std::size_t>(i)], component[i - 1]);
        EXPECT_EQ(it->second, component[i - 1]) << i;
        if (fresh) {
            EXPECT_TRUE(labels.insert(component[i - 1]).second) << i;
        }
    }
    EXPECT_FLOAT_EQ(a.getdensity(), static_cast<float>(density));
    EXPECT_DOUBLE_EQ(a.countclosure(), closure);
}

TEST(NodeList, MeasuresAgreeWithNetworkx) {
    namespace x = crosscheck::nodelist;
    tnodelist a;
    ASSERT_TRUE(a.allocsize(x::nodes, x::nodes));
    // arcs holds ego-alter pairs one after another, so k steps by 2.
    for (std::size_t k = 0; k < std::size(x::arcs); k += 2) a.appendalter(x::arcs[k], x::arcs[k + 1]);
    crosscheck(a, x::directed_distances, x::directed_reach2, x::directed_component,
               x::directed_density, x::directed_closure);
    // After the union the same checks run against the undirected results, with closure matched
    // against networkx transitivity.
    a.symunion();
    crosscheck(a, x::symmetric_distances, x::symmetric_reach2, x::symmetric_component,
               x::symmetric_density, x::symmetric_transitivity);
}

// ---- Files and text ----

TEST(NodeList, DenseSingleFileTestsBelowTheMissingValue) {
    scratchcells files;
    tnodelist a;
    a.setdim(1, 4, 1, false);
    // 0.5 and 1e37 are arcs, 1e38 is missing, and 0 is no arc, so ego 1 gets alters 1 and 3.
    ASSERT_TRUE(a.loadmat(files.reading(cat({f32(0.5f), f32(1e38f), f32(1e37f), f32(0)}), singledt)));
    EXPECT_EQ(listsof(a), (nodelistrows{{1, 3}}));
    EXPECT_EQ(errorcode, 0);
}

TEST(NodeList, NodeListFilesAreChecked) {
    scratchcells files;
    tnodelist a;
    a.setdim(1, 3, 1, false);
    // Each ego's record is a count followed by that many alters: 3, then 0, 2 and 9, of which only
    // 2 lies within 1..3.
    ASSERT_TRUE(a.loadmat(files.reading(cat({i32(3), i32(0), i32(2), i32(9)}), nodelistdt)));
    EXPECT_EQ(listsof(a), (nodelistrows{{2}}));
    a.setdim(2, 3, 1, false);
    // The negative count of ego 2 fails the load and sets errorcode 1.
    EXPECT_FALSE(a.loadmat(files.reading(cat({i32(1), i32(2), i32(-1)}), nodelistdt)));
    EXPECT_EQ(errorcode, 1);
    // After the failed load both lists are empty, not holding ego 1's alter 2 from the partial
    // read.
    EXPECT_EQ(listsof(a), (nodelistrows{{}, {}}));
    allocationcap = 1 << 20;  // a buffer sized by the count would be refused
    EXPECT_THROW(a.loadmat(files.reading(cat({i32(1000000000), i32(1), i32(2)}), nodelistdt)),
                 ioerror);
}

TEST(NodeList, SavedAsADenseByteMatrix) {
    scratchcells files;
    tnodelist a;
    fill(a, {{3, 2, 3, 7}, {}, {1}});
    const bytes out = files.written(bytedt, [&](ufile& f) { EXPECT_TRUE(a.savemat(f)); });
    // Rows are written ego by ego, one byte per cell. Alter 7 lies outside the 3 columns, and the
    // repeated 3 still gives a single 1.
    EXPECT_EQ(out, (bytes{0, 1, 1, 0, 0, 0, 1, 0, 0}));
}

TEST(NodeList, ListingByLabels) {
    tnodelist a;
    fill(a, {{2, 3}, {}, {1}});
    a.title = "Ties";
    a.rdvn.allocsize(3, true);
    a.cdvn.allocsize(3, true);
    for (int32_t i = 1; i <= 3; ++i) {
        a.rdvn.setvalue(i, std::string(1, static_cast<char>('a' + i - 1)));
        a.cdvn.setvalue(i, std::string(1, static_cast<char>('A' + i - 1)));
    }
    scratchcells files;
    const std::string name = files.path("list.txt");
    {
        textrec f;
        f.assign(name);
        f.rewrite();
        a.displayaslist(f, " ");
        f.close();
    }
    std::ifstream in(name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The title and a blank line come first, then one line per ego. Each line has the ego's rdvn
    // label and then its alters' cdvn labels, each after the separator, with CRLF line ends and a
    // closing blank line.
    EXPECT_EQ(text, "Ties\r\n\r\n  a:  B C\r\n  b: \r\n  c:  A\r\n\r\n");
}

}  // namespace
}  // namespace gravlin
