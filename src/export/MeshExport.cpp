/*
 * Turns meshes or scene objects into STL, OBJ and PLY files. The ExportTo functions that take
 * objects reduce them to mesh records with MeshesOfObjects and call the overload for meshes, which
 * derives a path from the metadata, has the matching Write function fill it and returns it. The
 * Write functions gather the triangle corners into one flat list before a file is opened, so a
 * mesh that GatherCorners refuses stops the export with no file begun.
 */
#include "export/MeshExport.h"

#include "export/ExportPaths.h"
#include "storage/FileNames.h"

namespace ExporterImporter {

namespace {

// Missing metadata and metadata without a name both reach MakeFilenameSafe as nullopt. The
// extension is added after that call, so its dot does not go through the cleaning.
std::string PreparedCachePath(const std::optional<Database::MetaData>& md, std::string_view extension) {
    const std::optional<std::string> name = md ? md->name : std::nullopt;
    return exporting::CacheFilePath(Utilities::MakeFilenameSafe(name) + std::string(extension));
}

}  // namespace

void WriteSTL(const std::filesystem::path& path, std::span<const MeshToExport> meshes, bool binary,
              bool farrowby) {
    // STL gets no colours, so a mesh without any is accepted here, while OBJ and PLY throw for it.
    Corners corners = GatherCorners(meshes, Placement::StlObj, false);
    // Turned before saving, so that the facet normals are computed from the turned corners: (1, 2,
    // 3) becomes (-1, -3, -2).
    if (farrowby) RotateForPrintService(corners.vertices);
    binary ? SaveBinarySTL(path, corners.vertices) : SaveASCIISTL(path, corners.vertices);
}

void WriteOBJ(const std::filesystem::path& path, std::span<const MeshToExport> meshes) {
    const Corners corners = GatherCorners(meshes, Placement::StlObj, true);
    SaveOBJWithColors(path, corners.vertices, corners.colors);
}

void WritePLY(const std::filesystem::path& path, std::span<const MeshToExport> meshes) {
    // This placement mirrors both x and z: a placed x of 0.25 becomes 0.75, which is written as
    // 37.5 after the scaling by 50.
    const Corners corners = GatherCorners(meshes, Placement::Ply, true);
    SavePLY(path, corners.vertices, corners.colors);
}

std::string ExportToSTL(std::span<const MeshToExport> meshes, bool binary,
                        const std::optional<Database::MetaData>& md, bool farrowby) {
    const std::string path = PreparedCachePath(md, ".stl");
    WriteSTL(path, meshes, binary, farrowby);
    return path;
}

std::string ExportToOBJ(std::span<const MeshToExport> meshes, const std::optional<Database::MetaData>& md) {
    const std::string path = PreparedCachePath(md, ".obj");
    WriteOBJ(path, meshes);
    return path;
}

std::string ExportToPLY(std::span<const MeshToExport> meshes, const std::optional<Database::MetaData>& md) {
    const std::string path = PreparedCachePath(md, ".ply");
    WritePLY(path, meshes);
    return path;
}

std::string ExportToSTL(std::span<engine::GameObject* const> objects, bool binary,
                        const std::optional<Database::MetaData>& md, bool farrowby) {
    return ExportToSTL(MeshesOfObjects(objects), binary, md, farrowby);
}

std::string ExportToOBJ(std::span<engine::GameObject* const> objects,
                        const std::optional<Database::MetaData>& md, const ObjectColor& colorOf) {
    // The callback's colour is used just for meshes that lack a full set of vertex colours.
    return ExportToOBJ(MeshesOfObjects(objects, colorOf), md);
}

std::string ExportToPLY(std::span<engine::GameObject* const> objects,
                        const std::optional<Database::MetaData>& md, const ObjectColor& colorOf) {
    return ExportToPLY(MeshesOfObjects(objects, colorOf), md);
}

}  // namespace ExporterImporter
