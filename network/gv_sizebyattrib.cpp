/*
 * Sizes nodes, labels, rims, lines or arrowheads in proportion to an attribute or relation, and
 * also sets shapes and label texts from attribute values. tsizebyattrib::apply runs the steps in
 * order: getattributevalues fills v, getstats sets the value bounds and size bounds, an optional
 * reversal follows, and then scaledvalue maps each present value into pmin..pmax and hands it to
 * setsize. Each class here defines setsize for its own member, and the line classes also define
 * their own member count, availability and value reading. In v, slot 0 is unused and 1E38 means
 * missing. The label functions move texts between the nodes and a two-column grid.
 */
#include "network/gv_sizebyattrib.h"

#include <algorithm>
#include <cmath>

#include "datasets/tgridmodel.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustats.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Any value at or above 1E37 counts as missing, so this marker never passes present().
constexpr double missing = 1E38;

bool present(double x) {
    return x < 1E37;
}

// A node of the network; null outside 1..np.
tnode* nodeat(int32_t i) {
    return graph.node(i);
}

// n clamped into the Integer range, so that bounds typed at the extremes cannot overflow.
int32_t clampint(int64_t n) {
    return int32_t(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- Size family
// ----------------------------------------------------------------------------------

void tsizebyattrib::apply(int32_t index) {
    // A negative index means no attribute is chosen, so nothing changes and nothing is drawn.
    if (index < 0) return;
    getattributevalues(index);
    getstats();
    const int32_t n = membercount();
    // Reversal mirrors values within the same bounds: with amin 2 and amax 10, 3 becomes 9 and 10
    // becomes 2, so the order flips while the size range stays the same.
    if (reversevalues) {
        // Missing values stay missing: reversed they would pass for huge negative numbers.
        for (int32_t i = 1; i <= n; ++i) {
            if (memberavailable(i) && present(v[std::size_t(i)]))
                v[std::size_t(i)] = amax - v[std::size_t(i)] + amin;
        }
    }
    for (int32_t i = 1; i <= n; ++i) {
        if (memberavailable(i) && present(v[std::size_t(i)]))
            setsize(i, scaledvalue(0, v[std::size_t(i)]));
    }
    graph.draw(true);
}

std::vector<std::string> tsizebyattrib::fillattributebox() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < graph.alist.count(); ++i) names.push_back(graph.alist[i]);
    return names;
}

void tsizebyattrib::getattributevalues(int32_t index) {
    attrib = index;
    // Every member starts missing; unavailable nodes and non-numeric texts stay that way.
    v.assign(std::size_t(graph.np) + 1, missing);
    bool anynumber = false;
    for (int32_t i = 1; i <= graph.np; ++i) {
        double x = 0;
        // A single number on any available node makes the attribute numeric, and the other texts
        // then stay missing rather than being rank coded.
        if (graph.nodeavail(i) && trystrtofloat(nodeat(i)->getattrib(attrib), x)) {
            v[std::size_t(i)] = x;
            anynumber = true;
        }
    }
    if (anynumber) return;
    // Rank coding: sizes follow the alphabetical order of the texts.
    tvaluegroups groups;
    getnodevalues(graph, attrib, groups);
    for (int32_t k = 0; k < groups.count(); ++k) {
        for (int32_t i : groups.members(k)) v[std::size_t(i)] = k;
    }
}

void tsizebyattrib::getstats() {
    tunivariate stats;
    for (int32_t i = 1; i <= membercount(); ++i) {
        if (memberavailable(i)) stats.addcase(v[std::size_t(i)]);
    }
    stats.calc();
    amin = double(stats.min());
    amax = double(stats.max());
    arange = amax - amin;
    // The defaults 20 and 4 apply when the texts are not integers; the line classes set their own
    // texts in their constructors.
    pmax = getintdef(maxsizetext, 20);
    pmin = getintdef(minsizetext, 4);
    prange = clampint(int64_t(pmax) - pmin);
}

