/*
 * Checks the Qt-backed settings store through the program's putreg, getreg and deletereg calls and
 * its folder, drawing and program-path loaders. Values land in INI files under the user-scope
 * path: the program's own values in Gravlin.ini, program paths in Shared.ini. The fixture
 * redirects that path to a fresh temporary folder before installing the Qt store, so every file a
 * test reads is one the store just wrote. TearDown restores the previous store and program path
 * and parks the path on a suite-long empty folder, because each test's folder is deleted with its
 * fixture.
 */
#include "platform/settingsstore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"

namespace gravlin {
namespace {

// Each test points the user's INI folder at a fresh temporary folder and installs the Qt store;
// afterwards the folder points at an empty one that lives as long as the suite, so that nothing
// ever reaches the user's own settings.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // This must come before the store is installed and used, so that its files resolve inside
        // the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
        savedpath_ = programpath();
        // setsettingsstore returns the store it replaces, which TearDown puts back.
        previous_ = setsettingsstore(&qtsettingsstore());
    }
    void TearDown() override {
        setsettingsstore(previous_);
        setprogrampath(savedpath_);
        // Static so it outlives every fixture; a per-test QTemporaryDir would be deleted while the
        // path still pointed at it.
        static QTemporaryDir parking;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, parking.path());
    }

    QString inifile(const char* name) const {
        // The store keeps its files in this subfolder of the user-scope path, so the name must
        // match the one the store uses.
        return folder_.path() + "/Vantorel/" + name;
    }
    std::string filetext(const char* name) const {
        QFile file(inifile(name));
        // A missing file reads as empty text, so a find check reports the key as absent instead of
        // erroring.
        if (!file.open(QIODevice::ReadOnly)) return "";
        return file.readAll().toStdString();
    }
    void writefile(const char* name, const std::string& text) {
        // The store may not have created the subfolder yet, and QFile cannot open a file in a
        // folder that does not exist.
        QDir().mkpath(folder_.path() + "/Vantorel");
        QFile file(inifile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

private:
    QTemporaryDir folder_;
    tsettingsstore* previous_ = nullptr;
    std::string savedpath_;
};

TEST_F(SettingsStoreTest, AwkwardFolderTextComesBackExactlyFromTheProgramsFile) {
    // The text mixes characters that INI syntax treats specially (comma, backslash, space, equals
    // sign, quotes) with non-ASCII bytes.
    const std::string awkward = "/data/a, b\\c \xC3\xBC=\"q\"";
    putregstring("DefaultFolder", awkward);
    ASSERT_TRUE(QFile::exists(inifile("Gravlin.ini")));
    EXPECT_EQ(getregstring("DefaultFolder", ""), awkward);

    // Read afresh from the file, as the next start would.
    QSettings file(inifile("Gravlin.ini"), QSettings::IniFormat);
    // A separate QSettings on the file proves the value round-trips through disk, not only through
    // the store's cache.
    EXPECT_EQ(file.value("DefaultFolder").toString().toStdString(), awkward);
    // The non-ASCII bytes must appear raw in the file rather than escaped.
    EXPECT_NE(filetext("Gravlin.ini").find("\xC3\xBC"), std::string::npos);
}

TEST_F(SettingsStoreTest, OwnPathGoesToTheSharedFile) {
    registerselfpath("/opt/gravlin/bin/gravlin");
    registermagepath("/usr/bin/mage");
    ASSERT_TRUE(QFile::exists(inifile("Shared.ini")));
    QSettings shared(inifile("Shared.ini"), QSettings::IniFormat);
    EXPECT_EQ(shared.value("Gravlin").toString().toStdString(), "/opt/gravlin/bin/gravlin");
    EXPECT_EQ(shared.value("Mage").toString().toStdString(), "/usr/bin/mage");
    // Program paths must not create the program's own file.
    EXPECT_FALSE(QFile::exists(inifile("Gravlin.ini")));
    // Reading Shared.ini back must fill the mageprogram global.
    loadprogrampaths();
    EXPECT_EQ(mageprogram, "/usr/bin/mage");
}

TEST_F(SettingsStoreTest, EveryWriteAndDeleteIsOnDiskAtOnce) {
    // No sync or flush comes between the writes and reading the file text, so each put must reach
    // disk at once.
    putreginteger("Top", -16777203);
    putregstring("TabrixFolder", "/tabrix");
    EXPECT_NE(filetext("Gravlin.ini").find("Top=-16777203"), std::string::npos);
    EXPECT_NE(filetext("Gravlin.ini").find("TabrixFolder"), std::string::npos);
    deleteregvalue("TabrixFolder");
    // Deleting a key that was never written must not disturb the file or the later checks.
    deleteregvalue("NeverThere");
    EXPECT_EQ(filetext("Gravlin.ini").find("TabrixFolder"), std::string::npos);
    EXPECT_EQ(getreginteger("Top", 0), -16777203);
}

TEST_F(SettingsStoreTest, HandEditedValuesReadAsTextAndListsCountAsAbsent) {
    // CRLF endings, a bare number, an unquoted comma (which QSettings reads as a list), a quoted
    // comma and an empty value: the shapes a hand edit can leave.
    writefile("Gravlin.ini",
              "[General]\r\n"
              "NodeSize=12\r\n"
              "NodeShape=57\r\n"
              "LastFile=/data/a, b.vna\r\n"
              "DefaultFolder=\"/data/c, d\"\r\n"
              "FontSize=\r\n");
    EXPECT_EQ(getregstring("NodeSize", ""), "12");
    // The unquoted comma makes a list value, which counts as absent and yields the default.
    EXPECT_EQ(getregstring("LastFile", "absent"), "absent");
    EXPECT_EQ(getregstring("DefaultFolder", ""), "/data/c, d");
    // An empty value is present, so it reads as empty text rather than the default.
    EXPECT_EQ(getregstring("FontSize", "absent"), "");

    // Per the checks below, NodeSize 12 loads as given, stored shape 57 loads as shroundedsquare,
    // and the empty FontSize leaves 11.
    loaddrawingdefaults();
    EXPECT_EQ(nodesize, 12);
    EXPECT_EQ(nodeshape, shroundedsquare);
    EXPECT_EQ(fontsize, 11);

    loadfoldersettings();
    // LastFile is a list value and so absent, leaving lastfile empty.
    EXPECT_EQ(lastfile, "");
    EXPECT_EQ(defaultfolder, "/data/c, d");
}

TEST_F(SettingsStoreTest, TabrixHandOverConsumesTheValueInTheFile) {
    writefile("Gravlin.ini",
              "[General]\nDefaultFolder=/data\nLastFile=/data/x.vna\nTabrixFolder=/tabrix\n");
    // A TabrixFolder value replaces the default folder, clears lastfile and is deleted from the
    // file, while LastFile stays on disk.
    loadfoldersettings();
    EXPECT_EQ(defaultfolder, "/tabrix");
    EXPECT_EQ(lastfile, "");
    EXPECT_EQ(filetext("Gravlin.ini").find("TabrixFolder"), std::string::npos);
    EXPECT_NE(filetext("Gravlin.ini").find("LastFile"), std::string::npos);
}

TEST_F(SettingsStoreTest, InstallingRecordsTheProgramPathAndItsVersion) {
    // Clearing the path first proves that installing sets it from the application's own file path.
    setprogrampath("");
    installqtsettingsstore();
    EXPECT_EQ(&settingsstore(), &qtsettingsstore());
    const std::string own = QCoreApplication::applicationFilePath().toStdString();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(programpath(), own);
    EXPECT_EQ(getversiontext(own), "2.141");
    // With an empty argument, the shared Gravlin entry takes the program path, as the last check
    // shows.
    registerselfpath("");
    QSettings shared(inifile("Shared.ini"), QSettings::IniFormat);
    EXPECT_EQ(shared.value("Gravlin").toString().toStdString(), own);
}

}  // namespace
}  // namespace gravlin
