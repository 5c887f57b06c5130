#pragma once
// Each kind's block in today's Bedrock Edition, by name and states, as a structure block (.mcstructure)
// stores it. The world export writes the old numeric ids of the block table instead; the game upgrades
// those on load, but a structure file names its palette with current names and a block version.
#include <cstdint>
#include <string>
#include <vector>

#include "model/ColorCode.h"

namespace ExporterImporter {

// The block version stamped on every palette entry: 1.21.40.1, whose names and states these are.
inline constexpr int32_t kBedrockBlockVersion = (1 << 24) | (21 << 16) | (40 << 8) | 1;

struct BedrockState {
    enum class Type : uint8_t { Byte, Int, String };
    std::string name;
    Type type;
    std::string value;  // the decimal number for Byte and Int
};

struct BedrockBlock {
    std::string name;  // "minecraft:oak_log"
    std::vector<BedrockState> states;
};

// Clear is "minecraft:air"; kinds outside the palette give ConcretePink's block, as the palette does.
const BedrockBlock& GetBedrockBlock(ColorCode colorCode);

}  // namespace ExporterImporter
