// The main of every benchmark: the benchmarks run in a scratch folder of their own, so that the
// side files some routines write into the current folder (Girvan-Newman's "ng.txt", the
// structural holes' "p.txt" and "r.txt", ...) never land in the folder the run was started
// from. Names given relative to that folder (the networks folder, the results file) still
// point into it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// value made absolute against the starting folder; empty stays empty.
std::string absolutepath(const std::string& value) {
    return value.empty() ? value : fs::absolute(value).string();
}

// "--benchmark_out=name" with the name made absolute; any other argument as it is.
std::string absoluteargument(const char* argument) {
    const std::string prefix = "--benchmark_out=";
    const std::string text = argument;
    if (text.rfind(prefix, 0) != 0) return text;
    return prefix + absolutepath(text.substr(prefix.size()));
}

// A new empty folder under the system's temporary folder; removed with its files when it goes.
class scratchfolder {
public:
    scratchfolder() {
        std::string pattern = (fs::temp_directory_path() / "gravlin-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("cannot make a scratch folder", pattern,
                                       std::error_code(errno, std::generic_category()));
        dir_ = pattern;
    }
    ~scratchfolder() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    scratchfolder(const scratchfolder&) = delete;
    scratchfolder& operator=(const scratchfolder&) = delete;
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

}  // namespace

int main(int argc, char** argv) {
    if (const char* networks = std::getenv("GRAVLIN_BENCH_NETWORKS"))
        ::setenv("GRAVLIN_BENCH_NETWORKS", absolutepath(networks).c_str(), 1);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(absoluteargument(argv[i]));
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    int count = argc;

    const fs::path start = fs::current_path();
    int result = 0;
    {
        const scratchfolder scratch;
        fs::current_path(scratch.dir());
        benchmark::Initialize(&count, pointers.data());
        if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) {
            result = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        benchmark::Shutdown();
        fs::current_path(start);
    }
    return result;
}
