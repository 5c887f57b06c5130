// Block tools on a 124-cell build: a radius-7 sphere dab (1021 cells), a fill of a 64^3 region, a move of
// a 32^3 body, and the undo of each. Every benchmark also times a plain write of the same cells (the
// matrix's SetColorCode in a loop, as many writes as the tool makes to the main matrix) and reports the
// ratio as "vs_plain_write". No frames run, so no mesh is rebuilt: this is the tools' own cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "editing/BlockEditor.h"
#include "engine/Scene.h"
#include "model/BlockMatrix.h"

namespace {

constexpr int kBuildSize = 124;

struct Creation {
    engine::Scene scene{"Bench"};
    BlockMatrix* matrix = nullptr;
    BlockEditor* editor = nullptr;
    Creation() {
        engine::GameObject& root = scene.CreateGameObject("Creation");
        engine::GameObject& blocks = scene.CreateGameObject("Blocks", &root.transform());
        matrix = &blocks.AddComponent<BlockMatrix>();
        scene.CreateGameObject(BlockEditor::kTemporaryBlocksName, &root.transform())
            .AddComponent<BlockMatrix>();
        editor = &blocks.AddComponent<BlockEditor>();
        editor->SetSize(kBuildSize);
        scene.ProcessDestroyed();
    }
    engine::Vector3 Center(const Vector3i& cell) const { return editor->GetBlockCenterFromCoordinates(cell); }
    void Box(const Vector3i& from, int edge, ColorCode code) {
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) matrix->SetColorCode(from + Vector3i(x, y, z), code);
    }
};

// Seconds per pass of a plain write of `cells`, alternating two kinds so that every write changes a cell.
double PlainWriteSeconds(BlockMatrix& matrix, const std::vector<Vector3i>& cells) {
    constexpr int kPasses = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < kPasses; ++pass) {
        const ColorCode code = pass % 2 ? ColorCode::Stone : ColorCode::Dirt;
        for (const Vector3i& c : cells) matrix.SetColorCode(c, code);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kPasses;
}

std::vector<Vector3i> CellsOf(const std::vector<PositionBlock>& blocks) {
    std::vector<Vector3i> cells;
    cells.reserve(blocks.size());
    for (const PositionBlock& b : blocks) cells.push_back(b.Position());
    return cells;
}

void ReportRatio(benchmark::State& state, double toolSeconds, double plainSeconds, size_t writes) {
    state.counters["vs_plain_write"] = toolSeconds / plainSeconds;
    state.counters["cells"] = static_cast<double>(writes);
}

double SecondsPerIteration(std::chrono::steady_clock::duration total, benchmark::IterationCount n) {
    return std::chrono::duration<double>(total).count() / static_cast<double>(n);
}

void BM_SphereDabRadius7(benchmark::State& state) {
    Creation c;
    const engine::Vector3 centre = c.Center({62, 62, 62});
    std::vector<Vector3i> cells;
    std::chrono::steady_clock::duration total{};
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.editor->BeginLine(centre, 7, i++ % 2 ? ColorCode::Stone : ColorCode::Dirt, Shape::Sphere);
        auto record = c.editor->FinishLine();
        total += std::chrono::steady_clock::now() - start;
        if (cells.empty()) cells = CellsOf(*record->blocks);
        benchmark::DoNotOptimize(record);
    }
    ReportRatio(state, SecondsPerIteration(total, state.iterations()), PlainWriteSeconds(*c.matrix, cells),
                cells.size());
}

void BM_SphereDabRadius7Undo(benchmark::State& state) {
    Creation c;
    const engine::Vector3 centre = c.Center({62, 62, 62});
    std::vector<Vector3i> cells;
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        c.editor->BeginLine(centre, 7, ColorCode::Stone, Shape::Sphere);
        auto record = c.editor->FinishLine();
        if (cells.empty()) cells = CellsOf(*record->blocks);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        c.editor->UndoAction(*record);
        total += std::chrono::steady_clock::now() - start;
    }
    ReportRatio(state, SecondsPerIteration(total, state.iterations()), PlainWriteSeconds(*c.matrix, cells),
                cells.size());
}

