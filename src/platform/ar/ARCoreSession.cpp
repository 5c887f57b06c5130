// The ARCore bridge, compiled for Android only (the app's Android build adds ARCore's C API,
// arcore_c_api.h, and its library). ARCore works in a right-handed world with the camera looking along
// its -z; the engine's world is left-handed with +z ahead, so every pose is mirrored in z on the way in.
// No build of this repository defines the Android platform (there is no Android toolchain here): in every
// build it compiles to nothing, so it is written against ARCore's C API and untested.
#include "platform/PlatformKind.h"

#if CUBEHARBOR_PLATFORM_ANDROID

#include <SDL_system.h>
#include <arcore_c_api.h>
#include <jni.h>

#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include "engine/Screen.h"
#include "engine/render/RenderTexture.h"
#include "formats/Errors.h"
#include "platform/ar/CameraImageQuad.h"
#include "platform/ar/NativeSessions.h"

namespace platform::ar {
namespace {

// Clipping distances in metres, ARCore's unit of length. They shape only the projection matrix
// requested in Update.
constexpr float kNear = 0.05f, kFar = 50.0f;

// A pose already mirrored into the engine's left-handed world; raw ARCore values must go through
// FromARCore first.
struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// ARCore's raw pose is qx, qy, qz, qw, tx, ty, tz.
Pose FromARCore(const ArSession* session, const ArPose* pose) {
    float raw[7];
    ArPose_getPoseRaw(session, pose, raw);
    // Mirroring in z negates the position's z and the rotation's x and y, while turns about z keep
    // their sign. A point at (1, 2, -3), three metres ahead in ARCore, becomes (1, 2, 3). The
    // constructor takes w first, whereas ARCore stores it fourth.
    return {{raw[4], raw[5], -raw[6]}, engine::Quaternion(raw[3], -raw[0], -raw[1], raw[2])};
}

// Draws ARCore's external camera texture into a render texture of the view's size.
class CameraImageCopy {
  public:
    // Needs a current GL context. The filters are set explicitly because external textures have no
    // mipmaps, which the default minifying filter of ordinary textures would expect.
    CameraImageCopy() {
        glGenTextures(1, &external_);
        glBindTexture(GL_TEXTURE_EXTERNAL_OES, external_);
        glTexParameteri(GL_TEXTURE_EXTERNAL_OES, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_EXTERNAL_OES, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The camera texture can only be read through samplerExternalOES, hence the required
        // extension. Locations 0 and 1 match the position and UV pairs that Draw packs.
        program_ = CameraImageQuad::LinkProgram(R"(#version 300 es
            layout(location = 0) in vec2 aPosition;
            layout(location = 1) in vec2 aUV;
            out vec2 vUV;
            void main() { vUV = aUV; gl_Position = vec4(aPosition, 0.0, 1.0); })",
                                                R"(#version 300 es
            #extension GL_OES_EGL_image_external_essl3 : require
            precision mediump float;
            uniform samplerExternalOES uCamera;
            in vec2 vUV;
            out vec4 fragColor;
            void main() { fragColor = texture(uCamera, vUV); })");
        glGenBuffers(1, &buffer_);
    }
    ~CameraImageCopy() {
        glDeleteTextures(1, &external_);
        glDeleteProgram(program_);
        glDeleteBuffers(1, &buffer_);
    }
    // ARCore fills this texture during ArSession_update, so it must outlive the session's use of
    // it.
    unsigned externalTexture() const { return external_; }

    void Draw(const ArSession* session, const ArFrame* frame, engine::RenderTexture& target) {
        // The camera image is turned and cropped to the display; ARCore says how.
        const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        float uv[8];
        ArFrame_transformCoordinates2d(session, frame, AR_COORDINATES_2D_OPENGL_NORMALIZED_DEVICE_COORDINATES,
                                       4, corners, AR_COORDINATES_2D_TEXTURE_NORMALIZED, uv);
        // Four floats per corner: x, y, u, v. Corner 1, for instance, fills vertices[4] to
        // vertices[7] with 1, -1 and its two texture coordinates.
        float vertices[16];
        for (int i = 0; i < 4; ++i) {
            vertices[i * 4 + 0] = corners[i * 2];
            vertices[i * 4 + 1] = corners[i * 2 + 1];
            vertices[i * 4 + 2] = uv[i * 2];
            vertices[i * 4 + 3] = uv[i * 2 + 1];
        }
        target.BindForDrawing();
        glUseProgram(program_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_EXTERNAL_OES, external_);
        CameraImageQuad::Draw(program_, buffer_, vertices);
    }

  private:
    unsigned external_ = 0, program_ = 0, buffer_ = 0;
};

// Owns the ARCore session and turns each successful update into a camera frame and a plane list in
// engine coordinates. Frame and Planes return references to members that Update overwrites, so
// copy what must survive the next update.
class ARCoreSession : public Session {
  public:
    ARCoreSession() {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!env || !activity || ArSession_create(env, activity, &session_) != AR_SUCCESS)
            throw formats::IOError("ARCore: the AR session could not be started");
        // SDL returned a new local reference; it is dropped at once because a native thread that
        // never returns to Java would otherwise keep it.
        env->DeleteLocalRef(activity);
        ArConfig* config = nullptr;
        ArConfig_create(session_, &config);
        ArConfig_setPlaneFindingMode(session_, config, AR_PLANE_FINDING_MODE_HORIZONTAL);
        // With this mode ArSession_update returns at once with the newest image instead of
        // blocking until the camera delivers another.
        ArConfig_setUpdateMode(session_, config, AR_UPDATE_MODE_LATEST_CAMERA_IMAGE);
        const ArStatus configured = ArSession_configure(session_, config);
        // The session has taken over the settings by now, so the config can go before the result
        // is tested.
        ArConfig_destroy(config);
        if (configured != AR_SUCCESS || ArSession_resume(session_) != AR_SUCCESS)
            throw formats::IOError("ARCore: the AR session could not be configured");
        ArFrame_create(session_, &frame_);
        // copy_ is a member, so its texture was created before this constructor body began. ARCore
        // must know the name before the first update.
        ArSession_setCameraTextureName(session_, copy_.externalTexture());
    }
    ~ARCoreSession() override {
        // The frame is released before its session. copy_ is destroyed after this body, so the
        // texture exists until the session has gone.
        ArFrame_destroy(frame_);
        ArSession_pause(session_);
        ArSession_destroy(session_);
    }

