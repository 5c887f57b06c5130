// `cubeharbor render <creation-folder> -o FILE.png [--size N]`: the preview picture of a creation on its
// showcase, rendered off-screen.
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/CreationFolder.h"
#include "app/CreationPicture.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "formats/Errors.h"
#include "main/CommandRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultSize = 400;

int ParseSize(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > app::kMaxPictureSize)
        throw cli::UsageError("--size wants a whole number from 1 to " +
                              std::to_string(app::kMaxPictureSize) + ", not \"" + text + "\"");
    return value;
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"-o", "--size"});
    if (a.positional.size() != 1) throw cli::UsageError("render needs one creation folder");
    if (!a.Has("-o")) throw cli::UsageError("render needs -o FILE.png");
    const fs::path output = a.Get("-o");
    const int size = a.Has("--size") ? ParseSize(a.Get("--size")) : kDefaultSize;

    // Everything that can be checked is checked before the renderer starts.
    app::OpenedCreation creation(a.positional[0]);
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    if (!fs::is_directory(folder))
        throw formats::IOError("no folder " + folder.string() + " for the picture");
    if (fs::is_directory(output)) throw formats::IOError(output.string() + " is a folder");

    // Standard error is for the one line a failure prints.
    engine::Log::SetQuiet(true);
    const engine::Image picture = app::RenderCreationPicture(creation, size);
    engine::ImageCodec::SavePng(output.string(), picture, engine::ImageCodec::Channels::RGB);
    std::cout << output.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"render", "render <creation-folder> -o FILE.png [--size N] the preview picture, rendered off-screen",
     Run});

}  // namespace
