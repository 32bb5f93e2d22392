/*
 * Tests the analysis runners behind the menu commands: centrality, components, reciprocal ties and
 * the per-node attribute rows. Each test builds a small network in the global graph with the
 * analysisnetworks helpers, runs one entry point and reads back node sizes, colours, shapes, tie
 * looks or attribute texts. The fixture tests install a recording host so the refresh calls a run
 * makes can be checked, while the attribute-row tests use plain TEST without one. Reciprocal tie
 * classes are also cross-checked against their matrix form on random networks.
 */
#include "network/gv_analysisruns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysisnetworks.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/ushape.h"
#include "network/utgraph2.h"
#include "support/recordingbar.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"

namespace gravlin {
namespace {

using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::currentattribute;
using testing::recordingbar;
using testing::recordinghost;
using testing::testmessages;
using testing::undirectednetwork;
using testing::valueof;
using texts = std::vector<std::string>;
using pairs = std::vector<std::pair<std::string, std::string>>;

// Node sizes in node order, 1 to np.
std::vector<int32_t> sizes() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->size);
    return out;
}

// Installs a recording host for each test, so host.calls lists the refreshes a run requests.
class AnalysisRuns : public ::testing::Test {
protected:
    recordinghost host;
    tscopedhost installed{host};
};

// ---- Centrality --------------------------------------------------------------------------------

TEST_F(AnalysisRuns, CentralitySizesByTheNamedMeasureAndRefreshes) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    recordingbar bar;
    // The bar starts at a nonzero position with its history cleared, so the first recorded
    // position shows the run resetting it to 0.
    bar.setmax(1000);
    bar.setposition(7);
    bar.positions.clear();
    // Arguments are: directed, infinity choice, the attribute name to size by, and an optional
    // progress bar.
    runcentrality(false, 0, "Betweenness", &bar);
    // On the path 1-2-3, sizing by Betweenness gives the middle node 22 and the ends 2.
    EXPECT_EQ(sizes(), (std::vector<int32_t>{2, 22, 2}));
    EXPECT_EQ(bar.positions.front(), 0);
    EXPECT_EQ(bar.position(), 0);
    // The run ends by asking the host to refresh the nodes.
    EXPECT_EQ(host.calls.back(), "nodes");
}

TEST_F(AnalysisRuns, CentralitySizesOnlyByAnExistingAttributeName) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    const std::vector<int32_t> before = sizes();
    // No attribute matches either name, so sizes are left as they were.
    for (const char* name : {"Harmonic Closeness", ""}) {
        runcentrality(false, 0, name, nullptr);
        EXPECT_EQ(sizes(), before) << name;
    }
}

TEST_F(AnalysisRuns, DirectedVersionsStoreTheDirectedMeasures) {
    addnodes(3);
    addarcs({{1, 2}, {2, 3}});
    // The directed run stores nine in- and out-measures plus directed betweenness, and no plain
    // Closeness.
    runcentrality(true, 0, "", nullptr);
    for (const char* name : {"Indegree", "OutDegree", "In2Local", "Out2Local", "Betweenness-Dir",
                             "InCloseness", "OutCloseness", "InHarmonicCloseness",
                             "OutHarmonicCloseness"})
        EXPECT_GE(graph.GetAttributePosition(name, false), 0) << name;
    EXPECT_EQ(graph.GetAttributePosition("Closeness", false), -1);
}

TEST_F(AnalysisRuns, AnEarlierAttributeOfTheNameStillSizes) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    runcentrality(false, 0, "", nullptr);  // makes "Degree": 1, 2, 1
    // Sizing looks the name up among all attributes, so the Degree left by the earlier undirected
    // run (1, 2, 1) still scales to 2, 22, 2.
    runcentrality(true, 0, "Degree", nullptr);
    EXPECT_EQ(sizes(), (std::vector<int32_t>{2, 22, 2}));
}

TEST_F(AnalysisRuns, InfinityChoiceSetsTheDistanceOfUnreachablePairs) {
    undirectednetwork(4, {{1, 2}, {3, 4}});
    runcentrality(false, 0, "", nullptr);
    // Choice 0 counts unreachable pairs at distance n, while choice 1 leaves them out of the
    // closeness sum.
    const texts substituted = attributevalues("Closeness");
    runcentrality(false, 1, "", nullptr);
    const texts within = attributevalues("Closeness");
    // Each node has two unreachable partners, each counting n = 4 rather than nothing.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(valueof(substituted[i]) - valueof(within[i]), 8) << i + 1;
}

