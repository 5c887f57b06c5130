/*
 * Draws a camera's view and the UI with GL. Render collects the camera's items into a queue,
 * brings the shadow map up to date from them, binds and clears the target and draws the visible
 * items in queue order; DrawUI lays batched quads over the screen target. Renderer::Impl holds the
 * shared state: shader programs, samplers, caches, the queue and a record of what the shadow map
 * contains. Texture units have fixed roles, 0 for the material or UI picture, 1 for shadows and 2
 * for cell shades, and code that may bind while uploading selects its unit first.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/CellGridTextures.h"
#include "engine/render/GL.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TextureCache.h"

namespace engine {

using namespace gl;
using render::DrawItem;
using render::ShaderProgram;

namespace {

Renderer* gActive = nullptr;

enum class Sampling { Atlas, Linear };

struct ShaderKind {
    bool lit = true;
    Sampling sampling = Sampling::Linear;
    bool cutOut = false;  // cut out transparent texels in the opaque pass
};

// The second member of insert's result is true just for a name not yet in the set, so an unknown
// shader warns once and not at each draw.
ShaderKind KindOf(const std::string& shader, std::set<std::string>& warned) {
    if (shader == "Chunk") return {true, Sampling::Atlas, true};
    if (shader == "Unlit") return {false, Sampling::Linear, false};
    if (shader != "Standard" && warned.insert(shader).second)
        Log::Warning("Unknown shader \"" + shader + "\": drawn with \"Standard\"");
    return {};
}

// A sampler object overrides the filter and wrap settings of the texture on its unit, so one
// texture can serve as atlas, smooth material or UI picture without changes to its own state.
unsigned MakeSampler(GLint minFilter, GLint magFilter, GLint wrap) {
    unsigned sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

// How many mip levels an atlas of equal tiles can have before a texel would span two tiles.
float AtlasMipLimit(int width, int height, int columns, int rows) {
    // Tiles of 256 / 16 = 16 texels halve evenly four times (16, 8, 4, 2, 1), so the limit is 4;
    // tiles of 16 by 12 stop at 2, where the height is 3. The count of trailing zero bits is the
    // number of even halvings. An atlas that does not divide evenly into tiles is held to level 0.
    if (columns <= 0 || rows <= 0 || width % columns != 0 || height % rows != 0) return 0.0f;
    const auto tileWidth = static_cast<unsigned>(width / columns),
               tileHeight = static_cast<unsigned>(height / rows);
    return static_cast<float>(std::min(std::countr_zero(tileWidth), std::countr_zero(tileHeight)));
}

// What the shadow map was drawn from; the same signature on a later frame means it is still right.
struct CasterKey {
    const Mesh* mesh;
    uint64_t version;
    int subMesh;
    Matrix4x4 model;
    Bounds worldBounds;  // follows from the rest
    bool operator==(const CasterKey& o) const { return SamePlace(o) && version == o.version; }
    // The same caster, perhaps with new contents.
    bool SamePlace(const CasterKey& o) const {
        return mesh == o.mesh && subMesh == o.subMesh && model == o.model;
    }
};

// Where `now` differs from `before` only in the contents of casters that stay in place, the world box
// holding those casters before and after; nullopt when anything else changed.
std::optional<Bounds> ChangedCasters(const std::vector<CasterKey>& before,
                                     const std::vector<CasterKey>& now) {
    if (before.size() != now.size()) return std::nullopt;
    Bounds changed;
    for (size_t i = 0; i < now.size(); ++i) {
        if (!now[i].SamePlace(before[i])) return std::nullopt;
        if (now[i].version == before[i].version) continue;
        // Both boxes count: the old one so that a shape that shrank is erased, the new one so that
        // a shape that grew is drawn.
        changed.Encapsulate(before[i].worldBounds);
        changed.Encapsulate(now[i].worldBounds);
    }
    return changed;
}

// Put in front of a shader's source to select a variant. The newline ends the directive, so the
// source after it starts on a line of its own.
constexpr const char* kCellGrid = "#define CELL_GRID\n";
constexpr const char* kCutOut = "#define CUT_OUT\n";

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color colour;
};

}  // namespace

// What the renderer keeps between calls. Building it makes GL objects, so the entry points have to
// be loaded first. The destructor deletes the samplers and UI buffers made here; the mesh and cell
// grid caches look after their own.
struct Renderer::Impl {
    ShaderProgram lit{"Lit", render::shaders::kMeshVertex, render::shaders::kLitFragment};
    ShaderProgram litCells{"Lit cells", std::string(kCellGrid) + render::shaders::kMeshVertex,
                           std::string(kCellGrid) + render::shaders::kLitFragment};
    ShaderProgram litCutOut{"Lit cut out", render::shaders::kMeshVertex,
                            std::string(kCutOut) + render::shaders::kLitFragment};
    ShaderProgram litCellsCutOut{"Lit cells cut out", std::string(kCellGrid) + render::shaders::kMeshVertex,
                                 std::string(kCellGrid) + kCutOut + render::shaders::kLitFragment};
    ShaderProgram unlit{"Unlit", render::shaders::kMeshVertex, render::shaders::kUnlitFragment};
    ShaderProgram depth{"Shadow", render::shaders::kShadowVertex, render::shaders::kShadowFragment};
    ShaderProgram ui{"UI", render::shaders::kUiVertex, render::shaders::kUiFragment};
    render::MeshCache meshes;
    render::TextureCache textures;
    render::CellGridTextures cellGrids;
    render::ShadowMap shadowMap;
    render::RenderQueue queue;
    unsigned atlasSampler = 0, linearSampler = 0, uiSampler = 0, uiNearestSampler = 0;
    // AtlasMipLimit does not return -1, so the first atlas draw sets the sampler's limit.
    float atlasMaxLod = -1.0f;
    unsigned uiVertexArray = 0, uiVertexBuffer = 0;
    std::vector<UiVertex> uiVertices;

    TextureResolver resolver;
    // The resolver's answers by path, null ones included, so a missing texture is looked up and
    // warned about once until the map is cleared.
    std::unordered_map<std::string, std::shared_ptr<const Image>> resolved;
    std::set<std::string> warned;
    std::shared_ptr<RenderTexture> screen;

    // shadowSignature is what the map was last drawn from, casters what the current frame needs.
    // As members they reuse their storage from frame to frame.
    std::vector<CasterKey> shadowSignature, casters;
    Bounds shadowBounds;  // what the light view was fitted to
    Vector3 shadowLightForward{0.0f};
    int shadowSize = 0;
    render::ShadowView shadowView;
    bool shadowValid = false;

    Stats stats;
    uint64_t context = contextId();

    Impl() {
        // Nearest texel within a level and a blend between levels: tiles keep hard pixels close up
        // and shimmer less far away, and the filter does not mix in texels of a neighbouring tile.
        atlasSampler = MakeSampler(GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE);
        linearSampler = MakeSampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT);
        uiSampler = MakeSampler(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        uiNearestSampler = MakeSampler(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
        glGenVertexArrays(1, &uiVertexArray);
        glGenBuffers(1, &uiVertexBuffer);
        glBindVertexArray(uiVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, colour)));
        glBindVertexArray(0);
    }

    ~Impl() {
        if (context != contextId()) return;
        const unsigned samplers[] = {atlasSampler, linearSampler, uiSampler, uiNearestSampler};
        glDeleteSamplers(4, samplers);
        glDeleteVertexArrays(1, &uiVertexArray);
        glDeleteBuffers(1, &uiVertexBuffer);
    }

    std::shared_ptr<const Image> Resolve(const std::string& path) {
        auto it = resolved.find(path);
        if (it != resolved.end()) return it->second;
        std::shared_ptr<const Image> image = resolver ? resolver(path) : nullptr;
        if (!image) Log::Warning("No texture \"" + path + "\": drawn white");
        resolved.emplace(path, image);
        return image;
    }

    // Binds the camera's target and returns its size.
    std::pair<int, int> BindTarget(RenderTexture* target) {
        if (target) {
            target->BindForDrawing();
            return {target->width(), target->height()};
        }
        // Framebuffer 0 is the window. The viewport has to be set with it, because a render
        // texture drawn before leaves its own size behind.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::width(), Screen::height());
        return {Screen::width(), Screen::height()};
    }

    // Shadows reach `shadowDistance` from the camera: what lies wholly farther neither casts nor is fitted
    // into the map, so a near scene keeps its shadow map sharp.
    static bool WithinShadowDistance(const Bounds& bounds, const Vector3& eye, float shadowDistance) {
        // The point of the box nearest the eye. For an eye at x = 0 and a box from 30 to 40 that
        // is 30, within a distance of 32 although the centre at 35 is not. An eye inside the box
        // gives 0.
        const Vector3 nearest = glm::clamp(eye, bounds.min, bounds.max);
        return glm::length(nearest - eye) <= shadowDistance;
    }

    void DrawShadows(const Light& light, int mapSize, const Vector3& eye, float shadowDistance) {
        casters.clear();
        Bounds bounds;
        // Casters count even when the camera does not see them, since their shadows may fall into
        // view. Items that just receive widen the box when they are visible. Transparent items do
        // neither.
        for (const DrawItem& item : queue.items) {
            if (item.transparent || !WithinShadowDistance(item.worldBounds, eye, shadowDistance)) continue;
            if (item.renderer->castShadows) {
                casters.push_back(
                    {item.mesh->get(), (*item.mesh)->version(), item.subMesh, item.model, item.worldBounds});
                bounds.Encapsulate(item.worldBounds);
            } else if (item.visible && item.renderer->receiveShadows) {
                bounds.Encapsulate(item.worldBounds);
            }
        }
        const Vector3 forward = light.transform().forward();
        if (casters.empty()) {
            shadowValid = false;
            return;
        }
        // Direction, box and map size are the inputs of FitShadowView, so equal values mean that
        // the map's old view still holds. A camera move can change the box, by bringing receivers
        // into view that widen it.
        const bool sameView = shadowValid && forward == shadowLightForward && mapSize == shadowSize &&
                              bounds.min == shadowBounds.min && bounds.max == shadowBounds.max;
        // An edit changes a chunk or two in place: only the texels their old and new shapes cover are drawn
        // again, from every caster that reaches them.
        std::optional<Bounds> changed = sameView ? ChangedCasters(shadowSignature, casters) : std::nullopt;
        // An empty box means that no caster changed its version: the map is right as it is and the
        // pass is skipped.
        if (changed && changed->IsEmpty()) return;
        std::array<int, 4> region{0, 0, mapSize, mapSize};
        if (changed) {
            // Elements 0 and 1 are the first column and row, 2 and 3 the ends, not included. An
            // empty rectangle gives up the partial update and falls back to the full pass.
            region = render::ShadowTexels(shadowView, *changed, mapSize);
            if (region[0] >= region[2] || region[1] >= region[3]) changed.reset();  // off the map
        }
        if (changed) {
            shadowMap.BeginRegionPass(region[0], region[1], region[2], region[3]);
        } else {
            // A full pass may change the view. A partial one must keep it, since the texels
            // outside the region were drawn with it.
            shadowView = render::FitShadowView(forward, bounds, mapSize);
            shadowMap.BeginPass(mapSize);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);  // thin parts (single quads) cast from either side
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, by slope and by a constant, so that a lit
        // surface does not shadow itself in stripes through limited precision.
        glPolygonOffset(2.0f, 4.0f);
        depth.Use();
        depth.Set("uLightViewProjection", shadowView.lightViewProjection);
        for (const DrawItem& item : queue.items) {
            if (item.transparent || !item.renderer->castShadows ||
                !WithinShadowDistance(item.worldBounds, eye, shadowDistance))
                continue;
            if (changed) {
                const std::array<int, 4> texels = render::ShadowTexels(shadowView, item.worldBounds, mapSize);
                // Skips casters that do not overlap the region: for columns 100 to 140, one
                // covering 140 to 180 merely touches the edge and is left out.
                if (texels[2] <= region[0] || texels[0] >= region[2] || texels[3] <= region[1] ||
                    texels[1] >= region[3])
                    continue;
            }
            const render::GpuMesh& gpu = meshes.Get(*item.mesh);
            if (item.subMesh >= static_cast<int>(gpu.subMeshes.size())) continue;
            const auto& range = gpu.subMeshes[item.subMesh];
            depth.Set("uModel", item.model);
            glBindVertexArray(gpu.vertexArray);
            // GL takes the start as a byte offset into the index buffer: first = 36 with 2-byte
            // indices gives 72.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), gpu.indexType,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * gpu.indexSize));
            ++stats.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        shadowMap.EndPass();
        // Recorded after partial passes as well as full ones, or the same edit would be found and
        // drawn again on the next frame.
        shadowSignature = casters;
        shadowBounds = bounds;
        shadowLightForward = forward;
        shadowSize = mapSize;
        shadowValid = true;
        ++stats.shadowPasses;
        stats.shadowRegionPasses += changed.has_value();
    }

    // The picture over the whole target, as the UI draws a quad: no depth, no blending.
    void DrawBackground(RenderTexture& picture, RenderTexture* target) {
        // Unit 0: making or resolving the picture binds on the active unit, and unit 1 holds the shadows.
        glActiveTexture(GL_TEXTURE0);
        const unsigned texture = picture.ColourTexture();
        const auto [width, height] = BindTarget(target);
        const Vector2 size(static_cast<float>(width), static_cast<float>(height));
        const Color white(1.0f);
        // A render texture's first row is its bottom one.
        const UiVertex a{{0, 0}, {0, 0}, white}, b{{size.x, 0}, {1, 0}, white}, c{size, {1, 1}, white},
            d{{0, size.y}, {0, 1}, white};
        const UiVertex quad[] = {a, b, c, c, d, a};
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        ui.Use();
        ui.Set("uScreenSize", size);
        ui.Set("uTexture", 0);
        glBindVertexArray(uiVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindSampler(0, uiSampler);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        ++stats.drawCalls;
    }

    void SetFrameUniforms(ShaderProgram& program, const Camera& camera, const Light* light, bool shadows,
                          const Settings& settings) {
        // Uniform values belong to one program, so Draw calls this whenever it switches to
        // another, and skips it while neighbouring items share one.
        program.Use();
        program.Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
        program.Set("uTexture", 0);
        program.Set("uShadowMap", 1);
        program.Set("uCellShades", 2);
        // One tile's share of the atlas, 1 / 16 = 0.0625 for 16 columns. The max keeps a setting
        // of 0 from dividing by zero.
        program.Set("uTileSize", Vector2(1.0f / static_cast<float>(std::max(settings.atlasColumns, 1)),
                                         1.0f / static_cast<float>(std::max(settings.atlasRows, 1))));
        const bool lightOn = light && light->isActiveAndEnabled();
        // The direction towards the light, opposite to the way it points. Without a light, up
        // merely fills the place and the black colour takes the light away.
        program.Set("uLightDirection", lightOn ? -light->transform().forward() : Vector3(0, 1, 0));
        program.Set("uLightColor", lightOn ? Vector3(light->color) * light->intensity : Vector3(0.0f));
        program.Set("uAmbientSky", Vector3(settings.ambientSky));
        program.Set("uAmbientGround", Vector3(settings.ambientGround));
        program.Set("uShadowMatrix", shadowView.shadowMatrix);
        program.Set("uShadowNormalOffset", shadows ? shadowView.texelWorldSize * 1.5f : 0.0f);
        program.Set("uShadowTexel", Vector2(1.0f / static_cast<float>(std::max(shadowMap.size(), 1))));
        // shadows implies a light, because Render derives it from castsShadows, which tests the
        // pointer first. That is why light is used here without a check of its own.
        program.Set("uShadowStrength", shadows ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
    }

    void Draw(const render::DrawItem& item, ShaderProgram*& current, const Camera& camera, const Light* light,
              bool shadows, const Settings& settings) {
        const ShaderKind kind = KindOf(item.material->shader, warned);
        const bool atlas = kind.sampling == Sampling::Atlas;
        // One bit per sub-mesh: a mask of 2 (binary 10) marks sub-mesh 1. The shift binds tighter
        // than &, so it needs no brackets.
        const bool cells = atlas && (item.renderer->cellGridSubMeshes >> item.subMesh & 1u);
        const CellGrid* grid = cells ? item.renderer->cellGrid.get() : nullptr;
        // Cut out only where a texel can be see-through: an opaque pass of a cut-out material on a sub-mesh
        // its renderer does not call solid.
        const bool cutOut =
            kind.cutOut && !item.transparent && !(item.renderer->solidSubMeshes >> item.subMesh & 1u);
        ShaderProgram& program = grid       ? (cutOut ? litCellsCutOut : litCells)
                                 : kind.lit ? (cutOut ? litCutOut : lit)
                                            : unlit;
        if (&program != current) {
            current = &program;
            SetFrameUniforms(program, camera, light, shadows, settings);
        }
        const render::GpuMesh& gpu = meshes.Get(*item.mesh);
        // The renderer's item may name a sub-mesh the mesh does not have; it is skipped rather
        // than read past the ranges.
        if (item.subMesh >= static_cast<int>(gpu.subMeshes.size())) return;
        const auto& range = gpu.subMeshes[item.subMesh];

        if (grid) {
            glActiveTexture(GL_TEXTURE2);
            if (!cellGrids.Get(item.renderer->cellGrid) && warned.insert("cell grid").second)
                Log::Warning("A cell grid without a shade for each of its cells: drawn black");
            program.Set("uCellOrigin", glm::ivec3(grid->origin[0], grid->origin[1], grid->origin[2]));
            program.Set("uCellCount", glm::ivec3(grid->size[0], grid->size[1], grid->size[2]));
        }
        std::shared_ptr<const Image> image;
        if (!item.material->texture.empty()) image = Resolve(item.material->texture);
        // The cache binds on the active unit while uploading: unit 0, never the shadow map's.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.Get(image, true));
        if (atlas) {
            const float limit =
                image ? AtlasMipLimit(image->width, image->height, settings.atlasColumns, settings.atlasRows)
                      : 0.0f;
            // The limit is sampler state that outlasts the draw, so GL is called just when this
            // atlas needs another value than the last one.
            if (limit != atlasMaxLod) {
                glSamplerParameterf(atlasSampler, GL_TEXTURE_MAX_LOD, limit);
                atlasMaxLod = limit;
            }
        }
        glBindSampler(0, atlas ? atlasSampler : linearSampler);

        program.Set("uModel", item.model);
        // The inverse transpose keeps normals at right angles to stretched surfaces: with a scale
        // of 2 in x, a normal's x is halved, not doubled.
        program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
        program.Set("uColor", item.material->color);
        // Half alpha is the threshold in cut-out draws. Otherwise -1 lies below any alpha in 0..1,
        // so no texel falls under it.
        program.Set("uAlphaCutoff", cutOut ? 0.5f : -1.0f);
        program.Set("uOpaque", item.transparent ? 0.0f : 1.0f);
        // The frame's value holds for the whole program, but receiveShadows differs from item to
        // item, so the strength is set again for each lit one.
        if (kind.lit && shadows)
            program.Set("uShadowStrength",
                        item.renderer->receiveShadows ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
        // Front faces wind clockwise on screen; a mirroring transform turns them around.
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), gpu.indexType,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * gpu.indexSize));
        ++stats.drawCalls;
    }
};

// The check comes first because building Impl already calls GL. gActive is set last, so a
// constructor that throws leaves the former active renderer in place.
Renderer::Renderer() {
    if (!loaded()) throw std::runtime_error("The renderer needs a current GL context");
    impl_ = std::make_unique<Impl>();
    gActive = this;
}

Renderer::~Renderer() {
    // A newer renderer may have taken over since; destroying this one must not clear it.
    if (gActive == this) gActive = nullptr;
}

Renderer* Renderer::Active() {
    return gActive;
}

// The cached answers came from the old resolver, so they are dropped and the paths are asked for
// again when next drawn.
void Renderer::SetTextureResolver(TextureResolver resolver) {
    impl_->resolver = std::move(resolver);
    impl_->resolved.clear();
}

void Renderer::ForgetTexturePaths() {
    impl_->resolved.clear();
}

void Renderer::SetScreenTarget(std::shared_ptr<RenderTexture> target) {
    impl_->screen = std::move(target);
}
const std::shared_ptr<RenderTexture>& Renderer::screenTarget() const {
    return impl_->screen;
}

void Renderer::Render(Camera& camera) {
    Impl& r = *impl_;
    render::Collect(camera.gameObject().scene(), camera, r.queue);
    const Light* light = r.queue.light;
    const bool castsShadows =
        light && light->shadows && light->shadowStrength > 0.0f && light->intensity > 0.0f;
    if (castsShadows)
        r.DrawShadows(*light, std::max(settings.shadowMapSize, 16), camera.transform().position(),
                      settings.shadowDistance);
    // shadowValid also holds when DrawShadows returned early with nothing to redraw, so a map from
    // an earlier frame is used again.
    const bool shadows = castsShadows && r.shadowValid;
    const unsigned shadowTexture = r.shadowMap.texture();

    // The camera's own target wins, then the screen target. With neither, the pointer is null,
    // which BindTarget takes as the window.
    RenderTexture* target = camera.targetTexture ? camera.targetTexture.get() : r.screen.get();
    r.BindTarget(target);
    // After the target: making its GL objects binds textures on the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // glClear obeys the scissor box and the write masks, so state left by earlier drawing could
    // clear just part of the target or leave its depth untouched.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.x, c.y, c.z, c.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (camera.backgroundTexture) {
        r.DrawBackground(*camera.backgroundTexture, target);
        // The items start against empty depth and so lie over the picture, whatever the clear
        // flags left there.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Blending keeps the target's alpha meaningful: over an opaque pixel it stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    bool blending = false;
    ShaderProgram* current = nullptr;
    for (const DrawItem& item : r.queue.items) {
        if (!item.visible) continue;
        // Transparent items are tested against the opaque depth but do not write their own, so
        // overlapping ones do not cut pieces out of each other. GL state changes at the boundary
        // between the two kinds, not for each item.
        if (item.transparent != blending) {
            blending = item.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        r.Draw(item, current, camera, light, shadows, settings);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // A sampler left bound would override the settings of whatever texture is put on unit 0 next.
    glBindSampler(0, 0);
    r.meshes.EvictExpired();
    r.textures.EvictExpired();
    r.cellGrids.EvictExpired();
    ++r.stats.frames;
}

// Quads are painted in list order, later over earlier, without depth. Neighbours with equal
// texture, filter and clip share one draw call; quads further apart are not reordered to join
// them, since that would change what lies on top. The target is bound even for an empty list.
void Renderer::DrawUI(const ui::DrawList& list) {
    Impl& r = *impl_;
    const auto [width, height] = r.BindTarget(r.screen.get());
    if (list.quads.empty()) return;
    r.uiVertices.clear();
    for (const ui::Quad& q : list.quads) {
        const UiVertex a{q.min, q.uvMin, q.color}, b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, q.color};
        const UiVertex c{q.max, q.uvMax, q.color}, d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, q.color};
        r.uiVertices.insert(r.uiVertices.end(), {a, b, c, c, d, a});
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    r.ui.Use();
    r.ui.Set("uScreenSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
    r.ui.Set("uTexture", 0);
    glBindVertexArray(r.uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, r.uiVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.uiVertices.size() * sizeof(UiVertex)),
                 r.uiVertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);

    auto sameClip = [](const std::optional<ui::ScreenRect>& a, const std::optional<ui::ScreenRect>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->min == b->min && a->max == b->max);
    };
    const size_t count = list.quads.size();
    for (size_t start = 0; start < count;) {
        const ui::Quad& first = list.quads[start];
        size_t end = start + 1;
        while (end < count && list.quads[end].texture == first.texture &&
               list.quads[end].filter == first.filter && sameClip(list.quads[end].clip, first.clip))
            ++end;
        // Pixel art and glyphs keep their hard edges when scaled.
        glBindSampler(0, first.filter == ui::Filter::Nearest ? r.uiNearestSampler : r.uiSampler);
        if (first.clip) {
            // Pixel edges round like the quads themselves: a pixel is in when its centre is.
            const int x0 = static_cast<int>(std::lround(first.clip->min.x));
            const int y0 = static_cast<int>(std::lround(first.clip->min.y));
            const int x1 = static_cast<int>(std::lround(first.clip->max.x));
            const int y1 = static_cast<int>(std::lround(first.clip->max.y));
            glEnable(GL_SCISSOR_TEST);
            // Edges at 10.4 and 20.6 round to 10 and 21, a width of 11. The max handles an
            // inverted rectangle: glScissor refuses a negative size and would keep the previous
            // box, while 0 lets nothing through.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, r.textures.Get(first.texture, false));
        // Each quad was written as six vertices, so a batch of quads 2 to 4 (start = 2, end = 5)
        // begins at vertex 12 and draws 18.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++r.stats.drawCalls;
        start = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindSampler(0, 0);
}

void Renderer::Finish() {
    glFinish();
}

Renderer::Stats Renderer::stats() const {
    // The caches count their own uploads, so those numbers are filled into the copy that is
    // returned.
    Stats s = impl_->stats;
    s.meshUploads = impl_->meshes.uploads();
    s.textureUploads = impl_->textures.uploads();
    return s;
}

}  // namespace engine
