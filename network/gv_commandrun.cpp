/*
 * Ties a long computation's progress reports to the window. Constructing a tcommandrun opens the
 * Stop dialog and zeroes the optional bar. Each proceed call moves the bar, adds a memo line at
 * most once a second and pumps events at most every 50 ms. The destructor closes the dialog and
 * clears the shared stoprequested flag.
 */
#include "network/gv_commandrun.h"

#include "lib/uamoeba.h"
#include "lib/uprogressbar.h"
#include "network/gv_data.h"
#include "network/gv_host.h"

namespace gravlin {

namespace {

constexpr auto pumpevery = std::chrono::milliseconds(50);
constexpr auto lineevery = std::chrono::seconds(1);

// How far done of total (above 0) is, in whole percent.
int32_t percentof(int64_t done, int64_t total) {
    // Integer division truncates, so 37 done of 250 gives 3700 / 250 = 14 percent; the product is
    // formed in 64 bits.
    return int32_t(done * 100 / total);
}

std::string progresstext(int64_t done, int64_t total) {
    // With no known total the line shows the raw count, such as "1200", because a percentage
    // cannot be formed.
    if (total <= 0) return std::to_string(done);
    return std::to_string(percentof(done, total)) + "%";
}

void startbar(tprogressbar* bar) {
    if (bar == nullptr) return;
    bar->setmin(0);
    bar->setmax(100);
    bar->setposition(0);
}

}  // namespace

// lastline_ starts at construction, so no memo line appears before a second has passed; lastpump_
// keeps its epoch default, so the first proceed pumps.
tcommandrun::tcommandrun(bool showdialog, tprogressbar* bar) : bar_(bar), lastline_(clock::now()) {
    startbar(bar_);
    if (showdialog) networkhost().showstopdialog();
    stoprequested = false;
}

tcommandrun::~tcommandrun() {
    networkhost().closestopdialog();
    if (bar_ != nullptr) bar_->setposition(0);
    // Clearing the flag here keeps a Stop pressed during this run from ending the next one.
    stoprequested = false;
}

void tcommandrun::phase(const std::string& name) { phase_ = name; }

bool tcommandrun::proceed(int64_t done, int64_t total) {
    if (bar_ != nullptr && total > 0) {
        // Reports come once a source: the bar is told only when its percentage moves.
        const int32_t percent = percentof(done, total);
        if (percent != bar_->position()) bar_->setposition(percent);
    }
    const clock::time_point now = clock::now();
    if (now - lastline_ >= lineevery) {
        lastline_ = now;
        const std::string text = progresstext(done, total);
        networkhost().addstopmemoline(phase_.empty() ? text : phase_ + ": " + text);
    }
    if (now - lastpump_ >= pumpevery) return pump();
    return !stoprequested;
}

bool tcommandrun::pump() {
    lastpump_ = clock::now();
    checkstop();
    return !stoprequested;
}

bool tcommandrun::stopped() const { return stoprequested; }

}  // namespace gravlin
