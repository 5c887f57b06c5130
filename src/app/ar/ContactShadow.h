#pragma once
// The soft shadow under a creation standing on a real surface: a dark blur of the cells' footprint, so
// that the creation reads as resting on the floor rather than floating over the camera image. Our
// renderer has no shadow-catching material for the camera image, and a blurred footprint is what AR
// viewers commonly draw in its place.
#include <memory>

#include <vector>
#include "engine/Mesh.h"

#include "model/Block.h"

namespace app {

// A flat mesh over the footprint of the build cube (x and z of the creation's space, -1..1) at height
// `lift`, for an object at the cube's floor; it reaches a little past the footprint, its vertex colours
// black with the shadow's opacity.
// An empty creation gives an empty mesh. Draw it unlit and transparent.
std::shared_ptr<engine::Mesh> ContactShadowMesh(const std::vector<PositionBlock>& blocks, int buildSize,
                                                float lift);

}  // namespace app
