/*
 * Supplies the text and number runtime the library leans on: UTF-8 decoding and encoding,
 * Val-style integer and real parsing, fixed and general float text, a linear congruential random
 * generator, case-insensitive file lookup and trimming. Reading a real goes through scanreal,
 * which reduces the text to a digit string and a power of ten; decimaltolongdouble then rounds
 * that once into the 80-bit long double using the local bignum class, and narrowto fits it to the
 * caller's type. Writing runs the other way: exactdecimal expands a long double into all its
 * decimal digits, then roundsignificant and a fixed or general layout cut them down.
 * decimalseparator and randseed are globals shared with callers.
 */
#include "lib/uruntime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace gravlin {

// Read by trystrtofloat, StrToFloat, formatdecimals and FloatToStr; valreal and strfixed always
// use '.'.
char decimalseparator = '.';

// ---- UTF-8 code points ------------------------------------------------------------------------

namespace {

// Continuation bytes have the bit pattern 10xxxxxx.
bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

// Requires pos < text.size(). A malformed or truncated sequence consumes only its first byte and
// returns that byte as the code point, so a lone 0xE9 byte reads as U+00E9 and decoding always
// advances. Lead bytes C0 and C1 are excluded because they could only start overlong forms.
char32_t decodeutf8(const std::string& text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t left = text.size() - pos;
    std::size_t len = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, c = lead & 0x07, least = 0x10000;
    }
    // len 0 means a byte that cannot lead a sequence (a continuation byte, C0, C1, F5 and above);
    // len > left means the text ends inside the sequence.
    if (len == 0 || len > left) {
        ++pos;
        return lead;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if (!continuation(b)) {
            ++pos;
            return lead;
        }
        // Each continuation byte adds six payload bits.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return lead;
    }
    pos += len;
    return c;
}

void appendutf8(std::string& text, char32_t c) {
    // Surrogates and values past U+10FFFF cannot be encoded and become U+FFFD. Example: U+00E9
    // becomes the bytes C3 A9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeutf8(char32_t c) {
    std::string text;
    appendutf8(text, c);
    return text;
}

std::size_t utf8length(const std::string& text) {
    std::size_t count = 0;
    // Counts decoding steps, so each malformed byte counts as one character.
    for (std::size_t pos = 0; pos < text.size(); ++count) decodeutf8(text, pos);
    return count;
}

std::size_t utf8offset(const std::string& text, std::size_t n) {
    std::size_t pos = 0;
    // The byte offset of code point n (from 0), stopping at the text's size when the text has
    // fewer.
    for (std::size_t k = 0; k < n && pos < text.size(); ++k) decodeutf8(text, pos);
    return pos;
}

std::string utf8copy(const std::string& text, int64_t index, int64_t count) {
    // 1-based like Copy: an index below 1 eats into count, so index 0 with count 3 yields the
    // first two characters; an index past the end yields "".
    if (index < 1) {
        count += index - 1;
        index = 1;
    }
    if (count <= 0) return "";
    const std::size_t from = utf8offset(text, static_cast<std::size_t>(index - 1));
    std::size_t to = from;
    for (int64_t k = 0; k < count && to < text.size(); ++k) decodeutf8(text, to);
    return text.substr(from, to - from);
}

std::u32string toutf32(const std::string& text) {
    std::u32string result;
    for (std::size_t pos = 0; pos < text.size();) result += decodeutf8(text, pos);
    return result;
}

std::string fromutf32(const std::u32string& text) {
    std::string result;
    for (char32_t c : text) appendutf8(result, c);
    return result;
}

char32_t upcase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // The Latin-1 lower-case range 0xE0..0xFE, except 0xF7, moves down 0x20 to its capital, as a-z
    // do.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Four more lower-case letters map outside the shifted ranges; any other code point comes back
    // unchanged.
    switch (c) {
        case 0xFF:
            return 0x178;  // y-diaeresis
        case 0x161:
            return 0x160;  // s-caron
        case 0x153:
            return 0x152;  // oe
        case 0x17E:
            return 0x17D;  // z-caron
        default:
            return c;
    }
}

// ---- Arbitrary-precision unsigned integers ----------------------------------------------------
// Just enough to convert exactly between decimal text and binary floating point.

