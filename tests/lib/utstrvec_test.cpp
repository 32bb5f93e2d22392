/*
 * Checks the string vector, whose texts live in cell from index 1 to n, with allocn reporting the
 * allocated count, or -1 when there are no cells. Numeric reads and writes go through text
 * conversion, and a position without a text gets a label made from prefix and its number.
 * Searching follows casesensitive, sorted calls keep order on insert, and comparisons may treat
 * texts as numbers. Delimited text, copies from other vectors and lists, set assignment and a hash
 * dictionary are also covered. Shared switches such as olderbuild, decimalseparator and
 * allocationcap are set inside tests and change the results of the calls that follow.
 */
#include "lib/utstrvec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"

namespace gravlin {
namespace {

using texts = std::vector<std::string>;

// A vector with n of 0 or below gives no texts; otherwise cells 1 to n are taken, skipping index
// 0.
texts textsof(const tstrvec& v) {
    return v.n <= 0 ? texts{} : texts(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// allocsize with true sets n to the list size, so each setvalue lands inside n.
void set(tstrvec& v, std::initializer_list<std::string> values) {
    v.allocsize(static_cast<int32_t>(values.size()), true);
    int32_t j = 0;
    for (const std::string& x : values) v.setvalue(++j, x);
}

// A string vector made with its texts.
class filled : public tstrvec {
public:
    filled(std::initializer_list<std::string> values) { set(*this, values); }
};

// The string list is indexed from 0, unlike the vector.
texts textsof(const tstringlist& list) {
    texts all;
    for (int32_t k = 0; k < list.count(); ++k) all.push_back(list[k]);
    return all;
}

// ---- Cells and allocation ----

TEST(Tstrvec, AllocationKeepsTextsAndEmptiesOnlyWhenAsked) {
    tstrvec v;
    EXPECT_EQ(v.dt, stringdt);
    EXPECT_EQ(v.n, 0);
    // A vector without cells reports allocn -1 and has no valid position.
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_FALSE(v.hasval(0));
    EXPECT_EQ(v.vptr(), nullptr);
    // The default delimiters are tab, newline, carriage return, space, comma and bar.
    EXPECT_EQ(v.delims, "\t\n\r ,|");
    EXPECT_TRUE(v.casesensitive);
    EXPECT_FALSE(v.compareasnumbers);

    EXPECT_TRUE(v.allocsize(3, true));
    EXPECT_EQ(textsof(v), (texts{"", "", ""}));
    EXPECT_TRUE(v.hasval(3));  // num may reach allocn here, unlike the integer vector
    EXPECT_FALSE(v.hasval(4));
    EXPECT_EQ(v.vptr(), &v.cell[1]);

    v.setvalue(2, "b");
    // allocate with false keeps the texts while growing to 5; reallocate with true keeps old texts
    // and empties only the new cells; allocate with true empties every cell.
    EXPECT_TRUE(v.allocate(5, false));
    EXPECT_EQ(v.getvalue(2), "b");
    EXPECT_TRUE(v.reallocate(6, true));
    EXPECT_EQ(v.getvalue(2), "b");
    EXPECT_EQ(v.getvalue(6), "");
    EXPECT_TRUE(v.allocate(6, true));
    EXPECT_EQ(v.getvalue(2), "");

    v.setallocn(0);  // does nothing, unlike the integer vector
    EXPECT_EQ(v.allocn(), 6);
    v.setvalue(1, "x");
    v.zerofill(-1);  // n 3
    EXPECT_EQ(v.getvalue(1), "");

    // allocate(0) frees the cells and returns to allocn -1 and n 0.
    EXPECT_TRUE(v.allocate(0, true));
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.n, 0);
}

TEST(Tstrvec, SizingOverTheCapRaisesTheMemoryMessage) {
    tstrvec v;
    // The cap holds ten strings, so 100 cells cannot be allocated: allocsize raises with the
    // memory message, and setallocn and sput raise allocationerror.
    allocationcap = static_cast<int64_t>(sizeof(std::string)) * 10;
    try {
        v.allocsize(100, true);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to allocate memory.");
    }
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_THROW(v.setallocn(100), allocationerror);
    EXPECT_THROW(v.sput(100, "x", "0"), allocationerror);

    set(v, {"a", "b"});
    // Nine texts plus the unused cell 0 fill the ten strings the cap allows.
    for (int32_t j = 3; j <= 9; ++j) v.appendstr("c");
    // The store is full: a failed growth gives 0 and leaves the texts alone.
    EXPECT_EQ(v.insertbeforestr(1, "z"), 0);
    EXPECT_EQ(v.n, 9);
    EXPECT_EQ(v.getvalue(1), "a");
    // The variant form of insertbefore raises instead of returning 0.
    EXPECT_THROW(v.insertbefore(1, tvariant("z")), allocationerror);
}

// Appends grow allocn by exactly one, over a store whose capacity doubles underneath.
TEST(Tstrvec, LongRunOfAppendsKeepsAllocnEqualToN) {
    tstrvec v;
    // Each append returns the new position and leaves allocn equal to it, over 100000 steps.
    for (int32_t k = 1; k <= 100000; ++k) {
        ASSERT_EQ(v.appendstr(std::to_string(k)), k);
        ASSERT_EQ(v.allocn(), k);
    }
    EXPECT_EQ(v.n, 100000);
    EXPECT_EQ(v.getvalue(1), "1");
    EXPECT_EQ(v.getvalue(54321), "54321");
    EXPECT_EQ(v.getvalue(100000), "100000");
    EXPECT_GE(v.cell.capacity(), v.cell.size());
}

// ---- Access and conversion ----

TEST(Tstrvec, SputGrowsToTheLargerOfNAndJ) {
    tstrvec v;
    set(v, {"a", "b"});
    // With n lowered to 1, sput at 4 grows to the larger of n and j, here 4, and sets n to 4; cell
    // 2 keeps b because growth keeps texts.
    v.n = 1;
    v.sput(4, "d", "unused");
    EXPECT_EQ(v.allocn(), 4);
    EXPECT_EQ(v.n, 4);
    EXPECT_EQ(v.getvalue(4), "d");
    EXPECT_EQ(v.getvalue(2), "b");
    v.sput(2, "B", "");
    EXPECT_EQ(v.n, 4);  // never lowered
    EXPECT_EQ(v.getvalue(2), "B");

    tstrvec w;
    // safesetvalue on a vector without cells grows to the position, so positions 1 and 2 become
    // empty texts.
    w.safesetvalue(3, "c");
    EXPECT_EQ(w.allocn(), 3);
    EXPECT_EQ(w.n, 3);
    EXPECT_EQ(textsof(w), (texts{"", "", "c"}));
}

TEST(Tstrvec, NumericReadsUseStrToIntAndRaiseItsError) {
    // The $ prefix reads as hexadecimal, so $10 gives 16; fget also uses the integer parser, so
    // 2.5 raises, as does the empty text.
    filled v{"42", "-7", "$10", "2.5", ""};
    EXPECT_EQ(v.iget(1), 42);
    EXPECT_EQ(v.fget(2), -7.0L);
    EXPECT_EQ(v.iget(3), 16);
    try {
        v.fget(4);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not a valid integer: 2.5");
    }
    EXPECT_THROW(v.iget(4), std::runtime_error);
    EXPECT_THROW(v.iget(5), std::runtime_error);
}

TEST(Tstrvec, NumericWritesStoreTheirTexts) {
    tstrvec v;
    v.allocsize(4, true);
    v.fput(1, 2.5L);
    v.iput(2, -7);
    // A NaN passed with 3 as the third argument is stored as the text 3, while 1E38 is stored as
    // written.
    v.fput(3, std::numeric_limits<long double>::quiet_NaN(), 3);
    v.fput(4, 1E38L);
    EXPECT_EQ(textsof(v), (texts{"2.5", "-7", "3", "1E38"}));
    // With a comma as decimalseparator, later number texts change: 2.5 becomes 2,5.
    decimalseparator = ',';
    v.fput(1, 2.5L);
    EXPECT_EQ(v.getvalue(1), "2,5");

    v.vput(2, tvariant(true));
    // A Boolean variant is stored as the text True.
    EXPECT_EQ(v.getvalue(2), "True");
    // vget returns the stored text as a string variant.
    EXPECT_TRUE(v.vget(3) == tvariant("3"));
    EXPECT_EQ(v.vget(3).kind(), tvariantkind::string);
    EXPECT_TRUE(v.equalsv(3, tvariant(int32_t{3})));  // the text converts to compare
    EXPECT_FALSE(v.equalsv(2, tvariant(int32_t{1})));
}

TEST(Tstrvec, FormattedShowsNumbersInFixedWidths) {
    filled v{"7", "2.5", "abc", "-12", ".5", ""};
    // Number texts are right-aligned, integers to width 7 and decimals to width 10 with three
    // decimals; .5 gains a leading 0, and a non-number passes through unchanged.
    EXPECT_EQ(v.formatted(1), "      7");
    EXPECT_EQ(v.formatted(2), "     2.500");
    EXPECT_EQ(v.formatted(3), "abc");
    EXPECT_EQ(v.formatted(4), "    -12");
    EXPECT_EQ(v.formatted(5), "     0.500");
    // A missing word is shown as 1E38, and that text reads back as missing.
    for (const std::string missing : {"", "NA", "?"}) {
        v.setvalue(6, missing);
        float back = 0;
        // For each missing word, parsesingle returns 0 on the shown text and reads back a value of
        // at least 1E37.
        EXPECT_EQ(parsesingle(v.formatted(6), back, false, 0), 0) << v.formatted(6);
        EXPECT_GE(back, 1E37F);
    }
}

// ---- Labels ----

TEST(Tstrvec, GetlabelCutsOrPadsByCharacters) {
    tstrvec fresh;
    // Without texts the label is the prefix plus the position, padded on the left to the width
    // when the width is non-zero; returnblank turns it into that many blanks.
    EXPECT_EQ(fresh.getlabel(4, 0), "4");
    EXPECT_EQ(fresh.getlabel(4, 5), "    4");
    EXPECT_EQ(fresh.lget(4), "4");
    fresh.prefix = "id";
    EXPECT_EQ(fresh.getlabel(4, 0), "id4");
    fresh.returnblank = true;
    EXPECT_EQ(fresh.getlabel(4, 0), "");
    EXPECT_EQ(fresh.getlabel(4, 3), "   ");

    // Widths count characters, not bytes: width 3 cuts a name with an accented letter after three
    // characters, and width 8 pads a six-character text with two spaces.
    filled v{"x", "abcdef", "Zoë Ng"};
    EXPECT_EQ(v.getlabel(2, 3), "abc");
    EXPECT_EQ(v.labelget(2, 3), "abc");
    EXPECT_EQ(v.getlabel(3, 3), "Zoë");
    EXPECT_EQ(v.getlabel(3, 8), "  Zoë Ng");
    EXPECT_EQ(v.getlabel(3, 6), "Zoë Ng");
    EXPECT_EQ(v.getlabel(3, 0), "Zoë Ng");
    // Beyond n the label is generated even though the vector holds cells.
    v.prefix = "p";
    // With n lowered to 2, position 3 lies past the texts and gets a generated label, as does
    // position 0.
    v.n = 2;
    EXPECT_EQ(v.getlabel(3, 0), "p3");
    EXPECT_EQ(v.getlabel(0, 0), "p0");
}

TEST(Tstrvec, LabelgetPastTheTextsGivesTheGeneratedLabel) {
    filled v{"a", "b"};
    v.prefix = "p";
    // Through the base class too: the two-mode build asks a label for every row this way.
    const tvec& base = v;
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "a"}, {2, "b"}, {3, "p3"}, {40, "p40"}, {0, "p0"}, {-1, "p-1"}};
    // Positions 1 and 2 give texts; 3, 40, 0 and -1 give the prefix plus the number, with the
    // minus sign kept.
    for (const auto& [j, label] : cases) {
        EXPECT_EQ(base.labelget(j), label) << j;
        EXPECT_EQ(v.labelget(j), label) << j;
    }
    // Allocated cells beyond n are no labels either.
    v.n = 1;
    EXPECT_EQ(base.labelget(2), "p2");
}

TEST(Tstrvec, PositionsOutsideTheCellsRaiseInsteadOfReading) {
    filled v{"a", "b"};
    v.name = "row";
    // Reads and writes outside 1 to n raise out_of_range rather than touching cells, and the
    // message names the vector and the position.
    EXPECT_THROW(v.sget(3), std::out_of_range);
    EXPECT_THROW(v.getvalue(-1), std::out_of_range);
    EXPECT_THROW(v.setvalue(7, "x"), std::out_of_range);
    try {
        v.sget(3);
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "Position 3 lies outside the row texts.");
    }
    // The failed setvalue at 7 leaves the texts as they were.
    EXPECT_EQ(textsof(v), (texts{"a", "b"}));
}

