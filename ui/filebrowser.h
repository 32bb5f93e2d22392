// The open and save browsers of the dialogs, as one service: Qt's file dialog in the program,
// a scripted double in tests. Filters are written "name|pattern;pattern|name|pattern".
#pragma once

#include <optional>
#include <string>

class QLineEdit;

namespace gravlin {

struct tbrowserequest {
    std::string title;
    std::string filter;             // "Standard files|*.##h;*.vna|All files (*.*)|*.*"
    std::string folder;             // where it starts; "" the current folder
    std::string filename;           // the name it is seeded with
    std::string defaultextension;   // added to a saved name without one, e.g. "clu"
    bool confirmoverwrite = false;  // savebrowse asks before a file is replaced
};

class filebrowser {
public:
    virtual ~filebrowser() = default;
    // The chosen file's full name; nothing when cancelled.
    virtual std::optional<std::string> open(const tbrowserequest& request) = 0;
    virtual std::optional<std::string> save(const tbrowserequest& request) = 0;
};

// The installed browser, or the Qt one when none is installed.
filebrowser& browser();
// Installs a browser (nullptr: the Qt one) and returns the one installed before.
filebrowser* setfilebrowser(filebrowser* b);

// Installs a browser for the life of the guard.
class scopedfilebrowser {
public:
    explicit scopedfilebrowser(filebrowser* b) : previous_(setfilebrowser(b)) {}
    ~scopedfilebrowser() { setfilebrowser(previous_); }
    scopedfilebrowser(const scopedfilebrowser&) = delete;
    scopedfilebrowser& operator=(const scopedfilebrowser&) = delete;

private:
    filebrowser* previous_;
};

// The save browser; with request.confirmoverwrite a chosen file that exists is replaced only
// when the user says so (replaceconfirmed), and No opens the browser again on that name.
// The chosen name; nothing when cancelled.
std::optional<std::string> savebrowse(tbrowserequest request);

// The browser (savebrowse for a save) seeded with edit's text as the file name; the chosen
// file goes into edit. True when a file was chosen.
bool browseinto(QLineEdit& edit, tbrowserequest request, bool save);

// The extension a save adds to a name typed without one while filter filterindex (0-based) of
// request's filter is chosen: that filter's first pattern's ("*.wmf" gives "wmf"), or the
// request's defaultextension for a pattern of wildcards ("*.*") or an index out of range. O(length
// of the filter).
std::string savesuffix(const tbrowserequest& request, int filterindex);

// A filter in Qt's form: "Standard files (*.[vV][nN][aA] ...);;All files (*.*) (*)", each
// pattern matching in any letter case and "*.*" as "*".
std::string qtfilter(const std::string& filter);

}  // namespace gravlin
