// The file readers as fuzz targets: each takes any bytes, writes them where its reader looks and
// runs the reader from the program-wide reset, at the program's own allocation cap, with the
// message service quiet (every box answered with its default button, so a reader's question
// about a count the file does not back is answered No, as in a batch run). One more target opens
// the bytes through the open-file dialog's load, as a user opens a file. The libFuzzer entry
// points in this folder call them, and the corpus replay suite runs every checked-in input
// through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gravlin::fuzzing {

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

// ---- Opening through the open-file dialog's load -------------------------------------------

// How a file is opened: the dialog's format item (0 dataset, 1 VNA, 2 DL, 3 Pajek network,
// 4 partition, 5 vector), one of the kinds the dialog enables for it (topenfile's kind codes)
// and whether a small network is opened first.
struct dialogopen {
    int32_t format = 0;
    int32_t kind = 0;
    bool preload = false;
};

// What the open did: whether the file loaded (the load ran and left errorcode 0), how many
// boxes were shown, and whether the network, its names and the window caption are as before.
struct openoutcome {
    bool loaded = false;
    int32_t boxes = 0;
    bool networkkept = false;
};

// The kinds the dialog enables for format, in code order: of 1-Mode, Network with Attributes,
// 2-Mode and Attributes (the hidden coordinates kind never).
std::vector<int32_t> dialogkinds(int32_t format);

// The openfile target's reading of its input: byte 0 picks the format (modulo 6), byte 1 the
// kind among dialogkinds, bit 0 of byte 2 the preload; the rest is the file. Nothing for an
// input shorter than three bytes.
bool decodedialogopen(const std::string& input, dialogopen& how, std::string& file);

// From the program-wide reset, at the program's cap and with quiet messages: opens a small VNA
// network first when asked, then writes file with the format's extension (a dataset split at
// datasetseparator) and opens it through topenfile::run as the dialog would, OK pressed.
openoutcome openthroughdialog(const dialogopen& how, const std::string& file);

// What every open must end in: a load, or at least one message with the network as it was.
bool soundoutcome(const openoutcome& outcome);

}  // namespace gravlin::fuzzing
