/*
 * Tests the text display form's loadfile. The file's lines are shown read-only, CRLF becomes LF, a
 * Windows-1252 byte becomes UTF-8, and the title is the path. A missing file empties the memo and
 * raises one error box.
 */
#include "ui/gv_textdisplay.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using gravlin::testing::testmessages;

TEST(TextDisplay, LoadsTheLinesOfAFileReadOnly) {
    gravlin::testing::tempfolder folder;
    // CRLF and a Windows-1252 line, as the program's text files may hold.
    const std::string fn = folder.write("listing.txt", "   1  a\r\ncaf\xe9\r\n\r\nend");
    TTextDisplayFrm form;
    form.loadfile(fn);
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "   1  a\ncaf\xc3\xa9\n\nend");
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.windowTitle().toStdString(), fn);
    EXPECT_TRUE(testmessages().record.empty());
}

TEST(TextDisplay, AMissingFileLeavesTheMemoEmptyWithTheErrorBox) {
    gravlin::testing::tempfolder folder;
    TTextDisplayFrm form;
    // A first load fills the memo, so the empty memo shows that the failed load cleared it.
    form.loadfile(folder.write("old.txt", "old"));
    const std::string missing = folder.path("none.txt");
    form.loadfile(missing);
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "");
    EXPECT_EQ(testmessages().boxtexts(),
              std::vector<std::string>{"ERROR: Unable to open file " + missing + " for INPUT."});
}

}  // namespace
}  // namespace gravlin
