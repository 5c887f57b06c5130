/*
 * Turns the command line into options, opens what a run needs and drives it frame by frame until
 * the window closes, a script ends or a stop signal arrives. Opening goes in a fixed order: the
 * random seed, the backend with its GL context, the screen size check, the renderer, the frame
 * target, then audio; teardown releases the GL users before the backend. A frame pumps events,
 * lets the app update, draws the main camera and the interface into one off-screen target and
 * presents it. Frames come either from a script given at start, which calls back for each one, or
 * from the backend's loop, which can also step a script started later.
 */
#include "engine/Application.h"

#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/ImageCodec.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/WaitedWork.h"
#include "engine/backend/Backend.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Set only once opening has succeeded, so a failed construction never leaves a pointer to a dead
// object.
Application* gInstance = nullptr;
// Starts at the uncapped rate, so the loop does not sleep until a lower one is set; zero and
// negative rates do not sleep either.
int gTargetFrameRate = 600;
// At this rate and above nothing caps the frame loop.
constexpr int kUncappedFrameRate = 600;

// The frame is drawn multisampled off-screen, then shown or read back.
constexpr int kFrameSamples = 4;

// SIGINT or SIGTERM, once one arrived during a run; the frame loop ends after the frame it is in.
volatile std::sig_atomic_t gStopSignal = 0;

// Does nothing but store a sig_atomic_t, because a handler may interrupt any code and must not
// allocate, lock or throw.
extern "C" void RecordStopSignal(int signal) {
    gStopSignal = signal;
}

// SIGINT and SIGTERM go to the frame loop for as long as an application lives.
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
// Same order as kStopSignals: entry i holds the action that signal i had before.
struct sigaction gPreviousActions[std::size(kStopSignals)];

// Clears the old signal before installing the handlers; the other way round, a signal arriving in
// between would be lost. SA_RESTART lets interrupted system calls resume instead of failing with
// EINTR.
void RouteStopSignals() {
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        ::sigaction(kStopSignals[i], &action, &gPreviousActions[i]);
}

void RestoreStopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        ::sigaction(kStopSignals[i], &gPreviousActions[i], nullptr);
}

// Ends a scripted run between two frames when a stop signal arrived.
struct Stopped {};

std::string ScreenSizeText() {
    return std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
}

// The exit status of a run ended by a signal, as a shell reports one.
int StatusOfSignal(int signal) {
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return 128 + signal;
}

// An unset variable and an empty one look the same to the caller; getenv's null must not reach
// std::string.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "TOP,RIGHT,BOTTOM,LEFT", each a number of pixels from 0 to 4096.
std::array<float, 4> ParseSafeArea(const std::string& text) {
    // For "10,0,34,0" the first pass finds the comma at 2, reads "10" and goes on at 3; the last
    // pass reads to the end of the text.
    std::array<float, 4> insets{};
    size_t start = 0;
    for (size_t i = 0; i < insets.size(); ++i) {
        // A missing comma gives npos and so an empty part, which is refused below before the next
        // start is computed from it.
        const size_t end = i + 1 < insets.size() ? text.find(',', start) : text.size();
        const std::string part = end == std::string::npos ? std::string() : text.substr(start, end - start);
        float value = -1;
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The negated comparison also refuses NaN, which from_chars can read and which every
        // ordinary comparison would let through.
        if (part.empty() || error != std::errc() || stop != part.data() + part.size() || !(value >= 0) ||
            value > 4096 || (i + 1 == insets.size() && text.find(',', start) != std::string::npos))
            throw UsageError("--safe-area wants TOP,RIGHT,BOTTOM,LEFT in pixels (0 to 4096), not \"" + text +
                             "\"");
        insets[i] = value;
        start = end + 1;
    }
    return insets;
}

// The number must use up the whole text, so "12px", an empty text and a leading space all fail; a
// value too big for an int comes back as an error, not wrapped.
int PositiveInt(const std::string& text, const std::string& option, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > max)
        throw UsageError(option + " wants a whole number from 1 to " + std::to_string(max) + ", not \"" +
                         text + "\"");
    return value;
}

}  // namespace

// A script that LoopFrame advances over many frames. The cursor is made from the script and host
// beside it, so it is filled in only when those have reached their final place on the heap.
struct Application::RunningScript {
    InputScript script;
    InputScript::Host host;
    std::function<void(const std::string&)> done;
    std::optional<InputScript::Cursor> cursor;
};

