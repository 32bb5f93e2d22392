#include "network/ucomponents.h"

#include <cmath>
#include <string>
#include <vector>

#include "lib/uadjlist.h"
#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/ulongrun.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/usmatrix.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/utstrvec.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/uhiclus.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using nodeflags = std::vector<uint8_t>;

bool inrange(int32_t w, int32_t n) {
    return w >= 1 && w <= n;
}

// Stores attribute name through the row map (or without one when map is null) and makes it
// current.
void storecurrent(const std::string& name, const tvec& values, const tivec* map) {
    graph.currentattr =
        map != nullptr ? graph.addattribute(name, &values, *map) : graph.addattribute(name, &values);
}

// The symmetric list over the available nodes, with its row map in rdsl.
bool availablesymmetric(tadjlist& adj) {
    return graph.buildadjlist(adj, true, false, false, false);
}

// The symmetric list of the available nodes and the component of each of its rows.
bool availablecomponents(tadjlist& adj, tivec& c, int32_t& num) {
    if (!availablesymmetric(adj)) return false;
    adjcomponents(adj, c, num);
    return true;
}

// How many blocks hold each row 1..n.
std::vector<int32_t> blockcounts(const blocklist& blocks, int32_t n) {
    std::vector<int32_t> count(std::size_t(n) + 1, 0);
    for (const std::vector<int32_t>& block : blocks)
        for (int32_t j : block) ++count[std::size_t(j)];
    return count;
}

// The group of cutpoint v: the block its neighbours vote for, or blockcount + 1 on a tie. Each
// neighbour in a single block votes for it; the block with the most votes wins, the first in
// block order on a tie for the most unless another has as many (then blockcount + 1); with
// no vote at all every block ties at 0. votes holds blockcount + 1 zero cells and is left so.
int32_t votedgroup(const tadjlist& adj, int32_t v, const std::vector<int32_t>& singleblock,
                   int32_t blockcount, std::vector<int32_t>& votes) {
    std::vector<int32_t> voted;
    for (int32_t k = 1; k <= adj.nalter(v); ++k) {
        const int32_t w = adj.getalter(v, k);
        if (!inrange(w, static_cast<int32_t>(singleblock.size()) - 1)) continue;
        const int32_t b = singleblock[std::size_t(w)];
        if (b != 0 && votes[std::size_t(b)]++ == 0) voted.push_back(b);
    }
    if (voted.empty()) return blockcount > 1 ? blockcount + 1 : 1;
    int32_t best = 0;
    bool tied = false;
    for (int32_t b : voted) {
        const int32_t x = votes[std::size_t(b)], most = best == 0 ? 0 : votes[std::size_t(best)];
        if (x > most) {
            best = b;
            tied = false;
        } else if (x == most) {
            tied = true;
            best = std::min(best, b);
        }
    }
    for (int32_t b : voted) votes[std::size_t(b)] = 0;
    return tied ? blockcount + 1 : best;
}

// The state of the blocks search, its counters running on across components.
class blocksearch {
public:
    blocksearch(const tadjlist& adj, blocklist& blocks, int32_t n)
        : adj_(adj), blocks_(blocks), n_(n), visited_(std::size_t(n) + 1, 0),
          dfn_(std::size_t(n) + 1, 0), low_(std::size_t(n) + 1, 0),
          parent_(std::size_t(n) + 1, 0) {}

    void run() {
        for (int32_t j = 1; j <= n_; ++j)
            if (!visited_[std::size_t(j)]) searchfrom(j);
    }

private:
    struct frame {
        int32_t node;
        int32_t next;  // position of the next alter to look at
    };

    void discover(int32_t w, int32_t parent) {
        visited_[std::size_t(w)] = 1;
        open_.push_back(w);
        dfn_[std::size_t(w)] = ++dfncount_;
        low_[std::size_t(w)] = dfn_[std::size_t(w)];
        parent_[std::size_t(w)] = parent;
    }

    // The depth-first visit of the recursive form, with an explicit stack of frames: a frame
    // ends with its back-edge pass and block test before its parent takes its low value.
    void searchfrom(int32_t root) {
        discover(root, 0);
        std::vector<frame> stack{{root, 1}};
        while (!stack.empty()) {
            frame& f = stack.back();
            const int32_t v = f.node;
            if (f.next <= adj_.nalter(v)) {
                const int32_t w = adj_.getalter(v, f.next++);
                if (inrange(w, n_) && !visited_[std::size_t(w)]) {
                    discover(w, v);
                    stack.push_back({w, 1});
                }
                continue;
            }
            finish(v);
            stack.pop_back();
            if (!stack.empty()) {
                int32_t& lowp = low_[std::size_t(stack.back().node)];
                if (low_[std::size_t(v)] < lowp) lowp = low_[std::size_t(v)];
            }
        }
    }

