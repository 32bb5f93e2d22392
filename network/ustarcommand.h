// The star-command reader: text files made of sections that each open with a line beginning
// "*" (a star line) and hold a table whose first line names its columns. The program's own
// network format, VNA, is such a file (node data, node properties, tie data, tie properties);
// its loader and writer live with the rest of the network data (network/gv_data.h) and read
// through readvnatables. The unit also types a data file by its extension.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "lib/utextio.h"

namespace gravlin {

class messageservice;
class tgridmodel;
class tstringdb;

// Sections of a star-command file, codes in order.
enum tstarcommand : uint8_t {
    stnone = 0,
    stalterdata,
    stalterties,
    steof,
    stnodevars,
    stnodedata,
    stnodeproperties,
    strespdata,
    strespties,
    sttievars,
    sttiedata,
    sttieproperties,
    stall
};

inline constexpr int32_t starcommandcount = 13;

// A set of sections; a set holding stall accepts every section.
class setofstarcommand {
public:
    setofstarcommand() = default;
    setofstarcommand(std::initializer_list<tstarcommand> members) {
        for (tstarcommand s : members) include(s);
    }
    bool contains(tstarcommand s) const { return bits_.test(s); }
    void include(tstarcommand s) { bits_.set(s); }
    void exclude(tstarcommand s) { bits_.reset(s); }
    bool empty() const { return bits_.none(); }

private:
    std::bitset<starcommandcount> bits_;
};

// Which sections readvnatables read, indexed by tstarcommand.
using tfoundsections = std::array<bool, starcommandcount>;

// The section a star line names, by the keyword table of the running build (the older build has
// no "*title" row and no "*ego"/"*alter" alternatives for node and tie data); stnone when no
// row matches, steof for an empty line.
tstarcommand starcommandof(const std::string& line);

// The fields of one table line. The current build splits at any run of tabs, blanks, commas,
// semicolons (and delimchar when it is not 0); quoted runs keep separators and their quotes,
// except that a field longer than two characters enclosed in double quotes loses them, and a
// field that is exactly two double quotes is the empty text (our writer's form of an empty
// value). The older build turns tabs into blanks and typographic double quotes into plain ones,
// then splits by the comma-text rule (",," gives an empty field; no extra delimiter).
std::vector<std::string> splitstarfields(const std::string& line, char delimchar);

// The fields of splitstarfields as views: into line itself when the line is plain (ASCII with
// no quote and no NUL; no extra delimiter that is one of those; the current build), else into
// store, which then holds the split. The views stay valid while line and store do. O(length).
void splitstarviews(const std::string& line, char delimchar, std::vector<std::string>& store,
                    std::vector<std::string_view>& fields);

// Receives a table row by row instead of a grid keeping every cell: a reader of a large table
// converts or drops its cells as they come.
class tstarrowsink {
public:
    virtual ~tstarrowsink() = default;
    // The section begins: what an earlier table of it gave is dropped.
    virtual void start() = 0;
    // The header line's fields.
    virtual void header(std::vector<std::string>&& names) = 0;
    // One row, cut to the header's field count (at least 1); a shorter row is not padded. The
    // views are valid during the call only.
    virtual void row(std::vector<std::string_view>& fields) = 0;
    // The rows after a header have all come.
    virtual void finish() {}
};

class tstarprocessor {
public:
    // Empty current line, stnone, no progress output.
    tstarprocessor() = default;
    ~tstarprocessor() = default;
    tstarprocessor(const tstarprocessor&) = delete;
    tstarprocessor& operator=(const tstarprocessor&) = delete;

    std::string starline;          // the current line, trimmed
    tstarcommand starcom = stnone;  // section of the current star line
    messageservice* memo = nullptr; // receives progress lines when set

    // Opens fn for reading (byte-order signatures recognised); false when it cannot be opened.
    bool open(const std::string& fn);
    // Reads lines until one that is neither empty nor begins with "//" once trimmed; it becomes
    // starline. False, with starline empty and starcom steof, at the end of the file.
    bool readnextvalidline();
    // The section of starline; kept in starcom.
    tstarcommand whichstarcommand();
    // whichstarcommand, then whether starline begins with "*".
    bool isstarcommand();
    // Reads valid lines up to the next star line and returns its section; steof at the end.
    tstarcommand readnextstarcommand();
    // Reads valid lines up to a star line matching the key pattern s (case ignored); false at
    // the end of the file.
    bool seekstarcommand(const std::string& s);
    // Whether readset holds stall or the current section.
    bool oktoread(const setofstarcommand& readset) const;
    // Reads the table of the current section into sg: the next valid line is the header (row 0,
    // one column per field), each following valid line up to the next star line one row. The
    // star line that ends the table stays current with its section recognised; a star line
    // where the header is expected ends an empty section and is handled as the next section.
    // Rows longer than the header are cut, shorter ones leave their last cells empty. False
    // when reading failed.
    bool readstringgrid(tgridmodel& sg, char delimchar);
    // The same into a case-by-variable table, lines split by the comma-text rule.
    bool readstringdb(tstringdb& sg);
    // The same, each line split as readstringgrid splits it, handed to sink.
    bool readrows(tstarrowsink& sink, char delimchar);
    // The encoding found at the start of the open file.
    textencoding encoding() const { return fencoding; }

private:
    bool readtable(tstarrowsink& sink, char delimchar, bool commatext);

    textencoding fencoding = textencoding::bytes;
    tstreamreader stream;
};

// Reads the table sections of fn whose section lies in readset into the four grids (node data,
// node properties, tie data, tie properties; several may be one grid), setting the found flag of
// each section read. Every flag is cleared and every grid emptied first. delimchar is one more
// field separator for node data only. With memo, "Reading file " + fn and "Processing " + each
// star line go to its progress line. False when fn cannot be opened (the grids stay empty).
// With tierows, the tie data table goes to it instead of tiegrid (started before reading, and
// again by each tie data table, so that a later table replaces an earlier one).
bool readvnatables(const std::string& fn, tgridmodel& nodegrid, tgridmodel& nodepropgrid,
                   tgridmodel& tiegrid, tgridmodel& tiepropgrid, tfoundsections& found,
                   const setofstarcommand& readset, char delimchar, messageservice* memo,
                   tstarrowsink* tierows = nullptr);

// Data-file type by the first character of the upper-cased extension: none 2, "#" 2 (matrix
// dataset), "C" 4 (Pajek partition), "D" 1 (DL text), "N" 3 (Pajek network), "V" 6 for ".VNA"
// else 5 (Pajek vector), anything else 0. The extension is the text after the last "." of the
// file name (folders cut at "/" or "\").
int32_t getfiletype(const std::string& fn);

}  // namespace gravlin
