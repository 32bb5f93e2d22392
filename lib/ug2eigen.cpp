#include "lib/ug2eigen.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "lib/utadjlist.h"
#include "lib/utivec.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/utvec.h"

namespace gravlin {

namespace {

using real = long double;

const std::string noconvergence = "No convergence in iterative eigenvector procedure.";

// Single cells of a tsmat, addressed from 1.
class matcells {
public:
    explicit matcells(tsmat& m) : rows_(&m.cell) {}
    float& operator()(int32_t i, int32_t j) const {
        return (*rows_)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    eigencore::singlerow row(int32_t i) const { return {&(*this)(i, 1)}; }

private:
    arrayofarrayofsingle* rows_;
};

// Extended cells of a tevec, addressed from 1 (element 0 unused).
class veccells {
public:
    explicit veccells(tevec& v) : cell_(v.cell.data()) {}
    real& operator[](int32_t i) const { return cell_[i]; }

private:
    real* cell_;
};

bool holdssquare(const tsmat& m, int32_t n) {
    return n == 0 || (m.allocnr >= n && m.allocnc >= n);
}

bool holds(const tevec& v, int32_t n) {
    return n == 0 || v.getallocn() >= n;
}

// Sizes a vector to n cells, growing its store only when it holds fewer; false when refused.
bool sizeto(tvec& v, int32_t n) {
    try {
        if (v.getallocn() < n) v.allocate(n, false);
        v.n = n;
        return true;
    } catch (const allocationerror&) {
        return false;
    }
}

// Columns 1..columns of each row i of mat take the cells of the columns the index lists there.
void permuterows(tsmat& mat, const tivec& index, std::vector<float>& temp, int32_t n,
                 int32_t columns) {
    for (int32_t i = 1; i <= n; ++i) {
        auto& row = mat.cell[static_cast<std::size_t>(i)];
        for (int32_t j = 1; j <= columns; ++j)
            temp[static_cast<std::size_t>(j)] = row[static_cast<std::size_t>(index.getvalue(j))];
        for (int32_t j = 1; j <= columns; ++j)
            row[static_cast<std::size_t>(j)] = temp[static_cast<std::size_t>(j)];
    }
}

// The direction of a power iteration: how one step spreads the previous vector, and the
// smallest length that still counts as an eigenvalue inside the loop and after it.
struct powerstep {
    bool incoming;
    real loopfloor;
    bool warnonsmall;
    bool shifted = false;  // outgoing only: each cell keeps its own previous value too
};

// One step from old: outgoing, v[i] := the sum of old over i's alters (after old[i] itself
// when shifted); incoming, v := 0 and every alter j of i receives old[i], added in v's own
// cells.
void spread(const tadjlist& adj, const tevec& old, tvec& v, int32_t n, const powerstep& how) {
    const bool incoming = how.incoming;
    if (incoming)
        for (int32_t i = 1; i <= n; ++i) v.fput(i, 0);
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t k = adj.nalter(i);
        real sum = how.shifted ? old.getvalue(i) : 0;
        for (int32_t p = 1; p <= k; ++p) {
            const int32_t j = adj.getalter(i, p);
            if (j < 1 || j > n) continue;
            if (incoming)
                v.fput(j, v.fget(j) + old.getvalue(i));
            else
                sum += old.getvalue(j);
        }
        if (!incoming) v.fput(i, sum);
    }
}

real euclideanlength(const tvec& v, int32_t n) {
    real sum = 0;
    for (int32_t i = 1; i <= n; ++i) sum += v.fget(i) * v.fget(i);
    return std::sqrt(sum);
}

// The loop of every power iteration: v starts at 1 and takes steps until no cell moves by more
// than tolerance or maxiter steps were made, run hearing of each step. lambda := the last length
// (0 when it fell to the floor). False, with lambda and iterations 0, when v or the working
// vector cannot hold n cells; false with lambda 0 when run asks to stop.
bool powerloop(const tadjlist& adj, tvec& v, real& lambda, real tolerance, int32_t maxiter,
               int32_t& iterations, const powerstep& how, tlongrun* run) {
    lambda = 0;
    iterations = 0;
    const int32_t n = adj.nr;
    tevec old;
    if ((n > 0 && v.getallocn() < n) || !sizeto(old, n)) return false;
    for (int32_t i = 1; i <= n; ++i) v.fput(i, 1);
    bool changed = false;
    do {
        changed = false;
        for (int32_t i = 1; i <= n; ++i) old.setvalue(i, v.fget(i));
        spread(adj, old, v, n, how);
        lambda = euclideanlength(v, n);
        if (lambda <= how.loopfloor) {
            lambda = 0;
        } else {
            for (int32_t i = 1; i <= n; ++i) {
                v.fput(i, v.fget(i) / lambda);
                if (std::fabs(v.fget(i) - old.getvalue(i)) > tolerance) changed = true;
            }
        }
        ++iterations;
        if (!proceeds(run, iterations, maxiter)) {
            lambda = 0;
            return false;
        }
    } while (changed && iterations < maxiter);
    return true;
}

bool poweriterate(const tadjlist& adj, tvec& v, real& lambda, real tolerance, int32_t maxiter,
                  bool showmessage, int32_t& iterations, const powerstep& how, tlongrun* run) {
    errorcode = 0;
    if (!powerloop(adj, v, lambda, tolerance, maxiter, iterations, how, run)) {
        errorcode = 1;
        return false;
    }
    const bool exhausted = iterations >= maxiter;
    if (exhausted || (how.warnonsmall && lambda < 1e-7L)) {
        if (showmessage) messages().box(boxkind::warning, noconvergence, boxbuttons::ok);
        lambda = 0;
    }
    if (lambda == 0 || exhausted) {
        errorcode = 1;
        return false;
    }
    return true;
}

// d sorted descending with index as its companion, count := the eigenvalues above 1e-7.
void sorteigenvalues(tevec& d, tivec& index, int32_t& count, int32_t n) {
    index.one2n(n);
    d.sort('D', &index);
    for (int32_t i = 1; i <= n; ++i)
        if (d.getvalue(i) > 1e-7L) ++count;
}

// The working vectors of eigensym for order n; false when one cannot be had.
bool sizeworking(tsmat& mat, tevec& d, tevec& e, tivec& index, std::vector<float>& temp,
                 std::vector<real>& work, int32_t n) {
    if (!holdssquare(mat, n) || !sizeto(e, n) || !sizeto(index, n) || !sizeto(d, n) ||
        !eigencore::sizework(work, n))
        return false;
    try {
        temp.resize(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

void tred2(tsmat& mat, tevec& d, tevec& e, bool vectors) {
    const int32_t n = mat.n();
    if (!holdssquare(mat, n) || !holds(d, n) || !holds(e, n)) {
        errorcode = 1;
        return;
    }
    eigencore::tred2(matcells(mat), veccells(d), veccells(e), n, vectors);
}

bool tqli(tsmat& mat, tevec& d, tevec& e, bool vectors) {
    const int32_t n = mat.n();
    std::vector<real> work;
    if (!holdssquare(mat, n) || !holds(d, n) || !holds(e, n) || !eigencore::sizework(work, n) ||
        !eigencore::tqli(matcells(mat), veccells(d), veccells(e), n, vectors, work.data())) {
        errorcode = 1;
        return false;
    }
    return true;
}

bool eigensym(tsmat& mat, tevec& d, int32_t& count, bool vectors, tlongrun* run) {
    errorcode = 1;
    count = 0;
    const int32_t n = mat.n();
    tevec e;
    tivec index;
    std::vector<float> temp;
    std::vector<real> work;
    if (!sizeworking(mat, d, e, index, temp, work, n)) return false;
    eigencore::progress made{run, 0, std::max<int64_t>(3 * int64_t{n} - 1, 0)};
    if (!eigencore::tred2(matcells(mat), veccells(d), veccells(e), n, vectors, &made))
        return false;
    const bool converged = eigencore::tqli(matcells(mat), veccells(d), veccells(e), n, vectors,
                                           work.data(), nullptr, &made);
    if (made.stopped) return false;
    sorteigenvalues(d, index, count, n);
    if (vectors) permuterows(mat, index, temp, n, n);
    errorcode = converged ? 0 : 1;
    return errorcode == 0;
}

bool leadingeigensym(tsmat& mat, tevec& d, int32_t& count, int32_t wanted, tlongrun* run) {
    errorcode = 1;
    count = 0;
    const int32_t n = mat.n();
    wanted = std::clamp(wanted, 0, n);
    tevec e;
    tivec index;
    std::vector<float> temp;
    std::vector<real> work;
    eigencore::qlsteps steps;
    std::vector<char> columns;
    std::vector<real> h, reduced;
    if (!sizeworking(mat, d, e, index, temp, work, n)) return false;
    try {
        columns.assign(static_cast<std::size_t>(n) + 2, 0);
        h.resize(static_cast<std::size_t>(n) + 1);
        reduced.resize(static_cast<std::size_t>(n) + 1);
        // A run makes at most 30 steps for each eigenvalue.
        const std::size_t moststeps = 30 * static_cast<std::size_t>(n);
        steps.first.reserve(moststeps);
        steps.last.reserve(moststeps);
        steps.lowest.reserve(moststeps);
    } catch (const std::bad_alloc&) {
        return false;
    }
    steps.record = true;
    eigencore::progress made{run, 0, std::max<int64_t>(4 * int64_t{n} - 1, 0)};
    if (!eigencore::householder(matcells(mat), veccells(d), veccells(e), n, true, &made))
        return false;
    if (n >= 1) {
        d.cell[1] = 0;
        e.cell[1] = 0;
    }
    // The accumulation leaves the diagonal of the reduction as the tridiagonal's diagonal, so
    // the QL run can be made before it, on copies.
    for (int32_t i = 1; i <= n; ++i) {
        h[std::size_t(i)] = d.cell[std::size_t(i)];
        reduced[std::size_t(i)] = e.cell[std::size_t(i)];
        d.cell[std::size_t(i)] = mat.cell[std::size_t(i)][std::size_t(i)];
    }
    eigencore::tqli(matcells(mat), veccells(d), veccells(e), n, false, work.data(), &steps, &made);
    if (made.stopped) return false;
    sorteigenvalues(d, index, count, n);
    for (int32_t j = 1; j <= wanted; ++j) columns[std::size_t(index.getvalue(j))] = 1;
    eigencore::neededrotations(steps, columns);
    steps.record = false;
    for (int32_t i = 1; i <= n; ++i) {
        d.cell[std::size_t(i)] = h[std::size_t(i)];
        e.cell[std::size_t(i)] = reduced[std::size_t(i)];
    }
    if (!eigencore::accumulate(matcells(mat), veccells(d), n, true, columns.data(), &made))
        return false;
    const bool converged = eigencore::tqli(matcells(mat), veccells(d), veccells(e), n, true,
                                           work.data(), &steps, &made);
    count = 0;
    if (made.stopped) return false;
    sorteigenvalues(d, index, count, n);
    permuterows(mat, index, temp, n, wanted);
    errorcode = converged ? 0 : 1;
    return errorcode == 0;
}

bool adjeigenvector(const tadjlist& adj, tvec& v, long double& lambda, long double tolerance,
                    int32_t maxiter, bool showmessage, int32_t& iterations, tlongrun* run) {
    return poweriterate(adj, v, lambda, tolerance, maxiter, showmessage, iterations,
                        powerstep{false, 1e-7L, false}, run);
}

bool mateigenvector(const tadjlist& adj, tvec& v, long double& lambda, long double tolerance,
                    int32_t maxiter, bool showmessage, int32_t& iterations, tlongrun* run) {
    return poweriterate(adj, v, lambda, tolerance, maxiter, showmessage, iterations,
                        powerstep{true, 1e-4L, true}, run);
}

bool outgoingpoweriteration(const tadjlist& adj, tvec& v, long double tolerance,
                            int32_t maxiter, bool shifted, long double& length,
                            int32_t& iterations, tlongrun* run) {
    return powerloop(adj, v, length, tolerance, maxiter, iterations,
                     powerstep{false, 1e-7L, false, shifted}, run);
}

}  // namespace gravlin
