/*
 * Moves a camera round a fixed centre, zooms and pans by reshaping its projection, and saves
 * square pictures of the scene to the cache folder. ZoomIntoPixel and Pan only change the stored
 * zoomFactor and zoomCenter; ApplyZoomEffects limits both and builds the projection from them, in
 * LateUpdate and around each capture. The picture methods choose the view and the objects to hide,
 * then go through Capture, which renders off screen and cuts out the middle square. Awake has to
 * run first: it finds the camera and records the radius, field of view and start pose that the
 * rest relies on.
 */
#include "editing/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <stdexcept>

#include "editing/ActivitySurface.h"
#include "editing/SurfaceHandle.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/RenderTexture.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Captures are drawn multisampled, like the frames on screen.
constexpr int kCaptureSamples = 4;
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Objects deactivated until the guard ends; objects that were already inactive stay as they were.
class HiddenObjects {
  public:
    // Null entries are skipped, so lookup results can be passed in unchecked. An object listed
    // twice is stored once, since it is already inactive at its second turn.
    explicit HiddenObjects(const std::vector<engine::GameObject*>& objects) {
        for (engine::GameObject* object : objects)
            if (object && object->activeSelf()) {
                object->SetActive(false);
                hidden_.push_back(object);
            }
    }
    ~HiddenObjects() {
        for (engine::GameObject* object : hidden_) object->SetActive(true);
    }
    HiddenObjects(const HiddenObjects&) = delete;
    HiddenObjects& operator=(const HiddenObjects&) = delete;

  private:
    // Not owned: the objects have to outlive the guard, which calls them again in its destructor.
    std::vector<engine::GameObject*> hidden_;
};

// Gives one entry per name, in order, with whatever Find returned; HiddenObjects sorts out the
// nulls.
std::vector<engine::GameObject*> ObjectsNamed(const engine::Scene& scene,
                                              const std::vector<std::string>& names) {
    std::vector<engine::GameObject*> objects;
    for (const std::string& name : names) objects.push_back(scene.Find(name));
    return objects;
}

// The working planes' handles, when no plane shows: a picture of the creation has no use for them then.
std::vector<engine::GameObject*> IdleHandles(const engine::Scene& scene) {
    // One visible surface is enough to keep all handles in the picture.
    for (const ActivitySurface* surface : scene.FindObjectsOfType<ActivitySurface>())
        if (surface->Visible()) return {};
    std::vector<engine::GameObject*> handles;
    for (SurfaceHandle* handle : scene.FindObjectsOfType<SurfaceHandle>())
        handles.push_back(&handle->gameObject());
    return handles;
}

// What a capture changes on the camera, put back however the capture ends.
class CameraState {
  public:
    // The projection matrix is not among the saved values, so Capture has to rebuild it by calling
    // ApplyZoomEffects once this guard has ended.
    explicit CameraState(engine::Camera& camera)
        : camera_(camera),
          target_(camera.targetTexture),
          clearFlags_(camera.clearFlags),
          background_(camera.backgroundColor) {}
    ~CameraState() {
        camera_.targetTexture = target_;
        camera_.clearFlags = clearFlags_;
        camera_.backgroundColor = background_;
    }
    CameraState(const CameraState&) = delete;
    CameraState& operator=(const CameraState&) = delete;

  private:
    engine::Camera& camera_;
    // Shared ownership keeps the previous target alive while the capture's own target takes its
    // place on the camera.
    std::shared_ptr<engine::RenderTexture> target_;
    engine::Camera::ClearFlags clearFlags_;
    engine::Color background_;
};

// A file of the temporary cache folder, whose folder is made when missing.
std::filesystem::path CacheFile(const std::filesystem::path& relative) {
    const std::filesystem::path path = engine::Paths::TemporaryCachePath() / relative;
    std::error_code error;
    // A folder that already exists sets no error, so only a real failure throws.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw engine::ImageCodecError("Cannot make the folder " + path.parent_path().string() + ": " +
                                      error.message());
    return path;
}

// Accepts a name only if it stays a single path component: "stone" passes, "a/b" and ".." do not.
// Dots within a longer name are allowed.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

