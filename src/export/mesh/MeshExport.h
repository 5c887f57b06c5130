#pragma once
// The mesh exporters: binary and ASCII STL, OBJ with vertex colours and ASCII PLY with vertex colours.
// The editor hands them its displayed meshes (block chunks, freeform tubes); the command line hands them
// the meshes of a loaded creation. Every file is written under a temporary name and renamed into place
// when complete, so a failure leaves no half-written file; errors are formats::IOError and
// formats::FormatError. The whole exports stream: the corners of one mesh at a time are placed and
// written, so an export holds far less than its file.
//
// All writers flip the handedness on output: a corner e is written as (e.x, e.y, -e.z) and each
// triangle's corners in reverse order.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "export/mesh/MeshCorners.h"
#include "storage/Database.h"

namespace ExporterImporter {

// --- Writers of gathered corners. Each writes nothing and returns false when the number of corners is
// not a multiple of 3. OBJ and PLY need one colour per corner (a FormatError otherwise).
bool SaveBinarySTL(const std::filesystem::path& path, std::span<const engine::Vector3> vertices);
bool SaveASCIISTL(const std::filesystem::path& path, std::span<const engine::Vector3> vertices);
bool SaveOBJWithColors(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
                       std::span<const engine::Color> colors);
bool SavePLY(const std::filesystem::path& path, std::span<const engine::Vector3> vertices,
             std::span<const engine::Color> colors);

// --- Whole exports to a chosen path (gather, place, write).
// `farrowby`: turned for the print-ordering service.
void WriteSTL(const std::filesystem::path& path, std::span<const MeshToExport> meshes, bool binary,
              bool farrowby);
void WriteOBJ(const std::filesystem::path& path, std::span<const MeshToExport> meshes);
void WritePLY(const std::filesystem::path& path, std::span<const MeshToExport> meshes);

// --- The app's exports: into the temporary cache folder (created when missing) as the safe form of the
// creation's name (or "New Creation") + extension, replacing a file of that name. Return the path.
std::string ExportToSTL(std::span<const MeshToExport> meshes, bool binary,
                        const std::optional<Database::MetaData>& md, bool farrowby);
std::string ExportToOBJ(std::span<const MeshToExport> meshes, const std::optional<Database::MetaData>& md);
std::string ExportToPLY(std::span<const MeshToExport> meshes, const std::optional<Database::MetaData>& md);

// The same from scene objects (see MeshesOfObjects); `colorOf` colours meshes without vertex colours.
std::string ExportToSTL(std::span<engine::GameObject* const> objects, bool binary,
                        const std::optional<Database::MetaData>& md, bool farrowby);
std::string ExportToOBJ(std::span<engine::GameObject* const> objects,
                        const std::optional<Database::MetaData>& md, const ObjectColor& colorOf = {});
std::string ExportToPLY(std::span<engine::GameObject* const> objects,
                        const std::optional<Database::MetaData>& md, const ObjectColor& colorOf = {});

}  // namespace ExporterImporter
