#pragma once
// Text put between XML (or HTML) tags or inside a quoted attribute: the five characters with a meaning
// there are written as entities.
#include <string>
#include <string_view>

namespace formats {

inline std::string EscapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace formats
