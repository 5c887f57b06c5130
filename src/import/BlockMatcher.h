#pragma once
// Which of our kinds a block of another program's file becomes: a Java Edition or Bedrock name of the
// block table (orientation and other properties ignored) maps to its kind, and so does a Bedrock world's
// block named the 1.12-era way with the states of a kind's numeric id and data value ("minecraft:planks"
// with "wood_type" "birch"); anything else goes to the kind
// whose export colour is nearest the block's colour. A voxel file gives that colour; for an unknown block
// state it is estimated from the words of its name and state values ("red_wool" is red, "spruce_stairs"
// spruce brown; states that name a material, "color" or "stone_type", before all), a plain grey when no
// word is known.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "import/ForeignModel.h"
#include "model/ColorCode.h"

namespace importing {

struct KindMatch {
    enum class How { JavaName, BedrockName, LegacyBedrockName, Colour, EstimatedColour };
    ColorCode kind = ColorCode::Clear;  // Clear for air
    How how = How::Colour;
};

KindMatch MatchBlock(const ForeignBlock& block);

// The kind of the export colour nearest 0xRRGGBB (never Clear).
ColorCode NearestColourKind(uint32_t rgb);

// "minecraft:oak_log[axis=y]" or "#A0B0C0": how a palette entry is named in the import summary.
std::string DescribeBlock(const ForeignBlock& block);

}  // namespace importing
