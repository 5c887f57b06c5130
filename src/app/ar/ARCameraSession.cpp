/*
 * Copies the platform session's current frame onto the scene camera, once on waking and again
 * after each session update. A null session_ is an ordinary state here: updates do nothing and
 * raycasts give nullopt.
 */
#include "app/ar/ARCameraSession.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"

void ARCameraSession::Awake() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    try {
        // A throw leaves session_ null, so a failed start logs the error and then the warning
        // below as well.
        session_ = platform::ar::StartSession();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The AR session could not start: ") + e.what());
    }
    if (!session_) engine::Log::Warning("No AR session: this device has no plane detection");
    FollowFrame();
}

void ARCameraSession::Update() {
    if (!session_) return;
    session_->Update(engine::Time::deltaTime());
    FollowFrame();
}

void ARCameraSession::FollowFrame() {
    if (!session_ || !camera_) return;
    const platform::ar::CameraFrame& frame = session_->Frame();
    camera_->transform().SetPosition(frame.position);
    camera_->transform().SetRotation(frame.rotation);
    camera_->SetProjectionMatrix(frame.projection);
    camera_->backgroundTexture = frame.image;
    // Overrides the clear settings for a see-through frame only; other frames leave both as they
    // were.
    if (frame.seeThrough) {
        camera_->clearFlags = engine::Camera::ClearFlags::SolidColor;
        camera_->backgroundColor = engine::Color(0.0f);
    }
}

std::optional<platform::ar::Hit> ARCameraSession::Raycast(engine::Vector2 screenPoint) const {
    return session_ ? session_->Raycast(screenPoint) : std::nullopt;
}

engine::Vector2 ARCameraSession::ScreenCentre() const {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}
