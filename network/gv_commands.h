// What the main window's menu commands and tool buttons do to the one network, without the
// window: the guards that refuse a command before a network is loaded, the layout and
// deletion buttons, the restore/delete lists, reverse values, label positions, the size
// prompts and default looks with their settings, the arrow moves and the Mage command. Each
// handler guards, calls one of these and is done; every routine here that changes the picture
// draws the network itself (with clearing) unless its contract says otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

class tkeepdeletelists;
struct tspringoptions;

// ---- Guards ------------------------------------------------------------------------------------
// Each shows its text in the error box and answers false when the command may not run.

inline constexpr const char* nonetworktext =
    "You need to get some network data before you can analyze it.";
inline constexpr const char* nodyadicdatatext =
    "You need to open some relational (dyadic) data before you can analyze it.";
inline constexpr const char* nocoordinatesnetworktext = "Read in a network dataset first.";

// A network is loaded (networkloaded); else nonetworktext.
bool networkrequired();
// The same test for the ordination and attribute-layout commands; else nodyadicdatatext.
bool dyadicdatarequired();
// The same test for reading coordinates; else nocoordinatesnetworktext.
bool coordinatesnetworkrequired();
// The network has at least one link (nl >= 1); else nonetworktext.
bool linksrequired();

// ---- Layouts -----------------------------------------------------------------------------------

// Layout > Random: every available node, in node order, gets x := a random integer below the
// picture's width and then y := one below its height (the runtime generator); redraw.
// Unavailable nodes keep their places and take no draw. O(np).
void randomlayout();
// Layout > Gower and the "G" button: networkrequired, gowerlayout, redraw.
void gowercommand();
// The unbound circle button: networkrequired, then circlelayout (which draws).
void circlecommand();
// The spring dialog's preset before Layout > Spring embedding and Layout > MDS: the starting
// configuration becomes "Current positions" (0) when some node is selected or none is chosen
// (negative).
void springpreset(tspringoptions& options);
// Reads the dialog's "No. of iterations:" and "Distance between components:" edits with the
// strict integer conversion: false, with "Not a valid integer: " + text in the error box, when
// either is no integer (a text such as "abc" must not reach the Integer globals as 1E38).
bool readspringedits(const tspringoptions& options, int32_t& maxit, int32_t& compdist);
// Spring embedding after the dialog's OK: both edits read (readspringedits; on failure nothing
// changes and nothing runs, answering false); maxiterations, componentdistance and
// squareddistances (proximities item 1) take the dialog's values; the Stop dialog is shown,
// pending events run once, and springembedding starts from the current places exactly when
// the starting configuration is item 0. The caller shows componentdistance in the tool bar's
// spin box when this answers true.
bool springembeddingcommand(const tspringoptions& options);
// Layout > MDS: networkrequired; the preset as above and, where none is chosen, the criterion
// item 1 and the proximities item 0; maxiterations and componentdistance from the edits (strictly,
// as readspringedits; nothing runs on failure); nonmetricmdslayout from the current places
// exactly when the starting configuration is item 0. The dialog itself is not shown.
void nonmetricmdscommand(tspringoptions& options);
// The unbound MDS layout button: networkrequired; the Stop dialog; mdslayout from the current
// places with the dialog's criterion, componentdistance and its proximities item.
void mdslayoutbuttoncommand(const tspringoptions& options);
// The unbound spring embedder: networkrequired; componentdistance := the component distance
// edit (strictly; nothing changes or runs on failure); mdslayout from the current places with
// criterion 3, componentdistance and the proximities item.
void springembedder1command(const tspringoptions& options);
// The unbound node-repulsion MDS: networkrequired; mdslayout(current places, 1, 3, 0).
void mdsnoderepulsioncommand();
// The spring tool button: linksrequired; the Stop dialog and one event pump; while
// firstspringlayout is set it is cleared and, in the current build, a network under 300 nodes
// first gets gowerlayout; then springembedding from the current places with
// componentdistance, maxiterations and squareddistances.
void springbuttoncommand();

// ---- Drawing area ------------------------------------------------------------------------------

// The resize button and a moved splitter: drawrect := the picture's client rectangle (kept
// when there is no picture), the available nodes fitted to it (not square, degrees
// recomputed), redraw.
void fittopicture();
// Layout > Refresh: the picture cleared, the nodes fitted as Layout > Resize fits them, redraw.
void refreshdrawing();
// Layout > Recenter and the unbound recenter button: TGraph::recenter on the drawing; redraw.
void recenterdrawing();
// The unbound arrow buttons: every available node moves by movestep (bigmovestep when big)
// times (xsign, ysign), y growing downward; redraw.
void arrowmove(int32_t xsign, int32_t ysign, bool big);

// ---- Deleting and restoring --------------------------------------------------------------------

// "Iso": degrees recomputed; each available node of degree 0 becomes inactive; redraw.
void isolatesbutton();
// "Pen": degrees recomputed; each available node of degree 1 becomes dead; redraw.
void pendantsbutton();
// The unbound BitBtn3: degrees recomputed; each available node of degree 0 becomes dead;
// redraw.
void killisolates();
// "Self": every link whose two ends are the same node becomes inactive when down, active when
// up, whatever hid it; redraw.
void selfloopsbutton(bool down);
// Transform > Restore/delete > Restore all deletions: every node and link active and alive;
// redraw.
void restorealldeletions();
// The unbound RestoreClick: every node and link active, aliveness kept; redraw.
void activateall();

