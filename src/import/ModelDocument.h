#pragma once
// What the readers of the NBT model formats share. A model's document is walked as a stream, never built
// as a tree, and as often as its reader needs: the cells of a model are read only once the size that
// places them is known, and a writer may put them first (tag order is its choice), so such a document is
// walked a second time for them. What a walk keeps is bounded here, so that memory follows the model's
// declared size, which the box check bounds, and not the document's: the palette in entries and bytes,
// the names the NBT reader holds for its duplicate check, the inflated size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "formats/nbt/Format.h"
#include "formats/nbt/StreamReader.h"
#include "import/ForeignModel.h"
#include "import/ModelBytes.h"

namespace importing {

// Past Minecraft's every block state (about 30,000), so a real palette always fits.
inline constexpr size_t kMaxPaletteEntries = 65536;
// What a palette's entries may take in all, each counted with its text (see PaletteBudget).
inline constexpr size_t kMaxPaletteBytes = size_t{32} << 20;
// The largest model as a list of blocks (a structure file of the largest box) at 64 bytes a block: far
// past any real one; the bound keeps a hostile file's walk short.
inline constexpr size_t kMaxModelNbtSize = size_t{kMaxModelSize} * kMaxModelSize * kMaxModelSize * 64;

class ModelDocument {
  public:
    // `bytes` (gzip, zlib or plain NBT when `compressed`, plain NBT otherwise) must outlive the document.
    ModelDocument(const ModelBytes& bytes, formats::nbt::Format format, bool compressed);

    // One walk from the start: `entry` is called for each entry of the root and must take its value
    // (read it or Skip it). Inflates as it goes. Throws formats::FormatError for malformed NBT.
    using RootEntry = std::function<void(formats::nbt::StreamReader&, std::string_view name)>;
    void Walk(const RootEntry& entry) const;

  private:
    const ModelBytes& bytes_;
    formats::nbt::ReadOptions options_;
    bool compressed_;
};

// Opens the pending compound and calls take(name) for each of its entries; take must take the value.
// The name is valid until the value is taken.
template <class Take>
void ForEachEntry(formats::nbt::StreamReader& reader, Take take) {
    reader.EnterCompound();
    while (const auto entry = reader.NextEntry()) take(entry->name);
}

// The pending List of three Int named `name`.
Vector3i ReadIntTriple(formats::nbt::StreamReader& reader, std::string_view name);
// The pending Compound of Int "x", "y" and "z" named `name`.
Vector3i ReadXyz(formats::nbt::StreamReader& reader, std::string_view name);

// The palette of a model as its reader adds to it: within kMaxPaletteEntries entries and
// kMaxPaletteBytes, each entry counted at its text plus what a ForeignBlock and each of its states hold.
class PaletteBudget {
  public:
    explicit PaletteBudget(std::vector<ForeignBlock>& palette) : palette_(palette) {}
    // Adds a state of the entry being built, checking the budget first.
    void AddState(ForeignBlock& block, std::string_view name, std::string value);
    // Adds the entry, checking the budget first.
    void Add(ForeignBlock block);

  private:
    void Spend(size_t bytes);
    std::vector<ForeignBlock>& palette_;
    size_t bytes_ = 0;
};

// A palette entry: the pending Compound of the block's name (the String `nameTag`) and, optionally, its
// states (the Compound `statesTag`, whose values are text, numbers or flags; any other is kept without
// its value). Java names them "Name" and "Properties", Bedrock "name" and "states".
void AddPaletteEntry(formats::nbt::StreamReader& reader, PaletteBudget& palette, std::string_view nameTag,
                     std::string_view statesTag);
inline void AddJavaPaletteEntry(formats::nbt::StreamReader& reader, PaletteBudget& palette) {
    AddPaletteEntry(reader, palette, "Name", "Properties");
}

// A cell as the file gives its palette index (-1: no block, where `noBlock` allows it): past the most a
// palette may hold it is refused at once, and CheckIndicesWithin checks it against the palette once that
// is read.
int32_t CheckedCell(int64_t index, const char* what, bool noBlock);
// Throws when a cell refers past the palette.
void CheckIndicesWithin(std::span<const int32_t> cells, size_t paletteSize, const char* what);

// "the schematic has no "Regions"".
[[noreturn]] void ThrowMissing(const char* owner, const char* tag);

}  // namespace importing
