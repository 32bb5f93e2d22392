// The vector of texts. Every matrix keeps its row, column and level labels and its column
// formats in them, and the dataset readers fill them from label blocks. Besides the tvec
// operations it offers generated labels for unlabelled positions, fixed-width label pieces for
// listings, lookup with or without letter case or by key pattern, delimited text, optional
// numeric ordering, copying to and from string lists, set operations and an optional
// text-to-position dictionary. Lengths and cuts count UTF-8 characters; texts order by their
// bytes, which is code-point order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/utivec.h"
#include "lib/utvec.h"

namespace gravlin {

class tstringlist;

using tarrayofstring = std::vector<std::string>;

class tstrvec : public tvec {
public:
    std::string delims = "\t\n\r ,|";  // delimiter characters of delimitedtext
    bool compareasnumbers = false;     // lessthan/morethan compare number texts as numbers
    bool casesensitive = true;         // used by lookup
    tarrayofstring cell;               // element 0 unused
    std::unordered_map<std::string, int32_t> dict;  // filled only by hashset, never kept in step

    tstrvec();
    ~tstrvec() override;

    using tvec::allocate;

    // ---- Replaced virtual operations, in slot order ------------------------------------------

    // num <= 0 releases the cells; otherwise num + 1 elements, contents kept; cells 1..num
    // emptied when asked. Throws allocationerror. Returns true.
    bool allocate(int32_t num, bool zero) override;
    // False and nothing changed when x holds no cells; otherwise sized to x's length and
    // filled with x's sget texts. Returns true.
    bool copy(const tvec& x) override;
    // Cell i becomes x's text at dsl[i] (x's sget for texts, its variant's text otherwise).
    // Returns dsl's length; 0 when x holds no cells; -1 when the cells cannot be sized.
    int32_t copydsl(const tvec& x, const tdsl& dsl) override;
    // Exact text equality.
    bool equal(int32_t i, int32_t j) const override;
    // The cell's text against the variant (a number text compares as a number).
    bool equalsv(int32_t i, const tvariant& x) const override;
    // The text as an integer; throws std::runtime_error "Not a valid integer: " + text.
    long double fget(int32_t j) const override;
    // An integer text in 7 characters; a text that reads as a Single (missing words as 1E38)
    // with 3 decimals in 10 characters; any other text unchanged.
    std::string formatted(int32_t j) const override;
    int32_t getallocn() const override;
    // Cells exist and num <= allocn.
    bool hasval(int32_t num) const override;
    // The text as an integer; throws std::runtime_error "Not a valid integer: " + text.
    int32_t iget(int32_t j) const override;
    // x's text at position abs(k) (1 <= abs(k) <= n + 1), growing by one cell when full;
    // later cells move up. Returns k.
    int32_t insertbefore(int32_t k, const tvariant& x) override;
    // With compareasnumbers (never in the older build) and both texts numbers (following the
    // decimal separator): numerically; otherwise by bytes.
    bool lessthan(int32_t i, int32_t j) const override;
    // First position whose text equals x's text, ignoring letter case unless casesensitive;
    // 0 when none.
    int32_t lookup(const tvariant& x) const override;
    bool morethan(int32_t i, int32_t j) const override;
    // allocate(num, false); new cells are always empty.
    bool reallocate(int32_t num, bool zero) override;
    std::string sget(int32_t j) const override;
    // Inserts x's text at its sorted place (before the first text not smaller); returns it.
    int32_t sortedappend(const tvariant& x) override;
    // As sortedappend, returning the position of an equal text instead of inserting.
    int32_t sortedappendifnew(const tvariant& x) override;
    // In texts sorted by bytes: the first position equal to x's text, else -p where p is the
    // position it belongs at (-(n + 1) after the last).
    int32_t sortedlookup(const tvariant& x) const override;
    // A text variant.
    tvariant vget(int32_t j) const override;
    void* vptr() const override;
    void dealloc() override;
    // FloatToStr(x); when x is not a number (NaN), FloatToStr(def).
    void fput(int32_t j, long double x, long double def = 0) override;
    // The decimal text of x.
    void iput(int32_t j, int32_t x, int32_t def = 0) override;
    // Stores *static_cast<const std::string*>(x).
    void put(int32_t j, const void* x) override;
    // x > 0 resizes to x cells; x <= 0 does nothing.
    void setallocn(int32_t x) override;
    // Stores s at j, growing the cells to the larger of n and j when j is beyond allocn; n is
    // raised to j. def is not used.
    void sput(int32_t j, const std::string& s, const std::string& def) override;
    void swap(int32_t i, int32_t j) override;
    // The variant's text.
    void vput(int32_t j, const tvariant& x) override;
    // Cells 1..num emptied (num -1: n, or allocn when n is 0).
    void zerofill(int32_t num) override;

    // ---- Access ------------------------------------------------------------------------------

