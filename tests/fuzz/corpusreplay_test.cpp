// Every input of the checked-in fuzz corpus, seeds and found faults alike, through its reader
// under the test build's sanitizers, so that a fault once found stays found without clang.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzzreaders.h"
#include "support/tempfolder.h"

namespace gravlin::fuzzing {
namespace {

namespace fs = std::filesystem;

// A reader that spins on a small file shows here as a slow input, before any test timeout.
constexpr auto slowinput = std::chrono::seconds(20);

std::vector<fs::path> corpusof(const std::string& target) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(GRAVLIN_FUZZ_CORPUS) / target;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusReplay : public ::testing::TestWithParam<fuzztarget> {};

}  // namespace

// Names the target in test listings.
void PrintTo(const fuzztarget& target, std::ostream* out) {
    *out << target.name;
}

namespace {

TEST_P(CorpusReplay, EveryInputEndsPromptlyWithoutAFault) {
    const std::vector<fs::path> files = corpusof(GetParam().name);
    // Each target keeps seeds; an empty folder means the corpus went missing.
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = testing::readbytes(file);
        const auto start = std::chrono::steady_clock::now();
        runfuzztarget(GetParam().name, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
        EXPECT_LT(std::chrono::steady_clock::now() - start, slowinput);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(fuzztargets()),
                         [](const ::testing::TestParamInfo<fuzztarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gravlin::fuzzing