int32_t tsizebyattrib::scaledvalue(int32_t def, double x) const {
    if (!present(x)) return def;
    // When every value is equal, or the range is not a number, every member gets the smallest
    // size.
    if (!(arange > 0)) return pmin;
    // The span in wide arithmetic: prange cannot hold it for bounds typed at the extremes.
    const double span = double(int64_t(pmax) - pmin);
    // Example: pmin 4, pmax 20, amin 0, amax 10 and x 5 give llrint(16 * 0.5) = 8, plus 4 gives
    // 12.
    return clampint(std::llrint(span * ((x - amin) / arange)) + pmin);
}

int32_t tsizebyattrib::membercount() const {
    return graph.np;
}

bool tsizebyattrib::memberavailable(int32_t i) const {
    return graph.nodeavail(i);
}

void tsizebyattrib::setsize(int32_t i, int32_t size) {
    nodeat(i)->size = size;
}

void tlabelsizebyattrib::setsize(int32_t i, int32_t size) {
    nodeat(i)->font.size = size;
}

void trimsizebyattrib::setsize(int32_t i, int32_t size) {
    nodeat(i)->rimsize = size;
}

tlinesizebyrelation::tlinesizebyrelation() {
    minsizetext = "1";
    maxsizetext = "7";
}

std::vector<std::string> tlinesizebyrelation::fillattributebox() const {
    std::vector<std::string> names;
    for (int32_t r = 0; r < graph.rlist.count(); ++r) names.push_back(graph.rlist[r]);
    return names;
}

void tlinesizebyrelation::getattributevalues(int32_t index) {
    // Box items start at 0 while relations start at 1, so item 0 reads relation 1.
    attrib = index + 1;
    v.assign(std::size_t(graph.nl) + 1, missing);
    for (int32_t i = 1; i <= graph.nl; ++i) {
        // An available link takes its relation value as it is, which may itself be missing and is
        // then skipped by apply.
        if (graph.linkavail(i)) v[std::size_t(i)] = graph.getrelationvalue(i, attrib);
    }
}

int32_t tlinesizebyrelation::membercount() const {
    return graph.nl;
}

bool tlinesizebyrelation::memberavailable(int32_t i) const {
    return graph.linkavail(i);
}

void tlinesizebyrelation::setsize(int32_t i, int32_t size) {
    TLink& link = *graph.link(i);
    // The head keeps its proportion to the line: headsize 8 at width 2 becomes 16 at width 4. A
    // width of 0 skips this step, which avoids dividing by zero.
    if (changeheadsize && link.size > 0)
        link.headsize = clampint(std::llrint(double(link.headsize) * size / link.size));
    link.size = size;
}

theadsizebyrelation::theadsizebyrelation() {
    minsizetext = "8";
    maxsizetext = "16";
}

void theadsizebyrelation::setsize(int32_t i, int32_t size) {
    graph.link(i)->headsize = size;
}

// ---- Shapes by attribute
// ----------------------------------------------------------------------------

tshape presetshape(int32_t k) {
    // The preset shapes cycle every eleven groups, so group 13 gets shape 2.
    return tshape(k % 11);
}

void applyshapes(const tvaluegroups& groups, const std::vector<tshape>& shapes) {
    // Only as many groups as there are shapes are used; nodes in the remaining groups keep their
    // shapes.
    const int32_t n = std::min(groups.count(), int32_t(shapes.size()));
    for (int32_t k = 0; k < n; ++k) {
        for (int32_t i : groups.members(k)) {
            if (tnode* p = nodeat(i)) p->shape = shapes[std::size_t(k)];
        }
    }
    graph.draw(true);
}

void setpartitionshapefromhint(const std::string& hint, tshape shape) {
    int32_t n = 0;
    // A hint that is not an integer changes nothing.
    if (valinteger(hint, n) != 0) return;
    // The slot wraps into 0..9, negatives included: 12 goes to slot 2 and -3 to slot 7.
    partitionshapes[std::size_t(((n % 10) + 10) % 10)] = shape;
}

