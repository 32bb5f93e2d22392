/*
 * Implements line-oriented text input and buffered text output over POSIX file descriptors.
 * textlinesource reads raw chunks, detects a byte-order mark on the first line request, and splits
 * lines on CR, LF or CR LF, giving every line as UTF-8: UTF-16 is transcoded, and byte lines that
 * are not valid UTF-8 are taken as Windows-1252. textrec loads one line at a time (content plus
 * ending) and serves characters, rests of lines and end tests from it; for output it gathers text
 * in a pending buffer written by flush. tstreamreader adds a one-line lookahead for endofstream,
 * and tstreamwriter opens through textrec by append or rewrite.
 */
#include "lib/utextio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "lib/uioresult.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

constexpr std::size_t readchunk = 65536;
constexpr std::size_t writechunk = 65536;

// Code points of the Windows-1252 bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> cp1252high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// An output name only has its separators changed: it names the file to be made.
std::string outputname(const std::string& name) {
    std::string result = name;
    // Backslashes become slashes so names written with either separator reach the POSIX open.
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

// Writes all of bytes to fd; the I/O result.
int32_t writeall(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried, and a short write continues from where it stopped.
        if (put < 0 && errno == EINTR) continue;
        // A full disk is reported as ioresultwritefailed; other errors pass through as their
        // errno.
        if (put < 0) return errno == ENOSPC ? ioresultwritefailed : errno;
        if (put == 0) return ioresultwritefailed;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

}  // namespace

// ---- Decoding ---------------------------------------------------------------------------------

bool isvalidutf8(const std::string& bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        // decodeutf8 takes a byte that starts no valid sequence as one character of one byte.
        const std::size_t start = pos;
        decodeutf8(bytes, pos);
        // A multi-byte lead whose sequence does not decode advanced pos by one byte, which marks
        // the text as invalid.
        if (pos - start == 1) return false;
    }
    return true;
}

std::string windows1252toutf8(const std::string& bytes) {
    std::string text;
    // Each byte above 0x7F becomes two or three UTF-8 bytes, so half again is reserved as a guess.
    text.reserve(bytes.size() + bytes.size() / 2);
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 0x80) {
            text += b;
        } else if (byte < 0xA0) {
            appendutf8(text, cp1252high[byte - 0x80]);
        } else {
            // Bytes 0xA0-0xFF are the Latin-1 code points of the same value.
            appendutf8(text, byte);
        }
    }
    return text;
}

std::string decodetextline(const std::string& bytes) {
    // Pure ASCII is valid UTF-8 and is returned unchanged.
    return isvalidutf8(bytes) ? bytes : windows1252toutf8(bytes);
}

std::string utf8towindows1252(const std::string& text) {
    const auto bytefor = [](char32_t c) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
        for (std::size_t k = 0; k < cp1252high.size(); ++k)
            if (cp1252high[k] == c) return static_cast<char>(0x80 + k);
        // A code point with no byte in the code page becomes '?'.
        return '?';
    };
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) bytes.push_back(bytefor(decodeutf8(text, pos)));
    return bytes;
}

std::string utf16toutf8(const char* data, std::size_t units, bool bigendian) {
    const auto unitat = [data, bigendian](std::size_t i) {
        const auto a = static_cast<unsigned char>(data[2 * i]);
        const auto b = static_cast<unsigned char>(data[2 * i + 1]);
        return bigendian ? char32_t((a << 8) | b) : char32_t(a | (b << 8));
    };
    std::string text;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = unitat(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unitat(i + 1) >= 0xDC00 &&
            unitat(i + 1) <= 0xDFFF) {
            // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (unitat(i + 1) - 0xDC00);
            ++i;
        }
        appendutf8(text, c);  // a lone surrogate becomes U+FFFD
    }
    return text;
}

// ---- textlinesource ---------------------------------------------------------------------------

