// Litematica schematics (.litematic): "Regions", each with a "Position", a "Size" (negative along an
// axis when the region extends the other way), a "BlockStatePalette" and "BlockStates", the palette
// indices packed into 64-bit words from the low bit up (running on into the next word where they do not
// fit), max(2, bits of palette size - 1) bits each, cells x fastest, then z, then y. The model is the box
// that encloses every region, which is known only once all are read: a first walk reads the regions'
// boxes and palettes, a second their block states straight into the cells.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

#include "formats/Errors.h"
#include "import/ForeignModel.h"
#include "import/ModelDocument.h"

namespace importing {

namespace {

using formats::FormatError;
using formats::nbt::StreamReader;
using formats::nbt::TagType;

struct Region {
    Vector3i from, size;    // the box, in the file's coordinates
    size_t firstEntry = 0;  // of its palette in the model's
    size_t entries = 0;
};

std::string RegionNamed(std::string_view name) {
    return "the region \"" + std::string(name) + "\"";
}

// A region's box from its position and size; a negative size extends down from the position.
Region BoxOf(const Vector3i& position, const Vector3i& size, std::string_view name) {
    Region region;
    int* from[3] = {&region.from.x, &region.from.y, &region.from.z};
    int* extent[3] = {&region.size.x, &region.size.y, &region.size.z};
    const int p[3] = {position.x, position.y, position.z}, s[3] = {size.x, size.y, size.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (s[axis] == 0 || s[axis] < -kMaxModelSize || s[axis] > kMaxModelSize ||
            std::abs(p[axis]) > (1 << 24))
            throw FormatError(RegionNamed(name) + " has a size or position out of range");
        *extent[axis] = std::abs(s[axis]);
        *from[axis] = s[axis] < 0 ? p[axis] + s[axis] + 1 : p[axis];
    }
    return region;
}

// Unpacks a region's words, as they arrive in runs, into the model's cells.
class PackedStates {
  public:
    PackedStates(ForeignModel& model, const Region& region, const Vector3i& offset, std::string_view name)
        : model_(model),
          region_(region),
          offset_(offset),
          name_(name),
          bits_(std::max(2, static_cast<int>(std::bit_width(region.entries - 1)))),
          mask_((uint64_t{1} << bits_) - 1),
          volume_(static_cast<size_t>(region.size.x) * region.size.y * region.size.z) {}

    size_t WordsNeeded() const { return (volume_ * bits_ + 63) / 64; }

    void Take(std::span<const int64_t> words) {
        for (const int64_t signedWord : words) {
            const auto word = static_cast<uint64_t>(signedWord);
            int offset = 0;
            if (carryBits_ > 0 && done_ < volume_) {  // an index begun in the word before
                offset = bits_ - carryBits_;
                Place(carry_ | ((word & ((uint64_t{1} << offset) - 1)) << carryBits_));
            }
            carryBits_ = 0;
            for (; offset + bits_ <= 64 && done_ < volume_; offset += bits_) Place((word >> offset) & mask_);
            if (offset < 64) {
                carry_ = word >> offset;
                carryBits_ = 64 - offset;
            }
        }
    }

  private:
    void Place(uint64_t index) {
        if (index >= region_.entries)
            throw FormatError("a block state of " + RegionNamed(name_) + " refers to palette entry " +
                              std::to_string(index) + " of " + std::to_string(region_.entries));
        const Vector3i at = offset_ + Vector3i(x_, y_, z_);
        model_.cells[model_.Index(at.x, at.y, at.z)] = static_cast<int32_t>(region_.firstEntry + index);
        ++done_;
        if (++x_ < region_.size.x) return;
        x_ = 0;
        if (++z_ < region_.size.z) return;
        z_ = 0;
        ++y_;
    }

    ForeignModel& model_;
    const Region& region_;
    const Vector3i offset_;
    const std::string name_;
    const int bits_;
    const uint64_t mask_;
    const size_t volume_;
    uint64_t carry_ = 0;  // the low bits of an index that runs on into the next word
    int carryBits_ = 0;
    size_t done_ = 0;
    int x_ = 0, y_ = 0, z_ = 0;
};

class LitematicReader {
  public:
    explicit LitematicReader(const ModelBytes& bytes) : document_(bytes, formats::nbt::kJavaEdition, true) {}

