// The setting the layout dialog tests run in: a 400 x 300 recording picture with drawrect
// (0, 0, 400, 300), the recording host installed, and helpers that place bare nodes and give
// them attribute texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/utgraph2.h"
#include "platform/recordcanvas.h"
#include "support/recordinghost.h"

namespace gravlin::testing {

class layoutpicture : public ::testing::Test {
protected:
    layoutpicture() : scoped_(host) {
        drawimage = &picture;
        drawcanvas = picture.canvas();
        drawrect = TRect{0, 0, 400, 300};
    }

    // Nodes of size 0 with hidden labels at the given places, keys "1", "2", ...
    static void placenodes(const std::vector<std::pair<int32_t, int32_t>>& at) {
        if (graph.alist.count() == 0) graph.alist.add("ID");
        for (const auto& [x, y] : at) {
            const int32_t k = graph.addnode(x, y, "");
            graph.node(k)->size = 0;
            graph.node(k)->labelvisible = false;
        }
    }

    // Attribute name with node i's text texts[i - 1]; returns its position.
    static int32_t attribute(const std::string& name, const std::vector<std::string>& texts) {
        const int32_t a = graph.GetAttributePosition(name, true);
        for (std::size_t i = 0; i < texts.size(); ++i)
            graph.node(int32_t(i) + 1)->safeputattrib(a, texts[i]);
        return a;
    }

    // Ties of relation 1 ("r", made when absent) with the given weights.
    static void tie(int32_t from, int32_t to, float weight = 1) {
        if (graph.rlist.count() == 0) {
            graph.rlist.add("r");
            graph.nr = 1;
        }
        graph.addlink(from, to, 1, weight);
    }

    static std::vector<std::pair<int32_t, int32_t>> places() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t i = 1; i <= graph.np; ++i) out.emplace_back(graph.node(i)->x, graph.node(i)->y);
        return out;
    }

    trecordpicture picture{400, 300};
    recordinghost host;

private:
    tscopedhost scoped_;
};

}  // namespace gravlin::testing
