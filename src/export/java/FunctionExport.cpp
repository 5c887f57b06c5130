/*
 * Merges equal cells into boxes, words each box as one command and passes the text to a sink,
 * which decides whether it lands in one file, a published set or memory. The grid is walked twice:
 * the first walk counts the commands, which chooses between one file and parts, and the second
 * writes them. Both walks must see an unchanged grid, since the schedule lines in the main file
 * come from the first count while the parts come from the second walk.
 */
#include "export/java/FunctionExport.h"

#include <algorithm>
#include <optional>

#include "export/AtomicFileWriter.h"
#include "export/ExportPaths.h"
#include "export/GameGrid.h"
#include "export/java/JavaBlockState.h"
#include "export/mesh/NumberText.h"
#include "formats/FileSet.h"
#include "formats/Files.h"

namespace ExporterImporter {

namespace {

// A part's commands run behind "execute at ... run", which the game counts as a command of its own.
constexpr size_t kCommandsPerPart = kMaxFunctionCommands / 2;

struct Box {
    int from[3];
    int to[3];
};

// Grows a box from (x, y, z) along x, then z, then y while every new cell is of the same kind and not
// yet taken, within kMaxFillCells.
Box GrowBox(const ExporterImporter::GameGrid& grid, const std::vector<bool>& taken, int x, int y, int z) {
    const int n = grid.Size();
    const ColorCode kind = grid.At(x, y, z);
    // Reads the grid without a range check; the growth loops below test the upper bound first, so
    // keep that order in their conditions.
    auto same = [&](int cx, int cy, int cz) {
        return grid.At(cx, cy, cz) == kind && !taken[grid.Index(cx, cy, cz)];
    };
    // x2 + 2 - x is the width after taking one more cell, so the limit is tested before growing:
    // with x = 0 and x2 = 2 it asks whether 4 cells are allowed.
    int x2 = x;
    while (x2 + 1 < n && (x2 + 2 - x) <= kMaxFillCells && same(x2 + 1, y, z)) ++x2;
    const int w = x2 - x + 1;
    int z2 = z;
    // A row counts only when its whole width matches, so the box stays a full cuboid and the fill
    // touches no foreign cell.
    auto rowSame = [&](int cy, int cz) {
        for (int cx = x; cx <= x2; ++cx)
            if (!same(cx, cy, cz)) return false;
        return true;
    };
    while (z2 + 1 < n && w * (z2 + 2 - z) <= kMaxFillCells && rowSame(y, z2 + 1)) ++z2;
    const int area = w * (z2 - z + 1);
    int y2 = y;
    auto layerSame = [&](int cy) {
        for (int cz = z; cz <= z2; ++cz)
            if (!rowSame(cy, cz)) return false;
        return true;
    };
    while (y2 + 1 < n && area * (y2 + 2 - y) <= kMaxFillCells && layerSame(y2 + 1)) ++y2;
    return {{x, y, z}, {x2, y2, z2}};
}

// Only x and z are shifted by h; y stays as it is, so the lowest layer lies at the executing
// height. With h = 8 the cell (0, 3, 10) becomes " ~-8 ~3 ~2".
void AppendRelative(std::string& text, const int (&p)[3], int64_t h) {
    for (int axis = 0; axis < 3; ++axis) {
        text += " ~";
        ExporterImporter::AppendNumber(text, p[axis] - (axis == 1 ? 0 : h));
    }
}

// Writes each file through a buffered atomic writer: into `path` alone, or into a set's scratch folder.
class FileWriterSink : public FunctionFileSink {
  public:
    explicit FileWriterSink(std::function<std::filesystem::path(std::string_view)> pathOf)
        : pathOf_(std::move(pathOf)) {}
    void Begin(std::string_view name) override { file_.emplace(pathOf_(name)); }
    void Write(std::string_view text) override { file_->Write(text); }
    // Commit happens only here, so a file whose writing throws midway is never committed. The
    // reset then leaves the slot empty for the next Begin.
    void End() override {
        file_->Commit();
        file_.reset();
    }

