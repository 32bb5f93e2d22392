/*
 * Exercises the key-actor measures through the shared global graph. runpivotalmetrics writes
 * Alpha_Attenuation_<alpha text> and Fragmentation node attributes, and runprospectsandlevers
 * writes Alpha_Leverage, Leverage and Prospectness, each run driven by an options struct the test
 * fills. Each KeyActors test installs a recordinghost for its lifetime, so host refreshes are
 * captured in host.calls, while message boxes are read back through testmessages(). The cores
 * alphaattenuation and fragmentation are also called directly on a tadjlist and compared with a
 * fixture table and with a per-node breadth-first search written here. Sizing tests read node
 * sizes before and after a run to see which measure resized them.
 */
#include "network/gv_keyactors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/keyactors_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/utadjlist.h"
#include "lib/utrealvec.h"
#include "network/gv_data.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::expectnear;
using testing::recordinghost;
using testing::testmessages;
using testing::undirectednetwork;
using testing::valueof;
using texts = std::vector<std::string>;

// Expected box texts, compared whole against testmessages().boxtexts(), so any change of wording
// fails every warning test.
constexpr const char* alphawarning = "Warning: Alpha parameter should be more than 0 and less than 1.";
constexpr const char* noadoption = "You did not select an adoption/friendliness index";

// A new attribute name with the given texts on nodes 1..n; returns its position.
int32_t attribute(const std::string& name, const texts& values) {
    // Node i+1 gets values[i], so callers pass exactly one text per node, starting at node 1.
    const int32_t a = graph.GetAttributePosition(name, true);
    for (std::size_t i = 0; i < values.size(); ++i)
        graph.setattributestring(static_cast<int32_t>(i) + 1, a, values[i]);
    return a;
}

// Node sizes in node order 1..np, taken before and after a run to see whether sizing touched them.
std::vector<int32_t> sizes() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->size);
    return out;
}

// Declared after host, so tscopedhost is built after and destroyed before the host it keeps
// installed for each test.
class KeyActors : public ::testing::Test {
protected:
    recordinghost host;
    tscopedhost installed{host};
};

// ---- Alpha attenuation -------------------------------------------------------------------------

struct alpharow {
    const char* alpha;
    std::vector<double> values;
    bool warns;
};

TEST_F(KeyActors, AlphaAttenuationAlongArcsForEachAlphaText) {
    // On the arc path 1->2->3 each node sums alpha to the power of the distance over the nodes it
    // reaches: alpha 0.5 gives node 1 0.5 + 0.25 = 0.75 and node 2 0.5, while node 3, with no
    // outgoing arc, gets 0; alpha 1.5 gives 1.5 + 2.25 = 3.75. Alpha 1 passes without a warning
    // while 1.5 and 0 warn, and the values are stored in every case.
    const std::vector<alpharow> rows = {{"0.5", {0.75, 0.5, 0}, false},
                                        {"1", {2, 1, 0}, false},
                                        {"1.5", {3.75, 1.5, 0}, true},
                                        {"0", {0, 0, 0}, true}};
    addnodes(3);
    addarcs({{1, 2}, {2, 3}});
    for (const alpharow& row : rows) {
        // Cleared per row so each row sees only its own warning.
        testmessages().clear();
        tpivotaloptions options;
        options.fragmentation = false;
        options.alphatext = row.alpha;
        runpivotalmetrics(options);
        // Each alpha text gets its own attribute name, so the four rows leave four attributes side
        // by side.
        expectnear(std::string("Alpha_Attenuation_") + row.alpha, row.values);
        EXPECT_EQ(testmessages().boxtexts(), row.warns ? texts{alphawarning} : texts{})
            << row.alpha;
    }
    // Stored texts carry three decimals.
    EXPECT_EQ(attributevalues("Alpha_Attenuation_0.5"), (texts{"0.750", "0.500", "0.000"}));
}

TEST_F(KeyActors, AlphaAttenuationWeighsTheNodesReached) {
    addnodes(3);
    addarcs({{1, 2}, {2, 3}});
    tpivotaloptions options;
    options.fragmentation = false;
    options.weightattribute = attribute("w", {"2", "4", "8"});
    runpivotalmetrics(options);
    // Each reached node counts with its weight: node 1 reaches node 2 (weight 4) at distance 1 and
    // node 3 (weight 8) at distance 2, so 0.5*4 + 0.25*8 = 4; node 2 gets 0.5*8 = 4.
    expectnear("Alpha_Attenuation_0.5", {4, 4, 0});
}

