// K-cores: each node's core number, the largest k such that the node lies in a subgraph where
// every node has at least k neighbours, and the "*K-core" attribute built on it.
#pragma once

namespace gravlin {

class tivec;
class tnodelist;

// core[i] := the core number of node i of nodes (1..nodes.nr, sized to it), by the bin sort on
// degrees: linear in the number of ties. Each list should hold distinct alters; alters outside
// 1..nr are passed by.
void kcores(const tnodelist& nodes, tivec& core);

// "*K-core" of every node (over all np nodes, no map), from the undirected graph of the
// available links; a link whose two ends are one node adds no edge (a loop is not a
// neighbour). Made current; datachanged. Nothing stored when an allocation fails.
void kcoresattribute();

}  // namespace gravlin
