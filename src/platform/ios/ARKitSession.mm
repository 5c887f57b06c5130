// The ARKit bridge, built into the iOS app only (Objective-C++ with ARKit, CoreVideo and OpenGL ES).
// ARKit works in a right-handed world with the camera looking along its -z; the engine's world is
// left-handed with +z ahead, so every transform is mirrored in z on the way in. No build of this repository
// compiles it: there is no iOS toolchain here, so it is written against ARKit and untested.
#import <ARKit/ARKit.h>
#import <CoreVideo/CoreVideo.h>
#import <OpenGLES/EAGL.h>
#import <OpenGLES/ES3/gl.h>

#include "engine/Screen.h"
#include "engine/render/RenderTexture.h"
#include "platform/ar/CameraImageQuad.h"
#include "platform/ar/NativeSessions.h"

namespace platform::ar {
namespace {

constexpr float kNear = 0.05f, kFar = 50.0f;

engine::Matrix4x4 Mirrored(simd_float4x4 m) {
    engine::Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c][r] = m.columns[c][r];
    const engine::Matrix4x4 flip = glm::scale(engine::Matrix4x4(1.0f), engine::Vector3(1, 1, -1));
    return flip * out * flip;
}

// Converts ARKit's camera picture (a luma and a chroma plane) into a render texture of the view's size.
class CameraImageCopy {
  public:
    CameraImageCopy() {
        CVOpenGLESTextureCacheCreate(kCFAllocatorDefault, nullptr, [EAGLContext currentContext], nullptr,
                                     &cache_);
        const char* vertex =
            "#version 300 es\n"
            "layout(location = 0) in vec2 aPosition; layout(location = 1) in vec2 aUV;\n"
            "out vec2 vUV; void main() { vUV = aUV; gl_Position = vec4(aPosition, 0.0, 1.0); }";
        const char* fragment =
            "#version 300 es\nprecision mediump float;\n"
            "uniform sampler2D uLuma; uniform sampler2D uChroma; in vec2 vUV; out vec4 fragColor;\n"
            "void main() { float y = texture(uLuma, vUV).r; vec2 c = texture(uChroma, vUV).rg - 0.5;\n"
            "  fragColor = vec4(y + 1.402 * c.y, y - 0.344 * c.x - 0.714 * c.y, y + 1.772 * c.x, 1.0); }";
        program_ = CameraImageQuad::LinkProgram(vertex, fragment);
        glGenBuffers(1, &buffer_);
    }
    ~CameraImageCopy() {
        glDeleteProgram(program_);
        glDeleteBuffers(1, &buffer_);
        if (cache_) CFRelease(cache_);
    }

    void Draw(ARFrame* frame, engine::RenderTexture& target) {
        CVPixelBufferRef pixels = frame.capturedImage;
        CVOpenGLESTextureRef luma = Plane(pixels, 0, GL_R8, GL_RED), chroma = Plane(pixels, 1, GL_RG8, GL_RG);
        if (!luma || !chroma) return;
        // The picture is in the sensor's landscape orientation; ARKit says how it maps onto the view.
        const CGAffineTransform toView = CGAffineTransformInvert([frame
            displayTransformForOrientation:UIInterfaceOrientationPortrait
                              viewportSize:CGSizeMake(target.width(), target.height())]);
        float vertices[16];
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            const CGPoint uv = CGPointApplyAffineTransform(
                CGPointMake((corners[i][0] + 1) * 0.5, 1 - (corners[i][1] + 1) * 0.5), toView);
            vertices[i * 4 + 0] = corners[i][0];
            vertices[i * 4 + 1] = corners[i][1];
            vertices[i * 4 + 2] = uv.x;
            vertices[i * 4 + 3] = uv.y;
        }
        target.BindForDrawing();
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "uLuma"), 0);
        glUniform1i(glGetUniformLocation(program_, "uChroma"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, CVOpenGLESTextureGetName(luma));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, CVOpenGLESTextureGetName(chroma));
        CameraImageQuad::Draw(program_, buffer_, vertices);
        glActiveTexture(GL_TEXTURE0);
        CFRelease(luma);
        CFRelease(chroma);
        CVOpenGLESTextureCacheFlush(cache_, 0);
    }

  private:
    CVOpenGLESTextureRef Plane(CVPixelBufferRef pixels, size_t plane, GLint internal, GLenum format) {
        CVOpenGLESTextureRef texture = nullptr;
        CVOpenGLESTextureCacheCreateTextureFromImage(
            kCFAllocatorDefault, cache_, pixels, nullptr, GL_TEXTURE_2D, internal,
            (GLsizei)CVPixelBufferGetWidthOfPlane(pixels, plane),
            (GLsizei)CVPixelBufferGetHeightOfPlane(pixels, plane), format, GL_UNSIGNED_BYTE, plane, &texture);
        return texture;
    }
    CVOpenGLESTextureCacheRef cache_ = nullptr;
    GLuint program_ = 0, buffer_ = 0;
};

