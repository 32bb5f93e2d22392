// The progress bar a long computation steps: a range (min 0 at start, max) and a position that
// always stays within it, as the class library's bar keeps it. The library only moves the
// numbers; the window layer shows them by overriding changed (it adapts a QProgressBar), and
// tests record the calls. A null pointer stands for no bar.
#pragma once

#include <cstdint>

namespace gravlin {

class tprogressbar {
public:
    virtual ~tprogressbar() = default;

    int32_t min() const { return min_; }
    int32_t max() const { return max_; }
    int32_t position() const { return position_; }

    // Each setter keeps min <= max (a new bound drags the other along) and clamps the
    // position into the range, then calls changed.
    virtual void setmin(int32_t x);
    virtual void setmax(int32_t x);
    virtual void setposition(int32_t x);
    // The position moved by delta, clamped into the range.
    virtual void stepby(int32_t delta);

protected:
    // Called after every change of the range or the position.
    virtual void changed() {}

private:
    void clampandshow();
    int32_t min_ = 0;
    int32_t max_ = 100;
    int32_t position_ = 0;
};

}  // namespace gravlin