    ForeignModel Read() {
        document_.Walk([&](StreamReader& reader, std::string_view name) {
            if (name != "Regions" || sawRegions_) return reader.Skip();
            sawRegions_ = true;
            ForEachEntry(reader, [&](std::string_view region) { ReadRegion(reader, std::string(region)); });
        });
        if (!sawRegions_) ThrowMissing("the schematic", "Regions");
        if (regions_.empty()) throw FormatError("the schematic has no region");
        Vector3i low(INT32_MAX, INT32_MAX, INT32_MAX), high(INT32_MIN, INT32_MIN, INT32_MIN);
        for (const Region& r : regions_) {
            low = {std::min(low.x, r.from.x), std::min(low.y, r.from.y), std::min(low.z, r.from.z)};
            high = {std::max(high.x, r.from.x + r.size.x), std::max(high.y, r.from.y + r.size.y),
                    std::max(high.z, r.from.z + r.size.z)};
        }
        model_.Allocate(high - low, "the schematic's enclosing size");
        low_ = low;
        document_.Walk([&](StreamReader& reader, std::string_view name) {
            if (name != "Regions" || statesWalked_) return reader.Skip();
            statesWalked_ = true;
            size_t next = 0;
            ForEachEntry(reader, [&](std::string_view region) {
                // Only a file changed between the walks can hold other regions now.
                if (next == regions_.size()) throw FormatError("the schematic changed while it was read");
                ReadStates(reader, regions_[next++], region);
            });
        });
        return std::move(model_);
    }

  private:
    void ReadRegion(StreamReader& reader, const std::string& name) {
        std::optional<Vector3i> position, size;
        const size_t firstEntry = model_.palette.size();
        bool paletteRead = false, statesSeen = false;
        ForEachEntry(reader, [&](std::string_view tag) {
            if (tag == "Position") {
                position = ReadXyz(reader, tag);
            } else if (tag == "Size") {
                size = ReadXyz(reader, tag);
            } else if (tag == "BlockStatePalette") {
                const size_t count = reader.EnterList(TagType::Compound);
                for (size_t i = 0; i < count; ++i) AddJavaPaletteEntry(reader, paletteBudget_);
                paletteRead = true;
            } else {
                statesSeen = statesSeen || tag == "BlockStates";
                reader.Skip();  // the block states come in the second walk
            }
        });
        if (!position) ThrowMissing(RegionNamed(name).c_str(), "Position");
        if (!size) ThrowMissing(RegionNamed(name).c_str(), "Size");
        if (!paletteRead) ThrowMissing(RegionNamed(name).c_str(), "BlockStatePalette");
        if (!statesSeen) ThrowMissing(RegionNamed(name).c_str(), "BlockStates");
        Region region = BoxOf(*position, *size, name);
        region.firstEntry = firstEntry;
        region.entries = model_.palette.size() - firstEntry;
        if (region.entries == 0) throw FormatError(RegionNamed(name) + " has an empty palette");
        regions_.push_back(region);
    }

    void ReadStates(StreamReader& reader, const Region& region, std::string_view regionName) {
        const std::string name(regionName);
        ForEachEntry(reader, [&](std::string_view tag) {
            if (tag != "BlockStates") return reader.Skip();
            PackedStates states(model_, region, region.from - low_, name);
            const size_t words = reader.EnterArray(TagType::LongArray);
            if (words != states.WordsNeeded())
                throw FormatError(RegionNamed(name) + " holds " + std::to_string(words) +
                                  " words of block states where its size needs " +
                                  std::to_string(states.WordsNeeded()));
            int64_t run[4096];
            for (size_t left = words; left > 0;) {
                const size_t step = std::min(left, std::size(run));
                reader.ReadNumbers(std::span<int64_t>(run, step));
                states.Take({run, step});
                left -= step;
            }
        });
    }

    ModelDocument document_;
    ForeignModel model_;
    PaletteBudget paletteBudget_{model_.palette};
    std::vector<Region> regions_;
    Vector3i low_;
    bool sawRegions_ = false, statesWalked_ = false;
};

}  // namespace

ForeignModel ReadLitematic(const ModelBytes& bytes) {
    return LitematicReader(bytes).Read();
}

}  // namespace importing
