/*
 * Exercises the print commands without a real printer. A scripted file browser answers the save
 * question, and the PDF it names is read back and scanned as text for page objects and the page
 * box. The PDF tests skip on machines with a printer set up. The clipboard test copies the
 * fixture's drawn picture and compares the two images.
 */
#include "ui/gv_printcommands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/qtcanvas.h"
#include "platform/qtprinter.h"
#include "support/printablepair.h"
#include "support/scriptedbrowser.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using testing::readbytes;
using testing::scriptedbrowser;
using testing::tempfolder;

// How many page objects a PDF holds: "/Type /Page" not followed by "s".
int32_t pageobjects(const std::string& pdf) {
    int32_t n = 0;
    const std::string key = "/Type /Page";
    // "/Type /Page" also matches the start of "/Type /Pages", so a match counts only when a next
    // character exists and is not 's'. A PDF with one Pages node and one page gives 1.
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        n += at + key.size() < pdf.size() && pdf[at + key.size()] != 's' ? 1 : 0;
    return n;
}

// The four numbers after the first "/MediaBox [".
std::vector<double> mediabox(const std::string& pdf) {
    std::vector<double> out;
    std::size_t at = pdf.find("/MediaBox [");
    if (at == std::string::npos) return out;
    // 11 is the length of "/MediaBox [", so parsing starts just after the bracket. Up to four
    // numbers are read, each after skipping spaces; no MediaBox gives an empty vector.
    const char* p = pdf.data() + at + 11;
    const char* end = pdf.data() + pdf.size();
    for (int i = 0; i < 4 && p < end; ++i) {
        while (p < end && *p == ' ') ++p;
        double v = 0;
        p = std::from_chars(p, end, v).ptr;
        out.push_back(v);
    }
    return out;
}

// A drawn two-node network, the browser double installed.
class PrintUi : public ::testing::Test {
protected:
    // Members are built in order: the picture reference binds to the already built pair, and
    // scoped installs the browser double only after it exists, then uninstalls it before the
    // double is destroyed.
    tempfolder folder;
    testing::printablepair pair;
    tqtpicture& picture = pair.picture;
    scriptedbrowser browserdouble;
    scopedfilebrowser scoped{&browserdouble};
};

TEST_F(PrintUi, WithoutAPrinterPrintWritesOneLandscapePdfPage) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is set up on this machine";
    const std::string out = folder.path("out.pdf");
    // The double answers the one save question with this path. The cancel test leaves the answer
    // list empty instead.
    browserdouble.answers = {out};
    printdrawing();
    ASSERT_EQ(browserdouble.asked.size(), 1u);
    EXPECT_EQ(browserdouble.asked[0].filter, "PDF files|*.pdf");
    EXPECT_EQ(browserdouble.asked[0].defaultextension, "pdf");
    EXPECT_TRUE(browserdouble.asked[0].confirmoverwrite);
    const std::string pdf = readbytes(out);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pageobjects(pdf), 1);
    const std::vector<double> box = mediabox(pdf);
    ASSERT_EQ(box.size(), 4u);
    // A width greater than the height means a landscape page.
    EXPECT_GT(box[2] - box[0], box[3] - box[1]);
}

TEST_F(PrintUi, ACancelledBrowserPrintsNothing) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is set up on this machine";
    printdrawing();
    printdrawingcopy();
    // Both commands asked for a file and, given no answer, wrote nothing into the folder.
    EXPECT_EQ(browserdouble.asked.size(), 2u);
    EXPECT_TRUE(fs::is_empty(folder.dir()));
}

TEST_F(PrintUi, TheOlderCopyPrintsToo) {
    if (printerinstalled()) GTEST_SKIP() << "a printer is set up on this machine";
    const std::string out = folder.path("copy.pdf");
    browserdouble.answers = {out};
    printdrawingcopy();
    EXPECT_EQ(pageobjects(readbytes(out)), 1);
}

TEST_F(PrintUi, CopyPutsThePictureOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    copypicture(picture);
    const QImage copied = QGuiApplication::clipboard()->image();
    const QImage& shown = picture.image();
    ASSERT_EQ(copied.size(), shown.size());
    // Both images are converted to RGB32, so the test compares pixels and not the format the
    // clipboard hands back.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace gravlin
