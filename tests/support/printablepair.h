// The setting the printing tests run in: a 400 x 300 Qt picture that the drawing globals point
// at, and two nodes tied by one link, drawn on it.
#pragma once

#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"

namespace gravlin::testing {

struct printablepair {
    printablepair() {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
        graph.addnode(100, 100, "");
        graph.addnode(300, 200, "");
        graph.addlink(1, 2, 0, 1);
        graph.draw(true);
    }
    tqtpicture picture{400, 300};
};

}  // namespace gravlin::testing
