// ASCII PLY: per corner its position, its triangle's normal and an RGBA byte colour; faces list the
// corners reversed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "export/AtomicFileWriter.h"
#include "export/MeshExport.h"
#include "export/NumberText.h"
#include "formats/Errors.h"
#include "model/Utilities.h"

namespace ExporterImporter {

namespace {

// Clamped to 0..1 (NaN to 0), then truncated, so 0.5 becomes 127 and only a full 1.0 becomes 255.
int64_t ColorByte(float channel) {
    const float clamped = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;
    return static_cast<int64_t>(clamped * 255.0f);
}

std::string Header(size_t corners) {
    std::string header =
        "ply\n"
        "format ascii 1.0\n"
        "comment Created with Cubeharbor for Minecraft\n"
        "element vertex ";
    exporting::AppendNumber(header, static_cast<int64_t>(corners));
    header +=
        "\n"
        "property float x\n"
        "property float y\n"
        "property float z\n"
        "property float nx\n"
        "property float ny\n"
        "property float nz\n"
        "property uchar red\n"
        "property uchar green\n"
        "property uchar blue\n"
        "property uchar alpha\n"
        "element face ";
    exporting::AppendNumber(header, static_cast<int64_t>(corners / 3));
    header +=
        "\n"
        "property list uchar int vertex_indices\n"
        "end_header\n";
    return header;
}

}  // namespace

bool SavePLY(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
             std::span<const engine::Color> colors) {
    if (vertices.size() % 3 != 0) return false;
    if (colors.size() != vertices.size())
        throw formats::FormatError(
            "a PLY export needs one colour per corner: " + std::to_string(colors.size()) + " colours for " +
            std::to_string(vertices.size()) + " corners");
    // The face lines index corners as PLY "int".
    if (vertices.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw formats::FormatError("a PLY export holds at most 2147483647 corners, not " +
                                   std::to_string(vertices.size()));
    exporting::AtomicFileWriter file(path);
    file.Write(Header(vertices.size()));
    std::string line;
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const engine::Vector3 t0 = Flipped(vertices[i]), t1 = Flipped(vertices[i + 1]),
                              t2 = Flipped(vertices[i + 2]);
        const engine::Vector3 normal = Utilities::CalculateNormal(t0, t2, t1);
        for (size_t k = i; k < i + 3; ++k) {
            line.clear();
            exporting::AppendNumbers(line, Flipped(vertices[k]));
            line += ' ';
            exporting::AppendNumbers(line, normal);
            for (int channel = 0; channel < 4; ++channel) {
                line += ' ';
                exporting::AppendNumber(line, ColorByte(colors[k][channel]));
            }
            line += '\n';
            file.Write(line);
        }
    }
    for (size_t i = 0; i < vertices.size(); i += 3) {
        const int64_t first = static_cast<int64_t>(i);
        line = "3 ";
        exporting::AppendNumber(line, first + 2);
        line += ' ';
        exporting::AppendNumber(line, first + 1);
        line += ' ';
        exporting::AppendNumber(line, first);
        line += '\n';
        file.Write(line);
    }
    file.Commit();
    return true;
}

}  // namespace ExporterImporter
