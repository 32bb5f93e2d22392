// The tokenizers the text formats are read with:
// - parser, a scanner driven by character sets (delimiters, stand-alone characters, line ends)
//   with quotes and optional upper-casing, plus a word cutter independent of the sets;
// - fparser, a parser bound to a text file;
// - Tquickparser, the words of one line split by the comma-text rule;
// - tparser, the items of one line split at separator characters, quotes kept.
// Texts are UTF-8 and the scanners work on characters (code points); a character set holds
// code points 0-255, and a character above 255 belongs to none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/ustringlist.h"
#include "lib/utextio.h"

namespace gravlin {

class parser {
public:
    // The default sets (defaultdelimiters, defaultstandalone, line ends LF and CR, nothing
    // ignored) with upper-casing on.
    parser();
    // The given sets and upper-casing. The buffer starts empty, lastchar character 0.
    parser(const charset& delimiters, const charset& ignore, const charset& standalone,
           const charset& newline, bool uppercase);
    virtual ~parser() = default;

    char32_t lastchar = 0;       // the character last taken; 0 when the buffer was empty
    std::string onedelim = " ";  // put after a token that is put back
    std::string onenewline = "\r";
    std::string lasttoken;       // the last token scanned
    charset delimiters;          // separate tokens
    charset standalone;          // form a token by themselves
    charset ignore;              // kept; no operation consults it
    charset newline;             // end a line: an empty token
    bool uppercase = true;       // a-z are upper-cased as they are taken
    bool repeatnewline = false;  // kept; no operation consults it
    bool repeatstandalone = false;
    bool standalonefound = false;  // the last token was a stand-alone character
    // A quoted token ends only at the quote kind it opened with (or the buffer's end). Off, as
    // it starts, a quoted token ends at the next double quote or apostrophe of either kind.
    // Readers of quoted labels such as "O'Brien" turn it on.
    bool samequote = false;

    // Takes the first character of the buffer into lastchar (upper-cased, a-z only, when
    // uppercase is on) and returns it; character 0 when the buffer is empty. The scanner always
    // takes its characters through this one; fparser has a file-refilling one of its own.
    char32_t nextchar();

    // The next token: delimiters are skipped; a stand-alone character is a token by itself
    // (standalonefound); a line-end character gives an empty token; a token opened by a double
    // quote or apostrophe runs to the next quote (see samequote) or the end, the closing quote
    // consumed and no quote returned; any other token runs to the end or to a delimiter,
    // stand-alone or line-end character, which stays in the buffer. An empty buffer gives "".
    // The result is lasttoken cut to 255 characters.
    std::string nexttoken();
    // Scans one token with "-" out of the stand-alone set (restored afterwards) and converts it
    // with parsetyped (lib/unumtext.h) into v; returns convstatus.
    int32_t parsevalue(typedvar v, char32_t typeletter, bool warn);
    // The next token as an Integer; 0, without a message, when it is not one.
    int32_t nextinteger();
    // Puts lasttoken back: the buffer becomes lasttoken + two blanks + the buffer.
    void replacetoken();
    // The buffer becomes s + a blank + the buffer.
    void prependbuffer(const std::string& s);
    void setbuffer(const std::string& s);
    // The text still to be scanned.
    std::string getbuffer() const;
    // At the end of f (trailing white space ignored) the buffer becomes empty; otherwise the
    // next line, trimmed of blanks, commas and semicolons and then of white space and control
    // characters at both ends.
    void readbufferfromfile(textrec& f);
    // Trims white space and control characters from both ends of the buffer (keeping the
    // result) and tells whether nothing is left.
    bool bufferisempty();

    // The word cutter, independent of the sets. getnextword cuts the buffer at its first blank,
    // comma or TAB: the part before becomes lasttoken and the rest, without leading white
    // space, the buffer; without such a separator the whole buffer is the word and the buffer
    // empties. A separator at the very start gives an empty word.
    void getnextword();
    std::string nextword();
    // The n-th word (from 1), or "" beyond the last; the buffer is left as it was.
    std::string nthtoken(int32_t n);
    // How many words getnextword yields until the buffer is empty; the buffer is left as it was.
    int32_t numtokens();

    // Empties the buffer and lasttoken; lastchar becomes character 0.
    void clear();
    // Gives up the buffer; the owner then destroys the object.
    void done();

protected:
    // Whether nothing is left to scan.
    bool atend() const { return pos_ >= buf_.size(); }

private:
    static bool member(const charset& set, char32_t c) { return c < 256 && set.test(c); }
    void puttextback(const std::string& front, const std::string& gap);
    void putcharback();

