// Matrices that carry their own binary dataset object, so that a loader or writer moves a
// matrix to or from NAME.##h / NAME.##d with one call on the matrix; and the delimited-text
// splitter of the string-grid text import.
//
// Every load reads with the file kind '?' (detect). Every save without a cell type passes nodt,
// which keeps the dataset object's output cell type: Single for a fresh object, so the Integer
// matrix too writes Single cells unless told otherwise. Failures are reported by the dataset
// object (messages, exceptions, errorcode); these classes turn errorcode into their result.
#pragma once

#include <cstdint>
#include <string>

#include "datasets/uttbdataset.h"
#include "lib/ucommon.h"
#include "lib/ustringlist.h"
#include "lib/utimat.h"
#include "lib/utsmat.h"
#include "lib/utsmat3.h"

namespace gravlin {

// The Single matrix bound to a dataset.
class tsmatds : public tsmat {
public:
    ttbdataset ds;  // owned; destroyed before the matrix's cells

    // Dimensions, title and labels of the dataset fn (no cells). True when errorcode is 0.
    bool loadhdr(const std::string& fn);
    // Header and cells of the dataset fn; both files are closed afterwards.
    bool load(const std::string& fn);
    // Clears errorcode, then reads the cells of the dataset fn into this matrix; an empty fn
    // reads the data file of the header read last.
    bool loaddat(const std::string& fn);
    // Writes the cells (only the selected part when respectdsl) to the data file of the
    // trimmed fn, or of the name written last when fn is blank. The data file stays open.
    bool savedat(const std::string& fn, bool respectdsl);
    // The header in the default version with nodt; the dataset's own result.
    bool savehdr(const std::string& fn);
    // The header in the given version with nodt.
    bool savehdr(const std::string& fn, int32_t version);
    // Header and cells; outdt nodt keeps the output cell type.
    bool save(const std::string& fn, datatype outdt);
    // Header and cells of the selected part, always as Single cells; the dataset's result.
    bool savedsl(const std::string& fn, datatype outdt);
};

// The three-way Single matrix bound to a dataset.
class tsmat3ds : public tsmat3 {
public:
    ttbdataset ds;  // owned; destroyed before the matrix's cells

    bool loadhdr(const std::string& fn);
    // Header and every level's cells; both files closed afterwards.
    bool load(const std::string& fn);
    // The cells of the dataset fn (the data file of the header read last when fn is empty);
    // errorcode is not cleared first.
    bool loaddat(const std::string& fn);
    // The header in the default version with nodt.
    bool savehdr(const std::string& fn);
    // The header of the selected part with nodt.
    bool savehdrdsl(const std::string& fn);
    // Header and cells with nodt.
    bool save(const std::string& fn);
    // Header and cells of the selected part, as Single cells.
    bool savedsl(const std::string& fn);
};

// The Integer matrix bound to a dataset.
class timatds : public timat {
public:
    ttbdataset ds;  // owned; destroyed before the matrix's cells

    bool loadhdr(const std::string& fn);
    bool load(const std::string& fn);
    // Clears errorcode, then as tsmatds::loaddat.
    bool loaddat(const std::string& fn);
    // Writes the whole matrix to datafilename(fn), or datafilename of the name written last
    // when fn is empty. The data file stays open.
    bool savedat(const std::string& fn);
    // The header in the default version with nodt.
    bool savehdr(const std::string& fn);
    // Header and cells with nodt: Single cells unless an earlier save chose another type.
    bool save(const std::string& fn);
};

// Fills list with the fields of text. The list's delimiter becomes the first character of delims
// (a blank when delims is empty) and every further character of delims is first replaced in text
// by it. The split is strict: only the delimiter separates, so blanks stay inside fields and two
// delimiters in a row give an empty field; a text ending in the delimiter gives an empty last
// field, an empty text none. A field opening with a double quote runs to the closing quote (""
// inside standing for one quote, the rest of the text when none closes it) and loses its quotes;
// text after the closing quote and before the next delimiter is a field of its own.
void splitdelimited(tstringlist& list, const std::string& text, const std::string& delims);

}  // namespace gravlin
