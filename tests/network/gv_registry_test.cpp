/*
 * Tests the settings layer, which stores strings and integers as text under a program key and a
 * shared key, on top of an exchangeable settings store. The RegistryTest fixture installs a
 * tmemorysettings through scopedsettingsstore. Its value map can be filled directly, and its log
 * records each read, write and remove the registry functions make, so the tests can check both the
 * results and the order of access. The tests cover strict decimal parsing, drawing defaults that
 * fall back on bad codes, the one-time TabrixFolder handover, window placement checked against
 * screen rectangles, and splitting version text. The plain TEST cases run against the default
 * store instead.
 */
#include "network/gv_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {
namespace {

// Every test runs on its own in-memory store, with the program path it sets put back after.
class RegistryTest : public ::testing::Test {
protected:
    // store is declared before guard_, so it is built first and destroyed last; the guard
    // therefore uninstalls it before it goes away. savedpath_ keeps the program path from before
    // the test, and the destructor restores it.
    RegistryTest() : guard_(&store), savedpath_(programpath()) {}
    ~RegistryTest() override { setprogrampath(savedpath_); }

    // Writes straight into the map, not through putregstring, so the value looks hand-edited and
    // leaves no write entry in the log.
    void put(const std::string& name, const std::string& text) {
        store.values[{programkey, name}] = text;
    }
    // Lets a test show that a value landed under one key and not the other, or that it was
    // removed.
    bool has(const char* key, const std::string& name) const {
        return store.values.count({key, name}) != 0;
    }
    // The log entries of one operation, in order.
    std::vector<std::string> logged(const std::string& operation) const {
        // Matching the operation word plus a space as a prefix keeps, for example, "read" entries
        // out of the "remove" list.
        std::vector<std::string> entries;
        for (const std::string& entry : store.log) {
            if (entry.rfind(operation + " ", 0) == 0) entries.push_back(entry);
        }
        return entries;
    }

    tmemorysettings store;

private:
    scopedsettingsstore guard_;
    std::string savedpath_;
};

// Builds the log entry expected for an operation on a program-key value: the operation word, a
// space, the program key path, then the value name.
std::string programvalue(const std::string& operation, const std::string& name) {
    return operation + " Software\\Vantorel\\Gravlin\\" + name;
}

// ---- Integer text ----

TEST(RegistryIntegerText, OnlySignedDecimalDigitsWithin32BitsAreIntegers) {
    struct row {
        const char* text;
        bool accepted;
        int32_t value;
    };
    // The range ends are exact: 2147483647 and -2147483648 are accepted, and one past either end
    // is rejected. No spaces, hex prefixes, decimals, exponents or separators are allowed, and a
    // lone sign is rejected.
    const row table[] = {
        {"0", true, 0},
        {"+7", true, 7},
        {"-7", true, -7},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"-16777203", true, -16777203},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"$1F", false, 0},
        {"0x10", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"1,5", false, 0},
        {"--1", false, 0},
        {"abc", false, 0},
    };
    for (const row& r : table) {
        // The preset 12345 shows that a rejected text leaves the output untouched.
        int32_t value = 12345;
        EXPECT_EQ(parsedecimalinteger(r.text, value), r.accepted) << '"' << r.text << '"';
        EXPECT_EQ(value, r.accepted ? r.value : 12345) << '"' << r.text << '"';
    }
}

// ---- Registry operations ----

TEST_F(RegistryTest, StringsAndIntegersGoToTheProgramKeyAsText) {
    putregstring("LastFile", "/data/net.vna");
    putreginteger("NodeColor", clHighlight);
    putreginteger("Top", INT32_MIN);
    putreginteger("Left", 42);
    EXPECT_EQ(store.values.at({programkey, "LastFile"}), "/data/net.vna");
    // A system colour such as clHighlight is stored as negative decimal text.
    EXPECT_EQ(store.values.at({programkey, "NodeColor"}), "-16777203");
    EXPECT_EQ(store.values.at({programkey, "Top"}), "-2147483648");
    EXPECT_EQ(store.values.at({programkey, "Left"}), "42");
    EXPECT_EQ(getregstring("LastFile", "none"), "/data/net.vna");
    EXPECT_EQ(getregstring("Missing", "none"), "none");
    EXPECT_EQ(getreginteger("Top", 0), INT32_MIN);
    // Text that is not an integer gives the default, just as a missing value does.
    EXPECT_EQ(getreginteger("LastFile", 17), 17);
    EXPECT_EQ(getreginteger("Missing", 17), 17);
}

