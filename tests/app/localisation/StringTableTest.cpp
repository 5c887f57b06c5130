// The shipped string table, assets/lang.xml: both languages hold the same keys, each once and each with
// its key attribute; every key that code and scene files use is there; the texts stay short, keep their
// placeholders where the screens format them, and the UI's pixel font can draw every character.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "app/browser/FeaturedTexts.h"
#include "app/localisation/Language.h"
#include "editing/ChestObject.h"
#include "engine/Scene.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"
#include "model/ColorCode.h"
#include "storage/FeaturedList.h"
#include "support/app/AppTestSupport.h"
#include "support/app/LogCapture.h"

namespace app::test {
namespace {

// Checks the shipped table as data, parsed here with pugixml instead of the Language component so
// that every problem is listed rather than only the first. The parsed languages are cached and
// compared with each other and with keys from three sources: a list built from fixed names and
// enums, string literals in the source tree, and key attributes in the scene files. The two
// scanners are tried on small inputs of their own, since a scanner that returned nothing would let
// its check pass. One test then loads the same file through Language and compares the counts.
const fs::path kSource = CUBEHARBOR_SOURCE_DIR;
// Built from kSource, so it must stay below it: globals of one source file are initialised in the
// order they are declared.
const fs::path kTablePath = kSource / "assets" / Language::kFileName;
// These names serve both as the XML element names and as the argument of SetLanguage.
constexpr const char* kLanguages[] = {Language::kEnglish, Language::kSwedish};

// One language element as written: its keys in order (duplicates kept) and their texts.
struct LanguageElement {
    std::vector<std::string> keys;
    // Holds the first text of a repeated key, so it can be smaller than keys.
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;  // children without attributes, duplicates, empty texts
};

// Collects faults and reads on, but throws when the file cannot be parsed or the language element
// is absent, since nothing could be checked then.
LanguageElement ReadLanguage(const std::string& language) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(kTablePath.c_str());
    if (!parsed) throw std::runtime_error(kTablePath.string() + ": " + parsed.description());
    const pugi::xml_node element = document.document_element().child(language.c_str());
    if (!element) throw std::runtime_error("no " + language + " element");
    LanguageElement out;
    for (const pugi::xml_node& child : element.children()) {
        // Text directly under the language element belongs to no key, such as words left behind by
        // a misplaced closing tag. Line breaks and indentation between the strings do not count.
        if (child.type() == pugi::node_pcdata &&
            std::string(child.value()).find_first_not_of(" \t\r\n") != std::string::npos)
            out.problems.push_back("text outside a string element: " + std::string(child.value()));
        if (child.type() != pugi::node_element) continue;
        // The first attribute is the key whatever it is called, the same rule the Language
        // component follows.
        const pugi::xml_attribute key = child.first_attribute();
        if (!key) {
            out.problems.push_back(std::string("<") + child.name() + "> without attributes");
            continue;
        }
        const std::string text = child.text().get();
        // emplace leaves an existing entry untouched and reports false, which is how a duplicate
        // is noticed.
        if (!out.texts.emplace(key.value(), text).second)
            out.problems.push_back("duplicate key " + std::string(key.value()));
        // True for an empty text as well as for one of spaces only.
        if (text.find_first_not_of(' ') == std::string::npos)
            out.problems.push_back("empty text for " + std::string(key.value()));
        // Reached for duplicates too, so the order check and the count against Language see them.
        out.keys.push_back(key.value());
    }
    return out;
}

// Both languages are read on the first call and kept, so the returned references stay valid for
// the rest of the run. If reading throws, the static stays uninitialised and the next caller tries
// again. A name outside kLanguages throws from at().
const LanguageElement& Table(const std::string& language) {
    static const std::map<std::string, LanguageElement> tables = [] {
        std::map<std::string, LanguageElement> all;
        for (const char* name : kLanguages) all.emplace(name, ReadLanguage(name));
        return all;
    }();
    return tables.at(language);
}

// The keys the code builds from names, and the fixed keys it looks up.
std::vector<std::string> KeysTheScreensNeed() {
    std::vector<std::string> keys = {
        "draw",
        "erase",
        "paint",
        "fill",
        "extrude",
        "raise_ground",
        "lower_ground",
        "move",
        "rotate",
        "copy",
        "object",
        "eyedropper",
        "BlockGroupMinerals",
        "BlockGroupWood",
        "BlockGroupConcrete",
        "BlockGroupGlass",
        "BlockGroupTerracotta",
        "BlockGroupGlazedTerracotta",
        "featured_creations",
        "my_creations",
        "my_1_creation",
        "my_x_creations",
        "blocks_x",
        "new_creation",
        "loading",
        "ply_with_colors",
        "TestExportFailedTitle",
        "TestExportFailedDescription",
        "find_a_surface",
        "find_a_surface_detailed",
    };
    // Code 0 is left out, so this adds kColorCodeCount - 1 keys.
    for (int code = 1; code < kColorCodeCount; ++code)
        keys.push_back("Block" + std::string(ColorCodeName(static_cast<ColorCode>(code))));
    // Several objects share a pack; the set reduces them to one title key per pack.
    std::set<std::string> groups;
    for (int value = 0; value < kChestObjectCount; ++value) {
        // The result is used unchecked, so every value below kChestObjectCount must have a name.
        const auto name = ChestObjects::GetName(static_cast<ChestObject>(value));
        keys.push_back(std::string(name->pack) + std::string(name->item));
        groups.emplace(name->pack);
    }
    for (const std::string& group : groups) keys.push_back("Objects" + group + "Title");
    return keys;
}

// The keys of GetString calls whose whole argument is one string literal.
std::vector<std::string> LiteralKeysIn(const std::string& code) {
    // After the closing quote only spaces and the bracket may follow, so a key put together with +
    // is not matched; KeysTheScreensNeed covers such keys. The re delimiter is needed because the
    // pattern itself contains a bracket followed by a quote, which would end a plain raw string.
    static const std::regex call(R"re(GetString\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    std::vector<std::string> keys;
    for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) keys.push_back((*m)[1]);
    return keys;
}

// Every key passed to GetString as one string literal anywhere in src/, with the file that uses it.
std::map<std::string, std::string> KeysLookedUpInCode() {
    // A key used in several files keeps the first file found. Directory order is unspecified, so
    // the file named in a failure may vary, but the set of keys does not.
    std::map<std::string, std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        for (const std::string& key : LiteralKeysIn(ReadText(entry.path())))
            keys.emplace(key, entry.path().lexically_relative(kSource).string());
    }
    return keys;
}

