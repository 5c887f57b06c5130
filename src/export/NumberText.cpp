#include "export/NumberText.h"

#include <charconv>

namespace exporting {

void AppendNumber(std::string& out, float value) {
    // -0 comes out of every z flip of a corner on the z = 0 plane; a sign on zero only confuses readers.
    if (value == 0.0f) value = 0.0f;
    char buffer[32];
    // to_chars is the locale-independent twin of printf's "%.7g": the same digits, exponent rule and
    // two-digit minimum exponent.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    for (char* c = buffer; c != result.ptr; ++c)
        if (*c == 'e') *c = 'E';
    out.append(buffer, result.ptr);
}

void AppendNumber(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendNumbers(std::string& out, const engine::Vector3& v) {
    AppendNumber(out, v.x);
    out += ' ';
    AppendNumber(out, v.y);
    out += ' ';
    AppendNumber(out, v.z);
}

std::string FormatNumber(float value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

}  // namespace exporting
