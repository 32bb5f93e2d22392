/*
 * Tests the text-file layer built on textrec: opentext and its one-letter modes, the result codes
 * and optional error boxes of failed opens, names that send output to standard output, the
 * ttextfile wrapper, and the token, number and continued-line readers. Every test runs in the
 * textfolder fixture, which supplies path, writefile, readfile, fixture and the folder dir. Error
 * boxes are captured by testmessages and read back through boxes(). The helpers openforreading and
 * alltokens open a file or stop, and drain tokens until only white space is left.
 */
#include "lib/utextfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "tests/lib/texttesting.h"
#include "tests/support/scriptedmessages.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using Textfiles = testing::textfolder;

// The texts of the message boxes recorded since the last clear; comparing with an empty vector
// shows that no box was shown.
std::vector<std::string> boxes() {
    return testing::testmessages().boxtexts();
}

// Opens file for reading or fails the test.
void openforreading(textrec& f, const std::string& file) {
    // An ASSERT in a void helper returns from this helper only, so the calling test carries on
    // after a failed open.
    ASSERT_EQ(opentext(f, file, 'R', true), 0) << file;
}

// The tokens of f up to the end of the file, white space ignored.
std::vector<std::string> alltokens(textrec& f) {
    std::vector<std::string> tokens;
    while (!f.seekeof()) tokens.push_back(readtoken(f));
    return tokens;
}

// ---- Opening ----------------------------------------------------------------------------------

