// The structural-hole measures from the contacts' cells against their first form over dense n x n
// tables, kept here as the reference: on random networks with every awkward case, every stored
// value must keep its bits, and the listings of p and r and the table of dyadic constraints
// must keep every byte.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysisnetworks.h"
#include "lib/ucommon.h"
#include "lib/ug2centralitymeasures.h"
#include "lib/uruntime.h"
#include "lib/utadjlist.h"
#include "lib/utextio.h"
#include "lib/utimat.h"
#include "lib/utnodelist.h"
#include "lib/utsmat.h"
#include "network/gv_data.h"
#include "network/uholes.h"
#include "network/utgraph2.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::awkwardnetwork;
using testing::readbytes;
using testing::tempfolder;

// ---- The first form: dense tables, every cell visited ------------------------------------------

struct denseholes {
    // p holds each contact's share of i's tie strength, m the same strength divided by i's
    // strongest tie, r the redundancy and con the dyadic constraint; rows and columns are indexed
    // from 1.
    tsmat p, m, r, con;
    tsvec deg, indeg, outdeg, density, effsize, effic, constraint, rconstraint, hier, egobet;
    int32_t n = 0;

    float cell(const tsmat& a, int32_t i, int32_t j) const {
        return a.cell[std::size_t(i)][std::size_t(j)];
    }
    // The long double result is narrowed to float only here, so each stored value is rounded once
    // and is then read back as float by later steps.
    void setcell(tsmat& a, int32_t i, int32_t j, long double x) {
        a.cell[std::size_t(i)][std::size_t(j)] = static_cast<float>(x);
    }

    void run(const timat& z) {
        n = z.nr;
        // All four tables take z's row and column names, so the listings print the same labels as
        // the other form.
        for (tsmat* a : {&p, &m, &r, &con}) {
            ASSERT_TRUE(a->allocsize(n, n));
            a->rdvn.copy(z.rdvn);
            a->cdvn.copy(z.cdvn);
        }
        for (tsvec* v : {&deg, &indeg, &outdeg, &density, &effsize, &effic, &constraint,
                         &rconstraint, &hier, &egobet})
            v->allocsize(n, true);
        // getpm must come first: getredundancy reads p, m and deg, and getconstraint reads p and
        // deg.
        getpm(z);
        getredundancy();
        getconstraint();
        tnodelist nodes;
        nodes.CopyFromTmat(z, 0, false);
        ASSERT_TRUE(betweennesscentrality(egobet, nodes, false, false, nullptr));
    }

    void getpm(const timat& z) {
        std::vector<long double> s(std::size_t(n) + 1, 0), x(std::size_t(n) + 1, 0);
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) {
                if (j == i) continue;
                // A reciprocated pair counts 2 and a one-way tie 1; s is the row total and x the
                // row maximum. For example, a mutual tie to j and a one-way tie to k give s = 3
                // and x = 2, so p(i,j) = 2/3 and m(i,j) = 1.
                const long double both = z.fget(i, j) + z.fget(j, i);
                s[std::size_t(i)] += both;
                if (both > x[std::size_t(i)]) x[std::size_t(i)] = both;
                // deg counts contacts tied in either direction; outdeg and indeg count only the
                // arc i -> j.
                if (both > 0) deg.setvalue(i, deg.getvalue(i) + 1);
                if (z.fget(i, j) > 0) {
                    outdeg.setvalue(i, outdeg.getvalue(i) + 1);
                    indeg.setvalue(j, indeg.getvalue(j) + 1);
                }
            }
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= n; ++j) {
                if (j == i) continue;
                const long double both = z.fget(i, j) + z.fget(j, i);
                // Rows with s or x at zero keep zero cells instead of dividing.
                if (s[std::size_t(i)] > 0) setcell(p, i, j, both / s[std::size_t(i)]);
                if (x[std::size_t(i)] > 0) setcell(m, i, j, both / x[std::size_t(i)]);
            }
    }

    void getredundancy() {
        for (int32_t i = 1; i <= n; ++i) {
            long double pairs = 0, size = 0;
            for (int32_t j = 1; j <= n; ++j) {
                // Only contacts with p(i,j) > 0 count. Redundancy sums p(i,k) * m(j,k) over third
                // contacts k where both cells are positive, and pairs counts those k over all j.
                if (cell(p, i, j) <= 0) continue;
                long double redundancy = 0;
                for (int32_t k = 1; k <= n; ++k) {
                    if (k == i || k == j || cell(p, i, k) <= 0 || cell(m, j, k) <= 0) continue;
                    redundancy += static_cast<long double>(cell(p, i, k)) * cell(m, j, k);
                    pairs += 1;
                }
                setcell(r, i, j, redundancy);
                // r is read back from the float table, so size uses the rounded stored value.
                size += 1 - static_cast<long double>(cell(r, i, j));
            }
            effsize.setvalue(i, static_cast<float>(size));
            const long double d = deg.getvalue(i);
            // effic stays 0 for degree 0. density divides by d(d-1) only for d > 1 and keeps the
            // raw count otherwise.
            if (d > 0) effic.setvalue(i, static_cast<float>(size / d));
            density.setvalue(i, static_cast<float>(d > 1 ? pairs / (d * (d - 1)) : pairs));
        }
    }

    void getconstraint() {
        for (int32_t i = 1; i <= n; ++i) {
            long double total = 0;
            for (int32_t j = 1; j <= n; ++j) {
                if (cell(p, i, j) <= 0) continue;
                // The direct share plus the indirect shares p(i,k) * p(k,j) through third contacts
                // is squared into con(i,j); constraint is the row sum, and rconstraint is its
                // negation.
                long double d = cell(p, i, j);
                for (int32_t k = 1; k <= n; ++k)
                    if (k != i && k != j)
                        d += static_cast<long double>(cell(p, i, k)) * cell(p, k, j);
                setcell(con, i, j, d * d);
                total += cell(con, i, j);
            }
            constraint.setvalue(i, static_cast<float>(total));
            rconstraint.setvalue(i, -constraint.getvalue(i));
            const long double degree = deg.getvalue(i);
            // h stays 1E38 when constraint is zero or degree is at most 1, except that degree
            // exactly 1 sets it to 1.
            long double h = 1E38L;
            if (constraint.getvalue(i) > 0 && degree > 1) {
                long double sum = 0;
                for (int32_t j = 1; j <= n; ++j) {
                    if (cell(p, i, j) <= 0) continue;
                    // q <= 0.0001 is skipped. For example, degree 2 with equal con cells gives q =
                    // 1 for both, and log 1 = 0, so h = 0.
                    const long double q = cell(con, i, j) * degree / constraint.getvalue(i);
                    if (q > 0.0001L) sum += q * std::log(q);
                }
                h = sum / (degree * std::log(degree));
            }
            if (degree == 1) h = 1;
            hier.setvalue(i, static_cast<float>(h));
        }
    }
};

