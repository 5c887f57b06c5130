// The page's AR session where the browser offers WebXR's `immersive-ar`: the viewer's pose and projection
// and WebXR's hit test from the middle of the view, one frame at a time from the session (webxr.js holds
// the JavaScript side). The browser shows its camera behind the app's frame, so the frame has no image and
// a see-through background. A session that the browser or the user refuses, or that the user ends (the
// phone's back gesture), leaves the simulated room in its place until the AR screen closes.
//
// No device here can run an immersive-ar session (headless Chromium offers none): the frame reading is
// tested natively with made-up frames (WebXRFrame.h) and this bridge in a page with a made-up XR system
// (tests/web/webxr.test.mjs); it has never met a phone's AR.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Screen.h"
#include "platform/ar/NativeSessions.h"
#include "platform/ar/SimulatedARSession.h"
#include "platform/ar/WebXRFrame.h"

extern "C" {
int cubeharbor_webxr_offered();
void cubeharbor_webxr_start();
int cubeharbor_webxr_state();
int cubeharbor_webxr_read(float* values);
void cubeharbor_webxr_end();
}

namespace platform::ar {
namespace {

// cubeharbor_webxr_state's answers.
enum class XRState { Starting = 0, Running = 1, Refused = 2, Ended = 3 };

class WebXRSession : public Session {
  public:
    WebXRSession() {
        // Until the session's first frame (the browser may ask the user first): a phone camera's view.
        const float aspect = static_cast<float>(std::max(engine::Screen::width(), 1)) /
                             static_cast<float>(std::max(engine::Screen::height(), 1));
        frame_.projection = glm::perspective(glm::radians(60.0f), aspect, 0.05f, 50.0f);
        cubeharbor_webxr_start();
    }
    ~WebXRSession() override { cubeharbor_webxr_end(); }

    void Update(float deltaTime) override {
        const auto state = static_cast<XRState>(cubeharbor_webxr_state());
        if (!fallback_ && (state == XRState::Refused || state == XRState::Ended))
            fallback_ = std::make_unique<SimulatedARSession>();
        if (fallback_) return fallback_->Update(deltaTime);
        std::array<float, kWebXRFrameFloats> values{};
        if (!cubeharbor_webxr_read(values.data())) return;
        const WebXRFrame xr = WebXRFrameFromFloats(values.data());
        frame_ = CameraFrameFromWebXR(xr, engine::Screen::width(), engine::Screen::height());
        frame_.seeThrough = true;
        // A frame without a hit keeps the last surface, as a plane once found stays found.
        if (auto plane = PlaneFromWebXRHit(xr)) planes_.assign(1, *plane);
    }
    const CameraFrame& Frame() const override { return fallback_ ? fallback_->Frame() : frame_; }
    const std::vector<Plane>& Planes() const override { return fallback_ ? fallback_->Planes() : planes_; }

  private:
    CameraFrame frame_;
    std::vector<Plane> planes_;
    std::unique_ptr<SimulatedARSession> fallback_;
};

}  // namespace

bool WebXROffersImmersiveAR() {
    return cubeharbor_webxr_offered() != 0;
}

std::unique_ptr<Session> StartWebXRSession() {
    return std::make_unique<WebXRSession>();
}

}  // namespace platform::ar
