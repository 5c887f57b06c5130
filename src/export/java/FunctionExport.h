#pragma once
// The command function file (.mcfunction): the creation placed relative to the executing position,
// centred on it in x and z and in the structure export's orientation, each block as its Java block state
// ("minecraft:oak_log[axis=y]"). Runs of equal blocks are merged into "fill" boxes first, which keeps
// most creations far below the game's limit of commands per function chain; a creation that still needs
// more is cut into numbered part functions that the main function schedules one game tick apart (each
// tick starts a chain of its own), placed at the executing position through a marker entity.
//
// The files are written line by line as the boxes are found (a first pass counts them, to know whether
// parts are needed and how many): memory stays at the cells' grid, whatever the size of the text.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/GameGrid.h"
#include "model/Block.h"

namespace ExporterImporter {

// The game's default maxCommandChainLength.
inline constexpr size_t kMaxFunctionCommands = 65536;
// The game refuses a fill of more cells.
inline constexpr int kMaxFillCells = 32768;
// Data pack namespace of the part functions.
inline constexpr const char* kFunctionNamespace = "cubeharbor";

// Calls `command` with each command, one per box of equal blocks, without line feeds, in order:
// "setblock ~x ~y ~z state" for one cell, "fill ~x1 ~y1 ~z1 ~x2 ~y2 ~z2 state" for more, in game
// coordinates minus (h, 0, h), h = size / 2. The text is valid only during the call.
void ForEachFunctionCommand(const GameGrid& grid, const std::function<void(std::string_view)>& command);
size_t CountFunctionCommands(const GameGrid& grid);
// The same commands as a list, for a small creation.
std::vector<std::string> EncodeFunctionCommands(std::span<const PositionBlock> blocks, int size);

// Receives the files of a function export one after the other: Begin, its lines (each ended by a line
// feed), End.
class FunctionFileSink {
  public:
    virtual ~FunctionFileSink() = default;
    virtual void Begin(std::string_view name) = 0;  // file name without ".mcfunction"
    virtual void Write(std::string_view text) = 0;
    virtual void End() = 0;
};
// The main function first. Up to maxCommands commands: one file with a command a line. More: the main
// file and parts `partName`_1 .. _n (partName as MinecraftFunctionName makes it).
void EmitFunctionFiles(const GameGrid& grid, std::string_view mainName, size_t maxCommands,
                       FunctionFileSink& sink);

struct FunctionFile {
    std::string name;  // file name without ".mcfunction"; the main file's is `mainName`
    std::string text;
};
// EmitFunctionFiles into memory, for a small creation.
std::vector<FunctionFile> EncodeFunctionFiles(std::span<const PositionBlock> blocks, int size,
                                              std::string_view mainName,
                                              size_t maxCommands = kMaxFunctionCommands);

// A name the game accepts as a function path: lower case letters, digits and "_", "-", "." (others
// become "_"); "creation" when nothing is left.
std::string MinecraftFunctionName(std::string_view name);

// One function file at `path` (a FIFO, a device or "-" streamed into); a creation that needs parts
// is a set of files, the main one named after `path` and its parts beside it, published whole into
// `setFolder` (default: formats::SetFolderOf(path)), which refuses streams. Returns what it wrote: the
// file, or the set's folder. Throws formats::IOError.
std::filesystem::path WriteFunctionFile(const std::filesystem::path& path, const GameGrid& grid,
                                        const std::optional<std::filesystem::path>& setFolder = std::nullopt,
                                        size_t maxCommands = kMaxFunctionCommands);
std::filesystem::path WriteFunctionFile(const std::filesystem::path& path,
                                        std::span<const PositionBlock> blocks, int size);

// Into the temporary cache folder as "temp.mcfunction", replacing an earlier one; a creation that needs
// parts goes into the set folder "Functions/temp" there. Returns the main file's path (in the set).
std::string ExportToMCFunction(const GameGrid& grid);
std::string ExportToMCFunction(std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
