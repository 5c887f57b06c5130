// libFuzzer target for the app's option parser: the input is the argument list, NUL between arguments.
// Any list must either be refused with a UsageError or give options within their bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"

#include "engine/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::AppOptions options =
            engine::ParseAppOptions(fuzz::SplitAtNul(data, size), "/opt/cubeharbor/cubeharbor");
        if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
            std::abort();
        if (options.dataFolder.empty() || options.cacheFolder.empty() || options.assetsFolder.empty() ||
            options.language.empty())
            std::abort();
    } catch (const engine::UsageError&) {
    }
    return 0;
}
