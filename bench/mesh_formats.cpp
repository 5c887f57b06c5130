// The print and viewer formats (stl-print, 3mf, glb, obj-textured) of the mixed 124^3 creation, each
// against the plain binary STL export of the same creation in the same iteration:
//   BM_MeshFormat/<format>: the export from the creation's built matrix and meshes (what the app does)
//     against WriteSTL of the same meshes: time_ratio = format / STL, heap_ratio = the most heap each
//     holds at once, file_ratio = their files' sizes. The print formats build the print mesh from the
//     cells first; that is part of their time.
//   BM_MeshFormatRun/<format>: a whole `cubeharbor export <format>` run on the creation's folder against
//     `cubeharbor export stl` on it: time_ratio, peak_ratio (peak resident memory, through GNU time) and
//     file_ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "export/mesh/GlbWriter.h"
#include "export/mesh/MeshExport.h"
#include "export/mesh/PrintFiles.h"
#include "export/mesh/PrintMesh.h"
#include "export/mesh/TexturedObjWriter.h"
#include "formats/Files.h"
#include "model/Palette.h"
#include "storage/Database.h"
#include "support/ChildPeak.h"
#include "support/HeapPeak.h"
#include "support/MixedScene.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The packaged atlas, beside the benchmark (the build links the asset folder there).
const std::vector<uint8_t>& Atlas() {
    // Read on the first call and kept until the process ends, so every glb and obj-textured write
    // borrows the same bytes. The heap runs come after the timed loop, when the atlas is already
    // loaded, so the file read is not part of them.
    static const std::vector<uint8_t> atlas =
        formats::ReadFile(fs::read_symlink("/proc/self/exe").parent_path() / "assets" / Palette::kAtlasAsset);
    return atlas;
}

// Works from the matrix's cells, not from creation.meshes, and hands over the matrix's local
// position and scale along with them. STL has no standard place for a material, so stl-print
// merges across kinds; 3mf passes false.
ExporterImporter::PrintMesh PrintMeshOf(const bench::MixedCreation& creation, bool mergeAcrossKinds) {
    const engine::Transform& placement = creation.matrix->transform();
    return ExporterImporter::BuildPrintMesh(ExporterImporter::CellGrid::Of(*creation.matrix),
                                            placement.localPosition, placement.localScale, {},
                                            {.mergeAcrossKinds = mergeAcrossKinds});
}

using Writer = std::function<void(const bench::MixedCreation&, const fs::path&)>;

// The keys are the strings the benchmarks are registered with, and the same strings name the
// format on the command line. The print entries build their mesh inside the call, while glb and
// obj-textured start from the meshes the creation already has.
const std::map<std::string, Writer>& Writers() {
    static const std::map<std::string, Writer> writers = {
        {"stl-print",
         [](const auto& c, const fs::path& p) { ExporterImporter::WritePrintSTL(p, PrintMeshOf(c, true)); }},
        {"3mf", [](const auto& c,
                   const fs::path& p) { ExporterImporter::Write3MF(p, PrintMeshOf(c, false), "Mixed"); }},
        {"glb", [](const auto& c, const fs::path& p) { ExporterImporter::WriteGLB(p, c.meshes, Atlas()); }},
        {"obj-textured",
         [](const auto& c, const fs::path& p) {
             ExporterImporter::WriteTexturedOBJ(p, c.meshes, Atlas(), "Mixed");
         }},
    };
    return writers;
}

void BM_MeshFormat(benchmark::State& state, const char* format) {
    // Fetched before the loop, so making the creation is in neither side's time.
    const bench::MixedCreation& creation = bench::Mixed();
    const Writer& write = Writers().at(format);
    bench::ScratchFolder folder;
    const fs::path ours = folder / "creation.out", stl = folder / "creation.stl";
    double oursSeconds = 0, stlSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        write(creation, ours);
        // One reading ends our span and starts the STL's. With start at 0 s, written at 2 s and
        // the STL done at 2.5 s, ours gains 2 and the STL 0.5.
        const auto written = Clock::now();
        ExporterImporter::WriteSTL(stl, creation.meshes, true, false);
        stlSeconds += Seconds(written, Clock::now());
        oursSeconds += Seconds(start, written);
        // Only our write is reported as the iteration's time; the STL write shows up through the
        // counters.
        state.SetIterationTime(Seconds(start, written));
    }
    // Heap is measured on one more write of each file, outside both time sums. The sizes below are
    // therefore those of the files these last writes left.
    const size_t oursHeap = bench::HeapPeakOf([&] { write(creation, ours); });
    const size_t stlHeap =
        bench::HeapPeakOf([&] { ExporterImporter::WriteSTL(stl, creation.meshes, true, false); });
    const double oursFile = static_cast<double>(fs::file_size(ours)),
                 stlFile = static_cast<double>(fs::file_size(stl));
    state.counters["file_MB"] = oursFile / 1e6;
    state.counters["stl_MB"] = stlFile / 1e6;
    state.counters["heap_MB"] = static_cast<double>(oursHeap) / 1e6;
    state.counters["stl_heap_MB"] = static_cast<double>(stlHeap) / 1e6;
    // A ratio of sums, not a mean of ratios: ours 2 s and 6 s against 1 s and 2 s gives 8 / 3,
    // about 2.67, not 2.5.
    state.counters["time_ratio"] = oursSeconds / stlSeconds;
    state.counters["heap_ratio"] = static_cast<double>(oursHeap) / static_cast<double>(stlHeap);
    state.counters["file_ratio"] = oursFile / stlFile;
}

