// The menu's exports run whole, headless: every export button of the detail panel's More panel acts on
// the creation on show, and each shared file is read back by an independent reader. And the import
// panel: a model file typed by its path joins the list; a file that cannot be read shows the alert and
// leaves the store alone.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "app/exports/ExportActions.h"
#include "engine/ImageCodec.h"
#include "support/Judges.h"
#include "support/app/MenuTestSupport.h"
#include "support/export/FileJudges.h"

namespace app::test {
namespace {

const std::string kId = "20-01-01 10-00-00";
constexpr int kPingisBlocks = 369;  // `cubeharbor info` of the featured Pingis

// Opens the detail panel of the one creation, then its More panel.
const std::string kToDetail = kToMyCreations + "click Cellbutton" + kId + "\nframes 20\n";
const std::string kOpenMore = "click MoreButton\nframes 15\n";

std::string Export3D(const std::string& button) {
    return kOpenMore + "click Export3DButton\nframes 15\nclick " + button + "\nframes 8\n";
}

// "Shared file: PATH" and "Shared MCWorld: PATH" lines of the run's log, by the file's extension ("-java.zip"
// for the Java world, whose archive is a ZIP as the textured OBJ's is).
std::map<std::string, fs::path> SharedFiles(const std::string& log) {
    std::map<std::string, fs::path> files;
    const std::regex line("Shared (file|MCWorld): (.+)");
    std::istringstream lines(log);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line)) {
            const fs::path path = match[2].str();
            files[path.string().ends_with("-java.zip") ? "-java.zip" : path.extension().string()] = path;
        }
    }
    return files;
}

int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// What `assimp info` reads of a mesh file: its vertex count, or -1 when it cannot import it.
int AssimpVertices(const fs::path& file) {
    const RunResult run = RunProgram({"assimp", "info", file.string(), "-r"});
    if (run.exitCode != 0) return -1;
    std::smatch match;
    return std::regex_search(run.out, match, std::regex("Vertices:\\s*([0-9]+)")) ? std::stoi(match[1]) : -1;
}

