// The camera's pictures: the preview, the custom screenshot and the block image, rendered off-screen and
// compared with renders of the same camera made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editing/CameraControl.h"
#include "editing/support/EditingFixture.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// A quad facing a camera, at `distance` in front of it and large enough to fill its view.
engine::GameObject& ScreenFiller(engine::Scene& scene, const engine::Camera& camera, const std::string& name,
                                 const engine::Color& colour) {
    engine::GameObject& object = scene.CreateGameObject(name);
    // The vertices below reach 5 units to each side and the quad stands 1 unit away, so it covers
    // about 79 degrees off the view axis, while a 60 degree field of view needs only 30.
    object.transform().SetPosition(camera.transform().position() + camera.transform().forward() * 1.0f);
    // The pose is copied once, at the moment of the call. A camera that moves afterwards leaves
    // the quad behind, so the caller must put the camera where the quad is wanted first; the block
    // image test relies on this.
    object.transform().SetRotation(camera.transform().rotation());
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-5, 5, 0}, {5, 5, 0}, {5, -5, 0}, {-5, -5, 0}});
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles({0, 1, 2, 2, 3, 0, 0, 2, 1, 2, 0, 3}, 0);  // both sides
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto material = std::make_shared<engine::Material>();
    material->shader = "Unlit";
    material->color = colour;
    object.AddComponent<engine::MeshRenderer>().materials = {material};
    return object;
}

// Exact byte comparison with no tolerance, so both images must come from the same renderer and the
// same pose. Alpha is not compared. The sizes are checked first because the loops read both images
// with the bounds of the first.
bool SameRgb(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (a.Pixel(x, y)[c] != b.Pixel(x, y)[c]) return false;
    return true;
}

// The predicate's bool is added as 0 or 1. The pointer it gets addresses the pixel's channels, red
// first.
int CountPixels(const engine::Image& image, const std::function<bool(const uint8_t*)>& test) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += test(image.Pixel(x, y));
    return n;
}

// Pure red passes, while white and grey fail on green and blue. The margins leave room for small
// deviations in the rendered colour.
bool Reddish(const uint8_t* p) {
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}

// The graphics context lives as long as the suite, whereas the renderer, the scene and the cache
// folder are new for each test, so files and camera poses do not carry over.
class CameraControlCaptureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context = new engine::backend::HeadlessContext(); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }

    // The cache path is process-wide state, so it is set before any picture is made and cleared
    // again in TearDown. The renderer is created before the scene that it draws.
    void SetUp() override {
        engine::Paths::SetTemporaryCachePath(cache);
        renderer = std::make_unique<engine::Renderer>();
        f = std::make_unique<EditingFixture>();
        // A tower in one corner and a slab in the other: the picture differs from left to right.
        f->Fill({1, 0, 1}, {3, 12, 3}, ColorCode::Stone);
        f->Fill({9, 0, 9}, {15, 2, 15}, ColorCode::Stone);
        f->Frame();
        // The pointer is borrowed: the component belongs to the camera's object and is gone once f
        // is reset.
        control = &f->camera->gameObject().AddComponent<CameraControl>();
        f->Frame();
    }
    void TearDown() override {
        // Reverse order of SetUp: the scene goes while the renderer still exists.
        f.reset();
        renderer.reset();
        engine::Paths::SetTemporaryCachePath({});
    }

    // What the camera shows at its start pose on a target of the given size, with the zoom applied for
    // that target.
    engine::Image RenderAtStartPose(int width, int height) {
        control->ResetCamera();
        auto target = std::make_shared<engine::RenderTexture>(width, height, 24, 4);
        // The target must be in place before the zoom is applied, since the view depends on the
        // shape of what the camera draws to. Swapping the two lines would use the screen's shape
        // instead.
        f->camera->targetTexture = target;
        control->ApplyZoomEffects();
        f->camera->Render();
        engine::Image image = target->ReadPixels();
        f->camera->targetTexture = nullptr;
        // With the target gone, a second call fits the view to the screen again, so the next step
        // of a test does not inherit the target's projection.
        control->ApplyZoomEffects();
        return image;
    }
    // Copies whole four-byte pixels row by row, counting rows from the top. There is no bounds
    // check: x + w and yFromTop + h must stay within the image.
    static engine::Image Crop(const engine::Image& image, int x, int yFromTop, int w, int h) {
        engine::Image out(w, h);
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w; ++i) std::copy_n(image.Pixel(x + i, yFromTop + y), 4, out.Pixel(i, y));
        return out;
    }

    static inline engine::backend::HeadlessContext* context = nullptr;
    // Declared before cache, whose initialiser uses it; members are initialised in declaration
    // order.
    test_support::TempFolder scratch;
    const fs::path cache = scratch / "cache";
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<EditingFixture> f;
    CameraControl* control = nullptr;
};

