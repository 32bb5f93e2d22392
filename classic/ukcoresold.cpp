/*
 * Computes k-core numbers by peeling a dense matrix. filladjacency writes the available links into
 * a symmetric np x np 0/1 matrix, peelcores strips nodes threshold by threshold, and
 * kcoresattributeold runs both and stores the cores as the "*K-core" attribute. installolderkcores
 * hands that routine to the K-cores command.
 */
#include "classic/ukcoresold.h"

#include <cstddef>

#include "classic/utbmat.h"
#include "lib/ucommon.h"
#include "lib/utivec.h"
#include "lib/utvec.h"
#include "network/gv_commands.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// a[f][t] := a[t][f] := 1 for every available link whose ends lie within 1..np.
void filladjacency(tbmat& a, int32_t np) {
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const int32_t f = graph.fromid(k), t = graph.toid(k);
        // Ends outside 1..np are skipped. A loop only sets a diagonal cell, which is never
        // counted, and opposite arcs set the same two cells, so they count as one neighbour.
        if (f < 1 || t < 1 || f > np || t > np) continue;
        a.setvalue(f, t, 1);
        a.setvalue(t, f, 1);
    }
}

// Number of other remaining nodes v with a tie to u.
int32_t remainingneighbours(const tbmat& a, int32_t np, const tivec& remaining, int32_t u) {
    int32_t d = 0;
    for (int32_t v = 1; v <= np; ++v)
        if (v != u && remaining.getvalue(v) == 1 && a.getvalue(u, v) > 0) ++d;
    return d;
}

}  // namespace

void peelcores(const tbmat& a, int32_t np, tivec& core, tpeelingsteps* steps) {
    tivec remaining, degree;
    core.allocsize(np, true);
    remaining.allocsize(np, true);
    degree.allocsize(np, true);
    for (int32_t u = 1; u <= np; ++u) remaining.setvalue(u, 1);
    for (int32_t u = 1; u <= np; ++u) degree.setvalue(u, remainingneighbours(a, np, remaining, u));
    std::vector<int32_t> removals;
    bool goon = true;
    for (int32_t j = 1; goon; ++j) {
        do {
            goon = false;
            removals.clear();
            for (int32_t u = 1; u <= np; ++u) {
                if (remaining.getvalue(u) != 1) continue;
                // A pass that removes nothing while nodes remain leaves goon true, since those
                // nodes have at least j >= 1 ties. The threshold loop therefore ends only once
                // every node is gone.
                if (degree.getvalue(u) > 0) goon = true;
                if (degree.getvalue(u) < j) removals.push_back(u);
            }
            // Removed together, so that no removal of this step lowers another's count first.
            for (int32_t u : removals) {
                remaining.setvalue(u, 0);
                // Example: for a triangle 1-2-3 with node 4 tied to 1, node 4 goes at j = 2 with
                // core 1, leaving node 1 with 2 ties. At j = 3, nodes 1, 2 and 3 go with core 2.
                core.setvalue(u, j - 1);
            }
            for (int32_t u : removals)
                for (int32_t v = 1; v <= np; ++v)
                    if (v != u && remaining.getvalue(v) == 1 && a.getvalue(u, v) > 0)
                        degree.setvalue(v, degree.getvalue(v) - 1);
            if (steps != nullptr && !removals.empty()) steps->push_back(removals);
        } while (!removals.empty());
    }
}

void kcoresattributeold() {
    const int32_t np = graph.np;
    try {
        tivec core;
        tbmat a(np, np);
        if (!a.alloc(np, np, true)) throw allocationerror();
        filladjacency(a, np);
        peelcores(a, np, core);
        graph.currentattr = graph.addattribute("*K-core", &core);
    } catch (const allocationerror&) {
        // Without the matrix the ties could not be entered: nothing is stored.
        errordlg("Unable to allocate memory.");
        return;
    }
    datachanged();
}

void installolderkcores() {
    setolderkcores(kcoresattributeold);
}

}  // namespace gravlin
