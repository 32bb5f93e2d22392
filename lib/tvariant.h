// A small variant value: the currency in which the generic vector operations pass cells of any
// type (Null, Boolean, Integer, Single, Double or text). Conversions follow one set of rules
// everywhere, and comparisons never throw, so vectors of different types can be compared and
// copied through it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace gravlin {

enum class tvariantkind : uint8_t { null, boolean, integer, single, double_, string };

class tvariant {
public:
    // Null.
    tvariant() = default;
    tvariant(bool value) : v_(value) {}
    tvariant(int32_t value) : v_(value) {}
    tvariant(float value) : v_(value) {}
    tvariant(double value) : v_(value) {}
    // Extended values are held as Double.
    tvariant(long double value) : v_(static_cast<double>(value)) {}
    tvariant(const std::string& value) : v_(value) {}
    tvariant(std::string&& value) : v_(std::move(value)) {}
    tvariant(const char* value) : v_(std::string(value)) {}

    tvariantkind kind() const { return static_cast<tvariantkind>(v_.index()); }
    bool isnull() const { return kind() == tvariantkind::null; }
    bool isstring() const { return kind() == tvariantkind::string; }
    // Boolean, Integer, Single or Double.
    bool isnumeric() const { return !isnull() && !isstring(); }

    // Conversions that report failure by their result and leave value alone then.
    //
    // Integer: a Boolean is 1 or 0; a real is rounded half-to-even and must lie in the Integer
    // range; a text is read by Val, else by the separator-following real conversion and then
    // rounded. Null never converts.
    bool tryinteger(int32_t& value) const;
    // Real: a Boolean is 1 or 0; a text follows the program-wide decimal separator.
    bool tryreal(long double& value) const;
    // Boolean: a number is true when not 0; a text is "True" or "False" in any case, or a
    // number text.
    bool tryboolean(bool& value) const;

    // The same conversions, throwing std::runtime_error on failure: "Not a valid integer: " or
    // "Not a valid floating point value: " followed by the value's text.
    int32_t asinteger() const;
    long double asreal() const;
    double asdouble() const { return static_cast<double>(asreal()); }
    // The real narrowed to Single (values beyond its range become infinite).
    float assingle() const { return static_cast<float>(asreal()); }
    // Throws std::runtime_error "Not a valid boolean: " + text on failure.
    bool asboolean() const;
    // Text never fails: Null is "", Booleans are "True"/"False", integers decimal, reals the
    // general float text (FloatToStr) with the program-wide decimal separator.
    std::string asstring() const;

private:
    std::variant<std::monostate, bool, int32_t, float, double, std::string> v_;
};

// Comparisons. Numbers (Booleans as 1 and 0) compare as numbers, texts by their UTF-8 bytes. A
// text against a number is first converted to a number; a text that does not convert is unequal
// to the number and neither smaller nor larger. Null equals only Null and is otherwise
// unordered. Nothing here throws.
bool operator==(const tvariant& a, const tvariant& b);
bool operator<(const tvariant& a, const tvariant& b);
bool operator>(const tvariant& a, const tvariant& b);
bool operator<=(const tvariant& a, const tvariant& b);
bool operator>=(const tvariant& a, const tvariant& b);

}  // namespace gravlin