const std::vector<std::string>& CameraControl::CustomScreenshotHiddenObjects() {
    static const std::vector<std::string> names = {"Inverted Faces"};
    return names;
}

const std::vector<std::string>& CameraControl::PreviewHiddenObjects() {
    static const std::vector<std::string> names = {"Clouds"};
    return names;
}

const std::vector<std::string>& CameraControl::BlockImageHiddenObjects() {
    // "Sky" is our sky dome: it stands where the camera's sky would be, which the white background
    // replaces.
    static const std::vector<std::string> names = {"Inverted Faces", "ScaleIndicator", "Clouds",
                                                   "Activity Surfaces", "Sky"};
    return names;
}

void CameraControl::Awake() {
    attachedCamera = GetComponent<engine::Camera>();
    if (!attachedCamera) attachedCamera = engine::Camera::main();
    // Has to be read before ApplyZoomEffects first overwrites the camera's field of view with a
    // value derived from this one.
    if (attachedCamera) defaultFieldOfView = attachedCamera->fieldOfView;
    // The distance comes from where the scene placed the camera, and RotateAboutCenter does
    // nothing while it is zero, so it is measured before the first turn.
    radius = glm::length(transform().position() - center);
    if (engine::GameObject* light = gameObject().scene().Find(kLightName))
        directionalLight = light->GetComponent<engine::Light>();
    RotateAboutCenter(25.0f, -25.0f);
    // Recorded after the turn above, so ResetCamera returns to the turned view and not to the
    // scene's placement.
    startPosition = transform().position();
    startRotation = transform().rotation();
}

void CameraControl::LateUpdate() {
    ApplyZoomEffects();
}

// Works in spherical coordinates: theta is the angle down from the vertical axis, phi the angle
// around it, and h and v are degrees. A negative v raises the camera: from theta 90, v = -25 gives
// 65, within the polar limits.
void CameraControl::RotateAboutCenter(float h, float v) {
    if (radius <= 0.0f) return;
    const engine::Vector3 r = transform().position() - center;
    // Rounding can push the quotient just past 1, where acos would return NaN; hence the clamp.
    const float theta = std::acos(std::clamp(r.y / radius, -1.0f, 1.0f));
    const float phi = std::atan2(r.z, r.x);
    // At a pole the line of sight would be parallel to the up vector handed to LookAt, leaving the
    // camera's roll undefined.
    const float newTheta = std::clamp(theta + v * kDegrees, kMinPolarAngle, kMaxPolarAngle);
    const float newPhi = phi + h * kDegrees;
    // Built from the stored radius, not from the length of r, so rounding errors do not add up
    // over many small turns.
    transform().SetPosition(center + radius * engine::Vector3(std::cos(newPhi) * std::sin(newTheta),
                                                              std::cos(newTheta),
                                                              std::sin(newPhi) * std::sin(newTheta)));
    transform().LookAt(center, engine::Vector3(0.0f, 1.0f, 0.0f));
}

void CameraControl::ZoomIntoPixel(float zoomFactorMultiplier, engine::Vector2 pixel) {
    const float wanted = zoomFactor * zoomFactorMultiplier;
    // The multiplier that remains after the limits. At the maximum already, zooming in further
    // gives 1, so the centre stays put instead of drifting.
    float effective = zoomFactorMultiplier;
    if (wanted > ZoomFactorMax) effective = ZoomFactorMax / zoomFactor;
    if (wanted < ZoomFactorMin) effective = ZoomFactorMin / zoomFactor;
    // Converts pixels to the range -1 to 1 across the screen, the units of zoomCenter.
    const engine::Vector2 p(2.0f * pixel.x / static_cast<float>(engine::Screen::width()) - 1.0f,
                            2.0f * pixel.y / static_cast<float>(engine::Screen::height()) - 1.0f);
    // The point under the pixel maps to zoomFactor * point + zoomCenter; keeping it fixed while the
    // factor grows by `effective` moves the centre towards it by (1 - effective).
    zoomCenter += (1.0f - effective) * (p - zoomCenter);
    // Example from factor 1, centre 0 and p.x = 0.5 with multiplier 2, if the limits allow it: the
    // centre becomes -0.5, and the point 0.5 maps to 2 * 0.5 - 0.5 = 0.5, where it was.
    zoomFactor = std::clamp(wanted, ZoomFactorMin, ZoomFactorMax);
}