namespace {

// Limbs are kept trimmed, with no zero limb at the top and zero stored as no limbs; compare and
// bitlength rely on this, and divmod, shiftright, subtract and times trim after they may shrink
// the number.
class bignum {
public:
    bignum() = default;
    // Zero gives no limbs.
    explicit bignum(uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<uint32_t>(v));
            v >>= 32;
        }
    }

    bool iszero() const { return limbs_.empty(); }

    // this := this * m + add
    void muladd(uint32_t m, uint32_t add) {
        // limb*m + carry stays below 2^64, so the carry fits 32 bits; a final carry becomes a new
        // top limb. Example: from zero, muladd(10, 7) pushes the single limb 7.
        uint64_t carry = add;
        for (uint32_t& limb : limbs_) {
            const uint64_t t = uint64_t{limb} * m + carry;
            limb = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    }

    // this := this div d; returns this mod d.
    uint32_t divmod(uint32_t d) {
        // Long division from the top limb: rem < d, so (rem << 32) | limb fits 64 bits. d must be
        // nonzero.
        uint64_t rem = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const uint64_t t = (rem << 32) | limbs_[i];
            limbs_[i] = static_cast<uint32_t>(t / d);
            rem = t % d;
        }
        trim();
        return static_cast<uint32_t>(rem);
    }

    void shiftleft(int64_t bits) {
        // Bits are moved within the limbs first, then whole zero limbs are inserted at the low
        // end; shifting by 40 moves 8 bits and inserts one limb.
        if (iszero() || bits <= 0) return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const auto part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            uint32_t carry = 0;
            for (uint32_t& limb : limbs_) {
                const uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void shiftright(int64_t bits) {
        if (bits <= 0) return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const auto part = static_cast<unsigned>(bits % 32);
        // Shifting out every limb leaves zero.
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        if (part != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                // The low part bits of the next limb fill the top of this one.
                const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
                limbs_[i] = (limbs_[i] >> part) | high;
            }
        }
        trim();
    }

    int64_t bitlength() const {
        if (iszero()) return 0;
        const uint32_t top = limbs_.back();
        int64_t bits = 32 * static_cast<int64_t>(limbs_.size() - 1);
        // By the trim rule the top limb is nonzero, which __builtin_clz needs; one limb holding 5
        // gives 3.
        return bits + (32 - __builtin_clz(top));
    }

    bool testbit(int64_t i) const {
        if (i < 0) return false;
        const auto limb = static_cast<std::size_t>(i / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1u) != 0;
    }

    // Whether any of the bits 0 .. n-1 is set.
    bool anybelow(int64_t n) const {
        // The loop is bounded by the stored bits: whole limbs are tested at once where the run is
        // aligned and at least 32 long, single bits elsewhere.
        for (int64_t i = 0; i < n && i < 32 * static_cast<int64_t>(limbs_.size());) {
            const auto limb = static_cast<std::size_t>(i / 32);
            if (i % 32 == 0 && n - i >= 32) {
                if (limbs_[limb] != 0) return true;
                i += 32;
            } else {
                if (testbit(i)) return true;
                ++i;
            }
        }
        return false;
    }

    // count (at most 64) bits starting at bit from.
    uint64_t bits(int64_t from, int count) const {
        // Bits past the top read as 0, so a range beyond the length gives 0.
        uint64_t v = 0;
        for (int k = count - 1; k >= 0; --k) v = (v << 1) | (testbit(from + k) ? 1u : 0u);
        return v;
    }

    int compare(const bignum& other) const {
        // Because limbs are trimmed, the number with more limbs is the larger.
        if (limbs_.size() != other.limbs_.size())
            return limbs_.size() < other.limbs_.size() ? -1 : 1;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // this := this - other; other must not be larger.
    void subtract(const bignum& other) {
        // A negative limb difference gets 2^32 added and borrows one from the next limb.
        int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            int64_t t =
                int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
            borrow = t < 0 ? 1 : 0;
            limbs_[i] = static_cast<uint32_t>(t + (borrow << 32));
        }
        trim();
    }

    bignum times(const bignum& other) const {
        bignum product;
        if (iszero() || other.iszero()) return product;
        // Schoolbook multiplication: slot i + other's size still holds 0 when row i stores its
        // last carry there, since earlier rows reach only lower slots.
        product.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            uint64_t carry = 0;
            for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
                const uint64_t t =
                    uint64_t{limbs_[i]} * other.limbs_[j] + product.limbs_[i + j] + carry;
                product.limbs_[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            product.limbs_[i + other.limbs_.size()] = static_cast<uint32_t>(carry);
        }
        product.trim();
        return product;
    }

    // The quotient this div d (d not zero) by shift and subtract, one quotient bit a step;
    // meant for quotients of a few dozen bits. remainder gets this mod d.
    bignum dividedby(const bignum& d, bignum& remainder) const {
        bignum q;
        remainder = bignum();
        const int64_t length = bitlength();
        // The top bits below d's length are smaller than d: start from them at once.
        const int64_t start = std::max<int64_t>(0, length - (d.bitlength() - 1));
        // The remainder starts as this number's top bits, fewer bits than d has. Each step brings
        // down the next bit and subtracts d once when it fits, which also sets the next quotient
        // bit.
        remainder = *this;
        remainder.shiftright(start);
        for (int64_t bit = start - 1; bit >= 0; --bit) {
            remainder.shiftleft(1);
            if (testbit(bit)) remainder.setbit0();
            q.shiftleft(1);
            if (remainder.compare(d) >= 0) {
                remainder.subtract(d);
                q.setbit0();
            }
        }
        return q;
    }

    void setbit0() {
        if (limbs_.empty()) limbs_.push_back(0);
        limbs_[0] |= 1u;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<uint32_t> limbs_;  // least significant first
};

bignum power5(int64_t n) {
    bignum p(1);
    // 5^13 is the largest power of five below 2^32; the rest, at most 5^12, is applied once. For n
    // = 15: one 5^13 step, then 25.
    for (; n >= 13; n -= 13) p.muladd(1220703125u, 0);  // 5^13
    uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    p.muladd(rest, 0);
    return p;
}

// Binary layout of the 80-bit type: 64-bit significand, normal exponents from -16382.
constexpr int significandbits = std::numeric_limits<long double>::digits;
// min_exponent is one above the exponent of the smallest normal in this scale, which gives
// 2^-16382.
constexpr int64_t minnormalexp = std::numeric_limits<long double>::min_exponent - 1;
static_assert(significandbits == 64, "long double must be the 80-bit x87 type");

// The long double nearest to (q + f) * 2^binexp, where f lies in [0, 1) and is nonzero exactly
// when sticky is set; halves go to even. Infinity past the largest finite value.
long double roundtolongdouble(const bignum& q, bool sticky, int64_t binexp) {
    const int64_t length = q.bitlength();
    if (length == 0) return 0.0L;
    // The binary exponent of q's leading bit in the result.
    const int64_t top = length - 1 + binexp;
    int64_t precision = significandbits;
    // For example, a leading bit at minnormalexp - 3 keeps 61 bits.
    if (top < minnormalexp) precision -= minnormalexp - top;  // subnormal: fewer bits
    // The leading bit lies below half the smallest subnormal, so the value rounds to zero.
    if (precision < 0) return 0.0L;
    const int64_t drop = length - precision;
    // q fits within the precision, so it converts to long double without rounding.
    if (drop <= 0) return std::ldexp(static_cast<long double>(q.bits(0, 64)), binexp);
    // m holds the kept top bits, half is the first dropped bit, and rest tells whether anything
    // below it or the fraction is nonzero.
    uint64_t m = q.bits(drop, static_cast<int>(precision));
    const bool half = q.testbit(drop - 1);
    const bool rest = sticky || q.anybelow(drop - 1);
    int64_t shift = binexp + drop;
    // Round half to even: up when more than half is dropped, or on exactly half with m odd; m =
    // ...01 followed by a dropped 1 and zeros becomes ...10.
    if (half && (rest || (m & 1u) != 0)) {
        ++m;
        // Only an all-ones 64-bit m can wrap; the rounded value 2^64 is written as 2^63 with the
        // exponent one higher.
        if (m == 0) {  // carried out of 64 bits
            m = uint64_t{1} << 63;
            ++shift;
        }
    }
    // An exponent beyond int lies far past the largest finite value.
    if (shift > std::numeric_limits<int>::max())
        return std::numeric_limits<long double>::infinity();
    return std::ldexp(static_cast<long double>(m), static_cast<int>(shift));
}

// ---- Decimal text to binary -------------------------------------------------------------------

// A decimal number: digits (no leading or trailing zeros; empty for zero) times 10^exp10.
struct decimalnumber {
    bool negative = false;
    std::string digits;
    int64_t exp10 = 0;
};

// Enough digits to decide every rounding of the 80-bit type: its halfway points have fewer
// than 11,600 significant digits, so digits past this cap only act as a nonzero tail.
constexpr std::size_t maxdigits = 12000;
// Capping the exponent's value keeps e * 10 and exp10 from overflowing int64.
constexpr int64_t exponentcap = 100000000;

bool isdigitchar(char c) {
    return c >= '0' && c <= '9';
}

// Scans text[i..n) as a real with the given decimal mark. 0 on success, else the 1-based byte
// position of the first character that cannot continue the number (n + 1 when it ends early).
// Every character before a failing one is ASCII, so byte and code-point positions agree.
int32_t scanreal(const std::string& text, std::size_t i, std::size_t n, char point,
                 decimalnumber& out) {
    // position turns a 0-based byte index into Val's 1-based error position.
    const auto position = [](std::size_t at) { return static_cast<int32_t>(at + 1); };
    out = decimalnumber{};
    if (i < n && (text[i] == '+' || text[i] == '-')) out.negative = text[i++] == '-';
    bool sawdigit = false;
    bool tailnonzero = false;
    const auto adddigit = [&](char c) {
        // Leading zeros are dropped. Past maxdigits, an integer digit only raises exp10, while a
        // fraction digit, which also lowers it, leaves exp10 as it was; so the value is cut, not
        // scaled.
        if (out.digits.empty() && c == '0') return;
        if (out.digits.size() < maxdigits) {
            out.digits += c;
        } else {
            tailnonzero = tailnonzero || c != '0';
            ++out.exp10;
        }
    };
    for (; i < n && isdigitchar(text[i]); ++i) sawdigit = true, adddigit(text[i]);
    if (i < n && text[i] == point) {
        for (++i; i < n && isdigitchar(text[i]); ++i)
            sawdigit = true, adddigit(text[i]), --out.exp10;
    }
    // Neither part had a digit: "" fails at 1, "-" at 2, and "." fails as well.
    if (!sawdigit) return position(i);
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negexp = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negexp = text[i++] == '-';
        // An exponent needs a digit: "1E" and "1E+" fail one past the end.
        if (i == n || !isdigitchar(text[i])) return position(i);
        int64_t e = 0;
        for (; i < n && isdigitchar(text[i]); ++i)
            e = std::min(exponentcap, e * 10 + (text[i] - '0'));
        out.exp10 += negexp ? -e : e;
    }
    // Anything after the number fails, trailing blanks included: "12x" fails at 3.
    if (i < n) return position(i);
    if (tailnonzero) {
        // A nonzero cut-off tail stands as one extra 1 after the kept digits, so rounding sees
        // that the value lies above the cut digits.
        out.digits += '1';
        --out.exp10;
    }
    while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back(), ++out.exp10;
    return 0;
}

