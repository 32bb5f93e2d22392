/*
 * Converts between numbers and text and edits UTF-8 strings character by character. The numeric
 * helpers compare with a 1e-4 tolerance and treat values not below 1E37 as missing. The parsers
 * rewrite missing words to 1E38 and a leading point to a zero, then hand the text to valreal,
 * valinteger or trystrtofloat, reporting failures through the installed message service. Some
 * parsers also leave their outcome in the shared convstatus, so a caller must read it right after
 * the call. The text edits decode with decodeutf8 and copy kept characters byte for byte.
 */
#include "lib/unumtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include "lib/umessages.h"
#include "lib/uruntime.h"

namespace gravlin {

// Overwritten by parseboolean, parsetyped, getintdef and isnumber: 0 for success, 1 for a failed
// conversion, -1 for empty text in parsetyped, and getintdef stores valinteger's raw code.
int32_t convstatus = 0;

namespace {

// realstr and roundtodt treat anything not below missingfrom as missing, so NaN counts as missing
// too.
constexpr long double missingvalue = 1E38L;
constexpr long double missingfrom = 1E37L;
// In parseinteger, a default equal to this leaves the caller's variable untouched on failure.
constexpr int32_t maxint = std::numeric_limits<int32_t>::max();

}  // namespace

// ---- Numeric tests and small arithmetic -------------------------------------------------------

bool fnonzero(long double x) {
    // For example, 0.00005 counts as zero and 0.0002 does not.
    return std::fabs(x) > 1e-4L;
}

bool fequal(long double a, long double b) {
    return std::fabs(a - b) < 1e-4L;
}

bool fnotequal(long double a, long double b) {
    return !fequal(a, b);
}

bool iswhole(long double x) {
    // NaN gives false, because NaN never compares equal to itself.
    return std::trunc(x) == x;
}

int32_t imin(int32_t a, int32_t b) {
    return a < b ? a : b;
}

int32_t imax(int32_t a, int32_t b) {
    return a > b ? a : b;
}

long double fmin(long double a, long double b) {
    return a > b ? b : a;
}

long double fmax(long double a, long double b) {
    return a >= b ? a : b;
}

long double mean2(long double a, long double b) {
    return (a + b) / 2;
}

long double sign(long double a, long double b) {
    // A b of zero counts as not positive: sign(3, 0) is -3.
    return b > 0 ? std::fabs(a) : -std::fabs(a);
}

long double pythag(long double a, long double b) {
    const long double p = std::fabs(a);
    const long double q = std::fabs(b);
    // Dividing by the larger magnitude keeps the square from overflowing. For a=3 and b=4 the
    // second branch runs: 4*sqrt(1+0.5625) is 5.
    if (p >= q && p != 0) return p * std::sqrt(1 + (q / p) * (q / p));
    if (p == 0 && q == 0) return 0;
    return q * std::sqrt(1 + (p / q) * (p / q));
}

long double log10(long double x) {
    // Zero and negative input give 0 rather than a pole or NaN.
    return x > 0 ? std::log(x) / std::log(10.0L) : 0.0L;
}

long double rescalevalue(long double x, long double oldmin, long double oldmax, long double newmin,
                         long double newmax) {
    // A zero-width old range has no mapping, so it answers the missing value. Otherwise x=5 on
    // 0..10 mapped to 0..100 gives 50.
    if (oldmax == oldmin) return missingvalue;
    return newmin + (x - oldmin) * (newmax - newmin) / (oldmax - oldmin);
}

int32_t roundtodt(datatype dt, long double x) {
    // Only the three integer kinds round; other types, missing values and NaN all give 0.
    if (dt != bytedt && dt != smallintdt && dt != integerdt) return 0;
    if (!(x < missingfrom)) return 0;
    // Under the default rounding mode, halves go to the even neighbour: 2.5 rounds to 2.
    const long double r = std::nearbyint(x);
    // The 64-bit range is [-2^63, 2^63); both bounds are exact in long double.
    if (!(r >= -0x1p63L && r < 0x1p63L)) return 0;
    // The two's-complement bits are cut to the target width without a range check. As a byte, -1
    // becomes 255 and 300 becomes 44; as a smallint, 40000 becomes -25536.
    const auto bits = static_cast<uint64_t>(static_cast<int64_t>(r));
    switch (dt) {
        case bytedt:
            return static_cast<int32_t>(bits & 0xFFu);
        case smallintdt:
            return static_cast<int16_t>(static_cast<uint16_t>(bits));
        default:
            return static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
}

int32_t numwidth(int32_t d, long double x) {
    const long double magnitude = std::fabs(x);
    // Digits of the integer part, counted exactly against the powers of ten (all exact in
    // long double up to 10^27), rather than through a rounded logarithm.
    int32_t digits = 1;
    long double power = 10.0L;
    while (digits <= 20 && !(magnitude < power)) ++digits, power *= 10.0L;
    // Worked case: x=-12.5 with d=2 gives 2 digits, 1 for the sign and 3 for the point and
    // decimals, plus 1, so the width is 7.
    int32_t width = digits + (x < 0 ? 1 : 0) + (d > 0 ? d + 1 : 0) + 1;
    return width > 20 ? 20 : width;
}

int32_t rangewidth(int32_t d, long double a, long double b) {
    return imax(numwidth(d, a), numwidth(d, b));
}

int32_t decimalsfor(int32_t d, long double x) {
    return iswhole(x) ? 0 : d;
}

// ---- Number to text ---------------------------------------------------------------------------

std::string intstr(int32_t value, int32_t width) {
    // The longest int32 text, a sign and ten digits, fits easily.
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    std::string text(buffer.data(), end);
    padleftto(text, width);
    return text;
}

std::string formatfixed(int32_t d, long double x) {
    // A negative d means up to -d decimals, with none for whole values: formatfixed(-2, 3.0)
    // prints with 0 decimals.
    if (d < 0) d = decimalsfor(-d, x);
    return formatdecimals(x, d);
}

std::string realstr(long double x, int32_t w, int32_t d) {
    if (!(x < missingfrom)) return missingtext;
    if (d < 0) d = decimalsfor(-d, x);
    return strfixed(x, w, d);
}

std::string padleft(const std::string& text, int32_t width, char32_t fill) {
    std::string result = text;
    padleftto(result, width, fill);
    return result;
}

void padleftto(std::string& text, int32_t width, char32_t fill) {
    // Width is counted in characters, not bytes, and the fill may encode to several bytes.
    const auto length = static_cast<int64_t>(utf8length(text));
    if (length >= width) return;
    std::string front;
    const std::string one = encodeutf8(fill);
    for (int64_t k = length; k < width; ++k) front += one;
    text.insert(0, front);
}

std::string repeatstr(const std::string& text, int32_t n) {
    std::string result;
    for (int32_t k = 0; k < n; ++k) result += text;
    return result;
}

std::string dashes(int32_t n) {
    // Zero or a negative count gives an empty string.
    return n > 0 ? std::string(static_cast<std::size_t>(n), '-') : std::string();
}

// ---- Word lists -------------------------------------------------------------------------------

namespace {

bool inlist(const std::string& text, std::initializer_list<const char*> words) {
    // Matching ignores case because the text is uppercased first, so "yes" and "Pres" both match.
    const std::string key = upper(text);
    for (const char* word : words)
        if (key == word) return true;
    return false;
}

}  // namespace

bool isyesword(const std::string& text) {
    return inlist(text, {"Y", "YES", "ON", "TRUE", "VALID", "KEEP", "PRESENT", "PRES"});
}

bool isnoword(const std::string& text) {
    return inlist(text,
                  {"N", "NO", "OFF", "FALSE", "NOT VALID", "DROP", "INVALID", "ABS", "ABSENT"});
}

bool ismissingword(const std::string& text) {
    // Empty text, or text starting with '?', such as "?x", is missing without a list lookup.
    return text.empty() || text[0] == '?' || inlist(text, {"MISSING", "NA", "."});
}

// ---- Text to number ---------------------------------------------------------------------------

namespace {

// The rewrites of the real parsers, in their order: a missing word is read as 1E38, and a
// leading point gets a zero in front.
std::string rewritereal(const std::string& text) {
    // The missing check comes first, so "." becomes 1E38 here, not "0.".
    std::string result = ismissingword(text) ? std::string("1E38") : text;
    if (!result.empty() && result[0] == '.') result.insert(0, "0");
    return result;
}

void badfloatmessage(const std::string& text) {
    errormsg("Not a valid floating point value: " + text);
}

template <class T>
int32_t parsereal(const std::string& text, T& value, bool warn, T def) {
    const std::string rewritten = rewritereal(text);
    T result{};
    const int32_t code = valreal(rewritten, result);
    if (code == 0) {
        value = result;
        return 0;
    }
    // The message shows the rewritten text, so ".x" is reported as "0.x".
    if (warn) badfloatmessage(rewritten);
    value = def;
    return code;
}

}  // namespace

int32_t parseinteger(const std::string& text, int32_t& value, bool warn, int32_t def) {
    int32_t result = 0;
    const int32_t code = valinteger(text, result);
    if (code == 0) {
        value = result;
        return 0;
    }
    if (warn) errormsg("Not a valid integer: " + text);
    // The valinteger code is returned unchanged, whatever the default.
    if (def != maxint) value = def;
    return code;
}

int32_t parsesingle(const std::string& text, float& value, bool warn, float def) {
    const std::string rewritten = rewritereal(text);
    float result = 0;
    // Unlike the other real parsers, this one uses trystrtofloat instead of valreal, so every
    // failure returns 1.
    if (trystrtofloat(rewritten, result)) {
        value = result;
        return 0;
    }
    if (warn) badfloatmessage(rewritten);
    value = def;
    return 1;
}

int32_t parseextended(const std::string& text, long double& value, bool warn, long double def) {
    return parsereal<long double>(text, value, warn, def);
}

int32_t parsedouble(const std::string& text, double& value, bool warn, long double def) {
    // The default is narrowed to double before it can be stored.
    return parsereal<double>(text, value, warn, static_cast<double>(def));
}

int32_t parseboolean(const std::string& text, bool& b, bool warn, bool def) {
    // Yes words are tested before no words, and the result goes into convstatus.
    if (isyesword(text)) {
        b = true;
        convstatus = 0;
    } else if (isnoword(text)) {
        b = false;
        convstatus = 0;
    } else {
        b = def;
        convstatus = 1;
        if (warn)
            messages().box(boxkind::warning,
                           "Warning: " + text + " is not a boolean. Default selected.",
                           boxbuttons::ok);
    }
    return convstatus;
}

typedvar::kind typedvar::forletter(char32_t typeletter) {
    // The letter is matched without regard to case; L and N both mean integer, and any other
    // letter means smallint.
    switch (upcase(typeletter)) {
        case U'B':
            return byte_;
        case U'D':
            return double_;
        case U'E':
            return extended_;
        case U'L':
        case U'N':
            return integer_;
        case U'S':
            return single_;
        default:
            return smallint_;
    }
}

namespace {

// Converts text into the variable behind v; false when the text is not a number of its kind.
bool convertinto(const std::string& text, const typedvar& v) {
    // Real kinds are written straight into the target. Any partial write on failure is undone by
    // the caller's savedvalue.
    void* p = v.address();
    switch (v.type()) {
        case typedvar::single_:
            return trystrtofloat(text, *static_cast<float*>(p));
        case typedvar::double_:
            return trystrtofloat(text, *static_cast<double*>(p));
        case typedvar::extended_:
            return trystrtofloat(text, *static_cast<long double*>(p));
        default:
            break;
    }
    int32_t n = 0;
    // Integer kinds are read as int32 first, so "300" into a byte variable stores 44.
    if (valinteger(text, n) != 0) return false;
    // Cut to the target's width without a range check, as stored cells of that width are.
    if (v.type() == typedvar::byte_) {
        *static_cast<uint8_t*>(p) = static_cast<uint8_t>(n);
    } else if (v.type() == typedvar::smallint_) {
        *static_cast<int16_t*>(p) = static_cast<int16_t>(n);
    } else {
        *static_cast<int32_t*>(p) = n;
    }
    return true;
}

// A copy of the variable's value, so that a failed conversion can put it back.
class savedvalue {
public:
    // Only the variable's own size is copied into a buffer sized for the widest kind.
    explicit savedvalue(const typedvar& v) : v_(v) {
        std::memcpy(bytes_.data(), v.address(), size());
    }
    void restore() const { std::memcpy(v_.address(), bytes_.data(), size()); }

private:
    std::size_t size() const {
        switch (v_.type()) {
            case typedvar::byte_:
                return sizeof(uint8_t);
            case typedvar::smallint_:
                return sizeof(int16_t);
            case typedvar::integer_:
                return sizeof(int32_t);
            case typedvar::single_:
                return sizeof(float);
            case typedvar::double_:
                return sizeof(double);
            default:
                return sizeof(long double);
        }
    }

    typedvar v_;
    std::array<unsigned char, sizeof(long double)> bytes_{};
};

}  // namespace

int32_t parsetyped(const std::string& text, typedvar v, char32_t typeletter, bool warn) {
    // Passing 'S' with a double variable, for example, throws before anything is read.
    if (typedvar::forletter(typeletter) != v.type())
        throw std::invalid_argument("parsetyped: the variable is not of the letter's type");
    if (text.empty()) {
        // Empty text is rejected with -1 and the variable is untouched; the real parsers would
        // read it as 1E38.
        convstatus = -1;
        return convstatus;
    }
    const savedvalue old(v);
    // The zero is added before the missing check, so "." reaches the converter as "0." instead of
    // becoming 1E38.
    std::string rewritten = text[0] == '.' ? "0" + text : text;
    convstatus = 0;
    if (ismissingword(rewritten)) rewritten = "1E38";
    if (!convertinto(rewritten, v)) {
        if (warn)
            messages().box(boxkind::warning,
                           "Warning: " + text + " is not a valid number. Default selected.",
                           boxbuttons::ok);
        // The variable gets its old bytes back, and the message quotes the text as given, before
        // any rewrite.
        old.restore();
        convstatus = 1;
    }
    return convstatus;
}

int32_t getintdef(const std::string& text, int32_t def) {
    int32_t value = 0;
    convstatus = valinteger(text, value);
    // Only a positive code falls back to def.
    return convstatus > 0 ? def : value;
}

long double getfloatdef(const std::string& text, long double def) {
    long double value = 0;
    // Neither rewrites the text nor touches convstatus.
    return trystrtofloat(text, value) ? value : def;
}

namespace {

// The Double that parsedouble makes of a plain decimal, when text is one: its digits fit an
// unsigned 64-bit integer and its power of ten is exact in the 80-bit type, so one division
// rounds the 80-bit value correctly, as the general reader does, before it narrows to a Double.
bool plaindecimal(std::string_view text, double& value) {
    // Holds 10^0 through 10^19, which index the count of fraction digits.
    static constexpr std::array<long double, 20> powers = [] {
        std::array<long double, 20> p{};
        p[0] = 1.0L;
        for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10.0L;
        return p;
    }();
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    uint64_t digits = 0;
    std::size_t count = 0, fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && count < 19) {
            digits = digits * 10 + uint64_t(c - '0');
            ++count;
            fraction += point ? 1 : 0;
        } else {
            return false;
        }
    }
    // Text with no digits, such as "", "-" or ".", is left to the general reader.
    if (count == 0) return false;
    // "-12.50" gives digits 1250 and fraction 2, so 1250/100 is 12.5, negated to -12.5.
    const long double wide = static_cast<long double>(digits) / powers[fraction];
    value = static_cast<double>(negative ? -wide : wide);
    return true;
}

}  // namespace

