/*
 * Lays out the available nodes so that their pairwise distances approach targets made from one
 * node attribute: for a category, 1 between equal texts and the scrunch factor otherwise; for a
 * number, the absolute difference rescaled onto 1..np + 1. rungroup checks the attribute and
 * memory, builds the targets and starts from the current places rescaled to -2..2. grouppasses
 * then moves the nodes pass by pass, writing and redrawing them each time, until convergence, the
 * Stop dialog or the pass limit. The caller gets the final configuration and the pass count, 0
 * when nothing ran.
 */
#include "network/gv_grouplayouts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>
#include <vector>

#include "lib/uamoeba.h"
#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using real = long double;

constexpr int32_t defaultscrunch = 4;

// The settings one group layout runs with.
struct tgroupsettings {
    long double tolerance;
    long double minimumstep;
};

constexpr tgroupsettings categoricalsettings{0.0005L, 0.00005L};
constexpr tgroupsettings continuoussettings{0.001L, 0.0001L};

bool sizesquare(tmat& m, int32_t n) { return m.allocate(n, n, 1, true, true); }

// Start: the current places of the listed nodes, each column rescaled onto -2..2.
bool startconfiguration(tsmat& x, const tivec& rows) {
    // Row i is the i-th listed node, so the configuration's rows line up with the targets' rows.
    if (!x.allocate(rows.n, 2, 1, true, true)) return false;
    for (int32_t i = 1; i <= rows.n; ++i) {
        const tnode* p = graph.node(rows.getvalue(i));
        x.cell[std::size_t(i)][1] = static_cast<float>(p->x);
        x.cell[std::size_t(i)][2] = static_cast<float>(p->y);
    }
    rescalecolumns(x, -2, 2);
    return true;
}

// The passes shared by both layouts, over targets d (timat or tsmat) with energy fn.
template <class Targets>
int32_t grouppasses(const Targets& d, tsmat& x, const tdsl& rows, tenergyfunction fn,
                    const tgroupsettings& settings) {
    tenergycontext context;
    context.n = rows.n;
    context.ndim = 2;
    context.icrd = &x;
    // Only the pointer matching the target type is set, so the energy function reads integer or
    // Single targets.
    if constexpr (std::is_same_v<Targets, timat>)
        context.idist = &d;
    else
        context.sdist = &d;
    tevec point;
    point.allocate(2, true);
    point.n = 2;

    // stresstolerance and minstep are program-wide, so these settings stay in force after the run.
    stresstolerance = settings.tolerance;
    minstep = settings.minimumstep;
    real step = 0.5L, previous = 1E38L;
    int32_t tries = 100;
    networkhost().showstopdialog();
    networkhost().addstopmemoline("Begin iterations");
    stoprequested = false;
    int32_t pass = 1;
    for (;; ++pass) {
        if (tries < 100) tries += 10;
        // Halved before every pass while above minstep: the first pass moves with 0.25, and with
        // minstep 0.00005 the step stops at 2^-15, about 0.0000305.
        if (step > minstep) step /= 2;
        g2movenodes(fn, x, point, tries, step, context);
        const real stress = g2stress(d, x);
        // previous starts at 1E38, so the first pass cannot converge for any ordinary stress.
        const bool converged = std::fabs(previous - stress) < stresstolerance;
        previous = stress;
        // Coordinates are written and drawn before the stop test, so a stopped run keeps its last
        // pass on screen.
        graph.setcoordinates(x, true, &rows);
        graph.repositiontofillscreen(false, true);
        graph.draw(true);
        checkstop();
        if (stoprequested || passlimitreached(pass) || converged) break;
    }
    graph.draw(true);
    return pass;
}

void copyconfiguration(const tsmat& x, tsmat& out) {
    // If out cannot be allocated it stays unchanged, and the caller still gets the pass count.
    if (!out.allocate(x.nr, 2, 1, true, true)) return;
    for (int32_t i = 1; i <= x.nr; ++i) out.cell[std::size_t(i)] = x.cell[std::size_t(i)];
}

