/*
 * Splits a cube of cells into chunk objects and routes reads, writes and refresh requests to the
 * chunk holding the cell. Coordinates are matrix-wide here; each chunk subtracts its own Origin.
 * The chunk table is a flat array of raw pointers with cx outermost, replaced as a whole when the
 * size changes. Reads may take one step in y into the sibling matrix, which lets faces and shading
 * at the seam between main and ground matrix see the cells on the other side.
 */
#include "model/BlockMatrix.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "model/BlockChunk.h"
#include "model/Geometry.h"

void BlockMatrix::Awake() {
    transform().localPosition = engine::Vector3(-1.0f);
    GenerateChunks();
    Rescale();
}

void BlockMatrix::SetSize(int value) {
    // Without this return, setting the current size again would wipe all cells.
    if (value == size) return;
    size = value;
    engine::Transform& t = transform();
    // Destroyed children stay until the end of the frame, so the child indices hold during the
    // loop. GenerateChunks then refills the table, and no lookup reaches the old chunks.
    for (int i = 0; i < t.childCount(); ++i) gameObject().scene().Destroy(t.GetChild(i).gameObject());
    GenerateChunks();
    Rescale();
}

void BlockMatrix::SetOrigin(const Vector3i& value) {
    origin = value;
    const float s = static_cast<float>(size);
    // One cell is 2 / size wide in the parent's space: at size 10, an origin x of 5 moves the
    // corner from -1 to 0.
    transform().localPosition = engine::Vector3(-1.0f) + engine::Vector3(origin) * 2.0f / s;
}

void BlockMatrix::GenerateChunks() {
    BlockChunk::RegisterTemplate();
    // Division rounded up: 16 cells give 1 chunk, 17 give 2, 40 give 3. Size 0 needs its own case,
    // as the formula would yield 1.
    chunkCount_ = size > 0 ? (size - 1) / BlockChunk::MaxSize + 1 : 0;
    chunks.assign(static_cast<size_t>(chunkCount_) * chunkCount_ * chunkCount_, nullptr);
    const int m = BlockChunk::MaxSize;
    engine::Scene& scene = gameObject().scene();
    for (int cx = 0; m * cx < size; ++cx)
        for (int cy = 0; m * cy < size; ++cy)
            for (int cz = 0; m * cz < size; ++cz) {
                engine::GameObject& object = scene.Instantiate(BlockChunk::kTemplateName, &transform());
                object.name =
                    "Block chunk " + std::to_string(cx) + "-" + std::to_string(cy) + "-" + std::to_string(cz);
                object.layer = gameObject().layer;
                BlockChunk* chunk = object.GetComponent<BlockChunk>();
                // The last chunk on each axis takes what is left: at size 40, chunk 2 starts at 32
                // and is 8 cells long.
                chunk->SetSizeAndOrigin(Vector3i(std::min(m, size - m * cx), std::min(m, size - m * cy),
                                                 std::min(m, size - m * cz)),
                                        Vector3i(m * cx, m * cy, m * cz));
                chunk->ParentBlockMatrix = this;
                chunk->DefaultMaterial = defaultMaterial;
                chunk->TransparentMaterial = transparentMaterial;
                // Must match the index formula in GetChunk.
                chunks[(static_cast<size_t>(cx) * chunkCount_ + cy) * chunkCount_ + cz] = chunk;
            }
}

void BlockMatrix::Rescale() {
    transform().localScale = engine::Vector3(2.0f / static_cast<float>(size));
}

void BlockMatrix::ResetPositionAndRotation() {
    transform().localRotation = engine::kIdentityRotation;
    SetOrigin(Vector3i::zero());
}

Vector3i BlockMatrix::WorldToLocalPosition(const engine::Vector3& position) const {
    const engine::Vector3 local = Utilities::InverseCreationRotation(position);
    // Maps -1..1 to 0..size: at size 10, a coordinate of 0.5 becomes 7.5 before the conversion to
    // integers. The result is not clamped, so points outside the cube give cells out of bounds.
    return Vector3i((local + engine::Vector3(1.0f)) / 2.0f * static_cast<float>(size));
}

BlockChunk* BlockMatrix::GetChunk(int cx, int cy, int cz) const {
    if (cx < 0 || cy < 0 || cz < 0 || cx >= chunkCount_ || cy >= chunkCount_ || cz >= chunkCount_)
        return nullptr;
    // With 3 chunks per axis, (1, 2, 0) is element (1 * 3 + 2) * 3 + 0 = 15.
    return chunks[(static_cast<size_t>(cx) * chunkCount_ + cy) * chunkCount_ + cz];
}

