/*
 * Tests the subgroup routines: isolates, components, the main component, blocks and cutpoints,
 * block groups and hierarchical clustering of geodesic profiles. Subgroups tests install a
 * recording host, build a network with undirectednetwork, run one routine and read its stored
 * attributes by name; hidden nodes (active false) mostly read -999. Free tests drive the
 * list-level routines directly on a tadjlist or smatrix. They compare the results with networkx
 * fixtures, or with the recursive block search and the dense vote kept here as references. Loops
 * over several networks call resetprogramstate first, since attributes of one run stay in the
 * graph.
 */
#include "network/ucomponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/analysis_crosscheck.h"
#include "lib/uadjlist.h"
#include "lib/usmatrix.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

namespace cc = testing::crosscheck;
using testing::attributevalues;
using testing::currentattribute;
using testing::edgelist;
using testing::recordinghost;
using testing::testmessages;
using testing::undirectednetwork;
using texts = std::vector<std::string>;

// The information box componentsattribute shows when all available nodes fall in one component;
// the attributes are still stored after it.
const std::string samecomponent = "All nodes contained in the same component.";

// Each test gets a fresh host; graph and drawcanvas are not fixture members but names shared by
// the whole program.
class Subgroups : public ::testing::Test {
protected:
    recordinghost host;
    // Declared after host, so host is built before it and destroyed after it.
    tscopedhost installed{host};
};

// A symmetric list of n rows from an edge list, each edge both ways.
void symmetriclist(tadjlist& adj, int32_t n, const edgelist& edges) {
    // The row count comes first; node numbers in edges are 1-based and must lie in 1..n.
    adj.allocsize(n, n);
    for (const auto& [a, b] : edges) adj.addedge(a, b);
}

// The members of each block ascending, in block order.
blocklist blocksof(blocklist blocks) {
    // Only the members are sorted, not the list, so a comparison still checks the order in which
    // blocks were produced.
    for (std::vector<int32_t>& block : blocks) std::sort(block.begin(), block.end());
    return blocks;
}

// ---- Isolates ----------------------------------------------------------------------------------

