/*
 * Builds the memory-refusal text shared by commands and loads, and the command-side check that
 * weighs n × m × cellbytes against the allocation cap.
 */
#include "lib/ucapacity.h"

#include "lib/ucommon.h"

namespace gravlin {

std::string refusedtext(const std::string& what, int64_t n, int64_t m) {
    return "Not enough memory for " + what + " of " + std::to_string(n) + " \xC3\x97 " +
           std::to_string(m);
}

bool notenoughmemory(const std::string& what, int64_t n, int64_t m) {
    errorcode = 1;
    errordlg(refusedtext(what, n, m) + ".");
    return false;
}

bool enoughmemory(const std::string& what, int64_t n, int64_t m, int64_t cellbytes) {
    const int64_t bytes = bytesproduct(n, m, cellbytes);
    // An empty table passes without consulting the cap, and the error box appears only when the
    // cap refuses.
    return bytes == 0 || allocationallowed(bytes) || notenoughmemory(what, n, m);
}

}  // namespace gravlin
