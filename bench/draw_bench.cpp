// One full drawing of a 10,000-node network with about 50,000 ties on a 1400 x 900 picture
// with the program's default looks, through the Qt canvas, beside a plain painter program that
// draws the same ties (all lines in one call) and the same node circles. The ratio of the two
// is the canvas's overhead over the raster engine.
//
// With GRAVLIN_BENCH_NETWORKS naming a folder, the network is its draw_10k.vna (nodes placed in
// the picture); without it the benchmark places a network of the same size itself from a fixed
// stream. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/umessages.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "lib/uquietmessages.h"

namespace {

using namespace gravlin;

constexpr int32_t width = 1400, height = 900;


void startqt() {
    static int argc = 1;
    static char name[] = "draw_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's font cache is already gone, and the application's destructor
    // would reach for it.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// 10,000 nodes spread over the picture, each new one tied to five earlier ones.
void placenetwork() {
    uint64_t s = 88172645463325252ull;
    const auto draw = [&s](uint64_t below) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<int32_t>(s % below);
    };
    for (int32_t i = 1; i <= 10000; ++i) {
        std::string name = "v";
        name += std::to_string(i);
        graph.addnode(20 + draw(width - 40), 20 + draw(height - 40), name);
    }
    for (int32_t v = 2; v <= 10000; ++v)
        for (int tie = 0; tie < 5 && tie < v - 1; ++tie) graph.addlink(v, 1 + draw(v - 1), 0, 1);
}

bool loadnetwork() {
    resetprogramstate();
    drawrect = TRect{0, 0, width, height};
    const char* folder = std::getenv("GRAVLIN_BENCH_NETWORKS");
    if (folder == nullptr) {
        placenetwork();
        return true;
    }
    return loadvna((std::filesystem::path(folder) / "draw_10k.vna").string());
}

void canvasdraw(benchmark::State& state) {
    startqt();
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    if (!loadnetwork()) state.SkipWithError("cannot read draw_10k.vna");
    tqtpicture picture(width, height);
    drawimage = &picture;
    drawcanvas = picture.canvas();
    for (auto _ : state) {
        graph.draw(true);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    state.counters["nodes"] = graph.np;
    state.counters["ties"] = graph.nl;
    drawcanvas = nullptr;
    drawimage = nullptr;
    resetprogramstate();
}

void plainpainter(benchmark::State& state) {
    startqt();
    quietmessages quiet;
    scopedmessageservice guard(&quiet);
    if (!loadnetwork()) state.SkipWithError("cannot read draw_10k.vna");
    std::vector<QLine> lines;
    for (int32_t k = 1; k <= graph.nl; ++k) {
        if (!graph.linkavail(k)) continue;
        const tnode* f = graph.node(graph.fromid(k));
        const tnode* t = graph.node(graph.toid(k));
        lines.emplace_back(f->x, f->y, t->x, t->y);
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QColor(Qt::black));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        for (int32_t i = 1; i <= graph.np; ++i) {
            const tnode* n = graph.node(i);
            painter.setBrush(QColor(getrvalue(n->color), getgvalue(n->color), getbvalue(n->color)));
            painter.drawEllipse(QRect(n->x - n->size, n->y - n->size, 2 * n->size, 2 * n->size));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    resetprogramstate();
}

}  // namespace

BENCHMARK(canvasdraw)->Unit(benchmark::kMillisecond);
BENCHMARK(plainpainter)->Unit(benchmark::kMillisecond);
