// What the main window's small dialogs do to the one network, without their widgets: the
// multi-relation selector's apply, the simple ego view, symmetrizing into a new relation,
// adding links from "from" "to"value lines, and the two lists of the keep/delete dialog. The
// dialogs in ui/ show these; the menu commands that fill and read the keep/delete lists work
// on them headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gravlin {

class tnode;
class TLink;

// ---- Multi-relation selector -------------------------------------------------------------------

// The cutoff text as the selector reads it: parsesingle without a message, 0 when the text is
// no number; an empty text is a missing word and gives 1E38.
float relationcutoff(const std::string& text);

// Every alive link becomes active by the checked relations (checked[r - 1] for relation r; a
// relation beyond checked counts as unchecked) against op (1 >, 2 >=, 3 =, 4 <=, 5 <) and the
// cutoff read from cutofftext: with OR when at least one checked relation passes, with AND when
// all do (so every alive link with none checked). Then currentrel := the checked relation when
// exactly one is checked and some link is alive (else 0), currentop := op, currentcut :=
// cutofftext, and the network is drawn. Weights, colours, widths and labels stay.
// O(nl x checked).
void relationselect(const std::vector<bool>& checked, int32_t op, const std::string& cutofftext,
                    bool andmode);

// "Next" with "Reposition": the spring embedder from the current places (componentdistance,
// maxiterations, squareddistances). The older build instead refines the places in two
// dimensions, fits them to the picture, rotates them onto the places they had (Procrustes),
// puts the nodes there, fits the network to the drawing and draws.
void relationreposition();

// ---- Ego networks ------------------------------------------------------------------------------

// Node n becomes active exactly when checked[n - 1] holds (a node beyond checked counts as
// unchecked), and egostep := the last checked position (unchanged when none is). Each link
// that is active and alive widens the view by one step: a checked from-node activates its
// to-node, and a checked to-node its from-node. With distance 2, every end of an active, alive
// link whose other end is now active is activated as well. Nothing is drawn. O(np + nl).
void egoselect(const std::vector<bool>& checked, int32_t distance, int32_t& egostep);

// ---- Symmetrize --------------------------------------------------------------------------------

// The method items of the symmetrize dialog and the relation names they propose.
inline constexpr int32_t symminimum = 0;
inline constexpr int32_t symmaximum = 1;
std::string symmetrizedname(int32_t method);

// The available links made symmetric as relation name: Minimum (method 0) keeps the pairs
// linked both ways, any other method every linked pair; each kept pair gets weight 1 both
// ways, links added where absent, and a relation of that name (ignoring case) is reused.
// Returns the relation's number (0 when the relation could not be added). O(nl) with one
// index of the available links.
int32_t symmetrizeapply(int32_t method, const std::string& name);

// The current relation's valued matrix over the available nodes with each pair given the
// smaller (method 0) or the larger of its two values both ways, added as relation name.
// Returns the relation's number (0 when the matrix could not be built). O(np^2 + nl).
int32_t symmetrizeoldapply(int32_t method, const std::string& name);

// ---- Add link ----------------------------------------------------------------------------------

// The line the add-link dialog lists: from and to in double quotes, a blank between them and
// the value directly after the closing quote ("A" "B"2).
std::string addlinkline(const std::string& from, const std::string& to, const std::string& value);

// Each line's three words (quotes honoured, case kept): a new link from the node keyed from to
// the node keyed to (keys compared with case) with the value (0 when no number) as its weight
// in the last relation, when both nodes exist, the value is above 0 and the network has a
// relation. Returns the number of links added. O(lines x np).
int32_t setedges(const std::vector<std::string>& lines);

// ---- Keep/delete lists -------------------------------------------------------------------------

// One entry of a keep/delete list: its text, the node or link it stands for, and whether it is
// selected.
struct tkeepdeleteentry {
    std::string text;
    tnode* node = nullptr;
    TLink* link = nullptr;
    bool selected = false;
};

// One list of the dialog; a sorted list keeps its entries in order of their upper-case texts
// (ordinal), equal texts in arrival order.
class tkeepdeletelist {
public:
    explicit tkeepdeletelist(bool sorted) : sorted_(sorted) {}

    const std::vector<tkeepdeleteentry>& entries() const { return entries_; }
    std::vector<tkeepdeleteentry>& entries() { return entries_; }
    bool sorted() const { return sorted_; }
    int32_t count() const { return int32_t(entries_.size()); }

    // Appends the entries unselected; when sorted, each lands after the last entry of its
    // order, as inserting them one by one would leave them (one sort). O(m log m), m the new
    // count.
    void append(std::vector<tkeepdeleteentry> entries);
    // Replaces every entry at once (one sort when sorted). O(n log n).
    void fill(std::vector<tkeepdeleteentry> entries);
    void clear() { entries_.clear(); }
    void select(int32_t index, bool selected);

private:
    bool sorted_;
    std::vector<tkeepdeleteentry> entries_;
};

// The keep/delete dialog's state: the sorted "Available" list, the "Unavailable" list, which
// list has the focus and which buttons are enabled.
class tkeepdeletelists {
public:
    tkeepdeletelist SrcList{true};
    tkeepdeletelist DstList{false};
    bool includeenabled = true;   // ">"
    bool incallenabled = true;    // ">>"
    bool excludeenabled = false;  // "<"
    bool exallenabled = false;    // "<<"
    const tkeepdeletelist* focused = nullptr;

    // Both lists filled at once; the buttons follow.
    void fill(std::vector<tkeepdeleteentry> available, std::vector<tkeepdeleteentry> unavailable);

    // ">" and "<": the selected entries move to the other list, the last first, so that a
    // block arrives reversed unless the target sorts; then SetItem on the source at the first
    // selected position.
    void IncludeBtnClick();
    void ExcludeBtnClick();
    // ">>" and "<<": every entry moves in order; then SetItem on the emptied source at 0.
    void IncAllBtnClick();
    void ExcAllBtnClick();

    // Moves the selected entries of list into target, from the last to the first.
    static void MoveSelected(tkeepdeletelist& list, tkeepdeletelist& target);
    // The first selected position; -1 when none.
    static int32_t GetFirstSelection(const tkeepdeletelist& list);
    // list takes the focus and the entry at index is selected (the first for -1, the last
    // when index lies beyond it; none in an empty list); then SetButtons.
    void SetItem(tkeepdeletelist& list, int32_t index);
    // ">" and ">>" while the available list holds entries, "<" and "<<" while the other does.
    void SetButtons();

private:
    void moveone(tkeepdeletelist& source, tkeepdeletelist& target);
    void moveall(tkeepdeletelist& source, tkeepdeletelist& target);
};

}  // namespace gravlin
