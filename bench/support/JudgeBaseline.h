#pragma once
// The Node scripts in tests/judges/ that serve as baselines: run one, wait for it, and take what it
// printed. The npm packages must be installed (npm ci --prefix tests/judges).
#include <stdio.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace bench {

// Runs `node tests/judges/<script> args...` and returns its standard output; throws when it fails.
// The arguments are single-quoted for the shell, so they may hold spaces but no single quote.
inline std::string RunJudgeScript(const std::string& script, std::initializer_list<std::string> args) {
    std::string command = "node '" CUBEHARBOR_SOURCE_DIR "/tests/judges/" + script + "'";
    for (const std::string& arg : args) {
        if (arg.find('\'') != std::string::npos) throw std::invalid_argument("a quote in " + arg);
        command += " '" + arg + "'";
    }
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run node");
    std::string output;
    char chunk[4096];
    size_t read;
    while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, read);
    if (::pclose(pipe) != 0)
        throw std::runtime_error(script + " failed (run npm ci --prefix tests/judges): " + output);
    return output;
}

}  // namespace bench
