/*
 * Drives the two selector panels over the global graph. The tie selector marks links active by the
 * relations checked, an operator and a cutoff. The node selector lists the distinct values of one
 * node attribute and marks nodes active by the values checked. Each handler changes the panel's
 * own state (checked entries, step position, option flags, texts) and then calls the panel's apply
 * step, ts_apply or NS_Apply, which rewrites the links' or nodes' fields and redraws the graph.
 * The refresh calls rebuild the lists from graph.rlist or graph.alist. Apply reads entries and
 * values by position, so the lists have to match the current graph.
 */
#include "network/gv_selectors.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ucolor.h"
#include "network/ushape.h"
#include "network/utgraph2.h"

namespace gravlin {

// Sixteen colours, each paired with its display name.
const std::array<tnamedcolor, 16> namedcolors = {{
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
}};

// These follow the same order as the codes compares takes, 0 for > through 4 for <. The tie items
// differ from the node items only by leading blanks.
const std::array<const char*, 5> tieoperatoritems = {"  >", "  >=", "  =", "  <=", "  <"};
const std::array<const char*, 5> nodeoperatoritems = {">", ">=", "=", "<=", "<"};

const char* const controldeletehint =
    "\"permanently\" delete nodes not currently visible - use ~Del button to restore";

namespace {

// The extremes the width and size scalings start from: the smallest positive and the largest
// Single, so that a range of zeros or of negative values still scales against them.
constexpr double smallestsingle = 1.401298e-45;
constexpr double largestsingle = 3.4028235e38;

constexpr const char* notnumbersmessage =
    "Either the cutoff value or the increment value is not a number. Might try adjusting "
    "regional settings.";

// value op cutoff, op 0..4 being >, >=, =, <=, <.
bool compares(float value, int32_t op, float cutoff) {
    switch (op) {
        case 0:
            return value > cutoff;
        case 1:
            return value >= cutoff;
        case 2:
            return value == cutoff;
        case 3:
            return value <= cutoff;
        case 4:
            return value < cutoff;
        // Any other code, such as an opindex of -1, selects nothing.
        default:
            return false;
    }
}

void plainmessage(const std::string& text) {
    messages().box(boxkind::plain, text, boxbuttons::ok);
}

}  // namespace

// ---- Tie selector ------------------------------------------------------------------------------

void ttieselector::RefreshTieSelector() {
    if (graph.nr == 0) {
        // A network without relations must not keep showing the last one's names.
        entries.clear();
        return;
    }
    entries.clear();
    for (int32_t i = 0; i < graph.rlist.count(); ++i) entries.push_back({graph.rlist[i], false});
    // A current relation that is out of range falls back to the first, so exactly one entry ends
    // up checked.
    if (graph.currentrel <= 0 || graph.currentrel > int32_t(entries.size())) graph.currentrel = 1;
    entries[std::size_t(graph.currentrel - 1)].checked = true;
    rdx = 0;
    // currentop is kept 1-based in the graph and opindex 0-based. Anything outside 1..5 becomes 0,
    // the > item.
    opindex = graph.currentop >= 1 && graph.currentop <= 5 ? graph.currentop - 1 : 0;
    ts_apply();
}

void ttieselector::ts_apply() {
    float cutoff = 0;
    // The parse result is not checked; cutoff starts at 0.
    parsesingle(cutofftext, cutoff, false, 0);
    std::vector<int32_t> relations;
    // Entries past graph.nr are ignored. Relation numbers are 1-based, so entry 0 stands for
    // relation 1.
    const int32_t last = std::min(int32_t(entries.size()), graph.nr);
    for (int32_t i = 0; i < last; ++i)
        if (entries[std::size_t(i)].checked) relations.push_back(i + 1);
    const int32_t op = opindex + 1;
    const int32_t decimals = getintdef(linkwtsdectext, 0);

    double max = smallestsingle, min = largestsingle;
    int32_t count = 0;
    bool anyalive = false;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink& l = *graph.link(k);
        // Dead links keep their previous weight, active flag and colour, and stay out of max and
        // min.
        if (!l.alive) continue;
        anyalive = true;
        l.weight = 0;
        l.active = false;
        int32_t passed = 0;
        double sum = 0;
        for (int32_t r : relations) {
            if (!l.istie(r, op, cutoff)) continue;
            ++passed;
            sum += l.getweight(r);
            // With several relations passing, the link takes the colour of the last one.
            if (bycolor) l.color = partitioncolor(r);
        }
        // Or-mode averages the weights of the relations that pass: relations 1 and 3 with weights
        // 2 and 4 give 3. And-mode needs every checked relation to pass and leaves the weight at
        // 0. With nothing checked, and-mode makes every alive link active.
        if (!andmode && passed > 0) {
            l.weight = float(sum / passed);
            // A grayed label box leaves each link's label settings as they were.
            if (linkweights != cbGrayed) {
                l.labelvisible = linkweights == cbChecked;
                l.labeldecimals = decimals;
            }
            l.active = true;
            ++count;
        } else if (andmode && passed == int32_t(relations.size())) {
            l.active = true;
            ++count;
        }
        max = std::max(max, double(l.weight));
        min = std::min(min, double(l.weight));
    }
    networkhost().showtiecounttext(intstr(count, 0) + " ties.");
    // The graph records a current relation only when exactly one is checked and some link is
    // alive; otherwise it records 0.
    graph.currentrel = relations.size() == 1 && anyalive ? relations[0] : 0;
    graph.currentop = op;
    graph.currentcut = cutofftext;
    // Widths run from 1 at min to maxlinewidth + 1 at max. With no alive link, max stays below min
    // and no width changes.
    if (bywidth && max - min > 0) {
        for (int32_t k = 1; k <= graph.nl; ++k) {
            // Width follows availability, not the active flag just set.
            if (!graph.linkavail(k)) continue;
            TLink& l = *graph.link(k);
            l.size = int32_t(std::nearbyint((l.weight - min) * maxlinewidth / (max - min))) + 1;
        }
    }
    graph.draw(true);
}

