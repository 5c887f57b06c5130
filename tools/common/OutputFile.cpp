/*
 * Saves bytes by creating the folder, filling a partial file and renaming it over the target; a
 * failure at any of these steps throws, and the partial file is removed if writing or renaming
 * fails.
 */
#include "common/OutputFile.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace assetgen {

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " +
                                 error.message());

    fs::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so the check below also catches a write that
        // fails only now, as on a full disk.
        out.close();
        if (!out) {
            fs::remove(partial, error);
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    fs::rename(partial, path, error);
    if (error) {
        // A second code keeps the rename's error intact for the message.
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw std::runtime_error("cannot move " + partial.string() + " to " + path.string() + ": " +
                                 error.message());
    }
}

}  // namespace assetgen