    void finish(int32_t v) {
        const int32_t dv = dfn_[std::size_t(v)];
        int32_t& lowv = low_[std::size_t(v)];
        for (int32_t k = 1; k <= adj_.nalter(v); ++k) {
            const int32_t w = adj_.getalter(v, k);
            if (!inrange(w, n_)) continue;
            const int32_t dw = dfn_[std::size_t(w)];
            if (dw < dv && dw < lowv) lowv = dw;
        }
        // dfn[0] is 0, so the root of a later component never closes a block.
        const int32_t p = parent_[std::size_t(v)];
        if (dv > 1 && lowv == (p == 0 ? 0 : dfn_[std::size_t(p)])) closeblock(v, p);
    }

    // The open rows form a stack in discovery order; those discovered from v on are its top.
    void closeblock(int32_t v, int32_t p) {
        std::vector<int32_t>& block = blocks_.emplace_back();
        while (!open_.empty() && dfn_[std::size_t(open_.back())] >= dfn_[std::size_t(v)]) {
            block.push_back(open_.back());
            open_.pop_back();
        }
        block.push_back(p);
    }

    const tadjlist& adj_;
    blocklist& blocks_;
    int32_t n_;
    nodeflags visited_;
    std::vector<int32_t> dfn_, low_, parent_;
    std::vector<int32_t> open_;
    int32_t dfncount_ = 0;
};

}  // namespace

// ---- Graph algorithms -------------------------------------------------------------------------

void adjcomponents(const tadjlist& adj, tivec& c, int32_t& num) {
    const int32_t n = adj.nr;
    c.allocsize(n, true);
    num = 0;
    std::vector<int32_t> stack;
    for (int32_t i = 1; i <= n; ++i) {
        if (c.getvalue(i) != 0) continue;
        ++num;
        c.setvalue(i, num);
        stack.push_back(i);
        while (!stack.empty()) {
            const int32_t v = stack.back();
            stack.pop_back();
            for (int32_t k = 1; k <= adj.nalter(v); ++k) {
                const int32_t w = adj.getalter(v, k);
                if (!inrange(w, n) || c.getvalue(w) != 0) continue;
                c.setvalue(w, num);
                stack.push_back(w);
            }
        }
    }
}

void bicomponents(const tadjlist& adj, blocklist& blocks, int32_t n) {
    blocks.clear();
    if (n >= 1) blocksearch(adj, blocks, n).run();
}

bool geoprofiledistances(const smatrix& d, tsmat& p, tlongrun* run) {
    const int32_t n = d.nr;
    p.allocsize(n, n);
    for (int32_t i = 1; i <= n; ++i) {
        if (!proceeds(run, i, n)) return false;
        for (int32_t j = 1; j <= n; ++j) {
            if (i == j) {
                p.fput(i, j, 0);
                continue;
            }
            long double sum = 0;
            for (int32_t k = 1; k <= n; ++k) {
                if (k == i || k == j) continue;
                const long double diff = d.fget(i, k) - d.fget(j, k);
                sum += diff * diff;
            }
            long double pij = std::sqrt(1 + sum);
            if (d.fget(i, j) == 1) pij -= 1;
            p.fput(i, j, pij);
        }
    }
    return true;
}

long double eiindex(const smatrix& d, const tivec& part) {
    long double internal = 0, external = 0;
    for (int32_t i = 1; i <= d.nr; ++i) {
        for (int32_t j = 1; j <= d.nr; ++j) {
            if (i == j || d.fget(i, j) != 1) continue;
            if (part.getvalue(i) == part.getvalue(j))
                internal += 1;
            else
                external += 1;
        }
    }
    if (external + internal == 0) return 1E38L;
    return (external - internal) / (external + internal);
}

// ---- Menu routines ----------------------------------------------------------------------------

bool isolatesattribute() {
    try {
        tadjlist adj;
        if (!graph.buildsymadj(adj)) return analysisoutofmemory();
        tstrvec isolates;
        isolates.allocsize(graph.np, true);
        for (int32_t i = 1; i <= graph.np; ++i)
            isolates.setvalue(i, adj.nalter(i) == 0 ? "isolate" : "other");
        storecurrent("*Isolates", isolates, nullptr);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    }
    datachanged();
    return true;
}

bool componentsattribute() {
    try {
        tadjlist adj;
        tivec c;
        int32_t num = 0;
        if (!availablecomponents(adj, c, num)) return analysisoutofmemory();
        tivec freq;
        c.frequencies(freq);
        tivec size;
        size.allocsize(adj.nr, true);
        if (num == 1)
            messages().box(boxkind::information, "All nodes contained in the same component.",
                           boxbuttons::ok);
        for (int32_t i = 1; i <= adj.nr; ++i) {
            // Numbered by first appearance, component k is the k-th distinct value.
            size.setvalue(i, freq.getvalue(c.getvalue(i)));
            if (adj.nalter(i) == 0) c.setvalue(i, 0);
        }
        storecurrent("*Components", c, &adj.rdsl);
        graph.addattribute("*Component Size", &size, adj.rdsl);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    }
    datachanged();
    return true;
}

