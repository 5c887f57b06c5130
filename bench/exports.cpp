// The file exports at the largest build size (124^3 cells), each against a baseline measured in the same
// iteration:
//   BM_StlExport: binary STL of a mixed creation's chunk meshes (gathering, placing, writing under a
//     temporary name and renaming) against one fwrite of the same bytes over the old file; time_ratio =
//     export / fwrite (target: below 2). Beside it the ratios against that fwrite into a new file renamed
//     into place (time_ratio_renamed: what the safe replacement itself costs) and with an fsync before
//     the rename (time_ratio_synced).
//   BM_ObjExport, BM_PlyExport: the same creation's OBJ and PLY against its binary STL export in the same
//     iteration; time_ratio_vs_stl = ours / STL (target: at most 3). Beside it the ratio against one fwrite
//     of the file's own bytes renamed into place (time_ratio_vs_fwrite): how near the export comes to
//     what writing that many bytes costs at all. And fwrite_vs_stl: that fwrite against the STL export, the
//     floor under time_ratio_vs_stl that no writer of the same text gets below.
//   Every mesh export also reports the most heap it held at once against its file's size (peak_per_file,
//   target: below 1.3; the meshes themselves exist before it starts).
//   BM_CommandLineMeshExport/<format>_<creation>: a whole `cubeharbor export stl|obj|ply` run on the folder
//     of the mixed creation or of the file benchmarks' largest one (every cell filled), its peak resident
//     memory against its file (peak_per_file, target: below 1.3), beside `cubeharbor info` on the same
//     folder (opened_MB: what a run that opens the creation without meshes holds). Its time against a
//     shell writing as many bytes into the same folder, `head -c <file size> /dev/zero > f`, both as
//     whole processes under the same timer (time_ratio_vs_head, target: at most 1.3 for OBJ and PLY), and
//     what the export adds to the `info` run's time against it (added_vs_head, opened_ms).
//   BM_StructureExport: the Java Edition structure file of 1.9 million blocks against prismarine-nbt (npm)
//     writing the same tree, read from our own file (encoding + gzip + file in both); time_ratio = ours /
//     prismarine-nbt. Beside it the most heap the export holds against the cells it is given
//     (peak_per_cells, target: below 2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "export/java/StructureExport.h"
#include "export/mesh/MeshExport.h"
#include "formats/Compression.h"
#include "formats/Files.h"
#include "model/BlockMatrix.h"
#include "storage/Database.h"
#include "support/AgainstBaseline.h"
#include "support/ChildPeak.h"
#include "support/HeapPeak.h"
#include "support/JudgeBaseline.h"
#include "support/LargestCreation.h"
#include "support/MixedCreation.h"
#include "support/MixedScene.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEdge = bench::kMixedCreationEdge;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

using bench::MixedCreation;

enum class Baseline { Overwrite, Renamed, Synced };

// One fwrite of the bytes: over the old file, or into a new file renamed over it (as the export does),
// or that and synced before the rename.
void WriteWithFwrite(const fs::path& path, const std::vector<uint8_t>& bytes, Baseline how) {
    const fs::path target = how == Baseline::Overwrite ? path : fs::path(path.string() + ".new");
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + target.string());
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (how == Baseline::Synced) {
        std::fflush(file);
        ::fsync(::fileno(file));
    }
    std::fclose(file);
    if (how != Baseline::Overwrite) fs::rename(target, path);
}

// The most heap one export holds at once (the creation's meshes exist before it), against the size of
// the file it writes (target: below 1.3).
template <class Export>
void ReportHeapPeak(benchmark::State& state, Export exportFile, const fs::path& file) {
    const size_t peak = bench::HeapPeakOf(exportFile);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / static_cast<double>(fs::file_size(file));
}

