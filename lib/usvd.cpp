/*
 * Computes a singular value decomposition in place, holding Single cells but doing every step in
 * long double. svd checks sizes, allocates two working vectors and drives a decomposition object
 * through stages in a fixed order: bidiagonalise leaves Householder vectors in a and the
 * bidiagonal in w and rv1, accumulateright builds V from a's rows, accumulateleft turns a into U,
 * and diagonalise applies QR sweeps rotating both a and v. accumulateright must run first because
 * accumulateleft clears the parts of a's rows it reads. Values below a tolerance are then zeroed
 * and counted.
 */
#include "lib/usvd.h"

#include <algorithm>
#include <cmath>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/usmatrix.h"
#include "lib/uvector.h"

namespace gravlin {

namespace {

using real = long double;

// Single cells of a matrix and Extended cells of a vector, addressed from 1.
class cells {
public:
    explicit cells(const smatrix& m) : rows_(m.cell()) {}
    // Maps the 1-based (i, j) onto rows_[i - 1][j - 1].
    float& operator()(int32_t i, int32_t j) const { return rows_[i - 1][j - 1]; }

private:
    svmatrix rows_;
};

class values {
public:
    explicit values(evector& v) : cell_(v.cell) {}
    // Maps index i onto cell_[i - 1]; cell_ points into the vector's storage, so the vector must
    // stay alive and unresized while this is used.
    real& operator[](int32_t i) const { return cell_[i - 1]; }

private:
    real* cell_;
};

bool holds(const smatrix& m, int32_t rows, int32_t cols) {
    // nr and nc may be smaller than the allocation, so a matrix qualifies when its storage exists
    // and its allocated size covers rows x cols.
    return m.cell() != nullptr && m.allocnr >= rows && m.allocnc >= cols;
}

// a and v are 1-based views of the caller's matrices and w and rv1 of svd's working vectors; memo
// is a reference, so the object is used only while svd's arguments live.
struct decomposition {
    int32_t m, n;
    cells a, v;
    values w, rv1;
    const linesink& memo;
    // The largest |w[i]| + |rv1[i]| seen during bidiagonalisation; later stages treat a value as
    // negligible when adding it to anorm leaves anorm unchanged.
    real anorm = 0;

