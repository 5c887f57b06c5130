#pragma once
// The frame loop that ties the engine together: the platform backend (a window, or an off-screen
// context), the renderer, audio, and scripted input. The app configures it through the hooks and calls
// Run.
//
// One frame: events into Input, Input::BeginFrame, onFrame(dt) (the app runs its scenes), the main
// camera into the frame, the UI draw list over it, then the frame is shown. With a window dt is the real
// time since the last frame; headless or under a script it is 1/60 s.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/InputScript.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Renderer;
class RenderTexture;
namespace backend {
class Backend;
}

// Wrong command-line usage: the message says what is wrong.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AppOptions {
    std::string dataFolder;    // --data: persistent data (creations, settings)
    std::string cacheFolder;   // --cache: temporary files (exports, previews)
    std::string assetsFolder;  // --assets: packaged assets
    std::string language;      // --language: the system language as the platform names it ("English")
    int width = 1280;          // --size WxH
    int height = 720;
    std::optional<uint32_t> seed;     // --seed N
    bool headless = false;            // --headless (needs --script: nothing else would end the run)
    std::string script;               // --script FILE
    std::string inboxFile;            // a creation package the desktop hands over (FILE.mcharbor)
    bool verbose = false;             // --verbose: the log's diagnostic lines on standard error
    std::string openInAR;             // --open-ar ID: the AR viewer with that saved creation, after the menu
    std::array<float, 4> safeArea{};  // --safe-area TOP,RIGHT,BOTTOM,LEFT: the notch's insets in pixels
};

// Parses the app's options (`arguments` without the program name); options not given get their
// defaults: the user's data and cache folders, "assets" beside the executable at `executablePath`, the
// language of the environment's locale. Throws UsageError for an unknown option, a missing or bad value,
// a script that is a folder, or --headless without a script.
AppOptions ParseAppOptions(const std::vector<std::string>& arguments, const std::string& executablePath);
// The options, one per line, for a usage message.
std::string AppOptionsHelp();
// The platform's name of a locale's language ("sv_SE.UTF-8" -> "Swedish"); "English" when unset.
std::string LanguageOfLocale(const std::string& locale);
// The locale that decides the language of messages: LC_ALL, else LC_MESSAGES, else LANG; empty when unset.
std::string EnvironmentLocale();

class Application {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // How long a scripted frame waits at most for work the screen waits for (see WaitedWork.h).
    static constexpr std::chrono::milliseconds kScriptWaitForWork{30000};

    // Seeds the shared random generator, opens the window (or the off-screen context with --headless),
    // the renderer, the frame's render target and audio. Throws std::runtime_error when no GL context can
    // be made or it cannot draw a frame of the screen's size.
    explicit Application(AppOptions options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The application that is running; nullptr when there is none.
    static Application* Instance();

    const AppOptions& options() const { return options_; }
    Renderer& renderer() { return *renderer_; }

    // Hooks the app sets before Run.
    std::function<void(float deltaTime)> onFrame;     // runs the scenes
    std::function<const ui::DrawList*()> uiDrawList;  // this frame's UI, drawn over the scene
    std::function<std::optional<Vector2>(const std::string&)> findControl;  // for `click` in scripts
    std::function<void(const std::string& path)> writeTexts;                // for `texts` in scripts

    // Frames per second to aim for with a window: 600 and above (or 0) is "as fast as it goes", no cap
    // (the display's vertical sync still paces a window); headless runs never wait. Default 600.
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();

    // Runs until Quit, until the window is closed, to the end of the --script, or until SIGINT or SIGTERM
    // arrives (the frame under way finishes first). Returns the exit status: 0; 130 or 143 after SIGINT or
    // SIGTERM; or 1 after a script error or an error in a frame (its message goes to standard error).
    int Run();
    void Quit() { quit_ = true; }

    // One frame of `deltaTime` seconds.
    void Frame(float deltaTime);

    // Runs `script` in the frame loop that is running (the page's, where nothing blocks): from the next
    // frame on, each frame of the loop is one frame of the script (1/60 s) until its last step; then
    // `done` gets "" or the error of the line that failed. `host` supplies everything but runFrame. A
    // script that is still running is refused (std::logic_error).
    void StartScript(InputScript script, InputScript::Host host,
                     std::function<void(const std::string&)> done);
    bool scriptRunning() const { return running_ != nullptr; }
    // The last finished frame, top row first.
    Image Screenshot();
    // Writes the last finished frame as a PNG file (whole or not at all); throws on failure.
    void SaveScreenshot(const std::string& path);

  private:
    void Open();
    // Throws std::runtime_error when the screen is larger than the GL can render into.
    void CheckScreenSize() const;
    void EnsureFrameTarget();
    void RunFrames();
    // One turn of the frame loop that is not a blocking script's: false once the run is over.
    bool LoopFrame(float deltaTime);
    struct RunningScript;
    AppOptions options_;
    std::unique_ptr<RunningScript> running_;
    std::unique_ptr<backend::Backend> backend_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<RenderTexture> frame_;
    bool quit_ = false;
    bool audio_ = false;
};

}  // namespace engine