// Every `key` attribute of the scene files and templates under `scenes` (the authored ones:
// assets/Scenes), with its file and line.
std::map<std::string, std::string> KeysOfSceneFiles(const fs::path& scenes = kSource / "assets" / "Scenes") {
    std::map<std::string, std::string> keys;
    // A folder that does not exist gives no keys, where the directory iterator would throw.
    if (!fs::is_directory(scenes)) return keys;
    for (const auto& entry : fs::recursive_directory_iterator(scenes)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        // Kept as a string beside the parsed document because the line number is counted in it.
        // load_buffer parses a copy and leaves this text unchanged.
        const std::string text = ReadText(entry.path());
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size()))
            throw std::runtime_error(entry.path().string() + " is not XML");
        // Selects the attribute on any element, so a LocalizationUIText and a Text inside a
        // template are both found.
        for (const pugi::xpath_node& found : document.select_nodes("//@key")) {
            // "$key" inside a template is its parameter; the instances name the real keys.
            if (std::string_view(found.attribute().value()).rfind('$', 0) == 0) continue;
            // An empty key is a label whose text code sets.
            if (std::string_view(found.attribute().value()).empty()) continue;
            // offset_debug is the element's position in the parsed text, so the line is one more
            // than the number of line breaks before it. It is the line where the element starts,
            // even if the attribute stands further down.
            const auto line =
                1 + std::count(text.begin(), text.begin() + found.parent().offset_debug(), '\n');
            keys.emplace(found.attribute().value(),
                         entry.path().lexically_relative(scenes).string() + " line " + std::to_string(line));
        }
    }
    return keys;
}

TEST(StringTable, EachLanguageHoldsEveryStringOnceWithItsKey) {
    for (const char* language : kLanguages) {
        const LanguageElement& table = Table(language);
        EXPECT_TRUE(table.problems.empty()) << language << ": " << ::testing::PrintToString(table.problems);
        // A language element with no strings would have no problems either; this lower limit
        // catches that.
        EXPECT_GT(table.keys.size(), 300u) << language;
    }
}

TEST(StringTable, BothLanguagesHoldTheSameKeysInTheSameOrder) {
    const LanguageElement& english = Table(Language::kEnglish);
    const LanguageElement& swedish = Table(Language::kSwedish);
    // The missing keys are named one by one first, because the order check below reports only the
    // first difference.
    for (const auto& [key, text] : english.texts)
        EXPECT_EQ(swedish.texts.count(key), 1u) << "Swedish lacks " << key;
    for (const auto& [key, text] : swedish.texts)
        EXPECT_EQ(english.texts.count(key), 1u) << "English lacks " << key;
    // mismatch stops at the end of the shorter list. One extra key at the end of the Swedish list
    // leaves e at its end but not s, so both must be at the end for the lists to be equal.
    const auto [e, s] =
        std::mismatch(english.keys.begin(), english.keys.end(), swedish.keys.begin(), swedish.keys.end());
    EXPECT_TRUE(e == english.keys.end() && s == swedish.keys.end())
        << "the order differs at " << (e == english.keys.end() ? "the end" : *e) << " / "
        << (s == swedish.keys.end() ? "the end" : *s);
}

