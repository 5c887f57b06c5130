// The string table and the localised labels on small string tables of our own: choosing the language,
// the missing-key rule, the entries that stop the reading, and waking with the system language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/localisation/Language.h"
#include "app/localisation/LocalizationUIText.h"
#include "engine/Assets.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/app/AppTestSupport.h"
#include "support/app/LogCapture.h"

namespace app::test {
namespace {

// Tests of the string table and its labels, run on a three-language table written into a temporary
// package folder. Adding a Language component already wakes it, so it reads the packaged table in
// the language of LC_ALL at that moment; a test that cares sets LC_ALL first or calls SetLanguage
// afterwards with a path of its own. Labels take their text on the first frame, or again when
// UpdateAllStrings is called. Messages are checked through a captured log shared by a whole test,
// which is cleared before a step whose own messages matter.
constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Languages>
  <English>
    <string key="draw">Draw blocks</string>
    <string key="hello">Hello</string>
  </English>
  <Swedish>
    <string key="draw">Rita block</string>
    <string key="hello">Hallå</string>
  </Swedish>
  <German>
    <string key="draw">Blöcke zeichnen</string>
  </German>
</Languages>
)";

// A package holding one lang.xml, a cache folder, and a scene; restores the folders and the locale.
class LanguageTest : public ::testing::Test {
  protected:
    // The table and the asset root must be in place before a test adds a Language, because waking
    // reads them. The locale is copied into a string since the pointer from getenv may not survive
    // a later setenv.
    LanguageTest() {
        fs::create_directories(folder / "package");
        WriteText(folder / "package" / Language::kFileName, kTable);
        engine::Assets::SetRoot(folder / "package");
        engine::Paths::SetTemporaryCachePath(folder / "cache");
        if (const char* locale = std::getenv("LC_ALL")) savedLocale = locale;
    }
    // An LC_ALL that was not set at the start is removed again rather than set to an empty string,
    // which would be a different environment for the tests that follow in the process.
    ~LanguageTest() override {
        engine::Assets::SetRoot({});
        engine::Paths::SetTemporaryCachePath({});
        if (savedLocale)
            setenv("LC_ALL", savedLocale->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

    // The file lands beside the package folder, not in it, so a Language added later still wakes
    // with the packaged table.
    std::string WriteTable(const std::string& name, const std::string& text) {
        WriteText(folder / name, text);
        return (folder / name).string();
    }
    Language& AddLanguage() { return scene.CreateGameObject("Language").AddComponent<Language>(); }
    // A label with an authored text and a key, as a scene file makes one.
    engine::ui::Text& AddLabel(const std::string& authored, const std::string& key) {
        engine::GameObject& object = scene.CreateGameObject("Label " + key);
        object.AddComponent<engine::ui::RectTransform>();
        auto& text = object.AddComponent<engine::ui::Text>();
        text.text = authored;
        // The key can be set after the component is added because the label looks it up when it
        // starts, not when it is created.
        object.AddComponent<LocalizationUIText>().key = key;
        return text;
    }

    // Declared before the scene so that it is destroyed after it: members go in reverse order.
    TempFolder folder;
    engine::Scene scene{"Menu"};
    std::optional<std::string> savedLocale;
    LogCapture log;
};

TEST_F(LanguageTest, SwedishReadsTheSwedishStringsAndEnglishTheEnglishOnes) {
    Language& language = AddLanguage();
    const std::string path = (folder / "package" / Language::kFileName).string();
    language.SetLanguage(path, "Swedish");
    EXPECT_EQ(language.GetString("hello"), "Hallå");
    EXPECT_EQ(language.Strings().size(), 2u);
    language.SetLanguage(path, "English");
    // Both languages have the same two keys, so the size alone could not tell a replaced table
    // from a merged one; the changed text does.
    EXPECT_EQ(language.GetString("hello"), "Hello");
    EXPECT_EQ(language.Strings().size(), 2u);
}

TEST_F(LanguageTest, AnyOtherLanguageReadsEnglishAndLogsTheError) {
    Language& language = AddLanguage();
    const std::string path = (folder / "package" / Language::kFileName).string();
    // German is an element of the table and has this key, and "swedish" differs only in case, yet
    // both fall back: only the exact names of the two supported languages are accepted. The empty
    // name leaves nothing between the colon and the full stop of the message.
    for (const char* other : {"Norwegian", "German", "swedish", ""}) {
        // Waking or the previous name may have logged the same fallback, so old lines must go
        // before each call.
        log.lines.clear();
        language.SetLanguage(path, other);
        EXPECT_EQ(language.GetString("draw"), "Draw blocks") << other;
        EXPECT_TRUE(log.Has(std::string("The specified language does not exist: ") + other +
                            ". Therefore setting English."))
            << other;
    }
}

TEST_F(LanguageTest, AnUnknownKeyGivesTheEmptyStringAndALogLineNotTheKey) {
    Language& language = AddLanguage();
    language.SetLanguage((folder / "package" / Language::kFileName).string(), "English");
    EXPECT_EQ(language.GetString("no_such_key"), "");
    EXPECT_TRUE(log.Has("The specified string does not exist: no_such_key"));
    EXPECT_EQ(language.GetString(""), "");
}

TEST_F(LanguageTest, TheKeyIsTheFirstAttributeWhateverItsNameAndTheStringItsInnerText) {
    Language& language = AddLanguage();
    language.SetLanguage(WriteTable("named.xml", R"(<Strings>
        <English>
          <entry name="a" comment="ignored">A &amp; B</entry>
          <other id="b">  spaced  </other>
          <string key="c"/>
          <!-- a comment is not a string -->
        </English>
        <Notes><x>ignored</x></Notes>
      </Strings>)"),
                         "English");
    EXPECT_EQ(language.GetString("a"), "A & B");
    EXPECT_EQ(language.GetString("b"), "  spaced  ");
    // GetString would return the empty string for a missing key too, so the entry of the empty
    // element is looked for in the table itself.
    EXPECT_EQ(language.Strings().count("c"), 1u);
    // Three entries: neither the XML comment nor the child of Notes was counted. The root is not
    // called Languages here, so its name does not matter either.
    EXPECT_EQ(language.Strings().size(), 3u);
}

TEST_F(LanguageTest, ADuplicateKeyOrAStringWithoutAttributesStopsTheReadingThere) {
    struct Case {
        const char* name;
        const char* offending;
        const char* message;
    };
    for (const Case& c :
         {Case{"duplicate", R"(<string key="first">again</string>)", "has the key \"first\" twice"},
          Case{"no key", "<string>no key</string>", "has a <string> without a key"}}) {
        Language& language = AddLanguage();
        log.lines.clear();
        language.SetLanguage(
            WriteTable("broken.xml", std::string("<L>\n<English>\n<string key=\"first\">1</string>\n") +
                                         c.offending + "\n<string key=\"after\">2</string>\n" +
                                         "</English>\n</L>\n"),
            "English");
        EXPECT_EQ(language.GetString("first"), "1") << c.name;
        EXPECT_EQ(language.Strings().count("after"), 0u) << c.name;
        EXPECT_TRUE(log.Has(c.message)) << c.name;
        EXPECT_TRUE(log.Has("broken.xml line 4")) << c.name;
    }
}

TEST_F(LanguageTest, ABrokenOrMissingFileLeavesAnEmptyTableAndSaysWhere) {
    Language& language = AddLanguage();
    language.SetLanguage(WriteTable("bad.xml", "<L>\n<English>\n<string key=\"a\">x</English>\n</L>"),
                         "English");
    EXPECT_TRUE(language.Strings().empty());
    EXPECT_TRUE(log.Has("bad.xml line 3")) << log.All();
    language.SetLanguage((folder / "missing.xml").string(), "English");
    EXPECT_TRUE(language.Strings().empty());
    EXPECT_TRUE(log.Has("missing.xml")) << log.All();
    // This file is well formed but lacks the requested element, so the message names the language
    // instead of a line.
    language.SetLanguage(WriteTable("empty.xml", "<L><Swedish/></L>"), "English");
    EXPECT_TRUE(language.Strings().empty());
    EXPECT_TRUE(log.Has("has no English strings")) << log.All();
}

TEST_F(LanguageTest, WakingCopiesTheTableIntoTheCacheAndUsesTheLocaleLanguage) {
    struct Case {
        const char* locale;
        const char* draw;
        bool fallback;
    };
    // The language part of the locale decides: sv_SE and sv_FI both give Swedish. British English
    // needs no fallback and logs none, while Norwegian and German end up with English and the
    // message.
    for (const Case& c : {Case{"sv_SE.UTF-8", "Rita block", false}, Case{"sv_FI", "Rita block", false},
                          Case{"en_GB.UTF-8", "Draw blocks", false}, Case{"nb_NO.UTF-8", "Draw blocks", true},
                          Case{"de_DE.UTF-8", "Draw blocks", true}}) {
        setenv("LC_ALL", c.locale, 1);
        log.lines.clear();
        // This scene hides the fixture's and dies at the end of each round, taking its Language
        // with it.
        engine::Scene scene("Editor");
        const Language& language = scene.CreateGameObject("Language").AddComponent<Language>();
        EXPECT_EQ(Language::Current(), &language);
        EXPECT_EQ(language.GetString("draw"), c.draw) << c.locale;
        EXPECT_EQ(log.Has("Therefore setting English."), c.fallback) << c.locale;
        EXPECT_TRUE(fs::is_regular_file(folder / "cache" / Language::kFileName));
    }
    EXPECT_EQ(Language::Current(), nullptr) << "a destroyed scene's table is not current";
}

TEST_F(LanguageTest, WithoutAPackagedTableTheSceneWakesWithAnEmptyTable) {
    fs::remove(folder / "package" / Language::kFileName);
    const Language& language = AddLanguage();
    EXPECT_TRUE(language.Strings().empty());
    EXPECT_TRUE(log.Has("No string table")) << log.All();
    EXPECT_EQ(language.GetString("draw"), "");
}

TEST_F(LanguageTest, TheTableOfTheSceneThatWokeLastIsCurrentUntilItIsDestroyed) {
    Language& first = AddLanguage();
    engine::GameObject& second = scene.CreateGameObject("Second");
    Language& next = second.AddComponent<Language>();
    EXPECT_EQ(Language::Current(), &next);
    // Current does not go back to the first table when the newer one is destroyed; it becomes null
    // until some Language wakes again, here by calling Awake by hand.
    scene.Destroy(second);
    scene.ProcessDestroyed();
    EXPECT_EQ(Language::Current(), nullptr);
    first.Awake();
    EXPECT_EQ(Language::Current(), &first);
}

TEST_F(LanguageTest, LabelsTakeTheirStringWhenTheyStartAndAMissingKeyKeepsTheAuthoredText) {
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    AddLanguage();
    engine::ui::Text& known = AddLabel("Draw", "draw");
    engine::ui::Text& missing = AddLabel("Authored words", "not_in_the_table");
    engine::ui::Text& empty = AddLabel("Kept", "");
    EXPECT_EQ(known.text, "Draw") << "nothing changes before the label starts";
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(known.text, "Rita block");
    EXPECT_EQ(missing.text, "Authored words");
    EXPECT_EQ(empty.text, "Kept");
    EXPECT_TRUE(log.Has("The specified string does not exist: not_in_the_table"));
}

TEST_F(LanguageTest, UpdateAllStringsRelabelsTheWholeSceneInactiveLabelsIncluded) {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Language& language = AddLanguage();
    engine::ui::Text& shown = AddLabel("", "hello");
    engine::ui::Text& hidden = AddLabel("", "draw");
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(shown.text, "Hello");
    // The label was active during the frame and already reads "Draw blocks"; hiding it only now
    // shows that relabelling also reaches inactive objects.
    hidden.gameObject().SetActive(false);
    language.SetLanguage((folder / "package" / Language::kFileName).string(), "Swedish");
    language.UpdateAllStrings();
    EXPECT_EQ(shown.text, "Hallå");
    EXPECT_EQ(hidden.text, "Rita block");
}

TEST_F(LanguageTest, ALabelWithoutATableOrWithoutATextChangesNothing) {
    // This label starts while the scene has no table at all, which must leave the authored text
    // alone.
    engine::ui::Text& label = AddLabel("Authored", "draw");
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(label.text, "Authored") << "no Language in the scene";
    AddLanguage();
    engine::GameObject& bare = scene.CreateGameObject("Bare");
    bare.AddComponent<LocalizationUIText>().key = "draw";
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(log.Has("has no text label")) << log.All();
}

}  // namespace
}  // namespace app::test
