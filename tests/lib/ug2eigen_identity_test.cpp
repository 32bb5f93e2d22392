// The eigen core against its published form, kept here as the reference: the core visits
// rows rather than columns, carries several sums at once and applies a QL step's rotations a
// block of rows at a time, but every cell, eigenvalue and off-diagonal value must keep its bits,
// since every scaling layout's positions follow from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ueigen.h"
#include "lib/ug2eigen.h"
#include "lib/unumtext.h"
#include "lib/usmatrix.h"
#include "lib/utrealvec.h"
#include "lib/utsmat.h"
#include "lib/uvector.h"

namespace gravlin {
namespace {

// ---- The published form, cell by cell through the accessors --------------------------------

template <class A, class V>
void publishedtred2(A a, V d, V e, int32_t n, bool vectors) {
    using real = long double;
    for (int32_t i = n; i >= 2; --i) {
        const int32_t l = i - 1;
        real h = 0;
        real scale = 0;
        if (l > 1) {
            for (int32_t k = 1; k <= l; ++k) scale += std::fabs(static_cast<real>(a(i, k)));
        }
        if (l == 1 || scale == 0) {
            e[i] = a(i, l);
        } else {
            for (int32_t k = 1; k <= l; ++k) {
                a(i, k) = static_cast<float>(a(i, k) / scale);
                h += static_cast<real>(a(i, k)) * a(i, k);
            }
            real f = a(i, l);
            real g = -sign(std::sqrt(h), f);
            e[i] = scale * g;
            h -= f * g;
            a(i, l) = static_cast<float>(f - g);
            f = 0;
            for (int32_t j = 1; j <= l; ++j) {
                if (vectors) a(j, i) = static_cast<float>(a(i, j) / h);
                g = 0;
                for (int32_t k = 1; k <= j; ++k) g += static_cast<real>(a(j, k)) * a(i, k);
                for (int32_t k = j + 1; k <= l; ++k) g += static_cast<real>(a(k, j)) * a(i, k);
                e[j] = g / h;
                f += e[j] * a(i, j);
            }
            const real hh = f / (h + h);
            for (int32_t j = 1; j <= l; ++j) {
                f = a(i, j);
                g = e[j] - hh * f;
                e[j] = g;
                for (int32_t k = 1; k <= j; ++k)
                    a(j, k) = static_cast<float>(a(j, k) - f * e[k] - g * a(i, k));
            }
        }
        d[i] = h;
    }
    if (n < 1) return;
    d[1] = 0;
    e[1] = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (!vectors) {
            d[i] = a(i, i);
            continue;
        }
        const int32_t l = i - 1;
        if (d[i] != 0) {
            for (int32_t j = 1; j <= l; ++j) {
                real g = 0;
                for (int32_t k = 1; k <= l; ++k) g += static_cast<real>(a(i, k)) * a(k, j);
                for (int32_t k = 1; k <= l; ++k)
                    a(k, j) = static_cast<float>(a(k, j) - g * a(k, i));
            }
        }
        d[i] = a(i, i);
        a(i, i) = 1;
        for (int32_t j = 1; j <= l; ++j) {
            a(i, j) = 0;
            a(j, i) = 0;
        }
    }
}

// Eigenvalues of the tridiagonal matrix (d, e) into d by the QL method with implicit shifts;
// e is shifted down by one first and destroyed. With vectors the plane rotations are applied to
// the columns of z. False when an eigenvalue is still unresolved after 30 iterations: the
// routine ends there, the eigenvalues left as far as they were computed.
template <class A, class V>
bool publishedtqli(A z, V d, V e, int32_t n, bool vectors) {
    using real = long double;
    for (int32_t i = 2; i <= n; ++i) e[i - 1] = e[i];
    if (n >= 1) e[n] = 0;
    for (int32_t l = 1; l <= n; ++l) {
        int32_t iter = 0;
        for (;;) {
            // The first negligible off-diagonal element: one that no longer changes the sum of
            // its two diagonal neighbours.
            int32_t m = l;
            for (; m <= n - 1; ++m) {
                const real dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) + dd == dd) break;
            }
            if (m == l) break;
            if (iter == 30) return false;
            ++iter;
            real g = (d[l + 1] - d[l]) / (2 * e[l]);
            real r = std::sqrt(g * g + 1);
            g = d[m] - d[l] + e[l] / (g + sign(r, g));
            real s = 1;
            real c = 1;
            real p = 0;
            for (int32_t i = m - 1; i >= l; --i) {
                real f = s * e[i];
                const real b = c * e[i];
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1);
                    e[i + 1] = f * r;
                    s = 1 / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1);
                    e[i + 1] = g * r;
                    c = 1 / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                if (!vectors) continue;
                for (int32_t k = 1; k <= n; ++k) {
                    f = z(k, i + 1);
                    z(k, i + 1) = static_cast<float>(s * z(k, i) + c * f);
                    z(k, i) = static_cast<float>(c * z(k, i) - s * f);
                }
            }
            d[l] -= p;
            e[l] = g;
            e[m] = 0;
        }
    }
    return true;
}

