// libFuzzer target for the app's option parser: the input is the argument list, NUL between arguments.
// Any list must either be refused with a UsageError or give options within their bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"

namespace {
std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    return arguments;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::AppOptions options =
            engine::ParseAppOptions(SplitAtNul(data, size), "/opt/cubeharbor/cubeharbor");
        if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
            std::abort();
        if (options.dataFolder.empty() || options.cacheFolder.empty() || options.assetsFolder.empty() ||
            options.language.empty())
            std::abort();
    } catch (const engine::UsageError&) {
    }
    return 0;
}