// Takes the part before the first separator: "sv_SE.UTF-8" gives "sv" and so Swedish, and a bare
// "sv" does too. Codes match in lower case only; one outside the table gives "Unknown", while no
// locale at all gives English.
std::string LanguageOfLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"en", "English"},   {"sv", "Swedish"}, {"de", "German"}, {"fr", "French"},     {"es", "Spanish"},
        {"it", "Italian"},   {"nl", "Dutch"},   {"da", "Danish"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
        {"no", "Norwegian"}, {"fi", "Finnish"}, {"pl", "Polish"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"ja", "Japanese"},  {"zh", "Chinese"}, {"ko", "Korean"}, {"is", "Icelandic"},  {"cs", "Czech"},
    };
    for (const auto& [iso, name] : kLanguages)
        if (code == iso) return name;
    return "Unknown";
}

// The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. An empty
// variable counts as unset.
std::string EnvironmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string locale = Environment(variable); !locale.empty()) return locale;
    return "";
}

// Reads all arguments first and checks the combinations afterwards, so their order does not
// matter. A repeated option takes its last value, but a second package file is refused. Every
// mistake found here throws UsageError.
AppOptions ParseAppOptions(const std::vector<std::string>& arguments, const std::string& executablePath) {
    namespace fs = std::filesystem;
    AppOptions options;
    // Optional, so that a folder or language not given, which gets a default, differs from one
    // given as empty, which is an error.
    std::optional<std::string> data, cache, assets, language;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits "--size=800x600" at the first equals sign, so a value may contain more of them.
        // Only names starting with two dashes are split, which keeps a package file with "=" in
        // its name whole.
        if (const size_t equals = option.find('=');
            option.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        // Taking the next argument moves i past it, so call this once per option and only in the
        // branch that matched. Whatever follows is taken, even if it looks like an option.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--data")
            data = value();
        else if (option == "--cache")
            cache = value();
        else if (option == "--assets")
            assets = value();
        else if (option == "--language")
            language = value();
        else if (option == "--script") {
            options.script = value();
            if (options.script.empty()) throw UsageError("--script needs a file, not an empty name");
        } else if (option == "--open-ar")
            options.openInAR = value();
        else if (option == "--headless" && !inlineValue)
            options.headless = true;
        else if (option == "--verbose" && !inlineValue)
            options.verbose = true;
        else if (option == "--size") {
            const std::string size = value();
            // "800x600" splits at 3; a second x stays in the height part, where PositiveInt
            // refuses it.
            const size_t x = size.find('x');
            if (x == std::string::npos) throw UsageError("--size wants WIDTHxHEIGHT, not \"" + size + "\"");
            options.width = PositiveInt(size.substr(0, x), "--size", 16384);
            options.height = PositiveInt(size.substr(x + 1), "--size", 16384);
        } else if (option == "--safe-area") {
            options.safeArea = ParseSafeArea(value());
        } else if (option == "--seed") {
            const std::string text = value();
            // Unsigned parsing refuses a minus sign, and 4294967296 is out of range. Zero is a
            // real seed, hence the optional in the options.
            uint32_t seed = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size())
                throw UsageError("--seed wants a whole number from 0 to 4294967295, not \"" + text + "\"");
            options.seed = seed;
        } else if (option.rfind("-", 0) != 0 && option.ends_with(".mcharbor") && options.inboxFile.empty()) {
            options.inboxFile = arguments[i];
        } else {
            // Flags given a value, such as "--verbose=1", end here too. The message quotes the
            // argument as typed, not the split name.
            throw UsageError("unknown option \"" + arguments[i] + "\"");
        }
    }
    for (const auto* folder : {&data, &cache, &assets, &language})
        if (*folder && (*folder)->empty()) throw UsageError("an option was given an empty value");
    // With an error code a path that does not exist simply counts as no folder instead of
    // throwing.
    std::error_code error;
    if (!options.script.empty() && fs::is_directory(options.script, error))
        throw UsageError("--script wants a script file, not the folder \"" + options.script + "\"");
    if (options.headless && options.script.empty())
        throw UsageError("--headless needs --script FILE: without a window nothing else ends the run");
    // "bin/app" gives "bin/assets"; a bare "app" has an empty parent, so the assets are looked up
    // in the current directory.
    const fs::path executable =
        executablePath.empty() ? fs::path(".") : fs::path(executablePath).parent_path();
    // The defaults are the ones the command line uses too (engine/Paths.h).
    options.dataFolder = data ? *data : Paths::PersistentDataPath().string();
    options.cacheFolder = cache ? *cache : Paths::TemporaryCachePath().string();
    options.assetsFolder = assets ? *assets : (executable / "assets").string();
    options.language = language ? *language : LanguageOfLocale(EnvironmentLocale());
    return options;
}

