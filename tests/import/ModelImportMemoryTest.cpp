// Small model files whose NBT would take gigabytes as a tree: a long list of empty compounds beside the
// model, a palette of millions of entries, or the model's cells far longer than its size. Each import runs
// in a child process whose address space may grow by only 256 MiB: read as a stream, the first is
// imported and the others refused with a clear line, where building the tree ran out of memory
// ("std::bad_alloc").
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "export/bedrock/McstructureExport.h"
#include "export/java/LitematicExport.h"
#include "export/java/SchematicExport.h"
#include "export/java/StructureExport.h"
#include "export/support/MeshExportTestSupport.h"
#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "import/CreationImport.h"

namespace importing {
namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;
using namespace formats::nbt;

constexpr size_t kBudget = size_t{256} << 20;

// The address space this process holds now, from /proc.
size_t AddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// Imports `file` under the budget and exits: 0 with "imported N blocks" or "refused: <error>" on
// standard error, 1 with "failed: <what>" for anything else.
[[noreturn]] void ImportWithinBudget(const fs::path& file, const fs::path& destination) {
    const rlimit limit{AddressSpace() + kBudget, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    try {
        const ImportSummary summary = ImportModelFile(file, destination);
        std::fprintf(stderr, "imported %zu blocks\n", summary.blocks);
        std::exit(0);
    } catch (const formats::FormatError& e) {
        std::fprintf(stderr, "refused: %s\n", e.what());
        std::exit(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        std::exit(1);
    }
}

// A tag written in place of another: its type and the bytes of its payload.
struct Payload {
    TagType type;
    std::vector<uint8_t> bytes;
};

Payload ListOfEmptyCompounds(size_t count, const Format& format) {
    Payload payload{TagType::List, {}};
    Encoder e(payload.bytes, format);
    e.BeginList(TagType::Compound, count);
    payload.bytes.resize(payload.bytes.size() + count, 0);  // each compound only its End
    return payload;
}

// Palette entries that are all one valid block state, under the name tag `nameTag`.
Payload ListOfStone(size_t count, const char* nameTag, const Format& format) {
    Payload payload{TagType::List, {}};
    Encoder e(payload.bytes, format);
    e.BeginList(TagType::Compound, count);
    for (size_t i = 0; i < count; ++i) {
        e.BeginNamed(TagType::String, nameTag);
        e.PutString("minecraft:stone");
        e.EndCompound();
    }
    return payload;
}

// An array of `count` zeros.
Payload ZeroArray(TagType type, size_t count, size_t elementSize, const Format& format) {
    Payload payload{type, {}};
    Encoder e(payload.bytes, format);
    e.PutInt(static_cast<int32_t>(count));
    payload.bytes.resize(payload.bytes.size() + count * elementSize, 0);
    return payload;
}

// Lists of `count` empty lists: a structure's block layers, each far shorter than its cells.
Payload ListOfEmptyLists(size_t count, const Format& format) {
    Payload payload{TagType::List, {}};
    Encoder e(payload.bytes, format);
    e.BeginList(TagType::List, count);
    for (size_t i = 0; i < count; ++i) e.BeginList(TagType::End, 0);
    return payload;
}

// A Sponge palette: a compound of block states, each its own id.
Payload CompoundOfStates(size_t count) {
    Payload payload{TagType::Compound, {}};
    Encoder e(payload.bytes, kJavaEdition);
    for (size_t i = 0; i < count; ++i) {
        e.BeginNamed(TagType::Int, "minecraft:stone[n=" + std::to_string(i) + "]");
        e.PutInt(static_cast<int32_t>(i));
    }
    e.EndCompound();
    return payload;
}

// Where a payload goes: the compound reached through `path` from the root, as the tag `name` (replacing
// one of that name). The document is written with a marker tag there, whose bytes are then replaced:
// the payload never becomes a tree here either.
struct Place {
    std::vector<std::string> path;
    std::string name;
};

std::vector<uint8_t> WithPayload(std::span<const uint8_t> model, const Format& format, const Place& place,
                                 const Payload& payload) {
    Document doc = Read(model, {.format = format});
    Compound* at = &doc.root;
    for (const std::string& step : place.path) at = &at->Get<Compound>(step);
    at->Remove(place.name);
    const std::string marker = "marker-of-the-payload";
    at->Set(marker, Byte{0});
    std::vector<uint8_t> bytes = Write(doc, format);
    const auto found = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    const auto entryStart = found - 3;  // type and name length
    std::vector<uint8_t> entry;
    Encoder e(entry, format);
    e.BeginNamed(payload.type, place.name);
    entry.insert(entry.end(), payload.bytes.begin(), payload.bytes.end());
    const auto entryEnd = found + static_cast<std::ptrdiff_t>(marker.size()) + 1;
    std::vector<uint8_t> out(bytes.begin(), entryStart);
    out.insert(out.end(), entry.begin(), entry.end());
    out.insert(out.end(), entryEnd, bytes.end());
    return out;
}

struct ModelFormat {
    const char* extension;
    Format format;
    bool gzip;
    std::vector<uint8_t> (*encode)(std::span<const PositionBlock>);
    Place palette;
    Payload (*hugePalette)(size_t count);
    Place cells;
    Payload (*hugeCells)();  // 16 to 200 MiB of cells in the document, far less in the file
    const char* cellsRefused;
};

const PositionBlock kBlocks[] = {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Dirt, 1, 1, 1}};

const ModelFormat kFormats[] = {
    {".nbt",
     kJavaEdition,
     true,
     [](std::span<const PositionBlock> b) {
         return ExporterImporter::EncodeStructureNbt("Test", b, Vector3i(2, 2, 2));
     },
     {{}, "palette"},
     [](size_t n) { return ListOfStone(n, "Name", kJavaEdition); },
     {{}, "blocks"},
     [] { return ListOfEmptyCompounds(size_t{16} << 20, kJavaEdition); },
     "refused: a block has no \"state\""},
    {".schem",
     kJavaEdition,
     true,
     [](std::span<const PositionBlock> b) { return ExporterImporter::EncodeSchematic(b, 2); },
     {{}, "Palette"},
     CompoundOfStates,
     {{}, "BlockData"},
     [] { return ZeroArray(TagType::ByteArray, size_t{200} << 20, 1, kJavaEdition); },
     "refused: the block data is longer than the schematic's cells"},
    {".litematic",
     kJavaEdition,
     true,
     [](std::span<const PositionBlock> b) { return ExporterImporter::EncodeLitematic(b, 2, "Test", 0); },
     {{"Regions", "Test"}, "BlockStatePalette"},
     [](size_t n) { return ListOfStone(n, "Name", kJavaEdition); },
     {{"Regions", "Test"}, "BlockStates"},
     [] { return ZeroArray(TagType::LongArray, size_t{25} << 20, 8, kJavaEdition); },
     "refused: .* holds 26214400 words of block states where its size needs 1"},
    {".mcstructure",
     kBedrockEdition,
     false,
     [](std::span<const PositionBlock> b) { return ExporterImporter::EncodeMcstructure(b, 2); },
     {{"structure", "palette", "default"}, "block_palette"},
     [](size_t n) { return ListOfStone(n, "name", kBedrockEdition); },
     // Not compressed: its file is the document, so fewer (8 Mi layers, 40 MiB) suffice.
     {{"structure"}, "block_indices"},
     [] { return ListOfEmptyLists(size_t{8} << 20, kBedrockEdition); },
     "refused: the first block layer holds 0 cells"},
};

TEST(ModelImportMemory, HugeListsAndPalettesInSmallFilesCostLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
    // 8 Mi empty compounds are 8 MiB of NBT, about 512 MiB as a tree; 2 Mi palette entries 50 MiB. An
    // array is no larger as a tree, but it was held twice, inflated and read.
    constexpr size_t kEmptyCompounds = size_t{8} << 20, kPaletteEntries = size_t{2} << 20;
    for (const ModelFormat& f : kFormats) {
        const std::vector<uint8_t> model = f.encode(std::span<const PositionBlock>(kBlocks));
        struct Case {
            const char* what;
            Place place;
            Payload payload;
            const char* outcome;  // a pattern for the child's line
        };
        const Case cases[] = {
            {"a long list beside the model",
             {{}, "junk"},
             ListOfEmptyCompounds(kEmptyCompounds, f.format),
             "imported 2 blocks"},
            {"a palette of millions of entries", f.palette, f.hugePalette(kPaletteEntries),
             "refused: .*more than 65536 entries"},
            {"cells far longer than the size", f.cells, f.hugeCells(), f.cellsRefused},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.extension) + ": " + c.what);
            test::TempFolder folder;
            const std::vector<uint8_t> nbt = WithPayload(model, f.format, c.place, c.payload);
            const fs::path file = folder / (std::string("hostile") + f.extension);
            formats::WriteFileAtomically(file, f.gzip ? formats::FastGzipCompress(nbt) : nbt);
            EXPECT_EXIT(ImportWithinBudget(file, folder / "creation"), testing::ExitedWithCode(0), c.outcome);
        }
    }
}

}  // namespace
}  // namespace importing
