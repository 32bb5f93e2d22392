// Line looks by relation and by node group: the pen-style words, the dyad status of a link over
// the tie selector's checked relations, the colouring of ties within and between the groups of
// an attribute with its E-I index, colours and widths by relation, styles by relation and for
// all ties, and the older build's colours and head sizes by tie strength. The line dialogs run
// these; tests call them directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/utnodelist.h"
#include "network/canvas.h"

namespace gravlin {

class TGraph;
class TLink;
class tgridmodel;
class ttieselector;

// ---- Pen styles ----

// The display names of pen styles 0..8.
extern const std::array<std::string, 9> penstylenames;

// The pen style a word names, ignoring case and blanks or commas around it: a word beginning
// with "sol" 0, exactly "dash" 1, "dot" 2, "dashdot" 3, "dashdotdot" 4, a word beginning with
// "clear" 5, anything else 8 (no known style).
int32_t penstylecode(const std::string& text);

// ---- Dyads over the checked relations ----

// The relation numbers checked in the tie selector, in list order.
std::vector<int32_t> checkedrelations(const ttieselector& ts);

// A link, the number of checked relations in which it is a tie, and that relation when there
// is exactly one (0 otherwise).
struct tdyad {
    int32_t link = 0;
    int32_t num = 0;
    int32_t rel = 0;
};

// Link i's status over the checked relations under operator op and cutoff cut. O(checked).
tdyad getdyadstatus(const TLink& l, int32_t i, const std::vector<int32_t>& checked, int32_t op,
                    float cut);

// ---- Colours within and between groups ----

// Ties within groups (I) and between them (E) counted by the last classification.
struct tgroupties {
    int32_t within = 0;
    int32_t between = 0;
};

// Whether a text of attribute a is the same at both ends of l (exact comparison).
bool withingroup(const TLink& l, int32_t a);

// The line colour by node group: combo index 0 ("Select:") changes nothing at all; otherwise
// the current attribute becomes index - 1 and, for an attribute after "ID", the saved activity
// comes back and each available link becomes a within-group tie (active := withinvisible,
// colour withincolor) or a between-group tie (active := betweenvisible, colour betweencolor).
// Returns the counts (zero when nothing was classified). O(nl).
tgroupties colorlinesbygroup(TGraph& g, int32_t index, bool withinvisible, bool betweenvisible);

// "E-I Index = " and (E - I)/(E + I) in 7 characters with 3 decimals; empty when E + I is 0.
std::string eiindextext(const tgroupties& t);

// After a swatch changed: when the current attribute is after "ID", the available links of the
// one kind take c. True when it recoloured.
bool recolorgroupties(TGraph& g, bool within, TColor c);

// ---- Colours and widths by relation ----

// Row 0 of nodes lists the multiplex links (ties in several checked relations or in none), row
// k the links that are ties in the k-th checked relation only; lablist holds "Multiplex" and
// the checked relation names; dyads every available link's status.
class trelationgroups {
public:
    std::vector<std::string> lablist;
    tnodelist nodes;
    std::vector<tdyad> dyads;
};

// Groups the available links over the checked relations. O(nl x checked).
void getrelationgroups(TGraph& g, const std::vector<int32_t>& checked, int32_t op, float cut,
                       trelationgroups& groups);

// Row k's links take colors[k]; with proportional every listed dyad's link takes width num.
// Numbers outside the network are passed by.
void applyrelationcolors(TGraph& g, const trelationgroups& groups,
                         const std::vector<TColor>& colors, bool proportional);

// ---- Styles ----

// The style grid: row r holds relation r's style in column 0 and its name in column 1, row 0
// the headers. Grows or shrinks to the network's relations and names them; a checked relation
// whose cell names no known style gets "Dash", "Dot", "Dashdot", "Dashdotdot" by its place
// among the checked relations (the fifth "Dash" again).
void refreshstylegrid(const TGraph& g, tgridmodel& grid, const std::vector<int32_t>& checked);

// Every link whose two end nodes are available, whatever its own flags: a tie in exactly one
// checked relation r takes the style of grid row r, any other the multiplex style; then every
// node is unselected. O(nl x checked).
void applystylesbyrelation(TGraph& g, const tgridmodel& grid, const std::vector<int32_t>& checked,
                           int32_t op, float cut, const std::string& multiplex);

// linkstyle := style, and every available link takes it.
void applygeneralstyle(TGraph& g, int32_t style);

// The links whose two end nodes are available and that are ties in several or none of the
// checked relations take c as line and head colour and, when sizetext is an integer, that
// width; then every node is unselected.
void colormultiplexlinks(TGraph& g, const std::vector<int32_t>& checked, int32_t op, float cut,
                         TColor c, const std::string& sizetext);

// ---- The older build's looks by tie strength (rel 0: "<None>") ----

// The class colour of a rounded weight: partition colours 0..17, then clSilver for 18, the
// number taken mod 19 as the non-negative remainder.
TColor tiestrengthcolor(float weight);

// rel becomes current; every available link takes linkcolor ("<None>") or the class colour of
// its weight in rel; a weight of 1E37 or more keeps the link's colour.
void colorlinesbytiestrength(TGraph& g, int32_t rel);

// "<None>": every alive link takes headsize. Otherwise rel becomes current and each available
// link with a weight below 1E37 takes round((w - lowest) x (fat - thin) / range) + thin over
// those weights, headsize when the range is at most 1e-7.
void arrowsizebytiestrength(TGraph& g, int32_t rel, int32_t thin, int32_t fat);

}  // namespace gravlin
