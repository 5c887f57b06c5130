/*
 * Turns grid cells into the world coordinates and text lines that an external judge checks against
 * an exported world. ExpectBlock and ExpectAir build the lines, and JudgeWorld saves them to a
 * file and runs the judge on it. ExportTest redirects the engine's asset and cache folders around
 * each test.
 */
#include "support/export/BedrockTestSupport.h"

#include "engine/Assets.h"
#include "engine/Paths.h"
#include "model/Palette.h"

namespace bedrock_test {

namespace fs = std::filesystem;

WorldPosition WorldPositionOf(const Vector3i& p, int size) {
    // Z runs backwards and size / 2 is integer division: with size 16, cell (0, 0, 0) lands at
    // (-25, 68, 128).
    return {p.x - size / 2 - 17, p.y + 68, size - p.z + 112};
}

RunResult JudgeWorld(const fs::path& worldFolder, const std::vector<std::string>& expectations) {
    // The list goes beside the world folder, not into it. A path ending in a slash has an empty
    // filename and would put it inside.
    const fs::path list = worldFolder.parent_path() / (worldFolder.filename().string() + ".expected");
    std::string lines;
    for (const std::string& line : expectations) lines += line + "\n";
    WriteText(list, lines);
    return RunProgram(
        {"node", JudgeScript("mcworld-blocks.mjs").string(), "check", worldFolder.string(), list.string()});
}

std::string ExpectBlock(const WorldPosition& at, ColorCode kind) {
    const MinecraftBlockType& type = Palette::Instance()->GetMinecraftBlockType(kind);
    return "block " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " " +
           std::to_string(type.PocketEditionID) + " " + std::to_string(type.PocketEditionData);
}

std::string ExpectAir(const WorldPosition& at) {
    return "block " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " 0 0";
}

void Unzip(const fs::path& archive, const fs::path& folder) {
    // Without -o, unzip would stop to ask before overwriting a file.
    const RunResult result = RunProgram({"unzip", "-q", "-o", archive.string(), "-d", folder.string()});
    ASSERT_EQ(result.exitCode, 0) << "unzip failed on " << archive;
}

void ExportTest::SetUp() {
    ASSERT_TRUE(fs::exists(BuiltAssetFolder() / "InfiniteWorld" / "level.dat"))
        << "the template world is not built: build the `assets` target first (" << BuiltAssetFolder() << ")";
    engine::Assets::SetRoot(BuiltAssetFolder());
    engine::Paths::SetTemporaryCachePath(Cache());
}

void ExportTest::TearDown() {
    engine::Assets::SetRoot({});
    engine::Paths::SetTemporaryCachePath({});
}

}  // namespace bedrock_test
