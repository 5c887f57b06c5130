#pragma once
// An OpenGL context with no window and no display: EGL on Mesa's surfaceless platform (llvmpipe where
// there is no GPU). Tests, the command line and --headless runs draw into render textures with it.
// There is one GL context per process at a time: the renderer's entry points are global.
#include <string>

namespace engine::backend {

class HeadlessContext {
  public:
    // A desktop GL 3.3 core context, or GLES 3.0 when that is all there is. Throws std::runtime_error
    // when neither can be made.
    HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;
    ~HeadlessContext();

    bool isES() const { return es_; }
    // The GL's own words for itself: version and renderer.
    const std::string& description() const { return description_; }

  private:
    [[maybe_unused]] void* display_ = nullptr;  // unused where there is no EGL (the browser build)
    [[maybe_unused]] void* context_ = nullptr;
    bool es_ = false;
    std::string description_;
};

}  // namespace engine::backend
