// The client dataset lives in the network layer; its XML is checked here with Qt's XML reader,
// an independent parser.
#include "network/clientdataset.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <stdexcept>

namespace gravlin {
namespace {

// The attributes of one field element, as text; the defaulted == lets EXPECT_EQ compare whole
// field lists.
struct parsedfield {
    std::string name, attr, type, width;
    bool operator==(const parsedfield&) const = default;
};

struct parsedpacket {
    std::vector<parsedfield> fields;
    std::string indexfield;
    std::vector<std::map<std::string, std::string>> rows;
};

// Reads every start element in document order, whatever its nesting, so field, index and row
// elements are found wherever they sit. A malformed document fails the test through hasError.
parsedpacket parse(const QByteArray& bytes) {
    parsedpacket packet;
    QXmlStreamReader reader(bytes);
    auto attribute = [&](const char* name) {
        return reader.attributes().value(QString::fromUtf8(name)).toString().toStdString();
    };
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        QString element = reader.name().toString();
        if (element == "field") {
            packet.fields.push_back(
                {attribute("name"), attribute("attr"), attribute("type"), attribute("width")});
        } else if (element == "index") {
            packet.indexfield = attribute("field");
        } else if (element == "row") {
            std::map<std::string, std::string> row;
            // A row keeps only the attributes actually written, so an unset field is absent rather
            // than empty.
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                row[a.name().toString().toStdString()] = a.value().toString().toStdString();
            }
            packet.rows.push_back(row);
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return packet;
}

// The node-properties layout: integer key, texts of 25, and a Boolean.
tclientdataset nodetable() {
    tclientdataset table;
    table.addfield("NodeKey", ftInteger);
    table.addfield("UserId", ftString, 25);
    table.addfield("CoordsX", ftInteger);
    table.addfield("Active", ftBoolean);
    // The index field is given in lower case; indexfield() then reports the field's own spelling,
    // NodeKey.
    table.setindexfield("nodekey");
    return table;
}

TEST(ClientDataset, FieldsIndexAndRecords) {
    tclientdataset table = nodetable();
    EXPECT_EQ(table.indexfield(), "NodeKey");
    // fieldindex ignores case, counts from 0 and gives -1 for an unknown name.
    EXPECT_EQ(table.fieldindex("USERID"), 1);
    EXPECT_EQ(table.fieldindex("missing"), -1);
    // append adds an empty record, and the set calls write into the newest one.
    table.append();
    table.setinteger("NodeKey", 1);
    table.setstring("UserId", "G-Bob");
    table.append();
    table.setinteger("NodeKey", 2);
    table.setboolean("Active", false);
    EXPECT_EQ(table.recordcount(), 2);
    EXPECT_EQ(table.value(0, 1), tfieldvalue(std::string("G-Bob")));
    EXPECT_EQ(table.value(1, 3), tfieldvalue(false));
    // value is empty for a field never set and for any record or field out of range.
    EXPECT_FALSE(table.value(0, 2).has_value());
    EXPECT_FALSE(table.value(2, 0).has_value());
    EXPECT_FALSE(table.value(0, 9).has_value());
    EXPECT_FALSE(table.value(-1, 0).has_value());
}

TEST(ClientDataset, RefusesWhatItCannotHold) {
    tclientdataset table = nodetable();
    // Each of these throws: no record to write into, text into an integer field, an integer into a
    // text field, an unknown name, field 4 past the four fields, and an unknown index field, which
    // leaves NodeKey in place.
    EXPECT_THROW(table.setinteger("NodeKey", 1), std::runtime_error);  // no record yet
    table.append();
    EXPECT_THROW(table.setstring("NodeKey", "1"), std::runtime_error);
    EXPECT_THROW(table.setinteger("UserId", 1), std::runtime_error);
    EXPECT_THROW(table.setboolean("Nothing", true), std::runtime_error);
    EXPECT_THROW(table.setvalue(4, 1), std::runtime_error);
    EXPECT_THROW(table.setindexfield("Nothing"), std::runtime_error);
    EXPECT_EQ(table.indexfield(), "NodeKey");
}

TEST(ClientDataset, SavedXmlParsesBackToTheSameRecords) {
    tclientdataset table = nodetable();
    // Holds markup characters, quotes, a tab, a CR LF pair and a two-byte UTF-8 letter. An XML
    // reader normalises raw tabs and line breaks in attribute values, so the exact round trip
    // needs them written as character references.
    const std::string awkward = "a<b & \"c\" > 'd'\tline\r\nnext \xC3\xA9";
    // Forty characters, past the declared width of 25, and read back whole.
    const std::string longtext(40, 'x');
    table.append();
    table.setinteger("NodeKey", 1);
    table.setstring("UserId", awkward);
    table.setinteger("CoordsX", -20);
    table.setboolean("Active", true);
    table.append();
    table.setinteger("NodeKey", 2);
    table.setstring("UserId", longtext);
    // A third record left empty becomes a row with no attributes.
    table.append();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::string filename = folder.filePath("nodes.xml").toStdString();
    table.savetoxml(filename);
    QFile file(QString::fromStdString(filename));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The file holds exactly the text that xml() returns.
    EXPECT_EQ(bytes.toStdString(), table.xml());

    parsedpacket packet = parse(bytes);
    // Fields that are not text get width 0, and each plain name serves as its own attribute name.
    EXPECT_EQ(packet.fields, (std::vector<parsedfield>{{"NodeKey", "NodeKey", "integer", "0"},
                                                       {"UserId", "UserId", "string", "25"},
                                                       {"CoordsX", "CoordsX", "integer", "0"},
                                                       {"Active", "Active", "boolean", "0"}}));
    EXPECT_EQ(packet.indexfield, "NodeKey");
    ASSERT_EQ(packet.rows.size(), 3u);
    using row = std::map<std::string, std::string>;
    EXPECT_EQ(packet.rows[0],
              (row{{"NodeKey", "1"}, {"UserId", awkward}, {"CoordsX", "-20"}, {"Active", "true"}}));
    EXPECT_EQ(packet.rows[1], (row{{"NodeKey", "2"}, {"UserId", longtext}}));
    EXPECT_EQ(packet.rows[2], row{});
}

TEST(ClientDataset, EveryLineEndsWithCrLf) {
    tclientdataset table = nodetable();
    table.append();
    // The value's own line break must not appear as a bare LF in the text.
    table.setstring("UserId", "one\ntwo");
    std::string text = table.xml();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
    // Every LF needs a CR before it and every CR an LF after it; the start and end checks above
    // keep i - 1 and i + 1 in bounds.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_EQ(text[i - 1], '\r') << i;
        }
        if (text[i] == '\r') {
            ASSERT_EQ(text[i + 1], '\n') << i;
        }
    }
}

