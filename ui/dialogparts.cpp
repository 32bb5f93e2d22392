#include "ui/dialogparts.h"

#include <cmath>
#include <exception>

#include "lib/ucommon.h"

namespace gravlin {

int scaled(int designpixels) {
    return static_cast<int>(std::lrint(designpixels * 0.8));
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
}

}  // namespace gravlin
