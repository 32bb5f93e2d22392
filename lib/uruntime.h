// Runtime conversions the library builds on: Val with the position of the first bad character,
// fixed-point and general float text, the conversion that follows the program-wide decimal
// separator, UTF-8 code-point walking, the Windows-1252 letter case, the file-name resolver and
// the runtime's random generator. None of them depends on the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace gravlin {

// The program-wide decimal separator of the conversions that follow the user's settings
// (trystrtofloat, formatdecimals). "." at start; the point-only conversions never read it.
extern char decimalseparator;

// ---- UTF-8 code points ------------------------------------------------------------------------
// Texts are UTF-8; a character is a code point. A byte that does not start a valid sequence
// counts as one character whose code point is the byte's value, so every text can be walked.

// The code point at byte offset pos; pos moves past it. pos must be below text.size().
char32_t decodeutf8(const std::string& text, std::size_t& pos);
// Appends the UTF-8 form of c (code points above 0x10FFFF and surrogates become U+FFFD).
void appendutf8(std::string& text, char32_t c);
// The UTF-8 form of c.
std::string encodeutf8(char32_t c);
// Number of code points in text.
std::size_t utf8length(const std::string& text);
// Byte offset of the code point with 0-based index n (text.size() when n is at or past the end).
std::size_t utf8offset(const std::string& text, std::size_t n);
// Like the runtime's Copy: count code points from the 1-based position index; an index below 1
// counts from 1, a range past the end is cut; non-positive count gives "".
std::string utf8copy(const std::string& text, int64_t index, int64_t count);
// The code points of text, and the UTF-8 text of code points.
std::u32string toutf32(const std::string& text);
std::string fromutf32(const std::u32string& text);

// Upper case of one character: a-z and the lower-case Windows-1252 letters (a-grave to thorn
// except the division sign; y-diaeresis, s-caron, oe, z-caron) become capitals; all else stays.
char32_t upcase(char32_t c);

// ---- Val: point-only conversions --------------------------------------------------------------
// Each returns 0 when the whole text is a number and stores it in value; otherwise the 1-based
// position (in code points) of the first character that cannot continue the number, or
// length + 1 when the text ends too early, and value is left alone. No blanks are allowed.

// Integer: optional sign, then decimal digits or "$" and up to eight hex digits (a 32-bit
// pattern: "$FFFFFFFF" is -1). A decimal number outside Int32 fails at the digit that leaves it.
int32_t valinteger(const std::string& text, int32_t& value);
// StrToInt: the value of an Integer text by valinteger; anything else throws
// std::runtime_error "Not a valid integer: " + text, the text users see in the error box.
int32_t strtoint(const std::string& text);

// Real: optional sign, digits with an optional "." (a digit on at least one side), optional
// "E"/"e" exponent with optional sign and at least one digit. The value is the correctly rounded
// 80-bit number, narrowed to the target; a value outside the target's range fails at
// length + 1.
int32_t valreal(const std::string& text, long double& value);
int32_t valreal(const std::string& text, double& value);
int32_t valreal(const std::string& text, float& value);

// ---- Conversion that follows the decimal separator --------------------------------------------
// The real syntax of valreal with decimalseparator in place of the point, blanks allowed before
// and after, no thousands separators, no INF or NAN. True and value set on success; false and
// value left alone otherwise (also when the value lies outside the target's range).
bool trystrtofloat(const std::string& text, long double& value);
bool trystrtofloat(const std::string& text, double& value);
bool trystrtofloat(const std::string& text, float& value);

// ---- Fixed-point text -------------------------------------------------------------------------
// x with d decimals (d < 0 counts as 0): the value's 18-significant-digit form rounded at the
// d-th decimal with halves away from zero; a zero result has no minus sign; the decimal mark is
// separator. Infinities and NaN give "INF", "-INF" and "NAN".
std::string fixedtext(long double x, int32_t d, char separator);

// Str(x:w:d): fixedtext with a point, right-aligned with blanks in at least w characters.
std::string strfixed(long double x, int32_t w, int32_t d);

// "%0.<d>f": fixedtext with the program-wide decimal separator.
std::string formatdecimals(long double x, int32_t d);

// ---- General float text -----------------------------------------------------------------------
// The runtime's general float text: x rounded to 15 significant digits (halves to even on the
// exact value), trailing zeros dropped. With x = d.ddd * 10^e, fixed notation when -5 < e < 15
// ("1234567", "0.0001"), else the digits with the decimal mark after the first, "E" and e with a
// minus sign only when negative and no leading zeros ("1E38", "9.99999968028569E37", "1E-5").
// Zero is "0"; infinities and NaN give "INF", "-INF" and "NAN". The decimal mark is
// decimalseparator.
std::string FloatToStr(long double x);

// The same general text with precision significant digits (1..18), the exponent padded with
// zeros to at least expdigits digits, and separator as the decimal mark.
std::string generalfloattext(long double x, int32_t precision, int32_t expdigits, char separator);

// Its reverse: trystrtofloat to an Extended; throws std::runtime_error "Not a valid floating
// point value: " + text when the text does not convert.
long double StrToFloat(const std::string& text);

// ---- Runtime random generator -----------------------------------------------------------------
// A 32-bit linear congruential generator: each draw first steps randseed := randseed *
// 134775813 + 1 (mod 2^32). 0 at start and after resetprogramstate.
extern uint32_t randseed;

// Seeds randseed from the clock: the low 32 bits of its tick count.
void randomize();
// The tick count randomize reads: the system clock by default. Tests fix the seed through it;
// an empty function, or resetprogramstate, brings back the clock.
using randomizeclock = std::function<uint64_t()>;
void setrandomizeclock(randomizeclock source);
// An integer below n: (randseed * n) >> 32 on 64 bits, n taken as unsigned 32 bits.
int32_t randomint(int32_t n);
// A real in [0, 1): randseed / 2^32.
long double randomreal();

// ---- File names -------------------------------------------------------------------------------
// The name to open for a name given by the user, a file or a script: every "\" becomes "/";
// when no file of that name exists, a file in the same folder whose name differs only in letter
// case (compared through upcase) is used, the first of them in byte order. With no such file
// the name is returned with its separators changed.
std::string resolvefilename(const std::string& name);

// The runtime's Trim and TrimLeft: every byte up to the blank (controls included) counts as a
// blank.
std::string trim(const std::string& s);
std::string trimleft(const std::string& s);

}  // namespace gravlin
