// The Bedrock world export of a full 124-cell creation of mixed kinds (1,906,624 blocks): the whole road
// from the template copy to the zipped archive, and the same blocks written into a fresh world by npm
// bedrock-provider (tests/judges/mcworld-write-baseline.mjs) in the same run. The baseline's time is what
// its script measures from reading the blocks to its closed database, without Node's start-up. Before the
// ratio counts, the world judge (tests/judges/mcworld-blocks.mjs) reads every block back from both
// databases: the baseline must have written the same blocks in subchunks, as ours does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Paths.h"
#include "export/bedrock/LevelDBEditor.h"
#include "model/Palette.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSize = LevelDBEditor::kMaxBuildSize;

struct Fixture {
    fs::path scratch;
    std::vector<PositionBlock> blocks;
    fs::path blocksFile;        // the baseline's input
    fs::path baselineDatabase;  // the baseline's last database

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "cubeharbor-bench-mcworld-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
        scratch = pattern;
        engine::Assets::SetRoot(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" /
                                "assets");
        engine::Paths::SetTemporaryCachePath(scratch / "cache");
        // Every cell filled; kinds vary from cell to cell and in runs, so palettes are a few dozen wide.
        blocks.reserve(static_cast<size_t>(kSize) * kSize * kSize);
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                for (int z = 0; z < kSize; ++z) {
                    const int kind =
                        1 + (x / 3 * 7 + y * 13 + z / 5 * 29 + (x ^ z) % 4) % (kColorCodeCount - 1);
                    blocks.emplace_back(static_cast<ColorCode>(kind), x, y, z);
                }
        WriteBaselineInput();
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    void WriteBaselineInput() {
        blocksFile = scratch / "blocks.bin";
        std::ofstream out(blocksFile, std::ios::binary);
        auto put32 = [&](int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        put32(static_cast<int32_t>(blocks.size()));
        for (const PositionBlock& b : blocks) {
            const Vector3i& p = b.Position();
            put32(p.x - kSize / 2 - 17);
            put32(p.y + 68);
            put32(kSize - p.z + 112);
            const MinecraftBlockType& type = Palette::Instance()->GetMinecraftBlockType(b.ColorCode());
            const char idData[2] = {static_cast<char>(type.PocketEditionID),
                                    static_cast<char>(type.PocketEditionData)};
            out.write(idData, 2);
        }
    }

    double ExportSeconds() {
        LevelDBEditor editor;
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> archive = editor.ExportToMCPE(std::nullopt, blocks, kSize);
        const auto end = std::chrono::steady_clock::now();
        if (!archive) throw std::runtime_error("the export wrote no archive");
        return std::chrono::duration<double>(end - start).count();
    }

    static std::string RunNode(const std::string& command, int& status) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("cannot run node");
        std::string output;
        char chunk[512];
        size_t read;
        while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, read);
        status = ::pclose(pipe);
        return output;
    }

    // The number after "name": in a JSON line, or -1.
    static double JsonNumber(const std::string& json, const std::string& name) {
        const size_t at = json.find("\"" + name + "\":");
        return at == std::string::npos ? -1 : std::stod(json.substr(at + name.size() + 3));
    }

    // The judge's count of subchunks in `db` when every block of the input is there; an error otherwise.
    double JudgedSubchunks(const fs::path& db) const {
        int status = 0;
        const std::string summary =
            RunNode("node " CUBEHARBOR_SOURCE_DIR "/tests/judges/mcworld-blocks.mjs blocks '" + db.string() +
                        "' '" + blocksFile.string() + "'",
                    status);
        if (status != 0)
            throw std::runtime_error("the world judge found other blocks in " + db.string() + ": " + summary);
        return JsonNumber(summary, "subchunks");
    }

    // Our last archive's database, unzipped.
    fs::path OurDatabase() const {
        const fs::path world = scratch / "ours";
        const std::string command = "unzip -qo '" + (scratch / "cache" / "Cubeharbor.mcworld").string() +
                                    "' 'db/*' -d '" + world.string() + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot unzip our archive");
        return world / "db";
    }

    // The baseline's own time, and the wall time of the whole Node run. The database stays for the judge.
    std::pair<double, double> BaselineSeconds() {
        const fs::path db = baselineDatabase = scratch / "baseline";
        std::error_code ignored;
        fs::remove_all(db, ignored);
        const std::string command = "node " CUBEHARBOR_SOURCE_DIR
                                    "/tests/judges/mcworld-write-baseline.mjs '" +
                                    blocksFile.string() + "' '" + db.string() + "'";
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        const std::string output = RunNode(command, status);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double seconds = JsonNumber(output, "seconds");
        if (status != 0 || seconds < 0) throw std::runtime_error("the baseline failed: " + output);
        return {seconds, wall};
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void ExportFull124(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) state.SetIterationTime(f.ExportSeconds());
    state.counters["blocks"] = static_cast<double>(f.blocks.size());
    state.counters["archive_MB"] =
        static_cast<double>(fs::file_size(f.scratch / "cache" / "Cubeharbor.mcworld")) / (1 << 20);
}

// Ours and the baseline in turns; the ratio is the baseline's time over ours.
void ExportAgainstBedrockProvider(benchmark::State& state) {
    Fixture& f = TheFixture();
    double ours = 0, baseline = 0, baselineWall = 0;
    int run = 0;
    for (auto _ : state) {
        const double seconds = f.ExportSeconds();
        const auto [node, wall] = f.BaselineSeconds();
        ++run;
        state.SetIterationTime(seconds);
        ours += seconds, baseline += node, baselineWall += wall;
    }
    // Both wrote every block, in subchunks the judge reads (checked once: the judge takes a while).
    static bool judged = false;
    try {
        if (!judged) {
            state.counters["baseline_subchunks"] = f.JudgedSubchunks(f.baselineDatabase);
            state.counters["our_subchunks"] = f.JudgedSubchunks(f.OurDatabase());
        }
        judged = true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["ours_s"] = ours / run;
    state.counters["bedrock_provider_s"] = baseline / run;
    state.counters["bedrock_provider_wall_s"] = baselineWall / run;
    state.counters["ratio"] = baseline / ours;
    state.counters["ratio_wall"] = baselineWall / ours;
}

BENCHMARK(ExportFull124)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3)->Repetitions(3);
// Disk syncs of the compaction make single runs noisy on a shared machine: the median of five counts.
BENCHMARK(ExportAgainstBedrockProvider)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
