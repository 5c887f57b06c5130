#pragma once
// The cube of cells of a creation (or of the ground, or of a floating preview), cut into chunks of at
// most 16 cells per axis. Reads outside return Clear and writes outside are ignored. The object sits at
// (-1,-1,-1) + origin * 2 / size and is scaled by 2 / size, so the cells fill the cube -1..1.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/MeshRenderer.h"
#include "model/ColorCode.h"
#include "model/Vector3i.h"

class BlockChunk;

class BlockMatrix : public engine::Component {
  public:
    // The matrix continued across the bottom (main matrix) or the top (ground matrix).
    BlockMatrix* SiblingBlockMatrix = nullptr;
    bool IsGround = false;
    // The chunks build no displayed meshes in a frame. The command line's mesh exports open a creation so:
    // they build each chunk's faces when they come to it (BlockChunk::RefreshFaceMesh), as every export
    // does, and nothing else.
    bool DeferMeshes = false;
    // The chunks display merged faces (fewer, larger quads); false displays one quad per visible face, as
    // the exports lay them out: the reference the picture tests and the frame benchmarks compare with.
    bool MergeDisplayedFaces = true;
    std::shared_ptr<engine::Material> defaultMaterial;
    std::shared_ptr<engine::Material> transparentMaterial;

    void Awake() override;

    int Size() const { return size; }
    // Replaces every chunk (removed at the end of the frame); all cells are lost.
    void SetSize(int value);
    const Vector3i& Origin() const { return origin; }
    void SetOrigin(const Vector3i& value);

    void GenerateChunks();
    void Rescale();
    void ResetPositionAndRotation();

    // The cell under a point given in world orientation around the creation.
    Vector3i WorldToLocalPosition(const engine::Vector3& position) const;
    bool WithinBounds(int x, int y, int z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < size && y < size && z < size;
    }
    bool WithinBounds(const Vector3i& p) const { return WithinBounds(p.x, p.y, p.z); }
    // Chunk indices truncate toward zero, so -1 maps to chunk 0; nullptr beyond the last chunk.
    BlockChunk* GetChunkForPosition(int x, int y, int z) const;
    int ChunkCountPerAxis() const { return chunkCount_; }
    BlockChunk* GetChunk(int cx, int cy, int cz) const;

    void SetColorCode(int x, int y, int z, ColorCode colorCode);
    void SetColorCode(const Vector3i& p, ColorCode colorCode) { SetColorCode(p.x, p.y, p.z, colorCode); }
    // With `includeSiblingMatrix`, the row just below a main matrix (or just above a ground matrix)
    // continues into the sibling; everything else outside reads Clear.
    ColorCode GetColorCode(int x, int y, int z, bool includeSiblingMatrix = false) const;
    ColorCode GetColorCode(const Vector3i& p, bool includeSiblingMatrix = false) const {
        return GetColorCode(p.x, p.y, p.z, includeSiblingMatrix);
    }
    bool GetActive(int x, int y, int z, bool includeSiblingMatrix = false) const {
        return GetColorCode(x, y, z, includeSiblingMatrix) != ColorCode::Clear;
    }
    bool GetActive(const Vector3i& p, bool includeSiblingMatrix = false) const {
        return GetActive(p.x, p.y, p.z, includeSiblingMatrix);
    }

    // The codes of `count` cells along z from (x, y, z) on, as GetColorCode gives them one by one, into
    // `out`: the mesher's way to copy a chunk and its surroundings.
    void ReadRow(int x, int y, int z, int count, uint8_t* out, bool includeSiblingMatrix = false) const;

    // Drops every chunk's cells; chunks, size and origin stay.
    void Clear();
    void ForceInstantRefreshMeshes();
    void ForceRefreshChunkWithBlockOnNextUpdate(int x, int y, int z);
    std::vector<std::shared_ptr<engine::Mesh>> GetMeshes() const;

  private:
    int size = 10;
    Vector3i origin;
    int chunkCount_ = 0;
    std::vector<BlockChunk*> chunks;  // [cx][cy][cz], owned by the scene as child objects
};
