// An analysis that cannot get its memory says so and changes nothing: no attribute, relation,
// colour, size, activity or side file. Each command runs as its menu handler runs it, under an
// allocation cap that refuses what it asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysesidentity.h"
#include "analysisnetworks.h"
#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "network/gv_batch.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/recordinghost.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::testmessages;
using texts = std::vector<std::string>;

// Each test runs with a recording host installed and inside a scratch current folder. Side files
// such as p.txt are written there, and data-change notifications can be counted.
class AnalysesMemory : public ::testing::Test {
protected:
    void SetUp() override { fs::current_path(scratch.dir()); }
    // The cap is set back to physical memory even after a failed check, so a refused cap never
    // carries into the next test.
    void TearDown() override {
        allocationcap = physicalmemory();
        fs::current_path(previous);
    }

    // What a command may change, written out.
    static std::string state() {
        // Attribute and relation counts and the current attribute come first. Then each node gets
        // a line with colour, size, shape and active mark, and each tie its weight count. Any
        // change a command makes alters this text.
        std::string s = std::to_string(graph.alist.count()) + " attributes, " +
                        std::to_string(graph.rlist.count()) + " relations, current " +
                        std::to_string(graph.currentattr) + "\n";
        for (int32_t i = 1; i <= graph.np; ++i) {
            const tnode& p = *graph.node(i);
            s += std::to_string(p.color) + " " + std::to_string(p.size) + " " +
                 std::to_string(p.shape) + (p.active ? " +" : " -") + "\n";
        }
        for (int32_t k = 1; k <= graph.nl; ++k)
            s += std::to_string(graph.link(k)->weights.size()) + " ";
        return s;
    }

    testing::recordinghost host;
    // Installs host for this object's lifetime. It is declared after host, so host is built first
    // and destroyed last.
    tscopedhost installed{host};
    testing::tempfolder scratch;
    // Captured when the fixture is built, which is before SetUp switches to the scratch folder, so
    // TearDown can switch back.
    fs::path previous = fs::current_path();
};

// A menu command's label, with the call that runs it the way its handler does.
struct command {
    const char* name;
    std::function<void()> run;
};

const std::vector<command>& commands() {
    // Built once and shared by the test. The two option-taking commands size by attribute 0, and
    // each centrality run sizes by a name the run itself would store.
    static const std::vector<command> all{
        {"isolates", [] { isolatescommand(); }},
        {"components", [] { runcomponents(true, true); }},
        {"main component", [] { maincomponent(); }},
        {"blocks and cutpoints", [] { blockscutpointscommand(); }},
        {"block-based groups", [] { blockgroups(); }},
        {"Simmelian ties", [] { simmelianties(); }},
        {"pivotal metrics",
         [] {
             tpivotaloptions options;
             options.sizeby = 0;
             runpivotalmetrics(options);
         }},
        {"prospects and levers",
         [] {
             tprospectsoptions options;
             options.adoption = 0;
             options.sizeby = 0;
             runprospectsandlevers(options);
         }},
        {"undirected centrality", [] { runcentrality(false, 0, "Degree", nullptr); }},
        {"directed centrality", [] { runcentrality(true, 0, "Indegree", nullptr); }},
        {"whole-network holes", [] { holesattributes(); }},
        {"ego-network holes", [] { egoholesattributes(); }},
    };
    return all;
}

// Each of the twelve commands runs on a fresh 40-node awkward network under a 64-byte cap. It must
// report the shortfall in exactly one message naming 40 and the tie count, and must leave the
// state text, the scratch folder and the host's data-change count unchanged.
TEST_F(AnalysesMemory, ACommandWithoutItsListsSaysSoAndChangesNothing) {
    for (const command& c : commands()) {
        SCOPED_TRACE(c.name);
        // Resetting per command means each one starts from the same network, whatever the previous
        // command did.
        resetprogramstate();
        testing::awkwardnetwork(7, 40, 90);
        // A size the runs would read, so that sizing by it would show.
        graph.addattribute("Degree", nullptr);
        const std::string before = state();
        testmessages().clear();
        // The cap applies only to the command; it is lifted before the state text and messages are
        // compared.
        allocationcap = 64;
        c.run();
        allocationcap = physicalmemory();
        EXPECT_EQ(testmessages().boxtexts(),
                  texts{"Not enough memory for the analysis of 40 \xC3\x97 " +
                        std::to_string(graph.nl) + "."});
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(fs::exists("p.txt"));
        EXPECT_EQ(host.datachanges(), 0);
    }
}

