// Node and line looks from the values of one attribute or one relation, without their windows:
// the size family (symbol sizes, label font sizes, rim widths, line widths and arrowhead sizes
// scaled between two bounds), the shapes chosen per distinct attribute value, the label texts
// taken from an attribute, and the older label font sizes. Every operation works on the one
// network, `graph`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/gv_colorsbyattrib.h"
#include "network/ushape.h"

namespace gravlin {

class tgridmodel;

// ---- Size family --------------------------------------------------------------------------------

// Sizes from an attribute's values: the base writes node sizes; the subclasses choose what they
// read and write. The form's inputs are set before apply.
class tsizebyattrib {
public:
    double arange = 0, amin = 0, amax = 0;   // of the values read
    int32_t prange = 0, pmin = 0, pmax = 0;  // of the sizes
    int32_t attrib = -1;                     // attribute index, relation number for lines
    std::vector<double> v;                   // 1..members; 1E38 is missing

    std::string minsizetext = "4";   // Minsize
    std::string maxsizetext = "24";  // Maxsize
    bool reversevalues = false;      // ReverseValues

    virtual ~tsizebyattrib() = default;

    // Reads the values of choice index (index -1, nothing chosen, changes nothing), takes the
    // statistics, reverses the present values when asked, and gives each available member with
    // a present value its scaled size; then draws. O(members + distinct texts log).
    virtual void apply(int32_t index);
    // The names the chooser lists: the attribute names.
    virtual std::vector<std::string> fillattributebox() const;
    // The values of attribute index into v for the available nodes, as numbers in the
    // separator-following conversion; when no available node holds a number, each takes the
    // rank of its text among the distinct texts instead.
    virtual void getattributevalues(int32_t index);
    // amin, amax, arange over the available members' present values; pmax := maxsizetext as
    // an integer (20 when none), pmin := minsizetext (4 when none), prange := pmax - pmin.
    virtual void getstats();
    // def for a missing x; else pmin + prange scaled by x's place in amin..amax, rounded half
    // to even; pmin when the range is not positive.
    virtual int32_t scaledvalue(int32_t def, double x) const;
    // The chooser's prompt.
    virtual std::string prompt() const { return "Select Attribute:"; }

protected:
    virtual int32_t membercount() const;
    virtual bool memberavailable(int32_t i) const;
    // Writes size into member i's field.
    virtual void setsize(int32_t i, int32_t size);
};

class tsymbolsizebyattrib : public tsizebyattrib {};

class tlabelsizebyattrib : public tsizebyattrib {
protected:
    void setsize(int32_t i, int32_t size) override;
};

class trimsizebyattrib : public tsizebyattrib {
protected:
    void setsize(int32_t i, int32_t size) override;
};

// Line widths from the weights of relation index + 1; with changeheadsize each head is scaled
// by new width / old width (rounded half to even) when the old width is above 0.
class tlinesizebyrelation : public tsizebyattrib {
public:
    bool changeheadsize = true;  // ChangeHeadSize

    tlinesizebyrelation();
    std::vector<std::string> fillattributebox() const override;
    void getattributevalues(int32_t index) override;
    std::string prompt() const override { return "Select Relation:"; }

protected:
    int32_t membercount() const override;
    bool memberavailable(int32_t i) const override;
    void setsize(int32_t i, int32_t size) override;
};

// Arrowhead sizes from the weights of a relation.
class theadsizebyrelation : public tlinesizebyrelation {
public:
    theadsizebyrelation();

protected:
    void setsize(int32_t i, int32_t size) override;
};

// ---- Shapes by attribute ------------------------------------------------------------------------

// The shape the chooser of the k-th value (from 1) starts with: the shape of code k mod 11.
tshape presetshape(int32_t k);
// Each member of value k (from 0) gets shapes[k]; values beyond shapes and node numbers outside
// 1..np (a network changed since the grouping) are passed by. Draws. O(members).
void applyshapes(const tvaluegroups& groups, const std::vector<tshape>& shapes);

// The hidden template chooser's choice: shape into partitionshapes at hint mod 10 (the
// non-negative remainder); a hint that is no integer does nothing.
void setpartitionshapefromhint(const std::string& hint, tshape shape);

// ---- Label texts and label sizes ----------------------------------------------------------------

// The label text attribute a gives each available node of g, entries 1..np (others ""; all ""
// for an a outside the names): when every available node's text is a number, that number with
// d decimals; otherwise the text; trimmed either way. TGraph::labelbyattrib writes these. O(np).
std::vector<std::string> attributelabels(const TGraph& g, int32_t a, int32_t d);
// The label dialog's grid: np + 1 rows, two columns, "Label" over column 1, row i node i's key
// and, when available, its label text.
void fillnodelabelgrid(tgridmodel& grid);
// Column 1 of each available node's row := the label text attribute a gives it
// (attributelabels) with decimalstext as an integer (2 when none) decimals.
void labelgridfromattribute(tgridmodel& grid, int32_t a, const std::string& decimalstext);
// Each available node's label := column 1 of its row (empty beyond the grid); draws.
void applynodelabelgrid(const tgridmodel& grid);

// The older label font sizes: a <= 0 gives every available node size 10; otherwise values by
// parsesingle (an unreadable one counts 0) scaled as round(maxsize * (value - lowest) / range)
// + minsize when the range is positive. Draws.
void labelsizesbyattribute(int32_t a, int32_t minsize, int32_t maxsize);

}  // namespace gravlin
