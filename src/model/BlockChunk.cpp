/*
 * Stores one box of cells as a byte array and turns it into the meshes that drawing, collision and
 * exports use. An edit writes one byte and sets `modified`; LateUpdate then rebuilds once, however
 * many cells changed. Cell storage and shades are created together by the first filled cell and
 * dropped together by Clear, so readers take a null array as all Clear. Size and Origin must be
 * set before that first write, because the allocation, the cell index and the shade grid are
 * derived from them.
 */
#include "model/BlockChunk.h"

#include <cstring>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/BlockMatrix.h"
#include "model/BlockMesh.h"

void BlockChunk::RegisterTemplate() {
    // Each GenerateChunks call comes through here, so later calls find the template registered.
    if (engine::Templates::Has(kTemplateName)) return;
    engine::Templates::Register(kTemplateName, [](engine::GameObject& object) {
        object.AddComponent<engine::MeshFilter>();
        object.AddComponent<engine::MeshCollider>();
        object.AddComponent<engine::MeshRenderer>();
        // Added last, so that the three components Awake looks up are already on the object.
        object.AddComponent<BlockChunk>();
    });
}

void BlockChunk::Awake() {
    filter_ = gameObject().GetComponent<engine::MeshFilter>();
    collider_ = gameObject().GetComponent<engine::MeshCollider>();
    renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->name = "Block chunk mesh";
    faceMesh_ = std::make_shared<engine::Mesh>();
    faceMesh_->name = "Block chunk faces";
    // The renderer keeps its own copy of what only drawing reads; the chunk writes it again on request.
    mesh_->rebuildDrawnAttributes = [this](engine::Mesh& mesh) { WriteDisplayedMesh(mesh); };
    if (filter_) filter_->mesh = mesh_;
    if (collider_) collider_->SetSharedMesh(mesh_);
    if (renderer_) renderer_->castShadows = renderer_->receiveShadows = true;
    BlockMesh::Initialize();
}

// The callback set in Awake captures a raw `this`, so it must be cut before the chunk is gone.
BlockChunk::~BlockChunk() {
    if (mesh_) mesh_->rebuildDrawnAttributes = nullptr;  // the mesh may outlive the chunk in other hands
}

void BlockChunk::LateUpdate() {
    // While the matrix defers meshes the flag stays set, so a pending rebuild is kept rather than
    // lost.
    if (modified && !(ParentBlockMatrix && ParentBlockMatrix->DeferMeshes)) RefreshMesh();
}

ColorCode BlockChunk::GetColorCode(int x, int y, int z, bool absoluteCoordinates) const {
    if (absoluteCoordinates) MakeLocalCoordinates(x, y, z);
    if (!blocks || !WithinBounds(x, y, z, false)) return ColorCode::Clear;
    return static_cast<ColorCode>(blocks[Index(x, y, z)]);
}

// One memcpy is enough because z is the innermost index. Nothing is checked here: the caller keeps
// the whole run inside the chunk.
void BlockChunk::ReadRow(int x, int y, int z, int count, uint8_t* out) const {
    if (blocks)
        std::memcpy(out, &blocks[Index(x, y, z)], static_cast<size_t>(count));
    else
        std::memset(out, 0, static_cast<size_t>(count));
}

void BlockChunk::SetColorCode(int x, int y, int z, ColorCode colorCode, bool absoluteCoordinates) {
    if (absoluteCoordinates) MakeLocalCoordinates(x, y, z);
    if (!WithinBounds(x, y, z, false)) return;
    // Writing the same code again costs no rebuild, and writing Clear into an empty chunk
    // allocates nothing.
    if (GetColorCode(x, y, z, false) == colorCode) return;
    if (!blocks) {
        blocks = std::make_unique<uint8_t[]>(CellCount());  // zero is Clear
        BuildColorModifiers();
    }
    blocks[Index(x, y, z)] = static_cast<uint8_t>(colorCode);
    modified = true;
    // An inner cell has all its face neighbours in this chunk, so the rebuild requested above
    // covers it.
    if (!OnEdge(x, y, z, false) || !ParentBlockMatrix) return;

    // A face across the chunk border may have appeared or vanished: refresh the neighbour chunk, but only
    // when its cell there is filled (an empty cell has no face to change).
    int ax = x, ay = y, az = z;
    MakeAbsoluteCoordinates(ax, ay, az);
    const BlockMatrix& m = *ParentBlockMatrix;
    const int local[3] = {x, y, z};
    // On each axis, a cell at the low or high border looks one step outside. With Origin.x 16,
    // local x 0 checks absolute x 15, the last cell of the previous chunk.
    for (int axis = 0; axis < 3; ++axis) {
        Vector3i down(ax, ay, az), up(ax, ay, az);
        down[axis] -= 1;
        up[axis] += 1;
        // Matrices adjoin their sibling along y only, so just that axis may read across the seam.
        const bool sibling = axis == 1;
        if (local[axis] == 0 && m.GetActive(down, sibling))
            ParentBlockMatrix->ForceRefreshChunkWithBlockOnNextUpdate(down.x, down.y, down.z);
        else if (local[axis] == Size[axis] - 1 && m.GetActive(up, sibling))
            ParentBlockMatrix->ForceRefreshChunkWithBlockOnNextUpdate(up.x, up.y, up.z);
    }
}