TEST_F(RegistryTest, DeletingRemovesOneValueAndIgnoresAnAbsentOne) {
    put("LastFile", "a");
    put("DefaultFolder", "b");
    deleteregvalue("LastFile");
    // Deleting an absent value neither fails nor disturbs the other values.
    deleteregvalue("NeverThere");
    EXPECT_FALSE(has(programkey, "LastFile"));
    EXPECT_EQ(getregstring("DefaultFolder", ""), "b");
}

TEST_F(RegistryTest, OwnPathIsRegisteredUnderTheSharedKey) {
    setprogrampath("/opt/gravlin/bin/gravlin");
    // An empty argument registers the program's own path. A non-empty one is stored in its place
    // under the same shared name.
    registerselfpath("");
    EXPECT_EQ(store.values.at({sharedkey, "Gravlin"}), "/opt/gravlin/bin/gravlin");
    registerselfpath("/elsewhere/gravlin");
    EXPECT_EQ(store.values.at({sharedkey, "Gravlin"}), "/elsewhere/gravlin");
    EXPECT_FALSE(has(programkey, "Gravlin"));
}

TEST_F(RegistryTest, MagePathIsSharedAndDefaultsByBuild) {
    // With nothing stored, the mage path defaults by build: one path for the current build and
    // another when olderbuild is set.
    loadprogrampaths();
    EXPECT_EQ(mageprogram, "C:\\Program Files (x86)\\vantorel\\helper apps\\mage.exe");
    olderbuild = true;
    loadprogrampaths();
    EXPECT_EQ(mageprogram, "c:\\program files\\vantorel\\helper apps\\mage.exe");

    // A registered path goes under the shared key and wins over the build default when the paths
    // are reloaded.
    registermagepath("/usr/bin/mage");
    EXPECT_EQ(store.values.at({sharedkey, "Mage"}), "/usr/bin/mage");
    EXPECT_FALSE(has(programkey, "Mage"));
    loadprogrampaths();
    EXPECT_EQ(mageprogram, "/usr/bin/mage");

    // The reset empties mageprogram instead of restoring a build default.
    resetprogramstate();
    EXPECT_EQ(mageprogram, "");
}

// ---- Drawing defaults ----

TEST_F(RegistryTest, EmptyStoreKeepsTheDrawingStartValues) {
    // With an empty store, every drawing global keeps the start value listed here.
    loaddrawingdefaults();
    EXPECT_EQ(nodecolor, clHighlight);
    EXPECT_EQ(nodesize, 8);
    EXPECT_EQ(nodeshape, shroundedsquare);
    EXPECT_EQ(fontcolor, clGray);
    EXPECT_EQ(fontsize, 11);
    EXPECT_EQ(labelgapx, 3);
    EXPECT_EQ(labelgapy, 5);
    EXPECT_TRUE(nodelabelontop);
    EXPECT_EQ(nodelabeltime, 1);
    EXPECT_EQ(noderimcolor, clBlack);
    EXPECT_EQ(noderimsize, 1);
    EXPECT_EQ(linkcolor, clBlack);
    EXPECT_EQ(linksize, 1);
    EXPECT_EQ(linkstyle, psSolid);
    EXPECT_EQ(backgroundcolor, clWhite);
}

