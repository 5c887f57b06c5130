#pragma once
// The command function file (.mcfunction): the creation placed relative to the executing position,
// centred on it in x and z and in the structure export's orientation, each block as its Java block state
// ("minecraft:oak_log[axis=y]"). Runs of equal blocks are merged into "fill" boxes first, which keeps
// most creations far below the game's limit of commands per function chain; a creation that still needs
// more is cut into numbered part functions that the main function schedules one game tick apart (each
// tick starts a chain of its own), placed at the executing position through a marker entity.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Block.h"

namespace ExporterImporter {

// The game's default maxCommandChainLength.
inline constexpr size_t kMaxFunctionCommands = 65536;
// The game refuses a fill of more cells.
inline constexpr int kMaxFillCells = 32768;
// Data pack namespace of the part functions.
inline constexpr const char* kFunctionNamespace = "cubeharbor";

// One command per box of equal blocks, without line feeds: "setblock ~x ~y ~z state" for one cell,
// "fill ~x1 ~y1 ~z1 ~x2 ~y2 ~z2 state" for more, in game coordinates minus (h, 0, h), h = size / 2.
std::vector<std::string> EncodeFunctionCommands(std::span<const PositionBlock> blocks, int size);

struct FunctionFile {
    std::string name;  // file name without ".mcfunction"; the main file's is `mainName`
    std::string text;
};
// The main function first. Up to maxCommands commands: one file with a command a line. More: the main
// file and parts `partName`_1 .. _n (partName as MinecraftFunctionName makes it).
std::vector<FunctionFile> EncodeFunctionFiles(std::span<const PositionBlock> blocks, int size,
                                              std::string_view mainName,
                                              size_t maxCommands = kMaxFunctionCommands);

// A name the game accepts as a function path: lower case letters, digits and "_", "-", "." (others
// become "_"); "creation" when nothing is left.
std::string MinecraftFunctionName(std::string_view name);

// The main function at `path`, parts beside it, each written atomically.
void WriteFunctionFile(const std::filesystem::path& path, std::span<const PositionBlock> blocks, int size);

// Into the temporary cache folder as "temp.mcfunction" (parts beside it), replacing earlier ones.
// Returns the main file's path.
std::string ExportToMCFunction(std::span<const PositionBlock> blocks, int size);

}  // namespace ExporterImporter
