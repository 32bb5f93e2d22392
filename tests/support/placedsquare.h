// A Pajek network that carries its own places: the square A (0.1, 0.1), B (0.9, 0.1),
// C (0.9, 0.9), D (0.1, 0.9) with its centre E (0.5, 0.5), every vertex tied; and the check
// that the network stands as the file places it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin::testing {

inline const std::string placedsquare =
    "*Vertices 5\r\n1 \"A\" 0.1 0.1\r\n2 \"B\" 0.9 0.1\r\n3 \"C\" 0.9 0.9\r\n"
    "4 \"D\" 0.1 0.9\r\n5 \"E\" 0.5 0.5\r\n*Edges\r\n1 2\r\n2 3\r\n3 4\r\n4 1\r\n1 5\r\n";

// The network is the placed square in file order: each axis keeps the file's order, the
// corners line up, and the centre stays halfway between them, within the whole pixels each fit
// to the picture rounds to.
inline void expectplacedsquare() {
    ASSERT_EQ(graph.np, 5);
    const tnode &a = *graph.node(1), &b = *graph.node(2), &c = *graph.node(3), &d = *graph.node(4),
                &e = *graph.node(5);
    EXPECT_EQ(a.x, d.x);
    EXPECT_EQ(b.x, c.x);
    EXPECT_LT(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(c.y, d.y);
    EXPECT_LT(a.y, c.y);
    EXPECT_NEAR(e.x, (a.x + b.x) / 2.0, 2.0);
    EXPECT_NEAR(e.y, (a.y + c.y) / 2.0, 2.0);
}

}  // namespace gravlin::testing
