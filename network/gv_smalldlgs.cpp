/*
 * Carries out the small dialogs' actions on the one network, graph. The relation and ego selectors
 * set active flags on links and nodes, the symmetrize functions and setedges add a relation or
 * links, and tkeepdeletelists moves entries between a sorted and an unsorted tkeepdeletelist. The
 * list moves need one order of calls: read the first selected position before MoveSelected clears
 * the selection, then SetItem reselects and SetButtons follows the new counts. relationselect ends
 * by drawing, while egoselect leaves drawing to its caller.
 */
#include "network/gv_smalldlgs.h"

#include <algorithm>
#include <vector>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uparser.h"
#include "lib/utefficientadjlist.h"
#include "lib/usmatrix.h"
#include "lib/utsmat.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/ug2procrustes.h"
#include "network/utgraph2.h"

namespace gravlin {

// ---- Multi-relation selector -------------------------------------------------------------------

float relationcutoff(const std::string& text) {
    float cutoff = 0;
    parsesingle(text, cutoff, false, 0);
    return cutoff;
}

void relationselect(const std::vector<bool>& checked, int32_t op, const std::string& cutofftext,
                    bool andmode) {
    const float cutoff = relationcutoff(cutofftext);
    std::vector<int32_t> relations;
    // Relations past graph.nr are ignored, as are those past checked. With five checked entries in
    // a network of three relations, only relations 1..3 are looked at.
    const int32_t last = std::min(int32_t(checked.size()), graph.nr);
    for (int32_t r = 1; r <= last; ++r)
        if (checked[std::size_t(r - 1)]) relations.push_back(r);
    bool anyalive = false;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink& l = *graph.link(k);
        // Dead links keep their active flag and do not count toward anyalive.
        if (!l.alive) continue;
        anyalive = true;
        int32_t passed = 0;
        for (int32_t r : relations) passed += l.istie(r, op, cutoff) ? 1 : 0;
        // With no relation checked, passed and the size are both 0. AND then makes every alive
        // link active, and OR makes every one inactive.
        l.active = andmode ? passed == int32_t(relations.size()) : passed > 0;
    }
    graph.currentrel = relations.size() == 1 && anyalive ? relations[0] : 0;
    graph.currentop = op;
    graph.currentcut = cutofftext;
    graph.draw(true);
}

void relationreposition() {
    if (!olderbuild) {
        springembedding(true, componentdistance, maxiterations, squareddistances);
        return;
    }
    smatrix previous, crd, rotated;
    previous.allocsize(graph.np, 2);
    graph.xy2crd(previous, 2);
    // The refinement works on a copy, so previous stays intact as the target that the refined
    // places are rotated back onto.
    crd.copy(previous);
    refinecoordinates(crd, 0, 2);
    fitsmatrixtoimage(crd, true);
    procrustes(rotated, previous, crd);
    graph.crd2xy(rotated);
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
}

// ---- Ego networks ------------------------------------------------------------------------------

namespace {

bool checkedat(const std::vector<bool>& checked, int32_t position) {
    return position >= 0 && position < int32_t(checked.size()) && checked[std::size_t(position)];
}

// A link that can widen an ego view: active and alive (a deleted tie never does), with ends.
TLink* egolink(int32_t k) {
    TLink* l = graph.link(k);
    return l != nullptr && l->active && l->alive && l->f != nullptr && l->t != nullptr ? l
                                                                                        : nullptr;
}

}  // namespace

