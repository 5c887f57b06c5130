#include "export/java/FunctionExport.h"

#include "export/ExportPaths.h"
#include "export/GameGrid.h"
#include "export/java/JavaBlockState.h"
#include "export/mesh/NumberText.h"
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
    auto same = [&](int cx, int cy, int cz) {
        return grid.At(cx, cy, cz) == kind && !taken[grid.Index(cx, cy, cz)];
    };
    int x2 = x;
    while (x2 + 1 < n && (x2 + 2 - x) <= kMaxFillCells && same(x2 + 1, y, z)) ++x2;
    const int w = x2 - x + 1;
    int z2 = z;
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

void AppendRelative(std::string& text, const int (&p)[3], int64_t h) {
    for (int axis = 0; axis < 3; ++axis) {
        text += " ~";
        ExporterImporter::AppendNumber(text, p[axis] - (axis == 1 ? 0 : h));
    }
}

std::string Lines(std::span<const std::string> commands, std::string_view prefix) {
    std::string text;
    for (const std::string& command : commands) {
        text += prefix;
        text += command;
        text += '\n';
    }
    return text;
}

}  // namespace

std::vector<std::string> EncodeFunctionCommands(std::span<const PositionBlock> blocks, int size) {
    const ExporterImporter::GameGrid grid(blocks, size);
    std::string states[kColorCodeCount];
    for (int kind = 1; kind < kColorCodeCount; ++kind)
        states[kind] = ExporterImporter::JavaBlockStateText(static_cast<ColorCode>(kind));
    const int64_t h = size / 2;
    std::vector<bool> taken(grid.Cells().size(), false);
    std::vector<std::string> commands;
    for (int y = 0; y < size; ++y)
        for (int z = 0; z < size; ++z)
            for (int x = 0; x < size; ++x) {
                const size_t at = grid.Index(x, y, z);
                if (taken[at] || grid.Cells()[at] == 0) continue;
                const Box box = GrowBox(grid, taken, x, y, z);
                for (int by = box.from[1]; by <= box.to[1]; ++by)
                    for (int bz = box.from[2]; bz <= box.to[2]; ++bz)
                        for (int bx = box.from[0]; bx <= box.to[0]; ++bx)
                            taken[grid.Index(bx, by, bz)] = true;
                const bool single =
                    box.from[0] == box.to[0] && box.from[1] == box.to[1] && box.from[2] == box.to[2];
                std::string command = single ? "setblock" : "fill";
                AppendRelative(command, box.from, h);
                if (!single) AppendRelative(command, box.to, h);
                command += ' ';
                command += states[grid.Cells()[at]];
                commands.push_back(std::move(command));
            }
    return commands;
}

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

std::vector<FunctionFile> EncodeFunctionFiles(std::span<const PositionBlock> blocks, int size,
                                              std::string_view mainName, size_t maxCommands) {
    const std::vector<std::string> commands = EncodeFunctionCommands(blocks, size);
    if (commands.size() <= maxCommands) return {{std::string(mainName), Lines(commands, "")}};

    const std::string id = MinecraftFunctionName(mainName);
    const std::string marker =
        "@e[type=minecraft:marker,tag=" + std::string(kFunctionNamespace) + "_" + id + "]";
    const std::string at = "execute at " + marker.substr(0, marker.size() - 1) + ",limit=1] run ";
    const size_t perPart = std::min(maxCommands / 2 > 0 ? maxCommands / 2 : 1, kCommandsPerPart);
    const size_t parts = (commands.size() + perPart - 1) / perPart;

    std::vector<FunctionFile> files(1);
    std::string main = "# " + std::to_string(parts) +
                       " parts, one a game tick, so that none runs into the command-chain limit.\n";
    main +=
        "# Keep every part in the data pack folder data/" + std::string(kFunctionNamespace) + "/function/.\n";
    main += "summon minecraft:marker ~ ~ ~ {Tags:[\"" + std::string(kFunctionNamespace) + "_" + id + "\"]}\n";
    for (size_t k = 1; k <= parts; ++k) {
        const std::string part = id + "_" + std::to_string(k);
        main += "schedule function " + std::string(kFunctionNamespace) + ":" + part + " " +
                std::to_string(k) + "t append\n";
        const size_t from = (k - 1) * perPart;
        const size_t count = std::min(perPart, commands.size() - from);
        std::string text = Lines(std::span(commands).subspan(from, count), at);
        if (k == parts) text += "kill " + marker + "\n";
        files.push_back({part, std::move(text)});
    }
    files[0] = {std::string(mainName), std::move(main)};
    return files;
}

void WriteFunctionFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size) {
    const std::vector<FunctionFile> files = EncodeFunctionFiles(blocks, size, path.stem().string());
    auto write = [](const std::filesystem::path& to, const std::string& text) {
        formats::WriteFileAtomically(to,
                                     std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    };
    // Parts first: a main function never calls a part that is not there.
    for (size_t i = 1; i < files.size(); ++i)
        write(path.parent_path() / (files[i].name + ".mcfunction"), files[i].text);
    write(path, files[0].text);
}

std::string ExportToMCFunction(std::span<const PositionBlock> blocks, int size) {
    const std::string path = ExporterImporter::CacheFilePath("temp.mcfunction");
    WriteFunctionFile(path, blocks, size);
    return path;
}

}  // namespace ExporterImporter
