// A heavy command's run in the window. While it lives, the computation's progress reports let
// pending events run a few times a second (through the guarded pump, so the window repaints
// and no second command starts), a progress line reaches the Stop dialog's memo about once a
// second once the run has lasted that long, and Stop (its button or Esc) ends the computation
// at its next report. A dialog's progress bar, when it is given one, follows the reports.
// However the run ends, exceptions included, the Stop dialog closes, the bar is back at 0 and
// the stop flag is cleared.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "lib/ulongrun.h"

namespace gravlin {

class tprogressbar;

class tcommandrun : public tlongrun {
public:
    // showdialog: the Stop dialog is shown first (the window clears its memo); otherwise the
    // caller has shown it, or holds input without it. bar (nullable) is set to 0 of 100. The
    // stop flag starts clear.
    explicit tcommandrun(bool showdialog = true, tprogressbar* bar = nullptr);
    ~tcommandrun() override;

    // Names the work that follows in the progress lines ("Distances: 40%").
    void phase(const std::string& name) override;
    // Lets events run when the last pump is 50 ms old (the first report always pumps) and adds
    // the line "<phase>: <percent>%" (or "<phase>: <done>" when total is 0) when the last
    // line, or the start, is a second old; the bar, when total is known, shows the same
    // percentage. False once the stop flag is set. O(1) besides the events.
    bool proceed(int64_t done, int64_t total) override;
    // Lets events run now. False once the stop flag is set.
    bool pump();
    // Whether Stop was asked during the run.
    bool stopped() const;

private:
    using clock = std::chrono::steady_clock;
    std::string phase_;
    tprogressbar* bar_;
    clock::time_point lastpump_{};
    clock::time_point lastline_;
};

}  // namespace gravlin
