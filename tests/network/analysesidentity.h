// The list-shaped analyses run one after another on a loaded network made awkward, and what they
// leave written out, for comparing the analyses with the dumps their earlier forms made.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "network/gv_analysisruns.h"
#include "network/gv_commands.h"
#include "network/gv_data.h"
#include "network/gv_keyactors.h"
#include "network/ucomponents.h"
#include "network/ug2simmelian.h"
#include "network/uholes.h"
#include "network/utgraph2.h"

namespace gravlin::testing {

// Hides about one node in twelve and kills, switches off or marks symmetric about one tie in
// forty each, by a fixed stream of the runtime generator's kind.
inline void makeawkward() {
    uint32_t s = 12345;
    const auto next = [&s] {
        s = s * 134775813u + 1u;
        return s >> 8;
    };
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = graph.link(k);
        const uint32_t roll = next() % 40;
        if (roll == 1) l->alive = false;
        if (roll == 2) l->active = false;
        if (roll == 3) l->sym = true;
    }
    for (int32_t i = 1; i <= graph.np; ++i)
        if (next() % 12 == 1) graph.node(i)->active = false;
}

// Every analysis as its menu command runs it, in an order that leaves each one's input as the
// earlier ones found it (the main component, which hides nodes, last). Prospects read an
// attribute "adopt" of i mod 7.
inline void runanalyses() {
    tsvec adopt;
    adopt.allocsize(graph.np, true);
    for (int32_t i = 1; i <= graph.np; ++i) adopt.setvalue(i, static_cast<float>(i % 7));
    graph.addattribute("adopt", &adopt);
    isolatescommand();
    runcomponents(true, false);
    blockscutpointscommand();
    blockgroups();
    simmelianties();
    runpivotalmetrics(tpivotaloptions{});
    tprospectsoptions prospects;
    prospects.adoption = graph.GetAttributePosition("adopt", false);
    runprospectsandlevers(prospects);
    runcentrality(false, 0, "", nullptr);
    runcentrality(true, 1, "", nullptr);
    holesattributes();
    egoholesattributes();
    maincomponent();
}

// A Single's exact value.
inline std::string exactsingle(float x) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::hex);
    return std::string(buf, res.ptr);
}

// The attribute and relation names, each node's activity, colour, size and texts, each tie's
// weights and the boxes shown.
inline std::string analysesdump(const std::vector<std::string>& boxes) {
    std::string s;
    for (int32_t a = 0; a < graph.alist.count(); ++a) s += "attribute [" + graph.alist[a] + "]\n";
    for (int32_t r = 0; r < graph.rlist.count(); ++r) s += "relation [" + graph.rlist[r] + "]\n";
    s += "current " + std::to_string(graph.currentattr) + "\n";
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& p = *graph.node(i);
        s += "node " + std::to_string(i) + (p.active ? " +" : " -") + " c" +
             std::to_string(p.color) + " s" + std::to_string(p.size);
        for (const std::string& a : p.attribs) s += "|" + a;
        s += "\n";
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        s += "tie " + std::to_string(k);
        for (float w : graph.link(k)->weights) s += " " + exactsingle(w);
        s += "\n";
    }
    for (const std::string& box : boxes) s += "box [" + box + "]\n";
    return s;
}

}  // namespace gravlin::testing
