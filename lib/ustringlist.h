// An ordered list of texts with the lookup rules of the class library's string list: entries
// keep the order they were given, and a lookup ignores letter case unless the list is made
// case-sensitive. The list reads and writes comma text, and ExtractStrings splits a line at
// separator characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ucommon.h"

namespace gravlin {

class tstringlist {
public:
    // Number of entries.
    int32_t count() const { return static_cast<int32_t>(items_.size()); }
    // Appends s; returns its index (from 0).
    int32_t add(const std::string& s);
    // Puts s before the entry at index (0 <= index <= count).
    void insert(int32_t index, const std::string& s);
    // Deletes the entry at index.
    void remove(int32_t index);
    void clear() { items_.clear(); }

    // The entry at index (0 <= index < count). Every indexed operation throws
    // std::out_of_range "List index out of bounds (" + index + ")" for any other index.
    const std::string& strings(int32_t index) const;
    const std::string& operator[](int32_t index) const { return strings(index); }
    void setstrings(int32_t index, const std::string& s);

    // Index of the first entry equal to s (through upper unless casesensitive); -1 when none.
    int32_t indexof(const std::string& s) const;

    bool casesensitive() const { return casesensitive_; }
    void setcasesensitive(bool value) { casesensitive_ = value; }
    // The entries in comma-text notation, joined by commas. An entry holding a character of
    // codes 1-32, a comma or a double quote is written in double quotes with its quotes
    // doubled; a list of one empty entry gives "" (two quotes), so that the text reads back
    // as the same list.
    std::string commatext() const;
    // Replaces the entries with the items of text in comma-text notation. Characters of codes
    // 1-32 before an item are skipped. An item in double quotes ends at the next lone quote
    // ("" inside giving one quote), or at the end of the text when none follows; any other
    // item ends before a character of codes 1-32 or a comma. After an item, characters of codes
    // 1-32 are skipped and one comma with the characters of codes 1-32 after it: two commas
    // give an empty item, and a comma that ends the text an empty last item. A character 0
    // ends the text. The delimiter character plays no part.
    void setcommatext(const std::string& text);

    // The separating character of delimited text; "," at start.
    char32_t delimiter() const { return delimiter_; }
    void setdelimiter(char32_t c) { delimiter_ = c; }

private:
    void checkindex(int32_t index, int32_t limit) const;

    std::vector<std::string> items_;
    bool casesensitive_ = false;
    char32_t delimiter_ = U',';
};

// Adds to strings the items of content, returning how many were added. Items end at a
// character of separators or at a line break; characters of whitespace (and line breaks) at the
// start of an item are skipped. Text in double quotes or apostrophes is kept together, quotes
// and all, so that separators and line breaks inside belong to the item; an apostrophe or
// double quote inside an unquoted item opens such a run, which lasts to the matching quote or
// the end. Empty items are not added. A character 0 ends the content; characters above 255
// belong to no set.
int32_t ExtractStrings(const charset& separators, const charset& whitespace,
                       const std::string& content, tstringlist& strings);

}  // namespace gravlin
