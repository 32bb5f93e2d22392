// The headless side of the layout dialogs: the move tool's rotate, shift, flip, zoom, centre
// and size, the rules of its edits, the spring dialog's settings, attributes taken as
// coordinates and the circle ordered by an attribute. Each acts on the program's network and
// ends with a full redraw.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

// ---- Program-wide move settings (the program-wide reset restores them) ------------------------

extern double zoomratio;   // 0.10: the fraction one zoom step enlarges or shrinks the picture
extern int32_t shiftstep;  // 10: pixels one shift arrow moves the available nodes

// ---- Spring embedding options -----------------------------------------------------------------

// What the spring dialog holds: its three choices and two edits. The Layout command reads them.
struct tspringoptions {
    int32_t criteria = 2;        // "Distances + N.R. + Equal Edge Lengths"
    int32_t startingconfig = 0;  // "Current positions"
    int32_t proximities = 0;     // 1: "squared geodesic distances"
    std::string maxit = "100";
    std::string compdist = "5";

    // Activation: the edits and the proximity choice from componentdistance, maxiterations
    // and squareddistances.
    void activate();
};

// ---- Move tool ----------------------------------------------------------------------------------

// The angle a degrees text asks for: getnumber's reading; false (rotate nothing) when it reads
// 1E37 or more, as any text that is no number does.
bool readdegrees(const std::string& text, long double& degrees);

// Rotates the tied available nodes by degrees about the picture's origin between two
// recenters, each place rounded half to even; isolates stay. A rotation that leaves every tied
// node at or left of (above) 0 is first brought back so that the smallest coordinate on that
// axis is 1, as the second recenter cannot see a hull there. O(np + nl).
void rotatenodes(long double degrees);

// The rotate buttons and arrows: text read by readdegrees, the angle times sign (+1 or -1).
void rotatebytext(const std::string& text, int32_t sign);

// Moves every available node by (dx, dy) and redraws.
void shiftnodes(int32_t dx, int32_t dy);

// y := imageheight - y (or x := imagewidth - x) for every available node, then a recenter on
// the degrees last computed, and a redraw.
void fliptopbottom();
void flipleftright();

// One zoom step by +zoomratio (enlarge) or -zoomratio, and a redraw.
void zoomstep(bool enlarge);

// "Center" (recenter on fresh degrees) and "Size" (fill the picture), each with a redraw.
void centernodes();
void sizenodes();

// The shift edit: a non-empty text becomes shiftstep by the strict integer conversion; a text
// that is no integer shows "Not a valid integer: " + text in the error box and keeps it.
void setshifttext(const std::string& text);

// The zoom edit: a non-empty text becomes zoomratio by getnumber; one that is no number
// (1E37 or more) gives 0.10.
void setzoomtext(const std::string& text);

// ---- Attributes as coordinates --------------------------------------------------------------------

// x (y) of every available node from attribute xattr (yattr, negated) when its box is checked
// and the attribute exists (positions of alist; -1 for none chosen), else the node's own. A
// text that is no number (separator-following conversion) makes the node inactive. The
// remaining nodes' places are imported, refitted unsquare and redrawn. O(np).
void attriblayout(int32_t xattr, bool xbox, int32_t yattr, bool ybox);

// ---- Circle ordered by an attribute -----------------------------------------------------------------

// Places the available nodes on a circle filling the picture, clockwise from the bottom, in
// ascending byte order of their texts of attribute attr (ties as the Shell sort leaves them);
// unavailable nodes stay. Ends with an unsquare refit; no redraw. O(np log np).
void runattributesort(int32_t attr);

}  // namespace gravlin
