#pragma once
// What several fuzz targets share: argument lists from an input, a scratch folder on disk.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fuzz {

// The input as an argument list, NUL between arguments.
inline std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    return arguments;
}

// A new folder "<name>.<process id>" in the system's temporary folder (TMPDIR: scripts/fuzz points it at
// memory where it can), removed with its content when the run ends. A run stopped by a signal or a crash
// ends without that, so folders of runs whose process is gone are removed first. Anything that must close
// before the folder goes has to be a static made after this call.
inline std::filesystem::path MakeScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    static fs::path folder;
    const fs::path temporary = fs::temp_directory_path();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + ".", 0) != 0) continue;
        const std::string pid = file.substr(name.size() + 1);
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), error);
    }
    folder = temporary / (name + "." + std::to_string(getpid()));
    fs::remove_all(folder, error);
    if (!fs::create_directory(folder, error)) std::abort();
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
