#pragma once
// Up to 16 x 16 x 16 cells of a BlockMatrix, on its own child object with a mesh, a collider and a
// renderer. Cell storage is allocated with the first block; the mesh is rebuilt in the frame after any
// change. The displayed mesh (shared with the collider) merges coplanar faces of one kind and one corner
// shading into larger quads (MergedMeshing.cpp), leaves in sub-meshes of their own; once the renderer has
// it, only its positions and indices stay (the colliders'). The mesh exports get one quad per visible face,
// built on request (Meshing.cpp).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/CellGrid.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/MeshRenderer.h"
#include "model/ColorCode.h"
#include "model/Vector3i.h"

class BlockMatrix;

class BlockChunk : public engine::Component {
  public:
    static constexpr int MaxSize = 16;
    // The object template every chunk is instantiated from.
    static constexpr const char* kTemplateName = "Block Chunk";
    static void RegisterTemplate();

    Vector3i Size{MaxSize, MaxSize, MaxSize};
    Vector3i Origin;
    BlockMatrix* ParentBlockMatrix = nullptr;
    std::shared_ptr<engine::Material> DefaultMaterial;
    std::shared_ptr<engine::Material> TransparentMaterial;

    void Awake() override;
    ~BlockChunk() override;
    void LateUpdate() override;

    ColorCode GetColorCode(int x, int y, int z, bool absoluteCoordinates) const;
    bool GetActive(int x, int y, int z, bool absoluteCoordinates) const {
        return GetColorCode(x, y, z, absoluteCoordinates) != ColorCode::Clear;
    }
    void SetColorCode(int x, int y, int z, ColorCode colorCode, bool absoluteCoordinates);
    // Copies the codes of `count` cells along z from local (x, y, z) on, all inside the chunk, to `out`.
    void ReadRow(int x, int y, int z, int count, uint8_t* out) const;
    void Clear();
    bool WithinBounds(int x, int y, int z, bool absoluteCoordinates) const;
    bool OnEdge(int x, int y, int z, bool absoluteCoordinates) const;
    void MakeLocalCoordinates(int& x, int& y, int& z) const { x -= Origin.x, y -= Origin.y, z -= Origin.z; }
    void MakeAbsoluteCoordinates(int& x, int& y, int& z) const {
        x += Origin.x, y += Origin.y, z += Origin.z;
    }
    void SetSizeAndOrigin(const Vector3i& size, const Vector3i& origin);
    void ForceRefreshOnNextUpdate() { modified = true; }
    void ForceInstantRefresh() { RefreshMesh(); }
    void BuildColorModifiers();
    // Rebuilds the displayed mesh, its collider and materials now, and clears `modified`.
    void RefreshMesh();
    // One quad per visible face, in the layout the mesh exports write: built into faceMesh() on request
    // and freed after, so that an export holds one chunk's faces at a time.
    void RefreshFaceMesh();
    void ReleaseFaceMesh();
    // The faces RefreshFaceMesh would build now (two triangles each), without building them.
    size_t CountFaces() const;

    bool modified = false;
    bool HasBlocks() const { return blocks != nullptr; }
    // Shade factor of a local cell, in [0.9, 1.0]; 1 when the chunk has no storage.
    float ColorModifier(int x, int y, int z) const;
    // The displayed mesh.
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<engine::Mesh>& faceMesh() const { return faceMesh_; }
    // The shades of the cells in the form the renderer reads them beside a merged mesh.
    std::shared_ptr<const engine::CellGrid> cellGrid() const { return cellGrid_; }

  private:
    // What each sub-mesh a rebuild made holds, in order: drawn with the cell grid (merged faces), free of
    // cut-out texels (no leaves: drawn without the alpha test), in the transparent pass.
    struct SubMeshRole {
        bool cells = false, solid = false, transparent = false;
    };
    struct SubMeshKinds {
        SubMeshRole roles[5];
        int count = 0;
        void Add(SubMeshRole role) { roles[count++] = role; }
    };
    // Rebuild `mesh` in place: one quad per face, merged faces, or whichever the matrix displays.
    SubMeshKinds WriteFaceMesh(engine::Mesh& mesh) const;
    SubMeshKinds WriteMergedMesh(engine::Mesh& mesh) const;
    SubMeshKinds WriteDisplayedMesh(engine::Mesh& mesh) const;

    int Index(int x, int y, int z) const { return (x * Size.y + y) * Size.z + z; }
    int CellCount() const { return Size.x * Size.y * Size.z; }

    std::unique_ptr<uint8_t[]> blocks;  // ColorCode values, x outermost, z innermost
    std::unique_ptr<float[]> blockColorModifiers;
    std::shared_ptr<engine::Mesh> mesh_;
    std::shared_ptr<engine::Mesh> faceMesh_;
    std::shared_ptr<engine::CellGrid> cellGrid_ = std::make_shared<engine::CellGrid>();
    engine::MeshFilter* filter_ = nullptr;
    engine::MeshCollider* collider_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
};