BlockChunk* BlockMatrix::GetChunkForPosition(int x, int y, int z) const {
    const int m = BlockChunk::MaxSize;
    return GetChunk(x / m, y / m, z / m);
}

void BlockMatrix::SetColorCode(int x, int y, int z, ColorCode colorCode) {
    // The check must come first: a slightly negative position would otherwise find chunk 0, and
    // one past the table a null pointer.
    if (!WithinBounds(x, y, z)) return;
    GetChunkForPosition(x, y, z)->SetColorCode(x, y, z, colorCode, true);
}

ColorCode BlockMatrix::GetColorCode(int x, int y, int z, bool includeSiblingMatrix) const {
    if (WithinBounds(x, y, z)) return GetChunkForPosition(x, y, z)->GetColorCode(x, y, z, true);
    if (!includeSiblingMatrix || !SiblingBlockMatrix) return ColorCode::Clear;
    // A main matrix continues at y = -1 into the sibling's top layer, a ground matrix at y = size
    // into the sibling's layer 0. x and z pass unchanged, and the sibling's own bounds check
    // returns Clear where it is smaller.
    int siblingY;
    if (IsGround) {
        if (y != size) return ColorCode::Clear;
        siblingY = 0;
    } else {
        if (y != -1) return ColorCode::Clear;
        siblingY = SiblingBlockMatrix->size - 1;
    }
    // One step only: the sibling never continues into a third matrix.
    return SiblingBlockMatrix->GetColorCode(x, siblingY, z, false);
}

void BlockMatrix::ReadRow(int x, int y, int z, int count, uint8_t* out, bool includeSiblingMatrix) const {
    // x and y are fixed along the row, so they are tested once; only z can enter and leave the
    // cube.
    if (x < 0 || y < 0 || x >= size || y >= size) {
        // Only the row just below a main matrix (or just above a ground matrix) continues into the sibling.
        if (includeSiblingMatrix && SiblingBlockMatrix && y == (IsGround ? size : -1))
            SiblingBlockMatrix->ReadRow(x, IsGround ? 0 : SiblingBlockMatrix->size - 1, z, count, out, false);
        else
            std::memset(out, 0, static_cast<size_t>(count));
        return;
    }
    const int m = BlockChunk::MaxSize;
    // Each pass handles one run that is either outside the cube or within a single chunk. At size
    // 40, z = -1 and count 18 give 1 zero, then 16 cells from chunk 0, then 1 from chunk 1.
    for (int end = z + count; z < end;) {
        if (z < 0 || z >= size) {
            // Below the cube the run stops at z = 0; beyond the far side nothing more can follow,
            // so it takes the rest.
            const int run = z < 0 ? std::min(end, 0) - z : end - z;
            std::memset(out, 0, static_cast<size_t>(run));
            out += run, z += run;
            continue;
        }
        const int run = std::min({end, size, (z / m + 1) * m}) - z;
        // All three coordinates are inside the cube here, so the chunk exists.
        const BlockChunk& chunk = *GetChunk(x / m, y / m, z / m);
        chunk.ReadRow(x % m, y % m, z % m, run, out);
        out += run, z += run;
    }
}

void BlockMatrix::Clear() {
    for (BlockChunk* chunk : chunks)
        if (chunk) chunk->Clear();
}

void BlockMatrix::ForceInstantRefreshMeshes() {
    // Rebuilds every chunk, whether or not it is modified and even while DeferMeshes is set.
    for (BlockChunk* chunk : chunks)
        if (chunk) chunk->RefreshMesh();
}

void BlockMatrix::ForceRefreshChunkWithBlockOnNextUpdate(int x, int y, int z) {
    // Truncation maps y = -1 to this matrix's bottom chunk, so at the seam both that chunk and the
    // sibling's top one are marked.
    if (BlockChunk* chunk = GetChunkForPosition(x, y, z)) chunk->ForceRefreshOnNextUpdate();
    if (y == -1 && !IsGround && SiblingBlockMatrix)
        if (BlockChunk* below = SiblingBlockMatrix->GetChunkForPosition(x, size - 1, z))
            below->ForceRefreshOnNextUpdate();
}

// Returns the displayed meshes themselves, not copies: later rebuilds change them in place. Chunks
// without blocks contribute theirs too.
std::vector<std::shared_ptr<engine::Mesh>> BlockMatrix::GetMeshes() const {
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    for (BlockChunk* chunk : chunks)
        if (chunk && chunk->mesh()) meshes.push_back(chunk->mesh());
    return meshes;
}