void BlockChunk::Clear() {
    // An already empty chunk has nothing to redraw, so it is not marked.
    if (!blocks) return;
    blocks.reset();
    blockColorModifiers.reset();
    modified = true;
}

bool BlockChunk::WithinBounds(int x, int y, int z, bool absoluteCoordinates) const {
    if (absoluteCoordinates) MakeLocalCoordinates(x, y, z);
    return x >= 0 && y >= 0 && z >= 0 && x < Size.x && y < Size.y && z < Size.z;
}

bool BlockChunk::OnEdge(int x, int y, int z, bool absoluteCoordinates) const {
    if (absoluteCoordinates) MakeLocalCoordinates(x, y, z);
    // A cell outside the chunk is never on its edge. The test uses Size, not MaxSize, because the
    // last chunk on an axis may be shorter.
    if (!WithinBounds(x, y, z, false)) return false;
    return x == 0 || y == 0 || z == 0 || x == Size.x - 1 || y == Size.y - 1 || z == Size.z - 1;
}

// Only sets the fields; existing storage is not resized or moved, so call it while the chunk has
// no blocks.
void BlockChunk::SetSizeAndOrigin(const Vector3i& size, const Vector3i& origin) {
    Size = size;
    Origin = origin;
}

void BlockChunk::BuildColorModifiers() {
    blockColorModifiers = std::make_unique<float[]>(CellCount());
    // The shades are random and drawn anew whenever storage is allocated, so a chunk cleared and
    // refilled looks slightly different.
    for (int i = 0; i < CellCount(); ++i) blockColorModifiers[i] = engine::Random::Range(0.9f, 1.0f);
    // The same shades as bytes, x fastest, as the vertex colours of per-face meshes reach the renderer.
    engine::CellGrid& grid = *cellGrid_;
    grid.origin = {Origin.x, Origin.y, Origin.z};
    grid.size = {Size.x, Size.y, Size.z};
    grid.shades.resize(static_cast<size_t>(CellCount()));
    // The grid's order is the reverse of Index: in a full chunk, cell (1, 0, 0) is byte 1 here but
    // element 256 of the float array. Adding 0.5 rounds to nearest: 0.95 gives 242.75, stored as
    // 242.
    size_t i = 0;
    for (int z = 0; z < Size.z; ++z)
        for (int y = 0; y < Size.y; ++y)
            for (int x = 0; x < Size.x; ++x)
                grid.shades[i++] = static_cast<uint8_t>(blockColorModifiers[Index(x, y, z)] * 255.0f + 0.5f);
    grid.MarkChanged();
}

BlockChunk::SubMeshKinds BlockChunk::WriteDisplayedMesh(engine::Mesh& mesh) const {
    // A chunk without a matrix displays merged faces.
    const bool merged = !ParentBlockMatrix || ParentBlockMatrix->MergeDisplayedFaces;
    return merged ? WriteMergedMesh(mesh) : WriteFaceMesh(mesh);
}

void BlockChunk::RefreshMesh() {
    // The order of the returned roles is the order of the sub-meshes, and the materials and mask
    // bits below rely on it.
    const SubMeshKinds kinds = WriteDisplayedMesh(*mesh_);
    if (collider_) {
        // Re-giving the mesh makes the collider rebuild its shape on the next cast.
        collider_->SetSharedMesh(nullptr);
        collider_->SetSharedMesh(mesh_);
    }
    if (renderer_) {
        renderer_->materials.clear();
        // The loop only sets bits, so both masks must start at zero. Bit s stands for sub-mesh s:
        // cell-grid roles at 0 and 2 give 0b101.
        renderer_->cellGridSubMeshes = renderer_->solidSubMeshes = 0;
        for (int s = 0; s < kinds.count; ++s) {
            const SubMeshRole& role = kinds.roles[s];
            renderer_->materials.push_back(role.transparent ? TransparentMaterial : DefaultMaterial);
            renderer_->cellGridSubMeshes |= uint32_t{role.cells} << s;
            renderer_->solidSubMeshes |= uint32_t{role.solid} << s;
        }
        // The grid is handed over only when some sub-mesh is drawn with it.
        renderer_->cellGrid = renderer_->cellGridSubMeshes ? cellGrid_ : nullptr;
    }
    // Cleared here rather than in LateUpdate, so a forced instant refresh also cancels the pending
    // one.
    modified = false;
}

void BlockChunk::RefreshFaceMesh() {
    WriteFaceMesh(*faceMesh_);
}

void BlockChunk::ReleaseFaceMesh() {
    engine::Mesh::Data data = faceMesh_->BeginEdit();
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    for (auto* list : {&data.vertices, &data.normals}) std::vector<engine::Vector3>().swap(*list);
    std::vector<engine::Vector2>().swap(data.uv);
    std::vector<engine::Color>().swap(data.colors);
    std::vector<std::vector<uint32_t>>().swap(data.subMeshes);
    faceMesh_->EndEdit();
}

float BlockChunk::ColorModifier(int x, int y, int z) const {
    // Takes local coordinates and does not check them.
    return blockColorModifiers ? blockColorModifiers[Index(x, y, z)] : 1.0f;
}
