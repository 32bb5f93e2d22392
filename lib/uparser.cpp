/*
 * Splits text into tokens and words. parser keeps a UTF-8 buffer and a read position: nextchar
 * decodes one code point, upper-casing a-z, and nexttoken skips delimiters, then takes one
 * standalone character, a quoted run or a run up to the next separator. getnextword is a second
 * cutter that splits on blanks, commas and TABs, and nthtoken and numtokens restore the position
 * afterwards. fparser refills the buffer from its file a line at a time when nextchar runs out;
 * Tquickparser holds a line as a string list read from first_ and compacted only on demand;
 * tparser splits a line with ExtractStrings and walks it by index.
 */
#include "lib/uparser.h"

#include "lib/uruntime.h"
#include "lib/utextfile.h"

namespace gravlin {

namespace {

// Each byte of chars becomes a member, so a multi-byte character adds its separate bytes.
charset setof(const std::string& chars) {
    charset set;
    for (unsigned char c : chars) set.set(c);
    return set;
}

// White space and control characters, as the runtime's Trim removes them.
bool istrimmed(char c) {
    // The unsigned cast keeps the bytes of multi-byte characters, which are above 127, out of the
    // trimmed range.
    return static_cast<unsigned char>(c) <= 32;
}

bool isquotechar(char32_t c) {
    return c == U'"' || c == U'\'';
}

// Tokens and words are cut to this many characters by utf8copy.
constexpr int64_t shortstringlength = 255;

}  // namespace

// ---- parser -----------------------------------------------------------------------------------

parser::parser() : parser(defaultdelimiters, charset(), defaultstandalone, setof("\n\r"), true) {}

parser::parser(const charset& delimiters, const charset& ignore, const charset& standalone,
               const charset& newline, bool uppercase)
    : delimiters(delimiters),
      standalone(standalone),
      ignore(ignore),
      newline(newline),
      uppercase(uppercase) {}

// At the end, lastchar and lastcharbytes_ both become 0; nexttoken's taken() reads that as the end
// of the buffer.
char32_t parser::nextchar() {
    if (atend()) {
        lastchar = 0;
        lastcharbytes_ = 0;
        return lastchar;
    }
    const std::size_t start = pos_;
    char32_t c = decodeutf8(buf_, pos_);
    lastcharbytes_ = pos_ - start;
    if (uppercase && c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    lastchar = c;
    return lastchar;
}

void parser::putcharback() {
    // Steps back over exactly the bytes of the last character. The buffer keeps the capital, so
    // getbuffer afterwards shows a put-back letter upper-cased.
    pos_ -= lastcharbytes_;
    // Only a-z change when taken, and their capitals take the same single byte.
    if (lastcharbytes_ == 1) buf_[pos_] = static_cast<char>(lastchar);
}

std::string parser::nexttoken() {
    lasttoken.clear();
    // The qualified calls use parser's own nextchar even in an fparser, so a token ends at the end
    // of the buffer and never reads on into the file's next line.
    parser::nextchar();
    standalonefound = false;
    const auto taken = [this] { return lastcharbytes_ > 0; };
    while (taken() && member(delimiters, lastchar)) parser::nextchar();
    if (!taken()) {
        // the end of the buffer: an empty token
    } else if (member(standalone, lastchar)) {
        // A standalone character is a token by itself; standalonefound lets the caller tell "/"
        // from a word.
        appendutf8(lasttoken, lastchar);
        standalonefound = true;
    } else if (member(newline, lastchar)) {
        // a line end: an empty token
    } else if (isquotechar(lastchar)) {
        // The quotes are dropped and delimiters inside are kept. With samequote only the opening
        // quote closes; otherwise either quote does. An unclosed quote runs to the end of the
        // buffer.
        const char32_t opener = lastchar;
        while (parser::nextchar(), taken()) {
            if (samequote ? lastchar == opener : isquotechar(lastchar)) break;
            appendutf8(lasttoken, lastchar);
        }
    } else {
        appendutf8(lasttoken, lastchar);
        while (parser::nextchar(), taken()) {
            if (member(delimiters, lastchar) || member(standalone, lastchar) ||
                member(newline, lastchar)) {
                // The stopping character is read again by the next call, so "a/b" gives "a", "/",
                // "b".
                putcharback();
                break;
            }
            appendutf8(lasttoken, lastchar);
        }
    }
    // Only the returned copy is cut; lasttoken keeps the whole token.
    return utf8copy(lasttoken, 1, shortstringlength);
}

int32_t parser::parsevalue(typedvar v, char32_t typeletter, bool warn) {
    const charset previous = standalone;
    // Without '-' as a standalone character, "-5" stays one token. The old set is restored before
    // the conversion.
    standalone.reset('-');
    const std::string token = nexttoken();
    standalone = previous;
    return parsetyped(token, v, typeletter, warn);
}

int32_t parser::nextinteger() {
    int32_t value = 0;
    // Invalid text gives value 0, the same as the token "0".
    parseinteger(nexttoken(), value, false, 0);
    return value;
}

void parser::puttextback(const std::string& front, const std::string& gap) {
    // The text already read is dropped and reading starts again at position 0.
    setbuffer(front + gap + getbuffer());
}

void parser::replacetoken() {
    puttextback(lasttoken, onedelim + onedelim);
}

void parser::prependbuffer(const std::string& s) {
    puttextback(s, onedelim);
}

void parser::setbuffer(const std::string& s) {
    buf_ = s;
    pos_ = 0;
}

std::string parser::getbuffer() const {
    return buf_.substr(pos_);
}

void parser::readbufferfromfile(textrec& f) {
    static const charset edges = setof(" ,;");
    // At the file's end the buffer becomes empty. Otherwise the line loses blanks, commas and
    // semicolons at its edges, then trimmed characters.
    if (f.seekeof()) {
        setbuffer("");
        return;
    }
    setbuffer(trim(trimset(f.readln(), edges)));
}

bool parser::bufferisempty() {
    while (pos_ < buf_.size() && istrimmed(buf_[pos_])) ++pos_;
    while (buf_.size() > pos_ && istrimmed(buf_.back())) buf_.pop_back();
    return atend();
}

void parser::getnextword() {
    // The separator is consumed and trimmed bytes after it are skipped, so "a, b" gives "a" then
    // "b", but "a ,b" gives "a", then an empty word at the comma.
    const std::size_t cut = buf_.find_first_of(" ,\t", pos_);
    if (cut == std::string::npos) {
        lasttoken = buf_.substr(pos_);
        pos_ = buf_.size();
        return;
    }
    lasttoken = buf_.substr(pos_, cut - pos_);
    pos_ = cut + 1;
    while (pos_ < buf_.size() && istrimmed(buf_[pos_])) ++pos_;
}

std::string parser::nextword() {
    getnextword();
    return lasttoken;
}

std::string parser::nthtoken(int32_t n) {
    // The word cutter only moves the read position, so the buffer comes back by restoring it.
    const std::size_t start = pos_;
    const std::string before = lasttoken;
    std::string word;
    // Fewer than n words left, or n <= 0, gives "".
    for (int32_t k = 1; k <= n && !atend(); ++k) {
        getnextword();
        if (k == n) word = lasttoken;
    }
    pos_ = start;
    lasttoken = before;
    return word;
}

int32_t parser::numtokens() {
    const std::size_t start = pos_;
    const std::string before = lasttoken;
    int32_t count = 0;
    for (; !atend(); ++count) getnextword();
    pos_ = start;
    lasttoken = before;
    return count;
}

void parser::clear() {
    setbuffer("");
    lasttoken.clear();
    lastchar = 0;
    lastcharbytes_ = 0;
}

void parser::done() {
    clear();
    buf_.shrink_to_fit();
}

// ---- fparser ----------------------------------------------------------------------------------

fparser::~fparser() = default;  // own_ closes the file openfile opened

int32_t fparser::openfile(const std::string& name) {
    // A new record replaces any earlier one that own_ held.
    own_ = std::make_unique<textrec>();
    fpf_ = own_.get();
    return opentext(*fpf_, name, 'r', true);
}

int32_t fparser::closef() {
    return fpf_ != nullptr ? closetext(*fpf_) : ioresultnotopen;
}

void fparser::readbuffer() {
    if (fpf_ == nullptr || fpf_->eof()) {
        setbuffer("");
        return;
    }
    // The appended line end belongs to the default newline set, so it ends the line's last token
    // and then gives an empty token.
    setbuffer(fpf_->readln() + "\r\n");
}

char32_t fparser::nextchar() {
    // At the file's end the buffer stays empty, and parser::nextchar then reports the end.
    if (atend()) readbuffer();
    return parser::nextchar();
}

void fparser::done() {
    if (own_ && own_->isopen()) own_->close();
    parser::done();
}

// ---- Tquickparser -----------------------------------------------------------------------------

Tquickparser::Tquickparser() {
    if (olderbuild) {
        delims = " ,\t";
    } else {
        delims = "\t ,";
        list_.setdelimiter(U'\t');
    }
}

void Tquickparser::compact() {
    // Copies the unread words, with the same case rule and delimiter, only when the whole buffer
    // is asked for, so getnextword stays cheap.
    if (first_ == 0) return;
    tstringlist rest;
    rest.setcasesensitive(list_.casesensitive());
    rest.setdelimiter(list_.delimiter());
    for (int32_t i = first_; i < list_.count(); ++i) rest.add(list_[i]);
    list_ = rest;
    first_ = 0;
}

const tstringlist& Tquickparser::buffer() {
    compact();
    return list_;
}

void Tquickparser::setbuffer(const std::string& line) {
    list_.setcommatext(line);
    first_ = 0;
}

std::string Tquickparser::getbuffer() {
    compact();
    return list_.commatext();
}

std::string Tquickparser::getnextword() {
    if (count() == 0) return "";
    lastword = utf8copy(list_[first_], 1, shortstringlength);
    ++first_;
    // After the last word the list is emptied, so first_ never points past it.
    if (first_ == list_.count()) {
        list_.clear();
        first_ = 0;
    }
    return lastword;
}

void Tquickparser::putbacklastword() {
    // Writes lastword back into the slot just read; at first_ 0 it is inserted at the front
    // instead.
    if (first_ > 0) {
        --first_;
        list_.setstrings(first_, lastword);
    } else {
        list_.insert(0, lastword);
    }
}

int32_t Tquickparser::getnextint() {
    int32_t value = 0;
    // -1 marks a word that is not an integer, so a real -1 cannot be told apart.
    return valinteger(getnextword(), value) == 0 ? value : -1;
}

bool Tquickparser::readbuffer(textrec& f) {
    if (f.seekeof()) {
        setbuffer("");
        return false;
    }
    const std::string line = f.readln();
    // A read error leaves an empty buffer and gives false.
    setbuffer(f.ioresult() == 0 ? line : "");
    return count() > 0;
}

bool Tquickparser::readbuffer(tstreamreader& sr) {
    std::string line;
    while (sr.readline(line)) {
        // Blank lines are skipped; false comes only when the reader has no more lines.
        if (trim(line).empty()) continue;
        setbuffer(line);
        return count() > 0;
    }
    setbuffer("");
    return false;
}

void Tquickparser::recode(const std::string& oldword, const std::string& newword) {
    const bool casesensitive = list_.casesensitive();
    // Only unread words, from first_ on, are rewritten, under the list's case rule.
    if (samestring(newword, oldword, casesensitive)) return;
    for (int32_t i = first_; i < list_.count(); ++i)
        if (samestring(list_[i], oldword, casesensitive)) list_.setstrings(i, newword);
}

// ---- tparser ----------------------------------------------------------------------------------

tparser::tparser() : seps(setof("\t ,;")), whites(setof(" ")) {}

void tparser::setbuffer(const std::string& line) {
    fbuffer.clear();
    ExtractStrings(seps, whites, line, fbuffer);
    // -1 makes the first nexttoken read token 0.
    idx = -1;
}

std::string tparser::token(int32_t i) {
    lasttoken = i >= 0 && i < ntokens() ? stripenclosing(fbuffer[i], U'"') : "";
    return lasttoken;
}

std::string tparser::nexttoken() {
    return token(++idx);
}

std::string tparser::nexttoken(tstreamreader& sr) {
    // With 2 tokens, idx goes 0 and 1, then the next call returns token(2) = "" with idx 2, and
    // only the call after that reads a new line.
    if (idx >= ntokens() || (idx < 0 && ntokens() == 0)) setbuffer(sr.readline());
    return nexttoken();
}

}  // namespace gravlin
