#pragma once
// The string table of one scene: every text that code shows comes from it by key, in the language the
// device reports. Swedish devices get the Swedish strings, every other device the English ones.
//
// The table is read from the packaged "lang.xml": a document element (any name) with one child per
// language, "English" and "Swedish"; each holds string elements (any name) whose first attribute is the
// key and whose inner text is the string. A duplicate key or a string element without attributes stops
// the reading there (the strings after it are missing), so the shipped file must hold neither.
//
// Each scene has its own Language; the one that woke last is Current() until it is destroyed, which is
// how the scene's locator finds it.
#include <string>
#include <unordered_map>

#include "engine/Component.h"

class Language : public engine::Component {
  public:
    static constexpr const char* kFileName = "lang.xml";  // in the package and in the cache folder
    static constexpr const char* kEnglish = "English";
    static constexpr const char* kSwedish = "Swedish";

    // The table of the scene that woke last; nullptr when none is alive.
    static Language* Current();
    // The system language as the platform names it ("English", "Swedish", "German", ...): the running
    // app's --language option, else the language of the environment's locale.
    static std::string SystemLanguage();

    ~Language() override;

    // Copies lang.xml out of the package into the cache folder and reads the system language's table.
    // A missing or unreadable file is logged and leaves the table empty (labels keep their texts).
    void Awake() override;
    void OnDestroy() override;

    // Reads the table of `language` from the file at `path`; a language other than English and Swedish
    // logs an error and reads English.
    void SetLanguage(const std::string& path, const std::string& language);
    // The string for the key; "" (and a log line) when the table has no such key.
    std::string GetString(const std::string& name) const;
    // Every LocalizationUIText of the scene takes its string again (after SetLanguage).
    void UpdateAllStrings();

    const std::unordered_map<std::string, std::string>& Strings() const { return strings; }

  private:
    std::unordered_map<std::string, std::string> strings;  // key -> string, the chosen language only
};