void egoselect(const std::vector<bool>& checked, int32_t distance, int32_t& egostep) {
    for (int32_t n = 1; n <= graph.np; ++n) {
        const bool on = checkedat(checked, n - 1);
        graph.node(n)->active = on;
        if (on) egostep = n - 1;
    }
    // This pass tests the checked positions, not the active flags set above, so it reaches exactly
    // one step whatever the order of the links. A node's ID picks its position in checked.
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = egolink(k);
        if (l == nullptr) continue;
        if (checkedat(checked, l->f->ID - 1)) l->t->active = true;
        if (checkedat(checked, l->t->ID - 1)) l->f->active = true;
    }
    if (distance != 2) return;
    // Ends are gathered first and activated only after the pass. Along a chain 1-2-3-4 with 1
    // checked, step one gives 1 and 2, and this pass adds 3 but not 4, because 3 is still inactive
    // when link 3-4 is seen.
    std::vector<tnode*> collected;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink* l = egolink(k);
        if (l == nullptr) continue;
        if (l->f->active) collected.push_back(l->t);
        if (l->t->active) collected.push_back(l->f);
    }
    for (tnode* n : collected) n->active = true;
}

// ---- Symmetrize --------------------------------------------------------------------------------

std::string symmetrizedname(int32_t method) {
    return method == symminimum ? "MinSym" : "MaxSym";
}

int32_t symmetrizeapply(int32_t method, const std::string& name) {
    tefficientadjlist adj;
    adj.allocate(graph.np, graph.np, 1, true, true);
    // Availability does not change while the pairs are collected, so the index answers as
    // findlink would, without a pass over every link per link.
    const linkindex index(graph);
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        // Under Minimum, a link whose reverse t to f is not among the available links adds
        // nothing, so a one-way tie drops out.
        if (method == symminimum && index.find(t, f) == 0) continue;
        adj.addedge(t, f);
    }
    if (!graph.addrelation(name, adj)) return 0;
    return graph.getrelationid(name, false);
}

int32_t symmetrizeoldapply(int32_t method, const std::string& name) {
    tsmat mat;
    if (!graph.buildvaluedmatrix(mat, graph.currentrel, sy_none)) return 0;
    for (int32_t i = 1; i <= mat.nr; ++i) {
        // j < i visits each unordered pair once and leaves the diagonal alone. Values 3 and 5
        // become 3 both ways under Minimum and 5 under any other method.
        for (int32_t j = 1; j < i; ++j) {
            const long double a = mat.fget(i, j), b = mat.fget(j, i);
            const long double v = method == symminimum ? std::min(a, b) : std::max(a, b);
            mat.fput(i, j, v);
            mat.fput(j, i, v);
        }
    }
    if (!graph.addrelation(name, mat)) return 0;
    return graph.getrelationid(name, false);
}

// ---- Add link ----------------------------------------------------------------------------------

std::string addlinkline(const std::string& from, const std::string& to,
                        const std::string& value) {
    return "\"" + from + "\" \"" + to + "\"" + value;
}

int32_t setedges(const std::vector<std::string>& lines) {
    int32_t added = 0;
    for (const std::string& line : lines) {
        // A fresh parser per line means each line is read from its own start.
        parser p;
        // Keys compare with case.
        p.uppercase = false;
        p.setbuffer(line);
        const std::string from = p.nexttoken();
        const std::string to = p.nexttoken();
        const float value = float(getfloatdef(p.nexttoken(), 0));
        const int32_t i = graph.findid(from, false);
        const int32_t j = graph.findid(to, false);
        // A link to no node could never be drawn or used; without a relation it has no weight.
        if (i == 0 || j == 0 || !(value > 0) || graph.nr < 1) continue;
        // graph.nr is the last relation, and only a positive link number returned by addlink
        // counts as added.
        if (graph.addlink(i, j, graph.nr, value) > 0) ++added;
    }
    return added;
}

// ---- Keep/delete lists -------------------------------------------------------------------------

namespace {

// The sorted list's order: upper-case texts by ordinal.
bool textbefore(const tkeepdeleteentry& a, const tkeepdeleteentry& b) {
    return upper(a.text) < upper(b.text);
}

}  // namespace