// 10^k for k = 0 .. 27, all exact in the 80-bit type (5^27 < 2^64).
const std::array<long double, 28>& exactpowers10() {
    static const std::array<long double, 28> powers = [] {
        std::array<long double, 28> p{};
        p[0] = 1.0L;
        for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10.0L;
        return p;
    }();
    return powers;
}

// The correctly rounded 80-bit value of digits * 10^exp10 (infinity when too large).
long double decimaltolongdouble(const std::string& digits, int64_t exp10) {
    if (digits.empty()) return 0.0L;
    const auto count = static_cast<int64_t>(digits.size());
    // count + exp10 - 1 is the decimal exponent of the leading digit. The 80-bit range ends near
    // 1.19e4932, so from 10^4933 on the result is infinity; values below 10^-4951 lie under half
    // the smallest subnormal and give 0.
    if (count + exp10 - 1 >= 4933) return std::numeric_limits<long double>::infinity();
    if (count + exp10 <= -4951) return 0.0L;
    // Both operands exact and one rounding step: the result is correctly rounded.
    if (count <= 19 && exp10 >= -27 && exp10 <= 27) {
        uint64_t d = 0;
        // Up to 19 digits fit uint64 and convert exactly into the 64-bit significand.
        for (char c : digits) d = d * 10 + static_cast<uint64_t>(c - '0');
        const long double p = exactpowers10()[static_cast<std::size_t>(std::abs(exp10))];
        return exp10 >= 0 ? static_cast<long double>(d) * p : static_cast<long double>(d) / p;
    }
    bignum n;
    for (char c : digits) n.muladd(10, static_cast<uint32_t>(c - '0'));
    // digits * 10^e = (digits * 5^e) * 2^e: the product is exact and 2^e goes into the binary
    // exponent, so nothing is left over for sticky.
    if (exp10 >= 0) return roundtolongdouble(n.times(power5(exp10)), false, exp10);
    // n / (5^m * 2^m): a quotient of at least 66 bits and the remainder decide the rounding.
    const int64_t m = -exp10;
    const bignum p = power5(m);
    // Shifting n to 66 bits more than p makes the quotient at least 2^65, so it has 66 or more
    // bits.
    int64_t scale = 66 + p.bitlength() - n.bitlength();
    bool sticky = false;
    if (scale < 0) {
        // Bits shifted out below the quotient's last bit only make the fraction nonzero.
        sticky = n.anybelow(-scale);
        n.shiftright(-scale);
    } else {
        n.shiftleft(scale);
    }
    bignum remainder;
    const bignum q = n.dividedby(p, remainder);
    // q * 2^-scale approximates n / 5^m; dividing by 2^m as well gives the binary exponent -scale
    // - m.
    return roundtolongdouble(q, sticky || !remainder.iszero(), -scale - m);
}

}  // namespace

