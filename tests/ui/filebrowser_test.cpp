// The save browser names a file by the filter the user chose: a name typed without an
// extension takes that filter's, so "Windows metafile (*.wmf)" saves a Windows metafile.
#include "ui/filebrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/emfcanvas.h"
#include "support/qttesting.h"
#include "support/tempfolder.h"
#include "ui/gv_mainform.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::readbytes;
using gravlin::testing::whenmodal;

constexpr const char* metafilefilter =
    "Enhanced metafile (*.emf)|*.emf|Windows metafile (*.wmf)|*.wmf";

struct suffixcase {
    const char* filter;
    int index;
    const char* suffix;
};

TEST(SaveSuffix, FollowsTheChosenFilterUnlessItIsAWildcard) {
    const std::vector<suffixcase> cases = {
        {metafilefilter, 0, "emf"},
        {metafilefilter, 1, "wmf"},
        {"Pajek '.net' files|*.net|All files|*.*", 1, "dflt"},
        {"Tabrix system files (##h)|*.##h|All files|*.*", 0, "##h"},
        {"Pajek CLU file|*.clu;*.txt", 0, "clu"},
        {"Some|*.v?a", 0, "dflt"},
        {metafilefilter, 2, "dflt"},
        {metafilefilter, -1, "dflt"},
    };
    for (const suffixcase& c : cases) {
        tbrowserequest request;
        request.filter = c.filter;
        request.defaultextension = "dflt";
        EXPECT_EQ(savesuffix(request, c.index), c.suffix) << c.filter << " " << c.index;
    }
}

// In Qt's own save dialog: choose the filter at index with the keyboard, type name, press
// Enter.
void choosefilterandtype(int index, const QString& name) {
    whenmodal([index, name](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(edit, nullptr);
        types->setFocus();
        for (int k = types->currentIndex(); k < index; ++k) QTest::keyClick(types, Qt::Key_Down);
        edit->setFocus();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

TEST(SaveBrowser, ChoosingWindowsMetafileSavesAPlaceableWmf) {
    const gravlin::testing::tempfolder folder;
    const fs::path start = fs::current_path();
    fs::current_path(folder.dir());
    installemfmaker();
    {
        TMainForm form;
        form.show();
        choosefilterandtype(1, QStringLiteral("pic"));
        form.MainMenu->findChild<QAction*>(QStringLiteral("Metafile1"))->trigger();
        // The placeable header's key, little-endian.
        EXPECT_EQ(readbytes(folder.path("pic.wmf")).substr(0, 4), "\xD7\xCD\xC6\x9A");
        EXPECT_FALSE(fs::exists(folder.path("pic.emf")));

        choosefilterandtype(0, QStringLiteral("pic"));
        form.MainMenu->findChild<QAction*>(QStringLiteral("Metafile1"))->trigger();
        // An enhanced metafile begins with its header record, type 1.
        EXPECT_EQ(readbytes(folder.path("pic.emf")).substr(0, 4), std::string("\x01\0\0\0", 4));
    }
    fs::current_path(start);
}

}  // namespace
}  // namespace gravlin