TEST_F(KeyActors, UnreadableWeightsCountZeroAndTheAlphaNameIsAsTyped) {
    addnodes(3);
    addarcs({{1, 2}, {2, 3}});
    tpivotaloptions options;
    options.fragmentation = false;
    options.weightattribute = attribute("w", {"1", "x", "1"});
    options.alphatext = "abc";
    runpivotalmetrics(options);
    // Node 2's weight x counts as 0, so node 1 gets only 0.25*1 from node 3 and node 2 gets 0.5*1;
    // the values are those of alpha 0.5 although the name keeps abc, and no box appears.
    expectnear("Alpha_Attenuation_abc", {0.25, 0.5, 0});
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(KeyActors, TheAlphaWarningNeedsAlphaAttenuationChosen) {
    addnodes(2);
    addarcs({{1, 2}});
    tpivotaloptions options;
    options.alphaattenuation = false;
    options.alphatext = "3";
    runpivotalmetrics(options);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    // With alpha attenuation off nothing is computed for the text 3, so neither the warning nor
    // the attribute appears.
    EXPECT_EQ(graph.GetAttributePosition("Alpha_Attenuation_3", false), -1);
}

// ---- Fragmentation -----------------------------------------------------------------------------

TEST_F(KeyActors, FragmentationIsTheRiseOfTheIndexWhenANodeLosesItsTies) {
    // A path 1-2-3 and a triangle 4-5-6: F(G) = 1 - 12/30. Cutting an end of the path or any
    // triangle node leaves 1 - 8/30, cutting the middle 1 - 6/30.
    undirectednetwork(6, {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {4, 6}});
    // Stored values are differences from the whole: (1 - 8/30) - (1 - 12/30) = 4/30 for ends and
    // triangle nodes, 6/30 for the middle.
    tpivotaloptions options;
    options.alphaattenuation = false;
    runpivotalmetrics(options);
    expectnear("Fragmentation", {4.0 / 30, 6.0 / 30, 4.0 / 30, 4.0 / 30, 4.0 / 30, 4.0 / 30});
}

TEST_F(KeyActors, FragmentationAloneOnPathAndTriangle) {
    for (const testing::edgelist& edges :
         {testing::edgelist{{1, 2}, {2, 3}}, testing::edgelist{{1, 2}, {2, 3}, {1, 3}}}) {
        // Empties the global graph so the second network does not add to the first.
        graph.dealloc();
        undirectednetwork(3, edges);
        tpivotaloptions options;
        options.alphaattenuation = false;
        runpivotalmetrics(options);
        // On three nodes n(n-1) is 6: the whole path scores 0, cutting an end leaves one pair
        // (2/6, rise 0.667) and cutting the middle leaves none (rise 1.000); the whole triangle
        // also scores 0 and any cut leaves a pair.
        const bool path = edges.size() == 2;
        EXPECT_EQ(attributevalues("Fragmentation"),
                  path ? (texts{"0.667", "1.000", "0.667"}) : (texts{"0.667", "0.667", "0.667"}));
    }
}

TEST_F(KeyActors, FragmentationCountsWeakComponentsSoArcDirectionsDoNotMatter) {
    for (const testing::edgelist& arcs :
         {testing::edgelist{{1, 2}, {2, 3}}, testing::edgelist{{2, 1}, {3, 2}}}) {
        graph.dealloc();
        addnodes(3);
        addarcs(arcs);
        tpivotaloptions options;
        options.alphaattenuation = false;
        runpivotalmetrics(options);
        EXPECT_EQ(attributevalues("Fragmentation"), (texts{"0.667", "1.000", "0.667"}))
            << arcs[0].first << ">" << arcs[0].second;
    }
}

TEST_F(KeyActors, FragmentationOfASingleAvailableNodeIsMissing) {
    addnodes(2);
    addarcs({{1, 2}});
    graph.node(2)->setavailable(false);
    tpivotaloptions options;
    options.alphaattenuation = false;
    runpivotalmetrics(options);
    // Only node 1 stays available, so its value is the missing text, and node 2 holds -999.
    EXPECT_EQ(attributevalues("Fragmentation"), (texts{missingtext, "-999"}));
}

TEST_F(KeyActors, CoresAgreeWithNetworkx) {
    namespace cc = crosscheck::keyactors;
    addnodes(cc::nodes);
    // cc::arcs is a flat list of from, to pairs; the k + 1 bound drops a trailing odd entry.
    for (std::size_t k = 0; k + 1 < std::size(cc::arcs); k += 2)
        graph.addlink(cc::arcs[k], cc::arcs[k + 1], 1, 1);
    tadjlist adj;
    ASSERT_TRUE(graph.buildadjlist(adj, false, false, false, false));
    tsvec w, attenuation, fragments;
    w.allocsize(cc::nodes, true);
    for (int32_t i = 1; i <= cc::nodes; ++i)
        w.setvalue(i, valueof(cc::weights[i - 1]));
    // Cores called directly with alpha 0.5 as a long double; attenuation is checked to 1e-5 and
    // fragmentation to float precision.
    alphaattenuation(attenuation, adj, w, 0.5L);
    fragmentation(fragments, adj);
    for (int32_t i = 1; i <= cc::nodes; ++i) {
        EXPECT_NEAR(attenuation.getvalue(i), cc::alphaattenuation[i - 1], 1e-5) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(fragments.getvalue(i)),
                        static_cast<float>(cc::fragmentation[i - 1]))
            << i;
    }
}