TEST_F(RegistryTest, DrawingValuesAreReadInOrderEachIntoItsGlobal) {
    put("NodeColor", "255");
    put("NodeSize", "12");
    put("NodeShape", "3");
    put("FontColor", "65280");
    put("FontSize", "9");
    put("LabelGapX", "-4");
    put("LabelGapY", "7");
    put("NodeLabelOnTop", "0");
    put("NodeLabelTime", "2");
    put("NodeRimColor", "16711680");
    put("NodeRimSize", "3");
    put("LinkColor", "-16777203");
    put("LinkSize", "5");
    put("LinkStyle", "2");
    put("BackgroundColor", "0");
    // The expectations show how each stored number maps to its constant, for example 2 to psDot
    // and 3 to shuptriangle.
    loaddrawingdefaults();
    EXPECT_EQ(nodecolor, clRed);
    EXPECT_EQ(nodesize, 12);
    EXPECT_EQ(nodeshape, shuptriangle);
    EXPECT_EQ(fontcolor, clLime);
    EXPECT_EQ(fontsize, 9);
    EXPECT_EQ(labelgapx, -4);
    EXPECT_EQ(labelgapy, 7);
    EXPECT_FALSE(nodelabelontop);
    EXPECT_EQ(nodelabeltime, 2);
    EXPECT_EQ(noderimcolor, clBlue);
    EXPECT_EQ(noderimsize, 3);
    EXPECT_EQ(linkcolor, clHighlight);
    EXPECT_EQ(linksize, 5);
    EXPECT_EQ(linkstyle, psDot);
    EXPECT_EQ(backgroundcolor, clBlack);

    // The log must hold exactly one read per name in this order and nothing else, so loading
    // writes nothing.
    const char* order[] = {"NodeColor",      "NodeSize",      "NodeShape",    "FontColor",
                           "FontSize",       "LabelGapX",     "LabelGapY",    "NodeLabelOnTop",
                           "NodeLabelTime",  "NodeRimColor",  "NodeRimSize",  "LinkColor",
                           "LinkSize",       "LinkStyle",     "BackgroundColor"};
    std::vector<std::string> expected;
    for (const char* name : order) expected.push_back(programvalue("read", name));
    EXPECT_EQ(store.log, expected);
}

TEST_F(RegistryTest, SystemColourIsWrittenNegativeAndReadBackUnchanged) {
    putreginteger("NodeColor", clHighlight);
    EXPECT_EQ(store.values.at({programkey, "NodeColor"}), "-16777203");
    nodecolor = clRed;
    // nodecolor is set to clRed first, so matching clHighlight proves the negative text was read
    // back unchanged.
    loaddrawingdefaults();
    EXPECT_EQ(nodecolor, clHighlight);
}

// Hand-edited values: text that is not a decimal integer, and codes the program never writes,
// leave the global at the value it held before reading.
TEST_F(RegistryTest, HandEditedDrawingValuesOutsideTheWrittenCodesKeepTheCurrentValue) {
    struct row {
        const char* name;
        const char* text;
        // Reads the current global after loading, so one table can cover globals of different
        // types.
        std::function<int32_t()> global;
        int32_t expected;
    };
    auto shape = [] { return int32_t(nodeshape); };
    auto style = [] { return int32_t(linkstyle); };
    auto time = [] { return nodelabeltime; };
    auto ontop = [] { return int32_t(nodelabelontop); };
    auto size = [] { return nodesize; };
    // Accepted codes are NodeShape 0 to 10, LinkStyle 0 to 8, NodeLabelTime 0 to 2 and
    // NodeLabelOnTop 0 or 1. A leading plus still parses as 12.
    const row table[] = {
        {"NodeSize", "abc", size, 8},
        {"NodeSize", "12.5", size, 8},
        {"NodeSize", " 12", size, 8},
        {"NodeSize", "$0C", size, 8},
        {"NodeSize", "4294967304", size, 8},
        {"NodeSize", "+12", size, 12},
        {"NodeShape", "57", shape, shroundedsquare},
        {"NodeShape", "11", shape, shroundedsquare},
        {"NodeShape", "-1", shape, shroundedsquare},
        {"NodeShape", "0", shape, shnoshape},
        {"NodeShape", "10", shape, shroundedsquare},
        {"LinkStyle", "99", style, psSolid},
        {"LinkStyle", "9", style, psSolid},
        {"LinkStyle", "-1", style, psSolid},
        {"LinkStyle", "8", style, psAlternate},
        {"NodeLabelTime", "7", time, 1},
        {"NodeLabelTime", "3", time, 1},
        {"NodeLabelTime", "-1", time, 1},
        {"NodeLabelTime", "0", time, 0},
        {"NodeLabelTime", "2", time, 2},
        {"NodeLabelOnTop", "5", ontop, 1},
        {"NodeLabelOnTop", "2", ontop, 1},
        {"NodeLabelOnTop", "-1", ontop, 1},
        {"NodeLabelOnTop", "0", ontop, 0},
        {"NodeLabelOnTop", "1", ontop, 1},
    };
    for (const row& r : table) {
        // Resetting and clearing on each row leaves only that row's value in the store, with every
        // global at its start value.
        resetprogramstate();
        store.clear();
        put(r.name, r.text);
        loaddrawingdefaults();
        EXPECT_EQ(r.global(), r.expected) << r.name << " = \"" << r.text << '"';
    }
}

