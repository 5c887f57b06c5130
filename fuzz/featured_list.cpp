// libFuzzer target for the packaged list of featured creations ("FeaturedModels/FeaturedModels.txt"):
// any input must either be refused with a FormatError or give plain folder names only.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/Errors.h"
#include "storage/FeaturedList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    try {
        names = storage::ParseFeaturedList(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const formats::FormatError&) {
        return 0;
    }
    for (const std::string& name : names)
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || name.back() == ' ' ||
            name.back() == '\r' || name.front() == '#')
            std::abort();
    return 0;
}
