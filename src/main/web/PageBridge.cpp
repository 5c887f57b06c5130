// What the page's script calls in the app, between frames (the page is single-threaded):
//   window.cubeharbor.script(text) and .locate(name), for tests and scripted runs;
//   the text-field check that lets a tap bring up a phone's keyboard, and the typing that comes back;
//   the alert when the browser's storage refused a write.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

extern "C" void cubeharbor_script_finished(int id, const char* error, const char* results);  // bridge.js

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t a = static_cast<uint8_t>(bytes[i]);
        const uint32_t b = i + 1 < bytes.size() ? static_cast<uint8_t>(bytes[i + 1]) : 0;
        const uint32_t c = i + 2 < bytes.size() ? static_cast<uint8_t>(bytes[i + 2]) : 0;
        const uint32_t triple = a << 16 | b << 8 | c;
        out += kDigits[triple >> 18 & 63];
        out += kDigits[triple >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[triple >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[triple & 63] : '=';
    }
    return out;
}

// A copy the page script frees.
char* ForPage(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void ShowStorageAlert() {
    ::Language* language = Utilities::Language();
    auto text = [&](const char* key) { return language ? language->GetString(key) : std::string(key); };
    Utilities::Alert(text("save_failed_title"), text("save_failed_text"));
}

}  // namespace

extern "C" {

// Runs `text` as a --script file runs; the page's promise `id` settles when it ends, with the lines that
// its `texts` steps wrote and a PNG data address for each screenshot, in order.
EMSCRIPTEN_KEEPALIVE void cubeharbor_script(const char* text, int id) {
    engine::Application* application = engine::Application::Instance();
    auto results = std::make_shared<std::vector<std::string>>();
    try {
        if (!application) throw std::runtime_error("the app is not running");
        if (application->scriptRunning()) throw std::runtime_error("another script is running");
        engine::InputScript script = engine::InputScript::Parse(text, "script");
        engine::InputScript::Host host;
        host.findControl = application->findControl;
        host.texts = [application, results](const std::string& path) {
            application->writeTexts(path);
            std::istringstream lines(ReadWholeFile(path));
            for (std::string line; std::getline(lines, line);) results->push_back(line);
        };
        host.screenshot = [application, results](const std::string& path) {
            application->SaveScreenshot(path);
            results->push_back("data:image/png;base64," + Base64(ReadWholeFile(path)));
        };
        application->StartScript(std::move(script), std::move(host), [id, results](const std::string& error) {
            cubeharbor_script_finished(id, error.c_str(), nlohmann::json(*results).dump().c_str());
        });
    } catch (const std::exception& e) {
        cubeharbor_script_finished(id, e.what(), "[]");
    }
}

// {"name", "x", "y", "width", "height", "tapX", "tapY"} in pixels of the canvas from its top left, or
// null: the active control of that name (or pattern ending in '*') that a tap reaches now.
EMSCRIPTEN_KEEPALIVE char* cubeharbor_locate(const char* pattern) {
    std::optional<engine::ui::TappableControl> found;
    if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
        found = engine::ui::FindTappableControl(*scene, pattern);
    if (!found) found = engine::ui::FindTappableControl(engine::SceneManager::persistentScene(), pattern);
    if (!found) return ForPage("null");
    const float height = static_cast<float>(engine::Screen::height());
    const engine::ui::Rect& r = found->onScreen;
    return ForPage(nlohmann::json{{"name", found->name},
                                  {"x", r.min.x},
                                  {"y", height - r.max.y},
                                  {"width", r.width()},
                                  {"height", r.height()},
                                  {"tapX", found->tap.x},
                                  {"tapY", height - found->tap.y}}
                       .dump());
}

// Whether the canvas pixel (from the top left) is on a text field a user can type into: the page then
// focuses its own hidden text box inside the same tap, which is what brings up a phone's keyboard.
EMSCRIPTEN_KEEPALIVE int cubeharbor_text_field_at(float x, float y) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events) return 0;
    const engine::Vector2 pixel(x, static_cast<float>(engine::Screen::height()) - y);
    for (engine::GameObject* o = events->RaycastAt(pixel); o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (const auto* field = o->GetComponent<engine::ui::InputField>()) return field->readOnly ? 0 : 1;
    return 0;
}

// Whether a text field has the focus now (the page lets the phone's keyboard go when none has).
EMSCRIPTEN_KEEPALIVE int cubeharbor_text_field_focused() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const auto* field = selected ? selected->GetComponent<engine::ui::InputField>() : nullptr;
    return field && field->isFocused() ? 1 : 0;
}

// Typing from the phone's keyboard (through the page's hidden text box), and its editing keys.
EMSCRIPTEN_KEEPALIVE void cubeharbor_type_text(const char* text) {
    engine::Input::FeedText(text);
}
EMSCRIPTEN_KEEPALIVE void cubeharbor_press_key(const char* name) {
    engine::Input::FeedKey(name, true);
    engine::Input::FeedKey(name, false);
}

// The browser's storage refused to keep the data folder (its quota is full): the files stay in the
// page's memory and are written again with the next change; the user is told, as a failed save is, each
// time a write is refused (a save that leaves its screen is told again by the next screen's first write).
EMSCRIPTEN_KEEPALIVE void cubeharbor_storage_refused() {
    ShowStorageAlert();
}

}  // extern "C"