long double getnumber(std::string_view text) {
    double value = 0;
    // Failures give 1E38 narrowed to double, with no warning box.
    if (!plaindecimal(text, value)) parsedouble(std::string(text), value, false, missingvalue);
    return value;
}

bool isinteger(const std::string& text) {
    int32_t value = 0;
    // Unlike isnumber, this leaves convstatus alone.
    return parseinteger(text, value, false, 0) == 0;
}

bool isnumber(const std::string& text) {
    long double value = 0;
    // No rewrites happen here, so "NA" or ".5" is judged exactly as written.
    convstatus = valreal(text, value);
    return convstatus == 0;
}

// ---- Character-level edits --------------------------------------------------------------------
// Kept characters are copied byte for byte, so text that is not valid UTF-8 passes unchanged.

namespace {

bool inset(const charset& set, char32_t c) {
    // Code points from 256 upward can never be in the set.
    return c < 256 && set.test(c);
}

template <class Keep>
std::string keepif(const std::string& text, Keep keep) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // decodeutf8 advances pos past one character, and the original bytes of that span are
        // kept.
        if (keep(decodeutf8(text, pos))) result.append(text, start, pos - start);
    }
    return result;
}

}  // namespace

std::string replacechar(const std::string& text, char32_t oldc, char32_t newc) {
    // A zero replacement means delete.
    if (newc == 0) return removechar(text, oldc);
    const std::string replacement = encodeutf8(newc);
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (decodeutf8(text, pos) == oldc) {
            result += replacement;
        } else {
            result.append(text, start, pos - start);
        }
    }
    return result;
}

