/*
 * Checks that a file is replaced as a whole, that a failed write leaves what was there, and that
 * read and write failures arrive as IOError. Each test works in its own scratch folder, whose
 * listing shows whether a temporary file stayed behind.
 */
#include <gtest/gtest.h>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    auto path = folder / "Data.brixmold";
    WriteFileAtomically(path, std::vector<uint8_t>{1, 2, 3});
    WriteFileAtomically(path, std::vector<uint8_t>{4, 5});
    EXPECT_EQ(ReadFile(path), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Data.brixmold"});
}

TEST(Files, AtomicWriteOfNothingLeavesAnEmptyFile) {
    test::TempFolder folder;
    WriteFileAtomically(folder / "empty", std::vector<uint8_t>{});
    // Writes over the existing empty file, this time from a span with a null data pointer.
    WriteFileAtomically(folder / "empty", std::span<const uint8_t>{});
    EXPECT_TRUE(ReadFile(folder / "empty").empty());
    EXPECT_EQ(folder.List(), std::vector<std::string>{"empty"});
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    test::TempFolder folder;
    auto path = folder / "target";
    std::filesystem::create_directory(path);  // a folder cannot be replaced by a file
    std::filesystem::path inside = path / "keep";
    test::WriteBytes(inside, {9});
    EXPECT_THROW(WriteFileAtomically(path, std::vector<uint8_t>{1}), IOError);
    EXPECT_EQ(test::ReadBytes(inside), std::vector<uint8_t>{9});
    // The failed write must remove its temporary file too.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"target"});
    // Missing parent folders are an error; they are not created.
    EXPECT_THROW(WriteFileAtomically(folder / "missing" / "file", std::vector<uint8_t>{1}), IOError);
}

TEST(Files, ReadErrorsAreIOErrors) {
    test::TempFolder folder;
    EXPECT_THROW(ReadFile(folder / "absent"), IOError);
    test::WriteBytes(folder / "big", std::vector<uint8_t>(1000, 7));
    // The limit is inclusive: 1000 bytes pass at 1000 and throw at 999.
    EXPECT_EQ(ReadFile(folder / "big", 1000).size(), 1000u);
    EXPECT_THROW(ReadFile(folder / "big", 999), IOError);
    EXPECT_THROW(ReadFile(folder.Path()), IOError);  // a folder
}

}  // namespace
}  // namespace formats