// holesattributes asks for its n × n table of four-byte cells before it writes anything. A cap one
// byte under n·n·4 refuses the table, leaving no state change and no p.txt, while exactly n·n·4
// lets the run finish and write p.txt.
TEST_F(AnalysesMemory, TheWholeNetworkListingsOfHolesAreAskedForFirst) {
    testing::awkwardnetwork(8, 200, 300);
    // The table is sized by the available nodes, not by graph.np.
    const int32_t n = graph.numnodeavail();
    const std::string before = state();
    // Room for the lists, not for an n x n table of Single cells.
    allocationcap = int64_t{n} * n * 4 - 1;
    EXPECT_FALSE(holesattributes());
    EXPECT_EQ(testmessages().boxtexts(),
              texts{"Not enough memory for the tables of p.txt and r.txt of " +
                    std::to_string(n) + " \xC3\x97 " + std::to_string(n) + "."});
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(fs::exists("p.txt"));
    allocationcap = int64_t{n} * n * 4;
    EXPECT_TRUE(holesattributes());
    EXPECT_TRUE(fs::exists("p.txt"));
}

TEST_F(AnalysesMemory, BlockAttributesOverEveryNodeAreAskedForFirst) {
    // A path of 100 nodes has 99 blocks, each stored as an attribute over the 100 nodes.
    testing::undirectednetwork(100, [] {
        testing::edgelist path;
        for (int32_t i = 1; i < 100; ++i) path.emplace_back(i, i + 1);
        return path;
    }());
    const std::string before = state();
    // One byte short of 100 × 100 std::string values, the room the block attributes would take.
    allocationcap = 100 * 100 * int64_t{sizeof(std::string)} - 1;
    EXPECT_FALSE(blockscutpoints());
    EXPECT_EQ(testmessages().boxtexts(),
              texts{"Not enough memory for the attributes of the blocks and cutpoints of "
                    "100 \xC3\x97 100."});
    EXPECT_EQ(state(), before);
}

// Under a 3000-byte cap the arc list succeeds while both dense matrix forms fail. With the cap
// lifted, the matrix holds 1 for the tie 1-2 at cell (2,1) and 0 for the absent pair at (3,1).
TEST_F(AnalysesMemory, TheMatrixFormsOfTheNetworkFailWhenRefused) {
    testing::undirectednetwork(30, {{1, 2}, {2, 3}, {29, 30}});
    // Room for the arcs and labels of 30 nodes, not for 31 x 31 integer cells.
    allocationcap = 3000;
    tadjlist z;
    EXPECT_TRUE(graph.getadjacencyarcs(z));
    timat m;
    EXPECT_FALSE(graph.getadjacencymatrix(m, false));
    EXPECT_FALSE(graph.getfulladjacencymatrix(m, false));
    allocationcap = physicalmemory();
    ASSERT_TRUE(graph.getadjacencymatrix(m, false));
    EXPECT_EQ(m.iget(2, 1), 1);
    EXPECT_EQ(m.iget(3, 1), 0);
}

// The dyadiccon script line needs an n × n table of four-byte cells, one byte more than the cap.
// It must report n by n and write no DyadicConstraint.txt.
TEST_F(AnalysesMemory, DyadicConstraintOfTooManyNodesSaysSo) {
    testing::awkwardnetwork(10, 60, 80);
    networkloaded = true;  // the script's commands refuse to run without a loaded network
    const int32_t n = graph.numnodeavail();
    // The script lands in the scratch folder, which is the current folder, so runbatch finds it by
    // relative name.
    scratch.write("s.txt", "dyadiccon\n");
    allocationcap = int64_t{n} * n * 4 - 1;
    runbatch("s.txt");
    EXPECT_EQ(testmessages().boxtexts(),
              texts{"Not enough memory for the dyadic constraint table of " +
                    std::to_string(n) + " \xC3\x97 " + std::to_string(n) + "."});
    EXPECT_FALSE(fs::exists("DyadicConstraint.txt"));
}

}  // namespace
}  // namespace gravlin