void BM_StlExport(benchmark::State& state) {
    static const MixedCreation& creation = bench::Mixed();
    bench::ScratchFolder folder;
    const fs::path ours = folder / "creation.stl";
    ExporterImporter::WriteSTL(ours, creation.meshes, true, false);
    const std::vector<uint8_t> bytes = formats::ReadFile(ours);
    const Baseline baselines[] = {Baseline::Overwrite, Baseline::Renamed, Baseline::Synced};
    double exportSeconds = 0, baselineSeconds[3] = {}, gatherSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ExporterImporter::WriteSTL(ours, creation.meshes, true, false);
        const auto exported = Clock::now();
        state.SetIterationTime(Seconds(start, exported));
        exportSeconds += Seconds(start, exported);
        for (int i = 0; i < 3; ++i) {
            const fs::path path = folder / ("baseline" + std::to_string(i) + ".stl");
            const auto from = Clock::now();
            WriteWithFwrite(path, bytes, baselines[i]);
            baselineSeconds[i] += Seconds(from, Clock::now());
        }
        // The share of the export that builds the corner list in memory.
        const auto gatherStart = Clock::now();
        benchmark::DoNotOptimize(
            ExporterImporter::GatherCorners(creation.meshes, ExporterImporter::Placement::StlObj, false));
        gatherSeconds += Seconds(gatherStart, Clock::now());
    }
    const double megabytes = static_cast<double>(bytes.size()) / 1e6,
                 n = static_cast<double>(state.iterations());
    state.counters["MB"] = megabytes;
    state.counters["triangles"] = static_cast<double>((bytes.size() - 84) / 50);
    state.counters["MB/s"] = megabytes * n / exportSeconds;
    state.counters["fwrite_MB/s"] = megabytes * n / baselineSeconds[0];
    state.counters["gather_ms"] = gatherSeconds * 1e3 / n;
    state.counters["time_ratio"] = exportSeconds / baselineSeconds[0];
    state.counters["time_ratio_renamed"] = exportSeconds / baselineSeconds[1];
    state.counters["time_ratio_synced"] = exportSeconds / baselineSeconds[2];
    ReportHeapPeak(
        state, [&] { ExporterImporter::WriteSTL(ours, creation.meshes, true, false); }, ours);
}

// OBJ or PLY of the same creation against the binary STL export in the same iteration (target: within 3
// times its time).
template <class Export>
void AgainstStl(benchmark::State& state, Export exportFile, const char* extension) {
    static const MixedCreation& creation = bench::Mixed();
    bench::ScratchFolder folder;
    const fs::path ours = folder / (std::string("creation") + extension), stl = folder / "creation.stl";
    exportFile(ours, creation.meshes);
    const std::vector<uint8_t> bytes = formats::ReadFile(ours);
    const fs::path copy = folder / (std::string("copy") + extension);
    double exportSeconds = 0, stlSeconds = 0, fwriteSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        exportFile(ours, creation.meshes);
        const auto exported = Clock::now();
        state.SetIterationTime(Seconds(start, exported));
        exportSeconds += Seconds(start, exported);
        ExporterImporter::WriteSTL(stl, creation.meshes, true, false);
        const auto stlDone = Clock::now();
        stlSeconds += Seconds(exported, stlDone);
        // The floor: writing the same bytes, renamed into place as the export is.
        WriteWithFwrite(copy, bytes, Baseline::Renamed);
        fwriteSeconds += Seconds(stlDone, Clock::now());
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["stl_MB"] = static_cast<double>(fs::file_size(stl)) / 1e6;
    state.counters["time_ratio_vs_stl"] = exportSeconds / stlSeconds;
    state.counters["time_ratio_vs_fwrite"] = exportSeconds / fwriteSeconds;
    state.counters["fwrite_vs_stl"] = fwriteSeconds / stlSeconds;
    ReportHeapPeak(
        state, [&] { exportFile(ours, creation.meshes); }, ours);
}

void BM_ObjExport(benchmark::State& state) {
    AgainstStl(state, ExporterImporter::WriteOBJ, ".obj");
}

void BM_PlyExport(benchmark::State& state) {
    AgainstStl(state, ExporterImporter::WritePLY, ".ply");
}

std::vector<PositionBlock> MixedBlocks() {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < kEdge; ++x)
        for (int y = 0; y < kEdge; ++y)
            for (int z = 0; z < kEdge; ++z)
                if (const ColorCode kind = bench::MixedKind(x, y, z); kind != ColorCode::Clear)
                    blocks.emplace_back(kind, x, y, z);
    return blocks;
}

// The file benchmarks' largest creation: every cell filled, the kinds (transparent ones among them)
// changing cell by cell, so that most cells show faces.
std::vector<PositionBlock> LargestBlocks() {
    std::vector<PositionBlock> blocks;
    blocks.reserve(bench::kLargestCreationCells);
    bench::ForEachCell(kColorCodeCount, [&](int x, int y, int z, int kind) {
        blocks.emplace_back(static_cast<ColorCode>(kind), x, y, z);
    });
    return blocks;
}

