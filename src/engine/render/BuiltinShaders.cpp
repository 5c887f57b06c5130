/*
 * Holds the GLSL text of three kinds of drawing: meshes, their shadow depth and screen-space
 * quads. The mesh vertex shader feeds both the lit and the unlit fragment shader, so the names,
 * types and qualifiers of its outputs must match their inputs. CELL_GRID changes those outputs and
 * has to be defined for both stages or neither; the unlit shader matches the plain variant alone.
 * The shadow pair draws the depth that the lit shader later compares against, so it must run first
 * with the same light.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine::render::shaders {

// The shadow offset is applied in world space, before uShadowMatrix, so it is a world distance
// whatever the model's scale. Under CELL_GRID vUV is flat: one vertex supplies it for the whole
// triangle, so a face's vertices should all carry the same tile corner. Only the vertex colour's
// alpha goes on in that variant; its rgb is dropped.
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
out vec4 vShadowPosition;
#ifdef CELL_GRID
// No more vec4 slots than the plain variant uses: a rasterizer keeps each one per triangle.
flat out vec2 vUV;
centroid out vec4 vCell;
#else
out vec2 vUV;
out vec4 vColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = normalize(uNormalMatrix * aNormal);
    // Meshes put v = 0 at the bottom of a picture; texture row 0 is the picture's top row.
    vUV = vec2(aUV.x, 1.0 - aUV.y);
#ifdef CELL_GRID
    vCell = vec4(aPosition, aColor.a);
#else
    vColor = aColor;
#endif
    // Looking up the shadow a little off the surface keeps lit faces free of shadow acne.
    vShadowPosition = uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// CellShade steps half a cell against the normal to land in the cell owning the face: at x = 3 a
// +x face reads cell 2, a -x face cell 3. For a +z face at x 2.25, y 3.75, FaceCoordinate gives
// (-2.25, -3.75), whose fract is (0.75, 0.25). Lit needs linear filtering with depth comparison;
// its weights total (2 - f + 1 + f) squared, hence the 9. With f = 0.5 the first tap has weight
// 1.5, split 1:2, giving 0.5 and 1. Points outside the map count as lit. Light 0.25 scales the
// colour by about 0.53.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec4 vShadowPosition;
#ifndef CELL_GRID
in vec2 vUV;
in vec4 vColor;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;      // colour times intensity; black without a light
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;  // 0 when nothing casts shadows
uniform vec2 uShadowTexel;
uniform float uAlphaCutoff;     // texture alpha below it is cut out (CUT_OUT)
uniform float uOpaque;          // 1 in the opaque pass: the target keeps alpha 1
layout(location = 0) out vec4 fragColor;

#ifdef CELL_GRID
// A surface of unit cells (engine/CellGrid.h): vUV is the corner of the face's atlas tile, vCell the
// position in the mesh's space and the vertex colour's alpha (the occlusion alone), read where the face
// covers the pixel (centroid: a multisampled pixel on the face's edge is shaded from inside the face, not
// from a neighbouring cell).
flat in vec2 vUV;
centroid in vec4 vCell;
uniform mat3 uNormalMatrix;
uniform sampler3D uCellShades;
uniform ivec3 uCellOrigin;
uniform ivec3 uCellCount;
uniform vec2 uTileSize;  // of one atlas tile, in texture coordinates

// The face's normal in the mesh's space, an axis: back from the world normal (the normal matrix of a
// rotation and a uniform scale is its transposed inverse up to a factor).
vec3 CellNormal() {
    vec3 n = transpose(uNormalMatrix) * vNormal, a = abs(n);
    return step(vec3(max(a.x, max(a.y, a.z))), a) * sign(n);
}

// The face's texture coordinate in cells, as the block face templates run it: whole numbers at cell edges.
// Chosen by arithmetic rather than branches, so that its derivatives are defined.
vec2 FaceCoordinate(vec3 p, vec3 n) {
    vec3 axis = abs(n);
    return vec2(axis.x * n.x * p.z - axis.y * p.x - axis.z * n.z * p.x,
                -(axis.x + axis.z) * p.y + axis.y * n.y * p.z);
}

vec4 CellTexel(vec3 n) {
    vec2 face = FaceCoordinate(vCell.xyz, n);
    // The tile repeats per cell; the mip level follows the unwrapped coordinate, so that it does not jump
    // where the repeat does.
    return textureGrad(uTexture, vUV + fract(face) * uTileSize, dFdx(face) * uTileSize, dFdy(face) * uTileSize);
}

float CellShade(vec3 n) {
    ivec3 cell = ivec3(floor(vCell.xyz - 0.5 * n)) - uCellOrigin;
    return texelFetch(uCellShades, clamp(cell, ivec3(0), uCellCount - 1), 0).r;
}
#endif

float Lit() {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Soft edges: the sum of 3x3 taps of 2x2 filtered comparisons one texel apart, which weighs the 4x4
    // texels around p by (1 - f, 1, 1, f) along each axis (f: p's place between texel centres). Two
    // filtered taps per axis, each between its pair of texels where its weights fall in that ratio, give
    // the same weights: four taps instead of nine.
    vec2 t = p.xy / uShadowTexel - 0.5;
    vec2 base = floor(t), f = t - base;
    vec2 weightA = 2.0 - f, weightB = 1.0 + f;
    vec2 a = (base - 0.5 + 1.0 / weightA) * uShadowTexel, b = (base + 1.5 + f / weightB) * uShadowTexel;
    float sum = weightA.x * weightA.y * texture(uShadowMap, vec3(a.x, a.y, p.z)) +
                weightB.x * weightA.y * texture(uShadowMap, vec3(b.x, a.y, p.z)) +
                weightA.x * weightB.y * texture(uShadowMap, vec3(a.x, b.y, p.z)) +
                weightB.x * weightB.y * texture(uShadowMap, vec3(b.x, b.y, p.z));
    return sum / 9.0;
}

void main() {
#ifdef CELL_GRID
    vec3 cellNormal = CellNormal();
    vec4 texel = CellTexel(cellNormal);
#else
    vec4 texel = texture(uTexture, vUV);
#endif
#ifdef CUT_OUT
    // Only this variant may discard: a shader that can keeps a rasterizer from testing depth early.
    if (texel.a < uAlphaCutoff) discard;
#endif
#ifdef CELL_GRID
    vec4 albedo = texel * vec4(vec3(vCell.w * CellShade(cellNormal)), vCell.w) * uColor;
#else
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

// The cutoff is tested on the texture's alpha alone, before vertex and material colour, so fading
// a material does not cut holes in it. A cutoff of 0 discards nothing.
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

// Gives clip space from -1 to 1, whereas uShadowMatrix in the mesh shader must lead to the 0 to 1
// range that Lit tests; both have to describe the same light. No texture coordinate is passed on,
// so cut-out texels cast shadows like solid ones.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the rasterizer writes the depth by itself; no colour output is declared.
const char* const kShadowFragment = R"(
void main() {}
)";

// Maps pixels to clip space: on a 1280 x 720 screen (0, 0) becomes (-1, -1), the lower left corner
// in GL, and (640, 360) the centre. uScreenSize must not be zero. Unlike the mesh shader it leaves
// v unflipped, so quads supply coordinates in texture row order.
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

// Alpha is passed through without a cutoff or an opaque override, so transparency depends on the
// blend state set for the draw.
const char* const kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

}  // namespace engine::render::shaders