// Fragmentation as first written, kept as the reference of the single search: for every node a
// search of the whole network over the arcs both ways, the node left out.
std::vector<float> searchedfragmentation(const tadjlist& adj) {
    // Nodes are 1..adj.nr; slot 0 of nb stays empty.
    const int32_t n = adj.nr;
    std::vector<std::vector<int32_t>> nb(std::size_t(n) + 1);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t p = 1; p <= adj.nalter(i); ++p) {
            const int32_t j = adj.getalter(i, p);
            // Out-of-range alters and loops are dropped; each arc is entered in both lists so
            // direction is ignored, and repeated arcs only add duplicate neighbours that the seen
            // flags absorb.
            if (j < 1 || j > n || j == i) continue;
            nb[std::size_t(i)].push_back(j);
            nb[std::size_t(j)].push_back(i);
        }
    // index(skip) is 1 minus the sum of s(s-1) over components divided by n(n-1), with skip left
    // out of the search but still counted in n; skip 0 names no node and gives the index of the
    // whole network.
    const auto index = [n, &nb](int32_t skip) {
        std::vector<char> seen(nb.size(), 0);
        int64_t sum = 0;
        for (int32_t s = 1; s <= n; ++s) {
            if (s == skip || seen[std::size_t(s)]) continue;
            std::vector<int32_t> queue{s};
            seen[std::size_t(s)] = 1;
            for (std::size_t head = 0; head < queue.size(); ++head)
                for (int32_t j : nb[std::size_t(queue[head])])
                    if (j != skip && !seen[std::size_t(j)]) {
                        seen[std::size_t(j)] = 1;
                        queue.push_back(j);
                    }
            // A component of s nodes has s(s-1) ordered pairs that reach each other; an isolated
            // node adds 0.
            sum += static_cast<int64_t>(queue.size()) * static_cast<int64_t>(queue.size() - 1);
        }
        // The random test below always has n of at least 2, so the divisor is not zero there.
        const long double all = static_cast<long double>(n) * (n - 1);
        return static_cast<float>(1.0L - static_cast<long double>(sum) / all);
    };
    std::vector<float> out;
    const float whole = index(0);
    // Each value is formed in float as index(i) - whole, the rounding the test demands of
    // fragmentation exactly.
    for (int32_t i = 1; i <= n; ++i) out.push_back(index(i) - whole);
    return out;
}

TEST_F(KeyActors, FragmentationOfEveryNodeAsTheSearchPerNodeGaveIt) {
    // Fixed seed so every run builds the same 60 networks.
    std::mt19937 random(61);
    for (int32_t round = 0; round < 60; ++round) {
        const int32_t n = 2 + static_cast<int32_t>(random() % 70);
        tadjlist adj;
        ASSERT_TRUE(adj.allocsize(n, n));
        // Trees, cycles and clumps: few arcs in some rounds, many in others, loops and repeats.
        const int32_t arcs = static_cast<int32_t>(random() % (1 + (round % 4) * n));
        // Rounds with round % 4 == 0 get no random arcs; others get up to 3n, loops and repeated
        // pairs allowed.
        for (int32_t k = 0; k < arcs; ++k)
            adj.addarc(1 + static_cast<int32_t>(random() % n),
                       1 + static_cast<int32_t>(random() % n));
        // Every fifth round ties each node i to a node below it, so those networks are connected.
        for (int32_t i = 2; i <= n && round % 5 == 0; ++i) adj.addarc(i, 1 + random() % (i - 1));
        tsvec got;
        fragmentation(got, adj);
        const std::vector<float> want = searchedfragmentation(adj);
        // ASSERT_EQ on floats: the two results must agree bit for bit, not just approximately.
        for (int32_t i = 1; i <= n; ++i)
            ASSERT_EQ(got.cell[std::size_t(i)], want[std::size_t(i - 1)])
                << "round " << round << ", node " << i;
    }
}

