// The simulated camera image: the room filmed by the engine's renderer at the screen's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/backend/HeadlessContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "platform/ar/SimulatedARSession.h"

namespace platform::ar {
namespace {

// Steps a simulated session by one frame of 1/60 s and reads the camera image back from its render
// texture, also saving it as a PNG when the environment variable names a folder. The test films in
// landscape and portrait, counts pixels by colour, then films a second session from the same seed
// and expects identical bytes.
engine::Image Film(SimulatedARSession& session, const char* name) {
    engine::Input::BeginFrame();
    session.Update(1.0f / 60.0f);
    EXPECT_TRUE(session.Frame().image);
    engine::Image image = session.Frame().image->ReadPixels();
    if (const char* folder = std::getenv("CUBEHARBOR_RENDER_OUT"))
        engine::ImageCodec::SavePng(std::string(folder) + "/" + name + ".png", image);
    return image;
}

TEST(SimulatedRoomFilmTest, TheCameraImageShowsTheRoomAtTheScreensSizeAndTheSameUnderTheSameSeed) {
    // Declared before the renderer, so it exists first and is destroyed last.
    engine::backend::HeadlessContext context;
    engine::Renderer renderer;
    engine::Input::Reset();
    for (auto [width, height] : {std::pair{320, 180}, std::pair{150, 267}}) {
        engine::Screen::SetSize(width, height);
        // Seeded before the session is built, so that random draws in its constructor repeat too.
        engine::Random::InitState(3);
        SimulatedARSession first;
        const engine::Image image = Film(first, width > height ? "room_landscape" : "room_portrait");
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        // Aimed down at the rug: its red border and cream field among the oak planks.
        int wood = 0, red = 0, cream = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = image.Pixel(x, y);
                const int r = p[0], g = p[1], b = p[2];
                // The colour classes may overlap: (200, 180, 150) counts as both wood and cream.
                wood += r > g + 15 && g > b + 15 && r > 90;
                red += r > 2 * g && r > 80;
                cream += r > 170 && g > 160 && b > 120 && r - b < 60;
            }
        const int pixels = width * height;
        // At 320 by 180 there are 57600 pixels, so wood needs more than 14400.
        EXPECT_GT(wood, pixels / 4);
        EXPECT_GT(red, pixels / 50);
        EXPECT_GT(cream, pixels / 20);
        engine::Random::InitState(3);
        SimulatedARSession second;
        EXPECT_EQ(Film(second, "room_again").rgba, image.rgba);
    }
}

}  // namespace
}  // namespace platform::ar