    const std::string& getvalue(int32_t i) const;
    void setvalue(int32_t i, const std::string& x);
    // As sput, growing through setallocn(j).
    void safesetvalue(int32_t j, const std::string& s);

    // ---- Labels ------------------------------------------------------------------------------

    // The text of cell j when the vector holds cells and 1 <= j <= n; otherwise "" when
    // returnblank, else prefix + j. When len > 0 the result is cut to its first len
    // characters or padded with blanks on the left to len characters.
    std::string getlabel(int32_t j, int32_t len) const;
    std::string labelget(int32_t j, int32_t len) const { return getlabel(j, len); }
    // getlabel(j, 0): a position the vector holds no text for gets its generated label.
    std::string labelget(int32_t j) const override { return getlabel(j, 0); }
    std::string lget(int32_t j) const { return getlabel(j, 0); }
    // The length in characters of the longest of the labels 1..num (num 0 means n).
    int32_t getmaxlength(int32_t num) const;
    // For printing long labels over several lines: num becomes n when n > 0; then
    // ceiling(maxlength / w) vectors of num cells are added to list, vector b holding the
    // characters (b - 1) * w + 1 .. b * w of every label (shorter or empty where a label runs
    // out). Nothing is added when w < 1.
    void binbywidth(std::vector<std::unique_ptr<tstrvec>>& list, int32_t w, int32_t num) const;

    // ---- Searching ---------------------------------------------------------------------------

    // First position whose text equals x, case-sensitive or not as asked (always case-sensitive
    // in the older build); 0 when none or without cells.
    int32_t lookupstr(const std::string& x, bool casesensitive) const;
    // First position whose text matches the key pattern, ignoring case; 0 when none.
    int32_t lookupkeystr(const std::string& pattern) const;
    // Number of cells exactly equal to x.
    int32_t count(const std::string& x) const;
    // sortedlookup of a text.
    int32_t sortedlookupstr(const std::string& x) const;
    // No cells, or every text 1..n a number (following the decimal separator).
    bool allnumeric() const;
    // No cells, or text i is the integer i at every position.
    bool ordinal() const;

    // ---- Adding and inserting ----------------------------------------------------------------

    // n + 1, growing by one cell when full; stores x; returns n.
    int32_t appendstr(const std::string& x);
    int32_t addstr(const std::string& x) { return appendstr(x); }
    // The position of x (case-sensitive); when absent and not empty, appends it. 0 for an
    // absent empty text.
    int32_t appendifnewstr(const std::string& x);
    // As insertbefore; 0 when the cells cannot grow.
    int32_t insertbeforestr(int32_t k, const std::string& x);
    int32_t sortedappendstr(const std::string& x);
    int32_t sortedappendifnewstr(const std::string& x);

    // ---- Delimited text ----------------------------------------------------------------------

    // Texts 1..n joined with the whole delims string between neighbours.
    std::string delimitedtext() const;
    // Clears the vector and appends the items of text: with empty delims the whole text is one
    // item; otherwise every character of delims ends an item (two in a row give an empty
    // item), and a text that does not end in a delimiter is read as if it ended in the first.
    void setdelimitedtext(const std::string& text);
    // setdelimitedtext(s) with "|" as the only delimiter; delims is kept. The second argument
    // plays no part.
    void fillwith(const std::string& s, const std::string& delim);

    // ---- Copying -----------------------------------------------------------------------------

    // False when x holds no cells; otherwise sized to x's allocn, n := x's allocn, and cells
    // 1..allocn copied.
    bool copytstrvec(const tstrvec& x);
    // Clears this vector and appends every string of list; true.
    bool copystringlist(const tstringlist& list);
    // Empties list; adds texts 1..n when the vector holds cells, else, when fakeit, the
    // generated labels 1..num.
    void copytostrings(tstringlist& list, bool fakeit, int32_t num) const;
    // Adds the labels 1..n to list; returns its count.
    int32_t addtostrings(tstringlist& list) const;

    // ---- Set operations ----------------------------------------------------------------------

    // As tivec::Assign, with texts compared case-sensitively.
    void Assign(const tstrvec& ListA, TListAssignOp op = laCopy, const tstrvec* ListB = nullptr);

    // ---- Dictionary --------------------------------------------------------------------------

    // Adds text i -> i for i = 1..n; a text already a key throws "Duplicates not allowed".
    void hashset();
    // The position stored for s; 0 when s is not a key.
    int32_t hashlookup(const std::string& s) const;

private:
    // Element j of cell; throws std::out_of_range for a position outside 0..allocn.
    std::size_t at(int32_t j) const;
    // Grows the cells to at least num when allocn is below it.
    void growto(int32_t num);
    void removeif(const std::vector<bool>& remove);
};

// Exchanges the contents of two string vectors.
void swapcontents(tstrvec& a, tstrvec& b);

}  // namespace gravlin