// ---- Val ----------------------------------------------------------------------------------------

int32_t valinteger(const std::string& text, int32_t& value) {
    // Follows Val: on success it returns 0 and sets value; otherwise it returns the 1-based
    // position of the offending character and leaves value unchanged. No blanks are allowed, and a
    // sign followed by "$" for hexadecimal may lead; "" and "-" fail one past the end.
    const std::size_t n = text.size();
    const auto position = [](std::size_t at) { return static_cast<int32_t>(at + 1); };
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const bool hex = i < n && text[i] == '$';
    if (hex) ++i;
    if (i == n) return position(i);
    // Decimal runs from -2147483648 to 2147483647; hex accepts any 32-bit pattern.
    const uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int digit = -1;
        if (isdigitchar(c)) {
            digit = c - '0';
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) return position(i);
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Checked after each digit, so magnitude never exceeds 16 * limit + 15 and fits 64 bits;
        // "2147483648" fails at 10, its last digit.
        if (magnitude > limit) return position(i);
    }
    // A hex number is a 32-bit pattern, so "$FFFFFFFF" is -1 and "-$1" is -1 as well.
    const auto pattern = static_cast<uint32_t>(negative ? 0u - magnitude : magnitude);
    value = static_cast<int32_t>(pattern);
    return 0;
}

