// cubeharbor-print-service: the local stand-in for the print partner's service (see PrintService.h).
//
//   cubeharbor-print-service [--port N] [--key KEY] [--processing N] [--never-finish] [--delay SECONDS]
//                            [--fault STEP=KIND]...
//
// Prints "listening on http://127.0.0.1:PORT" once it accepts requests and serves until it is stopped
// (Ctrl+C, SIGTERM). --port 0 takes any free port. Without --key (or CUBEHARBOR_PRINT_KEY) any key is
// accepted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "PrintService.h"
#include "ServiceCommandLine.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "cubeharbor-print-service: " << problem << "\n" << printservice::kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    printservice::CommandLine line;
    try {
        const char* key = std::getenv("CUBEHARBOR_PRINT_KEY");
        line = printservice::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                              key ? std::optional<std::string>(key) : std::nullopt);
    } catch (const std::exception& error) {
        return Usage(error.what());
    }
    if (line.help) return std::cout << printservice::kUsage, 0;
    int port = line.port;

    // Stop on SIGINT/SIGTERM: block them here and wait for one after the server has started.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    printservice::PrintService service(line.options);
    try {
        port = service.Start(port);
    } catch (const std::exception& error) {
        std::cerr << "cubeharbor-print-service: " << error.what() << "\n";
        return 1;
    }
    std::cout << "listening on http://127.0.0.1:" << port << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
    return 0;
}