TEST_F(RegistryTest, RejectedValueFallsBackToTheGlobalsCurrentValueNotTheStartValue) {
    // Each global is moved off its start value first, so the kept values prove that the fallback
    // is the value held at load time.
    nodeshape = shdiamond;
    linkstyle = psDash;
    nodelabeltime = 0;
    nodelabelontop = false;
    nodesize = 20;
    put("NodeShape", "57");
    put("LinkStyle", "99");
    put("NodeLabelTime", "7");
    put("NodeLabelOnTop", "5");
    put("NodeSize", "abc");
    loaddrawingdefaults();
    EXPECT_EQ(nodeshape, shdiamond);
    EXPECT_EQ(linkstyle, psDash);
    EXPECT_EQ(nodelabeltime, 0);
    EXPECT_FALSE(nodelabelontop);
    EXPECT_EQ(nodesize, 20);
}

// ---- Data folders ----

TEST_F(RegistryTest, EmptyStoreGivesNoLastFileAndTheCurrentFolder) {
    // A stale lastfile is cleared, and the default folder becomes the process's current directory.
    lastfile = "stale";
    loadfoldersettings();
    EXPECT_EQ(lastfile, "");
    EXPECT_EQ(defaultfolder, std::filesystem::current_path().string());
}

TEST_F(RegistryTest, StoredFoldersAreReadBeforeTheTabrixHandOver) {
    put("LastFile", "/data/last.vna");
    put("DefaultFolder", "/data");
    loadfoldersettings();
    EXPECT_EQ(lastfile, "/data/last.vna");
    EXPECT_EQ(defaultfolder, "/data");
    // TabrixFolder is read and then removed even when absent, so the remove is attempted on every
    // load.
    std::vector<std::string> expected = {
        programvalue("read", "LastFile"), programvalue("read", "DefaultFolder"),
        programvalue("read", "TabrixFolder"), programvalue("remove", "TabrixFolder")};
    EXPECT_EQ(store.log, expected);
}

TEST_F(RegistryTest, TabrixFolderReplacesTheFoldersAndIsConsumed) {
    put("LastFile", "/data/last.vna");
    put("DefaultFolder", "/data");
    put("TabrixFolder", "/tabrix/run 1");
    loadfoldersettings();
    // A handover folder replaces the default folder and clears lastfile, yet the stored LastFile
    // stays in the store.
    EXPECT_EQ(lastfile, "");
    EXPECT_EQ(defaultfolder, "/tabrix/run 1");
    EXPECT_FALSE(has(programkey, "TabrixFolder"));
    EXPECT_EQ(getregstring("LastFile", ""), "/data/last.vna");
}

TEST_F(RegistryTest, TabrixFolderHoldingTheAbsentMarkIsIgnoredButStillDeleted) {
    put("LastFile", "/data/last.vna");
    put("DefaultFolder", "/data");
    // "xxx" is taken as the absent mark: nothing is replaced, but the value is still removed
    // exactly once.
    put("TabrixFolder", "xxx");
    loadfoldersettings();
    EXPECT_EQ(lastfile, "/data/last.vna");
    EXPECT_EQ(defaultfolder, "/data");
    EXPECT_FALSE(has(programkey, "TabrixFolder"));
    EXPECT_EQ(logged("remove"), std::vector<std::string>{programvalue("remove", "TabrixFolder")});
}

TEST_F(RegistryTest, SecondStartUsesTheDefaultFolderWrittenAtClose) {
    put("DefaultFolder", "/data");
    put("TabrixFolder", "/tabrix");
    loadfoldersettings();
    EXPECT_EQ(defaultfolder, "/tabrix");
    // The user moves on; closing writes the default folder of the moment.
    defaultfolder = "/work/later";
    putregstring("DefaultFolder", defaultfolder);

    // The handover value is gone after the first load, so the second load sees only the
    // DefaultFolder written at close.
    resetprogramstate();
    loadfoldersettings();
    EXPECT_EQ(defaultfolder, "/work/later");
    EXPECT_EQ(lastfile, "");
}

