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
// the first item is chosen. Setting from code fires no user signal.
void fillcombo(QComboBox& box, const std::vector<std::string>& items, const char* prompt);

}  // namespace gravlin