void ttieselector::ts_reset() {
    entries.clear();
}

void ttieselector::checkall(bool checked) {
    for (tcheckentry& e : entries) e.checked = checked;
}

void ttieselector::stepby(int32_t delta) {
    // An empty list has no entry to step onto.
    if (entries.empty()) return;
    checkall(false);
    rdx += delta;
    const int32_t last = int32_t(entries.size()) - 1;
    // Wraps both ways. After Clear or All, rdx is -1, so a forward step lands on 0, and a backward
    // step reaches -2 and lands on the last entry.
    if (rdx > last || rdx < 0) rdx = delta > 0 ? 0 : last;
    entries[std::size_t(rdx)].checked = true;
    ts_apply();
}

void ttieselector::StepButton() {
    stepby(1);
}

void ttieselector::ts_UpBtn() {
    stepby(-1);
}

void ttieselector::ts_ClearBtn() {
    checkall(false);
    ts_apply();
    // Set after apply, so the next forward step starts from the first entry.
    rdx = -1;
}

void ttieselector::ts_AllBtn() {
    checkall(true);
    rdx = -1;
    ts_apply();
}

void ttieselector::CheckListBox1ClickCheck(int32_t item) {
    // A later step continues from the clicked entry.
    rdx = item;
    ts_apply();
}

void ttieselector::pOperatorChange(int32_t index, int32_t item) {
    opindex = index;
    rdx = item;
    ts_apply();
}

void ttieselector::pCutoffKeyPress(char key) {
    if (key == 13) ts_apply();
}