bool textlinesource::readmore() {
    if (end_) return false;
    if (pos_ > 0) {
        // Consumed bytes are dropped first so the buffer holds only what is still unread; pointers
        // into raw_ are invalid after this.
        raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
    const std::size_t old = raw_.size();
    raw_.resize(old + readchunk);
    ssize_t got = 0;
    do {
        got = ::read(fd_, raw_.data() + old, readchunk);
    } while (got < 0 && errno == EINTR);
    // The speculative growth is trimmed back to the bytes actually read.
    raw_.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got <= 0) {
        end_ = true;
        // End of file (0) leaves result_ as it was; a read error records errno.
        if (got < 0) result_ = errno;
        return false;
    }
    return true;
}

void textlinesource::readmark() {
    started_ = true;
    // Reads until three bytes are present or the file ends, so a mark split across reads is still
    // found.
    while (raw_.size() - pos_ < 3 && readmore()) {
    }
    const auto at = [this](std::size_t k) {
        // 0x100 matches no mark byte, so a short file never matches a mark by accident.
        return pos_ + k < raw_.size() ? static_cast<unsigned char>(raw_[pos_ + k]) : 0x100u;
    };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        encoding_ = textencoding::utf8;
        // The mark is skipped so it never appears in the first line's text.
        pos_ += 3;
    } else if (at(0) == 0xFF && at(1) == 0xFE) {
        encoding_ = textencoding::utf16le;
        pos_ += 2;
    } else if (at(0) == 0xFE && at(1) == 0xFF) {
        encoding_ = textencoding::utf16be;
        pos_ += 2;
    }
}

bool textlinesource::nextline(std::string& line, std::string& ending) {
    if (!started_) readmark();
    if (encoding_ == textencoding::utf16le || encoding_ == textencoding::utf16be)
        return nextwideline(line, ending);
    return nextbyteline(line, ending);
}

bool textlinesource::nextbyteline(std::string& line, std::string& ending) {
    // Bytes already scanned are not rescanned after more data arrives.
    std::size_t scanned = 0;  // bytes after pos_ known to hold no line end
    for (;;) {
        // base is recomputed each pass because readmore compacts and reallocates raw_.
        const char* base = raw_.data() + pos_;
        const std::size_t avail = raw_.size() - pos_;
        std::size_t k = scanned;
        while (k < avail && base[k] != '\r' && base[k] != '\n') ++k;
        // A CR at the end of what is read may be the first half of CR LF.
        const bool waitforlf = k + 1 == avail && base[k] == '\r' && !end_;
        if (k < avail && !waitforlf) {
            const std::size_t endlen =
                base[k] == '\r' && k + 1 < avail && base[k + 1] == '\n' ? 2 : 1;
            line = decodetextline(std::string(base, k));
            ending.assign(base + k, endlen);
            pos_ += k + endlen;
            return true;
        }
        scanned = k;
        if (!end_) {
            readmore();
            continue;
        }
        // At the end of the file with nothing left there is no further line; otherwise the
        // remainder is a last line with an empty ending.
        if (avail == 0) return false;
        line = decodetextline(std::string(base, avail));
        ending.clear();
        pos_ += avail;
        return true;
    }
}

char32_t textlinesource::unitat(std::size_t i) const {
    const auto a = static_cast<unsigned char>(raw_[pos_ + 2 * i]);
    const auto b = static_cast<unsigned char>(raw_[pos_ + 2 * i + 1]);
    return encoding_ == textencoding::utf16le ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
}

std::string textlinesource::decodeunits(std::size_t count) const {
    return utf16toutf8(raw_.data() + pos_, count, encoding_ == textencoding::utf16be);
}

bool textlinesource::nextwideline(std::string& line, std::string& ending) {
    std::size_t scanned = 0;  // code units after pos_ known to hold no line end
    for (;;) {
        const std::size_t avail = (raw_.size() - pos_) / 2;
        std::size_t k = scanned;
        while (k < avail && unitat(k) != U'\r' && unitat(k) != U'\n') ++k;
        const bool waitforlf = k + 1 == avail && unitat(k) == U'\r' && !end_;
        if (k < avail && !waitforlf) {
            const bool crlf = unitat(k) == U'\r' && k + 1 < avail && unitat(k + 1) == U'\n';
            line = decodeunits(k);
            // A single CR or LF unit becomes a one-byte ending of the same character.
            ending = crlf ? "\r\n" : std::string(1, static_cast<char>(unitat(k)));
            pos_ += 2 * (k + (crlf ? 2 : 1));
            return true;
        }
        scanned = k;
        if (!end_) {
            readmore();
            continue;
        }
        if (raw_.size() == pos_) return false;
        // The last line, without a line end; a lone final byte is no whole character.
        line = decodeunits(avail);
        if ((raw_.size() - pos_) % 2 == 1) appendutf8(line, 0xFFFD);
        ending.clear();
        pos_ = raw_.size();
        return true;
    }
}

