// The analyses over adjacency lists whose rows are as long as their alters give, to the bit, what
// they gave over the dense rows: on random networks with isolates, loops, repeated, one-way and
// two-way ties, made awkward with hidden nodes and dead, switched-off and symmetric ties, every
// analysis runs as its menu command does and what the network holds afterwards is compared with
// the dump the earlier forms made (fixtures/analysisidentity; make_analysisidentity.py writes
// the networks).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysesidentity.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "support/scriptedmessages.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

namespace fs = std::filesystem;

const std::string folder = std::string(GRAVLIN_FIXTURES) + "/analysisidentity/";

class AnalysesIdentity : public ::testing::TestWithParam<const char*> {
protected:
    // The side files of the structural holes go to a scratch current folder.
    void SetUp() override {
        resetprogramstate();
        fs::current_path(scratch.dir());
    }
    void TearDown() override {
        fs::current_path(previous);
        resetprogramstate();
    }

    testing::tempfolder scratch;
    fs::path previous = fs::current_path();
};

TEST_P(AnalysesIdentity, EveryAnalysisLeavesWhatTheDenseListsLeft) {
    const std::string file = GetParam();
    ASSERT_TRUE(loadvna(folder + file));
    testing::testmessages().clear();
    testing::makeawkward();
    testing::runanalyses();
    const std::string got = testing::analysesdump(testing::testmessages().boxtexts());
    const std::string want = testing::readbytes(folder + file + ".dump.txt");
    if (got != want) {
        // The whole dump beside the expected one, for a line-by-line comparison.
        const fs::path out = fs::temp_directory_path() / (file + ".dump.txt");
        std::ofstream(out, std::ios::binary) << got;
        ADD_FAILURE() << file << " differs from its dump; this run is in " << out.string();
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, AnalysesIdentity,
                         ::testing::Values("awk_1.vna", "awk_2.vna", "awk_3.vna", "awk_4.vna",
                                           "awk_5.vna", "awk_6.vna"));

}  // namespace
}  // namespace gravlin
