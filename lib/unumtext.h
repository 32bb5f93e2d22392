// Number and text helpers: small numeric tests, display widths and fixed-point text, the
// parsers of user and file text with the program's missing-value words and warning texts, and
// character-level text edits. Texts are UTF-8 and characters are code points; no result depends
// on the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/ucommon.h"

namespace gravlin {

// Status of the last checked conversion: 0 valid, 1 or the position of the first bad character
// invalid, -1 empty text. Set by parseboolean, parsetyped, getintdef and isnumber.
extern int32_t convstatus;

// ---- Numeric tests and small arithmetic -------------------------------------------------------

bool fnonzero(long double x);                  // abs(x) > 1e-4
bool fequal(long double a, long double b);     // abs(a - b) < 1e-4
bool fnotequal(long double a, long double b);  // abs(a - b) >= 1e-4
bool iswhole(long double x);                   // x equals its integer part
int32_t imin(int32_t a, int32_t b);
int32_t imax(int32_t a, int32_t b);
long double fmin(long double a, long double b);  // b only when a > b
long double fmax(long double a, long double b);  // a when a >= b
long double mean2(long double a, long double b);
// abs(a) when b > 0, else -abs(a) (b = 0 gives the negative).
long double sign(long double a, long double b);
// sqrt(a^2 + b^2) without overflow, by scaling with the larger magnitude.
long double pythag(long double a, long double b);
// ln(x) / ln(10) for x > 0; 0 for x <= 0.
long double log10(long double x);
// x moved from [oldmin, oldmax] to [newmin, newmax]; 1E38 when oldmax = oldmin.
long double rescalevalue(long double x, long double oldmin, long double oldmax, long double newmin,
                         long double newmax);
// x rounded to the nearest integer (halves to even) and cut to dt's width: bytedt keeps the low
// 8 bits (0..255), smallintdt the low 16 bits (signed), integerdt the low 32 bits (signed).
// 0 for a missing value (1E37 or more), a value outside 64 bits and every other datatype.
int32_t roundtodt(datatype dt, long double x);
// Display width of x with d decimals: integer digits (1 below 1), 1 for a minus sign, d + 1 for
// the point and decimals when d > 0, 1 for a separating space; at most 20.
int32_t numwidth(int32_t d, long double x);
// The larger of numwidth(d, a) and numwidth(d, b).
int32_t rangewidth(int32_t d, long double a, long double b);
// 0 when x is whole, else d.
int32_t decimalsfor(int32_t d, long double x);

// ---- Number to text ---------------------------------------------------------------------------

// Decimal text of value, right-aligned with blanks in at least width characters.
std::string intstr(int32_t value, int32_t width);
// x with d decimals and the program-wide decimal separator; a negative d means 0 decimals when
// x is whole and -d decimals otherwise.
std::string formatfixed(int32_t d, long double x);
// For x below 1E37: x with d decimals and a point, right-aligned in w characters, a negative d
// meaning decimalsfor(-d, x). For x of 1E37 or more (a missing value): missingtext.
std::string realstr(long double x, int32_t w, int32_t d);
// Copies of fill in front of text until it is at least width characters long.
std::string padleft(const std::string& text, int32_t width, char32_t fill);
// The same, in place; fill defaults to a blank.
void padleftto(std::string& text, int32_t width, char32_t fill = U' ');
// n copies of text ("" for n <= 0); n dashes.
std::string repeatstr(const std::string& text, int32_t n);
std::string dashes(int32_t n);

// ---- Text to number ---------------------------------------------------------------------------
// The parsers never throw. With warn set, parseinteger, parsesingle, parseextended and
// parsedouble show an error box, parseboolean and parsetyped a warning box, each with OK.

// Val to an Integer. 0 and value set when valid; else the 1-based position of the first bad
// character, the box "Not a valid integer: " + text when warn, and value := def unless def is
// 2147483647 (value then stays as it was).
int32_t parseinteger(const std::string& text, int32_t& value, bool warn, int32_t def);
// A missing word becomes "1E38", then a leading "." gets "0" in front; converted with the
// program-wide decimal separator into a Single. 0 when valid; else 1, value := def and, when
// warn, the box "Not a valid floating point value: " + the rewritten text.
int32_t parsesingle(const std::string& text, float& value, bool warn, float def);
// The same two rewrites, then point-only Val. 0 when valid; else the position of the first bad
// character, value := def and the same box as parsesingle.
int32_t parseextended(const std::string& text, long double& value, bool warn, long double def);
int32_t parsedouble(const std::string& text, double& value, bool warn, long double def);
// A yes-word gives true, a no-word false (convstatus 0); other text gives def (convstatus 1)
// and, when warn, the box "Warning: " + text + " is not a boolean. Default selected.".
// Returns convstatus.
int32_t parseboolean(const std::string& text, bool& b, bool warn, bool def);

// A reference to the variable parsetyped converts into: one of the types its letters name.
class typedvar {
public:
    enum kind : uint8_t { byte_, smallint_, integer_, single_, double_, extended_ };
    typedvar(uint8_t& v) : kind_(byte_), p_(&v) {}
    typedvar(int16_t& v) : kind_(smallint_), p_(&v) {}
    typedvar(int32_t& v) : kind_(integer_), p_(&v) {}
    typedvar(float& v) : kind_(single_), p_(&v) {}
    typedvar(double& v) : kind_(double_), p_(&v) {}
    typedvar(long double& v) : kind_(extended_), p_(&v) {}
    kind type() const { return kind_; }
    void* address() const { return p_; }

