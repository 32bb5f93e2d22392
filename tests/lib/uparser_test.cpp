/*
 * Tests the tokenizers: parser, which cuts uppercase tokens from a string buffer by character
 * sets; fparser, a parser that fills its buffer from a text file it either shares with the caller
 * or opens itself; and two word-list splitters, Tquickparser and tparser, which split a whole line
 * at once and write it back in a quoted, comma-joined notation. Several tests also check the
 * shared errorcode, the recorded message boxes, or the global olderbuild switch. File tests use
 * the Parserfiles fixture, whose writefile creates a file and returns its name for opentext,
 * fparser or tstreamreader.
 */
#include "lib/uparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utextfile.h"
#include "tests/lib/texttesting.h"
#include "tests/support/scriptedmessages.h"

namespace gravlin {
namespace {

using Parserfiles = testing::textfolder;

using words = std::vector<std::string>;

// Each byte is read as unsigned char, so a byte above 127 sets its own place from 128 to 255
// instead of a negative index.
charset setof(const std::string& chars) {
    charset set;
    for (unsigned char c : chars) set.set(c);
    return set;
}

// The tokens of p up to the first empty one that leaves the buffer empty.
words scanall(parser& p) {
    words tokens;
    // The guard caps the loop at 100 tokens, so a parser that never empties its buffer shows up as
    // a long mismatch instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        tokens.push_back(p.nexttoken());
        // An empty token that still leaves text in the buffer is kept, so each line end in a
        // custom line-end set shows as its own empty token.
        if (tokens.back().empty() && p.getbuffer().empty()) break;
    }
    return tokens;
}

// Copies the list from index 0 to count()-1 so that whole lists can be compared with EXPECT_EQ.
words entries(const tstringlist& list) {
    words result;
    for (int32_t i = 0; i < list.count(); ++i) result.push_back(list[i]);
    return result;
}

// ---- parser -----------------------------------------------------------------------------------

TEST(Parser, NexttokenScansByTheDefaultSets) {
    // At 300 characters the word is longer than the 255-character limit on a returned token.
    const std::string longword(300, 'w');
    const struct {
        std::string text;
        words tokens;
    } cases[] = {
        {"ab/cd", {"AB", "/", "CD", ""}},
        {"\"a b\" c", {"A B", "C", ""}},
        {"x=1", {"X", "1", ""}},
        {"((a)) ; b|c", {"A", "B", "|", "C", ""}},
        {"'it''s' \"x'y", {"IT", "S", "X", "Y", ""}},  // either quote ends a quoted token
        {"\"open", {"OPEN", ""}},
        {"ab\"c d", {"AB\"C", "D", ""}},  // a quote inside a word is an ordinary character
        {"caf\xC3\xA9/\xC3\xA9t\xC3\xA9", {"CAF\xC3\xA9", "/", "\xC3\xA9T\xC3\xA9", ""}},
        {longword + " x", {std::string(255, 'W'), "X", ""}},
        {"", {""}},
        {"  \t\r\n ", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        parser p;
        p.setbuffer(c.text);
        EXPECT_EQ(scanall(p), c.tokens);
        EXPECT_EQ(p.nexttoken(), "");  // and empty tokens from then on
        // Once the buffer runs out, lastchar goes back to the null character.
        EXPECT_EQ(p.lastchar, U'\0');
    }
    parser p;
    p.setbuffer(longword);
    EXPECT_EQ(p.nexttoken().size(), 255u);
    EXPECT_EQ(p.lasttoken.size(), 300u);  // only the result is cut
}

TEST(Parser, StandaloneAndLineEndCharactersAndCase) {
    parser p;
    p.setbuffer("a/b");
    p.nexttoken();
    EXPECT_FALSE(p.standalonefound);
    EXPECT_EQ(p.nexttoken(), "/");
    EXPECT_TRUE(p.standalonefound);
    EXPECT_EQ(p.getbuffer(), "b");  // the rest stays

    // The lowercase tokens in the result show that false keeps case. '+' is returned as a token of
    // its own, and each '\n' ends a token, so "\n\n" gives two empty tokens.
    parser custom(setof(" "), charset(), setof("+"), setof("\n"), false);
    custom.setbuffer("ab+c\n\nd \xC3\xA9");
    EXPECT_EQ(scanall(custom), (words{"ab", "+", "c", "", "", "d", "\xC3\xA9", ""}));

    // A character above 255 belongs to no set, even one whose low byte would.
    parser wide(setof(std::string(1, '\x03')), charset(), charset(), charset(), true);
    // The low byte of U+0103 is 3, which is in the set, yet the character stays inside the word;
    // only the raw control character 3 splits "B" from "C".
    wide.setbuffer("a\u0103b\3c");  // U+0103 and the control character 3
    EXPECT_EQ(scanall(wide), (words{"A\u0103B", "C", ""}));
}

TEST(Parser, ParsevalueReadsANegativeNumberWhateverTheStandaloneSet) {
    parser p;
    p.standalone.set('-');
    p.setbuffer("-5 abc -2");
    int32_t value = 0;
    // "-5" is read as one number even though '-' is in the standalone set, and the check below
    // shows the set is the same after the call.
    EXPECT_EQ(p.parsevalue(value, U'L', false), 0);
    EXPECT_EQ(value, -5);
    EXPECT_TRUE(p.standalone.test('-'));
    // On failure the call returns 1, leaves value as it was and shows one warning box naming the
    // token.
    EXPECT_EQ(p.parsevalue(value, U'L', true), 1);
    EXPECT_EQ(value, -5);  // the old value stays
    EXPECT_EQ(testing::testmessages().boxtexts(),
              words{"Warning: ABC is not a valid number. Default selected."});
    EXPECT_EQ(p.nexttoken(), "-");  // outside parsevalue the minus stands alone
    EXPECT_EQ(p.nexttoken(), "2");

    p.setbuffer("12 x");
    EXPECT_EQ(p.nextinteger(), 12);
    // "x" is no number, so nextinteger gives 0, and the box count below shows it adds no message.
    EXPECT_EQ(p.nextinteger(), 0);
    EXPECT_EQ(testing::testmessages().boxtexts().size(), 1u);  // nextinteger is silent
}

TEST(Parser, PuttingTextBack) {
    parser p;
    p.setbuffer("\"a b\" c");
    EXPECT_EQ(p.nexttoken(), "A B");
    // The token goes back at the front without its quotes and padded with spaces, so the next scan
    // splits "A B" into two tokens.
    p.replacetoken();
    EXPECT_EQ(p.getbuffer(), "A B   c");
    EXPECT_EQ(p.nexttoken(), "A");  // put back without its quotes
    // A space is put between the new text and the rest: "x" before " B   c" gives "x  B   c".
    p.prependbuffer("x");
    EXPECT_EQ(p.getbuffer(), "x  B   c");
    p.clear();
    EXPECT_EQ(p.getbuffer(), "");
    EXPECT_EQ(p.lasttoken, "");
    EXPECT_EQ(p.lastchar, U'\0');
}

TEST(Parser, SamequoteKeepsAnApostropheInsideADoubleQuotedLabel) {
    const std::string text = "\"O'Brien\" 'say \"hi\"' x";
    parser p;
    p.uppercase = false;
    // With samequote set, only the quote that opened a token can close it, so the apostrophe
    // inside "O'Brien" is kept; the plain parser below stops at that apostrophe and returns "O".
    p.samequote = true;
    p.setbuffer(text);
    EXPECT_EQ(scanall(p), (words{"O'Brien", "say \"hi\"", "x", ""}));

    parser plain;
    EXPECT_FALSE(plain.samequote);
    plain.uppercase = false;
    plain.setbuffer(text);
    EXPECT_EQ(plain.nexttoken(), "O");
}

TEST(Parser, BufferisemptyTrimsTheBuffer) {
    parser p;
    // bufferisempty also trims the buffer as a side effect, as the getbuffer checks show.
    p.setbuffer(" \t a b \r\n");
    EXPECT_FALSE(p.bufferisempty());
    EXPECT_EQ(p.getbuffer(), "a b");
    p.setbuffer(" \t\r\n");
    EXPECT_TRUE(p.bufferisempty());
    EXPECT_EQ(p.getbuffer(), "");
}

TEST(Parser, WordCutterIsIndependentOfTheSets) {
    const struct {
        const char* text;
        words words_;
    } cases[] = {
        {"a, b", {"a", "b"}},         {",a", {"", "a"}},  {"a ,b", {"a", "", "b"}},
        {"a\tb/c=d", {"a", "b/c=d"}}, {"  a", {"", "a"}}, {"a,", {"a"}},
        {"only", {"only"}},           {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        parser p;
        p.setbuffer(c.text);
        EXPECT_EQ(p.numtokens(), static_cast<int32_t>(c.words_.size()));
        for (size_t k = 0; k < c.words_.size(); ++k)
            EXPECT_EQ(p.nthtoken(static_cast<int32_t>(k) + 1), c.words_[k]);
        EXPECT_EQ(p.nthtoken(static_cast<int32_t>(c.words_.size()) + 1), "");
        EXPECT_EQ(p.getbuffer(), c.text);  // the queries leave the buffer as it was
        words cut;
        while (!p.getbuffer().empty()) cut.push_back(p.nextword());
        EXPECT_EQ(cut, c.words_);
    }
}

// The line holds 600,000 characters; nexttoken, numtokens and Tquickparser must each reach all
// 100,000 words.
TEST(Parser, ALongLineIsScannedFromAReadPosition) {
    std::string line;
    for (int i = 0; i < 100000; ++i) line += "12345 ";
    parser p;
    p.setbuffer(line);
    int count = 0;
    while (!p.nexttoken().empty()) ++count;
    EXPECT_EQ(count, 100000);
    p.setbuffer(line);
    EXPECT_EQ(p.numtokens(), 100000);

    Tquickparser q;
    q.setbuffer(line);
    EXPECT_EQ(q.count(), 100000);
    // Takes words until the empty word that follows the last one.
    while (q.getnextword() == "12345") {
    }
    EXPECT_TRUE(q.bufferisempty());
}

TEST_F(Parserfiles, ReadbufferfromfileTrimsInTwoStagesAndSkipsBlankLines) {
    textrec f;
    // The first line loses its leading " ," and trailing ";, ". The blank and white-space-only
    // lines after the second line are skipped, so the third read gives an empty buffer at end of
    // file.
    ASSERT_EQ(opentext(f, writefile("h.txt", " ,a b;, \r\n\t;x,\t\r\n\r\n  \r\n"), 'r', true), 0);
    parser p;
    p.readbufferfromfile(f);
    EXPECT_EQ(p.getbuffer(), "a b");
    p.readbufferfromfile(f);
    // The end test passes over the leading tab, and the trailing one shields the comma.
    EXPECT_EQ(p.getbuffer(), "x,");
    p.readbufferfromfile(f);
    EXPECT_EQ(p.getbuffer(), "");
    EXPECT_TRUE(f.eof());
}

// ---- fparser ----------------------------------------------------------------------------------

TEST_F(Parserfiles, FparserSharesTheCallersFileAndNeverRefillsInNexttoken) {
    textrec f;
    ASSERT_EQ(opentext(f, writefile("f.txt", "l1 a\r\nl2\r\nl3\r\n"), 'R', true), 0);
    {
        fparser fp(f);
        EXPECT_EQ(fp.fpf(), &f);
        // Before readbuffer nothing is loaded, and nexttoken gives an empty token whether called
        // through fparser or through a parser reference.
        EXPECT_EQ(fp.nexttoken(), "");
        parser& asparser = fp;
        EXPECT_EQ(asparser.nexttoken(), "");
        fp.readbuffer();
        // readbuffer keeps the "\r\n" line end in the buffer.
        EXPECT_EQ(fp.getbuffer(), "l1 a\r\n");
        EXPECT_EQ(scanall(fp), (words{"L1", "A", ""}));
        // The buffer is empty here, so nextchar reads "l2\r\n", returns its first character in
        // uppercase and leaves "2\r\n".
        EXPECT_EQ(fp.nextchar(), U'L');  // its own nextchar refills from the file
        EXPECT_EQ(fp.getbuffer(), "2\r\n");
        fp.done();
    }
    ASSERT_TRUE(f.isopen());  // neither done nor destruction closes a shared file
    EXPECT_EQ(f.readln(), "l3");

    // "l3" has already been read, so a new fparser on the same file finds nothing to load.
    fparser atend(f);
    atend.readbuffer();
    EXPECT_EQ(atend.getbuffer(), "");
}

TEST_F(Parserfiles, FparserOpensAndClosesItsOwnFile) {
    writefile("own.txt", "x y\n");
    fparser fp;
    EXPECT_EQ(fp.fpf(), nullptr);
    EXPECT_EQ(fp.closef(), 103);
    EXPECT_EQ(fp.openfile("own.txt"), 0);
    fp.readbuffer();
    EXPECT_EQ(scanall(fp), (words{"X", "Y", ""}));
    // After closef, fpf still points to the file object, which is now closed.
    EXPECT_EQ(fp.closef(), 0);
    EXPECT_FALSE(fp.fpf()->isopen());

    EXPECT_EQ(fp.openfile("own.txt"), 0);
    // done closes a file that the fparser opened itself, unlike the shared file above.
    fp.done();
    EXPECT_FALSE(fp.fpf()->isopen());

    // A missing file gives 2 both as the return value and in errorcode, and shows an error box
    // with the file name.
    EXPECT_EQ(fp.openfile("missing.txt"), 2);
    EXPECT_EQ(errorcode, 2);
    EXPECT_EQ(testing::testmessages().boxtexts(),
              words{"ERROR: Unable to open file missing.txt for INPUT."});
}

// ---- Word lists -------------------------------------------------------------------------------

struct splitcase {
    const char* line;
    words quick;  // Tquickparser's words
    words items;  // tparser's items as split
};

// Tquickparser keeps empty words between commas, strips enclosing double quotes and turns doubled
// quotes into single ones, but treats apostrophes as ordinary characters. tparser merges runs of
// separators and keeps quotes on its items, and a single apostrophe holds the rest of the line in
// one item, as in "O'Brien x".
const splitcase splitcases[] = {
    {"a,,b", {"a", "", "b"}, {"a", "b"}},
    {"\"a b\",c", {"a b", "c"}, {"\"a b\"", "c"}},
    {"a,", {"a", ""}, {"a"}},
    {"\"say \"\"hi\"\"\"", {"say \"hi\""}, {"\"say \"\"hi\"\"\""}},
    {"\"abc", {"abc"}, {"\"abc"}},
    {"O'Brien x", {"O'Brien", "x"}, {"O'Brien x"}},
    {"a b\tc", {"a", "b", "c"}, {"a", "b", "c"}},
    {"  x ;y", {"x", ";y"}, {"x", "y"}},
    {"a, b ,c", {"a", "b", "c"}, {"a", "b", "c"}},
    {"a, ", {"a"}, {"a"}},
    {"\"\"", {""}, {"\"\""}},
    {"'a,b' \"c;d\"e", {"'a", "b'", "c;d", "e"}, {"'a,b'", "\"c;d\"e"}},
    {"", {}, {}},
};

TEST(Wordlists, QuickparserAndTparserSplitByTheirOwnRules) {
    // Both values of olderbuild must give the same splits.
    for (bool older : {false, true}) {
        olderbuild = older;
        for (const auto& c : splitcases) {
            SCOPED_TRACE(std::string(c.line) + (older ? " (older build)" : ""));
            Tquickparser q;
            q.setbuffer(c.line);
            EXPECT_EQ(entries(q.buffer()), c.quick);
            EXPECT_EQ(q.count(), static_cast<int32_t>(c.quick.size()));
            // The notation reads back as the same words.
            Tquickparser back;
            // Parsing the written-back notation again must give the same words, empty and quoted
            // ones included.
            back.setbuffer(q.getbuffer());
            EXPECT_EQ(entries(back.buffer()), c.quick);

            tparser t;
            t.setbuffer(c.line);
            EXPECT_EQ(entries(t.fbuffer), c.items);
            EXPECT_EQ(t.ntokens(), static_cast<int32_t>(c.items.size()));
        }
    }
}

TEST(Wordlists, TokensAndNotation) {
    tparser t;
    t.setbuffer("\"a b\",c \"say \"\"hi\"\"\" \"\" '\"q\"'");
    // Tokens are numbered from 0. Only an enclosing pair of double quotes is taken off, so "\"\""
    // stays as it is, and an index out of range gives "" and clears lasttoken.
    EXPECT_EQ(t.token(0), "a b");
    EXPECT_EQ(t.token(2), "say \"\"hi\"\"");  // only the enclosing pair goes
    EXPECT_EQ(t.token(3), "\"\"");            // not longer than 2
    EXPECT_EQ(t.token(4), "'\"q\"'");
    EXPECT_EQ(t.lasttoken, "'\"q\"'");
    EXPECT_EQ(t.token(5), "");
    EXPECT_EQ(t.lasttoken, "");
    EXPECT_EQ(t.token(-1), "");
    EXPECT_EQ(t.nexttoken(), "a b");
    EXPECT_EQ(t.nexttoken(), "c");
    // nexttoken moves idx on from -1, so after two calls it is 1; setbuffer puts it back to -1.
    EXPECT_EQ(t.idx, 1);
    t.setbuffer("x y");
    EXPECT_EQ(t.idx, -1);
    EXPECT_EQ(t.getbuffer(), "x,y");

    Tquickparser q;
    q.setbuffer("a,,b");
    EXPECT_EQ(q.getbuffer(), "a,,b");
    q.setbuffer("\"a b\" c \"say \"\"hi\"\"\"");
    // Words containing spaces or quotes are written in double quotes with inner quotes doubled,
    // and all words are joined by commas.
    EXPECT_EQ(q.getbuffer(), "\"a b\",c,\"say \"\"hi\"\"\"");
    q.setbuffer("\"\"");
    EXPECT_EQ(q.getbuffer(), "\"\"");
}

TEST(Wordlists, QuickparserTakesAndPutsBackWords) {
    Tquickparser q;
    q.setbuffer("12 x -3");
    EXPECT_FALSE(q.bufferisempty());
    EXPECT_EQ(q.getnextword(), "12");
    EXPECT_EQ(q.lastword, "12");
    q.putbacklastword();
    EXPECT_EQ(q.getnextint(), 12);
    // A word that is no number gives -1 and no message, and the word is used up, so "-3" is what
    // remains.
    EXPECT_EQ(q.getnextint(), -1);  // "x", without a message
    EXPECT_EQ(q.getbuffer(), "-3");
    EXPECT_EQ(q.nextword(), "-3");
    EXPECT_TRUE(q.bufferisempty());
    EXPECT_EQ(q.getnextword(), "");
    // An empty getnextword leaves lastword at the last real word, so putbacklastword below brings
    // back "-3".
    EXPECT_EQ(q.lastword, "-3");
    EXPECT_EQ(q.getnextint(), -1);
    q.putbacklastword();  // into an empty list
    EXPECT_EQ(entries(q.buffer()), words{"-3"});
    EXPECT_TRUE(testing::testmessages().record.empty());

    std::string longword;
    for (int i = 0; i < 300; ++i) longword += "\xC3\xA9";
    q.setbuffer(longword);
    // 300 two-byte characters are cut to 255 whole characters, which is 510 bytes.
    EXPECT_EQ(q.getnextword(), longword.substr(0, 510));  // 255 characters, whole ones
}

TEST(Wordlists, RecodeIgnoresCaseAsTheListLookupDoes) {
    Tquickparser q;
    q.setbuffer("na x NA \xC3\xA9t\xC3\xA9 Na");
    q.getnextword();  // a taken word is no longer in the list
    // The word already taken is not recoded. "na", "NA" and "Na" all match "nA" whatever their
    // case, and the non-ASCII "été" matches "ÉTÉ" in the same way.
    q.recode("nA", "0");
    EXPECT_EQ(entries(q.buffer()), (words{"x", "0", "\xC3\xA9t\xC3\xA9", "0"}));
    q.recode("\xC3\x89T\xC3\x89", "E");  // Windows-1252 letters have capitals
    EXPECT_EQ(entries(q.buffer()), (words{"x", "0", "E", "0"}));
    q.recode("x", "X");  // the same word ignoring case: nothing changes
    EXPECT_EQ(entries(q.buffer()), (words{"x", "0", "E", "0"}));
}

TEST(Wordlists, FieldsOfBothBuilds) {
    Tquickparser q;
    EXPECT_EQ(q.delims, "\t ,");
    EXPECT_EQ(q.buffer().delimiter(), U'\t');
    EXPECT_FALSE(q.uppercase);
    // setdelimiter changes only the delimiter of the list; splitting still uses delims, which has
    // no ';', so "a;b" stays one word.
    q.setdelimiter(U';');
    EXPECT_EQ(q.buffer().delimiter(), U';');
    q.setbuffer("a;b");
    EXPECT_EQ(q.count(), 1);  // the delimiter plays no part in splitting

    olderbuild = true;
    Tquickparser older;
    // Under olderbuild the same three delimiters come in another order, and the list delimiter is
    // ',' instead of tab.
    EXPECT_EQ(older.delims, " ,\t");
    EXPECT_EQ(older.buffer().delimiter(), U',');

    tparser t;
    EXPECT_EQ(t.seps, setof("\t ,;"));
    EXPECT_EQ(t.whites, setof(" "));
    EXPECT_EQ(t.idx, -1);
    EXPECT_TRUE(t.dequote);
}

TEST_F(Parserfiles, QuickparserReadsTheNextLineThatIsNotBlank) {
    const std::string file = writefile("q.txt", "\r\n  \t\r\n\"a b\",c\r\n,\r\n\r\n  \r\n");
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream reader" : "text file");
        Tquickparser q;
        textrec f;
        tstreamreader sr;
        ASSERT_EQ(stream ? sr.open(file) : opentext(f, file, 'r', false), 0);
        const auto next = [&] { return stream ? q.readbuffer(sr) : q.readbuffer(f); };
        EXPECT_TRUE(next());
        EXPECT_EQ(entries(q.buffer()), (words{"a b", "c"}));
        EXPECT_TRUE(next());
        // A line holding only "," gives two empty words.
        EXPECT_EQ(entries(q.buffer()), (words{"", ""}));
        // The remaining blank and white-space lines give no line, so readbuffer returns false and
        // leaves the list empty.
        EXPECT_FALSE(next());  // only white space is left
        EXPECT_TRUE(q.bufferisempty());
        EXPECT_FALSE(next());
    }
    Tquickparser q;
    q.setbuffer("left");
    textrec closed;
    // A textrec that was never opened makes readbuffer fail, and the old words are dropped.
    EXPECT_FALSE(q.readbuffer(closed));  // a read failure empties the list
    EXPECT_TRUE(q.bufferisempty());
}

TEST_F(Parserfiles, TparserTakesLinesFromAStream) {
    tstreamreader sr(writefile("t.txt", "a b\r\nc\r\n"));
    tparser t;
    words tokens;
    // When a line runs out, nexttoken returns one empty token and then reads the next line; at end
    // of stream it keeps returning empty tokens.
    for (int k = 0; k < 6; ++k) tokens.push_back(t.nexttoken(sr));
    EXPECT_EQ(tokens, (words{"a", "b", "", "c", "", ""}));

    tstreamreader blank(writefile("u.txt", "x\n\n'y z'\n"));
    tparser u;
    tokens.clear();
    for (int k = 0; k < 6; ++k) tokens.push_back(u.nexttoken(blank));
    // The blank line gives an extra empty token, and the quoted 'y z' stays one token with its
    // quotes.
    EXPECT_EQ(tokens, (words{"x", "", "", "'y z'", "", ""}));
}

}  // namespace
}  // namespace gravlin
