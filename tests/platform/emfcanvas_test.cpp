// The metafile writer read back by the test parser (written from the published layouts): the
// structure of each file, and the figures, pens, brushes, fonts and texts against the recording
// canvas's record of the same drawing with the canvas rules applied. A reader of another
// program (LibreOffice) converts both files to pictures when it is installed.
#include "platform/emfcanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exportfixture.h"
#include "metafileparse.h"
#include "platform/recordcanvas.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::drawfixture;
using testing::fixtureheight;
using testing::fixturewidth;
using testing::parsedemf;
using testing::parsedwmf;
using testing::parseemf;
using testing::parsewmf;
using testing::readbytes;
using testing::tempfolder;

// ---- The recording canvas's lines as a metafile reader plays them back ----

std::vector<std::string> split(const std::string& line, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each match ends a part, and the search resumes after the separator, so "a | b" split by " |
    // " gives "a" and "b". The text after the last match is always pushed, even when it is empty,
    // so the result is never empty and adjacent separators give empty parts.
    for (std::size_t at; (at = line.find(by, start)) != std::string::npos; start = at + by.size()) {
        parts.push_back(line.substr(start, at - start));
    }
    parts.push_back(line.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& words) {
    std::string s;
    // Words are joined by single spaces with none in front; the test is on the text built so far,
    // so {"", "x"} gives "x" and not " x".
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

// Picks which of writtenpen's rules apply, since a WMF pen cannot carry everything an EMF pen can.
enum class format { emf, wmf };

// "pen C W STYLE MODE KIND" as written: width at least 1; psUserStyle, and the dashes of a wide
// plain pen, solid; psAlternate one pixel wide and plain, and in a WMF dotted; a cleared pen
// plain; in a WMF every pen plain.
std::string writtenpen(const std::string& part, format f) {
    // The fields are w[0] "pen", w[1] colour, w[2] width, w[3] style, w[4] mode and w[5] kind.
    std::vector<std::string> w = split(part, " ");
    // A recorded width of 0 is written as 1, and the solid rule below tests the clamped width.
    const int width = std::max(std::stoi(w[2]), 1);
    std::string& style = w[3];
    const bool dashed =
        style == "psDash" || style == "psDot" || style == "psDashDot" || style == "psDashDotDot";
    // For example, "pen 000000 3 psDot pmCopy plain" becomes "pen 000000 3 psSolid pmCopy plain",
    // while a geometric dashed pen of width 4 keeps its dashes.
    if (style == "psUserStyle" || (w[5] == "plain" && width > 1 && dashed)) style = "psSolid";
    w[2] = std::to_string(width);
    // This runs after the width rule, so psAlternate is written at width 1 whatever was recorded,
    // and in a WMF its name changes to psDot.
    if (style == "psAlternate") {
        w[2] = "1";
        w[5] = "plain";
        if (f == format::wmf) style = "psDot";
    }
    // This comes last so that it overrides the kind set above for every WMF pen and every cleared
    // pen.
    if (style == "psClear" || f == format::wmf) w[5] = "plain";
    return join(w);
}

// The figure a reader plays back for one recorded line; empty when nothing is written.
std::string playedback(const std::string& line, format f) {
    // A recorded line is "figure | pen | brush", and a text has a fourth part, the font.
    std::vector<std::string> parts = split(line, " | ");
    std::string& figure = parts[0];
    if (figure.starts_with("focusrect") ||
        (figure.starts_with("textout") && figure.ends_with("\"\""))) {
        // Focus frames and texts whose quoted string is empty produce no record, so they give no
        // expected figure.
        return "";
    }
    // Text carries no pen. Its background comes from the brush: a bsSolid brush gives an opaque
    // background in the brush's colour, and any other brush gives a transparent background.
    if (figure.starts_with("textout")) {
        const std::vector<std::string> brush = split(parts[2], " ");
        const std::string background =
            brush[2] == "bsSolid" ? "background opaque " + brush[1] : "background transparent";
        return figure + " | " + background + " | " + parts[3];
    }
    // A filled rectangle is played back as a rectangle one pixel larger on its right and bottom,
    // drawn with a cleared pen of width 1. The pen keeps the recorded colour (pen[1]) and mode
    // (pen[4]), so (300,200,320,210) becomes rectangle (300,200,321,211).
    if (figure.starts_with("fillrect")) {
        int l, t, r, b;
        std::sscanf(figure.c_str(), "fillrect (%d,%d,%d,%d)", &l, &t, &r, &b);
        figure = "rectangle (" + std::to_string(l) + "," + std::to_string(t) + "," +
                 std::to_string(r + 1) + "," + std::to_string(b + 1) + ")";
        std::vector<std::string> pen = split(parts[1], " ");
        parts[1] = "pen " + pen[1] + " 1 psClear " + pen[4] + " plain";
    }
    // The fill rectangle's rewritten pen also passes through writtenpen, where psClear forces the
    // kind to plain.
    return figure + " | " + writtenpen(parts[1], f) + " | " + parts[2];
}

// The lines that write nothing are dropped, and the rest keep the recording's order, because the
// parsed figures are compared in order.
std::vector<std::string> expectedfigures(const trecordcanvas& record, format f) {
    std::vector<std::string> result;
    for (const std::string& line : record.lines()) {
        const std::string figure = playedback(line, f);
        if (!figure.empty()) result.push_back(figure);
    }
    return result;
}

// The fixture drawn on a metafile canvas measuring text on a recording canvas, and on a
// recording canvas of its own.
class Emf : public ::testing::Test {
protected:
    // Both canvases get the same drawing. drawfixture restores drawcanvas afterwards, so the
    // second call is not affected by the first.
    void SetUp() override {
        drawfixture(metafile);
        drawfixture(record);
    }
    int count(const std::vector<uint32_t>& types, uint32_t type) {
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }
    // This is declared before metafile so that it already exists when metafile is constructed with
    // a reference to it.
    trecordcanvas reference;
    temfcanvas metafile{fixturewidth, fixtureheight, reference};
    trecordcanvas record;
};

// EMF record types, the same values as in the parser's table, counted in the parsed type list.
constexpr uint32_t emrexttextoutw = 84, emrpolygon = 3, emrpolygon16 = 86, emreof = 14;

TEST_F(Emf, HeaderDescribesThePictureAndTheReferenceDevice) {
    const parsedemf m = parseemf(metafile.emfbytes());
    // Bounds are inclusive pixels, so a 400 x 300 picture ends at 399, 299.
    EXPECT_EQ(m.bounds, (std::vector<int32_t>{0, 0, 399, 299}));
    // The frame is in hundredths of a millimetre on the reference device. 400 px × 508 mm / 1920
    // px = 105.83 mm, which gives 10583; 300 × 381 / 1440 = 79.375 mm, which gives 7938.
    EXPECT_EQ(m.frame, (std::vector<int32_t>{0, 0, 10583, 7938}));
    EXPECT_EQ(m.signature, 0x464D4520u);
    EXPECT_EQ(m.version, 0x10000u);
    EXPECT_EQ(m.device, (std::vector<int32_t>{1920, 1440}));
    EXPECT_EQ(m.millimetres, (std::vector<int32_t>{508, 381}));
    EXPECT_EQ(m.micrometres, (std::vector<int32_t>{508000, 381000}));
}

TEST_F(Emf, RecordsAreWellFormedAndCountedExactly) {
    const std::string bytes = metafile.emfbytes();
    const parsedemf m = parseemf(bytes);
    EXPECT_TRUE(m.problems.empty()) << join(m.problems);
    EXPECT_EQ(m.bytes, bytes.size());
    EXPECT_EQ(m.records, m.types.size());
    ASSERT_FALSE(m.types.empty());
    EXPECT_EQ(m.types.back(), emreof);
    // The header's handle count is exactly one more than the highest handle used, so the table is
    // neither short nor padded.
    EXPECT_EQ(m.handles, m.highesthandle + 1);
    // Records 1 to 5 after the header are, by the parser's table, SETBKMODE, SETTEXTCOLOR,
    // SETBKCOLOR, SETTEXTALIGN and SETROP2.
    EXPECT_EQ(std::vector<uint32_t>(m.types.begin() + 1, m.types.begin() + 6),
              (std::vector<uint32_t>{18, 24, 25, 22, 20}));  // the prologue's modes
}

TEST_F(Emf, FiguresEqualTheRecordedDrawing) {
    const parsedemf m = parseemf(metafile.emfbytes());
    const std::vector<std::string> expected = expectedfigures(record, format::emf);
    // Order and count both matter: an extra, missing or reordered figure fails the test.
    EXPECT_EQ(m.figures, expected);
    // The fixture holds every kind of figure, pen and text it is meant to.
    const std::string all = join(m.figures);
    // Each piece must appear somewhere in the joined figures, so the equality above cannot pass on
    // a fixture that lost a kind of figure.
    for (const char* part : {"roundrect", "ellipse", "polygon", "psDashDotDot pmCopy plain",
                             "4 psDash pmCopy geometric", "psAlternate", "pmXor", "bsDiagCross",
                             "background opaque FFFF00", "background transparent", "\"2.5\"",
                             "\"abc\"", "textout (200,270) \"Zo\xC3\xAB\""}) {
        EXPECT_NE(all.find(part), std::string::npos) << part;
    }
}

TEST_F(Emf, TextAdvancesAddUpToTheReferenceWidth) {
    const parsedemf m = parseemf(metafile.emfbytes());
    ASSERT_FALSE(m.textwidths.empty());
    // The caption comes last, in the default font: 5 pixels a character on the recording canvas.
    EXPECT_EQ(m.textwidths.back(), 15);
}

// This matches the cases in which playedback returns nothing: no text record is written and no
// figure is produced.
TEST(EmfFigures, EmptyTextsAndFocusFramesWriteNothing) {
    trecordcanvas reference;
    temfcanvas metafile(100, 100, reference);
    metafile.textout(10, 10, "");
    metafile.drawfocusrect({0, 0, 10, 10});
    const parsedemf m = parseemf(metafile.emfbytes());
    EXPECT_TRUE(m.problems.empty()) << join(m.problems);
    EXPECT_EQ(std::count(m.types.begin(), m.types.end(), emrexttextoutw), 0);
    EXPECT_TRUE(m.figures.empty());
}

TEST(EmfFigures, PointsBeyondSixteenBitsNeedTheLongPolygon) {
    trecordcanvas reference;
    temfcanvas metafile(100, 100, reference);
    // All coordinates fit in 16 bits, so the short polygon record is expected.
    metafile.polygon({{0, 0}, {10, 0}, {5, 10}});
    // 40000 and -40000 do not fit in 16 bits, so the 32-bit polygon record is expected.
    metafile.polygon({{0, 0}, {40000, 0}, {5, -40000}});
    const parsedemf m = parseemf(metafile.emfbytes());
    EXPECT_TRUE(m.problems.empty()) << join(m.problems);
    EXPECT_EQ(std::count(m.types.begin(), m.types.end(), emrpolygon16), 1);
    EXPECT_EQ(std::count(m.types.begin(), m.types.end(), emrpolygon), 1);
    ASSERT_EQ(m.figures.size(), 2u);
    EXPECT_TRUE(m.figures[1].starts_with("polygon (0,0) (40000,0) (5,-40000) |"));
    const parsedwmf w = parsewmf(metafile.wmfbytes());
    ASSERT_EQ(w.figures.size(), 2u);
    // A WMF has only 16-bit coordinates, so the same points are expected clamped to 32767 and
    // -32768.
    EXPECT_TRUE(w.figures[1].starts_with("polygon (0,0) (32767,0) (5,-32768) |"));
}

TEST(EmfFigures, CollapsedFiguresPaintOnePixelInThePenColour) {
    trecordcanvas reference;
    temfcanvas metafile(100, 100, reference);
    metafile.setpen({clRed, 3, psSolid, pmCopy, false});
    // A zero-size ellipse and a zero-length line are each expected as a rectangle two units past
    // the point, (5,6) giving (5,6,7,8). The rectangle has a cleared pen of width 1 and a solid
    // brush in the pen's colour, so the pen width of 3 plays no part.
    metafile.ellipse(5, 6, 5, 6);
    metafile.moveto(7, 8);
    metafile.lineto(7, 8);
    const parsedemf m = parseemf(metafile.emfbytes());
    EXPECT_EQ(m.figures, (std::vector<std::string>{
                             "rectangle (5,6,7,8) | pen FF0000 1 psClear pmCopy plain | brush "
                             "FF0000 bsSolid",
                             "rectangle (7,8,9,10) | pen FF0000 1 psClear pmCopy plain | brush "
                             "FF0000 bsSolid"}));
}

TEST(EmfFigures, ObjectsAreRemadeOnlyOnChange) {
    trecordcanvas reference;
    temfcanvas metafile(100, 100, reference);
    metafile.rectangle(0, 0, 10, 10);
    metafile.ellipse(0, 0, 10, 10);
    metafile.setbrushcolor(clRed);
    metafile.rectangle(0, 0, 10, 10);
    const parsedemf m = parseemf(metafile.emfbytes());
    EXPECT_TRUE(m.problems.empty()) << join(m.problems);
    constexpr uint32_t createpen = 38, createbrush = 39, deleteobject = 40;
    // The rectangle and the ellipse share one pen and one brush. Only the brush colour changes, so
    // a second brush is made and only the old brush is deleted.
    EXPECT_EQ(std::count(m.types.begin(), m.types.end(), createpen), 1);
    EXPECT_EQ(std::count(m.types.begin(), m.types.end(), createbrush), 2);
    EXPECT_EQ(std::count(m.types.begin(), m.types.end(), deleteobject), 1);
    EXPECT_EQ(m.handles, 4u);  // slot 0 is reserved; the new brush takes slot 3
}

TEST(EmfFiles, UnwritableFileRaisesAndLeavesNothing) {
    trecordcanvas reference;
    temfcanvas metafile(10, 10, reference);
    const tempfolder folder;
    // The "missing" folder is never created, so opening either file fails. Both formats are
    // expected to report the same message naming the path.
    for (const std::string& fn : {folder.path("missing/a.emf"), folder.path("missing/a.wmf")}) {
        try {
            if (fn.ends_with(".emf")) {
                metafile.saveemf(fn);
            } else {
                metafile.savewmf(fn);
            }
            ADD_FAILURE() << "no error for " << fn;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write file " + fn);
        }
    }
}

// A small drawing's files, byte for byte: a line, a filled rectangle, a geometric dotted
// ellipse and an opaque text, 64 x 48.
class MetafileGolden : public ::testing::Test {
protected:
    void SetUp() override {
        small.setpen({clRed, 1, psSolid, pmCopy, false});
        small.moveto(10, 10);
        small.lineto(50, 30);
        small.setbrush({clBlue, bsSolid});
        small.rectangle(5, 5, 25, 25);
        small.setpen({clGreen, 3, psDot, pmCopy, true});
        small.setbrush({clBlue, bsCross});
        small.ellipse(30, 4, 60, 40);
        small.setbrush({clYellow, bsSolid});
        small.setfont({"Arial", 9, clNavy, {fsBold}});
        small.textout(2, 30, "Hi");
    }
    // A golden file that is absent reads as empty; that case fails through the check below and
    // also through the comparison.
    void expectgolden(const std::string& written, const std::string& name) {
        const std::string golden = readbytes(std::string(GRAVLIN_FIXTURES) + "/export/" + name);
        EXPECT_FALSE(golden.empty()) << name << " is missing";
        if (written != golden) {
            // The written bytes go to the current working directory, so a changed writer can be
            // inspected or copied over the golden file.
            std::ofstream(name + ".actual", std::ios::binary) << written;
            ADD_FAILURE() << name << " differs; the bytes written are in " << name << ".actual";
        }
    }
    trecordcanvas reference;
    temfcanvas small{64, 48, reference};
};

TEST_F(MetafileGolden, EmfBytes) {
    const std::string bytes = small.emfbytes();
    // The parse runs first, so a file that is malformed is reported apart from a mere byte
    // difference.
    EXPECT_TRUE(parseemf(bytes).problems.empty());
    expectgolden(bytes, "small.emf");
}

TEST_F(MetafileGolden, WmfBytes) {
    const std::string bytes = small.wmfbytes();
    EXPECT_TRUE(parsewmf(bytes).problems.empty());
    expectgolden(bytes, "small.wmf");
}

// ---- Windows metafile ----

using Wmf = Emf;

TEST_F(Wmf, PlaceableAndMetafileHeaders) {
    const std::string bytes = metafile.wmfbytes();
    const parsedwmf m = parsewmf(bytes);
    EXPECT_TRUE(m.problems.empty()) << join(m.problems);
    EXPECT_EQ(m.key, 0x9AC6CDD7u);
    // Unlike the EMF bounds, the placeable box is exclusive, 0 to 400, and at 96 units an inch it
    // is measured in pixels.
    EXPECT_EQ(m.box, (std::vector<int32_t>{0, 0, 400, 300}));
    EXPECT_EQ(m.inch, 96u);
    // The stored checksum must equal the XOR of the first ten 16-bit words, which the parser
    // computes.
    EXPECT_EQ(m.checksum, m.computedchecksum);
    EXPECT_EQ(m.type, 1u);
    EXPECT_EQ(m.headerwords, 9u);
    EXPECT_EQ(m.version, 0x0300u);
    // The size in the standard header counts 16-bit words and leaves out the 22-byte placeable
    // header.
    EXPECT_EQ(22 + 2 * std::size_t(m.sizewords), bytes.size());
    // The header's object count must equal the largest object table the parser needed while
    // placing objects at the lowest free slots.
    EXPECT_EQ(m.objects, m.mostobjects);
    EXPECT_EQ(m.windoworg, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(m.windowext, (std::vector<int32_t>{400, 300}));
    ASSERT_GE(m.functions.size(), 2u);
    // The first record sets the window origin, and the last record has function 0, the end record.
    EXPECT_EQ(m.functions.front(), 0x020Bu);
    EXPECT_EQ(m.functions.back(), 0u);
}

TEST_F(Wmf, FiguresEqualTheRecordedDrawingInPlainPens) {
    const parsedwmf m = parsewmf(metafile.wmfbytes());
    EXPECT_EQ(m.figures, expectedfigures(record, format::wmf));
}

TEST_F(Wmf, TextIsWindows1252) {
    const parsedwmf m = parsewmf(metafile.wmfbytes());
    // The UTF-8 "Zoë" of the fixture must appear as its three Windows-1252 bytes.
    EXPECT_NE(std::find(m.textbytes.begin(), m.textbytes.end(), std::string("\x5A\x6F\xEB")),
              m.textbytes.end());
    trecordcanvas reference;
    temfcanvas other(100, 100, reference);
    other.textout(0, 0, "\xE2\x82\xAC\xE4\xB8\xAD");  // the euro sign, then a character it lacks
    // The euro sign becomes byte 0x80, and the character outside the code page becomes "?".
    EXPECT_EQ(parsewmf(other.wmfbytes()).textbytes, (std::vector<std::string>{"\x80?"}));
}

// ---- Through another program's reader ----

// LibreOffice's converter, when it is installed (scripts/setup --with-libreoffice).
class LibreOffice : public Emf {
protected:
    void SetUp() override {
        soffice = QStandardPaths::findExecutable("soffice");
        // GTEST_SKIP leaves SetUp at once, so a skipped test draws nothing.
        if (soffice.isEmpty()) {
            GTEST_SKIP() << "soffice not found; scripts/setup --with-libreoffice installs "
                            "Debian's libreoffice-draw-nogui";
        }
        // Drawing only happens once the converter is known to exist.
        Emf::SetUp();
    }
    // The PNG LibreOffice makes of the file; a null image when the conversion failed.
    QImage converted(const std::string& file) {
        QProcess process;
        // The converter's user profile is placed in the temporary folder, so the run neither reads
        // nor changes a profile outside it.
        const QString profile = QString::fromStdString("file://" + folder.path("profile"));
        process.start(soffice, {"-env:UserInstallation=" + profile, "--headless", "--convert-to",
                                "png", "--outdir", QString::fromStdString(folder.dir().string()),
                                QString::fromStdString(file)});
        // Only a guard against a hang.
        EXPECT_TRUE(process.waitForFinished(300000)) << "soffice did not finish";
        // The converter names its output after the input with the extension replaced, in the
        // output folder. A missing PNG gives a null image.
        std::string png = file.substr(0, file.rfind('.')) + ".png";
        return QImage(QString::fromStdString(png));
    }
    // The picture's box in the page LibreOffice places it on: the box of the fixture's frame,
    // the outermost dark pixels.
    static QRect framebox(const QImage& image) {
        // The bounding box of every pixel darker than half lightness. The fixture's frame is the
        // outermost dark drawing, so the box is the picture's place on the page.
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).lightness() < 128) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    void probe(const std::string& name) {
        SCOPED_TRACE(name);
        const QImage image = converted(folder.path(name));
        ASSERT_FALSE(image.isNull());
        const QRect box = framebox(image);
        ASSERT_FALSE(box.isEmpty());
        const double aspect = double(box.width()) / box.height();
        // 400 / 300 = 1.333, and a distortion of more than 1% in either direction fails.
        EXPECT_NEAR(aspect, 4.0 / 3.0, 4.0 / 3.0 * 0.01);
        const double sx = double(box.width()) / fixturewidth;
        const double sy = double(box.height()) / fixtureheight;
        // Maps the centre of a fixture pixel into the image. With sx = 2, node 1 at (64,40) is
        // read at box.left() + int(64.5 × 2) = box.left() + 129.
        auto at = [&](TPoint p) {
            return image.pixelColor(box.left() + int((p.x + 0.5) * sx),
                                    box.top() + int((p.y + 0.5) * sy));
        };
        for (int32_t k : {1, 2, 3, 10}) {
            const QColor c = at(testing::nodecentre(k));
            const TColor fill = testing::nodefill(k);
            // Each channel may be off by 48 to allow for the reader's smoothing.
            EXPECT_NEAR(c.red(), getrvalue(fill), 48) << "node " << k;
            EXPECT_NEAR(c.green(), getgvalue(fill), 48) << "node " << k;
            EXPECT_NEAR(c.blue(), getbvalue(fill), 48) << "node " << k;
        }
        // The middle of the solid line three pixels wide.
        EXPECT_LT(at({295, 101}).lightness(), 128);
        // Nothing in the fixture is drawn near (390,8) but the frame's inside, so this point must
        // be plain white.
        EXPECT_EQ(at({390, 8}), QColor(255, 255, 255));
        bool ink = false;
        // Any dark pixel in the caption's area, from x 10 to 24 and y 10 to 20, is taken as the
        // caption.
        for (int y = 10; y < 21; ++y) {
            for (int x = 10; x < 25; ++x) ink = ink || at({x, y}).lightness() < 128;
        }
        EXPECT_TRUE(ink) << "no caption";
    }
    QString soffice;
    tempfolder folder;
};

TEST_F(LibreOffice, ConvertsBothMetafilesToTheDrawing) {
    metafile.saveemf(folder.path("fixture.emf"));
    // The two files have different stems, so their PNGs, fixture.png and fixture_w.png, do not
    // overwrite each other in the shared folder.
    metafile.savewmf(folder.path("fixture_w.wmf"));
    probe("fixture.emf");
    probe("fixture_w.wmf");
}

}  // namespace
}  // namespace gravlin
