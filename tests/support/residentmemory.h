// The memory the test process holds, as Linux counts it in /proc/self/status.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace gravlin::testing {

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes; 0 when it cannot be read.
inline int64_t statusbytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) != 0) continue;
        return std::strtoll(line.c_str() + field.size() + 1, nullptr, 10) * 1024;
    }
    return 0;
}

// The peak of resident memory an action added, in bytes: the peak is set back to the present
// first (Linux 4.0 on); where it cannot be, the peak since the start counts.
template <class F>
int64_t peakgrowth(F&& action) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t before = statusbytes("VmRSS");
    action();
    return std::max<int64_t>(0, statusbytes("VmHWM") - before);
}

}  // namespace gravlin::testing
