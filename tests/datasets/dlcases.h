// The DL texts that both reader generations read alike: the newer dataset's format table and
// the older matrix's parity table both run these rows, each adding the rows where its own
// grammar differs.
#pragma once

#include <string>
#include <vector>

namespace gravlin::testing {

using dlgrid = std::vector<std::vector<double>>;

// The missing value as a Single cell holds it.
inline const double dlmissing = static_cast<double>(1e38f);

// One DL text and the cells it gives.
struct dlcase {
    const char* name;
    std::string text;
    dlgrid expected;
};

inline const std::vector<dlcase>& commondlcases() {
    const double na = dlmissing;
    static const std::vector<dlcase> cases{
        {"full no diagonal",
         "DL n=3 format=fm diagonal absent\ndata:\n1 2\n3 4\n5 6\n",
         {{0, 1, 2}, {3, 0, 4}, {5, 6, 0}}},
        {"full labels embedded, wrapped rows",
         "DL n=3 format=fm labels embedded\ndata:\na b c\na 0 1\n1 b 1 0 1 c\n1 1 0\n",
         {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
        {"lower half, col labels",
         "DL n=3 format=lh col labels embedded\ndata:\na b c\n1\n2 3\n4 5 6\n",
         {{1, 2, 4}, {2, 3, 5}, {4, 5, 6}}},
        {"upper half no diagonal",
         "DL n=3 format=uh diagonal absent\ndata:\n1 2\n3\n",
         {{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}},
        {"nodelist1b",
         "DL n=3 format=nl1b\ndata:\n2 2 3\n1 1\n1 7\n",
         {{0, 1, 1}, {1, 0, 0}, {0, 0, 0}}},
        {"partition quote line skipped",
         "DL n=3 format=partition\ndata:\n\"3 is alone\n1 2\n3\n",
         {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}},
        {"partition continued after a dash",
         "DL n=3 format=partition\ndata:\n1 -\n2\n3\n",
         {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}},
        {"partition ends at a name line",
         "DL n=3 format=partition\ndata:\n1 2\n#pairs\n3\n",
         {{1, 1, na}, {1, 1, na}, {na, na, 0}}},
        {"partition ends after a closing bar",
         "DL n=3 format=partition\ndata:\n1 2|\n3\n",
         {{1, 1, na}, {1, 1, na}, {na, na, 0}}},
        {"paired comparison",
         "DL n=3 format=pairedcomparison\ndata:\n0\n1 2 1\n",
         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {"qvector",
         "DL n=3 format=qvector\ndata:\n1 10 20 30\n0 4 5 6\n0 7 8 9\n",
         {{30, 10, 20}, {4, 5, 6}, {7, 8, 9}}},
        {"q1fm",
         "DL n=3 format=q1fm\ndata:\n1\n1 2 3\n4 5 6\n7 8 9\n",
         {{9, 7, 8}, {3, 1, 2}, {6, 4, 5}}},
        {"q1lh seed 0",
         "DL n=3 format=q1lh\ndata:\n0\n1 2 3\n4 5 6\n7 8 9\n",
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"q2", "DL nr=2 nc=3 format=q2\ndata:\n1\n1 2 3\n4 5 6\n", {{2, 1, 3}, {5, 4, 6}}},
        {"qpr2", "DL n=2 format=qpr2\ndata:\n1\n1 2 3 4\n", {{3, 2}, {1, 4}}},
        {"qpr1fm", "DL n=2 format=qpr1fm diagonal absent\ndata:\n0\n5 6\n", {{0, 5}, {6, 0}}},
        {"qpr1lh", "DL n=2 format=qpr1lh diagonal absent\ndata:\n0\n7\n", {{0, 7}, {7, 0}}},
        {"nodelist2",
         "DL nr=2 nc=3 format=nodelist2\ndata:\n1 2 3\n2 3 3\n",
         {{0, 1, 1}, {0, 0, 2}}},
        {"rankedlist2", "DL nr=2 nc=3 format=rl2\ndata:\n1 3 2\n2 1\n", {{0, 2, 1}, {1, 0, 0}}},
        {"triads",
         "DL n=3 format=triads\ndata:\n0 123\n0 3?1\n0 x21\n",
         {{1, 2, 3}, {3, 0, 1}, {0, 2, 1}}},
        {"triads seeded",
         "DL n=3 format=triads\ndata:\n1 111\n65537 111\n0 000\n",
         {{3, 2, 1}, {2, 3, 3}, {0, 0, 0}}},
        {"blockmatrix rows",
         "DL n=3 format=bm\ndata:\nR 1 TO 2\nV 5\n",
         {{5, 5, 5}, {5, 5, 5}, {0, 0, 0}}},
        {"blockmatrix diagonal below",
         "DL n=3 format=bm\ndata:\nDI -1\nV 7\n",
         {{0, 0, 0}, {7, 0, 0}, {0, 7, 0}}},
        {"blockmatrix di any case",
         "DL n=3 format=bm\ndata:\ndi 0\nv 1\n",
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"blockmatrix Di",
         "DL n=3 format=bm\ndata:\nDi 0\nV 1\n",
         {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"partition",
         "DL n=4 format=partition\ndata:\n1 2\n3\n",
         {{1, 1, 0, na}, {1, 1, 0, na}, {0, 0, 1, na}, {na, na, na, 0}}},
        {"partition continued",
         "DL n=3 format=partition\ndata:\n1,\n2\n3\n",
         {{1, 1, 0}, {1, 1, 0}, {0, 0, 1}}},
        {"pilesort",
         "DL n=4 format=pilesort\ndata:\n#R1\n1 2 3\n4\n;\n",
         {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 1}}},
        {"edgelist1b reads nothing", "DL n=2 format=ne\ndata:\n1 2\n", {{0, 0}, {0, 0}}},
        {"edgearray1 reads nothing", "DL n=2 format=ea1\ndata:\n1 2\n", {{0, 0}, {0, 0}}},
        {"edgearray2 reads nothing", "DL n=2 format=ea2\ndata:\n1 2\n", {{0, 0}, {0, 0}}},
        {"morva reads nothing", "DL n=2 format=morva\ndata:\n1 2\n", {{0, 0}, {0, 0}}},
        {"edgelist3 reads nothing", "DL n=2 format=el3\ndata:\n1 2\n", {{0, 0}, {0, 0}}},
        {"one-line header", "DL n=2 format=el1 data: 1 2", {{0, 1}, {0, 0}}},
        {"data after the keyword",
         "DL n=3\nformat=fm data: 0 1 1\n1 0 1 1 1 0\n",
         {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
    };
    return cases;
}

}  // namespace gravlin::testing
