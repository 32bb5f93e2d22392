#include "fuzz/fuzzreaders.h"

#include <array>
#include <exception>
#include <optional>

#include "datasets/utdldataset.h"
#include "datasets/uttb5dataset.h"
#include "datasets/uttbdataset.h"
#include "lib/ucommon.h"
#include "lib/ufile.h"
#include "lib/umessages.h"
#include "lib/uquietmessages.h"
#include "lib/uparser.h"
#include "lib/usmatrix.h"
#include "lib/utextfile.h"
#include "lib/utextio.h"
#include "lib/utsmat.h"
#include "lib/utsmat3.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "support/tempfolder.h"

namespace gravlin::fuzzing {
namespace {

// The folder the inputs are written to, one per process.
const testing::tempfolder& scratch() {
    static const testing::tempfolder folder;
    return folder;
}

// Writes the bytes as file name of the scratch folder; returns its path.
std::string input(const std::string& name, const std::string& bytes) {
    return scratch().write(name, bytes);
}

// Writes a dataset input as NAME.##h and NAME.##d; returns NAME's path.
std::string datasetinput(const std::string& bytes) {
    const std::size_t at = bytes.find(datasetseparator);
    input("input.##h", bytes.substr(0, at));
    input("input.##d", at == std::string::npos ? "" : bytes.substr(at + datasetseparator.size()));
    return scratch().path("input");
}

void readdl(const std::string& bytes) {
    tdldataset ds;
    tsmat m;
    ds.load(input("input.dl", bytes), m, '?');
    ds.closeall();
}

void readdlold(const std::string& bytes) {
    smatrix m;
    loaddlmatrix(input("input.dl", bytes), m);
}

void readvna(const std::string& bytes) {
    loadvna(input("input.vna", bytes));
}

void readpajeknetwork(const std::string& bytes) {
    const std::string fn = input("input.net", bytes);
    smatrix m, c;
    bool hascoords = false;
    readpajeknet(fn, m, c, hascoords);
    TGraph g;
    readpajekgraph(fn, g, hascoords);
}

void readpajekvec(const std::string& bytes) {
    smatrix m;
    readpajekvector(input("input.vec", bytes), m);
}

void readtbdataset(const std::string& bytes) {
    ttbdataset ds;
    tsmat m;
    ds.load(datasetinput(bytes), m, '?');
}

void readtb5dataset(const std::string& bytes) {
    const std::string fn = datasetinput(bytes);
    {
        ttb5dataset ds;
        tsmat m;
        ds.load(fn, m, '?');
    }
    ttb5dataset ds;
    tsmat3 m;
    ds.load3(fn, m, '?');
}

void readheader(const std::string& bytes) {
    smatrix m;
    m.load(datasetinput(bytes));
}

// The first byte picks the file's cell type, the second the memory type, the third the cells
// per read; the rest is the file.
void readcellfile(const std::string& bytes) {
    if (bytes.size() < 3) return;
    static constexpr std::array memorytypes{bytedt,    booleandt, shortintdt, worddt,
                                            smallintdt, longintdt, integerdt,  singledt,
                                            doubledt,  extendeddt, chardt};
    ufile f;
    if (f.open(input("input.##d", bytes.substr(3)), 'I') != 0) return;
    f.dt = static_cast<datatype>(static_cast<uint8_t>(bytes[0]) % 21);
    const datatype m = memorytypes[static_cast<uint8_t>(bytes[1]) % memorytypes.size()];
    const int32_t n = static_cast<uint8_t>(bytes[2]) % 32;
    std::vector<long double> cells(static_cast<std::size_t>(n) + 1);
    // A cell type of no bytes never reaches the end: the reads are bounded by the input.
    for (std::size_t k = 0; k <= bytes.size(); ++k) f.loadtyped(cells.data(), m, n);
}

void readtokens(const std::string& bytes) {
    const std::string fn = input("input.txt", bytes);
    textrec f;
    if (opentext(f, fn, 'I', false) == 0) {
        while (!f.eof()) readtoken(f);
        closetext(f);
    }
    if (opentext(f, fn, 'I', false) == 0) {
        while (!f.eof()) {
            readreal(f);
            readint(f);
        }
        closetext(f);
    }
    if (opentext(f, fn, 'I', false) == 0) {
        Tquickparser quick;
        while (quick.readbuffer(f))
            while (!quick.bufferisempty()) quick.getnextword();
        closetext(f);
    }
    tstreamreader sr;
    if (sr.open(fn) == 0) {
        tparser items;
        std::string line;
        while (sr.readline(line)) {
            items.setbuffer(line);
            for (int32_t i = 0; i < items.ntokens(); ++i) items.token(i);
            parser p;
            p.setbuffer(line);
            while (!p.bufferisempty()) p.nexttoken();
        }
    }
}

}  // namespace

const std::vector<fuzztarget>& fuzztargets() {
    static const std::vector<fuzztarget> all{
        {"dl", readdl},           {"dlold", readdlold},       {"vna", readvna},
        {"pajeknet", readpajeknetwork}, {"pajekvec", readpajekvec}, {"tbdataset", readtbdataset},
        {"tb5dataset", readtb5dataset}, {"header", readheader},  {"cellfile", readcellfile},
        {"tokens", readtokens},
    };
    return all;
}

int runfuzztarget(const std::string& name, const uint8_t* data, std::size_t size) {
    static quietmessages quiet;
    for (const fuzztarget& t : fuzztargets()) {
        if (name != t.name) continue;
        resetprogramstate();
        allocationcap = fuzzallocationcap;
        const scopedmessageservice guard(&quiet);
        try {
            t.read(std::string(reinterpret_cast<const char*>(data), size));
        } catch (const std::exception&) {
            // A reader's own failure: what is sought here is a crash, a leak or a hang.
        }
        resetprogramstate();
    }
    return 0;
}

}  // namespace gravlin::fuzzing
