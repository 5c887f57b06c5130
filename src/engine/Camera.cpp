/*
 * Builds view and projection matrices from a camera's settings and transform, and uses them to
 * convert between target pixels and world points. The conversions share viewProjection(), computed
 * afresh on each call, so they follow a moved camera or a replaced projection at once. Live
 * cameras sit in one shared list: Awake adds a camera, OnDestroy or the destructor removes it, and
 * main() searches the list in order.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Unregister(Camera* camera) {
    std::erase(Registry(), camera);
}

// Normalised device coordinates (-1..1) of a pixel position on a target of the given size.
Vector2 PixelToNdc(Vector2 pixel, int width, int height) {
    // On a target 800 pixels wide, x = 200 gives 2 * 200 / 800 - 1 = -0.5, halfway between the
    // centre and the left edge.
    return {2.0f * pixel.x / static_cast<float>(width) - 1.0f,
            2.0f * pixel.y / static_cast<float>(height) - 1.0f};
}

Vector3 Unproject(const Matrix4x4& inverseViewProjection, Vector2 ndc, float ndcDepth) {
    const Vector4 p = inverseViewProjection * Vector4(ndc, ndcDepth, 1.0f);
    return Vector3(p) / p.w;
}

}  // namespace

Camera::~Camera() {
    // Covers a camera destroyed without OnDestroy, which would leave a dangling pointer in the
    // list; erasing an absent entry does nothing.
    Unregister(this);
}

void Camera::Awake() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Camera::OnDestroy() {
    Unregister(this);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Position and rotation only: scaling the camera's object does not change what it sees.
    const Matrix4x4 cameraToWorld =
        glm::translate(Matrix4x4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // A point 5 units ahead has z = +5 in the camera's own space and must become -5 for the
    // projection, so the flip is applied last, on the left.
    const Matrix4x4 flipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(cameraToWorld);
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const {
    const Matrix4x4 inverse = glm::inverse(viewProjection());
    const Vector2 ndc = PixelToNdc(pixel, pixelWidth(), pixelHeight());
    const Vector3 nearPoint = Unproject(inverse, ndc, -1.0f);
    const Vector3 farPoint = Unproject(inverse, ndc, 1.0f);
    return Ray(nearPoint, farPoint - nearPoint);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = viewProjection() * Vector4(world, 1.0f);
    const Vector2 ndc = Vector2(clip) / clip.w;
    // Measured from the transform rather than the clip coordinates, so a replaced projection
    // leaves the depth unchanged.
    const float depth = glm::dot(world - transform().position(), transform().forward());
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), depth};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Matrix4x4 inverse = glm::inverse(viewProjection());
    const Vector2 ndc = PixelToNdc(Vector2(screen), pixelWidth(), pixelHeight());
    const Vector3 a = Unproject(inverse, ndc, -1.0f);
    const Vector3 b = Unproject(inverse, ndc, 1.0f);
    const Vector3 eye = transform().position(), forward = transform().forward();
    const float depthA = glm::dot(a - eye, forward), depthB = glm::dot(b - eye, forward);
    // Depth grows linearly along the line from a to b, so t picks the point at the wanted depth.
    // With planes at 0.3 and 1000, z = 10 gives t = 9.7 / 999.7, about 0.0097.
    const float t = (screen.z - depthA) / (depthB - depthA);
    return a + t * (b - a);
}

void Camera::Render() {
    Renderer* renderer = Renderer::Active();
    if (!renderer) throw std::runtime_error("No renderer to draw the camera with");
    renderer->Render(*this);
}

Camera* Camera::main() {
    for (Camera* camera : Registry())
        if (camera->isActiveAndEnabled() && camera->gameObject().tag == "MainCamera") return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // This is the live list, disabled cameras included: creating or destroying a camera while
    // iterating over it invalidates the iterators.
    return Registry();
}

}  // namespace engine