TEST(MenuExport, EveryExportOfTheDetailPanelSharesAFileTheJudgesRead) {
    for (const char* package : {"prismarine-nbt", "prismarine-schematic", "vox-reader", "leveldb-zlib"})
        ASSERT_TRUE(JudgePackageInstalled(package)) << package;
    TempFolder dir;
    AddCreation(dir, "Pingis", kId);
    std::string script = kToDetail + TextsStep(dir, "detail");
    for (const char* button : {"STLButton", "OBJButton", "PLYButton", "ThreeMFButton", "GLBButton",
                               "TexturedOBJButton", "VoxButton"})
        script += Export3D(button);
    // Every export of either panel closes it again. The Minecraft button runs the Bedrock test export,
    // which makes the Bedrock button usable.
    const std::string minecraft = kOpenMore + "click MinecraftButton\nframes 15\n";
    script += minecraft + Shot(dir, "menu_minecraft_panel");
    for (const char* button : {"MCPEButton", "JavaWorldButton", "NBTButton", "SchemButton", "LitematicButton",
                               "McstructureButton", "MCBXMButton"})
        script += (std::string(button) == "MCPEButton" ? "" : minecraft) + "click " + button + "\nframes 8\n";
    script += minecraft + TextsStep(dir, "after");
    // The Java world would go into the real user's saves folder, if there is one: the run has a home of its
    // own.
    const RunResult run = RunAppScript(dir.Path(), script, {"--verbose"}, WithHomeIn(dir.Path()));
    ExpectRun(run);
    EXPECT_EQ(TextOf(ReadTexts(dir / "detail.jsonl"), "CreationText"), "Pingis");
    EXPECT_EQ(SettingIn(dir.Path(), ExportActions::OkKey().c_str()), 1);
    EXPECT_EQ(TextOf(ReadTexts(dir / "after.jsonl"), "MCBXMButtonText"), "Share");

    const auto files = SharedFiles(run.err);
    for (const char* extension : {".stl", ".obj", ".ply", ".3mf", ".glb", ".zip", ".vox", ".mcworld",
                                  "-java.zip", ".nbt", ".schem", ".litematic", ".mcstructure", ".mcharbor"})
        ASSERT_TRUE(files.count(extension)) << "nothing shared as " << extension << "\n" << run.err;
    for (const auto& [extension, file] : files) ASSERT_TRUE(fs::is_regular_file(file)) << file;

    for (const char* mesh : {".stl", ".obj", ".ply"}) EXPECT_GT(AssimpVertices(files.at(mesh)), 0) << mesh;
    ExpectPrintAndViewerFiles(files.at(".3mf"), files.at(".glb"), files.at(".zip"), dir / "textured");
    for (const char* model : {"vox", "schem", "litematic", "mcstructure"}) {
        const RunResult judged = RunProgram({"node", JudgeScript("model-blocks.mjs").string(), model,
                                             files.at(std::string(".") + model).string()});
        ASSERT_EQ(judged.exitCode, 0) << model << ": " << judged.err;
        EXPECT_EQ(LineCount(judged.out), kPingisBlocks) << model;
    }
    EXPECT_NE(NbtJudgeDump(files.at(".nbt"), NbtByteOrder::BigEndian).find("size"), std::string::npos);

    const fs::path world = dir / "world";
    ASSERT_EQ(RunProgram({"unzip", "-q", files.at(".mcworld").string(), "-d", world.string()}).exitCode, 0);
    const RunResult level = RunProgram(
        {"node", JudgeScript("mcworld-blocks.mjs").string(), "level", (world / "level.dat").string()});
    EXPECT_EQ(level.exitCode, 0) << level.err;
    EXPECT_NE(level.out.find("LevelName"), std::string::npos) << level.out;

    // The Java world holds the blocks of the structure, each with its states.
    const fs::path javaWorld = dir / "java";
    ASSERT_EQ(RunProgram({"unzip", "-q", files.at("-java.zip").string(), "-d", javaWorld.string()}).exitCode,
              0);
    const RunResult judged =
        RunProgram({"node", JudgeScript("javaworld-blocks.mjs").string(), "compare",
                    (javaWorld / "Pingis").string(), files.at(".nbt").string(), "1.21.4", "-60"});
    EXPECT_EQ(judged.exitCode, 0) << judged.out << judged.err;

    // The package unpacks into the same creation.
    const fs::path unpacked = dir / "unpacked";
    ASSERT_EQ(RunWithoutDisplay({CubeharborExecutable().string(), "import", files.at(".mcharbor").string(),
                                 "-o", unpacked.string()})
                  .exitCode,
              0);
    const RunResult info = RunWithoutDisplay({CubeharborExecutable().string(), "info", unpacked.string()});
    EXPECT_NE(info.out.find("\"blocks\":" + std::to_string(kPingisBlocks)), std::string::npos) << info.out;
    EXPECT_EQ(LocalCreations(dir.Path()), (std::vector<std::string>{kId})) << "exports add no creation";
}

std::string ImportScript(const TempFolder& dir, const fs::path& file) {
    return kToMyCreations + "click ImportButton\nframes 15\nclick ImportPathInputField\ntext " +
           file.string() + "\nframes 2\n" + Shot(dir, "menu_import_panel") +
           "click ImportConfirmButton\nframes 20\n" + TextsStep(dir, "imported") + Shot(dir, "menu_imported");
}

TEST(MenuExport, AModelFileImportedByItsPathJoinsTheListAtTheTop) {
    TempFolder dir;
    AddCreation(dir, "Castle", kId);
    const fs::path model = dir / "Tower.schem";
    ASSERT_EQ(
        RunWithoutDisplay({CubeharborExecutable().string(), "export", "schem",
                           (BuiltAssetFolder() / "FeaturedModels" / "Pingis").string(), "-o", model.string()})
            .exitCode,
        0);
    ExpectRun(RunAppScript(dir.Path(), ImportScript(dir, model)));
    const auto texts = ReadTexts(dir / "imported.jsonl");
    EXPECT_EQ(TextOf(texts, "MyCreationsTitle"), "2 Creations");
    bool shown = false;
    for (auto [it, end] = texts.equal_range("Title"); it != end; ++it) shown |= it->second == "Tower";
    EXPECT_TRUE(shown) << "the imported creation has its cell";
    const std::vector<std::string> ids = LocalCreations(dir.Path());
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(NameOf(dir, ids[1]), "Tower");
}

