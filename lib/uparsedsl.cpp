#include "lib/uparsedsl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uparser.h"

namespace gravlin {

namespace {

constexpr int32_t mostpositions = 65536;

// The integer part of high - low + 1, 0 when negative, -1 beyond the Integer range.
int64_t spanof(long double low, long double high) {
    const long double span = std::trunc(high - low + 1);
    if (!(span <= std::numeric_limits<int32_t>::max())) return -1;
    return span < 0 ? 0 : static_cast<int64_t>(span);
}

// An Extended bound as an Integer, rounded halves to even and held to the Integer range.
int32_t boundof(long double x) {
    const long double r = std::nearbyint(x);
    if (!(r <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

bool isnumbertoken(const std::string& token, long double& value) {
    return !token.empty() && parseextended(token, value, false, 0) == 0;
}

// One parse: the tokens of the text and the list being filled.
class selectionparse {
public:
    selectionparse(dslvector& list, long double low, long double high, long double step,
                   int64_t cap)
        : list_(list), low_(low), high_(high), callerstep_(step == 0 ? 1 : step), cap_(cap) {}

    // Cuts text into its tokens (up to the first empty one, the end of the text).
    void settext(const std::string& text) {
        parser scanner;
        scanner.setbuffer(text);
        for (std::string t = scanner.nexttoken(); !t.empty(); t = scanner.nexttoken())
            tokens_.push_back(t);
    }

    // Parses every item up to the end or "|". False when the parse ended in an error.
    bool run() {
        while (pos_ < tokens_.size()) {
            const std::string token = tokens_[pos_++];
            if (token == "|") break;
            if (!item(token)) return false;
        }
        return true;
    }

    bool complement() const { return complement_; }

private:
    bool item(const std::string& token) {
        long double a = 0;
        if (isnumbertoken(token, a)) return numberitem(a);
        const std::size_t minus = token.find('-', 1);
        long double b = 0;
        if (minus != std::string::npos && isnumbertoken(token.substr(0, minus), a)) {
            if (!isnumbertoken(token.substr(minus + 1), b)) return fail();
            long double s = 0;
            return stepafter(s) && addrange(a, b, s);
        }
        switch (token[0]) {
            case 'F':
            case 'L':
                return countitem(token[0] == 'F');
            case 'N': {
                complement_ = true;
                long double s = 0;
                return stepafter(s);
            }
            default: {
                // Words beginning with A or I, and every other token, select low..high.
                long double s = 0;
                return stepafter(s) && addall(s);
            }
        }
    }

    // A number, or a range when TO (any word beginning with T) or "-" follows it.
    bool numberitem(long double a) {
        long double b = a;
        const bool range =
            pos_ < tokens_.size() && (tokens_[pos_][0] == 'T' || tokens_[pos_] == "-");
        if (range) {
            ++pos_;
            if (!nextnumber(b)) return fail();
        }
        long double s = 0;
        if (!stepafter(s)) return false;
        return range ? addrange(a, b, s) : add(a);
    }

    // F n or L n: the first or last n positions of low..high by the step.
    bool countitem(bool first) {
        long double count = 0;
        if (!nextnumber(count)) return fail();
        long double s = 0;
        if (!stepafter(s)) return false;
        const long double k = std::nearbyint(count);
        if (!reserve(k)) return false;
        long double v = first ? low_ : high_ - (k - 1) * s;
        for (long double done = 0; done < k; ++done, v += s)
            if (!add(v)) return false;
        return true;
    }

    // s := the step of this item: the number after a following word beginning with B, or
    // the caller's; its absolute value.
    bool stepafter(long double& s) {
        s = callerstep_;
        if (pos_ < tokens_.size() && tokens_[pos_][0] == 'B') {
            ++pos_;
            if (!nextnumber(s)) return fail();
        }
        s = std::fabs(s);
        return true;
    }

    bool nextnumber(long double& value) {
        return pos_ < tokens_.size() && isnumbertoken(tokens_[pos_++], value);
    }

    // a to b by s, toward b while not past it.
    bool addrange(long double a, long double b, long double s) {
        if (s == 0) return true;
        if (!reserve(std::floor(std::fabs(b - a) / s))) return false;
        if (a <= b) {
            for (long double v = a; v <= b; v += s)
                if (!add(v)) return false;
        } else {
            for (long double v = a; v >= b; v -= s)
                if (!add(v)) return false;
        }
        return true;
    }

    // low to high by s; nothing when the range is empty.
    bool addall(long double s) { return high_ < low_ || addrange(low_, high_, s); }

    // Room for about count more positions (one fewer than a range's rounding might give), sized
    // in one step as adding them one at a time would size it, 10 cells at a time up to the
    // cap: a long range then costs one copy of the list, not one per ten positions.
    bool reserve(long double count) {
        if (!(count >= 1)) return true;
        const int64_t wanted = list_.n + static_cast<int64_t>(std::min(count, 1e12L)) - 1;
        const int64_t target = std::min({wanted, cap_, int64_t{INT32_MAX} - 10});
        if (target <= list_.allocn) return true;
        const int64_t grown = list_.allocn + (target - list_.allocn + 9) / 10 * 10;
        return list_.realloc(static_cast<int32_t>(grown)) == 0;
    }

    bool add(long double v) {
        if (list_.n >= cap_) return fail();
        if (list_.n >= list_.allocn && list_.realloc(list_.allocn + 10) != 0) return false;
        ++list_.n;
        list_.fput(list_.n, v);
        return true;
    }

    static bool fail() {
        errorcode = 1;
        return false;
    }

    dslvector& list_;
    long double low_;
    long double high_;
    long double callerstep_;
    int64_t cap_;
    std::vector<std::string> tokens_;
    std::size_t pos_ = 0;
    bool complement_ = false;
};

}  // namespace

int16_t parsedsl(const std::string& text, dslvector& list, long double low, long double high,
                 long double step) {
    errorcode = 0;
    const int64_t span = spanof(low, high);
    if (!list.hasval()) {
        if (span < 0) errorcode = 1;
        if (errorcode != 0 || list.alloc(static_cast<int32_t>(span)) != 0) return 1;
    }
    list.n = 0;
    if (text != "NONE") {
        selectionparse parse(list, low, high, step, std::max<int64_t>(mostpositions, span));
        parse.settext(text);
        if (!parse.run()) return static_cast<int16_t>(errorcode);
        if (parse.complement()) complementdsl(list, boundof(low), boundof(high));
    }
    if (list.n == 0) list.dealloc();
    return static_cast<int16_t>(errorcode);
}

int16_t complementdsl(dslvector& list, int32_t low, int32_t high) {
    errorcode = 0;
    const int64_t span = std::max<int64_t>(static_cast<int64_t>(high) - low + 1, 0);
    if (span > std::numeric_limits<int32_t>::max()) {
        errorcode = 1;
        return 1;
    }
    const auto size = static_cast<int32_t>(span);
    blvector member;
    if (member.allocsize(size) != 0) return static_cast<int16_t>(errorcode);
    for (int32_t i = 1; i <= list.n; ++i) {
        const int32_t p = list.iget(i);
        if (p >= low && p <= high) member.bput(p - low + 1, true);
    }
    if (list.allocsize(size) != 0) return static_cast<int16_t>(errorcode);
    int32_t count = 0;
    for (int32_t k = 1; k <= size; ++k)
        if (!member.bget(k)) list.iput(++count, low + k - 1);
    list.n = count;
    return static_cast<int16_t>(errorcode);
}

int16_t complementdsl(dslvector& list, int32_t n) {
    return complementdsl(list, 1, n);
}

}  // namespace gravlin
