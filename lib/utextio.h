// Text files of the library: the text-file record the tokenizers read and the listings write,
// and the line-oriented stream reader and writer. They are the library's only text-file types.
//
// Reading is by bytes. A file that starts with a UTF-16 byte-order mark (little- or big-endian)
// is UTF-16 throughout; otherwise each line is decoded on its own: a line that is valid UTF-8
// is taken as it is, any other line is Windows-1252. A leading UTF-8 byte-order mark is dropped.
// CR LF, LF and CR all end a line. Texts handed out are UTF-8.
//
// Writing is UTF-8 without a byte-order mark, lines ending CR LF.
//
// Failures never throw: every operation leaves its I/O result (0 success; the numbers of
// lib/uioresult.h) in ioresult().
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/uioresult.h"

namespace gravlin {

// ---- Decoding ---------------------------------------------------------------------------------

// Whether bytes are valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isvalidutf8(const std::string& bytes);
// The UTF-8 text of Windows-1252 bytes; the five bytes the code page leaves undefined become
// the control characters of the same value.
std::string windows1252toutf8(const std::string& bytes);
// One line of an 8-bit file: bytes as they are when valid UTF-8, else read as Windows-1252.
std::string decodetextline(const std::string& bytes);
// The Windows-1252 bytes of UTF-8 text, one byte per character; a character the code page
// lacks becomes "?" (the five undefined bytes come back from their control characters).
std::string utf8towindows1252(const std::string& text);
// The UTF-8 text of units UTF-16 code units stored two bytes each at data, little- or
// big-endian; a surrogate pair is one character and an unpaired surrogate becomes U+FFFD.
std::string utf16toutf8(const char* data, std::size_t units, bool bigendian);

// How a file being read is encoded, as its first bytes tell.
enum class textencoding : uint8_t {
    bytes,    // no mark: each line UTF-8 or Windows-1252
    utf8,     // UTF-8 mark (dropped); each line still decoded on its own
    utf16le,  // UTF-16 little-endian mark
    utf16be,  // UTF-16 big-endian mark
};

// The lines of an open file descriptor, decoded as above. The descriptor stays the caller's.
class textlinesource {
public:
    explicit textlinesource(int fd) : fd_(fd) {}

    // The next line as UTF-8 and the line end that closed it ("\r\n", "\n", "\r", or "" for a
    // last line without one). False at the end of the data, or when a read fails (result()
    // then holds the I/O result).
    bool nextline(std::string& line, std::string& ending);
    // The encoding found at the start of the file (known after the first nextline).
    textencoding encoding() const { return encoding_; }
    int32_t result() const { return result_; }

private:
    bool readmore();
    void readmark();
    bool nextbyteline(std::string& line, std::string& ending);
    bool nextwideline(std::string& line, std::string& ending);
    char32_t unitat(std::size_t i) const;
    std::string decodeunits(std::size_t count) const;

    int fd_;
    std::vector<char> raw_;
    std::size_t pos_ = 0;
    bool end_ = false;
    bool started_ = false;
    textencoding encoding_ = textencoding::bytes;
    int32_t result_ = 0;
};

// ---- The text-file record ---------------------------------------------------------------------

// A text file as the runtime's text-file record: a name is assigned, then the file is opened
// for reading (reset), created or emptied (rewrite) or extended (append). Reading hands out
// characters (code points) one by one, each line followed by its line-end characters, or the
// rest of a line at once. Standard output can stand in for a file; closing it flushes and
// leaves it open.
class textrec {
public:
    enum class state : uint8_t { closed, input, output };

    textrec() = default;
    // Closes the file.
    ~textrec();
    textrec(const textrec&) = delete;
    textrec& operator=(const textrec&) = delete;

    // Gives the record a file name (closing an open file first). Names are resolved as every
    // opener resolves them: "\" separates folders too, and an input or append name that does
    // not exist falls back to a file whose name differs only in letter case.
    void assign(const std::string& name);
    // Binds the record to standard output (closing an open file first).
    void assignstdout();
    const std::string& name() const { return name_; }
    bool isstdout() const { return stdout_; }

