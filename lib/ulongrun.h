// The link between a long computation and whoever runs it. The computation reports how far it
// is at its natural steps (a row, a source, a pass) and learns whether it is to go on; the
// library knows nothing of windows, so what a report does (a progress line, a repaint, the
// Stop button) is the runner's affair. A null run stands for none: the computation goes on.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

class tlongrun {
public:
    tlongrun() = default;
    tlongrun(const tlongrun&) = delete;
    tlongrun& operator=(const tlongrun&) = delete;
    virtual ~tlongrun() = default;

    // done of total steps are made (total 0 when it is not known). False when the computation
    // is to end now; it then leaves its results unfinished, as its contract says.
    virtual bool proceed(int64_t done, int64_t total) = 0;
    // Names the stage that the reports which follow count within ("Step 3"), for a runner that
    // shows it; nothing by default.
    virtual void phase(const std::string& name) { (void)name; }
};

// run->proceed(done, total), or true when run is null. O(1) beyond the run's own work.
bool proceeds(tlongrun* run, int64_t done, int64_t total);

}  // namespace gravlin