std::string AppOptionsHelp() {
    return "  --data DIR        persistent data folder (creations, settings)\n"
           "  --cache DIR       temporary cache folder (exports, previews)\n"
           "  --assets DIR      packaged assets\n"
           "  --language NAME   system language (\"English\", \"Swedish\", ...)\n"
           "  --size WxH        window or headless screen size in pixels\n"
           "  --seed N          seed of the shared random generator\n"
           "  --headless        no window: render off-screen (with --script)\n"
           "  --script FILE     drive the app with scripted input, then exit\n"
           "  --open-ar ID      start in the AR viewer with the saved creation of that storage ID\n"
           "  --safe-area T,R,B,L  the screen's safe-area insets in pixels (a notched phone's layouts)\n"
           "  --verbose         diagnostic lines on standard error\n"
           "  FILE.mcharbor     open this creation package (as a desktop hands a file to the app)\n";
}

Application::Application(AppOptions options) : options_(std::move(options)) {
    if (options_.verbose) Log::SetVerbose(true);
    // From here on a signal ends the run cleanly, even one that arrives while the app is starting.
    RouteStopSignals();
    // The destructor does not run for an object whose constructor throws, so the signal actions
    // are put back here.
    try {
        Open();
    } catch (...) {
        RestoreStopSignals();
        throw;
    }
    gInstance = this;
}

void Application::Open() {
    // Seeded before anything else opens, so that every later draw from the shared generator
    // follows the seed.
    if (options_.seed) Random::InitState(*options_.seed);
    if (options_.headless) {
        // No sound card needed either, unless the environment chose a driver.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend_ = backend::MakeHeadlessBackend(options_.width, options_.height);
    } else {
        backend_ = backend::MakeWindowBackend("Cubeharbor", options_.width, options_.height);
    }
    Log::Info(backend_->description());
    Screen::SetSafeAreaInsets(
        {options_.safeArea[0], options_.safeArea[1], options_.safeArea[2], options_.safeArea[3]});
    // Needs the context the backend has just made, and comes before the frame target so that an
    // oversized screen gets a message naming the limits.
    CheckScreenSize();
    renderer_ = std::make_unique<Renderer>();
    // A frame the GL cannot make (too little memory for its samples) fails here, at start.
    EnsureFrameTarget();
    try {
        frame_->Create();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("this GL cannot draw a " + ScreenSizeText() + " screen (" + e.what() + ")");
    }
    audio_ = Audio::Open();
}

void Application::CheckScreenSize() const {
    GLint renderbuffer = 0, texture = 0, viewport[2] = {0, 0};
    gl::glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    gl::glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    gl::glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The smallest limit decides: 16384, 8192 and 16384 allow a width of 8192. An accepted --size
    // can therefore still fail here.
    const int maxWidth = std::min({renderbuffer, texture, viewport[0]});
    const int maxHeight = std::min({renderbuffer, texture, viewport[1]});
    if (Screen::width() > maxWidth || Screen::height() > maxHeight)
        throw std::runtime_error("a " + std::to_string(Screen::width()) + "x" +
                                 std::to_string(Screen::height()) +
                                 " screen is larger than this GL can draw (at most " +
                                 std::to_string(maxWidth) + "x" + std::to_string(maxHeight) + ")");
}

// The frame and renderer hold GL objects, which must be released while the backend's context still
// exists, so the backend goes last.
Application::~Application() {
    RestoreStopSignals();
    if (gInstance == this) gInstance = nullptr;
    if (audio_) Audio::Close();
    frame_.reset();
    renderer_.reset();
    backend_.reset();
}

Application* Application::Instance() {
    return gInstance;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    gTargetFrameRate = framesPerSecond;
}
int Application::targetFrameRate() {
    return gTargetFrameRate;
}

// Called every frame, but makes a new target only when the screen size has changed. The renderer
// shares the target and must be told of each new one.
void Application::EnsureFrameTarget() {
    if (frame_ && frame_->width() == Screen::width() && frame_->height() == Screen::height()) return;
    frame_ = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24, kFrameSamples);
    renderer_->SetScreenTarget(frame_);
}

