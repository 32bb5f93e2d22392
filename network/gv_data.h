// The program's shared network data: the one network every window, command and analysis works on,
// and the Pajek readers and writers that move it to and from other network programs.
#pragma once

#include <cstdint>
#include <string>

#include "network/utgraph2.h"

namespace gravlin {

class matrix;

// The one network of the program, made at start and kept to the end (never freed). The
// program-wide reset empties it: no nodes, ties, relation or attribute names.
extern TGraph& graph;

// ---- Pajek network, partition and vector files ------------------------------------------------

// Reads the Pajek network file fn into m (the ties: n x n, or q x (n - q) for a two-mode
// "*Vertices n q" header, rows the first q vertices) and c (n x 3 vertex coordinates, labelled by
// vertex). hascoords is set when any vertex line carries a coordinate word. Vertex and tie
// numbers outside the matrices are skipped. An unreadable file shows "Can't seem to open " + fn;
// a bad vertices header shows an error naming fn and its line. False, with errorcode 1, on
// either failure.
bool readpajeknet(const std::string& fn, matrix& m, matrix& c, bool& hascoords);

// Replaces g by the network of the Pajek file fn: n nodes keyed and labelled by their vertex
// label (their number when the file gives none), attribute "ID" (and "*Mode" "1"/"2" in a
// two-mode file), one relation named after the file when the file has a tie section, colours
// and shapes by mode or by label. hascoords is true when the file's coordinates placed the
// nodes. The file is read and checked first: on failure (as readpajeknet) g stays as it was.
bool readpajekgraph(const std::string& fn, TGraph& g, bool& hascoords);

// Reads a partition or vector file: the first non-empty line's second word is the count n,
// then each non-empty line's first word is one value. m becomes n x 1; rows the file does not
// reach stay missing (1E38). False when the file cannot be opened (with the open message);
// throws std::runtime_error naming the file and line for a bad count or value.
bool readpajekvector(const std::string& fn, matrix& m);

// Writes the available nodes and ties of graph as a Pajek network file: nodes renumbered 1..k
// in index order with their label and coordinates rescaled onto 0.1 .. 0.9 over all nodes,
// then "*Arcs" with the weight in the current relation (" 1" without one). A file that cannot
// be created shows "Unable to open output file " + fn and sets errorcode 1.
void savepajeknet(const std::string& fn);

// Writes attribute attr (currentattr when attr < 0) of graph's available nodes as a partition
// or vector file: the numbers when every value is one, else each text coded by its first
// appearance over all nodes; values with 4 significant digits and at least digits exponent
// digits (at most 4). Failure to create the file as savepajeknet.
void savepajekvector(const std::string& fn, int32_t attr, int32_t digits);

// The general number text of Pajek vector values: x rounded to precision significant digits,
// fixed notation while the exponent is above -5 and below precision, otherwise "d.dddE" plus
// the exponent (a minus sign only when negative) padded to at least digits digits (capped at
// 4); always with a point.
std::string pajekgeneraltext(long double x, int32_t precision, int32_t digits);

}  // namespace gravlin
