/*
 * Tests the structural-hole measures. The whole-network routine holesattributes and the per-ego
 * routine egoholesattributes each add node attributes, which are checked on a small star with one
 * hidden node, against cross-check tables and at a few stored spot values. The StructuralHoles
 * fixture moves the current folder into a temporary one because the routines write p.txt and r.txt
 * there, and several tests check whether those files appear. Other tests drive tstructuralholes
 * directly through run and egoretrieve, force failures through allocationcap and an uncreatable
 * side file, and exercise the ego-network display helpers showegonet and drawegonets.
 */
#include "network/uholes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "fixtures/analysis_crosscheck.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "network/gv_data.h"
#include "platform/recordcanvas.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace cc = testing::crosscheck;
namespace fs = std::filesystem;
using testing::addarcs;
using testing::addnodes;
using testing::attributevalues;
using testing::edgelist;
using testing::expectnear;
using testing::valueof;
using testing::tempfolder;
using testing::testmessages;
using testing::undirectednetwork;
using texts = std::vector<std::string>;

// Attribute names in checking order; MeasuresMatchNetworkx matches its expected tables to these
// names by position, so reordering one means reordering the other.
const texts seven{"Degree", "Density", "EffSize", "Constraint", "rConstraint", "Hierarchy",
                  "EgoBetween"};
// The box text egoholesattributes is expected to show once on success; holesattributes is expected
// to show no box at all.
const std::string calculated =
    "Structural hole measures calculated and added to node attribute database.";

// Runs each test in a scratch current folder, for the side files, and restores the old one.
class StructuralHoles : public ::testing::Test {
protected:
    // The current folder is process-wide state; previous is captured when the fixture is
    // constructed, before SetUp runs, so TearDown returns to the folder the test started in.
    void SetUp() override { fs::current_path(folder.dir()); }
    void TearDown() override { fs::current_path(previous); }

    bool exists(const std::string& name) const { return fs::exists(folder.dir() / name); }

    tempfolder folder;
    fs::path previous = fs::current_path();
};

// Star: centre 1, leaves 2-4; node 5 beside it.
void starwithhiddennode() {
    // Node 5 has no ties and is then made inactive, so every measure must give it the hidden value
    // rather than a computed one.
    undirectednetwork(5, {{1, 2}, {1, 3}, {1, 4}});
    graph.node(5)->active = false;
}

// The star's values, node 5 holding hidden in all seven (1E38: the empty text).
void expectstar(double hidden) {
    expectnear("Degree", {3, 1, 1, 1, hidden});
    expectnear("Density", {0, 0, 0, 0, hidden});
    expectnear("EffSize", {3, 1, 1, 1, hidden});
    // Each of the centre's three contacts takes a third of its ties and the leaves share no tie,
    // so constraint is 3 × (1/3)² = 1/3; a leaf's single contact takes all of its ties, giving 1.
    expectnear("Constraint", {1.0 / 3, 1, 1, 1, hidden});
    expectnear("rConstraint", {-1.0 / 3, -1, -1, -1, hidden});
    expectnear("Hierarchy", {0, 1, 1, 1, hidden});
    // The centre's 6 is what the three unlinked leaf pairs give when each pair is counted in both
    // directions; a leaf lies between no one.
    expectnear("EgoBetween", {6, 0, 0, 0, hidden});
}

TEST_F(StructuralHoles, WholeNetworkStar) {
    starwithhiddennode();
    // Set to 0 beforehand so the later check shows the routine leaves the current attribute
    // unchanged.
    graph.currentattr = 0;
    holesattributes();
    expectstar(-999);
    EXPECT_EQ(graph.currentattr, 0);
    // Values are stored as text rounded to three decimals, so one third reads 0.333 and its
    // negative -0.333.
    EXPECT_EQ(attributevalues("Constraint")[0], "0.333");
    EXPECT_EQ(attributevalues("rConstraint")[0], "-0.333");
    EXPECT_TRUE(exists("p.txt"));
    EXPECT_TRUE(exists("r.txt"));
    EXPECT_TRUE(testmessages().boxtexts().empty());
}

