#pragma once
// Draws scenes through cameras and the UI on top, with OpenGL (the ES 3.0 subset). A renderer needs a
// current GL context whose entry points are loaded (engine::gl::Load), made by a backend.
//
// Per camera: a shadow map from the scene's directional light (drawn again only when a caster, its mesh
// or the light changed), then every sub-mesh by render queue: opaque ones near to far, transparent ones
// far to near, blended, without depth writes. Meshes and textures are uploaded once per version.
//
// Material shaders: "Standard" (lit; texture x vertex colour x colour, linear filtering), "Chunk" (lit;
// the block atlas sampled nearest, mip levels limited so tiles never bleed, cut-out where the atlas is
// transparent in the opaque pass; on the sub-meshes a renderer gives a CellGrid, each face's tile repeats
// per cell and each cell is shaded) and "Unlit". Colours are sRGB as authored; lighting adds up linearly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Camera;
class RenderTexture;

class Renderer {
  public:
    // Maps a material's texture path to its picture; nullptr when there is none (drawn white).
    using TextureResolver = std::function<std::shared_ptr<const Image>(const std::string& path)>;

    struct Settings {
        // Ambient light from the sky above and the ground below (linear), blended by the surface's slope.
        Color ambientSky{0.43f, 0.45f, 0.50f, 1.0f};
        Color ambientGround{0.25f, 0.24f, 0.22f, 1.0f};
        int shadowMapSize = 2048;
        // How far from the camera shadows reach (world units); beyond it nothing casts.
        float shadowDistance = 1000.0f;
        // The block atlas of the "Chunk" shader is a grid of equal tiles.
        int atlasColumns = 8;
        int atlasRows = 128;
    };

    // Running totals since the renderer was made.
    struct Stats {
        uint64_t frames = 0;  // cameras rendered
        uint64_t drawCalls = 0;
        uint64_t meshUploads = 0;
        uint64_t textureUploads = 0;
        uint64_t shadowPasses = 0;
        uint64_t shadowRegionPasses = 0;  // of those, passes that redrew only where casters changed
    };

    // Compiles the programs; throws std::runtime_error without a loaded GL context or when a program
    // does not build. The newest renderer becomes the active one.
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The renderer that Camera::Render uses; nullptr when none exists.
    static Renderer* Active();

    Settings settings;

    void SetTextureResolver(TextureResolver resolver);
    // Forgets resolved texture paths, so that the resolver is asked again.
    void ForgetTexturePaths();
    // Where cameras without a target texture and the UI draw: a render texture of the screen's size,
    // or nullptr for the context's default framebuffer.
    void SetScreenTarget(std::shared_ptr<RenderTexture> target);
    const std::shared_ptr<RenderTexture>& screenTarget() const;

    // Draws the camera's scene into the camera's target (its target texture, else the screen target).
    void Render(Camera& camera);
    // Draws UI quads over the screen target, in list order, blended; a quad's clip rectangle scissors it.
    void DrawUI(const ui::DrawList& list);
    // Waits until the GL has finished drawing (benchmarks, read-backs).
    void Finish();

    Stats stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