void BM_Fill64Cubed(benchmark::State& state) {
    Creation c;
    const Vector3i from(30, 30, 30);
    c.Box(from, 64, ColorCode::Stone);
    const engine::Vector3 touch = c.Center(from + Vector3i(32, 32, 32));
    std::vector<Vector3i> cells;
    std::chrono::steady_clock::duration total{};
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.editor->BeginFill(touch, i++ % 2 ? ColorCode::Stone : ColorCode::Dirt);
        auto record = c.editor->FinishFill();
        total += std::chrono::steady_clock::now() - start;
        if (cells.empty()) cells = CellsOf(*record->blocks);
        benchmark::DoNotOptimize(record);
    }
    ReportRatio(state, SecondsPerIteration(total, state.iterations()), PlainWriteSeconds(*c.matrix, cells),
                cells.size());
}

void BM_Fill64CubedUndo(benchmark::State& state) {
    Creation c;
    const Vector3i from(30, 30, 30);
    c.Box(from, 64, ColorCode::Stone);
    const engine::Vector3 touch = c.Center(from + Vector3i(32, 32, 32));
    std::vector<Vector3i> cells;
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        c.editor->BeginFill(touch, ColorCode::Dirt);
        auto record = c.editor->FinishFill();
        if (cells.empty()) cells = CellsOf(*record->blocks);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        c.editor->UndoAction(*record);
        total += std::chrono::steady_clock::now() - start;
    }
    ReportRatio(state, SecondsPerIteration(total, state.iterations()), PlainWriteSeconds(*c.matrix, cells),
                cells.size());
}

// The move lifts the body out and puts it down eight cells along x, then back on the next iteration.
struct MoveSetup {
    Creation c;
    Vector3i from{40, 40, 40};
    // As many plain writes as one move makes to the main matrix: the pick-up clears the body, the
    // put-down writes it at its destination.
    std::vector<Vector3i> pickUpAndPutDown;
    MoveSetup() {
        c.Box(from, 32, ColorCode::Stone);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                for (int z = 0; z < 32; ++z) pickUpAndPutDown.push_back(from + Vector3i(x, y, z));
        for (size_t i = 0, n = pickUpAndPutDown.size(); i < n; ++i)
            pickUpAndPutDown.push_back(pickUpAndPutDown[i] + Vector3i(8, 0, 0));
    }
    ActionStack::ActionPtr Move(int i) {
        const int shift = i % 2 ? -8 : 8;
        const Vector3i start = from + Vector3i(i % 2 ? 8 : 0, 16, 16);
        c.editor->BeginMove(c.Center(start), 0);
        c.editor->ContinueMove(c.Center(start + Vector3i(shift, 0, 0)));
        return c.editor->FinishMove();
    }
};

void BM_Move32Cubed(benchmark::State& state) {
    MoveSetup m;
    std::chrono::steady_clock::duration total{};
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto record = m.Move(i++);
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(record);
    }
    // Leave the body where it started so that the baseline writes the same cells.
    if (i % 2) m.Move(i);
    ReportRatio(state, SecondsPerIteration(total, state.iterations()),
                PlainWriteSeconds(*m.c.matrix, m.pickUpAndPutDown), m.pickUpAndPutDown.size());
}

void BM_Move32CubedUndo(benchmark::State& state) {
    MoveSetup m;
    std::chrono::steady_clock::duration total{};
    std::vector<Vector3i> cells;
    for (auto _ : state) {
        state.PauseTiming();
        auto record = m.Move(0);
        if (cells.empty()) cells = CellsOf(*record->blocks);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        m.c.editor->UndoAction(*record);
        total += std::chrono::steady_clock::now() - start;
    }
    ReportRatio(state, SecondsPerIteration(total, state.iterations()), PlainWriteSeconds(*m.c.matrix, cells),
                cells.size());
}

BENCHMARK(BM_SphereDabRadius7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereDabRadius7Undo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fill64Cubed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill64CubedUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move32Cubed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move32CubedUndo)->Unit(benchmark::kMillisecond);

}  // namespace