    // The buffer is consumed from the front through a read position, so that scanning a long
    // line costs time in proportion to its length.
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t lastcharbytes_ = 0;  // UTF-8 length of the character last taken
};

class fparser : public parser {
public:
    // A parser with the default sets and no file bound; its buffer is filled by the caller.
    fparser() = default;
    // A parser with the default sets bound to f, which is open and stays the caller's: the
    // parser reads from it but never closes it when destroyed.
    explicit fparser(textrec& f) : fpf_(&f) {}
    // Closes a file that openfile opened.
    ~fparser() override;

    // Opens name for reading as the bound file (opentext with mode "r" and its message);
    // returns errorcode.
    int32_t openfile(const std::string& name);
    // Closes the bound file; returns the I/O result (103 when there is none).
    int32_t closef();
    // The bound file (nullptr when none).
    textrec* fpf() const { return fpf_; }

    // The buffer becomes the next line of the bound file followed by CR LF; empty at the end.
    void readbuffer();
    // Refills the buffer with readbuffer when it is empty, then takes a character as the
    // parser's nextchar does. A member beside the parser's: nexttoken never refills by itself.
    char32_t nextchar();
    // Closes a file that openfile opened, then gives up the buffer; a shared file stays open.
    void done();

private:
    std::unique_ptr<textrec> own_;
    textrec* fpf_ = nullptr;
};

class Tquickparser {
public:
    // An empty word list whose delimiter character is TAB; delims TAB, blank, comma. In the
    // older build delims reads blank, comma, TAB and the list keeps its "," delimiter.
    Tquickparser();
    virtual ~Tquickparser() = default;

    std::string lastword;    // the word last taken, at most 255 characters
    std::string delims;      // kept; the comma-text rule splits the lines
    bool uppercase = false;  // kept; no operation consults it

    // The words of the current line (those not yet taken).
    const tstringlist& buffer();

    // The words of line by the comma-text rule (tstringlist::setcommatext).
    void setbuffer(const std::string& line);
    // The words left, in comma-text notation.
    std::string getbuffer();
    // Removes and returns the first word (kept, cut to 255 characters, as lastword); "" when
    // the list is empty.
    std::string getnextword();
    std::string nextword() { return getnextword(); }
    // Puts lastword back at the front of the list.
    void putbacklastword();
    // The next word as an Integer (Val); -1, without a message, when it is not one.
    int32_t getnextint();
    // Skips to the next line of f that is not blank and takes its words; the end of the file
    // or a read failure empties the list. True when the list holds a word.
    virtual bool readbuffer(textrec& f);
    // The same for a stream reader: lines that are empty once trimmed are skipped.
    virtual bool readbuffer(tstreamreader& sr);
    bool bufferisempty() const { return count() == 0; }
    int32_t count() const { return list_.count() - first_; }
    // Every word equal to old, ignoring case as the list's lookup does, becomes new; nothing
    // when new itself equals old that way.
    void recode(const std::string& oldword, const std::string& newword);
    // Sets the list's delimiter character; the comma-text rule does not use it.
    void setdelimiter(char32_t c) { list_.setdelimiter(c); }

private:
    void compact();

    // Taken words stay in the list before first_ until the list is next rebuilt, so that taking
    // the words of a long line one by one costs time in proportion to its length.
    tstringlist list_;
    int32_t first_ = 0;
};

class tparser {
public:
    tparser();

    charset seps;    // TAB, blank, comma, semicolon
    charset whites;  // blank
    std::string lasttoken;
    int32_t idx = -1;     // the item last handed out; -1 before the first
    bool dequote = true;  // kept; token always removes enclosing double quotes

    // The items of line (ExtractStrings(seps, whites, line)); idx becomes -1.
    void setbuffer(const std::string& line);
    // Item i (from 0) without one pair of enclosing double quotes (stripenclosing), kept as
    // lasttoken; "" beyond the last item.
    std::string token(int32_t i);
    // The item after idx.
    std::string nexttoken();
    // The item after idx from a stream of lines: when every item of the line has been handed
    // out, the next line becomes the buffer first (also on the first call, when no line has
    // been read). After the last item of each line one "" is handed out; at the end of the
    // stream every call gives "".
    std::string nexttoken(tstreamreader& sr);
    int32_t ntokens() const { return fbuffer.count(); }
    // The items in comma-text notation.
    std::string getbuffer() const { return fbuffer.commatext(); }

    tstringlist fbuffer;
};

}  // namespace gravlin