// ---- Main window placement ----

const tformplacement creation{2, 2, 1278, 998, 0};
// The fields are Top, Left, Width, Height, State, which follows from the second-screen test where
// Top 50 and Left 1500 appear as {50, 1500, ...}.
const std::vector<TRect> onescreen{{0, 0, 1280, 1000}};

TEST_F(RegistryTest, EmptyStoreKeepsTheWindowAsCreated) {
    // With an empty store, the created placement comes back after five reads in this order.
    EXPECT_EQ(readformplacement(creation, onescreen), creation);
    std::vector<std::string> expected = {
        programvalue("read", "Top"), programvalue("read", "Left"), programvalue("read", "Width"),
        programvalue("read", "Height"), programvalue("read", "State")};
    EXPECT_EQ(store.log, expected);
}

TEST_F(RegistryTest, PlacementIsWrittenInOrderAndReadBack) {
    const tformplacement placed{40, 30, 900, 600, 2};
    writeformplacement(placed);
    std::vector<std::string> expected = {
        programvalue("write", "Top"), programvalue("write", "Left"),
        programvalue("write", "Width"), programvalue("write", "Height"),
        programvalue("write", "State")};
    EXPECT_EQ(store.log, expected);
    EXPECT_EQ(readformplacement(creation, onescreen), placed);
}

TEST_F(RegistryTest, HandEditedPlacementOutsideWhatTheProgramWritesKeepsTheCurrentValue) {
    struct row {
        std::vector<std::pair<const char*, const char*>> values;
        tformplacement expected;
    };
    // State must be 0 to 2, and Width and Height at least 100. The position is kept only if one
    // pixel of the window lies on a screen. Left -499 with width 500 reaches x 0 and is kept. Left
    // -500 ends at -1, so the created position returns while the 500 x 400 size stays. Left 1279
    // reaches the last column. In the final row, width -50 becomes 1278, so Left -600 still
    // reaches x 678 and is kept.
    const row table[] = {
        {{{"State", "9"}}, creation},
        {{{"State", "-1"}}, creation},
        {{{"State", "1"}}, {2, 2, 1278, 998, 1}},
        {{{"State", "2"}}, {2, 2, 1278, 998, 2}},
        {{{"Width", "-50"}}, creation},
        {{{"Width", "99"}}, creation},
        {{{"Width", "100"}}, {2, 2, 100, 998, 0}},
        {{{"Height", "0"}}, creation},
        {{{"Height", "100"}}, {2, 2, 1278, 100, 0}},
        {{{"Top", "abc"}, {"Left", "1.5"}}, creation},
        // Wholly right of or below the screen, or above and left of it: position kept.
        {{{"Left", "1280"}, {"Top", "10"}}, creation},
        {{{"Left", "100"}, {"Top", "1000"}}, creation},
        {{{"Left", "-500"}, {"Top", "-400"}, {"Width", "500"}, {"Height", "400"}},
         {2, 2, 500, 400, 0}},
        {{{"Left", "2147483600"}, {"Top", "2147483600"}}, creation},
        // One pixel on the screen is enough.
        {{{"Left", "-499"}, {"Top", "-399"}, {"Width", "500"}, {"Height", "400"}},
         {-399, -499, 500, 400, 0}},
        {{{"Left", "1279"}, {"Top", "999"}}, {999, 1279, 1278, 998, 0}},
        // A bad size is replaced first; the position is then checked with the kept size.
        {{{"Left", "-600"}, {"Width", "-50"}}, {2, -600, 1278, 998, 0}},
    };
    for (const row& r : table) {
        // Each row starts from an empty store. shown lists the row's values for the failure
        // message.
        store.clear();
        std::string shown;
        for (const auto& [name, text] : r.values) {
            put(name, text);
            shown += std::string(name) + "=" + text + " ";
        }
        EXPECT_EQ(readformplacement(creation, onescreen), r.expected) << shown;
    }
}