// ---- Inputs ------------------------------------------------------------------------------------

using cells = std::vector<std::vector<float>>;

// A symmetric matrix from a fixed stream; every fifth row and column of "holes" is zero, so that
// rows with a zero scale are skipped.
cells randomsymmetric(int32_t n, uint32_t seed, bool holes) {
    cells a(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(n)));
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j <= i; ++j) {
            seed = seed * 134775813u + 1;
            // Magnitudes spread over many binades, so that sums taken in another order or
            // another precision round differently.
            const int scale = static_cast<int>(seed % 41) - 20;
            float v = std::ldexp(static_cast<float>(seed >> 8) / 16777216.0f - 0.5f, scale);
            if (holes && (i % 5 == 3 || j % 5 == 3)) v = 0;
            a[std::size_t(i)][std::size_t(j)] = a[std::size_t(j)][std::size_t(i)] = v;
        }
    }
    return a;
}

// The double-centred squared path distances of a ring of n nodes with chords: the matrix the
// spring embedder's start decomposes, with its many equal cells.
cells centredring(int32_t n) {
    cells a(static_cast<std::size_t>(n), std::vector<float>(static_cast<std::size_t>(n)));
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            const int32_t around = std::abs(i - j);
            const int32_t hops = std::min(around, n - around);
            const int32_t viachord = 1 + std::min(i % 7, 7 - i % 7) + std::min(j % 7, 7 - j % 7);
            const float d = static_cast<float>(std::min(hops, viachord));
            a[std::size_t(i)][std::size_t(j)] = d * d;
        }
    }
    std::vector<long double> row(std::size_t(n), 0);
    long double grand = 0;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            row[std::size_t(i)] += a[std::size_t(i)][std::size_t(j)];
            grand += a[std::size_t(i)][std::size_t(j)];
        }
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            float& c = a[std::size_t(i)][std::size_t(j)];
            c = static_cast<float>(-0.5L * (c - row[std::size_t(i)] / n - row[std::size_t(j)] / n +
                                            grand / (static_cast<long double>(n) * n)));
        }
    return a;
}

struct identitycase {
    std::string name;
    cells matrix;
};

std::vector<identitycase> identitycases() {
    std::vector<identitycase> out;
    // Orders around the blocks of carried sums and of rotated rows, and beyond several blocks.
    for (const int32_t n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 70})
        out.push_back({"random " + std::to_string(n), randomsymmetric(n, uint32_t(n), false)});
    out.push_back({"holes 23", randomsymmetric(23, 5, true)});
    out.push_back({"holes 41", randomsymmetric(41, 9, true)});
    out.push_back({"ring 50", centredring(50)});
    out.push_back({"ring 97", centredring(97)});
    return out;
}

// ---- Comparison --------------------------------------------------------------------------------

// The bits of an Extended value that carry it (sign, exponent and the 64-bit significand).
std::vector<unsigned char> bitsof(long double x) {
    std::vector<unsigned char> out(10);
    std::memcpy(out.data(), &x, 10);
    return out;
}