// The screen is 2 units wide, so a drag over half its width shifts the picture by 1. The limits
// are left to ApplyZoomEffects.
void CameraControl::Pan(engine::Vector2 pixelDifference) {
    zoomCenter += engine::Vector2(2.0f * pixelDifference.x / static_cast<float>(engine::Screen::width()),
                                  2.0f * pixelDifference.y / static_cast<float>(engine::Screen::height()));
}

void CameraControl::ApplyZoomEffects() {
    if (!attachedCamera) return;
    // On a portrait screen the horizontal view keeps the width it has on a square one.
    attachedCamera->fieldOfView = defaultFieldOfView / std::min(1.0f, attachedCamera->aspect());
    zoomFactor = std::clamp(zoomFactor, ZoomFactorMin, ZoomFactorMax);
    // At factor 1 or less the image fills the screen at most once: it cannot be shifted.
    const float k = std::max(0.0f, zoomFactor - 1.0f);
    // At factor 3 the centre may lie between -2 and 2. At 2 the left edge maps to 3 * -1 + 2 = -1,
    // so the picture still just reaches the screen's edge.
    zoomCenter = glm::clamp(zoomCenter, engine::Vector2(-k), engine::Vector2(k));
    // Without the reset, the matrix read below would still contain the previous call's zoom, and
    // the zoom would compound.
    attachedCamera->ResetProjectionMatrix();
    const engine::Matrix4x4 scale =
        glm::scale(engine::Matrix4x4(1.0f), engine::Vector3(zoomFactor, zoomFactor, 1.0f));
    const engine::Matrix4x4 shift =
        glm::translate(engine::Matrix4x4(1.0f), engine::Vector3(zoomCenter.x, zoomCenter.y, 0.0f));
    // Scaling comes first, then the shift, which gives the mapping that ZoomIntoPixel assumes. The
    // shift is multiplied by w, so after the perspective divide it is the same at every depth.
    attachedCamera->SetProjectionMatrix(shift * scale * attachedCamera->projectionMatrix());
    SetShowcaseVisible(attachedCamera->transform().position().y >= 0.0f);
}

void CameraControl::SetShowcaseVisible(bool visible) {
    for (engine::GameObject* part : {showcaseBase, showcaseGround, transparentGround})
        if (part && part->activeSelf() != visible) part->SetActive(visible);
}

void CameraControl::ResetCamera() {
    transform().SetPosition(startPosition);
    transform().SetRotation(startRotation);
    zoomFactor = 1.0f;
    zoomCenter = engine::Vector2(0.0f);
    ApplyZoomEffects();
}

// The offset has length √3, so the camera stands about 1.73 radii away, on a diagonal from which
// the three visible sides of a cube look equally large.
void CameraControl::PlaceCameraIsometrically() {
    transform().SetPosition(center + radius * engine::Vector3(-1.0f, 1.0f, 1.0f));
    transform().LookAt(center, engine::Vector3(0.0f, 1.0f, 0.0f));
}

// The shorter edge becomes side and the longer one keeps the screen's proportions, so a square of
// that side fits inside. For 1920 x 1080 and side 512 the width is 1920 * 512 / 1080 = 910.
std::pair<int, int> CameraControl::RenderSize(int screenWidth, int screenHeight, int side) {
    // Raising the sizes to at least 1 prevents a division by zero, and 64 bits keep the products
    // below from overflowing.
    const int64_t w = std::max(screenWidth, 1), h = std::max(screenHeight, 1), s = side;
    if (h < w) return {static_cast<int>(w * s / h), side};
    if (w < h) return {side, static_cast<int>(h * s / w)};
    return {side, side};
}