TEST_F(CameraControlCaptureTest, PreviewOfAWideScreenRendersItsShapeAndKeepsTheMiddleSquare) {
    struct Case {
        int screenWidth, screenHeight;
        // Expected off-screen size, with the shorter side at 400: for 1920x1080 the width is 400 *
        // 1920 / 1080 = 711.1, cut to 711.
        int renderWidth, renderHeight;
    } cases[] = {{1920, 1080, 711, 400}, {1080, 1920, 400, 711}, {640, 640, 400, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        control->RotateAboutCenter(40, 10);  // the preview starts from the recorded pose
        // Leaves a zoom behind as well, so the comparison fails unless the preview drops it.
        control->ZoomIntoPixel(3, {10, 10});
        const std::string path = control->CreatePreview(true);
        EXPECT_EQ(path, (cache / "Preview.png").string());
        const engine::Image preview = engine::ImageCodec::LoadPng(path);
        ASSERT_EQ(preview.width, 400);
        ASSERT_EQ(preview.height, 400);

        const engine::Image full = RenderAtStartPose(c.renderWidth, c.renderHeight);
        // The vertical offset is taken from the bottom and converted to a row from the top. For a
        // render 711 high, 711 / 2 - 200 = 155 rows lie below the square and 711 - 155 - 400 = 156
        // above it, so an odd size puts the extra row on top.
        const int x = c.renderWidth / 2 - 200, yFromTop = c.renderHeight - (c.renderHeight / 2 - 200) - 400;
        EXPECT_TRUE(SameRgb(preview, Crop(full, x, yFromTop, 400, 400)));
        // Only the landscape case has x above 0 (711 / 2 - 200 = 155). The tower and the slab make
        // its left edge differ from its middle, so a crop from the wrong place cannot pass by
        // chance.
        if (x > 0) {
            EXPECT_FALSE(SameRgb(preview, Crop(full, 0, 0, 400, 400))) << "the crop must be the middle";
        }
        EXPECT_EQ(f->camera->targetTexture, nullptr) << "the camera draws to the screen again";
        EXPECT_EQ(control->zoomFactor, 1.0f);
    }
}

TEST_F(CameraControlCaptureTest, TheJpegPreviewGoesBesideThePngOne) {
    engine::Screen::SetSize(1280, 720);
    const std::string path = control->CreatePreview(false);
    EXPECT_EQ(path, (cache / "Preview.jpg").string());
    std::ifstream in(path, std::ios::binary);
    unsigned char magic[3] = {};
    in.read(reinterpret_cast<char*>(magic), 3);
    // A JPEG stream opens with the bytes FF D8 FF, so this checks the real format and not just the
    // file extension.
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_EQ(magic[2], 0xFF);
    EXPECT_GT(fs::file_size(path), 1000u);
}

TEST_F(CameraControlCaptureTest, APreviewThatCannotBeWrittenThrowsAndLeavesTheCameraAsItWas) {
    engine::Screen::SetSize(800, 600);
    fs::create_directories(cache.parent_path());
    // A plain file occupies the folder's path, so neither the folder nor a picture inside it can
    // be created.
    std::ofstream(cache) << "a file where the cache folder should be";
    EXPECT_THROW(control->CreatePreview(true), engine::ImageCodecError);
    EXPECT_EQ(f->camera->targetTexture, nullptr);
    EXPECT_FALSE(fs::is_directory(cache));
    fs::remove(cache);
}

TEST_F(CameraControlCaptureTest, TheCustomScreenshotHidesTheInvertedFacesOnlyWhileItRenders) {
    engine::Screen::SetSize(1000, 800);
    // Placed at the camera's current pose, so it would cover the whole screenshot if it were
    // drawn.
    engine::GameObject& inverted = ScreenFiller(f->scene, *f->camera, "Inverted Faces", {1, 0, 0, 1});
    std::vector<std::string> lines;
    auto previous =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    const std::string path = control->CreateCustomScreenshot(200);
    // Restored before the first assertion: the temporary sink refers to the local vector, and a
    // failing ASSERT returns from the test at once, which would leave a sink with a dangling
    // reference.
    engine::Log::SetSink(previous);

    EXPECT_EQ(path, (cache / "Screenshot.png").string());
    const engine::Image shot = engine::ImageCodec::LoadPng(path);
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 200);
    EXPECT_EQ(CountPixels(shot, Reddish), 0);
    EXPECT_TRUE(inverted.activeSelf());
    EXPECT_EQ(lines, std::vector<std::string>{"Created custom screenshot of size 200x200 at " + path + "."});

    // Seen on its own, the quad fills the view: the check above would have caught it.
    f->camera->targetTexture = std::make_shared<engine::RenderTexture>(64, 64);
    f->camera->Render();
    EXPECT_EQ(CountPixels(f->camera->targetTexture->ReadPixels(), Reddish), 64 * 64);
    f->camera->targetTexture = nullptr;
}

