/*
 * Fills a key-to-string map from one language's part of an XML file and answers lookups from it.
 * Awake makes the component the current one, picks the working copy or the packaged table, and
 * hands that path to SetLanguage, which empties the map before it reads. Labels find the map
 * through Current(), both when they start and when UpdateAllStrings asks them to refresh. Failures
 * to read the table are logged and not passed on by Awake, so a scene can run with an empty or
 * partly filled map.
 */
#include "app/localisation/Language.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "app/localisation/LocalizationUIText.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "storage/StreamingAssets.h"

namespace {

// Not owned. It is cleared only by the instance it points to, so an older scene's Language that
// goes away late cannot unregister the newer one.
Language* gCurrent = nullptr;

// "PATH line N" for a byte offset into the file's text, so a broken table names where to look.
std::string Where(const std::string& path, const std::string& text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return path + " line " + std::to_string(1 + std::count(text.begin(), end, '\n'));
}

// The whole file as text; nullopt (and a log line) when it cannot be read.
std::optional<std::string> ReadText(const std::string& path) {
    // Only an IOError becomes nullopt here; any other exception goes on to the caller.
    try {
        const std::vector<uint8_t> bytes = formats::ReadFile(path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const formats::IOError& error) {
        engine::Log::Error(std::string("The string table cannot be read: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace

Language* Language::Current() {
    return gCurrent;
}

std::string Language::SystemLanguage() {
    if (const engine::Application* app = engine::Application::Instance()) return app->options().language;
    return engine::LanguageOfLocale(engine::EnvironmentLocale());
}

// Repeats the check of OnDestroy, so the pointer cannot dangle when the object is deleted without
// that call.
Language::~Language() {
    if (gCurrent == this) gCurrent = nullptr;
}

void Language::Awake() {
    // Set before the table is read, so a failed read still leaves this component current: lookups
    // then give "" and labels keep their texts.
    gCurrent = this;
    std::string table;
    try {
        table = Utilities::GetStreamingAssetFile(kFileName);
    } catch (const std::exception& error) {
        // The working copy is only a copy: with the cache full or not writable the package's own table
        // is read, and the screens still speak.
        if (!engine::Assets::Exists(kFileName)) {
            strings.clear();
            engine::Log::Error(std::string("No string table: ") + error.what());
            return;
        }
        engine::Log::Warning(std::string("The string table is read from the package: ") + error.what());
        table = engine::Assets::Resolve(kFileName).string();
    }
    try {
        SetLanguage(table, SystemLanguage());
    } catch (const std::exception& error) {
        // SetLanguage logs the failures it expects and returns; an exception can leave the map
        // half filled, so it is emptied here.
        strings.clear();
        engine::Log::Error(std::string("No string table: ") + error.what());
    }
}

void Language::OnDestroy() {
    if (gCurrent == this) gCurrent = nullptr;
}

void Language::SetLanguage(const std::string& path, const std::string& language) {
    // Emptied before anything can fail, so an early return never leaves strings of the previous
    // language behind.
    strings.clear();
    const std::optional<std::string> text = ReadText(path);
    if (!text) return;
    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size()); !parsed) {
        engine::Log::Error("The string table " + Where(path, *text, parsed.offset) +
                           " is not XML: " + parsed.description());
        return;
    }
    std::string chosen = language;
    // The comparison is exact, case included: "German" and "swedish" both end up as English.
    if (chosen != kEnglish && chosen != kSwedish) {
        engine::Log::Error("The specified language does not exist: " + language +
                           ". Therefore setting English.");
        chosen = kEnglish;
    }
    const pugi::xml_node table = document.document_element().child(chosen.c_str());
    if (!table) {
        engine::Log::Error("The string table " + path + " has no " + chosen + " strings");
        return;
    }
    for (const pugi::xml_node& entry : table.children()) {
        // Loose text between the elements is a child node too and carries no key.
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute key = entry.first_attribute();
        if (!key) {
            engine::Log::Error("The string table " + Where(path, *text, entry.offset_debug()) + " has a <" +
                               entry.name() + "> without a key in " + chosen +
                               "; the strings after it are missing");
            return;
        }
        // emplace does not overwrite, so for a repeated key the first string stays, along with the
        // strings read before it.
        if (!strings.emplace(key.value(), entry.text().get()).second) {
            engine::Log::Error("The string table " + Where(path, *text, entry.offset_debug()) +
                               " has the key \"" + key.value() + "\" twice in " + chosen +
                               "; the strings after it are missing");
            return;
        }
    }
}

std::string Language::GetString(const std::string& name) const {
    if (const auto found = strings.find(name); found != strings.end()) return found->second;
    engine::Log::Warning("The specified string does not exist: " + name);
    return "";
}

void Language::UpdateAllStrings() {
    // Each label reads from Current(), not from this object, so the new strings reach the labels
    // only while this is the current Language.
    for (LocalizationUIText* label : gameObject().scene().FindObjectsOfType<LocalizationUIText>(true))
        label->UpdateString();
}
