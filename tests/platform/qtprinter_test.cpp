/*
 * Checks how the Qt printer adapter behaves when the system has no printer. It asks a callback for
 * a PDF file name, prints there and then clears the name so the next print asks again. A cancelled
 * name writes nothing, and a name already set on the QPrinter is used without asking. The fixture
 * supplies a drawn network and skips every test on a machine with a printer.
 */
#include "platform/qtprinter.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "lib/ucommon.h"
#include "network/canvas.h"
#include "network/gv_print.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "support/printablepair.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::readbytes;
using testing::tempfolder;

// A drawn two-node network, with no printer on the system.
class QtPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test here relies on the no-printer path, so it cannot run where a printer is
        // installed.
        if (printerinstalled()) GTEST_SKIP() << "a printer is set up on this machine";
    }
    tempfolder folder;
    testing::printablepair pair;
    // The alias binds after pair is built, because members initialise in declaration order.
    tqtpicture& picture = pair.picture;
    // High resolution gives a page of many device pixels, which the landscape test relies on.
    QPrinter qprinter{QPrinter::HighResolution};
};

TEST_F(QtPrinter, WithoutAPrinterThePageGoesToTheNamedPdfFile) {
    const std::string out = folder.path("out.pdf");
    int32_t asked = 0;
    // Counting the calls proves the name is asked for exactly once per print.
    tqtprinter printer(qprinter, [&] {
        ++asked;
        return std::optional<std::string>(out);
    });
    printnetwork(printer);
    EXPECT_EQ(asked, 1);
    // rfind with start 0 is a starts-with test: the file must begin with the PDF header.
    EXPECT_EQ(readbytes(out).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(qprinter.outputFileName().isEmpty()) << "the next print asks again";
}

TEST_F(QtPrinter, ACancelledNamePrintsNothing) {
    tqtprinter printer(qprinter, [] { return std::optional<std::string>(); });
    printnetwork(printer);
    EXPECT_TRUE(fs::is_empty(folder.dir()));
    // A cancelled print must still point the drawing globals back at the picture's own canvas.
    EXPECT_EQ(drawcanvas, picture.canvas());
}

TEST_F(QtPrinter, AnOutputFileChosenBeforeIsUsedWithoutAsking) {
    const std::string out = folder.path("chosen.pdf");
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(QString::fromStdString(out));
    // This callback fails the test if it is ever called.
    tqtprinter printer(qprinter, []() -> std::optional<std::string> {
        ADD_FAILURE() << "asked for a name";
        return std::nullopt;
    });
    printnetwork(printer);
    EXPECT_EQ(readbytes(out).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(qprinter.outputFileName().toStdString(), out) << "a chosen file stays chosen";
}

TEST_F(QtPrinter, TheLandscapePageIsWiderThanTallInDevicePixels) {
    // No print happens here, so an empty callback is never called.
    tqtprinter printer(qprinter, {});
    printer.setlandscape();
    EXPECT_GT(printer.pagewidth(), printer.pageheight());
    EXPECT_GT(printer.pageheight(), 1000) << "a high-resolution page";
    // programprinter must hand back the same instance on every call.
    EXPECT_EQ(&programprinter(), &programprinter());
}

}  // namespace
}  // namespace gravlin
