// `cubeharbor info <creation-folder>`: one JSON object describing the creation.
#include <array>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/headless/OpenedCreation.h"
#include "editing/BlockEditor.h"
#include "editing/Editor.h"
#include "editing/FreeformTools.h"
#include "main/CommandRegistry.h"
#include "model/BlockMatrix.h"

namespace {

// Kinds in value order, those without blocks left out. Clear cells are not blocks. The cells are counted
// where they are, with no list of them made.
nlohmann::ordered_json CountKinds(const BlockMatrix& matrix, int size, size_t& total) {
    std::array<size_t, kColorCodeCount> counts{};
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z) ++counts[static_cast<size_t>(matrix.GetColorCode(x, y, z))];
    counts[static_cast<size_t>(ColorCode::Clear)] = 0;
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    total = 0;
    for (int value = 0; value < kColorCodeCount; ++value) {
        if (counts[value] == 0) continue;
        kinds[std::string(ColorCodeName(static_cast<ColorCode>(value)))] = counts[value];
        total += counts[value];
    }
    return kinds;
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {});
    if (a.positional.size() != 1) throw cli::UsageError("info needs one creation folder");
    // What the editor holds after opening the folder: the cells of the grid, not the file's raw entries.
    const app::OpenedCreation creation(a.positional[0], app::OpenedCreation::Meshes::Skip);
    const Editor& editor = creation.editor();
    const BlockEditor& blocks = *editor.BlockEditor();
    const int size = blocks.Size();

    nlohmann::ordered_json out;
    out["name"] = editor.MetaData.name ? nlohmann::ordered_json(*editor.MetaData.name) : nullptr;
    out["size"] = {size, size, size};
    size_t total = 0;
    nlohmann::ordered_json kinds = CountKinds(*blocks.BlockMatrix(), size, total);
    out["blocks"] = total;
    out["kinds"] = std::move(kinds);
    out["shapes"] = editor.FreeformEditor() ? editor.FreeformEditor()->SavedShapes().size() : 0;
    std::cout << out.dump() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"info", "info <creation-folder>                        describe a creation as JSON", Run});

}  // namespace
