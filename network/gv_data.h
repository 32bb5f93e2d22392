// The program's shared network data: the one network every window, command and analysis works on,
// and the Pajek readers and writers that move it to and from other network programs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/utgraph2.h"

namespace gravlin {

class lvector;
class matrix;
class tdsl;
class tsmat;
class tsvec;

// The one network of the program, made at start and kept to the end (never freed). The
// program-wide reset empties it: no nodes, ties, relation or attribute names.
extern TGraph& graph;

// ---- Program-wide network state ----------------------------------------------------------------
// Start values as the program-wide reset leaves them.

extern std::vector<std::unique_ptr<tdsl>> activestack;  // saved active-node sets, last on top
extern bool networkloaded;          // false; true from the first datachanged
extern bool firstspringlayout;      // true
extern int32_t networkversion;      // 0; advanced by every datachanged and File > New
extern int32_t movestep;            // 25
extern int32_t bigmovestep;         // 250
extern bool stoprequested;          // false; set by Stop, polled by the iterative layouts
extern bool ignorereflexive;        // true
extern bool ignoremissing;          // true
extern bool ignorezeros;            // true
extern std::string lastfile;        // ""
extern int32_t componentdistance;   // 10
extern bool squareddistances;       // false
extern std::string defaultfolder;   // ""
extern std::string networkfile;     // ""
extern std::string attributefile;   // ""
extern std::string vnafile;         // ""
extern std::string coordinatesfile; // ""

// ---- Data store --------------------------------------------------------------------------------

void pushactivenodes();
void popactivenodes();
bool attributeschanged(const std::vector<std::string>& list);
int32_t imagewidth();
int32_t imageheight();
void fitsmatrixtoimage(matrix& m, bool onlyavailable);
void fitcolumnstoimage(tsmat& m, bool onlyavailable);
bool rowlabelsmatchnodes(const lvector& labels);
void sortbylabels(matrix& m);
int32_t shownodecount();
int32_t showtiecount();
void datachanged();
// The failure of an analysis that could not get its memory: the command's memory message
// "Not enough memory for the analysis of <np> × <nl>." (nodes by ties; errorcode 1). Always
// false, for `return`.
bool analysisoutofmemory();
// The network part of File > New: networkloaded false, the drawing cleared, every node, tie,
// relation name, attribute name and the working list gone; networkversion advances, so that
// the dialogs forget what they showed; the network counts as new and unchanged
// (marknetworksaved("")).
void clearnetwork();

// ---- Unsaved changes ---------------------------------------------------------------------------
// Whether the network holds work that no file has is judged by what a VNA save would write: a
// hash of the values it writes, so that every change a save keeps counts (places, looks,
// attributes, relations, ties, deletions) and a change undone does not. A weight changed below
// the digits a save writes counts too.

// A VNA save of the network as savevna(fn, what, delimiter) writes it: its choice of nodes and
// ties, and a hash of the values it writes (the delimiter changes none of them) and of which
// nodes and ties are deleted (what the other choices would write depends on that).
struct tnetworkfingerprint {
    int32_t what = 0;
    uint64_t hash = 0;
    bool operator==(const tnetworkfingerprint&) const = default;
};

// The file the network was last loaded from or saved to as VNA ("" when it was made new), and
// the fingerprint it had then. The program-wide reset leaves "" and the empty network's.
extern std::string savedfile;
extern tnetworkfingerprint savedfingerprint;

// The network's fingerprint now, as savevna(fn, what, delimiter) would write it: the values
// the save would format, hashed unformatted. O(nodes x attributes + ties x relations).
tnetworkfingerprint networkfingerprint(int32_t what);
// The network now holds what file fn holds: it was loaded from fn, or made new (fn ""). Takes
// its fingerprint (what 0). savevna marks what it wrote by itself.
void marknetworksaved(const std::string& fn);
// Whether the network holds changes that no file has: a network is loaded and its fingerprint,
// taken as the last save took it, differs from the one it had when it was last loaded, saved or
// made new.
bool networkchanged();
// Runs change, which is no work of the user's (the drawing fitted to a resized window), so that
// a network without unsaved changes stays without them.
void keepingunchanged(const std::function<void()>& change);
bool loaddlnetwork(const std::string& fn, matrix& m);
bool loaddlmatrix(const std::string& fn, matrix& m);
std::string padnumeric(const std::string& s, int32_t width);
// The network loaders read networkfile (attributefile for loadattributes) as format 1 matrix
// dataset, 2 Pajek, 3 DL. A matrix dataset that is not there shows "Can't seem to open " + the
// name as given, answers false and sets errorcode 1, as the other read failures do. Matrices
// and levels sized from counts the file does not back are put to the user first
// (declaredcountallowed); once they are read, the whole load with the nodes and the ties their
// cells make is weighed again before the first node is made. No answers false with errorcode 1
// and the network as it was; a load beyond the cap, or a build that runs out of memory, ends in
// "Not enough memory for the network of <nodes> × <ties> in <file>." with the network as it
// was. The network is built aside and replaces the old one whole, or its new relations are
// taken back. Every loader here and below (loadvna, loadattributetable, readpajekgraph) ends a
// failed load by giving what it read back to the system (releasefreedmemory).
bool loadnetwork(bool& hascoords, int32_t format, float minvalue, float maxvalue);
bool loadtwomode(int32_t format);
bool loadtwomodedataset(float minvalue, float maxvalue);
bool labelsdiffer(const lvector& labels);
void matchrowlabels(const lvector& labels, std::vector<int32_t>& map, int32_t& nmatch);
// See loadnetwork.
bool loadattributes(int32_t format);
bool loadcoordinates(int32_t format);
void savenetworkdataset(const std::string& fn);
void savevalueddataset(const std::string& fn, int32_t rel);
void saveattributedataset(const std::string& fn);
bool attributevalues(int32_t a, tsvec& v);
int32_t tieselectoroperator();
float tieselectorcutoff();

// The loaders' lookups of nodes and ties, built once per load so that large files load in
// linear time. Each answers exactly as the linear search it stands for.

// Node keys as findnode(key, false) compares them (both trimmed, exact): the first node of
// each key.
class tnodekeyindex {
public:
    explicit tnodekeyindex(const TGraph& g);
    // The first node whose trimmed key equals the trimmed key; 0 when none.
    int32_t find(const std::string& key) const;

private:
    std::unordered_map<std::string, int32_t> first_;
};

// (from ID, to ID) to the first available tie of that pair, as findlink answers; ties added
// later are entered only when their pair has none yet.
class tlinkpairindex {
public:
    explicit tlinkpairindex(TGraph& g);
    int32_t find(int32_t from, int32_t to) const;
    void add(int32_t from, int32_t to, int32_t link);
    // About the bytes an index of pairs ties takes at most, its buckets' growth included. O(1).
    static int64_t bytes(int64_t pairs);

private:
    std::unordered_map<uint64_t, int32_t> first_;
};

// ---- VNA files ---------------------------------------------------------------------------------

// Replaces graph by the VNA file fn (the stored vnafile when fn is empty; a non-empty fn becomes
// vnafile); nodes get random positions within drawrect less the margins until node
// properties place them. Failures answer false with errorcode 1 and leave the network as it was: an
// unopenable file ("Can't seem to open " + fn), a file without a node data, node properties,
// tie data or tie properties section (fn + " holds no VNA data (no *node data or *tie data
// section)."), a bad cell (its own error naming fn).
bool loadvna(const std::string& fn);
// Writes the network as a VNA file fn (what and delimiter choose as their dialog does); a save
// that ends without error marks the network saved as fn with the fingerprint of what it wrote.
void savevna(const std::string& fn, int32_t what, int32_t delimiter);
bool loadattributetable();

// ---- Pajek network, partition and vector files ------------------------------------------------

// Reads the Pajek network file fn into m (the ties: n x n, or q x (n - q) for a two-mode
// "*Vertices n q" header, rows the first q vertices) and c (n x 3 vertex coordinates, labelled by
// vertex). hascoords is set when any vertex line carries a coordinate word. Vertex and tie
// numbers outside the matrices are skipped. An unreadable file shows "Can't seem to open " + fn;
// a bad vertices header shows an error naming fn and its line; a file whose first section is
// none a network file has (other than *Network), or that has no vertices and no ties, shows
// fn + " holds no Pajek network (" + why + ")."; a vertex count the file does not back is put
// to the user (declaredcountallowed). False, with errorcode 1, on any of these. A later section
// the reader does not know is skipped, and once the file has been read one warning names the
// first: fn + ", line k: the *Matrix section is not read; its ties are left out." (the section
// word as written).
bool readpajeknet(const std::string& fn, matrix& m, matrix& c, bool& hascoords);

// Replaces g by the network of the Pajek file fn: n nodes keyed and labelled by their vertex
// label (their number when the file gives none), attribute "ID" (and "*Mode" "1"/"2" in a
// two-mode file), one relation named after the file when the file has a tie section, colours
// and shapes by mode or by label. hascoords is true when the file's coordinates placed the
// nodes: once the ties are in, mapped onto the picture and fitted to it (importcoordinates), so
// the nodes keep the file's order and proportions. The file is read and checked first, and the
// whole network weighed as loadnetwork weighs it: on failure (as readpajeknet, or the memory
// message) g stays as it was. Unknown sections are skipped with readpajeknet's warning.
bool readpajekgraph(const std::string& fn, TGraph& g, bool& hascoords);

// Reads a partition or vector file: the first non-empty line's second word is the count n,
// then each non-empty line's first word is one value. m becomes n x 1; rows the file does not
// reach stay missing (1E38). False when the file cannot be opened (with the open message) or
// the user declines a count the file does not back (declaredcountallowed); throws std::runtime_error naming the file and line for a bad count or value.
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
