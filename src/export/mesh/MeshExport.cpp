/*
 * Exports meshes as STL, OBJ or PLY, either to a given path or to a cache file named after the
 * creation. The object overloads turn scene objects into meshes, the mesh overloads choose the
 * cache path, and the Write functions open a format's writer and stream corners through it. A
 * writer needs the triangle count when it opens, so the meshes are counted first and must not
 * change before streaming ends.
 */
#include "export/mesh/MeshExport.h"

#include "export/ExportPaths.h"
#include "export/mesh/MeshFileWriter.h"
#include "storage/FileNames.h"

namespace ExporterImporter {

namespace {

// Missing metadata and metadata without a name both pass an empty optional on, so they end in the
// same file name.
std::string PreparedCachePath(const std::optional<Database::MetaData>& md, std::string_view extension) {
    const std::optional<std::string> name = md ? md->name : std::nullopt;
    return ExporterImporter::CacheFilePath(Utilities::MakeFilenameSafe(name) + std::string(extension));
}

}  // namespace

namespace {

// Streams the meshes' corners into `writer`, one mesh at a time.
void WriteMeshes(MeshFileWriter& writer, std::span<const MeshToExport> meshes, Placement placement,
                 bool withColors, bool farrowby = false) {
    ForEachMeshCorners(meshes, placement, withColors, [&](Corners& corners) {
        // Turns the batch in place before it is written: (1, 2, 3) becomes (-1, -3, -2). The
        // corners are refilled for each mesh, so no turn is applied twice.
        if (farrowby) RotateForPrintService(corners.vertices);
        writer.Add(corners.vertices, corners.colors);
    });
    // Reached only if every batch went through; an exception skips it, and the unfinished writer
    // leaves no file.
    writer.Finish();
}

}  // namespace

void WriteSTL(const std::filesystem::path& path, std::span<const MeshToExport> meshes, bool binary,
              bool farrowby) {
    const size_t triangles = CountTriangles(meshes);
    const auto writer = binary ? OpenBinarySTL(path, triangles) : OpenASCIISTL(path, triangles);
    // Without colours asked for, meshes that have none are accepted and the writer gets an empty
    // colour list.
    WriteMeshes(*writer, meshes, Placement::StlObj, false, farrowby);
}

void WriteOBJ(const std::filesystem::path& path, std::span<const MeshToExport> meshes) {
    // The temporary writer lives until the end of this statement, so Finish runs before it is
    // destroyed.
    WriteMeshes(*OpenOBJ(path, CountTriangles(meshes)), meshes, Placement::StlObj, true);
}

void WritePLY(const std::filesystem::path& path, std::span<const MeshToExport> meshes) {
    WriteMeshes(*OpenPLY(path, CountTriangles(meshes)), meshes, Placement::Ply, true);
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
    // The temporary mesh list outlives the call that borrows it. No colour callback is needed, as
    // STL is written without colours.
    return ExportToSTL(MeshesOfObjects(objects), binary, md, farrowby);
}

std::string ExportToOBJ(std::span<engine::GameObject* const> objects,
                        const std::optional<Database::MetaData>& md, const ObjectColor& colorOf) {
    return ExportToOBJ(MeshesOfObjects(objects, colorOf), md);
}

std::string ExportToPLY(std::span<engine::GameObject* const> objects,
                        const std::optional<Database::MetaData>& md, const ObjectColor& colorOf) {
    return ExportToPLY(MeshesOfObjects(objects, colorOf), md);
}

}  // namespace ExporterImporter
