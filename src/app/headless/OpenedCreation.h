#pragma once
// A creation folder opened for the command line the way every scene opens a creation: into an editor
// scene of its own (no window) through the editor's Load, so the block grid, the tubes and the name are
// exactly what the app would show, and every export and report reads them from there. Entries of the
// creation file outside the build volume are not in the grid, so nothing reports or exports them.
#include <cstdint>
#include <filesystem>
#include <memory>

class Editor;

namespace app {

class EditorScene;
class PicturesSkipped;

class OpenedCreation {
  public:
    // The shared random generator is seeded with this before the blocks are written, so one folder
    // always gives the same cell shades (and so the same vertex colours and pictures).
    static constexpr uint32_t kShadeSeed = 0;

    // Whether the chunk meshes are built: what reads only cells (structure, function and world exports,
    // reports) skips them, which at the largest sizes saves most of the time and memory. OnDemand lays
    // the scene out as Build does (tubes, ground) but leaves each chunk's mesh to be built when a mesh
    // export comes to it and freed after, so that the export holds one chunk's mesh at a time.
    enum class Meshes { Build, Skip, OnDemand };

    // Throws formats::IOError when the folder holds no creation file, and formats::FormatError when it
    // cannot be read or its build size is not 1 to BlockEditor::kMaxBuildSize. With Meshes::Build the
    // chunk meshes are built and the ground laid before it returns; with Meshes::OnDemand the ground.
    // Only a creation that is drawn (Meshes::Build: a render) reads the fonts and the interface's pictures.
    explicit OpenedCreation(const std::filesystem::path& folder, Meshes meshes = Meshes::Build);
    ~OpenedCreation();
    OpenedCreation(const OpenedCreation&) = delete;
    OpenedCreation& operator=(const OpenedCreation&) = delete;

    EditorScene& scene() const { return *scene_; }
    ::Editor& editor() const;
    // The folder as given, for packing it whole.
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<PicturesSkipped> skipped_;  // while an undrawn creation is built
    std::unique_ptr<EditorScene> scene_;
};

}  // namespace app