// The restore/delete node lists: one entry per alive node i ("i) " + label text) in the
// source list, one per dead node in the destination list, in node order. O(np log np).
void fillnodelists(tkeepdeletelists& lists);
// The tie lists: from-node label + " - " + to-node label for each alive (source) or dead
// (destination) link; a link with a missing end is left out. O(nl log nl).
void filltielists(tkeepdeletelists& lists);
// The dialog's OK: every node or link of the destination list dead, every one of the source
// list alive. No redraw (the command redraws after OK and after Cancel alike).
void applykeepdelete(const tkeepdeletelists& lists);

// ---- Values and looks --------------------------------------------------------------------------

// Reverse values after OK: TGraph::reverseweights(r) for each listed relation number
// (1-based, in list order); redraw.
void reversevalues(const std::vector<int32_t>& relations);

// The label position dialog's OK: both texts read strictly ("Not a valid integer: " + text in
// the error box, nothing changes, false); labelgapx and labelgapy take them, every available
// node its offsets, redraw, and with savedefault "LabelGapX" and "LabelGapY" are written.
bool setlabelposition(const std::string& xtext, const std::string& ytext, bool savedefault);
// The default-property label position: labelgapx, labelgapy and both settings written
// whatever the check box says; the nodes stay. False (nothing changes) as above.
bool setdefaultlabelposition(const std::string& xtext, const std::string& ytext);

// The size prompts: the titled prompt starts at the value in force; Cancel changes nothing,
// and an answer that is no integer shows the conversion error in the error box and changes
// nothing. Each answers whether a value was taken.
// "General (uniform size)" rims: every available node's rim size; noderimsize stays; redraw.
bool promptrimsize();
// Arrowhead size: headsize and every available link's head size; redraw.
bool promptheadsize();
// Arrowhead sharpness: sharpness and every available link's sharpness; redraw.
bool promptsharpness();
// The hidden default-property prompts: only the default changes; the node and label sizes are
// written as "NodeSize" and "FontSize".
bool promptdefaultnodesize();
bool promptdefaultfontsize();
bool promptdefaultrimsize();
bool promptdefaultlinksize();
bool promptdefaultheadsize();
bool promptdefaultsharpness();

// The colour commands after the colour dialog's OK. Lines > Color > General: every available
// link's colour (linkcolor stays); arrowhead colour: every available link's head colour;
// background: backgroundcolor. Each redraws.
void setlinecolorgeneral(TColor color);
void setheadcolorgeneral(TColor color);
void setbackground(TColor color);
// The hidden default colours: nodecolor ("NodeColor" written), fontcolor ("FontColor"
// written), noderimcolor, linkcolor and headcolor (not written). Existing nodes and links
// stay.
void setdefaultnodecolor(TColor color);
void setdefaultfontcolor(TColor color);
void setdefaultrimcolor(TColor color);
void setdefaultlinkcolor(TColor color);
void setdefaultheadcolor(TColor color);

// Lines > Labels visible: linklabelvisible toggled and given to every available link; redraw.
// Answers the new state (the item's check).
bool togglelinklabels();
// Labels > Repaint: each available node's label drawn again, without clearing.
void repaintlabels();
// The label and symbol size buttons: each available node's label font size (symbol size)
// changed by delta; redraw.
void changelabelsizes(int32_t delta);
void changesymbolsizes(int32_t delta);

// ---- Analyses and files ------------------------------------------------------------------------

// Analysis > Isolates and Analysis > Blocks & Cutpoints: isolatesattribute (blockscutpoints),
// then, when it stored its result, the nodes coloured by the current attribute and a redraw.
void isolatescommand();
void blockscutpointscommand();
// File > Open > Tabrix dataset > Coordinates after its browser: coordinatesfile := fn and
// loadcoordinates(1) reads it; redraw when it succeeds. Answers whether it did; a file that
// cannot be opened raises the reader's error for the handler's error box.
bool readcoordinatesfile(const std::string& fn);
// The unbound Pajek attributes command after its browser: attributefile := fn and
// loadattributes(2) reads it. Answers whether it did.
bool readpajekattributes(const std::string& fn);

// ---- Mage --------------------------------------------------------------------------------------

// Asks the user where a program is (the find-program dialog) and answers the path given.
using tprogramfinder = std::function<std::string(const std::string& name)>;

// The Mage command: when no file exists at mageprogram, findprogram("MAGE") answers it, and
// the command ends silently when still none exists; registermagepath; exporttomage. Only when
// the network has nodes and the export ended with errorcode 0 does the message "Saved mage
// file FromGravlin.kin in folder " + the current folder follow (a failed export must not be
// reported as saved).
void magecommand(const tprogramfinder& findprogram);

// ---- K-cores --------------------------------------------------------------------------------

// The older build's k-core routine. Only that program links it: its main() fills the slot
// before the program starts, so the current program carries none of the older code.
using kcoresroutine = void (*)();

// Fills the slot (nullptr empties it).
void setolderkcores(kcoresroutine routine);
// The routine in the slot; nullptr when none was installed.
kcoresroutine olderkcores();

// Analysis > K-cores: the "*K-core" attribute by the older build's routine when olderbuild is
// set, else by kcoresattribute; then the nodes coloured by the current attribute and sized by
// it from 6 (sizebyattrib(-1, 6, 20)). When the routine stored nothing (its allocation
// failed) the looks stay. An empty slot in the older build is a wiring fault: the error box
// "The older k-core routine is not installed." shows and nothing changes.
void kcorescommand();

}  // namespace gravlin