// ---- textrec ----------------------------------------------------------------------------------

textrec::~textrec() {
    releasedescriptor();
}

void textrec::releasedescriptor() {
    // Pending output is written before the descriptor goes, so a reassign or destruction does not
    // lose it.
    if (state_ == state::output) flush();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = state::closed;
    // All read state is dropped so the next open starts with a fresh source and no leftover line.
    source_.reset();
    line_.clear();
    linepos_ = 0;
    contentlength_ = 0;
    pending_.clear();
}

void textrec::assign(const std::string& name) {
    releasedescriptor();
    name_ = name;
    stdout_ = false;
}

void textrec::assignstdout() {
    releasedescriptor();
    name_.clear();
    stdout_ = true;
}

int32_t textrec::reset() {
    releasedescriptor();
    // Standard output cannot be read; the request fails without touching any file.
    if (stdout_) return ioresult_ = ioresultnotforinput;
    if (name_.empty()) return ioresult_ = 1;
    ioresult_ = openfiledescriptor(resolvefilename(name_), O_RDONLY, false, fd_);
    if (ioresult_ != 0) return ioresult_;
    state_ = state::input;
    source_.emplace(fd_);
    return 0;
}

int32_t textrec::openoutput(int flags) {
    releasedescriptor();
    if (!stdout_) {
        if (name_.empty()) return ioresult_ = 1;
        // Appending opens a file that must exist, so it is found as an input name is.
        const bool append = (flags & O_APPEND) != 0;
        const std::string path = append ? resolvefilename(name_) : outputname(name_);
        ioresult_ = openfiledescriptor(path, flags, !append, fd_);
        if (ioresult_ != 0) return ioresult_;
    }
    state_ = state::output;
    return ioresult_ = 0;
}

int32_t textrec::rewrite() {
    // O_CREAT with O_TRUNC creates a missing file or empties an existing one.
    return openoutput(O_WRONLY | O_CREAT | O_TRUNC);
}

int32_t textrec::append() {
    // Without O_CREAT a missing file makes the open fail.
    return openoutput(O_WRONLY | O_APPEND);
}

int32_t textrec::close() {
    if (state_ == state::closed) return ioresult_ = ioresultnotopen;
    // A flush failure takes precedence over a close failure in the returned result.
    int32_t result = state_ == state::output ? flush() : 0;
    if (fd_ >= 0 && ::close(fd_) != 0 && result == 0) result = errno;
    fd_ = -1;
    // Marked closed first so the releasedescriptor below neither flushes again nor closes the
    // descriptor a second time.
    state_ = state::closed;
    releasedescriptor();
    return ioresult_ = result;
}

bool textrec::readable() {
    if (state_ == state::input) {
        ioresult_ = 0;
        return true;
    }
    ioresult_ = state_ == state::closed ? ioresultnotopen : ioresultnotforinput;
    return false;
}

bool textrec::loadline() {
    if (linepos_ < line_.size()) return true;
    std::string text, ending;
    line_.clear();
    linepos_ = 0;
    contentlength_ = 0;
    if (!source_->nextline(text, ending)) {
        ioresult_ = source_->result();
        return false;
    }
    contentlength_ = text.size();
    // The line ending is kept in line_ so readchar returns it as characters; contentlength_ marks
    // where it starts.
    line_ = std::move(text) + ending;
    return true;
}

bool textrec::readchar(char32_t& c) {
    if (!readable()) return false;
    if (!loadline()) return false;
    c = decodeutf8(line_, linepos_);
    return true;
}

bool textrec::peekchar(char32_t& c) {
    if (!readable()) return false;
    if (!loadline()) return false;
    std::size_t pos = linepos_;
    // Decodes from a copy of the position, so the character stays unread.
    c = decodeutf8(line_, pos);
    return true;
}