void tkeepdeletelist::append(std::vector<tkeepdeleteentry> entries) {
    const std::size_t first = entries_.size();
    entries_.reserve(first + entries.size());
    for (tkeepdeleteentry& e : entries) {
        // Arrivals always start unselected, so a moved block is not left selected in its new list.
        e.selected = false;
        entries_.push_back(std::move(e));
    }
    // The entries already held come first and equal texts keep their arrival order, so one
    // stable sort leaves what inserting each after the last of its order would.
    if (sorted_ && first < entries_.size())
        std::stable_sort(entries_.begin(), entries_.end(), textbefore);
}

void tkeepdeletelist::fill(std::vector<tkeepdeleteentry> entries) {
    entries_.clear();
    append(std::move(entries));
}

void tkeepdeletelist::select(int32_t index, bool selected) {
    // An index outside 0..count-1 is ignored. SetItem relies on this for an empty list, where
    // maxindex is -1 and index 0 clamps to -1.
    if (index >= 0 && index < count()) entries_[std::size_t(index)].selected = selected;
}

void tkeepdeletelists::fill(std::vector<tkeepdeleteentry> available,
                            std::vector<tkeepdeleteentry> unavailable) {
    SrcList.fill(std::move(available));
    DstList.fill(std::move(unavailable));
    SetButtons();
}

void tkeepdeletelists::MoveSelected(tkeepdeletelist& list, tkeepdeletelist& target) {
    std::vector<tkeepdeleteentry>& entries = list.entries();
    std::vector<tkeepdeleteentry> moved;
    // Walking backwards puts the last selected entry first in moved.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->selected) moved.push_back(std::move(*it));
    // A move copies the bool, so each moved-from entry still reads selected and is erased here.
    std::erase_if(entries, [](const tkeepdeleteentry& e) { return e.selected; });
    target.append(std::move(moved));
}

int32_t tkeepdeletelists::GetFirstSelection(const tkeepdeletelist& list) {
    const std::vector<tkeepdeleteentry>& entries = list.entries();
    for (int32_t i = 0; i < list.count(); ++i)
        if (entries[std::size_t(i)].selected) return i;
    return -1;
}

void tkeepdeletelists::SetItem(tkeepdeletelist& list, int32_t index) {
    focused = &list;
    const int32_t maxindex = list.count() - 1;
    if (index < 0) {
        index = 0;
    } else if (index > maxindex) {
        index = maxindex;
    }
    // An emptied list has no entry to select.
    list.select(index, true);
    SetButtons();
}

void tkeepdeletelists::SetButtons() {
    const bool srcempty = SrcList.count() == 0;
    const bool dstempty = DstList.count() == 0;
    includeenabled = !srcempty;
    incallenabled = !srcempty;
    excludeenabled = !dstempty;
    exallenabled = !dstempty;
}

void tkeepdeletelists::moveone(tkeepdeletelist& source, tkeepdeletelist& target) {
    // The position is read before the move, which leaves the source with no selection. With a, b,
    // c, d and b, c selected it is 1, and after the move SetItem selects d.
    const int32_t index = GetFirstSelection(source);
    MoveSelected(source, target);
    SetItem(source, index);
}

void tkeepdeletelists::moveall(tkeepdeletelist& source, tkeepdeletelist& target) {
    // A moved-from vector is valid but unspecified, so the clear below is what leaves the source
    // empty.
    target.append(std::move(source.entries()));
    source.clear();
    // On the empty source SetItem selects nothing, but it still takes the focus and updates the
    // buttons.
    SetItem(source, 0);
}

void tkeepdeletelists::IncludeBtnClick() {
    moveone(SrcList, DstList);
}

void tkeepdeletelists::ExcludeBtnClick() {
    moveone(DstList, SrcList);
}

void tkeepdeletelists::IncAllBtnClick() {
    moveall(SrcList, DstList);
}

void tkeepdeletelists::ExcAllBtnClick() {
    moveall(DstList, SrcList);
}

}  // namespace gravlin