TEST_F(Subgroups, IsolatesCountHiddenNodesAsIsolatesAndLoopsAsTies) {
    undirectednetwork(5, {{1, 2}, {4, 4}});
    graph.node(2)->active = false;  // the tie 1-2 is no longer available either
    isolatesattribute();
    // Node 1's only tie goes to hidden node 2, so node 1 is an isolate too; node 2 itself reads
    // isolate rather than -999, and the loop on node 4 makes it other.
    EXPECT_EQ(attributevalues("*Isolates"),
              (texts{"isolate", "isolate", "isolate", "other", "isolate"}));
    EXPECT_EQ(currentattribute(), "*Isolates");
    // One data change for the whole attribute, not one per node.
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(Subgroups, ConsensusChangesNothing) {
    undirectednetwork(3, {{1, 2}});
    const int32_t attributes = graph.alist.count();
    // consensusstub must leave both the attribute list and the change count as they were.
    consensusstub();
    EXPECT_EQ(graph.alist.count(), attributes);
    EXPECT_EQ(host.datachanges(), 0);
}

// ---- Components --------------------------------------------------------------------------------

TEST_F(Subgroups, ComponentsKeepTheGapsOfIsolatesAndMarkHiddenNodes) {
    undirectednetwork(6, {{1, 2}, {4, 5}, {5, 6}});
    graph.node(6)->active = false;
    componentsattribute();
    // Component numbers count isolates without showing them: node 3 would be component 2, so it
    // reads 0 with size 1, and 4-5 keeps number 3; hidden node 6 reads -999 in both attributes.
    EXPECT_EQ(attributevalues("*Components"), (texts{"1", "1", "0", "3", "3", "-999"}));
    EXPECT_EQ(attributevalues("*Component Size"), (texts{"2", "2", "1", "2", "2", "-999"}));
    EXPECT_EQ(currentattribute(), "*Components");
    // There are several components, so no box is shown.
    EXPECT_TRUE(testmessages().boxtexts().empty());
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(Subgroups, OneComponentShowsTheBoxAndGoesOn) {
    undirectednetwork(3, {{1, 2}, {1, 3}, {2, 3}});
    componentsattribute();
    // The box is only information: both attributes are still stored after it.
    EXPECT_EQ(testmessages().boxtexts(), texts{samecomponent});
    EXPECT_EQ(testmessages().record.at(0).kind, boxkind::information);
    EXPECT_EQ(attributevalues("*Components"), (texts{"1", "1", "1"}));
    EXPECT_EQ(attributevalues("*Component Size"), (texts{"3", "3", "3"}));
}

TEST_F(Subgroups, ASingleAvailableNodeIsOneComponentNumberedZero) {
    undirectednetwork(2, {});
    graph.node(2)->active = false;
    componentsattribute();
    EXPECT_EQ(testmessages().boxtexts(), texts{samecomponent});
    // Node 1 alone is still an isolate, so its one component reads 0, and the box is shown as for
    // any single component.
    EXPECT_EQ(attributevalues("*Components"), (texts{"0", "-999"}));
    EXPECT_EQ(attributevalues("*Component Size"), (texts{"1", "-999"}));
}

// The component numbers of adjcomponents partition the nodes as networkx does.
TEST(AdjComponents, PartitionMatchesNetworkx) {
    // labels holds the networkx component label of each node, in node order.
    struct fixture {
        const char* name;
        int32_t n;
        const edgelist& edges;
        std::vector<int32_t> labels;
    };
    for (const fixture& f :
         {fixture{"karate", cc::karate_n, cc::karate_edges, std::vector<int32_t>(34, 1)},
          fixture{"sparse", cc::sparse_n, cc::sparse_edges, cc::sparse_componentlabels}}) {
        SCOPED_TRACE(f.name);
        tadjlist adj;
        symmetriclist(adj, f.n, f.edges);
        tivec c;
        int32_t num = 0;
        adjcomponents(adj, c, num);
        ASSERT_EQ(c.n, f.n);
        // Our numbers and the networkx labels may differ, so the test checks a one-to-one match.
        // The first node seen fixes each pairing in both maps, and every later node must agree
        // with it both ways.
        std::map<int32_t, int32_t> ours, theirs;
        for (int32_t i = 1; i <= f.n; ++i) {
            ours.emplace(c.getvalue(i), f.labels[std::size_t(i - 1)]);
            theirs.emplace(f.labels[std::size_t(i - 1)], c.getvalue(i));
            EXPECT_EQ(ours.at(c.getvalue(i)), f.labels[std::size_t(i - 1)]) << i;
            EXPECT_EQ(theirs.at(f.labels[std::size_t(i - 1)]), c.getvalue(i)) << i;
        }
        // Karate is one component (34 nodes all labelled 1), so num must be 1 there.
        EXPECT_EQ(num, static_cast<int32_t>(ours.size()));
    }
}

TEST(AdjComponents, NumbersComponentsByTheirFirstRow) {
    tadjlist adj;
    // Rows are scanned in order: row 1 opens component 1 with 6, row 2 opens 2 with 5, and row 3
    // opens 3 with 4.
    symmetriclist(adj, 6, {{2, 5}, {1, 6}, {3, 4}});
    tivec c;
    int32_t num = 0;
    adjcomponents(adj, c, num);
    EXPECT_EQ(num, 3);
    EXPECT_EQ((std::vector<int32_t>{c.getvalue(1), c.getvalue(2), c.getvalue(3), c.getvalue(4),
                                    c.getvalue(5), c.getvalue(6)}),
              (std::vector<int32_t>{1, 2, 3, 3, 2, 1}));
}

// A chain long enough to overflow the stack of a recursive visit.
TEST(AdjComponents, MillionRowPathIsOneComponent) {
    const int32_t n = 1000000;
    tadjlist adj;
    // No row of a path has more than two alters.
    adj.allocsize(n, 2);
    for (int32_t i = 1; i < n; ++i) adj.addedge(i, i + 1);
    tivec c;
    int32_t num = 0;
    adjcomponents(adj, c, num);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(c.getvalue(1), 1);
    EXPECT_EQ(c.getvalue(n), 1);
}

// ---- Main component ----------------------------------------------------------------------------

TEST_F(Subgroups, MainComponentIsTheHeadOfTheDescendingSort) {
    trecordcanvas canvas;
    // maincomponent draws into drawcanvas. It is reset before canvas, a local, goes out of scope,
    // so no later test sees a pointer to it.
    drawcanvas = &canvas;
    // Component sizes 1, 3, 1, 1, 3: the sort puts component 5 first.
    undirectednetwork(9, {{2, 3}, {3, 4}, {7, 8}, {8, 9}});
    maincomponent();
    drawcanvas = nullptr;
    // Components by first row are {1}, {2,3,4}, {5}, {6} and {7,8,9}; the two of size 3 tie, the
    // sort leaves 7-9 first, and only they read 1.
    EXPECT_EQ(attributevalues("*Main Component"),
              (texts{"0", "0", "0", "0", "0", "0", "1", "1", "1"}));
    // Nodes outside the main component are made unavailable; only 7, 8 and 9 stay active.
    for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(graph.node(i)->active, i >= 7) << i;
    EXPECT_EQ(currentattribute(), "*Main Component");
    // A figure on the canvas shows that maincomponent drew its result.
    EXPECT_GT(canvas.figurecount(), 0);
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(Subgroups, EqualMainComponentsGoToTheFirst) {
    undirectednetwork(4, {{1, 2}, {3, 4}});
    maincomponent();
    // With sizes 2 and 2 the first component wins the tie, unlike 2-3-4 in the test above.
    EXPECT_EQ(attributevalues("*Main Component"), (texts{"1", "1", "0", "0"}));
}

TEST_F(Subgroups, WithoutTiesTheFirstAvailableNodeIsTheMainComponent) {
    undirectednetwork(3, {});
    graph.node(1)->active = false;
    maincomponent();
    // Every available node is an isolate. Node 2, the first one, becomes the main component, node
    // 3 reads 0 and is hidden, and hidden node 1 reads -999.
    EXPECT_EQ(attributevalues("*Main Component"), (texts{"-999", "1", "0"}));
    EXPECT_TRUE(graph.node(2)->active);
    EXPECT_FALSE(graph.node(3)->active);
}

TEST_F(Subgroups, MainComponentWithoutAvailableNodesMarksAllMissing) {
    undirectednetwork(2, {{1, 2}});
    graph.node(1)->active = false;
    graph.node(2)->active = false;
    maincomponent();
    // With no node available every node reads -999, but the attribute is still stored, made
    // current and counted as one change.
    EXPECT_EQ(attributevalues("*Main Component"), (texts{"-999", "-999"}));
    EXPECT_EQ(currentattribute(), "*Main Component");
    EXPECT_EQ(host.datachanges(), 1);
}

// ---- Blocks and cutpoints ----------------------------------------------------------------------

struct blockcase {
    const char* name;
    int32_t n;
    edgelist edges;
    // Expected blocks in the order of the *Block 1, *Block 2, ... attributes.
    blocklist blocks;
    texts cutpoints;
    // The *Groups value of each node is empty for nodes in fewer than two blocks. A cutpoint gets
    // the block that most of its single-block neighbours lie in, or the block count plus one on a
    // tie.
    texts groups;
};

const std::vector<blockcase>& blockcases() {
    // On the path, node 2 has neighbour 1 only in block 2 and neighbour 3 only in block 1. That is
    // a tie, so it reads 3, one past the two blocks. In the triangles case node 3 has 1 and 2 in
    // block 3 and 4 in block 2, so it reads 3. Node 5's neighbour 3 is a cutpoint and has no vote,
    // 6 votes block 1 and 4 votes block 2, so it ties and reads 4. Isolate 7 lies in no block and
    // is Other.
    static const std::vector<blockcase> cases{
        {"path", 3, {{1, 2}, {2, 3}}, {{2, 3}, {1, 2}}, {"Other", "Cutpoint", "Other"},
         {"", "3", ""}},
        {"star", 5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
         {"Cutpoint", "Other", "Other", "Other", "Other"}, {"5", "", "", "", ""}},
        {"two triangles, pendant and isolate",
         7,
         {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 6}},
         {{5, 6}, {3, 4, 5}, {1, 2, 3}},
         {"Other", "Other", "Cutpoint", "Other", "Cutpoint", "Other", "Other"},
         {"", "", "3", "", "4", "", ""}},
        {"edge and path", 5, {{1, 2}, {3, 4}, {4, 5}}, {{1, 2}, {4, 5}, {3, 4}},
         {"Other", "Other", "Other", "Cutpoint", "Other"}, {"", "", "", "4", ""}},
        {"triangle", 3, {{1, 2}, {1, 3}, {2, 3}}, {{1, 2, 3}}, {"Other", "Other", "Other"},
         {"", "", ""}},
    };
    return cases;
}

TEST_F(Subgroups, BlocksCutpointsAndGroups) {
    for (const blockcase& c : blockcases()) {
        SCOPED_TRACE(c.name);
        // Otherwise *Block attributes of an earlier case with more blocks would remain, and the
        // check one past the last block would fail.
        resetprogramstate();
        undirectednetwork(c.n, c.edges);
        blockscutpoints();
        EXPECT_EQ(attributevalues("*Cutpoints"), c.cutpoints);
        EXPECT_EQ(currentattribute(), "*Cutpoints");
        for (std::size_t b = 0; b < c.blocks.size(); ++b) {
            // Each block's attribute reads member for its nodes and non-member for all others.
            texts member(std::size_t(c.n), "non-member");
            for (int32_t j : c.blocks[b]) member[std::size_t(j - 1)] = "member";
            EXPECT_EQ(attributevalues("*Block " + std::to_string(b + 1)), member) << b + 1;
        }
        // There is no attribute one past the last block, so the block count is exact.
        EXPECT_TRUE(attributevalues("*Block " + std::to_string(c.blocks.size() + 1)).empty());
        blockgroups();
        EXPECT_EQ(attributevalues("*Groups"), c.groups);
        EXPECT_EQ(currentattribute(), "*Groups");
    }
}

TEST_F(Subgroups, BlocksOverAvailableNodesAndEarlierBlocksStay) {
    undirectednetwork(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
    blockscutpoints();
    graph.node(5)->active = false;
    // The second run covers nodes 1-4 only: three blocks, with *Block 1 reading -999 for hidden
    // node 5.
    blockscutpoints();
    EXPECT_EQ(attributevalues("*Block 1"),
              (texts{"member", "member", "non-member", "non-member", "-999"}));
    // A block of the earlier run that this run did not have keeps its values.
    EXPECT_EQ(attributevalues("*Block 4"),
              (texts{"member", "non-member", "non-member", "non-member", "member"}));
    // One data change per run.
    EXPECT_EQ(host.datachanges(), 2);
}

TEST(BiComponents, BlocksMatchNetworkx) {
    struct fixture {
        const char* name;
        int32_t n;
        const edgelist& edges;
        const blocklist& blocks;
    };
    for (const fixture& f : {fixture{"karate", cc::karate_n, cc::karate_edges, cc::karate_blocks},
                             fixture{"florentine", cc::florentine_n, cc::florentine_edges,
                                     cc::florentine_blocks},
                             fixture{"sparse", cc::sparse_n, cc::sparse_edges, cc::sparse_blocks}}) {
        SCOPED_TRACE(f.name);
        tadjlist adj;
        symmetriclist(adj, f.n, f.edges);
        blocklist blocks;
        bicomponents(adj, blocks, f.n);
        // Members and then the blocks themselves are sorted, so the order in which bicomponents
        // emits them does not matter here.
        blocklist found = blocksof(blocks);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, f.blocks);
    }
}

TEST_F(Subgroups, CutpointsMatchNetworkx) {
    struct fixture {
        const char* name;
        int32_t n;
        const edgelist& edges;
        const std::vector<int32_t>& cutpoints;
        // Number of *Block attributes the run must store: that one exists and the next does not.
        std::size_t blockcount;
    };
    for (const fixture& f :
         {fixture{"karate", cc::karate_n, cc::karate_edges, cc::karate_cutpoints, 3},
          fixture{"florentine", cc::florentine_n, cc::florentine_edges, cc::florentine_cutpoints,
                  6}}) {
        SCOPED_TRACE(f.name);
        resetprogramstate();
        undirectednetwork(f.n, f.edges);
        blockscutpoints();
        texts expected(std::size_t(f.n), "Other");
        for (int32_t v : f.cutpoints) expected[std::size_t(v - 1)] = "Cutpoint";
        EXPECT_EQ(attributevalues("*Cutpoints"), expected);
        EXPECT_FALSE(attributevalues("*Block " + std::to_string(f.blockcount)).empty());
        EXPECT_TRUE(attributevalues("*Block " + std::to_string(f.blockcount + 1)).empty());
    }
}

// The recursive search as first written, kept as the reference of the iterative one.
blocklist recursiveblocks(const tadjlist& adj, int32_t n) {
    // dfn is each row's discovery number, low the smallest discovery number its subtree reaches
    // and parent its tree parent; index 0 is unused, since rows are 1-based.
    std::vector<int32_t> dfn(std::size_t(n) + 1, 0), low(dfn), parent(dfn);
    // open marks visited rows not yet given to a block.
    std::vector<bool> visited(std::size_t(n) + 1, false), open(visited);
    int32_t counter = 0;
    blocklist blocks;
    std::function<void(int32_t)> visit = [&](int32_t v) {
        // low starts at the row's own number; children lower it first, then any neighbour found
        // earlier.
        low[v] = dfn[v];
        for (int32_t k = 1; k <= adj.nalter(v); ++k) {
            const int32_t w = adj.getalter(v, k);
            if (!visited[w]) {
                visited[w] = open[w] = true;
                dfn[w] = ++counter;
                parent[w] = v;
                visit(w);
                if (low[w] < low[v]) low[v] = low[w];
            }
        }
        // This runs after all children, so their lows are already folded in; the parent counts as
        // an earlier neighbour here.
        for (int32_t k = 1; k <= adj.nalter(v); ++k) {
            const int32_t w = adj.getalter(v, k);
            if (dfn[w] < dfn[v] && dfn[w] < low[v]) low[v] = dfn[w];
        }
        // If v's subtree reaches no higher than its parent, the parent separates it and the
        // subtree closes a block. The first root has dfn 1 and is skipped. Later roots have parent
        // 0 with dfn 0, which their low never equals, so no root closes a block and an isolated
        // row lies in none.
        if (dfn[v] > 1 && low[v] == dfn[parent[v]]) {
            std::vector<int32_t> block;
            // When v finishes, every row found after it lies in its subtree. The open rows with
            // dfn at least dfn[v] are therefore exactly what this block takes; the scan covers all
            // n rows for each block.
            for (int32_t j = 1; j <= n; ++j) {
                if (open[j] && dfn[j] >= dfn[v]) {
                    block.push_back(j);
                    open[j] = false;
                }
            }
            // The parent joins the block but stays open, since it may belong to the blocks above
            // it too.
            block.push_back(parent[v]);
            std::sort(block.begin(), block.end());
            blocks.push_back(block);
        }
    };
    // Each row not yet reached starts a new tree, in row order; recursion goes as deep as the
    // longest tree path.
    for (int32_t j = 1; j <= n; ++j) {
        if (visited[j]) continue;
        visited[j] = open[j] = true;
        dfn[j] = ++counter;
        visit(j);
    }
    return blocks;
}

TEST(BiComponents, IterativeSearchMatchesTheRecursiveOne) {
    // A fixed seed makes every round the same on each run.
    std::mt19937 random(125);
    for (int32_t round = 0; round < 40; ++round) {
        // n lies in 2..300, and up to 2n-1 pairs are drawn.
        const int32_t n = 2 + static_cast<int32_t>(random() % 299);
        const int32_t m = static_cast<int32_t>(random() % (2 * n));
        std::set<std::pair<int32_t, int32_t>> edges;
        for (int32_t e = 0; e < m; ++e) {
            const int32_t a = 1 + static_cast<int32_t>(random() % n);
            const int32_t b = 1 + static_cast<int32_t>(random() % n);
            // Self-pairs are dropped and the set keeps each pair once, low end first, so the list
            // holds only simple ties.
            if (a != b) edges.emplace(std::min(a, b), std::max(a, b));
        }
        tadjlist adj;
        symmetriclist(adj, n, edgelist(edges.begin(), edges.end()));
        blocklist blocks;
        bicomponents(adj, blocks, n);
        // Members are sorted but block order is not, so the iterative search must also emit blocks
        // in the recursive order.
        EXPECT_EQ(blocksof(blocks), recursiveblocks(adj, n)) << "round " << round;
    }
}

// The vote of a cutpoint as first written, over a vote per block, kept as the reference of the
// one that counts only the blocks voted for.
int32_t densevotedgroup(const tadjlist& adj, int32_t v, const std::vector<int32_t>& singleblock,
                        int32_t blockcount) {
    // votes[b] counts v's neighbours that lie only in block b. Slot 0 collects neighbours held by
    // no block or by several, and is never compared.
    std::vector<int32_t> votes(std::size_t(blockcount) + 1, 0);
    for (int32_t k = 1; k <= adj.nalter(v); ++k) {
        const int32_t w = adj.getalter(v, k);
        // Neighbours beyond the range of singleblock are skipped.
        if (w >= 1 && w < static_cast<int32_t>(singleblock.size()))
            ++votes[std::size_t(singleblock[std::size_t(w)])];
    }
    // best is the lowest-numbered block with the most votes. Any other block with the same count
    // is a tie, returned as blockcount + 1. All-zero votes over two or more blocks are a tie too;
    // with one block the result is 1.
    int32_t best = 1;
    for (int32_t b = 2; b <= blockcount; ++b)
        if (votes[std::size_t(b)] > votes[std::size_t(best)]) best = b;
    for (int32_t b = 1; b <= blockcount; ++b)
        if (b != best && votes[std::size_t(b)] == votes[std::size_t(best)]) return blockcount + 1;
    return best;
}

// The attributes of blockscutpoints and blockgroups on random networks with every awkward case,
// against the recursive blocks and the dense vote.
TEST_F(Subgroups, BlocksAndGroupsMatchTheFirstForms) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        resetprogramstate();
        // Both sizes grow with the seed: seed 1 passes 17 and 18.
        testing::awkwardnetwork(seed, 10 + 7 * static_cast<int32_t>(seed), 12 + 6 * seed);
        ASSERT_TRUE(blockscutpoints());
        tadjlist adj;
        // rdsl.getvalue(i) is the node number of row i and places each row's value below.
        ASSERT_TRUE(graph.buildadjlist(adj, true, false, false, false));
        const blocklist blocks = recursiveblocks(adj, adj.nr);
        // Nodes without a row keep -999.
        texts cutpoints(std::size_t(graph.np), "-999");
        std::vector<int32_t> count(std::size_t(adj.nr) + 1, 0);
        for (const auto& block : blocks)
            for (int32_t j : block) ++count[std::size_t(j)];
        // A row in two or more blocks is a cutpoint.
        for (int32_t i = 1; i <= adj.nr; ++i)
            cutpoints[std::size_t(adj.rdsl.getvalue(i) - 1)] =
                count[std::size_t(i)] >= 2 ? "Cutpoint" : "Other";
        EXPECT_EQ(attributevalues("*Cutpoints"), cutpoints);
        EXPECT_TRUE(attributevalues("*Block " + std::to_string(blocks.size() + 1)).empty());
        ASSERT_TRUE(blockgroups());
        // Groups are checked over all graph.np nodes on the symmetric list, with recursive blocks
        // over those nodes.
        ASSERT_TRUE(graph.buildsymadj(adj));
        const blocklist all = recursiveblocks(adj, graph.np);
        const auto blockcount = static_cast<int32_t>(all.size());
        // held counts the blocks of each node; single holds the only block of a node held once,
        // and 0 otherwise.
        std::vector<int32_t> held(std::size_t(graph.np) + 1, 0), single(held);
        for (const auto& block : all)
            for (int32_t j : block) ++held[std::size_t(j)];
        for (int32_t b = 1; b <= blockcount; ++b)
            for (int32_t j : all[std::size_t(b - 1)])
                if (held[std::size_t(j)] == 1) single[std::size_t(j)] = b;
        texts groups(std::size_t(graph.np));
        // Only nodes in two or more blocks get a group value; all others stay empty.
        for (int32_t i = 1; i <= graph.np; ++i)
            if (held[std::size_t(i)] >= 2)
                groups[std::size_t(i - 1)] =
                    std::to_string(densevotedgroup(adj, i, single, blockcount));
        EXPECT_EQ(attributevalues("*Groups"), groups);
    }
}

