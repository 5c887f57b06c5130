#pragma once
// GPU copies of engine::Images: one texture per Image, uploaded again only when its version changes.
// Keyed by the Image's address with a weak reference, like the mesh cache.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Image.h"

namespace engine::render {

class TextureCache {
  public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture of `image` (uploaded first when new or changed; with a full mipmap chain when
    // `mipmaps`). An empty or malformed image gives the white texture. Leaves it bound to the active
    // texture unit.
    unsigned Get(const std::shared_ptr<const Image>& image, bool mipmaps);
    // A 1x1 opaque white texture, for materials and quads without a picture.
    unsigned White();
    void EvictExpired();
    uint64_t uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<const Image> image;
        uint64_t version = 0;
        int width = 0, height = 0;
        unsigned texture = 0;
        bool mipmapped = false;
    };
    void CheckContext();
    std::unordered_map<const Image*, Entry> entries_;
    unsigned white_ = 0;
    uint64_t uploads_ = 0;
    uint64_t context_ = 0;
};

}  // namespace engine::render
