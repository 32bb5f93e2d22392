// One look for many nodes or lines at once, without the dialogs' windows: the target rule, the
// set-value operations with their default settings, the whole-drawing switches (arrowheads,
// node labels, link weight labels, display states), the margin and zoom conversions of the
// properties dialog, and the older line widths by tie strength. Every operation works on the
// one network, `graph`, and ends with a drawing of it.
#pragma once

#include <cstdint>
#include <string>

#include "network/canvas.h"
#include "network/ushape.h"

namespace gravlin {

// ---- Set-value operations
// ------------------------------------------------------------------------ The targets are the
// selected nodes when any node is selected, else the available ones; the lines are the available
// links whose two ends are targets. With setasdefault the value is also written under its setting
// name (colours as signed decimal TColor text).

// nodecolor := c and each target's fill; "NodeColor".
void setnodecolor(TColor c, bool setasdefault);
// nodesize := size and each target's size; "NodeSize".
void setnodesize(int32_t size, bool setasdefault);
// nodeshape := shape and each target's shape; "NodeShape".
void setnodeshape(tshape shape, bool setasdefault);
// fontcolor := c and each target's label colour; "FontColor".
void setlabelcolor(TColor c, bool setasdefault);
// fontsize := size and each target's label size; "FontSize".
void setlabelsize(int32_t size, bool setasdefault);
// noderimcolor := c and the rim of every available node, selected or not; "NodeRimColor".
void setrimcolor(TColor c, bool setasdefault);
// linksize := size and each target line's width; "LinkSize".
void setlinesize(int32_t size, bool setasdefault);
// nodelabelontop := (ontopindex = 0, "On top of lines"), nodelabeltime := timeindex;
// "NodeLabelOnTop" with ontopdefault, "NodeLabelTime" with timedefault.
void setlabelstyle(int32_t ontopindex, int32_t timeindex, bool ontopdefault, bool timedefault);

// ---- Switches
// --------------------------------------------------------------------------------------

// usearrows := true for links made later; each link (only the available ones with onlyactive)
// draws its arrowheads when on.
void setarrowheads(bool onlyactive, bool on);
// Each node's (only the available ones with onlyactive) label shows when on.
void setnodelabels(bool onlyactive, bool on);
// Each link's (only the available ones with onlyactive) weight label shows when visible.
void setlinkweights(bool onlyactive, bool visible);
// The three whole-drawing display states; an unchecked one turns its part off everywhere.
void setdisplaystates(TCheckBoxState labels, TCheckBoxState weights, TCheckBoxState arrows);

// ---- Drawing properties
// ------------------------------------------------------------------------------

// A zoom factor as fixed-point text with three decimals and the decimal separator.
std::string zoomtext(float zoom);
// zoom := text by parsesingle; a text that is no number or reads as missing (1E37 or more,
// such as "" and "NA") keeps the old value.
void readzoom(const std::string& text, float& zoom);
// margin := text by parseinteger; a text that is no integer keeps the old value.
void readmargin(const std::string& text, int32_t& margin);
// The network refitted to the drawing with the margins in force, then drawn.
void refitdrawing();

// ---- Older line widths by tie strength --------------------------------------------------------

// minlinewidth and maxlinewidth := the edits as integers (one that is none keeps its value).
// Relation 0 ("<None>") gives every alive link linksize; otherwise each available link with a
// present weight (below 1E37) in relation rel gets round((w - lowest) * (max - min) / range) +
// min, or linksize when the range is at most 1e-7.
void linewidthsbytiestrength(int32_t rel, const std::string& mintext, const std::string& maxtext);

}  // namespace gravlin