// The same fixture as the core test, now through the options: weights as attribute texts read back
// by the run, and alpha given as text.
TEST_F(KeyActors, TheRunStoresTheCrossCheckThroughTheWeightAttribute) {
    namespace cc = crosscheck::keyactors;
    addnodes(cc::nodes);
    for (std::size_t k = 0; k + 1 < std::size(cc::arcs); k += 2)
        graph.addlink(cc::arcs[k], cc::arcs[k + 1], 1, 1);
    tpivotaloptions options;
    options.weightattribute =
        attribute("weights", texts(std::begin(cc::weights), std::end(cc::weights)));
    options.alphatext = cc::alphatext;
    runpivotalmetrics(options);
    expectnear("Alpha_Attenuation_0.5", std::vector<double>(std::begin(cc::alphaattenuation),
                                                            std::end(cc::alphaattenuation)));
    expectnear("Fragmentation", std::vector<double>(std::begin(cc::fragmentation),
                                                    std::end(cc::fragmentation)));
}

// ---- Sizing and refresh ------------------------------------------------------------------------

TEST_F(KeyActors, SizingByAMeasureThisRunMade) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    const std::vector<int32_t> before = sizes();
    tpivotaloptions options;
    options.sizeby = 2;  // "Shortening Potential" computes nothing
    runpivotalmetrics(options);
    EXPECT_EQ(sizes(), before);
    // Fragmentation on the path is 0.667, 1.000, 0.667, and sizing by it gives 2, 22, 2.
    options.sizeby = 1;
    runpivotalmetrics(options);
    EXPECT_EQ(sizes(), (std::vector<int32_t>{2, 22, 2}));
}

TEST_F(KeyActors, SizingByAMeasureNotChosenChangesNothing) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    tpivotaloptions options;
    runpivotalmetrics(options);  // "Fragmentation" now exists
    const std::vector<int32_t> before = sizes();
    options.fragmentation = false;
    options.sizeby = 1;
    // Fragmentation exists from the earlier run, but this run did not compute it, so sizeby 1
    // resizes nothing.
    runpivotalmetrics(options);
    EXPECT_EQ(sizes(), before);
}

TEST_F(KeyActors, RunsEndWithANodeSelectorRefreshOnly) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    const int32_t version = networkversion;
    runpivotalmetrics(tpivotaloptions{});
    tprospectsoptions prospects;
    prospects.adoption = attribute("a", {"1", "2", "3"});
    runprospectsandlevers(prospects);
    // One refresh per run, named nodes, and networkversion is not bumped.
    EXPECT_EQ(host.calls, (texts{"nodes", "nodes"}));
    EXPECT_EQ(networkversion, version);
}

// ---- Prospects and levers ----------------------------------------------------------------------

TEST_F(KeyActors, ProspectsWithoutAdoptionStopWithTheMessage) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    attribute("a", {"1", "2", "3"});
    // Counted after attribute a is added, to show the stopped run adds no attribute.
    const int32_t names = graph.alist.count();
    runprospectsandlevers(tprospectsoptions{});
    EXPECT_EQ(testmessages().boxtexts(), texts{noadoption});
    EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);
    // errorcode 2, a plain box and no host call mark the stop before any computation.
    EXPECT_EQ(errorcode, 2);
    EXPECT_EQ(graph.alist.count(), names);
    EXPECT_TRUE(host.calls.empty());
}

// Links 1 -> 3 and 2 -> 3 with raw adoption 1, 3, 0.
tprospectsoptions outwardfixture() {
    addnodes(3);
    addarcs({{1, 3}, {2, 3}});
    tprospectsoptions options;
    // Rescaled by range the way 30, 10, 20 become 1, 0, 0.5 below, so 1, 3, 0 becomes 1/3, 1, 0.
    options.adoption = attribute("adoption", {"1", "3", "0"});
    // Set explicitly; the unset default gives the different values checked in
    // InwardIsTheDefaultDirection.
    options.direction = 0;
    return options;
}