TEST(BiComponents, LongPathGivesOneBlockPerTie) {
    const int32_t n = 5000;
    tadjlist adj;
    adj.allocsize(n, 2);
    for (int32_t i = 1; i < n; ++i) adj.addedge(i, i + 1);
    blocklist blocks;
    bicomponents(adj, blocks, n);
    // A path of n rows has n-1 ties, each a block of two.
    EXPECT_EQ(blocks.size(), std::size_t(n - 1));
    // The first emitted block is the far end {n-1, n}: the search from row 1 reaches row n first
    // and closes its block first.
    EXPECT_EQ(blocksof(blocks).front(), (std::vector<int32_t>{n - 1, n}));
}

// ---- Clustering of geodesic profiles ----------------------------------------------------------

TEST_F(Subgroups, HiclusStoresEveryLevelButTheLastAndPicksTheLowestEI) {
    // Two triangles, 1-2-3 and 4-5-6, joined by the tie 3-4.
    undirectednetwork(6, {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}});
    hiclusgeodesic();
    // In these cases each cluster reads its highest node number: {1,2}, {3}, {4} and {5,6} give 2,
    // 3, 4 and 6.
    EXPECT_EQ(attributevalues("*Hiclus_4_clusters"), (texts{"2", "2", "3", "4", "6", "6"}));
    EXPECT_EQ(attributevalues("*Hiclus_2_clusters"), (texts{"3", "3", "3", "6", "6", "6"}));
    // The last level, a single cluster, is not stored.
    EXPECT_TRUE(attributevalues("*Hiclus_1_clusters").empty());
    // The 2-cluster level, which splits the two triangles, is made current.
    EXPECT_EQ(currentattribute(), "*Hiclus_2_clusters");
    EXPECT_EQ(host.datachanges(), 1);
}

