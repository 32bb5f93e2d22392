#include "network/gv_data.h"

#include "lib/ucommon.h"

namespace gravlin {

// Made on the heap and never deleted, so that it outlives every other global that may still
// read it while the program ends.
TGraph& graph = *new TGraph;

namespace {

void resetgraph() {
    graph.dealloc();
    graph.alist.clear();
    graph.rlist.clear();
    graph.noneselected = true;
    graph.currentrel = 0;
    graph.currentattr = 0;
    graph.currentop = 1;
    graph.currentcut = "0.0";
    graph.savedactivelinks.dealloc();
}

const bool resetregistered = (addresethook(resetgraph), true);

}  // namespace

}  // namespace gravlin
