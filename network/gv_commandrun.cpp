#include "network/gv_commandrun.h"

#include "lib/uamoeba.h"
#include "network/gv_data.h"
#include "network/gv_host.h"

namespace gravlin {

namespace {

constexpr auto pumpevery = std::chrono::milliseconds(50);
constexpr auto lineevery = std::chrono::seconds(1);

std::string progresstext(int64_t done, int64_t total) {
    if (total <= 0) return std::to_string(done);
    return std::to_string(done * 100 / total) + "%";
}

}  // namespace

tcommandrun::tcommandrun(bool showdialog) : lastline_(clock::now()) {
    if (showdialog) networkhost().showstopdialog();
    stoprequested = false;
}

tcommandrun::~tcommandrun() {
    networkhost().closestopdialog();
    stoprequested = false;
}

void tcommandrun::phase(const std::string& name) { phase_ = name; }

bool tcommandrun::proceed(int64_t done, int64_t total) {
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
