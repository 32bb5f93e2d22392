// Helpers of the text-file tests: a temporary folder that is also the current folder while a
// test runs, and byte-exact file contents.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gravlin::testing {

class textfolder : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "gravlin-text-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The path of name inside the folder.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Writes bytes as the whole of file name; returns its path.
    std::string writefile(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    // The whole of a file's bytes.
    static std::string readfile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The path of a checked-in fixture.
    static std::string fixture(const std::string& name) {
        return std::string(GRAVLIN_FIXTURES) + "/" + name;
    }

    std::filesystem::path dir;
    std::filesystem::path previous;
};

}  // namespace gravlin::testing