    // The variable type a letter names (any case): "B" byte; "D" Double; "E" Extended; "L" and
    // "N" Integer; "S" Single; "M", "W" and any other letter SmallInt.
    static kind forletter(char32_t typeletter);

private:
    kind kind_;
    void* p_;
};

// Converts text into v as typeletter says (see typedvar::forletter). Empty text: convstatus -1,
// v untouched. Otherwise a leading "." gets "0" in front, a missing word becomes "1E38", and the
// text is converted: Val to an Integer for the integer letters (cut to the byte or 16-bit width
// without a range check), the separator-following conversion for "D", "E" and "S". On failure
// v keeps its old value, convstatus is 1 and, when warn, the box "Warning: " + text +
// " is not a valid number. Default selected." shows the text as given. Returns convstatus.
// Throws std::invalid_argument when v's type is not the one typeletter names.
int32_t parsetyped(const std::string& text, typedvar v, char32_t typeletter, bool warn);

// Val to an Integer without messages; convstatus := Val's code; def when the code is positive.
int32_t getintdef(const std::string& text, int32_t def);
// The separator-following conversion without messages; def when it fails.
long double getfloatdef(const std::string& text, long double def);
// parsedouble without a message and with default 1E38. A plain decimal (optional sign, digits,
// optional point and digits, at most 19 digits) is read without copying the text.
long double getnumber(std::string_view text);
// Whether parseinteger accepts text.
bool isinteger(const std::string& text);
// Whether Val accepts text as an Extended; sets convstatus to Val's code.
bool isnumber(const std::string& text);
// Membership in the word lists, compared after upper-casing the whole (untrimmed) text.
bool isyesword(const std::string& text);
bool isnoword(const std::string& text);
bool ismissingword(const std::string& text);

// ---- Character-level edits --------------------------------------------------------------------

// Every oldc becomes newc; a newc of character 0 deletes them instead.
std::string replacechar(const std::string& text, char32_t oldc, char32_t newc);
// Deletes every c.
std::string removechar(const std::string& text, char32_t c);
// Deletes every character in set; characters above 255 never belong to a set.
std::string removechars(const std::string& text, const charset& set);
// Deletes leading, trailing, or both, characters that belong to set.
std::string trimleftset(const std::string& text, const charset& set);
std::string trimrightset(const std::string& text, const charset& set);
std::string trimset(const std::string& text, const charset& set);
// Deletes the first and last characters when the text is longer than 2 characters and both
// are c.
std::string stripenclosing(const std::string& text, char32_t c);
// stripenclosing(text, '"') enclosed in double quotes.
std::string quote(const std::string& text);
// The last character; 0 for an empty text.
char32_t lastcharof(const std::string& text);
// Upper-case copy (see upcase in lib/uruntime.h).
std::string upper(const std::string& text);
// True only for the empty text.
bool isblank(const std::string& text);
// Exact comparison, or comparison of the upper-case copies when not casesensitive.
bool samestring(const std::string& a, const std::string& b, bool casesensitive);

}  // namespace gravlin
