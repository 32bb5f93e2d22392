// Helpers of the text-file tests: a temporary folder that is also the current folder while a
// test runs, and byte-exact file contents.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tempfolder.h"

namespace gravlin::testing {

class textfolder : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::current_path(dir); }
    void TearDown() override { std::filesystem::current_path(previous); }

    // The path of name inside the folder.
    std::string path(const std::string& name) const { return scratch.path(name); }
    // Writes bytes as the whole of file name; returns its path.
    std::string writefile(const std::string& name, const std::string& bytes) const {
        return scratch.write(name, bytes);
    }
    // The whole of a file's bytes.
    static std::string readfile(const std::string& file) { return readbytes(file); }
    // The path of a checked-in fixture.
    static std::string fixture(const std::string& name) {
        return std::string(GRAVLIN_FIXTURES) + "/" + name;
    }

    tempfolder scratch;
    const std::filesystem::path dir = scratch.dir();
    const std::filesystem::path previous = std::filesystem::current_path();
};

}  // namespace gravlin::testing
