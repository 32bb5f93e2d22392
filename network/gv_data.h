// The program's shared network data: the one network every window, command and analysis works on.
#pragma once

#include "network/utgraph2.h"

namespace gravlin {

// The one network of the program, made at start and kept to the end (never freed). The
// program-wide reset empties it: no nodes, ties, relation or attribute names.
extern TGraph& graph;

}  // namespace gravlin
