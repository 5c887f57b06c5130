// The whole app, run headless from the built executable: a line is drawn on a new creation and every
// export of the editor panel is run from its buttons, as a user taps them. Each export must write its
// file, log its share line and be read by an independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "storage/Database.h"
#include "support/Judges.h"
#include "support/app/AppTestSupport.h"
#include "support/export/FileJudges.h"

namespace app::test {
namespace {

using engine::Vector3;

constexpr int kWidth = 1280, kHeight = 720;

// A stroke along the floor of the new build from cell (3, 8) to cell (12, 8): a line of blocks.
std::string DrawALine() {
    auto floor = [](float x) {
        return ScriptPosition(NewBuildScreenOf(Vector3(x, 0, 8.5f), kWidth, kHeight));
    };
    std::string script = "mouse down " + floor(3.5f) + "\nframes 1\n";
    for (float x = 4.5f; x <= 12.5f; x += 1.0f) script += "mouse move " + floor(x) + "\nframes 1\n";
    return script + "mouse up " + floor(12.5f) + "\nframes 4\n";
}

int JudgedBlockCount(const char* format, const fs::path& file) {
    const RunResult run =
        RunProgram({"node", JudgeScript("model-blocks.mjs").string(), format, file.string()});
    EXPECT_EQ(run.exitCode, 0) << format << ": " << run.err;
    return static_cast<int>(std::count(run.out.begin(), run.out.end(), '\n'));
}

TEST(EditorPanelExports, EveryExportButtonWritesItsFileAndSharesIt) {
    TempFolder dir;
    std::string script = kIntoTheEditor + DrawALine();
    const std::string threeDFiles = Tap("OptionsButton") + Tap("ThreeDFilesButton");
    // Two requests in one frame, then each mesh export after the panel closed and opened again.
    script += threeDFiles + "click STLButton\nclick OBJButton\nframes 12\n";
    for (const char* button : {"PLYButton", "ThreeMFButton", "GLBButton", "TexturedOBJButton", "VoxButton"})
        script += threeDFiles + Tap(button, 12);
    // The Minecraft panel: its test export makes the Bedrock button usable. Like the 3D files' panel it
    // closes after each of its files.
    const std::string minecraft = Tap("OptionsButton") + Tap("MinecraftButton");
    for (const char* button : {"MCPEButton", "JavaWorldButton", "NBTButton", "SchemButton", "LitematicButton",
                               "McstructureButton"})
        script += minecraft + Tap(button, 12);
    // The package of an unsaved creation: saved first under the name typed in the panel.
    script += minecraft + Tap("MCBXMButton") + Tap("SaveExportInputField") + "text Tower\nframes 2\n";
    script += Tap("SaveButtonExport", 12);
    SeedSettings(dir.Path(), R"({"HasPlayedEditorOnboarding": 1})");  // past the first-use pages
    // The Java world would go into the real user's saves folder, if there is one: the run has a home of its
    // own.
    const RunResult run = RunAppScript(dir.Path(), script, kWidth, kHeight, {}, WithHomeIn(dir.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;

    // The saved creation is the reference every file is judged against.
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "data" / "Models" / "Local"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    const std::optional<Database::CreationContent> creation =
        Database::LoadBrixmoldFileFromAbsolutePath(saved[0].string());
    ASSERT_TRUE(creation);
    const int blocks = static_cast<int>(creation->activeBlocks.size());
    EXPECT_GE(blocks, 3) << "the stroke drew a line";

    std::map<std::string, fs::path> shared;
    // By extension; the Java world's ZIP apart from the textured OBJ's.
    for (const fs::path& path : LoggedPaths(run.err, "Shared file: "))
        shared[path.string().ends_with("-java.zip") ? "-java.zip" : path.extension().string()] = path;
    const std::vector<fs::path> worlds = LoggedPaths(run.err, "Shared MCWorld: ");
    for (const char* extension : {".stl", ".obj", ".ply", ".3mf", ".glb", ".zip", "-java.zip", ".vox", ".nbt",
                                  ".schem", ".litematic", ".mcstructure", ".mcharbor"})
        ASSERT_TRUE(shared.count(extension) && fs::exists(shared[extension]))
            << extension << " was not shared:\n"
            << run.err;
    ASSERT_EQ(worlds.size(), 1u) << run.err;
    EXPECT_EQ(shared[".mcharbor"].stem(), "Tower") << "the package has the typed name";

    EXPECT_EQ(RunProgram({"admesh", shared[".stl"].string()}).exitCode, 0);
    for (const char* mesh : {".obj", ".ply"}) {
        const RunResult info = RunProgram({"assimp", "info", shared[mesh].string(), "-r"});
        EXPECT_EQ(info.exitCode, 0) << mesh << ": " << info.err;
        EXPECT_NE(info.out.find("Faces"), std::string::npos) << info.out;
    }
    ExpectPrintAndViewerFiles(shared[".3mf"], shared[".glb"], shared[".zip"], dir / "textured");
    EXPECT_EQ(JudgedBlockCount("vox", shared[".vox"]), blocks);
    EXPECT_EQ(JudgedBlockCount("schem", shared[".schem"]), blocks);
    EXPECT_EQ(JudgedBlockCount("litematic", shared[".litematic"]), blocks);
    EXPECT_EQ(JudgedBlockCount("mcstructure", shared[".mcstructure"]), blocks);
    EXPECT_NE(NbtJudgeDump(shared[".nbt"], NbtByteOrder::BigEndian).find("blocks"), std::string::npos);

    const fs::path world = dir / "world";
    ASSERT_EQ(RunProgram({"unzip", "-q", worlds[0].string(), "-d", world.string()}).exitCode, 0);
    const RunResult level = RunProgram(
        {"node", JudgeScript("mcworld-blocks.mjs").string(), "level", (world / "level.dat").string()});
    EXPECT_EQ(level.exitCode, 0) << level.err;

    // The Java world holds the blocks of the structure, each with its states, named as the structure is.
    const fs::path javaWorld = dir / "java";
    ASSERT_EQ(RunProgram({"unzip", "-q", shared["-java.zip"].string(), "-d", javaWorld.string()}).exitCode,
              0);
    const RunResult judged =
        RunProgram({"node", JudgeScript("javaworld-blocks.mjs").string(), "compare",
                    (javaWorld / "New Creation").string(), shared[".nbt"].string(), "1.21.4", "-60"});
    EXPECT_EQ(judged.exitCode, 0) << judged.out << judged.err;

    // The package unpacks into the same creation.
    const fs::path unpacked = dir / "unpacked";
    const RunResult import = RunProgram(
        {CubeharborExecutable().string(), "import", shared[".mcharbor"].string(), "-o", unpacked.string()});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    const std::optional<Database::CreationContent> again =
        Database::LoadBrixmoldFileFromAbsolutePath(unpacked.string());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->activeBlocks.size(), creation->activeBlocks.size());
}

}  // namespace
}  // namespace app::test
