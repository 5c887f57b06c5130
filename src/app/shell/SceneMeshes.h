#pragma once
// The hand-made meshes of the editor scene: the sky behind it, the glass box of the build volume, the
// plane handles' double arrows and plain cubes. Front faces follow the engine's rule (clockwise as seen),
// with normals pointing towards the side they are seen from.
#include <memory>

#include "engine/Math.h"
#include "engine/Mesh.h"

namespace app {

// The sky behind the scene: brighter towards the horizon below, a deeper blue above, with a soft glow
// behind the middle of the view. In sRGB, as the unlit shader draws them.
struct SkyColours {
    engine::Color top{0.38f, 0.61f, 0.91f, 1.0f};
    engine::Color bottom{0.83f, 0.91f, 0.99f, 1.0f};
    engine::Color glow{0.97f, 0.98f, 1.0f, 1.0f};
    float glowStrength = 0.45f;
};

// A backdrop in the plane z = 0, seen from -z, with the sky as vertex colours (top at +y). It hangs in
// front of the camera as a child, so the gradient stays upright on screen. The gradient spans
// -viewHalf..viewHalf vertically, the half-height of the square view at the backdrop's distance; the
// backdrop reaches four times as far, for wide and tall screens and for zooming out.
std::shared_ptr<engine::Mesh> SkyBackdropMesh(float viewHalf, const SkyColours& colours = {});
// A box from -half to +half seen from outside: sub-mesh 0 the panes, sub-mesh 1 the square rods along its
// twelve edges, `edgeWidth` thick.
std::shared_ptr<engine::Mesh> GlassBoxMesh(float half, float edgeWidth);
// A cube of side `size` around the origin, seen from outside.
std::shared_ptr<engine::Mesh> CubeMesh(float size);
// The scale indicator's figure: a blocky person (head, body, arms, legs) of a Minecraft player's
// proportions, 3 units tall and 1.5 across the shoulders, standing on the origin and facing -z. Scaled
// as ScaleIndicator scales it, it is 1.8 blocks tall beside the creation.
std::shared_ptr<engine::Mesh> BlockFigureMesh();
// One grass block of side `side` for the figure to stand on: its top face at y = 0, centred on the
// origin.
std::shared_ptr<engine::Mesh> GrassBlockMesh(float side);
// A blocky double arrow along `axis` (0 x, 1 y, 2 z) around the origin, `length` from tip to tip: a
// plane handle that says it slides along its rail. Stepped heads, a square shaft.
std::shared_ptr<engine::Mesh> DoubleArrowMesh(int axis, float length);

}  // namespace app
