// A long run that asks the computation to stop at its n-th report, for the tests of what a
// stopped computation leaves.
#pragma once

#include <cstdint>

#include "lib/ulongrun.h"

namespace gravlin::testing {

class stopat : public tlongrun {
public:
    explicit stopat(int64_t n) : left_(n) {}
    bool proceed(int64_t, int64_t) override { return --left_ > 0; }

private:
    int64_t left_;
};

}  // namespace gravlin::testing
