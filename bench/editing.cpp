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

// Every cell of the cube of this edge whose lowest corner is `from`.
std::vector<Vector3i> CubeCells(const Vector3i& from, int edge) {
    std::vector<Vector3i> cells;
    cells.reserve(static_cast<size_t>(edge) * edge * edge);
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z) cells.push_back(from + Vector3i(x, y, z));
    return cells;
}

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
        for (const Vector3i& cell : CubeCells(from, edge)) matrix->SetColorCode(cell, code);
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

// What a benchmark of a tool measured: seconds per timed call, and the cells of the first record it made.
struct ToolTime {
    double seconds = 0;
    std::vector<Vector3i> cells;
};

double SecondsPerIteration(std::chrono::steady_clock::duration total, benchmark::IterationCount n) {
    return std::chrono::duration<double>(total).count() / static_cast<double>(n);
}

// Times `act(i)`, a tool use that returns its undo record, in iteration i.
template <class Act>
ToolTime TimeEachUse(benchmark::State& state, Act act) {
    ToolTime time;
    std::chrono::steady_clock::duration total{};
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto record = act(i++);
        total += std::chrono::steady_clock::now() - start;
        if (time.cells.empty()) time.cells = CellsOf(*record->blocks);
        benchmark::DoNotOptimize(record);
    }
    time.seconds = SecondsPerIteration(total, state.iterations());
    return time;
}

// Times the undo of a record that `act()` makes untimed before it in each iteration.
template <class Act>
ToolTime TimeEachUndo(benchmark::State& state, BlockEditor& editor, Act act) {
    ToolTime time;
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        auto record = act();
        if (time.cells.empty()) time.cells = CellsOf(*record->blocks);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        editor.UndoAction(*record);
        total += std::chrono::steady_clock::now() - start;
    }
    time.seconds = SecondsPerIteration(total, state.iterations());
    return time;
}

// The tool's time against as many plain writes to the main matrix as it made, on the same cells.
void ReportAgainstPlainWrites(benchmark::State& state, double toolSeconds, BlockMatrix& matrix,
                              const std::vector<Vector3i>& cells) {
    state.counters["vs_plain_write"] = toolSeconds / PlainWriteSeconds(matrix, cells);
    state.counters["cells"] = static_cast<double>(cells.size());
}

ColorCode Alternating(int i) {
    return i % 2 ? ColorCode::Stone : ColorCode::Dirt;
}

void BM_SphereDabRadius7(benchmark::State& state) {
    Creation c;
    const engine::Vector3 centre = c.Center({62, 62, 62});
    const ToolTime time = TimeEachUse(state, [&](int i) {
        c.editor->BeginLine(centre, 7, Alternating(i), Shape::Sphere);
        return c.editor->FinishLine();
    });
    ReportAgainstPlainWrites(state, time.seconds, *c.matrix, time.cells);
}

void BM_SphereDabRadius7Undo(benchmark::State& state) {
    Creation c;
    const engine::Vector3 centre = c.Center({62, 62, 62});
    const ToolTime time = TimeEachUndo(state, *c.editor, [&] {
        c.editor->BeginLine(centre, 7, ColorCode::Stone, Shape::Sphere);
        return c.editor->FinishLine();
    });
    ReportAgainstPlainWrites(state, time.seconds, *c.matrix, time.cells);
}

// A stone cube of 64^3 cells, filled by touching its middle.
struct FillSetup {
    Creation c;
    Vector3i from{30, 30, 30};
    engine::Vector3 touch = c.Center(from + Vector3i(32, 32, 32));
    FillSetup() { c.Box(from, 64, ColorCode::Stone); }
    ActionStack::ActionPtr Fill(ColorCode code) {
        c.editor->BeginFill(touch, code);
        return c.editor->FinishFill();
    }
};

void BM_Fill64Cubed(benchmark::State& state) {
    FillSetup f;
    const ToolTime time = TimeEachUse(state, [&](int i) { return f.Fill(Alternating(i)); });
    ReportAgainstPlainWrites(state, time.seconds, *f.c.matrix, time.cells);
}

void BM_Fill64CubedUndo(benchmark::State& state) {
    FillSetup f;
    const ToolTime time = TimeEachUndo(state, *f.c.editor, [&] { return f.Fill(ColorCode::Dirt); });
    ReportAgainstPlainWrites(state, time.seconds, *f.c.matrix, time.cells);
}

// The move lifts the body out and puts it down eight cells along x, then back on the next iteration.
struct MoveSetup {
    Creation c;
    Vector3i from{40, 40, 40};
    // As many plain writes as one move makes to the main matrix: the pick-up clears the body, the
    // put-down writes it at its destination.
    std::vector<Vector3i> pickUpAndPutDown = CubeCells(from, 32);
    MoveSetup() {
        c.Box(from, 32, ColorCode::Stone);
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
    const ToolTime time = TimeEachUse(state, [&](int i) { return m.Move(i); });
    // Leave the body where it started so that the baseline writes the same cells.
    if (state.iterations() % 2) m.Move(static_cast<int>(state.iterations()));
    ReportAgainstPlainWrites(state, time.seconds, *m.c.matrix, m.pickUpAndPutDown);
}

void BM_Move32CubedUndo(benchmark::State& state) {
    MoveSetup m;
    const ToolTime time = TimeEachUndo(state, *m.c.editor, [&] { return m.Move(0); });
    ReportAgainstPlainWrites(state, time.seconds, *m.c.matrix, time.cells);
}

BENCHMARK(BM_SphereDabRadius7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereDabRadius7Undo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fill64Cubed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill64CubedUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move32Cubed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move32CubedUndo)->Unit(benchmark::kMillisecond);

}  // namespace
