#pragma once
// What a renderer needs to draw an object's mesh: the mesh holder, materials and the renderer switch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CellGrid.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace engine {

struct Material {
    std::string name;
    std::string shader = "Standard";  // the renderer's program for it
    Color color{1.0f};
    std::string texture;       // asset path of its main texture, empty for none
    bool transparent = false;  // drawn in the transparent pass, back to front
    int renderQueue = 2000;    // lower draws first; 3000 and up is the transparent range
};

class MeshFilter : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer : public Component {
  public:
    // One material per sub-mesh.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;
    // The sub-meshes drawn as a surface of unit cells with the "Chunk" shader (see CellGrid): bit s for
    // sub-mesh s.
    std::shared_ptr<const CellGrid> cellGrid;
    uint32_t cellGridSubMeshes = 0;
    // The sub-meshes whose texels are all opaque: the "Chunk" shader draws them without its alpha test,
    // which a software rasterizer pays for on every pixel (bit s for sub-mesh s).
    uint32_t solidSubMeshes = 0;
};

}  // namespace engine
