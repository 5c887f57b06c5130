#pragma once
// The `cubeharbor` subcommands. Each lives in its own file under commands/ and registers itself here at
// start-up, so adding one is adding a file. The export formats are the rows of app/exports/ExportFormats.h.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// Wrong usage: exit status 2 with the message and the usage text. Any other exception is bad input:
// exit status 1 with one line on standard error.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Positional arguments and options ("-o PATH", "--size N", flags without a value).
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool Has(const std::string& option) const { return options.count(option) > 0; }
    std::string Get(const std::string& option, const std::string& fallback = "") const;
};
// Splits `args`; `valued` names the options that take a value. Unknown options and empty arguments (an
// empty path names nothing) are a UsageError. Every command also takes "--verbose", which shows the log's
// debug lines on standard error.
Arguments ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                         const std::vector<std::string>& flags = {});

struct Command {
    std::string name;
    std::string usage;  // one line, without the program name
    std::function<int(const std::vector<std::string>& args)> run;
};

bool RegisterCommand(Command command);
const std::map<std::string, Command>& Commands();

}  // namespace cli