TEST(MenuExport, PicturesAndWorldsImportedByTheirPathJoinTheList) {
    TempFolder dir;
    AddCreation(dir, "Castle", kId);
    engine::Image picture(20, 10);
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = i % 4 == 3 ? 255 : 40;
    engine::ImageCodec::SavePng((dir / "Banner.png").string(), picture);
    const fs::path pingis = BuiltAssetFolder() / "FeaturedModels" / "Pingis";
    for (const auto& [format, file] :
         {std::pair{"javaworld", "Pingis World.zip"}, {"mcworld", "Island.mcworld"}})
        ASSERT_EQ(RunWithoutDisplay({CubeharborExecutable().string(), "export", format, pingis.string(), "-o",
                                     (dir / file).string()})
                      .exitCode,
                  0);
    // A picture comes in at the default size (16 on its longer side); a world with the blocks around its
    // spawn: the creation that was exported into it.
    const struct Case {
        const char* file;
        const char* name;
        int blocks;
    } cases[] = {{"Banner.png", "Banner", 16 * 8},
                 {"Pingis World.zip", "Pingis World", kPingisBlocks},
                 {"Island.mcworld", "Island", kPingisBlocks}};
    int count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectRun(RunAppScript(dir.Path(), ImportScript(dir, dir / c.file)));
        EXPECT_EQ(TextOf(ReadTexts(dir / "imported.jsonl"), "MyCreationsTitle"),
                  std::to_string(++count) + " Creations");
        const std::vector<std::string> ids = LocalCreations(dir.Path());
        ASSERT_EQ(ids.size(), static_cast<size_t>(count));
        EXPECT_EQ(NameOf(dir, ids.back()), c.name);
        const RunResult info = RunWithoutDisplay({CubeharborExecutable().string(), "info",
                                                  (dir / "data" / "Models" / "Local" / ids.back()).string()});
        EXPECT_NE(info.out.find("\"blocks\":" + std::to_string(c.blocks)), std::string::npos) << info.out;
    }
}

TEST(MenuExport, OnADesktopWithJavaEditionTheJavaWorldAlsoJoinsTheSaves) {
    if (!fs::exists("/usr/lib/x86_64-linux-gnu/libnss_wrapper.so"))
        GTEST_SKIP() << "libnss-wrapper is not installed";
    TempFolder dir;
    AddCreation(dir, "Pingis", kId);
    // This user with a home that holds Java Edition's saves.
    const fs::path saves = dir / "home" / ".minecraft" / "saves";
    fs::create_directories(saves);
    const std::string script = kToDetail + kOpenMore +
                               "click MinecraftButton\nframes 15\nclick JavaWorldButton\nframes 8\n" +
                               TextsStep(dir, "after") + Shot(dir, "menu_java_world_installed");
    const RunResult run = RunAppScript(dir.Path(), script, {"--verbose"}, WithHomeIn(dir.Path()));
    ExpectRun(run);
    const auto texts = ReadTexts(dir / "after.jsonl");
    EXPECT_EQ(TextOf(texts, "AlertPanelTitle"), "Java world added");
    EXPECT_TRUE(fs::is_regular_file(saves / "Pingis" / "level.dat")) << run.err;
    EXPECT_TRUE(fs::is_regular_file(saves / "Pingis" / "icon.png")) << "the stored preview is its icon";
    EXPECT_NE(run.err.find("Shared file: "), std::string::npos) << "the archive is shared as well";
}

