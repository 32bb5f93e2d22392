/*
 * Loads and saves the dataset-bound matrices by handing each call to the owned dataset object.
 * Where that call has no result of its own, success is reported as errorcode == 0. Also splits a
 * line of delimited text into a string list: the delimiter set is cut into UTF-8 characters, every
 * further delimiter is rewritten to the first, and the line is scanned field by field.
 * Double-quoted fields go to a helper that turns doubled quotes into one.
 */
#include "datasets/utmatds.h"

#include <vector>

#include "lib/ukeys.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

// The characters of text, each as its bytes, cut where decodeutf8 cuts them.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> result;
    // decodeutf8 moves i past one character, so the substring from start to i is that character's
    // whole byte sequence.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        decodeutf8(text, i);
        result.push_back(text.substr(start, i - start));
    }
    return result;
}

std::string replaceall(std::string text, const std::string& from, const std::string& to) {
    // An empty from would match everywhere, and from == to would change nothing, so both return
    // the text as given.
    if (from.empty() || from == to) return text;
    for (std::size_t p = text.find(from); p != std::string::npos;
         p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

// A quoted field from the opening quote at p: up to the next lone quote, "" giving one quote;
// the rest of the text when no quote closes it. p ends after the closing quote.
std::string quotedfield(const std::string& text, std::size_t& p) {
    std::string field;
    // Skips the opening quote.
    ++p;
    while (p < text.size()) {
        if (text[p] != '"') {
            field += text[p++];
        } else if (p + 1 < text.size() && text[p + 1] == '"') {
            field += '"';
            p += 2;
        } else {
            ++p;
            break;
        }
    }
    return field;
}

}  // namespace

// ---- tsmatds -------------------------------------------------------------------------------

bool tsmatds::loadhdr(const std::string& fn) {
    return ds.loadhdr(fn, *this, '?');
}

bool tsmatds::load(const std::string& fn) {
    return ds.load(fn, *this, '?');
}

bool tsmatds::loaddat(const std::string& fn) {
    // Cleared first, so a failure left over from an earlier call does not fail this load.
    errorcode = 0;
    return ds.loadmat(*this, fn);
}

bool tsmatds::savedat(const std::string& fn, bool respectdsl) {
    const std::string name = trim(fn);
    // A blank name keeps ds.outfn, the name written last.
    if (!name.empty()) ds.outfn = name;
    ds.savemat(*this, respectdsl);
    return errorcode == 0;
}

bool tsmatds::savehdr(const std::string& fn) {
    // Returns ds.savehdr's own result rather than errorcode.
    return ds.savehdr(fn, *this, nodt);
}

bool tsmatds::savehdr(const std::string& fn, int32_t version) {
    ds.savehdr(fn, *this, version, nodt);
    return errorcode == 0;
}

bool tsmatds::save(const std::string& fn, datatype outdt) {
    ds.save(fn, *this, outdt);
    return errorcode == 0;
}

bool tsmatds::savedsl(const std::string& fn, datatype outdt) {
    return ds.savedsl(fn, *this, outdt);
}

// ---- tsmat3ds ------------------------------------------------------------------------------

bool tsmat3ds::loadhdr(const std::string& fn) {
    ds.loadhdr(fn, *this, '?');
    return errorcode == 0;
}

bool tsmat3ds::load(const std::string& fn) {
    ds.load(fn, *this, '?');
    return errorcode == 0;
}

bool tsmat3ds::loaddat(const std::string& fn) {
    ds.loadmat(*this, fn);
    return errorcode == 0;
}

bool tsmat3ds::savehdr(const std::string& fn) {
    ds.savehdr(fn, *this, nodt);
    return errorcode == 0;
}

bool tsmat3ds::savehdrdsl(const std::string& fn) {
    ds.savehdrdsl(fn, *this, nodt);
    return errorcode == 0;
}

bool tsmat3ds::save(const std::string& fn) {
    ds.save(fn, *this, nodt);
    return errorcode == 0;
}

bool tsmat3ds::savedsl(const std::string& fn) {
    ds.savedsl(fn, *this, nodt);
    return errorcode == 0;
}

// ---- timatds -------------------------------------------------------------------------------

bool timatds::loadhdr(const std::string& fn) {
    ds.loadhdr(fn, *this, '?');
    return errorcode == 0;
}

bool timatds::load(const std::string& fn) {
    ds.load(fn, *this, '?');
    return errorcode == 0;
}

bool timatds::loaddat(const std::string& fn) {
    // Cleared first, as in tsmatds::loaddat.
    errorcode = 0;
    ds.loadmat(*this, fn);
    return errorcode == 0;
}

bool timatds::savedat(const std::string& fn) {
    // datafilename turns the given name, or the last one when fn is empty, into the data file's
    // name.
    ds.outfn = datafilename(fn.empty() ? ds.outfn : fn);
    ds.savemat(*this, false);
    return errorcode == 0;
}

bool timatds::savehdr(const std::string& fn) {
    ds.savehdr(fn, *this, nodt);
    return errorcode == 0;
}

bool timatds::save(const std::string& fn) {
    ds.save(fn, *this, nodt);
    return errorcode == 0;
}

// ---- splitdelimited ------------------------------------------------------------------------

void splitdelimited(tstringlist& list, const std::string& text, const std::string& delims) {
    const std::vector<std::string> chars = characters(delims);
    // An empty delims splits on blanks.
    const std::string delimiter = chars.empty() ? std::string(" ") : chars.front();
    std::size_t first = 0;
    // The list's delimiter is the code point of that first character, decoded from the start of
    // its bytes.
    list.setdelimiter(decodeutf8(delimiter, first));
    std::string s = text;
    // Every other delimiter becomes the first, so the scan below checks only one; delims ",;" turn
    // "a;b" into "a,b".
    for (std::size_t k = 1; k < chars.size(); ++k) s = replaceall(s, chars[k], delimiter);

    list.clear();
    std::size_t p = 0;
    // Compares whole byte sequences, so a multi-byte delimiter matches as one character.
    const auto atdelimiter = [&] { return s.compare(p, delimiter.size(), delimiter) == 0; };
    while (p < s.size()) {
        if (s[p] == '"') {
            // quotedfield leaves p after the closing quote; any text up to the next delimiter is
            // read on the next pass as a field of its own.
            list.add(quotedfield(s, p));
        } else {
            const std::size_t start = p;
            while (p < s.size() && !atdelimiter()) ++p;
            list.add(s.substr(start, p - start));
        }
        // One delimiter is consumed after each field, so two in a row leave an empty field between
        // them: "a,,b" gives a, an empty field, then b.
        if (p < s.size() && atdelimiter()) {
            p += delimiter.size();
            // The loop would end without another field after a trailing delimiter, so "a," gets
            // its empty last field here.
            if (p == s.size()) list.add("");
        }
    }
}

}  // namespace gravlin
