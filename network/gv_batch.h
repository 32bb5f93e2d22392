// Batch scripts: command files run on the one network without user interaction, started from
// the command line and the File menu, each writing a log of what went wrong. Also the folder
// change that start-up and the scripts share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utextio.h"

namespace gravlin {

// When the folder dir exists (both "/" and "\" separate folders, letter case as every opener
// finds names), it becomes the process's current folder and defaultfolder := dir. Returns
// whether it existed; nothing changes otherwise.
bool changefolder(const std::string& dir);

// The command table of the running build variant: row k's key pattern, '|'-separated
// alternatives, each matching a word that begins with it ('@' first: only the whole word),
// ignoring case. 32 rows; the older build has rows 0 to 28, its row 8 "savetabrixnet" alone.
const std::vector<std::string>& batchcommands();

// The number of the first row of batchcommands whose pattern matches word; 0 when none does
// (also for the empty word).
int32_t batchcommandindex(const std::string& word);

// The log of the running script; closed outside a run.
extern textrec batchlog;
// The caption of the pictures "savejpg" and "savebmp" write. Nothing sets it.
extern const std::string batchcaption;

// The log name of script fn: fn without its extension, plus ".log"; fn + ".log" when that
// would be the script itself (so a script named "run.log" is never emptied as its own log).
std::string batchlogname(const std::string& fn);

// Runs the script fn line by line: the first word of a line (cut at a blank, comma or TAB)
// picks the row by batchcommandindex and the row's routine gets the rest of the line. Rows
// that fail write their reason to the log and the script goes on; so does a word that matches
// no row ("Unknown command " + the word). After the last line, after "close" (which asks the
// host to close the main window) and when an error escapes a row, the network is redrawn and
// the log closed; an escaping error then reaches the caller. True when the script ran to its
// end or to "close" and no command failed; false when a command failed, and false, with
// opentext's error box and nothing run, when the script cannot be opened for reading or its
// log for writing (an old log is replaced). A reader's question (declaredcountallowed) is
// answered No while it runs.
bool runbatch(const std::string& fn);

// Whether script fn has a line that replaces the network (a load) or closes the main window,
// as runbatch reads its lines; false when fn cannot be read. File > Batch offers unsaved
// changes for saving before it runs such a script.
bool batchdropsnetwork(const std::string& fn);

// Row 7, a fixed recipe over the network: the steps below, in this order.
void imdrecipe();
// vnafile written at (100, 100) on the drawing.
void imdcaption();
// fontsize := 18, and 18 for every available node's label.
void imdfontsize();
// mdslayout from the current places, criterion 2, component distance 3, no proximities.
void imdlayout();
// No available link draws an arrowhead.
void imdnoarrows();
// Living nodes sized by the number in attribute 8 (its text trimmed): 8 + 12 x (value - min) /
// (max - min) rounded half to even, 0 without a number; every one nodesize when the numbers do
// not differ.
void imdsizes();
// Living nodes coloured by the integer in attribute 7: 1 red, 2 yellow, 3 green, 4 blue,
// 5 purple, white otherwise.
void imdcolors();
// Living nodes shaped by the integer in attribute 3: 1 circle, 2 square, otherwise up triangle.
void imdshapes();
// Available links' widths by their weight in relation 1: 1 + 3 x (weight - min) / (max - min)
// rounded half to even; every one linksize when the weights differ by 0.0000001 or less.
void imdlinkwidths();

}  // namespace gravlin