TEST(ClientDataset, FieldNamesThatCannotNameAnAttributeStillParseBack) {
    tclientdataset table;
    table.addfield("ID", ftString, 25);
    // A space, a repeated name, a leading digit and an xml prefix can't stand as XML attribute
    // names, so the row must still give each field a distinct attribute.
    table.addfield("my attr", ftString, 25);
    table.addfield("Color", ftString, 25);
    table.addfield("Color", ftString, 16);
    table.addfield("f3", ftString, 25);
    table.addfield("xmlthing", ftInteger);
    table.addfield("2nd", ftBoolean);
    table.setindexfield("ID");
    table.append();
    for (int32_t field = 0; field < 5; ++field) table.setvalue(field, "v" + std::to_string(field));
    table.setvalue(5, 7);
    table.setvalue(6, true);
    // The lookup ignores case and reaches the first Color field, replacing v2.
    table.setstring("color", "first");  // a repeated name finds the first field

    parsedpacket packet = parse(QByteArray::fromStdString(table.xml()));
    ASSERT_EQ(packet.fields.size(), 7u);
    std::map<std::string, std::string> byname;
    for (const parsedfield& field : packet.fields) {
        // Every field's attr must name an attribute of the row.
        ASSERT_TRUE(packet.rows[0].count(field.attr)) << field.name;
        byname[field.name] += packet.rows[0][field.attr] + ";";
    }
    EXPECT_EQ(packet.rows[0].size(), 7u);  // row attributes are distinct
    EXPECT_EQ(byname["my attr"], "v1;");
    // The values of the two Color fields come in field order: the overwritten first one, then v3.
    EXPECT_EQ(byname["Color"], "first;v3;");
    EXPECT_EQ(byname["f3"], "v4;");
    EXPECT_EQ(byname["xmlthing"], "7;");
    EXPECT_EQ(byname["2nd"], "true;");
    EXPECT_EQ(packet.indexfield, "ID");
}

TEST(ClientDataset, UnwritableFileIsAnError) {
    tclientdataset table = nodetable();
    EXPECT_THROW(table.savetoxml("/nonexistent-folder/nodes.xml"), std::runtime_error);
}

}  // namespace
}  // namespace gravlin