TEST_F(RegistryTest, WindowOnASecondScreenKeepsItsPosition) {
    // The second screen covers x 1280 to 3200, so Left 1500 lies on it. With one screen, the same
    // values fall back to the created placement.
    const std::vector<TRect> twoscreens{{0, 0, 1280, 1000}, {1280, 0, 3200, 1080}};
    put("Left", "1500");
    put("Top", "50");
    EXPECT_EQ(readformplacement(creation, twoscreens), (tformplacement{50, 1500, 1278, 998, 0}));
    EXPECT_EQ(readformplacement(creation, onescreen), creation);
}

// ---- Version text ----

TEST(RegistryVersion, VersionTextIsMajorPointBuildOfAtLeastThreeDigits) {
    struct row {
        const char* version;
        const char* text;
    };
    // The build word is zero-padded to at least three digits ("5" becomes "005") and longer words
    // are kept. A negative build pads its digits after the sign.
    const row table[] = {
        {"2.141.0.141", "2.141"}, {"2.0.0.5", "2.005"},   {"2.0.0.112", "2.112"},
        {"3.1.0.7", "3.007"},     {"2.0.0.1234", "2.1234"}, {"2.0.0.0", "2.000"},
        {"2.0.0.-5", "2.-005"},
    };
    for (const row& r : table) {
        tfileversion v = splitfileversion(r.version);
        EXPECT_EQ(v.major + "." + v.build, r.text) << r.version;
    }
    tfileversion v = splitfileversion("2.141.0.141");
    EXPECT_EQ(v.minor, "141");
    EXPECT_EQ(v.release, "0");
}

TEST(RegistryVersion, ShortOrBadVersionLeavesMissingWordsEmpty) {
    // Words past the end stay empty, and a build that is not an integer ("x1") also leaves the
    // build empty.
    tfileversion v = splitfileversion("2.7");
    EXPECT_EQ(v.major, "2");
    EXPECT_EQ(v.minor, "7");
    EXPECT_EQ(v.release, "");
    EXPECT_EQ(v.build, "");
    EXPECT_EQ(splitfileversion("2.0.0.x1").build, "");
    EXPECT_EQ(splitfileversion("").major, "");
}

TEST_F(RegistryTest, OwnProgramCarriesTheVersionOfItsBuild) {
    setprogrampath("/opt/gravlin/bin/gravlin");
    // A version is given only for the path set as the program path, and other paths give empty
    // text. olderbuild changes which version is reported.
    EXPECT_EQ(getfileversion("/opt/gravlin/bin/gravlin"), "2.141.0.141");
    EXPECT_EQ(getversiontext("/opt/gravlin/bin/gravlin"), "2.141");
    EXPECT_EQ(getfileversion("/opt/gravlin/bin/other"), "");
    EXPECT_EQ(getversiontext("/opt/gravlin/bin/other"), "");
    EXPECT_EQ(getversiontext(""), "");

    olderbuild = true;
    EXPECT_EQ(getfileversion("/opt/gravlin/bin/gravlin"), "2.0.0.112");
    EXPECT_EQ(getversiontext("/opt/gravlin/bin/gravlin"), "2.112");
}

TEST_F(RegistryTest, NoVersionBeforeTheProgramPathIsKnown) {
    // With no program path known, even an empty query matches nothing.
    setprogrampath("");
    EXPECT_EQ(getfileversion(""), "");
    EXPECT_EQ(getversiontext(""), "");
}

// ---- The store itself ----

TEST(RegistryStore, DefaultStoreAnswersUntilOneIsInstalledAndIsEmptiedByTheReset) {
    // A plain TEST uses the default store. The inner guard installs other only for its scope, and
    // settingsstore() returns it while the guard lives. Afterwards the default store's value shows
    // again, until resetprogramstate empties that store.
    putregstring("LastFile", "in the default");
    EXPECT_EQ(getregstring("LastFile", ""), "in the default");
    {
        tmemorysettings other;
        scopedsettingsstore guard(&other);
        EXPECT_EQ(getregstring("LastFile", "absent"), "absent");
        putregstring("LastFile", "in the other");
        EXPECT_EQ(&settingsstore(), &other);
    }
    EXPECT_EQ(getregstring("LastFile", ""), "in the default");
    resetprogramstate();
    EXPECT_EQ(getregstring("LastFile", "absent"), "absent");
}

}  // namespace
}  // namespace gravlin