// Events come before Input::BeginFrame and the app's update, so both see this frame's input. The
// target is checked after the update and before drawing. A close request still lets this frame
// finish; LoopFrame stops at its next call.
void Application::Frame(float deltaTime) {
    if (!backend_->PumpEvents()) quit_ = true;
    Input::BeginFrame();
    if (onFrame) onFrame(deltaTime);
    EnsureFrameTarget();
    if (Camera* camera = Camera::main()) {
        camera->Render();
    } else {
        // Nothing looks at the scene (between scenes): an empty sky.
        frame_->BindForDrawing();
        gl::glClearColor(Camera::kSkyBlue.x, Camera::kSkyBlue.y, Camera::kSkyBlue.z, 1.0f);
        gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Drawn after the camera so that the interface lies over the scene. A missing callback or a
    // null list means no interface this frame.
    if (uiDrawList)
        if (const ui::DrawList* list = uiDrawList()) renderer_->DrawUI(*list);
    backend_->Present(*frame_);
}

Image Application::Screenshot() {
    if (!frame_) throw std::runtime_error("No frame has been drawn yet");
    return frame_->ReadPixels();
}

void Application::SaveScreenshot(const std::string& path) {
    ImageCodec::SavePng(path, Screenshot(), ImageCodec::Channels::RGB);
}

// Stopped is not a std::exception and has its own empty handler, so a signalled script falls
// through to the signal's status. Errors return 1, and a normal end returns 0.
int Application::Run() {
    try {
        RunFrames();
    } catch (const Stopped&) {
    } catch (const ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // An error in a frame ends the run with its message, as any other failure does.
        std::cerr << "cubeharbor: " << e.what() << "\n";
        return 1;
    }
    return gStopSignal ? StatusOfSignal(gStopSignal) : 0;
}

void Application::RunFrames() {
    if (!options_.script.empty()) {
        const InputScript script = InputScript::Load(options_.script);
        InputScript::Host host;
        host.runFrame = [this] {
            // A script stands for a user who waits for what the screen is busy with.
            WaitedWork::WaitUntilDone(kScriptWaitForWork);
            Frame(kFixedStep);
            // Thrown after the frame is complete; the exception is the way out of script.Run,
            // which would otherwise ask for the next frame.
            if (gStopSignal) throw Stopped{};
        };
        host.findControl = findControl;
        host.screenshot = [this](const std::string& path) { SaveScreenshot(path); };
        host.texts = writeTexts;
        script.Run(host);
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    // The lambda keeps its own copy of last from call to call, which is why it is mutable.
    backend::RunFrameLoop([this, last]() mutable {
        float deltaTime = kFixedStep;
        if (backend_->realTime()) {
            const Clock::time_point now = Clock::now();
            // A long stall (a breakpoint, a dragged window) must not become one giant step.
            deltaTime = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        if (!LoopFrame(deltaTime)) return false;
        // The deadline counts from the frame's start: at 30 frames per second, a frame that took
        // 10 ms sleeps about 23 ms more. A late frame has a deadline in the past and does not
        // wait.
        if (backend_->realTime() && gTargetFrameRate > 0 && gTargetFrameRate < kUncappedFrameRate)
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / gTargetFrameRate));
        return true;
    });
}

// Only prepares the script; LoopFrame runs it. done receives an empty text on success or the
// error's message, and one script can run at a time.
void Application::StartScript(InputScript script, InputScript::Host host,
                              std::function<void(const std::string&)> done) {
    if (running_) throw std::logic_error("a script is running already");
    running_ = std::make_unique<RunningScript>(
        RunningScript{std::move(script), std::move(host), std::move(done), {}});
    running_->cursor.emplace(running_->script, running_->host);
}

// While a script runs, each pass advances it and draws with the fixed step, whatever time has
// really passed. When it ends or fails, the same pass goes on to an ordinary frame.
bool Application::LoopFrame(float deltaTime) {
    if (quit_ || gStopSignal) return false;
    if (running_) {
        std::string error;
        try {
            if (running_->cursor->Advance()) {
                Frame(kFixedStep);
                return true;
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        // Moved out before the callback, so running_ is already empty and done may start another
        // script.
        const std::unique_ptr<RunningScript> finished = std::move(running_);
        if (finished->done) finished->done(error);
    }
    Frame(deltaTime);
    return true;
}

}  // namespace engine