int32_t strtoint(const std::string& text) {
    // Throws std::runtime_error where Val would report a position.
    int32_t value = 0;
    if (valinteger(text, value) != 0) throw std::runtime_error("Not a valid integer: " + text);
    return value;
}

namespace {

// Narrows the correctly rounded 80-bit value to the target; false when it does not fit.
template <class T>
bool narrowto(long double wide, T& value) {
    // A finite long double that narrows to infinity is out of range, and an infinity from
    // decimaltolongdouble fails the same way; an underflow to zero succeeds.
    const T narrow = static_cast<T>(wide);
    if (std::isinf(narrow)) return false;
    value = narrow;
    return true;
}

// Val rules for reals: the decimal point is '.' and no blanks are allowed; an out-of-range value
// reports the position one past the text's end.
template <class T>
int32_t valrealto(const std::string& text, T& value) {
    decimalnumber number;
    const int32_t code = scanreal(text, 0, text.size(), '.', number);
    if (code != 0) return code;
    long double wide = decimaltolongdouble(number.digits, number.exp10);
    if (number.negative) wide = -wide;
    if (!narrowto(wide, value)) return static_cast<int32_t>(text.size() + 1);
    return 0;
}

// Tolerant reading: blanks (only ' ') at both ends are ignored and the mark is decimalseparator;
// on failure it returns false and leaves value unchanged.
template <class T>
bool trystrtofloatto(const std::string& text, T& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    decimalnumber number;
    if (scanreal(text, begin, end, decimalseparator, number) != 0) return false;
    long double wide = decimaltolongdouble(number.digits, number.exp10);
    if (number.negative) wide = -wide;
    return narrowto(wide, value);
}

}  // namespace

