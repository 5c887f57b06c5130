/*
 * Holds the table of subcommands and splits their arguments. Commands enter the table through
 * RegisterCommand during static initialization, and main looks them up once that is done.
 */
#include "main/CommandRegistry.h"

#include <algorithm>

#include "engine/Log.h"

namespace cli {
namespace {
std::map<std::string, Command>& CommandTable() {
    // Built on first use, so a command may register from another source file's static initializer,
    // whatever order those run in.
    static std::map<std::string, Command> table;
    return table;
}
bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

std::string Arguments::Get(const std::string& option, const std::string& fallback) const {
    auto it = options.find(option);
    // A flag that was given yields its stored empty string, not the fallback.
    return it == options.end() ? fallback : it->second;
}

Arguments ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                         const std::vector<std::string>& flags) {
    Arguments out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty()) throw UsageError("an empty argument names nothing");
        if (a == "--verbose") {
            engine::Log::SetVerbose(true);
        } else if (a.size() > 1 && a[0] == '-') {
            if (Contains(valued, a)) {
                if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
                if (args[i + 1].empty()) throw UsageError("option " + a + " needs a value, not an empty one");
                // The value is taken as it stands, even if it starts with a dash, and the index
                // skips it. A repeated option keeps its last value.
                out.options[a] = args[++i];
            } else if (Contains(flags, a)) {
                out.options[a] = "";
            } else {
                throw UsageError("unknown option " + a);
            }
        } else {
            out.positional.push_back(a);
        }
    }
    return out;
}

bool RegisterCommand(Command command) {
    // Copied first, because the command itself is moved from in the call below. A name already in
    // the table keeps its first command and the result is false.
    std::string name = command.name;
    return CommandTable().emplace(std::move(name), std::move(command)).second;
}

const std::map<std::string, Command>& Commands() {
    return CommandTable();
}

}  // namespace cli
