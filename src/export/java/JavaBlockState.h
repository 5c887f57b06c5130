#pragma once
// A kind's Java Edition block state as the game writes it in text: "minecraft:oak_log[axis=y]", the
// properties in the block table's order. Schematic palettes and commands use this form; structure files
// hold the same state as NBT.
#include <string>

#include "formats/nbt/Encoder.h"

#include "model/ColorCode.h"

namespace ExporterImporter {

std::string JavaBlockStateText(ColorCode colorCode);

// The compound a structure or Litematica palette holds for a kind: "Name" and, when the kind has
// properties, "Properties" of String tags; closed.
void PutJavaPaletteEntry(formats::nbt::Encoder& e, ColorCode colorCode);

}  // namespace ExporterImporter
