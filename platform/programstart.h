// Starting an outside program on Qt: the program file itself with an argument list, never a
// shell, so no text of a path or argument is ever read as a command.
#pragma once

#include <string>
#include <vector>

#include "network/ug2kinemage.h"

namespace gravlin {

class tqtprogramstarter : public tprogramstarter {
public:
    // Starts program detached with arguments in folder, when program is an absolute path to an
    // existing regular file that may be executed; anything else (a folder, a plain file, a
    // relative name, "") starts nothing. True when the program was started.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) override;
};

// Installs one tqtprogramstarter for the rest of the program.
void installqtprogramstarter();

}  // namespace gravlin