int32_t valreal(const std::string& text, long double& value) {
    return valrealto(text, value);
}

int32_t valreal(const std::string& text, double& value) {
    return valrealto(text, value);
}

int32_t valreal(const std::string& text, float& value) {
    return valrealto(text, value);
}

bool trystrtofloat(const std::string& text, long double& value) {
    return trystrtofloatto(text, value);
}

bool trystrtofloat(const std::string& text, double& value) {
    return trystrtofloatto(text, value);
}

bool trystrtofloat(const std::string& text, float& value) {
    return trystrtofloatto(text, value);
}

// ---- Fixed-point text -------------------------------------------------------------------------

namespace {

constexpr int significantdigits = 18;

// The exact decimal digits of a positive finite x: x = digits * 10^exp10.
void exactdecimal(long double x, std::string& digits, int64_t& exp10) {
    // frexp gives a fraction in [0.5, 1), and scaling it by 2^64 yields the full significand as an
    // exact integer; stripping trailing zero bits while the exponent is negative keeps the power
    // of five small. Example 0.75: m = 3 * 2^62 with binexp -64, stripped to 3 and -2; 3 * 5^2 =
    // 75 gives "75" with exp10 -2.
    int e2 = 0;
    const long double fraction = std::frexp(x, &e2);
    auto m = static_cast<uint64_t>(std::ldexp(fraction, significandbits));
    int64_t binexp = int64_t{e2} - significandbits;
    while ((m & 1u) == 0 && binexp < 0) m >>= 1, ++binexp;
    bignum n(m);
    exp10 = 0;
    if (binexp >= 0) {
        n.shiftleft(binexp);
    } else {
        // m / 2^k = m * 5^k / 10^k
        n = n.times(power5(-binexp));
        exp10 = binexp;
    }
    digits.clear();
    while (!n.iszero()) {
        // Nine digits per chunk, lowest first; the zeros atop the highest chunk are stripped
        // before the string is reversed.
        uint32_t chunk = n.divmod(1000000000u);
        for (int k = 0; k < 9; ++k) digits += static_cast<char>('0' + chunk % 10), chunk /= 10;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::reverse(digits.begin(), digits.end());
}

// Adds one unit in the last place of a digit string; may make it one digit longer.
void incrementdigits(std::string& digits) {
    // "199" becomes "200", and "999" becomes "1000".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds digits * 10^exp10 to at most `keep` significant digits, halves to even.
void roundsignificant(std::string& digits, int64_t& exp10, std::size_t keep) {
    // Halves go to even: "125" kept to 2 digits gives "12" and "135" gives "14", each with exp10
    // raised by one. A carry may give keep + 1 digits, as "995" kept to 2 becomes "100".
    if (digits.size() <= keep) return;
    const char first = digits[keep];
    const bool beyond = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    const bool odd = ((digits[keep - 1] - '0') & 1) != 0;
    exp10 += static_cast<int64_t>(digits.size() - keep);
    digits.resize(keep);
    if (first > '5' || (first == '5' && (beyond || odd))) incrementdigits(digits);
}

}  // namespace

std::string fixedtext(long double x, int32_t d, char separator) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    // A negative digit count acts as 0.
    d = std::max(d, 0);
    // The sign is taken now but printed only when a nonzero digit survives, so -0.001 with two
    // decimals gives "0.00".
    const bool negative = std::signbit(x);
    const long double magnitude = std::fabs(x);
    std::string kept;  // the rounded value is kept * 10^-d
    int e2 = 0;
    std::frexp(magnitude, &e2);
    // Below 2^e2 <= 10^-(d+1) the value rounds to zero: skip the long expansion of tiny numbers.
    const bool tiny = e2 < -(int64_t{d} + 1) * 10 / 3;
    if (magnitude != 0 && !tiny) {
        std::string digits;
        int64_t exp10 = 0;
        exactdecimal(magnitude, digits, exp10);
        // The value is cut to 18 significant digits first, so the place rounding below works on
        // those digits, not on the exact expansion.
        roundsignificant(digits, exp10, significantdigits);
        // Digits down to the place 10^-d; halves of that place round away from zero.
        const int64_t count = static_cast<int64_t>(digits.size()) + exp10 + d;
        // Every digit lies above 10^-d, so zeros are padded on. 1.5 with d = 3: "15", exp10 -1,
        // count 4, kept "1500", shown as "1.500".
        if (count >= static_cast<int64_t>(digits.size())) {
            kept = digits + std::string(static_cast<std::size_t>(exp10 + d), '0');
        } else if (count >= 0) {
            const bool up = digits[static_cast<std::size_t>(count)] >= '5';
            kept = digits.substr(0, static_cast<std::size_t>(count));
            if (up) incrementdigits(kept);
        }
    }
    // All zeros become empty, so the padding below writes exactly d + 1 zeros.
    if (kept.find_first_not_of('0') == std::string::npos) kept.clear();
    const std::size_t width = static_cast<std::size_t>(d) + 1;
    // Keeps at least one digit before the separator.
    if (kept.size() < width) kept.insert(0, width - kept.size(), '0');
    std::string text = negative && kept.find_first_not_of('0') != std::string::npos ? "-" : "";
    text.append(kept, 0, kept.size() - static_cast<std::size_t>(d));
    if (d > 0) {
        text += separator;
        text.append(kept, kept.size() - static_cast<std::size_t>(d), std::string::npos);
    }
    return text;
}

std::string strfixed(long double x, int32_t w, int32_t d) {
    std::string text = fixedtext(x, d, '.');
    // Right-aligned in w columns; a longer text is not cut.
    if (w > 0 && text.size() < static_cast<std::size_t>(w))
        text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
    return text;
}

std::string formatdecimals(long double x, int32_t d) {
    return fixedtext(x, d, decimalseparator);
}

// ---- General float text -----------------------------------------------------------------------

namespace {

constexpr int32_t generaldigits = 15;

// digits (no leading or trailing zeros) of a value d.ddd * 10^e in scientific form.
std::string scientifictext(const std::string& digits, int64_t e, int32_t expdigits,
                           char separator) {
    // digits "15", e -3 and expdigits 2 give "1.5E-03"; a positive exponent has no plus sign, and
    // expdigits 0 pads nothing.
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += separator + digits.substr(1);
    std::string exponent = std::to_string(e < 0 ? -e : e);
    if (exponent.size() < std::size_t(expdigits))
        exponent.insert(0, std::size_t(expdigits) - exponent.size(), '0');
    return text + "E" + (e < 0 ? "-" : "") + exponent;
}

// The same value in fixed notation (-5 < e < 15).
std::string generalfixedtext(const std::string& digits, int64_t e, char separator) {
    const auto size = static_cast<int64_t>(digits.size());
    // e -3 with "25" gives "0.0025".
    if (e < 0) return "0" + std::string(1, separator) + std::string(-e - 1, '0') + digits;
    // The digits end at or above the units: zeros fill up to the point, which is not written.
    if (e + 1 >= size) return digits + std::string(static_cast<std::size_t>(e + 1 - size), '0');
    const auto point = static_cast<std::size_t>(e + 1);
    return digits.substr(0, point) + separator + digits.substr(point);
}

}  // namespace

std::string generalfloattext(long double x, int32_t precision, int32_t expdigits, char separator) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    // +0 and -0 both give "0".
    if (x == 0) return "0";
    precision = std::clamp(precision, 1, 18);
    std::string digits;
    int64_t exp10 = 0;
    exactdecimal(std::fabs(x), digits, exp10);
    roundsignificant(digits, exp10, std::size_t(precision));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back(), ++exp10;
    // e is the decimal exponent of the leading digit.
    const int64_t e = exp10 + static_cast<int64_t>(digits.size()) - 1;
    const std::string sign = x < 0 ? "-" : "";
    // Fixed notation holds for -5 < e < precision: with 15 digits, 0.0001 prints "0.0001", but
    // 0.00001 prints "1E-5" and 1e15 prints "1E15".
    if (e > -5 && e < precision) return sign + generalfixedtext(digits, e, separator);
    return sign + scientifictext(digits, e, expdigits, separator);
}