TEST(StringTable, EveryKeyTheScreensBuildOrLookUpIsInBothLanguages) {
    const std::vector<std::string> needed = KeysTheScreensNeed();
    // The terms follow the sources: the 12 keys from draw to eyedropper, 6 block groups, the block
    // kinds, the chest objects, their packs, and the 12 other fixed keys split as 4 + 1 + 1 + 4 +
    // 2. That makes 189, so a new block kind or object has to be counted here too.
    EXPECT_EQ(needed.size(), 12u + 6u + 103u + 51u + 5u + 4u + 1u + 1u + 4u + 2u);
    for (const char* language : kLanguages)
        for (const std::string& key : needed)
            EXPECT_EQ(Table(language).texts.count(key), 1u) << language << ": " << key;
}

TEST(StringTable, EveryKeyThatCodeLooksUpIsInBothLanguages) {
    for (const auto& [key, file] : KeysLookedUpInCode())
        for (const char* language : kLanguages)
            EXPECT_EQ(Table(language).texts.count(key), 1u)
                << language << " lacks \"" << key << "\" used in " << file;
}

TEST(StringTable, EveryKeyOfTheSceneFilesIsInBothLanguages) {
    for (const auto& [key, where] : KeysOfSceneFiles())
        for (const char* language : kLanguages)
            EXPECT_EQ(Table(language).texts.count(key), 1u)
                << language << " lacks \"" << key << "\" used in " << where;
}

TEST(StringTable, TheScannersFindKeysWhereCodeAndScenesUseThem) {
    // The code scanner's pattern on text of our own, so that a scanner that finds nothing cannot pass unseen.
    EXPECT_EQ(LiteralKeysIn(R"(label = language->GetString("new_creation"); GetString("Block" + name);
                               Utilities::Language()->GetString( "loading" ))"),
              (std::vector<std::string>{"new_creation", "loading"}));
    TempFolder scenes;
    fs::create_directories(scenes / "Templates");
    WriteText(scenes / "Menu.xml",
              "<Scene>\n  <Object name=\"StartText\">\n    <LocalizationUIText key=\"menu_start\"/>\n"
              "  </Object>\n</Scene>\n");
    WriteText(scenes / "Templates" / "Popup.xml",
              "<Template><Object><Text key=\"button_ok\"/></Object></Template>");
    WriteText(scenes / "notes.txt", "key=\"not_a_scene\"");
    EXPECT_EQ(KeysOfSceneFiles(scenes.Path()),
              (std::map<std::string, std::string>{{"menu_start", "Menu.xml line 3"},
                                                  {"button_ok", "Templates/Popup.xml line 1"}}));
}

TEST(StringTable, PlaceholdersAppearOnlyWhereTheMenuFormatsTheCount) {
    // These three may hold a brace, but only my_x_creations is required to hold {0}. In all other
    // texts any opening brace is an error.
    const std::set<std::string> counted = {"my_creations", "my_1_creation", "my_x_creations"};
    for (const char* language : kLanguages)
        for (const auto& [key, text] : Table(language).texts) {
            if (counted.count(key)) continue;
            EXPECT_EQ(text.find('{'), std::string::npos) << language << " " << key << ": " << text;
        }
    for (const char* language : kLanguages) {
        EXPECT_NE(Table(language).texts.at("my_x_creations").find("{0}"), std::string::npos) << language;
        const std::string& blocks = Table(language).texts.at("blocks_x");
        // The cast matters: isalnum is undefined for negative values, which a byte of a non-ASCII
        // character can be where char is signed.
        EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(blocks.back())))
            << language << ": the counter follows blocks_x directly, so it ends with its separator";
    }
}

TEST(StringTable, TextsAreShortEnoughForTheirControls) {
    // Sentences (alerts, hints, first-use pages) may run to two lines of a popup; the featured creations'
    // descriptions to two lines across the detail panel; the names of block kinds fill the info line;
    // everything else is a button or a title.
    static const std::regex sentence(
        R"(.*(_text|_detailed|_confirm|_hint|_warning|_empty|_unavailable|Description)$)");
    static const std::regex about("featured_.*_about");
    // The lookahead keeps the group titles out: BlockGroupWood falls through to the limit of 24,
    // while a block kind gets 30. The match is case-sensitive, so blocks_x is not a kind either.
    static const std::regex kindName("Block(?!Group).*");
    for (const char* language : kLanguages)
        for (const auto& [key, text] : Table(language).texts) {
            // The first match wins, so a key that fits several patterns gets the limit of the
            // earliest.
            const size_t limit = std::regex_match(key, sentence)   ? 70
                                 : std::regex_match(key, about)    ? 110
                                 : std::regex_match(key, kindName) ? 30
                                                                   : 24;
            // Counted in characters and not with size(), where å, ä and ö would take two bytes
            // each and make Swedish texts look too long.
            EXPECT_LE(engine::ui::utf8::Length(text), limit) << language << " " << key << ": " << text;
        }
}