// The first form's 0/1 matrices, built by walking every link: the whole network over the
// available nodes (a sym link also sets the reverse cell) and one node's ego network.
void densematrix(timat& m, const std::vector<int32_t>& members, bool ego, bool sym) {
    // Members in list order get positions 1..n; position 0 marks nodes outside, so any available
    // link touching them is skipped.
    const int32_t n = static_cast<int32_t>(members.size());
    ASSERT_TRUE(m.allocate(n, n, 1, true, true));
    std::vector<int32_t> position(std::size_t(graph.np) + 1, 0);
    for (int32_t p = 1; p <= n; ++p) {
        position[std::size_t(members[std::size_t(p - 1)])] = p;
        m.rdvn.safesetvalue(p, graph.node(members[std::size_t(p - 1)])->key);
        m.cdvn.safesetvalue(p, graph.node(members[std::size_t(p - 1)])->key);
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const TLink* l = graph.link(k);
        const int32_t pf = position[std::size_t(l->f->ID)], pt = position[std::size_t(l->t->ID)];
        if (pf == 0 || pt == 0) continue;
        m.iput(pf, pt, 1);
        // In the whole network the reverse cell follows the link's own sym flag; in an ego net it
        // follows the requested sym for every link.
        if (ego ? sym : l->sym) m.iput(pt, pf, 1);
    }
}

// The ego comes first, then each neighbour once, in the order available links are met and
// whichever way they point.
std::vector<int32_t> denseegomembers(int32_t ego) {
    std::vector<int32_t> members{ego};
    const auto join = [&members](int32_t v) {
        if (std::find(members.begin(), members.end(), v) == members.end()) members.push_back(v);
    };
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const TLink* l = graph.link(k);
        if (l->f->ID == ego) join(l->t->ID);
        if (l->t->ID == ego) join(l->f->ID);
    }
    return members;
}

// ---- Comparisons -------------------------------------------------------------------------------

using vectors = std::array<const tsvec*, 10>;

template <class H>
vectors vectorsof(const H& h) {
    return {&h.deg,     &h.indeg,      &h.outdeg,      &h.density, &h.effsize,
            &h.effic,   &h.constraint, &h.rconstraint, &h.hier,    &h.egobet};
}

