// libFuzzer target for the command line's argument splitter: the input is the argument list after the
// subcommand, NUL between arguments, parsed with the options the commands take. Any list must either be
// refused with a UsageError or split into known options and the other arguments, in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"

#include "main/CommandRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args = fuzz::SplitAtNul(data, size);
    const std::vector<std::string> valued = {"-o", "--size"};
    const std::vector<std::string> flags = {"--verbose"};
    try {
        const cli::Arguments parsed = cli::ParseArguments(args, valued, flags);
        size_t counted = parsed.positional.size();
        for (const auto& [option, value] : parsed.options) {
            const bool isValued = option == "-o" || option == "--size";
            if (!isValued && option != "--verbose") std::abort();
            if (!isValued && !value.empty()) std::abort();
            counted += isValued ? 2 : 1;
        }
        // Repeated options keep their last value, so the count can only fall short, never exceed.
        if (counted > args.size()) std::abort();
        for (const std::string& a : parsed.positional)
            if (a.size() > 1 && a[0] == '-') std::abort();
    } catch (const cli::UsageError&) {
    }
    return 0;
}