    // Opens the assigned file for reading from its start (an open file is closed first).
    // Standard output cannot be read: 104. An empty name fails with 1 in every open; it never
    // means standard input or output.
    int32_t reset();
    // Creates the file or empties it, for writing.
    int32_t rewrite();
    // Opens an existing file for writing at its end; 2 when it does not exist.
    int32_t append();
    // Writes what is pending and closes; 103 when not open. The record is closed afterwards in
    // every case.
    int32_t close();

    state mode() const { return state_; }
    bool isopen() const { return state_ != state::closed; }

    // Reading (104 when not open for input). readchar and peekchar give false at the end of
    // the file; peekchar leaves the character to be read.
    bool readchar(char32_t& c);
    bool peekchar(char32_t& c);
    // The rest of the current line, and moves past its line end; "" at the end of the file.
    std::string readln();
    // Whether nothing is left to read (true also when not open for input).
    bool eof();
    // Whether the next character ends a line or the file.
    bool eoln();
    // Skips characters of codes 0-32 (blanks, control characters, line ends), then eof().
    bool seekeof();
    // The encoding found at the start of the file being read.
    textencoding encoding() const;

    // Writing (105 when not open for output): text as it is; writeln adds CR LF.
    void write(const std::string& text);
    void writeln(const std::string& text = "");
    // Hands what is pending to the system; returns the I/O result.
    int32_t flush();

    // The I/O result of the last operation.
    int32_t ioresult() const { return ioresult_; }

private:
    int32_t openoutput(int flags);
    // Whether the record is open for input; ioresult() becomes 0, or tells why not.
    bool readable();
    bool loadline();
    void releasedescriptor();

    std::string name_;
    bool stdout_ = false;
    state state_ = state::closed;
    int fd_ = -1;
    int32_t ioresult_ = 0;
    // Reading: the current line with its line end, and the byte position in it.
    std::optional<textlinesource> source_;
    std::string line_;
    std::size_t linepos_ = 0;
    std::size_t contentlength_ = 0;  // bytes of line_ before its line end
    // Writing: bytes not yet handed to the system.
    std::string pending_;
};

// ---- Stream reader and writer -----------------------------------------------------------------

// Reads a text file line by line.
class tstreamreader {
public:
    tstreamreader() = default;
    // Opens name; see open.
    explicit tstreamreader(const std::string& name) { open(name); }
    ~tstreamreader();
    tstreamreader(const tstreamreader&) = delete;
    tstreamreader& operator=(const tstreamreader&) = delete;

    // Opens name for reading (closing an open file first), resolved as textrec::assign does.
    // Returns the I/O result; 1 for an empty name.
    int32_t open(const std::string& name);
    bool isopen() const { return fd_ >= 0; }
    // The next line without its line end; false (and line "") at the end of the stream, when
    // closed, or when a read fails (ioresult() then tells).
    bool readline(std::string& line);
    std::string readline();
    // Whether no line is left (true when closed).
    bool endofstream();
    textencoding currentencoding() const;
    void close();
    int32_t ioresult() const { return ioresult_; }

private:
    int fd_ = -1;
    int32_t ioresult_ = 0;
    std::optional<textlinesource> source_;
    std::optional<std::string> ahead_;
};

// Writes a text file: UTF-8 without a byte-order mark, lines ending CR LF.
class tstreamwriter {
public:
    tstreamwriter() = default;
    // Opens name; see open.
    tstreamwriter(const std::string& name, bool append) { open(name, append); }
    // Closes the file.
    ~tstreamwriter() { close(); }
    tstreamwriter(const tstreamwriter&) = delete;
    tstreamwriter& operator=(const tstreamwriter&) = delete;

    // Creates or empties name, or with append extends it (creating it when missing). Returns
    // the I/O result; 1 for an empty name.
    int32_t open(const std::string& name, bool append);
    bool isopen() const { return file_.isopen(); }
    void write(const std::string& text) { file_.write(text); }
    void writeline(const std::string& text = "") { file_.writeln(text); }
    // Writes what is pending and closes; returns the I/O result (0 when nothing was open).
    int32_t close();
    int32_t ioresult() const { return file_.ioresult(); }

private:
    textrec file_;
};

}  // namespace gravlin
