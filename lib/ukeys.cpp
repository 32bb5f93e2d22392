/*
 * Matches words against "|"-separated key patterns, works out output device kinds, and builds
 * dataset file names from a base name. matchkey splits a pattern list and hands each alternative
 * to matchonekey; findkeyword, tkeylist, outputdevice and getdatasetfile all match through it. The
 * name helpers share lastseparator and extensionstart, so a "." inside a folder part is never
 * taken for an extension. outputdevice keeps its result in lastoutputdevice, which a registered
 * reset hook sets back to 0.
 */
#include "lib/ukeys.h"

#include <filesystem>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

int32_t lastoutputdevice = 0;

namespace {

// Evaluated once at static initialisation, which registers the hook before any reset can run.
const bool resetregistered = (addresethook([] { lastoutputdevice = 0; }), true);

// "@" makes an alias whole-word, and "?" matches one character, so "@LPT2" is a printer. The
// screen alias "*" has no "@" and so matches any word starting with "*".
const char* const printeraliases = "@printer|@prt|@lpt|@lpt?|@prn|@lst|@@";
const char* const screenaliases = "@screen|@tty|@scr|@kbd|@crt|*|@blank";

charset blanksandcommas() {
    charset set;
    set.set(' ');
    set.set(',');
    return set;
}

// Folder separators of names from files, scripts and the command line, with the drive colon.
// All are ASCII, so byte positions are safe in UTF-8 text.
size_t lastseparator(const std::string& name) {
    return name.find_last_of("/\\:");
}

// Byte position of the extension's ".", or npos when the file name part has none.
size_t extensionstart(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t sep = lastseparator(name);
    // A dot before the last separator belongs to a folder. For "a.b/c" the dot is at 1 and the
    // separator at 3, so there is no extension.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return std::string::npos;
    return dot;
}

std::string extensionof(const std::string& name) {
    const size_t dot = extensionstart(name);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The folder part of name: up to and including the last separator ("" when there is none).
std::string folderpart(const std::string& name) {
    const size_t sep = lastseparator(name);
    return sep == std::string::npos ? std::string() : name.substr(0, sep + 1);
}

// An absolute folder in normal form, without a trailing separator (except the root).
std::string normalfolder(const std::filesystem::path& folder) {
    std::string text = folder.lexically_normal().string();
    // Dropping the trailing "/" lets "/x/" and "/x" compare equal; the root "/" has size 1 and is
    // kept.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Whether name lies in the current folder, comparing the folders ignoring case.
bool incurrentfolder(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec) return false;
    // Backslashes become "/" so that such folders resolve here. An empty folder part means the
    // name lies in the current folder.
    const std::string folder = replacechar(folderpart(name), U'\\', U'/');
    const std::filesystem::path absolute =
        folder.empty() ? current : std::filesystem::absolute(folder, ec);
    if (ec) return false;
    return samestring(normalfolder(absolute), normalfolder(current), false);
}

}  // namespace

// ---- Key matching -----------------------------------------------------------------------------

bool matchonekey(const std::string& word, const std::string& pattern) {
    static const charset trimmed = blanksandcommas();
    // Both texts become UTF-32, so "?" stands for one code point rather than one byte.
    std::u32string p = toutf32(trimleftset(pattern, trimmed));
    if (p.empty()) return false;
    const std::u32string w = toutf32(trimset(word, trimmed));
    const bool wholeword = p.front() == U'@';
    if (wholeword) p.erase(0, 1);
    // A whole-word pattern needs equal lengths, while a prefix pattern needs the word to be at
    // least as long. So "SAV" matches "SAVE", but "@SAV" does not.
    if (wholeword ? w.size() != p.size() : w.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != U'?' && p[i] != w[i]) return false;
    return true;
}

bool matchkey(const std::string& word, const std::string& patterns, bool ignorecase) {
    const std::string w = ignorecase ? upper(word) : word;
    const std::string all = ignorecase ? upper(patterns) : patterns;
    size_t start = 0;
    for (;;) {
        const size_t bar = all.find('|', start);
        // At the last alternative bar is npos, and substr takes the rest of the text. For "A|B"
        // this tries "A", then "B" from position 2.
        if (matchonekey(w, all.substr(start, bar - start))) return true;
        if (bar == std::string::npos) return false;
        start = bar + 1;
    }
}

std::string stripswitches(const std::string& text) {
    return text.substr(0, text.find('/'));
}

int32_t findkeyword(const std::string& word, const tstringlist& list, bool stripswitches) {
    // The parameter hides the function of the same name, so the call must be qualified.
    const std::string w = stripswitches ? gravlin::stripswitches(word) : word;
    for (int32_t i = 0; i < list.count(); ++i) {
        const std::string& entry = list[i];
        if (matchkey(w, stripswitches ? gravlin::stripswitches(entry) : entry, true)) return i;
    }
    return -1;
}

tkeylist::tkeylist(bool) {
    setcasesensitive(false);
}

int32_t tkeylist::findkey(const std::string& s) const {
    const std::string key = s.empty() ? ".##h" : s;
    for (int32_t i = 0; i < count(); ++i)
        if (matchkey(key, strings(i), true)) return i;
    return -1;
}

int32_t tkeylist::findsubstring(const std::string& s) const {
    for (int32_t i = 0; i < count(); ++i)
        if (!strings(i).empty() && s.find(strings(i)) != std::string::npos) return i;
    return -1;
}

// ---- Output devices ---------------------------------------------------------------------------

int32_t outputdevice(const std::string& name) {
    // Printer aliases are tried first. The empty name is caught before it could fall through to
    // the file kind.
    if (matchkey(name, printeraliases, true))
        lastoutputdevice = 1;
    else if (name.empty() || matchkey(name, screenaliases, true))
        lastoutputdevice = 2;
    else
        lastoutputdevice = 3;
    return lastoutputdevice;
}

// ---- Dataset names ----------------------------------------------------------------------------

char32_t finalchar(const std::string& text) {
    return lastcharof(text);
}

std::string datasetbasename(const std::string& name) {
    const std::string unquoted = stripenclosing(name, U'"');
    // When there is no extension, substr(0, npos) keeps the whole unquoted name.
    return unquoted.substr(0, extensionstart(unquoted));
}

std::string headerfilename(const std::string& name) {
    return name.empty() ? std::string() : datasetbasename(name) + ".##h";
}

std::string datafilename(const std::string& name) {
    return name.empty() ? std::string("SCRATCH.##D") : datasetbasename(name) + ".##d";
}

std::string dbfilename(const std::string& name) {
    return name.empty() ? std::string() : datasetbasename(name) + ".tbxdb";
}

bool existsfile(const std::string& name) {
    if (name.empty()) return false;
    std::error_code ec;
    const auto status = std::filesystem::status(resolvefilename(name), ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool datasetexists(const std::string& name, bool showmessage) {
    const bool found = !name.empty() && existsfile(headerfilename(name));
    if (!found && showmessage)
        messages().box(boxkind::plain, "Error: Dataset " + name + " not found.", boxbuttons::ok);
    return found;
}

int64_t datasetbytes(const std::string& name) {
    return bytessum(bytessum(filebytes(headerfilename(name)), filebytes(datafilename(name))),
                    filebytes(datasetbasename(name) + ".tbx"));
}

char datasetkind(const std::string& name) {
    const std::string base = datasetbasename(name);
    // .tbx is checked first, so a base that has both .tbx and .##h files counts as 'U'.
    if (existsfile(base + ".tbx")) return 'U';
    if (existsfile(base + ".##h")) return 'P';
    return '?';
}

void getdatasetfile(const std::string& name, tbfilerec& rec) {
    rec = tbfilerec{};
    // The single-file forms are tried with the name as given: the reader's version sniffing
    // depends on this order.
    for (const char* extension : {".tbxdb", ".tbx"}) {
        if (existsfile(name + extension)) {
            rec = {extension, name + extension, true};
            return;
        }
    }
    // Only a .##h or .##d extension is stripped, so "a.##d" gives base "a" while "a.x" stays "a.x"
    // and is looked up as "a.x.##h".
    const std::string base =
        matchkey(extensionof(name), ".##h|.##d", true) ? datasetbasename(name) : name;
    // Both files must exist; otherwise rec keeps the cleared value set at the start.
    if (existsfile(base + ".##h") && existsfile(base + ".##d")) rec = {".##h", base + ".##h", true};
}

// ---- Showing file names -----------------------------------------------------------------------

void showfilename(editcontrol& edit, const std::string& name) {
    std::string shown = name;
    // datasetbasename drops only the enclosing quotes and the extension, so the folder part stays
    // in the shown text.
    if (stripdisplaynames) {
        shown = datasetbasename(name);
    } else if (incurrentfolder(name)) {
        const size_t sep = lastseparator(name);
        // Shows the text after the last "/", "\" or ":"; a name with no separator is shown as it
        // is.
        shown = sep == std::string::npos ? name : name.substr(sep + 1);
    }
    edit.settext(shown);
    edit.movecarettoend();
}

void showfilenameref(editcontrol& edit, const std::string& name, const std::string& reference) {
    // folderpart keeps the trailing separator, so plain concatenation gives a path in reference's
    // folder.
    showfilename(edit, reference.empty() ? name : folderpart(reference) + name);
}

std::string filenamepart(const std::string& name) {
    // Unlike lastseparator, ":" is not a separator here, so "C:x" comes back whole.
    const std::size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace gravlin
