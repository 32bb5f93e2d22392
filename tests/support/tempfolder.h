// A scratch folder for the files a test writes: new and empty, its name unique even when test
// executables run side by side, and removed with everything in it when its owner goes.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace gravlin::testing {

class tempfolder {
public:
    tempfolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gravlin-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "cannot make a temporary folder", pattern,
                std::error_code(errno, std::generic_category()));
        dir_ = pattern;
    }
    ~tempfolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    tempfolder(const tempfolder&) = delete;
    tempfolder& operator=(const tempfolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The path of name inside the folder; name may hold subfolders.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Writes bytes, unchanged, as the whole of file name; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path dir_;
};

// The whole of a file's bytes; empty when it cannot be read.
inline std::string readbytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace gravlin::testing