struct result {
    std::vector<std::vector<unsigned char>> d, e;
    std::vector<uint32_t> cells;
    bool converged = false;
};

template <class M, class D, class E>
result resultof(const M& cellsof, const D& d, const E& e, int32_t n, bool converged) {
    result r;
    r.converged = converged;
    for (int32_t i = 1; i <= n; ++i) {
        r.d.push_back(bitsof(d(i)));
        r.e.push_back(bitsof(e(i)));
        for (int32_t j = 1; j <= n; ++j) r.cells.push_back(std::bit_cast<uint32_t>(cellsof(i, j)));
    }
    return r;
}

void expectsame(const result& now, const result& published) {
    EXPECT_EQ(now.converged, published.converged);
    EXPECT_EQ(now.d, published.d);
    EXPECT_EQ(now.e, published.e);
    EXPECT_EQ(now.cells, published.cells);
}

// The published form on the newer containers, through a cell accessor.
class tsmatcells {
public:
    explicit tsmatcells(tsmat& m) : m_(&m) {}
    float& operator()(int32_t i, int32_t j) const { return m_->cell[std::size_t(i)][std::size_t(j)]; }

private:
    tsmat* m_;
};

class tevecells {
public:
    explicit tevecells(tevec& v) : v_(&v) {}
    long double& operator[](int32_t i) const { return v_->cell[std::size_t(i)]; }

private:
    tevec* v_;
};

void fill(tsmat& m, tevec& d, tevec& e, const cells& a) {
    const auto n = static_cast<int32_t>(a.size());
    ASSERT_TRUE(m.allocate(n, n, 1, true, true));
    ASSERT_TRUE(d.allocate(n, true));
    ASSERT_TRUE(e.allocate(n, true));
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j)
            m.cell[std::size_t(i)][std::size_t(j)] = a[std::size_t(i - 1)][std::size_t(j - 1)];
}

result publishedrun(const cells& a, bool vectors) {
    tsmat m;
    tevec d, e;
    fill(m, d, e, a);
    const auto n = static_cast<int32_t>(a.size());
    publishedtred2(tsmatcells(m), tevecells(d), tevecells(e), n, vectors);
    const bool converged = publishedtqli(tsmatcells(m), tevecells(d), tevecells(e), n, vectors);
    return resultof([&](int32_t i, int32_t j) { return m.cell[std::size_t(i)][std::size_t(j)]; },
                    [&](int32_t i) { return d.cell[std::size_t(i)]; },
                    [&](int32_t i) { return e.cell[std::size_t(i)]; }, n, converged);
}

result newerrun(const cells& a, bool vectors) {
    tsmat m;
    tevec d, e;
    fill(m, d, e, a);
    const auto n = static_cast<int32_t>(a.size());
    tred2(m, d, e, vectors);
    const bool converged = tqli(m, d, e, vectors);
    return resultof([&](int32_t i, int32_t j) { return m.cell[std::size_t(i)][std::size_t(j)]; },
                    [&](int32_t i) { return d.cell[std::size_t(i)]; },
                    [&](int32_t i) { return e.cell[std::size_t(i)]; }, n, converged);
}

result olderrun(const cells& a, bool vectors) {
    const auto n = static_cast<int32_t>(a.size());
    smatrix m;
    evector d, e;
    EXPECT_EQ(m.allocsize(n, n), 0);
    EXPECT_EQ(d.alloc(n), 0);
    EXPECT_EQ(e.alloc(n), 0);
    for (int32_t i = 1; i <= n; ++i)
        for (int32_t j = 1; j <= n; ++j) m.fput(i, j, a[std::size_t(i - 1)][std::size_t(j - 1)]);
    tred2(m, d, e, vectors);
    const bool converged = tqli(m, d, e, vectors);
    return resultof([&](int32_t i, int32_t j) { return static_cast<float>(m.fget(i, j)); },
                    [&](int32_t i) { return d.fget(i); }, [&](int32_t i) { return e.fget(i); }, n,
                    converged);
}