// Row first..last of every vector, bit for bit.
void expectsamebits(const tstructuralholes& got, const denseholes& want, int32_t first,
                    int32_t last, const std::string& where) {
    // Comparing the bits as uint32_t also separates 0 from -0 and any other values that compare
    // equal; ASSERT stops at the first mismatch.
    const vectors a = vectorsof(got), b = vectorsof(want);
    for (std::size_t v = 0; v < a.size(); ++v)
        for (int32_t i = first; i <= last; ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(a[v]->cell[std::size_t(i)]),
                      std::bit_cast<uint32_t>(b[v]->cell[std::size_t(i)]))
                << where << ", vector " << v << ", row " << i << ": " << a[v]->getvalue(i)
                << " against " << b[v]->getvalue(i);
}

// The listing and table texts of the two forms, byte for byte.
void expectsametexts(const tstructuralholes& got, const denseholes& want,
                     const tempfolder& folder) {
    // p and r are written by displayasmatrix and con by writecsv, each read back as bytes; the
    // names differ so the two forms never share a file.
    const auto listed = [&folder](const tmat& a, const std::string& name) {
        a.displayasmatrix(folder.path(name), -1, -1);
        return readbytes(folder.dir() / name);
    };
    EXPECT_EQ(listed(got.p, "new p.txt"), listed(want.p, "old p.txt"));
    EXPECT_EQ(listed(got.r, "new r.txt"), listed(want.r, "old r.txt"));
    const auto csv = [&folder](const tmat& a, const std::string& name) {
        textrec f;
        f.assign(folder.path(name));
        f.rewrite();
        a.writecsv(f);
        f.close();
        return readbytes(folder.dir() / name);
    };
    EXPECT_EQ(csv(got.con, "new con.csv"), csv(want.con, "old con.csv"));
}

struct networkcase {
    uint32_t seed;
    int32_t n;
    int32_t ties;
};

// Each case is a seed, a node count and a tie count for awkwardnetwork; the last has only 2 nodes.
constexpr std::array<networkcase, 6> cases{{
    {1, 12, 20}, {2, 30, 70}, {3, 45, 60}, {4, 60, 200}, {5, 8, 40}, {6, 2, 3},
}};

// check on the network of each case in turn, each made on a fresh program state.
template <class F>
void eachnetwork(F check) {
    for (const networkcase& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        // The program state is reset before each network, so graph holds only that case.
        resetprogramstate();
        awkwardnetwork(c.seed, c.n, c.ties);
        check();
    }
}

TEST(StructuralHolesIdentity, WholeNetworkKeepsEveryBitAndByte) {
    tempfolder folder;
    eachnetwork([&folder] {
        std::vector<int32_t> available;
        for (int32_t i = 1; i <= graph.np; ++i)
            if (graph.nodeavail(i)) available.push_back(i);
        timat dense;
        densematrix(dense, available, false, false);
        denseholes want;
        want.run(dense);
        tadjlist z;
        ASSERT_TRUE(graph.getadjacencyarcs(z));
        tstructuralholes got;
        // A return of 0 is what the test takes as success.
        ASSERT_EQ(got.run(z, false), 0);
        expectsamebits(got, want, 1, want.n, "whole network");
        expectsametexts(got, want, folder);
    });
}

TEST(StructuralHolesIdentity, EgoNetworksKeepEveryBit) {
    tempfolder folder;
    eachnetwork([&folder] {
        const tegonetworks egonets(graph);
        // Every available node is tried as ego in both sym modes. getegonet must match the dense
        // walk cell for cell, and its rdsl must equal z's, reading 0 beyond z.rdsl.n.
        for (int32_t e = 1; e <= graph.np; ++e) {
            if (!graph.nodeavail(e)) continue;
            for (bool sym : {false, true}) {
                timat dense;
                densematrix(dense, denseegomembers(e), true, sym);
                tadjlist z;
                ASSERT_TRUE(egonets.build(z, e, sym));
                timat fromarcs;
                ASSERT_TRUE(graph.getegonet(fromarcs, e, sym));
                ASSERT_EQ(fromarcs.nr, dense.nr);
                for (int32_t i = 1; i <= dense.nr; ++i) {
                    ASSERT_EQ(fromarcs.rdsl.getvalue(i), i <= z.rdsl.n ? z.rdsl.getvalue(i) : 0);
                    for (int32_t j = 1; j <= dense.nr; ++j)
                        ASSERT_EQ(fromarcs.iget(i, j), dense.iget(i, j)) << e << ": " << i << j;
                }
                // Measures are compared only for the non-sym ego nets, and texts only when the ego
                // is the last node, graph.np.
                if (sym) continue;
                denseholes want;
                want.run(dense);
                tstructuralholes got;
                ASSERT_EQ(got.run(z, false), 0);
                expectsamebits(got, want, 1, want.n, "ego " + std::to_string(e));
                if (e == graph.np) expectsametexts(got, want, folder);
            }
        }
    });
}

}  // namespace
}  // namespace gravlin
