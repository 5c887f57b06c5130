// Scratch folders and whole-file reads and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/Files.h"
#include "support/TempFolder.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsFreshListsItsEntriesSortedAndGoesAwayWithItsContent) {
    // Copied out of the inner scope, because the folder object is gone by the time its path is
    // checked.
    fs::path kept;
    {
        TempFolder a, b;
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(a.List().empty());
        WriteText(a / "b.txt", "2");
        fs::create_directory(a / "a");
        WriteText(a / "a" / "inner.txt", "1");
        // Only direct children are named: inner.txt is missing, and "a" sorts before "b.txt"
        // although it was made second.
        EXPECT_EQ(a.List(), (std::vector<std::string>{"a", "b.txt"}));
        kept = a.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(Files, BytesAndTextComeBackAsWritten) {
    TempFolder folder;
    // Zeros at both ends, 0xFF and both line-break characters would expose a stop at the first
    // zero or a text-mode translation.
    const std::vector<uint8_t> bytes = {0, 1, 0xFF, '\n', '\r', 0};
    WriteBytes(folder / "bytes", bytes);
    EXPECT_EQ(ReadBytes(folder / "bytes"), bytes);
    WriteText(folder / "text", "line\r\nnext");
    EXPECT_EQ(ReadText(folder / "text"), "line\r\nnext");
    WriteText(folder / "text", "");  // replaces, never appends
    EXPECT_EQ(ReadText(folder / "text"), "");
}

TEST(Files, AMissingFileOrFolderIsAnErrorNotEmptyContent) {
    TempFolder folder;
    EXPECT_THROW(ReadBytes(folder / "missing"), std::runtime_error);
    EXPECT_THROW(ReadText(folder / "missing"), std::runtime_error);
    // The parents "no" and "such" do not exist, and the writers are expected to fail rather than
    // create them.
    EXPECT_THROW(WriteText(folder / "no" / "such" / "folder", "x"), std::runtime_error);
    EXPECT_THROW(WriteBytes(folder / "no" / "such" / "folder", std::vector<uint8_t>{1}), std::runtime_error);
}

}  // namespace
}  // namespace test_support