TEST_F(AnalysisRuns, PreCentralityStoresLengthBetweennessAndRefreshes) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    // Stores Length Betweenness and asks for exactly one node refresh.
    runprecentrality();
    EXPECT_GE(graph.GetAttributePosition("Length Betweenness", false), 0);
    EXPECT_EQ(host.calls, texts{"nodes"});
}

// ---- Components --------------------------------------------------------------------------------

// Ties 1-2 and 4-5, node 3 available and isolated, node 6 unavailable.
void componentsfixture() {
    undirectednetwork(6, {{1, 2}, {4, 5}});
    graph.node(6)->setavailable(false);
    // Fuchsia is not among the colours this run assigns, so a node the run skips shows up
    // unchanged.
    for (int32_t i = 1; i <= 6; ++i) graph.node(i)->color = clFuchsia;
}

std::vector<TColor> colours() {
    std::vector<TColor> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->color);
    return out;
}

std::vector<tshape> shapes() {
    std::vector<tshape> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->shape);
    return out;
}

TEST_F(AnalysisRuns, ComponentsColourTheAvailableNodes) {
    componentsfixture();
    runcomponents(true, false);
    EXPECT_EQ(currentattribute(), "*Components");
    // Colours follow component order: 1-2 takes palette entry 1 (red), the isolate entry 2 (blue)
    // and 4-5 entry 3 (black), even though the stored attribute gives the isolate 0. The
    // unavailable node 6 keeps fuchsia.
    EXPECT_EQ(colours(), (std::vector<TColor>{clRed, clRed, clBlue, clBlack, clBlack, clFuchsia}));
}

TEST_F(AnalysisRuns, ComponentsShapeTheAvailableNodes) {
    componentsfixture();
    const tshape kept = graph.node(6)->shape;
    runcomponents(false, true);
    // Shapes follow the same order through partitionshape, and node 6 keeps the shape it had.
    EXPECT_EQ(shapes(), (std::vector<tshape>{partitionshape(1), partitionshape(1),
                                             partitionshape(2), partitionshape(3),
                                             partitionshape(3), kept}));
    // Shaping leaves colours alone.
    EXPECT_EQ(graph.node(1)->color, clFuchsia);
}

TEST_F(AnalysisRuns, ComponentsWithNeitherBoxOnlyStoreTheAttribute) {
    componentsfixture();
    const std::vector<tshape> before = shapes();
    runcomponents(false, false);
    // Numbers are 1 and 3 for the tied components, 0 for the isolate and -999 for the unavailable
    // node.
    EXPECT_EQ(attributevalues("*Components"), (texts{"1", "1", "0", "3", "3", "-999"}));
    EXPECT_EQ(colours(), std::vector<TColor>(6, clFuchsia));
    EXPECT_EQ(shapes(), before);
}

TEST_F(AnalysisRuns, OneComponentIsReported) {
    undirectednetwork(3, {{1, 2}, {2, 3}});
    runcomponents(true, false);
    EXPECT_EQ(testmessages().boxtexts(), texts{"All nodes contained in the same component."});
}

// ---- Reciprocal ties ---------------------------------------------------------------------------

// a -> b, b -> a, a -> c, c -> c, b -> d (sym) and a hidden c -> a.
void reciprocalfixture() {
    addnodes(4, {"a", "b", "c", "d"});
    addarcs({{1, 2}, {2, 1}, {1, 3}, {3, 3}, {2, 4}, {3, 1}});
    // Tie 5 (b->d) is marked symmetric and tie 6 (c->a) inactive. Every tie starts green at size
    // 5, so whatever the run leaves alone stays visible.
    graph.link(5)->sym = true;
    graph.link(6)->active = false;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        graph.link(k)->color = clGreen;
        graph.link(k)->size = 5;
    }
}

std::vector<std::pair<TColor, int32_t>> looks() {
    std::vector<std::pair<TColor, int32_t>> out;
    for (int32_t k = 1; k <= graph.nl; ++k)
        out.emplace_back(graph.link(k)->color, graph.link(k)->size);
    return out;
}

TEST_F(AnalysisRuns, ReciprocalTiesTakeTheirGroupsLook) {
    reciprocalfixture();
    applyreciprocalties(treciprocaloptions{});
    // The reciprocated a<->b, the loop c->c and the symmetric b->d take red at width 1. The
    // one-way a->c takes blue at width 2, because the inactive c->a does not reciprocate it and
    // itself keeps green 5.
    EXPECT_EQ(looks(), (std::vector<std::pair<TColor, int32_t>>{
                           {clRed, 1}, {clRed, 1}, {clBlue, 2}, {clRed, 1}, {clRed, 1},
                           {clGreen, 5}}));
}