  private:
    std::function<std::filesystem::path(std::string_view)> pathOf_;
    std::optional<AtomicFileWriter> file_;
};

class MemorySink : public FunctionFileSink {
  public:
    void Begin(std::string_view name) override { files.push_back({std::string(name), {}}); }
    // Appends to the file opened last, so Begin must have been called before.
    void Write(std::string_view text) override { files.back().text += text; }
    void End() override {}
    std::vector<FunctionFile> files;
};

}  // namespace

void ForEachFunctionCommand(const GameGrid& grid, const std::function<void(std::string_view)>& emit) {
    const int size = grid.Size();
    // Built once per kind, as a large grid would otherwise build the same text for box after box.
    // Entry 0 stays empty: cells of that kind are skipped.
    std::string states[kColorCodeCount];
    for (int kind = 1; kind < kColorCodeCount; ++kind)
        states[kind] = ExporterImporter::JavaBlockStateText(static_cast<ColorCode>(kind));
    const int64_t h = size / 2;
    std::vector<bool> taken(grid.Cells().size(), false);
    std::string command;
    // This scan order goes with GrowBox, which grows only towards higher coordinates: when an
    // untaken block is met, every block before it in the scan is already in a box, so it can serve
    // as the lowest corner.
    for (int y = 0; y < size; ++y)
        for (int z = 0; z < size; ++z)
            for (int x = 0; x < size; ++x) {
                const size_t at = grid.Index(x, y, z);
                if (taken[at] || grid.Cells()[at] == 0) continue;
                const Box box = GrowBox(grid, taken, x, y, z);
                // Marking the whole box keeps its cells from starting or joining a later one, so
                // each block is placed by one command.
                for (int by = box.from[1]; by <= box.to[1]; ++by)
                    for (int bz = box.from[2]; bz <= box.to[2]; ++bz)
                        for (int bx = box.from[0]; bx <= box.to[0]; ++bx)
                            taken[grid.Index(bx, by, bz)] = true;
                const bool single =
                    box.from[0] == box.to[0] && box.from[1] == box.to[1] && box.from[2] == box.to[2];
                command = single ? "setblock" : "fill";
                // For size 16, three equal blocks from (0, 0, 0) to (2, 0, 0) give "fill ~-8 ~0
                // ~-8 ~-6 ~0 ~-8 " and the state.
                AppendRelative(command, box.from, h);
                if (!single) AppendRelative(command, box.to, h);
                command += ' ';
                command += states[grid.Cells()[at]];
                emit(command);
            }
}

size_t CountFunctionCommands(const GameGrid& grid) {
    size_t count = 0;
    ForEachFunctionCommand(grid, [&](std::string_view) { ++count; });
    return count;
}

std::vector<std::string> EncodeFunctionCommands(std::span<const PositionBlock> blocks, int size) {
    std::vector<std::string> commands;
    ForEachFunctionCommand(GameGrid(blocks, size),
                           [&](std::string_view command) { commands.emplace_back(command); });
    return commands;
}

// Each byte yields one character, so "My House!" becomes "my_house_", a letter of two UTF-8 bytes
// becomes "__", and only an empty name falls back to "creation".
std::string MinecraftFunctionName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        out += allowed ? c : '_';
    }
    return out.empty() ? "creation" : out;
}

