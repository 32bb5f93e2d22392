// Small networks with one node attribute, built in code for the looks-by-attribute suites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin::testing {

// Nodes 1..n on the one network, attributes "ID" and name (position 1), node i holding
// texts[i - 1].
inline void nodeswithattribute(const std::vector<std::string>& texts,
                               const std::string& name = "g") {
    if (graph.alist.count() == 0) graph.alist.add("ID");
    for (size_t i = 0; i < texts.size(); ++i) graph.addnode(10, 10, "");
    const int32_t a = graph.addattribute(name, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        graph.setattributestring(static_cast<int32_t>(i) + 1, a, texts[i]);
    }
}

// Nodes g = A, A, B, B, relation "r" with links 1->2, 3->4, 1->3, and the activity saved as the
// line colour command saves it before it shows its dialog.
inline void groupednetwork() {
    nodeswithattribute({"A", "A", "B", "B"});
    graph.rlist.add("r");
    graph.addlink(1, 2, 1, 1);
    graph.addlink(3, 4, 1, 1);
    graph.addlink(1, 3, 1, 1);
    graph.saveactivelinks();
}

// Nodes keyed a, b, c with attributes ID, age (30, "", 25) and sex (m, f, f).
inline void keyedattributenetwork() {
    graph.alist.add("ID");
    graph.alist.add("age");
    graph.alist.add("sex");
    const std::vector<std::vector<std::string>> rows = {
        {"a", "30", "m"}, {"b", "", "f"}, {"c", "25", "f"}};
    for (const auto& row : rows) {
        tnode* p = graph.node(graph.addnode(10, 10, ""));
        p->key = p->labeltext = row[0];
        p->attribs = row;
    }
}

}  // namespace gravlin::testing