// ---- Label texts and label sizes ----------------------------------------------------------------

std::vector<std::string> attributelabels(const TGraph& g, int32_t a, int32_t d) {
    // The vector is indexed by node from 1. Unavailable nodes, and every node when a is out of
    // range, keep an empty label.
    std::vector<std::string> labels(std::size_t(g.np) + 1);
    if (a < 0 || a >= g.alist.count()) return labels;
    bool numeric = true;
    // Numbers are used only when every available node's text is a number; the first text that is
    // not stops the scan, and then all labels are the raw texts.
    for (int32_t i = 1; i <= g.np && numeric; ++i) {
        if (g.nodeavail(i)) numeric = isnumber(g.node(i)->getattrib(a));
    }
    for (int32_t i = 1; i <= g.np; ++i) {
        if (!g.nodeavail(i)) continue;
        const std::string text = g.node(i)->getattrib(a);
        // The value is read by the same point-only rule that judged it a number: the
        // separator-following conversion would turn "1.5" into a missing value under ",".
        long double value = 1E38L;
        if (numeric) valreal(text, value);
        labels[std::size_t(i)] = trim(numeric ? realstr(value, 0, d) : text);
    }
    return labels;
}

void fillnodelabelgrid(tgridmodel& grid) {
    // Row 0 holds the header and column 0 holds the keys. The label cells of unavailable nodes
    // stay empty after clearing.
    grid.clearcells();
    grid.setRowCount(graph.np + 1);
    grid.setColCount(2);
    grid.setCells(1, 0, "Label");
    for (int32_t i = 1; i <= graph.np; ++i) {
        grid.setCells(0, i, nodeat(i)->key);
        if (graph.nodeavail(i)) grid.setCells(1, i, nodeat(i)->labeltext);
    }
}

void labelgridfromattribute(tgridmodel& grid, int32_t a, const std::string& decimalstext) {
    // Labels use 2 decimals when the decimals text is not an integer.
    const std::vector<std::string> labels = attributelabels(graph, a, getintdef(decimalstext, 2));
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (graph.nodeavail(i)) grid.setCells(1, i, labels[std::size_t(i)]);
    }
}

void applynodelabelgrid(const tgridmodel& grid) {
    for (int32_t i = 1; i <= graph.np; ++i) {
        // Only the rows of available nodes are read back, matching the cells the fill functions
        // wrote.
        if (graph.nodeavail(i)) nodeat(i)->labeltext = grid.Cells(1, i);
    }
    graph.draw(true);
}

void labelsizesbyattribute(int32_t a, int32_t minsize, int32_t maxsize) {
    // Any a of 0 or below gives every available node label size 10.
    if (a <= 0) {
        for (int32_t i = 1; i <= graph.np; ++i) {
            if (graph.nodeavail(i)) nodeat(i)->font.size = 10;
        }
        graph.draw(true);
        return;
    }
    std::vector<float> values(std::size_t(graph.np) + 1, 0);
    bool any = false;
    double lowest = 0, highest = 0;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (!graph.nodeavail(i)) continue;
        float x = 0;
        parsesingle(nodeat(i)->getattrib(a), x, false, 0);
        values[std::size_t(i)] = x;
        // The first available node seeds both bounds.
        if (!any || x < lowest) lowest = x;
        if (!any || x > highest) highest = x;
        any = true;
    }
    const double range = highest - lowest;
    // With a zero range (equal values, or no available nodes) the sizes stay as they were, but the
    // drawing still happens.
    if (range > 0) {
        for (int32_t i = 1; i <= graph.np; ++i) {
            if (!graph.nodeavail(i)) continue;
            // maxsize scales the offset and minsize is added afterwards: with min 8 and max 12, a
            // value at the midpoint gets round(6) + 8 = 14.
            const double scaled = double(maxsize) * (values[std::size_t(i)] - lowest) / range;
            nodeat(i)->font.size = clampint(std::llrint(scaled) + minsize);
        }
    }
    graph.draw(true);
}

}  // namespace gravlin