    void Update(float) override {
        const int width = engine::Screen::width(), height = engine::Screen::height();
        // ARCore needs the new size before the update, since the image crop and the projection
        // depend on it. A resize makes a new render texture rather than changing the old one, so
        // anyone sharing the old image keeps it intact.
        if (width != cameraFrame_.width || height != cameraFrame_.height) {
            ArSession_setDisplayGeometry(session_, 0, width, height);
            cameraFrame_.width = width;
            cameraFrame_.height = height;
            cameraFrame_.image = std::make_shared<engine::RenderTexture>(width, height, 0);
        }
        // After a failed update the previous pose, image and planes stay in place.
        if (ArSession_update(session_, frame_) != AR_SUCCESS) return;
        ArCamera* camera = nullptr;
        ArFrame_acquireCamera(session_, frame_, &camera);
        // One scratch pose serves the whole update: the camera's values are copied out through
        // FromARCore before ReadPlanes reuses it for plane centres.
        ArPose* pose = nullptr;
        ArPose_create(session_, nullptr, &pose);
        ArCamera_getDisplayOrientedPose(session_, camera, pose);
        const Pose p = FromARCore(session_, pose);
        cameraFrame_.position = p.position;
        cameraFrame_.rotation = p.rotation;
        // ARCore writes sixteen floats from this address on, so the matrix must be stored
        // contiguously.
        ArCamera_getProjectionMatrix(session_, camera, kNear, kFar, &cameraFrame_.projection[0][0]);
        ArCamera_release(camera);
        copy_.Draw(session_, frame_, *cameraFrame_.image);
        ReadPlanes(pose);
        ArPose_destroy(pose);
    }
    const CameraFrame& Frame() const override { return cameraFrame_; }
    const std::vector<Plane>& Planes() const override { return planes_; }

  private:
    // Rebuilds the list from scratch, so planes that stopped tracking or were merged into another
    // drop out. The passed pose is overwritten.
    void ReadPlanes(ArPose* pose) {
        planes_.clear();
        ArTrackableList* list = nullptr;
        ArTrackableList_create(session_, &list);
        ArSession_getAllTrackables(session_, AR_TRACKABLE_PLANE, list);
        int32_t count = 0;
        ArTrackableList_getSize(session_, list, &count);
        for (int32_t i = 0; i < count; ++i) {
            ArTrackable* trackable = nullptr;
            ArTrackableList_acquireItem(session_, list, i, &trackable);
            auto* plane = ArAsPlane(trackable);
            ArTrackingState state;
            ArTrackable_getTrackingState(session_, trackable, &state);
            ArPlaneType type;
            ArPlane_getType(session_, plane, &type);
            ArPlane* subsumedBy = nullptr;
            // A plane that ARCore has merged into a larger one still appears in the list; its
            // non-null parent marks it, and skipping it avoids reporting the same surface twice.
            ArPlane_acquireSubsumedBy(session_, plane, &subsumedBy);
            if (state == AR_TRACKING_STATE_TRACKING && type == AR_PLANE_HORIZONTAL_UPWARD_FACING &&
                !subsumedBy) {
                ArPlane_getCenterPose(session_, plane, pose);
                const Pose centre = FromARCore(session_, pose);
                Plane found{i, centre.position, centre.rotation, {}};
                ArPlane_getExtentX(session_, plane, &found.extents.x);
                ArPlane_getExtentZ(session_, plane, &found.extents.y);
                // ARCore gives full side lengths and the plane keeps half of them: 2.0 by 1.2
                // metres becomes 1.0 by 0.6. The z length sits in extents.y.
                found.extents *= 0.5f;
                planes_.push_back(found);
            }
            // Acquired references are released whether or not the plane was kept; otherwise they
            // would pile up with each update.
            if (subsumedBy) ArTrackable_release(ArAsTrackable(subsumedBy));
            ArTrackable_release(trackable);
        }
        ArTrackableList_destroy(list);
    }

    ArSession* session_ = nullptr;
    ArFrame* frame_ = nullptr;
    CameraImageCopy copy_;
    CameraFrame cameraFrame_{};
    std::vector<Plane> planes_;
};

}  // namespace

bool ARCoreIsSupported() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    // Starting from an error value means a check that writes nothing counts as unsupported. A
    // missing or outdated ARCore, or a check still running, also gives false.
    ArAvailability availability = AR_AVAILABILITY_UNKNOWN_ERROR;
    ArCoreApk_checkAvailability(env, activity, &availability);
    env->DeleteLocalRef(activity);
    return availability == AR_AVAILABILITY_SUPPORTED_INSTALLED;
}

// Throws formats::IOError when ARCore cannot create, configure or resume the session.
std::unique_ptr<Session> StartARCoreSession() {
    return std::make_unique<ARCoreSession>();
}

}  // namespace platform::ar

#endif