std::string textrec::readln() {
    if (!readable()) return "";
    if (!loadline()) return "";
    std::string rest;
    // The ending is excluded from the result but still consumed, so the next read starts on the
    // following line.
    if (linepos_ < contentlength_) rest = line_.substr(linepos_, contentlength_ - linepos_);
    linepos_ = line_.size();
    return rest;
}

bool textrec::eof() {
    if (!readable()) return true;
    // A line made only of a line ending still counts as input, so eof is false before it.
    return !loadline();
}

bool textrec::eoln() {
    if (!readable()) return true;
    // True at a line's ending as well as at the end of the file.
    return !loadline() || linepos_ >= contentlength_;
}

bool textrec::seekeof() {
    if (!readable()) return true;
    while (loadline()) {
        // Bytes of codes 0-32 are whole characters in UTF-8.
        while (linepos_ < line_.size() && static_cast<unsigned char>(line_[linepos_]) <= 32)
            ++linepos_;
        if (linepos_ < line_.size()) return false;
    }
    return true;
}

textencoding textrec::encoding() const {
    return source_ ? source_->encoding() : textencoding::bytes;
}

void textrec::write(const std::string& text) {
    if (state_ != state::output) {
        ioresult_ = state_ == state::closed ? ioresultnotopen : ioresultnotforoutput;
        return;
    }
    pending_ += text;
    // Standard output is shared with everything else the process prints: keep the order.
    ioresult_ = stdout_ || pending_.size() >= writechunk ? flush() : 0;
}

void textrec::writeln(const std::string& text) {
    // Lines always end in CR LF, on every platform.
    write(text + "\r\n");
}

int32_t textrec::flush() {
    if (state_ != state::output) return ioresult_ = ioresultnotforoutput;
    const int32_t result = writeall(stdout_ ? STDOUT_FILENO : fd_, pending_);
    // Pending text is discarded even when the write fails, so a failed batch is not retried.
    pending_.clear();
    return ioresult_ = result;
}

// ---- tstreamreader ----------------------------------------------------------------------------

tstreamreader::~tstreamreader() {
    close();
}

int32_t tstreamreader::open(const std::string& name) {
    close();
    // Opening closes any earlier stream first; an empty name then gives result 1 and leaves the
    // reader closed.
    if (name.empty()) return ioresult_ = 1;
    ioresult_ = openfiledescriptor(resolvefilename(name), O_RDONLY, false, fd_);
    if (ioresult_ == 0) source_.emplace(fd_);
    return ioresult_;
}

bool tstreamreader::readline(std::string& line) {
    line.clear();
    // A line fetched by endofstream is handed out first.
    if (ahead_) {
        line = std::move(*ahead_);
        ahead_.reset();
        return true;
    }
    if (!source_) return false;
    std::string ending;
    if (source_->nextline(line, ending)) return true;
    ioresult_ = source_->result();
    // On failure the line is left empty and ioresult_ holds the source's result.
    line.clear();
    return false;
}

std::string tstreamreader::readline() {
    std::string line;
    readline(line);
    return line;
}

bool tstreamreader::endofstream() {
    if (ahead_) return false;
    std::string line;
    if (!readline(line)) return true;
    // The line is stored so the next readline returns it instead of skipping it.
    ahead_ = std::move(line);
    return false;
}

textencoding tstreamreader::currentencoding() const {
    return source_ ? source_->encoding() : textencoding::bytes;
}

void tstreamreader::close() {
    source_.reset();
    ahead_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// ---- tstreamwriter ----------------------------------------------------------------------------

int32_t tstreamwriter::open(const std::string& name, bool append) {
    file_.assign(name);
    // Appends only when the file exists; otherwise rewrite creates it, since textrec's append
    // would fail on a missing file.
    if (append && !name.empty() && ::access(resolvefilename(name).c_str(), F_OK) == 0)
        return file_.append();
    return file_.rewrite();
}

int32_t tstreamwriter::close() {
    // Closing a writer that is not open reports 0, not textrec's "not open" result.
    return file_.isopen() ? file_.close() : 0;
}

}  // namespace gravlin
