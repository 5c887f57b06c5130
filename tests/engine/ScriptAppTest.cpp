// The frame loop and its options, run headless with scripted input as the whole-app tests do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Covers both ways to give a value, "--data /d" as two arguments and "--cache=/c" as one. The
// second parameter is the path of the executable.
TEST(ScriptAppOptionsTest, ParsesEveryOption) {
    const AppOptions o =
        ParseAppOptions({"--data", "/d", "--cache=/c", "--assets", "/a", "--language", "Swedish", "--size",
                         "640x480", "--seed", "42", "--headless", "--script", "s.txt"},
                        "/opt/app/bin/cubeharbor");
    EXPECT_EQ(o.dataFolder, "/d");
    EXPECT_EQ(o.cacheFolder, "/c");
    EXPECT_EQ(o.assetsFolder, "/a");
    EXPECT_EQ(o.language, "Swedish");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
}

TEST(ScriptAppOptionsTest, DefaultsComeFromTheExecutableAndEnvironment) {
    const AppOptions o = ParseAppOptions({}, "/opt/app/bin/cubeharbor");
    // With no --assets given, the folder is placed beside the executable, taken from the path
    // passed in.
    EXPECT_EQ(o.assetsFolder, "/opt/app/bin/assets");
    EXPECT_FALSE(o.dataFolder.empty());
    EXPECT_NE(o.dataFolder, o.cacheFolder);
    EXPECT_EQ(o.width, 1280);
    // The seed is optional, so "none given" can be told apart from a seed of 0.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.headless);
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"", "English"},      {"C.UTF-8", "English"},   {"sv_SE.UTF-8", "Swedish"},
                 {"en_GB", "English"}, {"de_DE@euro", "German"}, {"xx_YY", "Unknown"}};
    // The part before "_", "." or "@" decides: "sv_SE.UTF-8" gives Swedish and "de_DE@euro"
    // German. An empty locale and "C" count as English, while a code that is not known gives
    // "Unknown".
    for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(ScriptAppOptionsTest, WrongUsageIsAUsageError) {
    // Each entry is one full command line. "0x480" fails as a width of zero, not as a hexadecimal
    // number, and "12abc" must not be read as 12. "--headless" takes no value and is also refused
    // on its own, without a script.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},         {"--data"},          {"--size", "640"},
        {"--size", "0x480"}, {"--size", "axb"},   {"--size", "99999x10"},
        {"--seed", "-1"},    {"--seed", "12abc"}, {"--headless=yes"},
        {"extra"},           {"--data", ""},      {"--headless"},
        {"--script", ""},    {"--script", "/"},
    };
    for (const auto& args : cases) {
        // Shows the first argument when a case fails. Several cases share it, so the trace narrows
        // the search but may not name a single one.
        SCOPED_TRACE(args.front());
        EXPECT_THROW(ParseAppOptions(args, "/x/app"), UsageError);
    }
}

class ScriptAppTest : public ::testing::Test {
  protected:
    // Input is state shared by the whole process. It is cleared before and after, so a click
    // scripted in one test can't show up in the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    std::string WriteScript(const std::string& text) {
        const fs::path path = folder / "script.txt";
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // written out and the file closed before the path is returned. A second call in the same
        // test overwrites the first script.
        std::ofstream(path) << text;
        return path.string();
    }
    // Goes through the real option parser, so the tests start the way a command line would. The
    // small 96x64 size fixes the pixel positions used below, and the fixed seed makes random
    // values repeatable.
    AppOptions Options(const std::string& script) {
        AppOptions o =
            ParseAppOptions({"--headless", "--size", "96x64", "--seed", "7", "--script", script}, "/x/app");
        return o;
    }
    test_support::TempFolder scratch;
    // Must be declared after scratch: members are initialised in the order of declaration, and
    // this one reads the path from scratch.
    const fs::path folder = scratch.Path();
};