TEST(EigenCoreIdentity, NewerContainersKeepEveryBitOfThePublishedForm) {
    for (const auto& c : identitycases()) {
        for (const bool vectors : {true, false}) {
            SCOPED_TRACE(c.name + (vectors ? " with vectors" : " without vectors"));
            expectsame(newerrun(c.matrix, vectors), publishedrun(c.matrix, vectors));
        }
    }
}

TEST(EigenCoreIdentity, OlderContainersKeepEveryBitOfThePublishedForm) {
    for (const auto& c : identitycases()) {
        for (const bool vectors : {true, false}) {
            SCOPED_TRACE(c.name + (vectors ? " with vectors" : " without vectors"));
            expectsame(olderrun(c.matrix, vectors), publishedrun(c.matrix, vectors));
        }
    }
}

// ---- Only the leading eigenvectors ----------------------------------------------------------

struct leading {
    bool ok = false;
    int32_t count = 0;
    int32_t error = 0;
    std::vector<std::vector<unsigned char>> d;
    std::vector<uint32_t> cells;  // columns 1..wanted of every row
};

leading leadingof(const tsmat& m, const tevec& d, int32_t n, int32_t wanted, bool ok,
                  int32_t count) {
    leading r;
    r.ok = ok;
    r.count = count;
    r.error = errorcode;
    for (int32_t i = 1; i <= n; ++i) {
        r.d.push_back(bitsof(d.cell[std::size_t(i)]));
        for (int32_t j = 1; j <= std::min(wanted, n); ++j)
            r.cells.push_back(std::bit_cast<uint32_t>(m.cell[std::size_t(i)][std::size_t(j)]));
    }
    return r;
}

// The full decomposition, or with onlyleading just the first wanted eigenvectors.
leading decompose(const cells& a, int32_t wanted, bool onlyleading) {
    tsmat m;
    tevec d, e;
    fill(m, d, e, a);
    int32_t count = -1;
    const bool ok =
        onlyleading ? leadingeigensym(m, d, count, wanted) : eigensym(m, d, count, true);
    return leadingof(m, d, static_cast<int32_t>(a.size()), wanted, ok, count);
}

void expectsame(const leading& now, const leading& full) {
    EXPECT_EQ(now.ok, full.ok);
    EXPECT_EQ(now.count, full.count);
    EXPECT_EQ(now.error, full.error);
    EXPECT_EQ(now.d, full.d);
    EXPECT_EQ(now.cells, full.cells);
}

TEST(EigenCoreIdentity, LeadingEigenvectorsKeepEveryBitOfTheFullDecomposition) {
    std::vector<identitycase> cases = identitycases();
    // Rings large enough that the wanted eigenvectors depend on only part of the rotations.
    cases.push_back({"ring 160", centredring(160)});
    cases.push_back({"holes 90", randomsymmetric(90, 12, true)});
    for (const auto& c : cases) {
        const auto n = static_cast<int32_t>(c.matrix.size());
        for (const int32_t wanted : {0, 1, 2, 3, n - 1, n}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(wanted) + " wanted");
            expectsame(decompose(c.matrix, wanted, true), decompose(c.matrix, wanted, false));
        }
    }
}

TEST(EigenCoreIdentity, LeadingEigenvectorsStopWhereTheFullDecompositionStops) {
    // A cell that is not a number leaves an off-diagonal element that never becomes negligible,
    // so the QL method runs out of iterations.
    cells a = centredring(12);
    a[4][7] = a[7][4] = std::nanf("");
    const leading full = decompose(a, 2, false);
    ASSERT_FALSE(full.ok);
    EXPECT_EQ(full.error, 1);
    expectsame(decompose(a, 2, true), full);
}

TEST(EigenCoreIdentity, LeadingEigenvectorsRefuseAMatrixWithoutItsCells) {
    tsmat m;
    ASSERT_TRUE(m.allocate(3, 3, 1, true, true));
    m.nr = 4;
    m.nc = 4;
    tevec d;
    int32_t count = -1;
    errorcode = 0;
    EXPECT_FALSE(leadingeigensym(m, d, count, 2));
    EXPECT_EQ(errorcode, 1);
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace gravlin
