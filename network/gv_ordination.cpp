/*
 * Scales one relation's tie values into node places. ordinationproximities builds the symmetrised
 * valued matrix over the available nodes and rescales it onto 0..1; it can also apply the additive
 * constant. runmetric checks memory and takes a classical-scaling start. It then makes passes that
 * move each node in turn with the downhill simplex, minimising pointstress against the other
 * nodes' current places, until the pass limit, enough calm passes or a stop. The final places go
 * into the graph and are drawn. The shared stoprequested flag is cleared before the passes and
 * again at the end.
 */
#include "network/gv_ordination.h"

#include <cmath>

#include "lib/uamoeba.h"
#include "lib/ucapacity.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uprogressbar.h"
#include "lib/uruntime.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"
#include "network/gv_commandrun.h"
#include "network/gv_data.h"
#include "network/ug2layout.h"
#include "network/ug2scaling.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

using real = long double;

// Cells at or above this value count as missing proximities.
constexpr real missing = 1E37L;
constexpr int32_t passlimit = 100;
// Passes whose stress change is below stresstolerance; they need not be consecutive.
constexpr int32_t calmlimit = 6;

// Rows and columns are indexed from 1 by every caller here.
float cellat(const tsmat& m, int32_t i, int32_t j) {
    return m.cell[std::size_t(i)][std::size_t(j)];
}

// The first sweep finds the range of the present cells, and the second maps each cell. Example: lo
// 2, hi 6, range 4; a value of 3 becomes 0.25 as a distance, or 0.75 as a similarity.
void rescaleproximities(tsmat& p, bool similarities) {
    const int32_t n = p.nr;
    float lo = 3.4028234663852886e38F, hi = 1.401298464324817e-45F;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            const float v = cellat(p, i, j);
            // The negated test also skips NaN cells, not just missing ones.
            if (!(v < missing)) continue;
            if (v < lo) lo = v;
            if (v > hi) hi = v;
        }
    }
    real range = real{hi} - lo;
    // A near-constant matrix uses range 1, so the division cannot blow up.
    if (range < 0.0001L) range = 1;
    const real middle = (real{hi} + lo) / (2 * range);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            const real v = cellat(p, i, j);
            real q;
            if (v < missing)
                q = similarities ? 1 - (v - lo) / range : (v - lo) / range;
            else
                q = i == j ? 0 : (similarities ? 1 - middle : middle);
            p.cell[std::size_t(i)][std::size_t(j)] = static_cast<float>(q);
        }
    }
}

void report(const tmemosink& memo, const std::string& line) {
    if (memo) memo(line);
}

}  // namespace

bool ordinationproximities(tsmat& p, int32_t relnum, bool similarities, bool useted,
                           tlongrun* run) {
    if (!graph.buildactivevaluedmatrix(p, relnum, sy_union)) return false;
    rescaleproximities(p, similarities);
    // The additive constant is applied only when the rescale had a matrix, and its failure (a
    // stop) fails the whole build.
    return !useted || additiveconstant(p, run);
}

// Example: c at (0,0), one other row at (3,4) with target 4: d = 5, s = 1, t = 25, stress =
// sqrt(1/25) = 0.2.
long double pointstress(const evector& c, const tsmat& p, const tsmat& crd, int32_t k) {
    real s = 0, t = 0;
    for (int32_t i = 1; i <= crd.nr; ++i) {
        if (i == k) continue;
        const real target = cellat(p, k, i);
        if (!(target < missing)) continue;
        const real dx = c.fget(1) - real{cellat(crd, i, 1)};
        const real dy = c.fget(2) - real{cellat(crd, i, 2)};
        const real d2 = dx * dx + dy * dy;
        s += (std::sqrt(d2) - target) * (std::sqrt(d2) - target);
        t += d2;
    }
    // Guards the division when every other row sits on c or every proximity is missing.
    return t < 0.0000001L ? 0 : std::sqrt(s / t);
}

void runmetric(int32_t relnum, bool similarities, bool useted, const tmemosink& memo,
               tprogressbar* progress, tsmat* configuration) {
    if (relnum < 1 || relnum > graph.getlastrel() || graph.numnodeavail() < 2) return;
    // The proximities and the classical start's copy of them.
    const int32_t avail = graph.numnodeavail();
    if (!enoughmemory("the proximities", avail, avail, 2 * sizeof(float))) return;
    tcommandrun run;
    tsmat p, crd;
    evector point;
    if (progress != nullptr) progress->setposition(0);
    run.phase("Proximities");
    if (!ordinationproximities(p, relnum, similarities, useted, &run)) {
        // A stop is not a memory failure, so only an unstopped failure gets the message.
        if (!run.stopped()) notenoughmemory("the proximities", avail, avail);
        return;
    }
    const int32_t n = p.nr;
    // The simplex works on a 2-cell point; a failed allocation ends the run with nothing changed.
    if (n < 2 || !crd.allocate(n, 2, 1, true, true) || point.allocsize(2) != 0) return;
    point.n = 2;
    run.phase("Classical start");
    classicalscaling(p, crd, &run);
    if (run.stopped()) return;

    // previous starts huge so the first pass never counts as calm.
    real t = 0.01L, previous = 1E38L;
    int32_t calm = 0;
    stoprequested = false;
    if (progress != nullptr) progress->setmax(100);
    report(memo, "Iteration:  Stress");
    int32_t k = 1;
    // k is captured by reference, so the objective always scores the node the loop below is
    // moving.
    const amoebaobjective objective = [&](const evector& c) { return pointstress(c, p, crd, k); };
    for (int32_t pass = 1; pass <= passlimit && calm < calmlimit; ++pass) {
        // The simplex tolerance halves each pass while above minstep, tightening later passes.
        if (t > minstep) t /= 2;
        for (k = 1; k <= n; ++k) {
            point.fput(1, cellat(crd, k, 1));
            point.fput(2, cellat(crd, k, 2));
            int32_t nfunk = 0;
            amoeba(objective, point, 1.0L, t, 100, nfunk);
            // Each node's new place is written back at once, so later nodes in the same pass score
            // against it.
            crd.cell[std::size_t(k)][1] = static_cast<float>(point.fget(1));
            crd.cell[std::size_t(k)][2] = static_cast<float>(point.fget(2));
        }
        const real stress = coordstress(p, crd, 2, n);
        if (std::fabs(previous - stress) < stresstolerance) ++calm;
        previous = stress;
        // Checked after the stress but before the report, so a stopped pass gets no memo line or
        // progress step.
        if (stoprequested) break;
        if (progress != nullptr) progress->stepby(1);
        report(memo, intstr(pass, 0) + ":  " + FloatToStr(stress));
    }
    if (progress != nullptr && !stoprequested) progress->setposition(progress->max());
    // p.rdsl maps matrix rows back to the available nodes.
    graph.setcoordinates(crd, true, &p.rdsl);
    graph.draw(true);
    stoprequested = false;
    if (configuration != nullptr) configuration->copyval(crd);
}

}  // namespace gravlin
