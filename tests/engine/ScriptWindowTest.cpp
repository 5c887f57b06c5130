// The window backend on SDL's off-screen video driver: a real SDL window and GL context without a
// display, with synthetic SDL events standing in for the user.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Screen.h"

namespace engine {
namespace {

class ScriptWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Input::Reset();
    }
    void TearDown() override {
        ::unsetenv("SDL_VIDEODRIVER");
        Input::Reset();
    }
};

void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(ScriptWindowTest, SdlEventsBecomeInputInScreenSpace) {
    AppOptions options = ParseAppOptions({"--size", "200x100"}, "/x/app");
    Application app(options);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LCTRL;
    Push(e);
    e.key.keysym.sym = SDLK_z;
    Push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 10;  // from the top
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 10;
    Push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2.0f;
    e.wheel.y = 2;
    Push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "å", sizeof e.text.text);
    Push(e);

    bool checked = false;
    app.onFrame = [&](float) {
        if (checked) return;
        checked = true;
        EXPECT_TRUE(Input::GetKey("left ctrl"));
        EXPECT_TRUE(Input::GetKeyDown("z"));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::mouseScrollDelta().y, 2.0f);
        EXPECT_EQ(Input::inputString(), "å");
        // Window coordinates run from the top left; screen space from the lower left.
        EXPECT_EQ(Input::mousePosition(), Vector2(30, 89));
    };
    app.Frame(Application::kFixedStep);
    EXPECT_TRUE(checked);

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    Push(e);
    app.onFrame = [&](float) {
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 75));  // a quarter in from the left and the top
    };
    app.Frame(Application::kFixedStep);
    app.onFrame = nullptr;

    // Closing the window ends the loop.
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    EXPECT_EQ(app.Run(), 0);
}

}  // namespace
}  // namespace engine
