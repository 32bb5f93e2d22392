/*
 * Tests the keyword matching, output-device classing and dataset naming helpers. Table-driven
 * cases fix the rules of matchkey and its relatives, and pure name functions are checked for
 * splitting dataset names into base, header, data and database file names. The Datasetfiles
 * fixture works in a temporary folder and restores the current folder after each test. Under it,
 * existence checks, the getdatasetfile search order and the file-name display through a recording
 * edit control run on real files. Error boxes are captured by the scripted message recorder and
 * compared by kind, buttons and text.
 */
#include "lib/ukeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::testmessages;

// ---- Key matching -----------------------------------------------------------------------------

struct matchcase {
    const char* word;
    const char* patterns;
    bool ignorecase;
    bool expected;
};

TEST(Matchkey, Table) {
    // Patterns split at "|" into alternatives, and an empty alternative never matches. Without
    // "@", an alternative matches when the trimmed word starts with it; with "@", the whole word
    // must equal it, and "?" stands for one code point. For example, "lpt22" fails "@lpt?" because
    // one character is left over after the "?".
    const matchcase cases[] = {
        {"Delete", "DEL", true, true},  // a prefix
        {"DE", "DEL", true, false},     // too short
        {"lpt2", "@lpt?", false, true},
        {"lpt22", "@lpt?", false, false},
        {"lpté", "@lpt?", false, true},  // "?" stands for one character, not one byte
        {"LPT2", "@lpt?", true, true},
        {" tie data ", "TIE", true, true},  // the word is trimmed
        {",del,", "del", false, true},
        {",x", " ,x", false, true},
        {"tie", " ,TIE", true, true},  // blanks and commas at the pattern's start are ignored
        {"tie", "TIE ", true, false},  // but at its end they are compared
        {"tie x", "TIE ", true, true},
        {"tie", "@TIE,", true, false},
        {"x", "a||x", false, true},
        {"x", "a|", false, false},
        {"x", "|", false, false},
        {"x", "", false, false},
        {"", "", false, false},
        {"x", " , ", false, false},    // only blanks and commas: empty
        {"abc", "ABC", false, false},  // the case must agree
        {"abc", "ABC", true, true},
        {"abc", "x|@ab|@abc|y", false, true},
        {"ab", "@abc", false, false},
        {"?", "a", false, false},  // "?" is a wildcard only in the pattern
        {"a", "@?", false, true},
        {"é", "@?", false, true},  // one character, two bytes
        {"éa", "@?", false, false},
        {"élan", "ÉL", true, true},
        {"élan", "ÉL", false, false},
        {"@", "@@", true, true},
        {"@@", "@@", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << c.word << "' against '" << c.patterns << "'");
        EXPECT_EQ(matchkey(c.word, c.patterns, c.ignorecase), c.expected);
    }
}

TEST(Matchonekey, TrimsTheWordAtBothEndsAndThePatternAtItsStart) {
    // The whole pattern is one alternative, so "a|b" matches "a|" as a prefix but not the longer
    // "a|b|".
    EXPECT_TRUE(matchonekey(" a,", "a"));
    EXPECT_TRUE(matchonekey("a", ", a"));
    EXPECT_FALSE(matchonekey("a", "a,"));
    EXPECT_FALSE(matchonekey("a|b", "a|b|"));  // no splitting here: "|" is an ordinary character
    EXPECT_TRUE(matchonekey("a|b", "a|"));
}

TEST(Stripswitches, CutsAtTheFirstSlash) {
    // Everything from the first "/" on is removed, so a leading slash leaves the empty string.
    EXPECT_EQ(stripswitches("open/r"), "open");
    EXPECT_EQ(stripswitches("a/b/c"), "a");
    EXPECT_EQ(stripswitches("/x"), "");
    EXPECT_EQ(stripswitches("open"), "open");
    EXPECT_EQ(stripswitches(""), "");
}

