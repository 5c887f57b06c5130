#include "engine/Screen.h"
#include "engine/backend/Backend.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/GL.h"

namespace engine::backend {
namespace {

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(int width, int height) { Screen::SetSize(width, height); }
    bool PumpEvents() override { return true; }  // input comes from a script, if any
    // No swap to pace the frames: without a finish the GL queues every frame's work (and its memory)
    // behind the last.
    void Present(RenderTexture&) override { gl::glFinish(); }
    bool realTime() const override { return false; }
    std::string description() const override { return "headless: " + context_.description(); }

  private:
    HeadlessContext context_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(int width, int height) {
    return std::make_unique<HeadlessBackend>(width, height);
}

}  // namespace engine::backend
