#pragma once
// The mesh file writers, fed the corners one batch (one mesh) at a time so that an export of any size
// holds only the batch in hand: opened with the number of triangles to come (every header that states it
// is written first), then Add for each batch, then Finish, which writes what follows the triangles and
// renames the file into place. Destroyed before Finish, a writer leaves nothing behind.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/Math.h"
#include "formats/Errors.h"

namespace ExporterImporter {

class MeshFileWriter {
  public:
    virtual ~MeshFileWriter() = default;
    // Whole triangles (three corners each); `colors` one per corner for the formats that carry them.
    virtual void Add(std::span<const engine::Vector3> vertices, std::span<const engine::Color> colors) = 0;
    virtual void Finish() = 0;
};

// The coloured formats' check of a batch; `format` names the export ("an OBJ").
inline void CheckOneColorPerCorner(std::span<const engine::Vector3> vertices,
                                   std::span<const engine::Color> colors, const char* format) {
    if (colors.size() != vertices.size())
        throw formats::FormatError(std::string(format) +
                                   " export needs one colour per corner: " + std::to_string(colors.size()) +
                                   " colours for " + std::to_string(vertices.size()) + " corners");
}

// Each throws formats::FormatError when the format cannot hold that many triangles, formats::IOError
// when the file cannot be created.
std::unique_ptr<MeshFileWriter> OpenBinarySTL(const std::filesystem::path& path, size_t triangles);
std::unique_ptr<MeshFileWriter> OpenASCIISTL(const std::filesystem::path& path, size_t triangles);
std::unique_ptr<MeshFileWriter> OpenOBJ(const std::filesystem::path& path, size_t triangles);
std::unique_ptr<MeshFileWriter> OpenPLY(const std::filesystem::path& path, size_t triangles);

// One batch of corners as a whole file through `open` (OpenOBJ, OpenPLY, ...); false when the corners make
// no whole triangles. A batch the writer refuses leaves no file.
inline bool SaveOneBatch(std::unique_ptr<MeshFileWriter> (*open)(const std::filesystem::path&, size_t),
                         const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
                         std::span<const engine::Color> colors) {
    if (vertices.size() % 3 != 0) return false;
    const auto writer = open(path, vertices.size() / 3);
    writer->Add(vertices, colors);
    writer->Finish();
    return true;
}

}  // namespace ExporterImporter
