// The headless cores of the main window's commands: each does the command's work on the one
// network and leaves the redraw to the handler that calls it.
#pragma once

namespace gravlin {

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
