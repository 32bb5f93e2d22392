/*
 * Tests that programs are started directly with their working folder and arguments, and that bad
 * program paths are refused. Each test runs in a scratch folder made the current folder, with a
 * tqtprogramstarter installed for launchprogram and removed afterwards. The recorder script proves
 * a start by writing started.txt, which the tests wait for or expect to be absent.
 */
#include "platform/programstart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "network/ug2kinemage.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;
using gravlin::testing::readbytes;
using gravlin::testing::tempfolder;

// A small program of ours: writes its working folder, its argument count and each argument in
// brackets into "started.txt" in its working folder.
const std::string recorder =
    "#!/bin/sh\n"
    "{ pwd; echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > started.part\n"
    "mv started.part started.txt\n";

// Writes the text as "mage" inside folder; without executable the owner may only read and write
// it, which lets a test check that such a file is refused.
std::string makeprogram(const fs::path& folder, const std::string& text, bool executable) {
    fs::create_directories(folder);
    const fs::path file = folder / "mage";
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return file.string();
}

// Waits up to ten seconds for a file to appear.
bool appears(const fs::path& file) {
    for (int i = 0; i < 200; ++i) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        // Moving into scratch means anything made relative to the current folder lands where the
        // tests look for it.
        fs::current_path(scratch.dir());
        fs::create_directories(work);
        installprogramstarter(&starter);
    }
    void TearDown() override {
        installprogramstarter(nullptr);
        fs::current_path(saved_);
    }

    tempfolder scratch;
    // Members initialise in declaration order, so scratch exists before work is derived from it.
    fs::path work = scratch.dir() / "work";
    tqtprogramstarter starter;
    fs::path saved_;
};

TEST_F(ProgramStart, AHostileFolderNameReachesNoShell) {
    const std::string program =
        makeprogram(scratch.dir() / "a b;$(touch x)", recorder, true);
    launchprogram(program, "FromGravlin.kin", work.string(), showmaximized);
    // The recorder renames started.part only when done, so started.txt is complete once it
    // appears.
    ASSERT_TRUE(appears(work / "started.txt"));
    // pwd must equal work, then one argument, bracketed whole: the folder's spaces and $(...)
    // never split or ran it.
    const std::string expected = work.string() + "\n1\n[FromGravlin.kin]\n";
    EXPECT_EQ(readbytes(work / "started.txt"), expected);
    for (const fs::path& where : {scratch.dir(), work, saved_})
        EXPECT_FALSE(fs::exists(where / "x")) << where;
}

TEST_F(ProgramStart, OnlyAnExistingExecutableFileStarts) {
    const std::string plain = makeprogram(scratch.dir() / "plain", recorder, false);
    const struct {
        const char* what;
        std::string program;
    } cases[] = {{"folder", scratch.dir().string()},
                 {"not executable", plain},
                 {"empty", ""},
                 {"relative", "mage"},
                 {"missing", (scratch.dir() / "none").string()}};
    for (const auto& c : cases)
        EXPECT_FALSE(starter.start(c.program, {"FromGravlin.kin"}, work.string())) << c.what;
    launchprogram(plain, "FromGravlin.kin", work.string(), showmaximized);
    launchprogram("", "FromGravlin.kin", work.string(), showmaximized);
    // launchprogram reports nothing, so the wait gives any wrongly started recorder time to write.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(work / "started.txt"));
}

}  // namespace
}  // namespace gravlin
