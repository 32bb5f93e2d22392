/*
 * Tests textrec and the decoding helpers beneath it, plus the stream reader and writer. Input is
 * decoded per line: valid UTF-8 is kept and anything else is taken as Windows-1252, unless a byte
 * order mark picks UTF-8 or UTF-16 for the whole file. Reading is checked across CR, LF and CR LF
 * line ends, 64 KiB block boundaries, broken UTF-16 and the end tests eof, eoln and seekeof;
 * writing always produces UTF-8 with CR LF and no mark. Opens and wrong-mode calls report codes
 * through their results and ioresult: 1, 2, 3 and 5 for failed opens, and 103, 104 and 105 for a
 * file that is closed, not open for input, or not open for output.
 */
#include "lib/utextio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/lib/texttesting.h"

namespace gravlin {
namespace {

using Textrecfiles = testing::textfolder;
using Streamfiles = testing::textfolder;

// Every line of f through readln until the end of the file.
std::vector<std::string> alllines(textrec& f) {
    std::vector<std::string> lines;
    while (!f.eof()) lines.push_back(f.readln());
    return lines;
}

// assign names the file and reset opens it for input; a failed reset is reported and the drain
// still runs.
std::vector<std::string> linesoffile(const std::string& file) {
    textrec f;
    f.assign(file);
    EXPECT_EQ(f.reset(), 0) << file;
    return alllines(f);
}

// Writes each unit low byte first and adds no mark; callers put U+FEFF at the front themselves.
std::string utf16le(const std::u16string& text) {
    std::string bytes;
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

TEST(Textdecoding, ValidUtf8IsKeptAndAnythingElseIsWindows1252) {
    // The empty string counts as valid UTF-8.
    EXPECT_TRUE(isvalidutf8(""));
    EXPECT_TRUE(isvalidutf8("plain"));
    EXPECT_TRUE(isvalidutf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(isvalidutf8("caf\xE9"));           // a Windows-1252 e-acute
    EXPECT_FALSE(isvalidutf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(isvalidutf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(isvalidutf8("\xE2\x82"));          // cut short
    EXPECT_FALSE(isvalidutf8("\xF4\x90\x80\x80"));  // past U+10FFFF

    // The typographic quotes, the euro sign, a letter, and an undefined byte of the code page.
    EXPECT_EQ(windows1252toutf8("\x93x\x94 \x80 \xE9 \x81"),
              "\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x82\xAC \xC3\xA9 \xC2\x81");
    // decodetextline keeps a valid UTF-8 line and converts any other line from Windows-1252.
    EXPECT_EQ(decodetextline("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(decodetextline("caf\xE9"), "caf\xC3\xA9");
}

TEST_F(Textrecfiles, EachLineIsDecodedOnItsOwn) {
    // One line of the file is UTF-8 and another Windows-1252; each is judged alone, so both come
    // out as UTF-8.
    EXPECT_EQ(linesoffile(fixture("text_mixedlines.txt")),
              (std::vector<std::string>{"caf\xC3\xA9", "caf\xC3\xA9 \xE2\x82\xAC"}));
}

TEST_F(Textrecfiles, ByteOrderMarksChooseTheEncoding) {
    // Both UTF-16 fixtures hold the same lines, so the mark alone decides the byte order; an
    // unmarked file reports the bytes encoding and is converted line by line.
    const std::vector<std::string> wide = {"DL n=2", "\"\xC3\xA9t\xC3\xA9\" \xF0\x9F\x98\x80",
                                           "last"};
    const struct {
        const char* file;
        textencoding encoding;
        std::vector<std::string> lines;
    } cases[] = {
        {"text_utf16le.txt", textencoding::utf16le, wide},
        {"text_utf16be.txt", textencoding::utf16be, wide},
        {"text_utf8bom.txt", textencoding::utf8, {"DL n=3", "format = fullmatrix"}},
        {"text_cp1252.txt", textencoding::bytes, {"\xE2\x80\x9Cx y\xE2\x80\x9D \xC3\xA9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        textrec f;
        f.assign(fixture(c.file));
        ASSERT_EQ(f.reset(), 0);
        EXPECT_EQ(alllines(f), c.lines);
        EXPECT_EQ(f.encoding(), c.encoding);
    }
}

TEST_F(Textrecfiles, CrLfAndCrAndLfEndLines) {
    // CR, LF and CR LF each end one line, and two CRs in a row give an empty line between.
    EXPECT_EQ(linesoffile(fixture("text_cronly.txt")),
              (std::vector<std::string>{"a b", "c", "", "d"}));
    EXPECT_EQ(linesoffile(writefile("mixed.txt", "a\r\nb\nc\rd\r\n")),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    // Characters read one by one include the line ends as written.
    textrec f;
    f.assign(writefile("chars.txt", "a\r\nb\nc\rd"));
    ASSERT_EQ(f.reset(), 0);
    std::u32string chars;
    // readchar hands back the line-end characters as written instead of folding CR LF into one.
    for (char32_t c; f.readchar(c);) chars += c;
    EXPECT_EQ(chars, U"a\r\nb\nc\rd");
    EXPECT_TRUE(f.eof());
}

TEST_F(Textrecfiles, LineEndsSplitAcrossReadsStayOneLineEnd) {
    // The file is read in blocks of 64 KiB: a CR LF whose halves fall into two blocks, and a
    // UTF-16 CR LF likewise, end one line, not two.
    const std::string x(65535, 'x');
    // 65535 bytes of x put the CR at the last byte of the first 64 KiB block and the LF at the
    // first byte of the next.
    EXPECT_EQ(linesoffile(writefile("bytes.txt", x + "\r\ny")), (std::vector<std::string>{x, "y"}));
    // The 2-byte mark plus 32766 units of 2 bytes fill 65534 bytes, so the CR unit ends the first
    // block and the LF unit starts the second.
    const std::u16string wide = u"\uFEFF" + std::u16string(32766, u'x') + u"\r\nz";
    EXPECT_EQ(linesoffile(writefile("wide.txt", utf16le(wide))),
              (std::vector<std::string>{std::string(32766, 'x'), "z"}));
    // A line of 200000 bytes spans several blocks and still comes back whole.
    const std::string longline(200000, 'w');
    EXPECT_EQ(linesoffile(writefile("long.txt", longline + "\n" + longline)),
              (std::vector<std::string>{longline, longline}));
}

TEST_F(Textrecfiles, BrokenUtf16BecomesReplacementCharacters) {
    // A lone high surrogate, then a last line with an odd final byte.
    const std::u16string units = {0xFEFF, u'a', 0xD800, u'b', u'\r', u'\n', u'c'};
    const std::string bytes = utf16le(units) + "\x01";
    EXPECT_EQ(linesoffile(writefile("broken.txt", bytes)),
              (std::vector<std::string>{"a\uFFFDb", "c\uFFFD"}));
}

TEST_F(Textrecfiles, EndTestsAndPartialLines) {
    textrec f;
    f.assign(writefile("ends.txt", "ab cd\r\n \t\r\n\r\n"));
    ASSERT_EQ(f.reset(), 0);
    char32_t c = 0;
    // peekchar does not advance, so readchar returns the same 'a'.
    ASSERT_TRUE(f.peekchar(c));
    EXPECT_EQ(c, U'a');
    ASSERT_TRUE(f.readchar(c));
    EXPECT_EQ(c, U'a');
    EXPECT_FALSE(f.eoln());
    EXPECT_EQ(f.readln(), "b cd");  // the rest of the line
    EXPECT_FALSE(f.eof());          // blank lines are still there
    // seekeof skips the remaining white space and blank lines, after which eof is true.
    EXPECT_TRUE(f.seekeof());       // but nothing but white space
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(f.readln(), "");
    EXPECT_FALSE(f.readchar(c));
    // Reading past the end returns nothing but sets no error.
    EXPECT_EQ(f.ioresult(), 0);

    f.assign(writefile("more.txt", " \r\n\t x\r\n"));
    ASSERT_EQ(f.reset(), 0);
    // seekeof is false when a non-space character remains, and leaves it as the next character to
    // read.
    EXPECT_FALSE(f.seekeof());
    ASSERT_TRUE(f.readchar(c));
    EXPECT_EQ(c, U'x');
    // Right after x only the line end is left, so eoln is true.
    EXPECT_TRUE(f.eoln());

    f.assign(writefile("empty.txt", ""));
    ASSERT_EQ(f.reset(), 0);
    EXPECT_TRUE(f.eof());
    // An empty file is at its end from the start.
    EXPECT_TRUE(f.seekeof());
}

TEST_F(Textrecfiles, WritesUtf8WithCrLfAndNoMark) {
    textrec f;
    f.assign(path("out.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    // write adds no line end, so the next writeln continues the same line, and a bare writeln
    // writes only CR LF.
    f.write("a");
    f.writeln("\xC3\xA9");
    f.writeln();
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("out.txt")), "a\xC3\xA9\r\n\r\n");

    // append keeps the existing bytes and adds after them.
    ASSERT_EQ(f.append(), 0);
    f.writeln("b");
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("out.txt")), "a\xC3\xA9\r\n\r\nb\r\n");

    ASSERT_EQ(f.rewrite(), 0);  // empties the file
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("out.txt")), "");

    // A large text passes the write buffer whole.
    const std::string big(200000, 'q');
    ASSERT_EQ(f.rewrite(), 0);
    f.write(big);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(readfile(path("out.txt")), big);
}

TEST_F(Textrecfiles, OpenResultsAreThoseOfEveryFileOpen) {
    ::mkdir(path("locked").c_str(), 0755);
    // Each case holds the opening method as a member pointer, called on a fresh textrec.
    const struct {
        const char* what;
        std::string name;
        int32_t (textrec::*open)();
        int32_t result;
    } cases[] = {
        {"missing file", path("none.txt"), &textrec::reset, 2},
        {"missing folder", path("nofolder/none.txt"), &textrec::reset, 3},
        {"a folder", path("locked"), &textrec::reset, 5},
        {"append to a missing file", path("none.txt"), &textrec::append, 2},
        {"create in a missing folder", path("nofolder/new.txt"), &textrec::rewrite, 3},
        {"empty name, input", "", &textrec::reset, 1},
        {"empty name, output", "", &textrec::rewrite, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        textrec f;
        f.assign(c.name);
        EXPECT_EQ((f.*c.open)(), c.result);
        EXPECT_EQ(f.ioresult(), c.result);
        EXPECT_FALSE(f.isopen());
    }
    // The failed append to a missing file created nothing.
    EXPECT_FALSE(std::filesystem::exists(path("none.txt")));
}

TEST_F(Textrecfiles, ReadingAndWritingNeedTheRightMode) {
    textrec f;
    char32_t c = 0;
    // A textrec never assigned or opened gives 103 for reading and for closing.
    EXPECT_FALSE(f.readchar(c));
    EXPECT_EQ(f.ioresult(), 103);
    EXPECT_EQ(f.close(), 103);

    f.assign(path("w.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    // readln on a file open for output returns an empty line and sets 104, and eof then reports
    // true.
    EXPECT_EQ(f.readln(), "");
    EXPECT_EQ(f.ioresult(), 104);
    EXPECT_TRUE(f.eof());
    // reset reopens the same assigned name for input, where write sets 105.
    ASSERT_EQ(f.reset(), 0);
    f.write("x");
    EXPECT_EQ(f.ioresult(), 105);
}

TEST_F(Textrecfiles, InputNamesResolveSeparatorsAndLetterCase) {
    // The file is written with mixed letter case and then opened by its lower-case name.
    writefile("Data.TXT", "found\n");
    ::mkdir(path("sub").c_str(), 0755);
    writefile("sub/inner.txt", "inner\n");
    EXPECT_EQ(linesoffile("data.txt"), std::vector<std::string>{"found"});
    // A backslash works as a folder separator for input names and, below, for output names.
    EXPECT_EQ(linesoffile("sub\\inner.txt"), std::vector<std::string>{"inner"});
    textrec f;
    f.assign("sub\\made.txt");
    ASSERT_EQ(f.rewrite(), 0);
    f.close();
    EXPECT_TRUE(std::filesystem::exists(path("sub/made.txt")));
}

TEST(Textrecstdout, WritesToStandardOutputAndClosingLeavesItOpen) {
    textrec f;
    f.assignstdout();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(f.rewrite(), 0);
    f.writeln("to the screen");
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "to the screen\r\n");
    // fcntl with F_GETFD returns -1 for a closed descriptor, so this shows close left standard
    // output open.
    EXPECT_NE(::fcntl(1, F_GETFD), -1);
    EXPECT_EQ(f.reset(), 104);  // standard output is never read
}

TEST_F(Streamfiles, ReaderGivesLinesUntilTheEndOfTheStream) {
    // The UTF-8 mark picks UTF-8, yet the third line holds a Windows-1252 byte and is still
    // converted on its own.
    tstreamreader sr(writefile("s.txt", "\uFEFFone\r\n\r\ntw\xE9\n"));
    ASSERT_TRUE(sr.isopen());
    std::vector<std::string> lines;
    while (!sr.endofstream()) lines.push_back(sr.readline());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "tw\xC3\xA9"}));
    EXPECT_EQ(sr.currentencoding(), textencoding::utf8);
    std::string line = "stale";
    // At the end readline returns false and clears the string it was given.
    EXPECT_FALSE(sr.readline(line));
    EXPECT_EQ(line, "");

    tstreamreader wide(fixture("text_utf16be.txt"));
    EXPECT_EQ(wide.readline(), "DL n=2");
    EXPECT_EQ(wide.currentencoding(), textencoding::utf16be);

    // A default reader opens with the same codes as textrec, and after a failed open it is at the
    // end of the stream.
    tstreamreader none;
    EXPECT_EQ(none.open(path("missing.txt")), 2);
    EXPECT_TRUE(none.endofstream());
    EXPECT_EQ(none.open(""), 1);
}

TEST_F(Streamfiles, WriterCreatesOrExtends) {
    {
        // The true argument appends and creates a missing file; the text is written although close
        // is never called, so leaving the scope completes it.
        tstreamwriter sw(path("w.txt"), true);  // append to a missing file creates it
        ASSERT_TRUE(sw.isopen());
        sw.writeline("first");
    }
    {
        tstreamwriter sw(path("w.txt"), true);
        sw.write("sec");
        sw.writeline("ond");
        EXPECT_EQ(sw.close(), 0);
    }
    EXPECT_EQ(readfile(path("w.txt")), "first\r\nsecond\r\n");
    // false empties an existing file before writing.
    tstreamwriter sw(path("w.txt"), false);
    sw.writeline("new");
    sw.close();
    EXPECT_EQ(readfile(path("w.txt")), "new\r\n");
    // A failed open returns 3 for a missing folder and 1 for an empty name.
    EXPECT_EQ(sw.open(path("nofolder/x.txt"), false), 3);
    EXPECT_EQ(sw.open("", false), 1);
}

}  // namespace
}  // namespace gravlin
