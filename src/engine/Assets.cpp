/*
 * Turns relative asset paths into files below one root folder and reads, probes or lists what is
 * there. Read, Exists and List all go through Resolve, which checks the text of the path with
 * ValidatePath before joining it to Root(). The root is shared state behind a mutex: SetRoot
 * replaces it, and an empty value makes the next Root() work out the default.
 */
#include "engine/Assets.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/backend/ExecutablePath.h"

namespace engine::Assets {
namespace {

namespace fs = std::filesystem;

struct RootState {
    std::mutex mutex;
    fs::path root;
};

RootState& State() {
    static RootState state;
    return state;
}

fs::path DefaultRoot() {
    const fs::path executable = backend::ExecutablePath();
    if (executable.empty()) return fs::current_path() / "assets";
    return executable.parent_path() / "assets";
}

[[noreturn]] void Refuse(std::string_view path, std::string_view why) {
    throw AssetError("asset path \"" + std::string(path) + "\" " + std::string(why));
}

}  // namespace

fs::path Root() {
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    // An empty root means "not set". The default is worked out once and kept, so a later change of
    // the working directory does not move it.
    if (s.root.empty()) s.root = DefaultRoot();
    return s.root;
}

void SetRoot(const fs::path& root) {
    // Made absolute here for the same reason; the work is done before the lock is taken.
    fs::path resolved = root.empty() ? fs::path() : fs::absolute(root).lexically_normal();
    RootState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = std::move(resolved);
}

void ValidatePath(std::string_view relativePath) {
    if (relativePath.empty()) return;
    if (relativePath.find('\0') != std::string_view::npos) Refuse("(with a NUL byte)", "is not a file name");
    if (relativePath.front() == '/' || relativePath.find('\\') != std::string_view::npos)
        Refuse(relativePath, "must be relative, with '/' between its parts");
    size_t start = 0;
    // The <= lets a trailing slash be caught: "a/" gives "a", then start is 2, equal to the size,
    // and the empty last part is refused. "a/b" ends with start at 4, past its size of 3.
    while (start <= relativePath.size()) {
        const size_t end = std::min(relativePath.find('/', start), relativePath.size());
        const std::string_view part = relativePath.substr(start, end - start);
        if (part == "..") Refuse(relativePath, "leads out of the asset folder");
        if (part.empty() || part == ".") Refuse(relativePath, "has an empty or \".\" part");
        start = end + 1;
    }
}

fs::path Resolve(std::string_view relativePath) {
    ValidatePath(relativePath);
    return relativePath.empty() ? Root() : Root() / fs::path(relativePath);
}

std::vector<uint8_t> Read(std::string_view relativePath) {
    const fs::path path = Resolve(relativePath);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) Refuse(relativePath, "is not a packaged file");
    const auto size = fs::file_size(path, error);
    if (error) Refuse(relativePath, "cannot be read: " + error.message());
    std::ifstream in(path, std::ios::binary);
    if (!in) Refuse(relativePath, "cannot be opened");
    std::vector<uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives fewer bytes and is refused, not returned
    // short.
    if (static_cast<uintmax_t>(in.gcount()) != size) Refuse(relativePath, "cannot be read");
    return bytes;
}

bool Exists(std::string_view relativePath) {
    // A failed lookup counts as false, but a path ValidatePath refuses still throws.
    std::error_code error;
    return fs::exists(Resolve(relativePath), error);
}

std::vector<std::string> List(std::string_view relativeFolder) {
    const fs::path folder = Resolve(relativeFolder);
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error) Refuse(relativeFolder, "cannot be listed: " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine::Assets