// A whole command-line run of `cubeharbor export <format>` on a creation's folder: its peak resident memory
// against the file it writes (target: below 1.3). Beside it, in the same run, `cubeharbor info` on the same
// folder, which opens the creation without meshes (opened_MB).
void BM_CommandLineMeshExport(benchmark::State& state, const char* format,
                              std::vector<PositionBlock> (*creationBlocks)()) {
    bench::ScratchFolder folder;
    const fs::path creation = folder / "creation", out = folder / (std::string("out.") + format);
    fs::create_directory(creation);
    Database::SaveBrixmoldFileToAbsolutePath(creation.string(), creationBlocks(),
                                             Vector3i(kEdge, kEdge, kEdge), {});
    size_t peak = 0, opened = 0;
    double exportSeconds = 0, headSeconds = 0, openSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        peak = bench::PeakResidentBytesOfRun(
            {CUBEHARBOR_EXECUTABLE, "export", format, creation.string(), "-o", out.string()},
            folder / "peak");
        const auto exported = Clock::now();
        state.SetIterationTime(Seconds(start, exported));
        exportSeconds += Seconds(start, exported);
        const std::string head = "head -c " + std::to_string(fs::file_size(out)) + " /dev/zero > '" +
                                 (folder / "zeros").string() + "'";
        const auto headStart = Clock::now();
        bench::PeakResidentBytesOfRun({"/bin/sh", "-c", head}, folder / "peak");
        headSeconds += Seconds(headStart, Clock::now());
        const auto openStart = Clock::now();
        opened = bench::PeakResidentBytesOfRun({CUBEHARBOR_EXECUTABLE, "info", creation.string()},
                                               folder / "peak");
        openSeconds += Seconds(openStart, Clock::now());
    }
    if (fs::file_size(folder / "zeros") != fs::file_size(out)) {
        state.SkipWithError("head wrote another size");
        return;
    }
    const double file = static_cast<double>(fs::file_size(out));
    state.counters["head_ms"] = headSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["time_ratio_vs_head"] = exportSeconds / headSeconds;
    // What the export adds to a run that only opens the creation, against head.
    state.counters["opened_ms"] = openSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["added_vs_head"] = (exportSeconds - openSeconds) / headSeconds;
    state.counters["file_MB"] = file / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["opened_MB"] = static_cast<double>(opened) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / file;
}

std::vector<PositionBlock> AllCells() {
    std::vector<PositionBlock> blocks;
    blocks.reserve(size_t{kEdge} * kEdge * kEdge);
    int kind = 0;
    for (int x = 0; x < kEdge; ++x)
        for (int y = 0; y < kEdge; ++y)
            for (int z = 0; z < kEdge; ++z)
                blocks.emplace_back(static_cast<ColorCode>(1 + kind++ % 103), x, y, z);
    return blocks;
}

// Milliseconds prismarine-nbt took to write the tree of `file` to `out`.
double PrismarineWriteMilliseconds(const fs::path& file, const fs::path& out) {
    return std::stod(bench::RunJudgeScript("nbt-time-write.mjs", {file.string(), out.string()}));
}

void BM_StructureExport(benchmark::State& state) {
    static const std::vector<PositionBlock> blocks = AllCells();
    const Vector3i size(kEdge, kEdge, kEdge);
    bench::ScratchFolder folder;
    const fs::path ours = folder / "creation.nbt", theirs = folder / "prismarine.nbt";
    double oursSeconds = 0, theirsSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ExporterImporter::WriteStructureFile(ours, ExporterImporter::kStructureAuthor, blocks, size);
        const double seconds = Seconds(start, Clock::now());
        const double prismarine = PrismarineWriteMilliseconds(ours, theirs);
        state.SetIterationTime(seconds);
        oursSeconds += seconds;
        theirsSeconds += prismarine / 1e3;
    }
    // The comparison means something only if both wrote the same document.
    if (formats::GzipDecompress(formats::ReadFile(theirs)) !=
        formats::GzipDecompress(formats::ReadFile(ours))) {
        state.SkipWithError("prismarine-nbt wrote a different document");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["blocks"] = static_cast<double>(blocks.size());
    state.counters["file_MB"] = static_cast<double>(fs::file_size(ours)) / 1e6;
    state.counters["prismarine_ms"] = theirsSeconds * 1e3 / n;
    state.counters["time_ratio"] = oursSeconds / theirsSeconds;
    // The most heap the export holds at once against the cells it is given (target: below 2).
    const size_t peak = bench::HeapPeakOf([&] {
        ExporterImporter::WriteStructureFile(ours, ExporterImporter::kStructureAuthor, blocks, size);
    });
    const double cells = static_cast<double>(blocks.size() * sizeof(PositionBlock));
    state.counters["cells_MB"] = cells / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_cells"] = static_cast<double>(peak) / cells;
}

BENCHMARK(BM_StlExport)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjExport)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlyExport)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLineMeshExport, stl_mixed, "stl", MixedBlocks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLineMeshExport, stl_largest, "stl", LargestBlocks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLineMeshExport, obj_mixed, "obj", MixedBlocks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLineMeshExport, obj_largest, "obj", LargestBlocks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLineMeshExport, ply_mixed, "ply", MixedBlocks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CommandLineMeshExport, ply_largest, "ply", LargestBlocks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StructureExport)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
