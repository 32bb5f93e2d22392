/*
 * Reads and writes the program's settings through whichever store is installed, and derives the
 * main window's placement and the version text from them. The get, put and delete operations take
 * only a value name and add the program's key or the shared key themselves, then call
 * settingsstore(), which answers with the installed store or the in-memory default. The load
 * functions copy stored values into the program's globals, and each falls back to the global's
 * current value. Placement is read one value at a time and then corrected against the screens. The
 * version text comes from the build's version strings, only for the program's own path.
 */
#include "network/gv_registry.h"

#include <filesystem>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

// The file versions of both builds come from the build system.
#ifndef GRAVLIN_FILEVERSION
#error "GRAVLIN_FILEVERSION must be defined by the build"
#endif
#ifndef GRAVLIN_OLDER_FILEVERSION
#error "GRAVLIN_OLDER_FILEVERSION must be defined by the build"
#endif

namespace gravlin {

// ---- Settings store ----------------------------------------------------------------------------

namespace {

// Builds the log text as the operation, a blank, the key path, a backslash and the value name, the
// form tests compare against.
std::string logentry(const char* operation, const std::string& keypath, const std::string& name) {
    return std::string(operation) + " " + keypath + "\\" + name;
}

// Created on first use, like the two statics below, so a call made from another file's static
// initialiser still finds it constructed.
tmemorysettings& defaultstore() {
    static tmemorysettings store;
    return store;
}

// Returns a reference to the pointer so that setsettingsstore can assign through it; nullptr means
// no store is installed.
tsettingsstore*& installedstore() {
    static tsettingsstore* store = nullptr;
    return store;
}

std::string& ownpath() {
    static std::string path;
    return path;
}

}  // namespace

std::optional<std::string> tmemorysettings::read(const std::string& keypath,
                                                 const std::string& name) {
    // The entry is logged before the lookup, so a read of an absent value still leaves a log
    // entry.
    log.push_back(logentry("read", keypath, name));
    auto it = values.find({keypath, name});
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void tmemorysettings::write(const std::string& keypath, const std::string& name,
                            const std::string& text) {
    log.push_back(logentry("write", keypath, name));
    values[{keypath, name}] = text;
}

void tmemorysettings::remove(const std::string& keypath, const std::string& name) {
    log.push_back(logentry("remove", keypath, name));
    // Erasing an absent pair leaves the map unchanged, but the remove is still logged.
    values.erase({keypath, name});
}

void tmemorysettings::clear() {
    // Touches only this store; an installed store is left as it is.
    values.clear();
    log.clear();
}

tsettingsstore& settingsstore() {
    tsettingsstore* store = installedstore();
    return store != nullptr ? *store : defaultstore();
}

tsettingsstore* setsettingsstore(tsettingsstore* store) {
    tsettingsstore* previous = installedstore();
    installedstore() = store;
    return previous;
}

const std::string& programpath() {
    return ownpath();
}

void setprogrampath(const std::string& path) {
    ownpath() = path;
}

// ---- Registry operations -----------------------------------------------------------------------

std::string mageprogram;

namespace {

// The comma expression registers the reset hook while namespace-scope variables are initialised.
// The hook clears mageprogram and the default store's values and log, but leaves the installed
// store and the program path alone.
const bool resetregistered = (addresethook([] {
                                  mageprogram.clear();
                                  defaultstore().clear();
                              }),
                              true);

std::string readtext(const char* keypath, const std::string& name, const std::string& def) {
    // def is used only when the store has no text; an empty stored text is returned as it is.
    std::optional<std::string> text = settingsstore().read(keypath, name);
    return text ? *text : def;
}

// At least three digits after the sign, as "%.3d".
std::string threedigits(int32_t value) {
    std::string digits = intstr(value, 0);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return sign + digits;
}

}  // namespace

std::string currentfolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

bool parsedecimalinteger(const std::string& text, int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // A lone sign or empty text is rejected here.
    if (first == last) return false;
    // Every character is checked before any arithmetic, so "12a" fails and value is left
    // unchanged.
    for (const char* p = first; p != last; ++p) {
        if (*p < '0' || *p > '9') return false;
    }
    // Read the digits as a 64-bit magnitude so that -2147483648 is reached.
    int64_t magnitude = 0;
    for (const char* p = first; p != last; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        // 2^31 is let through because -2147483648 needs it. A larger magnitude stops here, which
        // also keeps the next multiplication well inside int64.
        if (magnitude > int64_t{1} << 31) return false;
    }
    int64_t signedvalue = negative ? -magnitude : magnitude;
    // "2147483648" reaches this point as 2^31 and is refused, while "-2147483648" passes.
    if (signedvalue > INT32_MAX) return false;
    value = static_cast<int32_t>(signedvalue);
    return true;
}

std::string getregstring(const std::string& name, const std::string& def) {
    return readtext(programkey, name, def);
}

int32_t getreginteger(const std::string& name, int32_t def, int32_t lo, int32_t hi) {
    std::optional<std::string> text = settingsstore().read(programkey, name);
    int32_t value = 0;
    // value is only used when parsing succeeded; a stored "abc", or "150" with hi 100, both give
    // def.
    if (!text || !parsedecimalinteger(*text, value) || value < lo || value > hi) return def;
    return value;
}

void putregstring(const std::string& name, const std::string& text) {
    settingsstore().write(programkey, name, text);
}

void putreginteger(const std::string& name, int32_t value) {
    putregstring(name, intstr(value, 0));
}

void deleteregvalue(const std::string& name) {
    settingsstore().remove(programkey, name);
}

void registerselfpath(const std::string& path) {
    settingsstore().write(sharedkey, "Gravlin", path.empty() ? programpath() : path);
}

void registermagepath(const std::string& path) {
    settingsstore().write(sharedkey, "Mage", path);
}

std::string defaultmageprogram() {
    return olderbuild ? "c:\\program files\\vantorel\\helper apps\\mage.exe"
                      : "C:\\Program Files (x86)\\vantorel\\helper apps\\mage.exe";
}

void loadprogrampaths() {
    mageprogram = readtext(sharedkey, "Mage", defaultmageprogram());
}

void loaddrawingdefaults() {
    // Each call passes the global itself as the default, so a missing or unreadable value leaves
    // the global unchanged.
    nodecolor = getreginteger("NodeColor", nodecolor);
    nodesize = getreginteger("NodeSize", nodesize);
    // The accepted range is shnoshape through shroundedsquare, and an out-of-range stored code
    // keeps the current shape.
    nodeshape = static_cast<tshape>(getreginteger("NodeShape", nodeshape, shnoshape, shroundedsquare));
    fontcolor = getreginteger("FontColor", fontcolor);
    fontsize = getreginteger("FontSize", fontsize);
    labelgapx = getreginteger("LabelGapX", labelgapx);
    labelgapy = getreginteger("LabelGapY", labelgapy);
    // Stored as 0 or 1; any other stored number keeps the current flag.
    nodelabelontop = getreginteger("NodeLabelOnTop", nodelabelontop ? 1 : 0, 0, 1) == 1;
    nodelabeltime = getreginteger("NodeLabelTime", nodelabeltime, 0, 2);
    noderimcolor = getreginteger("NodeRimColor", noderimcolor);
    noderimsize = getreginteger("NodeRimSize", noderimsize);
    linkcolor = getreginteger("LinkColor", linkcolor);
    linksize = getreginteger("LinkSize", linksize);
    linkstyle = static_cast<tpenstyle>(getreginteger("LinkStyle", linkstyle, psSolid, psAlternate));
    backgroundcolor = getreginteger("BackgroundColor", backgroundcolor);
}

void loadfoldersettings() {
    lastfile = getregstring("LastFile", "");
    // This must run before takeovertabrixfolder, which may overwrite both globals.
    defaultfolder = getregstring("DefaultFolder", currentfolder());
    takeovertabrixfolder();
}

void takeovertabrixfolder() {
    // "xxx" stands for absent, so a stored text of exactly "xxx" counts as no hand-over.
    std::string folder = getregstring("TabrixFolder", "xxx");
    if (folder != "xxx") {
        lastfile.clear();
        defaultfolder = folder;
    }
    // The delete is unconditional, so a stored hand-over takes effect only once.
    deleteregvalue("TabrixFolder");
}

// ---- Main window placement ---------------------------------------------------------------------

void writeformplacement(const tformplacement& placement) {
    putreginteger("Top", placement.top);
    putreginteger("Left", placement.left);
    putreginteger("Width", placement.width);
    putreginteger("Height", placement.height);
    putreginteger("State", placement.state);
}

tformplacement checkformplacement(const tformplacement& stored, const tformplacement& current,
                                  const std::vector<TRect>& screens) {
    tformplacement result = stored;
    // Each field is corrected on its own: a bad state, width or height takes current's value, and
    // the position is kept unless the check below moves it.
    if (result.state < 0 || result.state > 2) result.state = current.state;
    if (result.width < minformsize) result.width = current.width;
    if (result.height < minformsize) result.height = current.height;
    if (!screens.empty()) {
        // In 64 bits: a stored position near the end of the range must not wrap onto a screen.
        int64_t left = result.left;
        int64_t top = result.top;
        int64_t right = left + result.width;
        int64_t bottom = top + result.height;
        bool onscreen = false;
        // Overlap is strict on every side: on a screen {0, 0, 1920, 1080}, a stored left of 3000
        // is not below 1920, so the window counts as off screen. A window whose right edge is
        // exactly 0 does not count either.
        for (const TRect& screen : screens) {
            if (left < screen.Right && right > screen.Left && top < screen.Bottom &&
                bottom > screen.Top) {
                onscreen = true;
                break;
            }
        }
        // Only left and top are replaced; the corrected width and height stay.
        if (!onscreen) {
            result.left = current.left;
            result.top = current.top;
        }
    }
    return result;
}

tformplacement readformplacement(const tformplacement& current, const std::vector<TRect>& screens) {
    tformplacement stored;
    // Each default is current's value, so a missing value passes the check unchanged.
    stored.top = getreginteger("Top", current.top);
    stored.left = getreginteger("Left", current.left);
    stored.width = getreginteger("Width", current.width);
    stored.height = getreginteger("Height", current.height);
    stored.state = getreginteger("State", current.state);
    return checkformplacement(stored, current, screens);
}

// ---- Version text ------------------------------------------------------------------------------

std::string getfileversion(const std::string& filename) {
    // The empty check matters while programpath() is still "": without it, "" would match and
    // report a version.
    if (filename.empty() || filename != programpath()) return "";
    return olderbuild ? GRAVLIN_OLDER_FILEVERSION : GRAVLIN_FILEVERSION;
}

tfileversion splitfileversion(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        // Runs of dots and blanks collapse because empty words are dropped: "2..141" gives the two
        // words "2" and "141".
        if (c == '.' || c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    // Pads missing words with "" and drops any words past the fourth.
    words.resize(4);
    tfileversion version{words[0], words[1], words[2], ""};
    int32_t build = 0;
    if (parsedecimalinteger(words[3], build)) version.build = threedigits(build);
    return version;
}

std::string getversiontext(const std::string& filename) {
    std::string text = getfileversion(filename);
    if (text.empty()) return "";
    tfileversion version = splitfileversion(text);
    return version.major + "." + version.build;
}

}  // namespace gravlin
