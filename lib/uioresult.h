// I/O results shared by every file the library opens (cell files, text files, stream readers
// and writers), so that a result, and errorcode after an open, means the same wherever it is
// set. 0 is success; a failed system call that none of the numbers below covers reports its
// errno.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

inline constexpr int32_t ioresultfilenotfound = 2;
inline constexpr int32_t ioresultpathnotfound = 3;
inline constexpr int32_t ioresultaccessdenied = 5;
inline constexpr int32_t ioresultreadpastend = 100;
inline constexpr int32_t ioresultwritefailed = 101;
inline constexpr int32_t ioresultnotassigned = 102;
inline constexpr int32_t ioresultnotopen = 103;
inline constexpr int32_t ioresultnotforinput = 104;
inline constexpr int32_t ioresultnotforoutput = 105;

// The I/O result of a failed open(2) of name with the system error code error: 2 file missing,
// 3 folder missing, 5 access denied, otherwise error. For an output open a missing entry means a
// missing folder (3); for input it is 2 when name's folder exists and 3 when it does not.
int32_t openioresult(int error, const std::string& name, bool output);

// Opens name with the given open(2) flags (O_CLOEXEC added, new files mode 0666) and returns the
// I/O result: 0 with fd set, or the result of openioresult with fd -1. A folder opens on POSIX
// systems but is no file: it is refused as access denied (5).
int32_t openfiledescriptor(const std::string& name, int flags, bool output, int& fd);

}  // namespace gravlin