// A scene with a main camera looking at a red square; the script clicks a "control" (the UI list draws
// a blue quad that turns green once it was tapped), waits and takes screenshots.
TEST_F(ScriptAppTest, AScriptDrivesFramesInputAndScreenshotsThenExits) {
    const fs::path before = folder / "before.png", after = folder / "after.png";
    // The steps run in order: one frame, a picture, the click, two more frames, a second picture.
    // The first picture is therefore taken before the click and the second after it has been
    // handled.
    Application app(Options(WriteScript("frames 1\nscreenshot " + before.string() +
                                        "\nclick Button\nframes 2\nscreenshot " + after.string() + "\n")));
    EXPECT_EQ(Application::Instance(), &app);
    EXPECT_EQ(Screen::width(), 96);
    EXPECT_EQ(Screen::height(), 64);
    Scene scene;
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -5};
    cameraObject.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    GameObject& square = scene.CreateGameObject("Square");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}});
    mesh->SetSubMeshCount(1);
    // Two triangles that share the edge between vertices 0 and 2 make up the square.
    mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
    square.AddComponent<MeshFilter>().mesh = mesh;
    auto material = std::make_shared<Material>();
    // The scene has no light; with this shader the test expects the material's colour at full
    // strength, 255 in red.
    material->shader = "Unlit";
    material->color = {1, 0, 0, 1};
    square.AddComponent<MeshRenderer>().materials = {material};

    int frames = 0;
    bool tapped = false;
    float lastStep = 0;
    app.onFrame = [&](float dt) {
        ++frames;
        lastStep = dt;
        // The position must equal the point findControl returns, so this proves that the click was
        // placed by looking up the name.
        if (Input::GetMouseButtonDown(0) && Input::mousePosition() == Vector2(10, 10)) tapped = true;
        scene.RunFrame(dt);
    };
    ui::DrawList list;
    // Builds the list anew each time, with the colour tapped calls for at that moment. It returns
    // a pointer to the local list, so list must outlive Run.
    app.uiDrawList = [&]() -> const ui::DrawList* {
        list.Clear();
        ui::Quad q;
        q.min = {5, 5};
        q.max = {15, 15};
        q.color = tapped ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1);
        list.quads.push_back(q);
        return &list;
    };
    // Turns a control name from the script into the point to click, here the middle of the quad
    // from (5, 5) to (15, 15). nullopt means that there is no such control.
    app.findControl = [](const std::string& name) -> std::optional<Vector2> {
        if (name == "Button") return Vector2(10, 10);
        return std::nullopt;
    };
    EXPECT_EQ(app.Run(), 0);
    // One frame and then two more: the click and the screenshots add none of their own.
    EXPECT_EQ(frames, 3);
    // The step is fixed and not measured, so a scripted run does not depend on the speed of the
    // machine.
    EXPECT_FLOAT_EQ(lastStep, 1.0f / 60.0f);
    EXPECT_TRUE(tapped);

    const Image first = ImageCodec::LoadPng(before.string()), second = ImageCodec::LoadPng(after.string());
    ASSERT_EQ(first.width, 96);
    ASSERT_EQ(first.height, 64);
    // Mouse and UI positions count y from the bottom, image rows from the top. In a picture 64
    // high, y 10 is row 64 - 1 - 10 = 53.
    auto at = [](const Image& image, int x, int yFromBottom) {
        return image.Pixel(x, image.height - 1 - yFromBottom);
    };
    // (48, 32) is the centre of the picture and lies outside the quad, so the red can only come
    // from the square.
    EXPECT_EQ(at(first, 48, 32)[0], 255) << "the red square in the middle";
    EXPECT_EQ(at(first, 10, 10)[2], 255) << "the blue quad before the tap";
    EXPECT_EQ(at(second, 10, 10)[1], 255) << "green after it";
    EXPECT_EQ(at(second, 10, 10)[2], 0);
}

TEST_F(ScriptAppTest, AScriptErrorStopsTheRunWithStatusOne) {
    // The bad click is on the second line, so the two frames before it run and the hundred after
    // it never do.
    Application app(Options(WriteScript("frames 2\nclick Nowhere\nframes 100\n")));
    int frames = 0;
    app.onFrame = [&](float) { ++frames; };
    // Capturing has to begin before Run, because the message is written while it runs.
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(frames, 2);
    EXPECT_NE(error.find("script.txt:2: no active control named \"Nowhere\""), std::string::npos) << error;
}

// An error in a frame is reported and ends the run; it never reaches std::terminate.
TEST_F(ScriptAppTest, AnErrorInAFrameEndsTheRunWithItsMessage) {
    Application app(Options(WriteScript("frames 5\n")));
    int frames = 0;
    app.onFrame = [&](float) {
        if (++frames == 3) throw std::runtime_error("the scene broke");
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    // The whole output is compared, so the message must appear once, after the program's name,
    // with nothing else printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cubeharbor: the scene broke\n");
    EXPECT_EQ(frames, 3);
}

// The mistake is on the second line, yet the two frames of the first don't run either: the script
// is checked as a whole before the first frame. A control name that can't be found, as in the
// earlier test, shows only when its step is reached.
TEST_F(ScriptAppTest, ABadScriptRunsNoFrameAtAll) {
    Application app(Options(WriteScript("frames 2\nfly away\n")));
    int frames = 0;
    app.onFrame = [&](float) { ++frames; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(":2: unknown step \"fly\""), std::string::npos);
    EXPECT_EQ(frames, 0);
}

TEST_F(ScriptAppTest, TheSeedMakesTheSharedGeneratorRepeatable) {
    float first = 0;
    {
        // The inner scope destroys the first application before the second is made, so the two
        // never exist together.
        Application app(Options(WriteScript("")));
        first = Random::Value();
    }
    Application again(Options(WriteScript("")));
    // Both applications were given the same seed, so the first value must match exactly and no
    // tolerance is needed.
    EXPECT_EQ(Random::Value(), first);
    // Without a camera the frame is an empty sky.
    again.Frame(Application::kFixedStep);
    const Image sky = again.Screenshot();
    // Index 2 is the blue channel, matching z of the colour scaled from 0..1 to 0..255. The
    // tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(sky.Pixel(5, 5)[2], static_cast<int>(Camera::kSkyBlue.z * 255), 2);
}

}  // namespace
}  // namespace engine
