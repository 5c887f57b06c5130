#include "storage/FileNames.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::optional<std::string> name;
    const char* safe;
};

TEST(MakeFilenameSafe, Table) {
    const Case cases[] = {
        {std::nullopt, "New Creation"},
        {"", "New Creation"},
        {"   ", "New Creation"},
        {"My House", "My House"},
        {"  padded  ", "padded"},
        {"a/b", "a_b"},
        {"c:d", "c_d"},
        {"Wow!", "Wow_"},
        {"under_score-dash 09", "under_score-dash 09"},
        {"Grästorv", "Gr_storv"},  // one underscore per character, not per byte
        {"éèê", "___"},            // all outside the set: underscores, not the default name
        {"日本", "__"},
        {"rocket 🚀", "rocket _"},   // a character beyond the BMP is still one character
        {"tab\there", "tab_here"},  // only spaces are kept as white space
        {" !x! ", "_x_"},
        {"..", "__"},
        {std::string("bad\xff\xfe", 5), "bad__"},  // each byte of malformed UTF-8 counts as one
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utilities::MakeFilenameSafe(c.name), c.safe) << c.name.value_or("(none)");
}

// A long name is shortened so that every export's file name fits the file system's 255 bytes.
TEST(MakeFilenameSafe, LongNamesAreShortenedToLeaveRoomForTheSuffixes) {
    const struct {
        std::string name, safe;
    } cases[] = {
        {std::string(300, 'a'), std::string(200, 'a')},
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(199, 'a') + "  zzz", std::string(199, 'a')},  // trimmed again after the cut
        {"   " + std::string(250, 'a'), std::string(200, 'a')},    // the leading spaces go first
        {std::string(300, '!'), std::string(200, '_')},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::MakeFilenameSafe(c.name), c.safe) << c.name.size();
}

}  // namespace
