// Node shapes: the shape type, the class shapes that turn a class number into a shape, and the
// shapes' display names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gravlin {

// Node shapes, codes 0 to 10 as stored in files and settings.
enum tshape : uint8_t {
    shnoshape = 0,
    shcircle,
    shsquare,
    shuptriangle,
    shbox,
    shdowntriangle,
    shcirclebox,
    shdiamond,
    shplus,
    shthing,
    shroundedsquare
};

// The 11 class shapes, positions 0 to 10; the shapes by attribute dialog edits them.
extern std::array<tshape, 11> partitionshapes;

// The class shape of class k: position k mod 11, taken as the non-negative remainder, so class
// -1 has position 10.
tshape partitionshape(int32_t k);

// The display name of each shape, by code.
inline constexpr std::array<std::string_view, 11> shapenames = {
    "No Shape",      "Circle",  "Square", "Up Triangle", "Box",           "Down Triangle",
    "Circle-in-Box", "Diamond", "Plus",   "Thing",       "Rounded Square"};

}  // namespace gravlin
