// Pictures a batch script saves show the looks the commands before them gave, as the window
// would draw them: the script's rows draw on the Qt picture and its BMP is read back.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "network/gv_batch.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;

QRgb qrgb(TColor c) {
    return qRgb(getrvalue(c), getgvalue(c), getbvalue(c));
}

// Two unlabelled circles of size 20 at (60, 75) and (140, 75) keyed n1 and n2 on a 200 x 150
// picture, in groups "a" and "b" with weights "1" and "2", drawn in the default colour.
class BatchPictures : public ::testing::Test {
protected:
    BatchPictures() {
        saved_ = fs::current_path();
        fs::current_path(folder_.dir());
        drawimage = &picture_;
        drawcanvas = picture_.canvas();
        drawrect = TRect{0, 0, 200, 150};
        backgroundcolor = clWhite;
    }
    ~BatchPictures() override {
        drawimage = nullptr;
        drawcanvas = nullptr;
        fs::current_path(saved_);
    }

    // The network afresh, drawn; then the script with "savebmp" after it, and the BMP it saved.
    QImage runscript(const std::string& text) {
        build();
        folder_.write("s.txt", text + "savebmp shot.bmp\n");
        EXPECT_TRUE(runbatch("s.txt"));
        return QImage(QString::fromStdString(folder_.path("shot.bmp")));
    }

private:
    static void build() {
        graph.dealloc();
        graph.alist.clear();
        graph.alist.add("ID");
        const int32_t grp = graph.AppendAttributeName("grp");
        const int32_t weight = graph.AppendAttributeName("weight");
        for (int32_t k = 0; k < 2; ++k) {
            const int32_t i = graph.addnode(60 + 80 * k, 75, "n" + std::to_string(k + 1));
            tnode& n = *graph.node(i);
            n.key = "n" + std::to_string(k + 1);
            n.shape = shcircle;
            n.size = 20;
            n.labelvisible = false;
            n.safeputattrib(grp, k == 0 ? "a" : "b");
            n.safeputattrib(weight, k == 0 ? "1" : "2");
        }
        networkloaded = true;
        graph.draw(true);
    }

    gravlin::testing::tempfolder folder_;
    fs::path saved_;
    tqtpicture picture_{200, 150};
};

struct pixelcase {
    const char* script;
    int x, y;
    TColor colour;  // the colour expected there
};

TEST_F(BatchPictures, LooksChangedByCommandsReachTheSavedPicture) {
    ASSERT_NE(partitioncolor(1), nodecolor);
    const std::vector<pixelcase> cases = {
        {"colorbyattr grp\n", 60, 75, partitioncolor(1)},
        {"colorbyattr grp\n", 140, 75, partitioncolor(2)},
        // Sizes 6 to 40: the second node spans 120..160 now, the first only 57..63.
        {"sizebyattr weight 6 40\n", 158, 75, nodecolor},
        {"sizebyattr weight 6 40\n", 67, 75, clWhite},
        {"limitnodesto n1\n", 140, 75, clWhite},
    };
    for (const pixelcase& c : cases) {
        SCOPED_TRACE(c.script);
        const QImage shot = runscript(c.script);
        ASSERT_FALSE(shot.isNull());
        EXPECT_EQ(shot.pixel(c.x, c.y), qrgb(c.colour));
    }
}

}  // namespace
}  // namespace gravlin
