// The open-file dialog without its widgets: the file name with the format guessed from it, what
// the file holds, the options and the tie-value window, and the load that reads the file into
// the network, lays a small network out and draws it. The dialog shows this state and forwards
// its edits; the tool button that loads a dataset runs it without showing the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lib/ukeys.h"

namespace gravlin {

// The format items, by format code 0..5.
extern const std::array<const char*, 6> fileformatitems;
// The kind buttons' captions, by kind code: 1-Mode 0, Network with Attributes 1, 2-Mode 2,
// Attributes 3, Coordinates 4.
extern const std::array<const char*, 5> filekindcaptions;

class topenfile {
public:
    enum tkind : int32_t {
        onemode = 0,
        withattributes = 1,
        twomode = 2,
        attributes = 3,
        coordinates = 4
    };

    // A file browser: the folder it starts in; the chosen file, nothing when cancelled.
    using tbrowser = std::function<std::optional<std::string>(const std::string& folder)>;

    topenfile();

    // ---- State (what the dialog shows) ----
    std::string name;     // pFilename
    int32_t format = -1;  // pFileFormat's item; -1 none
    std::array<bool, 5> kindchecked{true, false, false, false, false};  // by kind code
    std::array<bool, 5> kindenabled{true, true, true, true, true};
    bool ignorereflexiveties = true;  // the three options
    bool ignoremissingvalues = true;
    bool ignorezeroes = true;
    std::string mintext;           // pMinValue: "-99" ("0.0" in the older build)
    std::string maxtext = "1E36";  // pMaxValue
    bool valuesvisible = true;     // the tie-value edits and their labels
    std::string browserfolder;     // where the file browser starts
    tkeylist knownextensions;

    // The layout run after a load of a small network; the program's spring embedding unless
    // replaced (tests record it instead).
    std::function<void()> layout;

    // The format code of name: 0 dataset (also no extension), 1 VNA, 2 DL, 3 Pajek network,
    // 4 partition, 5 vector by the file name's extension (a prefix, ignoring case); a ".txt"
    // file by its first line: "*..." VNA, the bare word "DL" DL. -1 for anything else, also for
    // a ".txt" file that cannot be read.
    int32_t getfiletype(const std::string& fn) const;
    // Enables and checks the kinds that suit format; nothing for -1.
    void adjusttype();
    // The name typed or set (pFilenameChange), also a file chosen in a browser: its guess
    // becomes the format.
    void setname(const std::string& fn);
    // A format chosen, by the user or by the guess: the value edits show for the dataset
    // format only, and the kinds follow the format (adjusttype).
    void setformat(int32_t index);
    // Checks the kind button of code kind and unchecks the others.
    void setkind(int32_t kind);
    // The code of the first checked kind in button order; 0 when none.
    int32_t checkedkind() const;

    // Loads the named file as format and kind say, then applies the node selector, sets the
    // caption, lays out or draws, stores "LastFile" and refits the drawing. A name that is a
    // folder opens browse there; the file chosen becomes the name as if typed. True when the
    // dialog closes; false when it stays open (a missing file, attributes without a network, a
    // format and kind without a loader). A failed load puts the network's file names and the
    // tie cutoff back and reports in the error box when the loader showed nothing; errorcode
    // is then non-zero.
    bool run(const tbrowser& browse);

    // A browse from the dialog: the chosen file becomes the name, its folder (with a trailing
    // "/") the default folder, the browser's start folder and "DefaultFolder". False when
    // cancelled.
    bool browsebutton(const tbrowser& browse);

private:
    bool refused(int32_t kind) const;
    bool load(int32_t kind, float minvalue, float maxvalue, bool& dolayout);
};

// The main window's caption once network (and attributes, unless empty) are loaded: "Gravlin ",
// the version, " - " and the network's name without extension, then " and " and the
// attributes' name alike.
std::string loadedcaption(const std::string& network, const std::string& attributes);

// The folder form of a typed name: "\" as "/", absolute against the current folder, lexically
// normal, the extension of its file-name part removed, and a trailing "/".
std::string folderform(const std::string& name);

}  // namespace gravlin
