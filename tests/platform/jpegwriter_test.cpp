// The picture's JPEG and Windows bitmap files: the markers and tables libjpeg's baseline
// defaults give, read back by Qt's decoders, and the bitmap's layout byte by byte.
#include "platform/jpegwriter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "exportfixture.h"
#include "network/gv_export.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::readbytes;
using testing::tempfolder;

uint32_t be16(const std::string& b, std::size_t at) {
    return (static_cast<uint8_t>(b.at(at)) << 8) | static_cast<uint8_t>(b.at(at + 1));
}

uint32_t le(const std::string& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b.at(at + k));
    return v;
}

struct jpegsegment {
    uint32_t marker;
    std::string body;  // after the length
};

// The marker segments before the scan data.
std::vector<jpegsegment> segments(const std::string& b) {
    std::vector<jpegsegment> result;
    std::size_t at = 2;
    while (at + 4 <= b.size() && static_cast<uint8_t>(b[at]) == 0xFF) {
        const uint32_t marker = be16(b, at), length = be16(b, at + 2);
        result.push_back({marker, b.substr(at + 4, length - 2)});
        if (marker == 0xFFDA) break;
        at += 2 + length;
    }
    return result;
}

// The fixture without its caption drawn on the picture that the exports save, as drawimage.
class picturefiles : public ::testing::Test {
protected:
    void SetUp() override {
        testing::drawfixture(*picture.canvas(), "");
        drawimage = &picture;
        drawcanvas = picture.canvas();
    }
    void TearDown() override {
        drawimage = nullptr;
        drawcanvas = nullptr;
    }
    // Whether the caption's box holds dark pixels.
    bool captionshows() {
        const QImage& image = picture.image();
        for (int y = 10; y < 24; ++y) {
            for (int x = 10; x < 30; ++x) {
                if (QColor(image.pixel(x, y)).lightness() < 128) return true;
            }
        }
        return false;
    }
    tqtpicture picture{testing::fixturewidth, testing::fixtureheight};
    tempfolder folder;
};

using Jpeg = picturefiles;

TEST_F(Jpeg, BaselineColourAtQuality90) {
    const std::string fn = folder.path("a.jpg");
    EXPECT_TRUE(savejpeg(fn, "abc"));
    const std::string b = readbytes(fn);
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(be16(b, 0), 0xFFD8u);
    bool baseline = false, progressive = false;
    std::vector<uint32_t> firstentries;
    for (const jpegsegment& s : segments(b)) {
        if (s.marker == 0xFFC2) progressive = true;
        if (s.marker == 0xFFC0) {
            baseline = true;
            EXPECT_EQ(be16(s.body, 1), 300u);  // height
            EXPECT_EQ(be16(s.body, 3), 400u);  // width
            EXPECT_EQ(static_cast<uint8_t>(s.body.at(5)), 3);
        }
        // Each table: precision and number, then 64 byte entries, the DC entry first.
        for (std::size_t at = 0; s.marker == 0xFFDB && at + 65 <= s.body.size(); at += 65) {
            firstentries.push_back(static_cast<uint8_t>(s.body[at + 1]));
        }
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
    // libjpeg's tables at quality 90: 16 and 17 scaled by a fifth.
    EXPECT_EQ(firstentries, (std::vector<uint32_t>{3, 3}));
}

TEST_F(Jpeg, DecodesCloseToThePictureAndKeepsTheCaption) {
    const std::string fn = folder.path("a.jpg");
    EXPECT_FALSE(captionshows());
    savejpeg(fn, "abc");
    EXPECT_TRUE(captionshows());
    const QImage decoded(QString::fromStdString(fn));
    const QImage& original = picture.image();
    ASSERT_EQ(decoded.size(), original.size());
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const QRgb a = original.pixel(x, y), b = decoded.pixel(x, y);
            sum[0] += std::abs(qRed(a) - qRed(b));
            sum[1] += std::abs(qGreen(a) - qGreen(b));
            sum[2] += std::abs(qBlue(a) - qBlue(b));
        }
    }
    const double pixels = double(original.width()) * original.height();
    for (double s : sum) EXPECT_LT(s / pixels, 3.0);
}

TEST_F(Jpeg, FailuresRaiseAndLeaveNoFile) {
    const std::string missing = folder.path("missing/a.jpg");
    try {
        savejpeg(missing, "");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write file " + missing);
    }
    // libjpeg refuses an empty picture; its error comes back here instead of ending the process.
    const std::string empty = folder.path("empty.jpg");
    EXPECT_THROW(writejpeg(empty, 0, 0, nullptr, 0, 90), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(empty));
}

using Bmp = picturefiles;

TEST_F(Bmp, TwentyFourBitBottomUpAt96Dpi) {
    const std::string fn = folder.path("a.bmp");
    savebitmap(fn, "abc");
    const std::string b = readbytes(fn);
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(le(b, 2, 4), b.size());
    EXPECT_EQ(le(b, 18, 4), 400u);
    EXPECT_EQ(static_cast<int32_t>(le(b, 22, 4)), 300);  // positive: bottom row first
    EXPECT_EQ(le(b, 28, 2), 24u);
    EXPECT_EQ(le(b, 30, 4), 0u);  // not compressed
    EXPECT_EQ(le(b, 38, 4), 3780u);
    // The first stored row is the bottom one, blue green red a pixel.
    const std::size_t pixels = le(b, 10, 4);
    const QRgb bottomleft = picture.image().pixel(0, 299);
    EXPECT_EQ(static_cast<uint8_t>(b.at(pixels)), qBlue(bottomleft));
    EXPECT_EQ(static_cast<uint8_t>(b.at(pixels + 2)), qRed(bottomleft));
}

TEST_F(Bmp, DecodesToExactlyThePictureAndKeepsTheCaption) {
    const std::string fn = folder.path("a.bmp");
    EXPECT_FALSE(captionshows());
    savebitmap(fn, "abc");
    EXPECT_TRUE(captionshows());
    const QImage decoded = QImage(QString::fromStdString(fn)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded, picture.image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(Bmp, UnwritableFileRaises) {
    const std::string fn = folder.path("missing/a.bmp");
    try {
        savebitmap(fn, "");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write file " + fn);
    }
}

}  // namespace
}  // namespace gravlin
