/*
 * Keeps GL textures in step with Images. Get, the main path, forgets the names of a lost context,
 * finds or makes the entry for the Image's address, uploads the pixels only if needed and adds
 * mipmaps on request. EvictExpired has to be called for the textures of destroyed Images to be
 * freed during the cache's life.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/GL.h"

namespace engine::render {

using namespace gl;

TextureCache::~TextureCache() {
    if (context_ != contextId()) return;
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
    if (white_) glDeleteTextures(1, &white_);
}

void TextureCache::CheckContext() {
    if (context_ == contextId()) return;
    entries_.clear();
    white_ = 0;
    context_ = contextId();
}

unsigned TextureCache::White() {
    CheckContext();
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return white_;
}

unsigned TextureCache::Get(const std::shared_ptr<const Image>& image, bool mipmaps) {
    CheckContext();
    // The cast makes the byte count a size_t product, so a large picture does not overflow int.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
        return White();
    Entry& entry = entries_[image.get()];
    // A new Image can get the address of a destroyed one; the weak reference then no longer
    // matches, and the entry counts as stale even if version and size agree.
    const bool stale = entry.image.lock() != image;
    if (entry.texture == 0) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (stale || entry.version != image->version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows go up in the order the Image keeps them, so texture row 0 is the picture's top row.
        if (!stale && entry.width == image->width && entry.height == image->height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA, GL_UNSIGNED_BYTE,
                            image->rgba.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image->rgba.data());
        entry.image = image;
        entry.version = image->version;
        entry.width = image->width;
        entry.height = image->height;
        // The upload replaced level 0 only, so the smaller levels must be made again.
        entry.mipmapped = false;
        ++uploads_;
    }
    if (mipmaps && !entry.mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        entry.mipmapped = true;
    }
    return entry.texture;
}

void TextureCache::EvictExpired() {
    const bool live = context_ == contextId();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            // In another context the same number may name an unrelated texture, so there the entry
            // is just dropped.
            if (live) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
