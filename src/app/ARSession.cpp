/*
 * Keeps the scene camera in step with the platform's AR session. Awake finds the camera and starts
 * the session, Update advances it, and both end in FollowFrame, which copies the current frame
 * onto the camera.
 */
#include "app/ARSession.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"

void ARSession::Awake() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    try {
        session_ = platform::ar::StartSession();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The AR session could not start: ") + e.what());
    }
    // Also reached after a caught exception, which leaves session_ null; Update then does nothing
    // and Raycast returns no hit.
    if (!session_) engine::Log::Warning("No AR session: this device has no plane detection");
    FollowFrame();
}

void ARSession::Update() {
    if (!session_) return;
    // Advances first, so that FollowFrame copies the new frame, not the previous one.
    session_->Update(engine::Time::deltaTime());
    FollowFrame();
}

void ARSession::FollowFrame() {
    if (!session_ || !camera_) return;
    const platform::ar::CameraFrame& frame = session_->Frame();
    camera_->transform().SetPosition(frame.position);
    camera_->transform().SetRotation(frame.rotation);
    camera_->SetProjectionMatrix(frame.projection);
    camera_->backgroundTexture = frame.image;
}

std::optional<platform::ar::Hit> ARSession::Raycast(engine::Vector2 screenPoint) const {
    return session_ ? session_->Raycast(screenPoint) : std::nullopt;
}

engine::Vector2 ARSession::ScreenCentre() const {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}
