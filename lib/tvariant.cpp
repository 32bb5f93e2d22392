/*
 * Implements tvariant's conversions and comparison operators. The try-conversions return false on
 * failure and write their output only on success. tryinteger and tryboolean first handle their own
 * text forms and otherwise go through tryreal. The as-conversions wrap them and throw with the
 * value's text from asstring, which never fails. Every operator reads one three-way compare, which
 * gives unordered, never an exception, for Null, unconvertible text and NaN.
 */
#include "lib/tvariant.h"

#include <cmath>
#include <stdexcept>

#include "lib/uruntime.h"

namespace gravlin {

namespace {

// Case-insensitive match of ASCII words ("true", "TRUE", "True", ...).
bool sameword(const std::string& text, const char* word) {
    // Only text is folded to upper case, so word must be given in upper case: text "tRuE" matches
    // "TRUE", while a word "True" could never match.
    std::size_t i = 0;
    for (; word[i] != 0; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i]) return false;
    }
    // Rejects a longer text: "TRUEX" matches four letters, but i is 4 and the size is 5.
    return i == text.size();
}

// Half-to-even rounding into the Integer range; false outside it (and for NaN).
bool roundtointeger(long double x, int32_t& value) {
    // Uses the current rounding mode, half-to-even by default: 2.5 gives 2, 3.5 gives 4, -2.5
    // gives -2.
    const long double r = std::nearbyint(x);
    // Negated so that NaN, which fails both comparisons, is rejected too.
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) return false;
    value = static_cast<int32_t>(r);
    return true;
}

}  // namespace

bool tvariant::tryinteger(int32_t& value) const {
    // A text that reads as a whole number is taken as it stands; anything else goes through
    // its real value, rounded.
    if (kind() == tvariantkind::string) {
        int32_t whole = 0;
        // When valinteger returns 0, its whole number is used as read; other text falls through to
        // tryreal and rounding.
        if (valinteger(std::get<std::string>(v_), whole) == 0) {
            value = whole;
            return true;
        }
    }
    long double real = 0;
    // Double 1e10 converts to a real but fails the range test, so value is left as it was.
    return tryreal(real) && roundtointeger(real, value);
}

bool tvariant::tryreal(long double& value) const {
    switch (kind()) {
        case tvariantkind::null:
            return false;
        case tvariantkind::boolean:
            value = std::get<bool>(v_) ? 1 : 0;
            return true;
        case tvariantkind::integer:
            value = std::get<int32_t>(v_);
            return true;
        case tvariantkind::single:
            value = std::get<float>(v_);
            return true;
        case tvariantkind::double_:
            value = std::get<double>(v_);
            return true;
        case tvariantkind::string:
            return trystrtofloat(std::get<std::string>(v_), value);
    }
    return false;
}

bool tvariant::tryboolean(bool& value) const {
    if (isstring()) {
        const std::string& text = std::get<std::string>(v_);
        // The words are tested first; other text such as "0" or "2.5" is then read as a number,
        // giving false and true.
        if (sameword(text, "TRUE") || sameword(text, "FALSE")) {
            value = sameword(text, "TRUE");
            return true;
        }
    }
    long double real = 0;
    if (!tryreal(real)) return false;
    value = real != 0;
    return true;
}

int32_t tvariant::asinteger() const {
    int32_t value = 0;
    if (!tryinteger(value)) throw std::runtime_error("Not a valid integer: " + asstring());
    return value;
}

long double tvariant::asreal() const {
    long double value = 0;
    if (!tryreal(value))
        throw std::runtime_error("Not a valid floating point value: " + asstring());
    return value;
}

bool tvariant::asboolean() const {
    bool value = false;
    if (!tryboolean(value)) throw std::runtime_error("Not a valid boolean: " + asstring());
    return value;
}

std::string tvariant::asstring() const {
    switch (kind()) {
        case tvariantkind::null:
            return "";
        case tvariantkind::boolean:
            return std::get<bool>(v_) ? "True" : "False";
        case tvariantkind::integer:
            return std::to_string(std::get<int32_t>(v_));
        case tvariantkind::single:
            return FloatToStr(std::get<float>(v_));
        case tvariantkind::double_:
            return FloatToStr(std::get<double>(v_));
        case tvariantkind::string:
            return std::get<std::string>(v_);
    }
    return "";
}

namespace {

enum class order { less, equal, greater, unordered };

template <class T>
order compareplain(const T& a, const T& b) {
    if (a < b) return order::less;
    if (b < a) return order::greater;
    return order::equal;
}

order compare(const tvariant& a, const tvariant& b) {
    if (a.isnull() || b.isnull()) return a.isnull() && b.isnull() ? order::equal : order::unordered;
    if (a.isstring() && b.isstring()) {
        // std::string compares its bytes as unsigned characters: code-point order in UTF-8.
        const int c = a.asstring().compare(b.asstring());
        return c < 0 ? order::less : (c > 0 ? order::greater : order::equal);
    }
    if (a.kind() == tvariantkind::integer && b.kind() == tvariantkind::integer)
        return compareplain(a.asinteger(), b.asinteger());
    long double x = 0;
    long double y = 0;
    // Mixed kinds go through tryreal: text "10" against Integer 9 gives greater, and true equals
    // Integer 1. Unconvertible text or NaN on either side gives unordered, so NaN is not equal to
    // itself.
    if (!a.tryreal(x) || !b.tryreal(y) || std::isnan(x) || std::isnan(y)) return order::unordered;
    return compareplain(x, y);
}

}  // namespace

bool operator==(const tvariant& a, const tvariant& b) {
    return compare(a, b) == order::equal;
}

bool operator<(const tvariant& a, const tvariant& b) {
    return compare(a, b) == order::less;
}

bool operator>(const tvariant& a, const tvariant& b) {
    return compare(a, b) == order::greater;
}

// An unordered pair gives false here as well, so !(a < b) does not imply a >= b.
bool operator<=(const tvariant& a, const tvariant& b) {
    const order o = compare(a, b);
    return o == order::less || o == order::equal;
}

bool operator>=(const tvariant& a, const tvariant& b) {
    const order o = compare(a, b);
    return o == order::greater || o == order::equal;
}

}  // namespace gravlin