TEST_F(Subgroups, HiclusOfAPathOfFour) {
    undirectednetwork(4, {{1, 2}, {2, 3}, {3, 4}});
    hiclusgeodesic();
    EXPECT_EQ(attributevalues("*Hiclus_2_clusters"), (texts{"2", "2", "4", "4"}));
    // The network starts with one attribute, as the case without ties shows, so only the 2-cluster
    // level was added.
    EXPECT_EQ(graph.alist.count(), 2);
    EXPECT_EQ(currentattribute(), "*Hiclus_2_clusters");
}

TEST_F(Subgroups, HiclusWithoutTiesStoresNothing) {
    undirectednetwork(4, {});
    // Set to 0 first, so any change made by hiclusgeodesic would show.
    graph.currentattr = 0;
    hiclusgeodesic();
    EXPECT_EQ(graph.alist.count(), 1);
    EXPECT_EQ(graph.currentattr, 0);
}

TEST_F(Subgroups, HiclusOfOneNodeStoresNothing) {
    undirectednetwork(1, {});
    hiclusgeodesic();
    EXPECT_EQ(graph.alist.count(), 1);
}

// The distances the profiles are built from, on the symmetric list of the network.
TEST_F(Subgroups, GeodesicDistancesMatchNetworkx) {
    undirectednetwork(cc::karate_n, cc::karate_edges);
    adjlist adj;
    ASSERT_TRUE(graph.buildsymadj(adj));
    smatrix d;
    // allocsize must return 0 before d is used.
    ASSERT_EQ(d.allocsize(cc::karate_n, cc::karate_n), 0);
    int32_t unreached = 0;
    // d receives the breadth-first distance of every pair; unreached is not checked here.
    bfsdistancessmatrix(adj, d, unreached);
    for (int32_t i = 1; i <= cc::karate_n; ++i)
        for (int32_t j = 1; j <= cc::karate_n; ++j)
            EXPECT_EQ(d.iget(i, j), cc::karate_distances[std::size_t(i - 1)][std::size_t(j - 1)]);
}

