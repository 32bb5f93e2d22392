/*
 * Holds a table of field definitions and records, where each record is a vector of optional values
 * indexed by field position, and renders it as an XML data packet. Records are filled by calling
 * append and then the set calls, which always write the last record. Name lookups fold only ASCII
 * letters and return the first match. xml writes the field list, takes each field's row attribute
 * name from rowattributes, then writes one row per record without its unset values; savetoxml
 * writes that text unchanged.
 */
#include "network/clientdataset.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace gravlin {

namespace {

// Indexed directly by a tfieldkind value, so this order must match the enum: ftInteger 0, ftString
// 1, ftBoolean 2.
constexpr std::array<const char*, 3> kindnames = {"integer", "string", "boolean"};

bool sameletters(const std::string& a, const std::string& b) {
    // Only A-Z are folded: adding 32 turns 'A' (65) into 'a' (97). Bytes of 0x80 and above are
    // compared as they are, so non-ASCII letters must match exactly.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

// ASCII letters, digits, '_', '-' and '.', starting with a letter or '_', and not reserved.
bool plainxmlname(const std::string& name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!letter(name[0]) && name[0] != '_') return false;
    for (char c : name) {
        if (!letter(c) && !digit(c) && c != '_' && c != '-' && c != '.') return false;
    }
    // Names that start with "xml" in any case are reserved in XML, so "XmlId" fails here and is
    // written under an "f" name.
    return !(name.size() >= 3 && sameletters(name.substr(0, 3), "xml"));
}

// Escaped for a double-quoted attribute. Line breaks and tabs become character references so a
// reader gets them back; other control characters cannot appear in XML and become U+FFFD.
std::string escaped(const std::string& text) {
    std::string result;
    for (char c : text) {
        switch (c) {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '"':
                result += "&quot;";
                break;
            case '\t':
                result += "&#9;";
                break;
            case '\n':
                result += "&#10;";
                break;
            case '\r':
                result += "&#13;";
                break;
            default:
                // The unsigned cast keeps bytes of 0x80 and above (parts of UTF-8 sequences) out
                // of this branch, so they are copied unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    result += "\xEF\xBF\xBD";
                } else {
                    result += c;
                }
        }
    }
    return result;
}

std::string valuetext(const tfieldvalue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    // A value that holds neither an integer nor a Boolean holds the string, so this get cannot
    // fail.
    return std::get<std::string>(value);
}

tfieldkind kindof(const tfieldvalue& value) {
    if (std::holds_alternative<int32_t>(value)) return ftInteger;
    if (std::holds_alternative<bool>(value)) return ftBoolean;
    return ftString;
}

}  // namespace

void tclientdataset::addfield(const std::string& name, tfieldkind kind, int32_t size) {
    // Only text fields keep a width; integer and Boolean fields store 0 whatever size is passed.
    fields_.push_back({name, kind, kind == ftString ? size : 0});
}

int32_t tclientdataset::fieldindex(const std::string& name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (sameletters(fields_[i].name, name)) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t tclientdataset::requirefield(const std::string& name) const {
    int32_t field = fieldindex(name);
    if (field < 0) throw std::runtime_error("Field '" + name + "' not found");
    return field;
}

void tclientdataset::setindexfield(const std::string& name) {
    // Stores the field's own spelling, not the argument's: "NAME" finds field "Name" and stores
    // "Name".
    indexfield_ = fields_[static_cast<size_t>(requirefield(name))].name;
}

void tclientdataset::append() {
    // The new record gets one unset slot for each field defined so far.
    records_.emplace_back(fields_.size());
}

void tclientdataset::setinteger(const std::string& field, int32_t value) {
    setvalue(requirefield(field), value);
}

void tclientdataset::setstring(const std::string& field, const std::string& value) {
    setvalue(requirefield(field), value);
}

void tclientdataset::setboolean(const std::string& field, bool value) {
    setvalue(requirefield(field), value);
}

void tclientdataset::setvalue(int32_t field, const tfieldvalue& value) {
    if (records_.empty()) throw std::runtime_error("No current record");
    if (field < 0 || static_cast<size_t>(field) >= fields_.size()) {
        throw std::runtime_error("Field index out of range");
    }
    const tfielddef& def = fields_[static_cast<size_t>(field)];
    if (kindof(value) != def.kind) {
        throw std::runtime_error("Field '" + def.name + "' is not of that type");
    }
    // Only the last record can be written; earlier records cannot be changed once another is
    // appended.
    std::vector<std::optional<tfieldvalue>>& record = records_.back();
    // A field defined after the record was appended.
    if (record.size() < fields_.size()) record.resize(fields_.size());
    record[static_cast<size_t>(field)] = value;
}

std::optional<tfieldvalue> tclientdataset::value(int32_t record, int32_t field) const {
    if (record < 0 || record >= recordcount() || field < 0) return std::nullopt;
    const std::vector<std::optional<tfieldvalue>>& values = records_[static_cast<size_t>(record)];
    // A record appended before later fields were added is shorter, so those fields read as unset.
    if (static_cast<size_t>(field) >= values.size()) return std::nullopt;
    return values[static_cast<size_t>(field)];
}

std::vector<std::string> tclientdataset::rowattributes() const {
    std::vector<std::string> names;
    auto taken = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (size_t i = 0; i < fields_.size(); ++i) {
        std::string name = fields_[i].name;
        // Fields "id", "my name", "id" get "id", "f2" (it has a space) and "f3" (its name is
        // taken).
        if (!plainxmlname(name) || taken(name)) name = "f" + std::to_string(i + 1);
        while (taken(name)) name += "_";
        names.push_back(name);
    }
    return names;
}

std::string tclientdataset::xml() const {
    const std::string crlf = "\r\n";
    std::vector<std::string> attributes = rowattributes();
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + crlf;
    text += "<datapacket version=\"1\">" + crlf + "<metadata>" + crlf;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const tfielddef& def = fields_[i];
        // The attribute name needs no escaping because rowattributes yields only plain XML names.
        text += "<field name=\"" + escaped(def.name) + "\" attr=\"" + attributes[i] + "\" type=\"" +
                kindnames[def.kind] + "\" width=\"" + std::to_string(def.size) + "\"/>" + crlf;
    }
    if (!indexfield_.empty()) text += "<index field=\"" + escaped(indexfield_) + "\"/>" + crlf;
    text += "</metadata>" + crlf + "<rowdata>" + crlf;
    for (const auto& record : records_) {
        text += "<row";
        // Loops over the record's own length, which can be shorter than fields_ but never longer,
        // so attributes[i] always exists.
        for (size_t i = 0; i < record.size(); ++i) {
            if (record[i])
                text += " " + attributes[i] + "=\"" + escaped(valuetext(*record[i])) + "\"";
        }
        text += "/>" + crlf;
    }
    text += "</rowdata>" + crlf + "</datapacket>" + crlf;
    return text;
}

void tclientdataset::savetoxml(const std::string& filename) const {
    std::string text = xml();
    // Binary mode writes the CRLF line ends byte for byte instead of letting the platform
    // translate them; trunc replaces any earlier content.
    std::ofstream file(filename, std::ios::binary | std::ios::trunc);
    if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The stream is tested after the write, so a failed open and a failed write both reach the
    // throw.
    if (!file) throw std::runtime_error("Cannot create file \"" + filename + "\"");
}

}  // namespace gravlin
