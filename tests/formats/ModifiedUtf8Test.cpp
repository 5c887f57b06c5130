#include <gtest/gtest.h>

#include "formats/Errors.h"
#include "formats/nbt/ModifiedUtf8.h"

namespace formats::nbt {
namespace {

using namespace std::string_literals;

TEST(ModifiedUtf8, ConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::string modified;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\0"s, "\xC0\x80"},
        {"a\0b"s,
         "a\xC0\x80"
         "b"},
        {"\xC3\xA5\xC3\xA4\xC3\xB6", "\xC3\xA5\xC3\xA4\xC3\xB6"},  // åäö
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},                          // €
        {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},                          // U+FFFF
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},          // U+1F600
        {"\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},          // U+10FFFF
        {"x\xF0\x90\x80\x80y", "x\xED\xA0\x80\xED\xB0\x80y"},      // U+10000
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToModifiedUtf8(c.utf8), c.modified);
        EXPECT_EQ(ModifiedUtf8ToUtf8(c.modified), c.utf8);
    }
}

TEST(ModifiedUtf8, AcceptsStandardFourByteForms) {
    // Some tools write plain UTF-8 into Java files; the meaning is unambiguous.
    EXPECT_EQ(ModifiedUtf8ToUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ModifiedUtf8ToUtf8("\0"s), "\0"s);
}

TEST(ModifiedUtf8, RejectsMalformedBytes) {
    const char* const malformed[] = {
        "\x80",          // continuation without a lead byte
        "\xC3",          // truncated
        "\xE2\x82",      // truncated
        "\xC1\x81",      // overlong 'A'
        "\xE0\x80\x80",  // overlong NUL
        "\xED\xA0\xBD",  // high surrogate alone
        "\xED\xB8\x80",  // low surrogate alone
        "\xED\xA0\xBD"
        "a",                         // high surrogate followed by something else
        "\xED\xA0\xBD\xED\xA0\xBD",  // two high surrogates
        "\xF4\x90\x80\x80",          // above U+10FFFF
        "\xFF",
    };
    for (const char* bytes : malformed) {
        std::string out;
        EXPECT_FALSE(DecodeModifiedUtf8(bytes, out)) << bytes;
        EXPECT_THROW(ModifiedUtf8ToUtf8(bytes), FormatError);
    }
}

TEST(ModifiedUtf8, RejectsInvalidUtf8) {
    const char* const invalid[] = {"\xC3\x28", "\xED\xA0\x80", "\xC0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
    for (const char* text : invalid) {
        EXPECT_FALSE(IsValidUtf8(text)) << text;
        EXPECT_THROW(Utf8ToModifiedUtf8(text), FormatError);
        EXPECT_THROW(ValidateUtf8(text), FormatError);
    }
    EXPECT_TRUE(IsValidUtf8("\xC3\xA5 \xF0\x9F\x98\x80"));
}

}  // namespace
}  // namespace formats::nbt