TEST_F(Textfiles, OpentextAppendCreatesAMissingFileAndExtendsAnExistingOne) {
    textrec f;
    // errorcode is preset to a nonzero value so the test shows that a successful open resets it to
    // 0.
    errorcode = 9;
    EXPECT_EQ(opentext(f, "log.txt", 'a', true), 0);
    EXPECT_EQ(errorcode, 0);
    f.writeln("one");
    closetext(f);
    // Upper-case 'A' appends as lower-case 'a' does, and the first open created the file.
    ASSERT_EQ(opentext(f, "log.txt", 'A', true), 0);
    f.writeln("two");
    EXPECT_EQ(closetext(f), 0);
    // writeln ends each line with CR LF.
    EXPECT_EQ(readfile(path("log.txt")), "one\r\ntwo\r\n");
    ASSERT_EQ(opentext(f, "log.txt", 'w', true), 0);  // W and O empty it
    closetext(f);
    EXPECT_EQ(readfile(path("log.txt")), "");
    // A successful open shows no box even with show set.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Textfiles, OpentextFailuresSetErrorcodeAndTellWhenAsked) {
    // Result 1 covers an empty name or an unknown mode, 2 a missing file and 3 a missing folder;
    // unknown modes are reported as INPUT.
    const struct {
        const char* name;
        char mode;
        int32_t result;
        const char* box;
    } cases[] = {
        {"", 'R', 1, "ERROR: Unable to open file  for INPUT."},
        {"", 'O', 1, "ERROR: Unable to open file  for OUTPUT."},
        {"x.txt", 'Q', 1, "ERROR: Unable to open file x.txt for INPUT."},
        {"none.txt", 'i', 2, "ERROR: Unable to open file none.txt for INPUT."},
        {"nofolder/none.txt", 'r', 3, "ERROR: Unable to open file nofolder/none.txt for INPUT."},
        {"nofolder/new.txt", 'O', 3, "ERROR: Unable to open file nofolder/new.txt for OUTPUT."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        // Each case runs with show off and on: the result and errorcode match either way, and only
        // the box depends on show.
        for (bool show : {false, true}) {
            testing::testmessages().clear();
            textrec f;
            EXPECT_EQ(opentext(f, c.name, c.mode, show), c.result);
            EXPECT_EQ(errorcode, c.result);
            EXPECT_FALSE(f.isopen());
            EXPECT_EQ(boxes(), show ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        }
    }
    // The last record comes from the shown failure of the final case and is of the error kind.
    ASSERT_FALSE(testing::testmessages().record.empty());
    EXPECT_EQ(testing::testmessages().record.back().kind, boxkind::error);
    // The unknown mode 'Q' created no file.
    EXPECT_FALSE(fs::exists(path("x.txt")));
}

TEST_F(Textfiles, PrinterAndScreenNamesWriteToStandardOutput) {
    // prn, PRINTER, lpt1, a name beginning with '*' and screen all write to standard output; con
    // is an ordinary file name.
    for (const char* name : {"prn", "PRINTER", "lpt1", "*x", "screen", "con"}) {
        SCOPED_TRACE(name);
        textrec f;
        ::testing::internal::CaptureStdout();
        const int32_t result = opentext(f, name, 'O', true);
        f.writeln("line");
        closetext(f);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 0);
        if (std::string(name) == "con") {
            EXPECT_EQ(out, "");  // not an alias: a file of that name
            EXPECT_TRUE(fs::exists(path("con")));
        } else {
            EXPECT_EQ(out, "line\r\n");
        }
    }
    // The folder holds only the file con, so none of the other names created a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Textfiles, TtextfileAppendNeedsAnExistingFile) {
    ttextfile t;
    EXPECT_FALSE(t.isopen);
    // Unlike opentext with 'a', ttextfile refuses to append to a missing file and creates nothing.
    EXPECT_FALSE(t.open("missing.txt", 'A', true));
    EXPECT_NE(errorcode, 0);
    EXPECT_FALSE(t.isopen);
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"ERROR: Unable to open file missing.txt for APPEND."});
    EXPECT_FALSE(fs::exists(path("missing.txt")));

    ASSERT_TRUE(t.open("made.txt", 'o', false));
    EXPECT_EQ(errorcode, 0);
    t.f.writeln("a b");
    t.close();
    ASSERT_TRUE(t.open("made.txt", 'a', false));
    t.f.writeln("c");
    t.close();
    EXPECT_FALSE(t.isopen);
    ASSERT_TRUE(t.open("MADE.TXT", 'I', false));  // the letter-case fallback of input names
    EXPECT_EQ(readtoken(t.f), "a");
    // resettextfile rewinds to the start and keeps the file open, so the drain sees "a" again.
    t.resettextfile();
    EXPECT_TRUE(t.isopen);
    EXPECT_EQ(alltokens(t.f), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(t.endoffile());

    // Cleared so that the final comparison sees only the boxes of the three failures below.
    testing::testmessages().clear();
    const struct {
        const char* name;
        char mode;
        const char* box;
    } failures[] = {
        {"made.txt", 'x', "ERROR: Unable to open file made.txt for INPUT."},
        {"", 'W', "ERROR: Unable to open file  for OUTPUT."},
        {"none.txt", 'r', "ERROR: Unable to open file none.txt for INPUT."},
    };
    for (const auto& c : failures) {
        EXPECT_FALSE(t.open(c.name, c.mode, true));
        EXPECT_NE(errorcode, 0);
    }
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{failures[0].box, failures[1].box, failures[2].box}));
}

// ---- Tokens, numbers and lines ----------------------------------------------------------------

TEST_F(Textfiles, ReadtokenTakesQuotedAndPlainTokens) {
    // Space, comma, semicolon, parentheses, equals, tab, CR and LF split tokens; double quotes
    // keep spaces; an unclosed quote runs to the end; single quotes are plain characters; a
    // straight opening quote is closed by a typographic closing one.
    const struct {
        const char* text;
        std::vector<std::string> tokens;
    } cases[] = {
        {"  \"x y\" z", {"x y", "z"}},
        {"a,b;c(d)e=f\tg\r\nh", {"a", "b", "c", "d", "e", "f", "g", "h"}},
        {"ab\"cd\" e", {"ab", "cd", "e"}},  // a quote ends a plain token and is dropped
        {"\"open to the end", {"open to the end"}},
        {"'not' quoted", {"'not'", "quoted"}},
        {"\u201Ca b\u201D c", {"a b", "c"}},  // typographic quotes in UTF-8
        {"\"\xE2\x80\x9D", {""}},
        {"caf\xC3\xA9\xE2\x80\x83x", {"caf\xC3\xA9\xE2\x80\x83x"}},  // above 255: no delimiter
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        textrec f;
        // writefile returns the path it wrote, which is opened at once.
        openforreading(f, writefile("t.txt", c.text));
        EXPECT_EQ(alltokens(f), c.tokens);
    }
}