std::string removechar(const std::string& text, char32_t c) {
    return keepif(text, [c](char32_t x) { return x != c; });
}

std::string removechars(const std::string& text, const charset& set) {
    return keepif(text, [&set](char32_t x) { return !inset(set, x); });
}

std::string trimleftset(const std::string& text, const charset& set) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!inset(set, decodeutf8(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string trimrightset(const std::string& text, const charset& set) {
    // If every character is in the set, end stays 0 and the result is empty.
    std::size_t end = 0;  // byte just past the last character outside the set
    for (std::size_t pos = 0; pos < text.size();)
        if (!inset(set, decodeutf8(text, pos))) end = pos;
    return text.substr(0, end);
}

std::string trimset(const std::string& text, const charset& set) {
    return trimrightset(trimleftset(text, set), set);
}

std::string stripenclosing(const std::string& text, char32_t c) {
    std::size_t pos = 0;
    std::size_t count = 0;
    std::size_t laststart = 0;
    char32_t first = 0;
    char32_t last = 0;
    while (pos < text.size()) {
        laststart = pos;
        last = decodeutf8(text, pos);
        if (count++ == 0) first = last;
    }
    // Three or more characters are needed, so "''" is returned unchanged; only one pair is
    // removed, so "''a''" gives "'a'".
    if (count <= 2 || first != c || last != c) return text;
    std::size_t second = 0;
    decodeutf8(text, second);
    return text.substr(second, laststart - second);
}

std::string quote(const std::string& text) {
    // Text that is already quoted is not quoted twice, but "\"\"" has only two characters, so it
    // comes back as four quote marks.
    return "\"" + stripenclosing(text, U'"') + "\"";
}

char32_t lastcharof(const std::string& text) {
    char32_t last = 0;
    // Empty text gives 0.
    for (std::size_t pos = 0; pos < text.size();) last = decodeutf8(text, pos);
    return last;
}

std::string upper(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeutf8(text, pos);
        const char32_t u = upcase(c);
        // A byte outside UTF-8 decodes as itself; it stays the byte it was.
        const bool strayed = c >= 0x80 && pos - start == 1;
        if (u == c || strayed) {
            result.append(text, start, pos - start);
        } else {
            appendutf8(result, u);
        }
    }
    return result;
}

bool isblank(const std::string& text) {
    // Only empty text counts; spaces are not blank here.
    return text.empty();
}

bool samestring(const std::string& a, const std::string& b, bool casesensitive) {
    return casesensitive ? a == b : upper(a) == upper(b);
}

}  // namespace gravlin
