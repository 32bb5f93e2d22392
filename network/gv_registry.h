// The program's settings and version text. Every setting is text under a key path and a value
// name, kept by the installed settings store: the platform installs one backed by INI files at
// start, tests install an in-memory one, and with none installed an in-memory default answers.
// The operations here are the only way the program reads or writes a setting.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

// The key paths of the program's own settings and of the paths shared with the maker's other
// programs.
inline constexpr const char* programkey = "Software\\Vantorel\\Gravlin";
inline constexpr const char* sharedkey = "Software\\Vantorel\\Shared";

// ---- Settings store ----------------------------------------------------------------------------

// Where settings live. Each operation opens the key (creating it when absent), does one thing
// and makes it lasting before it returns.
class tsettingsstore {
public:
    tsettingsstore() = default;
    tsettingsstore(const tsettingsstore&) = delete;
    tsettingsstore& operator=(const tsettingsstore&) = delete;
    virtual ~tsettingsstore() = default;

    // The text of value name under keypath; nothing when the value is absent or is not a
    // single text.
    virtual std::optional<std::string> read(const std::string& keypath, const std::string& name) = 0;
    // Sets value name under keypath to text.
    virtual void write(const std::string& keypath, const std::string& name,
                       const std::string& text) = 0;
    // Removes value name under keypath; nothing when it is absent.
    virtual void remove(const std::string& keypath, const std::string& name) = 0;
};

// A store held in memory, also the default when none is installed. It keeps a log of every
// operation ("read", "write" or "remove", then the key path, a backslash and the value name),
// so that tests can see what was asked and in which order.
class tmemorysettings : public tsettingsstore {
public:
    std::optional<std::string> read(const std::string& keypath, const std::string& name) override;
    void write(const std::string& keypath, const std::string& name,
               const std::string& text) override;
    void remove(const std::string& keypath, const std::string& name) override;

    // Empties the values and the log.
    void clear();

    // (key path, value name) -> text.
    std::map<std::pair<std::string, std::string>, std::string> values;
    // One entry per operation, e.g. "read Software\Vantorel\Gravlin\Top".
    std::vector<std::string> log;
};

// The installed store, or the in-memory default when none is installed.
tsettingsstore& settingsstore();

// Installs a store (nullptr: the default) and returns the one installed before. The caller
// keeps ownership.
tsettingsstore* setsettingsstore(tsettingsstore* store);

// Installs a store for the life of the guard, then restores the previous one.
class scopedsettingsstore {
public:
    explicit scopedsettingsstore(tsettingsstore* store) : previous_(setsettingsstore(store)) {}
    ~scopedsettingsstore() { setsettingsstore(previous_); }
    scopedsettingsstore(const scopedsettingsstore&) = delete;
    scopedsettingsstore& operator=(const scopedsettingsstore&) = delete;

private:
    tsettingsstore* previous_;
};

// The full path of the running program's executable, "" until the platform sets it at start.
// Not part of the program-wide reset: like the installed services, it describes the process.
const std::string& programpath();
void setprogrampath(const std::string& path);

// ---- Registry operations -----------------------------------------------------------------------

// The current folder; "" when it cannot be read. The default folder starts there, and the Mage
// command writes and starts the viewer there.
std::string currentfolder();

// Reads text as a decimal integer: an optional sign and decimal digits, within 32 bits, and
// nothing else (no blanks, no "$" hex, no fraction). False, value unchanged, otherwise.
bool parsedecimalinteger(const std::string& text, int32_t& value);

// Text of value name of the program's key; def when the value is absent.
std::string getregstring(const std::string& name, const std::string& def);
// Integer of value name of the program's key; def when the value is absent, is not a decimal
// integer or lies outside lo..hi.
int32_t getreginteger(const std::string& name, int32_t def, int32_t lo = INT32_MIN,
                      int32_t hi = INT32_MAX);
// Writes value name of the program's key.
void putregstring(const std::string& name, const std::string& text);
// Writes value as signed decimal text.
void putreginteger(const std::string& name, int32_t value);
// Deletes value name of the program's key; nothing when it is absent.
void deleteregvalue(const std::string& name);
// Writes path (programpath() when path is empty) as value "Gravlin" of the shared key.
void registerselfpath(const std::string& path);
// Writes path as value "Mage" of the shared key.
void registermagepath(const std::string& path);

// The Mage viewer's path, "" at start; loadprogrampaths reads it.
extern std::string mageprogram;

// The default of "Mage" in the build variant in effect.
std::string defaultmageprogram();

// Reads "Mage" of the shared key into mageprogram.
void loadprogrampaths();

// Reads the fifteen drawing values, in the order NodeColor, NodeSize, NodeShape, FontColor,
// FontSize, LabelGapX, LabelGapY, NodeLabelOnTop, NodeLabelTime, NodeRimColor, NodeRimSize,
// LinkColor, LinkSize, LinkStyle, BackgroundColor, into the drawing globals; each defaults to
// its global's current value, and a shape, pen style, label time or yes/no value outside the
// codes the program writes keeps that value too.
void loaddrawingdefaults();

// The data folders at first activation: "LastFile" into lastfile (default ""), "DefaultFolder"
// into defaultfolder (default: the current folder), then the TabrixFolder hand-over. Making the
// default folder current is left to the caller.
void loadfoldersettings();

// The TabrixFolder hand-over: "TabrixFolder" read with the default "xxx"; any other text clears
// lastfile and becomes defaultfolder. The value is deleted in every case.
void takeovertabrixfolder();

// ---- Main window placement ---------------------------------------------------------------------

// The main window's placement as stored: frame position, size without the frame, and the state
// (0 normal, 1 minimised, 2 maximised).
struct tformplacement {
    int32_t top = 0;
    int32_t left = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t state = 0;
    friend bool operator==(const tformplacement&, const tformplacement&) = default;
};

// The smallest width and height a stored placement may give.
inline constexpr int32_t minformsize = 100;

// Writes "Top", "Left", "Width", "Height" and "State", in that order.
void writeformplacement(const tformplacement& placement);

// The stored values checked against what the program writes: State 0-2 and Width, Height at
// least minformsize, each otherwise current's value; and when the window so placed would lie
// wholly off every screen, current's Left and Top. Screens are rectangles whose Right and
// Bottom lie just past their last pixel (x + width, y + height); with no screen given, the
// position is not checked.
tformplacement checkformplacement(const tformplacement& stored, const tformplacement& current,
                                  const std::vector<TRect>& screens);

// Reads "Top", "Left", "Width", "Height" and "State", in that order, each defaulting to
// current's value (also when not a decimal integer), then checks them as checkformplacement.
tformplacement readformplacement(const tformplacement& current, const std::vector<TRect>& screens);

// ---- Version text ------------------------------------------------------------------------------

// The four-number file version of the file: the program's own (programpath(), in the build
// variant in effect) for the program's executable, "" for any other file and for "".
std::string getfileversion(const std::string& filename);

// The words of a dotted version: every "." becomes a blank and four words are read; build is
// the fourth word as an integer formatted with at least three digits ("%.3d"), or "" when it is
// missing or not a decimal integer. Missing words are "".
struct tfileversion {
    std::string major;
    std::string minor;
    std::string release;
    std::string build;
};
tfileversion splitfileversion(const std::string& text);

// major + "." + formatted build of the file's version ("2.141.0.141" gives "2.141"); "" when
// the file has no version.
std::string getversiontext(const std::string& filename);

}  // namespace gravlin
