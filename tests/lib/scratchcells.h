// Test support for the matrix readers and writers: a folder of its own for each test, cell
// files written byte by byte for the readers, and the bytes a writer leaves in a new file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/ufile.h"

namespace gravlin::testing {

class scratchcells {
public:
    using bytes = std::vector<uint8_t>;

    scratchcells() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("gravlin-cells-" + std::to_string(::getpid()) + "-" + std::to_string(++count()));
        std::filesystem::create_directories(folder_);
    }
    ~scratchcells() {
        reader_.closeufile();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    scratchcells(const scratchcells&) = delete;
    scratchcells& operator=(const scratchcells&) = delete;

    // Writes content to in.dat and opens it for reading as cells of type ft.
    ufile& reading(const bytes& content, datatype ft) {
        const std::string name = path("in.dat");
        std::ofstream(name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
        reader_.open(name, 'I');
        reader_.dt = ft;
        return reader_;
    }

    // The bytes write leaves in a new file opened for output as cells of type ft; the file's
    // type after the write goes to finaltype when given.
    bytes written(datatype ft, const std::function<void(ufile&)>& write,
                  datatype* finaltype = nullptr) {
        const std::string name = path("out.dat");
        {
            ufile out;
            out.open(name, 'W');
            out.dt = ft;
            write(out);
            if (finaltype != nullptr) *finaltype = out.dt;
        }
        std::ifstream in(name, std::ios::binary);
        return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

private:
    static int& count() {
        static int n = 0;
        return n;
    }
    std::filesystem::path folder_;
    ufile reader_;
};

}  // namespace gravlin::testing