void ttieselector::stepcutoff(int32_t sign) {
    // The older build reads unreadable texts as 0 and shows no message. The newer build refuses
    // the step and leaves cutofftext unchanged when either text is not a number.
    if (olderbuild) {
        const long double value = getfloatdef(cutofftext, 0) + sign * getfloatdef(incrementtext, 0);
        // Written with the separator it is read back with, so that the next step sees it.
        cutofftext = replacechar(realstr(value, 0, -3), U'.', char32_t(decimalseparator));
        ts_apply();
        return;
    }
    long double cutoff = 0, increment = 0;
    if (!trystrtofloat(cutofftext, cutoff) || !trystrtofloat(incrementtext, increment)) {
        plainmessage(notnumbersmessage);
        return;
    }
    cutofftext = FloatToStr(cutoff + sign * increment);
    ts_apply();
}

void ttieselector::ts_plusbtn() {
    stepcutoff(1);
}

void ttieselector::ts_minusbtn() {
    stepcutoff(-1);
}

void ttieselector::pIncrementExit() {
    float value = 0;
    // A nonzero result means the text is not a number, and the increment falls back to "1".
    if (parsesingle(incrementtext, value, true, 0) != 0) incrementtext = "1";
}

void ttieselector::pLinkWeights() {
    if (linkweights == cbGrayed) return;
    try {
        ts_apply();
    } catch (const std::exception&) {
        // As the label box always did: a failed redraw of the labels is not reported.
    }
}

void ttieselector::pLinkWtsDecChange(const std::string& text) {
    linkwtsdectext = text;
    // The text and the decimals are stored even while the label box is grayed, so they take effect
    // once it is not.
    linklabeldecimals = strtoint(text);
    if (linkweights != cbGrayed) ts_apply();
}

void ttieselector::ts_color(bool checked) {
    bycolor = checked;
    ts_apply();
}

void ttieselector::ts_width(bool checked) {
    bywidth = checked;
    ts_apply();
}

void ttieselector::SelfLoopsBox(bool checked) {
    // Only redraws; the tie filter is not run again.
    selfloops = checked;
    drawselfloops = checked;
    graph.draw(true);
}

void ttieselector::ColorBox1Select(TColor color) {
    // Only available links are recoloured, and a later ts_apply with bycolor set replaces these
    // colours.
    for (int32_t k = 1; k <= graph.nl; ++k)
        if (graph.linkavail(k)) graph.link(k)->color = color;
    graph.draw(true);
}

void ttieselector::ts_linesizeChange(const std::string& text) {
    linesizetext = text;
    // Text that is not a positive integer stays in the box but changes neither the links nor
    // linksize.
    const int32_t n = getintdef(text, -1);
    if (n <= 0) return;
    for (int32_t k = 1; k <= graph.nl; ++k)
        if (graph.linkavail(k)) graph.link(k)->size = n;
    graph.draw(true);
    linksize = n;
}

void ttieselector::SaveAsNewRelationBtn() {
    std::optional<std::string> name =
        messages().inputquery("Create Relation", "Name of New Relation:", "");
    // A name of blanks names nothing: the prompt comes back until a name is given or the
    // command is cancelled.
    while (name && trim(*name).empty()) {
        plainmessage("You did not enter a name for the new relation");
        name = messages().inputquery("Create Relation", "Name of New Relation:", *name);
    }
    if (!name) return;
    // indexof gives -1 for an unknown name, so rel 0 means the name is appended as relation number
    // nr.
    int32_t rel = graph.rlist.indexof(*name) + 1;
    if (rel == 0) {
        graph.rlist.add(*name);
        graph.nr = graph.rlist.count();
        rel = graph.nr;
    }
    // Every link gets a weight in this relation: 1 when it is available now, 0 otherwise. A
    // relation that already has this name is overwritten.
    for (int32_t k = 1; k <= graph.nl; ++k)
        graph.link(k)->safeputweight(rel, graph.linkavail(k) ? 1 : 0);
    // Rebuilds the tie list so that the new name appears in it.
    RefreshTieSelector();
}

