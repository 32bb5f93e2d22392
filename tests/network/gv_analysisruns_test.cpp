#include "network/gv_analysisruns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysisnetworks.h"
#include "network/gv_data.h"

namespace gravlin {
namespace {

using testing::addnodes;
using pairs = std::vector<std::pair<std::string, std::string>>;

pairs rowsof(int32_t node) {
    pairs out;
    for (const tattributerow& r : nodeattributerows(node)) out.emplace_back(r.key, r.value);
    return out;
}

// Three nodes with the attributes "ID", "x=y" and "age".
void attributednodes() {
    addnodes(3);
    for (const char* name : {"ID", "x=y", "age"}) graph.GetAttributePosition(name, true);
    for (int32_t i = 1; i <= 3; ++i) {
        graph.setattributestring(i, 0, std::to_string(i));
        graph.setattributestring(i, 1, "v" + std::to_string(i));
        graph.setattributestring(i, 2, std::to_string(20 + i));
    }
}

TEST(AnalysisRunsAttributeRows, OneRowPerAttributeWithEqualsShownAsColon) {
    attributednodes();
    EXPECT_EQ(rowsof(2), (pairs{{"ID", "2"}, {"x:y", "v2"}, {"age", "22"}}));
}

TEST(AnalysisRunsAttributeRows, NodeWithoutTextsShowsEmptyValues) {
    attributednodes();
    graph.AppendAttributeName("a=b=c");
    EXPECT_EQ(rowsof(3).back(), (std::pair<std::string, std::string>{"a:b:c", ""}));
}

TEST(AnalysisRunsAttributeRows, NodesOutsideTheNetworkGiveNoRows) {
    attributednodes();
    for (int32_t node : {0, -1, 4}) EXPECT_TRUE(rowsof(node).empty()) << node;
}

}  // namespace
}  // namespace gravlin
