#pragma once
// Sources of the renderer's programs, without their version line (ShaderProgram adds the one that fits
// the context). All keep to GLSL ES 3.00 / GLSL 3.30 common ground.
namespace engine::render::shaders {

// Meshes: vertex attributes 0 position, 1 normal, 2 texture coordinate, 3 colour.
extern const char* const kMeshVertex;
// Directional light with a shadow map and a sky/ground ambient; texture x vertex colour x material colour.
// Both take "#define CELL_GRID" in front for a surface of unit cells (engine/CellGrid.h): the tile
// repeated per cell, times the cell's shade.
extern const char* const kLitFragment;
// Texture x vertex colour x material colour, no lighting.
extern const char* const kUnlitFragment;
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Screen-space quads: attributes 0 pixel position, 1 texture coordinate, 2 colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render::shaders
