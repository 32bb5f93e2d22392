/*
 * Implements the string list as a vector of texts with bounds-checked index access, lookup through
 * samestring, and conversion to and from comma text. Each indexed operation first calls checkindex
 * with the limit it allows, so a bad index throws before the vector is touched. commatext and
 * setcommatext use the same blank rule (bytes 1 to 32), so a written item quoted for blanks,
 * commas or quotes reads back as one item. ExtractStrings appends to the caller's list rather than
 * replacing it.
 */
#include "lib/ustringlist.h"

#include <stdexcept>

#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

// limit is exclusive: insert passes count() + 1 so that index count (append) is accepted, and the
// others pass count(). Example: with 3 entries insert accepts 0..3 and strings accepts 0..2.
void tstringlist::checkindex(int32_t index, int32_t limit) const {
    if (index < 0 || index >= limit)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

int32_t tstringlist::add(const std::string& s) {
    items_.push_back(s);
    return count() - 1;
}

void tstringlist::insert(int32_t index, const std::string& s) {
    checkindex(index, count() + 1);
    items_.insert(items_.begin() + index, s);
}

void tstringlist::remove(int32_t index) {
    checkindex(index, count());
    items_.erase(items_.begin() + index);
}

const std::string& tstringlist::strings(int32_t index) const {
    checkindex(index, count());
    // checkindex has ruled out negative indexes, so the cast to size_t cannot wrap.
    return items_[static_cast<size_t>(index)];
}

void tstringlist::setstrings(int32_t index, const std::string& s) {
    checkindex(index, count());
    items_[static_cast<size_t>(index)] = s;
}

int32_t tstringlist::indexof(const std::string& s) const {
    // Linear scan that stops at the first match, so with duplicates the lowest index is returned;
    // casesensitive_ is read on each comparison.
    for (int32_t i = 0; i < count(); ++i)
        if (samestring(items_[static_cast<size_t>(i)], s, casesensitive_)) return i;
    return -1;
}

// ---- Comma text -------------------------------------------------------------------------------

namespace {

bool iscommablank(char c) {
    // The cast keeps bytes above 127 out of the blank range on platforms where char is signed; 0
    // is excluded because setcommatext treats it as the end of the text.
    const auto b = static_cast<unsigned char>(c);
    return b >= 1 && b <= 32;
}

// An empty item needs no quotes here; commatext handles a lone empty item itself.
bool needsquotes(const std::string& item) {
    for (char c : item)
        if (iscommablank(c) || c == ',' || c == '"') return true;
    return false;
}

// The quoted item that starts at text[p] (a double quote); p moves past its closing quote.
std::string quoteditem(const std::string& text, std::size_t end, std::size_t& p) {
    std::string item;
    ++p;
    while (p < end) {
        if (text[p] != '"') {
            item += text[p++];
        } else if (p + 1 < end && text[p + 1] == '"') {
            item += '"';
            p += 2;
        } else {
            // The closing quote is consumed so the caller resumes after it; without one, the item
            // runs to end.
            ++p;
            break;
        }
    }
    return item;
}

}  // namespace

std::string tstringlist::commatext() const {
    // Without this case the list holding one empty entry would be written as an empty text, which
    // reads back as an empty list.
    if (items_.size() == 1 && items_[0].empty()) return "\"\"";
    std::string text;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) text += ',';
        const std::string& item = items_[i];
        if (!needsquotes(item)) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

void tstringlist::setcommatext(const std::string& text) {
    clear();
    // find gives npos when there is no 0 byte, so min falls back to the text size.
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t p = 0;
    const auto skipblanks = [&] {
        while (p < end && iscommablank(text[p])) ++p;
    };
    skipblanks();
    while (p < end) {
        if (text[p] == '"') {
            add(quoteditem(text, end, p));
        } else {
            const std::size_t start = p;
            while (p < end && !iscommablank(text[p]) && text[p] != ',') ++p;
            add(text.substr(start, p - start));
        }
        skipblanks();
        if (p < end && text[p] == ',') {
            // A comma that is the last character would otherwise end the loop without its empty
            // item: "a," gives a and an empty item, while "a, " gives only a.
            if (p + 1 == end) add("");
            ++p;
            skipblanks();
        }
    }
}

// ---- ExtractStrings ---------------------------------------------------------------------------

int32_t ExtractStrings(const charset& separators, const charset& whitespace,
                       const std::string& content, tstringlist& strings) {
    // The quote marks are put in ends so the scan stops on them and can toggle quoting instead of
    // passing over them.
    charset ends = separators;
    for (unsigned char c : std::string("\r\n'\"")) ends.set(c);
    charset skips = whitespace;
    skips.set('\r');
    skips.set('\n');
    const std::size_t n = std::min(content.find('\0'), content.size());
    // decodeutf8 yields code points, and only those below 256 can be tested against a charset.
    const auto member = [](const charset& set, char32_t c) { return c < 256 && set.test(c); };
    // The character at pos, and the position after it.
    const auto at = [&](std::size_t pos, std::size_t& next) {
        next = pos;
        return decodeutf8(content, next);
    };
    int32_t added = 0;
    std::size_t tail = 0, next = 0;
    char32_t quotechar = 0;
    while (tail < n) {
        while (tail < n && member(skips, at(tail, next))) tail = next;
        const std::size_t head = tail;
        while (tail < n) {
            const char32_t c = at(tail, next);
            // Inside a quoted run every character but the matching quote is taken. Example: with
            // separator ',' the content a'b,c'd,e gives the items a'b,c'd and e.
            if ((quotechar != 0 && c != quotechar) || !member(ends, c)) {
                tail = next;
            } else if (c == U'\'' || c == U'"') {
                quotechar = quotechar == 0 ? c : 0;
                tail = next;
            } else {
                break;
            }
        }
        // Two separators in a row leave head equal to tail, so nothing is added for them.
        if (tail > head) {
            strings.add(content.substr(head, tail - head));
            ++added;
        }
        // Without this step the loop would stop on the same separator again; a line break is
        // stepped over the same way.
        if (tail < n) at(tail, tail);  // the separator ends this item only
    }
    return added;
}

}  // namespace gravlin
