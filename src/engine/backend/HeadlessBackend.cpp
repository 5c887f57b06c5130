#include "engine/Screen.h"
#include "engine/backend/Backend.h"
#include "engine/backend/HeadlessContext.h"

namespace engine::backend {
namespace {

class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(int width, int height) { Screen::SetSize(width, height); }
    bool PumpEvents() override { return true; }  // input comes from a script, if any
    void Present(RenderTexture&) override {}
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