std::string FloatToStr(long double x) {
    // 15 significant digits, with no exponent padding.
    return generalfloattext(x, generaldigits, 0, decimalseparator);
}

long double StrToFloat(const std::string& text) {
    // Throws std::runtime_error on any text that trystrtofloat rejects.
    long double value = 0;
    if (!trystrtofloat(text, value))
        throw std::runtime_error("Not a valid floating point value: " + text);
    return value;
}

// ---- Runtime random generator -----------------------------------------------------------------

uint32_t randseed = 0;

namespace {

uint32_t steprandseed() {
    // One linear congruential step, wrapping mod 2^32 as unsigned arithmetic does; each draw
    // advances the shared seed.
    randseed = randseed * 134775813u + 1u;
    return randseed;
}

}  // namespace

namespace {

randomizeclock& installedrandomizeclock() {
    // Stays empty until setrandomizeclock installs a source.
    static randomizeclock source;
    return source;
}

}  // namespace

void setrandomizeclock(randomizeclock source) {
    installedrandomizeclock() = std::move(source);
}

void randomize() {
    const auto& source = installedrandomizeclock();
    // An installed source replaces the system clock, which lets a caller fix the seed; only the
    // low 32 bits of the ticks are kept.
    const uint64_t ticks = source ? source()
        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    randseed = static_cast<uint32_t>(ticks);
}

