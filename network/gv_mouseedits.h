// What the mouse does to the one network on the drawing, without the window: the working list
// a drag redraws, click and band selection, the selection following a dragged node, and the
// edits of the drawing's popup menu on its target nodes (the selected nodes and the node under
// the mouse). Each edit draws only what it changes unless it says otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

// p when it numbers a node of the network (1..np), else 0. A number left from a press on an
// earlier network may lie beyond the nodes there are now. O(1).
int32_t validnode(int32_t p);

// The working list of the drag: ties 1..nl, in order, whose from or to node is selected, each
// once. O(nl).
void fillworkinglist();

// A click at node p (0: empty space): an unselected node p joins the selection (noneselected
// := false) and is redrawn; a selected node p, empty space or a number beyond the network
// unselects every node without a redraw. O(np).
void clickselect(int32_t p);

// The rest of the selection follows the dragged node p: every other selected node moves by
// (dx, dy) through movepoint, in node order. Nothing unless p itself is selected. O(np + nl x
// moved nodes).
void movefollowers(int32_t p, int32_t dx, int32_t dy);

// The band's rectangle whichever way it was drawn: rect with its corners in order, Left <= Right
// and Top <= Bottom.
TRect bandrect(const TRect& rect);

// Selects the available nodes inside band and unselects the other available ones, then redraws
// each available selected node. O(np).
void selectband(const TRect& band);

// ---- Popup menu ----

// The nodes the popup items act on: the selected nodes together with node p (when it numbers a
// node), in node order, each once. O(np).
std::vector<int32_t> popuptargets(int32_t p);

// "Size": each target's size grows by 4; the available ones are redrawn.
void growtargets(const std::vector<int32_t>& targets);
// "Color": nodecolor := color; each target takes it; the available ones are redrawn.
void colortargets(const std::vector<int32_t>& targets, TColor color);
// "Label visible": each target's label is shown or hidden in turn; the available ones redrawn.
void togglelabels(const std::vector<int32_t>& targets);

// "Egonet": the targets and their neighbours over the alive and active ties (both ways) become
// the active nodes, every other node inactive; the previous active set is pushed first so that
// Ctrl+Z returns to it. Nodes are made active only: a dead node stays dead. The older build
// pushes nothing and follows every active tie that touches a target. Draws. O(np + nl).
void egonet(const std::vector<int32_t>& targets);

// "Coalesce": when nodes are selected they move halfway to their centroid. Draws.
void coalesceselected();

// "Delete": each target is unselected and made inactive; noneselected := true; datachanged;
// draws (the refresh also runs when there is no target).
void deletetargets(const std::vector<int32_t>& targets);

// "Select same .. > Color" (bycolor) and "> Shape": when p numbers a node, every node is
// selected exactly when its colour (shape) equals node p's, and the available ones redrawn;
// noneselected then says whether any node is selected. O(np).
void selectsame(int32_t p, bool bycolor);

// "Add Tie": for the selected nodes s1..sm (node order), for i = 2..m and k = 1..i-1, a tie
// si -> sk and then sk -> si, each with weight 1 in every relation of relations (1-based, in the
// order given). Existing ties are not looked for. Then networkloaded := true, the name "Tie" is
// appended to the relation names (nr stays), the network drawn and the node selector applied.
// The older build only adds the ties and draws. O(m^2 x relations).
void addtiesamongselected(const std::vector<int32_t>& relations);

// "Delete line(s)": every available tie whose two ends are both selected dies; every node is
// unselected; draws. O(nl + np).
void deletelines();

}  // namespace gravlin
