// What a command checks before it allocates tables that grow with the square of the network:
// whether the allocation cap (lib/ucommon) allows them, and the memory message when it does not,
// the command form of the refused load's message.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

// "Not enough memory for <what> of <n> × <m>", the words both memory messages share: a
// command's ends with ".", a refused load's with " in <file>." (lib/ucommon). O(1).
std::string refusedtext(const std::string& what, int64_t n, int64_t m);

// The failure of a command that allocationcap refused: shows the error box "Not enough memory
// for <what> of <n> × <m>." and sets errorcode 1. Always false, for `return`.
bool notenoughmemory(const std::string& what, int64_t n, int64_t m);

// Whether a command may hold tables of n × m cells that take cellbytes bytes per cell in all
// (the cells of every table it holds at once) under allocationcap; when not, the memory message
// for what and false. No cells at all are always allowed. O(1).
bool enoughmemory(const std::string& what, int64_t n, int64_t m, int64_t cellbytes);

}  // namespace gravlin
