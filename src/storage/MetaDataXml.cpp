#include "storage/MetaDataXml.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "formats/Errors.h"
#include "storage/Utf16.h"

namespace storage {
namespace {

using formats::FormatError;

bool XmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void ValidateField(const std::string& text, const char* field) {
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t c = NextCodePoint(text, i);
        if (c == kInvalidCodePoint)
            throw FormatError(std::string("metadata ") + field + " is not valid UTF-8 (at byte " +
                              std::to_string(at) + ")");
        if (!XmlCharacter(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw FormatError(std::string("metadata ") + field + " holds the character " + code +
                              ", which XML cannot carry");
        }
    }
}

void AppendField(pugi::xml_node root, const char* field, const std::optional<std::string>& value) {
    if (!value) return;
    ValidateField(*value, field);
    pugi::xml_node element = root.append_child(field);
    // An empty string stays an empty element (<name />), as the serializer writes it.
    if (!value->empty()) element.append_child(pugi::node_pcdata).set_value(value->c_str());
}

constexpr char32_t kReplacementCharacter = 0xFFFD;
bool ReferenceNameCharacter(char c) {
    return c == '#' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The character a reference stands for (the text between '&' and ';'), kInvalidCodePoint for a number
// outside Unicode, nothing for a name XML does not define.
std::optional<char32_t> ReferencedCharacter(std::string_view name) {
    static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& [named, c] : kNamed)
        if (name == named) return c;
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || end != digits.data() + digits.size() ||
        (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    return error == std::errc() ? static_cast<char32_t>(value) : kInvalidCodePoint;
}

// A field's text as the writer could write it again: references resolved (in character data, not in
// CDATA sections), and every byte that is no UTF-8 and every character XML cannot carry (such as the
// NUL of "&#0;") replaced by U+FFFD, so that a damaged name reads as a name rather than failing later.
void AppendRepaired(std::string& out, std::string_view raw, bool resolveReferences) {
    const auto append = [&](char32_t c) { AppendUtf8(out, XmlCharacter(c) ? c : kReplacementCharacter); };
    for (size_t i = 0; i < raw.size();) {
        if (resolveReferences && raw[i] == '&') {
            size_t end = i + 1;
            while (end < raw.size() && ReferenceNameCharacter(raw[end])) ++end;
            if (end < raw.size() && raw[end] == ';')
                if (const auto c = ReferencedCharacter(raw.substr(i + 1, end - i - 1))) {
                    append(*c);
                    i = end + 1;
                    continue;
                }
        }
        append(NextCodePoint(raw, i));
    }
}

std::optional<std::string> ReadField(pugi::xml_node root, const char* field) {
    const pugi::xml_node element = root.child(field);
    if (!element) return std::nullopt;
    if (element.attribute("xsi:nil").as_bool()) return std::nullopt;
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            AppendRepaired(text, child.value(), child.type() == pugi::node_pcdata);
    return text;
}

}  // namespace

std::string EncodeMetaDataXml(const Database::MetaData& metaData) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("MetaData");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    AppendField(root, "name", metaData.name);
    AppendField(root, "description", metaData.description);

    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    // A reader turns a raw carriage return into a line feed; as a character reference it survives. The
    // writer's own line breaks are line feeds, so every carriage return here comes from a field.
    std::string xml;
    for (char c : out.str()) c == '\r' ? xml += "&#xD;" : xml += c;
    return xml;
}

Database::MetaData DecodeMetaDataXml(std::span<const uint8_t> bytes) {
    pugi::xml_document document;
    // References are resolved here rather than by the parser, which would end the text at a "&#0;".
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_escapes;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!result)
        throw FormatError(std::string("not well-formed XML: ") + result.description() + " at byte " +
                          std::to_string(result.offset));
    const pugi::xml_node root = document.document_element();
    int roots = 0;
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_element) ++roots;
    if (roots > 1) throw FormatError("not well-formed XML: more than one root element");
    if (std::strcmp(root.name(), "MetaData") != 0)
        throw FormatError(std::string("the root element is \"") + root.name() + "\", expected \"MetaData\"");
    return {ReadField(root, "name"), ReadField(root, "description")};
}

}  // namespace storage
