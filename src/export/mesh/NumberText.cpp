#include "export/mesh/NumberText.h"

#include <charconv>
#include <cmath>

namespace ExporterImporter {

namespace {

// to_chars is the locale-independent twin of printf's "%.7g": the same digits, exponent rule and
// two-digit minimum exponent. It serves the exponent forms and checks the fast path in the tests.
char* GeneralFormat(char* out, char* end, float value) {
    const auto result = std::to_chars(out, end, value, std::chars_format::general, 7);
    for (char* c = out; c != result.ptr; ++c)
        if (*c == 'e') *c = 'E';
    return result.ptr;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
// 10^e for the exponents of the fixed form, -4 to 6.
constexpr double kFixedStarts[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// The fixed form (decimal exponents -4 to 6) without to_chars: a float has 24 significant bits and the odd
// part of 10^m (5^m, m <= 10) at most 24, so |value| * 10^m is exact in a double, and rounding it half to
// even to seven digits is exactly what printf does with the value's exact decimal expansion. Returns nullptr
// for values of the exponent forms.
char* FixedFormat(char* out, float value) {
    double magnitude = value < 0 ? -static_cast<double>(value) : static_cast<double>(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e7)) return nullptr;
    int exponent = 6;
    while (exponent > -4 && magnitude < kFixedStarts[exponent + 4]) --exponent;
    double scaled = magnitude * kPowersOfTen[6 - exponent];
    // The guess can be one too high at a power of ten that is not exact in a double.
    if (scaled < 1e6) {
        if (exponent == -4) return nullptr;
        --exponent;
        scaled = magnitude * kPowersOfTen[6 - exponent];
    }
    auto digits = static_cast<uint32_t>(std::nearbyint(scaled));
    if (digits == 10000000) {  // rounding carried into an eighth digit
        if (++exponent > 6) return nullptr;
        digits = 1000000;
    }
    char text[7];
    for (int i = 6; i >= 0; --i, digits /= 10) text[i] = static_cast<char>('0' + digits % 10);
    int significant = 7;
    while (significant > 1 && text[significant - 1] == '0') --significant;
    if (value < 0) *out++ = '-';
    if (exponent >= 0) {
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) *out++ = text[i];
        if (significant > whole) {
            *out++ = '.';
            for (int i = whole; i < significant; ++i) *out++ = text[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i) *out++ = '0';
        for (int i = 0; i < significant; ++i) *out++ = text[i];
    }
    return out;
}

}  // namespace

char* FormatNumberTo(char* out, float value) {
    // -0 comes out of every z flip of a corner on the z = 0 plane; a sign on zero only confuses readers.
    if (value == 0.0f) {
        *out = '0';
        return out + 1;
    }
    if (char* end = FixedFormat(out, value)) return end;
    return GeneralFormat(out, out + kMaxNumberText, value);
}

char* FormatNumberSlowlyTo(char* out, float value) {
    if (value == 0.0f) value = 0.0f;
    return GeneralFormat(out, out + kMaxNumberText, value);
}

void AppendNumber(std::string& out, float value) {
    char buffer[kMaxNumberText];
    out.append(buffer, FormatNumberTo(buffer, value));
}

char* FormatIntegerTo(char* out, int64_t value) {
    return std::to_chars(out, out + 24, value).ptr;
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

}  // namespace ExporterImporter
