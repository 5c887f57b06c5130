/*
 * Turns cell grids into 3D textures and keeps them between frames. Get looks a grid up by its
 * address and uploads when the entry is new, belonged to an earlier grid at that address, or holds
 * another version; EvictExpired drops entries whose grid is gone. Texture names from a lost
 * context are forgotten rather than deleted, which is why the context number is compared first.
 */
#include "engine/render/CellGridTextures.h"

#include "engine/render/GL.h"

namespace engine::render {

using namespace gl;

CellGridTextures::~CellGridTextures() {
    if (context_ != contextId()) return;
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

void CellGridTextures::CheckContext() {
    if (context_ == contextId()) return;
    entries_.clear();  // a new context: the old textures went with the old one
    context_ = contextId();
}

unsigned CellGridTextures::Get(const std::shared_ptr<const CellGrid>& grid) {
    CheckContext();
    const auto& [x, y, z] = grid->size;
    if (x <= 0 || y <= 0 || z <= 0 || grid->shades.size() != static_cast<size_t>(x) * y * z) return 0;
    Entry& entry = entries_[grid.get()];
    const bool stale = entry.grid.lock() != grid;
    if (entry.texture == 0) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_3D, entry.texture);
        // Read with texelFetch only; one level, so that the texture is complete without mipmaps.
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
        glBindTexture(GL_TEXTURE_3D, entry.texture);
    }
    if (stale || entry.version != grid->version) {
        // Rows are x bytes long with no padding. Under GL's default alignment of 4, a row of 5
        // shades would be read as 8 bytes and run past the vector.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage3D(GL_TEXTURE_3D, 0, GL_R8, x, y, z, 0, GL_RED, GL_UNSIGNED_BYTE, grid->shades.data());
        entry.grid = grid;
        entry.version = grid->version;
    }
    return entry.texture;
}

void CellGridTextures::EvictExpired() {
    const bool live = context_ == contextId();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.grid.expired()) {
            if (live) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