    void note(const std::string& line) const {
        // An empty function means no progress output was asked for.
        if (memo) memo(line);
    }
    void bidiagonalise();
    void accumulateright();
    void accumulateleft();
    bool diagonalise();
    void cancel(int32_t l, int32_t k);
    void sweep(int32_t l, int32_t k);
};

// Householder reduction to bidiagonal form: the diagonal in w, the superdiagonal in rv1.
void decomposition::bidiagonalise() {
    // g and scale carry over between iterations: rv1[i] takes scale·g from the previous row step,
    // so rv1[1] is 0.
    real g = 0, scale = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (i % 100 == 0) note(std::to_string(i));
        const int32_t l = i + 1;
        rv1[i] = scale * g;
        real s = 0;
        g = scale = 0;
        if (i <= m) {
            // Scaling the column by its sum of absolute values keeps the square sum from
            // overflowing or underflowing; the column is multiplied back by scale after the
            // update.
            for (int32_t k = i; k <= m; ++k) scale += std::fabs(real{a(k, i)});
            // An all-zero column needs no reflection, and w[i] then stays 0.
            if (scale != 0) {
                for (int32_t k = i; k <= m; ++k) {
                    a(k, i) = static_cast<float>(a(k, i) / scale);
                    s += real{a(k, i)} * a(k, i);
                }
                const real f = a(i, i);
                // g takes the sign opposite to f so that f - g adds magnitudes. Example: column
                // (3, 4) gives scale 7, s = 25/49, f = 3/7, g = -5/7, a(i, i) = 8/7 and finally
                // w[i] = -5.
                g = -sign(std::sqrt(s), f);
                // h is minus half the squared length of the reflection vector (in the example
                // -40/49), and is nonzero whenever s is.
                const real h = f * g - s;
                a(i, i) = static_cast<float>(f - g);
                // Each later column j gets the projection t / h added back along the stored
                // vector.
                for (int32_t j = l; j <= n; ++j) {
                    real t = 0;
                    for (int32_t k = i; k <= m; ++k) t += real{a(k, i)} * a(k, j);
                    const real fj = t / h;
                    for (int32_t k = i; k <= m; ++k)
                        a(k, j) = static_cast<float>(a(k, j) + fj * a(k, i));
                }
                for (int32_t k = i; k <= m; ++k) a(k, i) = static_cast<float>(a(k, i) * scale);
            }
        }
        w[i] = scale * g;
        s = 0;
        g = scale = 0;
        if (i <= m && i != n) {
            for (int32_t k = l; k <= n; ++k) scale += std::fabs(real{a(i, k)});
            if (scale != 0) {
                for (int32_t k = l; k <= n; ++k) {
                    a(i, k) = static_cast<float>(a(i, k) / scale);
                    s += real{a(i, k)} * a(i, k);
                }
                const real f = a(i, l);
                g = -sign(std::sqrt(s), f);
                const real h = f * g - s;
                a(i, l) = static_cast<float>(f - g);
                // rv1[l..n] briefly holds the row reflection vector over h; each later iteration
                // overwrites its own rv1 entry on entry.
                for (int32_t k = l; k <= n; ++k) rv1[k] = a(i, k) / h;
                for (int32_t j = l; j <= m; ++j) {
                    real t = 0;
                    for (int32_t k = l; k <= n; ++k) t += real{a(j, k)} * a(i, k);
                    for (int32_t k = l; k <= n; ++k)
                        a(j, k) = static_cast<float>(a(j, k) + t * rv1[k]);
                }
                for (int32_t k = l; k <= n; ++k) a(i, k) = static_cast<float>(a(i, k) * scale);
            }
        }
        anorm = fmax(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
    }
}

// The right-hand transformations, accumulated into v.
void decomposition::accumulateright() {
    real g = 0;
    int32_t l = n + 1;
    for (int32_t i = n; i >= 1; --i) {
        if (i < n) {
            // A threshold in place of an exact zero test.
            if (std::fabs(g) > 1e-20L) {
                // The two divisions avoid forming the product a(i, l)·g, which could underflow.
                for (int32_t j = l; j <= n; ++j)
                    v(j, i) = static_cast<float>((a(i, j) / real{a(i, l)}) / g);
                for (int32_t j = l; j <= n; ++j) {
                    real s = 0;
                    for (int32_t k = l; k <= n; ++k) s += real{a(i, k)} * v(k, j);
                    for (int32_t k = l; k <= n; ++k)
                        v(k, j) = static_cast<float>(v(k, j) + s * v(k, i));
                }
            }
            // Together with v(i, i) = 1 this sets every cell of row and column i outside the
            // accumulated block, so v's prior contents do not matter.
            for (int32_t j = l; j <= n; ++j) v(i, j) = v(j, i) = 0;
        }
        v(i, i) = 1;
        g = rv1[i];
        l = i;
    }
}

// The left-hand transformations, accumulated into a.
void decomposition::accumulateleft() {
    // Runs from the last of min(m, n) columns back to the first, so each reflection is applied to
    // the columns already built to its right.
    for (int32_t i = std::min(m, n); i >= 1; --i) {
        const int32_t l = i + 1;
        real g = w[i];
        // These cells held the row reflection vectors that accumulateright has already read.
        for (int32_t j = l; j <= n; ++j) a(i, j) = 0;
        if (g != 0) {
            g = 1 / g;
            for (int32_t j = l; j <= n; ++j) {
                real s = 0;
                for (int32_t k = l; k <= m; ++k) s += real{a(k, i)} * a(k, j);
                // As in accumulateright, the division by a(i, i) and the factor g = 1/w[i] are
                // applied separately.
                const real f = (s / a(i, i)) * g;
                for (int32_t k = i; k <= m; ++k)
                    a(k, j) = static_cast<float>(a(k, j) + f * a(k, i));
            }
            for (int32_t j = i; j <= m; ++j) a(j, i) = static_cast<float>(a(j, i) * g);
        } else {
            // A zero singular value leaves column i as the unit vector e_i once 1 is added below.
            for (int32_t j = i; j <= m; ++j) a(j, i) = 0;
        }
        a(i, i) = static_cast<float>(a(i, i) + 1.0L);
    }
}

// Cancels rv1[l] when w[l - 1] is negligible, by rotations applied to a's columns l - 1, i.
void decomposition::cancel(int32_t l, int32_t k) {
    // w[nm] is the negligible value; each rotation mixes column nm of a with column i and moves
    // rv1[i]'s weight into w[i].
    const int32_t nm = l - 1;
    real c = 0, s = 1;
    for (int32_t i = l; i <= k; ++i) {
        const real f = s * rv1[i];
        rv1[i] = c * rv1[i];
        // Stops once adding f no longer changes anorm, the same negligibility test diagonalise
        // uses.
        if (std::fabs(f) + anorm == anorm) break;
        const real g = w[i];
        real h = pythag(f, g);
        w[i] = h;
        h = 1 / h;
        c = g * h;
        s = -f * h;
        for (int32_t j = 1; j <= m; ++j) {
            const real y = a(j, nm), z = a(j, i);
            a(j, nm) = static_cast<float>(y * c + z * s);
            a(j, i) = static_cast<float>(z * c - y * s);
        }
    }
}

// One implicit QR sweep from l to k, shifted by the bottom 2 x 2 minor.
void decomposition::sweep(int32_t l, int32_t k) {
    real x = w[l];
    const int32_t nm = k - 1;
    real y = w[nm], z = w[k];
    real g = rv1[nm], h = rv1[k];
    real f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
    g = pythag(f, 1);
    f = ((x - z) * (x + z) + h * ((y / (f + sign(g, f))) - h)) / x;
    // A rotation of length 0 keeps the last c and s.
    real c = 1, s = 1;
    // Each pass chases the bulge one place down: one rotation on v's columns j and j + 1, then one
    // on a's, with f and h carried to the next pass.
    for (int32_t j = l; j <= nm; ++j) {
        const int32_t i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = pythag(f, h);
        rv1[j] = z;
        if (z != 0) {
            c = f / z;
            s = h / z;
        }
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        for (int32_t jj = 1; jj <= n; ++jj) {
            const real vx = v(jj, j), vz = v(jj, i);
            v(jj, j) = static_cast<float>(vx * c + vz * s);
            v(jj, i) = static_cast<float>(vz * c - vx * s);
        }
        z = pythag(f, h);
        w[j] = z;
        if (z != 0) {
            z = 1 / z;
            c = f * z;
            s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        for (int32_t jj = 1; jj <= m; ++jj) {
            const real ay = a(jj, j), az = a(jj, i);
            a(jj, j) = static_cast<float>(ay * c + az * s);
            a(jj, i) = static_cast<float>(az * c - ay * s);
        }
    }
    // rv1[l] was negligible at the split, so it is set to exactly 0.
    rv1[l] = 0;
    rv1[k] = f;
    w[k] = x;
}

// Diagonalises the bidiagonal form; false when a value does not converge in 30 sweeps.
bool decomposition::diagonalise() {
    // Each k is iterated until its superdiagonal rv1[k] is negligible; w[k] is then final and k
    // moves up by one.
    for (int32_t k = n; k >= 1; --k) {
        for (int32_t its = 1; its <= 30; ++its) {
            // rv1[1] is always 0, so the split search ends at 1 at the latest.
            int32_t l = k;
            // cancelled stays true only when the search stopped at a negligible w[l - 1]; a
            // negligible rv1[l], or reaching l = 1, means the block l..k is already split off.
            bool cancelled = true;
            for (; l >= 2; --l) {
                if (std::fabs(rv1[l]) + anorm == anorm) {
                    cancelled = false;
                    break;
                }
                if (std::fabs(w[l - 1]) + anorm == anorm) break;
            }
            if (l == 1) cancelled = false;
            if (cancelled) cancel(l, k);
            if (l == k) {
                // Negating both w[k] and column k of v keeps the product U·diag(w)·Vᵀ unchanged
                // while making the value non-negative.
                if (w[k] < 0) {
                    w[k] = -w[k];
                    for (int32_t j = 1; j <= n; ++j) v(j, k) = -v(j, k);
                }
                break;
            }
            // The test sits before the sweep, so at most 29 sweeps run for one k before the 30th
            // failed split search returns.
            if (its == 30) return false;
            sweep(l, k);
        }
    }
    return true;
}

}  // namespace

int16_t svd(smatrix& a, smatrix& v, evector& w, int16_t& rank, const linesink& memo) {
    const int32_t m = a.nr, n = a.nc;
    // Empty shapes or too little storage return 0, the success code, with errorcode 1.
    if (m < 1 || n < 1 || !holds(a, m, n)) {
        errorcode = 1;
        return 0;
    }
    // v is resized only when too small; a nonzero result from allocsize ends svd with 0.
    if (!holds(v, n, n) && v.allocsize(n, n) != 0) return 0;
    // Both working vectors reach index n even when m < n.
    evector rv1, raw;
    const int32_t length = std::max(m, n);
    if (rv1.allocsize(length) != 0 || raw.allocsize(length) != 0) return 0;
    // raw becomes the w view and rv1 the rv1 view; d holds views of locals, so it is used only
    // within this call.
    decomposition d{m, n, cells(a), cells(v), values(raw), values(rv1), memo};
    d.note("SVD-0");
    d.bidiagonalise();
    d.note("SVD-1");
    d.accumulateright();
    d.note("SVD-2");
    d.accumulateleft();
    d.note("SVD-3");
    // Non-convergence returns before w and rank are written.
    if (!d.diagonalise()) return 30;

    real wmax = 0;
    // Every w[j] is non-negative after diagonalise, so starting from 0 gives the largest value.
    for (int32_t j = 1; j <= n; ++j) wmax = std::max(wmax, d.w[j]);
    // Example: wmax = 5e5 gives 0.05; wmax = 2e6 gives 0.2, capped to 0.1; wmax = 0.5 gives 5e-8,
    // raised to 1e-7.
    real tol = wmax * 1e-7L;
    if (tol > 0.1L) tol = 0.1L;
    if (tol < 1e-7L) tol = 1e-7L;
    // w is allocated only here, so if this fails rank is untouched but a and v already hold U and
    // V.
    if (w.allocsize(n) != 0) return 0;
    rank = 0;
    for (int32_t j = 1; j <= n; ++j) {
        const bool kept = d.w[j] >= tol;
        // Positions are kept, so w[j] still pairs with column j of U and of V.
        w.cell[j - 1] = kept ? d.w[j] : 0;
        if (kept) ++rank;
    }
    d.note("SVD-Exit");
    return 0;
}

}  // namespace gravlin