// ---- Node selector -----------------------------------------------------------------------------

void tnodeselector::NS_RefreshButton() {
    // Reset so that the next step starts from the first value.
    stepindex = -1;
    attributes.clear();
    for (int32_t i = 0; i < graph.alist.count(); ++i) attributes.push_back(graph.alist[i]);
    if (attributes.empty()) {
        // Nothing to list: the previous network's values must not stay.
        attribute = -1;
        values.clear();
        index_.clear();
        return;
    }
    // An attribute index left from another network falls back to the first attribute.
    if (attribute < 0 || attribute >= int32_t(attributes.size())) attribute = 0;
    NS_setcheckboxes();
}

void tnodeselector::NS_setcheckboxes() {
    values.clear();
    index_.clear();
    std::vector<std::string> keys;
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode& n = *graph.node(i);
        const std::string text = n.getattrib(attribute);
        std::string key = upper(text);
        // index_ maps each upper-cased value to its entry, so "a" and "A" share one entry, which
        // shows the first spelling met.
        auto [at, added] = index_.emplace(key, int32_t(values.size()));
        if (added) {
            values.push_back({text, false});
            keys.push_back(std::move(key));
        }
        // An entry is checked when any node with that value is available.
        if (n.getavailable()) values[std::size_t(at->second)].checked = true;
    }
    // The upper-case keys are distinct, so their byte order is the one order there is.
    std::vector<int32_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int32_t(i);
    std::sort(order.begin(), order.end(), [&keys](int32_t a, int32_t b) {
        return keys[std::size_t(a)] < keys[std::size_t(b)];
    });
    std::vector<tcheckentry> sorted;
    sorted.reserve(values.size());
    for (int32_t k : order) {
        // index_ is rewritten to the sorted positions. Nodes "b", "A", "a" give the entries "b"
        // then "A", which sort to "A" at 0 and "b" at 1.
        index_[keys[std::size_t(k)]] = int32_t(sorted.size());
        sorted.push_back(std::move(values[std::size_t(k)]));
    }
    values = std::move(sorted);
}

int32_t tnodeselector::findvalue(const std::string& text) const {
    const auto at = index_.find(upper(text));
    return at == index_.end() ? -1 : at->second;
}

void tnodeselector::NS_Apply() {
    double max = smallestsingle, min = largestsingle;
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& n = *graph.node(i);
        if (!n.alive) continue;
        const std::string text = n.getattrib(attribute);
        const int32_t k = findvalue(text);
        if (k < 0) continue;
        const tcheckentry& entry = values[std::size_t(k)];
        // A node whose text differs from the listed spelling only in case is found but never
        // changed by a mode: with "A" listed, a node "a" keeps its active flag.
        const bool same = text == entry.text;
        // New mode copies the check, and mode can only turn nodes off, and or mode can only turn
        // them on.
        switch (mode) {
            case newmode:
                if (same) n.active = entry.checked;
                break;
            case andmode:
                if (n.active && same) n.active = entry.checked;
                break;
            case ormode:
                if (same && entry.checked) n.active = true;
                break;
        }
        if (!n.active) continue;
        // Partition numbers are the 1-based sorted positions, so colours and shapes follow the
        // list order.
        if (bycolor) n.color = partitioncolor(k + 1);
        if (byshape) n.shape = partitionshape(k + 1);
        if (autolabel) n.labeltext = trim(text);
        if (bysize) {
            // The default 1E38 marks a non-number, and the v < 1E37 test keeps such values out of
            // the range.
            const double v = double(getfloatdef(text, 1E38));
            if (v < 1E37) {
                max = std::max(max, v);
                min = std::min(min, v);
            }
        }
    }
    shownodecount();
    showtiecount();
    if (bysize) {
        // With zerobase set, sizes scale from 0 instead of from the smallest value.
        if (zerobase) min = 0;
        for (int32_t i = 1; i <= graph.np; ++i) {
            tnode& n = *graph.node(i);
            if (!n.alive || !n.active) continue;
            // When every value is equal or none is a number, each active node gets the default
            // nodesize.
            if (max - min <= 0) {
                n.size = nodesize;
                continue;
            }
            const double v = double(getfloatdef(n.getattrib(attribute), 1E38));
            // Sizes run from 4 to 34: with min 0 and max 10, a value of 5 gives 19.
            if (v < 1E37) n.size = int32_t(std::nearbyint((v - min) * 30 / (max - min))) + 4;
        }
    }
    graph.draw(true);
    messages().processevents();
}

