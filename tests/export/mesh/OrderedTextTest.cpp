// Text made on several threads is written in the order it was added, and a failure anywhere leaves the
// destination untouched.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "export/AtomicFileWriter.h"
#include "export/mesh/OrderedText.h"
#include "export/support/MeshExportTestSupport.h"

namespace ExporterImporter {
namespace {

namespace test = ExporterImporter::test;

// Piece i is "<i>:" followed by i % 7 thousand x's, so that pieces of very different sizes finish out of
// order.
std::string PieceText(int i) {
    return std::to_string(i) + ":" + std::string(static_cast<size_t>(i % 7) * 1000, 'x') + "\n";
}

void AddPieces(OrderedTextWriter& text, int count, int failing = -1) {
    for (int i = 0; i < count; ++i)
        text.Add([i, failing](TextPiece& piece) {
            if (i == failing) throw std::runtime_error("piece " + std::to_string(i));
            const std::string s = PieceText(i);
            char* out = piece.Room(s.size());
            s.copy(out, s.size());
            piece.End(out + s.size());
        });
}

TEST(OrderedText, WritesThePiecesInTheOrderAdded) {
    test::TempFolder folder;
    AtomicFileWriter file(folder / "out.txt");
    file.Write("head\n");
    {
        OrderedTextWriter text(file);
        AddPieces(text, 500);
        text.Finish();
    }
    file.Write("tail\n");
    file.Commit();
    std::string expected = "head\n";
    for (int i = 0; i < 500; ++i) expected += PieceText(i);
    EXPECT_EQ(test::ReadText(folder / "out.txt"), expected + "tail\n");
}

TEST(OrderedText, AFailingPieceIsRethrownAndNothingIsLeft) {
    test::TempFolder folder;
    test::WriteText(folder / "out.txt", "old");
    {
        AtomicFileWriter file(folder / "out.txt");
        OrderedTextWriter text(file);
        EXPECT_THROW(
            {
                AddPieces(text, 400, 123);
                text.Finish();
            },
            std::runtime_error);
    }
    EXPECT_EQ(test::ReadText(folder / "out.txt"), "old");
}

}  // namespace
}  // namespace ExporterImporter