TEST_F(Textfiles, ReadtokenReadsWindows1252AndMarkedFilesAlike) {
    textrec f;
    // A byte of the unmarked file is read as Windows-1252 and comes back as UTF-8; the marked
    // files skip their mark, so the first token is DL, and UTF-16 surrogate pairs become four-byte
    // UTF-8.
    openforreading(f, fixture("text_cp1252.txt"));
    EXPECT_EQ(readtoken(f), "x y");
    EXPECT_EQ(readtoken(f), "\xC3\xA9");
    openforreading(f, fixture("text_utf8bom.txt"));
    EXPECT_EQ(readtoken(f), "DL");
    openforreading(f, fixture("text_utf16le.txt"));
    EXPECT_EQ(alltokens(f), (std::vector<std::string>{"DL", "n", "2", "\xC3\xA9t\xC3\xA9",
                                                      "\xF0\x9F\x98\x80", "last"}));
}

// readreal gives 1E38 for a word that is no number and at the end of the file; readint gives 0 for
// both, reads $10 as hex 16, and rejects a real such as 1.5.
TEST_F(Textfiles, ReadrealAndReadintReadWordsAsTheNumberReaderDoes) {
    textrec f;
    openforreading(f, writefile("n.txt", "1.5 abc\r\n\t2 -3e2 $10"));
    EXPECT_EQ(readreal(f), 1.5L);
    EXPECT_EQ(readreal(f), 1E38L);  // the bad word is consumed
    EXPECT_EQ(readreal(f), 2.0L);
    EXPECT_EQ(readreal(f), -300.0L);
    EXPECT_EQ(readreal(f), 1E38L);  // Val of a real takes no hex
    EXPECT_EQ(readreal(f), 1E38L);  // the end of the file
    // Further calls at the end keep returning 1E38.
    EXPECT_EQ(readreal(f), 1E38L);

    openforreading(f, writefile("i.txt", "7 x 1.5 $10\n-4"));
    EXPECT_EQ(readint(f), 7);
    // "x" is no integer.
    EXPECT_EQ(readint(f), 0);
    // A word with a fraction is no integer either.
    EXPECT_EQ(readint(f), 0);
    EXPECT_EQ(readint(f), 16);
    EXPECT_EQ(readint(f), -4);
    // At the end of the file readint gives 0.
    EXPECT_EQ(readint(f), 0);

    // The word ends before its separator, which the next reader sees.
    openforreading(f, writefile("m.txt", "3,5 \"lab el\""));
    EXPECT_EQ(readreal(f), 1E38L);  // "3,5" is one word, and no number
    EXPECT_EQ(readtoken(f), "lab el");
    // Unlike readtoken, the number readers do not end a word at a quote, so 12"a" is one word and
    // no integer.
    openforreading(f, writefile("p.txt", "12\"a\""));
    EXPECT_EQ(readint(f), 0);
    openforreading(f, writefile("q.txt", "12 \"a\""));
    // With a space before the quote, 12 is read and the quoted token is still there.
    EXPECT_EQ(readint(f), 12);
    EXPECT_EQ(readtoken(f), "a");
}

TEST_F(Textfiles, ReadcontinuedlineJoinsContinuedLines) {
    // A line ending in a comma or dash continues: the mark becomes a space, blank lines are
    // skipped, the next line loses its leading white space and the joined line its trailing white
    // space; for example "  first -" plus "    second," plus "\tthird  " gives "first  second
    // third".
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a,\r\n\r\nb\r\n", {"a b"}},
        {"  \r\n  first -\r\n    second,\r\n\tthird  \r\nnext\r\n",
         {"first  second third", "next"}},
        {"x,", {"x "}},
        {"1 2\n3", {"1 2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        textrec f;
        openforreading(f, writefile("c.txt", c.text));
        std::vector<std::string> lines;
        while (!f.seekeof()) lines.push_back(readcontinuedline(f));
        EXPECT_EQ(lines, c.lines);
        // Past the end the reader returns an empty string.
        EXPECT_EQ(readcontinuedline(f), "");
    }
}

}  // namespace
}  // namespace gravlin