namespace {

// Called only with commandCount above maxCommands, hence with at least one command: the loop below
// opens at least one part, which the last End closes.
void EmitParts(const GameGrid& grid, size_t commandCount, std::string_view mainName, size_t maxCommands,
               FunctionFileSink& sink) {
    const std::string id = MinecraftFunctionName(mainName);
    const std::string marker =
        "@e[type=minecraft:marker,tag=" + std::string(kFunctionNamespace) + "_" + id + "]";
    // Cuts the selector's closing bracket to add a limit, so that each command runs at one marker
    // only.
    const std::string at = "execute at " + marker.substr(0, marker.size() - 1) + ",limit=1] run ";
    // Half the limit, as each line counts as two commands, but at least 1 so that the division
    // below holds even for a maxCommands of 0 or 1.
    const size_t perPart = std::min(maxCommands / 2 > 0 ? maxCommands / 2 : 1, kCommandsPerPart);
    // Rounds up: 70000 commands at 32768 a part make 3 parts.
    const size_t parts = (commandCount + perPart - 1) / perPart;
    auto partName = [&](size_t k) { return id + "_" + std::to_string(k); };

    std::string main = "# " + std::to_string(parts) +
                       " parts, one a game tick, so that none runs into the command-chain limit.\n";
    main +=
        "# Keep every part in the data pack folder data/" + std::string(kFunctionNamespace) + "/function/.\n";
    // Scheduled functions do not keep the position of the function that scheduled them, so the
    // marker has to hold it before the first part runs.
    main += "summon minecraft:marker ~ ~ ~ {Tags:[\"" + std::string(kFunctionNamespace) + "_" + id + "\"]}\n";
    // Part k waits k ticks, which keeps the parts in order and lets the last one remove the
    // marker.
    for (size_t k = 1; k <= parts; ++k)
        main += "schedule function " + std::string(kFunctionNamespace) + ":" + partName(k) + " " +
                std::to_string(k) + "t append\n";
    sink.Begin(mainName);
    sink.Write(main);
    sink.End();

    // Starting with a "full" part makes the first command open part 1 through the same branch that
    // later changes parts.
    size_t part = 0, inPart = perPart;
    ForEachFunctionCommand(grid, [&](std::string_view command) {
        if (inPart == perPart) {
            if (part > 0) sink.End();
            sink.Begin(partName(++part));
            inPart = 0;
        }
        sink.Write(at);
        sink.Write(command);
        sink.Write("\n");
        ++inPart;
    });
    // Goes into the last part, still open here; in an earlier one it would take the position from
    // the parts that follow.
    sink.Write("kill " + marker + "\n");
    sink.End();
}

// commandCount must be CountFunctionCommands of this same grid; taking it as an argument spares
// callers that already know it another walk. A count equal to maxCommands still fits one file, and
// an empty grid gives one empty file.
void EmitFunctionFiles(const GameGrid& grid, size_t commandCount, std::string_view mainName,
                       size_t maxCommands, FunctionFileSink& sink) {
    if (commandCount > maxCommands) return EmitParts(grid, commandCount, mainName, maxCommands, sink);
    sink.Begin(mainName);
    ForEachFunctionCommand(grid, [&](std::string_view command) {
        sink.Write(command);
        sink.Write("\n");
    });
    sink.End();
}

// The names a set of this export holds: the main file and numbered parts.
formats::FileSet::Belongs FunctionSetNames(std::string_view mainName) {
    // The main file keeps its name's spelling while the parts use the cleaned one: for "House"
    // these are "House.mcfunction" and "house_1.mcfunction". The strings are held by value because
    // the returned function outlives mainName's view.
    return [main = std::string(mainName) + ".mcfunction",
            part = MinecraftFunctionName(mainName) + "_"](std::string_view name) {
        if (name == main) return true;
        constexpr std::string_view extension = ".mcfunction";
        // Asking for more than prefix plus extension ensures at least one character in between,
        // since all_of accepts an empty range: "house_12.mcfunction" belongs to the set,
        // "house_.mcfunction" and "house_roof.mcfunction" do not.
        if (name.size() <= part.size() + extension.size() || name.substr(0, part.size()) != part ||
            name.substr(name.size() - extension.size()) != extension)
            return false;
        const std::string_view number =
            name.substr(part.size(), name.size() - part.size() - extension.size());
        return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
}

}  // namespace

void EmitFunctionFiles(const GameGrid& grid, std::string_view mainName, size_t maxCommands,
                       FunctionFileSink& sink) {
    EmitFunctionFiles(grid, CountFunctionCommands(grid), mainName, maxCommands, sink);
}

std::vector<FunctionFile> EncodeFunctionFiles(std::span<const PositionBlock> blocks, int size,
                                              std::string_view mainName, size_t maxCommands) {
    MemorySink sink;
    EmitFunctionFiles(GameGrid(blocks, size), mainName, maxCommands, sink);
    return std::move(sink.files);
}

std::filesystem::path WriteFunctionFile(const std::filesystem::path& path, const GameGrid& grid,
                                        const std::optional<std::filesystem::path>& setFolder,
                                        size_t maxCommands) {
    const std::string mainName = path.stem().string();
    const size_t count = CountFunctionCommands(grid);
    // Must agree with the test in EmitFunctionFiles: the sink here gives the same path for every
    // name, so parts sent to it would all go to one file.
    if (count <= maxCommands) {
        FileWriterSink sink([&](std::string_view) { return path; });
        EmitFunctionFiles(grid, count, mainName, maxCommands, sink);
        return path;
    }
    formats::FileSet set(setFolder ? *setFolder : formats::SetFolderOf(path, "a function in parts"),
                         FunctionSetNames(mainName));
    FileWriterSink sink([&](std::string_view name) { return set.PathOf(std::string(name) + ".mcfunction"); });
    EmitFunctionFiles(grid, count, mainName, maxCommands, sink);
    // Comes after the last part has been committed; an exception while emitting skips it.
    set.Publish();
    return set.Folder();
}

std::filesystem::path WriteFunctionFile(const std::filesystem::path& path,
                                        std::span<const PositionBlock> blocks, int size) {
    return WriteFunctionFile(path, GameGrid(blocks, size));
}

std::string ExportToMCFunction(const GameGrid& grid) {
    const std::string path = ExporterImporter::CacheFilePath("temp.mcfunction");
    // Parts go apart from the cache's "temp" folder, which the kind-by-kind STL export empties.
    const std::filesystem::path sets = ExporterImporter::CacheFilePath("Functions");
    formats::CreateFolders(sets);
    const std::filesystem::path written = WriteFunctionFile(path, grid, sets / "temp");
    // The returned path tells the two cases apart: the same path means one file, otherwise it is
    // the set's folder, whose main file is named after the stem "temp".
    return written == path ? path : (written / "temp.mcfunction").string();
}

std::string ExportToMCFunction(std::span<const PositionBlock> blocks, int size) {
    return ExportToMCFunction(GameGrid(blocks, size));
}

}  // namespace ExporterImporter
