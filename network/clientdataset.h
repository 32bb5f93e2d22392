// A headless in-memory table with typed fields, one index field and appended records, saved as
// an XML data packet. The node-properties table and the node and tie exports fill it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gravlin {

enum tfieldkind : uint8_t { ftInteger = 0, ftString, ftBoolean };

struct tfielddef {
    std::string name;
    tfieldkind kind = ftString;
    int32_t size = 0;  // width of a text field; 0 for the others
};

// A set field's value: an integer, a text or a Boolean, matching the field's kind.
using tfieldvalue = std::variant<int32_t, std::string, bool>;

// The XML file has a data packet with a metadata section (one field element per field with its
// name, the attribute name its values use in rows, its type and width, then the index field) and
// a row-data section (one row element per record, each set value as an attribute, unset fields
// absent). UTF-8, CRLF line ends. A field's row attribute is its name when that is a plain XML
// name not taken by an earlier field, otherwise "f" and its position (1-based), made unique.
// Texts are written whole, however long their field's width.
class tclientdataset {
public:
    // Adds a field at the end. Names may repeat; lookups by name find the first.
    void addfield(const std::string& name, tfieldkind kind, int32_t size = 0);
    const std::vector<tfielddef>& fields() const { return fields_; }
    // The position (0-based) of the first field of that name, in any letter case; -1 if none.
    int32_t fieldindex(const std::string& name) const;

    // Names the field the table is indexed on; std::runtime_error when there is no such field.
    void setindexfield(const std::string& name);
    const std::string& indexfield() const { return indexfield_; }

    // Appends a record with every field unset; it becomes the current record.
    void append();
    int32_t recordcount() const { return static_cast<int32_t>(records_.size()); }

    // Set a field of the current record, by name or position. std::runtime_error when there is
    // no current record, no such field, or the field has another kind.
    void setinteger(const std::string& field, int32_t value);
    void setstring(const std::string& field, const std::string& value);
    void setboolean(const std::string& field, bool value);
    void setvalue(int32_t field, const tfieldvalue& value);

    // The value of a field of a record (both 0-based); nothing when unset or out of range.
    std::optional<tfieldvalue> value(int32_t record, int32_t field) const;

    // The XML text of the table.
    std::string xml() const;
    // Writes the XML text to a file; std::runtime_error when the file cannot be written.
    void savetoxml(const std::string& filename) const;

private:
    int32_t requirefield(const std::string& name) const;
    std::vector<std::string> rowattributes() const;

    std::vector<tfielddef> fields_;
    std::string indexfield_;
    std::vector<std::vector<std::optional<tfieldvalue>>> records_;
};

}  // namespace gravlin
