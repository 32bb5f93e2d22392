#include "lib/ueigen.h"

#include <cmath>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ug2eigen.h"
#include "lib/usmatrix.h"
#include "lib/uvector.h"

namespace gravlin {

namespace {

using real = long double;

// Single cells of an smatrix, addressed from 1.
class matcells {
public:
    explicit matcells(const smatrix& m) : rows_(m.cell()) {}
    float& operator()(int32_t i, int32_t j) const { return rows_[i - 1][j - 1]; }
    eigencore::singlerow row(int32_t i) const { return {rows_[i - 1]}; }

private:
    svmatrix rows_;
};

// Extended cells of an evector, addressed from 1.
class veccells {
public:
    explicit veccells(evector& v) : cell_(v.cell) {}
    real& operator[](int32_t i) const { return cell_[i - 1]; }

private:
    real* cell_;
};

bool holdssquare(const smatrix& m, int32_t n) {
    return n == 0 || (m.cell() != nullptr && m.allocnr >= n && m.allocnc >= n);
}

bool holds(const evector& v, int32_t n) {
    return n == 0 || (v.cell != nullptr && v.allocn >= n);
}

// Sizes v to n cells, making new ones only when it holds fewer; false when refused.
bool sizeto(vector& v, int32_t n) {
    if (v.allocn < n && v.alloc(n) != 0) return false;
    v.n = n;
    return true;
}

// Row i of mat takes the cells of its columns in the order the index lists them.
void permuterows(smatrix& mat, const sivector& index, evector& temp, int32_t n) {
    const matcells a(mat);
    const veccells t(temp);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) t[j] = a(i, index.iget(j));
        for (int32_t j = 1; j <= n; ++j) a(i, j) = static_cast<float>(t[j]);
    }
}

// Squares the present cells in place and sums them by row and column; the number of present
// cells.
int64_t squarepresent(smatrix& dist, evector& rowsum, evector& colsum, real& grand, int32_t n) {
    const matcells a(dist);
    const veccells r(rowsum);
    const veccells c(colsum);
    int64_t present = 0;
    grand = 0;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j <= n; ++j) {
            if (static_cast<real>(a(i, j)) >= oldmatrixmissing) continue;
            a(i, j) = static_cast<float>(static_cast<real>(a(i, j)) * a(i, j));
            r[i] += a(i, j);
            c[j] += a(i, j);
            grand += a(i, j);
            ++present;
        }
    }
    return present;
}

// The decomposition of eigensmatrix; its result code (1 when the QL method did not converge,
// or, count 0 and nothing computed, when the cells or working vectors are lacking).
int16_t decompose(smatrix& mat, evector& d, int32_t& count, bool vectors, tlongrun* run) {
    count = 0;
    const int32_t n = mat.nr;
    evector e;
    sivector index;
    evector temp;
    std::vector<real> work;
    if (!holdssquare(mat, n) || n > 32767 || !sizeto(e, n) || !sizeto(index, n) ||
        !sizeto(temp, n) || !sizeto(d, n) || !eigencore::sizework(work, n))
        return 1;
    eigencore::progress made{run, 0, std::max<int64_t>(3 * int64_t{n} - 1, 0)};
    if (!eigencore::tred2(matcells(mat), veccells(d), veccells(e), n, vectors, &made)) return 1;
    const bool converged = eigencore::tqli(matcells(mat), veccells(d), veccells(e), n, vectors,
                                           work.data(), nullptr, &made);
    if (made.stopped) return 1;
    for (int32_t i = 1; i <= n; ++i) index.iput(i, i);
    d.sort('d', &index);
    for (int32_t i = 1; i <= n; ++i)
        if (std::fabs(d.fget(i)) >= 1e-4L) ++count;
    if (vectors) permuterows(mat, index, temp, n);
    return converged ? 0 : 1;
}

// Squared distances double-centred in place, the missing ones imputed with the mean of the
// present squared cells (0 when none is present). False when the matrix lacks its cells or the
// sums cannot be sized.
bool doublecentre(smatrix& dist) {
    const int32_t n = dist.nr;
    evector rowsum;
    evector colsum;
    if (!holdssquare(dist, n) || !sizeto(rowsum, n) || !sizeto(colsum, n)) return false;
    real grand = 0;
    const int64_t present = squarepresent(dist, rowsum, colsum, grand, n);
    const real meansquare = present > 0 ? grand / static_cast<real>(present) : 0;
    const real nn = static_cast<real>(n);
    const real grandmean = grand / (nn * nn);
    const matcells a(dist);
    const veccells r(rowsum);
    const veccells c(colsum);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j)
            if (static_cast<real>(a(i, j)) >= oldmatrixmissing)
                a(i, j) = static_cast<float>(meansquare);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j)
            a(i, j) = static_cast<float>(-0.5L * (a(i, j) - r[i] / nn - c[j] / nn + grandmean));
    return true;
}

}  // namespace

void tred2(smatrix& mat, evector& d, evector& e, bool vectors) {
    const int32_t n = mat.nr;
    if (!holdssquare(mat, n) || !holds(d, n) || !holds(e, n)) {
        errorcode = 1;
        return;
    }
    eigencore::tred2(matcells(mat), veccells(d), veccells(e), n, vectors);
}

bool tqli(smatrix& mat, evector& d, evector& e, bool vectors) {
    const int32_t n = mat.nr;
    std::vector<real> work;
    if (!holdssquare(mat, n) || !holds(d, n) || !holds(e, n) || !eigencore::sizework(work, n) ||
        !eigencore::tqli(matcells(mat), veccells(d), veccells(e), n, vectors, work.data())) {
        errorcode = 1;
        return false;
    }
    return true;
}

int16_t eigensmatrix(smatrix& mat, evector& d, int32_t& count, bool vectors, tlongrun* run) {
    // A failure left by an earlier call must not make a sound decomposition report one. The
    // result is set once the working vectors are gone, since releasing them clears errorcode.
    errorcode = 0;
    const int16_t result = decompose(mat, d, count, vectors, run);
    errorcode = result;
    return result;
}

void metricmds(smatrix& dist, evector& eigenvalues, int32_t& count, tlongrun* run) {
    count = 0;
    if (!doublecentre(dist)) {
        errorcode = 1;
        return;
    }
    eigensmatrix(dist, eigenvalues, count, true, run);
    const matcells a(dist);
    for (int32_t t = 1; t <= count; ++t) {
        const real lambda = eigenvalues.fget(t);
        if (lambda <= 1e-7L) continue;
        const real root = std::sqrt(lambda);
        for (int32_t i = 1; i <= dist.nr; ++i) a(i, t) = static_cast<float>(a(i, t) * root);
    }
}

long double mdsstress(const smatrix& dist, const smatrix& config, int32_t ndims, int32_t n) {
    real sum = 0;
    real total = 0;
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t j = 1; j < i; ++j) {
            real squared = 0;
            for (int32_t k = 1; k <= ndims; ++k) {
                const real diff = config.fget(i, k) - config.fget(j, k);
                squared += diff * diff;
            }
            const real d = std::sqrt(squared);
            const real gap = d - dist.fget(i, j);
            sum += gap * gap;
            total += d * d;
        }
    }
    return total == 0 ? 1 : std::sqrt(sum / total);
}

}  // namespace gravlin