TEST_F(StructuralHoles, EgoNetworksOfTheStar) {
    starwithhiddennode();
    egoholesattributes();
    expectstar(1E38);
    EXPECT_EQ(testmessages().boxtexts(), texts{calculated});
    EXPECT_TRUE(exists("p.txt"));
    // The last ego network (leaf 4 and the centre) is what the side files hold.
    tstructuralholes last;
    tadjlist z;
    // Rebuilds the ego network of leaf 4 on its own and runs the measures on it, so its side files
    // can be compared with what the full routine left behind.
    ASSERT_TRUE(tegonetworks(graph).build(z, 4, false));
    ASSERT_EQ(last.run(z), 0);
    const std::string lastp = testing::readbytes(folder.dir() / "p.txt");
    // Writing this run's side files over p.txt must leave the bytes unchanged, which shows the
    // routine's final write came from that last ego network.
    last.writesidefiles();
    EXPECT_EQ(testing::readbytes(folder.dir() / "p.txt"), lastp);
}

TEST_F(StructuralHoles, OlderBuildHasNoBetweennessAndNoSideFiles) {
    // Each routine gets a fresh program state; with the one attribute the graph starts with, a
    // count of 7 means six measures were added and EgoBetween was not.
    for (bool (*routine)() : {holesattributes, egoholesattributes}) {
        resetprogramstate();
        olderbuild = true;
        starwithhiddennode();
        routine();
        EXPECT_EQ(graph.alist.count(), 7);
        EXPECT_TRUE(attributevalues("EgoBetween").empty());
        EXPECT_EQ(attributevalues("Constraint")[0], "0.333");
    }
    // Neither routine writes any side file in the older build.
    EXPECT_FALSE(exists("p.txt"));
    EXPECT_FALSE(exists("r.txt"));
}

// A self-loop is not a contact: the centre keeps the star's values.
TEST_F(StructuralHoles, LoopIsNotAContact) {
    starwithhiddennode();
    addarcs({{1, 1}});
    holesattributes();
    expectstar(-999);
}

TEST_F(StructuralHoles, SideFileThatCannotBeCreatedStoresNothing) {
    starwithhiddennode();
    // A folder named p.txt makes creating the side file fail; the throw must come before any
    // measure is stored, so only the starting attribute remains.
    fs::create_directory(folder.dir() / "p.txt");
    EXPECT_THROW(holesattributes(), std::runtime_error);
    EXPECT_EQ(graph.alist.count(), 1);
}

TEST_F(StructuralHoles, FailedEgoAllocationSaysSoAndStoresNothing) {
    starwithhiddennode();
    // The cap makes the ego analysis run out of memory; it is global, so it is lifted straight
    // after the call to keep later tests unaffected.
    allocationcap = 8;
    EXPECT_FALSE(egoholesattributes());
    allocationcap = INT64_MAX;
    EXPECT_EQ(graph.alist.count(), 1);
    EXPECT_EQ(testmessages().boxtexts(),
              texts{"Not enough memory for the analysis of 5 \xC3\x97 6."});
}

TEST_F(StructuralHoles, MeasuresMatchNetworkx) {
    struct fixture {
        const char* name;
        int32_t n;
        const edgelist& edges;
        bool directed;
        // One expected table per name in seven, matched by position; a nullptr entry skips that
        // measure, here rConstraint, which has no reference table.
        std::vector<const std::vector<double>*> expected;
    };
    const fixture fixtures[] = {
        {"karate", cc::karate_n, cc::karate_edges, false,
         {&cc::karate_holes_degree, &cc::karate_holes_density, &cc::karate_holes_effsize,
          &cc::karate_holes_constraint, nullptr, &cc::karate_holes_hierarchy,
          &cc::karate_holes_egobetween}},
        {"florentine", cc::florentine_n, cc::florentine_edges, false,
         {&cc::florentine_holes_degree, &cc::florentine_holes_density,
          &cc::florentine_holes_effsize, &cc::florentine_holes_constraint, nullptr,
          &cc::florentine_holes_hierarchy, &cc::florentine_holes_egobetween}},
        {"directed", cc::directed_n, cc::directed_arcs, true,
         {&cc::directed_holes_degree, &cc::directed_holes_density, &cc::directed_holes_effsize,
          &cc::directed_holes_constraint, nullptr, &cc::directed_holes_hierarchy,
          &cc::directed_holes_egobetween}},
    };
    for (const fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        resetprogramstate();
        // The directed fixture adds its arcs one way only; the others get symmetric ties.
        if (f.directed) {
            addnodes(f.n);
            addarcs(f.edges);
        } else {
            undirectednetwork(f.n, f.edges);
        }
        holesattributes();
        for (std::size_t k = 0; k < seven.size(); ++k)
            if (f.expected[k] != nullptr) expectnear(seven[k], *f.expected[k]);
    }
}