class ARKitSession : public Session {
  public:
    ARKitSession() : session_([[ARSession alloc] init]) {
        ARWorldTrackingConfiguration* configuration = [[ARWorldTrackingConfiguration alloc] init];
        configuration.planeDetection = ARPlaneDetectionHorizontal;
        [session_ runWithConfiguration:configuration];
    }
    ~ARKitSession() override { [session_ pause]; }

    void Update(float) override {
        ARFrame* frame = session_.currentFrame;
        if (!frame) return;
        const int width = engine::Screen::width(), height = engine::Screen::height();
        if (!cameraFrame_.image || width != cameraFrame_.width || height != cameraFrame_.height)
            cameraFrame_.image = std::make_shared<engine::RenderTexture>(width, height, 0);
        cameraFrame_.width = width;
        cameraFrame_.height = height;
        const engine::Matrix4x4 pose = Mirrored(frame.camera.transform);
        cameraFrame_.position = engine::Vector3(pose[3]);
        cameraFrame_.rotation = glm::quat_cast(glm::mat3(pose));
        simd_float4x4 projection = [frame.camera projectionMatrixForOrientation:UIInterfaceOrientationPortrait
                                                                   viewportSize:CGSizeMake(width, height)
                                                                          zNear:kNear
                                                                           zFar:kFar];
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) cameraFrame_.projection[c][r] = projection.columns[c][r];
        copy_.Draw(frame, *cameraFrame_.image);
        planes_.clear();
        for (ARAnchor* anchor in frame.anchors) {
            if (![anchor isKindOfClass:[ARPlaneAnchor class]]) continue;
            ARPlaneAnchor* plane = (ARPlaneAnchor*)anchor;
            if (plane.alignment != ARPlaneAnchorAlignmentHorizontal) continue;
            const engine::Matrix4x4 m = Mirrored(plane.transform);
            const engine::Vector3 centre(m *
                                         engine::Vector4(plane.center.x, plane.center.y, -plane.center.z, 1));
            planes_.push_back({static_cast<int>(planes_.size()) + 1,
                               centre,
                               glm::quat_cast(glm::mat3(m)),
                               {plane.extent.x * 0.5f, plane.extent.z * 0.5f}});
        }
    }
    const CameraFrame& Frame() const override { return cameraFrame_; }
    const std::vector<Plane>& Planes() const override { return planes_; }

  private:
    ARSession* session_;
    CameraImageCopy copy_;
    CameraFrame cameraFrame_{};
    std::vector<Plane> planes_;
};

}  // namespace

bool ARKitWorldTrackingIsSupported() {
    return ARWorldTrackingConfiguration.isSupported;
}

std::unique_ptr<Session> StartARKitSession() {
    return std::make_unique<ARKitSession>();
}

}  // namespace platform::ar
