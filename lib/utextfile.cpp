/*
 * Text-file helpers over textrec: opentext and ttextfile::open map a mode letter onto textrec's
 * reset, rewrite and append, and record the I/O result in errorcode, reporting failures through
 * the error box. readtoken, readreal, readint and readcontinuedline read characters and lines
 * through peekchar, readchar and readln, so each assumes a textrec already opened for input. The
 * number readers signal bad input with fixed values instead of errors.
 */
#include "lib/utextfile.h"

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

char upperletter(char c) {
    // Only ASCII letters are raised; any other byte is kept as it is.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isoutputletter(char m) {
    return m == 'A' || m == 'O' || m == 'W';
}

bool isinputletter(char m) {
    return m == 'I' || m == 'R';
}

bool istokenquote(char32_t c) {
    return c == U'"' || c == U'\u201C' || c == U'\u201D';
}

bool isdelimiter(char32_t c) {
    // defaultdelimiters covers the first 256 code points only; anything above is never a
    // delimiter.
    return c < 256 && defaultdelimiters.test(c);
}

// The next word of f for the number reader: codes 1-32 are skipped, the word ends before the
// next such character. Empty at the end of the file.
std::string readnumberword(textrec& f) {
    // Spaces, tabs, line-end characters and other control codes separate words; code 0 does not.
    const auto separates = [](char32_t c) { return c >= 1 && c <= 32; };
    char32_t c = 0;
    while (f.peekchar(c) && separates(c)) f.readchar(c);
    std::string word;
    while (f.peekchar(c) && !separates(c)) {
        f.readchar(c);
        appendutf8(word, c);
    }
    return word;
}

// The next line of f that is not empty once trimmed, trimmed; "" at the end of the file.
std::string nextfilledline(textrec& f) {
    while (!f.eof()) {
        std::string line = trim(f.readln());
        if (!line.empty()) return line;
    }
    return "";
}

void showopenerror(const std::string& name, const std::string& direction) {
    errormsg("ERROR: Unable to open file " + name + " for " + direction + ".");
}

}  // namespace

int32_t opentext(textrec& f, const std::string& name, char mode, bool showmessage) {
    errorcode = 0;
    const char m = upperletter(mode);
    const bool output = isoutputletter(m);
    int32_t result = 1;
    if (!name.empty() && (output || isinputletter(m))) {
        // A name that outputdevice does not classify as 3 is written to standard output; input
        // names always go to a file.
        if (output && outputdevice(name) != 3) {
            // There is no printer device: printer and screen both mean standard output.
            f.assignstdout();
            result = f.rewrite();
        } else {
            f.assign(name);
            if (!output)
                result = f.reset();
            else if (m == 'A' && existsfile(name))
                result = f.append();
            else
                result = f.rewrite();
        }
    }
    errorcode = result;
    if (result != 0) {
        // Leaves f closed after any failure, including a name or mode that was never tried.
        if (f.isopen()) f.close();
        if (showmessage) showopenerror(name, output ? "OUTPUT" : "INPUT");
    }
    return errorcode;
}

int32_t closetext(textrec& f) {
    return f.close();
}

std::string readtoken(textrec& f) {
    std::string token;
    char32_t c = 0;
    do {
        // Delimiters are skipped first; a file ending there gives an empty token.
        if (!f.readchar(c)) return token;
    } while (isdelimiter(c));
    if (istokenquote(c)) {
        while (f.readchar(c) && !istokenquote(c)) appendutf8(token, c);
        return token;
    }
    appendutf8(token, c);
    while (f.readchar(c) && !isdelimiter(c) && !istokenquote(c)) appendutf8(token, c);
    return token;
}

long double readreal(textrec& f) {
    long double value = 0;
    const std::string word = readnumberword(f);
    // 1E38 is at or above the missing threshold of 1e37 used by the matrices, so a bad number
    // reads as missing.
    if (word.empty() || valreal(word, value) != 0) return 1E38L;
    return value;
}

int32_t readint(textrec& f) {
    int32_t value = 0;
    const std::string word = readnumberword(f);
    if (word.empty() || valinteger(word, value) != 0) return 0;
    return value;
}

std::string readcontinuedline(textrec& f) {
    std::string line = nextfilledline(f);
    // Repeats while the joined line again ends with "," or "-". Example: "a,b," then "c" gives
    // "a,b c".
    while (!line.empty() && (line.back() == ',' || line.back() == '-')) {
        line.back() = ' ';
        line += nextfilledline(f);
    }
    return line;
}

// ---- ttextfile --------------------------------------------------------------------------------

bool ttextfile::open(const std::string& name, char mode, bool sendmsg) {
    // Closing first means a failed open never leaves an earlier file open.
    close();
    const char m = upperletter(mode);
    const std::string direction = m == 'A' ? "APPEND" : isoutputletter(m) ? "OUTPUT" : "INPUT";
    int32_t result = 1;
    if (!name.empty() && (isoutputletter(m) || isinputletter(m))) {
        f.assign(name);
        // 'A' calls append directly, so unlike opentext a missing file makes the open fail.
        result = m == 'A' ? f.append() : isinputletter(m) ? f.reset() : f.rewrite();
    }
    errorcode = result;
    isopen = result == 0;
    if (!isopen && sendmsg) showopenerror(name, direction);
    return isopen;
}

void ttextfile::close() {
    if (f.isopen()) f.close();
    isopen = false;
}

void ttextfile::resettextfile() {
    isopen = f.reset() == 0;
}

}  // namespace gravlin
