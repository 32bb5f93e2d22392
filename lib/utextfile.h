// Text-file helpers of the format readers and writers: opening with the program's error box,
// reading one token, one number or one logical line, and a text file object with an open flag.
#pragma once

#include <cstdint>
#include <string>

#include "lib/utextio.h"

namespace gravlin {

// Opens f and returns errorcode, which it sets: 0 on success, else the I/O result of the open
// (lib/uioresult.h), or 1 for an empty name or a mode letter other than A, O, W, I, R (any
// case). "A" appends to an existing file and creates a missing one; "O" and "W" create or empty
// it; "I" and "R" open it for reading. An output name that is a printer or screen alias
// (outputdevice) writes to standard output. On failure f is left closed and, when showmessage,
// the error box "ERROR: Unable to open file " + name + " for OUTPUT." (A, O, W) or "INPUT."
// (I, R, any other letter) is shown.
int32_t opentext(textrec& f, const std::string& name, char mode, bool showmessage);

// Closes f and returns the I/O result.
int32_t closetext(textrec& f);

// The next token of f: characters of defaultdelimiters are skipped; a token that starts with a
// double quote (or a typographic one, U+201C or U+201D) runs to the next of those quotes, which
// is consumed and not returned; any other token runs to the next delimiter or quote, which is
// consumed and dropped. At the end of the file, what was gathered (possibly nothing).
std::string readtoken(textrec& f);

// The next number of f, as the runtime's number reader reads it: characters of codes 1-32 are
// skipped and the word up to the next such character (left unread) is converted with the
// point-only Val. A word that is no number is consumed and gives 1E38, as does the end of the
// file.
long double readreal(textrec& f);
// The same for an Integer; 0 for a word that is no integer and at the end of the file.
int32_t readint(textrec& f);

// The next line of f that is not empty once blanks and control characters are trimmed from
// both ends. While it ends with "," or "-", that character becomes a blank and the next such
// line, trimmed alike, is appended. Stops at the end of the file ("" when nothing was left).
std::string readcontinuedline(textrec& f);

// A text file with an open flag.
class ttextfile {
public:
    // Closed.
    ttextfile() = default;
    // Closes the file.
    ~ttextfile() { close(); }
    ttextfile(const ttextfile&) = delete;
    ttextfile& operator=(const ttextfile&) = delete;

    textrec f;
    bool isopen = false;

    // Opens name by the mode letter (any case): "A" appends to a file that must exist, "I" or
    // "R" reads, "O" or "W" creates or empties. errorcode gets the I/O result (1 for an empty
    // name or another letter); on failure, when sendmsg, the error box "ERROR: Unable to open
    // file " + name + " for " + "APPEND", "INPUT" (also any other letter) or "OUTPUT" + ".".
    // True on success.
    bool open(const std::string& name, char mode, bool sendmsg);
    // Whether nothing is left to read.
    bool endoffile() { return f.eof(); }
    // Closes (failures ignored); isopen becomes false.
    void close();
    // Reopens the file for reading from its start; isopen tells whether that succeeded.
    void resettextfile();
};

}  // namespace gravlin
