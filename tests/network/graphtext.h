// The one network's keys, ties, relations and attribute values as texts, for the loader and
// writer tests to compare with what a file should give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin::testing {

inline std::vector<std::string> keysof() {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->key);
    return out;
}

// Ties as "from>to:w1,w2,..." over relations 1..nr.
inline std::vector<std::string> tiesof() {
    std::vector<std::string> out;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink& l = *graph.link(k);
        std::string s = (l.f ? l.f->key : "?") + ">" + (l.t ? l.t->key : "?") + ":";
        for (int32_t r = 1; r <= graph.nr; ++r) s += (r > 1 ? "," : "") + FloatToStr(l.getweight(r));
        out.push_back(s);
    }
    return out;
}

inline std::vector<std::string> relationsof() {
    std::vector<std::string> out;
    for (int32_t r = 0; r < graph.rlist.count(); ++r) out.push_back(graph.rlist[r]);
    return out;
}

// Attribute a of every node, in node order.
inline std::vector<std::string> attributeof(int32_t a) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= graph.np; ++i) out.push_back(graph.node(i)->getattrib(a));
    return out;
}

// The numbers of the selected nodes, and of the available ones, in node order.
inline std::vector<int32_t> selectednodes() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.node(i)->getselected()) out.push_back(i);
    }
    return out;
}

inline std::vector<int32_t> availablenodes() {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) out.push_back(i);
    }
    return out;
}

}  // namespace gravlin::testing