TEST(Findkeyword, FirstMatchingEntryIgnoringCase) {
    tstringlist list;
    for (const char* s : {"ID|NODE", "FROM/x", "TO", "T"}) list.add(s);
    list.setcasesensitive(true);  // findkeyword ignores case whatever the list does
    // Returns the 0-based index of the first matching entry. With strip, the switch after "/" is
    // dropped from both the word and the entries, so "from" finds "FROM/x" only then. "Tie"
    // reaches index 3 because "TO" does not match it.
    const struct {
        const char* word;
        bool strip;
        int32_t expected;
    } cases[] = {
        {"id", false, 0},      {"Nodes", false, 0},  {"from", false, -1}, {"from", true, 1},
        {"From/abc", true, 1}, {"to", false, 2},     {"Tie", false, 3},   {"node/9", true, 0},
        {"weight", true, -1},  {"from/x", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(findkeyword(c.word, list, c.strip), c.expected);
    }
    // An empty list finds nothing.
    EXPECT_EQ(findkeyword("x", tstringlist(), false), -1);

    tstringlist columns;
    for (const char* s : {"id|@key", "from/x", "to"}) columns.add(s);
    EXPECT_EQ(findkeyword("FROM/y", columns, true), 1);
    EXPECT_EQ(findkeyword("FROM/y", columns, false), -1);
    EXPECT_EQ(findkeyword("keys", columns, false), -1);  // "@key" asks for the whole word
    EXPECT_EQ(findkeyword("identity", columns, false), 0);
}

TEST(Tkeylist, FindkeyIgnoresCaseAndLooksUpTheEmptyTextAsAHeader) {
    tkeylist keys(false);  // the argument is not consulted
    for (const char* s : {".txt|.dat", ".##h|.##d", ".net", ""}) keys.add(s);
    EXPECT_FALSE(keys.casesensitive());
    // The empty text is looked up as the header extension and finds the entry listing .##h.
    EXPECT_EQ(keys.findkey(""), 1);
    EXPECT_EQ(keys.findkey(".##D"), 1);
    EXPECT_EQ(keys.findkey(".NET"), 2);
    EXPECT_EQ(keys.findkey(".Dat"), 0);
    EXPECT_EQ(keys.findkey(".csv"), -1);
    EXPECT_EQ(keys.indexof(".NET"), 2);
    // Without such an entry, the empty text finds nothing.
    EXPECT_EQ(tkeylist().findkey(""), -1);
}

TEST(Tkeylist, FileTypesByExtension) {
    tkeylist types;
    for (const char* s : {".##h|.##d", ".vna", ".dl"}) types.add(s);
    // Here the header entry is at index 0.
    EXPECT_EQ(types.findkey(""), 0);
    EXPECT_EQ(types.findkey(".VNA"), 1);
    EXPECT_EQ(types.findkey(".x"), -1);
    // findsubstring returns the first entry whose text occurs inside the argument, with case
    // compared exactly.
    EXPECT_EQ(types.findsubstring("net.vna"), 1);
    EXPECT_EQ(types.findsubstring("NET.VNA"), -1);
}

TEST(Tkeylist, FindsubstringIsCaseSensitive) {
    tkeylist keys;
    for (const char* s : {"", "net", "NET"}) keys.add(s);
    // "my.NET file" contains only the uppercase entry, at index 2, while "network" contains "net",
    // at index 1.
    EXPECT_EQ(keys.findsubstring("my.NET file"), 2);
    EXPECT_EQ(keys.findsubstring("network"), 1);
    EXPECT_EQ(keys.findsubstring("x"), -1);  // the empty entry occurs nowhere
}

// ---- Output devices ---------------------------------------------------------------------------

TEST(Outputdevice, ClassesTheName) {
    // Kind 1 covers "@", PRN, lpt, LPT1 and printer. Kind 2 covers the empty name, names starting
    // with "*", Screen, crt, blank and tty. Everything else, including "lpt12", "printers" and a
    // lone blank, is kind 3. The result is also left in lastoutputdevice, which is cleared before
    // each call.
    const struct {
        const char* name;
        int32_t kind;
    } cases[] = {
        {"", 2},      {"@", 1},     {"*results", 2}, {"*", 2},        {"PRN", 1},    {"lpt", 1},
        {"LPT1", 1},  {"lpt12", 3}, {"printer", 1},  {"printers", 3}, {"Screen", 2}, {"crt", 2},
        {"blank", 2}, {"tty", 2},   {"out.txt", 3},  {"@@", 3},       {" ", 3},      {"scr.txt", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lastoutputdevice = 0;
        EXPECT_EQ(outputdevice(c.name), c.kind);
        EXPECT_EQ(lastoutputdevice, c.kind);
    }
}

TEST(Outputdevice, LastKindComesBackWithTheReset) {
    outputdevice("file.txt");
    EXPECT_EQ(lastoutputdevice, 3);
    // resetprogramstate sets lastoutputdevice back to 0.
    resetprogramstate();
    EXPECT_EQ(lastoutputdevice, 0);
}

// ---- Dataset names ----------------------------------------------------------------------------

TEST(Finalchar, LastCodePoint) {
    // Gives the last code point, not the last byte, so "aé" yields é; an empty string gives the
    // null character.
    EXPECT_EQ(finalchar(""), U'\0');
    EXPECT_EQ(finalchar("abc"), U'c');
    EXPECT_EQ(finalchar("aé"), U'é');
}

TEST(Datasetnames, FileNamePartCutsAtEitherSeparatorOnly) {
    const std::pair<std::string, std::string> rows[] = {
        {"net.vna", "net.vna"}, {"data/net.vna", "net.vna"}, {"c:\\my\\x.net", "x.net"},
        {"a\\b/c.dl", "c.dl"}, {"dir/", ""},                 {"c:net", "c:net"},
    };
    // Keeps the part after the last "/" or "\", so a drive colon is not a separator and a trailing
    // separator leaves nothing.
    for (const auto& [in, out] : rows) EXPECT_EQ(filenamepart(in), out) << in;
}

TEST(Datasetnames, BaseNameAndTheThreeFileNames) {
    // Quotes around names longer than two characters are removed, and only a last extension whose
    // dot follows the last separator is dropped. An empty name gives the scratch data file and
    // empty other names.
    const struct {
        const char* name;
        const char* base;
        const char* header;
        const char* data;
        const char* db;
    } cases[] = {
        {"\"my data.##d\"", "my data", "my data.##h", "my data.##d", "my data.tbxdb"},
        {"", "", "", "SCRATCH.##D", ""},
        {"net", "net", "net.##h", "net.##d", "net.tbxdb"},
        {"a.b.c", "a.b", "a.b.##h", "a.b.##d", "a.b.tbxdb"},
        {"dir.v1/name", "dir.v1/name", "dir.v1/name.##h", "dir.v1/name.##d", "dir.v1/name.tbxdb"},
        {"dir.v1\\name", "dir.v1\\name", "dir.v1\\name.##h", "dir.v1\\name.##d",
         "dir.v1\\name.tbxdb"},
        {"a/b.c.##h", "a/b.c", "a/b.c.##h", "a/b.c.##d", "a/b.c.tbxdb"},
        {"x.##h", "x", "x.##h", "x.##d", "x.tbxdb"},
        {"C:file", "C:file", "C:file.##h", "C:file.##d", "C:file.tbxdb"},
        {"/p/q/name.##h", "/p/q/name", "/p/q/name.##h", "/p/q/name.##d", "/p/q/name.tbxdb"},
        {"\"\"", "\"\"", "\"\".##h", "\"\".##d", "\"\".tbxdb"},  // not longer than 2
        {"\"a.##h", "\"a", "\"a.##h", "\"a.##d", "\"a.tbxdb"},   // one quote stays
        {".##h", "", ".##h", ".##d", ".tbxdb"},
        {"réseau.tbx", "réseau", "réseau.##h", "réseau.##d", "réseau.tbxdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(datasetbasename(c.name), c.base);
        EXPECT_EQ(headerfilename(c.name), c.header);
        EXPECT_EQ(datafilename(c.name), c.data);
        EXPECT_EQ(dbfilename(c.name), c.db);
    }
}

// A temporary folder, removed with everything in it after the test; the current folder is put
// back as it was.
class Datasetfiles : public ::testing::Test {
protected:
    // Restores the folder saved at construction, before folder is destroyed.
    void TearDown() override { fs::current_path(previous); }
    // Creates the files (names relative to the folder) and returns the folder's path + "/".
    std::string make(std::initializer_list<const char*> names) {
        // Each file holds the single character x, and any subfolder in a name must already exist.
        for (const char* name : names) std::ofstream(dir / name) << "x";
        return dir.string() + "/";
    }

    // Declared before dir and previous, so it exists when dir is read from it and is destroyed
    // after TearDown has restored the current folder.
    testing::tempfolder folder;
    const fs::path dir = folder.dir();
    const fs::path previous = fs::current_path();
};

TEST_F(Datasetfiles, ExistsfileResolvesSeparatorsAndLetterCase) {
    const std::string at = make({"data.##h"});
    fs::create_directory(dir / "sub");
    make({"sub/inner.txt"});
    EXPECT_TRUE(existsfile(at + "data.##h"));
    // A name differing only in letter case still finds the file, and a backslash works as a folder
    // separator.
    EXPECT_TRUE(existsfile(at + "DATA.##H"));  // same folder, differing only in case
    EXPECT_TRUE(existsfile(at + "sub\\inner.txt"));
    EXPECT_FALSE(existsfile(at + "data.##d"));
    EXPECT_FALSE(existsfile(at + "sub"));  // a folder is not a file
    EXPECT_FALSE(existsfile(""));
    fs::current_path(dir);
    EXPECT_TRUE(existsfile("data.##h"));

    make({"Net.##H", "sub/net.##h"});
    EXPECT_TRUE(existsfile("net.##h"));  // only "Net.##H" is in this folder
    EXPECT_TRUE(existsfile("sub\\net.##h"));
}

TEST_F(Datasetfiles, DatasetexistsLooksForTheHeader) {
    const std::string at = make({"net.##h", "other.##d"});
    // The header is found for the bare name, for the name with the data extension and for a quoted
    // name, all without a message.
    EXPECT_TRUE(datasetexists(at + "net", true));
    EXPECT_TRUE(datasetexists(at + "net.##d", true));
    EXPECT_TRUE(datasetexists("\"" + at + "net.##d\"", true));
    EXPECT_TRUE(testmessages().record.empty());

    // With reporting off, a missing header is silent. With reporting on, each miss shows one plain
    // OK box naming the dataset, even for the empty name.
    EXPECT_FALSE(datasetexists(at + "other", false));
    EXPECT_TRUE(testmessages().record.empty());
    EXPECT_FALSE(datasetexists(at + "other", true));
    EXPECT_FALSE(datasetexists("", true));
    ASSERT_EQ(testmessages().record.size(), 2u);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);
    EXPECT_EQ(testmessages().record[0].buttons, boxbuttons::ok);
    EXPECT_EQ(testmessages().boxtexts(),
              (std::vector<std::string>{"Error: Dataset " + at + "other not found.",
                                        "Error: Dataset  not found."}));
}

TEST_F(Datasetfiles, DatasetkindPrefersTheOlderSingleFile) {
    const std::string at = make({"u.tbx", "u.##h", "p.##h", "d.##d", "x.tbxdb"});
    // A .tbx file gives 'U' even when a header also exists, and a lone header gives 'P', also when
    // named through .##d. A lone data file or a .tbxdb file gives '?'.
    EXPECT_EQ(datasetkind(at + "u"), 'U');
    EXPECT_EQ(datasetkind(at + "p"), 'P');
    EXPECT_EQ(datasetkind(at + "p.##d"), 'P');
    EXPECT_EQ(datasetkind(at + "d"), '?');
    EXPECT_EQ(datasetkind(at + "x"), '?');  // .tbxdb is not looked for
}

TEST_F(Datasetfiles, NamesInTheCurrentFolder) {
    fs::current_path(dir);
    const auto found = [](const std::string& name) {
        tbfilerec rec;
        getdatasetfile(name, rec);
        return std::vector<std::string>{rec.extension, rec.filename, rec.exists ? "yes" : "no"};
    };
    const std::vector<std::string> none{"", "", "no"}, pair{".##h", "x.##h", "yes"};
    make({"x.##h"});
    // A header without its data file is not found here, unlike for datasetkind.
    EXPECT_EQ(found("x"), none);  // half a pair
    make({"x.##d"});
    EXPECT_EQ(found("x"), pair);
    EXPECT_EQ(found("x.##D"), pair);
    make({"x.tbx"});
    EXPECT_EQ(found("x"), (std::vector<std::string>{".tbx", "x.tbx", "yes"}));
    EXPECT_EQ(found("x.##D"), pair);  // the single files are looked for with the name as given

    EXPECT_FALSE(datasetexists("y", true));
    ASSERT_EQ(testmessages().record.size(), 1u);
    EXPECT_EQ(testmessages().record[0].kind, boxkind::plain);
    EXPECT_EQ(testmessages().boxtexts(), std::vector<std::string>{"Error: Dataset y not found."});
}

TEST_F(Datasetfiles, GetdatasetfileTriesTheFormsInOrder) {
    const std::string at = make({"a.tbxdb", "a.tbx", "a.##h", "a.##d",  // every form
                                 "b.tbx", "b.##h", "b.##d",             // no .tbxdb
                                 "c.##h", "c.##d",                      // the pair only
                                 "h.##h",                               // half a pair
                                 "e.##h.tbxdb",                         // name as given first
                                 "f.dat.##h", "f.dat.##d"});            // other extension kept
    // The forms are tried as .tbxdb, then .tbx, then the .##h/.##d pair. The single files are
    // looked for with their extension appended to the name as given, so e.##h finds e.##h.tbxdb,
    // while the pair is found by the base name and f.dat keeps .dat.
    const struct {
        std::string name;
        tbfilerec expected;
    } cases[] = {
        {"a", {".tbxdb", at + "a.tbxdb", true}},
        {"b", {".tbx", at + "b.tbx", true}},
        {"c", {".##h", at + "c.##h", true}},
        {"c.##d", {".##h", at + "c.##h", true}},
        {"c.##H", {".##h", at + "c.##h", true}},
        {"h", {"", "", false}},
        {"e.##h", {".tbxdb", at + "e.##h.tbxdb", true}},
        {"f.dat", {".##h", at + "f.dat.##h", true}},
        {"none", {"", "", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbfilerec rec{"junk", "junk", true};  // cleared first
        getdatasetfile(at + c.name, rec);
        EXPECT_EQ(rec.extension, c.expected.extension);
        EXPECT_EQ(rec.filename, c.expected.filename);
        EXPECT_EQ(rec.exists, c.expected.exists);
    }
}

// ---- Showing file names -----------------------------------------------------------------------

class fakeedit : public editcontrol {
public:
    // Records each call in order, so tests can check that the text is set before the caret moves.
    void settext(const std::string& text) override { calls.push_back("text:" + text); }
    void movecarettoend() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// The expected call sequence: the text, then the caret moved to its end.
std::vector<std::string> shown(const std::string& text) {
    return {"text:" + text, "end"};
}

TEST_F(Datasetfiles, ShowfilenameStripsToTheDatasetName) {
    fakeedit edit;
    // With display names stripped, the extension and any surrounding quotes are removed.
    showfilename(edit, "/data/d/net.##h");
    EXPECT_EQ(edit.calls, shown("/data/d/net"));
    edit.calls.clear();
    showfilename(edit, "\"my net.##d\"");
    EXPECT_EQ(edit.calls, shown("my net"));
}

TEST_F(Datasetfiles, ShowfilenameShortensNamesInTheCurrentFolder) {
    // With stripping off, the name keeps its extension and loses its folder only when that folder
    // is the current one. The folders are compared ignoring case and after resolving "..", and a
    // name in a subfolder keeps its folder.
    stripdisplaynames = false;
    fs::create_directory(dir / "sub");
    fs::current_path(dir);
    const std::string here = fs::current_path().string();
    const struct {
        std::string name, text;
    } cases[] = {
        {here + "/net.##h", "net.##h"},
        {upper(here) + "/net.##h", "net.##h"},  // the folders compare ignoring case
        {"net.##h", "net.##h"},
        {"sub/net.##h", "sub/net.##h"},
        {"sub\\..\\net.##h", "net.##h"},
        {here + "/sub/net.##h", here + "/sub/net.##h"},
        {"/elsewhere/net.##h", "/elsewhere/net.##h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakeedit edit;
        showfilename(edit, c.name);
        EXPECT_EQ(edit.calls, shown(c.text));
    }
}

TEST_F(Datasetfiles, ShowfilenamerefPutsTheNameInTheReferenceFolder) {
    fakeedit edit;
    // The new name takes the reference's folder, and an empty reference adds none.
    showfilenameref(edit, "new.##h", "/a/b/old.##h");
    EXPECT_EQ(edit.calls, shown("/a/b/new"));
    edit.calls.clear();
    showfilenameref(edit, "new.##h", "");
    EXPECT_EQ(edit.calls, shown("new"));

    stripdisplaynames = false;
    edit.calls.clear();
    showfilenameref(edit, "b.vna", "/data/a.vna");
    EXPECT_EQ(edit.calls, shown("/data/b.vna"));

    fs::current_path(dir);
    const std::string here = fs::current_path().string();
    // A reference whose folder is the current one adds no folder, as with showfilename.
    const struct {
        std::string reference, text;
    } cases[] = {
        {"/a/b/old.##h", "/a/b/new.##h"}, {"C:\\data\\old.##h", "C:\\data\\new.##h"},
        {"old.##h", "new.##h"},  // a file name with no folder adds none
        {here + "/old.##h", "new.##h"},   {here + "/", "new.##h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        edit.calls.clear();
        showfilenameref(edit, "new.##h", c.reference);
        EXPECT_EQ(edit.calls, shown(c.text));
    }
}

}  // namespace
}  // namespace gravlin
