/*
 * Counts cases by their text value. dvn holds each distinct text once, in order of first
 * appearance; f holds the count at the same position; map holds, for each counted case, the
 * position of its value; tot holds the number of cases counted. A hash index from text to position
 * sits beside dvn, so addcase finds a value without a scan. The methods that change dvn's length
 * or order (writen and the two sorts) rebuild that index, while alloc and clearvals leave
 * positions as they are. Proportions, heterogeneity, listings and the saved matrix all divide f by
 * tot, so they are read after counting.
 */
#include "datasets/utfreq.h"

#include <cmath>
#include <exception>
#include <vector>

#include "datasets/utmatds.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"

namespace gravlin {

namespace {

// Marker stored in het and iqv when getheterogeneity has nothing to measure.
constexpr long double notcomputed = 1E38L;

// Pads on the left with blanks to width w, so every listing column is right-aligned.
std::string rightaligned(const std::string& text, int32_t w) {
    return padleft(text, w, U' ');
}

// One rule under the three headings: each piece is a blank and w - 1 dashes, so it is w wide; w =
// 5 gives " ----" three times, 15 characters in all.
std::string ruleline(int32_t w) {
    const std::string piece = " " + dashes(w - 1);
    return piece + piece + piece;
}

}  // namespace

void tfreq::writen(int32_t x) {
    dvn.allocifneeded(x, true, false);
    // Positions past x no longer exist and new ones may appear, so the index is rebuilt from dvn
    // rather than patched.
    rebuildindex();
}

void tfreq::clearall() {
    f.clear();
    tot = 0;
    // writen(0) empties dvn and, through rebuildindex, the index as well; map is left untouched.
    writen(0);
}

void tfreq::clearvals() {
    f.clear();
    tot = 0;
}

bool tfreq::alloc(int32_t num) {
    // Only capacity changes here, so the positions and the text index stay valid.
    dvn.allocate(num, false);
    f.allocate(num, false);
    return errorcode == 0;
}

int32_t tfreq::position(const std::string& s) const {
    const auto found = index_.find(s);
    // 0 can mean absent because positions in dvn start at 1.
    return found == index_.end() ? 0 : found->second;
}

void tfreq::rebuildindex() {
    index_.clear();
    // emplace keeps the first position when a text occurs twice in dvn, so lookups go on returning
    // its earliest position.
    for (int32_t k = 1; k <= dvn.n; ++k) index_.emplace(dvn.getvalue(k), k);
}

int32_t tfreq::addcase(const std::string& s, bool existingonly) {
    int32_t k = 0;
    try {
        k = position(s);
        // existingonly turns this into a pure lookup, and an empty text is never added as a value;
        // in both cases k stays 0 and nothing is counted.
        if (k == 0 && !existingonly && !s.empty()) {
            k = dvn.appendstr(s);
            // The new value is last in dvn, so its position is entered directly instead of
            // rebuilding the whole index.
            index_.emplace(s, k);
        }
        if (k > 0) {
            // A newly appended value leaves f one position short of dvn; f is grown before the
            // count at k is read.
            if (f.n < n()) f.reallocsize(n());
            // map grows first: when it cannot, nothing has been counted yet.
            map.iappend(k);
            f.setvalue(k, f.getvalue(k) + 1);
            ++tot;
        }
    } catch (const std::exception&) {
        // The box shows the text and the number of values. k is returned as found, not -1, even
        // when the failure came after the lookup.
        errormsg(s + "|" + intstr(n(), 0));
        return k;
    }
    // A lower-level failure that set errorcode without throwing turns the result into -1, which
    // build reads as failure.
    return errorcode != 0 ? -1 : k;
}

int32_t tfreq::addcase(int32_t s, bool existingonly) {
    return addcase(intstr(s, 0), existingonly);
}

bool tfreq::build(const std::string& s) {
    return addcase(s, false) >= 0;
}

void tfreq::codevector(const tstrvec& v) {
    for (int32_t i = 1; i <= v.n; ++i) addcase(v.getvalue(i), false);
}

int32_t tfreq::gettot() const {
    // Summed from f's statistics rather than read from tot, so it follows counts changed directly
    // in f; lrint rounds the long double sum to the nearest integer.
    return static_cast<int32_t>(std::lrint(f.getstats().tot));
}

std::string tfreq::dvnofmap(int32_t i) const {
    // i indexes cases in map and k indexes values in dvn; both are range-checked, because map
    // entries need not match dvn's current length.
    if (i < 1 || i > map.n) return "";
    const int32_t k = map.getvalue(i);
    if (k < 1 || k > dvn.n) return "";
    return dvn.getvalue(k);
}

float tfreq::prop(int32_t i) const {
    if (tot <= 0 || i < 1 || i > f.n) return 0;
    // Divided in long double before narrowing to float: f[k] = 1 with tot = 3 gives 0.333.
    return static_cast<float>(static_cast<long double>(f.getvalue(i)) / tot);
}

float tfreq::pct(int32_t i) const {
    if (tot <= 0 || i < 1 || i > f.n) return 0;
    return static_cast<float>(static_cast<long double>(f.getvalue(i)) * 100 / tot);
}

void tfreq::sortbyfreq(char c) {
    f.sort(c, &dvn);
    rebuildindex();
}

void tfreq::sortbyvalue(char c) {
    dvn.sort(c, &f);
    rebuildindex();
}

void tfreq::getheterogeneity(long double& het, long double& iqv) const {
    if (n() == 0 || tot <= 0) {
        het = notcomputed;
        iqv = notcomputed;
        return;
    }
    long double sum = 0;
    for (int32_t k = 1; k <= n(); ++k) {
        // Each p is a value's share of tot; the loop sums the squared shares.
        const long double p = static_cast<long double>(f.getvalue(k)) / tot;
        sum += p * p;
    }
    // Example: counts 3 and 1 with tot 4 give p = 0.75 and 0.25, a sum of 0.625 and het = 0.375;
    // with n = 2, iqv = 0.375 / 0.5 = 0.75.
    het = 1 - sum;
    // The divisor 1 - 1/n is zero when n = 1, so that case gets the marker.
    iqv = n() == 1 ? notcomputed : het / (1 - 1.0L / n());
}

std::vector<std::string> tfreq::listing(const std::string& vstr, const std::string& fstr,
                                        const std::string& pstr, int32_t w,
                                        bool textfile) const {
    // The heading and the rule come first, then one line per value in dvn's current order.
    std::vector<std::string> lines{
        rightaligned(vstr, w) + rightaligned(fstr, w) + rightaligned(pstr, w), ruleline(w)};
    for (int32_t k = 1; k <= n(); ++k) {
        // Both display methods return before calling listing when tot is 0, so this division has a
        // nonzero tot.
        const long double p = static_cast<long double>(f.getvalue(k)) / tot;
        lines.push_back(rightaligned(dvn.getvalue(k), w) +
                        (textfile ? intstr(f.getvalue(k), w) + strfixed(p, w, 3)
                                  : realstr(f.getvalue(k), w, 0) + realstr(p, w, 3)));
    }
    // An empty closing line ends the table.
    lines.emplace_back();
    return lines;
}

void tfreq::display(textrec& out, const std::string& tstr, const std::string& vstr,
                    const std::string& fstr, const std::string& pstr, int32_t w) const {
    // An empty table writes nothing at all, not even its title.
    if (tot == 0) return;
    out.writeln();
    out.writeln(tstr);
    out.writeln();
    for (const std::string& line : listing(vstr, fstr, pstr, w, true)) out.writeln(line);
}

void tfreq::display(tstreamwriter& out, const std::string& tstr, const std::string& vstr,
                    const std::string& fstr, const std::string& pstr, int32_t w) const {
    if (tot == 0) return;
    out.writeline(tstr);
    out.writeline();
    for (const std::string& line : listing(vstr, fstr, pstr, w, false)) out.writeline(line);
}

bool tfreq::save(const std::string& fn) const {
    tsmatds m;
    // The matrix has one row per value and two columns; when it cannot be sized, nothing is
    // written.
    if (!m.allocsize(n(), 2)) return false;
    m.cdvn.safesetvalue(1, "Freq");
    m.cdvn.safesetvalue(2, "Prop");
    for (int32_t k = 1; k <= n(); ++k) {
        m.rdvn.safesetvalue(k, dvn.getvalue(k));
        m.fput(k, 1, f.getvalue(k));
        // The Prop cell is written only when tot is nonzero.
        if (tot != 0) m.fput(k, 2, static_cast<long double>(f.getvalue(k)) / tot);
    }
    return m.save(fn, nodt);
}

}  // namespace gravlin
