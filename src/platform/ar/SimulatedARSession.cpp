/*
 * Imitates a phone's AR service: the pointer and arrow keys aim a swaying camera in a model room,
 * the room is rendered as the camera image, and surfaces looked at for long enough become detected
 * planes. Update takes input and sway first and then stores pose and projection in frame_, because
 * tracking and filming both read them from there. Without an active renderer the aiming and
 * detection still work and only the image is missing.
 */
#include "platform/ar/SimulatedARSession.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace platform::ar {
namespace {

using Surface = SimulatedRoom::Surface;

// Used for both the film camera's clip planes and the projection, so the two agree.
constexpr float kNear = 0.05f, kFar = 50.0f;

size_t Index(Surface surface) {
    return static_cast<size_t>(surface);
}

engine::Matrix4x4 PhoneProjection(int width, int height) {
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float longHalf = std::tan(glm::radians(SimulatedARSession::kLongSideFieldOfView) * 0.5f);
    // The vertical field follows from the long side's, whichever way the phone is held.
    const float verticalHalf = aspect >= 1.0f ? longHalf / aspect : longHalf;
    // At 1600 by 800 the aspect is 2, so the vertical half tangent is half of longHalf and the
    // horizontal one is longHalf. At 800 by 1600 the two swap.
    return glm::perspective(2.0f * std::atan(verticalHalf), aspect, kNear, kFar);
}

}  // namespace

SimulatedARSession::SimulatedARSession() : camera_(kEye, kStartYaw, kStartPitch) {
    room_.Build(scene_);
    engine::GameObject& film = scene_.CreateGameObject("Phone Camera");
    filmCamera_ = &film.AddComponent<engine::Camera>();
    filmCamera_->nearClipPlane = kNear;
    filmCamera_->farClipPlane = kFar;
    // Gives Frame() a usable pose and projection before the first Update; the image stays null
    // until the room is filmed.
    UpdateFrame();
}

SimulatedARSession::~SimulatedARSession() = default;

void SimulatedARSession::Update(float deltaTime) {
    ReadAiming(deltaTime);
    camera_.Advance(deltaTime);
    UpdateFrame();
    Track(deltaTime);
    FilmRoom();
}

void SimulatedARSession::ReadAiming(float deltaTime) {
    // Dragging over the view (not over a control) turns the phone the way the pointer goes.
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::ui::EventSystem* events = engine::ui::EventSystem::current();
        // Decided once, at the press: a drag begun on a control never turns the phone, even after
        // the pointer has left that control.
        dragging_ = !(events && events->IsPointerOverGameObject());
        lastPointer_ = pointer;
    }
    if (dragging_ && engine::Input::GetMouseButton(0)) {
        const engine::Vector2 moved = pointer - lastPointer_;
        // Positive pitch looks down, so an upward drag has to lower it.
        camera_.Turn(moved.x * kDragDegreesPerPixel, -moved.y * kDragDegreesPerPixel);
        lastPointer_ = pointer;
    } else {
        dragging_ = false;
    }
    auto axis = [deltaTime](const char* negative, const char* positive) {
        float turn = 0.0f;
        for (auto [key, sign] : {std::pair{negative, -1.0f}, std::pair{positive, 1.0f}}) {
            // The frame of the press turns by a fixed step whatever its length, so a short tap has
            // a steady effect; holding then turns by time. Opposite keys held together cancel out.
            if (engine::Input::GetKeyDown(key))
                turn += sign * kKeyStepDegrees;
            else if (engine::Input::GetKey(key))
                turn += sign * kKeyDegreesPerSecond * deltaTime;
        }
        return turn;
    };
    camera_.Turn(axis("left", "right"), axis("up", "down"));
}

void SimulatedARSession::UpdateFrame() {
    frame_.width = engine::Screen::width();
    frame_.height = engine::Screen::height();
    frame_.position = camera_.position();
    frame_.rotation = camera_.rotation();
    frame_.projection = PhoneProjection(frame_.width, frame_.height);
}

std::optional<SimulatedRoom::Sight> SimulatedARSession::Sight() const {
    const engine::Vector2 centre(frame_.width * 0.5f, frame_.height * 0.5f);
    return room_.Look(ScreenPointToRay(frame_, centre));
}

// Falls back to 0 once the surface has been found, as well as when the aim leaves it.
float SimulatedARSession::SecondsAimedAt(Surface surface) const {
    return aimed_[Index(surface)];
}

void SimulatedARSession::Track(float deltaTime) {
    // A real service needs the surface in view for a while before it trusts it; looking away starts over.
    const auto sight = Sight();
    const Surface looked = sight ? sight->surface : Surface::None;
    for (Surface surface : {Surface::Floor, Surface::TableTop}) {
        const size_t i = Index(surface);
        // A found surface is never timed again, so its plane is added only once.
        if (found_[i]) continue;
        aimed_[i] = looked == surface ? aimed_[i] + deltaTime : 0.0f;
        // Frames of 1/60 s add up to a hair under two seconds in floats.
        if (aimed_[i] >= kSecondsToFind - 1e-4f) {
            found_[i] = true;
            aimed_[i] = 0.0f;
            planes_.push_back(room_.PlaneOf(surface));
        }
    }
}

void SimulatedARSession::FilmRoom() {
    if (!engine::Renderer::Active()) return;
    // The null test comes first, which covers the first filmed frame; after that a new texture is
    // made only on a size change.
    if (!frame_.image || frame_.image->width() != frame_.width || frame_.image->height() != frame_.height)
        frame_.image = std::make_shared<engine::RenderTexture>(frame_.width, frame_.height, 24, 4);
    // Films with exactly the pose and projection that Frame() reports, so a ray through a pixel
    // meets what the image shows there.
    filmCamera_->transform().SetPosition(frame_.position);
    filmCamera_->transform().SetRotation(frame_.rotation);
    filmCamera_->SetProjectionMatrix(frame_.projection);
    // Set for every frame, since the image may just have been replaced.
    filmCamera_->targetTexture = frame_.image;
    filmCamera_->Render();
}

}  // namespace platform::ar