TEST_F(KeyActors, OutwardLeversAndProspectsWithOneMinusAdoption) {
    tprospectsoptions options = outwardfixture();
    options.nonadoption = graph.alist.count();  // the "*1 minus Adoption*" item
    runprospectsandlevers(options);
    // Nodes 1 and 2 each have one arc, to node 3 whose one-minus-adoption is 1, so their leverage
    // equals their rescaled adoption 1/3 and 1; node 3 has no outgoing arc and gets 0.
    expectnear("Alpha_Leverage", {1.0 / 3, 1, 0});
    expectnear("Leverage", {1.0 / 3, 1, 0});
    expectnear("Prospectness", {0, 0, 2.0 / 3});
    // The three measures are appended last, in the order Alpha_Leverage, Leverage, Prospectness.
    EXPECT_EQ(graph.alist[graph.alist.count() - 3], "Alpha_Leverage");
    EXPECT_EQ(graph.alist[graph.alist.count() - 1], "Prospectness");
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(KeyActors, ImportanceIsDividedByItsSum) {
    tprospectsoptions options = outwardfixture();
    options.importance = attribute("importance", {"1", "1", "2"});
    runprospectsandlevers(options);
    // Importance 1, 1, 2 over its sum 4 gives node 3 a share of 0.5, halving both leverages of the
    // outward test to 1/6 and 0.5.
    expectnear("Leverage", {1.0 / 6, 0.5, 0});
}

TEST_F(KeyActors, ImportanceWithoutAPositiveSumStaysAsRead) {
    tprospectsoptions options = outwardfixture();
    options.importance = attribute("importance", {"1", "1", "-4"});
    runprospectsandlevers(options);
    // The sum -2 is not positive, so -4 is used as read and the leverages become -4 times 1/3 and
    // 1.
    expectnear("Leverage", {-4.0 / 3, -4, 0});
}

TEST_F(KeyActors, InwardIsTheDefaultDirection) {
    addnodes(3);
    addarcs({{1, 3}, {2, 3}});
    tprospectsoptions options;
    options.adoption = attribute("adoption", {"0", "0", "3"});
    runprospectsandlevers(options);
    expectnear("Leverage", {0, 0, 2});
    expectnear("Alpha_Leverage", {0, 0, 2});
    expectnear("Prospectness", {1, 1, 0});
}

TEST_F(KeyActors, NonAdoptionAttributeIsRescaledLikeAdoption) {
    tprospectsoptions options = outwardfixture();
    options.nonadoption = attribute("reluctance", {"30", "10", "20"});  // 1, 0, 0.5
    // Node 3's rescaled reluctance 0.5 halves the leverages to 1/6 and 0.5 and Prospectness from
    // 2/3 to 1/3.
    runprospectsandlevers(options);
    expectnear("Leverage", {1.0 / 6, 0.5, 0});
    expectnear("Prospectness", {0, 0, 1.0 / 3});
    graph.dealloc();
    options = outwardfixture();
    options.nonadoption = attribute("flat", {"5", "5", "5"});  // range 0 taken as 1: all 0
    runprospectsandlevers(options);
    expectnear("Leverage", {0, 0, 0});
}

TEST_F(KeyActors, AlphaZeroLeavesAlphaLeverageMissingAndGoesOn) {
    tprospectsoptions options = outwardfixture();
    runprospectsandlevers(options);
    const texts leverage = attributevalues("Leverage");
    const texts prospects = attributevalues("Prospectness");
    // Alpha 0 affects only Alpha_Leverage: it becomes missing on every node with one warning,
    // while Leverage and Prospectness match the previous run.
    options.alphatext = "0";
    runprospectsandlevers(options);
    EXPECT_EQ(testmessages().boxtexts(), texts{alphawarning});
    EXPECT_EQ(attributevalues("Alpha_Leverage"), (texts{missingtext, missingtext, missingtext}));
    EXPECT_EQ(attributevalues("Leverage"), leverage);
    EXPECT_EQ(attributevalues("Prospectness"), prospects);
}

TEST_F(KeyActors, AlphaLeversWarnOnlyWhenChosen) {
    tprospectsoptions options = outwardfixture();
    // Alpha 2 is out of range, yet the warning appears only once alpha levers are chosen.
    options.alphatext = "2";
    options.alphalevers = false;
    runprospectsandlevers(options);
    EXPECT_TRUE(testmessages().boxtexts().empty());
    options.alphalevers = true;
    runprospectsandlevers(options);
    EXPECT_EQ(testmessages().boxtexts(), texts{alphawarning});
}

TEST_F(KeyActors, ProspectsSizeByTheChosenMeasure) {
    tprospectsoptions options = outwardfixture();
    options.sizeby = 0;  // "Prospects"
    runprospectsandlevers(options);
    // Node 3, the only node with nonzero Prospectness, gets size 22 and the others 2, the same
    // pair of sizes fragmentation sizing gives.
    EXPECT_EQ(sizes(), (std::vector<int32_t>{2, 2, 22}));
}

}  // namespace
}  // namespace gravlin
