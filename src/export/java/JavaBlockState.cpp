/*
 * Spells a kind's block state from its palette entry, as command text or as NBT, with the
 * properties in the same order in both.
 */
#include "export/java/JavaBlockState.h"

#include "model/Palette.h"

namespace ExporterImporter {

std::string JavaBlockStateText(ColorCode colorCode) {
    const MinecraftBlockType& type = Palette::Instance()->GetMinecraftBlockType(colorCode);
    std::string text = type.Name;
    // The first property opens the bracket, so a kind without properties stays a bare name.
    for (size_t i = 0; i < type.Properties.size(); ++i)
        text += (i == 0 ? "[" : ",") + type.Properties[i].Name + "=" + type.Properties[i].Value;
    if (!type.Properties.empty()) text += "]";
    return text;
}

// The caller has already begun the compound, as an element of a list; the last EndCompound closes
// it.
void PutJavaPaletteEntry(formats::nbt::Encoder& e, ColorCode colorCode) {
    using formats::nbt::TagType;
    const MinecraftBlockType& type = Palette::Instance()->GetMinecraftBlockType(colorCode);
    e.BeginNamed(TagType::String, "Name");
    e.PutString(type.Name);
    if (!type.Properties.empty()) {
        e.BeginNamed(TagType::Compound, "Properties");
        for (const MinecraftBlockType::Property& property : type.Properties) {
            e.BeginNamed(TagType::String, property.Name);
            e.PutString(property.Value);
        }
        e.EndCompound();
    }
    e.EndCompound();
}

}  // namespace ExporterImporter