TEST(Tstrvec, MaxLengthCountsCharacters) {
    filled v{"Zoë", "ab"};
    // Length counts characters, so a three-letter text with an accented letter counts 3; without
    // texts the argument is the number of generated labels, so 12 gives n12 of length 3 and 0
    // gives 0.
    EXPECT_EQ(v.getmaxlength(0), 3);
    EXPECT_EQ(v.getmaxlength(1), 3);
    tstrvec generated;
    generated.prefix = "n";
    EXPECT_EQ(generated.getmaxlength(12), 3);  // "n12"
    EXPECT_EQ(generated.getmaxlength(0), 0);
}

TEST(Tstrvec, BinbywidthSplitsLabelsIntoPieces) {
    std::vector<std::unique_ptr<tstrvec>> list;
    filled v{"abcdefghij", "xy"};
    // Each label is cut into width-4 pieces, and list k holds piece k of every label, with the
    // empty text where a label is shorter; abcdefghij gives three pieces.
    v.binbywidth(list, 4, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(textsof(*list[0]), (texts{"abcd", "xy"}));
    EXPECT_EQ(textsof(*list[1]), (texts{"efgh", ""}));
    EXPECT_EQ(textsof(*list[2]), (texts{"ij", ""}));

    // Pieces never split a character; the given num is used only without texts.
    list.clear();
    filled accents{"ééé"};
    // Width 2 counts characters, so three accented letters give pieces of two and one.
    accents.binbywidth(list, 2, 9);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(textsof(*list[0]), (texts{"éé"}));
    EXPECT_EQ(textsof(*list[1]), (texts{"é"}));

    list.clear();
    tstrvec generated;
    // Without texts, num 2 gives the generated labels 1 and 2, which each fit in one piece of
    // width 1.
    generated.binbywidth(list, 1, 2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(textsof(*list[0]), (texts{"1", "2"}));

    list.clear();
    // Width 0 yields no pieces at all.
    v.binbywidth(list, 0, 0);
    EXPECT_TRUE(list.empty());
}

// ---- Searching ----

TEST(Tstrvec, LookupFollowsTheCaseFlag) {
    filled v{"x", "abc", "ABC"};
    // lookup returns the first matching position, or 0 when nothing matches; without case, ABC
    // finds abc at 2.
    EXPECT_EQ(v.lookup(tvariant("ABC")), 3);
    v.setvalue(3, "y");
    EXPECT_EQ(v.lookup(tvariant("ABC")), 0);
    v.casesensitive = false;
    EXPECT_EQ(v.lookup(tvariant("ABC")), 2);
    // lookupstr's flag overrides casesensitive in both directions.
    EXPECT_EQ(v.lookupstr("ABC", true), 0);
    v.casesensitive = true;
    EXPECT_EQ(v.lookupstr("ABC", false), 2);
    EXPECT_EQ(v.lookupstr("abc", true), 2);
    EXPECT_EQ(v.lookupstr("zzz", false), 0);
    // Non-ASCII letters of Windows-1252 fold too.
    filled accented{"zoë"};
    EXPECT_EQ(accented.lookupstr("ZOË", false), 1);

    tstrvec empty;
    // An empty vector finds nothing, not even the empty text.
    EXPECT_EQ(empty.lookupstr("", true), 0);
    EXPECT_EQ(empty.lookup(tvariant("")), 0);
}

TEST(Tstrvec, OlderBuildLookupstrIsAlwaysCaseSensitive) {
    filled v{"abc"};
    // With olderbuild set, the false flag is ignored and matching stays case-sensitive.
    olderbuild = true;
    EXPECT_EQ(v.lookupstr("ABC", false), 0);
    EXPECT_EQ(v.lookupstr("abc", false), 1);
}

TEST(Tstrvec, KeyLookupCountAndNumericChecks) {
    filled v{"alpha", "Delete", "beta", "alpha"};
    // Keys match by prefix without case, so DEL finds Delete; in a bar list, @beta finds beta at
    // 3, while @bet alone finds nothing, so an @ key needs the whole text.
    EXPECT_EQ(v.lookupkeystr("DEL"), 2);
    EXPECT_EQ(v.lookupkeystr("x|@beta"), 3);
    EXPECT_EQ(v.lookupkeystr("@bet"), 0);
    // count is case-sensitive.
    EXPECT_EQ(v.count("alpha"), 2);
    EXPECT_EQ(v.count("Alpha"), 0);

    EXPECT_FALSE(v.allnumeric());
    EXPECT_TRUE(filled({"1", "2.5", "-3E2"}).allnumeric());
    // An empty vector counts as all numeric and as ordinal; ordinal needs the texts 1, 2, 3 in
    // order with no gaps.
    EXPECT_TRUE(tstrvec().allnumeric());
    EXPECT_TRUE(filled({"1", "2", "3"}).ordinal());
    EXPECT_FALSE(filled({"1", "3"}).ordinal());
    EXPECT_FALSE(filled({"1", "x"}).ordinal());
    EXPECT_TRUE(tstrvec().ordinal());
}

TEST(Tstrvec, SortedLookupGivesPositionOrInsertPoint) {
    filled v{"b", "d", "f"};
    struct row {
        std::string x;
        int32_t position;
    };
    // A missing text gives minus the position it would take: c would go at 2, giving -2, and g
    // past the end gives -4.
    for (const row& r : std::vector<row>{{"a", -1}, {"b", 1}, {"c", -2}, {"f", 3}, {"g", -4}}) {
        EXPECT_EQ(v.sortedlookupstr(r.x), r.position) << r.x;
        EXPECT_EQ(v.sortedlookup(tvariant(r.x)), r.position) << r.x;
    }
    // sortedappend inserts at the sorted position and returns that position.
    EXPECT_EQ(v.sortedappendstr("c"), 2);
    EXPECT_EQ(v.sortedappend(tvariant("d")), 3);  // also when equal
    EXPECT_EQ(textsof(v), (texts{"b", "c", "d", "d", "f"}));
    // sortedappendifnew returns the existing position for f, or inserts e before f at 5.
    EXPECT_EQ(v.sortedappendifnewstr("f"), 5);
    EXPECT_EQ(v.sortedappendifnew(tvariant("e")), 5);
    EXPECT_EQ(v.sortedappendifnewstr("a"), 1);
    EXPECT_EQ(textsof(v), (texts{"a", "b", "c", "d", "d", "e", "f"}));
    // allocn has grown with each insertion to match n.
    EXPECT_EQ(v.allocn(), 7);

    tstrvec empty;
    EXPECT_EQ(empty.sortedappendstr("x"), 1);
    EXPECT_EQ(textsof(empty), (texts{"x"}));
}

// ---- Comparisons and sorting ----

TEST(Tstrvec, ComparisonsAsTextOrAsNumbers) {
    struct row {
        std::string a, b;
        bool asnumbers, less, more;
    };
    // As text, 10 comes before 9, Z before a and the accented letter after z; as numbers, 10 is
    // more than 9, a non-number comes after numbers, 2.50 equals 2.5 and the empty text comes
    // first.
    const std::vector<row> rows = {
        {"10", "9", false, true, false},     {"10", "9", true, false, true},
        {"x", "9", true, false, true},       {"x", "9", false, false, true},
        {"2.50", "2.5", true, false, false}, {"2.50", "2.5", false, false, true},
        {"Z", "a", false, true, false},      {"é", "z", false, false, true},
        {"", "a", true, true, false},
    };
    for (const row& r : rows) {
        filled v{r.a, r.b};
        v.compareasnumbers = r.asnumbers;
        EXPECT_EQ(v.lessthan(1, 2), r.less) << r.a << " " << r.b << " " << r.asnumbers;
        EXPECT_EQ(v.morethan(1, 2), r.more) << r.a << " " << r.b << " " << r.asnumbers;
    }
    EXPECT_TRUE(filled({"a", "a"}).equal(1, 2));
    // equal is case-sensitive.
    EXPECT_FALSE(filled({"a", "A"}).equal(1, 2));
}

TEST(Tstrvec, SortOrdersNumberTextsOnlyWhenAsked) {
    filled v{"9", "x", "10"};
    tdsl positions;
    positions.allocsize(3, true);
    // Sort 'A' is ascending and fills positions with the original positions, so entry 1 is 3,
    // where 10 stood.
    v.sort('A', &positions);
    EXPECT_EQ(textsof(v), (texts{"10", "9", "x"}));
    EXPECT_EQ(positions.getvalue(1), 3);

    set(v, {"9", "x", "10"});
    // As numbers, 9 comes before 10 and x comes last; 'd' reverses that order.
    v.compareasnumbers = true;
    v.sort('A', nullptr);
    EXPECT_EQ(textsof(v), (texts{"9", "10", "x"}));
    v.sort('d', nullptr);
    EXPECT_EQ(textsof(v), (texts{"x", "10", "9"}));
}

TEST(Tstrvec, OlderBuildAlwaysComparesAsText) {
    olderbuild = true;
    filled v{"9", "10"};
    v.compareasnumbers = true;
    // olderbuild ignores compareasnumbers, so 9 is more than 10 as text.
    EXPECT_TRUE(v.morethan(1, 2));
    v.sort('A', nullptr);
    EXPECT_EQ(textsof(v), (texts{"10", "9"}));
}

// ---- Adding and inserting ----

TEST(Tstrvec, AppendIfNewSkipsTheEmptyText) {
    tstrvec v;
    // appendifnewstr does not append the empty text; once addstr has added it, the call returns
    // its position.
    EXPECT_EQ(v.appendifnewstr(""), 0);
    EXPECT_EQ(v.n, 0);
    EXPECT_EQ(v.allocn(), -1);
    EXPECT_EQ(v.appendifnewstr("a"), 1);
    EXPECT_EQ(v.appendifnewstr("A"), 2);  // case-sensitive
    EXPECT_EQ(v.appendifnewstr("a"), 1);
    EXPECT_EQ(v.addstr(""), 3);
    EXPECT_EQ(v.appendifnewstr(""), 3);  // present, so found
    EXPECT_EQ(textsof(v), (texts{"a", "A", ""}));
    // append converts the integer variant to its text.
    EXPECT_EQ(v.append(tvariant(int32_t{5})), 4);
    EXPECT_EQ(v.getvalue(4), "5");
}

TEST(Tstrvec, InsertBeforeMovesLaterTextsUp) {
    filled v{"a", "b", "c"};
    EXPECT_EQ(v.insertbeforestr(2, "x"), 2);
    EXPECT_EQ(textsof(v), (texts{"a", "x", "b", "c"}));
    EXPECT_EQ(v.allocn(), 4);
    EXPECT_EQ(v.insertbefore(-5, tvariant(int32_t{9})), -5);  // abs(k) is the position
    EXPECT_EQ(textsof(v), (texts{"a", "x", "b", "c", "9"}));
    v.n = 1;  // room left: no growth
    EXPECT_EQ(v.insertbeforestr(1, "z"), 1);
    EXPECT_EQ(v.allocn(), 5);
    EXPECT_EQ(textsof(v), (texts{"z", "a"}));

    // DeleteJth removes position 1 and shifts the later texts down.
    v.DeleteJth(1);
    EXPECT_EQ(textsof(v), (texts{"a"}));
}

// ---- Delimited text ----

TEST(Tstrvec, DelimitedTextWriteSplitsAtEveryDelimiter) {
    struct row {
        std::string text;
        texts items;
    };
    // Each delimiter splits, so two in a row give an empty item; a trailing delimiter adds
    // nothing, a leading one gives an empty first item, and an empty text gives no items.
    const std::vector<row> rows = {
        {"a,b c", {"a", "b", "c"}},
        {"a||b", {"a", "", "b"}},
        {"a|", {"a"}},
        {"|a", {"", "a"}},
        {"a\tb\nc\rd", {"a", "b", "c", "d"}},
        {"one", {"one"}},
        {",", {""}},
        {"", {}},
        {"Zoë|Ng", {"Zoë", "Ng"}},
    };
    for (const row& r : rows) {
        // The old texts are replaced, not added to.
        filled v{"old", "texts", "here"};
        v.setdelimitedtext(r.text);
        EXPECT_EQ(textsof(v), r.items) << r.text;
    }

    tstrvec v;
    // With no delimiters the whole text is one item.
    v.delims = "";
    v.setdelimitedtext("a,b c");
    EXPECT_EQ(textsof(v), (texts{"a,b c"}));
    v.delims = "·";  // a delimiter of two bytes
    v.setdelimitedtext("a·b");
    EXPECT_EQ(textsof(v), (texts{"a", "b"}));
}

TEST(Tstrvec, DelimitedTextReadJoinsWithTheWholeDelimiterString) {
    filled v{"a", "b"};
    // Joining puts the whole delims string between items, not one character of it.
    EXPECT_EQ(v.delimitedtext(), "a\t\n\r ,|b");
    v.delims = ";";
    // An appended empty text leaves a trailing delimiter.
    v.appendstr("");
    EXPECT_EQ(v.delimitedtext(), "a;b;");
    EXPECT_EQ(tstrvec().delimitedtext(), "");

    // fillwith splits at "|" only and keeps delims.
    tstrvec w;
    w.fillwith("x|y,z|", ",");
    EXPECT_EQ(textsof(w), (texts{"x", "y,z"}));
    EXPECT_EQ(w.delims, "\t\n\r ,|");
}

// ---- Copying ----

TEST(Tstrvec, CopyTakesTextsAndRefusesAVectorWithoutCells) {
    filled target{"keep"};
    tstrvec empty;
    // Copying from a vector without cells fails and keeps the target's texts.
    EXPECT_FALSE(target.copy(empty));
    EXPECT_EQ(textsof(target), (texts{"keep"}));

    filled source{"a", "b", "c"};
    source.n = 2;
    // Only the source's first n texts are taken, and allocn shrinks to 2.
    EXPECT_TRUE(target.copy(source));
    EXPECT_EQ(textsof(target), (texts{"a", "b"}));
    EXPECT_EQ(target.allocn(), 2);

    // Any vector's texts: a Single vector shows 3 decimals.
    tsvec reals;
    reals.allocsize(2, true);
    reals.setvalue(1, 2.5);
    EXPECT_TRUE(target.copy(reals));
    EXPECT_EQ(textsof(target), (texts{"2.500", "0.000"}));
    // Copying onto itself succeeds and changes nothing.
    EXPECT_TRUE(target.copy(target));
    EXPECT_EQ(textsof(target), (texts{"2.500", "0.000"}));
}

TEST(Tstrvec, CopytstrvecTakesTheWholeAllocation) {
    tstrvec source;
    source.allocsize(5, true);
    source.n = 3;
    source.setvalue(5, "e");
    tstrvec target;
    // copytstrvec takes every allocated cell, so n becomes 5 although the source's n is 3; an
    // empty source fails and leaves the target unchanged.
    EXPECT_TRUE(target.copytstrvec(source));
    EXPECT_EQ(target.n, 5);
    EXPECT_EQ(target.getvalue(5), "e");
    EXPECT_FALSE(target.copytstrvec(tstrvec()));
    EXPECT_EQ(target.n, 5);
}

TEST(Tstrvec, CopydslPicksListedPositions) {
    filled source{"a", "b", "c"};
    tdsl dsl;
    dsl.allocsize(2, true);
    dsl.setvalue(1, 3);
    dsl.setvalue(2, 1);
    tstrvec target;
    // The result is the number of texts copied, in dsl order; copying onto itself works, an empty
    // source gives 0, and a numeric source gives its texts.
    EXPECT_EQ(target.copydsl(source, dsl), 2);
    EXPECT_EQ(textsof(target), (texts{"c", "a"}));
    EXPECT_EQ(source.copydsl(source, dsl), 2);  // onto itself
    EXPECT_EQ(textsof(source), (texts{"c", "a"}));
    EXPECT_EQ(target.copydsl(tstrvec(), dsl), 0);

    tivec numbers;
    numbers.allocsize(3, true);
    numbers.setvalue(3, 30);
    EXPECT_EQ(target.copydsl(numbers, dsl), 2);
    EXPECT_EQ(textsof(target), (texts{"30", "0"}));

    // With the cap at 1 the copy cannot allocate and returns -1.
    allocationcap = 1;
    EXPECT_EQ(target.copydsl(numbers, dsl), -1);
}

TEST(Tstrvec, StringListsInAndOut) {
    tstringlist list;
    list.add("x");
    list.add("");
    list.add("Zoë");
    filled v{"old"};
    // The list replaces the old texts, its empty entry included.
    EXPECT_TRUE(v.copystringlist(list));
    EXPECT_EQ(textsof(v), (texts{"x", "", "Zoë"}));

    tstringlist out;
    out.add("stale");
    // With true the list is cleared first, so stale is gone; the texts are written, not nine
    // entries.
    v.copytostrings(out, true, 9);
    EXPECT_EQ(textsof(out), (texts{"x", "", "Zoë"}));

    tstrvec generated;
    generated.prefix = "v";
    // Without texts, the count gives the generated labels v1 and v2; with false the list ends up
    // empty.
    generated.copytostrings(out, true, 2);
    EXPECT_EQ(textsof(out), (texts{"v1", "v2"}));
    generated.copytostrings(out, false, 2);
    EXPECT_EQ(out.count(), 0);

    out.add("first");
    // addtostrings appends without clearing and returns the new count.
    EXPECT_EQ(v.addtostrings(out), 4);
    EXPECT_EQ(textsof(out), (texts{"first", "x", "", "Zoë"}));
}

TEST(Tstrvec, SwapcontentsExchangesEvenWithAVectorWithoutCells) {
    filled a{"a", "b"};
    filled b{"c"};
    // swapcontents exchanges texts and sizes, so with a vector without cells, a ends with allocn
    // -1 and n 0.
    swapcontents(a, b);
    EXPECT_EQ(textsof(a), (texts{"c"}));
    EXPECT_EQ(textsof(b), (texts{"a", "b"}));

    tstrvec none;
    swapcontents(a, none);
    EXPECT_EQ(a.allocn(), -1);
    EXPECT_EQ(a.n, 0);
    EXPECT_EQ(textsof(none), (texts{"c"}));
}

// ---- Set operations and dictionary ----

TEST(Tstrvec, AssignTable) {
    struct row {
        TListAssignOp op;
        texts operand;
        texts expected;
    };
    // laAnd keeps the shared texts in destination order, laOr adds the operand texts not present,
    // laXor keeps the texts found on one side only, laSrcUnique keeps texts only in the
    // destination, and laDestUnique keeps those only in the operand, here e then d.
    const std::vector<row> rows = {
        {laCopy, {"x", "y"}, {"x", "y"}},
        {laAnd, {"c", "a"}, {"a", "c"}},
        {laAnd, {"A"}, {}},  // case-sensitive
        {laOr, {"d", "b", "e"}, {"a", "b", "c", "d", "e"}},
        {laXor, {"b", "d"}, {"a", "c", "d"}},
        {laSrcUnique, {"b"}, {"a", "c"}},
        {laDestUnique, {"d", "e", "a"}, {"e", "d"}},
    };
    for (const row& r : rows) {
        filled v{"a", "b", "c"};
        tstrvec operand;
        for (const std::string& x : r.operand) operand.appendstr(x);
        v.Assign(operand, r.op);
        EXPECT_EQ(textsof(v), r.expected) << static_cast<int>(r.op);
    }
    tstrvec v;
    filled a{"a", "b"};
    filled b{"b", "c"};
    // With a third vector, the union of a and b is assigned into v, and v's own contents play no
    // part.
    v.Assign(a, laOr, &b);
    EXPECT_EQ(textsof(v), (texts{"a", "b", "c"}));
}

TEST(Tstrvec, DictionaryHoldsPositionsUntilDuplicates) {
    filled v{"a", "b"};
    // Before hashset the dictionary is empty, so every lookup gives 0.
    EXPECT_EQ(v.hashlookup("a"), 0);
    v.hashset();
    EXPECT_EQ(v.hashlookup("b"), 2);
    EXPECT_EQ(v.hashlookup("c"), 0);
    v.setvalue(1, "c");  // the dictionary is not kept in step
    // a still maps to 1, as it did when hashset ran.
    EXPECT_EQ(v.hashlookup("a"), 1);

    filled twice{"x", "x"};
    // Duplicate texts make hashset raise.
    EXPECT_THROW(twice.hashset(), std::runtime_error);
}

}  // namespace
}  // namespace gravlin