void tnodeselector::ns_reset() {
    attributes.clear();
    attribute = -1;
    values.clear();
    index_.clear();
}

void tnodeselector::NS_ComboBox1Change(int32_t index) {
    // An index of -1, meaning no selection, becomes the first attribute.
    attribute = index >= 0 ? index : 0;
    NS_setcheckboxes();
    stepindex = -1;
    NS_Apply();
}

void tnodeselector::NS_CheckListBox1Click() {
    NS_Apply();
}

void tnodeselector::NS_AllButton() {
    for (tcheckentry& e : values) e.checked = true;
    NS_Apply();
}

void tnodeselector::NS_InverseButton() {
    for (tcheckentry& e : values) e.checked = !e.checked;
    NS_Apply();
}

void tnodeselector::NS_StepButton() {
    if (values.empty()) return;
    // Checks only the value at stepindex, wrapping to the first value after the last.
    if (++stepindex >= int32_t(values.size())) stepindex = 0;
    for (std::size_t i = 0; i < values.size(); ++i) values[i].checked = int32_t(i) == stepindex;
    NS_Apply();
}

void tnodeselector::NS_CumStepButton() {
    if (values.empty()) return;
    if (++stepindex >= int32_t(values.size())) stepindex = 0;
    // Cumulative: with three values, the steps check the first, then the first two, then all
    // three, then only the first again.
    for (std::size_t i = 0; i < values.size(); ++i) values[i].checked = int32_t(i) <= stepindex;
    NS_Apply();
}

void tnodeselector::NS_pDichBtn() {
    float cutoff = 0;
    // An unreadable cutoff leaves the checks unchanged and applies nothing.
    if (parsesingle(cutofftext, cutoff, false, 0) != 0) return;
    for (tcheckentry& e : values) {
        float value = 0;
        // A missing value (the loaders' "?", "NA", "") is no number to compare.
        const bool number = parsesingle(e.text, value, false, 0) == 0 && value < 1E37f;
        // Here opindex goes to compares 0-based: with > and cutoff 5, "7" is checked, while "3"
        // and "NA" are not.
        e.checked = number && compares(value, opindex, cutoff);
    }
    NS_Apply();
}

void tnodeselector::NS_pcutoffKeyPress(char key) {
    if (key == 13) NS_Apply();
}

void tnodeselector::ns_color(bool checked) {
    bycolor = checked;
    NS_Apply();
}

void tnodeselector::ns_Size(bool checked) {
    bysize = checked;
    NS_Apply();
}

void tnodeselector::pZeroBase(bool checked) {
    zerobase = checked;
    NS_Apply();
}

void tnodeselector::ns_Shape(bool checked) {
    byshape = checked;
    NS_Apply();
}

void tnodeselector::pAutoLabel(bool checked) {
    autolabel = checked;
    NS_Apply();
}

void tnodeselector::ControlDeleteButton() {
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& n = *graph.node(i);
        // Nodes that are not available become dead, and NS_Apply skips them from then on; no
        // redraw happens here.
        if (!n.getavailable()) n.alive = false;
    }
    plainmessage("Nodes \"permanently\" deleted. Need to press ~Del button to restore them.");
}

}  // namespace gravlin
