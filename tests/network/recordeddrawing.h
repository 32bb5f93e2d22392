// A recording picture that is the drawing for as long as it lives: drawimage, drawcanvas and a
// drawrect over all of it, with the metafile maker installed, so that the exports and the batch
// rows draw and save as on screen and the test reads back every call.
#pragma once

#include <cstdint>

#include "network/utgraph2.h"
#include "platform/emfcanvas.h"
#include "platform/recordcanvas.h"

namespace gravlin::testing {

class recordeddrawing {
public:
    recordeddrawing(int32_t width, int32_t height) : picture(width, height) {
        installemfmaker();
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, width, height};
    }
    ~recordeddrawing() {
        drawimage = nullptr;
        drawcanvas = nullptr;
    }
    recordeddrawing(const recordeddrawing&) = delete;
    recordeddrawing& operator=(const recordeddrawing&) = delete;

    trecordpicture picture;
};

}  // namespace gravlin::testing
