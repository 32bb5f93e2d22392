// Filling the dialogs' combo boxes with names: the texts of a name list, a combo's items, and a
// combo refilled with a prompt showing until the user chooses.
#pragma once

#include <string>
#include <vector>

class QComboBox;

namespace gravlin {

class tstringlist;

// The entries of list, in order.
std::vector<std::string> textsof(const tstringlist& list);

// The item texts of box, in order.
std::vector<std::string> itemsof(const QComboBox& box);

// box := items. With a prompt, no item is chosen and the prompt shows; without one (nullptr)
// the first item is chosen. Setting from code fires no user signal. The box then shows every
// entry whole (showentrieswhole).
void fillcombo(QComboBox& box, const std::vector<std::string>& items, const char* prompt);

// Makes box wide enough for its widest entry (or prompt), so that whichever the user chooses
// shows whole. In a layout the box asks for that width at least, and its form grows with it; a
// box placed by hand is widened in place, the widgets to its right moving over and those
// reaching past it, its group boxes and its form growing by as much, and never narrows.
// O(entries + widgets beside it).
void showentrieswhole(QComboBox& box);

}  // namespace gravlin
