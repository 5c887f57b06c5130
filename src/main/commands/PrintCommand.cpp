// `cubeharbor print FOLDER [--scale S] [--language NAME] [--wait SECONDS]`: orders a print the way the
// menu does, without a window. The creation's print STL goes to the print service through the app's own
// client (NetworkCall, run by the engine's routines in a scene of its own); the service's progress goes
// to standard error, and once it has analysed the model one JSON object with the size label, the price
// label and the basket address goes to standard output. It polls by the app's rules: a failed status poll
// is logged and tried again a second later. Failures exit 1 with the reason, named for the step that did
// not finish.
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "app/headless/OpenedCreation.h"
#include "app/localisation/Language.h"
#include "app/menu/NetworkCall.h"
#include "app/menu/PrintPanel.h"
#include "editing/Editor.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "main/CommandRegistry.h"
#include "print/PrintServiceSettings.h"

namespace {

// The order panel of the command line: it keeps the labels and remembers an alert.
class CommandLinePanel : public PrintPanel {
  public:
    explicit CommandLinePanel(std::string title) : title_(std::move(title)) {}

    std::string CreationText() const override { return title_; }
    void ToggleDismissButton(bool) override {}
    void HideLoadingCogs() override {}
    void TogglePrintMenu(bool) override {}
    void ToggleOrderPrintMenu(bool) override {}
    void ShowAlert(const std::string& title, const std::string& details) override {
        if (!alert) alert = title + ": " + details;
    }
    void SetSizeText(const std::string& text) override { size = text; }
    void SetPriceText(const std::string& text) override { price = text; }
    void SetSliderValue(float) override {}
    void ShowThumbnail(const engine::ui::Sprite&) override { thumbnail = true; }

    std::optional<std::string> alert;
    std::string size, price;
    bool thumbnail = false;

  private:
    std::string title_;
};

float ParseScale(const std::string& text) {
    size_t used = 0;
    float scale = 0;
    try {
        scale = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !(scale >= 0.1f && scale <= 10.0f))
        throw cli::UsageError("--scale takes a number from 0.1 to 10, not \"" + text + "\"");
    return scale;
}

using Clock = std::chrono::steady_clock;

// The whole command waits at most this long for the service unless --wait says otherwise: a service that
// never finishes, answers without its fields or answers very slowly ends the run with a line saying so.
constexpr double kDefaultWaitSeconds = 300;

// What went wrong when the order has no price, said for the step it stopped at: the upload (its alert),
// the analysis, or the price after a finished analysis. `late` follows what was not done in time.
void ThrowUnlessPriced(const NetworkCall& call, const CommandLinePanel& panel, bool inTime,
                       const std::string& late) {
    switch (call.stage()) {
        case NetworkCall::Stage::Failed:
            if (call.UniqueUserID.empty())
                throw std::runtime_error(panel.alert.value_or("The print service did not take the upload"));
            throw std::runtime_error("The print service could not analyse the model");
        case NetworkCall::Stage::Idle:
        case NetworkCall::Stage::Uploading:
            throw std::runtime_error("The print service did not take the upload in time" + late);
        case NetworkCall::Stage::Analysing:
            throw std::runtime_error("The print service did not finish analysing the model in time" + late);
        case NetworkCall::Stage::Finished:
            if (panel.price.empty())
                throw std::runtime_error(
                    inTime ? "The print service gave no price"
                           : "The print service analysed the model but gave no price in time" + late);
    }
}

// Runs frames of real time until `done` holds or `end` has come; returns whether it held.
bool RunUntil(engine::Scene& scene, Clock::time_point end, const std::function<bool()>& done) {
    auto last = Clock::now();
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = Clock::now();
        scene.RunFrame(std::chrono::duration<float>(now - last).count());
        engine::Routines::Tick();
        last = now;
    }
    return true;
}

std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds << (seconds == 1 ? " second" : " seconds");
    return text.str();
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"--scale", "--language", "--wait"});
    if (a.positional.size() != 1) throw cli::UsageError("print needs one creation folder");
    const float scale = a.Has("--scale") ? ParseScale(a.Get("--scale")) : 1.0f;
    double wait = kDefaultWaitSeconds;
    if (a.Has("--wait")) {
        try {
            wait = std::stod(a.Get("--wait"));
        } catch (const std::exception&) {
            wait = -1;
        }
        if (!(wait > 0)) throw cli::UsageError("--wait takes a number of seconds");
    }
    const print::PrintServiceSettings settings = print::LoadPrintServiceSettings();

    const app::OpenedCreation creation(a.positional[0]);
    Editor& editor = creation.editor();
    const std::string stl = editor.ExportSTL(true);
    CommandLinePanel panel(editor.MetaData.name.value_or(""));

    // Progress and the client's reasons go to standard error as they happen.
    const engine::Log::Sink previous = engine::Log::SetSink([](engine::Log::Level, std::string_view line) {
        std::cerr << "cubeharbor print: " << line << std::endl;
    });
    struct RestoreSink {
        engine::Log::Sink sink;
        ~RestoreSink() { engine::Log::SetSink(sink); }
    } restore{previous};

    engine::Scene scene("Print");
    NetworkCall& call = scene.CreateGameObject("NetworkCall").AddComponent<NetworkCall>();
    call.systemLanguage = a.Has("--language") ? a.Get("--language") : Language::SystemLanguage();
    call.SetSettings(settings);
    call.SetPanel(&panel);
    std::cerr << "cubeharbor print: uploading " << stl << " to " << settings.baseAddress << std::endl;
    // One limit for the whole exchange, however many answers it takes.
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    call.UploadFile(stl);

    // The app's rules: a failed status poll is logged and polled again a second later; the order ends when
    // the upload or the analysis fails, or once the analysis finished and its price is in. The thumbnail
    // is not printed, so it is not waited for.
    const auto settled = [&] {
        return call.stage() == NetworkCall::Stage::Failed ||
               (call.stage() == NetworkCall::Stage::Finished && call.pendingPrices() == 0);
    };
    bool inTime = RunUntil(scene, end, settled);
    // The service prices the analysed model at scale 1 first, as the menu does; then at the asked scale.
    if (inTime && call.stage() == NetworkCall::Stage::Finished && scale != 1.0f) {
        panel.price.clear();
        call.SetScale(scale);
        inTime = RunUntil(scene, end, settled);
    }
    engine::Routines::StopOwnedBy(&call);
    ThrowUnlessPriced(call, panel, inTime, " (" + Seconds(wait) + "; --wait SECONDS waits longer)");

    nlohmann::ordered_json out;
    out["size"] = panel.size;
    out["price"] = panel.price;
    out["basket"] = call.BasketUrl();
    std::cout << out.dump() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"print", "print <creation-folder> [--scale S] [--language NAME] [--wait SECONDS]  order a 3D print",
     Run});

}  // namespace
