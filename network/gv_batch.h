// Batch scripts: command files run on the one network without user interaction, started from
// the command line and the File menu. Also the folder change that start-up and the scripts
// share.
#pragma once

#include <string>

namespace gravlin {

// When the folder dir exists (both "/" and "\" separate folders, letter case as every opener
// finds names), it becomes the process's current folder and defaultfolder := dir. Returns
// whether it existed; nothing changes otherwise.
bool changefolder(const std::string& dir);

// Runs the script fn. The interpreter is not part of this build yet: the error box says so.
void runbatch(const std::string& fn);

}  // namespace gravlin
