/*
 * Keeps the editable class-shape table, starting in code order, and maps any class number onto it
 * cyclically.
 */
#include "network/ushape.h"

#include "lib/ucommon.h"

namespace gravlin {

namespace {

constexpr std::array<tshape, 11> startshapes = {
    shnoshape,   shcircle,  shsquare, shuptriangle, shbox,          shdowntriangle,
    shcirclebox, shdiamond, shplus,   shthing,      shroundedsquare};

// Registered at static initialisation, so each reset restores the starting order.
const bool resetregistered = (addresethook([] { partitionshapes = startshapes; }), true);

}  // namespace

std::array<tshape, 11> partitionshapes = startshapes;

tshape partitionshape(int32_t k) {
    int32_t n = static_cast<int32_t>(partitionshapes.size());
    return partitionshapes[static_cast<size_t>(((k % n) + n) % n)];
}

}  // namespace gravlin
