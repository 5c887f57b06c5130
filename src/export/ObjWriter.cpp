// OBJ with vertex colours: "v x y z r g b" lines, one normal line per corner, faces pairing each vertex
// with its triangle's normal.
#include <string>

#include "export/AtomicFileWriter.h"
#include "export/MeshExport.h"
#include "export/NumberText.h"
#include "formats/Errors.h"
#include "model/Utilities.h"

namespace ExporterImporter {

bool SaveOBJWithColors(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
                       std::span<const engine::Color> colors) {
    if (vertices.size() % 3 != 0) return false;
    if (colors.size() != vertices.size())
        throw formats::FormatError(
            "an OBJ export needs one colour per corner: " + std::to_string(colors.size()) + " colours for " +
            std::to_string(vertices.size()) + " corners");
    exporting::AtomicFileWriter file(path);
    file.Write("# Created with Cubeharbor for Minecraft.\n");
    std::string line;
    for (size_t i = 0; i < vertices.size(); ++i) {
        line = "v ";
        exporting::AppendNumbers(line, Flipped(vertices[i]));
        for (int channel = 0; channel < 3; ++channel) {
            line += ' ';
            exporting::AppendNumber(line, colors[i][channel]);
        }
        line += '\n';
        file.Write(line);
    }
    for (size_t i = 0; i < vertices.size(); i += 3) {
        line = "vn ";
        const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                              t2 = Flipped(vertices[i + 2]);
        exporting::AppendNumbers(line, Utilities::CalculateNormal(t0, t2, t1));
        line += '\n';
        for (int repeat = 0; repeat < 3; ++repeat) file.Write(line);
    }
    for (size_t i = 0; i < vertices.size(); i += 3) {
        // 1-based: the corners i+2, i+1, i (reversed), each with the normal line of the last corner.
        const int64_t normal = static_cast<int64_t>(i) + 3;
        line = "f ";
        for (int64_t vertex : {normal, normal - 1, normal - 2}) {
            if (vertex != normal) line += ' ';
            exporting::AppendNumber(line, vertex);
            line += "//";
            exporting::AppendNumber(line, normal);
        }
        line += '\n';
        file.Write(line);
    }
    file.Commit();
    return true;
}

}  // namespace ExporterImporter