TEST_F(StructuralHoles, SpotValues) {
    undirectednetwork(cc::karate_n, cc::karate_edges);
    holesattributes();
    // Node 1 of the karate network, compared as stored text so that the three-decimal rounding is
    // checked along with the values.
    EXPECT_EQ(attributevalues("Degree")[0], "16.000");
    EXPECT_EQ(attributevalues("Density")[0], "0.150");
    EXPECT_EQ(attributevalues("EffSize")[0], "13.750");
    EXPECT_EQ(attributevalues("Constraint")[0], "0.155");
    EXPECT_EQ(attributevalues("Hierarchy")[0], "0.088");
    EXPECT_EQ(attributevalues("EgoBetween")[0], "462.143");
}

TEST(StructuralHolesObject, AllocateAndRetrieve) {
    tstructuralholes holes;
    // allocn is 0 before any run and becomes the node count once run has sized its arrays.
    EXPECT_EQ(holes.allocn, 0);
    tadjlist z;
    z.allocsize(3, 3);
    z.addarc(1, 2);
    z.addarc(2, 3);
    z.addarc(2, 3);  // a cell set twice
    ASSERT_EQ(holes.run(z), 0);
    EXPECT_EQ(holes.allocn, 3);
    EXPECT_EQ(holes.btw, 1E38);
    EXPECT_EQ(holes.outdeg.getvalue(1), 1);
    EXPECT_EQ(holes.indeg.getvalue(1), 0);
    // Node 3's in-degree is 1 although the arc 2 to 3 was added twice, so a repeated cell is not
    // counted again.
    EXPECT_EQ(holes.indeg.getvalue(3), 1);
    float degree, esize, bet, hierarchy, constraint, efficiency;
    holes.egoretrieve(0, degree, esize, bet, hierarchy, constraint, efficiency);
    EXPECT_EQ(degree, 1);
    EXPECT_EQ(hierarchy, 1);
    // Only node 2 lies on the path from 1 to 3 and has ties both ways, so degree 2 and betweenness
    // 1 identify it as the node at index 2.
    holes.egoretrieve(2, degree, esize, bet, hierarchy, constraint, efficiency);
    EXPECT_EQ(degree, 2);
    EXPECT_EQ(bet, 1);
    EXPECT_EQ(efficiency, 1);
    allocationcap = 8;
    // With the cap at 8, allocate(3) fails and returns 1, where the successful run above returned
    // 0.
    EXPECT_EQ(holes.allocate(3), 1);
    allocationcap = INT64_MAX;
}

// ---- Ego tools ---------------------------------------------------------------------------------

TEST(EgoTools, ShowEgoNetActivatesTheNeighbours) {
    undirectednetwork(5, {{1, 2}, {2, 3}, {3, 4}});
    addarcs({{5, 3}});
    graph.link(graph.nl)->alive = false;  // a deleted tie ties no one
    EXPECT_TRUE(showegonet(3));
    // Only node 3 and its live neighbours 2 and 4 end up active; node 5's tie is dead and node 1
    // is two steps away.
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(graph.node(i)->active, i >= 2 && i <= 4) << i;
    errorcode = 0;
    // A node number past the graph's end fails, sets errorcode to 1 and leaves the active flags
    // from the previous call untouched.
    EXPECT_FALSE(showegonet(6));
    EXPECT_EQ(errorcode, 1);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(graph.node(i)->active, i >= 2 && i <= 4) << i;
}

TEST(EgoTools, DrawEgoNetsRedraws) {
    trecordcanvas canvas;
    // drawcanvas is global; it is cleared again right after drawing, while the local canvas still
    // exists.
    drawcanvas = &canvas;
    undirectednetwork(4, {{1, 2}, {3, 4}});
    tivec list;
    list.iappend(1);
    drawegonets(list);
    drawcanvas = nullptr;
    EXPECT_GT(canvas.figurecount(), 0);
    EXPECT_TRUE(graph.node(2)->active);
    // Drawing node 1's ego net activates its neighbour 2 and leaves node 3, in the other
    // component, inactive.
    EXPECT_FALSE(graph.node(3)->active);
}

}  // namespace
}  // namespace gravlin
