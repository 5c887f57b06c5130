#include "import/ImportedCreationFile.h"

#include <algorithm>

#include "export/AtomicFileWriter.h"
#include "export/mesh/OrderedText.h"
#include "formats/Compression.h"
#include "storage/BlockEntryLayout.h"
#include "storage/CreationFile.h"

namespace importing {

namespace {

using storage::block_entry::kSize;

// Cells per piece: whole rows of z, about 670 KB of entries when every cell is filled.
constexpr size_t kPieceCells = size_t{1} << 14;

void CompressInto(ExporterImporter::TextPiece& text, std::span<const uint8_t> bytes) {
    static thread_local const formats::FastGzipCompressor compressor;
    char* room = text.Room(compressor.Bound(bytes.size()));
    text.End(room + compressor.Compress(bytes, reinterpret_cast<uint8_t*>(room)));
}

// The entries of the creation's rows [first, end), row r being (x, y) = (r / size, r % size), as a member.
void CompressRows(const CreationGrid& grid, int first, int end, ExporterImporter::TextPiece& text) {
    const int size = grid.Size();
    // Kept for the thread's next piece: fresh memory for every piece cost more than encoding it.
    static thread_local std::vector<uint8_t> entries;
    entries.resize(std::max(entries.size(), static_cast<size_t>(end - first) * size * kSize));
    uint8_t* at = entries.data();
    for (int r = first; r < end; ++r) {
        const int x = r / size, y = r % size;
        const std::span<const uint8_t> kinds = grid.Row(x, y);
        for (int z = 0; z < size; ++z) {
            if (kinds[z] == static_cast<uint8_t>(ColorCode::Clear)) continue;
            storage::block_entry::Put(at, x, y, z, kinds[z]);
            at += kSize;
        }
    }
    if (at == entries.data()) {
        text.End(text.Room(0));  // no blocks in these rows
        return;
    }
    CompressInto(text, {entries.data(), at});
}

void WriteMember(ExporterImporter::AtomicFileWriter& file, std::span<const uint8_t> bytes) {
    ExporterImporter::TextPiece text;
    CompressInto(text, bytes);
    file.Write(text.data(), text.size());
}

}  // namespace

void WriteImportedCreationFile(const std::filesystem::path& path, const CreationGrid& grid) {
    const int size = grid.Size(), rows = size * size;
    size_t blocks = 0;
    for (int row = 0; row < rows; ++row)
        for (const uint8_t kind : grid.Row(row / size, row % size))
            blocks += kind != static_cast<uint8_t>(ColorCode::Clear);

    ExporterImporter::AtomicFileWriter file(path, {.sync = true});
    std::vector<uint8_t> nbt;
    storage::EncodeCreationNbtHead(nbt, blocks);
    WriteMember(file, nbt);

    const int rowsPerPiece = static_cast<int>(std::max<size_t>(1, kPieceCells / static_cast<size_t>(size)));
    {
        ExporterImporter::OrderedTextWriter pieces(file);
        for (int first = 0; first < rows; first += rowsPerPiece) {
            const int end = std::min(rows, first + rowsPerPiece);
            pieces.Add([&grid, first, end](ExporterImporter::TextPiece& text) {
                CompressRows(grid, first, end, text);
            });
        }
        pieces.Finish();
    }

    nbt.clear();
    storage::EncodeCreationNbtTail(nbt, Vector3i(size, size, size), {});
    WriteMember(file, nbt);
    file.Commit();
}

}  // namespace importing
