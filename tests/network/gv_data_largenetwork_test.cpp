#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "lib/uvector.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {
namespace {

class LargeNetworkIndex : public ::testing::Test {
protected:
    void SetUp() override { resetprogramstate(); }
    void TearDown() override { resetprogramstate(); }
};

// Keys with repeats, case variants, surrounding blanks and an empty key.
const std::vector<std::string> keys{"a",  "A", " a", "b ", "b",  "\tc", "c",  "",
                                    "  ", "d", "a", "D", "e", "E ", "ab", "a b"};

void buildnetwork() {
    graph.alloc(int32_t(keys.size()), 1, 1, 1);
    graph.nl = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) graph.buildpoint(int32_t(i) + 1, keys[i], keys[i]);
}

TEST_F(LargeNetworkIndex, NodeKeyIndexAnswersAsFindnode) {
    buildnetwork();
    const tnodekeyindex index(graph);
    std::vector<std::string> queries = keys;
    for (const std::string q : {"x", "a ", " A", "B", "c\t", "a  b", "ab "}) queries.push_back(q);
    for (const std::string& q : queries) {
        EXPECT_EQ(index.find(q), graph.findnode(q, false)) << "[" << q << "]";
    }
}

TEST_F(LargeNetworkIndex, LinkPairIndexAnswersAsFindlink) {
    buildnetwork();
    const int32_t n = graph.np;
    // Repeated pairs, some ties hidden or deleted, some ending at an unavailable node.
    randseed = 3;
    for (int32_t k = 0; k < 400; ++k) {
        const int32_t l = graph.addlink(1 + randomint(n), 1 + randomint(n), 1, 1);
        const int32_t pick = randomint(5);
        if (pick == 0) graph.link(l)->active = false;
        if (pick == 1) graph.link(l)->alive = false;
    }
    graph.node(3)->active = false;
    tlinkpairindex index(graph);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            EXPECT_EQ(index.find(i, j), graph.findlink(i, j)) << i << " " << j;
        }
    }
    // A pair entered later keeps the tie found first.
    const int32_t first = index.find(1, 2);
    index.add(1, 2, 9999);
    if (first > 0) {
        EXPECT_EQ(index.find(1, 2), first);
    }
}

TEST_F(LargeNetworkIndex, LabelLookupAnswersAsScan) {
    lvector v;
    v.allocsize(int32_t(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) v.sput(int32_t(i) + 1, keys[i]);
    std::vector<std::string> queries = keys;
    queries.push_back("zz");
    for (const std::string& q : queries) EXPECT_EQ(v.lookup(&q), v.scanlookup(q)) << "[" << q << "]";
}

// The merge of loadnetwork sets its weights on the tie findlink would give, even with
// repeated and hidden ties of one pair.
TEST_F(LargeNetworkIndex, MergeWeightsGoToFirstAvailableTie) {
    graph.alloc(2, 1, 1, 1);
    graph.nl = 0;
    graph.buildpoint(1, "p", "p");
    graph.buildpoint(2, "q", "q");
    graph.rlist.add("r");
    graph.addlink(1, 2, 1, 1);
    graph.addlink(1, 2, 1, 2);
    graph.addlink(1, 2, 1, 3);
    graph.link(1)->active = false;
    networkloaded = true;
    tlinkpairindex index(graph);
    EXPECT_EQ(index.find(1, 2), 2);
    EXPECT_EQ(graph.findlink(1, 2), 2);
}

}  // namespace
}  // namespace gravlin
