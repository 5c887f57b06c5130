// `cubeharbor render <creation-folder> -o FILE.png|FILE.jpg [--size N]`: the preview picture of a creation on
// its showcase, rendered off-screen, as PNG or JPEG by the file's extension.
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/headless/CreationPicture.h"
#include "app/headless/OpenedCreation.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "main/CommandRegistry.h"
#include "main/OutputPaths.h"

namespace {

namespace fs = std::filesystem;

// Used when --size is absent. It bypasses ParseSize, so it has to stay within 1 to
// app::kMaxPictureSize by itself.
constexpr int kDefaultSize = 400;

enum class PictureFormat { Png, Jpeg };

// Accepts the text only if all of it is one decimal number in range. For "400px" the parse stops
// at the "p", so `end` falls short of the text's end; "-5" parses but is below 1; a number too big
// for int sets `error`. All three end in the same usage error.
int ParseSize(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > app::kMaxPictureSize)
        throw cli::UsageError("--size wants a whole number from 1 to " +
                              std::to_string(app::kMaxPictureSize) + ", not \"" + text + "\"");
    return value;
}

// Standard output gets PNG; a file what its extension says.
PictureFormat FormatOf(const fs::path& output) {
    if (cli::IsStandardOutput(output)) return PictureFormat::Png;
    std::string extension = output.extension().string();
    // The extension is lowercased, so "A.JPG" counts as .jpg. The cast to unsigned char is needed
    // because std::tolower is undefined for negative char values.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return PictureFormat::Png;
    if (extension == ".jpg" || extension == ".jpeg") return PictureFormat::Jpeg;
    throw cli::UsageError("render writes .png, .jpg or .jpeg files, not \"" + output.filename().string() +
                          "\"");
}

std::vector<uint8_t> Encode(const engine::Image& picture, PictureFormat format) {
    if (format == PictureFormat::Jpeg) return engine::ImageCodec::EncodeJpeg(picture, 90);
    return engine::ImageCodec::EncodePng(picture, engine::ImageCodec::Channels::RGB);
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"-o", "--size"});
    if (a.positional.size() != 1) throw cli::UsageError("render needs one creation folder");
    if (!a.Has("-o")) throw cli::UsageError("render needs -o FILE.png");
    const fs::path creationFolder = a.positional[0];
    const fs::path output = cli::OutputPath(a, [&] { return cli::DefaultFileName(creationFolder, ".png"); });
    // Settled before the creation is opened, so an unsupported extension fails without loading
    // anything.
    const PictureFormat format = FormatOf(output);
    const int size = a.Has("--size") ? ParseSize(a.Get("--size")) : kDefaultSize;

    // Everything that can be checked is checked before the renderer starts.
    app::OpenedCreation creation(creationFolder);
    cli::RefuseOutputInsideCreation(output, creationFolder, false);
    // A bare name such as "out.png" has an empty parent path, which is_directory would reject; "."
    // stands for the current folder instead.
    const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
    if (!cli::IsStandardOutput(output) && !fs::is_directory(folder))
        throw formats::IOError("no folder " + folder.string() + " for the picture");

    // Standard error is for the one line a failure prints.
    if (!engine::Log::Verbose()) engine::Log::SetQuiet(true);
    const engine::Image picture = app::RenderCreationPicture(creation, size);
    // The picture is encoded in full before the write begins, so an encoding failure leaves an
    // existing file as it was.
    formats::WriteFileAtomically(output, Encode(picture, format));
    // With standard output as the destination the path is not printed, since the text would end up
    // among the picture's bytes.
    if (!cli::IsStandardOutput(output)) std::cout << output.string() << "\n";
    return 0;
}

// The initialiser does the work: it registers Run during static initialisation, and the bool only
// gives the call a place to stand.
const bool registered = cli::RegisterCommand(
    {"render", "render <creation-folder> -o FILE.png|FILE.jpg|FOLDER [--size N]  the preview picture", Run});

}  // namespace
