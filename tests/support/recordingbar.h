// A progress bar for the tests of the computations that step one.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/uprogressbar.h"

namespace gravlin::testing {

// A bar that remembers every position it was given.
class recordingbar : public tprogressbar {
public:
    std::vector<int32_t> positions;

protected:
    void changed() override { positions.push_back(position()); }
};

}  // namespace gravlin::testing
