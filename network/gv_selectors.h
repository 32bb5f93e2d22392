// The side panel's two selectors without their widgets. The tie selector makes ties active by
// their values in the checked relations against a cutoff and can colour, size and label them;
// the node selector makes nodes active by the checked values of one attribute and can colour,
// shape, size and label them. Each core owns its selector's state; the main window shows that
// state and forwards every click and edit to the operation named after its handler.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/canvas.h"

namespace gravlin {

// One line of a check list: its text and its check box.
struct tcheckentry {
    std::string text;
    bool checked = false;
    friend bool operator==(const tcheckentry&, const tcheckentry&) = default;
};

// The sixteen named colours a colour box offers, in its order.
struct tnamedcolor {
    const char* name;
    TColor color;
};
extern const std::array<tnamedcolor, 16> namedcolors;

// The tie selector operators' item texts, with their two leading blanks.
extern const std::array<const char*, 5> tieoperatoritems;
// The node selector operators' item texts.
extern const std::array<const char*, 5> nodeoperatoritems;

class ttieselector {
public:
    // ---- State (what the page shows) ----
    std::vector<tcheckentry> entries;       // one per relation name
    int32_t opindex = 0;                    // pOperator's item, 0..4
    std::string cutofftext = "0";           // pCutoff
    std::string incrementtext = "1";        // pIncrement
    bool andmode = false;                   // andbutton checked (else orbutton)
    TCheckBoxState linkweights = cbGrayed;  // pLinkWeights
    std::string linkwtsdectext = "1";       // pLinkWtsDec
    std::string linesizetext;               // ts_linesize
    bool selfloops = true;                  // SelfLoopsBox
    bool bywidth = false;                   // ts_width
    bool bycolor = false;                   // ts_color
    int32_t rdx = -1;                       // the entry the step buttons stand on; -1 none

    // Rebuilds the list from the network's relation names with only currentrel checked, shows
    // currentop and applies. Without relations the list empties and nothing else happens.
    void RefreshTieSelector();
    // Makes the alive ties active by the checked relations, operator and cutoff, sets their
    // weights, labels, colours and widths as the options say, shows the count of ties made
    // active, writes currentrel, currentop and currentcut back and draws. O(nl x checked).
    void ts_apply();
    // Empties the list.
    void ts_reset();

    // ---- Buttons and edits ----
    // "Dn" and "Up": only the next (previous) entry checked, wrapping around; apply. Nothing
    // with an empty list.
    void StepButton();
    void ts_UpBtn();
    // "Cl": none checked, apply, rdx -1. "All": all checked, rdx -1, apply.
    void ts_ClearBtn();
    void ts_AllBtn();
    // A check box of the list was clicked (its new state already in entries): rdx := item.
    void CheckListBox1ClickCheck(int32_t item);
    // The operator item chosen; item is the list's current entry.
    void pOperatorChange(int32_t index, int32_t item);
    // A character typed into the cutoff edit: Enter (13) applies.
    void pCutoffKeyPress(char key);
    // The cutoff stepped up or down by the increment; with either not a number, the message
    // and nothing else (the older build reads them as 0 instead, silently).
    void ts_plusbtn();
    void ts_minusbtn();
    // Validates the increment: not a number shows the conversion error and resets it to "1".
    void pIncrementExit();
    // The label box was clicked (its new state already in linkweights): apply unless grey.
    void pLinkWeights();
    // linklabeldecimals := text as an integer, then apply unless the label box is grey.
    // Throws std::runtime_error "Not a valid integer: " + text for other text.
    void pLinkWtsDecChange(const std::string& text);
    void ts_color(bool checked);
    void ts_width(bool checked);
    void SelfLoopsBox(bool checked);
    // Every available tie takes color; draw.
    void ColorBox1Select(TColor color);
    // A positive whole number sizes every available tie and becomes linksize; draw.
    void ts_linesizeChange(const std::string& text);
    // Asks for a relation name; the available ties get 1 in it, the others 0 (a name that
    // matches one ignoring case overwrites that relation); then the refresh. A blank name is
    // refused with a message and asked for again; Cancel changes nothing.
    void SaveAsNewRelationBtn();

private:
    void stepby(int32_t delta);
    void stepcutoff(int32_t sign);
    void checkall(bool checked);
};

class tnodeselector {
public:
    // ---- State ----
    std::vector<std::string> attributes;  // NS_ComboBox1's items
    int32_t attribute = -1;               // the chosen one; -1 none
    std::vector<tcheckentry> values;      // NS_CheckListBox1
    int32_t opindex = 0;                  // NS_pOperator
    std::string cutofftext = "0";         // NS_pcutoff
    enum tmode { newmode, andmode, ormode };
    tmode mode = newmode;    // pns_new, pns_and, pns_or
    bool bycolor = false;    // ns_color
    bool bysize = false;     // ns_Size
    bool zerobase = false;   // pZeroBase
    bool byshape = false;    // ns_Shape
    bool autolabel = false;  // pAutoLabel
    int32_t stepindex = -1;

    // Refills the attribute list (keeping a choice still in range, else the first) and the
    // value list; no apply. Without attribute names both lists empty.
    void NS_RefreshButton();
    // The distinct texts (ignoring case, first spelling kept) of the chosen attribute over all
    // nodes, sorted by their upper case; an entry is checked when an available node holds it.
    // O(np) lookups plus one sort.
    void NS_setcheckboxes();
    // Sets each alive node's activity from its entry's check as the mode says; the active ones
    // are coloured, shaped, labelled and sized as the options say. Shows both counts, draws and
    // lets pending events run.
    void NS_Apply();
    // Empties both lists.
    void ns_reset();

    // ---- Buttons ----
    void NS_ComboBox1Change(int32_t index);
    // A check in the value list changed (its new state already in values).
    void NS_CheckListBox1Click();
    void NS_AllButton();
    void NS_InverseButton();
    // "s": only the next entry checked. "c": entries up to the next checked. Wrap around;
    // nothing with an empty list.
    void NS_StepButton();
    void NS_CumStepButton();
    // "!": the entries whose number passes the comparison with the cutoff are checked, the
    // others (not numbers, missing values) unchecked; apply. A cutoff that is no number does
    // nothing.
    void NS_pDichBtn();
    void NS_pcutoffKeyPress(char key);
    void ns_color(bool checked);
    void ns_Size(bool checked);
    void pZeroBase(bool checked);
    void ns_Shape(bool checked);
    void pAutoLabel(bool checked);
    // "^D": the nodes not available die; the message; nothing drawn.
    void ControlDeleteButton();

    // The entry holding text (ignoring case); -1 when none.
    int32_t findvalue(const std::string& text) const;

private:
    std::unordered_map<std::string, int32_t> index_;  // upper-case text -> entry
};

// The "^D" button's hint.
extern const char* const controldeletehint;

}  // namespace gravlin
