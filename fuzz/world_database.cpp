// libFuzzer target for the Bedrock world reader: the input is the files of a world's LevelDB database
// ("db/"), one after another, each a one-byte name length, the name, a four-byte little-endian size and
// the bytes; the box of the first two by two chunks, the whole height of a world, is read from it. Any
// input must be refused with a FormatError or read into a model whose every cell is empty or a palette
// index. Seeds: databases written by leveldb-zlib (the game's LevelDB, zlib tables and logs), by stock
// LevelDB and by our world store, packed this way.
#include <cstdint>
#include <cstdlib>
#include <map>

#include "ModelReaderCheck.h"
#include "formats/Errors.h"
#include "formats/RandomAccess.h"
#include "import/world/WorldReaders.h"

namespace {

class PackedFiles final : public formats::worlddb::DatabaseFiles {
  public:
    explicit PackedFiles(std::span<const uint8_t> bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t nameLength = bytes[at++];
            if (bytes.size() - at < nameLength + 4) break;
            std::string name(reinterpret_cast<const char*>(&bytes[at]), nameLength);
            at += nameLength;
            const size_t size = size_t{bytes[at]} | size_t{bytes[at + 1]} << 8 | size_t{bytes[at + 2]} << 16 |
                                size_t{bytes[at + 3]} << 24;
            at += 4;
            const size_t taken = std::min(size, bytes.size() - at);
            files_.insert_or_assign(std::move(name), bytes.subspan(at, taken));
            at += taken;
        }
    }
    std::vector<std::string> List() const override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files_) names.push_back(name);
        return names;
    }
    std::unique_ptr<formats::RandomAccess> Open(const std::string& name) const override {
        const auto it = files_.find(name);
        if (it == files_.end()) throw formats::FormatError("no file " + name);
        return std::make_unique<formats::MemoryAccess>(it->second, name);
    }

  private:
    std::map<std::string, std::span<const uint8_t>> files_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::CheckModelReader(
        [](std::span<const uint8_t> bytes) {
            return importing::ReadBedrockDatabase(std::make_unique<PackedFiles>(bytes),
                                                  importing::WorldBox::Between({0, -64, 0}, {31, 191, 31}));
        },
        data, size);
}
