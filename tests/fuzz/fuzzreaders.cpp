#include "fuzz/fuzzreaders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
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
#include "network/canvas.h"
#include "network/gv_data.h"
#include "network/gv_host.h"
#include "network/gv_openfile.h"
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

// An open that breaks the rule every open keeps is a finding like a crash.
void readopenfile(const std::string& bytes) {
    dialogopen how;
    std::string file;
    if (!decodedialogopen(bytes, how, file)) return;
    if (!soundoutcome(openthroughdialog(how, file))) std::abort();
}

// ---- The open-file dialog's load ------------------------------------------------------------

// Draws nothing, with fixed text metrics, so that the drawing code runs over what a load built.
class blankcanvas : public tcanvas {
public:
    void rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void roundrect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void polygon(const std::vector<TPoint>&) override {}
    void fillrect(const TRect&) override {}
    void drawfocusrect(const TRect&) override {}
    void textout(int32_t, int32_t, const std::string&) override {}
    int32_t textwidth(const std::string& text) const override {
        return 6 * int32_t(std::min<std::size_t>(text.size(), 100000));
    }
    int32_t textheight(const std::string&) const override { return 13; }

protected:
    void drawline(TPoint, TPoint) override {}
};

class blankpicture : public tpicture {
public:
    int32_t clientwidth() const override { return 400; }
    int32_t clientheight() const override { return 300; }
    tcanvas* canvas() override { return &canvas_; }

private:
    blankcanvas canvas_;
};

// The main window as far as an open needs it: the caption it shows.
class captionhost : public tnetworkhost {
public:
    void setcaption(const std::string& text) override { caption = text; }
    std::string caption;
};

// Answers every box with its default button, as quietmessages, and counts them.
class countedmessages : public quietmessages {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        ++boxes;
        return quietmessages::box(kind, text, buttons);
    }
    int32_t boxes = 0;
};

const std::array<const char*, 6> formatextensions = {".##h", ".vna", ".dl",
                                                     ".net", ".clu", ".vec"};

// A small network with an attribute and two relations' worth of weights.
const std::string preloadvna =
    "*Node data\r\nID sex\r\na m\r\nb f\r\nc m\r\n"
    "*Tie data\r\nfrom to strength\r\na b 1\r\nb c 2\r\nc a 1\r\n";

// A running 64-bit FNV-1a hash of what it is given.
class statehash {
public:
    void add(const std::string& text) {
        for (const char c : text) step(static_cast<uint8_t>(c));
        step(0xFF);  // ends the text, so that "ab" + "c" differs from "a" + "bc"
    }
    void add(int64_t value) {
        for (int k = 0; k < 8; ++k) step(static_cast<uint8_t>(value >> (8 * k)));
    }
    uint64_t value() const { return hash_; }

private:
    void step(uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001B3ULL; }
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// Everything an open may change that a failed open must leave alone, hashed: the caption, the
// file names, the network's sizes, names, nodes and ties.
uint64_t networkstate(const captionhost& host) {
    statehash h;
    h.add(host.caption);
    h.add(networkfile);
    h.add(attributefile);
    for (const int64_t n : {int64_t{networkloaded}, int64_t{graph.np}, int64_t{graph.nl},
                            int64_t{graph.nr}, int64_t{graph.currentrel},
                            int64_t{graph.currentattr}})
        h.add(n);
    h.add(graph.alist.commatext());
    h.add(graph.rlist.commatext());
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode* p = graph.node(i);
        if (p == nullptr) continue;
        for (const int64_t n : {int64_t{p->ID}, int64_t{p->x}, int64_t{p->y}}) h.add(n);
        h.add(p->key);
        h.add(p->labeltext);
        for (const std::string& a : p->attribs) h.add(a);
    }
    for (int32_t k = 1; k <= graph.nl; ++k) {
        const TLink* l = graph.link(k);
        if (l == nullptr) continue;
        h.add(l->f != nullptr ? l->f->ID : -1);
        h.add(l->t != nullptr ? l->t->ID : -1);
        for (const float w : l->weights) h.add(int64_t{std::bit_cast<int32_t>(w)});
    }
    return h.value();
}

// OK pressed on the dialog set to name, format and kind; whether the load ran and left
// errorcode 0.
bool pressok(const std::string& name, int32_t format, int32_t kind) {
    topenfile dlg;
    // Laying out what was built is the layouts' concern; here it would spend the time each
    // input has on iterations.
    dlg.layout = [] {};
    dlg.setname(name);
    dlg.setformat(format);
    dlg.adjusttype();
    dlg.setkind(kind);
    errorcode = 0;
    const bool closed = dlg.run([](const std::string&) { return std::optional<std::string>(); });
    return closed && errorcode == 0;
}

}  // namespace

std::vector<int32_t> dialogkinds(int32_t format) {
    topenfile dlg;
    dlg.setformat(format);
    dlg.adjusttype();
    std::vector<int32_t> kinds;
    for (int32_t kind : {topenfile::onemode, topenfile::withattributes, topenfile::twomode,
                         topenfile::attributes})
        if (dlg.kindenabled[std::size_t(kind)]) kinds.push_back(kind);
    return kinds;
}

bool decodedialogopen(const std::string& input, dialogopen& how, std::string& file) {
    if (input.size() < 3) return false;
    how.format = static_cast<uint8_t>(input[0]) % int32_t(formatextensions.size());
    const std::vector<int32_t> kinds = dialogkinds(how.format);
    how.kind = kinds[static_cast<uint8_t>(input[1]) % kinds.size()];
    how.preload = (static_cast<uint8_t>(input[2]) & 1) != 0;
    file = input.substr(3);
    return true;
}

openoutcome openthroughdialog(const dialogopen& how, const std::string& file) {
    resetprogramstate();
    blankpicture picture;
    drawimage = &picture;
    drawcanvas = picture.canvas();
    drawrect = TRect{0, 0, picture.clientwidth(), picture.clientheight()};
    captionhost host;
    const tscopedhost installed(host);
    countedmessages counter;
    const scopedmessageservice guard(&counter);
    if (how.preload) pressok(input("preload.vna", preloadvna), 1, topenfile::withattributes);
    const std::string name =
        how.format == 0 ? datasetinput(file)
                        : input(std::string("input") + formatextensions[std::size_t(how.format)],
                                file);
    const uint64_t before = networkstate(host);
    counter.boxes = 0;
    openoutcome outcome;
    outcome.loaded = pressok(name, how.format, how.kind);
    outcome.boxes = counter.boxes;
    outcome.networkkept = networkstate(host) == before;
    resetprogramstate();
    return outcome;
}

bool soundoutcome(const openoutcome& outcome) {
    return outcome.loaded || (outcome.boxes > 0 && outcome.networkkept);
}

const std::vector<fuzztarget>& fuzztargets() {
    static const std::vector<fuzztarget> all{
        {"dl", readdl},           {"dlold", readdlold},       {"vna", readvna},
        {"pajeknet", readpajeknetwork}, {"pajekvec", readpajekvec}, {"tbdataset", readtbdataset},
        {"tb5dataset", readtb5dataset}, {"header", readheader},  {"cellfile", readcellfile},
        {"tokens", readtokens},   {"openfile", readopenfile},
    };
    return all;
}

int runfuzztarget(const std::string& name, const uint8_t* data, std::size_t size) {
    static quietmessages quiet;
    for (const fuzztarget& t : fuzztargets()) {
        if (name != t.name) continue;
        resetprogramstate();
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