TEST_F(AnalysisRuns, UncheckedBoxesKeepThatPartOfTheLook) {
    reciprocalfixture();
    treciprocaloptions options;
    options.userecipcolor = false;
    options.usenonrecipcolor = false;
    options.usenonrecipwidth = false;
    applyreciprocalties(options);
    // With these boxes off the colours stay green, yet reciprocal ties still take width 1 and the
    // one-way a->c keeps width 5.
    EXPECT_EQ(looks(), (std::vector<std::pair<TColor, int32_t>>{
                           {clGreen, 1}, {clGreen, 1}, {clGreen, 5}, {clGreen, 1}, {clGreen, 1},
                           {clGreen, 5}}));
}

// On random networks with loops, symmetric and inactive ties, hidden nodes and a deleted node,
// reciprocaltieclasses must match the matrix version, and every round must produce all three
// classes.
TEST_F(AnalysisRuns, ReciprocalPairSetAgreesWithTheMatrix) {
    std::mt19937 random(4126);
    const auto draw = [&](int32_t n) { return static_cast<int32_t>(random() % uint32_t(n)); };
    for (int32_t round = 0; round < 5; ++round) {
        graph.dealloc();
        addnodes(40);
        for (int32_t k = 0; k < 160; ++k) {
            // One draw in eight makes the target equal to the source, which gives a loop.
            const int32_t f = 1 + draw(40), t = draw(8) == 0 ? f : 1 + draw(40);
            graph.addlink(f, t, 1, 1);
            TLink* l = graph.link(graph.nl);
            l->sym = draw(6) == 0;
            l->active = draw(7) != 0;
        }
        // Makes nodes 1, 10, 19, 28 and 37 unavailable.
        for (int32_t i = 1; i <= 40; i += 9) graph.node(i)->setavailable(false);
        graph.deletenode(1 + draw(40));  // later nodes keep their IDs, so one lies past np
        const std::vector<tieclass> fast = reciprocaltieclasses();
        EXPECT_EQ(fast, reciprocaltieclassesbymatrix()) << round;
        int32_t mixed = 0;
        // Sets one bit per class seen; 7 means classes 0, 1 and 2 all occurred and no other value
        // did.
        for (tieclass c : fast) mixed |= 1 << int(c);
        EXPECT_EQ(mixed, 7) << "every class occurs in round " << round;
    }
}

// ---- Attribute view ----------------------------------------------------------------------------

pairs rowsof(int32_t node) {
    pairs out;
    // The key and value of each attribute row for the node.
    for (const tattributerow& r : nodeattributerows(node)) out.emplace_back(r.key, r.value);
    return out;
}

// Three nodes with the attributes "ID", "x=y" and "age".
void attributednodes() {
    addnodes(3);
    // Passing true adds a missing name, so the three names take positions 0, 1 and 2 in this
    // order.
    for (const char* name : {"ID", "x=y", "age"}) graph.GetAttributePosition(name, true);
    for (int32_t i = 1; i <= 3; ++i) {
        graph.setattributestring(i, 0, std::to_string(i));
        graph.setattributestring(i, 1, "v" + std::to_string(i));
        graph.setattributestring(i, 2, std::to_string(20 + i));
    }
}

TEST(AnalysisRunsAttributeRows, OneRowPerAttributeWithEqualsShownAsColon) {
    attributednodes();
    // Each = in an attribute name is shown as :, so x=y appears as x:y.
    EXPECT_EQ(rowsof(2), (pairs{{"ID", "2"}, {"x:y", "v2"}, {"age", "22"}}));
}

TEST(AnalysisRunsAttributeRows, NodeWithoutTextsShowsEmptyValues) {
    attributednodes();
    // An attribute added after the values were set gives the node an empty value, and every = in
    // its name becomes :.
    graph.AppendAttributeName("a=b=c");
    EXPECT_EQ(rowsof(3).back(), (std::pair<std::string, std::string>{"a:b:c", ""}));
}

TEST(AnalysisRunsAttributeRows, NodesOutsideTheNetworkGiveNoRows) {
    attributednodes();
    // Node 0, a negative number and a number past np each give no rows.
    for (int32_t node : {0, -1, 4}) EXPECT_TRUE(rowsof(node).empty()) << node;
}

}  // namespace
}  // namespace gravlin