bool maincomponent() {
    try {
        tadjlist adj;
        tivec c;
        int32_t num = 0;
        if (!availablecomponents(adj, c, num)) return analysisoutofmemory();
        tivec freq, component;
        c.frequencies(freq, &component);
        freq.sortdescending(&component);
        const int32_t main = num > 0 ? component.getvalue(1) : 0;
        tivec inmain;
        inmain.allocsize(adj.nr, true);
        for (int32_t i = 1; i <= adj.nr; ++i) inmain.setvalue(i, c.getvalue(i) == main ? 1 : 0);
        storecurrent("*Main Component", inmain, &adj.rdsl);
        for (int32_t i = 1; i <= adj.nr; ++i)
            if (inmain.getvalue(i) == 0) graph.node(adj.rdsl.getvalue(i))->active = false;
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    }
    graph.draw(true);
    datachanged();
    return true;
}

bool blockscutpoints() {
    try {
        tadjlist adj;
        if (!availablesymmetric(adj)) return analysisoutofmemory();
        const int32_t n = adj.nr;
        blocklist blocks;
        bicomponents(adj, blocks, n);
        // The cutpoints and every block are stored as an attribute over all nodes.
        if (!enoughmemory("the attributes of the blocks and cutpoints",
                          static_cast<int64_t>(blocks.size()) + 1, graph.np, sizeof(std::string)))
            return false;
        const std::vector<int32_t> count = blockcounts(blocks, n);
        tstrvec values;
        values.allocsize(n, true);
        for (int32_t i = 1; i <= n; ++i)
            values.setvalue(i, count[std::size_t(i)] >= 2 ? "Cutpoint" : "Other");
        storecurrent("*Cutpoints", values, &adj.rdsl);
        for (int32_t i = 1; i <= n; ++i) values.setvalue(i, "non-member");
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            for (int32_t i : blocks[b]) values.setvalue(i, "member");
            graph.addattribute("*Block " + intstr(static_cast<int32_t>(b) + 1, 0), &values,
                               adj.rdsl);
            for (int32_t i : blocks[b]) values.setvalue(i, "non-member");
        }
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    datachanged();
    return true;
}

bool blockgroups() {
    try {
        tadjlist adj;
        if (!graph.buildsymadj(adj)) return analysisoutofmemory();
        const int32_t np = graph.np;
        blocklist blocks;
        bicomponents(adj, blocks, np);
        const auto blockcount = static_cast<int32_t>(blocks.size());
        // The block of a node in exactly one block; 0 for cutpoints and nodes in none.
        std::vector<int32_t> singleblock(std::size_t(np) + 1, 0);
        const std::vector<int32_t> count = blockcounts(blocks, np);
        for (int32_t b = 1; b <= blockcount; ++b)
            for (int32_t i : blocks[std::size_t(b - 1)])
                if (count[std::size_t(i)] == 1) singleblock[std::size_t(i)] = b;
        std::vector<int32_t> votes(std::size_t(blockcount) + 1, 0);
        tstrvec groups;
        groups.allocsize(np, true);
        for (int32_t i = 1; i <= np; ++i)
            if (count[std::size_t(i)] >= 2)
                groups.setvalue(i, intstr(votedgroup(adj, i, singleblock, blockcount, votes), 0));
        storecurrent("*Groups", groups, nullptr);
    } catch (const allocationerror&) {
        return analysisoutofmemory();
    } catch (const std::bad_alloc&) {
        return analysisoutofmemory();
    }
    datachanged();
    return true;
}

void hiclusgeodesic() {
    const int32_t np = graph.np;
    // The distances, their profiles and the partitions by level, each n x n of 4 bytes.
    if (np < 2 || !enoughmemory("the distances", np, np, 12)) return;
    try {
        adjlist adj;
        if (!graph.buildsymadj(adj)) return;
        smatrix d;
        if (d.allocsize(np, np) != 0) {
            notenoughmemory("the distances", np, np);
            return;
        }
        tcommandrun run;
        int32_t unreached = 0;
        bfsdistancessmatrix(adj, d, unreached);
        tsmat profiles;
        run.phase("Profiles");
        if (!geoprofiledistances(d, profiles, &run)) return;
        timat part;
        tsvec levels;
        run.phase("Clustering");
        if (!johnsonhiclus(profiles, part, false, levels, 3, &run)) return;
        long double best = 99;
        tivec labels;
        // The last level holds every node in one cluster and is left out.
        for (int32_t c = 1; c < part.nc; ++c) {
            labels.allocsize(np, true);
            for (int32_t i = 1; i <= np; ++i) labels.setvalue(i, part.iget(i, c));
            const std::string name = "*Hiclus_" + intstr(labels.numdistinct(), 0) + "_clusters";
            const int32_t a = graph.addattribute(name, &labels);
            const long double ei = eiindex(d, labels);
            if (ei <= best) {
                best = ei;
                graph.currentattr = a;
            }
        }
    } catch (const allocationerror&) {
        return;
    }
    datachanged();
}

void consensusstub() {}

}  // namespace gravlin
