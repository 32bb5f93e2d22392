// The two floating views of the network around chosen focal nodes, without their widgets. The
// ego network viewer shows the checked egos with every node within chosen geodesic distances
// from and to them; the ego/alter chart shows the members of the checked groups of one
// attribute as egos, their direct contacts as alters, and the kinds of ties between them that
// are asked for. Both switch nodes and ties of the one network on and off and redraw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/utefficientadjlist.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "network/canvas.h"
#include "network/gv_selectors.h"

namespace gravlin {

// CombinationType's item texts: "And", "Or".
extern const std::array<const char*, 2> egocombinationitems;

// ---- Ego network viewer -----------------------------------------------------------------------

class tegoviewer {
public:
    // A viewer with an empty list; Ego at 0.
    tegoviewer();

    // ---- State (what the form shows) ----
    // The available nodes (isolates too) and available ties as arcs; its row selection maps a
    // list position to a node number.
    tefficientadjlist a;
    tdsl sorted;                       // sized to the list's nodes; nothing reads it
    std::vector<tcheckentry> entries;  // CheckListBox1: position p is entry p - 1
    int32_t Ego = 0;                   // the up-down's position
    int32_t egomin = -1, egomax = 0;   // its range
    int32_t fromop = 3, toop = 3;      // FromOp, ToOp: nodeoperatoritems index ("<="); -1 none
    std::string fromvalue = "1";       // FromValue
    int32_t combination = 1;           // CombinationType: 0 "And", 1 "Or"; -1 none
    std::string tovalue = "1";         // ToValue
    bool usesize = false;              // UseSize
    std::string egosize = "14";        // EgoSize
    std::string altersize = "8";       // AlterSize
    bool usecolor = false;             // UseColor
    TColor egocolor = clBlack;         // EgoColor
    TColor altercolor = clRed;         // AlterColor

    // The form was shown: refreshdata, then run when the list has nodes, else the plain box
    // "No non-isolated nodes to work with.".
    void FormShow();
    // Rebuilds a from the network ("ERROR: Unable to build network adjacency list." when that
    // fails), sizes sorted, sets Ego's range to -1..n with position -1, refills the list and
    // forgets the distances. Whatever goes wrong on the way shows "Something went wrong. You
    // might want to exit the program and start again". O(np + nl).
    void refreshdata();
    // With list not empty: the entries become the label texts of the listed nodes in order, all
    // unchecked, and egocheck runs. An empty list leaves the entries as they are.
    void populatechecklist(const tivec& list);
    // Unchecks every entry, wraps Ego into 0..count - 1 (below to the last, above to 0) and
    // checks entry count - Ego - 1. Nothing on an empty list.
    void egocheck();
    // The distance test of one operator (nodeoperatoritems index op; false for none). An
    // unreachable pair passes ">" and ">=" whatever val is and never "=", "<=" or "<".
    static bool isvalid(int32_t op, int32_t dist, int32_t val, bool reachable);
    // Each checked entry's node becomes active, each unchecked one's inactive, with the ego or
    // alter size (when usesize and the text is an integer) and colour (when usecolor); then,
    // for every ego e and every other position j, j's node becomes active when the FROM test
    // holds for d(e, j) and (And) or (Or) the TO test for d(j, e), the values read as integers
    // (1 when a text is none); then a full redraw. Positions naming no node of the network
    // (after it shrank) are skipped. O(egos x (n + arcs)).
    void run();

    // ---- Buttons ----
    // "Clr" and "All": every entry unchecked (checked), then run.
    void ClrBtnClick();
    void AllBtnClick();
    // Ego's up arrow (Ego + 1) and down arrow (Ego - 1) within its range, then egocheck and
    // run; nothing with an empty list.
    void EgoClick(bool up);
    // "Refresh": refreshdata, then run.
    void RefreshBtnClick();
    // A value edit changed: kept, and run when text is an integer.
    void FromValueChange(const std::string& text);
    void ToValueChange(const std::string& text);

    // ---- Distances ----
    // Row ego and column ego of the all-pairs distance table of a (n for unreachable pairs):
    // from[j] = d(ego, j) and to[j] = d(j, ego) for j = 1..n. Two breadth-first searches, kept
    // until refreshdata (within a memory budget). O(n + arcs) when not kept.
    struct egodistances {
        tivec from;
        tivec to;
    };
    const egodistances& distancesof(int32_t ego);

private:
    void checkall(bool checked);
    bool checked(int32_t p) const;
    // The network node at list position p; 0 when it names none of the network now.
    int32_t nodeat(int32_t p) const;
    void markpositions(int32_t from, int32_t to);
    void valuechanged(std::string& value, const std::string& text);

    tefficientadjlist reversed_;  // a with every arc turned round
    std::unordered_map<int32_t, egodistances> distances_;
};

// ---- Ego/alter chart --------------------------------------------------------------------------

class tquorlschart {
public:
    // ---- State (what the form shows) ----
    tbvec isego, isalter;               // per node number
    int32_t stepindex = -1;             // the group the step buttons stand on; -1 none
    tbvec nodeavail, linkavail;         // availability when the form was last activated
    int32_t attr = -1;                  // ComboBox1's index: a position in alist; -1 none
    std::vector<tcheckentry> groups;    // CheckListBox1
    bool amongalters = true;            // pAmongAlters
    bool amongegos = true;              // pAmongEgos
    bool egos2alters = true;            // pEgos2Alters
    bool alters2egos = true;            // pAlters2egos
    bool colornodes = true;             // pColorNodes

    // Whether the combo's items no longer equal the attribute names.
    static bool variableshavechanged(const std::vector<std::string>& items);
    // stepindex := -1 and no attribute chosen (the form refills the combo with the names).
    void refreshcontents();
    // The snapshots of node and tie availability. False when they cannot be had.
    bool takesnapshots();
    // An attribute chosen (index; -1 for none): stepindex := -1, and setcheckboxes for a choice.
    void ComboBox1Change(int32_t index);
    // The groups become the distinct texts of attribute attr over all nodes, each checked when
    // one of its nodes is available, sorted ignoring case (equal keys in first-appearance
    // order). O(np + groups log groups).
    void setcheckboxes();

    // "a" all checked, "i" every check inverted, then apply.
    void AllButtonClick();
    void InverseButtonClick();
    // "s": only the group after stepindex checked (wrapping to the first); "+": the groups up to
    // the one after stepindex checked (wrapping to the first). Then apply; nothing at all
    // without groups.
    void StepButtonClick();
    void CumStepButtonClick();

    // Every node active and hidden; nodes available at activation whose text of attr equals a
    // group's exactly become egos or not by its check, shown by it, black when recolouring;
    // each tie available at activation is hidden, then shown ego-ego, ego-alter or alter-ego
    // as the boxes say, the non-ego end of an ego tie becoming a shown (red) alter; a second
    // pass shows ties between alters when asked; then a full redraw. Snapshot entries beyond
    // the network's nodes or ties now are skipped. O(np + nl + groups).
    void apply();

private:
    void setchecks(int32_t upto, bool cumulative);
    // Node i becomes a shown alter, red when recolouring.
    void makealter(int32_t i);
    // Tie k (its end numbers, 0 for none) hidden, then shown as its ends' roles and the boxes
    // say; the non-ego end of a tie with one ego end becomes an alter.
    void showegotie(int32_t k, std::pair<int32_t, int32_t> ends);
};

}  // namespace gravlin