// The shared frame of both runs: the attribute, the rows, the targets built by maketargets,
// the start and the passes; a refused allocation ends the run quietly.
template <class Targets, class Make>
int32_t rungroup(const std::string& attrname, tsmat& configuration, tenergyfunction fn,
                 const tgroupsettings& settings, Make maketargets) {
    tcommandrun guard(false);
    const int32_t attr = graph.GetAttributePosition(attrname, false);
    // A missing attribute or fewer than two available nodes returns 0 with configuration
    // untouched.
    if (attr < 0 || graph.numnodeavail() < 2) return 0;
    if (!enoughmemory("the targets", graph.numnodeavail(), graph.numnodeavail(), 4)) return 0;
    try {
        tdsl rows;
        graph.getavailablenodes(rows);
        Targets d;
        tsmat x;
        if (!maketargets(d, rows, attr) || !startconfiguration(x, rows)) return 0;
        const int32_t passes = grouppasses(d, x, rows, fn, settings);
        copyconfiguration(x, configuration);
        return passes;
    } catch (const std::exception&) {
        // Any standard exception while building or moving ends the run with 0.
        return 0;
    }
}

}  // namespace

int32_t scrunchfactor(const std::string& text) {
    float v = 0;
    // Text that is no number, NaN, or 1E37 and above gives 4; a number is rounded to the nearest
    // integer in the current rounding mode, so "2.5" gives 2 by default, and negative values pass
    // through.
    if (!trystrtofloat(text, v) || !(v < 1E37F)) return defaultscrunch;
    const real r = std::nearbyint(real{v});
    if (r > 2147483647.0L || r < -2147483648.0L) return defaultscrunch;
    return static_cast<int32_t>(r);
}

bool categoricaltargets(timat& d, const tivec& rows, int32_t attr, int32_t scrunch) {
    const int32_t n = rows.n;
    if (!sizesquare(d, n)) return false;
    for (int32_t i = 1; i <= n; ++i) {
        const std::string a = graph.getattributestring(rows.getvalue(i), attr);
        for (int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            const bool same = a == graph.getattributestring(rows.getvalue(j), attr);
            // Texts compare exactly, case included; with scrunch 4 members of one group aim at
            // distance 1 and all others at 4.
            d.cell[std::size_t(i)][std::size_t(j)] = same ? 1 : scrunch;
        }
    }
    return true;
}

bool continuoustargets(tsmat& d, const tivec& rows, int32_t attr) {
    const int32_t n = rows.n;
    if (!sizesquare(d, n)) return false;
    std::vector<real> v(std::size_t(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i)
        v[std::size_t(i)] = getfloatdef(graph.getattributestring(rows.getvalue(i), attr), 0);
    float lo = 0, hi = 0;
    bool any = false;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            // The 0.01 makes equal values start at 0.01 rather than 0.
            const float t = static_cast<float>(std::fabs(v[std::size_t(i)] - v[std::size_t(j)]) + 0.01L);
            d.cell[std::size_t(i)][std::size_t(j)] = t;
            lo = any ? std::min(lo, t) : t;
            hi = any ? std::max(hi, t) : t;
            any = true;
        }
    }
    real range = real{hi} - lo;
    if (range < 0.0001L) range = 1;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            if (j == i) continue;
            auto& cell = d.cell[std::size_t(i)][std::size_t(j)];
            // Scaled by the network's node count np, not by the rows. Example: values 0, 1, 3 give
            // 1.01, 3.01 and 2.01, so lo = 1.01 and range = 2; with np = 3 these map to 1, 4 and
            // 2.5. Equal values everywhere make the range 1 and every target 1.
            cell = static_cast<float>(graph.np * (real{cell} - lo) / range + 1);
        }
    }
    return true;
}

int32_t rungroupbycategory(const std::string& attrname, const std::string& scrunchtext,
                           tsmat& configuration) {
    // Parsed once before the run; the lambda fits categoricaltargets to the shape rungroup calls.
    const int32_t scrunch = scrunchfactor(scrunchtext);
    return rungroup<timat>(attrname, configuration, springenergy, categoricalsettings,
                           [scrunch](timat& d, const tivec& rows, int32_t attr) {
                               return categoricaltargets(d, rows, attr, scrunch);
                           });
}

int32_t rungroupbycontinuous(const std::string& attrname, tsmat& configuration) {
    return rungroup<tsmat>(attrname, configuration, springenergysingle, continuoussettings,
                           continuoustargets);
}

}  // namespace gravlin
