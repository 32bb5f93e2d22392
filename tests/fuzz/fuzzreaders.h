// The file readers as fuzz targets: each takes any bytes, writes them where its reader looks and
// runs the reader from the program-wide reset, with the message service quiet and allocation
// capped below the fuzzer's memory limit. The libFuzzer entry points in this folder call them,
// and the corpus replay suite runs every checked-in input through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gravlin::fuzzing {

// The allocation cap the targets run under: far below the fuzzer's 2 GB limit, so that a count
// read from a file meets the cap before it meets the fuzzer, and small enough that the work a
// legitimate count asks for (a node per declared vertex, a cell per declared cell) stays well
// inside the fuzzer's time per input on an instrumented build.
constexpr int64_t fuzzallocationcap = int64_t{16} << 20;

// Dataset inputs are one byte string: the header file's bytes, this separator, the data file's.
// Without it the data file is empty.
inline const std::string datasetseparator = "#@DATA@#";

struct fuzztarget {
    const char* name;  // the folder of its corpus under tests/fuzz/corpus
    void (*read)(const std::string& bytes);
};

// Every target, one per reader.
const std::vector<fuzztarget>& fuzztargets();

// Runs target name on the bytes; 0, as libFuzzer expects. An unknown name does nothing.
int runfuzztarget(const std::string& name, const uint8_t* data, std::size_t size);

}  // namespace gravlin::fuzzing