int32_t randomint(int32_t n) {
    const uint64_t seed = steprandseed();
    // Scales the 32-bit seed into 0..n-1 for positive n: seed 2^31 with n = 10 gives 5.
    return static_cast<int32_t>((seed * static_cast<uint32_t>(n)) >> 32);
}

long double randomreal() {
    // Computes seed / 2^32, which lies in [0, 1).
    return std::ldexp(static_cast<long double>(steprandseed()), -32);
}

// ---- File names -------------------------------------------------------------------------------

namespace {

std::string uppername(const std::string& name) {
    std::string result;
    // Upper-cases code point by code point with upcase, so both sides of a name comparison follow
    // the same rules.
    for (std::size_t pos = 0; pos < name.size();) appendutf8(result, upcase(decodeutf8(name, pos)));
    return result;
}

}  // namespace

std::string resolvefilename(const std::string& name) {
    namespace fs = std::filesystem;
    std::string given = name;
    // Backslashes become slashes first, so a folder given with either separator is found.
    std::replace(given.begin(), given.end(), '\\', '/');
    std::error_code error;
    // An existing or empty name is returned as given; an error from exists counts as not found.
    if (given.empty() || fs::exists(fs::path(given), error)) return given;
    const std::size_t slash = given.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : given.substr(0, slash + 1);
    // Only the last component is matched ignoring case, and the folder part must match exactly; a
    // name ending in '/' leaves nothing to match.
    const std::string wanted = uppername(given.substr(folder.size()));
    if (wanted.empty()) return given;
    std::string found;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
    // An unreadable folder returns the name unchanged.
    if (error) return given;
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory(error)) continue;
        const std::string candidate = entry.path().filename().string();
        // Of several names that match ignoring case, the bytewise smallest wins, so the choice
        // does not depend on the listing order.
        if (uppername(candidate) == wanted && (found.empty() || candidate < found))
            found = candidate;
    }
    // With no match, the slash-converted name comes back.
    return found.empty() ? given : folder + found;
}

std::string trimleft(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    return s.substr(b);
}

std::string trim(const std::string& s) {
    // The same rule at both ends.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace gravlin
