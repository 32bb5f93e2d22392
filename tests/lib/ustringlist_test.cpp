/*
 * Tests the string list's editing, bounds checks, lookup with and without case, and reading and
 * writing of comma text, plus how ExtractStrings splits text, mostly from tables of inputs and
 * expected items. A helper copies a list's items into a std::vector, so a whole list compares in
 * one assertion. Comma-text reads start from a list that already holds one entry, so a passing
 * case also shows the old items are dropped. ExtractStrings cases show the earlier entry is kept
 * and the new items are appended after it.
 */
#include "lib/ustringlist.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace gravlin {
namespace {

// Reads each item through operator[] from 0 to count() - 1, so EXPECT_EQ compares whole lists and
// a mismatch prints every entry.
std::vector<std::string> entries(const tstringlist& list) {
    std::vector<std::string> result;
    for (int32_t i = 0; i < list.count(); ++i) result.push_back(list[i]);
    return result;
}

TEST(Tstringlist, EntriesKeepTheirOrder) {
    tstringlist list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.add("b"), 0);
    EXPECT_EQ(list.add("a"), 1);
    EXPECT_EQ(list.add("b"), 2);  // duplicates are kept
    list.insert(0, "first");
    list.insert(2, "middle");
    // Inserting at count() is allowed and appends; the list goes b, a, b, then first, b, a, b,
    // then first, b, middle, a, b, and last goes at the end.
    list.insert(list.count(), "last");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"first", "b", "middle", "a", "b", "last"}));
    // Removing index 1 drops the first b and removing count() - 1 drops last, which leaves first,
    // middle, a, b before setstrings renames index 0.
    list.remove(1);
    list.remove(list.count() - 1);
    list.setstrings(0, "one");
    EXPECT_EQ(entries(list), (std::vector<std::string>{"one", "middle", "a", "b"}));
    EXPECT_EQ(list.strings(1), "middle");
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(Tstringlist, IndexOutsideTheListThrows) {
    tstringlist list;
    list.add("a");
    EXPECT_THROW(list.strings(1), std::out_of_range);
    EXPECT_THROW(list.strings(-1), std::out_of_range);
    EXPECT_THROW(list.setstrings(1, "x"), std::out_of_range);
    EXPECT_THROW(list.remove(1), std::out_of_range);
    // insert accepts count(), 1 here, but not 2: its valid range reaches one past the range the
    // other accessors take.
    EXPECT_THROW(list.insert(2, "x"), std::out_of_range);
    try {
        list.strings(5);
        FAIL();
    } catch (const std::out_of_range& e) {
        // The message puts the bad index in parentheses.
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    // None of the failed calls changed the list.
    EXPECT_EQ(list.count(), 1);
}

TEST(Tstringlist, IndexofIgnoresCaseUnlessCaseSensitive) {
    tstringlist list;
    for (const char* s : {"Alpha", "beta", "ALPHA", "Élan", "straße", ""}) list.add(s);
    // Each case gives the expected index with case ignored and then with case respected, and -1
    // means not found. The list holds Alpha 0, beta 1, ALPHA 2, Élan 3, straße 4 and the empty
    // string 5, so ignoring case finds the first match: ALPHA gives 0 rather than 2. A trailing
    // space is not trimmed, so alpha with a space is found in neither mode.
    const struct {
        const char* s;
        int32_t ignoringcase, casesensitive;
    } cases[] = {
        {"alpha", 0, -1},    {"ALPHA", 0, 2},    {"Beta", 1, -1},
        {"beta", 1, 1},      {"éLAN", 3, -1},  // Windows-1252 letters have capitals too
        {"STRASSE", -1, -1},                   // no locale rules: ß stays as it is
        {"", 5, 5},          {"alpha ", -1, -1}, {"gamma", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        // The flag is switched before each lookup, so indexof must read it at call time.
        list.setcasesensitive(false);
        EXPECT_EQ(list.indexof(c.s), c.ignoringcase);
        list.setcasesensitive(true);
        EXPECT_EQ(list.indexof(c.s), c.casesensitive);
    }
}

TEST(Tstringlist, StartsCaseInsensitiveWithACommaDelimiter) {
    tstringlist list;
    EXPECT_FALSE(list.casesensitive());
    EXPECT_EQ(list.delimiter(), U',');
}

using texts = std::vector<std::string>;

// Parses the text into a list that already holds an entry, so each case also checks that
// setcommatext replaces the old items.
texts commaitems(const std::string& text) {
    tstringlist list;
    list.add("stale");
    list.setcommatext(text);
    return entries(list);
}

TEST(Tstringlist, CommatextReadsItemsByTheCommaTextRule) {
    const struct {
        std::string text;
        texts items;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},  // the comma is not the last character
        {",", {"", ""}},
        {" \t a b\r\nc", {"a", "b", "c"}},
        {"a , b", {"a", "b"}},
        {"\"x, y\" z", {"x, y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"abc", {"abc"}},  // unterminated: to the end
        {"\"a\"b", {"a", "b"}},
        {"\"\"", {""}},
        {"O'Brien 'x y'", {"O'Brien", "'x", "y'"}},
        {"a\1b", {"a", "b"}},
        {std::string("a\0b,c", 5), {"a"}},  // a character 0 ends the text
        {"caf\xC3\xA9,\xC3\xBC", {"caf\xC3\xA9", "\xC3\xBC"}},
        {"", {}},
    };
    // By the table, commas split items, and a trailing comma adds an empty last item. Runs of
    // spaces, tabs and line breaks also separate items and are trimmed. Double quotes group text,
    // and a doubled quote inside stands for one quote; a closing quote ends the item even with no
    // separator after it. Single quotes group nothing, and a control character such as \1
    // separates items.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commaitems(c.text), c.items);
    }
}

TEST(Tstringlist, CommatextWritesTextThatReadsBackAsTheSameList) {
    const struct {
        texts items;
        const char* text;
    } cases[] = {
        {{"a", "", "b"}, "a,,b"},
        {{""}, "\"\""},
        {{"", ""}, ","},
        {{"a", ""}, "a,"},
        {{"", "a"}, ",a"},
        {{"say \"hi\"", "x y", "p,q"}, "\"say \"\"hi\"\"\",\"x y\",\"p,q\""},
        {{" lead", "tab\there", "caf\xC3\xA9"}, "\" lead\",\"tab\there\",caf\xC3\xA9"},
        {{"O'Brien", "\""}, "O'Brien,\"\"\"\""},
        {{}, ""},
    };
    // Each case checks both the written text and that reading it back gives the same items. Items
    // with spaces, tabs, commas or quotes are quoted. A lone empty item is written as two quotes,
    // because an empty text reads back as no items at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tstringlist list;
        for (const auto& item : c.items) list.add(item);
        EXPECT_EQ(list.commatext(), c.text);
        EXPECT_EQ(commaitems(list.commatext()), c.items);
    }
}

// Takes each byte as unsigned, so a byte above 127 sets its own code rather than a negative index.
charset charsof(const std::string& chars) {
    charset set;
    for (unsigned char c : chars) set.set(c);
    return set;
}

TEST(ExtractStringsTest, SplitsAtSeparatorsKeepingQuotedRuns) {
    const struct {
        const char* separators;
        const char* content;
        texts items;
    } cases[] = {
        {", ", "a, b,,c", {"a", "b", "c"}},
        {", ", "x 'y z',\"p,q\" \"u'v\" w", {"x", "'y z'", "\"p,q\"", "\"u'v\"", "w"}},
        {", ", "it's here, there", {"it's here, there"}},  // an apostrophe opens a run
        {"", "a\r\nb\n  c", {"a", "b", "c"}},              // line breaks end items
        {" ", "'a\nb' c", {"'a\nb'", "c"}},                // but not inside quotes
        {",", " a b ,c", {"a b ", "c"}},                   // white space only at the start
        {"\xE9", "a\u00E9b", {"a", "b"}},                  // code point 233 is in the set
        {"\3", "a\u0103b", {"a\u0103b"}},                  // U+0103 is in no set
        {", ", "", {}},
    };
    // ExtractStrings returns the number of items it added, which is compared with the table, while
    // the entry added first must stay at the front.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        tstringlist list;
        list.add("kept");
        EXPECT_EQ(ExtractStrings(charsof(c.separators), charsof(" "), c.content, list),
                  static_cast<int32_t>(c.items.size()));
        texts expected = {"kept"};
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(entries(list), expected);
    }
}

}  // namespace
}  // namespace gravlin