TEST(StringTable, EveryFeaturedCreationIsNamedAndDescribedInEveryLanguage) {
    const std::string list = ReadText(BuiltAssetFolder() / "FeaturedModels" / "FeaturedModels.txt");
    const std::vector<std::string> featured = storage::ParseFeaturedList(list);
    // Stops the test here, because with an empty list the loop below would check nothing.
    ASSERT_EQ(featured.size(), 17u);
    size_t renamed = 0;
    for (const std::string& id : featured)
        for (const char* language : kLanguages) {
            const auto& texts = Table(language).texts;
            for (const std::string& key : {FeaturedNameKey(id), FeaturedAboutKey(id)})
                EXPECT_TRUE(texts.count(key) && !texts.at(key).empty()) << language << " " << key;
            // Counted only in the Swedish round, so each creation adds at most one. Of 17
            // creations, 3 may keep their English name.
            if (std::string(language) == Language::kSwedish && texts.count(FeaturedNameKey(id)))
                renamed +=
                    texts.at(FeaturedNameKey(id)) != Table(Language::kEnglish).texts.at(FeaturedNameKey(id));
        }
    EXPECT_GE(renamed, 14u) << "names such as Pingis and Pyramid read the same; most do not";
}

TEST(StringTable, SwedishIsATranslationNotACopy) {
    const auto& english = Table(Language::kEnglish).texts;
    const auto& swedish = Table(Language::kSwedish).texts;
    size_t same = 0;
    // at() throws if Swedish lacks the key, which ends this test with an error instead of counting
    // the key as different.
    for (const auto& [key, text] : english) same += swedish.at(key) == text;
    // Names (Obsidian, Lava, Bloxy, STL ...) read the same in both; most texts do not.
    EXPECT_LT(same * 8, english.size()) << same << " of " << english.size() << " texts are the same";
    // The share of equal texts would be the same if the two language elements were swapped, so one
    // known text settles which is which.
    EXPECT_EQ(swedish.at("draw"), "Rita block");
}

TEST(StringTable, TheLanguageComponentReadsEveryStringOfBothLanguagesWithoutAnError) {
    LogCapture log;
    engine::Scene scene("Menu");
    Language& language = scene.CreateGameObject("Language").AddComponent<Language>();
    for (const char* name : kLanguages) {
        // Removes what waking logged, so that only messages from this SetLanguage call are judged.
        log.lines.clear();
        language.SetLanguage(kTablePath.string(), name);
        // Language stops at a duplicate or a string without a key, so any such fault also shows up
        // here as a smaller count. An error in the English round cannot hide the Swedish one,
        // since each has its own check.
        EXPECT_EQ(language.Strings().size(), Table(name).keys.size()) << name;
        EXPECT_EQ(language.GetString("menu_new_creation"), Table(name).texts.at("menu_new_creation"));
        EXPECT_FALSE(log.Has("string table")) << log.All();
    }
}

TEST(StringTable, ThePixelFontOfTheUiDrawsEveryCharacterOfTheTable) {
    // The UI draws in DotGothic16 with DejaVu Sans behind it; every text should stay in the pixel face.
    const auto face =
        engine::ui::FontFace::FromFile(kSource / "assets" / "Fonts" / "DotGothic16-Regular.ttf");
    std::set<uint32_t> characters;
    // Added by hand so that these letters are tested even if no text happens to use one of them at
    // the moment.
    for (const uint32_t c : {U'å', U'ä', U'ö', U'Å', U'Ä', U'Ö', U'é'}) characters.insert(c);
    for (const char* language : kLanguages)
        for (const auto& [key, text] : Table(language).texts)
            for (const auto& c : engine::ui::utf8::Decode(text)) characters.insert(c.value);
    // U+FFFD is the Unicode replacement character, which stands in for bytes that cannot be
    // decoded.
    EXPECT_EQ(characters.count(0xFFFDu), 0u) << "the table holds bytes that are not UTF-8";
    // Glyph 0 is the font's missing-glyph entry, so a character that maps to it is not in the
    // face. The set holds each character once, so a gap is reported once however many texts use
    // it.
    for (const uint32_t c : characters) EXPECT_NE(face->GlyphIndex(c), 0) << "U+" << std::hex << c;
}

}  // namespace
}  // namespace app::test
