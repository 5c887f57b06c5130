#pragma once
// GPU copies of the cell shades of CellGrids: one single-channel 3D texture per grid, uploaded again only
// when its version changes. Keyed by the grid's address with a weak reference, like the mesh cache.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/CellGrid.h"

namespace engine::render {

class CellGridTextures {
  public:
    CellGridTextures() = default;
    CellGridTextures(const CellGridTextures&) = delete;
    CellGridTextures& operator=(const CellGridTextures&) = delete;
    ~CellGridTextures();

    // The texture of `grid`, uploaded first when new or changed; 0 for a grid whose shades do not fill its
    // size. Leaves it bound to the active texture unit.
    unsigned Get(const std::shared_ptr<const CellGrid>& grid);
    void EvictExpired();

  private:
    struct Entry {
        std::weak_ptr<const CellGrid> grid;
        uint64_t version = 0;
        unsigned texture = 0;
    };
    void CheckContext();
    std::unordered_map<const CellGrid*, Entry> entries_;
    uint64_t context_ = 0;
};

}  // namespace engine::render
