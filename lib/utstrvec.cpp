/*
 * Holds texts at positions 1..n of cell, with element 0 unused, so allocn is the store size minus
 * one. Every index goes through at, which throws for positions outside the store rather than
 * reading past it. Numeric reads convert the text, and numeric writes format into it. Growth runs
 * through growto, setallocn or insertbefore's increment. Set operations copy their operands first,
 * because the operand may be this vector.
 */
#include "lib/utstrvec.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"

namespace gravlin {

namespace {

// The texts 1..n, taken before an operation that may overwrite its own operand.
std::vector<std::string> textsof(const tstrvec& v) {
    // An empty or negative n gives no texts; this also keeps begin() + 1 from being formed on an
    // empty store.
    if (v.n <= 0) return {};
    return std::vector<std::string>(v.cell.begin() + 1, v.cell.begin() + 1 + v.n);
}

// -1, 0 or 1 as a is below, equal to or above b: numerically when asked and both texts are
// numbers, by bytes otherwise.
int comparetexts(const std::string& a, const std::string& b, bool asnumbers) {
    long double x = 0;
    long double y = 0;
    // Numbers compare only when both texts parse: "10" against "9" gives 1 numerically but -1 by
    // bytes.
    if (asnumbers && trystrtofloat(a, x) && trystrtofloat(b, y)) return (x > y) - (x < y);
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

}  // namespace

tstrvec::tstrvec() {
    dt = stringdt;
}

tstrvec::~tstrvec() {
    dealloc();
}

std::size_t tstrvec::at(int32_t j) const {
    // Positions often come from files: a bad one must stop the operation, not read past the
    // texts.
    if (j < 0 || static_cast<std::size_t>(j) >= cell.size())
        throw std::out_of_range("Position " + std::to_string(j) + " lies outside the " + name +
                                " texts.");
    return static_cast<std::size_t>(j);
}

void tstrvec::growto(int32_t num) {
    // Only grows; a smaller num leaves the store alone.
    if (num > allocn()) resizecells(cell, num);
}

// ---- Replaced virtual operations --------------------------------------------------------------

bool tstrvec::allocate(int32_t num, bool zero) {
    // A non-positive size releases the store instead of failing.
    if (num <= 0) {
        dealloc();
        return true;
    }
    resizecells(cell, num);
    if (zero) std::fill(cell.begin() + 1, cell.end(), std::string());
    return true;
}

bool tstrvec::copy(const tvec& x) {
    if (!x.hasval(0)) return false;
    // Copying onto itself would clear the texts it reads, so it returns at once.
    if (&x == this) return true;
    const int32_t count = x.n;
    allocsize(count, false);
    for (int32_t j = 1; j <= count; ++j) cell[at(j)] = x.sget(j);
    return true;
}

int32_t tstrvec::copydsl(const tvec& x, const tdsl& dsl) {
    if (!x.hasval(0)) return 0;
    // Gathered first: x may be this vector.
    std::vector<std::string> picked;
    for (int32_t i = 1; i <= dsl.n; ++i) {
        const int32_t from = dsl.iget(i);
        picked.push_back(x.dt == stringdt ? x.sget(from) : x.vget(from).asstring());
    }
    try {
        allocsize(dsl.n, false);
    } catch (const allocationerror&) {
        return -1;
    }
    // An empty selection uses offset 0, so begin() + 1 is never formed on a store that may have no
    // elements.
    std::move(picked.begin(), picked.end(), cell.begin() + (picked.empty() ? 0 : 1));
    return dsl.n;
}

bool tstrvec::equal(int32_t i, int32_t j) const {
    return cell[at(i)] == cell[at(j)];
}

bool tstrvec::equalsv(int32_t i, const tvariant& x) const {
    return tvariant(cell[at(i)]) == x;
}

long double tstrvec::fget(int32_t j) const {
    return strtoint(cell[at(j)]);
}

std::string tstrvec::formatted(int32_t j) const {
    const std::string& text = cell[at(j)];
    int32_t whole = 0;
    // Integer texts are tried first, so "42" takes the 7-character form. A text such as "2.5"
    // falls through to the Single reading and is padded to 10 characters.
    if (valinteger(text, whole) == 0) return intstr(whole, 7);
    float real = 0;
    if (parsesingle(text, real, false, 0) != 0) return text;
    std::string result = formatdecimals(real, 3);
    padleftto(result, 10);
    return result;
}

int32_t tstrvec::getallocn() const {
    // A store of 6 elements gives 5; no store gives -1.
    return cell.empty() ? -1 : static_cast<int32_t>(cell.size()) - 1;
}

bool tstrvec::hasval(int32_t num) const {
    // With num 0 this is true exactly when the store exists, because allocn is then at least 0.
    return !cell.empty() && num <= getallocn();
}

int32_t tstrvec::iget(int32_t j) const {
    return strtoint(cell[at(j)]);
}

int32_t tstrvec::insertbefore(int32_t k, const tvariant& x) {
    // abs lets a negative result of sortedlookup be passed straight in.
    const int32_t position = std::abs(k);
    assert(position >= 1 && position <= n + 1);
    std::string text = x.asstring();
    if (n >= allocn()) setallocn(n + growthincrement);
    // For n = 3 and position 2, texts 2..3 move to 3..4; then cell 2 takes x and n becomes 4.
    std::move_backward(cell.begin() + position, cell.begin() + n + 1, cell.begin() + n + 2);
    cell[at(position)] = std::move(text);
    ++n;
    return k;
}

bool tstrvec::lessthan(int32_t i, int32_t j) const {
    // The older build always compares by bytes.
    return comparetexts(cell[at(i)], cell[at(j)], compareasnumbers && !olderbuild) < 0;
}

int32_t tstrvec::lookup(const tvariant& x) const {
    const std::string text = x.asstring();
    // Uses the casesensitive member.
    for (int32_t j = 1; j <= n; ++j)
        if (samestring(cell[at(j)], text, casesensitive)) return j;
    return 0;
}

bool tstrvec::morethan(int32_t i, int32_t j) const {
    return comparetexts(cell[at(i)], cell[at(j)], compareasnumbers && !olderbuild) > 0;
}

bool tstrvec::reallocate(int32_t num, bool zero) {
    // New elements of the store start empty whether or not zero is asked for.
    (void)zero;
    // allocate is called with false, so the zero flag never clears existing texts.
    return allocate(num, false);
}

std::string tstrvec::sget(int32_t j) const {
    return cell[at(j)];
}

int32_t tstrvec::sortedappend(const tvariant& x) {
    return sortedappendstr(x.asstring());
}

int32_t tstrvec::sortedappendifnew(const tvariant& x) {
    return sortedappendifnewstr(x.asstring());
}

int32_t tstrvec::sortedlookup(const tvariant& x) const {
    return sortedlookupstr(x.asstring());
}

tvariant tstrvec::vget(int32_t j) const {
    return tvariant(cell[at(j)]);
}

void* tstrvec::vptr() const {
    // The address of text 1; null when the store holds only element 0 or nothing.
    return cell.size() > 1 ? const_cast<std::string*>(&cell[1]) : nullptr;
}

void tstrvec::dealloc() {
    releasecells(cell);
    n = 0;
}

void tstrvec::fput(int32_t j, long double x, long double def) {
    // A NaN is never written; def takes its place.
    cell[at(j)] = FloatToStr(std::isnan(x) ? def : x);
}

void tstrvec::iput(int32_t j, int32_t x, int32_t) {
    cell[at(j)] = std::to_string(x);
}

void tstrvec::put(int32_t j, const void* x) {
    cell[at(j)] = *static_cast<const std::string*>(x);
}

void tstrvec::setallocn(int32_t x) {
    // Unlike allocate, a non-positive size keeps the store.
    if (x > 0) resizecells(cell, x);
}

void tstrvec::sput(int32_t j, const std::string& s, const std::string&) {
    assert(j >= 1);
    // Positions between the old n and j keep whatever the store already held there.
    if (j > allocn()) growto(std::max(n, j));
    cell[at(j)] = s;
    if (j > n) n = j;
}

void tstrvec::swap(int32_t i, int32_t j) {
    std::swap(cell[at(i)], cell[at(j)]);
}

void tstrvec::vput(int32_t j, const tvariant& x) {
    cell[at(j)] = x.asstring();
}

void tstrvec::zerofill(int32_t num) {
    // -1 means n, or every allocated cell when n is 0.
    if (num == -1) num = n != 0 ? n : allocn();
    for (int32_t j = 1; j <= num; ++j) cell[at(j)].clear();
}

// ---- Access -----------------------------------------------------------------------------------

const std::string& tstrvec::getvalue(int32_t i) const {
    return cell[at(i)];
}

void tstrvec::setvalue(int32_t i, const std::string& x) {
    cell[at(i)] = x;
}

void tstrvec::safesetvalue(int32_t j, const std::string& s) {
    assert(j >= 1);
    // Grows to exactly j, where sput grows through growto.
    if (j > allocn()) setallocn(j);
    cell[at(j)] = s;
    if (j > n) n = j;
}

// ---- Labels -----------------------------------------------------------------------------------

std::string tstrvec::getlabel(int32_t j, int32_t len) const {
    std::string label;
    // Positions outside 1..n get prefix + j, so with prefix "V" position 3 reads "V3". With len 4
    // that becomes "  V3", and with len 1 it becomes "V".
    if (!cell.empty() && j >= 1 && j <= n)
        label = cell[at(j)];
    else if (!returnblank)
        label = prefix + std::to_string(j);
    if (len > 0) {
        // Lengths count UTF-8 characters; widening to int64 keeps the comparison signed.
        if (static_cast<int64_t>(utf8length(label)) > len)
            label = utf8copy(label, 1, len);
        else
            padleftto(label, len);
    }
    return label;
}

int32_t tstrvec::getmaxlength(int32_t num) const {
    if (num == 0) num = n;
    std::size_t longest = 0;
    // Goes through getlabel, so generated labels count as well.
    for (int32_t j = 1; j <= num; ++j) longest = std::max(longest, utf8length(getlabel(j, 0)));
    return static_cast<int32_t>(longest);
}

void tstrvec::binbywidth(std::vector<std::unique_ptr<tstrvec>>& list, int32_t w,
                         int32_t num) const {
    if (w < 1) return;
    if (n > 0) num = n;
    // Ceiling division: a longest label of 7 with w = 3 gives 3 pieces, and piece 2 holds
    // characters 4..6.
    const int32_t pieces = (getmaxlength(num) + w - 1) / w;
    for (int32_t b = 1; b <= pieces; ++b) {
        auto piece = std::make_unique<tstrvec>();
        piece->allocsize(num, true);
        // Computed in 64 bits so that a large b * w does not overflow.
        const int64_t from = int64_t{b - 1} * w + 1;
        for (int32_t i = 1; i <= num; ++i)
            piece->cell[piece->at(i)] = utf8copy(getlabel(i, 0), from, w);
        list.push_back(std::move(piece));
    }
}

// ---- Searching --------------------------------------------------------------------------------

int32_t tstrvec::lookupstr(const std::string& x, bool casesensitive) const {
    if (cell.empty()) return 0;
    // The older build always compares letter case.
    const bool exact = casesensitive || olderbuild;
    for (int32_t j = 1; j <= n; ++j)
        if (samestring(cell[at(j)], x, exact)) return j;
    return 0;
}

int32_t tstrvec::lookupkeystr(const std::string& pattern) const {
    for (int32_t j = 1; j <= n; ++j)
        if (matchkey(cell[at(j)], pattern, true)) return j;
    return 0;
}

int32_t tstrvec::count(const std::string& x) const {
    int32_t found = 0;
    for (int32_t j = 1; j <= n; ++j)
        if (cell[at(j)] == x) ++found;
    return found;
}

int32_t tstrvec::sortedlookupstr(const std::string& x) const {
    for (int32_t j = 1; j <= n; ++j) {
        const int order = cell[at(j)].compare(x);
        if (order == 0) return j;
        // A linear scan that relies on byte order. With "a", "c", the text "b" stops at "c" and
        // gives -2, and "d" runs past the end and gives -3.
        if (order > 0) return -j;
    }
    return -(n + 1);
}

bool tstrvec::allnumeric() const {
    long double value = 0;
    // The empty-store test ends the loop at once, so a vector without cells counts as all numeric.
    for (int32_t j = 1; j <= n && !cell.empty(); ++j)
        if (!trystrtofloat(cell[at(j)], value)) return false;
    return true;
}

bool tstrvec::ordinal() const {
    int32_t value = 0;
    for (int32_t j = 1; j <= n && !cell.empty(); ++j)
        if (valinteger(cell[at(j)], value) != 0 || value != j) return false;
    return true;
}

// ---- Adding and inserting ---------------------------------------------------------------------

int32_t tstrvec::appendstr(const std::string& x) {
    // The store's capacity doubles underneath, so allocn still grows by exactly one here.
    growto(n + 1);
    ++n;
    cell[at(n)] = x;
    return n;
}

int32_t tstrvec::appendifnewstr(const std::string& x) {
    const int32_t position = lookupstr(x, true);
    // lookupstr gives 0 when x is absent, so an absent empty text returns 0 without being
    // appended.
    if (position > 0 || x.empty()) return position;
    return appendstr(x);
}

int32_t tstrvec::insertbeforestr(int32_t k, const std::string& x) {
    try {
        return insertbefore(k, tvariant(x));
    } catch (const allocationerror&) {
        return 0;
    }
}

int32_t tstrvec::sortedappendstr(const std::string& x) {
    // An equal text is found at its own position, so the new copy goes before it: adding "b" to
    // "a", "b" puts it at 2 and moves the old one to 3.
    const int32_t position = std::abs(sortedlookupstr(x));
    insertbefore(position, tvariant(x));
    return position;
}

int32_t tstrvec::sortedappendifnewstr(const std::string& x) {
    const int32_t found = sortedlookupstr(x);
    if (found > 0) return found;
    insertbefore(-found, tvariant(x));
    return -found;
}

// ---- Delimited text ---------------------------------------------------------------------------

std::string tstrvec::delimitedtext() const {
    std::string text;
    for (int32_t j = 1; j <= n; ++j) {
        if (j > 1) text += delims;
        text += cell[at(j)];
    }
    return text;
}

void tstrvec::setdelimitedtext(const std::string& text) {
    clear();
    if (text.empty()) return;
    if (delims.empty()) {
        appendstr(text);
        return;
    }
    const std::u32string separators = toutf32(delims);
    const auto isdelimiter = [&](char32_t c) { return separators.find(c) != std::u32string::npos; };
    std::string item;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // Decoding whole UTF-8 characters lets multibyte delimiters work and keeps them from
        // splitting other characters. "a,,b" gives "a", "", "b", while "a," gives only "a".
        const char32_t c = decodeutf8(text, pos);
        if (isdelimiter(c)) {
            appendstr(item);
            item.clear();
        } else {
            item.append(text, start, pos - start);
        }
    }
    // A text that does not end in a delimiter is closed by one, which ends its last item.
    if (!isdelimiter(lastcharof(text))) appendstr(item);
}

void tstrvec::fillwith(const std::string& s, const std::string&) {
    // delims is restored afterwards, so the split's temporary "|" does not last.
    const std::string kept = delims;
    delims = "|";
    setdelimitedtext(s);
    delims = kept;
}

// ---- Copying ----------------------------------------------------------------------------------

bool tstrvec::copytstrvec(const tstrvec& x) {
    if (!x.hasval(0)) return false;
    if (&x != this) {
        allocate(x.allocn(), false);
        std::copy(x.cell.begin() + 1, x.cell.end(), cell.begin() + 1);
    }
    // n becomes x's allocated length rather than its n, so cells beyond x's n are counted as texts
    // too.
    n = allocn();
    return true;
}

bool tstrvec::copystringlist(const tstringlist& list) {
    clear();
    for (int32_t k = 0; k < list.count(); ++k) appendstr(list[k]);
    return true;
}

void tstrvec::copytostrings(tstringlist& list, bool fakeit, int32_t num) const {
    list.clear();
    if (!cell.empty()) {
        for (int32_t j = 1; j <= n; ++j) list.add(cell[at(j)]);
    } else if (fakeit) {
        for (int32_t j = 1; j <= num; ++j) list.add(getlabel(j, 0));
    }
}

int32_t tstrvec::addtostrings(tstringlist& list) const {
    for (int32_t j = 1; j <= n; ++j) list.add(getlabel(j, 0));
    return list.count();
}

// ---- Set operations ---------------------------------------------------------------------------
// Membership goes through hash sets built inside the call; the results keep the order a linear
// search of the lists would give.

void tstrvec::Assign(const tstrvec& ListA, TListAssignOp op, const tstrvec* ListB) {
    const tstrvec& operand = ListB != nullptr ? *ListB : ListA;
    const int32_t operandallocn = operand.allocn();
    // Taken first: the operand may be this vector, or be overwritten by the copy of ListA.
    const std::vector<std::string> b = textsof(operand);
    // With ListB, ListA is copied in first and ListB becomes the operand. b was taken before the
    // copy, so it survives when ListB is this vector.
    if (ListB != nullptr) Assign(ListA, laCopy);
    const std::unordered_set<std::string> inb(b.begin(), b.end());
    const std::vector<std::string> a = textsof(*this);
    std::unordered_set<std::string> present(a.begin(), a.end());
    std::vector<bool> remove(static_cast<std::size_t>(std::max(n, 0)) + 1, false);
    // Marks texts whose membership in b equals inoperand. With this = a, b, c and operand = b, d:
    // laAnd keeps b, laSrcUnique keeps a and c, and laXor ends as a, c, d.
    const auto removewhere = [&](bool inoperand) {
        for (int32_t j = 1; j <= n; ++j)
            remove[static_cast<std::size_t>(j)] = inb.contains(cell[at(j)]) == inoperand;
        removeif(remove);
    };
    switch (op) {
        case laCopy:
            clear();
            // b was captured before clear, so copying from this vector still works.
            setallocn(operandallocn);
            for (const std::string& x : b) appendstr(x);
            break;
        case laAnd:
            removewhere(false);
            break;
        case laOr:
            for (const std::string& x : b)
                if (present.insert(x).second) appendstr(x);
            break;
        case laXor: {
            std::vector<std::string> added;
            for (const std::string& x : b)
                if (!present.contains(x)) added.push_back(x);
            removewhere(true);
            for (const std::string& x : added) appendstr(x);
            break;
        }
        case laSrcUnique:
            removewhere(true);
            break;
        case laDestUnique: {
            std::vector<std::string> kept;
            // Replaces the contents with the operand's texts absent from this vector, in reverse
            // operand order: an operand d, e, b against a, b, c gives e, d.
            for (auto it = b.rbegin(); it != b.rend(); ++it)
                if (!present.contains(*it)) kept.push_back(*it);
            n = 0;
            for (const std::string& x : kept) appendstr(x);
            break;
        }
    }
}

void tstrvec::removeif(const std::vector<bool>& remove) {
    int32_t kept = 0;
    // A stable compaction: kept texts keep their order. Cells past the new n are left holding
    // moved-from strings.
    for (int32_t j = 1; j <= n; ++j)
        if (!remove[static_cast<std::size_t>(j)]) {
            ++kept;
            if (kept != j) cell[at(kept)] = std::move(cell[at(j)]);
        }
    n = kept;
}

// ---- Dictionary -------------------------------------------------------------------------------

void tstrvec::hashset() {
    for (int32_t j = 1; j <= n; ++j)
        if (!dict.emplace(cell[at(j)], j).second)
            throw std::runtime_error("Duplicates not allowed");
}

int32_t tstrvec::hashlookup(const std::string& s) const {
    const auto found = dict.find(s);
    return found == dict.end() ? 0 : found->second;
}

void swapcontents(tstrvec& a, tstrvec& b) {
    // The cell stores are exchanged whole: a copy through a temporary vector would leave a
    // vector without cells unchanged and so duplicate the other vector into both.
    std::swap(a.cell, b.cell);
    // Only cell and n change hands; delims, flags and dict stay with each vector.
    std::swap(a.n, b.n);
}

}  // namespace gravlin