// Every save and export says in the toast, in the user's language, what it made: a world for Minecraft,
// a renamed creation, and a creation saved in the editor, which the menu tells once the editor is left.
TEST(MenuExport, TheToastSaysWhatASaveOrAnExportMadeInTheUsersLanguage) {
    struct Case {
        const char* language;
        const char* world;
        const char* renamed;
        const char* saved;
    };
    for (const Case& c : std::vector<Case>{{"English", "Ready for Minecraft", "Renamed", "Saved"},
                                           {"Swedish", "Klart för Minecraft", "Nytt namn", "Sparat"}}) {
        SCOPED_TRACE(c.language);
        TempFolder dir;
        SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");
        AddCreation(dir, "Pingis", kId);
        const std::string script =
            kToDetail + kOpenMore + "click MinecraftButton\nframes 15\nclick MCPEButton\nframes 20\n" +
            TextsStep(dir, "world") + Shot(dir, std::string("toast_world_") + c.language) + kOpenMore +
            "click RenameButton\nframes 3\nclick SaveNameInputField\ntext  Two\nframes 2\n"
            "click RenameConfirmButton\nframes 20\n" +
            TextsStep(dir, "renamed") + "click EditButton\nframes 30\n" + SaveAndLeaveEditor() +
            "frames 20\n" + TextsStep(dir, "saved");
        ExpectRun(RunAppScript(dir.Path(), script, {"--language", c.language}));
        const auto world = ReadTexts(dir / "world.jsonl");
        EXPECT_EQ(TextOf(world, "ToastTitle"), c.world);
        EXPECT_EQ(TextOf(world, "ToastDetail"), "Cubeharbor.mcworld");
        const auto renamed = ReadTexts(dir / "renamed.jsonl");
        EXPECT_EQ(TextOf(renamed, "ToastTitle"), c.renamed);
        EXPECT_EQ(TextOf(renamed, "ToastDetail"), "Pingis Two");
        const auto saved = ReadTexts(dir / "saved.jsonl");
        EXPECT_EQ(TextOf(saved, "ToastTitle"), c.saved) << "told by the menu after the editor";
        EXPECT_EQ(TextOf(saved, "ToastDetail"), "Pingis Two");
    }
}

TEST(MenuExport, AFileThatDoesNotImportShowsTheAlertAndAddsNothing) {
    // What happened, in the user's language; the technical reason only in the log.
    struct Case {
        const char* file;
        const char* language;
        const char* title;
        const char* details;
        const char* logged;
    };
    for (const Case& c : std::vector<Case>{
             {"Broken.schem", "English", "Import failed", "The file is broken or of a kind we don't know.",
              "NBT"},
             {"Missing.vox", "English", "Import failed",
              "The file could not be opened. Check where it is and try again.", "cannot open"},
             {"Notes.txt", "English", "Import failed", "Only models, pictures and worlds can be imported.",
              "not a model, a picture or a world"},
             {"Broken.schem", "Swedish", "Importen misslyckades", "Filen är trasig eller av en okänd sort.",
              "NBT"},
             {"Missing.vox", "Swedish", "Importen misslyckades",
              "Filen gick inte att öppna. Kolla var den ligger och försök igen.",
              "No such file or directory"},
             {"Notes.txt", "Swedish", "Importen misslyckades",
              "Bara modeller, bilder och världar kan importeras.", "not a model, a picture or a world"},
         }) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.language);
        TempFolder dir;
        AddCreation(dir, "Castle", kId);
        const fs::path file = dir / c.file;
        if (std::string(c.file) == "Broken.schem") WriteText(file, "not a schematic");
        if (std::string(c.file) == "Notes.txt") WriteText(file, "hello");
        const RunResult run = RunAppScript(dir.Path(), ImportScript(dir, file), {"--language", c.language});
        ExpectRun(run);
        const auto texts = ReadTexts(dir / "imported.jsonl");
        EXPECT_EQ(TextOf(texts, "AlertPanelTitle"), c.title);
        EXPECT_EQ(TextOf(texts, "AlertPanelDetails"), c.details);
        EXPECT_NE(run.err.find(std::string("Cannot import ") + file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err;
        EXPECT_EQ(LocalCreations(dir.Path()), (std::vector<std::string>{kId}));
    }
}

}  // namespace
}  // namespace app::test
