/*
 * Writes blocks as setblock commands in three layers: encoding to a string, saving that string to
 * a given path, and saving under a fixed name in the cache folder.
 */
#include "export/FunctionExport.h"

#include "export/ExportPaths.h"
#include "export/NumberText.h"
#include "formats/Files.h"

namespace ExporterImporter {

std::string EncodeMCFunction(std::span<const PositionBlock> blocks, int size) {
    // Size 5 gives h = 2, so x 0..4 becomes -2..2; size 4 gives -2..1.
    const int64_t h = size / 2;
    std::string text;
    // The fixed text takes 29 bytes a line, leaving 7 for three numbers; longer lines just make
    // the string grow.
    text.reserve(blocks.size() * 36);
    for (const PositionBlock& block : blocks) {
        const Vector3i& p = block.Position();
        text += "setblock ~";
        exporting::AppendNumber(text, p.x - h);
        text += " ~";
        exporting::AppendNumber(text, int64_t{p.y});
        text += " ~";
        exporting::AppendNumber(text, p.z - h);
        text += " diamond_block\n";
    }
    return text;
}

void WriteFunctionFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size) {
    const std::string text = EncodeMCFunction(blocks, size);
    formats::WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string ExportToMCFunction(std::span<const PositionBlock> blocks, int size) {
    const std::string path = exporting::CacheFilePath("temp.mcfunction");
    WriteFunctionFile(path, blocks, size);
    return path;
}

}  // namespace ExporterImporter
