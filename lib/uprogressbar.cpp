/*
 * Implements the setters: each stores its value, drags the other bound along when needed so that
 * min <= max holds, then clampandshow clamps the position and reports through changed.
 */
#include "lib/uprogressbar.h"

#include <algorithm>

namespace gravlin {

void tprogressbar::setmin(int32_t x) {
    min_ = x;
    max_ = std::max(max_, x);
    clampandshow();
}

void tprogressbar::setmax(int32_t x) {
    max_ = x;
    min_ = std::min(min_, x);
    clampandshow();
}

void tprogressbar::setposition(int32_t x) {
    position_ = x;
    clampandshow();
}

void tprogressbar::stepby(int32_t delta) {
    // Summed in 64 bits so that a large delta cannot overflow before the clamp.
    const int64_t moved = int64_t{position_} + delta;
    position_ = static_cast<int32_t>(std::clamp<int64_t>(moved, min_, max_));
    clampandshow();
}

void tprogressbar::clampandshow() {
    position_ = std::clamp(position_, min_, max_);
    changed();
}

}  // namespace gravlin