// ---- Geodesic profiles and the E-I index -------------------------------------------------------

void pathdistances(smatrix& d) {
    // d(i,j) = |i - j|, the distances of the path 1-2-3.
    d.allocsize(3, 3);
    for (int32_t i = 1; i <= 3; ++i)
        for (int32_t j = 1; j <= 3; ++j) d.fput(i, j, std::abs(i - j));
}

TEST(GeodesicProfiles, AdjacentPairsLoseOne) {
    smatrix d;
    pathdistances(d);
    tsmat p;
    geoprofiledistances(d, p);
    // A row against itself gives 0, and the result is symmetric: (3,2) matches (1,2).
    EXPECT_EQ(p.fget(1, 1), 0);
    // Rows 1 and 2 are at distance 1 in d.
    EXPECT_FLOAT_EQ(static_cast<float>(p.fget(1, 2)), std::sqrt(2.0F) - 1);
    EXPECT_FLOAT_EQ(static_cast<float>(p.fget(1, 3)), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(p.fget(3, 2)), std::sqrt(2.0F) - 1);
}

TEST(EIIndex, ExternalLessInternalOverAdjacentPairs) {
    smatrix d;
    pathdistances(d);
    tivec part;
    for (int32_t v : {1, 1, 2}) part.iappend(v);
    // Only pairs at distance 1 in d count. With parts (1,1,2), pair 1-2 is internal and 2-3
    // external, so (1 - 1) / 2 = 0.
    EXPECT_EQ(eiindex(d, part), 0);
    part.setvalue(3, 1);
    // With all three in part 1, both pairs are internal, giving -1.
    EXPECT_EQ(eiindex(d, part), -1);
    part.setvalue(2, 2);
    // With parts (1,2,1), both pairs are external, giving 1.
    EXPECT_EQ(eiindex(d, part), 1);
    smatrix none;
    none.allocsize(2, 2);
    none.fput(1, 2, 2);
    none.fput(2, 1, 2);
    // No pair at distance 1 leaves nothing to divide by, and 1E38 is returned.
    EXPECT_EQ(eiindex(none, part), 1E38L);
}

}  // namespace
}  // namespace gravlin
