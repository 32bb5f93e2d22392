#include "network/utabu.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "lib/ucommon.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utsmat.h"

namespace gravlin {

namespace {

constexpr float nomove = 1E38f;

// The work state of one search.
struct tabustate {
    tivec current;
    std::vector<int32_t> count;  // nodes per class 1..k
    tsmat delta;                 // (node, class): the fitness change of the move
    timat tabu;                  // (node, class): moves left before the node may go back
    long double f = 0;
    int32_t n = 0, k = 0, userdata = 0;
    const tfitnessfunction* fitness = nullptr;
    bool stop = false;

    int32_t classof(int32_t i) const { return current.getvalue(i); }

    long double evaluate() { return (*fitness)(current, userdata, stop); }

    void recount() {
        std::fill(count.begin(), count.end(), 0);
        for (int32_t i = 1; i <= n; ++i) ++count[static_cast<std::size_t>(classof(i))];
    }
};

// The change of moving node i to class c against the current fitness; 0 for its own class and
// 1E38 when the node's class would be left empty. False when the callback stopped.
bool tabumovedelta(tabustate& s, int32_t i, int32_t c) {
    const int32_t own = s.classof(i);
    float change = 0;
    if (c != own) {
        if (s.count[static_cast<std::size_t>(own)] < 2) {
            change = nomove;
        } else {
            s.current.setvalue(i, c);
            const long double moved = s.evaluate();
            s.current.setvalue(i, own);
            if (s.stop) return false;
            change = static_cast<float>(moved - s.f);
        }
    }
    s.delta.setvalue(i, c, change);
    return true;
}

// Every move change, by node and then class.
bool tabudeltas(tabustate& s) {
    for (int32_t i = 1; i <= s.n; ++i)
        for (int32_t c = 1; c <= s.k; ++c)
            if (!tabumovedelta(s, i, c)) return false;
    return true;
}

// The start: its fitness, the empty classes each given the first node whose class still holds
// more than one (counted as the nodes move, so no class is emptied in turn), the move changes.
bool tabuinit(tabustate& s) {
    s.f = s.evaluate();
    if (s.stop) return false;
    s.recount();
    if (s.k < s.n)
        for (int32_t c = 1; c <= s.k; ++c) {
            if (s.count[static_cast<std::size_t>(c)] > 0) continue;
            for (int32_t i = 1; i <= s.n; ++i) {
                const int32_t own = s.classof(i);
                if (s.count[static_cast<std::size_t>(own)] < 2) continue;
                s.current.setvalue(i, c);
                --s.count[static_cast<std::size_t>(own)];
                ++s.count[static_cast<std::size_t>(c)];
                break;
            }
        }
    s.recount();
    return tabudeltas(s);
}

struct tabumove {
    int32_t node = 0;  // 0: no node (an empty partition)
    int32_t to = 0;
    float change = nomove;
};

// The admissible move with the smallest change, a later one winning ties; without one, node 1
// into its own class with change 1E38.
tabumove tabubestmove(const tabustate& s) {
    tabumove best;
    bool found = false;
    for (int32_t i = 1; i <= s.n; ++i) {
        const int32_t own = s.classof(i);
        if (s.count[static_cast<std::size_t>(own)] < 2) continue;
        for (int32_t c = 1; c <= s.k; ++c) {
            if (c == own || s.tabu.getvalue(i, c) != 0) continue;
            const float change = s.delta.getvalue(i, c);
            if (!found || static_cast<long double>(change) <= best.change) {
                best = {i, c, change};
                found = true;
            }
        }
    }
    if (!found && s.n >= 1) best = {1, s.classof(1), nomove};
    return best;
}

bool validstart(const tivec& part, int32_t n, int32_t k) {
    if (n > 0 && part.allocn() < n) return false;
    for (int32_t i = 1; i <= n; ++i)
        if (part.getvalue(i) < 1 || part.getvalue(i) > k) return false;
    return true;
}

bool sizestate(tabustate& s, const tivec& part) {
    try {
        s.current.allocsize(s.n, true);
        for (int32_t i = 1; i <= s.n && i <= part.allocn(); ++i)
            s.current.setvalue(i, part.getvalue(i));
        s.count.assign(static_cast<std::size_t>(std::max(s.k, 0)) + 1, 0);
        return s.delta.allocsize(s.n, s.k) && s.tabu.allocsize(s.n, s.k);
    } catch (const std::exception&) {
        return false;
    }
}

// One step: the move applied, the new fitness and move changes; a best kept in part. False
// when the search ends (stopped, or the fitness fell below target).
bool tabustep(tabustate& s, tivec& part, float& best, int32_t tenure, float target,
              bool& improved) {
    const tabumove m = tabubestmove(s);
    if (m.node >= 1) {
        const int32_t from = s.classof(m.node);
        if (m.change >= 0) s.tabu.setvalue(m.node, from, tenure);
        s.current.setvalue(m.node, m.to);
        s.f = s.evaluate();
        if (s.stop) return false;
        s.recount();
        if (s.count[static_cast<std::size_t>(from)] == 0 ||
            s.count[static_cast<std::size_t>(m.to)] == 0)
            errormsg("ERROR. ");
    } else {
        s.f = s.evaluate();
        if (s.stop) return false;
    }
    if (!tabudeltas(s)) return false;
    // The best is kept as Single: a fitness that rounds to it is no new best, or a search
    // that comes back to its best partition would count it as an improvement every round and
    // never end.
    if (static_cast<float>(s.f) < best) {
        best = static_cast<float>(s.f);
        part.copytivec(s.current);
        improved = true;
    }
    if (s.f < target) {
        best = static_cast<float>(s.f);
        return false;
    }
    for (int32_t i = 1; i <= s.n; ++i)
        for (int32_t c = 1; c <= s.k; ++c)
            if (s.tabu.getvalue(i, c) > 0) s.tabu.setvalue(i, c, s.tabu.getvalue(i, c) - 1);
    return true;
}

}  // namespace

bool tabusearch(tivec& part, float& best, int32_t n, int32_t userdata,
                const tfitnessfunction& fitness, int32_t tenure, int32_t patience, int32_t k,
                float target) {
    tabustate s;
    s.n = std::max(n, 0);
    s.k = k;
    s.userdata = userdata;
    s.fitness = &fitness;
    best = 1E38f;
    if (k == 1) {
        if (!sizestate(s, part)) return false;
        best = static_cast<float>(s.evaluate());
        return s.stop;
    }
    if (!validstart(part, s.n, k)) {
        errormsg("ERROR: Starting partition in TABU procedure is invalid.");
        return false;
    }
    if (!sizestate(s, part)) return false;
    if (!tabuinit(s)) return s.stop;
    if (s.f < target) {
        best = static_cast<float>(s.f);
        return s.stop;
    }
    int32_t countdown = patience;
    bool improved = false;
    while (tabustep(s, part, best, tenure, target, improved)) {
        if (--countdown > 0) continue;
        if (!improved) break;
        improved = false;
        countdown = patience;
    }
    return s.stop;
}

}  // namespace gravlin
