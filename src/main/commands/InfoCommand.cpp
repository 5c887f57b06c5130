// `cubeharbor info <creation-folder>`: one JSON object describing the creation.
#include <array>
#include <iostream>
#include <nlohmann/json.hpp>

#include "formats/Errors.h"
#include "main/CommandRegistry.h"
#include "storage/Database.h"

namespace {

// Kinds in value order, those without blocks left out. Clear cells are not blocks.
nlohmann::ordered_json CountKinds(const std::vector<PositionBlock>& blocks, size_t& total) {
    std::array<size_t, kColorCodeCount> counts{};
    for (const PositionBlock& block : blocks)
        if (block.Active()) ++counts[static_cast<size_t>(block.ColorCode())];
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
    const std::string& folder = a.positional[0];
    const std::optional<Database::CreationContent> creation =
        Database::LoadBrixmoldFileFromAbsolutePath(folder);
    if (!creation) throw formats::IOError("no creation file " + Database::GetBrixmoldFilePath(folder, true));
    const std::optional<Database::MetaData> metaData = Database::LoadMetaData(folder, true);

    nlohmann::ordered_json out;
    out["name"] = metaData && metaData->name ? nlohmann::ordered_json(*metaData->name) : nullptr;
    out["size"] = {creation->size.x, creation->size.y, creation->size.z};
    size_t total = 0;
    nlohmann::ordered_json kinds = CountKinds(creation->activeBlocks, total);
    out["blocks"] = total;
    out["kinds"] = std::move(kinds);
    out["shapes"] = creation->shapes.size();
    std::cout << out.dump() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"info", "info <creation-folder>                        describe a creation as JSON", Run});

}  // namespace
