// The Pajek and VNA loaders give, to the bit, the networks they gave before their faster forms:
// every field of every node and tie, the name lists and the boxes shown are written out and
// compared with the dumps made by the earlier loaders (fixtures/loadidentity, whose script
// writes the input files).
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

namespace gravlin {
namespace {

const std::string folder = std::string(GRAVLIN_FIXTURES) + "/loadidentity/";

// A float's exact value, so that a weight that moved by one bit shows.
std::string exact(double x) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::hex);
    return std::string(buf, res.ptr);
}

std::string num(int64_t x) {
    return std::to_string(x);
}

std::string flag(bool b) {
    return b ? "1" : "0";
}

std::string nodeline(const tnode& p) {
    std::string s = num(p.ID) + " [" + p.key + "] [" + p.labeltext + "] [" + p.idstr + "] " +
                    num(p.x) + "," + num(p.y) + "," + num(p.z) + " " + exact(p.dx) + " " +
                    exact(p.dy) + " c" + num(p.color) + " r" + num(p.rimcolor) + " s" +
                    num(p.size) + " rs" + num(p.rimsize) + " b" + num(p.style) + " sh" +
                    num(p.shape) + " " + flag(p.active) + flag(p.fselected) + flag(p.alive) +
                    " d" + num(p.deg) + " g" + num(p.gapx) + "," + num(p.gapy) + " f[" +
                    p.font.name + "]" + num(p.font.size) + "," + num(p.font.color) + "," +
                    num(p.font.style.bits()) + " l" + flag(p.labelvisible) + num(p.labeltype) +
                    " a";
    for (const std::string& a : p.attribs) s += "|" + a;
    return s;
}

std::string linkline(const TLink& l) {
    std::string s = num(l.f ? l.f->ID : -1) + ">" + num(l.t ? l.t->ID : -1) + " c" +
                    num(l.color) + " s" + num(l.size) + " st" + num(l.style) + " w" +
                    exact(l.weight) + " " + flag(l.active) + flag(l.alive) + flag(l.selected) +
                    flag(l.usearrows) + flag(l.labelvisible) + flag(l.sym) + " ld" +
                    num(l.labeldecimals) + " h" + num(l.headsize) + "," + num(l.headcolor) + "," +
                    num(l.sharpness) + " d" + exact(l.dist) + " [" + l.ID + "] [" + l.labeltext +
                    "] ws";
    for (float w : l.weights) s += " " + exact(w);
    return s;
}

// Everything a load leaves in the network, one line per item; the fixtures' folder, which
// differs between checkouts, is written as "<fixtures>/".
std::string networkdump(bool loaded, bool hascoords) {
    std::string s = "loaded " + flag(loaded) + " coords " + flag(hascoords) + " errorcode " +
                    num(errorcode) + "\nnp " + num(graph.np) + " nl " + num(graph.nl) + " nr " +
                    num(graph.nr) + " rel " + num(graph.currentrel) + " attr " +
                    num(graph.currentattr) + " allocated " + flag(graph.allocated) + "\n";
    for (int32_t a = 0; a < graph.alist.count(); ++a) s += "attribute [" + graph.alist[a] + "]\n";
    for (int32_t r = 0; r < graph.rlist.count(); ++r) s += "relation [" + graph.rlist[r] + "]\n";
    for (int32_t i = 1; i <= graph.np; ++i) s += "node " + nodeline(*graph.node(i)) + "\n";
    for (int32_t k = 1; k <= graph.nl; ++k) s += "tie " + linkline(*graph.link(k)) + "\n";
    for (const std::string& box : testing::testmessages().boxtexts()) s += "box [" + box + "]\n";
    for (std::size_t at; (at = s.find(folder)) != std::string::npos;) {
        s.replace(at, folder.size(), "<fixtures>/");
    }
    return s;
}

std::string loaded(const std::string& file) {
    const std::string fn = folder + file;
    if (file.ends_with(".vna")) return networkdump(loadvna(fn), false);
    bool hascoords = false;
    const bool ok = readpajekgraph(fn, graph, hascoords);
    return networkdump(ok, hascoords);
}

class LoadIdentity : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { resetprogramstate(); }
    void TearDown() override { resetprogramstate(); }
};

TEST_P(LoadIdentity, NetworkAsTheEarlierLoaderMadeIt) {
    const std::string file = GetParam();
    drawrect = TRect{0, 0, 640, 480};
    const std::string got = loaded(file);
    const std::string want = testing::readbytes(folder + file + ".dump.txt");
    if (got != want) {
        // The whole dump beside the expected one, for a line-by-line comparison.
        const auto out = std::filesystem::temp_directory_path() / (file + ".dump.txt");
        std::ofstream(out, std::ios::binary) << got;
        ADD_FAILURE() << file << " differs from its dump; this load is in " << out.string();
    }
}

// A second load over the first, as a user opens one file after another: nothing of the first
// network may leak into the second.
TEST_P(LoadIdentity, ReloadOverAnotherNetworkGivesTheSame) {
    const std::string file = GetParam();
    drawrect = TRect{0, 0, 640, 480};
    const std::string first = loaded(file);
    randseed = 0;
    testing::testmessages().clear();
    loaded(file.ends_with(".vna") ? "onemode.net" : "full.vna");
    randseed = 0;
    testing::testmessages().clear();
    EXPECT_EQ(loaded(file), first);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadIdentity,
                         ::testing::Values("onemode.net", "twomode.net", "plain.net", "full.vna",
                                           "lookup.vna", "tiesonly.vna", "tiecolumns.vna",
                                           "tietwice.vna", "tienarrow.vna"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.replace(name.find('.'), 1, "_");
                         });

}  // namespace
}  // namespace gravlin
