/*
 * Carries out mouse edits on the program-wide graph. Node numbers from the window go through
 * validnode. Selection lives in each node's flag and in graph.noneselected. popuptargets builds
 * the list that the popup edits then take. Edits to single nodes redraw only those nodes through
 * redrawifavailable, while edits that change ties or activity redraw everything with
 * graph.draw(true). olderbuild switches egonet and addtiesamongselected to their simpler form.
 */
#include "network/gv_mouseedits.h"

#include <algorithm>
#include <unordered_set>

#include "lib/ucommon.h"
#include "lib/utivec.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Redraws node i when it shows: redrawing erases first, and erasing a hidden node would paint
// the background over whatever is drawn at its place.
void redrawifavailable(int32_t i) {
    if (graph.nodeavail(i)) graph.node(i)->redraw();
}

bool selected(int32_t i) {
    return graph.node(i)->getselected();
}

}  // namespace

int32_t validnode(int32_t p) {
    return p >= 1 && p <= graph.np ? p : 0;
}

void fillworkinglist() {
    // The list is rebuilt from scratch each time, so numbers from an earlier drag never survive.
    // Each tie is tested once, so a tie with both ends selected appears once.
    graph.list.clear();
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink* l = graph.link(k);
        const bool touches =
            (l->f != nullptr && l->f->getselected()) || (l->t != nullptr && l->t->getselected());
        if (touches) graph.list.push_back(k);
    }
}

void clickselect(int32_t p) {
    p = validnode(p);
    // Clicking an already selected node clears the whole selection, not just that node.
    if (p == 0 || selected(p)) {
        graph.unselectall(false);
        return;
    }
    graph.node(p)->setselected(true);
    graph.noneselected = false;
    graph.node(p)->redraw();
}

void movefollowers(int32_t p, int32_t dx, int32_t dy) {
    // Only a grabbed selection moves as one: dragging a node outside it moves that node alone.
    p = validnode(p);
    if (p == 0 || !selected(p)) return;
    // p is skipped because the drag itself moves it; the others are moved through movepoint.
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (i == p || !selected(i)) continue;
        const tnode& n = *graph.node(i);
        graph.movepoint(i, n.x + dx, n.y + dy);
    }
}

TRect bandrect(const TRect& rect) {
    return TRect{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                 std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
}

void selectband(const TRect& band) {
    // selectnodesinrect decides the flags; only the nodes now selected are redrawn.
    graph.selectnodesinrect(band);
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (selected(i)) redrawifavailable(i);
    }
}

// ---- Popup menu ----

std::vector<int32_t> popuptargets(int32_t p) {
    p = validnode(p);
    std::vector<int32_t> targets;
    for (int32_t i = 1; i <= graph.np; ++i) {
        // p is included even when unselected. A p of 0 adds nothing, since the loop starts at 1.
        if (i == p || selected(i)) targets.push_back(i);
    }
    return targets;
}

void growtargets(const std::vector<int32_t>& targets) {
    for (int32_t i : targets) {
        // Unavailable targets grow too; they are just not redrawn.
        graph.node(i)->size += 4;
        redrawifavailable(i);
    }
}

void colortargets(const std::vector<int32_t>& targets, TColor color) {
    // The program-wide nodecolor changes even when there are no targets.
    nodecolor = color;
    for (int32_t i : targets) {
        graph.node(i)->color = color;
        redrawifavailable(i);
    }
}

void togglelabels(const std::vector<int32_t>& targets) {
    for (int32_t i : targets) {
        tnode& n = *graph.node(i);
        n.labelvisible = !n.labelvisible;
        redrawifavailable(i);
    }
}

void egonet(const std::vector<int32_t>& targets) {
    if (!olderbuild) pushactivenodes();
    std::unordered_set<int32_t> ids;
    // Targets are matched by ID so that istarget can test the end pointers of links.
    for (int32_t i : targets) ids.insert(graph.node(i)->ID);
    auto istarget = [&ids](const tnode* n) { return n != nullptr && ids.count(n->ID) > 0; };
    // Only the active flag changes: a node deleted for good stays dead, also for Ctrl+Z.
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& n = *graph.node(i);
        n.active = istarget(&n);
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink& l = *graph.link(k);
        if (l.f == nullptr || l.t == nullptr) continue;
        if (olderbuild) {
            // The older build skips the alive test and activates both ends of any active tie that
            // touches a target.
            if (l.active && (istarget(l.f) || istarget(l.t))) l.f->active = l.t->active = true;
            continue;
        }
        if (!l.alive || !l.active) continue;
        // Ties count both ways: a target at either end activates the node at the other end.
        if (istarget(l.f)) l.t->active = true;
        if (istarget(l.t)) l.f->active = true;
    }
    graph.draw(true);
}

void coalesceselected() {
    tivec idlist;
    graph.getlistofselected(idlist);
    if (idlist.n > 0) graph.coalesce(idlist, 0.5);
    graph.draw(true);
}

void deletetargets(const std::vector<int32_t>& targets) {
    for (int32_t i : targets) {
        tnode& n = *graph.node(i);
        n.setselected(false);
        n.active = false;
    }
    // Targets from popuptargets include every selected node, so none stays selected.
    graph.noneselected = true;
    datachanged();
    graph.draw(true);
}

void selectsame(int32_t p, bool bycolor) {
    p = validnode(p);
    if (p == 0) return;
    const tnode& model = *graph.node(p);
    const TColor color = model.color;
    const tshape shape = model.shape;
    for (int32_t i = 1; i <= graph.np; ++i) {
        tnode& n = *graph.node(i);
        // Every node's flag is set, so nodes that differ from p lose their selection.
        n.setselected(bycolor ? n.color == color : n.shape == shape);
        redrawifavailable(i);
    }
    // The later set-value commands read the flag to choose between the selection and every
    // available node.
    graph.getanyselected();
}

void addtiesamongselected(const std::vector<int32_t>& relations) {
    std::vector<int32_t> s;
    for (int32_t i = 1; i <= graph.np; ++i) {
        if (selected(i)) s.push_back(i);
    }
    auto tie = [&relations](int32_t from, int32_t to) {
        const int32_t k = graph.addlink(from, to, 0, 0);
        // addlink returning 0 means no tie was added, so there is nothing to weight.
        if (k == 0) return;
        for (int32_t r : relations) graph.link(k)->safeputweight(r, 1);
    };
    // Each unordered pair is visited once and gets two directed ties. For s = {2, 5, 9}: (5,2),
    // (9,2) and (9,5) give six ties.
    for (std::size_t i = 1; i < s.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            tie(s[i], s[k]);
            tie(s[k], s[i]);
        }
    }
    if (olderbuild) {
        graph.draw(true);
        return;
    }
    // These steps run after the ties are added; the node selector is applied last, once the
    // network is drawn.
    networkloaded = true;
    graph.rlist.add("Tie");
    graph.draw(true);
    networkhost().applynodeselector();
}

void deletelines() {
    for (int32_t k = 1; k <= graph.nl; ++k) {
        TLink& l = *graph.link(k);
        // The link is only marked dead, not removed, so the numbers of the other links stay the
        // same.
        if (l.getavailable() && l.f->getselected() && l.t->getselected()) l.alive = false;
    }
    graph.unselectall(false);
    graph.draw(true);
}

}  // namespace gravlin
