/*
 * Turns a creation's name into one a world can carry and writes it into a world folder. Renaming
 * parses level.dat, replaces one string, encodes the document again and then compares the result
 * with the original bytes. That comparison matters because the last-played time is patched at a
 * fixed offset, which must not move. Both files are written only after all checks have passed.
 */
#include "export/bedrock/WorldName.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/nbt/ModifiedUtf8.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"

namespace ExporterImporter {
namespace {

namespace fs = std::filesystem;
namespace nbt = formats::nbt;

constexpr size_t kHeaderSize = 8;  // storage version, then the length of the rest (int32 LE)
constexpr size_t kMaxLevelDatBytes = 1 << 20;

// Needs at + 3 to be inside `bytes`; callers check the size first. The bytes 10 27 00 00 (hex)
// give 0x2710, or 10000.
uint32_t LittleEndian32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

void PutLittleEndian32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Where the tag name `name` first occurs after the header, or npos.
size_t Find(const std::vector<uint8_t>& bytes, std::string_view name) {
    // A plain byte search that knows nothing of tag structure, so it also matches the same text
    // inside a value.
    const auto at = std::search(bytes.begin() + kHeaderSize, bytes.end(), name.begin(), name.end());
    return at == bytes.end() ? std::string::npos : static_cast<size_t>(at - bytes.begin());
}

bool StartsCharacter(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx. In the pair C3 A9 only C3 counts, so the
    // two bytes make one character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

std::optional<std::string> WorldNameOf(const std::optional<std::string>& creationName) {
    if (!creationName) return std::nullopt;
    std::string name;
    size_t characters = 0;
    for (const char c : *creationName) {
        // Stops at the first byte of character 65, so character 64 keeps all its bytes. Leading
        // blanks count towards the limit, since trimming comes later.
        if (StartsCharacter(c) && ++characters > kMaxWorldNameCharacters) break;
        const auto byte = static_cast<unsigned char>(c);
        name += byte < 0x20 || byte == 0x7f ? ' ' : c;
    }
    const size_t first = name.find_first_not_of(' ');
    // The first test also covers an empty name. Text that is not valid UTF-8 gives no name rather
    // than a repaired one.
    if (first == std::string::npos || !nbt::IsValidUtf8(name)) return std::nullopt;
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void NameWorld(const fs::path& worldFolder, const std::string& name) {
    const fs::path levelDat = worldFolder / "level.dat";
    const std::vector<uint8_t> bytes = formats::ReadFile(levelDat, kMaxLevelDatBytes);
    // The size test must come first, as the length is read from bytes 4 to 7. A file of 2000 bytes
    // has to state 1992.
    if (bytes.size() < kHeaderSize || LittleEndian32(bytes, 4) != bytes.size() - kHeaderSize)
        throw formats::FormatError(levelDat.string() + " has no level.dat header of the right length");
    nbt::ReadOptions options;
    options.format = nbt::kBedrockEdition;
    nbt::Document document = nbt::Read(std::span(bytes).subspan(kHeaderSize), options);
    if (!document.root.Find("LevelName"))
        throw formats::FormatError(levelDat.string() + " holds no LevelName to change");
    document.root.Set("LevelName", nbt::Tag(nbt::String(name)));

    // The header is copied with its old length, which is corrected once the size of the new body
    // is known.
    std::vector<uint8_t> renamed(bytes.begin(), bytes.begin() + kHeaderSize);
    nbt::WriteTo(renamed, document, nbt::kBedrockEdition);
    PutLittleEndian32(renamed, 4, static_cast<uint32_t>(renamed.size() - kHeaderSize));
    // Every byte before the name is as it was, the last-played time among them.
    const size_t nameAt = Find(bytes, "LevelName");
    // A missing "LastPlayed" is refused too: npos is the largest size_t and therefore greater than
    // nameAt.
    if (nameAt == std::string::npos || Find(renamed, "LevelName") != nameAt ||
        !std::equal(bytes.begin() + kHeaderSize, bytes.begin() + static_cast<long>(nameAt),
                    renamed.begin() + kHeaderSize) ||
        Find(bytes, "LastPlayed") > nameAt)
        throw formats::FormatError(levelDat.string() + " does not keep its name after its last-played time");
    formats::WriteFileAtomically(levelDat, renamed);
    formats::WriteFileAtomically(worldFolder / "levelname.txt",
                                 std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
}

}  // namespace ExporterImporter
