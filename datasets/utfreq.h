// The frequency table: the distinct texts of a set of cases in order of first appearance, the
// count of each, and for every case counted the position of its value. The transform dialogs
// turn a node attribute into groups with it; it also lists itself as text and saves itself as
// a binary matrix dataset.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/utextio.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"

namespace gravlin {

class tfreq {
public:
    tstrvec dvn;  // the distinct values, in order of first appearance
    tivec map;    // for each case counted, in order, the position of its value in dvn
    tivec f;      // f[k]: number of cases with value k
    int32_t tot = 0;  // number of cases counted
    std::string title = "Frequencies";
    std::string vlab = "Value";
    std::string flab = "Freq";
    std::string plab = "Prop";

    tfreq() = default;
    tfreq(const tfreq&) = delete;
    tfreq& operator=(const tfreq&) = delete;

    // The number of distinct values (the length of dvn).
    int32_t readn() const { return dvn.n; }
    int32_t n() const { return readn(); }
    // Sets the length of dvn to x (x >= 0), sizing its cells when needed.
    void writen(int32_t x);

    // Counts, tot and the value list emptied; map is kept.
    void clearall();
    // Counts and tot emptied; the values are kept.
    void clearvals();
    // Sizes dvn and then f to num positions without changing their lengths. True when
    // errorcode is 0; throws allocationerror when the cells cannot be sized.
    bool alloc(int32_t num);

    // Counts one case of value s (exact, case-sensitive lookup in O(1) through an index kept
    // beside dvn). An absent s is appended unless existingonly (then 0 is returned and nothing
    // counted); an empty s is never appended. For a value found: f grows to n positions,
    // f[k] + 1, tot + 1, k appended to map. Returns k, or -1 when errorcode is set afterwards.
    // A failure while counting shows the error box s + "|" + n and returns the position found
    // so far with nothing counted.
    int32_t addcase(const std::string& s, bool existingonly);
    // addcase of the decimal text of s.
    int32_t addcase(int32_t s, bool existingonly);
    // addcase(s, false) >= 0.
    bool build(const std::string& s);
    // addcase(v[i], false) for i = 1..v.n in order.
    void codevector(const tstrvec& v);

    // The sum of the counts, from f's statistics rounded to the nearest integer.
    int32_t gettot() const;
    // The value of case i; "" for a case or value outside the table.
    std::string dvnofmap(int32_t i) const;
    // f[i] / tot and f[i] * 100 / tot as Single; 0 when tot <= 0 or i is not a value.
    float prop(int32_t i) const;
    float pct(int32_t i) const;

    // Sorts the counts ('d' or 'D' descending, else ascending; the vector's diminishing-
    // increment sort) carrying the values along. map is not renumbered.
    void sortbyfreq(char c);
    // Sorts the values, carrying the counts along. map is not renumbered.
    void sortbyvalue(char c);

    // het := 1 - sum over k of (f[k] / tot)^2, iqv := het / (1 - 1/n); both 1E38 when n = 0 or
    // tot <= 0, and iqv 1E38 when n = 1 (no variation is possible).
    void getheterogeneity(long double& het, long double& iqv) const;

    // The table as text (nothing when tot is 0): to an open text file, starting with an empty
    // line, values and counts right-aligned in w and proportions with 3 decimals in w; to a
    // text writer without that first line, numbers through realstr.
    void display(textrec& out, const std::string& tstr, const std::string& vstr,
                 const std::string& fstr, const std::string& pstr, int32_t w) const;
    void display(tstreamwriter& out, const std::string& tstr, const std::string& vstr,
                 const std::string& fstr, const std::string& pstr, int32_t w) const;

    // Writes the table as the binary matrix dataset fn: n rows labelled with the values,
    // columns "Freq" and "Prop" (Prop 0 when tot is 0). Returns the dataset writer's result.
    bool save(const std::string& fn) const;

private:
    // Position of s in dvn, 0 when absent.
    int32_t position(const std::string& s) const;
    void rebuildindex();
    // The heading, rule, value and closing lines of a listing: numbers as the text-file
    // listing writes them, or through realstr.
    std::vector<std::string> listing(const std::string& vstr, const std::string& fstr,
                                     const std::string& pstr, int32_t w, bool textfile) const;

    std::unordered_map<std::string, int32_t> index_;  // text -> its first position in dvn
};

}  // namespace gravlin
