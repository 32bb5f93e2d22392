// Every input of the checked-in fuzz corpus, seeds and found faults alike, through its reader
// under the test build's sanitizers, so that a fault once found stays found without clang; and
// every reader's input opened through the open-file dialog's load as each kind the dialog
// allows, with and without a network loaded first.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzzreaders.h"
#include "network/gv_openfile.h"
#include "support/residentmemory.h"
#include "support/tempfolder.h"

namespace gravlin::fuzzing {
namespace {

namespace fs = std::filesystem;
using testing::peakgrowth;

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

// ---- Every input as a user opens it ---------------------------------------------------------

// What opening one of the files that broke the readers may take, as a user would bear it,
// under the sanitizers. The time is the process's processor time, which a machine busy with
// other work does not stretch. Other inputs may declare up to 256 MB of legitimate work, which
// the sanitizers slow down more: they are held to the reader replay's bound.
constexpr double openseconds = 1.0;
constexpr int64_t openmemorylimit = int64_t{256} << 20;

// The files that broke the readers, by corpus folder and name.
const std::vector<std::string>& brokenreaders() {
    static const std::vector<std::string> names = {
        "dl/dl-labelcount",         "dl/dl-overflow",          "dl/dl-pairedcomparison",
        "dl/labels-before-n.dl",    "dl/short-labels.dl",      "dlold/dl-partition-readable",
        "dlold/dlold-alloc",        "dlold/dlold-overflow",    "dlold/dlold-pasteof",
        "header/header-nodt",       "header/header-overflow",  "pajeknet/pajeknet-bigcount",
        "pajeknet/pajeknet-capgap-2mode", "pajeknet/pajeknet-hugecount",
        "pajeknet/pajeknet-labelcopies",  "pajeknet/pajeknet-vertices",
        "pajekvec/pajekvec-alloc",  "tb5dataset/tb5dataset-nodt", "tbdataset/tbdataset-nodt",
        "tbdataset/tbdataset-overflow", "tbdataset/tbdataset-zerodim",
    };
    return names;
}

// Of those, the ones that reach their question only once a matrix below every threshold has
// been read, since the ties a network gets are counted in its cells: reading 208 MB of cells is
// legitimate work, held to the reader replay's bound as other inputs are.
const std::vector<std::string>& readbeforeasking() {
    static const std::vector<std::string> names = {"dlold/dl-partition-readable"};
    return names;
}

// Of those, the ones no open as a network may load: the whole network does not fit the memory
// a user has, so each ends in the refused-load message or the question, answered No.
const std::vector<std::string>& refusedloads() {
    static const std::vector<std::string> names = {"dlold/dl-partition-readable",
                                                   "pajeknet/pajeknet-capgap-2mode"};
    return names;
}

// Whether file is among names.
bool listed(const std::vector<std::string>& names, const fs::path& file) {
    const std::string name =
        (file.parent_path().filename() / file.filename()).generic_string();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(DialogReplay, TheFilesThatBrokeTheReadersAreInTheCorpus) {
    for (const std::string& name : brokenreaders())
        EXPECT_TRUE(fs::is_regular_file(fs::path(GRAVLIN_FUZZ_CORPUS) / name)) << name;
}

double processorseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The dialog's formats each reader's inputs are files of.
struct readerformats {
    const char* target;
    std::vector<int32_t> formats;
};

void PrintTo(const readerformats& r, std::ostream* out) {
    *out << r.target;
}

class DialogReplay : public ::testing::TestWithParam<readerformats> {};

// What an open is held to beyond a sound outcome: what a user bears (strict), and a message
// in place of a load (refused).
struct openbounds {
    bool strict = false;
    bool refused = false;
};

// Opens one input and holds what every open must end in, and what bounds asks.
void openandcheck(const dialogopen& how, const std::string& file, openbounds bounds) {
    SCOPED_TRACE("format " + std::to_string(how.format) + ", kind " + std::to_string(how.kind) +
                 (how.preload ? ", over a network" : ", nothing loaded"));
    openoutcome outcome;
    const double start = processorseconds();
    const int64_t grown = peakgrowth([&] { outcome = openthroughdialog(how, file); });
    const double seconds = processorseconds() - start;
    if (bounds.strict) {
        EXPECT_LT(seconds, openseconds);
        EXPECT_LT(grown, openmemorylimit);
    } else {
        EXPECT_LT(seconds, double(slowinput.count()));
    }
    EXPECT_TRUE(soundoutcome(outcome)) << "loaded " << outcome.loaded << ", boxes "
                                       << outcome.boxes << ", kept " << outcome.networkkept;
    // As attributes the matrix's columns go to the few nodes there are: a load like another.
    if (bounds.refused && how.kind != topenfile::attributes) {
        EXPECT_FALSE(outcome.loaded);
    }
}

TEST_P(DialogReplay, EveryInputOpensAsEachKindToALoadOrAMessageWithTheNetworkKept) {
    const std::vector<fs::path> files = corpusof(GetParam().target);
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().target;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = testing::readbytes(file);
        if (GetParam().formats.empty()) {
            dialogopen how;
            std::string rest;
            if (decodedialogopen(bytes, how, rest)) openandcheck(how, rest, {});
            continue;
        }
        const openbounds bounds{
            .strict = listed(brokenreaders(), file) && !listed(readbeforeasking(), file),
            .refused = listed(refusedloads(), file)};
        for (const int32_t format : GetParam().formats)
            for (const int32_t kind : dialogkinds(format))
                for (const bool preload : {false, true})
                    openandcheck({format, kind, preload}, bytes, bounds);
    }
}

// The open-file target's inputs say themselves how they are opened.
INSTANTIATE_TEST_SUITE_P(
    Readers, DialogReplay,
    ::testing::Values(readerformats{"dl", {2}}, readerformats{"dlold", {2}},
                      readerformats{"vna", {1}}, readerformats{"pajeknet", {3}},
                      readerformats{"pajekvec", {4, 5}}, readerformats{"tbdataset", {0}},
                      readerformats{"tb5dataset", {0}}, readerformats{"header", {0}},
                      readerformats{"openfile", {}}),
    [](const ::testing::TestParamInfo<readerformats>& info) {
        return std::string(info.param.target);
    });

}  // namespace
}  // namespace gravlin::fuzzing
