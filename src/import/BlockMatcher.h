#pragma once
// Which of our kinds a block of another program's file becomes: a Java Edition or Bedrock name of the
// block table (orientation and other properties ignored) maps to its kind; anything else goes to the kind
// whose export colour is nearest the block's colour. A voxel file gives that colour; for an unknown block
// state it is estimated from the words of its name and state values ("red_wool" is red, "spruce_stairs"
// spruce brown), a plain grey when no word is known.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "import/ForeignModel.h"
#include "model/ColorCode.h"

namespace importing {

struct KindMatch {
    enum class How { JavaName, BedrockName, Colour, EstimatedColour };
    ColorCode kind = ColorCode::Clear;  // Clear for air
    How how = How::Colour;
};

KindMatch MatchBlock(const ForeignBlock& block);

// The kind of the export colour nearest 0xRRGGBB (never Clear).
ColorCode NearestColourKind(uint32_t rgb);

// "minecraft:oak_log[axis=y]" or "#A0B0C0": how a palette entry is named in the import summary.
std::string DescribeBlock(const ForeignBlock& block);

}  // namespace importing