TEST_F(CameraControlCaptureTest, TheBlockImageIsTheIsometricViewOnWhiteWithTheDecorationsHidden) {
    engine::Screen::SetSize(1280, 720);
    // The zoom is there to be removed; the last check of this test expects a factor of 1.
    control->ZoomIntoPixel(4, {100, 100});
    f->Free().SetVisible(true);
    // Clouds in front of the isometric camera, and an already hidden scale indicator that stays hidden.
    control->PlaceCameraIsometrically();
    // The quad is created while the camera stands at the isometric place, then the camera goes
    // back to its start. CreateBlockImage therefore has to move the camera itself, and meets the
    // quad right in front of it when it does.
    engine::GameObject& clouds = ScreenFiller(f->scene, *f->camera, "Clouds", {1, 0, 0, 1});
    engine::GameObject& indicator = f->scene.CreateGameObject("ScaleIndicator");
    indicator.SetActive(false);
    control->ResetCamera();

    std::vector<std::string> lines;
    auto previous =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    const std::string path = control->CreateBlockImage("Stone");
    engine::Log::SetSink(previous);

    EXPECT_EQ(path, (cache / "BlockImages" / "Stone.png").string());
    const engine::Image image = engine::ImageCodec::LoadPng(path);
    // The 1280x720 screen gives a 266x150 render (150 * 1280 / 720 = 266.7, cut to 266), of which
    // a 150x150 square is kept. The log line names the size before the crop.
    ASSERT_EQ(image.width, 150);
    ASSERT_EQ(image.height, 150);
    EXPECT_EQ(CountPixels(image, Reddish), 0);
    const uint8_t* corner = image.Pixel(0, 0);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 3 * 255) << "white where nothing is drawn";
    // A sum below 600 means the channels average under 200, clearly darker than the white
    // background. 500 pixels are about 2 percent of the 22500.
    EXPECT_GT(CountPixels(image, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 600; }), 500)
        << "the blocks are in the picture";
    EXPECT_EQ(lines, std::vector<std::string>{"Created block image of size 266x150 at " + path + "."});
    EXPECT_TRUE(clouds.activeSelf());
    // Was inactive before the call, so switching everything on afterwards would be wrong; the
    // earlier state has to come back.
    EXPECT_FALSE(indicator.activeSelf());
    // White is used for the picture only; the ordinary background returns afterwards.
    EXPECT_EQ(f->camera->backgroundColor, engine::Camera::kSkyBlue);
    // The camera stays where the image was taken from.
    const Vector3 isometric = control->center + control->radius * Vector3(-1, 1, 1);
    EXPECT_LT(glm::length(f->camera->transform().position() - isometric), 1e-4f);
    EXPECT_EQ(control->zoomFactor, 1.0f);
}

TEST_F(CameraControlCaptureTest, ABlockImageNameThatIsNoPlainFileNameWritesNothing) {
    // None of these names one file directly inside BlockImages: they are empty, stand for a folder
    // or contain a separator. "../Escape" would climb out to Escape.png in the cache folder, which
    // is checked below.
    for (const char* name : {"", ".", "..", "../Escape", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control->CreateBlockImage(name), "");
    }
    EXPECT_FALSE(fs::exists(cache / "Escape.png"));
    // The name is refused before the folder is made, so not even an empty BlockImages appears.
    EXPECT_FALSE(fs::exists(cache / "BlockImages"));
}

}  // namespace
