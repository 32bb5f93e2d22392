// The small file dialogs without their widgets: the name rules of the Pajek partition and
// vector exports and of the complete VNA save, the VNA save's presets, the question before a
// save replaces a file, the default-folder command and the find-program texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gravlin {

// The name with ext appended when it holds no "." at all (a point in a folder name counts).
std::string withextension(const std::string& name, const std::string& ext);

// The VNA output name: enclosing double quotes and the extension of the file-name part
// removed, then ".vna".
std::string vnaoutputname(const std::string& name);

// The name the complete VNA save offers: the network's own file (savedfile) under the VNA
// name rule, "" for a network that has none.
std::string vnaofferedname();

// Whether a save the user asked for may write fn: true when nothing of that name exists (as
// the writers name it, "\" as "/"), else the answer to the question "<file name> already
// exists. Replace it?" (Yes or No). Batch saves never ask.
bool replaceconfirmed(const std::string& fn);

// "What to save" items and the "Delimiter" items of the complete VNA save.
extern const std::array<const char*, 4> vnasaveitems;
extern const std::array<const char*, 2> vnadelimiteritems;
// The preset "What to save" item: the current relation only (3) for fewer than two
// relations, else everything (0).
int32_t vnasavepreset(int32_t nrelations);

// The default-folder command's action: folder becomes the current folder and the open-file
// browser's start folder; with asdefault also defaultfolder and "DefaultFolder". A folder
// that cannot be entered shows "Unable to change to folder " + folder in the error box and
// changes nothing. True when the folder was entered.
bool choosefolder(const std::string& folder, bool asdefault, std::string& browserfolder);

// The find-program dialog's caption and label for the program name.
std::string findprogramcaption(const std::string& name);
std::string findprogramlabel(const std::string& name);

}  // namespace gravlin
