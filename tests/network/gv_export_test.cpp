// The exports of the one network: the metafile's refit of the screen, the picture files' caption
// and failures, the node and tie tables against golden XML files (read back with Qt's XML
// reader, an independent parser), and the block handed to a spreadsheet.
#include "network/gv_export.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "platform/emfcanvas.h"
#include "platform/recordcanvas.h"
#include "recordeddrawing.h"
#include "support/tempfolder.h"

namespace gravlin {
namespace {

using testing::readbytes;
using testing::tempfolder;

// Golden files are found under the folder named by the GRAVLIN_FIXTURES macro.
const std::string fixtures = std::string(GRAVLIN_FIXTURES) + "/export/";

// Every test draws on a recording picture of 400 x 300 that is also drawimage.
class exporttest : public ::testing::Test {
protected:
    int32_t addnode(int32_t x, int32_t y, const std::string& key) {
        const int32_t i = graph.addnode(x, y, key);
        graph.node(i)->key = key;
        // Key and attribute 0 get the same text, so the ID column of the tables shows the key.
        graph.node(i)->safeputattrib(0, key);
        return i;
    }
    // Keeps the drawing call before " | " and drops the rest; a line without the separator is kept
    // whole.
    std::string textof(const std::string& line) { return line.substr(0, line.find(" | ")); }
    testing::recordeddrawing drawing{400, 300};
    trecordpicture& picture = drawing.picture;
    tempfolder folder;
};

// ---- Pictures -----------------------------------------------------------------------------------

int32_t int32at(const std::string& bytes, std::size_t offset) {
    uint32_t v = 0;
    // Reads four bytes at offset as a little-endian int: the loop takes the highest byte first and
    // shifts it up, so bytes 01 00 00 00 give 1. bytes.at throws when the file is too short.
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(bytes.at(offset + k));
    return static_cast<int32_t>(v);
}

class Export : public exporttest {
protected:
    // The 3-node path of the refit case: size 0, labels hidden.
    void path() {
        const TPoint at[] = {{100, 100}, {150, 120}, {200, 150}};
        for (int k = 0; k < 3; ++k) {
            const int32_t i = addnode(at[k].x, at[k].y, std::string(1, static_cast<char>('a' + k)));
            // Size 0 and hidden labels leave only the positions to fit.
            graph.node(i)->size = 0;
            graph.node(i)->labelvisible = false;
        }
        graph.addlink(1, 2, 0, 0);
        graph.addlink(2, 3, 0, 0);
    }
    std::vector<TPoint> positions() {
        std::vector<TPoint> result;
        for (int32_t i = 1; i <= graph.np; ++i)
            result.push_back({graph.node(i)->x, graph.node(i)->y});
        return result;
    }
    // The path spans x 100 to 200 and y 100 to 150. Fitted into 20 to 380 by 20 to 280, the middle
    // node maps to x = 20 + 50/100 × 360 = 200 and y = 20 + 20/50 × 260 = 124.
    const std::vector<TPoint> refitted{{20, 20}, {200, 124}, {380, 280}};
};

TEST_F(Export, MetafileHasThePictureSizeAndRefitsTheScreen) {
    path();
    const std::string fn = folder.path("net.emf");
    // Saving also refits the nodes to the picture and redraws, as the checks after the header
    // show.
    EXPECT_TRUE(savemetafile(fn, ""));
    const std::string bytes = readbytes(fn);
    ASSERT_GE(bytes.size(), 108u);
    EXPECT_EQ(int32at(bytes, 0), 1);  // the header record
    const std::vector<int32_t> bounds{int32at(bytes, 8), int32at(bytes, 12), int32at(bytes, 16),
                                      int32at(bytes, 20)};
    // The bounds are inclusive, so 400 x 300 pixels end at 399 and 299.
    EXPECT_EQ(bounds, (std::vector<int32_t>{0, 0, 399, 299}));
    // 400 x 300 pixels at 96 per inch, in hundredths of a millimetre.
    EXPECT_EQ(int32at(bytes, 32), 10583);
    // 400 / 96 × 2540 = 10583.3 and 300 / 96 × 2540 = 7937.5, rounded to 10583 and 7938.
    EXPECT_EQ(int32at(bytes, 36), 7938);
    EXPECT_EQ(positions(), refitted);
    // Drawing goes back to the screen picture's canvas, and the redraw starts by filling the whole
    // 400 x 300.
    EXPECT_EQ(drawcanvas, picture.canvas());
    ASSERT_FALSE(picture.recorder().lines().empty());
    EXPECT_EQ(textof(picture.recorder().lines().front()), "fillrect (0,0,400,300)");
}

TEST_F(Export, MetafileThatCannotBeWrittenStillRefitsAndRedraws) {
    path();
    const std::string fn = folder.path("missing/net.emf");
    try {
        savemetafile(fn, "abc");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write file " + fn);
    }
    // Refit and redraw happen although the write failed, and no file is left behind.
    EXPECT_EQ(positions(), refitted);
    EXPECT_EQ(drawcanvas, picture.canvas());
    ASSERT_FALSE(picture.recorder().lines().empty());
    EXPECT_EQ(textof(picture.recorder().lines().front()), "fillrect (0,0,400,300)");
    EXPECT_FALSE(std::filesystem::exists(fn));
}

TEST_F(Export, MetafileNamesChooseTheFormat) {
    const std::pair<const char*, bool> cases[] = {
        {"a.wmf", true},    {"a.WMF", true},    {"a.emf.wmf", true},
        {"d\\x.Wmf", true}, {"a", false},       {"a.wmf.emf", false},
        {"a.wmfx", false},  {"d.wmf/a", false}, {"d.wmf\\a", false}};
    // Only a name ending in ".wmf", in any case, picks the placeable format; ".wmf" earlier in the
    // name or in a folder part, after either slash, does not.
    for (auto [name, wmf] : cases) EXPECT_EQ(iswmfname(name), wmf) << name;
}

TEST_F(Export, MetafileNameEndingInWmfWritesAPlaceableMetafile) {
    path();
    const std::string wmf = folder.path("net.WMF"), emf = folder.path("net.wmfx");
    savemetafile(wmf, "");
    savemetafile(emf, "");
    // The WMF file starts with a fixed four-byte mark; "net.wmfx" does not end in ".wmf", so its
    // file is checked for a fixed value at offset 40 instead.
    EXPECT_EQ(readbytes(wmf).substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    EXPECT_EQ(int32at(readbytes(emf), 40), 0x464D4520);
}

TEST_F(Export, JpegAndBitmapLeaveTheCaptionOnScreen) {
    path();
    EXPECT_TRUE(savejpeg(folder.path("a.jpg"), "abc"));
    savebitmap(folder.path("a.bmp"), "xyz");
    const std::vector<std::string>& lines = picture.recorder().lines();
    // Exactly two recorded lines: each save draws its caption at (10, 10) and leaves it on the
    // picture.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(textof(lines[0]), "textout (10,10) \"abc\"");
    EXPECT_EQ(textof(lines[1]), "textout (10,10) \"xyz\"");
    // Each file begins with its format's signature.
    EXPECT_EQ(readbytes(folder.path("a.bmp")).substr(0, 2), "BM");
    EXPECT_EQ(readbytes(folder.path("a.jpg")).substr(0, 2), "\xFF\xD8");
}

TEST_F(Export, PictureFilesThatCannotBeWrittenRaise) {
    const std::string jpg = folder.path("missing/a.jpg"), bmp = folder.path("missing/a.bmp");
    // The inner catch checks the message, then rethrows so EXPECT_THROW still sees the exception
    // type.
    EXPECT_THROW(
        {
            try {
                savejpeg(jpg, "");
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to write file " + jpg);
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(
        {
            try {
                savebitmap(bmp, "");
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to write file " + bmp);
                throw;
            }
        },
        std::runtime_error);
    drawimage = nullptr;
    // With no drawimage, the JPEG and metafile saves both raise, and no JPEG file is made.
    EXPECT_THROW(savejpeg(folder.path("b.jpg"), ""), std::runtime_error);
    EXPECT_THROW(savemetafile(folder.path("b.emf"), ""), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(folder.path("b.jpg")));
}

// ---- XML tables ---------------------------------------------------------------------------------

// Three nodes (node 2 hidden, node 1 a red rounded square), attributes "dept" and "Color", and
// relations "friend", "advice" and the file relation "*net.vna". Links: 1 a->b, 2 b->c, 3 a->c,
// 4 c->a deleted.
class ExportXml : public exporttest {
protected:
    void SetUp() override {
        // Attribute 0 is ID, which addnode fills with each node's key.
        graph.alist.add("ID");
        graph.alist.add("dept");
        graph.alist.add("Color");
        for (const char* key : {"a", "b", "c"}) addnode(0, 0, key);
        for (int32_t i = 1; i <= 3; ++i) {
            tnode* n = graph.node(i);
            n->x = 10 * i;
            n->y = 20 * i;
            n->labeltext = std::string("L") + n->key;
            n->safeputattrib(1, i == 3 ? "" : "sales");
            // The ampersand and quotes must be escaped in the XML and read back unchanged.
            n->safeputattrib(2, "blue & \"green\"");
            n->shape = shcircle;
        }
        graph.node(1)->color = clRed;
        graph.node(1)->shape = shroundedsquare;
        graph.node(1)->font.name = "DejaVu Sans";
        graph.node(1)->font.size = 12;
        graph.node(1)->font.color = clBlue;
        graph.node(2)->active = false;
        for (const char* r : {"friend", "advice", "*net.vna"}) graph.rlist.add(r);
        // nr is set by hand once the three relations are named.
        graph.nr = 3;
        link(1, 2, {1, 2.5f, 1});
        link(2, 3, {0.1f, 1E38f, 1});
        link(1, 3, {1, 0, 1});
        // Link 4, c->a, is dead, and its Active column reads false.
        graph.link(link(3, 1, {2, 2, 1}))->alive = false;
        graph.link(3)->color = clGreen;
        graph.link(3)->size = 3;
    }
    int32_t link(int32_t from, int32_t to, std::vector<float> weights) {
        // Weights go to relations 1, 2, ... in list order.
        const int32_t k = graph.addlink(from, to, 0, 0);
        for (std::size_t r = 0; r < weights.size(); ++r) {
            graph.link(k)->safeputweight(static_cast<int32_t>(r + 1), weights[r]);
        }
        return k;
    }
    // The written file against its golden copy; a mismatch keeps what was written in the
    // current folder.
    void expectgolden(const std::string& written, const std::string& golden) {
        const std::string actual = readbytes(written);
        const std::string expected = readbytes(fixtures + golden);
        EXPECT_FALSE(expected.empty()) << golden << " is missing";
        // A mismatch copies the written file to the golden name plus ".actual" in the working
        // folder, overwriting any earlier copy, and fails with its text.
        if (actual != expected) {
            std::filesystem::copy_file(written, golden + ".actual",
                                       std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << golden << " differs; written:\n" << actual;
        }
    }
};

struct xmlrows {
    std::vector<std::string> fields;
    std::vector<std::map<std::string, std::string>> rows;  // by field name
};

// The field names and the rows read back by name through each field's row attribute.
xmlrows readback(const std::string& file) {
    xmlrows result;
    std::map<std::string, std::string> names;  // row attribute -> field name
    QXmlStreamReader reader(QByteArray::fromStdString(readbytes(file)));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == u"field") {
            result.fields.push_back(a.value("name").toString().toStdString());
            // Rows name their values by the short attr of each field; this map turns them back
            // into field names.
            names[a.value("attr").toString().toStdString()] = result.fields.back();
        } else if (reader.name() == u"row") {
            std::map<std::string, std::string> row;
            for (const QXmlStreamAttribute& v : a) {
                // A row attribute with no field maps through operator[] to the empty name.
                row[names[v.name().toString().toStdString()]] = v.value().toString().toStdString();
            }
            result.rows.push_back(row);
        }
    }
    // A malformed file also fails the test, with the reader's message.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return result;
}

TEST_F(ExportXml, NodeTablesMatchTheirGoldenFiles) {
    // which 0 writes every node and 1 only the available ones.
    const std::pair<int32_t, const char*> cases[] = {{0, "nodes_all.xml"},
                                                     {1, "nodes_available.xml"}};
    for (auto [which, golden] : cases) {
        SCOPED_TRACE(golden);
        const std::string fn = folder.path(golden);
        savenodesxml(fn, which);
        expectgolden(fn, golden);
    }
}

TEST_F(ExportXml, NodeTableReadsBackWithEveryValue) {
    const std::string fn = folder.path("nodes.xml");
    savenodesxml(fn, 0);
    const xmlrows table = readback(fn);
    // Attribute columns come first, then the fixed ones; the attribute Color clashes with the
    // fixed Color column and becomes Color_2.
    EXPECT_EQ(table.fields, (std::vector<std::string>{
                                "ID", "dept", "Color_2", "X_Coord", "Y_Coord", "Color", "Shape",
                                "Size", "Caption_Text", "Caption_Size", "Caption_Color",
                                "Caption_Font", "Rim_Color", "Rim_Size", "Active"}));
    ASSERT_EQ(table.rows.size(), 3u);
    const std::map<std::string, std::string>& a = table.rows[0];
    EXPECT_EQ(a.at("ID"), "a");
    // Colours are written as six hex digits, red as FF0000.
    EXPECT_EQ(a.at("Color"), "FF0000");
    EXPECT_EQ(a.at("Color_2"), "blue & \"green\"");
    EXPECT_EQ(a.at("Shape"), "Rounded Square");
    EXPECT_EQ(a.at("X_Coord"), "10");
    EXPECT_EQ(a.at("Caption_Size"), "12");
    EXPECT_EQ(a.at("Caption_Color"), "0000FF");
    EXPECT_EQ(a.at("Caption_Font"), "DejaVu Sans");
    EXPECT_EQ(a.at("Active"), "true");
    // Node 2 is inactive, so its Active is false.
    EXPECT_EQ(table.rows[1].at("Active"), "false");
    // Node 3's empty dept is still present, as an empty value.
    EXPECT_EQ(table.rows[2].at("dept"), "");
}

TEST_F(ExportXml, TieTablesMatchTheirGoldenFiles) {
    const std::pair<int32_t, const char*> cases[] = {{0, "ties_all.xml"},
                                                     {1, "ties_endsavailable.xml"},
                                                     {3, "ties_available.xml"},
                                                     {2, "ties_none.xml"}};
    for (auto [which, golden] : cases) {
        SCOPED_TRACE(golden);
        const std::string fn = folder.path(golden);
        savetiesxml(fn, which);
        expectgolden(fn, golden);
    }
}

TEST_F(ExportXml, TieTableReadsBackWithWeightTexts) {
    const std::string fn = folder.path("ties.xml");
    savetiesxml(fn, 0);
    const xmlrows table = readback(fn);
    EXPECT_EQ(table.fields, (std::vector<std::string>{"ID", "From_Node", "To_Node", "friend",
                                                      "advice", "Color", "Size", "Active"}));
    ASSERT_EQ(table.rows.size(), 4u);
    // Links have no ID of their own, and the first tie row carries no ID value at all.
    EXPECT_EQ(table.rows[0].count("ID"), 0u);
    EXPECT_EQ(table.rows[0].at("From_Node"), "a");
    EXPECT_EQ(table.rows[0].at("To_Node"), "b");
    // From and to are node keys. Weights follow friend and advice, while "*net.vna" gets no
    // column.
    EXPECT_EQ(table.rows[0].at("friend"), "1");
    EXPECT_EQ(table.rows[0].at("advice"), "2.5");
    EXPECT_EQ(table.rows[1].at("friend"), "0.100000001490116");
    // A Single 1E38 widened is not quite 1E38.
    EXPECT_EQ(table.rows[1].at("advice"), "9.99999968028569E37");
    EXPECT_EQ(table.rows[2].at("Color"), "008000");
    EXPECT_EQ(table.rows[2].at("Size"), "3");
    EXPECT_EQ(table.rows[3].at("Active"), "false");
}

TEST_F(ExportXml, TieWeightsFollowTheDecimalSeparator) {
    decimalseparator = ',';
    const std::string fn = folder.path("ties.xml");
    savetiesxml(fn, 0);
    // Unlike the link editor's grid, the XML weights take the decimal separator, so 2.5 becomes
    // "2,5".
    EXPECT_EQ(readback(fn).rows[0].at("advice"), "2,5");
}

TEST_F(ExportXml, OnlyALastStarRelationIsLeftOut) {
    graph.rlist.clear();
    for (const char* r : {"*x", "friend"}) graph.rlist.add(r);
    const std::string fn = folder.path("ties.xml");
    savetiesxml(fn, 0);
    // "*x" is not the last relation, so it keeps its column; in the setup "*net.vna" was last and
    // was left out.
    EXPECT_EQ(readback(fn).fields, (std::vector<std::string>{"ID", "From_Node", "To_Node", "*x",
                                                             "friend", "Color", "Size", "Active"}));
    graph.rlist.clear();
    savetiesxml(fn, 0);
    const xmlrows none = readback(fn);
    EXPECT_EQ(none.fields,
              (std::vector<std::string>{"ID", "From_Node", "To_Node", "Color", "Size", "Active"}));
    // With no relations there are no weight columns, yet all four ties are still written.
    EXPECT_EQ(none.rows.size(), 4u);
}

TEST_F(ExportXml, RepeatedNamesGetANumber) {
    graph.alist.clear();
    for (const char* a : {"ID", "id", "SIZE", "size_2", "Size", "x"}) graph.alist.add(a);
    graph.rlist.clear();
    for (const char* r : {"active", "Active", "from_node"}) graph.rlist.add(r);
    const std::string nodes = folder.path("nodes.xml"), ties = folder.path("ties.xml");
    savenodesxml(nodes, 0);
    savetiesxml(ties, 0);
    const std::vector<std::string> nodefields = readback(nodes).fields;
    // Names compare without case against those already taken, fixed columns included. "id" meets
    // ID and becomes id_2, and "SIZE" meets the fixed Size and becomes SIZE_2. "size_2" then meets
    // SIZE_2 and becomes size_2_2, and "Size" meets both Size and SIZE_2 and becomes Size_3.
    EXPECT_EQ(std::vector<std::string>(nodefields.begin(), nodefields.begin() + 6),
              (std::vector<std::string>{"ID", "id_2", "SIZE_2", "size_2_2", "Size_3", "x"}));
    const std::vector<std::string> tiefields = readback(ties).fields;
    // After ID, From_Node and To_Node: active and Active clash with the fixed Active column, and
    // from_node clashes with From_Node.
    EXPECT_EQ(std::vector<std::string>(tiefields.begin() + 3, tiefields.begin() + 6),
              (std::vector<std::string>{"active_2", "Active_3", "from_node_2"}));
}

TEST_F(ExportXml, UnwritableTableRaisesTheDatasetsError) {
    const std::string fn = folder.path("missing/t.xml");
    try {
        savetiesxml(fn, 0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Table files fail with their own message, which quotes the file name.
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + fn + "\"");
    }
}

// ---- Spreadsheet block --------------------------------------------------------------------------

TEST_F(ExportXml, ExcelBlockHoldsTheAvailableNodes) {
    const std::vector<std::vector<std::string>> block = excelblock();
    // The header holds the attribute names, and inactive node 2 is left out.
    EXPECT_EQ(block, (std::vector<std::vector<std::string>>{{"ID", "dept", "Color"},
                                                            {"a", "sales", "blue & \"green\""},
                                                            {"c", "", "blue & \"green\""}}));
    for (int32_t i = 1; i <= 3; ++i) graph.node(i)->alive = false;
    // With no node alive, only the header row is left.
    EXPECT_EQ(excelblock(), (std::vector<std::vector<std::string>>{{"ID", "dept", "Color"}}));
}

TEST_F(ExportXml, EditInExcelReportsTheMissingProgram) {
    // errorcode starts nonzero here, and after the failed start it is 0.
    errorcode = 7;
    try {
        editinexcel();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to start Excel.Application.");
    }
    EXPECT_EQ(errorcode, 0);
}

TEST(ExportLinkEditor, SetGraphMakesTheNetworkTheEditors) {
    TEdgeListEditor editor;
    EXPECT_EQ(editor.getgraph(), nullptr);
    TGraph g;
    editor.setgraph(g);
    // setgraph stores the graph's address, so getgraph gives back &g itself.
    EXPECT_EQ(editor.getgraph(), &g);
}

}  // namespace
}  // namespace gravlin
