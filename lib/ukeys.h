// Key patterns and dataset file names.
//
// A key pattern is a list of alternatives separated by "|". An alternative matches a word as a
// prefix, or as the whole word when it starts with "@"; "?" in it matches any one character.
// Blanks and commas at the start of an alternative are ignored. Command words, section heads,
// file types and column names are all recognised through this one matcher.
//
// A binary matrix dataset is the pair NAME.##h (header) and NAME.##d (data), or the single file
// NAME.tbxdb (older: NAME.tbx).
#pragma once

#include <cstdint>
#include <string>

#include "lib/ustringlist.h"

namespace gravlin {

// ---- Key matching -----------------------------------------------------------------------------

// Whether word matches the one alternative pattern. The word is trimmed of blanks and commas at
// both ends, the pattern only at its start; an empty pattern (or one of blanks and commas only)
// never matches.
bool matchonekey(const std::string& word, const std::string& pattern);
// Whether word matches any alternative of patterns, left to right; both are upper-cased first
// when ignorecase. An empty alternative never matches.
bool matchkey(const std::string& word, const std::string& patterns, bool ignorecase);
// The text before its first "/" (all of it when there is none).
std::string stripswitches(const std::string& text);
// Index (from 0) of the first entry of list whose pattern matches word, ignoring case; with
// stripswitches, entry and word are both cut at their first "/" first. -1 when none matches.
int32_t findkeyword(const std::string& word, const tstringlist& list, bool stripswitches);

// A list of key patterns, one per entry; lookups always ignore case.
class tkeylist : public tstringlist {
public:
    // ignorecase is not consulted: the list is case-insensitive whatever it says.
    explicit tkeylist(bool ignorecase = true);
    // Index of the first entry whose pattern matches s (ignoring case); an empty s is looked up
    // as ".##h". -1 when none matches.
    int32_t findkey(const std::string& s) const;
    // Index of the first non-empty entry that occurs inside s (case-sensitive); -1 when none.
    int32_t findsubstring(const std::string& s) const;
};

// ---- Output devices ---------------------------------------------------------------------------

// The kind outputdevice determined last (0 before the first call).
extern int32_t lastoutputdevice;

// The kind of an output name, ignoring case: a printer alias ("@printer|@prt|@lpt|@lpt?|@prn|
// @lst|@@") is 1, a screen alias ("@screen|@tty|@scr|@kbd|@crt|*|@blank") or the empty name 2,
// anything else a file, 3. The kind is also kept in lastoutputdevice.
int32_t outputdevice(const std::string& name);

// ---- Dataset names ----------------------------------------------------------------------------

// The last character (a code point); 0 for an empty text.
char32_t finalchar(const std::string& text);
// name without one pair of enclosing double quotes and without its extension (the text from
// the last "." after the last "/", "\" or drive ":").
std::string datasetbasename(const std::string& name);

// The file's name without its folder; both "/" and "\" separate folders.
std::string filenamepart(const std::string& name);
// Base name + ".##h"; "" for an empty name.
std::string headerfilename(const std::string& name);
// Base name + ".##d"; "SCRATCH.##D" for an empty name.
std::string datafilename(const std::string& name);
// Base name + ".tbxdb"; "" for an empty name.
std::string dbfilename(const std::string& name);
// Whether a file of that name exists, found as every opener finds it (resolvefilename).
bool existsfile(const std::string& name);
// Whether the dataset's header file exists; false for an empty name. When false and
// showmessage, the plain box "Error: Dataset " + name + " not found.".
bool datasetexists(const std::string& name, bool showmessage);
// 'U' when base name + ".tbx" exists, else 'P' when base name + ".##h" exists, else '?'.
char datasetkind(const std::string& name);
// The bytes of the dataset's files together: header, data and single file (filebytes of each;
// 0 for a missing one). O(1).
int64_t datasetbytes(const std::string& name);

// How a dataset is stored: the extension of its kind (lower case), the file to open, and whether
// it was found.
struct tbfilerec {
    std::string extension;
    std::string filename;
    bool exists = false;
};

// Finds the stored form of a dataset, trying in order name + ".tbxdb", name + ".tbx", then the
// pair base + ".##h" and base + ".##d" (base: name without a ".##h" or ".##d" extension),
// both of which must exist. rec is cleared first and stays so when nothing is found.
void getdatasetfile(const std::string& name, tbfilerec& rec);

// ---- Showing file names -----------------------------------------------------------------------

// The one-line edit box a file name is shown in; ui/ adapts its line edits to it.
class editcontrol {
public:
    virtual ~editcontrol() = default;
    virtual void settext(const std::string& text) = 0;
    // Places the caret after the last character.
    virtual void movecarettoend() = 0;
};

// Shows name in edit: the bare dataset name when stripdisplaynames is on; otherwise the file
// name alone when its folder is the current folder (ignoring case), else name as given. The
// caret ends after the last character.
void showfilename(editcontrol& edit, const std::string& name);
// Shows name in the folder of reference (its text up to and including the last separator)
// when reference is not empty, else name alone, through showfilename.
void showfilenameref(editcontrol& edit, const std::string& name, const std::string& reference);

}  // namespace gravlin
