#include "lib/uobjectpool.h"

#include <algorithm>

namespace gravlin {

std::size_t nextpoolblock(std::size_t lastcount, std::size_t objectsize) {
    constexpr std::size_t first = 64;
    constexpr std::size_t largest = std::size_t{4} << 20;
    const std::size_t cap = std::max<std::size_t>(first, largest / std::max<std::size_t>(objectsize, 1));
    return lastcount == 0 ? first : std::min(lastcount * 2, cap);
}

}  // namespace gravlin