// Lists the filled cells only, in x, then y, then z order. Clear cells are dropped, so the list
// alone does not tell the cube's edge and the caller passes the size separately when saving.
std::vector<PositionBlock> MixedBlocks() {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < bench::kMixedCreationEdge; ++x)
        for (int y = 0; y < bench::kMixedCreationEdge; ++y)
            for (int z = 0; z < bench::kMixedCreationEdge; ++z)
                if (const ColorCode kind = bench::MixedKind(x, y, z); kind != ColorCode::Clear)
                    blocks.emplace_back(kind, x, y, z);
    return blocks;
}

void BM_MeshFormatRun(benchmark::State& state, const char* format) {
    bench::ScratchFolder folder;
    // The output name says nothing of the format, which the command gets as its own argument.
    const fs::path creation = folder / "creation", ours = folder / "out.file", stl = folder / "out.stl";
    fs::create_directory(creation);
    const int edge = bench::kMixedCreationEdge;
    // Saved once before the loop: both commands read this same folder, and writing it is not
    // timed.
    Database::SaveBrixmoldFileToAbsolutePath(creation.string(), MixedBlocks(), Vector3i(edge, edge, edge),
                                             {});
    double oursSeconds = 0, stlSeconds = 0;
    size_t oursPeak = 0, stlPeak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The time around this call covers the whole child process, from start-up through loading
        // the creation to the written file. Peaks are assigned, not summed, so the last
        // iteration's value is the one reported.
        oursPeak = bench::PeakResidentBytesOfRun(
            {CUBEHARBOR_EXECUTABLE, "export", format, creation.string(), "-o", ours.string()},
            folder / "peak");
        const auto written = Clock::now();
        // The report path can be shared because the runs follow one another and the first peak has
        // already been returned.
        stlPeak = bench::PeakResidentBytesOfRun(
            {CUBEHARBOR_EXECUTABLE, "export", "stl", creation.string(), "-o", stl.string()}, folder / "peak");
        stlSeconds += Seconds(written, Clock::now());
        oursSeconds += Seconds(start, written);
        state.SetIterationTime(Seconds(start, written));
    }
    const double oursFile = static_cast<double>(fs::file_size(ours)),
                 stlFile = static_cast<double>(fs::file_size(stl));
    state.counters["file_MB"] = oursFile / 1e6;
    state.counters["peak_MB"] = static_cast<double>(oursPeak) / 1e6;
    state.counters["stl_peak_MB"] = static_cast<double>(stlPeak) / 1e6;
    state.counters["time_ratio"] = oursSeconds / stlSeconds;
    state.counters["peak_ratio"] = static_cast<double>(oursPeak) / static_cast<double>(stlPeak);
    state.counters["file_ratio"] = oursFile / stlFile;
}

// Registers both benchmarks of a format. The first argument becomes the reported name, as in
// BM_MeshFormat/three_mf, and the second is the string passed to the function. Manual time is
// needed for SetIterationTime to count. The last semicolon is left to the place of use.
#define MESH_FORMAT(name, format)                     \
    BENCHMARK_CAPTURE(BM_MeshFormat, name, format)    \
        ->UseManualTime()                             \
        ->Iterations(3)                               \
        ->Unit(benchmark::kMillisecond);              \
    BENCHMARK_CAPTURE(BM_MeshFormatRun, name, format) \
        ->UseManualTime()                             \
        ->Iterations(1)                               \
        ->Unit(benchmark::kMillisecond)

// A new format needs a Writers() entry under the same string, or at() throws when its benchmark
// runs, and the export command must accept that string too.
MESH_FORMAT(stl_print, "stl-print");
MESH_FORMAT(three_mf, "3mf");
MESH_FORMAT(glb, "glb");
MESH_FORMAT(obj_textured, "obj-textured");

}  // namespace
