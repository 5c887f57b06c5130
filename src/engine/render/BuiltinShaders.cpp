#include "engine/render/BuiltinShaders.h"

namespace engine::render::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPosition;
#ifdef CELL_GRID
out vec3 vCellPosition;
centroid out vec3 vCellCentroid;
flat out vec3 vCellNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = normalize(uNormalMatrix * aNormal);
    // Meshes put v = 0 at the bottom of a picture; texture row 0 is the picture's top row.
    vUV = vec2(aUV.x, 1.0 - aUV.y);
    vColor = aColor;
#ifdef CELL_GRID
    vCellPosition = aPosition;
    vCellCentroid = aPosition;
    vCellNormal = aNormal;
#endif
    // Looking up the shadow a little off the surface keeps lit faces free of shadow acne.
    vShadowPosition = uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPosition;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;      // colour times intensity; black without a light
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;  // 0 when nothing casts shadows
uniform vec2 uShadowTexel;
uniform float uAlphaCutoff;     // texture alpha below it is cut out
uniform float uOpaque;          // 1 in the opaque pass: the target keeps alpha 1
layout(location = 0) out vec4 fragColor;

#ifdef CELL_GRID
// A surface of unit cells (engine/CellGrid.h): vUV is the corner of the face's atlas tile. The cell and
// the place in its tile are read where the face covers the pixel (vCellCentroid: a multisampled pixel on
// the face's edge is shaded from inside the face, not from a neighbouring cell); the mip level from the
// smooth position.
in vec3 vCellPosition;
centroid in vec3 vCellCentroid;
flat in vec3 vCellNormal;
uniform sampler3D uCellShades;
uniform ivec3 uCellOrigin;
uniform ivec3 uCellCount;
uniform vec2 uTileSize;  // of one atlas tile, in texture coordinates

// The face's texture coordinate in cells, as the block face templates run it: whole numbers at cell edges.
// Chosen by arithmetic rather than branches, so that its derivatives are defined.
vec2 FaceCoordinate(vec3 p, vec3 n) {
    vec3 axis = step(vec3(0.5), abs(n));
    return vec2(axis.x * n.x * p.z - axis.y * p.x - axis.z * n.z * p.x,
                -(axis.x + axis.z) * p.y + axis.y * n.y * p.z);
}

vec4 CellTexel() {
    vec2 face = FaceCoordinate(vCellPosition, vCellNormal);
    // The tile repeats per cell; the mip level follows the unwrapped coordinate, so that it does not jump
    // where the repeat does.
    return textureGrad(uTexture, vUV + fract(FaceCoordinate(vCellCentroid, vCellNormal)) * uTileSize,
                       dFdx(face) * uTileSize, dFdy(face) * uTileSize);
}

float CellShade() {
    ivec3 cell = ivec3(floor(vCellCentroid - 0.5 * vCellNormal)) - uCellOrigin;
    return texelFetch(uCellShades, clamp(cell, ivec3(0), uCellCount - 1), 0).r;
}
#endif

float Lit() {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // 3x3 taps of 2x2 filtered comparisons: soft edges.
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    return sum / 9.0;
}

void main() {
#ifdef CELL_GRID
    vec4 texel = CellTexel();
    if (texel.a < uAlphaCutoff) discard;
    vec4 albedo = texel * vColor * uColor * vec4(vec3(CellShade()), 1.0);
#else
    vec4 texel = texture(uTexture, vUV);
    if (texel.a < uAlphaCutoff) discard;
    vec4 albedo = texel * vColor * uColor;
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDirection), 0.0);
    float shadow = 1.0;
    if (uShadowStrength > 0.0 && diffuse > 0.0) shadow = mix(1.0, Lit(), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
    vec3 light = ambient + uLightColor * (diffuse * shadow);
    // Light adds up linearly while colours (textures, vertex shade and occlusion) stay in sRGB as
    // authored; with a power-law curve sRGB(linear(c) * light) is c * light^(1/2.2).
    fragColor = vec4(albedo.rgb * pow(light, vec3(1.0 / 2.2)), mix(albedo.a, 1.0, uOpaque));
}
)";

const char* const kUnlitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPosition;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uAlphaCutoff;
uniform float uOpaque;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUV);
    if (texel.a < uAlphaCutoff) discard;
    vec4 albedo = texel * vColor * uColor;
    fragColor = vec4(albedo.rgb, mix(albedo.a, 1.0, uOpaque));
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

}  // namespace engine::render::shaders
