#pragma once
// The stand-in service's command line:
//
//   cubeharbor-print-service [--port N] [--key KEY] [--processing N] [--never-finish]
//                            [--delay [STEP=]SECONDS]... [--fault STEP=KIND[:N]]...
//
// Every option that takes a value says in its refusal what it takes and what it was given.
#include <optional>
#include <string>
#include <vector>

#include "PrintService.h"

namespace printservice {

inline constexpr const char* kUsage =
    "usage: cubeharbor-print-service [--port N] [--key KEY] [--processing N] [--never-finish]\n"
    "                                [--delay [STEP=]SECONDS]... [--fault STEP=KIND[:N]]...\n"
    "  --port N               0 to 65535 (0: any free port); default 8089\n"
    "  --key KEY              the only key accepted; default any key (or CUBEHARBOR_PRINT_KEY)\n"
    "  --processing N         \"processing\" answers before \"finished\"; default 3\n"
    "  --never-finish         the analysis never finishes\n"
    "  --delay SECONDS        before every answer, 0 to 3600, fractions allowed (0.5)\n"
    "  --delay STEP=SECONDS   before the answers of one step only\n"
    "  --fault STEP=KIND[:N]  a fault in every answer of the step, or in its first N answers\n"
    "  STEP: upload, status, price, thumbnail; KIND: 500, garbage, wrong-types, missing-fields,\n"
    "        empty (no body; for the price an empty results list)\n";

struct CommandLine {
    Options options;
    int port = 8089;
    bool help = false;
};

// The arguments after the program's name; `key` is CUBEHARBOR_PRINT_KEY's value, if set. Throws
// std::invalid_argument with a message that names the option.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::optional<std::string>& key);

}  // namespace printservice