engine::Image CameraControl::Capture(int side, const std::vector<engine::GameObject*>& hidden,
                                     const std::optional<engine::Color>& background) {
    if (!attachedCamera) throw std::runtime_error("No camera to render the picture with");
    if (side < 1) throw std::runtime_error("A picture needs a size of at least 1 pixel");
    const auto [width, height] = RenderSize(engine::Screen::width(), engine::Screen::height(), side);
    auto target = std::make_shared<engine::RenderTexture>(width, height, 24, kCaptureSamples);
    engine::Image picture;
    {
        // Both guards end with this block, also when rendering throws: first the camera gets its
        // old target back, then the objects reappear. The target is released only after that, when
        // the camera no longer uses it.
        const HiddenObjects hiddenObjects(hidden);
        const CameraState restore(*attachedCamera);
        attachedCamera->targetTexture = target;
        if (background) {
            attachedCamera->clearFlags = engine::Camera::ClearFlags::SolidColor;
            attachedCamera->backgroundColor = *background;
        }
        // The projection follows the target's shape while it renders.
        ApplyZoomEffects();
        attachedCamera->Render();
        // Cuts out the middle: with width 910 and side 512 the square starts at 455 - 256 = 199;
        // along the shorter edge it starts at 0.
        picture = target->ReadPixels(width / 2 - side / 2, height / 2 - side / 2, side, side);
    }
    target->Release();
    // Rebuilds the projection for the restored target, as the one in place was made for the
    // capture's shape.
    ApplyZoomEffects();
    return picture;
}

// Leaves the camera in its start pose with zoom and pan undone; the view from before the call is
// not restored.
engine::Image CameraControl::RenderPreview(int side) {
    ResetCamera();
    // The creation's picture shows the creation (and the figure beside it for its size), not the
    // clouds that happened to drift behind it when it was taken.
    std::vector<engine::GameObject*> hidden = IdleHandles(gameObject().scene());
    for (engine::GameObject* object : ObjectsNamed(gameObject().scene(), PreviewHiddenObjects()))
        hidden.push_back(object);
    return Capture(side, hidden, std::nullopt);
}

std::string CameraControl::CreatePreview(bool png) {
    const engine::Image picture = RenderPreview(kPreviewSize);
    // The path is the same at each call for a given format, so a later preview takes the place of
    // an earlier one.
    const std::string path = CacheFile(png ? "Preview.png" : "Preview.jpg").string();
    if (png)
        engine::ImageCodec::SavePng(path, picture, engine::ImageCodec::Channels::RGB);
    else
        engine::ImageCodec::SaveJpeg(path, picture);
    return path;
}

// Takes the current view, zoom and pan as they are, unlike the other two pictures. A size below 1
// makes Capture throw before any file is written.
std::string CameraControl::CreateCustomScreenshot(int size) {
    const engine::Image picture =
        Capture(size, ObjectsNamed(gameObject().scene(), CustomScreenshotHiddenObjects()), std::nullopt);
    const std::string path = CacheFile("Screenshot.png").string();
    engine::ImageCodec::SavePng(path, picture, engine::ImageCodec::Channels::RGB);
    const std::string edge = std::to_string(size);
    engine::Log::Info("Created custom screenshot of size " + edge + "x" + edge + " at " + path + ".");
    return path;
}

std::string CameraControl::CreateBlockImage(std::string_view filename) {
    // A refused name yields an empty path, whereas failures in rendering or in making the folder
    // throw.
    if (!IsPlainFileName(filename)) {
        engine::Log::Error("Block image name \"" + std::string(filename) + "\" is not a plain file name");
        return {};
    }
    PlaceCameraIsometrically();
    // zoomCenter needs no reset: at factor 1 ApplyZoomEffects limits it to 0 during the capture.
    zoomFactor = 1.0f;
    const engine::Image picture =
        Capture(kBlockImageSize, ObjectsNamed(gameObject().scene(), BlockImageHiddenObjects()), kWhite);
    const std::string path =
        CacheFile(std::filesystem::path("BlockImages") / (std::string(filename) + ".png")).string();
    engine::ImageCodec::SavePng(path, picture, engine::ImageCodec::Channels::RGB);
    const auto [width, height] =
        RenderSize(engine::Screen::width(), engine::Screen::height(), kBlockImageSize);
    engine::Log::Info("Created block image of size " + std::to_string(width) + "x" + std::to_string(height) +
                      " at " + path + ".");
    return path;
}
