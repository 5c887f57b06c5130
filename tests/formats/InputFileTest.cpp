// Reading a file a piece at a time: the pieces and a second pass after Rewind give the file's bytes, and
// what is no regular file (a FIFO, a folder, a link where links are refused) is refused at once.
#include "formats/InputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "formats/Errors.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadInPiecesOf(InputFile& file, size_t piece) {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> buffer(piece);
    while (const size_t got = file.Read(buffer.data(), buffer.size()))
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    return bytes;
}

TEST(InputFile, PiecesAndASecondPassGiveTheFile) {
    test::TempFolder folder;
    std::vector<uint8_t> content(200001);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 31);
    test::WriteBytes(folder / "f", content);
    InputFile file(folder / "f");
    EXPECT_EQ(file.Size(), content.size());
    EXPECT_EQ(ReadInPiecesOf(file, 7777), content);
    file.Rewind();
    EXPECT_EQ(ReadInPiecesOf(file, 1 << 20), content);
}

TEST(InputFile, WhatIsNoRegularFileIsRefusedAtOnce) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0) << std::strerror(errno);
    test::WriteBytes(folder / "file", {1});
    fs::create_symlink(folder / "file", folder / "link");
    struct Case {
        const char* name;
        Links links;
    };
    for (const Case& c :
         {Case{"fifo", Links::Follow}, Case{"absent", Links::Follow}, Case{"link", Links::Refuse}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(InputFile(folder / c.name, c.links), IOError);
    }
    EXPECT_THROW(InputFile(folder.Path()), IOError);
    InputFile followed(folder / "link");
    EXPECT_EQ(followed.Size(), 1u);
}

}  // namespace
}  // namespace formats
